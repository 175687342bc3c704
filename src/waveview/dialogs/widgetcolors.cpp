/*
 * Reads and sets widget colours through the palette, using whichever role the widget itself names
 * as its background or foreground.
 */
#include "widgetcolors.h"

#include <QPalette>
#include <QWidget>

namespace {
void SetRoleColor(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    if (!widget)
        return;
    // Changing a copy of the current palette keeps the widget's other roles as they are.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::All, role, color);
    widget->setPalette(palette);
}
} // namespace

void SetBackgroundColor(QWidget* widget, const QColor& color)
{
    if (widget)
        SetRoleColor(widget, widget->backgroundRole(), color);
}

void SetForegroundColor(QWidget* widget, const QColor& color)
{
    if (widget)
        SetRoleColor(widget, widget->foregroundRole(), color);
}

QColor GetBackgroundColor(const QWidget* widget)
{
    // A null widget gives an invalid colour.
    return widget ? widget->palette().color(widget->backgroundRole()) : QColor();
}

QColor GetForegroundColor(const QWidget* widget)
{
    return widget ? widget->palette().color(widget->foregroundRole()) : QColor();
}
