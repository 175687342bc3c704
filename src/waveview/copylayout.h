#ifndef COPYLAYOUT_H
#define COPYLAYOUT_H

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

// Geometry of the wave view's pictures: the crops of a rubber-band
// selection, the span of a zone copy and of the bitmap, where each piece goes
// in the composed picture, the picture's size and the limit on it. Pure
// functions, driven by the copy commands of the view and by table tests.
namespace CopyLayout {

// Largest picture or piece the copy commands allocate: 256 MB of 32-bit
// pixels. A long record at a high time zoom asks for far more.
constexpr qint64 kMaxPictureBytes = qint64(256) * 1024 * 1024;
constexpr qint64 kBytesPerPixel = 4;

// True when a 32-bit image of the size stays within kMaxPictureBytes.
// Negative sizes never fit; an empty size does.
bool FitsLimit(qint64 width, qint64 height);
inline bool FitsLimit(const QSize& size) { return FitsLimit(size.width(), size.height()); }

// Height of the time ruler piece.
constexpr int kRulerHeight = 30;

// ---- Selection copy ---------------------------------------------------------

// What the view knows when a selection is released: where the two wave
// panes stand in the view, their scroll offsets and their print pieces.
struct SelectionGeometry
{
    QRect analogPane;    // analogue waveforms, view coordinates
    QRect statusPane;    // status waveforms, view coordinates
    QPoint analogScroll; // horizontal and vertical offset of the analogue pane
    QPoint statusScroll; // the same of the status pane
    QRect analogPiece;   // print rectangle of the analogue traces
    QRect statusPiece;   // print rectangle of the status traces
};

struct SelectionCrops
{
    bool degenerate = true; // corners share an x or a y: nothing is copied
    QRect analog;           // crop of the analogue piece; empty when none
    QRect status;           // crop of the status piece; empty when none
};

// The band between the corners p and q (both edges inclusive), cut to each
// wave pane as the screen shows it, moved into the pane's print coordinates
// (pane origin subtracted, scroll offset added) and limited to the piece.
// A band crossing the top of the status area gives the analogue part down
// to the last row of the analogue pane and the status part from the first
// row of the status pane; the bar between them is no one's content.
SelectionCrops SelectionCropRects(const QPoint& p, const QPoint& q, const SelectionGeometry& g);

// The selection picture: as wide as the wider crop and as high as both
// together; the analogue crop at (0, 0), the status crop under it.
QSize StackedSize(const QRect& analog, const QRect& status);

// ---- Spans ------------------------------------------------------------------

struct Span
{
    int left = 0;
    int right = -1; // inclusive
    int width() const { return right - left + 1; }
};

// Zone copy between the x of Line B and of Line C: left = max(0, min),
// right = min(trace width, max); both ends belong to the zone.
Span ZoneSpan(int xB, int xC, int traceWidth);

// The bitmap's span from x0 (the first sample's time) to xE (50 pixels past
// the last sample): left = max(0, min), right = min(trace width, max);
// its width is right - left (the right end excluded). Never negative.
struct BitmapSpan
{
    int left = 0;
    int width = 0;
};
BitmapSpan BitmapSpanOf(int x0, int xE, int traceWidth);

// ---- Composition ------------------------------------------------------------

// The four copy options.
struct Options
{
    bool name = true; // Channel Name
    bool wave = true; // Analog
    bool tag = true;  // Digital
    bool time = true; // Timeline
};

// The pieces a wave or zone copy includes and where they go. Piece sizes
// are the sizes of the pieces as rendered (a zone copy passes the zone's
// width for the traces and the ruler).
struct PieceSizes
{
    int nameWidth = 0;  // the view's name column
    QSize axis;         // analogue axis column
    QSize analog;       // analogue traces
    QSize names;        // status name column
    QSize status;       // status traces
    QSize ruler;        // time ruler
};

struct Placement
{
    bool axis = false, analog = false, names = false, status = false, ruler = false;
    QPoint axisAt, analogAt, namesAt, statusAt, rulerAt;
    // qint64 so that a huge record gives a size that fails the limit rather
    // than one that wrapped around.
    qint64 width = 0;
    qint64 height = 0;
};

// Rows: axis column and analogue traces, status names and status traces,
// then the ruler beside an empty name column. NW is the name width with
// Channel Name on, else 0; AH the analogue height with Analog on, DH the
// status height with Digital on. The picture is NW plus the widest
// included trace or ruler piece wide and AH + DH + the ruler's height high.
Placement PlaceWaveCopy(const Options& options, const PieceSizes& sizes);

// The bitmap: all five pieces, the traces and ruler spanWidth wide from the
// span's left; the name columns lose their two rightmost pixel columns;
// a black separator at x = NW - 1 from y = 0 to AH + DH + 5.
struct BitmapPlacement
{
    qint64 width = 0;
    qint64 height = 0;
    int nameCopyWidth = 0; // columns of each name piece that are drawn
    QPoint analogAt, statusAt, rulerAt, namesAt;
    QLine separator;
};
BitmapPlacement PlaceBitmap(int nameWidth, int analogHeight, int statusHeight, int spanWidth);

// ---- Rendering a crop ---------------------------------------------------------

// Pixels to render on each side of a trace crop so that every line that
// reaches into the crop is drawn as a full rendering draws it: one sample
// pitch (the line from the last sample before the crop) plus the widest
// pen. pitch is the pixel distance of neighbouring samples, at least 1.
int TraceMargin(int pitch, int widestPen);

// Grid lines are dotted from the source's left edge; sources that start on
// a multiple of this many pixels (from the piece's left) put the dots where
// a full rendering puts them (it is a multiple of every dash pattern's
// period).
constexpr int kDashPeriod = 36;

// The x range rendered for a crop: the crop widened by the margin, its left
// edge moved down onto the dash period, limited to the piece. Empty when the
// crop is empty.
Span RenderedRange(const QRect& crop, const QRect& piece, int margin);

} // namespace CopyLayout

#endif // COPYLAYOUT_H
