// The wave view's pictures: the selection, wave and zone copies to the
// clipboard and the bitmap file, each laid out as a WavePicture composition
// of the panes' print pieces and rendered by it.

#include "cwaveshow.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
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
#include "cuiseam.h"
#include "wavepicture.h"

namespace {

using namespace WavePicture;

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

    const int margin = TraceMargin(*this);
    const QRect analog = TraceCrop(g.analogPiece, crops.analog);
    const QRect status = TraceCrop(g.statusPiece, crops.status);
    Composition composition;
    composition.size = CopyLayout::StackedSize(analog, status);
    composition.AddTraceCrop(Piece::Analog, g.analogPiece, analog, margin, QPoint(0, 0));
    composition.AddTraceCrop(Piece::Status, g.statusPiece, status, margin,
                             QPoint(0, analog.height()));
    QImage picture;
    if (!Render(*this, composition, Options(), picture)) {
        ReportTooLarge(this);
        return;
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

    Composition composition;
    composition.size = QSize(place.width, place.height);
    if (place.axis)
        composition.AddWhole(Piece::Axis, axisRect, place.axisAt);
    if (place.names)
        composition.AddWhole(Piece::Names, namesRect, place.namesAt);
    if (place.ruler)
        composition.AddWhole(Piece::Ruler, rulerPart, place.rulerAt);
    // A crop starts where its part starts; a zone reaching past the record's
    // end leaves its last column white.
    const int margin = TraceMargin(*view);
    const QRect analog = TraceCrop(analogRect, place.analog ? analogPart : QRect());
    const QRect status = TraceCrop(statusRect, place.status ? statusPart : QRect());
    composition.AddTraceCrop(Piece::Analog, analogRect, analog, margin,
                             place.analogAt + QPoint(analog.left() - analogPart.left(), 0));
    composition.AddTraceCrop(Piece::Status, statusRect, status, margin,
                             place.statusAt + QPoint(status.left() - statusPart.left(), 0));
    QImage picture;
    if (!Render(*view, composition, Options(), picture)) {
        ReportTooLarge(view);
        return;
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

    auto spanOf = [&](const QRect& r) { return QRect(span.left, r.top(), span.width, r.height()); };
    Composition composition;
    composition.size = QSize(place.width, place.height);
    // The name columns without their two rightmost pixel columns.
    if (!axisRect.isEmpty())
        composition.pieces.append({Piece::Axis, axisRect,
                                   QRect(axisRect.topLeft(), QSize(place.nameCopyWidth, axisRect.height())),
                                   QPoint(0, 0)});
    if (!namesRect.isEmpty())
        composition.pieces.append({Piece::Names, namesRect,
                                   QRect(namesRect.topLeft(), QSize(place.nameCopyWidth, namesRect.height())),
                                   place.namesAt});
    const QRect rulerPart = spanOf(rulerRect) & rulerRect;
    composition.AddWhole(Piece::Ruler, rulerPart,
                         place.rulerAt + QPoint(rulerPart.left() - span.left, 0));
    const int margin = TraceMargin(*this);
    const QRect analog = TraceCrop(analogRect, spanOf(analogRect));
    const QRect status = TraceCrop(statusRect, spanOf(statusRect));
    composition.AddTraceCrop(Piece::Analog, analogRect, analog, margin,
                             place.analogAt + QPoint(analog.left() - span.left, 0));
    composition.AddTraceCrop(Piece::Status, statusRect, status, margin,
                             place.statusAt + QPoint(status.left() - span.left, 0));
    // The line between the name columns and the traces reaches 5 pixels
    // into the ruler's row.
    composition.lines.append(place.separator);
    QImage picture;
    if (!Render(*this, composition, Options(), picture)) {
        ReportTooLarge(this);
        return;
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
