/*
 * Starts the application with a sample record as its argument and checks the order of start-up as
 * well as its result. The first slot hooks the initialized signal and launches the program; the
 * handler stores two observations in members, which the second slot reads before it inspects the
 * opened record window, down to its pixels.
 */
#include <QMdiArea>
#include <QMdiSubWindow>

#include "apptestmain.h"
#include "cmainframe.h"
#include "ctoolsettings.h"
#include "ctoolworkbench.h"
#include "startup.h"

namespace {

const char kStartFile[] = QUILL_SOURCE_DIR "/samples/sample_fault01.DAT";

CToolApp* app()
{
    return qobject_cast<CToolApp*>(QCoreApplication::instance());
}

} // namespace

// The program started as "quill <record>": the main window comes first, then
// the record opens into one maximised record window.
class TstStartFile : public QObject
{
    Q_OBJECT

private:
    bool m_shownBeforeOpen = false;
    // The handler also stores -1 when the main window is not a CMainFrame, so neither that case
    // nor a signal that never came can pass for zero windows.
    int m_windowsBeforeOpen = -1;

private slots:
    void initTestCase()
    {
        // With the list emptied, an entry found at index 0 later must come from this run.
        CToolSettings().setRecentFiles(QStringList());
        // Connected before StartApplication, since a signal sent during that call would otherwise
        // be missed.
        connect(app(), &CToolApp::initialized, this, [this] {
            QMainWindow* window = app()->mainWindow();
            m_shownBeforeOpen = window && window->isVisible();
            auto* frame = qobject_cast<CMainFrame*>(window);
            m_windowsBeforeOpen = frame ? frame->mdiArea()->subWindowList().size() : -1;
        });
        StartApplication(*app(), CreateProgramWorkbench());
    }

    void mainWindowFirstThenTheRecord()
    {
        QCOMPARE(app()->startFile(), QString::fromLocal8Bit(kStartFile));
        QVERIFY(m_shownBeforeOpen);
        QCOMPARE(m_windowsBeforeOpen, 0);

        auto* frame = qobject_cast<CMainFrame*>(app()->mainWindow());
        QVERIFY(frame);
        QVERIFY(frame->isVisible());
        const QList<QMdiSubWindow*> windows = frame->mdiArea()->subWindowList();
        QCOMPARE(windows.size(), 1);
        QVERIFY(windows.first()->isVisible());
        QVERIFY(windows.first()->isMaximized());
        auto* graph = qobject_cast<CWaveGraph*>(windows.first()->widget());
        QVERIFY(graph);
        QCOMPARE(graph->windowTitle(), QStringLiteral("sample_fault01"));
        // On an empty list value(0) gives an empty string, so the comparison fails without an
        // out-of-range access.
        QCOMPARE(CToolSettings().recentFiles().value(0), QString::fromLocal8Bit(kStartFile));
        QVERIFY(QuillTest::seam().messages.isEmpty());

        // What the user sees: the record window's view inside the main window.
        QWidget* view = graph->WaveShow();
        const QImage shot = frame->grab().toImage();
        const QString saveTo = qEnvironmentVariable("QUILL_SCREENSHOT");
        if (!saveTo.isEmpty())
            shot.save(saveTo);
        const QRect viewRect(view->mapTo(frame, QPoint(0, 0)), view->size());
        QVERIFY(frame->rect().contains(viewRect));
        QVERIFY(viewRect.width() > frame->width() / 2);
        // Each pane of the view shows in the main window as it paints itself.
        int panes = 0;
        const QList<QWidget*> children =
            view->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* pane : children) {
            if (!pane->isVisible() || pane->width() < 20 || pane->height() < 20)
                continue;
            ++panes;
            const QPoint at = pane->mapTo(frame, QPoint(0, 0));
            const QImage own = pane->grab().toImage();
            int same = 0;
            int total = 0;
            // Samples every fifth pixel both ways: a pane of 100 by 50 gives 20 * 10 = 200
            // samples, and one mismatch is enough to fail.
            for (int y = 0; y < own.height(); y += 5) {
                for (int x = 0; x < own.width(); x += 5) {
                    ++total;
                    same += shot.pixel(at + QPoint(x, y)) == own.pixel(x, y) ? 1 : 0;
                }
            }
            QCOMPARE(same, total);
        }
        // Without this count, a view with no visible panes would pass the loop untested.
        QVERIFY(panes >= 4);
    }
};

QUILL_APP_TEST_MAIN(TstStartFile, QByteArray(kStartFile))
#include "tst_startfile.moc"
