/*
 * Checks the layout and drawing arithmetic of status channels as plain numbers, lines and points,
 * without creating a widget. Segmented builds a small record, Axis turns its sample counts, sample
 * width and time zoom into pixel positions, and that axis feeds the visibility search, the screen
 * trace and the print trace. The cursor and mark tests pass the record itself, so a zoom changed
 * on the record counts from the next call on. The wheel tests need no record: they map modifier
 * keys to an action and an old zoom to a new one. Tests with a data slot run once for each of its
 * rows, and each test builds its own input.
 */
#include <QtTest>

#include <cmath>

#include "ccomtradefile.h"
#include "quilltest.h"
#include "statustrace.h"
#include "waveviewfixture.h"
#include "zoomrules.h"

using namespace StatusTrace;

// Qt Test can hold a type in a data column only if it is a registered metatype; wheelAction_data
// uses this one. The macro must stand at global scope, ahead of the first addColumn that uses the
// type.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

// The pure geometry and arithmetic of the status pane.
class TestDigitalShowTrace : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a test with its rows by name alone, so levelHeight and levelHeight_data must
    // be renamed together. Otherwise QFETCH finds no data and the test fails.
    void levelHeight_data();
    void levelHeight();
    void sampleSpans_data();
    void sampleSpans();
    void axisMatchesRecord_data();
    void axisMatchesRecord();
    void firstVisibleSample_data();
    void firstVisibleSample();
    void traceOfFiveSamples();
    void hatchOnceAtEachX();
    void printChain();
    void printPassesOverOutside();
    void cursorLineX_data();
    void cursorLineX();
    void cursorValueSample();
    void valueBeyondTheChannel();
    void markSample();
    void attachPoint();
    void wheelAction_data();
    void wheelAction();
    void rowZoom_data();
    void rowZoom();
    void timeZoom_data();
    void timeZoom();
};

// A record of one status channel with the given segment sample counts
// (1000 Hz each), sample width and time zoom.
static std::unique_ptr<CComtradeFile> Segmented(const QVector<int>& counts, double width,
                                                double zoom)
{
    // The total is summed from the counts, so the record's length and its segment table cannot
    // disagree. A count of 0 is allowed and gives an empty segment.
    int total = 0;
    for (int n : counts)
        total += n;
    auto record = Fixture::Record({}, {true}, total);
    // Rate count, sample counts and sample rates describe the same segments and must keep the same
    // length, one entry for each segment.
    record->m_rateCount = counts.size();
    record->m_sampleCounts = counts;
    record->m_sampleRates = QVector<double>(counts.size(), 1000.0);
    record->m_showAttr.m_sampleWidth = width;
    record->m_showAttr.m_zoomX = zoom;
    return record;
}

void TestDigitalShowTrace::levelHeight_data()
{
    QTest::addColumn<double>("rowHeight");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("R");
    QTest::addColumn<int>("L");
    // Two thirds of 20 is 13.33, which is cut to 13 rather than rounded up.
    QTest::newRow("20 at 1") << 20.0 << 1.0 << 20 << 13;
    // 6 x 0.5 = 3 is raised to 5; two thirds of 5 is 3.
    QTest::newRow("raised to 5") << 6.0 << 0.5 << 5 << 3;
    QTest::newRow("30 at 1.5") << 30.0 << 1.5 << 45 << 30;
}

void TestDigitalShowTrace::levelHeight()
{
    QFETCH(double, rowHeight);
    QFETCH(double, zoom);
    QFETCH(int, R);
    auto record = Fixture::Record({}, {true});
    record->m_showAttr.m_dgtHeight = rowHeight;
    record->m_showAttr.m_dgtZoom = zoom;
    // The product is cut to a whole number before the lower limit of 5 applies. LevelHeight
    // therefore receives a height that is already limited and only has to take its share of it.
    const int r = qMax(5, int(rowHeight * zoom));
    QCOMPARE(r, R);
    QTEST(LevelHeight(r), "L");
}

void TestDigitalShowTrace::sampleSpans_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("x0");
    QTest::addColumn<int>("x1");
    // Width 2: at zoom 1 sample k spans 2k .. 2k+2, at 0.5 trunc(k) .. trunc(k+1),
    // at 0.3 trunc(0.6k) .. trunc(0.6(k+1)), at 2 4k .. 4k+4.
    for (int k : {0, 1, 7, 99}) {
        // Sample 7 spans 14 .. 16 here. Neighbouring samples share their border pixel, since the
        // end of k is the start of k + 1.
        QTest::addRow("zoom 1, k %d", k) << 1.0 << k << 2 * k << 2 * k + 2;
        QTest::addRow("zoom 0.5, k %d", k) << 0.5 << k << k << k + 1;
        // Below one pixel per sample a span can be empty: sample 7 runs from trunc(4.2) = 4 to
        // trunc(4.8) = 4. Code that walks the spans must cope with x0 equal to x1.
        QTest::addRow("zoom 0.3, k %d", k)
            << 0.3 << k << int(std::trunc(k * 2 * 0.3)) << int(std::trunc((k + 1) * 2 * 0.3));
        QTest::addRow("zoom 2, k %d", k) << 2.0 << k << 4 * k << 4 * k + 4;
    }
}

void TestDigitalShowTrace::sampleSpans()
{
    QFETCH(double, zoom);
    QFETCH(int, k);
    auto record = Segmented({100}, 2.0, zoom);
    const TimeAxis axis = Axis(*record);
    // Both outputs start at -1, a value that no row expects, so a call that leaves one of them
    // unset is noticed.
    qint64 x0 = -1;
    qint64 x1 = -1;
    axis.SampleSpan(0, k, x0, x1);
    // QTEST demands the exact type of the column. The spans are qint64 and the columns int, hence
    // the casts.
    QTEST(int(x0), "x0");
    QTEST(int(x1), "x1");
}

void TestDigitalShowTrace::axisMatchesRecord_data()
{
    QTest::addColumn<QVector<int>>("counts");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("zoom");
    QTest::newRow("one segment") << QVector<int>{100} << 2.0 << 1.0;
    QTest::newRow("three, zoom 1") << QVector<int>{7, 13, 40} << 2.0 << 1.0;
    QTest::newRow("three, zoom 0.3") << QVector<int>{7, 13, 40} << 2.0 << 0.3;
    // A sample is 2 / 32 = 1/16 pixel wide here, so 77 samples take 4.8 pixels and the first
    // segment ends between two pixels. That is where two ways of rounding would drift apart.
    QTest::newRow("three, zoom 1/32") << QVector<int>{77, 130, 401} << 2.0 << 1.0 / 32;
    // The empty middle segment skips the sample loop, but its start and end are still compared
    // with the record's.
    QTest::newRow("width 3.4, zoom 4") << QVector<int>{5, 0, 9} << 3.4 << 4.0;
    QTest::newRow("width 0.2 rounds to a pixel") << QVector<int>{10, 10} << 0.2 << 1.0;
}

void TestDigitalShowTrace::axisMatchesRecord()
{
    QFETCH(QVector<int>, counts);
    QFETCH(double, width);
    QFETCH(double, zoom);
    auto record = Segmented(counts, width, zoom);
    const TimeAxis axis = Axis(*record);
    // Must come before the loop: a failed QCOMPARE leaves the test, so the indexing by j below
    // cannot run past an axis with too few segments.
    QCOMPARE(axis.segments(), counts.size());
    QCOMPARE(axis.totalWidth, qint64(record->TotalWidthX()));
    for (int j = 0; j < counts.size(); ++j) {
        QCOMPARE(axis.startX.at(j), qint64(record->SegmentStartX(j)));
        QCOMPARE(axis.endX.at(j), qint64(record->SegmentEndX(j)));
        // A sample's x0 is where the record puts it.
        for (int k = 0; k < counts.at(j); ++k) {
            qint64 x0 = 0;
            qint64 x1 = 0;
            axis.SampleSpan(j, k, x0, x1);
            // SampleSpan counts samples from the start of the segment, SampleToX from the start of
            // the record. The segment's start sample bridges the two.
            QCOMPARE(x0, qint64(record->SampleToX(record->SegmentStartSample(j) + k)));
        }
    }
}

void TestDigitalShowTrace::firstVisibleSample_data()
{
    QTest::addColumn<QVector<int>>("counts");
    QTest::addColumn<double>("zoom");
    QTest::newRow("zoom 1") << QVector<int>{50, 30, 200} << 1.0;
    QTest::newRow("zoom 3") << QVector<int>{50, 30, 200} << 3.0;
    QTest::newRow("zoom 0.3") << QVector<int>{50, 30, 200} << 0.3;
    QTest::newRow("zoom 1/32") << QVector<int>{500, 300, 2000} << 1.0 / 32;
    QTest::newRow("empty segment between") << QVector<int>{20, 0, 20} << 1.0;
}

void TestDigitalShowTrace::firstVisibleSample()
{
    QFETCH(QVector<int>, counts);
    QFETCH(double, zoom);
    auto record = Segmented(counts, 2.0, zoom);
    const TimeAxis axis = Axis(*record);
    // Every scroll position is tried, two pixels past the end included, so that the case without a
    // visible sample is reached too. At zoom 1 the 280 samples are 560 pixels wide and h runs to
    // 562.
    for (qint64 h = 0; h <= axis.totalWidth + 2; ++h) {
        // By brute force: the first sample, walking from the record's start,
        // whose span reaches x = h; segments that end left of h are skipped.
        int wantSeg = -1;
        qint64 wantLocal = -1;
        for (int j = 0; j < axis.segments() && wantSeg < 0; ++j) {
            // The comparison is strict: a segment that ends exactly at h still counts as visible,
            // just as a sample whose x1 equals h does below.
            if (axis.endX.at(j) < h)
                continue;
            for (qint64 k = 0; k < axis.count.at(j); ++k) {
                qint64 x0 = 0;
                qint64 x1 = 0;
                axis.SampleSpan(j, k, x0, x1);
                if (x1 >= h) {
                    wantSeg = j;
                    wantLocal = k;
                    break;
                }
            }
            // Reached when the segment's end touches h but none of its sample spans does. The
            // expected position is then one past the segment's last sample, not the next segment.
            if (wantSeg < 0) {
                wantSeg = j;
                wantLocal = axis.count.at(j);
            }
        }
        int segment = -1;
        qint64 local = -1;
        const bool found = FirstVisibleSample(*record, axis, h, segment, local);
        // The search must report failure in exactly the cases where the walk finds no segment. The
        // outputs are not compared then.
        QCOMPARE(found, wantSeg >= 0);
        if (!found)
            continue;
        QCOMPARE(segment, wantSeg);
        // The start may lie a little before the first visible sample (the
        // trace passes over samples that end left of the pane), never after.
        QVERIFY2(local <= wantLocal, qPrintable(QStringLiteral("h %1").arg(h)));
        // The allowed lead is two samples plus the samples that share one pixel at width 2. It is
        // 2 at zoom 1, 2 + 1 = 3 at zoom 0.3 and 2 + 16 = 18 at zoom 1/32.
        QVERIFY2(wantLocal - local <= 2 + qint64(1.0 / (2.0 * zoom)),
                 qPrintable(QStringLiteral("h %1: %2 vs %3").arg(h).arg(local).arg(wantLocal)));
    }
}

void TestDigitalShowTrace::traceOfFiveSamples()
{
    auto record = Segmented({5}, 2.0, 1.0);
    const TimeAxis axis = Axis(*record);
    // The length must be given: without it QByteArray would stop at the first zero byte and the
    // channel would be empty.
    const QByteArray values("\0\0\1\1\0", 5);
    RowTrace row;
    // The high level lies at y 19 - 13 = 6. Hatch lines stay inside the pulse, from y 8 to y 18,
    // so they touch neither the top line nor the base line.
    row.baseY = 19;
    row.level = 13;
    row.hScroll = 0;
    row.width = 100;
    QVector<QLine> lines;
    TraceRow(axis, values, row, 0, 0, lines);
    // Rising edge at 4, hatch at 6, falling edge at 8, then the joined top
    // line 4..8 and base line 0..10.
    const QVector<QLine> expected{QLine(4, 6, 4, 19), QLine(6, 8, 6, 18), QLine(8, 6, 8, 19),
                                  QLine(4, 6, 8, 6), QLine(0, 19, 10, 19)};
    // Comparing vectors also fixes the order: verticals come first as the samples are walked, the
    // joined horizontals last.
    QCOMPARE(lines, expected);
}

void TestDigitalShowTrace::hatchOnceAtEachX()
{
    // At zoom 1/32 and width 2 sixteen samples share one pixel: a run of
    // 1 samples gives one edge, then one hatch line per pixel column, not
    // one per sample.
    auto record = Segmented({320}, 2.0, 1.0 / 32);
    const TimeAxis axis = Axis(*record);
    const QByteArray values(320, '\1');
    RowTrace row;
    row.baseY = 19;
    row.level = 13;
    row.width = 100;
    QVector<QLine> lines;
    TraceRow(axis, values, row, 0, 0, lines);
    int edges = 0;
    QVector<int> hatchX;
    for (const QLine& l : lines) {
        // Both kinds of line are vertical, and only their upper end tells them apart: an edge
        // reaches the high level at 19 - 13 = 6, a hatch starts lower. Horizontal lines fail both
        // conditions and are not counted.
        if (l.x1() == l.x2() && l.y1() == 6)
            ++edges;
        else if (l.x1() == l.x2())
            hatchX.append(l.x1());
    }
    QCOMPARE(edges, 1);
    // 320 samples over 20 pixels: the edge at x 0, hatches at 1 .. 19.
    QVector<int> want;
    for (int x = 1; x < 20; ++x)
        want.append(x);
    QCOMPARE(hatchX, want);
}

void TestDigitalShowTrace::printChain()
{
    auto record = Segmented({5}, 2.0, 1.0);
    const TimeAxis axis = Axis(*record);
    const QByteArray values("\0\0\1\1\0", 5);
    QVector<QLine> lines;
    // The high level is at y 20 - 13 = 7, or 37 after the shift. The chain joins the starting
    // points of the samples, so it ends at x 8 + 10 = 18, whereas the screen trace of the same
    // values runs on to the end of the last sample.
    PrintRow(axis, values, 20, 13, QRect(0, 0, 100, 100), QPoint(10, 30), lines);
    // Points (0,20) (2,20) (4,7) (6,7) (8,20), edges at the sample that
    // changes, all shifted by (10, 30).
    const QVector<QLine> expected{
        QLine(10, 50, 12, 50), QLine(12, 50, 14, 50), QLine(14, 50, 14, 37),
        QLine(14, 37, 16, 37), QLine(16, 37, 18, 37), QLine(18, 37, 18, 50)};
    QCOMPARE(lines, expected);
}

void TestDigitalShowTrace::printPassesOverOutside()
{
    auto record = Segmented({10}, 2.0, 1.0);
    const TimeAxis axis = Axis(*record);
    // A value 2 is passed over; points left of x 4 too; x 12 and later end
    // the segment.
    const QByteArray values("\1\1\0\2\0\1\1\0\0\0", 10);
    QVector<QLine> lines;
    // The rectangle starts at x 4 and is 8 wide, so x 12, the start of sample 6, is already
    // outside. The null point means no shift.
    PrintRow(axis, values, 20, 13, QRect(4, 0, 8, 100), QPoint(), lines);
    // Passing points: k 2 (x 4, low) starts; k 4 (8, low); k 5 (10, high).
    const QVector<QLine> expected{QLine(4, 20, 8, 20), QLine(8, 20, 10, 20),
                                  QLine(10, 20, 10, 7)};
    QCOMPARE(lines, expected);
}

void TestDigitalShowTrace::cursorLineX_data()
{
    QTest::addColumn<double>("sample");
    QTest::addColumn<int>("x");
    // 100 samples at 2 pixels: the record is 200 wide.
    QTest::newRow("first") << 0.1 << 0;
    // The fraction is dropped before scaling: sample 37 gives 74, while 37.6 x 2 would give 75.
    QTest::newRow("inside") << 37.6 << 74;
    QTest::newRow("last") << 99.1 << 198;
    QTest::newRow("at the end") << 100.1 << 200;
    // Too large for a 32-bit int, so the position has to be limited before it is converted.
    QTest::newRow("far beyond") << 1.0e12 << 200;
    // A position before the record goes to the right end as well, not to x 0.
    QTest::newRow("before the start") << -3.0 << 200;
}

void TestDigitalShowTrace::cursorLineX()
{
    QFETCH(double, sample);
    auto record = Segmented({100}, 2.0, 1.0);
    QTEST(CursorLineX(*record, sample), "x");
}

void TestDigitalShowTrace::cursorValueSample()
{
    auto record = Segmented({100}, 2.0, 1.0);
    int x = -1;
    QCOMPARE(CursorValueSample(*record, 42.1, x), 42);
    QCOMPARE(x, 84);
    // Here CursorValueSample differs from CursorLineX: outside the record the line still gets an
    // x, but there is no sample to read, so the result is -1.
    QCOMPARE(CursorValueSample(*record, 100.1, x), -1);
    QCOMPARE(CursorValueSample(*record, -0.5 - 1, x), -1);
    // At zoom 0.25 two samples share one pixel: sample
    // 43 lies at x trunc(43 x 0.5) = 21, where sample 42 starts.
    record->m_showAttr.m_zoomX = 0.25;
    // The sample returned is the first one at the cursor's pixel, not the one the cursor stands
    // on.
    QCOMPARE(CursorValueSample(*record, 43.1, x), 42);
    QCOMPARE(x, 21);
}

void TestDigitalShowTrace::valueBeyondTheChannel()
{
    const QByteArray values("\1\0\1", 3);
    QCOMPARE(ValueAt(values, 0), 1);
    QCOMPARE(ValueAt(values, 1), 0);
    QCOMPARE(ValueAt(values, 2), 1);
    // Index 3 is one past the end. Outside the channel, on either side, the value reads as 0, the
    // same as a low sample.
    QCOMPARE(ValueAt(values, 3), 0);
    QCOMPARE(ValueAt(values, 1000000), 0);
    QCOMPARE(ValueAt(values, -1), 0);
}

void TestDigitalShowTrace::markSample()
{
    // 100 samples at 1000 Hz from -20 ms: sample n at -20 + n ms, x 2n.
    auto record = Segmented({100}, 2.0, 1.0);
    record->m_firstSampleOffset = -20;
    int x = -1;
    QCOMPARE(MarkSample(*record, -20, x), 0);
    QCOMPARE(x, 0);
    // 5 ms is 25 ms after the first sample, which makes sample 25 and x 50.
    QCOMPARE(MarkSample(*record, 5, x), 25);
    QCOMPARE(x, 50);
    QCOMPARE(MarkSample(*record, 79, x), 99);
    // Exactly at the record's end (-20 + 100 ms) there is no sample.
    QCOMPARE(MarkSample(*record, 80, x), -1);
}

void TestDigitalShowTrace::attachPoint()
{
    const QRect box(10, 20, 41, 11); // right 50, bottom 30
    // The x is the middle of the box, (10 + 50) / 2 = 30. A target below the box attaches to the
    // bottom edge; one level with the top edge or above it attaches to the top.
    QCOMPARE(MarkAttachPoint(box, 100), QPoint(30, 30));
    QCOMPARE(MarkAttachPoint(box, 20), QPoint(30, 20));
    QCOMPARE(MarkAttachPoint(box, 0), QPoint(30, 20));
}

void TestDigitalShowTrace::wheelAction_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("action");
    QTest::newRow("none") << Qt::KeyboardModifiers() << int(WheelAction::Scroll);
    QTest::newRow("control") << Qt::KeyboardModifiers(Qt::ControlModifier)
                             << int(WheelAction::RowZoom);
    QTest::newRow("shift") << Qt::KeyboardModifiers(Qt::ShiftModifier)
                           << int(WheelAction::TimeZoom);
    // The two keys cancel each other: a zoom needs exactly one of them.
    QTest::newRow("control and shift")
        << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)
        << int(WheelAction::Scroll);
    QTest::newRow("alt") << Qt::KeyboardModifiers(Qt::AltModifier) << int(WheelAction::Scroll);
}

void TestDigitalShowTrace::wheelAction()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QTEST(int(ActionFor(modifiers)), "action");
}

void TestDigitalShowTrace::rowZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("zeroShrinks");
    QTest::addColumn<double>("expected");
    QTest::newRow("up") << 1.0 << 120 << true << 1.1;
    QTest::newRow("down") << 1.0 << -120 << true << 0.9;
    // A wheel event without vertical movement counts as a step down only if the caller asks for it
    // through the flag.
    QTest::newRow("zero over the pane") << 1.0 << 0 << true << 0.9;
    QTest::newRow("zero over the names") << 1.0 << 0 << false << 1.0;
    // Less than a step is left below the limit, so the result is cut to 20 instead of the step
    // being refused.
    QTest::newRow("top limit") << 19.95 << 120 << true << 20.0;
    QTest::newRow("bottom limit") << 0.55 << -120 << true << 0.5;
}

void TestDigitalShowTrace::rowZoom()
{
    QFETCH(double, zoom);
    QFETCH(int, delta);
    QFETCH(bool, zeroShrinks);
    QFETCH(double, expected);
    // Steps such as 0.1 have no exact binary form, so the result is compared within a small
    // tolerance.
    QVERIFY(qAbs(ZoomRules::WheelHeightZoom(zoom, delta, zeroShrinks) - expected) < 1e-9);
}

void TestDigitalShowTrace::timeZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("delta");
    QTest::addColumn<double>("expected");
    QTest::newRow("double") << 1.0 << 120 << 2.0;
    QTest::newRow("halve") << 1.0 << -120 << 0.5;
    QTest::newRow("zero halves") << 1.0 << 0 << 0.5;
    QTest::newRow("1/16 down") << 1.0 / 16 << -120 << 1.0 / 32;
    // 1/32 and 16 are the ends of the range, and a step beyond them changes nothing.
    QTest::newRow("1/32 down stays") << 1.0 / 32 << -120 << 1.0 / 32;
    QTest::newRow("16 up stays") << 16.0 << 120 << 16.0;
    // Doubling gives 24, which is cut to 16.
    QTest::newRow("12 up limited") << 12.0 << 120 << 16.0;
}

void TestDigitalShowTrace::timeZoom()
{
    QFETCH(double, zoom);
    QFETCH(int, delta);
    QTEST(ZoomRules::WheelTimeZoom(zoom, delta), "expected");
}

// A class with Q_OBJECT in a source file needs its moc output included after the class, as the
// last line does.
QUILL_TEST_MAIN(TestDigitalShowTrace)
#include "tst_digitalshowtrace.moc"
