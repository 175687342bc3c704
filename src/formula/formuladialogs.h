#ifndef FORMULADIALOGS_H
#define FORMULADIALOGS_H

#include <QStringList>

#include "installedhandler.h"

class CComtradeFile;

// Through this interface the formula computations show their dialogs, so the
// formula engine and the curve calculation need no window. The base class
// is what a program without windows does: nothing is shown and every
// question is cancelled. The application installs the widget dialogs
// (WidgetFormulaDialogs) at start-up; tests install their own.
class FormulaDialogs : public InstalledHandler<FormulaDialogs>
{
public:
    virtual ~FormulaDialogs();

    // The curve table of the computation in CFormulaCompute::current, which
    // the table edits in place; channelNames are the record's analogue
    // channel names.
    virtual void editCurveTable(const QStringList& channelNames);
    // The formula editor on the record; after OK the record holds the
    // derived channels and resultNames their names. True after OK.
    virtual bool editFormulas(CComtradeFile& record, QStringList& resultNames);
};

#endif // FORMULADIALOGS_H
