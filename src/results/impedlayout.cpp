/*
 * Turns a widget size, two series in ohms and a relay setting into pixel geometry for the
 * impedance chart. A range in ohms, such as ImpedRange or ImpedFitRange gives, goes to ImpedScale;
 * the kx and ky it yields, together with the layout's origin, then feed the point, circle and
 * arrow functions. No state is kept between calls. The functions that fill a reference argument
 * write it only when they return true, so the result must be tested before the output is used.
 */
#include "impedlayout.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

#include "safecast.h"
#include "texthelpers.h"

namespace {

// 2 pi as the drawing takes it.
const double kTurn = 6.283185307;

// A pixel offset within kImpedPixelLimit of O, in the same direction.
bool PixelOffset(double dx, double dy, QPoint& offset)
{
    // Converting NaN or infinity to int is undefined, so such offsets are refused first.
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return false;
    // Dividing both parts by the larger one keeps the direction: (2^25, 2^24) becomes (2^24,
    // 2^23).
    const double far = std::max(std::fabs(dx), std::fabs(dy));
    if (far > kImpedPixelLimit) {
        dx = dx / far * kImpedPixelLimit;
        dy = dy / far * kImpedPixelLimit;
    }
    offset = QPoint(int(dx), int(dy));
    return true;
}

} // namespace

ImpedLayout ComputeImpedLayout(const QSize& widget)
{
    const int w = widget.width();
    const int h = widget.height();
    ImpedLayout g;
    g.panel = QRect(3, 3, w - 6, h - 33);
    // A 400 x 300 widget gives min(374, 247) = 247 for the side and (247 - 20) / 2 = 113 for the
    // half-axes, so the range ends short of the square's edge.
    g.side = std::min(w - 26, h - 53);
    g.square = QRect(13, 13, g.side, g.side);
    g.origin = g.square.center();
    g.halfX = (g.side - 20) / 2;
    g.halfY = g.halfX;
    const QRect& s = g.square;
    g.top = (s.topLeft() + s.topRight()) / 2.0;
    g.bottom = (s.bottomLeft() + s.bottomRight()) / 2.0;
    g.left = (s.topLeft() + s.bottomLeft()) / 2.0;
    g.right = (s.topRight() + s.bottomRight()) / 2.0;
    return g;
}

double ImpedDataRange(const QVector<double>& resistance, const QVector<double>& reactance)
{
    double largest = 0.0;
    for (const QVector<double>* series : {&resistance, &reactance})
        for (double v : *series)
            if (std::isfinite(v))
                largest = std::max(largest, std::fabs(v));
    return RoundScaleMax(largest);
}

bool HasImpedance(double r, double x)
{
    return std::isfinite(r) && std::isfinite(x) && (r != 0.0 || x != 0.0);
}

double ImpedFitRange(const QVector<double>& resistance, const QVector<double>& reactance)
{
    const int n = std::min(resistance.size(), reactance.size());
    QVector<double> magnitudes;
    magnitudes.reserve(n);
    for (int i = 0; i < n; ++i) {
        if (!HasImpedance(resistance.at(i), reactance.at(i)))
            continue;
        const double m = std::hypot(resistance.at(i), reactance.at(i));
        if (std::isfinite(m))
            magnitudes.append(m);
    }
    if (magnitudes.isEmpty())
        return 0.0;
    // The smallest magnitude always lies within its own reach, so at least one point counts.
    // Magnitudes 2, 5 and 50 give a reach of 6, leave out the 50 and end as 5 x 1.05 = 5.25,
    // rounded up to 6.
    const double reach =
        *std::min_element(magnitudes.cbegin(), magnitudes.cend()) * kImpedFaultReach;
    double largest = 0.0;
    for (double m : qAsConst(magnitudes)) {
        if (m <= reach)
            largest = std::max(largest, m);
    }
    if (!(largest > 0.0))
        return 0.0;
    const double wanted = largest * 1.05;
    double decade = std::pow(10.0, std::floor(std::log10(wanted)));
    // At the extremes of double the power of ten can become 0 or infinite; the value then goes
    // back unrounded, and ImpedScale refuses it if it is infinite.
    if (!std::isfinite(decade) || !(decade > 0.0))
        return wanted;
    for (double step : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0}) {
        // The power of ten can fall a rounding short of its mantissa.
        if (step * decade >= wanted * (1.0 - 1e-12))
            return step * decade;
    }
    return 10.0 * decade;
}

double ImpedRange(const IMPEDATTRIBUTE& attr, double dataRange)
{
    if (!attr.m_autoMax)
        return attr.m_max;
    // Magnitudes are compared because setting and rate may be negative. A rate beyond 1 puts the
    // reverse point further out: setting 10 and rate 1.5 need 15.
    const double reach =
        std::max(std::fabs(attr.m_setting), std::fabs(attr.m_setting * attr.m_rate));
    return RoundScaleMax(std::max(dataRange, reach));
}

bool ImpedScale(const ImpedLayout& layout, double range, double& kx, double& ky)
{
    if (!std::isfinite(range) || !(range > 0.0))
        return false;
    kx = layout.halfX / range;
    ky = layout.halfY / range;
    return true;
}

bool ImpedPoint(const QPoint& origin, double kx, double ky, double r, double x, QPoint& point)
{
    QPoint offset;
    // Screen y grows downward, so the reactance is negated to draw positive values above O.
    if (!PixelOffset(kx * r, -ky * x, offset))
        return false;
    point = origin + offset;
    return true;
}

bool ComputeImpedCircle(const QPoint& origin, double kx, double ky, double setting,
                        double angleDegrees, double rate, ImpedCircle& circle)
{
    // Setting 10 at 90 degrees with rate 0.2 gives about (0, 10) and (0, -2) ohm; at 10 pixels per
    // ohm the diameter is about 120 and the centre 40 pixels above O.
    const double a = kTurn * angleDegrees / 360.0;
    const double zr = setting * std::cos(a);
    const double zx = setting * std::sin(a);
    const double vr = -(setting * std::cos(a) * rate);
    const double vx = -(setting * std::sin(a) * rate);
    ImpedCircle c;
    if (!ImpedPoint(origin, kx, ky, zr, zx, c.reach)
        || !ImpedPoint(origin, kx, ky, vr, vx, c.reverse))
        return false;
    // Measured from the exact values, since the two points are already truncated and perhaps moved
    // inward.
    const double d = std::hypot(kx * zr - kx * vr, -ky * zx + ky * vx);
    if (!std::isfinite(d))
        return false;
    c.centre = (c.reach + c.reverse) / 2.0;
    c.diameter = int(std::min(d, 2.0 * kImpedPixelLimit));
    // Both halves truncate toward zero, so a diameter of 7 gives 3 and -3 and the box stays
    // symmetrical about the centre.
    const int r1 = c.diameter / 2;
    const int r0 = (-c.diameter) / 2;
    c.box = QRect(c.centre + QPoint(r0, r0), c.centre + QPoint(r1, r1));
    circle = c;
    return true;
}

bool ComputeImpedArrow(double kx, double ky, double r, double x, ImpedArrow& arrow)
{
    const double dx = kx * r;
    const double dy = -ky * x;
    const double length = std::hypot(dx, dy);
    if (!std::isfinite(length) || length == 0.0)
        return false;
    arrow.length = std::min(length, double(kImpedPixelLimit));
    // The y axis is already flipped in dy, so a pure positive reactance gives -90, which points up
    // on the screen.
    arrow.angleDegrees = qRadiansToDegrees(std::atan2(dy, dx));
    arrow.shaft = int(arrow.length);
    // For an arrow shorter than 8 pixels this is negative and the head's base lies behind O:
    // length 5 gives -3.
    const int back = int(arrow.length - 8.0);
    arrow.head = QPolygon({QPoint(arrow.shaft, 0), QPoint(back, -3), QPoint(back, 3)});
    return true;
}

QString ImpedRangeText(double range, const QString& unit)
{
    // Truncation would show a range such as 0.25 as 0. A range of exactly 0 still takes the
    // integer form.
    if (std::fabs(range) < 1.0 && range != 0.0)
        return QString::number(range, 'g', 3) + unit;
    return QString::number(TruncToInt(range)) + unit;
}

QStringList ImpedTableRow(int i, double resistance, double reactance)
{
    return {QString::asprintf("%d", i + 1), QString::asprintf("%10.3f", resistance),
            QString::asprintf("%10.3f", reactance)};
}
