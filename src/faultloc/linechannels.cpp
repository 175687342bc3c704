/*
 * Assigns a record's analog channels to the six phase roles and hands them back by name, not by
 * index. FindPhaseChannels picks them by kind, phase and circuit; SharedCircuit takes its result
 * and looks each name up again to compare circuits. Both only read the record and keep no state
 * between calls.
 */
#include "linechannels.h"

#include "ccomtradefile.h"
#include "channelproposal.h"

namespace LineChannels {

namespace {

using Kind = ChannelProposal::ChannelKind;

// 0, 1, 2 for phases A, B, C; -1 for none.
int PhaseOf(const CAnaChannel& channel)
{
    const QString phase = channel.m_phase.trimmed().toUpper();
    if (phase.size() == 1 && phase.at(0) >= QLatin1Char('A') && phase.at(0) <= QLatin1Char('C'))
        return phase.at(0).unicode() - 'A';
    // The name must be exactly two characters after trimming, so "IA1" yields -1.
    const QString name = channel.m_name.trimmed().toUpper();
    if (name.size() == 2 && QStringLiteral("IUV").contains(name.at(0))
        && name.at(1) >= QLatin1Char('A') && name.at(1) <= QLatin1Char('C'))
        return name.at(1).unicode() - 'A';
    return -1;
}

} // namespace

std::array<QString, RoleCount> FindPhaseChannels(const CComtradeFile& record)
{
    std::array<QString, RoleCount> names;
    const QList<CAnaChannel>& analogs = record.m_analogs;
    // The first channel of the role's kind and phase, on the circuit when
    // one is given; -1 for none.
    const auto find = [&analogs](int role, const QString* circuit) {
        const Kind kind = role < Ua ? Kind::Current : Kind::Voltage;
        // Roles run A, B, C within each kind: Ub is 4, and 4 % 3 = 1 means phase B.
        const int phase = role % 3;
        for (int c = 0; c < analogs.size(); ++c) {
            const CAnaChannel& channel = analogs.at(c);
            if (ChannelProposal::KindOfChannel(channel) == kind && PhaseOf(channel) == phase
                && (!circuit || ChannelProposal::CircuitOf(channel) == *circuit))
                return c;
        }
        return -1;
    };
    const int first = find(Ia, nullptr);
    const QString circuit = first >= 0 ? ChannelProposal::CircuitOf(analogs.at(first)) : QString();
    for (int role = 0; role < RoleCount; ++role) {
        // Without an Ia there is no circuit to prefer; searching with the empty one would favour
        // channels that name no circuit.
        int c = first >= 0 ? find(role, &circuit) : -1;
        if (c < 0)
            c = find(role, nullptr);
        if (c >= 0)
            names[std::size_t(role)] = analogs.at(c).m_name;
    }
    return names;
}

QString SharedCircuit(const CComtradeFile& record, const std::array<QString, RoleCount>& names)
{
    QString shared;
    for (const QString& name : names) {
        if (name.isEmpty())
            continue;
        QString circuit;
        for (const CAnaChannel& channel : record.m_analogs) {
            if (channel.m_name == name) {
                circuit = ChannelProposal::CircuitOf(channel);
                break;
            }
        }
        // One filled role without a circuit, or with a differing one, empties the whole result:
        // "L1", "L1", "L2" stops at the third.
        if (circuit.isEmpty() || (!shared.isEmpty() && circuit != shared))
            return QString();
        shared = circuit;
    }
    return shared;
}

} // namespace LineChannels
