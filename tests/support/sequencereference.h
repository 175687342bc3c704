#ifndef SEQUENCEREFERENCE_H
#define SEQUENCEREFERENCE_H

// The whole three-phase Fourier filter run over a record, as the reference
// for the computations that keep only part of its output: every one of the
// 24 (28 with a fourth input) series of CFourierFilter::SequenceCompute,
// segment by segment. Header only.

#include <QByteArray>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ccomtradefile.h"
#include "cfourierfilter.h"
#include "recordfixture.h"

namespace Fixture {

// Series k of the result holds SequenceCompute's result k at every sample of
// the record: phases A, B, C from 0, the positive sequence from 12, the
// negative from 16, the plain sum from 20, a fourth input from 24. The
// inputs (3 or 4) hold one value per sample of the record; each rate
// segment (at its whole-hertz rate and the record's system frequency) is
// filtered on its own. A segment the filter refuses stays zero.
inline std::vector<std::vector<double>> FullSequence(
    const CComtradeFile& record, const std::vector<std::vector<double>>& inputs)
{
    const int total = record.TotalSamples();
    const unsigned int series = inputs.size() == 4 ? 28u : 24u;
    std::vector<std::vector<double>> out(series, std::vector<double>(std::size_t(total), 0.0));
    int first = 0;
    for (int s = 0; s < record.m_sampleCounts.size(); ++s) {
        const int count = std::min(record.m_sampleCounts.at(s), total - first);
        WaveData data;
        data.numic = int(inputs.size());
        data.samples = unsigned(count);
        data.rate = int(std::lround(record.m_sampleRates.at(s)));
        data.systemHz = record.SystemHz();
        for (std::size_t p = 0; p < inputs.size(); ++p)
            data.input[p] = const_cast<double*>(inputs[p].data()) + first;
        CFourierFilter filter;
        if (filter.SequenceCompute(data) && data.resultCount == series) {
            for (unsigned int k = 0; k < series; ++k)
                std::copy(data.result[k], data.result[k] + count, out[k].begin() + first);
        }
        FreeWaveResults(data);
        first += count;
    }
    return out;
}

// Empty when actual[i] equals expected[i] x scale within 1e-12 of the
// series' largest value for every sample (angles, scale 1, within 1e-9
// degrees); otherwise a message naming the series and the first sample off.
inline QByteArray SeriesMismatch(const char* name, const QVector<double>& actual,
                                 const std::vector<double>& expected, double scale,
                                 bool angle = false)
{
    if (std::size_t(actual.size()) != expected.size())
        return QByteArray(name) + ": " + QByteArray::number(actual.size()) + " samples, expected "
               + QByteArray::number(qulonglong(expected.size()));
    double largest = 0.0;
    for (double v : expected)
        largest = std::max(largest, std::fabs(v * scale));
    const double tolerance = angle ? 1e-9 : 1e-12 * std::max(largest, 1e-300);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const double want = expected[i] * scale;
        const double off = angle ? AngleDiff(actual[int(i)], want) : actual[int(i)] - want;
        if (!(std::fabs(off) <= tolerance))
            return QByteArray(name) + " at sample " + QByteArray::number(qulonglong(i))
                   + ": expected " + QByteArray::number(want, 'g', 17) + ", actual "
                   + QByteArray::number(actual[int(i)], 'g', 17);
    }
    return QByteArray();
}

} // namespace Fixture

#endif // SEQUENCEREFERENCE_H
