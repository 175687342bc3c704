/*
 * Converts between sample numbers, pixels and times for a record whose rate may change from
 * segment to segment. PixelRule turns a run of samples into pixels and back, knowing nothing of
 * segments. TimeBase first finds the segment that holds a position through Walk, then converts the
 * remainder inside it by PixelRule or by DurationOf and MicrosOf. Pixels and times are rounded per
 * segment, so both directions must use these same functions to agree. Nothing is cached: a lookup
 * walks from the first segment, and FillSampleTimes serves many samples in one pass.
 */
#include "timebase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "safecast.h"

namespace {

// What FirstAtOrAfter gives when no sample ever reaches a pixel.
constexpr qint64 kNever = std::numeric_limits<qint64>::max() / 4;

} // namespace

// ---- PixelRule ----

PixelRule::PixelRule(double sampleWidth, double zoomX)
    : m_full(zoomX >= kFullZoom), m_zoom(zoomX)
{
    // A step that rounds to nothing would put every sample on one pixel and
    // make the inverse a division by zero; one pixel is the least.
    m_step = m_full ? std::max<qint64>(1, Trunc64(sampleWidth * zoomX + 0.5))
                    : std::max<qint64>(1, Trunc64(sampleWidth + 0.5));
}

qint64 PixelRule::Span(qint64 n) const
{
    if (m_full)
        return n * m_step;
    return Trunc64(double(n) * double(m_step) * m_zoom);
}

qint64 PixelRule::FirstAtOrAfter(qint64 localX) const
{
    if (localX <= 0)
        return 0;
    // Division rounded up: with a step of 3, pixel 7 gives (7 + 2) / 3 = 3, the sample at pixel 9.
    if (m_full)
        return (localX + m_step - 1) / m_step;
    const double perSample = double(m_step) * m_zoom;
    // Written as a negation so that NaN is caught too. At zero width Span stays 0 and the loop
    // below would never end.
    if (!(perSample > 0.0))
        return kNever;
    // Start safely below the answer and step up: Span is evaluated exactly
    // as everywhere else, so rounding cannot shift the result.
    const double estimate = std::floor(double(localX) / perSample) - 2.0;
    qint64 n = estimate > 0.0 ? Trunc64(estimate) : 0;
    // With base 1 and zoom 0.25, pixel 2 starts at 8 - 2 = 6; Span(6) and Span(7) are 1 and
    // Span(8) is 2, so the answer is 8.
    while (Span(n) < localX)
        ++n;
    return n;
}

qint64 PixelRule::LastAtOrBefore(qint64 localX) const
{
    if (localX < 0)
        return -1;
    if (m_full)
        return localX / m_step;
    // The last sample at or before a pixel is the one ahead of the first sample reaching the next
    // pixel. kNever is passed on as it is, so callers can still compare with it.
    const qint64 next = FirstAtOrAfter(localX + 1);
    return next >= kNever ? kNever : next - 1;
}

double PixelRule::SampleAt(qint64 localX, qint64 count) const
{
    if (m_full)
        return double(localX) / double(m_step);
    const double perSample = double(m_step) * m_zoom;
    if (!(perSample > 0.0))
        return 0.0;
    // Samples are placed by truncation, so the one drawn at this pixel is
    // the first whose position reaches it; when one is, give its index.
    qint64 m = std::max<qint64>(0, Trunc64(double(localX) / perSample) - 1);
    // With base 4 and zoom 0.6, samples 1 and 2 stand at pixels 2 and 4. Pixel 4 gives exactly 2;
    // pixel 3 has no sample and gives 3 / 2.4 = 1.25. The search stops at count, so the segment's
    // right edge can give count itself.
    while (m < count && Span(m) < localX)
        ++m;
    if (Span(m) == localX)
        return double(m);
    return double(localX) / perSample;
}

// ---- TimeBase ----

TimeBase::TimeBase(const QVector<double>& rates, const QVector<int>& counts, int segments,
                   qint64 firstSampleOffset, const PixelRule& rule)
    : m_rates(rates),
      m_counts(counts),
      m_segments(std::max(0, segments)),
      m_offset(firstSampleOffset),
      m_rule(rule)
{
}

qint64 TimeBase::CountOf(int k) const
{
    return k >= 0 && k < m_counts.size() ? std::max(0, m_counts.at(k)) : 0;
}

double TimeBase::RateOf(int k) const
{
    return k >= 0 && k < m_rates.size() ? m_rates.at(k) : 0.0;
}

qint64 TimeBase::DurationOf(qint64 n, double rate)
{
    // The negated test also sends a NaN rate to 0. Otherwise 3 samples at 4000 per second are 0.75
    // ms, which rounds to 1.
    if (!(std::fabs(rate) >= kMinRate))
        return 0;
    return Trunc64(0.5 + double(n) * 1000.0 / rate);
}

qint64 TimeBase::MicrosOf(qint64 n, double rate)
{
    if (!(std::fabs(rate) >= kMinRate))
        return 0;
    return Trunc64(double(n) * 1000000.0 / rate);
}

qint64 TimeBase::TotalSamples() const
{
    return SegmentStartSample(m_segments);
}

qint64 TimeBase::SegmentStartSample(int k) const
{
    // A k past the last segment gives the whole sum, which TotalSamples relies on; a negative k
    // gives 0.
    const int end = std::min(k, m_segments);
    qint64 sum = 0;
    for (int i = 0; i < end; ++i)
        sum += CountOf(i);
    return sum;
}

qint64 TimeBase::SegmentEndX(int k) const
{
    if (k < 0)
        return -1;
    // The two spans are truncated separately, as in SampleToX and AtX. With base 1, zoom 0.25 and
    // two segments of 6 samples, the second ends at 1 + 1 = 2, although Span(12) is 3.
    return SegmentStartX(k) + m_rule.Span(CountOf(k));
}

qint64 TimeBase::SegmentStartTime(int k) const
{
    const int end = std::min(k, m_segments);
    qint64 t = m_offset;
    // Each duration is rounded before it is added: three segments of 1.4 ms take 3 ms, not 4. Walk
    // and FillSampleTimes add the same way and must stay in step.
    for (int i = 0; i < end; ++i)
        t += DurationOf(CountOf(i), RateOf(i));
    return t;
}

qint64 TimeBase::SegmentEndTime(int k) const
{
    return SegmentStartTime(k) + DurationOf(CountOf(k), RateOf(k));
}

template <typename Holds>
TimeBase::Place TimeBase::Walk(Holds holds) const
{
    Place p;
    p.startTime = m_offset;
    for (int i = 0; i < m_segments; ++i) {
        const qint64 count = CountOf(i);
        const double rate = RateOf(i);
        const qint64 endTime = p.startTime + DurationOf(count, rate);
        // The start pixel comes from the total of samples before, not from adding up segment
        // widths, so it equals SegmentStartX. It must be set before holds is asked, since AtX
        // reads it.
        p.startX = m_rule.Span(p.before);
        if (holds(p, count, rate, endTime)) {
            p.segment = i;
            return p;
        }
        p.before += count;
        p.startTime = endTime;
    }
    return Place();
}

TimeBase::Place TimeBase::OfSample(qint64 s) const
{
    return Walk([s](const Place& p, qint64 count, double, qint64) {
        return s - p.before < count;
    });
}

TimeBase::Place TimeBase::AtX(qint64 x) const
{
    return Walk([this, x](const Place& p, qint64 count, double, qint64) {
        // Both ends are included, so a pixel shared by two segments goes to the earlier one.
        return p.startX <= x && x <= p.startX + m_rule.Span(count);
    });
}

TimeBase::Place TimeBase::AtTime(double t) const
{
    return Walk([t](const Place&, qint64, double rate, qint64 endTime) {
        // Segments without a rate are skipped, so callers can divide by the rate of the place
        // found.
        return std::fabs(rate) >= kMinRate && t <= double(endTime);
    });
}

qint64 TimeBase::SampleToX(qint64 s) const
{
    const Place p = OfSample(s);
    return p.segment < 0 ? 0 : p.startX + m_rule.Span(s - p.before);
}

double TimeBase::XToSample(qint64 x) const
{
    const Place p = AtX(x);
    if (p.segment < 0)
        return 0.0;
    return double(p.before) + m_rule.SampleAt(x - p.startX, CountOf(p.segment));
}

double TimeBase::XToTime(qint64 x) const
{
    const Place p = AtX(x);
    if (p.segment < 0)
        return 0.0;
    // The fraction is dropped before the time is taken, so a pixel between two samples shows the
    // time of the earlier one.
    const qint64 n = Trunc64(std::floor(m_rule.SampleAt(x - p.startX, CountOf(p.segment))));
    return double(p.startTime + DurationOf(n, RateOf(p.segment)));
}

qint64 TimeBase::SampleToTime(qint64 s) const
{
    const Place p = OfSample(s);
    if (p.segment < 0)
        return 0;
    return p.startTime + DurationOf(s - p.before, RateOf(p.segment));
}

qint64 TimeBase::SampleFromFirst(qint64 s) const
{
    const Place p = OfSample(s);
    if (p.segment < 0)
        return 0;
    return p.startTime - m_offset + DurationOf(s - p.before, RateOf(p.segment));
}

qint64 TimeBase::SampleToMicros(qint64 s) const
{
    const Place p = OfSample(s);
    if (p.segment < 0)
        return 0;
    // The segment's start is in whole milliseconds and only the rest is finer: after a first
    // segment of 7 samples at 5000 per second (1 ms), sample 10 at the same rate is at 1000 + 600
    // us.
    return 1000 * (p.startTime - m_offset) + MicrosOf(s - p.before, RateOf(p.segment));
}

qint64 TimeBase::FillSampleTimes(qint64* micros, qint64* ms, qint64 n) const
{
    qint64 s = 0;
    qint64 startTime = m_offset;
    for (int i = 0; i < m_segments && s < n; ++i) {
        const qint64 count = std::min(CountOf(i), n - s);
        const double rate = RateOf(i);
        const qint64 startUs = 1000 * (startTime - m_offset);
        // Each time is computed from the segment's start rather than from the sample before, so
        // rounding errors do not add up.
        for (qint64 l = 0; l < count; ++l, ++s) {
            if (micros)
                micros[s] = startUs + MicrosOf(l, rate);
            if (ms)
                ms[s] = startTime + DurationOf(l, rate);
        }
        startTime += DurationOf(CountOf(i), rate);
    }
    return s;
}

qint64 TimeBase::TimeToSample(double t) const
{
    const Place p = AtTime(t);
    if (p.segment < 0)
        return 0;
    // 1000 / rate is the milliseconds per sample, and the 0.5 rounds to the nearest: at 1000 per
    // second, 2.6 ms into the segment gives sample 3.
    return p.before + Trunc64(0.5 + (t - double(p.startTime)) / (1000.0 / RateOf(p.segment)));
}

qint64 TimeBase::TimeToX(double t) const
{
    const Place p = AtTime(t);
    if (p.segment >= 0) {
        const qint64 n =
            Trunc64(0.5 + (t - double(p.startTime)) / (1000.0 / RateOf(p.segment)));
        return p.startX + m_rule.Span(n);
    }
    // Past the end a line or mark stands at the last sample, as the cursors
    // do, not at the left edge.
    const qint64 total = TotalSamples();
    // The total is checked first so that an empty record gives 0 instead of asking for sample -1.
    if (total > 0 && t > double(SegmentEndTime(m_segments - 1)))
        return SampleToX(total - 1);
    return 0;
}
