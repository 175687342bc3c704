#include "tracegeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ccomtradefile.h"
#include "cwaveshowattr.h"
#include "safecast.h"

namespace TraceGeometry {

namespace {

constexpr qint64 kNever = std::numeric_limits<qint64>::max() / 4;

} // namespace

SampleSpacing::SampleSpacing(double sampleWidth, double zoomX)
    : m_full(zoomX >= kFullZoom), m_zoom(zoomX)
{
    // A step that rounds to nothing would put every sample on one pixel;
    // one pixel is the least, as in the record's own conversions.
    m_step = m_full ? std::max<qint64>(1, Trunc64(sampleWidth * zoomX + 0.5))
                    : std::max<qint64>(1, Trunc64(sampleWidth + 0.5));
}

SampleSpacing::SampleSpacing(const CWaveShowAttr& attr)
    : SampleSpacing(attr.m_sampleWidth, attr.m_zoomX)
{
}

qint64 SampleSpacing::Span(qint64 n) const
{
    if (m_full)
        return n * m_step;
    return Trunc64(double(n) * double(m_step) * m_zoom);
}

qint64 SampleSpacing::FirstAtOrAfter(qint64 localX) const
{
    if (localX <= 0)
        return 0;
    if (m_full)
        return (localX + m_step - 1) / m_step;
    const double perSample = double(m_step) * m_zoom;
    if (!(perSample > 0.0))
        return kNever;
    // Start safely below the answer and step up: Span is evaluated exactly
    // as the record evaluates it, so rounding cannot shift the result.
    const double estimate = std::floor(double(localX) / perSample) - 2.0;
    qint64 n = estimate > 0.0 ? Trunc64(estimate) : 0;
    while (Span(n) < localX)
        ++n;
    return n;
}

qint64 SampleSpacing::LastAtOrBefore(qint64 localX) const
{
    if (localX < 0)
        return -1;
    if (m_full)
        return localX / m_step;
    const qint64 next = FirstAtOrAfter(localX + 1);
    return next >= kNever ? kNever : next - 1;
}

QVector<Segment> Segments(const CComtradeFile& record)
{
    const SampleSpacing spacing(record.m_showAttr);
    const int limit = std::max(0, std::min<int>(record.m_rateCount, CComtradeFile::MaxSegments));
    QVector<Segment> segments;
    segments.reserve(limit);
    qint64 before = 0;
    for (int k = 0; k < limit; ++k) {
        Segment s;
        s.index = k;
        s.firstSample = before;
        s.count = k < record.m_sampleCounts.size() ? record.m_sampleCounts.at(k) : 0;
        s.rate = k < record.m_sampleRates.size() ? record.m_sampleRates.at(k) : 0.0;
        s.startX = spacing.Span(before);
        s.endX = s.startX + spacing.Span(s.count);
        segments.append(s);
        before += s.count;
    }
    return segments;
}

SampleRange VisibleSamples(const SampleSpacing& spacing, const Segment& segment, qint64 left,
                           qint64 right)
{
    SampleRange range;
    const qint64 count = std::max<qint64>(0, segment.count);
    if (right < left || count == 0)
        return range;
    range.first = std::min(count, spacing.FirstAtOrAfter(left - segment.startX));
    const qint64 last = spacing.LastAtOrBefore(right - segment.startX);
    range.end = std::max(range.first, std::min(count, last + 1));
    return range;
}

qint64 NextColumn(const SampleSpacing& spacing, qint64 l, qint64 end)
{
    return std::min(end, std::max(l + 1, spacing.FirstAtOrAfter(spacing.Span(l) + 1)));
}

Extremes ColumnExtremes(const int* values, qint64 n, int lo, int hi)
{
    Extremes e;
    int least = std::min(std::max(values[0], lo), hi);
    int greatest = least;
    for (qint64 i = 1; i < n; ++i) {
        const int v = std::min(std::max(values[i], lo), hi);
        if (v < least) {
            least = v;
            e.minAt = i;
        }
        if (v > greatest) {
            greatest = v;
            e.maxAt = i;
        }
    }
    return e;
}

} // namespace TraceGeometry
