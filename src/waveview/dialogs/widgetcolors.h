#ifndef WIDGETCOLORS_H
#define WIDGETCOLORS_H

#include <QColor>

class QWidget;

// Colour of a widget's background or foreground role, in every colour group.
void SetBackgroundColor(QWidget* widget, const QColor& color);
void SetForegroundColor(QWidget* widget, const QColor& color);
QColor GetBackgroundColor(const QWidget* widget);
QColor GetForegroundColor(const QWidget* widget);

#endif // WIDGETCOLORS_H
