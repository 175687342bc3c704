// The channels of the phase-sequence and harmonic commands, built from
// records of known signals. Expected magnitudes come from the phasor algebra
// of the inputs: a sine of peak P has the RMS phasor P / sqrt 2, and with
// a = -0.5 + j0.866 the sequence of phasors A, B, C is
// I1 = (A + aB + a^2 C) / 3, I2 = (A + a^2 B + aC) / 3, I0 = A + B + C.

#include <QtTest>
#include <cmath>

#include "quilltest.h"
#include "recordfixture.h"
#include "sequencereference.h"
#include "sequenceharmonic.h"

using namespace Fixture;
using QuillTest::seam;

Q_DECLARE_METATYPE(Fixture::RateSegment)

namespace {

constexpr double kPhase0Deg = 0.2 * 180.0 / kPi; // 0.2 rad

// Three 50 Hz phases of peak 1000 (a = 1, raw = round(value)): phase k at
// 0.2 rad - k x 120 degrees, in the order given by `order` (indices 0, 1, 2),
// named IA, IB, IC.
std::unique_ptr<CComtradeFile> ThreePhases(const QVector<int>& order = {0, 1, 2},
                                           const QVector<double>& peaks = {1000, 1000, 1000},
                                           const QVector<RateSegment>& segments = {{1000, 200}})
{
    static const char* const kNames[] = {"IA", "IB", "IC"};
    QVector<SineChannel> channels;
    for (int k = 0; k < 3; ++k) {
        SineChannel c;
        c.name = QString::fromLatin1(kNames[k]);
        c.a = 1.0;
        c.amplitude = peaks.at(k);
        c.phaseDeg = kPhase0Deg - order.at(k) * 120.0;
        channels.append(c);
    }
    return SineRecord(channels, segments);
}

QVector<int> Raw(const QList<CAnaChannel>& channels, int i)
{
    return channels.at(i).m_raw;
}

// Every sample of the series equals v.
bool AllEqual(const QVector<int>& series, int v)
{
    for (int x : series)
        if (x != v)
            return false;
    return !series.isEmpty();
}

// Whether sample i of the record is one whole 50 Hz cycle (rate / 50
// samples) or more into its segment: the first sample whose one-cycle window
// is full, from which a computed phasor has a value. A segment of fewer than
// 8 samples a cycle (below 400 Hz) has none at all.
bool ValidFrom(const CComtradeFile& record, int i)
{
    int start = 0;
    for (int s = 0; s < record.m_sampleCounts.size(); ++s) {
        const int count = record.m_sampleCounts.at(s);
        if (i < start + count) {
            const int rate = int(record.m_sampleRates.at(s) + 0.5);
            if (rate < 400)
                return false;
            return i - start >= (rate + 25) / 50;
        }
        start += count;
    }
    return true;
}

} // namespace

class TestSequenceHarmonic : public QObject
{
    Q_OBJECT

private slots:
    void init() { seam().clear(); }

    void sequenceMagnitudes_data();
    void sequenceMagnitudes();
    void sequenceCurrentChannels();
    void sequenceVoltageWithZeroPhase();
    void sequenceOffsetIgnored();
    void sequenceOwnFactors_data();
    void sequenceOwnFactors();
    void sequencePhaseWithoutFactor_data();
    void sequencePhaseWithoutFactor();
    void sequenceMissingPhase();
    void sequenceShortAndRefusedSegments();
    void tooFewSamplesRefused_data();
    void tooFewSamplesRefused();
    void sequenceUncomputedSamplesAreZero_data();
    void sequenceUncomputedSamplesAreZero();
    void sequenceKeepsTheFullFilter_data();
    void sequenceKeepsTheFullFilter();

    void harmonicFewestSamples();
    void harmonicThirdAndRefusedOrders();
    void harmonicChannelList();
    void noValueBeforeTheFirstFullCycle();
    void noValueInSlowSegments_data();
    void noValueInSlowSegments();
    void harmonicEmptyAndCut();
    void resultRecord();

};

void TestSequenceHarmonic::sequenceMagnitudes_data()
{
    QTest::addColumn<QVector<int>>("order");
    QTest::addColumn<QVector<double>>("peaks");
    QTest::addColumn<QStringList>("roles");
    QTest::addColumn<int>("i1");
    QTest::addColumn<int>("i2");
    QTest::addColumn<int>("i0");
    const QStringList abc = {"IA", "IB", "IC"};
    const double rms = 1000.0 / std::sqrt(2.0);
    // Balanced A, B, C: I1 = A, the others cancel.
    QTest::newRow("balanced") << QVector<int>{0, 1, 2} << QVector<double>{1000, 1000, 1000}
                              << abc << int(rms) << 0 << 0;
    // Only A: I1 = I2 = A / 3, I0 = A.
    QTest::newRow("only A") << QVector<int>{0, 1, 2} << QVector<double>{1000, 0, 0} << abc
                            << int(rms / 3) << int(rms / 3) << int(rms);
    // A, C, B: a negative-sequence set.
    QTest::newRow("reversed") << QVector<int>{0, 2, 1} << QVector<double>{1000, 1000, 1000}
                              << abc << 0 << int(rms) << 0;
    // IA in every role: 1 + a + a^2 = 0, I0 = 3A.
    QTest::newRow("one channel") << QVector<int>{0, 1, 2} << QVector<double>{1000, 1000, 1000}
                                 << QStringList{"IA", "IA", "IA"} << 0 << 0 << int(3 * rms);
}

void TestSequenceHarmonic::sequenceMagnitudes()
{
    QFETCH(QVector<int>, order);
    QFETCH(QVector<double>, peaks);
    QFETCH(QStringList, roles);
    auto record = ThreePhases(order, peaks);
    SequenceChoice choice;
    choice.nameA = roles.at(0);
    choice.nameB = roles.at(1);
    choice.nameC = roles.at(2);
    QList<CAnaChannel> out;
    QVERIFY(BuildSequenceChannels(*record, choice, out));
    QCOMPARE(out.size(), 6);
    QFETCH(int, i1);
    QFETCH(int, i2);
    QFETCH(int, i0);
    QVERIFY2(AllEqual(Raw(out, 3), i1), qPrintable(QString::number(out[3].m_raw.value(50))));
    QVERIFY2(AllEqual(Raw(out, 4), i2), qPrintable(QString::number(out[4].m_raw.value(50))));
    QVERIFY2(AllEqual(Raw(out, 5), i0), qPrintable(QString::number(out[5].m_raw.value(50))));
    QVERIFY(seam().messages.isEmpty());
}

void TestSequenceHarmonic::sequenceCurrentChannels()
{
    auto record = ThreePhases();
    SequenceChoice choice{"IA", "IB", "IC", "IA", false, true};
    QList<CAnaChannel> out;
    QVERIFY(BuildSequenceChannels(*record, choice, out));
    // The zero-sequence channel is the sum A + B + C = 3 I0, named so.
    const QStringList names = {"IA", "IB", "IC", "I1", "I2", "3I0"};
    const QVector<int> codes = {51, 52, 53, 122, 123, 121};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(out[i].m_name, names[i]);
        QCOMPARE(out[i].m_showMode, codes[i]);
        QVERIFY(out[i].m_hasPhasor);
        QCOMPARE(out[i].m_rms.size(), 200);
        QCOMPARE(out[i].m_valid.size(), 200);
    }
    // Inputs keep their samples; their own phasor is the phase RMS.
    QCOMPARE(out[0].m_raw, record->m_analogs[0].m_raw);
    QVERIFY(std::abs(out[1].m_rms[100] - 1000.0 / std::sqrt(2.0)) < 1.0);
    // The source is untouched.
    QVERIFY(!record->m_analogs[0].m_hasPhasor);
}

void TestSequenceHarmonic::sequenceVoltageWithZeroPhase()
{
    auto record = ThreePhases();
    // A fourth channel UN = 300 sin(wt) as the measured zero phase.
    auto withZero = SineRecord({SineChannel{"UN", 300.0, 0.0, 50.0, 0.0, {}, 1.0, 0.0}},
                               {{1000, 200}});
    record->m_analogs.append(withZero->m_analogs[0]);
    record->m_analogCount = 4;
    SequenceChoice choice{"IA", "IB", "IC", "UN", true, false};
    QList<CAnaChannel> out;
    QVERIFY(BuildSequenceChannels(*record, choice, out));
    QCOMPARE(out.size(), 7);
    QCOMPARE(out[3].m_name, QStringLiteral("U1"));
    QCOMPARE(out[4].m_name, QStringLiteral("U2"));
    QCOMPARE(out[5].m_name, QStringLiteral("3U0"));
    QCOMPARE(out[0].m_showMode, 54);
    QCOMPARE(out[3].m_showMode, 125);
    QCOMPARE(out[4].m_showMode, 126);
    QCOMPARE(out[5].m_showMode, 124);
    QCOMPARE(out[6].m_name, QStringLiteral("UN"));
    QCOMPARE(out[6].m_showMode, 0);
    QVERIFY(out[6].m_hasPhasor);
    // Its own phasor: 300 / sqrt 2.
    QVERIFY(std::abs(out[6].m_rms[150] - 300.0 / std::sqrt(2.0)) < 0.5);
}

void TestSequenceHarmonic::sequenceOffsetIgnored()
{
    auto record = ThreePhases();
    record->m_analogs[0].m_b = 5.0;
    SequenceChoice choice{"IA", "IB", "IC", QString(), false, true};
    QList<CAnaChannel> out;
    QVERIFY(BuildSequenceChannels(*record, choice, out));
    // The RMS of raw samples, 1000 / sqrt 2, not shifted by the offset.
    QVERIFY(AllEqual(out[3].m_raw, 707));
    QCOMPARE(out[3].m_b, 0.0);
    QCOMPARE(out[3].m_min, -32767);
    QCOMPARE(out[3].m_max, 32767);
    QCOMPARE(out[3].m_a, record->m_analogs[0].m_a);
    QCOMPARE(out[0].m_b, 5.0);
}

void TestSequenceHarmonic::sequenceOwnFactors_data()
{
    QTest::addColumn<QVector<double>>("a");
    QTest::addColumn<QVector<double>>("b");
    QTest::addColumn<QVector<int>>("order");
    QTest::addColumn<double>("i1");
    QTest::addColumn<double>("i2");
    QTest::addColumn<double>("i0");
    // Phases of 100 sqrt 2 A peak (an RMS phasor of 100 A each) stored with
    // each phase's own a and b; the sequence values of the phasors follow
    // from I1 = (A + aB + a^2 C) / 3, I2 = (A + a^2 B + aC) / 3,
    // I0 = A + B + C, whatever the factors are.
    const QVector<double> shared{0.01, 0.01, 0.01};
    const QVector<double> none{0.0, 0.0, 0.0};
    const QVector<int> abc{0, 1, 2};
    // Unchanged case: one factor for all three phases.
    QTest::newRow("shared a") << shared << none << abc << 100.0 << 0.0 << 0.0;
    // Raw samples of B are half as large: fed as raw numbers they would give
    // I1 83.33, I2 33.33, I0 50 A.
    QTest::newRow("B a doubled") << QVector<double>{0.01, 0.02, 0.01} << none << abc << 100.0
                                 << 0.0 << 0.0;
    QTest::newRow("C a halved, reversed") << QVector<double>{0.01, 0.01, 0.005} << none
                                          << QVector<int>{0, 2, 1} << 0.0 << 100.0 << 0.0;
    // Offsets are no phasor: different b per phase change nothing.
    QTest::newRow("own offsets") << QVector<double>{0.01, 0.02, 0.04}
                                 << QVector<double>{3.0, -7.0, 44.6} << abc << 100.0 << 0.0
                                 << 0.0;
}

void TestSequenceHarmonic::sequenceOwnFactors()
{
    QFETCH(QVector<double>, a);
    QFETCH(QVector<double>, b);
    QFETCH(QVector<int>, order);
    static const char* const kNames[] = {"IA", "IB", "IC"};
    QVector<SineChannel> channels;
    for (int k = 0; k < 3; ++k) {
        SineChannel c;
        c.name = QString::fromLatin1(kNames[k]);
        c.amplitude = 100.0 * std::sqrt(2.0);
        c.phaseDeg = kPhase0Deg - order.at(k) * 120.0;
        c.dc = b.at(k);
        c.a = a.at(k);
        c.b = b.at(k);
        channels.append(c);
    }
    auto record = SineRecord(channels, {{1000, 200}});
    SequenceChoice choice{"IA", "IB", "IC", QString(), false, true};
    QList<CAnaChannel> out;
    QVERIFY(BuildSequenceChannels(*record, choice, out));
    QFETCH(double, i1);
    QFETCH(double, i2);
    QFETCH(double, i0);
    const double expected[3] = {i1, i2, i0};
    for (int r = 0; r < 3; ++r) {
        const CAnaChannel& seq = out.at(3 + r);
        // Each sequence channel reads through the factor of the phase it
        // describes, with b = 0; its samples are truncated to whole raw
        // steps, and the inputs are rounded to half a step of their own a
        // (at most 0.02 A here), which moves a phasor by less than 0.03 A.
        QCOMPARE(seq.m_a, a.at(r));
        QCOMPARE(seq.m_b, 0.0);
        const double tolerance = seq.m_a + 0.03;
        for (int k : {20, 100, 199}) {
            double value = 0.0;
            seq.GetValue(k, 1, value);
            QVERIFY2(std::fabs(value - expected[r]) <= tolerance,
                     qPrintable(QString("%1 at %2: %3").arg(seq.m_name).arg(k).arg(value)));
            QVERIFY(std::fabs(seq.m_a * seq.m_rms.at(k) - expected[r]) <= 0.03);
        }
    }
    // The phase inputs keep their phasors in their own raw units: a r is
    // the 100 A of every phase.
    for (int r = 0; r < 3; ++r)
        QVERIFY(std::fabs(out.at(r).m_a * out.at(r).m_rms.at(100) - 100.0) <= 0.03);
}

void TestSequenceHarmonic::sequencePhaseWithoutFactor_data()
{
    QTest::addColumn<int>("flat");
    QTest::addColumn<double>("i1");
    QTest::addColumn<double>("i2");
    QTest::addColumn<double>("i0");
    // A balanced set of 100 A RMS phasors A = 100 at phi, B = 100 at
    // phi - 120, C = 100 at phi + 120 degrees, one phase stored with a = 0:
    // its values are all b (0 here), so that phase is 0 A.
    // Without A: I1 = (aB + a^2 C) / 3 = (100 + 100) / 3 at phi = 66.67,
    // I2 = (a^2 B + aC) / 3 = (100 at 120 + 100 at 240) / 3 = 33.33,
    // I0 = B + C = 100 at phi + 180: 100 A.
    QTest::newRow("A with a = 0") << 0 << 200.0 / 3.0 << 100.0 / 3.0 << 100.0;
    // Without C: I1 = (A + aB) / 3 = 200 / 3, I2 = (A + a^2 B) / 3 =
    // (100 + 100 at 120) / 3 = 100 / 3, I0 = A + B = 100 at phi - 60.
    QTest::newRow("C with a = 0") << 2 << 200.0 / 3.0 << 100.0 / 3.0 << 100.0;
}

void TestSequenceHarmonic::sequencePhaseWithoutFactor()
{
    QFETCH(int, flat);
    static const char* const kNames[] = {"IA", "IB", "IC"};
    QVector<SineChannel> channels;
    for (int k = 0; k < 3; ++k) {
        SineChannel c;
        c.name = QString::fromLatin1(kNames[k]);
        c.amplitude = 100.0 * std::sqrt(2.0);
        c.phaseDeg = kPhase0Deg - k * 120.0;
        c.a = 0.01;
        channels.append(c);
    }
    auto record = SineRecord(channels, {{1000, 200}});
    // The relay still writes moving raw counts for the channel, but its
    // factor a is 0: every value of it is b.
    record->m_analogs[flat].m_a = 0.0;
    QList<CAnaChannel> out;
    QVERIFY(BuildSequenceChannels(*record, {"IA", "IB", "IC", QString(), false, true}, out));
    QFETCH(double, i1);
    QFETCH(double, i2);
    QFETCH(double, i0);
    const double expected[3] = {i1, i2, i0};
    for (int r = 0; r < 3; ++r) {
        const CAnaChannel& seq = out.at(3 + r);
        // Every sequence channel reads through a factor that shows it.
        QCOMPARE(seq.m_a, 0.01);
        for (int k : {20, 100, 199}) {
            double value = 0.0;
            QVERIFY(seq.ShownValue(k, 1, value));
            // Truncated to raw steps of 0.01 A, inputs rounded to 0.005 A.
            QVERIFY2(std::fabs(value - expected[r]) <= 0.05,
                     qPrintable(QString("%1 at %2: %3").arg(seq.m_name).arg(k).arg(value)));
        }
    }
    // The flat phase's own input has no fundamental.
    QVERIFY(std::fabs(out.at(flat).m_rms.at(100)) <= 1e-9);
}

void TestSequenceHarmonic::sequenceMissingPhase()
{
    auto record = ThreePhases();
    QList<CAnaChannel> out;
    QVERIFY(!BuildSequenceChannels(*record, {"IA", "IX", "IC", QString(), false, true}, out));
    QVERIFY(out.isEmpty());
    // A zero phase in use must name a channel too; unused it may not.
    QVERIFY(!BuildSequenceChannels(*record, {"IA", "IB", "IC", "IN", true, true}, out));
    QVERIFY(BuildSequenceChannels(*record, {"IA", "IB", "IC", "IN", false, true}, out));
    CComtradeFile empty;
    QVERIFY(!BuildSequenceChannels(empty, {QString(), QString(), QString(), QString(), false, true},
                                   out));
    QVERIFY(seam().messages.isEmpty());
}

void TestSequenceHarmonic::sequenceShortAndRefusedSegments()
{
    // Segments: 20 Hz (the filter has no cycle: refused, once), 1000 Hz of
    // 10 samples (below one cycle of 20: zero, no message), 20 Hz again
    // (not asked again), 1000 Hz of 200 computed from its own samples.
    auto record = ThreePhases({0, 1, 2}, {1000, 1000, 1000},
                              {{20, 30}, {1000, 10}, {20, 30}, {1000, 200}});
    QList<CAnaChannel> out;
    QVERIFY(BuildSequenceChannels(*record, {"IA", "IB", "IC", QString(), false, true}, out));
    QCOMPARE(seam().messages.size(), 1);
    QCOMPARE(seam().messages[0].text, QStringLiteral("Smapling Data Reading Error"));
    QCOMPARE(out[3].m_raw.size(), 270);
    for (int i = 0; i < 70; ++i) {
        QCOMPARE(out[3].m_raw[i], 0);
        QCOMPARE(out[0].m_rms[i], 0.0);
    }
    // The last segment: a balanced set of peak 1000 whatever its start phase.
    for (int i = 70; i < 270; ++i)
        QCOMPARE(out[3].m_raw[i], 707);
}

void TestSequenceHarmonic::tooFewSamplesRefused_data()
{
    QTest::addColumn<double>("lineFreq");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("reason"); // empty: computed
    QTest::newRow("lf 200 at 1000 Hz")
        << 200.0 << 200
        << "Sampled at 1000 Hz, a cycle of 200 Hz holds 5 samples; an analysis needs at least 8.";
    QTest::newRow("20 samples") << 50.0 << 20
                                << "The record holds 20 samples, fewer than one cycle of 50 Hz "
                                   "and a sample (21).";
    QTest::newRow("21 samples") << 50.0 << 21 << QString();
}

void TestSequenceHarmonic::tooFewSamplesRefused()
{
    // Where no segment holds enough samples, both commands say why in one
    // warning and make no channel (no page).
    QFETCH(double, lineFreq);
    QFETCH(int, count);
    QFETCH(QString, reason);
    auto record = ThreePhases({0, 1, 2}, {1000, 1000, 1000}, {{1000, count}});
    record->m_lineFreq = lineFreq;
    QList<CAnaChannel> out;
    const bool sequence =
        BuildSequenceChannels(*record, {"IA", "IB", "IC", QString(), false, true}, out);
    QCOMPARE(sequence, reason.isEmpty());
    QCOMPARE(out.isEmpty(), !sequence);
    QList<CAnaChannel> harmonics;
    HarmonicChoice choice;
    choice.channelName = QStringLiteral("IA");
    const bool harmonic = BuildHarmonicChannels(*record, choice, harmonics);
    QCOMPARE(harmonic, reason.isEmpty());
    if (reason.isEmpty()) {
        QVERIFY(seam().messages.isEmpty());
        return;
    }
    QVERIFY(harmonics.isEmpty());
    QCOMPARE(seam().messages.size(), 2);
    QCOMPARE(seam().messages[0].icon, int(CUiSeam::Warning));
    QCOMPARE(seam().messages[0].text, reason + "\nThe phase sequence is not computed.");
    QCOMPARE(seam().messages[1].text, reason + "\nThe harmonics are not computed.");
    // The raw wave alone is no analysis: copied whatever the rate.
    choice.outAmplitude = false;
    QVERIFY(BuildHarmonicChannels(*record, choice, harmonics));
    QCOMPARE(harmonics.size(), 1);
}

// Samples of segments the filter cannot compute (a rate it refuses, fewer
// samples than a cycle) hold zero in every series of every channel, wherever
// the segment lies; the computed segment holds the balanced set's values:
// phase and positive-sequence magnitude 1000 / sqrt 2 (raw 707), negative and
// zero sequence 0.
void TestSequenceHarmonic::sequenceUncomputedSamplesAreZero_data()
{
    QTest::addColumn<QVector<RateSegment>>("segments");
    QTest::addColumn<int>("first"); // the computed segment
    QTest::addColumn<int>("count");
    QTest::newRow("refused first") << QVector<RateSegment>{{20, 30}, {1000, 200}} << 30 << 200;
    QTest::newRow("refused last") << QVector<RateSegment>{{1000, 200}, {20, 30}} << 0 << 200;
    QTest::newRow("short between")
        << QVector<RateSegment>{{20, 30}, {1000, 15}, {1000, 200}, {1000, 10}} << 45 << 200;
}

void TestSequenceHarmonic::sequenceUncomputedSamplesAreZero()
{
    QFETCH(QVector<RateSegment>, segments);
    QFETCH(int, first);
    QFETCH(int, count);
    auto record = ThreePhases({0, 1, 2}, {1000, 1000, 1000}, segments);
    QList<CAnaChannel> out;
    QVERIFY(BuildSequenceChannels(*record, {"IA", "IB", "IC", QString(), false, true}, out));
    QCOMPARE(out.size(), 6);
    const double rms = 1000.0 / std::sqrt(2.0);
    const double magnitudes[6] = {rms, rms, rms, rms, 0.0, 0.0};
    for (int c = 0; c < 6; ++c) {
        const CAnaChannel& channel = out[c];
        const int total = channel.m_rms.size();
        QCOMPARE(channel.m_re.size(), total);
        for (int i = 0; i < total; ++i) {
            if (i >= first && i < first + count) {
                QVERIFY2(std::fabs(channel.m_rms[i] - magnitudes[c]) < 0.5,
                         qPrintable(QStringLiteral("channel %1 sample %2: %3")
                                        .arg(c).arg(i).arg(channel.m_rms[i])));
                continue;
            }
            const double values[4] = {channel.m_re[i], channel.m_im[i], channel.m_rms[i],
                                      channel.m_angle[i]};
            for (double v : values)
                QVERIFY2(v == 0.0, qPrintable(QStringLiteral("channel %1 sample %2: %3")
                                                  .arg(c).arg(i).arg(v)));
            if (c >= 3)
                QCOMPARE(channel.m_raw[i], 0);
        }
        if (c >= 3) {
            // Valid from each segment's first full cycle on.
            for (int i = 0; i < total; ++i)
                QCOMPARE(channel.m_valid.testBit(i), ValidFrom(*record, i));
        }
    }
}

void TestSequenceHarmonic::sequenceKeepsTheFullFilter_data()
{
    QTest::addColumn<bool>("zeroPhase");
    QTest::addColumn<bool>("ownFactors");
    QTest::addColumn<QVector<RateSegment>>("segments");
    const QVector<RateSegment> two{{4000, 1013}, {1200, 250}};
    QTest::newRow("own factors, two rates") << false << true << two;
    QTest::newRow("own factors, two rates, zero phase") << true << true << two;
    QTest::newRow("shared factors, zero phase") << true << false << two;
    // The middle segment is shorter than its cycle (N = 80) and stays zero.
    QTest::newRow("a short segment between")
        << true << true << QVector<RateSegment>{{1200, 130}, {4000, 50}, {1200, 97}};
}

// The channels hold the phasors of the whole three-phase filter over each
// segment. By the command's contract phases B and C are fed in A's raw unit
// (raw x their a / A's a + (their b - A's b) / A's a), the zero phase as it
// is, and the copies of B and C and the sequences I2 and 3I0 are stored back
// times A's a / their a; a magnitude channel's raw samples are its
// magnitude truncated toward zero, every one valid.
void TestSequenceHarmonic::sequenceKeepsTheFullFilter()
{
    QFETCH(bool, zeroPhase);
    QFETCH(bool, ownFactors);
    QFETCH(QVector<RateSegment>, segments);
    const double ownA[4] = {0.01, 0.02, 0.005, 0.03};
    const double ownB[4] = {3.0, -7.0, 44.6, 1.5};
    QVector<SineChannel> phases(4);
    double a[4];
    double b[4];
    for (int p = 0; p < 4; ++p) {
        a[p] = ownFactors ? ownA[p] : 0.01;
        b[p] = ownFactors ? ownB[p] : 0.0;
        SineChannel& c = phases[p];
        static const char* const kNames[4] = {"IA", "IB", "IC", "IN"};
        c.name = QString::fromLatin1(kNames[p]);
        c.amplitude = 100.0 + 40.0 * p;
        c.phaseDeg = 10.0 - 115.0 * p;
        c.dc = 2.0 * p;
        c.harmonics = {{5, 12.0, 30.0 * p}};
        c.a = a[p];
        c.b = b[p];
    }
    const auto record = SineRecord(phases, segments);
    const QList<CAnaChannel>& ch = record->m_analogs;

    const int roles = zeroPhase ? 4 : 3;
    std::vector<std::vector<double>> inputs(static_cast<std::size_t>(roles));
    for (int p = 0; p < roles; ++p) {
        for (int raw : ch.at(p).m_raw)
            inputs[std::size_t(p)].push_back(
                p == 3 ? double(raw) : raw * (a[p] / a[0]) + (b[p] - b[0]) / a[0]);
    }
    const auto full = FullSequence(*record, inputs);

    SequenceChoice choice;
    choice.nameA = QStringLiteral("IA");
    choice.nameB = QStringLiteral("IB");
    choice.nameC = QStringLiteral("IC");
    choice.nameZero = QStringLiteral("IN");
    choice.useZeroPhase = zeroPhase;
    QList<CAnaChannel> out;
    QVERIFY(BuildSequenceChannels(*record, choice, out));
    QVERIFY(seam().messages.isEmpty());
    QCOMPARE(out.size(), roles + 3);

    // Channel i and the phase whose unit it is stored in: IA IB IC, I1 (A),
    // I2 (B), 3I0 (C), IN; its phasor starts at the filter's series 4 i.
    const int unitOf[7] = {0, 1, 2, 0, 1, 2, 3};
    for (int i = 0; i < out.size(); ++i) {
        const CAnaChannel& channel = out.at(i);
        const double back = unitOf[i] == 3 ? 1.0 : 1.0 / (a[unitOf[i]] / a[0]);
        const QVector<double>* series[4] = {&channel.m_re, &channel.m_im, &channel.m_rms,
                                            &channel.m_angle};
        for (int k = 0; k < 4; ++k) {
            const QByteArray name = channel.m_name.toLatin1() + " series " + QByteArray::number(k);
            const QByteArray off = SeriesMismatch(name.constData(), *series[k],
                                                  full[std::size_t(4 * i + k)],
                                                  k == 3 ? 1.0 : back, k == 3);
            QVERIFY2(off.isEmpty(), off.constData());
        }
        if (i >= 3 && i < 6) {
            for (int s = 0; s < channel.m_rms.size(); ++s)
                QCOMPARE(channel.m_raw.at(s), int(std::trunc(channel.m_rms.at(s))));
            for (int s = 0; s < channel.m_rms.size(); ++s)
                QCOMPARE(channel.m_valid.testBit(s), ValidFrom(*record, s));
        }
    }
}

void TestSequenceHarmonic::harmonicFewestSamples()
{
    // 400 Hz (N = 8, the fewest samples a cycle the analyses take): 0, 707,
    // 1000, 707, 0, ... is 1000 sin(2 pi j / 8) to the sample; its order-1
    // RMS is 707.05, order 2 is 0. Order 3 is above N / 3 = 2: refused.
    CComtradeFile record;
    record.m_rateCount = 1;
    record.m_sampleRates = {400.0};
    record.m_sampleCounts = {16};
    CAnaChannel channel;
    channel.m_name = QStringLiteral("Ia");
    channel.m_raw = {0, 707, 1000, 707, 0, -707, -1000, -707,
                     0, 707, 1000, 707, 0, -707, -1000, -707};
    channel.m_valid = QBitArray(16, true);
    record.m_analogs.append(channel);
    record.m_analogCount = 1;
    QList<CAnaChannel> out;
    QVERIFY(BuildHarmonicChannels(record, {"Ia", 3, false, true}, out));
    QCOMPARE(out.size(), 3);
    QVERIFY(AllEqual(out[0].m_raw, 707));
    QVERIFY(AllEqual(out[1].m_raw, 0));
    QVERIFY(AllEqual(out[2].m_raw, 0));
    QCOMPARE(seam().messages.size(), 1);
    QCOMPARE(seam().messages[0].text,
             QStringLiteral("The Order Of Harmonic Sholud Be Less Than nn"));
}

void TestSequenceHarmonic::harmonicThirdAndRefusedOrders()
{
    // 1000 sin wt + 200 sin 3wt at 1000 Hz (N = 20): RMS 707.1, 0, 141.4.
    SineChannel ia{"Ia", 1000.0, 0.0, 50.0, 0.0, {{3, 200.0, 0.0}}, 1.0, 0.0};
    auto record = SineRecord({ia}, {{1000, 200}, {1000, 100}});
    QList<CAnaChannel> out;
    // H = 8: orders 7 and 8 are above 20 / 3 = 6; one message for both
    // segments.
    QVERIFY(BuildHarmonicChannels(*record, {"Ia", 8, false, true}, out));
    QCOMPARE(out.size(), 8);
    QCOMPARE(seam().messages.size(), 1);
    for (int i = 0; i < 300; ++i) {
        QCOMPARE(out[0].m_raw[i], 707);
        QCOMPARE(out[1].m_raw[i], 0);
        QCOMPARE(out[2].m_raw[i], 141);
        QCOMPARE(out[6].m_raw[i], 0);
        QCOMPARE(out[7].m_raw[i], 0);
        QCOMPARE(out[7].m_rms[i], 0.0);
        // No value before each segment's first full cycle (20 samples).
        QCOMPARE(out[0].m_valid.testBit(i), ValidFrom(*record, i));
    }
}

// What a cursor reads of the commands' channels: nothing before the first
// full cycle of each segment (neither the sample nor the phasor: the window
// is not full there), from then on the sequence and harmonic magnitudes
// (a balanced 1000 peak set: I1 = 1000 peak; its H1 as well).
void TestSequenceHarmonic::noValueBeforeTheFirstFullCycle()
{
    auto record = ThreePhases({0, 1, 2}, {1000, 1000, 1000}, {{1000, 100}, {2000, 200}});
    QList<CAnaChannel> sequence;
    QVERIFY(BuildSequenceChannels(*record, {"IA", "IB", "IC", QString(), false, true}, sequence));
    QList<CAnaChannel> harmonic;
    QVERIFY(BuildHarmonicChannels(*record, {"IA", 1, false, true}, harmonic));
    CAnaChannel i1 = sequence.at(3);
    CAnaChannel h1 = harmonic.at(0);
    i1.m_showMode = 250; // shown as amplitude
    for (int s : {0, 19, 20, 99, 100, 139, 140, 299}) {
        // Segment 1: 20 samples a cycle; segment 2 (from 100): 40.
        const bool has = s < 100 ? s >= 20 : s >= 140;
        for (const CAnaChannel* c : {&i1, &h1}) {
            PhasorValue p;
            QCOMPARE(c->PhasorAt(s, p), has);
            double value = -1.0;
            QCOMPARE(c->ShownValue(s, 1, value), has);
            if (has)
                QUILL_COMPARE_NEAR("amplitude", value, 1000.0, 2.0);
        }
        QCOMPARE(i1.HasValue(s), has);
    }
}

// A slow segment between fast ones (one or four samples a 50 Hz cycle)
// has no phasors: no value in the sequence and harmonic channels, NaN in
// their series, no message; the fast segments show the set's peak of 1000
// from their first full cycle on.
void TestSequenceHarmonic::noValueInSlowSegments_data()
{
    QTest::addColumn<QVector<RateSegment>>("segments");
    QTest::addColumn<int>("slowFirst");
    QTest::addColumn<int>("slowEnd");
    QTest::addColumn<int>("cycle"); // of the fast segments
    QTest::newRow("3200 / 50 / 3200 Hz")
        << QVector<RateSegment>{{3200, 320}, {50, 50}, {3200, 320}} << 320 << 370 << 64;
    QTest::newRow("4000 / 200 / 4000 Hz")
        << QVector<RateSegment>{{4000, 400}, {200, 60}, {4000, 400}} << 400 << 460 << 80;
}

void TestSequenceHarmonic::noValueInSlowSegments()
{
    QFETCH(QVector<RateSegment>, segments);
    QFETCH(int, slowFirst);
    QFETCH(int, slowEnd);
    QFETCH(int, cycle);
    auto record = ThreePhases({0, 1, 2}, {1000, 1000, 1000}, segments);
    QList<CAnaChannel> sequence;
    QVERIFY(BuildSequenceChannels(*record, {"IA", "IB", "IC", QString(), false, true}, sequence));
    QList<CAnaChannel> harmonic;
    QVERIFY(BuildHarmonicChannels(*record, {"IA", 1, false, true}, harmonic));
    QVERIFY(seam().messages.isEmpty());
    CAnaChannel i1 = sequence.at(3);
    CAnaChannel h1 = harmonic.at(0);
    i1.m_showMode = 250; // shown as amplitude
    const CAnaChannel& ia = sequence.at(0);
    for (int s = slowFirst; s < slowEnd; ++s) {
        const CAnaChannel* const channels[] = {&i1, &h1, &ia};
        for (const CAnaChannel* c : channels) {
            PhasorValue p;
            QVERIFY(!c->PhasorAt(s, p));
            QVERIFY(std::isnan(c->m_rms.at(s)));
        }
        double value = 0.0;
        QVERIFY(!i1.ShownValue(s, 1, value));
        QVERIFY(!h1.ShownValue(s, 1, value));
        QVERIFY(!i1.HasValue(s));
        QVERIFY(!h1.HasValue(s));
        // The input copy keeps its samples.
        QVERIFY(ia.HasValue(s));
    }
    for (int s : {cycle, slowFirst - 1, slowEnd + cycle, record->TotalSamples() - 1}) {
        for (const CAnaChannel* c : {&i1, &h1}) {
            double value = -1.0;
            QVERIFY(c->ShownValue(s, 1, value));
            QUILL_COMPARE_NEAR("amplitude", value, 1000.0, 2.0);
        }
    }
}

void TestSequenceHarmonic::harmonicChannelList()
{
    SineChannel ia{"Ia", 1000.0, 0.0, 50.0, 0.0, {}, 0.5, 3.0};
    auto record = SineRecord({ia, ia}, {{1000, 100}});
    record->m_analogs[1].m_raw.fill(0); // the second Ia is not the one used
    QList<CAnaChannel> out;
    QVERIFY(BuildHarmonicChannels(*record, {"Ia", 5, true, true}, out));
    QCOMPARE(out.size(), 6);
    QCOMPARE(out[0].m_name, QStringLiteral("Ia"));
    QCOMPARE(out[0].m_raw, record->m_analogs[0].m_raw);
    QCOMPARE(out[0].m_b, 3.0);
    for (int k = 1; k <= 5; ++k) {
        QCOMPARE(out[k].m_name, QStringLiteral("Ia_H%1").arg(k));
        QCOMPARE(out[k].m_showMode, 200 + k);
        QCOMPARE(out[k].m_b, 0.0);
        QCOMPARE(out[k].m_a, 0.5);
        QVERIFY(out[k].m_hasPhasor);
    }
    // Raw peak 2000 (value 1000 at a = 0.5): order 1 is 2000 / sqrt 2.
    QCOMPARE(out[1].m_raw[50], 1414);
    QVERIFY(!BuildHarmonicChannels(*record, {"Ib", 5, true, true}, out));
    QVERIFY(out.isEmpty());
    QVERIFY(BuildHarmonicChannels(*record, {"Ia", 5, true, false}, out));
    QCOMPARE(out.size(), 1);
}

void TestSequenceHarmonic::harmonicEmptyAndCut()
{
    SineChannel ia{"Ia", 1000.0, 0.0, 50.0, 0.0, {}, 1.0, 0.0};
    auto record = SineRecord({ia}, {{1000, 40}});
    QList<CAnaChannel> out;
    QVERIFY(BuildHarmonicChannels(*record, {"Ia", 0, false, true}, out));
    QVERIFY(out.isEmpty());
    QVERIFY(BuildHarmonicChannels(*record, {"Ia", -2, true, true}, out));
    QCOMPARE(out.size(), 1);
    QVERIFY(BuildHarmonicChannels(*record, {"Ia", 5000, true, true}, out));
    QCOMPARE(out.size(), kMaxPageAnalogs);
    QCOMPARE(out.last().m_name, QStringLiteral("Ia_H2047"));
    QCOMPARE(seam().messages.size(), 1);
}

void TestSequenceHarmonic::resultRecord()
{
    auto record = ThreePhases();
    record->m_baseName = QStringLiteral("rec1");
    record->m_stationName = QStringLiteral("North");
    record->m_sampleTimes = QVector<qint64>(200, 7);
    QList<CAnaChannel> out;
    QVERIFY(BuildSequenceChannels(*record, {"IA", "IB", "IC", QString(), false, true}, out));
    CComtradeFile page;
    FillResultRecord(*record, out, QStringLiteral("Create From Source Wave:"), false, page);
    QCOMPARE(page.m_headerText, QStringLiteral("Create From Source Wave:rec1"));
    QCOMPARE(page.m_analogCount, 6);
    QCOMPARE(page.m_totalChannels, 6);
    QCOMPARE(page.m_rateCount, 1);
    QCOMPARE(page.m_sampleCounts, record->m_sampleCounts);
    QCOMPARE(page.m_sampleTimes, record->m_sampleTimes);
    QCOMPARE(page.m_showAttr.m_dgtAreaMode, 2);
    QVERIFY(page.m_stationName.isEmpty());
    CComtradeFile harmonicPage;
    FillResultRecord(*record, {}, QStringLiteral("H:"), true, harmonicPage);
    QCOMPARE(harmonicPage.m_stationName, QStringLiteral("North"));
    QCOMPARE(harmonicPage.m_analogCount, 0);
}

QUILL_TEST_MAIN(TestSequenceHarmonic)
#include "tst_sequenceharmonic.moc"
