#include <QtTest>

#include <cmath>
#include <memory>

#include "ccomtradefile.h"
#include "quilltest.h"

// Unfolding of segments at 50 Hz or below into 600 Hz synthetic cycles,
// and the segment phase table it joins the phases with.
class TestPrepareUnfold : public QObject
{
    Q_OBJECT
private slots:
    void noLowRateSegment();
    void firstSegment();
    void middleSegmentGainsPhase();
    void lastSegment();
    void zeroSampleSegmentSkipped();
    void stampsBackwards_data();
    void stampsBackwards();
    void marksMoveWithTheirSamples();
    void slowSegmentClamped();
    void missingStampsAndShortChannel();
    void rateBeyondIntBesideLowRate();
    void sixtyHertzRecord();
};

namespace {

const double kPi = 3.14159265358979323846;
// The degree conversion of the synthetic waves.
const double kWavePi = 3.14159265359;

struct Seg
{
    double rate;
    int count;
    double stepUs; // stamp step inside the segment
};

// A record of the segments with stamps that run on from segment to segment
// and one analogue and one status channel of the given samples.
std::unique_ptr<CComtradeFile> MakeRecord(const QVector<Seg>& segs, const QVector<int>& raw,
                                          const QByteArray& status = QByteArray())
{
    auto rec = std::make_unique<CComtradeFile>();
    double t = 0.0;
    for (const Seg& s : segs) {
        rec->m_sampleRates.append(s.rate);
        rec->m_sampleCounts.append(s.count);
        for (int i = 0; i < s.count; ++i) {
            rec->m_sampleStamps.append(qint64(t));
            t += s.stepUs;
        }
    }
    rec->m_rateCount = segs.size();
    CAnaChannel ch;
    ch.m_name = QStringLiteral("Ua");
    ch.m_raw = raw;
    ch.m_valid = QBitArray(raw.size(), true);
    rec->m_analogs.append(ch);
    rec->m_analogCount = 1;
    CDgtChannel d;
    d.m_name = QStringLiteral("K1");
    d.m_values = status.isNull() ? QByteArray(raw.size(), '\0') : status;
    rec->m_digitals.append(d);
    rec->m_digitalCount = 1;
    rec->m_totalChannels = 2;
    return rec;
}

// round(A sin(15 degrees x (k + shift))), k = 0 .. n - 1: a 1200 Hz wave
// that is exactly 0 every twelve samples.
QVector<int> Sine1200(int n, int shift, double amp)
{
    QVector<int> x(n);
    for (int k = 0; k < n; ++k)
        x[k] = int(std::lround(amp * std::sin(2 * kPi * (k + shift) / 24)));
    return x;
}

// Point j of an unfolded cycle with amplitude a and start phase phi.
int Synthetic(double a, double phi, int j)
{
    const qint64 angle = qint64(phi + j * 30.0) % 360;
    return int(a * std::sin(double(angle) * kWavePi / 180.0));
}

} // namespace

void TestPrepareUnfold::noLowRateSegment()
{
    const QVector<int> raw = Sine1200(48, 0, 1000.0);
    auto rec = MakeRecord({{1200.0, 24, 833.0}, {600.0, 24, 1666.0}}, raw);
    auto before = std::make_unique<CComtradeFile>();
    *before = *rec;
    QVERIFY(rec->UnfoldLowRateSegments());
    QCOMPARE(rec->m_sampleRates, before->m_sampleRates);
    QCOMPARE(rec->m_sampleCounts, before->m_sampleCounts);
    QCOMPARE(rec->m_sampleStamps, before->m_sampleStamps);
    QCOMPARE(rec->m_analogs[0].m_raw, raw);
    QCOMPARE(rec->m_analogs[0].m_valid, before->m_analogs[0].m_valid);
    QCOMPARE(rec->m_digitals[0].m_values, before->m_digitals[0].m_values);
}

// A 50 Hz first segment of 10 samples followed by 1200 Hz: 120 points at
// 600 Hz from phase 0 without gain; the next segment starts at point 120.
void TestPrepareUnfold::firstSegment()
{
    const QVector<int> amps = {100, -200, 300, 400, 500, 600, 700, 800, 900, 1000};
    const QVector<int> tail = Sine1200(24, 0, 5000.0);
    QByteArray status(34, '\0');
    status[2] = 1;   // third sample of the 50 Hz segment
    status[12] = 1;  // third sample of the next segment
    auto rec = MakeRecord({{50.0, 10, 20000.0}, {1200.0, 24, 833.0}}, amps + tail, status);
    rec->m_analogs[0].m_valid.clearBit(13);
    const QVector<qint64> oldStamps = rec->m_sampleStamps;

    QVERIFY(rec->UnfoldLowRateSegments());

    QCOMPARE(rec->m_sampleCounts, QVector<int>({120, 24}));
    QCOMPARE(rec->m_sampleRates, QVector<double>({600.0, 1200.0}));
    QCOMPARE(rec->m_sampleStamps.size(), 144);
    QCOMPARE(rec->m_sampleStamps[0], qint64(0));
    QCOMPARE(rec->m_sampleStamps[1], qint64(1666));
    QCOMPARE(rec->m_sampleStamps[2], qint64(3333));
    for (int i = 0; i < 120; ++i)
        QCOMPARE(rec->m_sampleStamps[i], qint64(i * 1000000.0 / 600.0));
    for (int i = 0; i < 24; ++i)
        QCOMPARE(rec->m_sampleStamps[120 + i], oldStamps[10 + i]);

    const CAnaChannel& ch = rec->m_analogs[0];
    QCOMPARE(ch.m_raw.size(), 144);
    QCOMPARE(ch.m_valid.size(), 144);
    for (int j = 0; j < 120; ++j) {
        QCOMPARE(ch.m_raw[j], Synthetic(amps[j / 12], 0.0, j));
        QVERIFY(ch.m_valid.testBit(j));
    }
    // Peaks of the synthetic cycles: the old samples at 90 degrees.
    QCOMPARE(ch.m_raw[3], 100);
    QCOMPARE(ch.m_raw[15], -200);
    for (int i = 0; i < 24; ++i) {
        QCOMPARE(ch.m_raw[120 + i], tail[i]);
        QCOMPARE(ch.m_valid.testBit(120 + i), i != 3);
    }

    const QByteArray& values = rec->m_digitals[0].m_values;
    QCOMPARE(values.size(), 144);
    for (int j = 0; j < 120; ++j)
        QCOMPARE(int(values[j]), j >= 24 && j <= 35 ? 1 : 0);
    for (int i = 0; i < 24; ++i)
        QCOMPARE(int(values[120 + i]), i == 2 ? 1 : 0);
}

// Between two 1200 Hz segments the phase starts where the previous segment
// ends and gains (next start - previous end + 360) / n every cycle.
//
// The 1200 Hz waves are exactly 0 every twelve samples, so the one-cycle
// phase of sample i is 15 degrees for each sample since the last rising
// zero: the first segment sin(15 k) ends at phase 345 (sample 47), plus
// one step of 15, giving 360; the last segment sin(15 (k + 3)) starts with
// the phase of its sample 24, 45 degrees. The 5 cycles gain
// (45 - 360 + 360) / 5 = 9 degrees each.
void TestPrepareUnfold::middleSegmentGainsPhase()
{
    const double amp = 10000.0;
    const QVector<int> first = Sine1200(48, 0, amp);
    const QVector<int> amps = {100, 200, 300, 400, 500};
    const QVector<int> last = Sine1200(48, 3, amp);
    auto rec = MakeRecord({{1200.0, 48, 833.0}, {50.0, 5, 20000.0}, {1200.0, 48, 833.0}},
                          first + amps + last);

    // The phase table of the record before unfolding.
    QVector<double> table(3 * 1 * 2 + 10, -1.0);
    rec->ComputeSegmentPhases(table.data(), table.size());
    QCOMPARE(table[0], 0.0);     // phase of sample 24 of sin(15 k)
    QCOMPARE(table[1], 360.0);   // 345 + 15
    QCOMPARE(table[2], -1.0);    // 50 Hz: not written
    QCOMPARE(table[3], -1.0);
    QCOMPARE(table[4], 45.0);
    QCOMPARE(table[5], 30.0 + 15.0);
    QCOMPARE(table[6], -1.0);    // past the segments: not written

    const qint64 t0 = rec->m_sampleStamps[48];
    QVERIFY(rec->UnfoldLowRateSegments());
    QCOMPARE(rec->m_sampleCounts, QVector<int>({48, 60, 48}));
    QCOMPARE(rec->m_sampleRates, QVector<double>({1200.0, 600.0, 1200.0}));
    const CAnaChannel& ch = rec->m_analogs[0];
    QCOMPARE(ch.m_raw.size(), 156);
    QCOMPARE(rec->m_sampleStamps.size(), 156);
    for (int i = 0; i < 48; ++i) {
        QCOMPARE(ch.m_raw[i], first[i]);
        QCOMPARE(ch.m_raw[108 + i], last[i]);
    }
    for (int j = 0; j < 60; ++j) {
        const double phi = 360.0 + 9.0 * (j / 12);
        QCOMPARE(ch.m_raw[48 + j], Synthetic(amps[j / 12], phi, j));
        QCOMPARE(rec->m_sampleStamps[48 + j], qint64(double(t0) + j * 1000000.0 / 600.0));
    }
}

// The last segment at 50 Hz with n samples 20 ms apart: 12 (n - 1) + 1
// points, starting at the previous segment's end phase, without gain.
void TestPrepareUnfold::lastSegment()
{
    const QVector<int> first = Sine1200(48, 0, 10000.0);
    const QVector<int> amps = {10, 20, 30, 40};
    auto rec = MakeRecord({{1200.0, 48, 833.0}, {50.0, 4, 20000.0}}, first + amps);
    QVERIFY(rec->UnfoldLowRateSegments());
    QCOMPARE(rec->m_sampleCounts, QVector<int>({48, 37}));
    const CAnaChannel& ch = rec->m_analogs[0];
    QCOMPARE(ch.m_raw.size(), 85);
    QCOMPARE(rec->m_sampleStamps.size(), 85);
    QCOMPARE(rec->m_digitals[0].m_values.size(), 85);
    // Sample 47 of sin(15 k) has phase 345; one step more is 360.
    for (int j = 0; j < 37; ++j)
        QCOMPARE(ch.m_raw[48 + j], Synthetic(amps[j / 12], 360.0, j));

    // A previous segment of one cycle has no phase of its own for its last
    // sample: the unfolding starts one step (15 degrees) on.
    auto shortRec = MakeRecord({{1200.0, 24, 833.0}, {50.0, 2, 20000.0}},
                               Sine1200(24, 0, 10000.0) + QVector<int>({10, 20}));
    QVERIFY(shortRec->UnfoldLowRateSegments());
    QCOMPARE(shortRec->m_sampleCounts, QVector<int>({24, 13}));
    for (int j = 0; j < 13; ++j)
        QCOMPARE(shortRec->m_analogs[0].m_raw[24 + j], Synthetic(j < 12 ? 10 : 20, 15.0, j));
}

void TestPrepareUnfold::zeroSampleSegmentSkipped()
{
    const QVector<int> raw = Sine1200(24, 0, 1000.0);
    auto rec = MakeRecord({{50.0, 0, 20000.0}, {1200.0, 24, 833.0}}, raw);
    QVERIFY(rec->UnfoldLowRateSegments());
    QCOMPARE(rec->m_sampleCounts, QVector<int>({0, 24}));
    QCOMPARE(rec->m_sampleRates, QVector<double>({50.0, 1200.0}));
    QCOMPARE(rec->m_analogs[0].m_raw, raw);
    QCOMPARE(rec->m_sampleStamps.size(), 24);
}

// Stamps that go backwards in or at the end of a 50 Hz segment of a record
// timed by its stamps leave its cycles uncounted: the unfolding refuses the
// record, as the time-stamp reader refuses such stamps, and changes
// nothing; backwards stamps in a segment that is not unfolded do not matter
// to it, nor do the stamps of a record timed by its rates, which are kept
// only to be saved.
void TestPrepareUnfold::stampsBackwards_data()
{
    QTest::addColumn<int>("at");     // the stamp set back
    QTest::addColumn<bool>("byStamps");
    QTest::addColumn<bool>("refused");
    QTest::newRow("next segment's first before the 50 Hz segment's") << 27 << true << true;
    QTest::newRow("inside the 50 Hz segment") << 25 << true << true;
    QTest::newRow("the 50 Hz segment's first") << 24 << true << true;
    QTest::newRow("inside the last 1200 Hz segment") << 40 << true << false;
    QTest::newRow("inside the 50 Hz segment, timed by rates") << 25 << false << false;
}

void TestPrepareUnfold::stampsBackwards()
{
    QFETCH(int, at);
    QFETCH(bool, byStamps);
    QFETCH(bool, refused);
    const QVector<int> a = Sine1200(24, 0, 1000.0);
    const QVector<int> b = Sine1200(24, 5, 1000.0);
    auto rec = MakeRecord({{1200.0, 24, 833.0}, {50.0, 3, 20000.0}, {1200.0, 24, 833.0}},
                          a + QVector<int>({1, 2, 3}) + b);
    rec->m_byTimestamp = byStamps;
    rec->m_sampleStamps[at] = rec->m_sampleStamps[at - 1] - 5000;
    const QVector<qint64> stamps = rec->m_sampleStamps;
    QCOMPARE(rec->UnfoldLowRateSegments(), !refused);
    if (!refused) {
        QCOMPARE(rec->m_sampleCounts, QVector<int>({24, 36, 24}));
        return;
    }
    // Sample at is the data file's record at + 1.
    QCOMPARE(rec->m_lastError, CComtradeFile::tr("Data file %1, record %2: time stamp error")
                                   .arg(rec->m_datPath)
                                   .arg(at + 1));
    QCOMPARE(rec->m_sampleCounts, QVector<int>({24, 3, 24}));
    QCOMPARE(rec->m_sampleRates, QVector<double>({1200.0, 50.0, 1200.0}));
    QCOMPARE(rec->m_analogs[0].m_raw, a + QVector<int>({1, 2, 3}) + b);
    QCOMPARE(rec->m_sampleStamps, stamps);
    QCOMPARE(rec->m_digitals[0].m_values.size(), 51);
}

// A mark stays at its sample: at the first point of the sample's cycle in
// an unfolded segment (twelve points a sample), shifted by the points the
// segments before it gained elsewhere.
void TestPrepareUnfold::marksMoveWithTheirSamples()
{
    auto rec = MakeRecord({{1200.0, 24, 833.0}, {50.0, 10, 20000.0}, {1200.0, 24, 833.0}},
                          Sine1200(24, 0, 100.0) + QVector<int>(10, 50) + Sine1200(24, 0, 100.0));
    const QVector<int> before = {5, 24, 26, 33, 34, 40, -1};
    // 24 + 12 x 10 = 144 points before the last segment, which starts 110
    // points later than before.
    const QVector<int> after = {5, 24, 48, 132, 144, 150, -1};
    for (int sample : before) {
        WAVELABEL mark;
        mark.m_sample = sample;
        rec->m_labels.append(mark);
    }
    QVERIFY(rec->UnfoldLowRateSegments());
    QCOMPARE(rec->m_sampleCounts, QVector<int>({24, 120, 24}));
    for (int i = 0; i < after.size(); ++i)
        QCOMPARE(rec->m_labels.at(i).m_sample, after.at(i));
}

// A 10 Hz segment spans five cycles a sample: each sample stands for 5 x 12
// = 60 points at 600 Hz, so the three samples keep their 300 ms (180 points
// of 1/600 s) and the next segment its times. Every point takes its
// amplitude from the sample whose time it lies in.
void TestPrepareUnfold::slowSegmentClamped()
{
    const QVector<int> tail = Sine1200(24, 0, 1000.0);
    QByteArray status(27, '\0');
    status[2] = 1;
    status[3] = 1; // first sample of the next segment
    const QVector<int> amps = {1000, 2000, 3000};
    auto rec = MakeRecord({{10.0, 3, 100000.0}, {1200.0, 24, 833.0}}, amps + tail, status);
    QVERIFY(rec->UnfoldLowRateSegments());
    QCOMPARE(rec->m_sampleCounts, QVector<int>({180, 24}));
    // 180 points at 600 Hz last as long as 3 samples at 10 Hz.
    QCOMPARE(rec->SegmentEndTime(0) - rec->SegmentStartTime(0), 300);
    const CAnaChannel& ch = rec->m_analogs[0];
    QCOMPARE(ch.m_raw.size(), 204);
    for (int j = 0; j < 180; ++j)
        QCOMPARE(ch.m_raw[j], Synthetic(amps[j / 60], 0.0, j));
    QCOMPARE(ch.m_raw.mid(180), tail);
    const QByteArray& values = rec->m_digitals[0].m_values;
    QCOMPARE(values.size(), 204);
    QCOMPARE(int(values[119]), 0);
    QCOMPARE(int(values[120]), 1); // the third sample's first point
    QCOMPARE(int(values[179]), 1);
    QCOMPARE(int(values[180]), 1); // first sample of the next segment
    QCOMPARE(int(values[181]), 0);
}

// Records whose stamps or channels are shorter than their segments: no read
// outside the arrays, and the channel keeps its samples in order.
void TestPrepareUnfold::missingStampsAndShortChannel()
{
    const QVector<int> tail = Sine1200(24, 0, 1000.0);
    auto rec = MakeRecord({{50.0, 4, 20000.0}, {1200.0, 24, 833.0}},
                          QVector<int>({10, 20, 30, 40}) + tail);
    rec->m_sampleStamps.clear();
    QVERIFY(rec->UnfoldLowRateSegments());
    QCOMPARE(rec->m_sampleCounts, QVector<int>({48, 24}));
    QCOMPARE(rec->m_analogs[0].m_raw.size(), 72);
    QCOMPARE(rec->m_analogs[0].m_raw.mid(48), tail);

    // A channel that ends inside the 50 Hz segment between two others.
    auto shortRec = MakeRecord({{1200.0, 24, 833.0}, {50.0, 4, 20000.0}, {1200.0, 24, 833.0}},
                               tail + QVector<int>({10, 20}));
    shortRec->m_digitals[0].m_values.resize(3);
    QVERIFY(shortRec->UnfoldLowRateSegments());
    QCOMPARE(shortRec->m_sampleCounts, QVector<int>({24, 48, 24}));
    const CAnaChannel& ch = shortRec->m_analogs[0];
    QCOMPARE(ch.m_raw.size(), 72);
    QCOMPARE(ch.m_valid.size(), 72);
    QCOMPARE(ch.m_raw.mid(0, 24), tail);
    // Cycles past the channel's samples have no amplitude.
    for (int j = 24; j < 48; ++j)
        QCOMPARE(ch.m_raw[24 + j], 0);
    QCOMPARE(shortRec->m_digitals[0].m_values.size(), 51);
}

// A 50 Hz segment between two segments at 1.2e11 Hz, a rate beyond the int
// range: a cycle there spans 2.4e9 samples, more than the 24 each segment
// holds, so neither neighbour has a phase (0) and the end phase is one step
// of 18000 / rate degrees on. The gain per cycle follows the unfolding's
// rule (next start - previous end + 360) / n.
void TestPrepareUnfold::rateBeyondIntBesideLowRate()
{
    const double fast = 1.2e11;
    const QVector<int> amps = {100, 200, 300, 400};
    auto rec = MakeRecord({{fast, 24, 1.0}, {50.0, 4, 20000.0}, {fast, 24, 1.0}},
                          QVector<int>(24, 5) + amps + QVector<int>(24, 7));

    QVector<double> table(3 * 1 * 2 + 10, -1.0);
    rec->ComputeSegmentPhases(table.data(), table.size());
    const double endStep = 18000.0 / fast;
    QCOMPARE(table[0], 0.0);
    QCOMPARE(table[1], endStep);
    QCOMPARE(table[4], 0.0);
    QCOMPARE(table[5], endStep);

    QVERIFY(rec->UnfoldLowRateSegments());
    // Four samples 20 ms apart: 4 x 12 points.
    QCOMPARE(rec->m_sampleCounts, QVector<int>({24, 48, 24}));
    const CAnaChannel& ch = rec->m_analogs[0];
    QCOMPARE(ch.m_raw.size(), 96);
    const double delta = (0.0 - endStep + 360.0) / 4;
    for (int j = 0; j < 48; ++j)
        QCOMPARE(ch.m_raw[24 + j], Synthetic(amps[j / 12], endStep + delta * (j / 12), j));
    QCOMPARE(ch.m_raw.mid(72), QVector<int>(24, 7));
}

// A record whose lf is 60 Hz: its one-sample-per-cycle segments are those at
// 60 Hz or below, unfolded into twelve points per 60 Hz cycle (720 Hz), and
// a 1440 Hz segment holds 24 samples a cycle. The stamps are whole
// microseconds, the nearest to k x 1e6 / 60 in the 60 Hz segment.
//  - First segment, 10 samples: 10 cycles of 12 points (166667 us x 12 x 60
//    / 1e6 = 120.0002), stamps i x 1e6 / 720, the same synthetic waves as a
//    50 Hz segment gives.
//  - Last segment after 48 samples of sin(15 k) at 1440 Hz: its last sample
//    has phase 345 over a 24-sample cycle, and one step more is
//    345 + 360 x 60 / 1440 = 360, where the synthetic cycles start.
//  - The same record with lf 0 is a 50 Hz one: a 60 Hz segment is no
//    low-rate segment there and stays.
void TestPrepareUnfold::sixtyHertzRecord()
{
    const QVector<int> amps = {100, -200, 300, 400, 500, 600, 700, 800, 900, 1000};
    const QVector<int> tail = Sine1200(24, 0, 5000.0);
    const auto stamps = [](const QVector<Seg>& segs) {
        QVector<qint64> out;
        double t = 0.0;
        for (const Seg& seg : segs) {
            for (int i = 0; i < seg.count; ++i)
                out.append(std::llround(t + i * seg.stepUs));
            t += seg.count * seg.stepUs;
        }
        return out;
    };
    const QVector<Seg> firstLayout = {{60.0, 10, 1e6 / 60.0}, {1440.0, 24, 1e6 / 1440.0}};
    auto rec = MakeRecord(firstLayout, amps + tail);
    rec->m_sampleStamps = stamps(firstLayout);
    rec->m_lineFreq = 60.0;
    QVERIFY(rec->UnfoldLowRateSegments());
    QCOMPARE(rec->m_sampleCounts, QVector<int>({120, 24}));
    QCOMPARE(rec->m_sampleRates, QVector<double>({720.0, 1440.0}));
    for (int i = 0; i < 120; ++i)
        QCOMPARE(rec->m_sampleStamps[i], qint64(i * 1000000.0 / 720.0));
    for (int j = 0; j < 120; ++j)
        QCOMPARE(rec->m_analogs[0].m_raw[j], Synthetic(amps[j / 12], 0.0, j));
    for (int i = 0; i < 24; ++i)
        QCOMPARE(rec->m_analogs[0].m_raw[120 + i], tail[i]);

    const QVector<Seg> lastLayout = {{1440.0, 48, 1e6 / 1440.0}, {60.0, 4, 1e6 / 60.0}};
    const QVector<int> last = {10, 20, 30, 40};
    auto lastRec = MakeRecord(lastLayout, Sine1200(48, 0, 10000.0) + last);
    lastRec->m_sampleStamps = stamps(lastLayout);
    lastRec->m_lineFreq = 60.0;
    QVERIFY(lastRec->UnfoldLowRateSegments());
    QCOMPARE(lastRec->m_sampleCounts, QVector<int>({48, 37}));
    for (int j = 0; j < 37; ++j)
        QCOMPARE(lastRec->m_analogs[0].m_raw[48 + j], Synthetic(last[j / 12], 360.0, j));

    auto fiftyRec = MakeRecord(firstLayout, amps + tail);
    fiftyRec->m_sampleStamps = stamps(firstLayout);
    QVERIFY(fiftyRec->UnfoldLowRateSegments());
    QCOMPARE(fiftyRec->m_sampleCounts, QVector<int>({10, 24}));
    QCOMPARE(fiftyRec->m_analogs[0].m_raw, amps + tail);
}

QUILL_TEST_MAIN(TestPrepareUnfold)
#include "tst_prepare_unfold.moc"
