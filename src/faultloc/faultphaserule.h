#ifndef FAULTPHASERULE_H
#define FAULTPHASERULE_H

#include <QtGlobal>

#include <array>

#include "computekernels.h"
#include "cyclefit.h"
#include "systemfrequency.h"

// The fault phase selection rule: from three phase currents and three phase
// voltages, the moment a fault begins and the kind of short circuit.
//
// Plain functions without any window or record, shared by the fault phase
// computation (SelectFaultPhase on arrays it fills) and by the sample-array
// library (which runs the inception scan and the decision rule on its own
// fixed rows). Each piece reads its samples through row views, never
// through copies, so both callers run the same code on their own storage.
//
// Conventions:
//  - N = SystemFrequency::CycleSamples(rate, hz), the samples of one cycle of
//    the record's system frequency hz, rounded down (rate / 50 at 50 Hz);
//  - a persistence counter starts at 0, rises by one for every sample at
//    which its condition holds, falls by one (never below 0) otherwise, and
//    fires once it exceeds 3;
//  - every comparison is strict, so a value that is not a number never
//    meets a condition;
//  - indexes and the window tests are signed 64-bit: t - 3, k - N and
//    t + 2N cannot wrap around.
namespace FaultPhaseRule {

// Fault-type codes, in the order of the fault-type names.
enum FaultCode : quint32 {
    kNoDecision = 0,
    kPhaseAEarth = 1,
    kPhaseBEarth = 2,
    kPhaseCEarth = 3,
    kPhaseAB = 4,
    kPhaseBC = 5,
    kPhaseCA = 6,
    kPhaseABEarth = 7,
    kPhaseBCEarth = 8,
    kPhaseCAEarth = 9,
    kPhaseABC = 10,
};

// The counter behind every decision.
class PersistenceCounter
{
public:
    void Update(bool holds)
    {
        if (holds)
            ++m_count;
        else if (m_count > 0)
            --m_count;
    }
    bool Fired() const { return m_count > 3; }
    quint32 Count() const { return m_count; }

private:
    quint32 m_count = 0;
};

// Samples of one cycle at hz, rounded down; 0 below hz.
inline int CycleLength(quint32 rate, double hz = SystemFrequency::kDefaultHz)
{
    return SystemFrequency::CycleSamples(rate, hz);
}

// A read-only view of a sample row: the row holds samples first .. end - 1,
// sample k at data[k - first]. A whole row of n samples is {data, 0, n}; a
// working row that covers only the samples a scan reads starts later.
struct RowView
{
    const double* data = nullptr;
    qint64 first = 0;
    qint64 end = 0;

    RowView() = default;
    RowView(const double* values, qint64 count) : data(values), end(count) {}
    RowView(const double* values, qint64 firstSample, qint64 endSample)
        : data(values), first(firstSample), end(endSample)
    {
    }
    bool Holds(qint64 k) const { return data && k >= first && k < end; }
    double operator[](qint64 k) const
    {
        Q_ASSERT(Holds(k));
        return data[k - first];
    }
};

// A writable row in the same form.
struct WorkRow
{
    double* data = nullptr;
    qint64 first = 0;
    qint64 end = 0;

    WorkRow() = default;
    WorkRow(double* values, qint64 firstSample, qint64 endSample)
        : data(values), first(firstSample), end(endSample)
    {
    }
    bool Holds(qint64 k) const { return data && k >= first && k < end; }
    double& operator[](qint64 k) const
    {
        Q_ASSERT(Holds(k));
        return data[k - first];
    }
    RowView View() const { return RowView(data, first, end); }
};

// ---- Inception ----------------------------------------------------------

// The inception scan: one counter per phase current; for k = ceil(L) ..
// n - 1, phase A, then B, then C count |i(k) - i(k - L)| > startCurrent (the
// change against the same point one cycle earlier); after all three are
// updated, the first k at which any of them has fired is the inception t.
// 0 when the scan ends without one, or when L < 1. L is the exact number of
// samples of a cycle (SystemFrequency::ExactCycleSamples): where it is no
// whole number (83.33 at 60 Hz and 5000 Hz) the point one cycle earlier
// lies between samples and is read by ComputeKernels::ValueAt, so a steady
// sine leaves no change; where it is whole, i(k - L) is the sample itself.
// The rows must hold 0 .. n - 1.
qint64 FindInception(RowView ia, RowView ib, RowView ic, qint64 n, double cycle,
                     double startCurrent);

// The inception scan a stretch of samples at a time, its counters carried
// from one stretch to the next, so a caller may read the currents in blocks:
// FindInception is one Scan over ceil(L) .. n - 1. Each Scan goes on over
// k = from .. to - 1 (from >= ceil(L), the stretches in order without gaps);
// its rows hold those samples and the points one cycle before them, read as
// on a row that starts at the row's first sample (a row that starts at
// sample 0, or one that holds at least ceil(L) + 1 samples before from, reads
// them exactly as the whole row does). The inception t, or 0 when none of
// these samples fires.
class InceptionScan
{
public:
    InceptionScan(double cycle, double startCurrent);
    qint64 Scan(RowView ia, RowView ib, RowView ic, qint64 from, qint64 to);

private:
    ComputeKernels::FixedDelay m_back;
    double m_startCurrent;
    PersistenceCounter m_counters[3];
};

// The first k (ceil(L) <= k < n) at which any phase current differs from
// its value one cycle earlier by more than startCurrent, without the
// persistence of the inception scan: a segment sampled a few times a cycle
// (or once, as slow segments are) shows a change of its cycle values at one
// sample only. 0 when there is none, or when L < 1.
qint64 FindChange(RowView ia, RowView ib, RowView ic, qint64 n, double cycle,
                  double startCurrent);

// Whether an inception leaves room for the decision: t >= N + 3 (three
// samples after the first full cycle) and t + 2N < n (two cycles after t).
bool InceptionUsable(qint64 t, qint64 n, int N);

// ---- Cycle values -------------------------------------------------------

// Root mean square of x over the N samples k - N .. k - 1, the sum of
// squares formed afresh in that order. Needs k >= N >= 1.
//
// With a fit (a cycle that holds no whole number of samples, N = its
// length), the mean square of the window is taken less the part that the
// fundamental's double-frequency term leaves in a window that is no whole
// cycle: for x = Re(P e^{j w m}) the mean of x^2 over the window is
// |P|^2 / 2 + Re(P^2 conj S) / 2 (S the window's mirror leak, CycleFit), so
// a sine gives its exact r.m.s. value.
double CycleRms(RowView x, qint64 k, int N, const CycleFit* fit = nullptr);

// The fit of the rule's windows at a rate whose cycle of hz holds no whole
// number of N samples; an empty fit (length 0) where it does.
CycleFit RuleFit(qint64 rate, double hz, int N);

// One-cycle change of the difference x - y:
// (x(k) - y(k)) - (x(k - L) - y(k - L)), L the samples of a cycle, whole
// or not: a point between samples is read by ComputeKernels::ValueAt, so
// a steady load leaves no change where a cycle holds no whole number of
// samples. Needs k >= L >= 1 and the rows whole from 0 on around k - L.
double CycleChange(RowView x, RowView y, qint64 k, double cycle);

// The rows the cycle values are formed from: the phase currents and the
// residual current and voltage (3I0, 3U0: the sums of the phases, or
// measured residual rows), and the exact samples of a cycle that the
// one-cycle changes reach back (SystemFrequency::ExactCycleSamples; 0:
// the whole N).
struct CycleInputs
{
    RowView ia, ib, ic, i0, u0;
    double cycle = 0.0;
};

// The eight working series of the decision rule.
struct CycleRows
{
    WorkRow rmsIa, rmsIb, rmsIc, rmsI0, rmsU0;
    WorkRow deltaAb, deltaBc, deltaCa;
};

// The same series, read-only.
struct CycleViews
{
    RowView rmsIa, rmsIb, rmsIc, rmsI0, rmsU0;
    RowView deltaAb, deltaBc, deltaCa;
};
CycleViews ViewsOf(const CycleRows& rows);

// Fills the working series at the samples from .. to (both included,
// 0 <= from): the RMS of ia, ib, ic, i0, u0 (CycleRms, with the fit when
// given and not empty) and the changes of Ia - Ib,
// Ib - Ic and Ic - Ia. The first cycle repeats the second: a sample k < N
// takes the values of k + N. With k' the sample that k maps to (k + N for
// k < N, else k), the inputs are read only at k' - N .. k', the phase
// currents also at the four samples around k' - in.cycle when that is
// given (so at most two samples further back); each output row must hold
// from .. to. Nothing is written when N < 1.
void ComputeCycleValues(const CycleInputs& in, int N, qint64 from, qint64 to,
                        const CycleRows& out, const CycleFit* fit = nullptr);

// ---- Decision -----------------------------------------------------------

// Thresholds in the units of the samples.
struct Thresholds
{
    double earthChange = 0.0;  // change of RMS 3I0 over one cycle
    double earthCurrent = 0.0; // RMS 3I0
    double earthVoltage = 0.0; // RMS 3U0
    double threePhase = 0.0;   // change of each phase current's RMS
    double startCurrent = 0.0; // the inception threshold, for the energy floor
};

// The factors scaled by the rated values: zero-sequence current change and
// current factors and the three-phase factor times In, the zero-sequence
// voltage factor times Un.
Thresholds ScaledThresholds(double ratedCurrent, double ratedVoltage, double startCurrent,
                            double zeroSeqCurrentDelta, double zeroSeqCurrent,
                            double zeroSeqVoltage, double threePhaseCurrent);

// Samples the scans visit: t - 3 .. t + 2N - 1.
struct ScanWindow
{
    qint64 first = 0;
    qint64 last = -1;
};
ScanWindow DecisionWindow(qint64 t, int N);

// Samples of the working series the scans read: from t - N - 5 (not below
// 0) to t + 2N - 1.
ScanWindow WorkingRange(qint64 t, int N);

// Which phase pairs a sample votes for, from the changes of the phase
// currents' RMS: the unfaulted phase is the one whose current changed least.
// AB when dA > dC and dB > dC; BC when dB > dA and dC > dA; CA when
// dC > dB and dA > dB.
struct PairVotes
{
    bool ab = false;
    bool bc = false;
    bool ca = false;
};
PairVotes PairRule(double dA, double dB, double dC);

// The discrete energy of s taken at k - 1: s(k-1)^2 - s(k-2) s(k). False,
// with energy 0, when k - 2 falls before sample 0 (with N = 1 the window may
// start at sample 1): such a sample meets no single-phase condition.
bool Energy(RowView s, qint64 k, double* energy);

// The energy of a one-cycle change of amplitude startCurrent:
// (startCurrent x sin(2 pi / N))^2. At or below it the changes are rounding
// noise, which the 25-fold comparisons would read at random.
double EnergyFloor(double startCurrent, int N);

// Which single phase a sample votes for, from the energies of the changes
// of Ia - Ib, Ib - Ic and Ic - Ia: the pair without the faulted phase
// carries less than a 25th of the energy of each of the other two. A when
// E(ab) > 25 E(bc) and E(ca) > 25 E(bc); B when E(bc) > 25 E(ca) and
// E(ab) > 25 E(ca); C when E(ca) > 25 E(ab) and E(bc) > 25 E(ab); each only
// when the small pair's energy is not negative (a row that is no steady sine
// there), so every energy it compares is positive or, for the small pair,
// 0. No vote unless one of the energies is above the floor.
struct SingleVotes
{
    bool a = false;
    bool b = false;
    bool c = false;
};
SingleVotes EnergyRule(double eAb, double eBc, double eCa, double floor);

// The share of the phase currents' change that a change of 3I0 must reach
// to mark an earth fault on its own, without a rise of 3U0.
//
// At a line end behind an earthed transformer (a strong zero-sequence
// source) an earth fault drives a large 3I0 through the end while 3U0 =
// 3 ZS0 ΔI0 stays small, far below a tenth of Un; the zero-sequence current
// is then the clear sign. Its size against the phase currents follows from
// the sequence networks. The end carries the share Ck of the fault's
// sequence current IFk (k = 0, 1, 2; C1 = C2 = c1 where the sources and the
// line have Z1 = Z2; shares and impedances taken near enough in phase),
// x = C0 / C1, and ρ = |Δ3I0| / max |ΔIphase|:
//  - one phase to earth: IF1 = IF2 = IF0, so ΔIfaulted = (2 c1 + c0) IF and
//    Δ3I0 = 3 c0 IF: ρ = 3x / (2 + x); 1 for a homogeneous network (x = 1),
//    towards 3 behind a strong zero-sequence source (x > 1);
//  - two phases to earth: with β = (Z0 + 3 Rf) / Z2 seen from the fault,
//    IF0 = -IF1 / (1 + β), IF2 = -IF1 β / (1 + β), and a faulted phase
//    changes by IF1 (-c0 + c1 (a² - j √3 β)) / (1 + β):
//    ρ = 3x / sqrt((x + 1/2)² + 3 (β + 1/2)²); 1 at x = β = 1, 0.48 at x = 1,
//    β = 3, 1.1 at x = 2.5, β = 3;
//  - between two phases and three phases: IF0 = 0, so ρ = 0 at either end;
//    what remains is the transformers' error (1 % in ratio at rated current,
//    a composite 5 % at the accuracy limit of protection CTs, differing
//    between phases), ρ below 0.05 to 0.1.
// 0.25 lies 2.5 times above what phase faults leave, and at least 2 times
// below what earth faults give where the end carries at least its
// positive-sequence share in zero sequence (x >= 1, as an earthed
// transformer behind it makes): 1 or more for one phase, 0.48 or more for
// two phases up to β = 3. An end with less, a weakly earthed one, sees the
// fault by its 3U0 (3 ZS0 ΔI0 with a large ZS0), which stays a sign of its
// own.
constexpr double kEarthCurrentShare = 0.25;

// Condition of the earth test at k, with dI0 = |RMS 3I0(k) - RMS 3I0(k - N)|
// and dP the largest |RMS i(k) - RMS i(k - N)| of the three phases: dI0
// above the change threshold, RMS 3I0(k) above the current threshold, and
// either RMS 3U0(k) above the voltage threshold or dI0 above
// kEarthCurrentShare x dP (dP above 0). A change of RMS values is no larger
// than the change of the phasor, so the phases' side is taken at most as
// large as the derivation's and an earth fault passes at least as easily.
bool EarthCondition(const CycleViews& v, qint64 k, int N, const Thresholds& th);

// The scans over the decision window, each with fresh counters. The
// phase-current changes are dA = |RMS ia(k) - RMS ia(k - N)|, dB, dC alike.
// Earth: whether its counter fires.
bool EarthScan(const CycleViews& v, qint64 t, int N, const Thresholds& th);
// Three phases: whether the counter of dA, dB and dC all above the
// three-phase threshold fires.
bool ThreePhaseScan(const CycleViews& v, qint64 t, int N, const Thresholds& th);
// Pairs: 1 for AB, 2 for BC, 3 for CA, the first to fire (at one sample AB
// before BC before CA); 0 when none does.
int PairScan(const CycleViews& v, qint64 t, int N);
// Single phase: 1 for A, 2 for B, 3 for C, the first to fire (A before B
// before C); 0 when none does.
int SinglePhaseScan(const CycleViews& v, qint64 t, int N, const Thresholds& th);

// ---- Earth faults the single-phase scan leaves open --------------------
//
// Far from an earth fault, or at a line end with a weak source behind it,
// the phase currents change little and their differences do not show the
// faulted phase to the single-phase scan; the pair scan would then name the
// two phases whose currents changed most, which for a single-phase fault is
// wrong. What such a record still shows is read from the phase samples
// themselves:
//  - the angle of the change of the negative-sequence current against the
//    change of the zero-sequence current. With a = 1∠120°,
//    I0 = (Ia + Ib + Ic) / 3 and I2 = (Ia + a² Ib + a Ic) / 3: an earth
//    fault of phase A alone carries Ia only, so I2 = I0 (0°); of B alone,
//    I0 = Ib / 3 and I2 = a² Ib / 3, so I2 = a² I0 (-120°); of C alone,
//    I2 = a I0 (+120°). At the recording end each is scaled by the share
//    of its own sequence network, near enough in phase to keep those
//    angles. A two-phase earth fault of B and C (A healthy) has, at the
//    fault, I2 / I0 = (Z0 + 3 Rf) / Z2 (Z0, Z2 the sequence impedances
//    seen from the fault): near 0° through no resistance, turning towards
//    -90° as the fault resistance grows, so it lies between the angle of A
//    and that of B; likewise CA-E (B healthy) from -120° towards -210°,
//    AB-E (C healthy) from +120° towards +30°;
//  - the phase voltages: in a single-phase fault the faulted phase dips
//    clearly more than either other one; in a two-phase earth fault both
//    faulted phases dip clearly more than the healthy one.
// A fault type is named only where exactly one of the six earth faults
// fits both.

// The phase samples behind the working series, holding at least the samples
// t - N - 3 .. t + 2N - 1 around an inception t, and the exact samples of a
// cycle (SystemFrequency::ExactCycleSamples; 0: N).
struct PhaseSamples
{
    RowView ia, ib, ic, ua, ub, uc;
    double cycle = 0.0;
};

// What the phase samples show of an earth fault with inception t: the angle
// of ΔI2 against ΔI0 in degrees (-180 .. 180) and each phase voltage's
// dip, 1 - |U during| / |U before|. The changes are the phasors of the
// second cycle after t (t + N .. t + 2N - 1, past the first cycle's offset
// and voltage transformer transients) less those of the cycle that ends at
// t - 3, where the scans begin; all phasors are taken against one time
// origin, so the difference is the fault's own change. Not valid (no
// decision to be drawn) where the rows do not hold those samples, where
// ΔI0 or ΔI2 is too small to carry an angle (ΔI0 not above the starting
// current; ΔI2 not above it or not above a 20th of ΔI0), or where any
// phase voltage before the fault is below half of the largest (no healthy
// three-phase set to dip from).
struct EarthFaultView
{
    bool valid = false;
    double angle = 0.0;
    double dip[3] = {0.0, 0.0, 0.0};
};
EarthFaultView ObserveEarthFault(const PhaseSamples& s, qint64 t, int N, const Thresholds& th);

// The one earth fault that the view fits, code 1 .. 3 or 7 .. 9; 0 when
// none or several fit. Single phase p: the angle within 30° of p's (A 0°,
// B -120°, C +120°) and p's dip more than 0.05 above both others'. Two
// phases with p healthy: the angle from 90° behind p's to 30° ahead of it,
// and both other dips more than 0.05 above p's.
quint32 EarthFaultRule(const EarthFaultView& view);

// The decision on the working series for a usable inception t: the earth
// test first; with earth, the single-phase scan (codes 1 .. 3), then, with
// the phase samples given, EarthFaultRule (1 .. 3, 7 .. 9), else the pair
// scan (7 .. 9); without, the three-phase scan (10), else the pair scan
// (4 .. 6); 0 when no scan fires. The series must hold the samples of
// WorkingRange(t, N).
quint32 DecideFaultPhase(const CycleViews& v, qint64 t, int N, const Thresholds& th,
                         const PhaseSamples* phases = nullptr);

// ---- The whole selection ------------------------------------------------

// The fault type of n samples of ia .. uc (instantaneous values) at a whole
// sampling rate of a system at hz: code 0 .. 10. A rate below hz returns 0
// before any sample is read. 3I0 and 3U0 are the sums of the phases; the working
// series cover only the samples the scans read, so the cost does not grow
// with the samples before the inception (beyond the inception scan).
quint32 SelectFaultPhase(quint32 n, quint32 rate, const double* ia, const double* ib,
                         const double* ic, const double* ua, const double* ub,
                         const double* uc, double ratedCurrent, double ratedVoltage,
                         double startCurrent, double zeroSeqCurrentDelta, double zeroSeqCurrent,
                         double zeroSeqVoltage, double threePhaseCurrent,
                         double hz = SystemFrequency::kDefaultHz);

// The six rows Ia, Ib, Ic, Ua, Ub, Uc of `count` samples each.
using PhaseRows = std::array<const double*, 6>;

// The selection's decision for the inception t of the rows (FindInception
// on them, or on a longer stretch they are part of): 0 where t is not
// usable (InceptionUsable) or a row is missing. SelectFaultPhase is
// FindInception followed by this.
quint32 DecideAtInception(const PhaseRows& rows, qint64 count, quint32 rate, double hz, qint64 t,
                          const Thresholds& th);

// The same decision on views of the six rows that hold only a stretch of
// the `count` samples around t: at least max(0, t - 3N - 8) .. t + 2N (a
// stretch that starts later than 0 reads the points one cycle back as the
// whole rows do). It gives what the whole rows give.
using PhaseViews = std::array<RowView, 6>;
quint32 DecideAtInception(const PhaseViews& rows, qint64 count, quint32 rate, double hz,
                          qint64 t, const Thresholds& th);

} // namespace FaultPhaseRule

#endif // FAULTPHASERULE_H
