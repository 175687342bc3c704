#ifndef CHARTSUPPORT_H
#define CHARTSUPPORT_H

// Pixel, menu and dialog helpers shared by the chart tests.

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QList>
#include <QMenu>
#include <QPushButton>
#include <QRect>
#include <QWidget>
#include <functional>

#include "quilltest.h"

namespace ChartTest {

inline QImage Grab(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline int CountColor(const QImage& image, const QColor& color, QRect area = QRect())
{
    if (area.isNull())
        area = image.rect();
    area &= image.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == color;
    return n;
}

// Pixels of the area in none of the given colours (text, for instance).
inline int CountOther(const QImage& image, const QRect& area, const QList<QColor>& known)
{
    const QRect a = area & image.rect();
    int n = 0;
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x)
            n += !known.contains(image.pixelColor(x, y));
    return n;
}

template <typename Predicate>
int CountWhere(const QImage& image, const QRect& area, Predicate predicate)
{
    const QRect a = area & image.rect();
    int n = 0;
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x)
            n += predicate(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

// Runs a chart's attribute dialog through the seam: `open` makes the chart
// run it, `user` plays the user on it and returns its result. Dialogs of
// other classes are rejected.
template <typename Dialog>
void RunChartDialog(const std::function<void()>& open, const std::function<int(Dialog&)>& user)
{
    QuillTest::seam().dialogHandler = [&user](QDialog* dialog) {
        auto* own = qobject_cast<Dialog*>(dialog);
        return own ? user(*own) : int(QDialog::Rejected);
    };
    open();
    QuillTest::seam().dialogHandler = nullptr;
}

// Clicks the button; the dialog's result afterwards.
inline int Click(QPushButton* button, QDialog& dialog)
{
    QTest::mouseClick(button, Qt::LeftButton);
    return dialog.result();
}

// The colour a chart dialog shows on a colour button.
inline QColor ButtonColor(const QPushButton* button)
{
    return button->palette().color(button->backgroundRole());
}

// The menu's entry with this text, or null.
inline QAction* Entry(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace ChartTest

#endif // CHARTSUPPORT_H
