#include "cfaultphasecompute.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "analysisrefusal.h"
#include "computedchannel.h"
#include "computedialogs.h"
#include "channelproposal.h"
#include "cuiseam.h"
#include "faultphaserule.h"
#include "freshseries.h"
#include "gb18030text.h"
#include "linechannels.h"
#include "paramlist.h"
#include "segmentwalk.h"

namespace {

// The six channel keys are the same in every language.
const char* const kChannelKeys[6] = {"Ia", "Ib", "Ic", "Ua", "Ub", "Uc"};

// Component types of the recorder configuration, matched case-sensitively
// anywhere in the type text.
const char kLineType[] = "line current";
const char kBusType[] = "voltage";

bool HasType(const DFRCOMPONENT& component, const char* type)
{
    return component.type.contains(QLatin1String(type));
}

// A parameter value as the per-line texts hold it: three decimals.
QString ParameterText(double value)
{
    return QString::number(value, 'f', 3);
}

// Appends the value of every parameter described `desc`.
void AppendParameters(const DFRCOMPONENT& component, const char* desc, QStringList& list)
{
    for (const DFRPARAMETER& parameter : component.parameters) {
        if (parameter.desc == QLatin1String(desc))
            list.append(ParameterText(double(parameter.value)));
    }
}

} // namespace

CFaultPhaseCompute::CFaultPhaseCompute()
{
    m_faultTypes << tr("Phase A Earth Short Circuit") << tr("Phase B Earth Short Circuit")
                 << tr("Phase C Earth Short Circuit") << tr("Phase AB Short Circuit")
                 << tr("Phase BC Short Circuit") << tr("Phase CA Short Circuit")
                 << tr("Phase AB Earth Short Circuit") << tr("Phase BC Earth Short Circuit")
                 << tr("Phase CA Earth Short Circuit") << tr("Phase ABC Short Circuit");
}

CFaultPhaseCompute::~CFaultPhaseCompute() = default;

CFaultPhaseCompute* CreateFaultPhaseCompute()
{
    return new CFaultPhaseCompute;
}

void ReleaseFaultPhaseCompute(CPluginInterface* compute)
{
    delete compute;
}

unsigned int CFaultPhaseCompute::SelectFaultPhase(
    unsigned int n, unsigned int rate, const double* ia, const double* ib, const double* ic,
    const double* ua, const double* ub, const double* uc, double ratedCurrent,
    double ratedVoltage, double startCurrent, double zeroSeqCurrentDelta, double zeroSeqCurrent,
    double zeroSeqVoltage, double threePhaseCurrent, double hz)
{
    return FaultPhaseRule::SelectFaultPhase(n, rate, ia, ib, ic, ua, ub, uc, ratedCurrent,
                                            ratedVoltage, startCurrent, zeroSeqCurrentDelta,
                                            zeroSeqCurrent, zeroSeqVoltage, threePhaseCurrent, hz);
}

QString CFaultPhaseCompute::DecodeGB18030(const QString& text)
{
    return DecodeGb18030(text, true);
}

QString CFaultPhaseCompute::EncodeGB18030(const QString& text)
{
    return EncodeGb18030(text);
}

void CFaultPhaseCompute::EncodeGB18030Into(const QString& text, QString& out)
{
    EncodeGb18030To(text, out);
}

bool CFaultPhaseCompute::GetParamValue(const QList<ParamGroup>* list, const QString& key,
                                       QString& value) const
{
    return FindParamValue(list, key, value);
}

void CFaultPhaseCompute::SetParamValue(QList<ParamGroup>* list, const QString& key,
                                       const QString& value) const
{
    StoreParamValue(list, key, value, tr("Fault Location"), tr(kParamOrganisation));
}

QList<QString*> CFaultPhaseCompute::ChosenChannels()
{
    return {&m_channelIa, &m_channelIb, &m_channelIc, &m_channelUa, &m_channelUb, &m_channelUc};
}

QList<QStringList*> CFaultPhaseCompute::LineChannelLists()
{
    return {&m_lineIa, &m_lineIb, &m_lineIc, &m_lineUa, &m_lineUb, &m_lineUc};
}

QList<QStringList*> CFaultPhaseCompute::DefaultChannelLists()
{
    return {&m_defaultIa, &m_defaultIb, &m_defaultIc, &m_defaultUa, &m_defaultUb, &m_defaultUc};
}

QList<QStringList*> CFaultPhaseCompute::LineParameterLists()
{
    return {&m_lineRatedVoltage,   &m_lineRatedCurrent,   &m_lineStartCurrent,
            &m_lineZeroSeqCurrentDelta, &m_lineZeroSeqCurrent, &m_lineZeroSeqVoltage,
            &m_lineThreePhaseCurrent};
}

QList<QString*> CFaultPhaseCompute::ParameterTexts()
{
    return {&m_ratedVoltageText,   &m_ratedCurrentText,   &m_startCurrentText,
            &m_zeroSeqCurrentDeltaText, &m_zeroSeqCurrentText, &m_zeroSeqVoltageText,
            &m_threePhaseCurrentText};
}

QList<double*> CFaultPhaseCompute::ParameterValues()
{
    return {&m_ratedVoltage,   &m_ratedCurrent,   &m_startCurrent,  &m_zeroSeqCurrentDelta,
            &m_zeroSeqCurrent, &m_zeroSeqVoltage, &m_threePhaseCurrent};
}

QStringList CFaultPhaseCompute::ParameterKeys() const
{
    return {tr("Rated Voltage"),
            tr("Rated Current"),
            tr("Starting Current"),
            tr("Zero Sequence Current DELTA Threshold"),
            tr("Zero Sequence Current Threshold"),
            tr("Zero Sequence Voltage Threshold"),
            tr("Three Short Circuit Current Threshold")};
}

int CFaultPhaseCompute::SetParam(QList<ParamGroup>* list)
{
    const QList<QStringList*> lineChannels = LineChannelLists();
    const QList<QStringList*> lineParameters = LineParameterLists();
    m_lines.clear();
    for (QStringList* l : lineChannels)
        l->clear();
    for (QStringList* l : lineParameters)
        l->clear();
    if (!list)
        return 0;

    const QString lineKey = tr("Line");
    const QStringList parameterKeys = ParameterKeys();
    for (const ParamGroup& group : qAsConst(*list)) {
        for (const ParamItem& item : group.items) {
            if (item.key == lineKey) {
                m_lines.append(item.value);
                continue;
            }
            for (int k = 0; k < 6; ++k) {
                if (item.key == QLatin1String(kChannelKeys[k]))
                    lineChannels.at(k)->append(item.value);
            }
            const int p = parameterKeys.indexOf(item.key);
            if (p >= 0)
                lineParameters.at(p)->append(item.value);
        }
    }

    // A run without the dialog computes with the first item of each key.
    QString value;
    const QList<QString*> channels = ChosenChannels();
    for (int k = 0; k < 6; ++k) {
        if (GetParamValue(list, QLatin1String(kChannelKeys[k]), value))
            *channels.at(k) = value;
    }
    const QList<QString*> texts = ParameterTexts();
    const QList<double*> values = ParameterValues();
    for (int p = 0; p < parameterKeys.size(); ++p) {
        if (GetParamValue(list, parameterKeys.at(p), value)) {
            *texts.at(p) = value;
            *values.at(p) = ParamToDouble(value);
        }
    }
    return 0;
}

int CFaultPhaseCompute::GetParam(QList<ParamGroup>* list)
{
    SetParamValue(list, tr("Line"), m_lines.value(0));
    const QList<QString*> channels = ChosenChannels();
    for (int k = 0; k < 6; ++k)
        SetParamValue(list, QLatin1String(kChannelKeys[k]), *channels.at(k));
    const QStringList keys = ParameterKeys();
    const QList<QString*> texts = ParameterTexts();
    for (int p = 0; p < keys.size(); ++p)
        SetParamValue(list, keys.at(p), *texts.at(p));
    SetParamValue(list, tr("Fault Type"), m_result);
    return 0;
}

QString CFaultPhaseCompute::ChannelNameAt(int position) const
{
    if (position < 0 || position >= m_record.m_analogs.size())
        return QString();
    return m_record.m_analogs.at(position).m_name;
}

void CFaultPhaseCompute::AppendEntryChannels(const DFRCOMPONENT& component, int fallback,
                                             const QList<QStringList*>& lists) const
{
    const int entries = std::min(3, component.analogs.size());
    for (int e = 0; e < entries; ++e) {
        const int number = component.analogs.at(e).rec_chnl;
        // An entry outside the channel list still takes its place, unnamed.
        lists.at(e)->append(ChannelNameAt(number == 0 ? fallback + e : number - 1));
    }
}

int CFaultPhaseCompute::SetWaveList(CComtradeFile& source)
{
    // Channels, information groups and counts emptied; the line frequency
    // and the segments copied.
    if (!StartOutputRecord(source, m_record) || source.m_rateCount < 1) {
        m_record.m_rateCount = 0;
        m_record.m_sampleRates.clear();
        m_record.m_sampleCounts.clear();
        return 1;
    }
    for (const CAnaChannel& channel : qAsConst(source.m_analogs))
        m_record.m_analogs.append(channel);
    m_record.m_analogCount = m_record.m_analogs.size();
    m_record.m_totalChannels = m_record.m_analogCount;
    m_record.m_dfrConfig = source.m_dfrConfig;

    if (m_record.m_dfrConfig.m_components.isEmpty()) {
        SeedWithoutComponents();
    } else {
        m_freeChoice = false;
        SeedFromComponents();
    }
    return 0;
}

void CFaultPhaseCompute::SeedFromComponents()
{
    const QList<DFRCOMPONENT>& components = m_record.m_dfrConfig.m_components;
    // The attribute file's values belong to this configuration when its
    // first line is one of the configuration's lines.
    bool loaded = false;
    if (!m_lines.isEmpty()) {
        for (const DFRCOMPONENT& component : components) {
            if (HasType(component, kLineType) && component.name == m_lines.first())
                loaded = true;
        }
    }

    const QList<QStringList*> defaults = DefaultChannelLists();
    for (QStringList* l : defaults)
        l->clear();
    m_channelNames.clear();
    m_lineBays.clear();
    m_lines.clear();
    if (!loaded) {
        for (QStringList* l : LineParameterLists())
            l->clear();
    }

    for (const DFRCOMPONENT& component : components) {
        if (HasType(component, kLineType)) {
            for (int bay : component.relations)
                m_lineBays.append(bay);
        }
    }

    const QList<QStringList*> currents = {&m_defaultIa, &m_defaultIb, &m_defaultIc};
    const QList<QStringList*> voltages = {&m_defaultUa, &m_defaultUb, &m_defaultUc};
    for (int bay : qAsConst(m_lineBays)) {
        const auto line = std::find_if(components.begin(), components.end(),
                                       [bay](const DFRCOMPONENT& c) {
                                           return HasType(c, kLineType) && !c.relations.isEmpty()
                                                  && c.relations.first() == bay;
                                       });
        if (line != components.end()) {
            m_lines.append(line->name);
            if (!loaded)
                AppendParameters(*line, "Rated I2n", m_lineRatedCurrent);
            AppendEntryChannels(*line, 4, currents);
        }
        const auto bus = std::find_if(components.begin(), components.end(),
                                      [bay](const DFRCOMPONENT& c) {
                                          return HasType(c, kBusType) && c.bay_no == bay;
                                      });
        if (bus != components.end()) {
            if (!loaded)
                AppendParameters(*bus, "Rated U2n", m_lineRatedVoltage);
            AppendEntryChannels(*bus, 0, voltages);
        }
        if (!loaded) {
            // The thresholds a run uses unless the dialog changes them.
            m_lineStartCurrent.append(ParameterText(0.0));
            m_lineZeroSeqCurrentDelta.append(ParameterText(m_zeroSeqCurrentDelta));
            m_lineZeroSeqCurrent.append(ParameterText(m_zeroSeqCurrent));
            m_lineZeroSeqVoltage.append(ParameterText(m_zeroSeqVoltage));
            m_lineThreePhaseCurrent.append(ParameterText(m_threePhaseCurrent));
        }
    }

    if (!loaded) {
        const QList<QStringList*> lineChannels = LineChannelLists();
        for (int k = 0; k < 6; ++k)
            *lineChannels.at(k) = *defaults.at(k);
    }
}

void CFaultPhaseCompute::SeedWithoutComponents()
{
    m_freeChoice = true;
    const QString line = tr("Line");
    const bool loaded = !m_lines.isEmpty() && m_lines.first() == line;
    m_channelNames.clear();
    m_lines.clear();
    const QList<QStringList*> parameters = LineParameterLists();
    if (!loaded) {
        for (QStringList* l : parameters)
            l->clear();
    }
    const QList<QStringList*> defaults = DefaultChannelLists();
    for (QStringList* l : defaults)
        l->clear();

    // The bay the record's channels propose and the ratings of its values:
    // Un, In and the starting current. They are the line's values, and the
    // ones the dialog opens on where the attribute file gave none.
    const ChannelProposal::Proposal proposal = ChannelProposal::Propose(m_record);
    const bool wholeBay = proposal.HasCurrents() && proposal.HasVoltages();
    std::array<double, 3> ratings = {57.5, 1.0, 0.0};
    if (wholeBay && proposal.ratedVoltage > 0.0 && proposal.ratedCurrent > 0.0) {
        ratings = {proposal.ratedVoltage, proposal.ratedCurrent, proposal.startCurrent};
        const QList<QString*> texts = ParameterTexts();
        const QList<double*> values = ParameterValues();
        for (int p = 0; p < 3; ++p) {
            if (texts.at(p)->isEmpty())
                *values.at(p) = ratings[std::size_t(p)];
        }
    }
    m_lines.append(line);
    if (!loaded) {
        for (int p = 0; p < parameters.size(); ++p)
            parameters.at(p)->append(
                ParameterText(p < 3 ? ratings[std::size_t(p)] : *ParameterValues().at(p)));
    }
    for (const CAnaChannel& channel : qAsConst(m_record.m_analogs)) {
        m_channelNames.append(channel.m_name);
        for (QStringList* l : defaults)
            l->append(channel.m_name);
    }
    if (!loaded) {
        const QList<QStringList*> lineChannels = LineChannelLists();
        for (int k = 0; k < 6; ++k)
            *lineChannels.at(k) = *defaults.at(k);
        // The line's channels, as the dialog opens on them and a run without
        // the dialog takes them: the proposed bay and its voltages; without
        // a whole one, the record's phase channels by unit and phase when it
        // has all six; otherwise none is chosen (rather than the first
        // channel for every phase).
        std::array<QString, LineChannels::RoleCount> found;
        if (wholeBay) {
            std::copy(proposal.names.begin(), proposal.names.end(), found.begin());
        } else {
            found = LineChannels::FindPhaseChannels(m_record);
            if (std::any_of(found.begin(), found.end(),
                            [](const QString& n) { return n.isEmpty(); }))
                found.fill(QString());
        }
        for (int k = 0; k < 6; ++k) {
            if (!lineChannels.at(k)->isEmpty())
                (*lineChannels.at(k))[0] = found[std::size_t(k)];
        }
    }
}

int CFaultPhaseCompute::ParamDialog()
{
    FaultPhaseSettings settings;
    settings.lines = m_lines;
    settings.channelNames = m_channelNames;
    settings.analogs = AnalogueChannelNames(m_record);
    const QList<QStringList*> ownParameters = LineParameterLists();
    for (int p = 0; p < ownParameters.size(); ++p)
        settings.lineParameters[p] = *ownParameters.at(p);
    const QList<QStringList*> ownDefaults = DefaultChannelLists();
    for (int k = 0; k < 6; ++k)
        settings.defaultChannels[k] = *ownDefaults.at(k);
    settings.freeChoice = m_freeChoice;
    const QList<QStringList*> ownChoices = LineChannelLists();
    for (int k = 0; k < 6; ++k)
        settings.lineChannels[k] = *ownChoices.at(k);
    const QList<double*> values = ParameterValues();
    for (int p = 0; p < 7; ++p)
        settings.parameters[p] = ParameterText(*values.at(p));
    // The ratings are in the units of the values the rule reads: those of
    // the first line's channels as the file gives them.
    const auto fileUnit = [this](const QString& name) {
        const CAnaChannel* channel = FindAnalogExact(m_record, name);
        return channel ? channel->m_fileUnit.trimmed() : QString();
    };
    settings.voltageUnit = fileUnit(m_lineUa.value(0));
    settings.currentUnit = fileUnit(m_lineIa.value(0));

    if (!ComputeDialogs::instance()->editFaultPhase(settings))
        return -1;

    for (int k = 0; k < 6; ++k)
        *ownChoices.at(k) = settings.lineChannels[k];
    const QList<QString*> channels = ChosenChannels();
    for (int k = 0; k < 6; ++k)
        *channels.at(k) = settings.channels[k];
    const QList<QString*> texts = ParameterTexts();
    for (int p = 0; p < 7; ++p) {
        *texts.at(p) = settings.parameters[p];
        *values.at(p) = ParamToDouble(*texts.at(p));
    }
    return 0;
}

int CFaultPhaseCompute::GetWaveList(CComtradeFile*)
{
    return 0;
}

bool CFaultPhaseCompute::HasChosenChannels(QString* why)
{
    // The rule needs all six phases: one missing would be read as zeros and
    // could decide a fault that is not there. A run with no channel chosen
    // at all (a report without channel keys) asks for nothing and says
    // nothing but its result.
    static const char* const kRoles[6] = {"Ia", "Ib", "Ic", "Ua", "Ub", "Uc"};
    const QList<QString*> names = ChosenChannels();
    QList<AnalysisRefusal::Role> roles;
    bool anyChosen = false;
    for (int k = 0; k < 6; ++k) {
        anyChosen = anyChosen || !names.at(k)->isEmpty();
        roles.append({QLatin1String(kRoles[k]), *names.at(k)});
    }
    const QStringList missing = AnalysisRefusal::MissingChannels(m_record, roles);
    if (missing.isEmpty())
        return true;
    if (anyChosen) {
        AnalysisRefusal::Tell(missing, tr("The fault phase is not selected."));
        SetToldRefusal(true);
        *why = missing.join(QLatin1Char(' '));
    } else {
        *why = tr("No channels are chosen for the line's phase currents and voltages.");
    }
    return false;
}

QString CFaultPhaseCompute::NoResult(const QString& reason) const
{
    return tr("No Result of Fault Phase Compute") + QStringLiteral(": ") + reason;
}

void CFaultPhaseCompute::ReadValues(int role, int offset, int count, double* out) const
{
    const QString* const names[6] = {&m_channelIa, &m_channelIb, &m_channelIc,
                                     &m_channelUa, &m_channelUb, &m_channelUc};
    // Written once: the first channel of the name writes every value (0 past
    // its samples), a later one of the same name overwrites what it reaches.
    bool first = true;
    for (const CAnaChannel& channel : qAsConst(m_record.m_analogs)) {
        if (channel.m_name != *names[role])
            continue;
        const int reach =
            first ? count : std::max(0, std::min(count, channel.m_raw.size() - offset));
        AnalogSegmentValues(&channel, offset, reach, out);
        first = false;
    }
}

void CFaultPhaseCompute::ReadSegment(int offset, int count, int roles,
                                     std::array<QVector<double>, 6>& rows) const
{
    for (int k = 0; k < roles; ++k) {
        QVector<double>& row = rows[std::size_t(k)];
        row = FreshSeries::Doubles(count);
        ReadValues(k, offset, count, row.data());
    }
}

qint64 CFaultPhaseCompute::ScanInception(int offset, int count, double cycle) const
{
    using FaultPhaseRule::RowView;
    if (!(cycle >= 1.0) || !(cycle < double(count)))
        return 0;
    // Blocks of the currents, each with the samples before it that its
    // points one cycle back reach (and a margin), so that every block reads
    // them as the whole segment would; the scan stops at the inception, so
    // the samples after it are never read. The blocks are small enough to
    // stay in the cache, but long against the cycle read again before each.
    const int firstK = int(std::ceil(cycle));
    const int history = firstK + 2;
    const int block = std::max(1 << 12, 4 * history);
    const std::size_t room = std::size_t(std::min(count, block + history));
    std::unique_ptr<double[]> values[3];
    for (auto& v : values)
        v.reset(new double[room]);
    FaultPhaseRule::InceptionScan scan(cycle, m_startCurrent);
    for (int from = firstK; from < count; from += block) {
        const int to = std::min(count, from + block);
        const int low = std::max(0, from - history);
        for (int p = 0; p < 3; ++p)
            ReadValues(p, offset + low, to - low, values[p].get());
        const qint64 t = scan.Scan(RowView(values[0].get(), low, to),
                                   RowView(values[1].get(), low, to),
                                   RowView(values[2].get(), low, to), from, to);
        if (t > 0)
            return t;
    }
    return 0;
}

unsigned int CFaultPhaseCompute::DecideNear(int offset, int count, int rate, double hz,
                                            qint64 t, const FaultPhaseRule::Thresholds& th) const
{
    using FaultPhaseRule::RowView;
    const qint64 N = FaultPhaseRule::CycleLength(unsigned(rate), hz);
    if (!FaultPhaseRule::InceptionUsable(t, count, int(N)))
        return FaultPhaseRule::kNoDecision;
    // The samples the decision reads around t, with room to spare.
    const qint64 low = std::max<qint64>(0, t - 3 * N - 16);
    const qint64 end = std::min<qint64>(count, t + 2 * N + 8);
    std::vector<double> values[6];
    FaultPhaseRule::PhaseViews views;
    for (int r = 0; r < 6; ++r) {
        values[r].resize(std::size_t(end - low));
        ReadValues(r, offset + int(low), int(end - low), values[r].data());
        views[std::size_t(r)] = RowView(values[r].data(), low, end);
    }
    return FaultPhaseRule::DecideAtInception(views, count, unsigned(rate), hz, t, th);
}

int CFaultPhaseCompute::Compute()
{
    SetToldRefusal(false);
    if (m_record.m_rateCount < 1 || m_record.m_sampleRates.isEmpty()
        || m_record.m_sampleCounts.isEmpty())
        return 1;
    const SegmentTable table = SegmentTableOf(m_record);
    if (table.total < 1)
        return 1;
    // A run that was given no channels (the fault report's, without an
    // attribute file) takes the first line as the recorder configuration
    // gives it: its phase channels, and its rated values where they are
    // numbers above 0.
    const QList<QString*> chosen = ChosenChannels();
    if (std::all_of(chosen.begin(), chosen.end(), [](const QString* c) { return c->isEmpty(); })) {
        const QList<QStringList*> lineChannels = LineChannelLists();
        for (int k = 0; k < 6; ++k)
            *chosen.at(k) = lineChannels.at(k)->value(0);
        const std::pair<const QStringList*, double*> ratings[] = {
            {&m_lineRatedCurrent, &m_ratedCurrent}, {&m_lineRatedVoltage, &m_ratedVoltage}};
        for (const auto& rating : ratings) {
            bool ok = false;
            const double value = rating.first->value(0).toDouble(&ok);
            if (ok && value > 0.0 && std::isfinite(value))
                *rating.second = value;
        }
        m_ratedCurrentText = ParameterText(m_ratedCurrent);
        m_ratedVoltageText = ParameterText(m_ratedVoltage);
    }
    QString missing;
    if (!HasChosenChannels(&missing)) {
        m_result = NoResult(missing);
        return 0;
    }

    // Too few samples a cycle, or in all, in every segment: said, and no
    // sample is read.
    const QString refusal = AnalysisRefusal::RecordRefusal(table);
    if (!refusal.isEmpty()) {
        AnalysisRefusal::Tell({refusal}, tr("The fault phase is not selected."));
        SetToldRefusal(true);
        m_result = NoResult(refusal);
        return 0;
    }
    const unsigned int code = SelectInSegments(table, &m_result);
    if (code >= 1 && code <= unsigned(m_faultTypes.size()))
        m_result = m_faultTypes.at(int(code) - 1);
    else
        m_result = NoResult(m_result);
    return 0;
}

unsigned int CFaultPhaseCompute::SelectInSegments(const SegmentTable& table, QString* why) const
{
    const double hz = table.systemHz;
    const FaultPhaseRule::Thresholds th = FaultPhaseRule::ScaledThresholds(
        m_ratedCurrent, m_ratedVoltage, m_startCurrent, m_zeroSeqCurrentDelta, m_zeroSeqCurrent,
        m_zeroSeqVoltage, m_threePhaseCurrent);
    std::array<QVector<double>, 6> rows;
    // The decision at a usable inception, with why where there is none.
    const auto decide = [&](int offset, int count, int rate, qint64 t) {
        const unsigned int code = DecideNear(offset, count, rate, hz, t, th);
        if (code == FaultPhaseRule::kNoDecision)
            *why = tr("The changes of the phase currents fit no fault type.");
        return code;
    };
    // Segments of equal rate next to each other: the samples before and
    // after a segment that the rule may also read.
    const auto sameRate = [&table](int q, int r) {
        return r >= 0 && r < table.size() && table.counts.at(r) > 0
               && table.rates.at(r) == table.rates.at(q);
    };

    // The fault is where the phase currents first change: the first
    // segment in which the inception scan finds it. A segment too slow for
    // the rule is scanned only for that change, which says the fault lies
    // where the rule cannot read it.
    for (int q = 0; q < table.size(); ++q) {
        const int count = table.counts.at(q);
        const int rate = table.rates.at(q);
        const int offset = table.offsets.at(q);
        if (count < 1)
            continue;
        const QString refusal = AnalysisRefusal::SegmentRefusal(rate, count, hz);
        if (!refusal.isEmpty()) {
            if (!(SystemFrequency::ExactCycleSamples(rate, hz) >= 1.0))
                continue;
            ReadSegment(offset, count, 3, rows);
            using FaultPhaseRule::RowView;
            if (FaultPhaseRule::FindChange(RowView(rows[0].constData(), count),
                                           RowView(rows[1].constData(), count),
                                           RowView(rows[2].constData(), count), count,
                                           SystemFrequency::ExactCycleSamples(rate, hz),
                                           m_startCurrent)
                > 0) {
                *why = tr("The fault begins in segment %1, which the selection cannot read: %2")
                           .arg(q + 1)
                           .arg(refusal);
                return FaultPhaseRule::kNoDecision;
            }
            continue;
        }
        const double cycle = SystemFrequency::ExactCycleSamples(rate, hz);
        const qint64 t = ScanInception(offset, count, cycle);
        if (t == 0)
            continue;
        const int N = FaultPhaseRule::CycleLength(unsigned(rate), hz);
        // The scan of a segment by itself compares from its second cycle on:
        // one that fires at once may have missed a fault in the first
        // cycle. Such a fault, or one too near the segment's start or end,
        // is read with the segments of the same rate next to it, where
        // there are any. Segments are often separate stretches of time
        // whose sines do not run on across the border: the stretch's scan
        // must find the same fault, in this segment, no more than a cycle
        // before, and not at once after the border (a jump there).
        const bool atOnce = t <= qint64(std::ceil(cycle)) + 3;
        const int from = sameRate(q, q - 1) ? q - 1 : q;
        const int to = sameRate(q, q + 1) ? q + 1 : q;
        if ((atOnce || !FaultPhaseRule::InceptionUsable(t, count, N)) && (from != q || to != q)) {
            const int first = table.offsets.at(from);
            const int stretch = table.offsets.at(to) + table.counts.at(to) - first;
            const qint64 at = ScanInception(first, stretch, cycle);
            const qint64 border = offset - first;
            const qint64 same = t + border;
            if (at > border + 3 && at <= same && at >= same - qint64(std::ceil(cycle)) - 3
                && FaultPhaseRule::InceptionUsable(at, stretch, N))
                return decide(first, stretch, rate, at);
        } else if (FaultPhaseRule::InceptionUsable(t, count, N)) {
            return decide(offset, count, rate, t);
        }
        *why = tr("The fault begins too near the start or the end of the samples at its rate: "
                  "the selection needs a cycle before it and two cycles after it.");
        return FaultPhaseRule::kNoDecision;
    }
    *why = tr("No phase current changes by more than the starting current (%1) from one cycle "
              "to the next.")
               .arg(ParameterText(m_startCurrent));
    return FaultPhaseRule::kNoDecision;
}

int CFaultPhaseCompute::ShowResult()
{
    QString text = QStringLiteral("\n");
    if (m_result.isEmpty())
        text += tr("No Result!");
    else
        text += tr("Fault Type") + QStringLiteral(": ") + m_result;
    ShowMessage(nullptr, CUiSeam::Information, tr("Result of Fault Phase Compute"), text,
                CUiSeam::Ok);
    return 0;
}

int CFaultPhaseCompute::Reserved()
{
    return 0;
}
