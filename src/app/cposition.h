#ifndef CPOSITION_H
#define CPOSITION_H

#include <QPoint>

class QDockWidget;
class QMdiSubWindow;
class QWidget;

// A recorded window position: where the window stood and whether it was
// minimised (or, for a sub-window, shaded to its title bar).
class CPosition
{
public:
    CPosition();

    void SaveWindow(QWidget* widget);
    void SaveSubWindow(QMdiSubWindow* subWindow, const QPoint& offset);
    void SaveTopWindow(QWidget* widget, const QPoint& offset);

    void RestoreSubWindow(QMdiSubWindow* subWindow, const QPoint& origin) const;
    void RestoreWindow(QWidget* widget, const QPoint& offset) const;
    void RestoreDock(QDockWidget* dock) const;

    bool m_minimized;
    QPoint m_position;
};

#endif // CPOSITION_H
