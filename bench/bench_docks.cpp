// Time of one cursor step in a record window whose five information docks
// are all visible: the step moves Line C and the window refreshes every
// visible dock (and the current page of the analysis view) at once. Records
// of 256 and 2048 analogue channels of 4000 samples, each with phasor
// series; every fifth channel a harmonic channel, every seventh a sequence
// component. Each page of the analysis view is made current in turn and
// Line C is stepped 100 times; the mean time of a step is printed for both
// records. The step's work must grow with the channels, not with their
// square: the 2048-channel step may cost at most 10 times the 256-channel
// one (8 times the channels). The exit code is 1 when a ratio is over.

#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "canalysisview1.h"
#include "ccomtradefile.h"
#include "cwavegraph.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"

namespace {

constexpr int kSamples = 4000;
constexpr int kSteps = 100;
constexpr double kMaxRatio = 10.0;
const char* const kPages[] = {"Current Value", "Vectogram", "Header File", "Configuration File"};

std::unique_ptr<CComtradeFile> MakeRecord(int channels)
{
    auto record = std::make_unique<CComtradeFile>();
    for (int j = 0; j < channels; ++j) {
        CAnaChannel channel;
        channel.m_index = j + 1;
        channel.m_name = QStringLiteral("U%1").arg(j + 1);
        channel.m_unit = j % 2 ? QStringLiteral("A") : QStringLiteral("kV");
        channel.m_a = 0.01;
        channel.m_showMode = j % 5 == 4 ? 201 + j % 30 : (j % 7 == 6 ? 121 + j % 6 : 0);
        channel.m_raw.resize(kSamples);
        channel.m_hasPhasor = true;
        channel.m_rms.resize(kSamples);
        channel.m_angle.resize(kSamples);
        channel.m_re.resize(kSamples);
        channel.m_im.resize(kSamples);
        const double phase = j * 0.7;
        for (int s = 0; s < kSamples; ++s) {
            channel.m_raw[s] = int(std::lround(9000 * std::sin(2 * M_PI * 50 * s / 4000.0 + phase)));
            const double angle = std::fmod(s * 4.5 + j * 40.0, 360.0);
            channel.m_rms[s] = 6364.0 + j;
            channel.m_angle[s] = angle;
            channel.m_re[s] = channel.m_rms[s] * std::cos(angle * M_PI / 180);
            channel.m_im[s] = channel.m_rms[s] * std::sin(angle * M_PI / 180);
        }
        record->m_analogs.append(channel);
        if (j < 2048)
            record->m_showAttr.m_anaGroup[j] = j;
    }
    record->m_analogCount = channels;
    record->m_rateCount = 1;
    record->m_sampleRates = {4000.0};
    record->m_sampleCounts = {kSamples};
    record->m_firstSampleOffset = -100;
    record->m_showAttr.m_sampleWidth = 2.0;
    record->m_showAttr.m_anaZoom = 1.0;
    record->m_showAttr.m_valueMode = 1;
    record->m_showAttr.m_lineBSample = 100.1;
    record->m_showAttr.m_lineCSample = 1000.1;
    return record;
}

// Mean ms of one cursor step per page of the analysis view.
void TimeSteps(int channels, double (&ms)[4])
{
    auto record = MakeRecord(channels);
    CWaveGraph graph;
    graph.resize(1600, 1000);
    graph.SetComtradeFile(*record);
    graph.show();
    for (QDockWidget* dock : {graph.WaveInfoDock(), graph.PowerFreqDock(), graph.SeqInfoDock(),
                              graph.HarmInfoDock(), graph.VectorInfoDock()})
        dock->show();
    QCoreApplication::processEvents();
    for (int page = 0; page < 4; ++page) {
        graph.AnalysisView()->m_pTab->setCurrentIndex(page);
        // The first step after a page change builds the rows; not timed.
        graph.MoveStepRight();
        QCoreApplication::processEvents();
        qint64 total = 0;
        for (int step = 0; step < kSteps; ++step) {
            QElapsedTimer timer;
            timer.start();
            graph.MoveStepRight();
            total += timer.nsecsElapsed();
            // The repaints the step asked for happen between steps, as they
            // would between key presses.
            QCoreApplication::processEvents();
        }
        ms[page] = double(total) / kSteps / 1e6;
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CWaveToolEnv::GetInstance()->m_leftMargin = 300;

    double small[4] = {0, 0, 0, 0};
    double large[4] = {0, 0, 0, 0};
    TimeSteps(256, small);
    TimeSteps(2048, large);
    std::printf("%-20s %14s %14s %8s\n", "current page", "256 ch ms", "2048 ch ms", "ratio");
    bool ok = true;
    for (int page = 0; page < 4; ++page) {
        const double ratio = large[page] / std::max(small[page], 1e-6);
        ok = ok && ratio <= kMaxRatio;
        std::printf("%-20s %14.3f %14.3f %8.2f\n", kPages[page], small[page], large[page], ratio);
    }
    std::printf("mean step per page, 2048 over 256 channels at most %.0f: %s\n", kMaxRatio,
                ok ? "within" : "OVER");
    return ok ? 0 : 1;
}
