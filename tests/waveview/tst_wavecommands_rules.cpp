/*
 * Checks pure arithmetic: values go into the zoom, width, drag, rectangle and date-time functions,
 * and the results are compared with numbers worked out by hand, without creating a view. Apart
 * from the height steps and the free millisecond check, the tests are tables: a _data slot
 * declares typed columns and adds rows, and the slot of the same name runs once for each row. The
 * rows cover ordinary steps as well as the limits and the inputs that would divide by zero. No
 * state passes from one test to another, so rows can be added or reordered freely.
 */
#include <QtTest>

#include "quilltest.h"
#include "zoomrules.h"

using namespace ZoomRules;

// The zoom and layout arithmetic of the wave view commands and gestures.
class TestWaveCommandRules : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a test slot with its table by name, the slot's own name plus _data. Renaming
    // just one of the two leaves QFETCH without a row to read.
    void timeZoomSteps_data();
    void timeZoomSteps();
    void heightZoomStepsStopAtTheirLimits();
    void fitZoom_data();
    void fitZoom();
    void nameWidthSteps_data();
    void nameWidthSteps();
    void barDrags_data();
    void barDrags();
    void rectangleZoom_data();
    void rectangleZoom();
    void lineDateTimeRoundTrip_data();
    void lineDateTimeRoundTrip();
    void lineDateTimeAcceptsAnyMilliseconds();
};

// A step doubles or halves the zoom and then clamps it to 1/16..16. The start need not be a power
// of two: 10 in gives 20, cut to 16, and 0.1 out gives 0.05, raised to 1/16.
void TestWaveCommandRules::timeZoomSteps_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("in");
    QTest::addColumn<double>("expected");
    QTest::newRow("1 in") << 1.0 << true << 2.0;
    QTest::newRow("8 in") << 8.0 << true << 16.0;
    QTest::newRow("16 in stays") << 16.0 << true << 16.0;
    QTest::newRow("10 in capped") << 10.0 << true << 16.0;
    QTest::newRow("1 out") << 1.0 << false << 0.5;
    QTest::newRow("1/8 out") << 0.125 << false << 0.0625;
    QTest::newRow("1/16 out stays") << 0.0625 << false << 0.0625;
    QTest::newRow("0.1 out gives 1/16") << 0.1 << false << 0.0625;
}

void TestWaveCommandRules::timeZoomSteps()
{
    QFETCH(double, zoom);
    QFETCH(bool, in);
    QFETCH(double, expected);
    // QCOMPARE on doubles allows a small relative error, so the expected values need not match to
    // the last bit.
    QCOMPARE(in ? ZoomInTime(zoom) : ZoomOutTime(zoom), expected);
}

// Analogue and status heights have separate upper limits, 20 and 100, but share ZoomOutHeight and
// its lower limit of 0.5.
void TestWaveCommandRules::heightZoomStepsStopAtTheirLimits()
{
    double ana = 1.0;
    double dgt = 1.0;
    // Even at a fixed 0.1 a step, going from 1.0 takes 190 steps to 20 and 990 to 100. 1200 turns
    // therefore reach both limits and go on stepping there, which shows that a value at its limit
    // stays put.
    for (int i = 0; i < 1200; ++i) {
        ana = ZoomInAna(ana);
        dgt = ZoomInDgt(dgt);
    }
    QCOMPARE(ana, 20.0);
    QCOMPARE(dgt, 100.0);
    // Just below a limit the step lands on the limit.
    QCOMPARE(ZoomInAna(19.95), 20.0);
    QCOMPARE(ZoomInDgt(99.95), 100.0);
    // A single step from 1.0 shows the step size, which the loops cannot. 0.1 has no exact binary
    // form, hence the tolerance.
    QVERIFY(qAbs(ZoomInAna(1.0) - 1.1) < 1e-12);
    QVERIFY(qAbs(ZoomOutHeight(1.0) - 0.9) < 1e-12);
    // Starts from the upper limits left by the first loop. At 0.1 a step, 100 down to 0.5 takes
    // 995 steps, so 2000 turns again run well past the limit.
    for (int i = 0; i < 2000; ++i) {
        ana = ZoomOutHeight(ana);
        dgt = ZoomOutHeight(dgt);
    }
    QCOMPARE(ana, 0.5);
    QCOMPARE(dgt, 0.5);
    QCOMPARE(ZoomOutHeight(0.55), 0.5);
}

// In the worked rows a is the pane width less 80 pixels and b is samples times sample width.
// Content at least as wide as a gives a zoom of 1/n, narrower content a whole number. In those
// rows the current zoom differs from the expected one, so handing it back unchanged would fail.
void TestWaveCommandRules::fitZoom_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<double>("sampleWidth");
    QTest::addColumn<int>("paneWidth");
    QTest::addColumn<double>("current");
    QTest::addColumn<double>("expected");
    // a = 720, b = 2000: trunc(2000 / 720) = 2, 1 / trunc(1.2 x 2000 / 720 + 0.5) = 1/3.
    QTest::newRow("1000 samples in 800 px") << 1000 << 2.0 << 800 << 1.0 << 1.0 / 3.0;
    // a = 2720: trunc((2720 / 2000 + 0.5) x 0.8) = trunc(1.488) = 1.
    QTest::newRow("1000 samples in 2800 px") << 1000 << 2.0 << 2800 << 4.0 << 1.0;
    // a = 920, b = 200: trunc((4.6 + 0.5) x 0.8) = 4.
    QTest::newRow("100 samples in 1000 px") << 100 << 2.0 << 1000 << 1.0 << 4.0;
    // b = a exactly: trunc(1) = 1, so 1 / trunc(1.2 + 0.5) = 1.
    QTest::newRow("exact fit") << 360 << 2.0 << 800 << 3.0 << 1.0;
    // From here on a or b is zero or negative, so no ratio can be formed and the current zoom has
    // to come back. An 80 pixel pane gives a = 0, a 40 pixel pane a = -40.
    QTest::newRow("no samples keeps the zoom") << 0 << 2.0 << 800 << 0.25 << 0.25;
    QTest::newRow("80 px pane keeps the zoom") << 1000 << 2.0 << 80 << 2.0 << 2.0;
    QTest::newRow("narrower pane keeps the zoom") << 1000 << 2.0 << 40 << 2.0 << 2.0;
    QTest::newRow("zero sample width keeps the zoom") << 1000 << 0.0 << 800 << 2.0 << 2.0;
}

void TestWaveCommandRules::fitZoom()
{
    QFETCH(int, samples);
    QFETCH(double, sampleWidth);
    QFETCH(int, paneWidth);
    QFETCH(double, current);
    QFETCH(double, expected);
    QCOMPARE(FitZoom(samples, sampleWidth, paneWidth, current), expected);
}

// A step is 10 pixels, and the result is kept within 0..view width - 20. 475 + 10 = 485 is cut to
// 480, and 5 - 10 = -5 is raised to 0.
void TestWaveCommandRules::nameWidthSteps_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("widen");
    QTest::addColumn<int>("viewWidth");
    QTest::addColumn<int>("expected");
    QTest::newRow("widen") << 120 << true << 500 << 130;
    QTest::newRow("widen stops at view - 20") << 475 << true << 500 << 480;
    QTest::newRow("widen at the limit stays") << 480 << true << 500 << 480;
    QTest::newRow("narrow") << 120 << false << 500 << 110;
    QTest::newRow("narrow stops at 0") << 5 << false << 500 << 0;
    QTest::newRow("narrow at 0 stays") << 0 << false << 500 << 0;
}

void TestWaveCommandRules::nameWidthSteps()
{
    QFETCH(int, width);
    QFETCH(bool, widen);
    QFETCH(int, viewWidth);
    QFETCH(int, expected);
    // NarrowName takes no view width, as its one limit is 0; the viewWidth column matters to the
    // widening rows alone.
    QCOMPARE(widen ? WidenName(width, viewWidth) : NarrowName(width), expected);
}

// One table serves both bars. A vertical bar sets the name width, clamped to 0..limitA - 20. A
// horizontal bar sets the status top to y + 2, clamped to limitA..limitB - limitA, so that both
// areas keep the least height: 540 + 2 = 542 becomes 550 - 40 = 510.
void TestWaveCommandRules::barDrags_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("limitA"); // view width, or the least area height
    QTest::addColumn<int>("limitB"); // unused, or T
    QTest::addColumn<int>("expected");
    QTest::newRow("name width follows x") << true << 250 << 1000 << 0 << 250;
    QTest::newRow("name width not negative") << true << -40 << 1000 << 0 << 0;
    QTest::newRow("name width at most width - 20") << true << 995 << 1000 << 0 << 980;
    QTest::newRow("status top is y + 2") << false << 300 << 0 << 550 << 302;
    QTest::newRow("status top above the view") << false << -50 << 0 << 550 << 0;
    QTest::newRow("status top below T") << false << 700 << 0 << 550 << 550;
    QTest::newRow("least area height at the top") << false << 10 << 40 << 550 << 40;
    QTest::newRow("least area height at the bottom") << false << 540 << 40 << 550 << 510;
}

void TestWaveCommandRules::barDrags()
{
    QFETCH(bool, vertical);
    QFETCH(int, position);
    QFETCH(int, limitA);
    QFETCH(int, limitB);
    QFETCH(int, expected);
    if (vertical)
        QCOMPARE(DraggedNameWidth(position, limitA), expected);
    else
        QCOMPARE(DraggedStatusTop(position, limitA, limitB), expected);
}

// The time zoom is scaled by pane width over rectangle width, then rounded to a whole number, or
// to 1/n below 1, and held within 1/32..16. That lower limit is half the 1/16 at which the single
// steps stop. The scroll offset puts the rectangle's middle row in the middle of the pane.
void TestWaveCommandRules::rectangleZoom_data()
{
    QTest::addColumn<QPoint>("a");
    QTest::addColumn<QPoint>("b");
    QTest::addColumn<int>("vScroll");
    QTest::addColumn<double>("timeZoom");
    QTest::addColumn<double>("anaZoom");
    QTest::addColumn<double>("expectedTime");
    QTest::addColumn<double>("expectedAna");
    // A value streamed into a row must have exactly the column's type, which is why the computed
    // double offsets below are wrapped in int().
    QTest::addColumn<int>("expectedV");
    // Pane 800 x 400.
    // Half the width at zoom 1: k = 2. Full height at analogue zoom 1: 1;
    // v = (0 + 200) x 1 - 200 = 0.
    QTest::newRow("half width at 1") << QPoint(100, 0) << QPoint(500, 400) << 0 << 1.0 << 1.0
                                     << 2.0 << 1.0 << 0;
    // 0.4 of the width: k = 2.5, truncated to 2; corners given the other way round.
    QTest::newRow("0.4 width at 1") << QPoint(420, 400) << QPoint(100, 0) << 0 << 1.0 << 1.0
                                    << 2.0 << 1.0 << 0;
    // Zoom 1/2, the full width: k = 1/2, 1 / trunc(800 / 400) = 1/2.
    QTest::newRow("full width at 1/2") << QPoint(0, 0) << QPoint(800, 400) << 0 << 0.5 << 1.0
                                       << 0.5 << 1.0 << 0;
    // Zoom 1/2, 0.8 of the width: 1 / trunc(640 / 400) = 1 / trunc(1.6) = 1.
    QTest::newRow("0.8 width at 1/2") << QPoint(0, 0) << QPoint(640, 400) << 0 << 0.5 << 1.0
                                      << 1.0 << 1.0 << 0;
    // A click: zero width and height.
    QTest::newRow("click") << QPoint(300, 120) << QPoint(300, 120) << 0 << 1.0 << 1.0
                           << 1.0 / 32.0 << 20.0 << int((0 + 120) * 20.0 / 1.0 - 200);
    // k = 8 x 800 / 100 = 64, at most 16.
    QTest::newRow("capped at 16") << QPoint(0, 0) << QPoint(100, 400) << 0 << 8.0 << 1.0
                                  << 16.0 << 1.0 << 0;
    // 1 / trunc(800 / (800 / 64)) = 1/64, raised to 1/32.
    QTest::newRow("raised to 1/32") << QPoint(0, 0) << QPoint(800, 400) << 0 << 1.0 / 64.0
                                    << 1.0 << 1.0 / 32.0 << 1.0 << 0;
    // Analogue: 2 x 400 / 100 = 8; middle y 150, v 50: (50 + 150) x 8 / 2 - 200 = 600.
    QTest::newRow("analogue zoom and offset") << QPoint(0, 100) << QPoint(400, 200) << 50 << 1.0
                                              << 2.0 << 2.0 << 8.0 << 600;
    // 1 x 400 / 10 = 40, at most 20.
    QTest::newRow("analogue capped at 20") << QPoint(0, 100) << QPoint(400, 110) << 0 << 1.0
                                           << 1.0 << 2.0 << 20.0 << int(105 * 20.0 - 200);
    // No lower limit on the analogue zoom: 0.5 x 400 / 400.
    QTest::newRow("analogue below 1") << QPoint(0, 0) << QPoint(400, 400) << 0 << 1.0 << 0.5
                                      << 2.0 << 0.5 << 0;
}

void TestWaveCommandRules::rectangleZoom()
{
    QFETCH(QPoint, a);
    QFETCH(QPoint, b);
    QFETCH(int, vScroll);
    QFETCH(double, timeZoom);
    QFETCH(double, anaZoom);
    QFETCH(double, expectedTime);
    QFETCH(double, expectedAna);
    QFETCH(int, expectedV);
    // 800 x 400 is the pane size the table's numbers were worked out for. Changing it here means
    // recalculating the expected values.
    const RectZoom zoom = ZoomToRect(a, b, 800, 400, vScroll, timeZoom, anaZoom);
    // A click with zero width and height counts as valid too: it gives time zoom 1/32, analogue
    // zoom 20 and offset 120 x 20 - 200 = 2200.
    QVERIFY(zoom.valid);
    QCOMPARE(zoom.timeZoom, expectedTime);
    QCOMPARE(zoom.anaZoom, expectedAna);
    QCOMPARE(zoom.vScroll, expectedV);
}

void TestWaveCommandRules::lineDateTimeRoundTrip_data()
{
    QTest::addColumn<QDateTime>("trigger");
    QTest::addColumn<double>("lineTime");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("ms");
    // Half a second before midnight, so 600 ms is enough to change the date: 23:59:59.500 + 0.600
    // s is 00:00:00.100 on the next day.
    const QDateTime lateEvening(QDate(2020, 3, 1), QTime(23, 59, 59, 500), Qt::LocalTime);
    QTest::newRow("after midnight") << lateEvening << 600.7 << QDate(2020, 3, 2) << QTime(0, 0, 0)
                                    << 100;
    QTest::newRow("before the trigger") << lateEvening << -50.3 << QDate(2020, 3, 1)
                                        << QTime(23, 59, 59) << 450;
    QTest::newRow("at the trigger") << lateEvening << 0.9 << QDate(2020, 3, 1)
                                    << QTime(23, 59, 59) << 500;
    const QDateTime morning(QDate(2021, 6, 15), QTime(8, 0, 0), Qt::LocalTime);
    // 90061001 ms is one day, one hour, one minute, one second and one millisecond.
    QTest::newRow("a day and more") << morning << 90061001.0 << QDate(2021, 6, 16)
                                    << QTime(9, 1, 1) << 1;
    // 28800001 ms is eight hours and one millisecond, just enough to step back over midnight from
    // 08:00.
    QTest::newRow("before midnight the day before") << morning << -28800001.0
                                                    << QDate(2021, 6, 14) << QTime(23, 59, 59)
                                                    << 999;
}

void TestWaveCommandRules::lineDateTimeRoundTrip()
{
    QFETCH(QDateTime, trigger);
    QFETCH(double, lineTime);
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(int, ms);
    const LineDateTime shown = ToLineDateTime(trigger, lineTime);
    QCOMPARE(shown.date, date);
    QCOMPARE(shown.time, time);
    QCOMPARE(shown.ms, ms);
    // Back to the whole milliseconds of the line.
    QCOMPARE(FromLineDateTime(trigger, shown.date, shown.time, shown.ms),
             qint64(std::trunc(lineTime)));
}

// The milliseconds are added to the time as a plain offset, so values outside 0..999 carry into
// the seconds or borrow from them.
void TestWaveCommandRules::lineDateTimeAcceptsAnyMilliseconds()
{
    const QDateTime trigger(QDate(2020, 1, 1), QTime(12, 0, 0, 250), Qt::LocalTime);
    // 12:00:01 + 1500 ms is 12:00:02.500, 2250 ms after the trigger.
    QCOMPARE(FromLineDateTime(trigger, QDate(2020, 1, 1), QTime(12, 0, 1), 1500), qint64(2250));
    // 12:00:00 less 250 ms is 11:59:59.750, which is 500 ms before the trigger at 12:00:00.250.
    QCOMPARE(FromLineDateTime(trigger, QDate(2020, 1, 1), QTime(12, 0, 0), -250), qint64(-500));
    // Without a trigger date-time the arithmetic still round-trips.
    const LineDateTime shown = ToLineDateTime(QDateTime(), 1234.0);
    QCOMPARE(FromLineDateTime(QDateTime(), shown.date, shown.time, shown.ms), qint64(1234));
}

// The Q_OBJECT class stands in this source file, so the moc output has to be included after it;
// without that its meta-object would be undefined at link time.
QUILL_TEST_MAIN(TestWaveCommandRules)
#include "tst_wavecommands_rules.moc"
