#ifndef CFOURIERFILTER_H
#define CFOURIERFILTER_H

#include <cstddef>
#include <functional>

#include "cyclefit.h"
#include "systemfrequency.h"

// Full-cycle Fourier filter of the record's power system.
//
// For every sample of a series the filter gives one harmonic's phasor over
// the one-cycle window that ends just before that sample: real part,
// imaginary part, magnitude (an RMS value) and angle in degrees. A phasor
// always takes four consecutive result series in that order. The sequence
// operation adds the positive, negative and zero sequence components of three
// phases.
//
// One cycle spans N = rate / f samples rounded to the nearest whole sample
// (SystemFrequency::FilterCycleSamples; (rate + 25) / 50 at 50 Hz), f being
// the block's system frequency. The window of output i is the
// N samples before sample i (sample i itself is not in it); the first N
// outputs, which have no full window, repeat the outputs one cycle later.
// Where a cycle holds no whole number of samples (60 Hz at 5000 Hz: 83.33)
// the window's sums are fixed for the sine's mirror image (CycleFit), so a
// sine of the harmonic's frequency gives its phasor exactly; the phase is
// that of sample i, as it is on whole cycles. The series of an order above
// 1 (SlidingDft, ChannelCompute, PhasorSeries) measure it together with the
// d.c. level and the fundamental (CycleModel), so that neither of those
// leaks into it; Dft and PhasorAt fix the order's own mirror image only.
// Outputs that cannot be computed that way (fewer than two cycles of input)
// are zero.

// The input and output block of one computation. The caller zero-fills it (a
// default-constructed block is zero), sets the inputs, and afterwards frees
// every input and result array (FreeWaveResults frees the results).
struct WaveData
{
    static constexpr int kMaxInputs = 17;
    static constexpr int kMaxResults = 54;

    // Number of inputs: 3 or 4 for the sequence operation; the channel
    // operation reads only input 0.
    int numic = 0;
    // Number of samples in each input array.
    unsigned int samples = 0;
    // Sampling rate in Hz, a whole number.
    int rate = 0;
    // The power system's frequency in Hz (CComtradeFile::SystemHz of the
    // record the samples come from): one cycle of it is the window.
    double systemHz = SystemFrequency::kDefaultHz;
    // Input series, owned by the caller, each of `samples` values.
    double* input[kMaxInputs] = {};
    // Number of result arrays the filter allocated (4, 24 or 28).
    unsigned int resultCount = 0;
    // Length of each result array (equal to `samples`).
    unsigned int resultLength = 0;
    // Result series, allocated by the filter with new[]; the caller frees
    // entries 0 .. resultCount - 1 with delete[] (an entry may be null after
    // an allocation failure).
    double* result[kMaxResults] = {};
};

// Frees result arrays 0 .. resultCount - 1 and sets both counts to 0.
void FreeWaveResults(WaveData& data);

// Whether a segment sampled at wholeRate gives phasors: one cycle of the
// system frequency holds at least SystemFrequency::kFewestCycleSamples
// samples. The slow segments recorders keep before and after a fault (50 Hz
// or 200 Hz: one or four samples a cycle) do not: a window of so few samples
// tells the fundamental from nothing (a bus of 60.3 V would read 120.7 V at
// one sample a cycle and 0.03 V at four), so they have no phasors at all.
bool GivesPhasors(qint64 wholeRate, double systemHz);

// Whether the filter would measure a segment at wholeRate (a sample a cycle
// or more) that gives no phasors: such a segment is not put to the filter,
// while one whose rate it refuses outright is, so that it says why.
bool TooSlowForPhasors(qint64 wholeRate, double systemHz);

// NaN into `count` values of each of the four series: phasors that have no
// value (a segment without phasors).
void FillNoPhasors(std::size_t count, double* re, double* im, double* rms, double* angle);

// Where SequenceInto writes one phasor: caller-owned series of at least
// `count` values; a null series is not computed. The real part, imaginary
// part and magnitude are written times `scale` (the angle as it is), the
// way a caller takes a phasor back into its own channel's unit.
struct PhasorTarget
{
    double* re = nullptr;
    double* im = nullptr;
    double* rms = nullptr;
    double* angle = nullptr;
    double scale = 1.0;
};

class CFourierFilter
{
public:
    CFourierFilter();
    ~CFourierFilter();
    CFourierFilter(const CFourierFilter&) = delete;
    CFourierFilter& operator=(const CFourierFilter&) = delete;

    // Sets the cycle length N from data.rate and data.systemHz and builds
    // the cosine and sine tables of harmonic order `order`. Shows an "Info"
    // box and returns false for order 0, a rate that gives no sample per
    // cycle (below 25 Hz at 50 Hz, or negative), an order above N / 3 (when
    // N > 2), or a failed allocation.
    bool InitTable(const WaveData& data, unsigned int order);

    // The transform with the tables of the last InitTable, each output summed
    // afresh over its whole window (2 x N products per output). Writes
    // `count` values into each of the four outputs. False ("input error") for
    // a null pointer or when no tables of the current cycle length exist.
    bool Dft(unsigned int count, const double* input, double* re, double* im, double* rms,
             double* angle);

    // The same outputs as Dft, within rounding, at a cost per sample that does
    // not depend on N: a sliding transform whose window sums are rebuilt every
    // cycle from the samples inside the window only, so no rounding carries
    // over from samples that have left it. Used by ChannelCompute and
    // SequenceCompute.
    bool SlidingDft(unsigned int count, const double* input, double* re, double* im,
                    double* rms, double* angle);

    // Phasor of input 0 at harmonic order `order` into results 0 to 3.
    bool ChannelCompute(WaveData& data, unsigned int order);

    // Phasors of inputs 0, 1, 2 (phases A, B, C) at order 1 into results 0 to
    // 11, positive sequence into 12 to 15, negative into 16 to 19, the plain
    // sum of the three phases into 20 to 23 and, when numic is 4, input 3
    // into 24 to 27.
    bool SequenceCompute(WaveData& data);

    // The phasors of SequenceCompute written only where the caller keeps
    // them, for `count` samples of `inputCount` (3 or 4) inputs: targets[0 ..
    // 2] phases A, B, C, targets[3] the positive, [4] the negative sequence,
    // [5] the plain sum of the three phases and, with four inputs, [6]
    // input 3. Needs the tables of the last InitTable (order 1). Every value
    // equals the one SequenceCompute gives at the same index, times the
    // target's scale.
    //
    // The inputs come from `feed`, asked for one cycle at a time in order:
    // feed(from, n, out) writes samples from .. from + n - 1 of input p into
    // out[p][0 .. n - 1]. No result arrays are allocated and no whole input
    // needs to exist: the scratch is a few cycles. False ("input error") for
    // an input count other than 3 or 4 or when no tables of the current cycle
    // length exist; "Out of Memory" when the scratch cannot be had.
    //
    // When given, written(from, n) is called once the targets' values from ..
    // from + n - 1 are final, for every value once and in order, a cycle or
    // less at a time, so that the caller can derive more from them while
    // they are at hand.
    using SequenceFeed = std::function<void(std::size_t, std::size_t, double* const*)>;
    using SequenceWritten = std::function<void(std::size_t, std::size_t)>;
    bool SequenceInto(unsigned int count, int inputCount, const SequenceFeed& feed,
                      const PhasorTarget* targets, const SequenceWritten& written = nullptr);
    // The same over whole input arrays of `count` values each.
    bool SequenceInto(unsigned int count, int inputCount, const double* const* inputs,
                      const PhasorTarget* targets, const SequenceWritten& written = nullptr);

    // Samples per cycle at a whole-number rate and system frequency: the
    // filter's count of SystemFrequency (at 50 Hz (rate + 25) / 50), 0 for
    // a negative rate.
    static unsigned int CycleLengthOf(int rate,
                                      double systemHz = SystemFrequency::kDefaultHz);
    // Whether InitTable accepts the rate and order, asked without its boxes.
    static bool AcceptsRate(int rate, unsigned int order,
                            double systemHz = SystemFrequency::kDefaultHz);

    // atan2(y, x) in degrees, in 0 to below 360.
    static double GetAngle(const double& y, const double& x);

    // The four phasor series of one segment without a WaveData block or
    // result allocation: `count` samples at `rate` Hz of a `systemHz`
    // system, harmonic `order`,
    // written into the four caller-owned arrays of at least `count` values.
    // Failures show the same boxes as ChannelCompute and return false.
    static bool PhasorSeries(const double* input, unsigned int count, int rate,
                             unsigned int order, double* re, double* im, double* rms,
                             double* angle, double systemHz = SystemFrequency::kDefaultHz);

    // Samples per cycle of the last InitTable (0 before the first one).
    unsigned int cycleLength() const { return m_cycleLen; }
    // The angle per sample of order 1 of the last successful table set-up:
    // 2 pi / N where a cycle holds N whole samples, else 2 pi f / rate.
    double step() const { return m_step; }
    // cos and sin of order times step times q, q = 0 .. 2N - 1 (CycleFit).
    const double* cosTable() const { return m_fit.cosTable(); }
    const double* sinTable() const { return m_fit.sinTable(); }
    // The window arithmetic of the last successful table set-up.
    const CycleFit& fit() const { return m_fit; }

private:
    bool tablesReady() const;

    CycleFit m_fit;               // tables and window fix of N and the order
    // An order above 1 where a cycle holds no whole number of samples: the
    // turned windows of the order and the fundamental, and the rows that
    // measure the order together with them and the d.c. level.
    bool m_jointOrder = false;
    CycleFit m_turnedOrder;
    CycleFit m_turnedFirst;
    double m_rows[2][5] = {};
    unsigned int m_cycleLen = 0;  // N, samples per cycle
    unsigned int m_tableLen = 0;  // N of m_fit once built
    double m_step = 0.0;          // angle per sample of order 1
};

#endif // CFOURIERFILTER_H
