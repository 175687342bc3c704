#include "ctoolapp.h"
#include "cwidgetseam.h"
#include "startup.h"

int main(int argc, char** argv)
{
    CToolApp app(argc, argv);
    // Message boxes and dialogs shown for real; tests install their own seam.
    CWidgetSeam seam;
    CUiSeam::install(&seam);
    StartApplication(app, CreateProgramWorkbench());
    const int result = app.exec();
    CUiSeam::install(nullptr);
    return result;
}
