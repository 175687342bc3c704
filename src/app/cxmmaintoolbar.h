#ifndef CXMMAINTOOLBAR_H
#define CXMMAINTOOLBAR_H

#include <QToolBar>

// The workbench's main tool bar: fixed in place, small icons.
class CXMMainToolBar : public QToolBar
{
    Q_OBJECT
public:
    explicit CXMMainToolBar(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

#endif // CXMMAINTOOLBAR_H
