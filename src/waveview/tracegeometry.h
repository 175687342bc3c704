#ifndef TRACEGEOMETRY_H
#define TRACEGEOMETRY_H

#include <QBitArray>
#include <QPoint>
#include <QVector>
#include <QtGlobal>

#include <algorithm>

#include "timebase.h"

class CComtradeFile;
class CWaveShowAttr;

// Horizontal geometry of the traces: where each sample of a rate segment
// stands in record pixels, and which samples fall into a pixel range. The
// panes use these to touch only the visible samples: the first visible
// sample of a segment is computed from the pixel range (the inverse of the
// sample-to-x rule), never found by walking from the segment's start.
//
// The rule is the record's own time base (PixelRule, TimeBase).
namespace TraceGeometry {

// The pixel rule at a display block's sample width and time zoom.
class SampleSpacing : public PixelRule
{
public:
    using PixelRule::PixelRule;
    explicit SampleSpacing(const CWaveShowAttr& attr);
};

// One rate segment as the traces see it.
struct Segment
{
    int index = 0;
    qint64 firstSample = 0; // samples of the segments before it
    qint64 count = 0;
    double rate = 0.0;
    qint64 startX = 0;      // x of its first sample
    qint64 endX = 0;        // startX + Span(count)
};

// The record's rate segments (at most the first 10000; a segment missing
// from the rate or count vectors has no samples), each with its first sample
// and its x range at the display block's spacing. One pass.
QVector<Segment> Segments(const CComtradeFile& record);

// Local samples [first, end) of a segment.
struct SampleRange
{
    qint64 first = 0;
    qint64 end = 0;
    bool IsEmpty() const { return end <= first; }
};

// The samples l of the segment whose x = startX + Span(l) lies in
// [left, right] (record pixels, both included).
SampleRange VisibleSamples(const SampleSpacing& spacing, const Segment& segment, qint64 left,
                           qint64 right);

// x of local sample l of the segment.
inline qint64 SampleX(const SampleSpacing& spacing, const Segment& segment, qint64 l)
{
    return segment.startX + spacing.Span(l);
}

// First local sample of the pixel column after the one that local sample l
// stands in (the next x), limited to end.
qint64 NextColumn(const SampleSpacing& spacing, qint64 l, qint64 end);

// The least and the greatest of values[0..n) limited to lo..hi (n > 0).
struct Limits
{
    int least = 0;
    int greatest = 0;
};
// Inline, as it runs once for every pixel column of a trace.
inline Limits ColumnLimits(const int* values, qint64 n, int lo, int hi)
{
    // Limiting is monotone, so the limits of the extremes are the extremes
    // of the limited values; plain minimum and maximum loops vectorise.
    int least = values[0];
    int greatest = values[0];
    for (qint64 i = 1; i < n; ++i) {
        least = std::min(least, values[i]);
        greatest = std::max(greatest, values[i]);
    }
    Limits limits;
    limits.least = std::min(std::max(least, lo), hi);
    limits.greatest = std::min(std::max(greatest, lo), hi);
    return limits;
}

// Whether every sample first .. end - 1 has a value by the validity bits:
// its bit is set, or it lies past the bits (a channel without bits has a
// value everywhere). Reads whole bytes where it can, so a check of a
// trace's visible samples costs a small part of reading them.
bool AllValid(const QBitArray& valid, qint64 first, qint64 end);

// Thinning a trace: of the samples in one pixel column, one vertical line
// from the highest to the lowest point in a solid one-pixel pen covers the
// same pixels as joining every sample: within the column the lines between
// consecutive points cover exactly that span, and the lines between columns
// join the same end points (the column's first and last). A trace's height is monotone in the sample value, so the lowest
// and highest points are those of the least and greatest values.

} // namespace TraceGeometry

#endif // TRACEGEOMETRY_H
