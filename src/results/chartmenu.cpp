#include "chartmenu.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMenu>

QMenu* CreateChartMenu(QWidget* chart, const char* context, bool listShown,
                       const ChartMenuSlots& handlers)
{
    auto* menu = new QMenu(chart);
    QAction* attribute =
        menu->addAction(QCoreApplication::translate(context, "&Attribute"));
    attribute->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    QObject::connect(attribute, &QAction::triggered, chart, handlers.attribute);

    QAction* list = menu->addAction(QCoreApplication::translate(context, "Show in List"));
    list->setCheckable(true);
    list->setChecked(listShown);
    QObject::connect(list, &QAction::triggered, chart, handlers.showList);

    menu->addSeparator();
    QMenu* print = menu->addMenu(QCoreApplication::translate(context, "&Print"));
    for (const char* text : {"&Print to printer", "Print to &file", "Print to fa&x"}) {
        QAction* entry = print->addAction(QString::fromLatin1(text));
        QObject::connect(entry, &QAction::triggered, chart, handlers.print);
    }
    return menu;
}

void ExecChartMenu(QMenu* menu)
{
    menu->exec(QCursor::pos());
    delete menu;
}
