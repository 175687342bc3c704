#include "formulachannels.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "canachannel.h"
#include "ccomtradefile.h"
#include "cfourierfilter.h"
#include "freshseries.h"
#include "safecast.h"
#include "segmentwalk.h"

namespace FormulaChannels {

namespace {

// The sequences among CFourierFilter::SequenceInto's targets.
const int kPositiveTarget = 3;
const int kNegativeTarget = 4;
const int kZeroTarget = 5;

// Display codes a sequence channel carries until its samples are written.
const int kInterimCurrent[3] = {121, 122, 123};  // zero, positive, negative
const int kInterimVoltage[3] = {124, 125, 126};

// Calls visit(first sample, count, whole-hertz rate) for every segment with
// samples, in order: at most the record's segment count and 10000 segments,
// never past the record's total sample count.
void ForEachSegment(const CComtradeFile& record,
                    const std::function<void(int, int, int)>& visit)
{
    const int total = std::max(0, record.TotalSamples());
    const int limit = std::max(0, std::min<int>(record.m_rateCount, CComtradeFile::MaxSegments));
    qint64 first = 0;
    for (int k = 0; k < limit && first < total; ++k) {
        const int stated = k < record.m_sampleCounts.size() ? record.m_sampleCounts.at(k) : 0;
        const qint64 count = std::min<qint64>(std::max(0, stated), total - first);
        const double rate = k < record.m_sampleRates.size() ? record.m_sampleRates.at(k) : 0.0;
        if (count > 0)
            visit(int(first), int(count), IntegerRate(rate));
        first += count;
    }
}

// A harmonic or sequence channel has no value before the first full cycle
// of each segment, where the one-cycle window is not full, nor anywhere in
// a segment without phasors (GivesPhasors): those samples lose their
// validity bits, and the channel keeps the segments, so that its phasor
// there has none either (CAnaChannel::PhasorAt). A slow segment's samples
// are 0 and its phasor series NaN.
void MarkFirstCycles(const CComtradeFile& record, CAnaChannel& channel)
{
    auto plan = QSharedPointer<PhasorPlan>::create();
    const double hz = record.SystemHz();
    ForEachSegment(record, [&](int first, int count, int rate) {
        PhasorSegment segment;
        segment.start = first;
        segment.count = count;
        segment.rate = rate;
        segment.systemHz = hz;
        plan->append(segment);
        const int cycle = GivesPhasors(rate, hz) ? SystemFrequency::FilterCycleSamples(rate, hz)
                                                 : count;
        const int end = std::min(first + std::min(cycle, count), int(channel.m_valid.size()));
        for (int i = first; i < end; ++i)
            channel.m_valid.clearBit(i);
        if (TooSlowForPhasors(rate, hz)) {
            std::fill(channel.m_raw.begin() + first, channel.m_raw.begin() + first + count, 0);
            FillNoPhasors(size_t(count), channel.m_re.data() + first, channel.m_im.data() + first,
                          channel.m_rms.data() + first, channel.m_angle.data() + first);
        }
    });
    channel.SetPhasorSegments(plan);
}

// Raw samples first .. first + count - 1 of the channel as doubles, times
// scale, into out; samples the channel does not hold read as 0.
void ScaledSamples(const CAnaChannel& channel, int first, int count, double scale, double* out)
{
    const int held = std::max(0, std::min(channel.m_raw.size() - first, count));
    const int* raw = channel.m_raw.constData();
    for (int i = 0; i < held; ++i)
        out[i] = raw[first + i] * scale;
    std::fill(out + held, out + count, 0.0);
}

// The same as a new array (written once, by ScaledSamples alone).
QVector<double> SegmentInput(const CAnaChannel& channel, int first, int count, double scale)
{
    QVector<double> input = FreshSeries::Doubles(count);
    ScaledSamples(channel, first, count, scale, input.data());
    return input;
}

// A new channel with the source's description, its own samples, one sample
// and one phasor per sample of the record: zeros, or with `fresh` values
// still to be written (every one of them; ZeroSamples writes zeros).
CAnaChannel DerivedChannel(const CComtradeFile& record, const CAnaChannel& source,
                           const QString& name, int showMode, bool fresh = false)
{
    // The description and validity bits come from the source. Nothing is
    // copied ahead: the samples are replaced, and the shared bits are copied
    // when first written.
    CAnaChannel channel;
    channel = source;
    const int total = std::max(0, record.TotalSamples());
    channel.m_name = name;
    // Phasors carry no offset: the source's b is a constant, which no
    // harmonic, sequence component or magnitude holds.
    channel.m_b = 0.0;
    channel.m_holdsMagnitude = false; // it carries the phasor it shows
    channel.m_valid.resize(total);
    if (fresh) {
        channel.m_raw = FreshSeries::Ints(total);
        FreshPhasorSeries(channel, total);
    } else {
        channel.m_raw = QVector<int>(total, 0);
        channel.m_re = QVector<double>(total, 0.0);
        channel.m_im = QVector<double>(total, 0.0);
        channel.m_rms = QVector<double>(total, 0.0);
        channel.m_angle = QVector<double>(total, 0.0);
        channel.m_hasPhasor = true;
    }
    channel.m_showMode = showMode;
    return channel;
}

// Zeros into samples first .. end - 1 and their phasors.
void ZeroSamples(CAnaChannel& channel, int first, int end)
{
    if (end <= first)
        return;
    std::fill(channel.m_raw.begin() + first, channel.m_raw.begin() + end, 0);
    ZeroPhasorRange(channel, first, end);
}

// The raw samples first .. first + count - 1 of a channel whose phasor
// series are written: the value of the kind (real part, imaginary part,
// angle, else the magnitude), truncated toward zero.
void StoreKindValues(CAnaChannel& channel, int kind, int first, int count)
{
    const QVector<double>& series = kind == RealKind        ? channel.m_re
                                    : kind == ImaginaryKind ? channel.m_im
                                    : kind == AngleKind     ? channel.m_angle
                                                            : channel.m_rms;
    const double* values = series.constData() + first;
    int* raw = channel.m_raw.data() + first;
    for (int i = 0; i < count; ++i)
        raw[i] = TruncToInt(values[i]);
}

} // namespace

int FirstAnalogIndex(const CComtradeFile& record, const QString& name)
{
    const int limit = std::min({record.m_analogCount, record.m_analogs.size(),
                                int(CComtradeFile::MaxAnalogs)});
    for (int i = 0; i < limit; ++i) {
        if (record.m_analogs.at(i).m_name == name)
            return i;
    }
    return -1;
}

int LastAnalogIndex(const CComtradeFile& record, const QString& name)
{
    const int limit = std::min({record.m_analogCount, record.m_analogs.size(),
                                int(CComtradeFile::MaxAnalogs)});
    for (int i = limit - 1; i >= 0; --i) {
        if (record.m_analogs.at(i).m_name == name)
            return i;
    }
    return -1;
}

bool AreCurrents(const QString& chA, const QString& chB, const QString& chC,
                 const QString& currentWord)
{
    if (chA.contains(currentWord) && chB.contains(currentWord))
        return true;
    const QChar letter = QLatin1Char('I');
    return chA.contains(letter) && chB.contains(letter) && chC.contains(letter);
}

QString HarmonicName(const QString& lineName, int order)
{
    return lineName + QStringLiteral("_H") + QString::number(order);
}

QString SequenceName(const QString& lineName, int selector, bool currents)
{
    if (selector != ZeroSequence && selector != PositiveSequence && selector != NegativeSequence)
        return QString();
    const QString quantity = currents ? QStringLiteral("I") : QStringLiteral("U");
    if (selector == ZeroSequence)
        return lineName + QStringLiteral("_3") + quantity + QStringLiteral("0");
    return lineName + QStringLiteral("_") + quantity + QString::number(selector);
}

CAnaChannel HarmonicChannel(const CComtradeFile& record, const CAnaChannel& source, int kind,
                            int order, const QString& name)
{
    // The filter writes its four series straight into the channel's, segment
    // by segment; whatever no segment computes is set to zero.
    CAnaChannel channel =
        DerivedChannel(record, source, name, ClampToInt(qint64(kind) + order), true);
    // Samples before this one are written.
    int written = 0;
    ForEachSegment(record, [&](int first, int count, int rate) {
        ZeroSamples(channel, written, first);
        written = first + count;
        if (TooSlowForPhasors(rate, record.SystemHz()))
            return; // no phasors (MarkFirstCycles)
        const QVector<double> input = SegmentInput(source, first, count, 1.0);
        // A negative order is refused by the filter as too high.
        const bool ok = CFourierFilter::PhasorSeries(
            input.constData(), unsigned(count), rate, unsigned(order), channel.m_re.data() + first,
            channel.m_im.data() + first, channel.m_rms.data() + first,
            channel.m_angle.data() + first, record.SystemHz());
        if (!ok) {
            ZeroSamples(channel, first, first + count);
            return;
        }
        StoreKindValues(channel, kind, first, count);
        channel.m_valid.fill(true, first, first + count);
    });
    ZeroSamples(channel, written, channel.m_raw.size());
    MarkFirstCycles(record, channel);
    channel.HoldRawSamples();
    return channel;
}

CAnaChannel SequenceChannel(const CComtradeFile& record, const CAnaChannel& chA,
                            const CAnaChannel& chB, const CAnaChannel& chC, int kind,
                            int selector, bool currents, const QString& name, bool& made)
{
    const double scaleB = FactorRatio(chB.m_a, chA.m_a);
    const double scaleC = FactorRatio(chC.m_a, chA.m_a);

    // The selected sequence: its description, its place among the filter's
    // sequence phasors (positive, negative, zero) and the scale back into the
    // described channel's raw units.
    const CAnaChannel* described = nullptr;
    int target = 0;
    double back = 1.0;
    switch (selector) {
    case PositiveSequence:
        described = &chA;
        target = kPositiveTarget;
        break;
    case NegativeSequence:
        described = &chB;
        target = kNegativeTarget;
        back = 1.0 / scaleB;
        break;
    case ZeroSequence:
        described = &chC;
        target = kZeroTarget;
        back = 1.0 / scaleC;
        break;
    default:
        break;
    }

    // Built in place: the assignment of a channel leaves its series behind.
    // The series are written segment by segment; whatever no segment
    // computes is set to zero.
    const int* interim = currents ? kInterimCurrent : kInterimVoltage;
    CAnaChannel channel = described
                              ? DerivedChannel(record, *described, name, interim[selector], true)
                              : CAnaChannel();
    // Samples before this one are written.
    int written = 0;

    CFourierFilter filter;
    ForEachSegment(record, [&](int first, int count, int rate) {
        WaveData data;
        data.rate = rate;
        data.systemHz = record.SystemHz();
        // Every segment is put to the filter, so that a rate it refuses is
        // reported even when no sequence is kept.
        if (!filter.InitTable(data, 1) || !described)
            return;
        if (TooSlowForPhasors(rate, data.systemHz))
            return; // no phasors (MarkFirstCycles)
        // The phases are read a cycle at a time, B and C in A's raw units.
        const CAnaChannel* phases[3] = {&chA, &chB, &chC};
        const double scales[3] = {1.0, scaleB, scaleC};
        const CFourierFilter::SequenceFeed feed = [&](std::size_t from, std::size_t len,
                                                      double* const* out) {
            for (int p = 0; p < 3; ++p)
                ScaledSamples(*phases[p], first + int(from), int(len), scales[p], out[p]);
        };
        // Only the selected sequence's phasor is computed, straight into the
        // channel's series.
        PhasorTarget targets[6];
        PhasorTarget& kept = targets[target];
        kept.re = channel.m_re.data() + first;
        kept.im = channel.m_im.data() + first;
        kept.rms = channel.m_rms.data() + first;
        kept.angle = channel.m_angle.data() + first;
        kept.scale = back;
        ZeroSamples(channel, written, first);
        // The samples take the value of the kind as each cycle is written.
        const CFourierFilter::SequenceWritten store = [&](std::size_t from, std::size_t len) {
            StoreKindValues(channel, kind, first + int(from), int(len));
        };
        if (!filter.SequenceInto(unsigned(count), 3, feed, targets, store))
            ZeroSamples(channel, first, first + count);
        written = first + count;
    });
    if (described)
        ZeroSamples(channel, written, channel.m_raw.size());
    made = described != nullptr;
    if (!made)
        return channel;

    // Every sample carries the value of the kind, 0 where a segment could
    // not be computed, and is valid from its segment's first full cycle on.
    const int total = channel.m_raw.size();
    if (total > 0) {
        channel.m_showMode = kind;
        channel.m_valid.fill(true);
        MarkFirstCycles(record, channel);
    }
    channel.HoldRawSamples();
    return channel;
}

void AppendAnalog(CComtradeFile& record, const CAnaChannel& channel)
{
    record.m_analogs.append(channel);
    ++record.m_totalChannels;
    ++record.m_analogCount;
}

} // namespace FormulaChannels
