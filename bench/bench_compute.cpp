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
// each and the 9600/1200 ratio. These figures are for information.
//
// Then what the user waits for, judged: each analysis as the user runs it,
// timed in a fresh process of its own (bench/benchprocess.h) from the start
// of its run to its kept results, so its first run is the one timed, beside
// a plain reference that does the same job, timed the same way in a fresh
// process of its own. Nothing an earlier case allocated, touched or learned
// is left for a later one, so a verdict does not depend on which cases run
// or in which order. The analyses and their references run alternately,
// several processes each, and the medians are compared.
//
// The cases, on two records, 4000 Hz at 50 Hz (80 samples a cycle) and
// 5000 Hz at 60 Hz (83.33: no whole number):
//  - on a 12-channel record of a faulted line (see "Analyses as the user
//    runs them"): the harmonic computation (orders 0 to 13), the power
//    computation by either algorithm, the impedance computation by either
//    method and the fault phase selection, each the computation's whole
//    Compute() with its result channels, against a reference of its own;
//  - per series kept, against a plain sliding DFT of one series: the
//    harmonic kernel's orders 0 to 13, the formula function of a harmonic's
//    effective value, and on a 12-channel record the phase-sequence
//    command's channels and the formula function of one sequence's
//    effective value.
// Both sides keep their outputs in memory of the same kind: the analyses
// take their result series and samples without a fill (FreshSeries), and so
// do the references (the Series below, and Store), except where a reference
// adds into a series, which it then fills with zeros first as any plain loop
// must; the inputs are read into fresh arrays alike.
//
// Every ratio is printed (wall-clock, which is what the user waits for; the
// processor time's ratio beside it for information) and judged at 1.5 times;
// the program ends with 1 when any ratio is over that, or when a run did not
// compute.
//
//   bench_compute [--cases=REGEX] [--runs=N] [benchmark options]
//
// --cases keeps the judged cases whose name ("HarmonicComputation/4000/50")
// the regular expression finds, and then leaves out the kernels unless a
// --benchmark_filter is given too; --runs sets the processes per side
// (default 7).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "benchprocess.h"
#include "benchsummary.h"
#include "ccomtradefile.h"
#include "cfaultphasecompute.h"
#include "charmoniccompute.h"
#include "cimpedcompute.h"
#include "computekernels.h"
#include "cpowercompute.h"
#include "formulachannels.h"
#include "freshsamples.h"
#include "freshseries.h"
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

// ---- What the user waits for, in fresh processes ----

// A series of a reference, in memory taken as the analyses take their
// result series: no fill (FreshSeries), unless one is asked for.
class Series
{
public:
    Series() = default;
    explicit Series(int n) : m_values(FreshSeries::Doubles(n)), m_data(m_values.data()), m_n(n) {}
    Series(int n, double fill) : Series(n) { std::fill(m_data, m_data + n, fill); }
    Series(const Series&) = delete;
    Series& operator=(const Series&) = delete;
    Series(Series&& other) noexcept { *this = std::move(other); }
    Series& operator=(Series&& other) noexcept
    {
        m_values.swap(other.m_values);
        std::swap(m_data, other.m_data);
        std::swap(m_n, other.m_n);
        return *this;
    }
    double& operator[](size_t i) { return m_data[i]; }
    double operator[](size_t i) const { return m_data[i]; }
    double* data() { return m_data; }
    const double* data() const { return m_data; }
    int size() const { return m_n; }
    const double* begin() const { return m_data; }
    const double* end() const { return m_data + m_n; }

private:
    QVector<double> m_values;
    double* m_data = nullptr;
    int m_n = 0;
};

// One judged run: false when it did not compute.
using Operation = std::function<bool()>;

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
    // The first cycle takes the values one cycle later.
    for (int i = 0; i < n && i + n < c; ++i)
        out[i] = out[i + n];
}

Operation SlidingDftReferenceCase(int rate, double hz)
{
    auto x = std::make_shared<std::vector<double>>(MakeInput(rate, hz));
    auto kept = std::make_shared<Series>();
    return [=] {
        Series out(kSamples);
        SlidingDftReference(x->data(), kSamples, SystemFrequency::CycleSamples(rate, hz),
                            out.data());
        *kept = std::move(out);
        return true;
    };
}

// The harmonic computation's orders 0 .. 13 (amplitudes): 14 series kept.
constexpr int kKeptOrders = 13;

Operation HarmonicOrdersCase(int rate, double hz)
{
    auto x = std::make_shared<std::vector<double>>(MakeInput(rate, hz));
    auto kept = std::make_shared<std::vector<QVector<double>>>();
    return [=] {
        std::vector<QVector<double>> y;
        std::vector<double*> out;
        for (int h = 0; h <= kKeptOrders; ++h) {
            y.push_back(FreshSeries::Doubles(kSamples));
            out.push_back(y.back().data());
        }
        HarmonicKernels::AllOrders(HarmonicKernels::Amplitude, kSamples, rate, x->data(),
                                   kKeptOrders, out.data(), hz);
        *kept = std::move(y);
        return true;
    };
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

// The formula function of a harmonic's effective value: one channel of the
// third harmonic (its four phasor series kept).
Operation FormulaHarmonicCase(int rate, double hz)
{
    auto record = std::make_shared<CComtradeFile>();
    TwelveChannelRecord(*record, rate, hz);
    auto kept = std::make_shared<CAnaChannel>();
    return [=] {
        *kept = FormulaChannels::HarmonicChannel(*record, record->m_analogs.at(0),
                                                 FormulaChannels::EffectiveKind, 3,
                                                 QStringLiteral("Ia1_H3"));
        return kept->m_raw.size() == kSamples;
    };
}

// The phase-sequence command's channels from the first set: three input
// copies and three sequence channels, each with its four phasor series.
Operation SequenceChannelsCase(int rate, double hz)
{
    auto record = std::make_shared<CComtradeFile>();
    TwelveChannelRecord(*record, rate, hz);
    auto kept = std::make_shared<QList<CAnaChannel>>();
    return [=] {
        SequenceChoice choice;
        choice.nameA = QStringLiteral("Ia1");
        choice.nameB = QStringLiteral("Ib1");
        choice.nameC = QStringLiteral("Ic1");
        BuildSequenceChannels(*record, choice, *kept);
        return kept->size() == 6;
    };
}

// The formula function of the positive sequence's effective value: one
// channel kept from the three phases.
Operation FormulaSequenceCase(int rate, double hz)
{
    auto record = std::make_shared<CComtradeFile>();
    TwelveChannelRecord(*record, rate, hz);
    auto kept = std::make_shared<CAnaChannel>();
    return [=] {
        const QList<CAnaChannel>& a = record->m_analogs;
        bool made = false;
        *kept = FormulaChannels::SequenceChannel(*record, a.at(0), a.at(1), a.at(2),
                                                 FormulaChannels::EffectiveKind,
                                                 FormulaChannels::PositiveSequence, true,
                                                 QStringLiteral("L_I1"), made);
        return made;
    };
}

// ---- Analyses as the user runs them, against plain references ----
//
// Each analysis runs as the runner runs it, on a 12-channel record of
// 1,000,000 samples stored as recorders store them (phase currents in A and
// voltages in V as raw numbers with a factor and offset each, a phase A to
// earth fault at sample 900,000): Compute() on the computation's own copy of
// the record, which keeps its result channels there. A run that does not
// compute (Compute fails, a result channel is missing, no fault phase is
// found) is failed. Beside each, a plain reference does the same job as a
// textbook would write it, with -O2 and nothing clever: the channels' values
// read into arrays, one-cycle windows as running sums and a recursive
// sliding DFT over N = rate / system frequency whole samples (so at 5000 Hz
// and 60 Hz over 83 samples, where the analyses take the exact 83.33),
// results stored as the same computed channels.

constexpr int kFaultSample = 900000;

// IA, IB, IC, UA, UB, UC and six channels of another bay. Before the fault
// every phase carries 1 A at -20 - 120 p degrees and 81.6 V at -120 p; from
// the fault on phase A carries 20 A at -80 degrees with 0.3 of its voltage.
void AnalysisRecord(CComtradeFile& record, int rate, double hz)
{
    record.m_lineFreq = hz;
    record.m_rateCount = 1;
    record.m_sampleRates = {double(rate)};
    record.m_sampleCounts = {kSamples};
    const char* names[12] = {"IA", "IB", "IC", "UA", "UB", "UC",
                             "I2A", "I2B", "I2C", "U2A", "U2B", "U2C"};
    for (int c = 0; c < 12; ++c) {
        const int p = c % 3;
        const bool voltage = (c / 3) % 2 == 1;
        CAnaChannel channel;
        channel.m_index = c + 1;
        channel.m_name = QLatin1String(names[c]);
        channel.m_unit = channel.m_fileUnit = voltage ? QStringLiteral("V")
                                                      : QStringLiteral("A");
        channel.m_a = voltage ? 0.005 : 0.001;
        channel.m_b = voltage ? 0.01 : 0.002;
        channel.m_raw.resize(kSamples);
        const double w = 2 * M_PI * hz / rate;
        for (int i = 0; i < kSamples; ++i) {
            const bool faulted = c < 6 && p == 0 && i >= kFaultSample;
            double v;
            if (voltage)
                v = 81.6 * (faulted ? 0.3 : 1.0) * std::sin(w * i - 2 * M_PI / 3 * p);
            else
                v = faulted ? 20.0 * std::sin(w * i - 80 * M_PI / 180)
                            : std::sin(w * i - (20 + 120 * p) * M_PI / 180);
            channel.m_raw[i] = int(std::lround((v - channel.m_b) / channel.m_a));
        }
        channel.m_valid = QBitArray(kSamples, true);
        record.m_analogs.append(channel);
    }
    record.m_analogCount = 12;
    record.m_totalChannels = 12;
}

std::shared_ptr<CComtradeFile> MadeAnalysisRecord(int rate, double hz)
{
    auto record = std::make_shared<CComtradeFile>();
    AnalysisRecord(*record, rate, hz);
    return record;
}

// The values a x raw + b of the channel of the name, read plainly.
Series BaseValues(const CComtradeFile& record, const QString& name)
{
    Series x(kSamples);
    for (const CAnaChannel& channel : record.m_analogs) {
        if (channel.m_name != name)
            continue;
        const int* raw = channel.m_raw.constData();
        for (int i = 0; i < kSamples; ++i)
            x[size_t(i)] = raw[i] * channel.m_a + channel.m_b;
        break;
    }
    return x;
}

// A recursive sliding DFT at angle w per sample over windows of n samples:
// X(i) of the window i - n .. i - 1, phase from its first sample, for every
// i >= n into re and im (the first n left as they are).
void SlidingDft(const double* x, int c, int n, double w, double* re, double* im)
{
    const double cr = std::cos(w);
    const double ci = std::sin(w);
    double a = 0.0;
    double b = 0.0;
    for (int k = 0; k < n && k < c; ++k) {
        a += x[k] * std::cos(w * k);
        b -= x[k] * std::sin(w * k);
    }
    for (int i = n; i < c; ++i) {
        re[i] = a;
        im[i] = b;
        const double d = a + x[i] - x[i - n];
        const double e = b;
        a = d * cr - e * ci;
        b = d * ci + e * cr;
    }
}

// The first cycle of a result takes the values one cycle later.
void RepeatFirstCycle(Series& y, int n)
{
    for (int i = 0; i < n && i + n < y.size(); ++i)
        y[size_t(i)] = y[size_t(i + n)];
}

// A result channel stored plainly: a factor from the largest value, raw
// numbers rounded half away from zero, every sample valid; it takes the
// place of a channel of the same name. Its samples are taken without a
// fill, as the analyses take theirs.
void Store(CComtradeFile& record, const char* name, const QString& unit, int code,
           const Series& values)
{
    double largest = 1e-9;
    for (double v : values)
        largest = std::max(largest, std::fabs(v));
    CAnaChannel channel;
    channel.m_name = QLatin1String(name);
    channel.m_unit = channel.m_fileUnit = unit;
    channel.m_showMode = code;
    channel.m_a = largest / 32000.0;
    int* raw = FreshSeries::TakeUnfilledSamples(channel, kSamples);
    for (int i = 0; i < kSamples; ++i) {
        const double v = values[size_t(i)] / channel.m_a;
        raw[i] = v > 0.0 ? int(v + 0.5) : int(v - 0.5);
    }
    for (int c = 0; c < record.m_analogs.size(); ++c) {
        if (record.m_analogs.at(c).m_name == channel.m_name) {
            record.m_analogs[c] = channel;
            return;
        }
    }
    record.m_analogs.append(channel);
}

// Whether the record holds every result channel.
bool Produced(const CComtradeFile& record, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (!FindAnalogExact(record, QLatin1String(name))) {
            std::fprintf(stderr, "no result channel %s\n", name);
            return false;
        }
    }
    return true;
}

const char* const kPhaseNames[6] = {"IA", "IB", "IC", "UA", "UB", "UC"};

// The faulted line's channels into the members of Ia, Ib, Ic, Ua, Ub, Uc.
void NamePhases(std::initializer_list<QString*> members)
{
    int k = 0;
    for (QString* member : members)
        *member = QLatin1String(kPhaseNames[k++]);
}

// The harmonic computation's orders 0 .. 13 of IA, amplitudes: 14 channels.
Operation HarmonicComputation(int rate, double hz)
{
    const auto record = MadeAnalysisRecord(rate, hz);
    auto compute = std::make_shared<CHarmonicCompute>();
    compute->m_calcMethod = CHarmonicCompute::EveryOrderMethod;
    compute->m_maxOrder = kKeptOrders;
    compute->m_rawWaveName = QStringLiteral("IA");
    compute->m_outWaveName = QStringLiteral("IA");
    compute->m_outAmplitude = true;
    compute->SetWaveList(*record);
    return [=] {
        return compute->Compute() == 0 && Produced(compute->m_file, {"IA_V0", "IA_V1", "IA_V13"});
    };
}

Operation HarmonicReference(int rate, double hz)
{
    const auto record = MadeAnalysisRecord(rate, hz);
    const int n = SystemFrequency::CycleSamples(rate, hz);
    return [=] {
        const QString unit = QStringLiteral("A");
        const Series x = BaseValues(*record, QStringLiteral("IA"));
        Series mean(kSamples), d(kSamples), re(kSamples), im(kSamples);
        double sum = 0.0;
        for (int i = 0; i < n; ++i)
            sum += x[size_t(i)];
        for (int i = n; i < kSamples; ++i) {
            mean[size_t(i)] = sum / n;
            sum += x[size_t(i)] - x[size_t(i - n)];
        }
        RepeatFirstCycle(mean, n);
        Store(*record, "R_V0", unit, 200, mean);
        for (int i = 0; i < kSamples; ++i)
            d[size_t(i)] = x[size_t(i)] - mean[size_t(i)];
        for (int h = 1; h <= kKeptOrders; ++h) {
            Series y(kSamples);
            SlidingDft(d.data(), kSamples, n, 2 * M_PI * h / n, re.data(), im.data());
            for (int i = n; i < kSamples; ++i)
                y[size_t(i)] = 2.0 * std::sqrt(re[size_t(i)] * re[size_t(i)]
                                               + im[size_t(i)] * im[size_t(i)]) / n;
            RepeatFirstCycle(y, n);
            const std::string name = "R_V" + std::to_string(h);
            Store(*record, name.c_str(), unit, 200 + h, y);
        }
        return true;
    };
}

// The power computation's three-phase P, Q, S and power factor of the
// faulted line, by either algorithm.
Operation PowerComputation(int rate, double hz, int algorithm)
{
    const auto record = MadeAnalysisRecord(rate, hz);
    auto compute = std::make_shared<CPowerCompute>();
    compute->m_calcType = CPowerCompute::ThreePhaseAll;
    compute->m_algorithm = algorithm;
    NamePhases({&compute->m_chIa, &compute->m_chIb, &compute->m_chIc, &compute->m_chUa,
                &compute->m_chUb, &compute->m_chUc});
    compute->m_outWaveName = QStringLiteral("L");
    compute->SetWaveList(*record);
    return [=] {
        return compute->Compute() == 0
               && Produced(compute->m_file, {"L_P", "L_Q", "L_S", "L_Cos"});
    };
}

// P, Q, S and the power factor of three phases from the sums a = P N and
// b = Q N of each sample (the integral) or the phasor sums, stored.
void StorePower(CComtradeFile& record, Series& p, Series& q, int n)
{
    Series s(kSamples), pf(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        const double m = std::sqrt(p[size_t(i)] * p[size_t(i)] + q[size_t(i)] * q[size_t(i)]);
        s[size_t(i)] = m;
        pf[size_t(i)] = m > 0.0 ? p[size_t(i)] / m : 0.0;
    }
    RepeatFirstCycle(p, n);
    RepeatFirstCycle(q, n);
    RepeatFirstCycle(s, n);
    RepeatFirstCycle(pf, n);
    const QString none;
    Store(record, "R_P", QStringLiteral("W"), 140, p);
    Store(record, "R_Q", QStringLiteral("Var"), 141, q);
    Store(record, "R_S", QStringLiteral("VA"), 142, s);
    Store(record, "R_Cos", none, 143, pf);
}

Operation PowerPhasorsReference(int rate, double hz)
{
    const auto record = MadeAnalysisRecord(rate, hz);
    const int n = SystemFrequency::CycleSamples(rate, hz);
    return [=] {
        // Sums of the three phases: zeros to add to.
        Series p(kSamples, 0.0), q(kSamples, 0.0);
        Series re(kSamples), im(kSamples), ure(kSamples), uim(kSamples);
        for (int ph = 0; ph < 3; ++ph) {
            const Series i = BaseValues(*record, QLatin1String(kPhaseNames[ph]));
            const Series u = BaseValues(*record, QLatin1String(kPhaseNames[ph + 3]));
            SlidingDft(i.data(), kSamples, n, 2 * M_PI / n, re.data(), im.data());
            SlidingDft(u.data(), kSamples, n, 2 * M_PI / n, ure.data(), uim.data());
            const double scale = 2.0 / (double(n) * n);
            for (int k = n; k < kSamples; ++k) {
                const size_t j = size_t(k);
                p[j] += scale * (ure[j] * re[j] + uim[j] * im[j]);
                q[j] += scale * (uim[j] * re[j] - ure[j] * im[j]);
            }
        }
        StorePower(*record, p, q, n);
        return true;
    };
}

Operation PowerIntegralReference(int rate, double hz)
{
    const auto record = MadeAnalysisRecord(rate, hz);
    const int n = SystemFrequency::CycleSamples(rate, hz);
    const int quarter = n / 4;
    return [=] {
        // Sums of the three phases: zeros to add to.
        Series same(kSamples, 0.0), shifted(kSamples, 0.0);
        for (int ph = 0; ph < 3; ++ph) {
            const Series i = BaseValues(*record, QLatin1String(kPhaseNames[ph]));
            const Series u = BaseValues(*record, QLatin1String(kPhaseNames[ph + 3]));
            for (int k = 0; k < kSamples; ++k) {
                same[size_t(k)] += i[size_t(k)] * u[size_t(k)];
                const int at = k + quarter < kSamples ? k + quarter : k + quarter - n;
                shifted[size_t(k)] += i[size_t(at)] * u[size_t(k)];
            }
        }
        Series p(kSamples), q(kSamples);
        double sp = 0.0;
        double sq = 0.0;
        for (int k = 0; k < n; ++k) {
            sp += same[size_t(k)];
            sq += shifted[size_t(k)];
        }
        for (int k = n; k < kSamples; ++k) {
            p[size_t(k)] = sp / n;
            q[size_t(k)] = sq / n;
            sp += same[size_t(k)] - same[size_t(k - n)];
            sq += shifted[size_t(k)] - shifted[size_t(k - n)];
        }
        StorePower(*record, p, q, n);
        return true;
    };
}

// The impedance computation's phase A to earth loop (K = 0.67, current
// turned by 10 degrees), by either algorithm.
Operation ImpedanceComputation(int rate, double hz, int algorithm)
{
    const auto record = MadeAnalysisRecord(rate, hz);
    auto compute = std::make_shared<CImpedCompute>();
    NamePhases({&compute->m_chIa, &compute->m_chIb, &compute->m_chIc, &compute->m_chUa,
                &compute->m_chUb, &compute->m_chUc});
    compute->m_faultType = compute->m_faultTypes.value(0);
    compute->m_algorithm = algorithm;
    compute->m_k0 = 0.67;
    compute->m_currentShift = true;
    compute->m_shiftAngle = 10.0;
    compute->m_outResistanceName = QStringLiteral("R");
    compute->m_outReactanceName = QStringLiteral("X");
    compute->SetWaveList(*record);
    return [=] { return compute->Compute() == 0 && Produced(compute->m_file, {"R", "X"}); };
}

// The reference's loop of phase A to earth, filtered by the cosine filter:
// current and voltage.
void FilteredLoopReference(const CComtradeFile& record, int n, Series& current, Series& voltage)
{
    const Series ia = BaseValues(record, QStringLiteral("IA"));
    const Series ib = BaseValues(record, QStringLiteral("IB"));
    const Series ic = BaseValues(record, QStringLiteral("IC"));
    const Series ua = BaseValues(record, QStringLiteral("UA"));
    Series loop(kSamples), re(kSamples), im(kSamples);
    for (int k = 0; k < kSamples; ++k) {
        const size_t j = size_t(k);
        loop[j] = ia[j] + 0.67 * (ia[j] + ib[j] + ic[j]);
    }
    current = Series(kSamples);
    voltage = Series(kSamples);
    SlidingDft(loop.data(), kSamples, n, 2 * M_PI / n, re.data(), im.data());
    for (int k = n; k < kSamples; ++k)
        current[size_t(k)] = 2.0 / n * re[size_t(k)];
    SlidingDft(ua.data(), kSamples, n, 2 * M_PI / n, re.data(), im.data());
    for (int k = n; k < kSamples; ++k)
        voltage[size_t(k)] = 2.0 / n * re[size_t(k)];
    RepeatFirstCycle(current, n);
    RepeatFirstCycle(voltage, n);
}

Operation ImpedanceFourierReference(int rate, double hz)
{
    const auto record = MadeAnalysisRecord(rate, hz);
    const int n = SystemFrequency::CycleSamples(rate, hz);
    const double th = 10.0 * M_PI / 180.0;
    return [=] {
        Series current, voltage;
        FilteredLoopReference(*record, n, current, voltage);
        Series ire(kSamples), iim(kSamples), ure(kSamples), uim(kSamples), r(kSamples),
            x(kSamples);
        SlidingDft(current.data(), kSamples, n, 2 * M_PI / n, ire.data(), iim.data());
        SlidingDft(voltage.data(), kSamples, n, 2 * M_PI / n, ure.data(), uim.data());
        for (int k = n; k < kSamples; ++k) {
            const size_t j = size_t(k);
            const double a = ire[j] * std::cos(th) + iim[j] * std::sin(th);
            const double b = iim[j] * std::cos(th) - ire[j] * std::sin(th);
            const double d = a * a + b * b;
            r[j] = (ure[j] * a + uim[j] * b) / d;
            x[j] = (uim[j] * a - ure[j] * b) / d;
        }
        RepeatFirstCycle(r, n);
        RepeatFirstCycle(x, n);
        Store(*record, "RR", QStringLiteral("Ohm"), 150, r);
        Store(*record, "RX", QStringLiteral("Ohm"), 151, x);
        return true;
    };
}

Operation ImpedanceThreePointReference(int rate, double hz)
{
    const auto record = MadeAnalysisRecord(rate, hz);
    const int n = SystemFrequency::CycleSamples(rate, hz);
    const double c2 = std::cos(4 * M_PI / n);
    const double th = 10.0 * M_PI / 180.0;
    return [=] {
        Series current, voltage;
        FilteredLoopReference(*record, n, current, voltage);
        Series r(kSamples), x(kSamples);
        // The samples before the first whole window and its two points.
        std::fill(r.data(), r.data() + n + 2, 0.0);
        std::fill(x.data(), x.data() + n + 2, 0.0);
        for (int k = n + 2; k < kSamples; ++k) {
            const size_t j = size_t(k);
            const double i0 = current[j - 2], i1 = current[j - 1], i2 = current[j];
            const double u0 = voltage[j - 2], u1 = voltage[j - 1], u2 = voltage[j];
            const double den = i0 * i0 + i2 * i2 - 2 * i1 * i1 * c2;
            const double z2 = (u0 * u0 + u2 * u2 - 2 * u1 * u1 * c2) / den;
            const double rt = (u0 * i0 + u2 * i2 - 2 * u1 * i1 * c2) / den;
            const double xt = std::sqrt(std::max(z2 - rt * rt, 0.0));
            r[j] = rt * std::cos(th) - xt * std::sin(th);
            x[j] = xt * std::cos(th) + rt * std::sin(th);
        }
        Store(*record, "RR", QStringLiteral("Ohm"), 150, r);
        Store(*record, "RX", QStringLiteral("Ohm"), 151, x);
        return true;
    };
}

// The fault phase selection on the faulted line: it must name the fault.
Operation FaultPhaseComputation(int rate, double hz)
{
    const auto record = MadeAnalysisRecord(rate, hz);
    auto compute = std::make_shared<CFaultPhaseCompute>();
    NamePhases({&compute->m_channelIa, &compute->m_channelIb, &compute->m_channelIc,
                &compute->m_channelUa, &compute->m_channelUb, &compute->m_channelUc});
    return [=] {
        // What the runner does from the user's choice on: the channels
        // handed over, then the computation.
        compute->SetWaveList(*record);
        if (compute->Compute() != 0)
            return false;
        if (compute->m_result != compute->m_faultTypes.value(0)) {
            std::fprintf(stderr, "no phase A to earth fault found: %s\n",
                         qPrintable(compute->m_result));
            return false;
        }
        return true;
    };
}

// The rule's work done plainly: the six channels read, the inception found
// by the change of each phase current over one cycle (N whole samples), and
// the cycle r.m.s. values of the currents and the residual sums and the
// one-cycle changes of the phase differences over the five cycles the
// decision reads.
Operation FaultPhaseReference(int rate, double hz)
{
    const auto record = MadeAnalysisRecord(rate, hz);
    const int n = SystemFrequency::CycleSamples(rate, hz);
    const double start = 0.1;
    return [=] {
        Series x[6];
        for (int c = 0; c < 6; ++c)
            x[c] = BaseValues(*record, QLatin1String(kPhaseNames[c]));
        int t = 0;
        int counts[3] = {0, 0, 0};
        for (int k = n; k < kSamples && t == 0; ++k) {
            for (int p = 0; p < 3; ++p) {
                const bool over = std::fabs(x[p][size_t(k)] - x[p][size_t(k - n)]) > start;
                counts[p] = over ? counts[p] + 1 : 0;
                if (counts[p] >= 3)
                    t = k;
            }
        }
        if (t == 0) {
            std::fprintf(stderr, "the reference found no fault\n");
            return false;
        }
        double values = 0.0;
        for (int k = t - n; k < t + 4 * n && k < kSamples; ++k) {
            double sums[5] = {0, 0, 0, 0, 0};
            for (int j = k - n; j < k; ++j) {
                const size_t m = size_t(j);
                const double i0 = x[0][m] + x[1][m] + x[2][m];
                const double u0 = x[3][m] + x[4][m] + x[5][m];
                sums[0] += x[0][m] * x[0][m];
                sums[1] += x[1][m] * x[1][m];
                sums[2] += x[2][m] * x[2][m];
                sums[3] += i0 * i0;
                sums[4] += u0 * u0;
            }
            for (double sum : sums)
                values += std::sqrt(sum / n);
            for (int p = 0; p < 3; ++p) {
                const int o = (p + 1) % 3;
                values += (x[p][size_t(k)] - x[o][size_t(k)])
                          - (x[p][size_t(k - n)] - x[o][size_t(k - n)]);
            }
        }
        benchmark::DoNotOptimize(values);
        return true;
    };
}

// Every timed operation of a child process, by name.
using Setup = std::function<Operation(int rate, double hz)>;
const std::map<std::string, Setup>& Operations()
{
    static const std::map<std::string, Setup> operations = {
        {"SlidingDftReference", SlidingDftReferenceCase},
        {"HarmonicOrders0To13", HarmonicOrdersCase},
        {"FormulaHarmonic", FormulaHarmonicCase},
        {"SequenceChannels", SequenceChannelsCase},
        {"FormulaSequence", FormulaSequenceCase},
        {"HarmonicComputation", HarmonicComputation},
        {"HarmonicReference", HarmonicReference},
        {"PowerPhasorsComputation",
         [](int rate, double hz) {
             return PowerComputation(rate, hz, PowerKernels::kFundamentalPhasors);
         }},
        {"PowerPhasorsReference", PowerPhasorsReference},
        {"PowerIntegralComputation",
         [](int rate, double hz) {
             return PowerComputation(rate, hz, PowerKernels::kPowerIntegral);
         }},
        {"PowerIntegralReference", PowerIntegralReference},
        {"ImpedanceFourierComputation",
         [](int rate, double hz) { return ImpedanceComputation(rate, hz, FullCycleFourier); }},
        {"ImpedanceFourierReference", ImpedanceFourierReference},
        {"ImpedanceThreePointComputation",
         [](int rate, double hz) { return ImpedanceComputation(rate, hz, ThreePointProduct); }},
        {"ImpedanceThreePointReference", ImpedanceThreePointReference},
        {"FaultPhaseComputation", FaultPhaseComputation},
        {"FaultPhaseReference", FaultPhaseReference},
    };
    return operations;
}

// Processor time of this process, in ms.
double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Child side: "--child <operation> <rate> <hz>". The record and the
// computation are made before the clock starts; the one run is timed. Its
// processor time is the second figure.
int RunChild(char** argv)
{
    const auto found = Operations().find(argv[2]);
    if (found == Operations().end())
        return 1;
    const int rate = std::atoi(argv[3]);
    const double hz = std::atof(argv[4]);
    Operation operation;
    return BenchProcess::ReportChild(
        [&] {
            operation = found->second(rate, hz);
            return bool(operation);
        },
        [&](double& cpuMs) {
            const double before = CpuMs();
            const bool ok = operation();
            cpuMs = CpuMs() - before;
            return ok;
        });
}

// A judged case: the operation, its reference, and how many series of the
// reference's kind the operation keeps (its time is divided by that: 1 for
// an analysis against a reference of the same job, 14 for the harmonic
// kernel's orders against one sliding DFT, 4 per phasor channel kept).
struct JudgedCase
{
    const char* name;
    const char* reference;
    const char* text;
    double series;
};
// The per-series cases count what each keeps: the reference keeps one
// series, the harmonic kernel one per order (14), a phasor channel four
// (real, imaginary, magnitude, angle), so the command's six channels keep 24
// and the formula's one channel 4.
const JudgedCase kCases[] = {
    {"HarmonicComputation", "HarmonicReference", "harmonic computation (14 orders)", 1.0},
    {"PowerPhasorsComputation", "PowerPhasorsReference", "power, basic wave vectors", 1.0},
    {"PowerIntegralComputation", "PowerIntegralReference", "power, integral", 1.0},
    {"ImpedanceFourierComputation", "ImpedanceFourierReference", "impedance, Fourier", 1.0},
    {"ImpedanceThreePointComputation", "ImpedanceThreePointReference",
     "impedance, three-point", 1.0},
    {"FaultPhaseComputation", "FaultPhaseReference", "fault phase selection", 1.0},
    {"HarmonicOrders0To13", "SlidingDftReference", "harmonics 0 .. 13 (per series)", 14.0},
    {"FormulaHarmonic", "SlidingDftReference", "formula harmonic (per series)", 4.0},
    {"SequenceChannels", "SlidingDftReference", "sequence channels (per series)", 24.0},
    {"FormulaSequence", "SlidingDftReference", "formula sequence (per series)", 4.0},
};

constexpr double kGoalRatio = 1.5;
constexpr int kDefaultRuns = 7;

// The per-sample summary line of a kernel: the ns per sample (and per
// order, with `orders` above 1) at both rates and their ratio; nothing when
// a run is missing.
void PrintRates(const PerSampleReporter& reporter, const char* name, int orders)
{
    const auto low = reporter.nsPerSample.find(std::string(name) + "/1200");
    const auto high = reporter.nsPerSample.find(std::string(name) + "/9600");
    if (low == reporter.nsPerSample.end() || high == reporter.nsPerSample.end())
        return;
    std::printf("  %-22s 1200 Hz %8.2f   9600 Hz %8.2f   ratio %.2f\n", name,
                low->second / orders, high->second / orders, high->second / low->second);
}

// The value of an option "--name=value" taken out of the arguments, or
// nothing.
std::string TakeOption(int& argc, char** argv, const std::string& name)
{
    const std::string prefix = "--" + name + "=";
    std::string value;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0)
            value = argv[i] + prefix.size();
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return value;
}

bool HasOption(int argc, char** argv, const char* prefix)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (BenchProcess::IsChild(argc, argv))
        return argc > 4 ? RunChild(argv) : 1;

    const std::string casesOption = TakeOption(argc, argv, "cases");
    const std::string runsOption = TakeOption(argc, argv, "runs");
    const int runs = runsOption.empty() ? kDefaultRuns : std::max(1, std::atoi(runsOption.c_str()));
    const std::regex cases(casesOption.empty() ? std::string(".") : casesOption);
    const bool kernels = casesOption.empty() || HasOption(argc, argv, "--benchmark_filter");

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (kernels) {
        PerSampleReporter reporter(kSamples);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        std::printf("\nns per sample (1,000,000 samples):\n");
        for (const char* name : {"BM_RmsAngle", "BM_Frequency", "BM_MovingAverage",
                                 "BM_DirectRms", "BM_PowerPhasors", "BM_PowerIntegral",
                                 "BM_ImpedanceFourier", "BM_ImpedanceThreePoint"})
            PrintRates(reporter, name, 1);
        std::printf("\nns per sample and order:\n");
        PrintRates(reporter, "BM_HarmonicAllOrders", kHarmonicOrders);
        PrintRates(reporter, "BM_HarmonicBuild", kHarmonicBuildOrders);
    }
    benchmark::Shutdown();

    int judged = 0;
    int over = 0;
    int failed = 0;
    const struct
    {
        int rate;
        int hz;
    } records[] = {{4000, 50}, {5000, 60}};
    for (const auto& record : records) {
        const QString rate = QString::number(record.rate);
        const QString hz = QString::number(record.hz);
        const std::string tail = "/" + std::to_string(record.rate) + "/" + std::to_string(record.hz);
        bool headed = false;
        for (const JudgedCase& c : kCases) {
            if (!std::regex_search(c.name + tail, cases))
                continue;
            if (!headed) {
                std::printf("\nwhat the user waits for at %s Hz (rate / system frequency), "
                            "12 channels x 1,000,000 samples, each run in a fresh process "
                            "(median of %d, first run of each process), goal: ratio <= %.1f:\n",
                            (std::to_string(record.rate) + "/" + std::to_string(record.hz))
                                .c_str(),
                            runs, kGoalRatio);
                std::printf("  %-34s %10s %10s %10s   %-12s %-8s %s\n", "", "ms", "(slowest)",
                            "reference", "ratio", "goal", "cpu ratio");
                headed = true;
            }
            // The case and its reference alternately, so that whatever else
            // the machine does falls on both alike.
            QVector<BenchProcess::Run> mine, theirs;
            for (int r = 0; r < runs; ++r) {
                mine += BenchProcess::RunChildren({QLatin1String(c.name), rate, hz}, 1);
                theirs += BenchProcess::RunChildren({QLatin1String(c.reference), rate, hz}, 1);
            }
            ++judged;
            if (mine.size() < runs || theirs.size() < runs) {
                ++failed;
                std::printf("  %-34s did not compute: FAILED\n", c.text);
                continue;
            }
            const BenchProcess::Figures f = BenchProcess::Summarise(mine);
            const BenchProcess::Figures ref = BenchProcess::Summarise(theirs);
            const double ms = f.ms / c.series;
            const double ratio = ms / ref.ms;
            const double cpuRatio = f.extraMb / c.series / ref.extraMb;
            const bool ok = ratio <= kGoalRatio;
            over += ok ? 0 : 1;
            std::printf("  %-34s %10.1f %10.1f %10.1f   ratio %-6.2f %-8s %.2f\n", c.text, ms,
                        f.maxMs / c.series, ref.ms, ratio, ok ? "met" : "NOT MET", cpuRatio);
        }
    }
    if (judged > 0) {
        if (failed > 0)
            std::printf("\n%d cases did not compute\n", failed);
        if (over + failed == 0)
            std::printf("\nevery goal met (%d of %d)\n", judged, judged);
        else
            std::printf("\ngoals NOT MET: %d of %d\n", over + failed, judged);
    }
    return over + failed > 0 ? 1 : 0;
}
