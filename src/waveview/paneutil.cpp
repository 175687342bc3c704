/*
 * Sets up pane widgets, paints solid rectangles and copies per-channel facts out of a record into
 * plain lists indexed by channel. The helpers are independent of each other and keep no state.
 */
#include "paneutil.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStringList>
#include <QWidget>

#include "ccomtradefile.h"

namespace PaneUtil {

void PreparePane(QWidget* pane, const QColor& fill)
{
    // On a child widget the hint changes nothing on screen; the panes carry
    // it like every window of the program.
    pane->setWindowFlags(pane->windowFlags() | Qt::WindowStaysOnTopHint);
    pane->setMouseTracking(true);
    // An invalid colour leaves the palette and background filling as they were.
    if (fill.isValid()) {
        QPalette palette = pane->palette();
        palette.setColor(pane->backgroundRole(), fill);
        pane->setPalette(palette);
        pane->setAutoFillBackground(true);
    }
}

void FillOutlinedRect(QPainter* painter, const QRect& r, const QColor& colour)
{
    if (colour.alpha() == 255) {
        // A one-pixel outline reaches one pixel past the rectangle's size, so a 10 x 5 rectangle
        // fills 11 x 6 pixels.
        painter->fillRect(QRect(r.topLeft(), r.size() + QSize(1, 1)), colour);
        return;
    }
    painter->save();
    painter->setPen(colour);
    painter->setBrush(colour);
    painter->drawRect(r);
    painter->restore();
}

QVector<bool> OperatedFlags(const CComtradeFile& record)
{
    // The usable count bounds the loop, and the result has exactly that many entries.
    const int count = record.UsableDigitalCount();
    QVector<bool> flags(count);
    for (int i = 0; i < count; ++i)
        flags[i] = record.m_digitals.at(i).m_operated;
    return flags;
}

QStringList AnalogNames(const CComtradeFile& record)
{
    const int count = record.UsableAnalogCount();
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i)
        names.append(record.m_analogs.at(i).m_name);
    return names;
}

QScrollBar* AddVerticalScrollBar(QWidget* pane, int maximum)
{
    // The layout installs itself on the pane, so the pane must not have one yet.
    auto* layout = new QHBoxLayout(pane);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    // The expanding spacer takes the spare width and so pushes the bar to the right edge.
    layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Expanding));
    // The pane owns the bar as its parent and deletes it.
    auto* bar = new QScrollBar(Qt::Vertical, pane);
    bar->setSingleStep(100);
    bar->setPageStep(100);
    // While the slider is dragged, valueChanged waits until it is released.
    bar->setTracking(false);
    bar->setRange(0, maximum);
    bar->setCursor(Qt::PointingHandCursor);
    layout->addWidget(bar);
    return bar;
}

} // namespace PaneUtil
