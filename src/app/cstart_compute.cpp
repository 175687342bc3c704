// The workbench's computation runner: the registered computations and the
// run of one computation through the computation interface.

#include "cstart.h"

#include <QDir>
#include <QPointer>
#include <memory>

#include "ccomtradefile.h"
#include "cformulacompute.h"
#include "cmainframe.h"
#include "cplugininterface.h"
#include "cuiseam.h"
#include "cwavegraph.h"
#include "cwavetoolenv.h"
#include "paramgroup.h"

void CStart::RegisterComputePlugins()
{
    // The titles take the language of the moment and keep it.
    const std::pair<QString, const char*> entries[] = {
        {tr("Fault Location"), "FaultLocation"},
        {tr("Fault Phase Compute"), "FaultPhaseCompute"},
        {tr("Power Compute"), "PowerCompute"},
        {tr("Imped Compute"), "ImpedCompute"},
        {tr("Formula Editor"), "FormulaEditor"},
        {QStringLiteral("Formula Compute"), "FormulaCompute"},
    };
    m_computeList.clear();
    for (const auto& entry : entries) {
        COMPUTEITEM item;
        item.id = m_computeList.size();
        item.title = entry.first;
        item.key = QLatin1String(entry.second);
        m_computeList.append(item);
    }
}

void CStart::RunComputeById(int id)
{
    // A copy: a run may go back to the event loop while it waits.
    const QList<COMPUTEITEM> list = m_computeList;
    for (const COMPUTEITEM& item : list) {
        if (item.id == id)
            RunComputePlugin(item);
    }
}

void CStart::RunComputePlugin(COMPUTEITEM item)
{
    const QString folder = CWaveToolEnv::GetInstance()->GetCurrentPath() + QLatin1Char('/');
    CMainFrame* frame = mainFrame();
    QPointer<CWaveGraph> source = frame ? frame->ActiveWaveGraph() : nullptr;
    if (!source)
        return;
    const ComputeKeyRow* found = m_computeKeys.Find(item.key);
    if (!found || !found->create)
        return;
    // The row by value: the table may change while the run waits.
    const ComputeKeyRow row = *found;
    // Destroyed when the run ends, whichever way it ends.
    const std::unique_ptr<CPluginInterface> compute(row.create());
    if (!compute)
        return;

    ParamGroupList input;
    ParamGroupList output;
    // A missing or unreadable file leaves the list empty: the computation
    // keeps its own defaults.
    input.Load(QDir(folder).absoluteFilePath(row.attrFile));
    const QString sourceName = source->Record().m_baseName;

    compute->SetParam(&input);
    compute->SetWaveList(source->Record());
    if (compute->ParamDialog() < 0)
        return;
    if (row.deliversCurves) {
        ShowCurvePages(*compute, sourceName);
        return;
    }
    compute->Compute();
    compute->ShowResult();
    // The settings and results handed back are not kept: attribute files
    // are only read.
    compute->GetParam(&output);
    if (!row.producesChannels)
        return;

    QPointer<CWaveGraph> page = ResultPage(-1);
    if (!page)
        return;
    CComtradeFile produced;
    const int delivered = compute->GetWaveList(&produced);
    if (!page)
        return;
    if (delivered != 0) {
        // No empty page stays in the Window menu to be worked on; its
        // number stays used.
        if (CMainFrame* owner = mainFrame())
            owner->RemoveWaveGraph(page);
        // A computation that refused its input has said why; a second box
        // would only repeat that nothing came of it.
        if (!compute->ToldRefusal())
            TellNoResultChannel();
        return;
    }
    ShowProducedPage(page, produced, sourceName);
}

void CStart::ShowCurvePages(CPluginInterface& compute, const QString& sourceName)
{
    ParamGroupList curves;
    compute.GetParam(&curves);
    CComtradeFile produced;
    const QList<CurvePage> pages =
        compute.GetWaveList(&produced) == 0 ? CurvePagesOf(curves, produced) : QList<CurvePage>();
    if (pages.isEmpty()) {
        TellNoResultChannel();
        return;
    }
    for (const CurvePage& curvePage : pages) {
        QPointer<CWaveGraph> page = ResultPage(-1);
        if (!page)
            return;
        CComtradeFile record;
        record = produced;
        record.m_analogs = curvePage.channels;
        ShowProducedPage(page, record, sourceName);
    }
}

void CStart::TellNoResultChannel()
{
    ShowMessage(mainWindow(), QMessageBox::Information, tr("Info"),
                tr("The computation produced no result channel."), QMessageBox::Ok);
}

void CStart::ShowProducedPage(CWaveGraph* page, const CComtradeFile& produced,
                              const QString& sourceName)
{
    CComtradeFile& record = page->Record();
    const QString title = record.m_baseName;
    record = produced;
    // The window titles itself after its record's base name.
    record.m_baseName = title;
    record.m_headerText += tr("Create From Source Wave:") + sourceName;
    record.m_analogCount = record.m_analogs.size();
    record.m_totalChannels = record.m_analogCount + record.m_digitalCount;
    record.m_showAttr.m_dgtAreaMode = 2; // status area hidden
    record.PrepareAfterLoad();
    page->RebindShow();
    page->ShowFitted();
}
