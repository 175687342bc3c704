#include "powerkernels.h"

#include <climits>
#include <cmath>
#include <vector>

#include "computekernels.h"

namespace PowerKernels {

namespace {

// The constants the power results have always been computed with.
const double kTwoPi = 6.28318530718;
const double kPi = 3.14159265359;
const unsigned kSystemHz = 50;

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

// "Basic Wave Vectors" for outputs n .. count - 1.
//
// The window before output i starts at s = i - n. With blocks of n samples
// aligned at sample 0, s = b n + h, the window is samples h .. n - 1 of
// block b and samples 0 .. h - 1 of block b + 1. Taking the phase reference
// at the block's first sample instead of the window's turns every phasor by
// the same e^(-j w h), which leaves U conj(I) and so P and Q unchanged:
//   Z = tail(h) + e^(-j w n) head(h),
//   tail(h) = sum over m = h .. n-1 of x(b n + m) e^(-j w m),
//   head(h) = sum over m = 0 .. h-1 of x((b+1) n + m) e^(-j w m).
// The tails of a block are summed backwards once when the walk enters it,
// the head grows by one term per output: no term is ever taken out again.
void FundamentalPower(unsigned count, unsigned n, const std::vector<PhasePair>& phases,
                      const Turn& turn, const Outputs& out)
{
    const double w = kTwoPi / n;
    std::vector<double> tableRe(n);
    std::vector<double> tableIm(n);
    for (unsigned m = 0; m < n; ++m) {
        tableRe[m] = std::cos(w * m);
        tableIm[m] = -std::sin(w * m);
    }
    // e^(-j w n): one whole turn as the constant gives it.
    const double cycleRe = std::cos(w * n);
    const double cycleIm = -std::sin(w * n);

    // Series 2k is the current, 2k + 1 the voltage of phase k.
    std::vector<const double*> series;
    for (const PhasePair& phase : phases) {
        series.push_back(phase.current);
        series.push_back(phase.voltage);
    }
    const size_t seriesCount = series.size();
    std::vector<double> tailRe(seriesCount * n);
    std::vector<double> tailIm(seriesCount * n);
    std::vector<double> headRe(seriesCount);
    std::vector<double> headIm(seriesCount);
    std::vector<double> zRe(seriesCount);
    std::vector<double> zIm(seriesCount);
    // N squared in floating point: as a 32-bit product it would wrap from
    // N = 65536 (rates above 3.27 MHz) on.
    const double scale = 2.0 / (double(n) * double(n));

    unsigned h = 0;
    for (unsigned start = 0; start + n < count; ++start) {
        if (h == 0) {
            // A new block begins at `start`: all its samples lie before
            // output start + n, so inside the segment.
            for (size_t k = 0; k < seriesCount; ++k) {
                const double* x = series[k] + start;
                double* re = tailRe.data() + k * n;
                double* im = tailIm.data() + k * n;
                double sumRe = 0.0;
                double sumIm = 0.0;
                for (unsigned m = n; m-- > 0;) {
                    sumRe += x[m] * tableRe[m];
                    sumIm += x[m] * tableIm[m];
                    re[m] = sumRe;
                    im[m] = sumIm;
                }
                headRe[k] = 0.0;
                headIm[k] = 0.0;
            }
        }
        for (size_t k = 0; k < seriesCount; ++k) {
            zRe[k] = tailRe[k * n + h] + cycleRe * headRe[k] - cycleIm * headIm[k];
            zIm[k] = tailIm[k * n + h] + cycleRe * headIm[k] + cycleIm * headRe[k];
        }
        // U conj(I) summed over the phases.
        double sumP = 0.0;
        double sumQ = 0.0;
        for (size_t k = 0; k < seriesCount; k += 2) {
            const double iRe = zRe[k];
            const double iIm = zIm[k];
            const double uRe = zRe[k + 1];
            const double uIm = zIm[k + 1];
            sumP += uRe * iRe + uIm * iIm;
            sumQ += uIm * iRe - uRe * iIm;
        }
        double p = scale * sumP;
        double q = scale * sumQ;
        turn.Apply(p, q);
        Store(out, start + n, p, q, 1.0);

        // The next window takes sample start + n (block b + 1, position h)
        // into its head.
        for (size_t k = 0; k < seriesCount; ++k) {
            const double x = series[k][start + n];
            headRe[k] += x * tableRe[h];
            headIm[k] += x * tableIm[h];
        }
        if (++h == n)
            h = 0;
    }
}

// "Instantaneous Power Integral" for outputs n .. count - 1 (n >= 4).
void IntegralPower(unsigned count, unsigned n, const std::vector<PhasePair>& phases,
                   const Turn& turn, const Outputs& out)
{
    const unsigned q = n >> 2;
    // same(k) = sum over the phases of I(k) U(k); shifted(k) the same with
    // the current a quarter cycle later, where that sample exists.
    std::vector<double> same(count);
    std::vector<double> shifted(count);
    for (const PhasePair& phase : phases) {
        const double* i = phase.current;
        const double* u = phase.voltage;
        for (unsigned k = 0; k < count; ++k)
            same[k] += i[k] * u[k];
        for (unsigned k = 0; k + q < count; ++k)
            shifted[k] += i[k + q] * u[k];
    }
    ComputeKernels::WindowSums sumsP(same.data(), int(count), int(n), false);
    ComputeKernels::WindowSums sumsQ(shifted.data(), int(count), int(n), false);

    for (unsigned i = n; i < count; ++i) {
        double sp = sumsP.Sum(int(i));
        double sq = 0.0;
        if (i + q < count) {
            sq = sumsQ.Sum(int(i));
        } else {
            // Near the segment's end the current sample a quarter cycle
            // later is missing; the same point of the wave one cycle earlier
            // stands in, when the segment reaches back that far.
            const unsigned back = n - q;
            if (i < n + back)
                continue;
            for (const PhasePair& phase : phases) {
                for (unsigned k = i - n; k < i; ++k)
                    sq += phase.current[k - back] * phase.voltage[k];
            }
        }
        turn.Apply(sp, sq);
        Store(out, i, sp, sq, double(n));
    }
}

// The first cycle repeats the next: out(k) = out(k + n) while k + n lies in
// the segment.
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
           bool switching, double angle, const Outputs& out)
{
    if (!out.p || !out.q || !out.s || !out.pf)
        return;
    if (count == 0 || rate < kSystemHz || count > unsigned(INT_MAX))
        return;
    const unsigned n = SamplesPerCycle(rate);
    if (count < n)
        return;
    // Below four samples per cycle there is no quarter-cycle shift.
    if (algorithm != kFundamentalPhasors && (n >> 2) == 0)
        return;

    const std::vector<PhasePair> present = PresentPhases(phases, phaseCount);
    const Turn turn(switching, angle);
    if (algorithm == kFundamentalPhasors)
        FundamentalPower(count, n, present, turn, out);
    else
        IntegralPower(count, n, present, turn, out);
    FillFirstCycle(count, n, out);
}

} // namespace

unsigned SamplesPerCycle(unsigned rate)
{
    return rate / kSystemHz;
}

void SinglePhasePower(int algorithm, unsigned count, unsigned rate, const double* current,
                      const double* voltage, bool switching, double angle, double* p, double* q,
                      double* s, double* pf)
{
    const PhasePair phase{current, voltage};
    Power(algorithm, count, rate, &phase, 1, switching, angle, Outputs{p, q, s, pf});
}

void ThreePhasePower(int algorithm, unsigned count, unsigned rate, const double* ia,
                     const double* ib, const double* ic, const double* ua, const double* ub,
                     const double* uc, bool switching, double angle, double* p, double* q,
                     double* s, double* pf)
{
    const PhasePair phases[3] = {{ia, ua}, {ib, ub}, {ic, uc}};
    Power(algorithm, count, rate, phases, 3, switching, angle, Outputs{p, q, s, pf});
}

} // namespace PowerKernels
