#ifndef CANALYSISVIEW1_H
#define CANALYSISVIEW1_H

#include <QWidget>

class CListGraph;
class CTextGraph;
class CVectorGraph;
class QTabWidget;

// The analysis result view of the record window's wave information dock: in
// bottom tabs the values at the cursor (value list), the phasors (phasor
// window), and the record's header and configuration texts (text panes).
// The view creates its charts through their handles and deletes the handles,
// and with them the charts, before its children go. It computes and refreshes
// nothing itself: its owner reads the handles below and feeds them.
class CAnalysisView1 : public QWidget
{
    Q_OBJECT
public:
    explicit CAnalysisView1(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CAnalysisView1() override;

    QSize sizeHint() const override;

    // Enables or disables the tab at the index; an index without a tab is
    // ignored.
    void EnableTab(int index);
    void DisableTab(int index);

    QTabWidget* m_pTab = nullptr;
    CTextGraph* m_pHeaderText = nullptr;
    CVectorGraph* m_pVectorGraph = nullptr;
    CListGraph* m_pListGraph = nullptr;
    CTextGraph* m_pConfigText = nullptr;

public slots:
    virtual void languageChange();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The value list's seven column titles, translated.
    void SetColumnHeaders();
};

#endif // CANALYSISVIEW1_H
