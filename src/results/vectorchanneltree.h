#ifndef VECTORCHANNELTREE_H
#define VECTORCHANNELTREE_H

#include "vectorrecords.h"

class QTreeWidget;
class QTreeWidgetItem;

// The channel list of the phasor dialogs: one checkable row per vector name,
// ticked from the selection bits, with the base channel marked in column 1.
// Each row carries its channel's index, and every operation maps rows to bits
// by that index, so channels of the same name keep their own bits.
namespace VectorChannelTree {

// Two columns, 100 pixels wide each, under the given titles (translated by
// the caller in its own context).
void SetUp(QTreeWidget* tree, const QString& channelTitle, const QString& baseTitle);

// Refills the tree from the record's names and bits. The base index stays
// what it is; "[*]" marks its row only when it names a channel.
void Fill(QTreeWidget* tree, const CVectorAttr& attr);

// The channel index a row stands for; -1 without a row.
int RowChannel(const QTreeWidgetItem* row);

// Sets or clears the bits of every name and ticks or unticks every row.
void SetAllTicks(QTreeWidget* tree, CVectorAttr& attr, bool ticked);

// Makes the current row's channel the base and marks that row alone with
// "*". Without a current row nothing changes.
void SetBaseFromCurrent(QTreeWidget* tree, CVectorAttr& attr);

// No base; every mark is removed.
void ClearBase(QTreeWidget* tree, CVectorAttr& attr);

// The bits from the ticks: every bit is cleared, then each row sets its
// channel's bit to its tick.
void SaveSelection(const QTreeWidget* tree, CVectorAttr& attr);

} // namespace VectorChannelTree

#endif // VECTORCHANNELTREE_H
