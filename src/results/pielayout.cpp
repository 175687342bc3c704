/*
 * Computes the pie chart's geometry, slice angles, colours and texts from plain values. PieTotal
 * sums magnitudes, and its result goes to ComputePieSlices with the same values and n, so that the
 * shares add up to 1. ComputePieLayout places the legend first and gives the pie what is left; the
 * swatch and text box functions then find an entry from the row and column counts stored in that
 * layout.
 */
#include "pielayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "safecast.h"

PieLayout ComputePieLayout(const QSize& widget, int sliceCount, int legendTextWidth)
{
    PieLayout layout;
    const int W = std::max(0, widget.width());
    const int H = std::max(0, widget.height());
    const int n = std::max(0, sliceCount);
    layout.background = QRect(1, 1, std::max(0, W - 2), std::max(0, H - 2));
    const QRect& b = layout.background;

    int areaRight = b.right() - 9;
    if (legendTextWidth > 0 && n > 0) {
        // At least one row is kept, so the divisions by legendRows below cannot meet 0. With a
        // background 398 x 298, 30 entries and 80 px of text, 16 rows fit and two columns are
        // needed, but (199 - 2) / 102 allows one, so 14 entries are left out.
        const int rowsFit = std::max(1, (b.height() - 8 - 2) / 18);
        layout.legendRows = std::min(n, rowsFit);
        layout.legendColumnWidth = legendTextWidth + 22;
        const int columnsNeeded = (n + layout.legendRows - 1) / layout.legendRows;
        const int widest = b.width() / 2;
        layout.legendColumns =
            std::max(1, std::min(columnsNeeded, (widest - 2) / layout.legendColumnWidth));
        const int legendWidth =
            std::min(widest, layout.legendColumns * layout.legendColumnWidth + 2);
        const int legendHeight = std::min(18 * layout.legendRows + 2, std::max(0, b.height() - 8));
        layout.legend = QRect(b.right() - 4 - legendWidth + 1, b.top() + 4, legendWidth,
                              legendHeight);
        areaRight = layout.legend.left() - 10;
    }

    const int areaLeft = b.left() + 9;
    const int areaTop = b.top() + 30;
    const int areaBottom = b.bottom() - 9;
    const int areaWidth = std::max(0, areaRight - areaLeft + 1);
    const int areaHeight = std::max(0, areaBottom - areaTop + 1);
    layout.title = QRect(areaLeft, b.top(), areaWidth, 30);

    // Width w, height 3/5 w and the side faces (15 px at that ratio) below.
    int w = std::min(areaWidth, TruncToInt((areaHeight - 15) * 5.0 / 3.0));
    int h = TruncToInt(w * 3.0 / 5.0);
    if (w < 20 || h < 10)
        w = h = 0;
    const double sum = double(w) + h;
    // The depth follows the flatness of the ellipse: 272 x 163 gives 60 x 109 / 435, truncated to
    // 15. Without a pie the sum is 0 and must not divide.
    layout.depth = sum != 0 ? TruncToInt(60.0 * std::fabs(double(w) - h) / sum) : 0;
    const int x = areaLeft + (areaWidth - w) / 2;
    const int y = areaTop + std::max(0, areaHeight - h - layout.depth) / 2;
    layout.top = QRect(x, y, w, h);
    layout.lower = layout.top.translated(0, layout.depth);
    return layout;
}

QRect PieLegendSwatch(const PieLayout& layout, int i)
{
    if (layout.legendRows <= 0 || i < 0)
        return QRect();
    // Entries fill a column downward before the next begins: with 16 rows, entry 18 is row 2 of
    // column 1.
    const int column = i / layout.legendRows;
    const int row = i % layout.legendRows;
    if (column >= layout.legendColumns)
        return QRect();
    const QRect swatch(layout.legend.left() + 2 + column * layout.legendColumnWidth,
                       layout.legend.top() + 18 * row + 2, 12, 12);
    // A legend cut to a small background can be lower or narrower than its rows and columns ask
    // for.
    if (swatch.bottom() > layout.legend.bottom() || swatch.right() > layout.legend.right())
        return QRect();
    return swatch;
}

QRect PieLegendTextBox(const PieLayout& layout, int i)
{
    const QRect swatch = PieLegendSwatch(layout, i);
    if (swatch.isNull())
        return QRect();
    // Uncut, the box is the column width less 20, which is 2 px more than the widest text.
    const int right = std::min(layout.legend.right() - 1,
                               swatch.left() + layout.legendColumnWidth - 5);
    return QRect(QPoint(swatch.left() + 16, swatch.top()), QPoint(right, swatch.bottom()));
}

double PieMagnitude(double value)
{
    // One NaN or infinity would otherwise spoil the total and with it every share.
    return std::isfinite(value) ? std::fabs(value) : 0.0;
}

double PieTotal(const QVector<double>& values, int n)
{
    double total = 0.0;
    for (int i = 0; i < n && i < values.size(); ++i)
        total += PieMagnitude(values.at(i));
    return total;
}

QVector<PieSlice> ComputePieSlices(const QVector<double>& values, int n, double total)
{
    QVector<PieSlice> slices;
    const bool usable = std::isfinite(total) && total > 0.0;
    double accumulated = 0.0;
    for (int i = 0; i < n && i < values.size(); ++i) {
        PieSlice slice;
        slice.share = usable ? PieMagnitude(values.at(i)) / total : 0.0;
        slice.startDegrees = accumulated;
        slice.spanDegrees = 360.0 * slice.share;
        // Truncating the running angle keeps rounding errors from adding up: the seventh of seven
        // equal slices starts at 4937, where six truncated spans of 822 would give 4932.
        slice.start16 = TruncToInt(16 * accumulated);
        slice.span16 = TruncToInt(16 * slice.spanDegrees);
        accumulated += slice.spanDegrees;
        slices.append(slice);
    }
    return slices;
}

QColor PieSliceColor(const QList<QColor>& table, int i)
{
    // An empty table would make the modulo below divide by zero.
    if (table.isEmpty())
        return QColor(128, 128, 128);
    return table.at(i % table.size());
}

QColor PieDarkColor(const QColor& color)
{
    // The new colour is opaque, whatever alpha the given one has; 255 becomes 170 and 128 becomes
    // 85.
    return QColor(int(color.red() * 2.0 / 3.0), int(color.green() * 2.0 / 3.0),
                  int(color.blue() * 2.0 / 3.0));
}

QList<QColor> PieDefaultColors()
{
    QList<QColor> colors;
    int r = 255, g = 0, b = 255;
    for (int i = 0; i < kPieMaxSlices; ++i) {
        colors.append(QColor(r, g, b));
        // The second colour is (46, 177, 22), the third (93, 98, 45). The steps are odd, so no
        // component repeats within 256 colours.
        r = (r + 47) % 256;
        g = (g + 177) % 256;
        b = (b + 23) % 256;
    }
    return colors;
}

QString PiePercentText(double share)
{
    return QString::asprintf("%4.2f%%", share * 100);
}

QString PieLegendText(const QString& name, double share, bool showName, bool showNumerics)
{
    // With both flags off the text stays empty; a widest text of 0 px makes ComputePieLayout leave
    // out the legend.
    QString text;
    if (showName)
        text += name + QStringLiteral("  ");
    if (showNumerics)
        text += PiePercentText(share) + QStringLiteral("  ");
    return text;
}

QStringList PieTableRow(const QString& name, double value, double share)
{
    // The share stays a fraction here: 0.125 shows as 0.125, while the legend shows 12.50%.
    return {name, QString::asprintf("%10.3f", value), QString::asprintf("%10.3f", share)};
}
