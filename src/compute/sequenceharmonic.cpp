#include "sequenceharmonic.h"

#include <QHash>
#include <QSet>
#include <QVector>
#include <algorithm>
#include <cmath>

#include "analysisrefusal.h"
#include "ccomtradefile.h"
#include "cfourierfilter.h"
#include "freshseries.h"
#include "safecast.h"
#include "segmentwalk.h"

namespace {

// The texts of the two commands.
class SequenceHarmonicText
{
    Q_DECLARE_TR_FUNCTIONS(SequenceHarmonic)
};

// Whether no segment of the record can be analysed (too few samples a
// cycle, or in all); then the user is told why, with the outcome.
bool RecordRefused(const CComtradeFile& source, const QString& outcome)
{
    const QString why = AnalysisRefusal::RecordRefusal(SegmentTableOf(source));
    if (why.isEmpty())
        return false;
    AnalysisRefusal::Tell({why}, outcome);
    return true;
}

// The record model walks at most this many rate segments.
constexpr int kMaxSegments = 10000;

// Samples per cycle of the Fourier filter at a whole-hertz rate of a system
// at hz.
qint64 FilterCycle(int rate, double hz)
{
    return SystemFrequency::FilterCycleSamples(rate, hz);
}

// Raw samples offset .. offset + count - 1 of a channel as doubles; 0 past
// the channel's end.
void RawSegment(const CAnaChannel& channel, int offset, int count, double* out)
{
    const int have = channel.m_raw.size();
    for (int j = 0; j < count; ++j) {
        const qint64 s = qint64(offset) + j;
        out[j] = s < have ? double(channel.m_raw.at(int(s))) : 0.0;
    }
}

// How one phase of the sequence filter is fed: each raw sample r becomes
// r * scale + shift, the phase's value a r + b over the reference phase's
// a, less the reference's b / a. The three phases then share one unit, the
// reference's raw step, however their own factors differ; a common offset
// is no phasor and a common scale is carried by the stored factor, so a
// record whose phases share a and b feeds its raw samples unchanged.
struct PhaseFeed
{
    double scale = 1.0;
    double shift = 0.0;
};

// Whether a channel's factor a turns its raw samples into values that vary:
// with a = 0 every value is b, a constant without a fundamental.
bool HasScale(const CAnaChannel& channel)
{
    return channel.m_a != 0.0 && std::isfinite(channel.m_a);
}

PhaseFeed FeedOf(const CAnaChannel& phase, const CAnaChannel& reference)
{
    PhaseFeed feed;
    const double a = reference.m_a;
    if (!HasScale(reference) || !std::isfinite(phase.m_a))
        return feed; // no unit to share: the raw samples as they are
    // A phase whose values are all b feeds zeros, as its values have no
    // fundamental (its raw samples are no measure of anything).
    if (phase.m_a == 0.0) {
        feed.scale = 0.0;
        return feed;
    }
    feed.scale = FactorRatio(phase.m_a, a);
    if (phase.m_b != reference.m_b && std::isfinite(phase.m_b - reference.m_b))
        feed.shift = (phase.m_b - reference.m_b) / a;
    return feed;
}

// The segment of a phase as the filter is fed it.
void FeedSegment(const CAnaChannel& channel, const PhaseFeed& feed, int offset, int count,
                 double* out)
{
    RawSegment(channel, offset, count, out);
    if (feed.scale == 1.0 && feed.shift == 0.0)
        return;
    for (int j = 0; j < count; ++j)
        out[j] = out[j] * feed.scale + feed.shift;
}

// A channel's four phasor series as T zeros, marked present.
void ZeroPhasors(CAnaChannel& channel, int total)
{
    channel.m_re = QVector<double>(total, 0.0);
    channel.m_im = QVector<double>(total, 0.0);
    channel.m_rms = QVector<double>(total, 0.0);
    channel.m_angle = QVector<double>(total, 0.0);
    channel.m_hasPhasor = true;
}

// A magnitude channel made from `from`: its description under a new name,
// b 0, raw limits -32767 .. 32767 (widened to its samples once they are
// written), T zero samples with valid bits, zero phasors; with
// `fresh` the samples and phasors are still to be written instead (every
// one of them).
CAnaChannel MagnitudeChannel(const CAnaChannel& from, const QString& name, int code, int total,
                             bool fresh = false)
{
    CAnaChannel channel;
    channel = from; // raw samples and valid bits are replaced below
    channel.m_name = name;
    channel.m_b = 0.0;
    channel.m_holdsMagnitude = false; // it carries the phasor it shows
    channel.m_min = -32767;
    channel.m_max = 32767;
    channel.m_showMode = code;
    channel.m_valid = QBitArray(total, false);
    if (fresh) {
        channel.m_raw = FreshSeries::Ints(total);
        FreshPhasorSeries(channel, total);
    } else {
        channel.m_raw = QVector<int>(total, 0);
        ZeroPhasors(channel, total);
    }
    return channel;
}

// Raw samples first .. first + count - 1 of a magnitude channel: the
// magnitude truncated toward zero.
void MagnitudeToRaw(CAnaChannel& channel, int first, int count)
{
    const double* rms = channel.m_rms.constData() + first;
    int* raw = channel.m_raw.data() + first;
    for (int k = 0; k < count; ++k)
        raw[k] = TruncToInt(rms[k]);
}

// The segments a command walks: at most 10000, never past the record's total.
SegmentTable CommandSegments(const CComtradeFile& source, int total)
{
    SegmentTable table = SegmentTableOf(source);
    const int segments = std::min(std::min(table.size(), source.m_rateCount), kMaxSegments);
    table.counts.resize(std::max(segments, 0));
    table.rates.resize(table.counts.size());
    table.offsets.resize(table.counts.size());
    for (int s = 0; s < table.size(); ++s)
        table.counts[s] = std::max(0, std::min(table.counts.at(s), total - table.offsets.at(s)));
    table.total = total;
    return table;
}

// The segments of the table as the phasor segments of the channels a
// command computes: they tell where each segment's first full cycle ends,
// before which a phasor has no value.
QSharedPointer<const PhasorPlan> PlanOf(const SegmentTable& table)
{
    auto plan = QSharedPointer<PhasorPlan>::create();
    for (int s = 0; s < table.size(); ++s) {
        PhasorSegment segment;
        segment.start = table.offsets.at(s);
        segment.count = table.counts.at(s);
        segment.rate = table.rates.at(s);
        segment.systemHz = table.systemHz;
        plan->append(segment);
    }
    return plan;
}

// Clears the validity bits of each segment's first cycle: the one-cycle
// window of those samples is not full, so they have no value.
void ClearFirstCycles(const SegmentTable& table, QBitArray& valid)
{
    for (int s = 0; s < table.size(); ++s) {
        const qint64 cycle = FilterCycle(table.rates.at(s), table.systemHz);
        const int offset = table.offsets.at(s);
        const int end = int(std::min<qint64>(qint64(offset) + std::min<qint64>(cycle, table.counts.at(s)),
                                             valid.size()));
        for (int i = offset; i < end; ++i)
            valid.clearBit(i);
    }
}

// Whether segment s of the table is not put to the filter for want of
// samples a cycle (TooSlowForPhasors).
bool SlowSegment(const SegmentTable& table, int s)
{
    return TooSlowForPhasors(table.rates.at(s), table.systemHz);
}

// The samples of segment s have no value: their validity bits are cleared
// (a trace leaves a gap, a dock shows no number).
void ClearSegment(const SegmentTable& table, int s, QBitArray& valid)
{
    const int offset = table.offsets.at(s);
    const int end = std::min(offset + table.counts.at(s), int(valid.size()));
    if (end > offset)
        valid.fill(false, offset, end);
}

// The four phasor series of a channel hold no value over segment s.
void NoPhasorsOver(const SegmentTable& table, int s, CAnaChannel& channel)
{
    const int offset = table.offsets.at(s);
    const int count = table.counts.at(s);
    if (count <= 0)
        return;
    FillNoPhasors(size_t(count), channel.m_re.data() + offset, channel.m_im.data() + offset,
                  channel.m_rms.data() + offset, channel.m_angle.data() + offset);
}

// Index of the last (or first) channel among the first 2048 named `name`;
// -1 when none is.
int FindChannel(const CComtradeFile& source, const QString& name, bool last)
{
    const int n = std::min(std::min(source.m_analogCount, int(source.m_analogs.size())),
                           kMaxPageAnalogs);
    int found = -1;
    for (int i = 0; i < n; ++i) {
        if (source.m_analogs.at(i).m_name == name) {
            found = i;
            if (!last)
                break;
        }
    }
    return found;
}

} // namespace

bool BuildSequenceChannels(const CComtradeFile& source, const SequenceChoice& choice,
                           QList<CAnaChannel>& out)
{
    out.clear();
    const int roles = choice.useZeroPhase ? 4 : 3;
    const QString names[4] = {choice.nameA, choice.nameB, choice.nameC, choice.nameZero};
    int index[4];
    for (int r = 0; r < roles; ++r) {
        index[r] = FindChannel(source, names[r], true);
        if (index[r] < 0)
            return false;
    }
    if (RecordRefused(source, SequenceHarmonicText::tr("The phase sequence is not computed.")))
        return false;
    const int total = std::max(0, source.TotalSamples());
    const bool current = choice.calcCurrent;
    // The zero-sequence channel holds the plain sum of the three phasors,
    // three times the zero-sequence component, and is named for it.
    // The phases are fed in the unit of the first one whose values vary (a
    // not 0); a phase with a = 0 is all b, and the sequence channel that
    // would carry its factor takes the reference's, so that it shows its
    // value.
    int ref = 0;
    while (ref < 2 && !HasScale(source.m_analogs.at(index[ref])))
        ++ref;
    const CAnaChannel& reference = source.m_analogs.at(index[ref]);
    const auto unitOf = [&](int r) -> const CAnaChannel& {
        const CAnaChannel& phase = source.m_analogs.at(index[r]);
        return phase.m_a == 0.0 ? reference : phase;
    };
    static const char* const kCurrentNames[3] = {"I1", "I2", "3I0"};
    static const char* const kVoltageNames[3] = {"U1", "U2", "3U0"};
    const int seqCodes[3] = {current ? kSeqPositiveCurrent : kSeqPositiveVoltage,
                             current ? kSeqNegativeCurrent : kSeqNegativeVoltage,
                             current ? kSeqZeroCurrent : kSeqZeroVoltage};

    // Working channels: inputs A, B, C, the three sequence channels, the zero
    // phase. (Assignment leaves the phasor series and the code behind, so
    // the list takes copies.) Their phasors are written segment by segment
    // below, and set to zero wherever no segment computes them.
    QList<CAnaChannel> work;
    for (int r = 0; r < 3; ++r) {
        CAnaChannel input;
        input = source.m_analogs.at(index[r]);
        input.m_showMode = (current ? kSeqInputCurrent : kSeqInputVoltage) + r;
        FreshPhasorSeries(input, total);
        work.append(input);
    }
    for (int r = 0; r < 3; ++r)
        work.append(MagnitudeChannel(
            unitOf(r),
            QString::fromLatin1(current ? kCurrentNames[r] : kVoltageNames[r]), seqCodes[r],
            total, true));
    if (choice.useZeroPhase) {
        CAnaChannel zero;
        zero = source.m_analogs.at(index[3]);
        FreshPhasorSeries(zero, total);
        work.append(zero);
    }
    // Samples before this one have their phasors written (and the sequence
    // channels their raw samples, the magnitude truncated toward zero).
    int written = 0;
    const auto zeroUpTo = [&](int end) {
        if (end <= written)
            return;
        for (CAnaChannel& channel : work)
            ZeroPhasorRange(channel, written, end);
        for (int r = 3; r < 6; ++r)
            std::fill(work[r].m_raw.begin() + written, work[r].m_raw.begin() + end, 0);
    };

    // Phases A, B and C are fed in the reference's unit; each working
    // channel stores its phasor back in the raw unit of the channel it
    // describes (input r and sequence r: phase r, or the reference for a
    // phase with a = 0, whose own input phasor is zero), so its own factor
    // a shows it.
    PhaseFeed feeds[4];
    double back[7] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    for (int r = 0; r < 3; ++r) {
        if (r == ref)
            continue;
        feeds[r] = FeedOf(source.m_analogs.at(index[r]), reference);
        if (feeds[r].scale != 1.0 && feeds[r].scale != 0.0)
            back[r] = back[r + 3] = 1.0 / feeds[r].scale;
    }
    const SegmentTable table = CommandSegments(source, total);
    CFourierFilter filter;
    QSet<qint64> refused; // cycle lengths the filter refused
    for (int s = 0; s < table.size(); ++s) {
        const int count = table.counts.at(s);
        const int offset = table.offsets.at(s);
        const qint64 cycle = FilterCycle(table.rates.at(s), table.systemHz);
        if (count <= 0 || SlowSegment(table, s) || (cycle > 0 && count < cycle)
            || refused.contains(cycle))
            continue;
        // The filter reads the phases a cycle at a time.
        const CFourierFilter::SequenceFeed feed = [&](std::size_t from, std::size_t len,
                                                      double* const* in) {
            for (int r = 0; r < roles; ++r)
                FeedSegment(source.m_analogs.at(index[r]), feeds[r], offset + int(from),
                            int(len), in[r]);
        };
        WaveData data;
        data.rate = table.rates.at(s);
        data.systemHz = table.systemHz;
        bool ok = filter.InitTable(data, 1);
        if (ok) {
            // Straight into the working channels' series at the segment.
            PhasorTarget targets[7];
            for (int i = 0; i < work.size(); ++i) {
                CAnaChannel& channel = work[i];
                targets[i].re = channel.m_re.data() + offset;
                targets[i].im = channel.m_im.data() + offset;
                targets[i].rms = channel.m_rms.data() + offset;
                targets[i].angle = channel.m_angle.data() + offset;
                targets[i].scale = back[i];
            }
            zeroUpTo(offset);
            // The sequence channels' raw samples as each cycle is written.
            const CFourierFilter::SequenceWritten toRaw = [&](std::size_t from,
                                                              std::size_t len) {
                for (int r = 3; r < 6; ++r)
                    MagnitudeToRaw(work[r], offset + int(from), int(len));
            };
            ok = filter.SequenceInto(unsigned(count), roles, feed, targets, toRaw);
        }
        // A segment not computed (a failed transform may have written part
        // of it) is set to zero with the next one, or at the end.
        if (ok)
            written = offset + count;
        else
            refused.insert(cycle);
    }
    zeroUpTo(total);
    for (int r = 3; r < 6; ++r) {
        work[r].m_valid = QBitArray(total, true);
        ClearFirstCycles(table, work[r].m_valid);
    }
    // A slow segment has no phasors: no value in any channel's series, and
    // the sequence channels' samples there have none either.
    for (int s = 0; s < table.size(); ++s) {
        if (!GivesPhasors(table.rates.at(s), table.systemHz)) {
            for (int r = 3; r < 6; ++r)
                ClearSegment(table, s, work[r].m_valid);
        }
        if (SlowSegment(table, s)) {
            for (CAnaChannel& channel : work)
                NoPhasorsOver(table, s, channel);
        }
    }
    for (int r = 3; r < 6; ++r)
        work[r].HoldRawSamples();
    const QSharedPointer<const PhasorPlan> plan = PlanOf(table);
    for (CAnaChannel& channel : work)
        channel.SetPhasorSegments(plan);
    out = work;
    return true;
}

bool BuildHarmonicChannels(const CComtradeFile& source, const HarmonicChoice& choice,
                           QList<CAnaChannel>& out)
{
    out.clear();
    const int j = FindChannel(source, choice.channelName, false);
    if (j < 0)
        return false;
    if (choice.outAmplitude && choice.maxOrder > 0
        && RecordRefused(source, SequenceHarmonicText::tr("The harmonics are not computed.")))
        return false;
    const CAnaChannel& from = source.m_analogs.at(j);
    const int total = std::max(0, source.TotalSamples());
    int orders = 0;
    if (choice.outAmplitude)
        orders = std::max(0, std::min(choice.maxOrder,
                                      kMaxPageAnalogs - (choice.outRawWave ? 1 : 0)));
    if (choice.outRawWave) {
        CAnaChannel copy(from);
        copy.Detach();
        out.append(copy);
    }
    const int first = out.size();
    for (int k = 1; k <= orders; ++k) {
        CAnaChannel channel = MagnitudeChannel(
            from, from.m_name + QStringLiteral("_H") + QString::number(k),
            200 + k, total);
        out.append(channel);
    }
    if (orders == 0)
        return true;

    const SegmentTable table = CommandSegments(source, total);
    // Per cycle length, the lowest order the filter refused: it refuses every
    // order above too.
    QHash<qint64, int> refusedFrom;
    QVector<double> input;
    for (int s = 0; s < table.size(); ++s) {
        const int count = table.counts.at(s);
        const int offset = table.offsets.at(s);
        const qint64 cycle = FilterCycle(table.rates.at(s), table.systemHz);
        if (count > 0 && SlowSegment(table, s)) {
            // No phasors, no value (the samples stay zero without one).
            for (int k = 1; k <= orders; ++k)
                NoPhasorsOver(table, s, out[first + k - 1]);
            continue;
        }
        if (count <= 0 || (cycle > 0 && count < cycle))
            continue;
        input.fill(0.0, count);
        RawSegment(from, offset, count, input.data());
        const int limit = refusedFrom.value(cycle, orders + 1);
        for (int k = 1; k <= orders && k < limit; ++k) {
            CAnaChannel& channel = out[first + k - 1];
            const bool ok = CFourierFilter::PhasorSeries(
                input.constData(), unsigned(count), table.rates.at(s), unsigned(k),
                channel.m_re.data() + offset, channel.m_im.data() + offset,
                channel.m_rms.data() + offset, channel.m_angle.data() + offset,
                table.systemHz);
            if (!ok) {
                refusedFrom.insert(cycle, k);
                // A failed transform may have written part of its outputs.
                for (int i = 0; i < count; ++i) {
                    channel.m_re[offset + i] = channel.m_im[offset + i] = 0.0;
                    channel.m_rms[offset + i] = channel.m_angle[offset + i] = 0.0;
                }
                break;
            }
            // Before the segment's first full cycle there is no value.
            for (int i = 0; i < count; ++i) {
                channel.m_raw[offset + i] = TruncToInt(channel.m_rms.at(offset + i));
                channel.m_valid.setBit(offset + i, i >= cycle);
            }
        }
    }
    const QSharedPointer<const PhasorPlan> plan = PlanOf(table);
    for (int k = 1; k <= orders; ++k) {
        out[first + k - 1].SetPhasorSegments(plan);
        out[first + k - 1].HoldRawSamples();
    }
    return true;
}

void FillResultRecord(const CComtradeFile& source, const QList<CAnaChannel>& channels,
                      const QString& header, bool copyPlace, CComtradeFile& page)
{
    page.m_headerText += header + source.m_baseName;
    if (copyPlace) {
        page.m_folder = source.m_folder;
        page.m_stationName = source.m_stationName;
    }
    page.m_lineFreq = source.m_lineFreq;
    CopyRecordTimes(source, page);
    page.m_sampleStamps = source.m_sampleStamps;
    page.m_sampleTimes = source.m_sampleTimes;
    if (source.m_sampleRates.isEmpty()) {
        page.m_rateCount = 0;
        page.m_sampleRates.clear();
        page.m_sampleCounts.clear();
    } else {
        page.m_rateCount = source.m_sampleRates.size();
        page.m_sampleRates = source.m_sampleRates;
        page.m_sampleCounts = source.m_sampleCounts;
    }
    page.m_analogs = channels;
    page.m_analogCount = channels.size();
    page.m_totalChannels = channels.size();
    page.m_digitals.clear();
    page.m_digitalCount = 0;
    page.m_showAttr.m_dgtAreaMode = 2;
}
