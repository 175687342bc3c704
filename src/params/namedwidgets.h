#ifndef NAMEDWIDGETS_H
#define NAMEDWIDGETS_H

#include <QFont>
#include <QString>
#include <QWidget>

// Construction helpers of the dialogs whose forms are built in code: every
// widget and layout carries the object name of the member that holds it.

template <class Widget>
Widget* newNamed(QWidget* parent, const QString& name)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    return widget;
}

// A named widget at a fixed place inside its parent.
template <class Widget>
Widget* newPlaced(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    auto* widget = newNamed<Widget>(parent, QLatin1String(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

// Shows the widget's text in bold.
inline void makeBold(QWidget* widget)
{
    QFont bold(widget->font());
    bold.setBold(true);
    widget->setFont(bold);
}

template <class Layout>
Layout* newLayout(const QString& name)
{
    auto* layout = new Layout;
    layout->setObjectName(name);
    return layout;
}

// Widens a widget of fixed width to the width its text needs; called once
// the texts are set.
inline void widenFixedToText(QWidget* widget)
{
    widget->setFixedWidth(qMax(widget->maximumWidth(), widget->sizeHint().width()));
}

// A minimum size set on a widget replaces the minimum its layout needs;
// this raises it to that need, so the layout never squeezes a text.
inline void growMinimumToLayout(QWidget* widget)
{
    widget->setMinimumSize(widget->minimumSize().expandedTo(widget->minimumSizeHint()));
}

#endif // NAMEDWIDGETS_H
