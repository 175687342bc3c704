#include "statustrace.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "ccomtradefile.h"
#include "cwaveshowattr.h"
#include "safecast.h"

namespace StatusTrace {

namespace {

constexpr int kMaxChannels = CWaveShowAttr::MaxChannels;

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

TimeAxis Axis(const CComtradeFile& record)
{
    TimeAxis axis;
    const TimeBase time = record.Time();
    const PixelRule& rule = time.Rule();
    axis.zoom = rule.Zoom();
    axis.fullZoom = rule.FullZoom();
    axis.step = rule.Step();
    if (std::isnan(axis.zoom))
        axis.zoom = 0.0; // as the record, which places every sample at 0
    auto pixels = [&rule](qint64 n) { return rule.Span(n); };

    const int limit = time.Segments();
    axis.firstSample.reserve(limit);
    axis.count.reserve(limit);
    axis.startX.reserve(limit);
    axis.endX.reserve(limit);
    qint64 before = 0;
    for (int j = 0; j < limit; ++j) {
        const int n = int(time.CountOf(j));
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

namespace {

// Reads a column of value bytes that all lie at one x: whether the level
// changes in it (an edge), whether a 1 follows a 1 (a hatch line), whether
// any byte is 1; `high` carries the level through. Eight bytes at a time
// where a word leaves the level as it is.
struct ColumnScan
{
    bool edge = false;
    bool hatch = false;
    bool anyHigh = false;
};

ColumnScan ScanColumn(const char* bytes, qint64 count, bool& high)
{
    constexpr quint64 kAllOnes = 0x0101010101010101ULL;
    ColumnScan scan;
    qint64 i = 0;
    while (i < count) {
        if (count - i >= 8) {
            quint64 word;
            std::memcpy(&word, bytes + i, sizeof word);
            if (!high && word == 0) {
                i += 8;
                continue;
            }
            if (high && word == kAllOnes) {
                scan.hatch = true;
                scan.anyHigh = true;
                i += 8;
                continue;
            }
        }
        if (bytes[i] != 0) {
            if (high)
                scan.hatch = true;
            else
                scan.edge = true;
            high = true;
            scan.anyHigh = true;
        } else if (high) {
            scan.edge = true;
            high = false;
        }
        ++i;
    }
    return scan;
}

} // namespace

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
    // at an x already covered adds no pixel (an edge covers a hatch line).
    qint64 lastEdge = std::numeric_limits<qint64>::min();
    qint64 lastHatch = std::numeric_limits<qint64>::min();
    auto edgeAt = [&](qint64 a) {
        if (a != lastEdge) {
            const int ia = ClampToInt(a);
            lines.append(QLine(ia, top, ia, y));
            lastEdge = a;
        }
    };
    auto hatchAt = [&](qint64 a) {
        if (a != lastEdge && a != lastHatch) {
            const int ia = ClampToInt(a);
            lines.append(QLine(ia, top + 2, ia, y - 1));
            lastHatch = a;
        }
    };

    // Below one pixel a sample, many samples share an x: they are taken a
    // column at a time, which draws the same lines as one at a time.
    const double perSample = double(axis.step) * axis.zoom;
    const bool byColumn = !axis.fullZoom && perSample > 0.0 && perSample < 1.0;

    for (int j = std::max(0, segment); j < axis.segments(); ++j) {
        qint64 c = axis.firstSample.at(j);
        if (axis.startX.at(j) - h > width || c >= n)
            break;
        qint64 k = j == segment ? local : 0;
        c += k;
        const qint64 count = axis.count.at(j);
        const qint64 X = axis.startX.at(j);
        while (k < count && c < n) {
            qint64 x0 = 0;
            qint64 x1 = 0;
            axis.SampleSpan(j, k, x0, x1);
            const qint64 a = x0 - h;
            if (byColumn && a >= 0) {
                if (a > width)
                    break;
                // The samples k .. e - 1 all start at x0.
                const qint64 m = x0 - X;
                qint64 e = std::max<qint64>(k + 1, qint64(std::ceil(double(m + 1) / perSample)) - 1);
                auto relX = [&axis](qint64 s) { return qint64(double(s * axis.step) * axis.zoom); };
                while (e > k + 1 && relX(e - 1) > m)
                    --e;
                while (e < count && relX(e) <= m)
                    ++e;
                e = std::min({e, count, k + (n - c)});
                const ColumnScan scan = ScanColumn(bytes + c, e - k, high);
                qint64 last0 = 0;
                qint64 last1 = 0;
                axis.SampleSpan(j, e - 1, last0, last1);
                const qint64 b = last1 - h;
                if (scan.edge)
                    edgeAt(a);
                else if (scan.hatch)
                    hatchAt(a);
                if (scan.anyHigh)
                    topLine.Add(a, high ? b : a, top);
                baseLine.Add(a, b, y);
                c += e - k;
                k = e;
                continue;
            }
            const qint64 b = x1 - h;
            if (b < 0) {
                ++k;
                ++c;
                continue;
            }
            if (a > width)
                break;
            if (bytes[c] != 0) {
                if (!high) {
                    high = true;
                    edgeAt(a);
                } else {
                    hatchAt(a);
                }
                topLine.Add(a, b, top);
            } else if (high) {
                high = false;
                edgeAt(a);
            }
            baseLine.Add(a, b, y);
            ++k;
            ++c;
        }
    }
    topLine.Flush();
    baseLine.Flush();
}

bool LinesToRects(const QVector<QLine>& lines, QVector<QRect>& rects)
{
    rects.clear();
    rects.reserve(lines.size());
    for (const QLine& l : lines) {
        QRect r;
        if (l.y1() == l.y2()) {
            r = QRect(std::min(l.x1(), l.x2()), l.y1(), std::abs(l.x2() - l.x1()) + 1, 1);
        } else if (l.x1() == l.x2()) {
            r = QRect(l.x1(), std::min(l.y1(), l.y2()), 1, std::abs(l.y2() - l.y1()) + 1);
            if (!rects.isEmpty()) {
                QRect& last = rects.last();
                // A neighbouring column of the same extent widens the last
                // rectangle; a horizontal one (height 1) never joins.
                if (last.height() > 1 && last.top() == r.top() && last.height() == r.height()
                    && last.right() + 1 == r.left()) {
                    last.setRight(r.left());
                    continue;
                }
            }
        } else {
            return false;
        }
        rects.append(r);
    }
    return true;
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

} // namespace StatusTrace
