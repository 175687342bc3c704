// Cost per sample of the order-1 phasor series that the record preparation
// computes for every analogue channel, at 1200 Hz (24 samples per cycle) and
// 9600 Hz (192 per cycle), over one segment of 1,000,000 samples.
//
// The sliding transform should cost about the same per sample at both rates;
// the plain per-window sum is timed beside it for comparison. After the runs
// a summary prints ns/sample for each and the 9600/1200 ratio.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "benchsummary.h"
#include "cfourierfilter.h"

namespace {

constexpr unsigned int kSamples = 1000000;

// Raw-sample-like input: whole numbers of a 50 Hz wave with a harmonic.
std::vector<double> MakeInput(int rate)
{
    std::vector<double> x(kSamples);
    for (unsigned int i = 0; i < kSamples; ++i) {
        const double t = double(i) / rate;
        x[i] = std::round(12000 * std::sin(2 * M_PI * 50 * t + 0.4)
                          + 900 * std::sin(2 * M_PI * 250 * t));
    }
    return x;
}

struct Outputs
{
    std::vector<double> re, im, rms, angle;
    Outputs() : re(kSamples), im(kSamples), rms(kSamples), angle(kSamples) {}
};

// Items are samples; the summary after the runs turns the times into
// nanoseconds per sample.
void SetPerSample(benchmark::State& state)
{
    state.SetItemsProcessed(int64_t(state.iterations()) * kSamples);
}

// What the preparation calls per channel and segment.
void BM_PhasorSeries(benchmark::State& state)
{
    const int rate = int(state.range(0));
    const std::vector<double> x = MakeInput(rate);
    Outputs out;
    for (auto _ : state) {
        const bool ok = CFourierFilter::PhasorSeries(x.data(), kSamples, rate, 1, out.re.data(),
                                                     out.im.data(), out.rms.data(),
                                                     out.angle.data());
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(out.angle.data());
        benchmark::ClobberMemory();
    }
    SetPerSample(state);
}

// The block interface: tables, result allocation and the sliding transform.
void BM_ChannelCompute(benchmark::State& state)
{
    const int rate = int(state.range(0));
    std::vector<double> x = MakeInput(rate);
    CFourierFilter filter;
    for (auto _ : state) {
        WaveData data;
        data.numic = 1;
        data.rate = rate;
        data.samples = kSamples;
        data.input[0] = x.data();
        const bool ok = filter.ChannelCompute(data, 1);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(data.result[3]);
        FreeWaveResults(data);
    }
    SetPerSample(state);
}

// Every window summed afresh: 2 N products per sample.
void BM_DirectDft(benchmark::State& state)
{
    const int rate = int(state.range(0));
    const std::vector<double> x = MakeInput(rate);
    Outputs out;
    CFourierFilter filter;
    WaveData data;
    data.rate = rate;
    filter.InitTable(data, 1);
    for (auto _ : state) {
        const bool ok = filter.Dft(kSamples, x.data(), out.re.data(), out.im.data(),
                                   out.rms.data(), out.angle.data());
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(out.angle.data());
        benchmark::ClobberMemory();
    }
    SetPerSample(state);
}

BENCHMARK(BM_PhasorSeries)->Arg(1200)->Arg(9600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChannelCompute)->Arg(1200)->Arg(9600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectDft)->Arg(1200)->Arg(9600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    PerSampleReporter reporter(kSamples);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nns per sample (1,000,000 samples, order 1):\n");
    for (const char* name : {"BM_PhasorSeries", "BM_ChannelCompute", "BM_DirectDft"}) {
        const auto low = reporter.nsPerSample.find(std::string(name) + "/1200");
        const auto high = reporter.nsPerSample.find(std::string(name) + "/9600");
        if (low == reporter.nsPerSample.end() || high == reporter.nsPerSample.end())
            continue;
        std::printf("  %-18s 1200 Hz %8.2f   9600 Hz %8.2f   ratio %.2f\n", name, low->second,
                    high->second, high->second / low->second);
    }
    return 0;
}
