#include "samplepower.h"

#include <algorithm>

#include "harmonickernels.h"
#include "impedancekernel.h"
#include "locationkernel.h"
#include "powerkernels.h"
#include "samplerecord.h"

using namespace SampleLibrary;

namespace {

// Room for the kernels' outputs that the record has no row for.
double g_scratch[2][kRowCapacity];

bool ShiftOn(const SampleRecord& r)
{
    return r.shiftEnabled == 1;
}

// The power kernel takes Q as the imaginary part of U conj(I) and the
// current a quarter cycle later; the library's Q is that of I conj(U), with
// the voltage a quarter cycle later. Handing the kernel the voltages as
// currents and the currents as voltages gives exactly the library's sums in
// both forms: sum u(s) i(s) and sum u(s + q) i(s) (near the end
// u(s + q - N) i(s)), or 2 (Ci Cu + Si Su) / N^2 and 2 (Si Cu - Ci Su) / N^2;
// the turn of (P, Q) and its constant are the same.
PowerKernels::Algorithm PowerForm(qint32 form)
{
    return form == 0 ? PowerKernels::kFundamentalPhasors : PowerKernels::kPowerIntegral;
}

} // namespace

void CalcLoopImpedance(qint32 type, qint32 method)
{
    SampleRecord& r = g_sampleRecord;
    const LocationKernel::FaultLoop loop = LocationKernel::SelectLoop(type);
    if (loop.kind == LocationKernel::LoopKind::None || !HasCycles(r))
        return;
    const int c = int(r.sampleCount);
    const int rate = int(r.sampleRate);

    // The filtered rows: each sample less its one-cycle mean, through the
    // one-cycle cosine filter, 2 / N sum (x - m) cos(w k).
    for (int row = kRow3U0; row >= kRowIa; --row)
        HarmonicKernels::OrderPhasor(c, rate, r.samples[row], 1, r.results[row + 2], nullptr,
                                     SystemHz(r));

    const double* current[3] = {r.results[kRowIa + 2], r.results[kRowIb + 2],
                                r.results[kRowIc + 2]};
    const double* voltage[3] = {r.results[kRowUa + 2], r.results[kRowUb + 2],
                                r.results[kRowUc + 2]};
    const double* i0 = r.results[kRow3I0 + 2];
    double* loopI = r.results[0];
    double* loopU = r.results[1];
    const double* ip = current[loop.phase];
    const double* up = voltage[loop.phase];
    if (loop.kind == LocationKernel::LoopKind::Earth) {
        const double k = r.zeroSeqFactor;
        for (int i = 0; i < c; ++i) {
            loopI[i] = ip[i] + k * i0[i];
            loopU[i] = up[i];
        }
    } else {
        const double* iq = current[loop.otherPhase];
        const double* uq = voltage[loop.otherPhase];
        for (int i = 0; i < c; ++i) {
            loopI[i] = ip[i] - iq[i];
            loopU[i] = up[i] - uq[i];
        }
    }

    const unsigned n = r.sampleCount;
    const bool shift = ShiftOn(r);
    if (method == FullCycleFourier) {
        CalcFilteredLoopImpedance(FullCycleFourier, n, r.sampleRate, loopI, loopU, shift,
                                  r.shiftAngle, r.results[2], r.results[3], nullptr, nullptr,
                                  SystemHz(r));
        std::copy(r.results[2], r.results[2] + c, loopI);
        std::copy(r.results[3], r.results[3] + c, loopU);
    } else if (method == ThreePointProduct) {
        // The loop rows are read up to the end: the results wait aside.
        double* R = g_scratch[0];
        double* X = g_scratch[1];
        CalcFilteredLoopImpedance(ThreePointProduct, n, r.sampleRate, loopI, loopU, shift,
                                  r.shiftAngle, R, X, r.results[2], r.results[3], SystemHz(r));
        std::copy(R, R + c, loopI);
        std::copy(X, X + c, loopU);
    }
}

void CalcSinglePhasePower(qint32 form)
{
    SampleRecord& r = g_sampleRecord;
    if (!HasCycles(r))
        return;
    // Voltage as the kernel's current, current as its voltage (PowerForm).
    PowerKernels::SinglePhasePower(PowerForm(form), r.sampleCount, r.sampleRate, r.samples[0],
                                   r.samples[1], ShiftOn(r), r.shiftAngle, r.results[0],
                                   r.results[1], g_scratch[0], r.results[2], SystemHz(r));
}

void CalcThreePhasePower(qint32 form)
{
    SampleRecord& r = g_sampleRecord;
    if (!HasCycles(r))
        return;
    const auto& x = r.samples;
    // Voltages as the kernel's currents, currents as its voltages (PowerForm).
    PowerKernels::ThreePhasePower(PowerForm(form), r.sampleCount, r.sampleRate, x[0], x[1], x[2],
                                  x[3], x[4], x[5], ShiftOn(r), r.shiftAngle, r.results[0],
                                  r.results[1], g_scratch[0], r.results[2], SystemHz(r));
}
