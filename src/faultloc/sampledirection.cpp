/*
 * Tells from the changes of the positive-sequence voltage and current which way a fault lies from
 * each line, and orders the lines by the result. RankLineFaults runs CheckLineFault on each index;
 * that finds the fault start, checks that the windows fit, gets both phasors from the location
 * kernel and leaves the sign to LineDirection. The records are only read, through g_lineRecords,
 * so the caller sets those references first.
 */
#include "sampledirection.h"

#include <array>
#include <cmath>
#include <utility>

#include "locationkernel.h"
#include "samplerecord.h"

using namespace SampleLibrary;

namespace {

// Line indices of one direction group.
struct Group
{
    std::array<int, kLineRecordCount> lines{};
    int size = 0;

    void Add(int line) { lines[std::size_t(size++)] = line; }

    // Exchange sort by value, largest first: for a < b, lines b and a trade
    // places when b's value is strictly greater, so equal values never move.
    void Sort(const std::array<double, kLineRecordCount>& values)
    {
        for (int a = 0; a + 1 < size; ++a) {
            for (int b = a + 1; b < size; ++b) {
                if (values[std::size_t(lines[std::size_t(b)])]
                    > values[std::size_t(lines[std::size_t(a)])])
                    std::swap(lines[std::size_t(a)], lines[std::size_t(b)]);
            }
        }
    }
};

} // namespace

namespace SampleLibrary {

int LineDirection(double p, double q)
{
    // Being strict, the test also sends p = q = 0 to 0. With p = 1, q = 0.6 passes (1 < 1.2) and q
    // = 0.5 does not (1 < 1).
    if (std::fabs(p) < 2.0 * std::fabs(q)) {
        if (q > 0.0)
            return 1;
        if (q < 0.0)
            return -1;
    }
    return 0;
}

} // namespace SampleLibrary

void CheckLineFault(qint32 line, qint32& direction, double& value)
{
    direction = 0;
    value = 0.0;
    if (line < 0 || line >= kLineRecordCount || !g_lineRecords[line])
        return;
    const SampleRecord& r = *g_lineRecords[line];
    if (!HasCycles(r))
        return;
    const int t = FindStart(r);
    const qint64 N = CycleLength(r);
    const qint64 start = qint64(t) + N / 2;
    // StartUsable alone admits t from N + 3, too early for a reference two cycles back: with N =
    // 80, t = 90 gives 90 + 40 - 160 = -30, and t = 120 is the first to pass.
    if (!StartUsable(r, t) || start - 2 * N < 0)
        return;
    LocationKernel::Phasor dI1;
    LocationKernel::Phasor dU1;
    LocationKernel::PositiveSequence(EndRecordOf(r), start, N, 2 * N, dI1, dU1);
    const double q = dU1.real() * dI1.imag() - dU1.imag() * dI1.real();
    const double p = dU1.real() * dI1.real() + dU1.imag() * dI1.imag();
    const double magnitude = std::abs(dU1);
    if (magnitude == 0.0 || !std::isfinite(magnitude) || !std::isfinite(q) || !std::isfinite(p))
        return;
    direction = LineDirection(p, q);
    value = q / magnitude;
}

bool RankLineFaults(qint32 n, QVector<int>& list)
{
    if (n < 1 || n > kLineRecordCount)
        return false;
    std::array<double, kLineRecordCount> values{};
    Group groups[3]; // +1, 0, -1
    for (int l = 0; l < n; ++l) {
        qint32 direction = 0;
        CheckLineFault(l, direction, values[std::size_t(l)]);
        // Direction +1, 0, -1 goes to group 0, 1, 2. A line that could not be evaluated has
        // direction 0 and value 0, so it still appears in the list, in the middle group.
        groups[1 - direction].Add(l);
    }
    QVector<int> ranked;
    ranked.reserve(n + 1);
    ranked.append(n);
    for (Group& g : groups) {
        g.Sort(values);
        for (int k = 0; k < g.size; ++k)
            ranked.append(g.lines[std::size_t(k)]);
    }
    list = ranked;
    return true;
}
