#ifndef CHARTBEVEL_H
#define CHARTBEVEL_H

#include <QColor>
#include <QRect>

class QPainter;

// The sunken frame that the charts draw around their drawing area: 1-pixel
// lines of (64,64,64) along the inner top and left edges, (192,192,192) one
// pixel outside them, (255,255,255) along the inner right and bottom edges and
// (128,128,128) one pixel outside those. The painter's pen is left changed.
void DrawChartBevel(QPainter& painter, const QRect& area);

// The four colours, in the order above.
extern const QColor ChartBevelInnerDark;
extern const QColor ChartBevelOuterLight;
extern const QColor ChartBevelInnerLight;
extern const QColor ChartBevelOuterDark;

#endif // CHARTBEVEL_H
