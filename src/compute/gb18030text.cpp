/*
 * Converts strings to and from GB18030 through Qt's codec, which is looked up on each call and may
 * be null.
 */
#include "gb18030text.h"

#include <QByteArray>
#include <QTextCodec>

namespace {

QTextCodec* Gb18030()
{
    return QTextCodec::codecForName("GB18030");
}

} // namespace

QString DecodeGb18030(const QString& text, bool upToZero)
{
    QByteArray bytes = text.toLatin1();
    if (upToZero) {
        const int zero = bytes.indexOf('\0');
        // -1 means no zero byte and keeps everything; 0 leaves an empty text.
        if (zero >= 0)
            bytes.truncate(zero);
    }
    QTextCodec* codec = Gb18030();
    return codec ? codec->toUnicode(bytes) : QString::fromLatin1(bytes);
}

QString EncodeGb18030(const QString& text)
{
    QTextCodec* codec = Gb18030();
    // Without the codec, the UTF-8 round trip gives the text back.
    return QString::fromUtf8(codec ? codec->fromUnicode(text) : text.toUtf8());
}

void EncodeGb18030To(const QString& text, QString& out)
{
    out = EncodeGb18030(text);
}
