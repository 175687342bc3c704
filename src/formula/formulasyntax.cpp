/*
 * Checks formula text and cuts it into pieces without evaluating it. FormulaWarning and
 * ChannelUseWarning each strip the blanks and then walk the text once from left to right,
 * returning at the first fault with a finished message, or an empty string when nothing is found.
 * FormulaWarning judges brackets, operators, names and quoted channels, and ChannelUseWarning
 * judges only where a channel may stand, so an expression needs both. Their channel pattern can be
 * built by ChannelPattern. The functions keep no state between calls apart from the constant table
 * of function names.
 */
#include "formulasyntax.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QVector>

namespace FormulaSyntax {

namespace {

// The warnings belong to the formula editor's translation context.
QString Tr(const char* text)
{
    return QCoreApplication::translate("FormulaEditorDlg", text);
}

// "%1 %2 %3" filled in one pass, so a "%" inside a piece stays as it is.
QString ThreePieces(const QString& head, const QString& middle, const QString& tail)
{
    return QStringLiteral("%1 %2 %3").arg(head, middle, tail);
}

// The expression is put into the message as checked, without its blanks. The tail is not passed
// through Tr, so it reads the same in every language; a bracket that is neither "[" nor "{" gets
// the parenthesis text.
QString MissingCloseWarning(QChar open, const QString& expression)
{
    const char* tail = "lacks  close parenthesis!";
    if (open == QLatin1Char('['))
        tail = "lacks  close square bracket!";
    else if (open == QLatin1Char('{'))
        tail = "lacks  close curly bracket!";
    return ThreePieces(Tr("Warning: The Formula"), expression, QLatin1String(tail));
}

QString ChannelInFunctionWarning()
{
    return Tr("Warning: The Variable In Function Can Not Be Channel Name!");
}

QString InvalidNameWarning(const QString& name)
{
    // The three-argument form of arg fills all places at once, so a name such as "a%1" is shown
    // unchanged.
    return QStringLiteral("%1 %2 %3!").arg(Tr("Warning: The Name"), name, Tr("is Invalid"));
}

QString TooLongWarning()
{
    return Tr("Warning: The Formula is too long!");
}

// The function names by their first letter, in the order they are tried.
// For the groups that refuse a channel, a double quote may not stand right
// after the function's opening bracket.
struct FunctionGroup
{
    char letter;
    bool refusesChannel;
    QStringList names;
};

const QList<FunctionGroup>& FunctionGroups()
{
    // Built on the first call and kept until the program ends, which is why GroupOf can hand out
    // pointers into it.
    static const QList<FunctionGroup> groups = {
        {'a', true, {"abs", "acos", "asin", "atan", "acot"}},
        {'c', true, {"cos", "cosh", "cot", "complex", "complex_r", "complex_i"}},
        {'e', true, {"exp"}},
        {'f', true, {"floor"}},
        {'h', false, {"harm_e", "harm_r", "harm_i", "harm_s", "harm_a"}},
        {'s', false, {"sin", "sinh", "sqrt", "seq_e", "seq_r", "seq_i", "seq_s", "seq_a"}},
        {'t', true, {"tan", "tanh"}},
    };
    return groups;
}

// Null means that no function name starts with this letter; FormulaWarning then tries its
// remaining branches instead of looking up a name.
const FunctionGroup* GroupOf(QChar c)
{
    for (const FunctionGroup& group : FunctionGroups()) {
        if (c == QLatin1Char(group.letter))
            return &group;
    }
    return nullptr;
}

bool IsOpening(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{');
}

bool IsArithmetic(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('*')
           || c == QLatin1Char('/');
}

// The open brackets of one expression. Entry 0 is the bottom and equals no
// bracket; a push past the capacity is refused, so nothing is written past
// the stack.
class BracketStack
{
public:
    bool Push(QChar c)
    {
        // The array has one entry more than MaxOpenBrackets because entry 0 is never written: the
        // 99th push fills entry 99 and the 100th is refused.
        if (m_top >= MaxOpenBrackets)
            return false;
        m_entries[++m_top] = c;
        return true;
    }
    // May be called with nothing open: it then returns the null character of entry 0, so a closing
    // bracket without a partner fails the comparison and needs no separate test.
    QChar Top() const { return m_entries[m_top]; }
    bool IsEmpty() const { return m_top == 0; }
    void Pop()
    {
        if (m_top > 0)
            --m_top;
    }

private:
    QChar m_entries[MaxOpenBrackets + 1];
    int m_top = 0;
};

} // namespace

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_');
}

QString WordAt(const QString& text, int pos)
{
    if (pos < 0 || pos >= text.size())
        return QString();
    int end = pos;
    while (end < text.size() && IsWordChar(text.at(end)))
        ++end;
    return text.mid(pos, end - pos);
}

bool IsWordAt(const QString& text, int& pos, const QString& name)
{
    // Comparing the whole word keeps "sin" from matching the start of "sinh(", so the order of
    // names in a group does not matter. An empty name must be refused first, since WordAt also
    // returns an empty text at a non-word character and the two would count as equal.
    if (name.isEmpty() || WordAt(text, pos) != name)
        return false;
    pos += name.size();
    return true;
}

QString WordBefore(const QString& text, int pos)
{
    // Positions past the end hold no character and so no non-word one.
    int j = pos;
    while (j >= 0 && (j >= text.size() || IsWordChar(text.at(j))))
        --j;
    // For "1+abs()" and pos 4 the loop stops at the "+", j = 1, and mid(2, 5) gives "abs()".
    if (j >= 0)
        return text.mid(j + 1, pos - j + 2);
    // No non-word character was met, so the text is taken from its start: "()" is asked for with
    // pos -1 and left(2) returns the pair. The test keeps a negative length from left, which would
    // return the whole text.
    return pos + 3 > 0 ? text.left(pos + 3) : QString();
}

QString RemoveBlanks(const QString& expression)
{
    QString result;
    result.reserve(expression.size());
    bool quoted = false;
    for (const QChar c : expression) {
        // Each quote flips the state and is kept itself, so "I A" in quotes stays whole while the
        // blanks around it go. Tabs are not removed.
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(' ') && !quoted)
            continue;
        result.append(c);
    }
    return result;
}

QString FormulaWarning(const QString& expression, const QStringList& varNames,
                       const QString& channelPattern)
{
    const QString s = RemoveBlanks(expression);
    const int n = s.size();
    // A character looked for beyond the end is absent and equals nothing.
    auto at = [&s, n](int i) { return i >= 0 && i < n ? s.at(i) : QChar(); };
    const QChar quote(QLatin1Char('"'));

    BracketStack brackets;
    int p = 0;
    while (p < n) {
        const QChar c = s.at(p);
        if (IsOpening(c)) {
            if (!brackets.Push(c))
                return TooLongWarning();
            ++p;
        } else if (c == QLatin1Char(')')) {
            // Tested before the stack, so "abs()" is reported as empty, not as a bracket fault.
            // With p on the ")", p - 2 is the last character before the pair, the position
            // WordBefore expects.
            if (p > 0 && at(p - 1) == QLatin1Char('('))
                return ThreePieces(Tr("Warning: The Variable"), WordBefore(s, p - 2),
                                   Tr("Is Empty!"));
            if (brackets.Top() != QLatin1Char('('))
                return MissingCloseWarning(QLatin1Char('('), s);
            brackets.Pop();
            ++p;
        } else if (c == QLatin1Char(']') || c == QLatin1Char('}')) {
            const QChar open = c == QLatin1Char(']') ? QLatin1Char('[') : QLatin1Char('{');
            // Only the innermost open bracket may be closed, so "([1)]" fails at the ")" although
            // each kind occurs in pairs.
            if (brackets.Top() != open)
                return MissingCloseWarning(open, s);
            brackets.Pop();
            ++p;
        } else if (IsArithmetic(c)) {
            // Looks one character ahead, so "2*-1" is refused with "*-" while "(-1)" passes. The
            // "^" is not among these signs, so "2^-1" passes too.
            if (IsArithmetic(at(p + 1)))
                return ThreePieces(Tr("Warning: The Operator"), s.mid(p, 2),
                                   QStringLiteral("can not be used continuously!"));
            ++p;
        } else if (c.isDigit() && c.unicode() < 128) {
            ++p;
        } else if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            ++p;
        } else if (const FunctionGroup* group = GroupOf(c)) {
            bool isFunction = false;
            for (const QString& name : group->names) {
                // A match moves p behind the name, so from here on at(p) is the character after
                // it. Functions are tried before variables, so a function's name is never looked
                // up in varNames.
                if (!IsWordAt(s, p, name))
                    continue;
                isFunction = true;
                if (!IsOpening(at(p)))
                    return ThreePieces(Tr("Warning: The Function"), name,
                                       QStringLiteral("should be followed by bracket!"));
                // One flag serves a whole group, so sin("IA") passes here because "s" also holds
                // the seq_ functions; ChannelUseWarning is what reports it.
                if (group->refusesChannel && at(p + 1) == quote)
                    return ChannelInFunctionWarning();
                // The bracket is consumed together with the name and the main loop never sees it,
                // so it has to be pushed here for its closing bracket to find a partner.
                if (!brackets.Push(at(p)))
                    return TooLongWarning();
                ++p;
                break;
            }
            if (isFunction)
                continue;
            bool isVariable = false;
            for (const QString& name : varNames) {
                if (IsWordAt(s, p, name)) {
                    isVariable = true;
                    break;
                }
            }
            // Nothing matched, so p still stands at the start of the word and the message can name
            // it whole. In "1e5" the digit is passed first and "e5" is then looked up as a name.
            if (!isVariable)
                return InvalidNameWarning(WordAt(s, p));
        } else if (c == quote) {
            const int close = s.indexOf(quote, p + 1);
            const QString quoted = close < 0 ? QString() : s.mid(p + 1, close - p - 1);
            // A channel name counts whole: "IAX" is no "IA".
            const QRegularExpression channel(
                channelPattern.isEmpty() ? channelPattern
                                         : QRegularExpression::anchoredPattern(channelPattern));
            // An empty pattern is left unanchored because it then matches every text; anchored, it
            // would accept only an empty one.
            if (!channel.match(quoted).hasMatch())
                return InvalidNameWarning(quoted);
            // The 2 counts both quotes: for "IA" in quotes at p = 0, p becomes 4, the first
            // character behind the closing quote.
            p += quoted.size() + 2;
        } else if (c == QLatin1Char('^')) {
            // The first test refuses "^2" and "2^". It also guarantees a character on both sides
            // for the channel test that follows.
            if (p == 0 || p + 1 >= n)
                return Tr("Warning: ^ Sholud have Two Operators!");
            if (at(p - 1) == quote || at(p + 1) == quote)
                return ChannelInFunctionWarning();
            ++p;
        } else {
            ++p;
        }
    }
    // A bracket still open at the end is named by its kind.
    if (!brackets.IsEmpty())
        return MissingCloseWarning(brackets.Top(), s);
    return QString();
}

QString ChannelUseWarning(const QString& expression, const QString& channelPattern)
{
    if (channelPattern.isEmpty())
        return QString();
    // With the blanks gone, the characters next to a quoted name are its real neighbours, so a
    // blank after a comma does not hide the comma.
    const QString s = RemoveBlanks(expression);
    const int n = s.size();
    auto at = [&s, n](int i) { return i >= 0 && i < n ? s.at(i) : QChar(); };
    const QChar quote(QLatin1Char('"'));
    // A channel on its own is the line's result as it stands (what a double
    // click on the channel table inserts).
    if (n >= 2 && s.front() == quote && s.indexOf(quote, 1) == n - 1)
        return QString();
    const QRegularExpression channel(QRegularExpression::anchoredPattern(channelPattern));
    // For every open bracket, whether a harmonic or sequence function opened
    // it: only such a bracket takes channels as its arguments.
    QVector<bool> takesChannels;
    int p = 0;
    while (p < n) {
        const QChar c = s.at(p);
        if (IsOpening(c)) {
            // Walks back over the word touching the bracket: "harm_r(" gives "harm_r". A bracket
            // after an operator or another bracket gives an empty word and so takes no channels,
            // even when nested inside a harmonic function.
            int start = p;
            while (start > 0 && IsWordChar(s.at(start - 1)))
                --start;
            const QString word = s.mid(start, p - start);
            takesChannels.append(word.startsWith(QLatin1String("harm_"))
                                 || word.startsWith(QLatin1String("seq_")));
            ++p;
        } else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) {
            // A surplus closing bracket is FormulaWarning's matter; the test only keeps removeLast
            // from an empty list.
            if (!takesChannels.isEmpty())
                takesChannels.removeLast();
            ++p;
        } else if (c == quote) {
            const int close = s.indexOf(quote, p + 1);
            if (close < 0)
                return QString();
            const QString quoted = s.mid(p + 1, close - p - 1);
            // In seq_a("IA",1) the neighbours are "(" and ",", so the channel is an argument. In
            // seq_a("IA"*2) the "*" behind it makes it part of a calculation, which is refused.
            const QChar before = at(p - 1);
            const QChar after = at(close + 1);
            const bool argument = !takesChannels.isEmpty() && takesChannels.last()
                                  && (IsOpening(before) || before == QLatin1Char(','))
                                  && (after == QLatin1Char(',') || after == QLatin1Char(')')
                                      || after == QLatin1Char(']') || after == QLatin1Char('}'));
            if (!argument && channel.match(quoted).hasMatch())
                return Tr("Warning: The Channel %1 is taken only inside the harmonic and "
                          "sequence functions; sums of channels are made by the Curve "
                          "Calculation!")
                    .arg(quoted);
            // Jumps over the whole name, so brackets or commas inside a channel name do not
            // disturb the bracket list.
            p = close + 1;
        } else {
            ++p;
        }
    }
    return QString();
}

QString ChannelPattern(const QStringList& channelNames)
{
    QStringList escaped;
    escaped.reserve(channelNames.size());
    // Without escaping, a name such as "I.A" would also match "IxA". The result carries no
    // anchors, so code that needs the whole name must add them, as both checkers do.
    for (const QString& name : channelNames)
        escaped.append(QRegularExpression::escape(name));
    return escaped.join(QLatin1Char('|'));
}

QString WordListPattern(const QStringList& words)
{
    // The words are inserted unescaped and act as regular expression text. The closing \b makes
    // the order harmless: on "sinh" the alternative "sin" fails there and "sinh" is tried next.
    return QStringLiteral("\\b(") + words.join(QLatin1Char('|')) + QStringLiteral(")\\b");
}

FormulaLine SplitFormulaLine(const QString& line)
{
    FormulaLine result;
    const int equals = line.indexOf(QLatin1Char('='));
    if (equals < 0) {
        result.expression = line;
        return result;
    }
    // Set even when nothing stands before the "=", so "=5" has a name that is empty. "a = b = 2"
    // gives the name "a" and the expression " b = 2".
    result.hasName = true;
    result.name = line.left(equals).trimmed();
    result.expression = line.mid(equals + 1);
    return result;
}

} // namespace FormulaSyntax
