#ifndef IMPEDLAYOUT_H
#define IMPEDLAYOUT_H

#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include "impedattribute.h"

// Where the impedance chart puts its parts and how it maps ohms to pixels, as
// pure functions. Pixels; integer divisions and conversions truncate toward
// zero, and a point halved is rounded per coordinate, halves upward.

struct ImpedLayout
{
    QRect panel;    // P: filled and bevelled, 3 px inside the widget, 30 px above its bottom
    int side = 0;   // c: side of the plot square
    QRect square;   // S: the plot square at (13, 13)
    QPoint origin;  // O: the centre of S, where R and X are 0
    int halfX = 0;  // hx: pixels from O to the range on the R axis
    int halfY = 0;  // hy: the same on the X axis
    QPoint top;     // T: upper end of the X axis (midpoint of S's top side)
    QPoint bottom;  // B: lower end of the X axis
    QPoint left;    // L: left end of the R axis
    QPoint right;   // Rt: right end of the R axis
};

ImpedLayout ComputeImpedLayout(const QSize& widget);

// Offsets from O are kept within this many pixels: a point further out is
// moved toward O along its own direction, so what is drawn of a line to it
// stays where it was, and no pixel position can overflow.
constexpr int kImpedPixelLimit = 1 << 24;

// The largest magnitude over both series, values that are not finite left
// out, rounded up by RoundScaleMax (1 when no value counts).
double ImpedDataRange(const QVector<double>& resistance, const QVector<double>& reactance);

// Whether (r, x) is an impedance: both finite and not both 0. The
// impedance computation writes 0 for both where no current flowed, which
// is no point of the locus.
bool HasImpedance(double r, double x);

// The half-range that fits a trajectory through a fault: a fault shows as
// the locus's smallest impedances, far inside the load and the transients
// before and after it, so the range fits the points within
// kImpedFaultReach times the smallest magnitude |r + jx| (pairs up to the
// shorter series, points without an impedance left out): their largest
// magnitude, a twentieth added for a margin, rounded up to 1, 2, 3, 4, 5, 6
// or 8 times a power of ten. A locus that stays within that reach fits
// whole; the farther points lie beyond the range, and the line to them is
// cut at the chart's edge. 0 when no point has an impedance.
constexpr double kImpedFaultReach = 3.0;
double ImpedFitRange(const QVector<double>& resistance, const QVector<double>& reactance);

// The half-range of both axes in ohm: with m_autoMax the rounded largest of
// the data range, the setting and the reverse reach; otherwise m_max.
double ImpedRange(const IMPEDATTRIBUTE& attr, double dataRange);

// Pixels per ohm, kx = hx / range and ky = hy / range. False, with the
// scales untouched, when the range is not finite or not above 0: such a
// range has no scale, and nothing measured in ohms is drawn.
bool ImpedScale(const ImpedLayout& layout, double range, double& kx, double& ky);

// The pixel of the impedance (r, x): O + (trunc(kx r), trunc(-ky x)). False
// when the point has no finite position.
bool ImpedPoint(const QPoint& origin, double kx, double ky, double r, double x, QPoint& point);

// The relay circle: through the reach point (the setting at its angle) and
// the reverse point (the reach times -rate), both from the exact resistance
// and reactance of the setting; the diameter joins them.
struct ImpedCircle
{
    QPoint reach;      // P1
    QPoint reverse;    // P2
    QPoint centre;     // M = (P1 + P2) / 2
    int diameter = 0;  // d, truncated from the exact pixel distance
    QRect box;         // corners M + (-d / 2, -d / 2) and M + (d / 2, d / 2)
};

// False when the setting, angle or rate give no finite circle.
bool ComputeImpedCircle(const QPoint& origin, double kx, double ky, double setting,
                        double angleDegrees, double rate, ImpedCircle& circle);

// The arrow from O to the impedance (r, x), drawn along the positive x axis of
// a painter moved to O and turned by angleDegrees (clockwise on the screen):
// a shaft from (0, 0) to (shaft, 0) and a filled head of length 8 and half
// width 3 ending at the shaft's end. False when the point has no direction
// (it lies at the origin) or no finite length.
struct ImpedArrow
{
    double length = 0.0;       // exact pixel distance from O
    double angleDegrees = 0.0;
    int shaft = 0;             // trunc(length)
    QPolygon head;             // (shaft, 0), (trunc(length - 8), -3), (trunc(length - 8), 3)
};

bool ComputeImpedArrow(double kx, double ky, double r, double x, ImpedArrow& arrow);

// The range label: trunc(range) in decimal directly followed by the unit; a
// range below 1 (a fitted one) with up to 3 significant digits instead.
QString ImpedRangeText(double range, const QString& unit);

// The table's cells of point i: its number from 1 ("%d"), then resistance and
// reactance ("%10.3f").
QStringList ImpedTableRow(int i, double resistance, double reactance);

#endif // IMPEDLAYOUT_H
