/*
 * Reads the date and time lines of a COMTRADE configuration into CfgDateTime values and writes
 * them back as text. Since 03/04 can mean two dates, ParseCfgDateLines puts both lines through
 * ParseCfgDateTime in either order and lets a line with a single possible reading settle the
 * other. A moment is held as a UTC QDateTime to the millisecond plus the remaining microseconds,
 * and FormatCfgDateTime joins the two again into six decimals.
 */
#include "cfgdatetime.h"

#include "cfgparse.h"
#include "texthelpers.h"

#include <QStringList>

namespace {

// Whether a text holds nothing but zeros and the given separators (or
// blanks): a date or time field written as zeros.
bool OnlyZeros(const QString& text, QLatin1String separators)
{
    // An empty text passes too, as the loop meets no character to refuse.
    for (const QChar c : text) {
        if (c != QLatin1Char('0') && !c.isSpace() && !QString(separators).contains(c))
            return false;
    }
    return true;
}

CfgDateOrder OtherOrder(CfgDateOrder order)
{
    return order == CfgDateOrder::MonthFirst ? CfgDateOrder::DayFirst : CfgDateOrder::MonthFirst;
}

// Four digits, or as many as a year past 9999 needs.
QString YearText(int year)
{
    return year >= 0 && year <= 9999 ? FormatDigits(year, 4) : QString::number(year);
}

} // namespace

QDateTime RecordClockTime(const QDateTime& dateTime)
{
    // The clock digits are relabelled as UTC, not converted: 14:30 local becomes 14:30 UTC, so
    // daylight saving cannot shift them.
    if (!dateTime.isValid() || dateTime.timeSpec() == Qt::UTC)
        return dateTime;
    return QDateTime(dateTime.date(), dateTime.time(), Qt::UTC);
}

bool operator==(const CfgDateTime& a, const CfgDateTime& b)
{
    // The order counts as well: the same moment read in different orders compares unequal.
    return a.time == b.time && a.microseconds == b.microseconds && a.order == b.order;
}

CfgDateOrder CfgDateOrderOfOption(int dateOption)
{
    return dateOption == 0 ? CfgDateOrder::MonthFirst : CfgDateOrder::DayFirst;
}

CfgDateOrder CfgDateOrderOfRecord(int dateOption, const QString& revYear)
{
    // A nonzero option wins over the revision year; only 0 lets the year decide.
    if (dateOption != 0)
        return CfgDateOrderOfOption(dateOption);
    const QString revision = revYear.trimmed();
    if (revision == QLatin1String("1999") || revision == QLatin1String("2013"))
        return CfgDateOrder::DayFirst;
    return CfgDateOrder::MonthFirst;
}

CfgDateStatus ParseCfgDateTime(const QString& line, CfgDateOrder order, CfgDateTime& out)
{
    // Resetting first means a failed parse leaves no old time behind, just the order.
    out = CfgDateTime();
    out.order = order;

    QString dateText;
    QString timeText;
    GetCommaField(line, 0, dateText);
    GetCommaField(line, 1, timeText);
    // Must come before the date check, which would refuse month 0 as Invalid. Both fields have to
    // be zeros: 00/00/0000 with 12:00:00 goes on and ends as Invalid.
    if (OnlyZeros(dateText, QLatin1String("/")) && OnlyZeros(timeText, QLatin1String(":.")))
        return CfgDateStatus::NoDate;

    const QStringList dateParts = dateText.split(QLatin1Char('/'));
    if (dateParts.size() < 3)
        return CfgDateStatus::Invalid;
    // Unreadable text becomes 0, which QDate refuses as a day or month.
    const int p1 = dateParts.at(0).toInt();
    const int p2 = dateParts.at(1).toInt();
    const int year = CfgYearFromText(dateParts.at(2));
    const int month = order == CfgDateOrder::MonthFirst ? p1 : p2;
    const int day = order == CfgDateOrder::MonthFirst ? p2 : p1;

    const int dot = timeText.indexOf(QLatin1Char('.'));
    const QString clock = dot < 0 ? timeText : timeText.left(dot);
    const QString fraction = dot < 0 ? QString() : timeText.mid(dot + 1);
    const QStringList clockParts = clock.split(QLatin1Char(':'));
    // Missing parts count as 0, so 12:30 is read as 12:30:00.
    const int hour = clockParts.value(0).toInt();
    const int minute = clockParts.value(1).toInt();
    const int second = clockParts.value(2).toInt();
    const qint64 micros = CfgFractionToMicroseconds(fraction);
    if (micros < 0 || micros > 999999)
        return CfgDateStatus::Invalid;

    const QDate date(year, month, day);
    // QTime holds milliseconds only: of 123456 microseconds, 123 ms go here and 456 stay in
    // out.microseconds.
    const QTime time(hour, minute, second, int(micros / 1000));
    if (!date.isValid() || !time.isValid())
        return CfgDateStatus::Invalid;
    out.time = QDateTime(date, time, Qt::UTC);
    out.microseconds = int(micros % 1000);
    return CfgDateStatus::Valid;
}

int ParseCfgDateLines(const QString& firstLine, const QString& triggerLine, CfgDateOrder preferred,
                      CfgDateTime& first, CfgDateTime& trigger)
{
    const CfgDateOrder other = OtherOrder(preferred);
    // A line read both ways.
    struct Reading
    {
        CfgDateStatus statusPreferred;
        CfgDateTime asPreferred;
        CfgDateStatus statusOther;
        CfgDateTime asOther;
        // Whether exactly one order gives a date, and which.
        bool Decided() const
        {
            return (statusPreferred == CfgDateStatus::Valid) != (statusOther == CfgDateStatus::Valid);
        }
        // Meaningful only when Decided() is true; with no valid reading it would still name the
        // other order.
        CfgDateOrder DecidedOrder() const
        {
            return statusPreferred == CfgDateStatus::Valid ? asPreferred.order : asOther.order;
        }
    };
    Reading lines[2];
    const QString* texts[2] = {&firstLine, &triggerLine};
    for (int i = 0; i < 2; ++i) {
        lines[i].statusPreferred = ParseCfgDateTime(*texts[i], preferred, lines[i].asPreferred);
        lines[i].statusOther = ParseCfgDateTime(*texts[i], other, lines[i].asOther);
    }
    CfgDateTime* outs[2] = {&first, &trigger};
    for (int i = 0; i < 2; ++i) {
        const Reading& r = lines[i];
        // With month first preferred, 03/04/2020 reads both ways; a partner of 25/04/2020 reads
        // only day first, so the line becomes 3 April. If the partner is ambiguous too, the
        // preferred order stands.
        const Reading& partner = lines[1 - i];
        if (r.statusPreferred == CfgDateStatus::NoDate) {
            *outs[i] = r.asPreferred;
        } else if (r.statusPreferred == CfgDateStatus::Valid && r.statusOther == CfgDateStatus::Valid) {
            // Either order gives a date: the one the other line shows.
            const bool follow = partner.Decided() && partner.DecidedOrder() == other;
            *outs[i] = follow ? r.asOther : r.asPreferred;
        } else if (r.statusPreferred == CfgDateStatus::Valid) {
            *outs[i] = r.asPreferred;
        } else if (r.statusOther == CfgDateStatus::Valid) {
            *outs[i] = r.asOther;
        } else {
            // Gives 1 for the first line, 2 for the trigger line; on 2, first has already been
            // written.
            return i + 1;
        }
    }
    return 0;
}

QString FormatCfgDateTime(const CfgDateTime& dateTime)
{
    // An invalid time makes each part 0, the form ParseCfgDateTime reports as NoDate.
    const bool valid = dateTime.time.isValid();
    const QDate date = valid ? dateTime.time.date() : QDate();
    const QTime time = valid ? dateTime.time.time() : QTime();
    const int day = valid ? date.day() : 0;
    const int month = valid ? date.month() : 0;
    const bool monthFirst = dateTime.order == CfgDateOrder::MonthFirst;
    // The bound keeps stray microseconds from carrying into the milliseconds, so the sum never
    // passes 999999 and fits six digits.
    const qint64 micros = valid ? qint64(time.msec()) * 1000 + qBound(0, dateTime.microseconds, 999) : 0;
    return FormatDigits(monthFirst ? month : day, 2) + QLatin1Char('/')
        + FormatDigits(monthFirst ? day : month, 2) + QLatin1Char('/')
        + YearText(valid ? date.year() : 0) + QLatin1Char(',')
        + FormatDigits(valid ? time.hour() : 0, 2) + QLatin1Char(':')
        + FormatDigits(valid ? time.minute() : 0, 2) + QLatin1Char(':')
        + FormatDigits(valid ? time.second() : 0, 2) + QLatin1Char('.')
        + QStringLiteral("%1").arg(micros, 6, 10, QLatin1Char('0'));
}
