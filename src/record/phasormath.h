#ifndef PHASORMATH_H
#define PHASORMATH_H

#include <cmath>
#include <cstddef>

// The arithmetic that turns a one-cycle window's correlation sums into the
// phasor outputs (real and imaginary parts scaled to RMS, magnitude, angle
// in degrees), shared by the whole-series filter and the single-sample
// phasor so that both give the same numbers.
namespace PhasorMath {

constexpr double kSqrt2 = 1.4142135623730951;
constexpr double kDegPerRad = 57.29577951308232;

// The factor that scales a window sum of N samples to an RMS phasor part:
// (2 sum / N) / sqrt 2 = sum * sqrt 2 / N, one multiplication per value.
inline double PartFactor(unsigned int n)
{
    return kSqrt2 / n;
}

inline double Magnitude(double re, double im)
{
    return std::sqrt(re * re + im * im);
}

// atan2(y, x) in radians, within two units in the last place of std::atan2
// for every finite, infinite, zero (either sign) and NaN input, without a
// branch and with one division.
//
// |y| and |x| are ordered into num <= den; t = num / den is in [0, 1], and
// above tan(pi / 8) the identity atan t = pi / 4 + atan((t - 1) / (t + 1))
// brings it to [-tan(pi / 8), tan(pi / 8)], where the odd polynomial
// t + t^3 P(t^2) gives atan within rounding (P: a Chebyshev fit of degree 11
// to (atan t - t) / t^3 on that range, error below 2e-18). Swapping the
// parts (pi / 2 - a), a negative x (pi - a) and the sign of y then give the
// quadrant: the result is +-(k pi / 4 + sigma a) with k in 0 .. 4 and
// sigma = +-1. Both parts infinite count as the quotient 1 (k = 1, a = 0),
// both zero as the quotient 0; huge parts are scaled by a quarter first so
// that num + den cannot overflow.
//
// The array form (Angles) does several values at once with the same
// operations on each, so it gives the numbers of this one-value form.
inline double Atan2(double y, double x);

// A phasor's angle in degrees, -180 to 180.
inline double AngleDegrees(double re, double im)
{
    return Atan2(im, re) * kDegPerRad;
}

// Over arrays of n values: out[i] = AngleDegrees(re[i], im[i]).
void Angles(const double* re, const double* im, double* out, std::size_t n);

// Over arrays of n values: out[i] = Magnitude(re[i], im[i]) * scale.
void Magnitudes(const double* re, const double* im, double scale, double* out, std::size_t n);

namespace Detail {

// pi / 4 = kPi4Hi + kPi4Lo; the double nearest pi / 4 (0x1.921fb54442d18p-1)
// ends in three zero bits, so k times it is exact for k <= 4.
constexpr double kPi4Hi = 0.78539816339744828;
constexpr double kPi4Lo = 3.061616997868383e-17;
constexpr double kTanPi8 = 0.41421356237309503;
constexpr double kHuge = 0x1p1000;
// P, highest power first.
constexpr double kAtanPoly[12] = {
    0.016012008547392122, -0.034321082112901316, 0.045417954500753324,
    -0.052282847675655462, 0.058786314603209773, -0.066663987463886354,
    0.076922949048963046, -0.090909087021359358, 0.11111111104112661,
    -0.1428571428564902,  0.19999999999999762,   -0.33333333333333331};

} // namespace Detail

#if defined(__GNUC__)

// The lane functions are always inlined, so no vector is ever passed between
// functions built for different processors; the compiler's warning about
// such passing does not apply.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace Detail {

// The algorithm on a vector of lanes (the compiler's vector extension),
// written once: two lanes with SSE2, four where the array form runs with
// AVX2. Every lane gets the same operations, so a value comes out the same
// whatever the lane count.
template <typename V>
inline __attribute__((always_inline)) void Atan2Lanes(const V& y, const V& x, V& out)
{
    using I = decltype(y > x); // a lane mask: all ones or all zeros
    const V zero = V{} * 0.0;
    const I sign = (I)(zero * -1.0); // -0.0: the sign bit only
    const auto pick = [](const I& mask, const V& a, const V& b) -> V {
        return (V)((mask & (I)a) | (~mask & (I)b));
    };
    const V one = zero + 1.0;
    const V ay = (V)((I)y & ~sign);
    const V ax = (V)((I)x & ~sign);
    const I swap = ay > ax;
    V num = pick(swap, ax, ay);
    V den = pick(swap, ay, ax);
    const V down = pick(den > kHuge, zero + 0.25, one);
    num = num * down;
    den = den * down;
    const I bothInf = (num == HUGE_VAL) & (den == HUGE_VAL);
    const I bothZero = (num == 0.0) & (den == 0.0);
    const I over = (num > kTanPi8 * den) | bothInf;
    const V top = (V)(~bothInf & (I)pick(over, num - den, num));
    const V bottom = pick(bothInf | bothZero, one, pick(over, num + den, den));
    const V t = top / bottom;
    const V s = t * t;
    V p = zero + kAtanPoly[0];
    for (int c = 1; c < 12; ++c)
        p = p * s + kAtanPoly[c];
    const V a = t + t * (s * p);
    // k and sigma of the quadrant.
    const V k0 = (V)(over & (I)one);
    const V k1 = pick(swap, 2.0 - k0, k0);
    const V sigma1 = (V)((I)one | (swap & sign));
    const I negX = (I)x < 0; // the sign bit, so -0 counts as negative
    const V k = pick(negX, 4.0 - k1, k1);
    const V sigma = (V)((I)sigma1 ^ (negX & sign));
    const V r = k * kPi4Hi + (k * kPi4Lo + sigma * a);
    out = (V)(((I)r & ~sign) | ((I)y & sign));
}

typedef double Lanes2 __attribute__((vector_size(16)));

} // namespace Detail

#pragma GCC diagnostic pop

inline double Atan2(double y, double x)
{
    Detail::Lanes2 r;
    Detail::Atan2Lanes(Detail::Lanes2{y, y}, Detail::Lanes2{x, x}, r);
    return r[0];
}

#else

inline double Atan2(double y, double x)
{
    using namespace Detail;
    const double ay = std::fabs(y);
    const double ax = std::fabs(x);
    const bool swap = ay > ax;
    double num = swap ? ax : ay;
    double den = swap ? ay : ax;
    const double down = den > kHuge ? 0.25 : 1.0;
    num *= down;
    den *= down;
    const bool bothInf = num == HUGE_VAL && den == HUGE_VAL;
    const bool bothZero = num == 0.0 && den == 0.0;
    const bool over = num > kTanPi8 * den || bothInf;
    const double top = bothInf ? 0.0 : over ? num - den : num;
    const double bottom = bothInf || bothZero ? 1.0 : over ? num + den : den;
    const double t = top / bottom;
    const double s = t * t;
    double p = kAtanPoly[0];
    for (int c = 1; c < 12; ++c)
        p = p * s + kAtanPoly[c];
    const double a = t + t * (s * p);
    const double k0 = over ? 1.0 : 0.0;
    const double k1 = swap ? 2.0 - k0 : k0;
    const double sigma1 = swap ? -1.0 : 1.0;
    const bool negX = std::signbit(x);
    const double k = negX ? 4.0 - k1 : k1;
    const double sigma = negX ? -sigma1 : sigma1;
    const double r = k * kPi4Hi + (k * kPi4Lo + sigma * a);
    return std::copysign(r, y);
}

#endif

} // namespace PhasorMath

#endif // PHASORMATH_H
