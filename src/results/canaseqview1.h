#ifndef CANASEQVIEW1_H
#define CANASEQVIEW1_H

#include <QWidget>

class CVectorGraph;

// The phase-sequence view: two phasor panes side by side, the left one for
// the channels and the right one for their sequence components.
// The view creates its charts through their handles and deletes the handles,
// and with them the charts, before its children go. It computes and refreshes
// nothing itself: its owner reads the handles below and feeds them.
class CAnaSeqView1 : public QWidget
{
    Q_OBJECT
public:
    explicit CAnaSeqView1(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CAnaSeqView1() override;

    QSize sizeHint() const override;

    CVectorGraph* m_pVectorLeft = nullptr;
    CVectorGraph* m_pVectorRight = nullptr;

public slots:
    virtual void languageChange();

protected:
    void resizeEvent(QResizeEvent* event) override;
};

#endif // CANASEQVIEW1_H
