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
    return nullptr;
}
