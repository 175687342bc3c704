#include "harmonickernels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "computekernels.h"
#include "cyclefit.h"
#include "cyclewindow.h"

namespace HarmonicKernels {

namespace {

// The step constant of the harmonic analysis (not 2 pi to full precision).
const double kTwoPi = 6.28318530718;

// Copies the values one cycle later into the first cycle where they exist.
void RepeatFirstCycle(int c, int N, double* y)
{
    for (int i = 0; i < N && i + N < c; ++i)
        y[i] = y[i + N];
}

// Mean of the N samples before each sample i >= N, then the first-cycle
// repeat.
void SlidingMean(int c, int N, const double* x, double* mean)
{
    ComputeKernels::WindowSums sums(x, c, N, false);
    for (int i = N; i < c; ++i)
        mean[i] = sums.Sum(i) / N;
    RepeatFirstCycle(c, N, mean);
}

// Order h of the mean-removed series d into y: the window sum X(i) over
// d[i - N + k] e^{-jwk}, k < N. The walk gives the sums with the phase
// reference at the start of the block of N samples that sample i lies r
// samples into, that is w r before the window's first sample: turned by
// w r they give X(i); its magnitude needs no turn.
// With yIm given, y receives 2 Re / N and yIm 2 Im / N whatever the kind.
void OneOrder(Kind kind, int c, int N, const std::vector<double>& d, int h, double* y,
              double* yIm = nullptr)
{
    const CycleFit fit(std::size_t(N), kTwoPi * h / N, true);
    const double* cosTable = fit.cosTable();
    const double* sinTable = fit.sinTable();
    const bool magnitude = kind == Amplitude && !yIm;
    ForEachCycleWindow<1>({d.data()}, std::size_t(c), fit,
                          [&](std::size_t i, std::size_t r, const std::array<double, 1>& sumC,
                              const std::array<double, 1>& sumS) {
                              // The block sums are X = sumC - j sumS.
                              const double bc = sumC[0];
                              const double bs = sumS[0];
                              if (magnitude) {
                                  y[i] = 2.0 * std::sqrt(bc * bc + bs * bs) / N;
                                  return;
                              }
                              const double re = bc * cosTable[r] + bs * sinTable[r];
                              y[i] = 2.0 * re / N;
                              if (yIm)
                                  yIm[i] = 2.0 * (bc * sinTable[r] - bs * cosTable[r]) / N;
                          });
    RepeatFirstCycle(c, N, y);
    if (yIm)
        RepeatFirstCycle(c, N, yIm);
}

// A rate below hz has no sample per cycle.
bool Usable(int c, int r, double hz)
{
    const int N = CycleLength(r, hz);
    return c > 0 && N >= 1 && c >= N;
}

// Whether a cycle of hz holds no whole number of samples at rate r.
bool Fractional(int r, double hz)
{
    return !CycleFitRate::Whole(r, hz, std::size_t(CycleLength(r, hz)));
}

// The orders of one run where a cycle holds no whole number of samples.
//
// Removing a sliding mean, as whole cycles do, would take part of every
// sine along (the mean of a window that is no whole cycle is not 0), and
// each order's window leaks the others in. So every window is measured as
// d.c. plus the fundamental plus the order itself (CycleModel {0, 1, h}):
// the d.c. level and the fundamental, which stand far above the rest in a
// power system's signals, then leave nothing in any order, and a sine of
// any order alone is exact. Order 0 is the d.c. level of {0, 1}. Each
// wanted order n gets y[n] (and yIm[n] when given) as OneOrder writes them.
class FractionalRun
{
public:
    FractionalRun(int c, int r, double hz, const double* x)
        : m_c(c), m_n(CycleLength(r, hz)), m_w(CycleFitRate::Angle(r, hz, 1)), m_x(x),
          m_sum(std::size_t(c)), m_c1(std::size_t(c)), m_s1(std::size_t(c))
    {
        ComputeKernels::WindowSums sums(x, c, m_n, false);
        for (int i = m_n; i < c; ++i)
            m_sum[std::size_t(i)] = sums.Sum(i);
        WindowSums(1, m_c1.data(), m_s1.data());
    }

    void Order(Kind kind, int h, double* y, double* yIm) const
    {
        const std::size_t n = std::size_t(m_n);
        if (h == 0) {
            const CycleModel model(n, m_w, {0, 1});
            for (int i = m_n; i < m_c; ++i) {
                const std::size_t k = std::size_t(i);
                const double in[3] = {m_sum[k], m_c1[k], m_s1[k]};
                double out[3];
                model.SolveSlot(0, in, out);
                y[i] = out[0];
            }
            RepeatFirstCycle(m_c, m_n, y);
            return;
        }
        std::vector<double> ch;
        std::vector<double> sh;
        if (h != 1) {
            ch.resize(std::size_t(m_c));
            sh.resize(std::size_t(m_c));
            WindowSums(h, ch.data(), sh.data());
        }
        const CycleModel model = h == 1 ? CycleModel(n, m_w, {0, 1})
                                        : CycleModel(n, m_w, {0, 1, unsigned(h)});
        const std::size_t slot = h == 1 ? 1 : 2;
        const std::size_t at = model.Place(slot);
        const bool magnitude = kind == Amplitude && !yIm;
        for (int i = m_n; i < m_c; ++i) {
            const std::size_t k = std::size_t(i);
            double in[5] = {m_sum[k], m_c1[k], m_s1[k], 0.0, 0.0};
            if (h != 1) {
                in[3] = ch[k];
                in[4] = sh[k];
            }
            double out[5];
            model.SolveSlot(slot, in, out);
            const double fc = out[at];
            const double fs = out[at + 1];
            if (magnitude) {
                y[i] = 2.0 * std::sqrt(fc * fc + fs * fs) / m_n;
                continue;
            }
            y[i] = 2.0 * fc / m_n;
            if (yIm)
                yIm[i] = -2.0 * fs / m_n;
        }
        RepeatFirstCycle(m_c, m_n, y);
        if (yIm)
            RepeatFirstCycle(m_c, m_n, yIm);
    }

private:
    // The sums of order h of every window, from the window's first sample.
    void WindowSums(int h, double* c, double* s) const
    {
        const CycleFit fit(std::size_t(m_n), m_w * h, false);
        ForEachCycleWindow<1>({m_x}, std::size_t(m_c), fit,
                              [&](std::size_t i, std::size_t r, std::array<double, 1> sumC,
                                  std::array<double, 1> sumS) {
                                  fit.Turn(r, sumC[0], sumS[0]);
                                  c[i] = sumC[0];
                                  s[i] = sumS[0];
                              });
    }

    int m_c;
    int m_n;
    double m_w;
    const double* m_x;
    std::vector<double> m_sum;
    std::vector<double> m_c1;
    std::vector<double> m_s1;
};

} // namespace

int CycleLength(int rate, double hz)
{
    return SystemFrequency::CycleSamples(rate, hz);
}

int OrderLimit(int rate, double hz)
{
    const int N = CycleLength(rate, hz);
    return N <= 40 ? N / 2 : 20;
}

void AllOrders(Kind kind, int c, int r, const double* x, int H, double* const* y, double hz)
{
    if (!Usable(c, r, hz) || H < 0)
        return;
    const int N = CycleLength(r, hz);
    const int top = std::min(H, OrderLimit(r, hz));
    if (Fractional(r, hz)) {
        const FractionalRun run(c, r, hz, x);
        for (int h = 0; h <= std::max(top, 0); ++h)
            run.Order(kind, h, y[h], nullptr);
        return;
    }
    SlidingMean(c, N, x, y[0]);
    if (top < 1)
        return;
    std::vector<double> d(c);
    for (int i = 0; i < c; ++i)
        d[i] = x[i] - y[0][i];
    for (int h = 1; h <= top; ++h)
        OneOrder(kind, c, N, d, h, y[h]);
}

namespace {

// Order n >= 1 of x less its sliding mean into y (and yIm, see OneOrder).
void MeanFreeOrder(Kind kind, int c, int r, const double* x, int n, double* y, double* yIm,
                   double hz)
{
    const int N = CycleLength(r, hz);
    std::vector<double> mean(c, 0.0);
    SlidingMean(c, N, x, mean.data());
    std::vector<double> d(c);
    for (int i = 0; i < c; ++i)
        d[i] = x[i] - mean[i];
    OneOrder(kind, c, N, d, n, y, yIm);
}

} // namespace

void SingleOrder(Kind kind, int c, int r, const double* x, int n, double* y, double hz)
{
    if (!Usable(c, r, hz) || n < 0 || n > OrderLimit(r, hz))
        return;
    if (Fractional(r, hz)) {
        FractionalRun(c, r, hz, x).Order(kind, n, y, nullptr);
        return;
    }
    if (n == 0) {
        SlidingMean(c, CycleLength(r, hz), x, y);
        return;
    }
    MeanFreeOrder(kind, c, r, x, n, y, nullptr, hz);
}

void OrderPhasor(int c, int r, const double* x, int n, double* re, double* im, double hz)
{
    if (!Usable(c, r, hz) || n < 1 || !re)
        return;
    if (Fractional(r, hz)) {
        FractionalRun(c, r, hz, x).Order(Instantaneous, n, re, im);
        return;
    }
    MeanFreeOrder(Instantaneous, c, r, x, n, re, im, hz);
}

} // namespace HarmonicKernels
