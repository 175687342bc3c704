/*
 * Converts between samples and record pixels: one pass builds the segment table, each entry's
 * startX then anchors the search for samples in a pixel window, and column steps walk the result.
 * Nothing is kept between calls, so segments must be used with the spacing they were built with.
 */
#include "tracegeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ccomtradefile.h"
#include "cwaveshowattr.h"
#include "safecast.h"

namespace TraceGeometry {

SampleSpacing::SampleSpacing(const CWaveShowAttr& attr)
    : PixelRule(attr.m_sampleWidth, attr.m_zoomX)
{
}

QVector<Segment> Segments(const CComtradeFile& record)
{
    const TimeBase time = record.Time();
    const PixelRule& spacing = time.Rule();
    const int limit = time.Segments();
    QVector<Segment> segments;
    segments.reserve(limit);
    qint64 before = 0;
    for (int k = 0; k < limit; ++k) {
        Segment s;
        s.index = k;
        s.firstSample = before;
        s.count = time.CountOf(k);
        s.rate = time.RateOf(k);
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
    // The last sample is inclusive, hence the + 1; raising end to first keeps a window left of the
    // segment empty rather than reversed.
    range.end = std::max(range.first, std::min(count, last + 1));
    return range;
}

qint64 NextColumn(const SampleSpacing& spacing, qint64 l, qint64 end)
{
    // At least l + 1, so a loop stepping by this advances until it reaches end.
    return std::min(end, std::max(l + 1, spacing.FirstAtOrAfter(spacing.Span(l) + 1)));
}

bool AllValid(const QBitArray& valid, qint64 first, qint64 end)
{
    // With 20 bits, the range 5 .. 30 is cut to 5 .. 20: bits 5 to 7, the byte holding 8 to 15,
    // then bits 16 to 19.
    end = std::min<qint64>(end, valid.size());
    if (first < 0)
        first = 0;
    qint64 i = first;
    // Single bits up to a byte boundary, whole bytes, single bits again.
    for (; i < end && (i & 7) != 0; ++i) {
        if (!valid.testBit(int(i)))
            return false;
    }
    const uchar* bytes = reinterpret_cast<const uchar*>(valid.bits());
    for (; i + 8 <= end; i += 8) {
        if (bytes[i >> 3] != 0xFF)
            return false;
    }
    for (; i < end; ++i) {
        if (!valid.testBit(int(i)))
            return false;
    }
    return true;
}

} // namespace TraceGeometry
