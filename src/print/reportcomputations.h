#ifndef REPORTCOMPUTATIONS_H
#define REPORTCOMPUTATIONS_H

#include "creportdialog.h"

// The report's default computations: the program's fault phase selection,
// base computation and fault location. Owned by the caller.
CPluginInterface* CreateReportComputation(CReportDialog::Computation kind);

#endif // REPORTCOMPUTATIONS_H
