// TEMPORARY stand-in for the post-load preparation, which lives on another
// branch; it computes only the analogue maxima and the line frequency
// default, so that opening a record works here. Delete this file when the
// real preparation is merged.

#include "ccomtradefile.h"

void CComtradeFile::PrepareAfterLoad()
{
    ComputeTimeBase();
    m_analogMax.resize(m_analogs.size());
    for (int i = 0; i < m_analogs.size(); ++i)
        m_analogMax[i] = m_analogs.at(i).GetMaxAbs(0, 0.0);
    if (!(m_lineFreq > 0.0))
        m_lineFreq = 50.0;
}

bool CComtradeFile::UnfoldLowRateSegments()
{
    return true;
}
