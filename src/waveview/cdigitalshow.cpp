#include "cdigitalshow.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QSpacerItem>

#include "ccomtradefile.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"
#include "paneutil.h"
#include "wavelayout.h"

CDigitalShow::CDigitalShow(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_record(nullptr), m_vScroll(0), m_hScroll(0)
{
    PaneUtil::PreparePane(this, CWaveToolEnv::GetInstance()->m_waveBackColor);

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Expanding));
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setSingleStep(100);
    m_scrollBar->setPageStep(100);
    m_scrollBar->setTracking(false);
    m_scrollBar->setRange(0, 100);
    m_scrollBar->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_scrollBar);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &CDigitalShow::VerticalScrollBarMove);
    connect(m_scrollBar, &QScrollBar::sliderMoved, this, &CDigitalShow::VerticalScrollBarMove);

    setCursor(Qt::CrossCursor);
}

bool CDigitalShow::SetData(CComtradeFile* file)
{
    m_record = file;
    UpdateScrollRange();
    update();
    return true;
}

void CDigitalShow::SetVScrollPos(int offset)
{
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
    m_scrollBar->setRange(0, qMax(0, total - height()));
}

void CDigitalShow::VerticalScrollBarMove(int value)
{
    setCursor(Qt::PointingHandCursor);
    if (auto* view = qobject_cast<CWaveShow*>(parentWidget()))
        view->SetDgtVScroll(value);
    else
        SetVScrollPos(value);
}

void CDigitalShow::paintEvent(QPaintEvent*)
{
    // With the status area hidden the pane paints nothing.
    if (m_record && m_record->m_showAttr.m_dgtAreaMode == 2)
        return;
    QPainter painter(this);
    DrawBackground(&painter);
}

void CDigitalShow::DrawBackground(QPainter* painter)
{
    QRect r = rect();
    r.setRight(width() - 3);
    if (r.right() <= r.left())
        return;
    const QColor back = CWaveToolEnv::GetInstance()->m_waveBackColor;
    painter->save();
    painter->setPen(back);
    painter->setBrush(back);
    painter->drawRect(r);
    painter->restore();
}
