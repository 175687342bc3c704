#include "vectorgeometry.h"

#include <QtAlgorithms>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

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

// Where a name of one size could still go: a bit for each top-left position
// that keeps the name inside the bounds, set once a placed name overlaps the
// name there, and the count of positions still open. When none is open, no
// name of that size (or larger) can be placed and the search for it is
// skipped: with a crowded diagram most names find no place, and looking for
// one costs every candidate along every direction.
class OpenPlaces
{
public:
    OpenPlaces(const QRect& bounds, const QSize& size, const QVector<QRect>& placed)
        : m_size(size), m_left(bounds.left()), m_top(bounds.top()),
          m_columns(bounds.width() - size.width() + 1), m_rows(bounds.height() - size.height() + 1),
          m_words((m_columns + 63) / 64), m_bits(size_t(m_words) * size_t(m_rows), 0),
          m_open(qint64(m_columns) * m_rows)
    {
        for (const QRect& r : placed)
            Close(r);
    }

    // Bits a size of this bounds would take.
    static qint64 BitsFor(const QRect& bounds, const QSize& size)
    {
        return qint64((bounds.width() - size.width() + 64) / 64) * 64
               * (bounds.height() - size.height() + 1);
    }

    const QSize& Size() const { return m_size; }
    bool HasOpen() const { return m_open > 0; }

    // Whether a name of this size at r lies inside the bounds and clear of
    // every name placed so far: what the grid of placed names answers, from
    // one bit.
    bool IsOpen(const QRect& r) const
    {
        const int x = r.left() - m_left;
        const int y = r.top() - m_top;
        if (x < 0 || y < 0 || x >= m_columns || y >= m_rows)
            return false;
        const quint64 word = m_bits[size_t(y) * size_t(m_words) + size_t(x / 64)];
        return !(word & (quint64(1) << (x % 64)));
    }

    // The smallest rectangle holding the top-left corner of every open
    // position (null when none is open), worked out again only after a
    // position closed.
    const QRect& OpenCorners()
    {
        if (!m_cornersStale)
            return m_corners;
        m_cornersStale = false;
        int minX = m_columns, maxX = -1, minY = m_rows, maxY = -1;
        for (int y = 0; y < m_rows; ++y) {
            const quint64* row = m_bits.data() + size_t(y) * size_t(m_words);
            for (int w = 0; w < m_words; ++w) {
                quint64 open = ~row[w];
                if (w == m_words - 1 && m_columns % 64 != 0)
                    open &= (quint64(1) << (m_columns % 64)) - 1;
                if (!open)
                    continue;
                minY = std::min(minY, y);
                maxY = y;
                minX = std::min(minX, w * 64 + int(qCountTrailingZeroBits(open)));
                maxX = std::max(maxX, w * 64 + 63 - int(qCountLeadingZeroBits(open)));
            }
        }
        m_corners = maxX < 0 ? QRect()
                             : QRect(QPoint(m_left + minX, m_top + minY),
                                     QPoint(m_left + maxX, m_top + maxY));
        return m_corners;
    }
    qint64 Bits() const { return qint64(m_bits.size()) * 64; }

    // Closes the positions where a name of this size would overlap r.
    void Close(const QRect& r)
    {
        const int x0 = std::max(0, r.left() - m_size.width() + 1 - m_left);
        const int x1 = std::min(m_columns - 1, r.right() - m_left);
        const int y0 = std::max(0, r.top() - m_size.height() + 1 - m_top);
        const int y1 = std::min(m_rows - 1, r.bottom() - m_top);
        if (x0 > x1 || y0 > y1)
            return;
        const int w0 = x0 / 64;
        const int w1 = x1 / 64;
        for (int y = y0; y <= y1; ++y) {
            quint64* row = m_bits.data() + size_t(y) * size_t(m_words);
            for (int w = w0; w <= w1; ++w) {
                quint64 mask = ~quint64(0);
                if (w == w0)
                    mask &= ~quint64(0) << (x0 % 64);
                if (w == w1 && x1 % 64 != 63)
                    mask &= (quint64(1) << (x1 % 64 + 1)) - 1;
                const quint64 closing = mask & ~row[w];
                m_open -= qPopulationCount(closing);
                m_cornersStale = m_cornersStale || closing != 0;
                row[w] |= mask;
            }
        }
    }

private:
    QSize m_size;
    int m_left;
    int m_top;
    int m_columns;
    int m_rows;
    int m_words;
    std::vector<quint64> m_bits;
    qint64 m_open;
    QRect m_corners;
    bool m_cornersStale = true;
};

// The most bits the open places of the watched sizes take at once; a size
// beyond it is searched for as any other.
constexpr qint64 kMostOpenPlaceBits = qint64(32) << 20;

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
    QVector<QRect> placedSoFar;
    // Sizes that found no place once and still have open places, and sizes
    // with none (no larger name has one either).
    std::vector<OpenPlaces> watched;
    qint64 watchedBits = 0;
    QVector<QSize> full;
    const auto hasNoRoom = [&full](const QSize& size) {
        return std::any_of(full.cbegin(), full.cend(), [&size](const QSize& f) {
            return f.width() <= size.width() && f.height() <= size.height();
        });
    };
    for (int i = 0; i < labels.size(); ++i) {
        const VectorLabel& label = labels.at(i);
        if (!std::isfinite(label.tip.x()) || !std::isfinite(label.tip.y())
            || !std::isfinite(label.angleDegrees) || label.size.isEmpty()
            || label.size.width() > bounds.width() || label.size.height() > bounds.height()
            || taken.FreeArea() < qint64(label.size.width()) * label.size.height()
            || hasNoRoom(label.size))
            continue;
        // A size that found no place before keeps its open places up to
        // date: a candidate is then checked by its bit, and a direction is
        // given up once its candidate has passed the side of the open
        // corners it moves towards (it only moves on, as below).
        const auto watchedSize = std::find_if(watched.begin(), watched.end(),
                                              [&label](const OpenPlaces& open) {
                                                  return open.Size() == label.size;
                                              });
        const OpenPlaces* open = watchedSize == watched.end() ? nullptr : &*watchedSize;
        const QRect corners = open ? watchedSize->OpenCorners() : QRect();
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
                if (open
                    && ((direction.ux >= 0 && r.left() > corners.right())
                        || (direction.ux <= 0 && r.left() < corners.left())
                        || (direction.uy >= 0 && r.top() > corners.bottom())
                        || (direction.uy <= 0 && r.top() < corners.top()))) {
                    gone[k] = true;
                    --left;
                    continue;
                }
                if (open ? open->IsOpen(r) : taken.IsFree(r)) {
                    placed[i] = r;
                    taken.Add(r);
                    found = true;
                    break;
                }
            }
        }
        if (found) {
            placedSoFar.append(placed.at(i));
            for (OpenPlaces& open : watched)
                open.Close(placed.at(i));
        } else if (std::none_of(watched.cbegin(), watched.cend(), [&label](const OpenPlaces& open) {
                       return open.Size() == label.size;
                   })
                   && watchedBits + OpenPlaces::BitsFor(bounds, label.size) <= kMostOpenPlaceBits) {
            watched.emplace_back(bounds, label.size, placedSoFar);
            watchedBits += watched.back().Bits();
        }
        // A size left without an open place joins the full ones, in place of
        // the larger ones it stands for.
        for (auto it = watched.begin(); it != watched.end();) {
            if (it->HasOpen()) {
                ++it;
                continue;
            }
            const QSize size = it->Size();
            full.erase(std::remove_if(full.begin(), full.end(),
                                      [&size](const QSize& f) {
                                          return f.width() >= size.width()
                                                 && f.height() >= size.height();
                                      }),
                       full.end());
            full.append(size);
            watchedBits -= it->Bits();
            it = watched.erase(it);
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
