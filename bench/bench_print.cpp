// Time of one printed page of a record of 100 analogue channels and
// 1,000,000 samples at 4000 Hz: the first row of pages (its bands of
// traces, the axis column, both rulers and the footer) at the record's
// start, middle and end, painted onto an A4 landscape page image at 300 dots
// per inch as the printer would take it. The budget is 100 ms a page, and
// the end page must take at most 1.5 times as long as the start page (a page
// paints from the first sample of its own x range). The end page is the
// last full-width one. Prints one line per
// place and a verdict; the exit code is 1 when a figure is over.

#include <QApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <algorithm>
#include <cstdio>

#include "benchrecord.h"
#include "benchtiming.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"

namespace {

constexpr double kBudgetMs = 100.0;
constexpr double kEndOverStart = 1.5;
constexpr int kDpi = 300;

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_leftMargin = 300;
    env->m_showGrid = true;

    auto record = BenchRecord::MakeRecord();
    // Page units: a record window of 1000 x 600 (the view without a parent).
    CWaveShow view;
    view.resize(1000, 600);
    view.SetComtradeFile(record.get());

    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
    const QSize device = layout.paintRectPixels(kDpi).size();
    QImage image(device, QImage::Format_RGB32);
    const PagePlan::Plan plan = view.PrintPlan();
    const QString text = CWaveShow::PageText();
    // The end is the last full-width page, so that the three pages paint
    // the same amount of trace.
    const int lastFull = std::max(0, (plan.span - plan.contentW) / plan.contentW);
    const int columns[] = {0, plan.columns / 2, lastFull};
    const char* places[] = {"start", "middle", "end"};
    std::printf("%d x %d pages, %d x %d page units on %d x %d pixels\n", plan.rows, plan.columns,
                plan.g.pageW, plan.g.pageH, device.width(), device.height());
    std::printf("%-8s %8s %10s\n", "place", "column", "best ms");
    double ms[3] = {0, 0, 0};
    for (int p = 0; p < 3; ++p) {
        const PagePlan::Page page = PagePlan::PageAt(plan, columns[p], text);
        auto paint = [&] {
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setWorldTransform(QTransform::fromScale(
                double(device.width()) / plan.g.pageW, double(device.height()) / plan.g.pageH));
            painter.setBrush(QBrush(Qt::black));
            view.PaintPage(&painter, plan, page);
        };
        paint(); // the first page loads fonts; not timed
        ms[p] = BenchTiming::TimeMs(paint, 5);
        std::printf("%-8s %8d %10.2f\n", places[p], columns[p], ms[p]);
    }
    const double worst = std::max({ms[0], ms[1], ms[2]});
    const double ratio = ms[2] / ms[0];
    const bool ok = worst < kBudgetMs && ratio <= kEndOverStart;
    std::printf("slowest %.2f ms (budget %.0f ms), end / start %.2f (at most %.1f): %s\n", worst,
                kBudgetMs, ratio, kEndOverStart, ok ? "within" : "OVER");
    return ok ? 0 : 1;
}
