/*
 * Divides the status channels into a hidden and a shown list by the sign of their entry in
 * m_position, a working copy that only accept writes to the record. The four move buttons all go
 * through MoveRows and differ in the list, the rows taken and the value stored. RefreshLists then
 * rebuilds both lists and the channel tables that match their rows.
 */
#include "cdgtgroupset.h"

#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "ccomtradefile.h"

CDgtGroupSet::CDgtGroupSet(CComtradeFile* record, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_record(record)
{
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    // This also clears both lists, so it has to come before RefreshLists.
    languageChange();

    connect(m_btnPutOne2, &QPushButton::clicked, this, &CDgtGroupSet::OnPutOne2);
    connect(m_btnPutAll2, &QPushButton::clicked, this, &CDgtGroupSet::OnPutAll2);
    connect(m_btnPopOne2, &QPushButton::clicked, this, &CDgtGroupSet::OnPopOne2);
    connect(m_btnPopAll2, &QPushButton::clicked, this, &CDgtGroupSet::OnPopAll2);
    connect(m_btnDefault, &QPushButton::clicked, this, &CDgtGroupSet::OnDefaultGroup);

    for (int i = 0; i < CWaveShowAttr::MaxChannels; ++i)
        m_position[i] = i;
    if (m_record) {
        const int n = ChannelCount();
        for (int i = 0; i < n; ++i) {
            m_position[i] = m_record->m_showAttr.m_dgtOrder[i];
            m_names[i] = m_record->m_showAttr.m_dgtName[i];
        }
    }
    RefreshLists();
}

CDgtGroupSet::~CDgtGroupSet() = default;

int CDgtGroupSet::ChannelCount() const
{
    if (!m_record)
        return 0;
    return m_record->UsableDigitalCount();
}

void CDgtGroupSet::languageChange()
{
    setWindowTitle(tr("State Groups"));
    textLabel51->setText(tr("State List"));
    textLabel52->setText(tr("Display List"));
    m_btnPutOne2->setText(QStringLiteral(">"));
    m_btnPutAll2->setText(QStringLiteral(">>"));
    m_btnPopOne2->setText(QStringLiteral("<"));
    m_btnPopAll2->setText(QStringLiteral("<<"));
    m_btnDefault->setText(tr("Default Group"));
    buttonHelp->setText(tr("&Help"));
    buttonHelp->setShortcut(QKeySequence(Qt::Key_F1));
    buttonOk->setText(tr("&OK"));
    buttonCancel->setText(tr("&Cancel"));
    m_TaglistBox->clear();
    m_tagShowlistBox->clear();
}

void CDgtGroupSet::RefreshLists()
{
    m_TaglistBox->clear();
    // In this mode a click toggles a row, so several channels can be picked for one move without a
    // modifier key.
    m_TaglistBox->setSelectionMode(QAbstractItemView::MultiSelection);
    m_TaglistBox->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_leftChannels.clear();
    m_tagShowlistBox->clear();
    m_tagShowlistBox->setSelectionMode(QAbstractItemView::MultiSelection);
    m_tagShowlistBox->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_rightChannels.clear();
    if (!m_record)
        return;

    const int n = ChannelCount();
    // Both passes run in channel order, and the size of a position does not affect the row.
    // Positions 5, -1 and 1 for channels 0 to 2 put channel 1 on the left and channels 0 and 2 on
    // the right.
    for (int i = 0; i < n; ++i) {
        if (m_position[i] < 0) {
            m_TaglistBox->addItem(m_names[i]);
            m_leftChannels.append(i);
        }
    }
    for (int i = 0; i < n; ++i) {
        if (m_position[i] >= 0) {
            m_tagShowlistBox->addItem(m_names[i]);
            m_rightChannels.append(i);
        }
    }
}

// The list and the channel table must belong together, row for row. The refresh waits until after
// the loop because channels refers to m_leftChannels or m_rightChannels, which RefreshLists
// clears.
void CDgtGroupSet::MoveRows(QListWidget* list, const QList<int>& channels, bool selectedOnly,
                            int value)
{
    bool processed = false;
    for (int row = 0; row < list->count() && row < channels.size(); ++row) {
        if (selectedOnly && !list->item(row)->isSelected())
            continue;
        m_position[channels.at(row)] = value;
        processed = true;
    }
    if (processed)
        RefreshLists();
}

void CDgtGroupSet::OnPutOne2()
{
    // The earlier position is not restored, as hiding has overwritten it with -1: a channel at 7
    // that is hidden and shown again ends at 1. Several channels may share that value.
    MoveRows(m_TaglistBox, m_leftChannels, true, 1);
}

void CDgtGroupSet::OnPutAll2()
{
    MoveRows(m_TaglistBox, m_leftChannels, false, 1);
}

void CDgtGroupSet::OnPopOne2()
{
    MoveRows(m_tagShowlistBox, m_rightChannels, true, -1);
}

void CDgtGroupSet::OnPopAll2()
{
    MoveRows(m_tagShowlistBox, m_rightChannels, false, -1);
}

void CDgtGroupSet::OnDefaultGroup()
{
    // Without a record the count is 0, so neither the positions nor the lists are touched.
    const int n = ChannelCount();
    for (int i = 0; i < n; ++i)
        m_position[i] = i;
    if (n > 0)
        RefreshLists();
}

void CDgtGroupSet::accept()
{
    if (!m_record)
        return;
    const int n = ChannelCount();
    // Writes the usable channels only; entries of the display block beyond them stay as they are.
    for (int i = 0; i < n; ++i)
        m_record->m_showAttr.m_dgtOrder[i] = m_position[i];
    QDialog::accept();
}
