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
    QRect legend;     // the name zone, inside the background at its right
    QRect background; // filled and bevelled: the widget less 1 px each side
    QRect title;      // the title's box, over the pie
    int legendRows = 0;    // rows of one legend column
    int legendColumns = 0; // columns the legend shows
    int legendColumnWidth = 0;
};

// Everything stays inside the background, which is the widget less one
// pixel each side (the bevel's outer lines take that pixel). The legend,
// when legendTextWidth (the widest row text, in pixels) is above 0, stands
// 4 px inside the background's top right corner: rows of 18 px, in as many
// columns of textWidth + 22 px as its height needs, at most half the
// background wide (entries that still do not fit are left out). The title
// band is the top 30 px over the pie. The pie takes the rest, 9 px in from
// the background's edges and 10 px left of the legend: as wide as fits with
// the height three fifths of the width, the side faces below it, centred
// in that room. Too little room (under 20 x 10 px) gives no pie.
PieLayout ComputePieLayout(const QSize& widget, int sliceCount, int legendTextWidth = 0);

// The colour swatch of legend entry i (12 x 12) and its text box; an empty
// rectangle for an entry the legend cannot show.
QRect PieLegendSwatch(const PieLayout& layout, int i);
QRect PieLegendTextBox(const PieLayout& layout, int i);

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

// The table's cells of one slice: name, signed value and share ("%10.3f").
QStringList PieTableRow(const QString& name, double value, double share);

#endif // PIELAYOUT_H
