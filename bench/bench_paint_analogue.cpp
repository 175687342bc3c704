// One paint of the analogue wave pane over a record of 100 channels and
// 1,000,000 samples at 4000 Hz, at time zoom 1/32, 1 and 16, scrolled to the
// start, the middle and the end. The pane is full HD (1920 x 1080, band
// height 30), which shows 36 bands. The goal is 10 ms of wall-clock time per
// paint at every zoom and position (the paint works on several threads, so
// one thread's processor time would hide part of it), for the median and
// for the slowest of the repetitions, and the time must not grow with the
// scroll position.
//
// The first paint of a fresh pane is what a user waits for when a record
// window opens, and is judged against the same 10 ms: timed from the pane's
// creation to its finished paint, in a fresh process at zoom 1/32, 1 and 16
// (nothing learned or allocated by an earlier paint; median and slowest of
// 9 processes; the process has done what the program does at start-up before
// a record window can open: the application font and the paint helpers'
// threads), and in this process at every zoom from 1/32 to 16.
//
// Prints every case with its verdict; the exit code is 1 when any goal is
// not met, the first paint in a fresh process included.
//
//   bench_paint_analogue [benchmark options]

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "benchprocess.h"
#include "benchrecord.h"
#include "benchstart.h"
#include "canalogueshow.h"
#include "ccomtradefile.h"
#include "cwavetoolenv.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kBandHeight = 30.0;
constexpr double kBudgetMs = 10.0;
constexpr int kRepetitions = 9;
constexpr int kFreshProcesses = 9;

// One record for every case, built on first use.
CComtradeFile* Record()
{
    static const std::unique_ptr<CComtradeFile> record = BenchRecord::MakeRecord(kBandHeight);
    return record.get();
}

// Per label: median and slowest wall time of one paint over the
// repetitions, in ms.
std::map<std::string, std::pair<double, double>> g_msPerPaint;

void SetUpEnvironment()
{
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_showLabel = true;
    env->m_showBaseLine = true;
    env->m_showTriggerLine = true;
}

using BenchStart::StartAsTheProgram;

// From the creation of a pane to its first finished paint. The pane is
// handed back, so that its end is not timed with its first paint.
double FirstPaintMs(CComtradeFile* record, double zoom, QImage* image,
                    std::unique_ptr<CAnalogueShow>& pane)
{
    record->m_showAttr.m_zoomX = zoom;
    QElapsedTimer timer;
    timer.start();
    pane = std::make_unique<CAnalogueShow>();
    pane->resize(kWidth, kHeight);
    pane->SetWaveFile(record);
    pane->SetHScrollPos(record->TotalWidthX() / 2);
    pane->render(image);
    return timer.nsecsElapsed() / 1e6;
}

// The child side of a fresh-process first paint: "--child first <zoom exponent>".
int RunChild(char** argv)
{
    const double zoom = std::pow(2.0, std::atof(argv[3]));
    std::unique_ptr<CComtradeFile> record;
    QImage image;
    std::unique_ptr<CAnalogueShow> pane;
    return BenchProcess::ReportChild(
        [&] {
            StartAsTheProgram();
            SetUpEnvironment();
            record = BenchRecord::MakeRecord(kBandHeight);
            image = QImage(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
            image.fill(0);
            return true;
        },
        [&](double&) {
            FirstPaintMs(record.get(), zoom, &image, pane);
            return true;
        });
}

const char* const kPositions[] = {"start", "middle", "end"};

void BM_PaintAnalogue(benchmark::State& state)
{
    const double zoom = std::pow(2.0, double(state.range(0)));
    const int position = int(state.range(1));
    CComtradeFile* record = Record();
    record->m_showAttr.m_zoomX = zoom;

    CAnalogueShow pane;
    pane.resize(kWidth, kHeight);
    pane.SetWaveFile(record);
    const int total = record->TotalWidthX();
    const int scroll = position == 0 ? 0 : position == 1 ? total / 2 : total - kWidth;
    pane.SetHScrollPos(scroll);

    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        pane.render(&image);
        benchmark::ClobberMemory();
    }
    const std::string name = "zoom 2^" + std::to_string(state.range(0)) + " "
                             + kPositions[position];
    state.SetLabel(name);
}

// The first paint of a fresh pane in this process, from its creation: its
// line stamps are learned from the painter as they are met, so this is the
// cost of a first look at a zoom.
void BM_FirstPaintAnalogue(benchmark::State& state)
{
    CComtradeFile* record = Record();
    const double zoom = std::pow(2.0, double(state.range(0)));
    // The image stands for the main window's backing store, which exists
    // before a record window opens in it: touched once here, as in the fresh
    // process, so the first repetition does not pay for its fresh pages.
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    for (auto _ : state) {
        std::unique_ptr<CAnalogueShow> pane;
        state.SetIterationTime(FirstPaintMs(record, zoom, &image, pane) / 1e3);
    }
    state.SetLabel("first paint zoom 2^" + std::to_string(state.range(0)));
}

class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate)
                continue;
            const double ms = run.GetAdjustedRealTime()
                * (run.time_unit == benchmark::kMillisecond ? 1.0 : 1e-6);
            if (run.aggregate_name == "median")
                g_msPerPaint[run.report_label].first = ms;
            else if (run.aggregate_name == "max")
                g_msPerPaint[run.report_label].second = ms;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

double Slowest(const std::vector<double>& v)
{
    return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
}

BENCHMARK(BM_PaintAnalogue)
    ->ArgsProduct({{-5, 0, 4}, {0, 1, 2}})
    ->Unit(benchmark::kNanosecond)
    ->Repetitions(kRepetitions)
    ->ComputeStatistics("max", Slowest)
    ->UseRealTime();

// One paint per repetition: each is a first paint, so none may be averaged
// away by later ones.
BENCHMARK(BM_FirstPaintAnalogue)
    ->DenseRange(-5, 4, 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ComputeStatistics("max", Slowest)
    ->UseManualTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (BenchProcess::IsChild(argc, argv))
        return argc > 3 ? RunChild(argv) : 1;
    StartAsTheProgram();
    SetUpEnvironment();

    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    bool within = true;
    auto judge = [&](const std::string& label, double median, double slowest) {
        const bool met = median > 0.0 && median <= kBudgetMs && slowest <= kBudgetMs;
        within = within && met;
        std::printf("  %-26s %8.3f ms median %8.3f ms slowest  %s\n", label.c_str(), median,
                    slowest, met ? "met" : "NOT MET");
    };
    std::printf("\nwall ms per paint, %d x %d, %d bands (goal: median and slowest <= %.0f ms):\n",
                kWidth, kHeight, int(kHeight / kBandHeight), kBudgetMs);
    for (int zoom : {-5, 0, 4}) {
        const std::string base = "zoom 2^" + std::to_string(zoom) + " ";
        double start = 0.0;
        double end = 0.0;
        for (const char* position : kPositions) {
            const auto it = g_msPerPaint.find(base + position);
            if (it == g_msPerPaint.end())
                continue;
            judge(base + position, it->second.first, it->second.second);
            if (std::string(position) == "start")
                start = it->second.first;
            if (std::string(position) == "end")
                end = it->second.first;
        }
        if (start > 0.0)
            std::printf("  %-26s end/start %.2f\n", base.c_str(), end / start);
    }
    std::printf("first paint of a fresh pane in this process:\n");
    for (int zoom = -5; zoom <= 4; ++zoom) {
        const std::string label = "first paint zoom 2^" + std::to_string(zoom);
        const auto it = g_msPerPaint.find(label);
        if (it != g_msPerPaint.end())
            judge(label, it->second.first, it->second.second);
    }
    std::printf("first paint of a fresh pane in a fresh process (%d processes):\n",
                kFreshProcesses);
    for (int zoom : {-5, 0, 4}) {
        const BenchProcess::Figures f = BenchProcess::Measure(
            {QStringLiteral("first"), QString::number(zoom)}, kFreshProcesses);
        const std::string label = "fresh process zoom 2^" + std::to_string(zoom);
        if (f.runs == 0) {
            std::printf("  %-26s no run succeeded  NOT MET\n", label.c_str());
            within = false;
            continue;
        }
        judge(label, f.ms, f.maxMs);
    }
    std::printf("%s\n", within ? "all goals met" : "GOAL NOT MET");
    return within ? 0 : 1;
}
