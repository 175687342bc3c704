#ifndef SAMPLERECORD_H
#define SAMPLERECORD_H

#include <QtGlobal>

#include "locationkernel.h"

// The sample-array library: plain functions over fixed-size records held in
// static storage. A caller writes a record's count, rate, sample rows and
// settings, calls an operation and reads the result rows; the operations
// take no record argument, report nothing and allocate no record storage.
//
// Conventions shared by every operation of the library:
//  - N = SystemFrequency::CycleSamples(sampleRate, hz), the samples of one
//    cycle of the record's system frequency hz (SystemHz: its lineFreq when
//    usable, else 50 Hz, so a zero-filled record is a 50 Hz one), rounded
//    down (sampleRate / 50 at 50 Hz);
//  - a scan "from N" visits i = N, N + 1, ... while i < sampleCount;
//  - the one-cycle mean before sample i is the mean of x(i-N) .. x(i-1);
//  - a series computed from N is finished by the first-cycle fill: entries
//    0 .. N-1 repeat entries N .. 2N-1;
//  - phasor sums over N samples from s: C = sum x(s+k) cos(h w k),
//    S = -sum x(s+k) sin(h w k), w = 6.28318530718 / N; 2/N (C, S) is the
//    peak phasor;
//  - currents are rotated by the phase-shift setting when shiftEnabled is 1;
//  - the fault start is the shared inception scan on current rows 0, 1, 2
//    with the record's startThreshold.
// An operation that needs whole cycles does nothing (writes nothing, returns
// code 0) when sampleCount exceeds the row capacity, N is 0 or sampleCount
// is below 2N, so no row is ever read or written outside its bounds.

constexpr int kSampleRows = 16;
constexpr int kResultRows = 32;
constexpr int kRowCapacity = 10000;
constexpr int kLineRecordCount = 100;

// Row assignment of a three-phase record.
enum SampleRow {
    kRowIa = 0,
    kRowIb = 1,
    kRowIc = 2,
    kRowUa = 3,
    kRowUb = 4,
    kRowUc = 5,
    kRow3I0 = 6,
    kRow3U0 = 7,
};

struct SampleRecord
{
    qint32 shiftEnabled;      // 1: rotate current phasors by shiftAngle
    double shiftAngle;        // degrees
    quint32 sampleCount;      // valid samples per row, at most kRowCapacity
    quint32 sampleRate;       // whole hertz
    double samples[kSampleRows][kRowCapacity];
    double results[kResultRows][kRowCapacity];
    quint32 crossGaps[kRowCapacity]; // samples since the previous zero crossing
    double maxValue;
    double minValue;
    quint32 maxIndex;
    quint32 minIndex;
    double zeroSeqFactor;     // zero-sequence compensation factor K
    double r1;                // line constants of the whole line, ohms
    double x1;
    double r0;
    double x0;
    double lineLength;
    double dI0Factor;         // multiples of ratedCurrent / ratedVoltage
    double i0Factor;
    double u0Factor;
    double threePhaseFactor;
    double startThreshold;    // in the units of the current rows
    double ratedCurrent;
    double ratedVoltage;
    double lineFreq;          // the power system's frequency in Hz, as a .CFG lf
};

// The working record, zero-filled at start, and the references a caller
// sets for the operations that read other records (null at start).
extern SampleRecord g_sampleRecord;
extern SampleRecord* g_recordM;
extern SampleRecord* g_lineRecords[kLineRecordCount];
extern SampleRecord* g_recordN;

namespace SampleLibrary {

// The system frequency of the record: SystemFrequency::OfLineFrequency of
// its lineFreq (50 Hz for 0).
double SystemHz(const SampleRecord& record);

// N of the record: sampleRate over SystemHz, rounded down.
int CycleLength(const SampleRecord& record);

// True when the record's count fits the rows and holds two whole cycles
// (N >= 1, 2N <= sampleCount <= kRowCapacity): the bounds every cycle-based
// operation relies on.
bool HasCycles(const SampleRecord& record);

// Entries 0 .. N-1 of the row repeat entries N .. 2N-1.
void FillFirstCycle(double* row, int N);

// The fault start of the record by the shared inception scan on rows 0, 1,
// 2 with its startThreshold; 0 when none is found or the record has no
// cycles. Usable when StartUsable says so.
int FindStart(const SampleRecord& record);

// t >= N + 3 and t < sampleCount - 2N, in signed arithmetic.
bool StartUsable(const SampleRecord& record, int t);

// The record as a line end of the location kernel: rows 0 .. 6 (Ia, Ib,
// Ic, Ua, Ub, Uc, 3I0), count, rate, system frequency, startThreshold and
// the phase shift
// (on when shiftEnabled is 1). For a record with HasCycles only: the count
// is taken as it stands.
LocationKernel::EndRecord EndRecordOf(const SampleRecord& record);

} // namespace SampleLibrary

// ---- Basic measurements of sample row 0 of g_sampleRecord ----

// Result row 0: one-cycle RMS before each sample; row 1: degrees since the
// latest zero crossing within that cycle (plus 180 after a falling one). An
// entry whose cycle has no crossing keeps its earlier value.
void CalcTableRmsPhase();

// Result row 1: the signal less its one-cycle mean; crossGaps: at each zero
// crossing the samples since the previous one; result row 0: frequency in
// hertz from the half periods between crossings, the system frequency at
// samples 0, 1 and the first crossing, straight lines in between and 0 after the last crossing.
void CalcFrequency();

// Result row 0: mean of the `window` samples up to and including each one
// (fewer at the start); all 0 when window <= 0.
void CalcMovingAverage(qint32 window);

// Extremes of sample row 0 over i < sampleCount and i < kRowCapacity; the
// first of equal extremes wins. An empty row leaves 1e100, -1e100 and 0, 0.
void FindMinMax();

#endif // SAMPLERECORD_H
