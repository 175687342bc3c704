#include "samplesequence.h"

#include <vector>

#include "harmonickernels.h"
#include "samplerecord.h"

using namespace SampleLibrary;

namespace {

// The sequence operator's constant, as the library states it.
const double kSin120 = 0.8660254;

} // namespace

void CalcSequenceByShift()
{
    SampleRecord& r = g_sampleRecord;
    if (!HasCycles(r))
        return;
    const int c = int(r.sampleCount);
    const int rate = int(r.sampleRate);
    const double hz = SystemHz(r);
    const int N = CycleLength(r);
    for (int p = 0; p < 3; ++p) {
        HarmonicKernels::SingleOrder(HarmonicKernels::Instantaneous, c, rate, r.samples[p], 0,
                                     r.results[p], hz);
        HarmonicKernels::OrderPhasor(c, rate, r.samples[p], 1, r.results[p + 3], nullptr, hz);
    }
    const double* A = r.results[3];
    const double* B = r.results[4];
    const double* C = r.results[5];
    const int d1 = N / 3;
    const int d2 = (2 * N) / 3;
    for (int i = N; i < c; ++i) {
        r.results[0][i] = (A[i] + B[i] + C[i]) / 3.0;
        r.results[1][i] = (A[i] + B[i - d2] + C[i - d1]) / 3.0;
        r.results[2][i] = (A[i] + B[i - d1] + C[i - d2]) / 3.0;
    }
    for (int p = 0; p < 3; ++p)
        FillFirstCycle(r.results[p], N);
}

void CalcSequenceByDft()
{
    SampleRecord& r = g_sampleRecord;
    if (!HasCycles(r))
        return;
    const int c = int(r.sampleCount);
    const int rate = int(r.sampleRate);
    const double hz = SystemHz(r);
    // Peak phasors of the three phases, first cycle already repeated.
    std::vector<double> re[3], im[3];
    for (int p = 0; p < 3; ++p) {
        HarmonicKernels::SingleOrder(HarmonicKernels::Instantaneous, c, rate, r.samples[p], 0,
                                     r.results[p + 3], hz);
        re[p].assign(c, 0.0);
        im[p].assign(c, 0.0);
        HarmonicKernels::OrderPhasor(c, rate, r.samples[p], 1, re[p].data(), im[p].data(), hz);
    }
    for (int i = 0; i < c; ++i) {
        const double ca = re[0][i], cb = re[1][i], cc = re[2][i];
        const double sb = im[1][i], sc = im[2][i];
        r.results[0][i] = (ca + cb + cc) / 3.0;
        // Real parts of Xa + a Xb + a^2 Xc and of Xa + a^2 Xb + a Xc.
        r.results[1][i] = (ca - 0.5 * cb - kSin120 * sb - 0.5 * cc + kSin120 * sc) / 3.0;
        r.results[2][i] = (ca - 0.5 * cc - kSin120 * sc - 0.5 * cb + kSin120 * sb) / 3.0;
    }
}

void CalcHarmonics(qint32 form)
{
    SampleRecord& r = g_sampleRecord;
    if (!HasCycles(r))
        return;
    const int c = int(r.sampleCount);
    const int rate = int(r.sampleRate);
    const double hz = SystemHz(r);
    const int N = CycleLength(r);
    const int H = HarmonicKernels::OrderLimit(rate, hz);
    double* rows[kResultRows];
    for (int h = 0; h <= H; ++h)
        rows[h] = r.results[h];
    HarmonicKernels::AllOrders(form == 0 ? HarmonicKernels::Amplitude
                                         : HarmonicKernels::Instantaneous,
                               c, rate, r.samples[0], H, rows, hz);
    // At order N / 2 the window's cosines are +1, -1, ...: a cosine of
    // amplitude A sums to N A, so 2 / N would read 2 A; its weight is 1 / N.
    if (H >= 1 && 2 * H == N) {
        for (int i = 0; i < c; ++i)
            r.results[H][i] *= 0.5;
    }
}
