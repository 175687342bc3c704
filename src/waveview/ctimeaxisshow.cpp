#include "ctimeaxisshow.h"

#include <QPainter>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "ccomtradefile.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"
#include "paneutil.h"

CTimeAxisShow::CTimeAxisShow(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_record(nullptr), m_scrollPos(0)
{
    PaneUtil::PreparePane(this, CWaveToolEnv::GetInstance()->m_timeBackColor);

    // The scroll bar sits at the bottom edge, the drawing area above it.
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Expanding));
    m_scrollBar = new QScrollBar(Qt::Horizontal, this);
    m_scrollBar->setRange(0, 500);
    m_scrollBar->setSingleStep(100);
    m_scrollBar->setPageStep(500);
    m_scrollBar->setTracking(false);
    m_scrollBar->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_scrollBar);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &CTimeAxisShow::HoriztalScrollBarMove);
    connect(m_scrollBar, &QScrollBar::sliderMoved, this, &CTimeAxisShow::HoriztalScrollBarMove);

    setCursor(Qt::CrossCursor);
}

bool CTimeAxisShow::SetData(CComtradeFile* file)
{
    m_record = file;
    UpdateScrollRange();
    update();
    return true;
}

void CTimeAxisShow::UpdateScrollRange()
{
    if (!m_record)
        return;
    const qint64 top = qint64(m_record->TotalWidthX()) - width() + 50;
    m_scrollBar->setRange(0, int(qBound<qint64>(0, top, INT_MAX)));
}

void CTimeAxisShow::SetScrollPos(int value)
{
    m_scrollPos = value;
    update();
}

QRect CTimeAxisShow::RulerRect() const
{
    QRect r = rect();
    r.setBottom(r.bottom() - 16);
    return r;
}

void CTimeAxisShow::HoriztalScrollBarMove(int value)
{
    if (auto* view = qobject_cast<CWaveShow*>(parentWidget()))
        view->SetScrollPos(value);
    else
        SetScrollPos(value);
}

void CTimeAxisShow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawBackground(&painter);
}

void CTimeAxisShow::DrawBackground(QPainter* painter)
{
    // Raised by one pixel: the fill covers the ruler and only the left
    // outline shows.
    QRect r = rect();
    r.setTop(r.top() - 1);
    painter->save();
    painter->setBrush(CWaveToolEnv::GetInstance()->m_timeBackColor);
    painter->drawRect(r);
    painter->restore();
}
