#ifndef CYCLEFIT_H
#define CYCLEFIT_H

#include <cstddef>
#include <vector>

#include <QtGlobal>

// The arithmetic of a one-cycle window, shared by every analysis that
// measures a phasor over the samples of one cycle: the Fourier filter and
// its single-sample phasor, the harmonic, power and impedance kernels and
// fault location.
//
// A window holds n whole samples; w is the angle of the measured frequency
// (the system frequency times the order) from one sample to the next. Its
// sums are c = sum x(m) cos(w m) and s = sum x(m) sin(w m), m = 0 .. n - 1
// counted from the window's first sample; c - j s is the window's phasor
// times n / 2.
//
// Where a cycle holds a whole number of samples, n w is a whole number of
// turns and a sine x(m) = Re(P e^{j w m}) gives exactly c - j s = (n / 2) P:
// nothing is fixed, and the tables repeat every n samples.
//
// Where it does not (60 Hz at 5000 Hz: 83.33 samples; n w misses a whole
// turn), the sine's mirror image at -w leaks in:
//   X = c - j s = (n / 2) (P + S conj(P)),  S = (1 / n) sum e^{-2 j w m},
// S fixed by n and w alone. So P = (2 / n) (X - S conj(X)) / (1 - |S|^2)
// recovers every pure sine of the frequency exactly: a fixed 2 x 2 real
// matrix on (c, s), worked out once per window length. The fixed sums
// (c', s') are those a whole-cycle window would give, with the phase
// referred to the sample just after the window (the sample whose output the
// window gives), so windows of different lengths agree on a pure sine and
// a phasor turns by exactly w from one output to the next. On whole cycles
// that sample lies a whole cycle after the window's first one: the same
// phase.
//
// A window also reaches over the border of the blocks of n samples that the
// sliding sums are cut into (the tail of one block and the head of the
// next): sums weighted by the tables from a block start r samples before
// the window's first sample are turned and fixed by one matrix per r,
// FixBlock; on whole cycles that is the plain turn by w r.
class CycleFit
{
public:
    CycleFit() = default;
    // A window of n >= 1 samples with angle w per sample; whole: n w is a
    // whole number of turns (the matrices are then exactly the plain turns
    // of the tables, and the tables' second half repeats the first).
    CycleFit(std::size_t n, double w, bool whole);

    std::size_t length() const { return m_n; }
    double angle() const { return m_w; }
    bool whole() const { return m_whole; }

    // cos(w q) and sin(w q), q = 0 .. 2n - 1: entries 0 .. n - 1 weight a
    // block's samples from its start, entries n .. 2n - 1 the next block's
    // samples from the same start.
    const double* cosTable() const { return m_cos.data(); }
    const double* sinTable() const { return m_sin.data(); }

    // Sums (c, s) from a block start r samples (0 <= r < n) before the
    // window's first sample, turned to the window and fixed:
    // c' = k00 c + k01 s, s' = k10 c + k11 s with the entries of FixRow(r).
    const double* FixRow(std::size_t r) const { return m_fix.data() + 4 * r; }
    void FixBlock(std::size_t r, double& c, double& s) const
    {
        const double* k = FixRow(r);
        const double c0 = c;
        c = c0 * k[0] + s * k[1];
        s = c0 * k[2] + s * k[3];
    }

    // Sums taken from the window's own first sample, fixed (FixBlock(0)).
    void Fix(double& c, double& s) const { FixBlock(0, c, s); }

    // The mirror leak S of the window (0 on whole cycles).
    double leakRe() const { return m_leakRe; }
    double leakIm() const { return m_leakIm; }

private:
    std::size_t m_n = 0;
    double m_w = 0.0;
    bool m_whole = true;
    double m_leakRe = 0.0;
    double m_leakIm = 0.0;
    std::vector<double> m_cos;
    std::vector<double> m_sin;
    std::vector<double> m_fix;
};

namespace CycleFitRate {

// Whether one cycle of hz at wholeRate holds exactly n samples.
bool Whole(qint64 wholeRate, double hz, std::size_t n);

// The angle per sample of order h of a system at hz sampled at wholeRate:
// 2 pi h hz / wholeRate.
double Angle(qint64 wholeRate, double hz, unsigned int order);

} // namespace CycleFitRate

#endif // CYCLEFIT_H
