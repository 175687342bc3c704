#include "cdgtnameshow.h"

#include <QPainter>

#include "cwavetoolenv.h"
#include "paneutil.h"

CDgtNameShow::CDgtNameShow(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_record(nullptr), m_vScroll(0)
{
    PaneUtil::PreparePane(this, CWaveToolEnv::GetInstance()->m_nameBackColor);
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

void CDgtNameShow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawBackground(&painter);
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
