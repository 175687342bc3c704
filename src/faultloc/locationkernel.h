#ifndef LOCATIONKERNEL_H
#define LOCATIONKERNEL_H

#include <QtGlobal>
#include <complex>

#include "cyclefit.h"
#include "systemfrequency.h"

// Fault location from sampled line-end records: the one numeric rule set that
// every locating operation of the program calls (the computation's single-
// and two-ended location and the sample-array library's). Plain functions on
// arrays, free of any window.
//
// Conventions:
//  - N = SystemFrequency::CycleSamples(rate, hz), the samples of one cycle of
//    the end's system frequency, rounded down (rate / 50 at 50 Hz);
//  - phasors are complex peak values of the fundamental over one cycle;
//  - line constants are those of the whole line, in ohms when currents and
//    voltages are in amperes and volts;
//  - the fault inception is the shared inception scan on the three phase
//    currents, with the end's own threshold;
//  - a result is computed only when it is a finite number: windows outside
//    the record, zero (or zero but for rounding) or non-finite denominators,
//    unknown fault types and non-finite quotients all give "not computed";
//  - so does line data no line can have: a length or a reactance that is
//    not a positive finite number, a resistance that is negative or not
//    finite (0 is taken: a resistance neglected), a compensation factor
//    that is not finite; the zero-sequence constants count only where the
//    rule reads them (single-ended earth loops).
namespace LocationKernel {

using Phasor = std::complex<double>;

// The value the location adapters store for a result not computed.
constexpr double kNotComputed = -9999.0;

// Samples per cycle of a system at hz; 0 below hz.
qint64 CycleLength(qint64 rate, double hz = SystemFrequency::kDefaultHz);

// A series the one-cycle filter reads: first[k] + weight * second[k] (second
// may be null), and, with lag > 0, that value less the same one lag samples
// earlier (a fault component). A lag of whole cycles that hold no whole
// number of samples (3 x 83.33 at 60 Hz and 5000 Hz) reaches between
// samples, read by ComputeKernels::ValueAt; a whole lag reads the samples
// themselves. The caller keeps every index it reads, k - lag included,
// inside the arrays.
struct LoopSeries
{
    const double* first = nullptr;
    const double* second = nullptr;
    double weight = 0.0;
    double lag = 0.0;

    double At(qint64 k) const;
};

// Phasor sums of one cycle of N samples from `start`:
// C = sum x(start+j) cos(h w j), S = -sum x(start+j) sin(h w j),
// w = 6.28318530718 / N, h the order; cosine and sine per term.
Phasor CycleSums(const LoopSeries& x, qint64 start, qint64 N, int order = 1);

// The one-cycle filter: 2 / N times the sums of order 1, the peak phasor.
Phasor CyclePhasor(const LoopSeries& x, qint64 start, qint64 N);

// The window of an end's cycle of N samples at order h: the sums above
// where a cycle of hz holds N whole samples at the rate; else w is the
// system frequency's own angle per sample and the sums are fixed
// (CycleFit), phase referred to the sample after the window, so a sine of
// the frequency gives its exact phasor. A fault component (lag > 0) is
// then the window's phasor less the one lag samples earlier turned on by
// lag samples.
CycleFit EndFit(qint64 rate, double hz, qint64 N, int order = 1);
Phasor CycleSums(const LoopSeries& x, qint64 start, const CycleFit& fit);
Phasor CyclePhasor(const LoopSeries& x, qint64 start, const CycleFit& fit);

// Rotation of a current phasor by -angle (degrees, taken to radians by the
// factor 0.0174533) when enabled; the phasor unchanged otherwise.
Phasor RotateCurrent(const Phasor& current, bool enabled, double angleDeg);

// The faulted loop of a fault-type code: codes 1, 2, 3 the earth loop of
// phase A, B or C; 4, 7, 10 the A-B loop; 5, 8 B-C; 6, 9 C-A; any other
// code none.
enum class LoopKind { None, Earth, Phases };
struct FaultLoop
{
    LoopKind kind = LoopKind::None;
    int phase = 0;       // earth loop: its phase; phase loop: the leading phase
    int otherPhase = 0;  // phase loop: the lagging phase (B of A-B)
};
FaultLoop SelectLoop(int faultType);

// One line end's record.
struct EndRecord
{
    qint64 count = 0;          // samples in each array
    qint64 rate = 0;           // samples per second
    double systemHz = SystemFrequency::kDefaultHz; // the record's (CComtradeFile::SystemHz)
    const double* ia = nullptr;
    const double* ib = nullptr;
    const double* ic = nullptr;
    const double* ua = nullptr;
    const double* ub = nullptr;
    const double* uc = nullptr;
    const double* i0 = nullptr; // residual current 3I0
    double startThreshold = 0.0;
    bool shiftEnabled = false;
    double shiftAngle = 0.0;    // degrees
};

struct LineConstants
{
    double r1 = 0.0;
    double x1 = 0.0;
    double r0 = 0.0;
    double x0 = 0.0;
    double length = 0.0;
};

// Rejected: a record unusable as a whole (no samples, a rate below hz, fewer
// samples than one cycle, a missing array); NotComputed: no usable
// inception, or no finite result; Computed: impedance and distance hold it.
enum class Outcome { Rejected, NotComputed, Computed };

struct Location
{
    Outcome outcome = Outcome::Rejected;
    double impedance = 0.0;  // |corrected loop impedance|; 0 for earth loops one-ended
    // One-ended earth loops: |U / (I + k0 3I0)|, the apparent impedance of
    // the loop the distance comes from (EarthLoopImpedance); 0 otherwise.
    double earthLoopImpedance = 0.0;
    double distance = 0.0;   // in the unit of the line length
    Phasor alignment;        // two-ended: the synchronisation operator S
    qint64 inception = 0;    // one-ended: the end's inception (0: none)
};

// Positive-sequence current and voltage of an end over the cycle of N
// samples from `start`: (X_a + a X_b + a^2 X_c) / N of the phasor sums
// (1.5 times the peak positive-sequence phasors), the current rotated by the
// end's shift. With lag > 0 each series is its fault component, the sample
// less the one lag samples earlier. The caller keeps start - lag and
// start + N - 1 inside the record.
void PositiveSequence(const EndRecord& end, qint64 start, qint64 N, qint64 lag, Phasor& i1,
                      Phasor& u1);

// The inception of an end (0 when none is found): the shared inception scan
// on its three phase currents with its threshold.
qint64 FindInception(const EndRecord& end);

// The apparent impedance of an earth loop, Z = U / (I + k0 3I0) with
// k0 = (Z0 - Z1) / (3 Z1): the loop voltage over the phase current
// compensated by the residual current 3I0 (`residual`). For a fault without
// resistance at fraction m of the line it is m Z1. Zero when Z1 or the
// compensated current is zero or a value is not finite.
Phasor EarthLoopImpedance(const Phasor& u, const Phasor& i, const Phasor& residual,
                          const LineConstants& line);

// The first sample of the single-ended location's window: the cycle from
// one and a half cycles after the inception.
inline qint64 OneEndWindow(qint64 inception, qint64 N)
{
    return inception + N + N / 2;
}

// Single-ended location. Window: the cycle from inception + N + N/2. Earth
// loops: reactance method polarised by I0 = 3I0 / 3,
// m = Im(U conj I0) / Im(((I - I0) Z1 + I0 Z0) conj I0). Phase loops: the
// fault component of the loop current against the cycle three cycles back
// (inception - 2N + N/2 onwards, wholly before the fault) corrects the
// apparent impedance onto the line angle; the impedance is |Zc| and the
// distance length * Im Zc / x1. Needs inception >= N + 3, the window inside
// the record and, for phase loops, inception >= 2N - N/2.
Location LocateOneEnd(int faultType, const EndRecord& end, const LineConstants& line);

// Two-ended location, local end M and remote end N, each on its own rate,
// inception and phase shift; the compensated current of an earth loop is
// I + compFactor * 3I0 at both ends. The remote phasors are aligned by the
// pre-fault positive-sequence operator S and Zf = D / T with
// D = U_M - S U_N + S I_N Z1, T = I_M + S I_N; impedance |Zf|, distance
// length * |Zf| / |Z1|. Needs per end an inception with inc >= N + 3,
// inc >= 2N and inc < count - 2N.
Location LocateTwoEnds(int faultType, const EndRecord& local, const EndRecord& remote,
                       double compFactor, const LineConstants& line);

// ---- The location operations with their argument lists ----

// Single-ended location: both results -9999.0 for a record rejected as a
// whole; otherwise impedance 0 (also for every earth loop) and distance
// -9999.0 unless a result was computed.
void LocateSingleEnded(int faultType, unsigned int sampleCount, unsigned int sampleRate,
                       const double* ia, const double* ib, const double* ic, const double* ua,
                       const double* ub, const double* uc, const double* i0, bool shiftEnabled,
                       double shiftAngle, double r1, double x1, double r0, double x0,
                       double lineLength, double startThreshold, double* impedance,
                       double* distance, double systemHz = SystemFrequency::kDefaultHz);

// Two-ended location: both results -9999.0 unless computed; one threshold
// for both ends, each end at its own system frequency.
void LocateDoubleEnded(int faultType, unsigned int localCount, unsigned int localRate,
                       const double* localIa, const double* localIb, const double* localIc,
                       const double* localUa, const double* localUb, const double* localUc,
                       const double* localI0, bool localShiftEnabled, double localShiftAngle,
                       unsigned int remoteCount, unsigned int remoteRate,
                       const double* remoteIa, const double* remoteIb, const double* remoteIc,
                       const double* remoteUa, const double* remoteUb, const double* remoteUc,
                       const double* remoteI0, bool remoteShiftEnabled, double remoteShiftAngle,
                       double compFactor, double r1, double x1, double lineLength,
                       double startThreshold, double* impedance, double* distance,
                       double localHz = SystemFrequency::kDefaultHz,
                       double remoteHz = SystemFrequency::kDefaultHz);

} // namespace LocationKernel

#endif // LOCATIONKERNEL_H
