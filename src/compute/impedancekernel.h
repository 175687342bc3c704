#ifndef IMPEDANCEKERNEL_H
#define IMPEDANCEKERNEL_H

// The numeric kernel of the impedance computation: the resistance R and the
// reactance X of one fault loop, sample by sample, over one sampling-rate
// segment of a record whose power system runs at hz (its system frequency,
// CComtradeFile::SystemHz).
//
// Fault codes 1 to 10 follow the order of the fault types: 1 to 3 the phase
// A, B, C to earth loops (phase current plus K times the sum current, phase
// voltage), 4 to 6 the AB, BC, CA phase-to-phase loops, 7 to 9 the two-phase
// to earth faults on the same phase-to-phase loops, 10 the three-phase fault
// on the AB loop. Code 0 (no fault type matched) computes nothing.
//
// Every signal first goes through a full-cycle cosine filter (N =
// SystemFrequency::CycleSamples(rate, hz) samples, rounded down): it passes
// the fundamental wave unchanged and removes a constant and the
// whole-numbered harmonics. Then:
//  - algorithm 0, full-cycle Fourier: R + jX = U / I of the fundamental
//    phasors over the cycle before each sample;
//  - algorithm 1, three-point sampled-value product: R and X from three
//    consecutive loop samples, one sample's step being 2 pi over the exact
//    samples of a cycle (83.33 at 60 Hz and 5000 Hz); X is never negative.
// With `shift` the current phasor is turned by -angle degrees, that is the
// impedance by +angle.
//
// The filter's first cycle repeats its values one cycle later; on a segment
// shorter than two cycles the samples without such a value take the
// fundamental of the segment's last filter window at their place in it, so
// that every Fourier window from sample N on is whole. The Fourier results
// of the first cycle repeat the values one cycle later, as far as the
// segment holds them; the others have no value. The three-point product reads only
// filtered samples that the filter computed, never its first cycle (a copy
// of the next, joined to it with a jump where the cycle holds no whole
// number of samples): its first value is at sample N + 2. NaN stands for
// "no value": at the samples before a first value, where the loop current
// is at most 1e-6 of the segment's largest loop current sample (none to
// divide by), and where a result is not finite. A segment of one cycle or
// less, a rate below hz, fault code 0 or an algorithm other than 0 and 1
// gives zeros throughout.

#include "systemfrequency.h"

enum ImpedanceAlgorithm { FullCycleFourier = 0, ThreePointProduct = 1 };

// Inputs: n samples each of the six phase signals (scaled values). Outputs:
// n values each of r and x, all written. No input pointer may be null when
// n > 0.
void CalcImpedance(unsigned int faultCode, int algorithm, unsigned int n, unsigned int rate,
                   const double* ia, const double* ib, const double* ic, const double* ua,
                   const double* ub, const double* uc, double k0, bool shift, double angle,
                   double* r, double* x, double hz = SystemFrequency::kDefaultHz);

// The stage after the filter: R and X of a loop whose current and voltage
// (n samples each) are already filtered, by the algorithm, with the turn
// and the start-up values above; the three-point product takes every sample
// of the loop as its own, so it starts at sample 2 and samples 0 and 1
// repeat samples 2 and 3. r and x: all n written. With the three-point
// product, z2 and rt (when given) receive the working values |Z|^2 and R
// before the turn from sample 2 on, 0 where the loop current vanishes or a
// value is not finite; their first two entries are left as they were.
void CalcFilteredLoopImpedance(int algorithm, unsigned int n, unsigned int rate,
                               const double* current, const double* voltage, bool shift,
                               double angle, double* r, double* x, double* z2 = nullptr,
                               double* rt = nullptr, double hz = SystemFrequency::kDefaultHz);

#endif // IMPEDANCEKERNEL_H
