#ifndef CANACHANNEL_H
#define CANACHANNEL_H

#include <QBitArray>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include "phasorat.h"
#include "systemfrequency.h"

// One run of samples whose fundamental phasors a prepared record computes:
// first sample, number of samples and the rate handed to the Fourier filter.
struct PhasorSegment
{
    qint64 start = 0;
    int count = 0;
    int rate = 0;
    double systemHz = SystemFrequency::kDefaultHz; // CComtradeFile::SystemHz
};
using PhasorPlan = QVector<PhasorSegment>;

// What every view shows where a channel has no value at a sample (see
// CAnaChannel::HasValue and ShownValue): an em dash, never a number.
inline QString NoValueText()
{
    return QString(QChar(0x2014));
}

// The number fields of an analogue channel's configuration line as the file
// wrote them, so that saving an unchanged channel gives back its text
// ("-0.020371833", "1.0E+3", " 5") rather than a reformatted number; the
// writer uses a text only while it still reads as the channel's value
// (CfgNumberText). A field the line did not have is a null text.
struct AnalogFieldTexts
{
    QString a;
    QString b;
    QString skew;
    QString min;
    QString max;
    QString primary;
    QString secondary;
};

// One analogue channel of a record: its configuration line, its raw samples
// and what is derived from them. It also owns the value arithmetic of the
// whole tool: raw samples become engineering values through a and b, and
// primary values become secondary values (and back) through the ratio
// factors, depending on the value mode: 0 raw, 1 primary, 2 secondary.
// Only the low byte of a mode counts.
class CAnaChannel
{
public:
    CAnaChannel();
    // A full copy: phasor series (a pending computation too), flags, extra
    // series and display code.
    CAnaChannel(const CAnaChannel& other) = default;
    // Copies the configuration line, the raw samples and the validity bits;
    // the phase number, the phasor series (pending or not), the two flags,
    // the extra series and the display code stay the target's own.
    CAnaChannel& operator=(const CAnaChannel& other);

    // Assignment of this channel into out.
    void CopyTo(CAnaChannel& out) const;
    // Samples a..b inclusive (raw and validity) into out; nothing unless
    // 0 <= a < b < number of raw samples.
    void GetSubRange(CAnaChannel& out, int a, int b) const;
    // Unshared copies of the raw samples and validity bits, so they can be
    // written in place without touching copies of this channel.
    void Detach();

    // Phasor series as every reader sees them: a pending computation (see
    // SetPendingPhasors) is done first, so the values are those of a
    // computation at preparation time.
    const QVector<double>& Re() const { ResolvePhasors(); return m_re; }
    const QVector<double>& Im() const { ResolvePhasors(); return m_im; }
    const QVector<double>& Rms() const { ResolvePhasors(); return m_rms; }
    const QVector<double>& Angle() const { ResolvePhasors(); return m_angle; }
    // Defers the fundamental phasors of the plan's segments until the series
    // are first read: the four series must already hold zeros of the right
    // length; the current raw samples are kept (shared, not copied) and are
    // the ones the series will be computed from.
    void SetPendingPhasors(const QSharedPointer<const PhasorPlan>& plan);
    bool PhasorsPending() const { return m_phasorPending; }
    // Computes pending phasor series now; nothing when none are pending.
    // Code that writes the series fields calls it first.
    void ResolvePhasors() const;
    // Gives the four series and the extra series the zeros (of the channel's
    // length) that stand for phasors not computed, sets both flags and drops
    // any pending computation or plan.
    void ResetPhasors(const QVector<double>& zeros);
    // Keeps the plan and the current raw samples for phasors at single
    // samples (PhasorAt) while the series stay as they are: what a record
    // prepared without its phasor series answers for a cursor.
    void SetPhasorSource(const QSharedPointer<const PhasorPlan>& plan);

    // Keeps the segments the series were computed over, so that PhasorAt
    // knows where each segment's first full cycle ends, while the series
    // stay as they are: for series a computation wrote itself (the sequence
    // and harmonic commands).
    void SetPhasorSegments(const QSharedPointer<const PhasorPlan>& plan);

    // The fundamental phasor at sample i (raw units; angle in degrees) with
    // the numbers the series hold or would hold there, without computing the
    // series: from the sample's own window while the series are pending or
    // only a plan is kept, else from the series. False when there is nothing
    // computed to give: no series, a sample outside them, zeros that stand
    // for phasors not computed (a segment too short, a rate the filter does
    // not take, a record in time-stamp mode), a sample of a segment with too
    // few samples a cycle for phasors (GivesPhasors), a sample before the
    // first full cycle of its segment (its one-cycle window is not full yet:
    // the series there only repeat a later cycle), or series that hold no
    // number there (a computation that had no value).
    bool PhasorAt(int i, PhasorValue& out) const;

    // Widens the raw limits m_min .. m_max so that they hold every raw
    // sample: for a channel whose samples a computation wrote (a magnitude
    // in the raw unit of the channel it was made from), whose values the
    // limits of another channel's samples must not cut. A relay's record
    // with a = 0.001 holds 50 A as 50000.
    void HoldRawSamples();

    // Phase 1, 2, 3 for A, B, C: the phase field if it names one, else the name.
    void SetPhaseFromName();
    // Quantity class of the shown unit: 10 kv, 11 v, 12 ka, 13 a, 14 kw,
    // 15 w, 16 va, 17 kva, 18 var, 19 kvar, 0 anything else.
    qint16 GetUnitType() const;

    // Whether sample i has a value: it lies inside the samples and its
    // validity bit is set (a sample without a bit, as in a channel without
    // validity bits, counts as valid). A computation that had no value for a
    // sample stores it with its bit clear.
    bool HasValue(int i) const;
    // The value GetShowValue gives for sample i, when there is one to show:
    // false (value 0) when the sample has no value (HasValue), when the
    // display code shows a phasor quantity that the sample has none of
    // (PhasorAt), or when the value is no finite number. What every view
    // that shows a channel's value at a cursor asks.
    bool ShownValue(int i, unsigned char mode, double& value) const;

    // Value of sample i in the mode; 0.0 outside the samples. Always true.
    // Primary and secondary values are in the shown unit (m_unit), see
    // ShownUnitFactor.
    bool GetValue(int i, unsigned char mode, double& value) const;
    // The value of an arbitrary raw number (not limited to min/max).
    double RawToValue(unsigned char mode, double raw) const;
    // A phasor quantity of the raw samples (magnitude, real or imaginary
    // part) as a value in the mode: times a, without the offset b, which has
    // no fundamental.
    double PhasorToValue(unsigned char mode, double raw) const;
    // The inverse of RawToValue: a value in the mode's unit to a raw number.
    double ValueToRaw(unsigned char mode, double value) const;
    // Largest absolute raw sample (not limited); 0 without samples.
    // The arguments are not used.
    double GetMaxAbs(unsigned char mode, double value) const;
    // Lower end of the data the display code shows. The arguments are not
    // used.
    double GetMinValue(unsigned char mode, double value) const;
    // Value of sample i as the display code shows it; 0.0 outside the
    // samples. Returns 1.0. A channel that holds a magnitude shows its
    // sample value for every code (an angle code shows 0, or 180 for a
    // negative value).
    double GetShowValue(int i, unsigned char mode, double& value) const;

    int m_index;
    QString m_name;
    QString m_phase;
    QString m_circuit;
    QString m_unit;     // as shown, rewritten by the record's unit mode
    QString m_fileUnit; // as the configuration file gives it
    double m_a;
    double m_b;
    double m_skew;      // stored and written back only
    int m_min;
    int m_max;
    double m_primary;
    double m_secondary;
    unsigned char m_ps; // side of the file's values: 1 primary, 2 secondary, 0 not set
    AnalogFieldTexts m_fileTexts; // the number fields as the file wrote them
    QVector<int> m_raw;
    QBitArray m_valid;
    int m_phaseNo;
    // The phasor series, one value per raw sample. Read them through Re(),
    // Im(), Rms() and Angle(): while a computation is pending the fields
    // hold zeros (mutable, because that first read fills them).
    mutable QVector<double> m_re;
    mutable QVector<double> m_im;
    mutable QVector<double> m_rms;
    mutable QVector<double> m_angle; // degrees
    bool m_hasPhasor;
    bool m_hasExtra;
    QVector<double> m_extra; // stored only; no code reads it
    int m_showMode; // display code; computed channels carry their type here
    // The raw samples already are a magnitude (a computed amplitude, r.m.s.,
    // power or impedance series): whatever the display code, the value
    // shown is the sample's own, never a phasor computed from the series.
    // It describes the samples, so assignment copies it with them.
    bool m_holdsMagnitude = false;

private:
    int LimitedRaw(int i) const;
    // The segments and the samples the phasors come from: a pending
    // computation of the series, or the plan kept for single samples.
    mutable QSharedPointer<const PhasorPlan> m_phasorPlan;
    mutable QVector<int> m_phasorRaw;
    // The series are still to be computed from the plan.
    mutable bool m_phasorPending = false;
    // The series hold zeros of a reset where the plan computes nothing.
    bool m_phasorStandIn = false;
    // The primary/secondary conversion shared by the value operations, into
    // the shown unit.
    double ToSide(unsigned char mode, double x) const;
    // What a value in the file unit is multiplied by to be in the shown unit
    // in the value mode: in primary and secondary values the file unit over
    // the shown one (1000 for a kV channel shown in V, 0.001 for a V channel
    // shown in kV), 1 for raw numbers.
    double ShownUnitFactor(unsigned char mode) const;
};

#endif // CANACHANNEL_H
