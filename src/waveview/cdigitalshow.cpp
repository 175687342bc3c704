/*
 * Draws the status channels as two-level traces with their marks, the cursor lines and the values
 * at Line C, on screen and on pages, and turns mouse and wheel input into cursor, mark and zoom
 * changes. StatusTrace turns samples into lines, collected in m_lines; the pane chooses rows, pens
 * and offsets. Pane x is record x minus m_hScroll, and pages use record coordinates plus an
 * offset. Cursor positions, pointer and zoom live in the bound record's m_showAttr, so after
 * changing them the pane tells the view, which also serves the other panes.
 */
#include "cdigitalshow.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

#include "ccomtradefile.h"
#include "clabelsetdlg.h"
#include "ctimeaxisshow.h"
#include "linestylecodes.h"
#include "cursorlines.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"
#include "paneutil.h"
#include "safecast.h"
#include "statustrace.h"
#include "tracecolors.h"
#include "wavelayout.h"
#include "zoomrules.h"

namespace {

// A negative width becomes 0, which Qt draws as a cosmetic pen, one pixel wide at any painter
// scale.
QPen TracePen(const QColor& colour, int width, int style)
{
    return QPen(QBrush(colour), qMax(0, width), LineStyleCodes::PenStyleOf(style), Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

CDigitalShow::CDigitalShow(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags),
      m_record(nullptr),
      m_selLabel(-1),
      m_cursorPen(QBrush(QColor(224, 224, 224)), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin),
      m_printPen(QBrush(QColor(0, 0, 0)), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin),
      m_valueFont(QStringLiteral("Arial"), 10),
      m_pointerX(-1),
      m_vScroll(0),
      m_hScroll(0)
{
    PaneUtil::PreparePane(this, CWaveToolEnv::GetInstance()->m_waveBackColor);

    m_scrollBar = PaneUtil::AddVerticalScrollBar(this, 100);
    // valueChanged covers moves by keys, arrows and code, sliderMoved covers dragging. One drag
    // step can arrive through both, so the slot has to bear the same value twice.
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &CDigitalShow::VerticalScrollBarMove);
    connect(m_scrollBar, &QScrollBar::sliderMoved, this, &CDigitalShow::VerticalScrollBarMove);

    setCursor(Qt::CrossCursor);
}

CWaveShow* CDigitalShow::View() const
{
    return qobject_cast<CWaveShow*>(parentWidget());
}

bool CDigitalShow::SetData(CComtradeFile* file)
{
    // The record is set first because UpdateScrollRange measures it. The pick is an index into the
    // previous record's mark list and means nothing in the new one.
    m_record = file;
    m_selLabel = -1;
    UpdateScrollRange();
    update();
    return true;
}

void CDigitalShow::SetVScrollPos(int offset)
{
    // Changes the drawing offset and leaves the scroll bar where it is; a move of the bar arrives
    // here from VerticalScrollBarMove, directly when there is no view.
    m_vScroll = offset;
    update();
}

void CDigitalShow::SetHScrollPos(int offset)
{
    m_hScroll = offset;
    update();
}

void CDigitalShow::UpdateScrollRange()
{
    if (!m_record)
        return;
    const int total = WaveLayout::DgtContentHeight(m_record->m_showAttr,
                                                   PaneUtil::OperatedFlags(*m_record));
    // Content of 1000 pixels in a pane of 400 gives 0 to 600; content that fits gives 0 to 0. Qt
    // pulls the bar's value into the new range and signals the change, so the scroll offset
    // follows through VerticalScrollBarMove.
    m_scrollBar->setRange(0, qMax(0, total - height()));
}

void CDigitalShow::VerticalScrollBarMove(int value)
{
    // The hand stays until OnMouseMoveEvent sets the cross again.
    setCursor(Qt::PointingHandCursor);
    if (CWaveShow* view = View())
        view->SetDgtVScroll(value);
    else
        SetVScrollPos(value);
}

// Checks the stored index against the present list, so callers can use the result as an index at
// once. A stale pick reads as -1 here but is not reset; the press handler does that.
int CDigitalShow::SelectedLabel() const
{
    if (!m_record || m_selLabel < 0 || m_selLabel >= m_record->m_labels.size())
        return -1;
    return m_selLabel;
}

void CDigitalShow::OnDelLabel()
{
    const int picked = SelectedLabel();
    if (picked < 0)
        return;
    // Copied, because a reference into the list would not survive the removal of an entry from
    // that same list.
    const WAVELABEL target = m_record->m_labels.at(picked);
    RemoveFirstSameMark(m_record->m_labels, target);
    // Removing an entry moves the later ones down, so the old index no longer names the picked
    // mark.
    m_selLabel = -1;
    if (CWaveShow* view = View())
        view->MarksChanged();
    else
        update();
}

void CDigitalShow::OnModLabel()
{
    const int picked = SelectedLabel();
    if (picked < 0)
        return;
    // The editor works on a copy, written back only when the pick is still
    // in place afterwards.
    WAVELABEL edited = m_record->m_labels.at(picked);
    // SelectedLabel is asked again after the dialog has closed. It gives -1 if the record was
    // unbound or the list became too short meanwhile, and the write below is then skipped.
    if (!CLabelSetDlg::EditMark(this, m_record, &edited) || SelectedLabel() != picked)
        return;
    m_record->m_labels[picked] = edited;
}

// Needs a bound record; paintEvent tests for one before the drawing that calls this.
QVector<int> CDigitalShow::ShownRows() const
{
    return WaveLayout::DgtRows(m_record->m_showAttr, PaneUtil::OperatedFlags(*m_record));
}

// ---- Painting ------------------------------------------------------------------

void CDigitalShow::paintEvent(QPaintEvent*)
{
    // With the status area hidden the pane paints nothing at all.
    if (m_record && m_record->m_showAttr.m_dgtAreaMode == 2)
        return;
    QPainter painter(this);
    if (m_record)
        DrawContent(&painter);
}

// What is drawn later lies on top: traces over the background, Line C over the other two lines
// where they meet, and the values last. Line B and the trigger line have switches in the
// environment, Line C has none.
void CDigitalShow::DrawContent(QPainter* painter)
{
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    const CWaveShowAttr& attr = m_record->m_showAttr;
    DrawBackground(painter);
    DrawStateWaves(painter);
    if (env->m_showBaseLine)
        DrawCursorLine(painter, attr.m_lineBSample, env->m_baseLineColor);
    if (env->m_showTriggerLine)
        DrawCursorLine(painter, attr.m_triggerLineSample, QColor(255, 0, 0));
    DrawCursorLine(painter, attr.m_lineCSample, env->m_staticLineColor);
    DrawCursorValues(painter, attr.m_lineCSample);
}

void CDigitalShow::DrawBackground(QPainter* painter)
{
    QRect r = rect();
    // Leaves a strip at the right edge outside the outline. At a width of 3 or less the right edge
    // would not pass the left one, and nothing is filled.
    r.setRight(width() - 3);
    if (r.right() <= r.left())
        return;
    PaneUtil::FillOutlinedRect(painter, r, CWaveToolEnv::GetInstance()->m_waveBackColor);
}

void CDigitalShow::DrawStateWaves(QPainter* painter)
{
    const CWaveShowAttr& attr = m_record->m_showAttr;
    const StatusTrace::TimeAxis axis = StatusTrace::Axis(*m_record);
    const qint64 h = m_hScroll;

    // The visible area ends at the record's end.
    QRect visible = rect();
    // With a record 500 wide, a scroll of 300 and a pane ending at 799, the visible area ends at
    // 200. The difference is taken in 64 bits, and the lower limit of INT_MIN / 2 keeps both the
    // conversion to int and the later width calculation in range.
    if (axis.totalWidth - h < visible.right())
        visible.setRight(int(qMax<qint64>(axis.totalWidth - h, INT_MIN / 2)));
    // Scrolled wholly past the record's end: neither traces nor marks are drawn.
    if (visible.right() < visible.left())
        return;

    // The first visible sample is the same for every row.
    int segment = 0;
    qint64 local = 0;
    // Sets segment and local, from which each row's trace starts. When it finds nothing the traces
    // are left out, but the marks are still gone through.
    const bool anyVisible = StatusTrace::FirstVisibleSample(*m_record, axis, h, segment, local);

    const int R = WaveLayout::DgtRowHeight(attr);
    const int L = StatusTrace::LevelHeight(R);
    const bool showLabels = CWaveToolEnv::GetInstance()->m_showLabel;
    // Level, scroll and width are the same for the whole paint; just the baseline changes from row
    // to row.
    StatusTrace::RowTrace row;
    row.level = L;
    row.hScroll = h;
    row.width = visible.width();

    // After R is added, y is the row's low level, and y - L its high level. With no scroll, a zoom
    // of 1.5 and R = 20 the first baseline is 20 - 1 = 19, the last pixel of the row whose name
    // occupies 0 to 19.
    int y = -m_vScroll - TruncToInt(attr.m_dgtZoom);
    const QVector<int> rows = ShownRows();
    for (int i : rows) {
        y += R;
        if (y > visible.bottom())
            break;
        if (y - L < 0)
            continue;
        const CDgtChannel& channel = m_record->m_digitals.at(i);

        if (anyVisible) {
            // The line list is a member shared by the rows and by printing, so it is emptied
            // before each trace.
            m_lines.clear();
            row.baseY = y;
            StatusTrace::TraceRow(axis, channel.m_values, row, segment, local, m_lines);
            const QPen pen =
                TracePen(StatusTraceColor(i), attr.m_dgtLineWidth[i], attr.m_dgtLineStyle[i]);
            // A thin solid pen covers exactly the lines' pixels: fill them
            // as rectangles, far cheaper than stroking hatch line by line.
            if (pen.style() == Qt::SolidLine && pen.width() <= 1
                && StatusTrace::LinesToRects(m_lines, m_rects)) {
                FillRects(painter, m_rects, pen.color());
            } else {
                // Wide or patterned pens, and lines LinesToRects declines, are stroked. The save
                // and restore keep the channel's pen away from what is drawn next.
                painter->save();
                painter->setPen(pen);
                painter->drawLines(m_lines);
                painter->restore();
            }
        }

        if (!showLabels)
            continue;
        // Marks are tied to a row by channel name, not by index, so rows with equal names show the
        // same marks.
        for (const WAVELABEL& label : qAsConst(m_record->m_labels)) {
            if (label.m_channel != channel.m_name)
                continue;
            int x = 0;
            const int s = StatusTrace::MarkSample(*m_record, label.m_time, x);
            // A mark whose time lies on no sample has no anchor; the others
            // are still drawn.
            if (s < 0)
                continue;
            // The connector ends on the trace itself: at the high level for a non-zero sample, at
            // the baseline for zero.
            const int anchorY = StatusTrace::ValueAt(channel.m_values, s) != 0 ? y - L : y;
            DrawChannelLabel(painter, label, QPoint(int(x - h), anchorY));
        }
    }
}

void CDigitalShow::FillRects(QPainter* painter, const QVector<QRect>& rects, const QColor& colour)
{
    // On a plain or moved painter without smoothing, one call with the
    // colour as brush fills each rectangle's pixels exactly as fillRect
    // does, without setting the colour up again for every rectangle: a
    // toggling row at a sample every two pixels has hundreds of them.
    if (painter->transform().type() <= QTransform::TxTranslate
        && !painter->testRenderHint(QPainter::Antialiasing)) {
        painter->save();
        // Without this an outline would be stroked around each rectangle, making it a pixel larger
        // to the right and below.
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        painter->drawRects(rects);
        painter->restore();
        return;
    }
    for (const QRect& r : rects)
        painter->fillRect(r, colour);
}

void CDigitalShow::DrawChannelLabel(QPainter* painter, const WAVELABEL& label,
                                    const QPoint& anchor)
{
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    const CWaveShowAttr& attr = m_record->m_showAttr;
    // The mark's stored height is scaled by m_anaZoom and then scrolled: an offset of 40 at a zoom
    // of 1.5 with a scroll of 25 puts it at 60 - 25 = 35. The subtractions are done in 64 bits,
    // before MarkBox forms the box.
    const QRect box = MarkBox(qint64(m_record->SampleToX(label.m_sample)) - m_hScroll,
                              qint64(TruncToInt(attr.m_anaZoom * label.m_offsetY)) - m_vScroll,
                              label.m_boxSize);

    painter->save();
    painter->setPen(QPen(QBrush(env->m_labelFrameColor), 1, Qt::SolidLine));
    painter->setBrush(env->m_labelBackColor);
    const Qt::BGMode mode = painter->backgroundMode();
    painter->setBackgroundMode(Qt::OpaqueMode);
    painter->drawRect(box);
    // Set back before the text and the connector, since in opaque mode Qt also fills the gaps of a
    // dotted line with the background colour.
    painter->setBackgroundMode(mode);

    const QPoint attach = StatusTrace::MarkAttachPoint(box, anchor.y());
    painter->setPen(env->m_labelTextColor);
    painter->drawText(box, Qt::AlignCenter | Qt::TextSingleLine, label.m_text);
    painter->setPen(QPen(QBrush(env->m_labelConnectColor), 1, Qt::DotLine));
    painter->drawLine(attach, anchor);
    painter->restore();
}

void CDigitalShow::DrawCursorLine(QPainter* painter, double sample, const QColor& colour)
{
    // CursorLineX gives a record position; after the scroll is taken off, a line outside the pane
    // is left out.
    const int x = StatusTrace::CursorLineX(*m_record, sample) - m_hScroll;
    if (x < rect().left() || x > rect().right())
        return;
    const QPen previous = painter->pen();
    // One pen serves the three cursor lines, so its colour is set on each call.
    m_cursorPen.setColor(colour);
    painter->setPen(m_cursorPen);
    painter->drawLine(x, 0, x, rect().bottom());
    painter->setPen(previous);
}

// Writes each row's value at the given sample just right of the line. Rows with the value 0 get no
// text, so a number marks a channel that is set there.
void CDigitalShow::DrawCursorValues(QPainter* painter, double sample)
{
    int x = 0;
    const int s = StatusTrace::CursorValueSample(*m_record, sample, x);
    // The position belongs to no sample, so there is no value to show.
    if (s < 0)
        return;
    x -= m_hScroll;
    // Tests x alone, as the y passed is the pane's own top.
    if (!rect().contains(x, rect().top()))
        return;

    const QColor back = CWaveToolEnv::GetInstance()->m_waveBackColor;
    const QFont previousFont = painter->font();
    const QPen previousPen = painter->pen();
    const Qt::BGMode previousMode = painter->backgroundMode();
    painter->setFont(m_valueFont);
    painter->setBackgroundMode(Qt::TransparentMode);
    // The inverse of the background keeps the digits readable on dark and light colours: (10, 20,
    // 30) gives (245, 235, 225).
    painter->setPen(QColor(255 - back.red(), 255 - back.green(), 255 - back.blue()));

    const int R = WaveLayout::DgtRowHeight(m_record->m_showAttr);
    // t is a row's top, unlike y in DrawStateWaves, which is its baseline. Starting one row early
    // lets the loop add R first, so the first row begins at -m_vScroll even when it is skipped.
    int t = -R - m_vScroll;
    const QVector<int> rows = ShownRows();
    for (int i : rows) {
        t += R;
        if (t < 0)
            continue;
        if (t > height())
            break;
        const int value = StatusTrace::ValueAt(m_record->m_digitals.at(i).m_values, s);
        if (value != 0)
            painter->drawText(QRect(x + 5, t, 20, 20), Qt::AlignLeft | Qt::TextSingleLine,
                              QString::number(value));
    }

    painter->setPen(previousPen);
    painter->setBackgroundMode(previousMode);
    painter->setBackground(QBrush(back));
    painter->setFont(previousFont);
}

// ---- Printing ------------------------------------------------------------------

void CDigitalShow::Print(QPainter* painter, const QRect& source, const QPoint& offset, bool colour)
{
    if (!m_record)
        return;
    PrintStateWaves(painter, source, offset, colour);
}

QRect CDigitalShow::GetPrintRect() const
{
    if (!m_record)
        return QRect();
    if (m_record->m_rateCount <= 0)
        return QRect(0, 0, 0, 0);
    // Index of the last segment, with the count held to MaxSegments: three segments give 2. The
    // width then runs from the start of segment 0 to the end of this one.
    const int last = qMin<int>(m_record->m_rateCount, CComtradeFile::MaxSegments) - 1;
    const int left = m_record->SegmentStartX(0);
    const int rows = StatusTrace::PrintedRowCount(m_record->m_showAttr, m_record->m_digitalCount);
    return QRect(left, 0, m_record->SegmentEndX(last) - left,
                 WaveLayout::DgtRowHeight(m_record->m_showAttr) * rows);
}

// Works in record coordinates, without the scroll offsets. Rows follow one another without gaps,
// as channels that are not printed add no height, which keeps them level with the printed name
// column.
void CDigitalShow::PrintStateWaves(QPainter* painter, const QRect& source, const QPoint& offset,
                                   bool colour)
{
    const CWaveShowAttr& attr = m_record->m_showAttr;
    const StatusTrace::TimeAxis axis = StatusTrace::Axis(*m_record);
    QRect area = source;
    // Nothing is printed beyond the record's width; a source lying wholly to the right of it ends
    // up with its right edge before its left and is dropped.
    if (area.right() > axis.totalWidth)
        area.setRight(int(axis.totalWidth));
    if (area.right() < area.left())
        return;
    if (!colour)
        painter->setPen(m_printPen);

    const int R = WaveLayout::DgtRowHeight(attr);
    const int count = m_record->UsableDigitalCount();
    int y = 0;
    for (int i = 0; i < qMin(count, int(CWaveShowAttr::MaxChannels)); ++i) {
        if (!StatusTrace::RowPrinted(attr, count, i))
            continue;
        // y is still the row's top here. A row more than one height above the area is passed over
        // but must add its height, or the rows below would move up.
        if (y < area.top() - R) {
            y += R;
            continue;
        }
        if (y > area.bottom() + R)
            break;
        // The record's last channel prints 4 pixels lower.
        const int rowHeight = i == m_record->m_digitalCount - 1 ? R - 4 : R;
        const int level = StatusTrace::LevelHeight(rowHeight);
        // From here y is the row's baseline and, for the next turn, the next row's top. With a top
        // of 100 and R = 20 it becomes 120, or 116 for the record's last channel, whose level is
        // worked out from the shorter height too.
        y += rowHeight;
        const CDgtChannel& channel = m_record->m_digitals.at(i);
        // A black and white page drops the channel's width and style along with its colour, so
        // channels differ by position alone.
        if (colour)
            painter->setPen(TracePen(StatusTraceColor(i), attr.m_dgtLineWidth[i],
                                     attr.m_dgtLineStyle[i]));
        else
            painter->setPen(QPen(Qt::black, 1, Qt::SolidLine));

        m_lines.clear();
        // PrintRow is given the offset, so the lines are drawn as they come. A mark's anchor stays
        // in record coordinates and is moved in PrintChannelLabel.
        StatusTrace::PrintRow(axis, channel.m_values, y, level, area, offset, m_lines);
        painter->drawLines(m_lines);

        // Pages carry the marks whatever m_showLabel says; that switch rules the screen.
        for (const WAVELABEL& label : qAsConst(m_record->m_labels)) {
            if (label.m_channel != channel.m_name)
                continue;
            int x = 0;
            const int s = StatusTrace::MarkSample(*m_record, label.m_time, x);
            if (s < 0)
                continue;
            const int anchorY = StatusTrace::ValueAt(channel.m_values, s) != 0 ? y - level : y;
            PrintChannelLabel(painter, label, QPoint(x, anchorY), offset, colour);
        }
    }
}

void CDigitalShow::PrintChannelLabel(QPainter* painter, const WAVELABEL& label,
                                     const QPoint& anchor, const QPoint& offset, bool colour)
{
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    const QRect box = MarkBox(m_record->SampleToX(label.m_sample),
                              TruncToInt(m_record->m_showAttr.m_anaZoom * label.m_offsetY),
                              label.m_boxSize);
    // Box and anchor are both still unshifted here, so the attach point fits them; the offset is
    // then added to each of the three as it is drawn.
    const QPoint attach = StatusTrace::MarkAttachPoint(box, anchor.y());

    QFont font;
    font.setPixelSize(12);
    painter->setFont(font);

    const QPen previousPen = painter->pen();
    const QBrush previousBrush = painter->brush();
    const Qt::BGMode previousMode = painter->backgroundMode();
    const QPen framePen(QBrush(env->m_labelFrameColor), 1, Qt::SolidLine);
    if (colour) {
        painter->setPen(framePen);
        painter->setBrush(env->m_labelBackColor);
    } else {
        // Without colour the box has neither frame nor filling, so a trace behind it shows through
        // the text.
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::NoBrush);
    }
    painter->setBackgroundMode(Qt::OpaqueMode);
    painter->drawRect(box.translated(offset));
    // As on screen, opaque mode ends before the dotted connector is drawn.
    painter->setBackgroundMode(previousMode);

    painter->setPen(colour ? framePen : QPen(Qt::black));
    painter->drawText(box.translated(offset), Qt::AlignCenter | Qt::TextSingleLine, label.m_text);
    painter->setPen(QPen(QBrush(env->m_labelConnectColor), 1, Qt::DotLine));
    painter->drawLine(attach + offset, anchor + offset);

    painter->setPen(previousPen);
    painter->setBrush(previousBrush);
}

// ---- Mouse and wheel -----------------------------------------------------------

void CDigitalShow::OnMousePressEvent(QMouseEvent* event)
{
    if (!m_record) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A pick whose mark is gone from the list is dropped.
    if (SelectedLabel() < 0)
        m_selLabel = -1;
    // A left press does one of three things: it lets go of a picked mark wherever it lands, picks
    // the mark under the pointer, or places Line C. In the first two cases the line stays where it
    // was.
    if (event->button() == Qt::LeftButton) {
        bool picked = false;
        if (SelectedLabel() >= 0) {
            // The next left press only lets the picked mark go.
            m_selLabel = -1;
            picked = true;
        } else if (const WAVELABEL* hit = m_record->LabelAt(
                       QPoint(event->x() + m_hScroll, event->y() + m_vScroll))) {
            // Finds the index by address rather than by content, so two equal marks are told
            // apart. Reading through at() does not detach the list, which could move its entries
            // and spoil the comparison.
            for (int k = 0; k < m_record->m_labels.size(); ++k) {
                if (&m_record->m_labels.at(k) == hit) {
                    m_selLabel = k;
                    picked = true;
                    break;
                }
            }
        }
        // The press is used up by the mark, so neither a cursor line nor the view's cursor notice
        // follows.
        if (picked) {
            update();
            QWidget::mousePressEvent(event);
            return;
        }
    }

    doMousePress(event);
    update();
    // Told after doMousePress has written the new position into the record, where the view can
    // read it.
    if (CWaveShow* view = View())
        view->CursorsChanged();
    QWidget::mousePressEvent(event);
}

void CDigitalShow::doMousePress(QMouseEvent* event)
{
    if (!m_record)
        return;
    // Pane x plus scroll, held within the record: x = 700 with a scroll of 500 in a record 1000
    // wide gives 1000, so a click beyond the end places the line at the end.
    const int cx = qBound(0, event->x() + m_hScroll, m_record->TotalWidthX());
    if (event->button() == Qt::LeftButton)
        CursorLines::PlaceAtX(*m_record, CursorLines::LineC, cx);
    else if (event->button() == Qt::RightButton
             && !(event->modifiers() & Qt::ControlModifier))
        // With Control held the right button opens the context menu instead.
        CursorLines::PlaceAtX(*m_record, CursorLines::LineB, cx);
}

void CDigitalShow::doMouseMove(QMouseEvent* event)
{
    // With a button held, Qt reports positions left of the pane as negative; those leave the last
    // pointer values unchanged.
    if (!m_record || event->x() < 0)
        return;
    m_pointerX = event->x();
    const int cx = qBound(0, event->x() + m_hScroll, m_record->TotalWidthX());
    m_record->m_showAttr.m_pointerTime = m_record->XToTime(cx);
    m_record->m_showAttr.m_pointerSample = m_record->XToSample(cx) + 0.1;
}

void CDigitalShow::OnMouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
}

void CDigitalShow::OnMouseMoveEvent(QMouseEvent*)
{
    setCursor(Qt::CrossCursor);
}

void CDigitalShow::wheelEvent(QWheelEvent* event)
{
    // The keys held as the wheel turns decide (the event carries the
    // application's keyboard state of that moment).
    ApplyWheel(event->angleDelta().y(), event->modifiers(), true);
    event->accept();
}

// Also called by the name column for turns over it. zeroShrinks tells whether a row zoom turn with
// a delta of 0 counts as shrinking: this pane passes true, the name column false.
void CDigitalShow::ApplyWheel(int delta, Qt::KeyboardModifiers modifiers, bool zeroShrinks)
{
    if (!m_record)
        return;
    CWaveShowAttr& attr = m_record->m_showAttr;
    CWaveShow* view = View();
    switch (StatusTrace::ActionFor(modifiers)) {
    case StatusTrace::WheelAction::RowZoom:
        attr.m_dgtZoom = ZoomRules::WheelHeightZoom(attr.m_dgtZoom, delta, zeroShrinks);
        // The content height depends on the zoom just changed, so the scroll range has to follow
        // it.
        UpdateScrollRange();
        break;
    case StatusTrace::WheelAction::TimeZoom:
        // The view carries out the time zoom when there is one; alone, the pane changes just the
        // record's factor.
        if (view)
            view->WheelTimeZoom(delta);
        else
            attr.m_zoomX = ZoomRules::WheelTimeZoom(attr.m_zoomX, delta);
        break;
    case StatusTrace::WheelAction::Scroll:
        // A usual wheel step of 120 moves the content by 12 pixels, and a positive delta scrolls
        // up. The bar limits the value to its range and its signal carries the new offset on. The
        // division drops fractions, so a delta of 8 moves nothing.
        m_scrollBar->setValue(m_scrollBar->value() - delta / 10);
        // Scrolling also brings the row zoom within the wheel's limits, which can change the
        // content height, so the range is renewed afterwards.
        attr.m_dgtZoom = ZoomRules::LimitWheelHeight(attr.m_dgtZoom);
        UpdateScrollRange();
        break;
    }
    if (view) {
        // The zoom factors are shared through the record, so the view's parts are refreshed
        // together. The loop relies on the part numbers running without gaps from PartAnaAxis to
        // PartTimeAxis.
        for (int part = CWaveShow::PartAnaAxis; part <= CWaveShow::PartTimeAxis; ++part)
            view->UpdateShow(part);
    } else {
        update();
    }
}

void CDigitalShow::contextMenuEvent(QContextMenuEvent* event)
{
    CWaveShow* view = View();
    // A plain right click places Line B in doMousePress, so the view's rule decides whether this
    // event opens the menu as well.
    if (view && CWaveShow::OpensContextMenu(event))
        view->ShowContextMenu(event->globalPos());
}
