/*
 * Makes the computation object for a requested kind, and reads the default thresholds off a
 * freshly constructed phase computation, so the numbers are not repeated here.
 */
#include "reportcomputations.h"

#include "cbasecompute.h"
#include "cfaultlocation.h"
#include "cfaultphasecompute.h"

CPluginInterface* CreateReportComputation(CReportDialog::Computation kind)
{
    switch (kind) {
    case CReportDialog::FaultPhaseComputation:
        return new CFaultPhaseCompute;
    case CReportDialog::BaseComputation:
        return new CBaseCompute;
    case CReportDialog::FaultLocationComputation:
        return new CFaultLocation;
    }
    // A kind outside the three cases ends here, so a caller can receive null.
    return nullptr;
}

std::array<double, 4> DefaultFaultPhaseThresholds()
{
    const CFaultPhaseCompute compute;
    return {compute.m_zeroSeqCurrentDelta, compute.m_zeroSeqCurrent, compute.m_zeroSeqVoltage,
            compute.m_threePhaseCurrent};
}
