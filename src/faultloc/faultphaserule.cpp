#include "faultphaserule.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <vector>

#include "computekernels.h"

namespace FaultPhaseRule {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The sample whose values sample k takes: the first cycle repeats the second.
qint64 Mapped(qint64 k, int N)
{
    return k < N ? k + N : k;
}

// Lowest and highest samples that from .. to map to.
ScanWindow MappedRange(qint64 from, qint64 to, int N)
{
    ScanWindow r;
    r.first = from >= N ? from : (to >= N ? qint64(N) : from + N);
    r.last = from >= N ? to : std::max(to, std::min(to, qint64(N) - 1) + N);
    return r;
}

// Three counters that vote together: all three are updated at a sample, then
// the first that has fired, in the order given, decides.
class CounterTriple
{
public:
    // 1, 2 or 3 for the first counter that has fired, 0 for none.
    int Update(bool first, bool second, bool third)
    {
        m_counters[0].Update(first);
        m_counters[1].Update(second);
        m_counters[2].Update(third);
        for (int i = 0; i < 3; ++i) {
            if (m_counters[i].Fired())
                return i + 1;
        }
        return 0;
    }

private:
    PersistenceCounter m_counters[3];
};

// x one cycle of L samples before sample k (k >= L), between samples
// where L is no whole number; the sample itself where it is whole.
double CycleBefore(RowView x, qint64 k, double cycle)
{
    // The delay of the cycle asked for last, kept: its whole part and, where
    // the cycle holds no whole number of samples, the weights between
    // samples, the same for every k. A whole cycle reads the sample itself.
    thread_local ComputeKernels::FixedDelay back;
    if (!(back.delay() == -cycle))
        back = ComputeKernels::FixedDelay(-cycle);
    return back.At(x.data, x.end - x.first, k - x.first);
}

// |RMS x(k) - RMS x(k - N)|: the change of a phase current over one cycle.
double RmsChange(RowView rms, qint64 k, int N)
{
    return std::fabs(rms[k] - rms[k - N]);
}

} // namespace

qint64 FindInception(RowView ia, RowView ib, RowView ic, qint64 n, double cycle,
                     double startCurrent)
{
    if (!(cycle >= 1.0) || !(cycle < double(n)))
        return 0;
    InceptionScan scan(cycle, startCurrent);
    return scan.Scan(ia, ib, ic, qint64(std::ceil(cycle)), n);
}

InceptionScan::InceptionScan(double cycle, double startCurrent)
    : m_back(-cycle), m_startCurrent(startCurrent)
{
}

qint64 InceptionScan::Scan(RowView ia, RowView ib, RowView ic, qint64 from, qint64 to)
{
    // A chunk at a time: each phase's change against the point one cycle
    // back (|x(k) - x(k - L)|, added to 0 and taken once: the same value),
    // whether it is over the starting current, and then the counters. While
    // every counter is at 0 a sample where no phase is over leaves them
    // there, so the counters skip ahead to the next sample where one is.
    constexpr qint64 kChunk = 1024;
    const RowView rows[3] = {ia, ib, ic};
    double change[kChunk];
    unsigned char over[3][kChunk];
    unsigned char any[kChunk];
    for (qint64 k0 = from; k0 < to; k0 += kChunk) {
        const qint64 k1 = std::min(to, k0 + kChunk);
        const qint64 n = k1 - k0;
        std::fill(any, any + n, 0);
        for (int p = 0; p < 3; ++p) {
            const RowView& row = rows[p];
            std::fill(change, change + n, 0.0);
            m_back.AddChangeRange(row.data, row.end - row.first, k0 - row.first, k1 - row.first,
                                  1.0, change);
            for (qint64 j = 0; j < n; ++j) {
                over[p][j] = change[j] > m_startCurrent ? 1 : 0;
                any[j] |= over[p][j];
            }
        }
        for (qint64 j = 0; j < n; ++j) {
            if (m_counters[0].Count() == 0 && m_counters[1].Count() == 0
                && m_counters[2].Count() == 0) {
                const void* next = std::memchr(any + j, 1, std::size_t(n - j));
                if (!next)
                    break;
                j = static_cast<const unsigned char*>(next) - any;
            }
            for (int p = 0; p < 3; ++p)
                m_counters[p].Update(over[p][j] != 0);
            if (m_counters[0].Fired() || m_counters[1].Fired() || m_counters[2].Fired())
                return k0 + j;
        }
    }
    return 0;
}

qint64 FindChange(RowView ia, RowView ib, RowView ic, qint64 n, double cycle,
                  double startCurrent)
{
    if (!(cycle >= 1.0) || !(cycle < double(n)))
        return 0;
    const RowView rows[3] = {ia, ib, ic};
    for (qint64 k = qint64(std::ceil(cycle)); k < n; ++k) {
        for (const RowView& row : rows) {
            if (std::fabs(row[k] - CycleBefore(row, k, cycle)) > startCurrent)
                return k;
        }
    }
    return 0;
}

bool InceptionUsable(qint64 t, qint64 n, int N)
{
    return N >= 1 && t >= qint64(N) + 3 && t + 2 * qint64(N) < n;
}

double CycleRms(RowView x, qint64 k, int N, const CycleFit* fit)
{
    if (!fit || fit->length() != std::size_t(N) || fit->whole()) {
        double sum = 0.0;
        for (qint64 j = k - N; j < k; ++j)
            sum += x[j] * x[j];
        return std::sqrt(sum / N);
    }
    const double* cs = fit->cosTable();
    const double* sn = fit->sinTable();
    double sum = 0.0;
    double c = 0.0;
    double s = 0.0;
    for (qint64 j = k - N, m = 0; j < k; ++j, ++m) {
        const double v = x[j];
        sum += v * v;
        c += v * cs[m];
        s += v * sn[m];
    }
    // The fundamental from the window's first sample: P = (2 / N) (X - S
    // conj X) / (1 - |S|^2), X = c - j s; then the mean square less its
    // double-frequency part Re(P^2 conj S) / 2.
    using Complex = std::complex<double>;
    const Complex leak(fit->leakRe(), fit->leakIm());
    const Complex window(c, -s);
    const Complex p =
        (2.0 / N) * (window - leak * std::conj(window)) / (1.0 - std::norm(leak));
    const double mean = sum / N - 0.5 * (p * p * std::conj(leak)).real();
    return std::sqrt(std::max(mean, 0.0));
}

CycleFit RuleFit(qint64 rate, double hz, int N)
{
    if (N < 1 || CycleFitRate::Whole(rate, hz, std::size_t(N)))
        return CycleFit();
    return CycleFit(std::size_t(N), CycleFitRate::Angle(rate, hz, 1), false);
}

double CycleChange(RowView x, RowView y, qint64 k, double cycle)
{
    return (x[k] - y[k]) - (CycleBefore(x, k, cycle) - CycleBefore(y, k, cycle));
}

CycleViews ViewsOf(const CycleRows& rows)
{
    CycleViews v;
    v.rmsIa = rows.rmsIa.View();
    v.rmsIb = rows.rmsIb.View();
    v.rmsIc = rows.rmsIc.View();
    v.rmsI0 = rows.rmsI0.View();
    v.rmsU0 = rows.rmsU0.View();
    v.deltaAb = rows.deltaAb.View();
    v.deltaBc = rows.deltaBc.View();
    v.deltaCa = rows.deltaCa.View();
    return v;
}

void ComputeCycleValues(const CycleInputs& in, int N, qint64 from, qint64 to,
                        const CycleRows& out, const CycleFit* fit)
{
    if (N < 1)
        return;
    for (qint64 k = std::max<qint64>(from, 0); k <= to; ++k) {
        const qint64 m = Mapped(k, N);
        out.rmsIa[k] = CycleRms(in.ia, m, N, fit);
        out.rmsIb[k] = CycleRms(in.ib, m, N, fit);
        out.rmsIc[k] = CycleRms(in.ic, m, N, fit);
        out.rmsI0[k] = CycleRms(in.i0, m, N, fit);
        out.rmsU0[k] = CycleRms(in.u0, m, N, fit);
        // The exact cycle where it is given and the point lies in the rows.
        const double back = in.cycle > 0.0 && double(m) >= in.cycle ? in.cycle : double(N);
        out.deltaAb[k] = CycleChange(in.ia, in.ib, m, back);
        out.deltaBc[k] = CycleChange(in.ib, in.ic, m, back);
        out.deltaCa[k] = CycleChange(in.ic, in.ia, m, back);
    }
}

Thresholds ScaledThresholds(double ratedCurrent, double ratedVoltage, double startCurrent,
                            double zeroSeqCurrentDelta, double zeroSeqCurrent,
                            double zeroSeqVoltage, double threePhaseCurrent)
{
    Thresholds th;
    th.earthChange = zeroSeqCurrentDelta * ratedCurrent;
    th.earthCurrent = zeroSeqCurrent * ratedCurrent;
    th.earthVoltage = zeroSeqVoltage * ratedVoltage;
    th.threePhase = threePhaseCurrent * ratedCurrent;
    th.startCurrent = startCurrent;
    return th;
}

ScanWindow DecisionWindow(qint64 t, int N)
{
    return {t - 3, t + 2 * qint64(N) - 1};
}

ScanWindow WorkingRange(qint64 t, int N)
{
    return {std::max<qint64>(0, t - qint64(N) - 5), t + 2 * qint64(N) - 1};
}

PairVotes PairRule(double dA, double dB, double dC)
{
    PairVotes v;
    v.ab = dA > dC && dB > dC;
    v.bc = dB > dA && dC > dA;
    v.ca = dC > dB && dA > dB;
    return v;
}

bool Energy(RowView s, qint64 k, double* energy)
{
    *energy = 0.0;
    if (k - 2 < 0)
        return false;
    *energy = s[k - 1] * s[k - 1] - s[k - 2] * s[k];
    return true;
}

double EnergyFloor(double startCurrent, int N)
{
    if (N < 1)
        return 0.0;
    const double amplitude = startCurrent * std::sin(2.0 * kPi / N);
    return amplitude * amplitude;
}

SingleVotes EnergyRule(double eAb, double eBc, double eCa, double floor)
{
    SingleVotes v;
    if (!(eAb > floor || eBc > floor || eCa > floor))
        return v;
    // The energy operator is negative only where a change row is no steady
    // sine, for instance where one fault cycle gives way to a different one
    // in an evolving fault. Such a value says nothing about the size of that
    // pair's change, and against a negative right side "E1 > 25 E2" would
    // hold for any E1: a test votes only when the pair it asks to be small
    // has an energy of at least 0 (exactly 0 for a pair the fault leaves
    // untouched), which makes the two it compares with it positive.
    v.a = eBc >= 0.0 && eAb > 25.0 * eBc && eCa > 25.0 * eBc;
    v.b = eCa >= 0.0 && eBc > 25.0 * eCa && eAb > 25.0 * eCa;
    v.c = eAb >= 0.0 && eCa > 25.0 * eAb && eBc > 25.0 * eAb;
    return v;
}

bool EarthCondition(const CycleViews& v, qint64 k, int N, const Thresholds& th)
{
    const double change = std::fabs(v.rmsI0[k] - v.rmsI0[k - N]);
    if (!(change > th.earthChange && v.rmsI0[k] > th.earthCurrent))
        return false;
    if (v.rmsU0[k] > th.earthVoltage)
        return true;
    const double phases = std::max({RmsChange(v.rmsIa, k, N), RmsChange(v.rmsIb, k, N),
                                    RmsChange(v.rmsIc, k, N)});
    return phases > 0.0 && change > kEarthCurrentShare * phases;
}

bool EarthScan(const CycleViews& v, qint64 t, int N, const Thresholds& th)
{
    const ScanWindow w = DecisionWindow(t, N);
    PersistenceCounter counter;
    for (qint64 k = w.first; k <= w.last; ++k) {
        counter.Update(EarthCondition(v, k, N, th));
        if (counter.Fired())
            return true;
    }
    return false;
}

bool ThreePhaseScan(const CycleViews& v, qint64 t, int N, const Thresholds& th)
{
    const ScanWindow w = DecisionWindow(t, N);
    PersistenceCounter counter;
    for (qint64 k = w.first; k <= w.last; ++k) {
        counter.Update(RmsChange(v.rmsIa, k, N) > th.threePhase
                       && RmsChange(v.rmsIb, k, N) > th.threePhase
                       && RmsChange(v.rmsIc, k, N) > th.threePhase);
        if (counter.Fired())
            return true;
    }
    return false;
}

int PairScan(const CycleViews& v, qint64 t, int N)
{
    const ScanWindow w = DecisionWindow(t, N);
    CounterTriple counters;
    for (qint64 k = w.first; k <= w.last; ++k) {
        const PairVotes votes = PairRule(RmsChange(v.rmsIa, k, N), RmsChange(v.rmsIb, k, N),
                                         RmsChange(v.rmsIc, k, N));
        if (const int fired = counters.Update(votes.ab, votes.bc, votes.ca))
            return fired;
    }
    return 0;
}

int SinglePhaseScan(const CycleViews& v, qint64 t, int N, const Thresholds& th)
{
    const ScanWindow w = DecisionWindow(t, N);
    const double floor = EnergyFloor(th.startCurrent, N);
    CounterTriple counters;
    for (qint64 k = w.first; k <= w.last; ++k) {
        double eAb = 0.0, eBc = 0.0, eCa = 0.0;
        SingleVotes votes;
        // Energies all need k - 2; one that cannot be formed votes for none.
        if (Energy(v.deltaAb, k, &eAb) && Energy(v.deltaBc, k, &eBc)
            && Energy(v.deltaCa, k, &eCa))
            votes = EnergyRule(eAb, eBc, eCa, floor);
        if (const int fired = counters.Update(votes.a, votes.b, votes.c))
            return fired;
    }
    return 0;
}

namespace {

using Complex = std::complex<double>;

// The phasor of x over the window of fit.length() samples from `first`,
// against the time of sample origin: the window's sums fixed for the mirror
// leak (phase referred to the sample after the window) and turned back by
// w (first + N - origin). Any window of a steady sine gives the same phasor.
Complex WindowPhasor(RowView x, qint64 first, const CycleFit& fit, qint64 origin)
{
    const int N = int(fit.length());
    const double* cs = fit.cosTable();
    const double* sn = fit.sinTable();
    double c = 0.0;
    double s = 0.0;
    for (int m = 0; m < N; ++m) {
        c += x[first + m] * cs[m];
        s += x[first + m] * sn[m];
    }
    fit.Fix(c, s);
    return (2.0 / N) * Complex(c, -s) * std::polar(1.0, -fit.angle() * double(first + N - origin));
}

// Angle from `from` to `to` in degrees, taken into -180 .. 180.
double AngleBetween(double to, double from)
{
    double d = std::remainder(to - from, 360.0);
    return d <= -180.0 ? d + 360.0 : d;
}

} // namespace

EarthFaultView ObserveEarthFault(const PhaseSamples& s, qint64 t, int N, const Thresholds& th)
{
    EarthFaultView view;
    const qint64 before = t - 3 - qint64(N); // the cycle that ends at t - 3
    const qint64 during = t + qint64(N);     // the second cycle after t
    const RowView rows[6] = {s.ia, s.ib, s.ic, s.ua, s.ub, s.uc};
    if (N < 1 || before < 0)
        return view;
    for (const RowView& row : rows) {
        if (!row.Holds(before) || !row.Holds(during + N - 1))
            return view;
    }
    const double cycle = s.cycle > 0.0 ? s.cycle : double(N);
    const CycleFit fit(std::size_t(N), 2.0 * kPi / cycle, cycle == double(N));
    Complex change[3];
    double voltageBefore[3];
    double voltageDuring[3];
    for (int p = 0; p < 3; ++p) {
        change[p] = WindowPhasor(rows[p], during, fit, t) - WindowPhasor(rows[p], before, fit, t);
        voltageBefore[p] = std::abs(WindowPhasor(rows[3 + p], before, fit, t));
        voltageDuring[p] = std::abs(WindowPhasor(rows[3 + p], during, fit, t));
    }
    const Complex a = std::polar(1.0, 2.0 * kPi / 3.0);
    const Complex zero = (change[0] + change[1] + change[2]) / 3.0;
    const Complex negative = (change[0] + a * a * change[1] + a * change[2]) / 3.0;
    const double largest =
        std::max({voltageBefore[0], voltageBefore[1], voltageBefore[2]});
    if (!(std::abs(zero) > th.startCurrent) || !(std::abs(negative) > th.startCurrent)
        || !(std::abs(negative) > std::abs(zero) / 20.0)
        || !(largest > 0.0) || !std::isfinite(largest))
        return view;
    for (int p = 0; p < 3; ++p) {
        if (!(voltageBefore[p] >= largest / 2.0))
            return view;
        view.dip[p] = 1.0 - voltageDuring[p] / voltageBefore[p];
    }
    view.angle = AngleBetween(std::arg(negative) * 180.0 / kPi, std::arg(zero) * 180.0 / kPi);
    view.valid = std::isfinite(view.angle) && std::isfinite(view.dip[0])
                 && std::isfinite(view.dip[1]) && std::isfinite(view.dip[2]);
    return view;
}

quint32 EarthFaultRule(const EarthFaultView& view)
{
    if (!view.valid)
        return kNoDecision;
    // The angle of ΔI2 against ΔI0 of an earth fault of A, B, C alone, and
    // the earth fault of the other two phases when A, B, C is healthy.
    static const double kPhaseAngle[3] = {0.0, -120.0, 120.0};
    static const quint32 kOthersEarth[3] = {kPhaseBCEarth, kPhaseCAEarth, kPhaseABEarth};
    constexpr double kClearDip = 0.05;
    quint32 found = kNoDecision;
    int fits = 0;
    for (int p = 0; p < 3; ++p) {
        const double off = AngleBetween(view.angle, kPhaseAngle[p]);
        const double own = view.dip[p];
        const double next = view.dip[(p + 1) % 3];
        const double last = view.dip[(p + 2) % 3];
        // Phase p alone.
        if (std::fabs(off) < 30.0 && own - next > kClearDip && own - last > kClearDip) {
            found = quint32(kPhaseAEarth + p);
            ++fits;
        }
        // The two others, p healthy: BC-E for A, CA-E for B, AB-E for C.
        if (off > -90.0 && off < 30.0 && next - own > kClearDip && last - own > kClearDip) {
            found = kOthersEarth[p];
            ++fits;
        }
    }
    return fits == 1 ? found : kNoDecision;
}

quint32 DecideFaultPhase(const CycleViews& v, qint64 t, int N, const Thresholds& th,
                         const PhaseSamples* phases)
{
    if (EarthScan(v, t, N, th)) {
        if (const int phase = SinglePhaseScan(v, t, N, th))
            return quint32(kPhaseAEarth + phase - 1);
        if (phases) {
            if (const quint32 code = EarthFaultRule(ObserveEarthFault(*phases, t, N, th)))
                return code;
        }
        if (const int pair = PairScan(v, t, N))
            return quint32(kPhaseABEarth + pair - 1);
        return kNoDecision;
    }
    if (ThreePhaseScan(v, t, N, th))
        return kPhaseABC;
    if (const int pair = PairScan(v, t, N))
        return quint32(kPhaseAB + pair - 1);
    return kNoDecision;
}

quint32 SelectFaultPhase(quint32 n, quint32 rate, const double* ia, const double* ib,
                         const double* ic, const double* ua, const double* ub,
                         const double* uc, double ratedCurrent, double ratedVoltage,
                         double startCurrent, double zeroSeqCurrentDelta, double zeroSeqCurrent,
                         double zeroSeqVoltage, double threePhaseCurrent, double hz)
{
    const int N = CycleLength(rate, hz);
    if (N < 1 || n == 0 || !ia || !ib || !ic || !ua || !ub || !uc)
        return kNoDecision;
    const qint64 count = n;
    const qint64 t = FindInception(RowView(ia, count), RowView(ib, count), RowView(ic, count),
                                   count, SystemFrequency::ExactCycleSamples(rate, hz),
                                   startCurrent);
    const PhaseRows rows{{ia, ib, ic, ua, ub, uc}};
    return DecideAtInception(rows, count, rate, hz, t,
                             ScaledThresholds(ratedCurrent, ratedVoltage, startCurrent,
                                              zeroSeqCurrentDelta, zeroSeqCurrent,
                                              zeroSeqVoltage, threePhaseCurrent));
}

quint32 DecideAtInception(const PhaseRows& rows, qint64 count, quint32 rate, double hz, qint64 t,
                          const Thresholds& th)
{
    if (std::any_of(rows.begin(), rows.end(), [](const double* r) { return !r; }))
        return kNoDecision;
    PhaseViews views;
    for (std::size_t r = 0; r < rows.size(); ++r)
        views[r] = RowView(rows[r], count);
    return DecideAtInception(views, count, rate, hz, t, th);
}

quint32 DecideAtInception(const PhaseViews& rows, qint64 count, quint32 rate, double hz,
                          qint64 t, const Thresholds& th)
{
    const int N = CycleLength(rate, hz);
    if (!InceptionUsable(t, count, N)
        || std::any_of(rows.begin(), rows.end(), [](const RowView& r) { return !r.data; }))
        return kNoDecision;
    const RowView& ia = rows[0];
    const RowView& ib = rows[1];
    const RowView& ic = rows[2];
    const RowView& ua = rows[3];
    const RowView& ub = rows[4];
    const RowView& uc = rows[5];

    // The residual sums, only where the cycle values of the working range
    // read them.
    const ScanWindow range = WorkingRange(t, N);
    const ScanWindow mapped = MappedRange(range.first, range.last, N);
    const qint64 sumFirst = mapped.first - N;
    const qint64 sumEnd = mapped.last + 1;
    std::vector<double> i0(std::size_t(sumEnd - sumFirst));
    std::vector<double> u0(i0.size());
    for (qint64 k = sumFirst; k < sumEnd; ++k) {
        i0[std::size_t(k - sumFirst)] = ia[k] + ib[k] + ic[k];
        u0[std::size_t(k - sumFirst)] = ua[k] + ub[k] + uc[k];
    }
    CycleInputs in;
    in.cycle = SystemFrequency::ExactCycleSamples(rate, hz);
    in.ia = ia;
    in.ib = ib;
    in.ic = ic;
    in.i0 = RowView(i0.data(), sumFirst, sumEnd);
    in.u0 = RowView(u0.data(), sumFirst, sumEnd);

    const qint64 width = range.last - range.first + 1;
    std::vector<double> work(std::size_t(8 * width), 0.0);
    auto row = [&](int r) {
        return WorkRow(work.data() + r * width, range.first, range.last + 1);
    };
    CycleRows cycleRows;
    cycleRows.rmsIa = row(0);
    cycleRows.rmsIb = row(1);
    cycleRows.rmsIc = row(2);
    cycleRows.rmsI0 = row(3);
    cycleRows.rmsU0 = row(4);
    cycleRows.deltaAb = row(5);
    cycleRows.deltaBc = row(6);
    cycleRows.deltaCa = row(7);
    const CycleFit fit = RuleFit(rate, hz, N);
    ComputeCycleValues(in, N, range.first, range.last, cycleRows, &fit);
    const PhaseSamples phases{ia, ib, ic, ua, ub, uc, in.cycle};
    return DecideFaultPhase(ViewsOf(cycleRows), t, N, th, &phases);
}

} // namespace FaultPhaseRule
