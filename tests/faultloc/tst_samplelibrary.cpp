// The sample-array library: the record's guards, the basic measurements,
// sequence components and harmonics, fault phase selection on the record's
// rows, fault location on the records, loop impedance and power, and the
// line direction check with its ranking.
//
// Signals are built here from closed forms (sines of known amplitude and
// phase, ramps, integer triangles) or by the location fixture (faults whose
// distance is known by construction); each expected value comes from the
// same formula, never from a run.

#include <QtTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "faultfixture.h"
#include "faultphaserule.h"
#include "locationfixture.h"
#include "quilltest.h"
#include "sampledirection.h"
#include "samplefaultphase.h"
#include "samplelocation.h"
#include "samplepower.h"
#include "samplerecord.h"
#include "samplesequence.h"

using FaultFixture::Fault;
Q_DECLARE_METATYPE(FaultFixture::Fault)

namespace {

constexpr double kPi = 3.14159265358979323846;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Clears the working record, sets count and rate (and the line frequency,
// 0 for a 50 Hz record unless given) and marks every result row and gap with
// NaN / a sentinel, so that a test sees what was written.
void Prepare(quint32 count, quint32 rate, double lineFreq = 0.0)
{
    SampleRecord& r = g_sampleRecord;
    r.sampleCount = count;
    r.sampleRate = rate;
    r.lineFreq = lineFreq;
    r.shiftEnabled = 0;
    r.shiftAngle = 0.0;
    for (auto& row : r.samples)
        std::fill(std::begin(row), std::end(row), 0.0);
    for (auto& row : r.results)
        std::fill(std::begin(row), std::end(row), kNaN);
    std::fill(std::begin(r.crossGaps), std::end(r.crossGaps), 77u);
}

// Sample row `row` from f(k) for k < count.
void Fill(int row, const std::function<double(int)>& f)
{
    const quint32 end = std::min(g_sampleRecord.sampleCount, quint32(kRowCapacity));
    for (quint32 k = 0; k < end; ++k)
        g_sampleRecord.samples[row][k] = f(int(k));
}

// Degrees per sample of 50 Hz at the rate.
double Step(double rate)
{
    return 2.0 * kPi * 50.0 / rate;
}

// Entries of a result row that are no longer NaN.
int Written(int row)
{
    int n = 0;
    for (double v : g_sampleRecord.results[row])
        n += std::isnan(v) ? 0 : 1;
    return n;
}

// Largest |results[row][i] - expected(i)| over i < count.
double MaxError(int row, const std::function<double(int)>& expected)
{
    double worst = 0.0;
    for (quint32 i = 0; i < g_sampleRecord.sampleCount; ++i)
        worst = std::max(worst, std::fabs(g_sampleRecord.results[row][i] - expected(int(i))));
    return worst;
}

} // namespace

class TestSampleLibrary : public QObject
{
    Q_OBJECT

private slots:
    void startsEmpty();
    void guards_data();
    void guards();
    void rmsPhaseOfSine();
    void phaseKeptWithoutCrossing();
    void frequencyOfSine();
    void frequencyOfRamp();
    void frequencyOfIntegerTriangle();
    void movingAverage();
    void findMinMax();

    void harmonicOrders_data();
    void harmonicOrders();
    void harmonicAmplitudes();
    void sixtyHertzRecord();
    void balancedSequences_data();
    void balancedSequences();
    void shiftSequencesInexactAtN20();
    void offsetChangesOnlyMeans();

    void recordFaultPhase_data();
    void recordFaultPhase();
    void residualRowsZero();
    void workingRows();
    void noStartWritesNothing();

    void singleEnded_data();
    void singleEnded();
    void singleEndedSameLoops();
    void singleEndedShift();
    void singleEndedBoundaries();
    void singleEndedNotComputed_data();
    void singleEndedNotComputed();
    void twoTerminal_data();
    void twoTerminal();
    void twoTerminalOwnSettings();
    void twoTerminalFactorFromM();
    void twoTerminalNotComputed();

    void power_data();
    void power();
    void powerDefinitions_data();
    void powerDefinitions();
    void powerWithoutVoltage();
    void powerGuards();
    void loopImpedance_data();
    void loopImpedance();
    void loopImpedanceShift();
    void loopRows_data();
    void loopRows();
    void loopOffset();
    void loopNothing();
    void loopWithoutCurrent();

    void lineDirectionRule_data();
    void lineDirectionRule();
    void lineFault_data();
    void lineFault();
    void lineNotChecked();
    void rankRefused();
    void rankLines();
};

void TestSampleLibrary::startsEmpty()
{
    QVERIFY(g_recordM == nullptr);
    QVERIFY(g_recordN == nullptr);
    for (SampleRecord* line : g_lineRecords)
        QVERIFY(line == nullptr);
}

void TestSampleLibrary::guards_data()
{
    QTest::addColumn<quint32>("count");
    QTest::addColumn<quint32>("rate");
    QTest::newRow("count above the rows") << 10001u << 1000u;
    QTest::newRow("rate 49") << 400u << 49u;
    QTest::newRow("less than two cycles") << 39u << 1000u;
    QTest::newRow("huge rate") << 400u << 4294967295u;
}

void TestSampleLibrary::guards()
{
    QFETCH(quint32, count);
    QFETCH(quint32, rate);
    Prepare(count, rate);
    Fill(0, [](int k) { return std::sin(0.3 * k) + 0.01 * k; });
    Fill(1, [](int k) { return std::cos(0.3 * k); });
    Fill(2, [](int k) { return -std::cos(0.3 * k); });
    CalcTableRmsPhase();
    CalcFrequency();
    CalcSequenceByShift();
    CalcSequenceByDft();
    CalcHarmonics(0);
    for (int row = 0; row < kResultRows; ++row)
        QCOMPARE(Written(row), 0);
    QCOMPARE(g_sampleRecord.crossGaps[5], 77u);
    // The moving average needs no cycle, only rows that hold the count.
    CalcMovingAverage(3);
    QCOMPARE(Written(0), count > quint32(kRowCapacity) ? 0 : int(count));
}

void TestSampleLibrary::rmsPhaseOfSine()
{
    // x = 3 sin(18k deg + 0.3 rad) at 1000 Hz: RMS 3 / sqrt 2 over every
    // whole cycle; the phase at i is the sine's own angle at i,
    // 18 i + 17.189 deg, folded into 0 .. 360.
    Prepare(400, 1000);
    Fill(0, [](int k) { return 3.0 * std::sin(Step(1000) * k + 0.3); });
    CalcTableRmsPhase();
    const double phase0 = 0.3 * 180.0 / kPi;
    for (int i = 0; i < 400; ++i) {
        QVERIFY2(std::fabs(g_sampleRecord.results[0][i] - 3.0 / std::sqrt(2.0)) < 1e-9,
                 qPrintable(QString::number(i)));
        const double expected = std::fmod(18.0 * i + phase0, 360.0);
        double diff = std::fabs(g_sampleRecord.results[1][i] - expected);
        diff = std::min(diff, 360.0 - diff);
        QVERIFY2(diff < 0.05, qPrintable(QStringLiteral("%1: %2 vs %3")
                                              .arg(i)
                                              .arg(g_sampleRecord.results[1][i])
                                              .arg(expected)));
    }
}

void TestSampleLibrary::phaseKeptWithoutCrossing()
{
    // A signal that never changes sign has no crossing: the phase row keeps
    // what stood there.
    Prepare(100, 1000);
    Fill(0, [](int k) { return 2.0 + std::sin(Step(1000) * k); });
    std::fill(g_sampleRecord.results[1], g_sampleRecord.results[1] + 100, 7.0);
    CalcTableRmsPhase();
    for (int i = 0; i < 100; ++i)
        QCOMPARE(g_sampleRecord.results[1][i], 7.0);
    // RMS of 2 + sin over a cycle: sqrt(4 + 1/2).
    QVERIFY(std::fabs(g_sampleRecord.results[0][50] - std::sqrt(4.5)) < 1e-9);
}

void TestSampleLibrary::frequencyOfSine()
{
    // 10 sin(18k deg + 0.3) at 1000 Hz: every half period is exactly 10
    // samples, so every crossing reads 50 Hz (the first one 50 by rule),
    // the samples between crossings too; after the last crossing of the
    // signal less its one-cycle mean, 0.
    const int n = 300;
    Prepare(n, 1000);
    Fill(0, [](int k) { return 10.0 * std::sin(Step(1000) * k + 0.3); });
    std::fill(g_sampleRecord.results[0], g_sampleRecord.results[0] + n, 9.0);
    CalcFrequency();
    const double* x = g_sampleRecord.samples[0];
    std::vector<double> y(n);
    for (int i = 20; i < n; ++i) {
        double s = 0.0;
        for (int k = i - 20; k < i; ++k)
            s += x[k];
        y[i] = x[i] - s / 20.0;
        QVERIFY(std::fabs(g_sampleRecord.results[1][i] - y[i]) < 1e-9);
    }
    for (int i = 0; i < 20; ++i)
        y[i] = y[i + 20];
    int last = 0;
    int crossings = 0;
    for (int i = 1; i < n; ++i) {
        if (y[i - 1] * y[i] < 0.0 || y[i] == 0.0) {
            ++crossings;
            if (last != 0) // the first crossing counts from sample 1
                QCOMPARE(g_sampleRecord.crossGaps[i], quint32(i - last));
            last = i;
        } else {
            QCOMPARE(g_sampleRecord.crossGaps[i], 0u);
        }
    }
    QVERIFY(crossings > 25 && last > n - 11);
    for (int i = 0; i <= last; ++i)
        QVERIFY2(std::fabs(g_sampleRecord.results[0][i] - 50.0) < 1e-9,
                 qPrintable(QString::number(i)));
    for (int i = last + 1; i < n; ++i)
        QCOMPARE(g_sampleRecord.results[0][i], 0.0);
}

void TestSampleLibrary::frequencyOfRamp()
{
    // x = k: less its one-cycle mean it is 10.5 throughout, no crossing.
    Prepare(100, 1000);
    Fill(0, [](int k) { return double(k); });
    std::fill(g_sampleRecord.results[0], g_sampleRecord.results[0] + 100, 9.0);
    CalcFrequency();
    QCOMPARE(g_sampleRecord.results[0][0], 50.0);
    QCOMPARE(g_sampleRecord.results[0][1], 50.0);
    for (int i = 2; i < 100; ++i)
        QCOMPARE(g_sampleRecord.results[0][i], 0.0);
    for (int i = 0; i < 100; ++i)
        QCOMPARE(g_sampleRecord.results[1][i], 10.5);
}

void TestSampleLibrary::frequencyOfIntegerTriangle()
{
    // 0, 1, .. 5, 4, .. 0, -1, .. -5, .. -1 (period 20, mean 0): exact zeros
    // every 10 samples, each a crossing of half period 9 + 0 + 1 = 10
    // samples, 50 Hz; not a saw-tooth between 0 and 50.
    const int n = 200;
    Prepare(n, 1000);
    Fill(0, [](int k) {
        const int p = k % 20;
        return double(p <= 5 ? p : p <= 15 ? 10 - p : p - 20);
    });
    CalcFrequency();
    int last = 0;
    for (int i = 1; i < n; ++i) {
        if (g_sampleRecord.samples[0][i] == 0.0)
            last = i;
    }
    QCOMPARE(last, 190);
    for (int i = 0; i <= last; ++i)
        QCOMPARE(g_sampleRecord.results[0][i], 50.0);
    for (int i = last + 1; i < n; ++i)
        QCOMPARE(g_sampleRecord.results[0][i], 0.0);
}

void TestSampleLibrary::movingAverage()
{
    Prepare(10, 1000);
    Fill(0, [](int k) { return double(k * k); });
    CalcMovingAverage(1);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(g_sampleRecord.results[0][i], double(i * i));
    // Window 3: (x(i) + x(i-1) + x(i-2)) / 3, fewer terms at the start.
    CalcMovingAverage(3);
    QCOMPARE(g_sampleRecord.results[0][0], 0.0);
    QCOMPARE(g_sampleRecord.results[0][1], 0.5);
    for (int i = 2; i < 10; ++i) {
        const double expected = (i * i + (i - 1) * (i - 1) + (i - 2) * (i - 2)) / 3.0;
        QVERIFY(std::fabs(g_sampleRecord.results[0][i] - expected) < 1e-12);
    }
    CalcMovingAverage(0);
    QCOMPARE(Written(0), 10);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(g_sampleRecord.results[0][i], 0.0);
}

void TestSampleLibrary::findMinMax()
{
    Prepare(8, 1000);
    const double row[8] = {1, 5, -2, 5, 3, -2, 0, 4};
    Fill(0, [&](int k) { return row[k]; });
    FindMinMax();
    QCOMPARE(g_sampleRecord.maxValue, 5.0);
    QCOMPARE(g_sampleRecord.maxIndex, 1u);
    QCOMPARE(g_sampleRecord.minValue, -2.0);
    QCOMPARE(g_sampleRecord.minIndex, 2u);

    // Empty row: the starting values stay.
    g_sampleRecord.sampleCount = 0;
    FindMinMax();
    QCOMPARE(g_sampleRecord.maxValue, -1e100);
    QCOMPARE(g_sampleRecord.minValue, 1e100);
    QCOMPARE(g_sampleRecord.maxIndex, 0u);
    QCOMPARE(g_sampleRecord.minIndex, 0u);

    // A count above the rows scans the rows only.
    Prepare(10001, 1000);
    g_sampleRecord.samples[0][kRowCapacity - 1] = 8.0;
    FindMinMax();
    QCOMPARE(g_sampleRecord.maxValue, 8.0);
    QCOMPARE(g_sampleRecord.maxIndex, quint32(kRowCapacity - 1));
}

// ---- Sequence components and harmonics ----

void TestSampleLibrary::harmonicOrders_data()
{
    QTest::addColumn<quint32>("rate");
    QTest::addColumn<int>("highest");
    // H = N / 2 below N = 41, else 20.
    QTest::newRow("N 20") << 1000u << 10;
    QTest::newRow("N 40") << 2000u << 20;
    QTest::newRow("N 41") << 2050u << 20;
    QTest::newRow("N 1") << 50u << 0;
}

void TestSampleLibrary::harmonicOrders()
{
    QFETCH(quint32, rate);
    QFETCH(int, highest);
    Prepare(200, rate);
    Fill(0, [](int k) { return 1.0 + std::sin(0.7 * k); });
    CalcHarmonics(0);
    for (int h = 0; h <= highest; ++h)
        QCOMPARE(Written(h), 200);
    QCOMPARE(Written(highest + 1), 0);
}

void TestSampleLibrary::harmonicAmplitudes()
{
    // 2 sin(18k deg + 0.4) at N = 20: amplitude 2 in row 1, about 0 in the
    // others; the real-part form follows the sine at the window's start,
    // i.e. the sine itself one cycle later.
    Prepare(200, 1000);
    Fill(0, [](int k) { return 2.0 * std::sin(Step(1000) * k + 0.4); });
    CalcHarmonics(0);
    QVERIFY(MaxError(1, [](int) { return 2.0; }) < 1e-9);
    for (int h = 2; h <= 10; ++h)
        QVERIFY2(MaxError(h, [](int) { return 0.0; }) < 1e-9, qPrintable(QString::number(h)));
    CalcHarmonics(1);
    QVERIFY(MaxError(1, [](int k) { return 2.0 * std::sin(Step(1000) * k + 0.4); }) < 1e-9);

    // 2 cos(pi k), the highest order at N = 20: its amplitude is 2 (the
    // cosines of the window are +-1, so the sum is 20 x 2 and takes the
    // weight 1 / N); in the real-part form it follows the signal.
    Fill(0, [](int k) { return 2.0 * std::cos(kPi * k); });
    CalcHarmonics(0);
    QVERIFY(MaxError(10, [](int) { return 2.0; }) < 1e-9);
    QVERIFY(MaxError(1, [](int) { return 0.0; }) < 1e-9);
    CalcHarmonics(1);
    QVERIFY(MaxError(10, [](int k) { return 2.0 * std::cos(kPi * k); }) < 1e-9);
}

void TestSampleLibrary::sixtyHertzRecord()
{
    // A record of a 60 Hz system (lineFreq 60) at 1200 Hz: one cycle is 20
    // samples, 18 degrees each. x = 3 sin(18k deg + 0.3): RMS 3 / sqrt 2 at
    // every sample; every half period is 10 samples, so the frequency reads
    // 60 Hz at and between the crossings and 60 at samples 0 and 1 (the
    // record's frequency, not 50); the harmonic rows give amplitude 3 at
    // order 1 (60 Hz) and about 0 at orders 2 .. 10 (120 .. 600 Hz).
    const auto x = [](int k) { return 3.0 * std::sin(2.0 * kPi * 60.0 * k / 1200.0 + 0.3); };
    Prepare(300, 1200, 60.0);
    Fill(0, x);
    CalcTableRmsPhase();
    QVERIFY(MaxError(0, [](int) { return 3.0 / std::sqrt(2.0); }) < 1e-9);

    Prepare(300, 1200, 60.0);
    Fill(0, x);
    CalcFrequency();
    QCOMPARE(g_sampleRecord.results[0][0], 60.0);
    QCOMPARE(g_sampleRecord.results[0][1], 60.0);
    // The last crossing lies within the last half period.
    for (int i = 0; i < 290; ++i)
        QVERIFY2(std::fabs(g_sampleRecord.results[0][i] - 60.0) < 1e-9,
                 qPrintable(QString::number(i)));

    Prepare(300, 1200, 60.0);
    Fill(0, x);
    CalcHarmonics(0);
    QVERIFY(MaxError(1, [](int) { return 3.0; }) < 1e-9);
    for (int h = 2; h <= 10; ++h)
        QVERIFY2(MaxError(h, [](int) { return 0.0; }) < 1e-9, qPrintable(QString::number(h)));
}

namespace {

// Balanced positive sequence of amplitude 10: A 10 cos(wk + 0.2), B 120 deg
// behind, C 120 deg ahead, plus an offset.
void FillBalanced(double rate, double offset)
{
    for (int p = 0; p < 3; ++p) {
        Fill(p, [=](int k) {
            return offset + 10.0 * std::cos(Step(rate) * k + 0.2 - p * 2.0 * kPi / 3.0);
        });
    }
}

double PhaseA(double rate, int k)
{
    return 10.0 * std::cos(Step(rate) * k + 0.2);
}

} // namespace

void TestSampleLibrary::balancedSequences_data()
{
    QTest::addColumn<bool>("byShift");
    QTest::addColumn<quint32>("rate");
    QTest::newRow("DFT N 20") << false << 1000u;
    QTest::newRow("DFT N 24") << false << 1200u;
    QTest::newRow("shift N 24") << true << 1200u;
}

void TestSampleLibrary::balancedSequences()
{
    // Zero and negative sequence 0, positive sequence equal to phase A
    // (within the rounding of the operator constant 0.8660254).
    QFETCH(bool, byShift);
    QFETCH(quint32, rate);
    Prepare(240, rate);
    FillBalanced(rate, 0.0);
    if (byShift)
        CalcSequenceByShift();
    else
        CalcSequenceByDft();
    QVERIFY(MaxError(0, [](int) { return 0.0; }) < 1e-6);
    QVERIFY(MaxError(2, [](int) { return 0.0; }) < 1e-6);
    QVERIFY(MaxError(1, [=](int k) { return PhaseA(rate, k); }) < 1e-6);
    if (byShift) {
        // Rows 3, 4, 5: the filtered phases, each equal to itself.
        for (int p = 0; p < 3; ++p) {
            QVERIFY(MaxError(3 + p, [=](int k) {
                        return 10.0 * std::cos(Step(rate) * k + 0.2 - p * 2.0 * kPi / 3.0);
                    }) < 1e-9);
        }
    } else {
        for (int p = 3; p < 6; ++p)
            QVERIFY(MaxError(p, [](int) { return 0.0; }) < 1e-9);
    }
}

void TestSampleLibrary::shiftSequencesInexactAtN20()
{
    // N = 20: the delays are 6 and 13 samples instead of 6.67 and 13.33, so
    // B comes 6 deg and C 12 deg early: row 1 is 10 (1 + e^j6 + e^j12) / 3
    // times phase A's phasor, off by up to 10 |(1 + e^j6 + e^j12) / 3 - 1|.
    Prepare(240, 1000);
    FillBalanced(1000, 0.0);
    CalcSequenceByShift();
    const double d = kPi / 180.0;
    const double re = (1.0 + std::cos(6 * d) + std::cos(12 * d)) / 3.0 - 1.0;
    const double im = (std::sin(6 * d) + std::sin(12 * d)) / 3.0;
    const double bound = 10.0 * std::hypot(re, im);
    QVERIFY(std::fabs(bound - 1.0455) < 1e-3);
    const double error = MaxError(1, [](int k) { return PhaseA(1000, k); });
    QVERIFY2(error <= bound + 1e-9 && error > 0.9 * bound, qPrintable(QString::number(error)));
}

void TestSampleLibrary::offsetChangesOnlyMeans()
{
    // The mean is removed before every transform: an offset of 5 on every
    // phase moves the mean rows by 5 and nothing else.
    const std::function<void()> ops[] = {CalcSequenceByShift, CalcSequenceByDft,
                                         [] { CalcHarmonics(0); }};
    const QVector<QVector<int>> meanRows = {{}, {3, 4, 5}, {0}};
    for (int op = 0; op < 3; ++op) {
        Prepare(240, 1200);
        FillBalanced(1200, 0.0);
        ops[op]();
        double plain[kResultRows][240];
        for (int row = 0; row < kResultRows; ++row)
            std::copy(g_sampleRecord.results[row], g_sampleRecord.results[row] + 240, plain[row]);
        FillBalanced(1200, 5.0);
        ops[op]();
        for (int row = 0; row < 13; ++row) {
            const double shift = meanRows[op].contains(row) ? 5.0 : 0.0;
            if (std::isnan(plain[row][0])) {
                QCOMPARE(Written(row), 0);
                continue;
            }
            QVERIFY2(MaxError(row, [&](int k) { return plain[row][k] + shift; }) < 1e-9,
                     qPrintable(QStringLiteral("operation %1 row %2").arg(op).arg(row)));
        }
    }
}

// ---- Fault phase selection on the record ----

namespace {

// The fixture's six series into rows 0 .. 5, their sums into rows 6 and 7
// (or zeros), and the computation's default thresholds: In 5, Un 57.7,
// start 0.1, factors 0.1, 0.1, 0.1, 1.5.
void FillFault(const FaultFixture::Signals& s, bool residuals = true)
{
    Prepare(quint32(s.size()), 1000);
    for (int row = 0; row < 6; ++row)
        Fill(row, [&](int k) { return s.rows[std::size_t(row)][std::size_t(k)]; });
    double (&x)[kSampleRows][kRowCapacity] = g_sampleRecord.samples;
    for (int k = 0; k < s.size(); ++k) {
        x[kRow3I0][k] = residuals ? x[0][k] + x[1][k] + x[2][k] : 0.0;
        x[kRow3U0][k] = residuals ? x[3][k] + x[4][k] + x[5][k] : 0.0;
    }
    SampleRecord& r = g_sampleRecord;
    r.ratedCurrent = 5.0;
    r.ratedVoltage = 57.7;
    r.startThreshold = 0.1;
    r.dI0Factor = 0.1;
    r.i0Factor = 0.1;
    r.u0Factor = 0.1;
    r.threePhaseFactor = 1.5;
}

const Fault kFaults[] = {Fault::AE, Fault::BE,  Fault::CE,  Fault::AB,  Fault::BC,
                         Fault::CA, Fault::ABE, Fault::BCE, Fault::CAE, Fault::ABC};

} // namespace

void TestSampleLibrary::recordFaultPhase_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("start");
    QTest::addColumn<double>("step");
    for (double step : {0.0, 0.01}) {
        for (int start : {150, 153, 157}) {
            for (Fault f : kFaults) {
                QTest::addRow("%s from %d step %g", qPrintable(FaultFixture::Label(f)), start,
                              step)
                    << f << start << step;
            }
        }
    }
}

void TestSampleLibrary::recordFaultPhase()
{
    // The fault types are known by construction; the selection on the
    // record's rows gives them, as the selection on arrays does.
    QFETCH(Fault, fault);
    QFETCH(int, start);
    QFETCH(double, step);
    const FaultFixture::Signals s = FaultFixture::Generate(fault, start, step);
    FillFault(s);
    const qint32 code = SelectRecordFaultPhase();
    QCOMPARE(code, FaultFixture::Code(fault));
    const quint32 onArrays = FaultPhaseRule::SelectFaultPhase(
        quint32(s.size()), 1000, s.ia().data(), s.ib().data(), s.ic().data(), s.ua().data(),
        s.ub().data(), s.uc().data(), 5.0, 57.7, 0.1, 0.1, 0.1, 0.1, 1.5);
    QCOMPARE(code, qint32(onArrays));
}

void TestSampleLibrary::residualRowsZero()
{
    // Without residual rows the earth test cannot fire: only the codes
    // without earth remain, and the faults between phases keep theirs.
    for (Fault f : kFaults) {
        FillFault(FaultFixture::Generate(f, 150), false);
        const qint32 code = SelectRecordFaultPhase();
        QVERIFY2(code == 0 || code == 4 || code == 5 || code == 6 || code == 10,
                 qPrintable(FaultFixture::Label(f)));
        if (!FaultFixture::Earth(f))
            QCOMPARE(code, FaultFixture::Code(f));
    }
}

void TestSampleLibrary::workingRows()
{
    // After a usable start t the working series stand in result rows 0 .. 8
    // for the samples up to t + 2N - 1, the first cycle repeating the
    // second; a measured residual current (here 1.1 times the sum) is used
    // as given. Expected values: the RMS and one-cycle changes summed here.
    FillFault(FaultFixture::Generate(Fault::AE, 150));
    for (int k = 0; k < 400; ++k)
        g_sampleRecord.samples[kRow3I0][k] *= 1.1;
    QCOMPARE(SelectRecordFaultPhase(), 1);
    const int N = 20;
    const int t = SampleLibrary::FindStart(g_sampleRecord);
    QCOMPARE(t, 153);
    const auto rms = [&](int row, int k) {
        double sum = 0.0;
        for (int j = k - N; j < k; ++j)
            sum += g_sampleRecord.samples[row][j] * g_sampleRecord.samples[row][j];
        return std::sqrt(sum / N);
    };
    const auto change = [&](int x, int y, int k) {
        const double* a = g_sampleRecord.samples[x];
        const double* b = g_sampleRecord.samples[y];
        return (a[k] - b[k]) - (a[k - N] - b[k - N]);
    };
    const int rmsRows[6] = {kRowIa, kRowIb, kRowIc, kRowUa, kRow3I0, kRow3U0};
    for (int k = 0; k < t + 2 * N; ++k) {
        const int m = k < N ? k + N : k; // the first cycle repeats the second
        for (int row = 0; row < 6; ++row)
            QVERIFY(std::fabs(g_sampleRecord.results[row][k] - rms(rmsRows[row], m)) < 1e-9);
        QVERIFY(std::fabs(g_sampleRecord.results[6][k] - change(0, 1, m)) < 1e-9);
        QVERIFY(std::fabs(g_sampleRecord.results[7][k] - change(1, 2, m)) < 1e-9);
        QVERIFY(std::fabs(g_sampleRecord.results[8][k] - change(2, 0, m)) < 1e-9);
    }
    for (int row = 0; row < 9; ++row)
        QCOMPARE(Written(row), t + 2 * N);
    QCOMPARE(Written(9), 0);
}

void TestSampleLibrary::noStartWritesNothing()
{
    // A healthy record, and a fault too late for two cycles after it.
    FillFault(FaultFixture::Generate(Fault::None, 150));
    QCOMPARE(SelectRecordFaultPhase(), 0);
    FillFault(FaultFixture::Generate(Fault::AE, 365));
    QCOMPARE(SelectRecordFaultPhase(), 0);
    for (int row = 0; row < kResultRows; ++row)
        QCOMPARE(Written(row), 0);
}

// ---- Fault location on the records ----

namespace {

namespace LF = LocationFixture;

// The line of the location cases: Z1 = 2.5 + j30, Z0 = 7.5 + j90 ohm,
// 100 km.
const LF::TestLine kLine;
const double kZ1 = std::hypot(kLine.r1, kLine.x1); // |Z1| = 30.1040 ohm

// The ends of the two-terminal cases and the line records.
SampleRecord g_endM;
SampleRecord g_endN;
SampleRecord g_lines[3];

// An end of the location fixture copied into a record: rows 0 .. 6 as the
// fixture has them (Ia, Ib, Ic, Ua, Ub, Uc, 3I0), row 7 the sum of the
// voltages; the line above, K 0, threshold 100 A, no shift; result rows
// marked with NaN.
void FillEnd(SampleRecord& r, const LF::End& e, double threshold = 100.0)
{
    r.sampleCount = e.count;
    r.sampleRate = e.rate;
    r.shiftEnabled = 0;
    r.shiftAngle = 0.0;
    for (auto& row : r.samples)
        std::fill(std::begin(row), std::end(row), 0.0);
    for (auto& row : r.results)
        std::fill(std::begin(row), std::end(row), kNaN);
    for (unsigned int k = 0; k < e.count; ++k) {
        for (int row = 0; row < 7; ++row)
            r.samples[row][k] = e.rows[std::size_t(row)][k];
        r.samples[kRow3U0][k] = e.rows[3][k] + e.rows[4][k] + e.rows[5][k];
    }
    r.r1 = kLine.r1;
    r.x1 = kLine.x1;
    r.r0 = kLine.r0;
    r.x0 = kLine.x0;
    r.lineLength = kLine.length;
    r.zeroSeqFactor = 0.0;
    r.startThreshold = threshold;
}

// The working record holding the load and then `fault`, 400 samples at
// 1000 Hz.
void FillSingle(const LF::Stage& fault, unsigned int count = 400)
{
    FillEnd(g_sampleRecord, LF::Sample({LF::Load(), fault}, 1000, count));
}

// The loop of a fault-type code as the location tests build it: phases x
// and y (y < 0 for an earth loop).
LF::Stage FaultOf(int x, int y, double from, double m, double rf)
{
    return y < 0 ? LF::EarthFault(x, from, m, rf, kLine) : LF::PhaseFault(x, y, from, m, rf, kLine);
}

struct Located
{
    double impedance = 7.0; // not 0: the operations set 0 themselves
    double distance = 7.0;
};

Located SingleEnded(int type)
{
    Located l;
    LocateFaultSingleEnded(type, l.impedance, l.distance);
    return l;
}

Located TwoTerminal(int type)
{
    Located l;
    LocateFaultTwoTerminal(type, l.impedance, l.distance);
    return l;
}

// The currents of a record (rows 0, 1, 2 and 3I0) with their sign turned.
void ReverseCurrents(SampleRecord& r)
{
    for (int row : {kRowIa, kRowIb, kRowIc, kRow3I0}) {
        for (quint32 k = 0; k < r.sampleCount; ++k)
            r.samples[row][k] = -r.samples[row][k];
    }
}

} // namespace

void TestSampleLibrary::singleEnded_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("rf");
    // Earth loops: the resistance drops out of Im(U conj I0), the distance
    // is m x 100 km and the impedance stays 0.
    QTest::newRow("A-E 30 %") << 1 << 0 << -1 << 0.3 << 0.0;
    QTest::newRow("A-E 30 % 10 ohm") << 1 << 0 << -1 << 0.3 << 10.0;
    QTest::newRow("B-E 70 % 5 ohm") << 2 << 1 << -1 << 0.7 << 5.0;
    QTest::newRow("C-E 45 % 2 ohm") << 3 << 2 << -1 << 0.45 << 2.0;
    // Phase loops: Z = m Z1 + rf k, the correction leaves m Z1: distance
    // m x 100 km and |Zf| = m |Z1| (12.0416 ohm at 40 %).
    QTest::newRow("AB bolted 40 %") << 4 << 0 << 1 << 0.4 << 0.0;
    QTest::newRow("AB 30 % 5 ohm") << 4 << 0 << 1 << 0.3 << 5.0;
    QTest::newRow("BC 60 % 10 ohm") << 5 << 1 << 2 << 0.6 << 10.0;
    QTest::newRow("CA 20 % 6 ohm") << 6 << 2 << 0 << 0.2 << 6.0;
}

void TestSampleLibrary::singleEnded()
{
    QFETCH(int, type);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(double, m);
    QFETCH(double, rf);
    FillSingle(FaultOf(x, y, 0.150, m, rf));
    QCOMPARE(SampleLibrary::FindStart(g_sampleRecord), 153);
    const Located l = SingleEnded(type);
    QVERIFY2(std::fabs(l.distance - 100.0 * m) < 1e-6, qPrintable(QString::number(l.distance, 'f', 9)));
    if (y < 0)
        QCOMPARE(l.impedance, 0.0);
    else
        QVERIFY(std::fabs(l.impedance - m * kZ1) < 1e-6);
    if (type == 4 && rf == 0.0)
        QVERIFY(std::fabs(l.impedance - 12.0416) < 5e-5);
    // The operation reads the record and writes none of it.
    for (int row = 0; row < kResultRows; ++row)
        QCOMPARE(Written(row), 0);
}

void TestSampleLibrary::singleEndedSameLoops()
{
    // Types 7 and 10 take the loop of 4, 8 that of 5, 9 that of 6.
    const int pairs[3][2] = {{0, 1}, {1, 2}, {2, 0}};
    const int same[3][3] = {{4, 7, 10}, {5, 8, 8}, {6, 9, 9}};
    for (int loop = 0; loop < 3; ++loop) {
        FillSingle(LF::PhaseFault(pairs[loop][0], pairs[loop][1], 0.150, 0.4, 0.0, kLine));
        const Located first = SingleEnded(same[loop][0]);
        QVERIFY(std::fabs(first.distance - 40.0) < 1e-6);
        for (int type : same[loop]) {
            const Located l = SingleEnded(type);
            QCOMPARE(l.distance, first.distance);
            QCOMPARE(l.impedance, first.impedance);
        }
    }
}

void TestSampleLibrary::singleEndedShift()
{
    // A 180 degree shift turns the currents (I and its fault component
    // alike): k = I2 / I stays, Z = U / I changes sign, so Zf does: the
    // distance reads -40 and |Zf| is unchanged, within the rounding of
    // 180 x 0.0174533 = pi + 1.3e-6.
    FillSingle(LF::PhaseFault(0, 1, 0.150, 0.4, 0.0, kLine));
    g_sampleRecord.shiftEnabled = 1;
    g_sampleRecord.shiftAngle = 180.0;
    const Located l = SingleEnded(4);
    QVERIFY2(std::fabs(l.distance + 40.0) < 1e-4, qPrintable(QString::number(l.distance, 'f', 9)));
    QVERIFY(std::fabs(l.impedance - 0.4 * kZ1) < 1e-4);
    // Only 1 switches the shift on.
    g_sampleRecord.shiftEnabled = 2;
    QVERIFY(std::fabs(SingleEnded(4).distance - 40.0) < 1e-6);
    // Currents recorded reversed are turned back by the shift.
    g_sampleRecord.shiftEnabled = 1;
    ReverseCurrents(g_sampleRecord);
    QVERIFY(std::fabs(SingleEnded(4).distance - 40.0) < 1e-4);
}

void TestSampleLibrary::singleEndedBoundaries()
{
    // The earliest start the scan can report is N + 3 (four exceedances
    // from sample N on): an earth fault from sample 19 starts at 23 and is
    // located; a phase loop needs its reference three cycles before the
    // window, t >= 2N - N/2 = 30: from sample 22 (start 25) it is not, from
    // sample 27 (start 30) it is.
    FillSingle(LF::EarthFault(0, 0.019, 0.3, 0.0, kLine));
    QCOMPARE(SampleLibrary::FindStart(g_sampleRecord), 23);
    QVERIFY(std::fabs(SingleEnded(1).distance - 30.0) < 1e-6);
    FillSingle(LF::PhaseFault(0, 1, 0.022, 0.3, 0.0, kLine));
    QCOMPARE(SampleLibrary::FindStart(g_sampleRecord), 25);
    const Located early = SingleEnded(4);
    QCOMPARE(early.distance, 0.0);
    QCOMPARE(early.impedance, 0.0);
    FillSingle(LF::PhaseFault(0, 1, 0.027, 0.3, 0.0, kLine));
    QVERIFY(std::fabs(SingleEnded(4).distance - 30.0) < 1e-6);
    // The window ends at t + 2N + N/2 - 1: start 153 needs 203 samples.
    FillSingle(LF::EarthFault(0, 0.150, 0.3, 0.0, kLine), 203);
    QVERIFY(std::fabs(SingleEnded(1).distance - 30.0) < 1e-6);
    FillSingle(LF::EarthFault(0, 0.150, 0.3, 0.0, kLine), 202);
    QCOMPARE(SingleEnded(1).distance, 0.0);
}

void TestSampleLibrary::singleEndedNotComputed_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("no start") << "healthy";
    QTest::newRow("start in the last two cycles") << "late";
    QTest::newRow("type 0") << "type 0";
    QTest::newRow("type 11") << "type 11";
    QTest::newRow("type -1") << "type -1";
    QTest::newRow("x1 0") << "x1 0";
    QTest::newRow("NaN voltage in the window") << "nan";
    QTest::newRow("count above the rows") << "count";
    QTest::newRow("rate 49") << "rate";
}

void TestSampleLibrary::singleEndedNotComputed()
{
    QFETCH(QString, what);
    FillSingle(what == "healthy" ? LF::Load()
               : what == "late"  ? LF::PhaseFault(0, 1, 0.365, 0.3, 0.0, kLine)
                                 : LF::PhaseFault(0, 1, 0.150, 0.3, 0.0, kLine));
    SampleRecord& r = g_sampleRecord;
    int type = 4;
    if (what.startsWith("type "))
        type = what.mid(5).toInt();
    else if (what == "x1 0")
        r.x1 = 0.0;
    else if (what == "nan")
        r.samples[kRowUa][190] = kNaN;
    else if (what == "count")
        r.sampleCount = 10001;
    else if (what == "rate")
        r.sampleRate = 49;
    const Located l = SingleEnded(type);
    QCOMPARE(l.distance, 0.0);
    QCOMPARE(l.impedance, 0.0);
}

void TestSampleLibrary::twoTerminal_data()
{
    QTest::addColumn<double>("m");
    QTest::addColumn<unsigned int>("rateN");
    QTest::addColumn<double>("startN");
    QTest::newRow("30 %, N at 1200 Hz 3.7 ms later") << 0.3 << 1200u << 0.0037;
    QTest::newRow("75 %, N at 1200 Hz 11.1 ms earlier") << 0.75 << 1200u << -0.0111;
    QTest::newRow("50 %, N at 1000 Hz 1.3 ms later") << 0.5 << 1000u << 0.0013;
}

void TestSampleLibrary::twoTerminal()
{
    // Once end N is aligned, D = m Z1 (IM + IN'): Zf = m Z1, distance
    // m x 100 km, impedance m |Z1|, for every loop of the balanced fault.
    QFETCH(double, m);
    QFETCH(unsigned int, rateN);
    QFETCH(double, startN);
    LF::End local, remote;
    LF::TwoEnds(m, rateN, startN, local, remote);
    FillEnd(g_endM, local);
    FillEnd(g_endN, remote);
    g_recordM = &g_endM;
    g_recordN = &g_endN;
    for (int type = 1; type <= 10; ++type) {
        const Located l = TwoTerminal(type);
        QVERIFY2(std::fabs(l.distance - 100.0 * m) < 1e-6,
                 qPrintable(QStringLiteral("type %1: %2").arg(type).arg(l.distance, 0, 'f', 9)));
        QVERIFY(std::fabs(l.impedance - m * kZ1) < 1e-6);
    }
    g_recordM = nullptr;
    g_recordN = nullptr;
}

void TestSampleLibrary::twoTerminalOwnSettings()
{
    LF::End local, remote;
    LF::TwoEnds(0.3, 1200, 0.0037, local, remote);
    FillEnd(g_endM, local);
    FillEnd(g_endN, remote, 500.0);
    g_recordM = &g_endM;
    g_recordN = &g_endN;
    // End N starts on its own threshold: 500 A still sees the fault, a
    // threshold no change reaches leaves N without a start.
    QVERIFY(std::fabs(TwoTerminal(10).distance - 30.0) < 1e-6);
    g_endN.startThreshold = 1e9;
    QCOMPARE(TwoTerminal(10).distance, 0.0);
    g_endN.startThreshold = 100.0;
    g_endM.startThreshold = 1e9;
    QCOMPARE(TwoTerminal(10).distance, 0.0);
    g_endM.startThreshold = 100.0;
    // The line constants come from M alone.
    g_endN.r1 = 99.0;
    g_endN.x1 = 1.0;
    g_endN.lineLength = 5.0;
    g_endN.zeroSeqFactor = 9.0;
    QVERIFY(std::fabs(TwoTerminal(10).distance - 30.0) < 1e-6);
    // Each end its own shift: M's currents reversed and turned back.
    ReverseCurrents(g_endM);
    QVERIFY(std::fabs(TwoTerminal(10).distance - 30.0) > 1.0);
    g_endM.shiftEnabled = 1;
    g_endM.shiftAngle = 180.0;
    QVERIFY(std::fabs(TwoTerminal(10).distance - 30.0) < 1e-3);
    g_recordM = nullptr;
    g_recordN = nullptr;
}

void TestSampleLibrary::twoTerminalFactorFromM()
{
    // The earth fault holds with I' = Ia + (2/3) 3I0 at both ends: K from
    // record M gives 40 km; K only on record N is not used.
    const double k = 2.0 / 3.0;
    LF::End local, remote;
    LF::TwoEndsEarthFault(k, 0.4, local, remote);
    FillEnd(g_endM, local);
    FillEnd(g_endN, remote);
    g_recordM = &g_endM;
    g_recordN = &g_endN;
    g_endM.zeroSeqFactor = k;
    const Located l = TwoTerminal(1);
    QVERIFY2(std::fabs(l.distance - 40.0) < 1e-6, qPrintable(QString::number(l.distance, 'f', 9)));
    QVERIFY(std::fabs(l.impedance - 0.4 * kZ1) < 1e-6);
    g_endM.zeroSeqFactor = 0.0;
    g_endN.zeroSeqFactor = k;
    QVERIFY(std::fabs(TwoTerminal(1).distance - 40.0) > 0.1);
    g_recordM = nullptr;
    g_recordN = nullptr;
}

void TestSampleLibrary::twoTerminalNotComputed()
{
    LF::End local, remote;
    LF::TwoEnds(0.3, 1200, 0.0037, local, remote);
    FillEnd(g_endM, local);
    FillEnd(g_endN, remote);
    const auto expectNothing = [](int type) {
        const Located l = TwoTerminal(type);
        return l.distance == 0.0 && l.impedance == 0.0;
    };
    // Null references.
    g_recordM = &g_endM;
    g_recordN = nullptr;
    QVERIFY(expectNothing(10));
    g_recordM = nullptr;
    g_recordN = &g_endN;
    QVERIFY(expectNothing(10));
    g_recordM = &g_endM;
    QVERIFY(!expectNothing(10));
    // Unknown types.
    for (int type : {0, 11, -1})
        QVERIFY(expectNothing(type));
    // A start within the last two cycles of M (153 >= 192 - 2N), a count
    // above the rows.
    g_endM.sampleCount = 192;
    QVERIFY(expectNothing(10));
    g_endM.sampleCount = 10001;
    QVERIFY(expectNothing(10));
    g_endM.sampleCount = 400;
    // No pre-fault cycle: a start below 2N (fault from sample 22, start 25).
    LF::TwoEnds(0.3, 1000, 0.0, local, remote, 0.022);
    FillEnd(g_endM, local);
    FillEnd(g_endN, remote);
    QVERIFY(expectNothing(10));
    g_recordM = nullptr;
    g_recordN = nullptr;
}

// ---- Loop impedance and power ----

namespace {

// A cos(w k + phase) at 50 Hz, phase in degrees.
double Cosine(double rate, double amplitude, double phaseDeg, int k)
{
    return amplitude * std::cos(Step(rate) * k + phaseDeg * kPi / 180.0);
}

// Largest |results[row][i] - value| over i < count.
double MaxOff(int row, double value)
{
    return MaxError(row, [=](int) { return value; });
}

} // namespace

void TestSampleLibrary::power_data()
{
    QTest::addColumn<bool>("threePhase");
    QTest::addColumn<int>("form");
    QTest::addColumn<double>("shift");
    // u = 100 cos wt, i = 10 cos(wt - 30): P = 1000 / 2 cos 30 = 433.013,
    // Q = Im(I conj U) / 2 = 500 sin(-30) = -250 (a lagging current gives
    // Q < 0), power factor cos 30 = 0.866; three balanced phases three
    // times P and Q.
    for (bool three : {false, true}) {
        for (int form : {0, 1, 5}) {
            for (double shift : {-1.0, 90.0}) {
                QTest::addRow("%s form %d shift %g", three ? "three phases" : "one phase", form,
                              shift)
                    << three << form << shift;
            }
        }
    }
}

void TestSampleLibrary::power()
{
    QFETCH(bool, threePhase);
    QFETCH(int, form);
    QFETCH(double, shift);
    Prepare(400, 1000);
    const int phases = threePhase ? 3 : 1;
    for (int p = 0; p < phases; ++p) {
        Fill(p, [=](int k) { return Cosine(1000, 100.0, -120.0 * p, k); });
        Fill(phases + p, [=](int k) { return Cosine(1000, 10.0, -30.0 - 120.0 * p, k); });
    }
    double P = phases * 500.0 * std::cos(kPi / 6.0);
    double Q = phases * 500.0 * std::sin(-kPi / 6.0);
    if (shift >= 0.0) {
        // (P, Q) turned by +theta, theta = shiftAngle x 3.14159265359 / 180:
        // at 90 degrees P becomes -Q = 250 and Q becomes P = 433.013.
        g_sampleRecord.shiftEnabled = 1;
        g_sampleRecord.shiftAngle = shift;
        const double t = shift * 3.14159265359 / 180.0;
        const double p0 = P;
        P = p0 * std::cos(t) - Q * std::sin(t);
        Q = Q * std::cos(t) + p0 * std::sin(t);
    }
    if (threePhase)
        CalcThreePhasePower(form);
    else
        CalcSinglePhasePower(form);
    if (threePhase && shift < 0.0) {
        QVERIFY(std::fabs(P - 1299.04) < 5e-3);
        QVERIFY(std::fabs(Q + 750.0) < 1e-9);
    }
    // Every sample, the first cycle included.
    QVERIFY2(MaxOff(0, P) < 1e-3, qPrintable(QString::number(MaxOff(0, P))));
    QVERIFY2(MaxOff(1, Q) < 1e-3, qPrintable(QString::number(MaxOff(1, Q))));
    QVERIFY(MaxOff(2, P / std::hypot(P, Q)) < 1e-6);
    if (shift < 0.0)
        QVERIFY(MaxOff(2, 0.866) < 5e-4);
    for (int row = 3; row < kResultRows; ++row)
        QCOMPARE(Written(row), 0);
}

void TestSampleLibrary::powerDefinitions_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<quint32>("rate");
    QTest::addColumn<bool>("shift");
    // N = 30: a quarter cycle is q = 7.5 samples, the shifted voltage lies
    // between samples; N = 20: q = 5, whole samples. The sums below are the
    // definitions themselves.
    QTest::newRow("time, N 30") << 1 << 1500u << false;
    QTest::newRow("time, N 30, shift") << 1 << 1500u << true;
    QTest::newRow("time, N 20") << 1 << 1000u << false;
    QTest::newRow("phasors, N 30") << 0 << 1500u << false;
    QTest::newRow("phasors, N 30, shift") << 0 << 1500u << true;
}

void TestSampleLibrary::powerDefinitions()
{
    // A voltage and a current with harmonics and offsets, and directly
    // from the definitions, for each i from N over s = i - N .. i - 1:
    //   time: P = sum u(s) i(s) / N, Q = sum u(s + q) i(s) / N with
    //         q = N / 4 (7.5 at N = 30: u from its formula between
    //         samples), the voltage u(s + q - N) for i >= count - q;
    //   phasors: C = sum x cos(w k), S = -sum x sin(w k), P = 2 (Ci Cu +
    //         Si Su) / N^2, Q = 2 (Si Cu - Ci Su) / N^2;
    // (P, Q) turned by +theta; power factor P / sqrt(P^2 + Q^2); the first
    // cycle repeats the second.
    QFETCH(int, form);
    QFETCH(quint32, rate);
    QFETCH(bool, shift);
    const int n = 300;
    Prepare(n, rate);
    const auto u = [=](double k) {
        return 100.0 * std::cos(Step(rate) * k) + 20.0 * std::cos(3.0 * Step(rate) * k + 0.4) + 5.0;
    };
    const auto i = [=](int k) {
        return 10.0 * std::cos(Step(rate) * k - 0.5) + 3.0 * std::sin(2.0 * Step(rate) * k) - 1.0;
    };
    Fill(0, u);
    Fill(1, i);
    const double angle = 37.0;
    if (shift) {
        g_sampleRecord.shiftEnabled = 1;
        g_sampleRecord.shiftAngle = angle;
    }
    CalcSinglePhasePower(form);
    const int N = int(rate / 50);
    const double q = N / 4.0;
    const double w = 6.28318530718 / N;
    std::vector<double> P(n), Q(n);
    for (int at = N; at < n; ++at) {
        double p = 0.0, r = 0.0;
        if (form == 0) {
            double cu = 0.0, su = 0.0, ci = 0.0, si = 0.0;
            for (int k = 0; k < N; ++k) {
                cu += u(at - N + k) * std::cos(w * k);
                su -= u(at - N + k) * std::sin(w * k);
                ci += i(at - N + k) * std::cos(w * k);
                si -= i(at - N + k) * std::sin(w * k);
            }
            p = 2.0 * (ci * cu + si * su) / (N * N);
            r = 2.0 * (si * cu - ci * su) / (N * N);
        } else {
            for (int s = at - N; s < at; ++s) {
                p += u(s) * i(s) / N;
                r += (at >= n - q ? u(s + q - N) : u(s + q)) * i(s) / N;
            }
        }
        if (shift) {
            const double t = angle * 3.14159265359 / 180.0;
            const double p0 = p;
            p = p0 * std::cos(t) - r * std::sin(t);
            r = r * std::cos(t) + p0 * std::sin(t);
        }
        P[at] = p;
        Q[at] = r;
    }
    for (int at = 0; at < N; ++at) {
        P[at] = P[at + N];
        Q[at] = Q[at + N];
    }
    // A voltage between samples is interpolated by the cubic through the
    // four samples around it: exact for whole shifts; for q = 7.5 its error
    // on the third harmonic (10 samples a cycle, 0.023 (2 pi / 10)^4 = 0.4 %
    // of its amplitude 20) leaves Q within 0.05 of the definition, 1e-4 of
    // S = 500.
    const bool whole = q == std::floor(q);
    const double tol = whole ? 1e-9 : 0.05;
    QVERIFY(MaxError(0, [&](int k) { return P[k]; }) < tol);
    QVERIFY2(MaxError(1, [&](int k) { return Q[k]; }) < tol,
             qPrintable(QString::number(MaxError(1, [&](int k) { return Q[k]; }))));
    QVERIFY(MaxError(2, [&](int k) { return P[k] / std::hypot(P[k], Q[k]); })
            < (whole ? 1e-9 : 1e-4));
}

void TestSampleLibrary::powerWithoutVoltage()
{
    // u = 0: P = Q = 0 and the power factor 0, never NaN, in both forms.
    for (int form : {0, 1}) {
        for (bool three : {false, true}) {
            Prepare(200, 1000);
            if (three) {
                for (int p = 0; p < 3; ++p)
                    Fill(3 + p, [=](int k) { return Cosine(1000, 10.0, -120.0 * p, k); });
                CalcThreePhasePower(form);
            } else {
                Fill(1, [](int k) { return Cosine(1000, 10.0, 0.0, k); });
                CalcSinglePhasePower(form);
            }
            for (int row = 0; row < 3; ++row)
                QCOMPARE(MaxOff(row, 0.0), 0.0);
        }
    }
}

void TestSampleLibrary::powerGuards()
{
    // No two whole cycles: nothing written. Below four samples per cycle
    // the time form has no quarter-cycle shift (q = 0 would make Q a copy
    // of P): nothing written either; the phasor form works.
    for (quint32 count : {10001u, 39u}) {
        Prepare(count, 1000);
        CalcSinglePhasePower(1);
        CalcThreePhasePower(0);
        for (int row = 0; row < 3; ++row)
            QCOMPARE(Written(row), 0);
    }
    Prepare(60, 150);
    Fill(0, [](int k) { return Cosine(150, 100.0, 0.0, k); });
    Fill(1, [](int k) { return Cosine(150, 10.0, -30.0, k); });
    CalcSinglePhasePower(1);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(Written(row), 0);
    CalcSinglePhasePower(0);
    QVERIFY(MaxOff(0, 500.0 * std::cos(kPi / 6.0)) < 1e-3);
    QVERIFY(MaxOff(1, -250.0) < 1e-3);
}

namespace {

// Type 1 loop of the impedance cases: Ia = 10 cos wt, Ua = 10 |Z| cos(wt +
// angle Z), K = 0, everything else 0, so U / I = Z.
void FillLoop(std::complex<double> z)
{
    Prepare(200, 1000);
    g_sampleRecord.zeroSeqFactor = 0.0;
    Fill(kRowIa, [](int k) { return Cosine(1000, 10.0, 0.0, k); });
    Fill(kRowUa, [=](int k) { return Cosine(1000, 10.0 * std::abs(z), std::arg(z) * 180.0 / kPi, k); });
}

} // namespace

void TestSampleLibrary::loopImpedance_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expectedX");
    // U / I = 3 + j4 (Ua 50 at +53.130 deg): R 3, X 4 by both methods; at
    // -53.130 deg the Fourier method reads X -4 and the three-sample method,
    // sqrt(|Z|^2 - R^2), +4. U = 5 I: R 5, X 0.
    QTest::newRow("Fourier 3 + j4") << 0 << 3.0 << 4.0 << 4.0;
    QTest::newRow("three samples 3 + j4") << 1 << 3.0 << 4.0 << 4.0;
    QTest::newRow("Fourier 3 - j4") << 0 << 3.0 << -4.0 << -4.0;
    QTest::newRow("three samples 3 - j4") << 1 << 3.0 << -4.0 << 4.0;
    QTest::newRow("Fourier 5") << 0 << 5.0 << 0.0 << 0.0;
    QTest::newRow("three samples 5") << 1 << 5.0 << 0.0 << 0.0;
}

void TestSampleLibrary::loopImpedance()
{
    QFETCH(int, method);
    QFETCH(double, r);
    QFETCH(double, x);
    QFETCH(double, expectedX);
    FillLoop({r, x});
    CalcLoopImpedance(1, method);
    QVERIFY2(MaxOff(0, r) < 1e-6, qPrintable(QString::number(MaxOff(0, r))));
    // sqrt of a difference that rounding leaves near 0 for X = 0.
    QVERIFY2(MaxOff(1, expectedX) < (expectedX == 0.0 && method == 1 ? 1e-5 : 1e-6),
             qPrintable(QString::number(MaxOff(1, expectedX))));
    if (method == 1) {
        // The working rows from sample 2: |Z|^2 and R.
        for (int i = 2; i < 200; ++i) {
            QVERIFY(std::fabs(g_sampleRecord.results[2][i] - (r * r + x * x)) < 1e-6);
            QVERIFY(std::fabs(g_sampleRecord.results[3][i] - r) < 1e-6);
        }
    } else {
        QVERIFY(MaxOff(2, r) < 1e-6);
        QVERIFY(MaxOff(3, x) < 1e-6);
    }
    for (int row = 10; row < kResultRows; ++row)
        QCOMPARE(Written(row), 0);
}

void TestSampleLibrary::loopImpedanceShift()
{
    // The impedance turned by +theta, theta = 30 x 0.0174533, by both
    // methods: the current's phasor turned by -theta for Fourier, (R, X)
    // turned for three samples.
    for (int method : {0, 1}) {
        FillLoop({3.0, 4.0});
        g_sampleRecord.shiftEnabled = 1;
        g_sampleRecord.shiftAngle = 30.0;
        CalcLoopImpedance(1, method);
        const double t = 30.0 * 0.0174533;
        QVERIFY(MaxOff(0, 3.0 * std::cos(t) - 4.0 * std::sin(t)) < 1e-6);
        QVERIFY(MaxOff(1, 4.0 * std::cos(t) + 3.0 * std::sin(t)) < 1e-6);
    }
}

void TestSampleLibrary::loopRows_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("other"); // -1: earth loop, Ip' + K 3I0'
    QTest::newRow("1") << 1 << 0 << -1;
    QTest::newRow("2") << 2 << 1 << -1;
    QTest::newRow("3") << 3 << 2 << -1;
    QTest::newRow("4") << 4 << 0 << 1;
    QTest::newRow("5") << 5 << 1 << 2;
    QTest::newRow("6") << 6 << 2 << 0;
    QTest::newRow("7") << 7 << 0 << 1;
    QTest::newRow("8") << 8 << 1 << 2;
    QTest::newRow("9") << 9 << 2 << 0;
    QTest::newRow("10") << 10 << 0 << 1;
}

void TestSampleLibrary::loopRows()
{
    // Row r holds (r + 1) cos(wk + 0.3 r) + r: its filtered row (r + 2) is
    // the cosine alone at every sample; rows 0 and 1 are the type's loop
    // (K = 0.5). Method 7 stops there.
    QFETCH(int, type);
    QFETCH(int, phase);
    QFETCH(int, other);
    Prepare(200, 1000);
    g_sampleRecord.zeroSeqFactor = 0.5;
    const auto wave = [](int row, int k) { return (row + 1) * std::cos(Step(1000) * k + 0.3 * row); };
    for (int row = 0; row < 8; ++row)
        Fill(row, [=](int k) { return wave(row, k) + row; });
    CalcLoopImpedance(type, 7);
    for (int row = 0; row < 8; ++row)
        QVERIFY(MaxError(row + 2, [=](int k) { return wave(row, k); }) < 1e-9);
    const auto current = [=](int k) {
        return other < 0 ? wave(phase, k) + 0.5 * wave(kRow3I0, k) : wave(phase, k) - wave(other, k);
    };
    const auto voltage = [=](int k) {
        return other < 0 ? wave(3 + phase, k) : wave(3 + phase, k) - wave(3 + other, k);
    };
    QVERIFY(MaxError(0, current) < 1e-9);
    QVERIFY(MaxError(1, voltage) < 1e-9);
    for (int row = 10; row < kResultRows; ++row)
        QCOMPARE(Written(row), 0);
}

void TestSampleLibrary::loopOffset()
{
    // Each row's cycle mean goes before the filter: an offset of 7 on every
    // row changes no loop row and no result.
    for (int method : {0, 1, 2}) {
        double plain[2][200];
        for (double offset : {0.0, 7.0}) {
            Prepare(200, 1000);
            for (int row = 0; row < 8; ++row)
                Fill(row, [=](int k) { return Cosine(1000, 5.0 + row, 20.0 * row, k) + offset; });
            CalcLoopImpedance(5, method);
            for (int row = 0; row < 2; ++row) {
                if (offset == 0.0)
                    std::copy(g_sampleRecord.results[row], g_sampleRecord.results[row] + 200, plain[row]);
                else
                    QVERIFY(MaxError(row, [&](int k) { return plain[row][k]; }) < 1e-9);
            }
        }
    }
}

void TestSampleLibrary::loopNothing()
{
    // Types 0, 11 and -2 leave every row as it was; so does a record
    // without two cycles.
    for (int type : {0, 11, -2}) {
        FillLoop({3.0, 4.0});
        for (int method : {0, 1, 2})
            CalcLoopImpedance(type, method);
        for (int row = 0; row < kResultRows; ++row)
            QCOMPARE(Written(row), 0);
    }
    Prepare(39, 1000);
    CalcLoopImpedance(1, 0);
    for (int row = 0; row < kResultRows; ++row)
        QCOMPARE(Written(row), 0);
}

void TestSampleLibrary::loopWithoutCurrent()
{
    // No loop current: every denominator is 0, and R and X are 0, not NaN
    // (the three-sample working rows too).
    for (int method : {0, 1}) {
        FillLoop({3.0, 4.0});
        Fill(kRowIa, [](int) { return 0.0; });
        CalcLoopImpedance(1, method);
        QCOMPARE(MaxOff(0, 0.0), 0.0);
        QCOMPARE(MaxOff(1, 0.0), 0.0);
        if (method == 1) {
            for (int i = 2; i < 200; ++i) {
                QCOMPARE(g_sampleRecord.results[2][i], 0.0);
                QCOMPARE(g_sampleRecord.results[3][i], 0.0);
            }
        }
    }
}

// ---- Line direction check and ranking ----

namespace {

// A line record at 1000 Hz, 400 samples: the balanced load 200 A∠-20,
// 90 kV; from sample `from` on a balanced change dI (phase A's, peak) on the
// currents with dU = zSign (1 + j10 ohm) dI on the voltages, threshold 10 A.
// dI1 and dU1 are 1.5 times the peak changes, so for zSign -1 (a fault in
// front of the line end) q = -Im(dU1 conj dI1) = 10 |dI1|^2,
// p = -|dI1|^2: direction +1 and value q / |dU1| = 10 |dI1| / sqrt(101).
void FillLine(SampleRecord& r, LF::Phasor dI, double zSign, int from = 150,
              double threshold = 10.0)
{
    const LF::Phasor z(1.0, 10.0);
    const LF::Phasor load = LF::Polar(200.0, -20.0);
    const LF::Phasor u = LF::Polar(90000.0, 0.0);
    const LF::End e = LF::Sample(
        {LF::Balanced(0.0, load, u), LF::Balanced(from / 1000.0, load + dI, u + zSign * z * dI)},
        1000, 400);
    FillEnd(r, e, threshold);
}

// The value of a change of peak magnitude a in front of the line.
double ForwardValue(double a)
{
    return 10.0 * 1.5 * a / std::sqrt(101.0);
}

void ClearLines()
{
    std::fill(std::begin(g_lineRecords), std::end(g_lineRecords), nullptr);
}

} // namespace

void TestSampleLibrary::lineDirectionRule_data()
{
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("q");
    QTest::addColumn<int>("direction");
    // +1 within 63.4 degrees of -90 (|p| < 2 q, q > 0), -1 within 63.4
    // degrees of +90; the sector's edge |p| = 2 |q| and q = 0 give 0.
    QTest::newRow("edge") << 2.0 << 1.0 << 0;
    QTest::newRow("edge, p negative") << -2.0 << 1.0 << 0;
    QTest::newRow("inside, forward") << 1.99 << 1.0 << 1;
    QTest::newRow("inside, reverse") << 1.99 << -1.0 << -1;
    QTest::newRow("p negative, forward") << -1.99 << 1.0 << 1;
    QTest::newRow("pure q") << 0.0 << -3.0 << -1;
    QTest::newRow("q 0") << 1.0 << 0.0 << 0;
    QTest::newRow("nothing") << 0.0 << 0.0 << 0;
}

void TestSampleLibrary::lineDirectionRule()
{
    QFETCH(double, p);
    QFETCH(double, q);
    QFETCH(int, direction);
    QCOMPARE(SampleLibrary::LineDirection(p, q), direction);
}

void TestSampleLibrary::lineFault_data()
{
    QTest::addColumn<double>("zSign");
    QTest::addColumn<bool>("turned");
    QTest::addColumn<int>("direction");
    QTest::addColumn<double>("value");
    // A change of 100 A peak: value 10 x 150 / sqrt(101) = 149.256. The
    // currents turned by 180 degrees turn dI1: -1 and -149.256. A fault
    // behind the line end (dU = +Z dI): -1.
    const double v = ForwardValue(100.0);
    QTest::newRow("forward") << -1.0 << false << 1 << v;
    QTest::newRow("forward, currents turned") << -1.0 << true << -1 << -v;
    QTest::newRow("reverse") << 1.0 << false << -1 << -v;
}

void TestSampleLibrary::lineFault()
{
    QFETCH(double, zSign);
    QFETCH(bool, turned);
    QFETCH(int, direction);
    QFETCH(double, value);
    QVERIFY(std::fabs(ForwardValue(100.0) - 149.256) < 1e-3);
    FillLine(g_lines[0], LF::Polar(100.0, -80.0), zSign);
    QCOMPARE(SampleLibrary::FindStart(g_lines[0]), 153);
    if (turned) {
        g_lines[0].shiftEnabled = 1;
        g_lines[0].shiftAngle = 180.0;
    }
    ClearLines();
    g_lineRecords[0] = &g_lines[0];
    qint32 d = 7;
    double v = 7.0;
    CheckLineFault(0, d, v);
    QCOMPARE(d, direction);
    // Within the rounding of 180 x 0.0174533 for the turned currents.
    QVERIFY2(std::fabs(v - value) < 1e-3, qPrintable(QString::number(v, 'f', 6)));
    ClearLines();
}

void TestSampleLibrary::lineNotChecked()
{
    ClearLines();
    const auto check = [](int line) {
        qint32 d = 7;
        double v = 7.0;
        CheckLineFault(line, d, v);
        return d == 0 && v == 0.0;
    };
    // Null references and indices outside the table.
    QVERIFY(check(0));
    QVERIFY(check(-1));
    QVERIFY(check(100));
    g_lineRecords[0] = &g_lines[0];
    // No start.
    FillLine(g_lines[0], 0.0, -1.0);
    QVERIFY(check(0));
    // A fault from sample 25 starts at 28: its changes would reach back to
    // 28 + 10 - 40 < 0.
    FillLine(g_lines[0], LF::Polar(100.0, -80.0), -1.0, 25);
    QCOMPARE(SampleLibrary::FindStart(g_lines[0]), 28);
    QVERIFY(check(0));
    // The same fault from sample 27 (start 30) is judged.
    FillLine(g_lines[0], LF::Polar(100.0, -80.0), -1.0, 27);
    QVERIFY(!check(0));
    // A start in the last two cycles.
    FillLine(g_lines[0], LF::Polar(100.0, -80.0), -1.0, 360);
    QVERIFY(check(0));
    // A current change without any voltage change: voltages repeating
    // their first cycle exactly, so dU1 = 0 and the value is 0.
    FillLine(g_lines[0], LF::Polar(100.0, -80.0), 0.0);
    for (int row = kRowUa; row <= kRowUc; ++row) {
        for (int k = 20; k < 400; ++k)
            g_lines[0].samples[row][k] = g_lines[0].samples[row][k % 20];
    }
    QVERIFY(check(0));
    // A record without two cycles.
    FillLine(g_lines[0], LF::Polar(100.0, -80.0), -1.0);
    g_lines[0].sampleCount = 10001;
    QVERIFY(check(0));
    ClearLines();
}

void TestSampleLibrary::rankRefused()
{
    // n outside 1 .. 100: false and the list as it was.
    ClearLines();
    for (int n : {0, 101, -1}) {
        QVector<int> list{42, 43};
        QVERIFY(!RankLineFaults(n, list));
        QCOMPARE(list, (QVector<int>{42, 43}));
    }
    // 100 lines without any fault (null references count as such): every
    // one direction 0 and value 0, in line order.
    QVector<int> list;
    QVERIFY(RankLineFaults(100, list));
    QCOMPARE(list.size(), 101);
    QCOMPARE(list[0], 100);
    for (int l = 0; l < 100; ++l)
        QCOMPARE(list[l + 1], l);
}

void TestSampleLibrary::rankLines()
{
    ClearLines();
    for (int l = 0; l < 3; ++l)
        g_lineRecords[l] = &g_lines[l];
    QVector<int> list;

    // Three lines without fault: all direction 0, value 0, not swapped.
    for (SampleRecord& r : g_lines)
        FillLine(r, 0.0, -1.0);
    QVERIFY(RankLineFaults(3, list));
    QCOMPARE(list, (QVector<int>{3, 0, 1, 2}));

    // Two forward lines of values 2.0 and 5.0 (peak changes 2.0 and 5.0
    // times sqrt(101) / 15, threshold 0.1 A), then a healthy one: the
    // second line first.
    FillLine(g_lines[0], LF::Polar(2.0 * std::sqrt(101.0) / 15.0, -80.0), -1.0, 150, 0.1);
    FillLine(g_lines[1], LF::Polar(5.0 * std::sqrt(101.0) / 15.0, -80.0), -1.0, 150, 0.1);
    FillLine(g_lines[2], 0.0, -1.0);
    qint32 d = 0;
    double v = 0.0;
    CheckLineFault(0, d, v);
    QVERIFY(d == 1 && std::fabs(v - 2.0) < 1e-6);
    CheckLineFault(1, d, v);
    QVERIFY(d == 1 && std::fabs(v - 5.0) < 1e-6);
    QVERIFY(RankLineFaults(2, list));
    QCOMPARE(list, (QVector<int>{2, 1, 0}));

    // Directions -1, 0, +1 in line order: +1 first, -1 last.
    FillLine(g_lines[0], LF::Polar(100.0, -80.0), 1.0);
    FillLine(g_lines[1], 0.0, -1.0);
    FillLine(g_lines[2], LF::Polar(100.0, -80.0), -1.0);
    QVERIFY(RankLineFaults(3, list));
    QCOMPARE(list, (QVector<int>{3, 2, 1, 0}));

    // The exchange: lines 0 and 1 of one value and line 2 of a greater
    // one; line 2 trades places with line 0 (first position), which then
    // stands behind line 1 of the same value and stays there.
    FillLine(g_lines[0], LF::Polar(100.0, -80.0), -1.0);
    FillLine(g_lines[1], LF::Polar(100.0, -80.0), -1.0);
    FillLine(g_lines[2], LF::Polar(300.0, -80.0), -1.0);
    QVERIFY(RankLineFaults(3, list));
    QCOMPARE(list, (QVector<int>{3, 2, 1, 0}));
    ClearLines();
}

QUILL_TEST_MAIN(TestSampleLibrary)
#include "tst_samplelibrary.moc"
