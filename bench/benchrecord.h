#ifndef BENCHRECORD_H
#define BENCHRECORD_H

// The large record the display benchmarks run on: 100 analogue channels of
// 1,000,000 samples at 4000 Hz (a 50 Hz wave with a 7th harmonic and a
// little noise), each in its own band (60 pixels unless said otherwise), 2
// pixels a sample, no status area, Line C in the middle.

#include <QString>
#include <cmath>
#include <memory>

#include "ccomtradefile.h"

namespace BenchRecord {

constexpr int kChannels = 100;
constexpr int kSamples = 1000000;
constexpr double kRate = 4000.0;

inline std::unique_ptr<CComtradeFile> MakeRecord(double bandHeight = 60.0)
{
    auto record = std::make_unique<CComtradeFile>();
    for (int j = 0; j < kChannels; ++j) {
        CAnaChannel channel;
        channel.m_index = j + 1;
        channel.m_name = QStringLiteral("U%1").arg(j + 1);
        channel.m_phaseNo = j % 4;
        channel.m_min = -100000;
        channel.m_max = 100000;
        channel.m_raw.resize(kSamples);
        const double phase = j * 0.7;
        for (int s = 0; s < kSamples; ++s)
            channel.m_raw[s] = int(std::lround(
                9000 * std::sin(2 * M_PI * 50 * s / kRate + phase)
                + 700 * std::sin(2 * M_PI * 350 * s / kRate)
                + int((qint64(s) * 7919 + j) % 201) - 100));
        record->m_analogs.append(channel);
        record->m_showAttr.m_anaGroup[j] = j;
        record->m_showAttr.m_anaHeight[j] = bandHeight;
        record->m_showAttr.m_anaScale[j] = bandHeight * 45.0 / 10000.0;
        record->m_showAttr.m_anaPrinted[j] = 1;
    }
    record->m_analogCount = kChannels;
    record->m_analogMax = QVector<double>(kChannels, 10000.0);
    record->m_rateCount = 1;
    record->m_sampleRates = {kRate};
    record->m_sampleCounts = {kSamples};
    record->m_firstSampleOffset = -100;
    CWaveShowAttr& attr = record->m_showAttr;
    attr.m_sampleWidth = 2.0;
    attr.m_anaZoom = 1.0;
    attr.m_dgtAreaMode = 2; // no status channels: the analogue area is the whole height
    attr.m_lineCSample = kSamples / 2;
    return record;
}

} // namespace BenchRecord

#endif // BENCHRECORD_H
