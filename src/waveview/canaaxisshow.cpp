/*
 * Paints the column of analogue channel names with their values at the B and C line positions, and
 * turns mouse, wheel and menu input into changes of the record's display attributes. Those
 * attributes live in the file given to SetWaveFile; after a change, Repaint asks the parent view
 * to refresh the parts concerned. Painting also records the band and slider rectangles that later
 * mouse events test, so hits follow the last paint. A drag runs from press through move to release
 * on m_bPressed, m_bMoved and m_nDragChannel. Printing lays out its own bands and ignores
 * scrolling.
 */
#include "canaaxisshow.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>
#include <qdrawutil.h>

#include "anaaxislayout.h"
#include "canaaxisset.h"
#include "canalogueshow.h"
#include "ccomtradefile.h"
#include "ctimeaxisshow.h"
#include "cuiseam.h"
#include "cverticalslider.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"
#include "paneutil.h"
#include "wavelayout.h"
#include "zoomrules.h"

using WaveLayout::AnalogBand;

namespace {

constexpr int kMax = CWaveShowAttr::MaxChannels;

// Channel and group numbers share one limit, so this test guards indexes of both kinds.
bool InRange(int i)
{
    return i >= 0 && i < kMax;
}

} // namespace

// No channel is held at first (-1), and the rubber band stays null until a press creates it, which
// is why the move and release handlers test it.
CAnaAxisShow::CAnaAxisShow(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags),
      m_pWaveFile(nullptr),
      m_pRubberBand(nullptr),
      m_bMoved(false),
      m_bPressed(false),
      m_nPressY(0),
      m_nPressX(0),
      m_nVScroll(0),
      m_nDragChannel(-1),
      m_pSlider(nullptr)
{
    PaneUtil::PreparePane(this, CWaveToolEnv::GetInstance()->m_nameBackColor);
    m_arrowCursor = QCursor(Qt::ArrowCursor);
    m_dragCursor = QCursor(Qt::PointingHandCursor);
    m_buttonFont.setPixelSize(10);
    // Its drops are reported through OnChange, which nothing in the view
    // takes up yet.
    m_pSlider = new CVerticalSlider(this);
    m_pSlider->SetPos(0);
}

// Only the pointer is stored, so the record must stay alive while it is set. Null is accepted: the
// column then paints just its background and ignores presses and the wheel.
bool CAnaAxisShow::SetWaveFile(CComtradeFile* file)
{
    m_pWaveFile = file;
    update();
    return true;
}

void CAnaAxisShow::SetScrollPos(int offset)
{
    // Painting shifts the bands up by this offset and mousePressEvent adds it back to the
    // pointer's y; the two must agree or a click selects the wrong row.
    m_nVScroll = offset;
    update();
}

// A null rectangle means either a number out of range or a group the last paint did not reach.
QRect CAnaAxisShow::GroupRect(int group) const
{
    return InRange(group) ? m_groupRect[group] : QRect();
}

// Null when the parent is missing or of another class, so callers need a fallback for a column
// that stands alone.
CWaveShow* CAnaAxisShow::View() const
{
    return qobject_cast<CWaveShow*>(parentWidget());
}

void CAnaAxisShow::Repaint(std::initializer_list<int> parts)
{
    CWaveShow* view = View();
    // Without a view there are no other parts to refresh, so the column redraws itself whatever
    // parts were asked for.
    if (!view) {
        update();
        return;
    }
    for (int part : parts)
        view->UpdateShow(part);
}

// ---- Painting --------------------------------------------------------------

void CAnaAxisShow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawBackground(&painter);
    DrawContent(&painter);
}

void CAnaAxisShow::DrawBackground(QPainter* painter)
{
    // Raised by one pixel so the top outline falls outside the column.
    QRect r = rect();
    r.setTop(r.top() - 1);
    painter->save();
    painter->setBrush(CWaveToolEnv::GetInstance()->m_nameBackColor);
    painter->drawRect(r);
    painter->restore();
}

void CAnaAxisShow::DrawContent(QPainter* painter)
{
    if (!m_pWaveFile)
        return;
    // The slider comes after the rows so that it lies on top of them.
    DrawAxis(painter, false);
    if (CWaveToolEnv::GetInstance()->m_showCompLine) {
        // The rectangle is renewed only while the comparison line is shown and keeps its last
        // value afterwards. The mouse handlers therefore check m_showCompLine before testing it.
        m_sliderRect = rect();
        m_sliderRect.setLeft(m_sliderRect.right() - AnaAxisLayout::kSliderWidth);
        m_pSlider->SetRect(m_sliderRect);
        painter->save();
        m_pSlider->Draw(painter);
        painter->restore();
    }
}

// Lays out the bands from the scroll offset, then for each one in view records its drop rectangle,
// measures its value texts and draws its rows.
void CAnaAxisShow::DrawAxis(QPainter* painter, bool viewport)
{
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    const CWaveShowAttr& attr = m_pWaveFile->m_showAttr;
    // Only the width and height are used, so the widget's position within its parent does not
    // matter.
    const QRect frame = viewport ? painter->viewport() : geometry();
    const int H = frame.height();
    const int W = frame.width() - (env->m_showCompLine ? AnaAxisLayout::kSliderWidth : 0);

    // A drop may only hit bands painted now.
    for (QRect& r : m_groupRect)
        r = QRect();

    // Counted after the rectangles are cleared, so a record without usable channels leaves no old
    // drop targets behind.
    const int count = m_pWaveFile->UsableAnalogCount();
    if (count == 0)
        return;
    const int selected = AnaAxisLayout::HighlightedChannel(attr.m_selAnalog, count);
    const QList<CAnaChannel>& channels = m_pWaveFile->m_analogs;
    const QFontMetrics metrics = painter->fontMetrics();
    const int nameWidth = NameColumnWidth(*painter, channels, count);

    const int total = m_pWaveFile->TotalSamples();
    const int mode = attr.m_valueMode;
    const int R = attr.m_minBandHeight;
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    // Both widths carry over from band to band and only grow, so a band's cells fit its own values
    // and those of the bands handled before it.
    int bWidth = 0;
    int cWidth = 0;

    const QVector<AnalogBand> bands = WaveLayout::AnalogBands(attr, count, -m_nVScroll);
    for (const AnalogBand& band : bands) {
        const int top = band.top;
        const int h = band.height;
        // Stopping here relies on the bands running from top to bottom. With H = 300 a band at 303
        // ends the loop, while one of height 40 at -41 lies above the column and is just skipped.
        if (H + 2 < top)
            break;
        if (top < -h)
            continue;
        // Recorded in widget coordinates, scroll included, as DropGroup expects for the release
        // position. It comes before the cut-off below, so a band starting on the last pixel row
        // still takes a drop although its rows are not drawn.
        m_groupRect[band.group] = QRect(0, top, W, h);

        const int k = band.channels.size();
        QVector<QString> bTexts(k);
        QVector<QString> cTexts(k);
        // All rows are measured before any is drawn, because the C cell of the first row starts
        // where the widest B text ends.
        for (int n = 0; n < k; ++n) {
            const CAnaChannel& channel = channels.at(band.channels.at(n));
            bTexts[n] = AnaAxisLayout::ValueText(channel, attr.m_lineBSample, total, mode);
            cTexts[n] = AnaAxisLayout::ValueText(channel, attr.m_lineCSample, total, mode);
            bWidth = qMax(bWidth, metrics.horizontalAdvance(bTexts.at(n)));
            cWidth = qMax(cWidth, metrics.horizontalAdvance(cTexts.at(n)));
        }
        if (top > H - 2)
            continue;

        painter->save();
        for (int n = 0; n < k; ++n) {
            const int j = band.channels.at(n);
            // Only the top of this row is used; the three cells set their own left edges and
            // widths.
            const QRect row = WaveLayout::AnalogNameRow(band, n, R, nameWidth);
            const QRect nameCell(0, row.top(), nameWidth, R);
            const QRect bCell(nameWidth, row.top(), bWidth, R);
            const QRect cCell(nameWidth + bWidth, row.top(), cWidth, R);
            const QString name = AnaAxisLayout::RowText(channels.at(j)) + QStringLiteral(" ");
            // The selected row is drawn inverted: the wave foreground colour fills the cell and
            // the background colour writes the name.
            if (j == selected) {
                painter->setPen(env->m_waveBackColor);
                painter->setBrush(env->m_waveForeColor);
                painter->drawRect(nameCell);
                painter->setBrush(Qt::NoBrush);
                painter->setPen(env->m_waveBackColor);
            } else {
                painter->setPen(env->m_waveForeColor);
            }
            painter->drawText(nameCell, flags, name);
            painter->setPen(env->m_baseLineColor);
            painter->drawText(bCell, flags, bTexts.at(n).trimmed());
            painter->setPen(env->m_staticLineColor);
            painter->drawText(cCell, flags, cTexts.at(n).trimmed());
        }
        painter->restore();
    }
}

// Returns the width of the widest name text, measured anew only when the font, the resolution or a
// name or unit has changed. The cache holds two strings per channel, name then unit, so 3 channels
// take 6 entries and channel 2 owns entries 4 and 5.
int CAnaAxisShow::NameColumnWidth(const QPainter& painter, const QList<CAnaChannel>& channels,
                                  int count)
{
    const QFont& font = painter.font();
    const int dpi = painter.device() ? painter.device()->logicalDpiX() : 0;
    // The size must match before the loop runs: with more channels than last time, at(2 * j) would
    // read past the end of the stored texts.
    bool same = font == m_nameColumnFont && dpi == m_nameColumnDpi
                && m_nameColumnTexts.size() == 2 * count;
    for (int j = 0; same && j < count; ++j) {
        const CAnaChannel& channel = channels.at(j);
        same = channel.m_name == m_nameColumnTexts.at(2 * j)
               && channel.m_unit == m_nameColumnTexts.at(2 * j + 1);
    }
    if (same)
        return m_nameColumnWidth;
    const QFontMetrics metrics = painter.fontMetrics();
    int width = 0;
    QStringList texts;
    texts.reserve(2 * count);
    for (int j = 0; j < count; ++j) {
        const CAnaChannel& channel = channels.at(j);
        width = qMax(width, metrics.horizontalAdvance(AnaAxisLayout::NameWidthText(channel)));
        texts << channel.m_name << channel.m_unit;
    }
    // These four are stored together, since the next call trusts the width only if the other three
    // still match.
    m_nameColumnWidth = width;
    m_nameColumnFont = font;
    m_nameColumnDpi = dpi;
    m_nameColumnTexts = texts;
    return width;
}

void CAnaAxisShow::DrawGroupButtons(QPainter* painter, int group, const QRect& rect)
{
    if (!InRange(group))
        return;
    // For a rectangle 100 wide and 60 high at the origin, the plus button lands at (89, 2) and the
    // minus button at (89, 45).
    const QRect plus(rect.right() - 10, rect.top() + 2, 10, 10);
    const QRect minus(rect.right() - 10, rect.bottom() - 14, 10, 10);
    // Kept for mousePressEvent, which tests the pointer against them; a null rectangle contains no
    // point, so a group without drawn buttons cannot be hit.
    m_plusRect[group] = plus;
    m_minusRect[group] = minus;
    painter->save();
    painter->setFont(m_buttonFont);
    painter->drawText(plus, Qt::AlignCenter, QStringLiteral("+"));
    painter->drawText(minus, Qt::AlignCenter, QStringLiteral("-"));
    qDrawShadePanel(painter, plus, palette(), false, 1, nullptr);
    qDrawShadePanel(painter, minus, palette(), false, 1, nullptr);
    painter->restore();
}

// ---- Page piece ------------------------------------------------------------

void CAnaAxisShow::Print(QPainter* painter, const QRect& rect, QPoint offset, bool colour)
{
    if (!m_pWaveFile)
        return;
    // PrintAxis takes only the width from rect and draws from 0 plus the offset. The closing line
    // at the right fits it when rect starts at the origin, as the one from GetPrintRect does.
    PrintAxis(painter, rect, offset, colour);
    painter->drawLine(rect.topRight() + offset, rect.bottomRight() + offset);
}

void CAnaAxisShow::PrintAxis(QPainter* painter, const QRect& rect, QPoint offset, bool colour)
{
    const CWaveShowAttr& attr = m_pWaveFile->m_showAttr;
    const int W = rect.width();
    const int count = m_pWaveFile->UsableAnalogCount();
    const QVector<AnalogBand> bands = AnaAxisLayout::PrintedBands(attr, count);
    // Follows the bottom of the last band for the closing line; without printed bands it stays 0
    // and a single line is drawn at the top.
    int position = 0;
    for (const AnalogBand& band : bands) {
        painter->save();
        painter->drawLine(QPoint(0, band.top) + offset, QPoint(W, band.top) + offset);
        QFont font;
        font.setPixelSize(16);
        painter->setFont(font);
        // Set after the band's top line, so that line keeps the caller's pen and only the names
        // take the colour.
        if (colour)
            painter->setPen(CWaveToolEnv::GetInstance()->m_waveForeColor);
        // Several printed channels of one band share its lower half, one
        // name after the other on a line.
        QString names;
        for (int j : band.channels)
            names += m_pWaveFile->m_analogs.at(j).m_name + QStringLiteral(" ");
        // A band at 50 with height 40 gets its names in a cell from 70, 20 high, ending 5 pixels
        // short of the right edge.
        const QRect cell(0, band.top + band.height / 2, W - 5, band.height / 2);
        painter->drawText(cell.translated(offset), Qt::AlignLeft | Qt::TextSingleLine, names);
        painter->restore();
        position = band.bottom();
    }
    painter->drawLine(QPoint(0, position) + offset, QPoint(W, position) + offset);
}

QRect CAnaAxisShow::GetPrintRect()
{
    if (!m_pWaveFile)
        return QRect();
    if (m_pWaveFile->m_rateCount <= 0)
        return QRect(0, 0, 0, 0);
    const int count = m_pWaveFile->UsableAnalogCount();
    // The same bands that PrintAxis draws, so the height ends exactly at its closing line.
    const QVector<AnalogBand> bands = AnaAxisLayout::PrintedBands(m_pWaveFile->m_showAttr, count);
    const int height = bands.isEmpty() ? 0 : bands.last().bottom();
    const CWaveShow* view = View();
    // The view's name width is preferred; the widget's own width serves only when there is no
    // view.
    const int width = view ? view->m_nameWidth : this->width();
    return QRect(0, 0, width, height);
}

// ---- Mouse -----------------------------------------------------------------

void CAnaAxisShow::mousePressEvent(QMouseEvent* event)
{
    if (!m_pWaveFile)
        return;
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    // Tested first, so a press on the slider starts no channel drag and changes no selection.
    if (env->m_showCompLine && m_sliderRect.contains(event->pos())) {
        m_pSlider->MousePress(event);
        return;
    }
    CWaveShowAttr& attr = m_pWaveFile->m_showAttr;
    const int count = m_pWaveFile->UsableAnalogCount();

    if (event->button() == Qt::LeftButton) {
        // Laid out without the scroll offset, because only the group numbers and channel lists are
        // used; the button rectangles carry their own positions.
        const QVector<AnalogBand> bands = WaveLayout::AnalogBands(attr, count);
        for (const AnalogBand& band : bands) {
            const int g = band.group;
            double height = attr.m_anaHeight[g];
            if (m_plusRect[g].contains(event->pos()))
                height += 5.0;
            else if (m_minusRect[g].contains(event->pos()))
                height = qMax(5.0, height - 5.0);
            else
                continue;
            attr.m_anaHeight[g] = height;
            // The height belongs to the group but the scale to the channel, so every channel of
            // the band is rescaled. Going from 50 to 55 with a range of 110 gives 55 * 45 / 110 =
            // 22.5.
            for (int j : band.channels) {
                // The list of maxima may be shorter than the channel list; 0 makes ScaleFor keep
                // the old scale.
                const double range = j < m_pWaveFile->m_analogMax.size()
                                         ? m_pWaveFile->m_analogMax.at(j)
                                         : 0.0;
                attr.m_anaScale[j] = AnaAxisLayout::ScaleFor(height, range, attr.m_anaScale[j]);
            }
            update();
            Repaint({CWaveShow::PartAnalogue});
            return;
        }
    }

    // A second button pressed during a drag must not restart it with another channel.
    if (m_bPressed)
        return;
    setCursor(m_dragCursor);
    m_bPressed = true;
    m_nPressX = event->pos().x();
    m_nPressY = event->pos().y();
    // HitRow works in content coordinates: with a scroll offset of 100, a press at y = 30 looks
    // for the row at 130.
    const int hit = AnaAxisLayout::HitRow(attr, count, event->pos().y() + m_nVScroll);
    if (hit >= 0) {
        m_nDragChannel = hit;
        // Reached with the right button too, so the row under the pointer is selected before the
        // context menu's commands read the selection. A press beside the rows keeps the earlier
        // selection.
        attr.m_selAnalog = hit;
    }
    // Created once and used for later drags; as a child of this widget it is deleted with it.
    if (!m_pRubberBand)
        m_pRubberBand = new QRubberBand(QRubberBand::Rectangle, this);
    // One pixel for now: mouseMoveEvent enlarges it to 10 by 10 once the pointer really drags.
    m_pRubberBand->setGeometry(event->pos().x() - 5, event->pos().y() - 5, 1, 1);
    m_pRubberBand->show();
    Repaint({CWaveShow::PartAnaAxis});
}

void CAnaAxisShow::mouseMoveEvent(QMouseEvent* event)
{
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    if (env->m_showCompLine && m_sliderRect.contains(event->pos())) {
        m_pSlider->MouseMove(event);
        setCursor(m_arrowCursor);
        update();
        return;
    }
    if (m_bPressed) {
        setCursor(m_dragCursor);
        if (event->buttons() & Qt::LeftButton) {
            // Tells a drag from a plain click; without it the release does not regroup the
            // channel.
            m_bMoved = true;
            m_nPressX = event->pos().x();
            m_nPressY = event->pos().y();
            if (m_pRubberBand)
                m_pRubberBand->setGeometry(m_nPressX - 5, m_nPressY - 5, 10, 10);
        } else {
            // Movement without the left button closes a press that the release left open, as
            // happens after a plain click, where m_bMoved is false.
            m_bPressed = false;
            if (m_pRubberBand)
                m_pRubberBand->hide();
            setCursor(m_arrowCursor);
        }
    }
    QWidget::mouseMoveEvent(event);
}

void CAnaAxisShow::mouseReleaseEvent(QMouseEvent* event)
{
    releaseMouse();
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    if (env->m_showCompLine && m_sliderRect.contains(event->pos())) {
        m_pSlider->MouseRelease(event);
        // The handle now stands where it was dropped.
        update();
        return;
    }
    if (event->button() == Qt::LeftButton && m_pWaveFile) {
        setCursor(m_arrowCursor);
        const int count = m_pWaveFile->UsableAnalogCount();
        // The held channel is checked against the current count again, since it indexes m_anaGroup
        // below.
        if (m_bPressed && m_nDragChannel >= 0 && m_nDragChannel < count && m_bMoved) {
            m_bPressed = false;
            m_bMoved = false;
            if (m_pRubberBand)
                m_pRubberBand->hide();
            CWaveShowAttr& attr = m_pWaveFile->m_showAttr;
            // The pointer is passed without the scroll offset, unlike in HitRow, because the
            // painted rectangles already include it.
            const int target = AnaAxisLayout::DropGroup(*m_pWaveFile, m_groupRect, event->pos());
            if (target >= 0) {
                attr.m_anaGroup[m_nDragChannel] = target;
                m_nDragChannel = -1;
                Repaint({CWaveShow::PartAnaAxis, CWaveShow::PartAnalogue});
                QWidget::mouseReleaseEvent(event);
                return;
            }
            // A drop inside the column but on no usable band gives the channel a group of its own;
            // a drop outside the column leaves its group as it was.
            if (rect().contains(event->pos())) {
                const int group = AnaAxisLayout::FreeGroup(*m_pWaveFile);
                // Every group number is taken: the channel stays where it is.
                if (group >= 0)
                    attr.m_anaGroup[m_nDragChannel] = group;
                m_nDragChannel = -1;
            }
            Repaint({CWaveShow::PartAnaAxis, CWaveShow::PartAnalogue});
        }
    }
    QWidget::mouseReleaseEvent(event);
}

// ---- Wheel -----------------------------------------------------------------

void CAnaAxisShow::wheelEvent(QWheelEvent* event)
{
    if (!m_pWaveFile)
        return;
    CWaveShowAttr& attr = m_pWaveFile->m_showAttr;
    CWaveShow* view = View();
    const int delta = event->angleDelta().y();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Compared for equality, so Shift together with Ctrl counts as neither and scrolls like the
    // plain wheel.
    if (modifiers == Qt::ShiftModifier) {
        if (view)
            view->WheelTimeZoom(delta);
        else
            attr.m_zoomX = ZoomRules::WheelTimeZoom(attr.m_zoomX, delta);
    } else {
        if (modifiers == Qt::ControlModifier) {
            attr.m_anaZoom = ZoomRules::WheelHeightZoom(attr.m_anaZoom, delta);
        } else {
            // The plain wheel does not zoom, but it does bring a zoom outside 0.5 to 20 back
            // within these limits.
            attr.m_anaZoom = qBound(0.5, attr.m_anaZoom, 20.0);
            if (view) {
                QScrollBar* bar = view->AnalogueShow()->ScrollBar();
                // A usual wheel notch of 120 moves the bar by 12, upwards when the wheel turns
                // away from the user; the bar itself stops at its ends.
                bar->setValue(bar->value() - delta / 10);
            }
        }
        // Runs after the zoom has been stored, so the scroll range is worked out with the new
        // value.
        if (view)
            view->AnalogueShow()->UpdateScrollRange();
    }
    Repaint({CWaveShow::PartAnaAxis, CWaveShow::PartAnalogue, CWaveShow::PartDgtNames,
             CWaveShow::PartDigital, CWaveShow::PartTimeAxis});
    // Accepted so that the event does not go on to the parent and get handled twice.
    event->accept();
}

// ---- Context menu and its commands -----------------------------------------

int CAnaAxisShow::SelectedForCommand() const
{
    if (!m_pWaveFile)
        return -1;
    const int s = m_pWaveFile->m_showAttr.m_selAnalog;
    // Not clamped as HighlightedChannel does it: with a selection out of range the commands do
    // nothing instead of acting on channel 0.
    if (!InRange(s) || s >= m_pWaveFile->UsableAnalogCount())
        return -1;
    return s;
}

// Connects the entry to the view's slot if the view's class declares one with this signature,
// otherwise to the column's own method. The lookup happens at run time, so viewSlot must be
// written exactly as the meta-object lists it, with brackets and no spaces.
void CAnaAxisShow::AddMenuEntry(QMenu* menu, const QString& text, const char* viewSlot,
                                void (CAnaAxisShow::*ownSlot)())
{
    QAction* action = menu->addAction(text);
    // The view's own command when it has one; else the column's stand-in.
    CWaveShow* view = View();
    if (view && view->metaObject()->indexOfSlot(viewSlot) >= 0) {
        // Builds by hand what the SLOT() macro produces, a code digit followed by the signature,
        // since the name is known only at run time.
        const QByteArray slot = QByteArray::number(QSLOT_CODE) + viewSlot;
        connect(action, SIGNAL(triggered()), view, slot.constData());
    } else {
        connect(action, &QAction::triggered, this, ownSlot);
    }
}

// Returns null without a file or with a selection out of range. The caller deletes the menu;
// otherwise it would stay a child of this widget for as long as the widget lives.
QMenu* CAnaAxisShow::CreateContextMenu()
{
    if (!m_pWaveFile || !InRange(m_pWaveFile->m_showAttr.m_selAnalog))
        return nullptr;
    auto* menu = new QMenu(this);
    AddMenuEntry(menu, tr("Hide This Channel"), "OnHideWaveChannel()",
                 &CAnaAxisShow::HideSelectedChannel);
    AddMenuEntry(menu, tr("Restore to Default Group"), "OnResumeGroup()",
                 &CAnaAxisShow::ResumeDefaultGroup);
    QAction* axis = menu->addAction(tr("Coordinate Setting"));
    connect(axis, &QAction::triggered, this, &CAnaAxisShow::OnWaveAxisSet);
    AddMenuEntry(menu, tr("Wave Amplitude Zoom In"), "OnAnaAmpSingleIn()",
                 &CAnaAxisShow::AmpSingleIn);
    AddMenuEntry(menu, tr("Wave Amplitude Zoom Out"), "OnAnaAmpSingleOut()",
                 &CAnaAxisShow::AmpSingleOut);
    return menu;
}

void CAnaAxisShow::contextMenuEvent(QContextMenuEvent*)
{
    QMenu* menu = CreateContextMenu();
    if (!menu)
        return;
    // exec returns only after the menu has closed, so the menu can be deleted right after it.
    menu->exec(QCursor::pos());
    delete menu;
}

void CAnaAxisShow::HideSelectedChannel()
{
    const int s = SelectedForCommand();
    if (s < 0)
        return;
    CWaveShowAttr& attr = m_pWaveFile->m_showAttr;
    const int g = attr.m_anaGroup[s];
    // The group number is used as an index next, so one out of range ends the command.
    if (!InRange(g))
        return;
    // The flag belongs to the group, so it covers all channels sharing it, not just the selected
    // one.
    attr.m_groupHidden[g] = 1;
    Repaint({CWaveShow::PartAnaAxis, CWaveShow::PartAnalogue});
}

void CAnaAxisShow::ResumeDefaultGroup()
{
    if (!m_pWaveFile)
        return;
    // Works on the record's attributes as a whole, so unlike the other commands it needs no valid
    // selection.
    m_pWaveFile->m_showAttr.ResetChannelAttr();
    Repaint({CWaveShow::PartAnaAxis, CWaveShow::PartAnalogue, CWaveShow::PartDgtNames,
             CWaveShow::PartDigital, CWaveShow::PartTimeAxis});
}

void CAnaAxisShow::ChangeSelectedHeight(double step)
{
    const int s = SelectedForCommand();
    if (s < 0)
        return;
    CWaveShowAttr& attr = m_pWaveFile->m_showAttr;
    // Stops at 5 pixels, as the group command does, so the scale never
    // reaches 0 or turns the trace over.
    attr.m_anaHeight[s] = qMax(5.0, attr.m_anaHeight[s] + step);
    // Without a stored maximum the range is 0: the height still changes, but ScaleFor keeps the
    // old scale.
    const double range = s < m_pWaveFile->m_analogMax.size() ? m_pWaveFile->m_analogMax.at(s) : 0.0;
    attr.m_anaScale[s] = AnaAxisLayout::ScaleFor(attr.m_anaHeight[s], range, attr.m_anaScale[s]);
    Repaint({CWaveShow::PartAnaAxis, CWaveShow::PartAnalogue});
}

void CAnaAxisShow::AmpSingleIn()
{
    ChangeSelectedHeight(5.0);
}

void CAnaAxisShow::AmpSingleOut()
{
    ChangeSelectedHeight(-5.0);
}

void CAnaAxisShow::OnWaveAxisSet()
{
    CAnaAxisSet dialog(m_pWaveFile, this);
    if (ExecDialog(&dialog) != QDialog::Accepted)
        return;
    // Read once the dialog has closed, so the values go to the channel selected at that moment. A
    // channel without a stored maximum is left alone, as m_analogMax is indexed by it below.
    const int s = SelectedForCommand();
    if (s < 0 || s >= m_pWaveFile->m_analogMax.size())
        return;
    CWaveShowAttr& attr = m_pWaveFile->m_showAttr;
    if (!InRange(attr.m_anaGroup[s]))
        return;
    const double maximum = dialog.GetMaxValue();
    // The dialog's value is in the units of the current value mode, while m_analogMax holds raw
    // ones, so it is converted before being stored.
    const double raw = m_pWaveFile->m_analogs.at(s).ValueToRaw(attr.m_valueMode, maximum);
    // Only a usable range: a zero, negative or non-numeric entry would leave
    // no scale or turn the trace over.
    if (!std::isfinite(maximum) || maximum <= 0.0 || !std::isfinite(raw) || raw <= 0.0)
        return;
    m_pWaveFile->m_analogMax[s] = raw;
    // Divided directly, as raw is known to be finite and above 0 here. Height 50 with a raw
    // maximum of 1000 gives 2.25.
    attr.m_anaScale[s] = attr.m_anaHeight[s] * 45.0 / raw;
    update();
    Repaint({CWaveShow::PartAnalogue});
}
