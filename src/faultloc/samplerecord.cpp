/*
 * Holds the shared sample records, the helpers that the fault operations use to check and
 * interpret them, and the basic measurements on sample row 0. HasCycles is the gate for
 * cycle-based work, and FindStart followed by StartUsable yields a start that can be trusted to
 * have samples around it. The measurements read g_sampleRecord and write back into it, so one call
 * can overwrite the results of another.
 */
#include "samplerecord.h"

#include <algorithm>

#include "computekernels.h"
#include "faultphaserule.h"

// Kept in static storage because one record takes close to 4 MB: 48 rows of 10000 doubles plus the
// crossing gaps, too much for a usual stack.
SampleRecord g_sampleRecord;
SampleRecord* g_recordM = nullptr;
SampleRecord* g_lineRecords[kLineRecordCount] = {};
SampleRecord* g_recordN = nullptr;

namespace SampleLibrary {

double SystemHz(const SampleRecord& record)
{
    return SystemFrequency::OfLineFrequency(record.lineFreq);
}

int CycleLength(const SampleRecord& record)
{
    return FaultPhaseRule::CycleLength(record.sampleRate, SystemHz(record));
}

bool HasCycles(const SampleRecord& record)
{
    // Signed 64-bit values keep the comparison free of wrap-around. At 4000 Hz and 50 Hz, N is 80
    // and counts from 160 to 10000 pass.
    const qint64 count = record.sampleCount;
    const qint64 N = CycleLength(record);
    return count <= kRowCapacity && N >= 1 && count >= 2 * N;
}

void FillFirstCycle(double* row, int N)
{
    // The row must hold 2N entries. Source and target do not overlap, so no copied value is read
    // again.
    for (int i = 0; i < N; ++i)
        row[i] = row[i + N];
}

int FindStart(const SampleRecord& record)
{
    // The 0 returned here needs no separate test by callers, as StartUsable rejects every t below
    // N + 3.
    if (!HasCycles(record))
        return 0;
    const qint64 n = record.sampleCount;
    using FaultPhaseRule::RowView;
    return int(FaultPhaseRule::FindInception(RowView(record.samples[kRowIa], n),
                                             RowView(record.samples[kRowIb], n),
                                             RowView(record.samples[kRowIc], n), n,
                                             SystemFrequency::ExactCycleSamples(
                                                 record.sampleRate, SystemHz(record)),
                                             record.startThreshold));
}

bool StartUsable(const SampleRecord& record, int t)
{
    // With N = 80 and 1000 samples, t from 83 to 839 is usable.
    return FaultPhaseRule::InceptionUsable(t, record.sampleCount, CycleLength(record));
}

LocationKernel::EndRecord EndRecordOf(const SampleRecord& record)
{
    LocationKernel::EndRecord end;
    end.count = record.sampleCount;
    end.rate = record.sampleRate;
    end.systemHz = SystemHz(record);
    end.ia = record.samples[kRowIa];
    end.ib = record.samples[kRowIb];
    end.ic = record.samples[kRowIc];
    end.ua = record.samples[kRowUa];
    end.ub = record.samples[kRowUb];
    end.uc = record.samples[kRowUc];
    end.i0 = record.samples[kRow3I0];
    end.startThreshold = record.startThreshold;
    // Exactly 1 switches the shift on; any other nonzero setting counts as off.
    end.shiftEnabled = record.shiftEnabled == 1;
    end.shiftAngle = record.shiftAngle;
    return end;
}

} // namespace SampleLibrary

using namespace SampleLibrary;

void CalcTableRmsPhase()
{
    SampleRecord& r = g_sampleRecord;
    if (!HasCycles(r))
        return;
    // The angle rule of the computations is this rule: an entry whose cycle
    // holds no crossing is left as it was.
    ComputeKernels::RmsAngle(r.samples[0], int(r.sampleCount), int(r.sampleRate), r.results[0],
                             r.results[1], SystemHz(r));
}

void CalcFrequency()
{
    SampleRecord& r = g_sampleRecord;
    if (!HasCycles(r))
        return;
    const int c = int(r.sampleCount);
    // Clears values left by an earlier operation, so entries that the kernel does not write read
    // as 0.
    std::fill(r.results[0], r.results[0] + c, 0.0);
    ComputeKernels::FrequencyFromCrossings(r.samples[0], c, int(r.sampleRate), r.results[0],
                                           r.results[1], r.crossGaps, SystemHz(r));
}

void CalcMovingAverage(qint32 window)
{
    SampleRecord& r = g_sampleRecord;
    // An average needs no whole cycle, so only the row capacity is checked.
    if (r.sampleCount > quint32(kRowCapacity))
        return;
    ComputeKernels::MovingAverage(r.samples[0], int(r.sampleCount), window, r.results[0]);
}

void FindMinMax()
{
    SampleRecord& r = g_sampleRecord;
    r.minValue = 1e100;
    r.maxValue = -1e100;
    r.minIndex = 0;
    r.maxIndex = 0;
    // A count that is too large is cut rather than refused: 12000 samples are scanned as the first
    // 10000.
    const quint32 end = std::min(r.sampleCount, quint32(kRowCapacity));
    for (quint32 i = 0; i < end; ++i) {
        const double v = r.samples[0][i];
        if (v < r.minValue) {
            r.minValue = v;
            r.minIndex = i;
        }
        // Not an else branch, since the first sample normally sets both extremes. For 3, -1, 3 the
        // minimum is -1 at index 1 and the maximum 3 at index 0. A NaN fails both comparisons and
        // is passed over.
        if (v > r.maxValue) {
            r.maxValue = v;
            r.maxIndex = i;
        }
    }
}
