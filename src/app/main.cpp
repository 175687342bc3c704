#include "ctoolapp.h"
#include "cwidgetseam.h"
#include "programdialogs.h"
#include "startup.h"

int main(int argc, char** argv)
{
    CToolApp app(argc, argv);
    // Message boxes and dialogs shown for real; tests install their own seam.
    CWidgetSeam seam;
    CUiSeam::install(&seam);
    // The computations ask their parameters through their widget dialogs.
    int result = 0;
    {
        const ProgramDialogs dialogs;
        StartApplication(app, CreateProgramWorkbench());
        result = app.exec();
    }
    CUiSeam::install(nullptr);
    return result;
}
