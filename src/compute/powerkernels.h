#ifndef POWERKERNELS_H
#define POWERKERNELS_H

// Numeric kernels of the power computation: active power P, reactive power
// Q, apparent power S and power factor, sample by sample, from the current
// and voltage series of one sampling-rate segment. Plain functions on
// arrays, free of any window, so that they can be tested and timed alone.
//
// Conventions:
//  - every array holds `count` values; the outputs are written in place:
//    where the kernel computes, every one of their values (their values on
//    entry do not matter), else none (a rate below hz, fewer than N
//    samples, the integral below 4 samples a cycle: the caller's zeros
//    stay); a null input series counts as all zeros; the four outputs are
//    four arrays apart from each other and from the inputs (the integral
//    keeps its working sums in S and the power factor until it writes them);
//  - one cycle is N = SystemFrequency::CycleSamples(rate, hz) samples, hz
//    being the record's system frequency (rounded down: 1225 Hz at 50 Hz
//    gives 24, 1440 Hz at 60 Hz gives 24);
//  - output sample i (N <= i < count) comes from the window of the N samples
//    before it, i - N .. i - 1;
//  - the first cycle, which has no full window, repeats the next one:
//    out(k) = out(k + N) for k < N while k + N < count; the first-cycle
//    outputs of a segment shorter than two cycles that have no later one
//    have no value (NaN in all four);
//  - S = sqrt(P^2 + Q^2) and pf = P / S, 0 where S is 0;
//  - switching turns (P, Q) by the angle t (degrees): P' = P cos t - Q sin t,
//    Q' = Q cos t + P sin t, before S and the power factor are formed.
//
// The two algorithms:
//  - kFundamentalPhasors ("Basic Wave Vectors"): the one-cycle Fourier
//    phasors of current and voltage, Re(x) = sum x(k) cos(w j), Im(x) =
//    -sum x(k) sin(w j) with j = k - (i - N) and w = 6.28318530718 / N;
//    P = 2 (Re U Re I + Im U Im I) / N^2, Q = 2 (Im U Re I - Re U Im I) / N^2,
//    summed over the phases. Q is positive when the voltage leads.
//  - any other value ("Instantaneous Power Integral"): SP = sum I(k) U(k)
//    and SQ = sum I(k + q) U(k) over one cycle and the phases, q = L / 4 (a
//    quarter cycle later), L = SystemFrequency::ExactCycleSamples(rate, hz)
//    the samples of one cycle, whole or not. A current between two samples
//    is read by ComputeKernels::ValueAt. Over a cycle of L = N + f samples
//    (0 < f < 1) the sum takes the N samples before the output and f times
//    the product at the middle of the fraction before them (N + 1/2 + f/2
//    samples before the output, read by ValueAt); its first output is then
//    N + 1, and the first N + 1 outputs repeat the next ones. For sines
//    P and Q are right to 4e-6 of S at 83.33 samples a cycle, 7e-4 at
//    16.67 and 0.7 % at 8.33. For the outputs i with i + q at or
//    past the segment's end the current one cycle earlier stands in,
//    I(k - (L - q)). The pair is turned before P = SP / L, Q = SQ / L,
//    S = sqrt(SP^2 + SQ^2) / L. An output whose samples do not all lie in
//    the segment, and a first output without a later one to repeat, has no
//    value (NaN in all four); every output stays 0 when N < 4. Where the
//    cycle holds a whole number of samples divisible by 4 every shift and
//    sum is of whole samples: P = sum / N over the N samples before i.
//
// Cost: P and Q depend only on the product of each voltage phasor with the
// conjugate current phasor, which does not change when both are turned by
// the same angle. So the phasors need not restart their phase reference at
// every window: the window sums are taken in blocks of one cycle (the tail
// of one block plus the head of the next, each summed without any
// subtraction), which costs the same per sample whatever N and matches the
// direct sums within rounding.
#include "systemfrequency.h"

namespace PowerKernels {

// Algorithm indexes as the computation's algorithm list orders them.
enum Algorithm {
    kFundamentalPhasors = 0,
    kPowerIntegral = 1,
};

// Samples of one cycle of a system at hz at the rate, rounded down.
unsigned SamplesPerCycle(unsigned rate, double hz = SystemFrequency::kDefaultHz);

void SinglePhasePower(int algorithm, unsigned count, unsigned rate, const double* current,
                      const double* voltage, bool switching, double angle, double* p, double* q,
                      double* s, double* pf, double hz = SystemFrequency::kDefaultHz);

// The products of the three phase pairs (A, B, C) are summed.
void ThreePhasePower(int algorithm, unsigned count, unsigned rate, const double* ia,
                     const double* ib, const double* ic, const double* ua, const double* ub,
                     const double* uc, bool switching, double angle, double* p, double* q,
                     double* s, double* pf, double hz = SystemFrequency::kDefaultHz);

} // namespace PowerKernels

#endif // POWERKERNELS_H
