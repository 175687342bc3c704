// The fault location kernel and its single- and two-ended operations, on
// line-end records of exact sinusoids whose fault distance is known by
// construction (tests/support/locationfixture.h): the loop voltage is
// written as m times the line drop plus a fault-resistance term, so the
// located distance must come out as m times the line length.

#include <QtTest>
#include <cmath>
#include <limits>

#include "locationfixture.h"
#include "locationkernel.h"
#include "quilltest.h"

using namespace LocationFixture;
using namespace LocationKernel;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The line of the single-ended cases: the fixture's TestLine (100 km,
// Z1 = 2.5 + j30, Z0 = 7.5 + j90), or its resistances replaced.
LineConstants Line(double r1 = TestLine().r1, double r0 = TestLine().r0)
{
    const TestLine t;
    LineConstants l;
    l.r1 = r1;
    l.x1 = t.x1;
    l.r0 = r0;
    l.x0 = t.x0;
    l.length = t.length;
    return l;
}

EndRecord Record(const End& e, double threshold = 100.0)
{
    EndRecord r;
    r.count = e.count;
    r.rate = e.rate;
    r.ia = e.row(0);
    r.ib = e.row(1);
    r.ic = e.row(2);
    r.ua = e.row(3);
    r.ub = e.row(4);
    r.uc = e.row(5);
    r.i0 = e.row(6);
    r.startThreshold = threshold;
    return r;
}

// The single-ended operation on an end, results as it stores them.
struct Results
{
    double impedance = 0.0;
    double distance = 0.0;
};

Results SingleEnded(int code, const End& e, const LineConstants& line, bool shift = false,
                    double angle = 0.0)
{
    Results r;
    LocateSingleEnded(code, e.count, e.rate, e.row(0), e.row(1), e.row(2), e.row(3), e.row(4),
                      e.row(5), e.row(6), shift, angle, line.r1, line.x1, line.r0, line.x0,
                      line.length, 100.0, &r.impedance, &r.distance);
    return r;
}

Results DoubleEnded(int code, const End& m, const End& n, const LineConstants& line,
                    double compFactor = 0.0, bool shiftM = false, double angleM = 0.0)
{
    Results r;
    LocateDoubleEnded(code, m.count, m.rate, m.row(0), m.row(1), m.row(2), m.row(3), m.row(4),
                      m.row(5), m.row(6), shiftM, angleM, n.count, n.rate, n.row(0), n.row(1),
                      n.row(2), n.row(3), n.row(4), n.row(5), n.row(6), false, 0.0, compFactor,
                      line.r1, line.x1, line.length, 100.0, &r.impedance, &r.distance);
    return r;
}

} // namespace

class TestLocationKernel : public QObject
{
    Q_OBJECT

private slots:
    void cycleLength();
    void loops();
    void rotation();
    void faultComponentBetweenSamples();
    void inception_data();
    void inception();
    void earthFault_data();
    void earthFault();
    void phaseFault_data();
    void phaseFault();
    void reversedCurrentsWithShift();
    void earlyInception();
    void notComputed_data();
    void notComputed();
    void twoEnded_data();
    void twoEnded();
    void twoEndedCommonTimeBase();
    void twoEndedEarthLoop();
    void twoEndedNotComputed();
    void impossibleLineData_data();
    void impossibleLineData();
    void anyRate_data();
    void anyRate();
};

void TestLocationKernel::cycleLength()
{
    QCOMPARE(CycleLength(1000), qint64(20));
    QCOMPARE(CycleLength(1234), qint64(24));
    QCOMPARE(CycleLength(49), qint64(0));
    // A rate below 50: both results -9999.
    const End e = Sample({Load(), EarthFault(0, 0.150, 0.3, 0.0, Line())}, 49, 400);
    const Results r = SingleEnded(1, e, Line());
    QCOMPARE(r.impedance, kNotComputed);
    QCOMPARE(r.distance, kNotComputed);
    // Fewer samples than one cycle, or none.
    const End shortEnd = Sample({Load()}, 1000, 19);
    QCOMPARE(SingleEnded(1, shortEnd, Line()).impedance, kNotComputed);
    const End empty = Sample({Load()}, 1000, 0);
    QCOMPARE(SingleEnded(1, empty, Line()).distance, kNotComputed);
}

void TestLocationKernel::loops()
{
    // Code: kind, phase, other phase.
    const int table[12][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {2, 0, 1}, {2, 1, 2},
                              {2, 2, 0}, {2, 0, 1}, {2, 1, 2}, {2, 2, 0}, {2, 0, 1}, {0, 0, 0}};
    for (int code = 0; code < 12; ++code) {
        const FaultLoop l = SelectLoop(code);
        QCOMPARE(int(l.kind), table[code][0]);
        if (l.kind == LoopKind::None)
            continue;
        QCOMPARE(l.phase, table[code][1]);
        if (l.kind == LoopKind::Phases)
            QCOMPARE(l.otherPhase, table[code][2]);
    }
    QCOMPARE(int(SelectLoop(-3).kind), int(LoopKind::None));
}

void TestLocationKernel::rotation()
{
    // Rotation by -t, t = 0.0174533 x angle.
    const Phasor i(3.0, 4.0);
    QCOMPARE(RotateCurrent(i, false, 90.0), i);
    const double t = 0.0174533 * 30.0;
    const Phasor r = RotateCurrent(i, true, 30.0);
    QVERIFY(std::abs(r - i * std::polar(1.0, -t)) < 1e-12);
}

void TestLocationKernel::inception_data()
{
    QTest::addColumn<QVector<int>>("exceeding");
    QTest::addColumn<qint64>("expected");
    // Phase A jumps by 500 at the listed samples only (N = 20, threshold 100).
    QTest::newRow("four in a row from 60") << QVector<int>{60, 61, 62, 63} << qint64(63);
    QTest::newRow("three in a row") << QVector<int>{60, 61, 62} << qint64(0);
    QTest::newRow("every second sample") << QVector<int>{60, 62, 64, 66, 68, 70, 72} << qint64(0);
}

void TestLocationKernel::inception()
{
    QFETCH(QVector<int>, exceeding);
    QFETCH(qint64, expected);
    std::vector<double> ia(200, 0.0), zero(200, 0.0);
    for (int k : exceeding)
        ia[std::size_t(k)] = 500.0;
    EndRecord e;
    e.count = 200;
    e.rate = 1000;
    e.ia = ia.data();
    e.ib = zero.data();
    e.ic = zero.data();
    e.startThreshold = 100.0;
    QCOMPARE(FindInception(e), expected);
}

void TestLocationKernel::earthFault_data()
{
    QTest::addColumn<int>("phase");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("rf");
    QTest::newRow("A 0.3 bolted") << 0 << 0.3 << 0.0;
    QTest::newRow("A 0.3 10 ohm") << 0 << 0.3 << 10.0;
    QTest::newRow("A 0.7 5 ohm") << 0 << 0.7 << 5.0;
    QTest::newRow("B 0.45 8 ohm") << 1 << 0.45 << 8.0;
    QTest::newRow("C 0.9 2 ohm") << 2 << 0.9 << 2.0;
}

void TestLocationKernel::earthFault()
{
    // Im(U conj I0) = m Im(V conj I0) + rf 3 |I0|^2 Im(1): the fault
    // resistance drops out and the distance is m x 100 km exactly.
    QFETCH(int, phase);
    QFETCH(double, m);
    QFETCH(double, rf);
    const LineConstants line = Line();
    const End e = Sample({Load(), EarthFault(phase, 0.150, m, rf, line)}, 1000, 400);
    const Location l = LocateOneEnd(phase + 1, Record(e), line);
    QCOMPARE(int(l.outcome), int(Outcome::Computed));
    QCOMPARE(l.inception, qint64(153));
    QVERIFY2(std::fabs(l.distance - 100.0 * m) < 1e-6, qPrintable(QString::number(l.distance, 'f', 9)));
    const Results r = SingleEnded(phase + 1, e, line);
    QCOMPARE(r.impedance, 0.0);
    QCOMPARE(r.distance, l.distance);
    // The loop's apparent impedance U / (I + k0 3I0), k0 = (Z0 - Z1) /
    // (3 Z1): with U = m ((I - I0) Z1 + I0 Z0) + rf 3I0 it is m Z1 + rf 3I0
    // / (I + k0 3I0), from the fault stage's phasors.
    const Stage s = EarthFault(phase, 0.150, m, rf, line);
    const Phasor z1(line.r1, line.x1), z0(line.r0, line.x0);
    const Phasor i = s.i[std::size_t(phase)];
    const Phasor residual = s.i[0] + s.i[1] + s.i[2];
    const Phasor compensated = i + (z0 - z1) / (3.0 * z1) * residual;
    const double expected = std::abs(m * z1 + rf * residual / compensated);
    QVERIFY2(std::fabs(l.earthLoopImpedance - expected) < 1e-6 * expected,
             qPrintable(QString("%1 against %2").arg(l.earthLoopImpedance).arg(expected)));
    // On the stage's phasors themselves the closed form holds to rounding.
    const Phasor direct = EarthLoopImpedance(s.u[std::size_t(phase)], i, residual, line);
    QVERIFY(std::fabs(std::abs(direct) - expected) < 1e-9 * expected);
    QCOMPARE(EarthLoopImpedance(s.u[std::size_t(phase)], Phasor(), Phasor(), line), Phasor());
}

void TestLocationKernel::faultComponentBetweenSamples()
{
    // The fault component against three cycles back of a steady load is 0
    // in closed form. At 60 Hz and 5000 Hz three cycles are 250 samples, not
    // 3 x 83 = 249 (which left 7.5 % of the load): within 1e-5 of the
    // amplitude. A whole lag takes the samples themselves.
    const double w = 2.0 * M_PI * 60.0 / 5000.0;
    const int n = 600;
    std::vector<double> ia(n), ib(n);
    for (int k = 0; k < n; ++k) {
        ia[k] = 200.0 * std::cos(w * k - 0.3);
        ib[k] = 200.0 * std::cos(w * k - 0.3 - 2.0 * M_PI / 3.0);
    }
    LoopSeries loop;
    loop.first = ia.data();
    loop.second = ib.data();
    loop.weight = -1.0; // the A-B loop
    loop.lag = 3.0 * SystemFrequency::ExactCycleSamples(5000, 60.0);
    double worst = 0.0;
    for (int k = 250; k < n; ++k)
        worst = std::max(worst, std::fabs(loop.At(k)));
    QVERIFY2(worst < 1e-5 * 200.0 * std::sqrt(3.0), qPrintable(QString::number(worst)));
    loop.lag = 60.0;
    for (int k : {60, 61, 345, 599})
        QCOMPARE(loop.At(k), (ia[k] - ib[k]) - (ia[k - 60] - ib[k - 60]));
}

void TestLocationKernel::phaseFault_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("rf");
    QTest::addColumn<double>("r1");
    // Bolted at 0.3: |Zc| = 0.3 |2.5 + j30| = 9.0312 for codes 4, 7, 10.
    QTest::newRow("AB bolted 0.3") << 4 << 0.3 << 0.0 << 2.5;
    QTest::newRow("AB-E bolted 0.3") << 7 << 0.3 << 0.0 << 2.5;
    QTest::newRow("ABC bolted 0.3") << 10 << 0.3 << 0.0 << 2.5;
    // A reference straddling the inception would read 34.23 here.
    QTest::newRow("AB 0.3 5 ohm") << 4 << 0.3 << 5.0 << 2.5;
    QTest::newRow("AB 0.6 10 ohm") << 4 << 0.6 << 10.0 << 2.5;
    // r1 = 0: the line angle is 90 deg; g / h is its limit, not NaN.
    QTest::newRow("AB r1 0") << 4 << 0.3 << 0.0 << 0.0;
    QTest::newRow("AB r1 0 4 ohm") << 4 << 0.3 << 4.0 << 0.0;
    QTest::newRow("BC 0.5 3 ohm") << 5 << 0.5 << 3.0 << 2.5;
    QTest::newRow("BC-E 0.5 3 ohm") << 8 << 0.5 << 3.0 << 2.5;
    QTest::newRow("CA 0.2 6 ohm") << 6 << 0.2 << 6.0 << 2.5;
    QTest::newRow("CA-E 0.2 6 ohm") << 9 << 0.2 << 6.0 << 2.5;
}

void TestLocationKernel::phaseFault()
{
    // Z = m Z1 + rf K with K = D / I: the correction removes rf K exactly,
    // Zc = m Z1, the distance is m x 100 km and |Zc| = m |Z1|.
    QFETCH(int, code);
    QFETCH(double, m);
    QFETCH(double, rf);
    QFETCH(double, r1);
    const LineConstants line = Line(r1, r1 == 0.0 ? 0.0 : 7.5);
    const FaultLoop loop = SelectLoop(code);
    const End e = Sample({Load(), PhaseFault(loop.phase, loop.otherPhase, 0.150, m, rf, line)},
                         1000, 400);
    const Results r = SingleEnded(code, e, line);
    QVERIFY2(std::fabs(r.distance - 100.0 * m) < 1e-6, qPrintable(QString::number(r.distance, 'f', 9)));
    QVERIFY(std::fabs(r.impedance - m * std::hypot(r1, 30.0)) < 1e-6);
    if (code == 4 && m == 0.3 && rf == 0.0 && r1 == 2.5)
        QVERIFY(std::fabs(r.impedance - 9.0312) < 5e-5);
}

void TestLocationKernel::reversedCurrentsWithShift()
{
    // Currents recorded with reversed polarity, turned back by a 180 degree
    // shift: the distance is found again, within the rounding of the
    // factor 0.0174533 (180 x 0.0174533 = pi + 1.3e-6).
    const LineConstants line = Line();
    End e = Sample({Load(), EarthFault(0, 0.150, 0.3, 5.0, line)}, 1000, 400);
    End p = Sample({Load(), PhaseFault(0, 1, 0.150, 0.6, 10.0, line)}, 1000, 400);
    for (End* end : {&e, &p}) {
        for (int row : {0, 1, 2, 6}) {
            for (double& v : end->rows[std::size_t(row)])
                v = -v;
        }
    }
    QVERIFY(std::fabs(SingleEnded(1, e, line).distance + 30.0) < 1e-3);
    QVERIFY(std::fabs(SingleEnded(1, e, line, true, 180.0).distance - 30.0) < 1e-3);
    QVERIFY(std::fabs(SingleEnded(4, p, line, true, 180.0).distance - 60.0) < 1e-3);
}

void TestLocationKernel::earlyInception()
{
    // A fault from sample 22 is found at 25: early enough for an earth loop
    // (needs 23) but not for a phase loop, whose reference cycle would start
    // before sample 0 (needs 2N - N/2 = 30), nor for two ends (needs 2N).
    const LineConstants line = Line();
    const End e = Sample({Load(), EarthFault(0, 0.022, 0.3, 0.0, line)}, 1000, 400);
    const Location l = LocateOneEnd(1, Record(e), line);
    QCOMPARE(l.inception, qint64(25));
    QVERIFY(std::fabs(l.distance - 30.0) < 1e-6);
    const End p = Sample({Load(), PhaseFault(0, 1, 0.022, 0.3, 0.0, line)}, 1000, 400);
    const Results r = SingleEnded(4, p, line);
    QCOMPARE(r.distance, kNotComputed);
    QCOMPARE(r.impedance, 0.0);
    // The same fault from sample 27 (inception 30) is located.
    const End later = Sample({Load(), PhaseFault(0, 1, 0.027, 0.3, 0.0, line)}, 1000, 400);
    QVERIFY(std::fabs(SingleEnded(4, later, line).distance - 30.0) < 1e-6);

    End local, remote;
    TwoEnds(0.3, 1000, 0.0, local, remote, 0.022);
    QCOMPARE(DoubleEnded(10, local, remote, line).distance, kNotComputed);
    TwoEnds(0.3, 1000, 0.0, local, remote, 0.060);
    QVERIFY(std::fabs(DoubleEnded(10, local, remote, line).distance - 30.0) < 1e-6);
}

void TestLocationKernel::notComputed_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("x1 0") << "x1 0";
    QTest::newRow("earth loop without current") << "zero earth";
    QTest::newRow("earth loop polarised in line with its drop") << "in line";
    QTest::newRow("phase loop without current") << "zero phase";
    QTest::newRow("no fault component (h 0)") << "h 0";
    QTest::newRow("code 0") << "code 0";
    QTest::newRow("code 11") << "code 11";
    QTest::newRow("NaN voltage") << "nan";
    QTest::newRow("window past the end") << "late";
    QTest::newRow("healthy") << "healthy";
}

void TestLocationKernel::notComputed()
{
    QFETCH(QString, what);
    LineConstants line = Line();
    int code = 4;
    std::vector<Stage> stages{Load(), PhaseFault(0, 1, 0.150, 0.3, 0.0, line)};
    unsigned int count = 400;
    if (what == "x1 0") {
        line.x1 = 0.0;
    } else if (what.startsWith("zero")) {
        // The fault is seen, then every current stops before the window.
        if (what == "zero earth") {
            code = 1;
            stages[1] = EarthFault(0, 0.150, 0.3, 0.0, line);
        }
        Stage off = stages[1];
        off.from = 0.165;
        off.i = {};
        stages.push_back(off);
    } else if (what == "in line") {
        // Z0 = Z1, so the earth loop's drop is V = I Z1.
        code = 1;
        line.r0 = line.r1;
        line.x0 = line.x1;
        stages[1] = EarthFault(0, 0.150, 0.3, 0.0, line);
    } else if (what == "h 0") {
        stages.pop_back();
    } else if (what == "code 0") {
        code = 0;
    } else if (what == "code 11") {
        code = 11;
    } else if (what == "late") {
        count = 153 + 49; // the window would end at 153 + 50
    } else if (what == "healthy") {
        stages.pop_back();
    }
    End e = Sample(stages, 1000, count);
    if (what == "nan")
        e.rows[3][190] = kNaN;
    if (what == "in line") {
        // From the fault on, 3I0 of 300 A in phase with V = Ia Z1: the
        // denominator Im(V conj I0) is 0 but for rounding, and the distance
        // would be the numerator's rounding divided by it.
        const Phasor drop = stages[1].i[0] * Phasor(line.r1, line.x1);
        const Phasor residual = 300.0 * drop / std::abs(drop);
        for (unsigned int k = 150; k < count; ++k)
            e.rows[6][k] = (residual * std::polar(1.0, 2.0 * kPi * 50.0 * k / 1000.0)).real();
    }
    if (what == "h 0") {
        // Ia and Ib gain the same current from sample 150 on, in whole
        // amperes on an exactly periodic load, so Ia - Ib does not change at
        // all: the fault component is exactly 0 and so is h.
        for (int row = 0; row < 3; ++row) {
            auto& x = e.rows[std::size_t(row)];
            for (unsigned int k = 0; k < count; ++k)
                x[k] = std::round(x[k % 20]);
        }
        for (unsigned int k = 150; k < count; ++k) {
            const double gain = std::round(3000.0 * std::cos(2.0 * kPi * 50.0 * k / 1000.0 - 1.4));
            e.rows[0][k] += gain;
            e.rows[1][k] += gain;
        }
        for (unsigned int k = 0; k < count; ++k)
            e.rows[6][k] = e.rows[0][k] + e.rows[1][k] + e.rows[2][k];
    }
    const Results r = SingleEnded(code, e, line);
    QCOMPARE(r.distance, kNotComputed);
    QCOMPARE(r.impedance, 0.0);
    const Location l = LocateOneEnd(code, Record(e), line);
    QCOMPARE(int(l.outcome), int(Outcome::NotComputed));
    QVERIFY(std::isfinite(l.distance) && std::isfinite(l.impedance));
}

void TestLocationKernel::twoEnded_data()
{
    QTest::addColumn<double>("m");
    QTest::addColumn<unsigned int>("remoteRate");
    QTest::addColumn<double>("remoteStart");
    QTest::newRow("0.3, 1200 Hz, 3.7 ms later") << 0.3 << 1200u << 0.0037;
    QTest::newRow("0.75, 1200 Hz, 11.1 ms earlier") << 0.75 << 1200u << -0.0111;
    QTest::newRow("0.5, 1000 Hz, 1.3 ms later") << 0.5 << 1000u << 0.0013;
}

void TestLocationKernel::twoEnded()
{
    // D = UM - UN' + IN' Z1 = m Z1 (IM + IN') once end N is aligned, so
    // Zf = m Z1: distance m x 100 km, impedance m |Z1| (22.578 at 0.75).
    QFETCH(double, m);
    QFETCH(unsigned int, remoteRate);
    QFETCH(double, remoteStart);
    const LineConstants line = Line();
    End local, remote;
    TwoEnds(m, remoteRate, remoteStart, local, remote);
    const Results r = DoubleEnded(10, local, remote, line);
    QVERIFY2(std::fabs(r.distance - 100.0 * m) < 1e-6, qPrintable(QString::number(r.distance, 'f', 9)));
    QVERIFY(std::fabs(r.impedance - m * std::hypot(2.5, 30.0)) < 1e-6);
    if (m == 0.75)
        QVERIFY(std::fabs(r.impedance - 22.578) < 5e-4);
    // Codes 4 and 7 take the same loop as 10; the B-C and C-A loops see the
    // same balanced fault.
    for (int code : {4, 5, 6, 7, 8, 9})
        QVERIFY(std::fabs(DoubleEnded(code, local, remote, line).distance - 100.0 * m) < 1e-6);

    // S turns end N's phasors by the time between the two pre-fault
    // windows' first samples: e^{j w (tM - tN)}.
    const EndRecord em = Record(local), en = Record(remote);
    const Location l = LocateTwoEnds(10, em, en, 0.0, line);
    const qint64 nm = CycleLength(em.rate), nn = CycleLength(en.rate);
    const double tM = double(FindInception(em) - 2 * nm) / em.rate;
    const double tN = remoteStart + double(FindInception(en) - 2 * nn) / en.rate;
    const Phasor expected = std::polar(1.0, 2.0 * kPi * 50.0 * (tM - tN));
    QVERIFY(std::abs(l.alignment - expected) < 1e-9);
}

void TestLocationKernel::twoEndedCommonTimeBase()
{
    // One rate, one time base and both inceptions on one sample: the
    // pre-fault estimates agree and S = 1.
    End local, remote;
    TwoEnds(0.3, 1000, 0.0, local, remote);
    const EndRecord em = Record(local), en = Record(remote);
    QCOMPARE(FindInception(em), FindInception(en));
    const Location l = LocateTwoEnds(10, em, en, 0.0, Line());
    QVERIFY2(std::abs(l.alignment - Phasor(1.0, 0.0)) < 1e-12,
             qPrintable(QString::number(std::abs(l.alignment - Phasor(1.0, 0.0)))));
    QVERIFY(std::fabs(l.distance - 30.0) < 1e-6);
    // Reversed local currents and a 180 degree shift at that end.
    for (int row : {0, 1, 2, 6}) {
        for (double& v : local.rows[std::size_t(row)])
            v = -v;
    }
    QVERIFY(std::fabs(DoubleEnded(10, local, remote, Line(), 0.0, true, 180.0).distance - 30.0)
            < 1e-3);
}

void TestLocationKernel::twoEndedEarthLoop()
{
    // The fixture's phase-A earth fault at 0.4 of the line, whose loop
    // voltages satisfy the two-ended equation with the compensated currents
    // I' = Ia + K 3I0 (K = 2/3): D = m Z1 (I'M + I'N), so the distance is
    // 40 km; with K = 0 it is not.
    const double k = 2.0 / 3.0;
    const double m = 0.4;
    End local, remote;
    TwoEndsEarthFault(k, m, local, remote);
    const LineConstants line = Line();
    const Results r = DoubleEnded(1, local, remote, line, k);
    QVERIFY2(std::fabs(r.distance - 40.0) < 1e-6, qPrintable(QString::number(r.distance, 'f', 9)));
    QVERIFY(std::fabs(r.impedance - m * std::hypot(2.5, 30.0)) < 1e-6);
    QVERIFY(std::fabs(DoubleEnded(1, local, remote, line, 0.0).distance - 40.0) > 0.1);
}

void TestLocationKernel::twoEndedNotComputed()
{
    const LineConstants line = Line();
    End local, remote;
    TwoEnds(0.3, 1200, 0.0037, local, remote);
    for (int code : {0, 11, -1}) {
        const Results r = DoubleEnded(code, local, remote, line);
        QCOMPARE(r.distance, kNotComputed);
        QCOMPARE(r.impedance, kNotComputed);
    }
    // A remote rate below 50 or no remote samples.
    End slow = remote;
    slow.rate = 49;
    QCOMPARE(DoubleEnded(10, local, slow, line).distance, kNotComputed);
    End none = remote;
    none.count = 0;
    QCOMPARE(DoubleEnded(10, local, none, line).distance, kNotComputed);
    // A local rate below 50.
    End slowLocal = local;
    slowLocal.rate = 49;
    QCOMPARE(DoubleEnded(10, slowLocal, remote, line).impedance, kNotComputed);
    // Zero line impedance; zero pre-fault voltage at end N.
    LineConstants flat = line;
    flat.r1 = 0.0;
    flat.x1 = 0.0;
    QCOMPARE(DoubleEnded(10, local, remote, flat).distance, kNotComputed);
    End dead = remote;
    for (int row : {3, 4, 5})
        std::fill(dead.rows[std::size_t(row)].begin(), dead.rows[std::size_t(row)].end(), 0.0);
    QCOMPARE(DoubleEnded(10, local, dead, line).distance, kNotComputed);
    // No inception at end N.
    const End healthy = Sample({Balanced(0.0, Polar(200.0, -20.0), Polar(90000.0, 0.0))}, 1200,
                               480);
    QCOMPARE(DoubleEnded(10, local, healthy, line).distance, kNotComputed);
}

void TestLocationKernel::impossibleLineData_data()
{
    QTest::addColumn<QString>("constant"); // which one is changed
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("computed");
    const double inf = std::numeric_limits<double>::infinity();
    // Unchanged cases: the fixture's line, and a resistance of 0 (the
    // fault then lies at m x length all the same; see phaseFault "r1 0").
    QTest::newRow("line as it is") << "none" << 0.0 << true;
    QTest::newRow("r1 0") << "r1" << 0.0 << true;
    // A length of 0 used to give 0 km as computed, -100 gave -30 km.
    QTest::newRow("length 0") << "length" << 0.0 << false;
    QTest::newRow("length negative") << "length" << -100.0 << false;
    QTest::newRow("length NaN") << "length" << kNaN << false;
    QTest::newRow("length infinite") << "length" << inf << false;
    QTest::newRow("x1 0") << "x1" << 0.0 << false;
    QTest::newRow("x1 negative") << "x1" << -30.0 << false;
    QTest::newRow("r1 negative") << "r1" << -2.5 << false;
    QTest::newRow("r1 infinite") << "r1" << inf << false;
    QTest::newRow("x0 0") << "x0" << 0.0 << false;
    QTest::newRow("r0 negative") << "r0" << -7.5 << false;
}

void TestLocationKernel::impossibleLineData()
{
    // Line data no line can have is "not computed" (-9999): never a
    // distance. Expected distances where computed: m x length (the closed
    // forms of earthFault, phaseFault and twoEnded, rf = 0).
    QFETCH(QString, constant);
    QFETCH(double, value);
    QFETCH(bool, computed);
    LineConstants fault = Line(); // the line the fixture's fault is on
    if (constant == QLatin1String("r1"))
        fault.r1 = std::isfinite(value) && value >= 0.0 ? value : fault.r1;
    LineConstants line = fault;   // the line data handed to the kernels
    double* field = constant == QLatin1String("length") ? &line.length
                    : constant == QLatin1String("x1")   ? &line.x1
                    : constant == QLatin1String("r1")   ? &line.r1
                    : constant == QLatin1String("x0")   ? &line.x0
                    : constant == QLatin1String("r0")   ? &line.r0
                                                        : nullptr;
    if (field)
        *field = value;
    const double m = 0.35;
    const End earth = Sample({Load(), EarthFault(0, 0.150, m, 0.0, fault)}, 1000, 400);
    const End phases =
        Sample({Load(), PhaseFault(1, 2, 0.150, m, 0.0, fault)}, 1000, 400);
    // The zero-sequence constants are read by the earth loop only.
    const bool zeroSequence = constant == QLatin1String("x0") || constant == QLatin1String("r0");
    const Results e = SingleEnded(1, earth, line);
    const Results p = SingleEnded(5, phases, line);
    if (computed) {
        QVERIFY2(std::fabs(e.distance - m * 100.0) < 1e-6, qPrintable(QString::number(e.distance)));
        QVERIFY2(std::fabs(p.distance - m * 100.0) < 1e-6, qPrintable(QString::number(p.distance)));
    } else {
        QCOMPARE(e.distance, kNotComputed);
        if (zeroSequence)
            QVERIFY(std::fabs(p.distance - m * 100.0) < 1e-6);
        else
            QCOMPARE(p.distance, kNotComputed);
    }

    // Two-ended: r1, x1 and the length.
    End local, remote;
    TwoEnds(m, 1200, 0.0037, local, remote);
    const Results t = DoubleEnded(10, local, remote, line);
    if (computed && field) {
        // r1 = 0: taken, though the two ends' fault lies on the fixture's
        // line, so the distance is no closed form here.
        QVERIFY(std::isfinite(t.distance) && t.distance > 0.0);
    } else if (computed || zeroSequence) {
        QVERIFY2(std::fabs(t.distance - m * 100.0) < 1e-6, qPrintable(QString::number(t.distance)));
    } else {
        QCOMPARE(t.distance, kNotComputed);
        QCOMPARE(t.impedance, kNotComputed);
    }
    // A compensation factor that is no number.
    if (!field)
        QCOMPARE(DoubleEnded(1, local, remote, line, kNaN).distance, kNotComputed);
}


void TestLocationKernel::anyRate_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<unsigned int>("rate");
    QTest::addColumn<unsigned int>("remoteRate");
    QTest::newRow("60 Hz at 5000 Hz") << 60.0 << 5000u << 5000u;
    QTest::newRow("60 Hz at 6400 Hz, remote 10000 Hz") << 60.0 << 6400u << 10000u;
    QTest::newRow("60 Hz at 10000 Hz, remote 5000 Hz") << 60.0 << 10000u << 5000u;
    QTest::newRow("50 Hz at 5120 Hz") << 50.0 << 5120u << 5120u;
    QTest::newRow("60 Hz at 1440 Hz (whole)") << 60.0 << 1440u << 1440u;
}

// Bolted faults at 0.3 of the 100 km line on records of exact sines at the
// system frequency, whether or not a cycle holds whole samples: single-ended
// A-earth, B-C and A-B-C land at 30 km (Im(U conj I0) = m Im(V conj I0) for
// the earth loop, Zc = m Z1 for the phase loops); two-ended A-B-C and B-C
// on the fixture's two-source network at 0.3, and its A-earth fault with
// compensated currents at 0.4, land at 30 and 40 km (D = m Z1 T).
void TestLocationKernel::anyRate()
{
    QFETCH(double, hz);
    QFETCH(unsigned int, rate);
    QFETCH(unsigned int, remoteRate);
    const LineConstants line = Line();
    const unsigned int count = unsigned(rate * 0.4);
    const auto record = [&](const End& e) {
        EndRecord r = Record(e);
        r.systemHz = hz;
        return r;
    };
    const struct
    {
        int code;
        Stage fault;
    } singles[] = {{1, EarthFault(0, 0.150, 0.3, 0.0, line)},
                   {5, PhaseFault(1, 2, 0.150, 0.3, 0.0, line)},
                   {10, PhaseFault(0, 1, 0.150, 0.3, 0.0, line)}};
    for (const auto& single : singles) {
        Stage fault = single.fault;
        if (single.code == 10) {
            // All three phases at the A-B fault's loop impedance: the A-B
            // loop sees m Z1.
            const Phasor z1(line.r1, line.x1);
            fault = Balanced(0.150, Polar(3000.0, -80.0), Polar(3000.0, -80.0) * 0.3 * z1);
        }
        const End e = Sample({Load(), fault}, rate, count, 0.0, hz);
        const Location l = LocateOneEnd(single.code, record(e), line);
        QCOMPARE(int(l.outcome), int(Outcome::Computed));
        QVERIFY2(std::fabs(l.distance - 30.0) < 1e-6,
                 qPrintable(QStringLiteral("code %1: %2 km").arg(single.code).arg(l.distance, 0,
                                                                                'f', 9)));
    }

    // Two ends on their own rates, the remote one's clock 3.7 ms later.
    const Network net = TwoSourceNetwork();
    const EndValues pre = PreFault(net);
    const EndValues post = ThreePhaseFault(net, 0.3, 0.0);
    const End local = Sample({Balanced(0.0, pre.im, pre.um), Balanced(0.150, post.im, post.um)},
                             rate, count, 0.0, hz);
    const End remote =
        Sample({Balanced(0.0, pre.in, pre.un), Balanced(0.150, post.in, post.un)}, remoteRate,
               unsigned(remoteRate * 0.4), 0.0037, hz);
    for (int code : {10, 5}) {
        const Location l = LocateTwoEnds(code, record(local), record(remote), 0.0, line);
        QCOMPARE(int(l.outcome), int(Outcome::Computed));
        QVERIFY2(std::fabs(l.distance - 30.0) < 1e-6,
                 qPrintable(QStringLiteral("two ends, code %1: %2 km")
                                .arg(code)
                                .arg(l.distance, 0, 'f', 9)));
    }
    // The A-earth fault of TwoEndsEarthFault at this frequency and these rates.
    const double k = 2.0 / 3.0;
    End earthM, earthN;
    TwoEndsEarthFault(k, 0.4, earthM, earthN, rate, remoteRate, hz);
    const Location earth = LocateTwoEnds(1, record(earthM), record(earthN), k, line);
    QCOMPARE(int(earth.outcome), int(Outcome::Computed));
    QVERIFY2(std::fabs(earth.distance - 40.0) < 1e-6,
             qPrintable(QStringLiteral("two ends, A-earth: %1 km").arg(earth.distance, 0, 'f', 9)));
}

QUILL_TEST_MAIN(TestLocationKernel)
#include "tst_locationkernel.moc"
