#ifndef SAMPLEFAULTPHASE_H
#define SAMPLEFAULTPHASE_H

#include <QtGlobal>

// Fault phase selection on g_sampleRecord: the selection rule of the fault
// phase computation on the record's rows 0 .. 2 (Ia, Ib, Ic), 6 (3I0) and
// 7 (3U0), as the caller supplies them, and rows 0 .. 5 (the phase currents
// and voltages) where an earth fault shows no single phase to the
// single-phase scan, with the record's thresholds
// (dI0Factor, i0Factor, threePhaseFactor times ratedCurrent, u0Factor times
// ratedVoltage, startThreshold).
//
// With a usable start t the working series stay in result rows 0 .. 8 for
// the samples 0 .. t + 2N - 1 (the first cycle repeating the second): RMS of
// Ia, Ib, Ic, Ua (sample row 3, for the caller), 3I0, 3U0, then the one-cycle
// changes of Ia - Ib, Ib - Ic, Ic - Ia. Without one no row is written.
//
// Returns the fault-type code 1 .. 10, or 0 without a decision.
qint32 SelectRecordFaultPhase();

#endif // SAMPLEFAULTPHASE_H
