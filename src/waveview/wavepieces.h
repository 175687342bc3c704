#ifndef WAVEPIECES_H
#define WAVEPIECES_H

#include <QPoint>
#include <QRect>

class CWaveShow;
class QPainter;

// The print pieces of the wave view's panes, by kind: where each lies (its
// print rectangle, in record pixels) and its print routine. Copies, bitmaps
// and printed pages are all composed from them.
namespace WavePieces {

enum class Piece { Axis, Analog, Names, Status, Ruler };

QRect PieceRect(const CWaveShow& view, Piece piece);

// Paints the source part of the piece moved by the offset: in the channels'
// own colours or in black, the ruler with its base line at the bottom of
// its strip (a ruler above the traces) or at the top (below them).
void PaintPiece(const CWaveShow& view, Piece piece, QPainter* painter, const QRect& source,
                const QPoint& offset, bool colour = true, bool rulerAbove = false);

} // namespace WavePieces

#endif // WAVEPIECES_H
