#include "cyclefit.h"

#include <cmath>
#include <complex>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Below this 1 - |S|^2 a window cannot tell the sine from its mirror image
// (w a whole or half turn); it is then only turned, not fixed.
constexpr double kLeastSeparation = 1e-9;

} // namespace

CycleFit::CycleFit(std::size_t n, double w, bool whole)
    : m_n(n), m_w(w), m_whole(whole), m_cos(2 * n), m_sin(2 * n), m_fix(4 * n)
{
    for (std::size_t q = 0; q < n; ++q) {
        const double a = w * double(q);
        m_cos[q] = std::cos(a);
        m_sin[q] = std::sin(a);
    }
    if (whole) {
        // One cycle is a whole turn: the next block's weights are this
        // block's, and the fix is the plain turn from the block start to the
        // window's first sample.
        for (std::size_t q = 0; q < n; ++q) {
            m_cos[n + q] = m_cos[q];
            m_sin[n + q] = m_sin[q];
            double* k = m_fix.data() + 4 * q;
            k[0] = m_cos[q];
            k[1] = m_sin[q];
            k[2] = -m_sin[q];
            k[3] = m_cos[q];
        }
        return;
    }
    for (std::size_t q = n; q < 2 * n; ++q) {
        const double a = w * double(q);
        m_cos[q] = std::cos(a);
        m_sin[q] = std::sin(a);
    }
    using Complex = std::complex<double>;
    Complex leak;
    for (std::size_t m = 0; m < n; ++m) {
        const double a = 2.0 * w * double(m);
        leak += Complex(std::cos(a), -std::sin(a));
    }
    leak /= double(n);
    double separation = 1.0 - std::norm(leak);
    if (!(separation > kLeastSeparation)) {
        leak = 0.0;
        separation = 1.0;
    }
    m_leakRe = leak.real();
    m_leakIm = leak.imag();
    // z' = e^{j w n} (X - S conj X) / (1 - |S|^2) with X = e^{j w r} z, z the
    // block sums c - j s; the columns are the images of z = 1 (c = 1) and
    // z = -j (s = 1).
    const Complex after(std::cos(w * double(n)), std::sin(w * double(n)));
    for (std::size_t r = 0; r < n; ++r) {
        const Complex turn(m_cos[r], m_sin[r]);
        const auto fixed = [&](const Complex& z) {
            const Complex x = turn * z;
            return after * (x - leak * std::conj(x)) / separation;
        };
        const Complex fromC = fixed(Complex(1.0, 0.0));
        const Complex fromS = fixed(Complex(0.0, -1.0));
        double* k = m_fix.data() + 4 * r;
        k[0] = fromC.real();
        k[1] = fromS.real();
        k[2] = -fromC.imag();
        k[3] = -fromS.imag();
    }
}

namespace CycleFitRate {

bool Whole(qint64 wholeRate, double hz, std::size_t n)
{
    return n > 0 && double(n) * hz == double(wholeRate);
}

double Angle(qint64 wholeRate, double hz, unsigned int order)
{
    return wholeRate > 0 ? kTwoPi * double(order) * hz / double(wholeRate) : 0.0;
}

} // namespace CycleFitRate
