/*
 * Picks the faulted phases of g_sampleRecord by running the shared fault phase rule directly on
 * its rows. The start found first fixes how far the cycle values are computed; these go into the
 * result rows, and the decision reads them there together with the scaled thresholds. Whatever an
 * earlier operation left in those result rows is overwritten.
 */
#include "samplefaultphase.h"

#include "faultphaserule.h"
#include "samplerecord.h"

using namespace SampleLibrary;
using FaultPhaseRule::RowView;
using FaultPhaseRule::WorkRow;

qint32 SelectRecordFaultPhase()
{
    SampleRecord& r = g_sampleRecord;
    if (!HasCycles(r))
        return 0;
    const int t = FindStart(r);
    if (!StartUsable(r, t))
        return 0;
    const qint64 n = r.sampleCount;
    const int N = CycleLength(r);
    const auto view = [&](int row) { return RowView(r.samples[row], n); };
    const auto work = [&](int row) { return WorkRow(r.results[row], 0, n); };

    FaultPhaseRule::CycleInputs in;
    in.cycle = SystemFrequency::ExactCycleSamples(r.sampleRate, SystemHz(r));
    in.ia = view(kRowIa);
    in.ib = view(kRowIb);
    in.ic = view(kRowIc);
    in.i0 = view(kRow3I0);
    in.u0 = view(kRow3U0);
    FaultPhaseRule::CycleRows rows;
    rows.rmsIa = work(0);
    rows.rmsIb = work(1);
    rows.rmsIc = work(2);
    // Row 3 is skipped because it is reserved for Ua, filled after the rule's own rows.
    rows.rmsI0 = work(4);
    rows.rmsU0 = work(5);
    rows.deltaAb = work(6);
    rows.deltaBc = work(7);
    rows.deltaCa = work(8);
    // StartUsable keeps this inside the record: with N = 80 and t = 200 it is 359, while the count
    // must be at least 361.
    const qint64 last = qint64(t) + 2 * N - 1;
    // The same fit serves the rule's rows and the Ua row, so all RMS series are formed alike.
    const CycleFit fit = FaultPhaseRule::RuleFit(r.sampleRate, SystemHz(r), N);
    FaultPhaseRule::ComputeCycleValues(in, N, 0, last, rows, &fit);
    // Ua's RMS is kept for the caller; the rule does not read it.
    for (qint64 k = N; k <= last; ++k)
        r.results[3][k] = FaultPhaseRule::CycleRms(view(kRowUa), k, N, &fit);
    // Must follow the loop, which starts at N; since t >= N + 3, entries N to 2N - 1 are all
    // computed by then.
    FillFirstCycle(r.results[3], N);

    const FaultPhaseRule::Thresholds th = FaultPhaseRule::ScaledThresholds(
        r.ratedCurrent, r.ratedVoltage, r.startThreshold, r.dI0Factor, r.i0Factor, r.u0Factor,
        r.threePhaseFactor);
    // The phase rows serve the earth faults that the single-phase scan leaves
    // open, as in the selection on arrays.
    const FaultPhaseRule::PhaseSamples phases{in.ia,        in.ib,        in.ic,
                                              view(kRowUa), view(kRowUb), view(kRowUc),
                                              in.cycle};
    return qint32(
        FaultPhaseRule::DecideFaultPhase(FaultPhaseRule::ViewsOf(rows), t, N, th, &phases));
}
