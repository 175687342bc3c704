#ifndef CVERTICALSLIDER_H
#define CVERTICALSLIDER_H

#include <QObject>
#include <QPalette>
#include <QRect>

class QMouseEvent;
class QPainter;

// A handle labelled "P" that moves up and down a vertical track. It is no
// widget: the owner gives it the track, paints it from its own paint handler
// and passes it the mouse events that fall into the track. A drop is
// reported through OnChange with the pointer's y.
class CVerticalSlider : public QObject
{
    Q_OBJECT
public:
    explicit CVerticalSlider(QObject* parent = nullptr);

    void SetPos(int y);
    void SetRect(const QRect& rect);
    void Draw(QPainter* painter);

    void MousePress(QMouseEvent* e);
    void MouseMove(QMouseEvent* e);
    void MouseRelease(QMouseEvent* e);

    int Pos() const { return m_pos; }
    QRect Rect() const { return m_rect; }
    QRect BoxRect() const { return m_rectP; }
    bool IsDragging() const { return m_drag; }
    int DragY() const { return m_dragY; }
    const QPalette& Palette() const { return m_palette; }

signals:
    void OnChange(int nPos);

private:
    void DrawMoving(QPainter* painter, int y);

    QPalette m_palette;
    int m_pos = 0;
    QRect m_rect;
    QRect m_rectP;
    bool m_drag = false;
    int m_dragY = 0;
};

#endif // CVERTICALSLIDER_H
