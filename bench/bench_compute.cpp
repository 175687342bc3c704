// Cost per sample of the computations' kernels, at 1200 Hz (24 samples per
// cycle) and 9600 Hz (192 per cycle), over one segment of 1,000,000 samples:
// the base computation's r.m.s. value and angle, frequency and moving
// average (the fault report runs them on every channel), the power
// computation's three-phase power with either algorithm (six series), and
// the impedance kernel with both of its methods, and, reported per sample
// and order, the harmonic computation's every-order analysis (orders 1 to
// 12) and the harmonic command's channel builder (orders 1 to 8).
//
// Each kernel should cost about the same per sample at both rates: window
// sums come from block sums, not from the whole window at every sample. The
// r.m.s. summed over the whole window at every sample is timed beside them
// as the direct computation. After the runs a summary prints ns/sample for
// each and the 9600/1200 ratio.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "benchsummary.h"
#include "ccomtradefile.h"
#include "computekernels.h"
#include "harmonickernels.h"
#include "impedancekernel.h"
#include "powerkernels.h"
#include "sequenceharmonic.h"
#include "systemfrequency.h"

namespace {

constexpr int kSamples = 1000000;

// Channel-like input: a 50 Hz wave with a harmonic and a little d.c., as
// values of whole raw numbers times a factor.
std::vector<double> MakeInput(int rate)
{
    std::vector<double> x(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        const double t = double(i) / rate;
        x[size_t(i)] = 0.01 * std::round(12000 * std::sin(2 * M_PI * 50 * t + 0.4)
                                         + 900 * std::sin(2 * M_PI * 250 * t) + 150);
    }
    return x;
}

void SetPerSample(benchmark::State& state)
{
    state.SetItemsProcessed(int64_t(state.iterations()) * kSamples);
}

void BM_RmsAngle(benchmark::State& state)
{
    const int rate = int(state.range(0));
    const std::vector<double> x = MakeInput(rate);
    std::vector<double> r(kSamples), phi(kSamples);
    for (auto _ : state) {
        ComputeKernels::RmsAngle(x.data(), kSamples, rate, r.data(), phi.data());
        benchmark::DoNotOptimize(r.data());
        benchmark::DoNotOptimize(phi.data());
        benchmark::ClobberMemory();
    }
    SetPerSample(state);
}

void BM_Frequency(benchmark::State& state)
{
    const int rate = int(state.range(0));
    const std::vector<double> x = MakeInput(rate);
    std::vector<double> f(kSamples);
    for (auto _ : state) {
        ComputeKernels::Frequency(x.data(), kSamples, rate, f.data());
        benchmark::DoNotOptimize(f.data());
        benchmark::ClobberMemory();
    }
    SetPerSample(state);
}

void BM_MovingAverage(benchmark::State& state)
{
    const int rate = int(state.range(0));
    const std::vector<double> x = MakeInput(rate);
    std::vector<double> m(kSamples);
    for (auto _ : state) {
        ComputeKernels::MovingAverage(x.data(), kSamples, SystemFrequency::CycleSamples(rate),
                                      m.data());
        benchmark::DoNotOptimize(m.data());
        benchmark::ClobberMemory();
    }
    SetPerSample(state);
}

// The r.m.s. with every window summed afresh: W products per sample.
void BM_DirectRms(benchmark::State& state)
{
    const int rate = int(state.range(0));
    const int w = SystemFrequency::CycleSamples(rate);
    const std::vector<double> x = MakeInput(rate);
    std::vector<double> r(kSamples);
    for (auto _ : state) {
        for (int i = w; i < kSamples; ++i) {
            double s = 0.0;
            for (int k = i - w; k < i; ++k)
                s += x[size_t(k)] * x[size_t(k)];
            r[size_t(i)] = std::sqrt(s / w);
        }
        benchmark::DoNotOptimize(r.data());
        benchmark::ClobberMemory();
    }
    SetPerSample(state);
}

// Three phase currents and voltages of a fault: 50 Hz waves with a little
// d.c. and a harmonic, voltages about 50 times the currents.
struct PhaseInputs
{
    std::vector<double> phase[6]; // Ia, Ib, Ic, Ua, Ub, Uc
    explicit PhaseInputs(int rate)
    {
        for (int k = 0; k < 6; ++k) {
            const double amplitude = k < 3 ? 120.0 : 5700.0;
            const double shift = -2.0 * M_PI / 3.0 * (k % 3) + (k < 3 ? 0.0 : 1.1);
            phase[k].resize(kSamples);
            for (int i = 0; i < kSamples; ++i) {
                const double t = double(i) / rate;
                phase[k][size_t(i)] = amplitude * std::cos(2 * M_PI * 50 * t + shift)
                                      + 0.05 * amplitude * std::cos(2 * M_PI * 150 * t)
                                      + 0.02 * amplitude;
            }
        }
    }
};

// A phase-to-earth loop with compensation and the phase shift, so every
// part of the kernel runs.
void RunImpedance(benchmark::State& state, int algorithm)
{
    const int rate = int(state.range(0));
    const PhaseInputs in(rate);
    std::vector<double> r(kSamples), x(kSamples);
    for (auto _ : state) {
        CalcImpedance(1, algorithm, kSamples, unsigned(rate), in.phase[0].data(),
                      in.phase[1].data(), in.phase[2].data(), in.phase[3].data(),
                      in.phase[4].data(), in.phase[5].data(), 0.67, true, 10.0, r.data(),
                      x.data());
        benchmark::DoNotOptimize(r.data());
        benchmark::DoNotOptimize(x.data());
        benchmark::ClobberMemory();
    }
    SetPerSample(state);
}

// Three-phase P, Q, S and power factor of the fault's phases.
void ThreePhasePower(benchmark::State& state, int algorithm)
{
    const int rate = int(state.range(0));
    const PhaseInputs in(rate);
    std::vector<double> p(kSamples), q(kSamples), s(kSamples), pf(kSamples);
    for (auto _ : state) {
        PowerKernels::ThreePhasePower(algorithm, kSamples, unsigned(rate), in.phase[0].data(),
                                      in.phase[1].data(), in.phase[2].data(), in.phase[3].data(),
                                      in.phase[4].data(), in.phase[5].data(), true, 10.0,
                                      p.data(), q.data(), s.data(), pf.data());
        benchmark::DoNotOptimize(p.data());
        benchmark::DoNotOptimize(pf.data());
        benchmark::ClobberMemory();
    }
    SetPerSample(state);
}

void BM_ImpedanceFourier(benchmark::State& state)
{
    RunImpedance(state, FullCycleFourier);
}

void BM_ImpedanceThreePoint(benchmark::State& state)
{
    RunImpedance(state, ThreePointProduct);
}

void BM_PowerPhasors(benchmark::State& state)
{
    ThreePhasePower(state, PowerKernels::kFundamentalPhasors);
}

void BM_PowerIntegral(benchmark::State& state)
{
    ThreePhasePower(state, PowerKernels::kPowerIntegral);
}

// Every order 0 .. 12 of the harmonic computation (12 is within the order
// limit at both rates), amplitude kind; the summary divides by 12 orders.
constexpr int kHarmonicOrders = 12;

void BM_HarmonicAllOrders(benchmark::State& state)
{
    const int rate = int(state.range(0));
    const std::vector<double> x = MakeInput(rate);
    std::vector<std::vector<double>> y(kHarmonicOrders + 1, std::vector<double>(kSamples));
    std::vector<double*> out;
    for (auto& v : y)
        out.push_back(v.data());
    for (auto _ : state) {
        HarmonicKernels::AllOrders(HarmonicKernels::Amplitude, kSamples, rate, x.data(),
                                   kHarmonicOrders, out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    SetPerSample(state);
}

// The harmonic command's builder, H = 8, amplitudes only: the Fourier
// filter's sliding transform per order.
constexpr int kHarmonicBuildOrders = 8;

void BM_HarmonicBuild(benchmark::State& state)
{
    const int rate = int(state.range(0));
    const std::vector<double> x = MakeInput(rate);
    CComtradeFile record;
    record.m_rateCount = 1;
    record.m_sampleRates = {double(rate)};
    record.m_sampleCounts = {kSamples};
    CAnaChannel channel;
    channel.m_name = "Ia";
    channel.m_raw.resize(kSamples);
    for (int i = 0; i < kSamples; ++i)
        channel.m_raw[i] = int(std::lround(x[size_t(i)] * 100));
    record.m_analogs.append(channel);
    record.m_analogCount = 1;
    const HarmonicChoice choice{QStringLiteral("Ia"), kHarmonicBuildOrders, false, true};
    for (auto _ : state) {
        QList<CAnaChannel> out;
        BuildHarmonicChannels(record, choice, out);
        benchmark::DoNotOptimize(out);
    }
    SetPerSample(state);
}

BENCHMARK(BM_RmsAngle)->Arg(1200)->Arg(9600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frequency)->Arg(1200)->Arg(9600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovingAverage)->Arg(1200)->Arg(9600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectRms)->Arg(1200)->Arg(9600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImpedanceFourier)->Arg(1200)->Arg(9600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImpedanceThreePoint)->Arg(1200)->Arg(9600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HarmonicAllOrders)->Arg(1200)->Arg(9600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PowerPhasors)->Arg(1200)->Arg(9600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PowerIntegral)->Arg(1200)->Arg(9600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HarmonicBuild)->Arg(1200)->Arg(9600)->Unit(benchmark::kMillisecond);

// One summary line: the ns per sample (and per order, with `orders` above
// 1) at both rates and their ratio; nothing when a run is missing.
void PrintRates(const PerSampleReporter& reporter, const char* name, int orders)
{
    const auto low = reporter.nsPerSample.find(std::string(name) + "/1200");
    const auto high = reporter.nsPerSample.find(std::string(name) + "/9600");
    if (low == reporter.nsPerSample.end() || high == reporter.nsPerSample.end())
        return;
    std::printf("  %-22s 1200 Hz %8.2f   9600 Hz %8.2f   ratio %.2f\n", name,
                low->second / orders, high->second / orders, high->second / low->second);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    PerSampleReporter reporter(kSamples);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nns per sample (1,000,000 samples):\n");
    for (const char* name : {"BM_RmsAngle", "BM_Frequency", "BM_MovingAverage", "BM_DirectRms",
                             "BM_PowerPhasors", "BM_PowerIntegral", "BM_ImpedanceFourier",
                             "BM_ImpedanceThreePoint"})
        PrintRates(reporter, name, 1);
    std::printf("\nns per sample and order:\n");
    PrintRates(reporter, "BM_HarmonicAllOrders", kHarmonicOrders);
    PrintRates(reporter, "BM_HarmonicBuild", kHarmonicBuildOrders);
    return 0;
}
