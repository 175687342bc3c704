#include "channelproposal.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "ccomtradefile.h"
#include "computekernels.h"
#include "segmentwalk.h"
#include "systemfrequency.h"
#include "texthelpers.h"

namespace ChannelProposal {

namespace {

// What a unit text says, in the proposal's kinds (see ReadUnitText).
struct UnitReading
{
    ChannelKind kind = ChannelKind::Other;
    double factor = 1.0;
    bool known = false;
};

UnitReading ReadUnit(const QString& text)
{
    UnitReading reading;
    UnitQuantity quantity = UnitQuantity::Other;
    reading.known = ReadUnitText(text, quantity, reading.factor);
    reading.kind = quantity == UnitQuantity::Current   ? ChannelKind::Current
                   : quantity == UnitQuantity::Voltage ? ChannelKind::Voltage
                                                       : ChannelKind::Other;
    return reading;
}

// Latin letters for their Cyrillic lookalikes in channel names ("Іа").
QString LatinLookalikes(QString name)
{
    static const QString kCyrillic =
        QStringLiteral("\u0410\u0412\u0421\u0406\u0430\u0432\u0441\u0456");
    static const QString kLatin = QStringLiteral("ABCIabci");
    for (QChar& c : name) {
        const int i = kCyrillic.indexOf(c);
        if (i >= 0)
            c = kLatin.at(i);
    }
    return name;
}

// The kind a channel's name gives: its first word that is I, U or V with
// at most two phase or residual letters and a number ("Ia", "L2 IB",
// "UAB", "3I0", "IN", "Ua1"), I a current, U or V a voltage.
ChannelKind KindOfName(const QString& name)
{
    static const QRegularExpression kWord(
        QStringLiteral("^3?([IUV])[ABCN0]{0,2}\\d*$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kSeparators(QStringLiteral("[^\\p{L}\\p{N}]+"));
    const QStringList words = LatinLookalikes(name).split(kSeparators, Qt::SkipEmptyParts);
    for (const QString& word : words) {
        const QRegularExpressionMatch match = kWord.match(word);
        if (match.hasMatch())
            return match.captured(1).compare(QLatin1String("I"), Qt::CaseInsensitive) == 0
                       ? ChannelKind::Current
                       : ChannelKind::Voltage;
    }
    return ChannelKind::Other;
}

// The kind a transformer ratio gives: a secondary rating of 1 or 5 is a
// current transformer's, one of 50 to 250 a voltage transformer's (100,
// 110 or 120 V between phases, 57.7 to 69.3 V to earth). A ratio of 1 to 1
// is no transformer.
ChannelKind KindOfRatio(const CAnaChannel& channel)
{
    const double primary = channel.m_primary;
    const double secondary = channel.m_secondary;
    if (!(primary > 0.0) || !(secondary > 0.0) || primary == secondary)
        return ChannelKind::Other;
    if (std::abs(secondary - 1.0) < 1e-6 || std::abs(secondary - 5.0) < 1e-6)
        return ChannelKind::Current;
    if (secondary >= 50.0 && secondary <= 250.0)
        return ChannelKind::Voltage;
    return ChannelKind::Other;
}

} // namespace

ChannelKind KindOfChannel(const CAnaChannel& channel)
{
    const UnitReading unit = ReadUnit(channel.m_fileUnit);
    if (unit.known)
        return unit.kind;
    const ChannelKind byName = KindOfName(channel.m_name);
    return byName != ChannelKind::Other ? byName : KindOfRatio(channel);
}

QString CircuitOf(const CAnaChannel& channel)
{
    const QString circuit = channel.m_circuit.trimmed();
    return ReadUnit(circuit).known ? QString() : circuit;
}

namespace {

using Kind = ChannelKind;

// 0, 1, 2 for the letters A, B, C in either case; -1 for any other.
int PhaseOfLetter(QChar c)
{
    const QChar upper = c.toUpper();
    return upper >= QLatin1Char('A') && upper <= QLatin1Char('C') ? upper.unicode() - 'A' : -1;
}

// Every sample alike (or none): a spare input, or one switched off.
bool CarriesNoSignal(const CAnaChannel& channel)
{
    const QVector<int>& raw = channel.m_raw;
    return std::all_of(raw.begin(), raw.end(), [&raw](int v) { return v == raw.first(); });
}

// One way a channel may belong to a set: the key its set mates share, its
// phase, and the bay the key stands for.
struct Membership
{
    QString key;
    int phase = -1;
    QString bay;
};

QVector<Membership> MembershipsOf(const CAnaChannel& channel)
{
    QVector<Membership> out;
    const QString circuit = CircuitOf(channel);
    const QString field = channel.m_phase.trimmed();
    const int fieldPhase = field.size() == 1 ? PhaseOfLetter(field.at(0)) : -1;
    const QString name = channel.m_name.trimmed().toUpper();
    for (int i = 0; i < name.size(); ++i) {
        const int phase = PhaseOfLetter(name.at(i));
        if (phase < 0 || (fieldPhase >= 0 && phase != fieldPhase))
            continue;
        QString stem = name;
        stem[i] = QLatin1Char('?');
        QString bay = stem;
        if (i > 0 && QStringLiteral("IUV").contains(bay.at(i - 1)))
            bay.remove(i - 1, 1);
        out.append({circuit + QLatin1Char('\n') + stem, phase, bay});
    }
    // A phase field that the name does not spell: the circuit alone.
    if (fieldPhase >= 0 && out.isEmpty())
        out.append({circuit + QLatin1Char('\n'), fieldPhase, QString()});
    return out;
}

QVector<PhaseSet> SetsOf(const CComtradeFile& record, Kind kind)
{
    QHash<QString, PhaseSet> groups;
    QStringList order;
    const QList<CAnaChannel>& analogs = record.m_analogs;
    for (int c = 0; c < analogs.size(); ++c) {
        const CAnaChannel& channel = analogs.at(c);
        if (KindOfChannel(channel) != kind || CarriesNoSignal(channel))
            continue;
        for (const Membership& m : MembershipsOf(channel)) {
            auto it = groups.find(m.key);
            if (it == groups.end()) {
                PhaseSet set;
                set.circuit = CircuitOf(channel);
                set.bay = m.bay;
                it = groups.insert(m.key, set);
                order.append(m.key);
            }
            int& slot = it->channels[std::size_t(m.phase)];
            if (slot < 0)
                slot = c;
        }
    }
    QVector<PhaseSet> whole;
    for (const QString& key : qAsConst(order)) {
        const PhaseSet set = groups.value(key);
        if (std::all_of(set.channels.begin(), set.channels.end(), [](int c) { return c >= 0; }))
            whole.append(set);
    }
    // In the order of their first channel; the same three channels reached
    // by two keys are one set.
    const auto first = [](const PhaseSet& set) {
        return *std::min_element(set.channels.begin(), set.channels.end());
    };
    std::stable_sort(whole.begin(), whole.end(),
                     [&first](const PhaseSet& x, const PhaseSet& y) { return first(x) < first(y); });
    QVector<PhaseSet> sets;
    for (const PhaseSet& set : qAsConst(whole)) {
        if (std::none_of(sets.begin(), sets.end(),
                         [&set](const PhaseSet& s) { return s.channels == set.channels; }))
            sets.append(set);
    }
    return sets;
}

// What a current channel's values are multiplied by to be primary amperes.
double PrimaryAmperes(const CAnaChannel& channel)
{
    double factor = ReadUnit(channel.m_fileUnit).factor;
    if (channel.m_ps == 2 && channel.m_primary > 0.0 && channel.m_secondary > 0.0)
        factor *= channel.m_primary / channel.m_secondary;
    return factor;
}

// The transformer's rating on the side of the channel's values (the .CFG
// primary rating for primary values, the secondary one for secondary
// values), in amperes or volts; 0 where the configuration gives no ratio
// (none, or 1 to 1).
double SideRating(const CAnaChannel& channel)
{
    if (!(channel.m_primary > 0.0) || !(channel.m_secondary > 0.0)
        || channel.m_primary == channel.m_secondary)
        return 0.0;
    return channel.m_ps == 1 ? channel.m_primary : channel.m_ps == 2 ? channel.m_secondary : 0.0;
}

// The current transformer's rating on the side of the channel's values, in
// the channel's unit; 0 without a ratio.
double Rating(const CAnaChannel& channel)
{
    const double value = SideRating(channel) / ReadUnit(channel.m_fileUnit).factor;
    return std::isfinite(value) ? value : 0.0;
}

// The voltage transformer's rated phase voltage on the side of the
// channel's values, in the channel's unit; 0 without a ratio. Ratios are
// written between phases (220000/100) or to earth (127017/57.735): the
// rating is taken as a phase voltage where the measured one (measured, in
// the channel's unit, 0 when unknown) lies nearer to it than to its
// 1/sqrt 3 share, else as the voltage between phases.
double VoltageRating(const CAnaChannel& channel, double measured)
{
    double value = SideRating(channel) / ReadUnit(channel.m_fileUnit).factor;
    if (!std::isfinite(value) || !(value > 0.0))
        return 0.0;
    // Nearer on a logarithmic scale: the boundary lies at 3^(-1/4) of the
    // rating, halfway between 1 and 1/sqrt 3.
    if (measured > 0.0 && measured < value / std::pow(3.0, 0.25))
        value /= std::sqrt(3.0);
    return value;
}

// The one-cycle change of the set's currents, sample by sample: the sum over
// the phases of |i(k) - i(k - one cycle)| in primary amperes, handed to
// visit(k, changes, n) a block at a time, changes[j] that of sample k + j
// (k counted from the record's first sample), in order of k, for every
// sample that has a cycle before it in its segment; a segment with too few
// samples a cycle has none. The point one cycle back is read between
// samples where a cycle holds no whole number of them, so a steady load
// leaves no change. The values are read a block at a time into buffers used
// again for every block (the record is not copied whole), and the walk stops
// where visit returns false, so a search reads only as far as it must.
template <typename Visit>
void WalkChange(const CComtradeFile& record, const SegmentTable& table, const PhaseSet& set,
                Visit visit)
{
    // Blocks small enough to stay in the cache, whose buffers the heap
    // hands out again without fresh pages, but long against the cycle that
    // each reads again before it.
    constexpr int kBlock = 1 << 12;
    std::vector<double> values[3];
    std::vector<double> changes;
    double factors[3];
    for (int p = 0; p < 3; ++p)
        factors[p] = PrimaryAmperes(record.m_analogs.at(set.channels[std::size_t(p)]));
    for (int q = 0; q < table.size(); ++q) {
        const int count = table.counts.at(q);
        const int rate = table.rates.at(q);
        const int offset = table.offsets.at(q);
        if (!SystemFrequency::EnoughCycleSamples(rate, table.systemHz))
            continue;
        const double cycle = SystemFrequency::ExactCycleSamples(rate, table.systemHz);
        const ComputeKernels::FixedDelay cycleBefore(-cycle);
        const int firstK = int(std::ceil(cycle));
        if (count <= firstK)
            continue;
        // The samples a block's points one cycle back reach, and a margin.
        const int history = firstK + 2;
        const int block = std::max(kBlock, 4 * history);
        const std::size_t room = std::size_t(std::min(count, block + history));
        for (std::vector<double>& v : values)
            v.resize(std::max(v.size(), room));
        changes.resize(std::max(changes.size(), std::size_t(block)));
        for (int from = firstK; from < count; from += block) {
            const int to = std::min(count, from + block);
            const int low = std::max(0, from - history);
            const int width = to - low;
            const int n = to - from;
            std::fill(changes.begin(), changes.begin() + n, 0.0);
            for (int p = 0; p < 3; ++p) {
                std::vector<double>& v = values[p];
                AnalogSegmentValues(&record.m_analogs.at(set.channels[std::size_t(p)]),
                                    offset + low, width, v.data());
                // Phase by phase, each sample's sum formed in the order of
                // the phases.
                cycleBefore.AddChangeRange(v.data(), width, from - low, to - low, factors[p],
                                           changes.data());
            }
            if (!visit(offset + from, changes.data(), n))
                return;
        }
    }
}

// R.m.s. value of the channel over samples first .. first + count - 1.
double WindowRms(const CAnaChannel& channel, int first, int count)
{
    if (count < 1)
        return 0.0;
    std::vector<double> values(std::size_t(count), 0.0);
    AnalogSegmentValues(&channel, first, count, values.data());
    double sum = 0.0;
    for (double v : values)
        sum += v * v;
    const double rms = std::sqrt(sum / count);
    return std::isfinite(rms) ? rms : 0.0;
}

} // namespace

QVector<PhaseSet> PhaseSets(const CComtradeFile& record, bool currents)
{
    return SetsOf(record, currents ? Kind::Current : Kind::Voltage);
}

Proposal Propose(const CComtradeFile& record)
{
    Proposal proposal;
    const QVector<PhaseSet> currentSets = PhaseSets(record, true);
    const QVector<PhaseSet> voltageSets = PhaseSets(record, false);
    const SegmentTable table = SegmentTableOf(record);

    // The bay: the set whose currents change most. Each set's walk also
    // keeps the samples at which its change rises above all before it: the
    // first sample whose change exceeds a share of the largest is one of
    // them, so the inception needs no second walk.
    int chosen = currentSets.isEmpty() ? -1 : 0;
    double chosenPeak = 0.0;
    std::vector<std::pair<int, double>> chosenRises;
    for (int s = 0; s < currentSets.size(); ++s) {
        // 0 where the record has samples without a change (the first of
        // each segment), as the largest of a series that holds them.
        double peak = 0.0;
        std::vector<std::pair<int, double>> rises;
        WalkChange(record, table, currentSets.at(s),
                   [&peak, &rises](int k, const double* changes, int n) {
                       // Most blocks hold no rise: that is seen in one plain
                       // loop, and only a block with one is walked in order.
                       int rising = 0;
                       for (int j = 0; j < n; ++j)
                           rising |= peak < changes[j] ? 1 : 0;
                       for (int j = 0; rising && j < n; ++j) {
                           if (peak < changes[j]) {
                               peak = changes[j];
                               rises.emplace_back(k + j, peak);
                           }
                       }
                       return true;
                   });
        if (s == 0 || peak > chosenPeak) {
            chosen = s;
            chosenPeak = peak;
            chosenRises.swap(rises);
        }
    }

    const PhaseSet* bay = chosen >= 0 ? &currentSets.at(chosen) : nullptr;
    const PhaseSet* bus = nullptr;
    if (bay) {
        for (const PhaseSet& v : voltageSets) {
            if (!bay->circuit.isEmpty() && v.circuit == bay->circuit) {
                bus = &v;
                break;
            }
        }
        for (int i = 0; !bus && i < voltageSets.size(); ++i) {
            if (!bay->bay.isEmpty() && voltageSets.at(i).bay == bay->bay)
                bus = &voltageSets.at(i);
        }
    }
    if (!bus && !voltageSets.isEmpty())
        bus = &voltageSets.first();

    for (int p = 0; p < 3; ++p) {
        if (bay) {
            proposal.channels[std::size_t(Ia + p)] = bay->channels[std::size_t(p)];
            proposal.names[std::size_t(Ia + p)] =
                record.m_analogs.at(bay->channels[std::size_t(p)]).m_name;
        }
        if (bus) {
            proposal.channels[std::size_t(Ua + p)] = bus->channels[std::size_t(p)];
            proposal.names[std::size_t(Ua + p)] =
                record.m_analogs.at(bus->channels[std::size_t(p)]).m_name;
        }
    }

    // The inception, and the pre-fault cycle half a cycle before it.
    if (chosenPeak > 0.0 && std::isfinite(chosenPeak)) {
        proposal.inception = table.total;
        const auto rise =
            std::find_if(chosenRises.begin(), chosenRises.end(),
                         [chosenPeak](const std::pair<int, double>& r) {
                             return r.second > chosenPeak / 5.0;
                         });
        if (rise != chosenRises.end())
            proposal.inception = rise->first;
    }
    int windowFirst = -1;
    int windowCount = 0;
    for (int q = 0; q < table.size() && windowFirst < 0; ++q) {
        const int offset = table.offsets.at(q);
        const int count = table.counts.at(q);
        const int cycle = SystemFrequency::CycleSamples(table.rates.at(q), table.systemHz);
        if (cycle < 1 || count < cycle)
            continue;
        if (proposal.inception >= offset + count)
            continue;
        const int end = std::max(offset + cycle, proposal.inception - cycle / 2);
        windowFirst = std::max(offset, end - cycle);
        windowCount = std::min(cycle, offset + count - windowFirst);
    }
    if (windowFirst < 0)
        return proposal;

    const auto meanRms = [&record, windowFirst, windowCount](const PhaseSet& set) {
        double sum = 0.0;
        for (int c : set.channels)
            sum += WindowRms(record.m_analogs.at(c), windowFirst, windowCount);
        return sum / 3.0;
    };
    if (bus) {
        const double measured = meanRms(*bus);
        proposal.ratedVoltage = VoltageRating(record.m_analogs.at(bus->channels[0]), measured);
        if (!(proposal.ratedVoltage > 0.0))
            proposal.ratedVoltage = measured;
    }
    if (bay) {
        proposal.ratedCurrent = Rating(record.m_analogs.at(bay->channels[0]));
        if (!(proposal.ratedCurrent > 0.0))
            proposal.ratedCurrent = meanRms(*bay);
        proposal.startCurrent = proposal.ratedCurrent * (0.1 / 5.0);
    }
    return proposal;
}

bool ProposeInto(const CComtradeFile& record, const std::array<QString*, RoleCount>& names)
{
    if (!record.m_dfrConfig.m_components.isEmpty())
        return false;
    const bool allNamed = std::all_of(names.begin(), names.end(), [&record](const QString* n) {
        return n && FindAnalogExact(record, *n) != nullptr;
    });
    if (allNamed)
        return false;
    const Proposal proposal = Propose(record);
    for (int role = 0; role < RoleCount; ++role) {
        const bool proposed = role < Ua ? proposal.HasCurrents() : proposal.HasVoltages();
        if (proposed && names[std::size_t(role)])
            *names[std::size_t(role)] = proposal.names[std::size_t(role)];
    }
    return proposal.HasCurrents() || proposal.HasVoltages();
}

int ResidualChannel(const CComtradeFile& record, const PhaseSet& set, bool currents)
{
    // A residual word: 3I0, I0, IN, IX (3U0, U0, V0, UN, ... for voltages),
    // standing alone between blanks or signs.
    static const QRegularExpression kCurrentWord(
        QStringLiteral("(?<![\\p{L}\\p{N}])3?I[0NX](?![\\p{L}\\p{N}])"));
    static const QRegularExpression kVoltageWord(
        QStringLiteral("(?<![\\p{L}\\p{N}])3?[UV][0NX](?![\\p{L}\\p{N}])"));
    const QRegularExpression& word = currents ? kCurrentWord : kVoltageWord;
    const Kind kind = currents ? Kind::Current : Kind::Voltage;
    const QList<CAnaChannel>& analogs = record.m_analogs;
    for (int c = 0; c < analogs.size(); ++c) {
        const CAnaChannel& channel = analogs.at(c);
        if (std::find(set.channels.begin(), set.channels.end(), c) != set.channels.end()
            || KindOfChannel(channel) != kind)
            continue;
        // In capitals, as the set's bay was written.
        const QString name = channel.m_name.trimmed().toUpper();
        const bool sameCircuit = !set.circuit.isEmpty() && CircuitOf(channel) == set.circuit;
        QRegularExpressionMatchIterator it = word.globalMatch(name);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            QString bay = name;
            bay.replace(m.capturedStart(), m.capturedLength(), QLatin1Char('?'));
            if (sameCircuit || bay == set.bay)
                return c;
        }
    }
    return -1;
}

} // namespace ChannelProposal
