#ifndef CFGPARSE_H
#define CFGPARSE_H

#include <QString>
#include <QVector>

#include "canachannel.h"
#include "cdgtchannel.h"

// Pure helpers of the configuration file reader and writer: the parts of a
// .CFG line that need more than a plain number conversion.

// Counts of the channel count line "TT,##A,##D" (the two count fields in
// either order; a field counts only when it is longer than one character and
// ends with A/a or D/d). Counts not given are 0.
struct CfgChannelCounts
{
    int total = 0;
    int analog = 0;
    int digital = 0;
};
CfgChannelCounts ParseCfgChannelCounts(const QString& line);

// The year of a date field: a text of at most two characters is a two-digit
// year (0..80 -> 2000..2080, 81..99 -> 1981..1999); a longer text is the year
// itself.
int CfgYearFromText(const QString& yearText);

// Microseconds of a time fraction ("123" after "10:30:15."). A fraction
// written with at most three characters counts milliseconds ("5" is 5 ms);
// one of four to six characters counts microseconds ("000500" is 500 us,
// "1500" 1.5 ms); a longer one is a decimal fraction of a second cut to the
// microsecond (nanoseconds "123456789" give 123456 us). A fraction that is
// no number counts 0; a negative one stays negative.
qint64 CfgFractionToMicroseconds(const QString& fractionText);

// Whether the end samples of the rate lines, all of them together, count
// from the start of the record: none falls below the one before and at least
// one rises above it. End samples that fall somewhere are counts per
// segment; end samples that all repeat one value read either way (see
// EndSamplesRepeat).
bool EndSamplesAreCumulative(const QVector<int>& endSamples);

// Whether there are two end samples or more and all repeat one value: the
// segments after the first left empty ("50,110" then "1000,110", end samples
// counted from the start) or counts per segment that happen to be equal.
// Only the data file tells them apart: the reader counts them from the
// start unless the data file holds the samples of counts per segment.
bool EndSamplesRepeat(const QVector<int>& endSamples);

// A double as the configuration writer prints it: the shortest text that
// reads back as the same double, in the shorter of fixed and exponent
// notation ("-0.020371833", "73323.45", "50", "1e+06").
QString FormatCfgDouble(double value);

// The text of a number field as the configuration file had it, while that
// text still reads as the value (the value was not changed since); otherwise
// the value as FormatCfgDouble or, for an integer, in decimal writes it. A
// null text (the field was not in the file) always gives the value.
QString CfgNumberText(const QString& fileText, double value);
QString CfgNumberText(const QString& fileText, int value);
QString CfgNumberText(const QString& fileText, qint64 value);

// A channel from its analogue line "An,ch_id,ph,ccbm,uu,a,b,skew,min,max,
// primary,secondary,PS". Fields are taken one after the other; texts missing
// at the end keep the channel's defaults, numbers take the file defaults
// (a, b, skew, min 0; max, primary, secondary 1; PS 2, as for an empty
// field; a PS beginning with s/S is 2, anything else 1). The unit goes into
// both the shown and the file unit; the texts of the number fields found go
// into m_fileTexts.
CAnaChannel ParseCfgAnalogLine(const QString& line);

// A channel from its status line "Dn,ch_id,ph,ccbm,y": texts empty and the
// normal state 0 when missing; the state keeps the low 8 bits.
CDgtChannel ParseCfgDigitalLine(const QString& line);

#endif // CFGPARSE_H
