/*
 * Maps each piece kind to the pane of the view that owns it, and forwards the request for its
 * print rectangle or its painting to that pane. The panes are used without a null check, so the
 * view must already have them.
 */
#include "wavepieces.h"

#include "canaaxisshow.h"
#include "canalogueshow.h"
#include "cdgtnameshow.h"
#include "cdigitalshow.h"
#include "ctimeaxisshow.h"
#include "cwaveshow.h"

namespace WavePieces {

QRect PieceRect(const CWaveShow& view, Piece piece)
{
    switch (piece) {
    case Piece::Axis:
        return view.AnaAxisShow()->GetPrintRect();
    case Piece::Analog:
        return view.AnalogueShow()->GetPrintRect();
    case Piece::Names:
        return view.DgtNameShow()->GetPrintRect();
    case Piece::Status:
        return view.DigitalShow()->GetPrintRect();
    case Piece::Ruler: {
        // The ruler pane fills in a rectangle passed to it instead of returning one, so it starts
        // out empty.
        QRect rect(0, 0, 0, 0);
        view.TimeAxisShow()->PrintRect(rect);
        return rect;
    }
    }
    return QRect();
}

void PaintPiece(const CWaveShow& view, Piece piece, QPainter* painter, const QRect& source,
                const QPoint& offset, bool colour, bool rulerAbove)
{
    switch (piece) {
    case Piece::Axis:
        view.AnaAxisShow()->Print(painter, source, offset, colour);
        break;
    case Piece::Analog:
        view.AnalogueShow()->Print(painter, source, offset, colour);
        break;
    case Piece::Names:
        view.DgtNameShow()->Print(painter, source, offset, colour);
        break;
    case Piece::Status:
        view.DigitalShow()->Print(painter, source, offset, colour);
        break;
    case Piece::Ruler:
        // Only the ruler takes rulerAbove; for the other pieces it has no effect.
        view.TimeAxisShow()->PrintTimeRuler(painter, source, offset, colour, rulerAbove);
        break;
    }
}

} // namespace WavePieces
