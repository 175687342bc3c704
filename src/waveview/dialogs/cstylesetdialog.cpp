/*
 * Lets the user choose a pen style and a width by clicking pictures, all painted by one helper.
 * The constructor makes the dialog the event filter of the eight picture labels, and a left press
 * on one changes one of the two stored numbers and repaints the sample. SetLineStyle leaves the
 * sample as it was, so a preset pair shows only after DrawLineSample.
 */
#include "cstylesetdialog.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {

// A white picture with one horizontal black line across it at half height.
QPixmap LinePicture(const QSize& size, int style, int width)
{
    // A label with no area would give a null pixmap, which a painter cannot draw on, so each side
    // is at least 1.
    QPixmap picture(size.expandedTo(QSize(1, 1)));
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // The stored number is used as the pen style as it is: 0 draws nothing.
    QPen pen(Qt::black);
    pen.setStyle(Qt::PenStyle(style));
    pen.setWidth(width);
    painter.setPen(pen);
    // For a size of 60 by 20 the line runs from (0, 10) to (59, 10).
    const int y = size.height() / 2;
    painter.drawLine(0, y, size.width() - 1, y);
    return picture;
}

} // namespace

CStyleSetDialog::CStyleSetDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags),
      m_lineStyle(1),
      m_lineWidth(1)
{
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    languageChange();

    connect(buttonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &QDialog::reject);

    // A QLabel has no clicked signal, so presses are caught in eventFilter. The labels exist only
    // once setupUi has run.
    for (QLabel* label : {m_cStyle1, m_cStyle2, m_cStyle3, m_cStyle4, m_cWidth1, m_cWidth2,
                          m_cWidth3, m_cWidth4})
        label->installEventFilter(this);

    InitPreview();
}

void CStyleSetDialog::SetLineStyle(int style, int width)
{
    m_lineStyle = style;
    m_lineWidth = width;
}

void CStyleSetDialog::DrawLineSample()
{
    m_cPreview->setPixmap(LinePicture(m_cPreview->size(), m_lineStyle, m_lineWidth));
}

void CStyleSetDialog::InitPreview()
{
    // The pictures are made once, at the size the first width label has now.
    const QSize size = m_cWidth1->size();
    QLabel* const styles[] = {m_cStyle1, m_cStyle2, m_cStyle3, m_cStyle4};
    QLabel* const widths[] = {m_cWidth1, m_cWidth2, m_cWidth3, m_cWidth4};
    for (int i = 0; i < 4; ++i) {
        styles[i]->setPixmap(LinePicture(size, i + 1, 1));
        // Position i stands for the number i + 1: the third width label shows 3 pixels.
        // eventFilter counts the same way, so the order of the labels must match in both.
        widths[i]->setPixmap(LinePicture(size, int(Qt::SolidLine), i + 1));
    }
}

bool CStyleSetDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first because the cast is valid only for a mouse event.
    if (event->type() != QEvent::MouseButtonPress
        || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;

    QObject* const styles[] = {m_cStyle1, m_cStyle2, m_cStyle3, m_cStyle4};
    QObject* const widths[] = {m_cWidth1, m_cWidth2, m_cWidth3, m_cWidth4};
    bool chosen = false;
    for (int i = 0; i < 4 && !chosen; ++i) {
        if (watched == styles[i]) {
            m_lineStyle = i + 1;
            chosen = true;
        } else if (watched == widths[i]) {
            m_lineWidth = i + 1;
            chosen = true;
        }
    }
    if (!chosen)
        return false;
    DrawLineSample();
    return true;
}

void CStyleSetDialog::languageChange()
{
    setWindowTitle(tr("Line Style Settings"));
    buttonGroup1->setTitle(tr("Line Style"));
    buttonGroup2->setTitle(tr("Line Width"));
    textPreview->setTitle(tr("Selection Settings"));
    buttonOk->setText(tr("OK"));
    buttonCancel->setText(tr("Cancel"));
}
