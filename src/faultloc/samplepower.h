#ifndef SAMPLEPOWER_H
#define SAMPLEPOWER_H

#include <QtGlobal>

// Loop impedance and power per sample on g_sampleRecord (see samplerecord.h
// for the conventions). Nothing is written for a record without two whole
// cycles.

// Resistance (result row 0) and reactance (row 1) of the loop of a fault
// type 1 .. 10 from rows 0 .. 7 (Ia, Ib, Ic, Ua, Ub, Uc, 3I0, 3U0):
//  - rows 2 .. 9: each sample row less its one-cycle mean through the
//    one-cycle cosine filter (Ia' .. 3U0'), the first cycle repeating the
//    second;
//  - rows 0 and 1, the loop current and voltage: Ip' + K 3I0' and Up' for
//    the earth loops 1, 2, 3 (K = zeroSeqFactor), Ip' - Iq' and Up' - Uq'
//    for the loops AB (4, 7, 10), BC (5, 8) and CA (6, 9);
//  - method 0: R + jX = U / I of the loop rows' phasors over the cycle
//    before each sample (rows 2 and 3 hold them too); method 1: from three
//    consecutive loop samples, X = sqrt(max(|Z|^2 - R^2, 0)) never negative
//    (rows 2 and 3 hold |Z|^2 and R from sample 2 on); any other method
//    stops at the loop rows.
// With shiftEnabled 1 the impedance is turned by +shiftAngle degrees (the
// factor 0.0174533). R and X are 0 where the loop current vanishes or a
// result is not finite. A type outside 1 .. 10 writes nothing.
void CalcLoopImpedance(qint32 type, qint32 method);

// Active power P (result row 0), reactive power Q (row 1) and power factor
// P / sqrt(P^2 + Q^2) (row 2, 0 where both are 0) of the voltage in sample
// row 0 and the current in row 1, over the cycle before each sample, the
// first cycle repeating the second. Form 0: from the one-cycle phasors;
// any other: the mean of u i, and of u a quarter cycle (q = N / 4 samples)
// later times i, the voltage one cycle earlier standing in near the end
// (that form needs N >= 4: below it nothing is written). Q is half the
// imaginary part of I conj(U) for peak phasors, so a current lagging the
// voltage gives Q < 0. With shiftEnabled 1 (P, Q) is turned by
// +shiftAngle degrees (the factor 3.14159265359 / 180).
void CalcSinglePhasePower(qint32 form);

// As CalcSinglePhasePower with the products of the three phases summed:
// voltages in sample rows 0, 1, 2, currents in rows 3, 4, 5.
void CalcThreePhasePower(qint32 form);

#endif // SAMPLEPOWER_H
