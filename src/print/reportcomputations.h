#ifndef REPORTCOMPUTATIONS_H
#define REPORTCOMPUTATIONS_H

#include <array>

#include "creportdialog.h"

// The report's default computations: the program's fault phase selection,
// base computation and fault location. Owned by the caller.
CPluginInterface* CreateReportComputation(CReportDialog::Computation kind);

// The four thresholds of the program's fault phase selection as a run that
// is given none uses them: the zero-sequence current change, the
// zero-sequence current, the zero-sequence voltage and the three-phase
// current threshold, in that order.
std::array<double, 4> DefaultFaultPhaseThresholds();

#endif // REPORTCOMPUTATIONS_H
