/*
 * Shows the channels of a CVectorAttr as rows with a tick and a base mark, and writes the user's
 * choices back. Each row carries its channel index as item data, because sorting moves rows and
 * their position then no longer tells the channel. The bulk tick and base functions change tree
 * and attributes together; ticks set by hand are collected by SaveSelection.
 */
#include "vectorchanneltree.h"

#include <QTreeWidget>
#include <algorithm>

namespace {
const int kNameColumn = 0;
const int kBaseColumn = 1;
const int kChannelRole = Qt::UserRole;

void ClearMarks(QTreeWidget* tree)
{
    for (int r = 0; r < tree->topLevelItemCount(); ++r)
        tree->topLevelItem(r)->setText(kBaseColumn, QString());
}
} // namespace

namespace VectorChannelTree {

void SetUp(QTreeWidget* tree, const QString& channelTitle, const QString& baseTitle)
{
    tree->setColumnCount(2);
    tree->setHeaderLabels({channelTitle, baseTitle});
    tree->setColumnWidth(kNameColumn, 100);
    tree->setColumnWidth(kBaseColumn, 100);
}

void Fill(QTreeWidget* tree, const CVectorAttr& attr)
{
    tree->clear();
    const QBitArray& sel = attr.m_selection;
    for (int i = 0; i < attr.m_names.size(); ++i) {
        auto* row = new QTreeWidgetItem();
        row->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        row->setText(kNameColumn, attr.m_names.at(i));
        row->setData(kNameColumn, kChannelRole, i);
        // The selection may be shorter than the name list; channels beyond it start unticked.
        const bool ticked = i < sel.size() && sel.testBit(i);
        row->setCheckState(kNameColumn, ticked ? Qt::Checked : Qt::Unchecked);
        row->setText(kBaseColumn, i == attr.m_baseIndex ? QStringLiteral("[*]") : QString());
        tree->addTopLevelItem(row);
    }
    tree->setSortingEnabled(true);
}

int RowChannel(const QTreeWidgetItem* row)
{
    return row ? row->data(kNameColumn, kChannelRole).toInt() : -1;
}

void SetAllTicks(QTreeWidget* tree, CVectorAttr& attr, bool ticked)
{
    // The end is exclusive: 3 names and 5 bits change bits 0 to 2 and leave the rest.
    attr.m_selection.fill(ticked, 0,
                          std::min(int(attr.m_names.size()), int(attr.m_selection.size())));
    for (int r = 0; r < tree->topLevelItemCount(); ++r)
        tree->topLevelItem(r)->setCheckState(kNameColumn, ticked ? Qt::Checked : Qt::Unchecked);
}

void SetBaseFromCurrent(QTreeWidget* tree, CVectorAttr& attr)
{
    QTreeWidgetItem* current = tree->currentItem();
    // Without a current row the channel is -1, and the old base and its mark stay.
    const int channel = RowChannel(current);
    if (channel < 0 || channel >= attr.m_names.size())
        return;
    attr.m_baseIndex = channel;
    // There is one base at a time, so the old mark goes before the new one is set.
    ClearMarks(tree);
    current->setText(kBaseColumn, QStringLiteral("*"));
}

void ClearBase(QTreeWidget* tree, CVectorAttr& attr)
{
    attr.m_baseIndex = -1;
    ClearMarks(tree);
}

void SaveSelection(const QTreeWidget* tree, CVectorAttr& attr)
{
    QBitArray& sel = attr.m_selection;
    // Bits that no row stands for end up cleared, unlike in SetAllTicks.
    sel.fill(false);
    for (int r = 0; r < tree->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* row = tree->topLevelItem(r);
        const int channel = RowChannel(row);
        if (channel >= 0 && channel < sel.size())
            sel.setBit(channel, row->checkState(kNameColumn) == Qt::Checked);
    }
}

} // namespace VectorChannelTree
