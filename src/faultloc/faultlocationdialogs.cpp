#include "faultlocationdialogs.h"

namespace {

FaultLocationDialogs& headlessDialogs()
{
    static FaultLocationDialogs dialogs;
    return dialogs;
}

FaultLocationDialogs* g_installed = nullptr;

} // namespace

FaultLocationDialogs::~FaultLocationDialogs() = default;

bool FaultLocationDialogs::editFaultLocation(FaultLocationSettings&)
{
    return false;
}

bool FaultLocationDialogs::runWithProgress(const QString&, const QString&,
                                           const std::function<bool()>& running,
                                           const std::function<void()>& wait)
{
    while (running())
        wait();
    return true;
}

void FaultLocationDialogs::showFaultLocation(double, double)
{
}

FaultLocationDialogs* FaultLocationDialogs::instance()
{
    return g_installed ? g_installed : &headlessDialogs();
}

void FaultLocationDialogs::install(FaultLocationDialogs* dialogs)
{
    g_installed = dialogs;
}
