#ifndef SYSTEMFREQUENCY_H
#define SYSTEMFREQUENCY_H

#include <QtGlobal>

// The power system's frequency of a record and the samples that one of its
// cycles spans at a segment's sampling rate: what every analysis takes its
// cycle length, its "one cycle after" and "so many cycles back" offsets and
// its default frequency from.
//
// A record states its frequency in the configuration file (lf). It is used
// when it is a finite number from kLowestHz to kHighestHz; anything else (no
// value, 0, a negative or absurd number) counts as kDefaultHz, so records
// without a usable lf are analysed as 50 Hz records always were.
//
// Samples per cycle come from the segment's rate in whole hertz (the rate
// plus 0.5, truncated) divided by the system frequency. Two roundings of that
// quotient are kept, each written here once and used by name:
//  - CycleSamples rounds down; the analyses' kernels (base values, power,
//    impedance, harmonics, fault phase, fault location, the sample library)
//    count their cycles so: 1225 Hz at 50 Hz gives 24;
//  - FilterCycleSamples rounds to the nearest whole sample, halves up; the
//    Fourier filter, and with it the recorded phasors, the sequence and
//    harmonic commands and the formula channels, counts so: 1225 Hz at 50 Hz
//    gives 25.
// Both give the same count wherever a cycle holds a whole number of samples
// (1200 Hz at 50 Hz, 1440 Hz at 60 Hz), and at 50 Hz each is exactly the
// integer rule the program has used at its sites (rate / 50 and
// (rate + 25) / 50). Where a cycle holds no whole number of samples (60 Hz
// at 5000 Hz: 83.33) the window is the rounded count, so a phasor's
// magnitude carries the one-cycle DFT's leakage for a window that misses a
// whole cycle by that fraction.
namespace SystemFrequency {

// The frequency of a record whose lf is missing or unusable, in Hz.
constexpr double kDefaultHz = 50.0;
// The range of lf values taken as they stand, in Hz.
constexpr double kLowestHz = 10.0;
constexpr double kHighestHz = 1000.0;

// The system frequency of a record with line frequency lineFreq (the .CFG
// lf): lineFreq when finite and within kLowestHz .. kHighestHz, else
// kDefaultHz.
double OfLineFrequency(double lineFreq);

// Whole samples in one cycle at hz of a segment sampled at wholeRate hertz
// (already whole: rate + 0.5 truncated), rounded down: 0 for a rate below hz
// or a negative rate, at most INT_MAX.
int CycleSamples(qint64 wholeRate, double hz = kDefaultHz);

// The same rounded to the nearest whole sample, halves up (the Fourier
// filter's count): 0 for a rate below half of hz.
int FilterCycleSamples(qint64 wholeRate, double hz = kDefaultHz);

// The samples one cycle at hz spans at wholeRate, not rounded: 83.33 for
// 5000 Hz at 60 Hz, exactly 20 for 1000 Hz at 50 Hz. 0 for a rate of 0 or
// less. What a delay of a fraction of a cycle, or of a whole one, is taken
// from where the cycle holds no whole number of samples.
double ExactCycleSamples(qint64 wholeRate, double hz = kDefaultHz);

// The fewest samples a cycle an analysis works with: below it a one-cycle
// window cannot tell the fundamental from its low harmonics, and a quarter
// cycle is less than two samples.
constexpr double kFewestCycleSamples = 8.0;

// Whether a segment at wholeRate holds at least kFewestCycleSamples samples
// a cycle at hz.
bool EnoughCycleSamples(qint64 wholeRate, double hz = kDefaultHz);

// The fewest samples a segment needs for an analysis to give one value:
// one whole cycle (the exact count rounded up) and a sample. 0 for a rate of
// 0 or less.
qint64 FewestAnalysedSamples(qint64 wholeRate, double hz = kDefaultHz);

} // namespace SystemFrequency

#endif // SYSTEMFREQUENCY_H
