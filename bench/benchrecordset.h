#ifndef BENCHRECORDSET_H
#define BENCHRECORDSET_H

// The large recorder set the record benchmarks write and open: 64 analogue
// channels (kV and A in turn, primary values, a = 0.01) of a 50 Hz sine of
// raw amplitude 30000, phase 0.7 rad apart, and 64 status channels that
// operate one after the other in the second quarter; 10 kHz, `samples`
// samples (1,000,000: 144 MB as BINARY).

#include <QBitArray>
#include <QDateTime>
#include <QString>
#include <cmath>

#include "ccomtradefile.h"

namespace BenchRecordSet {

constexpr int kAnalogs = 64;
constexpr int kDigitals = 64;
constexpr double kRate = 10000.0;

inline void BuildRecord(CComtradeFile& rec, int samples)
{
    rec.m_stationName = QStringLiteral("Bench");
    rec.m_recDevId = 1;
    rec.m_revYear = QStringLiteral("1999");
    rec.m_lineFreq = 50.0;
    rec.m_rateCount = 1;
    rec.m_sampleRates = {kRate};
    rec.m_sampleCounts = {samples};
    rec.m_firstSampleTime = QDateTime(QDate(2024, 1, 1), QTime(12, 0, 0, 0));
    rec.m_triggerTime = QDateTime(QDate(2024, 1, 1), QTime(12, 0, 0, 100));
    rec.m_timeMult = 1.0;
    rec.m_sampleStamps.resize(samples);
    for (int s = 0; s < samples; ++s)
        rec.m_sampleStamps[s] = qint64(std::trunc(s * 1000000.0 / kRate));
    for (int c = 0; c < kAnalogs; ++c) {
        CAnaChannel ch;
        ch.m_index = c + 1;
        ch.m_name = QStringLiteral("U%1").arg(c + 1);
        ch.m_fileUnit = ch.m_unit = (c % 2) ? QStringLiteral("A") : QStringLiteral("kV");
        ch.m_a = 0.01;
        ch.m_ps = 1;
        ch.m_raw.resize(samples);
        ch.m_valid = QBitArray(samples, true);
        const double phase = c * 0.7;
        int* raw = ch.m_raw.data();
        for (int s = 0; s < samples; ++s)
            raw[s] = int(std::lround(30000.0 * std::sin(2 * M_PI * 50.0 * s / kRate + phase)));
        rec.m_analogs << ch;
    }
    for (int c = 0; c < kDigitals; ++c) {
        CDgtChannel ch;
        ch.m_index = c + 1;
        ch.m_name = QStringLiteral("D%1").arg(c + 1);
        ch.m_values = QByteArray(samples, '\0');
        for (int s = samples / 4 + c * 10; s < samples / 2 && s < samples; ++s)
            ch.m_values[s] = 1;
        rec.m_digitals << ch;
    }
    rec.m_analogCount = kAnalogs;
    rec.m_digitalCount = kDigitals;
    rec.m_totalChannels = kAnalogs + kDigitals;
}

} // namespace BenchRecordSet

#endif // BENCHRECORDSET_H
