// The formula arithmetic without a window: the number reader, the postfix
// lists of expressions, the reading of value texts and the evaluation of
// postfix lists, including the limits of the token list and both stacks;
// the sequence channel the formulas derive, and the formula computation
// (its working record, its question answered through the stand-in, the
// channels it hands over).
// Postfix lists are written with blanks between the tokens; expected values
// are worked out by hand in each row's comment or computed with the C
// library in the test.

#include <QBitArray>
#include <QPointer>
#include <QtTest>
#include <cmath>

#include "cformulaeditor.h"
#include "formulachannels.h"
#include "formulaengine.h"
#include "formularecord.h"
#include "formulatestsupport.h"
#include "quilltest.h"
#include "recordfixture.h"
#include "recordingformuladialogs.h"
#include "sequencereference.h"

using namespace FormulaEngine;

namespace {

// One entry of the list goes to the closing "#", so 100 entries hold 99 tokens. The rows in
// limits_data are counted against this size and must be worked out again if it changes.
const int kListSize = 100;

// A list reset as the formula editor resets it before each line.
struct TokenList
{
    FORMULATOKEN tokens[kListSize];
    // The reset text is a blank and not "#", so an entry the converter did not write cannot pass
    // for the end of the list. tokenFields relies on this blank to see which entries kept their
    // text.
    TokenList()
    {
        for (FORMULATOKEN& token : tokens) {
            token.m_kind = 0;
            token.m_value = 0.0;
            token.m_text = QStringLiteral(" ");
            token.m_function = 0;
            token.m_name = QStringLiteral(" ");
        }
    }
};

// Turns a function code into its name by position in the table, with "?" for 0 and for codes
// outside the range.
const char* FunctionName(int code)
{
    // The position is the code: "cos" is 1, "harm_e" is 21 (the number tokenFields expects) and
    // "floor" is 28. A name put in the middle would shift the codes of those behind it.
    static const char* const names[] = {
        "?", "cos", "acos", "sin", "asin", "tan", "atan", "cot", "acot", "sqrt", "abs",
        "exp", "complex", "complex_r", "complex_i", "seq_s", "seq_e", "seq_a", "seq_r",
        "seq_i", "harm_s", "harm_e", "harm_a", "harm_r", "harm_i", "cosh", "sinh", "tanh",
        "floor"};
    // The upper bound is Floor, so a function code added behind it renders as "?" until both the
    // table and this bound are extended.
    return code >= 1 && code <= Floor ? names[code] : names[0];
}

// The list up to its "#", one word per token: numbers as "%g" texts,
// operators by their sign, functions by name, earlier results and channels
// by their name.
QString Render(const TokenList& list)
{
    QStringList words;
    // The end mark is looked for before the kind is read, so the "#" entry itself adds no word and
    // whatever lies behind it is ignored.
    for (const FORMULATOKEN& token : list.tokens) {
        if (token.m_text == QLatin1String("#"))
            return words.join(QLatin1Char(' '));
        switch (token.m_kind) {
        // Seven significant digits, one more than the evaluation keeps: PI reads 3.141593 here and
        // 3.14159 in a result.
        case 0: words.append(QString::number(token.m_value, 'g', 7)); break;
        case 1: words.append(token.m_text); break;
        case 2: words.append(QLatin1String(FunctionName(token.m_function))); break;
        // Kinds 3 (earlier result) and 4 (channel) look alike in the rendered text, so tests that
        // care about the difference have to check m_kind as well.
        default: words.append(token.m_name); break;
        }
    }
    // Reached when no entry holds "#". The text matches none of the expected lists, so a list
    // without an end fails the comparison.
    return QStringLiteral("<no end>");
}

// Runs conversion and evaluation in one go. The answer of ConvertTokens is not looked at: a
// refused expression leaves "#" in the first entry and is then evaluated like an empty one, which
// gives NotEvaluated.
Evaluation Evaluate(const QString& expression, const ChannelFunctions& channels = {})
{
    TokenList list;
    ConvertTokens(expression, {}, {}, list.tokens, kListSize);
    return EvaluateTokens(list.tokens, kListSize, channels);
}

// The inner text within depth pairs of brackets.
QString Nested(int depth, const char* inner)
{
    // Nested(2, "1") gives "((1))". The depth equals the number of brackets waiting on the
    // operator stack when the inner text is reached.
    return QString(depth, QLatin1Char('(')) + QLatin1String(inner)
           + QString(depth, QLatin1Char(')'));
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot named X_data first to fill the rows X
// is run with. The tests follow the path of a formula: digits to a number, expression to postfix
// list, list to result text, and then the channels derived from it. A row fetched by name must
// have a column of the same name and type.
class TestFormulaEngine : public QObject
{
    Q_OBJECT
private slots:
    void parseNumber_data()
    {
        QTest::addColumn<QByteArray>("digits");
        QTest::addColumn<double>("expected");
        QTest::newRow("integer") << QByteArray("12") << 12.0;
        // 12 + 5 × 0.1
        QTest::newRow("fraction") << QByteArray("12.5") << 12.0 + 5 * 0.1;
        // A point without digits adds nothing to the value, so the result is 0, as for the empty
        // text.
        QTest::newRow("point alone") << QByteArray(".") << 0.0;
        // 1.2 divided by ten at the second point, then 3 × 0.01 added.
        QTest::newRow("two points") << QByteArray("1.2.3") << 0.12 + 3 * 0.01;
        QTest::newRow("leading point") << QByteArray(".5") << 0.5;
        QTest::newRow("trailing point") << QByteArray("7.") << 7.0;
        QTest::newRow("empty") << QByteArray("") << 0.0;
        // A double holds about 16 significant digits, so this number is rounded in the literal as
        // well as in the reader. The tolerance in parseNumber allows for the difference.
        QTest::newRow("nineteen digits")
            << QByteArray("1234567890123456789") << 1234567890123456789.0;
    }
    void parseNumber()
    {
        QFETCH(QByteArray, digits);
        QFETCH(double, expected);
        const double value = ParseNumber(digits.constData());
        // The tolerance is relative above 1 and absolute below: 1.25e-11 for 12.5 but 1e-12 for
        // 0.15. Digits added as multiples of 0.1 and 0.01 are not exact in binary, so plain
        // equality could fail.
        QVERIFY2(std::fabs(value - expected) <= 1e-12 * std::max(1.0, std::fabs(expected)),
                 qPrintable(QString::number(value, 'g', 17)));
    }

    void postfix_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("postfix");
        // A digit directly before a bracket puts in a product, which is written "×" even where the
        // expression itself uses "*".
        QTest::newRow("digit before bracket") << "2(3+4)" << "2 3 4 + ×";
        // A minus at the start or behind an opening bracket becomes "~", which takes one operand.
        // It is placed after the function and before the plus: (-cos(0)) + 1.
        QTest::newRow("unary minus of a function") << "-cos(0)+1" << "0 cos ~ 1 +";
        QTest::newRow("digit before constant") << "2PI" << "2 3.141593 ×";
        // The product put in before a bracket leaves "^" waiting, so the power is taken last:
        // 2^(3×2) = 64. The written "×" in the next row takes the power first: (2^3)×2 = 16.
        QTest::newRow("implied product keeps the power") << "2^3(2)" << "2 3 2 × ^";
        QTest::newRow("written product pops the power") << "2^3×(2)" << "2 3 ^ 2 ×";
        // Equal operators are taken from the left, powers included: (2^3)^2 = 64, where grouping
        // from the right would give 2^9 = 512.
        QTest::newRow("power from the left") << "2^3^2" << "2 3 ^ 2 ^";
        QTest::newRow("unary minus of a product") << "-2×3+1" << "2 3 × ~ 1 +";
        QTest::newRow("unary minus of a power") << "-2^2" << "2 2 ^ ~";
        // There is no exponent notation in expressions. The letter after the digit brings in a
        // product, so this is 1 × 5 and not 100000.
        QTest::newRow("e after a digit") << "1e5" << "1 5 ×";
        // Behind "×", and behind a comma as two rows further down, the minus stays the operator
        // with two operands. The list is then one operand short, which failures_data expects to
        // end as NotEvaluated.
        QTest::newRow("minus after times") << "2×-3" << "2 × 3 -";
        QTest::newRow("minus in brackets") << "2×(-3)" << "2 3 ~ ×";
        QTest::newRow("minus after comma") << "complex(1,-2)" << "1 2 - complex";
        // A bracket still open at the end is popped into the list as a token of its own. The
        // evaluation passes over it: evaluate_data expects 3 for the same text.
        QTest::newRow("unclosed bracket") << "(1+2" << "1 2 + (";
        // Square brackets are passed over, which leaves 1+2×3. To make them group, the text has to
        // go through RoundBrackets before the conversion.
        QTest::newRow("square brackets do not group") << "[1+2]×3" << "1 2 3 × +";
        QTest::newRow("hyperbolic cosine") << "cosh(2)" << "2 cosh";
        QTest::newRow("floor after digit") << "2floor(1)" << "2 1 floor ×";
        QTest::newRow("harmonic") << "harm_e(\"Ia\",3)" << "Ia 3 harm_e";
        QTest::newRow("blanks removed") << "2 ( 3 )" << "2 3 ×";
        // A quoted channel name keeps its blanks.
        QTest::newRow("blank inside quotes") << "\"I a\"" << "I a";
        // The name keeps its last blank and the join adds another, hence the two blanks before
        // "*".
        QTest::newRow("trailing blank inside quotes") << "2 * \"IA \"" << "2 IA  *";
        QTest::newRow("open quote") << "\"Ia" << "";
        // The two blanks enclose an empty word: the open quote leaves an entry without a name
        // between 1 and "+", and the 5 gives no token.
        QTest::newRow("open quote skips one") << "1+\"5" << "1  +";
        QTest::newRow("bracket at start") << "(1+2)×3" << "1 2 + 3 ×";
        QTest::newRow("decimal before bracket") << "0.5(4)" << "0.5 4 ×";
        // A closing bracket with nothing on the stack is dropped, and the opening one behind it is
        // then popped at the end.
        QTest::newRow("closing then opening") << ")(" << "(";
        QTest::newRow("letter before bracket") << "x(" << "(";
        QTest::newRow("division sign") << "6÷2*3" << "6 2 ÷ 3 *";
        // The product put in before a bracket does pop "/", so this is (8/2)×2 = 8. In the next
        // row "*" stays on the stack instead: 2*(3×2).
        QTest::newRow("slash before bracket") << "8/2(2)" << "8 2 / 2 ×";
        // A bracket after a digit leaves "*" on the stack.
        QTest::newRow("star before bracket") << "2*3(2)" << "2 3 2 × *";
        // Before a function the product put in pops the "*", unlike before a bracket:
        // (2*3)×cos(0).
        QTest::newRow("star before function") << "2*3cos(0)" << "2 3 * 0 cos ×";
        QTest::newRow("constants") << "SQRT2+SQRT3-EXP" << "1.414214 1.732051 + 2.718282 -";
        QTest::newRow("unknown letters passed over") << "xyz" << "";
        QTest::newRow("nothing on the stack") << ",)" << "";
        // The function takes its bracket first, then comes the power, then the product: 2 ×
        // (sin(1)^2).
        QTest::newRow("function binds tightest") << "2×sin(1)^2" << "2 1 sin 2 ^ ×";
        QTest::newRow("sequence")
            << "seq_a(\"Ia\",\"Ib\",\"Ic\",1)" << "Ia Ib Ic 1 seq_a";
        QTest::newRow("function in function") << "abs(cos(0))" << "0 cos abs";
    }
    void postfix()
    {
        QFETCH(QString, expression);
        QFETCH(QString, postfix);
        TokenList list;
        QVERIFY(ConvertTokens(expression, {}, {}, list.tokens, kListSize));
        QCOMPARE(Render(list), postfix);
    }

    void tokenFields()
    {
        TokenList list;
        QVERIFY(ConvertTokens(QStringLiteral("harm_e(\"Ia\",3)"), {}, {}, list.tokens, kListSize));
        // Channel and function entries get the text "O", which is neither an operator nor the end
        // mark. Their content is in m_name and m_function, and m_kind tells which of the two
        // counts.
        QCOMPARE(list.tokens[0].m_kind, 4);
        QCOMPARE(list.tokens[0].m_text, QStringLiteral("O"));
        QCOMPARE(list.tokens[0].m_name, QStringLiteral("Ia"));
        // A number keeps the text the list was reset to.
        QCOMPARE(list.tokens[1].m_kind, 0);
        QCOMPARE(list.tokens[1].m_text, QStringLiteral(" "));
        QCOMPARE(list.tokens[2].m_kind, 2);
        QCOMPARE(list.tokens[2].m_function, 21);
        QCOMPARE(list.tokens[2].m_text, QStringLiteral("O"));
        QCOMPARE(list.tokens[3].m_text, QStringLiteral("#"));
        // The entry behind the end mark still has its reset text, so the converter wrote nothing
        // past "#".
        QCOMPARE(list.tokens[4].m_text, QStringLiteral(" "));
    }

    // Names of earlier lines, with their results; the current line's own
    // name (last, without a result) is no earlier result.
    void earlierResults_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("postfix");
        // Names are in small letters and their results in capitals, so the rendered list shows
        // that the result was put in and not the name.
        QTest::newRow("name") << "b+1" << "B 1 +";
        QTest::newRow("letter then name") << "xb" << "B";
        QTest::newRow("name wins over function") << "cos" << "COS";
        QTest::newRow("first of equal names") << "d" << "D1";
        // The name "a" has no result at its place in the list, so it is passed over like an
        // unknown letter and only "1 +" remains.
        QTest::newRow("own name") << "a+1" << "1 +";
        // The name would fit at both letters, yet the result is put in once.
        QTest::newRow("name at the second letter") << "bb" << "B";
    }
    void earlierResults()
    {
        QFETCH(QString, expression);
        QFETCH(QString, postfix);
        // Names and results belong together by position: "b" to "B", the first "d" to "D1". There
        // are five names and four results, so the last name is the line being worked on.
        const QStringList names = {"b", "cos", "d", "d", "a"};
        const QStringList results = {"B", "COS", "D1", "D2"};
        TokenList list;
        QVERIFY(ConvertTokens(expression, names, results, list.tokens, kListSize));
        QCOMPARE(Render(list), postfix);
        // A capital at the start marks a row that begins with an earlier result; "1 +" begins with
        // a number and is left out. The test for empty text comes first because at(0) needs a
        // character.
        if (!postfix.isEmpty() && postfix.at(0).isUpper())
            QCOMPARE(list.tokens[0].m_kind, 3);
    }

    void roundBrackets_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        QTest::newRow("square") << "[1+2]×3" << "(1+2)×3";
        QTest::newRow("curly") << "{1}+[2]" << "(1)+(2)";
        // Text in quotes is a channel name and is looked up letter by letter, so changed brackets
        // would make it another name.
        QTest::newRow("quoted kept") << "\"I[a]\"+{1}" << "\"I[a]\"+(1)";
        // Without a closing quote the rest of the line counts as quoted and stays as it is.
        QTest::newRow("open quote") << "1+\"[" << "1+\"[";
    }
    void roundBrackets()
    {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        QCOMPARE(RoundBrackets(expression), expected);
    }

    // Limits: 99 tokens, 99 operator-stack entries, 19 digits. A refused
    // expression leaves no token, and nothing past the limits is touched.
    void limits_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<bool>("accepted");
        // n ones and n - 1 pluses.
        QTest::newRow("99 tokens") << Sum(50) << true;
        // Sum(n) makes 2n - 1 tokens, which is odd, so the step is from 99 straight to 101. The
        // row "popping past the list" covers exactly 100.
        QTest::newRow("101 tokens") << Sum(51) << false;
        QTest::newRow("19 digits") << QString(19, QLatin1Char('9')) << true;
        QTest::newRow("20 digits") << QString(20, QLatin1Char('9')) << false;
        // Points count towards the length of a number as well: ten digits and ten points make 20
        // characters, one more than allowed.
        QTest::newRow("20 points and digits") << QStringLiteral("1.2.3.4.5.6.7.8.9.0.") << false;
        // Brackets wait on the operator stack until they are closed.
        QTest::newRow("99 stack entries") << Nested(99, "1") << true;
        QTest::newRow("100 stack entries") << Nested(100, "1") << false;
        // The unary minus waits on the same stack as the brackets: 98 brackets and one minus fill
        // the 99 places, and one bracket more is refused.
        QTest::newRow("99 with unary minus") << Nested(98, "-1") << true;
        QTest::newRow("100 with unary minus") << Nested(99, "-1") << false;
        // 99 tokens, and the unary minus popped at the end makes 100.
        QTest::newRow("popping past the list") << "-" + Sum(50) << false;
        // The 99 brackets just fit on the operator stack, but at the end they are popped behind
        // the number, and 1 + 99 tokens do not fit in the list.
        QTest::newRow("unclosed brackets popped past the list")
            << QString(99, QLatin1Char('(')) + "1" << false;
    }
    void limits()
    {
        QFETCH(QString, expression);
        QFETCH(bool, accepted);
        TokenList list;
        QCOMPARE(ConvertTokens(expression, {}, {}, list.tokens, kListSize), accepted);
        if (!accepted)
            QCOMPARE(list.tokens[0].m_text, QStringLiteral("#"));
        // Whatever was accepted ends within the list.
        int end = 0;
        // The index is tested before the entry is read, so a list without "#" stops at 100 and
        // fails the check below instead of being read past its end. For a refused expression the
        // count is 0.
        while (end < kListSize && list.tokens[end].m_text != QLatin1String("#"))
            ++end;
        QVERIFY(end <= MaxTokens);
    }

    void smallList()
    {
        // A list of three entries holds two tokens before its end.
        FORMULATOKEN tokens[3];
        QVERIFY(ConvertTokens(QStringLiteral("2"), {}, {}, tokens, 3));
        // The number, the unary minus and the end mark fill the three entries exactly.
        QVERIFY(ConvertTokens(QStringLiteral("-2"), {}, {}, tokens, 3));
        QCOMPARE(tokens[2].m_text, QStringLiteral("#"));
        // Two numbers and the plus need three entries, which leaves none for "#". The refusal must
        // still mark the list as empty.
        QVERIFY(!ConvertTokens(QStringLiteral("1+2"), {}, {}, tokens, 3));
        QCOMPARE(tokens[0].m_text, QStringLiteral("#"));
        // With a size of 0 there is no room even for the end mark, so refusing is the one correct
        // answer.
        QVERIFY(!ConvertTokens(QStringLiteral("1"), {}, {}, tokens, 0));
    }

    void readValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("form");
        QTest::addColumn<double>("re");
        QTest::addColumn<double>("im");
        QTest::newRow("number") << "3.5" << int(Value::Number) << 3.5 << 0.0;
        QTest::newRow("blanks at both ends") << " -2e3 " << int(Value::Number) << -2000.0 << 0.0;
        // Complex values come in two spellings: arithmetic writes "1 +j-2", the function complex
        // writes "1 + j2". Both must be read, since either can be an operand of the next step.
        QTest::newRow("computed complex") << "1 +j-2" << int(Value::ComplexNumber) << 1.0 << -2.0;
        QTest::newRow("built complex") << "1 + j2" << int(Value::ComplexNumber) << 1.0 << 2.0;
        // The plus inside "1e+06" must not be taken for the one that parts the real from the
        // imaginary number.
        QTest::newRow("exponents") << "1e+06 +j1e-05" << int(Value::ComplexNumber) << 1e6 << 1e-5;
        QTest::newRow("channel") << "Ia" << int(Value::Other) << 0.0 << 0.0;
        // A "j" alone does not make a complex number; the text needs the whole form with a number
        // on each side.
        QTest::newRow("channel with j") << "Ij" << int(Value::Other) << 0.0 << 0.0;
        QTest::newRow("blank") << " " << int(Value::Other) << 0.0 << 0.0;
        QTest::newRow("report")
            << "Generate Channel: Name is y" << int(Value::Other) << 0.0 << 0.0;
        QTest::newRow("complex parts not numbers") << "a + jb" << int(Value::Other) << 0.0 << 0.0;
    }
    void readValue()
    {
        QFETCH(QString, text);
        QFETCH(int, form);
        QFETCH(double, re);
        QFETCH(double, im);
        const Value value = ReadValue(text);
        QCOMPARE(int(value.form), form);
        // QCOMPARE compares doubles with a relative tolerance, which is nothing at all next to 0.
        // The parts expected as 0.0 must therefore be exactly zero.
        QCOMPARE(value.re, re);
        QCOMPARE(value.im, im);
    }

    // These texts turn up as results ("sqrt(-1)" gives "nan", "10^400" gives "inf") and are read
    // back when the arithmetic goes on. They have a test of their own because a NaN is not equal
    // even to itself.
    void readSpecialValues()
    {
        const Value nan = ReadValue(QStringLiteral("nan"));
        QCOMPARE(int(nan.form), int(Value::Number));
        QVERIFY(std::isnan(nan.re));
        const Value inf = ReadValue(QStringLiteral("-inf"));
        QCOMPARE(int(inf.form), int(Value::Number));
        QVERIFY(std::isinf(inf.re) && inf.re < 0);
        const Value both = ReadValue(QStringLiteral("nan +jnan"));
        QCOMPARE(int(both.form), int(Value::ComplexNumber));
        QVERIFY(std::isnan(both.re) && std::isnan(both.im));
    }

    // Results of whole expressions, with the rounding to six significant
    // digits at every step.
    void evaluate_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("result");
        // 1/3 rounds to 0.333333, times 3.
        QTest::newRow("rounded steps") << "1/3×3" << "0.999999";
        QTest::newRow("PI") << "PI" << QString::number(M_PI, 'g', 6);
        QTest::newRow("SQRT3") << "SQRT3" << QString::number(std::sqrt(3.0), 'g', 6);
        QTest::newRow("EXP") << "EXP" << QString::number(std::exp(1.0), 'g', 6);
        // 99^4 = 96059601
        QTest::newRow("power") << "99^4" << "9.60596e+07";
        // complex keeps its own spelling with a blank behind the plus. As soon as arithmetic
        // touches the value, the spelling changes to that of the next row.
        QTest::newRow("built complex") << "complex(1,2)" << "1 + j2";
        QTest::newRow("complex plus number") << "complex(1,2)+1" << "2 +j2";
        // (1 + 2j)(3 + 4j) = 3 - 8 + (4 + 6)j
        QTest::newRow("complex product") << "complex(1,2)×complex(3,4)" << "-5 +j10";
        // (1 + 2j)/(3 + 4j) = ((3 + 8) + (6 - 4)j) / 25
        QTest::newRow("complex quotient") << "complex(1,2)/complex(3,4)" << "0.44 +j0.08";
        QTest::newRow("real part") << "complex_r(complex(1,2))" << "1";
        QTest::newRow("imaginary part") << "complex_i(complex(1,2))" << "2";
        QTest::newRow("real part of a real") << "complex_r(5)" << "5";
        // A real value goes through both part functions unchanged, so the imaginary part of 5
        // reads 5.
        QTest::newRow("imaginary part of a real") << "complex_i(5)" << "5";
        // The product is 2 + 4j in the computed spelling, so complex_r has to read that spelling
        // too.
        QTest::newRow("computed real part") << "complex_r(complex(1,2)×2)" << "2";
        // (3 + 4j) × 2 - 1
        QTest::newRow("built then computed") << "complex(3,4)×2-1" << "5 +j8";
        QTest::newRow("negated complex") << "-complex(1,2)" << "-1 +j-2";
        // With a complex operand, division by zero gives a value and counts as evaluated. Between
        // two reals it is the status DivisionByZero, see failures_data.
        QTest::newRow("complex over zero") << "complex(1,1)/0" << "nan +jnan";
        QTest::newRow("implied product") << "2(3+4)" << "14";
        // 2 × 3.14159 (PI rounded first)
        QTest::newRow("two PI") << "2PI" << "6.28318";
        QTest::newRow("implied product inside power") << "2^3(2)" << "64";
        // The same 64 as in the row above by another way: (2^3)^2 here, 2^(3×2) there.
        QTest::newRow("power from the left") << "2^3^2" << "64";
        QTest::newRow("minus of a power") << "-2^2" << "-4";
        QTest::newRow("minus in brackets") << "2×(-3)" << "-6";
        QTest::newRow("atan") << "atan(1)" << QString::number(std::atan(1.0), 'g', 6);
        // 1.5707965 - 0.785398...: rounds alike
        QTest::newRow("acot") << "acot(1)" << QString::number(1.5707965 - std::atan(1.0), 'g', 6);
        QTest::newRow("acot zero") << "acot(0)" << "1.5708";
        // The short right angle shows next to a large arc tangent: with
        // pi/2 to full precision this would read 1e-06.
        QTest::newRow("acot of a large number")
            << "acot(1000000)" << QString::number(1.5707965 - std::atan(1e6), 'g', 6);
        QTest::newRow("acos") << "acos(1)" << "0";
        QTest::newRow("asin") << "asin(0.5)" << QString::number(std::asin(0.5), 'g', 6);
        // A negative root gives the text "nan" with the status Evaluated, while acos and asin
        // report values outside their range as a status of their own.
        QTest::newRow("sqrt of negative") << "sqrt(-1)" << "nan";
        QTest::newRow("cosh") << "cosh(0)" << "1";
        QTest::newRow("sinh") << "sinh(1)" << QString::number(std::sinh(1.0), 'g', 6);
        QTest::newRow("tanh") << "tanh(1)" << QString::number(std::tanh(1.0), 'g', 6);
        QTest::newRow("floor") << "floor(-2.5)" << "-3";
        QTest::newRow("cot") << "cot(1)" << QString::number(1.0 / std::tan(1.0), 'g', 6);
        QTest::newRow("exp") << "exp(1)" << "2.71828";
        QTest::newRow("abs") << "abs(-2)" << "2";
        // The expected value is rounded where the evaluation rounds: 0.540302 + 0.841471 =
        // 1.381773 becomes 1.38177, and adding 1.55741 gives 2.93918.
        QTest::newRow("cos sin tan")
            << "cos(1)+sin(1)+tan(1)"
            << QString::number(QString::number(QString::number(std::cos(1.0), 'g', 6).toDouble()
                                                   + QString::number(std::sin(1.0), 'g', 6)
                                                         .toDouble(),
                                               'g', 6)
                                       .toDouble()
                                   + QString::number(std::tan(1.0), 'g', 6).toDouble(),
                               'g', 6);
        QTest::newRow("unclosed bracket") << "(1+2" << "3";
        QTest::newRow("e after digit") << "1e5" << "5";
        QTest::newRow("small number") << "1/100000" << "1e-05";
        QTest::newRow("overflow") << "10^400" << "inf";
        // A single channel name is a valid result and is handed back as it stands; it fails only
        // when arithmetic needs a number.
        QTest::newRow("channel alone") << "\"Ia\"" << "Ia";
        QTest::newRow("nan in arithmetic") << "sqrt(-1)+1" << "nan";
        QTest::newRow("nineteen digits") << "1234567890123456789" << "1.23457e+18";
        // 49 values is the most that may wait at once. The same expression with 50 is the last row
        // of failures_data.
        QTest::newRow("49 values") << NestedSum(49) << "49";
        QTest::newRow("99 tokens") << Sum(50) << "50";
    }
    void evaluate()
    {
        QFETCH(QString, expression);
        QFETCH(QString, result);
        const Evaluation evaluation = Evaluate(expression);
        QCOMPARE(evaluation.status, int(Evaluated));
        QCOMPARE(evaluation.result, result);
        QVERIFY(!evaluation.tooLong);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("tooLong");
        QTest::newRow("real division by zero") << "1/0" << int(DivisionByZero) << false;
        // The divisor is judged by its computed value, so a bracket that comes to zero counts like
        // a written 0.
        QTest::newRow("division by zero value") << "1/(2-2)" << int(DivisionByZero) << false;
        QTest::newRow("acos outside") << "acos(2)" << int(OutsideDomain) << false;
        QTest::newRow("asin outside") << "asin(-1.5)" << int(OutsideDomain) << false;
        // The root gives nan, which does not lie between -1 and 1 and is therefore refused like 2.
        QTest::newRow("acos of nan") << "acos(sqrt(-1))" << int(OutsideDomain) << false;
        QTest::newRow("cot of zero") << "cot(0)" << int(CotangentPole) << false;
        QTest::newRow("operand missing") << "2×-3" << int(NotEvaluated) << false;
        QTest::newRow("minus after comma") << "complex(1,-2)" << int(NotEvaluated) << false;
        QTest::newRow("plus at start") << "+1" << int(NotEvaluated) << false;
        QTest::newRow("power of complex") << "2^complex(1,1)" << int(NotEvaluated) << false;
        QTest::newRow("channel in arithmetic") << "\"Ia\"+1" << int(NotEvaluated) << false;
        QTest::newRow("negated channel") << "-\"Ia\"" << int(NotEvaluated) << false;
        QTest::newRow("sqrt of complex") << "sqrt(complex(3,4))" << int(NotEvaluated) << false;
        QTest::newRow("complex of channel") << "complex(\"Ia\",1)" << int(NotEvaluated) << false;
        QTest::newRow("complex of complex")
            << "complex(complex(1,2),1)" << int(NotEvaluated) << false;
        QTest::newRow("real part of channel") << "complex_r(\"Ia\")" << int(NotEvaluated) << false;
        QTest::newRow("function without value") << "cos()" << int(NotEvaluated) << false;
        QTest::newRow("sequence short") << "seq_e(1,2)" << int(NotEvaluated) << false;
        QTest::newRow("harmonic short") << "harm_e(1)" << int(NotEvaluated) << false;
        QTest::newRow("seq_s drops its value")
            << "seq_s(\"Ia\",\"Ib\",\"Ic\",1)" << int(NotEvaluated) << false;
        // Two values are left at the end where a result needs exactly one.
        QTest::newRow("two values") << "1,2" << int(NotEvaluated) << false;
        QTest::newRow("nothing") << "" << int(NotEvaluated) << false;
        // Too many waiting values keep the status NotEvaluated; the flag tooLong is what sets this
        // case apart from a faulty expression.
        QTest::newRow("50 values") << NestedSum(50) << int(NotEvaluated) << true;
    }
    void failures()
    {
        QFETCH(QString, expression);
        QFETCH(int, status);
        QFETCH(bool, tooLong);
        const Evaluation evaluation = Evaluate(expression);
        QCOMPARE(evaluation.status, status);
        // A failed evaluation hands back no text, so no part of the arithmetic can be taken for a
        // result.
        QCOMPARE(evaluation.result, QString());
        QCOMPARE(evaluation.tooLong, tooLong);
    }

    // Earlier results take part in the arithmetic with their form, a blank
    // one (a failed line) stops it.
    void earlierValues_data()
    {
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("result");
        // The status is written as a plain number here: 0 goes with a result, -1 with none. The
        // value is read in the spelling of complex and comes back in that of the arithmetic.
        QTest::newRow("complex times two") << "1 + j2" << "a×2" << 0 << "2 +j4";
        QTest::newRow("number") << "2.5" << "a^2" << 0 << "6.25";
        // Without arithmetic the earlier text passes through unchanged, spelling included.
        QTest::newRow("alone") << "1 +j-2" << "a" << 0 << "1 +j-2";
        QTest::newRow("failed line") << " " << "a+1" << -1 << "";
        QTest::newRow("report") << "Generate Channel: Name is y" << "a+1" << -1 << "";
    }
    void earlierValues()
    {
        QFETCH(QString, earlier);
        QFETCH(QString, expression);
        QFETCH(int, status);
        QFETCH(QString, result);
        TokenList list;
        QVERIFY(ConvertTokens(expression, {"a"}, {earlier}, list.tokens, kListSize));
        const Evaluation evaluation = EvaluateTokens(list.tokens, kListSize, {});
        QCOMPARE(evaluation.status, status);
        QCOMPARE(evaluation.result, result);
    }

    // The harmonic and sequence functions hand their arguments over, in
    // order, with the value kind of the function, and their value is the
    // report they get back.
    void channelFunctions_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("call");
        // The expected call reads: H for harmonic or S for sequence, the value kind, the channel
        // names, then the order or selector. The kind follows from the ending of the function
        // name: _s 300, _e 700, _a 600, _r 400, _i 500.
        QTest::newRow("harm_s") << "harm_s(\"Ia\",3)" << "H 300 Ia 3";
        QTest::newRow("harm_e") << "harm_e(\"Ia\",3)" << "H 700 Ia 3";
        QTest::newRow("harm_a") << "harm_a(\"Ia\",2)" << "H 600 Ia 2";
        QTest::newRow("harm_r") << "harm_r(\"Ia\",1)" << "H 400 Ia 1";
        QTest::newRow("harm_i") << "harm_i(\"Ia\",5)" << "H 500 Ia 5";
        // An order that is no integer reads as 0.
        QTest::newRow("fractional order") << "harm_e(\"Ia\",2.5)" << "H 700 Ia 0";
        QTest::newRow("seq_e") << "seq_e(\"Ia\",\"Ib\",\"Ic\",1)" << "S 700 Ia Ib Ic 1";
        QTest::newRow("seq_a") << "seq_a(\"Ia\",\"Ib\",\"Ic\",2)" << "S 600 Ia Ib Ic 2";
        QTest::newRow("seq_r") << "seq_r(\"Ia\",\"Ib\",\"Ic\",0)" << "S 400 Ia Ib Ic 0";
        QTest::newRow("seq_i") << "seq_i(\"Ia\",\"Ib\",\"Ic\",1)" << "S 500 Ia Ib Ic 1";
    }
    void channelFunctions()
    {
        QFETCH(QString, expression);
        QFETCH(QString, call);
        QStringList calls;
        ChannelFunctions channels;
        channels.harmonic = [&calls](int kind, const QString& name, int order) {
            calls.append(QStringLiteral("H %1 %2 %3").arg(kind).arg(name).arg(order));
            return QStringLiteral("report");
        };
        channels.sequence = [&calls](int kind, const QString& a, const QString& b,
                                     const QString& c, int selector) {
            calls.append(
                QStringLiteral("S %1 %2 %3 %4 %5").arg(kind).arg(a, b, c).arg(selector));
            return QStringLiteral("report");
        };
        const Evaluation evaluation = Evaluate(expression, channels);
        QCOMPARE(calls, QStringList{call});
        QCOMPARE(evaluation.status, int(Evaluated));
        // The report is no number, yet it is accepted as the result because it is the single value
        // left.
        QCOMPARE(evaluation.result, QStringLiteral("report"));
    }

    // ---- the derived channels and the formula computation ----

    // The sequence channel keeps one phasor of the three-phase filter; it
    // must be the phasor the whole filter gives, on a record of two rates
    // whose phases have their own factors. By the channel's contract B and C
    // are fed as raw x their a / A's a (their b left out), the negative and
    // zero sequences are stored back times A's a / their a, and the raw
    // samples are the kind's value truncated toward zero.
    void sequenceKeepsTheFullFiltersPhasor_data()
    {
        QTest::addColumn<int>("selector");
        QTest::addColumn<int>("kind");
        // Selector 1 is the positive, 2 the negative and 0 the zero sequence. Each row pairs it
        // with another kind, so four rows reach the three sequences and all four value series.
        QTest::newRow("positive, effective") << 1 << 700;
        QTest::newRow("negative, real") << 2 << 400;
        QTest::newRow("zero, angle") << 0 << 600;
        QTest::newRow("negative, imaginary") << 2 << 500;
    }

    void sequenceKeepsTheFullFiltersPhasor()
    {
        QFETCH(int, selector);
        QFETCH(int, kind);
        QVector<Fixture::SineChannel> phases(3);
        // B has twice A's factor and C half of it, so mixing up a phase or a direction of scaling
        // shows in the numbers.
        const double a[3] = {0.01, 0.02, 0.005};
        const double b[3] = {3.0, -7.0, 44.6};
        for (int p = 0; p < 3; ++p) {
            Fixture::SineChannel& c = phases[p];
            c.name = QStringLiteral("I%1").arg(QChar('a' + p));
            // Amplitudes of 100, 140 and 180 and steps of 115 degrees make the phases unbalanced.
            // With a balanced system the negative and zero sequences would vanish and there would
            // be little to compare.
            c.amplitude = 100.0 + 40.0 * p;
            c.phaseDeg = 10.0 - 115.0 * p;
            c.harmonics = {{3, 15.0, 20.0 * p}};
            c.a = a[p];
            c.b = b[p];
        }
        // The first segment ends at sample 1013, which is 12 cycles of 80 samples and 53 more. The
        // change of rate thus falls inside a cycle.
        const auto record = Fixture::SineRecord(phases, {{4000, 1013}, {1200, 250}});
        const QList<CAnaChannel>& ch = record->m_analogs;

        std::vector<std::vector<double>> inputs(3);
        for (int p = 0; p < 3; ++p) {
            // With the factors above, B's samples go in doubled and C's halved, which puts all
            // three in A's units.
            for (int raw : ch.at(p).m_raw)
                inputs[std::size_t(p)].push_back(raw * (a[p] / a[0]));
        }
        const auto full = Fixture::FullSequence(*record, inputs);

        // Starts as false, so the check below passes only if the call sets it.
        bool made = false;
        const CAnaChannel channel = FormulaChannels::SequenceChannel(
            *record, ch.at(0), ch.at(1), ch.at(2), kind, selector, true, "L_I", made);
        QVERIFY(made);
        QVERIFY(QuillTest::seam().messages.isEmpty());
        // Positive from series 12 in A's units, negative from 16 in B's,
        // zero from 20 in C's.
        const int phase = selector == 1 ? 0 : selector == 2 ? 1 : 2;
        // Each sequence takes four series in a row: real part, imaginary part, effective value,
        // angle. Positive is 12 to 15, negative 16 to 19, zero 20 to 23.
        const std::size_t first = selector == 1 ? 12 : selector == 2 ? 16 : 20;
        // The factor is 1 for the positive sequence, 1 / 2 = 0.5 for the negative and 1 / 0.5 = 2
        // for the zero sequence. Multiplied by the channel's own m_a, the value is the same as in
        // A's units: 0.5 × 0.02 = 0.01.
        const double back = 1.0 / (a[phase] / a[0]);
        QCOMPARE(channel.m_a, a[phase]);
        QCOMPARE(channel.m_b, 0.0);
        // The order must be that of the filter's series, since k counts through both.
        const QVector<double>* series[4] = {&channel.m_re, &channel.m_im, &channel.m_rms,
                                            &channel.m_angle};
        for (int k = 0; k < 4; ++k) {
            // The angle (k = 3) is compared without the factor: scaling a phasor by a positive
            // number changes its length but not its direction.
            const QByteArray off = Fixture::SeriesMismatch(
                "series", *series[k], full[first + std::size_t(k)], k == 3 ? 1.0 : back, k == 3);
            QVERIFY2(off.isEmpty(), off.constData());
        }
        // Kind 400 takes the real part, 500 the imaginary part, 600 the angle and 700, the
        // remaining one, the effective value.
        const QVector<double>& value = *series[kind == 400 ? 0 : kind == 500 ? 1 : kind == 600 ? 3 : 2];
        // The sizes are compared first, as the loop below indexes both lists by the size of one.
        // Truncation goes toward zero, so -3.7 is expected as -3, where rounding down would give
        // -4.
        QCOMPARE(channel.m_raw.size(), value.size());
        for (int i = 0; i < value.size(); ++i)
            QCOMPARE(channel.m_raw.at(i), int(std::trunc(value.at(i))));
        // No value in each segment's first cycle (80 samples at 4000 Hz from
        // 0, 24 at 1200 Hz from 1013), where the window is not full.
        QBitArray valid(value.size(), true);
        // Samples 0 to 79 and 1013 to 1036 are marked as without value; the window starts afresh
        // at the change of rate.
        for (int i = 0; i < value.size(); ++i)
            valid.setBit(i, i < 1013 ? i >= 80 : i >= 1013 + 24);
        QCOMPARE(channel.m_valid, valid);
        QCOMPARE(channel.m_showMode, kind);
    }

    void setWaveList()
    {
        CComtradeFile source;
        FormulaRecord::Fill(source, {{1200, 240}, {600, 60}});
        // The source gets settings, times and a digital channel on top of the three analog ones,
        // so the checks can tell what is copied from what is dropped.
        source.m_lineFreq = 60;
        source.m_sampleStamps = QVector<qint64>{0, 833};
        source.m_sampleTimes = QVector<qint64>{5, 6};
        source.m_byTimestamp = true;
        source.m_digitals.append(CDgtChannel());
        source.m_digitalCount = 1;
        source.m_totalChannels = 4;
        source.m_infoGroups.append(ParamGroup());
        CFormulaEditor compute;
        // Put in beforehand to show that taking over a record clears the parameter groups left in
        // the working record.
        compute.m_record.m_infoGroups.append(ParamGroup());
        QCOMPARE(compute.SetWaveList(source), 0);
        const CComtradeFile& record = compute.m_record;
        QCOMPARE(FormulaRecord::Names(record), (QStringList{"Ia", "Ib", "Ic"}));
        QCOMPARE(record.m_analogs.at(0).m_raw, source.m_analogs.at(0).m_raw);
        QVERIFY(record.m_digitals.isEmpty());
        QVERIFY(record.m_infoGroups.isEmpty());
        QCOMPARE(record.m_analogCount, 3);
        QCOMPARE(record.m_digitalCount, 0);
        // The total is made to fit the channels taken over: the source says 4, but its digital
        // channel stays behind.
        QCOMPARE(record.m_totalChannels, 3);
        QCOMPARE(record.m_lineFreq, 60.0);
        QCOMPARE(record.m_rateCount, 2);
        QCOMPARE(record.m_sampleRates, (QVector<double>{1200, 600}));
        QCOMPARE(record.m_sampleCounts, (QVector<int>{240, 60}));
        QCOMPARE(record.m_sampleStamps, source.m_sampleStamps);
        QCOMPARE(record.m_sampleTimes, source.m_sampleTimes);
        QVERIFY(record.m_byTimestamp);

        // Without a segment no channel is taken.
        source.m_rateCount = 0;
        // The same object is used again, so this also shows that a refused record empties what the
        // first call had stored.
        QCOMPARE(compute.SetWaveList(source), 1);
        QVERIFY(compute.m_record.m_analogs.isEmpty());
        QCOMPARE(compute.m_record.m_rateCount, 0);
        QCOMPARE(compute.m_record.m_analogCount, 0);
        CComtradeFile out;
        // The answer 1 means that no channel is handed over. The time data is still copied, as the
        // last check shows.
        QCOMPARE(compute.GetWaveList(&out), 1);
        QCOMPARE(out.m_rateCount, 0);
        QCOMPARE(out.m_sampleTimes, source.m_sampleTimes);
    }

    void copyChannelByName()
    {
        CFormulaEditor compute;
        FormulaRecord::Fill(compute.m_record);
        CComtradeFile out;
        // These counts match no real channels. They are there to show whether a call changes them.
        out.m_digitalCount = 2;
        out.m_totalChannels = 2;
        // The name has to match exactly: neither another case nor a leading blank finds the
        // channel, and a name not found leaves the target and its counts alone.
        compute.CopyChannelByName(&out, QStringLiteral("ib"));
        compute.CopyChannelByName(&out, QStringLiteral(" Ib"));
        QVERIFY(out.m_analogs.isEmpty());
        QCOMPARE(out.m_digitalCount, 2);
        compute.CopyChannelByName(&out, QStringLiteral("Ib"));
        QCOMPARE(FormulaRecord::Names(out), QStringList{"Ib"});
        // A hit sets the analog and digital counts from the lists, giving 1 and 0, while the total
        // goes up by one from the 2 set above.
        QCOMPARE(out.m_analogCount, 1);
        QCOMPARE(out.m_digitalCount, 0);
        QCOMPARE(out.m_totalChannels, 3);
        // Nothing can be compared here; the call only has to come back without touching the null
        // target.
        compute.CopyChannelByName(nullptr, QStringLiteral("Ib"));
    }

    void setParamValue()
    {
        CFormulaEditor compute;
        QList<ParamGroup> list;
        // The list is empty, so the first value also has to create the group that holds it.
        compute.SetParamValue(&list, QStringLiteral("Order"), QStringLiteral("3"));
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().first, QStringLiteral("Falut Location"));
        QCOMPARE(list.first().second,
                 QStringLiteral("HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD"));
        QVERIFY(list.first().comment.isEmpty());
        QCOMPARE(list.first().items.size(), 1);
        QCOMPARE(list.first().items.first().key, QStringLiteral("Order"));
        QCOMPARE(list.first().items.first().value, QStringLiteral("3"));

        // A known key has its value replaced in place, a new key is added behind it. Three calls
        // therefore leave two items in one group.
        compute.SetParamValue(&list, QStringLiteral("Order"), QStringLiteral("5"));
        compute.SetParamValue(&list, QStringLiteral("Kind"), QStringLiteral("700"));
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().items.size(), 2);
        QCOMPARE(list.first().items.at(0).value, QStringLiteral("5"));
        QCOMPARE(list.first().items.at(1).key, QStringLiteral("Kind"));
    }

    void createAndRelease()
    {
        // QPointer turns null when its object is destroyed. That lets the check after the release
        // prove that the plugin is gone at once and not merely marked for later deletion.
        QPointer<CPluginInterface> compute(CFormulaEditor::CreatePlugin());
        QVERIFY(qobject_cast<CFormulaEditor*>(compute.data()));
        CFormulaEditor::ReleasePlugin(compute.data());
        QVERIFY(compute.isNull());
        // Releasing a null pointer must be harmless.
        CFormulaEditor::ReleasePlugin(nullptr);
    }

    // The editor's question answered without a window: the channels the
    // answer adds to the working record under the names it gives are the
    // ones handed over; a cancelled question hands over nothing.
    void formulasThroughTheStandIn_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK") << true;
        QTest::newRow("cancel") << false;
    }
    void formulasThroughTheStandIn()
    {
        QFETCH(bool, accept);
        CComtradeFile source;
        FormulaRecord::Fill(source);
        CFormulaEditor compute;
        QCOMPARE(compute.SetWaveList(source), 0);
        QuillTest::RecordingFormulaDialogs dialogs;
        // Stands for the user's answer: it may change the working record, names the result
        // channels and returns whether the question was accepted. ParamDialog reaches it without
        // being given the dialogs object, which has to exist before that call.
        dialogs.formulas = [accept](CComtradeFile& record, QStringList& resultNames) {
            if (!accept)
                return false;
            // Taken by value, so the new name does not change Ib, and no reference into the list
            // is held while a channel is appended to it.
            CAnaChannel y = record.m_analogs.at(1);
            y.m_name = QStringLiteral("y");
            FormulaChannels::AppendAnalog(record, y);
            resultNames = QStringList{"y"};
            return true;
        };
        // An accepted question gives 0 and a cancelled one -1, unlike GetWaveList below, which
        // says 1 when there is nothing to hand over.
        QCOMPARE(compute.ParamDialog(), accept ? 0 : -1);
        QCOMPARE(dialogs.asked, QStringList{"formulas"});
        // The working record keeps its source channels next to y, but only the channels named in
        // the answer reach the output.
        QCOMPARE(FormulaRecord::Names(compute.m_record),
                 accept ? (QStringList{"Ia", "Ib", "Ic", "y"}) : (QStringList{"Ia", "Ib", "Ic"}));
        CComtradeFile out;
        QCOMPARE(compute.GetWaveList(&out), accept ? 0 : 1);
        QCOMPARE(FormulaRecord::Names(out), accept ? QStringList{"y"} : QStringList{});
        // The handed channel is a copy of what was derived: Ib's samples.
        if (accept)
            QCOMPARE(out.m_analogs.at(0).m_raw, source.m_analogs.at(1).m_raw);
    }
};

// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header; its meta-object code needs to see the class.
QUILL_TEST_MAIN(TestFormulaEngine)
#include "tst_formulaengine.moc"
