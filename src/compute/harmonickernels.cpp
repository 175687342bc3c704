#include "harmonickernels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "computekernels.h"
#include "cyclefit.h"
#include "cyclewindow.h"
#include "freshseries.h"
#include "phasormath.h"

namespace HarmonicKernels {

namespace {

// The step constant of the harmonic analysis (not 2 pi to full precision).
const double kTwoPi = 6.28318530718;

// Copies the values one cycle later into the first cycle where they exist.
void RepeatFirstCycle(int c, int N, double* y)
{
    for (int i = 0; i < N && i + N < c; ++i)
        y[i] = y[i + N];
}

// Mean of the N samples before each sample i >= N, then the first-cycle
// repeat.
void SlidingMean(int c, int N, const double* x, double* mean)
{
    ComputeKernels::WindowSums sums(x, c, N, false);
    for (int i = N; i < c; ++i)
        mean[i] = sums.Sum(i) / N;
    RepeatFirstCycle(c, N, mean);
}

// Order h of the mean-removed series d into y: the window sum X(i) over
// d[i - N + k] e^{-jwk}, k < N. The walk gives the sums with the phase
// reference at the start of the block of N samples that sample i lies r
// samples into, that is w r before the window's first sample: turned by
// w r they give X(i); its magnitude needs no turn.
// With yIm given, y receives 2 Re / N and yIm 2 Im / N whatever the kind.
void OneOrder(Kind kind, int c, int N, const double* d, int h, double* y,
              double* yIm = nullptr)
{
    const CycleFit fit(std::size_t(N), kTwoPi * h / N, true);
    // 2 / N once: a multiplication per sample instead of a division.
    const double twoOverN = 2.0 / N;
    const double* cosTable = fit.cosTable();
    const double* sinTable = fit.sinTable();
    const bool magnitude = kind == Amplitude && !yIm;
    ForEachCycleWindow<1>({d}, std::size_t(c), fit,
                          [&](std::size_t i, std::size_t r, const std::array<double, 1>& sumC,
                              const std::array<double, 1>& sumS) {
                              // The block sums are X = sumC - j sumS.
                              const double bc = sumC[0];
                              const double bs = sumS[0];
                              if (magnitude) {
                                  y[i] = twoOverN * std::sqrt(bc * bc + bs * bs);
                                  return;
                              }
                              const double re = bc * cosTable[r] + bs * sinTable[r];
                              y[i] = twoOverN * re;
                              if (yIm)
                                  yIm[i] = twoOverN * (bc * sinTable[r] - bs * cosTable[r]);
                          });
    RepeatFirstCycle(c, N, y);
    if (yIm)
        RepeatFirstCycle(c, N, yIm);
}

// A rate below hz has no sample per cycle.
bool Usable(int c, int r, double hz)
{
    const int N = CycleLength(r, hz);
    return c > 0 && N >= 1 && c >= N;
}

// Whether a cycle of hz holds no whole number of samples at rate r.
bool Fractional(int r, double hz)
{
    return !CycleFitRate::Whole(r, hz, std::size_t(CycleLength(r, hz)));
}

// The orders of one run where a cycle holds no whole number of samples.
//
// Removing a sliding mean, as whole cycles do, would take part of every
// sine along (the mean of a window that is no whole cycle is not 0), and
// each order's window leaks the others in. So every window is measured as
// d.c. plus the fundamental plus the order itself (CycleModel {0, 1, h}):
// the d.c. level and the fundamental, which stand far above the rest in a
// power system's signals, then leave nothing in any order, and a sine of
// any order alone is exact. Order 0 is the d.c. level of {0, 1}. Each
// wanted order n gets y[n] (and yIm[n] when given) as OneOrder writes them.
class FractionalRun
{
public:
    FractionalRun(int c, int r, double hz, const double* x)
        : m_c(c), m_n(CycleLength(r, hz)), m_w(CycleFitRate::Angle(r, hz, 1)), m_x(x)
    {
    }

    // Orders orders[k] into y[k] (and yIm[k] when yIm is given).
    void Orders(Kind kind, const std::vector<int>& orders, double* const* y,
                double* const* yIm) const
    {
        const std::size_t n = std::size_t(m_n);
        const std::size_t count = std::size_t(m_c);
        // Per order: its tables and the rows of its two outputs (one for
        // order 0) over the values (sum, c1, s1, ch, sh).
        struct Plan
        {
            CycleFit fit;
            double rows[2][5] = {};
            // The order's own sums from the block start enter the two
            // outputs turned to the window: per r the four weights of
            // (ch, sh) in (fc, fs), the turn by w h r folded in.
            std::vector<double> turned;
        };
        std::vector<Plan> plans(orders.size());
        for (std::size_t k = 0; k < orders.size(); ++k) {
            const int h = orders[k];
            const CycleModel model = h <= 1 ? CycleModel(n, m_w, {0, 1})
                                            : CycleModel(n, m_w, {0, 1, unsigned(h)});
            const std::size_t slot = h == 0 ? 0 : h == 1 ? 1 : 2;
            for (std::size_t u = 0; u < model.Size(); ++u) {
                double in[5] = {};
                double out[5] = {};
                in[u] = 1.0;
                model.SolveSlot(slot, in, out);
                plans[k].rows[0][u] = out[model.Place(slot)];
                if (h > 0)
                    plans[k].rows[1][u] = out[model.Place(slot) + 1];
            }
            if (h > 1) {
                Plan& plan = plans[k];
                plan.fit = CycleFit(n, m_w * h, false);
                plan.turned.resize(4 * n);
                const double* cs = plan.fit.cosTable();
                const double* sn = plan.fit.sinTable();
                for (std::size_t r = 0; r < n; ++r) {
                    // (ch, sh) turned: (ch cos + sh sin, sh cos - ch sin).
                    for (int o = 0; o < 2; ++o) {
                        const double a = plan.rows[o][3];
                        const double b = plan.rows[o][4];
                        plan.turned[4 * r + 2 * o] = a * cs[r] - b * sn[r];
                        plan.turned[4 * r + 2 * o + 1] = a * sn[r] + b * cs[r];
                    }
                }
            }
        }
        const CycleFit first(n, m_w, false);
        // One block of outputs at a time: the level's and the fundamental's
        // sums of its windows, then every order's, all from the block's and
        // the previous block's samples.
        std::vector<double> sum(n), c1(n), s1(n), tailC(n), tailS(n), tail0(n), partC(n),
            partS(n);
        const double scale = 2.0 / m_n;
        for (std::size_t i0 = n; i0 < count; i0 += n) {
            const std::size_t len = std::min(n, count - i0);
            const double* prev = m_x + (i0 - n);
            const double* cur = m_x + i0;
            Tails(prev, first, tailC.data(), tailS.data());
            double level = 0.0;
            for (std::size_t q = n; q-- > 0;) {
                level += prev[q];
                tail0[q] = level;
            }
            {
                double headC = 0.0;
                double headS = 0.0;
                double head0 = 0.0;
                const double* cs = first.cosTable();
                const double* sn = first.sinTable();
                for (std::size_t r = 0; r < len; ++r) {
                    double c = tailC[r] + headC;
                    double sv = tailS[r] + headS;
                    first.Turn(r, c, sv);
                    c1[r] = c;
                    s1[r] = sv;
                    sum[r] = tail0[r] + head0;
                    headC += cur[r] * cs[n + r];
                    headS += cur[r] * sn[n + r];
                    head0 += cur[r];
                }
            }
            for (std::size_t k = 0; k < orders.size(); ++k) {
                const int h = orders[k];
                const Plan& plan = plans[k];
                const double(&w)[2][5] = plan.rows;
                double* out = y[k] + i0;
                if (h == 0) {
                    for (std::size_t r = 0; r < len; ++r)
                        out[r] = w[0][0] * sum[r] + w[0][1] * c1[r] + w[0][2] * s1[r];
                    continue;
                }
                double* outIm = yIm ? yIm[k] + i0 : nullptr;
                const bool magnitude = kind == Amplitude && !outIm;
                const CycleFit& fit = h == 1 ? first : plan.fit;
                if (h > 1)
                    Tails(prev, fit, tailC.data(), tailS.data());
                const double* cs = fit.cosTable();
                const double* sn = fit.sinTable();
                const double* turned = plan.turned.data();
                // The outputs of (fc, fs) at r; one loop per case, so that
                // none tests its case at every sample.
                const auto walk = [&](auto store) {
                    if (h == 1) {
                        for (std::size_t r = 0; r < len; ++r) {
                            store(r, w[0][0] * sum[r] + w[0][1] * c1[r] + w[0][2] * s1[r],
                                  w[1][0] * sum[r] + w[1][1] * c1[r] + w[1][2] * s1[r]);
                        }
                        return;
                    }
                    double headC = 0.0;
                    double headS = 0.0;
                    for (std::size_t r = 0; r < len; ++r) {
                        const double ch = tailC[r] + headC;
                        const double sh = tailS[r] + headS;
                        const double* t = turned + 4 * r;
                        store(r,
                              w[0][0] * sum[r] + w[0][1] * c1[r] + w[0][2] * s1[r] + t[0] * ch
                                  + t[1] * sh,
                              w[1][0] * sum[r] + w[1][1] * c1[r] + w[1][2] * s1[r] + t[2] * ch
                                  + t[3] * sh);
                        headC += cur[r] * cs[n + r];
                        headS += cur[r] * sn[n + r];
                    }
                };
                if (magnitude) {
                    walk([&](std::size_t r, double fc, double fs) {
                        partC[r] = fc;
                        partS[r] = fs;
                    });
                    PhasorMath::Magnitudes(partC.data(), partS.data(), scale, out, len);
                }
                else if (outIm)
                    walk([&](std::size_t r, double fc, double fs) {
                        out[r] = scale * fc;
                        outIm[r] = -scale * fs;
                    });
                else
                    walk([&](std::size_t r, double fc, double) { out[r] = scale * fc; });
            }
        }
        for (std::size_t k = 0; k < orders.size(); ++k) {
            RepeatFirstCycle(m_c, m_n, y[k]);
            if (yIm && yIm[k])
                RepeatFirstCycle(m_c, m_n, yIm[k]);
        }
    }

    void Order(Kind kind, int h, double* y, double* yIm) const
    {
        Orders(kind, {h}, &y, yIm ? &yIm : nullptr);
    }

private:
    // Tail sums of the previous block, from its end backwards.
    void Tails(const double* prev, const CycleFit& fit, double* tailC, double* tailS) const
    {
        const double* cs = fit.cosTable();
        const double* sn = fit.sinTable();
        double c = 0.0;
        double sv = 0.0;
        for (std::size_t q = std::size_t(m_n); q-- > 0;) {
            c += prev[q] * cs[q];
            sv += prev[q] * sn[q];
            tailC[q] = c;
            tailS[q] = sv;
        }
    }

    int m_c;
    int m_n;
    double m_w;
    const double* m_x;
};

} // namespace

int CycleLength(int rate, double hz)
{
    return SystemFrequency::CycleSamples(rate, hz);
}

int OrderLimit(int rate, double hz)
{
    const int N = CycleLength(rate, hz);
    return N <= 40 ? N / 2 : 20;
}

namespace {

// Zeros where a series of c values got no value: the whole series for
// N < 1 or c < N, else the first-cycle samples that have no sample one cycle
// later.
void ZeroUnwritten(int c, int N, double* y)
{
    if (c <= 0)
        return;
    const int from = N < 1 || c < N ? 0 : std::max(0, c - N);
    const int to = N < 1 || c < N ? c : std::min(N, c);
    if (from < to)
        std::fill(y + from, y + to, 0.0);
}

} // namespace

void AllOrders(Kind kind, int c, int r, const double* x, int H, double* const* y, double hz)
{
    if (H < 0 || c <= 0)
        return;
    const int N = CycleLength(r, hz);
    const int top = Usable(c, r, hz) ? std::min(H, OrderLimit(r, hz)) : -1;
    // Every series written: zeros where nothing is computed.
    for (int h = top + 1; h <= H; ++h)
        std::fill(y[h], y[h] + c, 0.0);
    if (top < 0)
        return;
    if (Fractional(r, hz)) {
        std::vector<int> orders;
        for (int h = 0; h <= top; ++h)
            orders.push_back(h);
        FractionalRun(c, r, hz, x).Orders(kind, orders, y, nullptr);
    } else {
        SlidingMean(c, N, x, y[0]);
        ZeroUnwritten(c, N, y[0]);
        // Every value written before any order reads it.
        QVector<double> d = FreshSeries::Doubles(top >= 1 ? c : 0);
        double* const dv = d.data();
        for (int i = 0; i < d.size(); ++i)
            dv[i] = x[i] - y[0][i];
        for (int h = 1; h <= top; ++h)
            OneOrder(kind, c, N, dv, h, y[h]);
    }
    for (int h = 0; h <= top; ++h)
        ZeroUnwritten(c, N, y[h]);
}

namespace {

// Order n >= 1 of x less its sliding mean into y (and yIm, see OneOrder).
void MeanFreeOrder(Kind kind, int c, int r, const double* x, int n, double* y, double* yIm,
                   double hz)
{
    const int N = CycleLength(r, hz);
    std::vector<double> mean(c, 0.0);
    SlidingMean(c, N, x, mean.data());
    std::vector<double> d(c);
    for (int i = 0; i < c; ++i)
        d[i] = x[i] - mean[i];
    OneOrder(kind, c, N, d.data(), n, y, yIm);
}

} // namespace

void SingleOrder(Kind kind, int c, int r, const double* x, int n, double* y, double hz)
{
    if (c <= 0)
        return;
    if (!Usable(c, r, hz) || n < 0 || n > OrderLimit(r, hz)) {
        std::fill(y, y + c, 0.0);
        return;
    }
    const int N = CycleLength(r, hz);
    if (Fractional(r, hz))
        FractionalRun(c, r, hz, x).Order(kind, n, y, nullptr);
    else if (n == 0)
        SlidingMean(c, N, x, y);
    else
        MeanFreeOrder(kind, c, r, x, n, y, nullptr, hz);
    ZeroUnwritten(c, N, y);
}

OrderWalk::OrderWalk(int c, int r, const double* x, double hz)
    : m_c(c), m_r(r), m_hz(hz), m_x(x),
      m_top(c > 0 && Usable(c, r, hz) ? OrderLimit(r, hz) : -1),
      m_fractional(m_top >= 0 && Fractional(r, hz))
{
    if (m_top < 1 || m_fractional)
        return;
    // As AllOrders takes it: the sliding mean with its unwritten samples
    // zero, then x less it, in place.
    const int N = CycleLength(r, hz);
    m_meanFree = FreshSeries::Doubles(c);
    double* const d = m_meanFree.data();
    SlidingMean(c, N, x, d);
    ZeroUnwritten(c, N, d);
    for (int i = 0; i < c; ++i)
        d[i] = x[i] - d[i];
}

void OrderWalk::Order(Kind kind, int h, double* y) const
{
    if (m_c <= 0 || h < 0)
        return;
    if (h > m_top) {
        std::fill(y, y + m_c, 0.0);
        return;
    }
    const int N = CycleLength(m_r, m_hz);
    if (m_fractional)
        FractionalRun(m_c, m_r, m_hz, m_x).Order(kind, h, y, nullptr);
    else if (h == 0)
        SlidingMean(m_c, N, m_x, y);
    else
        OneOrder(kind, m_c, N, m_meanFree.constData(), h, y);
    ZeroUnwritten(m_c, N, y);
}

void OrderPhasor(int c, int r, const double* x, int n, double* re, double* im, double hz)
{
    if (!Usable(c, r, hz) || n < 1 || !re)
        return;
    if (Fractional(r, hz)) {
        FractionalRun(c, r, hz, x).Order(Instantaneous, n, re, im);
        return;
    }
    MeanFreeOrder(Instantaneous, c, r, x, n, re, im, hz);
}

} // namespace HarmonicKernels
