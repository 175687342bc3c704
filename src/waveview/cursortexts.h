#ifndef CURSORTEXTS_H
#define CURSORTEXTS_H

#include <QDateTime>
#include <QString>

class CWaveShowAttr;

// Texts that state where the cursor lines stand: the rows of the cursor-line
// strip and the labels of the record window's status bar. Pure functions of
// the display block, translated in the context of the widget that shows them.
namespace CursorTexts {

// The three numbers of one strip row, each truncated toward zero.
struct StripRow
{
    int sample;   // sample number
    int time;     // ms relative to the trigger
    int distance; // ms from the trigger line
};

// Line B's distance subtracts whole milliseconds: |trunc(B) - trunc(trigger)|.
StripRow LineBRow(const CWaveShowAttr& attr);
// Line C's distance truncates the exact difference: trunc(|C - trigger|).
StripRow LineCRow(const CWaveShowAttr& attr);

// "<title>:Dot No.=<n>,Absolute Timestamp=<t>,Relative Time Difference=<d>,"
// with the translated field names; title is already translated.
QString StripRowText(const QString& title, const StripRow& row);
QString LineBStripText(const CWaveShowAttr& attr);
QString LineCStripText(const CWaveShowAttr& attr);
// "Dot Difference=<n>,Time Difference=<t>": the distance between the lines.
QString LineDifferenceText(const CWaveShowAttr& attr);

// The date-time of a line at `lineTime` ms from the trigger: the trigger's
// date-time plus the time truncated to whole milliseconds.
QDateTime LineDateTime(const QDateTime& trigger, double lineTime);
// "<title>: yyyy-MM-dd hh:mm:ss.zzz"; the date part is empty when the
// trigger date-time is unknown.
QString LineStatusText(const QString& title, const QDateTime& trigger, double lineTime);
// "Delta: <C - B>ms", the difference in the shortest general format.
QString DeltaText(double lineBTime, double lineCTime);

} // namespace CursorTexts

#endif // CURSORTEXTS_H
