/*
 * Arranges six panes of one waveform record around two draggable bars and turns mouse gestures,
 * arrow keys and commands into changes of the record's shared display attributes. Zoom, cursor
 * lines, selection, channel heights and colours live in m_showAttr of the bound record; a command
 * writes there, renews the scroll ranges if sizes changed, and asks the affected panes to repaint,
 * mostly through UpdateShow. For geometry, CalcLayout or a finished bar drag sets the frame
 * members, and ApplyLayout places the panes from them and passes the result to the shared
 * environment. Mouse events of the view and of three panes pass through eventFilter, which runs
 * the view's own gestures or hands the event to the pane's handler. SetComtradeFile has to bind a
 * record before the commands have anything to work on.
 */
#include "cwaveshow.h"

#include <QAction>
#include <QDialog>
#include <qdrawutil.h>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QRubberBand>
#include <QScrollBar>

#include "canaaxisshow.h"
#include "canalogueshow.h"
#include "ccomtradefile.h"
#include "cdgtnameshow.h"
#include "cdigitalshow.h"
#include "clinestatusshow.h"
#include "ctimeaxisshow.h"
#include "cstylesetdialog.h"
#include "cursorlines.h"
#include "cuiseam.h"
#include "cwavetoolenv.h"
#include "czoomsetdlg.h"
#include "paneutil.h"
#include "wavelayout.h"
#include "zoomrules.h"

// The cursor pictures of the zoom modes are compiled into this library;
// a static library's resources must be registered by name.
static void InitWaveViewResources()
{
    // The macro declares a function at global scope, so it must be expanded outside any namespace;
    // that is why this helper stands before the unnamed one.
    Q_INIT_RESOURCE(waveview);
}

namespace {

// A cursor made from a picture with the hot spot in its middle; the arrow
// when the picture is not available.
QCursor PictureCursor(const QString& path)
{
    const QPixmap picture(path);
    if (picture.isNull())
        return QCursor(Qt::ArrowCursor);
    // Qt reads a hot spot of -1, -1 as half the picture's width and height, so a 32 by 32 picture
    // points with pixel 16, 16.
    return QCursor(picture, -1, -1);
}

// Builds a fresh palette instead of changing the widget's own, so roles set on the widget earlier
// are dropped and only the background role differs from the inherited colours.
void SetBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette;
    palette.setColor(widget->backgroundRole(), colour);
    widget->setPalette(palette);
}

} // namespace

// The start geometry agrees with itself: 187 pixels of waveforms and 63 of status rows end at the
// ruler's top, 250, and 187 is the whole part of 0.75 times 250. CalcLayout replaces these figures
// before the constructor ends, so they only have to be sensible until then.
CWaveShow::CWaveShow(QWidget* parent, Qt::WindowFlags flags)
    : QFrame(parent, flags),
      m_nameWidth(120),
      m_timeTop(250),
      m_timeHeight(WaveLayout::kTimeStripHeight),
      m_tagsTop(187),
      m_tagsHeight(63),
      m_waveTop(0),
      m_waveHeight(187),
      m_minAreaHeight(0),
      m_waveRatio(0.75f),
      m_pComtradeFile(nullptr),
      m_printer(nullptr),
      m_selectArmed(false),
      m_selecting(false),
      m_rubberBand(nullptr),
      m_hSplitBand(nullptr),
      m_vSplitBand(nullptr),
      m_mouseMode(3),
      m_zooming(false),
      m_hSplitDrag(false),
      m_hSplitY(0),
      m_vSplitDrag(false),
      m_vSplitX(0)
{
    // Has to run before the PictureCursor calls below, which would otherwise find no pictures and
    // settle for the arrow.
    InitWaveViewResources();
    // Done while the view is still hidden, because Qt hides a widget whose window flags are
    // changed.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    // Without tracking, moves arrive only while a button is held, and ViewMouseMove could not
    // change the cursor when the pointer passes over a bar.
    setMouseTracking(true);
    SetBackground(this, CWaveToolEnv::GetInstance()->m_waveBackColor);

    // The step actions carry the Left and Right keys; they reach the view
    // once they are added to a widget.
    m_moveLeftAction = new QAction(QStringLiteral("moveleftAction"), this);
    m_moveLeftAction->setShortcut(QKeySequence(Qt::Key_Left));
    connect(m_moveLeftAction, &QAction::triggered, this, &CWaveShow::OnMoveStepLeft);
    m_moveRightAction = new QAction(QStringLiteral("moverightAction"), this);
    m_moveRightAction->setShortcut(QKeySequence(Qt::Key_Right));
    connect(m_moveRightAction, &QAction::triggered, this, &CWaveShow::OnMoveStepRight);
    // Both ends are this object, so the slot runs inside the emit in ViewMouseRelease, while
    // m_zoomStart and m_zoomEnd still hold the rectangle just drawn.
    connect(this, &CWaveShow::ZoomSelected, this, &CWaveShow::OnZoomSelected);

    m_arrowCursor = QCursor(Qt::ArrowCursor);
    // The vertical-split cursor points up and down (it drags the horizontal
    // bar), the horizontal-split cursor left and right.
    m_vSplitCursor = QCursor(Qt::SplitVCursor);
    m_hSplitCursor = QCursor(Qt::SplitHCursor);
    m_crossCursor = QCursor(Qt::CrossCursor);
    m_handCursor = QCursor(Qt::PointingHandCursor);
    m_zoomInCursor = PictureCursor(QStringLiteral(":/images/zoomin.xpm"));
    m_zoomOutCursor = PictureCursor(QStringLiteral(":/images/zoomout.xpm"));
    m_zoomRectCursor = PictureCursor(QStringLiteral(":ico/ico/zoomrect.xpm"));

    // The panes must exist before the first layout and before the event filters are installed, as
    // ApplyLayout uses all six without testing the pointers.
    m_pAnalogueShow = new CAnalogueShow(this);
    m_pDigitalShow = new CDigitalShow(this);
    m_pAnaAxisShow = new CAnaAxisShow(this);
    m_pDgtNameShow = new CDgtNameShow(this);
    m_pTimeAxisShow = new CTimeAxisShow(this);
    m_pLineStatusShow = new CLineStatusShow(this);

    resize(QSize(400, 300).expandedTo(minimumSizeHint()));
    setMinimumSize(400, 300);

    // No record is bound yet, so this first layout counts the status area as shown.
    CalcLayout();

    // The view filters itself too, so its own mouse events and those of the three panes below meet
    // the same checks in the same place.
    installEventFilter(this);
    m_pAnalogueShow->installEventFilter(this);
    m_pDigitalShow->installEventFilter(this);
    m_pTimeAxisShow->installEventFilter(this);
}

CWaveShow::~CWaveShow()
{
    // Only the printer needs deleting by hand, and null is fine here. Panes, actions and rubber
    // bands are children of the view and go with it, while the record stays with whoever supplied
    // it.
    delete m_printer;
}

// Binds a record to the view and all panes, or unbinds with null, after which commands that test
// the pointer do nothing. The record is not taken over, so it must outlive the binding. The result
// is true in either case.
bool CWaveShow::SetComtradeFile(CComtradeFile* file)
{
    m_pComtradeFile = file;
    m_pAnalogueShow->SetWaveFile(file);
    m_pDigitalShow->SetData(file);
    m_pAnaAxisShow->SetWaveFile(file);
    m_pDgtNameShow->SetData(file);
    m_pTimeAxisShow->SetData(file);
    m_pLineStatusShow->SetComtradeFile(file);
    // The lines of a record just bound stand on its samples, with their
    // samples' times; whoever shows them learns where they are.
    if (file)
        CursorLines::Settle(*file);
    // Comes after the pointer is set, because the record's own status area mode decides how the
    // height is divided.
    CalcLayout();
    update();
    CursorsChanged();
    return true;
}

// Called after a cursor line or the zone has changed. The repaints are only scheduled, so directly
// connected listeners of StatusEmited run before the panes are painted; the attributes must
// therefore be final before this call.
void CWaveShow::CursorsChanged()
{
    for (int part : {PartAnaAxis, PartAnalogue, PartDigital, PartTimeAxis, PartLineStatus})
        UpdateShow(part);
    emit StatusEmited();
}

// Schedules a repaint of one pane, or of everything for PartWholeView. Several calls in a row are
// cheap, since Qt merges pending updates into one paint.
void CWaveShow::UpdateShow(int part, bool)
{
    QWidget* pane = nullptr;
    switch (part) {
    case PartWholeView:
        // Panes that fill their own background are not repainted with their
        // parent, so each is asked as well.
        update();
        for (QWidget* each : {static_cast<QWidget*>(m_pAnaAxisShow),
                              static_cast<QWidget*>(m_pAnalogueShow),
                              static_cast<QWidget*>(m_pDgtNameShow),
                              static_cast<QWidget*>(m_pDigitalShow),
                              static_cast<QWidget*>(m_pTimeAxisShow),
                              static_cast<QWidget*>(m_pLineStatusShow)})
            each->update();
        break;
    case PartAnaAxis:
        pane = m_pAnaAxisShow;
        break;
    case PartAnalogue:
        pane = m_pAnalogueShow;
        break;
    case PartDgtNames:
        pane = m_pDgtNameShow;
        break;
    case PartDigital:
        pane = m_pDigitalShow;
        break;
    case PartTimeAxis:
        pane = m_pTimeAxisShow;
        break;
    case PartLineStatus:
        pane = m_pLineStatusShow;
        break;
    default:
        break;
    }
    if (pane)
        pane->update();

    // Reached for every part, even a number that matches no case. A command that changes the zoom
    // and then repaints through here needs no separate call to bring the environment up to date.
    if (m_pComtradeFile)
        WaveLayout::SyncZoomToEnv(*CWaveToolEnv::GetInstance(), m_pComtradeFile->m_showAttr,
                                  m_nameWidth);
}

// Works out the frame from the view's height, the wave ratio and the status area mode, overwriting
// all frame members. Call it when one of these inputs has changed; a change made directly to the
// members would be lost here.
void CWaveShow::CalcLayout()
{
    // The name width is the environment's, so every record window takes the
    // width last set in any of them.
    m_nameWidth = CWaveToolEnv::GetInstance()->m_leftMargin;
    // Mode 2 is the one in which the status rows take no space; without a record they count as
    // shown.
    const bool statusHidden = m_pComtradeFile && m_pComtradeFile->m_showAttr.m_dgtAreaMode == 2;
    const WaveLayout::FrameHeights h =
        WaveLayout::CalcFrameHeights(height(), m_waveRatio, statusHidden);
    m_timeTop = h.timeTop;
    m_timeHeight = h.timeHeight;
    m_waveTop = h.waveTop;
    m_waveHeight = h.waveHeight;
    m_tagsTop = h.tagsTop;
    m_tagsHeight = h.tagsHeight;
    ApplyLayout();
}

// Places the panes from the frame members exactly as they stand. Bar drags and the name width
// commands set a member and call this directly, because CalcLayout would first replace m_nameWidth
// by the environment's older value. The store at the end hands the new figures to the environment
// for later layouts.
void CWaveShow::ApplyLayout()
{
    WaveLayout::FrameHeights h;
    h.timeTop = m_timeTop;
    h.timeHeight = m_timeHeight;
    h.waveTop = m_waveTop;
    h.waveHeight = m_waveHeight;
    h.tagsTop = m_tagsTop;
    h.tagsHeight = m_tagsHeight;
    const WaveLayout::PaneRects r = WaveLayout::PlacePanes(width(), m_nameWidth, h);
    const std::pair<QWidget*, QRect> places[] = {
        {m_pAnaAxisShow, r.axis},   {m_pAnalogueShow, r.analogue}, {m_pDgtNameShow, r.names},
        {m_pDigitalShow, r.digital}, {m_pTimeAxisShow, r.ruler},   {m_pLineStatusShow, r.strip},
    };
    for (const auto& place : places) {
        place.first->setGeometry(place.second);
        place.first->update();
    }
    update();
    WaveLayout::StoreLayoutInEnv(*CWaveToolEnv::GetInstance(), m_nameWidth, h);
}

void CWaveShow::ResizeToFit(const QSize& size)
{
    resize(size.expandedTo(minimumSizeHint()));
    // Needed besides the resize: Qt sends no resize event when the size stays the same, and holds
    // it back while the view is hidden.
    CalcLayout();
}

void CWaveShow::resizeEvent(QResizeEvent* event)
{
    // The layout comes first because the scroll ranges depend on the new pane sizes, and the fit
    // comes last because it measures the analogue pane and scrolls within the new range.
    CalcLayout();
    m_pAnalogueShow->UpdateScrollRange();
    m_pDigitalShow->UpdateScrollRange();
    m_pTimeAxisShow->UpdateScrollRange();
    QFrame::resizeEvent(event);
    FitIfPending();
}

void CWaveShow::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // The view already counts as visible at this point, so a fit asked for before it was shown can
    // now be made.
    FitIfPending();
}

void CWaveShow::paintEvent(QPaintEvent*)
{
    // The first paint makes the last fit and ends the waiting, whether or not FitIfPending found
    // the conditions met. Were the flag left set, every later resize would throw away the zoom
    // chosen by the user.
    if (m_fitPending) {
        FitIfPending();
        m_fitPending = false;
    }
    const QColor back = CWaveToolEnv::GetInstance()->m_waveBackColor;
    // The environment's colour can change between paints, so it is compared each time. The test
    // also matters for another reason: setting a palette schedules a new paint, and doing so
    // without a difference would repaint without end.
    if (palette().color(QPalette::Window) != back)
        SetBackground(this, back);

    QPainter painter(this);
    // The bar between the columns and the bar between the two areas.
    qDrawShadePanel(&painter, m_nameWidth, 0, WaveLayout::kBarSize, m_timeTop + 70, palette(),
                    false, 1, nullptr);
    qDrawShadePanel(&painter, 0, m_tagsTop, width(), WaveLayout::kBarSize, palette(), false, 1,
                    nullptr);
}

// Traces and their axis column take the same offset, so each name stays beside its trace;
// SetDgtVScroll does the same for the status rows.
void CWaveShow::SetAnaVScroll(int offset)
{
    m_pAnalogueShow->SetVScrollPos(offset);
    m_pAnaAxisShow->SetScrollPos(offset);
}

void CWaveShow::SetDgtVScroll(int offset)
{
    m_pDigitalShow->SetVScrollPos(offset);
    m_pDgtNameShow->SetScrollPos(offset);
}

// The three panes that share the time axis move together. The scroll bar itself is not touched
// here; ScrollTimeTo sets both.
void CWaveShow::SetScrollPos(int offset)
{
    m_pTimeAxisShow->SetScrollPos(offset);
    m_pAnalogueShow->SetHScrollPos(offset);
    m_pDigitalShow->SetHScrollPos(offset);
}

void CWaveShow::ResetScroll()
{
    // The offsets are set directly as well as through the bars further down, since a scroll bar
    // that already stands at 0 reports no change and would leave a pane where it was.
    SetScrollPos(0);
    SetAnaVScroll(0);
    SetDgtVScroll(0);
    m_pTimeAxisShow->UpdateScrollRange();
    m_pAnalogueShow->UpdateScrollRange();
    m_pDigitalShow->UpdateScrollRange();
    m_pTimeAxisShow->ScrollBar()->setValue(0);
    m_pAnalogueShow->ScrollBar()->setValue(0);
    m_pDigitalShow->ScrollBar()->setValue(0);
    // This loop, like the others of its kind below, needs the part numbers from PartAnaAxis to
    // PartTimeAxis to be consecutive.
    for (int part = PartAnaAxis; part <= PartTimeAxis; ++part)
        UpdateShow(part);
}

// Tests a click in the axis column against the content: with the column scrolled by 200, a click
// at y 30 is looked up at 230. The result becomes the selection even when it is -1, so a click
// beside all names clears the analogue selection.
int CWaveShow::HitTestAnaName(int offset, int y)
{
    if (!m_pComtradeFile)
        return -1;
    CWaveShowAttr& attr = m_pComtradeFile->m_showAttr;
    const int result = WaveLayout::HitAnalogName(attr, PaneUtil::AnalogNames(*m_pComtradeFile),
                                                 offset + y, attr.m_selAnalog);
    attr.m_selAnalog = result;
    if (result >= 0) {
        // After a hit only one side is selected. RunOnSelectedSide asks the analogue side first,
        // so a selection left over on the other side would send a command to the wrong channel.
        attr.m_selDigital = -1;
        UpdateShow(PartAnaAxis);
        UpdateShow(PartDgtNames);
    }
    return result;
}

// The counterpart of HitTestAnaName for status rows. The lookup is also given which channels have
// operated, so the row found can depend on the recorded values and not on the attributes alone.
int CWaveShow::HitTestDgtName(int offset, int y)
{
    if (!m_pComtradeFile)
        return -1;
    CWaveShowAttr& attr = m_pComtradeFile->m_showAttr;
    const int result =
        WaveLayout::HitDgtRow(attr, PaneUtil::OperatedFlags(*m_pComtradeFile), offset + y);
    attr.m_selDigital = result;
    if (result >= 0) {
        attr.m_selAnalog = -1;
        UpdateShow(PartAnaAxis);
        UpdateShow(PartDgtNames);
    }
    return result;
}

// -1 stands both for no selection and for no record.
int CWaveShow::GetSelAnaChannel() const
{
    return m_pComtradeFile ? m_pComtradeFile->m_showAttr.m_selAnalog : -1;
}

int CWaveShow::GetSelDgtChannel() const
{
    return m_pComtradeFile ? m_pComtradeFile->m_showAttr.m_selDigital : -1;
}

// Line C can stand between samples; the fraction is cut off, so 41.8 gives 41. Without a record
// the answer is 0, the same as for the first sample.
int CWaveShow::GetCurPos() const
{
    return m_pComtradeFile ? int(m_pComtradeFile->m_showAttr.m_lineCSample) : 0;
}

void CWaveShow::OnMoveStepLeft()
{
    MoveLineC(-1);
}

void CWaveShow::OnMoveStepRight()
{
    MoveLineC(1);
}

void CWaveShow::MoveLineC(int step)
{
    if (!m_pComtradeFile)
        return;
    CWaveShowAttr& attr = m_pComtradeFile->m_showAttr;
    // For a record without samples the count less one is -1, which is raised to 0, so the line has
    // a valid place to stop.
    const double last = qMax(0, m_pComtradeFile->TotalSamples() - 1);
    double sample = attr.m_lineCSample + step;
    if (step < 0 && sample < 0.0)
        sample = 0.0;
    // Each end is tested only for steps towards it. With 1000 samples the last is 999: a step
    // right from there gives 1000 and is put back to 999.
    if (step > 0 && sample > last)
        sample = last;
    attr.m_lineCSample = sample;
    // The time is taken from the sample after limiting, so position and time of line C always
    // change as a pair before anyone is notified.
    attr.m_lineCTime = m_pComtradeFile->SampleToTime(int(sample));
    m_pComtradeFile->EmitLineCChanged();
    CursorsChanged();
}

// ---- Mouse modes and gestures ----------------------------------------------

void CWaveShow::SetMouseMode(int mode)
{
    // Modes 0, 1 and 2 select the zoom-in, zoom-out and rectangle cursors; any other value is the
    // plain mode, for which 3 is used here. The analogue pane gets the cursor separately, because
    // a cursor set on the view does not replace one set on a child. Of these modes only 2 changes
    // how the view's own gestures work.
    m_mouseMode = mode;
    switch (mode) {
    case 0:
        setCursor(m_zoomInCursor);
        m_pAnalogueShow->setCursor(m_zoomInCursor);
        break;
    case 1:
        setCursor(m_zoomOutCursor);
        m_pAnalogueShow->setCursor(m_zoomOutCursor);
        break;
    case 2:
        setCursor(m_zoomRectCursor);
        m_pAnalogueShow->setCursor(m_zoomRectCursor);
        break;
    default:
        // The view's own cursor follows the pointer in the move handler.
        m_pAnalogueShow->setCursor(m_arrowCursor);
        break;
    }
}

void CWaveShow::BeginSelectionCopy()
{
    if (!m_pComtradeFile)
        return;
    // Arms one copy: the next left press starts the rectangle and the release copies it and
    // disarms. m_selecting stays false until that press, so moving the pointer in between draws
    // nothing.
    m_selectArmed = true;
    m_selecting = false;
}

// Sorts out mouse presses, releases and moves; other events take the default way. It returns false
// for these as well, so the watched widget's ordinary handlers still see the event afterwards.
bool CWaveShow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseMove)
        return QFrame::eventFilter(watched, event);

    // The cast relies on the type test above, which lets only the three mouse events through.
    auto* e = static_cast<QMouseEvent*>(event);
    if (watched == this) {
        if (type == QEvent::MouseButtonPress)
            ViewMousePress(e);
        else if (type == QEvent::MouseButtonRelease)
            ViewMouseRelease(e);
        else
            ViewMouseMove(e);
    }
    // In rectangle-zoom mode the panes keep out of it: the event goes on to
    // the view unaccepted.
    if (m_mouseMode == 2)
        e->ignore();
    // This test has to follow the ignore above, as that is what keeps a rectangle-zoom event from
    // the pane's handler. An ignored event is offered by Qt to the parent with its position
    // converted, so the zoom corners are in the view's coordinates.
    if (e->isAccepted()
        && (watched == m_pAnalogueShow || watched == m_pDigitalShow || watched == m_pTimeAxisShow))
        RoutePaneEvent(watched, e);
    return false;
}

// Passes the event to the handler of the pane that received it. The caller admits three panes
// only, so whatever is neither the ruler nor the analogue pane is the status waveform pane.
void CWaveShow::RoutePaneEvent(QObject* pane, QMouseEvent* e)
{
    const QEvent::Type type = e->type();
    if (pane == m_pTimeAxisShow) {
        if (type == QEvent::MouseButtonPress)
            m_pTimeAxisShow->OnMousePressEvent(e);
        else if (type == QEvent::MouseButtonRelease)
            m_pTimeAxisShow->OnMouseReleaseEvent(e);
        else
            m_pTimeAxisShow->OnMouseMoveEvent(e);
    } else if (pane == m_pAnalogueShow) {
        if (type == QEvent::MouseButtonPress)
            m_pAnalogueShow->OnMousePressEvent(e);
        else if (type == QEvent::MouseButtonRelease)
            m_pAnalogueShow->OnMouseReleaseEvent(e);
        else
            m_pAnalogueShow->OnMouseMoveEvent(e);
    } else {
        // The status waveforms offer the same three handlers as slots.
        const char* handler = type == QEvent::MouseButtonPress     ? "OnMousePressEvent"
                              : type == QEvent::MouseButtonRelease ? "OnMouseReleaseEvent"
                                                                   : "OnMouseMoveEvent";
        // The handler is looked up by name at run time, so renaming one of these slots shows up as
        // a runtime warning and a dead gesture, not as a compile error. The direct connection is
        // needed because e is valid only during this call.
        QMetaObject::invokeMethod(pane, handler, Qt::DirectConnection, Q_ARG(QMouseEvent*, e));
    }
}

// Made on first use and kept for the life of the view. One band serves both the copy rectangle and
// the zoom rectangle, so each gesture has to hide it when it ends.
QRubberBand* CWaveShow::EnsureRubberBand()
{
    if (!m_rubberBand)
        m_rubberBand = new QRubberBand(QRubberBand::Rectangle, this);
    return m_rubberBand;
}

QRubberBand* CWaveShow::EnsureHSplitBand()
{
    if (!m_hSplitBand)
        m_hSplitBand = new QRubberBand(QRubberBand::Line, this);
    return m_hSplitBand;
}

QRubberBand* CWaveShow::EnsureVSplitBand()
{
    if (!m_vSplitBand)
        m_vSplitBand = new QRubberBand(QRubberBand::Line, this);
    return m_vSplitBand;
}

// Keeps a corner of the copy rectangle off the name column and the ruler. With a name width of 120
// and the ruler at 250, a point at 40, 300 becomes 120, 249.
QPoint CWaveShow::SelectionCorner(const QPoint& p) const
{
    QPoint corner(qMax(p.x(), m_nameWidth), p.y());
    if (corner.y() > m_timeTop)
        corner.setY(m_timeTop - 1);
    return corner;
}

// Starts at most one gesture for a left press. The order decides who wins: an armed copy first,
// then rectangle zoom, then the horizontal bar and last the upright one, so neither bar can be
// grabbed while a rectangle is being drawn.
void CWaveShow::ViewMousePress(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !m_pComtradeFile)
        return;
    const QPoint p = e->pos();

    if (m_selectArmed) {
        m_selStart = SelectionCorner(p);
        m_selCurrent = m_selStart;
        QRubberBand* band = EnsureRubberBand();
        band->setGeometry(QRect(m_selStart, m_selCurrent).normalized());
        band->show();
        m_selecting = true;
        return;
    }
    if (m_mouseMode == 2) {
        m_zoomStart = p;
        m_zoomEnd = p;
        m_zooming = true;
        QRubberBand* band = EnsureRubberBand();
        band->setGeometry(QRect(m_zoomStart, m_zoomEnd).normalized());
        band->show();
        e->ignore();
        return;
    }
    // A press up to 3 pixels above the horizontal bar grabs it too.
    if (!m_hSplitDrag && p.y() >= m_tagsTop - 3 && p.y() < m_tagsTop + 3) {
        setCursor(m_vSplitCursor);
        m_hSplitDrag = true;
        m_hSplitY = p.y();
        QRubberBand* band = EnsureHSplitBand();
        band->setGeometry(0, p.y(), width(), 2);
        band->show();
        return;
    }
    if (m_vSplitDrag)
        return;
    // With a name width of 120 the upright bar is grabbed from x 117 to 122, and only down to just
    // past the ruler's top, since it does not separate anything in the strip below.
    if (p.x() >= m_nameWidth - 3 && p.x() < m_nameWidth + 3 && p.y() < m_timeTop + 3) {
        setCursor(m_hSplitCursor);
        m_vSplitDrag = true;
        m_vSplitX = p.x();
        QRubberBand* band = EnsureVSplitBand();
        band->setGeometry(p.x(), 0, 2, m_timeTop);
        band->show();
    }
}

// Carries on the gesture begun by the press. Only when none is running does it reach the end,
// where the cursor is chosen from the pointer's place.
void CWaveShow::ViewMouseMove(QMouseEvent* e)
{
    const QPoint p = e->pos();
    const bool leftHeld = e->buttons() & Qt::LeftButton;

    if (m_selecting) {
        // The band follows the pointer freely during the drag; the corner is limited again when
        // the button is released.
        m_selCurrent = p;
        EnsureRubberBand()->setGeometry(QRect(m_selStart, m_selCurrent).normalized());
        return;
    }
    if (m_mouseMode == 2 && m_zooming) {
        m_zoomEnd = p;
        EnsureRubberBand()->setGeometry(QRect(m_zoomStart, m_zoomEnd).normalized());
        e->ignore();
        return;
    }
    if (m_hSplitDrag) {
        setCursor(m_vSplitCursor);
        if (leftHeld) {
            // Only the position is remembered and the band moved. The panes keep their places
            // until the release, which spares a full layout for each move.
            m_hSplitY = p.y();
            EnsureHSplitBand()->setGeometry(0, p.y(), width(), 2);
        } else {
            // The button came up elsewhere: the drag is dropped.
            m_hSplitDrag = false;
            EnsureHSplitBand()->hide();
            setCursor(m_arrowCursor);
        }
        return;
    }
    if (m_vSplitDrag) {
        setCursor(m_hSplitCursor);
        if (leftHeld) {
            m_vSplitX = p.x();
            EnsureVSplitBand()->setGeometry(p.x(), 0, 2, m_timeTop + 50);
        } else {
            // As with the other bar, a drag without the button held is dropped and the name width
            // stays as it was.
            m_vSplitDrag = false;
            EnsureVSplitBand()->hide();
            setCursor(m_arrowCursor);
        }
        return;
    }
    if (p.y() >= m_tagsTop && p.y() < m_tagsTop + 3)
        setCursor(m_vSplitCursor);
    else if (p.x() >= m_nameWidth && p.x() < m_nameWidth + 3 && p.y() < m_timeTop + 3)
        setCursor(m_hSplitCursor);
    else
        setCursor(m_arrowCursor);
}

void CWaveShow::ViewMouseRelease(QMouseEvent* e)
{
    // The right button leaves whatever mode is set and gives up a zoom rectangle without applying
    // it. It is handled before the record test, so the mode can also be left when nothing is
    // bound.
    if (e->button() == Qt::RightButton) {
        if (m_zooming && m_rubberBand)
            m_rubberBand->hide();
        m_zooming = false;
        SetMouseMode(3);
        return;
    }
    if (e->button() != Qt::LeftButton || !m_pComtradeFile)
        return;

    // Disarmed before copying, so each arming gives one copy and a later press works normally
    // again.
    if (m_selectArmed) {
        m_selectArmed = false;
        m_selecting = false;
        m_selEnd = SelectionCorner(e->pos());
        CopySelection();
        EnsureRubberBand()->hide();
    } else if (m_hSplitDrag) {
        m_hSplitDrag = false;
        // Takes the last position seen by the move handler, not that of the release, and lets the
        // rules limit it. With the ruler at 250, a top of 200 gives 200 pixels of waveforms, 50 of
        // status rows and a ratio of 0.8.
        const int top = ZoomRules::DraggedStatusTop(m_hSplitY, m_minAreaHeight, m_timeTop);
        m_timeHeight = (height() - 1) - m_timeTop;
        m_tagsTop = top;
        m_tagsHeight = m_timeTop - top;
        m_waveTop = 0;
        m_waveHeight = top - m_waveTop;
        // Later layouts keep the split through the ratio.
        const float total = float(m_waveHeight) + float(m_tagsHeight);
        // When both areas are empty the former ratio is kept, which also avoids dividing by zero.
        if (total > 0.0f)
            m_waveRatio = float(m_waveHeight) / total;
        EnsureHSplitBand()->hide();
        ApplyLayout();
        // Only heights have changed, so the ruler's range is still right; the upright bar changes
        // widths and renews it as well.
        m_pAnalogueShow->UpdateScrollRange();
        m_pDigitalShow->UpdateScrollRange();
    } else if (m_vSplitDrag) {
        m_vSplitDrag = false;
        m_nameWidth = ZoomRules::DraggedNameWidth(m_vSplitX, width());
        EnsureVSplitBand()->hide();
        ApplyLayout();
        m_pAnalogueShow->UpdateScrollRange();
        m_pDigitalShow->UpdateScrollRange();
        m_pTimeAxisShow->UpdateScrollRange();
    } else if (m_mouseMode == 2 && m_zooming) {
        m_zooming = false;
        // A rectangle zoom ends its own mode. This happens before the signal, so listeners find
        // the view back in plain mode.
        SetMouseMode(3);
        EnsureRubberBand()->hide();
        e->ignore();
        emit ZoomSelected();
    }
    releaseMouse();
    setCursor(m_arrowCursor);
}

void CWaveShow::OnZoomSelected()
{
    if (!m_pComtradeFile)
        return;
    CWaveShowAttr& attr = m_pComtradeFile->m_showAttr;
    const int w = m_pAnalogueShow->width();
    const int h = m_pAnalogueShow->height();
    // The rectangle, the pane's size, its vertical scroll and both current zooms decide the
    // result. An invalid one, as the rules judge it, leaves zoom and scroll untouched.
    const ZoomRules::RectZoom zoom =
        ZoomRules::ZoomToRect(m_zoomStart, m_zoomEnd, w, h, m_pAnalogueShow->VScrollPos(),
                              attr.m_zoomX, attr.m_anaZoom);
    if (!zoom.valid)
        return;

    // The sample under the rectangle's middle, at the old zoom.
    const int x1 = qMin(m_zoomStart.x(), m_zoomEnd.x());
    const int x2 = qMax(m_zoomStart.x(), m_zoomEnd.x());
    // Turns the middle into a position on the whole time axis: with edges at 220 and 420, a name
    // width of 120 and a scroll of 500 it is 320 - 120 + 500 = 700.
    const double centre =
        m_pComtradeFile->XToSample((x1 + x2) / 2 - m_nameWidth + m_pTimeAxisShow->ScrollPos());

    attr.m_zoomX = zoom.timeZoom;
    attr.m_anaZoom = zoom.anaZoom;
    // The ranges must be renewed before the bars are set, because a scroll bar cuts a new value
    // down to its present maximum, here still that of the old zoom.
    m_pTimeAxisShow->UpdateScrollRange();
    m_pAnalogueShow->UpdateScrollRange();

    // Scrolls so that the sample found above stands in the middle: if it now lies at 3000 and the
    // pane is 800 wide, the scroll is 2600. Near the start of the record it stops at 0.
    const int hpos = qMax(0, m_pComtradeFile->SampleToX(int(centre)) - w / 2);
    m_pTimeAxisShow->ScrollBar()->setValue(hpos);
    m_pAnalogueShow->ScrollBar()->setValue(zoom.vScroll);
    for (int part = PartAnaAxis; part <= PartTimeAxis; ++part)
        UpdateShow(part);
}

void CWaveShow::OnLineSliderMove(int pos)
{
    if (!CWaveToolEnv::GetInstance()->m_showCompLine)
        return;
    // The position is kept in the pane and not in the record, so it does not travel with the
    // record to another view.
    m_pAnalogueShow->m_nCompareY = pos;
    RepaintSide(true);
}

// ---- Zoom and layout commands ----------------------------------------------

void CWaveShow::RecentreOnLineC(int paneWidth)
{
    // Expects a bound record whose zoom has already been changed. The range comes first because
    // ScrollTimeTo limits the new offset by it.
    m_pTimeAxisShow->UpdateScrollRange();
    const int x = m_pComtradeFile->SampleToX(int(m_pComtradeFile->m_showAttr.m_lineCSample));
    ScrollTimeTo(x - paneWidth / 2);
    UpdateShow(PartAnalogue);
    UpdateShow(PartDigital);
    UpdateShow(PartTimeAxis);
}

void CWaveShow::ScrollTimeTo(int offset)
{
    QScrollBar* bar = m_pTimeAxisShow->ScrollBar();
    // Near the ends of the record the wanted sample cannot be centred: with a range of 0 to 2200,
    // an offset of 2600 becomes 2200 and one of -150 becomes 0. The inner qMax keeps the two
    // limits in order, as qBound requires.
    const int limited = qBound(bar->minimum(), offset, qMax(bar->minimum(), bar->maximum()));
    {
        // The panes are moved here, once.
        const QSignalBlocker block(bar);
        bar->setValue(limited);
    }
    SetScrollPos(limited);
}

// Zooms around a fixed point: line C keeps its place on screen if it is visible, otherwise the
// sample at the left edge stays there.
void CWaveShow::WheelTimeZoom(int delta)
{
    if (!m_pComtradeFile)
        return;
    CWaveShowAttr& attr = m_pComtradeFile->m_showAttr;
    const int width = m_pTimeAxisShow->width();
    const int oldOffset = m_pTimeAxisShow->ScrollPos();
    const int lineC = int(attr.m_lineCSample);
    // This and the left sample must be read before the zoom is changed, since both conversions
    // depend on it.
    const int lineCOnScreen = m_pComtradeFile->SampleToX(lineC) - oldOffset;
    const int leftSample = int(m_pComtradeFile->XToSample(qMax(0, oldOffset)));

    const double before = attr.m_zoomX;
    attr.m_zoomX = ZoomRules::WheelTimeZoom(before, delta);
    // Only zooming out is limited, and a delta of 0 is treated as zooming out. The limit compares
    // the new zoom with the previous one and with the zoom at which the record fits.
    if (delta <= 0)
        attr.m_zoomX = ZoomRules::LimitZoomOut(attr.m_zoomX, before, FitTimeZoom(0.0));
    m_pTimeAxisShow->UpdateScrollRange();
    const bool lineCShown = lineCOnScreen >= 0 && lineCOnScreen <= width;
    // If line C lies at 1000 with a scroll of 700, it is 300 from the left edge. Should doubling
    // the zoom move it to 2000, the scroll becomes 1700 and the distance is 300 again.
    ScrollTimeTo(lineCShown ? m_pComtradeFile->SampleToX(lineC) - lineCOnScreen
                            : m_pComtradeFile->SampleToX(leftSample));
}

void CWaveShow::ZoomInTime()
{
    if (!m_pComtradeFile)
        return;
    // A reference into the record, so the assignment below changes the zoom that all panes read.
    double& zoom = m_pComtradeFile->m_showAttr.m_zoomX;
    zoom = ZoomRules::ZoomInTime(zoom);
    RecentreOnLineC(m_pTimeAxisShow->width());
}

void CWaveShow::ZoomOutTime()
{
    if (!m_pComtradeFile)
        return;
    double& zoom = m_pComtradeFile->m_showAttr.m_zoomX;
    // On the right-hand side zoom is still the old value, so the limit sees both the stepped zoom
    // and the one it came from.
    zoom = ZoomRules::LimitZoomOut(ZoomRules::ZoomOutTime(zoom), zoom, FitTimeZoom(0.0));
    RecentreOnLineC(m_pTimeAxisShow->width());
}

// Only calculates and leaves the record's zoom alone, which lets the zoom-out commands use the
// result as a limit. Callers must have checked that a record is bound.
double CWaveShow::FitTimeZoom(double current) const
{
    const CWaveShowAttr& attr = m_pComtradeFile->m_showAttr;
    return ZoomRules::FitZoom(m_pComtradeFile->TotalSamples(), attr.m_sampleWidth,
                              m_pAnalogueShow->width(), current);
}

void CWaveShow::ZoomFit()
{
    if (!m_pComtradeFile)
        return;
    CWaveShowAttr& attr = m_pComtradeFile->m_showAttr;
    attr.m_zoomX = FitTimeZoom(attr.m_zoomX);
    RecentreOnLineC(m_pAnalogueShow->width());
}

// Tries at once, in case the view is already on screen, and leaves the request standing so that
// resizes before the next paint repeat the fit.
void CWaveShow::FitWhenShown()
{
    m_fitPending = true;
    FitIfPending();
}

void CWaveShow::FitIfPending()
{
    // The fit needs the panes' real widths. A window being shown maximised
    // passes through several sizes before it settles, so the fit is made
    // again at every resize until the view is first painted.
    if (!m_fitPending || !m_pComtradeFile || !isVisible() || m_pAnalogueShow->width() <= 80)
        return;
    // The request is not cleared here, so this can run several times while the window settles;
    // paintEvent clears it.
    ZoomFit();
}

void CWaveShow::RepaintSide(bool analogue)
{
    UpdateShow(analogue ? PartAnaAxis : PartDgtNames);
    UpdateShow(analogue ? PartAnalogue : PartDigital);
}

// Shared by the four height zoom commands: rule maps the old zoom to the new one and holds the
// step and its limits. The scroll range is renewed before repainting, because the height of the
// content follows the zoom.
void CWaveShow::ApplyZoom(bool analogue, double (*rule)(double))
{
    if (!m_pComtradeFile)
        return;
    CWaveShowAttr& attr = m_pComtradeFile->m_showAttr;
    double& zoom = analogue ? attr.m_anaZoom : attr.m_dgtZoom;
    zoom = rule(zoom);
    if (analogue)
        m_pAnalogueShow->UpdateScrollRange();
    else
        m_pDigitalShow->UpdateScrollRange();
    RepaintSide(analogue);
}

void CWaveShow::ApplyAnaZoom(double (*rule)(double))
{
    ApplyZoom(true, rule);
}

void CWaveShow::ApplyDgtZoom(double (*rule)(double))
{
    ApplyZoom(false, rule);
}

void CWaveShow::ZoomInAna()
{
    ApplyAnaZoom(ZoomRules::ZoomInAna);
}

void CWaveShow::ZoomOutAna()
{
    ApplyAnaZoom(ZoomRules::ZoomOutHeight);
}

void CWaveShow::ZoomInDgt()
{
    ApplyDgtZoom(ZoomRules::ZoomInDgt);
}

void CWaveShow::ZoomOutDgt()
{
    ApplyDgtZoom(ZoomRules::ZoomOutHeight);
}

void CWaveShow::WidenNameArea()
{
    m_nameWidth = ZoomRules::WidenName(m_nameWidth, width());
    update();
    ApplyLayout();
}

void CWaveShow::NarrowNameArea()
{
    m_nameWidth = ZoomRules::NarrowName(m_nameWidth);
    update();
    ApplyLayout();
}

// ---- Status area, value type and display kind -----------------------------

void CWaveShow::SetDigitalAreaMode(int mode)
{
    // The callers have checked the record. The ratio is left alone, so leaving mode 2 brings back
    // the split that was there before.
    m_pComtradeFile->m_showAttr.m_dgtAreaMode = static_cast<unsigned char>(mode);
    // A full layout is needed because switching to or from mode 2 changes the heights of both
    // areas.
    CalcLayout();
    m_pDigitalShow->UpdateScrollRange();
    RepaintSide(false);
}

void CWaveShow::ToggleDigitalArea()
{
    if (!m_pComtradeFile)
        return;
    // Both 1 and 2 lead to 0; only from 0 does the toggle hide the area.
    SetDigitalAreaMode(m_pComtradeFile->m_showAttr.m_dgtAreaMode == 0 ? 2 : 0);
}

void CWaveShow::AutoDigitalArea()
{
    if (!m_pComtradeFile)
        return;
    bool anyOperated = false;
    for (const CDgtChannel& channel : qAsConst(m_pComtradeFile->m_digitals)) {
        // A single value of 1 anywhere in a channel is enough, and the search stops at the first
        // such channel. If there is none, the status area is hidden by mode 2.
        if (channel.m_values.contains(char(1))) {
            anyOperated = true;
            break;
        }
    }
    SetDigitalAreaMode(anyOperated ? 1 : 2);
}

void CWaveShow::HideDigitalArea()
{
    if (!m_pComtradeFile)
        return;
    SetDigitalAreaMode(2);
}

void CWaveShow::SetValueType(int mode)
{
    if (!m_pComtradeFile)
        return;
    CWaveShowAttr& attr = m_pComtradeFile->m_showAttr;
    // Choosing the mode already in use does no work at all, not even a repaint.
    if (mode == int(attr.m_valueMode))
        return;
    attr.m_valueMode = static_cast<unsigned char>(mode);
    m_pComtradeFile->SetUnitMode(mode);
    for (int part = PartAnaAxis; part <= PartTimeAxis; ++part)
        UpdateShow(part);
    update();
}

void CWaveShow::SetAnaShowKind(int kind)
{
    if (!m_pComtradeFile)
        return;
    // Harmonic results carry 200 plus their order and keep it.
    for (CAnaChannel& channel : m_pComtradeFile->m_analogs) {
        // Both ends of the range are kept: a channel at 200, 203 or 299 stays as it is, while one
        // at 3 or 300 takes the new kind.
        if (channel.m_showMode < 200 || channel.m_showMode > 299)
            channel.m_showMode = kind;
    }
    m_pComtradeFile->SetUnitMode(m_pComtradeFile->m_showAttr.m_valueMode);
    for (int part = PartAnaAxis; part <= PartTimeAxis; ++part)
        UpdateShow(part);
    update();
}

// ---- Zone ---------------------------------------------------------------

void CWaveShow::ZoneChanged()
{
    // The last step of each zone command, to be called once line B and the zone flag are final. It
    // does not test the record, so its callers must.
    m_pComtradeFile->EmitLineBChanged();
    CursorsChanged();
}

void CWaveShow::OnSetZoneStart()
{
    if (!m_pComtradeFile)
        return;
    CWaveShowAttr& attr = m_pComtradeFile->m_showAttr;
    // Line B goes where the pointer is, with the time of the sample there.
    attr.m_lineBSample = attr.m_pointerSample;
    // The line keeps the pointer's fraction while the time is that of a whole sample: at 120.7 the
    // line stands at 120.7 with the time of sample 120.
    attr.m_lineBTime = m_pComtradeFile->SampleToTime(int(attr.m_pointerSample));
    attr.m_zoneActive = true;
    ZoneChanged();
}

void CWaveShow::OnSetZoneEnd()
{
    if (!m_pComtradeFile)
        return;
    // Moves neither line; the zone becomes active with both standing where they are.
    m_pComtradeFile->m_showAttr.m_zoneActive = true;
    ZoneChanged();
}

void CWaveShow::OnCacelZone()
{
    if (!m_pComtradeFile)
        return;
    CWaveShowAttr& attr = m_pComtradeFile->m_showAttr;
    // Line B returns to the first sample and takes that sample's recorded time, which need not be
    // 0.
    attr.m_lineBTime = m_pComtradeFile->SampleToTime(0);
    attr.m_lineBSample = 0.0;
    attr.m_zoneActive = false;
    ZoneChanged();
}

// ---- Channel commands ----------------------------------------------------

int CWaveShow::SelectedOnSide(bool analogue) const
{
    // Gives -1 for no record, no selection or a number outside the per-channel attributes. A
    // result of 0 or more therefore also proves that a record is bound, and the channel commands
    // below rely on that instead of testing the pointer themselves.
    if (!m_pComtradeFile)
        return -1;
    const CWaveShowAttr& attr = m_pComtradeFile->m_showAttr;
    const int s = analogue ? attr.m_selAnalog : attr.m_selDigital;
    return s >= 0 && s < CWaveShowAttr::MaxChannels ? s : -1;
}

int CWaveShow::SelectedAnalog() const
{
    return SelectedOnSide(true);
}

int CWaveShow::SelectedDigital() const
{
    return SelectedOnSide(false);
}

// The scale grows with the band's height and shrinks with the axis range: a height of 60 and a
// range of 300 give 60 * 45 / 300 = 9. The channel must not be negative, as only the upper end is
// tested here.
void CWaveShow::UpdateAnaScale(int channel, double height)
{
    // A channel without an axis range (none loaded, or not positive) keeps
    // its scale rather than dividing by nothing.
    const QVector<double>& range = m_pComtradeFile->m_analogMax;
    if (channel < range.size() && range.at(channel) > 0.0)
        m_pComtradeFile->m_showAttr.m_anaScale[channel] = height * 45.0 / range.at(channel);
}

void CWaveShow::RescaleAnalog(int channel)
{
    UpdateAnaScale(channel, m_pComtradeFile->m_showAttr.m_anaHeight[channel]);
    RepaintSide(true);
}

void CWaveShow::ChangeAnalogHeight(double delta)
{
    // Shrinking stops at 5, so a height of 8 less 5 gives 5 and not 3; growing has no limit here.
    // The scale follows the height, so the trace grows and shrinks with its band.
    const int s = SelectedAnalog();
    if (s < 0)
        return;
    double& height = m_pComtradeFile->m_showAttr.m_anaHeight[s];
    // A band of 5 pixels or less would draw a flat or inverted trace.
    height = delta > 0.0 ? height + delta : qMax(5.0, height + delta);
    RescaleAnalog(s);
}

void CWaveShow::ScaleAnalogMax(double factor)
{
    const int s = SelectedAnalog();
    // The axis ranges form a list of their own that may be shorter than the channel attributes, so
    // the selection is tested against it as well.
    if (s < 0 || s >= m_pComtradeFile->m_analogMax.size())
        return;
    // Changes the range and leaves the band's height alone. At a height of 60, halving a range of
    // 300 to 150 raises the scale from 9 to 18, and the trace is drawn twice as tall.
    m_pComtradeFile->m_analogMax[s] *= factor;
    RescaleAnalog(s);
}

void CWaveShow::OnAnaAmpSingleIn()
{
    ChangeAnalogHeight(5.0);
}

void CWaveShow::OnAnaAmpSingleOut()
{
    ChangeAnalogHeight(-5.0);
}

void CWaveShow::OnAnaAmpIn()
{
    ScaleAnalogMax(0.5);
}

void CWaveShow::OnAnaAmpOut()
{
    ScaleAnalogMax(2.0);
}

void CWaveShow::OnAnaAmpSet()
{
}

void CWaveShow::ChangeGroupHeight(double delta)
{
    const int s = SelectedAnalog();
    if (s < 0)
        return;
    CWaveShowAttr& attr = m_pComtradeFile->m_showAttr;
    const int g = attr.m_anaGroup[s];
    // The group number is used as an index further down, so one outside the attribute arrays ends
    // the command before anything is changed.
    if (g < 0 || g >= CWaveShowAttr::MaxChannels)
        return;
    const int count = m_pComtradeFile->UsableAnalogCount();
    for (int i = 0; i < count; ++i) {
        if (attr.m_anaGroup[i] != g)
            continue;
        double& height = attr.m_anaHeight[i];
        // A band of 5 pixels or less would draw a flat or inverted trace.
        height = delta > 0.0 ? height + delta : qMax(5.0, height + delta);
        // Bands are laid out by group number: the group's entry sets the
        // scale of every member.
        UpdateAnaScale(i, attr.m_anaHeight[g]);
    }
    // Done once after the loop, when all bands of the group have their new heights.
    m_pAnalogueShow->UpdateScrollRange();
    RepaintSide(true);
}

void CWaveShow::OnAnaAreaIn()
{
    ChangeGroupHeight(5.0);
}

void CWaveShow::OnAnaAreaOut()
{
    ChangeGroupHeight(-5.0);
}

void CWaveShow::OnHideWaveChannel()
{
    const int s = SelectedAnalog();
    if (s < 0)
        return;
    CWaveShowAttr& attr = m_pComtradeFile->m_showAttr;
    const int g = attr.m_anaGroup[s];
    if (g < 0 || g >= CWaveShowAttr::MaxChannels)
        return;
    // Hiding is recorded for the group and not the channel, so every channel with this group
    // number is covered along with the selected one.
    attr.m_groupHidden[g] = 1;
    RepaintSide(true);
}

void CWaveShow::OnHideTagChannel()
{
    const int s = SelectedDigital();
    if (s < 0)
        return;
    // An order entry of -1 takes the channel out of the status rows; its recorded values and other
    // attributes stay.
    m_pComtradeFile->m_showAttr.m_dgtOrder[s] = -1;
    RepaintSide(false);
}

void CWaveShow::OnResumeGroup()
{
    if (!m_pComtradeFile)
        return;
    m_pComtradeFile->m_showAttr.ResetChannelAttr();
    for (int part = PartAnaAxis; part <= PartTimeAxis; ++part)
        UpdateShow(part);
}

// The result says whether a channel was selected, not whether anything changed: a dialog that is
// cancelled still counts as true.
bool CWaveShow::RunOnSelectedSide(void (CWaveShow::*analogue)(), void (CWaveShow::*status)())
{
    if (SelectedAnalog() >= 0)
        (this->*analogue)();
    else if (SelectedDigital() >= 0)
        (this->*status)();
    else
        return false;
    return true;
}

bool CWaveShow::ColorSet()
{
    return RunOnSelectedSide(&CWaveShow::OnAnaColorSet, &CWaveShow::OnDgtColorSet);
}

bool CWaveShow::LineSet()
{
    return RunOnSelectedSide(&CWaveShow::OnAnaLineSet, &CWaveShow::OnDgtLineSet);
}

void CWaveShow::ChooseChannelColour(bool analogue)
{
    const int s = SelectedOnSide(analogue);
    if (s < 0)
        return;
    CWaveShowAttr& attr = m_pComtradeFile->m_showAttr;
    // Refers straight into the record's attributes, so the assignment below is all that is needed
    // to store the choice.
    QColor& colour = analogue ? attr.m_anaColor[s] : attr.m_dgtColor[s];
    const QColor chosen = CUiSeam::instance()->color(colour, this, QString());
    // An invalid colour means that none was chosen. That and an unchanged colour both end here
    // without a repaint.
    if (!chosen.isValid() || chosen == colour)
        return;
    colour = chosen;
    RepaintSide(analogue);
}

void CWaveShow::OnAnaColorSet()
{
    ChooseChannelColour(true);
}

void CWaveShow::OnDgtColorSet()
{
    ChooseChannelColour(false);
}

// Style and width go in as the dialog's start values and come back changed only if it is accepted.
// The result is true only when at least one of them really differs, so the caller can skip the
// repaint otherwise.
bool CWaveShow::RunLineDialog(int& style, int& width)
{
    CStyleSetDialog dialog(this);
    // Set before the sample is drawn, so the dialog opens showing the channel's present line.
    dialog.SetLineStyle(style, width);
    dialog.DrawLineSample();
    if (ExecDialog(&dialog) != QDialog::Accepted)
        return false;
    const int oldStyle = style;
    const int oldWidth = width;
    style = dialog.GetLineStyle();
    width = dialog.GetLineWidth();
    return style != oldStyle || width != oldWidth;
}

void CWaveShow::ChooseChannelLine(bool analogue)
{
    const int s = SelectedOnSide(analogue);
    if (s < 0)
        return;
    CWaveShowAttr& attr = m_pComtradeFile->m_showAttr;
    int& style = analogue ? attr.m_anaLineStyle[s] : attr.m_dgtLineStyle[s];
    int& width = analogue ? attr.m_anaLineWidth[s] : attr.m_dgtLineWidth[s];
    if (!RunLineDialog(style, width))
        return;
    RepaintSide(analogue);
}

void CWaveShow::OnAnaLineSet()
{
    ChooseChannelLine(true);
}

void CWaveShow::OnDgtLineSet()
{
    ChooseChannelLine(false);
}

// ---- Timezone -----------------------------------------------------------

void CWaveShow::TimeZoneSet()
{
    if (!m_pComtradeFile)
        return;
    CWaveShowAttr& attr = m_pComtradeFile->m_showAttr;
    const QDateTime& trigger = m_pComtradeFile->m_triggerTime;
    // The lines' times count from the trigger. They are turned into calendar form for the dialog
    // and back again below, both times with the same trigger.
    const ZoomRules::LineDateTime b = ZoomRules::ToLineDateTime(trigger, attr.m_lineBTime);
    const ZoomRules::LineDateTime c = ZoomRules::ToLineDateTime(trigger, attr.m_lineCTime);

    // Deleted at the end of the method for either outcome, after the entered values have been read
    // from its members.
    auto* dialog = new czoomsetdlg(this);
    dialog->InitControls(b.date, b.time, b.ms, c.date, c.time, c.ms);
    if (ExecDialog(dialog) == QDialog::Accepted) {
        // Kept in 64 bits, because a date far from the trigger can give a distance that does not
        // fit an int. The limits below have to come before the casts to int.
        qint64 tb = ZoomRules::FromLineDateTime(trigger, dialog->m_baseDate, dialog->m_baseTime,
                                                dialog->m_baseMs);
        qint64 tc = ZoomRules::FromLineDateTime(trigger, dialog->m_curDate, dialog->m_curTime,
                                                dialog->m_curMs);
        // The lines stay on the record: from its first to its last sample.
        const int total = m_pComtradeFile->TotalSamples();
        if (total > 0) {
            const qint64 first = m_pComtradeFile->SampleToTime(0);
            // The outer qMax keeps the limits in order for qBound, even if the last sample's time
            // were below the first's.
            const qint64 last = qMax(first, qint64(m_pComtradeFile->SampleToTime(total - 1)));
            tb = qBound(first, tb, last);
            tc = qBound(first, tc, last);
        } else {
            // Without samples there is no record span to hold to, so the times are only brought
            // into the range of an int.
            tb = qBound<qint64>(INT_MIN, tb, INT_MAX);
            tc = qBound<qint64>(INT_MIN, tc, INT_MAX);
        }
        // Each line goes onto the sample nearest its time and takes that
        // sample's time, so the strip, the status bar and the values agree.
        attr.m_lineBSample = m_pComtradeFile->TimeToSample(int(tb));
        // With samples at times 0, 1000 and 2000, an entered 1300 ends up as 1000.
        attr.m_lineBTime = m_pComtradeFile->SampleToTime(int(attr.m_lineBSample));
        attr.m_lineCSample = m_pComtradeFile->TimeToSample(int(tc));
        attr.m_lineCTime = m_pComtradeFile->SampleToTime(int(attr.m_lineCSample));
        m_pComtradeFile->EmitLineCChanged();
        CursorsChanged();
    }
    delete dialog;
}
