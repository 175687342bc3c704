#include "canalogueshow.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QSpacerItem>

#include "ccomtradefile.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"
#include "paneutil.h"
#include "wavelayout.h"

CAnalogueShow::CAnalogueShow(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags),
      m_nCompareY(-1),
      m_pWaveFile(nullptr),
      m_nVScroll(0),
      m_nHScroll(0)
{
    PaneUtil::PreparePane(this, CWaveToolEnv::GetInstance()->m_waveBackColor);

    // The scroll bar stands at the right edge over the full height.
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Expanding));
    m_pScrollBar = new QScrollBar(Qt::Vertical, this);
    m_pScrollBar->setSingleStep(100);
    m_pScrollBar->setPageStep(100);
    m_pScrollBar->setTracking(false);
    m_pScrollBar->setRange(0, 10);
    m_pScrollBar->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_pScrollBar);
    connect(m_pScrollBar, &QScrollBar::valueChanged, this, &CAnalogueShow::VerticalScrollBarMove);
    connect(m_pScrollBar, &QScrollBar::sliderMoved, this, &CAnalogueShow::VerticalScrollBarMove);

    setCursor(Qt::CrossCursor);
}

bool CAnalogueShow::SetWaveFile(CComtradeFile* file)
{
    m_pWaveFile = file;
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
    if (auto* view = qobject_cast<CWaveShow*>(parentWidget()))
        view->SetAnaVScroll(value);
    else
        SetVScrollPos(value);
}

void CAnalogueShow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setBrush(Qt::white);
    DrawBackground(&painter);
}

void CAnalogueShow::DrawBackground(QPainter* painter)
{
    // The last 3 pixels stay in the pane's own background.
    QRect r = rect();
    r.setRight(width() - 3);
    if (r.left() >= r.right())
        return;
    const QColor back = CWaveToolEnv::GetInstance()->m_waveBackColor;
    painter->save();
    painter->setPen(back);
    painter->setBrush(back);
    painter->drawRect(r);
    painter->restore();
}
