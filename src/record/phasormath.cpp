#include "phasormath.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace PhasorMath {

namespace {

#if defined(__GNUC__)

template <typename V>
inline __attribute__((always_inline)) void AnglesInLanes(const double* re, const double* im,
                                                         double* out, std::size_t& i,
                                                         std::size_t n)
{
    constexpr std::size_t kLanes = sizeof(V) / sizeof(double);
    for (; i + kLanes <= n; i += kLanes) {
        V y;
        V x;
        __builtin_memcpy(&y, im + i, sizeof y);
        __builtin_memcpy(&x, re + i, sizeof x);
        V a;
        Detail::Atan2Lanes(y, x, a);
        a = a * kDegPerRad;
        __builtin_memcpy(out + i, &a, sizeof a);
    }
}

#if defined(__x86_64__) || defined(__i386__)
#define PHASORMATH_WIDE 1
// Four-lane vectors only ever live inside AnglesWide (everything it calls is
// inlined into it), so the compiler's warning about passing them between
// functions built for different processors does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"
typedef double Lanes4 __attribute__((vector_size(32)));

// Four lanes at a time on processors with AVX2 (the same operations: no
// fused multiply-add, which would round differently).
__attribute__((target("avx2"))) void AnglesWide(const double* re, const double* im,
                                                double* out, std::size_t& i, std::size_t n)
{
    AnglesInLanes<Lanes4>(re, im, out, i, n);
}

bool HasWide()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

#endif

} // namespace

void Angles(const double* re, const double* im, double* out, std::size_t n)
{
    std::size_t i = 0;
#if defined(__GNUC__)
#if defined(PHASORMATH_WIDE)
    if (HasWide())
        AnglesWide(re, im, out, i, n);
#endif
    AnglesInLanes<Detail::Lanes2>(re, im, out, i, n);
#endif
    for (; i < n; ++i)
        out[i] = AngleDegrees(re[i], im[i]);
}

void Magnitudes(const double* re, const double* im, double scale, double* out, std::size_t n)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    // The same correctly rounded operations as Magnitude, two at a time.
    const __m128d factor = _mm_set1_pd(scale);
    for (; i + 2 <= n; i += 2) {
        const __m128d r = _mm_loadu_pd(re + i);
        const __m128d m = _mm_loadu_pd(im + i);
        const __m128d sum = _mm_add_pd(_mm_mul_pd(r, r), _mm_mul_pd(m, m));
        _mm_storeu_pd(out + i, _mm_mul_pd(_mm_sqrt_pd(sum), factor));
    }
#endif
    for (; i < n; ++i)
        out[i] = Magnitude(re[i], im[i]) * scale;
}

} // namespace PhasorMath
