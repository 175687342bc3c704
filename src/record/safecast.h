#ifndef SAFECAST_H
#define SAFECAST_H

#include <QtGlobal>

#include <cmath>
#include <limits>

// Conversions of computed pixel and sample positions that stay defined for
// any input: absurd zooms or corrupt records give large or non-finite
// doubles, which a plain cast would turn into undefined behaviour.

// Truncation toward zero; NaN gives 0, values beyond +-9e18 saturate there.
inline qint64 Trunc64(double x)
{
    if (std::isnan(x))
        return 0;
    const double limit = 9.0e18;
    if (x >= limit)
        return qint64(limit);
    if (x <= -limit)
        return -qint64(limit);
    return qint64(x);
}

// Truncation toward zero into an int; a non-finite value gives 0, values
// beyond the int range saturate.
inline int TruncToInt(double x)
{
    if (!std::isfinite(x))
        return 0;
    if (x >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (x <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(x);
}

// A 64-bit position limited to the int range.
inline int ClampToInt(qint64 v)
{
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(v);
}

#endif // SAFECAST_H
