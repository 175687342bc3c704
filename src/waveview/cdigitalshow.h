#ifndef CDIGITALSHOW_H
#define CDIGITALSHOW_H

#include <QFont>
#include <QLine>
#include <QPen>
#include <QVector>
#include <QWidget>

class CComtradeFile;
class CWaveShow;
class QMouseEvent;
class QScrollBar;
struct WAVELABEL;

// The status waveforms of the wave view: one row per shown status channel,
// each a step trace of its 0/1 samples, with the record's marks on status
// channels, the cursor lines and the values at Line C, and its own vertical
// scroll bar at the right edge. It scrolls horizontally with the analogue
// waveforms and the time ruler and vertically with the status name column.
// A left press moves Line C, a right press Line B, a left press on a mark
// picks it.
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
    // at least 0. Hidden channels count. Nothing without a record.
    void UpdateScrollRange();

    // Prints the status traces of the source rectangle (content
    // coordinates) shifted by the offset, in the channels' own colours or
    // in black. Nothing without a record.
    void Print(QPainter* painter, const QRect& source, const QPoint& offset, bool colour);
    // Content rectangle of all printed status rows.
    QRect GetPrintRect() const;

    // A wheel turn over the status pane or the name column: exactly Control
    // changes the row height factor, exactly Shift the time zoom, anything
    // else scrolls both status panes. With zeroShrinks a delta of 0 counts
    // as a turn down for the row height. Then the panes are repainted.
    void ApplyWheel(int delta, Qt::KeyboardModifiers modifiers, bool zeroShrinks);

    // Index of the picked mark in the record's mark list, -1 when none.
    int SelectedLabel() const;
    // Forgets the picked mark; the view calls it whenever it changes the
    // record's mark list.
    void DropLabelPick() { m_selLabel = -1; }

public slots:
    // The scroll bar moved: the view scrolls this pane and the name column.
    void VerticalScrollBarMove(int value);
    // Line C (left button) or Line B (right button) to the pressed x.
    void doMousePress(QMouseEvent* event);
    // Pointer time and sample from the pointer's x.
    void doMouseMove(QMouseEvent* event);
    // With a picked mark: removes the first mark of the record equal to it
    // in channel, text and time; both panes drop their picks.
    void OnDelLabel();
    // With a picked mark: the mark editor on it; OK writes the edit into
    // the record's mark.
    void OnModLabel();
    // Handlers the wave view calls for presses, releases and moves on the
    // pane.
    void OnMousePressEvent(QMouseEvent* event);
    void OnMouseReleaseEvent(QMouseEvent* event);
    void OnMouseMoveEvent(QMouseEvent* event);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The wave view's settings menu, from the keyboard or a right click
    // with Control held (a plain right click places Line B).
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CWaveShow* View() const;
    void DrawContent(QPainter* painter);
    void DrawBackground(QPainter* painter);
    void DrawStateWaves(QPainter* painter);
    static void FillRects(QPainter* painter, const QVector<QRect>& rects, const QColor& colour);
    void DrawChannelLabel(QPainter* painter, const WAVELABEL& label, const QPoint& anchor);
    void DrawCursorLine(QPainter* painter, double sample, const QColor& colour);
    void DrawCursorValues(QPainter* painter, double sample);
    void PrintStateWaves(QPainter* painter, const QRect& source, const QPoint& offset,
                         bool colour);
    void PrintChannelLabel(QPainter* painter, const WAVELABEL& label, const QPoint& anchor,
                           const QPoint& offset, bool colour);
    // The rows' channels in index order.
    QVector<int> ShownRows() const;

    QScrollBar* m_scrollBar;
    CComtradeFile* m_record;
    // Picked mark, by index into the record's mark list (-1 none): an index
    // stays harmless when the list changes under it.
    int m_selLabel;
    QPen m_cursorPen;
    QPen m_printPen;
    QFont m_valueFont;
    int m_pointerX;
    int m_vScroll;
    int m_hScroll;
    // Line and rectangle buffers reused by every row of a paint.
    QVector<QLine> m_lines;
    QVector<QRect> m_rects;
};

#endif // CDIGITALSHOW_H
