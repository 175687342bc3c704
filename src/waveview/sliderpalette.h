#ifndef SLIDERPALETTE_H
#define SLIDERPALETTE_H

#include <QColor>
#include <QPalette>

// The palette of the slider handles, the same in every colour group; the
// two handle classes differ only in their text and base colours.
QPalette SliderPalette(const QColor& text, const QColor& base);

#endif // SLIDERPALETTE_H
