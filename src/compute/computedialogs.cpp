#include "computedialogs.h"

namespace {

ComputeDialogs& headlessDialogs()
{
    static ComputeDialogs dialogs;
    return dialogs;
}

ComputeDialogs* g_installed = nullptr;

} // namespace

ComputeDialogs::~ComputeDialogs() = default;

bool ComputeDialogs::editPower(PowerSettings&)
{
    return false;
}

bool ComputeDialogs::editImped(ImpedSettings&)
{
    return false;
}

bool ComputeDialogs::editHarmonic(HarmonicSettings&)
{
    return false;
}

bool ComputeDialogs::editWaveOutput(WaveOutputSettings&)
{
    return false;
}

bool ComputeDialogs::editFaultPhase(FaultPhaseSettings&)
{
    return false;
}

ComputeDialogs* ComputeDialogs::instance()
{
    return g_installed ? g_installed : &headlessDialogs();
}

void ComputeDialogs::install(ComputeDialogs* dialogs)
{
    g_installed = dialogs;
}
