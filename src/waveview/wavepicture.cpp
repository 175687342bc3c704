#include "wavepicture.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <climits>
#include <cstddef>
#include <limits>

#include "canaaxisshow.h"
#include "canalogueshow.h"
#include "ccomtradefile.h"
#include "cdgtnameshow.h"
#include "cdigitalshow.h"
#include "copylayout.h"
#include "freshseries.h"
#include "ctimeaxisshow.h"
#include "cwaveshow.h"
#include "tracegeometry.h"

namespace WavePicture {

namespace {

// The piece's print routine in the colour mode, moved by the offset.
void PaintPiece(const CWaveShow& view, Piece piece, QPainter* painter, const QRect& source,
                const QPoint& offset, const Options& options)
{
    PanePrint::PaintPane(view, piece, painter, source, offset, options.color,
                           options.rulerAbove);
}

void FreeAligned(void* data)
{
    qFreeAligned(data);
}

// An image of 32-bit pixels, its pixels left unset; null when it cannot be
// made (or the size is empty). A picture is written in full once and often
// is tens of megabytes, so a large one is put on large memory pages: its
// first writes then cost a few page faults instead of one every 4 KiB.
QImage BlankImage(qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0 || width > INT_MAX / 4 || height > INT_MAX)
        return QImage();
    const qint64 bytesPerLine = width * 4;
    const FreshSeries::SeriesRoom room =
        FreshSeries::RoomFor(bytesPerLine * height, alignof(std::max_align_t));
    if (quint64(room.bytes) > std::numeric_limits<size_t>::max() / 2)
        return QImage();
    void* data = qMallocAligned(size_t(room.bytes), room.alignment);
    if (!data)
        return QImage();
    FreshSeries::AdviseLargePages(data, room.bytes);
    QImage image(static_cast<uchar*>(data), int(width), int(height), int(bytesPerLine),
                 QImage::Format_RGB32, FreeAligned, data);
    if (image.isNull())
        qFreeAligned(data);
    return image;
}

// A white image of 32-bit pixels; null when it cannot be made (or the size
// is empty).
QImage WhiteImage(qint64 width, qint64 height)
{
    QImage image = BlankImage(width, height);
    if (!image.isNull())
        image.fill(Qt::white);
    return image;
}

// Renders the part `source` of a piece into an image of the source's size
// (the source's top left at the image's origin). Null when the image cannot
// be made.
QImage RenderSource(const CWaveShow& view, Piece piece, const QRect& source,
                    const Options& options)
{
    QImage image = WhiteImage(source.width(), source.height());
    if (image.isNull())
        return image;
    QPainter painter(&image);
    painter.setBrush(QBrush(view.palette().color(QPalette::WindowText), Qt::SolidPattern));
    PaintPiece(view, piece, &painter, source, -source.topLeft(), options);
    return image;
}

// Where a piece's crop lands on the painter.
QRect Target(const Placed& p, const QPoint& origin)
{
    return QRect(origin + p.at, p.crop.size());
}

} // namespace

void Composition::AddWhole(Piece piece, const QRect& part, const QPoint& at)
{
    if (!part.isEmpty())
        pieces.append({piece, part, part, at});
}

void Composition::AddTraceCrop(Piece piece, const QRect& pieceRect, const QRect& crop,
                               int margin, const QPoint& at)
{
    if (crop.isEmpty())
        return;
    const CopyLayout::Span range = CopyLayout::RenderedRange(crop, pieceRect, margin);
    pieces.append({piece, QRect(range.left, pieceRect.top(), range.width(), pieceRect.height()),
                   crop, at});
}

QRect TraceCrop(const QRect& pieceRect, const QRect& wanted)
{
    const QRect crop = wanted & pieceRect;
    return crop.isEmpty() ? QRect() : crop;
}

int TraceMargin(const CWaveShow& view)
{
    const CComtradeFile* record = view.ComtradeFile();
    if (!record)
        return 0;
    const CWaveShowAttr& attr = record->m_showAttr;
    int widest = 0;
    for (int j = 0; j < CWaveShowAttr::MaxChannels; ++j)
        widest = std::max({widest, attr.m_anaLineWidth[j], attr.m_dgtLineWidth[j]});
    const qint64 step = TraceGeometry::SampleSpacing(attr).Span(1) + 1;
    return CopyLayout::TraceMargin(int(std::min<qint64>(step, 1 << 20)), std::min(widest, 1 << 20));
}

bool Fits(const Composition& picture)
{
    if (!CopyLayout::FitsLimit(picture.size))
        return false;
    return std::all_of(picture.pieces.cbegin(), picture.pieces.cend(), [](const Placed& p) {
        return CopyLayout::FitsLimit(p.source.size());
    });
}

bool Paint(const CWaveShow& view, const Composition& picture, QPainter& painter,
           const QPoint& origin, const Options& options)
{
    bool painted = true;
    for (const Placed& p : picture.pieces) {
        const QRect target = Target(p, origin);
        if (p.crop == p.source) {
            // A whole part is painted straight onto the painter, on a white
            // ground and cut where its own image would end: the same pixels
            // without an image of its own to fill and copy.
            painter.save();
            painter.fillRect(target, Qt::white);
            painter.setClipRect(target, Qt::IntersectClip);
            painter.setBrush(QBrush(view.palette().color(QPalette::WindowText), Qt::SolidPattern));
            PaintPiece(view, p.piece, &painter, p.source, target.topLeft() - p.source.topLeft(),
                       options);
            painter.restore();
            continue;
        }
        // A crop is cut from the rendering of its whole source: a cut by the
        // painter at the crop's edges would move the dash pattern and the
        // pixels of the lines that cross them.
        const QImage image = RenderSource(view, p.piece, p.source, options);
        if (image.isNull()) {
            painted = false;
            break;
        }
        painter.drawImage(target.topLeft(), image, p.crop.translated(-p.source.topLeft()));
    }
    if (!picture.lines.isEmpty()) {
        painter.setPen(QPen(QColor(0, 0, 0, 255), 1));
        for (const QLine& line : picture.lines)
            painter.drawLine(line.translated(origin));
    }
    return painted;
}

bool Render(const CWaveShow& view, const Composition& picture, const Options& options,
            QImage& image)
{
    image = QImage();
    if (!Fits(picture))
        return false;
    const QSize size = picture.size;
    image = BlankImage(size.width(), size.height());
    if (image.isNull())
        return size.width() <= 0 || size.height() <= 0;
    QPainter painter(&image);
    // White where no piece lands; the pieces bring their own white ground.
    QRegion uncovered(image.rect());
    for (const Placed& p : picture.pieces)
        uncovered -= Target(p, QPoint(0, 0));
    for (const QRect& r : uncovered)
        painter.fillRect(r, Qt::white);
    const bool painted = Paint(view, picture, painter, QPoint(0, 0), options);
    painter.end();
    if (!painted)
        image = QImage();
    return painted;
}

} // namespace WavePicture
