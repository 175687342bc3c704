#ifndef GB18030TEXT_H
#define GB18030TEXT_H

#include <QString>

// Text conversions through the "GB18030" codec, for texts that arrive as
// strings whose characters each hold one byte of GB18030 text, and back.
// The harmonic, power and impedance computations offer them as their own
// DecodeGb18030 / EncodeGb18030 / EncodeGb18030To.

// The string's characters taken as Latin-1 bytes and decoded as GB18030.
// With upToZero, only the bytes before the first zero byte.
QString DecodeGb18030(const QString& text, bool upToZero = false);

// The string encoded as GB18030, those bytes then decoded as UTF-8.
QString EncodeGb18030(const QString& text);
// The same into out.
void EncodeGb18030To(const QString& text, QString& out);

#endif // GB18030TEXT_H
