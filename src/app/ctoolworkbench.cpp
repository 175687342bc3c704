/*
 * Assembles the main window from actions, bars and docked tool windows, then keeps it in step with
 * language, font and saved layout. init runs the building steps in turn; they leave their results
 * in members, and createMainWindow fits the bars and docks into the window. Menu, bar and window
 * pointers are guarded, so they read null once Qt has deleted the object. The Window menu is
 * rebuilt from the frame's sub-windows whenever it is about to open.
 */
#include "ctoolworkbench.h"

#include <QActionGroup>
#include <QApplication>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalMapper>
#include <QStatusBar>

#include "cmdimainframe.h"
#include "ctoolactions.h"
#include "ctoolsettings.h"
#include "ctoolwindow.h"
#include "cxmmaintoolbar.h"

namespace {
// Version of the main-window state this workbench writes and accepts.
const int kStateVersion = 2;

QRect firstScreenArea()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return screens.isEmpty() ? QRect() : screens.first()->availableGeometry();
}
}

CSetup::CSetup() : QObject(nullptr), m_actions(nullptr) {}

// Saves the layout first, while docks and bars still stand in the main window. The registered tool
// windows are owned here and deleted with the workbench.
CSetup::~CSetup()
{
    if (m_mainWindow)
        CToolSettings().setMainWindowState(m_mainWindow->saveState(kStateVersion));
    while (!m_toolWindows.isEmpty()) {
        // Taken off the list before the delete, so nothing run by the window's destructor can find
        // it registered.
        CToolWindow* window = m_toolWindows.takeFirst();
        m_toolWindowExtras.remove(window);
        delete window;
    }
    delete m_menuBar.data();
    m_menuBar = nullptr;
    delete m_actions;
    m_actions = nullptr;
}

// The order matters: createMenus reads the actions, createMainWindow places the bars made before
// it, and languageChange comes last to reach the texts just built.
void CSetup::init()
{
    createActions();
    createToolBars();
    createMenus();
    if (m_mainWindow)
        m_mainWindow->statusBar()->hide();
    createMainWindow();
    languageChange();
}

void CSetup::createActions()
{
    setToolActions(new CToolActions(this));
}

void CSetup::createToolBars()
{
    auto* bar = new CXMMainToolBar(m_mainWindow.data());
    // saveState and restoreState identify a tool bar by this name; changing it loses the saved
    // position.
    bar->setObjectName(QStringLiteral("fileToolBar"));
    bar->setWindowTitle(tr("Toolbar"));
    setToolBar(bar);
}

void CSetup::createMenus()
{
    // A bar supplied earlier through setMenuBar is extended, not replaced. A new one has no parent
    // until createMainWindow hands it to the window.
    if (!m_menuBar)
        m_menuBar = new QMenuBar(nullptr);

    m_windowMenu = m_menuBar->addMenu(tr("Window"));
    if (m_actions)
        addActionsToWidget(m_actions->windowActions(), m_windowMenu);
    updateWindowMenu();
    connect(m_windowMenu.data(), &QMenu::aboutToShow, this, &CSetup::updateWindowMenu);

    m_helpMenu = m_menuBar->addMenu(tr("Help"));
    if (m_actions)
        addActionsToWidget(m_actions->helpActions(), m_helpMenu);
}

void CSetup::createMainWindow()
{
    if (!m_mainWindow)
        new CMdiMainFrame(this); // makes itself the main window
    QMainWindow* window = m_mainWindow;
    if (!window)
        return;
    if (auto* toolWindow = qobject_cast<CToolWindow*>(window))
        toolWindow->setQuitOnClose(true);
    // Called for its side effect: QMainWindow creates a status bar when it has none.
    window->statusBar();

    // Remembered dock positions mean saveDockStates ran earlier, so the window is maximized
    // instead of taking its stored geometry.
    if (m_dockPositions.isEmpty())
        CToolSettings().restoreWidgetGeometry(window, firstScreenArea());
    else
        window->setWindowState(window->windowState() | Qt::WindowMaximized);

    for (CToolWindow* toolWindow : qAsConst(m_toolWindows)) {
        QDockWidget* dock = dockWidget(toolWindow);
        // dockWidget seeks the object name plus "_dock", so "list" is found as "list_dock". Only a
        // missing dock is made, and it must get this same name.
        if (!dock) {
            dock = new QDockWidget(window);
            dock->setObjectName(toolWindow->objectName() + QStringLiteral("_dock"));
            dock->setWindowTitle(toolWindow->windowTitle());
            window->addDockWidget(toolWindow->defaultDockArea(), dock);
        }
        dock->setWidget(toolWindow);
        const auto it = m_dockPositions.constFind(toolWindow);
        if (it != m_dockPositions.constEnd())
            it->RestoreDock(dock);
    }

    if (m_menuBar)
        window->setMenuBar(m_menuBar);
    if (m_toolBar)
        window->addToolBar(m_toolBar);
    updateViewMenu();
    setMainWindow(window);
    // Must follow the docks and tool bar, because Qt matches saved entries to existing children by
    // object name. State saved under a version other than 2 is rejected and the layout stays as
    // built.
    window->restoreState(CToolSettings().mainWindowState(), kStateVersion);
    window->hide();
}

// Registering hands the window to the workbench, whose destructor deletes it. The title must be
// set beforehand, as createMainWindow copies it to the dock; null is ignored.
void CSetup::addToolWindow(CToolWindow* toolWindow)
{
    if (!toolWindow)
        return;
    Q_ASSERT_X(m_toolWindowExtras.contains(toolWindow) == false, "ctoolworkbench",
               "m_toolWindowExtras.contains(toolWindow) == false");
    Q_ASSERT_X(toolWindow->windowTitle().isEmpty() == false, "ctoolworkbench",
               "toolWindow->windowTitle().isEmpty() == false");
    m_toolWindows.append(toolWindow);
}

// The window is neither hidden nor deleted, and the destructor will no longer delete it.
void CSetup::removeToolWindow(CToolWindow* toolWindow)
{
    if (!m_toolWindows.contains(toolWindow))
        return;
    m_toolWindows.removeAll(toolWindow);
    m_toolWindowExtras.remove(toolWindow);
    m_dockPositions.remove(toolWindow);
}

CToolWindow* CSetup::findToolWindow(QWidget* widget) const
{
    for (CToolWindow* toolWindow : m_toolWindows) {
        if (toolWindow == widget)
            return toolWindow;
    }
    return nullptr;
}

void CSetup::languageChange()
{
    if (auto* frame = mdiFrame())
        frame->languageChange();
    if (m_actions)
        m_actions->languageChange();
    if (m_recentFilesMenu)
        m_recentFilesMenu->setTitle(tr("Recent Files"));
    if (m_windowMenu)
        m_windowMenu->setTitle(tr("&Window(W)"));
    if (m_helpMenu)
        m_helpMenu->setTitle(tr("&Help(L)"));
    if (m_toolBar)
        m_toolBar->setWindowTitle(tr("Toolbar"));
    for (CToolWindow* toolWindow : qAsConst(m_toolWindows))
        toolWindow->languageChange();
}

void CSetup::rebuildWindowList()
{
    if (!m_actions)
        return;
    QActionGroup* list = m_actions->windowListActions();
    // actions() returns a copy of the list, so each action can leave the group as it is deleted.
    // Deleting also takes it out of the Window menu.
    qDeleteAll(list->actions());

    CMdiMainFrame* frame = mdiFrame();
    if (!frame || !frame->mdiArea() || !frame->windowMapper())
        return;
    const QList<QMdiSubWindow*> windows = frame->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    m_actions->setWindowListSeparatorVisible(!windows.isEmpty());
    QMainWindow* active = frame->activeMdiChild();
    for (QMdiSubWindow* sub : windows) {
        auto* child = qobject_cast<QMainWindow*>(sub->widget());
        if (!child)
            continue;
        auto* action = new QAction(child->windowTitle(), list);
        action->setCheckable(true);
        action->setChecked(child == active);
        // The mapper tells its callers apart by sender: triggering the action makes it emit the
        // sub-window mapped below.
        connect(action, &QAction::triggered, frame->windowMapper(),
                static_cast<void (QSignalMapper::*)()>(&QSignalMapper::map));
        frame->windowMapper()->setMapping(action, sub);
    }
}

QMainWindow* CSetup::mainWindow() const
{
    return m_mainWindow;
}

void CSetup::setMainWindow(QMainWindow* window)
{
    m_mainWindow = window;
}

CToolActions* CSetup::toolActions() const
{
    return m_actions;
}

CXMMainToolBar* CSetup::toolBar() const
{
    return m_toolBar;
}

void CSetup::showMainWindow()
{
    if (m_mainWindow)
        m_mainWindow->show();
}

void CSetup::hideMainWindow()
{
    if (m_mainWindow)
        m_mainWindow->hide();
}

bool CSetup::queryClose()
{
    saveSettings();
    return true;
}

void CSetup::hideToolWindows()
{
    for (CToolWindow* toolWindow : qAsConst(m_toolWindows))
        toolWindow->hide();
}

// Uses the main window's own screen only when that window is itself a registered tool window;
// otherwise the first screen answers.
QRect CSetup::availableGeometry() const
{
    if (m_mainWindow && findToolWindow(m_mainWindow)) {
        if (QScreen* screen = m_mainWindow->screen())
            return screen->availableGeometry();
    }
    return firstScreenArea();
}

int CSetup::defaultWindowOffset() const
{
    return 20;
}

// Covers geometry only; the layout of docks and bars is saved by the destructor.
void CSetup::saveSettings()
{
    if (m_mainWindow)
        CToolSettings().saveWidgetGeometry(m_mainWindow);
}

void CSetup::applyPreferences(const CPreferences& prefs)
{
    setToolWindowFont(prefs.m_useFont ? prefs.m_font : QApplication::font());
}

// Finds the dock by name, not by parentage, so tool windows need distinct object names; two called
// "list" would share one dock.
QDockWidget* CSetup::dockWidget(CToolWindow* toolWindow) const
{
    if (!m_mainWindow || !toolWindow)
        return nullptr;
    return m_mainWindow->findChild<QDockWidget*>(toolWindow->objectName()
                                                 + QStringLiteral("_dock"));
}

// Starts afresh, so a window without a dock has no entry. Any entry makes the next
// createMainWindow maximize the window and restore these positions.
void CSetup::saveDockStates()
{
    m_dockPositions.clear();
    for (CToolWindow* toolWindow : qAsConst(m_toolWindows)) {
        if (QDockWidget* dock = parentDockWidget(toolWindow)) {
            CPosition position;
            position.SaveWindow(dock);
            m_dockPositions.insert(toolWindow, position);
        }
    }
}

void CSetup::setToolWindowFont(const QFont& font)
{
    // The first window's font stands for all of them, so nothing is set when it already matches.
    if (m_toolWindows.isEmpty() || m_toolWindows.first()->font() == font)
        return;
    for (CToolWindow* toolWindow : qAsConst(m_toolWindows))
        toolWindow->setFont(font);
}

QMenuBar* CSetup::menuBar() const
{
    return m_menuBar;
}

void CSetup::setMenuBar(QMenuBar* bar)
{
    m_menuBar = bar;
}

QMenu* CSetup::recentFilesMenu() const
{
    return m_recentFilesMenu;
}

void CSetup::setRecentFilesMenu(QMenu* menu)
{
    m_recentFilesMenu = menu;
}

QMenu* CSetup::windowMenu() const
{
    return m_windowMenu;
}

QMenu* CSetup::helpMenu() const
{
    return m_helpMenu;
}

QList<CToolWindow*> CSetup::toolWindows() const
{
    return m_toolWindows;
}

void CSetup::addActionsToWidget(QActionGroup* group, QWidget* widget)
{
    if (!group || !widget)
        return;
    const QList<QAction*> actions = group->actions();
    for (QAction* action : actions)
        widget->addAction(action);
}

void CSetup::addActionToWidget(QAction* action, QWidget* widget)
{
    if (action && widget)
        widget->addAction(action);
}

// Climbs the parent chain, so it finds a dock at any height, whatever its name.
QDockWidget* CSetup::parentDockWidget(CToolWindow* toolWindow)
{
    for (QWidget* w = toolWindow ? toolWindow->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* dock = qobject_cast<QDockWidget*>(w))
            return dock;
    }
    return nullptr;
}

void CSetup::updateWindowMenu()
{
    if (!m_windowMenu)
        return;
    rebuildWindowList();
    // clear deletes only actions the menu itself owns, so the list entries, owned by their group,
    // survive to be added below.
    m_windowMenu->clear();
    if (!m_actions)
        return;
    addActionsToWidget(m_actions->windowActions(), m_windowMenu);
    addActionsToWidget(m_actions->windowListActions(), m_windowMenu);
}

void CSetup::updateViewMenu() {}

// This and the other window commands do nothing until the Window menu exists, or when the main
// window is not a CMdiMainFrame.
void CSetup::OnWindowPrev()
{
    if (CMdiMainFrame* frame = m_windowMenu ? mdiFrame() : nullptr)
        if (frame->mdiArea())
            frame->mdiArea()->activatePreviousSubWindow();
}

void CSetup::OnWindowNext()
{
    if (CMdiMainFrame* frame = m_windowMenu ? mdiFrame() : nullptr)
        if (frame->mdiArea())
            frame->mdiArea()->activateNextSubWindow();
}

void CSetup::OnWindowTile()
{
    if (CMdiMainFrame* frame = m_windowMenu ? mdiFrame() : nullptr)
        if (frame->mdiArea())
            frame->mdiArea()->tileSubWindows();
}

void CSetup::OnWindowCascade()
{
    if (CMdiMainFrame* frame = m_windowMenu ? mdiFrame() : nullptr)
        if (frame->mdiArea())
            frame->mdiArea()->cascadeSubWindows();
}

void CSetup::OnWindowClose()
{
    if (CMdiMainFrame* frame = m_windowMenu ? mdiFrame() : nullptr)
        if (frame->mdiArea())
            frame->mdiArea()->closeActiveSubWindow();
}

// Each sub-window gets a close event and may refuse it, so some can remain open.
void CSetup::OnWindowCloseAll()
{
    if (CMdiMainFrame* frame = m_windowMenu ? mdiFrame() : nullptr)
        if (frame->mdiArea())
            frame->mdiArea()->closeAllSubWindows();
}

bool CSetup::OpenRecentFile(QString)
{
    return true;
}

void CSetup::setToolActions(CToolActions* actions)
{
    m_actions = actions;
}

void CSetup::setToolBar(CXMMainToolBar* bar)
{
    m_toolBar = bar;
}

// Null when there is no main window or it is of another class, so callers test the result.
CMdiMainFrame* CSetup::mdiFrame() const
{
    return qobject_cast<CMdiMainFrame*>(m_mainWindow.data());
}
