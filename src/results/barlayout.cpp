#include "barlayout.h"

#include <algorithm>
#include <cmath>

#include "canachannel.h"
#include "safecast.h"

BarLayout ComputeBarLayout(const QSize& widget, int xGranularity, int yGranularity, int items)
{
    BarLayout layout;
    layout.plot = QRect(2, 2, widget.width() - 4, widget.height() - 40);
    layout.x0 = layout.plot.left() + 50;
    layout.y0 = layout.plot.bottom() - 25;
    layout.slot = std::max(15, xGranularity);
    if (items > 0) {
        // The room right of the origin, up to the last pixel inside the plot.
        const int room = layout.plot.right() - layout.x0;
        layout.slot = std::max(layout.slot, room / items);
    }
    layout.barWidth = std::max(6, std::min(48, int(qint64(layout.slot) * 3 / 5)));
    layout.stepPx = std::max(15, yGranularity);
    const qint64 sy = layout.stepPx;
    layout.steps = int(std::max<qint64>(1, (layout.plot.height() - 2 * sy) / sy));
    return layout;
}

bool BarValueStep(double maximum, int steps, double& step)
{
    if (!std::isfinite(maximum) || maximum <= 0.0 || steps < 1)
        return false;
    // The quotient is lifted by 10^10 so that small maxima normalise as well,
    // then brought into (10, 100] by tens.
    double t = maximum / steps * 1e10;
    if (!std::isfinite(t))
        return false;
    int k = 0;
    while (t > 100) {
        t /= 10;
        ++k;
    }
    const int f = int(t);
    double d = f < 10 ? 10 : f < 15 ? 15 : f < 20 ? 20 : f < 50 ? 50 : f < 75 ? 75 : 100;
    for (int i = 0; i < k; ++i)
        d *= 10;
    step = d / 1e10;
    return true;
}

bool ComputeBarScale(const BarLayout& layout, double maximum, BarScale& scale)
{
    double step = 0.0;
    if (!BarValueStep(maximum, layout.steps, step))
        return false;
    scale.step = step;
    scale.pixelsPerUnit = layout.stepPx / step;
    return true;
}

qint64 BarSlotLeft(const BarLayout& layout, int i)
{
    return layout.x0 + qint64(i) * layout.slot;
}

bool BarHeight(const BarLayout& layout, double value, double pixelsPerUnit, int& height)
{
    const double h = std::fabs(value) * pixelsPerUnit;
    if (!std::isfinite(h))
        return false;
    // The top y0 - trunc(h) must not lie above the plot: trunc(h) <= room,
    // that is h < room + 1.
    const double room = double(layout.y0) - layout.plot.top();
    if (room < 0 || h >= room + 1)
        return false;
    height = int(h);
    return true;
}

bool BarRect(const BarLayout& layout, int i, double value, double pixelsPerUnit, QRect& rect)
{
    int h = 0;
    if (!BarHeight(layout, value, pixelsPerUnit, h))
        return false;
    const qint64 left = BarSlotLeft(layout, i) + (layout.slot - layout.barWidth) / 2;
    const qint64 right = left + layout.barWidth - 1;
    if (right > layout.plot.right())
        return false;
    rect = QRect(QPoint(int(left), layout.y0 - h), QPoint(int(right), layout.y0 - 1));
    return true;
}

BarLabel PlaceBarLabel(const BarLayout& layout, int i, double value, double pixelsPerUnit,
                       const QSize& text, const QRect& keepClear)
{
    BarLabel label;
    QRect bar;
    if (!BarRect(layout, i, value, pixelsPerUnit, bar) || text.isEmpty())
        return label;
    // The label's footprint on the chart: across, or turned upright.
    constexpr int kMargin = 2;
    QSize foot = text;
    if (text.width() + 2 * kMargin > layout.slot) {
        if (text.height() + 2 * kMargin > layout.slot)
            return label;
        label.upright = true;
        foot = text.transposed();
    }
    const int left = int(BarSlotLeft(layout, i) + (layout.slot - foot.width()) / 2);
    // Above the bar: its bottom one pixel over the bar's top.
    const QRect above(QPoint(left, bar.top() - 1 - foot.height()),
                      QSize(foot.width(), foot.height()));
    if (above.top() > layout.plot.top() + 1 && !above.intersects(keepClear)) {
        label.placement = BarLabel::Above;
        label.box = above;
        return label;
    }
    // Inside the bar's top, when the bar holds the text; below the title
    // when that crosses the bar's top.
    QRect inside(QPoint(left, bar.top() + 2), QSize(foot.width(), foot.height()));
    if (inside.intersects(keepClear))
        inside.moveTop(keepClear.bottom() + 2);
    if (foot.width() <= bar.width() && inside.bottom() <= bar.bottom() - 1
        && !inside.intersects(keepClear)) {
        label.placement = BarLabel::Inside;
        label.box = inside;
    }
    return label;
}

int BarTickCount(const BarLayout& layout)
{
    int count = 0;
    for (int l = 1; l <= layout.steps; ++l) {
        if (BarTickRect(layout, l).top() < layout.plot.top())
            break;
        ++count;
    }
    return count;
}

QRect BarTickRect(const BarLayout& layout, int l)
{
    const qint64 y = layout.y0 - qint64(l) * layout.stepPx;
    const int top = ClampToInt(y - layout.stepPx / 2);
    // A label that starts above the plot is never drawn; its box only has to
    // say so without overflowing.
    const int bottom = ClampToInt(qint64(top) + layout.stepPx);
    return QRect(QPoint(layout.plot.left(), top), QPoint(layout.x0 - 2, bottom));
}

QString BarTickText(double value)
{
    if (!std::isfinite(value))
        return NoValueText();
    return QString::asprintf("%10.3f", value);
}

QString BarValueText(double value)
{
    if (!std::isfinite(value))
        return NoValueText();
    return QString::asprintf("%0.3f", value);
}

double BarDataMax(const QVector<double>& values, int n)
{
    double m = 1.0;
    for (int i = 0; i < n && i < values.size(); ++i) {
        const double a = std::fabs(values.at(i));
        if (std::isfinite(a) && a > m)
            m = a;
    }
    return m;
}
