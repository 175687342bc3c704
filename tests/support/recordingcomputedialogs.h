#ifndef RECORDINGCOMPUTEDIALOGS_H
#define RECORDINGCOMPUTEDIALOGS_H

// A stand-in for the computations' dialogs that needs no window: it records
// every request and answers it from a handler the test sets.

#include <QLatin1String>
#include <QStringList>
#include <functional>

#include "computedialogs.h"

namespace QuillTest {

// Each handler gets the settings the computation offers and returns true to
// accept (with whatever it changed); without a handler the request is
// cancelled. Every request's name is appended to `asked`; the settings last
// offered are kept. Installed for the object's lifetime; the handler in
// force before comes back afterwards.
class RecordingComputeDialogs : public ComputeDialogs
{
public:
    QStringList asked;
    std::function<bool(PowerSettings&)> power;
    std::function<bool(ImpedSettings&)> imped;
    std::function<bool(HarmonicSettings&)> harmonic;
    std::function<bool(WaveOutputSettings&)> waveOutput;
    std::function<bool(FaultPhaseSettings&)> faultPhase;
    PowerSettings lastPower;
    ImpedSettings lastImped;
    HarmonicSettings lastHarmonic;
    WaveOutputSettings lastWaveOutput;
    FaultPhaseSettings lastFaultPhase;

    RecordingComputeDialogs() : m_previous(ComputeDialogs::instance())
    {
        ComputeDialogs::install(this);
    }
    ~RecordingComputeDialogs() override { ComputeDialogs::install(m_previous); }
    RecordingComputeDialogs(const RecordingComputeDialogs&) = delete;
    RecordingComputeDialogs& operator=(const RecordingComputeDialogs&) = delete;

    bool editPower(PowerSettings& s) override { return answer("power", power, lastPower, s); }
    bool editImped(ImpedSettings& s) override { return answer("imped", imped, lastImped, s); }
    bool editHarmonic(HarmonicSettings& s) override
    {
        return answer("harmonic", harmonic, lastHarmonic, s);
    }
    bool editWaveOutput(WaveOutputSettings& s) override
    {
        return answer("waveOutput", waveOutput, lastWaveOutput, s);
    }
    bool editFaultPhase(FaultPhaseSettings& s) override
    {
        return answer("faultPhase", faultPhase, lastFaultPhase, s);
    }

private:
    ComputeDialogs* m_previous;

    template <typename Settings>
    bool answer(const char* name, const std::function<bool(Settings&)>& handler, Settings& last,
                Settings& settings)
    {
        asked.append(QLatin1String(name));
        last = settings;
        return handler ? handler(settings) : false;
    }
};

} // namespace QuillTest

#endif // RECORDINGCOMPUTEDIALOGS_H
