#ifndef DOCKSIZEKEEPER_H
#define DOCKSIZEKEEPER_H

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>

class QDockWidget;
class QMainWindow;

// Keeps the sizes the user gave a main window's docks while the window
// itself changes size. A main window shares out a change of its size among
// docks side by side as it pleases: a record window restored to a small
// size while another one is activated, and maximised again when it comes
// back, gives all the room back to one dock and leaves its neighbour at a
// sliver. The keeper notes each docked, visible dock's share of the
// window's width and its height whenever the docks change size while the
// window keeps its own (the user dragged a separator, a dock was shown or
// hidden), and after every change of the window's size gives the docks
// those shares and heights again, as far as they fit.
class DockSizeKeeper : public QObject
{
public:
    DockSizeKeeper(QMainWindow* window, const QList<QDockWidget*>& docks);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Shape
    {
        double widthShare = 0.0; // of the window's width
        int height = 0;
    };

    // The docks in the window's dock area, shown and not floating.
    QList<QDockWidget*> DockedDocks() const;
    void Note();
    void Restore();

    QMainWindow* m_window;
    QList<QPointer<QDockWidget>> m_docks;
    QHash<QDockWidget*, Shape> m_shapes;
    QSize m_size; // the window's size when its last resize was handled
    bool m_restoring = false;
};

#endif // DOCKSIZEKEEPER_H
