#ifndef HARMONICKERNELS_H
#define HARMONICKERNELS_H

// Sliding one-cycle harmonic analysis of one rate segment, as the harmonic
// computation runs it. No widget header: pure functions on arrays.
//
// One cycle holds N = SystemFrequency::CycleSamples(rate, hz) samples, hz
// being the record's system frequency (rounded down: rate / 50 at 50 Hz);
// order h is h times that frequency. Order 0 is the
// mean of the N samples before a sample; order h (1 .. L) is the Fourier
// component of the window x[i - N] .. x[i - 1] less the mean stored at each
// window sample, with step w = 6.28318530718 h / N:
//   Re = sum d_k cos(w k), Im = -sum d_k sin(w k),
// the instantaneous kind giving 2 Re / N, the amplitude kind 2 |X| / N.
// L = N / 2 up to N = 40, else 20. Samples 0 .. N - 1 repeat the value one
// cycle later where that sample exists; the rest of the first cycle is 0.
//
// Where a cycle holds no whole number of samples (60 Hz at 5000 Hz: 83.33)
// the step is the system frequency's own angle per sample and every window
// is measured as the d.c. level, the fundamental and the order together
// (CycleModel), so that those give their exact values; order 0 is then the
// d.c. level so measured instead of the plain mean.
//
// The window sums come from block sums of one cycle (ForEachCycleWindow,
// WindowSums), so the cost per sample and order does not grow with N and no
// rounding error builds up over a long segment.
#include <QVector>

#include "systemfrequency.h"

namespace HarmonicKernels {

enum Kind { Instantaneous, Amplitude };

// Samples of one cycle at the rate.
int CycleLength(int rate, double hz = SystemFrequency::kDefaultHz);
// Highest order the rate allows.
int OrderLimit(int rate, double hz = SystemFrequency::kDefaultHz);

// Orders 0 .. H of c samples x at rate r into y[0] .. y[H], every one of
// their c values written (their values on entry do not matter): zeros where
// nothing is computed (every order when r is below hz or c is below one
// cycle, orders above the limit, first-cycle samples without a sample one
// cycle later). Nothing is written when c is 0 or H is negative.
void AllOrders(Kind kind, int c, int r, const double* x, int H, double* const* y,
               double hz = SystemFrequency::kDefaultHz);

// The orders of one segment one at a time, for a caller that keeps one
// order's series at a time (and so needs room for one, not H + 1): Order
// writes into y what AllOrders writes into y[h], bit for bit, for any H of
// at least h. The samples x must stay as they are while the walk is used;
// the walk keeps the series the orders above 0 are computed from.
class OrderWalk
{
public:
    OrderWalk(int c, int r, const double* x, double hz = SystemFrequency::kDefaultHz);
    // Order h of the kind into the c values of y, every one written.
    void Order(Kind kind, int h, double* y) const;

private:
    int m_c;
    int m_r;
    double m_hz;
    const double* m_x;
    int m_top;                 // highest order computed, -1 for none
    bool m_fractional;
    QVector<double> m_meanFree; // x less its sliding mean, on whole cycles
};

// Order n alone into y, every one of its c values written as above: the
// mean for n = 0 (both kinds), zeros for a negative order or one above the
// limit.
void SingleOrder(Kind kind, int c, int r, const double* x, int n, double* y,
                 double hz = SystemFrequency::kDefaultHz);

// Both parts of the peak phasor of order n >= 1, 2 Re / N into re and
// 2 Im / N into im (c zeros each on entry; im may be null), first cycle
// repeated. Unlike SingleOrder no order limit applies (order 1 at N = 1
// too); nothing for an order below 1.
void OrderPhasor(int c, int r, const double* x, int n, double* re, double* im,
                 double hz = SystemFrequency::kDefaultHz);

} // namespace HarmonicKernels

#endif // HARMONICKERNELS_H
