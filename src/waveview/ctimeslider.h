#ifndef CTIMESLIDER_H
#define CTIMESLIDER_H

#include <QObject>
#include <QPalette>
#include <QRect>

class QMouseEvent;
class QPainter;

// Two handles labelled "B" and "C" that move left and right along a
// horizontal track, painted on the owner's painter like CVerticalSlider.
// A drop is reported as OnChange(1 for B or 2 for C, pointer x); the handle
// itself stays where it is until the receiver places it.
class CTimeSlider : public QObject
{
    Q_OBJECT
public:
    explicit CTimeSlider(QObject* parent = nullptr);

    void SetPosB(int x);
    void SetPosC(int x);
    void ShowB(bool show);
    void ShowC(bool show);
    void SetRect(const QRect& rect);
    void Draw(QPainter* painter);

    void MousePress(QMouseEvent* e);
    void MouseMove(QMouseEvent* e);
    void MouseRelease(QMouseEvent* e);

    QRect Rect() const { return m_rect; }
    QRect BoxB() const { return m_rectB; }
    QRect BoxC() const { return m_rectC; }
    bool IsDraggingB() const { return m_dragB; }
    bool IsDraggingC() const { return m_dragC; }
    int DragX() const { return m_dragX; }
    const QPalette& Palette() const { return m_palette; }

signals:
    void OnChange(int no, int nPos);

private:
    void DrawMoving(QPainter* painter, int no, int x);

    QPalette m_palette;
    bool m_showB = true;
    bool m_showC = true;
    int m_posB = 0;
    int m_posC = 0;
    QRect m_rect;
    QRect m_rectB;
    QRect m_rectC;
    bool m_dragB = false;
    bool m_dragC = false;
    int m_dragX = 0;
};

#endif // CTIMESLIDER_H
