#ifndef FORMULARECORD_H
#define FORMULARECORD_H

// The record the derived-channel tests run on: 1200 Hz, so the filter's
// cycle is N = (1200 + 25) / 50 = 24 samples and w = 2 pi / 24 per sample;
// factor a = 1;
//   Ia = round(1000 sin(w n + 0.1) + 200 sin(3 w n)),
//   Ib, Ic = round(1000 sin(w n + 0.1 -+ 2 pi / 3)).

#include <QList>
#include <QStringList>
#include <QVector>
#include <climits>
#include <cmath>
#include <functional>

#include "ccomtradefile.h"

namespace FormulaRecord {

const double kPi = 3.14159265358979323846;
const double kOmega = 2 * kPi / 24;
const double kThird = 2 * kPi / 3;
const double kPhase = 0.1;

// Effective values of the fixture's components.
const double kFundamental = 1000 / std::sqrt(2.0);  // 707.1
const double kThirdHarmonic = 200 / std::sqrt(2.0); // 141.4

struct Segment
{
    double rate;
    int count;
};

// Raw samples of a sine of the fixture at every sample of the record.
inline QVector<int> Sine(int total, double amplitude, double shift, int size = -1)
{
    QVector<int> raw(size < 0 ? total : size);
    for (int n = 0; n < raw.size(); ++n)
        raw[n] = int(std::lround(amplitude * std::sin(kOmega * n + kPhase + shift)));
    return raw;
}

inline QVector<int> IaSamples(int total)
{
    QVector<int> raw(total);
    for (int n = 0; n < total; ++n)
        raw[n] = int(std::lround(1000 * std::sin(kOmega * n + kPhase)
                                 + 200 * std::sin(3 * kOmega * n)));
    return raw;
}

inline void AddChannel(CComtradeFile& record, const QString& name, const QVector<int>& raw,
                double a = 1.0)
{
    CAnaChannel channel;
    channel.m_name = name;
    channel.m_unit = QStringLiteral("A");
    channel.m_a = a;
    channel.m_raw = raw;
    record.m_analogs.append(channel);
    record.m_analogCount = record.m_analogs.size();
    record.m_totalChannels = record.m_analogCount + record.m_digitalCount;
}

// The fixture's rate table and, when names are given, three phase channels
// under those names, into an empty record.
inline void Fill(CComtradeFile& record, const QList<Segment>& segments = {{1200, 240}},
          const QStringList& names = {"Ia", "Ib", "Ic"})
{
    record.m_lineFreq = 50;
    record.m_rateCount = segments.size();
    for (const Segment& segment : segments) {
        record.m_sampleRates.append(segment.rate);
        record.m_sampleCounts.append(segment.count);
    }
    const int total = record.TotalSamples();
    if (names.size() == 3) {
        AddChannel(record, names.at(0), IaSamples(total));
        AddChannel(record, names.at(1), Sine(total, 1000, -kThird));
        AddChannel(record, names.at(2), Sine(total, 1000, kThird));
    }
}

inline QStringList Names(const CComtradeFile& record)
{
    QStringList names;
    for (const CAnaChannel& channel : record.m_analogs)
        names.append(channel.m_name);
    return names;
}

// The first analogue channel of that name; null when none has it.
inline const CAnaChannel* Find(const CComtradeFile& record, const QString& name)
{
    for (const CAnaChannel& channel : record.m_analogs) {
        if (channel.m_name == name)
            return &channel;
    }
    return nullptr;
}

// Every raw sample from first to end - 1 equals the expected value.
inline bool SamplesEqual(const CAnaChannel& channel, int first, int end,
                         const std::function<int(int)>& expected, QString& fault)
{
    for (int i = first; i < end; ++i) {
        if (channel.m_raw.value(i, INT_MIN) != expected(i)) {
            fault = QStringLiteral("%1 sample %2: %3, expected %4")
                        .arg(channel.m_name)
                        .arg(i)
                        .arg(channel.m_raw.value(i, INT_MIN))
                        .arg(expected(i));
            return false;
        }
    }
    return true;
}

inline std::function<int(int)> Constant(int value)
{
    return [value](int) { return value; };
}

} // namespace FormulaRecord

#define QCOMPARE_SAMPLES(channel, first, end, expected)                                  \
    do {                                                                                  \
        QString fault;                                                                    \
        QVERIFY2(FormulaRecord::SamplesEqual(channel, first, end, expected, fault),       \
                 qPrintable(fault));                                                      \
    } while (false)

#endif // FORMULARECORD_H
