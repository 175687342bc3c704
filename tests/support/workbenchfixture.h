#ifndef WORKBENCHFIXTURE_H
#define WORKBENCHFIXTURE_H

// The workbench as the program builds and shows it, for the tests of the
// application: the workbench object (CStart or a class derived from it),
// its main frame shown active, and, when asked for, a fresh working folder
// with the display environment rebuilt from it, no recent files and a
// cleared recording seam.

#include <QSize>
#include <QTest>

#include "cmainframe.h"
#include "cstart.h"
#include "ctoolsettings.h"
#include "quilltest.h"

namespace QuillTest {

template <class Start = CStart>
class Workbench
{
public:
    Start* start = nullptr;
    CMainFrame* frame = nullptr;
    WorkDir* dir = nullptr; // only with a fresh environment

    enum Environment { KeepEnvironment, FreshEnvironment };

    Workbench() = default;
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;
    ~Workbench() { tearDown(); }

    // Builds and shows the workbench; the frame takes the size when one is
    // given. False when there is no main frame or it does not become the
    // active window.
    bool setUp(Environment environment, const QSize& size = QSize())
    {
        if (environment == FreshEnvironment) {
            dir = new WorkDir;
            rebuildEnvironment();
            CToolSettings().setRecentFiles(QStringList());
            seam().clear();
        }
        start = new Start;
        frame = start->mainFrame();
        if (!frame)
            return false;
        start->init();
        start->showMainWindow();
        if (size.isValid())
            frame->resize(size);
        frame->activateWindow();
        return QTest::qWaitForWindowActive(frame);
    }

    // Deletes the workbench, its frame and the working folder.
    void tearDown()
    {
        if (dir)
            seam().clear();
        delete start;
        delete frame;
        delete dir;
        start = nullptr;
        frame = nullptr;
        dir = nullptr;
    }
};

} // namespace QuillTest

#endif // WORKBENCHFIXTURE_H
