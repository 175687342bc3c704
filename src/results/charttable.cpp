/*
 * Draws values as a text table inside a box, working downwards in steps of the fixed row height.
 * Two functions decide from the box and the row count which grid lines and which rows fit, and the
 * drawing routine uses both, so lines and text agree. Later layers lie over earlier ones: fill,
 * header, grid, cell text and last the bevel.
 */
#include "charttable.h"

#include <QFont>
#include <QPainter>

#include "chartbevel.h"

QVector<int> ChartTableGridLines(const QRect& box, int rowCount)
{
    QVector<int> lines;
    for (qint64 i = 0; i <= rowCount; ++i) {
        // 64-bit arithmetic keeps huge row counts from overflowing. With top 0 and height 100,
        // bottom() is 99, so 20, 40, 60 and 80 are kept and 100 ends the loop.
        const qint64 y = box.top() + (i + 1) * kChartTableRowHeight;
        if (y >= box.bottom())
            break;
        lines.append(int(y));
    }
    return lines;
}

int ChartTableRowsShown(const QRect& box, int rowCount)
{
    int shown = 0;
    // Row i lies below the header, hence the 2: in the same box rows 0 to 2 fit (ending at 40, 60,
    // 80) and row 3 would end at 100.
    while (shown < rowCount
           && box.top() + (qint64(shown) + 2) * kChartTableRowHeight < box.bottom())
        ++shown;
    return shown;
}

void DrawChartTable(QPainter& painter, const ChartTable& table)
{
    const QRect& q = table.box;
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine;
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setBrush(QBrush(table.background, Qt::SolidPattern));
    painter.drawRect(q);

    // Header row.
    const QColor headerInk(55, 55, 55);
    painter.setBrush(QBrush(QColor(200, 200, 200), Qt::SolidPattern));
    painter.setFont(QFont(QStringLiteral("Arial"), 10, 1));
    painter.setPen(headerInk);
    painter.drawRect(q.left(), q.top(), q.width(), kChartTableRowHeight);
    int x = q.left();
    for (const ChartTableColumn& column : table.columns) {
        painter.drawText(QRect(x, q.top(), column.width, kChartTableRowHeight), flags,
                         column.header);
        x += column.width;
    }

    // Grid: a separator at every inner column boundary, a line under each row.
    painter.setPen(QColor(0, 32, 64));
    x = q.left();
    for (int c = 0; c + 1 < table.columns.size(); ++c) {
        x += table.columns.at(c).width;
        painter.drawLine(x, q.top(), x, q.bottom());
    }
    for (int y : ChartTableGridLines(q, table.rows.size()))
        painter.drawLine(q.left(), y, q.right(), y);

    // Rows.
    painter.setFont(QFont(QStringLiteral("Arial"), 8));
    const int shown = ChartTableRowsShown(q, table.rows.size());
    for (int i = 0; i < shown; ++i) {
        const int y = q.top() + (i + 1) * kChartTableRowHeight;
        const QStringList& cells = table.rows.at(i);
        x = q.left();
        for (int c = 0; c < table.columns.size(); ++c) {
            const ChartTableColumn& column = table.columns.at(c);
            painter.setPen(column.color);
            // value() gives an empty text for a row with fewer cells than columns.
            painter.drawText(QRect(x, y, column.width, kChartTableRowHeight), flags,
                             cells.value(c));
            x += column.width;
        }
    }

    DrawChartBevel(painter, q);
    painter.restore();
}
