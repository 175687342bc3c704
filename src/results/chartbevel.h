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

// Whether the painter puts the pixels of a picture or of rows and columns
// of one-pixel lines exactly where they are drawn: it rasterises (a printer
// or a vector file keeps lines), moves by whole pixels at most, draws
// without smoothing and paints over the device as it is. Charts then fill
// or copy what they would otherwise stroke, with the same pixels.
bool PaintsWholePixels(const QPainter& painter);

// The four colours, in the order above.
extern const QColor ChartBevelInnerDark;
extern const QColor ChartBevelOuterLight;
extern const QColor ChartBevelInnerLight;
extern const QColor ChartBevelOuterDark;

#endif // CHARTBEVEL_H
