#ifndef COMPUTEDIALOGS_H
#define COMPUTEDIALOGS_H

#include <QString>
#include <QStringList>

#include <array>

#include "installedhandler.h"

class CComtradeFile;

// The names of every analogue channel of the record, in record order: the
// channel choice the parameter dialogs offer.
QStringList AnalogueChannelNames(const CComtradeFile& record);

// The settings each computation's parameter dialog edits, as plain values.
// A computation fills one of these structs from its own settings, hands it
// to the dialogs in force (ComputeDialogs) and, when the user accepts, takes
// the edited values back. The "choice" fields are what the dialog offers
// (channel names of the record, algorithm names, ...); the dialog does not
// change them.

// The power computation (CPowerCompute).
struct PowerSettings
{
    // Choices: the record's analogue channel names, the algorithm names.
    QStringList channels;
    QStringList algorithms;

    // Single-phase (I, U) or three-phase (Ia .. Uc) power.
    bool singlePhase = true;
    QString chI;
    QString chU;
    // Ia, Ib, Ic, Ua, Ub, Uc.
    std::array<QString, 6> phases;
    int algorithm = 0;
    bool currentShift = false;
    double shiftAngle = 0.0;
    bool outActive = true;
    bool outReactive = true;
    bool outApparent = true;
    bool outFactor = true;
};

// The impedance computation (CImpedCompute).
struct ImpedSettings
{
    // Choices: the record's analogue channel names, the fault type names,
    // the algorithm names.
    QStringList channels;
    QStringList faultTypes;
    QStringList algorithms;

    // Ia, Ib, Ic, Ua, Ub, Uc.
    std::array<QString, 6> phases;
    QString faultType;
    int algorithm = 0;
    double k0 = 0.0;
    bool currentShift = false;
    double shiftAngle = 0.0;
};

// The harmonic analysis (CHarmonicCompute).
struct HarmonicSettings
{
    static constexpr int kPages = 8;

    // Choice: the record's analogue channel names.
    QStringList channels;

    QString rawWaveName;
    int maxOrder = 0;
    bool outRawWave = false;
    bool outAmplitude = false;
    bool outInstant = false;
    std::array<bool, kPages> outPages{};
    // 0, 1 or 2: the analysis graph.
    int graphType = 0;
};

// The wave output of the base computation (CBaseCompute).
struct WaveOutputSettings
{
    static constexpr int kPages = 8;

    // Choice: the record's analogue channel names, then its status channel
    // names.
    QStringList channels;

    QStringList outputWaves;
    std::array<bool, kPages> outputPages{};
};

// The fault phase selection (CFaultPhaseCompute).
struct FaultPhaseSettings
{
    // Choices: the lines of the recorder configuration, its channel names,
    // the record's analogue channel names.
    QStringList lines;
    QStringList channelNames;
    QStringList analogs;
    // Per line: rated voltage, rated current, start current, zero-sequence
    // current step, zero-sequence current, zero-sequence voltage,
    // three-phase current.
    std::array<QStringList, 7> lineParameters;
    // Per line, the configured Ia, Ib, Ic, Ua, Ub, Uc channels.
    std::array<QStringList, 6> defaultChannels;
    // Every channel may be chosen, not only the configured ones.
    bool freeChoice = false;

    // Per line, the chosen Ia .. Uc channels (edited in place).
    std::array<QStringList, 6> lineChannels;
    // The channels chosen for the run, Ia .. Uc.
    std::array<QString, 6> channels;
    // The seven thresholds, as text.
    std::array<QString, 7> parameters;
    // The units the rated voltage, and the rated and starting currents, are
    // given in: those of the line's channels' values ("kV" for a record that
    // stores kV); empty keeps the form's own V and A.
    QString voltageUnit;
    QString currentUnit;
};

// Through this interface a computation asks for its parameters and presents
// its results, so the computations themselves need no window. The base class
// is what a program without windows does: every question is cancelled and
// nothing is shown. The application installs the widget dialogs
// (WidgetComputeDialogs) at start-up; tests install their own stand-in.
//
// Each edit call shows the computation's dialog filled from the settings and
// returns true when the user accepts, with the settings edited; false leaves
// them as they were.
class ComputeDialogs : public InstalledHandler<ComputeDialogs>
{
public:
    virtual ~ComputeDialogs();

    virtual bool editPower(PowerSettings& settings);
    virtual bool editImped(ImpedSettings& settings);
    virtual bool editHarmonic(HarmonicSettings& settings);
    virtual bool editWaveOutput(WaveOutputSettings& settings);
    virtual bool editFaultPhase(FaultPhaseSettings& settings);
};

#endif // COMPUTEDIALOGS_H
