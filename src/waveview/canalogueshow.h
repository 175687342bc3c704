#ifndef CANALOGUESHOW_H
#define CANALOGUESHOW_H

#include <QWidget>

class CComtradeFile;
class QScrollBar;

// The analogue waveforms of the wave view: one band per analogue group,
// stacked in increasing group number, with its own vertical scroll bar at the
// right edge. Its horizontal offset is set by the view together with the time
// ruler and the status pane.
class CAnalogueShow : public QWidget
{
    Q_OBJECT
public:
    explicit CAnalogueShow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Binds the record (not owned), renews the scroll range and repaints.
    bool SetWaveFile(CComtradeFile* file);
    CComtradeFile* WaveFile() const { return m_pWaveFile; }

    void SetVScrollPos(int offset);
    void SetHScrollPos(int offset);
    int VScrollPos() const { return m_nVScroll; }
    int HScrollPos() const { return m_nHScroll; }
    QScrollBar* ScrollBar() const { return m_pScrollBar; }

    // Range of the scroll bar: 0 to the content height (all bands) minus the
    // pane height, at least 0. Nothing without a record.
    void UpdateScrollRange();

    // y of the comparison line in the pane; -1 for none.
    int m_nCompareY;

public slots:
    // The scroll bar moved: the view scrolls this pane and the axis column.
    void VerticalScrollBarMove(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The pane has no context menu.
    void contextMenuEvent(QContextMenuEvent*) override {}

private:
    void DrawBackground(QPainter* painter);

    QScrollBar* m_pScrollBar;
    CComtradeFile* m_pWaveFile;
    int m_nVScroll;
    int m_nHScroll;
};

#endif // CANALOGUESHOW_H
