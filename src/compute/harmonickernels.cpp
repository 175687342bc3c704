#include "harmonickernels.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

// Sliding mean of the N samples before each sample i >= N, then the
// first-cycle repeat. The running sum is summed afresh every cycle.
void SlidingMean(int c, int N, const double* x, double* mean)
{
    double sum = 0.0;
    for (int i = N; i < c; ++i) {
        if ((i - N) % N == 0) {
            sum = 0.0;
            for (int k = i - N; k < i; ++k)
                sum += x[k];
        } else {
            sum += x[i - 1] - x[i - N - 1];
        }
        mean[i] = sum / N;
    }
    RepeatFirstCycle(c, N, mean);
}

// Order h of the mean-removed series d into y: the window sum X(i) over
// d[i - N + k] e^{-jwk}, k < N, moved by one sample as
//   X(i + 1) = e^{jw} (X(i) - d[i - N]) + d[i] e^{-jw(N - 1)},
// and summed directly at the first sample of every cycle.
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
    const double rotC = std::cos(w), rotS = std::sin(w);
    const double lastC = cosTable[N - 1], lastS = sinTable[N - 1];
    double re = 0.0, im = 0.0;  // X = re + j im
    for (int i = N; i < c; ++i) {
        if ((i - N) % N == 0) {
            re = 0.0;
            im = 0.0;
            const double* window = d.data() + (i - N);
            for (int k = 0; k < N; ++k) {
                re += window[k] * cosTable[k];
                im -= window[k] * sinTable[k];
            }
        } else {
            // Sample i - 1 enters, sample i - 1 - N leaves.
            const double r0 = re - d[i - 1 - N];
            const double i0 = im;
            re = r0 * rotC - i0 * rotS + d[i - 1] * lastC;
            im = r0 * rotS + i0 * rotC - d[i - 1] * lastS;
        }
        if (yIm) {
            y[i] = 2.0 * re / N;
            yIm[i] = 2.0 * im / N;
        } else {
            y[i] = kind == Instantaneous ? 2.0 * re / N : 2.0 * std::sqrt(re * re + im * im) / N;
        }
    }
    RepeatFirstCycle(c, N, y);
    if (yIm)
        RepeatFirstCycle(c, N, yIm);
}

bool Usable(int c, int r)
{
    return c > 0 && r >= 50 && c >= CycleLength(r);
}

} // namespace

int CycleLength(int rate)
{
    return rate / 50;
}

int OrderLimit(int rate)
{
    const int N = CycleLength(rate);
    return N <= 40 ? N / 2 : 20;
}

void AllOrders(Kind kind, int c, int r, const double* x, int H, double* const* y)
{
    if (!Usable(c, r) || H < 0)
        return;
    const int N = CycleLength(r);
    SlidingMean(c, N, x, y[0]);
    const int top = std::min(H, OrderLimit(r));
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
void MeanFreeOrder(Kind kind, int c, int r, const double* x, int n, double* y, double* yIm)
{
    const int N = CycleLength(r);
    std::vector<double> mean(c, 0.0);
    SlidingMean(c, N, x, mean.data());
    std::vector<double> d(c);
    for (int i = 0; i < c; ++i)
        d[i] = x[i] - mean[i];
    OneOrder(kind, c, N, d, n, y, yIm);
}

} // namespace

void SingleOrder(Kind kind, int c, int r, const double* x, int n, double* y)
{
    if (!Usable(c, r) || n < 0 || n > OrderLimit(r))
        return;
    if (n == 0) {
        SlidingMean(c, CycleLength(r), x, y);
        return;
    }
    MeanFreeOrder(kind, c, r, x, n, y, nullptr);
}

void OrderPhasor(int c, int r, const double* x, int n, double* re, double* im)
{
    if (!Usable(c, r) || n < 1 || !re)
        return;
    MeanFreeOrder(Instantaneous, c, r, x, n, re, im);
}

} // namespace HarmonicKernels
