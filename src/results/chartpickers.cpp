/*
 * Helper functions for attribute dialogs: one paints a button in a colour, the two pickers write
 * the caller's value only once the user has confirmed a choice.
 */
#include "chartpickers.h"

#include <QPalette>
#include <QPushButton>

#include "cuiseam.h"

void ShowColorOnButton(QPushButton* button, const QColor& color)
{
    QPalette palette;
    palette.setColor(button->backgroundRole(), color);
    palette.setColor(button->foregroundRole(), color);
    button->setPalette(palette);
}

bool PickChartColor(QWidget* dialog, QColor& color)
{
    const QColor picked = CUiSeam::instance()->color(color, dialog, QString());
    // An invalid colour counts as cancelled; the font picker uses its ok flag instead.
    if (!picked.isValid())
        return false;
    color = picked;
    return true;
}

bool PickChartFont(QWidget* dialog, QFont& font)
{
    bool ok = false;
    const QFont picked = CUiSeam::instance()->font(&ok, font, dialog, QString());
    if (!ok)
        return false;
    font = picked;
    return true;
}
