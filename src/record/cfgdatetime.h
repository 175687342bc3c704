#ifndef CFGDATETIME_H
#define CFGDATETIME_H

#include <QDateTime>
#include <QString>

// The dates of a configuration file's first-sample and trigger lines,
// "p1/p2/year,hh:mm:ss.fraction": which of p1 and p2 is the day, and the
// time to the microsecond, which a QDateTime cannot hold.

// A recorder's time stamp is a wall-clock reading without a zone. Record
// times are therefore kept as UTC date-times whose date and time of day are
// that reading: arithmetic on them never meets a daylight-saving gap or
// overlap, and every machine shows the same times whatever its zone.

// The wall-clock reading of a date-time (its date and time of day in its own
// spec) as a record time; invalid stays invalid.
QDateTime RecordClockTime(const QDateTime& dateTime);

// The order of day and month in a date line.
enum class CfgDateOrder { MonthFirst, DayFirst };

// One date line as read or to be written.
struct CfgDateTime
{
    // To the millisecond; invalid when the file gives no date (a date
    // written as zeros).
    QDateTime time;
    // Microseconds past the millisecond of time, 0 to 999.
    int microseconds = 0;
    CfgDateOrder order = CfgDateOrder::DayFirst;
};

bool operator==(const CfgDateTime& a, const CfgDateTime& b);
inline bool operator!=(const CfgDateTime& a, const CfgDateTime& b) { return !(a == b); }

// The order the environment's date option names: 0 month first, any other
// value day first.
CfgDateOrder CfgDateOrderOfOption(int dateOption);

// The order a record's date lines are read in first. The environment's
// option, left at its default 0, means "by the record's revision": the 1999
// and 2013 revisions write the day first, the 1991 one the month first; a
// record that names no revision is read month first. Any other option value
// is a day-first order chosen by the user and holds for every record.
CfgDateOrder CfgDateOrderOfRecord(int dateOption, const QString& revYear);

// How a date line reads in one order.
enum class CfgDateStatus {
    Valid,   // a date and time that exist
    NoDate,  // nothing but zeros (or nothing): the file gives no date
    Invalid, // no such date or time in this order
};

// Reads a date line in the given order into out (out.order is that order;
// out.time is invalid unless the status is Valid). The year and fraction
// follow CfgYearFromText and CfgFractionToMicroseconds.
CfgDateStatus ParseCfgDateTime(const QString& line, CfgDateOrder order, CfgDateTime& out);

// Reads the first-sample and trigger lines: each in the preferred order
// where that gives a date that exists, else in the other order. A line that
// reads both ways follows the other line when that one reads only one way,
// so that both dates of a file are read alike. Returns 0 when both lines
// were read, else 1 or 2 for the first line that is a date in neither
// order.
int ParseCfgDateLines(const QString& firstLine, const QString& triggerLine, CfgDateOrder preferred,
                      CfgDateTime& first, CfgDateTime& trigger);

// The writer's form of a date line, in its order: "DD/MM/YYYY,hh:mm:ss.uuuuuu"
// (or "MM/DD/YYYY,..."), four-digit year and six fraction digits, as the
// 1999 revision writes them. No date is written as zeros, which reads back
// as no date.
QString FormatCfgDateTime(const CfgDateTime& dateTime);

#endif // CFGDATETIME_H
