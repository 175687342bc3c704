#ifndef CHARTMENU_H
#define CHARTMENU_H

#include <QString>
#include <functional>

class QMenu;
class QWidget;

// The right-click menu of the bar, pie and impedance charts:
//   "&Attribute" (Ctrl+A)   opens the chart's attribute dialog
//   "Show in List"          checkable, checked while the table form is shown;
//                           switches between drawing and table
//   ---------
//   "&Print" >  "&Print to printer", "Print to &file", "Print to fa&x"
// "Print to printer" runs the chart's print routine (the print dialog, then
// the chart on one page); "Print to file" writes the chart to a PDF file
// the user names, under the document name given; "Print to fax" stays
// disabled (the program sends no faxes).
// The first three texts are translated in the chart's own context; the three
// print entries stay as they are. The sub-menu is a child of the menu, so
// deleting the menu disposes of both.
struct ChartMenuSlots
{
    std::function<void()> attribute;
    std::function<void()> showList;
    std::function<void()> print;
};

// A new menu owned by the chart (the caller deletes it). The actions call the
// slots with the chart as their context, so none fires after the chart is gone.
QMenu* CreateChartMenu(QWidget* chart, const char* context, bool listShown,
                       const ChartMenuSlots& handlers, const QString& documentName);

// Runs the menu modally at the mouse cursor's screen position, then deletes it.
void ExecChartMenu(QMenu* menu);

#endif // CHARTMENU_H
