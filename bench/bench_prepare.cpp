// Cost of the preparation after loading with the phasor pass on: a record of
// 64 analogue channels and 1,000,000 samples in one segment, at 1200 Hz
// (24 samples per cycle) and at 9600 Hz (192 per cycle).
//
// Prints the time per sample per channel of each rate, the best of a few
// runs, and the ratio 9600 / 1200, which should stay near 1: the phasor
// pass must not cost more per sample as the cycle grows. The first run of
// each record also allocates the phasor series and is shown on its own.
//
// Usage: bench_prepare [runs]   (default 3)

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    CWaveToolEnv::GetInstance()->m_baseCompute = true;

    std::printf("Preparation of %d channels x %d samples, phasor pass on, best of %d runs\n",
                kChannels, kSamples, runs);
    const Timing low = Measure(1200.0, runs);
    const Timing high = Measure(9600.0, runs);
    std::printf("ns per sample per channel:\n");
    std::printf("  1200 Hz: %6.2f   (first run, with allocation: %6.2f)\n", low.best, low.first);
    std::printf("  9600 Hz: %6.2f   (first run, with allocation: %6.2f)\n", high.best, high.first);
    const double ratio = high.best / low.best;
    std::printf("ratio 9600 / 1200: %.2f (%s 1.5)\n", ratio, ratio <= 1.5 ? "within" : "ABOVE");
    return 0;
}
