/*
 * Paints and prints the column of status channel names, one name per row, from the record bound by
 * SetData. Painting walks the row list from WaveLayout, starting at minus the scroll offset, and
 * stores the rectangles that RowRect hands out. Printing walks the record's channels with the
 * print rule instead and works in content coordinates, without the scroll offset. Selection, menu
 * actions and wheel turns are passed to the parent wave view, or through it to the status pane, so
 * under another kind of parent they have no effect.
 */
#include "cdgtnameshow.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "ccomtradefile.h"
#include "cdigitalshow.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"
#include "paneutil.h"
#include "statustrace.h"
#include "tracecolors.h"
#include "wavelayout.h"

CDgtNameShow::CDgtNameShow(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_record(nullptr), m_vScroll(0)
{
    PaneUtil::PreparePane(this, CWaveToolEnv::GetInstance()->m_nameBackColor);
}

CWaveShow* CDgtNameShow::View() const
{
    // Null when the parent is not a CWaveShow, so callers test the result before using it.
    return qobject_cast<CWaveShow*>(parentWidget());
}

bool CDgtNameShow::SetData(CComtradeFile* file)
{
    m_record = file;
    update();
    return true;
}

void CDgtNameShow::SetScrollPos(int offset)
{
    m_vScroll = offset;
    update();
}

// An index outside 0 to MaxChannels - 1 gives a null rectangle. A row the last paint did not reach
// keeps the rectangle of an earlier one.
QRect CDgtNameShow::RowRect(int i) const
{
    if (i < 0 || i >= CWaveShowAttr::MaxChannels)
        return QRect();
    return m_rowRects[i];
}

// ---- Painting ------------------------------------------------------------------

void CDgtNameShow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawBackground(&painter);
    DrawNames(&painter);
}

void CDgtNameShow::DrawBackground(QPainter* painter)
{
    // Raised by one pixel so the top outline falls outside the column.
    QRect r = rect();
    r.setTop(r.top() - 1);
    painter->save();
    painter->setBrush(CWaveToolEnv::GetInstance()->m_nameBackColor);
    painter->drawRect(r);
    painter->restore();
}

void CDgtNameShow::DrawNames(QPainter* painter)
{
    // In area mode 2 the column keeps its plain background but shows no names; the status pane
    // draws no traces in that mode.
    if (!m_record || m_record->m_showAttr.m_dgtAreaMode == 2)
        return;
    DrawNameList(painter);
}

void CDgtNameShow::DrawNameList(QPainter* painter)
{
    const int W = width();
    const int H = height();
    QFont font = painter->font();
    font.setPointSize(10);
    painter->setFont(font);

    // Row height and row list must come from the same WaveLayout calls as in CDigitalShow, or the
    // names would drift away from their traces.
    const int R = WaveLayout::DgtRowHeight(m_record->m_showAttr);
    const QVector<int> rows =
        WaveLayout::DgtRows(m_record->m_showAttr, PaneUtil::OperatedFlags(*m_record));
    // y is the top of the current row. With a scroll offset of 50 and R = 20 the rows start at
    // -50, -30, -10 and 10; the first two end above the pane and are skipped, the third is drawn
    // in part.
    int y = -m_vScroll;
    for (int i : rows) {
        if (y + R < 0) {
            y += R;
            continue;
        }
        // Stored before the text test, so a row starting at H - 1 or H has a rectangle although
        // its name is not drawn.
        m_rowRects[i] = QRect(0, y, W, R);
        if (y <= H - 2) {
            painter->setPen(StatusTraceColor(i));
            painter->drawText(QRect(1, y, W - 3, R),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              QStringLiteral(" ") + m_record->m_digitals.at(i).m_name);
        }
        y += R;
        if (y > H)
            break;
    }
}

// ---- Printing ------------------------------------------------------------------

void CDgtNameShow::Print(QPainter* painter, const QRect& source, const QPoint& offset, bool colour)
{
    if (!m_record)
        return;
    PrintNameList(painter, source, offset, colour);
    // Uses the pen PrintNameList leaves behind: black, or on a colour page the colour of the last
    // row drawn.
    painter->drawLine(source.topRight() + offset, source.bottomRight() + offset);
}

QRect CDgtNameShow::GetPrintRect() const
{
    if (!m_record)
        return QRect();
    if (m_record->m_rateCount <= 0)
        return QRect(0, 0, 0, 0);
    const CWaveShow* view = View();
    const int width = view ? view->m_nameWidth : this->width();
    const int rows = StatusTrace::PrintedRowCount(m_record->m_showAttr, m_record->m_digitalCount);
    return QRect(0, 0, width, WaveLayout::DgtRowHeight(m_record->m_showAttr) * rows);
}

void CDgtNameShow::PrintNameList(QPainter* painter, const QRect& source, const QPoint& offset,
                                 bool colour)
{
    const CWaveShowAttr& attr = m_record->m_showAttr;
    const int top = source.top();
    const int bottom = source.bottom();
    const int W = source.width();
    QFont font;
    font.setPixelSize(12);
    painter->setFont(font);
    painter->setPen(Qt::black);

    // Not constant, because the record's last channel gets a shorter row below.
    int R = WaveLayout::DgtRowHeight(attr);
    const int count = m_record->UsableDigitalCount();
    int y = 0;
    for (int i = 0; i < qMin(count, int(CWaveShowAttr::MaxChannels)); ++i) {
        if (!StatusTrace::RowPrinted(attr, count, i))
            continue;
        // Rows up to one row height outside the source are drawn too. With top 100, bottom 199 and
        // R = 20, a y from 81 to 218 passes. Rows that fail still advance y, while channels that
        // are not printed take up no height.
        if (top - R < y && y < bottom + R) {
            // The separator above the row takes the colour of the row
            // printed before it.
            painter->drawLine(QPoint(0, y) + offset, QPoint(W, y) + offset);
            // The last channel closes the list with a line of its own, 4 pixels higher than a full
            // row would end: at y = 100 and R = 20 it lies at 116, the same height as that
            // channel's baseline in CDigitalShow::PrintStateWaves.
            if (i == m_record->m_digitalCount - 1) {
                R -= 4;
                painter->drawLine(QPoint(0, y + R) + offset, QPoint(W, y + R) + offset);
            }
            if (colour)
                painter->setPen(StatusTraceColor(i));
            painter->drawText(QRect(offset.x() + 1, offset.y() + y + 3, W - 3, R),
                              Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                              m_record->m_digitals.at(i).m_name);
        }
        y += R;
    }
}

// ---- Mouse, menu and wheel -----------------------------------------------------

void CDgtNameShow::mousePressEvent(QMouseEvent*)
{
}

// Selection happens on release. The view receives the scroll offset along with the pane's y, since
// y alone does not tell which row was hit.
void CDgtNameShow::mouseReleaseEvent(QMouseEvent* event)
{
    if (CWaveShow* view = View())
        view->HitTestDgtName(m_vScroll, event->y());
}

QMenu* CDgtNameShow::CreateContextMenu()
{
    CWaveShow* view = View();
    if (!view)
        return nullptr;
    const int selected = view->GetSelDgtChannel();
    if (selected < 0 || selected >= CWaveShowAttr::MaxChannels)
        return nullptr;
    auto* menu = new QMenu(this);
    QAction* hide = menu->addAction(tr("Hide This Channel"));
    connect(hide, &QAction::triggered, view, &CWaveShow::OnHideTagChannel);
    QAction* restore = menu->addAction(tr("Restore to Default Group"));
    connect(restore, &QAction::triggered, view, &CWaveShow::OnResumeGroup);
    return menu;
}

void CDgtNameShow::contextMenuEvent(QContextMenuEvent* event)
{
    CWaveShow* view = View();
    if (!view)
        return;
    // Selecting the row under the pointer comes first, because CreateContextMenu builds the menu
    // for the current selection.
    view->HitTestDgtName(m_vScroll, event->y());
    QMenu* menu = CreateContextMenu();
    if (!menu)
        return;
    // Blocks until the menu closes. Deleting it afterwards keeps closed menus from piling up as
    // children of the column.
    menu->exec(QCursor::pos());
    delete menu;
}

void CDgtNameShow::wheelEvent(QWheelEvent* event)
{
    // The status pane owns the scroll bar and the zoom arithmetic; here a
    // Control turn with no delta changes nothing.
    if (CWaveShow* view = View())
        view->DigitalShow()->ApplyWheel(event->angleDelta().y(), event->modifiers(), false);
    event->accept();
}
