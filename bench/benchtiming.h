#ifndef BENCHTIMING_H
#define BENCHTIMING_H

#include <QElapsedTimer>

namespace BenchTiming {

constexpr int kRuns = 3;

// The fastest of the runs, so that the file cache and the first touch of
// fresh memory do not decide the figures.
template <typename F>
double TimeMs(F&& f, int runs = kRuns)
{
    double best = 0.0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        f();
        const double ms = timer.nsecsElapsed() / 1e6;
        if (r == 0 || ms < best)
            best = ms;
    }
    return best;
}

} // namespace BenchTiming

#endif // BENCHTIMING_H
