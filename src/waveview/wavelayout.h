#ifndef WAVELAYOUT_H
#define WAVELAYOUT_H

#include <QRect>
#include <QStringList>
#include <QVector>

class CWaveShowAttr;
class CWaveToolEnv;

// Geometry shared by the wave view and its panes: the frame layout, the
// analogue band layout, the status rows and the name hit tests. Pure
// functions of the display block and a few channel facts, so every pane
// lays out the same bands and rows and the tests can drive them by tables.
namespace WaveLayout {

// ---- Frame layout ---------------------------------------------------------

// Height of the bottom strip (time ruler and cursor-line strip with the
// line above them).
constexpr int kTimeStripHeight = 50;
// Width of the bar between the left and right columns and height of the bar
// between the analogue and status areas.
constexpr int kBarSize = 3;

// The vertical split of a view of the given height.
struct FrameHeights
{
    int timeTop;    // T: top of the time strip
    int timeHeight; // height of the time strip
    int waveTop;    // A0: top of the analogue area
    int waveHeight; // AH
    int tagsTop;    // S0: top of the status area
    int tagsHeight; // SH
};

// T = height - 50; the analogue area takes all of T when the status area is
// hidden, else trunc(T x ratio); the status area takes the rest.
FrameHeights CalcFrameHeights(int height, float waveRatio, bool statusAreaHidden);

// Where the six panes go.
struct PaneRects
{
    QRect axis;     // analogue axis column
    QRect analogue; // analogue waveforms
    QRect names;    // status channel names
    QRect digital;  // status waveforms
    QRect ruler;    // time ruler
    QRect strip;    // cursor-line strip
};

// Places the panes in a view of the given width with name column width N.
// A pane whose height comes out negative (status area hidden) is empty.
PaneRects PlacePanes(int width, int nameWidth, const FrameHeights& heights);

// ---- Analogue bands -------------------------------------------------------

// Least height of an analogue band in pixels.
constexpr int kMinAnalogBand = 18;

struct AnalogBand
{
    int group = 0;
    int top = 0;    // y of the band's top
    int height = 0; // h
    QVector<int> channels; // channel indexes of the group, in index order

    int baseline() const { return top + height / 2; }
    int bottom() const { return top + height; }
};

// max(18, trunc(height x zoom)).
int AnalogBandHeight(double height, double zoom);

// The bands of the analogue area, stacked from firstTop: group numbers from 0
// up to the largest group any of the first analogCount channels carries (never
// beyond 2047), skipping groups no channel carries and hidden groups. Only
// channels below 2048 count. One pass over the channels, whatever the
// number of groups.
QVector<AnalogBand> AnalogBands(const CWaveShowAttr& attr, int analogCount, int firstTop = 0);

// Sum of the band heights: the content height of the analogue area.
int AnalogContentHeight(const CWaveShowAttr& attr, int analogCount);

// Row l of a band holding n names, each r high and rowWidth wide: x = 0,
// top = band top + h/2 + l*r - (n*r)/2 (integer divisions), so the rows are
// centred on the baseline.
QRect AnalogNameRow(const AnalogBand& band, int l, int rowHeight, int rowWidth);

// Analogue channel whose name row (as the axis column writes it) strictly
// contains the content point (5, p); the names are those of the channels, in
// index order, their count the analogue channel count. A row gives the first
// channel of its group with the row's name. Returns `current` when no row is
// hit. Rows are as high as the display block's name row height and as wide
// as its name column.
int HitAnalogName(const CWaveShowAttr& attr, const QStringList& names, int p, int current);

// ---- Status rows ----------------------------------------------------------

// Least height of a status row in pixels.
constexpr int kMinDgtRow = 5;

// max(5, trunc(row height x status zoom)).
int DgtRowHeight(const CWaveShowAttr& attr);

// True when status channel i has a row: i below the count (operated.size())
// and 2048, display position not negative, and in status-area mode 1 the
// channel has operated. Mode 2 shows no status area and so no rows; any
// other mode value shows rows as mode 0 does.
bool DgtRowShown(const CWaveShowAttr& attr, const QVector<bool>& operated, int i);

// The channels that have rows, in index order; operated holds one flag per
// status channel of the record.
QVector<int> DgtRows(const CWaveShowAttr& attr, const QVector<bool>& operated);

// Status channel whose row (x 0, width 10, rows stacked from y = 0)
// strictly contains the content point (5, p); -1 when none does.
int HitDgtRow(const CWaveShowAttr& attr, const QVector<bool>& operated, int p);

// Height the status pane scrolls over: all channels in mode 0, those that
// operated in mode 1 (hidden channels count in both), nothing otherwise.
int DgtContentHeight(const CWaveShowAttr& attr, const QVector<bool>& operated);

// ---- Environment ----------------------------------------------------------

// Copies the three zoom factors and the name column width into the
// environment (and asks it to store them) unless all four already equal its
// values exactly. True when something was copied.
bool SyncZoomToEnv(CWaveToolEnv& env, const CWaveShowAttr& attr, int nameWidth);

// Copies the frame layout into the environment and asks it to store it.
void StoreLayoutInEnv(CWaveToolEnv& env, int nameWidth, const FrameHeights& heights);

} // namespace WaveLayout

#endif // WAVELAYOUT_H
