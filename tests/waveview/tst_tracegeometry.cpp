#include <QtTest>

#include "ccomtradefile.h"
#include "quilltest.h"
#include "tracegeometry.h"

using namespace TraceGeometry;

// The sample geometry the panes use to touch only visible samples, checked
// against a plain walk (the pixel rule itself is the record's time base,
// tested in tst_timebase).
class TestTraceGeometry : public QObject
{
    Q_OBJECT
private slots:
    void inverseOfSpan_data();
    void inverseOfSpan();
    void visibleSamplesMatchWalk_data();
    void visibleSamplesMatchWalk();
    void nextColumn_data();
    void nextColumn();
    void columnExtremes_data();
    void columnExtremes();

private:
    static void Spacings();
};

namespace {

std::unique_ptr<CComtradeFile> MixedRecord(double width, double zoom)
{
    auto record = std::make_unique<CComtradeFile>();
    record->m_rateCount = 3;
    record->m_sampleRates = {1000.0, 50.0, 4000.0};
    record->m_sampleCounts = {37, 5, 101};
    record->m_firstSampleOffset = -20;
    record->m_showAttr.m_sampleWidth = width;
    record->m_showAttr.m_zoomX = zoom;
    return record;
}

} // namespace

void TestTraceGeometry::Spacings()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("zoom");
    QTest::newRow("2 at 1") << 2.0 << 1.0;
    QTest::newRow("2 at 16") << 2.0 << 16.0;
    QTest::newRow("2 at 1/2") << 2.0 << 0.5;
    QTest::newRow("2 at 1/32") << 2.0 << 0.03125;
    QTest::newRow("3 at 1/8") << 3.0 << 0.125;
    QTest::newRow("1.4 at 0.3") << 1.4 << 0.3;
    QTest::newRow("0.2 at 1") << 0.2 << 1.0; // rounds to no step: one pixel
    QTest::newRow("2.5 at 0.99999") << 2.5 << 0.99999;
}

void TestTraceGeometry::inverseOfSpan_data()
{
    Spacings();
}

void TestTraceGeometry::inverseOfSpan()
{
    QFETCH(double, width);
    QFETCH(double, zoom);
    const SampleSpacing spacing(width, zoom);
    for (qint64 x = -3; x < 400; ++x) {
        qint64 first = 0;
        while (spacing.Span(first) < x)
            ++first;
        qint64 last = -1;
        for (qint64 n = 0; spacing.Span(n) <= x; ++n)
            last = n;
        QCOMPARE(spacing.FirstAtOrAfter(x), first);
        QCOMPARE(spacing.LastAtOrBefore(x), last);
    }
    // Far into a long record the inverse is still exact.
    for (qint64 n : {999999LL, 1000000LL, 12345677LL}) {
        const qint64 x = spacing.Span(n);
        QVERIFY(spacing.Span(spacing.FirstAtOrAfter(x)) >= x);
        QVERIFY(spacing.FirstAtOrAfter(x) == 0 || spacing.Span(spacing.FirstAtOrAfter(x) - 1) < x);
        QVERIFY(spacing.Span(spacing.LastAtOrBefore(x)) <= x);
        QVERIFY(spacing.Span(spacing.LastAtOrBefore(x) + 1) > x);
    }
}

void TestTraceGeometry::visibleSamplesMatchWalk_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::newRow("start") << 2.0 << 1.0 << 0 << 50;
    QTest::newRow("inside second") << 2.0 << 1.0 << 75 << 80;
    QTest::newRow("across all") << 2.0 << 1.0 << 10 << 250;
    QTest::newRow("past the end") << 2.0 << 1.0 << 500 << 900;
    QTest::newRow("left of start") << 2.0 << 1.0 << -30 << -1;
    QTest::newRow("sub zoom") << 2.0 << 0.0625 << 1 << 6;
    QTest::newRow("sub zoom wide") << 3.0 << 0.3 << 4 << 40;
    QTest::newRow("zoom 16") << 2.0 << 16.0 << 100 << 1300;
    QTest::newRow("one pixel") << 2.0 << 1.0 << 74 << 74;
}

void TestTraceGeometry::visibleSamplesMatchWalk()
{
    QFETCH(double, width);
    QFETCH(double, zoom);
    QFETCH(int, left);
    QFETCH(int, right);
    auto record = MixedRecord(width, zoom);
    const SampleSpacing spacing(record->m_showAttr);
    for (const Segment& s : Segments(*record)) {
        // The walk: every sample whose x lies in [left, right].
        qint64 first = -1;
        qint64 end = -1;
        for (qint64 l = 0; l < s.count; ++l) {
            const qint64 x = record->SampleToX(int(s.firstSample + l));
            if (x >= left && x <= right) {
                if (first < 0)
                    first = l;
                end = l + 1;
            }
        }
        const SampleRange range = VisibleSamples(spacing, s, left, right);
        if (first < 0) {
            QVERIFY2(range.IsEmpty(), qPrintable(QString::number(s.index)));
        } else {
            QCOMPARE(range.first, first);
            QCOMPARE(range.end, end);
        }
    }
}

void TestTraceGeometry::nextColumn_data()
{
    Spacings();
}

void TestTraceGeometry::nextColumn()
{
    QFETCH(double, width);
    QFETCH(double, zoom);
    const SampleSpacing spacing(width, zoom);
    const qint64 end = 500;
    for (qint64 l = 0; l < end; ++l) {
        qint64 next = l + 1;
        while (next < end && spacing.Span(next) == spacing.Span(l))
            ++next;
        QCOMPARE(NextColumn(spacing, l, end), next);
    }
}

void TestTraceGeometry::columnExtremes_data()
{
    QTest::addColumn<QVector<int>>("values");
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<int>("minAt");
    QTest::addColumn<int>("maxAt");
    QTest::newRow("plain") << QVector<int>{4, 6, 1, 3, 9, 2, 5} << -100 << 100 << 2 << 4;
    QTest::newRow("first occurrence") << QVector<int>{3, 1, 1, 7, 7} << -100 << 100 << 1 << 3;
    QTest::newRow("single") << QVector<int>{5} << -100 << 100 << 0 << 0;
    QTest::newRow("limited") << QVector<int>{0, 50, 90, -90, -50} << -40 << 40 << 3 << 1;
    QTest::newRow("constant") << QVector<int>{2, 2, 2} << -100 << 100 << 0 << 0;
}

void TestTraceGeometry::columnExtremes()
{
    QFETCH(QVector<int>, values);
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(int, minAt);
    QFETCH(int, maxAt);
    const Extremes e = ColumnExtremes(values.constData(), values.size(), lo, hi);
    QCOMPARE(e.minAt, qint64(minAt));
    QCOMPARE(e.maxAt, qint64(maxAt));
}

QUILL_TEST_MAIN(TestTraceGeometry)
#include "tst_tracegeometry.moc"
