#include "canaaxisshow.h"

#include <QPainter>

#include "cwavetoolenv.h"
#include "paneutil.h"

CAnaAxisShow::CAnaAxisShow(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_pWaveFile(nullptr), m_nVScroll(0)
{
    PaneUtil::PreparePane(this, CWaveToolEnv::GetInstance()->m_nameBackColor);
}

bool CAnaAxisShow::SetWaveFile(CComtradeFile* file)
{
    m_pWaveFile = file;
    update();
    return true;
}

void CAnaAxisShow::SetScrollPos(int offset)
{
    m_nVScroll = offset;
    update();
}

void CAnaAxisShow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawBackground(&painter);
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
