#ifndef FORMULATOKEN_H
#define FORMULATOKEN_H

#include <QString>

// One token of a formula in postfix form. The formula editor holds a list
// of them per line: the conversion fills it, the evaluation reads it up to
// the entry whose text is "#".
struct FORMULATOKEN
{
    // 0 a number, 1 an operator (or an opening bracket left unclosed), 2 a
    // function, 3 the result of an earlier line, 4 a channel named between
    // double quotes.
    int m_kind = 0;
    // The number of a number token.
    double m_value = 0.0;
    // The operator's sign, "O" for an operand or a function, "#" on the
    // entry after the last token.
    QString m_text;
    // The function code of a function token.
    int m_function = 0;
    // Kind 3: the earlier line's result text; kind 4: the channel's name.
    QString m_name;
};

#endif // FORMULATOKEN_H
