#ifndef CVECTORVIEW1_H
#define CVECTORVIEW1_H

#include <QWidget>

class CVectorGraph;

// The vector view: one phasor pane.
// The view creates its charts through their handles and deletes the handles,
// and with them the charts, before its children go. It computes and refreshes
// nothing itself: its owner reads the handles below and feeds them.
class CVectorView1 : public QWidget
{
    Q_OBJECT
public:
    explicit CVectorView1(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CVectorView1() override;

    QSize sizeHint() const override;

    CVectorGraph* m_pVectorGraph = nullptr;

public slots:
    virtual void languageChange();

protected:
    void resizeEvent(QResizeEvent* event) override;
};

#endif // CVECTORVIEW1_H
