#include "ctoolapp.h"
#include "cwidgetseam.h"
#include "startup.h"
#include "widgetfaultlocationdialogs.h"
#include "widgetcomputedialogs.h"

int main(int argc, char** argv)
{
    CToolApp app(argc, argv);
    // Message boxes and dialogs shown for real; tests install their own seam.
    CWidgetSeam seam;
    CUiSeam::install(&seam);
    // The computations ask their parameters through their widget dialogs.
    WidgetComputeDialogs computeDialogs;
    ComputeDialogs::install(&computeDialogs);
    WidgetFaultLocationDialogs faultLocationDialogs;
    FaultLocationDialogs::install(&faultLocationDialogs);
    StartApplication(app, CreateProgramWorkbench());
    const int result = app.exec();
    FaultLocationDialogs::install(nullptr);
    ComputeDialogs::install(nullptr);
    CUiSeam::install(nullptr);
    return result;
}
