#include "statustrace.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ccomtradefile.h"
#include "cwaveshowattr.h"

namespace StatusTrace {

namespace {

constexpr int kMaxChannels = CWaveShowAttr::MaxChannels;
// Below this time zoom samples are placed by truncating their scaled index.
constexpr double kFullZoom = 0.99999;
// Least and largest status height factor the wheel allows.
constexpr double kMinRowZoom = 0.5;
constexpr double kMaxRowZoom = 20.0;
// Largest and least time zoom the wheel allows.
constexpr double kMaxTimeZoom = 16.0;
constexpr double kMinTimeZoom = 0.03125;

qint64 Trunc64(double x)
{
    if (std::isnan(x))
        return 0;
    const double limit = 9.0e18;
    if (x >= limit)
        return qint64(limit);
    if (x <= -limit)
        return -qint64(limit);
    return qint64(x);
}

int ClampToInt(qint64 v)
{
    return int(std::min<qint64>(std::max<qint64>(v, std::numeric_limits<int>::min()),
                                std::numeric_limits<int>::max()));
}

// Joins horizontal segments on one y into runs: a segment that starts at or
// next to the run's end extends it, any other starts a new run.
class HorizontalRun
{
public:
    explicit HorizontalRun(QVector<QLine>& out) : m_out(out) {}
    ~HorizontalRun() { Flush(); }

    void Add(qint64 a, qint64 b, int y)
    {
        if (m_active && a <= m_end + 1) {
            m_end = std::max(m_end, b);
            return;
        }
        Flush();
        m_active = true;
        m_start = a;
        m_end = b;
        m_y = y;
    }

    void Flush()
    {
        if (m_active)
            m_out.append(QLine(ClampToInt(m_start), m_y, ClampToInt(m_end), m_y));
        m_active = false;
    }

private:
    QVector<QLine>& m_out;
    bool m_active = false;
    qint64 m_start = 0;
    qint64 m_end = 0;
    int m_y = 0;
};

} // namespace

int LevelHeight(int rowHeight)
{
    return 2 * rowHeight / 3;
}

bool RowPrinted(const CWaveShowAttr& attr, int digitalCount, int i)
{
    const int count = std::min(std::max(0, digitalCount), kMaxChannels);
    return i >= 0 && i < count && attr.m_dgtOrder[i] >= 0 && attr.m_dgtPrinted[i];
}

int PrintedRowCount(const CWaveShowAttr& attr, int digitalCount)
{
    int rows = 0;
    for (int i = 0; i < std::min(std::max(0, digitalCount), kMaxChannels); ++i)
        rows += RowPrinted(attr, digitalCount, i) ? 1 : 0;
    return rows;
}

void TimeAxis::SampleSpan(int j, qint64 k, qint64& x0, qint64& x1) const
{
    const qint64 x = startX.at(j);
    if (fullZoom) {
        x0 = x + k * step;
        x1 = x0 + step;
    } else {
        x0 = x + Trunc64(double(k) * double(step) * zoom);
        x1 = x + Trunc64(double(k + 1) * double(step) * zoom);
    }
}

TimeAxis Axis(const CComtradeFile& record)
{
    TimeAxis axis;
    const CWaveShowAttr& attr = record.m_showAttr;
    axis.zoom = attr.m_zoomX;
    axis.fullZoom = attr.m_zoomX >= kFullZoom;
    // As the record places samples: one pixel per sample at the least.
    axis.step = axis.fullZoom ? std::max<qint64>(1, Trunc64(attr.m_sampleWidth * attr.m_zoomX + 0.5))
                              : std::max<qint64>(1, Trunc64(attr.m_sampleWidth + 0.5));
    auto pixels = [&axis](qint64 n) -> qint64 {
        if (axis.fullZoom)
            return n * axis.step;
        return Trunc64(double(n) * double(axis.step) * axis.zoom);
    };

    const int limit = std::max(0, std::min<int>(record.m_rateCount, CComtradeFile::MaxSegments));
    axis.firstSample.reserve(limit);
    axis.count.reserve(limit);
    axis.startX.reserve(limit);
    axis.endX.reserve(limit);
    qint64 before = 0;
    for (int j = 0; j < limit; ++j) {
        const int n = j < record.m_sampleCounts.size() ? std::max(0, record.m_sampleCounts.at(j)) : 0;
        const qint64 start = pixels(before);
        axis.firstSample.append(before);
        axis.count.append(n);
        axis.startX.append(start);
        axis.endX.append(start + pixels(n));
        before += n;
    }
    axis.totalWidth = pixels(before);
    return axis;
}

bool FirstVisibleSample(const CComtradeFile& record, const TimeAxis& axis, qint64 h, int& segment,
                        qint64& local)
{
    // The first segment that does not end left of the pane; the ends grow
    // with the segment number.
    const auto it = std::lower_bound(axis.endX.cbegin(), axis.endX.cend(), h);
    if (it == axis.endX.cend())
        return false;
    segment = int(it - axis.endX.cbegin());
    // The record's sample at the pane's left edge; one sample before it is
    // where a sample spanning the edge can start. The caller still passes
    // over samples that end left of the pane.
    const qint64 atEdge = Trunc64(record.XToSample(ClampToInt(h))) - 1;
    local = std::max<qint64>(0, atEdge - axis.firstSample.at(segment));
    local = std::min<qint64>(local, axis.count.at(segment));
    return true;
}

void TraceRow(const TimeAxis& axis, const QByteArray& values, const RowTrace& row, int segment,
              qint64 local, QVector<QLine>& lines)
{
    const qint64 n = values.size();
    const char* bytes = values.constData();
    const int y = row.baseY;
    const int top = row.baseY - row.level;
    const qint64 h = row.hScroll;
    const qint64 width = row.width;

    HorizontalRun topLine(lines);
    HorizontalRun baseLine(lines);
    bool high = false;
    // x of the last full edge and of the last hatch line: a vertical line
    // at an x already covered adds no pixel.
    qint64 lastEdge = std::numeric_limits<qint64>::min();
    qint64 lastHatch = std::numeric_limits<qint64>::min();

    for (int j = std::max(0, segment); j < axis.segments(); ++j) {
        qint64 c = axis.firstSample.at(j);
        if (axis.startX.at(j) - h > width || c >= n)
            break;
        qint64 k = j == segment ? local : 0;
        c += k;
        const qint64 count = axis.count.at(j);
        for (; k < count && c < n; ++k, ++c) {
            qint64 x0 = 0;
            qint64 x1 = 0;
            axis.SampleSpan(j, k, x0, x1);
            if (x1 - h < 0)
                continue;
            if (x0 - h > width)
                break;
            const qint64 a = x0 - h;
            const qint64 b = x1 - h;
            const int ia = ClampToInt(a);
            if (bytes[c] != 0) {
                if (!high) {
                    high = true;
                    if (a != lastEdge) {
                        lines.append(QLine(ia, top, ia, y));
                        lastEdge = a;
                    }
                } else if (a != lastEdge && a != lastHatch) {
                    lines.append(QLine(ia, top + 2, ia, y - 1));
                    lastHatch = a;
                }
                topLine.Add(a, b, top);
            } else if (high) {
                high = false;
                if (a != lastEdge) {
                    lines.append(QLine(ia, top, ia, y));
                    lastEdge = a;
                }
            }
            baseLine.Add(a, b, y);
        }
    }
    topLine.Flush();
    baseLine.Flush();
}

void PrintRow(const TimeAxis& axis, const QByteArray& values, int baseY, int level,
              const QRect& source, const QPoint& offset, QVector<QLine>& lines)
{
    const qint64 n = values.size();
    const char* bytes = values.constData();
    const qint64 left = source.left();
    const qint64 right = source.right();
    const int top = source.top();
    const int bottom = source.bottom();
    const int dx = offset.x();
    const int dy = offset.y();
    const int highY = baseY - level;

    bool started = false;
    bool prevHigh = false;
    QPoint prev;
    auto at = [dx, dy](qint64 x, int y) { return QPoint(ClampToInt(x + dx), y + dy); };

    for (int j = 0; j < axis.segments(); ++j) {
        const qint64 count = axis.count.at(j);
        qint64 c = axis.firstSample.at(j);
        if (c >= n)
            break;
        // Samples of the segment left of the source are passed over in one
        // step: start one sample before the first x that reaches it.
        qint64 k = 0;
        if (axis.startX.at(j) < left) {
            const double perSample =
                axis.fullZoom ? double(axis.step) : double(axis.step) * axis.zoom;
            if (perSample > 0.0)
                k = std::max<qint64>(0, Trunc64(double(left - axis.startX.at(j)) / perSample) - 1);
            k = std::min(k, count);
        }
        for (c += k; k < count && c < n; ++k, ++c) {
            const char u = bytes[c];
            if (u != 0 && u != 1)
                continue;
            qint64 x0 = 0;
            qint64 x1 = 0;
            axis.SampleSpan(j, k, x0, x1);
            const int y = u ? highY : baseY;
            if (x0 < left || y < top)
                continue;
            if (x0 > right || y > bottom)
                break;
            const QPoint p = at(x0, y);
            if (!started) {
                started = true;
            } else if (u == 0) {
                if (!prevHigh) {
                    lines.append(QLine(prev, p));
                } else {
                    // Falling edge at this sample.
                    const QPoint corner = at(x0, highY);
                    lines.append(QLine(prev, corner));
                    lines.append(QLine(corner, p));
                }
            } else {
                if (prevHigh) {
                    lines.append(QLine(prev, p));
                } else {
                    // Rising edge at this sample.
                    const QPoint corner = at(x0, baseY);
                    lines.append(QLine(prev, corner));
                    lines.append(QLine(corner, p));
                }
            }
            prev = p;
            prevHigh = u != 0;
        }
    }
}

int CursorLineX(const CComtradeFile& record, double sample)
{
    const int total = record.TotalSamples();
    const int width = record.TotalWidthX();
    const qint64 s = Trunc64(sample);
    // The record gives x 0 for a sample beyond its end; such a cursor stands
    // at the end, not at the start.
    if (s >= total)
        return width;
    const int x = record.SampleToX(ClampToInt(s));
    if (x < 0 || x > width)
        return width;
    return x;
}

int CursorValueSample(const CComtradeFile& record, double sample, int& x)
{
    const int total = record.TotalSamples();
    const qint64 whole = Trunc64(sample);
    if (whole < 0 || whole >= total)
        return -1;
    x = record.SampleToX(int(whole));
    if (x == -1)
        return -1;
    const qint64 s = Trunc64(record.XToSample(x) + 0.1);
    if (s < 0 || s >= total)
        return -1;
    return int(s);
}

int ValueAt(const QByteArray& values, qint64 s)
{
    if (s < 0 || s >= values.size())
        return 0;
    return static_cast<unsigned char>(values.at(int(s)));
}

int MarkSample(const CComtradeFile& record, int time, int& x)
{
    x = record.TimeToX(time);
    const qint64 s = Trunc64(record.XToSample(x) + 0.5);
    if (s < 0 || s >= record.TotalSamples())
        return -1;
    return int(s);
}

QPoint MarkAttachPoint(const QRect& box, int anchorY)
{
    const int x = (box.left() + box.right()) / 2;
    return QPoint(x, box.top() < anchorY ? box.bottom() : box.top());
}

WheelAction ActionFor(Qt::KeyboardModifiers modifiers)
{
    if (modifiers == Qt::ControlModifier)
        return WheelAction::RowZoom;
    if (modifiers == Qt::ShiftModifier)
        return WheelAction::TimeZoom;
    return WheelAction::Scroll;
}

double LimitRowZoom(double zoom)
{
    if (!(zoom >= kMinRowZoom))
        return kMinRowZoom;
    return std::min(zoom, kMaxRowZoom);
}

double RowZoomAfterWheel(double zoom, int delta, bool zeroShrinks)
{
    if (delta > 0)
        zoom += 0.1;
    else if (delta < 0 || zeroShrinks)
        zoom -= 0.1;
    return LimitRowZoom(zoom);
}

double TimeZoomAfterWheel(double zoom, int delta)
{
    zoom = delta < 1 ? zoom / 2.0 : zoom * 2.0;
    if (zoom > kMaxTimeZoom)
        zoom = kMaxTimeZoom;
    if (!(zoom * 256.0 >= 8.0))
        zoom = kMinTimeZoom;
    return zoom;
}

} // namespace StatusTrace
