// Cost of the preparation after loading with the phasor pass on: a record of
// 64 analogue channels and 1,000,000 samples in one segment, at 1200 Hz
// (24 samples per cycle) and at 9600 Hz (192 per cycle).
//
// Judged is what a user waits for when a record opens: the first
// preparation of the record in a fresh process (bench/benchprocess.h), which
// also allocates the phasor series, as ns per sample per channel, the median
// of several processes at each rate. The ratio 9600 / 1200 of those must
// stay within 1.5: the phasor pass must not cost more per sample as the
// cycle grows. The best of the later runs in one process, with the series
// already there, is printed beside it for information. The exit code is 1
// when the goal is not met or a run failed.
//
// Usage: bench_prepare [runs]   (default 3: in-process runs after the first;
// the fresh processes are twice as many)

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "benchprocess.h"
#include "ccomtradefile.h"
#include "cwavetoolenv.h"

namespace {

constexpr int kChannels = 64;
constexpr int kSamples = 1000000;

std::unique_ptr<CComtradeFile> MakeRecord(double rate)
{
    auto rec = std::make_unique<CComtradeFile>();
    rec->m_rateCount = 1;
    rec->m_sampleRates = {rate};
    rec->m_sampleCounts = {kSamples};
    rec->m_lineFreq = 50.0;
    for (int c = 0; c < kChannels; ++c) {
        CAnaChannel ch;
        ch.m_index = c + 1;
        ch.m_name = QStringLiteral("U%1").arg(c);
        ch.m_unit = c % 2 ? QStringLiteral("A") : QStringLiteral("V");
        ch.m_raw.resize(kSamples);
        const double shift = 2.0944 * (c % 3);
        for (int i = 0; i < kSamples; ++i) {
            const double t = double(i) / rate;
            ch.m_raw[i] = int(std::lround(12000 * std::sin(2 * M_PI * 50 * t + shift)
                                          + 900 * std::sin(2 * M_PI * 250 * t)));
        }
        ch.m_valid = QBitArray(kSamples, true);
        rec->m_analogs.append(ch);
    }
    rec->m_analogCount = kChannels;
    rec->m_totalChannels = kChannels;
    return rec;
}

double Seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// ns per sample per channel: the first run and the best of the others.
struct Timing
{
    double first = 0.0;
    double best = 0.0;
};

Timing Measure(double rate, int runs)
{
    auto rec = MakeRecord(rate);
    const double perItem = 1e9 / (double(kSamples) * kChannels);
    Timing timing;
    timing.best = 1e300;
    for (int r = 0; r <= runs; ++r) {
        // Without series on the first channel every channel is prepared
        // afresh, as on a newly read record.
        rec->m_analogs[0].m_hasPhasor = false;
        const auto start = std::chrono::steady_clock::now();
        rec->PrepareAfterLoad();
        // The series are computed at their first read: read them all.
        for (const CAnaChannel& ch : rec->m_analogs)
            ch.ResolvePhasors();
        const double ns = Seconds(start) * perItem;
        if (r == 0)
            timing.first = ns;
        else
            timing.best = std::min(timing.best, ns);
    }
    // Keeps the results alive and checks that the pass ran.
    const CAnaChannel& ch = rec->m_analogs.at(kChannels - 1);
    std::printf("  %6.0f Hz: rms at the middle sample %.1f (expected about %.1f)\n", rate,
                ch.Rms().at(kSamples / 2), 12000 / std::sqrt(2.0));
    return timing;
}

// The child: the first preparation of a fresh record at the rate, every
// channel's series read.
int RunChild(double rate)
{
    std::unique_ptr<CComtradeFile> rec;
    return BenchProcess::ReportChild(
        [&] {
            rec = MakeRecord(rate);
            return true;
        },
        [&](double&) {
            rec->PrepareAfterLoad();
            for (const CAnaChannel& ch : rec->m_analogs)
                ch.ResolvePhasors();
            return rec->m_analogs.last().Rms().size() == kSamples;
        });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    CWaveToolEnv::GetInstance()->m_baseCompute = true;
    if (BenchProcess::IsChild(argc, argv))
        return RunChild(std::atof(argv[2]));
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    std::printf("Preparation of %d channels x %d samples, phasor pass on\n", kChannels,
                kSamples);
    const double perItem = 1e6 / (double(kSamples) * kChannels);
    double first[2] = {0.0, 0.0};
    const double rates[2] = {1200.0, 9600.0};
    bool failed = false;
    for (int k = 0; k < 2; ++k) {
        const BenchProcess::Figures f =
            BenchProcess::Measure({QString::number(rates[k])}, 2 * runs);
        if (f.runs < 2 * runs)
            failed = true;
        first[k] = f.ms * perItem;
    }
    const Timing low = Measure(1200.0, runs);
    const Timing high = Measure(9600.0, runs);
    std::printf("ns per sample per channel, first preparation in a fresh process (median of "
                "%d), and the best of %d later runs in one process:\n",
                2 * runs, runs);
    std::printf("  1200 Hz: first %6.2f   later best %6.2f\n", first[0], low.best);
    std::printf("  9600 Hz: first %6.2f   later best %6.2f\n", first[1], high.best);
    if (failed) {
        std::printf("a preparation failed: FAILED\n");
        return 1;
    }
    const double ratio = first[1] / first[0];
    const bool met = ratio <= 1.5;
    std::printf("ratio 9600 / 1200 of the first preparations: %.2f (goal 1.5: %s)\n", ratio,
                met ? "met" : "NOT MET");
    std::printf("ratio 9600 / 1200 of the later best: %.2f\n", high.best / low.best);
    return met ? 0 : 1;
}
