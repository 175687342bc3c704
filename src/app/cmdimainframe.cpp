/*
 * Sets up a main window around a QMdiArea and registers it with the workbench it was given. The
 * area and the signal mapper are made in the constructor and parented to the window, so they last
 * as long as it does. Sub-windows are looked up in the area each time, with no second list to keep
 * in step, and the mapper's activation requests come back through setActiveSubWindow().
 */
#include "cmdimainframe.h"

#include <QApplication>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalMapper>

#include "ctoolworkbench.h"
#include "quillicons.h"

CMdiMainFrame::CMdiMainFrame(CSetup* workbench)
    : CToolWindow(workbench, nullptr, Qt::Window), m_mdiArea(nullptr), m_windowMapper(nullptr)
{
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setObjectName(QStringLiteral("tooldemo_main"));
    setWindowIcon(QIcon(QLatin1String(QuillIcons::Waveev)));
    // The workbench gets the window before the area exists: mdiArea() and windowMapper() still
    // return null during this call.
    if (workbench)
        workbench->setMainWindow(this);

    m_mdiArea = new QMdiArea(this);
    setCentralWidget(m_mdiArea);
    // A workbench that keeps its commands in step with the active record
    // window offers the slot updateMenu(); the plain framework has none.
    if (workbench && workbench->metaObject()->indexOfSlot("updateMenu()") >= 0)
        connect(m_mdiArea, SIGNAL(subWindowActivated(QMdiSubWindow*)), workbench,
                SLOT(updateMenu()));

    m_windowMapper = new QSignalMapper(this);
    connect(m_windowMapper, &QSignalMapper::mappedWidget, this,
            &CMdiMainFrame::setActiveSubWindow);

    // Virtual dispatch does not reach a derived class from a constructor; the qualified name shows
    // that this version runs.
    CMdiMainFrame::languageChange();
}

void CMdiMainFrame::languageChange()
{
    setWindowTitle(tr("Quillmark Toolset"));
}

Qt::DockWidgetArea CMdiMainFrame::defaultDockArea() const
{
    return Qt::LeftDockWidgetArea;
}

QRect CMdiMainFrame::defaultGeometry() const
{
    CSetup* wb = workbench();
    if (!wb)
        return QRect();
    const QRect area = wb->availableGeometry();
    const int offset = wb->defaultWindowOffset();
    // An available area of 1920 by 1080 gives a window of 480 by 900. Multiplying the height
    // before dividing rounds only once.
    return QRect(offset, offset, area.width() / 4, area.height() * 5 / 6);
}

QMainWindow* CMdiMainFrame::createMdiChild()
{
    auto* child = new QMainWindow;
    m_mdiArea->addSubWindow(child);
    return child;
}

QMdiArea* CMdiMainFrame::mdiArea() const
{
    return m_mdiArea;
}

QSignalMapper* CMdiMainFrame::windowMapper() const
{
    return m_windowMapper;
}

QMainWindow* CMdiMainFrame::activeMdiChild() const
{
    if (QMdiSubWindow* active = m_mdiArea->activeSubWindow())
        return qobject_cast<QMainWindow*>(active->widget());
    return nullptr;
}

QMdiSubWindow* CMdiMainFrame::findMdiChild(const QString& title) const
{
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* sub : windows) {
        auto* child = qobject_cast<QMainWindow*>(sub->widget());
        if (child && child->windowTitle() == title)
            return sub;
    }
    return nullptr;
}

void CMdiMainFrame::switchLayoutDirection()
{
    // The direction is read from this window but set for the whole application.
    QApplication::setLayoutDirection(layoutDirection() == Qt::LeftToRight ? Qt::RightToLeft
                                                                           : Qt::LeftToRight);
}

void CMdiMainFrame::setActiveSubWindow(QWidget* window)
{
    if (!window)
        return;
    // A widget that is not a sub-window becomes null in the cast, and QMdiArea takes null as a
    // request to deactivate the active one.
    m_mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window));
}
