#ifndef PHASORAT_H
#define PHASORAT_H

// The Fourier filter's phasor at one sample, without the series.
//
// A view that shows a channel at a cursor needs one phasor, not the four
// series of every sample. PhasorAt gives output i of the series that
// CFourierFilter::PhasorSeries computes over the same samples, with the same
// tables and the same sums in the same order, so the numbers agree with the
// series to the last bits: the window of output i is the cycle before sample
// i, split at the cycle grid of the series into the tail of one cycle and the
// head of the next; the first cycle repeats the outputs one cycle later.

#include "systemfrequency.h"

// One phasor: real part, imaginary part, magnitude (RMS) and angle in degrees.
struct PhasorValue
{
    double re = 0.0;
    double im = 0.0;
    double rms = 0.0;
    double angle = 0.0;
};

// Output i of the transform over `count` samples at `rate` Hz, harmonic
// `order`, with cycles of the system frequency `systemHz`. False, with `out` untouched, when i lies outside 0 .. count - 1,
// when the samples give output i no full window (fewer than two cycles; the
// series hold zero there) or when the filter does not work at this rate and
// order (it then says so in its box, as the series would).
bool PhasorAt(const int* samples, unsigned int count, int rate, unsigned int order,
              unsigned int i, PhasorValue& out,
              double systemHz = SystemFrequency::kDefaultHz);
bool PhasorAt(const double* samples, unsigned int count, int rate, unsigned int order,
              unsigned int i, PhasorValue& out,
              double systemHz = SystemFrequency::kDefaultHz);

#endif // PHASORAT_H
