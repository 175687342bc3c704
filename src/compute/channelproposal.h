#ifndef CHANNELPROPOSAL_H
#define CHANNELPROPOSAL_H

#include <QString>
#include <QVector>

#include <array>

class CAnaChannel;
class CComtradeFile;

// The channels and rated values a three-phase analysis proposes for a record
// that names no line of its own (no recorder configuration): one bay's three
// phase currents, the three phase voltages of its circuit or its bus, and
// the rated voltage and current the thresholds of the fault phase selection
// scale with. Pure functions of the record, shared by every parameter
// dialog and by the fault report, so they all propose the same bay.
//
// Channel kinds come from the unit the configuration file gives
// (m_fileUnit), or where it says nothing from the channel's name and its
// transformer ratio (KindOfChannel).
//
// A three-phase set is three channels of one kind, one of phase A, B and C,
// that share a name stem and a circuit (CircuitOf): the stem is the
// name, in capitals, with the phase letter taken out ("L2 IA", "L2 IB",
// "L2 IC" share "L2 I?"). A channel's phase letter is any A, B or C of its
// name; where its phase field names a phase, only that letter, and a name
// without that letter goes by its circuit alone. The first channel of each
// phase, in record order, makes the set; sets come in the order of their
// first channel. Channels that carry no signal (every sample alike, or no
// sample at all: a spare input) make no set.
namespace ChannelProposal {

// A channel's kind. First by the unit its configuration line gives, in any
// letter case and with any metric prefix (k, m, M, µ, кило, мк, 千, ...),
// blanks ignored, the first of "secondary/primary" units ("В/кВ") read:
// amperes ("A", "Amps", "ampere", Cyrillic "А", "ампер", "安") make a
// current, volts ("V", "Volts", Cyrillic "В", "вольт", "伏") a voltage, a
// unit of another quantity ("Hz", "kW", "Ohm", "Mvar", "%", ...) neither.
// Where the unit is empty or unknown, by the name: its first word that is
// I, U or V with up to two phase or residual letters and a number ("Ia",
// "L2 IB", "UAB", "3I0"; Cyrillic lookalike letters read as Latin) makes
// a current (I) or a voltage (U, V). Where the name says nothing either,
// by the transformer ratio: a secondary rating of 1 or 5 is a current
// transformer's, one of 50 to 250 a voltage transformer's.
enum class ChannelKind { Other, Current, Voltage };
ChannelKind KindOfChannel(const CAnaChannel& channel);

// The channel's circuit field, trimmed; empty where the field holds a unit
// ("kA": recorders that leave out a field shift the unit into it), which
// names no circuit.
QString CircuitOf(const CAnaChannel& channel);

enum Role { Ia, Ib, Ic, Ua, Ub, Uc, RoleCount };

// Positions in the record's analogue list of the channels of phases A, B
// and C.
struct PhaseSet
{
    std::array<int, 3> channels{{-1, -1, -1}};
    QString circuit;
    // The stem without the phase letter and the quantity letter (I, U or V)
    // before it: the bay the set belongs to ("L2 ?" for "L2 IA").
    QString bay;
};

// The three-phase sets of currents (currents true) or voltages.
QVector<PhaseSet> PhaseSets(const CComtradeFile& record, bool currents);

struct Proposal
{
    // Channel names and positions of Ia .. Uc; empty and -1 where no set is
    // proposed (the currents and the voltages each come whole or not at all).
    std::array<QString, RoleCount> names;
    std::array<int, RoleCount> channels{{-1, -1, -1, -1, -1, -1}};
    // Rated phase voltage Un and rated current In in the channels' own
    // values (raw x a + b: primary or secondary, V or kV, as the file gives
    // them); 0 where the record gives none.
    double ratedVoltage = 0.0;
    double ratedCurrent = 0.0;
    // The fault phase selection's starting current: In / 50, in the same
    // proportion to In as its default 0.1 A to 5 A (a fixed 0.1 would be
    // noise on primary amperes); 0 without In.
    double startCurrent = 0.0;
    // First sample of the fault: where the proposed currents begin to change
    // (0 when they do not).
    int inception = 0;

    bool HasCurrents() const { return channels[Ia] >= 0; }
    bool HasVoltages() const { return channels[Ua] >= 0; }
};

// The proposal for the record:
//  - the bay: the only current set, or of several the one whose currents
//    change most from one cycle to the next (in primary amperes, so bays of
//    different transformer ratios compare): the faulted one;
//  - its voltages: the voltage set of its circuit, else of its bay stem
//    ("L2 UA" for "L2 IA"), else the first voltage set (the bus);
//  - the inception: the first sample at which the bay's change exceeds a
//    fifth of its largest;
//  - Un: the voltage transformer's rated phase voltage on the side the
//    values are given in (brought to the file's unit; a ratio written
//    between phases, 220000/100, gives its 1/sqrt 3 share, one written to
//    earth, 127017/57.735, itself: whichever the measured voltage below
//    lies nearer to), where the configuration gives a ratio; otherwise the
//    mean r.m.s. value of the three voltages over the cycle that ends half
//    a cycle before the inception (the record's first cycle when there is
//    none so early);
//  - In: the current transformer's rating on the side the values are given
//    in (the .CFG primary rating for primary values, the secondary one for
//    secondary values, in amperes, brought to the file's unit), where the
//    configuration gives a ratio; otherwise the mean r.m.s. value of the
//    three currents over that same pre-fault cycle.
Proposal Propose(const CComtradeFile& record);

// What a computation's dialog opens on for a record without recorder
// configuration: the six names Ia .. Uc stay when each names a channel of
// the record (the choice of an earlier run on a record of the same
// recorder); otherwise the proposed currents and voltages replace them,
// each three where proposed. Nothing changes for a record with a recorder
// configuration, whose components name the channels. True when it
// proposed.
bool ProposeInto(const CComtradeFile& record, const std::array<QString*, RoleCount>& names);

// The set's own measured residual channel (currents true: 3I0, else 3U0):
// a channel of the set's kind, not one of its three, named by a residual
// word (3I0, I0, IN or IX; 3U0, U0, UN, UX or V0, ... for voltages, any
// case) that either shares the set's circuit or stands where the phase
// letter stands in the set's bay ("L2 3I0" for "L2 IA", "3I0" for "IA");
// its position in the record's analogue list, -1 where the set has none.
int ResidualChannel(const CComtradeFile& record, const PhaseSet& set, bool currents);

} // namespace ChannelProposal

#endif // CHANNELPROPOSAL_H
