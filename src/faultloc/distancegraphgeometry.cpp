#include "distancegraphgeometry.h"

#include <cmath>

namespace {

// value + 0.5 truncated; the callers' values lie between two pixel columns
// of the widget, so the conversion cannot overflow.
int roundHalfUp(double value)
{
    return static_cast<int>(value + 0.5);
}

} // namespace

DistanceGraphGeometry ComputeDistanceGraphGeometry(const QRect& rect, double length,
                                                   double distance)
{
    DistanceGraphGeometry g;
    const int width = rect.width();
    g.y = (rect.top() + rect.bottom()) / 2;
    g.x0 = rect.left() + width / 16;
    g.x1 = rect.right() - width / 16;
    g.drawLine = g.x0 < g.x1;
    // A value that is not a number (or infinite) has no place on the line.
    g.drawMarks = g.drawLine && std::isfinite(length) && std::isfinite(distance)
                  && length >= 0.00001;
    if (!g.drawMarks)
        return g;

    g.a = rect.left() + width / 8;
    g.b = rect.right() - width / 8;
    const double span = g.b - g.a;
    if (distance < 0) {
        g.xF = g.a;
        g.xR = g.b;
        // length - distance may overflow to infinity for huge values; the
        // share is then 0 and the left end stays at the mark.
        g.xL = roundHalfUp(g.xF + (g.b - g.xF) * (-distance / (length - distance)));
    } else if (distance > length) {
        g.xL = g.a;
        g.xF = g.b;
        g.xR = roundHalfUp(g.a + span * (length / distance));
    } else {
        g.xL = g.a;
        g.xR = g.b;
        g.xF = roundHalfUp(g.a + span * (distance / length));
    }
    return g;
}

QVector<DistanceGraphLabel> DistanceGraphLabels(const DistanceGraphGeometry& g, double length,
                                                double distance)
{
    if (!g.drawMarks)
        return {};
    const auto boxUnder = [&g](int x) { return QRect(x - 50, g.y + 10, 100, 20); };
    return {{boxUnder(g.xL), QStringLiteral("0"), false},
            {boxUnder(g.xR), QString::asprintf("%.2f", length), false},
            {boxUnder(g.xF), QString::asprintf("%.2f", distance), true}};
}
