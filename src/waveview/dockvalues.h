#ifndef DOCKVALUES_H
#define DOCKVALUES_H

#include <QString>
#include <QStringList>
#include <QVector>

#include "canachannel.h"
#include "vectorrecords.h"

// What the record window's information docks show of one analogue channel
// at a cursor sample: the sample value and the phasor quantities, their
// list texts and the phasor record handed to the phasor panes. Free of
// widgets, so the numbers can be checked without a window.
namespace DockValues {

// The value lists show at most this many channels.
constexpr int kMaxListChannels = 2048;
// Amplitude, real and imaginary parts in the lists are peak values.
constexpr double kPeakFactor = 1.414213562373;
// Columns of the "Current Value" and vector lists.
constexpr int kValueColumns = 7;
// Columns of the phase-sequence lists.
constexpr int kSequenceColumns = 5;

// The quantities of one channel at one sample, in the value mode. A value
// that cannot be taken is NaN: the sample outside the channel's samples or
// stored without a value (CAnaChannel::HasValue), or a phasor that has no
// value there (CAnaChannel::PhasorAt: not computed, or before the first full
// cycle of its segment).
struct ChannelValues
{
    double sample;    // the sample value
    double effective; // phasor magnitude (RMS), converted
    double angle;     // degrees, not converted
    double real;      // converted
    double imag;      // converted
};

// The sample value at index i in the mode; false (value 0) when the sample
// has no value (outside the channel's samples, or stored without one).
bool SampleAt(const CAnaChannel& channel, int i, unsigned char mode, double& value);

// A channel that holds a magnitude gives its sample value as the phasor at
// angle 0 (180 for a negative value); a harmonic amplitude (code 200 ..
// 299) is a peak, so its effective value is the sample over sqrt 2.
ChannelValues ValuesAt(const CAnaChannel& channel, int sample, unsigned char mode);

// "%.3f" with a decimal point; NoValueText() (an em dash) for a value that
// is not a number: a value that cannot be taken.
QString NumberText(double value);

// The change between two samples: 'g' with 6 significant digits; empty
// (the caller shows its "invalid" text) when a sample cannot be taken.
QString DifferenceText(const CAnaChannel& channel, int fromSample, int toSample,
                       unsigned char mode);

// Whole turns removed: a - 360 * trunc(a / 360), within (-360, 360).
double ReduceAngle(double degrees);

// The phasor record of a channel: index, name, unit, phase text, the
// carried fields 0, 60.0 and 1, the colour of the palette entry for
// colourIndex % 9, and the four values (missing ones NaN); with
// reduceAngle the angle loses its whole turns.
CVectorItem PhasorRecord(const CAnaChannel& channel, int index, int colourIndex,
                         const ChannelValues& values, bool reduceAngle);

// The text of value-list column `column` (0 .. kValueColumns - 1): name,
// sample value, effective value, amplitude, angle, real and imaginary part
// (the last three as peak values).
QString ValueText(const QString& name, const ChannelValues& values, int column);

// The value-list column a phase-sequence list's column shows: name,
// amplitude, angle, real and imaginary part (peak values, the angle as it
// is).
int SequenceValueColumn(int column);

// The values of a record's analogue channels at one sample, each channel's
// worked out the first time it is asked for: what one cursor change shows in
// several docks, worked out once for all of them, and for a list only for
// the rows it shows. Reads the channels as they are when asked; a channel
// beyond them has no values.
class RecordValues
{
public:
    RecordValues(const QList<CAnaChannel>& channels, int sample, unsigned char mode);

    int Sample() const { return m_sample; }
    unsigned char Mode() const { return m_mode; }
    const ChannelValues& At(int channel);
    // ValueText of the channel.
    QString Text(int channel, int column);

private:
    const QList<CAnaChannel>& m_channels;
    int m_sample;
    unsigned char m_mode;
    QVector<ChannelValues> m_values;
    QVector<bool> m_known;
};

// The harmonic charts' items at one sample: for each harmonic channel (code
// 200 .. 299) in list order, its order (code - 200) in names and, at the same
// place in values, the magnitude of the amplitude it shows there
// (CAnaChannel::ShownValue: the peak, as the channel itself and the charts'
// title "Amplitude" say), NaN where it has no value. values is as long as
// the channel list, zeros after the harmonic channels.
void HarmonicBars(const QList<CAnaChannel>& channels, int sample, unsigned char mode,
                  QStringList& names, QVector<double>& values);

// Harmonic channels carry display codes 200 .. 299 (order code - 200).
bool IsHarmonicCode(int code);
// Sequence components carry display codes 121 .. 126.
bool IsSequenceCode(int code);

} // namespace DockValues

#endif // DOCKVALUES_H
