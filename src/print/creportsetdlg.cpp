/*
 * Builds a two-page dialog and moves text settings between its widgets and the per-line string
 * lists it inherits. The constructor makes the pages and buttons, fills in their texts through
 * languageChange() and connects the signals last. Choosing another line runs LineChanged or
 * LineChanged1, which stores the page under the line being left, refills the channel boxes and
 * then loads the new line. m_phaseLine and m_locationLine remember which line each page shows, so
 * the two pages can stand on different lines. The OK button only closes the dialog; storing the
 * lines still shown is a separate call.
 */
#include "creportsetdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

#include "namedwidgets.h"

namespace {

// Makes every entry equal to `text` current in turn, so the last equal one
// wins; without an equal entry the box keeps its current entry.
void SelectEqualEntries(QComboBox* combo, const QString& text)
{
    // With the entries "A", "B", "A" and the text "A", index 0 becomes current first and then
    // index 2, where the box stays. The comparison is case-sensitive, and an empty box ends the
    // loop at once.
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == text)
            combo->setCurrentIndex(i);
    }
}

// The counterpart of TickFrom: the two words written here are what the per-line lists hold for a
// check box, so both functions must agree on the spelling "true".
QString BoxText(const QCheckBox* box)
{
    return box->isChecked() ? QStringLiteral("true") : QStringLiteral("false");
}

// Only the exact text "true" ticks a box.
void TickFrom(QCheckBox* box, const QString& text)
{
    // An empty text, as QStringList::value() gives for a line beyond the end of a list, therefore
    // clears the box.
    box->setChecked(text == QLatin1String("true"));
}

// The fixed width keeps the fields of successive rows aligned, whatever the label's text is.
QLabel* NewFixedLabel(QWidget* parent, const QString& name, int width)
{
    QLabel* label = newNamed<QLabel>(parent, name);
    label->setFixedWidth(width);
    return label;
}

// A label that takes the spare width of its row.
QLabel* NewRowLabel(QWidget* parent, const QString& name)
{
    QLabel* label = newNamed<QLabel>(parent, name);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return label;
}

// The edit gets no validator, so it takes any text, and that text is stored as typed.
QLineEdit* NewFixedEdit(QWidget* parent, const QString& name, int width)
{
    QLineEdit* edit = newNamed<QLineEdit>(parent, name);
    edit->setFixedWidth(width);
    return edit;
}

// The returned layout has no parent yet; the caller must pass it to addLayout(), which takes
// ownership. The parameter type lets labels, boxes and edits be mixed in one list without casts.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets)
        row->addWidget(w);
    return row;
}

} // namespace

// The widget members have no initial values, so nothing may use one before the step that creates
// it. That fixes the order here: pages, buttons, texts, size, connections.
creportsetdlg::creportsetdlg(QWidget* parent, Qt::WindowFlags fl) : QDialog(parent, fl)
{
    setObjectName(QStringLiteral("creportsetdlg"));
    // setWindowFlags() replaces the whole set, so the flags already in force, including those
    // passed as fl, are joined in again.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setSizeGripEnabled(true);

    creportsetdlgLayout = new QVBoxLayout(this);
    creportsetdlgLayout->setObjectName(QStringLiteral("creportsetdlgLayout"));
    creportsetdlgLayout->setSpacing(6);
    tabWidget = new QTabWidget(this);

    // Each page must be built before its addTab() call. The titles stay empty here because
    // languageChange() sets them by index, 0 for this page and 1 for the next, so the order of
    // these calls matters.
    createFaultPhasePage();
    tabWidget->addTab(faultPhasePage, QString());
    createFaultLocationPage();
    tabWidget->addTab(Widget9, QString());
    creportsetdlgLayout->addWidget(tabWidget);

    buttonHelp = newNamed<QPushButton>(this, QStringLiteral("buttonHelp"));
    buttonOk = newNamed<QPushButton>(this, QStringLiteral("buttonOk"));
    buttonCancel = newNamed<QPushButton>(this, QStringLiteral("buttonCancel"));
    for (QPushButton* button : {buttonHelp, buttonOk, buttonCancel})
        button->setAutoDefault(true);
    // Pressing Enter in an edit field triggers the default button, so it accepts the dialog unless
    // another auto-default button has the focus.
    buttonOk->setDefault(true);
    Layout1 = newLayout<QHBoxLayout>(QStringLiteral("Layout1"));
    Layout1->setContentsMargins(0, 0, 0, 0);
    Layout1->setSpacing(6);
    Layout1->addWidget(buttonHelp);
    // The expanding spacer takes the spare width, which keeps Help at the left edge and OK and
    // Cancel at the right.
    Layout1->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    Layout1->addWidget(buttonOk);
    Layout1->addWidget(buttonCancel);
    creportsetdlgLayout->addLayout(Layout1);

    // Needs every widget of both pages and the three buttons to exist. Although it is virtual, a
    // call from the constructor runs this class's version, not an override in a derived class.
    languageChange();
    // Comes after the texts are set, because they affect the size hint. The larger value wins in
    // each direction: a hint of 640 by 500 would give 640 by 560.
    resize(QSize(591, 560).expandedTo(minimumSizeHint()));

    // Made last, so that nothing done above runs a slot.
    connect(checkBox2, &QCheckBox::clicked, this, [this] { CurrShift1(); });
    connect(checkBox2_2, &QCheckBox::clicked, this, [this] { CurrShift2(); });
    connect(checkBox1, &QCheckBox::clicked, this, [this] { MonoDualChanged(); });
    // Picks the form of the signal that carries the index; where the signal also has a text form,
    // its bare address would be ambiguous. It fires only when the index changes, so choosing the
    // line already shown does not reload the page.
    const auto changed = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(comboBoxLine, changed, this, [this] { LineChanged(comboBoxLine->currentText()); });
    connect(comboBoxLine1, changed, this, [this] { LineChanged1(comboBoxLine1->currentText()); });
    // Accepting and rejecting only end the dialog. Neither stores the shown pages, and rejecting
    // does not undo what earlier line changes have already written to the lists.
    connect(buttonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The widgets and layouts belong to their Qt parents, which delete them with the dialog, so the
// raw pointers in the members need no delete here.
creportsetdlg::~creportsetdlg() = default;

void creportsetdlg::createFaultPhasePage()
{
    faultPhasePage = new QWidget(tabWidget);

    groupBox1 = newNamed<QGroupBox>(faultPhasePage, QStringLiteral("groupBox1"));
    // The arrays hold the addresses of the members, so that the loop below assigns the members
    // themselves and not copies of them.
    QLabel** labels[6] = {&textLabel1, &textLabel2, &textLabel3,
                          &textLabel4, &textLabel5, &textLabel6};
    QComboBox** combos[6] = {&comboBox1, &comboBox2, &comboBox3,
                             &comboBox4, &comboBox5, &comboBox6};
    auto* columns = new QHBoxLayout(groupBox1);
    QVBoxLayout* column[2] = {new QVBoxLayout, new QVBoxLayout};
    for (int r = 0; r < 6; ++r) {
        const QString number = QString::number(r + 1);
        *labels[r] = NewFixedLabel(groupBox1, QStringLiteral("textLabel") + number, 30);
        *combos[r] = newNamed<QComboBox>(groupBox1, QStringLiteral("comboBox") + number);
        (*combos[r])->setMinimumWidth(180);
        // Rows 0 to 2 go to the left column and rows 3 to 5 to the right one. For r = 4 the index
        // is 1, so textLabel5 and comboBox5 form the second row on the right.
        column[r / 3]->addLayout(Row({*labels[r], *combos[r]}));
    }
    columns->addLayout(column[0]);
    columns->addLayout(column[1]);

    groupBox2 = newNamed<QGroupBox>(faultPhasePage, QStringLiteral("groupBox2"));
    // This array and the four after it run in parallel, one index for each row, because the names
    // follow no regular count. Index 5, for example, joins textLabel7_2, lineEdit6 and
    // textLabel11_4, which languageChange() turns into "Zero Sequence Voltage Threshold" with the
    // unit "Un". A change of order must be made in all five.
    const char* const labelNames[7] = {"textLabel7",   "textLabel8",   "textLabel4_2",
                                       "textLabel5_2", "textLabel6_2", "textLabel7_2",
                                       "textLabel8_2"};
    const char* const unitNames[7] = {"textLabel9",    "textLabel10",   "textLabel10_2",
                                      "textLabel11",   "textLabel11_2", "textLabel11_4",
                                      "textLabel11_3"};
    QLabel** rowLabels[7] = {&textLabel7,   &textLabel8,   &textLabel4_2, &textLabel5_2,
                             &textLabel6_2, &textLabel7_2, &textLabel8_2};
    QLineEdit** edits[7] = {&lineEdit1, &lineEdit2, &lineEdit3, &lineEdit4,
                            &lineEdit5, &lineEdit6, &lineEdit7};
    QLabel** units[7] = {&textLabel9,    &textLabel10,   &textLabel10_2, &textLabel11,
                         &textLabel11_2, &textLabel11_4, &textLabel11_3};
    auto* rows = new QVBoxLayout(groupBox2);
    for (int r = 0; r < 7; ++r) {
        *rowLabels[r] = NewRowLabel(groupBox2, QLatin1String(labelNames[r]));
        (*rowLabels[r])->setMinimumWidth(260);
        *edits[r] = NewFixedEdit(groupBox2, QStringLiteral("lineEdit%1").arg(r + 1), 120);
        *units[r] = NewFixedLabel(groupBox2, QLatin1String(unitNames[r]), 20);
        rows->addLayout(Row({*rowLabels[r], *edits[r], *units[r]}));
    }

    textLabelLine = NewFixedLabel(faultPhasePage, QStringLiteral("textLabelLine"), 100);
    comboBoxLine = newNamed<QComboBox>(faultPhasePage, QStringLiteral("comboBoxLine"));
    comboBoxLine->setMinimumWidth(160);

    faultPhaseLayout = new QGridLayout(faultPhasePage);
    faultPhaseLayout->setObjectName(QStringLiteral("faultPhaseLayout"));
    // The line box takes only the first of two grid columns, while the groups below span both.
    faultPhaseLayout->addLayout(Row({textLabelLine, comboBoxLine}), 0, 0);
    faultPhaseLayout->addWidget(groupBox1, 1, 0, 1, 2);
    faultPhaseLayout->addWidget(groupBox2, 2, 0, 1, 2);
}

// Builds the channel boxes and the angle row of one side and hands the new widgets back through
// the pointers. labels and combos must each have room for six entries, and all six are written. An
// empty suffix selects the local side.
void creportsetdlg::createSideGroup(QGroupBox* group, const QString& suffix, QLabel** labels,
                                    QComboBox** combos, QCheckBox** box, QLabel** angleLabel,
                                    QLineEdit** angleEdit, QLabel** degreeLabel)
{
    // Label names of the local side; the opposite side appends "_2" to each
    // (its fourth to sixth labels are textLabel4_2_2 .. textLabel6_2_2).
    static const char* const localLabels[6] = {"textLabel1_2", "textLabel2_2", "textLabel3_2",
                                               "textLabel4_3", "textLabel5_3", "textLabel6_3"};
    static const char* const oppositeLabels[6] = {"textLabel1_2_2", "textLabel2_2_2",
                                                  "textLabel3_2_2", "textLabel4_2_2",
                                                  "textLabel5_2_2", "textLabel6_2_2"};
    const bool local = suffix.isEmpty();
    auto* rows = new QVBoxLayout(group);
    for (int r = 0; r < 6; ++r) {
        labels[r] = NewFixedLabel(
            group, QLatin1String(local ? localLabels[r] : oppositeLabels[r]), 30);
        // For r = 3 this gives comboBox4_2 on the local side and comboBox4_2_2 on the opposite
        // side, matching the names of the members that receive the boxes.
        combos[r] = newNamed<QComboBox>(group, QStringLiteral("comboBox%1_2").arg(r + 1) + suffix);
        combos[r]->setMinimumWidth(180);
        rows->addLayout(Row({labels[r], combos[r]}));
    }
    *box = newNamed<QCheckBox>(group, QStringLiteral("checkBox2") + suffix);
    rows->addWidget(*box);
    *angleLabel = NewRowLabel(group, QStringLiteral("textLabel2_3") + suffix);
    *angleEdit = NewFixedEdit(group, QStringLiteral("lineEdit1_2") + suffix, 80);
    *degreeLabel = NewFixedLabel(group, QStringLiteral("textLabel3_3") + suffix, 50);
    rows->addLayout(Row({*angleLabel, *angleEdit, *degreeLabel}));
    // The casts give all three elements one type; a braced list of different pointer types would
    // not compile as a loop range. The row starts disabled to match the box above it, which is
    // created unticked, and CurrShift1 or CurrShift2 enables it later.
    for (QWidget* w : {static_cast<QWidget*>(*angleLabel), static_cast<QWidget*>(*angleEdit),
                       static_cast<QWidget*>(*degreeLabel)})
        w->setEnabled(false);
    group->setMinimumSize(240, 280);
}

// Uses Widget9 as the parent of its group, so that page must have been created before the call.
void creportsetdlg::createCalculationGroup()
{
    groupBox4 = newNamed<QGroupBox>(Widget9, QStringLiteral("groupBox4"));
    groupBox4->setMinimumSize(480, 150);

    textLabel4_3_2 = NewRowLabel(groupBox4, QStringLiteral("textLabel4_3_2"));
    comboBox25 = newNamed<QComboBox>(groupBox4, QStringLiteral("comboBox25"));
    comboBox25->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    comboBox25->setFixedWidth(100);
    textLabel5_3_2 = NewRowLabel(groupBox4, QStringLiteral("textLabel5_3_2"));
    lineEdit4_2 = NewFixedEdit(groupBox4, QStringLiteral("lineEdit4_2"), 80);
    textLabel12 = NewFixedLabel(groupBox4, QStringLiteral("textLabel12"), 20);
    textLabel6_3_2 = NewRowLabel(groupBox4, QStringLiteral("textLabel6_3_2"));
    lineEdit5_2 = NewFixedEdit(groupBox4, QStringLiteral("lineEdit5_2"), 100);
    textLabel7_3 = NewRowLabel(groupBox4, QStringLiteral("textLabel7_3"));
    lineEdit6_2 = NewFixedEdit(groupBox4, QStringLiteral("lineEdit6_2"), 80);
    textLabel13 = NewFixedLabel(groupBox4, QStringLiteral("textLabel13"), 20);

    textLabel8_3 = NewRowLabel(groupBox4, QStringLiteral("textLabel8_3"));
    lineEdit7_2 = NewFixedEdit(groupBox4, QStringLiteral("lineEdit7_2"), 80);
    textLabel14 = NewFixedLabel(groupBox4, QStringLiteral("textLabel14"), 20);
    textLabel9_2 = NewRowLabel(groupBox4, QStringLiteral("textLabel9_2"));
    lineEdit8 = NewFixedEdit(groupBox4, QStringLiteral("lineEdit8"), 80);
    textLabel15 = NewFixedLabel(groupBox4, QStringLiteral("textLabel15"), 20);
    textLabel10_3 = NewRowLabel(groupBox4, QStringLiteral("textLabel10_3"));
    lineEdit9 = NewFixedEdit(groupBox4, QStringLiteral("lineEdit9"), 80);
    textLabel16 = NewFixedLabel(groupBox4, QStringLiteral("textLabel16"), 20);
    textLabel11_5 = NewRowLabel(groupBox4, QStringLiteral("textLabel11_5"));
    lineEdit10 = NewFixedEdit(groupBox4, QStringLiteral("lineEdit10"), 80);
    textLabel17 = NewFixedLabel(groupBox4, QStringLiteral("textLabel17"), 20);

    // Two halves, each a column of labels beside a column of fields.
    auto* halves = new QHBoxLayout(groupBox4);
    // Each inner list is one grid row: label, field and, where there is one, unit. The order here
    // decides only the placing, as the widgets already exist.
    const QList<QList<QWidget*>> left = {{textLabel4_3_2, comboBox25},
                                         {textLabel5_3_2, lineEdit4_2, textLabel12},
                                         {textLabel6_3_2, lineEdit5_2},
                                         {textLabel7_3, lineEdit6_2, textLabel13}};
    const QList<QList<QWidget*>> right = {{textLabel8_3, lineEdit7_2, textLabel14},
                                          {textLabel9_2, lineEdit8, textLabel15},
                                          {textLabel10_3, lineEdit9, textLabel16},
                                          {textLabel11_5, lineEdit10, textLabel17}};
    for (const QList<QList<QWidget*>>& half : {left, right}) {
        auto* grid = new QGridLayout;
        // The position in the lists becomes the grid cell, so left row 1 puts textLabel5_3_2,
        // lineEdit4_2 and textLabel12 in columns 0, 1 and 2. A row without a unit leaves column 2
        // empty.
        for (int r = 0; r < half.size(); ++r) {
            for (int c = 0; c < half.at(r).size(); ++c)
                grid->addWidget(half.at(r).at(c), r, c);
        }
        halves->addLayout(grid);
    }
}

void creportsetdlg::createFaultLocationPage()
{
    Widget9 = newNamed<QWidget>(tabWidget, QStringLiteral("Widget9"));
    createCalculationGroup();

    groupBox1_2 = newNamed<QGroupBox>(Widget9, QStringLiteral("groupBox1_2"));
    // Plain arrays receive the widgets and are then copied to the members one by one. They hold no
    // valid pointers until createSideGroup() has filled them.
    QLabel* localLabels[6];
    QComboBox* localCombos[6];
    createSideGroup(groupBox1_2, QString(), localLabels, localCombos, &checkBox2, &textLabel2_3,
                    &lineEdit1_2, &textLabel3_3);
    textLabel1_2 = localLabels[0];
    textLabel2_2 = localLabels[1];
    textLabel3_2 = localLabels[2];
    textLabel4_3 = localLabels[3];
    textLabel5_3 = localLabels[4];
    textLabel6_3 = localLabels[5];
    comboBox1_2 = localCombos[0];
    comboBox2_2 = localCombos[1];
    comboBox3_2 = localCombos[2];
    comboBox4_2 = localCombos[3];
    comboBox5_2 = localCombos[4];
    comboBox6_2 = localCombos[5];
    comboBox1_2->setFocusPolicy(Qt::StrongFocus);

    groupBox2_2 = newNamed<QGroupBox>(Widget9, QStringLiteral("groupBox2_2"));
    QLabel* oppositeLabels[6];
    QComboBox* oppositeCombos[6];
    createSideGroup(groupBox2_2, QStringLiteral("_2"), oppositeLabels, oppositeCombos,
                    &checkBox2_2, &textLabel2_3_2, &lineEdit1_2_2, &textLabel3_3_2);
    textLabel1_2_2 = oppositeLabels[0];
    textLabel2_2_2 = oppositeLabels[1];
    textLabel3_2_2 = oppositeLabels[2];
    textLabel4_2_2 = oppositeLabels[3];
    textLabel5_2_2 = oppositeLabels[4];
    textLabel6_2_2 = oppositeLabels[5];
    comboBox1_2_2 = oppositeCombos[0];
    comboBox2_2_2 = oppositeCombos[1];
    comboBox3_2_2 = oppositeCombos[2];
    comboBox4_2_2 = oppositeCombos[3];
    comboBox5_2_2 = oppositeCombos[4];
    comboBox6_2_2 = oppositeCombos[5];
    groupBox2_2->setEnabled(true);

    textLabelLine1 = NewFixedLabel(Widget9, QStringLiteral("textLabelLine1"), 100);
    comboBoxLine1 = newNamed<QComboBox>(Widget9, QStringLiteral("comboBoxLine1"));
    comboBoxLine1->setMinimumSize(160, 20);
    checkBox1 = newNamed<QCheckBox>(Widget9, QStringLiteral("checkBox1"));
    // The starting tick agrees with the opposite group being enabled. No slot is connected yet, so
    // the two have to be set to match by hand.
    checkBox1->setChecked(true);

    CFaulLocParamDlgLayout = new QGridLayout(Widget9);
    CFaulLocParamDlgLayout->setObjectName(QStringLiteral("CFaulLocParamDlgLayout"));
    CFaulLocParamDlgLayout->addLayout(Row({textLabelLine1, comboBoxLine1}), 0, 0);
    CFaulLocParamDlgLayout->addWidget(checkBox1, 0, 1);
    CFaulLocParamDlgLayout->addWidget(groupBox1_2, 1, 0);
    CFaulLocParamDlgLayout->addWidget(groupBox2_2, 1, 1);
    CFaulLocParamDlgLayout->addWidget(groupBox4, 2, 0, 1, 2);
}

// Sets all visible texts in one place and can be run again, as it creates nothing. It touches
// widgets of both pages and the buttons, so it must not run before they are made.
void creportsetdlg::languageChange()
{
    setWindowTitle(tr("Fault Report Parameter Setting"));
    tabWidget->setTabText(0, tr("Fault Phase Calculation Parameters"));
    tabWidget->setTabText(1, tr("Fault Location Parameters"));

    // Fault phase page.
    textLabelLine->setText(tr("Select Line"));
    groupBox1->setTitle(tr("Select Wave"));
    // The three lists are matched by row, so the boxes for one role carry the same name on both
    // pages and both sides. The order must be that of the role numbers used for the channel lists.
    const QList<QLabel*> phaseLabels = {textLabel1, textLabel2, textLabel3,
                                        textLabel4, textLabel5, textLabel6};
    const QList<QLabel*> localLabels = {textLabel1_2, textLabel2_2, textLabel3_2,
                                        textLabel4_3, textLabel5_3, textLabel6_3};
    const QList<QLabel*> oppositeLabels = {textLabel1_2_2, textLabel2_2_2, textLabel3_2_2,
                                           textLabel4_2_2, textLabel5_2_2, textLabel6_2_2};
    for (int r = 0; r < 6; ++r) {
        for (QLabel* label : {phaseLabels.at(r), localLabels.at(r), oppositeLabels.at(r)})
            label->setText(RoleName(r));
    }
    groupBox2->setTitle(tr("Parameters"));
    // The symbol stays outside the translated text, so a translation cannot alter it;
    // untranslated, the label reads "Rated Voltage(Un)".
    textLabel7->setText(QStringLiteral("%1(Un)").arg(tr("Rated Voltage")));
    textLabel8->setText(QStringLiteral("%1(In)").arg(tr("Rated Current")));
    textLabel4_2->setText(tr("Starting Current"));
    textLabel5_2->setText(tr("Zero Sequence Current DELTA Threshold"));
    textLabel6_2->setText(tr("Zero Sequence Current Threshold"));
    textLabel7_2->setText(tr("Zero Sequence Voltage Threshold"));
    textLabel8_2->setText(tr("Three Short Circuit Current Threshold"));
    // The short unit symbols are literals and stay the same in every language, while "Degree" and
    // "Ohm" further down go through tr().
    textLabel9->setText(QStringLiteral("V"));
    textLabel10->setText(QStringLiteral("A"));
    textLabel10_2->setText(QStringLiteral("A"));
    textLabel11->setText(QStringLiteral("In"));
    textLabel11_2->setText(QStringLiteral("In"));
    textLabel11_4->setText(QStringLiteral("Un"));
    textLabel11_3->setText(QStringLiteral("In"));

    // Fault location page.
    textLabelLine1->setText(tr("Select Line"));
    checkBox1->setText(tr("Two-terminal Fault Location"));
    groupBox1_2->setTitle(tr("Select Local Side Wave"));
    groupBox2_2->setTitle(tr("Select Opposite Side Wave"));
    for (QCheckBox* box : {checkBox2, checkBox2_2})
        box->setText(tr("Front Current-Switching"));
    for (QLabel* label : {textLabel2_3, textLabel2_3_2})
        label->setText(tr("Current Phase-Shifting Angle"));
    for (QLabel* label : {textLabel3_3, textLabel3_3_2})
        label->setText(tr("Degree"));
    groupBox4->setTitle(tr("Calculation Parameters"));
    textLabel4_3_2->setText(tr("Fault Type"));
    textLabel5_3_2->setText(tr("Starting Current"));
    textLabel12->setText(QStringLiteral("A"));
    textLabel6_3_2->setText(tr("Zero Sequence Compensation Factor"));
    textLabel7_3->setText(tr("Line Length"));
    textLabel13->setText(QStringLiteral("km."));
    textLabel8_3->setText(tr("Positive Sequence Line Reactance"));
    textLabel9_2->setText(tr("Positive Sequence Line Resistance"));
    textLabel10_3->setText(tr("Zero Sequence Line Reactance"));
    textLabel11_5->setText(tr("Zero Sequence Line Resistance"));
    for (QLabel* label : {textLabel14, textLabel15, textLabel16, textLabel17})
        label->setText(tr("Ohm"));

    // The "&" of the texts gives no mnemonic: the shortcuts are set after
    // them, Help's to F1.
    buttonHelp->setText(tr("&Help"));
    buttonHelp->setShortcut(QKeySequence(Qt::Key_F1));
    buttonOk->setText(tr("&OK"));
    buttonOk->setShortcut(QKeySequence());
    buttonCancel->setText(tr("&Cancel"));
    buttonCancel->setShortcut(QKeySequence());

    // During construction the box is still empty, so no entry becomes current; on a later run this
    // selects the first entry.
    comboBox1_2->setCurrentIndex(0);
}

// The position in this list is the role number, which StorePhasePage and LineChanged also use as
// the index into m_phaseChannels. The lists of the two sides follow the same rule, so their order
// must not change alone.
QList<QComboBox*> creportsetdlg::PhaseCombos() const
{
    return {comboBox1, comboBox2, comboBox3, comboBox4, comboBox5, comboBox6};
}

QList<QComboBox*> creportsetdlg::LocalCombos() const
{
    return {comboBox1_2, comboBox2_2, comboBox3_2, comboBox4_2, comboBox5_2, comboBox6_2};
}

QList<QComboBox*> creportsetdlg::OppositeCombos() const
{
    return {comboBox1_2_2, comboBox2_2_2, comboBox3_2_2,
            comboBox4_2_2, comboBox5_2_2, comboBox6_2_2};
}

// Storing and loading pair these edits with PhaseValueLists() by position; a new edit needs its
// list at the same place there.
QList<QLineEdit*> creportsetdlg::PhaseEdits() const
{
    return {lineEdit1, lineEdit2, lineEdit3, lineEdit4, lineEdit5, lineEdit6, lineEdit7};
}

// Pairs each edit with the list that holds its text, so that storing and loading share one table
// and cannot drift apart. It is not const because StoreLocationPage writes through the list
// pointers.
QList<QPair<QLineEdit*, QStringList*>> creportsetdlg::LocationEdits()
{
    return {{lineEdit1_2, &m_localShiftAngle}, {lineEdit1_2_2, &m_oppositeShiftAngle},
            {lineEdit4_2, &m_locStartCurrent}, {lineEdit5_2, &m_lineK0},
            {lineEdit6_2, &m_lineLength},      {lineEdit7_2, &m_lineX1},
            {lineEdit8, &m_lineR1},            {lineEdit9, &m_lineX0},
            {lineEdit10, &m_lineR0}};
}

void creportsetdlg::StorePhasePage(int line)
{
    const QList<QStringList*> values = PhaseValueLists();
    const QList<QLineEdit*> edits = PhaseEdits();
    // The edits set the number of turns, so PhaseValueLists() must supply at least as many lists.
    for (int i = 0; i < edits.size(); ++i)
        StoreLineValue(*values.at(i), line, edits.at(i)->text());
    const QList<QComboBox*> combos = PhaseCombos();
    for (int role = 0; role < RoleCount; ++role)
        StoreLineValue(m_phaseChannels[role], line, combos.at(role)->currentText());
}

void creportsetdlg::StoreLocationPage(int line)
{
    const QList<QPair<QLineEdit*, QStringList*>> edits = LocationEdits();
    for (const auto& edit : edits)
        StoreLineValue(*edit.second, line, edit.first->text());
    // Values are stored whether or not their widgets are enabled, so the opposite side's settings
    // are kept while two-terminal location is switched off.
    StoreLineValue(m_twoTerminal, line, BoxText(checkBox1));
    StoreLineValue(m_localSwitching, line, BoxText(checkBox2));
    StoreLineValue(m_oppositeSwitching, line, BoxText(checkBox2_2));
    StoreLineValue(m_locFaultTypes, line, comboBox25->currentText());
    const QList<QComboBox*> local = LocalCombos();
    const QList<QComboBox*> opposite = OppositeCombos();
    for (int role = 0; role < RoleCount; ++role) {
        StoreLineValue(m_localChannels[role], line, local.at(role)->currentText());
        StoreLineValue(m_oppositeChannels[role], line, opposite.at(role)->currentText());
    }
}

// Empties and refills each box, so whatever is to be kept must be stored before the call.
// candidates points to an array of RoleCount lists, of which only the texts at `line` are used.
void creportsetdlg::FillChannelCombos(const QList<QComboBox*>& combos, QStringList* candidates,
                                      int line)
{
    for (QComboBox* combo : combos) {
        combo->clear();
        if (m_noComponents) {
            combo->addItems(m_allChannelNames);
            continue;
        }
        // Each box gets the same RoleCount entries in role order. A candidate list too short for
        // the line adds an empty entry, so the later ones keep their positions. Filling an emptied
        // box makes its first entry current, and that stays chosen if the stored name matches
        // none.
        for (int role = 0; role < RoleCount; ++role)
            combo->addItem(candidates[role].value(line));
    }
}

void creportsetdlg::CurrShift1()
{
    const bool on = checkBox2->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(textLabel2_3), static_cast<QWidget*>(lineEdit1_2),
                       static_cast<QWidget*>(textLabel3_3)})
        w->setEnabled(on);
}

void creportsetdlg::CurrShift2()
{
    const bool on = checkBox2_2->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(textLabel2_3_2),
                       static_cast<QWidget*>(lineEdit1_2_2),
                       static_cast<QWidget*>(textLabel3_3_2)})
        w->setEnabled(on);
}

void creportsetdlg::MonoDualChanged()
{
    // Disabling the group also disables what is inside it, but Qt remembers the widgets that were
    // disabled on their own. When the group is enabled again, the angle row therefore still
    // follows checkBox2_2.
    groupBox2_2->setEnabled(checkBox1->isChecked());
}

void creportsetdlg::MonoPhaseSelected()
{
    qWarning("creportsetdlg::MonoPhaseSelected(): Not implemented yet");
}

void creportsetdlg::TriPhaseSelected()
{
    qWarning("creportsetdlg::TriPhaseSelected(): Not implemented yet");
}

void creportsetdlg::LineChanged(QString)
{
    // The index identifies the line, so two lines with the same name stay apart. It is -1 when the
    // box has no current entry; value() then gives empty texts and the page is loaded blank.
    const int line = comboBoxLine->currentIndex();
    if (line != m_phaseLine)
        StorePhasePage(m_phaseLine);

    const QList<QComboBox*> combos = PhaseCombos();
    FillChannelCombos(combos, m_phaseCandidates, line);
    for (int role = 0; role < RoleCount; ++role)
        SelectEqualEntries(combos.at(role), m_phaseChannels[role].value(line));
    const QList<QStringList*> values = PhaseValueLists();
    const QList<QLineEdit*> edits = PhaseEdits();
    for (int i = 0; i < edits.size(); ++i)
        edits.at(i)->setText(values.at(i)->value(line));
    // Set only after loading, since the next change uses it as the place to store the page.
    m_phaseLine = line;
}

void creportsetdlg::LineChanged1(QString)
{
    const int line = comboBoxLine1->currentIndex();
    // Works as in LineChanged but with this page's own line number. If the slot runs for the line
    // already shown, the page is reloaded from the lists and unsaved input is replaced.
    if (line != m_locationLine)
        StoreLocationPage(m_locationLine);

    const QList<QComboBox*> local = LocalCombos();
    const QList<QComboBox*> opposite = OppositeCombos();
    FillChannelCombos(local, m_localCandidates, line);
    FillChannelCombos(opposite, m_oppositeCandidates, line);
    // Must follow the refill, since only entries already in a box can be selected.
    for (int role = 0; role < RoleCount; ++role)
        SelectEqualEntries(local.at(role), m_localChannels[role].value(line));
    for (int role = 0; role < RoleCount; ++role)
        SelectEqualEntries(opposite.at(role), m_oppositeChannels[role].value(line));
    // This box is not refilled, as its entries do not depend on the line; only the choice changes.
    SelectEqualEntries(comboBox25, m_locFaultTypes.value(line));

    // setChecked() does not emit clicked(), the signal the slots are connected to, so each slot is
    // called by hand after its box is set. Without these calls the group and the angle rows would
    // keep the enabled state of the previous line.
    TickFrom(checkBox1, m_twoTerminal.value(line));
    MonoDualChanged();
    TickFrom(checkBox2, m_localSwitching.value(line));
    CurrShift1();
    TickFrom(checkBox2_2, m_oppositeSwitching.value(line));
    CurrShift2();

    const QList<QPair<QLineEdit*, QStringList*>> edits = LocationEdits();
    for (const auto& edit : edits)
        edit.first->setText(edit.second->value(line));
    m_locationLine = line;
}
