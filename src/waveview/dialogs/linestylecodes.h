#ifndef LINESTYLECODES_H
#define LINESTYLECODES_H

#include <QColor>
#include <QPen>
#include <QPixmap>
#include <QString>

// Channel line styles as the display block stores them: the drawing
// toolkit's pen style numbers. The style boxes of the channel tables offer
// seven of them, each with a compiled-in picture.
namespace LineStyleCodes {

constexpr int kCount = 7;
// Codes of the seven box entries, in box order: no line, solid, dashes,
// dots, dash-dot, dash-dot-dot and 15, the toolkit's pen style mask value.
constexpr int kCodes[kCount] = {0, 1, 2, 3, 4, 5, 15};

// Resource path of entry i's picture (":/images/xpm/style01.xpm" for 0).
QString PicturePath(int entry);
// Entry i's picture (60 by 20); a null pixmap for an entry out of range.
QPixmap Picture(int entry);
// The box entry whose code equals the style; -1 when none does.
int EntryOf(int style);

// The pen style a stored code draws with: 0 to 6 are the toolkit's own
// styles; 15 (the style mask, which is no style of its own) and every other
// value draw no line.
Qt::PenStyle PenStyleOf(int style);
// A trace pen of the colour, width and stored style.
QPen TracePen(const QColor& color, int width, int style);

} // namespace LineStyleCodes

#endif // LINESTYLECODES_H
