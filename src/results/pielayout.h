#ifndef PIELAYOUT_H
#define PIELAYOUT_H

#include <QColor>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

// Where the pie chart puts its parts, the slices' shares and angles, and the
// texts of its legend and table, as pure functions. Pixels; real numbers are
// truncated toward zero.

constexpr int kPieMaxSlices = 30;

struct PieLayout
{
    QRect top;        // the pie's upper surface
    QRect lower;      // the same ellipse moved down by the depth
    int depth = 0;    // height of the side faces
    QRect legend;     // the name zone; may reach past the widget's right edge
    QRect background; // filled and bevelled
};

PieLayout ComputePieLayout(const QSize& widget, int sliceCount);

// One slice: its share of the total and its angles. Angles run counter-
// clockwise from 3 o'clock; start and span also in sixteenths of a degree as
// the painter takes them (truncated from the accumulated real angle).
struct PieSlice
{
    double share = 0.0;       // |v| / total, 0 when the total is 0
    double startDegrees = 0.0;
    double spanDegrees = 0.0;
    int start16 = 0;
    int span16 = 0;
};

// The magnitude a value counts for: |v|, or 0 when it is not finite.
double PieMagnitude(double value);

// The sum of the magnitudes of the first n values.
double PieTotal(const QVector<double>& values, int n);

// The first n slices. A total of 0 (or one that is not finite) gives every
// slice a share and span of 0.
QVector<PieSlice> ComputePieSlices(const QVector<double>& values, int n, double total);

// Slice i's colour: entry i modulo the table's size, grey when it is empty;
// and the side and lower surfaces' colour, each component times 2/3.
QColor PieSliceColor(const QList<QColor>& table, int i);
QColor PieDarkColor(const QColor& color);

// The 30 generated slice colours: (255,0,255), then +47, +177, +23 modulo 256.
QList<QColor> PieDefaultColors();

// Legend row: "<name>  " when names are shown, then "<share %>  " when
// numbers are shown; the share as "%4.2f%%" of share x 100.
QString PiePercentText(double share);
QString PieLegendText(const QString& name, double share, bool showName, bool showNumerics);

// How many of n legend rows fit: row i's 12 px swatch at legend top + 18 i + 2
// must not reach below the legend's bottom edge.
int PieLegendRowsShown(const QRect& legend, int n);

// The table's cells of one slice: name, signed value and share ("%10.3f").
QStringList PieTableRow(const QString& name, double value, double share);

#endif // PIELAYOUT_H
