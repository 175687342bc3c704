#ifndef BAYFIXTURE_H
#define BAYFIXTURE_H

// Fault records of feeders and lines as recorders store them: each channel
// with its own factors a and b, its unit, phase, circuit and transformer
// ratio (primary or secondary values), 60 Hz sampled at 5000 Hz (83.33
// samples a cycle). The faults come from a source-and-line model solved in
// phase quantities, so their type is known by construction. Header only,
// free of widgets.
//
// The model, phasors in r.m.s. values, phase A of the pre-fault bus voltage
// at 0 degrees, p = 0, 1, 2 for phases A, B, C:
//  - a source of EMFs E behind the sequence impedances Zs1 = Zs2 and Zs0
//    feeds the bus; the bay runs from the bus through the line Zl1 = Zl2,
//    Zl0 to the fault point, where its load hangs: a delta of constant
//    admittances y = (IL / 3V)∠-25° between each two phases, the one
//    between B and C 5 % larger (loads are never quite balanced), so its
//    phase admittance matrix Y has y_ab + y_ca, ... on the diagonal and
//    -y_ab, ... off it; with a single-phase load (lighting, earthed) of
//    IB∠-18° on phase B, Y's B diagonal has IB / V∠-18° more. Each impedance is a phase matrix
//    T diag(Z0, Z1, Z2) T^-1 (T the symmetrical-component matrix);
//  - E is such that the bus phase voltages are V∠(-120° p) + e0 V before
//    the fault, e0 the standing zero-sequence share of an unbalanced
//    system (3U0 = 3 e0 V before any fault): the fault point's voltages then solve (Zl Y + 1) Vp = V, the
//    bay carries I = Y Vp and E = V + Zs I;
//  - the fault connects the faulted phases to earth (earth faults and ABC)
//    or to each other (AB, BC, CA) through 1 mOhm: its admittance matrix Yf.
//    The fault point's voltages solve ((Zs + Zl)(Y + Yf) + 1) Vp = E; the
//    bay carries (Y + Yf) Vp (the load, which now draws
//    less, and the fault current) and the bus voltages are E - Zs I.
// A value x∠θ stands for the instantaneous sqrt(2) x sin(2 pi 60 t + θ), t
// = k / 5000.
//
// Channels store raw = round((value - b) / a), so a x raw + b is the value
// within a / 2; each channel has its own a (the largest magnitude over
// about 30000 steps, times 1 + 0.01 c for channel c) and b.

#include <QString>
#include <QStringList>
#include <array>
#include <cmath>
#include <complex>
#include <memory>
#include <vector>

#include "ccomtradefile.h"
#include "faultfixture.h"

namespace BayFixture {

using Complex = std::complex<double>;
using Vector3 = std::array<Complex, 3>;
using Matrix3 = std::array<Vector3, 3>;
using FaultFixture::Fault;

constexpr double kPi = 3.14159265358979323846;
constexpr double kHz = 60.0;
constexpr double kRate = 5000.0;

inline Complex Polar(double magnitude, double degrees)
{
    return std::polar(magnitude, degrees * kPi / 180.0);
}

// The phase matrix of sequence impedances Z1 = Z2 and Z0: self (Z0 + 2 Z1) / 3,
// mutual (Z0 - Z1) / 3.
inline Matrix3 PhaseMatrix(Complex z1, Complex z0)
{
    Matrix3 m;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m[r][c] = r == c ? (z0 + 2.0 * z1) / 3.0 : (z0 - z1) / 3.0;
    return m;
}

inline Vector3 Times(const Matrix3& m, const Vector3& v)
{
    Vector3 out{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out[r] += m[r][c] * v[c];
    return out;
}

// x solving m x = v (Gaussian elimination with pivoting).
inline Vector3 Solve(Matrix3 m, Vector3 v)
{
    for (int col = 0; col < 3; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 3; ++r)
            if (std::abs(m[r][col]) > std::abs(m[pivot][col]))
                pivot = r;
        std::swap(m[col], m[pivot]);
        std::swap(v[col], v[pivot]);
        for (int r = col + 1; r < 3; ++r) {
            const Complex f = m[r][col] / m[col][col];
            for (int c = col; c < 3; ++c)
                m[r][c] -= f * m[col][c];
            v[r] -= f * v[col];
        }
    }
    Vector3 x{};
    for (int r = 2; r >= 0; --r) {
        Complex s = v[r];
        for (int c = r + 1; c < 3; ++c)
            s -= m[r][c] * x[c];
        x[r] = s / m[r][r];
    }
    return x;
}

// The network of one bay.
struct Network
{
    double voltage = 2400.0; // V: bus phase voltage before the fault, volts r.m.s.
    double load = 200.0;     // IL: load current, amperes r.m.s.
    Complex zs1 = Polar(0.115, 85.0);
    Complex zs0 = Polar(0.115, 85.0);
    Complex zl1 = Complex(0.4, 0.7);
    Complex zl0 = Complex(1.2, 2.1);
    double standingZeroSequence = 0.0; // e0
    double phaseBLoad = 0.0;           // IB, amperes r.m.s.
};

// Bus voltages and bay currents before and during the fault, phases A, B, C.
struct Phasors
{
    Vector3 preVoltage, preCurrent, voltage, current;
};

inline Matrix3 Sum(const Matrix3& x, const Matrix3& y)
{
    Matrix3 m;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m[r][c] = x[r][c] + y[r][c];
    return m;
}

inline Matrix3 Product(const Matrix3& x, const Matrix3& y)
{
    Matrix3 m{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                m[r][c] += x[r][k] * y[k][c];
    return m;
}

inline Phasors Solve(const Network& n, Fault fault)
{
    Phasors out;
    Matrix3 load{};
    for (int p = 0; p < 3; ++p) {
        out.preVoltage[p] = Polar(n.voltage, -120.0 * p) + n.standingZeroSequence * n.voltage;
        // The branch from phase p to the next one.
        const int q = (p + 1) % 3;
        const Complex y = Polar(n.load / (3.0 * n.voltage) * (p == 1 ? 1.05 : 1.0), -25.0);
        load[p][p] += y;
        load[q][q] += y;
        load[p][q] -= y;
        load[q][p] -= y;
    }
    load[1][1] += Polar(n.phaseBLoad / n.voltage, -18.0);
    const Matrix3 zs = PhaseMatrix(n.zs1, n.zs0);
    const Matrix3 zl = PhaseMatrix(n.zl1, n.zl0);
    const Matrix3 zsl = Sum(zs, zl);
    Matrix3 before = Product(zl, load);
    for (int p = 0; p < 3; ++p)
        before[p][p] += 1.0;
    out.preCurrent = Times(load, Solve(before, out.preVoltage));
    Vector3 emf = Times(zs, out.preCurrent);
    for (int p = 0; p < 3; ++p)
        emf[p] += out.preVoltage[p];
    // The fault's admittance through 1 mOhm.
    const double g = 1000.0;
    Matrix3 yf{};
    if (FaultFixture::PhaseToPhase(fault)) {
        const int x = fault == Fault::AB ? 0 : fault == Fault::BC ? 1 : 2;
        const int y = (x + 1) % 3;
        yf[x][x] = yf[y][y] = g;
        yf[x][y] = yf[y][x] = -g;
    } else {
        for (int p = 0; p < 3; ++p)
            if (FaultFixture::Faulted(fault, p))
                yf[p][p] = g;
    }
    const Matrix3 y = Sum(load, yf);
    Matrix3 a = Product(zsl, y);
    for (int p = 0; p < 3; ++p)
        a[p][p] += 1.0;
    const Vector3 vp = Solve(a, emf);
    out.current = Times(y, vp);
    const Vector3 drop = Times(zs, out.current);
    for (int p = 0; p < 3; ++p)
        out.voltage[p] = emf[p] - drop[p];
    return out;
}

// The instantaneous value of phasor x at sample k.
inline double At(Complex x, int k)
{
    return std::sqrt(2.0) * std::abs(x) * std::sin(2.0 * kPi * kHz * k / kRate + std::arg(x));
}

// One channel to store: its description and its values sample by sample.
struct ChannelSpec
{
    QString name;
    QString phase;
    QString circuit;
    QString unit;
    char side = 'P'; // the values are primary (P) or secondary (S)
    double primary = 1.0;
    double secondary = 1.0;
    std::vector<double> values;
};

// The channel's signal: before the fault sample `pre`, after it `post`, both
// multiplied by scale (the transformer ratio of secondary values, or 1).
inline std::vector<double> Signal(Complex pre, Complex post, int faultSample, int samples,
                                  double scale)
{
    std::vector<double> v(static_cast<std::size_t>(samples));
    for (int k = 0; k < samples; ++k)
        v[std::size_t(k)] = scale * At(k < faultSample ? pre : post, k);
    return v;
}

// A record of one segment at 5000 Hz with the channels, lf 60.
inline std::unique_ptr<CComtradeFile> Store(const std::vector<ChannelSpec>& specs, int samples)
{
    auto record = std::make_unique<CComtradeFile>();
    for (std::size_t c = 0; c < specs.size(); ++c) {
        const ChannelSpec& spec = specs[c];
        CAnaChannel channel;
        channel.m_index = int(c) + 1;
        channel.m_name = spec.name;
        channel.m_phase = spec.phase;
        channel.m_circuit = spec.circuit;
        channel.m_fileUnit = spec.unit;
        channel.m_unit = spec.unit;
        channel.m_ps = spec.side == 'P' ? 1 : 2;
        channel.m_primary = spec.primary;
        channel.m_secondary = spec.secondary;
        double peak = 0.0;
        for (double v : spec.values)
            peak = std::max(peak, std::abs(v));
        channel.m_a = peak > 0.0 ? peak / 30000.0 * (1.0 + 0.01 * double(c)) : 1.0;
        channel.m_b = peak > 0.0 ? channel.m_a * (0.25 + 0.1 * double(c % 3)) : 0.0;
        channel.m_raw.resize(samples);
        for (int k = 0; k < samples; ++k) {
            const double v = k < int(spec.values.size()) ? spec.values[std::size_t(k)] : 0.0;
            channel.m_raw[k] = peak > 0.0 ? int(std::lround((v - channel.m_b) / channel.m_a)) : 0;
        }
        channel.m_min = -99999;
        channel.m_max = 99999;
        channel.m_valid = QBitArray(samples, true);
        record->m_analogs.append(channel);
    }
    record->m_analogCount = int(specs.size());
    record->m_totalChannels = record->m_analogCount;
    record->m_lineFreq = kHz;
    record->m_rateCount = 1;
    record->m_sampleRates = {kRate};
    record->m_sampleCounts = {samples};
    return record;
}

// Three channels "<stem>A", "<stem>B", "<stem>C" of a quantity.
inline void AddThree(std::vector<ChannelSpec>& specs, const QString& stem, const QString& circuit,
                     const QString& unit, char side, double primary, double secondary,
                     const Vector3& pre, const Vector3& post, int faultSample, int samples,
                     double scale)
{
    for (int p = 0; p < 3; ++p) {
        ChannelSpec spec;
        spec.name = stem + QLatin1Char(char('A' + p));
        spec.phase = QString(QLatin1Char(char('A' + p)));
        spec.circuit = circuit;
        spec.unit = unit;
        spec.side = side;
        spec.primary = primary;
        spec.secondary = secondary;
        spec.values = Signal(pre[p], post[p], faultSample, samples, scale);
        specs.push_back(spec);
    }
}

// Samples of every record here: four cycles before the fault (fault at
// sample 333), seven cycles in all.
constexpr int kFaultSample = 333;
constexpr int kSamples = 583;

// A 4.16 kV feeder in primary values (Un = 4160 / sqrt 3 = 2400 V, load
// 200 A and 25 A of lighting on phase B, a standing 3U0 of 1.5 % of Un,
// a source of 150 MVA: Zs1 = Zs0 = 0.115 Ohm at 85°, the fault 0.5 km
// out: Zl1 = 0.1 + j0.175 Ohm, Zl0 = 3 Zl1), current transformers 600/5, voltage
// transformers 4200/120:
// "FDR12 IA" .. "FDR12 IC" then "FDR12 VA" .. "FDR12 VC" (circuit "FDR12"),
// in A and V.
inline Network FeederNetwork()
{
    Network n;
    n.zl1 = Complex(0.1, 0.175);
    n.zl0 = 3.0 * n.zl1;
    n.standingZeroSequence = 0.005;
    n.phaseBLoad = 25.0;
    return n;
}

inline std::unique_ptr<CComtradeFile> Feeder(Fault fault)
{
    const Phasors s = Solve(FeederNetwork(), fault);
    std::vector<ChannelSpec> specs;
    AddThree(specs, QStringLiteral("FDR12 I"), QStringLiteral("FDR12"), QStringLiteral("A"), 'P',
             600.0, 5.0, s.preCurrent, s.current, kFaultSample, kSamples, 1.0);
    AddThree(specs, QStringLiteral("FDR12 V"), QStringLiteral("FDR12"), QStringLiteral("V"), 'P',
             4200.0, 120.0, s.preVoltage, s.voltage, kFaultSample, kSamples, 1.0);
    return Store(specs, kSamples);
}

// The 220 kV line's network: Un = 220 kV / sqrt 3, load 400 A, a source of
// 10 GVA (Zs1 = 4.84 Ohm at 85°, Zs0 = 1.5 Zs1) and 60 km of line
// (0.03 + j0.3 Ohm/km, zero sequence three times that).
inline Network Line220()
{
    Network n;
    n.voltage = 220000.0 / std::sqrt(3.0);
    n.load = 400.0;
    n.zs1 = Polar(4.84, 85.0);
    n.zs0 = 1.5 * n.zs1;
    n.zl1 = 60.0 * Complex(0.03, 0.3);
    n.zl0 = 3.0 * n.zl1;
    return n;
}

// How a record spells its units: "V" and "A"; "Volts" and "Amps"; the
// Cyrillic "В/кВ" (secondary/primary) and "А" of a Windows-1251 record
// once decoded, whose voltage transformers give their ratio to earth
// (127017/57.735); or no unit at all.
enum class Units { Plain, Words, Cyrillic, None };

// The 220 kV line in secondary values: current transformers 1200/1 (In
// 1 A), voltage transformers 220000/100 (Un 100 / sqrt 3 = 57.735 V; the
// Cyrillic spelling writes 127017/57.735, the same ratio to earth):
// "UA", "UB", "UC", "IA", "IB", "IC" in the units spelled, no circuit. The
// network runs at `level` times its rated voltage (1.044: 60.277 V before
// the fault on the secondary side).
inline std::unique_ptr<CComtradeFile> Line220Secondary(Fault fault, Units units, double level)
{
    Network network = Line220();
    network.voltage *= level;
    const Phasors s = Solve(network, fault);
    QString volt = QStringLiteral("V");
    QString amp = QStringLiteral("A");
    double vtPrimary = 220000.0;
    double vtSecondary = 100.0;
    if (units == Units::Words) {
        volt = QStringLiteral("Volts");
        amp = QStringLiteral("Amps");
    } else if (units == Units::Cyrillic) {
        volt = QStringLiteral("\u0412/\u043a\u0412");
        amp = QStringLiteral("\u0410");
        vtPrimary = 127017.0;
        vtSecondary = 57.735;
    } else if (units == Units::None) {
        volt.clear();
        amp.clear();
    }
    std::vector<ChannelSpec> specs;
    AddThree(specs, QStringLiteral("U"), QString(), volt, 'S', vtPrimary, vtSecondary,
             s.preVoltage, s.voltage, kFaultSample, kSamples, 100.0 / 220000.0);
    AddThree(specs, QStringLiteral("I"), QString(), amp, 'S', 1200.0, 1.0, s.preCurrent,
             s.current, kFaultSample, kSamples, 1.0 / 1200.0);
    return Store(specs, kSamples);
}

inline std::unique_ptr<CComtradeFile> Line220Secondary(Fault fault)
{
    return Line220Secondary(fault, Units::Plain, 1.0);
}

// A many-bay recorder at a 220 kV substation, primary values, kV and A:
// the bus voltages "BUS1 UA" .. "BUS1 UC" (circuit "BUS1"), then a
// transformer's currents "T1 IA" .. "T1 IC" (circuit "T1", 800/1), then the
// faulted line's "L2 IA" .. "L2 IC" (circuit "L2", 1200/1), then a spare
// set "SPARE IA" .. "SPARE IC" (no circuit, 600/1) that stays 0. The
// transformer, delta-connected on the far side, brings 60 % of the
// positive and negative sequence parts of the line's change of current and
// none of its zero sequence part, beside a load of 150 A; the line is
// Line220's.
inline std::unique_ptr<CComtradeFile> ManyBays(Fault fault)
{
    const Phasors s = Solve(Line220(), fault);
    Vector3 transformerPre, transformerPost;
    Vector3 change;
    for (int p = 0; p < 3; ++p)
        change[p] = s.current[p] - s.preCurrent[p];
    const Complex i0 = (change[0] + change[1] + change[2]) / 3.0;
    for (int p = 0; p < 3; ++p) {
        transformerPre[p] = Polar(150.0, -120.0 * p - 20.0);
        transformerPost[p] = transformerPre[p] + 0.6 * (change[p] - i0);
    }
    Vector3 preKv, postKv;
    for (int p = 0; p < 3; ++p) {
        preKv[p] = s.preVoltage[p] / 1000.0;
        postKv[p] = s.voltage[p] / 1000.0;
    }
    const Vector3 zero{};
    std::vector<ChannelSpec> specs;
    AddThree(specs, QStringLiteral("BUS1 U"), QStringLiteral("BUS1"), QStringLiteral("kV"), 'P',
             220000.0, 100.0, preKv, postKv, kFaultSample, kSamples, 1.0);
    AddThree(specs, QStringLiteral("T1 I"), QStringLiteral("T1"), QStringLiteral("A"), 'P', 800.0,
             1.0, transformerPre, transformerPost, kFaultSample, kSamples, 1.0);
    AddThree(specs, QStringLiteral("L2 I"), QStringLiteral("L2"), QStringLiteral("A"), 'P',
             1200.0, 1.0, s.preCurrent, s.current, kFaultSample, kSamples, 1.0);
    AddThree(specs, QStringLiteral("SPARE I"), QString(), QStringLiteral("A"), 'P', 600.0, 1.0,
             zero, zero, kFaultSample, kSamples, 1.0);
    return Store(specs, kSamples);
}

// The two ends of FaultFixture::EarthedAndWeakLine in secondary values, as
// each end's relay records them: "UA", "UB", "UC" (V, VT 220000/100), then
// "IA", "IB", "IC" (A, CT 1200/1), no circuit. S has the earthed
// transformer (a strong zero-sequence source) behind it, R a weak source.
inline std::unique_ptr<CComtradeFile> LineEnd(Fault fault, FaultFixture::LineEnd end)
{
    const FaultFixture::EndPhasors p =
        FaultFixture::LineEndFault(FaultFixture::EarthedAndWeakLine(), fault, end);
    Vector3 preU, postU, preI, postI;
    for (std::size_t q = 0; q < 3; ++q) {
        preI[q] = p.before[q];
        postI[q] = p.before[q] + p.change[q];
        preU[q] = p.before[q + 3];
        postU[q] = p.before[q + 3] + p.change[q + 3];
    }
    std::vector<ChannelSpec> specs;
    AddThree(specs, QStringLiteral("U"), QString(), QStringLiteral("V"), 'S', 220000.0, 100.0,
             preU, postU, kFaultSample, kSamples, 1.0);
    AddThree(specs, QStringLiteral("I"), QString(), QStringLiteral("A"), 'S', 1200.0, 1.0, preI,
             postI, kFaultSample, kSamples, 1.0);
    return Store(specs, kSamples);
}

inline std::unique_ptr<CComtradeFile> EarthedEnd(Fault fault)
{
    return LineEnd(fault, FaultFixture::LineEnd::S);
}

inline std::unique_ptr<CComtradeFile> WeakEnd(Fault fault)
{
    return LineEnd(fault, FaultFixture::LineEnd::R);
}

} // namespace BayFixture

#endif // BAYFIXTURE_H
