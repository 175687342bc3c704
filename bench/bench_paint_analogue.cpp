// One paint of the analogue wave pane over a record of 100 channels and
// 1,000,000 samples at 4000 Hz, at time zoom 1/32, 1 and 16, scrolled to the
// start, the middle and the end. The pane is full HD (1920 x 1080, band
// height 30), which shows 36 bands. The budget is 10 ms per paint (median
// of the repetitions) at every zoom and position, and the time must not
// grow with the scroll position: a summary after the runs prints the median
// ms per paint (wall and processor time) and the end/start ratio of each
// zoom. The first paint of a fresh pane at each zoom is timed apart (it
// learns the line stamps it meets).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "benchrecord.h"
#include "canalogueshow.h"
#include "ccomtradefile.h"
#include "cwavetoolenv.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kBandHeight = 30.0;
constexpr double kBudgetMs = 10.0;

// One record for every case, built on first use.
CComtradeFile* Record()
{
    static const std::unique_ptr<CComtradeFile> record = BenchRecord::MakeRecord(kBandHeight);
    return record.get();
}

// Per label: median wall time and processor time of one paint over the
// repetitions, in ms. The paint runs on one thread, so on a busy machine the
// processor time is the steadier of the two.
std::map<std::string, std::pair<double, double>> g_msPerPaint;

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

// The first paint of a fresh pane: its line stamps are learned from the
// painter as they are met, so this is the cost of a first look at a zoom.
void BM_FirstPaintAnalogue(benchmark::State& state)
{
    const double zoom = std::pow(2.0, double(state.range(0)));
    CComtradeFile* record = Record();
    record->m_showAttr.m_zoomX = zoom;
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        auto pane = std::make_unique<CAnalogueShow>();
        pane->resize(kWidth, kHeight);
        pane->SetWaveFile(record);
        pane->SetHScrollPos(record->TotalWidthX() / 2);
        state.ResumeTiming();
        pane->render(&image);
        benchmark::ClobberMemory();
        state.PauseTiming();
        pane.reset();
        state.ResumeTiming();
    }
    state.SetLabel("first paint zoom 2^" + std::to_string(state.range(0)));
}

class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                g_msPerPaint[run.report_label] = {run.GetAdjustedRealTime() / 1e6,
                                                  run.GetAdjustedCPUTime() / 1e6};
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

BENCHMARK(BM_PaintAnalogue)
    ->ArgsProduct({{-5, 0, 4}, {0, 1, 2}})
    ->Unit(benchmark::kNanosecond)
    ->Repetitions(7)
    ->UseRealTime();

BENCHMARK(BM_FirstPaintAnalogue)
    ->DenseRange(-5, 4, 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_showLabel = true;
    env->m_showBaseLine = true;
    env->m_showTriggerLine = true;

    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nmedian ms per paint, %d x %d, %d bands (budget %.0f ms):\n", kWidth, kHeight,
                int(kHeight / kBandHeight), kBudgetMs);
    bool within = true;
    for (int zoom : {-5, 0, 4}) {
        const std::string base = "zoom 2^" + std::to_string(zoom) + " ";
        double start = 0.0;
        double end = 0.0;
        for (const char* position : kPositions) {
            const auto it = g_msPerPaint.find(base + position);
            if (it == g_msPerPaint.end())
                continue;
            std::printf("  %-18s %8.3f ms wall %8.3f ms cpu\n", (base + position).c_str(),
                        it->second.first, it->second.second);
            within = within && it->second.second <= kBudgetMs;
            if (std::string(position) == "start")
                start = it->second.second;
            if (std::string(position) == "end")
                end = it->second.second;
        }
        if (start > 0.0)
            std::printf("  %-18s end/start %.2f (cpu)\n", base.c_str(), end / start);
    }
    std::printf("%s\n", within ? "all paints within budget" : "BUDGET EXCEEDED");
    return 0;
}
