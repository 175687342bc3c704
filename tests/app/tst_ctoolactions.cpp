/*
 * Tests the actions object behind the recent-file, window, language and help entries against a
 * workbench that only records what it is asked to open. The recent-file tests use real files in a
 * work directory, because entries whose file is missing are dropped. They compare two views of one
 * list: the stored settings, and the visible actions that mirror them. Settings and message log
 * outlive a single test, so init() empties both before it builds the objects.
 */
#include <QAction>
#include <QActionGroup>
#include <QFile>

#include "ctoolactions.h"
#include "ctoolapp.h"
#include "ctoolsettings.h"
#include "ctoolworkbench.h"
#include "quilltest.h"

namespace {

// A workbench that records the files it is asked to open.
class RecordingWorkbench : public CSetup
{
public:
    QStringList opened;
    // What the workbench reports back for an open. Set to false it plays an open that failed.
    bool answer = true;
    bool OpenRecentFile(QString file) override
    {
        opened << file;
        return answer;
    }
};

// Collects the full paths shown by the recent-file entries. The path is in iconText(), while
// text() holds the file name alone. The loop ends at kMaxRecentFiles, so the separator and the
// Clear entry that follow in the same group are not taken for files.
QStringList visibleRecentTexts(CToolActions* actions)
{
    QStringList texts;
    const QList<QAction*> list = actions->recentFileActions()->actions();
    for (int i = 0; i < CToolActions::kMaxRecentFiles; ++i) {
        if (list.at(i)->isVisible())
            texts << list.at(i)->iconText();
    }
    return texts;
}

} // namespace

class TstCToolActions : public QObject
{
    Q_OBJECT

private:
    QuillTest::WorkDir* m_dir = nullptr;
    RecordingWorkbench* m_workbench = nullptr;
    CToolActions* m_actions = nullptr;

    QString makeFile(const QString& name) { return m_dir->write(name, "x"); }
    // Reads through a new settings object on each call, so a test sees what was stored and not
    // what the actions hold.
    QStringList stored() const { return CToolSettings().recentFiles(); }

private slots:
    void initTestCase()
    {
        RegisterQuillResources();
        QCoreApplication::setOrganizationName(QStringLiteral("HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD"));
        QCoreApplication::setApplicationName(QStringLiteral("Quillmark"));
    }
    void init()
    {
        CToolSettings().clear();
        QuillTest::seam().clear();
        m_dir = new QuillTest::WorkDir;
        m_workbench = new RecordingWorkbench;
        m_actions = new CToolActions(m_workbench);
        // Writes the texts of the actions, which the tests below compare, so it has to run first.
        m_actions->languageChange();
    }
    void cleanup()
    {
        delete m_workbench; // takes the actions with it
        m_workbench = nullptr;
        m_actions = nullptr;
        delete m_dir;
        m_dir = nullptr;
    }

    void ownedByTheWorkbench()
    {
        QCOMPARE(m_actions->parent(), static_cast<QObject*>(m_workbench));
        QCOMPARE(m_actions->workbench(), static_cast<CSetup*>(m_workbench));
    }

    void recentGroupHoldsTenEntriesSeparatorAndClear()
    {
        const QList<QAction*> list = m_actions->recentFileActions()->actions();
        QCOMPARE(list.size(), 12);
        for (int i = 0; i < 10; ++i) {
            QVERIFY(!list.at(i)->isVisible());
            QVERIFY(list.at(i)->icon().isNull());
        }
        QVERIFY(list.at(10)->isSeparator());
        QCOMPARE(list.at(11), m_actions->clearRecentAction());
        QCOMPARE(list.at(11)->text(), QStringLiteral("Clear Recent History"));
        QVERIFY(!m_actions->recentFileActions()->isExclusive());
    }

    void exitActionIsCtrlPWithQuitRole()
    {
        QAction* exit = m_actions->exitAction();
        QCOMPARE(exit->text(), QStringLiteral("Exit"));
        QCOMPARE(exit->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
        // On macOS this role makes Qt move the entry to the application menu.
        QCOMPARE(exit->menuRole(), QAction::QuitRole);
        QVERIFY(!exit->icon().isNull());
        QVERIFY(!exit->isCheckable());
        QVERIFY(!exit->actionGroup());
    }

    void windowGroupInOrder()
    {
        const QList<QAction*> list = m_actions->windowActions()->actions();
        QCOMPARE(list.size(), 9);
        // An empty text stands for a separator, and the loop uses it for both checks. The three
        // separators are at 2, 5 and 8; the last one leads the window list and is shown only while
        // asked for.
        const QStringList texts{QStringLiteral("Flat"), QStringLiteral("Overlap"), QString(),
                                QStringLiteral("Next"), QStringLiteral("Prev"), QString(),
                                QStringLiteral("Close"), QStringLiteral("Close All"), QString()};
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(list.at(i)->text(), texts.at(i));
            QCOMPARE(list.at(i)->isSeparator(), texts.at(i).isEmpty());
            QVERIFY(!list.at(i)->isCheckable());
        }
        QVERIFY(!list.at(0)->icon().isNull());
        QVERIFY(!list.at(1)->icon().isNull());
        QVERIFY(list.at(3)->icon().isNull());
        QVERIFY(!list.at(8)->isVisible()); // the window-list separator, hidden at first
        QVERIFY(list.at(2)->isVisible());
        m_actions->setWindowListSeparatorVisible(true);
        QVERIFY(list.at(8)->isVisible());
        m_actions->setWindowListSeparatorVisible(false);
        QVERIFY(!list.at(8)->isVisible());
        QVERIFY(m_actions->windowListActions()->actions().isEmpty());
    }

    void languageGroupChineseThenEnglish()
    {
        const QList<QAction*> list = m_actions->languageActions()->actions();
        QCOMPARE(list.size(), 2);
        // The data is the language number, and it does not follow the order on the menu: Chinese
        // is first with 1, English second with 0.
        QCOMPARE(list.at(0)->data().toInt(), 1);
        QCOMPARE(list.at(0)->text(), QStringLiteral("Chinese"));
        QCOMPARE(list.at(1)->data().toInt(), 0);
        QCOMPARE(list.at(1)->text(), QStringLiteral("English"));
        QVERIFY(!list.at(0)->icon().isNull());
        QVERIFY(!list.at(1)->icon().isNull());
        QVERIFY(m_actions->styleActions()->actions().isEmpty());
        QVERIFY(m_actions->styleActions()->isExclusive());
    }

    void languageTextsFollowTheData()
    {
        // An action added with data 2 gets the Russian text; other data
        // leaves the text alone.
        auto* russian = new QAction(QStringLiteral("keep"), m_actions);
        russian->setData(2);
        auto* odd = new QAction(QStringLiteral("keep"), m_actions);
        // "x" converts to the integer 0, which is the number of English. The text staying "keep"
        // shows that data which is not a number is told apart from a real 0.
        odd->setData(QStringLiteral("x"));
        m_actions->languageActions()->addAction(russian);
        m_actions->languageActions()->addAction(odd);
        m_actions->languageChange();
        QCOMPARE(russian->text(), QStringLiteral("Russia"));
        QCOMPARE(odd->text(), QStringLiteral("keep"));
    }

    void helpGroupHoldsOnlyAbout()
    {
        const QList<QAction*> list = m_actions->helpActions()->actions();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.at(0), m_actions->aboutAction());
        QCOMPARE(list.at(0)->data().toString(), QStringLiteral("about"));
        QCOMPARE(list.at(0)->text(), QStringLiteral("About"));
        QVERIFY(!list.at(0)->icon().isNull());
    }

    void aboutGoesThroughTheMessageSeam()
    {
        m_actions->aboutAction()->trigger();
        // The box is recorded instead of shown, so the test does not wait for someone to close a
        // dialog.
        QCOMPARE(QuillTest::seam().messages.size(), 1);
        const QuillTest::ShownMessage shown = QuillTest::seam().messages.first();
        QCOMPARE(shown.icon, QMessageBox::Information);
        QCOMPARE(shown.title, QStringLiteral("about"));
        QCOMPARE(shown.text, QStringLiteral("Quillmark analysis Tool\n ver:1.0 "));
    }

    void emptyListHidesAllEntries()
    {
        m_actions->updateRecentFileActions();
        QVERIFY(visibleRecentTexts(m_actions).isEmpty());
    }

    // Adding a, b and a again gives a, b: the known path moves to the head and its older entry
    // goes.
    void samePathTwiceKeepsOneEntryAtTheHead()
    {
        const QString a = makeFile(QStringLiteral("a.cfg"));
        const QString b = makeFile(QStringLiteral("b.cfg"));
        m_actions->addRecentFile(a);
        m_actions->addRecentFile(b);
        m_actions->addRecentFile(a);
        QCOMPARE(stored(), (QStringList{a, b}));
        QCOMPARE(visibleRecentTexts(m_actions), (QStringList{a, b}));
        QCOMPARE(m_actions->recentFileActions()->actions().at(0)->text(), QStringLiteral("a.cfg"));
    }

    // Paths are compared as text. Both name the same file, but "/./a.cfg" differs from "/a.cfg",
    // so two entries remain.
    void differentPathTextsGiveTwoEntries()
    {
        const QString a = makeFile(QStringLiteral("a.cfg"));
        const QString other = m_dir->path() + QStringLiteral("/./a.cfg");
        m_actions->addRecentFile(a);
        m_actions->addRecentFile(other);
        QCOMPARE(stored(), (QStringList{other, a}));
    }

    void eleventhFileDropsTheOldest()
    {
        QStringList files;
        for (int i = 0; i < 11; ++i) {
            // Put at the front, so that files is ordered newest first like the stored list: r10
            // down to r0. After eleven adds r0 is the one dropped, and mid(0, 10) is r10 to r1.
            files.prepend(makeFile(QStringLiteral("r%1.dat").arg(i)));
            m_actions->addRecentFile(files.first());
        }
        QCOMPARE(stored().size(), 10);
        QCOMPARE(stored(), files.mid(0, 10));
        QVERIFY(!stored().contains(files.last()));
        QCOMPARE(visibleRecentTexts(m_actions), files.mid(0, 10));
    }

    void deletedFileDisappearsOnRefresh()
    {
        const QString a = makeFile(QStringLiteral("a.cfg"));
        const QString b = makeFile(QStringLiteral("b.cfg"));
        const QString c = makeFile(QStringLiteral("c.cfg"));
        // Added in reverse, which leaves the list as a, b, c.
        for (const QString& f : {c, b, a})
            m_actions->addRecentFile(f);
        QVERIFY(QFile::remove(b));
        m_actions->updateRecentFileActions();
        QCOMPARE(stored(), (QStringList{a, c}));
        QCOMPARE(visibleRecentTexts(m_actions), (QStringList{a, c}));
        const QList<QAction*> list = m_actions->recentFileActions()->actions();
        // The entries close up after b is gone: c moves from index 2 to index 1, and the slot it
        // leaves is hidden.
        QCOMPARE(list.at(1)->text(), QStringLiteral("c.cfg"));
        QVERIFY(!list.at(2)->isVisible());
    }

    void addingAMissingFileStoresNothing()
    {
        m_actions->addRecentFile(m_dir->filePath(QStringLiteral("never.cfg")));
        QVERIFY(stored().isEmpty());
    }

    void longListFromElsewhereShowsTenAndKeepsTheRest()
    {
        QStringList files;
        for (int i = 0; i < 13; ++i)
            files << makeFile(QStringLiteral("l%1.cfg").arg(i));
        // Gives fourteen stored paths, one of them without a file. The refresh removes that one
        // and keeps thirteen, of which the first ten are shown.
        files.insert(2, m_dir->filePath(QStringLiteral("gone.cfg")));
        CToolSettings().setRecentFiles(files);
        m_actions->updateRecentFileActions();
        QStringList expected = files;
        expected.removeAt(2);
        QCOMPARE(visibleRecentTexts(m_actions), expected.mid(0, 10));
        QCOMPARE(stored(), expected); // the tail stays until an add trims it

        const QString fresh = makeFile(QStringLiteral("fresh.cfg"));
        m_actions->addRecentFile(fresh);
        // The add puts the new file in front of the thirteen and then cuts the list to ten, so l0
        // to l8 remain behind it.
        QCOMPARE(stored().size(), 10);
        QCOMPARE(stored().first(), fresh);
    }

    void relativePathIsStoredUnchanged()
    {
        makeFile(QStringLiteral("rel.cfg"));
        // Found through the current directory, which must be the work directory here; otherwise
        // the path would count as a missing file and nothing would be stored.
        m_actions->addRecentFile(QStringLiteral("rel.cfg"));
        QCOMPARE(stored(), QStringList{QStringLiteral("rel.cfg")});
        QCOMPARE(visibleRecentTexts(m_actions), QStringList{QStringLiteral("rel.cfg")});
    }

    void clearStoresAnEmptyList()
    {
        m_actions->addRecentFile(makeFile(QStringLiteral("a.cfg")));
        m_actions->clearRecentAction()->trigger();
        CToolSettings settings;
        // Clearing stores an empty list under the key instead of removing the key.
        QVERIFY(settings.contains(QStringLiteral("recentFilesList")));
        QVERIFY(settings.recentFiles().isEmpty());
        QVERIFY(visibleRecentTexts(m_actions).isEmpty());
    }

    void choosingAnEntryOpensItsFullPath()
    {
        const QString a = makeFile(QStringLiteral("a.cfg"));
        const QString b = makeFile(QStringLiteral("b.cfg"));
        m_actions->addRecentFile(b);
        m_actions->addRecentFile(a);
        // Index 1 is b, as a was added last. The entry shows only the file name, yet the workbench
        // must get the full path. The stored order stays a, b, so triggering an entry does not by
        // itself move it to the head.
        m_actions->recentFileActions()->actions().at(1)->trigger();
        QCOMPARE(m_workbench->opened, QStringList{b});
        QCOMPARE(stored(), (QStringList{a, b}));
    }

    void failedOpenOfAVanishedFileDropsTheEntry()
    {
        const QString a = makeFile(QStringLiteral("a.cfg"));
        const QString b = makeFile(QStringLiteral("b.cfg"));
        m_actions->addRecentFile(b);
        m_actions->addRecentFile(a);
        // No refresh follows the removal, so the entry for a is still there to be triggered. The
        // failed open is what makes the list drop it, and b moves up.
        QVERIFY(QFile::remove(a));
        m_workbench->answer = false;
        m_actions->recentFileActions()->actions().at(0)->trigger();
        QCOMPARE(m_workbench->opened, QStringList{a});
        QCOMPARE(stored(), QStringList{b});
        QCOMPARE(visibleRecentTexts(m_actions), QStringList{b});
    }
};

QUILL_TEST_MAIN(TstCToolActions)
#include "tst_ctoolactions.moc"
