#include "impedancekernel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "cyclefit.h"
#include "cyclewindow.h"
#include "freshseries.h"

namespace {

// The cycle's step angle, with this value of two pi (not the full double
// precision one), and the degree factor of the phase shift.
constexpr double kTwoPi = 6.28318530718;
constexpr double kRadPerDegree = 0.0174533;

// The first cycle repeats the values one cycle later, as far as they exist.
void CopyStartUp(double* v, std::size_t n, std::size_t cycle)
{
    for (std::size_t i = 0; i < cycle && cycle + i < n; ++i)
        v[i] = v[cycle + i];
}

// The loop current and voltage of a fault code, unfiltered. The cosine
// filter is linear, so filtering these equals forming the loop from the
// filtered phase signals (as the fault loops are defined) while filtering
// two signals instead of seven.
void FormLoop(unsigned int code, std::size_t n, const double* ia, const double* ib,
              const double* ic, const double* ua, const double* ub, const double* uc, double k0,
              double* current, double* voltage)
{
    const double* phaseI[3] = {ia, ib, ic};
    const double* phaseU[3] = {ua, ub, uc};
    if (code <= 3) {
        const double* i = phaseI[code - 1];
        const double* u = phaseU[code - 1];
        for (std::size_t j = 0; j < n; ++j) {
            current[j] = i[j] + k0 * (ia[j] + ib[j] + ic[j]);
            voltage[j] = u[j];
        }
        return;
    }
    // 4..6 and 7..9: AB, BC, CA; 10: AB.
    const unsigned int first = code == 10 ? 0 : (code - 4) % 3;
    const unsigned int second = (first + 1) % 3;
    for (std::size_t j = 0; j < n; ++j) {
        current[j] = phaseI[first][j] - phaseI[second][j];
        voltage[j] = phaseU[first][j] - phaseU[second][j];
    }
}

// The cosine pre-filter of the loop current and voltage, in place: for j
// from N on, (2 / N) times the sum of the N samples before j weighted by
// cos(w k), k counted from the oldest one; then the first cycle repeats the
// next one. A block's outputs wait in a buffer of one cycle until the next
// block has read the block's own samples for its window sums.
void CosineFilter(double* current, double* voltage, std::size_t n, const CycleFit& fit)
{
    const std::size_t cycle = fit.length();
    const double* cs = fit.cosTable();
    const double* sn = fit.sinTable();
    const bool whole = fit.whole();
    const double scale = 2.0 / double(cycle);
    // Where a cycle holds no whole number of samples, the first cycle's
    // values are not those one cycle later but the same wave N samples
    // earlier: its phasor turned back by w N.
    std::vector<double> back(whole ? 0 : 2 * cycle);
    const double backCos = std::cos(fit.angle() * double(cycle));
    const double backSin = std::sin(fit.angle() * double(cycle));
    // A segment shorter than two cycles: the first-cycle samples from
    // n - N on have no filtered value one cycle later to take. Each takes
    // the fundamental of the last window of the segment, which holds it,
    // at its own place in that window: the window's sums, read before the
    // filter overwrites the samples.
    const std::size_t lastStart = n > cycle ? n - 1 - cycle : 0;
    const bool shortSegment = n > cycle && n < 2 * cycle;
    double lastC[2] = {0.0, 0.0};
    double lastS[2] = {0.0, 0.0};
    if (shortSegment) {
        const double* series[2] = {current, voltage};
        for (int m = 0; m < 2; ++m) {
            for (std::size_t k = 0; k < cycle; ++k) {
                lastC[m] += series[m][lastStart + k] * cs[k];
                lastS[m] += series[m][lastStart + k] * sn[k];
            }
            // Phase referred to the sample after the window (on whole
            // cycles the same as its first sample).
            fit.Fix(lastC[m], lastS[m]);
        }
    }
    std::vector<double> pending(2 * cycle);
    std::size_t pendingAt = 0;
    std::size_t pendingLen = 0;
    const auto flush = [&] {
        std::copy(pending.begin(), pending.begin() + pendingLen, current + pendingAt);
        std::copy(pending.begin() + cycle, pending.begin() + cycle + pendingLen,
                  voltage + pendingAt);
    };
    ForEachCycleWindow<2>({current, voltage}, n, fit,
                          [&](std::size_t j, std::size_t q, std::array<double, 2> c,
                              std::array<double, 2> s) {
                              // A new block: the previous block's samples are
                              // read, its outputs may take their place.
                              if (q == 0) {
                                  flush();
                                  pendingAt = j;
                              }
                              if (whole) {
                                  // Turned from the block start to the window start.
                                  pending[q] = scale * (c[0] * cs[q] + s[0] * sn[q]);
                                  pending[cycle + q] = scale * (c[1] * cs[q] + s[1] * sn[q]);
                              } else {
                                  // Fixed: the fundamental's value at sample j.
                                  fit.FixBlock(q, c[0], s[0]);
                                  fit.FixBlock(q, c[1], s[1]);
                                  pending[q] = scale * c[0];
                                  pending[cycle + q] = scale * c[1];
                                  // The first block's phasors, turned back one
                                  // window, give the first cycle's values.
                                  if (j < 2 * cycle) {
                                      back[q] = scale * (c[0] * backCos - s[0] * backSin);
                                      back[cycle + q] = scale * (c[1] * backCos - s[1] * backSin);
                                  }
                              }
                              pendingLen = q + 1;
                          });
    flush();
    // The first cycle: the values one cycle later where the segment has
    // them, else 0 (not the unfiltered samples still standing there).
    for (std::size_t i = 0; i < cycle && i < n; ++i) {
        if (cycle + i < n) {
            current[i] = whole ? current[cycle + i] : back[i];
            voltage[i] = whole ? voltage[cycle + i] : back[cycle + i];
            continue;
        }
        // The last window's fundamental at sample i, i - lastStart - N
        // samples from the sample after that window.
        const double theta =
            fit.angle() * (double(i) - double(lastStart) - double(cycle));
        const double c = std::cos(theta);
        const double s = std::sin(theta);
        current[i] = scale * (lastC[0] * c + lastS[0] * s);
        voltage[i] = scale * (lastC[1] * c + lastS[1] * s);
    }
}

// No value: what a sample of R and X holds where the loop gives none.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// A loop current whose amplitude is at most this share of the largest loop
// current sample of the segment counts as none: what is left of it (the
// rounding after a breaker opened, the last of a window sliding past the
// interruption, a recorder's noise) gives U over it no impedance a
// protection engineer could read, only values that dwarf the real ones.
constexpr double kTinyCurrentShare = 0.01;

// The largest |x| of n samples.
double Peak(const double* x, std::size_t n)
{
    double peak = 0.0;
    for (std::size_t j = 0; j < n; ++j)
        peak = std::max(peak, std::fabs(x[j]));
    return peak;
}

// Stores one result pair; a pair without a finite value has no value.
inline void Store(double* r, double* x, std::size_t j, double rv, double xv)
{
    if (std::isfinite(rv) && std::isfinite(xv)) {
        r[j] = rv;
        x[j] = xv;
    } else {
        r[j] = kNoValue;
        x[j] = kNoValue;
    }
}

void Fourier(const double* current, const double* voltage, std::size_t n, const CycleFit& fit,
             bool shift, double th, double* r, double* x)
{
    const std::size_t cycle = fit.length();
    const bool whole = fit.whole();
    const double cosTh = std::cos(th);
    const double sinTh = std::sin(th);
    // |I|^2 of the window sums of a current of amplitude A is (A N / 2)^2:
    // at or below that for the tiny amplitude the loop carries no current.
    const double tiny = kTinyCurrentShare * Peak(current, n) * double(cycle) / 2.0;
    const double tinyD = tiny * tiny;
    ForEachCycleWindow<2>({current, voltage}, n, fit,
                          [&](std::size_t j, std::size_t q, std::array<double, 2> c,
                              std::array<double, 2> s) {
                              // A cycle of no whole samples: each phasor
                              // fixed first (on whole cycles the common
                              // turn leaves U / I as it is).
                              if (!whole) {
                                  fit.FixBlock(q, c[0], s[0]);
                                  fit.FixBlock(q, c[1], s[1]);
                              }
                              double ire = c[0];
                              double iim = -s[0];
                              const double ure = c[1];
                              const double uim = -s[1];
                              if (shift) {
                                  const double re = ire * cosTh + iim * sinTh;
                                  iim = iim * cosTh - ire * sinTh;
                                  ire = re;
                              }
                              const double d = ire * ire + iim * iim;
                              if (!(d > tinyD)) {
                                  r[j] = kNoValue;
                                  x[j] = kNoValue;
                                  return;
                              }
                              Store(r, x, j, (ure * ire + uim * iim) / d,
                                    (uim * ire - ure * iim) / d);
                          });
    CopyStartUp(r, n, cycle);
    CopyStartUp(x, n, cycle);
    // First-cycle samples without a value one cycle later have none.
    for (std::size_t i = n - std::min(n, cycle); i < cycle && i < n; ++i) {
        r[i] = kNoValue;
        x[i] = kNoValue;
    }
}

// The three-point working values |Z|^2 and R, where they are wanted.
struct WorkingRows
{
    double* z2;
    double* rt;

    void Store(std::size_t j, double z2v, double rtv) const
    {
        if (!z2 || !rt)
            return;
        const bool finite = std::isfinite(z2v) && std::isfinite(rtv);
        z2[j] = finite ? z2v : 0.0;
        rt[j] = finite ? rtv : 0.0;
    }
};

// The three-point product from sample `from` on (from >= 2): R and X from
// the loop samples j - 2, j - 1 and j, whose step is the angle step of one
// sample (2 pi over the exact samples of a cycle, whole or not). Samples
// before `from` have no value, except that a loop given from its first
// sample (from = 2) lets samples 0 and 1 repeat samples 2 and 3.
void ThreePoint(const double* current, const double* voltage, std::size_t n, std::size_t from,
                double step, bool shift, double th, double* r, double* x,
                const WorkingRows& working)
{
    const double c2 = std::cos(2.0 * step);
    const double cosTh = std::cos(th);
    const double sinTh = std::sin(th);
    // den is 2 A^2 sin^2(step) for a loop current of amplitude A: at or
    // below that for the tiny amplitude the loop carries no current.
    const double tiny = kTinyCurrentShare * Peak(current, n);
    const double tinyDen = 2.0 * tiny * tiny * std::sin(step) * std::sin(step);
    for (std::size_t j = 0; j < std::min(from, n); ++j) {
        r[j] = kNoValue;
        x[j] = kNoValue;
    }
    for (std::size_t j = from; j < n; ++j) {
        const double i0 = current[j - 2], i1 = current[j - 1], i2 = current[j];
        const double u0 = voltage[j - 2], u1 = voltage[j - 1], u2 = voltage[j];
        const double den = i0 * i0 + i2 * i2 - 2.0 * i1 * i1 * c2;
        if (!(den > tinyDen)) {
            working.Store(j, 0.0, 0.0);
            r[j] = kNoValue;
            x[j] = kNoValue;
            continue;
        }
        const double z2 = (u0 * u0 + u2 * u2 - 2.0 * u1 * u1 * c2) / den;
        const double rt = (u0 * i0 + u2 * i2 - 2.0 * u1 * i1 * c2) / den;
        working.Store(j, z2, rt);
        // Rounding or a non-sinusoidal loop may leave Z2 below Rt squared.
        const double xt = std::sqrt(std::max(z2 - rt * rt, 0.0));
        if (shift)
            Store(r, x, j, rt * cosTh - xt * sinTh, xt * cosTh + rt * sinTh);
        else
            Store(r, x, j, rt, xt);
    }
    if (from == 2) {
        for (std::size_t i = 0; i < 2 && i + 2 < n; ++i) {
            r[i] = r[i + 2];
            x[i] = x[i + 2];
        }
    }
}

// The tables of one cycle: w = 2 pi / N with the constant above where a
// cycle holds N whole samples, else the system frequency's angle per sample
// (the window then fixed, CycleFit).
CycleFit CycleTables(std::size_t cycle, unsigned int rate, double hz)
{
    const bool whole = CycleFitRate::Whole(rate, hz, cycle);
    return CycleFit(cycle, whole ? kTwoPi / double(cycle) : CycleFitRate::Angle(rate, hz, 1),
                    whole);
}

// R and X from the filtered loop, every sample of r and x written (no
// value where the loop gives none). The three-point product starts at
// sample `threePointFrom`; step is 2 pi over the exact samples of a cycle.
void FilteredLoop(int algorithm, std::size_t n, const CycleFit& t, const double* current,
                  const double* voltage, bool shift, double angle, double* r, double* x,
                  const WorkingRows& working, std::size_t threePointFrom, double step)
{
    const double th = shift ? angle * kRadPerDegree : 0.0;
    if (algorithm == FullCycleFourier)
        Fourier(current, voltage, n, t, shift, th, r, x);
    else
        ThreePoint(current, voltage, n, threePointFrom, step, shift, th, r, x, working);
}

// The three-point product's step angle: 2 pi (the constant above) over the
// samples of one cycle, whole or not. Where the cycle is whole this is the
// filter tables' w.
double SampleStep(unsigned int rate, double hz)
{
    return kTwoPi / SystemFrequency::ExactCycleSamples(rate, hz);
}

// A segment of one cycle or less has no window: its filtered signals, and
// so its results, are all 0.
bool Computable(int algorithm, unsigned int n, std::size_t cycle)
{
    return cycle != 0 && cycle < n
           && (algorithm == FullCycleFourier || algorithm == ThreePointProduct);
}

} // namespace

void CalcImpedance(unsigned int faultCode, int algorithm, unsigned int n, unsigned int rate,
                   const double* ia, const double* ib, const double* ic, const double* ua,
                   const double* ub, const double* uc, double k0, bool shift, double angle,
                   double* r, double* x, double hz)
{
    const std::size_t cycle = std::size_t(SystemFrequency::CycleSamples(rate, hz));
    if (faultCode < 1 || faultCode > 10 || !Computable(algorithm, n, cycle)) {
        std::fill(r, r + n, 0.0);
        std::fill(x, x + n, 0.0);
        return;
    }

    const CycleFit tables = CycleTables(cycle, rate, hz);
    // The loop writes every sample of both.
    QVector<double> current = FreshSeries::Doubles(int(n));
    QVector<double> voltage = FreshSeries::Doubles(int(n));
    FormLoop(faultCode, n, ia, ib, ic, ua, ub, uc, k0, current.data(), voltage.data());
    CosineFilter(current.data(), voltage.data(), n, tables);
    // The three points are read from the filter's own outputs only, from
    // sample cycle on (the filter's first cycle stands in for a window it
    // does not have), so R and X start at cycle + 2.
    FilteredLoop(algorithm, n, tables, current.data(), voltage.data(), shift, angle, r, x,
                 WorkingRows{nullptr, nullptr}, cycle + 2, SampleStep(rate, hz));
}

void CalcFilteredLoopImpedance(int algorithm, unsigned int n, unsigned int rate,
                               const double* current, const double* voltage, bool shift,
                               double angle, double* r, double* x, double* z2, double* rt,
                               double hz)
{
    const std::size_t cycle = std::size_t(SystemFrequency::CycleSamples(rate, hz));
    if (!Computable(algorithm, n, cycle)) {
        std::fill(r, r + n, 0.0);
        std::fill(x, x + n, 0.0);
        return;
    }
    FilteredLoop(algorithm, n, CycleTables(cycle, rate, hz), current, voltage, shift, angle, r,
                 x, WorkingRows{z2, rt}, 2, SampleStep(rate, hz));
}
