/*
 * Checks the state the program is in after start-up, then closes and starts it again within one
 * process to see what the settings store brings back. Qt Test runs the slots in the order they are
 * declared, and the cases lean on that: the early ones look at the first main window, the
 * close-box case deletes it and builds a second, and the language case begins with that second
 * window. A restart here means closeAll, deleting the window, then InitMmiStd with a new
 * workbench.
 */
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>

#include "apptestmain.h"
#include "clanguagemanager.h"
#include "cstart.h"
#include "cwavetoolenv.h"
#include "enumlanguage.h"
#include "programdialogs.h"
#include "ctoolactions.h"
#include "ctoolsettings.h"
#include "ctoolworkbench.h"
#include "cxmmaintoolbar.h"
#include "quillicons.h"
#include "startup.h"

namespace {
CToolApp* app()
{
    return qobject_cast<CToolApp*>(QCoreApplication::instance());
}

// Returns the texts raw, with their & mnemonic marks, in menu bar order, so first() is the File
// menu in whichever language is in force.
QStringList menuTitles(QMainWindow* window)
{
    QStringList titles;
    const QList<QAction*> actions = window->menuBar()->actions();
    for (QAction* a : actions)
        titles << a->text();
    return titles;
}
}

// The program's start-up as main runs it, and a second start in the same
// store.
class TstStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        StartApplication(*app(), CreateProgramWorkbench());
    }

    // The program installs the window dialogs of every analysis interface
    // while it runs, and the windowless defaults are back afterwards.
    void programInstallsEveryDialogInterface()
    {
        {
            // The inner block sets the lifetime: the checks below it run after the destructor of
            // dialogs, which has to put the defaults back.
            const ProgramDialogs dialogs;
            // The runtime type of the current instance tells which implementation is installed, so
            // no dialog needs to be opened.
            QVERIFY(dynamic_cast<WidgetComputeDialogs*>(ComputeDialogs::instance()));
            QVERIFY(dynamic_cast<WidgetFaultLocationDialogs*>(FaultLocationDialogs::instance()));
            QVERIFY(dynamic_cast<WidgetFormulaDialogs*>(FormulaDialogs::instance()));
        }
        QVERIFY(!dynamic_cast<WidgetComputeDialogs*>(ComputeDialogs::instance()));
        QVERIFY(!dynamic_cast<WidgetFaultLocationDialogs*>(FaultLocationDialogs::instance()));
        QVERIFY(!dynamic_cast<WidgetFormulaDialogs*>(FormulaDialogs::instance()));
    }

    void namesAndToolInformation()
    {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Quillmark"));
        QCOMPARE(QCoreApplication::organizationName(),
                 QStringLiteral("HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD"));
        // With this off, Qt does not end the event loop by itself when the last window closes, so
        // the close-box case depends on the program asking for the exit.
        QVERIFY(!QGuiApplication::quitOnLastWindowClosed());
        QCOMPARE(app()->toolName(), QStringLiteral("Quillmark"));
        QCOMPARE(app()->version(), QStringLiteral("1.00"));
        QCOMPARE(app()->buildDate(), QStringLiteral("May 30 2018,17:20:00"));
        QVERIFY(app()->startFile().isEmpty());
    }

    void styleSheetIsApplied()
    {
        const QString sheet = app()->styleSheet();
        // Each fragment is looked for on its own, so their order in the sheet does not matter, and
        // a failure prints the missing one.
        for (const char* rule : {"QMenuBar {", "#0079D7", "QMenuBar::item {", "QMenuBar::item:selected {",
                                 "#0099F7", "QToolBar {", "#F2F2F2", "QToolButton {", "#E0E0E0",
                                 "border-radius: 4px", "QToolButton:hover {", "#00C9F7",
                                 "QComboBox {", "padding: 0px 10px 0px 10px"})
            QVERIFY2(sheet.contains(QLatin1String(rule)), rule);
        // The menu bar shows the sheet's colour.
        QMainWindow* window = app()->mainWindow();
        // Samples near the right edge at half height, away from the titles on the left: a bar of
        // 800 by 22 is read at (798, 11).
        const QImage bar = window->menuBar()->grab().toImage();
        QCOMPARE(bar.pixelColor(bar.width() - 2, bar.height() / 2), QColor(0x00, 0x79, 0xD7));
    }

    void mainWindowWithMenusAndToolBar()
    {
        QMainWindow* window = app()->mainWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(menuTitles(window),
                 (QStringList{QStringLiteral("&File(F)"), QStringLiteral("&Edit(E)"),
                              QStringLiteral("&View(V)"), QStringLiteral("&Analysis(A)"),
                              QStringLiteral("&Window(W)"),
                              QStringLiteral("&Help(L)")}));
        QCOMPARE(window->objectName(), QStringLiteral("Tool Demo"));
        auto* bar = window->findChild<CXMMainToolBar*>(QStringLiteral("fileToolBar"));
        QVERIFY(bar);
        QVERIFY(bar->isVisible());
    }

    void compiledInTranslationIsKeptForChinese()
    {
        // Configured English: the translation is loaded but not in force.
        QVERIFY(!CLanguageManager::Instance()->BuiltinTranslationInstalled());
        // This translator is loaded but never installed, so it can be asked directly while
        // QCoreApplication::translate still returns the source text.
        QTranslator check;
        QVERIFY(check.load(QStringLiteral(":/images/comtrade.qm")));
        QCOMPARE(check.translate("CSetup", "&Window(W)"), QString::fromUtf8("窗口(&W)"));
        QCOMPARE(QCoreApplication::translate("CSetup", "&Window(W)"), QStringLiteral("&Window(W)"));
    }

    void everyIconAndLineStyleIsThere()
    {
        for (const char* path : QuillIcons::kAll) {
            // Braces are needed here: with parentheses the line would declare a function taking a
            // parameter called path.
            const QImage image{QLatin1String(path)};
            QVERIFY2(!image.isNull(), path);
            QCOMPARE(image.size(), QSize(24, 24));
            // Something is drawn: a fair share of the pixels is opaque.
            int opaque = 0;
            // Any alpha above zero counts, so half-transparent edges do too. Of the 24 * 24 = 576
            // pixels at least 41 must be drawn.
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    opaque += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
            QVERIFY2(opaque > 40, path);
        }
        for (int i = 1; i <= 7; ++i) {
            // The number is padded to two digits with zeros, so 3 gives style03.xpm.
            const QString path = QStringLiteral(":/images/xpm/style%1.xpm").arg(i, 2, 10, QLatin1Char('0'));
            QVERIFY2(!QPixmap(path).isNull(), qPrintable(path));
        }
    }

    void closeBoxStoresAndTheSecondStartRestores()
    {
        QMainWindow* window = app()->mainWindow();
        const QRect placed(33, 44, 520, 410);
        window->setGeometry(placed);
        // The close is queued to run once exec has started; closing right here would ask for the
        // exit before there was a loop to end.
        QTimer::singleShot(0, window, [window] { window->close(); });
        // Ends a loop that never would, and is stopped with this test: a
        // watchdog left running would end a later test's loop.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // Code 99 differs from the 0 expected of exec, so a hang of 30 seconds turns into a failed
        // comparison.
        connect(&watchdog, &QTimer::timeout, app(), [] { QCoreApplication::exit(99); });
        watchdog.start(30000);
        QCOMPARE(QCoreApplication::exec(), 0); // the close box ends the loop
        QVERIFY(!window->isVisible());
        {
            CToolSettings settings;
            // The flag must be true although the window is hidden by now: what is stored is the
            // state before the close, not after it.
            QCOMPARE(settings.value(QStringLiteral("Tool Demo/visible")).toBool(), true);
            QVERIFY(!settings.value(QStringLiteral("Tool Demo/geometry")).toByteArray().isEmpty());
        }
        // Runs while the window still exists, and the saved state is checked before the window is
        // deleted.
        app()->closeAll();
        QVERIFY(!CToolSettings().mainWindowState().isEmpty());
        delete window;

        // Only InitMmiStd is repeated, on the same application object, so the geometry compared
        // below has to come from the store and not from the deleted window.
        app()->InitMmiStd(CreateProgramWorkbench());
        QMainWindow* again = app()->mainWindow();
        QVERIFY(again);
        QVERIFY(again->isVisible());
        QCOMPARE(again->geometry(), placed);
        QVERIFY(again->findChild<QToolBar*>(QStringLiteral("fileToolBar"))->isVisible());
    }

    // View, Settings, Language: the texts change at once, and the choice
    // outlasts the run in the settings store.
    void languageFromTheMenuIsKeptForTheNextStart()
    {
        auto* start = qobject_cast<CStart*>(app()->workbench());
        QVERIFY(start);
        // Finds the menu entry by the language code kept in its data, not by its text, because the
        // text may change with the language. It gives null when no entry carries the code.
        const auto languageAction = [](CStart* workbench, int code) -> QAction* {
            const QList<QAction*> actions = workbench->languageMenu()->actions();
            for (QAction* a : actions) {
                if (a->data().toInt() == code)
                    return a;
            }
            return nullptr;
        };
        const QString chineseFile = QString::fromUtf8("文件(&F)");
        QCOMPARE(menuTitles(app()->mainWindow()).first(), QStringLiteral("&File(F)"));

        // Triggering the action takes the same path as a click in the menu.
        languageAction(start, LANGUAGE_CHINESE)->trigger();
        QCOMPARE(menuTitles(app()->mainWindow()).first(), chineseFile);
        QCOMPARE(start->settingsMenu()->title(), QString::fromUtf8("设置"));
        QCOMPARE(start->languageMenu()->title(), QString::fromUtf8("语言"));
        // A new store object reads what the last one wrote.
        QCOMPARE(CToolSettings().language(-1), int(LANGUAGE_CHINESE));

        // The next start: the environment file still says English.
        QMainWindow* window = app()->mainWindow();
        app()->closeAll();
        delete window;
        // Both the environment's language and the running one are set back to English, since the
        // process still holds Chinese from the trigger above. Without this the checks after the
        // restart could pass on leftover state instead of the stored choice.
        CWaveToolEnv::GetInstance()->m_language = LANGUAGE_ENGLISH;
        app()->SwitchLanguage(LANGUAGE_ENGLISH, true);
        // Proves that the switch back took effect before the stored choice is applied.
        QCOMPARE(QCoreApplication::translate("CStart", "Settings"), QStringLiteral("Settings"));
        // Comes before InitMmiStd so that the stored language is in force when the new menus are
        // made.
        ApplyStoredLanguage(*app());
        app()->InitMmiStd(CreateProgramWorkbench());
        QCOMPARE(app()->language(), LANGUAGE_CHINESE);
        QCOMPARE(menuTitles(app()->mainWindow()).first(), chineseFile);

        // And back to English from the menu, kept as well.
        start = qobject_cast<CStart*>(app()->workbench());
        // Uses the workbench fetched anew, because InitMmiStd was given another one and the
        // earlier pointer belongs to the previous start.
        languageAction(start, LANGUAGE_ENGLISH)->trigger();
        QCOMPARE(menuTitles(app()->mainWindow()).first(), QStringLiteral("&File(F)"));
        QCOMPARE(CToolSettings().language(-1), int(LANGUAGE_ENGLISH));
    }
};

// No start file is passed, which is why namesAndToolInformation expects startFile to be empty.
QUILL_APP_TEST_MAIN(TstStartup)
#include "tst_startup.moc"
