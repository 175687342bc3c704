#ifndef SAMPLEDIRECTION_H
#define SAMPLEDIRECTION_H

#include <QVector>
#include <QtGlobal>

// Direction of a fault seen from each line of g_lineRecords (see
// samplerecord.h for the conventions), from the fault components of the
// positive-sequence voltage and current, and the lines ranked by it.

namespace SampleLibrary {

// The direction rule on q = -Im(dU1 conj dI1) and p = Re(dU1 conj dI1):
// +1 when q > 0 and |p| < 2|q| (the angle of dU1 / dI1 within 63.4 degrees,
// whose tangent is 2, of -90 degrees), -1 when q < 0 and |p| < 2|q| (within
// 63.4 degrees of +90 degrees), 0 otherwise.
int LineDirection(double p, double q);

} // namespace SampleLibrary

// Line `line` of g_lineRecords: after a start t, over the cycle from
// t + N/2, the changes of rows 0 .. 5 against two cycles earlier give dI1
// and dU1 by the positive-sequence operator (dI1 turned by -shiftAngle
// degrees, factor 0.0174533, when shiftEnabled is 1); the direction by
// LineDirection and the value q / |dU1|, the part of dI1 in quadrature with
// dU1 (positive when dI1 leads). Direction 0 and value 0 for an index
// outside 0 .. 99, a null reference, a record without two whole cycles, no
// usable start, a start whose changes would reach before sample 0
// (t + N/2 < 2N), no voltage change (|dU1| 0) or a value that is not finite.
void CheckLineFault(qint32 line, qint32& direction, double& value);

// Lines 0 .. n-1 ranked: list[0] = n, then the lines of direction +1, 0 and
// -1, each group by value, largest first, by exchange (a later line moves
// before an earlier one only when its value is strictly greater). The list
// is sized to n + 1. False, the list untouched, when n is outside 1 .. 100.
bool RankLineFaults(qint32 n, QVector<int>& list);

#endif // SAMPLEDIRECTION_H
