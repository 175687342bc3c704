#ifndef FAULTFIXTURE_H
#define FAULTFIXTURE_H

// Three-phase fault records of known fault type, for the fault phase
// selection, the sample-array library and fault location tests. Header only,
// free of widgets.
//
// Signals at f = 50 Hz (or the setup's frequency), sample k at time k / rate
// (rate 1000 Hz and 400 samples unless given): a phasor M∠θ stands for the
// instantaneous value
//     x(k) = M sin(2 pi f k / rate + θ)      (M the peak value).
// Phase angles: p = 0, 1, 2 for A, B, C.
//  - Before the fault sample s, every phase is healthy: current
//    1∠(-20° - 120° p) A, voltage 81.6∠(-120° p) V.
//  - From s on, in an earth fault (A-E, B-E, C-E, AB-E, BC-E, CA-E) or in
//    ABC, each faulted phase carries 20∠(-80° - 120° p) A and its voltage
//    falls to 0.3 of its healthy value.
//  - From s on, in a fault between X and Y (AB, BC, CA), X gains and Y loses
//    20∠(φ + 10°) A, φ the mean of the two phases' angles (A 0°, B -120°,
//    C 120°: AB -60°, BC 0°, CA 60°); both voltages fall to 0.6 of their
//    healthy values.
//  - Unfaulted phases keep their healthy current and voltage.
//  - With a growth g, an evolving fault: the fault currents above are
//    multiplied by (1 + g)^m in the m-th whole cycle after s (m = 0 in the
//    first fault cycle), cycles of rate / 50 samples.
//  - With an offset time constant tau > 0, each fault current M∠θ starts
//    with the decaying offset of a real fault current: it is
//    M (sin(2 pi 50 k / rate + θ) - sin(2 pi 50 s / rate + θ) e^(-(k - s) / (rate tau))),
//    so it starts from 0 at s.
//
// The fault kinds carry the fault-type codes 1 .. 10 of the selection.

#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <memory>
#include <vector>

#include "ccomtradefile.h"

namespace FaultFixture {

constexpr double kPi = 3.14159265358979323846;

enum class Fault {
    None = 0,
    AE = 1,
    BE = 2,
    CE = 3,
    AB = 4,
    BC = 5,
    CA = 6,
    ABE = 7,
    BCE = 8,
    CAE = 9,
    ABC = 10,
};

inline int Code(Fault fault)
{
    return int(fault);
}

// "A-E", "AB", "ABC", ... "healthy".
inline QString Label(Fault fault)
{
    static const char* const kLabels[] = {"healthy", "A-E",  "B-E",  "C-E",  "AB", "BC",
                                          "CA",      "AB-E", "BC-E", "CA-E", "ABC"};
    return QString::fromLatin1(kLabels[int(fault)]);
}

// Whether phase p (0 A, 1 B, 2 C) is faulted, and whether the fault
// involves earth (ABC counts as without).
inline bool Faulted(Fault fault, int p)
{
    static const char* const kPhases[] = {"", "A", "B", "C", "AB", "BC", "CA",
                                          "AB", "BC", "CA", "ABC"};
    return QString::fromLatin1(kPhases[int(fault)]).contains(QLatin1Char(char('A' + p)));
}
inline bool Earth(Fault fault)
{
    return fault == Fault::AE || fault == Fault::BE || fault == Fault::CE
           || fault == Fault::ABE || fault == Fault::BCE || fault == Fault::CAE;
}
inline bool PhaseToPhase(Fault fault)
{
    return fault == Fault::AB || fault == Fault::BC || fault == Fault::CA;
}

struct Setup
{
    Fault fault = Fault::AE;
    int faultSample = 150; // s
    double rate = 1000.0;
    int samples = 400;
    // Rounds every value to this step (0: exact values).
    double step = 0.0;
    // Growth of the fault currents per cycle after the first fault cycle.
    double growth = 0.0;
    // Time constant of the fault currents' decaying offset, seconds (0:
    // none).
    double offsetTau = 0.0;
    // f, the frequency of every signal, in Hz.
    double frequency = 50.0;
};

// The six series, indexes 0 .. 5 for Ia, Ib, Ic, Ua, Ub, Uc.
struct Signals
{
    std::array<std::vector<double>, 6> rows;
    const std::vector<double>& ia() const { return rows[0]; }
    const std::vector<double>& ib() const { return rows[1]; }
    const std::vector<double>& ic() const { return rows[2]; }
    const std::vector<double>& ua() const { return rows[3]; }
    const std::vector<double>& ub() const { return rows[4]; }
    const std::vector<double>& uc() const { return rows[5]; }
    int size() const { return int(rows[0].size()); }
    // 3I0 = Ia + Ib + Ic and 3U0 = Ua + Ub + Uc, sample by sample.
    std::vector<double> residualCurrent() const { return SumOf(0); }
    std::vector<double> residualVoltage() const { return SumOf(3); }

private:
    std::vector<double> SumOf(std::size_t first) const
    {
        std::vector<double> sum(rows[first].size());
        for (std::size_t k = 0; k < sum.size(); ++k)
            sum[k] = rows[first][k] + rows[first + 1][k] + rows[first + 2][k];
        return sum;
    }
};

// M sin(2 pi f k / rate + θ), θ in degrees.
inline double Phasor(double m, double thetaDeg, int k, double rate, double f = 50.0)
{
    return m * std::sin(2.0 * kPi * f * k / rate + thetaDeg * kPi / 180.0);
}

// A fault current M∠θ from sample s on, with the decaying offset of time
// constant tau (seconds; none for tau <= 0).
inline double FaultCurrent(double m, double thetaDeg, int k, int s, double rate, double tau,
                           double f = 50.0)
{
    double i = Phasor(m, thetaDeg, k, rate, f);
    if (tau > 0.0)
        i -= Phasor(m, thetaDeg, s, rate, f) * std::exp(-(k - s) / (rate * tau));
    return i;
}

inline Signals Generate(const Setup& setup)
{
    static const double kAngle[3] = {0.0, -120.0, 120.0};
    Signals out;
    for (auto& row : out.rows)
        row.assign(std::size_t(std::max(0, setup.samples)), 0.0);
    // The pair of a fault between two phases: X, Y and the angle of the
    // current that X gains and Y loses.
    int x = -1, y = -1;
    if (setup.fault == Fault::AB) {
        x = 0;
        y = 1;
    } else if (setup.fault == Fault::BC) {
        x = 1;
        y = 2;
    } else if (setup.fault == Fault::CA) {
        x = 2;
        y = 0;
    }
    const double pairAngle = x >= 0 ? (kAngle[x] + kAngle[y]) / 2.0 + 10.0 : 0.0;
    for (int k = 0; k < setup.samples; ++k) {
        const bool faultOn = setup.fault != Fault::None && k >= setup.faultSample;
        const int cycle = std::max(1, int(setup.rate / setup.frequency));
        const double grown =
            faultOn ? std::pow(1.0 + setup.growth, (k - setup.faultSample) / cycle) : 1.0;
        for (int p = 0; p < 3; ++p) {
            const double f = setup.frequency;
            double i = Phasor(1.0, -20.0 + kAngle[p], k, setup.rate, f);
            double u = Phasor(81.6, kAngle[p], k, setup.rate, f);
            if (faultOn && Faulted(setup.fault, p)) {
                if (PhaseToPhase(setup.fault)) {
                    i += (p == x ? 1.0 : -1.0)
                         * FaultCurrent(20.0 * grown, pairAngle, k, setup.faultSample,
                                        setup.rate, setup.offsetTau, f);
                    u *= 0.6;
                } else {
                    i = FaultCurrent(20.0 * grown, -80.0 + kAngle[p], k, setup.faultSample,
                                     setup.rate, setup.offsetTau, f);
                    u *= 0.3;
                }
            }
            if (setup.step > 0.0) {
                i = std::round(i / setup.step) * setup.step;
                u = std::round(u / setup.step) * setup.step;
            }
            out.rows[std::size_t(p)][std::size_t(k)] = i;
            out.rows[std::size_t(p + 3)][std::size_t(k)] = u;
        }
    }
    return out;
}

inline Signals Generate(Fault fault, int faultSample, double step = 0.0)
{
    Setup setup;
    setup.fault = fault;
    setup.faultSample = faultSample;
    setup.step = step;
    return Generate(setup);
}

// A record of one segment at the setup's rate holding the signals as
// channels IA, IB, IC, UA, UB, UC (in that order; units "A" and "V") with
// factors a and b: raw = round((value - b) / a), so a x raw + b is the value
// within a / 2. Line frequency lineFreq (50 Hz unless given).
inline std::unique_ptr<CComtradeFile> Record(const Signals& waves, double rate = 1000.0,
                                             double a = 0.01, double b = 0.0,
                                             double lineFreq = 50.0)
{
    static const char* const kNames[] = {"IA", "IB", "IC", "UA", "UB", "UC"};
    auto record = std::make_unique<CComtradeFile>();
    const int n = waves.size();
    for (int c = 0; c < 6; ++c) {
        CAnaChannel channel;
        channel.m_index = c + 1;
        channel.m_name = QString::fromLatin1(kNames[c]);
        channel.m_unit = c < 3 ? QStringLiteral("A") : QStringLiteral("V");
        channel.m_a = a;
        channel.m_b = b;
        channel.m_raw.resize(n);
        const std::vector<double>& values = waves.rows[std::size_t(c)];
        for (int k = 0; k < n; ++k)
            channel.m_raw[k] = int(std::lround((values[std::size_t(k)] - b) / a));
        channel.m_valid = QBitArray(n, true);
        record->m_analogs.append(channel);
    }
    record->m_analogCount = 6;
    record->m_totalChannels = 6;
    record->m_lineFreq = lineFreq;
    record->m_rateCount = 1;
    record->m_sampleRates = {rate};
    record->m_sampleCounts = {n};
    return record;
}

// ---- Faults on a line fed from both ends -----------------------------------
//
// A line S-R built from its three sequence networks (k = 0, 1, 2), so that
// the fault type is known by construction, with a source behind each end
// (ZSk behind S, ZRk behind R), a fault at m of the line from S and
// a fault resistance Rf; impedances in primary ohms, recorded at either end
// in secondary values through the CT and VT ratios. Before the fault S holds
// the voltage US on phase A and the line carries the load IS from S to R,
// both positive-sequence sets; R holds UR = US - ZL1 IS and carries -IS
// into the line (charging neglected). The fault's pre-fault voltage is
// E = US - m ZL1 IS.
// Fault currents, in the sequence components of the special phase (the
// faulted one of a single-phase fault, the healthy one of the others), with
// Zk = (ZSk + m ZLk) || (ZRk + (1 - m) ZLk) and E that phase's pre-fault
// voltage:
//  - single phase to earth: IF1 = IF2 = IF0 = E / (Z1 + Z2 + Z0 + 3 Rf);
//  - two phases to earth: IF1 = E / (Z1 + Z2 || (Z0 + 3 Rf)),
//    IF2 = -IF1 (Z0 + 3 Rf) / (Z2 + Z0 + 3 Rf), IF0 = -IF1 Z2 / (Z2 + Z0 + 3 Rf);
//  - between two phases (Rf between them): IF1 = -IF2 = E / (Z1 + Z2 + Rf),
//    IF0 = 0;
//  - three phases (Rf a phase to their common point): IF1 = E / (Z1 + Rf),
//    IF2 = IF0 = 0.
// S carries the share CSk = (ZRk + (1 - m) ZLk) / (ZSk + ZLk + ZRk) of each,
// R the share CRk = (ZSk + m ZLk) / (ZSk + ZLk + ZRk): ΔIk = Ck IFk into the
// line, and the end's voltages change by ΔUk = -Zk' ΔIk (Zk' the source
// behind it). The special phase p takes x0 + x1 + x2, the phase after it
// x0 + a² x1 + a x2, the one after that x0 + a x1 + a² x2. From the fault
// sample on each phase carries its pre-fault value plus that change; a
// phasor X (r.m.s.) stands for sqrt(2) |X| sin(2 pi f k / rate + arg X).
enum class LineEnd { S, R };

struct TwoEndedLine
{
    std::array<std::complex<double>, 3> line;    // ZLk, k = 0, 1, 2
    std::array<std::complex<double>, 3> sourceS; // ZSk
    std::array<std::complex<double>, 3> sourceR; // ZRk
    double m = 0.5;
    double rf = 0.0;
    double ct = 1.0; // primary amperes a secondary ampere
    double vt = 1.0; // primary volts a secondary volt
    std::complex<double> us;       // US, primary volts
    std::complex<double> load;     // IS, primary amperes
};

// The pre-fault state and the fault's change at one end as phasors (r.m.s.,
// secondary), rows 0 .. 5 for Ia, Ib, Ic, Ua, Ub, Uc.
struct EndPhasors
{
    std::array<std::complex<double>, 6> before;
    std::array<std::complex<double>, 6> change;
};
using WeakEndPhasors = EndPhasors;

inline EndPhasors LineEndFault(const TwoEndedLine& l, Fault fault, LineEnd end)
{
    using C = std::complex<double>;
    const C a = std::polar(1.0, 2.0 * kPi / 3.0);
    const auto par = [](C x, C y) { return x * y / (x + y); };
    const C rotation[3] = {1.0, a * a, a}; // positive sequence of A, B, C
    const bool atS = end == LineEnd::S;
    const C currentBefore = atS ? l.load : -l.load;
    const C voltageBefore = atS ? l.us : l.us - l.line[1] * l.load;

    EndPhasors out;
    for (int p = 0; p < 3; ++p) {
        out.before[std::size_t(p)] = currentBefore * rotation[p] / l.ct;
        out.before[std::size_t(3 + p)] = voltageBefore * rotation[p] / l.vt;
        out.change[std::size_t(p)] = 0.0;
        out.change[std::size_t(3 + p)] = 0.0;
    }
    if (fault == Fault::None)
        return out;
    const bool single = fault == Fault::AE || fault == Fault::BE || fault == Fault::CE;
    int special = 0;
    if (fault == Fault::BE || fault == Fault::CAE || fault == Fault::CA)
        special = 1;
    else if (fault == Fault::CE || fault == Fault::ABE || fault == Fault::AB)
        special = 2;
    C z[3], share[3], behind[3];
    for (int k = 0; k < 3; ++k) {
        const C towardsS = l.sourceS[std::size_t(k)] + l.m * l.line[std::size_t(k)];
        const C towardsR = l.sourceR[std::size_t(k)] + (1.0 - l.m) * l.line[std::size_t(k)];
        z[k] = par(towardsS, towardsR);
        share[k] = (atS ? towardsR : towardsS) / (towardsS + towardsR);
        behind[k] = atS ? l.sourceS[std::size_t(k)] : l.sourceR[std::size_t(k)];
    }
    const C e = (l.us - l.m * l.line[1] * l.load) * rotation[special];
    const C z0f = z[0] + 3.0 * l.rf;
    C fault1, fault2 = 0.0, fault0 = 0.0;
    if (single) {
        fault1 = fault2 = fault0 = e / (z[1] + z[2] + z0f);
    } else if (Earth(fault)) {
        fault1 = e / (z[1] + par(z[2], z0f));
        fault2 = -fault1 * z0f / (z[2] + z0f);
        fault0 = -fault1 * z[2] / (z[2] + z0f);
    } else if (PhaseToPhase(fault)) {
        fault1 = e / (z[1] + z[2] + l.rf);
        fault2 = -fault1;
    } else {
        fault1 = e / (z[1] + l.rf);
    }
    const C di[3] = {share[0] * fault0, share[1] * fault1, share[2] * fault2};
    const C du[3] = {-behind[0] * di[0], -behind[1] * di[1], -behind[2] * di[2]};
    const C weights[3][2] = {{1.0, 1.0}, {a * a, a}, {a, a * a}};
    for (int q = 0; q < 3; ++q) {
        const std::size_t phase = std::size_t((special + q) % 3);
        out.change[phase] = (di[0] + weights[q][0] * di[1] + weights[q][1] * di[2]) / l.ct;
        out.change[phase + 3] = (du[0] + weights[q][0] * du[1] + weights[q][1] * du[2]) / l.vt;
    }
    return out;
}

// ---- An earth fault seen from a weak line end ------------------------------
//
// A 220 kV line of 100 km, as recorded at its end S: CT 300/1 A, VT 2200:1
// (220 kV / 100 V, 57.7 V a phase at rated voltage). Impedances in primary
// ohms:
//  - line S-R: Z1 = Z2 = 3 + j40, Z0 = 20 + j120;
//  - behind S a weak source with motor load and an earthed transformer:
//    ZS1 = 5 + j60, ZS2 = 1 + j12 (motors show a far lower negative- than
//    positive-sequence impedance), ZS0 = 1 + j14;
//  - behind R a strong source: ZR1 = ZR2 = 1 + j12, ZR0 = 1 + j10.
// Before the fault S holds 60.4∠0° V on phase A (secondary) and the current
// measured into the line is the imported load 0.3∠160° A; the fault lies at
// m = 0.85 of the line from S, through Rf = 3 ohm to earth.
//
// Of the A-earth fault S sees (secondary, r.m.s.) changes of the phase
// currents of about 5.4, 0.9 and 0.9 A (their r.m.s. values rise by about
// 4.9, 0.9 and 0.6 A), Ua dips from 60.4 to about 42.7 V while Ub and Uc
// stay near 53 V, 3I0 rises to about 4.95 A and 3U0 to about 9.5 V. ΔI2 is
// 1.75 times ΔI1, so the change of Ib - Ic keeps about a third of the
// amplitude of the other two differences' changes (a tenth of their
// energy, where the single-phase vote needs less than a 25th).
//
// WeakEndEarthFault takes the fault (an earth fault: A-E, B-E, C-E, AB-E,
// BC-E, CA-E), the rate, the frequency, the samples and the fault sample of
// a Setup; its step, growth and offset are not applied.
inline TwoEndedLine WeakEndLine()
{
    using C = std::complex<double>;
    TwoEndedLine l;
    l.line = {C(20, 120), C(3, 40), C(3, 40)};
    l.sourceS = {C(1, 14), C(5, 60), C(1, 12)};
    l.sourceR = {C(1, 10), C(1, 12), C(1, 12)};
    l.m = 0.85;
    l.rf = 3.0;
    l.ct = 300.0;
    l.vt = 2200.0;
    l.us = 60.4 * l.vt;
    l.load = std::polar(0.3 * l.ct, 160.0 * kPi / 180.0);
    return l;
}

inline WeakEndPhasors WeakEndFault(Fault fault)
{
    if (!Earth(fault))
        fault = Fault::None; // no earth fault: nothing changes
    return LineEndFault(WeakEndLine(), fault, LineEnd::S);
}

// ---- A line between an earthed transformer and a weak source ---------------
//
// A 220 kV line of 100 km (Z1 = Z2 = 3 + j40, Z0 = 20 + j120 ohm) recorded
// at both ends with CTs 1200/1 A and VTs 2200:1 (57.7 V a phase):
//  - behind S a strong source and an earthed transformer: ZS1 = ZS2 = 1 +
//    j12, ZS0 = 0.3 + j4 (a strong zero-sequence source);
//  - behind R a weak source, weakly earthed: ZR1 = ZR2 = 2 + j30,
//    ZR0 = 10 + j150.
// S holds 59∠0° V (secondary) and exports 0.25∠-15° A; the fault lies at
// m = 0.6 from S, through Rf = 3 ohm.
// At S an A-earth fault changes Ia by about 2.0 A and the healthy phases by
// 0.18 A, 3I0 rises to about 2.4 A while 3U0 reaches only 5.2 V (less than
// a tenth of 57.7 V); a BC-earth fault gives 3I0 1.7 A and 3U0 3.7 V.
// At R 3U0 rises to 75 V (A-earth) and 54 V (BC-earth) with 3I0 0.9 and
// 0.66 A. Between phases and in ABC 3I0 and 3U0 stay 0 at both ends; in
// ABC each phase current changes by 2.9 A at S and 2.3 A at R.
inline TwoEndedLine EarthedAndWeakLine()
{
    using C = std::complex<double>;
    TwoEndedLine l;
    l.line = {C(20, 120), C(3, 40), C(3, 40)};
    l.sourceS = {C(0.3, 4), C(1, 12), C(1, 12)};
    l.sourceR = {C(10, 150), C(2, 30), C(2, 30)};
    l.m = 0.6;
    l.rf = 3.0;
    l.ct = 1200.0;
    l.vt = 2200.0;
    l.us = 59.0 * l.vt;
    l.load = std::polar(0.25 * l.ct, -15.0 * kPi / 180.0);
    return l;
}

// The phasors as samples of the setup's rate, frequency, length and fault
// sample (its step, growth and offset are not applied).
inline Signals EndSignals(const EndPhasors& phasors, const Setup& setup)
{
    Signals out;
    for (std::size_t r = 0; r < 6; ++r) {
        out.rows[r].assign(std::size_t(std::max(0, setup.samples)), 0.0);
        for (int k = 0; k < setup.samples; ++k) {
            std::complex<double> x = phasors.before[r];
            if (k >= setup.faultSample)
                x += phasors.change[r];
            out.rows[r][std::size_t(k)] = Phasor(std::sqrt(2.0) * std::abs(x),
                                                 std::arg(x) * 180.0 / kPi, k, setup.rate,
                                                 setup.frequency);
        }
    }
    return out;
}

inline Signals WeakEndEarthFault(const Setup& setup)
{
    return EndSignals(WeakEndFault(setup.fault), setup);
}

} // namespace FaultFixture

#endif // FAULTFIXTURE_H
