#ifndef PANEUTIL_H
#define PANEUTIL_H

#include <QColor>
#include <QStringList>
#include <QVector>

class CComtradeFile;
class QPainter;
class QRect;
class QScrollBar;
class QWidget;

// Small helpers the panes share.
namespace PaneUtil {

// Marks a pane as the system's windows are marked (stay on top), turns mouse
// tracking on and, when fill is valid, gives it that background colour with
// automatic background filling.
void PreparePane(QWidget* pane, const QColor& fill);

// Paints r outlined and filled in one colour, as drawRect with that colour
// as pen and brush does: the pixels from r's top left to one past its
// bottom right. An opaque colour is filled directly, which spares the
// stroked outline (a stroked line costs a span per pixel).
void FillOutlinedRect(QPainter* painter, const QRect& r, const QColor& colour);

// Gives the pane a vertical scroll bar at its right edge over the full
// height (steps of 100, no tracking, pointing-hand cursor) and returns it.
QScrollBar* AddVerticalScrollBar(QWidget* pane, int maximum);

// The operated flag of every status channel of the record, by index; the
// count is the record's status channel count.
QVector<bool> OperatedFlags(const CComtradeFile& record);

// The names of the record's analogue channels, by index.
QStringList AnalogNames(const CComtradeFile& record);

} // namespace PaneUtil

#endif // PANEUTIL_H
