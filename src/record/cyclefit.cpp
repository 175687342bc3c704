#include "cyclefit.h"

#include <cmath>
#include <complex>
#include <utility>

#include "systemfrequency.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Below this 1 - |S|^2 a window cannot tell the sine from its mirror image
// (w a whole or half turn); it is then only turned, not fixed.
constexpr double kLeastSeparation = 1e-9;

} // namespace

CycleFit::CycleFit(std::size_t n, double w, bool whole) : CycleFit(n, w, whole, Fixed)
{
}

CycleFit::CycleFit(std::size_t n, double w, bool whole, Kind kind)
    : m_n(n), m_w(w), m_whole(whole), m_cos(2 * n), m_sin(2 * n), m_fix(4 * n)
{
    for (std::size_t q = 0; q < n; ++q) {
        const double a = w * double(q);
        m_cos[q] = std::cos(a);
        m_sin[q] = std::sin(a);
    }
    // One cycle a whole turn: the next block's weights are this block's.
    for (std::size_t q = n; q < 2 * n; ++q) {
        if (whole) {
            m_cos[q] = m_cos[q - n];
            m_sin[q] = m_sin[q - n];
        } else {
            const double a = w * double(q);
            m_cos[q] = std::cos(a);
            m_sin[q] = std::sin(a);
        }
    }
    if (whole || kind == Turned) {
        // The plain turn from the block start to the window's first sample.
        for (std::size_t q = 0; q < n; ++q) {
            double* k = m_fix.data() + 4 * q;
            k[0] = m_cos[q];
            k[1] = m_sin[q];
            k[2] = -m_sin[q];
            k[3] = m_cos[q];
        }
        return;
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

CycleModel::CycleModel(std::size_t n, double w, const std::vector<unsigned int>& orders)
{
    for (unsigned int k : orders) {
        m_place.push_back(m_size);
        m_width.push_back(k == 0 ? 1 : 2);
        m_size += k == 0 ? 1 : 2;
    }
    const std::size_t size = m_size;
    // Column u of the map: the sums of the signal with unknown u at 1 and
    // the others at 0. Unknowns: d; Re z, Im z of each order; the signal of
    // z at sample m is Re(z e^{j k w (m - n)}).
    std::vector<double> map(size * size, 0.0);
    std::vector<double> signal(n);
    std::size_t u = 0;
    for (std::size_t a = 0; a < orders.size(); ++a) {
        for (std::size_t part = 0; part < m_width[a]; ++part, ++u) {
            const double ka = double(orders[a]) * w;
            for (std::size_t m = 0; m < n; ++m) {
                const double phase = ka * (double(m) - double(n));
                signal[m] = orders[a] == 0 ? 1.0
                            : part == 0     ? std::cos(phase)
                                            : -std::sin(phase);
            }
            for (std::size_t b = 0; b < orders.size(); ++b) {
                const double kb = double(orders[b]) * w;
                double c = 0.0;
                double sn = 0.0;
                for (std::size_t m = 0; m < n; ++m) {
                    c += signal[m] * std::cos(kb * double(m));
                    sn += signal[m] * std::sin(kb * double(m));
                }
                map[m_place[b] * size + u] = c;
                if (m_width[b] == 2)
                    map[(m_place[b] + 1) * size + u] = sn;
            }
        }
    }
    // The inverse by Gauss-Jordan elimination with partial pivoting.
    std::vector<double> inv(size * size, 0.0);
    for (std::size_t i = 0; i < size; ++i)
        inv[i * size + i] = 1.0;
    for (std::size_t col = 0; col < size; ++col) {
        std::size_t pivot = col;
        for (std::size_t row = col + 1; row < size; ++row) {
            if (std::fabs(map[row * size + col]) > std::fabs(map[pivot * size + col]))
                pivot = row;
        }
        if (!(std::fabs(map[pivot * size + col]) > 0.0)) {
            // A singular window: nothing can be told apart; no output.
            m_inverse.assign(size * size, 0.0);
            return;
        }
        for (std::size_t k = 0; k < size; ++k) {
            std::swap(map[col * size + k], map[pivot * size + k]);
            std::swap(inv[col * size + k], inv[pivot * size + k]);
        }
        const double d = map[col * size + col];
        for (std::size_t k = 0; k < size; ++k) {
            map[col * size + k] /= d;
            inv[col * size + k] /= d;
        }
        for (std::size_t row = 0; row < size; ++row) {
            if (row == col)
                continue;
            const double f = map[row * size + col];
            if (f == 0.0)
                continue;
            for (std::size_t k = 0; k < size; ++k) {
                map[row * size + k] -= f * map[col * size + k];
                inv[row * size + k] -= f * inv[col * size + k];
            }
        }
    }
    // The unknowns as outputs: d itself; for z the whole-cycle sums
    // c = (n / 2) Re z, s = -(n / 2) Im z.
    const double half = double(n) / 2.0;
    for (std::size_t a = 0; a < orders.size(); ++a) {
        if (m_width[a] == 1)
            continue;
        for (std::size_t k = 0; k < size; ++k) {
            inv[m_place[a] * size + k] *= half;
            inv[(m_place[a] + 1) * size + k] *= -half;
        }
    }
    m_inverse = std::move(inv);
}

void CycleModel::SolveSlot(std::size_t slot, const double* in, double* out) const
{
    const std::size_t size = m_size;
    for (std::size_t row = m_place[slot]; row < m_place[slot] + m_width[slot]; ++row) {
        const double* k = m_inverse.data() + row * size;
        double v = 0.0;
        for (std::size_t u = 0; u < size; ++u)
            v += k[u] * in[u];
        out[row] = v;
    }
}

void CycleFit::TurnBackOneWindow(double& re, double& im, double& angle) const
{
    if (m_whole || m_n == 0)
        return;
    const double c = m_cos[m_n];
    const double s = m_sin[m_n];
    const double r0 = re;
    re = r0 * c + im * s;
    im = im * c - r0 * s;
    // The angle turned by the same amount, back into -180 .. 180.
    constexpr double kDegrees = 57.29577951308232;
    double a = angle - std::remainder(m_w * double(m_n), kTwoPi) * kDegrees;
    if (a <= -180.0)
        a += 360.0;
    else if (a > 180.0)
        a -= 360.0;
    angle = a;
}

namespace CycleFitRate {

namespace {

// The frequency SystemFrequency counts a cycle of: hz when finite and
// positive, else the default.
double UsableHz(double hz)
{
    return std::isfinite(hz) && hz > 0.0 ? hz : SystemFrequency::kDefaultHz;
}

} // namespace

bool Whole(qint64 wholeRate, double hz, std::size_t n)
{
    return n > 0 && double(n) * UsableHz(hz) == double(wholeRate);
}

double Angle(qint64 wholeRate, double hz, unsigned int order)
{
    return wholeRate > 0 ? kTwoPi * double(order) * UsableHz(hz) / double(wholeRate) : 0.0;
}

} // namespace CycleFitRate
