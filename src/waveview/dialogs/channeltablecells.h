#ifndef CHANNELTABLECELLS_H
#define CHANNELTABLECELLS_H

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

class QComboBox;
class QTableWidgetItem;

// Cell helpers shared by the analogue and status channel tables.
namespace ChannelTableCells {

// Role under which every item of a row keeps the index of its channel, so
// that sorting the rows does not lose it.
constexpr int kChannelRole = Qt::UserRole + 1;

// Width of every column of a table that is tableWidth pixels wide:
// (tableWidth - 30) / 8, at least 5.
int ColumnWidth(int tableWidth);

// A picture of the size filled with the colour; transparent when the colour
// is not valid.
QPixmap ColorSwatch(const QColor& color, const QSize& size);

// A line-style box with the seven style pictures (text a single blank); the
// entry whose code equals the style is current, else the first one.
QComboBox* NewLineStyleBox(int style);

// The text as a whole decimal number; 0 when it is none (letters, a
// fraction, an empty text).
int WholeNumber(const QString& text);

// A new item with the text, bound to the channel.
QTableWidgetItem* NewItem(const QString& text, int channel);

// The channel an item is bound to; -1 for a null item.
int ChannelOf(const QTableWidgetItem* item);

} // namespace ChannelTableCells

#endif // CHANNELTABLECELLS_H
