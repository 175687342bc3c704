/*
 * Splits a wave view's height and width into pane rectangles, stacks analogue bands and status
 * rows, and turns a y position back into a channel. CalcFrameHeights comes first, since PlacePanes
 * and StoreLayoutInEnv take its result. AnalogBands supplies the band positions for both the
 * content height and the name hit test, as DgtRows supplies the rows for status hits. Nothing is
 * kept between calls; only the two environment functions write to an object they are given.
 */
#include "wavelayout.h"

#include <QtGlobal>
#include <cmath>

#include "cwaveshowattr.h"
#include "cwavetoolenv.h"
#include "safecast.h"

namespace WaveLayout {

namespace {

constexpr int kMaxChannels = CWaveShowAttr::MaxChannels;

// A negative count becomes 0 and a large one kMaxChannels, so loops bounded by it stay inside the
// per-channel arrays.
int UsableCount(int count)
{
    return qBound(0, count, int(kMaxChannels));
}

} // namespace

FrameHeights CalcFrameHeights(int height, float waveRatio, bool statusAreaHidden)
{
    FrameHeights h;
    h.timeHeight = kTimeStripHeight;
    h.timeTop = height - kTimeStripHeight;
    h.waveTop = 0;
    h.waveHeight = statusAreaHidden ? h.timeTop : TruncToInt(h.timeTop * waveRatio);
    h.tagsTop = h.waveTop + h.waveHeight;
    // Taken by subtraction, so the pixel lost to truncation goes to the status area: height 601
    // and ratio 0.5 give 551 = 275 + 276.
    h.tagsHeight = h.timeTop - h.tagsTop;
    return h;
}

PaneRects PlacePanes(int width, int nameWidth, const FrameHeights& h)
{
    const int n = nameWidth;
    const int right = width - n - kBarSize;
    // Clamping matters when the status area is hidden: tagsHeight is then 0 and taking off the bar
    // would leave -3.
    auto rect = [](int x, int y, int w, int hh) { return QRect(x, y, qMax(0, w), qMax(0, hh)); };
    PaneRects r;
    r.axis = rect(0, h.waveTop, n, h.waveHeight);
    r.analogue = rect(n + kBarSize, h.waveTop, right, h.waveHeight);
    r.names = rect(0, h.tagsTop + kBarSize, n, h.tagsHeight - kBarSize);
    r.digital = rect(n + kBarSize, h.tagsTop + kBarSize, right, h.tagsHeight - kBarSize);
    r.ruler = rect(n + kBarSize, h.timeTop + 1, right, h.timeHeight - 1);
    r.strip = rect(0, h.timeTop + 1, n, h.timeHeight - 1);
    return r;
}

int AnalogBandHeight(double height, double zoom)
{
    return qMax(kMinAnalogBand, TruncToInt(height * zoom));
}

QVector<AnalogBand> AnalogBands(const CWaveShowAttr& attr, int analogCount, int firstTop)
{
    const int count = UsableCount(analogCount);
    // Channels by group number; group numbers outside 0..2047 take no band.
    int maxGroup = -1;
    for (int j = 0; j < count; ++j)
        maxGroup = qMax(maxGroup, attr.m_anaGroup[j]);
    // Bounds the table below and the later lookups by group number. With no channels, or only
    // negative groups, maxGroup stays -1 and the table is empty.
    maxGroup = qMin(maxGroup, kMaxChannels - 1);
    QVector<QVector<int>> byGroup(maxGroup + 1);
    for (int j = 0; j < count; ++j) {
        const int g = attr.m_anaGroup[j];
        if (g >= 0 && g <= maxGroup)
            byGroup[g].append(j);
    }

    QVector<AnalogBand> bands;
    bands.reserve(maxGroup + 1);
    int top = firstTop;
    for (int g = 0; g <= maxGroup; ++g) {
        // Skipping leaves top unchanged, so the next visible band closes the gap.
        if (byGroup.at(g).isEmpty() || attr.m_groupHidden[g])
            continue;
        AnalogBand band;
        band.group = g;
        band.top = top;
        // Height and hidden flag are looked up by group number, not by channel index.
        band.height = AnalogBandHeight(attr.m_anaHeight[g], attr.m_anaZoom);
        band.channels = byGroup.at(g);
        top += band.height;
        bands.append(band);
    }
    return bands;
}

int AnalogContentHeight(const CWaveShowAttr& attr, int analogCount)
{
    const QVector<AnalogBand> bands = AnalogBands(attr, analogCount);
    // The bands start at 0 here, so the bottom of the last one equals the sum of the heights.
    return bands.isEmpty() ? 0 : bands.last().bottom();
}

QRect AnalogNameRow(const AnalogBand& band, int l, int rowHeight, int rowWidth)
{
    const int n = band.channels.size();
    // With top 0, height 100 and three rows of 20, the rows start at 20, 40 and 60, centred on 50.
    const int top = band.top + band.height / 2 + l * rowHeight - (n * rowHeight) / 2;
    return QRect(0, top, rowWidth, rowHeight);
}

int HitAnalogName(const CWaveShowAttr& attr, const QStringList& names, int p, int current)
{
    const int r = attr.m_minBandHeight;
    const int width = attr.m_leftMargin;
    const QPoint point(5, p);
    int result = current;
    const QVector<AnalogBand> bands = AnalogBands(attr, names.size());
    for (const AnalogBand& band : bands) {
        for (int l = 0; l < band.channels.size(); ++l) {
            // The scan goes on after a hit. Rows taller in total than their band spill into its
            // neighbours, and where rows overlap the later one wins.
            if (!AnalogNameRow(band, l, r, width).contains(point, true))
                continue;
            // Rows are matched by name, so a name repeated inside a group
            // selects its first channel.
            const QString& name = names.at(band.channels.at(l));
            for (int j : band.channels) {
                if (names.at(j) == name) {
                    result = j;
                    break;
                }
            }
        }
    }
    return result;
}

int DgtRowHeight(const CWaveShowAttr& attr)
{
    return qMax(kMinDgtRow, TruncToInt(attr.m_dgtHeight * attr.m_dgtZoom));
}

bool DgtRowShown(const CWaveShowAttr& attr, const QVector<bool>& operated, int i)
{
    // This check must come first: it guards both the m_dgtOrder and the operated lookup below.
    if (i < 0 || i >= UsableCount(operated.size()))
        return false;
    if (attr.m_dgtOrder[i] < 0)
        return false;
    // Mode 1 shows the channels that operated, mode 2 none; any other value
    // shows them all, as mode 0 does.
    switch (attr.m_dgtAreaMode) {
    case 1:
        return operated.at(i);
    case 2:
        return false;
    default:
        return true;
    }
}

QVector<int> DgtRows(const CWaveShowAttr& attr, const QVector<bool>& operated)
{
    QVector<int> rows;
    const int count = UsableCount(operated.size());
    for (int i = 0; i < count; ++i) {
        if (DgtRowShown(attr, operated, i))
            rows.append(i);
    }
    return rows;
}

int HitDgtRow(const CWaveShowAttr& attr, const QVector<bool>& operated, int p)
{
    const int r = DgtRowHeight(attr);
    const QPoint point(5, p);
    int top = 0;
    const QVector<int> rows = DgtRows(attr, operated);
    for (int i : rows) {
        // Strict containment leaves out the edge pixels: with r = 5 the first row answers to p 1
        // to 3, while 0 and 4 hit nothing.
        if (QRect(0, top, 10, r).contains(point, true))
            return i;
        top += r;
    }
    return -1;
}

int DgtContentHeight(const CWaveShowAttr& attr, const QVector<bool>& operated)
{
    int channels = 0;
    if (attr.m_dgtAreaMode == 0) {
        channels = operated.size();
    } else if (attr.m_dgtAreaMode == 1) {
        for (bool b : operated)
            channels += b ? 1 : 0;
    }
    // Multiplied in 64 bits, so a huge product is capped at INT_MAX instead of overflowing.
    const qint64 total = qint64(channels) * DgtRowHeight(attr);
    return int(qMin<qint64>(total, INT_MAX));
}

bool SyncZoomToEnv(CWaveToolEnv& env, const CWaveShowAttr& attr, int nameWidth)
{
    // The early return spares a store when nothing changed; callers can sync repeatedly at little
    // cost.
    if (attr.m_zoomX == env.m_zoomX && attr.m_anaZoom == env.m_waveZoomY
        && attr.m_dgtZoom == env.m_tagsZoomY && nameWidth == env.m_leftMargin)
        return false;
    env.m_zoomX = attr.m_zoomX;
    env.m_waveZoomY = attr.m_anaZoom;
    env.m_tagsZoomY = attr.m_dgtZoom;
    env.m_leftMargin = nameWidth;
    env.SaveEnvSet();
    return true;
}

// Stores on each call without comparing first, unlike SyncZoomToEnv.
void StoreLayoutInEnv(CWaveToolEnv& env, int nameWidth, const FrameHeights& h)
{
    env.m_leftMargin = nameWidth;
    env.m_timeViewTop = h.timeTop;
    env.m_timeViewHgt = h.timeHeight;
    env.m_waveViewTop = h.waveTop;
    env.m_waveViewHgt = h.waveHeight;
    env.m_tagsViewTop = h.tagsTop;
    env.m_tagsViewHgt = h.tagsHeight;
    env.SaveEnvSet();
}

} // namespace WaveLayout
