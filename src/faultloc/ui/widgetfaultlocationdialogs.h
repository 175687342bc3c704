#ifndef WIDGETFAULTLOCATIONDIALOGS_H
#define WIDGETFAULTLOCATIONDIALOGS_H

#include "faultlocationdialogs.h"

// The fault-location dialogs as windows: FaultLocParamDlg for the line
// data, a modal progress dialog while the locator runs, FaultLocResultDlg
// for the result. Installed by the application at start-up
// (FaultLocationDialogs::install).
class WidgetFaultLocationDialogs : public FaultLocationDialogs
{
public:
    bool editFaultLocation(FaultLocationSettings& settings) override;
    bool runWithProgress(const QString& label, const QString& cancelText,
                         const std::function<bool()>& running,
                         const std::function<void()>& wait) override;
    void showFaultLocation(const FaultLocationShown& shown) override;
};

#endif // WIDGETFAULTLOCATIONDIALOGS_H
