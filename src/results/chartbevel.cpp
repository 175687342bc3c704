#include "chartbevel.h"

#include <QPainter>
#include <QPen>

const QColor ChartBevelInnerDark(64, 64, 64);
const QColor ChartBevelOuterLight(192, 192, 192);
const QColor ChartBevelInnerLight(255, 255, 255);
const QColor ChartBevelOuterDark(128, 128, 128);

void DrawChartBevel(QPainter& painter, const QRect& area)
{
    // QRect's right and bottom are left + width - 1 and top + height - 1.
    const int l = area.left();
    const int t = area.top();
    const int r = area.right();
    const int b = area.bottom();
    const auto pair = [&painter](const QColor& color, QPoint from, QPoint to1, QPoint to2) {
        painter.setPen(QPen(color, 1, Qt::SolidLine));
        painter.drawLine(from, to1);
        painter.drawLine(from, to2);
    };
    pair(ChartBevelInnerDark, {l, t}, {r - 1, t}, {l, b - 1});
    pair(ChartBevelOuterLight, {l - 1, t - 1}, {r, t - 1}, {l - 1, b});
    pair(ChartBevelInnerLight, {r, b}, {r, t}, {l, b});
    pair(ChartBevelOuterDark, {r + 1, b + 1}, {r + 1, t - 1}, {l - 1, b + 1});
}
