#ifndef PANEPRINT_H
#define PANEPRINT_H

#include <QPoint>
#include <QRect>

class CWaveShow;
class QPainter;

// What the wave view's panes print, by pane: where each lies (its print
// rectangle, in record pixels) and its print routine. Copies, bitmaps and
// printed pages are all composed from them.
namespace PanePrint {

enum class Pane { Axis, Analog, Names, Status, Ruler };

QRect PaneRect(const CWaveShow& view, Pane pane);

// Paints the source part of the pane moved by the offset: in the channels'
// own colours or in black, the ruler with its base line at the bottom of
// its strip (a ruler above the traces) or at the top (below them).
void PaintPane(const CWaveShow& view, Pane pane, QPainter* painter, const QRect& source,
               const QPoint& offset, bool colour = true, bool rulerAbove = false);

} // namespace PanePrint

#endif // PANEPRINT_H
