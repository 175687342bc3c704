/*
 * Ties a top-level tool window to a checkable action that shows and hides it, keeping the check
 * mark, text and icon in step with the window through its event handlers. Closing follows one of
 * two routes, chosen by m_quitOnClose: an ordinary close, or a question to the workbench that may
 * end the application.
 */
#include "ctoolwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMetaObject>

#include "ctoolapp.h"
#include "ctoolworkbench.h"

CToolWindow::CToolWindow(CSetup* workbench, QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), m_workbench(workbench), m_toggleAction(nullptr),
      m_quitOnClose(false)
{
    Q_ASSERT_X(workbench != nullptr, "ctoolwindow", "workbench != 0");
    // Can already deliver events to the handlers below, which is why m_toggleAction starts as null
    // and they test it.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);

    m_toggleAction = new QAction(this);
    m_toggleAction->setShortcutContext(Qt::ApplicationShortcut);
    m_toggleAction->setText(windowTitle());
    m_toggleAction->setCheckable(true);
    // Connected to triggered, which setChecked doesn't emit, so the updates in showEvent and
    // hideEvent never call showMe again.
    connect(m_toggleAction, &QAction::triggered, this, &CToolWindow::showMe);
}

CToolWindow::~CToolWindow()
{
    // The workbench receives an object already in destruction: virtual calls on it stop at
    // CToolWindow's own versions.
    if (m_workbench)
        m_workbench->removeToolWindow(this);
}

CSetup* CToolWindow::workbench() const
{
    return m_workbench;
}

QAction* CToolWindow::toggleAction() const
{
    return m_toggleAction;
}

void CToolWindow::setQuitOnClose(bool quit)
{
    m_quitOnClose = quit;
}

bool CToolWindow::quitOnClose() const
{
    return m_quitOnClose;
}

void CToolWindow::languageChange() {}

Qt::DockWidgetArea CToolWindow::defaultDockArea() const
{
    return Qt::RightDockWidgetArea;
}

QRect CToolWindow::defaultGeometry() const
{
    // CToolSettings::restoreWidgetGeometry reads a null rectangle as the size hint placed at (0,
    // 0).
    return QRect();
}

void CToolWindow::closeEvent(QCloseEvent* event)
{
    if (!m_quitOnClose) {
        QMainWindow::closeEvent(event);
        return;
    }
    const bool agreed = m_workbench ? m_workbench->queryClose() : true;
    event->setAccepted(agreed);
    // The event is now ignored, so the window stays open.
    if (!agreed)
        return;
    auto* app = qobject_cast<CToolApp*>(QCoreApplication::instance());
    if (app && app->mainWindow() == this)
        QMetaObject::invokeMethod(app, "quit", Qt::QueuedConnection);
}

void CToolWindow::showEvent(QShowEvent* event)
{
    if (!m_toggleAction) {
        QMainWindow::showEvent(event);
        return;
    }
    const bool blocked = m_toggleAction->blockSignals(true);
    m_toggleAction->setChecked(true);
    // Puts back the earlier blocking state, which may itself have been blocked.
    m_toggleAction->blockSignals(blocked);
    QMainWindow::showEvent(event);
}

void CToolWindow::hideEvent(QHideEvent* event)
{
    if (!m_toggleAction) {
        QMainWindow::hideEvent(event);
        return;
    }
    const bool blocked = m_toggleAction->blockSignals(true);
    m_toggleAction->setChecked(false);
    m_toggleAction->blockSignals(blocked);
    QMainWindow::hideEvent(event);
}

void CToolWindow::changeEvent(QEvent* event)
{
    if (!m_toggleAction) {
        // Still constructing: the action takes the title when it is made.
    } else if (event->type() == QEvent::WindowTitleChange)
        m_toggleAction->setText(windowTitle());
    else if (event->type() == QEvent::WindowIconChange)
        m_toggleAction->setIcon(windowIcon());
    QMainWindow::changeEvent(event);
}

void CToolWindow::showMe(bool on)
{
    // An embedded window can't be seen while its parent is hidden, so the parent is switched
    // instead. Clearing just the minimized bit keeps a maximized window maximized.
    QWidget* target = parentWidget() ? parentWidget() : this;
    if (on)
        target->setWindowState(target->windowState() & ~Qt::WindowMinimized);
    target->setVisible(on);
}
