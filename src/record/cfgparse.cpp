#include "cfgparse.h"

#include "texthelpers.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

CfgChannelCounts ParseCfgChannelCounts(const QString& line)
{
    CfgChannelCounts counts;
    QString field;
    GetCommaField(line, 0, field);
    counts.total = field.toInt();
    for (int n = 1; n <= 2; ++n) {
        if (!GetCommaField(line, n, field) || field.size() <= 1)
            continue;
        const QChar letter = field.at(field.size() - 1);
        const int value = field.left(field.size() - 1).toInt();
        if (letter == QLatin1Char('A') || letter == QLatin1Char('a'))
            counts.analog = value;
        else if (letter == QLatin1Char('D') || letter == QLatin1Char('d'))
            counts.digital = value;
    }
    return counts;
}

int CfgYearFromText(const QString& yearText)
{
    const int year = yearText.toInt();
    if (yearText.size() > 2)
        return year;
    if (year >= 0 && year <= 80)
        return 2000 + year;
    if (year >= 81 && year <= 99)
        return 1900 + year;
    return year;
}

qint64 CfgFractionToMicroseconds(const QString& fractionText)
{
    // The digit count, not the value, tells the units apart: recorders
    // write milliseconds with three digits and microseconds with six.
    const int digits = fractionText.trimmed().size();
    if (digits > 6)
        return fractionText.trimmed().left(6).toLongLong();
    const qint64 value = fractionText.toLongLong();
    return digits > 3 ? value : value * 1000;
}

bool EndSamplesAreCumulative(const QVector<int>& endSamples)
{
    bool rises = false;
    for (int i = 1; i < endSamples.size(); ++i) {
        if (endSamples.at(i) < endSamples.at(i - 1))
            return false;
        rises = rises || endSamples.at(i) > endSamples.at(i - 1);
    }
    return rises;
}

bool EndSamplesRepeat(const QVector<int>& endSamples)
{
    if (endSamples.size() < 2)
        return false;
    for (int i = 1; i < endSamples.size(); ++i) {
        if (endSamples.at(i) != endSamples.first())
            return false;
    }
    return true;
}

QString FormatCfgDouble(double value)
{
    // Shortest round trip, independent of the user's locale.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString CfgNumberText(const QString& fileText, double value)
{
    if (!fileText.isNull()) {
        const double read = fileText.toDouble();
        // A text that reads as no number was read as 0; "nan" stays "nan".
        if (read == value || (std::isnan(read) && std::isnan(value)))
            return fileText;
    }
    return FormatCfgDouble(value);
}

QString CfgNumberText(const QString& fileText, int value)
{
    return !fileText.isNull() && fileText.toInt() == value ? fileText : QString::number(value);
}

QString CfgNumberText(const QString& fileText, qint64 value)
{
    return !fileText.isNull() && fileText.toLongLong() == value ? fileText : QString::number(value);
}

namespace {

// Takes the next field when there is one; false leaves the default.
bool Take(QString& rest, QString& field)
{
    return TakeCommaField(rest, field);
}

// Takes the next field as the text of a number field: an empty field is kept
// as an empty text, not as the null text of a field missing.
bool TakeNumber(QString& rest, QString& field, QString& fileText)
{
    if (!TakeCommaField(rest, field))
        return false;
    fileText = field.isNull() ? QString(QLatin1String("")) : field;
    return true;
}
} // namespace

CAnaChannel ParseCfgAnalogLine(const QString& line)
{
    CAnaChannel ch;
    QString rest = line;
    QString field;
    if (Take(rest, field))
        ch.m_index = field.toInt();
    if (Take(rest, field))
        ch.m_name = field;
    if (Take(rest, field))
        ch.m_phase = field;
    if (Take(rest, field))
        ch.m_circuit = field;
    if (Take(rest, field)) {
        ch.m_fileUnit = field;
        ch.m_unit = field;
    }
    // Missing numeric fields at the end of the line take the file defaults,
    // which are not those of a fresh channel.
    AnalogFieldTexts& texts = ch.m_fileTexts;
    texts = AnalogFieldTexts();
    ch.m_a = TakeNumber(rest, field, texts.a) ? field.toDouble() : 0.0;
    ch.m_b = TakeNumber(rest, field, texts.b) ? field.toDouble() : 0.0;
    ch.m_skew = TakeNumber(rest, field, texts.skew) ? field.toDouble() : 0.0;
    ch.m_min = TakeNumber(rest, field, texts.min) ? field.toInt() : 0;
    ch.m_max = TakeNumber(rest, field, texts.max) ? field.toInt() : 1;
    ch.m_primary = TakeNumber(rest, field, texts.primary) ? field.toDouble() : 1.0;
    ch.m_secondary = TakeNumber(rest, field, texts.secondary) ? field.toDouble() : 1.0;
    ch.m_ps = 2;
    if (Take(rest, field) && !field.isEmpty()) {
        const QChar first = field.at(0);
        ch.m_ps = (first == QLatin1Char('s') || first == QLatin1Char('S')) ? 2 : 1;
    }
    return ch;
}

CDgtChannel ParseCfgDigitalLine(const QString& line)
{
    CDgtChannel ch;
    ch.m_name.clear();
    ch.m_phase.clear();
    ch.m_circuit.clear();
    ch.m_normalState = 0;
    QString rest = line;
    QString field;
    if (Take(rest, field))
        ch.m_index = field.toInt();
    if (Take(rest, field))
        ch.m_name = field;
    if (Take(rest, field))
        ch.m_phase = field;
    if (Take(rest, field))
        ch.m_circuit = field;
    if (Take(rest, field))
        ch.m_normalState = static_cast<unsigned char>(field.toUShort() & 0xFF);
    return ch;
}
