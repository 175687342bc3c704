/*
 * Checks the assembled main window from the outside: menus, tool bar, combo boxes, shortcuts,
 * enabling of commands, window list and language switch. init() has the bench build a new window
 * for a test and cleanup() tears it down. The tests then go through the frame and the start
 * object, which logs the names of the slots that ran in its calls list. Tests of commands
 * therefore follow one path: open a result page so that the commands are enabled, empty the log,
 * trigger, compare the log. Menus and bars are compared as lists of strings, so a wrong order
 * fails as well as a wrong text.
 */
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>
#include <QWidgetAction>

#include "cdemoactions.h"
#include "cmainframe.h"
#include "cxmmaintoolbar.h"
#include "quilltest.h"
#include "workbenchfixture.h"
#include "starttestsupport.h"

using StartTest::MarkingTranslator;
using StartTest::RecordingStart;
using StartTest::allMenuActions;
using StartTest::menuEntries;
using StartTest::visibleEntries;

namespace {

// Turns the visible actions of a bar into comparable strings: "-" for a separator, the text for an
// ordinary entry, and "tip:" plus the tool tip for an action without text. The digital toggle has
// an icon and no text, so it comes out as "tip:Show/Hide All States". Hidden actions are left out,
// which is why the combo boxes do not appear in the expected list.
QStringList barEntries(QToolBar* bar)
{
    QStringList entries;
    const QList<QAction*> actions = bar->actions();
    for (QAction* a : actions) {
        if (!a->isVisible())
            continue;
        if (a->isSeparator())
            entries << QStringLiteral("-");
        else if (a->text().isEmpty())
            entries << QStringLiteral("tip:") + a->toolTip();
        else
            entries << a->text();
    }
    return entries;
}

} // namespace

// The workbench built as the program builds it: menus, tool bar, texts,
// the enabling rule and the window list.
class TstCStart : public QObject
{
    Q_OBJECT

private:
    // Has to stay above the two references below, because members are initialised in the order of
    // their declaration and both bind to fields of this object.
    QuillTest::Workbench<RecordingStart> m_bench;
    // A reference to the bench's pointer, not a copy of it. The test object is constructed before
    // any init() runs, so a copied pointer would not follow what setUp() puts there later.
    RecordingStart*& m_start = m_bench.start;
    CMainFrame*& m_frame = m_bench.frame;

    // Finds a top-level menu by its exact text, ampersand and letter in brackets included, and
    // returns null when none matches. The match is against the text in the current language: while
    // the marked texts are set, "&View(V)" is not found, and languageSwitchResetsEveryText()
    // relies on that to show that the plain titles are back.
    QMenu* menuTitled(const QString& title) const
    {
        const QList<QAction*> actions = m_frame->menuBar()->actions();
        for (QAction* a : actions) {
            if (a->text() == title)
                return a->menu();
        }
        return nullptr;
    }

    // Every menu entry and tool-bar entry the user can reach.
    QList<QAction*> reachable() const
    {
        QList<QAction*> all;
        const QList<QAction*> menus = m_frame->menuBar()->actions();
        for (QAction* m : menus)
            all << allMenuActions(m->menu());
        const QList<QAction*> bar = m_start->toolBar()->actions();
        for (QAction* a : bar) {
            // An action that sits both in a menu and on the bar is listed once. Without this the
            // count in shortcutsOfTheMenus() would take the shortcut of a shared action twice.
            if (!all.contains(a))
                all << a;
        }
        return all;
    }

    // Opens a result page and makes it the active sub-window, the state in which the record
    // commands are enabled. The area activates sub-windows, not the widgets inside them, so the
    // page's parent is passed.
    CWaveGraph* showPage()
    {
        CWaveGraph* page = m_frame->ResultPage(-1);
        page->show();
        m_frame->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(page->parentWidget()));
        return page;
    }

private slots:
    // Qt Test runs this before each test function and skips the function if a check in here fails,
    // so the tests can use m_start and m_frame without testing them for null.
    void init()
    {
        QVERIFY(m_bench.setUp(QuillTest::Workbench<RecordingStart>::KeepEnvironment));
        QCOMPARE(m_start->mainWindow(), static_cast<QMainWindow*>(m_frame));
    }

    void cleanup()
    {
        m_bench.tearDown();
    }

    void menuBarHoldsTheMenusInOrder()
    {
        QStringList titles;
        const QList<QAction*> menus = m_frame->menuBar()->actions();
        for (QAction* a : menus)
            titles << a->text();
        QCOMPARE(titles, (QStringList{"&File(F)", "&Edit(E)", "&View(V)", "&Analysis(A)",
                                      "&Window(W)", "&Help(L)"}));
        QCOMPARE(menuTitled("&Analysis(A)"), m_start->analysisMenu());
        // isHidden() holds for a widget that was itself hidden. Checking for not visible would
        // also pass if the frame had merely not been shown yet.
        QVERIFY(m_frame->statusBar()->isHidden());
    }

    // One row for each top-level menu. In the entry lists "-" stands for a separator and a leading
    // ">" for a sub-menu, whose own entries are compared in subMenusHoldTheirEntries().
    void menusHoldTheirEntries_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("file") << "&File(F)"
                              << QStringList{"&Open", "&Save As...", "-", "&Printer Setting",
                                             "&Priview", "&Print...", "-", ">Recent Files", "-",
                                             "Exit"};
        QTest::newRow("edit") << "&Edit(E)"
                              << QStringList{"&Selection Copy", "&Wave Copy", "&Zone Copy",
                                             "&Copy to File"};
        // Entries are compared character for character, so the blank at the end of "Power
        // Frequency Variety Information " counts.
        QTest::newRow("view") << "&View(V)"
                              << QStringList{">Zoom", "-", "Analog Groups", "Digital Groups",
                                             "Recover default groups", "-", "Insert Mark",
                                             "Set Mark", "Scan Mark", "-",
                                             "Show Argument Settings", "-",
                                             "Show States Changed", "Show/Hide All States", "-",
                                             "Show/Hide Triggers", "-", "Wave Information",
                                             "Harmonic Information",
                                             "Phasee-sequence Component Information",
                                             "Power Frequency Variety Information ",
                                             "Impedance Diagram", "-", ">Settings"};
        QTest::newRow("analysis") << "&Analysis(A)"
                                  << QStringList{"Wave Vector Analysis",
                                                 "Power Frequency Variety Analysis",
                                                 "Phasee-sequence Analysis", "Harmonic Analysis",
                                                 "-", "Power Analysis", "Impedence Analysis",
                                                 "Formula Editor", "Curve Calculation",
                                                 "Fault Phase Selection", "Fault Distance Meas", "-",
                                                 "Fault Briefing"};
        QTest::newRow("window") << "&Window(W)"
                                << QStringList{"Flat", "Overlap", "-", "Next", "Prev", "-",
                                               "Close", "Close All"};
        QTest::newRow("help") << "&Help(L)" << QStringList{"About"};
    }

    void menusHoldTheirEntries()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, entries);
        QMenu* m = menuTitled(menu);
        // Stops here when the title is not found, before the null menu reaches menuEntries().
        QVERIFY(m);
        QCOMPARE(menuEntries(m), entries);
    }

    void subMenusHoldTheirEntries()
    {
        QCOMPARE(menuEntries(m_start->zoomMenu()),
                 (QStringList{"Zoom Zone", "Fullscreen", "Normal", "Zoom In Analog",
                              "Zoom Out Analog", "Zoom In Time Axis", "Zoom Out Time Axis",
                              "Zoom In Name Range", "Zoom Out Name Range",
                              "Move one Timestamp Left", "Move one Timestamp Right"}));
        QCOMPARE(menuEntries(m_start->settingsMenu()),
                 (QStringList{">Language", "Show Argument Settings", "-", "Grid Settings",
                              "Line Style Settings", "Channel Colour",
                              "Analogue Channel Information", "State Channel Infomation"}));
        QCOMPARE(menuEntries(m_start->languageMenu()), (QStringList{"Chinese", "English"}));
        // Compares the action pointers, not the texts: the menu has to show the very actions of
        // the language group, so that enabling or renaming one in the group shows in the menu.
        QCOMPARE(m_start->languageMenu()->actions(),
                 m_start->toolActions()->languageActions()->actions());
        QMenu* recent = m_start->recentFilesMenu();
        QVERIFY(recent);
        QCOMPARE(recent->title(), QStringLiteral("Recent Files"));
        // Ten file entries (hidden while the list is empty), a separator, Clear.
        const QList<QAction*> actions = recent->actions();
        QCOMPARE(actions.size(), 12);
        QCOMPARE(actions, m_start->toolActions()->recentFileActions()->actions());
        QCOMPARE(visibleEntries(actions, true), QStringList{"Clear Recent History"});
    }

    void shortcutsOfTheMenus()
    {
        QMenu* file = menuTitled("&File(F)");
        QCOMPARE(file->actions().first()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        // The last entry of this menu is Exit, so Ctrl+P belongs to Exit and not to "&Print...".
        QCOMPARE(file->actions().last()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        const QList<QAction*> zoom = m_start->zoomMenu()->actions();
        // Positions 9 and 10 are the two "Move one Timestamp" entries, the last of the eleven
        // listed in subMenusHoldTheirEntries(). Inserting a zoom entry before them shifts these
        // indexes.
        QCOMPARE(zoom.at(9)->shortcut(), QKeySequence(Qt::Key_Left));
        QCOMPARE(zoom.at(10)->shortcut(), QKeySequence(Qt::Key_Right));
        // No other reachable entry has one.
        int withShortcut = 0;
        const QList<QAction*> all = reachable();
        for (QAction* a : all)
            withShortcut += a->shortcut().isEmpty() ? 0 : 1;
        // The four are Ctrl+O, Ctrl+P, Left and Right from above. A new shortcut on a menu or bar
        // entry has to be added to this count.
        QCOMPARE(withShortcut, 4);
    }

    // Each settings entry runs its command of the workbench.
    void settingsEntriesReachTheirSlots()
    {
        showPage(); // enables them
        const QStringList expected{"onDisplayConfig", "onGridSet",     "onLineStyleSet",
                                   "onColorSet",      "onAnaTableSet", "onDgtTableSet"};
        QStringList calls;
        const QList<QAction*> entries = m_start->settingsMenu()->actions();
        for (QAction* a : entries) {
            // Leaves out the separator and the Language sub-menu, so that the eight entries of the
            // menu give the six commands in expected.
            if (a->isSeparator() || a->menu())
                continue;
            // Emptied before each trigger so that only this entry's calls are appended. An entry
            // that runs no slot, or two, makes the collected list differ from expected.
            m_start->calls.clear();
            a->trigger();
            calls << m_start->calls;
        }
        QCOMPARE(calls, expected);
    }

    void keysReachTheCommandsWhileTheWindowIsActive()
    {
        showPage();
        QVERIFY(m_frame->ActiveWaveGraph());
        // Drops whatever opening the page may have logged, so that the comparison sees the three
        // key presses alone. The page is needed for the arrow keys, whose commands are disabled
        // without an active record window; Ctrl+O would work without it.
        m_start->calls.clear();
        QTest::keyClick(m_frame, Qt::Key_O, Qt::ControlModifier);
        QTest::keyClick(m_frame, Qt::Key_Left);
        QTest::keyClick(m_frame, Qt::Key_Right);
        QCOMPARE(m_start->calls, (QStringList{"onFileOpen", "onMoveLeft", "onMoveRight"}));
    }

    void toolBarHoldsItsEntries()
    {
        CXMMainToolBar* bar = m_start->toolBar();
        QVERIFY(bar);
        QCOMPARE(bar->objectName(), QStringLiteral("fileToolBar"));
        QCOMPARE(bar->parentWidget(), static_cast<QWidget*>(m_frame));
        QCOMPARE(barEntries(bar),
                 (QStringList{"&Open", "&Save As...", "-", "Change Background", "-",
                              "&Selection Copy", "&Copy to File", "-", "Wave Vector Analysis",
                              "Power Frequency Variety Analysis", "-", "Zoom Zone", "Normal",
                              "Fullscreen", "Recover default groups", "-", "Zoom In Analog",
                              "Zoom Out Analog", "Zoom In Time Axis", "Zoom Out Time Axis", "-",
                              "tip:Show/Hide All States", "-"}));
        // Every visible entry has its button on the shown bar.
        const QList<QAction*> actions = bar->actions();
        for (QAction* a : actions) {
            if (a->isVisible() && !a->isSeparator()) {
                // An action can be visible while its button is not, for instance if the bar itself
                // is hidden, so the button is looked up and tested separately.
                QWidget* button = bar->widgetForAction(a);
                QVERIFY(button);
                QVERIFY(button->isVisible());
            }
        }
    }

    void toggleStartsChecked()
    {
        QAction* toggle = m_start->showDigitalToggle();
        QVERIFY(toggle->isCheckable());
        QVERIFY(toggle->isChecked());
        // The caption lives in the tool tip alone. An added text would change both the result of
        // barEntries() and the language test, which expects this action to stay without one.
        QVERIFY(toggle->text().isEmpty());
        QCOMPARE(toggle->toolTip(), QStringLiteral("Show/Hide All States"));
        // QIcon has no comparison operator, so both icons are rendered at the same size and the
        // images are compared.
        QCOMPARE(toggle->icon().pixmap(24, 24).toImage(),
                 QIcon(QStringLiteral(":/ico/ico/list_dgt.png")).pixmap(24, 24).toImage());
    }

    void comboBoxesStayHidden()
    {
        QComboBox* raw = m_start->rawComboBox();
        QComboBox* value = m_start->valueComboBox();
        QVERIFY(raw && value);
        QCOMPARE(raw->parentWidget(), static_cast<QWidget*>(m_start->toolBar()));
        QVERIFY(!raw->isVisible());
        QVERIFY(!value->isVisible());
        int widgetEntries = 0;
        const QList<QAction*> actions = m_start->toolBar()->actions();
        for (QAction* a : actions) {
            // A tool bar holds an embedded widget through a QWidgetAction, and it is that action's
            // visibility which decides whether the widget is shown. Hence both the boxes and their
            // actions are checked.
            if (auto* w = qobject_cast<QWidgetAction*>(a)) {
                ++widgetEntries;
                QVERIFY(!w->isVisible());
            }
        }
        // Makes sure that the loop really met one action for each box; with none on the bar its
        // checks would pass without testing anything.
        QCOMPARE(widgetEntries, 2);
        QCOMPARE(raw->count(), 2);
        QCOMPARE(raw->itemText(0), QStringLiteral("Equipment Value"));
        QCOMPARE(raw->itemText(1), QStringLiteral("Secondary Value"));
        QCOMPARE(raw->currentIndex(), 0);
        QStringList items;
        for (int i = 0; i < value->count(); ++i)
            items << value->itemText(i);
        QCOMPARE(items, (QStringList{"Sampling Value", "Effective Value", "Amplitude", "Real",
                                     "Image", "Phase Angle"}));
        QCOMPARE(value->currentIndex(), 0);
        QCOMPARE(raw->focusPolicy(), Qt::NoFocus);
        QCOMPARE(value->sizeAdjustPolicy(), QComboBox::AdjustToContents);
    }

    void toolBarCommandsReachTheirSlots()
    {
        showPage(); // enables them
        // Ordered like toolBarCommands(), since the loop pairs the two lists by index. The size is
        // compared first so that expected.at(i) cannot run past the end.
        const QStringList expected{"onChangeBackColor", "onZoomFull",     "onZoomResume",
                                   "onZoomInTime",      "onZoomOutTime",  "onZoomInAnaAmp",
                                   "onZoomOutAnaAmp",   "onZoomInTagAmp", "onZoomOutTagAmp",
                                   "onZoomRect",        "onResumeGroup",  "onShowActionDigital"};
        const QList<QAction*> commands = m_start->toolBarCommands();
        QCOMPARE(commands.size(), expected.size());
        for (int i = 0; i < commands.size(); ++i) {
            m_start->calls.clear();
            commands.at(i)->trigger();
            // Compares the whole log with a list of one, so a command that also reached a second
            // slot, or the same slot twice, fails here.
            QCOMPARE(m_start->calls, QStringList{expected.at(i)});
        }
        // The state zoom commands have texts but no place on the bar.
        QVERIFY(!m_start->toolBar()->actions().contains(commands.at(7)));
        QVERIFY(!m_start->toolBar()->actions().contains(commands.at(8)));
        QCOMPARE(commands.at(7)->text(), QStringLiteral("Zoom In State"));
        QCOMPARE(commands.at(8)->iconText(), QStringLiteral("Zoom Out State"));

        m_start->calls.clear();
        // Emits the signal by name, because selecting an item from code does not emit
        // textActivated; that takes a choice by the user, and the box is hidden. The current item
        // stays as it was, so what is logged is the text passed with the signal. invokeMethod()
        // returns false if the box has no such signal.
        QVERIFY(QMetaObject::invokeMethod(m_start->rawComboBox(), "textActivated",
                                          Q_ARG(QString, QStringLiteral("Secondary Value"))));
        QVERIFY(QMetaObject::invokeMethod(m_start->valueComboBox(), "textActivated",
                                          Q_ARG(QString, QStringLiteral("Real"))));
        QCOMPARE(m_start->calls, (QStringList{"onRawComboBox:Secondary Value",
                                              "onValueComboBox:Real"}));
    }

    // Takes the window through four states and checks the same set of actions in each: no window,
    // an active result page, no active sub-window again, and an active window that holds no
    // record.
    void enablingRuleFollowsTheActiveRecordWindow()
    {
        CToolActions* std = m_start->toolActions();
        // Actions expected to be enabled in all of those states. What is not in the set has to
        // follow the record window, so a new command that works without a record must be added
        // here.
        QSet<QAction*> alwaysOn;
        const QList<QAction*> recent = std->recentFileActions()->actions();
        for (QAction* a : recent)
            alwaysOn << a;
        // The first of the file actions is Open, which has to work before a record exists.
        alwaysOn << m_start->demoActions()->FileActions()->actions().first() << std->exitAction()
                 << std->aboutAction() << m_start->recentFilesMenu()->menuAction();
        // The language is chosen with or without a record.
        alwaysOn << m_start->settingsMenu()->menuAction() << m_start->languageMenu()->menuAction();
        const QList<QAction*> languages = std->languageActions()->actions();
        for (QAction* a : languages)
            alwaysOn << a;
        const QList<QAction*> menus = m_frame->menuBar()->actions();
        for (QAction* m : menus)
            alwaysOn << m;

        // Compares the enabled state of reachable actions with the rule for on. With on true, Open
        // gives true because it is in alwaysOn, the impedance chart gives false and Zoom Zone
        // gives true; with on false only Open of these three stays enabled. A failed check marks
        // the test as failed but by default returns from the lambda alone, so the steps after it
        // still run.
        const auto check = [&](bool on) {
            const QList<QAction*> all = reachable();
            for (QAction* a : all) {
                // Separators carry no command, hidden entries cannot be
                // reached (an empty recent-file slot); the combo boxes are
                // checked below.
                if (a->isSeparator() || !a->isVisible() || qobject_cast<QWidgetAction*>(a))
                    continue;
                // The impedance chart asks for an impedance result page,
                // which the page shown here is not.
                const bool expected = alwaysOn.contains(a)                    ? true
                                      : a == m_start->demoActions()->ImpedanceChartAction() ? false
                                                                                    : on;
                QVERIFY2(a->isEnabled() == expected,
                         qPrintable(QStringLiteral("%1 %2").arg(a->text(), a->toolTip())));
            }
            // The zoom menu is switched as a whole, both the menu and the action that opens it.
            // The Settings menu is in alwaysOn instead, because the language choice inside it has
            // to stay within reach.
            QCOMPARE(m_start->zoomMenu()->isEnabled(), on);
            QCOMPARE(m_start->zoomMenu()->menuAction()->isEnabled(), on);
            QCOMPARE(m_start->rawComboBox()->isEnabled(), on);
            QCOMPARE(m_start->valueComboBox()->isEnabled(), on);
            // Both analysis groups, whether a bar shows them or not.
            QList<QAction*> analyses = m_start->demoActions()->AnalysisActions()->actions();
            analyses << m_start->demoActions()->ComputeActions()->actions();
            // Guards the loop below, which would pass without a single check if the groups were
            // empty.
            QCOMPARE(analyses.size(), 10);
            for (QAction* a : analyses)
                QCOMPARE(a->isEnabled(), on);
            const QList<QAction*> tools = m_start->toolBarCommands();
            for (QAction* a : tools)
                QCOMPARE(a->isEnabled(), on);
        };

        check(false);
        showPage();
        QVERIFY(m_frame->ActiveWaveGraph());
        check(true);
        // The area reports no active sub-window any more.
        m_frame->mdiArea()->setActiveSubWindow(nullptr);
        // Confirms that the state is really reached before the rule is checked: the page still
        // exists, but it is not active any more.
        QVERIFY(!m_frame->ActiveWaveGraph());
        check(false);
        // A sub-window that holds no record window counts as none.
        QMainWindow* other = m_frame->createMdiChild();
        other->show();
        m_frame->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(other->parentWidget()));
        // Shows that the other window is active, so that the commands are off because of its kind
        // and not because nothing is active.
        QCOMPARE(m_frame->mdiArea()->activeSubWindow()->widget(), static_cast<QWidget*>(other));
        check(false);
        // Asking for the update explicitly must give the same result as activating the window did.
        emit m_start->updateMenuSignal();
        check(false);
    }

    // Mixes records, result pages and one plain window, so that the expected order cannot come
    // from sorting by kind or title. The page numbers count result pages only: page2 is the fifth
    // window made and is still titled "Page2".
    void windowMenuListsRecordWindowsInCreationOrder()
    {
        CWaveGraph* first = m_start->NewWaveWindow();
        first->setWindowTitle(QStringLiteral("rec_a"));
        first->show();
        CWaveGraph* page1 = m_start->ResultPage(-1);
        page1->show();
        QMainWindow* plain = m_frame->createMdiChild(); // no record window: no entry
        plain->setWindowTitle(QStringLiteral("plain"));
        plain->show();
        CWaveGraph* second = m_start->NewWaveWindow();
        second->setWindowTitle(QStringLiteral("rec_b"));
        second->show();
        CWaveGraph* page2 = m_start->ResultPage(-1);
        page2->show();
        // Activates a window that is not the last one created, so the check mark at index 2 shows
        // that it follows the active window and not the newest.
        m_frame->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(second->parentWidget()));

        m_start->updateWindowMenu();
        QMenu* window = m_start->windowMenu();
        // With windows to list, the separator after "Close All" is visible. Compare
        // emptyAreaHidesTheListSeparator(), where the same menu ends at "Close All".
        QCOMPARE(menuEntries(window),
                 (QStringList{"Flat", "Overlap", "-", "Next", "Prev", "-", "Close", "Close All", "-",
                              "rec_a", "Analysis Result Page1", "rec_b", "Analysis Result Page2"}));
        const QList<QAction*> list = m_start->toolActions()->windowListActions()->actions();
        QCOMPARE(list.size(), 4);
        QList<bool> checked;
        for (QAction* a : list) {
            QVERIFY(a->isCheckable());
            checked << a->isChecked();
        }
        QCOMPARE(checked, (QList<bool>{false, false, true, false}));

        // Choosing an entry activates its window.
        list.at(1)->trigger();
        QCOMPARE(m_frame->ActiveWaveGraph(), page1);
        m_start->updateWindowMenu();
        // Reads the group again after the update instead of using list, which was taken before it.
        QCOMPARE(m_start->toolActions()->windowListActions()->actions().at(1)->isChecked(), true);
    }

    void emptyAreaHidesTheListSeparator()
    {
        m_start->updateWindowMenu();
        QCOMPARE(menuEntries(m_start->windowMenu()),
                 (QStringList{"Flat", "Overlap", "-", "Next", "Prev", "-", "Close", "Close All"}));
        QVERIFY(m_start->toolActions()->windowListActions()->actions().isEmpty());
    }

    // Switches to a translator that puts its texts in square brackets. A text without brackets
    // afterwards was not set again by languageChange(), which is how a forgotten entry is found
    // without a real translation.
    void languageSwitchResetsEveryText()
    {
        // Both boxes start at index 0, so other items are chosen here; a refill that lost the
        // selection would otherwise go unnoticed.
        m_start->rawComboBox()->setCurrentIndex(1);
        m_start->valueComboBox()->setCurrentIndex(4);

        MarkingTranslator marking;
        QCoreApplication::installTranslator(&marking);
        m_start->languageChange();
        // Taken out before the checks, because the marked texts are by now stored in the actions
        // and widgets. It also lets the second languageChange() at the end bring the plain texts
        // back.
        QCoreApplication::removeTranslator(&marking);

        QStringList titles;
        const QList<QAction*> menus = m_frame->menuBar()->actions();
        for (QAction* a : menus)
            titles << a->text();
        QCOMPARE(titles, (QStringList{"[&File(F)]", "[&Edit(E)]", "[&View(V)]", "[&Analysis(A)]",
                                      "[&Window(W)]", "[&Help(L)]"}));
        QCOMPARE(m_start->zoomMenu()->title(), QStringLiteral("[Zoom]"));
        QCOMPARE(m_start->settingsMenu()->title(), QStringLiteral("[Settings]"));
        QCOMPARE(m_start->languageMenu()->title(), QStringLiteral("[Language]"));
        QCOMPARE(m_start->recentFilesMenu()->title(), QStringLiteral("[Recent Files]"));
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("[Quillmark Toolset]"));
        QCOMPARE(m_start->toolBar()->windowTitle(), QStringLiteral("[Toolbar]"));

        const QList<QAction*> all = reachable();
        int checkedTexts = 0;
        for (QAction* a : all) {
            if (a->isSeparator() || !a->isVisible() || qobject_cast<QWidgetAction*>(a))
                continue;
            // The toggle has no text, so its tool tip is tested in place of it.
            const QString text = a->text().isEmpty() ? a->toolTip() : a->text();
            QVERIFY2(text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')),
                     qPrintable(text));
            ++checkedTexts;
        }
        // A lower bound that keeps the loop from passing because too many entries were skipped.
        // Adding entries does not break it.
        QVERIFY(checkedTexts >= 50);
        const QList<QAction*> tools = m_start->toolBarCommands();
        for (QAction* a : tools) {
            if (a == m_start->showDigitalToggle())
                continue;
            QVERIFY(a->text().startsWith(QLatin1Char('[')));
            // The icon text must be renewed together with the text; a separately set one would
            // keep the old language on the buttons.
            QCOMPARE(a->iconText(), a->text());
        }
        QCOMPARE(m_start->showDigitalToggle()->toolTip(), QStringLiteral("[Show/Hide All States]"));
        QVERIFY(m_start->showDigitalToggle()->text().isEmpty());

        QComboBox* raw = m_start->rawComboBox();
        QComboBox* value = m_start->valueComboBox();
        // The counts show that the items were replaced or renamed and not added a second time, and
        // the indexes that the selection survived.
        QCOMPARE(raw->count(), 2);
        QCOMPARE(value->count(), 6);
        QCOMPARE(raw->currentIndex(), 1);
        QCOMPARE(value->currentIndex(), 4);
        QCOMPARE(raw->currentText(), QStringLiteral("[Secondary Value]"));
        QCOMPARE(value->itemText(0), QStringLiteral("[Sampling Value]"));
        QCOMPARE(value->currentText(), QStringLiteral("[Image]"));
        QVERIFY(!raw->isVisible());

        // And back.
        m_start->languageChange();
        QCOMPARE(menuTitled("&View(V)"), m_start->showMenu());
        QCOMPARE(menuTitled("&Analysis(A)"), m_start->analysisMenu());
        QCOMPARE(raw->currentText(), QStringLiteral("Secondary Value"));
        QCOMPARE(value->currentText(), QStringLiteral("Image"));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the code moc makes for it has to be included
// after the class.
QUILL_TEST_MAIN(TstCStart)
#include "tst_cstart.moc"
