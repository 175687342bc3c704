/*
 * Checks the texts that CursorTexts builds for the cursor lines B and C: the strip rows, the
 * sample and time difference, the status line with a date-time, and the delta. Most checks are
 * table-driven: a data slot lists inputs beside the exact expected string, and the matching test
 * feeds them in and compares. The strip and difference tests pass their inputs through the fields
 * of a CWaveShowAttr, while the status and delta tests pass plain values.
 */
#include <QtTest>
#include <memory>

#include "cursortexts.h"
#include "cwaveshowattr.h"
#include "quilltest.h"

using namespace CursorTexts;

// Qt Test runs a slot once for each row that the slot of the same name plus _data adds;
// differenceText has no such slot and runs once.
class TestCursorTexts : public QObject
{
    Q_OBJECT
private slots:
    void stripRows_data();
    void stripRows();
    void differenceText();
    void lineStatusText_data();
    void lineStatusText();
    void deltaText_data();
    void deltaText();
};

void TestCursorTexts::stripRows_data()
{
    // QFETCH looks columns up by name and type, so a renamed or retyped column must change in
    // stripRows too.
    QTest::addColumn<double>("bSample");
    QTest::addColumn<double>("bTime");
    QTest::addColumn<double>("cSample");
    QTest::addColumn<double>("cTime");
    QTest::addColumn<double>("trigger");
    QTest::addColumn<QString>("bText");
    QTest::addColumn<QString>("cText");

    QTest::newRow("B before, C after the trigger")
        << 120.1 << -5.6 << 260.1 << 22.4 << 0.0
        << "Line B:Dot No.=120,Absolute Timestamp=-5,Relative Time Difference=5,"
        << "Line C:Dot No.=260,Absolute Timestamp=22,Relative Time Difference=22,";
    QTest::newRow("both at the trigger")
        << 0.0 << 0.0 << 0.0 << 0.0 << 0.0
        << "Line B:Dot No.=0,Absolute Timestamp=0,Relative Time Difference=0,"
        << "Line C:Dot No.=0,Absolute Timestamp=0,Relative Time Difference=0,";
    // Truncation toward zero: -0.9 is 0, 12.9 is 12.
    QTest::newRow("truncation toward zero")
        << 3.0 << -0.9 << 7.0 << 12.9 << 0.0
        << "Line B:Dot No.=3,Absolute Timestamp=0,Relative Time Difference=0,"
        << "Line C:Dot No.=7,Absolute Timestamp=12,Relative Time Difference=12,";
    // B subtracts whole milliseconds |10 - 0| = 10; C truncates the exact
    // difference trunc(10.2 - 0.7) = 9.
    QTest::newRow("distances differ by rule")
        << 1.0 << 10.2 << 2.0 << 10.2 << 0.7
        << "Line B:Dot No.=1,Absolute Timestamp=10,Relative Time Difference=10,"
        << "Line C:Dot No.=2,Absolute Timestamp=10,Relative Time Difference=9,";
}

void TestCursorTexts::stripRows()
{
    QFETCH(double, bSample);
    QFETCH(double, bTime);
    QFETCH(double, cSample);
    QFETCH(double, cTime);
    QFETCH(double, trigger);
    auto attr = std::make_unique<CWaveShowAttr>();
    attr->m_lineBSample = bSample;
    attr->m_lineBTime = bTime;
    attr->m_lineCSample = cSample;
    attr->m_lineCTime = cTime;
    attr->m_triggerLineTime = trigger;

    const StripRow b = LineBRow(*attr);
    QCOMPARE(b.sample, int(bSample));
    QCOMPARE(b.time, int(bTime));
    QCOMPARE(b.distance, qAbs(int(bTime) - int(trigger)));
    const StripRow c = LineCRow(*attr);
    QCOMPARE(c.sample, int(cSample));
    QCOMPARE(c.time, int(cTime));
    // C subtracts first and truncates last, the reverse of B. With a trigger of 0 both orders
    // agree, so only the row with trigger 0.7 tells them apart.
    QCOMPARE(c.distance, int(qAbs(cTime - trigger)));

    QTEST(LineBStripText(*attr), "bText");
    QTEST(LineCStripText(*attr), "cText");
}

void TestCursorTexts::differenceText()
{
    auto attr = std::make_unique<CWaveShowAttr>();
    attr->m_lineBSample = 260.1;
    attr->m_lineBTime = 22.4;
    attr->m_lineCSample = 120.1;
    attr->m_lineCTime = -5.6;
    // B lies after C here, so both differences are positive: 260.1 - 120.1 gives 140 samples and
    // 22.4 - (-5.6) gives 28 ms.
    QCOMPARE(LineDifferenceText(*attr), QStringLiteral("Dot Difference=140,Time Difference=28"));
}

void TestCursorTexts::lineStatusText_data()
{
    QTest::addColumn<double>("time");
    QTest::addColumn<QString>("expected");
    // The trigger is at 2024-03-01 10:00:00.250.
    QTest::newRow("at the trigger") << 0.0 << "Line B: 2024-03-01 10:00:00.250";
    QTest::newRow("12.9 ms adds 12 ms") << 12.9 << "Line B: 2024-03-01 10:00:00.262";
    // -300.6 truncates to -300, and .250 less 300 ms is 09:59:59.950; rounding down would give
    // .949.
    QTest::newRow("before the trigger") << -300.6 << "Line B: 2024-03-01 09:59:59.950";
    QTest::newRow("a day later") << 86400000.0 << "Line B: 2024-03-02 10:00:00.250";
}

void TestCursorTexts::lineStatusText()
{
    QFETCH(double, time);
    // UTC has no daylight saving changes, so adding milliseconds shifts the clock time by exactly
    // that amount.
    const QDateTime trigger(QDate(2024, 3, 1), QTime(10, 0, 0, 250), Qt::UTC);
    QTEST(LineStatusText(QStringLiteral("Line B"), trigger, time), "expected");
    QCOMPARE(LineDateTime(trigger, time), trigger.addMSecs(qint64(time)));
}

void TestCursorTexts::deltaText_data()
{
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    QTest::addColumn<QString>("expected");
    QTest::newRow("C after B") << -5.6 << 22.4 << "Delta: 28ms";
    QTest::newRow("C before B") << 22.4 << -5.6 << "Delta: -28ms";
    QTest::newRow("same time") << 7.0 << 7.0 << "Delta: 0ms";
    // The delta is C minus B and keeps its fraction, unlike the truncated line times: 0.25 - 1.5 =
    // -1.25.
    QTest::newRow("fractions") << 1.5 << 0.25 << "Delta: -1.25ms";
}

void TestCursorTexts::deltaText()
{
    QFETCH(double, b);
    QFETCH(double, c);
    QTEST(DeltaText(b, c), "expected");
}

QUILL_TEST_MAIN(TestCursorTexts)
#include "tst_cursortexts.moc"
