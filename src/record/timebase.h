#ifndef TIMEBASE_H
#define TIMEBASE_H

#include <QVector>
#include <QtGlobal>

// Horizontal placement of samples: how many record pixels a run of samples
// of one rate segment takes at a sample width and time zoom.
//
// At time zoom kFullZoom and above every sample is step = trunc(width x zoom
// + 0.5) pixels (at least 1) from the one before; below it a run of n samples
// spans trunc(n x base x zoom) pixels, base = trunc(width + 0.5) (at least
// 1), so that several samples may share a pixel.
class PixelRule
{
public:
    // The time zoom from which every sample gets its own step.
    static constexpr double kFullZoom = 0.99999;

    PixelRule(double sampleWidth = 1.0, double zoomX = 1.0);

    // Pixels that n samples take: x of local sample n from its segment's
    // first sample.
    qint64 Span(qint64 n) const;
    // Least n >= 0 with Span(n) >= localX; a huge number when no sample
    // ever reaches it (a zoom of no width).
    qint64 FirstAtOrAfter(qint64 localX) const;
    // Greatest n >= 0 with Span(n) <= localX; -1 when localX < 0.
    qint64 LastAtOrBefore(qint64 localX) const;
    // The fractional local sample at a local pixel of a segment of count
    // samples: below full zoom, the index of the first sample drawn exactly
    // at that pixel when there is one, so that a click on a drawn sample
    // lands on it.
    double SampleAt(qint64 localX, qint64 count) const;

    bool FullZoom() const { return m_full; }
    // Full zoom: pixels per sample; below it the base.
    qint64 Step() const { return m_step; }
    // Pixels from one sample to the next on average: the step at full
    // zoom, base x zoom below it.
    double Pitch() const { return m_full ? double(m_step) : double(m_step) * m_zoom; }
    double Zoom() const { return m_zoom; }

private:
    bool m_full;
    qint64 m_step;
    double m_zoom;
};

// A record's time base: its rate segments (rate and sample count of each),
// the first sample's time relative to the trigger, and the pixel rule of the
// display. Every sample / pixel / time conversion of the program goes
// through it, so the record, the panes, copies and printed pages place a
// sample at the same pixel.
//
// Times are whole milliseconds relative to the trigger: a segment of n
// samples at rate r lasts trunc(0.5 + n x 1000 / r) ms (0 for a rate below
// 1e-5), and each segment starts where the one before ended. Positions
// outside every segment give 0, except TimeToX, which puts a time past the
// record's end at the last sample's x.
//
// The same rule in microseconds (SampleToMicros, FillSampleTimes) places
// local sample l of a segment trunc(l x 1000000 / r) us after the segment's
// start: whatever shows a time (the cursors, the ruler's ticks and labels,
// the times of a record timed by its rates) reads it from here, so a tick
// and the cursor on the same sample never disagree. The stamps a data file
// recorded are kept apart and only written back.
class TimeBase
{
public:
    // Rates below this count as "no rate": such a segment lasts no time.
    static constexpr double kMinRate = 1e-5;

    TimeBase() = default;
    // The first `segments` segments are used; a segment missing from the
    // vectors has no samples and no rate, a negative count counts as none.
    TimeBase(const QVector<double>& rates, const QVector<int>& counts, int segments,
             qint64 firstSampleOffset, const PixelRule& rule);

    const PixelRule& Rule() const { return m_rule; }
    int Segments() const { return m_segments; }
    qint64 CountOf(int k) const;
    double RateOf(int k) const;
    qint64 FirstSampleOffset() const { return m_offset; }

    // Whole milliseconds that n samples at the rate last; 0 for no rate.
    static qint64 DurationOf(qint64 n, double rate);
    // Microseconds that n samples at the rate last, the fraction dropped;
    // 0 for no rate.
    static qint64 MicrosOf(qint64 n, double rate);

    qint64 TotalSamples() const;
    qint64 TotalWidth() const { return m_rule.Span(TotalSamples()); }
    qint64 SegmentStartSample(int k) const;
    qint64 SegmentStartX(int k) const { return m_rule.Span(SegmentStartSample(k)); }
    qint64 SegmentEndX(int k) const;
    qint64 SegmentStartTime(int k) const;
    qint64 SegmentEndTime(int k) const;

    qint64 SampleToX(qint64 s) const;
    double XToSample(qint64 x) const;
    // Time of the sample at x (the fraction dropped).
    double XToTime(qint64 x) const;
    qint64 SampleToTime(qint64 s) const;
    // Sample nearest to time t; 0 past the record's end.
    qint64 TimeToSample(double t) const;
    // x of the sample nearest to time t; a time past the record's end lies
    // at the last sample's x.
    qint64 TimeToX(double t) const;
    // Milliseconds from the first sample to sample s.
    qint64 SampleFromFirst(qint64 s) const;
    // Microseconds from the first sample to sample s: its segment's start
    // in whole milliseconds, then MicrosOf the samples before it in the
    // segment. Rounded to whole milliseconds it is SampleToTime less the
    // first sample's offset.
    qint64 SampleToMicros(qint64 s) const;
    // The same for the first n samples at once, in one walk: micros[s] as
    // SampleToMicros, ms[s] as SampleToTime (either may be null). Samples
    // past the segments are not written; returns how many were, which are
    // the first ones.
    qint64 FillSampleTimes(qint64* micros, qint64* ms, qint64 n) const;

private:
    // The one segment walk: where sample s, pixel x or time t falls.
    struct Place
    {
        int segment = -1;    // -1: in no segment
        qint64 before = 0;   // samples of the segments before it
        qint64 startX = 0;   // its first pixel
        qint64 startTime = 0;
    };
    // Walks the segments until holds(place, count, rate, end time) is true.
    template <typename Holds>
    Place Walk(Holds holds) const;
    Place OfSample(qint64 s) const;
    // The first segment whose pixels hold x (the first one on a boundary).
    Place AtX(qint64 x) const;
    // The first segment with a rate that ends at or after t.
    Place AtTime(double t) const;

    QVector<double> m_rates;
    QVector<int> m_counts;
    int m_segments = 0;
    qint64 m_offset = 0;
    PixelRule m_rule;
};

#endif // TIMEBASE_H
