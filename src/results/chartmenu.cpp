/*
 * Builds a chart's context menu and runs it. Choices go to the handlers the chart supplies, except
 * printing to a file, which is handled here.
 */
#include "chartmenu.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMenu>

#include "printoutput.h"

QMenu* CreateChartMenu(QWidget* chart, const char* context, bool listShown,
                       const ChartMenuSlots& handlers, const QString& documentName)
{
    auto* menu = new QMenu(chart);
    QAction* attribute =
        menu->addAction(QCoreApplication::translate(context, "&Attribute"));
    attribute->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    QObject::connect(attribute, &QAction::triggered, chart, handlers.attribute);

    QAction* list = menu->addAction(QCoreApplication::translate(context, "Show in List"));
    list->setCheckable(true);
    // setChecked() does not emit triggered, so showing the current state never runs the handler.
    list->setChecked(listShown);
    QObject::connect(list, &QAction::triggered, chart, handlers.showList);

    menu->addSeparator();
    QMenu* print = menu->addMenu(QCoreApplication::translate(context, "&Print"));
    QAction* toPrinter = print->addAction(QStringLiteral("&Print to printer"));
    QObject::connect(toPrinter, &QAction::triggered, chart, handlers.print);
    QAction* toFile = print->addAction(QStringLiteral("Print to &file"));
    // The name is captured by value, because the lambda outlives this call and its reference
    // parameter.
    QObject::connect(toFile, &QAction::triggered, chart, [chart, documentName] {
        PrintOutput::PrintWidget(chart, PrintOutput::Target::File, documentName);
    });
    print->addAction(QStringLiteral("Print to fa&x"))->setEnabled(false);
    return menu;
}

void ExecChartMenu(QMenu* menu)
{
    // exec() blocks until the menu closes, so the delete comes after the choice; the caller's
    // pointer is invalid from then on.
    menu->exec(QCursor::pos());
    delete menu;
}
