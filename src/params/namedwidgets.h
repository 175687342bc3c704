#ifndef NAMEDWIDGETS_H
#define NAMEDWIDGETS_H

#include <QString>

class QWidget;

// Construction helpers of the dialogs whose forms are built in code: every
// widget and layout carries the object name of the member that holds it.

template <class Widget>
Widget* newNamed(QWidget* parent, const QString& name)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    return widget;
}

template <class Layout>
Layout* newLayout(const QString& name)
{
    auto* layout = new Layout;
    layout->setObjectName(name);
    return layout;
}

#endif // NAMEDWIDGETS_H
