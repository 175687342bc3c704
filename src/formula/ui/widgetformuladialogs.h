#ifndef WIDGETFORMULADIALOGS_H
#define WIDGETFORMULADIALOGS_H

#include "formuladialogs.h"

// The formula computations' dialogs as windows: the curve table
// (FormulaListDlg) and the formula editor (FormulaEditorDlg), run through
// the message seam. Installed by the application at start-up
// (FormulaDialogs::install).
class WidgetFormulaDialogs : public FormulaDialogs
{
public:
    void editCurveTable(const QStringList& channelNames) override;
    bool editFormulas(CComtradeFile& record, QStringList& resultNames) override;
};

#endif // WIDGETFORMULADIALOGS_H
