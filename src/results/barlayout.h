#ifndef BARLAYOUT_H
#define BARLAYOUT_H

#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

// Where the bar chart puts its parts, and its value scale, as pure functions
// of the widget size, the granularities and the data. Pixels; integer parts
// truncated toward zero.

struct BarLayout
{
    QRect plot;       // P: the filled, bevelled plot area, 2 px inside the widget
    int x0 = 0;       // origin: 50 px right of the plot's left edge
    int y0 = 0;       // origin: 25 px above the plot's bottom edge
    int slot = 15;    // sx: width of one bar slot, at least 15
    int stepPx = 15;  // sy: height of one value step, at least 15
    int steps = 1;    // m: value steps on the axis, at least 1
    int barWidth = 6; // width of a bar, centred in its slot
};

// The layout of a chart of `items` bars. The bars share the plot's width
// right of the origin: each slot is that width divided by the number of
// items, and never narrower than the x granularity (at least 15 px), so few
// bars stand wide apart across the chart and many stay readable (the last
// ones then fall past the plot and are not drawn). A bar takes three fifths
// of its slot, at least 6 px and at most 48. Without items the slot is the
// granularity.
BarLayout ComputeBarLayout(const QSize& widget, int xGranularity, int yGranularity,
                           int items = 0);

// The value step d of an axis of `steps` steps that must reach `maximum`:
// the step is 10, 15, 20, 50, 75 or 100 times a power of ten, the smallest of
// these whose leading part is above the integer part of maximum / steps
// (normalised to (10, 100]), so steps x d >= maximum. False, and no scale,
// when the maximum is not finite or not above 0, or the normalised quotient
// is not finite.
bool BarValueStep(double maximum, int steps, double& step);

// The scale of a layout for a maximum: the step and the pixels per unit
// (sy / d). False when BarValueStep gives no scale.
struct BarScale
{
    double step = 0.0;
    double pixelsPerUnit = 0.0;
};
bool ComputeBarScale(const BarLayout& layout, double maximum, BarScale& scale);

// Left edge of slot i (x0 + i sx), in 64 bits: far slots lie beyond any widget.
qint64 BarSlotLeft(const BarLayout& layout, int i);

// Height in pixels of the bar of a value, trunc(|v| q), when the bar's top
// stays inside the plot (and the value is finite); false otherwise. The test
// is made in floating point, so no huge height is ever turned into an int.
bool BarHeight(const BarLayout& layout, double value, double pixelsPerUnit, int& height);

// The bar of item i: barWidth wide in the middle of its slot (from the
// slot's left edge + (slot - barWidth) / 2), y from y0 - h to y0 - 1. False when it is not
// drawn: a value that is not finite, a top above the plot, a right edge past
// the plot.
bool BarRect(const BarLayout& layout, int i, double value, double pixelsPerUnit, QRect& rect);

// Where the value label of a bar goes. The label is centred on its bar and
// never leaves its slot, so labels of neighbouring bars cannot overlap:
// written across when its text (plus 2 px each side) fits the slot, else
// turned to read upward when the text's height does, else not written.
// It stands above the bar when there is room below the plot's top and
// clear of `keepClear` (the chart's title); otherwise inside the bar's top
// (below the title where that crosses the bar) when the bar is large enough
// to hold it, in a colour that shows on the bar; otherwise it is left out.
struct BarLabel
{
    enum Placement { None, Above, Inside };
    Placement placement = None;
    bool upright = false; // turned to read from bottom to top
    QRect box;            // the text's box as it stands on the chart
};
BarLabel PlaceBarLabel(const BarLayout& layout, int i, double value, double pixelsPerUnit,
                       const QSize& text, const QRect& keepClear = QRect());

// How many tick labels (l = 1 .. steps, at y0 - l sy) are drawn: up to the
// first whose box (sy + 1 high, centred on its line) starts above the plot.
int BarTickCount(const BarLayout& layout);

// The box of tick label l: x from the plot's left edge to x0 - 2.
QRect BarTickRect(const BarLayout& layout, int l);

// The labels' texts: "%10.3f" for ticks and table values, "%0.3f" above bars;
// NoValueText() (an em dash) for a value that is no number: an item without
// a value, which has no bar.
QString BarTickText(double value);
QString BarValueText(double value);

// The largest magnitude over the first n values, at least 1.0; values that
// are not finite count for nothing.
double BarDataMax(const QVector<double>& values, int n);

#endif // BARLAYOUT_H
