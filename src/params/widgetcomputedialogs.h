#ifndef WIDGETCOMPUTEDIALOGS_H
#define WIDGETCOMPUTEDIALOGS_H

#include "computedialogs.h"

// The computations' parameter dialogs as windows: each call fills the
// computation's dialog from the settings, runs it through the message seam
// (ExecDialog) and reads the widgets back after Accepted. Installed by the
// application at start-up (ComputeDialogs::install).
class WidgetComputeDialogs : public ComputeDialogs
{
public:
    bool editPower(PowerSettings& settings) override;
    bool editImped(ImpedSettings& settings) override;
    bool editHarmonic(HarmonicSettings& settings) override;
    bool editWaveOutput(WaveOutputSettings& settings) override;
    bool editFaultPhase(FaultPhaseSettings& settings) override;
};

#endif // WIDGETCOMPUTEDIALOGS_H
