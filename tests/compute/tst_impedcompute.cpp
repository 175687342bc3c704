// The impedance computation: its kernel on synthetic 50 Hz signals whose R
// and X follow in closed form from the amplitudes and phase angles, the
// kernel against a direct transcription of its window sums, and the
// computation with its parameters, channels and dialog.

#include <QVector>
#include <cmath>
#include <random>

#include "impedancekernel.h"
#include "quilltest.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// amplitude * cos(2 pi 50 t + phase) + offset + third * cos(3 * 2 pi 50 t),
// sampled n times at rate Hz.
QVector<double> wave(int n, int rate, double amplitude, double phaseDeg, double offset = 0.0,
                     double third = 0.0)
{
    QVector<double> v(n);
    for (int i = 0; i < n; ++i) {
        const double wt = 2.0 * kPi * 50.0 * i / rate;
        v[i] = amplitude * std::cos(wt + phaseDeg * kPi / 180.0) + offset
               + third * std::cos(3.0 * wt);
    }
    return v;
}

QVector<double> zeros(int n)
{
    return QVector<double>(n, 0.0);
}

struct Inputs
{
    QVector<double> ia, ib, ic, ua, ub, uc;
};

struct Result
{
    QVector<double> r, x;
};

Result run(unsigned code, int algorithm, unsigned rate, const Inputs& in, double k0 = 0.0,
           bool shift = false, double angle = 0.0)
{
    const int n = in.ia.size();
    Result out{QVector<double>(n, 99.0), QVector<double>(n, 99.0)};
    CalcImpedance(code, algorithm, unsigned(n), rate, in.ia.data(), in.ib.data(), in.ic.data(),
                  in.ua.data(), in.ub.data(), in.uc.data(), k0, shift, angle, out.r.data(),
                  out.x.data());
    return out;
}

// The kernel as its definition reads, every window sum taken afresh with cos
// and sin computed per term and all seven phase signals filtered: the
// reference for the sliding sums of the kernel.
Result direct(unsigned code, int algorithm, unsigned rate, const Inputs& in, double k0,
              bool shift, double angle)
{
    const int n = in.ia.size();
    Result out{zeros(n), zeros(n)};
    const int cycle = int(rate / 50);
    if (code == 0 || cycle == 0)
        return out;
    const double w = 6.28318530718 / cycle;
    const double c2 = std::cos(2 * w);
    QVector<double> sum(n);
    for (int i = 0; i < n; ++i)
        sum[i] = in.ia[i] + in.ib[i] + in.ic[i];
    auto filter = [&](const QVector<double>& x) {
        QVector<double> f = zeros(n);
        for (int j = cycle; j < n; ++j) {
            double s = 0;
            for (int k = 0; k < cycle; ++k)
                s += x[j - cycle + k] * std::cos(w * k);
            f[j] = 2.0 / cycle * s;
        }
        for (int i = 0; i < cycle && cycle + i < n; ++i)
            f[i] = f[cycle + i];
        return f;
    };
    const QVector<double> fi[3] = {filter(in.ia), filter(in.ib), filter(in.ic)};
    const QVector<double> fu[3] = {filter(in.ua), filter(in.ub), filter(in.uc)};
    const QVector<double> fs = filter(sum);
    QVector<double> loopI(n), loopU(n);
    // Phase pairs of codes 4 .. 10: AB, BC, CA, AB, BC, CA, AB.
    const int pairs[7][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 1}, {1, 2}, {2, 0}, {0, 1}};
    for (int i = 0; i < n; ++i) {
        if (code <= 3) {
            loopI[i] = fi[code - 1][i] + k0 * fs[i];
            loopU[i] = fu[code - 1][i];
        } else {
            const int a = pairs[code - 4][0], b = pairs[code - 4][1];
            loopI[i] = fi[a][i] - fi[b][i];
            loopU[i] = fu[a][i] - fu[b][i];
        }
    }
    const double th = angle * 0.0174533;
    if (algorithm == 0) {
        for (int i = cycle; i < n; ++i) {
            double ire = 0, iim = 0, ure = 0, uim = 0;
            for (int k = 0; k < cycle; ++k) {
                ire += loopI[i - cycle + k] * std::cos(w * k);
                iim -= loopI[i - cycle + k] * std::sin(w * k);
                ure += loopU[i - cycle + k] * std::cos(w * k);
                uim -= loopU[i - cycle + k] * std::sin(w * k);
            }
            if (shift) {
                const double re = ire * std::cos(th) + iim * std::sin(th);
                iim = iim * std::cos(th) - ire * std::sin(th);
                ire = re;
            }
            const double d = ire * ire + iim * iim;
            out.r[i] = (ure * ire + uim * iim) / d;
            out.x[i] = (uim * ire - ure * iim) / d;
        }
        for (int i = 0; i < cycle && cycle + i < n; ++i) {
            out.r[i] = out.r[cycle + i];
            out.x[i] = out.x[cycle + i];
        }
    } else {
        for (int i = 2; i < n; ++i) {
            const double i0 = loopI[i - 2], i1 = loopI[i - 1], i2 = loopI[i];
            const double u0 = loopU[i - 2], u1 = loopU[i - 1], u2 = loopU[i];
            const double den = i0 * i0 + i2 * i2 - 2 * i1 * i1 * c2;
            const double z2 = (u0 * u0 + u2 * u2 - 2 * u1 * u1 * c2) / den;
            const double rt = (u0 * i0 + u2 * i2 - 2 * u1 * i1 * c2) / den;
            // A negative Z2 - Rt squared (rounding, a non-sinusoidal loop)
            // counts as 0.
            const double xt = std::sqrt(std::max(z2 - rt * rt, 0.0));
            out.r[i] = shift ? rt * std::cos(th) - xt * std::sin(th) : rt;
            out.x[i] = shift ? xt * std::cos(th) + rt * std::sin(th) : xt;
        }
        for (int i = 0; i < 2 && i + 2 < n; ++i) {
            out.r[i] = out.r[i + 2];
            out.x[i] = out.x[i + 2];
        }
    }
    return out;
}

double maxAbs(const QVector<double>& v)
{
    double m = 0;
    for (double d : v)
        m = std::max(m, std::abs(d));
    return m;
}

// Fails at the first sample farther than tol from the expected value.
bool allNear(const QVector<double>& got, double expected, double tol, QString* where)
{
    for (int i = 0; i < got.size(); ++i) {
        if (!(std::abs(got[i] - expected) <= tol)) {
            *where = QStringLiteral("sample %1: %2, expected %3")
                         .arg(i)
                         .arg(got[i], 0, 'g', 12)
                         .arg(expected, 0, 'g', 12);
            return false;
        }
    }
    return true;
}

bool allZero(const Result& res)
{
    for (int i = 0; i < res.r.size(); ++i) {
        if (res.r[i] != 0.0 || res.x[i] != 0.0)
            return false;
    }
    return true;
}

} // namespace

Q_DECLARE_METATYPE(Inputs)

class TestImpedCompute : public QObject
{
    Q_OBJECT

private slots:
    void init() { QuillTest::seam().clear(); }

    // ---- Kernel ----

    void sinusoids_data()
    {
        QTest::addColumn<unsigned>("code");
        QTest::addColumn<int>("algorithm");
        QTest::addColumn<Inputs>("inputs");
        QTest::addColumn<double>("k0");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<double>("angle");
        // Expected loop impedance: magnitude and angle in degrees.
        QTest::addColumn<double>("z");
        QTest::addColumn<double>("phi");

        const int n = 100;
        const int rate = 1000;
        const Inputs phaseA{wave(n, rate, 1, 0), zeros(n), zeros(n), wave(n, rate, 10, 60),
                            zeros(n), zeros(n)};
        // A constant and a third harmonic on the current are filtered away.
        Inputs distorted = phaseA;
        distorted.ia = wave(n, rate, 1, 0, 0.5, 0.3);
        // The current leading the voltage by 60 degrees.
        const Inputs leading{wave(n, rate, 1, 60), zeros(n), zeros(n), wave(n, rate, 10, 0),
                             zeros(n), zeros(n)};
        // Phase B to earth with K = 0.5: the loop current is 1.5 Ib, so a
        // voltage 15 at 60 degrees gives 10 at 60 degrees.
        const Inputs phaseB{zeros(n), wave(n, rate, 1, 0), zeros(n), zeros(n),
                            wave(n, rate, 15, 60), zeros(n)};
        // The turned angle in the kernel is angle * 0.0174533 rad, a little
        // more than angle degrees.
        const double turned30 = 30 * 0.0174533 * 180 / kPi;

        for (int algorithm : {0, 1}) {
            const char* name = algorithm == 0 ? "Fourier" : "three-point";
            QTest::addRow("%s, phase A", name)
                << 1u << algorithm << phaseA << 0.0 << false << 0.0 << 10.0 << 60.0;
            QTest::addRow("%s, offset and third harmonic", name)
                << 1u << algorithm << distorted << 0.0 << false << 0.0 << 10.0 << 60.0;
            QTest::addRow("%s, shift 30", name)
                << 1u << algorithm << phaseA << 0.0 << true << 30.0 << 10.0 << 60.0 + turned30;
            QTest::addRow("%s, shift 0", name)
                << 1u << algorithm << phaseA << 0.0 << true << 0.0 << 10.0 << 60.0;
            // The Fourier phasors give X < 0; the three-point X is never
            // negative.
            QTest::addRow("%s, current leading", name)
                << 1u << algorithm << leading << 0.0 << false << 0.0 << 10.0
                << (algorithm == 0 ? -60.0 : 60.0);
            QTest::addRow("%s, phase B with K", name)
                << 2u << algorithm << phaseB << 0.5 << false << 0.0 << 10.0 << 60.0;
        }
    }

    void sinusoids()
    {
        QFETCH(unsigned, code);
        QFETCH(int, algorithm);
        QFETCH(Inputs, inputs);
        QFETCH(double, k0);
        QFETCH(bool, shift);
        QFETCH(double, angle);
        QFETCH(double, z);
        QFETCH(double, phi);
        const Result res = run(code, algorithm, 1000, inputs, k0, shift, angle);
        const double expectedR = z * std::cos(phi * kPi / 180);
        const double expectedX = z * std::sin(phi * kPi / 180);
        QString where;
        // Every sample, the start-up copies included.
        QVERIFY2(allNear(res.r, expectedR, 1e-6, &where), qPrintable(where));
        QVERIFY2(allNear(res.x, expectedX, 1e-6, &where), qPrintable(where));
    }

    void shiftThirtyNumbers()
    {
        // R + jX = 10 at 60 degrees turned by 30 * 0.0174533 rad: R is
        // -10 sin(30 * 0.0174533 - pi / 6) = -2.244e-6, X = 10.
        const int n = 100;
        const Inputs in{wave(n, 1000, 1, 0), zeros(n), zeros(n), wave(n, 1000, 10, 60),
                        zeros(n), zeros(n)};
        for (int algorithm : {0, 1}) {
            const Result res = run(1, algorithm, 1000, in, 0.0, true, 30.0);
            QString where;
            QVERIFY2(allNear(res.r, -2.244e-6, 1e-7, &where), qPrintable(where));
            QVERIFY2(allNear(res.x, 10.0, 1e-6, &where), qPrintable(where));
        }
    }

    void balancedLoops_data()
    {
        QTest::addColumn<unsigned>("code");
        QTest::addColumn<int>("algorithm");
        QTest::addColumn<double>("k0");
        for (unsigned code = 1; code <= 10; ++code) {
            for (int algorithm : {0, 1}) {
                for (double k0 : {0.0, 0.7})
                    QTest::addRow("code %u, algorithm %d, K %g", code, algorithm, k0)
                        << code << algorithm << k0;
            }
        }
    }

    void balancedLoops()
    {
        // Balanced currents 1 at 0, -120, 120 degrees and voltages 10 at 60,
        // -60, 180: every phase and every phase pair sees 10 at 60 degrees;
        // the sum current is 0, so K changes nothing.
        QFETCH(unsigned, code);
        QFETCH(int, algorithm);
        QFETCH(double, k0);
        const int n = 100;
        const Inputs in{wave(n, 1000, 1, 0),   wave(n, 1000, 1, -120), wave(n, 1000, 1, 120),
                        wave(n, 1000, 10, 60), wave(n, 1000, 10, -60), wave(n, 1000, 10, 180)};
        const Result res = run(code, algorithm, 1000, in, k0);
        QString where;
        QVERIFY2(allNear(res.r, 5.0, 1e-6, &where), qPrintable(where));
        QVERIFY2(allNear(res.x, 10 * std::sin(kPi / 3), 1e-6, &where), qPrintable(where));
    }

    void nothingComputed_data()
    {
        QTest::addColumn<unsigned>("code");
        QTest::addColumn<int>("algorithm");
        QTest::addColumn<unsigned>("rate");
        QTest::addColumn<bool>("noCurrent");
        for (int algorithm : {0, 1}) {
            QTest::addRow("code 0, algorithm %d", algorithm) << 0u << algorithm << 1000u << false;
            QTest::addRow("rate 49, algorithm %d", algorithm) << 1u << algorithm << 49u << false;
            QTest::addRow("Ia all 0, algorithm %d", algorithm) << 1u << algorithm << 1000u << true;
        }
        QTest::newRow("algorithm 2") << 1u << 2 << 1000u << false;
        // A cycle longer than the segment (a rate beyond any record's, as a
        // negative rate would become): no window, no table of that length.
        QTest::newRow("rate 4e9") << 1u << 0 << 4000000000u << false;
    }

    void nothingComputed()
    {
        // Zeros, never NaN, where there is no fault loop, no cycle or no
        // loop current.
        QFETCH(unsigned, code);
        QFETCH(int, algorithm);
        QFETCH(unsigned, rate);
        QFETCH(bool, noCurrent);
        const int n = 100;
        const Inputs in{noCurrent ? zeros(n) : wave(n, 1000, 1, 0), wave(n, 1000, 1, -120),
                        wave(n, 1000, 1, 120),  wave(n, 1000, 10, 60),
                        wave(n, 1000, 10, -60), wave(n, 1000, 10, 180)};
        QVERIFY(allZero(run(code, algorithm, rate, in)));
    }

    void shortSegments_data()
    {
        QTest::addColumn<int>("algorithm");
        QTest::addColumn<int>("n");
        for (int algorithm : {0, 1}) {
            for (int n : {0, 1, 3, 25, 39})
                QTest::addRow("algorithm %d, %d samples", algorithm, n) << algorithm << n;
        }
    }

    void shortSegments()
    {
        // 1000 Hz: N = 20. The arrays hold exactly n values, so a read or
        // write past them is reported by the address sanitizer.
        QFETCH(int, algorithm);
        QFETCH(int, n);
        const Inputs in{wave(n, 1000, 1, 0), zeros(n), zeros(n), wave(n, 1000, 10, 60),
                        zeros(n), zeros(n)};
        const Result res = run(1, algorithm, 1000, in);
        const Result ref = direct(1, algorithm, 1000, in, 0, false, 0);
        QCOMPARE(res.r.size(), n);
        // As the definition reads wherever it yields a finite value; 0
        // where its loop current vanishes.
        for (int i = 0; i < n; ++i) {
            const bool finite = std::isfinite(ref.r[i]) && std::isfinite(ref.x[i]);
            const double r = finite ? ref.r[i] : 0.0;
            const double x = finite ? ref.x[i] : 0.0;
            QVERIFY2(std::abs(res.r[i] - r) <= 1e-9 * std::max(1.0, std::abs(r)),
                     qPrintable(QStringLiteral("R[%1] %2 vs %3").arg(i).arg(res.r[i]).arg(r)));
            QVERIFY2(std::abs(res.x[i] - x) <= 1e-9 * std::max(1.0, std::abs(x)),
                     qPrintable(QStringLiteral("X[%1] %2 vs %3").arg(i).arg(res.x[i]).arg(x)));
        }
        if (algorithm == 0 && n == 25) {
            // Results from sample 20 on; 0 .. 4 repeat 20 .. 24; 5 .. 19
            // have no sample one cycle later and stay 0.
            for (int i = 0; i < 5; ++i) {
                QCOMPARE(res.r[i], res.r[i + 20]);
                QCOMPARE(res.x[i], res.x[i + 20]);
                QVERIFY(res.r[i] != 0.0);
            }
            for (int i = 5; i < 20; ++i)
                QVERIFY(res.r[i] == 0.0 && res.x[i] == 0.0);
        }
    }

    void slidingSumsEqualDirectSums_data()
    {
        QTest::addColumn<unsigned>("rate");
        QTest::addColumn<int>("n");
        QTest::addColumn<unsigned>("code");
        QTest::addColumn<int>("algorithm");
        QTest::addColumn<bool>("shift");
        const unsigned rates[] = {1000, 1200, 1250, 4000, 9600};
        const int counts[] = {1007, 1200, 1313, 4020, 9633};
        for (int k = 0; k < 5; ++k) {
            for (int algorithm : {0, 1}) {
                QTest::addRow("%u Hz, code 1, algorithm %d", rates[k], algorithm)
                    << rates[k] << counts[k] << 1u << algorithm << (k % 2 == 0);
                QTest::addRow("%u Hz, code 9, algorithm %d", rates[k], algorithm)
                    << rates[k] << counts[k] << 9u << algorithm << (k % 2 == 1);
            }
        }
    }

    void slidingSumsEqualDirectSums()
    {
        // Fault-like signals: 50 Hz phases with offsets, harmonics, a step
        // in amplitude and noise; the kernel's sliding sums must equal the
        // direct sums within 1e-9 of the series' largest value.
        QFETCH(unsigned, rate);
        QFETCH(int, n);
        QFETCH(unsigned, code);
        QFETCH(int, algorithm);
        QFETCH(bool, shift);
        std::mt19937 gen(rate + code);
        std::normal_distribution<double> noise(0.0, 0.01);
        auto phase = [&](double amplitude, double deg, double offset) {
            QVector<double> v = wave(n, int(rate), amplitude, deg, offset, 0.05 * amplitude);
            for (int i = 0; i < n; ++i)
                v[i] = (i > n / 2 ? 3.0 : 1.0) * v[i] + noise(gen);
            return v;
        };
        const Inputs in{phase(1, 10, 0.2),   phase(1.1, -115, 0), phase(0.9, 125, -0.1),
                        phase(57, 70, 0.5),  phase(55, -50, 0),   phase(58, 190, 0)};
        const Result fast = run(code, algorithm, rate, in, 0.6, shift, 12.5);
        const Result ref = direct(code, algorithm, rate, in, 0.6, shift, 12.5);
        for (const auto& pair : {qMakePair(fast.r, ref.r), qMakePair(fast.x, ref.x)}) {
            const double tol = 1e-9 * maxAbs(pair.second);
            for (int i = 0; i < n; ++i) {
                QVERIFY2(std::abs(pair.first[i] - pair.second[i]) <= tol,
                         qPrintable(QStringLiteral("sample %1: %2 vs %3")
                                        .arg(i)
                                        .arg(pair.first[i], 0, 'g', 15)
                                        .arg(pair.second[i], 0, 'g', 15)));
            }
        }
    }
};

QUILL_TEST_MAIN(TestImpedCompute)
#include "tst_impedcompute.moc"
