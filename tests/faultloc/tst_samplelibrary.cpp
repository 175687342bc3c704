// The sample-array library on g_sampleRecord: the record's guards, the basic
// measurements, sequence components and harmonics, and fault phase
// selection on the record's rows.
//
// Signals are built here from closed forms (sines of known amplitude and
// phase, ramps, integer triangles); each expected value comes from the same
// formula, never from a run.

#include <QtTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "faultfixture.h"
#include "faultphaserule.h"
#include "quilltest.h"
#include "samplefaultphase.h"
#include "samplerecord.h"
#include "samplesequence.h"

using FaultFixture::Fault;
Q_DECLARE_METATYPE(FaultFixture::Fault)

namespace {

constexpr double kPi = 3.14159265358979323846;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Clears the working record, sets count and rate and marks every result
// row and gap with NaN / a sentinel, so that a test sees what was written.
void Prepare(quint32 count, quint32 rate)
{
    SampleRecord& r = g_sampleRecord;
    r.sampleCount = count;
    r.sampleRate = rate;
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
    void balancedSequences_data();
    void balancedSequences();
    void shiftSequencesInexactAtN20();
    void offsetChangesOnlyMeans();

    void recordFaultPhase_data();
    void recordFaultPhase();
    void residualRowsZero();
    void workingRows();
    void noStartWritesNothing();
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

QUILL_TEST_MAIN(TestSampleLibrary)
#include "tst_samplelibrary.moc"
