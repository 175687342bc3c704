#ifndef REPORTLINELISTS_H
#define REPORTLINELISTS_H

#include <QList>
#include <QString>
#include <QStringList>

// The per-line parameter lists of the fault report's parameter setting,
// shared by the report dialog (which builds them from the two attribute
// files and the recorder configuration) and its form creportsetdlg (which
// shows one line at a time and swaps the values in and out of its widgets).
//
// Element i of a per-line list belongs to line i of m_locLines. Values are
// the texts the widgets show: numbers as typed, check boxes "true" or
// "false", channel and fault-type choices the text of the chosen entry.
// m_locLines and m_allChannelNames are not per-line lists.
struct ReportLineLists
{
    // The six phase quantities of a channel set, in this order.
    enum Role { Ia, Ib, Ic, Ua, Ub, Uc, RoleCount };

    QStringList m_locFaultTypes;
    QStringList m_locLines;
    QStringList m_allChannelNames;
    // The seven fault phase values.
    QStringList m_ratedVoltage;
    QStringList m_ratedCurrent;
    QStringList m_phaseStartCurrent;
    QStringList m_deltaI0Threshold;
    QStringList m_i0Threshold;
    QStringList m_u0Threshold;
    QStringList m_threePhaseThreshold;
    // The seven fault location values.
    QStringList m_locStartCurrent;
    QStringList m_lineX1;
    QStringList m_lineR1;
    QStringList m_lineX0;
    QStringList m_lineR0;
    QStringList m_lineLength;
    QStringList m_lineK0;
    QStringList m_twoTerminal;
    // The chosen channels of the fault phase page, the local and the
    // opposite side, one list per role.
    QStringList m_phaseChannels[RoleCount];
    QStringList m_localChannels[RoleCount];
    QStringList m_oppositeChannels[RoleCount];
    // The channels offered for each role: per line from the recorder
    // configuration, or every analogue channel when it has no component.
    QStringList m_phaseCandidates[RoleCount];
    QStringList m_localCandidates[RoleCount];
    QStringList m_oppositeCandidates[RoleCount];
    // The switching and phase-shifting settings of the two sides.
    QStringList m_localSwitching;
    QStringList m_localShiftAngle;
    QStringList m_oppositeSwitching;
    QStringList m_oppositeShiftAngle;

    // m_ratedVoltage .. m_threePhaseThreshold.
    QList<QStringList*> PhaseValueLists();
    // m_locStartCurrent, m_lineX1, m_lineR1, m_lineX0, m_lineR0,
    // m_lineLength, m_lineK0.
    QList<QStringList*> LocationValueLists();
    // m_localSwitching, m_localShiftAngle, m_oppositeSwitching,
    // m_oppositeShiftAngle.
    QList<QStringList*> SwitchingLists();
    // The eighteen chosen-channel lists: phase, local, opposite, each Ia .. Uc.
    QList<QStringList*> ChosenChannelLists();
    // The eighteen candidate lists in the same order.
    QList<QStringList*> CandidateLists();
};

// The name of a role as keys and labels show it: "Ia" .. "Uc" (the same in
// every language).
inline QLatin1String RoleName(int role)
{
    static const char* const names[ReportLineLists::RoleCount] = {"Ia", "Ib", "Ic",
                                                                  "Ua", "Ub", "Uc"};
    return QLatin1String(names[role]);
}

// Puts the text at `index`, lengthening the list with empty texts when it
// is shorter; a negative index stores nothing.
inline void StoreLineValue(QStringList& list, int index, const QString& text)
{
    if (index < 0)
        return;
    while (list.size() <= index)
        list.append(QString());
    list[index] = text;
}

// Appends `value` until the list holds `count` elements.
inline void PadLineList(QStringList& list, int count, const QString& value)
{
    while (list.size() < count)
        list.append(value);
}

#endif // REPORTLINELISTS_H
