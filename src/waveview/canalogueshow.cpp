#include "canalogueshow.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "ccomtradefile.h"
#include "clabelsetdlg.h"
#include "ctimeaxisshow.h"
#include "linestylecodes.h"
#include "cursorlines.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"
#include "paneutil.h"
#include "parallelwork.h"
#include "safecast.h"
#include "statustrace.h"
#include "tracecolors.h"
#include "tracegeometry.h"
#include "traceraster.h"
#include "wavelayout.h"
#include "widevectors.h"
#include "zoomrules.h"

using TraceGeometry::SampleSpacing;
using TraceGeometry::Segment;

namespace {

// Segments slower than this are drawn as bars.
constexpr double kBarRateLimit = 100.1;
// Columns of thinned traces in one paint from which their offsets are worked
// out on several threads.
constexpr qint64 kParallelColumns = 4096;
// Lines are handed to the painter in batches of this many.
constexpr int kLineBatch = 4096;
// Trace offsets are kept within this many pixels of the baseline; far
// beyond any screen or page, and safe for the painter's arithmetic.
constexpr double kMaxOffset = 1 << 22;

// trunc(d) kept within +-kMaxOffset; NaN counts as 0.
int TruncOffset(double d)
{
    if (std::isnan(d))
        return 0;
    // The conversion to int truncates toward zero, as trunc does.
    return int(std::max(-kMaxOffset, std::min(kMaxOffset, d)));
}

double RawValue(const CAnaChannel& channel, qint64 sample)
{
    double v = 0.0;
    channel.GetValue(int(sample), 0, v);
    return v;
}

// Offset from the baseline of a sample's value (0 for a sample the channel
// does not hold), the trace's scale, divisor and height factor applied.
int SampleOffset(const CAnaChannel& channel, qint64 sample, double scale, double divisor,
                 double zoom)
{
    return TruncOffset(scale * RawValue(channel, sample) / divisor * zoom);
}

// The bands of the layout that hold a printed channel, stacked from y = 0.
QVector<WaveLayout::AnalogBand> PrintBands(const CComtradeFile& record)
{
    const CWaveShowAttr& attr = record.m_showAttr;
    QVector<WaveLayout::AnalogBand> counted;
    int top = 0;
    for (WaveLayout::AnalogBand band : WaveLayout::AnalogBands(attr, record.m_analogCount, 0)) {
        const bool printed = std::any_of(band.channels.cbegin(), band.channels.cend(),
                                         [&attr](int j) { return attr.m_anaPrinted[j] != 0; });
        if (!printed)
            continue;
        band.top = top;
        top += band.height;
        counted.append(band);
    }
    return counted;
}

// Thinned columns give the very pixels of the full trace for solid lines
// one pixel wide (the painter's cosmetic lines: each line covers exactly the
// pixels from one end to the other). Dashes depend on every line's length,
// and wide strokes are filled as polygons whose edges may round differently,
// so those keep every sample.
bool Thinnable(const QPen& pen)
{
    // Opaque too: lines that overlap then give the same pixels as one line.
    return pen.style() == Qt::SolidLine && pen.widthF() <= 1.0 && pen.color().alpha() == 255;
}

// A solid pen w wide with square caps strokes a vertical line as the
// rectangle w wide centred on it that reaches w / 2 past both ends. Under a
// transform that keeps rectangles upright (pages: a scale to the device) the
// painter fills that rectangle a row at a time, where it strokes the line as
// a polygon a scanline at a time, many times slower for the tall column lines
// of a thinned trace on a printed page. Only for a pen wider than a device
// pixel both ways: a cosmetic pen, or one the scale makes a pixel wide or
// less, is drawn as a one-pixel line from end to end, which keeps its lines.
bool ColumnsAsRects(const QPainter* painter, const QPen& pen)
{
    if (pen.style() != Qt::SolidLine || pen.capStyle() != Qt::SquareCap || pen.isCosmetic()
        || pen.brush().style() != Qt::SolidPattern)
        return false;
    const QTransform t = painter->deviceTransform();
    if (t.type() > QTransform::TxScale)
        return false;
    return pen.widthF() * std::min(std::abs(t.m11()), std::abs(t.m22())) > 1.0;
}

} // namespace

CAnalogueShow::CAnalogueShow(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags),
      m_nCompareY(-1),
      m_pWaveFile(nullptr),
      m_nSelLabel(-1),
      m_font(QStringLiteral("Arial"), 10),
      m_nPointerX(-1),
      m_nVScroll(0),
      m_nHScroll(0),
      m_thinColumns(true)
{
    const QColor penColours[8] = {QColor(224, 224, 224), QColor(192, 192, 192),
                                  QColor(0, 0, 128),     QColor(255, 0, 0),
                                  QColor(128, 128, 128), QColor(0, 255, 255),
                                  QColor(255, 255, 255), QColor(0, 0, 0)};
    for (int i = 0; i < 8; ++i)
        m_pen[i] = QPen(penColours[i], 1, Qt::SolidLine);

    PaneUtil::PreparePane(this, CWaveToolEnv::GetInstance()->m_waveBackColor);
    // The paint fills the pane itself: the wave background covers all but
    // its last column, so filling the whole pane first would write every
    // pixel twice.
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_pScrollBar = PaneUtil::AddVerticalScrollBar(this, 10);
    connect(m_pScrollBar, &QScrollBar::valueChanged, this, &CAnalogueShow::VerticalScrollBarMove);
    connect(m_pScrollBar, &QScrollBar::sliderMoved, this, &CAnalogueShow::VerticalScrollBarMove);

    setCursor(Qt::CrossCursor);
    // The traces' pixels go straight into the paint's image where they can.
    m_raster.SetWriteThrough(true);
}

CWaveShow* CAnalogueShow::View() const
{
    return qobject_cast<CWaveShow*>(parentWidget());
}

bool CAnalogueShow::SetWaveFile(CComtradeFile* file)
{
    m_pWaveFile = file;
    DropLabelPick();
    UpdateScrollRange();
    update();
    return true;
}

void CAnalogueShow::SetVScrollPos(int offset)
{
    m_nVScroll = offset;
    update();
}

void CAnalogueShow::SetHScrollPos(int offset)
{
    m_nHScroll = offset;
    update();
}

void CAnalogueShow::UpdateScrollRange()
{
    if (!m_pWaveFile)
        return;
    const int content =
        WaveLayout::AnalogContentHeight(m_pWaveFile->m_showAttr, m_pWaveFile->m_analogCount);
    m_pScrollBar->setRange(0, qMax(0, content - height()));
}

void CAnalogueShow::VerticalScrollBarMove(int value)
{
    setCursor(Qt::PointingHandCursor);
    if (CWaveShow* view = View())
        view->SetAnaVScroll(value);
    else
        SetVScrollPos(value);
}

// ---- marks ----

int CAnalogueShow::PickedLabel()
{
    if (m_nSelLabel < 0)
        return -1;
    if (!m_pWaveFile || m_nSelLabel >= m_pWaveFile->m_labels.size()
        || !SameMark(m_pWaveFile->m_labels.at(m_nSelLabel), m_selLabel)) {
        DropLabelPick();
        return -1;
    }
    return m_nSelLabel;
}

void CAnalogueShow::DropLabelPick()
{
    m_nSelLabel = -1;
    m_selLabel = WAVELABEL();
}

void CAnalogueShow::OnDelLabel()
{
    const int picked = PickedLabel();
    if (!m_pWaveFile || picked < 0)
        return;
    const WAVELABEL target = m_pWaveFile->m_labels.at(picked);
    RemoveFirstSameMark(m_pWaveFile->m_labels, target);
    DropLabelPick();
    if (CWaveShow* view = View())
        view->MarksChanged();
    else
        update();
}

void CAnalogueShow::OnModLabel()
{
    const int picked = PickedLabel();
    if (!m_pWaveFile || picked < 0)
        return;
    // The editor works on a copy, written back only when the pick still
    // names the same mark afterwards.
    WAVELABEL edited = m_pWaveFile->m_labels.at(picked);
    if (!CLabelSetDlg::EditMark(this, m_pWaveFile, &edited) || PickedLabel() != picked)
        return;
    m_pWaveFile->m_labels[picked] = edited;
    m_selLabel = edited;
}

// ---- mouse ----

int CAnalogueShow::RecordX(int paneX) const
{
    const qint64 x = qint64(paneX) + m_nHScroll;
    return ClampToInt(std::max<qint64>(0, std::min<qint64>(x, m_pWaveFile->TotalWidthX())));
}

void CAnalogueShow::OnMousePressEvent(QMouseEvent* e)
{
    CWaveShow* view = View();
    const int mode = view ? view->MouseMode() : 3;
    if (mode == 0 || mode == 1) {
        // Band zoom: the pressed channel's band grows or shrinks.
        if (e->button() == Qt::LeftButton) {
            if (view) {
                view->HitTestAnaName(m_nVScroll, e->pos().y());
                // The band zoom slots belong to the view's commands.
                QMetaObject::invokeMethod(view, mode == 0 ? "OnAnaAreaIn" : "OnAnaAreaOut");
            }
        } else if (view) {
            view->SetMouseMode(3);
        }
        QWidget::mousePressEvent(e);
        return;
    }

    if (e->button() == Qt::LeftButton && m_pWaveFile) {
        if (PickedLabel() >= 0) {
            DropLabelPick();
            update();
            QWidget::mousePressEvent(e);
            return;
        }
        const QPoint p(e->pos().x() + m_nHScroll, e->pos().y() + m_nVScroll);
        if (const WAVELABEL* hit = m_pWaveFile->LabelAt(p)) {
            const QList<WAVELABEL>& labels = m_pWaveFile->m_labels;
            for (int i = 0; i < labels.size(); ++i) {
                if (&labels.at(i) == hit) {
                    m_nSelLabel = i;
                    m_selLabel = *hit;
                    break;
                }
            }
            update();
            QWidget::mousePressEvent(e);
            return;
        }
    }

    doMousePress(e);
    if (view) {
        view->CursorsChanged();
    } else {
        update();
    }
    QWidget::mousePressEvent(e);
}

void CAnalogueShow::doMousePress(QMouseEvent* e)
{
    if (!m_pWaveFile)
        return;
    // The record's last pixels lie past its last sample; a click there
    // lands on the last sample.
    const int x = RecordX(e->pos().x());
    if (e->button() == Qt::LeftButton)
        CursorLines::PlaceAtX(*m_pWaveFile, CursorLines::LineC, x);
    else if (e->button() == Qt::RightButton
             && !(e->modifiers() & Qt::ControlModifier))
        // With Control held the right button opens the context menu instead.
        CursorLines::PlaceAtX(*m_pWaveFile, CursorLines::LineB, x);
}

void CAnalogueShow::OnMouseMoveEvent(QMouseEvent* e)
{
    setCursor(Qt::CrossCursor);
    CWaveShow* view = View();
    const int mode = view ? view->MouseMode() : 3;
    if (mode != 0 && mode != 1 && m_pWaveFile) {
        const int picked = PickedLabel();
        if (picked >= 0) {
            WAVELABEL& label = m_pWaveFile->m_labels[picked];
            label.m_sample = int(m_pWaveFile->XToSample(RecordX(e->pos().x())));
            const double zoom = m_pWaveFile->m_showAttr.m_anaZoom;
            if (zoom != 0.0)
                label.m_offsetY = double(e->pos().y() + m_nVScroll) / zoom;
            m_selLabel = label;
            update();
        }
        doMouseMove(e);
    }
    QWidget::mouseMoveEvent(e);
}

void CAnalogueShow::doMouseMove(QMouseEvent* e)
{
    if (!m_pWaveFile || e->pos().x() < 0)
        return;
    m_nPointerX = e->pos().x();
    const int x = RecordX(e->pos().x());
    m_pWaveFile->m_showAttr.m_pointerTime = m_pWaveFile->XToTime(x);
    m_pWaveFile->m_showAttr.m_pointerSample = m_pWaveFile->XToSample(x) + 0.1;
}

void CAnalogueShow::OnMouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
}

void CAnalogueShow::wheelEvent(QWheelEvent* event)
{
    if (!m_pWaveFile) {
        event->ignore();
        return;
    }
    CWaveShowAttr& attr = m_pWaveFile->m_showAttr;
    const int delta =
        event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    const Qt::KeyboardModifiers mods = event->modifiers();
    CWaveShow* view = View();
    if (mods == Qt::ShiftModifier) {
        if (view)
            view->WheelTimeZoom(delta);
        else
            attr.m_zoomX = ZoomRules::WheelTimeZoom(attr.m_zoomX, delta);
    } else {
        if (mods == Qt::ControlModifier)
            attr.m_anaZoom = ZoomRules::WheelHeightZoom(attr.m_anaZoom, delta);
        else
            m_pScrollBar->setValue(m_pScrollBar->value() - delta / 10);
        attr.m_anaZoom = ZoomRules::LimitWheelHeight(attr.m_anaZoom);
        UpdateScrollRange();
    }
    if (view) {
        for (int part = CWaveShow::PartAnaAxis; part <= CWaveShow::PartTimeAxis; ++part)
            view->UpdateShow(part);
    } else {
        update();
    }
    event->accept();
}

CAnalogueShow::~CAnalogueShow() = default;

// ---- screen painting ----

struct CAnalogueShow::WavePlan
{
    SampleSpacing spacing;
    QVector<Segment> segments;
    TraceStyle style;
    QVector<ScreenTrace> traces;
};

void CAnalogueShow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The pane's own background where the wave background leaves it.
    const QColor own = palette().color(backgroundRole());
    const QRect wave = m_pWaveFile ? WaveBackgroundRect() : QRect();
    if (wave.isEmpty() || CWaveToolEnv::GetInstance()->m_waveBackColor.alpha() != 255) {
        painter.fillRect(rect(), own);
    } else {
        // An opaque wave background covers its rectangle and one pixel
        // more to the right and below.
        const QRect covered(wave.topLeft(), wave.size() + QSize(1, 1));
        if (covered.right() < rect().right())
            painter.fillRect(QRect(QPoint(covered.right() + 1, 0), rect().bottomRight()), own);
        if (covered.bottom() < rect().bottom())
            painter.fillRect(QRect(QPoint(0, covered.bottom() + 1), rect().bottomRight()), own);
    }
    painter.setBrush(Qt::white);
    DrawAll(&painter);
}

void CAnalogueShow::DrawAll(QPainter* painter)
{
    if (!m_pWaveFile)
        return;
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    const CWaveShowAttr& attr = m_pWaveFile->m_showAttr;
    // The traces' column offsets are worked out on the helpers' threads
    // while the background is filled.
    WavePlan plan;
    const bool wave = PlanWave(painter, plan);
    DrawBackground(painter);
    if (wave)
        DrawWave(painter, plan);
    ForgetPlans();
    if (env->m_showBaseLine)
        DrawCursor(painter, attr.m_lineBSample, env->m_baseLineColor);
    if (env->m_showTriggerLine)
        DrawCursor(painter, attr.m_triggerLineSample, QColor(255, 0, 0));
    DrawCursor(painter, attr.m_lineCSample, env->m_staticLineColor);
    if (env->m_showCompLine)
        DrawCompareLine(painter);
}

QRect CAnalogueShow::WaveBackgroundRect() const
{
    // The last 3 pixels stay in the pane's own background.
    QRect r = rect();
    r.setRight(width() - 3);
    if (r.left() >= r.right())
        return QRect();
    return r;
}

void CAnalogueShow::DrawBackground(QPainter* painter)
{
    const QRect r = WaveBackgroundRect();
    if (r.isEmpty())
        return;
    PaneUtil::FillOutlinedRect(painter, r, CWaveToolEnv::GetInstance()->m_waveBackColor);
}

QPen CAnalogueShow::TracePen(int j, const QColor& colour) const
{
    const CWaveShowAttr& attr = m_pWaveFile->m_showAttr;
    return QPen(QBrush(colour), qMax(0, attr.m_anaLineWidth[j]),
                LineStyleCodes::PenStyleOf(attr.m_anaLineStyle[j]), Qt::SquareCap, Qt::BevelJoin);
}

QColor CAnalogueShow::ScreenColour(int j) const
{
    return AnalogTraceColor(m_pWaveFile->m_analogs.at(j).m_phaseNo,
                            m_pWaveFile->m_showAttr.m_markColor);
}

bool CAnalogueShow::PlanWave(QPainter* painter, WavePlan& plan)
{
    ForgetPlans();
    const CComtradeFile& record = *m_pWaveFile;
    const CWaveShowAttr& attr = record.m_showAttr;

    QRect r = painter->viewport();
    const qint64 visibleRight = qint64(record.TotalWidthX()) - m_nHScroll;
    if (visibleRight < r.right())
        r.setRight(ClampToInt(visibleRight));
    if (r.right() < r.left())
        return false;

    plan.spacing = SampleSpacing(attr);
    plan.segments = TraceGeometry::Segments(record);
    const int channelCount = record.UsableAnalogCount();

    TraceStyle& style = plan.style;
    style.zoom = attr.m_anaZoom;
    style.divisor = 90.0;
    style.left = m_nHScroll;
    style.right = qint64(m_nHScroll) + r.width();
    style.shiftX = -m_nHScroll;
    style.screen = true;

    // The traces drawn, in order: the bands from the top, each band's
    // channels in turn.
    QVector<ScreenTrace>& traces = plan.traces;
    for (const WaveLayout::AnalogBand& band :
         WaveLayout::AnalogBands(attr, record.m_analogCount, -m_nVScroll)) {
        if (band.top > r.bottom())
            break;
        if (band.bottom() < -band.height)
            continue;
        for (int j : band.channels) {
            if (j >= channelCount)
                continue;
            traces.append(ScreenTrace{j, band.baseline(), TracePen(j, ScreenColour(j))});
        }
    }
    PrepareColumnOffsets(traces, plan.segments, plan.spacing, style);
    return true;
}

void CAnalogueShow::DrawWave(QPainter* painter, WavePlan& plan)
{
    const CComtradeFile& record = *m_pWaveFile;
    const CWaveShowAttr& attr = record.m_showAttr;
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    const SampleSpacing& spacing = plan.spacing;
    const QVector<Segment>& segments = plan.segments;
    TraceStyle& style = plan.style;
    for (const ScreenTrace& trace : qAsConst(plan.traces)) {
        const int j = trace.channel;
        const CAnaChannel& channel = record.m_analogs.at(j);
        painter->save();
        painter->setPen(trace.pen);
        style.scale = attr.m_anaScale[j];
        style.baseline = trace.baseline;
        style.thin = m_thinColumns && Thinnable(trace.pen);
        DrawTrace(painter, channel, segments, spacing, style);

        if (env->m_showLabel) {
            for (const WAVELABEL& label : record.m_labels) {
                if (label.m_channel != channel.m_name)
                    continue;
                QPoint anchor;
                // A mark whose time has no sample has no place on the
                // trace; the others are still drawn.
                if (!MarkAnchor(label, channel, j, trace.baseline, anchor))
                    continue;
                anchor.rx() -= m_nHScroll;
                DrawMark(painter, label, anchor);
            }
        }
        painter->restore();
    }
}

bool CAnalogueShow::MarkAnchor(const WAVELABEL& label, const CAnaChannel& channel, int j,
                               int baseline, QPoint& anchor) const
{
    const CComtradeFile& record = *m_pWaveFile;
    const int x = record.TimeToX(label.m_time);
    const double s = std::trunc(0.5 + record.XToSample(x));
    if (!(s >= 0.0) || s >= double(record.TotalSamples()))
        return false;
    const double v = RawValue(channel, qint64(s));
    const CWaveShowAttr& attr = record.m_showAttr;
    anchor = QPoint(x, baseline + TruncOffset(attr.m_anaScale[j] * v / 100 * attr.m_anaZoom));
    return true;
}

void CAnalogueShow::FlushLines(QPainter* painter)
{
    if (!m_lines.isEmpty())
        painter->drawLines(m_lines.constData(), m_lines.size());
    m_lines.clear();
    // A thin solid pen covers exactly a vertical line's pixels, so the
    // column lines are filled as rectangles: a stroked vertical line costs
    // one span per pixel.
    if (!m_columns.isEmpty() && StatusTrace::LinesToRects(m_columns, m_rects)) {
        const QColor colour = painter->pen().color();
        for (const QRect& r : qAsConst(m_rects))
            painter->fillRect(r, colour);
    } else if (!m_columns.isEmpty()) {
        painter->drawLines(m_columns.constData(), m_columns.size());
    }
    m_columns.clear();
    if (!m_pageColumns.isEmpty()) {
        const QColor colour = painter->pen().color();
        for (const QRectF& r : qAsConst(m_pageColumns))
            painter->fillRect(r, colour);
    }
    m_pageColumns.clear();
}

const CAnalogueShow::ColumnPlan& CAnalogueShow::PlanColumns(
    const TraceGeometry::SampleSpacing& spacing, const TraceGeometry::Segment& segment,
    const TraceGeometry::SampleRange& range, int shiftX)
{
    for (const ColumnPlan& plan : qAsConst(m_columnPlans)) {
        if (plan.segment == segment.index && plan.first == range.first && plan.end == range.end
            && plan.shiftX == shiftX)
            return plan;
    }
    ColumnPlan plan;
    plan.segment = segment.index;
    plan.first = range.first;
    plan.end = range.end;
    plan.shiftX = shiftX;
    // A column for each x the samples reach at most: the lists are made
    // once at their size, not grown through copies.
    const qint64 reach = TraceGeometry::SampleX(spacing, segment, range.end - 1)
        - TraceGeometry::SampleX(spacing, segment, range.first) + 1;
    const qint64 most = std::max<qint64>(1, std::min(range.end - range.first, reach));
    plan.starts.reserve(ClampToInt(most + 1));
    plan.xs.reserve(ClampToInt(most));
    for (qint64 l = range.first; l < range.end; l = TraceGeometry::NextColumn(spacing, l, range.end)) {
        plan.starts.append(l);
        plan.xs.append(ClampToInt(TraceGeometry::SampleX(spacing, segment, l) + shiftX));
    }
    plan.starts.append(range.end);
    m_columnPlans.append(std::move(plan));
    return m_columnPlans.last();
}

void CAnalogueShow::ForgetPlans()
{
    // No helper may be left reading the plans.
    m_offsetItems.reset();
    m_nextOffsetJob = 0;
    m_columnPlans.clear();
    m_offsetJobs.clear();
}

// Built for wide vectors too, where a column's least and greatest samples
// are found eight at a time. The offsets are the same either way.
QUILL_WIDE_VECTORS
void CAnalogueShow::ComputeColumnOffsets(const CAnaChannel& channel, qint64 firstSample,
                                         const ColumnPlan& plan, const TraceStyle& style,
                                         ColumnOffsets* out)
{
    const qint64 rawSize = channel.m_raw.size();
    const int* raw = channel.m_raw.constData();
    const int lo = channel.m_min;
    const int hi = channel.m_max;
    auto offsetAt = [&](qint64 sample) {
        return SampleOffset(channel, sample, style.scale, style.divisor, style.zoom);
    };
    // The offset of a raw value as offsetAt gives it for a sample. The
    // factors are copied, so that writing the offsets does not make the
    // compiler read them again for every column.
    const double scale = style.scale;
    const double divisor = style.divisor;
    const double zoom = style.zoom;
    auto offsetOfRaw = [scale, divisor, zoom, lo, hi](int v) {
        const double value = std::min(std::max(v, lo), hi);
        return TruncOffset(scale * value / divisor * zoom);
    };
    const qint64* starts = plan.starts.constData();
    const int columnCount = plan.xs.size();
    for (int c = 0; c < columnCount; ++c) {
        const qint64 sample = firstSample + starts[c];
        const qint64 n = starts[c + 1] - starts[c];
        ColumnOffsets& o = out[c];
        if (sample >= 0 && sample + n <= rawSize) {
            // The offset grows or falls with the raw value, so the column's
            // extreme raw values give its extreme offsets.
            const int* v = raw + sample;
            o.first = offsetOfRaw(v[0]);
            o.last = offsetOfRaw(v[n - 1]);
            o.low = std::min(o.first, o.last);
            o.high = std::max(o.first, o.last);
            if (n > 2) {
                const TraceGeometry::Limits limits = TraceGeometry::ColumnLimits(v, n, lo, hi);
                const int a = offsetOfRaw(limits.least);
                const int b = offsetOfRaw(limits.greatest);
                o.low = std::min({o.low, a, b});
                o.high = std::max({o.high, a, b});
            }
        } else {
            o.first = offsetAt(sample);
            o.last = n > 1 ? offsetAt(sample + n - 1) : o.first;
            o.low = std::min(o.first, o.last);
            o.high = std::max(o.first, o.last);
            for (qint64 i = 1; i + 1 < n; ++i) {
                const int t = offsetAt(sample + i);
                o.low = std::min(o.low, t);
                o.high = std::max(o.high, t);
            }
        }
    }
}

void CAnalogueShow::PrepareColumnOffsets(const QVector<ScreenTrace>& traces,
                                         const QVector<Segment>& segments,
                                         const SampleSpacing& spacing, TraceStyle style)
{
    m_offsetItems.reset();
    m_offsetJobs.clear();
    m_nextOffsetJob = 0;
    const CWaveShowAttr& attr = m_pWaveFile->m_showAttr;
    qsizetype columns = 0;
    qsizetype widest = 0;
    // The thinned segments each trace will draw, as DrawTrace walks them.
    for (const ScreenTrace& trace : traces) {
        if (!m_thinColumns || !Thinnable(trace.pen))
            continue;
        style.scale = attr.m_anaScale[trace.channel];
        for (const Segment& segment : segments) {
            if (segment.endX - style.left < 0)
                continue;
            if (segment.startX - style.left > style.right - style.left)
                break;
            if (segment.rate < kBarRateLimit)
                continue;
            const TraceGeometry::SampleRange range =
                TraceGeometry::VisibleSamples(spacing, segment, style.left, style.right);
            if (range.IsEmpty())
                continue;
            const ColumnPlan& plan = PlanColumns(spacing, segment, range, style.shiftX);
            OffsetJob job;
            job.channel = &m_pWaveFile->m_analogs.at(trace.channel);
            job.plan = int(&plan - m_columnPlans.constData());
            job.firstSample = segment.firstSample;
            job.scale = style.scale;
            job.begin = columns;
            columns += plan.xs.size();
            widest = std::max<qsizetype>(widest, plan.xs.size());
            m_offsetJobs.append(job);
        }
    }
    // A few columns are done sooner here than the helpers would start; they
    // are all kept. Many are worked out on the helpers' threads into a few
    // places that the jobs take in turn, each as wide as the widest job: a
    // pane of many traces then touches the memory of a few traces' offsets,
    // which fresh memory makes costly, and reuses it while it is in the
    // cache. Each helper has a job in hand and one more is ready.
    const int jobCount = m_offsetJobs.size();
    const bool parallel = columns >= kParallelColumns;
    const int window = parallel ? std::min(jobCount, ParallelHelperCount() + 2) : 0;
    if (parallel) {
        for (int i = 0; i < jobCount; ++i)
            m_offsetJobs[i].begin = (i % window) * widest;
        columns = window * widest;
    }
    if (m_offsetRoom < columns) {
        m_offsetValues.reset(new ColumnOffsets[size_t(columns)]);
        m_offsetRoom = columns;
    }
    // The plans and jobs are complete now; each job writes only its own
    // offsets. The work holds its own copies of the lists: a plan the
    // drawing adds later leaves them as they are.
    const QVector<OffsetJob> jobs = m_offsetJobs;
    const QVector<ColumnPlan> plans = m_columnPlans;
    ColumnOffsets* values = m_offsetValues.get();
    auto work = [jobs, plans, values, style](int i) {
        const OffsetJob& job = jobs.at(i);
        TraceStyle own = style;
        own.scale = job.scale;
        ComputeColumnOffsets(*job.channel, job.firstSample, plans.at(job.plan), own,
                             values + job.begin);
    };
    if (!parallel) {
        for (int i = 0; i < jobs.size(); ++i)
            work(i);
    } else {
        m_offsetItems = std::make_unique<ParallelItems>(jobCount, work, window);
    }
}

const CAnalogueShow::ColumnOffsets* CAnalogueShow::ColumnOffsetsOf(const CAnaChannel& channel,
                                                                   qint64 firstSample,
                                                                   const ColumnPlan& plan,
                                                                   const TraceStyle& style)
{
    const int planIndex = int(&plan - m_columnPlans.constData());
    for (int i = 0; i < m_offsetJobs.size(); ++i) {
        const OffsetJob& job = m_offsetJobs.at(i);
        if (job.channel == &channel && job.plan == planIndex && job.firstSample == firstSample
            && job.scale == style.scale) {
            if (!m_offsetItems)
                return m_offsetValues.get() + job.begin;
            // The jobs share their places in turn, so only a job not passed
            // yet still has its own offsets there.
            if (i < m_nextOffsetJob)
                break;
            m_offsetItems->Take(i);
            m_nextOffsetJob = i + 1;
            return m_offsetValues.get() + job.begin;
        }
    }
    m_offsetScratch.resize(plan.xs.size());
    ComputeColumnOffsets(channel, firstSample, plan, style, m_offsetScratch.data());
    return m_offsetScratch.constData();
}

void CAnalogueShow::DrawTrace(QPainter* painter, const CAnaChannel& channel,
                              const QVector<Segment>& segments, const SampleSpacing& spacing,
                              const TraceStyle& style)
{
    if (painter->pen().style() == Qt::NoPen)
        return;
    m_lines.clear();
    m_columns.clear();
    m_pageColumns.clear();
    // On screen the column lines of a thinned trace become rectangles.
    const bool columnRects = style.thin && style.screen;
    // So do those of a page's wide pen, as the pen strokes them.
    const qreal halfWidth = painter->pen().widthF() / 2;
    const bool pageRects =
        style.thin && !style.screen && ColumnsAsRects(painter, painter->pen());
    // On screen a thinned trace's lines are stamped into a layer when the
    // painter allows it; the lines it cannot take go to the painter.
    TraceRaster* raster =
        columnRects && m_raster.Begin(painter, painter->pen(), size()) ? &m_raster : nullptr;

    QPoint prev;
    bool hasPrev = false;
    // Rows top..bottom of the column line drawn at prev's x, when the last
    // point came with one.
    bool prevColumn = false;
    int prevTop = 0;
    int prevBottom = 0;
    bool drawnNormal = false; // screen: some point of a normal segment drawn

    auto lineTo = [&](const QPoint& from, const QPoint& to) {
        if (raster && raster->AddLine(QLine(from, to)))
            return;
        m_lines.append(QLine(from, to));
        if (m_lines.size() >= kLineBatch)
            FlushLines(painter);
    };
    // A point of a normal segment: joined to the one before it.
    auto normalPoint = [&](const QPoint& p) {
        if (hasPrev && (drawnNormal || !style.screen))
            lineTo(prev, p);
        prev = p;
        hasPrev = true;
        drawnNormal = true;
        prevColumn = false;
    };
    auto offsetAt = [&](qint64 sample) {
        return SampleOffset(channel, sample, style.scale, style.divisor, style.zoom);
    };

    for (const Segment& segment : segments) {
        if (style.screen) {
            // A segment ending left of the view is passed as a whole; one
            // starting right of it ends the channel.
            if (segment.endX - style.left < 0)
                continue;
            if (segment.startX - style.left > style.right - style.left)
                break;
        } else {
            // On pages every segment starts a new line.
            hasPrev = false;
        }
        const TraceGeometry::SampleRange range =
            TraceGeometry::VisibleSamples(spacing, segment, style.left, style.right);
        if (range.IsEmpty())
            continue;
        // Samples without a value leave a gap: no point, and no line to or
        // from them. Only a range that holds such samples checks each one.
        const bool gaps = !TraceGeometry::AllValid(channel.m_valid, segment.firstSample + range.first,
                                                   segment.firstSample + range.end);
        auto hasValue = [&channel](qint64 sample) {
            return sample >= channel.m_valid.size() || channel.m_valid.testBit(int(sample));
        };

        if (segment.rate < kBarRateLimit) {
            // Bars: a vertical line per sample, mirrored about the baseline.
            // Bars sharing a column are nested, so the longest covers them.
            int columnX = 0;
            bool haveBest = false;
            QLine best;
            int bestLength = -1;
            for (qint64 l = range.first; l < range.end; ++l) {
                if (gaps && !hasValue(segment.firstSample + l)) {
                    hasPrev = false;
                    continue;
                }
                const int x = ClampToInt(TraceGeometry::SampleX(spacing, segment, l) + style.shiftX);
                const int t = offsetAt(segment.firstSample + l);
                const QPoint p(x, style.baseline - t);
                if (l == range.first && style.screen && hasPrev)
                    lineTo(prev, p);
                const QLine bar(x, style.baseline - t - 1, x, style.baseline + t + 1);
                if (!style.thin) {
                    lineTo(bar.p1(), bar.p2());
                } else {
                    const int length = std::abs(2 * t + 2);
                    if (haveBest && x != columnX) {
                        lineTo(best.p1(), best.p2());
                        haveBest = false;
                    }
                    if (!haveBest || length > bestLength) {
                        best = bar;
                        bestLength = length;
                        columnX = x;
                        haveBest = true;
                    }
                }
                prev = p;
                hasPrev = true;
                prevColumn = false;
            }
            if (haveBest)
                lineTo(best.p1(), best.p2());
            continue;
        }

        if (!style.thin) {
            for (qint64 l = range.first; l < range.end; ++l) {
                if (gaps && !hasValue(segment.firstSample + l)) {
                    hasPrev = false;
                    continue;
                }
                const int x = ClampToInt(TraceGeometry::SampleX(spacing, segment, l) + style.shiftX);
                normalPoint(QPoint(x, style.baseline - offsetAt(segment.firstSample + l)));
            }
            continue;
        }
        // One pixel column at a time. The chain of the column's samples runs
        // up and down one x, so with a solid pen one pixel wide it covers
        // the same pixels as one vertical line from its highest to its
        // lowest point: each column draws the join from the column before to
        // its first point and that line (when it has two samples or more).
        const ColumnPlan& plan = PlanColumns(spacing, segment, range, style.shiftX);
        const ColumnOffsets* offsets =
            ColumnOffsetsOf(channel, segment.firstSample, plan, style);
        const int columnCount = plan.xs.size();
        for (int c = 0; c < columnCount; ++c) {
            qint64 n = plan.starts.at(c + 1) - plan.starts.at(c);
            const int x = plan.xs.at(c);
            int first = offsets[c].first;
            int last = offsets[c].last;
            int low = offsets[c].low;
            int high = offsets[c].high;
            // After the column, whether its last sample leaves a gap.
            bool gapAfter = false;
            const qint64 s0 = segment.firstSample + plan.starts.at(c);
            if (gaps && !TraceGeometry::AllValid(channel.m_valid, s0, s0 + n)) {
                // The column's samples with a value only; none: a gap.
                qint64 held = 0;
                for (qint64 i = s0; i < s0 + n; ++i) {
                    if (!hasValue(i))
                        continue;
                    const int t = offsetAt(i);
                    if (held++ == 0)
                        first = low = high = t;
                    last = t;
                    low = std::min(low, t);
                    high = std::max(high, t);
                }
                if (held == 0 || !hasValue(s0))
                    hasPrev = false;
                gapAfter = !hasValue(s0 + n - 1);
                if (held == 0) {
                    prevColumn = false;
                    continue;
                }
                n = held;
            }
            const QPoint start(x, style.baseline - first);
            const int top = style.baseline - high;
            const int bottom = style.baseline - low;
            if (hasPrev && (drawnNormal || !style.screen)) {
                // A join between neighbouring columns covers only rows
                // between its two ends, in those two columns: when both
                // column lines cover those rows, it adds no pixel.
                auto within = [](int y, int from, int to) { return y >= from && y <= to; };
                const bool covered = columnRects && n > 1 && prevColumn && prev.x() + 1 == x
                    && within(prev.y(), top, bottom) && within(start.y(), prevTop, prevBottom);
                if (!covered)
                    lineTo(prev, start);
            }
            prevColumn = n > 1;
            prevTop = top;
            prevBottom = bottom;
            if (n > 1) {
                const QLine column(x, top, x, bottom);
                if (raster) {
                    raster->AddColumn(x, top, bottom);
                } else if (pageRects) {
                    m_pageColumns.append(QRectF(x - halfWidth, top - halfWidth,
                                                2 * halfWidth, bottom - top + 2 * halfWidth));
                    if (m_pageColumns.size() >= kLineBatch)
                        FlushLines(painter);
                } else if (columnRects) {
                    m_columns.append(column);
                    if (m_columns.size() >= kLineBatch)
                        FlushLines(painter);
                } else {
                    lineTo(column.p1(), column.p2());
                }
            }
            prev = QPoint(x, style.baseline - last);
            hasPrev = !gapAfter;
            drawnNormal = true;
        }
    }
    if (raster)
        raster->Flush(painter);
    FlushLines(painter);
}

void CAnalogueShow::DrawMark(QPainter* painter, const WAVELABEL& label, const QPoint& anchor)
{
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    const CWaveShowAttr& attr = m_pWaveFile->m_showAttr;
    const QRect box = MarkBox(qint64(m_pWaveFile->SampleToX(label.m_sample)) - m_nHScroll,
                              qint64(TruncOffset(label.m_offsetY * attr.m_anaZoom)) - m_nVScroll,
                              label.m_boxSize);

    painter->save();
    painter->setBackgroundMode(Qt::OpaqueMode);
    painter->setPen(QPen(env->m_labelFrameColor, 1, Qt::SolidLine));
    painter->setBrush(env->m_labelBackColor);
    painter->drawRect(box);
    painter->setBackgroundMode(Qt::TransparentMode);

    const int middle = (box.left() + box.right()) / 2;
    const QPoint start = box.top() < anchor.y() ? QPoint(middle, box.bottom())
                                                : QPoint(middle, box.top());
    painter->setPen(env->m_labelTextColor);
    painter->drawText(box, Qt::AlignCenter | Qt::TextSingleLine, label.m_text);
    painter->setPen(QPen(env->m_labelConnectColor, 1, Qt::DotLine));
    painter->drawLine(start, anchor);
    painter->restore();
}

void CAnalogueShow::DrawCursor(QPainter* painter, double sample, const QColor& colour)
{
    const CComtradeFile& record = *m_pWaveFile;
    const int total = record.TotalWidthX();
    // A position outside the record stands at its right edge.
    int x = total;
    if (sample >= 0.0 && sample < double(record.TotalSamples())) {
        x = record.SampleToX(int(sample));
        if (x < 0 || x > total)
            x = total;
    }
    const qint64 paneX = qint64(x) - m_nHScroll;
    if (paneX < rect().left() || paneX > rect().right())
        return;
    painter->save();
    m_pen[5].setColor(colour);
    painter->setPen(m_pen[5]);
    const QLine line(int(paneX), 0, int(paneX), rect().bottom());
    // A full-height line costs the painter's line rasteriser a span per
    // pixel; the stamp gives its very pixels.
    if (m_raster.Begin(painter, m_pen[5], size()) && m_raster.AddLine(line))
        m_raster.Flush(painter);
    else
        painter->drawLines(&line, 1);
    painter->restore();
}

void CAnalogueShow::DrawCompareLine(QPainter* painter)
{
    if (m_nCompareY < 1)
        return;
    painter->save();
    painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter->setPen(m_pen[2]);
    painter->drawLine(rect().left(), m_nCompareY, rect().right(), m_nCompareY);
    painter->restore();
}

// ---- page piece ----

QRect CAnalogueShow::GetPrintRect() const
{
    if (!m_pWaveFile)
        return QRect();
    const CComtradeFile& record = *m_pWaveFile;
    const int segments = std::min<int>(record.m_rateCount, CComtradeFile::MaxSegments);
    if (segments <= 0)
        return QRect(0, 0, 0, 0);
    int height = 0;
    for (const WaveLayout::AnalogBand& band : PrintBands(record))
        height += band.height;
    const int left = record.SegmentStartX(0);
    return QRect(left, 0, record.SegmentEndX(segments - 1) - left, height);
}

void CAnalogueShow::Print(QPainter* painter, const QRect& clip, const QPoint& offset, bool colour)
{
    if (!m_pWaveFile)
        return;
    painter->save();
    painter->setClipRect(clip.translated(offset), Qt::IntersectClip);
    PrintGrid(painter, clip, offset, colour);
    PrintWaves(painter, clip, offset, colour);
    painter->restore();
}

void CAnalogueShow::PrintGrid(QPainter* painter, const QRect& clip, const QPoint& offset,
                              bool colour)
{
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    if (!env->m_showGrid)
        return;
    QRect c = clip;
    c.setRight(std::min(c.right(), m_pWaveFile->TotalWidthX()));
    if (c.right() < c.left())
        return;
    painter->save();
    painter->setPen(QPen(colour ? env->m_gridColor : QColor(Qt::lightGray), 0, Qt::DotLine));
    for (const WaveLayout::AnalogBand& band : PrintBands(*m_pWaveFile)) {
        const int y = band.baseline();
        if (y >= c.top() && y <= c.bottom())
            painter->drawLine(c.left() + offset.x(), y + offset.y(), c.right() + offset.x(),
                              y + offset.y());
    }
    painter->restore();
}

void CAnalogueShow::PrintWaves(QPainter* painter, const QRect& clip, const QPoint& offset,
                               bool colour)
{
    ForgetPlans();
    const CComtradeFile& record = *m_pWaveFile;
    const CWaveShowAttr& attr = record.m_showAttr;
    QRect c = clip;
    c.setRight(std::min(c.right(), record.TotalWidthX()));
    if (c.right() < c.left())
        return;

    painter->save();
    if (!colour)
        painter->setPen(m_pen[7]);

    const SampleSpacing spacing(attr);
    const QVector<Segment> segments = TraceGeometry::Segments(record);
    const int channelCount = record.UsableAnalogCount();

    TraceStyle style;
    style.zoom = attr.m_anaZoom;
    style.divisor = 100.0;
    style.left = c.left();
    style.right = c.right();
    style.shiftX = offset.x();
    style.screen = false;

    // Only the bands that reach the page's slice, by the screen's rule: a
    // band below it, or more than a band's height above it, is not drawn
    // (a page of a tall record would otherwise trace every channel).
    for (const WaveLayout::AnalogBand& band : PrintBands(record)) {
        if (band.top > c.bottom())
            break;
        if (band.bottom() < c.top() - band.height)
            continue;
        for (int j : band.channels) {
            if (j >= channelCount || !attr.m_anaPrinted[j])
                continue;
            const CAnaChannel& channel = record.m_analogs.at(j);
            // A colour page shows each trace in the colour the screen does.
            if (colour)
                painter->setPen(TracePen(j, ScreenColour(j)));
            style.scale = attr.m_anaScale[j];
            style.baseline = band.baseline() + offset.y();
            style.thin = m_thinColumns && Thinnable(painter->pen());
            DrawTrace(painter, channel, segments, spacing, style);

            for (const WAVELABEL& label : record.m_labels) {
                if (label.m_channel != channel.m_name)
                    continue;
                QPoint anchor;
                if (!MarkAnchor(label, channel, j, band.baseline(), anchor))
                    continue;
                PrintMark(painter, c, offset, colour, label, anchor);
            }
        }
    }
    painter->restore();
}

void CAnalogueShow::PrintMark(QPainter* painter, const QRect&, const QPoint& offset, bool colour,
                              const WAVELABEL& label, const QPoint& anchor)
{
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    const CWaveShowAttr& attr = m_pWaveFile->m_showAttr;
    const QRect box = MarkBox(qint64(m_pWaveFile->SampleToX(label.m_sample)) + offset.x(),
                              qint64(TruncOffset(attr.m_anaZoom * label.m_offsetY)) + offset.y(),
                              label.m_boxSize);
    const QPoint end = anchor + offset;

    painter->save();
    QFont font;
    font.setPixelSize(12);
    painter->setFont(font);
    const QPen framePen(env->m_labelFrameColor, 1, Qt::SolidLine);
    if (colour) {
        painter->setPen(framePen);
        painter->setBrush(env->m_labelBackColor);
    } else {
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::NoBrush);
    }
    painter->setBackgroundMode(Qt::OpaqueMode);
    painter->drawRect(box);
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setPen(colour ? framePen : QPen(Qt::black));
    painter->drawText(box, Qt::AlignCenter | Qt::TextSingleLine, label.m_text);

    const int middle = (box.left() + box.right()) / 2;
    const QPoint start = box.top() < end.y() ? QPoint(middle, box.bottom())
                                             : QPoint(middle, box.top());
    painter->setPen(QPen(env->m_labelConnectColor, 1, Qt::DotLine));
    painter->drawLine(start, end);
    painter->restore();
}

void CAnalogueShow::contextMenuEvent(QContextMenuEvent* event)
{
    CWaveShow* view = View();
    if (view && CWaveShow::OpensContextMenu(event))
        view->ShowContextMenu(event->globalPos());
}
