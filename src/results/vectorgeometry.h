#ifndef VECTORGEOMETRY_H
#define VECTORGEOMETRY_H

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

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

#endif // VECTORGEOMETRY_H
