#include "harmonickernels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "computekernels.h"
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
    const double w = kTwoPi * h / N;
    std::vector<double> cosTable(N), sinTable(N);
    for (int k = 0; k < N; ++k) {
        cosTable[k] = std::cos(w * k);
        sinTable[k] = std::sin(w * k);
    }
    const bool magnitude = kind == Amplitude && !yIm;
    ForEachCycleWindow<1>({d.data()}, std::size_t(c), std::size_t(N), cosTable, sinTable,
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
    SlidingMean(c, N, x, y[0]);
    const int top = std::min(H, OrderLimit(r, hz));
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
    MeanFreeOrder(Instantaneous, c, r, x, n, re, im, hz);
}

} // namespace HarmonicKernels
