#include <QCoreApplication>
#include <QtTest>

#include <cmath>
#include <limits>

#include "cuiseam.h"
#include "systemfrequency.h"
#include "timebase.h"

// The one time base every conversion goes through, the system frequency and
// the samples of one of its cycles, and the message seam without a window.
// This program runs without any display: it makes a plain QCoreApplication,
// and its test is registered with no platform plugin set.
class TestTimeBase : public QObject
{
    Q_OBJECT
private slots:
    void conversions_data();
    void conversions();
    void pastTheEnd();
    void emptyAndDegenerate();
    void seamWithoutWindowLogs();
    void systemFrequency_data();
    void systemFrequency();
    void cycleSamples_data();
    void cycleSamples();
};

namespace {

// Two segments: 40 samples at 1000 Hz (1 ms each), then 20 at 250 Hz (4 ms
// each); the first sample lies 10 ms before the trigger.
constexpr int kFirst = 40;
constexpr int kSecond = 20;
constexpr qint64 kOffset = -10;

TimeBase TwoSegments(double width, double zoom)
{
    return TimeBase({1000.0, 250.0}, {kFirst, kSecond}, 2, kOffset, PixelRule(width, zoom));
}

// Trigger-relative time of sample s, from the rates above.
qint64 TimeOf(int s)
{
    return s < kFirst ? kOffset + s : kOffset + kFirst + 4 * (s - kFirst);
}

} // namespace

void TestTimeBase::conversions_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("zoomLog2");
    for (int width = 1; width <= 4; ++width) {
        for (int p = -5; p <= 4; ++p)
            QTest::addRow("width %d, zoom 2^%d", width, p) << width << p;
    }
}

void TestTimeBase::conversions()
{
    QFETCH(int, width);
    QFETCH(int, zoomLog2);
    const double zoom = std::ldexp(1.0, zoomLog2);
    const TimeBase time = TwoSegments(width, zoom);

    // The pixel rule, worked out with integers: at zoom 1 and above a
    // sample takes width x zoom pixels; below it a run of n samples spans
    // floor(n x width x zoom) pixels, each segment measured from its start.
    auto span = [&](qint64 n) -> qint64 {
        if (zoomLog2 >= 0)
            return n * width * (qint64(1) << zoomLog2);
        return (n * width) >> -zoomLog2;
    };
    auto xOf = [&](int s) -> qint64 {
        return s < kFirst ? span(s) : span(kFirst) + span(s - kFirst);
    };

    QCOMPARE(time.TotalSamples(), qint64(kFirst + kSecond));
    QCOMPARE(time.TotalWidth(), span(kFirst + kSecond));
    QCOMPARE(time.SegmentStartX(1), span(kFirst));
    QCOMPARE(time.SegmentEndX(1), span(kFirst) + span(kSecond));
    QCOMPARE(time.SegmentStartTime(1), kOffset + kFirst);
    QCOMPARE(time.SegmentEndTime(1), kOffset + kFirst + 4 * kSecond);

    for (int s = 0; s < kFirst + kSecond; ++s) {
        const qint64 x = xOf(s);
        QCOMPARE(time.SampleToX(s), x);
        QCOMPARE(time.SampleToTime(s), TimeOf(s));
        QCOMPARE(time.SampleFromFirst(s), TimeOf(s) - kOffset);
        QCOMPARE(time.TimeToSample(double(TimeOf(s))), qint64(s));
        QCOMPARE(time.TimeToX(double(TimeOf(s))), x);
        // A click on x picks the first sample drawn there (the segment
        // boundary belongs to the first segment); its time is that sample's.
        int first = 0;
        while (xOf(first) != x)
            ++first;
        if (zoomLog2 >= 0 || width << (zoomLog2 + 5) >= 32)
            QCOMPARE(first, s); // at least one pixel per sample
        QCOMPARE(time.XToSample(x), double(first));
        QCOMPARE(time.XToTime(x), double(TimeOf(first)));
    }
}

void TestTimeBase::pastTheEnd()
{
    const TimeBase time = TwoSegments(2, 1.0);
    // The last sample (59) stands at 40 x 2 + 19 x 2 = 118; its time is
    // -10 + 40 + 19 x 4 = 106 and the record ends at 110 ms.
    QCOMPARE(time.TimeToX(110.0), 120);  // the end of the last sample's step
    QCOMPARE(time.TimeToX(111.0), 118);  // past the end: at the last sample
    QCOMPARE(time.TimeToX(1e9), 118);
    QCOMPARE(time.TimeToSample(111.0), 0);
    QCOMPARE(time.SampleToX(60), 0);
    QCOMPARE(time.SampleToTime(60), 0);
    QCOMPARE(time.SampleFromFirst(60), 0);
    QCOMPARE(time.XToSample(121), 0.0);
    QCOMPARE(time.TimeToX(std::nan("")), 0);
    // Before the first sample a time lies left of the record: 10 ms before
    // it is trunc(0.5 - 10) = -9 samples of 2 pixels.
    QCOMPARE(time.TimeToX(-20.0), -18);
}

void TestTimeBase::emptyAndDegenerate()
{
    const TimeBase empty;
    QCOMPARE(empty.TotalSamples(), 0);
    QCOMPARE(empty.TimeToX(5.0), 0);
    QCOMPARE(empty.SampleToX(0), 0);

    // Counts missing from the vector or negative hold no samples; a width
    // that rounds to nothing still gives one pixel per sample.
    const TimeBase odd({1000.0}, {-3}, 3, 0, PixelRule(0.2, 1.0));
    QCOMPARE(odd.TotalSamples(), 0);
    QCOMPARE(odd.SegmentEndTime(2), 0);
    QCOMPARE(PixelRule(0.2, 1.0).Span(7), 7);
    QCOMPARE(PixelRule(0.2, 0.5).Span(8), 4);
    // The full-zoom threshold: at 0.99999 each sample has its own step.
    QVERIFY(PixelRule(2.5, PixelRule::kFullZoom).FullZoom());
    QVERIFY(!PixelRule(2.5, 0.9999).FullZoom());
}

void TestTimeBase::seamWithoutWindowLogs()
{
    CUiSeam::install(nullptr);
    QTest::ignoreMessage(QtWarningMsg, "Title : a warning");
    QCOMPARE(ShowMessage(nullptr, CUiSeam::Warning, QStringLiteral("Title"),
                         QStringLiteral("a warning"), CUiSeam::Yes | CUiSeam::No, CUiSeam::No),
             int(CUiSeam::No));
    QTest::ignoreMessage(QtInfoMsg, "Info : done");
    QCOMPARE(ShowMessage(nullptr, CUiSeam::Information, QStringLiteral("Info"),
                         QStringLiteral("done")),
             int(CUiSeam::Ok));
    // Every question is cancelled.
    QVERIFY(CUiSeam::instance()->openFileName(nullptr, "c", "d", "f").isEmpty());
    QVERIFY(CUiSeam::instance()->saveFileName(nullptr, "c", "d", "f").isEmpty());
    QVERIFY(!CUiSeam::instance()->color(Qt::red, nullptr, "t").isValid());
    bool ok = true;
    CUiSeam::instance()->font(&ok, QFont(), nullptr, "t");
    QVERIFY(!ok);
    QCOMPARE(ExecDialog(nullptr), int(CUiSeam::Rejected));
}

void TestTimeBase::systemFrequency_data()
{
    QTest::addColumn<double>("lineFreq");
    QTest::addColumn<double>("hz");
    // The record's lf is taken from 10 to 1000 Hz; anything else is 50.
    QTest::newRow("50") << 50.0 << 50.0;
    QTest::newRow("60") << 60.0 << 60.0;
    QTest::newRow("16.7") << 16.7 << 16.7;
    QTest::newRow("10, lowest taken") << 10.0 << 10.0;
    QTest::newRow("1000, highest taken") << 1000.0 << 1000.0;
    QTest::newRow("9.99") << 9.99 << 50.0;
    QTest::newRow("1000.5") << 1000.5 << 50.0;
    QTest::newRow("missing (0)") << 0.0 << 50.0;
    QTest::newRow("negative") << -60.0 << 50.0;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 50.0;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 50.0;
}

void TestTimeBase::systemFrequency()
{
    QFETCH(double, lineFreq);
    QFETCH(double, hz);
    QCOMPARE(SystemFrequency::OfLineFrequency(lineFreq), hz);
}

void TestTimeBase::cycleSamples_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("down");    // floor(rate / hz)
    QTest::addColumn<int>("nearest"); // floor(rate / hz + 1/2)
    // At 50 Hz the two are rate / 50 and (rate + 25) / 50 in integers.
    QTest::newRow("1200 at 50") << 1200 << 50.0 << 24 << 24;
    QTest::newRow("1224 at 50") << 1224 << 50.0 << 24 << 24;
    QTest::newRow("1225 at 50") << 1225 << 50.0 << 24 << 25;
    QTest::newRow("1249 at 50") << 1249 << 50.0 << 24 << 25;
    QTest::newRow("1250 at 50") << 1250 << 50.0 << 25 << 25;
    QTest::newRow("49 at 50") << 49 << 50.0 << 0 << 1;
    QTest::newRow("24 at 50") << 24 << 50.0 << 0 << 0;
    QTest::newRow("1440 at 60") << 1440 << 60.0 << 24 << 24;
    QTest::newRow("3840 at 60") << 3840 << 60.0 << 64 << 64;
    // 83.33 samples a cycle.
    QTest::newRow("5000 at 60") << 5000 << 60.0 << 83 << 83;
    // 1030 / 60 = 17.17, 1050 / 60 = 17.5.
    QTest::newRow("1030 at 60") << 1030 << 60.0 << 17 << 17;
    QTest::newRow("1050 at 60") << 1050 << 60.0 << 17 << 18;
    QTest::newRow("29 at 60") << 29 << 60.0 << 0 << 0;
    QTest::newRow("30 at 60") << 30 << 60.0 << 0 << 1;
    // 1200 / 59.94 = 20.02.
    QTest::newRow("1200 at 59.94") << 1200 << 59.94 << 20 << 20;
    QTest::newRow("rate 0") << 0 << 60.0 << 0 << 0;
    QTest::newRow("negative rate") << -1200 << 50.0 << 0 << 0;
    // A frequency that is no frequency counts as 50 Hz.
    QTest::newRow("hz 0") << 1200 << 0.0 << 24 << 24;
    QTest::newRow("hz NaN") << 1200 << std::numeric_limits<double>::quiet_NaN() << 24 << 24;
}

void TestTimeBase::cycleSamples()
{
    QFETCH(int, rate);
    QFETCH(double, hz);
    QFETCH(int, down);
    QFETCH(int, nearest);
    QCOMPARE(SystemFrequency::CycleSamples(rate, hz), down);
    QCOMPARE(SystemFrequency::FilterCycleSamples(rate, hz), nearest);
    // At 50 Hz both are exactly the integer rules, for every rate up to
    // 100 kHz.
    if (rate == 1200 && hz == 50.0) {
        for (int r = 0; r <= 100000; ++r) {
            QCOMPARE(SystemFrequency::CycleSamples(r, 50.0), r / 50);
            QCOMPARE(SystemFrequency::FilterCycleSamples(r, 50.0), (r + 25) / 50);
        }
    }
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TestTimeBase tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_timebase.moc"
