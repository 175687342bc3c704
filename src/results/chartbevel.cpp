/*
 * Draws a two-pixel frame, one pixel inside the area's edge and one outside, as four L-shaped
 * pairs of lines. PaintsWholePixels() decides between quick rectangle fills and ordinary pen
 * strokes, and both routes must give the same pixels and leave the same pen.
 */
#include "chartbevel.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QTransform>
#include <algorithm>
#include <cmath>

const QColor ChartBevelInnerDark(64, 64, 64);
const QColor ChartBevelOuterLight(192, 192, 192);
const QColor ChartBevelInnerLight(255, 255, 255);
const QColor ChartBevelOuterDark(128, 128, 128);

namespace {

// Accepts the end points in either order and includes both: (14,13) and (14,10) give a column 1
// wide and 4 high.
QRect Between(const QPoint& a, const QPoint& b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

} // namespace

bool PaintsWholePixels(const QPainter& painter)
{
    const QTransform transform = painter.deviceTransform();
    const QPaintDevice* device = painter.device();
    // The device and engine are checked before use, as an inactive painter has neither. Transform
    // types are ordered by complexity, so this comparison rejects scaling, rotation and shearing.
    return device && painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster
           && device->devicePixelRatioF() == 1.0
           && transform.type() <= QTransform::TxTranslate
           && transform.dx() == std::round(transform.dx())
           && transform.dy() == std::round(transform.dy())
           && !painter.testRenderHint(QPainter::Antialiasing) && painter.opacity() == 1.0
           && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

void DrawChartBevel(QPainter& painter, const QRect& area)
{
    // QRect's right and bottom are left + width - 1 and top + height - 1.
    const int l = area.left();
    const int t = area.top();
    const int r = area.right();
    const int b = area.bottom();
    // Charts redraw their bevel on every change of what they show; filling
    // the rows and columns is far cheaper than stroking them pixel by pixel
    // and gives the same pixels wherever PaintsWholePixels holds.
    const bool fill = area.width() >= 3 && area.height() >= 3 && PaintsWholePixels(painter);
    const auto pair = [&painter, fill](const QColor& color, QPoint from, QPoint to1, QPoint to2) {
        if (fill) {
            painter.fillRect(Between(from, to1), color);
            painter.fillRect(Between(from, to2), color);
            return;
        }
        painter.setPen(QPen(color, 1, Qt::SolidLine));
        painter.drawLine(from, to1);
        painter.drawLine(from, to2);
    };
    // The ends are chosen so that no pixel belongs to two pairs. With l = 10 and r = 14, the dark
    // top row covers x = 10 to 13 and leaves the corner at 14 to the white pair.
    pair(ChartBevelInnerDark, {l, t}, {r - 1, t}, {l, b - 1});
    pair(ChartBevelOuterLight, {l - 1, t - 1}, {r, t - 1}, {l - 1, b});
    pair(ChartBevelInnerLight, {r, b}, {r, t}, {l, b});
    pair(ChartBevelOuterDark, {r + 1, b + 1}, {r + 1, t - 1}, {l - 1, b + 1});
    // Filling never sets a pen, so this leaves the one that the stroking route ends with.
    if (fill)
        painter.setPen(QPen(ChartBevelOuterDark, 1, Qt::SolidLine));
}
