// The wave view's printing: the page set-up, the printed pages and the
// print preview. Every page is painted from the panes' print pieces by one
// page painter, onto the printer or onto a preview image.

#include "cwaveshow.h"

#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QTransform>
#include <algorithm>
#include <memory>

#include "anaaxislayout.h"
#include "ccomtradefile.h"
#include "copylayout.h"
#include "cprintpreview.h"
#include "cprintsetupdlg.h"
#include "cuiseam.h"
#include "safecast.h"
#include "paneprint.h"
#include "printoutput.h"
#include "statustrace.h"
#include "wavelayout.h"

namespace {

using PanePrint::PaintPane;
using PanePrint::PaneRect;
using Piece = PanePrint::Pane;

QPageLayout::Orientation OrientationOf(const PRINTPARAM& param)
{
    return param.m_landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// Page units to device pixels, each axis on its own.
QTransform PageScale(const QSize& units, const QSize& device)
{
    return QTransform::fromScale(double(device.width()) / units.width(),
                                 double(device.height()) / units.height());
}

void ReportTooLarge(QWidget* parent)
{
    ShowMessage(parent, QMessageBox::Warning, CWaveShow::tr("Error"),
                CWaveShow::tr("The picture is too large."));
}

} // namespace

QString CWaveShow::PageText()
{
    return tr("Page %1");
}

QString CWaveShow::PagePathText() const
{
    if (!m_pComtradeFile)
        return QString();
    const CComtradeFile& record = *m_pComtradeFile;
    const QString path = record.m_folder.isEmpty()
                             ? record.m_baseName
                             : record.m_folder + QLatin1Char('/') + record.m_baseName;
    return path.isEmpty() ? path : QDir::toNativeSeparators(QDir::cleanPath(path));
}

QString CWaveShow::PageTimestampText() const
{
    if (!m_pComtradeFile)
        return QString();
    const CComtradeFile& record = *m_pComtradeFile;
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");
    return tr("Station: %1   Record: %2   Start: %3   Trigger: %4")
        .arg(record.m_stationName.trimmed(), record.m_baseName,
             record.m_firstSampleTime.toString(format), record.m_triggerTime.toString(format));
}

QPrinter* CWaveShow::EnsurePrinter()
{
    if (!m_printer) {
        m_printer = new QPrinter(QPrinter::PrinterResolution);
        PrintOutput::ApplyDefaults(m_printer, PrintOutput::PrinterInstalled(),
                                   m_pComtradeFile ? m_pComtradeFile->m_baseName : QString());
    }
    return m_printer;
}

void CWaveShow::DiscardPrinter()
{
    // A printer whose job failed may stay marked active and then refuses
    // every later change (another printer, a file name): the next print
    // starts from a fresh one.
    delete m_printer;
    m_printer = nullptr;
}

bool CWaveShow::ChoosePrintFile(QPrinter* printer)
{
    // The record's own name in its folder to start with.
    return PrintOutput::ChooseFile(this, printer,
                                   m_pComtradeFile ? m_pComtradeFile->m_folder : QString(),
                                   m_pComtradeFile ? m_pComtradeFile->m_baseName : QString());
}

QSize CWaveShow::PageUnits() const
{
    const QSize size = parentWidget() ? parentWidget()->size() : this->size();
    return QSize(std::max(1, size.width()), std::max(1, size.height()));
}

PagePlan::Plan CWaveShow::PrintPlan() const
{
    PagePlan::Geometry g;
    const QSize units = PageUnits();
    g.pageW = units.width();
    g.pageH = units.height();
    const PRINTPARAM& param = m_printParam;
    g.left = param.m_leftMargin;
    g.top = param.m_topMargin;
    g.right = param.m_rightMargin;
    g.bottom = param.m_bottomMargin;
    g.printAna = param.m_printAna;
    g.printDgt = param.m_printDgt;
    g.zonePrint = param.m_zonePrint;
    if (m_pComtradeFile) {
        const QRect axis = param.m_nameZone ? PaneRect(*this, Piece::Axis) : QRect();
        const QRect names = param.m_nameZone ? PaneRect(*this, Piece::Names) : QRect();
        const QRect analog = PaneRect(*this, Piece::Analog);
        const QRect status = PaneRect(*this, Piece::Status);
        const QRect ruler = PaneRect(*this, Piece::Ruler);
        g.nameW = std::max(axis.width(), names.width());
        g.waveW = std::max(analog.width(), status.width());
        g.anaH = std::max(axis.height(), analog.height());
        g.dgtH = std::max(names.height(), status.height());
        g.timeH = ruler.height();
        g.footH = kFootLineHeight * ((param.m_title ? 1 : 0) + (param.m_timestamp ? 1 : 0));
        const CWaveShowAttr& attr = m_pComtradeFile->m_showAttr;
        // Pages are cut between channels: the printed analogue bands as the
        // traces lay them out, and the status rows.
        for (const WaveLayout::AnalogBand& band :
             AnaAxisLayout::PrintedBands(attr, m_pComtradeFile->m_analogCount))
            g.anaBands.append(band.height);
        g.dgtBands.fill(WaveLayout::DgtRowHeight(attr),
                        StatusTrace::PrintedRowCount(attr, m_pComtradeFile->m_digitalCount));
        g.zoneB = m_pComtradeFile->TimeToX(attr.m_lineBTime);
        g.zoneC = m_pComtradeFile->TimeToX(attr.m_lineCTime);
    }
    return PagePlan::MakePlan(g);
}

void CWaveShow::PaintPage(QPainter* painter, const PagePlan::Plan& plan,
                          const PagePlan::Page& page) const
{
    const PagePlan::Geometry& g = plan.g;
    const PRINTPARAM& param = m_printParam;
    const PagePlan::Row& r = page.slices;
    const bool colour = param.m_fullColour;
    const int w = g.pageW;
    const int h = g.pageH;
    const int left = TruncToInt(g.left);
    const int top = TruncToInt(g.top);
    const int right = TruncToInt(w - g.right);
    const int bottom = TruncToInt(h - g.bottom);
    const int contentTop = TruncToInt(g.top + g.timeH);
    const int contentBottom = TruncToInt(g.top + g.timeH + r.used());
    const int lowerRuler = page.lowerRulerAt.y();

    // Nothing is drawn outside the frame the margins leave; every part of
    // the page stays in its own band of it.
    painter->save();
    painter->setClipRect(QRect(left, top, right - left, bottom - top));
    const auto inBand = [&](int y, int height) {
        painter->setClipRect(QRect(left, y, right - left, height), Qt::IntersectClip);
    };

    // One slice of a kind: its name column (when printed) and its traces,
    // inside the band of the traces.
    auto paintSlice = [&](Piece names, Piece traces, int sliceTop, int height,
                          const QPoint& namesAt, const QPoint& tracesAt) {
        painter->save();
        inBand(contentTop, contentBottom - contentTop);
        if (g.nameW > 0 && param.m_nameZone)
            PaintPane(*this, names, painter, QRect(0, sliceTop, g.nameW, height), namesAt, colour);
        PaintPane(*this, traces, painter, QRect(page.sourceX, sliceTop, page.sourceW, height),
                  tracesAt, colour);
        painter->restore();
    };
    if (m_pComtradeFile) {
        if (param.m_printAna && r.anaSlice > 0)
            paintSlice(Piece::Axis, Piece::Analog, r.anaY, r.anaSlice, page.axisAt, page.analogAt);
        if (param.m_printDgt && r.dgtSlice > 0 && r.statusRoom)
            paintSlice(Piece::Names, Piece::Status, r.dgtY, r.dgtSlice, page.namesAt,
                       page.statusAt);
    }

    painter->setWindow(0, 0, w, h);
    painter->setViewport(0, 0, w, h);

    // White margins over whatever the pieces drew beyond their places.
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(Qt::white, Qt::SolidPattern));
    painter->drawRect(QRect(0, 0, w, contentTop));
    painter->drawRect(QRect(0, 0, left, h));
    painter->drawRect(QRect(0, contentBottom, w, h - contentBottom));
    painter->drawRect(QRect(right, 0, w - right, h));
    painter->restore();

    painter->setPen(QPen(Qt::black));
    if (param.m_timeScale && m_pComtradeFile) {
        const QRect ruler(page.sourceX, 0, page.sourceW, g.timeH);
        painter->save();
        inBand(top, g.timeH);
        PaintPane(*this, Piece::Ruler, painter, ruler, page.upperRulerAt, colour, true);
        painter->restore();
        painter->save();
        inBand(lowerRuler, g.timeH);
        PaintPane(*this, Piece::Ruler, painter, ruler, page.lowerRulerAt, colour, false);
        painter->restore();
    }

    // The foot at the bottom of the frame, under the lower ruler: the
    // timestamp line, then the title line (the record's path and the page
    // number).
    painter->setPen(QPen(Qt::black));
    QFont font = painter->font();
    font.setPixelSize(10);
    painter->setFont(font);
    QRect line(left, bottom - g.footH, right - left, kFootLineHeight);
    if (param.m_timestamp && m_pComtradeFile) {
        painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          PageTimestampText());
        line.translate(0, kFootLineHeight);
    }
    if (param.m_title) {
        const int nameRight = TruncToInt(g.left + g.nameW);
        painter->drawLine(left, contentTop, left, contentBottom);
        painter->drawLine(nameRight, contentTop, nameRight, contentBottom);
        if (m_pComtradeFile)
            painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              PagePathText());
        painter->drawText(line, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                          page.text);
    }
    painter->restore();
}

void CWaveShow::ApplyPrintedFlags()
{
    if (!m_pComtradeFile)
        return;
    CComtradeFile& record = *m_pComtradeFile;
    CWaveShowAttr& attr = record.m_showAttr;
    std::fill(std::begin(attr.m_anaPrinted), std::end(attr.m_anaPrinted), char(0));
    std::fill(std::begin(attr.m_dgtPrinted), std::end(attr.m_dgtPrinted), char(0));
    const int analogs = std::min(record.m_analogs.size(), int(CWaveShowAttr::MaxChannels));
    const int digitals = std::min(record.m_digitals.size(), int(CWaveShowAttr::MaxChannels));
    if (m_printParam.m_printAna)
        for (int i = 0; i < analogs; ++i)
            attr.m_anaPrinted[i] =
                m_printParam.m_anaNames.contains(record.m_analogs.at(i).m_name, Qt::CaseSensitive);
    if (m_printParam.m_printDgt)
        for (int i = 0; i < digitals; ++i)
            attr.m_dgtPrinted[i] =
                m_printParam.m_dgtNames.contains(record.m_digitals.at(i).m_name, Qt::CaseSensitive);
}

void CWaveShow::PrintSetup()
{
    if (!m_pComtradeFile)
        return;
    QPrinter* printer = EnsurePrinter();
    // One dialog per run, destroyed once its results are read.
    auto dialog = std::make_unique<CPrintsetupDlg>(this);
    dialog->SetAttr(m_pComtradeFile, m_printParam, printer);
    dialog->RedrawPixmapLabel();
    connect(dialog.get(), &CPrintsetupDlg::PreviewRequested, this, &CWaveShow::RenderPreview);
    const int result = ExecDialog(dialog.get());
    const PRINTPARAM chosen = dialog->m_attr;
    const bool preview = dialog->m_doPreview;
    const bool print = dialog->m_doPrint;
    dialog.reset();
    if (result != QDialog::Accepted)
        return;

    m_printParam = chosen;
    ApplyPrintedFlags();
    // A print that failed while the dialog was open (from its preview) has
    // replaced the printer.
    EnsurePrinter()->setPageOrientation(OrientationOf(m_printParam));
    if (preview)
        PrintPreviewPage(nullptr);
    if (print)
        Print();
}

void CWaveShow::RenderPreview(CPrintsetupDlg* dialog)
{
    if (!dialog || !m_pComtradeFile)
        return;
    QPrinter* printer = EnsurePrinter();
    // The dialog's settings only for this preview: the view's set-up, the
    // printed flags and the orientation come back afterwards.
    const PRINTPARAM kept = m_printParam;
    CWaveShowAttr& attr = m_pComtradeFile->m_showAttr;
    const std::vector<char> anaFlags(std::begin(attr.m_anaPrinted), std::end(attr.m_anaPrinted));
    const std::vector<char> dgtFlags(std::begin(attr.m_dgtPrinted), std::end(attr.m_dgtPrinted));
    const QPageLayout::Orientation orientation = printer->pageLayout().orientation();

    m_printParam = dialog->m_attr;
    ApplyPrintedFlags();
    printer->setPageOrientation(OrientationOf(m_printParam));
    if (dialog->m_doPreview)
        PrintPreviewPage(dialog);

    m_printParam = kept;
    // The record may have been unbound while the preview ran.
    if (m_pComtradeFile && &m_pComtradeFile->m_showAttr == &attr) {
        std::copy(anaFlags.begin(), anaFlags.end(), std::begin(attr.m_anaPrinted));
        std::copy(dgtFlags.begin(), dgtFlags.end(), std::begin(attr.m_dgtPrinted));
    }
    // A print from the preview that failed has replaced the printer: the
    // dialog, still open, goes on with the new one.
    printer = EnsurePrinter();
    dialog->m_printer = printer;
    printer->setPageOrientation(orientation);
}

void CWaveShow::Print()
{
    if (!m_pComtradeFile)
        return;
    QPrinter* printer = EnsurePrinter();
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(OrientationOf(m_printParam));

    const PagePlan::Plan plan = PrintPlan();
    const qint64 count = plan.PageCount();
    if (count > kMaxPreviewPages
        && ShowMessage(this, QMessageBox::Question, tr("Print"),
                       tr("The print-out would have %1 pages. Print them all?").arg(count),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes)
        return;

    if (!ChoosePrintFile(printer))
        return;
    QPainter painter;
    if (!painter.begin(printer)) {
        DiscardPrinter();
        PrintOutput::ReportFailure(this);
        return;
    }
    const QSize device = printer->pageLayout().paintRectPixels(printer->resolution()).size();
    const QSize units = QSize(plan.g.pageW, plan.g.pageH);
    const QString text = PageText();
    for (qint64 i = 0; i < count; ++i) {
        if (i > 0)
            printer->newPage();
        painter.setWorldTransform(PageScale(units, device));
        PaintPage(&painter, plan, PagePlan::PageAt(plan, i, text));
    }
    if (!painter.end() || printer->printerState() == QPrinter::Error) {
        DiscardPrinter();
        PrintOutput::ReportFailure(this);
    }
}

void CWaveShow::PrintPreviewPage(QWidget* parent)
{
    if (!m_pComtradeFile)
        return;
    QPrinter* printer = EnsurePrinter();
    const PagePlan::Plan plan = PrintPlan();
    const qint64 count = plan.PageCount();
    QWidget* owner = parent ? parent : this;
    if (count > kMaxPreviewPages) {
        ShowMessage(owner, QMessageBox::Warning, tr("Warning"),
                    tr("The print-out would have %1 pages; at most 100 pages can be previewed.")
                        .arg(count));
        return;
    }
    // The page as Print makes it (A4, the set-up's orientation), without
    // changing the printer.
    QPageLayout layout = printer->pageLayout();
    layout.setPageSize(QPageSize(QPageSize::A4));
    layout.setOrientation(OrientationOf(m_printParam));
    const QSize device = layout.paintRectPixels(printer->resolution()).size();
    if (!CopyLayout::FitsLimit(device)) {
        ReportTooLarge(owner);
        return;
    }

    // Each page is rendered when the preview shows it, as large as it is
    // shown: page 1 appears as soon as the preview opens, whatever the
    // number of pages. The lines keep their width in page units, so the
    // picture looks as the printed page at that scale; smoothed, so that
    // lines thinner than a screen pixel do not break up.
    const QSize units = QSize(plan.g.pageW, plan.g.pageH);
    const QString text = PageText();
    const QColor ink = palette().color(QPalette::WindowText);
    const CComtradeFile* record = m_pComtradeFile;
    auto render = [this, record, plan, units, text, ink](int index, const QSize& size) {
        // Nothing once the record the pages were laid out for is gone.
        if (m_pComtradeFile != record)
            return QPixmap();
        QImage image(size, QImage::Format_RGB32);
        if (image.isNull())
            return QPixmap();
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setWorldTransform(PageScale(units, size));
            painter.setBrush(QBrush(ink, Qt::SolidPattern));
            PaintPage(&painter, plan, PagePlan::PageAt(plan, index, text));
        }
        return QPixmap::fromImage(std::move(image));
    };

    CPrintPreview preview(owner, Qt::WindowFlags());
    preview.SetPageSource(int(count), device, render);
    if (ExecDialog(&preview) == QDialog::Accepted)
        Print();
}
