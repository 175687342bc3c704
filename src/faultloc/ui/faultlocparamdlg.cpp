/*
 * Builds the fault-location parameter form in code and guards its OK button. The constructor works
 * in a fixed order: widgets first, then layouts, texts, widths fitted to those texts, and the
 * signal connections last. Both side groups go through the same static routines, which reach the
 * dialog's members through a ChannelSide of references. Afterwards the check boxes enable or
 * disable their dependent widgets, a choice of Ia or Ua goes to the local group for pre-selection,
 * and accept closes the dialog only when the local channels and then the line constants pass their
 * checks.
 */
#include "faultlocparamdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "cuiseam.h"
#include "namedwidgets.h"

// Holds references to the dialog's own pointer members, not copies of the pointers. Assigning
// through a ChannelSide therefore sets the member itself, even through a const ChannelSide&, since
// const does not reach what a reference refers to. It must not outlive the dialog.
struct FaultLocParamDlg::ChannelSide
{
    PhaseChannelRow*& box;
    QCheckBox*& shift; // "Front Current-Switching"
    QLabel*& angleLabel;
    QLineEdit*& angle;
    QLabel*& degree;
};

namespace {

// A quantity's label, a field of fixed width 80 and its unit (width 20).
void sizeQuantityRow(QLabel* label, QLineEdit* field, QLabel* unit)
{
    // The label takes up the spare width, so the fields and units keep their sizes when the dialog
    // is widened.
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    field->setFixedWidth(80);
    unit->setFixedWidth(20);
}

QHBoxLayout* rowOf(const QString& name, QWidget* first, QWidget* second)
{
    // The row is given no parent here; the caller has to add it to an enclosing layout, which then
    // takes it over.
    QHBoxLayout* row = newLayout<QHBoxLayout>(name);
    row->addWidget(first);
    row->addWidget(second);
    return row;
}

} // namespace

FaultLocParamDlg::FaultLocParamDlg(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    // Set before any child exists, so that the bold button fonts copied further down already start
    // from 10 points.
    QFont dialogFont(font());
    dialogFont.setPointSize(10);
    setFont(dialogFont);

    CFaulLocParamDlgLayout = new QGridLayout(this);
    CFaulLocParamDlgLayout->setObjectName(QStringLiteral("CFaulLocParamDlgLayout"));

    // Creation order is the keyboard focus order: the calculation group, the
    // local group, the buttons, the line row, the two-terminal box and the
    // opposite group.
    createCalculationGroup();
    createChannelSide(this, "groupBox1", QString(), localSide());
    // groupBox1 receives its object in createChannelSide, so the binding can only follow that
    // call. languageChange and the focus loop below both use the local combos.
    bindPhaseChannels(groupBox1);

    pushButton1 = newNamed<QPushButton>(this, QStringLiteral("pushButton1"));
    pushButton2 = newNamed<QPushButton>(this, QStringLiteral("pushButton2"));
    for (QPushButton* button : {pushButton1, pushButton2}) {
        QFont bold(button->font());
        bold.setBold(true);
        button->setFont(bold);
    }

    textLabelLine = newNamed<QLabel>(this, QStringLiteral("textLabelLine"));
    comboBoxLine = newNamed<QComboBox>(this, QStringLiteral("comboBoxLine"));
    textLabelLine->hide();
    comboBoxLine->hide();

    checkBox1 = newNamed<QCheckBox>(this, QStringLiteral("checkBox1"));
    // Ticked and greyed, so the user cannot change it; a later toggle can come only from code and
    // then runs MonoDualChanged.
    checkBox1->setChecked(true);
    checkBox1->setEnabled(false);

    // The suffix keeps object names apart: the check box named checkBox2 on the local side becomes
    // checkBox2_2 here.
    createChannelSide(this, "groupBox2", QStringLiteral("_2"), oppositeSide());
    bindOppositeChannels();

    // The layouts.
    layOutCalculationGroup();
    layOutChannelSide(localSide());
    layOutChannelSide(oppositeSide());

    textLabelLine->setFixedWidth(80);
    comboBoxLine->setMinimumSize(160, 20);
    hLineLayout1 = rowOf(QStringLiteral("hLineLayout1"), textLabelLine, comboBoxLine);
    hLineLayout2 = newLayout<QHBoxLayout>(QStringLiteral("hLineLayout2"));
    hLineLayout2->addWidget(checkBox1);
    pushButton1->setFixedWidth(80);
    pushButton2->setFixedWidth(80);

    CFaulLocParamDlgLayout->addLayout(hLineLayout1, 0, 0);
    CFaulLocParamDlgLayout->addLayout(hLineLayout2, 0, 1);
    CFaulLocParamDlgLayout->addWidget(groupBox1, 1, 0);
    CFaulLocParamDlgLayout->addWidget(groupBox2, 1, 1);
    CFaulLocParamDlgLayout->addWidget(groupBox4, 2, 0, 1, 2);
    CFaulLocParamDlgLayout->addWidget(pushButton1, 3, 0, Qt::AlignRight);
    CFaulLocParamDlgLayout->addWidget(pushButton2, 3, 1, Qt::AlignLeft);

    // The texts must be in place before the widths are fitted to them, and each widget that
    // languageChange touches must exist by now.
    languageChange();
    // Units, the degree and the line caption keep their fixed widths where
    // the text fits them; the groups grow with their rows.
    for (QLabel* label : {textLabel12, textLabel100, textLabel13, textLabel14, textLabel15,
                          textLabel16, textLabel17, textLabel3_3, textLabel3_3_2, textLabelLine})
        widenFixedToText(label);
    // The element type is spelled out because the list mixes PhaseChannelRow and QGroupBox
    // pointers, from which the loop could not deduce a common type.
    for (QGroupBox* box : std::initializer_list<QGroupBox*>{groupBox1, groupBox2, groupBox4})
        growMinimumToLayout(box);

    resize(630, 510);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The six local combos drop out of the Tab order but can still be opened with the mouse. The
    // opposite side's combos are not changed here.
    for (QComboBox* combo : {comboBox1, comboBox2, comboBox3, comboBox4, comboBox5, comboBox6})
        combo->setFocusPolicy(Qt::NoFocus);

    // Connected last, so that neither the tick of checkBox1 nor the texts
    // set above reach a slot.
    connect(pushButton1, &QPushButton::clicked, this, &FaultLocParamDlg::accept);
    // The toggled signals carry the new state, but these slots take no argument and read their
    // check box themselves, so they can also be called directly.
    connect(checkBox1, &QCheckBox::toggled, this, &FaultLocParamDlg::MonoDualChanged);
    connect(pushButton2, &QPushButton::clicked, this, &FaultLocParamDlg::reject);
    connect(checkBox2, &QCheckBox::toggled, this, &FaultLocParamDlg::CurrShift1);
    connect(checkBox2_2, &QCheckBox::toggled, this, &FaultLocParamDlg::CurrShift2);
    // The line's name, as the combo's text-carrying index signal gives it.
    connect(comboBoxLine, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { LineChanged(comboBoxLine->itemText(index)); });
    // Only the local group is connected to the dialog; groupBox2 gets no such call, and the
    // channel slots below work on groupBox1 alone.
    groupBox1->connectTo(this);
}

FaultLocParamDlg::~FaultLocParamDlg()
{
    // The lists go last to first; the widgets go with the dialog.
    channelListUc.clear();
    channelListUb.clear();
    channelListUa.clear();
    channelListIc.clear();
    channelListIb.clear();
    channelListIa.clear();
}

FaultLocParamDlg::ChannelSide FaultLocParamDlg::localSide()
{
    // Forming the struct only binds references and reads no pointer, so the constructor can call
    // this before the widgets exist and let createChannelSide fill them in.
    return ChannelSide{groupBox1, checkBox2, textLabel2_3, lineEdit1, textLabel3_3};
}

FaultLocParamDlg::ChannelSide FaultLocParamDlg::oppositeSide()
{
    return ChannelSide{groupBox2, checkBox2_2, textLabel2_3_2, lineEdit1_2, textLabel3_3_2};
}

void FaultLocParamDlg::bindOppositeChannels()
{
    // Addresses of the members are passed, so that the group can set them. Both lists must keep
    // the same order, with a channel's caption and combo at the same position. groupBox2 must
    // already exist.
    groupBox2->bindMembers({&textLabel1_2, &textLabel2_2, &textLabel3_2, &textLabel4_2,
                            &textLabel5_2, &textLabel6_2},
                           {&comboBox1_2, &comboBox2_2, &comboBox3_2, &comboBox4_2,
                            &comboBox5_2, &comboBox6_2});
}

void FaultLocParamDlg::createChannelSide(QWidget* dialog, const char* boxName,
                                         const QString& suffix, const ChannelSide& side)
{
    // Assigns the dialog's members through the references in side. The box comes first because it
    // is the parent of the four widgets after it, which is also why disabling the box disables
    // them. The check box starts unticked, matching the angle row that is disabled at the end.
    side.box = newNamed<PhaseChannelRow>(dialog, QLatin1String(boxName));
    side.box->setNameSuffix(suffix);
    side.shift = newNamed<QCheckBox>(side.box, QStringLiteral("checkBox2") + suffix);
    side.angleLabel = newNamed<QLabel>(side.box, QStringLiteral("textLabel2_3") + suffix);
    side.angle = newNamed<QLineEdit>(side.box, QStringLiteral("lineEdit1") + suffix);
    side.degree = newNamed<QLabel>(side.box, QStringLiteral("textLabel3_3") + suffix);
    // The angle row waits for its check box.
    side.angleLabel->setEnabled(false);
    side.angle->setEnabled(false);
    side.degree->setEnabled(false);
}

void FaultLocParamDlg::layOutChannelSide(const ChannelSide& side)
{
    side.box->setMinimumSize(240, 280);
    // The channel rows are arranged first and the two extra rows are then added below them in call
    // order: the check box, then the angle it enables. Both rows are created without a parent and
    // handed to the box.
    side.box->arrangeInOneColumn();
    auto* shiftRow = new QHBoxLayout;
    shiftRow->addWidget(side.shift);
    side.box->addRowBelow(shiftRow);
    side.angleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    side.angle->setFixedWidth(100);
    side.degree->setFixedWidth(50);
    auto* angleRow = new QHBoxLayout;
    angleRow->addWidget(side.angleLabel);
    angleRow->addWidget(side.angle);
    angleRow->addWidget(side.degree);
    side.box->addRowBelow(angleRow);
}

void FaultLocParamDlg::setChannelSideTexts(const ChannelSide& side, const QString& title)
{
    // Only the title differs between the sides; the other captions are shared, so a changed
    // wording reaches both groups.
    side.box->setTitle(title);
    side.shift->setText(tr("Front Current-Switching"));
    side.angleLabel->setText(tr("Current Phase-Shifting Angle"));
    side.degree->setText(tr("Degree"));
}

void FaultLocParamDlg::createCalculationGroup()
{
    groupBox4 = newNamed<QGroupBox>(this, QStringLiteral("groupBox4"));
    // Among the fields only the line edits take the focus; their order here
    // is the order in which Tab visits them.
    textLabel4_3 = newNamed<QLabel>(groupBox4, QStringLiteral("textLabel4_3"));
    comboBox25 = newNamed<QComboBox>(groupBox4, QStringLiteral("comboBox25"));
    textLabel5_3 = newNamed<QLabel>(groupBox4, QStringLiteral("textLabel5_3"));
    lineEdit4 = newNamed<QLineEdit>(groupBox4, QStringLiteral("lineEdit4"));
    textLabel12 = newNamed<QLabel>(groupBox4, QStringLiteral("textLabel12"));
    textLabel7 = newNamed<QLabel>(groupBox4, QStringLiteral("textLabel7"));
    // Tab visits lineEdit6, 5, 7, 8, 10 and 9 in that order, passing over lineEdit4 while it is
    // disabled. This is not the order on screen, so moving a creation line changes the keyboard
    // path without moving anything visible.
    lineEdit6 = newNamed<QLineEdit>(groupBox4, QStringLiteral("lineEdit6"));
    textLabel13 = newNamed<QLabel>(groupBox4, QStringLiteral("textLabel13"));
    textLabel6_3 = newNamed<QLabel>(groupBox4, QStringLiteral("textLabel6_3"));
    lineEdit5 = newNamed<QLineEdit>(groupBox4, QStringLiteral("lineEdit5"));
    textLabel100 = newNamed<QLabel>(groupBox4, QStringLiteral("textLabel100"));
    textLabel8 = newNamed<QLabel>(groupBox4, QStringLiteral("textLabel8"));
    lineEdit7 = newNamed<QLineEdit>(groupBox4, QStringLiteral("lineEdit7"));
    textLabel14 = newNamed<QLabel>(groupBox4, QStringLiteral("textLabel14"));
    textLabel9 = newNamed<QLabel>(groupBox4, QStringLiteral("textLabel9"));
    lineEdit8 = newNamed<QLineEdit>(groupBox4, QStringLiteral("lineEdit8"));
    textLabel15 = newNamed<QLabel>(groupBox4, QStringLiteral("textLabel15"));
    textLabel11 = newNamed<QLabel>(groupBox4, QStringLiteral("textLabel11"));
    lineEdit10 = newNamed<QLineEdit>(groupBox4, QStringLiteral("lineEdit10"));
    textLabel17 = newNamed<QLabel>(groupBox4, QStringLiteral("textLabel17"));
    textLabel10 = newNamed<QLabel>(groupBox4, QStringLiteral("textLabel10"));
    lineEdit9 = newNamed<QLineEdit>(groupBox4, QStringLiteral("lineEdit9"));
    textLabel16 = newNamed<QLabel>(groupBox4, QStringLiteral("textLabel16"));
    // Neither widget can be edited by the user; their contents can change only from code.
    // checkLineConstants accordingly leaves lineEdit4 out.
    lineEdit4->setEnabled(false);
    comboBox25->setEnabled(false);
}

void FaultLocParamDlg::layOutCalculationGroup()
{
    groupBox4->setMinimumSize(480, 150);
    textLabel4_3->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    comboBox25->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // 100 matches a field's 80 plus its unit's 20, apart from the spacing between them.
    comboBox25->setFixedWidth(100);
    sizeQuantityRow(textLabel5_3, lineEdit4, textLabel12);
    sizeQuantityRow(textLabel6_3, lineEdit5, textLabel100);
    sizeQuantityRow(textLabel7, lineEdit6, textLabel13);
    sizeQuantityRow(textLabel8, lineEdit7, textLabel14);
    sizeQuantityRow(textLabel9, lineEdit8, textLabel15);
    sizeQuantityRow(textLabel10, lineEdit9, textLabel16);
    sizeQuantityRow(textLabel11, lineEdit10, textLabel17);

    // Left half: labels, then the fault type and three fields with units.
    vGroupBox4Layout1 = newLayout<QVBoxLayout>(QStringLiteral("vGroupBox4Layout1"));
    for (QLabel* label : {textLabel4_3, textLabel5_3, textLabel6_3, textLabel7})
        vGroupBox4Layout1->addWidget(label);
    groupBox4Layout1 = rowOf(QStringLiteral("groupBox4Layout1"), lineEdit4, textLabel12);
    groupBox4Layout3 = rowOf(QStringLiteral("groupBox4Layout3"), lineEdit5, textLabel100);
    groupBox4Layout2 = rowOf(QStringLiteral("groupBox4Layout2"), lineEdit6, textLabel13);
    vGroupBox4Layout2 = newLayout<QVBoxLayout>(QStringLiteral("vGroupBox4Layout2"));
    vGroupBox4Layout2->addWidget(comboBox25);
    // The rows are added as 1, 3, 2 to match the label column beside them: lineEdit4 next to
    // textLabel5_3, lineEdit5 next to textLabel6_3, lineEdit6 next to textLabel7. The two columns
    // are separate layouts, so only equal order keeps a label beside its field.
    for (QHBoxLayout* row : {groupBox4Layout1, groupBox4Layout3, groupBox4Layout2})
        vGroupBox4Layout2->addLayout(row);
    hGroupBox4Layout1 = newLayout<QHBoxLayout>(QStringLiteral("hGroupBox4Layout1"));
    hGroupBox4Layout1->addLayout(vGroupBox4Layout1);
    hGroupBox4Layout1->addLayout(vGroupBox4Layout2);

    // Right half: labels, fields and units in three columns.
    vGroupBox4Layout3 = newLayout<QVBoxLayout>(QStringLiteral("vGroupBox4Layout3"));
    vGroupBox4Layout4 = newLayout<QVBoxLayout>(QStringLiteral("vGroupBox4Layout4"));
    vGroupBox4Layout5 = newLayout<QVBoxLayout>(QStringLiteral("vGroupBox4Layout5"));
    // The three columns line up by position alone, so all three lists must change together. The
    // third entries, for example, are textLabel10, lineEdit9 and textLabel16: the zero sequence
    // reactance, its field and its unit.
    for (QLabel* label : {textLabel8, textLabel9, textLabel10, textLabel11})
        vGroupBox4Layout3->addWidget(label);
    for (QLineEdit* field : {lineEdit7, lineEdit8, lineEdit9, lineEdit10})
        vGroupBox4Layout4->addWidget(field);
    for (QLabel* unit : {textLabel14, textLabel15, textLabel16, textLabel17})
        vGroupBox4Layout5->addWidget(unit);
    hGroupBox4Layout2 = newLayout<QHBoxLayout>(QStringLiteral("hGroupBox4Layout2"));
    hGroupBox4Layout2->addLayout(vGroupBox4Layout3);
    hGroupBox4Layout2->addLayout(vGroupBox4Layout4);
    hGroupBox4Layout2->addLayout(vGroupBox4Layout5);

    // This is the one layout constructed on groupBox4 itself; the nested ones become part of it
    // through addLayout.
    hGroupBox4Layout3 = new QHBoxLayout(groupBox4);
    hGroupBox4Layout3->setObjectName(QStringLiteral("hGroupBox4Layout3"));
    hGroupBox4Layout3->addLayout(hGroupBox4Layout1);
    hGroupBox4Layout3->addLayout(hGroupBox4Layout2);
}

void FaultLocParamDlg::setCalculationTexts()
{
    groupBox4->setTitle(tr("Calculation Parameters"));
    textLabel4_3->setText(tr("Fault Type"));
    textLabel5_3->setText(tr("Starting Current"));
    textLabel6_3->setText(tr("Zero Sequence Compensation Factor"));
    textLabel7->setText(tr("Line Length"));
    textLabel8->setText(tr("Positive Sequence Line Reactance"));
    textLabel9->setText(tr("Positive Sequence Line Resistance"));
    textLabel10->setText(tr("Zero Sequence Line Reactance"));
    textLabel11->setText(tr("Zero Sequence Line Resistance"));
    // Unit symbols that no language changes; "Ohm" is translated.
    textLabel12->setText(QStringLiteral("A"));
    // The literal is split because F is a hexadecimal digit: written in one piece, the escape
    // would run on as \xBCF instead of ending after BC. The two bytes are the UTF-8 form of the
    // mu.
    textLabel100->setText(QString::fromUtf8("\xCE\xBC" "F")); // Greek small mu, F
    textLabel13->setText(QStringLiteral("km."));
    for (QLabel* unit : {textLabel14, textLabel15, textLabel16, textLabel17})
        unit->setText(tr("Ohm"));
}

void FaultLocParamDlg::languageChange()
{
    // Runs at the end of construction and can be called again, since it only overwrites texts. A
    // repeated call also puts comboBox1 back to its first item, so a chosen Ia channel is lost.
    setWindowTitle(tr("Fault Location Parameter Setting"));
    setCalculationTexts();
    setChannelSideTexts(localSide(), tr("Select Local Side Wave"));
    setChannelSideTexts(oppositeSide(), tr("Select Opposite Side Wave"));
    pushButton1->setText(tr("OK"));
    pushButton2->setText(tr("Cancel"));
    textLabelLine->setText(tr("Select Line"));
    checkBox1->setText(tr("Two-terminal Fault Location"));
    // Back to the placeholder (nothing happens on the empty combo at
    // construction).
    comboBox1->setCurrentIndex(0);
}

void FaultLocParamDlg::CurrShift1()
{
    // Only the enabled state follows the check box; an angle already typed stays in the field
    // while it is greyed.
    const bool on = checkBox2->isChecked();
    textLabel2_3->setEnabled(on);
    lineEdit1->setEnabled(on);
    textLabel3_3->setEnabled(on);
}

void FaultLocParamDlg::CurrShift2()
{
    const bool on = checkBox2_2->isChecked();
    textLabel2_3_2->setEnabled(on);
    lineEdit1_2->setEnabled(on);
    textLabel3_3_2->setEnabled(on);
}

void FaultLocParamDlg::MonoDualChanged()
{
    // Qt disables the children together with the group. On enabling, a child that was disabled on
    // its own stays so, which keeps the angle row greyed until checkBox2_2 is ticked.
    groupBox2->setEnabled(checkBox1->isChecked());
}

void FaultLocParamDlg::LineChanged(QString) {}

void FaultLocParamDlg::channelIaChanged(int nCh)
{
    // The length of channelListIa stands for the number of items in the combo, so the caller must
    // fill both alike. A placeholder and six channels give 7.
    groupBox1->preselectCompanions(PhaseChannelRow::Ia, channelListIa.size(), nCh);
}

// Ib and Ic start no pre-selection of their own, so either can be corrected after Ia without
// moving the others.
void FaultLocParamDlg::channelIbChanged(int) {}

void FaultLocParamDlg::channelIcChanged(int) {}

void FaultLocParamDlg::channelUaChanged(int nCh)
{
    // Works as channelIaChanged does, but with the length of channelListUa, which has to match its
    // own combo.
    groupBox1->preselectCompanions(PhaseChannelRow::Ua, channelListUa.size(), nCh);
}

void FaultLocParamDlg::channelUbChanged(int) {}

void FaultLocParamDlg::channelUcChanged(int) {}

bool FaultLocParamDlg::checkLineConstants()
{
    // In the order the group shows them: left half, then right half.
    const struct
    {
        // The label supplies the name shown in the warning, so the message uses the caption the
        // user sees, in the current language.
        QLabel* label;
        QLineEdit* field;
        bool zeroAllowed;
    } constants[] = {{textLabel6_3, lineEdit5, true},  {textLabel7, lineEdit6, false},
                     {textLabel8, lineEdit7, false},   {textLabel9, lineEdit8, true},
                     {textLabel10, lineEdit9, false},  {textLabel11, lineEdit10, true}};
    for (const auto& constant : constants) {
        bool ok = false;
        const double value = constant.field->text().trimmed().toDouble(&ok);
        const bool usable = ok && std::isfinite(value)
                            && (constant.zeroAllowed ? value >= 0.0 : value > 0.0);
        if (usable)
            continue;
        const QString name = constant.label->text();
        ShowMessage(nullptr, CUiSeam::Warning, tr("warning"),
                    constant.zeroAllowed ? tr("%1 must be a number of at least 0.").arg(name)
                                         : tr("%1 must be a positive number.").arg(name));
        // With the whole text selected, the next keystroke replaces the refused value. Returning
        // here means one warning per press of OK, even when several fields are wrong.
        constant.field->setFocus();
        constant.field->selectAll();
        return false;
    }
    return true;
}

void FaultLocParamDlg::accept()
{
    // The channels are checked before the constants, and only for the local side. Each early
    // return skips QDialog::accept, the call that closes the dialog with Accepted, so the entries
    // stay as typed.
    if (!groupBox1->checkChosen())
        return;
    if (!checkLineConstants())
        return;
    QDialog::accept();
}
