#ifndef CTIMEAXISSHOW_H
#define CTIMEAXISSHOW_H

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QVector>
#include <QWidget>
#include <functional>

#include "timescale.h"

class CComtradeFile;
class QScrollBar;

// The time ruler under the wave panes: ticks at samples, at segment
// boundaries and at multiples of fixed periods, millisecond labels relative
// to the trigger, the markers of cursors B and C and the trigger line. It
// carries the view's horizontal scroll bar along its bottom edge; ruler x
// equals pane x. A left click moves cursor C, a right click cursor B, the
// wheel doubles or halves the time zoom. It also prints its scale onto an
// outside painter for pages, previews, copies and bitmaps.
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
    // The offset the ruler paints with; it follows the scroll bar, whose
    // moves reach it through the wave view.
    int ScrollPos() const { return m_scrollPos; }
    QScrollBar* ScrollBar() const { return m_scrollBar; }

    // The drawing area: the widget less the 16 pixels of the scroll bar.
    QRect RulerRect() const;

    // A label of the screen ruler as the last paint wrote it: the tick's
    // ruler x, the text and the box its text took.
    struct PaintedLabel
    {
        int tickX = 0;
        QString text;
        QRect box;
    };
    QVector<PaintedLabel> PaintedLabels() const { return m_paintedLabels; }
    // The labels the last PrintTimeRuler wrote, in page coordinates.
    QVector<PaintedLabel> PrintedLabels() const { return m_printedLabels; }

    // Screen drawing, each on the given painter in ruler coordinates.
    void Draw(QPainter* painter);
    void DrawBackground(QPainter* painter);
    void DrawTimeRuler(QPainter* painter);
    void DrawCursorB(QPainter* painter, const QColor& color);
    void DrawCursorC(QPainter* painter, const QColor& color);
    void DrawTriggerLine(QPainter* painter, double sample);
    void DrawMouseLine(QPainter* painter);

    // The printable strip: the record's full pixel width, 30 pixels high.
    // The rectangle is left alone without a record.
    void PrintRect(QRect& rect) const;
    // Paints the piece of the strip whose x range (record pixels) the piece
    // rectangle gives, moved by the origin. Above: base line at the strip's
    // bottom for a ruler over the traces; otherwise at its top.
    void PrintTimeRuler(QPainter* painter, const QRect& piece, const QPoint& origin,
                        bool unused, bool above);

    // Two further scale styles and a print form of the second; nothing in
    // the program uses them yet.
    void DrawTimestampScale(QPainter* painter);
    void DrawSegmentScale(QPainter* painter);
    void PrintSegmentScale(QPainter* painter, const QRect& piece, const QPoint& origin,
                           bool above);

public slots:
    // Moves cursor B (no = 1) or C (no = 2) to ruler pixel pos.
    void OnSliderMove(int no, int pos);
    // The scroll bar moved: the view scrolls the ruler and both panes.
    void HoriztalScrollBarMove(int value);
    void doMouseMove(QMouseEvent* e);
    void doMousePress(QMouseEvent* e);
    void doMouseRelease(QMouseEvent* e);
    // Mouse events over the ruler, passed on by the wave view.
    void OnMousePressEvent(QMouseEvent* e);
    void OnMouseReleaseEvent(QMouseEvent* e);
    void OnMouseMoveEvent(QMouseEvent* e);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The record's rate segments as its conversions count them: at most the
    // rate count and 10000; one missing from the vectors has no samples.
    QVector<TimeScale::Segment> Segments() const;
    // Microseconds from the first sample to a sample, by the rates (the
    // time base's rule).
    std::function<qint64(int)> StampReader(const QVector<TimeScale::Segment>& segments) const;
    // Milliseconds from the trigger to a sample, as the cursors read it.
    std::function<qint64(int)> TimeReader(const QVector<TimeScale::Segment>& segments) const;
    // Pixels per sample of the segment scales, at least 1.
    double SegmentPitch() const;
    void DrawCaption(QPainter* painter, int x, int pointSize);
    // The ticks of the record window [firstX, lastX] (record pixels).
    QVector<TimeScale::Tick> CollectTicks(TimeScale::Scale scale, bool print,
                                          qint64 firstX, qint64 lastX,
                                          qint64 minX, qint64 maxX) const;
    // Sample at record pixel x, clamped to 0 .. total samples.
    int SampleAtX(qint64 x) const;
    // A label to be written at a tick (ruler x).
    struct LabelSpot
    {
        int x;
        QString text;
    };
    // Labels at multiples of an even step of time, far enough apart for
    // their texts, over the visible ruler; with ticks set, their 6-pixel
    // ticks and 4-pixel ticks between them are drawn too.
    QVector<LabelSpot> EvenLabels(QPainter* painter, bool ticks) const;
    // Writes the labels inside the ruler, none over the one before, and
    // keeps them as the painted labels.
    void WriteLabels(QPainter* painter, const QVector<LabelSpot>& spots);
    // Marker x on the ruler of a cursor at the sample position.
    int CursorX(double sample) const;
    void DrawCursor(QPainter* painter, const QColor& color, double sample,
                    const QString& letter, bool cursorPen);
    // Sets the cursor that no names to record pixel x; false for other no.
    bool MoveCursorTo(int no, int recordX);
    // Width of the wave view's name column plus its bar: where the
    // alternative scales start.
    int ScaleOriginX() const;
    void RefreshView(const QList<int>& parts);

    QScrollBar* m_scrollBar;
    CComtradeFile* m_record;
    int m_scrollPos;
    int m_mouseX;
    QFont m_rulerFont;
    QFont m_scaleFont;
    QPen m_printPen;
    QPen m_cursorPen;
    QBrush m_labelBrush;
    QVector<PaintedLabel> m_paintedLabels;
    QVector<PaintedLabel> m_printedLabels;
};

#endif // CTIMEAXISSHOW_H
