/*
 * Keeps six caption-and-combo rows that share one index, 0 for Ia up to 5 for Uc, across captions,
 * combos, row layouts and change signals. The constructor creates the widgets once; later calls
 * move, rename, fill, hide or read those same widgets, so pointers handed out by bindMembers stay
 * valid while the group lives. An index change in a combo, by the user or by code, leaves through
 * the group's signal for that row. Methods that take a phase index without checking it need 0 to
 * 5.
 */
#include "phasechannelrow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "channelchoice.h"

namespace {

// The captions are the same in every language.
const std::array<const char*, PhaseChannelRow::kPhases> kCaptions = {"Ia", "Ib", "Ic",
                                                                     "Ua", "Ub", "Uc"};

// The grid row of the channel rows: row 0 is kept for a row above them.
constexpr int kFirstChannelRow = 1;

} // namespace

PhaseChannelRow::PhaseChannelRow(QWidget* parent)
    : QGroupBox(parent)
{
    m_grid = new QGridLayout(this);
    for (int k = 0; k < kPhases; ++k) {
        m_captions[k] = new QLabel(QLatin1String(kCaptions[k]), this);
        m_combos[k] = new QComboBox(this);
        m_captions[k]->setFixedWidth(30);
        auto* row = new QHBoxLayout;
        row->addWidget(m_captions[k]);
        row->addWidget(m_combos[k]);
        m_rows[k] = row;
        // The int overload has to be named, because Qt 5 has a second currentIndexChanged that
        // carries the text. The combo's signal is chained straight to the group's own signal.
        connect(m_combos[k], QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                changeSignal(k));
    }
    setNameSuffix(QString());

    // Grids rather than box layouts for the columns: a box layout narrows
    // itself to its widest visible row when a row is hidden (single-phase
    // mode), a grid leaves hidden rows out of its size.
    for (int c = 0; c < 2; ++c) {
        m_columns[c] = new QGridLayout;
        m_grid->addLayout(m_columns[c], kFirstChannelRow, c);
        // Column c takes rows 3 * c to 3 * c + 2, so c = 1 and r = 2 places row 5, Uc.
        for (int r = 0; r < 3; ++r)
            m_columns[c]->addLayout(m_rows[3 * c + r], r, 0);
    }
}

PhaseChannelRow::ChangeSignal PhaseChannelRow::changeSignal(int phase)
{
    // The order must match the Phase enum, since the index is used as it comes.
    static const ChangeSignal signalOf[kPhases] = {
        &PhaseChannelRow::channelIaChanged, &PhaseChannelRow::channelIbChanged,
        &PhaseChannelRow::channelIcChanged, &PhaseChannelRow::channelUaChanged,
        &PhaseChannelRow::channelUbChanged, &PhaseChannelRow::channelUcChanged};
    return signalOf[phase];
}

void PhaseChannelRow::setNameSuffix(const QString& suffix)
{
    // Each name is built from scratch, so a second call replaces the earlier suffix: row 3 with
    // suffix "_2" becomes textLabel4_2 and comboBox4_2.
    for (int k = 0; k < kPhases; ++k) {
        const QString number = QString::number(k + 1);
        m_captions[k]->setObjectName(QStringLiteral("textLabel") + number + suffix);
        m_combos[k]->setObjectName(QStringLiteral("comboBox") + number + suffix);
    }
}

void PhaseChannelRow::arrangeInOneColumn()
{
    // The columns are null once the rows stand in one column, so a repeated call does nothing.
    if (!m_columns[0])
        return;
    for (int k = 0; k < kPhases; ++k) {
        // A layout joins another only without a parent.
        m_columns[k / 3]->removeItem(m_rows[k]);
        m_rows[k]->setParent(nullptr);
        m_grid->addLayout(m_rows[k], kFirstChannelRow + k, 0, 1, -1);
    }
    // The columns go last, since a layout deletes the items it still holds. The null pointers mark
    // the rearrangement as done.
    for (QGridLayout*& column : m_columns) {
        delete column;
        column = nullptr;
    }
}

void PhaseChannelRow::addRowAbove(QLayout* row)
{
    m_grid->addLayout(row, kFirstChannelRow - 1, 0, 1, -1);
}

void PhaseChannelRow::addRowBelow(QLayout* row)
{
    // With two columns the first added row lands in grid row 2, with one column in row 7. Call
    // arrangeInOneColumn first: it puts channel rows into grid rows 1 to 6 whatever stands there.
    m_grid->addLayout(row, m_grid->rowCount(), 0, 1, -1);
}

void PhaseChannelRow::fill(const QStringList& entries)
{
    // Clearing a filled combo emits index -1, and the first item added to an empty one emits 0, so
    // connected slots run during the fill while later combos still hold their old entries.
    for (QComboBox* box : m_combos) {
        box->clear();
        box->addItems(entries);
    }
}

QStringList PhaseChannelRow::fillChannels(const QStringList& channels)
{
    QStringList entries{ChannelChoice::placeholder()};
    entries.append(channels);
    fill(entries);
    return entries;
}

void PhaseChannelRow::selectText(int phase, const QString& text)
{
    QComboBox* box = m_combos[phase];
    // Each match that changes the index emits the change signal, so connected slots may move other
    // combos before this returns.
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i) == text)
            box->setCurrentIndex(i);
    }
}

QString PhaseChannelRow::channelName(int phase) const
{
    return m_combos[phase]->currentText();
}

int PhaseChannelRow::chosenIndex(int phase) const
{
    return m_combos[phase]->currentIndex();
}

void PhaseChannelRow::setMode(Mode mode)
{
    const bool single = mode == SinglePhase;
    m_captions[Ia]->setText(single ? QStringLiteral("I") : QString::fromLatin1(kCaptions[Ia]));
    m_captions[Ua]->setText(single ? QStringLiteral("U") : QString::fromLatin1(kCaptions[Ua]));
    for (int k : {Ib, Ic, Ub, Uc}) {
        m_captions[k]->setHidden(single);
        m_combos[k]->setHidden(single);
    }
}

void PhaseChannelRow::preselectCompanions(Phase first, int listSize, int chosen)
{
    // first must be Ia or Ua: Ua is 3 and gives combos 4 and 5, while a start at Ub would index
    // past the end.
    ChannelChoice::preselectCompanions(listSize, chosen, m_combos[first + 1],
                                       m_combos[first + 2]);
}

bool PhaseChannelRow::checkChosen(Mode mode) const
{
    if (mode == SinglePhase)
        return ChannelChoice::checkChosen({m_combos[Ia], m_combos[Ua]});
    return ChannelChoice::checkChosen(
        {m_combos[Ia], m_combos[Ib], m_combos[Ic], m_combos[Ua], m_combos[Ub], m_combos[Uc]});
}

void PhaseChannelRow::bindMembers(const std::array<QLabel**, kPhases>& captions,
                                  const std::array<QComboBox**, kPhases>& combos) const
{
    for (int k = 0; k < kPhases; ++k) {
        *captions[k] = m_captions[k];
        *combos[k] = m_combos[k];
    }
}

void PhaseChannelMembers::bindPhaseChannels(const PhaseChannelRow* row)
{
    row->bindMembers({&textLabel1, &textLabel2, &textLabel3, &textLabel4, &textLabel5, &textLabel6},
                     {&comboBox1, &comboBox2, &comboBox3, &comboBox4, &comboBox5, &comboBox6});
}
