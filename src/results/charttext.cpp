/*
 * Converts colours, flags and numbers between values and text without reporting errors: unreadable
 * input falls back to 0, a 0 colour component or false.
 */
#include "charttext.h"

#include <QStringList>

QString ColorToText(const QColor& color)
{
    return QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
}

QColor ColorFromText(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char(','));
    int rgb[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < fields.size(); ++i) {
        bool ok = false;
        // 64 bits, so that a long run of digits still clamps to 255.
        const qlonglong v = fields.at(i).trimmed().toLongLong(&ok);
        if (ok)
            rgb[i] = int(qBound(qlonglong(0), v, qlonglong(255)));
    }
    return QColor(rgb[0], rgb[1], rgb[2]);
}

QString FlagToText(bool flag)
{
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

bool FlagFromText(const QString& text)
{
    return text == QLatin1String("true");
}

QString NumberToText(double value)
{
    return QString::number(value, 'g', 6);
}

int IntFromText(const QString& text)
{
    // A fraction such as "12.5" is no integer and gives 0.
    return text.toInt();
}

double NumberFromText(const QString& text)
{
    // The decimal mark is the point in every locale, so "12,5" gives 0.
    return text.toDouble();
}

void FollowDefaultText(QString& text, QString& former, const QString& now)
{
    // Compare before former is overwritten, or a default title could no longer be recognised.
    if (text == former)
        text = now;
    former = now;
}
