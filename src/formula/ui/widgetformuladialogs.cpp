/*
 * Runs the two formula dialogs through ExecDialog, each built anew for its call: the curve table
 * edits the current computation directly, the formula editor works on its own record member.
 */
#include "widgetformuladialogs.h"

#include <memory>

#include "cuiseam.h"
#include "formulaeditordlg.h"
#include "formulalistdlg.h"

void WidgetFormulaDialogs::editCurveTable(const QStringList& channelNames)
{
    FormulaListDlg dialog(nullptr);
    dialog.m_ChannelNames.append(channelNames);
    dialog.refreshTable();
    ExecDialog(&dialog);
}

bool WidgetFormulaDialogs::editFormulas(CComtradeFile& record, QStringList& resultNames)
{
    auto dialog = std::make_unique<FormulaEditorDlg>();
    dialog->m_record = record;
    dialog->InitFunctionTable();
    dialog->InitFunctionHelp();
    dialog->InitChannelTable();
    if (ExecDialog(dialog.get()) != QDialog::Accepted)
        return false;
    // Reached only on acceptance; a cancelled editor assigns neither output.
    record = dialog->m_record;
    resultNames = dialog->m_resultNames;
    return true;
}
