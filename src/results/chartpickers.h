#ifndef CHARTPICKERS_H
#define CHARTPICKERS_H

#include <QColor>
#include <QFont>

class QPushButton;
class QWidget;

// What the charts' attribute dialogs share for their colour and font rows.

// The button gets a fresh palette whose background and foreground roles are
// both the colour, so its face (and its text) show the colour.
void ShowColorOnButton(QPushButton* button, const QColor& color);

// The colour picker (through the seam) opened on the colour, parent the
// dialog, no title. True and the colour changed when the user picked one;
// false and the colour untouched when the picker was cancelled.
bool PickChartColor(QWidget* dialog, QColor& color);

// The font picker, the same way.
bool PickChartFont(QWidget* dialog, QFont& font);

#endif // CHARTPICKERS_H
