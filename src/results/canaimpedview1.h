#ifndef CANAIMPEDVIEW1_H
#define CANAIMPEDVIEW1_H

#include <QWidget>

class CImpedGraph;

// The impedance view: one impedance chart. No window creates it by itself.
// The view creates its charts through their handles and deletes the handles,
// and with them the charts, before its children go. It computes and refreshes
// nothing itself: its owner reads the handles below and feeds them.
class CAnaImpedView1 : public QWidget
{
    Q_OBJECT
public:
    explicit CAnaImpedView1(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CAnaImpedView1() override;

    QSize sizeHint() const override;

    CImpedGraph* m_pImpedGraph = nullptr;

public slots:
    virtual void languageChange();

protected:
    void resizeEvent(QResizeEvent* event) override;
};

#endif // CANAIMPEDVIEW1_H
