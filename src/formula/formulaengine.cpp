/*
 * Evaluates one line of a formula in two steps: ConvertTokens puts the text into postfix order,
 * and EvaluateTokens runs the resulting list on a stack. An entry whose text is "#" ends the list.
 * Every value on the stack is text, so numbers, complex numbers and channel names can share it;
 * arithmetic reads its operands with ReadValue and writes results with NumberText or ComplexText.
 * Work on channels goes to the caller's ChannelFunctions callbacks, whose report becomes the
 * value. Limits and unsuitable operands end in a false return or a status.
 */
#include "formulaengine.h"

#include <cmath>
#include <limits>
#include <vector>

#include "formulasyntax.h"

namespace FormulaEngine {

namespace {

// The signs × and ÷ are accepted beside * and /, and kTimes is also what an implied multiplication
// becomes.
const QChar kTimes(0x00D7);
const QChar kDivide(0x00F7);

// Only 0 to 9 count, since Walk narrows the characters to char and ParseNumber takes a digit's
// value as its distance from '0'.
bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A sign is not part of a number; Walk turns a leading minus into an operator of its own.
bool IsNumberChar(QChar c)
{
    return IsAsciiDigit(c) || c == QLatin1Char('.');
}

// The function names by the letter they start with, each group in the order
// the names are tried.
struct FunctionName
{
    const char* name;
    int code;
};

struct FunctionGroup
{
    char letter;
    std::vector<FunctionName> names;
};

const std::vector<FunctionGroup>& FunctionGroups()
{
    // The first match ends the search and cos stands before cosh, so the table depends on
    // FormulaSyntax::IsWordAt matching whole words. The table is built once and lives to the end
    // of the program, which keeps the pointers from FunctionGroupOf valid.
    static const std::vector<FunctionGroup> groups = {
        {'a', {{"abs", Abs}, {"acos", Acos}, {"asin", Asin}, {"atan", Atan}, {"acot", Acot}}},
        {'c', {{"cos", Cos}, {"cot", Cot}, {"complex", Complex}, {"complex_r", ComplexR},
               {"complex_i", ComplexI}, {"cosh", Cosh}}},
        {'e', {{"exp", Exp}}},
        {'f', {{"floor", Floor}}},
        {'h', {{"harm_s", HarmS}, {"harm_e", HarmE}, {"harm_a", HarmA}, {"harm_r", HarmR},
               {"harm_i", HarmI}}},
        {'s', {{"sin", Sin}, {"sqrt", Sqrt}, {"seq_s", SeqS}, {"seq_e", SeqE}, {"seq_a", SeqA},
               {"seq_r", SeqR}, {"seq_i", SeqI}, {"sinh", Sinh}}},
        {'t', {{"tan", Tan}, {"tanh", Tanh}}},
    };
    return groups;
}

const FunctionGroup* FunctionGroupOf(QChar c)
{
    for (const FunctionGroup& group : FunctionGroups()) {
        if (c == QLatin1Char(group.letter))
            return &group;
    }
    return nullptr;
}

// A constant enters the token list as a plain number and is cut to six significant digits when
// pushed: PI becomes "3.14159".
struct Constant
{
    const char* name;
    double value;
};

// The constants by their first letter, in the order they are tried.
std::vector<Constant> ConstantsOf(QChar c)
{
    if (c == QLatin1Char('S'))
        return {{"SQRT2", 1.414214}, {"SQRT3", 1.732051}};
    if (c == QLatin1Char('P'))
        return {{"PI", 3.141593}};
    if (c == QLatin1Char('E'))
        return {{"EXP", 2.718282}};
    return {};
}

// Kind 1 covers the operators and the opening bracket. The other kinds are 0 for a number, 2 for a
// function, 3 for an earlier line's result and 4 for a quoted channel name.
FORMULATOKEN SignToken(QChar sign)
{
    FORMULATOKEN token;
    token.m_kind = 1;
    token.m_text = QString(sign);
    return token;
}

// Here signs is a set of single characters, not a word to compare with.
bool IsSign(const FORMULATOKEN& token, const QString& signs)
{
    return token.m_kind == 1 && token.m_text.size() == 1 && signs.contains(token.m_text.at(0));
}

bool IsOpenBracket(const FORMULATOKEN& token)
{
    return token.m_kind == 1 && token.m_text == QLatin1String("(");
}

// One conversion: the output list and the operator stack, each refusing
// to grow past its limit.
class Converter
{
public:
    // One entry is held back for the end mark, so End always has a place to write. The list must
    // have at least one entry, which ConvertTokens checks.
    Converter(FORMULATOKEN* list, int listSize)
        : m_list(list), m_capacity(qMin(listSize - 1, MaxTokens))
    {
    }

    bool Append(const FORMULATOKEN& token)
    {
        if (m_count >= m_capacity)
            return false;
        m_list[m_count++] = token;
        return true;
    }

    // A number token keeps the text and name the list was reset to.
    bool AppendNumber(double value)
    {
        // The limit is checked before the entry is touched, so a refused number leaves the list as
        // it was.
        if (m_count >= m_capacity)
            return false;
        // Because m_text stays as it is, the entry must not still hold "#" from an earlier use, or
        // EvaluateTokens would stop at this number.
        m_list[m_count].m_kind = 0;
        m_list[m_count].m_value = value;
        ++m_count;
        return true;
    }

    bool Push(const FORMULATOKEN& token)
    {
        if (int(m_stack.size()) >= MaxOperators)
            return false;
        m_stack.push_back(token);
        return true;
    }

    // The stack must not be empty; the callers below test that first. The operator leaves the
    // stack only after the list has taken it.
    bool Pop()
    {
        if (!Append(m_stack.back()))
            return false;
        m_stack.pop_back();
        return true;
    }

    // Pops while the top is one of the signs or a function token.
    bool PopWhile(const QString& signs)
    {
        // A function goes out whatever the signs are, because it binds tighter than any operator:
        // in sin(1)^2 the sine is taken before the power.
        while (!m_stack.empty() && (m_stack.back().m_kind == 2 || IsSign(m_stack.back(), signs))) {
            if (!Pop())
                return false;
        }
        return true;
    }

    // Pops until the top is an opening bracket.
    bool PopToBracket()
    {
        // The bracket itself stays, since a comma needs it again for the next argument; a closing
        // bracket removes it with DropBracket.
        while (!m_stack.empty() && !IsOpenBracket(m_stack.back())) {
            if (!Pop())
                return false;
        }
        return true;
    }

    bool PopAll()
    {
        while (!m_stack.empty()) {
            if (!Pop())
                return false;
        }
        return true;
    }

    // A closing bracket without a partner finds the stack empty here and is ignored.
    void DropBracket()
    {
        if (!m_stack.empty() && IsOpenBracket(m_stack.back()))
            m_stack.pop_back();
    }

    // The multiplication a number implies before a bracket, a function or
    // a constant.
    bool InsertMultiplication(const QString& signs)
    {
        return PopWhile(signs) && Push(SignToken(kTimes));
    }

    // m_count never exceeds m_capacity, so this entry lies inside the list.
    void End() { m_list[m_count].m_text = QStringLiteral("#"); }
    void Refuse()
    {
        // With the mark in the first entry the list reads as empty, and evaluating it gives
        // NotEvaluated instead of running half an expression.
        m_count = 0;
        End();
    }

private:
    FORMULATOKEN* m_list;
    int m_capacity;
    int m_count = 0;
    std::vector<FORMULATOKEN> m_stack;
};

// Walks the expression; false when a limit refuses it.
bool Walk(const QString& s, const QStringList& earlierNames, const QStringList& earlierResults,
          Converter& out)
{
    // These sets decide what leaves the stack before a new operator goes on. The negation sign "~"
    // is in none of them, so -2^2 becomes 2 2 ^ ~ and gives -4.
    const QString multiplicative = QString(kTimes) + kDivide + QStringLiteral("*/");
    const QString beforeBracket = QString(kTimes) + kDivide + QStringLiteral("/");
    const QString withPower = multiplicative + QStringLiteral("^");
    const QChar quote(QLatin1Char('"'));
    const int n = s.size();
    // Names and results are paired by index; entries without a partner in the other list are left
    // out.
    const int earlierCount = qMin(earlierNames.size(), earlierResults.size());

    int i = 0;
    while (i < n) {
        const QChar c = s.at(i);
        // Tells whether a bracket, function or constant follows a digit directly, as in 2(3) or
        // 2PI, where a multiplication is implied.
        const bool afterDigit = i > 0 && IsAsciiDigit(s.at(i - 1));

        if (IsNumberChar(c)) {
            int end = i;
            while (end < n && IsNumberChar(s.at(end)))
                ++end;
            // This bound protects the fixed buffer below, which has room for MaxNumberLength
            // characters and the terminating zero.
            if (end - i > MaxNumberLength)
                return false;
            char digits[MaxNumberLength + 1];
            // The cast to char loses nothing, since IsNumberChar lets only ASCII characters
            // through.
            for (int k = i; k < end; ++k)
                digits[k - i] = char(s.at(k).unicode());
            digits[end - i] = '\0';
            if (!out.AppendNumber(ParseNumber(digits)))
                return false;
            i = end;
            continue;
        }

        // Earlier lines are tried before functions and constants, so a line named like one of them
        // hides it. With equal names the first entry wins.
        if (FormulaSyntax::IsWordChar(c)) {
            bool earlier = false;
            for (int k = 0; k < earlierCount && !earlier; ++k) {
                // IsWordAt moves i past the name when it matches, which is why the loop can
                // continue without advancing i itself.
                if (FormulaSyntax::IsWordAt(s, i, earlierNames.at(k))) {
                    FORMULATOKEN token;
                    token.m_kind = 3;
                    token.m_text = QStringLiteral("O");
                    token.m_name = earlierResults.at(k);
                    if (!out.Append(token))
                        return false;
                    earlier = true;
                }
            }
            if (earlier)
                continue;
        }

        if (c == quote) {
            // Everything between the quotes is taken as it stands, so operators and brackets in a
            // channel name are not parsed.
            const int close = s.indexOf(quote, i + 1);
            const QString quoted = close < 0 ? QString() : s.mid(i + 1, close - i - 1);
            FORMULATOKEN token;
            token.m_kind = 4;
            token.m_text = QStringLiteral("O");
            // The name is kept apart from m_text, so a channel called "#" is not mistaken for the
            // end mark.
            token.m_name = quoted;
            if (!out.Append(token))
                return false;
            // Passes over the name and both quotes: a two-letter name advances i by 4.
            i += quoted.size() + 2;
            continue;
        }

        bool ok = true;
        if (c == QLatin1Char('(')) {
            // A division that is waiting goes out first, so 6/2(1+2) is read as (6/2)×3 and gives
            // 9.
            if (afterDigit)
                ok = out.InsertMultiplication(beforeBracket);
            ok = ok && out.Push(SignToken(c));
        } else if (c == QLatin1Char(')')) {
            // Finishes what the brackets enclose. A function before the bracket stays on the stack
            // until the next operator, comma, closing bracket or the end moves it out, after its
            // arguments.
            ok = out.PopToBracket();
            out.DropBracket();
        } else if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
            // A minus at the start or directly after "(" negates. It is pushed without popping
            // anything, because no left operand exists yet; elsewhere a minus subtracts.
            if (c == QLatin1Char('-') && (i == 0 || s.at(i - 1) == QLatin1Char('(')))
                ok = out.Push(SignToken(QLatin1Char('~')));
            else
                ok = out.PopToBracket() && out.Push(SignToken(c));
        } else if (multiplicative.contains(c)) {
            // Equal or higher precedence goes out first, which makes the operators work from left
            // to right: 8/4*2 becomes 8 4 / 2 * and gives 4.
            ok = out.PopWhile(withPower) && out.Push(SignToken(c));
        } else if (c == QLatin1Char('^')) {
            // Powers group from the left as well: 2^3^2 becomes 2 3 ^ 2 ^ and gives 64.
            ok = out.PopWhile(QStringLiteral("^")) && out.Push(SignToken(c));
        } else if (const FunctionGroup* group = FunctionGroupOf(c)) {
            // The multiplication must reach the stack before the function, so that 2sin(1) becomes
            // 2 1 sin × with the function applied first.
            if (afterDigit && !out.InsertMultiplication(multiplicative))
                return false;
            for (const FunctionName& function : group->names) {
                if (FormulaSyntax::IsWordAt(s, i, QLatin1String(function.name))) {
                    FORMULATOKEN token;
                    token.m_kind = 2;
                    token.m_text = QStringLiteral("O");
                    token.m_function = function.code;
                    if (!out.Push(token))
                        return false;
                    // The walk goes on after the name.
                    --i;
                    break;
                }
            }
        } else if (c == QLatin1Char(',')) {
            // Ends one argument: in complex(1+2,3) the sum goes out here, so the function finds
            // two finished values on the stack.
            ok = out.PopToBracket();
        } else if (c == QLatin1Char('S') || c == QLatin1Char('P') || c == QLatin1Char('E')) {
            if (afterDigit && !out.InsertMultiplication(multiplicative))
                return false;
            for (const Constant& constant : ConstantsOf(c)) {
                if (FormulaSyntax::IsWordAt(s, i, QLatin1String(constant.name))) {
                    if (!out.AppendNumber(constant.value))
                        return false;
                    --i;
                    break;
                }
            }
        }
        // Any other character is passed over.
        if (!ok)
            return false;
        ++i;
    }
    // A bracket that was never closed goes into the list too, where ApplyOperator passes over it.
    return out.PopAll();
}

// The value stack: entry 0 is a bottom slot that is never read as an
// operand; values go from entry 1 on.
class ValueStack
{
public:
    ValueStack()
    {
        for (QString& entry : m_entries)
            entry = QStringLiteral(" ");
    }
    // At, Replace and Drop check nothing themselves, so callers compare Size with the number of
    // operands first.
    int Size() const { return m_top; }
    bool Push(const QString& value)
    {
        // Entry 0 takes up one place, so the stack holds at most ValueStackSize - 1 values.
        if (m_top + 1 >= ValueStackSize)
            return false;
        m_entries[++m_top] = value;
        return true;
    }
    // The value `depth` places below the top (0: the top).
    const QString& At(int depth) const { return m_entries[m_top - depth]; }
    // Replaces the top `count` values by one.
    void Replace(int count, const QString& value)
    {
        // With five values, Replace(4, r) lowers the top from 5 to 2 and writes r there, leaving
        // the first value untouched.
        m_top -= count - 1;
        m_entries[m_top] = value;
    }
    void Drop() { --m_top; }

private:
    QString m_entries[ValueStackSize];
    int m_top = 0;
};

bool IsComplexOperand(const Value& value)
{
    return value.form == Value::ComplexNumber;
}

// Other is any text that is neither a number nor a complex number, such as a channel name like IA.
bool IsOperand(const Value& value)
{
    return value.form != Value::Other;
}

// The four arithmetic operators, on numbers or complex numbers.
int Arithmetic(QChar sign, const Value& x, const Value& y, QString& result)
{
    const bool multiply = sign == kTimes || sign == QLatin1Char('*');
    const bool divide = sign == kDivide || sign == QLatin1Char('/');
    // One complex operand is enough to make the whole operation complex, and the result is then
    // written in complex form even if its imaginary part is 0.
    if (IsComplexOperand(x) || IsComplexOperand(y)) {
        const double a = x.re, b = x.im, c = y.re, d = y.im;
        double re = 0.0, im = 0.0;
        if (sign == QLatin1Char('+')) {
            re = a + c;
            im = b + d;
        } else if (sign == QLatin1Char('-')) {
            re = a - c;
            im = b - d;
        } else if (multiply) {
            re = a * c - b * d;
            im = a * d + b * c;
        } else if (divide) {
            // Multiplies by the conjugate of the divisor: for (1 + j2) / (3 + j4), n is 25, re is
            // (3 + 8) / 25 = 0.44 and im is (6 - 4) / 25 = 0.08.
            const double n = c * c + d * d;
            if (n == 0.0) {
                // Division by 0 + j0 is not refused: both parts are 0 / 0.
                re = im = std::numeric_limits<double>::quiet_NaN();
            } else {
                re = (a * c + b * d) / n;
                im = (b * c - d * a) / n;
            }
        }
        result = ComplexText(re, im);
        return Evaluated;
    }
    double value = 0.0;
    if (sign == QLatin1Char('+')) {
        value = x.re + y.re;
    } else if (sign == QLatin1Char('-')) {
        value = x.re - y.re;
    } else if (multiply) {
        value = x.re * y.re;
    } else if (divide) {
        // Unlike the complex case, a plain division by zero stops the evaluation with its own
        // status.
        if (y.re == 0.0)
            return DivisionByZero;
        value = x.re / y.re;
    }
    result = NumberText(value);
    return Evaluated;
}

// One operator token; status Evaluated when it was applied.
int ApplyOperator(const QString& text, ValueStack& stack)
{
    if (text.size() != 1)
        return Evaluated;
    const QChar sign = text.at(0);
    if (sign == QLatin1Char('~')) {
        if (stack.Size() < 1)
            return NotEvaluated;
        // Subtracting from 0.0 keeps zero positive, where a plain change of sign would yield
        // negative zero.
        const Value y = ReadValue(stack.At(0));
        if (y.form == Value::Number)
            stack.Replace(1, NumberText(0.0 - y.re));
        else if (y.form == Value::ComplexNumber)
            stack.Replace(1, ComplexText(0.0 - y.re, 0.0 - y.im));
        else
            return NotEvaluated;
        return Evaluated;
    }
    const bool arithmetic = sign == QLatin1Char('+') || sign == QLatin1Char('-')
                            || sign == kTimes || sign == QLatin1Char('*') || sign == kDivide
                            || sign == QLatin1Char('/');
    if (!arithmetic && sign != QLatin1Char('^'))
        return Evaluated; // a left-over "(" changes nothing
    if (stack.Size() < 2)
        return NotEvaluated;
    // The right operand was pushed last and lies on top, so 7 - 2 finds 7 at depth 1 and 2 at
    // depth 0.
    const Value x = ReadValue(stack.At(1));
    const Value y = ReadValue(stack.At(0));
    QString result;
    if (sign == QLatin1Char('^')) {
        // Complex operands are refused here, as the power is computed for real numbers only.
        if (x.form != Value::Number || y.form != Value::Number)
            return NotEvaluated;
        result = NumberText(std::pow(x.re, y.re));
    } else {
        if (!IsOperand(x) || !IsOperand(y))
            return NotEvaluated;
        const int status = Arithmetic(sign, x, y, result);
        if (status != Evaluated)
            return status;
    }
    stack.Replace(2, result);
    return Evaluated;
}

// A function of one number; status Evaluated with its result, or the
// status that stops the evaluation.
int NumberFunction(int code, double v, double& result)
{
    switch (code) {
    case Cos: result = std::cos(v); break;
    case Acos:
        // Written as a negated range test so that NaN, which fails every comparison, is refused
        // too.
        if (!(v >= -1.0 && v <= 1.0))
            return OutsideDomain;
        result = std::acos(v);
        break;
    case Sin: result = std::sin(v); break;
    case Asin:
        if (!(v >= -1.0 && v <= 1.0))
            return OutsideDomain;
        result = std::asin(v);
        break;
    case Tan: result = std::tan(v); break;
    case Atan: result = std::atan(v); break;
    case Cot: {
        // Only a tangent of exactly 0 is a pole. PI arrives as 3.14159, whose tangent is about
        // -0.0000027, so its cotangent is a large number and not an error.
        const double t = std::tan(v);
        if (t == 0.0)
            return CotangentPole;
        result = 1.0 / t;
        break;
    }
    // The cotangent's arc keeps its short constant for a right angle.
    case Acot: result = 1.5707965 - std::atan(v); break;
    case Sqrt: result = std::sqrt(v); break;
    case Abs: result = std::fabs(v); break;
    case Exp: result = std::exp(v); break;
    case Cosh: result = std::cosh(v); break;
    case Sinh: result = std::sinh(v); break;
    case Tanh: result = std::tanh(v); break;
    case Floor: result = std::floor(v); break;
    default: return NotEvaluated;
    }
    return Evaluated;
}

bool IsNumberFunction(int code)
{
    // The two ranges rely on the order of the function codes. A code placed inside a range must
    // have a case in NumberFunction, or it ends as NotEvaluated.
    return (code >= Cos && code <= Exp) || (code >= Cosh && code <= Floor);
}

// The value kind of a derived channel: 300 magnitude, 400 real part, 500
// imaginary part, 600 angle, 700 effective value.
int ValueKind(int code)
{
    // The numbers must agree with FormulaChannels::ValueKind, which uses the same values.
    switch (code) {
    case HarmS: return 300;
    case HarmE: case SeqE: return 700;
    case HarmA: case SeqA: return 600;
    case HarmR: case SeqR: return 400;
    case HarmI: case SeqI: return 500;
    default: return 0;
    }
}

// An integer argument: the whole text as a decimal integer, else 0.
int ReadInteger(const QString& text)
{
    bool ok = false;
    // Whole numbers reach this point without a decimal point, since NumberText writes 2.0 as "2".
    // A fraction such as "1.5" reads as 0.
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

// The part of a complex text before its first "j": the first k - 2
// characters for a "j" at k, the whole text when there are fewer.
QString RealPartText(const QString& text)
{
    // Two characters are cut before the "j" because both written forms have the plus sign there:
    // "3 +j4" leaves "3", and "3 + j4" leaves "3 ", which trimming turns into "3".
    const int k = text.indexOf(QLatin1Char('j'));
    return (k - 2 < 0 ? text : text.left(k - 2)).trimmed();
}

// The part after the first "j"; the whole text when there is no "j".
QString ImaginaryPartText(const QString& text)
{
    return text.mid(text.indexOf(QLatin1Char('j')) + 1).trimmed();
}

int ApplyFunction(int code, ValueStack& stack, const ChannelFunctions& channels)
{
    // Each case checks its argument count first, as the value stack itself does not.
    auto need = [&stack](int count) { return stack.Size() >= count; };
    if (IsNumberFunction(code)) {
        if (!need(1))
            return NotEvaluated;
        const Value v = ReadValue(stack.At(0));
        if (v.form != Value::Number)
            return NotEvaluated;
        double result = 0.0;
        const int status = NumberFunction(code, v.re, result);
        if (status != Evaluated)
            return status;
        stack.Replace(1, NumberText(result));
        return Evaluated;
    }
    switch (code) {
    case Complex: {
        if (!need(2))
            return NotEvaluated;
        // Copies, so the original texts of both parts are joined without being formatted again.
        const QString x = stack.At(1);
        const QString y = stack.At(0);
        if (ReadValue(x).form != Value::Number || ReadValue(y).form != Value::Number)
            return NotEvaluated;
        stack.Replace(2, x + QStringLiteral(" + j") + y);
        return Evaluated;
    }
    case ComplexR:
    case ComplexI: {
        if (!need(1) || !IsOperand(ReadValue(stack.At(0))))
            return NotEvaluated;
        const QString& top = stack.At(0);
        // The new text is complete before Replace overwrites the entry that top refers to.
        stack.Replace(1, code == ComplexR ? RealPartText(top) : ImaginaryPartText(top));
        return Evaluated;
    }
    case SeqS:
        if (!need(1))
            return NotEvaluated;
        stack.Drop();
        return Evaluated;
    case SeqE:
    case SeqA:
    case SeqR:
    case SeqI: {
        if (!need(4))
            return NotEvaluated;
        // The arguments lie in the order they were written: three channels at depths 3 to 1 and
        // the sequence selector on top. Without a callback the report is empty and the evaluation
        // goes on.
        const QString report =
            channels.sequence ? channels.sequence(ValueKind(code), stack.At(3), stack.At(2),
                                                  stack.At(1), ReadInteger(stack.At(0)))
                              : QString();
        stack.Replace(4, report);
        return Evaluated;
    }
    case HarmS:
    case HarmE:
    case HarmA:
    case HarmR:
    case HarmI: {
        if (!need(2))
            return NotEvaluated;
        // The channel is at depth 1 and the harmonic order on top.
        const QString report =
            channels.harmonic
                ? channels.harmonic(ValueKind(code), stack.At(1), ReadInteger(stack.At(0)))
                : QString();
        stack.Replace(2, report);
        return Evaluated;
    }
    default:
        return Evaluated; // an unknown code changes nothing
    }
}

} // namespace

double ParseNumber(const char* digits)
{
    double r = 0.0;
    double s = 0.1;
    bool point = false;
    for (const char* p = digits; p && *p; ++p) {
        if (*p == '.') {
            // Before the point, r runs ten times too high, and this division brings it back. For
            // "12.5" r goes 10, 120, then 12 at the point, and the 5 adds 0.5.
            r = r / 10;
            point = true;
            continue;
        }
        const int d = *p - '0';
        if (!point) {
            r = (r + d) * 10;
        } else {
            r = r + d * s;
            s = s * 0.1;
        }
    }
    // Without a point the surplus factor of ten is still there: "12" has reached 120 and becomes
    // 12. Null or empty text gives 0.
    if (!point)
        r = r / 10;
    return r;
}

QString RoundBrackets(const QString& expression)
{
    QString result = expression;
    bool quoted = false;
    // Quoted text is left alone, because a channel name may contain such brackets and must still
    // match exactly.
    for (QChar& c : result) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('[') || c == QLatin1Char('{'))
            c = QLatin1Char('(');
        else if (c == QLatin1Char(']') || c == QLatin1Char('}'))
            c = QLatin1Char(')');
    }
    return result;
}

bool ConvertTokens(const QString& expression, const QStringList& earlierNames,
                   const QStringList& earlierResults, FORMULATOKEN* list, int listSize)
{
    if (!list || listSize < 1)
        return false;
    // Walk looks at the character directly before the current one, so in "2 (3)" the blank has to
    // go before the implied multiplication can be seen. Walk treats only round brackets as
    // brackets; RoundBrackets must have replaced the others.
    const QString s = FormulaSyntax::RemoveBlanks(expression);
    Converter out(list, listSize);
    if (!Walk(s, earlierNames, earlierResults, out)) {
        out.Refuse();
        return false;
    }
    out.End();
    return true;
}

Value ReadValue(const QString& text)
{
    Value value;
    bool ok = false;
    // A plain number is tried first; only text that fails as a whole is split at its "j".
    value.re = text.toDouble(&ok);
    if (ok) {
        value.form = Value::Number;
        return value;
    }
    value.re = 0.0;
    if (!text.contains(QLatin1Char('j')))
        return value;
    bool reOk = false;
    bool imOk = false;
    const double re = RealPartText(text).toDouble(&reOk);
    const double im = ImaginaryPartText(text).toDouble(&imOk);
    // Both parts must be numbers. A name that merely contains a "j" stays Other, with both parts
    // unset.
    if (reOk && imOk) {
        value.form = Value::ComplexNumber;
        value.re = re;
        value.im = im;
    }
    return value;
}

QString NumberText(double value)
{
    // Intermediate results pass through this text, so rounding carries on: 1/3 becomes "0.333333",
    // and three times that is "0.999999", not 1.
    return QString::number(value, 'g', 6);
}

QString ComplexText(double re, double im)
{
    return NumberText(re) + QStringLiteral(" +j") + NumberText(im);
}

Evaluation EvaluateTokens(const FORMULATOKEN* list, int listSize,
                          const ChannelFunctions& channels)
{
    Evaluation evaluation;
    ValueStack stack;
    for (int i = 0; list && i < listSize; ++i) {
        const FORMULATOKEN& token = list[i];
        // Without a mark the loop stops at listSize, and a null list runs no step at all.
        if (token.m_text == QLatin1String("#"))
            break;
        int status = Evaluated;
        switch (token.m_kind) {
        case 0:
            // tooLong tells a full stack apart from the other causes of NotEvaluated.
            if (!stack.Push(NumberText(token.m_value))) {
                evaluation.tooLong = true;
                status = NotEvaluated;
            }
            break;
        case 3:
        case 4:
            // An earlier result is pushed as its text, so "5" from another line counts as a number
            // again in ReadValue.
            if (!stack.Push(token.m_name)) {
                evaluation.tooLong = true;
                status = NotEvaluated;
            }
            break;
        case 1:
            status = ApplyOperator(token.m_text, stack);
            break;
        case 2:
            status = ApplyFunction(token.m_function, stack, channels);
            break;
        default:
            break;
        }
        if (status != Evaluated) {
            evaluation.status = status;
            return evaluation;
        }
    }
    // Exactly one value must remain. An empty expression leaves none and (1,2) leaves two; both
    // are refused.
    if (stack.Size() != 1) {
        evaluation.status = NotEvaluated;
        return evaluation;
    }
    evaluation.status = Evaluated;
    evaluation.result = stack.At(0);
    return evaluation;
}

} // namespace FormulaEngine
