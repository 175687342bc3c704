#ifndef FORMULAENGINE_H
#define FORMULAENGINE_H

#include <QString>
#include <QStringList>
#include <functional>

#include "formulatoken.h"

// The arithmetic of the formula editor as plain functions: the number
// reader, the conversion of one expression into postfix tokens and the
// evaluation of a postfix list into a value text. The formula editor holds
// the token list and the run's names and results and calls these; nothing
// here needs a window.
namespace FormulaEngine {

// Most tokens a list holds before the "#" that ends it.
constexpr int MaxTokens = 99;
// Most signs and functions waiting on the operator stack of one conversion.
constexpr int MaxOperators = 99;
// Longest run of digits and points read as one number.
constexpr int MaxNumberLength = 19;
// Entries of the value stack, its bottom slot included: at most 49 values.
constexpr int ValueStackSize = 50;

// Results of an evaluation.
enum Status {
    Evaluated = 0,        // exactly one value left
    NotEvaluated = -1,    // no value, several, an operand missing or unusable
    DivisionByZero = 1,   // a real division by 0
    OutsideDomain = 2,    // acos or asin outside -1 to 1
    CotangentPole = 4,    // cot where the tangent is 0
};

// Function codes of function tokens.
enum Function {
    Cos = 1, Acos, Sin, Asin, Tan, Atan, Cot, Acot, Sqrt, Abs, Exp,
    Complex, ComplexR, ComplexI,
    SeqS, SeqE, SeqA, SeqR, SeqI,
    HarmS, HarmE, HarmA, HarmR, HarmI,
    Cosh, Sinh, Tanh, Floor,
};

// The value of a run of digits and points ended by a NUL character: every
// digit before the first point scales the number by ten, every point
// divides it by ten once more ("1.2.3" reads 0.15).
double ParseNumber(const char* digits);

// The expression with "[", "{" turned into "(" and "]", "}" into ")",
// except between double quotes, so that all bracket kinds group.
QString RoundBrackets(const QString& expression);

// Converts one expression into postfix tokens from list[0] on and puts "#"
// into the text of the entry after the last one; the entries are expected
// to be reset beforehand (number tokens keep their reset text). A word equal
// to earlierNames[k] with k below the size of earlierResults becomes the
// result earlierResults[k] (the first such name wins). Blanks are removed
// first. False when the expression needs more tokens, operator-stack
// entries or digits than the limits allow: the list then holds no token
// ("#" in its first entry) and nothing was written past the limits.
bool ConvertTokens(const QString& expression, const QStringList& earlierNames,
                   const QStringList& earlierResults, FORMULATOKEN* list, int listSize);

// What a value text holds: a number (its whole text, blanks at both ends
// allowed, converts, "nan" and "inf" included), a complex number (it holds
// "j" and the parts cut before and after the first "j" are numbers), or
// something else, such as a channel name or a channel report.
struct Value
{
    enum Form { Number, ComplexNumber, Other };
    Form form = Other;
    double re = 0.0;
    double im = 0.0;
};
Value ReadValue(const QString& text);

// A number rounded to six significant digits ("%g" style).
QString NumberText(double value);
// A computed complex number: "re +jim".
QString ComplexText(double re, double im);

// The harmonic and sequence functions hand their arguments to the owner of
// the token list, which derives the channel and returns the report that
// becomes the function's value.
struct ChannelFunctions
{
    // Value kind, channel name, order.
    std::function<QString(int, const QString&, int)> harmonic;
    // Value kind, the three phase channel names, sequence selector.
    std::function<QString(int, const QString&, const QString&, const QString&, int)> sequence;
};

struct Evaluation
{
    int status = NotEvaluated;
    // The single value left, on status Evaluated only.
    QString result;
    // The value stack would have had to hold more than 49 values.
    bool tooLong = false;
};

// Evaluates the tokens of list up to the entry whose text is "#" (or the
// end of the list).
Evaluation EvaluateTokens(const FORMULATOKEN* list, int listSize,
                          const ChannelFunctions& channels);

} // namespace FormulaEngine

#endif // FORMULAENGINE_H
