#ifndef COMPUTEDCHANNEL_H
#define COMPUTEDCHANNEL_H

#include <QString>
#include <QVector>

#include "segmentwalk.h"

class CComtradeFile;

// Computed channels: how a computation stores a result series in its own
// copy of the source record, and how it hands channels over by name to the
// output record that becomes a result page.
//
// Each computation class keeps its own named wrappers (CBaseCompute::
// AddAnaChannel and CopyChannelByName, CHarmonicCompute::AddOutputChannel,
// CImpedCompute::AddResultChannel, CPowerCompute::AddOutputChannel and their
// copy functions); they differ only in the options below.

// Type codes carried in a computed channel's display code (m_showMode).
enum ComputedTypeCode {
    kTypeBaseResult = 0,      // frequency, moving average, channel arithmetic
    kTypeRms = 101,           // r.m.s. value over a sliding cycle
    kTypeAngle = 111,         // phase angle
    kTypeActivePower = 140,
    kTypeReactivePower = 141,
    kTypeApparentPower = 142,
    kTypePowerFactor = 143,
    kTypeResistance = 150,
    kTypeReactance = 151,
    kTypeHarmonicAmplitude = 200,  // + order
    kTypeHarmonicInstant = 300,    // + order
};

// Whether a result of the type is a magnitude series rather than a wave:
// r.m.s. values, the powers and power factor, resistance and reactance, and
// harmonic amplitudes. Such a channel shows its sample values as they are
// (CAnaChannel::m_holdsMagnitude).
inline bool HoldsMagnitude(int typeCode)
{
    return typeCode == kTypeRms || (typeCode >= kTypeActivePower && typeCode <= kTypePowerFactor)
           || typeCode == kTypeResistance || typeCode == kTypeReactance
           || (typeCode >= kTypeHarmonicAmplitude && typeCode < kTypeHarmonicInstant);
}

// What differs between the computations' add functions.
struct ComputedChannelOptions
{
    // The unit into the file unit as well as the shown unit (impedance and
    // power); otherwise the file unit keeps the new channel's default.
    bool fileUnitToo = false;
    // The ratios and P/S flag below instead of the new channel's defaults
    // (power computation).
    bool givenRatios = false;
    double primary = 1.0;
    double secondary = 1.0;
    unsigned char ps = 0;
};

// The factor of a unit's metric prefix over its base unit, for the bases V,
// A, ohm (also written "Ohm" or with the omega sign), W, var and VA: 1000 for
// "kV" or "kvar", 0.001 for "mA", 1e6 for "MOhm"; 1 for a base unit or any
// other text.
double UnitPrefixFactor(const QString& unit);

// The unit of the last analogue channel of the name; empty when none has it.
QString ChannelUnit(const CComtradeFile& record, const QString& name);

// Scale factor of a computed channel: max(M, 10) / 32000, M the largest
// absolute value; a NaN or infinite value counts as 0.
double ComputedChannelFactor(const QVector<double>& values);

// Raw sample of a value at factor a, rounded half away from zero; a NaN or
// infinite value gives 0.
int ComputedChannelRaw(double value, double a);

// Appends the series as a new analogue channel of the record:
//  - the first analogue channel with the same name (exact) is removed first,
//    wherever it stands, and the counts are lowered;
//  - a record that had no analogue channel takes the table's system
//    frequency as its line frequency and the table's rates and counts as its
//    rate table;
//  - number = analogue channels before the call + 1; a =
//    ComputedChannelFactor, b 0, skew 0, raw range -32767 .. 32767, one raw
//    sample per value (ComputedChannelRaw), all valid, display code = type
//    code; other fields as a new channel has them, apart from the options;
//  - the channel comes last in the list, and the total and analogue counts
//    rise by one.
void AddComputedChannel(CComtradeFile& record, const QString& name, const QString& unit,
                        int typeCode, const SegmentTable& segments, const QVector<double>& values,
                        const ComputedChannelOptions& options = ComputedChannelOptions());

// How CopyChannelByName matches names.
enum class ChannelMatch {
    // Both names trimmed at both ends; analogue channels, then status
    // channels (base computation).
    TrimmedAnyKind,
    // Exact whole names; analogue channels only (the other computations).
    ExactAnalogue,
};

// Appends a full copy (all fields and series) of the first matching channel
// of `from` to out and raises out's total and kind counts by one. Returns
// out's new analogue count for an analogue channel, its new status count for
// a status channel, 0 (nothing changed) when no channel matches.
int CopyChannelByName(const CComtradeFile& from, CComtradeFile& out, const QString& name,
                      ChannelMatch match);

// Starts an output record from the computation's record: empties out's
// channel lists and .INF sections, sets its channel counts to 0 and copies
// the line frequency, the record's times (CopyRecordTimes), the per-sample
// time vectors and the rate table (rates, and one sample count per rate).
// False, with out's segment count 0, when `from` has no rate segment: then
// there is nothing to hand over.
bool StartOutputRecord(const CComtradeFile& from, CComtradeFile& out);

#endif // COMPUTEDCHANNEL_H
