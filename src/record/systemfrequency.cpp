#include "systemfrequency.h"

#include <climits>
#include <cmath>
#include <limits>

namespace SystemFrequency {

namespace {

// A usable frequency: the value of OfLineFrequency, or a caller's own.
double Usable(double hz)
{
    return std::isfinite(hz) && hz > 0.0 ? hz : kDefaultHz;
}

// floor(q) within 0 .. INT_MAX.
int WholeCount(double q)
{
    if (!(q >= 0.0))
        return 0;
    if (q >= double(INT_MAX))
        return INT_MAX;
    return int(std::floor(q));
}

} // namespace

double OfLineFrequency(double lineFreq)
{
    if (std::isfinite(lineFreq) && lineFreq >= kLowestHz && lineFreq <= kHighestHz)
        return lineFreq;
    return kDefaultHz;
}

// A whole rate below 2^53 divided by a whole hz is exact where the quotient is
// whole and at least 1 / hz away from the next whole number elsewhere, so the
// floor equals the integer division wherever hz is a whole number.
int CycleSamples(qint64 wholeRate, double hz)
{
    if (wholeRate <= 0)
        return 0;
    return WholeCount(double(wholeRate) / Usable(hz));
}

int FilterCycleSamples(qint64 wholeRate, double hz)
{
    if (wholeRate <= 0)
        return 0;
    const double f = Usable(hz);
    return WholeCount((double(wholeRate) + f / 2.0) / f);
}

double ExactCycleSamples(qint64 wholeRate, double hz)
{
    if (wholeRate <= 0)
        return 0.0;
    return double(wholeRate) / Usable(hz);
}

bool EnoughCycleSamples(qint64 wholeRate, double hz)
{
    return ExactCycleSamples(wholeRate, hz) >= kFewestCycleSamples;
}

qint64 FewestAnalysedSamples(qint64 wholeRate, double hz)
{
    const double cycle = ExactCycleSamples(wholeRate, hz);
    if (!(cycle > 0.0))
        return 0;
    if (cycle >= 9.0e18)
        return std::numeric_limits<qint64>::max();
    return qint64(std::ceil(cycle)) + 1;
}

} // namespace SystemFrequency
