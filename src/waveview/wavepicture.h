#ifndef WAVEPICTURE_H
#define WAVEPICTURE_H

#include <QImage>
#include <QLine>
#include <QPoint>
#include <QRect>
#include <QVector>

#include "paneprint.h"

class CWaveShow;
class QPainter;

// The one way a picture of the wave view is composed: the selection, wave
// and zone copies, the bitmap file, and printed pages. A composition lists
// the print pieces of the panes (the analogue axis column, the analogue
// traces, the status names, the status traces and the time ruler), each as
// a part of the piece placed at a point of the picture; the pieces are
// painted off screen by the panes' own print routines, never grabbed from
// the screen.
//
// The steps, for any use:
//  1. lay out: PieceRect gives each piece's full rectangle (in its print
//     coordinates); add whole pieces with AddWhole and trace crops with
//     AddTraceCrop, and set the picture's size;
//  2. check: Fits tells whether the picture and every rendered part stay
//     within the picture limit (CopyLayout::FitsLimit);
//  3. paint: Paint draws every piece onto a given QPainter at an origin,
//     in the chosen colour mode and with the ruler's base line on the chosen
//     side; false when a piece's rendering could not be made.
// Render does 2 and 3 into a white image for the clipboard and the file.
//
// A page painter (printing) composes the pieces for one page with the page's
// positions, checks Fits, and calls Paint with the printer's QPainter and
// the page's origin, e.g. Options{false, true} for a black-and-white page
// with the ruler above the traces.
namespace WavePicture {

// The pieces and their print routines are the panes' own (paneprint.h);
// printed pages paint them directly at printer resolution.
using Piece = PanePrint::Pane;

inline QRect PieceRect(const CWaveShow& view, Piece piece)
{
    return PanePrint::PaneRect(view, piece);
}

struct Options
{
    bool color = true;      // the panes' colours; false prints black on white
    bool rulerAbove = false; // ruler over the traces: its base line at the bottom
};

// One piece in a picture: the part `source` of the piece is rendered, and
// its part `crop` (inside source) is drawn with its top left at `at`.
struct Placed
{
    Piece piece = Piece::Analog;
    QRect source;
    QRect crop;
    QPoint at;
};

struct Composition
{
    QSize size;            // the whole picture
    QVector<Placed> pieces; // painted in this order
    QVector<QLine> lines;   // drawn last, 1 pixel black

    // A whole part of a piece (source and crop alike); an empty part is
    // left out.
    void AddWhole(Piece piece, const QRect& part, const QPoint& at);
    // A crop of a trace piece (analogue or status; see TraceCrop) drawn with
    // its top left at `at`. The piece is rendered over the crop's x range
    // widened by the margin on both sides (so the lines that come in from
    // samples outside the crop are drawn) and at the piece's full height (so
    // no line is cut by an edge the full piece does not have). An empty crop
    // is left out.
    void AddTraceCrop(Piece piece, const QRect& pieceRect, const QRect& crop, int margin,
                      const QPoint& at);
};

// The part of a trace piece a picture wants, limited to the piece; an empty
// rectangle when nothing of it is left.
QRect TraceCrop(const QRect& pieceRect, const QRect& wanted);

// Pixels around a trace crop that are rendered with it: a sample step and
// the widest pen of the view's record.
int TraceMargin(const CWaveShow& view);

// Whether the picture and every rendered part stay within the limit.
bool Fits(const Composition& picture);
// Paints the pieces with the picture's top left at origin.
bool Paint(const CWaveShow& view, const Composition& picture, QPainter& painter,
           const QPoint& origin, const Options& options = Options());
// Fits, then Paint into a white image of the picture's size. False when the
// picture is too large or a piece could not be rendered; an empty picture
// gives true and a null image.
bool Render(const CWaveShow& view, const Composition& picture, const Options& options,
            QImage& image);

} // namespace WavePicture

#endif // WAVEPICTURE_H
