/*
 * Checks array edits against tables of expected contents, and the RMS and phase calculation
 * against waves built from known angles. Each insert or remove row is written once as ints and
 * then converted to 64-bit values, bytes and bits, so four variants of an edit must agree. The
 * phase tests prefill the phase array with a negative number, which no expected phase equals, so a
 * slot left alone can be told from one written. The tests share no state: each builds its own
 * arrays.
 */
#include <QtTest>

#include <cmath>
#include <vector>

#include "ccomtradefile.h"
#include "quilltest.h"

// The insert and remove helpers of the unfolding, in all their forms, and
// the one-cycle magnitude and phase.
class TestPrepareHelpers : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs the slots by name: the one ending in _data fills a table, and the slot without
    // the suffix runs once for each row. Rename both together.
    void insertAfter_data();
    void insertAfter();
    void remove_data();
    void remove();
    void rmsPhaseOfSine();
    void rmsPhaseZeroAtSample();
    void rmsPhaseWritesNothing_data();
    void rmsPhaseWritesNothing();
    void rmsPhaseNoCrossing();
};

namespace {

const double kPi = 3.14159265358979323846;

QVector<qint64> To64(const QVector<int>& v)
{
    QVector<qint64> out;
    for (int x : v)
        out.append(x);
    return out;
}

// The elements must fit a char; the rows here use 1 to 9.
QByteArray ToBytes(const QVector<int>& v)
{
    QByteArray out;
    for (int x : v)
        out.append(char(x));
    return out;
}

// Bits of the odd elements.
QBitArray ToBits(const QVector<int>& v)
{
    // Sized up front because setBit does not grow the array. 1, 2, 7, 8, 9, 3, 4 becomes 1 0 1 0 1
    // 1 0.
    QBitArray out(v.size());
    for (int i = 0; i < v.size(); ++i)
        out.setBit(i, v[i] % 2 != 0);
    return out;
}

} // namespace

void TestPrepareHelpers::insertAfter_data()
{
    QTest::addColumn<QVector<int>>("target");
    QTest::addColumn<QVector<int>>("inserted");
    // Index of the element that the new ones follow: -1 puts them in front, and an index past the
    // last, such as 7 with three elements, appends them.
    QTest::addColumn<int>("p");
    QTest::addColumn<QVector<int>>("expected");
    QTest::newRow("after first") << QVector<int>{1, 2, 3} << QVector<int>{9} << 0
                                 << QVector<int>{1, 9, 2, 3};
    QTest::newRow("in front") << QVector<int>{1, 2, 3} << QVector<int>{9} << -1
                              << QVector<int>{9, 1, 2, 3};
    QTest::newRow("after last") << QVector<int>{1, 2, 3} << QVector<int>{9} << 2
                                << QVector<int>{1, 2, 3, 9};
    QTest::newRow("past the end") << QVector<int>{1, 2, 3} << QVector<int>{9, 8} << 7
                                  << QVector<int>{1, 2, 3, 9, 8};
    QTest::newRow("several in the middle") << QVector<int>{1, 2, 3, 4} << QVector<int>{7, 8, 9}
                                           << 1 << QVector<int>{1, 2, 7, 8, 9, 3, 4};
    QTest::newRow("into empty") << QVector<int>{} << QVector<int>{5, 6} << 0
                                << QVector<int>{5, 6};
    QTest::newRow("nothing inserted") << QVector<int>{1, 2} << QVector<int>{} << 0
                                      << QVector<int>{1, 2};
}

void TestPrepareHelpers::insertAfter()
{
    QFETCH(QVector<int>, target);
    QFETCH(QVector<int>, inserted);
    QFETCH(int, p);
    QFETCH(QVector<int>, expected);

    // The helpers edit in place, so each variant starts from its own copy of the row's target.
    QVector<int> a = target;
    QVERIFY(VecInsertAfter(a, inserted, p));
    QCOMPARE(a, expected);

    QVector<qint64> b = To64(target);
    QVERIFY(VecInsertAfter(b, To64(inserted), p));
    QCOMPARE(b, To64(expected));

    QByteArray c = ToBytes(target);
    QVERIFY(InsertBytes(c, ToBytes(inserted), p));
    QCOMPARE(c, ToBytes(expected));

    QBitArray d = ToBits(target);
    QVERIFY(InsertBits(d, ToBits(inserted), p));
    QCOMPARE(d, ToBits(expected));
}

void TestPrepareHelpers::remove_data()
{
    QTest::addColumn<int>("p");
    QTest::addColumn<int>("n");
    QTest::addColumn<QVector<int>>("expected");
    // From 1, 2, 3, 4, 5.
    QTest::newRow("last one") << 4 << 1 << QVector<int>{1, 2, 3, 4};
    // The count is cut to what is left: from index 2 of five elements only 3 remain, so 10 removes
    // 3.
    QTest::newRow("past the end") << 2 << 10 << QVector<int>{1, 2};
    // A negative position is not moved up to 0: nothing is removed, not even the first element.
    QTest::newRow("negative position") << -1 << 2 << QVector<int>{1, 2, 3, 4, 5};
    QTest::newRow("position past the end") << 5 << 1 << QVector<int>{1, 2, 3, 4, 5};
    QTest::newRow("no count") << 1 << 0 << QVector<int>{1, 2, 3, 4, 5};
    QTest::newRow("negative count") << 1 << -3 << QVector<int>{1, 2, 3, 4, 5};
    QTest::newRow("middle") << 1 << 2 << QVector<int>{1, 4, 5};
    QTest::newRow("first") << 0 << 1 << QVector<int>{2, 3, 4, 5};
    QTest::newRow("exactly to the end") << 3 << 2 << QVector<int>{1, 2, 3};
}

void TestPrepareHelpers::remove()
{
    QFETCH(int, p);
    QFETCH(int, n);
    QFETCH(QVector<int>, expected);
    const QVector<int> target = {1, 2, 3, 4, 5};

    QVector<int> a = target;
    // True is expected for the rows that remove nothing too, so the result does not tell whether
    // the array changed.
    QVERIFY(VecRemove(a, p, n));
    QCOMPARE(a, expected);

    QVector<qint64> b = To64(target);
    QVERIFY(VecRemove(b, p, n));
    QCOMPARE(b, To64(expected));

    QByteArray c = ToBytes(target);
    QVERIFY(RemoveBytes(c, p, n));
    QCOMPARE(c, ToBytes(expected));

    QBitArray d = ToBits(target);
    QVERIFY(RemoveBits(d, p, n));
    QCOMPARE(d, ToBits(expected));
}

// A sine of amplitude A over whole cycles: the one-cycle RMS is A / sqrt2
// everywhere, and the phase counts the degrees since the rising zero.
void TestPrepareHelpers::rmsPhaseOfSine()
{
    const int n = 96;
    const double amp = 5.0;
    // Not a multiple of the 15 degree step, so no sample falls on a zero: the rising crossing lies
    // between 355 and 10 degrees and has to be interpolated.
    const double start = 40.0; // degrees at sample 0
    std::vector<double> v(n);
    for (int i = 0; i < n; ++i)
        v[size_t(i)] = amp * std::sin((start + 15.0 * i) * kPi / 180.0);
    std::vector<double> mag(n, -1.0);
    std::vector<double> phase(n, -1.0);
    CalcRmsPhase(v.data(), n, 1200, mag.data(), phase.data());
    for (int i = 0; i < n; ++i) {
        QVERIFY(std::fabs(mag[size_t(i)] - amp / std::sqrt(2.0)) < 1e-9);
        // Linear interpolation between samples 15 degrees apart is close to
        // the true angle, and exact at multiples of 90 degrees.
        const int at = i < 24 ? i + 24 : i;
        const double truth = std::fmod(start + 15.0 * at, 360.0);
        // The plain difference is enough because the true angles run from 10 to 355 degrees, never
        // within 1 degree of the jump from 360 to 0.
        QVERIFY2(std::fabs(phase[size_t(i)] - truth) < 1.0,
                 qPrintable(QStringLiteral("%1: %2 vs %3").arg(i).arg(phase[size_t(i)]).arg(truth)));
    }
    // The first cycle repeats the second.
    for (int i = 0; i < 24; ++i) {
        QCOMPARE(mag[size_t(i)], mag[size_t(i) + 24]);
        QCOMPARE(phase[size_t(i)], phase[size_t(i) + 24]);
    }
}

// At 1200 Hz, a rising sine exactly 0 at sample i: phase 0 there, and 15
// degrees (one sample past the crossing) at i + 1.
void TestPrepareHelpers::rmsPhaseZeroAtSample()
{
    const int n = 60;
    std::vector<double> v(n);
    // The zeros at samples 6, 30 and 54 are set outright, since sin of a rounded multiple of 2 pi
    // comes out as a tiny nonzero number that would shift the crossing.
    for (int i = 0; i < n; ++i)
        v[size_t(i)] = (i - 30) % 24 == 0 ? 0.0 : std::sin((i - 30) * 15.0 * kPi / 180.0);
    std::vector<double> mag(n, 0.0);
    std::vector<double> phase(n, -1.0);
    CalcRmsPhase(v.data(), n, 1200, mag.data(), phase.data());
    // QCOMPARE allows doubles a relative error only, so against 0.0 the phase must be exactly
    // zero.
    QCOMPARE(phase[30], 0.0);
    QCOMPARE(phase[31], 15.0);
    // On the falling half the sign adds 180 degrees: 13 samples past the
    // rising zero is one past the falling one.
    QCOMPARE(phase[43], 195.0);
}

void TestPrepareHelpers::rmsPhaseWritesNothing_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<unsigned int>("rate");
    QTest::newRow("no samples") << 0 << 1200u;
    QTest::newRow("rate below one sample a cycle") << 10 << 49u;
    // A 50 Hz cycle at 1200 Hz takes 24 samples, more than the 10 given.
    QTest::newRow("shorter than a cycle") << 10 << 1200u;
}

void TestPrepareHelpers::rmsPhaseWritesNothing()
{
    QFETCH(int, n);
    QFETCH(unsigned int, rate);
    // At least one element even for n = 0, so the pointers are valid and there is a slot to check;
    // the loop below therefore runs to v.size(), not n.
    std::vector<double> v(size_t(std::max(n, 1)), 1.0);
    std::vector<double> mag(v.size(), -7.0);
    std::vector<double> phase(v.size(), -7.0);
    CalcRmsPhase(v.data(), n, rate, mag.data(), phase.data());
    for (size_t i = 0; i < v.size(); ++i) {
        QCOMPARE(mag[i], -7.0);
        QCOMPARE(phase[i], -7.0);
    }
}

// A constant signal has no zero crossing: its phase is 0, its magnitude the
// constant.
void TestPrepareHelpers::rmsPhaseNoCrossing()
{
    // Two and a half cycles of 12 samples at 600 Hz. The RMS of -3 is sqrt(9) = 3, so the
    // magnitude loses the sign.
    const int n = 30;
    std::vector<double> v(n, -3.0);
    std::vector<double> mag(n, 0.0);
    std::vector<double> phase(n, -1.0);
    CalcRmsPhase(v.data(), n, 600, mag.data(), phase.data());
    for (int i = 0; i < n; ++i) {
        QVERIFY(std::fabs(mag[size_t(i)] - 3.0) < 1e-12);
        QCOMPARE(phase[size_t(i)], 0.0);
    }
}

QUILL_TEST_MAIN(TestPrepareHelpers)
#include "tst_prepare_helpers.moc"
