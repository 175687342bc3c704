/*
 * Records where a window stands and whether it is minimised or shaded, and applies that later to a
 * sub-window, a top-level window or a dock. The two public members are the only link between
 * saving and restoring, and a null widget leaves them unchanged.
 */
#include "cposition.h"

#include <QDockWidget>
#include <QMdiSubWindow>
#include <QWidget>

CPosition::CPosition() : m_minimized(false), m_position() {}

void CPosition::SaveWindow(QWidget* widget)
{
    if (!widget)
        return;
    m_minimized = widget->isMinimized();
    m_position = widget->pos();
}

void CPosition::SaveSubWindow(QMdiSubWindow* subWindow, const QPoint& offset)
{
    if (!subWindow)
        return;
    m_minimized = subWindow->isShaded();
    m_position = subWindow->pos() + offset;
}

void CPosition::SaveTopWindow(QWidget* widget, const QPoint& offset)
{
    QWidget* window = widget ? widget->window() : nullptr;
    Q_ASSERT_X(window, "cposition", "window");
    if (!window)
        return;
    m_minimized = window->isMinimized();
    // RestoreWindow() adds the offset that is subtracted here: x = 300 saved with offset 20 is
    // kept as 280 and restored to 300.
    m_position = window->pos() - offset;
}

void CPosition::RestoreSubWindow(QMdiSubWindow* subWindow, const QPoint& origin) const
{
    if (!subWindow)
        return;
    const QPoint p = m_position - origin;
    // Negative results are raised to 0: a saved x of 50 with an origin of 80 gives -30, so the
    // sub-window moves to 0.
    subWindow->move(qMax(p.x(), 0), qMax(p.y(), 0));
    // The frame is what the sub-window adds around its contents.
    const QSize frame = subWindow->size() - subWindow->contentsRect().size();
    if (QWidget* content = subWindow->widget())
        subWindow->resize(content->size() + frame);
    subWindow->show();
    if (m_minimized)
        subWindow->showShaded();
}

void CPosition::RestoreWindow(QWidget* widget, const QPoint& offset) const
{
    if (!widget)
        return;
    widget->window()->move(m_position + offset);
    if (m_minimized)
        widget->showMinimized();
    else
        widget->showNormal();
}

void CPosition::RestoreDock(QDockWidget* dock) const
{
    if (!dock)
        return;
    if (QWidget* content = dock->widget())
        content->setVisible(true);
    dock->setVisible(!m_minimized);
}
