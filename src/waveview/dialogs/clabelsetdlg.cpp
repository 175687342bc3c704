/*
 * Edits one mark through a pointer that the caller owns. SetLabel attaches the mark and fills the
 * widgets, OnSetFont only holds a confirmed font, and accept writes everything into the mark at
 * once. The mark must therefore stay alive until the dialog has closed or ResetLabel has detached
 * it.
 */
#include "clabelsetdlg.h"

#include <QComboBox>
#include <QPushButton>
#include <QTextEdit>

#include "ccomtradefile.h"
#include "cuiseam.h"
#include "safecast.h"

CLabelSetDlg::CLabelSetDlg(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags),
      m_pLabel(nullptr),
      m_fontChosen(false)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CLabelSetBase"));
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    languageChange();

    connect(m_cmbChannel, QOverload<int>::of(&QComboBox::activated), this,
            &CLabelSetDlg::OnSelChannel);
    connect(m_cmbStyle, QOverload<int>::of(&QComboBox::activated), this,
            &CLabelSetDlg::OnSelStyle);
    connect(m_btnFont, &QPushButton::clicked, this, &CLabelSetDlg::OnSetFont);
    connect(buttonOk, &QPushButton::clicked, this, &CLabelSetDlg::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &CLabelSetDlg::reject);
}

void CLabelSetDlg::SetLabel(CComtradeFile* record, WAVELABEL* label)
{
    if (!record || !label)
        return;
    m_pLabel = label;
    // A font confirmed for an earlier mark must not be written into this one.
    m_fontChosen = false;
    m_chosenFont = QFont();

    m_cmbChannel->clear();
    // The count is read before the entry is added, so the item data equals the channel's position:
    // 0, 1, 2 for three analogue channels. Status entries follow from entry 3 and carry no data.
    for (const CAnaChannel& channel : qAsConst(record->m_analogs))
        m_cmbChannel->addItem(channel.m_name, m_cmbChannel->count());
    for (const CDgtChannel& channel : qAsConst(record->m_digitals))
        m_cmbChannel->addItem(channel.m_name);

    // The last exact match wins: a name used by an analogue and a status
    // channel selects the status entry.
    int selected = 0;
    for (int i = 0; i < m_cmbChannel->count(); ++i) {
        if (m_cmbChannel->itemText(i) == label->m_channel)
            selected = i;
    }
    m_cmbChannel->setFocus();
    // Without channels there is no entry to select, and OK then stores an empty channel name.
    m_cmbChannel->setCurrentIndex(m_cmbChannel->count() > 0 ? selected : -1);

    // Plain text both ways, so a text that looks like markup comes back as
    // it was typed.
    m_txtText->setPlainText(label->m_text);

    m_cmbStyle->clear();
    m_cmbStyle->addItem(tr("Song"), 0);
    m_cmbStyle->setCurrentIndex(0);

    m_Preview->setText(tr("Preview"));
}

void CLabelSetDlg::ResetLabel()
{
    m_pLabel = nullptr;
    m_fontChosen = false;
    m_chosenFont = QFont();
}

// The product is formed in 64 bits before it is clamped. At 12 points a text of 5 characters gives
// 12 x 5 + 24 = 84 wide and 12 + 10 = 22 high.
QSize CLabelSetDlg::BoxSize(int pointSize, const QString& text)
{
    // Kept within int for any text length and size.
    return QSize(ClampToInt(qint64(pointSize) * text.size() + 24),
                 ClampToInt(qint64(pointSize) + 10));
}

void CLabelSetDlg::accept()
{
    if (!m_pLabel) {
        QDialog::reject();
        return;
    }
    WAVELABEL& label = *m_pLabel;
    // Unless a font was confirmed, the mark's family, size, bold and italic stay untouched.
    if (m_fontChosen) {
        // A font sized in pixels has no point size: the mark keeps its own.
        if (m_chosenFont.pointSize() > 0)
            label.m_pointSize = m_chosenFont.pointSize();
        label.m_bold = m_chosenFont.bold();
        label.m_italic = m_chosenFont.italic();
        label.m_fontFamily = m_chosenFont.family();
    }
    label.m_channel = m_cmbChannel->currentText();
    label.m_text = m_txtText->toPlainText();
    // Comes last because it is derived from the point size and the text just stored.
    label.m_boxSize = BoxSize(label.m_pointSize, label.m_text);
    QDialog::accept();
}

void CLabelSetDlg::OnSelChannel(int) {}

void CLabelSetDlg::OnSelStyle(int) {}

void CLabelSetDlg::OnSetFont()
{
    if (!m_pLabel)
        return;
    // A second visit to the chooser starts from the font confirmed in the first, although the mark
    // does not have it yet.
    const QString family = m_fontChosen ? m_chosenFont.family() : m_pLabel->m_fontFamily;
    const int size = m_fontChosen ? m_chosenFont.pointSize() : m_pLabel->m_pointSize;
    QFont initial(family);
    if (size > 0)
        initial.setPointSize(size);
    // Only family and size carry over; weight and slant start plain.
    initial.setWeight(QFont::Normal);
    initial.setItalic(false);

    bool ok = false;
    const QFont chosen = CUiSeam::instance()->font(&ok, initial, this, QString());
    // Cancelling the chooser keeps a font confirmed earlier.
    if (!ok)
        return;
    m_chosenFont = chosen;
    m_fontChosen = true;
}

void CLabelSetDlg::languageChange()
{
    setWindowTitle(tr("Add Mark"));
    m_Group1->setTitle(tr("Font"));
    m_Label1->setText(tr("Related Channel"));
    m_Label2->setText(tr("Content"));
    m_Label3->setText(tr("Display Type"));
    m_btnFont->setText(tr("Font"));
    m_Preview->setText(tr("Preview"));
    buttonOk->setText(tr("&OK"));
    buttonCancel->setText(tr("&Cancel"));
}

bool CLabelSetDlg::EditMark(QWidget* parent, CComtradeFile* record, WAVELABEL* mark)
{
    CLabelSetDlg editor(parent);
    // With a null record or mark nothing is attached, so OK ends in a rejection as well.
    editor.SetLabel(record, mark);
    return ExecDialog(&editor) == QDialog::Accepted;
}
