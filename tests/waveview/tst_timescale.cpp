/*
 * Checks the arithmetic behind the time ruler without creating a widget: scale choice, tick
 * periods, label texts, tick collection, wheel zoom and the mapping between ruler and record
 * pixels. The table-driven tests feed rows of inputs and expected results to one function at a
 * time. The tick tests build a synthetic record, turn it into a request, adjust single fields of
 * that request, and compare the collected ticks with values worked out from the record's own
 * stamps. Each test builds its own data, so none depends on another having run first.
 */
#include <QtTest>

#include "quilltest.h"
#include "timescale.h"
#include "zoomrules.h"
#include <cmath>

using namespace TimeScale;

// Qt Test keeps table values in QVariant, so addColumn and QFETCH need these two enums registered
// as metatypes. The macro has to stand at global scope, ahead of the first use.
Q_DECLARE_METATYPE(TimeScale::Scale)
Q_DECLARE_METATYPE(TimeScale::TickKind)

namespace {

// A record of constant-rate segments whose stamps are exact microseconds:
// sample j of a segment at rate r lies (j - start) * 1e6 / r after the
// segment's first sample; each segment follows the previous one's last
// sample by one period of the previous rate.
struct SyntheticRecord
{
    QVector<Segment> segments;
    // One stamp in microseconds per sample across all segments, so its size is both the sample
    // total and the start index of the next segment.
    QVector<qint64> stamps;
    // Takes effect only while the record has no stamps; later segments continue from the last
    // stamp instead.
    qint64 firstStamp = 0;

    // Appends a segment of count samples; rate must not be zero, since it is a divisor. For
    // example add(1.0, 3000) ends at 2999 s, and a following add(1000.0, 200) starts one 1 Hz
    // period later, at 3000 s.
    void add(double rate, int count)
    {
        Segment s;
        // Read before the loop below appends stamps, while the size still equals the index of this
        // segment's first sample.
        s.start = stamps.size();
        s.count = count;
        s.rate = rate;
        qint64 t = firstStamp;
        // The gap comes from the previous segment's rate, which segments.last() gives only because
        // the new segment is appended at the very end of this method.
        if (!stamps.isEmpty())
            t = stamps.last() + qint64(1.0e6 / segments.last().rate + 0.5);
        // Each stamp is computed from i rather than by adding up periods, so rounding to the
        // nearest microsecond never accumulates.
        for (int i = 0; i < count; ++i)
            stamps.append(t + qint64(i * 1.0e6 / rate + 0.5));
        segments.append(s);
    }
    int total() const { return stamps.size(); }
};

// Builds a screen request over the whole record with no pixel limits and a zero offset. The zoom
// sets only the scale and k, while pixelStep sets the positions, so a test must keep the two
// consistent itself or replace sampleX.
TickRequest makeRequest(const SyntheticRecord& rec, double zoom, int pixelStep)
{
    TickRequest r;
    r.scale = ScaleForZoom(zoom);
    r.k = ReductionFactor(zoom);
    r.segments = rec.segments;
    r.firstSample = 0;
    // This is the sample count, one past the last valid index. The stamp function below uses at(),
    // which requires an index from 0 to total - 1.
    r.lastSample = rec.total();
    // The extreme values make the pixel limits ineffective until a test narrows them.
    r.minX = std::numeric_limits<qint64>::min();
    r.maxX = std::numeric_limits<qint64>::max();
    r.firstSampleOffset = 0;
    r.sampleX = [pixelStep](int j) { return qint64(j) * pixelStep; };
    // The lambda captures its own copy, so the request does not depend on the record staying
    // alive. QVector shares its data, which keeps the copy cheap.
    const QVector<qint64> stamps = rec.stamps;
    r.stamp = [stamps](int j) { return stamps.at(j); };
    return r;
}

// Indexes ticks by sample number. A second tick for the same sample would replace the first, and
// value() on a sample without a tick returns a default-constructed Tick rather than failing, so
// tests that must tell the two apart use contains() or the map's size.
QMap<int, Tick> bySample(const QVector<Tick>& ticks)
{
    QMap<int, Tick> m;
    for (const Tick& t : ticks)
        m.insert(t.sample, t);
    return m;
}

} // namespace

// Qt Test finds the tests through these private slots; a slot with the suffix _data fills the
// table for the slot of the same name, which then runs once per row.
class TestTimeScale : public QObject
{
    Q_OBJECT
private slots:
    void scaleForZoom_data();
    void scaleForZoom();
    void reductionFactor_data();
    void reductionFactor();
    void screenPeriods_data();
    void screenPeriods();
    void printPeriods_data();
    void printPeriods();
    void crossesPeriod_data();
    void crossesPeriod();
    void classifySample_data();
    void classifySample();
    void tickLengths_data();
    void tickLengths();
    void screenLabel_data();
    void screenLabel();
    void printLabel_data();
    void printLabel();
    void labelMilliseconds_data();
    void labelMilliseconds();

    // These slots have no table and run once each; they exercise CollectTicks on complete
    // requests, where periods, classification and label times act together.
    void fullScale1000Hz();
    void fullScaleSampleTicksFollowPixelParity();
    void tenHertzSegment();
    void reducedScaleQuarterZoom();
    void printTenHertzUsesSlowBand();
    void longRecordKeeps64BitStamps();
    void windowAndPixelLimits();
    void noScaleGivesNoTicks();

    void wheelZoom_data();
    void wheelZoom();
    void scrollRangeMax_data();
    void scrollRangeMax();
    void pressRecordX_data();
    void pressRecordX();
    void sliderRecordX_data();
    void sliderRecordX();
    void markerRulerX_data();
    void markerRulerX();
};

void TestTimeScale::scaleForZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<Scale>("scale");
    // The Z numbers in the row names equal zoom times 128 cut to an integer: 0.99 gives 126.72, so
    // 126, and 1/256 gives 0.5, so 0.
    QTest::newRow("1") << 1.0 << Scale::Full;
    QTest::newRow("16") << 16.0 << Scale::Full;
    // Zooms between 1/2 and 1 fit neither scale, so a value just below 1 must not be treated as
    // full scale.
    QTest::newRow("0.75 (Z 96)") << 0.75 << Scale::None;
    QTest::newRow("0.99 (Z 126)") << 0.99 << Scale::None;
    QTest::newRow("1/2 (Z 64)") << 0.5 << Scale::Reduced;
    QTest::newRow("1/4") << 0.25 << Scale::Reduced;
    QTest::newRow("1/128 (Z 1)") << 1.0 / 128.0 << Scale::Reduced;
    QTest::newRow("1/256 (Z 0)") << 1.0 / 256.0 << Scale::None;
    QTest::newRow("0") << 0.0 << Scale::None;
    QTest::newRow("negative") << -1.0 << Scale::None;
}

void TestTimeScale::scaleForZoom()
{
    QFETCH(double, zoom);
    QFETCH(Scale, scale);
    QCOMPARE(ScaleForZoom(zoom), scale);
}

void TestTimeScale::reductionFactor_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("k");
    QTest::newRow("1/2") << 0.5 << 2;
    QTest::newRow("1/4") << 0.25 << 4;
    QTest::newRow("1/32") << 1.0 / 32.0 << 32;
    // The reciprocal is truncated, not rounded up: 1 / 0.4 = 2.5 gives 2.
    QTest::newRow("0.4") << 0.4 << 2;
    // Above zoom 1 the truncated reciprocal would be 0, and as k multiplies the major period, a
    // zero would remove the major ticks; hence the lower limit of 1.
    QTest::newRow("1 -> at least 1") << 1.0 << 1;
    QTest::newRow("4 -> at least 1") << 4.0 << 1;
}

void TestTimeScale::reductionFactor()
{
    QFETCH(double, zoom);
    QFETCH(int, k);
    QCOMPARE(ReductionFactor(zoom), k);
}

void TestTimeScale::screenPeriods_data()
{
    QTest::addColumn<Scale>("scale");
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("k");
    QTest::addColumn<qint64>("small");
    QTest::addColumn<qint64>("minor");
    QTest::addColumn<qint64>("major");
    // Periods are in microseconds, and slower rates get longer ones. Rates 2 and 5 share 5 s and
    // 20 s, 10 and 20 share 0.2 s and 10 s, 25 and 50 share 0.1 s and 0.5 s.
    QTest::newRow("full 2 Hz") << Scale::Full << 2.0 << 1 << 0LL << 5000000LL << 20000000LL;
    QTest::newRow("full 5 Hz") << Scale::Full << 5.0 << 1 << 0LL << 5000000LL << 20000000LL;
    QTest::newRow("full 10 Hz") << Scale::Full << 10.0 << 1 << 0LL << 200000LL << 10000000LL;
    QTest::newRow("full 20 Hz") << Scale::Full << 20.0 << 1 << 0LL << 200000LL << 10000000LL;
    QTest::newRow("full 25 Hz") << Scale::Full << 25.0 << 1 << 0LL << 100000LL << 500000LL;
    QTest::newRow("full 50 Hz") << Scale::Full << 50.0 << 1 << 0LL << 100000LL << 500000LL;
    QTest::newRow("full 1000 Hz") << Scale::Full << 1000.0 << 1 << 0LL << 5000LL << 20000LL;
    // At the reduced scale the small and minor periods take the values that minor and major have
    // at full scale, and k stretches the major period alone: 4 x 20 ms = 80 ms.
    QTest::newRow("reduced 4000 Hz k4") << Scale::Reduced << 4000.0 << 4 << 5000LL << 20000LL
                                        << 4 * 20000LL;
    // A 10 Hz segment gets 0.1 s and 0.5 s here, not the 0.2 s and 10 s it has at full scale.
    QTest::newRow("reduced 10 Hz k8") << Scale::Reduced << 10.0 << 8 << 100000LL << 500000LL
                                      << 8 * 500000LL;
    // A period of 0 means no ticks of that kind, which is how CrossesPeriod treats it too.
    QTest::newRow("none") << Scale::None << 1000.0 << 1 << 0LL << 0LL << 0LL;
}

void TestTimeScale::screenPeriods()
{
    QFETCH(Scale, scale);
    QFETCH(double, rate);
    QFETCH(int, k);
    QFETCH(qint64, small);
    QFETCH(qint64, minor);
    QFETCH(qint64, major);
    const Periods p = ScreenPeriods(scale, rate, k);
    QCOMPARE(p.small, small);
    QCOMPARE(p.minor, minor);
    QCOMPARE(p.major, major);
}

void TestTimeScale::printPeriods_data()
{
    QTest::addColumn<Scale>("scale");
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("k");
    QTest::addColumn<qint64>("small");
    QTest::addColumn<qint64>("minor");
    QTest::addColumn<qint64>("major");
    // Printing differs from the screen for slow rates: at 10 Hz the major period is 0.5 s here but
    // 10 s on screen.
    QTest::newRow("full 10 Hz: slow band") << Scale::Full << 10.0 << 1 << 0LL << 100000LL << 500000LL;
    QTest::newRow("full 2 Hz: slow band") << Scale::Full << 2.0 << 1 << 0LL << 100000LL << 500000LL;
    QTest::newRow("full 1000 Hz") << Scale::Full << 1000.0 << 1 << 0LL << 5000LL << 20000LL;
    // The major period is again k times the unreduced one: 2 x 500 ms = 1 s.
    QTest::newRow("reduced 50 Hz k2") << Scale::Reduced << 50.0 << 2 << 100000LL << 500000LL
                                      << 1000000LL;
    QTest::newRow("reduced 4000 Hz k4") << Scale::Reduced << 4000.0 << 4 << 5000LL << 20000LL
                                        << 80000LL;
}

void TestTimeScale::printPeriods()
{
    QFETCH(Scale, scale);
    QFETCH(double, rate);
    QFETCH(int, k);
    QFETCH(qint64, small);
    QFETCH(qint64, minor);
    QFETCH(qint64, major);
    const Periods p = PrintPeriods(scale, rate, k);
    QCOMPARE(p.small, small);
    QCOMPARE(p.minor, minor);
    QCOMPARE(p.major, major);
}

void TestTimeScale::crossesPeriod_data()
{
    QTest::addColumn<qint64>("prev");
    QTest::addColumn<qint64>("stamp");
    QTest::addColumn<qint64>("period");
    QTest::addColumn<bool>("crosses");
    // The basic rule compares whole quotients: 19000 / 20000 is 0 and 20000 / 20000 is 1, so a
    // multiple lies between the two stamps or on the second.
    QTest::newRow("lands on multiple") << 19000LL << 20000LL << 20000LL << true;
    QTest::newRow("steps over multiple") << 19500LL << 20500LL << 20000LL << true;
    QTest::newRow("inside one period") << 20000LL << 21000LL << 20000LL << false;
    QTest::newRow("just before multiple") << 18000LL << 19999LL << 20000LL << false;
    // Both quotients are 1 here, so the comparison alone would say no. A stamp that is itself a
    // multiple has to count as well.
    QTest::newRow("same stamp") << 20000LL << 20000LL << 20000LL << true;
    QTest::newRow("period 0 marks nothing") << 19000LL << 20000LL << 0LL << false;
    // 3e12 us is far beyond 2^31: a 32-bit cut would move the multiples.
    QTest::newRow("64-bit on multiple") << 3000000000000LL - 1000 << 3000000000000LL
                                        << 20000LL << true;
    QTest::newRow("64-bit off multiple") << 3000000000000LL << 3000000001000LL << 20000LL
                                         << false;
    // The quotients are 107374 and 107375, so the expected value is true; a 32-bit stamp could not
    // hold the second number.
    QTest::newRow("across 2^31 us") << 2147480000LL << 2147500000LL << 20000LL
                                    << (2147480000LL / 20000 != 2147500000LL / 20000);
    // Integer division truncates towards zero, so -1000 / 20000 and 0 / 20000 are both 0. The
    // crossing is found because 0 is a multiple of the period.
    QTest::newRow("negative stamps") << -1000LL << 0LL << 20000LL << true;
}

void TestTimeScale::crossesPeriod()
{
    QFETCH(qint64, prev);
    QFETCH(qint64, stamp);
    QFETCH(qint64, period);
    QFETCH(bool, crosses);
    QCOMPARE(CrossesPeriod(prev, stamp, period), crosses);
}

void TestTimeScale::classifySample_data()
{
    QTest::addColumn<int>("j");
    QTest::addColumn<bool>("lastSegment");
    QTest::addColumn<qint64>("prev");
    QTest::addColumn<qint64>("stamp");
    QTest::addColumn<TickKind>("kind");
    QTest::addColumn<bool>("label");
    // Segment [100, 300) at 1000 Hz screen periods (5 ms, 20 ms), margin 10.
    QTest::newRow("segment start") << 100 << false << 0LL << 0LL << TickKind::Boundary << true;
    // The segment end of 300 is exclusive, so 299 is the last sample. The stamps cross no period,
    // which shows that position alone makes this a boundary.
    QTest::newRow("last sample of last segment") << 299 << true << 1000LL << 1500LL
                                                 << TickKind::Boundary << true;
    QTest::newRow("last sample of inner segment") << 299 << false << 1000LL << 1500LL
                                                  << TickKind::None << false;
    QTest::newRow("major, far from edges") << 200 << false << 39000LL << 40000LL
                                           << TickKind::Major << true;
    // The distance must exceed the margin of 10: 110 - 100 = 10 keeps the tick but drops its
    // label, while 111 is labelled.
    QTest::newRow("major, 10 from start") << 110 << false << 39000LL << 40000LL
                                          << TickKind::Major << false;
    QTest::newRow("major, 11 from start") << 111 << false << 39000LL << 40000LL
                                          << TickKind::Major << true;
    // The distance is measured to the exclusive end, not to the last sample: 300 - 290 = 10 is too
    // close and 300 - 289 = 11 is enough.
    QTest::newRow("major, 10 from end") << 290 << false << 39000LL << 40000LL
                                        << TickKind::Major << false;
    QTest::newRow("major, 11 from end") << 289 << false << 39000LL << 40000LL
                                        << TickKind::Major << true;
    QTest::newRow("minor") << 200 << false << 34000LL << 35000LL << TickKind::Minor << false;
    QTest::newRow("none") << 200 << false << 35000LL << 36000LL << TickKind::None << false;
}

void TestTimeScale::classifySample()
{
    QFETCH(int, j);
    QFETCH(bool, lastSegment);
    QFETCH(qint64, prev);
    QFETCH(qint64, stamp);
    QFETCH(TickKind, kind);
    QFETCH(bool, label);
    const Periods p = ScreenPeriods(Scale::Full, 1000.0, 1);
    const SampleTick t = ClassifySample(p, j, 100, 300, lastSegment, prev, stamp, 10);
    QCOMPARE(t.kind, kind);
    QCOMPARE(t.label, label);
}

void TestTimeScale::tickLengths_data()
{
    QTest::addColumn<Scale>("scale");
    QTest::addColumn<TickKind>("kind");
    QTest::addColumn<int>("length");
    QTest::newRow("full minor") << Scale::Full << TickKind::Minor << 4;
    QTest::newRow("full major") << Scale::Full << TickKind::Major << 6;
    QTest::newRow("full boundary") << Scale::Full << TickKind::Boundary << 8;
    QTest::newRow("reduced small") << Scale::Reduced << TickKind::Small << 2;
    QTest::newRow("reduced minor") << Scale::Reduced << TickKind::Minor << 4;
    QTest::newRow("reduced major") << Scale::Reduced << TickKind::Major << 6;
    // At the reduced scale a boundary is no longer than a major tick, so its length does not set
    // it apart as the 8 pixels do at full scale.
    QTest::newRow("reduced boundary") << Scale::Reduced << TickKind::Boundary << 6;
    QTest::newRow("none") << Scale::Full << TickKind::None << 0;
}

void TestTimeScale::tickLengths()
{
    QFETCH(Scale, scale);
    QFETCH(TickKind, kind);
    QFETCH(int, length);
    QCOMPARE(ScreenTickLength(scale, kind), length);
}

void TestTimeScale::screenLabel_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    // Negative times keep the plain number at any size; the split into seconds and milliseconds
    // applies from 1000 upwards.
    QTest::newRow("-2500") << -2500LL << "-2500";
    QTest::newRow("-1234") << -1234LL << "-1234";
    QTest::newRow("-5") << -5LL << "-5";
    QTest::newRow("0") << 0LL << "0";
    QTest::newRow("999") << 999LL << "999";
    // The milliseconds after the quote are padded to three digits, otherwise 1000 would read 1"0.
    QTest::newRow("1000") << 1000LL << "1\"000";
    QTest::newRow("2500") << 2500LL << "2\"500";
    QTest::newRow("12345") << 12345LL << "12\"345";
    QTest::newRow("beyond 32 bits") << 5000000007LL << "5000000\"007";
}

void TestTimeScale::screenLabel()
{
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(ScreenLabelText(ms), text);
}

void TestTimeScale::printLabel_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    // Printed labels follow the same rules as screen labels, with a comma in place of the quote.
    QTest::newRow("61250") << 61250LL << "61,250";
    QTest::newRow("999") << 999LL << "999";
    QTest::newRow("-1500") << -1500LL << "-1500";
    QTest::newRow("1005") << 1005LL << "1,005";
    QTest::newRow("0") << 0LL << "0";
}

void TestTimeScale::printLabel()
{
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(PrintLabelText(ms), text);
}

void TestTimeScale::labelMilliseconds_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<qint64>("stamp");
    QTest::addColumn<qint64>("ms");
    // The offset is in milliseconds and the stamp in microseconds: -100 + 40000 / 1000 = -60.
    QTest::newRow("before trigger") << -100 << 40000LL << -60LL;
    QTest::newRow("truncates") << 0 << 1999LL << 1LL;
    // The stamp in milliseconds, 3000000000, still exceeds 32 bits after the division, so the sum
    // needs 64 bits as well.
    QTest::newRow("beyond 2^31 us") << -6000 << 3000000000000LL << 3000000000LL - 6000;
}

void TestTimeScale::labelMilliseconds()
{
    QFETCH(int, offset);
    QFETCH(qint64, stamp);
    QFETCH(qint64, ms);
    QCOMPARE(LabelMilliseconds(offset, stamp), ms);
}

// 1000 Hz at zoom 1 with the default 2-pixel sample width: a sample tick
// every 2 px, a labelled 6-px tick every 20 ms except within 10 samples of a
// segment edge, 4-px ticks every 5 ms, boundaries at segment starts and at
// the last sample.
void TestTimeScale::fullScale1000Hz()
{
    SyntheticRecord rec;
    // With 1005 samples the 20 ms multiple at sample 1000 falls inside the margin before the
    // second segment, which starts at stamp 1005000.
    rec.add(1000.0, 1005);
    rec.add(1000.0, 500);
    const QMap<int, Tick> ticks = bySample(CollectTicks(makeRequest(rec, 1.0, 2)));
    const int total = rec.total();
    QCOMPARE(ticks.size(), total); // every sample has at least its 2-px tick

    for (int j = 0; j < total; ++j) {
        const Tick t = ticks.value(j);
        QVERIFY(t.sampleTick);
        QCOMPARE(t.x, qint64(2 * j));
        const int segStart = j < 1005 ? 0 : 1005;
        const int segEnd = j < 1005 ? 1005 : 1505;
        const qint64 stamp = rec.stamps.at(j);
        // The two segment starts and the very last sample. Sample 1004 is left out because the end
        // of an inner segment gets no boundary of its own.
        if (j == 0 || j == 1005 || j == 1504) {
            QCOMPARE(t.kind, TickKind::Boundary);
            QVERIFY(t.label);
            QCOMPARE(t.labelMs, stamp / 1000);
            continue;
        }
        // Plain divisibility is enough here because stamps are whole milliseconds, so each
        // multiple of 5 or 20 ms lands exactly on a sample.
        const bool on20 = stamp % 20000 == 0;
        const bool on5 = stamp % 5000 == 0;
        const TickKind expected = on20 ? TickKind::Major : on5 ? TickKind::Minor : TickKind::None;
        QVERIFY2(t.kind == expected, qPrintable(QString::number(j)));
        // The margin is checked against both edges, with segEnd exclusive as in ClassifySample.
        const bool labelled = on20 && qAbs(j - segStart) > 10 && qAbs(j - segEnd) > 10;
        QVERIFY2(t.label == labelled, qPrintable(QString::number(j)));
        if (labelled)
            QCOMPARE(t.labelMs % 20, 0LL);
    }
    // The worked cases: j = 1000 (5 before the second segment) and 1500
    // (5 before the end) are unlabelled 6-px ticks, 1020 is labelled.
    QCOMPARE(ticks.value(1000).kind, TickKind::Major);
    QVERIFY(!ticks.value(1000).label);
    QVERIFY(ticks.value(1020).label);
    QVERIFY(!ticks.value(1500).label);
    QVERIFY(!ticks.value(1004).label); // end of an inner segment is no boundary
}

void TestTimeScale::fullScaleSampleTicksFollowPixelParity()
{
    SyntheticRecord rec;
    rec.add(1000.0, 100);
    // A 1-pixel sample step: sample ticks on every other sample (even x).
    const QVector<Tick> one = CollectTicks(makeRequest(rec, 1.0, 1));
    // A sample on an odd pixel can still be in the list for its period tick, as sample 5 at 5 ms
    // may be; it must then have sampleTick unset.
    for (const Tick& t : one)
        QCOMPARE(t.sampleTick, t.x % 2 == 0);
    int sampleTicks = 0;
    for (const Tick& t : one)
        sampleTicks += t.sampleTick ? 1 : 0;
    QCOMPARE(sampleTicks, 50);
    // A 3-pixel step: x = 3j, even for even j.
    const QMap<int, Tick> three = bySample(CollectTicks(makeRequest(rec, 1.0, 3)));
    QCOMPARE(three.value(4).x, qint64(12));
    QVERIFY(three.value(4).sampleTick);
    // Sample 3 lies at x = 9 and at 3 ms, on no period, so it may either be absent or be listed
    // without a sample tick.
    QVERIFY(!three.contains(3) || !three.value(3).sampleTick);
}

void TestTimeScale::tenHertzSegment()
{
    SyntheticRecord rec;
    rec.add(10.0, 350); // 35 s
    const QMap<int, Tick> ticks = bySample(CollectTicks(makeRequest(rec, 1.0, 2)));
    // Samples 0 and 349 are boundaries and would not follow the period rules checked here.
    for (int j = 1; j < 349; ++j) {
        const qint64 stamp = rec.stamps.at(j);
        const Tick t = ticks.value(j);
        // Samples are 100 ms apart, so a major tick falls on each 100th sample and a minor one on
        // each other even sample.
        if (stamp % 10000000 == 0) {
            QCOMPARE(t.kind, TickKind::Major);
            QCOMPARE(t.label, j > 10 && 350 - j > 10);
        } else if (stamp % 200000 == 0) {
            QCOMPARE(t.kind, TickKind::Minor);
            QVERIFY(!t.label);
        } else {
            QCOMPARE(t.kind, TickKind::None);
        }
    }
    QCOMPARE(ticks.value(100).kind, TickKind::Major); // 10 s
    QCOMPARE(ticks.value(100).labelMs, 10000LL);
    QCOMPARE(ticks.value(300).kind, TickKind::Major); // 30 s
    QCOMPARE(ticks.value(50).kind, TickKind::Minor);  // 5 s is no major
    QCOMPARE(ticks.value(2).kind, TickKind::Minor);   // 200 ms
}

void TestTimeScale::reducedScaleQuarterZoom()
{
    SyntheticRecord rec;
    rec.add(4000.0, 4000); // 1 s
    TickRequest r = makeRequest(rec, 0.25, 2);
    // makeRequest can only place samples a whole number of pixels apart, so the quarter-zoom
    // positions are supplied here: samples 0 and 1 share x 0, samples 2 and 3 share x 1.
    r.sampleX = [](int j) { return qint64(j) / 2; }; // 4 samples per 2 px
    QCOMPARE(r.scale, Scale::Reduced);
    QCOMPARE(r.k, 4);
    const QVector<Tick> ticks = CollectTicks(r);
    QVector<qint64> labelled;
    for (const Tick& t : ticks) {
        QVERIFY(!t.sampleTick);
        if (t.kind == TickKind::Boundary)
            continue;
        if (t.label) {
            labelled.append(t.labelMs);
            // The label margin grows with the reduction factor: 10 samples times k = 4 is 40.
            QVERIFY(t.sample > 40 && 4000 - t.sample > 40);
        }
        const qint64 stamp = rec.stamps.at(t.sample);
        if (stamp % 80000 == 0)
            QCOMPARE(t.kind, TickKind::Major);
        else if (stamp % 20000 == 0)
            QCOMPARE(t.kind, TickKind::Minor);
        else
            QCOMPARE(t.kind, TickKind::Small);
    }
    // Multiples of 80 ms after the start, up to 960 ms (sample 3840, 160 from the end).
    QVector<qint64> expected;
    // Boundary labels were skipped above, so this list holds the twelve major ticks from 80 to 960
    // ms; 80 ms is 320 samples at 4000 Hz.
    for (qint64 ms = 80; ms < 1000; ms += 80)
        expected.append(ms);
    QCOMPARE(labelled, expected);
}

void TestTimeScale::printTenHertzUsesSlowBand()
{
    SyntheticRecord rec;
    rec.add(10.0, 100);
    TickRequest r = makeRequest(rec, 1.0, 2);
    r.print = true;
    const QMap<int, Tick> ticks = bySample(CollectTicks(r));
    QCOMPARE(ticks.value(5).kind, TickKind::Major); // 500 ms
    QVERIFY(!ticks.value(5).label);                 // within 10 samples of the start
    // Sample 15 lies at 1.5 s, a multiple of the printed 0.5 s period but not of the 10 s used on
    // screen, so a major tick here proves that the print flag takes effect.
    QCOMPARE(ticks.value(15).kind, TickKind::Major);
    QVERIFY(ticks.value(15).label);
    QCOMPARE(ticks.value(7).kind, TickKind::Minor); // 100 ms
}

void TestTimeScale::longRecordKeeps64BitStamps()
{
    SyntheticRecord rec;
    rec.add(1.0, 3000);     // 3000 s, well beyond 2^31 us
    rec.add(1000.0, 200);
    TickRequest r = makeRequest(rec, 1.0, 2);
    r.firstSampleOffset = -100;
    // Starts near the end of the slow segment, so the visit passes through the segment change
    // instead of beginning at it.
    r.firstSample = 2990;
    const QMap<int, Tick> ticks = bySample(CollectTicks(r));
    // Second segment starts one second after sample 2999: stamp 3000 s.
    QCOMPARE(rec.stamps.at(3000), 3000000000LL);
    QCOMPARE(ticks.value(3000).kind, TickKind::Boundary);
    // The label adds the offset to the stamp in milliseconds: 3000000 - 100 = 2999900, written as
    // 2999"900.
    QCOMPARE(ticks.value(3000).labelMs, 3000000LL - 100);
    QCOMPARE(ScreenLabelText(ticks.value(3000).labelMs), QStringLiteral("2999\"900"));
    QCOMPARE(ticks.value(3020).kind, TickKind::Major);
    QCOMPARE(ticks.value(3020).labelMs, 3000020LL - 100);
    QCOMPARE(ticks.value(3005).kind, TickKind::Minor);
    QCOMPARE(ticks.value(3001).kind, TickKind::None);
    QCOMPARE(ticks.value(3199).kind, TickKind::Boundary);
}

void TestTimeScale::windowAndPixelLimits()
{
    SyntheticRecord rec;
    rec.add(1000.0, 1000);
    TickRequest r = makeRequest(rec, 1.0, 2);
    r.firstSample = 100;
    r.lastSample = 200;
    // These pixel limits are tighter than the sample window of 100 to 200, and both are inclusive:
    // x 250 and x 300 still yield samples 125 and 150.
    r.minX = 250; // sample 125
    r.maxX = 300; // sample 150
    const QVector<Tick> ticks = CollectTicks(r);
    QVERIFY(!ticks.isEmpty());
    QCOMPARE(ticks.first().sample, 125);
    QCOMPARE(ticks.last().sample, 150);
    // The visit starts mid-segment: its first sample is compared with the
    // stamp before it, so sample 140 (a 20 ms multiple) still counts.
    r.minX = std::numeric_limits<qint64>::min();
    // With minX open again, firstSample alone sets the lower end; maxX and lastSample keep their
    // earlier values.
    r.firstSample = 140;
    const QMap<int, Tick> m = bySample(CollectTicks(r));
    QCOMPARE(m.value(140).kind, TickKind::Major);
}

void TestTimeScale::noScaleGivesNoTicks()
{
    SyntheticRecord rec;
    rec.add(1000.0, 100);
    // The record has samples and valid positions, so the empty result comes from Scale::None
    // alone.
    QVERIFY(CollectTicks(makeRequest(rec, 0.75, 2)).isEmpty());
    QVERIFY(CollectTicks(makeRequest(rec, 1.0 / 256.0, 2)).isEmpty());
    SyntheticRecord empty;
    // The stamp list is empty here, so CollectTicks must return without asking for any stamp.
    QVERIFY(CollectTicks(makeRequest(empty, 1.0, 2)).isEmpty());
}

void TestTimeScale::wheelZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("delta");
    QTest::addColumn<double>("result");
    QTest::newRow("up doubles") << 1.0 << 120 << 2.0;
    QTest::newRow("down halves") << 1.0 << -120 << 0.5;
    // Only a positive delta zooms in; zero is handled like a turn down. The size of the delta does
    // not matter, as the row with delta 1 shows.
    QTest::newRow("zero halves") << 1.0 << 0 << 0.5;
    QTest::newRow("16 stays 16") << 16.0 << 120 << 16.0;
    // The limits apply after doubling or halving: 12 x 2 = 24 is cut to 16.
    QTest::newRow("12 -> 16") << 12.0 << 120 << 16.0;
    QTest::newRow("1/32 stays") << 0.03125 << -120 << 0.03125;
    QTest::newRow("1/16 -> 1/32") << 0.0625 << -120 << 0.03125;
    // Doubling gives 0.02, still under the lower limit, so the result is 1/32 even though the
    // wheel turned up.
    QTest::newRow("below 1/32 is raised") << 0.01 << 120 << 0.03125;
    QTest::newRow("0.75 -> 1.5") << 0.75 << 1 << 1.5;
    // A zoom that is not a number comes back as the least zoom, whatever
    // pane the wheel turns over.
    QTest::newRow("not a number") << std::nan("") << 120 << 0.03125;
}

void TestTimeScale::wheelZoom()
{
    QFETCH(double, zoom);
    QFETCH(int, delta);
    QFETCH(double, result);
    QCOMPARE(ZoomRules::WheelTimeZoom(zoom, delta), result);
}

void TestTimeScale::scrollRangeMax_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("max");
    QTest::newRow("wide record") << 20000 << 697 << 20000 - 697 + 50;
    // The result is -547: the function does not stop at 0, so a caller must expect a negative
    // maximum when the record is narrower than the ruler.
    QTest::newRow("narrow record") << 100 << 697 << 100 - 697 + 50;
    QTest::newRow("exact") << 647 << 697 << 0;
}

void TestTimeScale::scrollRangeMax()
{
    QFETCH(int, total);
    QFETCH(int, width);
    QFETCH(int, max);
    QCOMPARE(ScrollRangeMax(total, width), max);
}

void TestTimeScale::pressRecordX_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("recordX");
    // The press position is raised to at least 3, reduced by 3, moved by the scroll and then
    // capped at the record width.
    QTest::newRow("x - 3") << 100 << 0 << 1000 << 97;
    QTest::newRow("plus scroll") << 100 << 400 << 1000 << 497;
    QTest::newRow("x 3") << 3 << 0 << 1000 << 0;
    QTest::newRow("x 1 counts as 3") << 1 << 0 << 1000 << 0;
    QTest::newRow("x 0 with scroll") << 0 << 40 << 1000 << 40;
    // 900 - 3 + 400 = 1297 is cut to the width of 1000.
    QTest::newRow("beyond the record") << 900 << 400 << 1000 << 1000;
    QTest::newRow("no record width") << 50 << 0 << 0 << 0;
}

void TestTimeScale::pressRecordX()
{
    QFETCH(int, x);
    QFETCH(int, scroll);
    QFETCH(int, total);
    QFETCH(int, recordX);
    QCOMPARE(PressRecordX(x, scroll, total), recordX);
}

void TestTimeScale::sliderRecordX_data()
{
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("recordX");
    QTest::newRow("pos") << 100 << 0 << 1000 << 100;
    // A negative position becomes 0 before the scroll is added, giving 30 rather than 10. Unlike a
    // press, a slider position is not shifted by 3 pixels.
    QTest::newRow("negative pos") << -20 << 30 << 1000 << 30;
    QTest::newRow("beyond") << 800 << 300 << 1000 << 1000;
}

void TestTimeScale::sliderRecordX()
{
    QFETCH(int, pos);
    QFETCH(int, scroll);
    QFETCH(int, total);
    QFETCH(int, recordX);
    QCOMPARE(SliderRecordX(pos, scroll, total), recordX);
}

void TestTimeScale::markerRulerX_data()
{
    QTest::addColumn<int>("sampleX");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("rulerX");
    QTest::newRow("inside") << 200 << 1000 << 50 << 150;
    QTest::newRow("at the end") << 1000 << 1000 << 0 << 1000;
    // The position is replaced by the record end before the scroll is subtracted: 1000 - 100 =
    // 900.
    QTest::newRow("beyond: drawn at the end") << 5000 << 1000 << 100 << 900;
    // A negative position goes to the end of the record, not to its start, so clamping it to 0
    // would be wrong.
    QTest::newRow("negative: drawn at the end") << -4 << 1000 << 0 << 1000;
}

void TestTimeScale::markerRulerX()
{
    QFETCH(int, sampleX);
    QFETCH(int, total);
    QFETCH(int, scroll);
    QFETCH(int, rulerX);
    QCOMPARE(MarkerRulerX(sampleX, total, scroll), rulerX);
}

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file
// rather than in a header.
QUILL_TEST_MAIN(TestTimeScale)
#include "tst_timescale.moc"
