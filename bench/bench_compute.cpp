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
//
// On two records, 4000 Hz at 50 Hz (80 samples a cycle) and 5000 Hz at
// 60 Hz (83.33: no whole number), beside a plain sliding DFT of one series
// written here as the reference, it times what the analyses keep: the
// harmonic kernel's orders 0 to 13, the harmonic computation's pass over the
// record's segments (the same orders, kept in the record's series), the
// formula function of a harmonic's effective value, and on a 12-channel
// record the phase-sequence command's channels and the formula function of
// one sequence's effective value; the summary prints each per series it
// keeps against the reference of its record, with the goal of 1.5 times and
// whether it is met ("met" or "NOT MET", and a last line whether every goal
// is), and beside it, for information, the whole analysis per sample and the
// sequence analyses per phase read. These run 9 times: the median of the
// repetitions is judged, and the slowest is printed beside it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "benchsummary.h"
#include "ccomtradefile.h"
#include "computekernels.h"
#include "formulachannels.h"
#include "harmonickernels.h"
#include "impedancekernel.h"
#include "powerkernels.h"
#include "segmentwalk.h"
#include "sequenceharmonic.h"
#include "systemfrequency.h"

namespace {

constexpr int kSamples = 1000000;

// Channel-like input: a wave of the system frequency (50 Hz unless given)
// with its fifth harmonic and a little d.c., as values of whole raw numbers
// times a factor.
std::vector<double> MakeInput(int rate, double hz = 50.0)
{
    std::vector<double> x(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        const double t = double(i) / rate;
        x[size_t(i)] = 0.01 * std::round(12000 * std::sin(2 * M_PI * hz * t + 0.4)
                                         + 900 * std::sin(2 * M_PI * 5 * hz * t) + 150);
    }
    return x;
}

// The system frequency of a judged run: its second argument.
double SystemHz(const benchmark::State& state)
{
    return double(state.range(1));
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

// Amplitudes of every order 0 .. orders of the harmonic computation, at the
// system frequency hz.
void RunHarmonicOrders(benchmark::State& state, int orders, double hz = 50.0)
{
    const int rate = int(state.range(0));
    const std::vector<double> x = MakeInput(rate, hz);
    std::vector<std::vector<double>> y(orders + 1, std::vector<double>(kSamples));
    std::vector<double*> out;
    for (auto& v : y)
        out.push_back(v.data());
    for (auto _ : state) {
        HarmonicKernels::AllOrders(HarmonicKernels::Amplitude, kSamples, rate, x.data(), orders,
                                   out.data(), hz);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    SetPerSample(state);
}

void BM_HarmonicAllOrders(benchmark::State& state)
{
    RunHarmonicOrders(state, kHarmonicOrders);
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

// The reference for the analyses that keep one-cycle phasors: a plain
// sliding DFT of one series at order 1, written as a textbook loop (the
// window sum turned by one step per sample, X(i + 1) = (X(i) + x(i) -
// x(i - N)) e^{jw}), keeping the magnitude 2 |X| / N of every sample.
void SlidingDftReference(const double* x, int c, int n, double* out)
{
    const double w = 2.0 * M_PI / n;
    const double cr = std::cos(w);
    const double ci = std::sin(w);
    double re = 0.0;
    double im = 0.0;
    for (int k = 0; k < n && k < c; ++k) {
        re += x[k] * std::cos(w * k);
        im -= x[k] * std::sin(w * k);
    }
    for (int i = n; i < c; ++i) {
        out[i] = 2.0 * std::sqrt(re * re + im * im) / n;
        const double a = re + x[i] - x[i - n];
        const double b = im;
        re = a * cr - b * ci;
        im = a * ci + b * cr;
    }
}

void BM_SlidingDftReference(benchmark::State& state)
{
    const int rate = int(state.range(0));
    const double hz = SystemHz(state);
    const std::vector<double> x = MakeInput(rate, hz);
    std::vector<double> out(kSamples);
    for (auto _ : state) {
        SlidingDftReference(x.data(), kSamples, SystemFrequency::CycleSamples(rate, hz),
                            out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    SetPerSample(state);
}

// The harmonic computation's orders 0 .. 13 (amplitudes): 14 series kept.
constexpr int kKeptOrders = 13;

void BM_HarmonicOrders0To13(benchmark::State& state)
{
    RunHarmonicOrders(state, kKeptOrders, SystemHz(state));
}

// A 12-channel record of 1,000,000 samples at the rate: four three-phase
// sets (Ia1, Ib1, Ic1, ... Ic4), waves of the system frequency hz with their
// fifth harmonic, as raw numbers. The sequence analyses read the first set,
// the harmonic ones its first channel.
void TwelveChannelRecord(CComtradeFile& record, int rate, double hz)
{
    record.m_lineFreq = hz;
    record.m_rateCount = 1;
    record.m_sampleRates = {double(rate)};
    record.m_sampleCounts = {kSamples};
    for (int c = 0; c < 12; ++c) {
        CAnaChannel channel;
        channel.m_index = c + 1;
        channel.m_name = QStringLiteral("I%1%2").arg(QChar('a' + c % 3)).arg(c / 3 + 1);
        channel.m_a = 0.01;
        channel.m_raw.resize(kSamples);
        const double shift = -2.0 * M_PI / 3.0 * (c % 3) + 0.2 * (c / 3);
        for (int i = 0; i < kSamples; ++i) {
            const double t = double(i) / rate;
            channel.m_raw[i] = int(std::lround(12000 * std::sin(2 * M_PI * hz * t + shift)
                                               + 900 * std::sin(2 * M_PI * 5 * hz * t)));
        }
        channel.m_valid = QBitArray(kSamples, true);
        record.m_analogs.append(channel);
    }
    record.m_analogCount = 12;
    record.m_totalChannels = 12;
}

// The harmonic computation's every-order pass over the record's segments, as
// the computation runs it: orders 0 .. 13 (14 series kept) of the channel,
// each segment's kernel writing into the series of the whole record.
void BM_HarmonicComputation(benchmark::State& state)
{
    CComtradeFile record;
    TwelveChannelRecord(record, int(state.range(0)), SystemHz(state));
    const SegmentTable table = SegmentTableOf(record);
    const CAnaChannel* source = FindAnalogExact(record, QStringLiteral("Ia1"));
    for (auto _ : state) {
        QVector<QVector<double>> series = RunPerSegment(
            table, source, kKeptOrders + 1,
            [hz = table.systemHz](const double* x, int c, int r, double* const* y) {
                HarmonicKernels::AllOrders(HarmonicKernels::Amplitude, c, r, x, kKeptOrders, y,
                                           hz);
            },
            true);
        benchmark::DoNotOptimize(series);
    }
    SetPerSample(state);
}

// The formula function of a harmonic's effective value: one channel of the
// third harmonic (its four phasor series kept).
void BM_FormulaHarmonic(benchmark::State& state)
{
    CComtradeFile record;
    TwelveChannelRecord(record, int(state.range(0)), SystemHz(state));
    for (auto _ : state) {
        CAnaChannel out = FormulaChannels::HarmonicChannel(
            record, record.m_analogs.at(0), FormulaChannels::EffectiveKind, 3,
            QStringLiteral("Ia1_H3"));
        benchmark::DoNotOptimize(out);
    }
    SetPerSample(state);
}

// The phase-sequence command's channels from the first set: three input
// copies and three sequence channels, each with its four phasor series.
void BM_SequenceChannels(benchmark::State& state)
{
    CComtradeFile record;
    TwelveChannelRecord(record, int(state.range(0)), SystemHz(state));
    SequenceChoice choice;
    choice.nameA = QStringLiteral("Ia1");
    choice.nameB = QStringLiteral("Ib1");
    choice.nameC = QStringLiteral("Ic1");
    for (auto _ : state) {
        QList<CAnaChannel> out;
        BuildSequenceChannels(record, choice, out);
        benchmark::DoNotOptimize(out);
    }
    SetPerSample(state);
}

// The formula function of the positive sequence's effective value: one
// channel kept from the three phases.
void BM_FormulaSequence(benchmark::State& state)
{
    CComtradeFile record;
    TwelveChannelRecord(record, int(state.range(0)), SystemHz(state));
    const QList<CAnaChannel>& a = record.m_analogs;
    for (auto _ : state) {
        bool made = false;
        CAnaChannel out = FormulaChannels::SequenceChannel(
            record, a.at(0), a.at(1), a.at(2), FormulaChannels::EffectiveKind,
            FormulaChannels::PositiveSequence, true, QStringLiteral("L_I1"), made);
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
// The cases judged against the reference are repeated, and the reference
// with them, so that one slow repetition (the system stalling while it finds
// memory for the kept series, say) shows as the slowest without deciding the
// median.
constexpr int kJudgedRepetitions = 9;
// Each judged case on a record whose cycle holds whole samples (4000 Hz at
// 50 Hz: 80) and on one whose cycle does not (5000 Hz at 60 Hz: 83.33).
void JudgedRecords(benchmark::internal::Benchmark* b)
{
    b->Args({4000, 50})->Args({5000, 60})->Unit(benchmark::kMillisecond)
        ->Repetitions(kJudgedRepetitions);
}
BENCHMARK(BM_SlidingDftReference)->Apply(JudgedRecords);
BENCHMARK(BM_HarmonicOrders0To13)->Apply(JudgedRecords);
BENCHMARK(BM_HarmonicComputation)->Apply(JudgedRecords);
BENCHMARK(BM_FormulaHarmonic)->Apply(JudgedRecords);
BENCHMARK(BM_SequenceChannels)->Apply(JudgedRecords);
BENCHMARK(BM_FormulaSequence)->Apply(JudgedRecords);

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

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0.0 : n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

double Slowest(const std::vector<double>& v)
{
    return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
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

    // Against the reference's one series (wall-clock ns per sample of the
    // record), every analysis is judged per series it keeps: the reference
    // keeps one series, the harmonic computation one per order (14), a
    // phasor channel four (real, imaginary, magnitude, angle), so the
    // command's six channels keep 24 and the formula's one channel 4. That
    // is the scale on which the sequence analyses were first found slow
    // (their whole result counted per kept series). The cost per phase read
    // is printed for information only: three phasors are the least either
    // analysis needs, but no sequence analysis could come within 1.5 times
    // of one series per phase while it keeps four or more series per phase.
    // Each record is judged against the reference run on it.
    int judged = 0;
    int met = 0;
    for (const char* record : {"4000/50", "5000/60"}) {
        const std::string tail = std::string("/") + record;
        const auto reference = reporter.repeatedNsPerSample.find("BM_SlidingDftReference" + tail);
        if (reference == reporter.repeatedNsPerSample.end())
            continue;
        const double ref = Median(reference->second);
        std::printf("\nns per sample at %s Hz (rate / system frequency) against the sliding DFT "
                    "reference (median %.2f, slowest %.2f of %zu), goal: median within 1.5x per "
                    "kept series:\n",
                    record, ref, Slowest(reference->second), reference->second.size());
        std::printf("  %-30s %8s   %-12s %-8s %14s %9s  %s\n", "", "ns/series", "ratio", "goal",
                    "slowest ratio", "whole", "per phase read (ratio)");
        const struct
        {
            const char* name;
            const char* text;
            double series;
            double phases;
        } shares[] = {
            {"BM_HarmonicOrders0To13", "harmonics 0 .. 13", 14.0, 1.0},
            {"BM_HarmonicComputation", "harmonic computation (14 kept)", 14.0, 1.0},
            {"BM_FormulaHarmonic", "formula harmonic (4 kept)", 4.0, 1.0},
            {"BM_SequenceChannels", "sequence channels (24 kept)", 24.0, 3.0},
            {"BM_FormulaSequence", "formula sequence (4 kept)", 4.0, 3.0}};
        for (const auto& share : shares) {
            const auto run = reporter.repeatedNsPerSample.find(share.name + tail);
            if (run == reporter.repeatedNsPerSample.end())
                continue;
            const double whole = Median(run->second);
            const double ns = whole / share.series;
            const double perPhase = whole / share.phases;
            const bool ok = ns <= 1.5 * ref;
            ++judged;
            met += ok ? 1 : 0;
            std::printf("  %-30s %8.2f   ratio %-6.2f %-8s %14.2f %9.2f  %.2f (%.2f)\n",
                        share.text, ns, ns / ref, ok ? "met" : "NOT MET",
                        Slowest(run->second) / share.series / ref, whole, perPhase,
                        perPhase / ref);
        }
    }
    if (judged > 0) {
        if (met == judged)
            std::printf("\nevery goal met (%d of %d)\n", met, judged);
        else
            std::printf("\ngoals NOT MET: %d of %d\n", judged - met, judged);
    }
    return 0;
}
