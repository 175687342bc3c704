#ifndef CTOOLWORKBENCH_H
#define CTOOLWORKBENCH_H

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <QRect>

#include "cposition.h"

class CPreferences;
class CToolActions;
class CToolWindow;
class CXMMainToolBar;
class QAction;
class QActionGroup;
class QDockWidget;
class QFont;
class QMenu;
class QMenuBar;

// The workbench: builds the actions, the main tool bar, the menu bar with
// its Window and Help menus and the main window, in a fixed order of steps a
// derived workbench may replace; keeps the registry of tool windows; answers
// the close request and saves the main window's settings.
class CSetup : public QObject
{
    Q_OBJECT
public:
    CSetup();
    ~CSetup() override;

    // The building steps, in the order init runs them.
    virtual void init();
    virtual void createActions();
    virtual void createToolBars();
    virtual void createMenus();
    virtual void createMainWindow();

    virtual void addToolWindow(CToolWindow* toolWindow);
    virtual void removeToolWindow(CToolWindow* toolWindow);
    virtual CToolWindow* findToolWindow(QWidget* widget) const;

    // Sets every text of the current language.
    virtual void languageChange();
    // Refills the window-list group from the sub-windows of the main frame.
    virtual void rebuildWindowList();

    virtual QMainWindow* mainWindow() const;
    virtual void setMainWindow(QMainWindow* window);
    virtual CToolActions* toolActions() const;
    virtual CXMMainToolBar* toolBar() const;

    virtual void showMainWindow();
    virtual void hideMainWindow();
    // Saves the main window's geometry and agrees to close.
    virtual bool queryClose();
    virtual void hideToolWindows();
    virtual QRect availableGeometry() const;
    virtual int defaultWindowOffset() const;
    virtual void saveSettings();
    virtual void applyPreferences(const CPreferences& prefs);
    virtual QDockWidget* dockWidget(CToolWindow* toolWindow) const;
    virtual void saveDockStates();
    virtual void setToolWindowFont(const QFont& font);

    QMenuBar* menuBar() const;
    void setMenuBar(QMenuBar* bar);
    QMenu* recentFilesMenu() const;
    void setRecentFilesMenu(QMenu* menu);
    QMenu* windowMenu() const;
    QMenu* helpMenu() const;
    QList<CToolWindow*> toolWindows() const;

    static void addActionsToWidget(QActionGroup* group, QWidget* widget);
    static void addActionToWidget(QAction* action, QWidget* widget);
    static QDockWidget* parentDockWidget(CToolWindow* toolWindow);

public slots:
    void updateWindowMenu();
    void updateViewMenu();
    void OnWindowPrev();
    void OnWindowNext();
    void OnWindowTile();
    void OnWindowCascade();
    void OnWindowClose();
    void OnWindowCloseAll();
    // Opens a record; the base opens nothing and reports success.
    virtual bool OpenRecentFile(QString file);

protected:
    // The action object; a derived workbench's createActions stores its own here.
    void setToolActions(CToolActions* actions);
    void setToolBar(CXMMainToolBar* bar);

private:
    class CMdiMainFrame* mdiFrame() const;

    QHash<CToolWindow*, CPosition> m_dockPositions;
    QList<CToolWindow*> m_toolWindows;
    QPointer<QMainWindow> m_mainWindow;
    QHash<CToolWindow*, int> m_toolWindowExtras;
    CToolActions* m_actions;
    QPointer<QMenu> m_recentFilesMenu;
    QPointer<QMenu> m_windowMenu;
    QPointer<QMenu> m_helpMenu;
    // Guarded: once placed, the menu bar and tool bar are children of the
    // main window and die with it if it goes first.
    QPointer<QMenuBar> m_menuBar;
    QPointer<CXMMainToolBar> m_toolBar;
};

#endif // CTOOLWORKBENCH_H
