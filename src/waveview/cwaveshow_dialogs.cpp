// The wave view's launchers of the grouping, table and grid dialogs.

#include <memory>

#include "canagroupset.h"
#include "canalogueshow.h"
#include "canatableset.h"
#include "ccomtradefile.h"
#include "cdgtgroupset.h"
#include "cdgttableset.h"
#include "cdigitalshow.h"
#include "cgridset.h"
#include "ctimeaxisshow.h"
#include "cuiseam.h"
#include "cwaveshow.h"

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
