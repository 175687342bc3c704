#include "cfgparse.h"

#include "texthelpers.h"

#include <QStringList>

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

QString FormatCfgDouble(double value)
{
    return QString::asprintf("%g", value);
}

namespace {

// Takes the next field when there is one; false leaves the default.
bool Take(QString& rest, QString& field)
{
    return TakeCommaField(rest, field);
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
    ch.m_a = Take(rest, field) ? field.toDouble() : 0.0;
    ch.m_b = Take(rest, field) ? field.toDouble() : 0.0;
    ch.m_skew = Take(rest, field) ? field.toDouble() : 0.0;
    ch.m_min = Take(rest, field) ? field.toInt() : 0;
    ch.m_max = Take(rest, field) ? field.toInt() : 1;
    ch.m_primary = Take(rest, field) ? field.toDouble() : 1.0;
    ch.m_secondary = Take(rest, field) ? field.toDouble() : 1.0;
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
