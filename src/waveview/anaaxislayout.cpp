/*
 * Turns the analogue part of a record into row texts, hit tests, group numbers and scales for the
 * axis column. Screen hit tests and printing both start from WaveLayout::AnalogBands; PrintedBands
 * then filters and restacks its result. Nothing here keeps state or changes the record, so callers
 * store the results themselves.
 */
#include "anaaxislayout.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

#include "ccomtradefile.h"

namespace AnaAxisLayout {

QString RowText(const CAnaChannel& channel)
{
    return QStringLiteral(" ") + QStringLiteral("%1[%2]").arg(channel.m_name, channel.m_unit);
}

QString NameWidthText(const CAnaChannel& channel)
{
    return channel.m_name + QStringLiteral("[") + channel.m_unit + QStringLiteral("] ");
}

int CursorSample(double position, int totalSamples)
{
    // Non-finite positions must leave here, since converting them to int is undefined.
    if (totalSamples <= 0 || !std::isfinite(position) || position < 0.0)
        return 0;
    // Compared as doubles, so a huge position is limited before the cast. With 100 samples, 99.7
    // reads sample 99 and 42.9 reads 42.
    if (position >= double(totalSamples - 1))
        return totalSamples - 1;
    return int(position);
}

QString ValueText(const CAnaChannel& channel, double position, int totalSamples, int mode)
{
    double value = 0.0;
    const bool shown =
        channel.ShownValue(CursorSample(position, totalSamples), (unsigned char)mode, value);
    return QStringLiteral("[") + (shown ? ValueNumber(value) : NoValueText()) + QStringLiteral("]");
}

QString ValueNumber(double value)
{
    // For 0.0012 the logarithm is about -2.92, floored to -3, so 2 + 3 gives 5 decimals. Zero,
    // non-finite values and magnitudes from 1 up keep two.
    int decimals = 2;
    const double magnitude = std::fabs(value);
    // Below 1, as many decimals as three significant digits need, so that
    // small values (ohms in kilo-ohms, secondary values) are not rounded
    // to nothing.
    if (magnitude > 0.0 && magnitude < 1.0)
        decimals = std::min(6, 2 - int(std::floor(std::log10(magnitude))));
    return QString::asprintf("%.*f", decimals, value);
}

int HighlightedChannel(int selection, int analogCount)
{
    if (analogCount <= 0)
        return -1;
    return qBound(0, selection, analogCount - 1);
}

int HitRow(const CWaveShowAttr& attr, int analogCount, int p)
{
    // p is a content coordinate: the bands start at 0 here, so a scrolled caller adds its offset
    // first.
    const QPoint point(5, p);
    const QVector<WaveLayout::AnalogBand> bands = WaveLayout::AnalogBands(attr, analogCount);
    for (const WaveLayout::AnalogBand& band : bands) {
        for (int l = 0; l < band.channels.size(); ++l) {
            const QRect row =
                WaveLayout::AnalogNameRow(band, l, attr.m_minBandHeight, attr.m_leftMargin);
            if (row.contains(point, true))
                return band.channels.at(l);
        }
    }
    return -1;
}

int DropGroup(const CComtradeFile& record, const QRect* groupRects, const QPoint& point)
{
    const CWaveShowAttr& attr = record.m_showAttr;
    // groupRects needs an entry for every group up to this one. Empty rectangles contain no point,
    // so unpainted bands are passed over.
    const int last = qMin(record.MaxAnalogGroup(), int(CWaveShowAttr::MaxChannels) - 1);
    for (int g = 0; g <= last; ++g) {
        if (!groupRects[g].contains(point))
            continue;
        if (record.IsAnalogGroupFree(g) || attr.m_groupHidden[g])
            continue;
        return g;
    }
    return -1;
}

int FreeGroup(const CComtradeFile& record)
{
    const int last = record.MaxAnalogGroup();
    for (int g = 0; g <= last && g < CWaveShowAttr::MaxChannels; ++g) {
        if (record.IsAnalogGroupFree(g))
            return g;
    }
    // With groups 0, 1 and 3 in use the loop has already returned 2; with 0 to 3 all in use this
    // gives 4.
    const int next = last + 1;
    return next < CWaveShowAttr::MaxChannels ? next : -1;
}

QVector<WaveLayout::AnalogBand> PrintedBands(const CWaveShowAttr& attr, int analogCount)
{
    QVector<WaveLayout::AnalogBand> bands = WaveLayout::AnalogBands(attr, analogCount);
    QVector<WaveLayout::AnalogBand> printed;
    int top = 0;
    for (WaveLayout::AnalogBand band : bands) {
        QVector<int> channels;
        for (int j : band.channels) {
            if (attr.m_anaPrinted[j])
                channels.append(j);
        }
        if (channels.isEmpty())
            continue;
        band.channels = channels;
        // A band keeps its full height even when some of its channels drop out. Heights 50, 40 and
        // 30 with nothing printed in the second give tops 0 and 50.
        band.top = top;
        top += band.height;
        printed.append(band);
    }
    return printed;
}

double ScaleFor(double height, double range, double oldScale)
{
    if (!std::isfinite(range) || range == 0.0)
        return oldScale;
    // Height 50 over a range of 100 gives 22.5.
    return height * 45.0 / range;
}

} // namespace AnaAxisLayout
