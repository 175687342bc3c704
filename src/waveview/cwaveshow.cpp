#include "cwaveshow.h"

#include <QAction>
#include <qdrawutil.h>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

#include "canaaxisshow.h"
#include "canalogueshow.h"
#include "ccomtradefile.h"
#include "cdgtnameshow.h"
#include "cdigitalshow.h"
#include "clinestatusshow.h"
#include "ctimeaxisshow.h"
#include "cwavetoolenv.h"
#include "paneutil.h"
#include "wavelayout.h"

namespace {

// A cursor made from a picture with the hot spot in its middle; the arrow
// when the picture is not available.
QCursor PictureCursor(const QString& path)
{
    const QPixmap picture(path);
    if (picture.isNull())
        return QCursor(Qt::ArrowCursor);
    return QCursor(picture, -1, -1);
}

void SetBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette;
    palette.setColor(widget->backgroundRole(), colour);
    widget->setPalette(palette);
}

} // namespace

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
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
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

    m_arrowCursor = QCursor(Qt::ArrowCursor);
    m_vSplitCursor = QCursor(Qt::SplitHCursor);
    m_hSplitCursor = QCursor(Qt::SplitVCursor);
    m_crossCursor = QCursor(Qt::CrossCursor);
    m_handCursor = QCursor(Qt::PointingHandCursor);
    m_zoomInCursor = PictureCursor(QStringLiteral(":/images/zoomin.xpm"));
    m_zoomOutCursor = PictureCursor(QStringLiteral(":/images/zoomout.xpm"));
    m_zoomRectCursor = PictureCursor(QStringLiteral(":ico/ico/zoomrect.xpm"));

    m_pAnalogueShow = new CAnalogueShow(this);
    m_pDigitalShow = new CDigitalShow(this);
    m_pAnaAxisShow = new CAnaAxisShow(this);
    m_pDgtNameShow = new CDgtNameShow(this);
    m_pTimeAxisShow = new CTimeAxisShow(this);
    m_pLineStatusShow = new CLineStatusShow(this);

    resize(QSize(400, 300).expandedTo(minimumSizeHint()));
    setMinimumSize(400, 300);

    CalcLayout();
}

CWaveShow::~CWaveShow()
{
    delete m_printer;
}

bool CWaveShow::SetComtradeFile(CComtradeFile* file)
{
    m_pComtradeFile = file;
    m_pAnalogueShow->SetWaveFile(file);
    m_pDigitalShow->SetData(file);
    m_pAnaAxisShow->SetWaveFile(file);
    m_pDgtNameShow->SetData(file);
    m_pTimeAxisShow->SetData(file);
    m_pLineStatusShow->SetComtradeFile(file);
    CalcLayout();
    update();
    return true;
}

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

    if (m_pComtradeFile)
        WaveLayout::SyncZoomToEnv(*CWaveToolEnv::GetInstance(), m_pComtradeFile->m_showAttr,
                                  m_nameWidth);
}

void CWaveShow::CalcLayout()
{
    // The name width is the environment's, so every record window takes the
    // width last set in any of them.
    m_nameWidth = CWaveToolEnv::GetInstance()->m_leftMargin;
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
    CalcLayout();
}

void CWaveShow::resizeEvent(QResizeEvent* event)
{
    CalcLayout();
    m_pAnalogueShow->UpdateScrollRange();
    m_pDigitalShow->UpdateScrollRange();
    m_pTimeAxisShow->UpdateScrollRange();
    QFrame::resizeEvent(event);
}

void CWaveShow::paintEvent(QPaintEvent*)
{
    const QColor back = CWaveToolEnv::GetInstance()->m_waveBackColor;
    if (palette().color(QPalette::Window) != back)
        SetBackground(this, back);

    QPainter painter(this);
    // The bar between the columns and the bar between the two areas.
    qDrawShadePanel(&painter, m_nameWidth, 0, WaveLayout::kBarSize, m_timeTop + 70, palette(),
                    false, 1, nullptr);
    qDrawShadePanel(&painter, 0, m_tagsTop, width(), WaveLayout::kBarSize, palette(), false, 1,
                    nullptr);
}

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

void CWaveShow::SetScrollPos(int offset)
{
    m_pTimeAxisShow->SetScrollPos(offset);
    m_pAnalogueShow->SetHScrollPos(offset);
    m_pDigitalShow->SetHScrollPos(offset);
}

void CWaveShow::ResetScroll()
{
    SetScrollPos(0);
    SetAnaVScroll(0);
    SetDgtVScroll(0);
    m_pTimeAxisShow->UpdateScrollRange();
    m_pAnalogueShow->UpdateScrollRange();
    m_pDigitalShow->UpdateScrollRange();
    m_pTimeAxisShow->ScrollBar()->setValue(0);
    m_pAnalogueShow->ScrollBar()->setValue(0);
    m_pDigitalShow->ScrollBar()->setValue(0);
    for (int part = PartAnaAxis; part <= PartTimeAxis; ++part)
        UpdateShow(part);
}

int CWaveShow::HitTestAnaName(int offset, int y)
{
    if (!m_pComtradeFile)
        return -1;
    CWaveShowAttr& attr = m_pComtradeFile->m_showAttr;
    const int result = WaveLayout::HitAnalogName(attr, PaneUtil::AnalogNames(*m_pComtradeFile),
                                                 offset + y, attr.m_selAnalog);
    attr.m_selAnalog = result;
    if (result >= 0) {
        attr.m_selDigital = -1;
        UpdateShow(PartAnaAxis);
        UpdateShow(PartDgtNames);
    }
    return result;
}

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

int CWaveShow::GetSelAnaChannel() const
{
    return m_pComtradeFile ? m_pComtradeFile->m_showAttr.m_selAnalog : -1;
}

int CWaveShow::GetSelDgtChannel() const
{
    return m_pComtradeFile ? m_pComtradeFile->m_showAttr.m_selDigital : -1;
}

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

void CWaveShow::OnHideTagChannel()
{
    if (!m_pComtradeFile)
        return;
    CWaveShowAttr& attr = m_pComtradeFile->m_showAttr;
    if (attr.m_selDigital < 0 || attr.m_selDigital >= CWaveShowAttr::MaxChannels)
        return;
    attr.m_dgtOrder[attr.m_selDigital] = -1;
    UpdateShow(PartDgtNames);
    UpdateShow(PartDigital);
}

void CWaveShow::OnResumeGroup()
{
    if (!m_pComtradeFile)
        return;
    m_pComtradeFile->m_showAttr.ResetChannelAttr();
    for (int part = PartAnaAxis; part <= PartTimeAxis; ++part)
        UpdateShow(part);
}

void CWaveShow::MoveLineC(int step)
{
    if (!m_pComtradeFile)
        return;
    CWaveShowAttr& attr = m_pComtradeFile->m_showAttr;
    const double last = qMax(0, m_pComtradeFile->TotalSamples() - 1);
    double sample = attr.m_lineCSample + step;
    if (step < 0 && sample < 0.0)
        sample = 0.0;
    if (step > 0 && sample > last)
        sample = last;
    attr.m_lineCSample = sample;
    attr.m_lineCTime = m_pComtradeFile->SampleToTime(int(sample));

    UpdateShow(PartAnalogue);
    UpdateShow(PartDigital);
    UpdateShow(PartTimeAxis);
    UpdateShow(PartAnaAxis);
    m_pComtradeFile->EmitLineCChanged();
    emit StatusEmited();
    update();
}
