#include "channelproposal.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ccomtradefile.h"
#include "computekernels.h"
#include "segmentwalk.h"
#include "systemfrequency.h"
#include "texthelpers.h"

namespace ChannelProposal {

ChannelKind KindOfChannel(const CAnaChannel& channel)
{
    const QString unit = channel.m_fileUnit.trimmed();
    const auto is = [&unit](const char* text) {
        return unit.compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
    };
    if (is("A") || is("kA"))
        return ChannelKind::Current;
    if (is("V") || is("kV"))
        return ChannelKind::Voltage;
    return ChannelKind::Other;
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
    const QString circuit = channel.m_circuit.trimmed();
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
                set.circuit = channel.m_circuit.trimmed();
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
    double factor = UnitConversion(channel.m_fileUnit.trimmed(), QStringLiteral("A"));
    if (channel.m_ps == 2 && channel.m_primary > 0.0 && channel.m_secondary > 0.0)
        factor *= channel.m_primary / channel.m_secondary;
    return factor;
}

// The current transformer's rating on the side of the channel's values, in
// the channel's unit; 0 where the configuration gives no ratio (none, or
// 1 to 1).
double Rating(const CAnaChannel& channel)
{
    if (!(channel.m_primary > 0.0) || !(channel.m_secondary > 0.0)
        || channel.m_primary == channel.m_secondary)
        return 0.0;
    const double rating =
        channel.m_ps == 1 ? channel.m_primary : channel.m_ps == 2 ? channel.m_secondary : 0.0;
    const double value = rating * UnitConversion(QStringLiteral("A"), channel.m_fileUnit.trimmed());
    return std::isfinite(value) ? value : 0.0;
}

// The one-cycle change of the set's currents, sample by sample: the sum over
// the phases of |i(k) - i(k - one cycle)| in primary amperes, handed to
// visit(k, change) in order of k (k counted from the record's first sample)
// for every sample that has a cycle before it in its segment; a segment with
// too few samples a cycle has none. The point one cycle back is read between
// samples where a cycle holds no whole number of them, so a steady load
// leaves no change. The values are read a block at a time into buffers used
// again for every block (the record is not copied whole), and the walk stops
// where visit returns false, so a search reads only as far as it must.
template <typename Visit>
void WalkChange(const CComtradeFile& record, const SegmentTable& table, const PhaseSet& set,
                Visit visit)
{
    constexpr int kBlock = 1 << 14;
    std::vector<double> values[3];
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
        for (int from = firstK; from < count; from += kBlock) {
            const int to = std::min(count, from + kBlock);
            const int low = std::max(0, from - history);
            const int width = to - low;
            for (int p = 0; p < 3; ++p) {
                values[p].resize(std::size_t(width));
                AnalogSegmentValues(&record.m_analogs.at(set.channels[std::size_t(p)]),
                                    offset + low, width, values[p].data());
            }
            for (int k = from; k < to; ++k) {
                double change = 0.0;
                for (int p = 0; p < 3; ++p) {
                    const double* x = values[p].data();
                    const double back = cycleBefore.At(x, width, k - low);
                    change += std::abs(x[k - low] - back) * factors[p];
                }
                if (!visit(offset + k, change))
                    return;
            }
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

    // The bay: the set whose currents change most.
    int chosen = currentSets.isEmpty() ? -1 : 0;
    double chosenPeak = 0.0;
    for (int s = 0; s < currentSets.size(); ++s) {
        // 0 where the record has samples without a change (the first of
        // each segment), as the largest of a series that holds them.
        double peak = 0.0;
        WalkChange(record, table, currentSets.at(s), [&peak](int, double change) {
            if (peak < change)
                peak = change;
            return true;
        });
        if (s == 0 || peak > chosenPeak) {
            chosen = s;
            chosenPeak = peak;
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
        WalkChange(record, table, *bay, [&proposal, chosenPeak](int k, double change) {
            if (!(change > chosenPeak / 5.0))
                return true;
            proposal.inception = k;
            return false;
        });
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
    if (bus)
        proposal.ratedVoltage = meanRms(*bus);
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

} // namespace ChannelProposal
