#ifndef CHARTTEXT_H
#define CHARTTEXT_H

#include <QColor>
#include <QString>

// How the charts write their attribute values into an attribute document and
// read them back. Shared by every chart of the result views.

// A colour as its red, green and blue components in decimal joined by commas,
// without blanks: "255,0,0". Alpha is not written.
QString ColorToText(const QColor& color);

// The opaque colour of a text written by ColorToText. Components are taken in
// order from the comma-separated fields (blanks around a field allowed); a
// missing or non-numeric component reads 0, each is limited to 0..255 and
// fields after the third are ignored: "12" gives (12,0,0), "1,2,300,9" gives
// (1,2,255).
QColor ColorFromText(const QString& text);

// Flags: "true" or "false"; reading is true exactly for "true".
QString FlagToText(bool flag);
bool FlagFromText(const QString& text);

// A decimal number in its shortest general form with 6 significant digits
// ("1000", "0.5", "1e+07").
QString NumberToText(double value);

// Integer and decimal readers: a text that is no number reads 0.
int IntFromText(const QString& text);
double NumberFromText(const QString& text);

// A chart's default text (a title it was given before anyone named it)
// follows a language switch: text still reading the former default takes
// the new one, a text given since stays; former becomes the new default.
void FollowDefaultText(QString& text, QString& former, const QString& now);

#endif // CHARTTEXT_H
