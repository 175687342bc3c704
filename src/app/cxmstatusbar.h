#ifndef CXMSTATUSBAR_H
#define CXMSTATUSBAR_H

#include <QStatusBar>

// A status bar that stays blank: it paints nothing of its own.
class CXMStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit CXMStatusBar(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

#endif // CXMSTATUSBAR_H
