/*
 * Drives the process-wide CToolApp through start-up, closing, quitting, file events and language
 * changes, and checks what it asks of its workbench. A logging workbench appends a word to
 * g_events when it is initialised, shown or told to open a file, and the application's initialized
 * signal adds its own, so the list gives the order of the calls. start() empties that list and
 * hands a workbench to the application. The application, the language manager and the language
 * folders live on from case to case, so cleanup() closes the workbench, deletes its window,
 * returns to English and empties the settings store.
 */
#include <QAction>
#include <QActionGroup>
#include <QFileOpenEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QTranslator>
#include <clocale>

#include "apptestmain.h"
#include "clanguagemanager.h"
#include "cmdimainframe.h"
#include "ctoolactions.h"
#include "ctoolsettings.h"
#include "ctoolworkbench.h"
#include "cwavetoolenv.h"

namespace {

QStringList g_events;

// A workbench that logs what the application object asks of it.
class LoggingWorkbench : public CSetup
{
public:
    int textRuns = 0;
    int closeRequests = 0;
    bool agree = true;

    void init() override
    {
        // Logged before the base class builds, so "init" comes ahead of whatever the building
        // itself may log.
        g_events << QStringLiteral("init");
        CSetup::init();
    }
    void showMainWindow() override
    {
        // Logged after the base call, so a "show" entry means the window has already been asked to
        // appear.
        CSetup::showMainWindow();
        g_events << QStringLiteral("show");
    }
    bool OpenRecentFile(QString file) override
    {
        // The last field samples the window at the moment of the call:
        // "open:start-record.CFG:shown" tells that the file was passed on after the window became
        // visible. Both arguments go into one arg() call, so a percent sign in the file name is
        // not taken as a further placeholder.
        g_events << QStringLiteral("open:%1:%2")
                        .arg(file, mainWindow() && mainWindow()->isVisible() ? "shown" : "hidden");
        // The base class is not called, so the named file need not exist.
        return true;
    }
    void languageChange() override
    {
        ++textRuns;
        CSetup::languageChange();
    }
    bool queryClose() override
    {
        ++closeRequests;
        // A refusal is answered here without reaching the base class; the counter has gone up in
        // both cases.
        return agree ? CSetup::queryClose() : false;
    }
};

CToolApp* app()
{
    return qobject_cast<CToolApp*>(QCoreApplication::instance());
}

} // namespace

class TstCToolApp : public QObject
{
    Q_OBJECT

private:
    // Holds one folder per language plus the source translation, and is removed from disk together
    // with the test object.
    QTemporaryDir m_base;
    QString m_qm; // a real translation file to copy into language folders

    // The returned pointer is for looking only: the application destroys the workbench in
    // closeAll(), so it must not be used after that or deleted by a test. The list is emptied
    // before InitMmiStd() because the calls worth logging happen inside it.
    LoggingWorkbench* start()
    {
        auto* wb = new LoggingWorkbench;
        g_events.clear();
        app()->InitMmiStd(wb);
        return wb;
    }
    void writeList(const QString& lang, const QByteArray& text)
    {
        QDir(m_base.path()).mkpath(lang);
        // Opening with WriteOnly truncates, so a case can call this twice for the same language.
        // The file is flushed and closed when f goes out of scope, before the language manager
        // reads it.
        QFile f(m_base.path() + "/" + lang + "/language.list");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    void putTranslation(const QString& lang, const QString& name)
    {
        QDir(m_base.path()).mkpath(lang);
        const QString target = m_base.path() + "/" + lang + "/" + name;
        // QFile::copy() refuses to overwrite, and several cases put the same name, such as
        // eng/one.qm, into the same folder.
        QFile::remove(target);
        QVERIFY(QFile::copy(m_qm, target));
    }
    static QStringList loadedFiles()
    {
        QStringList files;
        const QList<QTranslator*> list = CLanguageManager::Instance()->Translators();
        for (QTranslator* t : list)
            files << QFileInfo(t->filePath()).fileName();
        return files;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_base.isValid());
        m_qm = m_base.path() + "/source.qm";
        QVERIFY(QFile::copy(QStringLiteral(":/images/comtrade.qm"), m_qm));
        CLanguageManager::Instance()->SetBaseDirectory(m_base.path());
        // Connected once for the whole run, so a start adds a single "initialized" entry.
        connect(app(), &CToolApp::initialized, [] { g_events << QStringLiteral("initialized"); });
    }
    void cleanup()
    {
        // The window is fetched before closeAll() because the application reaches it through the
        // workbench that closeAll() destroys. The guarded pointer turns null if the window is
        // already gone, and deleting null does nothing.
        QPointer<QMainWindow> window = app()->mainWindow();
        app()->closeAll();
        delete window.data(); // the workbench leaves its main window alive
        // The switch is forced so that the English files are read again even when English is
        // already the current language.
        app()->SwitchLanguage(LANGUAGE_ENGLISH, true);
        // This comes after closeAll(), which writes the main window state; clearing earlier would
        // leave that state for the next case.
        CToolSettings().clear();
    }

    // Has to stay the first case: QtTest runs the slots in the order of their declaration, and the
    // names and the absent workbench are those of an application nobody has started yet. The texts
    // set at the end stay in place for the rest of the run.
    void constructedWithTheProgramsNames()
    {
        QCOMPARE(QCoreApplication::organizationName(),
                 QStringLiteral("HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Tarvo-3100 Quillmark"));
        QCOMPARE(app()->toolName(), QStringLiteral("Tarvo-3100 Quillmark"));
        QCOMPARE(app()->version(), QStringLiteral("Verion 1.0"));
        QCOMPARE(app()->buildDate(), QStringLiteral("Dec 15 2018,15:20:00"));
        QCOMPARE(app()->language(), LANGUAGE_ENGLISH);
        QVERIFY(!app()->workbench());
        QVERIFY(!app()->mainWindow());
        QVERIFY(!QApplication::windowIcon().isNull());
        app()->SetToolInfo(QStringLiteral("t"), QStringLiteral("v"), QStringLiteral("d"));
        QCOMPARE(app()->toolName() + app()->version() + app()->buildDate(), QStringLiteral("tvd"));
    }

    void startFileIsTheFirstArgument()
    {
        QCOMPARE(app()->startFile(), QStringLiteral("start-record.CFG"));
    }

    void numbersUseThePointWhateverTheLocale()
    {
        // A null second argument asks for the current locale name without changing it.
        QCOMPARE(QByteArray(std::setlocale(LC_NUMERIC, nullptr)), QByteArray("C"));
        // The character type is the platform's, untouched.
        const QByteArray ctype(std::setlocale(LC_CTYPE, nullptr));
        // The earlier name was copied into a QByteArray because a later setlocale() call may
        // overwrite the string it returned.
        QCOMPARE(QByteArray(std::setlocale(LC_CTYPE, "")), ctype);
        char buffer[32];
        // In a locale with a decimal comma this would print "1,50".
        std::snprintf(buffer, sizeof buffer, "%.2f", 1.5);
        QCOMPARE(QByteArray(buffer), QByteArray("1.50"));
    }

    void initMmiStdBuildsShowsAndOpensTheStartFile()
    {
        LoggingWorkbench* wb = start();
        QCOMPARE(app()->workbench(), static_cast<CSetup*>(wb));
        QCOMPARE(app()->mainWindow(), wb->mainWindow());
        QCOMPARE(g_events, (QStringList{"init", "show", "initialized",
                                        "open:start-record.CFG:shown"}));
        // closeAll() deletes the workbench, so its end is watched through a guarded pointer
        // instead of touching wb again.
        QPointer<CSetup> watch(wb);
        app()->closeAll();
        QVERIFY(watch.isNull());
        QVERIFY(!app()->workbench());
        // The store was empty before this case, so the state must come from this run's workbench.
        QVERIFY(!CToolSettings().mainWindowState().isEmpty());
    }

    void withoutWorkbenchAPlainOneIsMade()
    {
        QVERIFY(app()->InitMmiStd(nullptr));
        QVERIFY(app()->workbench());
        auto* frame = qobject_cast<CMdiMainFrame*>(app()->mainWindow());
        QVERIFY(frame);
        QVERIFY(frame->isVisible());
        QCOMPARE(frame->menuBar()->actions().size(), 2);
    }

    void closeEventAsksTheWorkbenchOnce()
    {
        LoggingWorkbench* wb = start();
        QMainWindow* window = wb->mainWindow();
        QCloseEvent event;
        // The event goes to the application object, not to the window, as when the session asks
        // the program to end.
        QVERIFY(QCoreApplication::sendEvent(app(), &event));
        QVERIFY(event.isAccepted());
        QCOMPARE(wb->closeRequests, 1);
        QVERIFY(!window->isVisible());
        CToolSettings settings;
        // The stored flag is true although the window is hidden by now, so the geometry was saved
        // before the window closed.
        QCOMPARE(settings.value(QStringLiteral("tooldemo_main/visible")).toBool(), true);
        QVERIFY(!settings.value(QStringLiteral("tooldemo_main/geometry")).toByteArray().isEmpty());
        // A tool window closes without asking the workbench once this flag is off, which is how
        // the count can stay at one.
        QVERIFY(!qobject_cast<CToolWindow*>(window)->quitOnClose());
    }

    void refusedCloseEventKeepsEverything()
    {
        LoggingWorkbench* wb = start();
        wb->agree = false;
        QCloseEvent event;
        QVERIFY(QCoreApplication::sendEvent(app(), &event));
        QVERIFY(!event.isAccepted());
        QVERIFY(wb->mainWindow()->isVisible());
        QCOMPARE(wb->closeRequests, 1);
    }

    void exitClosesThroughTheWorkbenchAndQuits()
    {
        LoggingWorkbench* wb = start();
        QMainWindow* window = wb->mainWindow();
        QAction* exit = wb->toolActions()->exitAction();
        window->addAction(exit); // reachable by its shortcut, as from a menu
        // A window shortcut fires just in the active window, so the key must wait for the
        // activation.
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        // The zero timer runs once exec() is processing events; a quit requested before the loop
        // starts would have no effect on it.
        QTimer::singleShot(0, window, [window] {
            QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
        });
        // Ends a loop that never would, and is stopped with this test: a
        // watchdog left running would end a later test's loop.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, app(), [] { QCoreApplication::exit(99); });
        watchdog.start(30000);
        // The exit code tells the two endings apart: 0 is a normal quit, 99 is the watchdog after
        // 30 seconds.
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(wb->closeRequests, 1);
        QVERIFY(!window->isVisible());
    }

    void fileOpenEventIsAcceptedAndIgnored()
    {
        start();
        // Drops the entries of the start, so that an "open:" caused by the event would stand out.
        g_events.clear();
        QFileOpenEvent event(QStringLiteral("/tmp/some.cfg"));
        QVERIFY(QCoreApplication::sendEvent(app(), &event));
        QVERIFY(g_events.isEmpty());
        QVERIFY(app()->mainWindow()->isVisible());
    }

    void listLoadsItsNamedFilesFromItsFolder()
    {
        putTranslation("eng", "one.qm");
        putTranslation("eng", "two.qm");
        // A comment, an empty line, a padded name, a missing file and a
        // line longer than the buffer whose tail is read as a line of its own.
        writeList("eng", "# the English files\n\n   one  \nmissing\n"
                         + QByteArray(511, 'a') + "two\n");
        // The long line is read in two pieces: 511 times "a", which names no file, and then "two",
        // which loads two.qm. The names without a file are passed over and the loading goes on.
        CLanguageManager::Instance()->SetLanguage(LANGUAGE_ENGLISH);
        QCOMPARE(loadedFiles(), (QStringList{"one.qm", "two.qm"}));
        QCOMPARE(QFileInfo(CLanguageManager::Instance()->Translators().first()->filePath()).absolutePath(),
                 QFileInfo(m_base.path() + "/eng").absoluteFilePath());

        // The name behind the # has a file in the folder, so reading that line would give one.qm
        // twice. The result also shows that a new load replaces the old set, since two.qm is gone.
        writeList("eng", "#   one\n\n one \n");
        CLanguageManager::Instance()->SetLanguage(LANGUAGE_ENGLISH);
        QCOMPARE(loadedFiles(), QStringList{"one.qm"});
    }

    void otherLanguagesUseTheChineseList_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("English") << 0 << "eng.qm";
        QTest::newRow("Chinese") << 1 << "chs.qm";
        QTest::newRow("Russian") << 2 << "chs.qm";
    }
    void otherLanguagesUseTheChineseList()
    {
        QFETCH(int, language);
        QFETCH(QString, expected);
        // Both folders are filled with differently named files, so a wrong choice shows up as the
        // other name.
        putTranslation("eng", "eng.qm");
        putTranslation("chs", "chs.qm");
        writeList("eng", "eng\n");
        writeList("chs", "chs\n");
        CLanguageManager::Instance()->SetLanguage(language);
        QCOMPARE(loadedFiles(), QStringList{expected});
        // The environment gets the language as it was asked for: 2 stays 2 for Russian although
        // the Chinese files are loaded.
        QCOMPARE(CWaveToolEnv::GetInstance()->m_language, language);
    }

    void missingListInstallsNothing()
    {
        QDir(m_base.path() + "/eng").removeRecursively();
        CLanguageManager::Instance()->SetLanguage(LANGUAGE_ENGLISH);
        QVERIFY(loadedFiles().isEmpty());
    }

    void switchingToTheSameLanguageDoesNothing()
    {
        putTranslation("eng", "one.qm");
        writeList("eng", "one\n");
        LoggingWorkbench* wb = start();
        const int runs = wb->textRuns;
        // The pointers themselves are compared later, so a reload of the same file would normally
        // count as a change.
        const QList<QTranslator*> before = CLanguageManager::Instance()->Translators();
        app()->SwitchLanguage(LANGUAGE_ENGLISH);
        QCOMPARE(wb->textRuns, runs);
        QCOMPARE(CLanguageManager::Instance()->Translators(), before);

        app()->SwitchLanguage(LANGUAGE_ENGLISH, true); // reloads the same files
        QCOMPARE(wb->textRuns, runs + 1);
        QCOMPARE(loadedFiles(), QStringList{"one.qm"});
    }

    void chineseMenusAndBackToEnglish()
    {
        // Lists without names keep file translations out, which leaves the built-in one as the
        // source of the Chinese texts.
        writeList("eng", "# none\n");
        writeList("chs", "# none\n");
        app()->SwitchLanguage(LANGUAGE_ENGLISH, true); // drop the files of earlier cases
        CLanguageManager::Instance()->SetBuiltinTranslation(QStringLiteral(":/images/comtrade.qm"));
        // English is configured: the compiled-in Chinese stays out.
        QVERIFY(!CLanguageManager::Instance()->BuiltinTranslationInstalled());
        LoggingWorkbench* wb = start();
        CToolActions* actions = wb->toolActions();
        QCOMPARE(wb->windowMenu()->title(), QStringLiteral("&Window(W)"));

        QAction* chinese = actions->languageActions()->actions().at(0);
        // Kept from before the switch, to show that renaming the action leaves its picture alone.
        const QIcon chineseIcon = chinese->icon();
        chinese->trigger();
        QCOMPARE(app()->language(), LANGUAGE_CHINESE);
        QVERIFY(CLanguageManager::Instance()->BuiltinTranslationInstalled());
        QCOMPARE(wb->windowMenu()->title(), QString::fromUtf8("窗口(&W)"));
        QCOMPARE(wb->helpMenu()->title(), QString::fromUtf8("帮助(&L)"));
        QCOMPARE(actions->exitAction()->text(), QString::fromUtf8("退出"));
        QCOMPARE(wb->mainWindow()->windowTitle(), QString::fromUtf8("Quillmark 工具集"));
        QCOMPARE(chinese->text(), QString::fromUtf8("中文"));
        // Two null icons would give equal empty images, so the comparison below needs this check
        // first.
        QVERIFY(!chinese->icon().isNull());
        QCOMPARE(chinese->icon().pixmap(24).toImage(), chineseIcon.pixmap(24).toImage());
        // The store's names never follow the language.
        QCOMPARE(CToolSettings().organizationName(),
                 QStringLiteral("HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD"));

        actions->languageActions()->actions().at(1)->trigger();
        QCOMPARE(app()->language(), LANGUAGE_ENGLISH);
        QVERIFY(!CLanguageManager::Instance()->BuiltinTranslationInstalled());
        QCOMPARE(wb->windowMenu()->title(), QStringLiteral("&Window(W)"));
        QCOMPARE(actions->exitAction()->text(), QStringLiteral("Exit"));
        QCOMPARE(wb->mainWindow()->windowTitle(), QStringLiteral("Quillmark Toolset"));
        CLanguageManager::Instance()->SetBuiltinTranslation(QString());
    }
};

// The second argument is there to show that the start file is taken from the first one and not
// from the last.
QUILL_APP_TEST_MAIN(TstCToolApp, QByteArray("start-record.CFG"), QByteArray("ignored.DAT"))
#include "tst_ctoolapp.moc"
