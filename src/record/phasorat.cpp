#include "phasorat.h"

#include <cmath>
#include <memory>

#include "cfourierfilter.h"
#include "phasormath.h"

namespace {

// The tables of the last rate and order asked for on this thread: a view asks
// for every channel at one sample, and the channels share their segments, so
// the tables are built once for the whole refresh.
struct TableCache
{
    int rate = -1;
    double systemHz = 0.0;
    unsigned int order = 0;
    bool ready = false;
    std::unique_ptr<CFourierFilter> filter;
};

const CFourierFilter* Tables(int rate, unsigned int order, double systemHz)
{
    thread_local TableCache cache;
    if (!cache.filter || cache.rate != rate || cache.order != order
        || cache.systemHz != systemHz) {
        cache.filter = std::make_unique<CFourierFilter>();
        WaveData data;
        data.rate = rate;
        data.systemHz = systemHz;
        cache.ready = cache.filter->InitTable(data, order);
        cache.rate = rate;
        cache.systemHz = systemHz;
        cache.order = order;
    }
    return cache.ready ? cache.filter.get() : nullptr;
}

// The sums of CFourierFilter::SlidingDft for output i >= n: the tail of the
// previous cycle summed downwards from its end, the head of this cycle summed
// upwards, turned to the window (and fixed, CycleFit) and scaled to RMS, with
// the filter's own phasor arithmetic.
template <typename T>
PhasorValue Output(const T* x, const CycleFit& fit, std::size_t i)
{
    const std::size_t n = fit.length();
    const double* cs = fit.cosTable();
    const double* sn = fit.sinTable();
    const std::size_t i0 = i - i % n;
    const std::size_t r = i - i0;
    const T* prev = x + (i0 - n);
    const T* cur = x + i0;
    double tailCos = 0.0;
    double tailSin = 0.0;
    for (std::size_t q = n; q > r;) {
        --q;
        const double v = double(prev[q]);
        tailCos += v * cs[q];
        tailSin += v * sn[q];
    }
    double headCos = 0.0;
    double headSin = 0.0;
    for (std::size_t q = 0; q < r; ++q) {
        const double v = double(cur[q]);
        headCos += v * cs[n + q];
        headSin += v * sn[n + q];
    }
    double sCos = tailCos + headCos;
    double sSin = tailSin + headSin;
    fit.FixBlock(r, sCos, sSin);
    PhasorValue p;
    const double factor = PhasorMath::PartFactor(unsigned(n));
    p.re = sSin * factor;
    p.im = sCos * factor;
    p.rms = PhasorMath::Magnitude(p.re, p.im);
    p.angle = PhasorMath::AngleDegrees(p.re, p.im);
    return p;
}

template <typename T>
bool PhasorAtImpl(const T* samples, unsigned int count, int rate, unsigned int order,
                  unsigned int i, PhasorValue& out, double systemHz)
{
    if (!samples || i >= count)
        return false;
    const CFourierFilter* filter = Tables(rate, order, systemHz);
    if (!filter)
        return false;
    const unsigned int n = filter->cycleLength();
    std::size_t at = i;
    // The first cycle has no window of its own: it repeats the next one,
    // when the samples reach that far, turned back one window as the series
    // are.
    if (at < n)
        at += n;
    if (at >= count)
        return false;
    out = Output(samples, filter->fit(), at);
    if (at != i)
        filter->fit().TurnBackOneWindow(out.re, out.im, out.angle);
    return true;
}

} // namespace

bool PhasorAt(const int* samples, unsigned int count, int rate, unsigned int order,
              unsigned int i, PhasorValue& out, double systemHz)
{
    return PhasorAtImpl(samples, count, rate, order, i, out, systemHz);
}

bool PhasorAt(const double* samples, unsigned int count, int rate, unsigned int order,
              unsigned int i, PhasorValue& out, double systemHz)
{
    return PhasorAtImpl(samples, count, rate, order, i, out, systemHz);
}
