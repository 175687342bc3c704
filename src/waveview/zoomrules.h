#ifndef ZOOMRULES_H
#define ZOOMRULES_H

#include <QDate>
#include <QDateTime>
#include <QPoint>
#include <QTime>

// The wave view's zoom and layout arithmetic, free of widgets: the limits of
// the zoom commands, the zoom that fits a record into a pane, the rectangle
// zoom, the name column steps, the bar drags and the conversion between a
// cursor line's time and the absolute date-time the timezone dialog shows.
namespace ZoomRules {

// Time zoom limits of the zoom commands.
constexpr double kMaxTimeZoom = 16.0;
constexpr double kMinTimeZoomStep = 1.0 / 16.0;
// Least time zoom a rectangle zoom gives.
constexpr double kMinRectTimeZoom = 1.0 / 32.0;
// Height factor limits.
constexpr double kMaxAnaZoom = 20.0;
constexpr double kMaxDgtZoom = 100.0;
constexpr double kMinHeightZoom = 0.5;
constexpr double kHeightZoomStep = 0.1;

// Doubled, at most 16.
double ZoomInTime(double zoom);
// Halved; below 1/16 it becomes 1/16.
double ZoomOutTime(double zoom);
// + 0.1 up to the limit (20 analogue, 100 status), - 0.1 down to 0.5.
double ZoomInAna(double zoom);
double ZoomInDgt(double zoom);
double ZoomOutHeight(double zoom);

// The mouse wheel over any pane. Time zoom after one turn: doubled for a
// positive delta, halved otherwise (a delta of 0 halves); at most 16, and
// 1/32 when it falls below that (or is not a number).
double WheelTimeZoom(double zoom, int delta);
// Height factor after one turn: +0.1 for a positive delta, -0.1 for a
// negative one; with zeroShrinks a delta of 0 counts as a turn down, without
// it a delta of 0 leaves the factor. Limited by LimitWheelHeight.
double WheelHeightZoom(double zoom, int delta, bool zeroShrinks = false);
// A height factor kept within 0.5 .. 20 (0.5 for a value that is not a
// number).
double LimitWheelHeight(double zoom);

// The time zoom that fits n samples of the given width into a pane:
// a = paneWidth - 80 and b = n x sampleWidth; 1 / trunc(1.2 b / a + 0.5)
// when the record is at least as wide as a, else trunc((a / b + 0.5) x 0.8).
// Without samples, or with a pane 80 pixels wide or less, the current zoom
// is kept.
double FitZoom(int samples, double sampleWidth, int paneWidth, double current);

// The time zoom after a zoom-out step from `before`, which stops at
// fit-to-window: half of before, but not below fit (the zoom that fits the
// record into the pane, FitZoom), and a zoom already below fit stays. A
// record that still does not fit at the step's own floor (1/16, 1/32) is
// zoomed on out to its fit. Without a fit (fit not above 0) the step's own
// result, zoomed, stands.
double LimitZoomOut(double zoomed, double before, double fit);

// Name column width after a step of +10 (at most viewWidth - 20) or -10
// (at least 0).
int WidenName(int nameWidth, int viewWidth);
int NarrowName(int nameWidth);

// Name column width from a drag of the vertical bar to x: kept within
// 0 .. viewWidth - 20.
int DraggedNameWidth(int x, int viewWidth);
// Status area top from a drag of the horizontal bar to y: y + 2 within
// minArea .. timeTop - minArea.
int DraggedStatusTop(int y, int minArea, int timeTop);

// The result of a rectangle zoom.
struct RectZoom
{
    bool valid = false; // false for a pane of no size: nothing changes
    double timeZoom = 1.0;
    double anaZoom = 1.0;
    int vScroll = 0; // new vertical offset of the analogue waveforms
};

// Zoom to the rectangle with corners a and b (view coordinates) in analogue
// waveforms of paneWidth x paneHeight scrolled down by vScroll, at time zoom
// timeZoom and analogue zoom anaZoom:
//  - time: k = z0 w / dx; 1 / trunc(dx / (w z0)) when k < 1, else trunc(k);
//    at most 16, at least 1/32; a zero width gives 1/32;
//  - analogue: a0 h / dy, at most 20; a zero height gives 20;
//  - vertical offset trunc((v + yc) a / a0 - h / 2), yc the rectangle's
//    middle.
RectZoom ZoomToRect(const QPoint& a, const QPoint& b, int paneWidth, int paneHeight,
                    int vScroll, double timeZoom, double anaZoom);

// A cursor line as the timezone dialog shows it: the absolute instant
// trigger + lineTime (whole milliseconds, the fraction dropped) split into
// its date, its time of day to the second and its milliseconds.
struct LineDateTime
{
    QDate date;
    QTime time; // whole seconds
    int ms = 0; // 0 .. 999
};

// The trigger's wall-clock reading as a record time (a UTC date-time); an
// invalid trigger counts as the start of 1970-01-01, so the arithmetic still
// round-trips.
QDateTime TriggerReference(const QDateTime& trigger);
LineDateTime ToLineDateTime(const QDateTime& trigger, double lineTime);
// Milliseconds from the trigger to date + time + ms; any ms count is
// accepted (1500 reaches into the next second).
qint64 FromLineDateTime(const QDateTime& trigger, const QDate& date, const QTime& time, int ms);

} // namespace ZoomRules

#endif // ZOOMRULES_H
