/*
 * Builds a dialog in code for six channel choices and seven parameter texts, and swaps these
 * thirteen values in and out of per-line string lists. The constructor creates the widgets, sets
 * their captions and connects the signals. After that LineChanged drives the exchange: storeLine
 * writes the shown values to the line being left, loadLine refills the widgets for the new one,
 * and m_nCurLine records which line is shown. The helper functions returning lists pair widgets
 * with storage purely by position, so their orders must agree. OK does not call storeLine, so
 * edits made since the last line switch are then in the widgets alone.
 */
#include "faultphaseparamdlg.h"

#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "namedwidgets.h"

namespace {

// Entry `index` of the list, or an empty text when the list has none.
QString entryAt(const QStringList& list, int index)
{
    return index >= 0 && index < list.size() ? list.at(index) : QString();
}

} // namespace

FaultPhaseParamDlg::FaultPhaseParamDlg(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setObjectName(QStringLiteral("FaultPhaseParamDlg"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    QFont dialogFont(font());
    dialogFont.setPointSize(10);
    setFont(dialogFont);

    vFaultFhaseDlg = new QGridLayout(this);
    vFaultFhaseDlg->setObjectName(QStringLiteral("vFaultFhaseDlg"));

    textLabelLine = newNamed<QLabel>(this, QStringLiteral("textLabelLine"));
    comboBoxLine = newNamed<QComboBox>(this, QStringLiteral("comboBoxLine"));
    textLabelLine->setFixedWidth(100);
    comboBoxLine->setFixedWidth(160);
    // Qt does not show an explicitly hidden child when its parent is shown, so the line row stays
    // out of sight until someone calls show() on these two widgets.
    textLabelLine->hide();
    comboBoxLine->hide();
    hLineLayout = newLayout<QHBoxLayout>(QStringLiteral("hLineLayout"));
    hLineLayout->addWidget(textLabelLine);
    hLineLayout->addWidget(comboBoxLine);

    groupBox1 = newNamed<PhaseChannelRow>(this, QStringLiteral("groupBox1"));
    bindPhaseChannels(groupBox1);
    for (int k = 0; k < PhaseChannelRow::kPhases; ++k)
        groupBox1->combo(k)->setMinimumWidth(180);
    // Must run before groupBox2 goes into the grid and before languageChange(), which dereferences
    // the labels created there.
    createParameterGroup();

    pushButton1 = newNamed<QPushButton>(this, QStringLiteral("pushButton1"));
    pushButton2 = newNamed<QPushButton>(this, QStringLiteral("pushButton2"));
    for (QPushButton* button : {pushButton1, pushButton2}) {
        makeBold(button);
        button->setFixedWidth(100);
    }

    // The grid has two columns. The group box spans both, while the buttons take one column each
    // and are aligned towards the shared edge, so they sit side by side in the middle. Adding
    // hLineLayout here also gives it its parent, as it was created without one.
    vFaultFhaseDlg->addLayout(hLineLayout, 0, 0);
    vFaultFhaseDlg->addWidget(groupBox1, 1, 0, 1, 2);
    vFaultFhaseDlg->addWidget(groupBox2, 2, 0, 1, 2);
    vFaultFhaseDlg->addWidget(pushButton1, 3, 0, Qt::AlignRight);
    vFaultFhaseDlg->addWidget(pushButton2, 3, 1, Qt::AlignLeft);

    languageChange();
    resize(548, 450);

    connect(pushButton1, &QPushButton::clicked, this, &FaultPhaseParamDlg::accept);
    connect(pushButton2, &QPushButton::clicked, this, &FaultPhaseParamDlg::reject);
    groupBox1->connectTo(this);
}

FaultPhaseParamDlg::~FaultPhaseParamDlg() = default;

// Creates the seven rows from one table, so that each row gets the same widths and the same order
// of name, edit and unit.
void FaultPhaseParamDlg::createParameterGroup()
{
    groupBox2 = newNamed<QGroupBox>(this, QStringLiteral("groupBox2"));
    // The table holds the addresses of the member pointers, not their values, because the members
    // are still unset here and the loop below assigns them through these addresses.
    struct Row
    {
        QLabel** name;
        const char* nameObject;
        QLineEdit** edit;
        QLabel** unit;
        const char* unitObject;
        QHBoxLayout** layout;
    };
    // The table order is the order on screen and must match parameterEdits() and parameterLists().
    // The label names do not count up evenly, which is why they are spelled out: the sixth row has
    // unit label textLabel11_4 and the seventh textLabel11_3.
    const Row rows[7] = {
        {&textLabel7, "textLabel7", &lineEdit1, &textLabel9, "textLabel9", &groupBox2Layout1},
        {&textLabel8, "textLabel8", &lineEdit2, &textLabel10, "textLabel10", &groupBox2Layout2},
        {&textLabel4_2, "textLabel4_2", &lineEdit3, &textLabel10_2, "textLabel10_2",
         &groupBox2Layout3},
        {&textLabel5_2, "textLabel5_2", &lineEdit4, &textLabel11, "textLabel11",
         &groupBox2Layout4},
        {&textLabel6_2, "textLabel6_2", &lineEdit5, &textLabel11_2, "textLabel11_2",
         &groupBox2Layout5},
        {&textLabel7_2, "textLabel7_2", &lineEdit6, &textLabel11_4, "textLabel11_4",
         &groupBox2Layout6},
        {&textLabel8_2, "textLabel8_2", &lineEdit7, &textLabel11_3, "textLabel11_3",
         &groupBox2Layout7},
    };

    vGroupBox2Layout = new QVBoxLayout(groupBox2);
    vGroupBox2Layout->setObjectName(QStringLiteral("vGroupBox2Layout"));
    for (int r = 0; r < 7; ++r) {
        const Row& row = rows[r];
        // Edits and row layouts are numbered from 1: r = 0 gives "lineEdit1" and
        // "groupBox2Layout1", r = 6 gives "lineEdit7" and "groupBox2Layout7".
        const QString number = QString::number(r + 1);
        *row.name = newNamed<QLabel>(groupBox2, QLatin1String(row.nameObject));
        *row.edit = newNamed<QLineEdit>(groupBox2, QStringLiteral("lineEdit") + number);
        *row.unit = newNamed<QLabel>(groupBox2, QLatin1String(row.unitObject));
        (*row.name)->setMinimumWidth(260);
        (*row.name)->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        (*row.edit)->setFixedWidth(120);
        (*row.unit)->setFixedWidth(20);
        *row.layout = newLayout<QHBoxLayout>(QStringLiteral("groupBox2Layout") + number);
        (*row.layout)->addWidget(*row.name);
        (*row.layout)->addWidget(*row.edit);
        (*row.layout)->addWidget(*row.unit);
        vGroupBox2Layout->addLayout(*row.layout);
    }
}

void FaultPhaseParamDlg::languageChange()
{
    setWindowTitle(tr("Fault Phase Parameter Setting"));
    textLabelLine->setText(tr("Select Line"));
    groupBox1->setTitle(tr("Select Wave"));
    groupBox2->setTitle(tr("Parameters"));
    // Unit symbols are the same in every language.
    textLabel7->setText(tr("Rated Voltage") + QStringLiteral("(Un)"));
    textLabel8->setText(tr("Rated Current") + QStringLiteral("(In)"));
    textLabel4_2->setText(tr("Starting Current"));
    textLabel5_2->setText(tr("Zero Sequence Current DELTA Threshold"));
    textLabel6_2->setText(tr("Zero Sequence Current Threshold"));
    textLabel7_2->setText(tr("Zero Sequence Voltage Threshold"));
    textLabel8_2->setText(tr("Three Short Circuit Current Threshold"));
    textLabel9->setText(QStringLiteral("V"));
    textLabel10->setText(QStringLiteral("A"));
    textLabel10_2->setText(QStringLiteral("A"));
    textLabel11->setText(QStringLiteral("In"));
    textLabel11_2->setText(QStringLiteral("In"));
    // This label belongs to the sixth row, the zero sequence voltage threshold, hence Un between
    // rows labelled In.
    textLabel11_4->setText(QStringLiteral("Un"));
    textLabel11_3->setText(QStringLiteral("In"));
    pushButton1->setText(tr("OK"));
    pushButton2->setText(tr("Cancel"));
}

void FaultPhaseParamDlg::accept()
{
    // Returning without the base call leaves the dialog open for another choice. The seven
    // parameter texts are not checked here, so the caller receives them as typed.
    if (!groupBox1->checkChosen())
        return;
    QDialog::accept();
}

void FaultPhaseParamDlg::MonoPhaseSelected()
{
    qWarning("FaultPhaseParamDlg::MonoPhaseSelected(): Not implemented yet");
}

void FaultPhaseParamDlg::TriPhaseSelected()
{
    qWarning("FaultPhaseParamDlg::TriPhaseSelected(): Not implemented yet");
}

void FaultPhaseParamDlg::channelIaChanged(int nCh)
{
    groupBox1->preselectCompanions(PhaseChannelRow::Ia, m_SelIa.size(), nCh);
}

// Ib, Ic, Ub and Uc lead no other combo: their slots are empty, so changing one of them by hand
// leaves the other choices alone.
void FaultPhaseParamDlg::channelIbChanged(int) {}

void FaultPhaseParamDlg::channelIcChanged(int) {}

void FaultPhaseParamDlg::channelUaChanged(int nCh)
{
    groupBox1->preselectCompanions(PhaseChannelRow::Ua, m_SelUa.size(), nCh);
}

void FaultPhaseParamDlg::channelUbChanged(int) {}

void FaultPhaseParamDlg::channelUcChanged(int) {}

// Edit r shows entry `line` of list r in parameterLists(); reordering one without the other would
// put values under the wrong caption.
QList<QLineEdit*> FaultPhaseParamDlg::parameterEdits() const
{
    return {lineEdit1, lineEdit2, lineEdit3, lineEdit4, lineEdit5, lineEdit6, lineEdit7};
}

// The position in this list doubles as the combo index passed to groupBox1, 0 for Ia up to 5 for
// Uc. Pointers are returned so that storeLine can change the members in place.
QList<QStringList*> FaultPhaseParamDlg::choiceLists()
{
    return {&m_SelIa, &m_SelIb, &m_SelIc, &m_SelUa, &m_SelUb, &m_SelUc};
}

QList<QStringList*> FaultPhaseParamDlg::configuredLists()
{
    return {&m_CfgIa, &m_CfgIb, &m_CfgIc, &m_CfgUa, &m_CfgUb, &m_CfgUc};
}

QList<QStringList*> FaultPhaseParamDlg::parameterLists()
{
    return {&m_ParRatedU, &m_ParRatedI, &m_ParStartI, &m_ParDeltaI0,
            &m_ParI0,     &m_ParU0,     &m_ParThreeI};
}

void FaultPhaseParamDlg::LineChanged(QString)
{
    const int line = comboBoxLine->currentIndex();
    // No line chosen: nothing to show.
    if (line < 0)
        return;
    // Switching to another line keeps the shown values as the old line's;
    // the same line again only reloads its stored values.
    if (line != m_nCurLine)
        storeLine(m_nCurLine);
    // Loading overwrites the widgets, so it has to come after the old line is stored.
    loadLine(line);
    m_nCurLine = line;
}

void FaultPhaseParamDlg::storeLine(int line)
{
    // Before the first load m_nCurLine is -1, so whatever the widgets hold at that point is not
    // stored under any line.
    if (line < 0)
        return;
    // Only entries a list has are written: a list shorter than the lines
    // keeps its length.
    const QList<QStringList*> params = parameterLists();
    const QList<QLineEdit*> edits = parameterEdits();
    for (int r = 0; r < params.size(); ++r) {
        // With line = 2, a list of three entries is updated at its last entry, while a list of two
        // is left untouched and the shown text is not kept for it.
        if (line < params.at(r)->size())
            (*params.at(r))[line] = edits.at(r)->text();
    }
    const QList<QStringList*> choices = choiceLists();
    for (int c = 0; c < choices.size(); ++c) {
        if (line < choices.at(c)->size())
            (*choices.at(c))[line] = groupBox1->channelName(c);
    }
}

void FaultPhaseParamDlg::loadLine(int line)
{
    // The stored choices are read before the refill: its pre-selections run
    // the channel slots, which only move the combos.
    QStringList stored;
    // A missing entry is added as an empty text, so that stored always has six entries and
    // stored.at(c) stays in step with combo c.
    for (QStringList* choice : choiceLists())
        stored << entryAt(*choice, line);

    if (m_bAllChannels) {
        groupBox1->fill(m_ChannelNames);
    } else {
        // Lists too short for the line are skipped without a placeholder, so the items close up:
        // if m_CfgIc alone has no entry, the combos are filled with five names and Ua's channel is
        // at index 2 instead of 3.
        QStringList lineChannels;
        for (QStringList* names : configuredLists()) {
            if (line < names->size())
                lineChannels << names->at(line);
        }
        groupBox1->fill(lineChannels);
    }

    const QList<QStringList*> choices = choiceLists();
    for (int c = 0; c < choices.size(); ++c) {
        // A choice list without an entry for this line leaves its combo as the refill set it,
        // instead of selecting an empty text.
        if (line < choices.at(c)->size())
            groupBox1->selectText(c, stored.at(c));
    }

    // A list without an entry for the line leaves its edit empty rather
    // than showing another line's value.
    const QList<QStringList*> params = parameterLists();
    const QList<QLineEdit*> edits = parameterEdits();
    for (int r = 0; r < params.size(); ++r)
        edits.at(r)->setText(entryAt(*params.at(r), line));
}
