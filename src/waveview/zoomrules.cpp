/*
 * Computes new zoom factors, column widths and scroll positions from the current values and the
 * user's input, and converts between a line's time offset and a calendar reading. The functions
 * keep no state, so the caller stores each result and passes it back in next time. Both date
 * conversions start from TriggerReference, which is what makes them inverses at whole
 * milliseconds.
 */
#include "zoomrules.h"

#include "cfgdatetime.h"

#include <algorithm>

#include <QtGlobal>
#include <cmath>

namespace ZoomRules {

double ZoomInTime(double zoom)
{
    return qMin(zoom * 2.0, kMaxTimeZoom);
}

double ZoomOutTime(double zoom)
{
    const double halved = zoom / 2.0;
    return halved < kMinTimeZoomStep ? kMinTimeZoomStep : halved;
}

double ZoomInAna(double zoom)
{
    return qMin(zoom + kHeightZoomStep, kMaxAnaZoom);
}

double ZoomInDgt(double zoom)
{
    return qMin(zoom + kHeightZoomStep, kMaxDgtZoom);
}

double ZoomOutHeight(double zoom)
{
    return qMax(zoom - kHeightZoomStep, kMinHeightZoom);
}

double WheelTimeZoom(double zoom, int delta)
{
    zoom = delta > 0 ? zoom * 2.0 : zoom / 2.0;
    if (zoom > kMaxTimeZoom)
        zoom = kMaxTimeZoom;
    // Written as a negated comparison so that NaN also ends at the minimum.
    if (!(zoom >= kMinRectTimeZoom))
        zoom = kMinRectTimeZoom;
    return zoom;
}

// A delta of 0 leaves the zoom unchanged unless zeroShrinks is set, when it counts as a step down.
double WheelHeightZoom(double zoom, int delta, bool zeroShrinks)
{
    if (delta > 0)
        zoom += kHeightZoomStep;
    else if (delta < 0 || zeroShrinks)
        zoom -= kHeightZoomStep;
    return LimitWheelHeight(zoom);
}

double LimitWheelHeight(double zoom)
{
    if (!(zoom >= kMinHeightZoom))
        return kMinHeightZoom;
    return std::min(zoom, kMaxAnaZoom);
}

double FitZoom(int samples, double sampleWidth, int paneWidth, double current)
{
    const double a = paneWidth - 80;
    const double b = samples * sampleWidth;
    if (samples <= 0 || a <= 0.0 || !(b > 0.0))
        return current;
    // 10000 samples of width 1 in a 1080 pixel pane give b / a = 10 and a zoom of 1/12. The
    // divisor is at least 1 here.
    if (std::trunc(b / a) != 0.0)
        return 1.0 / std::trunc(1.2 * b / a + 0.5);
    // Here a exceeds b, so the result is at least 1: a = 1000 and b = 100 give trunc(8.4) = 8.
    return std::trunc((a / b + 0.5) * 0.8);
}

double LimitZoomOut(double zoomed, double before, double fit)
{
    if (!(fit > 0.0) || !(before > 0.0))
        return zoomed;
    // Stops at the fit zoom but goes down by half at most, and does not zoom in: from 8, a fit of
    // 6 gives 6, 2 gives 4, and 10 stays at 8.
    return std::max(before / 2.0, std::min(before, fit));
}

int WidenName(int nameWidth, int viewWidth)
{
    return qMin(nameWidth + 10, viewWidth - 20);
}

int NarrowName(int nameWidth)
{
    return qMax(nameWidth - 10, 0);
}

int DraggedNameWidth(int x, int viewWidth)
{
    return qMax(0, qMin(x, viewWidth - 20));
}

int DraggedStatusTop(int y, int minArea, int timeTop)
{
    const int top = y + 2;
    // The upper limit wins when the two cross (an area taller than half of T).
    return qMin(qMax(top, minArea), timeTop - minArea);
}

RectZoom ZoomToRect(const QPoint& a, const QPoint& b, int paneWidth, int paneHeight,
                    int vScroll, double timeZoom, double anaZoom)
{
    RectZoom result;
    if (paneWidth <= 0 || paneHeight <= 0)
        return result;
    result.valid = true;

    const int x1 = qMin(a.x(), b.x());
    const int x2 = qMax(a.x(), b.x());
    const int y1 = qMin(a.y(), b.y());
    const int y2 = qMax(a.y(), b.y());
    const int dx = x2 - x1;
    const int dy = y2 - y1;

    double z = kMinRectTimeZoom;
    if (dx > 0 && timeZoom > 0.0) {
        const double k = timeZoom * paneWidth / dx;
        // Below 1 the zoom becomes one over a whole number: zoom 0.25, pane 1000 and dx 600 give 1
        // / trunc(2.4) = 0.5.
        if (k < 1.0)
            z = 1.0 / std::trunc(dx / (paneWidth * timeZoom));
        else
            z = std::trunc(k);
        z = qMin(z, kMaxTimeZoom);
        if (z < kMinRectTimeZoom)
            z = kMinRectTimeZoom;
    }
    result.timeZoom = z;

    double an = kMaxAnaZoom;
    if (dy > 0)
        an = qMin(anaZoom * paneHeight / dy, kMaxAnaZoom);
    result.anaZoom = an;

    const int yc = (y1 + y2) / 2;
    // Keeps the rectangle's middle at the pane's middle: scroll 100, yc 150, zoom 1 to 2 and pane
    // height 400 give 500 - 200 = 300.
    if (anaZoom > 0.0)
        result.vScroll = int(std::trunc((vScroll + yc) * an / anaZoom - paneHeight / 2));
    else
        result.vScroll = vScroll;
    return result;
}

QDateTime TriggerReference(const QDateTime& trigger)
{
    if (trigger.isValid())
        return RecordClockTime(trigger);
    return QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
}

LineDateTime ToLineDateTime(const QDateTime& trigger, double lineTime)
{
    // The fraction is cut towards zero, and the addition carries over midnight into the date.
    const QDateTime instant = TriggerReference(trigger).addMSecs(qint64(std::trunc(lineTime)));
    LineDateTime result;
    result.date = instant.date();
    const QTime t = instant.time();
    result.time = QTime(t.hour(), t.minute(), t.second());
    result.ms = t.msec();
    return result;
}

qint64 FromLineDateTime(const QDateTime& trigger, const QDate& date, const QTime& time, int ms)
{
    const QDateTime reference = TriggerReference(trigger);
    // Wall-clock readings both: no zone's gap or overlap lies between them.
    const QDateTime instant(date, time, Qt::UTC);
    // Adding ms separately lets values outside 0 to 999 carry into the seconds.
    return reference.msecsTo(instant.addMSecs(ms));
}

} // namespace ZoomRules
