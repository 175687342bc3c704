/*
 * Compares entries of the phase, status and vector colour tables with fixed RGB values, one data
 * row per entry, so a reordered or altered table fails under the name of its row.
 */
#include <QtTest>

#include "quilltest.h"
#include "tracecolors.h"

class TestTraceColors : public QObject
{
    Q_OBJECT
private slots:
    void tables_data();
    void tables();
};

void TestTraceColors::tables_data()
{
    QTest::addColumn<QColor>("actual");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("phase A") << PhaseColors[0] << QColor(200, 0, 0);
    QTest::newRow("phase B") << PhaseColors[1] << QColor(0, 200, 0);
    QTest::newRow("phase C") << PhaseColors[2] << QColor(200, 200, 0);
    // The index is wrapped before the lookup: 4 % 3 = 1, the second entry.
    QTest::newRow("analogue 4 -> entry 1") << PhaseColors[4 % 3] << QColor(0, 200, 0);
    QTest::newRow("status 5 -> entry 2") << DgtPhaseColors[5 % 3] << QColor(200, 200, 0);
    QTest::newRow("vector 8") << VectorColors[8] << QColor(0, 0, 128);
    QTest::newRow("vector 9 wraps to 0") << VectorColors[9 % 9] << QColor(0, 170, 0);
    QTest::newRow("vector 3") << VectorColors[3] << QColor(128, 128, 128);
}

void TestTraceColors::tables()
{
    QFETCH(QColor, actual);
    QFETCH(QColor, expected);
    QCOMPARE(actual, expected);
    // All the traces must be fully opaque.
    QCOMPARE(actual.alpha(), 255);
}

QUILL_TEST_MAIN(TestTraceColors)
#include "tst_tracecolors.moc"
