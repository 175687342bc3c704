/*
 * Hands the sample records to the location kernel and passes its impedance and distance back to
 * the caller. Each operation zeroes its outputs, checks the records, fills the line constants and
 * lets Take store the result.
 */
#include "samplelocation.h"

#include "locationkernel.h"
#include "samplerecord.h"

using namespace SampleLibrary;

namespace {

void Take(const LocationKernel::Location& l, double& impedance, double& distance)
{
    // Any other outcome leaves the outputs alone, so the zeros set by the caller stand.
    if (l.outcome != LocationKernel::Outcome::Computed)
        return;
    impedance = l.impedance;
    distance = l.distance;
}

} // namespace

void LocateFaultSingleEnded(qint32 type, double& impedance, double& distance)
{
    impedance = 0.0;
    distance = 0.0;
    const SampleRecord& r = g_sampleRecord;
    if (!HasCycles(r))
        return;
    LocationKernel::LineConstants line;
    line.r1 = r.r1;
    line.x1 = r.x1;
    line.r0 = r.r0;
    line.x0 = r.x0;
    line.length = r.lineLength;
    Take(LocationKernel::LocateOneEnd(type, EndRecordOf(r), line), impedance, distance);
}

void LocateFaultTwoTerminal(qint32 type, double& impedance, double& distance)
{
    impedance = 0.0;
    distance = 0.0;
    // The null tests come first, so that HasCycles never dereferences a missing record.
    if (!g_recordM || !g_recordN || !HasCycles(*g_recordM) || !HasCycles(*g_recordN))
        return;
    const SampleRecord& m = *g_recordM;
    LocationKernel::LineConstants line;
    // The constants come from record M alone; record N contributes only its end record.
    line.r1 = m.r1;
    line.x1 = m.x1;
    line.length = m.lineLength;
    Take(LocationKernel::LocateTwoEnds(type, EndRecordOf(m), EndRecordOf(*g_recordN),
                                       m.zeroSeqFactor, line),
         impedance, distance);
}
