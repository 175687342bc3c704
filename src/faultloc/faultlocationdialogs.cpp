/*
 * Stands in where no widgets are installed: the edit answers as if cancelled, the result is
 * dropped, and the wait returns true only after running has returned false.
 */
#include "faultlocationdialogs.h"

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

void FaultLocationDialogs::showFaultLocation(const FaultLocationShown&)
{
}
