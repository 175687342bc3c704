#ifndef COMPUTEDCHANNEL_H
#define COMPUTEDCHANNEL_H

#include <QString>
#include <QVector>

#include "segmentwalk.h"
#include "texthelpers.h" // UnitConversion, SplitUnitPrefix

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

// The unit the values (a r + b) of the last analogue channel of the name
// are in: its file unit, not the shown unit that the value mode rewrites
// (a "kV" channel is shown in "V" while its values stay in kV). Empty when
// no channel has the name.
QString ChannelUnit(const CComtradeFile& record, const QString& name);

// NamedSegmentValues in the base unit of the channel's unit: each value
// times UnitPrefixFactor(ChannelUnit), so kV become V and kA become A and
// every channel counts with its own unit.
void NamedSegmentBaseValues(const CComtradeFile& record, const QString& name, int offset,
                            int count, QVector<double>& x);

// A result in the base unit `base` (W, Var, VA) as it is labelled: the
// prefix of `factor` (1e-3 "m", 1e3 "k" or "K", 1e6 "M") written before the
// base, with divisor = factor, so values divided by the divisor read in the
// label's unit; any other factor gives the base itself with divisor 1.
// Prefixed power units are spelt as the unit mode spells them ("kW",
// "KVar", "KVA").
struct LabelledUnit
{
    QString unit;
    double divisor = 1.0;
};
LabelledUnit PrefixedUnit(const QString& base, double factor);

// Scale factor of a computed channel: M / 32000, M the largest absolute
// value (at least 1e-9, so a series of zeros gets a factor above 0); a NaN or
// infinite value counts as 0. Every raw sample then lies within -32000 ..
// 32000, which a BINARY data file holds.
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
//  - the unit is its shown unit and its file unit (what a saved record
//    writes and what a later computation reads its values in);
//  - number = analogue channels before the call + 1; a =
//    ComputedChannelFactor, b 0, skew 0, raw range -32767 .. 32767, one raw
//    sample per value (ComputedChannelRaw); a NaN or infinite value is a
//    sample without a value (raw 0, validity bit clear), every other sample
//    is valid;
//    display code = type code; other fields as a new channel has them, apart
//    from the options;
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
