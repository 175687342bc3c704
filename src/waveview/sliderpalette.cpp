/*
 * Builds the palette by value from fixed colours, with only the text and base colours taken from
 * the caller. Each role set here is written to the active, inactive and disabled groups alike, so
 * losing focus or being disabled changes none of these colours in the palette.
 */
#include "sliderpalette.h"

QPalette SliderPalette(const QColor& text, const QColor& base)
{
    // Starts as a default palette, so roles the loop does not set keep what Qt gives them there.
    QPalette pal;
    const QPalette::ColorGroup groups[] = {QPalette::Active, QPalette::Inactive,
                                           QPalette::Disabled};
    for (QPalette::ColorGroup g : groups) {
        pal.setColor(g, QPalette::WindowText, QColor(0, 170, 127));
        pal.setColor(g, QPalette::Button, QColor(236, 233, 216));
        pal.setColor(g, QPalette::Light, QColor(255, 255, 255));
        pal.setColor(g, QPalette::Midlight, QColor(241, 239, 226));
        pal.setColor(g, QPalette::Dark, QColor(172, 168, 153));
        pal.setColor(g, QPalette::Mid, QColor(157, 155, 143));
        pal.setColor(g, QPalette::Text, text);
        pal.setColor(g, QPalette::BrightText, QColor(255, 255, 255));
        pal.setColor(g, QPalette::ButtonText, QColor(0, 0, 0));
        pal.setColor(g, QPalette::Base, base);
        pal.setColor(g, QPalette::Window, QColor(255, 255, 255));
        pal.setColor(g, QPalette::Shadow, QColor(113, 111, 100));
        pal.setColor(g, QPalette::Highlight, QColor(49, 106, 197));
        pal.setColor(g, QPalette::HighlightedText, QColor(255, 255, 255));
        pal.setColor(g, QPalette::Link, QColor(0, 0, 255));
        pal.setColor(g, QPalette::LinkVisited, QColor(255, 0, 255));
    }
    return pal;
}
