/*
 * Splits a record into stretches of constant sampling rate and moves channel samples between the
 * record and plain arrays for numeric kernels. SegmentTableOf fixes each stretch's count, rate and
 * offset; RunPerSegment then walks that table, reads the source through AnalogSegmentValues and
 * gives the kernel pointers into full-length results, already moved to the segment's offset. A
 * kernel therefore indexes from 0 and needs no knowledge of its position. The functions share no
 * state beyond their arguments.
 */
#include "segmentwalk.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "ccomtradefile.h"
#include "freshseries.h"
#include "safecast.h"

int IntegerRate(double rate)
{
    // 4999.6 becomes 5000.1 and then 5000.
    return TruncToInt(rate + 0.5);
}

SegmentTable SegmentTableOf(const CComtradeFile& record)
{
    SegmentTable table;
    const int k = record.m_sampleRates.size();
    table.counts.reserve(k);
    table.rates.reserve(k);
    table.offsets.reserve(k);
    qint64 offset = 0;
    for (int q = 0; q < k; ++q) {
        const int listed = q < record.m_sampleCounts.size() ? record.m_sampleCounts.at(q) : 0;
        // What is left of the int range: after 2000000000 samples a listed 500000000 is cut to
        // 147483647, and later segments get 0. This keeps the narrowing of offset to int exact.
        const qint64 room = qint64(INT_MAX) - offset;
        const int count = int(std::min<qint64>(std::max(0, listed), room));
        table.counts.append(count);
        table.rates.append(IntegerRate(record.m_sampleRates.at(q)));
        table.offsets.append(int(offset));
        offset += count;
    }
    table.total = int(offset);
    table.systemHz = record.SystemHz();
    return table;
}

const CAnaChannel* FindAnalogExact(const CComtradeFile& record, const QString& name)
{
    // With duplicate names the first channel wins here, whereas in NamedSegmentValues the last one
    // does. The pointer refers into the record's own list.
    for (const CAnaChannel& channel : record.m_analogs) {
        if (channel.m_name == name)
            return &channel;
    }
    return nullptr;
}

const CDgtChannel* FindStatusExact(const CComtradeFile& record, const QString& name)
{
    for (const CDgtChannel& channel : record.m_digitals) {
        if (channel.m_name == name)
            return &channel;
    }
    return nullptr;
}

void AnalogSegmentValues(const CAnaChannel* channel, int offset, int count, double* out)
{
    if (!out || count <= 0)
        return;
    // An offset past the last sample makes the difference negative, so it is clamped to 0. With
    // 1000 samples, offset 950 and count 100, 50 values are converted and 50 become zeros.
    const int available = channel && offset >= 0
        ? std::max(0, std::min(count, channel->m_raw.size() - offset))
        : 0;
    if (available > 0) {
        const int* raw = channel->m_raw.constData() + offset;
        const double a = channel->m_a;
        const double b = channel->m_b;
        for (int j = 0; j < available; ++j)
            out[j] = raw[j] * a + b;
    }
    std::fill(out + available, out + count, 0.0);
}

void NamedSegmentValues(const CComtradeFile& record, const QString& name, int offset, int count,
                        QVector<double>& x)
{
    count = std::max(0, count);
    // Each value written once: by the channels as far as they reach, the
    // rest as 0.
    if (x.size() != count)
        x = FreshSeries::Doubles(count);
    int written = 0;
    for (const CAnaChannel& channel : record.m_analogs) {
        if (channel.m_name != name)
            continue;
        // Passing reach instead of count keeps a shorter later channel from zeroing the tail of an
        // earlier one. For count 10 and reaches 8 then 5, values 0 to 4 come from the second, 5 to
        // 7 from the first, and 8 and 9 are zero.
        const int reach = std::max(0, std::min(count, channel.m_raw.size() - offset));
        AnalogSegmentValues(&channel, offset, reach, x.data());
        written = std::max(written, reach);
    }
    std::fill(x.begin() + written, x.end(), 0.0);
}

void StatusSegmentValues(const CDgtChannel* channel, int offset, int count, double* out)
{
    if (!channel || !out || count <= 0 || offset < 0)
        return;
    const int available = std::max(0, std::min(count, channel->m_values.size() - offset));
    const char* values = channel->m_values.constData() + offset;
    // The cast keeps a byte above 127 from turning negative where char is signed.
    for (int j = 0; j < available; ++j)
        out[j] = double(static_cast<unsigned char>(values[j]));
}

QVector<QVector<double>> RunPerSegment(const SegmentTable& table, const CAnaChannel* source,
                                       int outputCount, const SegmentKernel& kernel,
                                       bool writesAll)
{
    // Each series its own array (copies of one shared zero vector would each
    // be copied again when first written): zeros, or left for the kernel to
    // write. The segments cover every sample of the total.
    QVector<QVector<double>> series(std::max(0, outputCount));
    for (QVector<double>& s : series)
        s = writesAll ? FreshSeries::Doubles(table.total) : QVector<double>(table.total, 0.0);
    QVector<double*> outputs(series.size());
    QVector<double> input;
    for (int q = 0; q < table.size(); ++q) {
        const int count = table.counts.at(q);
        const int offset = table.offsets.at(q);
        if (count <= 0)
            continue;
        // Every value of the input is written below.
        if (input.size() < count)
            input = FreshSeries::Doubles(count);
        AnalogSegmentValues(source, offset, count, input.data());
        // The series start as zeros and every segment owns its own stretch of
        // them, so the kernel writes its results in place.
        for (int o = 0; o < series.size(); ++o)
            outputs[o] = series[o].data() + offset;
        // The input buffer only grows, so after a longer segment it still holds old values past
        // count; the kernel must stop at count.
        kernel(input.constData(), count, table.rates.at(q), outputs.constData());
    }
    return series;
}

double FactorRatio(double b, double a)
{
    // A zero a gives infinity or NaN here, which the next line replaces by 1.
    const double ratio = b / a;
    return a != 0.0 && b != 0.0 && std::isfinite(ratio) ? ratio : 1.0;
}

void FreshPhasorSeries(CAnaChannel& channel, int total)
{
    channel.m_re = FreshSeries::Doubles(total);
    channel.m_im = FreshSeries::Doubles(total);
    channel.m_rms = FreshSeries::Doubles(total);
    channel.m_angle = FreshSeries::Doubles(total);
    // Set before any value exists, so the caller must still fill all four series, using
    // ZeroPhasorRange for stretches it does not compute.
    channel.m_hasPhasor = true;
}

void ZeroPhasorRange(CAnaChannel& channel, int first, int end)
{
    // An empty or reversed range writes nothing; otherwise the series must already hold at least
    // end values.
    if (end <= first)
        return;
    for (QVector<double>* series : {&channel.m_re, &channel.m_im, &channel.m_rms, &channel.m_angle})
        std::fill(series->begin() + first, series->begin() + end, 0.0);
}
