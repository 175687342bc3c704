#ifndef FAULTLOCATIONDIALOGS_H
#define FAULTLOCATIONDIALOGS_H

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

#include "installedhandler.h"

// What the fault-location parameter dialog shows and what it gives back.
// Channels and constants come in the order the dialog's rows have them:
// channels Ia, Ib, Ic, Ua, Ub, Uc; constants R1, X1, R0, X0, C1, length.
struct FaultLocationSettings
{
    // In: the record's analogue channel names (the dialog puts the
    // placeholder before them), the channels the line already has (empty
    // when none), the constants' texts, the fault type names and the
    // current fault type.
    QStringList channels;
    std::array<QString, 6> lineChannels;
    std::array<QString, 6> constants;
    QStringList faultTypes;
    QString faultType;

    // Out, after OK: the fault type, each channel's chosen name and its
    // position among the placeholder and the channel names, the constants'
    // texts, the local phase-shifting angle's text, and which channels and
    // constants the user changed from what the dialog opened with.
    std::array<QString, 6> chosenNames;
    std::array<int, 6> chosenIndices{};
    QString localAngle;
    std::array<bool, 6> channelEdited{};
    std::array<bool, 6> constantEdited{};
};

// What the result of a fault location shows: the line's length and either
// the located distance or, without one, the remark that says why. A
// distance may carry a remark as well (that it lies outside the line).
// Remarks are in the user's language.
struct FaultLocationShown
{
    double totalLength = 0.0;
    bool located = true;
    double distance = 0.0;
    QString remark;
};

// Through this interface the fault-location computation asks for its line
// data, waits for the outside locator and shows the located distance, so
// the computation itself needs no window. The base class is what a program
// without windows does: the question is cancelled, the wait has no Cancel
// and the result is not shown. The application installs the widget
// implementation (WidgetFaultLocationDialogs) at start-up; tests install
// their own.
class FaultLocationDialogs : public InstalledHandler<FaultLocationDialogs>
{
public:
    virtual ~FaultLocationDialogs();

    // True after OK, with the settings' out fields filled.
    virtual bool editFaultLocation(FaultLocationSettings& settings);
    // Calls wait for as long as running returns true, under a modal
    // progress report with the label and a Cancel button. False when the
    // user cancelled (neither is then called any more).
    virtual bool runWithProgress(const QString& label, const QString& cancelText,
                                 const std::function<bool()>& running,
                                 const std::function<void()>& wait);
    // The located distance on a line of the total length, or why there is
    // none.
    virtual void showFaultLocation(const FaultLocationShown& shown);
};

#endif // FAULTLOCATIONDIALOGS_H
