// Time of one paint of the status waveforms: 100 status channels of
// 1,000,000 samples (three rate segments), the pane tall enough to show every
// row, at time zooms from 1/32 to 16 and with the view at the record's start,
// middle and end. The goal is 20 ms of wall-clock time for every paint at
// any zoom and position, the first paint of the pane included: the median
// and the slowest of the repetitions are both judged.
//
// The channels mix long runs with fast toggling (down to a change at every
// sample), so that the hatching and the edges are exercised at every zoom.
// Prints one line per case (median and slowest of the repetitions) and a
// verdict; the exit code is 1 when the goal is not met.

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "ccomtradefile.h"
#include "cdigitalshow.h"
#include "cwavetoolenv.h"

namespace {

constexpr int kChannels = 100;
constexpr int kSamples = 1000000;
constexpr double kBudgetMs = 20.0;
constexpr int kRepeats = 15;

std::unique_ptr<CComtradeFile> MakeRecord()
{
    auto record = std::make_unique<CComtradeFile>();
    record->m_rateCount = 3;
    record->m_sampleRates = {4000.0, 1000.0, 4000.0};
    record->m_sampleCounts = {400000, 200000, 400000};
    record->m_firstSampleOffset = -100;
    for (int i = 0; i < kChannels; ++i) {
        CDgtChannel channel;
        channel.m_index = i + 1;
        channel.m_name = QStringLiteral("Status %1").arg(i + 1);
        QByteArray values(kSamples, 0);
        // Runs of 1 to 997 samples; every tenth channel toggles at each
        // sample.
        const int run = i % 10 == 0 ? 1 : 1 + (i * 37) % 997;
        char v = 0;
        for (int k = 0; k < kSamples; ++k) {
            if (k % run == 0)
                v = v ? 0 : 1;
            values[k] = v;
        }
        channel.m_values = values;
        channel.m_operated = true;
        record->m_digitals.append(channel);
    }
    record->m_digitalCount = kChannels;
    CWaveShowAttr& attr = record->m_showAttr;
    attr.m_dgtAreaMode = 0;
    attr.m_dgtHeight = 20.0;
    attr.m_dgtZoom = 1.0;
    attr.m_sampleWidth = 2.0;
    attr.m_lineCSample = 500000.1;
    attr.m_lineBSample = 250000.1;
    return record;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CWaveToolEnv::GetInstance()->m_showBaseLine = true;

    auto record = MakeRecord();
    CDigitalShow pane;
    pane.resize(1200, kChannels * 20 + 20);
    pane.SetData(record.get());
    // The image stands for the window's backing store, which exists and has
    // been drawn before a record shows in it.
    QImage target(pane.size(), QImage::Format_RGB32);
    target.fill(Qt::white);
    // What the program's window has done before a record shows: the
    // application's font made (loading the font configuration).
    QFontMetrics(QApplication::font()).height();
    QElapsedTimer firstTimer;
    firstTimer.start();
    pane.render(&target);
    const double firstMs = firstTimer.nsecsElapsed() / 1.0e6;
    std::printf("first paint of the pane %.2f ms: %s\n", firstMs,
                firstMs <= kBudgetMs ? "met" : "NOT MET");

    const double zooms[] = {1.0 / 32, 1.0 / 8, 0.5, 1.0, 4.0, 16.0};
    const char* places[] = {"start", "middle", "end"};
    double worst = 0.0;
    double slowest = firstMs;
    std::printf("%-10s %-8s %12s %12s\n", "zoom", "place", "median ms", "slowest ms");
    for (double zoom : zooms) {
        record->m_showAttr.m_zoomX = zoom;
        const int total = record->TotalWidthX();
        const int positions[] = {0, total / 2, std::max(0, total - pane.width() / 2)};
        for (int p = 0; p < 3; ++p) {
            pane.SetHScrollPos(positions[p]);
            std::vector<double> ms;
            for (int r = 0; r < kRepeats; ++r) {
                QElapsedTimer timer;
                timer.start();
                pane.render(&target);
                ms.push_back(timer.nsecsElapsed() / 1.0e6);
            }
            std::sort(ms.begin(), ms.end());
            const double median = ms[ms.size() / 2];
            worst = std::max(worst, median);
            slowest = std::max(slowest, ms.back());
            std::printf("%-10g %-8s %12.2f %12.2f  %s\n", zoom, places[p], median, ms.back(),
                        median <= kBudgetMs && ms.back() <= kBudgetMs ? "met" : "NOT MET");
        }
    }
    const bool ok = worst <= kBudgetMs && slowest <= kBudgetMs;
    std::printf("goal: every paint (median and slowest) <= %.0f ms; slowest median %.2f ms, "
                "slowest paint %.2f ms: goal %s\n",
                kBudgetMs, worst, slowest, ok ? "met" : "NOT MET");
    return ok ? 0 : 1;
}
