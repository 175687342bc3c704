#ifndef SEQUENCEHARMONIC_H
#define SEQUENCEHARMONIC_H

#include <QList>
#include <QString>

#include "canachannel.h"

class CComtradeFile;

// The channels of the workbench's phase-sequence and harmonic commands, built
// from a record and the choices of their settings dialogs with the Fourier
// filter. No widgets: the commands put the channels into a result page.
//
// The harmonic command feeds the filter the raw integer samples (a sample
// beyond a channel's end reads 0), so every magnitude is an RMS value in raw
// units. The sequence command feeds phases B and C in phase A's unit (their
// values a r + b taken over phase A's a), so that phases with different
// factors combine as the values they stand for; each of its channels stores
// its phasors back in the raw unit of the phase it describes. A magnitude
// channel keeps the description of the channel it was made from (units,
// factor a, ratios, P/S flag) under its new name, with b = 0 and the raw
// limits -32767 .. 32767 widened to hold every sample it computed, so its
// samples show the RMS value through factor a alone, however large it is in
// raw steps. Its raw samples are the magnitude truncated toward zero, its valid
// bits one per sample of the record. A segment with too few samples a cycle
// for phasors (GivesPhasors: the slow stretches recorders keep around a
// fast one) has none: its phasor series hold NaN and the magnitude
// channels' samples there have no value. A segment shorter than one filter
// cycle (SystemFrequency::FilterCycleSamples at the record's system
// frequency) stays zero, and a case the filter refused with its message is
// not asked again in the same run (it stays zero too), so each message
// appears at most once per run.

// The choices of the vector calculation dialog.
struct SequenceChoice
{
    QString nameA;
    QString nameB;
    QString nameC;
    QString nameZero;
    bool useZeroPhase = false;
    bool calcCurrent = true;
};

// Type codes of the phase-sequence channels.
enum SequenceTypeCode {
    kSeqInputCurrent = 51,   // + 0, 1, 2 for phases A, B, C
    kSeqInputVoltage = 54,
    kSeqZeroCurrent = 121,
    kSeqPositiveCurrent = 122,
    kSeqNegativeCurrent = 123,
    kSeqZeroVoltage = 124,
    kSeqPositiveVoltage = 125,
    kSeqNegativeVoltage = 126,
};

// The sequence page's channels: copies of phases A, B, C, then I1, I2, I0
// (U1, U2, U0 in voltage mode), then with the zero phase in use a copy of the
// zero-phase channel; every one with its phasor series. A channel feeds every
// role whose name it equals; of two channels with one name the later one
// serves. False, with `out` empty, when A, B or C (or the zero phase when in
// use) names no channel among the first 2048, or, with a warning saying
// why, when no segment of the record holds enough samples a cycle
// (AnalysisRefusal::RecordRefusal).
bool BuildSequenceChannels(const CComtradeFile& source, const SequenceChoice& choice,
                           QList<CAnaChannel>& out);

// The choices of the harmonic settings dialog.
struct HarmonicChoice
{
    QString channelName;
    int maxOrder = 5;
    bool outRawWave = true;
    bool outAmplitude = true;
};

// A record holds at most this many analogue channels.
constexpr int kMaxPageAnalogs = 2048;

// The harmonic page's channels: with the raw wave a full copy of the source
// channel first, then with the amplitudes `<name>_H1` .. `<name>_H<H>` with
// codes 200 + k. H is cut so that the list holds at most 2048 channels; below
// 1 no harmonic channel is made. The source is the first of the first 2048
// channels with the chosen name; false, with `out` empty, when there is none,
// or, with a warning saying why, when amplitudes are asked for and no
// segment of the record holds enough samples a cycle.
bool BuildHarmonicChannels(const CComtradeFile& source, const HarmonicChoice& choice,
                           QList<CAnaChannel>& out);

// Fills a new result page's record with the channels: header text `header`
// followed by the source's base name, the source's line frequency, times
// (CopyRecordTimes), per-sample stamps and times and rate table (with
// `copyPlace` also its folder and station name, as the harmonic page takes
// them), no status channels and the status area hidden. Every other field
// keeps the new record's value.
void FillResultRecord(const CComtradeFile& source, const QList<CAnaChannel>& channels,
                      const QString& header, bool copyPlace, CComtradeFile& page);

#endif // SEQUENCEHARMONIC_H
