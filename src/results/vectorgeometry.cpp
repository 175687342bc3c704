#include "vectorgeometry.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

#include "safecast.h"

VectorGeometry ComputeVectorGeometry(const QSize& widgetSize)
{
    VectorGeometry g;
    g.frame = QRect(2, 2, widgetSize.width() - 4, widgetSize.height() - 4);
    g.side = std::min(g.frame.width() - 20, g.frame.height() - 20);
    g.square = QRect(g.frame.left() + 10, g.frame.top() + 10, g.side, g.side);
    // right and bottom of a QRect are left + width - 1 and top + height - 1.
    g.centre = QPoint(TruncToInt((g.square.left() + g.square.right()) / 2.0),
                      TruncToInt((g.square.top() + g.square.bottom()) / 2.0));
    g.radius = TruncToInt(g.side / 2.0);
    g.halfX = TruncToInt(std::min(g.frame.width(), g.side + 40) / 2.0);
    g.halfY = TruncToInt(std::min(g.frame.height(), g.side + 20) / 2.0);
    return g;
}

double VectorLength(double amplitude, int radius, double scale)
{
    return amplitude * radius / scale;
}

QPointF VectorTip(const QPoint& centre, double length, double angleDegrees)
{
    const double a = angleDegrees * 6.283185307 / 360.0;
    return QPointF(centre.x() + length * std::cos(a), centre.y() - length * std::sin(a));
}
