// The analysis commands of the workbench: the information docks of the
// active record window, the phase-sequence and harmonic analyses (each a
// settings dialog and a new result page), and the computations run on it
// through the runner.
#include "cstart.h"

#include <QDockWidget>
#include <QPointer>

#include "ccomtradefile.h"
#include "charmonicset.h"
#include "cmainframe.h"
#include "csubseqset.h"
#include "cuiseam.h"
#include "cwavegraph.h"
#include "cwaveshow.h"
#include "sequenceharmonic.h"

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

void CStart::onShowImpedChart()
{
    if (CWaveGraph* graph = activeWaveGraph())
        graph->ToggleImpedanceChart();
}

void CStart::onVectorAnalysis()
{
    ToggleActiveDock(&CWaveGraph::VectorInfoDock, 800, 200);
}

void CStart::onDPFCAnalysis()
{
    ToggleActiveDock(&CWaveGraph::PowerFreqDock, 800, 300);
}

// Shows a hidden information dock at 800 x 200; a visible one keeps its
// size.
static void OpenInfoDock(QDockWidget* dock)
{
    if (!dock || dock->isVisible())
        return;
    dock->resize(800, 200);
    dock->show();
}

CWaveGraph* CStart::ShowResultChannels(const CComtradeFile& source,
                                       const QList<CAnaChannel>& channels, bool copyPlace)
{
    CWaveGraph* page = ResultPage(-1);
    if (!page)
        return nullptr;
    CComtradeFile& record = page->Record();
    // The record's base name stays the page title the main frame gave it.
    FillResultRecord(source, channels, tr("Create From Source Wave:"), copyPlace, record);
    // Prepared before binding: the view reads the prepared record.
    record.PrepareAfterLoad();
    page->RebindShow();
    page->ShowFitted();
    return page;
}

void CStart::onSequenceAnalysis()
{
    CWaveGraph* graph = activeWaveGraph();
    if (!graph || graph->Record().m_byTimestamp)
        return;
    // The record lives in the window, which may close while the dialog runs.
    QPointer<CWaveGraph> source = graph;
    CSubseqSet dialog(&graph->Record());
    if (ExecDialog(&dialog) != QDialog::Accepted || !source)
        return;
    SequenceChoice choice;
    choice.nameA = dialog.m_waveNameA;
    choice.nameB = dialog.m_waveNameB;
    choice.nameC = dialog.m_waveNameC;
    choice.nameZero = dialog.m_waveNameZero;
    choice.useZeroPhase = dialog.m_useZeroPhase;
    choice.calcCurrent = dialog.m_calcCurrent;
    QList<CAnaChannel> channels;
    // A phase that names no channel ends the command without a page.
    if (!BuildSequenceChannels(source->Record(), choice, channels))
        return;
    if (CWaveGraph* page = ShowResultChannels(source->Record(), channels, false))
        OpenInfoDock(page->SeqInfoDock());
}

void CStart::onHarmonicAnalysis()
{
    CWaveGraph* graph = activeWaveGraph();
    if (!graph || graph->Record().m_byTimestamp)
        return;
    QPointer<CWaveGraph> source = graph;
    CHarmonicSet dialog(&graph->Record());
    if (ExecDialog(&dialog) != QDialog::Accepted || !source)
        return;
    HarmonicChoice choice;
    choice.channelName = dialog.m_rawWaveName;
    choice.maxOrder = dialog.m_maxOrder;
    choice.outRawWave = dialog.m_outRawWave;
    choice.outAmplitude = dialog.m_outAmplitude;
    QList<CAnaChannel> channels;
    if (!BuildHarmonicChannels(source->Record(), choice, channels))
        return;
    if (CWaveGraph* page = ShowResultChannels(source->Record(), channels, true))
        OpenInfoDock(page->HarmInfoDock());
}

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

void CStart::onCurveAnalysis()
{
    RunComputeById(5);
}
