/*
 * Paints one handle on a vertical track and follows a left-button drag of it. SetPos and SetRect
 * both rebuild the handle's box, so they may be called in either order. While a drag lasts, the
 * resting box stays in place and Draw adds a second box at the pointer; the release moves the
 * handle there and emits OnChange.
 */
#include "cverticalslider.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include "sliderpalette.h"

namespace {
// The box is 16 pixels long, centred on the handle's position.
constexpr int kHalfBox = 8;
constexpr int kBox = 16;

QRect VerticalBox(const QRect& track, int y)
{
    QRect box = track;
    box.moveTop(y - kHalfBox);
    box.setHeight(kBox);
    return box;
}
} // namespace

CVerticalSlider::CVerticalSlider(QObject* parent)
    : QObject(parent)
    , m_palette(SliderPalette(Qt::white, Qt::blue))
{
    // The track is still empty here, so the box has no width and no press can hit it until SetRect
    // supplies a track.
    SetPos(0);
}

void CVerticalSlider::SetPos(int y)
{
    m_pos = y;
    m_rectP = VerticalBox(m_rect, y);
}

void CVerticalSlider::SetRect(const QRect& rect)
{
    m_rect = rect;
    SetPos(m_pos);
}

void CVerticalSlider::Draw(QPainter* painter)
{
    if (!painter)
        return;
    painter->setPen(Qt::blue);
    qDrawShadePanel(painter, m_rect, m_palette, true, 1, nullptr);
    painter->drawText(m_rectP, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("P"));
    qDrawShadePanel(painter, m_rectP, m_palette, false, 1, nullptr);
    if (m_drag)
        DrawMoving(painter, m_dragY);
}

void CVerticalSlider::DrawMoving(QPainter* painter, int y)
{
    painter->setPen(m_palette.color(QPalette::Window));
    painter->setBrush(QBrush(m_palette.color(QPalette::WindowText), Qt::SolidPattern));
    // The moving box is xor-ed onto the owner's picture so that it shows on
    // any background; the mode stays set for what the owner paints after.
    painter->setCompositionMode(QPainter::CompositionMode_Xor);
    const QRect box = VerticalBox(m_rectP, y);
    painter->drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("P"));
    qDrawShadePanel(painter, box, m_palette, false, 1, nullptr);
}

void CVerticalSlider::MousePress(QMouseEvent* e)
{
    if (!e)
        return;
    // The press must fall inside the handle's box; a click elsewhere on the track does not move
    // the handle.
    if (e->button() == Qt::LeftButton && m_rectP.contains(e->pos())) {
        m_drag = true;
        m_dragY = e->y();
    }
}

void CVerticalSlider::MouseMove(QMouseEvent* e)
{
    if (!e)
        return;
    if (m_drag && (e->buttons() & Qt::LeftButton))
        m_dragY = e->y();
}

void CVerticalSlider::MouseRelease(QMouseEvent* e)
{
    if (!e)
        return;
    if (e->button() == Qt::LeftButton && m_drag) {
        // The release point is taken as the final position, and the handle is placed before the
        // signal, so a receiver that calls Pos or BoxRect already reads the new place.
        m_dragY = e->y();
        m_drag = false;
        SetPos(m_dragY);
        emit OnChange(m_dragY);
    }
}
