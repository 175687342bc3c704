// Time of the wave view's copies on a record of 100 analogue channels and
// 1,000,000 samples at 4000 Hz: a rubber-band selection of 1000 x 400
// pixels and a zone copy 1000 pixels wide, at time zoom 1/32, 1 and 16,
// at the record's start, middle and end. Each copy renders its pieces, cuts
// and composes the picture and hands it to the clipboard. The goal is
// 100 ms of wall-clock time for every copy a user makes at every zoom and
// place, the first one included (a slow single copy is what a user
// remembers, so the slowest is judged as well as the median), and the time
// must not grow with the place. Prints one line per case (median and
// slowest of the runs) and a verdict; the exit code is 1 when the goal is
// not met.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "benchrecord.h"
#include "ccomtradefile.h"
#include "ctimeaxisshow.h"
#include "cuiseam.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"

namespace {

using BenchRecord::kRate;
using BenchRecord::kSamples;
using BenchRecord::MakeRecord;
constexpr double kBudgetMs = 100.0;
constexpr int kRepeats = 9;
constexpr int kNameWidth = 300;

// Accepts every dialog (the copy options stay all on) and counts messages.
class BenchSeam : public CUiSeam
{
public:
    int messages = 0;
    int execDialog(QDialog* dialog) override
    {
        dialog->accept();
        return dialog->result();
    }
    int message(QWidget*, int, const QString&, const QString&, int, int) override
    {
        ++messages;
        return Ok;
    }
};

void Send(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
          Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A 1000 x 400 band in the analogue waveforms, copied on release.
void SelectionCopy(CWaveShow& view)
{
    const QPoint from(kNameWidth + 3 + 20, 60);
    const QPoint to(from.x() + 999, from.y() + 399);
    view.BeginSelectionCopy();
    Send(&view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Send(&view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    Send(&view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

double Median(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_leftMargin = kNameWidth;
    env->m_showGrid = true;
    BenchSeam seam;
    CUiSeam::install(&seam);

    auto record = MakeRecord();
    CWaveShow view;
    view.resize(kNameWidth + 3 + 1100, 600);
    view.SetComtradeFile(record.get());
    CWaveShowAttr& attr = record->m_showAttr;

    const double zooms[] = {1.0 / 32, 1.0, 16.0};
    const char* places[] = {"start", "middle", "end"};
    double worst = 0.0;
    double slowest = 0.0;
    bool flat = true;
    std::printf("%-8s %-10s %-8s %12s %12s\n", "zoom", "copy", "place", "median ms",
                "slowest ms");
    for (double zoom : zooms) {
        attr.m_zoomX = zoom;
        view.TimeAxisShow()->UpdateScrollRange();
        const int total = record->TotalWidthX();
        const int positions[] = {0, total / 2, std::max(0, total - 1100)};
        for (int kind = 0; kind < 2; ++kind) {
            double first = 0.0;
            for (int p = 0; p < 3; ++p) {
                // The selection starts 20 pixels into the pane; the zone's
                // lines are 1000 pixels apart from the same place.
                view.SetScrollPos(positions[p]);
                const double left = record->XToSample(positions[p] + 20);
                const double right = record->XToSample(positions[p] + 20 + 999);
                attr.m_lineBTime = record->m_firstSampleOffset + left * 1000.0 / kRate;
                attr.m_lineCTime = record->m_firstSampleOffset + right * 1000.0 / kRate;
                auto run = [&] {
                    if (kind == 0)
                        SelectionCopy(view);
                    else
                        view.CopyZone();
                };
                // Every copy is timed, the first at a place and zoom too.
                std::vector<double> ms;
                for (int r = 0; r < kRepeats; ++r) {
                    QElapsedTimer timer;
                    timer.start();
                    run();
                    ms.push_back(timer.nsecsElapsed() / 1.0e6);
                }
                const double median = Median(ms);
                const double slowestRun = *std::max_element(ms.begin(), ms.end());
                worst = std::max(worst, median);
                slowest = std::max(slowest, slowestRun);
                if (p == 0)
                    first = median;
                else if (median > 2.0 * first + 5.0)
                    flat = false;
                std::printf("%-8g %-10s %-8s %12.2f %12.2f  %s\n", zoom,
                            kind == 0 ? "selection" : "zone", places[p], median, slowestRun,
                            median <= kBudgetMs && slowestRun <= kBudgetMs ? "met" : "NOT MET");
            }
        }
    }
    CUiSeam::install(nullptr);
    const bool ok = worst <= kBudgetMs && slowest <= kBudgetMs && flat && seam.messages == 0;
    std::printf("goal: every copy (median and slowest of %d runs) <= %.0f ms, flat with the "
                "place, no message\n",
                kRepeats, kBudgetMs);
    std::printf("slowest median %.2f ms, slowest copy %.2f ms, %s with the place, %d messages: "
                "goal %s\n",
                worst, slowest, flat ? "flat" : "GROWING", seam.messages, ok ? "met" : "NOT MET");
    return ok ? 0 : 1;
}
