/*
 * Hands out the struct's lists as ordered runs of pointers that can be looped over by position.
 * The pointers lead into the object itself, so writes through them change its lists and they
 * dangle once it is gone.
 */
#include "reportlinelists.h"

QList<QStringList*> ReportLineLists::PhaseValueLists()
{
    return {&m_ratedVoltage, &m_ratedCurrent, &m_phaseStartCurrent, &m_deltaI0Threshold,
            &m_i0Threshold,  &m_u0Threshold,  &m_threePhaseThreshold};
}

QList<QStringList*> ReportLineLists::LocationValueLists()
{
    return {&m_locStartCurrent, &m_lineX1,     &m_lineR1, &m_lineX0,
            &m_lineR0,          &m_lineLength, &m_lineK0};
}

QList<QStringList*> ReportLineLists::SwitchingLists()
{
    return {&m_localSwitching, &m_localShiftAngle, &m_oppositeSwitching, &m_oppositeShiftAngle};
}

namespace {

// Each argument points to the first of RoleCount lists; a role of set s lands at s * RoleCount +
// role, so local Ub is 1 * 6 + 4 = 10.
QList<QStringList*> ThreeSets(QStringList* first, QStringList* second, QStringList* third)
{
    QList<QStringList*> lists;
    for (QStringList* set : {first, second, third}) {
        for (int role = 0; role < ReportLineLists::RoleCount; ++role)
            lists.append(&set[role]);
    }
    return lists;
}

} // namespace

QList<QStringList*> ReportLineLists::ChosenChannelLists()
{
    return ThreeSets(m_phaseChannels, m_localChannels, m_oppositeChannels);
}

QList<QStringList*> ReportLineLists::CandidateLists()
{
    return ThreeSets(m_phaseCandidates, m_localCandidates, m_oppositeCandidates);
}
