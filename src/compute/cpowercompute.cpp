#include "cpowercompute.h"

#include <algorithm>
#include <limits>

#include "analysisrefusal.h"
#include "channelproposal.h"
#include "computedchannel.h"
#include "computedialogs.h"
#include "freshseries.h"
#include "cuiseam.h"
#include "gb18030text.h"
#include "paramlist.h"
#include "segmentwalk.h"

namespace {

// Names of the calculation types 1 to 9, as "Calculation Type" gives them.
const char* const kTypeNames[] = {
    QT_TRANSLATE_NOOP("CPowerCompute", "Single-Phase Power Analysis"),
    QT_TRANSLATE_NOOP("CPowerCompute", "Three-Phase Power Analysis"),
    QT_TRANSLATE_NOOP("CPowerCompute", "Single-Phase Active Power"),
    QT_TRANSLATE_NOOP("CPowerCompute", "Single-Phase Reactive Power"),
    QT_TRANSLATE_NOOP("CPowerCompute", "Single-Phase Apparent Power"),
    QT_TRANSLATE_NOOP("CPowerCompute", "Single-Phase Power Factor"),
    QT_TRANSLATE_NOOP("CPowerCompute", "Three-Phase Reactive Power"),
    QT_TRANSLATE_NOOP("CPowerCompute", "Three-Phase Apparent Power"),
    QT_TRANSLATE_NOOP("CPowerCompute", "Three-Phase Power Factor"),
};

// Names of the algorithms, by index (PowerKernels::Algorithm).
const char* const kAlgorithmNames[] = {
    QT_TRANSLATE_NOOP("CPowerCompute", "Basic Wave Vectors"),
    QT_TRANSLATE_NOOP("CPowerCompute", "Instantaneous Power Integral"),
};

// The four result series, in the order the kernels write them.
enum Series { kP = 0, kQ = 1, kS = 2, kPf = 3, kSeriesCount = 4 };

// Result suffixes and units of the four-channel types.
struct ResultChannel
{
    const char* suffix;
    const char* unit;
    int typeCode;
};
const ResultChannel kResultChannels[kSeriesCount] = {
    {"_P", "W", kTypeActivePower},
    {"_Q", "Var", kTypeReactivePower},
    {"_S", "VA", kTypeApparentPower},
    {"_Cos", "", kTypePowerFactor},
};

// The one series a single-result type stores; -1 for the others.
int SingleSeriesOf(int type)
{
    switch (type) {
    case CPowerCompute::SinglePhaseActive:
        return kP;
    case CPowerCompute::SinglePhaseReactive:
    case CPowerCompute::ThreePhaseReactive:
        return kQ;
    case CPowerCompute::SinglePhaseApparent:
    case CPowerCompute::ThreePhaseApparent:
        return kS;
    case CPowerCompute::SinglePhaseFactor:
    case CPowerCompute::ThreePhaseFactor:
        return kPf;
    default:
        return -1;
    }
}

bool StoresAllFour(int type)
{
    return type == CPowerCompute::SinglePhaseAll || type == CPowerCompute::ThreePhaseAll;
}

} // namespace

CPowerCompute::CPowerCompute()
    : m_calcType(NoType),
      m_algorithm(PowerKernels::kFundamentalPhasors),
      m_currentShift(false),
      m_shiftAngle(0.0),
      m_singlePhase(false),
      m_outActive(true),
      m_outReactive(true),
      m_outApparent(true),
      m_outFactor(true)
{
    std::fill(m_outPages, m_outPages + kPages, false);
    for (const char* name : kTypeNames)
        m_calcTypes.append(tr(name));
    for (const char* name : kAlgorithmNames)
        m_algorithms.append(tr(name));
}

bool CPowerCompute::IsSinglePhaseType(int type)
{
    switch (type) {
    case SinglePhaseAll:
    case SinglePhaseActive:
    case SinglePhaseReactive:
    case SinglePhaseApparent:
    case SinglePhaseFactor:
        return true;
    default:
        return false;
    }
}

int CPowerCompute::TypeForFamily(int type, bool singlePhase)
{
    if (type != NoType && IsSinglePhaseType(type) == singlePhase)
        return type;
    switch (type) {
    case ThreePhaseReactive:
        return SinglePhaseReactive;
    case ThreePhaseApparent:
        return SinglePhaseApparent;
    case ThreePhaseFactor:
        return SinglePhaseFactor;
    case SinglePhaseReactive:
        return ThreePhaseReactive;
    case SinglePhaseApparent:
        return ThreePhaseApparent;
    case SinglePhaseFactor:
        return ThreePhaseFactor;
    default:
        // Both four-result types, single-phase active power (there is no
        // three-phase type for it alone) and no type at all.
        return singlePhase ? SinglePhaseAll : ThreePhaseAll;
    }
}

// ---- parameter lists ----

bool CPowerCompute::GetParamValue(const QList<ParamGroup>* list, const QString& key,
                                  QString& value) const
{
    return FindParamValue(list, key, value);
}

void CPowerCompute::SetParamValue(QList<ParamGroup>* list, const QString& key,
                                  const QString& value) const
{
    StoreParamValue(list, key, value, tr("Fault Location"), tr(kParamOrganisation));
}

void CPowerCompute::ReadSwitch(const QList<ParamGroup>* list, const QString& key,
                               bool& target) const
{
    QString value;
    if (GetParamValue(list, key, value))
        target = ParamIsOn(value);
}

void CPowerCompute::ReadText(const QList<ParamGroup>* list, const QString& key,
                             QString& target) const
{
    QString value;
    if (GetParamValue(list, key, value))
        target = value;
}

int CPowerCompute::SetParam(QList<ParamGroup>* list)
{
    QString value;
    m_calcType = NoType;
    if (GetParamValue(list, tr("Calculation Type"), value)) {
        const int position = m_calcTypes.indexOf(value);
        if (position >= 0)
            m_calcType = position + 1;
    }
    m_algorithm = PowerKernels::kFundamentalPhasors;
    if (GetParamValue(list, tr("Algorithm Type"), value))
        m_algorithm = std::max(0, int(m_algorithms.indexOf(value)));

    ReadText(list, QStringLiteral("I"), m_chI);
    ReadText(list, QStringLiteral("U"), m_chU);
    ReadText(list, QStringLiteral("Ia"), m_chIa);
    ReadText(list, QStringLiteral("Ib"), m_chIb);
    ReadText(list, QStringLiteral("Ic"), m_chIc);
    ReadText(list, QStringLiteral("Ua"), m_chUa);
    ReadText(list, QStringLiteral("Ub"), m_chUb);
    ReadText(list, QStringLiteral("Uc"), m_chUc);
    ReadSwitch(list, tr("Non-Zero Current-Switching"), m_currentShift);
    if (GetParamValue(list, tr("Current Phase-Shifting Angle"), value))
        m_shiftAngle = ParamToDouble(value);
    ReadText(list, tr("Output Wave Name"), m_outWaveName);
    ReadText(list, tr("Output Wave Unit"), m_outWaveUnit);
    // The dialog opens in the family the type computes with.
    m_singlePhase = IsSinglePhaseType(m_calcType);
    for (int page = 1; page <= kPages; ++page)
        ReadSwitch(list, NumberedKey(tr("Output Page"), page), m_outPages[page - 1]);
    return 0;
}

int CPowerCompute::GetParam(QList<ParamGroup>* list)
{
    SetParamValue(list, tr("Calculation Type"),
                  m_singlePhase ? tr(kTypeNames[SinglePhaseAll - 1])
                                : tr(kTypeNames[ThreePhaseAll - 1]));
    if (m_singlePhase) {
        SetParamValue(list, QStringLiteral("I"), m_chI);
        SetParamValue(list, QStringLiteral("U"), m_chU);
    } else {
        SetParamValue(list, QStringLiteral("Ia"), m_chIa);
        SetParamValue(list, QStringLiteral("Ib"), m_chIb);
        SetParamValue(list, QStringLiteral("Ic"), m_chIc);
        SetParamValue(list, QStringLiteral("Ua"), m_chUa);
        SetParamValue(list, QStringLiteral("Ub"), m_chUb);
        SetParamValue(list, QStringLiteral("Uc"), m_chUc);
    }
    SetParamValue(list, tr("Algorithm Type"), m_algorithms.value(m_algorithm));
    SetParamValue(list, tr("Non-Zero Current-Switching"), ParamFromSwitch(m_currentShift));
    SetParamValue(list, tr("Current Phase-Shifting Angle"), QString::number(m_shiftAngle, 'f', 3));
    SetParamValue(list, tr("Output Active Power"), ParamFromSwitch(m_outActive));
    SetParamValue(list, tr("Output Reactive Power"), ParamFromSwitch(m_outReactive));
    SetParamValue(list, tr("Output Apparent Power"), ParamFromSwitch(m_outApparent));
    SetParamValue(list, tr("Output Power Factor"), ParamFromSwitch(m_outFactor));
    for (int page = 1; page <= kPages; ++page)
        SetParamValue(list, NumberedKey(tr("Output Page"), page),
                      ParamFromSwitch(m_outPages[page - 1]));
    return 0;
}

// ---- dialog ----

void CPowerCompute::ChannelsFromRecorder()
{
    const QList<DFRCOMPONENT>& components = m_file.m_dfrConfig.m_components;
    // The first three analogue entries of a component name the phase A, B
    // and C channels by record channel number (from 1); the single-phase
    // channel follows phase A.
    const auto take = [this](const DFRCOMPONENT& component, QString* const phases[3],
                             QString& single) {
        const int entries = std::min(3, int(component.analogs.size()));
        for (int e = 0; e < entries; ++e) {
            const int number = component.analogs.at(e).rec_chnl;
            if (number >= 1 && number <= m_file.m_analogs.size())
                *phases[e] = m_file.m_analogs.at(number - 1).m_name;
            if (e == 0)
                single = *phases[0];
        }
    };

    int relatedBay = 0;
    for (const DFRCOMPONENT& component : components) {
        if (!component.type.contains(QLatin1String("current")))
            continue;
        QString* const currents[3] = {&m_chIa, &m_chIb, &m_chIc};
        take(component, currents, m_chI);
        if (!component.relations.isEmpty())
            relatedBay = component.relations.first();
        break;
    }
    for (const DFRCOMPONENT& component : components) {
        if (component.type != QLatin1String("voltage"))
            continue;
        if (relatedBay > 0 && component.bay_no != relatedBay)
            continue;
        QString* const voltages[3] = {&m_chUa, &m_chUb, &m_chUc};
        take(component, voltages, m_chU);
    }
}

int CPowerCompute::ParamDialog()
{
    ChannelsFromRecorder();

    PowerSettings settings;
    settings.channels = AnalogueChannelNames(m_file);
    settings.algorithms = m_algorithms;
    settings.singlePhase = m_singlePhase;
    settings.chI = m_chI;
    settings.chU = m_chU;
    settings.phases = {m_chIa, m_chIb, m_chIc, m_chUa, m_chUb, m_chUc};
    // Without a recorder configuration the dialog opens on the bay the
    // record's channels propose; the single-phase channels on its phase A,
    // unless they name channels of the record.
    if (ChannelProposal::ProposeInto(m_file, {&settings.phases[0], &settings.phases[1],
                                              &settings.phases[2], &settings.phases[3],
                                              &settings.phases[4], &settings.phases[5]})
        && (!FindAnalogExact(m_file, settings.chI) || !FindAnalogExact(m_file, settings.chU))) {
        settings.chI = settings.phases[0];
        settings.chU = settings.phases[3];
    }
    settings.algorithm = m_algorithm;
    settings.currentShift = m_currentShift;
    settings.shiftAngle = m_shiftAngle;
    settings.outActive = m_outActive;
    settings.outReactive = m_outReactive;
    settings.outApparent = m_outApparent;
    settings.outFactor = m_outFactor;

    if (!ComputeDialogs::instance()->editPower(settings))
        return -1;

    m_singlePhase = settings.singlePhase;
    if (m_singlePhase) {
        m_chI = settings.chI;
        m_chU = settings.chU;
    } else {
        m_chIa = settings.phases[0];
        m_chIb = settings.phases[1];
        m_chIc = settings.phases[2];
        m_chUa = settings.phases[3];
        m_chUb = settings.phases[4];
        m_chUc = settings.phases[5];
    }
    // The result comes from the channels just chosen: the type follows the
    // chosen mode.
    m_calcType = TypeForFamily(m_calcType, m_singlePhase);
    m_algorithm = std::max(0, settings.algorithm);
    m_currentShift = settings.currentShift;
    m_shiftAngle = settings.shiftAngle;
    m_outActive = settings.outActive;
    m_outReactive = settings.outReactive;
    m_outApparent = settings.outApparent;
    m_outFactor = settings.outFactor;
    return 0;
}

// ---- records ----

int CPowerCompute::SetWaveList(CComtradeFile& source)
{
    m_file = source;
    return 0;
}

QStringList CPowerCompute::OutputNames() const
{
    QStringList names;
    if (StoresAllFour(m_calcType)) {
        for (const ResultChannel& result : kResultChannels)
            names << m_outWaveName + QLatin1String(result.suffix);
    } else {
        names << m_outWaveName;
    }
    return names;
}

int CPowerCompute::GetWaveList(CComtradeFile* out)
{
    if (!out || !StartOutputRecord(m_file, *out))
        return 1;

    int handedOver = 0;
    for (const QString& name : OutputNames()) {
        if (CopyChannelByName(out, name) > 0)
            ++handedOver;
    }
    // Nothing to show: the caller makes no result page of an empty record.
    return handedOver > 0 ? 0 : 1;
}

void CPowerCompute::AddOutputChannel(const QString& name, const QString& unit, int typeCode,
                                     const SegmentTable& segments, const QVector<double>& values,
                                     double primary, double secondary, int ps)
{
    ComputedChannelOptions options;
    options.givenRatios = true;
    options.primary = primary;
    options.secondary = secondary;
    options.ps = static_cast<unsigned char>(ps);
    AddComputedChannel(m_file, name, unit, typeCode, segments, values, options);
}

int CPowerCompute::CopyChannelByName(CComtradeFile* out, const QString& name) const
{
    return out ? ::CopyChannelByName(m_file, *out, name, ChannelMatch::ExactAnalogue) : 0;
}

// ---- calculation ----

QVector<QVector<double>> CPowerCompute::ComputeSeries(const SegmentTable& table) const
{
    // Every value is written below: as no value where a segment is refused,
    // else by the kernel, which computes every segment the refusals let
    // through (at least 8 samples a cycle, more than one cycle) and then
    // writes each of its outputs.
    QVector<QVector<double>> series(kSeriesCount);
    for (QVector<double>& one : series)
        one = FreshSeries::Doubles(table.total);
    const bool single = IsSinglePhaseType(m_calcType);
    // Input buffers: I and U, or Ia, Ib, Ic, Ua, Ub, Uc.
    const QStringList names =
        single ? QStringList{m_chI, m_chU}
               : QStringList{m_chIa, m_chIb, m_chIc, m_chUa, m_chUb, m_chUc};
    QVector<QVector<double>> inputs(names.size());

    for (int s = 0; s < table.size(); ++s) {
        const int count = table.counts.at(s);
        const int offset = table.offsets.at(s);
        if (count <= 0)
            continue;
        // Volts and amperes, whatever each channel's own unit: the products
        // are watts, vars and volt-amperes.
        for (int b = 0; b < names.size(); ++b)
            NamedSegmentBaseValues(m_file, names.at(b), offset, count, inputs[b]);
        // Each segment's results go straight to its own stretch of the
        // series, which start as zeros.
        double* p = series[kP].data() + offset;
        double* q = series[kQ].data() + offset;
        double* sOut = series[kS].data() + offset;
        double* pf = series[kPf].data() + offset;
        const unsigned rate = unsigned(std::max(0, table.rates.at(s)));
        // A segment the analyses cannot take (too few samples a cycle or in
        // all) has no value.
        if (!AnalysisRefusal::SegmentRefusal(rate, count, table.systemHz).isEmpty()) {
            for (double* out : {p, q, sOut, pf})
                std::fill(out, out + count, std::numeric_limits<double>::quiet_NaN());
            continue;
        }
        if (single) {
            SinglePhasePower(m_algorithm, unsigned(count), rate, inputs[0].constData(),
                             inputs[1].constData(), m_currentShift, m_shiftAngle, p, q, sOut,
                             pf, table.systemHz);
        } else {
            ThreePhasePower(m_algorithm, unsigned(count), rate, inputs[0].constData(),
                            inputs[1].constData(), inputs[2].constData(), inputs[3].constData(),
                            inputs[4].constData(), inputs[5].constData(), m_currentShift,
                            m_shiftAngle, p, q, sOut, pf, table.systemHz);
        }
    }
    return series;
}

void CPowerCompute::StoreResults(const SegmentTable& table, QVector<QVector<double>> series)
{
    const bool single = IsSinglePhaseType(m_calcType);
    const QString& currentName = single ? m_chI : m_chIa;
    const QString& voltageName = single ? m_chU : m_chUa;
    // The series are in W, var and VA. They are labelled in the unit of the
    // product of the voltage's and the current's units, as the values of
    // those channels are given: kV by A gives kW.
    const double product = UnitPrefixFactor(ChannelUnit(m_file, voltageName))
                           * UnitPrefixFactor(ChannelUnit(m_file, currentName));
    // In place: each series is scaled once, for the one channel it makes.
    auto scaled = [](QVector<double>& values, double divisor) -> const QVector<double>& {
        if (divisor != 1.0) {
            for (double& v : values)
                v /= divisor;
        }
        return values;
    };
    if (StoresAllFour(m_calcType)) {
        // Ratios of the current and the voltage channel; a channel that is
        // not there adds the factor 1. The P/S flag is that of the later of
        // the two in the channel list, as it is: products of secondary values
        // are secondary values.
        double currentPrimary = 1.0;
        double currentSecondary = 1.0;
        double voltagePrimary = 1.0;
        double voltageSecondary = 1.0;
        int ps = 0;
        for (const CAnaChannel& channel : m_file.m_analogs) {
            if (channel.m_name == currentName) {
                currentPrimary = channel.m_primary;
                currentSecondary = channel.m_secondary;
                ps = channel.m_ps;
            }
            if (channel.m_name == voltageName) {
                voltagePrimary = channel.m_primary;
                voltageSecondary = channel.m_secondary;
                ps = channel.m_ps;
            }
        }
        for (int r = 0; r < kSeriesCount; ++r) {
            const ResultChannel& result = kResultChannels[r];
            const bool isFactor = r == kPf;
            const LabelledUnit unit = isFactor ? LabelledUnit()
                                               : PrefixedUnit(QLatin1String(result.unit), product);
            AddOutputChannel(m_outWaveName + QLatin1String(result.suffix), unit.unit,
                             result.typeCode, table, scaled(series[r], unit.divisor),
                             isFactor ? 1.0 : currentPrimary * voltagePrimary,
                             isFactor ? 1.0 : currentSecondary * voltageSecondary,
                             isFactor ? 1 : ps);
        }
        return;
    }
    const int one = SingleSeriesOf(m_calcType);
    if (one < 0)
        return;
    // Without a unit of its own the result carries its quantity's unit.
    // A power factor is a ratio: no unit scales it.
    const bool isFactor = one == kPf;
    LabelledUnit unit = isFactor ? LabelledUnit{QString(), 1.0}
                                 : PrefixedUnit(QLatin1String(kResultChannels[one].unit), product);
    // A unit of the parameters: the series (W, var or VA) in it when it is
    // one of the same quantity, as they are otherwise.
    if (!m_outWaveUnit.trimmed().isEmpty()) {
        const double conversion =
            UnitConversion(QLatin1String(kResultChannels[one].unit), m_outWaveUnit);
        unit = {m_outWaveUnit, isFactor ? 1.0 : 1.0 / conversion};
    }
    AddOutputChannel(m_outWaveName, unit.unit, kResultChannels[one].typeCode, table,
                     scaled(series[one], unit.divisor), 1.0, 1.0, 1);
}

bool CPowerCompute::Refused(const SegmentTable& table) const
{
    // The channels the family reads: a missing one would be taken as zeros
    // and give a power that is not there.
    QList<AnalysisRefusal::Role> roles;
    if (IsSinglePhaseType(m_calcType))
        roles = {{QStringLiteral("I"), m_chI}, {QStringLiteral("U"), m_chU}};
    else
        roles = {{QStringLiteral("Ia"), m_chIa}, {QStringLiteral("Ib"), m_chIb},
                 {QStringLiteral("Ic"), m_chIc}, {QStringLiteral("Ua"), m_chUa},
                 {QStringLiteral("Ub"), m_chUb}, {QStringLiteral("Uc"), m_chUc}};
    return AnalysisRefusal::Refuse({}, m_file, roles, table, tr("The power is not computed."));
}

int CPowerCompute::Compute()
{
    SetToldRefusal(false);
    if (m_file.m_sampleRates.isEmpty() || m_file.m_sampleCounts.isEmpty())
        return 1;
    const SegmentTable table = SegmentTableOf(m_file);
    // Nothing computed, nothing stored: no result page is made.
    if (m_calcType != NoType && Refused(table)) {
        SetToldRefusal(true);
        return 1;
    }
    StoreResults(table, ComputeSeries(table));
    return 0;
}

int CPowerCompute::ShowResult()
{
    return 0;
}

int CPowerCompute::Reserved()
{
    return 0;
}

// ---- text conversions ----

QString CPowerCompute::DecodeGb18030(const QString& text)
{
    return ::DecodeGb18030(text);
}

QString CPowerCompute::EncodeGb18030(const QString& text)
{
    return ::EncodeGb18030(text);
}

void CPowerCompute::EncodeGb18030To(const QString& text, QString& out)
{
    ::EncodeGb18030To(text, out);
}

// ---- create and release ----

CPowerCompute* CPowerCompute::CreatePlugin()
{
    return new CPowerCompute;
}

void CPowerCompute::ReleasePlugin(CPluginInterface* compute)
{
    delete compute;
}
