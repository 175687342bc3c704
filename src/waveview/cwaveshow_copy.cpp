// The wave view's pictures: the selection, wave and zone copies to the
// clipboard and the bitmap file. Every picture is composed from the print
// pieces the panes paint off screen; nothing is grabbed from the screen.

#include "cwaveshow.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>
#include <algorithm>
#include <climits>
#include <utility>

#include "canaaxisshow.h"
#include "canalogueshow.h"
#include "ccomtradefile.h"
#include "ccopywaveset.h"
#include "cdgtnameshow.h"
#include "cdigitalshow.h"
#include "copylayout.h"
#include "ctimeaxisshow.h"
#include "cuiseam.h"
#include "tracegeometry.h"
#include "wavepieces.h"

namespace {

using CopyLayout::FitsLimit;

using WavePieces::PaintPiece;
using WavePieces::Piece;
using WavePieces::PieceRect;

// A white image of 32-bit pixels; null when it cannot be made (or the size
// is empty).
QImage WhiteImage(qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX)
        return QImage();
    QImage image(int(width), int(height), QImage::Format_RGB32);
    if (!image.isNull())
        image.fill(Qt::white);
    return image;
}

// Renders the part `source` of a piece into an image of the source's size
// (the source's top left at the image's origin). Null when the image cannot
// be made.
QImage RenderSource(const CWaveShow& view, Piece piece, const QRect& source)
{
    QImage image = WhiteImage(source.width(), source.height());
    if (image.isNull())
        return image;
    QPainter painter(&image);
    painter.setBrush(QBrush(view.palette().color(QPalette::WindowText), Qt::SolidPattern));
    PaintPiece(view, piece, &painter, source, -source.topLeft());
    return image;
}

// Pixels around a trace crop that are rendered with it (see TraceCrop).
int TraceMarginOf(const CComtradeFile& record)
{
    const CWaveShowAttr& attr = record.m_showAttr;
    int widest = 0;
    for (int j = 0; j < CWaveShowAttr::MaxChannels; ++j)
        widest = std::max({widest, attr.m_anaLineWidth[j], attr.m_dgtLineWidth[j]});
    const qint64 step = TraceGeometry::SampleSpacing(attr).Span(1) + 1;
    return CopyLayout::TraceMargin(int(std::min<qint64>(step, 1 << 20)), std::min(widest, 1 << 20));
}

// A crop of a trace piece with the pixels of the full piece: the piece is
// rendered over the crop's x range widened on both sides (so the lines that
// come into the crop from samples outside it are drawn) and at its full
// height (so no line is cut by an image edge the full piece does not have).
struct TraceCrop
{
    Piece piece = Piece::Analog;
    QRect crop;   // in the piece's print coordinates, inside the piece
    QRect source; // what is rendered
    TraceCrop() = default;
    TraceCrop(Piece which, const QRect& pieceRect, const QRect& wanted, int margin)
        : piece(which),
          crop(wanted & pieceRect)
    {
        if (crop.isEmpty()) {
            crop = QRect();
            return;
        }
        const CopyLayout::Span range = CopyLayout::RenderedRange(crop, pieceRect, margin);
        source = QRect(range.left, pieceRect.top(), range.width(), pieceRect.height());
    }
    bool IsEmpty() const { return crop.isEmpty(); }
    bool Fits() const { return IsEmpty() || FitsLimit(source.size()); }
    // Paints the crop with its top left at `at`; false when the rendering
    // could not be made.
    bool PaintAt(const CWaveShow& view, QPainter& target, const QPoint& at) const
    {
        if (IsEmpty())
            return true;
        const QImage image = RenderSource(view, piece, source);
        if (image.isNull())
            return false;
        target.drawImage(at, image, crop.translated(-source.topLeft()));
        return true;
    }
};

void ReportTooLarge(CWaveShow* view)
{
    ShowMessage(view, QMessageBox::Warning, CWaveShow::tr("Error"),
                CWaveShow::tr("The picture is too large."));
}

// The clipboard is emptied first, then given the picture (an empty one when
// there is nothing).
void PutOnClipboard(QImage picture)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear(QClipboard::Clipboard);
    // Moved, so the pixmap can take the picture's pixels without a copy.
    clipboard->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(std::move(picture)),
                         QClipboard::Clipboard);
}

} // namespace

void CWaveShow::CopySelection()
{
    if (!m_pComtradeFile)
        return;
    CopyLayout::SelectionGeometry g;
    g.analogPane = m_pAnalogueShow->geometry();
    g.statusPane = m_pDigitalShow->geometry();
    g.analogScroll = QPoint(m_pAnalogueShow->HScrollPos(), m_pAnalogueShow->VScrollPos());
    g.statusScroll = QPoint(m_pDigitalShow->HScrollPos(), m_pDigitalShow->VScrollPos());
    g.analogPiece = PieceRect(*this, Piece::Analog);
    g.statusPiece = PieceRect(*this, Piece::Status);
    const CopyLayout::SelectionCrops crops = CopyLayout::SelectionCropRects(m_selStart, m_selEnd, g);
    if (crops.degenerate)
        return;

    const int margin = TraceMarginOf(*m_pComtradeFile);
    const TraceCrop analog(Piece::Analog, g.analogPiece, crops.analog, margin);
    const TraceCrop status(Piece::Status, g.statusPiece, crops.status, margin);
    const QSize size = CopyLayout::StackedSize(analog.crop, status.crop);
    if (!FitsLimit(size) || !analog.Fits() || !status.Fits()) {
        ReportTooLarge(this);
        return;
    }
    QImage picture = WhiteImage(size.width(), size.height());
    if (picture.isNull() && !size.isEmpty()) {
        ReportTooLarge(this);
        return;
    }
    if (!picture.isNull()) {
        QPainter painter(&picture);
        const bool painted = analog.PaintAt(*this, painter, QPoint(0, 0))
                             && status.PaintAt(*this, painter, QPoint(0, analog.crop.height()));
        painter.end();
        if (!painted) {
            ReportTooLarge(this);
            return;
        }
    }
    PutOnClipboard(std::move(picture));
}

namespace {

// The wave copy (zone false) and the zone copy after the options dialog.
void CopyWhole(CWaveShow* view, bool zone)
{
    CComtradeFile* record = view->ComtradeFile();
    if (!record)
        return;
    // A fresh dialog without a parent: every copy starts with all options on.
    CCopyWaveSet dialog(nullptr);
    if (ExecDialog(&dialog) != QDialog::Accepted)
        return;
    CopyLayout::Options options;
    options.name = dialog.m_copyName;
    options.wave = dialog.m_copyWave;
    options.tag = dialog.m_copyTag;
    options.time = dialog.m_copyTime;

    const QRect axisRect = PieceRect(*view, Piece::Axis);
    const QRect analogRect = PieceRect(*view, Piece::Analog);
    const QRect namesRect = PieceRect(*view, Piece::Names);
    const QRect statusRect = PieceRect(*view, Piece::Status);
    const QRect rulerRect = PieceRect(*view, Piece::Ruler);

    // The zone narrows the traces and the ruler to its span; a piece without
    // width stays without.
    CopyLayout::Span span;
    if (zone) {
        const CWaveShowAttr& attr = record->m_showAttr;
        span = CopyLayout::ZoneSpan(record->TimeToX(attr.m_lineBTime),
                                    record->TimeToX(attr.m_lineCTime),
                                    std::max(analogRect.width(), statusRect.width()));
    }
    auto narrowed = [&](const QRect& r) {
        if (!zone || r.width() <= 0)
            return r;
        return QRect(span.left, r.top(), std::max(0, span.width()), r.height());
    };
    const QRect analogPart = narrowed(analogRect);
    const QRect statusPart = narrowed(statusRect);
    const QRect rulerPart = narrowed(rulerRect);

    CopyLayout::PieceSizes sizes;
    sizes.nameWidth = view->m_nameWidth;
    sizes.axis = axisRect.size();
    sizes.analog = analogPart.size();
    sizes.names = namesRect.size();
    sizes.status = statusPart.size();
    sizes.ruler = rulerPart.size();
    const CopyLayout::Placement place = CopyLayout::PlaceWaveCopy(options, sizes);

    const int margin = TraceMarginOf(*record);
    const TraceCrop analog(Piece::Analog, analogRect, place.analog ? analogPart : QRect(), margin);
    const TraceCrop status(Piece::Status, statusRect, place.status ? statusPart : QRect(), margin);
    const bool fits = FitsLimit(place.width, place.height) && analog.Fits() && status.Fits()
                      && (!place.axis || FitsLimit(axisRect.size()))
                      && (!place.names || FitsLimit(namesRect.size()))
                      && (!place.ruler || FitsLimit(rulerPart.size()));
    if (!fits) {
        ReportTooLarge(view);
        return;
    }
    QImage picture = WhiteImage(place.width, place.height);
    if (picture.isNull() && place.width > 0 && place.height > 0) {
        ReportTooLarge(view);
        return;
    }
    if (!picture.isNull()) {
        QPainter painter(&picture);
        bool painted = true;
        auto whole = [&](bool included, Piece piece, const QRect& source, const QPoint& at) {
            if (!painted || !included || source.isEmpty())
                return;
            const QImage image = RenderSource(*view, piece, source);
            if (image.isNull())
                painted = false;
            else
                painter.drawImage(at, image);
        };
        whole(place.axis, Piece::Axis, axisRect, place.axisAt);
        whole(place.names, Piece::Names, namesRect, place.namesAt);
        whole(place.ruler, Piece::Ruler, rulerPart, place.rulerAt);
        // A crop starts where its part starts; a zone reaching past the
        // record's end leaves its last column white.
        painted = painted
                  && analog.PaintAt(*view, painter,
                                    place.analogAt + QPoint(analog.crop.left() - analogPart.left(), 0))
                  && status.PaintAt(*view, painter,
                                    place.statusAt + QPoint(status.crop.left() - statusPart.left(), 0));
        painter.end();
        if (!painted) {
            ReportTooLarge(view);
            return;
        }
    }
    PutOnClipboard(std::move(picture));
}

} // namespace

void CWaveShow::CopyWave()
{
    CopyWhole(this, false);
}

void CWaveShow::CopyZone()
{
    CopyWhole(this, true);
}

void CWaveShow::SaveAsBitmap()
{
    CComtradeFile* record = m_pComtradeFile;
    if (!record)
        return;
    const QRect axisRect = PieceRect(*this, Piece::Axis);
    const QRect analogRect = PieceRect(*this, Piece::Analog);
    const QRect namesRect = PieceRect(*this, Piece::Names);
    const QRect statusRect = PieceRect(*this, Piece::Status);
    const QRect rulerRect = PieceRect(*this, Piece::Ruler);

    // From the first sample to 50 pixels past the last one.
    const int x0 = record->TimeToX(record->m_firstSampleOffset);
    const qint64 lastX = qint64(record->SampleToX(record->TotalSamples() - 1)) + 50;
    const int xE = int(std::min<qint64>(lastX, INT_MAX));
    const CopyLayout::BitmapSpan span =
        CopyLayout::BitmapSpanOf(x0, xE, std::max(analogRect.width(), statusRect.width()));
    const CopyLayout::BitmapPlacement place =
        CopyLayout::PlaceBitmap(m_nameWidth, analogRect.height(), statusRect.height(), span.width);

    const int margin = TraceMarginOf(*record);
    auto spanOf = [&](const QRect& r) { return QRect(span.left, r.top(), span.width, r.height()); };
    const TraceCrop analog(Piece::Analog, analogRect, spanOf(analogRect), margin);
    const TraceCrop status(Piece::Status, statusRect, spanOf(statusRect), margin);
    const QRect rulerPart = spanOf(rulerRect) & rulerRect;
    const bool fits = FitsLimit(place.width, place.height) && analog.Fits() && status.Fits()
                      && FitsLimit(axisRect.size()) && FitsLimit(namesRect.size())
                      && FitsLimit(rulerPart.size());
    if (!fits) {
        ReportTooLarge(this);
        return;
    }
    QImage picture = WhiteImage(place.width, place.height);
    if (picture.isNull() && place.width > 0 && place.height > 0) {
        ReportTooLarge(this);
        return;
    }
    if (!picture.isNull()) {
        QPainter painter(&picture);
        bool painted = true;
        // The name columns without their two rightmost pixel columns.
        for (const auto& name : {std::make_pair(Piece::Axis, axisRect),
                                 std::make_pair(Piece::Names, namesRect)}) {
            if (!painted || name.second.isEmpty())
                continue;
            const QImage image = RenderSource(*this, name.first, name.second);
            if (image.isNull()) {
                painted = false;
                continue;
            }
            const QPoint at = name.first == Piece::Axis ? QPoint(0, 0) : place.namesAt;
            painter.drawImage(at, image, QRect(0, 0, place.nameCopyWidth, image.height()));
        }
        if (painted && !rulerPart.isEmpty()) {
            const QImage ruler = RenderSource(*this, Piece::Ruler, rulerPart);
            if (ruler.isNull())
                painted = false;
            else
                painter.drawImage(place.rulerAt + QPoint(rulerPart.left() - span.left, 0), ruler);
        }
        painted = painted
                  && analog.PaintAt(*this, painter,
                                    place.analogAt + QPoint(analog.crop.left() - span.left, 0))
                  && status.PaintAt(*this, painter,
                                    place.statusAt + QPoint(status.crop.left() - span.left, 0));
        // The line between the name columns and the traces reaches 5 pixels
        // into the ruler's row.
        painter.setPen(QPen(QColor(0, 0, 0, 255), 1));
        painter.drawLine(place.separator);
        painter.end();
        if (!painted) {
            ReportTooLarge(this);
            return;
        }
    }

    // The dialog starts in the program's folder with no name filled in.
    const QString name = CUiSeam::instance()->saveFileName(
        this, tr("Save Wave Graph"), QCoreApplication::applicationDirPath(), tr("Images (*.bmp)"));
    if (name.isEmpty())
        return;
    const QString path = QDir::current().absoluteFilePath(name);
    // Written through a temporary file: a failed write leaves no half file.
    QSaveFile file(path);
    const bool saved = !picture.isNull() && file.open(QIODevice::WriteOnly)
                       && picture.save(&file, "BMP") && file.commit();
    if (saved)
        ShowMessage(nullptr, QMessageBox::Information, tr("Save File"), tr("Save Successfully!"));
    else
        ShowMessage(nullptr, QMessageBox::Warning, tr("Save File"), tr("Save Failed!"));
}
