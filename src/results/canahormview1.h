#ifndef CANAHORMVIEW1_H
#define CANAHORMVIEW1_H

#include <QWidget>

class CBarGraph;
class CPieGraph;
class QTabWidget;

// The harmonic view: the harmonic bar and pie charts in bottom tabs.
// The view creates its charts through their handles and deletes the handles,
// and with them the charts, before its children go. It computes and refreshes
// nothing itself: its owner reads the handles below and feeds them.
class CAnaHormView1 : public QWidget
{
    Q_OBJECT
public:
    explicit CAnaHormView1(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CAnaHormView1() override;

    QSize sizeHint() const override;

    QTabWidget* m_pTab = nullptr;
    CBarGraph* m_pBarGraph = nullptr;
    CPieGraph* m_pPieGraph = nullptr;

public slots:
    virtual void languageChange();

protected:
    void resizeEvent(QResizeEvent* event) override;
};

#endif // CANAHORMVIEW1_H
