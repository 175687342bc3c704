/*
 * Paints the time axis of a Comtrade record and turns mouse, slider, wheel and scroll bar input on
 * it into cursor, zoom and scroll changes. On screen, Draw fills the background, gets the ticks
 * through CollectTicks, writes the labels and then adds the cursors, which consult the labels just
 * written. Positions are first worked out in pixels along the whole record; the screen painters
 * then subtract m_scrollPos, while the printing ones add the origin of the printed piece. When the
 * parent is a CWaveShow, scrolling and wheel zoom go through it; otherwise the widget applies them
 * to itself.
 */
#include "ctimeaxisshow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <climits>
#include <limits>
#include <memory>
#include <cmath>

#include "ccomtradefile.h"
#include "cursorlines.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"
#include "paneutil.h"
#include "timebase.h"
#include "zoomrules.h"

using namespace TimeScale;

namespace {

// Ticks and labels of the screen ruler reach this far beyond its edges, so
// a label that starts just outside still shows its visible part.
constexpr int kWindowSlack = 51;

// The step choice of the segment scales: 5 ms .. 1 s.
constexpr double kSegmentSteps[] = {0.005, 0.020, 0.050, 0.100, 0.200, 0.500, 1.0};
constexpr int kSegmentStepCount = int(sizeof(kSegmentSteps) / sizeof(kSegmentSteps[0]));

QPen RulerPen(const QColor& color)
{
    QPen pen(color, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    return pen;
}

// Pixel lengths of the major and minor step of a segment scale.
void SegmentSteps(double rate, double sampleWidth, double zoom, int firstStep,
                  double& majorLen, double& minorLen)
{
    // Samples in the step times the width of a sample and the zoom. At 1000 samples per second, a
    // width of 2 and a zoom of 1, the 20 ms step is 20 samples or 40 pixels.
    const auto lengthOf = [&](int i) { return rate * kSegmentSteps[i] * sampleWidth * zoom; };
    majorLen = lengthOf(kSegmentStepCount - 1);
    minorLen = sampleWidth;
    for (int i = firstStep; i < kSegmentStepCount; ++i) {
        // The first step spanning at least ten sample widths becomes the major one. At 1000
        // samples per second and zoom 1, 5 ms spans 5 widths and fails, 20 ms spans 20 and wins,
        // so the minor step is 5 ms.
        if (lengthOf(i) >= 10.0 * sampleWidth) {
            majorLen = lengthOf(i);
            // The minor step is the next shorter entry, but never one before firstStep; with none
            // left it falls back to a single sample.
            minorLen = i > firstStep ? lengthOf(i - 1) : sampleWidth;
            return;
        }
    }
    // No step was long enough, so the major one stays at the 1 s set above and the minor one
    // becomes 500 ms.
    minorLen = kSegmentStepCount - 2 >= firstStep ? lengthOf(kSegmentStepCount - 2) : sampleWidth;
}

// Samples between segment-scale ticks of the given pixel length.
int StepSamples(double length, double pitch)
{
    const double m = std::floor(0.5 + length / pitch);
    // Written as a negated test so that NaN, which fails every comparison, also ends up at one
    // sample. A result of at least 1 keeps the tick loops moving forward.
    if (!(m >= 1.0))
        return 1;
    // The cap keeps the conversion within int, also when a tiny or zero pitch makes the quotient
    // huge or infinite.
    return m > 1.0e9 ? 1000000000 : int(m);
}

// Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3, which treats times before and
// after zero alike. NaN and infinity give 0, as converting them to an integer is undefined.
qint64 RoundHalfAway(double v)
{
    if (!std::isfinite(v))
        return 0;
    return qint64(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5));
}

} // namespace

CTimeAxisShow::CTimeAxisShow(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , m_record(nullptr)
    , m_scrollPos(0)
    , m_mouseX(-1)
    , m_rulerFont(QStringLiteral("Arial"), 10)
    , m_scaleFont(QStringLiteral("Arial"), 10)
    , m_printPen(RulerPen(QColor(64, 0, 0)))
    , m_cursorPen(RulerPen(QColor(0, 255, 255)))
    , m_labelBrush(QColor(0, 0, 224))
{
    PaneUtil::PreparePane(this, CWaveToolEnv::GetInstance()->m_timeBackColor);

    // The scroll bar sits at the bottom edge, the drawing area above it.
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Expanding));
    m_scrollBar = new QScrollBar(Qt::Horizontal, this);
    // A provisional range; UpdateScrollRange replaces it once there is a record to measure.
    m_scrollBar->setRange(0, 500);
    m_scrollBar->setSingleStep(100);
    m_scrollBar->setPageStep(500);
    // Without tracking, valueChanged is held back until the handle is released. The sliderMoved
    // connection below keeps the view following during the drag, and valueChanged covers clicks,
    // keys and the final position, so both are needed.
    m_scrollBar->setTracking(false);
    m_scrollBar->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_scrollBar);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &CTimeAxisShow::HoriztalScrollBarMove);
    connect(m_scrollBar, &QScrollBar::sliderMoved, this, &CTimeAxisShow::HoriztalScrollBarMove);

    setCursor(Qt::CrossCursor);
}

// Keeps the pointer without copying the record, so the record must stay alive while it is set
// here. Null is accepted: the scroll range then stays as it was and painting shows just the
// background.
bool CTimeAxisShow::SetData(CComtradeFile* file)
{
    m_record = file;
    UpdateScrollRange();
    update();
    return true;
}

// The range depends on both the record's pixel width and the widget's width, so it has to be set
// again when either changes. If the current value falls outside the new range, Qt moves it inside
// and emits valueChanged, which runs HoriztalScrollBarMove.
void CTimeAxisShow::UpdateScrollRange()
{
    if (!m_record)
        return;
    // A record narrower than the ruler gives a negative end: only 0 remains.
    m_scrollBar->setRange(0, qMax(0, ScrollRangeMax(m_record->TotalWidthX(), width())));
}

// Sets the offset the painters subtract but leaves the scroll bar alone, so calling it from the
// scroll bar's own handler cannot start a signal loop.
void CTimeAxisShow::SetScrollPos(int value)
{
    m_scrollPos = value;
    update();
}

// The widget area without the scroll bar strip, in widget coordinates. Being a QRect, its right
// and bottom are the last pixels inside, which is why the callers compare with <= and >.
QRect CTimeAxisShow::RulerRect() const
{
    QRect r = rect();
    r.setBottom(r.bottom() - kScrollBarHeight);
    return r;
}

// A parent view gets the position first, so that it can scroll its other panes along with the
// ruler.
void CTimeAxisShow::HoriztalScrollBarMove(int value)
{
    if (auto* view = qobject_cast<CWaveShow*>(parentWidget()))
        view->SetScrollPos(value);
    else
        SetScrollPos(value);
}

void CTimeAxisShow::RefreshView(const QList<int>& parts)
{
    if (auto* view = qobject_cast<CWaveShow*>(parentWidget())) {
        for (int part : parts)
            view->UpdateShow(part);
    }
}

// ---- Painting -------------------------------------------------------------

void CTimeAxisShow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Draw returns before painting anything when there is no record, so the background has to be
    // filled here.
    if (!m_record) {
        DrawBackground(&painter);
        return;
    }
    Draw(&painter);
}

// The order matters: the background would cover anything drawn before it, and the cursors need the
// label boxes that DrawTimeRuler collects in order to place their letters.
void CTimeAxisShow::Draw(QPainter* painter)
{
    if (!m_record || !painter)
        return;
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    const CWaveShowAttr& attr = m_record->m_showAttr;
    DrawBackground(painter);
    DrawTimeRuler(painter);
    if (env->m_showBaseLine)
        DrawCursorB(painter, env->m_baseLineColor);
    if (env->m_showTriggerLine)
        DrawTriggerLine(painter, attr.m_triggerLineSample);
    DrawCursorC(painter, env->m_staticLineColor);
    DrawMouseLine(painter);
}

void CTimeAxisShow::DrawBackground(QPainter* painter)
{
    // Raised by one pixel: the fill covers the ruler and only the left
    // outline shows.
    QRect r = rect();
    // A thin outline is drawn on the pixels just beyond the right and bottom of a QRect, which is
    // outside the widget here. Lifting the top moves the upper outline out as well.
    r.setTop(r.top() - 1);
    painter->save();
    painter->setBrush(CWaveToolEnv::GetInstance()->m_timeBackColor);
    painter->drawRect(r);
    painter->restore();
}

// Takes a pixel along the record, with scrolling already added. The result runs from 0 to the
// total inclusive, and the total is one past the last sample, so a caller that needs a real sample
// must bound it again.
int CTimeAxisShow::SampleAtX(qint64 x) const
{
    const int total = m_record->TotalSamples();
    if (x <= 0)
        return 0;
    // Testing the ends first also keeps the narrowing to int below within range for far-off
    // pixels.
    if (x >= m_record->TotalWidthX())
        return total;
    const double s = m_record->XToSample(int(x));
    return int(qBound(0.0, s, double(total)));
}

// Segments follow one another without gaps, each starting at the sum of the counts before it. The
// binary search in SegmentClock relies on this ascending order.
QVector<Segment> CTimeAxisShow::Segments() const
{
    // The record's own segments, as its time base counts them.
    const TimeBase time = m_record->Time();
    QVector<Segment> segments;
    segments.reserve(time.Segments());
    int start = 0;
    for (int k = 0; k < time.Segments(); ++k) {
        Segment s;
        s.start = start;
        s.count = int(time.CountOf(k));
        s.rate = time.RateOf(k);
        segments.append(s);
        start += s.count;
    }
    return segments;
}

namespace {

// The segment a sample lies in and the whole milliseconds from the first
// sample to that segment's start, by the time base's rule.
struct SegmentClock
{
    // A copy of the list, so that the reader functions sharing this clock do not depend on the
    // caller's list staying alive.
    QVector<Segment> segments;
    QVector<qint64> startMs;

    explicit SegmentClock(const QVector<Segment>& segs) : segments(segs)
    {
        // Each start is the sum of the durations before it: segments lasting 40, 60 and 100 ms
        // start at 0, 40 and 100. A negative count adds the duration of zero samples.
        qint64 ms = 0;
        startMs.reserve(segs.size());
        for (const Segment& seg : segs) {
            startMs.append(ms);
            ms += TimeBase::DurationOf(qMax(0, seg.count), seg.rate);
        }
    }
    // Index of the segment sample j lies in; -1 before the first.
    int SegmentOf(int j) const
    {
        // Finds the first segment starting after j and steps back one. With starts 0, 100 and 300,
        // sample 99 gives index 0 and sample 100 gives index 1. Samples past the end belong to the
        // last segment, and an empty list gives -1.
        auto it = std::upper_bound(segments.cbegin(), segments.cend(), j,
                                   [](int v, const Segment& seg) { return v < seg.start; });
        return int(it - segments.cbegin()) - 1;
    }
};

} // namespace

// The returned function yields microseconds from the first sample, without the record's own time
// offset; EvenLabels adds that itself. The clock is shared, so copies of the function stay cheap
// and remain valid after this call returns.
std::function<qint64(int)> CTimeAxisShow::StampReader(const QVector<Segment>& segments) const
{
    // Every sample is placed by the rates, as the cursors read it; the
    // stamps a data file recorded do not move a tick.
    const auto clock = std::make_shared<const SegmentClock>(segments);
    return [clock](int j) -> qint64 {
        const int k = clock->SegmentOf(j);
        if (k < 0)
            return 0;
        const Segment& seg = clock->segments.at(k);
        // A segment starts on a whole millisecond and microseconds count from there: a start at 40
        // ms and 250 microseconds into the segment give 40250.
        return 1000 * clock->startMs.at(k) + TimeBase::MicrosOf(j - seg.start, seg.rate);
    };
}

// The counterpart of StampReader in whole milliseconds, with the first sample's offset included. A
// sample before the first segment reads as the offset alone.
std::function<qint64(int)> CTimeAxisShow::TimeReader(const QVector<Segment>& segments) const
{
    const auto clock = std::make_shared<const SegmentClock>(segments);
    const qint64 offset = m_record->m_firstSampleOffset;
    return [clock, offset](int j) -> qint64 {
        const int k = clock->SegmentOf(j);
        if (k < 0)
            return offset;
        const Segment& seg = clock->segments.at(k);
        return offset + clock->startMs.at(k) + TimeBase::DurationOf(j - seg.start, seg.rate);
    };
}

QVector<Tick> CTimeAxisShow::CollectTicks(Scale scale, bool print, qint64 firstX, qint64 lastX,
                                          qint64 minX, qint64 maxX) const
{
    TickRequest request;
    request.scale = scale;
    request.k = ReductionFactor(m_record->m_showAttr.m_zoomX);
    request.print = print;
    request.segments = Segments();
    const int total = m_record->TotalSamples();
    const int k = request.k;
    // The window is widened by one sample plus the reduction factor on both sides, since SampleAtX
    // truncates and a reduced scale covers several samples at a time. With a factor of 10, an edge
    // at sample 500 starts the search at 489.
    request.firstSample = qBound(0, SampleAtX(firstX) - 1 - k, total);
    request.lastSample = qBound(0, SampleAtX(lastX) + 1 + k, total);
    request.minX = minX;
    request.maxX = maxX;
    request.firstSampleOffset = m_record->m_firstSampleOffset;
    // The record's own sample-to-pixel rule, the one the traces are drawn
    // with, so ticks sit on the samples at every sample width and zoom.
    const CComtradeFile* record = m_record;
    request.sampleX = [record](int j) { return qint64(record->SampleToX(j)); };
    request.stamp = StampReader(request.segments);
    request.time = TimeReader(request.segments);
    // The namespace must be spelled out: inside the class this member's name hides the free
    // function of the same name, and an unqualified call would look no further.
    return TimeScale::CollectTicks(request);
}

void CTimeAxisShow::DrawTimeRuler(QPainter* painter)
{
    // Cleared before the early return, so that cursor letters are never moved aside for labels of
    // an earlier painting.
    m_paintedLabels.clear();
    if (!m_record)
        return;
    const Scale scale = ScaleForZoom(m_record->m_showAttr.m_zoomX);
    const QRect r = RulerRect();
    const int s = m_scrollPos;
    QVector<Tick> ticks;
    if (scale != Scale::None) {
        // The full scale skips samples left of the ruler; the reduced one
        // leaves that to the painter's clipping.
        const qint64 minX = scale == Scale::Full ? s : std::numeric_limits<qint64>::min();
        // Ticks are wanted in record pixels, so the scroll position is added to the ruler's edges
        // here and taken off again when they are drawn.
        ticks = CollectTicks(scale, false, qint64(r.left()) + s - kWindowSlack,
                             qint64(r.right()) + s + kWindowSlack, minX,
                             std::numeric_limits<qint64>::max());
    }

    const QPen oldPen = painter->pen();
    const QFont oldFont = painter->font();
    painter->setPen(RulerPen(CWaveToolEnv::GetInstance()->m_timeForeColor));
    painter->setFont(m_rulerFont);
    QVector<LabelSpot> spots;
    int spotsInView = 0;
    for (const Tick& t : ticks) {
        const int x = int(t.x - s);
        if (t.sampleTick)
            painter->drawLine(x, 0, x, 2);
        // Zero means this kind of tick has no line of its own on this scale; it can still carry
        // the short sample tick or a label.
        const int len = ScreenTickLength(scale, t.kind);
        if (len > 0) {
            painter->drawLine(x, 0, x, len);
            if (scale == Scale::Reduced && t.kind == TickKind::Boundary)
                painter->drawLine(x + 1, 0, x + 1, len);
        }
        if (t.label) {
            spots.append({x, ScreenLabelText(t.labelMs)});
            // Labels in the slack beyond the edges do not count, as they may not be visible. This
            // is counted before WriteLabels drops crowded ones.
            spotsInView += (x >= r.left() && x <= r.right()) ? 1 : 0;
        }
    }
    // Where the period rules leave the ruler with fewer than two labels in
    // view (very coarse or very fine zooms), evenly spaced labels read it.
    if (spotsInView < 2)
        spots = EvenLabels(painter, scale == Scale::None);
    // EvenLabels replaces the whole list rather than adding to it, so the two kinds of label never
    // mix. It draws its own ticks just when there is no scale, because otherwise the loop above
    // has drawn them.
    WriteLabels(painter, spots);
    painter->setPen(oldPen);
    painter->setFont(oldFont);
}

QVector<CTimeAxisShow::LabelSpot> CTimeAxisShow::EvenLabels(QPainter* painter, bool ticks) const
{
    QVector<LabelSpot> spots;
    const int total = m_record->TotalSamples();
    if (total < 2)
        return spots;
    const QRect r = RulerRect();
    const int s = m_scrollPos;
    const QVector<Segment> segments = Segments();
    const auto stamp = StampReader(segments);
    // The offset is kept in milliseconds; widening before the multiplication avoids int overflow.
    const qint64 offsetUs = qint64(m_record->m_firstSampleOffset) * 1000;
    // The samples at the ruler's edges, one sample apart at least.
    const int first = qBound(0, SampleAtX(qint64(r.left()) + s), total - 1);
    int last = qBound(0, SampleAtX(qint64(r.right()) + s), total - 1);
    // At very fine zooms both edges can fall on the same sample. The step below needs a stretch of
    // time to measure, so the next sample is taken in.
    if (last <= first)
        last = qMin(total - 1, first + 1);
    if (last <= first)
        return spots;
    const qint64 firstUs = offsetUs + stamp(first);
    const qint64 lastUs = offsetUs + stamp(last);
    const double spanX = double(m_record->SampleToX(last)) - m_record->SampleToX(first);
    // Both spans are used as a ratio below, so equal or reversed times and a zero width leave the
    // ruler without even labels.
    if (!(lastUs > firstUs) || !(spanX > 0.0))
        return spots;

    // Far enough apart for the widest text of the window and a gap.
    const QFontMetrics metrics(m_rulerFont, painter->device());
    // Both ends are measured because the text grows with digits and a minus sign, and either end
    // may have the longer one.
    const int textWidth = qMax(metrics.horizontalAdvance(ScreenLabelText(firstUs / 1000)),
                               metrics.horizontalAdvance(ScreenLabelText(lastUs / 1000)));
    // Turns the needed label width into time. If 100000 microseconds cover 500 pixels, a pixel is
    // 200; a 36 pixel text plus the gap of 24 then asks for 12000 microseconds.
    const double usPerPixel = double(lastUs - firstUs) / spanX;
    const qint64 step = EvenLabelStepUs((textWidth + 24) * usPerPixel);
    // A fifth of the step between labels (a quarter of a step of 2, 20, ...).
    qint64 decade = 1;
    // Ends at the largest power of ten not above the step: 5000 gives 1000 and a minor step of
    // 1000, while 20 gives 10, a leading digit of 2 and a minor step of 5.
    while (decade <= step / 10)
        decade *= 10;
    const qint64 minor = step / decade == 2 ? step / 4 : step / 5;

    const auto rulerX = [&](qint64 us) {
        return int(qint64(m_record->TimeToX(double(us) / 1000.0)) - s);
    };
    // Integer division truncates toward zero, so each sign needs its own form to round up here and
    // down for the last label. With a step of 1000, a start at 2500 gives 3 and one at -2500 gives
    // -2, while an end at -2500 gives -3.
    const qint64 from = firstUs >= 0 ? (firstUs + step - 1) / step : firstUs / step;
    const qint64 to = lastUs >= 0 ? lastUs / step : (lastUs - step + 1) / step;
    // The second condition limits one painting to 1000 labels, however the step and the window
    // turn out.
    for (qint64 m = from; m <= to && m - from < 1000; ++m) {
        const qint64 us = m * step;
        const int x = rulerX(us);
        spots.append({x, ScreenLabelTextUs(us)});
        if (!ticks)
            continue;
        painter->drawLine(x, 0, x, 6);
        // Steps of 1 or 2 microseconds have a minor step of 0 after the integer division, and
        // without the guard this loop would not end. The minor ticks stop short of the next label,
        // which draws its own.
        for (qint64 k = 1; minor > 0 && k * minor < step; ++k) {
            const qint64 between = us + k * minor;
            if (between <= lastUs) {
                const int bx = rulerX(between);
                painter->drawLine(bx, 0, bx, 4);
            }
        }
    }
    return spots;
}

// Measures with the font set on the painter, so the caller must select the ruler font first. Spots
// are expected from left to right, as each label is checked just against the last one written.
void CTimeAxisShow::WriteLabels(QPainter* painter, const QVector<LabelSpot>& spots)
{
    const QRect r = RulerRect();
    const QFontMetrics metrics = painter->fontMetrics();
    int lastRight = kNoLabel;
    for (const LabelSpot& spot : spots) {
        const int width = metrics.horizontalAdvance(spot.text);
        const int left = ScreenLabelLeft(spot.x, width, r.left(), r.right());
        // A label that would not show whole, or would run into the one
        // before, is left out: a clipped "-100" would read "100".
        if (left == kNoLabel || !KeepsLabelGap(left, lastRight))
            continue;
        // The recorded box is as wide as the text itself, so DrawCursor tests what is really
        // covered. The drawing rectangle is wider, which keeps the text from being cut.
        const QRect box(left, 7, width, metrics.height());
        painter->drawText(QRect(left, 7, 50 + width, 50), Qt::AlignLeft | Qt::TextSingleLine,
                          spot.text);
        m_paintedLabels.append({spot.x, spot.text, box});
        // Moved on for written labels alone, so a dropped label does not push out the one after
        // it.
        lastRight = box.right();
    }
}

int CTimeAxisShow::CursorX(double sample) const
{
    const int total = m_record->TotalSamples();
    const int totalWidth = m_record->TotalWidthX();
    // The record's end is the default, kept for NaN, infinity and positions outside. With 1000
    // samples, 999.9 becomes sample 999 and 1000.0 stays at the end, while -0.4 truncates to
    // sample 0.
    int sampleX = totalWidth;
    // Truncated like the stored index; a cursor outside the record is drawn
    // at the record's end.
    if (std::isfinite(sample) && sample > -1.0 && sample < double(total))
        sampleX = m_record->SampleToX(int(sample));
    return MarkerRulerX(sampleX, totalWidth, m_scrollPos);
}

void CTimeAxisShow::DrawCursor(QPainter* painter, const QColor& color, double sample,
                               const QString& letter, bool cursorPen)
{
    if (!m_record)
        return;
    const int x = CursorX(sample);
    const QRect r = RulerRect();
    // A cursor scrolled out of view is left out altogether, including its letter.
    if (x < r.left() || x > r.right())
        return;
    const QPen oldPen = painter->pen();
    // The flag chooses the pen's style; the colour passed in replaces the pen's own in either
    // case.
    QPen pen = cursorPen ? m_cursorPen : RulerPen(color);
    pen.setColor(color);
    painter->setPen(pen);
    painter->drawLine(x, 0, x, 8);
    // The letter stands under the labels when it would cover one.
    QRect letterBox(x - 5, 8, 12, 12);
    // These are the boxes of the current painting, so this must run after DrawTimeRuler. The first
    // overlap is enough, as the letter has just one other place to go.
    for (const PaintedLabel& label : qAsConst(m_paintedLabels)) {
        if (label.box.intersects(letterBox)) {
            letterBox.moveBottom(r.bottom());
            break;
        }
    }
    painter->drawText(letterBox, Qt::AlignHCenter | Qt::AlignVCenter, letter);
    painter->setPen(oldPen);
}

void CTimeAxisShow::DrawCursorB(QPainter* painter, const QColor& color)
{
    if (m_record)
        DrawCursor(painter, color, m_record->m_showAttr.m_lineBSample, QStringLiteral("B"), false);
}

void CTimeAxisShow::DrawCursorC(QPainter* painter, const QColor& color)
{
    if (m_record)
        DrawCursor(painter, color, m_record->m_showAttr.m_lineCSample, QStringLiteral("C"), true);
}

// Runs the full height of the ruler and is red whatever the colour settings, unlike the short
// cursor marks. A sample outside the record puts it at the record's end, by the rule in CursorX.
void CTimeAxisShow::DrawTriggerLine(QPainter* painter, double sample)
{
    if (!m_record)
        return;
    const int x = CursorX(sample);
    const QRect r = RulerRect();
    if (x < r.left() || x > r.right())
        return;
    const QPen oldPen = painter->pen();
    QPen pen = m_cursorPen;
    pen.setColor(QColor(255, 0, 0));
    painter->setPen(pen);
    painter->drawLine(x, 0, x, r.bottom());
    painter->setPen(oldPen);
}

void CTimeAxisShow::DrawMouseLine(QPainter* painter)
{
    // Positions below 1 mean there is no line to draw; the constructor starts with -1.
    if (m_mouseX < 1)
        return;
    const QRect r = RulerRect();
    const QPen oldPen = painter->pen();
    const QPainter::CompositionMode oldMode = painter->compositionMode();
    painter->setCompositionMode(QPainter::CompositionMode_Xor);
    painter->setPen(RulerPen(CWaveToolEnv::GetInstance()->m_moveLineColor));
    painter->drawLine(m_mouseX, r.top(), m_mouseX, r.bottom());
    painter->setPen(oldPen);
    // The painter belongs to the caller, and later drawing would otherwise go on in Xor mode.
    painter->setCompositionMode(oldMode);
}

// ---- Mouse and wheel ------------------------------------------------------

bool CTimeAxisShow::MoveCursorTo(int no, int recordX)
{
    // Number 1 stands for line B and 2 for line C; another number is refused with false.
    // Repainting and telling the view are left to the callers.
    if (!m_record || (no != 1 && no != 2))
        return false;
    CursorLines::PlaceAtX(*m_record, no == 1 ? CursorLines::LineB : CursorLines::LineC, recordX);
    return true;
}

void CTimeAxisShow::doMousePress(QMouseEvent* e)
{
    if (!m_record || !e)
        return;
    // The left button moves line C and the right one line B. The press is turned into a record
    // pixel first, because the ruler may be scrolled.
    const int x = PressRecordX(e->x(), m_scrollPos, m_record->TotalWidthX());
    if (e->button() == Qt::LeftButton)
        MoveCursorTo(2, x);
    else if (e->button() == Qt::RightButton)
        MoveCursorTo(1, x);
}

void CTimeAxisShow::doMouseRelease(QMouseEvent*)
{
}

void CTimeAxisShow::doMouseMove(QMouseEvent* e)
{
    // The pointer is read but nothing follows it on the ruler.
    Q_UNUSED(e);
}

void CTimeAxisShow::OnMousePressEvent(QMouseEvent* e)
{
    // A null event moves nothing, yet the repaint and the view's notification below still take
    // place.
    doMousePress(e);
    update();
    if (auto* view = qobject_cast<CWaveShow*>(parentWidget()))
        view->CursorsChanged();
    if (e)
        QWidget::mousePressEvent(e);
}

void CTimeAxisShow::OnMouseReleaseEvent(QMouseEvent* e)
{
    doMouseRelease(e);
    if (e)
        QWidget::mouseReleaseEvent(e);
}

void CTimeAxisShow::OnMouseMoveEvent(QMouseEvent* e)
{
    // A ruler without a parent ignores movement entirely and is not repainted for it.
    if (!parentWidget())
        return;
    doMouseMove(e);
    update();
}

void CTimeAxisShow::OnSliderMove(int no, int pos)
{
    if (!m_record)
        return;
    // An unknown cursor number stops here, so the view hears of a change just when a cursor was
    // placed.
    if (!MoveCursorTo(no, SliderRecordX(pos, m_scrollPos, m_record->TotalWidthX())))
        return;
    update();
    if (auto* view = qobject_cast<CWaveShow*>(parentWidget()))
        view->CursorsChanged();
}

void CTimeAxisShow::wheelEvent(QWheelEvent* event)
{
    if (!m_record) {
        // The base class ignores the event, which lets the parent widget have the wheel.
        QWidget::wheelEvent(event);
        return;
    }
    const QPoint angle = event->angleDelta();
    // The vertical angle wins; the horizontal one serves tilting wheels and sideways gestures,
    // where the vertical angle is 0.
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    if (auto* view = qobject_cast<CWaveShow*>(parentWidget())) {
        view->WheelTimeZoom(delta);
    } else {
        // Standing alone, the ruler changes the record's zoom itself. The record's pixel width
        // changes with it, so the scroll range must be set again afterwards.
        m_record->m_showAttr.m_zoomX =
            ZoomRules::WheelTimeZoom(m_record->m_showAttr.m_zoomX, delta);
        UpdateScrollRange();
    }
    RefreshView({CWaveShow::PartAnalogue, CWaveShow::PartDigital, CWaveShow::PartTimeAxis});
    event->accept();
}

// ---- Printing -------------------------------------------------------------

void CTimeAxisShow::PrintRect(QRect& rect) const
{
    // Without a record the caller's rectangle keeps its old value, so it should be initialised
    // beforehand.
    if (!m_record)
        return;
    rect = QRect(0, 0, m_record->TotalWidthX(), kPrintStripHeight);
}

// The piece is given in record pixels and the origin is added to every drawn position, so a wide
// record can be printed in parts. The scroll position plays no role in print.
void CTimeAxisShow::PrintTimeRuler(QPainter* painter, const QRect& piece, const QPoint& origin,
                                   bool, bool above)
{
    m_printedLabels.clear();
    if (!m_record || !painter)
        return;
    const QPen oldPen = painter->pen();
    const QFont oldFont = painter->font();
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(9);
    QPen pen = m_printPen;
    painter->setPen(pen);
    painter->setFont(font);
    painter->setBrush(m_labelBrush);

    // Above the traces, the baseline is the last row of the strip and ticks point up 5 pixels;
    // below them, it is row 0 and ticks point down 6.
    const int baseY = origin.y() + (above ? kPrintStripHeight - 1 : 0);
    const int tipY = origin.y() + (above ? kPrintStripHeight - 6 : 6);
    const int ox = origin.x();
    const int totalWidth = m_record->TotalWidthX();
    // Cut to both the piece and the record, so the baseline does not run on past the last sample.
    painter->drawLine(ox + qMax(piece.left(), 0), baseY, ox + qMin(piece.right(), totalWidth),
                      baseY);

    const Scale scale = ScaleForZoom(m_record->m_showAttr.m_zoomX);
    if (scale != Scale::None) {
        const QVector<Tick> ticks =
            CollectTicks(scale, true, qint64(piece.left()) - kWindowSlack,
                         qint64(piece.right()) + kWindowSlack, piece.left(), piece.right());
        const int labelShift = scale == Scale::Full ? -10 : -5;
        const QColor boundaryText(0, 0, 224);
        const QColor labelText(0, 0, 64);
        // Measured for the painter's own device, as a printer's resolution can give other text
        // widths than the screen.
        const QFontMetrics metrics(font, painter->device());
        int lastRight = kNoLabel;
        for (const Tick& t : ticks) {
            const int x = ox + int(t.x);
            painter->drawLine(x, baseY, x, tipY);
            if (t.kind == TickKind::Boundary)
                painter->drawLine(x + 1, baseY, x + 1, tipY);
            if (t.label) {
                // As on screen, a label that would run into the one before
                // is left out.
                const QString text = PrintLabelText(t.labelMs);
                const QRect box(x + labelShift, origin.y() + 8, metrics.horizontalAdvance(text),
                                metrics.height());
                // The tick is already drawn at this point, so a crowded label costs the text
                // alone. The last right edge stays with the label really printed.
                if (!KeepsLabelGap(box.left(), lastRight))
                    continue;
                lastRight = box.right();
                m_printedLabels.append({x, text, box});
                pen.setColor(t.kind == TickKind::Boundary ? boundaryText : labelText);
                painter->setPen(pen);
                painter->drawText(QRect(x + labelShift, origin.y() + 8, 50, 50),
                                  Qt::AlignLeft | Qt::TextSingleLine, text);
                // The ticks after a label keep the label colour.
                pen.setColor(labelText);
                painter->setPen(pen);
            }
        }
    }
    painter->setPen(oldPen);
    painter->setFont(oldFont);
}

// ---- Alternative scales ---------------------------------------------------

int CTimeAxisShow::ScaleOriginX() const
{
    // The two alternative scales start beside the name column, so pixel 0 of the record lies this
    // far into the ruler before scrolling.
    if (auto* view = qobject_cast<CWaveShow*>(parentWidget()))
        return view->m_nameWidth + 3;
    return CWaveToolEnv::GetInstance()->m_leftMargin + 3;
}

double CTimeAxisShow::SegmentPitch() const
{
    // The record's own per-sample pixel distance, never below one pixel.
    const double p = m_record->Time().Rule().Pitch();
    // NaN fails the comparison and infinity the second test, so both give 1. DrawSegmentScale and
    // PrintSegmentScale divide by the result, which therefore must not be zero.
    return (p >= 1.0 && std::isfinite(p)) ? p : 1.0;
}

void CTimeAxisShow::DrawCaption(QPainter* painter, int x, int pointSize)
{
    QFont caption = QApplication::font();
    // A font sized in pixels reports a point size of -1, which must not be set; the application
    // font then keeps its own size. The font stays changed afterwards, so the callers wrap this in
    // save and restore.
    if (pointSize > 0)
        caption.setPointSize(pointSize);
    painter->setFont(caption);
    painter->drawText(QPoint(x, 15), tr("Timestamp"));
}

void CTimeAxisShow::DrawTimestampScale(QPainter* painter)
{
    if (!m_record || !painter)
        return;
    // Read before the ruler font is selected, because the caption follows the size the caller had
    // set.
    const int pointSize = painter->font().pointSize();
    painter->save();
    painter->setPen(RulerPen(CWaveToolEnv::GetInstance()->m_timeForeColor));
    painter->setFont(m_rulerFont);
    painter->setBackgroundMode(Qt::TransparentMode);

    const QRect r = RulerRect();
    const int x0 = ScaleOriginX();
    const int s = m_scrollPos;
    const qint64 totalWidth = m_record->TotalWidthX();
    const qint64 shift = qint64(x0) - s; // ruler x = record x + shift
    painter->drawLine(int(qMax<qint64>(r.left(), shift)), 0,
                      int(qMin<qint64>(r.right(), shift + totalWidth)), 0);

    const QVector<Segment> segments = Segments();
    const auto stamp = StampReader(segments);
    const int total = m_record->TotalSamples();
    // Taking the shift off turns ruler edges back into record pixels. Two extra samples and the
    // slack keep labels that begin just outside the window.
    const int first = qBound(0, SampleAtX(qint64(r.left()) - shift - kWindowSlack) - 2, total);
    const int last = qBound(0, SampleAtX(qint64(r.right()) - shift + kWindowSlack) + 2, total);
    const auto label = [&](qint64 x, qint64 ms) {
        painter->drawText(QRect(int(x) - 5, 18, 50, 50), Qt::AlignLeft | Qt::TextSingleLine,
                          ScreenLabelText(ms));
    };

    const double pitch = m_record->Time().Rule().Pitch();
    // Labelled ticks come about 20 pixels apart in whole samples: a pitch of 3 gives 7 samples, or
    // 21 pixels.
    const int n = pitch > 0.0 ? StepSamples(20.0, pitch) : 1;
    int previousCount = 0;
    for (int k = 0; k < segments.size(); ++k) {
        const Segment& seg = segments.at(k);
        const int end = seg.start + seg.count;
        // What the previous segment left over after its last full group is carried on. With groups
        // of 10 and a first segment of 25 samples, 5 remain, so the next labelled tick is at
        // sample 30 instead of 35.
        const int rest = k == 0 ? 0 : previousCount % n;
        // Stored before the skip below, since a segment outside the window still decides where the
        // next one's ticks fall.
        previousCount = seg.count;
        if (seg.start >= last || end < first)
            continue;
        for (int j = qMax(seg.start, first); j < qMin(end, last); ++j) {
            const qint64 rx = m_record->SampleToX(j);
            const int x = int(rx + shift);
            // Judged by the record pixel instead of the ruler pixel, so the same samples keep
            // their ticks while scrolling.
            if (rx % 2 == 0)
                painter->drawLine(x, 0, x, 5);
            // Segment starts and the very last sample get a taller double line and a label
            // wherever the regular groups fall.
            if (j == seg.start || (k == segments.size() - 1 && j == end - 1)) {
                painter->drawLine(x, 0, x, 12);
                painter->drawLine(x + 1, 0, x + 1, 12);
                label(x, stamp(j) / 1000);
            }
        }
        // Labelled ticks every n samples, only those in the window.
        const qint64 iFirst = qMax<qint64>(1, (qint64(first) - seg.start + rest) / n);
        // Starting at 1 skips the segment start, which is marked already. A segment of 40 samples
        // in groups of 10 with nothing carried over allows i = 4, which lands on the segment's end
        // and is stopped by the check in the loop.
        const qint64 iLast = qMin<qint64>(seg.count / n, (qint64(last) - seg.start + rest) / n);
        for (qint64 i = iFirst; i <= iLast; ++i) {
            const qint64 j = seg.start + i * n - rest;
            if (j >= end)
                break;
            if (j < first || j >= last)
                continue;
            const int x = int(m_record->SampleToX(int(j)) + shift);
            painter->drawLine(x, 0, x, 12);
            label(x, m_record->SampleToTime(int(j)));
        }
    }
    DrawCaption(painter, int(shift) - 10, pointSize);
    painter->restore();
}

void CTimeAxisShow::DrawSegmentScale(QPainter* painter)
{
    if (!m_record || !painter)
        return;
    const int pointSize = painter->font().pointSize();
    painter->save();
    painter->setPen(RulerPen(CWaveToolEnv::GetInstance()->m_timeForeColor));
    painter->setFont(m_rulerFont);
    painter->setBackgroundMode(Qt::TransparentMode);

    const CWaveShowAttr& attr = m_record->m_showAttr;
    const QRect r = RulerRect();
    const int x0 = ScaleOriginX();
    const int s = m_scrollPos;
    const double p = SegmentPitch();
    const double sw = attr.m_sampleWidth;
    const QVector<Segment> segments = Segments();
    for (int k = 0; k < segments.size(); ++k) {
        const Segment& seg = segments.at(k);
        const qint64 sx = qint64(x0) + m_record->SegmentStartX(k);
        const qint64 ex = qint64(x0) + m_record->SegmentEndX(k);
        // Ruler positions are compared after scrolling, with the slack left for labels that reach
        // in from outside.
        if (sx - s > r.right() + kWindowSlack || ex - s < r.left() - kWindowSlack)
            continue;
        // Sample ticks, only over the visible part.
        const qint64 n = qint64((ex - sx) / p + 0.5) + 1;
        // Jumps to one tick before the left edge instead of walking from the segment start. With a
        // pitch of 4, the segment at 40 and the view scrolled to 1000, it begins at tick 239.
        const qint64 iFirst = qMax<qint64>(0, qint64((r.left() + s - sx) / p) - 1);
        for (qint64 i = iFirst; i < n; ++i) {
            // Each position is computed from its index and then rounded, so a fractional pitch
            // does not build up an error along the segment.
            const qint64 x = qint64(0.5 + i * p) + sx;
            if (x > ex || x - s > r.right())
                break;
            painter->drawLine(int(x - s), 0, int(x - s), 6);
        }
        painter->drawLine(int(sx - s), 0, int(sx - s), 24);
        painter->drawLine(int(ex - s), 0, int(ex - s), 24);

        painter->setFont(m_scaleFont);
        painter->setBrush(m_labelBrush);
        const QRect startBox(int(sx - s), 18, 50, 50);
        painter->drawText(startBox, Qt::AlignLeft | Qt::TextSingleLine,
                          ScreenLabelText(m_record->SegmentStartTime(k)));
        if (k == segments.size() - 1) {
            // The end time sits a little higher at the segment's end.
            const QRect endBox(int(ex - s), 13, 50, startBox.bottom() - 13 + 1);
            painter->drawText(endBox, Qt::AlignLeft | Qt::TextSingleLine,
                              ScreenLabelText(m_record->SegmentEndTime(k)));
        }

        double majorLen = 0.0;
        double minorLen = 0.0;
        // Rates up to 50 per second begin at the 100 ms step. At 50 per second a sample lasts 20
        // ms, so the 5 ms step would be a quarter of a sample.
        SegmentSteps(seg.rate, sw, attr.m_zoomX, seg.rate <= 50.0 ? 3 : 0, majorLen, minorLen);
        const auto ticks = [&](double length, int height, bool labelled) {
            // Lengths are rounded to whole samples, so these ticks fall in with the sample ticks.
            // A length of 50 at a pitch of 4 becomes 13 samples, or 52 pixels.
            const int m = StepSamples(length, p);
            const double spacing = p * m;
            // Index 0 is the segment start, which has its tall line already. Beginning near the
            // window avoids walking through a long segment.
            qint64 i = qMax<qint64>(1, qint64((r.left() + s - sx - kWindowSlack) / spacing));
            for (;; ++i) {
                const qint64 x = qint64(0.5 + i * spacing) + sx;
                // Ticks stop five sample widths before the segment's end, leaving room for the end
                // line and the label there. Positions rise with the index, so the loop can end at
                // the first one too far.
                if (x + 5.0 * sw > ex || x - s > r.right() + kWindowSlack)
                    break;
                painter->drawLine(int(x - s), 0, int(x - s), height);
                if (labelled) {
                    // The time is looked up by record pixel, so the scale's origin has to be taken
                    // off first.
                    const qint64 ms = RoundHalfAway(m_record->XToTime(int(x - x0)));
                    painter->drawText(QRect(int(x - s) - 5, 18, 50, 50),
                                      Qt::AlignLeft | Qt::TextSingleLine, ScreenLabelText(ms));
                }
            }
        };
        // A minor step of one sample would repeat the sample ticks drawn above.
        if (StepSamples(minorLen, p) > 1)
            ticks(minorLen, 10, false);
        ticks(majorLen, 12, true);
    }
    DrawCaption(painter, x0 - s - 10, pointSize);
    painter->restore();
}

void CTimeAxisShow::PrintSegmentScale(QPainter* painter, const QRect& piece, const QPoint& origin,
                                      bool above)
{
    if (!m_record || !painter)
        return;
    painter->save();
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    painter->setFont(font);
    painter->setPen(m_printPen);
    // Above the traces the text is aligned to the bottom of its box, toward the baseline; below
    // them, to the top.
    const int flags = Qt::AlignLeft | Qt::TextSingleLine | (above ? Qt::AlignBottom : Qt::AlignTop);
    const int ox = origin.x();
    const int oy = origin.y();
    const int baseY = oy + (above ? kPrintStripHeight - 1 : 0);
    const int tipY = oy + (above ? kPrintStripHeight - 6 : 6);
    const CWaveShowAttr& attr = m_record->m_showAttr;
    const double p = SegmentPitch();
    const double sw = attr.m_sampleWidth;
    const QVector<Segment> segments = Segments();
    for (int k = 0; k < segments.size(); ++k) {
        const Segment& seg = segments.at(k);
        const qint64 sx = m_record->SegmentStartX(k);
        const qint64 ex = m_record->SegmentEndX(k);
        // A segment touching the piece at a single pixel is still drawn, so a boundary on the seam
        // between two pieces is not lost.
        if (ex < piece.left() || sx > piece.right())
            continue;
        painter->drawLine(int(ox + sx), baseY, int(ox + sx), tipY);
        painter->drawLine(int(ox + ex), baseY, int(ox + ex), tipY);
        const int textTop = oy + (above ? 3 : 7);
        painter->drawText(QRect(int(ox + sx), textTop, 50, 50), flags,
                          QString::number(m_record->SegmentStartTime(k)));
        if (k == segments.size() - 1)
            painter->drawText(QRect(int(ox + ex), textTop, 50, 50), flags,
                              QString::number(m_record->SegmentEndTime(k)));

        double majorLen = 0.0;
        double minorLen = 0.0;
        // The print uses the major length alone, and the step search starts at 5 ms for every
        // rate.
        SegmentSteps(seg.rate, sw, attr.m_zoomX, 0, majorLen, minorLen);
        const int m = StepSamples(majorLen, p);
        const double spacing = p * m;
        // The division truncates, so the first tick can lie left of the piece. With the piece at
        // 1000, the segment at 100 and a spacing of 52, index 17 gives 984, which is skipped
        // below, and index 18 gives 1036.
        qint64 i = qMax<qint64>(1, qint64((piece.left() - sx) / spacing));
        for (;; ++i) {
            const qint64 x = qint64(0.5 + i * spacing) + sx;
            if (x + 5.0 * sw > ex || x > piece.right())
                break;
            if (x < piece.left())
                continue;
            painter->drawLine(int(ox + x), baseY, int(ox + x), tipY);
            // Scrolling and scale origin do not enter here, so the position is already the record
            // pixel that XToTime expects.
            const qint64 ms = RoundHalfAway(m_record->XToTime(int(x)));
            const QRect box = above ? QRect(int(ox + x) - 5, oy + 3, 30, 20)
                                    : QRect(int(ox + x) - 5, oy + 7, 20, 20);
            painter->drawText(box, flags, QString::number(ms));
        }
    }
    painter->restore();
}
