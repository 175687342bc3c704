/*
 * Creates labels and button columns for dialogs built in code. Every widget gets a parent, which
 * then deletes it. A button column is made in order: MakeButtonColumn(), AddColumnButton() for
 * each button, then EndButtonColumn().
 */
#include "chartform.h"

#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

QLabel* MakeFormLabel(QWidget* parent, const char* name)
{
    auto* label = MakeFormWidget<QLabel>(parent, name);
    label->setWordWrap(false);
    return label;
}

QLabel* MakeFormLabel(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    QLabel* label = MakeFormLabel(parent, name);
    label->setGeometry(x, y, w, h);
    return label;
}

QVBoxLayout* MakeButtonColumn(QWidget* column, const char* layoutName)
{
    auto* layout = new QVBoxLayout(column);
    layout->setObjectName(QString::fromLatin1(layoutName));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

QPushButton* AddColumnButton(QVBoxLayout* column, const char* name)
{
    // The parent is the widget the layout was installed on, so callers pass just the layout.
    auto* button = MakeFormWidget<QPushButton>(column->parentWidget(), name);
    button->setAutoDefault(true);
    column->addWidget(button);
    return button;
}

void EndButtonColumn(QVBoxLayout* column)
{
    // The layout takes ownership of the spacer.
    column->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
}
