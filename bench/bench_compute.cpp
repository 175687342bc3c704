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
// harmonic kernel's orders 0 to 13, the formula function of a harmonic's
// effective value, and on a 12-channel record the phase-sequence command's
// channels and the formula function of one sequence's effective value; the
// summary prints each per series it keeps against the reference of its
// record, with the goal of 1.5 times and whether it is met ("met" or "NOT
// MET"). These run 9 times: the median of the repetitions is judged, and the
// slowest is printed beside it.
//
// On the same two rates, each analysis as the user waits for it: the
// harmonic computation (orders 0 to 13), the power computation by either
// algorithm, the impedance computation by either method and the fault phase
// selection, each the computation's whole Compute() with its result
// channels, on a 12-channel record of a faulted line, beside a plain
// reference that does the same job (see "Analyses as the user runs them").
// The summary prints each one's median CPU time, its reference's and their
// ratio, judged at 1.5 times (the wall-clock ratio beside it for
// information: on a machine shared with other work it varies with that
// work). A run that did not compute is failed, and the
// program then ends with 1. A last line says whether every goal is met.

#include <benchmark/benchmark.h>

#include <QVariant>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "benchsummary.h"
#include "ccomtradefile.h"
#include "cfaultphasecompute.h"
#include "charmoniccompute.h"
#include "cimpedcompute.h"
#include "computekernels.h"
#include "cpowercompute.h"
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

// ---- Analyses as the user runs them, against plain references ----
//
// Each analysis runs as the runner runs it, on a 12-channel record of
// 1,000,000 samples stored as recorders store them (phase currents in A and
// voltages in V as raw numbers with a factor and offset each, a phase A to
// earth fault at sample 900,000): Compute() on the computation's own copy of the record,
// which keeps its result channels there. A run that does not compute (Compute
// fails, a result channel is missing, no fault phase is found) is failed.
// Beside each, a plain reference does the same job as a textbook would write
// it, with -O2 and nothing clever: the channels' values read into arrays,
// one-cycle windows as running sums and a recursive sliding DFT over
// N = rate / system frequency whole samples (so at 5000 Hz and 60 Hz over 83
// samples, where the analyses take the exact 83.33), results stored as the
// same computed channels. Each analysis is judged at 1.5 times its
// reference.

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

// The values a x raw + b of the channel of the name, read plainly.
std::vector<double> BaseValues(const CComtradeFile& record, const QString& name)
{
    std::vector<double> x(kSamples);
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

int WholeCycle(const benchmark::State& state)
{
    return SystemFrequency::CycleSamples(state.range(0), SystemHz(state));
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
void RepeatFirstCycle(std::vector<double>& y, int n)
{
    for (int i = 0; i < n && i + n < int(y.size()); ++i)
        y[size_t(i)] = y[size_t(i + n)];
}

// A result channel stored plainly: a factor from the largest value, raw
// numbers rounded half away from zero, every sample valid; it takes the place of a channel of
// the same name.
void Store(CComtradeFile& record, const char* name, const QString& unit, int code,
           const std::vector<double>& values)
{
    double largest = 1e-9;
    for (double v : values)
        largest = std::max(largest, std::fabs(v));
    CAnaChannel channel;
    channel.m_name = QLatin1String(name);
    channel.m_unit = channel.m_fileUnit = unit;
    channel.m_showMode = code;
    channel.m_a = largest / 32000.0;
    channel.m_raw.resize(kSamples);
    int* raw = channel.m_raw.data();
    for (int i = 0; i < kSamples; ++i) {
        const double v = values[size_t(i)] / channel.m_a;
        raw[i] = v > 0.0 ? int(v + 0.5) : int(v - 0.5);
    }
    channel.m_valid = QBitArray(kSamples, true);
    for (int c = 0; c < record.m_analogs.size(); ++c) {
        if (record.m_analogs.at(c).m_name == channel.m_name) {
            record.m_analogs[c] = channel;
            return;
        }
    }
    record.m_analogs.append(channel);
}

// Fails the run when the record lacks a result channel.
bool Produced(benchmark::State& state, const CComtradeFile& record,
              std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (!FindAnalogExact(record, QLatin1String(name))) {
            state.SkipWithError((std::string("no result channel ") + name).c_str());
            return false;
        }
    }
    return true;
}

// Times Compute() of a computation set up on its record; a run that does
// not compute is failed.
template <class Computation>
void TimeCompute(benchmark::State& state, Computation& compute, const char* failure)
{
    for (auto _ : state) {
        if (compute.Compute() != 0) {
            state.SkipWithError(failure);
            break;
        }
        benchmark::ClobberMemory();
    }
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
void BM_HarmonicComputation(benchmark::State& state)
{
    CComtradeFile record;
    AnalysisRecord(record, int(state.range(0)), SystemHz(state));
    CHarmonicCompute compute;
    compute.m_calcMethod = CHarmonicCompute::EveryOrderMethod;
    compute.m_maxOrder = kKeptOrders;
    compute.m_rawWaveName = QStringLiteral("IA");
    compute.m_outWaveName = QStringLiteral("IA");
    compute.m_outAmplitude = true;
    compute.SetWaveList(record);
    TimeCompute(state, compute, "the harmonic computation did not compute");
    Produced(state, compute.m_file, {"IA_V0", "IA_V1", "IA_V13"});
    SetPerSample(state);
}

void BM_HarmonicReference(benchmark::State& state)
{
    CComtradeFile record;
    AnalysisRecord(record, int(state.range(0)), SystemHz(state));
    const int n = WholeCycle(state);
    const QString unit = QStringLiteral("A");
    for (auto _ : state) {
        const std::vector<double> x = BaseValues(record, QStringLiteral("IA"));
        std::vector<double> mean(kSamples), d(kSamples), re(kSamples), im(kSamples),
            y(kSamples);
        double sum = 0.0;
        for (int i = 0; i < n; ++i)
            sum += x[size_t(i)];
        for (int i = n; i < kSamples; ++i) {
            mean[size_t(i)] = sum / n;
            sum += x[size_t(i)] - x[size_t(i - n)];
        }
        RepeatFirstCycle(mean, n);
        Store(record, "R_V0", unit, 200, mean);
        for (int i = 0; i < kSamples; ++i)
            d[size_t(i)] = x[size_t(i)] - mean[size_t(i)];
        for (int h = 1; h <= kKeptOrders; ++h) {
            SlidingDft(d.data(), kSamples, n, 2 * M_PI * h / n, re.data(), im.data());
            for (int i = n; i < kSamples; ++i)
                y[size_t(i)] = 2.0 * std::sqrt(re[size_t(i)] * re[size_t(i)]
                                               + im[size_t(i)] * im[size_t(i)]) / n;
            RepeatFirstCycle(y, n);
            const std::string name = "R_V" + std::to_string(h);
            Store(record, name.c_str(), unit, 200 + h, y);
        }
        benchmark::ClobberMemory();
    }
    SetPerSample(state);
}

// The power computation's three-phase P, Q, S and power factor of the
// faulted line, by either algorithm.
void RunPower(benchmark::State& state, int algorithm)
{
    CComtradeFile record;
    AnalysisRecord(record, int(state.range(0)), SystemHz(state));
    CPowerCompute compute;
    compute.m_calcType = CPowerCompute::ThreePhaseAll;
    compute.m_algorithm = algorithm;
    NamePhases({&compute.m_chIa, &compute.m_chIb, &compute.m_chIc, &compute.m_chUa,
                &compute.m_chUb, &compute.m_chUc});
    compute.m_outWaveName = QStringLiteral("L");
    compute.SetWaveList(record);
    TimeCompute(state, compute, "the power computation did not compute");
    Produced(state, compute.m_file, {"L_P", "L_Q", "L_S", "L_Cos"});
    SetPerSample(state);
}

void BM_PowerPhasorsComputation(benchmark::State& state)
{
    RunPower(state, PowerKernels::kFundamentalPhasors);
}

void BM_PowerIntegralComputation(benchmark::State& state)
{
    RunPower(state, PowerKernels::kPowerIntegral);
}

// P, Q, S and the power factor of three phases from the sums a = P N and
// b = Q N of each sample (the integral) or the phasor sums, stored.
void StorePower(CComtradeFile& record, std::vector<double>& p, std::vector<double>& q, int n)
{
    std::vector<double> s(kSamples), pf(kSamples);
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

void BM_PowerPhasorsReference(benchmark::State& state)
{
    CComtradeFile record;
    AnalysisRecord(record, int(state.range(0)), SystemHz(state));
    const int n = WholeCycle(state);
    for (auto _ : state) {
        std::vector<double> p(kSamples), q(kSamples), re(kSamples), im(kSamples);
        for (int ph = 0; ph < 3; ++ph) {
            const std::vector<double> i = BaseValues(record, QLatin1String(kPhaseNames[ph]));
            const std::vector<double> u = BaseValues(record, QLatin1String(kPhaseNames[ph + 3]));
            std::vector<double> ure(kSamples), uim(kSamples);
            SlidingDft(i.data(), kSamples, n, 2 * M_PI / n, re.data(), im.data());
            SlidingDft(u.data(), kSamples, n, 2 * M_PI / n, ure.data(), uim.data());
            const double scale = 2.0 / (double(n) * n);
            for (int k = n; k < kSamples; ++k) {
                const size_t j = size_t(k);
                p[j] += scale * (ure[j] * re[j] + uim[j] * im[j]);
                q[j] += scale * (uim[j] * re[j] - ure[j] * im[j]);
            }
        }
        StorePower(record, p, q, n);
        benchmark::ClobberMemory();
    }
    SetPerSample(state);
}

void BM_PowerIntegralReference(benchmark::State& state)
{
    CComtradeFile record;
    AnalysisRecord(record, int(state.range(0)), SystemHz(state));
    const int n = WholeCycle(state);
    const int quarter = n / 4;
    for (auto _ : state) {
        std::vector<double> same(kSamples), shifted(kSamples);
        for (int ph = 0; ph < 3; ++ph) {
            const std::vector<double> i = BaseValues(record, QLatin1String(kPhaseNames[ph]));
            const std::vector<double> u = BaseValues(record, QLatin1String(kPhaseNames[ph + 3]));
            for (int k = 0; k < kSamples; ++k) {
                same[size_t(k)] += i[size_t(k)] * u[size_t(k)];
                const int at = k + quarter < kSamples ? k + quarter : k + quarter - n;
                shifted[size_t(k)] += i[size_t(at)] * u[size_t(k)];
            }
        }
        std::vector<double> p(kSamples), q(kSamples);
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
        StorePower(record, p, q, n);
        benchmark::ClobberMemory();
    }
    SetPerSample(state);
}

// The impedance computation's phase A to earth loop (K = 0.67, current
// turned by 10 degrees), by either algorithm.
void RunImpedanceComputation(benchmark::State& state, int algorithm)
{
    CComtradeFile record;
    AnalysisRecord(record, int(state.range(0)), SystemHz(state));
    CImpedCompute compute;
    NamePhases({&compute.m_chIa, &compute.m_chIb, &compute.m_chIc, &compute.m_chUa,
                &compute.m_chUb, &compute.m_chUc});
    compute.m_faultType = compute.m_faultTypes.value(0);
    compute.m_algorithm = algorithm;
    compute.m_k0 = 0.67;
    compute.m_currentShift = true;
    compute.m_shiftAngle = 10.0;
    compute.m_outResistanceName = QStringLiteral("R");
    compute.m_outReactanceName = QStringLiteral("X");
    compute.SetWaveList(record);
    TimeCompute(state, compute, "the impedance computation did not compute");
    Produced(state, compute.m_file, {"R", "X"});
    SetPerSample(state);
}

void BM_ImpedanceFourierComputation(benchmark::State& state)
{
    RunImpedanceComputation(state, FullCycleFourier);
}

void BM_ImpedanceThreePointComputation(benchmark::State& state)
{
    RunImpedanceComputation(state, ThreePointProduct);
}

// The reference's loop of phase A to earth, filtered by the cosine filter:
// current and voltage.
void FilteredLoopReference(const CComtradeFile& record, int n, std::vector<double>& current,
                           std::vector<double>& voltage)
{
    const std::vector<double> ia = BaseValues(record, QStringLiteral("IA"));
    const std::vector<double> ib = BaseValues(record, QStringLiteral("IB"));
    const std::vector<double> ic = BaseValues(record, QStringLiteral("IC"));
    const std::vector<double> ua = BaseValues(record, QStringLiteral("UA"));
    std::vector<double> loop(kSamples), re(kSamples), im(kSamples);
    for (int k = 0; k < kSamples; ++k) {
        const size_t j = size_t(k);
        loop[j] = ia[j] + 0.67 * (ia[j] + ib[j] + ic[j]);
    }
    current.assign(kSamples, 0.0);
    voltage.assign(kSamples, 0.0);
    SlidingDft(loop.data(), kSamples, n, 2 * M_PI / n, re.data(), im.data());
    for (int k = n; k < kSamples; ++k)
        current[size_t(k)] = 2.0 / n * re[size_t(k)];
    SlidingDft(ua.data(), kSamples, n, 2 * M_PI / n, re.data(), im.data());
    for (int k = n; k < kSamples; ++k)
        voltage[size_t(k)] = 2.0 / n * re[size_t(k)];
    RepeatFirstCycle(current, n);
    RepeatFirstCycle(voltage, n);
}

void BM_ImpedanceFourierReference(benchmark::State& state)
{
    CComtradeFile record;
    AnalysisRecord(record, int(state.range(0)), SystemHz(state));
    const int n = WholeCycle(state);
    const double th = 10.0 * M_PI / 180.0;
    for (auto _ : state) {
        std::vector<double> current, voltage;
        FilteredLoopReference(record, n, current, voltage);
        std::vector<double> ire(kSamples), iim(kSamples), ure(kSamples), uim(kSamples),
            r(kSamples), x(kSamples);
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
        Store(record, "RR", QStringLiteral("Ohm"), 150, r);
        Store(record, "RX", QStringLiteral("Ohm"), 151, x);
        benchmark::ClobberMemory();
    }
    SetPerSample(state);
}

void BM_ImpedanceThreePointReference(benchmark::State& state)
{
    CComtradeFile record;
    AnalysisRecord(record, int(state.range(0)), SystemHz(state));
    const int n = WholeCycle(state);
    const double c2 = std::cos(4 * M_PI / n);
    const double th = 10.0 * M_PI / 180.0;
    for (auto _ : state) {
        std::vector<double> current, voltage;
        FilteredLoopReference(record, n, current, voltage);
        std::vector<double> r(kSamples), x(kSamples);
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
        Store(record, "RR", QStringLiteral("Ohm"), 150, r);
        Store(record, "RX", QStringLiteral("Ohm"), 151, x);
        benchmark::ClobberMemory();
    }
    SetPerSample(state);
}

// The fault phase selection on the faulted line: it must name the fault.
void BM_FaultPhaseComputation(benchmark::State& state)
{
    CComtradeFile record;
    AnalysisRecord(record, int(state.range(0)), SystemHz(state));
    CFaultPhaseCompute compute;
    NamePhases({&compute.m_channelIa, &compute.m_channelIb, &compute.m_channelIc,
                &compute.m_channelUa, &compute.m_channelUb, &compute.m_channelUc});
    compute.SetWaveList(record);
    TimeCompute(state, compute, "the fault phase selection did not compute");
    if (compute.m_result != compute.m_faultTypes.value(0))
        state.SkipWithError(("no phase A to earth fault found: "
                             + compute.m_result.toStdString()).c_str());
    SetPerSample(state);
}

// The rule's work done plainly: the six channels read, the inception found
// by the change of each phase current over one cycle (N whole samples), and
// the cycle r.m.s. values of the currents and the residual sums and the
// one-cycle changes of the phase differences over the five cycles the
// decision reads.
void BM_FaultPhaseReference(benchmark::State& state)
{
    CComtradeFile record;
    AnalysisRecord(record, int(state.range(0)), SystemHz(state));
    const int n = WholeCycle(state);
    const double start = 0.1;
    for (auto _ : state) {
        std::vector<double> x[6];
        for (int c = 0; c < 6; ++c)
            x[c] = BaseValues(record, QLatin1String(kPhaseNames[c]));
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
            state.SkipWithError("the reference found no fault");
            break;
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
BENCHMARK(BM_FormulaHarmonic)->Apply(JudgedRecords);
BENCHMARK(BM_SequenceChannels)->Apply(JudgedRecords);
BENCHMARK(BM_FormulaSequence)->Apply(JudgedRecords);

// The analyses as the user runs them, each beside its plain reference, on
// both records; every iteration is a whole run, repeated so that the median
// is judged.
constexpr int kAnalysisRepetitions = 7;
void AnalysisRecords(benchmark::internal::Benchmark* b)
{
    b->Args({4000, 50})->Args({5000, 60})->Unit(benchmark::kMillisecond)->Iterations(1)
        ->Repetitions(kAnalysisRepetitions);
}

// Each analysis, its reference and what the summary calls it.
struct JudgedAnalysis
{
    const char* computation;
    const char* reference;
    const char* text;
};
const JudgedAnalysis kAnalyses[] = {
    {"BM_HarmonicComputation", "BM_HarmonicReference", "harmonic computation (14 orders)"},
    {"BM_PowerPhasorsComputation", "BM_PowerPhasorsReference", "power, basic wave vectors"},
    {"BM_PowerIntegralComputation", "BM_PowerIntegralReference", "power, integral"},
    {"BM_ImpedanceFourierComputation", "BM_ImpedanceFourierReference", "impedance, Fourier"},
    {"BM_ImpedanceThreePointComputation", "BM_ImpedanceThreePointReference",
     "impedance, three-point"},
    {"BM_FaultPhaseComputation", "BM_FaultPhaseReference", "fault phase selection"},
};

BENCHMARK(BM_HarmonicReference)->Apply(AnalysisRecords);
BENCHMARK(BM_HarmonicComputation)->Apply(AnalysisRecords);
BENCHMARK(BM_PowerPhasorsReference)->Apply(AnalysisRecords);
BENCHMARK(BM_PowerPhasorsComputation)->Apply(AnalysisRecords);
BENCHMARK(BM_PowerIntegralReference)->Apply(AnalysisRecords);
BENCHMARK(BM_PowerIntegralComputation)->Apply(AnalysisRecords);
BENCHMARK(BM_ImpedanceFourierReference)->Apply(AnalysisRecords);
BENCHMARK(BM_ImpedanceFourierComputation)->Apply(AnalysisRecords);
BENCHMARK(BM_ImpedanceThreePointReference)->Apply(AnalysisRecords);
BENCHMARK(BM_ImpedanceThreePointComputation)->Apply(AnalysisRecords);
BENCHMARK(BM_FaultPhaseReference)->Apply(AnalysisRecords);
BENCHMARK(BM_FaultPhaseComputation)->Apply(AnalysisRecords);

// The per-sample reporter that also keeps the runs that failed (a run that
// did not compute), by name and arguments ("BM_Name/4000/50").
class AnalysisReporter : public PerSampleReporter
{
public:
    using PerSampleReporter::PerSampleReporter;

    std::set<std::string> failedNames;
    // Per repetition, the CPU time of a run in ms: what the run itself cost,
    // which the other loads of a shared machine do not lengthen as they do
    // its wall-clock time.
    std::map<std::string, std::vector<double>> cpuMs;
    std::map<std::string, std::vector<double>> wallMs;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        PerSampleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            if (run.error_occurred) {
                failedNames.insert(name);
                continue;
            }
            if (run.iterations <= 0)
                continue;
            cpuMs[name].push_back(run.cpu_accumulated_time * 1e3 / double(run.iterations));
            wallMs[name].push_back(run.real_accumulated_time * 1e3 / double(run.iterations));
        }
    }
};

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
    AnalysisReporter reporter(kSamples);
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
    // Every analysis against its own reference, on each record: the medians'
    // ratio. A run that did not compute has no time, and fails the bench.
    int failed = 0;
    for (const char* record : {"4000/50", "5000/60"}) {
        const std::string tail = std::string("/") + record;
        std::printf("\nanalyses as the user runs them at %s Hz (rate / system frequency): ms of "
                    "CPU per run (median of the repetitions) against a plain reference, goal: "
                    "within 1.5x; the wall-clock ratio beside it:\n",
                    record);
        std::printf("  %-34s %10s %10s   %-12s %-8s %s\n", "", "analysis", "reference",
                    "ratio", "goal", "wall ratio");
        for (const JudgedAnalysis& analysis : kAnalyses) {
            if (reporter.failedNames.count(analysis.computation + tail) > 0
                || reporter.failedNames.count(analysis.reference + tail) > 0) {
                ++failed;
                std::printf("  %-34s did not compute: FAILED\n", analysis.text);
                continue;
            }
            const auto run = reporter.cpuMs.find(analysis.computation + tail);
            const auto ref = reporter.cpuMs.find(analysis.reference + tail);
            // Left out by a filter.
            if (run == reporter.cpuMs.end() || ref == reporter.cpuMs.end())
                continue;
            const double ms = Median(run->second);
            const double refMs = Median(ref->second);
            const double ratio = ms / refMs;
            const double wall = Median(reporter.wallMs[analysis.computation + tail])
                                / Median(reporter.wallMs[analysis.reference + tail]);
            const bool ok = ratio <= 1.5;
            ++judged;
            met += ok ? 1 : 0;
            std::printf("  %-34s %10.1f %10.1f   ratio %-6.2f %-8s %.2f\n", analysis.text, ms,
                        refMs, ratio, ok ? "met" : "NOT MET", wall);
        }
    }
    if (failed > 0)
        std::printf("\n%d analysis runs did not compute\n", failed);
    if (judged > 0) {
        if (met == judged)
            std::printf("\nevery goal met (%d of %d)\n", met, judged);
        else
            std::printf("\ngoals NOT MET: %d of %d\n", judged - met, judged);
    }
    return failed > 0 ? 1 : 0;
}
