#include "cfourierfilter.h"

#include "cuiseam.h"
#include "phasormath.h"

#include <QObject>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <utility>

namespace {

constexpr double kTwoPi = 6.283185307179586;
// The 120 degree rotation operator is taken as (-0.5, 0.866); the sequence
// results of existing reports were computed with this rounded value.
constexpr double kRotIm = 0.866;
// The symmetrical components carry a third of the rotated sum.
constexpr double kThird = 1.0 / 3.0;

// Every failure of the filter is reported in one information box.
void ShowInfo(const QString& text)
{
    ShowMessage(nullptr, CUiSeam::Information, QStringLiteral("Info"), text);
}

using PhasorMath::AngleDegrees;
using PhasorMath::Magnitude;

// Turns the sine and cosine correlation sums of one window into the four
// outputs at index i: the real part comes from the sine sum, the imaginary
// part from the cosine sum, both scaled to RMS by `factor`
// (PhasorMath::PartFactor).
inline void WritePhasor(double sSin, double sCos, double factor, std::size_t i, double* re,
                        double* im, double* rms, double* angle)
{
    const double r = sSin * factor;
    const double m = sCos * factor;
    re[i] = r;
    im[i] = m;
    rms[i] = Magnitude(r, m);
    angle[i] = AngleDegrees(r, m);
}

// The positive, negative and zero (plain sum) sequence phasors of phases A,
// B and C, each on its own: sequence 0 positive, 1 negative, 2 zero.
template <int Sequence>
inline void SequencePart(double aRe, double aIm, double bRe, double bIm, double cRe, double cIm,
                         double& re, double& im)
{
    if (Sequence == 2) {
        re = aRe + bRe + cRe;
        im = aIm + bIm + cIm;
        return;
    }
    const double sumRe = bRe + cRe;
    const double sumIm = bIm + cIm;
    const double diffRe = bRe - cRe;
    const double diffIm = bIm - cIm;
    if (Sequence == 0) {
        re = (aRe - 0.5 * sumRe - kRotIm * diffIm) * kThird;
        im = (aIm - 0.5 * sumIm + kRotIm * diffRe) * kThird;
    } else {
        re = (aRe - 0.5 * sumRe + kRotIm * diffIm) * kThird;
        im = (aIm - 0.5 * sumIm - kRotIm * diffRe) * kThird;
    }
}

// All three: parts[s][0] real, parts[s][1] imaginary.
inline void SequenceParts(double aRe, double aIm, double bRe, double bIm, double cRe,
                          double cIm, double parts[3][2])
{
    SequencePart<0>(aRe, aIm, bRe, bIm, cRe, cIm, parts[0][0], parts[0][1]);
    SequencePart<1>(aRe, aIm, bRe, bIm, cRe, cIm, parts[1][0], parts[1][1]);
    SequencePart<2>(aRe, aIm, bRe, bIm, cRe, cIm, parts[2][0], parts[2][1]);
}

// Sequence `Sequence` of the phase phasors in part[0 .. 2] over a block of
// len samples into out[0] (real) and out[1] (imaginary).
template <int Sequence>
void SequenceBlock(double* const (*part)[2], std::size_t len, double* const* out)
{
    const double* aRe = part[0][0];
    const double* aIm = part[0][1];
    const double* bRe = part[1][0];
    const double* bIm = part[1][1];
    const double* cRe = part[2][0];
    const double* cIm = part[2][1];
    for (std::size_t r = 0; r < len; ++r)
        SequencePart<Sequence>(aRe[r], aIm[r], bRe[r], bIm[r], cRe[r], cIm[r], out[0][r],
                               out[1][r]);
}

// With T[q] = cos(q a) + j sin(q a) (q = 0 .. 2N - 1, CycleFit's tables) the
// window sum of output i is C(i) = sum over q of x[i - N + q] T[q], whose
// real part is the cosine sum and imaginary part the sine sum. Indexing
// every sample by its place in the cycle grid (i0 = N, 2N, ...) gives the
// sums from the start of the previous cycle,
//   B(i0 + r) = S(r) + P(r),
// S(r) = sum over q = r .. N-1 of x[i0 - N + q] T[q]   (tail of the last cycle)
// P(r) = sum over q = 0 .. r-1 of x[i0 + q] T[N + q]   (head of this cycle),
// which CycleFit::FixBlock turns to the window's own start, r samples later
// (on whole cycles T is periodic in N and that is C = B conj(T[r])), and
// fixes where a cycle holds no whole number of samples.
// S is built backwards once per cycle, P grows by one term per sample, so a
// sample costs a fixed number of operations whatever N is, and both partial
// sums hold only samples of the current window: no rounding is carried from
// samples that have left it, which a plain recursive update would do.
//
// One block of that transform for P series at once (their independent
// running sums interleave, so the additions of one series need not wait for
// each other): outputs i0 .. i0 + len - 1 (len <= N) of series p from the
// previous cycle's N samples prev[p] and the block's own samples cur[p],
// their real and imaginary parts, scaled by `factor`, written to
// re[p][0 .. len - 1] and im[p][0 .. len - 1]. Each series gets exactly the
// operations it gets on its own. `parked` is scratch of 2 x P x N values.
//
// With F = P every series has its own tables, fits[p]; with F = 1 all share
// fits[0].
template <int P, int F>
void SlidingBlocksOf(const double* const* prev, const double* const* cur, std::size_t len,
                     unsigned int n, const CycleFit* const* fits, double factor,
                     double* const* re, double* const* im, double* parked)
{
    static_assert(F == 1 || F == P, "one fit, or one per series");
    const double* cs[F];
    const double* sn[F];
    for (int f = 0; f < F; ++f) {
        cs[f] = fits[f]->cosTable();
        sn[f] = fits[f]->sinTable();
    }
#if defined(__GNUC__)
    // The cosine and sine sums of a series side by side in one pair of
    // lanes: one multiplication and one addition per sample for both, each
    // lane with the operations of the plain form below.
    using Pair = PhasorMath::Detail::Lanes2;
    // Tail sums of the previous cycle, parked as pairs (those of sample q
    // at parked[2 P q ..]) until each output is written.
    Pair tail[P] = {};
    std::size_t q = n;
    while (q > len) {
        --q;
        for (int p = 0; p < P; ++p) {
            const int f = F == 1 ? 0 : p;
            const Pair table = {cs[f][q], sn[f][q]};
            tail[p] += prev[p][q] * table;
        }
    }
    while (q > 0) {
        --q;
        for (int p = 0; p < P; ++p) {
            const int f = F == 1 ? 0 : p;
            const Pair table = {cs[f][q], sn[f][q]};
            tail[p] += prev[p][q] * table;
            __builtin_memcpy(parked + 2 * (P * q + p), &tail[p], sizeof(Pair));
        }
    }

    // The window's sums (c, s) from the block's: c' = k00 c + k01 s,
    // s' = k10 c + k11 s (CycleFit::FixBlock), as the pair (c, s) times
    // (k00, k11) plus the swapped pair (s, c) times (k01, k10). On whole
    // cycles that is (c + js)(cos - j sin) = (c cos + s sin) + j (s cos -
    // c sin), the turn back to the window's own start.
    Pair head[P] = {};
    for (std::size_t r = 0; r < len; ++r) {
        for (int p = 0; p < P; ++p) {
            const int f = F == 1 ? 0 : p;
            const double* k = fits[f]->FixRow(r);
            const Pair straight = {k[0], k[3]};
            const Pair crossed = {k[1], k[2]};
            const Pair table = {cs[f][n + r], sn[f][n + r]};
            Pair sums;
            __builtin_memcpy(&sums, parked + 2 * (P * r + p), sizeof(Pair));
            sums += head[p];
            const Pair swapped = {sums[1], sums[0]};
            const Pair turned = (sums * straight + swapped * crossed) * factor;
            re[p][r] = turned[1];
            im[p][r] = turned[0];
            head[p] += cur[p][r] * table;
        }
    }
#else
    (void)parked;
    double tailCos[P] = {};
    double tailSin[P] = {};
    std::size_t q = n;
    while (q > len) {
        --q;
        for (int p = 0; p < P; ++p) {
            const int f = F == 1 ? 0 : p;
            tailCos[p] += prev[p][q] * cs[f][q];
            tailSin[p] += prev[p][q] * sn[f][q];
        }
    }
    while (q > 0) {
        --q;
        for (int p = 0; p < P; ++p) {
            const int f = F == 1 ? 0 : p;
            tailCos[p] += prev[p][q] * cs[f][q];
            tailSin[p] += prev[p][q] * sn[f][q];
            re[p][q] = tailCos[p];
            im[p][q] = tailSin[p];
        }
    }

    double headCos[P] = {};
    double headSin[P] = {};
    for (std::size_t r = 0; r < len; ++r) {
        for (int p = 0; p < P; ++p) {
            const int f = F == 1 ? 0 : p;
            double sCos = re[p][r] + headCos[p];
            double sSin = im[p][r] + headSin[p];
            // Turned to the window (and fixed where a cycle is not whole).
            fits[f]->FixBlock(r, sCos, sSin);
            re[p][r] = sSin * factor;
            im[p][r] = sCos * factor;
            headCos[p] += cur[p][r] * cs[f][n + r];
            headSin[p] += cur[p][r] * sn[f][n + r];
        }
    }
#endif
}

// P series with one fit.
template <int P>
void SlidingBlocks(const double* const* prev, const double* const* cur, std::size_t len,
                   unsigned int n, const CycleFit& fit, double factor, double* const* re,
                   double* const* im, double* parked)
{
    const CycleFit* const fits[1] = {&fit};
    SlidingBlocksOf<P, 1>(prev, cur, len, n, fits, factor, re, im, parked);
}

// Writes the phasor (re, im) at index i of the target's series it keeps.
inline void WriteTarget(const PhasorTarget& t, std::size_t i, double re, double im)
{
    if (t.re)
        t.re[i] = re * t.scale;
    if (t.im)
        t.im[i] = im * t.scale;
    if (t.rms)
        t.rms[i] = Magnitude(re, im) * t.scale;
    if (t.angle)
        t.angle[i] = AngleDegrees(re, im);
}

// Writes the phasors re[r] + j im[r], r = 0 .. len - 1, at indexes
// i0 .. i0 + len - 1 of the target's series it keeps; series by series, so
// that all but the angle are plain loops over arrays.
void WriteTargetBlock(const PhasorTarget& t, std::size_t i0, std::size_t len, const double* re,
                      const double* im)
{
    const double scale = t.scale;
    if (t.re) {
        double* out = t.re + i0;
        for (std::size_t r = 0; r < len; ++r)
            out[r] = re[r] * scale;
    }
    if (t.im) {
        double* out = t.im + i0;
        for (std::size_t r = 0; r < len; ++r)
            out[r] = im[r] * scale;
    }
    if (t.rms)
        PhasorMath::Magnitudes(re, im, scale, t.rms + i0, len);
    if (t.angle)
        PhasorMath::Angles(re, im, t.angle + i0, len);
}

// Copies the values at n .. n + len - 1 of the target's series to 0 .. len - 1.
void CopyTargetCycle(const PhasorTarget& t, std::size_t n, std::size_t len, const CycleFit& fit)
{
    for (double* series : {t.re, t.im, t.rms, t.angle}) {
        if (series)
            std::copy(series + n, series + n + len, series);
    }
    if (fit.whole())
        return;
    // Turned back one window to each sample's own phase.
    for (std::size_t i = 0; i < len; ++i) {
        double re = t.re ? t.re[i] : 0.0;
        double im = t.im ? t.im[i] : 0.0;
        double angle = t.angle ? t.angle[i] : 0.0;
        fit.TurnBackOneWindow(re, im, angle);
        if (t.re)
            t.re[i] = re;
        if (t.im)
            t.im[i] = im;
        if (t.angle)
            t.angle[i] = angle;
    }
}

// Outputs 0 .. min(n, count) - 1 start at zero; the ones that have a full
// window one cycle later take its values afterwards (CopyFirstCycle), turned
// back one window where a cycle holds no whole number of samples.
void ZeroFirstCycle(unsigned int n, unsigned int count, double* re, double* im, double* rms,
                    double* angle)
{
    const unsigned int end = std::min(n, count);
    std::fill(re, re + end, 0.0);
    std::fill(im, im + end, 0.0);
    std::fill(rms, rms + end, 0.0);
    std::fill(angle, angle + end, 0.0);
}

void CopyFirstCycle(unsigned int n, unsigned int count, double* re, double* im, double* rms,
                    double* angle, const CycleFit& fit)
{
    for (std::size_t i = 0; i < n && std::size_t(n) + i < count; ++i) {
        re[i] = re[n + i];
        im[i] = im[n + i];
        rms[i] = rms[n + i];
        angle[i] = angle[n + i];
        fit.TurnBackOneWindow(re[i], im[i], angle[i]);
    }
}

} // namespace

bool GivesPhasors(qint64 wholeRate, double systemHz)
{
    return SystemFrequency::EnoughCycleSamples(wholeRate, systemHz);
}

bool TooSlowForPhasors(qint64 wholeRate, double systemHz)
{
    return SystemFrequency::FilterCycleSamples(wholeRate, systemHz) > 0
           && !GivesPhasors(wholeRate, systemHz);
}

void FillNoPhasors(std::size_t count, double* re, double* im, double* rms, double* angle)
{
    const double none = std::numeric_limits<double>::quiet_NaN();
    for (double* series : {re, im, rms, angle}) {
        if (series)
            std::fill(series, series + count, none);
    }
}

void FreeWaveResults(WaveData& data)
{
    const unsigned int count = std::min<unsigned int>(data.resultCount, WaveData::kMaxResults);
    for (unsigned int k = 0; k < count; ++k) {
        delete[] data.result[k];
        data.result[k] = nullptr;
    }
    data.resultCount = 0;
    data.resultLength = 0;
}

CFourierFilter::CFourierFilter() = default;

CFourierFilter::~CFourierFilter() = default;

bool CFourierFilter::InitTable(const WaveData& data, unsigned int order)
{
    if (order == 0) {
        ShowInfo(QObject::tr("The Order Of Harmonic Sholud Be Greater Than 0"));
        return false;
    }
    m_cycleLen = CycleLengthOf(data.rate, data.systemHz);
    if (m_cycleLen == 0) {
        ShowInfo(QObject::tr("Smapling Data Reading Error"));
        return false;
    }
    if (m_cycleLen > 2 && order > m_cycleLen / 3) {
        ShowInfo(QObject::tr("The Order Of Harmonic Sholud Be Less Than nn"));
        return false;
    }
    // A whole cycle keeps the step 2 pi / N; otherwise the step is the
    // system frequency's own angle per sample and the window is fixed.
    const double hz = std::isfinite(data.systemHz) && data.systemHz > 0.0
                          ? data.systemHz
                          : SystemFrequency::kDefaultHz;
    const bool whole = CycleFitRate::Whole(data.rate, hz, m_cycleLen);
    m_step = whole ? kTwoPi / m_cycleLen : CycleFitRate::Angle(data.rate, hz, 1);

    m_tableLen = 0;
    m_jointOrder = !whole && order > 1;
    try {
        m_fit = CycleFit(m_cycleLen, m_step * order, whole);
        if (m_jointOrder) {
            m_turnedOrder = CycleFit(m_cycleLen, m_step * order, false, CycleFit::Turned);
            m_turnedFirst = CycleFit(m_cycleLen, m_step, false, CycleFit::Turned);
            // The rows of the order's (c, s) over (sum, c1, s1, ch, sh).
            const CycleModel model(m_cycleLen, m_step, {0, 1, order});
            for (std::size_t u = 0; u < model.Size(); ++u) {
                double in[5] = {};
                double out[5] = {};
                in[u] = 1.0;
                model.SolveSlot(2, in, out);
                m_rows[0][u] = out[model.Place(2)];
                m_rows[1][u] = out[model.Place(2) + 1];
            }
        }
    } catch (const std::bad_alloc&) {
        m_fit = CycleFit();
        ShowInfo(QObject::tr("Out of Memory"));
        return false;
    }
    m_tableLen = m_cycleLen;
    return true;
}

// A failed set-up stores the new cycle length but keeps the old tables; they
// must not be read with the new length.
bool CFourierFilter::tablesReady() const
{
    return m_cycleLen > 0 && m_tableLen == m_cycleLen && m_fit.length() == m_cycleLen;
}

bool CFourierFilter::Dft(unsigned int count, const double* input, double* re, double* im,
                         double* rms, double* angle)
{
    if (!input || !tablesReady() || !re || !im || !rms || !angle) {
        ShowInfo(QObject::tr("input error"));
        return false;
    }
    const unsigned int n = m_cycleLen;
    const double factor = PhasorMath::PartFactor(n);
    const double* cs = m_fit.cosTable();
    const double* sn = m_fit.sinTable();
    ZeroFirstCycle(n, count, re, im, rms, angle);
    for (std::size_t i = n; i < count; ++i) {
        const double* window = input + (i - n);
        double sSin = 0.0;
        double sCos = 0.0;
        for (unsigned int j = 0; j < n; ++j) {
            sSin += window[j] * sn[j];
            sCos += window[j] * cs[j];
        }
        if (!m_fit.whole())
            m_fit.Fix(sCos, sSin);
        WritePhasor(sSin, sCos, factor, i, re, im, rms, angle);
    }
    CopyFirstCycle(n, count, re, im, rms, angle, m_fit);
    return true;
}

// The sliding transform of SlidingBlock, cycle by cycle.
bool CFourierFilter::SlidingDft(unsigned int count, const double* input, double* re, double* im,
                                double* rms, double* angle)
{
    if (!input || !tablesReady() || !re || !im || !rms || !angle) {
        ShowInfo(QObject::tr("input error"));
        return false;
    }
    const unsigned int n = m_cycleLen;
    const double factor = PhasorMath::PartFactor(n);
    // Scratch: the parked sums (of two series for a joint order), and for a
    // joint order the fundamental's and the level's parts of a block.
    const std::size_t scratchLength = (m_jointOrder ? 8 : 2) * std::size_t(n);
    std::unique_ptr<double[]> parked(new (std::nothrow) double[scratchLength]);
    if (!parked) {
        ShowInfo(QObject::tr("Out of Memory"));
        return false;
    }
    double* firstRe = parked.get() + 4 * std::size_t(n);
    double* firstIm = firstRe + n;
    double* levelRe = firstIm + n;
    double* levelIm = levelRe + n;
    ZeroFirstCycle(n, count, re, im, rms, angle);
    for (std::size_t i0 = n; i0 < count; i0 += n) {
        const std::size_t len = std::min<std::size_t>(n, count - i0);
        const double* prev = input + (i0 - n);
        const double* cur = input + i0;
        double* outRe = re + i0;
        double* outIm = im + i0;
        if (m_jointOrder) {
            // The sums from each window's first sample (the sine sum as the
            // real part, the cosine sum as the imaginary part, scaled), then
            // the order measured with the level and the fundamental.
            const CycleFit* const fits[2] = {&m_turnedOrder, &m_turnedFirst};
            const double* const prevs[2] = {prev, prev};
            const double* const curs[2] = {cur, cur};
            double* const res[2] = {outRe, firstRe};
            double* const ims[2] = {outIm, firstIm};
            SlidingBlocksOf<2, 2>(prevs, curs, len, n, fits, factor, res, ims, parked.get());
            // The level's window sums: the tail of the previous cycle plus
            // the head of this one.
            double tail = 0.0;
            for (std::size_t q = n; q-- > 0;) {
                tail += prev[q];
                levelRe[q] = tail;
            }
            double head = 0.0;
            for (std::size_t r = 0; r < len; ++r) {
                levelIm[r] = (levelRe[r] + head) * factor;
                head += cur[r];
            }
            const double(&w)[2][5] = m_rows;
            for (std::size_t r = 0; r < len; ++r) {
                const double sum = levelIm[r];
                const double c1 = firstIm[r];
                const double s1 = firstRe[r];
                const double ch = outIm[r];
                const double sh = outRe[r];
                outIm[r] = w[0][0] * sum + w[0][1] * c1 + w[0][2] * s1 + w[0][3] * ch
                           + w[0][4] * sh;
                outRe[r] = w[1][0] * sum + w[1][1] * c1 + w[1][2] * s1 + w[1][3] * ch
                           + w[1][4] * sh;
            }
        } else {
            SlidingBlocks<1>(&prev, &cur, len, n, m_fit, factor, &outRe, &outIm, parked.get());
        }
        PhasorMath::Magnitudes(outRe, outIm, 1.0, rms + i0, len);
        PhasorMath::Angles(outRe, outIm, angle + i0, len);
    }
    CopyFirstCycle(n, count, re, im, rms, angle, m_fit);
    return true;
}

bool CFourierFilter::ChannelCompute(WaveData& data, unsigned int order)
{
    if (!InitTable(data, order)) {
        data.resultCount = 0;
        data.resultLength = 0;
        return false;
    }
    data.resultCount = 4;
    data.resultLength = data.samples;
    for (int k = 0; k < 4; ++k) {
        data.result[k] = new (std::nothrow) double[data.samples]();
        if (!data.result[k]) {
            ShowInfo(QObject::tr("Out of Memory"));
            return false;
        }
    }
    return SlidingDft(data.samples, data.input[0], data.result[0], data.result[1],
                      data.result[2], data.result[3]);
}

bool CFourierFilter::SequenceCompute(WaveData& data)
{
    if (!InitTable(data, 1)) {
        data.resultCount = 0;
        data.resultLength = 0;
        return false;
    }
    if (data.numic == 3) {
        data.resultCount = 24;
    } else if (data.numic == 4) {
        data.resultCount = 28;
    } else {
        ShowInfo(QObject::tr("Error") + QStringLiteral(":wave_data.numic"));
        data.resultCount = 0;
        data.resultLength = 0;
        return false;
    }
    data.resultLength = data.samples;
    for (unsigned int k = 0; k < data.resultCount; ++k) {
        data.result[k] = new (std::nothrow) double[data.samples]();
        if (!data.result[k]) {
            ShowInfo(QObject::tr("Out of Memory"));
            return false;
        }
    }

    double** out = data.result;
    for (int p = 0; p < 3; ++p) {
        if (!SlidingDft(data.samples, data.input[p], out[4 * p], out[4 * p + 1],
                        out[4 * p + 2], out[4 * p + 3]))
            return false;
    }

    for (std::size_t i = 0; i < data.samples; ++i) {
        double parts[3][2];
        SequenceParts(out[0][i], out[1][i], out[4][i], out[5][i], out[8][i], out[9][i], parts);
        for (int s = 0; s < 3; ++s) {
            double** series = out + 12 + 4 * s;
            const double r = parts[s][0];
            const double m = parts[s][1];
            series[0][i] = r;
            series[1][i] = m;
            series[2][i] = Magnitude(r, m);
            series[3][i] = AngleDegrees(r, m);
        }
    }

    if (data.numic == 4)
        return SlidingDft(data.samples, data.input[3], out[24], out[25], out[26], out[27]);
    return true;
}

// Each cycle block of the inputs goes through SlidingBlock into a scratch
// of 2 x N values per input, and every kept phasor is written from there;
// the first cycle, which has no full window, takes the values one cycle
// later, as SlidingDft's outputs do. The inputs are held two cycles at a
// time (the block and the cycle before it).
bool CFourierFilter::SequenceInto(unsigned int count, int inputCount, const SequenceFeed& feed,
                                  const PhasorTarget* targets, const SequenceWritten& written)
{
    if ((inputCount != 3 && inputCount != 4) || !feed || !targets || !tablesReady()) {
        ShowInfo(QObject::tr("input error"));
        return false;
    }
    const std::size_t n = m_cycleLen;
    const int phasorCount = inputCount == 4 ? 7 : 6;
    PhasorTarget kept[7];
    int keptIndex[7];
    int keptCount = 0;
    for (int t = 0; t < phasorCount; ++t) {
        if (targets[t].re || targets[t].im || targets[t].rms || targets[t].angle) {
            kept[keptCount] = targets[t];
            keptIndex[keptCount++] = t;
        }
    }
    const std::size_t head = std::min<std::size_t>(n, count);
    for (int k = 0; k < keptCount; ++k) {
        for (std::size_t i = 0; i < head; ++i)
            WriteTarget(kept[k], i, 0.0, 0.0);
    }
    if (keptCount == 0)
        return true;
    if (count <= n) {
        if (written)
            written(0, head);
        return true;
    }

    // Per input: the phasor's real and imaginary parts of the block, two
    // cycles of samples and the parked tail sums (two values a sample);
    // then the three sequences' parts of the block.
    const std::size_t arrays = 6 * std::size_t(inputCount) + 6;
    std::unique_ptr<double[]> scratch(new (std::nothrow) double[arrays * n]);
    if (!scratch) {
        ShowInfo(QObject::tr("Out of Memory"));
        return false;
    }
    // part[t][0] / part[t][1]: real / imaginary parts of phasor t.
    double* part[7][2] = {};
    double* prev[4] = {};
    double* cur[4] = {};
    double* next = scratch.get();
    auto take = [&]() {
        double* a = next;
        next += n;
        return a;
    };
    for (int p = 0; p < inputCount; ++p) {
        const int t = p < 3 ? p : 6;
        part[t][0] = take();
        part[t][1] = take();
        prev[p] = take();
        cur[p] = take();
    }
    for (int t = 3; t < 6; ++t) {
        part[t][0] = take();
        part[t][1] = take();
    }
    double* const parked = next; // the rest: 2 x inputCount x N
    // The phasor parts of input p, in the order of the inputs.
    double* outRe[4] = {};
    double* outIm[4] = {};
    for (int p = 0; p < inputCount; ++p) {
        const int t = p < 3 ? p : 6;
        outRe[p] = part[t][0];
        outIm[p] = part[t][1];
    }
    const double factor = PhasorMath::PartFactor(unsigned(n));
    feed(0, n, prev);
    for (std::size_t i0 = n; i0 < count; i0 += n) {
        const std::size_t len = std::min<std::size_t>(n, count - i0);
        feed(i0, len, cur);
        if (inputCount == 4)
            SlidingBlocks<4>(prev, cur, len, unsigned(n), m_fit, factor, outRe, outIm, parked);
        else
            SlidingBlocks<3>(prev, cur, len, unsigned(n), m_fit, factor, outRe, outIm, parked);
        // Only the sequences kept.
        for (int k = 0; k < keptCount; ++k) {
            switch (keptIndex[k]) {
            case 3: SequenceBlock<0>(part, len, part[3]); break;
            case 4: SequenceBlock<1>(part, len, part[4]); break;
            case 5: SequenceBlock<2>(part, len, part[5]); break;
            default: break;
            }
        }
        for (int k = 0; k < keptCount; ++k) {
            const int t = keptIndex[k];
            WriteTargetBlock(kept[k], i0, len, part[t][0], part[t][1]);
            if (i0 == n)
                CopyTargetCycle(kept[k], n, len, m_fit);
        }
        if (written) {
            // The first cycle is final with the first block.
            if (i0 == n)
                written(0, n);
            written(i0, len);
        }
        std::swap(prev, cur);
    }
    return true;
}

bool CFourierFilter::SequenceInto(unsigned int count, int inputCount, const double* const* inputs,
                                  const PhasorTarget* targets, const SequenceWritten& written)
{
    if (!inputs || (inputCount != 3 && inputCount != 4)) {
        ShowInfo(QObject::tr("input error"));
        return false;
    }
    for (int p = 0; p < inputCount; ++p) {
        if (!inputs[p]) {
            ShowInfo(QObject::tr("input error"));
            return false;
        }
    }
    const SequenceFeed feed = [&](std::size_t from, std::size_t len, double* const* out) {
        for (int p = 0; p < inputCount; ++p)
            std::copy(inputs[p] + from, inputs[p] + from + len, out[p]);
    };
    return SequenceInto(count, inputCount, feed, targets, written);
}

unsigned int CFourierFilter::CycleLengthOf(int rate, double systemHz)
{
    // A negative rate cannot come from a record; it is refused like a rate
    // too low for one sample per cycle instead of being read as a huge one.
    const unsigned int r = rate < 0 ? 0u : unsigned(rate);
    return unsigned(SystemFrequency::FilterCycleSamples(r, systemHz));
}

bool CFourierFilter::AcceptsRate(int rate, unsigned int order, double systemHz)
{
    const unsigned int n = CycleLengthOf(rate, systemHz);
    return order > 0 && n > 0 && !(n > 2 && order > n / 3);
}

double CFourierFilter::GetAngle(const double& y, const double& x)
{
    double a = std::atan2(y, x) * PhasorMath::kDegPerRad;
    if (a < 0.0)
        a += 360.0;
    // A tiny negative angle would round up to a full turn.
    if (a >= 360.0)
        a -= 360.0;
    return a;
}

bool CFourierFilter::PhasorSeries(const double* input, unsigned int count, int rate,
                                  unsigned int order, double* re, double* im, double* rms,
                                  double* angle, double systemHz)
{
    CFourierFilter filter;
    WaveData data;
    data.rate = rate;
    data.systemHz = systemHz;
    if (!filter.InitTable(data, order))
        return false;
    return filter.SlidingDft(count, input, re, im, rms, angle);
}
