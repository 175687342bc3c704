#ifndef CHARTSUPPORT_H
#define CHARTSUPPORT_H

// Pixel helpers shared by the chart tests.

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QWidget>

namespace ChartTest {

inline QImage Grab(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline int CountColor(const QImage& image, const QColor& color, QRect area = QRect())
{
    if (area.isNull())
        area = image.rect();
    area &= image.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == color;
    return n;
}

// Pixels of the area in none of the given colours (text, for instance).
inline int CountOther(const QImage& image, const QRect& area, const QList<QColor>& known)
{
    const QRect a = area & image.rect();
    int n = 0;
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x)
            n += !known.contains(image.pixelColor(x, y));
    return n;
}

template <typename Predicate>
int CountWhere(const QImage& image, const QRect& area, Predicate predicate)
{
    const QRect a = area & image.rect();
    int n = 0;
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x)
            n += predicate(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

} // namespace ChartTest

#endif // CHARTSUPPORT_H
