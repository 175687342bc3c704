#ifndef DISTANCEGRAPHGEOMETRY_H
#define DISTANCEGRAPHGEOMETRY_H

#include <QRect>
#include <QString>
#include <QVector>

// Where the distance graph draws its line, its two ends and the fault mark,
// as a pure function of the widget's rectangle, the line length and the
// located distance. Integer divisions round toward zero.
struct DistanceGraphGeometry
{
    int y = 0;  // middle row: (top + bottom) / 2
    int x0 = 0; // base line from x0 = left + width / 16 ...
    int x1 = 0; // ... to x1 = right - width / 16
    // False when x0 is not left of x1: nothing but the frame is drawn.
    bool drawLine = false;
    // False when the length is below 0.00001 or the length or distance is not
    // a finite number: only the frame and the base line are drawn.
    bool drawMarks = false;
    int a = 0;  // normal left end: left + width / 8
    int b = 0;  // normal right end: right - width / 8
    int xL = 0; // left end circle
    int xR = 0; // right end circle
    int xF = 0; // fault mark
};

// One value written under the line: its text, centred in its box.
struct DistanceGraphLabel
{
    QRect box;        // 100 x 20, left edge 50 left of its point, top y + 10
    QString text;
    bool blue = false; // the distance; the other two are black
};

// Normally the ends stand at a and b and the mark at the distance's share of
// the way from a to b. A negative distance puts the mark at a and moves the
// left end to the right, the drawn line standing for length - distance; a
// distance beyond the length puts the mark at b and moves the right end to
// the left, the drawn line standing for the distance. Positions are rounded
// half up (value + 0.5, truncated).
DistanceGraphGeometry ComputeDistanceGraphGeometry(const QRect& rect, double length,
                                                   double distance);

// The three values of a graph that draws its marks: "0" under the left end,
// the length ("%.2f") under the right end, the distance ("%.2f") under the
// fault mark; none when the geometry draws no marks.
QVector<DistanceGraphLabel> DistanceGraphLabels(const DistanceGraphGeometry& geometry,
                                                double length, double distance);

#endif // DISTANCEGRAPHGEOMETRY_H
