#include "cimpedcompute.h"

#include <algorithm>
#include <limits>

#include "analysisrefusal.h"
#include "channelproposal.h"
#include "computedchannel.h"
#include "computedialogs.h"
#include "freshseries.h"
#include "cuiseam.h"
#include "gb18030text.h"
#include "impedancekernel.h"
#include "paramlist.h"

namespace {

// The six channel keys are the same in every language.
const char* const kChannelKeys[6] = {"Ia", "Ib", "Ic", "Ua", "Ub", "Uc"};

} // namespace

CImpedCompute::CImpedCompute()
{
    m_faultTypes << tr("Phase A Earth Short Circuit") << tr("Phase B Earth Short Circuit")
                 << tr("Phase C Earth Short Circuit") << tr("Phase AB Short Circuit")
                 << tr("Phase BC Short Circuit") << tr("Phase CA Short Circuit")
                 << tr("Phase AB Earth Short Circuit") << tr("Phase BC Earth Short Circuit")
                 << tr("Phase CA Earth Short Circuit") << tr("Phase ABC Short Circuit");
    m_algorithms << tr("Full-Cycle Fourier Algorithm")
                 << tr("Three-point Sampled Value Product Algorithm");
}

CImpedCompute::~CImpedCompute() = default;

CImpedCompute* CImpedCompute::CreatePlugin()
{
    return new CImpedCompute;
}

void CImpedCompute::ReleasePlugin(CPluginInterface* compute)
{
    delete compute;
}

QString CImpedCompute::DecodeGb18030(const QString& text)
{
    return ::DecodeGb18030(text);
}

QString CImpedCompute::EncodeGb18030(const QString& text)
{
    return ::EncodeGb18030(text);
}

void CImpedCompute::EncodeGb18030To(const QString& text, QString& out)
{
    ::EncodeGb18030To(text, out);
}

bool CImpedCompute::GetParamValue(const QList<ParamGroup>* list, const QString& key,
                                  QString& value) const
{
    return FindParamValue(list, key, value);
}

void CImpedCompute::SetParamValue(QList<ParamGroup>* list, const QString& key,
                                  const QString& value) const
{
    StoreParamValue(list, key, value, tr("Fault Location"), tr(kParamOrganisation));
}

QList<QString*> CImpedCompute::ChannelMembers()
{
    return {&m_chIa, &m_chIb, &m_chIc, &m_chUa, &m_chUb, &m_chUc};
}

QString CImpedCompute::PageKey(int page) const
{
    return NumberedKey(tr("Page", "shuchu yemian"), page);
}

int CImpedCompute::SetParam(QList<ParamGroup>* list)
{
    QString value;
    const QList<QString*> channels = ChannelMembers();
    for (int k = 0; k < 6; ++k) {
        if (GetParamValue(list, QLatin1String(kChannelKeys[k]), value))
            *channels.at(k) = value;
    }
    if (GetParamValue(list, tr("Fault Type"), value))
        m_faultType = value;
    if (GetParamValue(list, tr("Algorithm Type"), value)) {
        // The last equal name wins; a name equal to none gives 0.
        m_algorithm = 0;
        for (int i = 0; i < m_algorithms.size(); ++i) {
            if (m_algorithms.at(i) == value)
                m_algorithm = i;
        }
    }
    if (GetParamValue(list, tr("Zero Sequence Compensation Factor"), value))
        m_k0 = ParamToDouble(value);
    if (GetParamValue(list, tr("Non-Zero Current-Switching"), value))
        m_currentShift = ParamIsOn(value);
    if (GetParamValue(list, tr("Current Phase-Shifting Angle"), value))
        m_shiftAngle = ParamToDouble(value);
    // The result channels always carry these names, in the language active
    // now, whatever the list says.
    m_outResistanceName = tr("Resistance");
    m_outReactanceName = tr("Reactance");
    if (GetParamValue(list, tr("Output Wave Unit"), value))
        m_outWaveUnit = value;
    for (int p = 1; p <= kPages; ++p) {
        if (GetParamValue(list, PageKey(p), value))
            m_outPages[p - 1] = ParamIsOn(value);
    }
    return 0;
}

int CImpedCompute::GetParam(QList<ParamGroup>* list)
{
    const QList<QString*> channels = ChannelMembers();
    for (int k = 0; k < 6; ++k)
        SetParamValue(list, QLatin1String(kChannelKeys[k]), *channels.at(k));
    SetParamValue(list, tr("Fault Type"), m_faultType);
    SetParamValue(list, tr("Algorithm Type"), m_algorithms.value(m_algorithm));
    SetParamValue(list, tr("Zero Sequence Compensation Factor"), ParamFromDouble(m_k0));
    SetParamValue(list, tr("Non-Zero Current-Switching"), ParamFromSwitch(m_currentShift));
    SetParamValue(list, tr("Current Phase-Shifting Angle"), ParamFromDouble(m_shiftAngle));
    SetParamValue(list, tr("Output Resistance Wave Name"), m_outResistanceName);
    SetParamValue(list, tr("Output Reactance Wave Name"), m_outReactanceName);
    SetParamValue(list, tr("Output Wave Unit"), m_outWaveUnit);
    for (int p = 1; p <= kPages; ++p)
        SetParamValue(list, PageKey(p), ParamFromSwitch(m_outPages[p - 1]));
    return 0;
}

int CImpedCompute::SetWaveList(CComtradeFile& source)
{
    m_file = source;
    return 0;
}

void CImpedCompute::NamesFromComponent(const DFRCOMPONENT& component, QString* a, QString* b,
                                       QString* c) const
{
    QString* targets[3] = {a, b, c};
    const int entries = std::min(3, component.analogs.size());
    for (int e = 0; e < entries; ++e) {
        const int index = component.analogs.at(e).rec_chnl - 1;
        if (index >= 0 && index < m_file.m_analogs.size())
            *targets[e] = m_file.m_analogs.at(index).m_name;
    }
}

void CImpedCompute::PreselectChannels()
{
    const QList<DFRCOMPONENT>& components = m_file.m_dfrConfig.m_components;
    int relatedBay = -1;
    for (const DFRCOMPONENT& component : components) {
        if (component.type.contains(QLatin1String("current"))) {
            NamesFromComponent(component, &m_chIa, &m_chIb, &m_chIc);
            if (!component.relations.isEmpty())
                relatedBay = component.relations.first();
            break;
        }
    }
    // A later matching voltage component overrides an earlier one.
    for (const DFRCOMPONENT& component : components) {
        if (component.type == QLatin1String("voltage")
            && (relatedBay < 1 || component.bay_no == relatedBay))
            NamesFromComponent(component, &m_chUa, &m_chUb, &m_chUc);
    }
}

int CImpedCompute::ParamDialog()
{
    PreselectChannels();

    ImpedSettings settings;
    settings.channels = AnalogueChannelNames(m_file);
    settings.faultTypes = m_faultTypes;
    settings.algorithms = m_algorithms;
    const QList<QString*> channels = ChannelMembers();
    for (int k = 0; k < 6; ++k)
        settings.phases[k] = *channels.at(k);
    // Without a recorder configuration the dialog opens on the bay the
    // record's channels propose.
    ChannelProposal::ProposeInto(m_file, {&settings.phases[0], &settings.phases[1],
                                          &settings.phases[2], &settings.phases[3],
                                          &settings.phases[4], &settings.phases[5]});
    settings.faultType = m_faultType;
    settings.algorithm = m_algorithm;
    settings.k0 = m_k0;
    settings.currentShift = m_currentShift;
    settings.shiftAngle = m_shiftAngle;

    if (!ComputeDialogs::instance()->editImped(settings))
        return -1;

    for (int k = 0; k < 6; ++k)
        *channels.at(k) = settings.phases[k];
    m_faultType = settings.faultType;
    m_algorithm = settings.algorithm;
    m_k0 = settings.k0;
    m_currentShift = settings.currentShift;
    m_shiftAngle = settings.shiftAngle;
    return 0;
}

int CImpedCompute::FaultCode(const QString& faultType) const
{
    return m_faultTypes.indexOf(faultType) + 1;
}

bool CImpedCompute::Refused(const SegmentTable& table)
{
    QStringList reasons;
    const int code = FaultCode(m_faultType);
    // The channels the fault loop reads: its phases' currents and voltages,
    // and for an earth loop with compensation all three currents (their
    // sum). A missing one would be read as zeros.
    static const char* const kRoles[6] = {"Ia", "Ib", "Ic", "Ua", "Ub", "Uc"};
    const QList<QString*> names = ChannelMembers();
    bool reads[6] = {false, false, false, false, false, false};
    if (code < 1) {
        reasons << tr("\"%1\" is none of the fault types.").arg(m_faultType);
    } else if (code <= 3) {
        reads[code - 1] = reads[code + 2] = true;
        if (m_k0 != 0.0)
            reads[0] = reads[1] = reads[2] = true;
    } else {
        // 4..6 and 7..9: AB, BC, CA; 10: AB.
        const int first = code == 10 ? 0 : (code - 4) % 3;
        const int second = (first + 1) % 3;
        reads[first] = reads[second] = reads[first + 3] = reads[second + 3] = true;
    }
    QList<AnalysisRefusal::Role> roles;
    for (int k = 0; k < 6; ++k) {
        if (reads[k])
            roles.append({QLatin1String(kRoles[k]), *names.at(k)});
    }
    return AnalysisRefusal::Refuse(reasons, m_file, roles, table,
                                   tr("The impedance is not computed."));
}

int CImpedCompute::Compute()
{
    SetToldRefusal(false);
    if (m_file.m_sampleRates.isEmpty() || m_file.m_sampleCounts.isEmpty())
        return 1;
    const SegmentTable table = SegmentTableOf(m_file);
    // Nothing computed, nothing stored: no result page is made.
    if (Refused(table)) {
        SetToldRefusal(true);
        return 1;
    }
    // Every sample is written below, once: the segments lie end to end over
    // the whole record, and each one either has no value or is written in
    // full by the kernel.
    QVector<double> resistance = FreshSeries::Doubles(table.total);
    QVector<double> reactance = FreshSeries::Doubles(table.total);
    const unsigned int code = unsigned(FaultCode(m_faultType));
    const QList<QString*> names = ChannelMembers();

    for (int q = 0; q < table.size(); ++q) {
        const int count = table.counts.at(q);
        const int offset = table.offsets.at(q);
        if (count < 1)
            continue;
        // Ia, Ib, Ic, Ua, Ub, Uc, each in volts or amperes whatever its own
        // unit. A later channel of a name overwrites an earlier one as far
        // as its samples reach; a name without a channel leaves zeros.
        QVector<double> input[6];
        for (int k = 0; k < 6; ++k)
            NamedSegmentBaseValues(m_file, *names.at(k), offset, count, input[k]);
        const int rate = std::max(0, table.rates.at(q));
        // A segment the analyses cannot take (too few samples a cycle or in
        // all) has no value.
        if (!AnalysisRefusal::SegmentRefusal(rate, count, table.systemHz).isEmpty()) {
            std::fill(resistance.begin() + offset, resistance.begin() + offset + count,
                      std::numeric_limits<double>::quiet_NaN());
            std::fill(reactance.begin() + offset, reactance.begin() + offset + count,
                      std::numeric_limits<double>::quiet_NaN());
            continue;
        }
        CalcImpedance(code, m_algorithm, unsigned(count), unsigned(rate), input[0].constData(),
                      input[1].constData(), input[2].constData(), input[3].constData(),
                      input[4].constData(), input[5].constData(), m_k0, m_currentShift,
                      m_shiftAngle, resistance.data() + offset, reactance.data() + offset,
                      table.systemHz);
    }

    // The kernel divides volts by amperes: ohms. The results are stored in
    // the output unit, ohms unless the parameters name another (kOhm reads
    // a thousandth; a unit of its own, such as pu, takes the ohms as they
    // are).
    const QString ohm(QChar(0x03A9));
    const QString unit = m_outWaveUnit.trimmed().isEmpty() ? ohm : m_outWaveUnit;
    const double scale = UnitConversion(ohm, unit);
    if (scale != 1.0) {
        for (double& r : resistance)
            r *= scale;
        for (double& x : reactance)
            x *= scale;
    }
    AddResultChannel(m_outResistanceName, unit, kTypeResistance, table, resistance);
    AddResultChannel(m_outReactanceName, unit, kTypeReactance, table, reactance);
    return 0;
}

void CImpedCompute::AddResultChannel(const QString& name, const QString& unit, int typeCode,
                                     const SegmentTable& segments, const QVector<double>& values)
{
    AddComputedChannel(m_file, name, unit, typeCode, segments, values);
}

int CImpedCompute::CopyChannelByName(CComtradeFile* out, const QString& name) const
{
    if (!out)
        return 0;
    return ::CopyChannelByName(m_file, *out, name, ChannelMatch::ExactAnalogue);
}

int CImpedCompute::GetWaveList(CComtradeFile* out)
{
    if (!out)
        return 1;
    // A refused run has no results to show beside its inputs.
    if (ToldRefusal() || !StartOutputRecord(m_file, *out))
        return 1;
    for (const QString& name : {m_chIa, m_chIb, m_chIc, m_chUa, m_chUb, m_chUc,
                                m_outResistanceName, m_outReactanceName})
        CopyChannelByName(out, name);
    // Nothing to show: the caller makes no result page of it.
    return out->m_analogs.isEmpty() ? 1 : 0;
}

int CImpedCompute::ShowResult()
{
    return 0;
}

int CImpedCompute::Reserved()
{
    return 0;
}
