#include "cmainframe.h"

#include <QFileInfo>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>

#include "ccomtradefile.h"
#include "ctoolactions.h"
#include "ctoolworkbench.h"
#include "cuiseam.h"
#include "cwavegraph.h"
#include "cwavetoolenv.h"
#include "quillicons.h"

CMainFrame::CMainFrame(CSetup* workbench) : CMdiMainFrame(workbench), m_pageCount(0)
{
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    // The group under which the settings store keeps the window's geometry.
    setObjectName(QStringLiteral("Tool Demo"));
    setWindowIcon(QIcon(QLatin1String(QuillIcons::Wave)));
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::languageChange()
{
    setWindowTitle(tr("Quillmark Toolset"));
}

void CMainFrame::changeEvent(QEvent*) {}

CWaveGraph* CMainFrame::CreateWaveGraph()
{
    if (!mdiArea())
        return nullptr;
    auto* graph = new CWaveGraph(this);
    // Closing a record window hides it: it keeps its record and its place
    // in the Window menu.
    mdiArea()->addSubWindow(graph)->setAttribute(Qt::WA_DeleteOnClose, false);
    return graph;
}

CWaveGraph* CMainFrame::ActiveWaveGraph() const
{
    if (!mdiArea())
        return nullptr;
    QMdiSubWindow* active = mdiArea()->activeSubWindow();
    return active ? qobject_cast<CWaveGraph*>(active->widget()) : nullptr;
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
    const QString title = QStringLiteral("%1%2").arg(tr("Analysis Result Page")).arg(m_pageCount);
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

    m_curWaveGraph = CreateWaveGraph();
    m_curRecord = std::make_unique<CComtradeFile>();

    if (!m_curRecord->OpenFile(folder, fileName)) {
        // No empty window stays behind for the commands to work on.
        CWaveGraph* graph = m_curWaveGraph;
        m_curWaveGraph = nullptr;
        RemoveWaveGraph(graph);
        QString text = m_curRecord->m_lastError;
        if (text.isEmpty())
            text = QCoreApplication::translate("CComtradeFile", "Data File Open Failed") + path;
        ShowMessage(nullptr, QMessageBox::Warning, tr("Error"), text, QMessageBox::Ok);
        return false;
    }
    if (m_curWaveGraph)
        ShowLoadedFile();
    return true;
}

void CMainFrame::ShowLoadedFile()
{
    if (!m_curRecord || !m_curWaveGraph)
        return;
    m_curRecord->PrepareAfterLoad();
    m_curWaveGraph->SetComtradeFile(*m_curRecord);
    m_curWaveGraph->showMaximized();
    m_curWaveGraph->ShowCfgText();
    m_curWaveGraph->ShowFileInfo();
    m_curWaveGraph->showStatus();
}
