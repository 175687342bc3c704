// Preparation of a loaded record for display, and the unfolding of
// low-rate segments into synthetic 600 Hz cycles.

#include "ccomtradefile.h"

#include <QHash>
#include <QSharedPointer>
#include <algorithm>
#include <climits>
#include <limits>
#include <cmath>
#include <vector>

#include "cfourierfilter.h"
#include "cwavetoolenv.h"
#include "recorderrors.h"
#include "datparse.h"
#include "safecast.h"
#include "systemfrequency.h"

namespace {

// Segments at or below the system frequency hold one sample per cycle; an
// unfolded segment has this many points per cycle (600 Hz at 50 Hz).
const int kPointsPerCycle = 12;
// Segments this short get no phasors: less than one unfolded cycle.
const int kMinPhasorSamples = 12;
// Scales are only derived from maxima above this.
const double kMinMax = 1e-5;
// Degrees to radians as the synthetic waves have always been computed.
const double kPi = 3.14159265359;

// Phase of sample i (i >= n) of v: degrees since the last rising zero
// crossing within the n samples before it, the crossing found by linear
// interpolation; 0 when the cycle holds no crossing.
double PhaseAt(const double* v, int n, int i)
{
    for (int k = 0; k < n; ++k) {
        const double x0 = v[i - k];
        const double x1 = v[i - k - 1];
        if (x0 * x1 > 0.0)
            continue;
        const double a = std::fabs(x0);
        const double b = std::fabs(x1);
        const double f = a + b == 0.0 ? double(k) : k + a / (a + b);
        double phase = f / n * 360.0;
        if (x0 < 0.0)
            phase += 180.0;
        if (phase >= 360.0 && phase < 720.0)
            phase -= 360.0;
        if (phase < 0.0)
            phase = -phase;
        return phase;
    }
    return 0.0;
}

// Value k of a segment's scaled samples as the phase table reads them:
// raw times a plus b, 0 past the channel's samples.
double ScaledSample(const CAnaChannel& ch, qint64 pos)
{
    if (pos < 0 || pos >= ch.m_raw.size())
        return 0.0;
    return ch.m_raw.at(int(pos)) * ch.m_a + ch.m_b;
}

// Whether the Fourier filter computes phasors at this rate of a system at hz;
// when it does not, it has shown its box.
bool FilterAcceptsRate(int rate, double hz)
{
    CFourierFilter filter;
    WaveData data;
    data.rate = rate;
    data.systemHz = hz;
    return filter.InitTable(data, 1);
}

// Layout of one segment before the unfolding.
struct SegmentPlan
{
    qint64 start = 0;     // first sample
    int count = 0;        // samples
    double rate = 0.0;    // Hz
    bool unfold = false;  // replaced by synthetic cycles
    double pointsPerSample = kPointsPerCycle; // unfolded points a recorded sample spans
    qint64 newCount = 0;  // samples after the unfolding
    qint64 t0 = 0;        // stamp of the first new sample, us
    double hz = SystemFrequency::kDefaultHz; // the record's system frequency
};

// The recorded sample of an unfolded segment that point j stands for; the
// last one for points past the segment's samples.
qint64 RecordedIndex(const SegmentPlan& seg, qint64 j)
{
    const qint64 q = Trunc64(double(j) / seg.pointsPerSample + 1e-9);
    return std::max<qint64>(0, std::min<qint64>(q, seg.count - 1));
}

// The first point of an unfolded segment that stands for recorded sample q.
qint64 FirstPointOf(const SegmentPlan& seg, qint64 q)
{
    const qint64 j = Trunc64(std::ceil(double(q) * seg.pointsPerSample - 1e-9));
    return std::max<qint64>(0, std::min<qint64>(j, seg.newCount - 1));
}

// Start or end phase of a segment for one channel, as the phase table of
// ComputeSegmentPhases holds it; computed from the samples that the value
// depends on only.
double SegmentPhase(const CAnaChannel& ch, const SegmentPlan& seg, bool end)
{
    // A rate past the int range spreads one cycle over more samples than a
    // segment holds, so no phase is found; only the closing step remains.
    if (seg.rate >= double(INT_MAX))
        return end ? 360.0 * seg.hz / seg.rate : 0.0;
    const int rate = int(seg.rate);
    if (rate <= seg.hz)
        return 0.0;
    const int cycle = SystemFrequency::CycleSamples(rate, seg.hz);
    const int n = seg.count;
    // The sample whose phase is wanted: the first one takes the phase of
    // the second cycle, the end is the last sample plus one step.
    const int i = end ? n - 1 : cycle;
    double phase = 0.0;
    if (i >= cycle && i < n) {
        std::vector<double> window(size_t(cycle) + 1);
        for (int k = 0; k <= cycle; ++k)
            window[size_t(k)] = ScaledSample(ch, seg.start + i - cycle + k);
        phase = PhaseAt(window.data(), cycle, cycle);
    }
    return end ? phase + 360.0 * seg.hz / rate : phase;
}

} // namespace

// ---- vector helpers ----

namespace {

template <typename Vec>
bool InsertAfterImpl(Vec& target, const Vec& inserted, int p)
{
    const int b = target.size();
    if (inserted.isEmpty())
        return true;
    if (p < 0) {
        target = inserted + target;
    } else if (p >= b - 1) {
        target += inserted;
    } else {
        Vec head = target.mid(0, p + 1);
        head += inserted;
        head += target.mid(p + 1);
        target = head;
    }
    return true;
}

template <typename Vec>
bool RemoveImpl(Vec& target, int p, int n)
{
    const int size = target.size();
    if (n <= 0 || p < 0 || p >= size)
        return true;
    if (qint64(p) + n < size)
        target.remove(p, n);
    else
        target.resize(p);
    return true;
}

} // namespace

bool VecInsertAfter(QVector<int>& target, const QVector<int>& inserted, int p)
{
    return InsertAfterImpl(target, inserted, p);
}

bool VecInsertAfter(QVector<qint64>& target, const QVector<qint64>& inserted, int p)
{
    return InsertAfterImpl(target, inserted, p);
}

bool InsertBytes(QByteArray& target, const QByteArray& inserted, int p)
{
    return InsertAfterImpl(target, inserted, p);
}

bool InsertBits(QBitArray& target, const QBitArray& inserted, int p)
{
    const int b = target.size();
    const int c = inserted.size();
    if (c == 0)
        return true;
    // Position of the first inserted bit.
    const int at = p < 0 ? 0 : (p >= b - 1 ? b : p + 1);
    QBitArray out(b + c);
    for (int i = 0; i < at; ++i)
        out.setBit(i, target.testBit(i));
    for (int i = 0; i < c; ++i)
        out.setBit(at + i, inserted.testBit(i));
    for (int i = at; i < b; ++i)
        out.setBit(c + i, target.testBit(i));
    target = out;
    return true;
}

bool VecRemove(QVector<int>& target, int p, int n)
{
    return RemoveImpl(target, p, n);
}

bool VecRemove(QVector<qint64>& target, int p, int n)
{
    return RemoveImpl(target, p, n);
}

bool RemoveBytes(QByteArray& target, int p, int n)
{
    return RemoveImpl(target, p, n);
}

bool RemoveBits(QBitArray& target, int p, int n)
{
    const int size = target.size();
    if (n <= 0 || p < 0 || p >= size)
        return true;
    if (qint64(p) + n < size) {
        for (int i = p + n; i < size; ++i)
            target.setBit(i - n, target.testBit(i));
        target.resize(size - n);
    } else {
        target.resize(p);
    }
    return true;
}

// ---- one-cycle magnitude and phase ----

void CalcRmsPhase(const double* samples, int n, unsigned int rate, double* magnitudes,
                  double* phases, double hz)
{
    const int cycle = SystemFrequency::CycleSamples(rate, hz);
    if (cycle <= 0 || n <= 0 || !samples || !magnitudes || !phases)
        return;
    // Sum of squares of the window before i, slid one sample at a time and
    // summed afresh at every cycle boundary so no rounding builds up.
    double squares = 0.0;
    for (int i = cycle; i < n; ++i) {
        if ((i - cycle) % cycle == 0) {
            squares = 0.0;
            for (int k = i - cycle; k < i; ++k)
                squares += samples[k] * samples[k];
        } else {
            const double in = samples[i - 1];
            const double out = samples[i - cycle - 1];
            squares += in * in - out * out;
        }
        magnitudes[i] = std::sqrt(std::max(0.0, squares / cycle));
        phases[i] = PhaseAt(samples, cycle, i);
    }
    // The first cycle has no full window before it: it takes the second's.
    for (int i = 0; i < cycle && i + cycle < n; ++i) {
        magnitudes[i] = magnitudes[i + cycle];
        phases[i] = phases[i + cycle];
    }
}

// ---- preparation ----

void CComtradeFile::PrepareAfterLoad()
{
    PrepareRead(nullptr);
}

void CComtradeFile::PrepareRead(const DecodedSummary* seen)
{
    ComputeTimeBase();

    const int analogs = UsableAnalogCount();
    const int digitals = UsableDigitalCount();
    m_analogMax.fill(0.0, std::max(0, m_analogCount));
    // What the reader saw holds for every channel, or is not used.
    if (seen
        && (seen->low.size() != size_t(m_analogs.size()) || seen->high.size() != size_t(m_analogs.size())
            || seen->anySet.size() != size_t(m_digitals.size())))
        seen = nullptr;

    for (int i = 0; i < analogs; ++i) {
        const CAnaChannel& ch = m_analogs.at(i);
        m_showAttr.m_anaName[i] = ch.m_name;
        m_showAttr.m_anaPhase[i] = ch.m_phase;
        m_showAttr.m_anaCircuit[i] = ch.m_circuit;
        m_showAttr.m_anaUnit[i] = ch.m_unit;
    }
    for (int i = 0; i < digitals; ++i)
        m_showAttr.m_dgtName[i] = m_digitals.at(i).m_name;

    // The status area starts hidden unless some status channel operates.
    bool operates = false;
    for (int i = 0; i < digitals && !operates; ++i)
        operates = seen ? seen->anySet[size_t(i)] != 0 : m_digitals.at(i).m_values.contains(char(1));
    if (m_showAttr.m_dgtAreaMode != 1 || !operates)
        m_showAttr.m_dgtAreaMode = 2;

    for (int i = 0; i < analogs; ++i)
        m_analogMax[i] = seen ? seen->MaxAbs(size_t(i)) : m_analogs.at(i).GetMaxAbs(0, 0.0);

    // One maximum for all voltage channels and one for all current
    // channels, so that equal band heights give equal scales. The unit
    // tests are substring tests: "KVar" and "VA" count as voltage units.
    std::vector<char> kind(static_cast<size_t>(analogs), 0); // 1 voltage, 2 current
    double maxV = 0.0;
    double maxI = 0.0;
    for (int i = 0; i < analogs; ++i) {
        const QString unit = m_analogs.at(i).m_unit.toLower();
        if (unit.contains(QLatin1String("kv")) || unit.contains(QLatin1Char('v'))) {
            kind[size_t(i)] = 1;
            maxV = std::max(maxV, m_analogMax.at(i));
        } else if (unit.contains(QLatin1Char('a'))) {
            kind[size_t(i)] = 2;
            maxI = std::max(maxI, m_analogMax.at(i));
        }
    }
    for (int i = 0; i < analogs; ++i) {
        if (kind[size_t(i)] == 1)
            m_analogMax[i] = maxV;
        else if (kind[size_t(i)] == 2)
            m_analogMax[i] = maxI;
    }

    for (int i = 0; i < analogs; ++i) {
        const double high = m_analogMax.at(i);
        if (std::fabs(high) > kMinMax) {
            const double scale = m_showAttr.m_anaHeight[i] * 45.0 / high;
            m_showAttr.m_anaScale[i] = scale;
            m_showAttr.m_anaDefaultScale[i] = scale;
        }
    }

    const qint64 triggerTime = std::max<qint64>(
        INT_MIN, std::min<qint64>(INT_MAX, Trunc64(m_showAttr.m_triggerLineTime)));
    m_showAttr.m_triggerLineSample = double(TimeToSample(int(triggerTime)));
    m_showAttr.m_leftMargin = CWaveToolEnv::GetInstance()->m_leftMargin;

    for (CAnaChannel& ch : m_analogs)
        ch.SetPhaseFromName();
    for (int i = 0; i < m_digitals.size(); ++i) {
        CDgtChannel& ch = m_digitals[i];
        if (seen)
            ch.m_operated = seen->anySet[size_t(i)] != 0;
        else
            ch.UpdateOperated();
    }

    if (!(m_lineFreq > 0.0))
        m_lineFreq = SystemFrequency::kDefaultHz;

    // Phasor series: from the first channel without them on, every channel
    // gets fresh zero series. They follow the channel's own samples, which
    // in time-stamp mode are one more than the segments count. The zeros are
    // one shared vector per length, so they cost no memory per channel, and
    // take none at all until something writes them.
    int firstReset = analogs;
    for (int i = 0; i < analogs; ++i) {
        if (!m_analogs.at(i).m_hasPhasor) {
            firstReset = i;
            break;
        }
    }
    if (firstReset == analogs)
        return;
    QHash<int, QVector<double>> zeros;
    for (int i = firstReset; i < analogs; ++i) {
        CAnaChannel& ch = m_analogs[i];
        const int n = ch.m_raw.size();
        auto zero = zeros.find(n);
        if (zero == zeros.end())
            zero = zeros.insert(n, UnheldZeros(n));
        ch.ResetPhasors(*zero);
    }

    // Without a rate per sample there is no cycle to filter over.
    if (m_byTimestamp)
        return;
    const bool series = CWaveToolEnv::GetInstance()->m_baseCompute;

    // The fundamental phasor of every segment, each segment on its own. With
    // the series asked for, every channel (those before the first reset too)
    // computes them when they are first read; a rate the filter refuses is
    // refused here, with the filter's box once for every channel that has
    // samples in the segment, and the segment keeps zero phasors. Without
    // them, the reset channels keep the plan for the phasors a view asks
    // for at single samples, and a refused rate is left out without a box.
    auto plan = QSharedPointer<PhasorPlan>::create();
    const double hz = SystemHz();
    qint64 p = 0;
    const int segments = SegmentLimit();
    for (int k = 0; k < segments; ++k) {
        const int n = CountOf(k);
        const int rate = int(std::min<qint64>(Trunc64(RateOf(k) + 0.5), INT_MAX));
        // Points drawn between the recorded samples of an unfolded slow
        // segment are no samples.
        const bool drawn = m_recorded && k < m_recorded->pointsPerSample.size()
                           && m_recorded->pointsPerSample.at(k) > 0.0;
        if (n > 0 && (n <= kMinPhasorSamples || drawn)) {
            // Too short for the filter, or drawn: no phasors. The segment
            // goes in with rate 0, which gives none (GivesPhasors), so its
            // samples read as having none and no filter is asked.
            plan->append({p, n, 0, hz});
        } else if (n > kMinPhasorSamples && !series) {
            if (CFourierFilter::AcceptsRate(rate, 1, hz))
                plan->append({p, n, rate, hz});
        } else if (n > kMinPhasorSamples) {
            // Asked once; a refused rate is refused again for every further
            // channel, as each channel's own pass would meet it.
            bool checked = false;
            bool refused = false;
            for (int i = 0; i < analogs; ++i) {
                if (m_analogs.at(i).m_raw.size() <= p)
                    continue;
                if (checked && !refused)
                    break;
                checked = true;
                refused = !FilterAcceptsRate(rate, hz);
            }
            if (!refused)
                plan->append({p, n, rate, hz});
        }
        p += std::max(0, n);
    }
    if (!series) {
        for (int i = firstReset; i < analogs; ++i)
            m_analogs[i].SetPhasorSource(plan);
        return;
    }
    for (int i = 0; i < analogs; ++i) {
        CAnaChannel& ch = m_analogs[i];
        // Series kept from before hold what an earlier pass computed.
        ch.ResolvePhasors();
        if (!plan->isEmpty())
            ch.SetPendingPhasors(plan);
    }
}

// ---- unfolding ----

void CComtradeFile::ComputeSegmentPhases(double* table, int length)
{
    if (!table)
        return;
    const int analogs = UsableAnalogCount();
    std::vector<double> values;
    std::vector<double> magnitudes;
    std::vector<double> phases;
    const double hz = SystemHz();
    qint64 s = 0;
    const int segments = SegmentLimit();
    for (int i = 0; i < segments; ++i) {
        const int n = std::max(0, CountOf(i));
        // Whole hertz, held inside the int range: a faster rate cannot
        // have a whole cycle inside a segment anyway.
        const int rate = int(std::min<qint64>(Trunc64(RateOf(i)), INT_MAX));
        if (rate > hz) {
            values.assign(size_t(n), 0.0);
            magnitudes.assign(size_t(n), 0.0);
            phases.assign(size_t(n), 0.0);
            for (int c = 0; c < analogs; ++c) {
                const CAnaChannel& ch = m_analogs.at(c);
                std::fill(values.begin(), values.end(), 0.0);
                for (int k = 0; k < n; ++k)
                    values[size_t(k)] = ScaledSample(ch, s + k);
                CalcRmsPhase(values.data(), n, unsigned(rate), magnitudes.data(),
                             phases.data(), hz);
                const qint64 at = (qint64(i) * m_analogCount + c) * 2;
                const double startPhase = n > 0 ? phases[0] : 0.0;
                const double endPhase = (n > 0 ? phases[size_t(n) - 1] : 0.0)
                    + 360.0 * hz / std::trunc(RateOf(i));
                if (at >= 0 && at < length)
                    table[at] = startPhase;
                if (at + 1 >= 0 && at + 1 < length)
                    table[at + 1] = endPhase;
            }
        }
        s += n;
    }
}

bool CComtradeFile::UnfoldLowRateSegments()
{
    const int segments = SegmentLimit();
    std::vector<SegmentPlan> plan(static_cast<size_t>(segments));
    // One sample per cycle of the record's own system; the unfolded segment
    // has kPointsPerCycle points per cycle of it.
    const double hz = SystemHz();
    const double unfoldRate = kPointsPerCycle * hz;
    qint64 start = 0;
    bool any = false;
    for (int l = 0; l < segments; ++l) {
        SegmentPlan& seg = plan[size_t(l)];
        seg.start = start;
        seg.count = std::max(0, CountOf(l));
        seg.rate = RateOf(l);
        seg.hz = hz;
        // A segment without samples has nothing to unfold.
        seg.unfold = seg.rate <= hz && seg.count > 0;
        start += seg.count;
        any = any || seg.unfold;
    }
    if (!any)
        return true;
    const qint64 oldTotal = start;

    // New sizes. A segment keeps the time it lasts: n samples at rate r
    // become the n / r seconds of points at the unfolded rate (twelve a
    // sample at the system frequency), so that every later sample keeps the
    // time the record gives it. The last segment ends on its last sample.
    // The stamps are read at their places before the unfolding.
    const QVector<qint64> oldStamps = m_sampleStamps;
    const qint64 lastStamp = oldStamps.size() - 1;
    for (int l = 0; l < segments; ++l) {
        SegmentPlan& seg = plan[size_t(l)];
        if (!seg.unfold) {
            seg.newCount = seg.count;
            continue;
        }
        const bool last = l == segments - 1;
        const qint64 p = seg.start;
        const qint64 e = std::min<qint64>(p + seg.count, lastStamp);
        // Stamps that go backwards inside a segment to unfold give it no
        // time span to fill: the record is refused as the time-stamp reader
        // refuses such stamps. A record timed by its rates keeps its stamps
        // only to save them; they time nothing.
        for (qint64 i = std::max<qint64>(p, 1); m_byTimestamp && i <= e; ++i) {
            if (oldStamps.at(int(i)) < oldStamps.at(int(i - 1))) {
                m_lastError = DataStampError(m_datPath, i + 1);
                return false;
            }
        }
        if (p <= lastStamp)
            seg.t0 = l == 0 ? 0 : oldStamps.at(int(p));
        else
            seg.t0 = l == 0 ? 0 : (lastStamp >= 0 ? oldStamps.at(int(lastStamp)) : 0);
        // A segment without a rate lasts no time; it gets one cycle a sample.
        seg.pointsPerSample =
            seg.rate >= TimeBase::kMinRate ? unfoldRate / seg.rate : double(kPointsPerCycle);
        const double points = last ? (seg.count - 1) * seg.pointsPerSample + 1.0
                                   : seg.count * seg.pointsPerSample;
        if (!(points < double(std::numeric_limits<int>::max()))) {
            m_lastError = tr("The record is too large to be held in memory");
            return false;
        }
        seg.newCount = std::max<qint64>(0, Trunc64(points + 0.5));
    }

    // Rebuilds a series: the samples of the segments that stay, the new
    // points of the unfolded ones, and whatever lay past the segments.
    // Removing and inserting segment by segment gives the same order.
    auto rebuildSize = [&](qint64 oldSize) {
        qint64 size = 0;
        for (const SegmentPlan& seg : plan) {
            if (seg.unfold)
                size += seg.newCount;
            else
                size += std::max<qint64>(0, std::min<qint64>(seg.start + seg.count, oldSize)
                                                - seg.start);
        }
        return size + std::max<qint64>(0, oldSize - oldTotal);
    };

    // The unfolded record must fit before anything is allocated for it.
    // Held afterwards: the new samples and, once prepared, their phasor
    // series, which outweigh the old samples held beside the new ones while
    // a channel is rebuilt.
    const int analogs = UsableAnalogCount();
    const int digitals = UsableDigitalCount();
    qint64 oldSize = oldStamps.size();
    for (const CAnaChannel& ch : m_analogs)
        oldSize = std::max<qint64>(oldSize, ch.m_raw.size());
    for (const CDgtChannel& ch : m_digitals)
        oldSize = std::max<qint64>(oldSize, ch.m_values.size());
    if (!DatFitsInMemory(rebuildSize(oldSize), m_analogs.size(), m_digitals.size())) {
        m_lastError = tr("The record is too large to be held in memory");
        return false;
    }

    // What the data file holds, for saving.
    auto recorded = QSharedPointer<RecordedSamples>::create();
    recorded->rates = m_sampleRates;
    recorded->counts = m_sampleCounts;
    recorded->stamps = oldStamps;
    for (const CAnaChannel& ch : m_analogs) {
        recorded->analogNames.append(ch.m_name);
        recorded->raw.append(ch.m_raw);
        recorded->valid.append(ch.m_valid);
    }
    for (const CDgtChannel& ch : m_digitals) {
        recorded->digitalNames.append(ch.m_name);
        recorded->states.append(ch.m_values);
    }

    // Stamps.
    {
        QVector<qint64> out;
        out.reserve(int(rebuildSize(oldStamps.size())));
        for (const SegmentPlan& seg : plan) {
            if (seg.unfold) {
                for (qint64 i = 0; i < seg.newCount; ++i)
                    out.append(Trunc64(double(seg.t0) + i * 1000.0 * 1000.0 / unfoldRate));
            } else {
                const qint64 end = std::min<qint64>(seg.start + seg.count, oldStamps.size());
                for (qint64 i = seg.start; i < end; ++i)
                    out.append(oldStamps.at(int(i)));
            }
        }
        for (qint64 i = oldTotal; i < oldStamps.size(); ++i)
            out.append(oldStamps.at(int(i)));
        m_sampleStamps = out;
    }

    // Analogue channels: every old sample of an unfolded segment becomes
    // the peak of one synthetic cycle of twelve points, 30 degrees apart.
    // Between two faster segments the phase gains a step every cycle so the
    // wave arrives in phase with the next segment.
    for (int c = 0; c < analogs; ++c) {
        CAnaChannel& ch = m_analogs[c];
        const QVector<int> oldRaw = ch.m_raw;
        const QBitArray oldValid = ch.m_valid;
        QVector<int> raw;
        raw.reserve(int(rebuildSize(oldRaw.size())));
        QBitArray valid(int(rebuildSize(oldValid.size())));
        int v = 0; // next validity bit
        for (int l = 0; l < segments; ++l) {
            const SegmentPlan& seg = plan[size_t(l)];
            if (!seg.unfold) {
                const qint64 end = std::min<qint64>(seg.start + seg.count, oldRaw.size());
                for (qint64 i = seg.start; i < end; ++i)
                    raw.append(oldRaw.at(int(i)));
                const qint64 vend = std::min<qint64>(seg.start + seg.count, oldValid.size());
                for (qint64 i = seg.start; i < vend; ++i)
                    valid.setBit(v++, oldValid.testBit(int(i)));
                continue;
            }
            const bool continuePhase = l >= 1 && l != segments - 1
                                       && plan[size_t(l) + 1].rate > hz;
            double phi = l >= 1 ? SegmentPhase(ch, plan[size_t(l) - 1], true) : 0.0;
            // The phase gain is spread over the segment's cycles.
            const qint64 cycles = (seg.newCount + kPointsPerCycle - 1) / kPointsPerCycle;
            const double delta =
                continuePhase && cycles > 0
                    ? (SegmentPhase(ch, plan[size_t(l) + 1], false) - phi + 360.0) / double(cycles)
                    : 0.0;
            int q = 0;
            for (int j = 0; j < seg.newCount; ++j) {
                if (j / kPointsPerCycle != q) {
                    q = j / kPointsPerCycle;
                    phi += delta;
                }
                const qint64 angle = Trunc64(phi + j * 30.0) % 360;
                const qint64 at = seg.start + RecordedIndex(seg, j);
                const double a = at < oldRaw.size() ? oldRaw.at(int(at)) : 0.0;
                raw.append(int(Trunc64(a * std::sin(double(angle) * kPi / 180.0))));
                valid.setBit(v++, true);
            }
        }
        for (qint64 i = oldTotal; i < oldRaw.size(); ++i)
            raw.append(oldRaw.at(int(i)));
        for (qint64 i = oldTotal; i < oldValid.size(); ++i)
            valid.setBit(v++, oldValid.testBit(int(i)));
        ch.m_raw = raw;
        ch.m_valid = valid;
    }

    // Status channels: every point of a cycle takes the value of its sample.
    for (int c = 0; c < digitals; ++c) {
        CDgtChannel& ch = m_digitals[c];
        const QByteArray old = ch.m_values;
        QByteArray out;
        out.reserve(int(rebuildSize(old.size())));
        for (const SegmentPlan& seg : plan) {
            if (!seg.unfold) {
                const qint64 end = std::min<qint64>(seg.start + seg.count, old.size());
                if (end > seg.start)
                    out.append(old.constData() + seg.start, int(end - seg.start));
                continue;
            }
            for (int j = 0; j < seg.newCount; ++j) {
                const qint64 at = seg.start + RecordedIndex(seg, j);
                out.append(at < old.size() ? old.at(int(at)) : char(0));
            }
        }
        if (old.size() > oldTotal)
            out.append(old.constData() + oldTotal, int(old.size() - oldTotal));
        ch.m_values = out;
    }

    // Marks stay at their samples: one in an unfolded segment at the first
    // point of its sample's cycle.
    qint64 newTotal = 0;
    for (const SegmentPlan& seg : plan)
        newTotal += seg.newCount;
    for (WAVELABEL& mark : m_labels) {
        const qint64 s = mark.m_sample;
        if (s < 0)
            continue;
        qint64 moved = s + (newTotal - oldTotal);
        qint64 newStart = 0;
        for (const SegmentPlan& seg : plan) {
            if (s < seg.start + seg.count) {
                const qint64 j = s - seg.start;
                moved = newStart + (seg.unfold ? FirstPointOf(seg, j) : j);
                break;
            }
            newStart += seg.newCount;
        }
        mark.m_sample = int(std::max<qint64>(0, std::min<qint64>(moved, std::numeric_limits<int>::max())));
    }

    for (int l = 0; l < segments; ++l) {
        const SegmentPlan& seg = plan[size_t(l)];
        recorded->shownCounts.append(int(seg.newCount));
        recorded->pointsPerSample.append(seg.unfold ? seg.pointsPerSample : 0.0);
        if (!seg.unfold)
            continue;
        if (l < m_sampleCounts.size())
            m_sampleCounts[l] = int(seg.newCount);
        if (l < m_sampleRates.size())
            m_sampleRates[l] = unfoldRate;
    }
    m_recorded = recorded;
    return true;
}

// ---- the record as recorded ----

qint64 RecordedSamples::RecordedSample(qint64 s) const
{
    qint64 shownStart = 0;
    qint64 start = 0;
    const int segments = std::min(shownCounts.size(), pointsPerSample.size());
    for (int l = 0; l < segments; ++l) {
        const qint64 shown = std::max(0, shownCounts.at(l));
        const qint64 count = l < counts.size() ? std::max(0, counts.at(l)) : shown;
        if (s < shownStart + shown) {
            const qint64 j = s - shownStart;
            if (pointsPerSample.at(l) <= 0.0)
                return start + j;
            SegmentPlan seg;
            seg.count = int(count);
            seg.pointsPerSample = pointsPerSample.at(l);
            seg.newCount = shown;
            return start + RecordedIndex(seg, j);
        }
        shownStart += shown;
        start += count;
    }
    return s - shownStart + start;
}

std::unique_ptr<CComtradeFile> CComtradeFile::RecordedForm() const
{
    const RecordedSamples* rec = m_recorded.data();
    if (!rec)
        return nullptr;
    // Only while the record still holds the channels and the layout that
    // were unfolded; channels renamed, added or removed since leave nothing
    // to put back. Result pages computed on an unfolded record hold no
    // recorded samples: their values exist at the points shown, and they
    // are saved as shown, on the same time axis.
    QStringList analogNames;
    for (const CAnaChannel& ch : m_analogs)
        analogNames.append(ch.m_name);
    QStringList digitalNames;
    for (const CDgtChannel& ch : m_digitals)
        digitalNames.append(ch.m_name);
    if (analogNames != rec->analogNames || digitalNames != rec->digitalNames
        || m_sampleCounts.size() < rec->shownCounts.size()
        || !std::equal(rec->shownCounts.cbegin(), rec->shownCounts.cend(), m_sampleCounts.cbegin()))
        return nullptr;

    auto out = std::make_unique<CComtradeFile>();
    *out = *this;
    out->m_recorded.reset();
    out->m_sampleRates = rec->rates;
    out->m_sampleCounts = rec->counts;
    out->m_sampleStamps = rec->stamps;
    for (int c = 0; c < out->m_analogs.size(); ++c) {
        CAnaChannel& ch = out->m_analogs[c];
        ch.m_raw = rec->raw.at(c);
        ch.m_valid = rec->valid.at(c);
    }
    for (int c = 0; c < out->m_digitals.size(); ++c)
        out->m_digitals[c].m_values = rec->states.at(c);
    // Marks are kept by sample: each goes to the recorded sample its point
    // stands for.
    for (WAVELABEL& mark : out->m_labels) {
        if (mark.m_sample >= 0)
            mark.m_sample = int(std::min<qint64>(rec->RecordedSample(mark.m_sample),
                                                 std::numeric_limits<int>::max()));
    }
    return out;
}
