/*
 * Builds the form in code, fills it from m_attr and writes the user's changes back there. The
 * constructor creates the widgets, gives them their texts and then connects the signals; setAttr
 * then loads a record and showAttr spreads it over the widgets. The colour and font slots pass
 * fields of m_attr to the pickers and refresh the matching button or field when a picker returns
 * true. Slice colours go through SelectedSlice, which checks the spin box value against the colour
 * table.
 */
#include "cpieshowattrdlg.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "chartform.h"
#include "chartpickers.h"
#include "charttext.h"

namespace {

template <typename T>
T* MakeLayout(QWidget* parent, const char* name)
{
    // A null parent leaves the layout without an owner until addLayout puts it into another one.
    auto* layout = new T(parent);
    layout->setObjectName(QString::fromLatin1(name));
    return layout;
}

} // namespace

CPieShowAttrDlg::CPieShowAttrDlg(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    // This has to run first: languageChange and the connections below use the widget pointers,
    // which have no value until BuildForm sets them.
    BuildForm();
    // Adds to the flags the caller passed instead of replacing them. Changing flags hides a
    // visible window, so it is done before the dialog is shown.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("CPieShowAttrDlg"));
    languageChange();

    connect(buttonOk, &QPushButton::clicked, this, &CPieShowAttrDlg::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &CPieShowAttrDlg::reject);
    connect(m_clrBtn1, &QPushButton::clicked, this, &CPieShowAttrDlg::OnBackColorSet);
    connect(m_clrBtn2, &QPushButton::clicked, this, &CPieShowAttrDlg::OnNameColorSet);
    connect(m_clrBtn3, &QPushButton::clicked, this, &CPieShowAttrDlg::OnPieColorSet);
    connect(m_fontBtn1, &QPushButton::clicked, this, &CPieShowAttrDlg::OnTitleFontSet);
    connect(m_fontBtn2, &QPushButton::clicked, this, &CPieShowAttrDlg::OnValueFontSet);
    connect(m_fontBtn3, &QPushButton::clicked, this, &CPieShowAttrDlg::OnNameFontSet);
    connect(m_checkTitle, &QCheckBox::stateChanged, this, &CPieShowAttrDlg::OnCheck1);
    connect(m_checkName, &QCheckBox::stateChanged, this, &CPieShowAttrDlg::OnCheck2);
    connect(m_checkValue, &QCheckBox::stateChanged, this, &CPieShowAttrDlg::OnCheck3);
    // QSpinBox::valueChanged is overloaded in Qt 5, so the int version has to be named.
    connect(m_spinPieNum, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &CPieShowAttrDlg::OnSpinChange);
}

CPieShowAttrDlg::~CPieShowAttrDlg() = default;

void CPieShowAttrDlg::BuildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PieAttrDlg"));
    // The groups have fixed places and no layout around them. The first ends at x = 10 + 430 = 440
    // and the second at y = 210 + 153 = 363, both inside 545 x 370; a larger group needs a larger
    // dialog.
    resize(545, 370);

    m_pGroup1 = MakeFormWidget<QGroupBox>(this, "m_pGroup1");
    // As wide as its three check boxes need side by side.
    m_pGroup1->setGeometry(10, 10, 430, 173);
    // A widget can have only one top-level layout, and for this group it is the vertical one. The
    // grid and the check box row are therefore made without a parent, and addLayout hands them
    // over.
    vboxLayout = MakeLayout<QVBoxLayout>(m_pGroup1, "vboxLayout");
    gridLayout = MakeLayout<QGridLayout>(nullptr, "gridLayout");
    vboxLayout->addLayout(gridLayout);
    // The expanding policy lets the captions claim spare width in their grid column, which leaves
    // room for longer translations.
    const auto wideCaption = [](QWidget* parent, const char* name) {
        QLabel* label = MakeFormLabel(parent, name);
        label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        return label;
    };
    m_label1 = wideCaption(m_pGroup1, "m_label1");
    gridLayout->addWidget(m_label1, 0, 0);
    m_clrBtn1 = MakeFormWidget<QPushButton>(m_pGroup1, "m_clrBtn1");
    gridLayout->addWidget(m_clrBtn1, 0, 1);
    m_label2 = wideCaption(m_pGroup1, "m_label2");
    gridLayout->addWidget(m_label2, 1, 0);
    m_clrBtn2 = MakeFormWidget<QPushButton>(m_pGroup1, "m_clrBtn2");
    gridLayout->addWidget(m_clrBtn2, 1, 1);
    m_label3 = wideCaption(m_pGroup1, "m_label3");
    gridLayout->addWidget(m_label3, 2, 0);
    m_editNameAreaWidth = MakeFormWidget<QLineEdit>(m_pGroup1, "m_editNameAreaWidth");
    gridLayout->addWidget(m_editNameAreaWidth, 2, 1);
    m_label4 = wideCaption(m_pGroup1, "m_label4");
    gridLayout->addWidget(m_label4, 3, 0);
    m_editPieRadius = MakeFormWidget<QLineEdit>(m_pGroup1, "m_editPieRadius");
    gridLayout->addWidget(m_editPieRadius, 3, 1);
    hboxLayout = MakeLayout<QHBoxLayout>(nullptr, "hboxLayout");
    vboxLayout->addLayout(hboxLayout);
    m_checkTitle = MakeFormWidget<QCheckBox>(m_pGroup1, "m_checkTitle");
    hboxLayout->addWidget(m_checkTitle);
    m_checkName = MakeFormWidget<QCheckBox>(m_pGroup1, "m_checkName");
    hboxLayout->addWidget(m_checkName);
    m_checkValue = MakeFormWidget<QCheckBox>(m_pGroup1, "m_checkValue");
    hboxLayout->addWidget(m_checkValue);

    m_group2 = MakeFormWidget<QGroupBox>(this, "m_group2");
    m_group2->setGeometry(0, 210, 431, 153);
    // Three columns: caption, current value, button. In the first row the spin box chooses the
    // slice whose colour the button shows and changes.
    gridLayout1 = MakeLayout<QGridLayout>(m_group2, "gridLayout1");
    m_label5 = MakeFormLabel(m_group2, "m_label5");
    gridLayout1->addWidget(m_label5, 0, 0);
    m_spinPieNum = MakeFormWidget<QSpinBox>(m_group2, "m_spinPieNum");
    gridLayout1->addWidget(m_spinPieNum, 0, 1);
    m_clrBtn3 = MakeFormWidget<QPushButton>(m_group2, "m_clrBtn3");
    gridLayout1->addWidget(m_clrBtn3, 0, 2);
    m_label6 = MakeFormLabel(m_group2, "m_label6");
    gridLayout1->addWidget(m_label6, 1, 0);
    m_editFont1 = MakeFormWidget<QLineEdit>(m_group2, "m_editFont1");
    gridLayout1->addWidget(m_editFont1, 1, 1);
    m_fontBtn1 = MakeFormWidget<QPushButton>(m_group2, "m_fontBtn1");
    gridLayout1->addWidget(m_fontBtn1, 1, 2);
    m_label7 = MakeFormLabel(m_group2, "m_label7");
    gridLayout1->addWidget(m_label7, 2, 0);
    m_editFont2 = MakeFormWidget<QLineEdit>(m_group2, "m_editFont2");
    gridLayout1->addWidget(m_editFont2, 2, 1);
    m_fontBtn2 = MakeFormWidget<QPushButton>(m_group2, "m_fontBtn2");
    gridLayout1->addWidget(m_fontBtn2, 2, 2);
    m_label8 = MakeFormLabel(m_group2, "m_label8");
    gridLayout1->addWidget(m_label8, 3, 0);
    m_editFont3 = MakeFormWidget<QLineEdit>(m_group2, "m_editFont3");
    gridLayout1->addWidget(m_editFont3, 3, 1);
    m_fontBtn3 = MakeFormWidget<QPushButton>(m_group2, "m_fontBtn3");
    gridLayout1->addWidget(m_fontBtn3, 3, 2);

    Layout5 = MakeFormWidget<QWidget>(this, "Layout5", 450, 20, 84, 170);
    vboxLayout1 = MakeButtonColumn(Layout5, "vboxLayout1");
    buttonOk = AddColumnButton(vboxLayout1, "buttonOk");
    // Enter in one of the line edits presses the default button, so it accepts the dialog.
    buttonOk->setDefault(true);
    buttonCancel = AddColumnButton(vboxLayout1, "buttonCancel");
    buttonHelp = AddColumnButton(vboxLayout1, "buttonHelp");
    EndButtonColumn(vboxLayout1);
}

void CPieShowAttrDlg::setAttr(const PIEATTRIBUTE& attr)
{
    // The record has to be stored before showAttr, which reads nothing but m_attr.
    m_attr = attr;
    showAttr();
}

// Overwrites the widgets from m_attr, so numbers typed and boxes ticked since the last accept are
// lost when it is called again.
void CPieShowAttrDlg::showAttr()
{
    ShowColorOnButton(m_clrBtn1, m_attr.m_backColor);
    ShowColorOnButton(m_clrBtn2, m_attr.m_nameZoneColor);
    m_editNameAreaWidth->setText(QString::number(m_attr.m_nameZoneWidth));
    m_editPieRadius->setText(QString::number(m_attr.m_pieRadius));
    m_checkTitle->setChecked(m_attr.m_showPieTitle);
    m_checkName->setChecked(m_attr.m_showPieName);
    m_checkValue->setChecked(m_attr.m_showNumerics);
    // Without slice colours there is nothing to select or change.
    const int count = m_attr.m_pieColors.size();
    const bool slices = count > 0;
    // The spin box value is the slice index itself, counted from 0: five colours give 0 to 4. A
    // smaller range can move the value and so run OnSpinChange at once, which already finds the
    // new record in m_attr.
    m_spinPieNum->setRange(0, slices ? count - 1 : 0);
    m_spinPieNum->setValue(0);
    m_spinPieNum->setEnabled(slices);
    m_clrBtn3->setEnabled(slices);
    // Set directly because valueChanged is not emitted when the spin box already stood at 0, and
    // the button would keep the previous record's colour.
    if (slices)
        ShowColorOnButton(m_clrBtn3, m_attr.m_pieColors.first());
    // The fields show just the family name; size and style stay in the fonts of m_attr.
    m_editFont1->setText(m_attr.m_captionFont.family());
    m_editFont2->setText(m_attr.m_numericFont.family());
    m_editFont3->setText(m_attr.m_pieNameFont.family());
}

// Writes index even when it returns false, so callers must test the result before using it. With
// an empty table the spin box stands at 0, and 0 < 0 fails.
bool CPieShowAttrDlg::SelectedSlice(int& index) const
{
    index = m_spinPieNum->value();
    return index >= 0 && index < m_attr.m_pieColors.size();
}

void CPieShowAttrDlg::OnBackColorSet()
{
    // On a false result the button keeps its colour.
    if (PickChartColor(this, m_attr.m_backColor))
        ShowColorOnButton(m_clrBtn1, m_attr.m_backColor);
}

void CPieShowAttrDlg::OnNameColorSet()
{
    if (PickChartColor(this, m_attr.m_nameZoneColor))
        ShowColorOnButton(m_clrBtn2, m_attr.m_nameZoneColor);
}

void CPieShowAttrDlg::OnPieColorSet()
{
    // The pick goes into a local colour, and the table is written only after the picker returned
    // true and for an index that was found valid.
    int index = 0;
    const bool valid = SelectedSlice(index);
    QColor color = valid ? m_attr.m_pieColors.at(index) : QColor();
    if (!PickChartColor(this, color))
        return;
    ShowColorOnButton(m_clrBtn3, color);
    if (valid)
        m_attr.m_pieColors[index] = color;
}

// The argument can be ignored: the spin box already holds its new value when it emits the signal.
// The colour comes from m_attr, so a slice changed earlier shows its new colour when selected
// again.
void CPieShowAttrDlg::OnSpinChange(int)
{
    int index = 0;
    if (SelectedSlice(index))
        ShowColorOnButton(m_clrBtn3, m_attr.m_pieColors.at(index));
}

// The three font slots differ in their targets: title goes to m_captionFont and the first field,
// value to m_numericFont and the second, name to m_pieNameFont and the third.
void CPieShowAttrDlg::OnTitleFontSet()
{
    if (PickChartFont(this, m_attr.m_captionFont))
        m_editFont1->setText(m_attr.m_captionFont.family());
}

void CPieShowAttrDlg::OnValueFontSet()
{
    if (PickChartFont(this, m_attr.m_numericFont))
        m_editFont2->setText(m_attr.m_numericFont.family());
}

void CPieShowAttrDlg::OnNameFontSet()
{
    if (PickChartFont(this, m_attr.m_pieNameFont))
        m_editFont3->setText(m_attr.m_pieNameFont.family());
}

// The check boxes are read when the dialog is accepted.
void CPieShowAttrDlg::OnCheck1() {}
void CPieShowAttrDlg::OnCheck2() {}
void CPieShowAttrDlg::OnCheck3() {}

// Collects the fields that have no slot writing them to m_attr. This must happen before
// QDialog::accept, which closes the dialog and signals acceptance, after which the record is read.
void CPieShowAttrDlg::accept()
{
    m_attr.m_nameZoneWidth = IntFromText(m_editNameAreaWidth->text());
    m_attr.m_pieRadius = IntFromText(m_editPieRadius->text());
    m_attr.m_showPieTitle = m_checkTitle->isChecked();
    m_attr.m_showNumerics = m_checkValue->isChecked();
    m_attr.m_showPieName = m_checkName->isChecked();
    QDialog::accept();
}

// Colours and fonts already picked stay in m_attr, since nothing restores them. The record must
// not be used after a rejection, and setAttr has to load it afresh before the next use.
void CPieShowAttrDlg::reject()
{
    QDialog::reject();
}

void CPieShowAttrDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        languageChange();
    QDialog::changeEvent(event);
}

// Serves both the constructor and a language switch, so a new widget with a visible text needs its
// line here. It leaves values and m_attr alone, and edits in progress survive the switch.
void CPieShowAttrDlg::languageChange()
{
    setWindowTitle(tr("pie's attribute configure"));
    m_pGroup1->setTitle(tr("background"));
    m_label1->setText(tr("background color"));
    m_clrBtn1->setText(tr("color"));
    m_label2->setText(tr("color of name zone"));
    m_clrBtn2->setText(tr("color"));
    m_label3->setText(tr("width of name zone"));
    m_label4->setText(tr("pie radius"));
    m_checkTitle->setText(tr("show caption"));
    m_checkName->setText(tr("show name"));
    m_checkValue->setText(tr("show value"));
    m_group2->setTitle(tr("color of pie"));
    m_label5->setText(tr("color of pie"));
    m_clrBtn3->setText(tr("color"));
    m_label6->setText(tr("font of caption"));
    m_label7->setText(tr("font of value"));
    m_label8->setText(tr("font of name"));
    for (QPushButton* b : {m_fontBtn1, m_fontBtn2, m_fontBtn3})
        b->setText(tr("font"));
    buttonOk->setText(tr("&OK"));
    buttonCancel->setText(tr("&Cancel"));
    buttonHelp->setText(tr("&Help"));
}
