#include "pageplan.h"

#include <algorithm>

#include "safecast.h"

namespace PagePlan {

namespace {

// Fallback for a content size that the margins leave without room.
constexpr int kLeastContent = 10;
// Pixels a zone reaches beyond each of its lines.
constexpr int kZoneReach = 5;

qint64 CeilDiv(qint64 a, qint64 b)
{
    return a <= 0 ? 0 : (a + b - 1) / b;
}

} // namespace

Plan MakePlan(const Geometry& g)
{
    Plan plan;
    plan.g = g;
    const int contentH =
        TruncToInt(double(g.pageH) - 2.0 * g.timeH - g.footH - g.top - g.bottom);
    plan.contentH = contentH > 0 ? contentH : kLeastContent;
    const int contentW = TruncToInt(double(g.pageW) - g.nameW - g.left - g.right);
    plan.contentW = contentW > 0 ? contentW : kLeastContent;

    if (g.zonePrint) {
        const qint64 lo = qint64(std::min(g.zoneB, g.zoneC)) - kZoneReach;
        const qint64 hi = qint64(std::max(g.zoneB, g.zoneC)) + kZoneReach;
        const qint64 zoneLeft = std::max<qint64>(0, lo);
        const qint64 zoneRight = std::min<qint64>(g.waveW, hi);
        plan.sourceLeft = ClampToInt(zoneLeft);
        plan.span = ClampToInt(std::max<qint64>(0, zoneRight - zoneLeft));
    } else {
        plan.sourceLeft = 0;
        plan.span = std::max(0, g.waveW);
    }
    plan.columns = int(std::max<qint64>(1, CeilDiv(plan.span, plan.contentW)));

    const qint64 height = (g.printAna ? std::max(0, g.anaH) : 0)
                          + (g.printDgt ? std::max(0, g.dgtH) : 0);
    plan.rows = int(std::max<qint64>(1, CeilDiv(height, plan.contentH)));
    return plan;
}

Row RowAt(const Plan& plan, int i)
{
    const Geometry& g = plan.g;
    const qint64 c = plan.contentH;
    const qint64 anaH = std::max(0, g.anaH);
    const qint64 dgtH = std::max(0, g.dgtH);
    Row row;
    // The row on which the analogue part ends (0 without one) and the
    // analogue height on it.
    qint64 lastAnaRow = 0;
    qint64 lastAnaPart = 0;
    if (g.printAna) {
        lastAnaRow = anaH / c;
        lastAnaPart = anaH - lastAnaRow * c;
        row.anaY = int(std::min<qint64>(qint64(i) * c, anaH));
        if (i < lastAnaRow) {
            row.anaSlice = int(c);
            row.statusRoom = false;
        } else {
            row.anaSlice = i == lastAnaRow ? int(lastAnaPart) : 0;
            row.anaPart = row.anaSlice;
        }
    }
    if (g.printDgt && row.statusRoom) {
        const qint64 k = qint64(i) - lastAnaRow;
        const qint64 dgtY = std::min(dgtH, std::max<qint64>(0, k * c - lastAnaPart));
        row.dgtY = int(dgtY);
        row.dgtSlice = int(std::min(c - row.anaPart, dgtH - dgtY));
    }
    return row;
}

Page PageAt(const Plan& plan, qint64 index, const QString& pageText)
{
    const Geometry& g = plan.g;
    Page page;
    page.index = index;
    page.row = int(index / plan.columns);
    page.column = int(index % plan.columns);
    page.slices = RowAt(plan, page.row);

    const qint64 offset = qint64(page.column) * plan.contentW;
    page.sourceX = ClampToInt(plan.sourceLeft + offset);
    page.sourceW = g.zonePrint
                       ? int(std::max<qint64>(0, std::min<qint64>(plan.contentW, plan.span - offset)))
                       : plan.contentW;
    page.dx = TruncToInt(g.nameW + g.left - double(page.sourceX));

    const Row& r = page.slices;
    const int left = TruncToInt(g.left);
    const int anaTop = TruncToInt(g.timeH + g.top - r.anaY);
    const int dgtTop = TruncToInt(double(r.anaPart) + g.timeH + g.top - r.dgtY);
    page.axisAt = QPoint(left, anaTop);
    page.analogAt = QPoint(page.dx, anaTop);
    page.namesAt = QPoint(left, dgtTop);
    page.statusAt = QPoint(page.dx, dgtTop);
    page.upperRulerAt = QPoint(page.dx, TruncToInt(g.top));
    page.lowerRulerAt = QPoint(page.dx, TruncToInt(double(g.timeH) + r.used() + g.top));
    page.text = pageText.arg(index + 1);
    return page;
}

} // namespace PagePlan
