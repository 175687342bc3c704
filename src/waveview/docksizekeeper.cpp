#include "docksizekeeper.h"

#include <QDockWidget>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <cmath>

DockSizeKeeper::DockSizeKeeper(QMainWindow* window, const QList<QDockWidget*>& docks)
    : QObject(window), m_window(window)
{
    window->installEventFilter(this);
    for (QDockWidget* dock : docks) {
        if (!dock)
            continue;
        m_docks.append(dock);
        dock->installEventFilter(this);
    }
}

QList<QDockWidget*> DockSizeKeeper::DockedDocks() const
{
    // Shown in the window, whether or not the window is on the screen now:
    // a record window behind another one is hidden and still resized.
    QList<QDockWidget*> docked;
    for (const QPointer<QDockWidget>& dock : m_docks) {
        if (dock && dock->isVisibleTo(m_window) && !dock->isFloating())
            docked.append(dock);
    }
    return docked;
}

bool DockSizeKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        // The window's layout has placed its docks for the new size before
        // any filter sees the event.
        if (watched == m_window) {
            m_size = m_window->size();
            Restore();
        } else if (!m_restoring && m_window->size() == m_size) {
            // Only a dock on the screen that changes size inside an
            // unchanged window: the user's hand, or docks shown and
            // hidden. A resize that a dock receives as it is shown again
            // was the layout's, for a window size that has passed.
            if (auto* dock = qobject_cast<QDockWidget*>(watched)) {
                if (dock->isVisible())
                    Note();
            }
        }
    }
    if (event->type() == QEvent::Show && watched != m_window && !m_restoring
        && m_window->size() == m_size && m_window->width() > 0) {
        // A dock shown for the first time beside others has had its place
        // laid out before it is shown, so its resize came while it was not
        // yet visible: its share is taken now. A dock that has one keeps it
        // (shown again with its window, it stands where a passed window
        // size put it).
        auto* dock = qobject_cast<QDockWidget*>(watched);
        if (dock && !dock->isFloating() && !m_shapes.contains(dock))
            m_shapes.insert(dock, Shape{double(dock->width()) / m_window->width(), dock->height()});
    }
    return QObject::eventFilter(watched, event);
}

void DockSizeKeeper::Note()
{
    const int width = m_window->width();
    if (width <= 0)
        return;
    for (QDockWidget* dock : DockedDocks()) {
        if (dock->isVisible())
            m_shapes.insert(dock, Shape{double(dock->width()) / width, dock->height()});
    }
}

void DockSizeKeeper::Restore()
{
    QList<QDockWidget*> docks;
    QList<int> widths;
    QList<int> heights;
    for (QDockWidget* dock : DockedDocks()) {
        const auto it = m_shapes.constFind(dock);
        if (it == m_shapes.constEnd())
            continue;
        docks.append(dock);
        widths.append(int(std::lround(it->widthShare * m_window->width())));
        heights.append(it->height);
    }
    if (docks.isEmpty())
        return;
    // The docks resize as the layout applies the sizes; that is no choice of
    // the user's and changes nothing that is kept.
    m_restoring = true;
    m_window->resizeDocks(docks, widths, Qt::Horizontal);
    m_window->resizeDocks(docks, heights, Qt::Vertical);
    if (QLayout* layout = m_window->layout())
        layout->activate();
    m_restoring = false;
}
