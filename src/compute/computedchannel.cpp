#include "computedchannel.h"

#include <algorithm>
#include <cmath>

#include <QStringList>

#include "ccomtradefile.h"
#include "freshsamples.h"

namespace {

const double kFullScale = 32000.0;
// The largest value a factor is worked out from is at least this, so that a
// series of zeros (or of values with no value) still gets a factor above 0;
// any series with larger values keeps their resolution.
const double kSmallestMax = 1e-9;

double Finite(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

} // namespace

double UnitPrefixFactor(const QString& unit)
{
    QString base;
    double factor = 1.0;
    return SplitUnitPrefix(unit, base, factor) ? factor : 1.0;
}

QString ChannelUnit(const CComtradeFile& record, const QString& name)
{
    QString unit;
    for (const CAnaChannel& channel : record.m_analogs) {
        if (channel.m_name == name)
            unit = channel.m_fileUnit;
    }
    return unit;
}

void NamedSegmentBaseValues(const CComtradeFile& record, const QString& name, int offset,
                            int count, QVector<double>& x)
{
    NamedSegmentValues(record, name, offset, count, x);
    const double factor = UnitPrefixFactor(ChannelUnit(record, name));
    if (factor != 1.0) {
        for (double& v : x)
            v *= factor;
    }
}

LabelledUnit PrefixedUnit(const QString& base, double factor)
{
    // The unit mode spells kilo-var and kilo-volt-ampere with a capital K.
    const bool capitalKilo = base == QLatin1String("Var") || base == QLatin1String("VA");
    const char* prefix = nullptr;
    if (factor == 1e3)
        prefix = capitalKilo ? "K" : "k";
    else if (factor == 1e6)
        prefix = "M";
    else if (factor == 1e-3)
        prefix = "m";
    if (!prefix)
        return {base, 1.0};
    return {QLatin1String(prefix) + base, factor};
}

double ComputedChannelFactor(const QVector<double>& values)
{
    double largest = 0.0;
    for (double v : values)
        largest = std::max(largest, std::fabs(Finite(v)));
    return std::max(largest, kSmallestMax) / kFullScale;
}

int ComputedChannelRaw(double value, double a)
{
    if (!(a > 0.0))
        return 0;
    const double scaled = Finite(value) / a;
    // a is at least |value| / 32000, so |scaled| <= 32000 fits an int.
    return scaled > 0.0 ? int(scaled + 0.5) : int(scaled - 0.5);
}

void AddComputedChannel(CComtradeFile& record, const QString& name, const QString& unit,
                        int typeCode, const SegmentTable& segments, const QVector<double>& values,
                        const ComputedChannelOptions& options)
{
    const int before = record.m_analogs.size();
    for (int i = 0; i < record.m_analogs.size(); ++i) {
        if (record.m_analogs.at(i).m_name == name) {
            record.m_analogs.removeAt(i);
            --record.m_totalChannels;
            --record.m_analogCount;
            break;
        }
    }
    if (before == 0) {
        // The frequency the series were computed at (50 Hz unless the
        // record they came from said otherwise).
        record.m_lineFreq = segments.systemHz;
        record.m_rateCount = segments.size();
        record.m_sampleRates.resize(segments.size());
        for (int q = 0; q < segments.size(); ++q)
            record.m_sampleRates[q] = segments.rates.at(q);
        record.m_sampleCounts = segments.counts;
    }

    const double a = ComputedChannelFactor(values);
    CAnaChannel channel;
    channel.m_index = before + 1;
    channel.m_name = name;
    channel.m_unit = unit;
    channel.m_fileUnit = unit;
    channel.m_a = a;
    channel.m_b = 0.0;
    channel.m_skew = 0.0;
    channel.m_min = -32767;
    channel.m_max = 32767;
    if (options.givenRatios) {
        channel.m_primary = options.primary;
        channel.m_secondary = options.secondary;
        channel.m_ps = options.ps;
    }
    const int n = values.size();
    // Each sample written once, into samples taken without a fill. A NaN (or
    // an infinite value) is a sample without a value: raw 0 with its
    // validity bit clear, which the writers store as the format's missing
    // value.
    int* raw = FreshSeries::TakeUnfilledSamples(channel, n);
    const double* v = values.constData();
    for (int i = 0; i < n; ++i) {
        raw[i] = ComputedChannelRaw(v[i], a);
        if (!std::isfinite(v[i]))
            channel.m_valid.clearBit(i);
    }
    channel.m_showMode = typeCode;
    channel.m_holdsMagnitude = HoldsMagnitude(typeCode);

    record.m_analogs.append(channel);
    ++record.m_totalChannels;
    ++record.m_analogCount;
}

int CopyChannelByName(const CComtradeFile& from, CComtradeFile& out, const QString& name,
                      ChannelMatch match)
{
    const bool trimmed = match == ChannelMatch::TrimmedAnyKind;
    const QString wanted = trimmed ? name.trimmed() : name;
    for (const CAnaChannel& channel : from.m_analogs) {
        if ((trimmed ? channel.m_name.trimmed() : channel.m_name) == wanted) {
            out.m_analogs.append(channel);
            ++out.m_totalChannels;
            return ++out.m_analogCount;
        }
    }
    if (!trimmed)
        return 0;
    for (const CDgtChannel& channel : from.m_digitals) {
        if (channel.m_name.trimmed() == wanted) {
            out.m_digitals.append(channel);
            ++out.m_totalChannels;
            return ++out.m_digitalCount;
        }
    }
    return 0;
}

bool StartOutputRecord(const CComtradeFile& from, CComtradeFile& out)
{
    out.m_analogs.clear();
    out.m_digitals.clear();
    out.m_infoGroups.clear();
    out.m_totalChannels = 0;
    out.m_analogCount = 0;
    out.m_digitalCount = 0;
    out.m_lineFreq = from.m_lineFreq;
    out.m_sampleStamps = from.m_sampleStamps;
    out.m_sampleTimes = from.m_sampleTimes;
    CopyRecordTimes(from, out);

    const int k = from.m_sampleRates.size();
    if (k < 1) {
        out.m_rateCount = 0;
        return false;
    }
    out.m_rateCount = k;
    out.m_sampleRates = from.m_sampleRates;
    out.m_sampleCounts = from.m_sampleCounts.mid(0, k);
    out.m_sampleCounts.resize(k);
    return true;
}
