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
    // Which matrices FixBlock applies on a window that is no whole cycle:
    // Fixed, the turn and the fix; Turned, the plain turn to the window's
    // first sample (for sums that a CycleModel takes on from there).
    enum Kind { Fixed, Turned };
    CycleFit(std::size_t n, double w, bool whole, Kind kind);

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

    // Sums from a block start r samples before the window's first sample
    // turned to that first sample, not fixed: c' = c cos(w r) + s sin(w r),
    // s' = s cos(w r) - c sin(w r).
    void Turn(std::size_t r, double& c, double& s) const
    {
        const double c0 = c;
        c = c0 * m_cos[r] + s * m_sin[r];
        s = s * m_cos[r] - c0 * m_sin[r];
    }

    // Sums taken from the window's own first sample, fixed (FixBlock(0)).
    void Fix(double& c, double& s) const { FixBlock(0, c, s); }

    // A phasor (re + j im, angle in degrees from -180 to 180) of the sample
    // one window length later turned back to this sample: by -w n. The
    // first cycle, which has no window of its own, takes the outputs one
    // cycle later so turned; on whole cycles that is no turn at all and the
    // values stay as they are.
    void TurnBackOneWindow(double& re, double& im, double& angle) const;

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

// Several frequencies measured in one window at once: the d.c. level and
// the orders k1, k2, ... of the angle w (order 0 stands for the d.c. level).
// On a window that is no whole cycle each of them leaks into the others'
// sums, not only its own mirror image: a fundamental of 100 leaks about 0.4
// into the tenth harmonic's sums at 83.33 samples a cycle. The window's
// sums of a signal d + sum Re(z_k e^{j k w (m - n)}) are a fixed linear map
// of the unknowns (d, z_k), worked out here once and inverted, so that such
// a signal gives each of them exactly.
class CycleModel
{
public:
    CycleModel() = default;
    // A window of n samples, angle w per sample, the orders measured (0 for
    // the d.c. level, at most once each).
    CycleModel(std::size_t n, double w, const std::vector<unsigned int>& orders);

    // Values in: per order, in the order given, the sum of x for order 0 and
    // the sums (c, s) from the window's own first sample for the others.
    // Values out, in the same places: the mean for order 0 and, for the
    // others, the sums a whole-cycle window would give of that order alone,
    // phase referred to the sample after the window (CycleFit).
    // Only the outputs of order index `slot` are written by SolveSlot.
    void SolveSlot(std::size_t slot, const double* in, double* out) const;
    // The place of order index `slot` in the values.
    std::size_t Place(std::size_t slot) const { return m_place[slot]; }
    std::size_t Size() const { return m_size; }

private:
    std::size_t m_size = 0;
    std::vector<std::size_t> m_place;
    std::vector<std::size_t> m_width;
    std::vector<double> m_inverse; // m_size x m_size, row major
};

namespace CycleFitRate {

// Whether one cycle of hz at wholeRate holds exactly n samples.
bool Whole(qint64 wholeRate, double hz, std::size_t n);

// The angle per sample of order h of a system at hz sampled at wholeRate:
// 2 pi h hz / wholeRate.
double Angle(qint64 wholeRate, double hz, unsigned int order);

} // namespace CycleFitRate

#endif // CYCLEFIT_H
