#include "ctoolapp.h"
#include "startup.h"

int main(int argc, char** argv)
{
    CToolApp app(argc, argv);
    StartApplication(app, CreateProgramWorkbench());
    return app.exec();
}
