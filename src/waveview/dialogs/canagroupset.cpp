/*
 * Sorts the analogue channels into groups on a working copy, so Cancel needs no undo: the record
 * is written in accept alone. The constructor copies group, name and inside/outside state of the
 * usable channels. The button slots change m_group and m_outside together and then call
 * RefreshList, which refills the lists along with m_leftChannels and m_rightChannels. Those two
 * turn a selected row back into a channel index, so a list and its index table have to be refilled
 * together.
 */
#include "canagroupset.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "ccomtradefile.h"

namespace {

// Guards the index into m_groupHidden; a channel's group may be -1, which must not reach the
// array.
bool IsGroupNumber(int g)
{
    return g >= 0 && g < CWaveShowAttr::MaxChannels;
}

// Outside every group as the panes see it: no group, or a hidden one.
bool OutsideInView(const CWaveShowAttr& attr, int group)
{
    return group == -1 || (IsGroupNumber(group) && attr.m_groupHidden[group] != 0);
}

} // namespace

CAnaGroupSet::CAnaGroupSet(CComtradeFile* record, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_record(record)
{
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    // Besides setting the texts this empties both lists and the selector, so it has to run before
    // RefreshList fills them.
    languageChange();

    connect(m_btnPutOne, &QPushButton::clicked, this, &CAnaGroupSet::OnPutOne);
    connect(m_btnPutAll, &QPushButton::clicked, this, &CAnaGroupSet::OnPutAll);
    connect(m_btnPopOne, &QPushButton::clicked, this, &CAnaGroupSet::OnPopOne);
    connect(m_btnPopAll, &QPushButton::clicked, this, &CAnaGroupSet::OnPopAll);
    connect(m_btnDefault, &QPushButton::clicked, this, &CAnaGroupSet::OnGroupDefault);
    // The activated signal comes only from a choice by the user, so clearing and refilling the
    // selector in code does not call the slot.
    connect(m_GrpComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &CAnaGroupSet::OnSelectCombox3);

    for (int i = 0; i < CWaveShowAttr::MaxChannels; ++i) {
        m_group[i] = i;
        m_outside[i] = 0;
    }
    if (m_record) {
        const CWaveShowAttr& attr = m_record->m_showAttr;
        const int n = ChannelCount();
        for (int i = 0; i < n; ++i) {
            m_group[i] = attr.m_anaGroup[i];
            // The flag is kept apart from the group number so that a channel of a hidden group
            // does not lose its number. With group 3 hidden, a member starts with m_group 3 and
            // m_outside 1: it is listed on the left, yet accept can still write 3 back.
            m_outside[i] = OutsideInView(attr, m_group[i]) ? 1 : 0;
            m_names[i] = attr.m_anaName[i];
        }
        for (int g = 0; g < m_record->m_analogCount; ++g)
            m_groupEntries.append(g);
    }
    RefreshList();
}

CAnaGroupSet::~CAnaGroupSet() = default;

int CAnaGroupSet::ChannelCount() const
{
    if (!m_record)
        return 0;
    return m_record->UsableAnalogCount();
}

void CAnaGroupSet::languageChange()
{
    setWindowTitle(tr("Analogue Channel Group"));
    m_Label40->setText(tr("Channel List"));
    m_Label41->setText(tr("Group No."));
    m_Label42->setText(QString());
    m_btnPutOne->setText(QStringLiteral(">"));
    m_btnPutAll->setText(QStringLiteral(">>"));
    m_btnPopOne->setText(QStringLiteral("<"));
    m_btnPopAll->setText(QStringLiteral("<<"));
    m_btnDefault->setText(tr("Default Group"));
    buttonHelp->setText(tr("&Help"));
    buttonHelp->setShortcut(QKeySequence(Qt::Key_F1));
    buttonOk->setText(tr("&Ok"));
    buttonCancel->setText(tr("&Cancel"));
    m_ChnlistBox->clear();
    m_GrplistBox->clear();
    m_GrpComboBox->clear();
}

void CAnaGroupSet::RefreshList()
{
    m_ChnlistBox->clear();
    m_leftChannels.clear();
    if (!m_record)
        return;

    m_GrpComboBox->clear();
    for (int g : qAsConst(m_groupEntries))
        m_GrpComboBox->addItem(QString::number(g));
    // Setting the index from code does not emit activated, which is why RefreshRightList is called
    // directly below.
    if (m_GrpComboBox->count() > 0)
        m_GrpComboBox->setCurrentIndex(0);

    const int n = ChannelCount();
    for (int i = 0; i < n; ++i) {
        if (m_outside[i]) {
            m_ChnlistBox->addItem(m_names[i]);
            // Appended in step with the list's rows: if channels 2 and 5 are outside, rows 0 and 1
            // stand for channels 2 and 5.
            m_leftChannels.append(i);
        }
    }
    RefreshRightList();
}

int CAnaGroupSet::SelectedGroup() const
{
    // The index is -1 while the selector is empty; the put slots then do nothing.
    const int k = m_GrpComboBox->currentIndex();
    if (k < 0 || k >= m_GrpComboBox->count() || k >= m_groupEntries.size())
        return -1;
    return m_groupEntries.at(k);
}

void CAnaGroupSet::RefreshRightList()
{
    m_GrplistBox->clear();
    m_rightChannels.clear();
    if (!m_record)
        return;
    const int k = m_GrpComboBox->currentIndex();
    if (k < 0 || k >= m_GrpComboBox->count() || k >= m_groupEntries.size())
        return;
    const int g = m_groupEntries.at(k);
    const int n = ChannelCount();
    for (int i = 0; i < n; ++i) {
        // The outside flag has to be tested too, because a channel of a hidden group still carries
        // that group's number.
        if (!m_outside[i] && m_group[i] == g) {
            m_GrplistBox->addItem(m_names[i]);
            m_rightChannels.append(i);
        }
    }
}

void CAnaGroupSet::OnSelectCombox3(int item)
{
    Q_UNUSED(item);
    RefreshRightList();
}

// Leaves the refresh to the caller: OnPutAll passes m_leftChannels itself, and RefreshList would
// clear that list during the loop.
bool CAnaGroupSet::PutIn(const QList<int>& channels, int g)
{
    for (int i : channels) {
        m_group[i] = g;
        m_outside[i] = 0;
    }
    return !channels.isEmpty();
}

void CAnaGroupSet::OnPutOne()
{
    if (!m_record)
        return;
    const int g = SelectedGroup();
    if (g < 0)
        return;
    QList<int> chosen;
    for (int row = 0; row < m_ChnlistBox->count() && row < m_leftChannels.size(); ++row) {
        if (m_ChnlistBox->item(row)->isSelected())
            chosen.append(m_leftChannels.at(row));
    }
    if (PutIn(chosen, g))
        RefreshList();
}

void CAnaGroupSet::OnPutAll()
{
    if (!m_record)
        return;
    const int g = SelectedGroup();
    if (g < 0)
        return;
    if (PutIn(m_leftChannels, g))
        RefreshList();
}

void CAnaGroupSet::OnPopOne()
{
    if (!m_record)
        return;
    bool changed = false;
    for (int row = 0; row < m_GrplistBox->count() && row < m_rightChannels.size(); ++row) {
        if (m_GrplistBox->item(row)->isSelected()) {
            const int i = m_rightChannels.at(row);
            // The old group number is given up here, unlike that of a channel which is outside
            // only because its group is hidden.
            m_group[i] = -1;
            m_outside[i] = 1;
            changed = true;
        }
    }
    // Refreshing waits until the loop is done, since it deletes the list items and clears
    // m_rightChannels.
    if (changed)
        RefreshList();
}

// Takes out every usable channel, whichever group the selector shows, and also drops the numbers
// kept for channels of hidden groups.
void CAnaGroupSet::OnPopAll()
{
    if (!m_record)
        return;
    const int n = ChannelCount();
    for (int i = 0; i < n; ++i) {
        m_group[i] = -1;
        m_outside[i] = 1;
    }
    if (n > 0)
        RefreshList();
}

// Gives channel i group i and puts it inside, previously hidden ones included; on OK the hidden
// flags of groups 0 to n - 1 are therefore cleared.
void CAnaGroupSet::OnGroupDefault()
{
    if (!m_record)
        return;
    const int n = ChannelCount();
    for (int i = 0; i < n; ++i) {
        m_group[i] = i;
        m_outside[i] = 0;
    }
    RefreshList();
}

// The flags must all be settled before the groups are written, because the second loop reads them
// through OutsideInView. Say group 2 is hidden, channel 4 is outside with group 2, and channel 7
// was put into group 2: the first loop clears flag 2, then channel 4 gets -1 and channel 7 gets 2.
// Had nobody joined group 2, channel 4 would keep its 2.
void CAnaGroupSet::accept()
{
    if (!m_record)
        return;
    CWaveShowAttr& attr = m_record->m_showAttr;
    const int n = ChannelCount();

    // A group with a member inside is shown: its hidden flag goes.
    for (int i = 0; i < n; ++i) {
        if (!m_outside[i] && IsGroupNumber(m_group[i]))
            attr.m_groupHidden[m_group[i]] = 0;
    }
    for (int i = 0; i < n; ++i) {
        int g = m_group[i];
        // Still outside only through its group's flag: once that flag is
        // cleared the channel leaves the group, or it would show again.
        if (m_outside[i] && !OutsideInView(attr, g))
            g = -1;
        attr.m_anaGroup[i] = g;
    }
    QDialog::accept();
}
