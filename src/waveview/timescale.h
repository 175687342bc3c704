#ifndef TIMESCALE_H
#define TIMESCALE_H

#include <QString>
#include <QVector>
#include <QtGlobal>
#include <climits>
#include <functional>

// The time ruler's arithmetic, free of widgets: which scale a zoom gets,
// which periods a segment's rate marks, what kind of tick a sample carries,
// the label texts, and the list of ticks of a window of samples. The ruler
// widget (screen and printed forms) only draws what these return.
namespace TimeScale {

enum class Scale {
    None,    // no ticks at all (zoom below 1/128, or between 1/2 and 1)
    Full,    // zoom 1 or more: ticks at samples
    Reduced  // zoom 1/128 .. about 1/2: several samples per two pixels
};

// Z = int(128 x zoom): 128 and more is the full scale, 1 .. 64 the reduced.
Scale ScaleForZoom(double zoom);

// Samples per two pixels in the reduced scale: int(1 / zoom), at least 1.
int ReductionFactor(double zoom);

// Periods in microseconds whose crossings make ticks. A period of 0 marks
// nothing. `minor` makes the short ticks of the crossing kinds, `major` the
// long ones that can carry a label, `small` (reduced scale only) the
// shortest.
struct Periods
{
    qint64 small = 0;
    qint64 minor = 0;
    qint64 major = 0;
};

// Periods of the screen ruler for a segment of the given rate (Hz).
Periods ScreenPeriods(Scale scale, double rate, int k);
// Periods of the printed ruler: only two rate bands.
Periods PrintPeriods(Scale scale, double rate, int k);

// True when a multiple of the period lies between the previous sample's
// stamp and this one: (prev mod P) >= (stamp mod P), with a mathematical
// (never negative) remainder. False for a period of 0 or less.
bool CrossesPeriod(qint64 prevStamp, qint64 stamp, qint64 period);

enum class TickKind {
    None,
    Small,    // reduced scale, crossing of the small period
    Minor,    // crossing of the minor period
    Major,    // crossing of the major period
    Boundary  // first sample of a segment, last sample of the last segment
};

struct SampleTick
{
    TickKind kind = TickKind::None;
    bool label = false;
};

// Kind of the tick at sample j of the segment [segStart, segEnd) (segEnd is
// one past its last sample). A boundary always has a label; a major crossing
// has one when j is more than edgeMargin samples from both segStart and
// segEnd. The longest kind whose period is crossed wins.
SampleTick ClassifySample(const Periods& periods, int j, int segStart, int segEnd,
                          bool lastSegment, qint64 prevStamp, qint64 stamp,
                          int edgeMargin);

// Tick length in pixels on the screen ruler; 0 for TickKind::None.
int ScreenTickLength(Scale scale, TickKind kind);

// Milliseconds relative to the trigger of a sample stamped stampUs
// microseconds after the first sample (truncated toward zero).
qint64 LabelMilliseconds(int firstSampleOffset, qint64 stampUs);

// Screen label: "-2500", "999", 12345 -> 12"345.
QString ScreenLabelText(qint64 ms);
// Printed label: "-1500", "999", 61250 -> "61,250".
QString PrintLabelText(qint64 ms);

// Screen label of a time given in microseconds from the trigger: the
// screen label of its milliseconds, followed, when it has a fraction of a
// millisecond, by a point and the fraction without trailing zeros
// (-250 -> "-0.25", 1234500 -> 1"234.5).
QString ScreenLabelTextUs(qint64 us);

// The step of evenly spaced screen labels: the least of 10, 20, 50, 100,
// 200, 500, ... microseconds that is at least minUs.
qint64 EvenLabelStepUs(double minUs);

// Left edge of a screen label for a tick at ruler x: x - 5 (the label's
// place), moved right to start at least kLabelInset inside the ruler's left
// edge and left to end inside its right edge. kNoLabel when the tick lies
// outside [left, right] or the text does not fit between the edges.
constexpr int kLabelInset = 2;
constexpr int kNoLabel = INT_MIN;
int ScreenLabelLeft(int tickX, int textWidth, int left, int right);

// Labels, on screen and printed, stand at least this many pixels apart: a
// label that would come closer to the one written before it is left out, so
// that no two texts run together.
constexpr int kLabelGap = 4;
// Whether a label whose text starts at left keeps the gap to the label
// written before it, whose text ended at lastRight (kNoLabel: none yet).
bool KeepsLabelGap(int left, int lastRight);

// One rate segment: first sample, sample count and rate in Hz.
struct Segment
{
    int start = 0;
    int count = 0;
    double rate = 0.0;
};

// Everything the tick walk needs about a record and a window.
struct TickRequest
{
    Scale scale = Scale::None;
    int k = 1;                  // reduction factor of the reduced scale
    bool print = false;         // printed ruler periods instead of screen ones
    QVector<Segment> segments;  // in order
    int firstSample = 0;        // window of samples to visit, [first, last)
    int lastSample = 0;
    qint64 minX = 0;            // samples whose x lies left of this are skipped
    qint64 maxX = 0;            // the first sample right of this ends a segment
    int firstSampleOffset = 0;  // first sample minus trigger, ms
    std::function<qint64(int)> sampleX;  // record pixel x of a sample
    std::function<qint64(int)> stamp;    // microseconds after the first sample
    // Milliseconds from the trigger of a sample, which its label shows;
    // when unset, LabelMilliseconds of its stamp.
    std::function<qint64(int)> time;
};

struct Tick
{
    qint64 x = 0;          // record pixel x
    int sample = 0;
    TickKind kind = TickKind::None;
    bool sampleTick = false; // a per-sample tick (full scale, even x) is drawn
    bool label = false;
    qint64 labelMs = 0;    // when label is set
};

// Ticks of every sample in the window that carries one, in walking order
// (segment by segment, sample by sample).
QVector<Tick> CollectTicks(const TickRequest& request);

// ---- Ruler geometry and input -------------------------------------------

// Height of the printed ruler strip.
constexpr int kPrintStripHeight = 30;
// The scroll bar takes this much of the ruler's bottom.
constexpr int kScrollBarHeight = 16;
// Extra pixels the scroll range allows past the record's last sample.
constexpr int kScrollSlack = 50;

// Largest scroll value: the record's pixel width minus the ruler's width
// plus the slack. Negative when the record is much narrower than the ruler.
int ScrollRangeMax(int totalWidth, int rulerWidth);

// Record pixel a ruler press at ruler x selects: x - 3 (a press left of
// x = 3 counts as 3) plus the scroll offset, within 0 .. the total width.
int PressRecordX(int x, int scrollPos, int totalWidth);

// Record pixel a slider drop at ruler x selects: x (at least 0) plus the
// scroll offset, within 0 .. the total width.
int SliderRecordX(int pos, int scrollPos, int totalWidth);

// Ruler x of a cursor marker whose sample lies at record pixel sampleX: a
// position left of the record or beyond its width is drawn at the record's
// end, then the scroll offset is taken off.
int MarkerRulerX(int sampleX, int totalWidth, int scrollPos);

} // namespace TimeScale

#endif // TIMESCALE_H
