#include "vectorgeometry.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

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

namespace {

// A direction in which a label is looked for from its tip: the unit vector
// of `angleDegrees` and the distance from the label's centre to its border
// along it.
struct LabelDirection
{
    double ux;
    double uy;
    double border;
};

LabelDirection LabelDirectionOf(const QSize& size, double angleDegrees)
{
    const double a = angleDegrees * 3.14159265358979323846 / 180.0;
    LabelDirection d{std::cos(a), -std::sin(a), std::numeric_limits<double>::infinity()};
    if (std::fabs(d.ux) > 1e-9)
        d.border = std::min(d.border, size.width() / 2.0 / std::fabs(d.ux));
    if (std::fabs(d.uy) > 1e-9)
        d.border = std::min(d.border, size.height() / 2.0 / std::fabs(d.uy));
    return d;
}

// The candidate rectangle of a label whose centre lies `distance` px beyond
// the tip along the direction, counted from the label's border rather than
// its centre so that at distance 0 it just clears the tip.
QRect LabelCandidate(const QPointF& tip, const QSize& size, const LabelDirection& d, double distance)
{
    const double hw = size.width() / 2.0;
    const double hh = size.height() / 2.0;
    const double reach = d.border + 2.0 + distance;
    const double cx = tip.x() + d.ux * reach;
    const double cy = tip.y() + d.uy * reach;
    return QRect(int(std::lround(cx - hw)), int(std::lround(cy - hh)), size.width(),
                 size.height());
}

// The placed names by the cells of a coarse grid over the bounds, so that
// a candidate is checked against the few names near it, not against every
// name placed so far: records hold up to 2048 channels, and the diagram is
// drawn anew on every cursor step.
class PlacedLabels
{
public:
    explicit PlacedLabels(const QRect& bounds)
        : m_bounds(bounds), m_columns(bounds.width() / kCell + 1),
          m_rows(bounds.height() / kCell + 1), m_cells(m_columns * m_rows)
    {
    }

    bool IsFree(const QRect& r) const
    {
        if (!m_bounds.contains(r))
            return false;
        for (int row = Row(r.top()); row <= Row(r.bottom()); ++row) {
            for (int column = Column(r.left()); column <= Column(r.right()); ++column) {
                for (const QRect& other : m_cells.at(row * m_columns + column)) {
                    if (other.intersects(r))
                        return false;
                }
            }
        }
        return true;
    }

    void Add(const QRect& r)
    {
        for (int row = Row(r.top()); row <= Row(r.bottom()); ++row)
            for (int column = Column(r.left()); column <= Column(r.right()); ++column)
                m_cells[row * m_columns + column].append(r);
        m_area += qint64(r.width()) * r.height();
    }

    // The area still free, at most.
    qint64 FreeArea() const { return qint64(m_bounds.width()) * m_bounds.height() - m_area; }

private:
    static constexpr int kCell = 32;
    int Row(int y) const { return (y - m_bounds.top()) / kCell; }
    int Column(int x) const { return (x - m_bounds.left()) / kCell; }

    QRect m_bounds;
    int m_columns;
    int m_rows;
    QVector<QVector<QRect>> m_cells;
    qint64 m_area = 0;
};

} // namespace

QVector<QRect> PlaceVectorLabels(const QVector<VectorLabel>& labels, const QRect& bounds)
{
    QVector<QRect> placed(labels.size());
    if (bounds.isEmpty())
        return placed;
    // Directions tried at each distance: the arrow's own first, then turning
    // away from it to both sides in steps of 22.5 degrees.
    static const int kTurns[] = {0, 1, -1, 2, -2, 3, -3, 4, -4, 5, -5, 6, -6, 7, -7, 8};
    const int farthest = bounds.width() + bounds.height();
    PlacedLabels taken(bounds);
    for (int i = 0; i < labels.size(); ++i) {
        const VectorLabel& label = labels.at(i);
        if (!std::isfinite(label.tip.x()) || !std::isfinite(label.tip.y())
            || !std::isfinite(label.angleDegrees) || label.size.isEmpty()
            || label.size.width() > bounds.width() || label.size.height() > bounds.height()
            || taken.FreeArea() < qint64(label.size.width()) * label.size.height())
            continue;
        // The directions are the same at every distance: worked out once.
        LabelDirection directions[std::size(kTurns)];
        for (size_t k = 0; k < std::size(kTurns); ++k)
            directions[k] = LabelDirectionOf(label.size, label.angleDegrees + 22.5 * kTurns[k]);
        // Along a direction the candidate only moves on: once it has passed
        // the bounds' side it moves towards, no farther one lies inside.
        bool gone[std::size(kTurns)] = {};
        size_t left = std::size(kTurns);
        bool found = false;
        for (int distance = 0; distance <= farthest && !found && left > 0;
             distance += std::max(2, distance / 6)) {
            for (size_t k = 0; k < std::size(kTurns) && left > 0; ++k) {
                if (gone[k])
                    continue;
                const LabelDirection& direction = directions[k];
                const QRect r = LabelCandidate(label.tip, label.size, direction, distance);
                if ((direction.ux >= 0 && r.right() > bounds.right())
                    || (direction.ux <= 0 && r.left() < bounds.left())
                    || (direction.uy >= 0 && r.bottom() > bounds.bottom())
                    || (direction.uy <= 0 && r.top() < bounds.top())) {
                    gone[k] = true;
                    --left;
                    continue;
                }
                if (taken.IsFree(r)) {
                    placed[i] = r;
                    taken.Add(r);
                    found = true;
                    break;
                }
            }
        }
    }
    return placed;
}

QPoint NearestPointOf(const QRect& rect, const QPointF& p)
{
    const int x = std::clamp(int(std::lround(p.x())), rect.left(), rect.right());
    const int y = std::clamp(int(std::lround(p.y())), rect.top(), rect.bottom());
    return QPoint(x, y);
}
