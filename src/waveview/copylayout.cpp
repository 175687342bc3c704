/*
 * Does the integer geometry for composing pictures from separately rendered pieces; it paints
 * nothing and keeps no state, so results depend on the arguments alone. For a selection,
 * SelectionCropRects yields the crops, StackedSize the picture size, and RenderedRange, fed with a
 * TraceMargin, the wider x range to render. PlaceWaveCopy and PlaceBitmap return 64-bit sizes that
 * FitsLimit can take without narrowing.
 */
#include "copylayout.h"

#include <algorithm>

namespace CopyLayout {

bool FitsLimit(qint64 width, qint64 height)
{
    if (width < 0 || height < 0)
        return false;
    if (width == 0 || height == 0)
        return true;
    // Divided rather than multiplied, so no product can overflow.
    return width <= kMaxPictureBytes / kBytesPerPixel / height;
}

namespace {

// The part of the band inside the pane, in the pane's print coordinates,
// limited to its piece.
QRect PaneCrop(const QRect& band, const QRect& pane, const QPoint& scroll, const QRect& piece)
{
    // Cutting to the pane comes before the scroll shift, so content scrolled out of sight is never
    // taken. With the pane's left at 100 and a scroll of 300, view x 150 becomes print x 350.
    const QRect onPane = band & pane;
    if (onPane.isEmpty())
        return QRect();
    const QRect crop = onPane.translated(scroll - pane.topLeft()) & piece;
    return crop.isEmpty() ? QRect() : crop;
}

} // namespace

SelectionCrops SelectionCropRects(const QPoint& p, const QPoint& q, const SelectionGeometry& g)
{
    SelectionCrops crops;
    if (p.x() == q.x() || p.y() == q.y())
        return crops;
    crops.degenerate = false;
    // Both corners belong to the band.
    const QRect band = QRect(p, q).normalized();
    crops.analog = PaneCrop(band, g.analogPane, g.analogScroll, g.analogPiece);
    crops.status = PaneCrop(band, g.statusPane, g.statusScroll, g.statusPiece);
    return crops;
}

QSize StackedSize(const QRect& analog, const QRect& status)
{
    // An empty rectangle may still have one positive side, which must not widen or heighten the
    // picture.
    const QSize a = analog.isEmpty() ? QSize(0, 0) : analog.size();
    const QSize s = status.isEmpty() ? QSize(0, 0) : status.size();
    return QSize(std::max(a.width(), s.width()), a.height() + s.height());
}

Span ZoneSpan(int xB, int xC, int traceWidth)
{
    Span span;
    // Lines at 120 and -10 give 0 to 120, 121 pixels. Two lines beyond the trace leave right below
    // left, so width() can be zero or negative.
    span.left = std::max(0, std::min(xB, xC));
    span.right = std::min(traceWidth, std::max(xB, xC));
    return span;
}

BitmapSpan BitmapSpanOf(int x0, int xE, int traceWidth)
{
    BitmapSpan span;
    span.left = std::max(0, std::min(x0, xE));
    const int right = std::min(traceWidth, std::max(x0, xE));
    // From 20 to 570 on a trace of 500 gives left 20 and width 480; a span wholly outside the
    // trace gives 0.
    span.width = std::max(0, right - span.left);
    return span;
}

Placement PlaceWaveCopy(const Options& options, const PieceSizes& sizes)
{
    Placement place;
    // A piece switched off counts as 0, so the others close up. With names 100 wide, status
    // 800x150, ruler 800x30 and Analog off, the status goes to (100, 0), the ruler to (100, 150),
    // and the picture is 900x180.
    const int nw = options.name ? sizes.nameWidth : 0;
    const int ah = options.wave ? sizes.analog.height() : 0;
    const int dh = options.tag ? sizes.status.height() : 0;
    place.axis = options.name && options.wave;
    place.analog = options.wave;
    place.names = options.name && options.tag;
    place.status = options.tag;
    place.ruler = options.time;

    place.axisAt = QPoint(0, 0);
    place.analogAt = QPoint(nw, 0);
    place.namesAt = QPoint(0, ah);
    place.statusAt = QPoint(nw, ah);
    place.rulerAt = QPoint(nw, ah + dh);

    qint64 widest = 0;
    if (place.analog)
        widest = std::max<qint64>(widest, sizes.analog.width());
    if (place.status)
        widest = std::max<qint64>(widest, sizes.status.width());
    if (place.ruler)
        widest = std::max<qint64>(widest, sizes.ruler.width());
    place.width = nw + widest;
    place.height = qint64(ah) + dh + (place.ruler ? sizes.ruler.height() : 0);
    return place;
}

BitmapPlacement PlaceBitmap(int nameWidth, int analogHeight, int statusHeight, int spanWidth)
{
    BitmapPlacement place;
    place.width = qint64(nameWidth) + spanWidth;
    place.height = qint64(analogHeight) + statusHeight + kRulerHeight;
    // For a name width of 100, columns 0 to 97 are copied, 98 stays free, 99 holds the separator
    // and the traces start at 100.
    place.nameCopyWidth = std::max(0, nameWidth - 2);
    place.namesAt = QPoint(0, analogHeight);
    place.analogAt = QPoint(nameWidth, 0);
    place.statusAt = QPoint(nameWidth, analogHeight);
    place.rulerAt = QPoint(nameWidth, analogHeight + statusHeight);
    place.separator = QLine(nameWidth - 1, 0, nameWidth - 1, analogHeight + statusHeight + 5);
    return place;
}

int TraceMargin(int pitch, int widestPen)
{
    return std::max(1, pitch) + std::max(0, widestPen) + 4;
}

Span RenderedRange(const QRect& crop, const QRect& piece, int margin)
{
    Span span;
    if (crop.isEmpty() || piece.isEmpty())
        return span;
    // The period counts from the piece's left edge. With origin 0, crop left 100 and margin 9, 91
    // moves down to 72.
    const qint64 origin = piece.left();
    qint64 left = qint64(crop.left()) - std::max(0, margin) - origin;
    // Down onto the period, also for negative values.
    left = left >= 0 ? left / kDashPeriod * kDashPeriod
                     : -((-left + kDashPeriod - 1) / kDashPeriod) * kDashPeriod;
    // Rounding can land before the piece, as -5 becomes -36; the origin is then used, which is
    // itself on the period.
    left = std::max<qint64>(origin, origin + left);
    const qint64 right =
        std::min<qint64>(qint64(crop.right()) + std::max(0, margin), piece.right());
    span.left = int(left);
    span.right = int(right);
    return span;
}

} // namespace CopyLayout
