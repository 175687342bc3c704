#ifndef ANAAXISLAYOUT_H
#define ANAAXISLAYOUT_H

#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

#include "wavelayout.h"

class CAnaChannel;
class CComtradeFile;
class CWaveShowAttr;

// Texts, rows and arithmetic of the analogue axis column, as pure functions
// of the record, so the column, its page piece and the tests share them.
namespace AnaAxisLayout {

// Width of the comparison-line handle's track at the column's right edge.
constexpr int kSliderWidth = 16;

// " name[unit]": the text of a channel's row.
QString RowText(const CAnaChannel& channel);
// "name[unit] ": the text that measures the name cells.
QString NameWidthText(const CAnaChannel& channel);

// The sample a cursor at the fractional position reads: the position
// truncated, limited to 0 .. total - 1 (0 for a record without samples).
int CursorSample(double position, int totalSamples);

// "[value]" with the value as ValueNumber writes it: what the channel shows
// at the cursor position in the value mode; "[—]" (NoValueText) where it has
// no value there (CAnaChannel::ShownValue).
QString ValueText(const CAnaChannel& channel, double position, int totalSamples, int mode);
// "%.2f", with more decimals (up to 6) for a value below 1 in magnitude so
// that it keeps three significant digits: 0.00120, -0.0500.
QString ValueNumber(double value);

// The channel whose row counts as selected: the selection limited to the
// channels of the record, so no selection highlights channel 0; -1 when the
// record has no analogue channels.
int HighlightedChannel(int selection, int analogCount);

// Channel whose row strictly contains the content point (5, p), the rows
// laid out from y = 0, as high as the name row height and as wide as the
// name column; -1 when no row does. Every row names its own channel, so
// channels of one name in a band are each found.
int HitRow(const CWaveShowAttr& attr, int analogCount, int p);

// Group a dragged channel joins when it is dropped at the point: the first
// group, from 0 up to the largest in use, whose band rectangle holds the
// point, is in use and is not hidden; -1 when none.
int DropGroup(const CComtradeFile& record, const QRect* groupRects, const QPoint& point);

// Group of its own for a channel dropped in the column: the smallest group
// number up to the largest in use that no channel carries, else one past the
// largest; -1 when that would be beyond 2047.
int FreeGroup(const CComtradeFile& record);

// Bands holding at least one channel with its printed flag set, restacked
// from y = 0; each keeps only its printed channels.
QVector<WaveLayout::AnalogBand> PrintedBands(const CWaveShowAttr& attr, int analogCount);


// Height times 45 over the axis range, the scale rule of analogue channels;
// the old scale when the range is no usable number.
double ScaleFor(double height, double range, double oldScale);

} // namespace AnaAxisLayout

#endif // ANAAXISLAYOUT_H
