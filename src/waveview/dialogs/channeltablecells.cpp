/*
 * Makes the cells of a channel table and reads values back from them. NewItem stores the channel
 * index as item data and ChannelOf reads it, so a cell still finds its channel after sorting.
 */
#include "channeltablecells.h"

#include <QComboBox>
#include <QIcon>
#include <QTableWidgetItem>
#include <algorithm>

#include "linestylecodes.h"

namespace ChannelTableCells {

int ColumnWidth(int tableWidth)
{
    // A table 830 pixels wide gives 100 a column; one of 60 gives 3, which is raised to 5.
    return std::max(5, (tableWidth - 30) / 8);
}

QPixmap ColorSwatch(const QColor& color, const QSize& size)
{
    // A zero side would make a null pixmap, so each side is at least 1.
    QPixmap picture(size.expandedTo(QSize(1, 1)));
    picture.fill(color.isValid() ? color : QColor(Qt::transparent));
    return picture;
}

QComboBox* NewLineStyleBox(int style)
{
    auto* box = new QComboBox;
    for (int i = 0; i < LineStyleCodes::kCount; ++i)
        box->addItem(QIcon(LineStyleCodes::Picture(i)), QStringLiteral(" "));
    box->setIconSize(QSize(60, 20));
    box->setCurrentIndex(std::max(0, LineStyleCodes::EntryOf(style)));
    return box;
}

int WholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

QTableWidgetItem* NewItem(const QString& text, int channel)
{
    auto* item = new QTableWidgetItem(text);
    item->setData(kChannelRole, channel);
    return item;
}

int ChannelOf(const QTableWidgetItem* item)
{
    if (!item)
        return -1;
    bool ok = false;
    const int channel = item->data(kChannelRole).toInt(&ok);
    // An item whose role was never set fails the conversion and gives -1 too.
    return ok ? channel : -1;
}

} // namespace ChannelTableCells
