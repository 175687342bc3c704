#ifndef SEGMENTWALK_H
#define SEGMENTWALK_H

#include <QString>
#include <QVector>
#include <functional>

#include "systemfrequency.h"

class CAnaChannel;
class CComtradeFile;
class CDgtChannel;

// The sampling-rate segments of a record as the computations walk them.
//
// Every computation processes each rate segment by itself: the segment's
// rate brought to whole hertz (rate + 0.5, truncated), one cycle of the
// record's system frequency W = SystemFrequency::CycleSamples(R, hz) samples
// (rounded down: R / 50 at 50 Hz), no window reaching across a segment
// border. The segment results are joined into one series over all samples.
// The Fourier filter of the record model rounds its cycle to the nearest
// sample instead (SystemFrequency::FilterCycleSamples); this walk is the
// computations' own.

// The segments of one computation run.
struct SegmentTable
{
    QVector<int> counts;   // c(q): samples of segment q, never negative
    QVector<int> rates;    // R(q): whole-hertz rate of segment q
    QVector<int> offsets;  // o(q): samples before segment q
    int total = 0;         // N: samples of all segments
    double systemHz = SystemFrequency::kDefaultHz; // CComtradeFile::SystemHz

    int size() const { return counts.size(); }
};

// A segment's rate in whole hertz: rate + 0.5 truncated toward zero (a
// non-finite rate gives 0).
int IntegerRate(double rate);

// The table of a record: one entry per entry of its rate table
// (m_sampleRates), each with its count from m_sampleCounts (0 when that list
// is shorter; negative counts count as 0). The total never passes the int
// range: later segments are cut short instead.
SegmentTable SegmentTableOf(const CComtradeFile& record);

// The first analogue / status channel whose name equals the name exactly
// (whole text, case-sensitive, not trimmed); null when none does.
const CAnaChannel* FindAnalogExact(const CComtradeFile& record, const QString& name);
const CDgtChannel* FindStatusExact(const CComtradeFile& record, const QString& name);

// A computed channel's four phasor series (real, imaginary, magnitude,
// angle) as `total` values still to be written, every one of them, marked
// present: no pass of zeros goes before the computation's own.
void FreshPhasorSeries(CAnaChannel& channel, int total);
// Zeros into the four phasor series of samples first .. end - 1, where no
// computation writes them.
void ZeroPhasorRange(CAnaChannel& channel, int first, int end);

// The ratio b / a of two channels' factors a, which feeds one channel in
// the other's unit; 1 when either is 0 (or the ratio not finite), so the
// samples pass unchanged.
double FactorRatio(double b, double a);

// Values of samples offset .. offset + count - 1 of an analogue channel into
// out: raw x a + b, without the channel's raw limits and without primary or
// secondary conversion; 0 past the channel's samples and for a null channel.
void AnalogSegmentValues(const CAnaChannel* channel, int offset, int count, double* out);

// Values of samples offset .. offset + count - 1 of the analogue channels
// named exactly `name` into x, which first becomes `count` zeros: every such
// channel in list order writes as far as it has samples, so a later one
// overwrites an earlier one there; without such a channel x stays zero.
void NamedSegmentValues(const CComtradeFile& record, const QString& name, int offset, int count,
                        QVector<double>& x);

// Overwrites out[j] with the status channel's 0 or 1 at sample offset + j,
// for every j below count where the channel has that sample; the rest of out
// is left as it is.
void StatusSegmentValues(const CDgtChannel* channel, int offset, int count, double* out);

// A one-segment kernel: `count` input values at `rate` (whole hertz) into
// the output arrays, each holding `count` zeros when it is called.
using SegmentKernel =
    std::function<void(const double* input, int count, int rate, double* const* outputs)>;

// Runs the kernel on every segment with samples, in order, with the
// segment's values of the source channel (zeros for a null channel) as
// input. Returns `outputCount` series of N values, each segment's results at
// its offset; a segment's outputs start as zeros. With `writesAll` the
// kernel writes every value of its outputs itself, and they are handed to it
// unfilled (no pass of zeros over the whole record first).
QVector<QVector<double>> RunPerSegment(const SegmentTable& table, const CAnaChannel* source,
                                       int outputCount, const SegmentKernel& kernel,
                                       bool writesAll = false);

#endif // SEGMENTWALK_H
