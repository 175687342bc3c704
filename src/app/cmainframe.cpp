#include "cmainframe.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "ccomtradefile.h"
#include "recorderrors.h"
#include "cstart.h"
#include "ctoolactions.h"
#include "ctoolworkbench.h"
#include "cuiseam.h"
#include "cwavegraph.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"
#include "loadprogress.h"
#include "phasorpass.h"
#include "quillicons.h"

CMainFrame::CMainFrame(CSetup* workbench) : CMdiMainFrame(workbench), m_pageCount(0)
{
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    // The group under which the settings store keeps the window's geometry.
    setObjectName(QStringLiteral("Tool Demo"));
    setWindowIcon(QIcon(QLatin1String(QuillIcons::Wave)));
}

CMainFrame::~CMainFrame()
{
    // The record windows are destroyed with the frame's children, after
    // m_curRecord: their end must not reach it then.
    disconnect(m_curRecordWatch);
}

void CMainFrame::languageChange()
{
    setWindowTitle(tr("Quillmark Toolset"));
    if (!mdiArea())
        return;
    for (QMdiSubWindow* sub : mdiArea()->subWindowList()) {
        auto* graph = qobject_cast<CWaveGraph*>(sub->widget());
        if (!graph || !graph->m_isResultPage)
            continue;
        const auto given = m_pageTitles.find(graph->m_pageNo);
        if (given == m_pageTitles.end() || graph->Record().m_baseName != given.value())
            continue;
        // The window titles itself after its record's base name again when
        // it sees the language change.
        given.value() = PageTitle(graph->m_pageNo);
        graph->Record().m_baseName = given.value();
        graph->setWindowTitle(given.value());
    }
}

QString CMainFrame::PageTitle(int pageNo)
{
    return QStringLiteral("%1%2").arg(tr("Analysis Result Page")).arg(pageNo);
}

void CMainFrame::changeEvent(QEvent*) {}

CWaveGraph* CMainFrame::CreateWaveGraph()
{
    if (!mdiArea())
        return nullptr;
    auto* graph = new CWaveGraph(this);
    // Closing a record window deletes it with its sub-window: its record,
    // series, docks and Window menu entry go with it.
    mdiArea()->addSubWindow(graph)->setAttribute(Qt::WA_DeleteOnClose, true);
    // Once the window and its sub-window are gone, back in the event loop.
    connect(graph, &QObject::destroyed, this, &CMainFrame::ReturnFreedMemory,
            Qt::QueuedConnection);
    // The wave area's context menu offers the workbench's settings too.
    if (auto* start = qobject_cast<CStart*>(workbench()); start && graph->WaveShow())
        graph->WaveShow()->SetMenuExtras(start->WaveMenuExtras());
    return graph;
}

void CMainFrame::ReturnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

CWaveGraph* CMainFrame::ActiveWaveGraph() const
{
    if (!mdiArea())
        return nullptr;
    QMdiSubWindow* active = mdiArea()->activeSubWindow();
    return active ? qobject_cast<CWaveGraph*>(active->widget()) : nullptr;
}

int CMainFrame::UnsavedResultPages() const
{
    if (!mdiArea())
        return 0;
    int unsaved = 0;
    for (QMdiSubWindow* sub : mdiArea()->subWindowList()) {
        const auto* graph = qobject_cast<CWaveGraph*>(sub->widget());
        if (graph && graph->m_isResultPage && !graph->m_resultSaved)
            ++unsaved;
    }
    return unsaved;
}

CWaveGraph* CMainFrame::ResultPage(int pageNo)
{
    if (!mdiArea())
        return nullptr;
    const QList<QMdiSubWindow*> windows = mdiArea()->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* sub : windows) {
        auto* graph = qobject_cast<CWaveGraph*>(sub->widget());
        if (graph && graph->m_pageNo == pageNo)
            return graph;
    }

    CWaveGraph* graph = CreateWaveGraph();
    if (!graph)
        return nullptr;
    ++m_pageCount;
    graph->m_pageNo = m_pageCount;
    graph->m_isResultPage = true;
    // The window titles itself after its record's base name whenever it
    // takes a record: the page's title lives there too.
    const QString title = PageTitle(m_pageCount);
    m_pageTitles.insert(m_pageCount, title);
    graph->Record().m_baseName = title;
    graph->setWindowTitle(title);
    return graph;
}

void CMainFrame::RemoveWaveGraph(CWaveGraph* graph)
{
    if (!graph)
        return;
    auto* sub = qobject_cast<QMdiSubWindow*>(graph->parentWidget());
    if (sub)
        delete sub;
    else
        delete graph;
}

bool CMainFrame::OpenFile(const QString& path)
{
    if (CSetup* wb = workbench()) {
        if (CToolActions* actions = wb->toolActions())
            actions->addRecentFile(path);
    }
    return LoadFile(path);
}

bool CMainFrame::LoadFile(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath() + QLatin1Char('/');
    const QString fileName = info.fileName();

    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_waveFilePath = folder;
    env->SaveToolEnv();

    // The record is read before its window exists: while a slow open shows
    // its progress, and after one that is cancelled, the record windows
    // and the frame's latest record are those from before.
    m_curWaveGraph = nullptr;
    std::unique_ptr<CComtradeFile> previous = std::move(m_curRecord);
    m_curRecord = std::make_unique<CComtradeFile>();
    std::unique_ptr<CLoadProgress> progress =
        CUiSeam::instance()->loadProgress(this, tr("Open Wave File"));
    const bool opened = m_curRecord->OpenFile(folder, fileName, progress.get());
    bool cancelled = progress && progress->Cancelled();
    // With "Calculate Basic Data" on, the phasors are part of the open: they
    // are worked out now, off this thread and with the progress moving,
    // rather than all at once the first time a view reads them. Cancelled,
    // the record is not opened, as when the reading is cancelled.
    if (opened && !cancelled && env->m_baseCompute && !m_curRecord->m_byTimestamp)
        cancelled = !ComputePendingPhasors(*m_curRecord, progress.get());
    if (cancelled) {
        progress.reset();
        m_curRecord = std::move(previous);
        return false;
    }

    if (!opened) {
        progress.reset();
        QString text = m_curRecord->m_lastError;
        if (text.isEmpty())
            text = PathError(CComtradeFile::tr("Data File Open Failed"), path);
        ShowMessage(nullptr, QMessageBox::Warning, tr("Error"), text, QMessageBox::Ok);
        return false;
    }
    m_curWaveGraph = CreateWaveGraph();
    if (m_curWaveGraph)
        ShowLoadedFile();
    // The progress, modal to this window, stays until the record window has
    // been shown and first filled: input that came in meanwhile (a click on
    // Cancel at the very end) is taken in while it still blocks the views
    // and goes nowhere, instead of landing on the new record's view.
    if (progress) {
        QCoreApplication::processEvents();
        progress.reset();
    }
    // What the open found amiss in a record it still opened, said over the
    // record's window.
    const QStringList warnings = m_curRecord ? m_curRecord->m_openWarnings : QStringList();
    if (!warnings.isEmpty())
        ShowMessage(nullptr, QMessageBox::Warning, tr("Warning"), warnings.join(QLatin1Char('\n')),
                    QMessageBox::Ok);
    return true;
}

void CMainFrame::ShowLoadedFile()
{
    if (!m_curRecord || !m_curWaveGraph)
        return;
    // The open has prepared the record already (scales, maxima, phasor
    // plan); preparing it again would only pass over every sample twice.
    m_curWaveGraph->SetComtradeFile(*m_curRecord);
    // The record read is kept only as long as the window that shows it:
    // closing the window gives all of its memory back.
    const CComtradeFile* shown = m_curRecord.get();
    disconnect(m_curRecordWatch);
    m_curRecordWatch = connect(m_curWaveGraph, &QObject::destroyed, this, [this, shown] {
        if (m_curRecord.get() == shown)
            m_curRecord.reset();
    });
    // A new record starts fitted into its window, whatever zoom the record
    // shown before was left at.
    m_curWaveGraph->ShowFitted();
    m_curWaveGraph->ShowCfgText();
    m_curWaveGraph->ShowFileInfo();
    m_curWaveGraph->showStatus();
}
