#include "pielayout.h"

#include <cmath>
#include <cstdlib>

#include "safecast.h"

PieLayout ComputePieLayout(const QSize& widget, int sliceCount)
{
    const int W = widget.width();
    const int H = widget.height();
    int w = TruncToInt(0.45 * W);
    w = w > 200 ? W - 200 : TruncToInt(0.55 * W);
    int h = TruncToInt(w * 3.0 / 5.0);
    if (h > H - 100)
        h = H - 100;

    PieLayout layout;
    layout.top = QRect(10, 50, w, h);
    // A widget too small for any pie has no depth rather than a division by 0.
    const double sum = double(w) + h;
    layout.depth = sum != 0 ? TruncToInt(60.0 * std::fabs(double(w) - h) / sum) : 0;
    layout.lower = QRect(10, 50 + layout.depth, w, h);

    const qint64 tall = 22 * qint64(sliceCount) + 2;
    const qint64 rows = 18 * qint64(sliceCount) + 2;
    const int legendHeight = H - 35 < tall ? H - 35 : ClampToInt(rows);
    layout.legend = QRect(w + 15, 5, W - w, legendHeight);
    const int backHeight = H - 40 > tall ? H - 40 : ClampToInt(rows);
    layout.background = QRect(1, 1, W - 2, backHeight);
    return layout;
}

double PieMagnitude(double value)
{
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
        slice.start16 = TruncToInt(16 * accumulated);
        slice.span16 = TruncToInt(16 * slice.spanDegrees);
        accumulated += slice.spanDegrees;
        slices.append(slice);
    }
    return slices;
}

QColor PieSliceColor(const QList<QColor>& table, int i)
{
    if (table.isEmpty())
        return QColor(128, 128, 128);
    return table.at(i % table.size());
}

QColor PieDarkColor(const QColor& color)
{
    return QColor(int(color.red() * 2.0 / 3.0), int(color.green() * 2.0 / 3.0),
                  int(color.blue() * 2.0 / 3.0));
}

QList<QColor> PieDefaultColors()
{
    QList<QColor> colors;
    int r = 255, g = 0, b = 255;
    for (int i = 0; i < kPieMaxSlices; ++i) {
        colors.append(QColor(r, g, b));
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
    QString text;
    if (showName)
        text += name + QStringLiteral("  ");
    if (showNumerics)
        text += PiePercentText(share) + QStringLiteral("  ");
    return text;
}

int PieLegendRowsShown(const QRect& legend, int n)
{
    int shown = 0;
    // Swatch bottom: top + 18 i + 2 + 11.
    while (shown < n && legend.top() + 18 * qint64(shown) + 13 <= legend.bottom())
        ++shown;
    return shown;
}

QStringList PieTableRow(const QString& name, double value, double share)
{
    return {name, QString::asprintf("%10.3f", value), QString::asprintf("%10.3f", share)};
}
