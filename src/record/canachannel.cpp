#include "canachannel.h"

#include <QObject>
#include <algorithm>
#include <cmath>
#include <vector>

#include "cfourierfilter.h"
#include "texthelpers.h"

namespace {

const double kSqrt2 = 1.414213562373;

// Small ratios count as "not set": the side conversion is skipped.
const double kMinRatio = 1e-5;

enum DisplayKind { ShowSample, ShowAmplitude, ShowReal, ShowImag, ShowAngle, ShowRms };

DisplayKind KindOf(int code)
{
    if (code >= 200 && code <= 299)
        return ShowAmplitude;
    if (code >= 400 && code <= 499)
        return ShowReal;
    if (code >= 500 && code <= 599)
        return ShowImag;
    if (code >= 600 && code <= 699)
        return ShowAngle;
    if (code >= 700 && code <= 799)
        return ShowRms;
    return ShowSample;
}

// Entry i of a series, 0 when the series is shorter (not yet prepared).
double At(const QVector<double>& series, int i)
{
    return i < series.size() ? series.at(i) : 0.0;
}

// min(0, smallest entry of the series times the factor).
double MinWithZero(const QVector<double>& series, double factor)
{
    double low = 0.0;
    for (double x : series)
        low = std::min(low, x * factor);
    return low;
}

} // namespace

CAnaChannel::CAnaChannel()
    : m_index(0),
      m_unit(QStringLiteral("V")),
      m_fileUnit(QStringLiteral("V")),
      m_a(1.0),
      m_b(0.0),
      m_skew(1.0),
      m_min(-32767),
      m_max(32767),
      m_primary(1.0),
      m_secondary(1.0),
      m_ps(0),
      m_phaseNo(0),
      m_hasPhasor(false),
      m_hasExtra(false),
      m_showMode(0)
{
}

CAnaChannel& CAnaChannel::operator=(const CAnaChannel& other)
{
    if (this == &other)
        return *this;
    m_index = other.m_index;
    m_name = other.m_name;
    m_phase = other.m_phase;
    m_circuit = other.m_circuit;
    m_unit = other.m_unit;
    m_fileUnit = other.m_fileUnit;
    m_a = other.m_a;
    m_b = other.m_b;
    m_skew = other.m_skew;
    m_min = other.m_min;
    m_max = other.m_max;
    m_primary = other.m_primary;
    m_secondary = other.m_secondary;
    m_ps = other.m_ps;
    m_fileTexts = other.m_fileTexts;
    m_raw = other.m_raw;
    m_valid = other.m_valid;
    m_holdsMagnitude = other.m_holdsMagnitude;
    return *this;
}

void CAnaChannel::CopyTo(CAnaChannel& out) const
{
    out = *this;
}

void CAnaChannel::GetSubRange(CAnaChannel& out, int a, int b) const
{
    if (a < 0 || a >= b || b >= m_raw.size())
        return;
    const int n = b - a + 1;
    out.m_raw = m_raw.mid(a, n);
    QBitArray valid(n);
    for (int i = 0; i < n; ++i) {
        const int src = a + i;
        if (src < m_valid.size() && m_valid.testBit(src))
            valid.setBit(i);
    }
    out.m_valid = valid;
}

void CAnaChannel::Detach()
{
    m_raw.detach();
    m_valid.detach();
}

void CAnaChannel::SetPendingPhasors(const QSharedPointer<const PhasorPlan>& plan)
{
    // A computation pending before is dropped, not done.
    m_phasorPlan = plan;
    m_phasorRaw = plan ? m_raw : QVector<int>();
    m_phasorPending = !plan.isNull();
}

void CAnaChannel::SetPhasorSource(const QSharedPointer<const PhasorPlan>& plan)
{
    m_phasorPlan = plan;
    m_phasorRaw = plan ? m_raw : QVector<int>();
    m_phasorPending = false;
}

void CAnaChannel::SetPhasorSegments(const QSharedPointer<const PhasorPlan>& plan)
{
    m_phasorPlan = plan;
    m_phasorRaw = QVector<int>();
    m_phasorPending = false;
}

void CAnaChannel::ResetPhasors(const QVector<double>& zeros)
{
    SetPendingPhasors({});
    m_re = m_im = m_rms = m_angle = m_extra = zeros;
    m_hasPhasor = true;
    m_hasExtra = true;
    m_phasorStandIn = true;
}

bool CAnaChannel::PhasorAt(int i, PhasorValue& out) const
{
    if (i < 0 || !m_hasPhasor)
        return false;
    const int n = std::min(std::min(m_re.size(), m_im.size()),
                           std::min(m_rms.size(), m_angle.size()));
    // Samples at hand while the series are pending or not computed at all;
    // after the computation the plan only tells which samples it covered.
    const bool fromSamples = m_phasorPlan && !m_phasorRaw.isEmpty();
    bool covered = false;
    if (m_phasorPlan) {
        const qint64 limit = std::min(fromSamples ? m_phasorRaw.size() : m_raw.size(), n);
        // The segment that holds the sample, bounded as ResolvePhasors
        // bounds it.
        for (const PhasorSegment& seg : *m_phasorPlan) {
            const qint64 avail = std::min<qint64>(seg.count, limit - seg.start);
            if (avail <= 0 || i < seg.start || i >= seg.start + avail)
                continue;
            // A slow segment has no phasors; before the first full cycle of
            // a segment the window is not full: the filter only repeats a
            // later cycle there.
            if (!GivesPhasors(seg.rate, seg.systemHz)
                || i - seg.start < SystemFrequency::FilterCycleSamples(seg.rate, seg.systemHz))
                return false;
            if (fromSamples)
                return ::PhasorAt(m_phasorRaw.constData() + seg.start, unsigned(avail),
                                  seg.rate, 1, unsigned(i - seg.start), out, seg.systemHz);
            covered = true;
            break;
        }
    }
    // Zeros a reset left where nothing was computed are no phasors.
    if ((m_phasorStandIn && !covered) || i >= n)
        return false;
    const PhasorValue at{m_re.at(i), m_im.at(i), m_rms.at(i), m_angle.at(i)};
    // Series written by a computation that had no value there hold NaN.
    if (!std::isfinite(at.re) || !std::isfinite(at.im) || !std::isfinite(at.rms)
        || !std::isfinite(at.angle))
        return false;
    out = at;
    return true;
}

void CAnaChannel::ResolvePhasors() const
{
    if (!m_phasorPending)
        return;
    // The plan stays: it tells PhasorAt which samples hold computed phasors.
    const QSharedPointer<const PhasorPlan> plan = m_phasorPlan;
    const QVector<int> raw = m_phasorRaw;
    m_phasorRaw = QVector<int>();
    m_phasorPending = false;
    // The pass writes the segments' samples over the series as they are
    // (zeros, often shared with other channels and series, which the first
    // write detaches).
    const int n = std::min(std::min(m_re.size(), m_im.size()),
                           std::min(m_rms.size(), m_angle.size()));
    QVector<double> re = m_re, im = m_im, rms = m_rms, angle = m_angle;
    std::vector<double> input;
    for (const PhasorSegment& seg : *plan) {
        // A channel with fewer samples than the segments claim gets phasors
        // for the samples it has.
        const qint64 avail = std::min<qint64>(seg.count, std::min(raw.size(), n) - seg.start);
        if (avail <= 0)
            continue;
        const qint64 p = seg.start;
        // A segment shorter than one cycle has no full window anywhere:
        // the filter computes nothing there, so nothing is a value.
        if (!GivesPhasors(seg.rate, seg.systemHz)
            || avail < SystemFrequency::FilterCycleSamples(seg.rate, seg.systemHz)) {
            FillNoPhasors(size_t(avail), re.data() + p, im.data() + p, rms.data() + p,
                          angle.data() + p);
            continue;
        }
        input.resize(size_t(avail));
        const int* from = raw.constData() + seg.start;
        for (qint64 j = 0; j < avail; ++j)
            input[size_t(j)] = from[j];
        CFourierFilter::PhasorSeries(input.data(), unsigned(avail), seg.rate, 1, re.data() + p,
                                     im.data() + p, rms.data() + p, angle.data() + p,
                                     seg.systemHz);
    }
    m_re = re;
    m_im = im;
    m_rms = rms;
    m_angle = angle;
}

namespace {

// 1, 2, 3 for a phase field that is A, B or C (any case, blanks around it
// ignored); 0 for any other field.
int PhaseOfField(const QString& field)
{
    const QString phase = field.trimmed().toUpper();
    if (phase == QLatin1String("A"))
        return 1;
    if (phase == QLatin1String("B"))
        return 2;
    if (phase == QLatin1String("C"))
        return 3;
    return 0;
}

} // namespace

void CAnaChannel::SetPhaseFromName()
{
    // The record's own phase field is the better witness: a name such as
    // "BUS2 C volts" holds a "b" that the name rule would take for phase B.
    m_phaseNo = PhaseOfField(m_phase);
    if (m_phaseNo != 0)
        return;
    const QString name = m_name.toLower();
    auto has = [&name](const QString& text) { return name.contains(text); };
    if (has(QStringLiteral("ia")) || has(QStringLiteral("ua")) || has(QObject::tr("phase A")))
        m_phaseNo = 1;
    else if (has(QStringLiteral("ib")) || has(QStringLiteral("ub")) || has(QObject::tr("phase B")))
        m_phaseNo = 2;
    else if (has(QStringLiteral("ic")) || has(QStringLiteral("uc")) || has(QObject::tr("phase C")))
        m_phaseNo = 3;
    else if (has(QStringLiteral("a")))
        m_phaseNo = 1;
    else if (has(QStringLiteral("b")))
        m_phaseNo = 2;
    else if (has(QStringLiteral("c")))
        m_phaseNo = 3;
    else
        m_phaseNo = 0;
}

qint16 CAnaChannel::GetUnitType() const
{
    static const struct
    {
        const char* unit;
        qint16 type;
    } kUnits[] = {{"kv", 10}, {"v", 11},  {"ka", 12},  {"a", 13},    {"kw", 14},
                  {"w", 15},  {"va", 16}, {"kva", 17}, {"var", 18}, {"kvar", 19}};
    const QString unit = m_unit.toLower().trimmed();
    for (const auto& entry : kUnits) {
        if (unit == QLatin1String(entry.unit))
            return entry.type;
    }
    // Amperes and volts spelled otherwise ("Amps", "mA", Cyrillic "кВ",
    // "В/кВ"): kilo and above as kV and kA, the rest as V and A.
    UnitQuantity quantity = UnitQuantity::Other;
    double factor = 1.0;
    if (ReadUnitText(m_unit, quantity, factor) && quantity != UnitQuantity::Other) {
        const bool kilo = factor >= 1000.0;
        return quantity == UnitQuantity::Voltage ? (kilo ? 10 : 11) : (kilo ? 12 : 13);
    }
    return 0;
}

void CAnaChannel::HoldRawSamples()
{
    int low = m_min;
    int high = m_max;
    for (int raw : m_raw) {
        low = std::min(low, raw);
        high = std::max(high, raw);
    }
    m_min = low;
    m_max = high;
}

int CAnaChannel::LimitedRaw(int i) const
{
    return std::min(std::max(m_raw.at(i), m_min), m_max);
}

double CAnaChannel::ShownUnitFactor(unsigned char mode) const
{
    // Primary and secondary values are in the shown unit, which the unit
    // mode rewrote ("kV", "A", "kW", ... in primary values; "V", "A", "W",
    // ... in secondary ones): a channel whose values are in V shown as "kV"
    // has every one of them a thousand times smaller, one in kA shown as
    // "A" a thousand times larger, the small part of a phasor and the large
    // part alike. Raw numbers have no unit.
    return mode == 1 || mode == 2 ? UnitConversion(m_fileUnit, m_unit) : 1.0;
}

double CAnaChannel::ToSide(unsigned char mode, double x) const
{
    if (m_ps == 1 && mode == 2 && m_primary > kMinRatio)
        x = x * m_secondary / m_primary;
    else if (m_ps == 2 && mode == 1 && m_secondary > kMinRatio)
        x = x * m_primary / m_secondary;
    return x * ShownUnitFactor(mode);
}

bool CAnaChannel::HasValue(int i) const
{
    if (i < 0 || i >= m_raw.size())
        return false;
    return i >= m_valid.size() || m_valid.testBit(i);
}

bool CAnaChannel::ShownValue(int i, unsigned char mode, double& value) const
{
    value = 0.0;
    if (!HasValue(i))
        return false;
    // Phasor quantities need the sample's phasor; a magnitude series shows
    // its own samples whatever the code.
    if (!m_holdsMagnitude && KindOf(m_showMode) != ShowSample) {
        PhasorValue phasor;
        if (!PhasorAt(i, phasor))
            return false;
    }
    double shown = 0.0;
    GetShowValue(i, mode, shown);
    if (!std::isfinite(shown))
        return false;
    value = shown;
    return true;
}

bool CAnaChannel::GetValue(int i, unsigned char mode, double& value) const
{
    if (i < 0 || i >= m_raw.size()) {
        value = 0.0;
        return true;
    }
    value = RawToValue(mode, LimitedRaw(i));
    return true;
}

double CAnaChannel::RawToValue(unsigned char mode, double raw) const
{
    if (mode == 0)
        return raw;
    return ToSide(mode, raw * m_a + m_b);
}

double CAnaChannel::PhasorToValue(unsigned char mode, double raw) const
{
    if (mode == 0)
        return raw;
    // The offset b is a constant: the phasor of a r + b is a times that of r.
    return ToSide(mode, raw * m_a);
}

double CAnaChannel::ValueToRaw(unsigned char mode, double value) const
{
    if (mode == 0)
        return value;
    value /= ShownUnitFactor(mode);
    if (m_ps == 1 && mode == 2 && m_primary > kMinRatio)
        value = value * m_primary / m_secondary;
    else if (m_ps == 2 && mode == 1 && m_secondary > kMinRatio)
        value = value * m_secondary / m_primary;
    return (value - m_b) / m_a;
}

double CAnaChannel::GetMaxAbs(unsigned char, double) const
{
    // The extremes in whole numbers (a loop the compiler vectorises), then
    // the larger magnitude; INT_MIN's magnitude is held by the double.
    int low = 0;
    int high = 0;
    for (int raw : m_raw) {
        low = std::min(low, raw);
        high = std::max(high, raw);
    }
    return std::max(-double(low), double(high));
}

double CAnaChannel::GetMinValue(unsigned char, double) const
{
    switch (m_holdsMagnitude ? ShowSample : KindOf(m_showMode)) {
    case ShowAmplitude:
        return MinWithZero(Rms(), kSqrt2) * kSqrt2;
    case ShowRms:
        return MinWithZero(Rms(), 1.0);
    case ShowReal:
        return MinWithZero(Re(), kSqrt2);
    case ShowImag:
        return MinWithZero(Im(), kSqrt2);
    case ShowAngle:
        return -180.0;
    case ShowSample:
        break;
    }
    if (m_showMode >= 300 && m_showMode <= 399 && !m_holdsMagnitude)
        return MinWithZero(Rms(), 1.0);
    double low = 0.0;
    for (int raw : m_raw)
        low = std::min(low, double(raw));
    return low;
}

double CAnaChannel::GetShowValue(int i, unsigned char mode, double& value) const
{
    if (i < 0 || i >= m_raw.size()) {
        value = 0.0;
        return 1.0;
    }
    DisplayKind kind = KindOf(m_showMode);
    const bool raw = mode == 0;
    if (m_holdsMagnitude) {
        // The phasor series of a magnitude series is no quantity of it.
        if (kind == ShowAngle) {
            value = m_a * LimitedRaw(i) + m_b < 0.0 ? 180.0 : 0.0;
            return 1.0;
        }
        kind = ShowSample;
    }
    double x = 0.0;
    switch (kind) {
    case ShowAmplitude: {
        const double peak = At(Rms(), i) * kSqrt2;
        x = raw ? peak : m_a * peak;
        break;
    }
    case ShowRms: {
        const double rms = At(Rms(), i);
        x = raw ? rms : m_a * rms;
        break;
    }
    case ShowReal: {
        const double re = At(Re(), i);
        x = raw ? re * kSqrt2 : m_a * re * kSqrt2;
        break;
    }
    case ShowImag: {
        const double im = At(Im(), i);
        x = raw ? im * kSqrt2 : m_a * im * kSqrt2;
        break;
    }
    case ShowAngle:
        // Degrees on every side: no ratio, no unit factor.
        value = At(Angle(), i);
        return 1.0;
    case ShowSample: {
        const int c = LimitedRaw(i);
        x = raw ? c : m_a * c + m_b;
        break;
    }
    }
    value = raw ? x : ToSide(mode, x);
    return 1.0;
}
