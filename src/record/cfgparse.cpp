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

int CfgFractionToMsecs(const QString& fractionText)
{
    const int value = fractionText.toInt();
    // Recorders write microseconds with six digits ("000500" is half a
    // millisecond); only a fraction of up to three characters counts
    // milliseconds. The digit count, not the value, tells them apart.
    if (fractionText.size() > 3)
        return value / 1000;
    return value;
}

QDateTime ParseCfgDateTime(const QString& line, int dateOption)
{
    QString dateText;
    QString timeText;
    GetCommaField(line, 0, dateText);
    GetCommaField(line, 1, timeText);

    const QStringList dateParts = dateText.split(QLatin1Char('/'));
    const int p1 = dateParts.value(0).toInt();
    const int p2 = dateParts.value(1).toInt();
    const int year = dateParts.size() >= 3 ? CfgYearFromText(dateParts.at(2)) : 0;
    const int month = dateOption == 0 ? p1 : p2;
    const int day = dateOption == 0 ? p2 : p1;

    const int dot = timeText.indexOf(QLatin1Char('.'));
    const QString clock = dot < 0 ? timeText : timeText.left(dot);
    const QString fraction = dot < 0 ? QString() : timeText.mid(dot + 1);
    const QStringList clockParts = clock.split(QLatin1Char(':'));
    const int hour = clockParts.value(0).toInt();
    const int minute = clockParts.value(1).toInt();
    const int second = clockParts.value(2).toInt();
    const int msec = CfgFractionToMsecs(fraction);

    const QDate date(year, month, day);
    const QTime time(hour, minute, second, msec);
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time);
}

QString FormatCfgDateTime(const QDateTime& dateTime)
{
    // An invalid date-time is written as zeros, which reads back as invalid.
    const QDate date = dateTime.isValid() ? dateTime.date() : QDate();
    const QTime time = dateTime.isValid() ? dateTime.time() : QTime();
    // Two digits of the year; the reader maps them back into 1981..2080.
    const int year = date.isValid() ? ((date.year() % 100) + 100) % 100 : 0;
    const bool haveTime = time.isValid();
    return FormatDigits(date.isValid() ? date.month() : 0, 2) + QLatin1Char('/')
        + FormatDigits(date.isValid() ? date.day() : 0, 2) + QLatin1Char('/')
        + FormatDigits(year, 2) + QLatin1Char(',')
        + FormatDigits(haveTime ? time.hour() : 0, 2) + QLatin1Char(':')
        + FormatDigits(haveTime ? time.minute() : 0, 2) + QLatin1Char(':')
        + FormatDigits(haveTime ? time.second() : 0, 2) + QLatin1Char('.')
        + FormatDigits(haveTime ? time.msec() : 0, 3);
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
