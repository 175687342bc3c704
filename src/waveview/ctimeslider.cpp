/*
 * Paints two handles on a horizontal track and turns a left-button drag into a drop signal.
 * SetRect stores the track, SetPosB and SetPosC derive the handle boxes from it, and the mouse
 * methods test presses against those boxes. During a drag one of two flags names the held handle
 * and m_dragX follows the pointer, which Draw uses for a second, moving box.
 */
#include "ctimeslider.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include "sliderpalette.h"

namespace {
// Each box is 16 pixels wide, centred on its handle's position.
constexpr int kHalfBox = 8;
constexpr int kBox = 16;

// Keeps the top and height of the given rectangle and replaces its left edge and width: x = 100
// gives a box covering pixels 92 to 107.
QRect HorizontalBox(const QRect& track, int x)
{
    QRect box = track;
    box.moveLeft(x - kHalfBox);
    box.setWidth(kBox);
    return box;
}
} // namespace

CTimeSlider::CTimeSlider(QObject* parent)
    : QObject(parent)
    , m_palette(SliderPalette(Qt::black, Qt::white))
{
}

void CTimeSlider::SetPosB(int x)
{
    m_posB = x;
    m_rectB = HorizontalBox(m_rect, x);
}

void CTimeSlider::SetPosC(int x)
{
    m_posC = x;
    m_rectC = HorizontalBox(m_rect, x);
}

void CTimeSlider::ShowB(bool show)
{
    m_showB = show;
}

void CTimeSlider::ShowC(bool show)
{
    m_showC = show;
}

// Leaves both boxes as they are, so SetPosB and SetPosC have to follow for the handles to take the
// new track's top and height.
void CTimeSlider::SetRect(const QRect& rect)
{
    m_rect = rect;
}

void CTimeSlider::Draw(QPainter* painter)
{
    if (!painter)
        return;
    painter->setPen(Qt::blue);
    qDrawShadePanel(painter, m_rect, m_palette, true, 1, nullptr);
    if (m_showB) {
        painter->drawText(m_rectB, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("B"));
        qDrawShadePanel(painter, m_rectB, m_palette, false, 1, nullptr);
    }
    if (m_showC) {
        painter->drawText(m_rectC, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("C"));
        qDrawShadePanel(painter, m_rectC, m_palette, false, 1, nullptr);
    }
    if (m_dragB)
        DrawMoving(painter, 1, m_dragX);
    else if (m_dragC)
        DrawMoving(painter, 2, m_dragX);
}

void CTimeSlider::DrawMoving(QPainter* painter, int no, int x)
{
    painter->setPen(m_palette.color(QPalette::Window));
    painter->setBrush(QBrush(m_palette.color(QPalette::WindowText), Qt::SolidPattern));
    // The resting box lends only its top and height here; x alone decides where the moving box
    // appears.
    const QRect box = HorizontalBox(no == 1 ? m_rectB : m_rectC, x);
    painter->drawText(box, Qt::AlignHCenter | Qt::AlignVCenter,
                      no == 1 ? QStringLiteral("B") : QStringLiteral("C"));
    qDrawShadePanel(painter, box, m_palette, false, 1, nullptr);
}

void CTimeSlider::MousePress(QMouseEvent* e)
{
    if (!e || e->button() != Qt::LeftButton)
        return;
    // Where the boxes overlap, handle B wins.
    if (m_rectB.contains(e->pos())) {
        m_dragB = true;
        m_dragC = false;
        m_dragX = e->x();
    } else if (m_rectC.contains(e->pos())) {
        m_dragC = true;
        m_dragB = false;
        m_dragX = e->x();
    }
}

void CTimeSlider::MouseMove(QMouseEvent* e)
{
    if (!e)
        return;
    if ((e->buttons() & Qt::LeftButton) && (m_dragB || m_dragC))
        m_dragX = e->x();
}

void CTimeSlider::MouseRelease(QMouseEvent* e)
{
    if (!e || e->button() != Qt::LeftButton)
        return;
    // The flags are cleared before the signal, so a receiver that repaints at once gets no moving
    // box.
    if (m_dragB) {
        m_dragB = m_dragC = false;
        emit OnChange(1, m_dragX);
    } else if (m_dragC) {
        m_dragB = m_dragC = false;
        emit OnChange(2, m_dragX);
    }
}
