#ifndef FORMULACHANNELS_H
#define FORMULACHANNELS_H

#include <QString>

class CAnaChannel;
class CComtradeFile;

// The channels that the harmonic and sequence functions of the formula
// language derive from a record's analogue channels, as plain functions: the
// formula editor's runner (FormulaRunner) looks the sources up, names the
// new channel after the line and appends it to its working record. Nothing
// here needs a window; the Fourier filter shows its own boxes when it
// refuses a segment.
//
// A derived channel takes the description of its source (factor a and the
// ratios included; b is 0, since a phasor holds no offset), one sample per
// sample of the record and the four phasor series;
// its raw samples are the value of the chosen kind, truncated toward zero,
// in the source's raw units.
namespace FormulaChannels {

// What becomes the samples of a derived channel; also the base of its
// display code.
enum ValueKind {
    MagnitudeKind = 300,  // the magnitude (an effective value)
    RealKind = 400,
    ImaginaryKind = 500,
    AngleKind = 600,      // degrees, -180 to 180
    EffectiveKind = 700,  // the magnitude as well
};

// Sequence selectors.
enum Sequence { ZeroSequence = 0, PositiveSequence = 1, NegativeSequence = 2 };

// Channel lookups among the first min(analogue count, channels held, 2048)
// analogue channels, by the exact whole name: the first or the last channel
// of that name. -1 when none has it.
int FirstAnalogIndex(const CComtradeFile& record, const QString& name);
int LastAnalogIndex(const CComtradeFile& record, const QString& name);

// Currents when chA and chB both contain the (translated) word for current,
// or all three names contain "I"; both tests case-sensitive.
bool AreCurrents(const QString& chA, const QString& chB, const QString& chC,
                 const QString& currentWord);

// Name of a harmonic channel: the line's name, "_H" and the order.
QString HarmonicName(const QString& lineName, int order);
// Name of a sequence channel: the line's name, "_" and I1, I2 or 3I0 for
// currents, U1, U2 or 3U0 for voltages (the zero-sequence channel holds the
// sum of the three phasors, three times the zero-sequence component, and is
// named for it as the sequence command names it); empty for any other
// selector.
QString SequenceName(const QString& lineName, int selector, bool currents);

// The harmonic channel of the given order of source (a channel of record),
// named name, with display code kind + order. Segments the filter refuses
// stay 0 and keep the source's validity bits.
CAnaChannel HarmonicChannel(const CComtradeFile& record, const CAnaChannel& source, int kind,
                            int order, const QString& name);

// The sequence channel of three phase channels of record: the positive
// sequence takes chA's description, the negative chB's, the zero sequence
// (the plain sum of the three phasors) chC's. chB and chC are fed in chA's
// raw units (raw x their a / chA's a) and the negative and zero sequences
// are stored back in the raw units of the channel they describe; a factor
// of 0 leaves the samples as they are. Every sample is valid; the display
// code is the kind, or the interim code of the sequence for a record
// without samples.
//
// made tells whether a channel resulted: for a selector other than 0, 1 or
// 2 the filter still runs over the segments, but none does.
//
// The channels are returned whole; assigning one to an existing channel
// (CAnaChannel::operator=) would leave the phasor series and the display
// code behind.
CAnaChannel SequenceChannel(const CComtradeFile& record, const CAnaChannel& chA,
                            const CAnaChannel& chB, const CAnaChannel& chC, int kind,
                            int selector, bool currents, const QString& name, bool& made);

// Appends the channel to the record's analogue channels and raises the
// total and analogue counts by one.
void AppendAnalog(CComtradeFile& record, const CAnaChannel& channel);

} // namespace FormulaChannels

#endif // FORMULACHANNELS_H
