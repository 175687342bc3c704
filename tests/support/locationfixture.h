#ifndef LOCATIONFIXTURE_H
#define LOCATIONFIXTURE_H

// Line-end records of exact 50 Hz sinusoids for the fault location tests.
// Header only, free of widgets.
//
// A phasor X (complex peak value) stands for the instantaneous value
//     x(t) = Re(X e^{j 2 pi 50 t}),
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
                  double startTime = 0.0)
{
    End end;
    end.rate = rate;
    end.count = count;
    for (auto& row : end.rows)
        row.assign(count, 0.0);
    const double w = 2.0 * kPi * 50.0;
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

} // namespace LocationFixture

#endif // LOCATIONFIXTURE_H
