#include "powerkernels.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "computekernels.h"
#include "cyclefit.h"
#include "cyclewindow.h"

namespace PowerKernels {

namespace {

// The constants the power results have always been computed with.
const double kTwoPi = 6.28318530718;
const double kPi = 3.14159265359;

// The current and voltage series of one phase.
struct PhasePair
{
    const double* current;
    const double* voltage;
};

struct Outputs
{
    double* p;
    double* q;
    double* s;
    double* pf;
};

// The switching turn of a (P, Q) pair by a fixed angle.
class Turn
{
public:
    Turn(bool switching, double degrees) : m_on(switching)
    {
        if (m_on) {
            const double t = degrees * kPi / 180.0;
            m_cos = std::cos(t);
            m_sin = std::sin(t);
        }
    }

    void Apply(double& a, double& b) const
    {
        if (!m_on)
            return;
        const double a0 = a;
        const double b0 = b;
        a = a0 * m_cos - b0 * m_sin;
        b = b0 * m_cos + a0 * m_sin;
    }

private:
    bool m_on;
    double m_cos = 1.0;
    double m_sin = 0.0;
};

// Output sample i from the (turned) pair (a, b): P = a / divisor,
// Q = b / divisor, S = sqrt(a^2 + b^2) / divisor, pf = a / sqrt(a^2 + b^2)
// (0 where that is 0: a window without current or voltage has no factor).
void Store(const Outputs& out, unsigned i, double a, double b, double divisor)
{
    const double magnitude = std::sqrt(a * a + b * b);
    out.p[i] = a / divisor;
    out.q[i] = b / divisor;
    out.s[i] = magnitude / divisor;
    out.pf[i] = magnitude > 0.0 ? a / magnitude : 0.0;
}

// An output without a value.
void StoreNone(const Outputs& out, unsigned i)
{
    const double none = std::numeric_limits<double>::quiet_NaN();
    out.p[i] = none;
    out.q[i] = none;
    out.s[i] = none;
    out.pf[i] = none;
}

// The phases whose current and voltage both exist; a phase missing either
// adds nothing to any sum.
std::vector<PhasePair> PresentPhases(const PhasePair* phases, int phaseCount)
{
    std::vector<PhasePair> present;
    for (int k = 0; k < phaseCount; ++k) {
        if (phases[k].current && phases[k].voltage)
            present.push_back(phases[k]);
    }
    return present;
}

// "Basic Wave Vectors" for outputs n .. count - 1 of the M series, 2k the
// current and 2k + 1 the voltage of phase k.
//
// On whole cycles the walk gives each window's phasors with the phase
// reference at the first sample of a block of n samples instead of the
// window's own first sample. That turns every phasor of the window by the
// same angle, which leaves U conj(I), and so P and Q, unchanged. Where a
// cycle holds no whole number of samples every phasor is fixed first
// (CycleFit), so a sine gives its exact phasor.
template <std::size_t M>
void FundamentalPower(unsigned count, const CycleFit& fit,
                      const std::array<const double*, M>& series, const Turn& turn,
                      const Outputs& out)
{
    const unsigned n = unsigned(fit.length());
    // N squared in floating point: as a 32-bit product it would wrap from
    // N = 65536 (rates above 3.27 MHz) on.
    const double scale = 2.0 / (double(n) * double(n));
    const bool whole = fit.whole();

    ForEachCycleWindow<M>(series, count, fit,
                          [&](std::size_t j, std::size_t r, std::array<double, M> c,
                              std::array<double, M> s) {
                              if (!whole) {
                                  for (std::size_t k = 0; k < M; ++k)
                                      fit.FixBlock(r, c[k], s[k]);
                              }
                              // U conj(I) summed over the phases; a phasor
                              // is c - j s.
                              double sumP = 0.0;
                              double sumQ = 0.0;
                              for (std::size_t k = 0; k < M; k += 2) {
                                  const double iRe = c[k];
                                  const double iIm = -s[k];
                                  const double uRe = c[k + 1];
                                  const double uIm = -s[k + 1];
                                  sumP += uRe * iRe + uIm * iIm;
                                  sumQ += uIm * iRe - uRe * iIm;
                              }
                              double p = scale * sumP;
                              double q = scale * sumQ;
                              turn.Apply(p, q);
                              Store(out, unsigned(j), p, q, 1.0);
                          });
}

// The series of the first P present phases as FundamentalPower takes them.
template <std::size_t P>
void FundamentalPowerOf(unsigned count, const CycleFit& fit,
                        const std::vector<PhasePair>& phases, const Turn& turn,
                        const Outputs& out)
{
    std::array<const double*, 2 * P> series{};
    for (std::size_t k = 0; k < P; ++k) {
        series[2 * k] = phases[k].current;
        series[2 * k + 1] = phases[k].voltage;
    }
    FundamentalPower<2 * P>(count, fit, series, turn, out);
}

// The cycle's tables: w = 2 pi / n with the constant above where a cycle
// holds n whole samples, else the system frequency's angle per sample.
CycleFit PowerFit(unsigned n, unsigned rate, double hz)
{
    const bool whole = CycleFitRate::Whole(rate, hz, n);
    return CycleFit(n, whole ? kTwoPi / n : CycleFitRate::Angle(rate, hz, 1), whole);
}

void FundamentalPower(unsigned count, unsigned n, unsigned rate, double hz,
                      const std::vector<PhasePair>& phases, const Turn& turn,
                      const Outputs& out)
{
    const CycleFit fit = PowerFit(n, rate, hz);
    switch (phases.size()) {
    case 0:
        FundamentalPowerOf<0>(count, fit, phases, turn, out);
        break;
    case 1:
        FundamentalPowerOf<1>(count, fit, phases, turn, out);
        break;
    case 2:
        FundamentalPowerOf<2>(count, fit, phases, turn, out);
        break;
    default:
        FundamentalPowerOf<3>(count, fit, phases, turn, out);
        break;
    }
}

// One cycle's sum of a product series p for the output before sample e, as
// the integral algorithm takes it over a cycle of n + f samples (n whole,
// 0 <= f < 1): the n samples e - n .. e - 1 from the window sums, and, when
// the cycle holds a fraction f of a sample more, f times the series at the
// middle of that stretch before them, e - n - 1/2 - f/2, read between
// samples by ComputeKernels::ValueAt. Whole cycles (f = 0) add nothing:
// the plain sum.
class CycleIntegral
{
public:
    // p holds the `size` values of samples first .. first + size - 1, with
    // values from sample `valid` on (the ones before are not the series').
    CycleIntegral(const double* p, unsigned size, unsigned first, unsigned valid, unsigned n,
                  double f)
        : m_p(p), m_size(size), m_first(first), m_from(std::max(valid, first)), m_n(n), m_f(f),
          m_sums(p, int(size), int(n), false),
          m_middle(-double(n) - 0.5 - f / 2.0 - double(m_from))
    {
    }

    double Sum(unsigned e)
    {
        double sum = m_sums.Sum(int(e - m_first));
        if (m_f > 0.0) {
            // The middle of the fraction, e - n - 1/2 - f/2, in the series
            // from sample m_from on: a fixed delay from e.
            const unsigned skip = m_from - m_first;
            sum += m_f * m_middle.At(m_p + skip, qint64(m_size) - qint64(skip), qint64(e));
        }
        return sum;
    }

private:
    const double* m_p;
    unsigned m_size;
    unsigned m_first;
    unsigned m_from;
    unsigned m_n;
    double m_f;
    ComputeKernels::WindowSums m_sums;
    ComputeKernels::FixedDelay m_middle;
};

// One phase's products into a sum over the phases: sum(k) = (or +=, with
// add) I(k + delay) U(k) for k in 0 .. end - 1, the current read by
// `current`. The stretch whose current needs no node outside the segment
// runs without a branch.
void AddProducts(const double* i, const double* u, unsigned count, unsigned end,
                 const ComputeKernels::FixedDelay& current, bool add, double* sum)
{
    const qint64 c = qint64(count);
    qint64 from = 0;
    qint64 to = 0;
    current.InsideRange(c, from, to);
    to = std::min<qint64>(to, end);
    from = std::min(from, to);
    auto one = [&](qint64 k, double v) { sum[k] = add ? sum[k] + v : v; };
    for (qint64 k = 0; k < from; ++k)
        one(k, current.At(i, c, k) * u[k]);
    if (add) {
        for (qint64 k = from; k < to; ++k)
            sum[k] += current.AtInside(i, k) * u[k];
    } else {
        for (qint64 k = from; k < to; ++k)
            sum[k] = current.AtInside(i, k) * u[k];
    }
    for (qint64 k = to; k < qint64(end); ++k)
        one(k, current.At(i, c, k) * u[k]);
}

// "Instantaneous Power Integral" for outputs from `first` = ceil(cycle) on
// (cycle >= 4 samples, n = floor(cycle)): the mean of the products over one
// cycle, and the same with the current a quarter cycle later, both as
// CycleIntegral takes them. The quarter cycle is cycle / 4 samples, whole or
// not: a current between samples is read by ValueAt (the cubic through the
// four around it), so at 60 Hz and 5000 Hz the shift is 20.83 samples, a
// quarter cycle exactly, not 20 (86.4 degrees).
//
// The sums of every output are taken in passes over whole arrays, each a
// plain loop: the products of the phases (into the S and power factor
// outputs, which are written last), their window sums (into P and Q), the
// fraction of a sample, and at last the four outputs. The values are those
// of CycleIntegral::Sum to the last bit.
void IntegralPower(unsigned count, double cycle, const std::vector<PhasePair>& phases,
                   const Turn& turn, const Outputs& out)
{
    const unsigned n = unsigned(std::floor(cycle));
    const double f = cycle - double(n);
    const unsigned first = f > 0.0 ? n + 1 : n;
    // Samples before the n of a window that its sum reads.
    const unsigned before = f > 0.0 ? 1 : 0;
    const double quarter = cycle / 4.0;
    const qint64 c = qint64(count);

    // same(k) = sum over the phases of I(k) U(k); shifted(k) the same with
    // the current a quarter cycle later, where that point lies in the
    // segment. The shifted current is read in the segment only, k up to
    // `reach`; the rest of that series is never summed (its outputs take
    // the late path below) and stays 0.
    const unsigned reach = unsigned(
        std::min(double(count), std::max(0.0, std::floor(double(count - 1) - quarter) + 1.0)));
    double* same = out.s;
    double* shifted = out.pf;
    std::fill(shifted + reach, shifted + count, 0.0);
    if (phases.empty()) {
        std::fill(same, same + count, 0.0);
        std::fill(shifted, shifted + reach, 0.0);
    }
    const ComputeKernels::FixedDelay now;
    const ComputeKernels::FixedDelay later(quarter);
    for (std::size_t ph = 0; ph < phases.size(); ++ph) {
        AddProducts(phases[ph].current, phases[ph].voltage, count, count, now, ph > 0, same);
        AddProducts(phases[ph].current, phases[ph].voltage, count, reach, later, ph > 0,
                    shifted);
    }

    // Near the segment's end (outputs i with i + quarter >= count) the
    // current a quarter cycle later is missing; the same point of the wave
    // one cycle earlier stands in, three quarters of a cycle back, where the
    // segment reaches back that far: products I(k - back) U(k) over the
    // windows of those outputs only, from `low` on.
    const double back = cycle - quarter;
    const unsigned firstLate =
        unsigned(std::max(0.0, std::ceil(double(count) - quarter)));
    const unsigned lateFrom = std::max(firstLate, first);
    // With a fraction, one sample more before the first window for the
    // cubic around it.
    const unsigned low =
        lateFrom < count ? lateFrom - n - before - (before > 0 && lateFrom > n + 1 ? 1 : 0)
                         : count;
    std::vector<double> earlier(count - low);
    for (const PhasePair& phase : phases) {
        const ComputeKernels::FixedDelay before(-back);
        for (unsigned k = low; k < count; ++k) {
            if (double(k) - back >= 0.0)
                earlier[k - low] += before.At(phase.current, c, k) * phase.voltage[k];
        }
    }
    CycleIntegral sumsLate(earlier.data(), unsigned(earlier.size()), low,
                           unsigned(std::ceil(back)), n, f);

    // The window sums of every output, and f times the product at the
    // middle of the fraction before the window, as CycleIntegral adds it.
    ComputeKernels::WindowSumsFrom(same, int(count), int(n), out.p);
    ComputeKernels::WindowSumsFrom(shifted, int(count), int(n), out.q);
    if (f > 0.0) {
        const ComputeKernels::FixedDelay middle(-double(n) - 0.5 - f / 2.0);
        for (unsigned i = first; i < count; ++i) {
            out.p[i] += f * middle.At(same, c, qint64(i));
            out.q[i] += f * middle.At(shifted, c, qint64(i));
        }
    }

    // The outputs whose current a quarter cycle later lies in the segment,
    // first .. plainEnd - 1, then the late ones.
    unsigned plainEnd = std::max(first, std::min(count, firstLate));
    while (plainEnd > first && !(double(plainEnd - 1) + quarter < double(count)))
        --plainEnd;
    while (plainEnd < count && double(plainEnd) + quarter < double(count))
        ++plainEnd;
    for (unsigned i = first; i < plainEnd; ++i) {
        double sp = out.p[i];
        double sq = out.q[i];
        turn.Apply(sp, sq);
        Store(out, i, sp, sq, cycle);
    }
    for (unsigned i = plainEnd; i < count; ++i) {
        // The window's first sample must lie three quarters of a cycle in;
        // before that the output has no value.
        if (double(i - n - before) < back) {
            StoreNone(out, i);
            continue;
        }
        double sp = out.p[i];
        double sq = sumsLate.Sum(i);
        turn.Apply(sp, sq);
        Store(out, i, sp, sq, cycle);
    }
}

// The first outputs, which have no full window, repeat the next ones:
// out(k) = out(k + n) for k < n while k + n lies in the segment, n being the
// first output with a window.
void FillFirstCycle(unsigned count, unsigned n, const Outputs& out)
{
    for (unsigned k = 0; k < n && k + n < count; ++k) {
        out.p[k] = out.p[k + n];
        out.q[k] = out.q[k + n];
        out.s[k] = out.s[k + n];
        out.pf[k] = out.pf[k + n];
    }
}

void Power(int algorithm, unsigned count, unsigned rate, const PhasePair* phases, int phaseCount,
           bool switching, double angle, const Outputs& out, double hz)
{
    if (!out.p || !out.q || !out.s || !out.pf)
        return;
    // A rate below the system frequency has no sample per cycle.
    const unsigned n = SamplesPerCycle(rate, hz);
    if (count == 0 || n == 0 || count > unsigned(INT_MAX))
        return;
    if (count < n)
        return;
    // Below four samples per cycle there is no quarter-cycle shift.
    if (algorithm != kFundamentalPhasors && (n >> 2) == 0)
        return;

    const std::vector<PhasePair> present = PresentPhases(phases, phaseCount);
    const Turn turn(switching, angle);
    if (algorithm == kFundamentalPhasors) {
        FundamentalPower(count, n, rate, hz, present, turn, out);
        FillFirstCycle(count, n, out);
        // First outputs without a later one to repeat have no value.
        for (unsigned k = count - std::min(count, n); k < n; ++k)
            StoreNone(out, k);
        return;
    }
    const double cycle = SystemFrequency::ExactCycleSamples(rate, hz);
    IntegralPower(count, cycle, present, turn, out);
    const unsigned first = unsigned(std::ceil(cycle));
    FillFirstCycle(count, first, out);
    // First outputs without a later one to repeat have no value either.
    for (unsigned k = 0; k < first && k < count; ++k) {
        if (k + first >= count)
            StoreNone(out, k);
    }
}

} // namespace

unsigned SamplesPerCycle(unsigned rate, double hz)
{
    return unsigned(SystemFrequency::CycleSamples(rate, hz));
}

void SinglePhasePower(int algorithm, unsigned count, unsigned rate, const double* current,
                      const double* voltage, bool switching, double angle, double* p, double* q,
                      double* s, double* pf, double hz)
{
    const PhasePair phase{current, voltage};
    Power(algorithm, count, rate, &phase, 1, switching, angle, Outputs{p, q, s, pf}, hz);
}

void ThreePhasePower(int algorithm, unsigned count, unsigned rate, const double* ia,
                     const double* ib, const double* ic, const double* ua, const double* ub,
                     const double* uc, bool switching, double angle, double* p, double* q,
                     double* s, double* pf, double hz)
{
    const PhasePair phases[3] = {{ia, ua}, {ib, ub}, {ic, uc}};
    Power(algorithm, count, rate, phases, 3, switching, angle, Outputs{p, q, s, pf}, hz);
}

} // namespace PowerKernels
