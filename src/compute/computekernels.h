#ifndef COMPUTEKERNELS_H
#define COMPUTEKERNELS_H

#include <QDateTime>
#include <QVector>

#include "systemfrequency.h"

// Numeric kernels of the computations: plain functions on arrays of one
// sampling-rate segment, free of any window, so that they can be tested and
// timed on their own.
//
// Conventions shared by the kernels:
//  - x holds c values of one segment; R is the segment's rate in whole hertz,
//    hz the record's system frequency (CComtradeFile::SystemHz) and
//    W = SystemFrequency::CycleSamples(R, hz) the samples of one cycle
//    (R / 50, integer division, at 50 Hz);
//  - a window "before sample i" is x(i-W) .. x(i-1), sample i excluded;
//  - output arrays hold c values and are zero-filled by the caller; a kernel
//    that cannot compute leaves them as they are;
//  - the cost per sample does not depend on W: window sums come from
//    WindowSums below, never from a running add-and-subtract that would carry
//    rounding from samples long gone.
namespace ComputeKernels {

// Sums of a window of fixed length sliding over a series.
//
// Sum(e) is the sum of v(e-W) .. v(e-1), or of v(0) .. v(e-1) while e < W.
// The series is cut into blocks of W samples aligned at sample 0; a window
// is the tail of one block plus the head of the next, and both parts are
// summed separately (the tail sums of a block once, backwards, when the walk
// enters it; the head sum as the walk goes), so no sum is ever taken apart
// by subtraction: a sum of squares never comes out negative, and every sum
// equals the direct one within the rounding of W additions.
//
// Calls with e rising by one cost O(1) each (plus O(W) once per block); any
// other order is still right, only slower. Needs 0 <= e <= count.
class WindowSums
{
public:
    // squared: sum v(k)^2 instead of v(k).
    WindowSums(const double* values, int count, int window, bool squared);
    double Sum(int e);

private:
    double Value(int k) const;
    void EnterBlock(int block);

    const double* m_values;
    int m_count;
    int m_window;
    bool m_squared;
    int m_block = -2;       // block whose tail sums m_tails holds
    QVector<double> m_tails; // m_tails[h] = sum of samples h .. W-1 of it
    double m_head = 0.0;    // sum of the first m_headLength samples of the next block
    int m_headLength = 0;
    int m_lastE = -2;       // the previous call's e, block and h
    int m_lastBlock = -1;
    int m_lastH = 0;
};

// sums(e) = WindowSums(values, count, window, false).Sum(e), the same
// values to the last bit, for every e from window to count - 1, by blocks:
// no call per sample and no state kept, for kernels that need every
// window's sum. Nothing is written when window < 1 or count <= window.
void WindowSumsFrom(const double* values, int count, int window, double* sums);

// x at the fractional sample position p of c samples, for delays of a
// fraction of a cycle or of a cycle that holds no whole number of samples
// (60 Hz at 5000 Hz: 83.33). The cubic through the four samples around p,
// floor(p) - 1 .. floor(p) + 2, moved inside 0 .. c - 1 near either end
// (through all of them when c < 4); at a whole p the sample x(p) itself,
// unchanged, so whole delays give exactly the samples. A p outside
// 0 .. c - 1 is taken at the nearer end; c < 1 gives 0. For a sine of n
// samples a cycle the error is at most about 0.023 (2 pi / n)^4 of its
// amplitude: 7e-7 at 83.33 samples a cycle, 0.7 % at 8.33.
double ValueAt(const double* x, qint64 c, double p);

// A series read a fixed delay from each sample: At(x, c, k) =
// ValueAt(x, c, k + delay) for any sample k, the delay of any sign, whole or
// not. A whole delay reads the sample itself; a fractional one the cubic of
// ValueAt, its weights worked out once for every k (the fraction of
// k + delay is the same for all), so reading a series at a constant delay
// costs four products a sample, not a search.
class FixedDelay
{
public:
    // No delay: every k reads its own sample. Constant, so that a static or
    // thread-local delay needs no guard when it is first used.
    constexpr FixedDelay() : m_delay(0.0), m_whole(true), m_offset(0), m_w{0.0, 0.0, 0.0, 0.0} {}
    explicit FixedDelay(double delay);

    double delay() const { return m_delay; }

    double At(const double* x, qint64 c, qint64 k) const
    {
        const qint64 base = k + m_offset;
        if (m_whole) {
            if (base >= 0 && base < c && x)
                return x[base];
        } else if (base >= 0 && base + 3 < c && x) {
            const double* n = x + base;
            return m_w[0] * n[0] + m_w[1] * n[1] + m_w[2] * n[2] + m_w[3] * n[3];
        }
        return ValueAt(x, c, double(k) + m_delay);
    }

    // The samples k whose read needs no node outside 0 .. c - 1, [from, to)
    // (empty when there are none): there At is AtInside.
    void InsideRange(qint64 c, qint64& from, qint64& to) const;

    // At for a k of InsideRange, without its checks, so that a loop over
    // that range has no branch.
    double AtInside(const double* x, qint64 k) const
    {
        const double* n = x + (k + m_offset);
        if (m_whole)
            return n[0];
        return m_w[0] * n[0] + m_w[1] * n[1] + m_w[2] * n[2] + m_w[3] * n[3];
    }

    // At(x, c, k) for every k of from .. to - 1 into out[k - from], the same
    // values bit for bit; the samples whose nodes all lie inside the series
    // in one plain loop a compiler can vectorise.
    void AtRange(const double* x, qint64 c, qint64 from, qint64 to, double* out) const;
    // out[k - from] += |x(k) - At(x, c, k)| x factor for k = from .. to - 1:
    // the size of each sample's change against its delayed point, added in,
    // with the values At gives bit for bit.
    void AddChangeRange(const double* x, qint64 c, qint64 from, qint64 to, double factor,
                        double* out) const;

private:
    // The samples k of from .. to - 1 whose nodes all lie in 0 .. c - 1:
    // inFrom .. inTo - 1; none without samples.
    void ClampInside(const double* x, qint64 c, qint64 from, qint64 to, qint64& inFrom,
                     qint64& inTo) const;

    double m_delay;
    bool m_whole;
    qint64 m_offset; // whole: the delay; else floor(delay) - 1, the first node
    double m_w[4];
};

// R.m.s. value and phase angle of every sample of a segment.
//  - r(i), i >= W: sqrt of the mean of x^2 over the window before i.
//  - phi(i), i >= W: degrees since the latest zero crossing inside that
//    cycle: the smallest k in 0 .. W-1 (with i-k-1 >= 0) where
//    x(i-k) * x(i-k-1) <= 0; d = k + |x(i-k)| / (|x(i-k)| + |x(i-k-1)|)
//    (the fraction 0 when both are 0), phi = d / W * 360, plus 180 for a
//    falling crossing (x(i-k) < 0, or x(i-k) = 0 after a positive sample),
//    360 taken off when that reaches 360. No crossing: 0.
//  - The first cycle repeats the second: r(i) = r(i+W), phi(i) = phi(i+W)
//    for i < W while i + W < c; the rest of a short segment stays 0.
// Nothing is written when W or c is 0 or less. The crossing offset is a
// full int: exact for any W.
void RmsAngle(const double* x, int c, int R, double* r, double* phi,
              double hz = SystemFrequency::kDefaultHz);

// Frequency of every sample of a segment from the zero crossings of the
// signal with its moving mean removed.
//  - c < W or c <= 1: nothing written. W < 2 (R below twice hz): hz at
//    every sample.
//  - y(i) = x(i) - mean of the window before i for i >= W; y(i) = y(i+W) for
//    i < W while i + W < c.
//  - A crossing at i (1 <= i < c) when y(i-1) * y(i) < 0 or y(i) = 0; it is
//    marked with the distance to the previous crossing (to sample 1 for the
//    first), so a crossing at sample 1 goes unmarked.
//  - At a marked i with distance m and p = i - m: the half period
//    h = (m-1) + |y(p)| / (|y(p-1)| + |y(p)|) + |y(i-1)| / (|y(i-1)| + |y(i)|)
//    (a fraction with denominator 0 counts as 0) and f(i) = R / (2h), 0 when
//    h is 0.
//  - f(0) = f(1) = hz and the first marked sample reads hz; between two
//    marked samples f goes linearly from the earlier value to the later one;
//    samples after the last crossing keep 0.
void Frequency(const double* x, int c, int R, double* f,
               double hz = SystemFrequency::kDefaultHz);

// The rule of Frequency without its shortcut for W < 2, with its working
// series kept: y (c values) receives the signal less its moving mean and
// marks (c values) the crossing marks (0 where there is none); f is written
// only at and between crossings, so the caller zero-fills it. Nothing is
// written when W is 0, c < W or c <= 1.
void FrequencyFromCrossings(const double* x, int c, int R, double* f, double* y, quint32* marks,
                            double hz = SystemFrequency::kDefaultHz);

// m(i) = mean of x(i), x(i-1), ... over at most n samples, not before sample
// 0 (fewer at the start). Every m(i) is 0 when n <= 0.
void MovingAverage(const double* x, int c, int n, double* m);

// Record sample index of time T, counted from the first-sample time S over
// K segments (counts, whole-hertz rates). Times are taken to the
// millisecond. A time at or before S gives 0; within a segment the nearest
// sample (halves rounding up); after the end the last index (K segments
// without samples: -1); a segment with a rate of 0 or less stops the walk
// with 0. Compared in floating point, so a time far outside the record
// cannot overflow the index. An invalid T or S counts as the other one's
// time (index 0).
int TimeToIndex(const QDateTime& T, const QDateTime& S, int K, const int* counts,
                const int* rates);

// Time of record sample i: S plus the duration of the samples before it,
// rounded to whole milliseconds (halves up). i < 1 gives S; an index past
// the last segment gives S plus the whole record's duration; a segment with
// a rate of 0 or less stops the walk with S.
QDateTime IndexToTime(int i, const QDateTime& S, int K, const int* counts, const int* rates);

// The four channel arithmetic kinds of the base computation.
enum class Arithmetic {
    Multiply,  // x * factor + addend
    Divide,    // x / divisor + addend; all 0 when |divisor| < 1e-8
    Absolute,  // |x| * factor + addend
    Power,     // x^exponent * factor + addend (x * x for 2, else std::pow)
};

struct ArithmeticFactors
{
    double factor = 1.0;
    double addend = 0.0;
    double divisor = 1.0;
    int exponent = 1;
};

// y(i) from x(i) for i below c. The results may be infinite or NaN (x^-1 at
// 0); the computed-channel rule stores those as 0.
void ChannelArithmetic(Arithmetic kind, const ArithmeticFactors& factors, const double* x, int c,
                       double* y);

} // namespace ComputeKernels

#endif // COMPUTEKERNELS_H
