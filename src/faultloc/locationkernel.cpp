#include "locationkernel.h"

#include <cmath>
#include <limits>

#include "computekernels.h"
#include "faultphaserule.h"

namespace LocationKernel {

namespace {

// The constants of the location rules (not to full precision).
const double kTwoPi = 6.28318530718;
const double kDegToRad = 0.0174533;
const Phasor kA(-0.5, 0.8660254);   // the sequence operator a
const Phasor kA2(-0.5, -0.8660254); // and a^2

bool Finite(const Phasor& z)
{
    return std::isfinite(z.real()) && std::isfinite(z.imag());
}

// A usable divisor: finite and not zero.
bool Divisor(double d)
{
    return std::isfinite(d) && d != 0.0;
}

bool Divisor(const Phasor& z)
{
    return Finite(z) && z != Phasor(0.0, 0.0);
}

// A divisor that is the imaginary part of a product of two phasors (or
// the like) and lies below this share of the product of their magnitudes is
// zero but for rounding: the two are in line to within a nanoradian, and the
// quotient would multiply the rounding of its numerator by 1e9 or more.
const double kRoundingShare = 1e-9;

bool Divisor(double d, double scale)
{
    return Divisor(d) && std::fabs(d) > kRoundingShare * scale;
}

struct EndArrays
{
    const double* current[3];
    const double* voltage[3];
};

EndArrays Arrays(const EndRecord& end)
{
    return {{end.ia, end.ib, end.ic}, {end.ua, end.ub, end.uc}};
}

bool HasArrays(const EndRecord& end)
{
    return end.ia && end.ib && end.ic && end.ua && end.ub && end.uc && end.i0;
}

// The loop current and loop voltage of a loop; an earth loop's current is
// the phase current plus earthWeight times 3I0 (0 gives the plain current).
LoopSeries LoopCurrent(const EndRecord& end, const FaultLoop& loop, double earthWeight)
{
    const EndArrays a = Arrays(end);
    LoopSeries s;
    s.first = a.current[loop.phase];
    if (loop.kind == LoopKind::Earth) {
        if (earthWeight != 0.0) {
            s.second = end.i0;
            s.weight = earthWeight;
        }
    } else {
        s.second = a.current[loop.otherPhase];
        s.weight = -1.0;
    }
    return s;
}

LoopSeries LoopVoltage(const EndRecord& end, const FaultLoop& loop)
{
    const EndArrays a = Arrays(end);
    LoopSeries s;
    s.first = a.voltage[loop.phase];
    if (loop.kind == LoopKind::Phases) {
        s.second = a.voltage[loop.otherPhase];
        s.weight = -1.0;
    }
    return s;
}

// Line data a line can have: a positive length and positive reactances,
// resistances of at least 0 (0: neglected), all finite. The zero-sequence
// constants only where the rule reads them.
bool Positive(double x)
{
    return std::isfinite(x) && x > 0.0;
}

bool NotNegative(double x)
{
    return std::isfinite(x) && x >= 0.0;
}

bool UsableLine(const LineConstants& line, bool zeroSequence)
{
    return Positive(line.length) && Positive(line.x1) && NotNegative(line.r1)
           && (!zeroSequence || (Positive(line.x0) && NotNegative(line.r0)));
}

Location NotComputed(qint64 inception = 0)
{
    Location l;
    l.outcome = Outcome::NotComputed;
    l.inception = inception;
    return l;
}

// An end fit for a two-ended location: its inception, or -1.
qint64 TwoEndedInception(const EndRecord& end)
{
    const qint64 N = CycleLength(end.rate, end.systemHz);
    if (N < 1 || end.count < N)
        return -1;
    const qint64 inc = FindInception(end);
    if (inc < N + 3 || inc < 2 * N || inc >= end.count - 2 * N)
        return -1;
    return inc;
}

} // namespace

qint64 CycleLength(qint64 rate, double hz)
{
    return SystemFrequency::CycleSamples(rate, hz);
}

double LoopSeries::At(qint64 k) const
{
    double v = first[k];
    if (second)
        v += weight * second[k];
    if (lag > 0.0) {
        // Samples 0 .. k lie in the arrays.
        const double at = double(k) - lag;
        double earlier = ComputeKernels::ValueAt(first, k + 1, at);
        if (second)
            earlier += weight * ComputeKernels::ValueAt(second, k + 1, at);
        v -= earlier;
    }
    return v;
}

CycleFit EndFit(qint64 rate, double hz, qint64 N, int order)
{
    if (N < 1)
        return CycleFit();
    const bool whole = CycleFitRate::Whole(rate, hz, std::size_t(N));
    return CycleFit(std::size_t(N),
                    whole ? kTwoPi / double(N) * order
                          : CycleFitRate::Angle(rate, hz, unsigned(std::max(order, 0))),
                    whole);
}

Phasor CycleSums(const LoopSeries& x, qint64 start, const CycleFit& fit)
{
    const qint64 N = qint64(fit.length());
    if (N < 1 || !x.first)
        return Phasor();
    if (!fit.whole() && x.lag > 0) {
        // The fault component of a window that is no whole cycle: the
        // window less the one lag samples earlier, that one's phasor turned
        // on by lag samples (the same sine then cancels exactly).
        LoopSeries plain = x;
        plain.lag = 0;
        return CycleSums(plain, start, fit)
               - CycleSums(plain, start - x.lag, fit)
                     * std::polar(1.0, fit.angle() * double(x.lag));
    }
    const double* cs = fit.cosTable();
    const double* sn = fit.sinTable();
    double re = 0.0;
    double im = 0.0;
    for (qint64 j = 0; j < N; ++j) {
        const double v = x.At(start + j);
        re += v * cs[j];
        im -= v * sn[j];
    }
    if (!fit.whole()) {
        double s = -im;
        fit.Fix(re, s);
        im = -s;
    }
    return Phasor(re, im);
}

Phasor CycleSums(const LoopSeries& x, qint64 start, qint64 N, int order)
{
    if (N < 1 || !x.first)
        return Phasor();
    return CycleSums(x, start, CycleFit(std::size_t(N), kTwoPi / double(N) * order, true));
}

Phasor CyclePhasor(const LoopSeries& x, qint64 start, const CycleFit& fit)
{
    if (fit.length() < 1)
        return Phasor();
    return CycleSums(x, start, fit) * (2.0 / double(fit.length()));
}

Phasor CyclePhasor(const LoopSeries& x, qint64 start, qint64 N)
{
    if (N < 1)
        return Phasor();
    return CycleSums(x, start, N) * (2.0 / double(N));
}

Phasor RotateCurrent(const Phasor& current, bool enabled, double angleDeg)
{
    if (!enabled)
        return current;
    const double t = kDegToRad * angleDeg;
    const double c = std::cos(t);
    const double s = std::sin(t);
    return Phasor(current.real() * c + current.imag() * s,
                  current.imag() * c - current.real() * s);
}

FaultLoop SelectLoop(int faultType)
{
    FaultLoop loop;
    switch (faultType) {
    case 1:
    case 2:
    case 3:
        loop.kind = LoopKind::Earth;
        loop.phase = faultType - 1;
        break;
    case 4:
    case 7:
    case 10:
        loop = {LoopKind::Phases, 0, 1};
        break;
    case 5:
    case 8:
        loop = {LoopKind::Phases, 1, 2};
        break;
    case 6:
    case 9:
        loop = {LoopKind::Phases, 2, 0};
        break;
    default:
        break;
    }
    return loop;
}

void PositiveSequence(const EndRecord& end, qint64 start, qint64 N, qint64 lag, Phasor& i1,
                      Phasor& u1)
{
    const CycleFit fit = EndFit(end.rate, end.systemHz, N);
    const EndArrays a = Arrays(end);
    Phasor sums[2][3];
    for (int p = 0; p < 3; ++p) {
        LoopSeries c;
        c.first = a.current[p];
        c.lag = lag;
        LoopSeries u;
        u.first = a.voltage[p];
        u.lag = lag;
        sums[0][p] = CycleSums(c, start, fit);
        sums[1][p] = CycleSums(u, start, fit);
    }
    i1 = (sums[0][0] + kA * sums[0][1] + kA2 * sums[0][2]) / double(N);
    u1 = (sums[1][0] + kA * sums[1][1] + kA2 * sums[1][2]) / double(N);
    i1 = RotateCurrent(i1, end.shiftEnabled, end.shiftAngle);
}

qint64 FindInception(const EndRecord& end)
{
    const qint64 N = CycleLength(end.rate, end.systemHz);
    if (N < 1 || N > end.count || N > std::numeric_limits<int>::max() || !end.ia || !end.ib
        || !end.ic)
        return 0;
    using FaultPhaseRule::RowView;
    return FaultPhaseRule::FindInception(RowView(end.ia, end.count), RowView(end.ib, end.count),
                                         RowView(end.ic, end.count), end.count,
                                         SystemFrequency::ExactCycleSamples(end.rate, end.systemHz),
                                         end.startThreshold);
}

Phasor EarthLoopImpedance(const Phasor& u, const Phasor& i, const Phasor& residual,
                          const LineConstants& line)
{
    const Phasor z1(line.r1, line.x1);
    const Phasor z0(line.r0, line.x0);
    if (!Divisor(z1) || !Finite(z0))
        return Phasor();
    const Phasor compensated = i + (z0 - z1) / (3.0 * z1) * residual;
    if (!Divisor(compensated) || !Finite(u))
        return Phasor();
    const Phasor z = u / compensated;
    return Finite(z) ? z : Phasor();
}

Location LocateOneEnd(int faultType, const EndRecord& end, const LineConstants& line)
{
    const qint64 N = CycleLength(end.rate, end.systemHz);
    if (end.count <= 0 || N < 1 || end.count < N || !HasArrays(end))
        return Location();
    const qint64 inc = FindInception(end);
    const FaultLoop loop = SelectLoop(faultType);
    // The window, one cycle from one and a half cycles after the inception,
    // and (phase loops) its reference three cycles earlier must lie inside
    // the record.
    const qint64 start = OneEndWindow(inc, N);
    if (inc < N + 3 || start + N > end.count || loop.kind == LoopKind::None
        || !UsableLine(line, loop.kind == LoopKind::Earth))
        return NotComputed(inc);
    // The phase-loop reference lies three cycles before the window, not two:
    // the window starts one and a half cycles after the inception, so two
    // cycles back would start half a cycle before it and end inside the
    // fault, whose current would then be part of the "pre-fault" load
    // current taken away (a 5 ohm B-C fault lands 0.5 km off). Three cycles
    // back the reference cycle ends before the inception.
    // Three cycles as they are, whole samples or not: the load current of
    // the reference cycle then cancels in the fault component.
    const double lag = 3.0 * SystemFrequency::ExactCycleSamples(end.rate, end.systemHz);
    if (loop.kind == LoopKind::Phases && double(start) - lag < 0.0)
        return NotComputed(inc);

    LoopSeries second;
    if (loop.kind == LoopKind::Earth) {
        second.first = end.i0;
    } else {
        second = LoopCurrent(end, loop, 0.0);
        second.lag = lag;
    }
    const CycleFit fit = EndFit(end.rate, end.systemHz, N);
    const Phasor I = RotateCurrent(CyclePhasor(LoopCurrent(end, loop, 0.0), start, fit),
                                   end.shiftEnabled, end.shiftAngle);
    const Phasor I2 = RotateCurrent(CyclePhasor(second, start, fit), end.shiftEnabled,
                                    end.shiftAngle);
    const Phasor U = CyclePhasor(LoopVoltage(end, loop), start, fit);
    const Phasor Z1(line.r1, line.x1);

    Location result = NotComputed(inc);
    if (loop.kind == LoopKind::Earth) {
        const Phasor Z0(line.r0, line.x0);
        const Phasor I0 = I2 / 3.0;
        const Phasor V = (I - I0) * Z1 + I0 * Z0;
        const double den = (V * std::conj(I0)).imag();
        if (!Divisor(den, std::abs(V) * std::abs(I0)))
            return result;
        const double m = (U * std::conj(I0)).imag() / den;
        result.distance = m * line.length;
        result.impedance = 0.0;
        result.earthLoopImpedance = std::abs(EarthLoopImpedance(U, I, I2, line));
    } else {
        if (!Divisor(I) || !Divisor(line.x1))
            return result;
        const Phasor K = I2 / I;
        const Phasor Z = U / I;
        // The multiple of K that takes Z onto the line angle, written with
        // x1 and r1 rather than their quotient: r1 = 0 is the limit.
        const double g = Z.real() * line.x1 - Z.imag() * line.r1;
        const double h = K.real() * line.x1 - K.imag() * line.r1;
        if (!Divisor(h, std::abs(K) * std::hypot(line.r1, line.x1)))
            return result;
        const Phasor Zc = Z - K * (g / h);
        result.impedance = std::abs(Zc);
        result.distance = line.length * Zc.imag() / line.x1;
    }
    if (!std::isfinite(result.distance) || !std::isfinite(result.impedance)) {
        result.distance = 0.0;
        result.impedance = 0.0;
        return result;
    }
    result.outcome = Outcome::Computed;
    return result;
}

Location LocateTwoEnds(int faultType, const EndRecord& local, const EndRecord& remote,
                       double compFactor, const LineConstants& line)
{
    const qint64 NM = CycleLength(local.rate, local.systemHz);
    if (local.count <= 0 || NM < 1 || local.count < NM || !HasArrays(local) || !HasArrays(remote))
        return Location();
    const qint64 NN = CycleLength(remote.rate, remote.systemHz);
    const FaultLoop loop = SelectLoop(faultType);
    const double z1 = std::hypot(line.r1, line.x1);
    if (NN < 1 || remote.count < NN || loop.kind == LoopKind::None || !Divisor(z1)
        || !UsableLine(line, false) || !std::isfinite(compFactor))
        return NotComputed();
    const qint64 incM = TwoEndedInception(local);
    const qint64 incN = TwoEndedInception(remote);
    if (incM < 0 || incN < 0)
        return NotComputed();

    const Phasor Z1(line.r1, line.x1);
    // Pre-fault cycle of each end, the one ending a cycle before its
    // inception, carried across the line to the other end.
    Phasor i1M, u1M, i1N, u1N;
    PositiveSequence(local, incM - 2 * NM, NM, 0, i1M, u1M);
    PositiveSequence(remote, incN - 2 * NN, NN, 0, i1N, u1N);
    const Phasor wM = u1M - i1M * Z1;
    const Phasor wN = u1N - i1N * Z1;
    Location result = NotComputed();
    if (!Divisor(u1N) || !Divisor(wN))
        return result;
    const Phasor S = (wM / u1N + u1M / wN) / 2.0;
    result.alignment = S;

    // Fault cycle: the second cycle after each inception.
    const CycleFit fitM = EndFit(local.rate, local.systemHz, NM);
    const CycleFit fitN = EndFit(remote.rate, remote.systemHz, NN);
    const Phasor IM = RotateCurrent(
        CyclePhasor(LoopCurrent(local, loop, compFactor), incM + NM, fitM), local.shiftEnabled,
        local.shiftAngle);
    const Phasor UM = CyclePhasor(LoopVoltage(local, loop), incM + NM, fitM);
    const Phasor IN = RotateCurrent(
        CyclePhasor(LoopCurrent(remote, loop, compFactor), incN + NN, fitN),
        remote.shiftEnabled, remote.shiftAngle);
    const Phasor UN = CyclePhasor(LoopVoltage(remote, loop), incN + NN, fitN);
    // S aligns the ends' pre-fault windows; each fault window lies 3N
    // samples later. Where that is no whole number of cycles (N samples of
    // a cycle that holds no whole number of them), the ends' fault phasors
    // are turned back by those samples, so that S aligns them too.
    const Phasor backM = fitM.whole() ? Phasor(1.0, 0.0)
                                      : std::polar(1.0, -fitM.angle() * double(3 * NM));
    const Phasor backN = fitN.whole() ? Phasor(1.0, 0.0)
                                      : std::polar(1.0, -fitN.angle() * double(3 * NN));
    const Phasor INs = IN * backN * S;
    const Phasor UNs = UN * backN * S;
    const Phasor D = UM * backM - UNs + INs * Z1;
    const Phasor T = IM * backM + INs;
    if (!Divisor(T))
        return result;
    const Phasor Zf = D / T;
    const double impedance = std::abs(Zf);
    const double distance = line.length * impedance / z1;
    if (!std::isfinite(impedance) || !std::isfinite(distance) || !Finite(S))
        return result;
    result.outcome = Outcome::Computed;
    result.impedance = impedance;
    result.distance = distance;
    return result;
}

namespace {

EndRecord EndOf(unsigned int count, unsigned int rate, const double* ia, const double* ib,
                const double* ic, const double* ua, const double* ub, const double* uc,
                const double* i0, double startThreshold, bool shiftEnabled, double shiftAngle,
                double systemHz)
{
    EndRecord end;
    end.count = count;
    end.rate = rate;
    end.systemHz = systemHz;
    end.ia = ia;
    end.ib = ib;
    end.ic = ic;
    end.ua = ua;
    end.ub = ub;
    end.uc = uc;
    end.i0 = i0;
    end.startThreshold = startThreshold;
    end.shiftEnabled = shiftEnabled;
    end.shiftAngle = shiftAngle;
    return end;
}

} // namespace

void LocateSingleEnded(int faultType, unsigned int sampleCount, unsigned int sampleRate,
                       const double* ia, const double* ib, const double* ic, const double* ua,
                       const double* ub, const double* uc, const double* i0, bool shiftEnabled,
                       double shiftAngle, double r1, double x1, double r0, double x0,
                       double lineLength, double startThreshold, double* impedance,
                       double* distance, double systemHz)
{
    const EndRecord end = EndOf(sampleCount, sampleRate, ia, ib, ic, ua, ub, uc, i0,
                                startThreshold, shiftEnabled, shiftAngle, systemHz);
    const Location l = LocateOneEnd(faultType, end, {r1, x1, r0, x0, lineLength});
    const bool computed = l.outcome == Outcome::Computed;
    // A record rejected as a whole leaves both results unset; past that the
    // impedance is 0 unless a phase loop was located.
    if (impedance)
        *impedance = l.outcome == Outcome::Rejected ? kNotComputed : computed ? l.impedance : 0.0;
    if (distance)
        *distance = computed ? l.distance : kNotComputed;
}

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
                       double localHz, double remoteHz)
{
    const EndRecord local = EndOf(localCount, localRate, localIa, localIb, localIc, localUa,
                                  localUb, localUc, localI0, startThreshold, localShiftEnabled,
                                  localShiftAngle, localHz);
    const EndRecord remote = EndOf(remoteCount, remoteRate, remoteIa, remoteIb, remoteIc,
                                   remoteUa, remoteUb, remoteUc, remoteI0, startThreshold,
                                   remoteShiftEnabled, remoteShiftAngle, remoteHz);
    LineConstants line;
    line.r1 = r1;
    line.x1 = x1;
    line.length = lineLength;
    const Location l = LocateTwoEnds(faultType, local, remote, compFactor, line);
    const bool computed = l.outcome == Outcome::Computed;
    if (impedance)
        *impedance = computed ? l.impedance : kNotComputed;
    if (distance)
        *distance = computed ? l.distance : kNotComputed;
}

} // namespace LocationKernel
