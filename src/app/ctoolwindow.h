#ifndef CTOOLWINDOW_H
#define CTOOLWINDOW_H

#include <QMainWindow>
#include <QPointer>

class CSetup;
class QAction;

// Base of every window that works with a workbench. It carries a checkable
// action that shows and hides it, and, when it is the application's main
// window, turns its close box into a request to the workbench.
class CToolWindow : public QMainWindow
{
    Q_OBJECT
public:
    CToolWindow(CSetup* workbench, QWidget* parent = nullptr,
                Qt::WindowFlags flags = Qt::WindowFlags());
    ~CToolWindow() override;

    CSetup* workbench() const;
    QAction* toggleAction() const;

    void setQuitOnClose(bool quit);
    bool quitOnClose() const;

    virtual void languageChange();
    virtual Qt::DockWidgetArea defaultDockArea() const;
    virtual QRect defaultGeometry() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void showMe(bool on);

private:
    // Guarded: the workbench may go before the window does.
    QPointer<CSetup> m_workbench;
    QAction* m_toggleAction;
    bool m_quitOnClose;
};

#endif // CTOOLWINDOW_H
