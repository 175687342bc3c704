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

// A stretch of the printed height: one band (cut only when taller than a
// page's slice) or a part that may be cut anywhere.
struct Stretch
{
    qint64 top = 0;
    qint64 bottom = 0;
    bool anywhere = false;
};

// The part's stretches from y = top, its bands first, cut to its height.
void AddPart(QVector<Stretch>* stretches, qint64 top, qint64 height, const QVector<int>& bands)
{
    qint64 y = top;
    const qint64 end = top + height;
    for (int band : bands) {
        if (band <= 0)
            continue;
        if (y >= end)
            break;
        const qint64 bottom = std::min(end, y + band);
        stretches->append({y, bottom, false});
        y = bottom;
    }
    if (y < end)
        stretches->append({y, end, true});
}

// The rows of pages through the stretches, each contentH (c) at most high.
QVector<RowRun> CutRows(const QVector<Stretch>& stretches, qint64 c)
{
    QVector<RowRun> runs;
    qint64 row = 0;
    qint64 y = 0;
    int k = 0;
    const int n = stretches.size();
    while (k < n) {
        const Stretch& here = stretches.at(k);
        // Rows cut inside a stretch that reaches beyond them.
        const qint64 inside = (here.bottom - y - 1) / c;
        if (inside > 0) {
            runs.append({row, y, inside, y + inside * c});
            row += inside;
            y += inside * c;
        }
        // One row from y (the stretch at y now fits): the stretches that
        // fit whole, then either the start of one that may be cut anywhere
        // or the end of the last whole band.
        const qint64 limit = y + c;
        qint64 end = y;
        while (k < n && stretches.at(k).bottom <= limit) {
            end = stretches.at(k).bottom;
            ++k;
        }
        if (k < n && stretches.at(k).anywhere)
            end = limit;
        runs.append({row, y, 1, end});
        ++row;
        y = end;
    }
    return runs;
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

    QVector<Stretch> stretches;
    const qint64 anaH = g.printAna ? std::max(0, g.anaH) : 0;
    AddPart(&stretches, 0, anaH, g.anaBands);
    if (g.printDgt)
        AddPart(&stretches, anaH, std::max(0, g.dgtH), g.dgtBands);
    plan.runs = CutRows(stretches, plan.contentH);
    const qint64 rows = plan.runs.isEmpty() ? 0 : plan.runs.last().firstRow + plan.runs.last().count;
    plan.rows = ClampToInt(std::max<qint64>(1, rows));
    return plan;
}

Row RowAt(const Plan& plan, int i)
{
    const Geometry& g = plan.g;
    const qint64 c = plan.contentH;
    const qint64 anaH = g.printAna ? std::max(0, g.anaH) : 0;
    const qint64 dgtH = std::max(0, g.dgtH);
    // The row's stretch [top, end) of the analogue part followed by the
    // status part; empty past the last row.
    qint64 top = 0;
    qint64 end = 0;
    const auto run = std::upper_bound(plan.runs.cbegin(), plan.runs.cend(), qint64(i),
                                      [](qint64 row, const RowRun& r) { return row < r.firstRow; });
    if (run != plan.runs.cbegin()) {
        const RowRun& r = *(run - 1);
        const qint64 j = qint64(i) - r.firstRow;
        if (j < r.count) {
            top = r.top + j * c;
            end = j + 1 < r.count ? top + c : r.end;
        } else {
            top = end = r.end;
        }
    }
    Row row;
    if (g.printAna) {
        row.anaY = int(std::min(top, anaH));
        row.anaSlice = int(std::max<qint64>(0, std::min(end, anaH) - top));
        // The status part may start on the row when the analogue part
        // leaves room on it.
        row.statusRoom = top + c > anaH;
        row.anaPart = row.statusRoom ? row.anaSlice : 0;
    }
    if (g.printDgt && row.statusRoom) {
        row.dgtY = int(std::min(dgtH, std::max<qint64>(0, top - anaH)));
        row.dgtSlice = int(std::max<qint64>(0, end - std::max(top, anaH)));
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
