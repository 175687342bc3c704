#include "dockvalues.h"

#include <cmath>
#include <limits>

#include "tracecolors.h"

namespace DockValues {

namespace {

constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

} // namespace

bool SampleAt(const CAnaChannel& channel, int i, unsigned char mode, double& value)
{
    value = 0.0;
    // GetValue answers 0.0 outside the samples; here that counts as missing,
    // as does a sample stored without a value.
    if (!channel.HasValue(i))
        return false;
    channel.GetValue(i, mode, value);
    return true;
}

ChannelValues ValuesAt(const CAnaChannel& channel, int sample, unsigned char mode)
{
    ChannelValues v;
    double value = 0.0;
    v.sample = SampleAt(channel, sample, mode, value) ? value : kMissing;
    if (channel.m_holdsMagnitude) {
        // The samples are the magnitude itself: its phasor is the sample
        // value at angle 0 (180 when negative), an effective value, or for
        // a harmonic amplitude the peak, whose effective value is 1/sqrt 2
        // of it. The phasor series, computed from the magnitude series,
        // stand for nothing.
        const double peak = IsHarmonicCode(channel.m_showMode) ? kPeakFactor : 1.0;
        v.real = v.sample / peak;
        v.imag = std::isnan(v.sample) ? kMissing : 0.0;
        v.effective = std::fabs(v.real);
        v.angle = std::isnan(v.sample) ? kMissing : v.sample < 0.0 ? 180.0 : 0.0;
        return v;
    }
    // The phasor of this one sample: the channel's series are neither
    // needed nor computed for it.
    PhasorValue phasor;
    if (channel.PhasorAt(sample, phasor)) {
        v.effective = channel.PhasorToValue(mode, phasor.rms);
        v.angle = phasor.angle;
        v.real = channel.PhasorToValue(mode, phasor.re);
        v.imag = channel.PhasorToValue(mode, phasor.im);
    } else {
        v.effective = v.angle = v.real = v.imag = kMissing;
    }
    return v;
}

QString NumberText(double value)
{
    if (!std::isfinite(value))
        return NoValueText();
    // asprintf follows the C locale: the decimal separator is always a point.
    return QString::asprintf("%.3f", value);
}

QString DifferenceText(const CAnaChannel& channel, int fromSample, int toSample,
                       unsigned char mode)
{
    double from = 0.0;
    double to = 0.0;
    if (!SampleAt(channel, fromSample, mode, from) || !SampleAt(channel, toSample, mode, to))
        return QString();
    return QString::number(to - from, 'g', 6);
}

double ReduceAngle(double degrees)
{
    return degrees - 360.0 * std::trunc(degrees / 360.0);
}

CVectorItem PhasorRecord(const CAnaChannel& channel, int index, int colourIndex,
                         const ChannelValues& values, bool reduceAngle)
{
    CVectorItem item;
    item.m_index = index;
    item.m_name = channel.m_name;
    item.m_unit = channel.m_unit;
    item.m_phase = channel.m_phase;
    item.m_auxInt1 = 0;
    item.m_auxReal = 60.0;
    item.m_auxInt2 = 1;
    item.m_color = VectorColors[colourIndex % 9];
    // A missing value stays NaN: the diagram draws no arrow for it and
    // leaves it out of its unit's scale.
    // A new record holds one element of each series: written in place, not
    // made anew (thousands of records on every cursor step).
    item.m_amplitude[0] = values.effective;
    item.m_angle[0] = reduceAngle ? ReduceAngle(values.angle) : values.angle;
    item.m_real[0] = values.real;
    item.m_imag[0] = values.imag;
    return item;
}

QString ValueText(const QString& name, const ChannelValues& values, int column)
{
    switch (column) {
    case 0:
        return name;
    case 1:
        return NumberText(values.sample);
    case 2:
        return NumberText(values.effective);
    case 3:
        return NumberText(values.effective * kPeakFactor);
    case 4:
        return NumberText(values.angle);
    case 5:
        return NumberText(values.real * kPeakFactor);
    case 6:
        return NumberText(values.imag * kPeakFactor);
    default:
        return QString();
    }
}

int SequenceValueColumn(int column)
{
    // Amplitude, angle, real and imaginary part are value columns 3 to 6.
    return column == 0 ? 0 : column + 2;
}

RecordValues::RecordValues(const QList<CAnaChannel>& channels, int sample, unsigned char mode)
    : m_channels(channels), m_sample(sample), m_mode(mode), m_values(channels.size()),
      m_known(channels.size(), false)
{
}

const ChannelValues& RecordValues::At(int channel)
{
    static const ChannelValues none{kMissing, kMissing, kMissing, kMissing, kMissing};
    if (channel < 0 || channel >= m_values.size() || channel >= m_channels.size())
        return none;
    if (!m_known.at(channel)) {
        m_values[channel] = ValuesAt(m_channels.at(channel), m_sample, m_mode);
        m_known[channel] = true;
    }
    return m_values.at(channel);
}

QString RecordValues::Text(int channel, int column)
{
    if (column == 0)
        return channel >= 0 && channel < m_channels.size() ? m_channels.at(channel).m_name : QString();
    return ValueText(QString(), At(channel), column);
}

void HarmonicBars(const QList<CAnaChannel>& channels, int sample, unsigned char mode,
                  QStringList& names, QVector<double>& values)
{
    names.clear();
    values = QVector<double>(channels.size(), 0.0);
    for (const CAnaChannel& channel : channels) {
        if (!IsHarmonicCode(channel.m_showMode))
            continue;
        double value = 0.0;
        values[names.size()] =
            channel.ShownValue(sample, mode, value) ? std::fabs(value) : kMissing;
        names.append(QString::number(channel.m_showMode - 200));
    }
}

bool IsHarmonicCode(int code)
{
    return code >= 200 && code <= 299;
}

bool IsSequenceCode(int code)
{
    return code >= 121 && code <= 126;
}

} // namespace DockValues
