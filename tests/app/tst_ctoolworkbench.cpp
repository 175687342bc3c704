/*
 * Builds workbenches, main windows, tool windows and saved positions without going through the
 * start-up of CToolApp, and checks how they are wired, stored, restored and destroyed. build()
 * makes a recording workbench and runs init(); a test then triggers actions or closes windows and
 * looks at the widgets and the settings store. Ownership is split: a test owns its workbench,
 * registered tool windows are deleted with the workbench, and the main window outlives it until
 * cleanup(). Geometry is stored when a close is agreed to, the main window state when the
 * workbench is destroyed.
 */
#include <QAction>
#include <QActionGroup>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalMapper>
#include <QStatusBar>

#include "cmdimainframe.h"
#include "cposition.h"
#include "ctoolactions.h"
#include "ctoolapp.h"
#include "ctoolsettings.h"
#include "ctoolwindow.h"
#include "ctoolworkbench.h"
#include "cxmmaintoolbar.h"
#include "cxmstatusbar.h"
#include "quilltest.h"

namespace {

// A workbench that records the building steps and close requests.
class StepWorkbench : public CSetup
{
public:
    // An entry is added before the base class runs its step, so the list shows the order in which
    // the steps begin.
    QStringList steps;
    int closeRequests = 0;
    bool agree = true;

    void createActions() override { steps << "actions"; CSetup::createActions(); }
    void createToolBars() override { steps << "toolbars"; CSetup::createToolBars(); }
    void createMenus() override { steps << "menus"; CSetup::createMenus(); }
    void createMainWindow() override { steps << "mainwindow"; CSetup::createMainWindow(); }
    void languageChange() override { steps << "texts"; CSetup::languageChange(); }
    bool queryClose() override
    {
        // Takes the place of the base class answer, so the outcome depends on agree alone.
        // Settings are saved just for an agreed close, which leaves the store untouched after a
        // refusal.
        ++closeRequests;
        if (agree)
            saveSettings();
        return agree;
    }
};

// A tool window that counts the calls of its show/hide slot by watching
// its own visibility changes.
class ProbeToolWindow : public CToolWindow
{
public:
    explicit ProbeToolWindow(CSetup* wb, const QString& name) : CToolWindow(wb)
    {
        // The same text serves as object name and title: the first is the base of the dock's name,
        // the second is what the dock and the toggle action show.
        setObjectName(name);
        setWindowTitle(name);
    }
};

QRect firstScreenArea()
{
    return QGuiApplication::screens().first()->availableGeometry();
}

QStringList menuTitles(QMenuBar* bar)
{
    // Titles keep their ampersands and the order of the menu bar.
    QStringList titles;
    const QList<QAction*> actions = bar->actions();
    for (QAction* a : actions)
        titles << a->text();
    return titles;
}

} // namespace

class TstCToolWorkbench : public QObject
{
    Q_OBJECT

private:
    // Builds a workbench the way the application object does and keeps its
    // main window for deletion at cleanup (the workbench never deletes it).
    StepWorkbench* build()
    {
        // The caller owns the workbench and normally puts it into a scoped pointer; the window
        // goes to m_windows instead.
        auto* wb = new StepWorkbench;
        wb->init();
        m_windows << wb->mainWindow();
        return wb;
    }
    // Guarded pointers, so a window that a test has already deleted reads as null and is skipped
    // by the deletion in cleanup().
    QList<QPointer<QMainWindow>> m_windows;

private slots:
    void initTestCase()
    {
        RegisterQuillResources();
        // The names are set before init() first opens the store to clear it.
        QCoreApplication::setOrganizationName(QStringLiteral("HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD"));
        QCoreApplication::setApplicationName(QStringLiteral("Quillmark"));
    }
    void init() { CToolSettings().clear(); }
    void cleanup()
    {
        // This runs after the test function has returned, so a workbench held by a scoped pointer
        // is already gone when its window is deleted.
        for (const QPointer<QMainWindow>& w : qAsConst(m_windows))
            delete w.data();
        m_windows.clear();
    }

    void initRunsTheStepsInOrder()
    {
        QScopedPointer<StepWorkbench> wb(build());
        // The texts come last because they are written onto the actions, menus and windows that
        // the earlier steps create.
        QCOMPARE(wb->steps, (QStringList{"actions", "toolbars", "menus", "mainwindow", "texts"}));
    }

    void plainWorkbenchBuildsAMultipleDocumentFrame()
    {
        QScopedPointer<StepWorkbench> wb(build());
        auto* frame = qobject_cast<CMdiMainFrame*>(wb->mainWindow());
        QVERIFY(frame);
        QCOMPARE(frame->objectName(), QStringLiteral("tooldemo_main"));
        QCOMPARE(frame->windowTitle(), QStringLiteral("Quillmark Toolset"));
        QVERIFY(!frame->windowIcon().isNull());
        QVERIFY(frame->quitOnClose());
        QVERIFY(frame->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // The cast is needed because QCOMPARE wants both sides to have the same type.
        QCOMPARE(frame->centralWidget(), static_cast<QWidget*>(frame->mdiArea()));
        QVERIFY(frame->windowMapper());
        QCOMPARE(frame->menuBar(), wb->menuBar());
        QVERIFY(frame->isHidden()); // shown later by showMainWindow
        QVERIFY(frame->findChild<QStatusBar*>());
        // As a child of the workbench, the actions object is deleted with it.
        QCOMPARE(wb->toolActions()->parent(), static_cast<QObject*>(wb.data()));
    }

    void menusAndToolBarAreInPlace()
    {
        QScopedPointer<StepWorkbench> wb(build());
        wb->showMainWindow();
        QVERIFY(wb->mainWindow()->isVisible());
        QCOMPARE(menuTitles(wb->menuBar()),
                 (QStringList{QStringLiteral("&Window(W)"), QStringLiteral("&Help(L)")}));
        QCOMPARE(wb->windowMenu()->title(), QStringLiteral("&Window(W)"));
        // The menu holds the very actions of the help group, in the same order, not copies of
        // them.
        QCOMPARE(wb->helpMenu()->actions(), wb->toolActions()->helpActions()->actions());

        CXMMainToolBar* bar = wb->toolBar();
        QVERIFY(bar);
        QCOMPARE(bar->objectName(), QStringLiteral("fileToolBar"));
        QCOMPARE(bar->windowTitle(), QStringLiteral("Toolbar"));
        QCOMPARE(bar->parentWidget(), static_cast<QWidget*>(wb->mainWindow()));
        QCOMPARE(wb->mainWindow()->toolBarArea(bar), Qt::TopToolBarArea);
        QVERIFY(bar->isVisible());
        QVERIFY(!bar->isMovable());
        QVERIFY(!bar->isFloatable());
        QCOMPARE(bar->iconSize(), QSize(18, 18));
    }

    void firstRunFillsTheFirstScreen()
    {
        QScopedPointer<StepWorkbench> wb(build());
        // init() has just emptied the store, so there is no saved geometry and the default
        // applies: the first screen without the space taken by panels.
        QCOMPARE(wb->mainWindow()->geometry(), firstScreenArea());
        QCOMPARE(wb->availableGeometry(), firstScreenArea());
        QCOMPARE(wb->defaultWindowOffset(), 20);
    }

    void closeSavesAndSecondRunRestores()
    {
        const QRect placed(40, 50, 500, 380);
        {
            // The inner block ends the first workbench before the second is built, since part of
            // the settings is written by its destruction.
            QScopedPointer<StepWorkbench> wb(build());
            wb->showMainWindow();
            wb->mainWindow()->setGeometry(placed);
            // The tool bar's visibility belongs to the main window state, not to the geometry, so
            // hiding it tests the second of the two stores.
            wb->toolBar()->hide();
            QVERIFY(wb->mainWindow()->close());
            QCOMPARE(wb->closeRequests, 1);
            QVERIFY(!wb->mainWindow()->isVisible());
            CToolSettings settings;
            // Saved while the window was still showing: the flag stays true although close() has
            // hidden the window.
            QCOMPARE(settings.value(QStringLiteral("tooldemo_main/visible")).toBool(), true);
            QVERIFY(!settings.value(QStringLiteral("tooldemo_main/geometry")).toByteArray().isEmpty());
            QVERIFY(settings.mainWindowState().isEmpty()); // written on destruction only
        }
        QVERIFY(!CToolSettings().mainWindowState().isEmpty());

        QScopedPointer<StepWorkbench> again(build());
        // Both values are back right after init(), before the window is shown for the first time.
        QCOMPARE(again->mainWindow()->geometry(), placed);
        QVERIFY(again->toolBar()->isHidden());
    }

    void refusedCloseKeepsTheWindow()
    {
        QScopedPointer<StepWorkbench> wb(build());
        wb->showMainWindow();
        wb->agree = false;
        QVERIFY(!wb->mainWindow()->close());
        QVERIFY(wb->mainWindow()->isVisible());
        // The store was empty at the start, so a missing key proves that a refused close saves
        // nothing.
        QVERIFY(!CToolSettings().contains(QStringLiteral("tooldemo_main/geometry")));
    }

    void toolWindowWithoutQuitOnCloseJustCloses()
    {
        QScopedPointer<StepWorkbench> wb(build());
        // Declared after the workbench, so it is destroyed first. It is not registered with
        // addToolWindow(), so the workbench does not delete it as well.
        ProbeToolWindow tool(wb.data(), QStringLiteral("probe"));
        tool.show();
        QVERIFY(tool.close());
        QCOMPARE(wb->closeRequests, 0);
    }

    void windowMenuWithoutSubWindows()
    {
        QScopedPointer<StepWorkbench> wb(build());
        // The menu brings its list of windows up to date when it is about to open; emitting the
        // signal does that without a popup.
        emit wb->windowMenu()->aboutToShow();
        QList<QAction*> visible;
        const QList<QAction*> entries = wb->windowMenu()->actions();
        for (QAction* a : entries) {
            if (a->isVisible() && !a->isSeparator())
                visible << a;
        }
        QCOMPARE(visible.size(), 6);
        // Besides the six visible commands there are three more entries. The last is the separator
        // in front of the window list, hidden because the list is empty.
        QCOMPARE(entries.size(), 9);
        QVERIFY(!entries.last()->isVisible());
    }

    void windowMenuListsSubWindowsInCreationOrder()
    {
        QScopedPointer<StepWorkbench> wb(build());
        auto* frame = qobject_cast<CMdiMainFrame*>(wb->mainWindow());
        wb->showMainWindow();
        QStringList titles{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
        QList<QMdiSubWindow*> subs;
        for (const QString& title : titles) {
            QMainWindow* child = frame->createMdiChild();
            child->setWindowTitle(title);
            // createMdiChild() returns the inner main window; the sub-window that frames it is its
            // parent.
            subs << qobject_cast<QMdiSubWindow*>(child->parentWidget());
            subs.last()->show();
        }
        // A sub-window without a main-window widget gets no entry.
        frame->mdiArea()->addSubWindow(new QWidget)->show();
        frame->mdiArea()->setActiveSubWindow(subs.at(1));
        // A hidden sub-window stays in the list, as the count of three below shows.
        subs.at(2)->hide();

        emit wb->windowMenu()->aboutToShow();
        const QList<QAction*> list = wb->toolActions()->windowListActions()->actions();
        // The area has four sub-windows by now, but the one holding a bare QWidget is left out.
        QCOMPARE(list.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(list.at(i)->text(), titles.at(i));
            QVERIFY(list.at(i)->isCheckable());
            // The check mark follows the active sub-window, which is "two" at index 1.
            QCOMPARE(list.at(i)->isChecked(), i == 1);
        }
        const QList<QAction*> entries = wb->windowMenu()->actions();
        // The nine fixed entries are followed by three windows, 9 + 3 = 12, so the list starts at
        // index 9 and its separator is at 8.
        QCOMPARE(entries.size(), 12);
        QVERIFY(entries.at(8)->isVisible()); // separator before the list
        QCOMPARE(entries.mid(9), list);

        list.at(0)->trigger();
        QCOMPARE(frame->mdiArea()->activeSubWindow(), subs.at(0));
        QCOMPARE(frame->activeMdiChild()->windowTitle(), QStringLiteral("one"));
        // The two lookups return different things: activeMdiChild() the inner main window,
        // findMdiChild() the sub-window around it. The title has to match in case too, so "TWO"
        // finds nothing.
        QCOMPARE(frame->findMdiChild(QStringLiteral("two")), subs.at(1));
        QVERIFY(!frame->findMdiChild(QStringLiteral("TWO")));

        // Reopening the menu rebuilds the list instead of adding to it.
        emit wb->windowMenu()->aboutToShow();
        QCOMPARE(wb->toolActions()->windowListActions()->actions().size(), 3);
    }

    void windowCommandsWorkOnTheArea()
    {
        QScopedPointer<StepWorkbench> wb(build());
        auto* frame = qobject_cast<CMdiMainFrame*>(wb->mainWindow());
        wb->showMainWindow();
        QList<QMdiSubWindow*> subs;
        for (int i = 0; i < 3; ++i) {
            subs << qobject_cast<QMdiSubWindow*>(frame->createMdiChild()->parentWidget());
            subs.last()->show();
        }
        QMdiArea* area = frame->mdiArea();
        // A known starting point: from the first window, Next must reach the second and Prev must
        // come back.
        area->setActiveSubWindow(subs.at(0));
        // The commands are picked by position, so reordering this group in the actions class means
        // changing the indexes below.
        const QList<QAction*> cmds = wb->toolActions()->windowActions()->actions();
        cmds.at(3)->trigger(); // Next
        QCOMPARE(area->activeSubWindow(), subs.at(1));
        cmds.at(4)->trigger(); // Prev
        QCOMPARE(area->activeSubWindow(), subs.at(0));
        cmds.at(0)->trigger(); // Flat: tiled windows do not overlap
        QVERIFY(!subs.at(0)->geometry().intersects(subs.at(1)->geometry()));
        cmds.at(1)->trigger(); // Overlap: cascaded windows do
        QVERIFY(subs.at(0)->geometry().intersects(subs.at(1)->geometry()));
        // Closes one window out of three, which leaves two for Close All.
        cmds.at(6)->trigger(); // Close
        QCOMPARE(area->subWindowList().size(), 2);
        cmds.at(7)->trigger(); // Close All
        QVERIFY(area->subWindowList().isEmpty());
    }

    void windowCommandsNeedAMultipleDocumentFrame()
    {
        auto* wb = new StepWorkbench;
        QScopedPointer<StepWorkbench> guard(wb);
        auto* plain = new QMainWindow;
        plain->setObjectName(QStringLiteral("plain"));
        // build() is not used here, so the window has to be entered by hand to be deleted at
        // cleanup.
        m_windows << plain;
        // A main window set before init() is kept; the workbench then makes no frame of its own.
        wb->setMainWindow(plain);
        wb->init();
        QCOMPARE(wb->mainWindow(), plain);
        // Without a multiple document area the commands have nothing to work on and must simply
        // return.
        for (QAction* a : wb->toolActions()->windowActions()->actions())
            a->trigger();
        emit wb->windowMenu()->aboutToShow();
        QVERIFY(wb->toolActions()->windowListActions()->actions().isEmpty());
        // The existing main window had its status bar hidden before placement.
        QVERIFY(plain->statusBar()->isHidden());
    }

    void toolWindowsAreDockedAndNamed()
    {
        auto* wb = new StepWorkbench;
        QScopedPointer<StepWorkbench> guard(wb);
        auto* tool = new ProbeToolWindow(wb, QStringLiteral("infor"));
        // Registered before init(), which gives the tool window its dock while building the main
        // window.
        wb->addToolWindow(tool);
        QCOMPARE(wb->findToolWindow(tool), static_cast<CToolWindow*>(tool));
        // Looking up null is allowed and finds nothing.
        QVERIFY(!wb->findToolWindow(nullptr));
        wb->init();
        m_windows << wb->mainWindow();
        QDockWidget* dock = wb->dockWidget(tool);
        QVERIFY(dock);
        // The dock's name is the tool's object name with "_dock" added, so "infor" becomes
        // "infor_dock". Saving and restoring a main window's state relies on such names, so they
        // must be stable and unique.
        QCOMPARE(dock->objectName(), QStringLiteral("infor_dock"));
        QCOMPARE(dock->windowTitle(), QStringLiteral("infor"));
        QCOMPARE(dock->widget(), static_cast<QWidget*>(tool));
        QCOMPARE(CSetup::parentDockWidget(tool), dock);
        QCOMPARE(wb->mainWindow()->dockWidgetArea(dock), Qt::RightDockWidgetArea);

        wb->saveDockStates();
        wb->hideToolWindows();
        QVERIFY(tool->isHidden());
        // The guard deletes the workbench, which deletes the tool window.
        QPointer<ProbeToolWindow> watch(tool);
        // The main window is still alive at this point, so the tool's end is the work of the
        // workbench and not of the window that holds its dock.
        guard.reset();
        QVERIFY(watch.isNull());
    }

    void deletedToolWindowLeavesTheRegistry()
    {
        StepWorkbench wb;
        auto* tool = new ProbeToolWindow(&wb, QStringLiteral("gone"));
        wb.addToolWindow(tool);
        // A tool window takes itself out of the list when it dies; otherwise the workbench, which
        // deletes its registered windows, would delete this one a second time.
        delete tool;
        QVERIFY(wb.toolWindows().isEmpty());
        wb.removeToolWindow(tool); // unknown: nothing happens
    }

    void toggleActionFollowsVisibility()
    {
        StepWorkbench wb;
        ProbeToolWindow tool(&wb, QStringLiteral("probe"));
        QAction* toggle = tool.toggleAction();
        QVERIFY(toggle->isCheckable());
        QCOMPARE(toggle->text(), QStringLiteral("probe"));
        QCOMPARE(toggle->shortcutContext(), Qt::ApplicationShortcut);
        // Watches for toggled, the signal a plain change of the check mark would send. The action
        // must follow the window silently, or following it would set off another show or hide.
        QSignalSpy spy(toggle, &QAction::toggled);
        tool.show();
        QVERIFY(toggle->isChecked());
        tool.hide();
        QVERIFY(!toggle->isChecked());
        QCOMPARE(spy.count(), 0); // signals blocked: showMe never ran
        tool.setWindowTitle(QStringLiteral("renamed"));
        QCOMPARE(toggle->text(), QStringLiteral("renamed"));
        // The opposite direction: the user triggers the action, the mark turns on and the window
        // appears; a second trigger hides it again.
        toggle->trigger();
        QVERIFY(tool.isVisible());
        toggle->trigger();
        QVERIFY(tool.isHidden());
    }

    void toggleOfADockedWindowShowsItsDock()
    {
        StepWorkbench wb;
        // Declared after the workbench, so the host goes first and takes the dock and the tool
        // window with it.
        QMainWindow host;
        auto* dock = new QDockWidget(&host);
        auto* tool = new ProbeToolWindow(&wb, QStringLiteral("docked"));
        dock->setWidget(tool);
        host.addDockWidget(Qt::LeftDockWidgetArea, dock);
        host.show();
        // Hiding the dock makes the tool inside it invisible too, and that clears the mark.
        dock->hide();
        QVERIFY(!tool->toggleAction()->isChecked());
        // Showing just the tool would not be enough, since a child of a hidden dock stays
        // invisible; the dock has to be shown.
        tool->toggleAction()->trigger();
        QVERIFY(dock->isVisible());
        QVERIFY(tool->isVisible());
    }

    void toolWindowFont()
    {
        StepWorkbench wb;
        const QFont big(QStringLiteral("DejaVu Sans"), 21);
        wb.setToolWindowFont(big); // nobody registered: nothing to do
        auto* a = new ProbeToolWindow(&wb, QStringLiteral("a"));
        auto* b = new ProbeToolWindow(&wb, QStringLiteral("b"));
        wb.addToolWindow(a);
        wb.addToolWindow(b);
        wb.setToolWindowFont(big);
        for (CToolWindow* w : {static_cast<CToolWindow*>(a), static_cast<CToolWindow*>(b)}) {
            QCOMPARE(w->font().family(), big.family());
            QCOMPARE(w->font().pointSize(), 21);
        }

        CPreferences prefs;
        wb.applyPreferences(prefs); // use-font clear: the application's font
        // The size of 21 set earlier has to give way, so a cleared flag puts the application's
        // font back and does not merely leave the current one.
        QCOMPARE(b->font().pointSize(), QApplication::font().pointSize());
        prefs.m_useFont = true;
        prefs.m_font = big;
        wb.applyPreferences(prefs);
        QCOMPARE(b->font().pointSize(), 21);
    }

    void frameDefaultGeometryAndDockArea()
    {
        QScopedPointer<StepWorkbench> wb(build());
        auto* frame = qobject_cast<CMdiMainFrame*>(wb->mainWindow());
        const QRect area = firstScreenArea();
        // A quarter of the width and five sixths of the height, in whole numbers: an area of 1920
        // by 1080 gives 480 by 900 at (20, 20). The height is multiplied first, because 5 / 6
        // alone would be 0.
        QCOMPARE(frame->defaultGeometry(), QRect(20, 20, area.width() / 4, area.height() * 5 / 6));
        QCOMPARE(frame->defaultDockArea(), Qt::LeftDockWidgetArea);
        frame->setActiveSubWindow(nullptr); // nothing happens
    }

    void restoreSubWindowClampsToTheOrigin_data()
    {
        QTest::addColumn<QPoint>("recorded");
        QTest::addColumn<QPoint>("origin");
        QTest::addColumn<QPoint>("expected");
        // The origin is subtracted from the recorded point and a negative result becomes 0, for x
        // and y separately. Here 50 - 10 = 40 and 60 - 20 = 40; in the next row 5 - 10 = -5 gives
        // x = 0, in the last 5 - 20 = -15 gives y = 0.
        QTest::newRow("inside") << QPoint(50, 60) << QPoint(10, 20) << QPoint(40, 40);
        QTest::newRow("left") << QPoint(5, 60) << QPoint(10, 20) << QPoint(0, 40);
        QTest::newRow("above") << QPoint(50, 5) << QPoint(10, 20) << QPoint(40, 0);
    }
    void restoreSubWindowClampsToTheOrigin()
    {
        QFETCH(QPoint, recorded);
        QFETCH(QPoint, origin);
        QFETCH(QPoint, expected);
        QMdiArea area;
        area.resize(600, 400);
        area.show();
        auto* content = new QWidget;
        content->resize(120, 80);
        QMdiSubWindow* sub = area.addSubWindow(content);
        CPosition position;
        // The other members keep their defaults, and with those the sub-window is shown unshaded.
        position.m_position = recorded;
        position.RestoreSubWindow(sub, origin);
        QCOMPARE(sub->pos(), expected);
        QVERIFY(sub->isVisible());
        QVERIFY(!sub->isShaded());
    }

    void positionsRoundTrip()
    {
        QMdiArea area;
        area.resize(600, 400);
        area.show();
        QMdiSubWindow* sub = area.addSubWindow(new QWidget);
        sub->show();
        sub->move(30, 40);
        sub->showShaded();
        CPosition position;
        // Saving adds the origin, 30 + 5 = 35 and 40 + 5 = 45, which is the reverse of the
        // subtraction in RestoreSubWindow(). A shaded sub-window is recorded as minimized.
        position.SaveSubWindow(sub, QPoint(5, 5));
        QVERIFY(position.m_minimized);
        QCOMPARE(position.m_position, QPoint(35, 45));

        QWidget top;
        auto* child = new QWidget(&top);
        top.move(100, 120);
        CPosition topPos;
        // The child stands for the top-level window it belongs to. For such windows the signs are
        // swapped: saving subtracts the origin, 100 - 10 = 90 and 120 - 20 = 100, and restoring
        // adds it, 90 + 1 = 91 and 100 + 2 = 102.
        topPos.SaveTopWindow(child, QPoint(10, 20));
        QCOMPARE(topPos.m_position, QPoint(90, 100));
        QVERIFY(!topPos.m_minimized);
        topPos.RestoreWindow(child, QPoint(1, 2));
        QCOMPARE(top.pos(), QPoint(91, 102));

        QDockWidget dock;
        dock.setWidget(new QWidget);
        // Hidden on purpose, to show that a minimized record hides the dock but makes its content
        // ready to appear with it.
        dock.widget()->hide();
        CPosition hidden;
        hidden.m_minimized = true;
        hidden.RestoreDock(&dock);
        QVERIFY(!dock.isVisible());
        QVERIFY(!dock.widget()->isHidden());
        CPosition shown;
        shown.RestoreDock(&dock);
        QVERIFY(dock.isVisible());
    }

    void statusBarStaysBlank()
    {
        // A message changes the picture of a plain status bar, not of ours.
        auto messageChangesPicture = [](QStatusBar* bar) {
            // The host takes ownership of the bar and deletes it on return, so a call needs a bar
            // created with new.
            QMainWindow host;
            host.setStatusBar(bar);
            host.resize(300, 100);
            host.show();
            // The result is dropped on purpose: grab() paints the bar by itself, so a missed
            // exposure need not fail the test.
            static_cast<void>(QTest::qWaitForWindowExposed(&host));
            QCoreApplication::processEvents();
            const QImage before = bar->grab().toImage();
            bar->showMessage(QStringLiteral("WWWWWWWW MMMMMMMM"));
            return bar->grab().toImage() != before;
        };
        // The control case: a plain bar does change, so an unchanged picture in the next check
        // cannot be put down to the message never being painted.
        QVERIFY(messageChangesPicture(new QStatusBar));
        QVERIFY(!messageChangesPicture(new CXMStatusBar));
        CXMStatusBar bar;
        QVERIFY(bar.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void workbenchOutlivedByItsMainWindow()
    {
        auto* wb = build();
        QPointer<QMainWindow> window = wb->mainWindow();
        QPointer<QMenuBar> bar = wb->menuBar();
        // Deleted by hand and not through a scoped pointer, because the checks that follow are
        // about what is left afterwards.
        delete wb; // the main window stays; the menu bar goes
        QVERIFY(!window.isNull());
        QVERIFY(bar.isNull());
        // The window's link to its workbench has been cleared, so closing it cannot call into the
        // deleted object.
        QVERIFY(!qobject_cast<CToolWindow*>(window.data())->workbench());
        QVERIFY(window->close()); // closing without a workbench is harmless
    }
};

QUILL_TEST_MAIN(TstCToolWorkbench)
#include "tst_ctoolworkbench.moc"
