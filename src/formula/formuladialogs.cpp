#include "formuladialogs.h"

namespace {

FormulaDialogs& headlessDialogs()
{
    static FormulaDialogs dialogs;
    return dialogs;
}

FormulaDialogs* g_installed = nullptr;

} // namespace

FormulaDialogs::~FormulaDialogs() = default;

void FormulaDialogs::editCurveTable(const QStringList&)
{
}

bool FormulaDialogs::editFormulas(CComtradeFile&, QStringList&)
{
    return false;
}

FormulaDialogs* FormulaDialogs::instance()
{
    return g_installed ? g_installed : &headlessDialogs();
}

void FormulaDialogs::install(FormulaDialogs* dialogs)
{
    g_installed = dialogs;
}
