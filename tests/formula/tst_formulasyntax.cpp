// The formula language's surface: the word functions, the checker of one
// expression, the patterns of channel and function names, and the split of
// a formula line. Expected warnings are written out in full as the user
// reads them.

#include <QTranslator>
#include <QtTest>

#include "formulasyntax.h"
#include "formulatestsupport.h"
#include "quilltest.h"

using namespace FormulaSyntax;

namespace {

// Wraps the digit 1 in depth pairs of parentheses, so Nested(2) is "((1))". Each pair is properly
// closed, which leaves the depth as the one thing a row built from it can fail on.
QString Nested(int depth)
{
    return QString(depth, QLatin1Char('(')) + QStringLiteral("1") + QString(depth, QLatin1Char(')'));
}

// Both texts are compared character for character, spelling and capitals included, so they have to
// change together with the checker's wording. translatedPieces_data repeats them between marks.
const char kChannelInFunction[] = "Warning: The Variable In Function Can Not Be Channel Name!";
const char kPowerOperands[] = "Warning: ^ Sholud have Two Operators!";

} // namespace

// Qt Test runs each private slot as a test function. A slot whose name ends in _data fills the
// table for the slot without that ending, which then runs once per row; the link is the name
// alone, so both must be renamed together. The slots share no fields, and a row can be added or
// removed without touching the others.
class TestFormulaSyntax : public QObject
{
    Q_OBJECT
private slots:
    // The word is read forward from pos up to the first character that cannot belong to a word.
    // Nothing before pos is looked at, and a pos outside the text gives an empty word.
    void wordAt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pos");
        QTest::addColumn<QString>("word");
        QTest::newRow("word to a sign") << "exp2+1" << 0 << "exp2";
        // Index 1 is the "a" of "Ua", and the word begins there although a letter stands before
        // it.
        QTest::newRow("inside a word") << "Ua*2" << 1 << "a";
        QTest::newRow("sign") << "+a" << 0 << "";
        QTest::newRow("underscore") << "harm_e(x)" << 0 << "harm_e";
        QTest::newRow("to the end") << "x+abc" << 2 << "abc";
        QTest::newRow("any script") << QString::fromUtf8("通道1+2") << 0
                                    << QString::fromUtf8("通道1");
        // The text is e, a combining acute accent, x, then "-1". The accent is no letter by
        // itself, yet it must not end the word, so three characters are expected.
        QTest::newRow("combining mark") << QString::fromUtf8("e\u0301x-1") << 0
                                        << QString::fromUtf8("e\u0301x");
        // The text has indexes 0 and 1, so 2 is the first position past it.
        QTest::newRow("past the end") << "ab" << 2 << "";
        QTest::newRow("before the start") << "ab" << -1 << "";
    }
    void wordAt()
    {
        // QFETCH finds a column by the variable's name and checks its type, so both must agree
        // with the addColumn call in the _data slot.
        QFETCH(QString, text);
        QFETCH(int, pos);
        QFETCH(QString, word);
        QCOMPARE(WordAt(text, pos), word);
    }

    // The column "after" holds pos as the call leaves it: moved past the word on a match,
    // unchanged otherwise. For "2*abc" at 2 that is 2 + 3 = 5.
    void isWordAt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pos");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("after");
        QTest::newRow("whole word") << "sin(x)" << 0 << "sin" << true << 3;
        // A matching beginning is not enough: the whole word at pos is "sinh", which differs from
        // "sin".
        QTest::newRow("longer word") << "sinh(x)" << 0 << "sin" << false << 0;
        QTest::newRow("shorter word") << "si(x)" << 0 << "sin" << false << 0;
        QTest::newRow("at the end") << "2*abc" << 2 << "abc" << true << 5;
        // Only the end of the word is tested as a boundary; the "U" before pos does not prevent a
        // match.
        QTest::newRow("begins inside a word") << "Ua" << 1 << "a" << true << 2;
        QTest::newRow("case") << "Sin(1)" << 0 << "sin" << false << 0;
        QTest::newRow("empty name") << "abc" << 0 << "" << false << 0;
        // The word at 0 stops before the sign and is "a", so a name containing a sign cannot equal
        // it even where the text reads the same.
        QTest::newRow("name with a sign") << "a+b" << 0 << "a+b" << false << 0;
        QTest::newRow("past the end") << "ab" << 2 << "b" << false << 2;
    }
    void isWordAt()
    {
        QFETCH(QString, text);
        QFETCH(int, pos);
        QFETCH(QString, name);
        QFETCH(bool, found);
        QFETCH(int, after);
        // This call has to come before the check of pos, because it is what moves pos. The fetched
        // pos is a local copy, so the next row starts from its own value.
        QCOMPARE(IsWordAt(text, pos, name), found);
        QCOMPARE(pos, after);
    }

    void wordBefore_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pos");
        QTest::addColumn<QString>("result");
        // pos two before the ")" of an empty pair: the word and the pair.
        QTest::newRow("word at the start") << "sin()" << 2 << "sin()";
        // pos 1 is the "+", which belongs to no word, so just the two characters after it remain.
        QTest::newRow("after a sign") << "2+()" << 1 << "()";
        // The ")" is at index 1, so two before it is -1. This negative pos is legitimate input and
        // still has to yield the pair.
        QTest::newRow("pair at the start") << "()" << -1 << "()";
        // The ")" is at index 6 and pos is 4, the "n". The word reaches back to index 2, where the
        // "+" stops it.
        QTest::newRow("word after a sign") << "x+sin()" << 4 << "sin()";
        // The word ends at pos 1 and no characters follow, so the part after the word is simply
        // shorter.
        QTest::newRow("text ends sooner") << "ab" << 1 << "ab";
        // Even two characters further on, at -1, the position lies before the text, so nothing is
        // left to return.
        QTest::newRow("nothing before") << "ab" << -3 << "";
    }
    void wordBefore()
    {
        QFETCH(QString, text);
        QFETCH(int, pos);
        QFETCH(QString, result);
        QCOMPARE(WordBefore(text, pos), result);
    }

    void checker_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("channels");
        QTest::addColumn<QString>("warning");   // empty: the expression passes

        const QString ia = QStringLiteral("Ia");
        const QStringList none;
        const QStringList a{QStringLiteral("a")};
        // Fixes the channel pattern at "Ia" for the whole table, so a row states just its
        // expression, its defined names and the warning. An empty warning compares equal to a null
        // QString as well.
        auto row = [&](const char* tag, const QString& expression, const QStringList& names,
                       const char* warning) {
            QTest::newRow(tag) << expression << names << ia << QString::fromUtf8(warning);
        };

        // Empty pairs, named by the word before them.
        row("empty function", "sin()", none, "Warning: The Variable sin() Is Empty!");
        // The sign before the bracket is not a word, so the warning shows the bare pair.
        row("empty pair after a sign", "2+()", none, "Warning: The Variable () Is Empty!");
        row("empty pair alone", "()", none, "Warning: The Variable () Is Empty!");
        row("square pair", "[]", none, "");
        row("curly pair", "{}", none, "");
        // Operators in a row.
        row("two minus", "2--3", none, "Warning: The Operator -- can not be used continuously!");
        row("times minus", "2*-3", none, "Warning: The Operator *- can not be used continuously!");
        row("variable then two", "a+-2", a, "Warning: The Operator +- can not be used continuously!");
        // A trailing "+" passes, unlike the trailing "^" further down, which is refused.
        row("operator at the end", "2+", none, "");
        // The escape is the multiplication sign, which does not count as the first of two
        // operators in a row; "2*-3" above is refused.
        row("sign before times", "2\u00D7-3", none, "");
        row("leading sign", "-2", none, "");
        row("sign in a bracket", "(-2)", none, "");
        // Functions and names.
        row("function without bracket", "exp+2", none,
            "Warning: The Function exp should be followed by bracket!");
        row("function at the end", "exp", none,
            "Warning: The Function exp should be followed by bracket!");
        // The word is taken whole, so this is the unknown name "exp2" and not the function "exp"
        // missing its bracket.
        row("longer word", "exp2", none, "Warning: The Name exp2 is Invalid!");
        // Blanks go before words are read, so the two parts join and the warning shows "sin2", not
        // what was typed.
        row("blank inside a word", "sin 2", none, "Warning: The Name sin2 is Invalid!");
        row("blanks vanish", "sin ( 2 )", none, "");
        row("other letters pass", "sin(x)", none, "");
        row("upper-case word", "UB*2", none, "");
        // The warning names the word starting at index 1, the same reading as WordAt("Ua*2", 1).
        // Defining "Ua" does not cover that shorter word.
        row("letter inside a word", "Ua*2", QStringList{"Ua"}, "Warning: The Name a is Invalid!");
        row("rest of a name", "data+1", QStringList{"data"}, "Warning: The Name ata is Invalid!");
        // There is no exponent notation: the digit is passed and "e5" is then read as a name.
        row("exponent", "1e5", none, "Warning: The Name e5 is Invalid!");
        row("defined name", "a*2", a, "");
        // The function wins over a defined name of the same spelling, so defining "sin" does not
        // lift the need for a bracket.
        row("function over a name", "sin+1", QStringList{"sin"},
            "Warning: The Function sin should be followed by bracket!");
        row("name without list", "abc", none, "Warning: The Name abc is Invalid!");
        row("no meaning yet", "cosh(1)+sinh(1)+tanh(1)+floor(2)", none, "");
        // Passing this check does not mean the expression can be computed: malformed numbers and,
        // in the next row, an empty argument go through.
        row("numbers unchecked", "1.2.3", none, "");
        row("commas", "2,,3", none, "");
        // Powers.
        row("power at the start", "^2", none, kPowerOperands);
        row("power at the end", "2^", none, kPowerOperands);
        row("double power", "2^^3", none, "");
        row("channel after power", "2^\"Ia\"", none, kChannelInFunction);
        row("channel before power", "\"Ia\"^2", none, kChannelInFunction);
        // Channels.
        row("channel in cos", "cos(\"Ia\")", none, kChannelInFunction);
        // The same channel is refused directly behind "cos(" but accepted behind "2*". Such uses,
        // and the channel in "sin" below, are reported by ChannelUseWarning instead.
        row("channel later in cos", "cos(2*\"Ia\")", none, "");
        row("channel in sin", "sin(\"Ia\")", none, "");
        // In a QRegularExpression a "$" also matches just before a final line break, so a
        // whole-name match ending in it would take this text for the channel Ia. The warning
        // carries the line break along.
        row("quoted line break", "sin(\"Ia\n\")", none, "Warning: The Name Ia\n is Invalid!");
        row("channel in harm_e", "harm_e(\"Ia\",3)", none, "");
        // A channel name counts whole only.
        row("no match inside a name", "\"Ia2\"", none, "Warning: The Name Ia2 is Invalid!");
        row("other channel", "\"Ib\"", none, "Warning: The Name Ib is Invalid!");
        // Without a closing quote there is no name to show, which leaves two blanks in a row in
        // the warning.
        row("open quote", "\"Ia", none, "Warning: The Name  is Invalid!");
        // Brackets.
        row("parenthesis closes square", "[a)", a,
            "Warning: The Formula [a) lacks  close parenthesis!");
        // On a mismatch the warning names the kind of the closing bracket that was met, not the
        // one still open: "]" gives the square bracket although "(" is waiting.
        row("square closes parenthesis", "(a]", a,
            "Warning: The Formula (a] lacks  close square bracket!");
        row("curly closes parenthesis", "(a}", a,
            "Warning: The Formula (a} lacks  close curly bracket!");
        row("lone close", ")", none, "Warning: The Formula ) lacks  close parenthesis!");
        row("lone square close", "]", none, "Warning: The Formula ] lacks  close square bracket!");
        row("closed", "(a)", a, "");
        row("left open", "(1+2", none,
            "Warning: The Formula (1+2 lacks  close parenthesis!");
        // When the text ends with brackets open, the warning names the closer of the innermost
        // one, here the parenthesis inside the curly bracket.
        row("innermost open", "{(a", a, "Warning: The Formula {(a lacks  close parenthesis!");
        row("parenthesis over square", "([a)", a,
            "Warning: The Formula ([a) lacks  close parenthesis!");
        row("curly left open", "{a", a, "Warning: The Formula {a lacks  close curly bracket!");
        row("function left open", "sqrt(2", none,
            "Warning: The Formula sqrt(2 lacks  close parenthesis!");
        // The limit is inclusive: MaxOpenBrackets brackets open at once pass, and one more is
        // refused in the next row.
        row("99 nested", Nested(MaxOpenBrackets), none, "");
        row("100 nested", Nested(MaxOpenBrackets + 1), none,
            "Warning: The Formula is too long!");
        // The bracket after a function name counts too: MaxOpenBrackets are open already and the
        // one of "exp(" goes over. The limit is reported although the brackets are also left
        // unclosed.
        row("100th by a function", QString(MaxOpenBrackets, QLatin1Char('(')) + "exp(1",
            none, "Warning: The Formula is too long!");
        row("empty", "", none, "");
        row("blanks only", "   ", none, "");
    }
    void checker()
    {
        QFETCH(QString, expression);
        QFETCH(QStringList, names);
        QFETCH(QString, channels);
        QFETCH(QString, warning);
        QCOMPARE(FormulaWarning(expression, names, channels), warning);
    }

    // The heads of the warnings are translated in the editor's context,
    // the tails of the operator, bracket and function warnings are not.
    void translatedPieces_data()
    {
        // The angle brackets mark the pieces that went through translation. The user's own text
        // stays outside them, so a head, the expression and a tail must be joined from separate
        // pieces.
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("warning");
        QTest::newRow("empty") << "sin()" << "<Warning: The Variable> sin() <Is Empty!>";
        QTest::newRow("bracket") << "(1" << "<Warning: The Formula> (1 lacks  close parenthesis!";
        QTest::newRow("operator")
            << "1+-2" << "<Warning: The Operator> +- can not be used continuously!";
        QTest::newRow("function")
            << "exp" << "<Warning: The Function> exp should be followed by bracket!";
        // The exclamation mark stands outside the marks because it is added after the translated
        // tail.
        QTest::newRow("name") << "abc" << "<Warning: The Name> abc <is Invalid>!";
        QTest::newRow("channel") << "cos(\"Ia\")"
                                 << "<Warning: The Variable In Function Can Not Be Channel Name!>";
        QTest::newRow("power") << "2^" << "<Warning: ^ Sholud have Two Operators!>";
        QTest::newRow("too long") << Nested(MaxOpenBrackets + 1)
                                  << "<Warning: The Formula is too long!>";
    }
    // The translator is installed just around the one call. QCOMPARE leaves the function on a
    // mismatch, so the translator is removed first and is gone on either outcome.
    void translatedPieces()
    {
        QFETCH(QString, expression);
        QFETCH(QString, warning);
        MarkingTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        const QString actual = FormulaWarning(expression, {}, QStringLiteral("Ia"));
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(actual, warning);
    }

    // Channel names with characters of regular expressions match
    // themselves only; no channels let every quoted text pass.
    void channelPattern_data()
    {
        QTest::addColumn<QStringList>("channels");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("warning");
        // Parentheses and the point have a meaning in regular expressions, so the expected pattern
        // escapes them. Read without the C++ escapes it is I\(a\)|U\.a.
        const QStringList special{"I(a)", "U.a"};
        QTest::newRow("bracket name") << special << "I\\(a\\)|U\\.a" << "\"I(a)\"" << "";
        QTest::newRow("point name") << special << "I\\(a\\)|U\\.a" << "2*\"U.a\"" << "";
        QTest::newRow("point is no wildcard")
            << special << "I\\(a\\)|U\\.a" << "\"Uxa\"" << "Warning: The Name Uxa is Invalid!";
        QTest::newRow("three names") << QStringList{"Ia", "Ib", "Ic"} << "Ia|Ib|Ic" << "\"Ic\""
                                     << "";
        QTest::newRow("no channels") << QStringList() << "" << "\"anything\"" << "";
        // A name must be a channel's whole name: a channel IA makes neither
        // "IAX" nor "XIA" nor "I" a channel.
        QTest::newRow("name longer than a channel")
            << QStringList{"IA", "IB"} << "IA|IB" << "\"IAX\""
            << "Warning: The Name IAX is Invalid!";
        // A whole-name match must anchor the alternatives as a group: ^IA|IB$ would accept the
        // "IAX" of the row above through its first branch.
        QTest::newRow("channel at the end of a name")
            << QStringList{"IA", "IB"} << "IA|IB" << "2*\"XIA\""
            << "Warning: The Name XIA is Invalid!";
        QTest::newRow("part of a channel name")
            << QStringList{"IA", "IB"} << "IA|IB" << "\"I\"" << "Warning: The Name I is Invalid!";
        QTest::newRow("second name whole") << QStringList{"IA", "IB"} << "IA|IB" << "\"IB\"" << "";
    }
    // Blanks go, except inside quotes: a quoted channel name keeps its own
    // blanks exactly, leading and trailing ones included.
    void removeBlanks_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("result");
        QTest::newRow("outside") << "sin ( 2 ) + 1" << "sin(2)+1";
        QTest::newRow("inside quotes") << "2 * \"Line 1 Phase A\" + 1" << "2*\"Line 1 Phase A\"+1";
        QTest::newRow("trailing blank") << "sin( \"IA \" )" << "sin(\"IA \")";
        // Each quote switches between keeping and dropping: the blanks next to the minus lie
        // between the closing and the next opening quote and go, the others stay.
        QTest::newRow("two channels") << "\" a\" - \"b \"" << "\" a\"-\"b \"";
        QTest::newRow("quote left open") << "1 + \"I a" << "1+\"I a";
        // Only the space character is removed; other white space is left in the expression.
        QTest::newRow("tab stays") << "1 +\t2" << "1+\t2";
    }
    void removeBlanks()
    {
        QFETCH(QString, expression);
        QFETCH(QString, result);
        QCOMPARE(RemoveBlanks(expression), result);
    }

    // Channel names with blanks, as recorders write them, pass when quoted
    // exactly; the quoted text is matched with its blanks.
    void blanksInChannelNames_data()
    {
        QTest::addColumn<QStringList>("channels");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("warning");
        const QStringList line{"Line 1 Phase A", "Line 1 Phase B"};
        const QStringList trailing{"IA ", "IB"};
        QTest::newRow("inner blanks") << line << "sin(\"Line 1 Phase A\")" << "";
        QTest::newRow("with arithmetic") << line << "2 * \"Line 1 Phase B\" + 1" << "";
        QTest::newRow("harmonic") << line << "harm_e(\"Line 1 Phase A\", 3)" << "";
        QTest::newRow("trailing blank") << trailing << "sin(\"IA \")" << "";
        // Removing blanks from both the names and the quoted text would make these two equal, so
        // this row guards the exact comparison.
        QTest::newRow("blanks are not dropped")
            << line << "\"Line1PhaseA\"" << "Warning: The Name Line1PhaseA is Invalid!";
        QTest::newRow("shown with its blanks")
            << line << "\"Line 2 Phase A\"" << "Warning: The Name Line 2 Phase A is Invalid!";
    }
    void blanksInChannelNames()
    {
        QFETCH(QStringList, channels);
        QFETCH(QString, expression);
        QFETCH(QString, warning);
        // The names go through ChannelPattern instead of a handwritten pattern, so building the
        // pattern and matching blanks with it are checked together.
        QCOMPARE(FormulaWarning(expression, {}, ChannelPattern(channels)), warning);
    }

    void channelPattern()
    {
        QFETCH(QStringList, channels);
        QFETCH(QString, pattern);
        QFETCH(QString, expression);
        QFETCH(QString, warning);
        // The pattern text is checked first; if it differs, the row ends here and the effect on
        // the expression is not tried.
        QCOMPARE(ChannelPattern(channels), pattern);
        QCOMPARE(FormulaWarning(expression, {}, ChannelPattern(channels)), warning);
    }

    // Channels are arguments of the harmonic and sequence functions only;
    // any other use of a channel (a sum, a product, another function) is
    // named in the warning. A quoted text that is no channel is the
    // checker's to refuse.
    void channelUse_data()
    {
        // The column "channel" holds the name the warning must give, and is empty where no warning
        // is due.
        QTest::addColumn<QStringList>("channels");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("channel");
        const QStringList abc{"Ia", "Ib", "Ic"};
        // All three uses are wrong, and the first in the text is the one named.
        QTest::newRow("sum of three") << abc << "\"Ia\"+\"Ib\"+\"Ic\"" << "Ia";
        QTest::newRow("times a number") << abc << "2 * \"Ib\"" << "Ib";
        // A channel that is the entire expression is accepted, and blanks around it make no
        // difference.
        QTest::newRow("alone") << abc << " \"Ic\" " << "";
        QTest::newRow("in sin") << abc << "sin(\"Ia\")" << "Ia";
        // Being inside the brackets of a harmonic function is not enough: the channel has to be an
        // argument by itself, not part of a sum.
        QTest::newRow("sum inside a harmonic") << abc << "harm_e(\"Ia\"+\"Ib\", 1)" << "Ia";
        // The first two arguments stand alone and pass, so the warning names the third, which is
        // multiplied.
        QTest::newRow("product as a phase") << abc << "seq_e(\"Ia\", \"Ib\", 2*\"Ic\", 1)"
                                            << "Ic";
        QTest::newRow("harmonic") << abc << "harm_e(\"Ia\", 3)" << "";
        QTest::newRow("sequence") << abc << "seq_a( \"Ia\" , \"Ib\" , \"Ic\" , 2 )" << "";
        // What counts is the call directly around the channel; the outer sqrt takes the result of
        // harm_r, not the channel.
        QTest::newRow("harmonic inside sqrt") << abc << "sqrt(harm_r(\"Ib\", 1)) * 2" << "";
        QTest::newRow("square brackets") << abc << "harm_i[\"Ic\", 5]" << "";
        QTest::newRow("no channel named") << abc << "2 * \"Ix\"" << "";
        QTest::newRow("no channels") << QStringList() << "\"Ia\" + 1" << "";
        QTest::newRow("quote left open") << abc << "1 + \"Ia" << "";
        // Each use is judged separately: the first, as an argument, is accepted, and the second,
        // added outside the call, brings the warning.
        QTest::newRow("name with blanks")
            << QStringList{"Line 1 Phase A"} << "harm_e(\"Line 1 Phase A\", 1) + \"Line 1 Phase A\""
            << "Line 1 Phase A";
    }
    // The expected sentence is looked up with the same context and source text as a translation
    // would be, so the comparison does not depend on English being active. Both strings must match
    // the source exactly to be found.
    void channelUse()
    {
        QFETCH(QStringList, channels);
        QFETCH(QString, expression);
        QFETCH(QString, channel);
        const QString expected =
            channel.isEmpty()
                ? QString()
                : QCoreApplication::translate(
                      "FormulaEditorDlg",
                      "Warning: The Channel %1 is taken only inside the harmonic and sequence "
                      "functions; sums of channels are made by the Curve Calculation!")
                      .arg(channel);
        QCOMPARE(ChannelUseWarning(expression, ChannelPattern(channels)), expected);
    }

    // The words keep their order and are not escaped here. The group makes both \b apply to each
    // word; without it they would bind to the first and last alone. With them, PI is not found
    // inside PIN.
    void wordListPattern()
    {
        QCOMPARE(WordListPattern({"PI", "SQRT2", "SQRT3", "EXP"}),
                 QStringLiteral("\\b(PI|SQRT2|SQRT3|EXP)\\b"));
    }

    // The line is cut at its first "=". The name loses the white space around it, while the
    // expression is kept as written: " Y = 1 + 2" gives "Y" and " 1 + 2" with its leading blank.
    void splitLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("hasName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expression");
        QTest::newRow("named") << " Y = 1 + 2" << true << "Y" << " 1 + 2";
        QTest::newRow("second equals") << "a=b=c" << true << "a" << "b=c";
        QTest::newRow("tab around the name") << "\tY\t=2" << true << "Y" << "2";
        QTest::newRow("no name") << "2 * 3" << false << "" << "2 * 3";
        // The name is empty here and in the row before; hasName is what tells a line with "=" from
        // one without.
        QTest::newRow("empty name") << "=5" << true << "" << "5";
        QTest::newRow("empty line") << "" << false << "" << "";
    }
    void splitLine()
    {
        QFETCH(QString, line);
        QFETCH(bool, hasName);
        QFETCH(QString, name);
        QFETCH(QString, expression);
        const FormulaLine parts = SplitFormulaLine(line);
        QCOMPARE(parts.hasName, hasName);
        QCOMPARE(parts.name, name);
        QCOMPARE(parts.expression, expression);
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so moc's output must be included after it,
// where the full class is visible; without that include the meta-object code is missing.
QUILL_TEST_MAIN(TestFormulaSyntax)
#include "tst_formulasyntax.moc"
