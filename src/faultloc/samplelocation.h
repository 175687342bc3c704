#ifndef SAMPLELOCATION_H
#define SAMPLELOCATION_H

#include <QtGlobal>

// Fault location on the sample records (see samplerecord.h for the
// conventions): the location kernel on the records' rows 0 .. 6 (Ia, Ib, Ic,
// Ua, Ub, Uc, 3I0) for a fault type 1 .. 10 the caller already knows.
//
// Both operations set impedance and distance to 0 on entry and leave them
// there unless the kernel locates the fault: no usable start, a window
// outside the record, an unknown fault type, a zero denominator or a result
// that is not finite all give 0 and 0.

// One line end, g_sampleRecord, with its own line constants (r1, x1, r0,
// x0, lineLength), startThreshold and phase shift. Earth loops: the
// reactance method polarised by 3I0; the impedance stays 0. Phase loops:
// the apparent impedance corrected onto the line angle by the loop
// current's fault component against three cycles earlier; impedance its
// magnitude. Needs a start t >= N + 3 with t + 2N + N/2 <= sampleCount (and
// t >= 2N - N/2 for phase loops).
void LocateFaultSingleEnded(qint32 type, double& impedance, double& distance);

// Both line ends, *g_recordM and *g_recordN (both set), each with its own
// N, count, startThreshold and phase shift; zeroSeqFactor K, r1, x1 and
// lineLength from record M. End N is aligned to end M by the pre-fault load
// flow; the impedance is |Zf| of the two-ended loop equation, the distance
// lineLength * |Zf| / |Z1|. Needs at each end a start t with
// 2N <= t < sampleCount - 2N.
void LocateFaultTwoTerminal(qint32 type, double& impedance, double& distance);

#endif // SAMPLELOCATION_H
