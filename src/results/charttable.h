#ifndef CHARTTABLE_H
#define CHARTTABLE_H

#include <QColor>
#include <QRect>
#include <QStringList>
#include <QVector>

class QPainter;

// The table form of the bar, pie and impedance charts: a box filled with the
// chart's background, a grey header row in "Arial" 10 (weight 1), vertical
// separators and one horizontal line under every row in (0,32,64), rows of
// 20 px in "Arial" 8, each column in its own colour, and the chart bevel
// around the box. Rows and lines that would reach the box's lower edge are
// left out.

struct ChartTableColumn
{
    int width = 0;   // pixels, columns placed left to right from the box's left
    QString header;  // drawn in (55,55,55)
    QColor color;    // pen of the column's cells
};

struct ChartTable
{
    QRect box;
    QColor background;
    QVector<ChartTableColumn> columns;
    QVector<QStringList> rows; // one text per column; all rows are offered
};

constexpr int kChartTableRowHeight = 20;

// The y of every horizontal grid line: the line under the header and under
// each of rowCount rows (top + 20 (i + 1) for i = 0 .. rowCount), kept while it
// lies above the box's bottom edge.
QVector<int> ChartTableGridLines(const QRect& box, int rowCount);

// How many of rowCount rows are written: row i only when its lower edge
// top + 20 (i + 2) lies above the box's bottom edge.
int ChartTableRowsShown(const QRect& box, int rowCount);

// Draws the table. The painter's state is the same afterwards.
void DrawChartTable(QPainter& painter, const ChartTable& table);

#endif // CHARTTABLE_H
