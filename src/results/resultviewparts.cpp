/*
 * Builds the common frame of a result view: BeginResultView creates the layout, AddResultTabs
 * fills it, and EndResultView sizes the view last, so that the size hint counts the children.
 */
#include "resultviewparts.h"

#include <QHBoxLayout>
#include <QTabWidget>

QHBoxLayout* BeginResultView(QWidget* view, const char* title, const QSize& minimum)
{
    // Changing the flags hides a visible widget, so this belongs before the view is shown.
    view->setWindowFlags(view->windowFlags() | Qt::WindowStaysOnTopHint);
    view->setWindowTitle(QString::fromLatin1(title));
    view->setMinimumSize(minimum);
    return new QHBoxLayout(view);
}

QTabWidget* AddResultTabs(QWidget* view, QHBoxLayout* layout)
{
    auto* tabs = new QTabWidget(view);
    tabs->setGeometry(0, 0, 290, 270);
    tabs->setTabPosition(QTabWidget::South);
    layout->addWidget(tabs);
    return tabs;
}

void EndResultView(QWidget* view, const QSize& initial)
{
    view->resize(initial.expandedTo(view->minimumSizeHint()));
}

QSize ResultViewSizeHint()
{
    return QSize(400, 300);
}
