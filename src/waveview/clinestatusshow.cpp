/*
 * Paints a two-line text strip from the display attributes of the bound record. Each paint fills
 * the background first and then writes the Line B row in the upper half and the Line C row in the
 * lower half. The texts and rectangles of a drawn pass stay in members, so the accessors report
 * what was painted without measuring again.
 */
#include "clinestatusshow.h"

#include <QPainter>
#include <QPalette>

#include "ccomtradefile.h"
#include "cursortexts.h"
#include "cwavetoolenv.h"

CLineStatusShow::CLineStatusShow(QWidget* parent) : QWidget(parent), m_record(nullptr)
{
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    // Opaque like the other panes, so a repaint of the view repaints the
    // strip once.
    QPalette palette = this->palette();
    palette.setColor(backgroundRole(), CWaveToolEnv::GetInstance()->m_statusBackColor);
    setPalette(palette);
    setAutoFillBackground(true);
}

bool CLineStatusShow::SetComtradeFile(CComtradeFile* file)
{
    // Requests no repaint, so the new record shows at the next paint. Null is accepted; DrawStatus
    // then draws no rows.
    m_record = file;
    return true;
}

void CLineStatusShow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawBackground(&painter);
    Draw(&painter);
}

void CLineStatusShow::DrawBackground(QPainter* painter)
{
    QRect r = rect();
    // Puts the outline's top edge at y = -1, outside the strip; otherwise the painter's pen would
    // rule a line across the first pixel row.
    r.setTop(r.top() - 1);
    painter->save();
    painter->setBrush(CWaveToolEnv::GetInstance()->m_statusBackColor);
    painter->drawRect(r);
    painter->restore();
}

void CLineStatusShow::Draw(QPainter* painter)
{
    DrawStatus(painter);
}

void CLineStatusShow::DrawStatus(QPainter* painter)
{
    if (!m_record)
        return;
    const CWaveShowAttr& attr = m_record->m_showAttr;
    // An odd height rounds down: 41 gives two rows of 20 and leaves the last pixel row as
    // background.
    const int half = height() / 2;
    m_lineBText = CursorTexts::LineBStripText(attr);
    m_lineCText = CursorTexts::LineCStripText(attr);
    const QString& bText = m_lineBText;
    const QString& cText = m_lineCText;
    const QFontMetrics metrics = painter->fontMetrics();
    // drawText clips to its rectangle, so the 5 extra pixels keep the last glyph whole.
    m_lineBRect = QRect(5, 0, metrics.horizontalAdvance(bText) + 5, half);
    m_lineCRect = QRect(5, half, metrics.horizontalAdvance(cText) + 5, half);

    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    const QPen previous = painter->pen();
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    painter->setPen(env->m_baseLineColor);
    painter->drawText(m_lineBRect, flags, bText);
    painter->setPen(env->m_staticLineColor);
    painter->drawText(m_lineCRect, flags, cText);
    painter->setPen(previous);
}
