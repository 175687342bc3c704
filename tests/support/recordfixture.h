#ifndef RECORDFIXTURE_H
#define RECORDFIXTURE_H

// Records built in code for the tests, with signals of known answer, and one
// fuzzy comparison. Header only and free of widgets, so any test can use it.
//
// Every generator states its formula here; a test derives its expected
// values from the same formula (amplitudes, phases, RMS values), never from
// a run of the code under test.

#include <QBitArray>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "ccomtradefile.h"

namespace Fixture {

constexpr double kPi = 3.14159265358979323846;

// A record with the named analogue channels (each in its own group), the
// given status channels (operated flags) and one 1000 Hz segment of
// `samples` samples starting 20 ms before the trigger; sample width 2, all
// zooms 1.
inline std::unique_ptr<CComtradeFile> Record(const QStringList& analogNames,
                                             const QVector<bool>& operated = {},
                                             int samples = 100)
{
    auto record = std::make_unique<CComtradeFile>();
    for (int i = 0; i < analogNames.size(); ++i) {
        CAnaChannel channel;
        channel.m_index = i + 1;
        channel.m_name = analogNames.at(i);
        record->m_analogs.append(channel);
        record->m_showAttr.m_anaGroup[i] = i;
    }
    record->m_analogCount = analogNames.size();
    for (int i = 0; i < operated.size(); ++i) {
        CDgtChannel channel;
        channel.m_index = i + 1;
        channel.m_name = QStringLiteral("S%1").arg(i + 1);
        channel.m_values = QByteArray(samples, operated.at(i) ? 1 : 0);
        channel.m_operated = operated.at(i);
        record->m_digitals.append(channel);
    }
    record->m_digitalCount = operated.size();
    record->m_rateCount = 1;
    record->m_sampleRates = {1000.0};
    record->m_sampleCounts = {samples};
    record->m_firstSampleOffset = -20;
    record->m_showAttr.m_zoomX = 1.0;
    record->m_showAttr.m_anaZoom = 1.0;
    record->m_showAttr.m_dgtZoom = 1.0;
    record->m_showAttr.m_sampleWidth = 2.0;
    return record;
}

// ---- Signals ----------------------------------------------------------------

// One harmonic: order h (2 = twice the fundamental), peak amplitude, phase.
struct Harmonic
{
    int order = 2;
    double amplitude = 0.0;
    double phaseDeg = 0.0;
};

// An analogue channel's signal:
//   v(t) = dc + A sin(2 pi f t + phi) + sum over harmonics A_h sin(2 pi h f t + phi_h)
// with t in seconds from the first sample. Its fundamental's RMS is A / sqrt 2.
// The record stores raw = R((v - b) / a), R the chosen rounding, so that the
// channel's value a x raw + b is v within a / 2 (nearest) or a (truncation).
struct SineChannel
{
    QString name = QStringLiteral("U");
    double amplitude = 100.0; // A, peak
    double phaseDeg = 0.0;    // phi
    double frequency = 50.0;  // f, Hz
    double dc = 0.0;
    QVector<Harmonic> harmonics;
    double a = 0.01;
    double b = 0.0;

    double ValueAt(double t) const
    {
        double v = dc + amplitude * std::sin(2 * kPi * frequency * t + phaseDeg * kPi / 180);
        for (const Harmonic& h : harmonics)
            v += h.amplitude * std::sin(2 * kPi * h.order * frequency * t + h.phaseDeg * kPi / 180);
        return v;
    }
};

// The channel's signal v(i / rate) at samples i = 0 .. count - 1 (no raw
// rounding), for kernels that take plain sample arrays.
inline std::vector<double> Samples(const SineChannel& channel, double rate, int count)
{
    std::vector<double> x(std::size_t(std::max(0, count)));
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = channel.ValueAt(double(i) / rate);
    return x;
}

// Test rows of the sampling rates recorders use, whether a cycle of the
// system frequency holds whole samples or not: columns "hz" (double, the
// system frequency) and "rate" (int, samples a second). 60 Hz at 5000,
// 6400 and 10000 Hz (83.33, 106.67, 166.67 samples a cycle), 50 Hz at
// 5120 Hz (102.4), and the whole cycles of 60 Hz at 1440 Hz and 50 Hz at
// 1200 Hz (24 each).
inline void AddRecorderRateRows()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("rate");
    QTest::newRow("60 Hz at 5000 Hz") << 60.0 << 5000;
    QTest::newRow("60 Hz at 6400 Hz") << 60.0 << 6400;
    QTest::newRow("60 Hz at 10000 Hz") << 60.0 << 10000;
    QTest::newRow("50 Hz at 5120 Hz") << 50.0 << 5120;
    QTest::newRow("60 Hz at 1440 Hz (whole)") << 60.0 << 1440;
    QTest::newRow("50 Hz at 1200 Hz (whole)") << 50.0 << 1200;
}

// A rate segment: samples per second and number of samples.
struct RateSegment
{
    double rate = 1000.0;
    int count = 0;
};

enum class RawRounding { Nearest, Truncate };

// Seconds from the first sample to sample s over the segments: each sample
// of a segment 1 / rate after the one before (exact, not the record's whole
// milliseconds).
inline double SampleSeconds(const QVector<RateSegment>& segments, int s)
{
    double t = 0.0;
    int before = 0;
    for (const RateSegment& seg : segments) {
        const int local = std::min(s - before, seg.count);
        if (local <= 0)
            break;
        // The step into the next segment is taken at this segment's rate.
        t += local / seg.rate;
        before += seg.count;
        if (s < before)
            break;
    }
    return t;
}

// A record of the analogue channels sampled over the segments (status
// channels none; add them with AddStatusChannels). Line frequency lineFreq
// (the .CFG lf; 50 Hz unless given), first sample 20 ms before the trigger,
// display as Record().
inline std::unique_ptr<CComtradeFile> SineRecord(const QVector<SineChannel>& channels,
                                                 const QVector<RateSegment>& segments,
                                                 RawRounding rounding = RawRounding::Nearest,
                                                 double lineFreq = 50.0)
{
    QStringList names;
    for (const SineChannel& c : channels)
        names.append(c.name);
    int total = 0;
    for (const RateSegment& seg : segments)
        total += seg.count;
    auto record = Record(names, {}, total);
    record->m_rateCount = segments.size();
    record->m_sampleRates.clear();
    record->m_sampleCounts.clear();
    for (const RateSegment& seg : segments) {
        record->m_sampleRates.append(seg.rate);
        record->m_sampleCounts.append(seg.count);
    }
    record->m_lineFreq = lineFreq;
    for (int i = 0; i < channels.size(); ++i) {
        const SineChannel& c = channels.at(i);
        CAnaChannel& channel = record->m_analogs[i];
        channel.m_a = c.a;
        channel.m_b = c.b;
        channel.m_raw.resize(total);
        channel.m_valid = QBitArray(total, true);
        for (int s = 0; s < total; ++s) {
            const double raw = (c.ValueAt(SampleSeconds(segments, s)) - c.b) / c.a;
            channel.m_raw[s] =
                int(rounding == RawRounding::Nearest ? std::lround(raw) : std::trunc(raw));
        }
    }
    return record;
}

// Units and ratios as a recorder's configuration file gives them, left as
// the reader leaves them (values on the primary side; the shown unit in the
// secondary unit mode, so "kV" is shown as "V"): a channel whose name starts
// with U is in kV (110000 / 100), any other in A (1200 / 5).
inline void RecorderUnits(CComtradeFile& record)
{
    for (CAnaChannel& channel : record.m_analogs) {
        const bool voltage = channel.m_name.startsWith(QLatin1Char('U'));
        channel.m_fileUnit = voltage ? QStringLiteral("kV") : QStringLiteral("A");
        channel.m_unit = voltage ? QStringLiteral("V") : QStringLiteral("A");
        channel.m_ps = 1;
        channel.m_primary = voltage ? 110000.0 : 1200.0;
        channel.m_secondary = voltage ? 100.0 : 5.0;
    }
}

// Fault types of the three-phase set: the faulted phases.
//   "AG", "BG", "CG": one phase to ground; "AB", "BC", "CA": two phases;
//   "ABG", "BCG", "CAG": two phases to ground; "ABC": all three.
struct ThreePhaseSetup
{
    double voltage = 57.74;     // phase voltage peak before the fault (V)
    double current = 1.0;       // phase current peak before the fault (A)
    double loadAngleDeg = 30.0; // current lags its voltage by this much
    QString fault = QStringLiteral("AG");
    int faultSample = 200;      // first sample of the fault
    double faultVoltage = 0.2;  // faulted phase voltage as a share of `voltage`
    double faultCurrent = 10.0; // faulted phase current as a multiple of `current`
    double faultAngleDeg = 80.0; // faulted current lags its voltage by this much
    RateSegment segment = {1000.0, 400};
    double frequency = 50.0;    // f of the signals and the record's lf
};

// UA, UB, UC, IA, IB, IC: phase A at 0 degrees, B at -120, C at +120, at the
// setup's frequency f (50 Hz unless given), which is also the record's lf.
// Before faultSample every phase is healthy (voltage sin(wt + p), current
// lagging by loadAngle); from faultSample on a faulted phase's voltage peak
// is voltage x faultVoltage and its current peak current x faultCurrent,
// lagging by faultAngle. Raw values are rounded to the nearest step of
// a = 0.001 (voltages) and 0.0001 (currents).
inline std::unique_ptr<CComtradeFile> ThreePhaseFault(const ThreePhaseSetup& setup)
{
    static const char* const kNames[] = {"UA", "UB", "UC", "IA", "IB", "IC"};
    static const double kPhase[] = {0.0, -120.0, 120.0};
    QVector<SineChannel> channels;
    for (int i = 0; i < 6; ++i) {
        SineChannel c;
        c.name = QString::fromLatin1(kNames[i]);
        c.a = i < 3 ? 0.001 : 0.0001;
        c.amplitude = 0.0; // filled sample by sample below
        channels.append(c);
    }
    auto record = SineRecord(channels, {setup.segment}, RawRounding::Nearest, setup.frequency);
    const QString fault = setup.fault.toUpper();
    for (int s = 0; s < setup.segment.count; ++s) {
        const double t = s / setup.segment.rate;
        for (int p = 0; p < 3; ++p) {
            const bool faulted = s >= setup.faultSample && fault.contains(QLatin1Char('A' + p));
            const double u = setup.voltage * (faulted ? setup.faultVoltage : 1.0);
            const double i = setup.current * (faulted ? setup.faultCurrent : 1.0);
            const double lag = faulted ? setup.faultAngleDeg : setup.loadAngleDeg;
            const double wt = 2 * kPi * setup.frequency * t + kPhase[p] * kPi / 180;
            record->m_analogs[p].m_raw[s] = int(std::lround(u * std::sin(wt) / 0.001));
            record->m_analogs[p + 3].m_raw[s] =
                int(std::lround(i * std::sin(wt - lag * kPi / 180) / 0.0001));
        }
    }
    return record;
}

// Adds one status channel per list of switching samples: the channel starts
// at 0 and toggles at each listed sample (a sample past the record's end is
// ignored). A channel that ever toggles is marked operated.
inline void AddStatusChannels(CComtradeFile& record, const QVector<QVector<int>>& switches)
{
    const int total = record.TotalSamples();
    for (const QVector<int>& at : switches) {
        CDgtChannel channel;
        channel.m_index = record.m_digitals.size() + 1;
        channel.m_name = QStringLiteral("S%1").arg(channel.m_index);
        channel.m_values = QByteArray(total, 0);
        char state = 0;
        int next = 0;
        for (int s = 0; s < total; ++s) {
            while (next < at.size() && at.at(next) == s) {
                state = char(1 - state);
                ++next;
            }
            channel.m_values[s] = state;
        }
        channel.m_operated = !at.isEmpty() && at.first() < total;
        record.m_digitals.append(channel);
    }
    record.m_digitalCount = record.m_digitals.size();
}

// Difference of two angles in degrees folded into -180 .. 180, so that 180
// and -180 count as equal.
inline double AngleDiff(double a, double b)
{
    double d = std::fmod(a - b, 360.0);
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    return d;
}

// Whether |actual - expected| <= tolerance; otherwise a message naming the
// quantity with expected, actual and tolerance.
inline bool Near(const char* quantity, double actual, double expected, double tolerance,
                 QByteArray* message)
{
    if (std::fabs(actual - expected) <= tolerance)
        return true;
    if (message) {
        *message = QByteArray(quantity) + ": expected " + QByteArray::number(expected, 'g', 12)
                   + ", actual " + QByteArray::number(actual, 'g', 12) + ", tolerance "
                   + QByteArray::number(tolerance, 'g', 6);
    }
    return false;
}

} // namespace Fixture

// Fails the test unless actual lies within tolerance of expected, naming the
// quantity and printing expected, actual and tolerance.
#define QUILL_COMPARE_NEAR(quantity, actual, expected, tolerance)                        \
    do {                                                                                \
        QByteArray quillNearMessage;                                                    \
        if (!Fixture::Near(quantity, (actual), (expected), (tolerance), &quillNearMessage)) \
            QFAIL(quillNearMessage.constData());                                        \
    } while (false)

#endif // RECORDFIXTURE_H
