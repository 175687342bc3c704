/*
 * Keeps four public flags in step with four check boxes and paints a small sketch of the layout
 * they select. A click on a box rereads all of them and redraws the sketch; accept reads them once
 * more before closing, so the caller gets what the boxes show. The sketch is painted at the
 * preview label's current size, so that size has to be settled before the first drawing.
 */
#include "ccopywaveset.h"

#include <QLayout>
#include <QPainter>

namespace {

// Colour of the sketch's panel.
const QColor kPanelColour(202, 238, 253);

} // namespace

CCopyWaveSet::CCopyWaveSet(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags),
      m_copyName(true),
      m_copyWave(true),
      m_copyTag(true),
      m_copyTime(true)
{
    // Generated setupUi code names the dialog only while it has no name, so the name has to be set
    // before that call.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CCopyWaveBase"));
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    languageChange();

    for (QCheckBox* box : {m_checkTime, m_checkName, m_checkWave, m_checkTag}) {
        // Ticking a box from code does not emit clicked, so the loop below triggers no redraw; the
        // constructor draws once at its end.
        connect(box, &QCheckBox::clicked, this, &CCopyWaveSet::OnSetChecked);
        box->setChecked(true);
    }
    // The preview label takes its place in the group before the sketch is
    // drawn at its size.
    if (groupBox8->layout())
        groupBox8->layout()->activate();
    DrawPreview();
}

void CCopyWaveSet::ReadChecks()
{
    m_copyTime = m_checkTime->isChecked();
    m_copyWave = m_checkWave->isChecked();
    m_copyTag = m_checkTag->isChecked();
    m_copyName = m_checkName->isChecked();
}

void CCopyWaveSet::OnSetChecked()
{
    ReadChecks();
    DrawPreview();
}

void CCopyWaveSet::accept()
{
    ReadChecks();
    QDialog::accept();
}

void CCopyWaveSet::languageChange()
{
    setWindowTitle(tr("Wave Copy Option"));
    groupBox6->setTitle(tr("Option"));
    m_checkTime->setText(tr("Timeline"));
    m_checkName->setText(tr("Channel Name"));
    m_checkWave->setText(tr("Analog"));
    m_checkTag->setText(tr("Digital"));
    groupBox8->setTitle(tr("Preview"));
    // Setting a text replaces the label's pixmap; in the constructor DrawPreview comes later and
    // puts the sketch in its place.
    m_pixmapPreview->setText(QStringLiteral("textLabel2"));
    buttonOk->setText(tr("&OK"));
    buttonCancel->setText(tr("&Cancel"));
}

void CCopyWaveSet::DrawPreview()
{
    const QSize size = m_pixmapPreview->size();
    // A pixmap without area cannot be painted on, so the label gets a null one instead.
    if (size.isEmpty()) {
        m_previewPixmap = QPixmap();
        m_pixmapPreview->setPixmap(m_previewPixmap);
        return;
    }
    m_previewPixmap = QPixmap(size);
    m_previewPixmap.fill(palette().color(QPalette::WindowText));
    {
        // The enclosing block ends the painter before the pixmap is handed to the label.
        QPainter painter(&m_previewPixmap);
        painter.setBrush(QBrush(kPanelColour, Qt::SolidPattern));
        const QRect panel(1, 1, size.width() - 2, size.height() - 2);
        painter.drawRect(panel);

        // Time line strip along the bottom.
        QRect above = panel;
        if (m_copyTime) {
            painter.drawLine(panel.left(), panel.bottom() - 5, panel.right(), panel.bottom() - 5);
            // With a label of 100 by 60 the panel covers rows 1 to 58, the line lies at row 53,
            // and the remaining area is 52 high, rows 1 to 52, ending just above the line.
            above = QRect(panel.left(), panel.top(), panel.width(), panel.height() - 6);
        }
        // Name column on the left; without it the traces take the whole
        // panel, the time line strip included.
        QRect traces = panel;
        if (m_copyName) {
            painter.drawLine(above.left() + 10, above.top(), above.left() + 10, above.bottom());
            traces = QRect(above.left() + 10, above.top(), above.width() - 10, above.height());
        }
        // The words inside the sketch are fixed, like the picture itself.
        const QString analog = QStringLiteral("Analog");
        const QString digital = QStringLiteral("Digital");
        if (m_copyWave && m_copyTag) {
            // For traces in rows 1 to 52 the divider is at row 26; the upper half takes rows 1 to
            // 26 and the lower one rows 26 to 51.
            const int middle = (traces.top() + traces.bottom()) / 2;
            painter.drawLine(traces.left(), middle, traces.right(), middle);
            QRect upper = traces;
            upper.setHeight(traces.height() / 2);
            painter.drawText(upper, Qt::AlignCenter, analog);
            QRect lower = traces;
            // Top before height: setTop keeps the bottom edge, while setHeight moves it relative
            // to the current top. The other way round the lower half would shrink to almost
            // nothing.
            lower.setTop(middle);
            lower.setHeight(traces.height() / 2);
            painter.drawText(lower, Qt::AlignCenter, digital);
        } else if (m_copyWave) {
            painter.drawText(traces, Qt::AlignCenter, analog);
        } else if (m_copyTag) {
            painter.drawText(traces, Qt::AlignCenter, digital);
        }
    }
    m_pixmapPreview->setPixmap(m_previewPixmap);
}
