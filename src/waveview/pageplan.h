#ifndef PAGEPLAN_H
#define PAGEPLAN_H

#include <QPoint>
#include <QString>
#include <QVector>
#include <QtGlobal>

// How the wave view's picture is cut into printed pages. A page is laid out
// in the record window's pixels (W x H): the margins, a time ruler band
// above and below the traces, the foot (title and timestamp lines) at the
// bottom, the name column on the left and the traces beside it. Rows of pages go down through the analogue bands and then the
// status rows (the status rows start right below the last analogue band);
// columns go along the record (or the zone between Line B and Line C).
// Pure functions, shared by printing and the preview and driven by tables
// in the tests.
namespace PagePlan {

// What the page layout is made from.
struct Geometry
{
    int pageW = 0; // W: width of the record window
    int pageH = 0; // H: its height
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0; // margins
    int nameW = 0; // widest name column (0 when the name zone is off)
    int waveW = 0; // widest trace piece
    int anaH = 0;  // analogue height (axis column or traces, the higher)
    int dgtH = 0;  // status height (name column or traces, the higher)
    int timeH = 0; // height of the time ruler
    int footH = 0; // height of the foot under the lower ruler (title, timestamp)
    bool printAna = true;
    bool printDgt = true;
    bool zonePrint = false;
    // The zone's ends: the x of Line B and of Line C, in either order.
    int zoneB = 0;
    int zoneC = 0;
    // The heights of the analogue bands and of the status rows, top to
    // bottom. A page's slice ends where a band ends: the last band that
    // fits whole ends it. A band taller than a slice is cut; so is a part
    // without its bands given (at any height) and whatever lies below the
    // given bands in its part.
    QVector<int> anaBands;
    QVector<int> dgtBands;
};

// One row of pages: which part of each kind it shows.
struct Row
{
    int anaY = 0;       // top of the analogue slice in the analogue piece
    int anaSlice = 0;   // its height; 0 when the row has no analogue part
    int anaPart = 0;    // analogue height that the status slice starts under
    int dgtY = 0;       // top of the status slice in the status piece
    int dgtSlice = 0;   // its height; 0 when the row has no status part
    bool statusRoom = true; // the status slice may be drawn on this row
    int used() const { return anaSlice + dgtSlice; }
};

// Rows of pages that follow each other through the analogue part and then
// the status part (one y from the analogue top down through both): `count`
// rows starting at `top`, each contentH below the one before; all but the
// last are contentH high, the last ends at `end`.
struct RowRun
{
    qint64 firstRow = 0;
    qint64 top = 0;
    qint64 count = 0;
    qint64 end = 0;
};

struct Plan
{
    Geometry g;
    int contentW = 10;  // trace width on a page
    int contentH = 10;  // band height on a page
    int sourceLeft = 0; // x where the first column starts
    int span = 0;       // x range that the columns cover
    int columns = 1;
    int rows = 1;
    QVector<RowRun> runs; // the rows, in order
    // Every page of the print-out; may exceed what an int counts.
    qint64 PageCount() const { return qint64(rows) * columns; }
};

// One page: row by row, and in a row column by column.
struct Page
{
    qint64 index = 0;  // from 0
    int row = 0;
    int column = 0;
    int sourceX = 0;   // the trace and ruler x range: from sourceX ...
    int sourceW = 0;   // ... this many pixels wide
    int dx = 0;        // page x of the traces minus their record x
    Row slices;
    QPoint axisAt;     // offsets of the analogue axis column and traces
    QPoint analogAt;
    QPoint namesAt;    // offsets of the status name column and traces
    QPoint statusAt;
    QPoint upperRulerAt;
    QPoint lowerRulerAt;
    QString text;      // "Page 1", "Page 2", ...
};

// contentW = W - nameW - left - right and contentH = H - 2 x timeH - footH
// - top - bottom, truncated; each 10 when not above 0. So the upper ruler,
// the traces, the lower ruler and the foot follow each other inside the
// margins. Columns: the zone's
// span (from max(0, the left line - 5) to min(waveW, the right line + 5),
// at least 0) or the whole trace width, over contentW rounded up, at least
// 1. Rows: the switched-on kinds one below the other, each row ending at the
// last band end that fits in contentH (or contentH down when none does), at
// least 1.
Plan MakePlan(const Geometry& g);

// Row i (0 <= i < rows): analogue slices until the analogue part ends; the
// row where it ends carries the rest of it with the first status slice
// right below; later rows carry status slices. Each slice is cut where its
// piece ends.
Row RowAt(const Plan& plan, int i);

// The page of the given index (0 <= index < PageCount()); pageText is the
// page number text with %1 for the number from 1.
Page PageAt(const Plan& plan, qint64 index, const QString& pageText);

} // namespace PagePlan

#endif // PAGEPLAN_H
