#ifndef SAMPLESEQUENCE_H
#define SAMPLESEQUENCE_H

#include <QtGlobal>

// Sequence components and harmonics of g_sampleRecord (see samplerecord.h
// for the conventions). Every result is a peak value; each cycle's mean is
// removed before the transform.

// Result rows 0, 1, 2: zero, positive and negative sequence waveforms of
// sample rows 0, 1, 2, formed by delaying the filtered phases (rows 3, 4, 5)
// by a third and two thirds of a cycle, N / 3 and 2N / 3 samples rounded
// down: exact only when 3 divides N.
void CalcSequenceByShift();

// Result rows 0, 1, 2: real parts of the zero, positive and negative
// sequence peak phasors of the cycle before each sample; rows 3, 4, 5: the
// one-cycle means of sample rows 0, 1, 2.
void CalcSequenceByDft();

// Result row 0: the one-cycle mean of sample row 0; rows 1 .. H: harmonic
// h, its amplitude (form 0) or its real part (any other form);
// H = N / 2 below N = 41, else 20. Order N / 2 of an even N is the cosine
// term itself, so it takes half the weight of the other orders.
void CalcHarmonics(qint32 form);

#endif // SAMPLESEQUENCE_H
