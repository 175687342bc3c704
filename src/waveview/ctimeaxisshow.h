#ifndef CTIMEAXISSHOW_H
#define CTIMEAXISSHOW_H

#include <QWidget>

class CComtradeFile;
class QScrollBar;

// The time ruler under the wave panes. It carries the view's horizontal
// scroll bar along its bottom edge; ruler x equals pane x.
class CTimeAxisShow : public QWidget
{
    Q_OBJECT
public:
    explicit CTimeAxisShow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Binds the record (not owned), renews the scroll range and repaints.
    bool SetData(CComtradeFile* file);
    CComtradeFile* Data() const { return m_record; }

    // Range of the scroll bar: 0 to the record's pixel width minus the ruler
    // width plus 50, so the last sample can scroll 50 pixels left of the
    // right edge. Nothing without a record.
    void UpdateScrollRange();

    // Horizontal offset: ruler x = record pixel x - offset.
    void SetScrollPos(int value);
    int ScrollPos() const { return m_scrollPos; }
    QScrollBar* ScrollBar() const { return m_scrollBar; }

    // The drawing area: the widget less the 16 pixels of the scroll bar.
    QRect RulerRect() const;

public slots:
    // The scroll bar moved: the view scrolls the ruler and both panes.
    void HoriztalScrollBarMove(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawBackground(QPainter* painter);

    QScrollBar* m_scrollBar;
    CComtradeFile* m_record;
    int m_scrollPos;
};

#endif // CTIMEAXISSHOW_H
