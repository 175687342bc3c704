/*
 * Collects a record's analogue channel names and gives the fallback dialog answers, which refuse
 * each edit and leave the settings untouched.
 */
#include "computedialogs.h"

#include "ccomtradefile.h"

QStringList AnalogueChannelNames(const CComtradeFile& record)
{
    QStringList names;
    // Repeated names are kept, so list positions match m_analogs; no analogue channels gives an
    // empty list.
    for (const CAnaChannel& channel : record.m_analogs)
        names.append(channel.m_name);
    return names;
}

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
