/*
 * Lets the user edit a copy of the impedance chart's attributes in a form built by hand. setAttr
 * copies the record in and showAttr spreads it over the widgets; colour buttons write back to the
 * copy at once, while the line edits and check boxes are read back in accept. The caller runs the
 * dialog and takes m_attr when the result is Accepted. Texts are set apart from the creation of
 * the widgets, so that a language change can renew them on an open form.
 */
#include "cimpedshowattrdlg.h"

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

CImpedShowAttrDlg::CImpedShowAttrDlg(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    // Creates the widgets that the connections and languageChange() dereference, so it has to come
    // first.
    BuildForm();
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setSizeGripEnabled(true);

    connect(buttonOk, &QPushButton::clicked, this, &CImpedShowAttrDlg::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &CImpedShowAttrDlg::reject);
    connect(m_BtnAxisColor, &QPushButton::clicked, this, &CImpedShowAttrDlg::OnSetAxisColor);
    connect(m_BtnBackColor, &QPushButton::clicked, this, &CImpedShowAttrDlg::OnSetBackColor);
    connect(m_BtnValueColor, &QPushButton::clicked, this, &CImpedShowAttrDlg::OnSetValueColor);
    connect(m_BtnTextColor, &QPushButton::clicked, this, &CImpedShowAttrDlg::OnSetTextColor);
    // Gives the widgets their first texts. A virtual call from a constructor runs this class's
    // version, not a subclass's override.
    languageChange();
}

CImpedShowAttrDlg::~CImpedShowAttrDlg() = default;

void CImpedShowAttrDlg::BuildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("impeddlg"));
    resize(436, 387);

    Layout5 = MakeFormWidget<QWidget>(this, "Layout5", 300, 10, 84, 180);
    vboxLayout = MakeButtonColumn(Layout5, "vboxLayout");
    buttonOk = AddColumnButton(vboxLayout, "buttonOk");
    // Enter pressed in a line edit triggers this button.
    buttonOk->setDefault(true);
    buttonCancel = AddColumnButton(vboxLayout, "buttonCancel");
    buttonLoad = AddColumnButton(vboxLayout, "buttonLoad");
    buttonSave = AddColumnButton(vboxLayout, "buttonSave");
    EndButtonColumn(vboxLayout);

    // Positions of the children count from their group box, and a label and its field share the
    // same y.
    groupBox1 = MakeFormWidget<QGroupBox>(this, "groupBox1", 20, 10, 251, 181);
    textLabel1 = MakeFormLabel(groupBox1, "textLabel1", 20, 20, 114, 21);
    textLabel2 = MakeFormLabel(groupBox1, "textLabel2", 20, 60, 114, 21);
    textLabel3 = MakeFormLabel(groupBox1, "textLabel3", 20, 94, 114, 21);
    textLabel4 = MakeFormLabel(groupBox1, "textLabel4", 20, 132, 114, 21);
    m_EditMax = MakeFormWidget<QLineEdit>(groupBox1, "m_EditMax", 140, 20, 88, 21);
    m_EditSetting = MakeFormWidget<QLineEdit>(groupBox1, "m_EditSetting", 140, 60, 88, 21);
    m_EditAngle = MakeFormWidget<QLineEdit>(groupBox1, "m_EditAngle", 140, 94, 88, 21);
    m_EditRate = MakeFormWidget<QLineEdit>(groupBox1, "m_EditRate", 140, 132, 88, 21);

    groupBox2 = MakeFormWidget<QGroupBox>(this, "groupBox2", 20, 230, 251, 151);
    textLabel5 = MakeFormLabel(groupBox2, "textLabel5", 20, 17, 114, 25);
    textLabel6 = MakeFormLabel(groupBox2, "textLabel6", 20, 50, 114, 25);
    textLabel7 = MakeFormLabel(groupBox2, "textLabel7", 20, 83, 114, 25);
    textLabel8 = MakeFormLabel(groupBox2, "textLabel8", 20, 116, 114, 25);
    m_BtnBackColor = MakeFormWidget<QPushButton>(groupBox2, "m_BtnBackColor", 140, 17, 98, 25);
    m_BtnAxisColor = MakeFormWidget<QPushButton>(groupBox2, "m_BtnAxisColor", 140, 50, 98, 25);
    m_BtnValueColor = MakeFormWidget<QPushButton>(groupBox2, "m_BtnValueColor", 140, 83, 98, 25);
    m_BtnTextColor = MakeFormWidget<QPushButton>(groupBox2, "m_BtnTextColor", 140, 116, 98, 25);

    // Children of the dialog itself, placed in the gap between the boxes: the first ends at y 191,
    // the second starts at 230.
    m_checkValue = MakeFormWidget<QCheckBox>(this, "m_checkValue", 40, 200, 100, 20);
    m_CheckAutomax = MakeFormWidget<QCheckBox>(this, "m_CheckAutomax", 170, 200, 100, 20);
}

void CImpedShowAttrDlg::setAttr(const IMPEDATTRIBUTE& attr)
{
    m_attr = attr;
    showAttr();
}

// Overwrites the line edits and check boxes from m_attr, so anything typed but not yet accepted is
// lost.
void CImpedShowAttrDlg::showAttr()
{
    ShowColorOnButton(m_BtnBackColor, m_attr.m_backColor);
    ShowColorOnButton(m_BtnAxisColor, m_attr.m_axisColor);
    ShowColorOnButton(m_BtnValueColor, m_attr.m_valueColor);
    ShowColorOnButton(m_BtnTextColor, m_attr.m_textColor);
    m_CheckAutomax->setChecked(m_attr.m_autoMax);
    m_checkValue->setChecked(m_attr.m_showNumerics);
    m_EditMax->setText(NumberToText(m_attr.m_max));
    m_EditSetting->setText(NumberToText(m_attr.m_setting));
    m_EditAngle->setText(NumberToText(m_attr.m_angle));
    m_EditRate->setText(NumberToText(m_attr.m_rate));
}

// The colour refers to a field of m_attr, which changes only when one was picked. Refreshing just
// the one button instead of calling showAttr() keeps what was typed in the line edits.
void CImpedShowAttrDlg::PickColor(QColor& color, QPushButton* button)
{
    if (PickChartColor(this, color))
        ShowColorOnButton(button, color);
}

void CImpedShowAttrDlg::OnSetBackColor()
{
    PickColor(m_attr.m_backColor, m_BtnBackColor);
}

void CImpedShowAttrDlg::OnSetAxisColor()
{
    PickColor(m_attr.m_axisColor, m_BtnAxisColor);
}

void CImpedShowAttrDlg::OnSetValueColor()
{
    PickColor(m_attr.m_valueColor, m_BtnValueColor);
}

void CImpedShowAttrDlg::OnSetTextColor()
{
    PickColor(m_attr.m_textColor, m_BtnTextColor);
}

void CImpedShowAttrDlg::accept()
{
    // The numbers are read from the displayed text, which starts with six significant digits:
    // 1234.567 comes back as 1234.57 even when nobody touched it.
    m_attr.m_max = NumberFromText(m_EditMax->text());
    m_attr.m_setting = NumberFromText(m_EditSetting->text());
    m_attr.m_angle = NumberFromText(m_EditAngle->text());
    m_attr.m_rate = NumberFromText(m_EditRate->text());
    m_attr.m_autoMax = m_CheckAutomax->isChecked();
    m_attr.m_showNumerics = m_checkValue->isChecked();
    // Ends the dialog with Accepted, so m_attr has to be complete by now.
    QDialog::accept();
}

void CImpedShowAttrDlg::reject()
{
    // Picked colours stay in m_attr, but the chart takes nothing without Accepted.
    QDialog::reject();
}

void CImpedShowAttrDlg::changeEvent(QEvent* event)
{
    // Qt sends this event when a translator is installed or removed.
    if (event->type() == QEvent::LanguageChange)
        languageChange();
    QDialog::changeEvent(event);
}

void CImpedShowAttrDlg::languageChange()
{
    setWindowTitle(tr("Impedance Diagram"));
    groupBox1->setTitle(tr("Parameters"));
    textLabel1->setText(tr("Max"));
    textLabel2->setText(tr("Impedance Setting"));
    textLabel3->setText(tr("Impedance Angle"));
    textLabel4->setText(tr("Inverse Coefficient"));
    groupBox2->setTitle(tr("Color"));
    textLabel5->setText(tr("Background Color"));
    textLabel6->setText(tr("Axis Color"));
    textLabel7->setText(tr("Value-Line Color"));
    textLabel8->setText(tr("Text Color"));
    // The colour buttons carry no text, as their palette shows the value.
    for (QPushButton* b : {m_BtnBackColor, m_BtnAxisColor, m_BtnValueColor, m_BtnTextColor})
        b->setText(QString());
    m_checkValue->setText(tr("Show Numerics"));
    m_CheckAutomax->setText(tr("Coordinate Adaptation"));
    buttonOk->setText(tr("OK"));
    buttonCancel->setText(tr("Cancel"));
    buttonLoad->setText(tr("Import"));
    buttonSave->setText(tr("Save"));
}
