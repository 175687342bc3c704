#ifndef PROGRAMDIALOGS_H
#define PROGRAMDIALOGS_H

#include "widgetcomputedialogs.h"
#include "widgetfaultlocationdialogs.h"
#include "widgetformuladialogs.h"

// The computations' dialogs as the program shows them: every dialog
// interface of the analyses gets its window implementation while this
// object lives, and the windowless defaults again when it goes. One place,
// so that no interface is left without its windows in the program.
class ProgramDialogs
{
public:
    ProgramDialogs()
    {
        ComputeDialogs::install(&m_compute);
        FaultLocationDialogs::install(&m_faultLocation);
        FormulaDialogs::install(&m_formula);
    }
    ~ProgramDialogs()
    {
        FormulaDialogs::install(nullptr);
        FaultLocationDialogs::install(nullptr);
        ComputeDialogs::install(nullptr);
    }
    ProgramDialogs(const ProgramDialogs&) = delete;
    ProgramDialogs& operator=(const ProgramDialogs&) = delete;

private:
    WidgetComputeDialogs m_compute;
    WidgetFaultLocationDialogs m_faultLocation;
    WidgetFormulaDialogs m_formula;
};

#endif // PROGRAMDIALOGS_H
