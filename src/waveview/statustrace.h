#ifndef STATUSTRACE_H
#define STATUSTRACE_H

#include <QByteArray>
#include <QLine>
#include <QPoint>
#include <QRect>
#include <QVector>
#include <Qt>

class CComtradeFile;
class CWaveShowAttr;

// Geometry and arithmetic of the status waveforms and their name column:
// where a status sample lies on the time axis, the line segments of one
// step trace, the printed chain of points, mark anchors and the wheel's zoom
// limits. Pure functions of the record and the display block, driven by the
// status pane, the name column and their tests.
namespace StatusTrace {

// ---- Rows -------------------------------------------------------------------

// L: how far the high level lies above a row's base line, trunc(2R / 3).
int LevelHeight(int rowHeight);

// Number of status channels that print: below min(count, 2048), display
// position not negative and printed flag set. The status-area mode does not
// matter for printing.
int PrintedRowCount(const CWaveShowAttr& attr, int digitalCount);
bool RowPrinted(const CWaveShowAttr& attr, int digitalCount, int i);

// ---- Time axis --------------------------------------------------------------

// The rate segments laid out on the x axis at the display block's sample
// width and time zoom, with one pass over the segments so that a paint does
// not walk the segment list once per segment or per row.
struct TimeAxis
{
    // Time zoom of at least 0.99999: sample k of a segment covers
    // X + k*S .. X + (k+1)*S; below it X + trunc(k*S*Z) .. X + trunc((k+1)*S*Z).
    bool fullZoom = true;
    qint64 step = 1; // S, never below one pixel
    double zoom = 1.0; // Z; 0 when the display block's zoom is no number
    QVector<qint64> firstSample; // samples before each segment
    QVector<int> count;          // samples of each segment
    QVector<qint64> startX;      // X(j): the segment's first x
    QVector<qint64> endX;        // the segment's last x
    qint64 totalWidth = 0;

    int segments() const { return count.size(); }
    // Span of sample k of segment j in content x.
    void SampleSpan(int j, qint64 k, qint64& x0, qint64& x1) const
    {
        const qint64 x = startX.at(j);
        if (fullZoom) {
            x0 = x + k * step;
            x1 = x0 + step;
        } else {
            // Multiplied in the record's order, (k x S) x Z, so that every
            // x agrees with the record's to the pixel; below full zoom the
            // product stays far inside the integer range.
            x0 = x + qint64(double(k * step) * zoom);
            x1 = x + qint64(double((k + 1) * step) * zoom);
        }
    }
};

// The record's segments on the x axis; the same positions as the record's
// SegmentStartX / SegmentEndX / TotalWidthX.
TimeAxis Axis(const CComtradeFile& record);

// The first sample (segment and index inside it) whose span reaches pane x 0
// at the horizontal offset h, found from the record's XToSample without a
// walk over the samples before it. False when the whole record lies left of
// the pane.
bool FirstVisibleSample(const CComtradeFile& record, const TimeAxis& axis, qint64 h, int& segment,
                        qint64& local);

// ---- Screen trace -----------------------------------------------------------

// One status row for the screen: a step trace whose high runs are boxes
// hatched with one vertical line per sample, in pane coordinates.
struct RowTrace
{
    int baseY = 0;      // y of the row's base line in the pane
    int level = 0;      // L
    qint64 hScroll = 0; // h
    int width = 0;      // width of the visible area (its right edge limited
                        // to the record's end)
};

// Appends to `lines` the segments that draw the row's values. The state
// starts low at the first visible sample; a rise or fall draws the full edge
// at the sample's x, a further high sample a hatch line from L - 2 above the
// base to one above it; high samples draw the top line, every sample the
// base line. Samples are taken from (segment, local) on, as long as the
// channel has value bytes. Horizontal runs are joined and a vertical line at
// an x already covered is left out, which gives the same pixels as drawing
// every sample's lines with one opaque pen while keeping the number of lines
// near the number of pixels.
void TraceRow(const TimeAxis& axis, const QByteArray& values, const RowTrace& row, int segment,
              qint64 local, QVector<QLine>& lines);

// The horizontal and vertical lines of a trace as one-pixel-wide
// rectangles, side-by-side vertical lines of the same extent joined into one
// rectangle. Filled with the pen's colour they cover exactly the pixels a
// solid pen one pixel wide draws (both end points included), at a fraction
// of the cost of stroking each line. False, with `rects` unspecified, when
// a line is neither horizontal nor vertical.
bool LinesToRects(const QVector<QLine>& lines, QVector<QRect>& rects);

// ---- Printed trace ----------------------------------------------------------

// One status row for a page: a chain of points (x0, base - L) for a 1 and
// (x0, base) for a 0 over every sample inside the source rectangle, shifted
// by the offset; a change of level draws a vertical edge at the sample's x.
// Values other than 0 and 1 are passed over; a point left of or above the
// source is passed over, one right of or below it ends its segment.
void PrintRow(const TimeAxis& axis, const QByteArray& values, int baseY, int level,
              const QRect& source, const QPoint& offset, QVector<QLine>& lines);

// ---- Cursors and marks ------------------------------------------------------

// Content x of a cursor line at the (fractional) sample: the record's x of
// the whole sample; the record's end for a sample beyond it or an x before
// the first sample.
int CursorLineX(const CComtradeFile& record, double sample);

// The sample of Line C whose values are written, or -1 when the cursor
// lies outside the record.
int CursorValueSample(const CComtradeFile& record, double sample, int& x);

// Value byte s of a channel, 0 beyond its last byte.
int ValueAt(const QByteArray& values, qint64 s);

// The sample a mark at the time (ms) belongs to and its content x; -1 when
// the time maps to no sample of the record.
int MarkSample(const CComtradeFile& record, int time, int& x);

// Where a mark's connector leaves its box: the middle of the bottom edge
// when the box's top is above the anchor, else the middle of the top edge.
QPoint MarkAttachPoint(const QRect& box, int anchorY);

// ---- Wheel -------------------------------------------------------------------

enum class WheelAction { RowZoom, TimeZoom, Scroll };

// Exactly Control zooms the rows, exactly Shift the time axis; anything
// else (also both together) scrolls.
WheelAction ActionFor(Qt::KeyboardModifiers modifiers);

// The zoom a turn gives is ZoomRules::WheelTimeZoom / WheelHeightZoom.

} // namespace StatusTrace

#endif // STATUSTRACE_H
