#ifndef LOCATIONFIXTURE_H
#define LOCATIONFIXTURE_H

// Line-end records of exact sinusoids (50 Hz unless a frequency f is given)
// for the fault location tests. Header only, free of widgets.
//
// A phasor X (complex peak value) stands for the instantaneous value
//     x(t) = Re(X e^{j 2 pi f t}),
// t in seconds on one time axis shared by both line ends; an end sampled at
// `rate` from `startTime` on has sample k at t = startTime + k / rate. An end
// passes through stages: each holds the phasors of Ia, Ib, Ic, Ua, Ub, Uc
// from its `from` time on (a sample belongs to the last stage whose time it
// has reached). The residual current is i0 = ia + ib + ic, sample by sample.
//
// The network helpers solve a line with a source behind an impedance at
// each end (positive sequence, so balanced three-phase quantities), before
// and during a three-phase fault through a resistance at a fraction m of the
// line; currents are measured into the line at both ends.

#include <array>
#include <cmath>
#include <complex>
#include <vector>

namespace LocationFixture {

using Phasor = std::complex<double>;
constexpr double kPi = 3.14159265358979323846;

inline Phasor Polar(double magnitude, double degrees)
{
    return std::polar(magnitude, degrees * kPi / 180.0);
}

// e^{-j 120 p}: the rotation of phase p (0 A, 1 B, 2 C) of a balanced
// positive-sequence set.
inline Phasor PhaseShift(int p)
{
    return Polar(1.0, -120.0 * p);
}

struct Stage
{
    double from = 0.0; // seconds
    std::array<Phasor, 3> i;
    std::array<Phasor, 3> u;
};

// Balanced positive-sequence currents I∠.. and voltages U∠.. (phase A's
// phasors given).
inline Stage Balanced(double from, Phasor ia, Phasor ua)
{
    Stage s;
    s.from = from;
    for (int p = 0; p < 3; ++p) {
        s.i[std::size_t(p)] = ia * PhaseShift(p);
        s.u[std::size_t(p)] = ua * PhaseShift(p);
    }
    return s;
}

// The seven series of an end: ia, ib, ic, ua, ub, uc, i0.
struct End
{
    std::array<std::vector<double>, 7> rows;
    unsigned int count = 0;
    unsigned int rate = 0;
    const double* row(int r) const { return rows[std::size_t(r)].data(); }
};

inline End Sample(const std::vector<Stage>& stages, unsigned int rate, unsigned int count,
                  double startTime = 0.0, double frequency = 50.0)
{
    End end;
    end.rate = rate;
    end.count = count;
    for (auto& row : end.rows)
        row.assign(count, 0.0);
    const double w = 2.0 * kPi * frequency;
    for (unsigned int k = 0; k < count; ++k) {
        const double t = startTime + double(k) / rate;
        const Stage* stage = &stages.front();
        for (const Stage& s : stages) {
            if (t >= s.from - 1e-12)
                stage = &s;
        }
        const Phasor turn = std::polar(1.0, w * t);
        double sum = 0.0;
        for (int p = 0; p < 3; ++p) {
            const double i = (stage->i[std::size_t(p)] * turn).real();
            end.rows[std::size_t(p)][k] = i;
            end.rows[std::size_t(p + 3)][k] = (stage->u[std::size_t(p)] * turn).real();
            sum += i;
        }
        end.rows[6][k] = sum;
    }
    return end;
}

// A line between two sources: EM behind ZsM at end M, EN behind ZsN at end
// N, line impedance Z1.
struct Network
{
    Phasor em, en, zsM, zsN, z1;
};

// Phase A's current into the line and voltage at each end.
struct EndValues
{
    Phasor im, um, in, un;
};

// Before the fault: I flows from M to N, UM - Z1 I = UN.
inline EndValues PreFault(const Network& n)
{
    const Phasor i = (n.em - n.en) / (n.zsM + n.z1 + n.zsN);
    return {i, n.em - n.zsM * i, -i, n.en + n.zsN * i};
}

// A three-phase fault through rf (per phase) at fraction m of the line:
// with A = ZsM + m Z1 and B = ZsN + (1 - m) Z1 the fault voltage is
// VF = rf (EM / A + EN / B) / (1 + rf / A + rf / B), IM = (EM - VF) / A,
// IN = (EN - VF) / B, UM = EM - ZsM IM, UN = EN - ZsN IN.
inline EndValues ThreePhaseFault(const Network& n, double m, double rf)
{
    const Phasor a = n.zsM + m * n.z1;
    const Phasor b = n.zsN + (1.0 - m) * n.z1;
    const Phasor vf = rf * (n.em / a + n.en / b) / (1.0 + rf / a + rf / b);
    const Phasor im = (n.em - vf) / a;
    const Phasor in = (n.en - vf) / b;
    return {im, n.em - n.zsM * im, in, n.en - n.zsN * in};
}

// ---- The faults of the location tests ----
//
// A line is any value with the fields r1, x1, r0, x0 (ohms, whole line).

// The line of the location tests: 100 km, Z1 = 2.5 + j30, Z0 = 7.5 + j90
// ohm.
struct TestLine
{
    double r1 = 2.5;
    double x1 = 30.0;
    double r0 = 7.5;
    double x0 = 90.0;
    double length = 100.0;
};

// Balanced load before the fault: 200 A peak at -20 deg, 90 kV peak.
inline Stage Load()
{
    return Balanced(0.0, Polar(200.0, -20.0), Polar(90000.0, 0.0));
}

// Earth fault of phase p from time `from`: Ip = 2000∠(-75 - 120p), the other
// phases as before; Up = m ((Ip - I0) Z1 + I0 Z0) + rf 3I0 with
// I0 = (Ia + Ib + Ic) / 3.
template <class Line>
Stage EarthFault(int p, double from, double m, double rf, const Line& line)
{
    Stage s = Load();
    s.from = from;
    s.i[std::size_t(p)] = Polar(2000.0, -75.0) * PhaseShift(p);
    const Phasor i0 = (s.i[0] + s.i[1] + s.i[2]) / 3.0;
    const Phasor z1(line.r1, line.x1), z0(line.r0, line.x0);
    s.u[std::size_t(p)] = m * ((s.i[std::size_t(p)] - i0) * z1 + i0 * z0) + rf * 3.0 * i0;
    return s;
}

// Fault between phases x and y from `from`: x gains and y loses
// If = 3000∠(-80 - 120x); Ux = Uy + m Z1 (Ix - Iy) + rf D, with D = 2 If the
// change of Ix - Iy.
template <class Line>
Stage PhaseFault(int x, int y, double from, double m, double rf, const Line& line)
{
    Stage s = Load();
    s.from = from;
    const Phasor f = Polar(3000.0, -80.0) * PhaseShift(x);
    s.i[std::size_t(x)] += f;
    s.i[std::size_t(y)] -= f;
    const Phasor z1(line.r1, line.x1);
    s.u[std::size_t(x)] =
        s.u[std::size_t(y)] + m * z1 * (s.i[std::size_t(x)] - s.i[std::size_t(y)]) + rf * 2.0 * f;
    return s;
}

// The network of the two-ended cases: 66 kV∠0.25 rad behind 1 + j12 at M,
// 64 kV behind 2 + j18 at N, the 100 km line of Z1 = 2.5 + j30.
inline Network TwoSourceNetwork()
{
    return {std::polar(66000.0, 0.25), Phasor(64000.0, 0.0), Phasor(1.0, 12.0),
            Phasor(2.0, 18.0), Phasor(2.5, 30.0)};
}

// Both ends of a three-phase fault through 3 ohm at fraction m from
// faultTime: end M at 1000 Hz, 400 samples; end N at remoteRate, 480
// samples, from remoteStart on.
inline void TwoEnds(double m, unsigned int remoteRate, double remoteStart, End& local,
                    End& remote, double faultTime = 0.150)
{
    const Network net = TwoSourceNetwork();
    const EndValues pre = PreFault(net);
    const EndValues post = ThreePhaseFault(net, m, 3.0);
    local = Sample({Balanced(0.0, pre.im, pre.um), Balanced(faultTime, post.im, post.um)}, 1000,
                   400);
    remote = Sample({Balanced(0.0, pre.in, pre.un), Balanced(faultTime, post.in, post.un)},
                    remoteRate, 480, remoteStart);
}

// Both ends of a phase-A earth fault at fraction m from 0.150 s, on the
// load flow of TwoSourceNetwork: IaM becomes 2000∠-75, IaN 1200∠-70, and the
// loop voltages satisfy the two-ended equation with the compensated currents
// I' = Ia + k 3I0 (k real): UaM = VF + m Z1 I'M, UaN = VF + (1 - m) Z1 I'N,
// VF = 30 kV∠-5. End M at 1000 Hz, 400 samples; end N at 1200 Hz, 480
// samples, from 3.7 ms on; or each end at its own given rate for 0.4 s, the
// network at the given frequency.
inline void TwoEndsEarthFault(double k, double m, End& local, End& remote,
                              unsigned int localRate = 1000, unsigned int remoteRate = 1200,
                              double frequency = 50.0)
{
    const Network net = TwoSourceNetwork();
    const EndValues pre = PreFault(net);
    const Phasor vf = Polar(30000.0, -5.0);
    Stage faultM = Balanced(0.150, pre.im, pre.um);
    Stage faultN = Balanced(0.150, pre.in, pre.un);
    faultM.i[0] = Polar(2000.0, -75.0);
    faultN.i[0] = Polar(1200.0, -70.0);
    for (Stage* s : {&faultM, &faultN}) {
        const Phasor i0 = s->i[0] + s->i[1] + s->i[2];
        const double share = s == &faultM ? m : 1.0 - m;
        s->u[0] = vf + share * net.z1 * (s->i[0] + k * i0);
    }
    local = Sample({Balanced(0.0, pre.im, pre.um), faultM}, localRate,
                   unsigned(localRate * 0.4), 0.0, frequency);
    remote = Sample({Balanced(0.0, pre.in, pre.un), faultN}, remoteRate,
                    unsigned(remoteRate * 0.4), 0.0037, frequency);
}

} // namespace LocationFixture

#endif // LOCATIONFIXTURE_H
