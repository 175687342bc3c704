#ifndef CHARTFORM_H
#define CHARTFORM_H

#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The pieces the chart attribute dialogs build their forms from in code,
// named and placed as a generated form would make them.

template <typename T>
T* MakeFormWidget(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

template <typename T>
T* MakeFormWidget(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    T* widget = MakeFormWidget<T>(parent, name);
    widget->setGeometry(x, y, w, h);
    return widget;
}

// A label without word wrap, placed by a layout or at the given geometry.
QLabel* MakeFormLabel(QWidget* parent, const char* name);
QLabel* MakeFormLabel(QWidget* parent, const char* name, int x, int y, int w, int h);

// The column of dialog buttons: a vertical box layout on the column widget,
// spacing 6 and no margins; buttons are added top down, each auto-default,
// and the column ends in an expanding spacer of 20 x 20.
QVBoxLayout* MakeButtonColumn(QWidget* column, const char* layoutName);
QPushButton* AddColumnButton(QVBoxLayout* column, const char* name);
void EndButtonColumn(QVBoxLayout* column);

#endif // CHARTFORM_H
