#include "charmoniccompute.h"

#include <algorithm>
#include <array>
#include <climits>
#include <limits>
#include <utility>
#include <vector>

#include "analysisrefusal.h"
#include "computedialogs.h"
#include "cuiseam.h"
#include "freshseries.h"
#include "gb18030text.h"
#include "paramlist.h"

namespace {

// Values of "Calculation Method", method 1 and 2.
const char* const kEveryOrderText =
    QT_TRANSLATE_NOOP("CHarmonicCompute", "Analysis of Every Order Harmonic");
const char* const kSingleOrderText =
    QT_TRANSLATE_NOOP("CHarmonicCompute", "Calculation of Single Harmonic");
// Values of "Analysis Graph", graph kinds 0 to 2.
const char* const kGraphTexts[] = {
    QT_TRANSLATE_NOOP("CHarmonicCompute", "bar"),
    QT_TRANSLATE_NOOP("CHarmonicCompute", "pie"),
    QT_TRANSLATE_NOOP("CHarmonicCompute", "table"),
};
const int kGraphCount = 3;

// No rate allows a higher order than this (see HarmonicKernels::OrderLimit),
// so only orders up to it ever hold values; the rest are zero channels.
const int kHighestComputedOrder = 20;

} // namespace

CHarmonicCompute::CHarmonicCompute()
    : m_calcMethod(EveryOrderMethod),
      m_maxOrder(0),
      m_order(0),
      m_outRawWave(false),
      m_outAmplitude(false),
      m_outInstant(false),
      m_graphType(0)
{
    std::fill(m_outPages, m_outPages + kPages, false);
}

CHarmonicCompute::~CHarmonicCompute() = default;

CHarmonicCompute* CHarmonicCompute::CreatePlugin()
{
    return new CHarmonicCompute;
}

void CHarmonicCompute::ReleasePlugin(CPluginInterface* compute)
{
    delete compute;
}

// ---- parameter lists ----

bool CHarmonicCompute::GetParamValue(const QList<ParamGroup>* list, const QString& key,
                                     QString& value) const
{
    return FindParamValue(list, key, value);
}

void CHarmonicCompute::SetParamValue(QList<ParamGroup>* list, const QString& key,
                                     const QString& value) const
{
    StoreParamValue(list, key, value, tr("Fault Location"), tr(kParamOrganisation));
}

QString CHarmonicCompute::PageKey(int p) const
{
    return QStringLiteral("%1%2").arg(tr("Page", "shuchu yemian")).arg(p);
}

int CHarmonicCompute::SetParam(QList<ParamGroup>* list)
{
    QString value;
    m_calcMethod = UndefinedMethod;
    if (GetParamValue(list, tr("Calculation Method"), value)) {
        if (value == tr(kEveryOrderText))
            m_calcMethod = EveryOrderMethod;
        else if (value == tr(kSingleOrderText))
            m_calcMethod = SingleOrderMethod;
    }
    if (GetParamValue(list, tr("The highest order harmonic"), value))
        m_maxOrder = ParamToInt(value);
    if (GetParamValue(list, tr("Order of Harmonic"), value))
        m_order = ParamToInt(value);
    if (GetParamValue(list, tr("Raw Wave Name"), value))
        m_rawWaveName = value;
    if (GetParamValue(list, tr("Output Wave Name"), value))
        m_outWaveName = value;
    if (GetParamValue(list, tr("Output Wave Unit"), value))
        m_outWaveUnit = value;
    if (GetParamValue(list, tr("Output Raw Wave"), value))
        m_outRawWave = ParamIsOn(value);
    if (GetParamValue(list, tr("Output Harmonic Amplitude"), value))
        m_outAmplitude = ParamIsOn(value);
    if (GetParamValue(list, tr("Output Harmonic Instantaneous Value"), value))
        m_outInstant = ParamIsOn(value);
    for (int p = 1; p <= kPages; ++p) {
        if (GetParamValue(list, PageKey(p), value))
            m_outPages[p - 1] = ParamIsOn(value);
    }
    if (GetParamValue(list, tr("Analysis Graph"), value)) {
        for (int g = 0; g < kGraphCount; ++g) {
            if (value == tr(kGraphTexts[g])) {
                m_graphType = g;
                break;
            }
        }
    }
    return 0;
}

int CHarmonicCompute::GetParam(QList<ParamGroup>* list)
{
    QString method = tr("Undefine");
    if (m_calcMethod == EveryOrderMethod)
        method = tr(kEveryOrderText);
    else if (m_calcMethod == SingleOrderMethod)
        method = tr(kSingleOrderText);
    SetParamValue(list, tr("Calculation Method"), method);
    SetParamValue(list, tr("The highest order harmonic"), ParamFromInt(m_maxOrder));
    SetParamValue(list, tr("Order of Harmonic"), ParamFromInt(m_order));
    SetParamValue(list, tr("Raw Wave Name"), m_rawWaveName);
    SetParamValue(list, tr("Output Wave Name"), m_outWaveName);
    SetParamValue(list, tr("Output Wave Unit"), m_outWaveUnit);
    SetParamValue(list, tr("Output Raw Wave"), ParamFromSwitch(m_outRawWave));
    SetParamValue(list, tr("Output Harmonic Amplitude"), ParamFromSwitch(m_outAmplitude));
    SetParamValue(list, tr("Output Harmonic Instantaneous Value"), ParamFromSwitch(m_outInstant));
    for (int p = 1; p <= kPages; ++p)
        SetParamValue(list, PageKey(p), ParamFromSwitch(m_outPages[p - 1]));
    const QString graph = m_graphType >= 0 && m_graphType < kGraphCount
                              ? tr(kGraphTexts[m_graphType])
                              : tr("Undefine");
    SetParamValue(list, tr("Analysis Graph"), graph);
    return 0;
}

// ---- dialog ----

int CHarmonicCompute::ParamDialog()
{
    HarmonicSettings settings;
    settings.channels = AnalogueChannelNames(m_file);
    settings.rawWaveName = m_rawWaveName;
    settings.maxOrder = m_maxOrder;
    settings.outRawWave = m_outRawWave;
    settings.outAmplitude = m_outAmplitude;
    settings.outInstant = m_outInstant;
    std::copy(m_outPages, m_outPages + kPages, settings.outPages.begin());
    settings.graphType = m_graphType;

    if (!ComputeDialogs::instance()->editHarmonic(settings))
        return -1;

    m_rawWaveName = settings.rawWaveName;
    m_maxOrder = settings.maxOrder;
    m_outRawWave = settings.outRawWave;
    m_outAmplitude = settings.outAmplitude;
    m_outInstant = settings.outInstant;
    std::copy(settings.outPages.begin(), settings.outPages.end(), m_outPages);
    m_graphType = settings.graphType;
    return 0;
}

// ---- records ----

int CHarmonicCompute::SetWaveList(CComtradeFile& source)
{
    m_file = source;
    return 0;
}

void CHarmonicCompute::AddOutputChannel(const QString& name, const QString& unit, int typeCode,
                                        const SegmentTable& segments,
                                        const QVector<double>& values)
{
    AddComputedChannel(m_file, name, unit, typeCode, segments, values);
}

int CHarmonicCompute::CopyChannelByName(CComtradeFile* out, const QString& name) const
{
    return ::CopyChannelByName(m_file, *out, name, ChannelMatch::ExactAnalogue);
}

QString CHarmonicCompute::ChannelName(const char* kind, int order) const
{
    return m_outWaveName + QLatin1String(kind) + QString::number(order);
}

int CHarmonicCompute::UsableMaxOrder() const
{
    const int kinds = std::max(1, int(m_outAmplitude) + int(m_outInstant));
    return std::min(m_maxOrder, (kMaxOutputChannels - 1) / kinds - 1);
}

int CHarmonicCompute::GetWaveList(CComtradeFile* out)
{
    // A refused run has no results to show beside its raw wave.
    if (!out || ToldRefusal() || !StartOutputRecord(m_file, *out))
        return 1;

    if (m_calcMethod == EveryOrderMethod) {
        const int H = UsableMaxOrder();
        if (m_outRawWave)
            CopyChannelByName(out, m_rawWaveName);
        if (m_outAmplitude) {
            for (int k = 0; k <= H; ++k)
                CopyChannelByName(out, ChannelName("_V", k));
        }
        if (m_outInstant) {
            for (int k = 0; k <= H; ++k)
                CopyChannelByName(out, ChannelName("_I", k));
        }
    } else {
        CopyChannelByName(out, ChannelName("_I", m_order));
        CopyChannelByName(out, ChannelName("_V", m_order));
    }
    // An empty result page helps nobody: report that nothing came out.
    return out->m_analogs.isEmpty() ? 1 : 0;
}

// ---- computation ----

QVector<double> CHarmonicCompute::SingleOrderPass(HarmonicKernels::Kind kind,
                                                  const SegmentTable& table) const
{
    const CAnaChannel* source = FindAnalogExact(m_file, m_rawWaveName);
    const int n = m_order;
    return RunPerSegment(
        table, source, 1,
        [kind, n, hz = table.systemHz](const double* x, int c, int r, double* const* y) {
            SingleOrder(kind, c, r, x, n, y[0], hz);
        },
        true).value(0);
}

void CHarmonicCompute::AddEveryOrder(const SegmentTable& table, int H, const QString& unit,
                                     const SeriesFinish& finished)
{
    // Orders beyond any rate's limit are zero; they share one series,
    // made only when there are such orders.
    const int computed = std::min(H, kHighestComputedOrder) + 1;
    QVector<double> zeros(H >= computed ? table.total : 0, 0.0);
    if (!zeros.isEmpty())
        MarkWithoutValue(table, zeros);
    // The raw wave's values of every segment, each written once, and each
    // segment's walk over its stretch of them.
    const CAnaChannel* source = FindAnalogExact(m_file, m_rawWaveName);
    QVector<double> x = FreshSeries::Doubles(table.total);
    std::vector<std::pair<int, HarmonicKernels::OrderWalk>> walks;
    for (int q = 0; q < table.size(); ++q) {
        const int count = table.counts.at(q);
        const int offset = table.offsets.at(q);
        if (count <= 0)
            continue;
        AnalogSegmentValues(source, offset, count, x.data() + offset);
        walks.emplace_back(offset, HarmonicKernels::OrderWalk(count, table.rates.at(q),
                                                              x.constData() + offset,
                                                              table.systemHz));
    }
    // One order's series at a time: computed over every segment (which
    // together cover every sample), made its channel, and its room then
    // taken by the next order, so that a run holds one series, not one
    // per order.
    QVector<double> series = FreshSeries::Doubles(table.total);
    for (const KindPass& pass : KindPasses()) {
        if (!pass.wanted)
            continue;
        for (int k = 0; k <= H; ++k) {
            if (k < computed) {
                for (const auto& walk : walks)
                    walk.second.Order(pass.kind, k, series.data() + walk.first);
            }
            AddOutputChannel(ChannelName(pass.suffix, k), unit, pass.typeBase + k, table,
                             k < computed ? finished(series) : zeros);
        }
    }
}

bool CHarmonicCompute::Computes() const
{
    if (!m_outInstant && !m_outAmplitude)
        return false;
    if (m_calcMethod == EveryOrderMethod)
        return m_maxOrder >= 0;
    return m_calcMethod == SingleOrderMethod && m_order >= 0
           && m_order <= INT_MAX - kTypeHarmonicInstant;
}

bool CHarmonicCompute::Refused(const SegmentTable& table) const
{
    // A raw wave that is not there would be read as zeros, and a record too
    // coarse or too short for a cycle would give harmonics of nothing.
    return AnalysisRefusal::Refuse({}, m_file, {{tr("Raw Wave"), m_rawWaveName}}, table,
                                   tr("The harmonics are not computed."));
}

void CHarmonicCompute::MarkWithoutValue(const SegmentTable& table, QVector<double>& series)
{
    const double none = std::numeric_limits<double>::quiet_NaN();
    double* y = series.data();
    for (int q = 0; q < table.size(); ++q) {
        const int count = table.counts.at(q);
        if (count <= 0)
            continue;
        double* segment = y + table.offsets.at(q);
        const int rate = table.rates.at(q);
        // A segment the analyses cannot take has no value at all.
        if (!AnalysisRefusal::SegmentRefusal(rate, count, table.systemHz).isEmpty()) {
            std::fill(segment, segment + count, none);
            continue;
        }
        // The first cycle repeats the values one cycle later; on a segment
        // shorter than two cycles its samples from count - N on have no
        // later value to repeat, and so no value.
        const int N = HarmonicKernels::CycleLength(rate, table.systemHz);
        for (int i = std::max(0, count - N); i < N && i < count; ++i)
            segment[i] = none;
    }
}

std::array<CHarmonicCompute::KindPass, 2> CHarmonicCompute::KindPasses() const
{
    return {{
        {m_outInstant, HarmonicKernels::Instantaneous, "_I", kTypeHarmonicInstant},
        {m_outAmplitude, HarmonicKernels::Amplitude, "_V", kTypeHarmonicAmplitude},
    }};
}

int CHarmonicCompute::Compute()
{
    SetToldRefusal(false);
    if (m_file.m_sampleRates.isEmpty() || m_file.m_sampleCounts.isEmpty())
        return 1;
    const SegmentTable table = SegmentTableOf(m_file);
    // Nothing computed, nothing stored: no result page is made.
    if (Computes() && Refused(table)) {
        SetToldRefusal(true);
        return 1;
    }

    // Harmonics are in the unit the channel's values are in, unless the
    // parameters name another: one of the same quantity scales them (a kV
    // channel's harmonics in V read a thousand times more).
    const QString sourceUnit = ChannelUnit(m_file, m_rawWaveName);
    const QString unit = m_outWaveUnit.trimmed().isEmpty() ? sourceUnit : m_outWaveUnit;
    const double scale = UnitConversion(sourceUnit, unit);
    // Each series in the unit, and without a value where the segment gave
    // none; scaled in place, as the pass left it to this series alone.
    const SeriesFinish finished = [&table, scale](QVector<double>& values)
        -> const QVector<double>& {
        if (scale != 1.0) {
            for (double& v : values)
                v *= scale;
        }
        MarkWithoutValue(table, values);
        return values;
    };
    if (m_calcMethod == EveryOrderMethod && m_maxOrder >= 0) {
        AddEveryOrder(table, UsableMaxOrder(), unit, finished);
    } else if (m_calcMethod == SingleOrderMethod && m_order >= 0
               && m_order <= INT_MAX - kTypeHarmonicInstant) {
        // A negative order has no channel: its type code would read as
        // another order's. Nor has an order whose type code no int holds.
        for (const KindPass& pass : KindPasses()) {
            if (!pass.wanted)
                continue;
            QVector<double> series = SingleOrderPass(pass.kind, table);
            AddOutputChannel(ChannelName(pass.suffix, m_order), unit,
                             pass.typeBase + m_order, table, finished(series));
        }
    }
    return 0;
}

int CHarmonicCompute::ShowResult()
{
    return 0;
}

int CHarmonicCompute::Reserved()
{
    return 0;
}

// ---- GB18030 texts ----

QString CHarmonicCompute::DecodeGb18030(const QString& text)
{
    return ::DecodeGb18030(text, true);
}

QString CHarmonicCompute::EncodeGb18030(const QString& text)
{
    return ::EncodeGb18030(text);
}

void CHarmonicCompute::EncodeGb18030To(const QString& text, QString& out)
{
    ::EncodeGb18030To(text, out);
}
