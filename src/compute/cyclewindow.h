#ifndef CYCLEWINDOW_H
#define CYCLEWINDOW_H

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "cyclefit.h"

// One-cycle weighted window sums of several series at once, for the phasor
// kernels (power, impedance). No widget header: a template on arrays.
//
// For every sample j from N = fit.length() on (j < count), visit(j, r, c, s)
// gets, per series m of the M, c[m] and s[m] (std::array<double, M>): the
// sums of the N samples before j weighted by the fit's tables cos(w q) and
// sin(w q), q being the sample's distance from the start of the previous
// block of N samples. The blocks start at 0, N, 2N, ...; j lies r samples
// into its block, so the sums refer to the block start, which lies w r
// before the window start: fit.FixBlock(r, c, s) gives the window's own sums
// (turned, and fixed where a cycle holds no whole number of samples). On
// whole cycles the tables repeat every N samples, and a product of one
// phasor with another's conjugate, or their ratio, needs no turn at all.
//
// Each block's window sums are rebuilt from the samples inside the window
// only (the tail of the previous block, summed backwards once when the walk
// enters the block, plus the head of this one, summed as the walk goes), so
// the cost per sample does not grow with N, no term is ever taken out again
// and no rounding carries over from samples that have left the window.
template <std::size_t M, class Visit>
void ForEachCycleWindow(const std::array<const double*, M>& series, std::size_t count,
                        const CycleFit& fit, Visit visit)
{
    const std::size_t cycle = fit.length();
    if (cycle == 0)
        return;
    const double* cs = fit.cosTable();
    const double* sn = fit.sinTable();
    std::vector<double> tailC(M * cycle);
    std::vector<double> tailS(M * cycle);
    for (std::size_t i0 = cycle; i0 < count; i0 += cycle) {
        const std::size_t len = std::min(cycle, count - i0);
        for (std::size_t m = 0; m < M; ++m) {
            const double* prev = series[m] + (i0 - cycle);
            double sumC = 0.0;
            double sumS = 0.0;
            for (std::size_t q = cycle; q-- > 0;) {
                sumC += prev[q] * cs[q];
                sumS += prev[q] * sn[q];
                tailC[m * cycle + q] = sumC;
                tailS[m * cycle + q] = sumS;
            }
        }
        std::array<double, M> headC{};
        std::array<double, M> headS{};
        std::array<double, M> c;
        std::array<double, M> s;
        for (std::size_t r = 0; r < len; ++r) {
            for (std::size_t m = 0; m < M; ++m) {
                c[m] = tailC[m * cycle + r] + headC[m];
                s[m] = tailS[m * cycle + r] + headS[m];
            }
            visit(i0 + r, r, c, s);
            for (std::size_t m = 0; m < M; ++m) {
                const double v = series[m][i0 + r];
                headC[m] += v * cs[cycle + r];
                headS[m] += v * sn[cycle + r];
            }
        }
    }
}

#endif // CYCLEWINDOW_H
