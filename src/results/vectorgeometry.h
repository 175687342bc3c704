#ifndef VECTORGEOMETRY_H
#define VECTORGEOMETRY_H

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QVector>

// Where the phasor diagram puts its parts, from the widget size alone. All
// lengths in pixels; integer parts are truncated toward zero.
struct VectorGeometry
{
    QRect frame;    // F: the filled, bevelled area, 2 px inside the widget
    int side = 0;   // d: side of the square that holds the circles
    QRect square;   // S: that square, 10 px inside F
    QPoint centre;  // M: the common origin of the vectors
    int radius = 0; // r0: radius of the outermost circle, d/2
    int halfX = 0;  // hx: half length of the horizontal axis
    int halfY = 0;  // hy: half length of the vertical axis
};

VectorGeometry ComputeVectorGeometry(const QSize& widgetSize);

// Length in pixels of a vector of this amplitude when its unit's largest
// amplitude (scale) reaches the outermost circle of radius r0.
double VectorLength(double amplitude, int radius, double scale);

// The tip P of a vector of this length at this angle (degrees, counter-
// clockwise positive, 0 pointing right) drawn from the centre; its label
// starts there.
QPointF VectorTip(const QPoint& centre, double length, double angleDegrees);

// One vector name to place: the tip of its arrow, the direction the arrow
// points (degrees, counter-clockwise positive, 0 pointing right) and the
// size of the name's text.
struct VectorLabel
{
    QPointF tip;
    double angleDegrees = 0.0;
    QSize size;
};

// Where the names are written: each rectangle of its label's size, lying
// inside bounds and intersecting no other, as near its tip as that allows.
// A name goes just beyond the tip along its arrow when there is room;
// otherwise it is moved round the tip and then away from it, step by step,
// until it finds a free place. Names are placed in list order. A name
// without a finite tip or with no free place left gets an empty rectangle
// (it is not written; the list beside the diagram still names the vector).
QVector<QRect> PlaceVectorLabels(const QVector<VectorLabel>& labels, const QRect& bounds);

// The point of the rectangle nearest to p: where a leader line from a tip
// to a name that was moved away from it ends.
QPoint NearestPointOf(const QRect& rect, const QPointF& p);

#endif // VECTORGEOMETRY_H
