// The analysis commands of the workbench: the information docks of the
// active record window and the computations run on it. The phase-sequence
// and harmonic analyses come with their own parts of the program, which fill
// these commands; until then those do nothing.
#include "cstart.h"

#include <QDockWidget>

#include "cwavegraph.h"
#include "cwaveshow.h"

void CStart::ToggleActiveDock(QDockWidget* (CWaveGraph::*dock)() const, int width, int height)
{
    CWaveGraph* graph = activeWaveGraph();
    QDockWidget* widget = graph ? (graph->*dock)() : nullptr;
    if (!widget)
        return;
    // A visible information dock is hidden; a hidden one takes the size and
    // is shown.
    if (widget->isVisible()) {
        widget->hide();
        return;
    }
    widget->resize(width, height);
    widget->show();
}

void CStart::onShowWaveInfor()
{
    ToggleActiveDock(&CWaveGraph::WaveInfoDock, 800, 200);
}

void CStart::onShowHarmInfor()
{
    ToggleActiveDock(&CWaveGraph::HarmInfoDock, 800, 200);
}

void CStart::onShowSeqInfor()
{
    ToggleActiveDock(&CWaveGraph::SeqInfoDock, 800, 200);
}

void CStart::onShowGongPinInfor()
{
    ToggleActiveDock(&CWaveGraph::PowerFreqDock, 800, 300);
}

void CStart::onVectorAnalysis()
{
    ToggleActiveDock(&CWaveGraph::VectorInfoDock, 800, 200);
}

void CStart::onDPFCAnalysis()
{
    ToggleActiveDock(&CWaveGraph::PowerFreqDock, 800, 300);
}

void CStart::onSequenceAnalysis() {}
void CStart::onHarmonicAnalysis() {}

// The computations run through the runner (cstart_compute.cpp); the ids are
// those of RegisterComputePlugins.
void CStart::onFaultLocationAnalysis()
{
    RunComputeById(0);
}

void CStart::onFaultPhaseAnalysis()
{
    RunComputeById(1);
}

void CStart::onPowerAnalysis()
{
    RunComputeById(2);
}

void CStart::onImpedanceAnalysis()
{
    RunComputeById(3);
}

void CStart::onFormulaAnalysis()
{
    RunComputeById(4);
}
