#ifndef FORMULASYNTAX_H
#define FORMULASYNTAX_H

#include <QString>
#include <QStringList>

// The surface syntax of the formula language, as plain functions: the word
// functions shared by the checker and the postfix conversion, the checker of
// one expression, and the patterns the formula editor matches names with.
// Nothing here needs a window; the formula editor calls these functions.
namespace FormulaSyntax {

// Most brackets one expression may hold open at the same time.
constexpr int MaxOpenBrackets = 99;

// A letter of any script, a digit, a combining mark or the underscore.
bool IsWordChar(QChar c);

// The word that begins at pos: the text from pos up to the first non-word
// character. Empty when the character there is none, or pos is outside the
// text.
QString WordAt(const QString& text, int pos);

// True when name is not empty and the word that begins at pos equals it
// exactly (case distinguished); pos then moves to the first character after
// the word. On false pos stays.
bool IsWordAt(const QString& text, int& pos, const QString& name);

// The word that ends at pos followed by the two characters after pos: the
// characters from just after the last non-word character at or before pos
// (from the start when there is none) through pos + 2, fewer when the text
// ends sooner. For pos two characters before the ")" of an empty pair this
// is the word before the pair followed by the pair.
QString WordBefore(const QString& text, int pos);

// The expression without its blanks (space characters), except those
// between a double quote and the next one: a quoted channel name keeps its
// blanks exactly, also leading and trailing ones. A quote left open keeps
// everything after it.
QString RemoveBlanks(const QString& expression);

// Checks one expression (a line's text after its first "=", or the whole
// line). Empty when it passes; otherwise the warning for the first fault
// met, without a line break. varNames are the names defined so far;
// channelPattern is the regular expression that a quoted channel name must
// match as a whole (empty: every quoted text passes).
QString FormulaWarning(const QString& expression, const QStringList& varNames,
                       const QString& channelPattern);

// The first quoted channel of the expression that the formula language
// cannot take: channels are arguments of the harmonic and sequence
// functions only (a quoted name standing on its own between that function's
// bracket or a comma and the next comma or its closing bracket). Empty when
// every quoted channel is such an argument, the expression is one quoted
// channel alone (its own result), or channelPattern is empty; else
// the warning, naming the channel, without a line break. A quoted text the
// pattern does not match is left to FormulaWarning.
QString ChannelUseWarning(const QString& expression, const QString& channelPattern);

// The channel names, each escaped, joined by "|": every name matches only
// itself. Empty for no names.
QString ChannelPattern(const QStringList& channelNames);

// A regular expression matching one of the words as a whole word:
// "\b(" + words joined by "|" + ")\b".
QString WordListPattern(const QStringList& words);

// One formula line: a line holding "=" defines the name before its first
// "=" (white space at both ends removed), and its expression is everything
// after that "="; a line without "=" is an expression alone.
struct FormulaLine
{
    bool hasName = false;
    QString name;
    QString expression;
};
FormulaLine SplitFormulaLine(const QString& line);

} // namespace FormulaSyntax

#endif // FORMULASYNTAX_H
