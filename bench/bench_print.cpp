// Printing a record of 100 analogue channels and 1,000,000 samples at
// 4000 Hz, in a record window of 1000 x 600 page units, as the user waits
// for it (wall clock, median and maximum of 9 runs, each on a fresh view).
//
// Page: one printed page of the first row of pages (its bands of traces,
// the axis column, both rulers and the footer) at the record's start,
// middle and end, painted onto an A4 landscape page at 300 dots per inch,
// at time zooms 1/32, 1 and 16. The page image stands for the printer's
// device, which exists before the page is painted, so it is allocated once.
// Goal: a page within 100 ms by the median and by the slowest run, and the
// end page within 1.5 times the start page by the medians (a page paints
// from the first sample of its own x range). The "best" column is the figure
// this benchmark used to report.
//
// Preview: from the preview command to page 1 drawn in the open preview
// (opened as on a full HD screen), on a 300 dots per inch printer, at zooms
// 1/4000, 1/1000 and about 1/400, each taken down as far as needed for a
// print plan of at most 100, 100 and 96 pages (the preview takes at most
// 100; a case beyond that would time a refusal). Goal: 0.5 s by the median,
// whatever the page count; a case the preview did not show fails.
//
// Prints one line per case and a verdict per goal; the exit code is 1 when
// a goal is not met.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "benchprocess.h"
#include "benchrecord.h"
#include "cpageshow.h"
#include "cprintpreview.h"
#include "cuiseam.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"

namespace {

constexpr int kRuns = 9;
constexpr double kPageGoalMs = 100.0;
constexpr double kEndOverStart = 1.5;
constexpr double kFirstPageGoalMs = 500.0;
constexpr int kDpi = 300;

struct Figures
{
    double median = 0.0;
    double max = 0.0;
    double best = 0.0;
};

Figures Summarise(const std::vector<double>& ms)
{
    Figures f;
    const auto least = std::minmax_element(ms.begin(), ms.end());
    f.best = *least.first;
    f.max = *least.second;
    f.median = BenchProcess::Median(QVector<double>(ms.begin(), ms.end()));
    return f;
}

// A view of 1000 x 600 (the page units; no parent) on the record.
std::unique_ptr<CWaveShow> FreshView(CComtradeFile* record)
{
    auto view = std::make_unique<CWaveShow>();
    view->resize(1000, 600);
    view->SetComtradeFile(record);
    return view;
}

// Runs the preview until its page view has drawn page 1, then closes it;
// the time from the start of the preview command to that paint is kept.
class PreviewSeam : public CUiSeam
{
public:
    QElapsedTimer clock;
    double firstPageMs = -1.0;
    int pages = 0;

    int execDialog(QDialog* dialog) override
    {
        auto* preview = qobject_cast<CPrintPreview*>(dialog);
        if (!preview)
            return Rejected;
        pages = preview->PageShow()->PageCount();
        bool drawn = false;
        QObject::connect(preview->PageShow(), &CPageShow::PagesDrawn, preview,
                         [&] { drawn = true; });
        // As the preview opens on a full HD screen.
        preview->setWindowState(Qt::WindowNoState);
        preview->setGeometry(CPrintPreview::OpeningGeometry(QRect(0, 0, 1920, 1080)));
        preview->show();
        QElapsedTimer limit;
        limit.start();
        while (!drawn && limit.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (drawn)
            firstPageMs = clock.nsecsElapsed() / 1e6;
        preview->hide();
        return Rejected;
    }
};

// The time zoom, from `start` down in steps of 1 %, at which the record
// prints on at most `pages` pages of the preview's printer.
double ZoomForPages(CComtradeFile* record, double start, qint64 pages)
{
    double zoom = start;
    for (int step = 0; step < 500; ++step) {
        record->m_showAttr.m_zoomX = zoom;
        auto view = FreshView(record);
        view->EnsurePrinter()->setResolution(kDpi);
        if (view->PrintPlan().PageCount() <= pages)
            break;
        zoom *= 0.99;
    }
    return zoom;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_leftMargin = 300;
    env->m_showGrid = true;

    auto record = BenchRecord::MakeRecord();
    CWaveShowAttr& attr = record->m_showAttr;
    bool pagesMet = true;
    bool previewMet = true;

    // ---- One printed page ----
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
    const QSize device = layout.paintRectPixels(kDpi).size();
    QImage image(device, QImage::Format_RGB32);
    const QString text = CWaveShow::PageText();
    std::printf("One page on %d x %d pixels (A4 landscape, %d dpi), %d runs a case\n",
                device.width(), device.height(), kDpi, kRuns);
    std::printf("%-6s %-7s %9s %11s %10s %10s %10s\n", "zoom", "place", "column", "pages",
                "median ms", "max ms", "best ms");
    const struct
    {
        const char* name;
        double zoom;
    } zooms[] = {{"1/32", 1.0 / 32.0}, {"1", 1.0}, {"16", 16.0}};
    bool firstPage = true;
    for (const auto& z : zooms) {
        attr.m_zoomX = z.zoom;
        PagePlan::Plan plan = FreshView(record.get())->PrintPlan();
        // The end is the last full-width page, so that the three pages
        // paint the same amount of trace.
        const int lastFull = std::max(0, (plan.span - plan.contentW) / plan.contentW);
        const int columns[] = {0, plan.columns / 2, lastFull};
        const char* places[] = {"start", "middle", "end"};
        double medians[3] = {0, 0, 0};
        for (int p = 0; p < 3; ++p) {
            const PagePlan::Page page = PagePlan::PageAt(plan, columns[p], text);
            std::vector<double> ms;
            for (int r = 0; r < kRuns + (firstPage ? 1 : 0); ++r) {
                auto view = FreshView(record.get());
                QElapsedTimer timer;
                timer.start();
                image.fill(Qt::white);
                {
                    QPainter painter(&image);
                    painter.setWorldTransform(
                        QTransform::fromScale(double(device.width()) / plan.g.pageW,
                                              double(device.height()) / plan.g.pageH));
                    painter.setBrush(QBrush(Qt::black));
                    view->PaintPage(&painter, plan, page);
                }
                const double t = timer.nsecsElapsed() / 1e6;
                // The program's first page of all loads its fonts: not a
                // cost of printing a page.
                if (firstPage) {
                    firstPage = false;
                    continue;
                }
                ms.push_back(t);
            }
            const Figures f = Summarise(ms);
            medians[p] = f.median;
            pagesMet = pagesMet && f.median <= kPageGoalMs && f.max <= kPageGoalMs;
            std::printf("%-6s %-7s %9d %11lld %10.2f %10.2f %10.2f\n", z.name, places[p],
                        columns[p], static_cast<long long>(plan.PageCount()), f.median, f.max,
                        f.best);
        }
        const double ratio = medians[2] / medians[0];
        pagesMet = pagesMet && ratio <= kEndOverStart;
        std::printf("%-6s end / start %.2f\n", z.name, ratio);
    }
    std::printf("goal: a page within %.0f ms (median and slowest) and end / start at most %.1f "
                "(medians): %s\n",
                kPageGoalMs, kEndOverStart, pagesMet ? "met" : "NOT MET");

    // ---- Preview: time to page 1 ----
    PreviewSeam seam;
    CUiSeam::install(&seam);
    std::printf("\nPreview, command to page 1 drawn, %d dpi printer, %d runs a case\n", kDpi,
                kRuns);
    std::printf("%-8s %6s %10s %10s\n", "zoom", "pages", "median ms", "max ms");
    const struct
    {
        qint64 pages;
        double startZoom;
    } previewCases[] = {{CWaveShow::kMaxPreviewPages, 1.0 / 4000.0},
                        {CWaveShow::kMaxPreviewPages, 1.0 / 1000.0},
                        {96, 1.0 / 400.0}};
    for (const auto& c : previewCases) {
        const double zoom = ZoomForPages(record.get(), c.startZoom,
                                         std::min(c.pages, CWaveShow::kMaxPreviewPages));
        attr.m_zoomX = zoom;
        char name[32];
        std::snprintf(name, sizeof name, "1/%.0f", 1.0 / zoom);
        std::vector<double> ms;
        bool failed = false;
        for (int r = 0; r < kRuns; ++r) {
            auto view = FreshView(record.get());
            view->EnsurePrinter()->setResolution(kDpi);
            seam.firstPageMs = -1.0;
            seam.pages = 0;
            seam.clock.start();
            view->PrintPreviewPage(nullptr);
            if (seam.firstPageMs < 0.0) {
                failed = true;
                break;
            }
            ms.push_back(seam.firstPageMs);
        }
        if (failed) {
            previewMet = false;
            std::printf("%-8s the preview did not show page 1\n", name);
            continue;
        }
        if (seam.pages > CWaveShow::kMaxPreviewPages) {
            previewMet = false;
            std::printf("%-8s %6d pages: over the preview's limit\n", name, seam.pages);
            continue;
        }
        const Figures f = Summarise(ms);
        previewMet = previewMet && f.median <= kFirstPageGoalMs;
        std::printf("%-8s %6d %10.2f %10.2f\n", name, seam.pages, f.median, f.max);
    }
    CUiSeam::install(nullptr);
    std::printf("goal: page 1 within %.0f ms of the command (medians): %s\n", kFirstPageGoalMs,
                previewMet ? "met" : "NOT MET");
    return pagesMet && previewMet ? 0 : 1;
}
