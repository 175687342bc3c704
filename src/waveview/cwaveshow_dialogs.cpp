// The wave view's launchers of the grouping, table, grid and mark dialogs.

#include <memory>

#include "canagroupset.h"
#include "canalogueshow.h"
#include "canatableset.h"
#include "ccomtradefile.h"
#include "cdgtgroupset.h"
#include "cdgttableset.h"
#include "cdigitalshow.h"
#include "cgridset.h"
#include "clabelbrowser.h"
#include "clabelsetdlg.h"
#include "ctimeaxisshow.h"
#include "cuiseam.h"
#include "cwaveshow.h"
#include "safecast.h"

namespace {

// Runs the dialog through the seam and destroys it afterwards; true when
// it was accepted.
bool RunDialog(std::unique_ptr<QDialog> dialog)
{
    return ExecDialog(dialog.get()) == QDialog::Accepted;
}

} // namespace

bool CWaveShow::AnaGroupSet()
{
    if (!m_pComtradeFile)
        return false;
    if (RunDialog(std::make_unique<CAnaGroupSet>(m_pComtradeFile, this))) {
        UpdateShow(PartAnaAxis);
        UpdateShow(PartAnalogue);
    }
    return true;
}

bool CWaveShow::DgtGroupSet()
{
    if (!m_pComtradeFile)
        return false;
    if (RunDialog(std::make_unique<CDgtGroupSet>(m_pComtradeFile, this))) {
        UpdateShow(PartDgtNames);
        UpdateShow(PartDigital);
    }
    return true;
}

bool CWaveShow::AnaTableSet()
{
    if (!m_pComtradeFile)
        return false;
    if (RunDialog(std::make_unique<CAnaTableSet>(m_pComtradeFile, this))) {
        UpdateShow(PartAnaAxis);
        UpdateShow(PartAnalogue);
    }
    return true;
}

bool CWaveShow::DgtTableSet()
{
    if (!m_pComtradeFile)
        return false;
    if (RunDialog(std::make_unique<CDgtTableSet>(m_pComtradeFile, this))) {
        UpdateShow(PartDgtNames);
        UpdateShow(PartDigital);
    }
    return true;
}

bool CWaveShow::GridSet()
{
    if (!m_pComtradeFile)
        return false;
    if (RunDialog(std::make_unique<CGridSet>(m_pComtradeFile, this))) {
        // The sample width and the row heights size the panes' content.
        m_pAnalogueShow->UpdateScrollRange();
        m_pDigitalShow->UpdateScrollRange();
        m_pTimeAxisShow->UpdateScrollRange();
        for (int part = PartAnaAxis; part <= PartTimeAxis; ++part)
            UpdateShow(part);
    }
    return true;
}

// ---- Marks ----------------------------------------------------------------

void CWaveShow::AddLabel()
{
    if (!m_pComtradeFile)
        return;
    WAVELABEL label;
    // Line C's time in whole milliseconds, truncated toward zero.
    label.m_time = TruncToInt(m_pComtradeFile->m_showAttr.m_lineCTime);
    auto dialog = std::make_unique<CLabelSetDlg>(this);
    dialog->SetLabel(m_pComtradeFile, &label);
    if (ExecDialog(dialog.get()) != QDialog::Accepted)
        return;
    m_pComtradeFile->m_labels.append(label);
    MarksChanged();
}

void CWaveShow::LabelList()
{
    if (!m_pComtradeFile)
        return;
    auto dialog = std::make_unique<CLabelBrowser>(this);
    dialog->SetLabels(m_pComtradeFile, m_pComtradeFile->m_labels);
    dialog->RefreshList();
    if (ExecDialog(dialog.get()) != QDialog::Accepted)
        return;
    m_pComtradeFile->m_labels = dialog->m_labels;
    MarksChanged();
}

void CWaveShow::MarksChanged()
{
    // The panes keep their picks as positions in the list; after a change a
    // position may name another mark or none.
    m_pAnalogueShow->DropLabelPick();
    m_pDigitalShow->DropLabelPick();
    UpdateShow(PartAnalogue);
    UpdateShow(PartDigital);
}

void CWaveShow::OnAddLabel()
{
    AddLabel();
}

void CWaveShow::OnLabelList()
{
    LabelList();
}
