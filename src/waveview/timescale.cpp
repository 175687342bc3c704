/*
 * Works out the ticks and labels of a time ruler and converts between ruler and record positions.
 * CollectTicks drives the tick side: for each segment it picks the periods for screen or print,
 * then classifies each sample by comparing its stamp with the one before. Positions and stamps
 * come from the caller's callbacks, and nothing is kept between calls. Label text, label placement
 * and scroll arithmetic are separate steps for the caller. Stamps and periods are in microseconds.
 */
#include "timescale.h"

#include <climits>
#include <cstdlib>

namespace TimeScale {

namespace {
constexpr qint64 kMs = 1000;
constexpr qint64 kSecond = 1000 * kMs;
} // namespace

Scale ScaleForZoom(double zoom)
{
    // Written as a negation so that NaN is rejected too; the upper limit keeps the product below
    // inside int.
    if (!(zoom > 0.0) || zoom > 1.0e6)
        return Scale::None;
    // Truncated to 128ths: 0.5 gives 64 and is Reduced, 0.75 gives 96 and has no scale, 0.004
    // gives 0 and has none either.
    const int z = int(128.0 * zoom);
    if (z >= 128)
        return Scale::Full;
    if (z >= 1 && z <= 64)
        return Scale::Reduced;
    return Scale::None;
}

int ReductionFactor(double zoom)
{
    if (!(zoom > 0.0))
        return 1;
    const double inverse = 1.0 / zoom;
    if (inverse >= 1.0e9)
        return 1000000000;
    // A zoom of 0.3 gives 3; a zoom above 1 truncates to 0 and is raised to 1.
    return qMax(1, int(inverse));
}

Periods ScreenPeriods(Scale scale, double rate, int k)
{
    Periods p;
    if (scale == Scale::Full) {
        if (rate <= 5.0) {
            p.minor = 5 * kSecond;
            p.major = 20 * kSecond;
        } else if (rate <= 20.0) {
            p.minor = 200 * kMs;
            p.major = 10 * kSecond;
        } else if (rate <= 50.0) {
            p.minor = 100 * kMs;
            p.major = 500 * kMs;
        } else {
            p.minor = 5 * kMs;
            p.major = 20 * kMs;
        }
    } else if (scale == Scale::Reduced) {
        // Held in 64 bits because k can reach 1000000000, and 500 times that overflows int.
        const qint64 factor = qMax(1, k);
        if (rate <= 50.0) {
            p.small = 100 * kMs;
            p.minor = 500 * kMs;
            p.major = factor * 500 * kMs;
        } else {
            p.small = 5 * kMs;
            p.minor = 20 * kMs;
            p.major = factor * 20 * kMs;
        }
    }
    return p;
}

Periods PrintPeriods(Scale scale, double rate, int k)
{
    Periods p;
    if (scale == Scale::None)
        return p;
    // Printing has one rate limit where the full screen scale has three: at rate 10 the major
    // period is 500 ms here, 10 s there.
    const bool slow = rate <= 50.0;
    const qint64 shortPeriod = slow ? 100 * kMs : 5 * kMs;
    const qint64 longPeriod = slow ? 500 * kMs : 20 * kMs;
    if (scale == Scale::Full) {
        p.minor = shortPeriod;
        p.major = longPeriod;
    } else {
        p.small = shortPeriod;
        p.minor = longPeriod;
        p.major = qint64(qMax(1, k)) * longPeriod;
    }
    return p;
}

static qint64 floorMod(qint64 value, qint64 period)
{
    // The remainder takes the sign of the value, so stamps before zero need the shift: -3000 with
    // period 5000 gives 2000.
    const qint64 r = value % period;
    return r < 0 ? r + period : r;
}

bool CrossesPeriod(qint64 prevStamp, qint64 stamp, qint64 period)
{
    if (period <= 0)
        return false;
    // The remainder drops when a multiple is reached or passed: 4800 to 5100 with period 5000
    // compares 4800 with 100. Equality covers a step of exactly one period.
    return floorMod(prevStamp, period) >= floorMod(stamp, period);
}

SampleTick ClassifySample(const Periods& periods, int j, int segStart, int segEnd,
                          bool lastSegment, qint64 prevStamp, qint64 stamp,
                          int edgeMargin)
{
    SampleTick tick;
    // Boundaries come first and are labelled whatever the margin. A segment's last sample counts
    // only in the last segment; elsewhere the next segment's start marks the place.
    if (j == segStart || (lastSegment && j == segEnd - 1)) {
        tick.kind = TickKind::Boundary;
        tick.label = true;
        return tick;
    }
    if (CrossesPeriod(prevStamp, stamp, periods.major)) {
        tick.kind = TickKind::Major;
        // Distances are in samples and keep major labels clear of the boundary labels: with
        // segment 0 to 1000 and margin 10, samples 11 to 989 may be labelled.
        const qint64 fromStart = std::llabs(qint64(j) - segStart);
        const qint64 fromEnd = std::llabs(qint64(j) - segEnd);
        tick.label = fromStart > edgeMargin && fromEnd > edgeMargin;
    } else if (CrossesPeriod(prevStamp, stamp, periods.minor)) {
        tick.kind = TickKind::Minor;
    } else if (CrossesPeriod(prevStamp, stamp, periods.small)) {
        tick.kind = TickKind::Small;
    }
    return tick;
}

int ScreenTickLength(Scale scale, TickKind kind)
{
    switch (kind) {
    case TickKind::None:
        return 0;
    case TickKind::Small:
        return 2;
    case TickKind::Minor:
        return 4;
    case TickKind::Major:
        return 6;
    case TickKind::Boundary:
        return scale == Scale::Full ? 8 : 6;
    }
    return 0;
}

qint64 LabelMilliseconds(int firstSampleOffset, qint64 stampUs)
{
    // Integer division truncates toward zero, as the label wants.
    return qint64(firstSampleOffset) + stampUs / kMs;
}

QString ScreenLabelText(qint64 ms)
{
    // Times before the trigger keep their minus sign and get no separator.
    if (ms <= 999)
        return QString::number(ms);
    return QStringLiteral("%1\"%2").arg(ms / 1000).arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

QString PrintLabelText(qint64 ms)
{
    if (ms >= 1000)
        return QStringLiteral("%1,%2").arg(ms / 1000).arg(ms % 1000, 3, 10, QLatin1Char('0'));
    return QString::number(ms);
}

QString ScreenLabelTextUs(qint64 us)
{
    // Negative for times before the trigger. For -250 the whole part divides to 0 and would lose
    // its sign, so the minus is added as text, giving -0.25.
    const qint64 rest = us % kMs;
    if (rest == 0)
        return ScreenLabelText(us / kMs);
    // Times before the trigger keep their minus sign and get no separator.
    const QString whole = us < 0 ? QStringLiteral("-%1").arg(-(us / kMs))
                                 : ScreenLabelText(us / kMs);
    QString fraction = QStringLiteral("%1").arg(qAbs(rest), 3, 10, QLatin1Char('0'));
    // Ends before the text is empty, since a nonzero rest has a nonzero digit.
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    return whole + QLatin1Char('.') + fraction;
}

qint64 EvenLabelStepUs(double minUs)
{
    static const qint64 kMantissas[] = {1, 2, 5};
    for (qint64 decade = 10; decade <= qint64(1) << 60; decade *= 10) {
        // Candidates rise as 10, 20, 50, 100, so the first one not below the minimum is the
        // smallest: 300 gives 500.
        for (qint64 m : kMantissas) {
            if (double(m * decade) >= minUs)
                return m * decade;
        }
    }
    return qint64(1) << 60;
}

int ScreenLabelLeft(int tickX, int textWidth, int left, int right)
{
    if (tickX < left || tickX > right)
        return kNoLabel;
    const qint64 first = qint64(left) + kLabelInset;
    // The label starts 5 left of its tick, is pushed right to the inset, then pulled back if it
    // overruns the right edge; if both cannot hold, it is dropped.
    qint64 x = qMax<qint64>(qint64(tickX) - 5, first);
    if (x + textWidth > right)
        x = qint64(right) - textWidth;
    return x < first ? kNoLabel : int(x);
}

bool KeepsLabelGap(int left, int lastRight)
{
    return lastRight == kNoLabel || qint64(left) >= qint64(lastRight) + kLabelGap;
}

QVector<Tick> CollectTicks(const TickRequest& request)
{
    QVector<Tick> ticks;
    if (request.scale == Scale::None || !request.sampleX || !request.stamp)
        return ticks;
    const bool full = request.scale == Scale::Full;
    const int k = qMax(1, request.k);
    const int edgeMargin = full ? 10 : 10 * k;
    const int first = request.firstSample;
    const int last = request.lastSample;
    const int segmentCount = request.segments.size();
    for (int s = 0; s < segmentCount; ++s) {
        const Segment& seg = request.segments.at(s);
        const int start = seg.start;
        const int end = seg.start + qMax(0, seg.count);
        if (start >= last || end < first)
            continue;
        const Periods periods = request.print ? PrintPeriods(request.scale, seg.rate, k)
                                              : ScreenPeriods(request.scale, seg.rate, k);
        const bool lastSegment = s == segmentCount - 1;
        const int from = qMax(start, first);
        const int to = qMin(end, last);
        // Read from before the visible range, so a clipped range finds the same crossings as a
        // full one.
        qint64 prevStamp = from > 0 ? request.stamp(from - 1) : 0;
        for (int j = from; j < to; ++j) {
            const qint64 stamp = request.stamp(j);
            const qint64 x = request.sampleX(j);
            // Ends this segment only, and relies on x not decreasing within it.
            if (x > request.maxX)
                break;
            if (x >= request.minX) {
                Tick tick;
                tick.x = x;
                tick.sample = j;
                tick.sampleTick = full && (x % 2 == 0);
                const SampleTick kind = ClassifySample(periods, j, start, end, lastSegment,
                                                       prevStamp, stamp, edgeMargin);
                tick.kind = kind.kind;
                tick.label = kind.label;
                if (tick.label)
                    tick.labelMs = request.time ? request.time(j)
                                                : LabelMilliseconds(request.firstSampleOffset, stamp);
                if (tick.sampleTick || tick.kind != TickKind::None)
                    ticks.append(tick);
            }
            // Also updated for samples left of minX, or the first visible one would be compared
            // with a stale stamp.
            prevStamp = stamp;
        }
    }
    return ticks;
}

int ScrollRangeMax(int totalWidth, int rulerWidth)
{
    return int(qBound<qint64>(INT_MIN, qint64(totalWidth) - rulerWidth + kScrollSlack, INT_MAX));
}

static int clampToRecord(qint64 x, int totalWidth)
{
    // The inner maximum keeps the bounds in order when the width is negative.
    return int(qBound<qint64>(0, x, qMax(0, totalWidth)));
}

int PressRecordX(int x, int scrollPos, int totalWidth)
{
    // The press is limited to 0 before scrolling is added: x 2 at scroll 500 gives 500, x 103
    // gives 600.
    return clampToRecord(qMax<qint64>(qint64(x) - 3, 0) + scrollPos, totalWidth);
}

int SliderRecordX(int pos, int scrollPos, int totalWidth)
{
    return clampToRecord(qMax<qint64>(pos, 0) + scrollPos, totalWidth);
}

int MarkerRulerX(int sampleX, int totalWidth, int scrollPos)
{
    // A negative position also goes to the record's end: -1 with width 1000 and scroll 300 gives
    // 700.
    const qint64 x = (sampleX < 0 || sampleX > totalWidth) ? totalWidth : sampleX;
    return int(qBound<qint64>(INT_MIN, x - scrollPos, INT_MAX));
}

} // namespace TimeScale
