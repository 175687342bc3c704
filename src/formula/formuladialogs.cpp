/*
 * Supplies do-nothing defaults: editFormulas answers false and leaves its arguments untouched.
 */
#include "formuladialogs.h"

FormulaDialogs::~FormulaDialogs() = default;

void FormulaDialogs::editCurveTable(const QStringList&)
{
}

bool FormulaDialogs::editFormulas(CComtradeFile&, QStringList&)
{
    return false;
}
