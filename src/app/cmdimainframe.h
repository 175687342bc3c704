#ifndef CMDIMAINFRAME_H
#define CMDIMAINFRAME_H

#include "ctoolwindow.h"

class QMdiArea;
class QMdiSubWindow;
class QSignalMapper;

// A main window around a multiple-document area, with the signal mapper
// through which the Window menu's list activates a sub-window.
class CMdiMainFrame : public CToolWindow
{
    Q_OBJECT
public:
    explicit CMdiMainFrame(CSetup* workbench);

    void languageChange() override;
    Qt::DockWidgetArea defaultDockArea() const override;
    QRect defaultGeometry() const override;

    // An empty main-window-type child added to the area as a sub-window (not shown).
    virtual QMainWindow* createMdiChild();

    QMdiArea* mdiArea() const;
    QSignalMapper* windowMapper() const;
    // The widget of the active sub-window when it is a main-window-type widget.
    QMainWindow* activeMdiChild() const;
    // The first sub-window, in creation order, whose main-window-type widget
    // has exactly this title.
    QMdiSubWindow* findMdiChild(const QString& title) const;

public slots:
    void switchLayoutDirection();
    void setActiveSubWindow(QWidget* window);

private:
    QMdiArea* m_mdiArea;
    QSignalMapper* m_windowMapper;
};

#endif // CMDIMAINFRAME_H
