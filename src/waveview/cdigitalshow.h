#ifndef CDIGITALSHOW_H
#define CDIGITALSHOW_H

#include <QWidget>

class CComtradeFile;
class QScrollBar;

// The status waveforms of the wave view: one row per shown status channel,
// with its own vertical scroll bar at the right edge. It scrolls horizontally
// with the analogue waveforms and the time ruler and vertically with the
// status name column.
class CDigitalShow : public QWidget
{
    Q_OBJECT
public:
    explicit CDigitalShow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Binds the record (not owned), renews the scroll range and repaints.
    bool SetData(CComtradeFile* file);
    CComtradeFile* Data() const { return m_record; }

    void SetVScrollPos(int offset);
    void SetHScrollPos(int offset);
    int VScrollPos() const { return m_vScroll; }
    int HScrollPos() const { return m_hScroll; }
    QScrollBar* ScrollBar() const { return m_scrollBar; }

    // Range of the scroll bar: 0 to the rows' height minus the pane height,
    // at least 0. Nothing without a record.
    void UpdateScrollRange();

public slots:
    // The scroll bar moved: the view scrolls this pane and the name column.
    void VerticalScrollBarMove(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The pane has no context menu.
    void contextMenuEvent(QContextMenuEvent*) override {}

private:
    void DrawBackground(QPainter* painter);

    QScrollBar* m_scrollBar;
    CComtradeFile* m_record;
    int m_vScroll;
    int m_hScroll;
};

#endif // CDIGITALSHOW_H
