#ifndef LINECHANNELS_H
#define LINECHANNELS_H

#include <QString>
#include <array>

class CComtradeFile;

// The phase channels of a line found in a record that names no line (no
// recorder configuration): Ia, Ib, Ic, Ua, Ub, Uc, in that order.
//
// Currents and voltages are told apart as the channel proposal does
// (ChannelProposal::KindOfChannel: by unit, name or ratio); a channel's
// circuit is its circuit field unless that holds a unit
// (ChannelProposal::CircuitOf); its phase is the configuration's phase field "A", "B" or
// "C", or, where that field names none of them, the last letter of a name of
// the form I/U/V + phase ("Ia", "UB", "Vc", ...). The first current of phase
// A opens the line and fixes its circuit; each other role takes the first
// channel of its kind and phase on the same circuit, or, when that circuit
// has none, the first of its kind and phase anywhere. A role that no channel
// fills stays empty.
namespace LineChannels {

enum Role { Ia, Ib, Ic, Ua, Ub, Uc, RoleCount };

std::array<QString, RoleCount> FindPhaseChannels(const CComtradeFile& record);

// The circuit that the found channels share, empty when they name none or
// several.
QString SharedCircuit(const CComtradeFile& record, const std::array<QString, RoleCount>& names);

} // namespace LineChannels

#endif // LINECHANNELS_H
