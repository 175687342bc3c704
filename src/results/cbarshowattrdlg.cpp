/*
 * Builds a form of fixed-position widgets over a bar chart's attribute record and moves values
 * between the two. setAttr() copies a record into m_attr and UpdateControls() shows it. From then
 * on the pickers write straight into m_attr, while the number edits and check boxes hold their
 * state in the widgets until accept() gathers them. The constructor has to create the widgets
 * before it sets texts or makes connections, because every other method uses the widget pointers
 * without checking them. Texts are set apart from values, so a language switch leaves the user's
 * entries alone.
 */
#include "cbarshowattrdlg.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "chartform.h"
#include "chartpickers.h"
#include "charttext.h"

CBarShowAttrDlg::CBarShowAttrDlg(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    // Must come first: the widget pointers have no value until this call, and both
    // languageChange() and the connections below use them.
    InitWidgets(this);
    // The flag is added to those the caller passed in. Changing window flags hides a widget that
    // is already visible, so this is done before the dialog is first shown.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("CBarShowAttrDlg"));
    setSizeGripEnabled(true);
    languageChange();

    connect(buttonOk, &QPushButton::clicked, this, &CBarShowAttrDlg::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &CBarShowAttrDlg::reject);
    connect(m_clrBtn1, &QPushButton::clicked, this, &CBarShowAttrDlg::OnBackColorSet);
    connect(m_clrBtn2, &QPushButton::clicked, this, &CBarShowAttrDlg::OnBarColorSet);
    connect(m_fontBtn1, &QPushButton::clicked, this, &CBarShowAttrDlg::OnFontXSet);
    connect(m_fontBtn2, &QPushButton::clicked, this, &CBarShowAttrDlg::OnFontYSet);
    connect(m_fontBtn3, &QPushButton::clicked, this, &CBarShowAttrDlg::OnFontYNameSet);
    connect(m_checkXbig, &QCheckBox::stateChanged, this, &CBarShowAttrDlg::OnCheck1);
    connect(m_checkXsmall, &QCheckBox::stateChanged, this, &CBarShowAttrDlg::OnCheck2);
    connect(m_checkYbig, &QCheckBox::stateChanged, this, &CBarShowAttrDlg::OnCheck3);
    connect(m_checkYsmall, &QCheckBox::stateChanged, this, &CBarShowAttrDlg::OnCheck4);
    connect(m_checkYguding, &QCheckBox::stateChanged, this, &CBarShowAttrDlg::OnCheck5);
    connect(m_checkValue, &QCheckBox::stateChanged, this, &CBarShowAttrDlg::OnCheck6);
}

CBarShowAttrDlg::~CBarShowAttrDlg() = default;

void CBarShowAttrDlg::InitWidgets(QDialog* dialog)
{
    // A name that was set earlier is kept; a dialog fresh from the constructor has none and
    // becomes "bardialog".
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("bardialog"));
    // The dialog itself has no layout, so resizing it with the size grip moves nothing. The
    // positions below must fit by hand: the second group ends at y = 180 + 161 = 341, above the
    // third at 350, and the third ends at 501, within the height of 515.
    dialog->resize(382, 515);

    // Children of a group box are placed relative to that box, not to the dialog. Qt's default tab
    // order follows creation order, so moving these lines changes how the Tab key travels through
    // the form.
    m_group1 = MakeFormWidget<QGroupBox>(dialog, "m_group1", 20, 10, 221, 161);
    m_editXgrid = MakeFormWidget<QLineEdit>(m_group1, "m_editXgrid", 100, 80, 116, 21);
    m_editYgrid = MakeFormWidget<QLineEdit>(m_group1, "m_editYgrid", 100, 107, 116, 21);
    m_label3 = MakeFormLabel(m_group1, "m_label3", 10, 80, 84, 21);
    m_label1 = MakeFormLabel(m_group1, "m_label1", 10, 18, 84, 16);
    m_clrBtn1 = MakeFormWidget<QPushButton>(m_group1, "m_clrBtn1", 100, 18, 116, 25);
    m_clrBtn2 = MakeFormWidget<QPushButton>(m_group1, "m_clrBtn2", 100, 49, 116, 25);
    m_label4 = MakeFormLabel(m_group1, "m_label4", 10, 107, 84, 21);
    m_label2 = MakeFormLabel(m_group1, "m_label2", 10, 37, 84, 37);

    m_group2 = MakeFormWidget<QGroupBox>(dialog, "m_group2", 20, 180, 221, 161);
    // This box is created first in its group and so comes first in the tab order, although
    // m_checkXbig sits above it at y = 22.
    m_checkYbig = MakeFormWidget<QCheckBox>(m_group2, "m_checkYbig", 10, 70, 206, 18);
    m_checkYguding = MakeFormWidget<QCheckBox>(m_group2, "m_checkYguding", 10, 118, 206, 18);
    m_checkXbig = MakeFormWidget<QCheckBox>(m_group2, "m_checkXbig", 10, 22, 206, 18);
    m_checkXsmall = MakeFormWidget<QCheckBox>(m_group2, "m_checkXsmall", 10, 46, 206, 18);
    m_checkYsmall = MakeFormWidget<QCheckBox>(m_group2, "m_checkYsmall", 10, 94, 206, 18);
    m_checkValue = MakeFormWidget<QCheckBox>(m_group2, "m_checkValue", 10, 140, 206, 18);

    m_group3 = MakeFormWidget<QGroupBox>(dialog, "m_group3", 20, 350, 311, 151);
    m_fontBtn2 = MakeFormWidget<QPushButton>(m_group3, "m_fontBtn2", 212, 78, 82, 25);
    m_label8 = MakeFormLabel(m_group3, "m_label8", 10, 97, 84, 37);
    m_label5 = MakeFormLabel(m_group3, "m_label5", 10, 20, 84, 21);
    m_fontBtn1 = MakeFormWidget<QPushButton>(m_group3, "m_fontBtn1", 212, 47, 82, 25);
    m_editYnamefont = MakeFormWidget<QLineEdit>(m_group3, "m_editYnamefont", 100, 111, 106, 21);
    m_label6 = MakeFormLabel(m_group3, "m_label6", 10, 47, 84, 25);
    m_fontBtn3 = MakeFormWidget<QPushButton>(m_group3, "m_fontBtn3", 212, 109, 82, 25);
    m_editXfont = MakeFormWidget<QLineEdit>(m_group3, "m_editXfont", 100, 49, 106, 21);
    m_editMaxvalue = MakeFormWidget<QLineEdit>(m_group3, "m_editMaxvalue", 100, 20, 194, 21);
    m_editYfont = MakeFormWidget<QLineEdit>(m_group3, "m_editYfont", 100, 80, 106, 21);
    m_label7 = MakeFormLabel(m_group3, "m_label7", 10, 78, 84, 16);

    // The button column ends at y = 20 + 301 = 321. It has to stay above the third group, which
    // starts at 350 and reaches under it to x = 331.
    Layout5 = MakeFormWidget<QWidget>(dialog, "Layout5", 260, 20, 84, 301);
    vboxLayout = MakeButtonColumn(Layout5, "vboxLayout");
    buttonOk = AddColumnButton(vboxLayout, "buttonOk");
    // Enter then presses OK while the focus is in an edit or a check box; a focused auto-default
    // button takes the key instead.
    buttonOk->setDefault(true);
    buttonCancel = AddColumnButton(vboxLayout, "buttonCancel");
    buttonHelp = AddColumnButton(vboxLayout, "buttonHelp");
    // The spacer goes in after the last button, so that it takes up the spare height and the
    // buttons stay together at the top.
    EndButtonColumn(vboxLayout);
}

// Call this before each showing: it replaces the whole working copy, including colours or fonts
// left over from a cancelled run.
void CBarShowAttrDlg::setAttr(const BARATTRIBUTE& attr)
{
    m_attr = attr;
    UpdateControls();
}

// Copies from m_attr to the widgets only. Calling it while the user is editing discards numbers
// and check marks that accept() has not yet collected.
void CBarShowAttrDlg::UpdateControls()
{
    ShowColorOnButton(m_clrBtn1, m_attr.m_backColor);
    ShowColorOnButton(m_clrBtn2, m_attr.m_barColor);
    m_editXgrid->setText(QString::number(m_attr.m_xGranularity));
    m_editYgrid->setText(QString::number(m_attr.m_yGranularity));
    // setChecked() emits stateChanged when the state differs, which runs the OnCheck slots. As
    // those are empty, filling the form cannot write a half-updated state back into m_attr.
    m_checkXbig->setChecked(m_attr.m_showXBig);
    m_checkXsmall->setChecked(m_attr.m_showXSmall);
    m_checkYbig->setChecked(m_attr.m_showYBig);
    m_checkYsmall->setChecked(m_attr.m_showYSmall);
    m_checkYguding->setChecked(m_attr.m_fixMax);
    m_checkValue->setChecked(m_attr.m_showNumerics);
    m_editMaxvalue->setText(NumberToText(m_attr.m_max));
    // The font edits show just the family; size and style stay in the record. accept() does not
    // read these three edits, so a font changes only through its button.
    m_editXfont->setText(m_attr.m_xAxisFont.family());
    m_editYfont->setText(m_attr.m_yAxisFont.family());
    m_editYnamefont->setText(m_attr.m_numericFont.family());
}

// The picker works on the field in m_attr, and the button is redrawn only when it reports a
// choice. A cancelled pick leaves the button as it was.
void CBarShowAttrDlg::OnBackColorSet()
{
    if (PickChartColor(this, m_attr.m_backColor))
        ShowColorOnButton(m_clrBtn1, m_attr.m_backColor);
}

void CBarShowAttrDlg::OnBarColorSet()
{
    if (PickChartColor(this, m_attr.m_barColor))
        ShowColorOnButton(m_clrBtn2, m_attr.m_barColor);
}

// The check boxes are read when the dialog is accepted.
void CBarShowAttrDlg::OnCheck1() {}
void CBarShowAttrDlg::OnCheck2() {}
void CBarShowAttrDlg::OnCheck3() {}
void CBarShowAttrDlg::OnCheck4() {}
void CBarShowAttrDlg::OnCheck5() {}
void CBarShowAttrDlg::OnCheck6() {}

// Works like the colour slots: the font in m_attr is the real value, and the edit is refreshed
// from it after a successful pick.
void CBarShowAttrDlg::OnFontXSet()
{
    if (PickChartFont(this, m_attr.m_xAxisFont))
        m_editXfont->setText(m_attr.m_xAxisFont.family());
}

void CBarShowAttrDlg::OnFontYSet()
{
    if (PickChartFont(this, m_attr.m_yAxisFont))
        m_editYfont->setText(m_attr.m_yAxisFont.family());
}

void CBarShowAttrDlg::OnFontYNameSet()
{
    if (PickChartFont(this, m_attr.m_numericFont))
        m_editYnamefont->setText(m_attr.m_numericFont.family());
}

// The fields are filled before QDialog::accept(), because that call closes the dialog and signals
// its owner, who may read m_attr at once. Colours and fonts are not gathered here, as they are in
// m_attr already.
void CBarShowAttrDlg::accept()
{
    m_attr.m_xGranularity = IntFromText(m_editXgrid->text());
    m_attr.m_yGranularity = IntFromText(m_editYgrid->text());
    m_attr.m_showXBig = m_checkXbig->isChecked();
    m_attr.m_showXSmall = m_checkXsmall->isChecked();
    m_attr.m_showYBig = m_checkYbig->isChecked();
    m_attr.m_showYSmall = m_checkYsmall->isChecked();
    m_attr.m_fixMax = m_checkYguding->isChecked();
    m_attr.m_showNumerics = m_checkValue->isChecked();
    // Stored whether or not the fixed maximum is switched on. The value is read back from its
    // text, so even an untouched maximum ends up as what the displayed digits say.
    m_attr.m_max = NumberFromText(m_editMaxvalue->text());
    QDialog::accept();
}

// Also reached through Escape and the window's close button. Picked colours and fonts are not
// rolled back in m_attr, so the owner must go by the dialog's result before using it.
void CBarShowAttrDlg::reject()
{
    QDialog::reject();
}

// Other change events, such as the one caused by setting the window title, pass through without
// touching the labels. The base class still gets each event, language changes included.
void CBarShowAttrDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        languageChange();
    QDialog::changeEvent(event);
}

// Runs once from the constructor and again on every language change, so it may set only texts,
// never values. A new widget with a translated caption needs its line here, or it stays blank.
void CBarShowAttrDlg::languageChange()
{
    // The window title stays "CBarShowAttrDlg"; the colour buttons and group
    // boxes carry no text.
    m_label1->setText(tr("Background Color"));
    m_label2->setText(tr("Bar Color"));
    m_label3->setText(tr("X-axis Granularity"));
    m_label4->setText(tr("Y-axis Granularity"));
    m_label5->setText(tr("Max"));
    m_label6->setText(tr("X-axis Font Name"));
    m_label7->setText(tr("Y-axis Font Name"));
    m_label8->setText(tr("Numeric Font Name"));
    m_checkXbig->setText(tr("Show X-axis Big Granularity"));
    m_checkXsmall->setText(tr("Show X-axis Small Granularity"));
    m_checkYbig->setText(tr("Show Y-axis Big Granularity"));
    m_checkYsmall->setText(tr("Show Y-axis Small Granularity"));
    m_checkYguding->setText(tr("Fix Max Y-axis Value"));
    m_checkValue->setText(tr("Show Numerics"));
    for (QPushButton* b : {m_fontBtn1, m_fontBtn2, m_fontBtn3})
        b->setText(tr("Font..."));
    // The ampersands make Alt shortcuts out of the letters that follow them; a translation picks
    // its own letters.
    buttonOk->setText(tr("&OK"));
    buttonCancel->setText(tr("&Cancel"));
    buttonHelp->setText(tr("&Help"));
}
