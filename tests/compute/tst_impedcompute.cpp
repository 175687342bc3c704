// The impedance computation: its kernel on synthetic 50 Hz signals whose R
// and X follow in closed form from the amplitudes and phase angles, the
// kernel against a direct transcription of its window sums, and the
// computation with its parameters, channels and dialog.

#include <QPointer>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <random>

#include "cimpedcompute.h"
#include "computefixture.h"
#include "impedancekernel.h"
#include "quilltest.h"
#include "recordfixture.h"
#include "recordingcomputedialogs.h"
#include "tstranslator.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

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
    if (code == 0 || cycle == 0 || n <= cycle)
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
        // A segment shorter than two cycles: the first-cycle samples without
        // a value one cycle later take the fundamental of the last window,
        // samples s0 .. s0 + N - 1 (s0 = n - 1 - N), at their place in it.
        const int s0 = n - 1 - cycle;
        for (int i = std::max(0, n - cycle); i < cycle; ++i) {
            double c = 0;
            double sn = 0;
            for (int k = 0; k < cycle; ++k) {
                c += x[s0 + k] * std::cos(w * k);
                sn += x[s0 + k] * std::sin(w * k);
            }
            f[i] = 2.0 / cycle * (c * std::cos(w * (i - s0)) + sn * std::sin(w * (i - s0)));
        }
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
        // The rest of the first cycle has no value one cycle later.
        for (int i = std::max(0, n - cycle); i < cycle; ++i) {
            out.r[i] = kNoValue;
            out.x[i] = kNoValue;
        }
    } else {
        // The three points are read from the filter's own outputs only, not
        // from its first cycle (a copy): values from sample N + 2 on, none
        // (NaN) before.
        for (int i = 0; i < std::min(cycle + 2, n); ++i) {
            out.r[i] = kNoValue;
            out.x[i] = kNoValue;
        }
        for (int i = cycle + 2; i < n; ++i) {
            const double i0 = loopI[i - 2], i1 = loopI[i - 1], i2 = loopI[i];
            const double u0 = loopU[i - 2], u1 = loopU[i - 1], u2 = loopU[i];
            const double den = i0 * i0 + i2 * i2 - 2 * i1 * i1 * c2;
            // A loop current without a sinusoid's positive den has no
            // impedance.
            if (!(den > 0.0)) {
                out.r[i] = kNoValue;
                out.x[i] = kNoValue;
                continue;
            }
            const double z2 = (u0 * u0 + u2 * u2 - 2 * u1 * u1 * c2) / den;
            const double rt = (u0 * i0 + u2 * i2 - 2 * u1 * i1 * c2) / den;
            // A negative Z2 - Rt squared (rounding, a non-sinusoidal loop)
            // counts as 0.
            const double xt = std::sqrt(std::max(z2 - rt * rt, 0.0));
            out.r[i] = shift ? rt * std::cos(th) - xt * std::sin(th) : rt;
            out.x[i] = shift ? xt * std::cos(th) + rt * std::sin(th) : xt;
        }
    }
    return out;
}

// Equal within tol, or both without a value (NaN).
bool same(double got, double expected, double tol)
{
    if (std::isnan(expected))
        return std::isnan(got);
    return std::abs(got - expected) <= tol;
}

// The first sample with a value: the three-point product starts two samples
// after the filter's first cycle of N samples.
int firstValue(int algorithm, int cycle)
{
    return algorithm == ThreePointProduct ? cycle + 2 : 0;
}

double maxAbs(const QVector<double>& v)
{
    double m = 0;
    for (double d : v)
        m = std::max(m, std::abs(d));
    return m;
}

// Fails at the first sample farther than tol from the expected value, or,
// before sample `from`, at the first that has a value (is not NaN).
bool allNear(const QVector<double>& got, double expected, double tol, QString* where,
             int from = 0)
{
    for (int i = 0; i < got.size(); ++i) {
        if (!same(got[i], i < from ? kNoValue : expected, tol)) {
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

// Six channels IA, IB, IC, UA, UB, UC over the given segments: balanced
// currents of amplitude 2 at 0, -120 and 120 degrees and voltages of
// amplitude 20 at 60, -60 and 180 degrees, each segment's wave starting at
// its own first sample. Every phase and phase pair sees 10 at 60 degrees:
// R = 5, X = 8.660.
void impedanceRecord(CComtradeFile& record, const QVector<double>& rates,
                     const QVector<int>& counts)
{
    ComputeFixture::SetSegments(record, rates, counts);
    int total = 0;
    for (int c : counts)
        total += c;
    // Segment rate and sample index within the segment of every sample.
    QVector<double> rateOf(total);
    QVector<int> indexOf(total);
    for (int q = 0, i = 0; q < counts.size(); ++q) {
        for (int m = 0; m < counts[q]; ++m, ++i) {
            rateOf[i] = rates[q];
            indexOf[i] = m;
        }
    }
    const char* names[6] = {"IA", "IB", "IC", "UA", "UB", "UC"};
    const double phases[6] = {0, -120, 120, 60, -60, 180};
    for (int k = 0; k < 6; ++k) {
        // Raw amplitude 20000: a = 1e-4 for 2 A, 1e-3 for 20 V.
        const double a = k < 3 ? 1e-4 : 1e-3;
        ComputeFixture::AddAnalog(
            record, QLatin1String(names[k]), total,
            [&](int i) {
                return int(std::lround(20000 * std::cos(2 * kPi * 50 * indexOf[i] / rateOf[i]
                                                        + phases[k] * kPi / 180)));
            },
            a);
    }
}

void setChannels(CImpedCompute& compute)
{
    compute.m_chIa = QStringLiteral("IA");
    compute.m_chIb = QStringLiteral("IB");
    compute.m_chIc = QStringLiteral("IC");
    compute.m_chUa = QStringLiteral("UA");
    compute.m_chUb = QStringLiteral("UB");
    compute.m_chUc = QStringLiteral("UC");
}

void addItems(ParamGroup& group, const QList<QPair<QString, QString>>& items)
{
    for (const auto& item : items)
        group.SetValue(item.first, item.second);
}

// The six channel names as an attribute file gives them.
void setAttrChannels(CImpedCompute& compute)
{
    ParamGroupList list;
    list.append(ParamGroup());
    addItems(list.first(), {{"Ia", "attrIa"}, {"Ib", "attrIb"}, {"Ic", "attrIc"},
                            {"Ua", "attrUa"}, {"Ub", "attrUb"}, {"Uc", "attrUc"}});
    compute.SetParam(&list);
}

// Nine channels c1 .. c9 of ten samples, one 1000 Hz segment.
void nineChannelRecord(CComtradeFile& record)
{
    ComputeFixture::SetSegments(record, {1000}, {10});
    for (int k = 1; k <= 9; ++k)
        ComputeFixture::AddAnalog(record, QStringLiteral("c%1").arg(k), 10,
                                  [k](int i) { return k * i; });
}

DFRCOMPONENT component(const QString& type, int bay, const QList<int>& channels)
{
    DFRCOMPONENT c;
    c.type = type;
    c.bay_no = bay;
    for (int channel : channels) {
        DFRANALOG analog;
        analog.rec_chnl = channel;
        c.analogs << analog;
    }
    return c;
}

QStringList members(const CImpedCompute& compute)
{
    return {compute.m_chIa, compute.m_chIb, compute.m_chIc,
            compute.m_chUa, compute.m_chUb, compute.m_chUc};
}

// A computation set up as the runner leaves it before Compute: output names
// from SetParam, the six channels IA .. UC of the record, the fault type and
// the algorithm.
void prepare(CImpedCompute& compute, CComtradeFile& record, const QString& faultType,
             int algorithm = 0)
{
    ParamGroupList none;
    compute.SetParam(&none);
    setChannels(compute);
    compute.m_faultType = faultType;
    compute.m_algorithm = algorithm;
    compute.SetWaveList(record);
}

// A record as recorders store it: voltages in kV (shown in V), currents in
// A, each channel its own a and b, f Hz signals at the rate. Balanced
// currents of 500 A peak and voltages U = (3 + j12 ohm) I, so |U| = 500 x
// sqrt(153) V = 6.18466 kV leading by atan(12 / 3) = 75.964 degrees: every
// loop has R = 3 ohm and X = 12 ohm.
std::unique_ptr<CComtradeFile> kiloVoltRecord(double rate, int count, double f)
{
    const double zAngle = std::atan2(12.0, 3.0) * 180.0 / kPi;
    const double uPeak = 500.0 * std::sqrt(153.0) / 1000.0; // kV
    QVector<Fixture::SineChannel> channels;
    const char* names[6] = {"IA", "IB", "IC", "UA", "UB", "UC"};
    const double phases[3] = {-10.0, -130.0, 110.0};
    for (int k = 0; k < 6; ++k) {
        Fixture::SineChannel c;
        c.name = QLatin1String(names[k]);
        c.frequency = f;
        c.amplitude = k < 3 ? 500.0 : uPeak;
        c.phaseDeg = phases[k % 3] + (k < 3 ? 0.0 : zAngle);
        // Raw amplitudes near 20000 with offsets of their own.
        c.a = (k < 3 ? 0.025 : 0.0003) * (1.0 + 0.01 * k);
        c.b = (k < 3 ? 2.0 : 0.05) * (k % 3 - 1);
        channels.append(c);
    }
    auto record =
        Fixture::SineRecord(channels, {{rate, count}}, Fixture::RawRounding::Nearest, f);
    Fixture::RecorderUnits(*record);
    return record;
}

// One row per algorithm.
void algorithmRows()
{
    QTest::addColumn<int>("algorithm");
    QTest::newRow("Fourier") << 0;
    QTest::newRow("three-point") << 1;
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
        // Every sample, the Fourier start-up copies included; the three
        // points from sample 22 on (N = 20), none before.
        const int from = firstValue(algorithm, 20);
        QVERIFY2(allNear(res.r, expectedR, 1e-6, &where, from), qPrintable(where));
        QVERIFY2(allNear(res.x, expectedX, 1e-6, &where, from), qPrintable(where));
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
            const int from = firstValue(algorithm, 20);
            QVERIFY2(allNear(res.r, -2.244e-6, 1e-7, &where, from), qPrintable(where));
            QVERIFY2(allNear(res.x, 10.0, 1e-6, &where, from), qPrintable(where));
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
        const int from = firstValue(algorithm, 20);
        QVERIFY2(allNear(res.r, 5.0, 1e-6, &where, from), qPrintable(where));
        QVERIFY2(allNear(res.x, 10 * std::sin(kPi / 3), 1e-6, &where, from), qPrintable(where));
    }

    void threePointAtRecorderRates_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<unsigned>("rate");
        QTest::addColumn<unsigned>("code");
        // Cycles of 83.33, 106.67, 166.67 and 102.4 samples, where the
        // filter's copied first cycle meets the next one with a jump (two
        // spikes of R -20.6 / 48.3 and X 0 when the three points read it).
        QTest::newRow("60 Hz at 5000 Hz, A earth") << 60.0 << 5000u << 1u;
        QTest::newRow("60 Hz at 6400 Hz, BC") << 60.0 << 6400u << 5u;
        QTest::newRow("60 Hz at 10000 Hz, A earth") << 60.0 << 10000u << 1u;
        QTest::newRow("50 Hz at 5120 Hz, A earth") << 50.0 << 5120u << 1u;
        QTest::newRow("50 Hz at 5120 Hz, CA") << 50.0 << 5120u << 6u;
    }

    void threePointAtRecorderRates()
    {
        // Balanced phases, currents 2 at 0, -120, 120 degrees and voltages
        // 20 at 60, -60, 180: every loop is 10 at 60 degrees, R = 5,
        // X = 10 sin 60. The three points: a value at every sample from
        // N + 2 on (N the filter's whole cycle), each within 1e-7 of |Z|
        // (1.3e-9 ohms measured); none before.
        QFETCH(double, hz);
        QFETCH(unsigned, rate);
        QFETCH(unsigned, code);
        const int n = int(4 * rate / hz);
        const double w = 2.0 * kPi * hz / rate;
        auto phase = [&](double amplitude, double deg) {
            QVector<double> v(n);
            for (int i = 0; i < n; ++i)
                v[i] = amplitude * std::cos(w * i + deg * kPi / 180.0);
            return v;
        };
        const Inputs in{phase(2, 0),  phase(2, -120), phase(2, 120),
                        phase(20, 60), phase(20, -60), phase(20, 180)};
        QVector<double> r(n), x(n);
        CalcImpedance(code, ThreePointProduct, unsigned(n), rate, in.ia.data(), in.ib.data(),
                      in.ic.data(), in.ua.data(), in.ub.data(), in.uc.data(), 0.0, false, 0.0,
                      r.data(), x.data(), hz);
        const int cycle = int(rate / hz);
        QString where;
        QVERIFY2(allNear(r, 5.0, 1e-6, &where, cycle + 2), qPrintable(where));
        QVERIFY2(allNear(x, 10 * std::sin(kPi / 3), 1e-6, &where, cycle + 2), qPrintable(where));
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
        // Zeros where there is no fault loop or no cycle; no value (NaN),
        // not 0 ohms, where the loop carries no current.
        QFETCH(unsigned, code);
        QFETCH(int, algorithm);
        QFETCH(unsigned, rate);
        QFETCH(bool, noCurrent);
        const int n = 100;
        const Inputs in{noCurrent ? zeros(n) : wave(n, 1000, 1, 0), wave(n, 1000, 1, -120),
                        wave(n, 1000, 1, 120),  wave(n, 1000, 10, 60),
                        wave(n, 1000, 10, -60), wave(n, 1000, 10, 180)};
        const Result res = run(code, algorithm, rate, in);
        if (!noCurrent) {
            QVERIFY(allZero(res));
            return;
        }
        QString where;
        QVERIFY2(allNear(res.r, kNoValue, 0.0, &where), qPrintable(where));
        QVERIFY2(allNear(res.x, kNoValue, 0.0, &where), qPrintable(where));
    }

    void tinyLoopCurrent_data()
    {
        QTest::addColumn<int>("algorithm");
        QTest::addColumn<double>("tail");
        for (int algorithm : {0, 1}) {
            for (double tail : {1e-8, 0.005, 0.02})
                QTest::addRow("algorithm %d, tail %g", algorithm, tail) << algorithm << tail;
        }
    }

    void tinyLoopCurrent()
    {
        // Phase A carries 1 A for 60 samples, then a share of it (rounding
        // left by an open breaker, or a recorder's noise): where every window
        // lies in that tail and the share is at most 1 % of the segment's
        // largest loop current, the loop carries no current for an
        // impedance: no value, not 1e9 ohms. Before, R + jX = 10 at 60
        // degrees; a tail of 2 % still gives an impedance, 10 / 0.02 ohms.
        QFETCH(int, algorithm);
        QFETCH(double, tail);
        const int n = 200;
        Inputs in{wave(n, 1000, 1, 0), zeros(n), zeros(n), wave(n, 1000, 10, 60), zeros(n),
                  zeros(n)};
        for (int i = 60; i < n; ++i)
            in.ia[i] *= tail;
        const Result res = run(1, algorithm, 1000, in);
        // The filter's window and the Fourier window each span one cycle:
        // from sample 60 + 2 N = 100 on nothing of the 1 A is left.
        for (int i = 100; i < n; ++i) {
            if (tail <= 0.01) {
                QVERIFY2(std::isnan(res.r[i]) && std::isnan(res.x[i]),
                         qPrintable(QString::number(i)));
            } else {
                // The same voltage over the current's share: 10 / tail ohms
                // at 60 degrees.
                QVERIFY2(same(res.r[i], 5.0 / tail, 1e-6 / tail), qPrintable(QString::number(i)));
                QVERIFY2(same(res.x[i], 10 * std::sin(kPi / 3) / tail, 1e-6 / tail),
                         qPrintable(QString::number(i)));
            }
        }
        for (int i = firstValue(algorithm, 20); i < 60; ++i) {
            QVERIFY2(same(res.r[i], 5.0, 1e-6), qPrintable(QString::number(i)));
            QVERIFY2(same(res.x[i], 10 * std::sin(kPi / 3), 1e-6), qPrintable(QString::number(i)));
        }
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
        // As the definition reads wherever it yields a finite value; no
        // value (NaN) where its loop current vanishes.
        for (int i = 0; i < n; ++i) {
            const bool finite = std::isfinite(ref.r[i]) && std::isfinite(ref.x[i]);
            const double r = finite ? ref.r[i] : kNoValue;
            const double x = finite ? ref.x[i] : kNoValue;
            QVERIFY2(same(res.r[i], r, 1e-9 * std::max(1.0, std::abs(r))),
                     qPrintable(QStringLiteral("R[%1] %2 vs %3").arg(i).arg(res.r[i]).arg(r)));
            QVERIFY2(same(res.x[i], x, 1e-9 * std::max(1.0, std::abs(x))),
                     qPrintable(QStringLiteral("X[%1] %2 vs %3").arg(i).arg(res.x[i]).arg(x)));
        }
        if (algorithm == 0 && n == 25) {
            // Results from sample 20 on; 0 .. 4 repeat 20 .. 24; 5 .. 19
            // have no sample one cycle later and no value.
            for (int i = 0; i < 5; ++i) {
                QCOMPARE(res.r[i], res.r[i + 20]);
                QCOMPARE(res.x[i], res.x[i + 20]);
                QVERIFY(res.r[i] != 0.0);
            }
            for (int i = 5; i < 20; ++i)
                QVERIFY(std::isnan(res.r[i]) && std::isnan(res.x[i]));
        }
    }

    void fourierAtAnyRate_data()
    {
        Fixture::AddRecorderRateRows();
    }

    void fourierAtAnyRate()
    {
        // Balanced phase currents of 1000 A at -80 degrees and voltages
        // U = Z I with Z = 4 + j30 ohm, at the system frequency whatever the
        // samples per cycle: the A-earth loop (the residual current is 0)
        // and the B-C loop both read R = 4, X = 30 from the first sample on.
        QFETCH(double, hz);
        QFETCH(int, rate);
        const int n = int(4.5 * rate / hz);
        const std::complex<double> z(4.0, 30.0);
        QVector<double> phases[6];
        for (int p = 0; p < 3; ++p) {
            const std::complex<double> i = std::polar(1000.0, (-80.0 - 120.0 * p) * kPi / 180.0);
            const std::complex<double> u = z * i;
            phases[p].resize(n);
            phases[3 + p].resize(n);
            for (int k = 0; k < n; ++k) {
                const std::complex<double> turn = std::polar(1.0, 2.0 * kPi * hz * k / rate);
                phases[p][k] = (i * turn).real();
                phases[3 + p][k] = (u * turn).real();
            }
        }
        for (unsigned code : {1u, 5u}) {
            QVector<double> r(n), x(n);
            CalcImpedance(code, FullCycleFourier, unsigned(n), rate, phases[0].data(),
                          phases[1].data(), phases[2].data(), phases[3].data(), phases[4].data(),
                          phases[5].data(), 0.5, false, 0.0, r.data(), x.data(), hz);
            for (int k = 0; k < n; ++k) {
                QVERIFY2(std::fabs(r[k] - 4.0) < 1e-8 && std::fabs(x[k] - 30.0) < 1e-8,
                         qPrintable(QStringLiteral("code %1 sample %2: %3 + j%4")
                                        .arg(code)
                                        .arg(k)
                                        .arg(r[k], 0, 'g', 12)
                                        .arg(x[k], 0, 'g', 12)));
            }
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
                QVERIFY2(same(pair.first[i], pair.second[i], tol),
                         qPrintable(QStringLiteral("sample %1: %2 vs %3")
                                        .arg(i)
                                        .arg(pair.first[i], 0, 'g', 15)
                                        .arg(pair.second[i], 0, 'g', 15)));
            }
        }
    }

    // ---- Computation ----

    void constructionTranslatesNames()
    {
        CImpedCompute compute;
        QCOMPARE(compute.m_faultTypes.size(), 10);
        QCOMPARE(compute.m_faultTypes.first(), QStringLiteral("Phase A Earth Short Circuit"));
        QCOMPARE(compute.m_faultTypes.last(), QStringLiteral("Phase ABC Short Circuit"));
        QCOMPARE(compute.m_algorithms,
                 QStringList({"Full-Cycle Fourier Algorithm",
                              "Three-point Sampled Value Product Algorithm"}));
        QCOMPARE(compute.FaultCode(QStringLiteral("Phase CA Earth Short Circuit")), 9);
        QCOMPARE(compute.FaultCode(QStringLiteral("phase a earth short circuit")), 0);
        QCOMPARE(compute.m_algorithm, 0);
        QVERIFY(compute.m_outResistanceName.isEmpty());
    }

    void setParamReadsTheKeys()
    {
        ParamGroupList list;
        list.append(ParamGroup());
        ParamGroup second;
        addItems(second, {{"Ia", "IA"}, {"Ib", "IB"}, {"Ic", "IC"}, {"Ua", "UA"}, {"Ub", "UB"},
                          {"Uc", "UC"},
                          {"Fault Type", "Phase BC Short Circuit"},
                          {"Algorithm Type", "Three-point Sampled Value Product Algorithm"},
                          {"Zero Sequence Compensation Factor", "0.5"},
                          {"Non-Zero Current-Switching", "true"},
                          {"Current Phase-Shifting Angle", "abc"},
                          {"Output Resistance Wave Name", "MyR"},
                          {"Output Reactance Wave Name", "MyX"},
                          {"Output Wave Unit", "Ohm"},
                          {"Page1", "true"}, {"Page2", "True"}, {"Page8", "true"}});
        list.append(second); // found in any group
        CImpedCompute compute;
        compute.m_shiftAngle = 7;
        QCOMPARE(compute.SetParam(&list), 0);
        QCOMPARE(compute.m_chIa, QStringLiteral("IA"));
        QCOMPARE(compute.m_chUc, QStringLiteral("UC"));
        QCOMPARE(compute.m_faultType, QStringLiteral("Phase BC Short Circuit"));
        QCOMPARE(compute.m_algorithm, 1);
        QCOMPARE(compute.m_k0, 0.5);
        QVERIFY(compute.m_currentShift);
        QCOMPARE(compute.m_shiftAngle, 0.0); // not a number
        // The output names never come from the list.
        QCOMPARE(compute.m_outResistanceName, QStringLiteral("Resistance"));
        QCOMPARE(compute.m_outReactanceName, QStringLiteral("Reactance"));
        QCOMPARE(compute.m_outWaveUnit, QStringLiteral("Ohm"));
        const bool pages[8] = {true, false, false, false, false, false, false, true};
        for (int p = 0; p < 8; ++p)
            QCOMPARE(compute.m_outPages[p], pages[p]);

        // An algorithm name of another language: 0. Missing keys keep.
        ParamGroupList other;
        other.append(ParamGroup());
        addItems(other.first(), {{"Algorithm Type", "Three-point"}});
        compute.SetParam(&other);
        QCOMPARE(compute.m_algorithm, 0);
        QCOMPARE(compute.m_chIa, QStringLiteral("IA"));
        QCOMPARE(compute.m_k0, 0.5);
    }

    void getParamWritesTheKeysInOrder()
    {
        CImpedCompute compute;
        ParamGroupList in;
        compute.SetParam(&in); // the output names
        compute.m_chIa = QStringLiteral("IA");
        compute.m_chUb = QStringLiteral("UB");
        compute.m_faultType = QStringLiteral("Phase A Earth Short Circuit");
        compute.m_algorithm = 1;
        compute.m_k0 = 1234567;
        compute.m_shiftAngle = 5.5;
        compute.m_outWaveUnit = QStringLiteral("Ohm");
        compute.m_outPages[2] = true;
        ParamGroupList list;
        QCOMPARE(compute.GetParam(&list), 0);
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().first, QStringLiteral("Fault Location"));
        QCOMPARE(list.first().second,
                 QStringLiteral("HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD"));
        QStringList keys, values;
        for (const ParamItem& item : list.first().items) {
            keys << item.key;
            values << item.value;
        }
        QCOMPARE(keys, QStringList({"Ia", "Ib", "Ic", "Ua", "Ub", "Uc", "Fault Type",
                                    "Algorithm Type", "Zero Sequence Compensation Factor",
                                    "Non-Zero Current-Switching", "Current Phase-Shifting Angle",
                                    "Output Resistance Wave Name", "Output Reactance Wave Name",
                                    "Output Wave Unit", "Page1", "Page2", "Page3", "Page4",
                                    "Page5", "Page6", "Page7", "Page8"}));
        QCOMPARE(values, QStringList({"IA", "", "", "", "UB", "", "Phase A Earth Short Circuit",
                                      "Three-point Sampled Value Product Algorithm",
                                      "1.23457e+06", "false", "5.5", "Resistance", "Reactance",
                                      "Ohm", "false", "false", "true", "false", "false", "false",
                                      "false", "false"}));

        // An algorithm out of range is written empty.
        compute.m_algorithm = 2;
        compute.GetParam(&list);
        QCOMPARE(list.first().items.at(7).value, QString());
    }

    void computeStoresTwoChannels_data() { algorithmRows(); }

    void computeStoresTwoChannels()
    {
        // The channels hold the kernel's values on the channels' scaled
        // samples, to within half a raw step.
        QFETCH(int, algorithm);
        CImpedCompute compute;
        ParamGroupList list;
        list.append(ParamGroup());
        list.first().SetValue(QStringLiteral("Output Resistance Wave Name"), QStringLiteral("R1"));
        list.first().SetValue(QStringLiteral("Output Wave Unit"), QStringLiteral("Ohm"));
        compute.SetParam(&list);
        CComtradeFile record;
        impedanceRecord(record, {1000}, {100});
        setChannels(compute);
        compute.m_faultType = compute.m_faultTypes.at(3); // AB
        compute.m_algorithm = algorithm;
        compute.m_k0 = 0.4;
        compute.SetWaveList(record);
        QCOMPARE(compute.Compute(), 0);

        QCOMPARE(compute.m_file.m_analogs.size(), 8);
        QCOMPARE(compute.m_file.m_analogCount, 8);
        const CAnaChannel& r = compute.m_file.m_analogs.at(6);
        const CAnaChannel& x = compute.m_file.m_analogs.at(7);
        QCOMPARE(r.m_name, QStringLiteral("Resistance"));
        QCOMPARE(x.m_name, QStringLiteral("Reactance"));
        QCOMPARE(r.m_showMode, 150);
        QCOMPARE(x.m_showMode, 151);
        for (const CAnaChannel* channel : {&r, &x}) {
            QCOMPARE(channel->m_unit, QStringLiteral("Ohm"));
            QCOMPARE(channel->m_fileUnit, QStringLiteral("Ohm"));
            QCOMPARE(channel->m_raw.size(), 100);
        }

        // The kernel on the same scaled samples.
        Inputs in;
        QVector<double>* buffers[6] = {&in.ia, &in.ib, &in.ic, &in.ua, &in.ub, &in.uc};
        for (int k = 0; k < 6; ++k) {
            const CAnaChannel& channel = record.m_analogs.at(k);
            for (int i = 0; i < 100; ++i)
                buffers[k]->append(channel.m_raw.at(i) * channel.m_a + channel.m_b);
        }
        const Result expected = run(4, algorithm, 1000, in, 0.4);
        // Where the kernel has values; the samples without one (the first
        // 22 of the three-point product) are the channel rule's to store.
        for (int i = firstValue(algorithm, 20); i < 100; ++i) {
            QVERIFY(std::abs(r.m_raw.at(i) * r.m_a - expected.r[i]) <= r.m_a / 2 + 1e-12);
            QVERIFY(std::abs(x.m_raw.at(i) * x.m_a - expected.x[i]) <= x.m_a / 2 + 1e-12);
        }
        QVERIFY(std::abs(r.m_raw.at(50) * r.m_a - 5.0) < 2e-3);
        QVERIFY(std::abs(x.m_raw.at(50) * x.m_a - 10 * std::sin(kPi / 3)) < 2e-3);

        // A second run replaces both channels.
        QCOMPARE(compute.Compute(), 0);
        QCOMPARE(compute.m_file.m_analogs.size(), 8);
        QCOMPARE(compute.m_file.m_analogs.at(6).m_name, QStringLiteral("Resistance"));
        QCOMPARE(compute.m_file.m_analogs.at(7).m_name, QStringLiteral("Reactance"));
    }

    void resultsInOhms_data()
    {
        QTest::addColumn<QString>("voltageUnit");
        QTest::addColumn<QString>("currentUnit");
        QTest::addColumn<QString>("outUnit");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("factor");
        const QString ohm(QChar(0x03A9));
        // The AB loop of the fixture is 10 at 60 degrees in the channels'
        // own units (R = 5, X = 10 sin 60): kV over A are kilo-ohms, so in
        // ohms 5000 and 8660.25; V over A and kV over kA are ohms already.
        QTest::newRow("kV over A, no unit") << "kV" << "A" << "" << ohm << 1000.0;
        QTest::newRow("V over A, no unit") << "V" << "A" << "" << ohm << 1.0;
        QTest::newRow("kV over kA") << "kV" << "kA" << " " << ohm << 1.0;
        QTest::newRow("V over mA") << "V" << "mA" << "" << ohm << 1000.0;
        QTest::newRow("kV over A in kOhm") << "kV" << "A" << "kOhm" << "kOhm" << 1.0;
        QTest::newRow("kV over A in a unit of its own") << "kV" << "A" << "pu" << "pu" << 1000.0;
    }

    void resultsInOhms()
    {
        QFETCH(QString, voltageUnit);
        QFETCH(QString, currentUnit);
        QFETCH(QString, outUnit);
        QFETCH(QString, unit);
        QFETCH(double, factor);
        CImpedCompute compute;
        CComtradeFile record;
        impedanceRecord(record, {1000}, {100});
        // The unit the values are in is the file unit; the shown unit, which
        // the value mode rewrites ("kV" shown as "V"), plays no part.
        for (int k = 0; k < 6; ++k) {
            record.m_analogs[k].m_fileUnit = k < 3 ? currentUnit : voltageUnit;
            record.m_analogs[k].m_unit = QStringLiteral("V");
        }
        prepare(compute, record, compute.m_faultTypes.at(3)); // AB
        compute.m_outWaveUnit = outUnit;
        QCOMPARE(compute.Compute(), 0);
        QCOMPARE(compute.m_file.m_analogs.size(), 8);
        const CAnaChannel& r = compute.m_file.m_analogs.at(6);
        const CAnaChannel& x = compute.m_file.m_analogs.at(7);
        QCOMPARE(r.m_unit, unit);
        QCOMPARE(x.m_unit, unit);
        QCOMPARE(x.m_fileUnit, unit);
        // Within the half raw step of the stored channel, and the fixture's
        // own rounding (2e-3 of 5, as computeStoresTwoChannels allows).
        double value = 0.0;
        r.GetValue(50, 1, value);
        QVERIFY2(std::abs(value - 5.0 * factor) < 4e-4 * 5.0 * factor, qPrintable(QString::number(value)));
        x.GetValue(50, 1, value);
        QVERIFY2(std::abs(value - 10 * std::sin(kPi / 3) * factor) < 4e-4 * 8.7 * factor,
                 qPrintable(QString::number(value)));
    }

    // What the user reads on a record stored as recorders store it: voltages
    // in kV (shown in V), currents in A, each channel its own a and b, 60 Hz
    // at 6000 Hz (100 samples a cycle). Balanced currents of 500 A peak and
    // voltages U = (3 + j12 ohm) I, so |U| = 500 x sqrt(153) V = 6.18466 kV
    // leading by atan(12 / 3) = 75.964 degrees: every loop reads R = 3 ohm
    // and X = 12 ohm, shown as "3.000" and "12.000" in ohms whatever the
    // value mode.
    void kiloVoltRecordReadsOhms_data() { algorithmRows(); }
    void kiloVoltRecordReadsOhms()
    {
        QFETCH(int, algorithm);
        auto record = kiloVoltRecord(6000.0, 600, 60.0);
        CImpedCompute compute;
        prepare(compute, *record, compute.m_faultTypes.at(3), algorithm); // AB
        QCOMPARE(compute.Compute(), 0);
        CComtradeFile out;
        QCOMPARE(compute.GetWaveList(&out), 0);
        const CAnaChannel& r = out.m_analogs.at(6);
        const CAnaChannel& x = out.m_analogs.at(7);
        const QString ohm(QChar(0x03A9));
        QCOMPARE(r.m_unit, ohm);
        QCOMPARE(x.m_unit, ohm);
        for (int s : {250, 400, 599}) {
            for (unsigned char mode : {1, 2}) {
                double value = 0.0;
                r.GetShowValue(s, mode, value);
                QCOMPARE(QString::asprintf("%.3f", value), QStringLiteral("3.000"));
                x.GetShowValue(s, mode, value);
                QCOMPARE(QString::asprintf("%.3f", value), QStringLiteral("12.000"));
            }
        }
    }

    // A segment of n samples, N < n < 2N (1200 Hz at 50 Hz: N = 24; 5000 Hz
    // at 60 Hz: N = 83), of the record above: every sample whose window lies in the segment reads
    // "3.000" and "12.000" ohms, and every other shows no value (an em dash
    // in the docks), never 0 or a value from a window the segment cannot
    // fill. The Fourier method's windows start at sample N, and the first
    // n - N samples repeat the values one cycle later; the three-point
    // product reads the filtered loop from sample N on, so its first value
    // is at N + 2.
    void shortSegmentReadsOhmsOrNone_data()
    {
        QTest::addColumn<int>("algorithm");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("hz");
        QTest::addColumn<int>("N"); // samples of a cycle, rounded down
        for (int algorithm : {0, 1}) {
            const char* name = algorithm ? "three-point" : "Fourier";
            for (int count : {26, 30, 47})
                QTest::addRow("%s, %d samples", name, count)
                    << algorithm << count << 1200.0 << 50.0 << 24;
        }
        // 60 Hz at 5000 Hz: 83.33 samples a cycle, windows of 83 whose
        // phasors are fixed; the first cycle's stand-ins there too.
        QTest::addRow("Fourier, 60 Hz, 120 samples") << 0 << 120 << 5000.0 << 60.0 << 83;
    }
    void shortSegmentReadsOhmsOrNone()
    {
        QFETCH(int, algorithm);
        QFETCH(int, count);
        QFETCH(double, rate);
        QFETCH(double, hz);
        QFETCH(int, N);
        auto record = kiloVoltRecord(rate, count, hz);
        CImpedCompute compute;
        prepare(compute, *record, compute.m_faultTypes.at(0), algorithm); // A-E, K = 0
        QCOMPARE(compute.Compute(), 0);
        CComtradeFile out;
        QCOMPARE(compute.GetWaveList(&out), 0);
        const CAnaChannel& r = out.m_analogs.at(6);
        const CAnaChannel& x = out.m_analogs.at(7);
        for (int s = 0; s < count; ++s) {
            const bool valued =
                algorithm == 0 ? s >= N || s + N < count : s >= N + 2;
            double rv = -1.0;
            double xv = -1.0;
            const bool rShown = r.ShownValue(s, 1, rv);
            const bool xShown = x.ShownValue(s, 1, xv);
            QVERIFY2(rShown == valued && xShown == valued,
                     qPrintable(QStringLiteral("sample %1: shown %2 %3").arg(s).arg(rShown).arg(xShown)));
            if (!valued)
                continue;
            QCOMPARE(QString::asprintf("%.3f", rv), QStringLiteral("3.000"));
            QCOMPARE(QString::asprintf("%.3f", xv), QStringLiteral("12.000"));
        }
    }

    void threePointOnA60HzRecord()
    {
        // A 60 Hz record at 5000 Hz as a recorder stores it: currents in A
        // (0.01 A a step), voltages in V (0.1 V a step), balanced, the
        // currents 200 A at 0, -120, 120 degrees and the voltages 2000 V at
        // 60, -60, 180: the A-earth loop is 10 ohms at 60 degrees, R = 5,
        // X = 8.660. The page shows them from sample N + 2 = 85 on (N = 83
        // samples of the filter's cycle) within 0.02 ohms (1.6e-3 measured),
        // the steps of the samples included: no spike where the filter's
        // first cycle ends (R -20.6 / 48.3, X 0 before).
        const int n = 500;
        const double w = 2.0 * kPi * 60.0 / 5000.0;
        CComtradeFile record;
        ComputeFixture::SetSegments(record, {5000.0}, {n});
        record.m_lineFreq = 60.0;
        const char* names[6] = {"IA", "IB", "IC", "UA", "UB", "UC"};
        const double degrees[6] = {0, -120, 120, 60, -60, 180};
        for (int k = 0; k < 6; ++k) {
            const double phase = degrees[k] * kPi / 180.0;
            ComputeFixture::AddAnalog(
                record, QLatin1String(names[k]), n,
                [w, phase](int i) { return int(std::lround(20000.0 * std::cos(w * i + phase))); },
                k < 3 ? 0.01 : 0.1, 0.0, QLatin1String(k < 3 ? "A" : "V"));
        }
        CImpedCompute compute;
        prepare(compute, record, compute.m_faultTypes.first(), ThreePointProduct);
        QCOMPARE(compute.Compute(), 0);
        CComtradeFile page;
        QCOMPARE(compute.GetWaveList(&page), 0);
        page.PrepareAfterLoad();
        const CAnaChannel* r = nullptr;
        const CAnaChannel* x = nullptr;
        for (const CAnaChannel& channel : page.m_analogs) {
            if (channel.m_name == QLatin1String("Resistance"))
                r = &channel;
            if (channel.m_name == QLatin1String("Reactance"))
                x = &channel;
        }
        QVERIFY(r && x);
        double worst = 0.0;
        for (int i = 85; i < n; ++i) {
            double rv = 0.0, xv = 0.0;
            r->GetShowValue(i, 1, rv);
            x->GetShowValue(i, 1, xv);
            worst = std::max({worst, std::abs(rv - 5.0), std::abs(xv - 10 * std::sin(kPi / 3))});
        }
        QVERIFY2(worst <= 0.02, qPrintable(QString::number(worst)));
    }

    void computeSegmentBySegment_data() { algorithmRows(); }

    void computeSegmentBySegment()
    {
        // 1000 Hz (N = 20) then 500 Hz (N = 10): each segment at its own
        // rate, the start of each from its own samples.
        QFETCH(int, algorithm);
        CImpedCompute compute;
        CComtradeFile record;
        impedanceRecord(record, {1000, 500}, {80, 60});
        prepare(compute, record, compute.m_faultTypes.first(), algorithm);
        QCOMPARE(compute.Compute(), 0);
        const CAnaChannel& r = compute.m_file.m_analogs.at(6);
        const CAnaChannel& x = compute.m_file.m_analogs.at(7);
        QCOMPARE(r.m_raw.size(), 140);
        for (int i = 0; i < 140; ++i) {
            // The three-point product has its first value N + 2 samples into
            // each segment.
            if (i < firstValue(algorithm, 20) || (i >= 80 && i < 80 + firstValue(algorithm, 10)))
                continue;
            QVERIFY2(std::abs(r.m_raw.at(i) * r.m_a - 5.0) < 2e-3, qPrintable(QString::number(i)));
            QVERIFY2(std::abs(x.m_raw.at(i) * x.m_a - 10 * std::sin(kPi / 3)) < 2e-3,
                     qPrintable(QString::number(i)));
        }

        CComtradeFile out;
        QCOMPARE(compute.GetWaveList(&out), 0);
        QCOMPARE(out.m_rateCount, 2);
        QCOMPARE(out.m_sampleRates, QVector<double>({1000, 500}));
        QCOMPARE(out.m_sampleCounts, QVector<int>({80, 60}));
    }

    void computeWithoutSegments()
    {
        CImpedCompute compute;
        CComtradeFile record;
        impedanceRecord(record, {1000}, {100});
        record.m_sampleRates.clear();
        record.m_rateCount = 0;
        setChannels(compute);
        compute.SetWaveList(record);
        QCOMPARE(compute.Compute(), 1);
        QCOMPARE(compute.m_file.m_analogs.size(), 6);
        CComtradeFile out;
        QCOMPARE(compute.GetWaveList(&out), 1);
        QCOMPARE(out.m_rateCount, 0);
        QVERIFY(out.m_analogs.isEmpty());

        CComtradeFile noCounts;
        impedanceRecord(noCounts, {1000}, {100});
        noCounts.m_sampleCounts.clear();
        compute.SetWaveList(noCounts);
        QCOMPARE(compute.Compute(), 1);
        QCOMPARE(compute.m_file.m_analogs.size(), 6);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("faultType");
        QTest::addColumn<double>("k0");
        QTest::addColumn<QStringList>("absent"); // channels taken out of the record
        QTest::addColumn<double>("lineFreq");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("reason"); // empty: computed
        const QString ae = QStringLiteral("Phase A Earth Short Circuit");
        const QString bc = QStringLiteral("Phase BC Short Circuit");
        QTest::newRow("no fault type") << "none of them" << 0.0 << QStringList() << 50.0 << 100
                                       << "\"none of them\" is none of the fault types.";
        // Read as zeros they gave R 148 to 159, X -210 to -240 ohms.
        QTest::newRow("BC without IB and UC")
            << bc << 0.0 << QStringList({"IB", "UC"}) << 50.0 << 100
            << "The record has no channel \"IB\" for Ib.\n"
               "The record has no channel \"UC\" for Uc.";
        QTest::newRow("A earth with K, IC missing")
            << ae << 0.5 << QStringList({"IC"}) << 50.0 << 100
            << "The record has no channel \"IC\" for Ic.";
        // Without compensation the A-earth loop reads Ia and Ua only.
        QTest::newRow("A earth without K, IC missing")
            << ae << 0.0 << QStringList({"IC"}) << 50.0 << 100 << "";
        QTest::newRow("lf 1000") << ae << 0.0 << QStringList() << 1000.0 << 100
                                 << "Sampled at 1000 Hz, a cycle of 1000 Hz holds 1 samples; "
                                    "an analysis needs at least 8.";
        QTest::newRow("20 samples") << ae << 0.0 << QStringList() << 50.0 << 20
                                    << "The record holds 20 samples, fewer than one cycle of "
                                       "50 Hz and a sample (21).";
        QTest::newRow("21 samples") << ae << 0.0 << QStringList() << 50.0 << 21 << "";
    }

    void refusals()
    {
        // What the impedance cannot compute it refuses in one warning, the
        // reasons and then "The impedance is not computed.", and stores and
        // hands over nothing: the runner makes no result page.
        QFETCH(QString, faultType);
        QFETCH(double, k0);
        QFETCH(QStringList, absent);
        QFETCH(double, lineFreq);
        QFETCH(int, count);
        QFETCH(QString, reason);
        CImpedCompute compute;
        CComtradeFile record;
        impedanceRecord(record, {1000}, {count});
        record.m_lineFreq = lineFreq;
        for (int k = record.m_analogs.size() - 1; k >= 0; --k) {
            if (absent.contains(record.m_analogs.at(k).m_name))
                record.m_analogs.removeAt(k);
        }
        record.m_analogCount = record.m_analogs.size();
        prepare(compute, record, faultType);
        compute.m_k0 = k0;
        ComputeFixture::CheckRefusal(compute, 2, reason,
                                     QStringLiteral("The impedance is not computed."));
    }

    void laterChannelOfANameWins()
    {
        // A second "UA" at 90 degrees (amplitude 20): the phase A loop sees
        // 10 at 90 degrees, R = 0, X = 10. The output hands over the first.
        CImpedCompute compute;
        CComtradeFile record;
        impedanceRecord(record, {1000}, {100});
        const auto leading90 = [](int i) {
            return int(std::lround(20000 * std::cos(2 * kPi * 50 * i / 1000 + kPi / 2)));
        };
        ComputeFixture::AddAnalog(record, QStringLiteral("UA"), 100, leading90, 1e-3);
        prepare(compute, record, compute.m_faultTypes.first());
        QCOMPARE(compute.Compute(), 0);
        const CAnaChannel& r = compute.m_file.m_analogs.at(7);
        const CAnaChannel& x = compute.m_file.m_analogs.at(8);
        QVERIFY(std::abs(r.m_raw.at(60) * r.m_a) < 2e-3);
        QVERIFY(std::abs(x.m_raw.at(60) * x.m_a - 10.0) < 2e-3);
        CComtradeFile out;
        compute.GetWaveList(&out);
        QCOMPARE(out.m_analogs.at(3).m_raw, record.m_analogs.at(3).m_raw);
    }

    void getWaveListHandsTheChannelsInOrder()
    {
        CImpedCompute compute;
        CComtradeFile record;
        impedanceRecord(record, {1000}, {100});
        record.m_lineFreq = 60;
        record.m_sampleStamps = QVector<qint64>(100, 7);
        record.m_sampleTimes = QVector<qint64>(100, 9);
        prepare(compute, record, compute.m_faultTypes.first());
        // Ib names Ia's channel; Uc names no channel.
        compute.m_chIb = compute.m_chIa;
        compute.m_chUc = QStringLiteral("missing");
        compute.Compute();

        CComtradeFile out;
        QCOMPARE(compute.GetWaveList(&out), 0);
        QStringList names;
        for (const CAnaChannel& channel : out.m_analogs)
            names << channel.m_name;
        QCOMPARE(names, QStringList({"IA", "IA", "IC", "UA", "UB", "Resistance", "Reactance"}));
        QCOMPARE(out.m_analogCount, 7);
        QCOMPARE(out.m_totalChannels, 7);
        QCOMPARE(out.m_lineFreq, 60.0);
        QCOMPARE(out.m_sampleStamps, record.m_sampleStamps);
        QCOMPARE(out.m_sampleTimes, record.m_sampleTimes);
        QCOMPARE(out.m_analogs.at(5).m_showMode, 150);
        QCOMPARE(out.m_analogs.at(0).m_raw, record.m_analogs.at(0).m_raw);

        // Names matched exactly: a blank makes a different name.
        CImpedCompute exact;
        exact.SetWaveList(record);
        QCOMPARE(exact.CopyChannelByName(&out, QStringLiteral("IA ")), 0);
        QCOMPARE(exact.CopyChannelByName(&out, QStringLiteral("IB")), 8);

        // Nothing to hand over: 1, with the time base and rate table copied.
        CImpedCompute empty;
        empty.SetWaveList(record);
        CComtradeFile none2;
        QCOMPARE(empty.GetWaveList(&none2), 1);
        QVERIFY(none2.m_analogs.isEmpty());
        QCOMPARE(none2.m_rateCount, 1);
    }

    void paramDialogPreselects_data()
    {
        // Nine channels c1 .. c9. The current component takes c1 .. c3 (a
        // fourth entry is ignored); voltage components of bays 1 (c4 .. c6)
        // and 2 (c7 .. c9).
        QTest::addColumn<QString>("currentType");
        QTest::addColumn<QList<int>>("relations");
        QTest::addColumn<bool>("bay2First");
        QTest::addColumn<QStringList>("expected");
        const QStringList bay1 = {"c1", "c2", "c3", "c4", "c5", "c6"};
        const QStringList bay2 = {"c1", "c2", "c3", "c7", "c8", "c9"};
        QTest::newRow("related to bay 2") << "current" << QList<int>{2, 1} << false << bay2;
        QTest::newRow("related to bay 2, listed first") << "current" << QList<int>{2} << true
                                                        << bay2;
        QTest::newRow("related to bay 1") << "current" << QList<int>{1} << true << bay1;
        QTest::newRow("no relation: the later") << "current" << QList<int>{} << false << bay2;
        QTest::newRow("no relation, bay 2 first") << "current" << QList<int>{} << true << bay1;
        QTest::newRow("type containing current") << "phase current" << QList<int>{2} << false
                                                 << bay2;
        // No current component: no related bay, every voltage component.
        QTest::newRow("no current component")
            << "Current" << QList<int>{1} << false
            << QStringList({"attrIa", "attrIb", "attrIc", "c7", "c8", "c9"});
    }

    void paramDialogPreselects()
    {
        QFETCH(QString, currentType);
        QFETCH(QList<int>, relations);
        QFETCH(bool, bay2First);
        QFETCH(QStringList, expected);
        CImpedCompute compute;
        setAttrChannels(compute);
        CComtradeFile record;
        nineChannelRecord(record);
        DFRCOMPONENT current = component(currentType, 5, {1, 2, 3, 9});
        current.relations = relations;
        const DFRCOMPONENT bay1 = component(QStringLiteral("voltage"), 1, {4, 5, 6});
        const DFRCOMPONENT bay2 = component(QStringLiteral("voltage"), 2, {7, 8, 9});
        // A component that is no "voltage" (case-sensitive) is not used.
        const DFRCOMPONENT other = component(QStringLiteral("Voltage"), 2, {1, 1, 1});
        record.m_dfrConfig.m_components << current;
        if (bay2First)
            record.m_dfrConfig.m_components << bay2 << bay1 << other;
        else
            record.m_dfrConfig.m_components << bay1 << bay2 << other;
        compute.SetWaveList(record);

        // Cancelled: nothing answered.
        QuillTest::RecordingComputeDialogs dialogs;
        QCOMPARE(compute.ParamDialog(), -1);
        // The dialog is offered them, and a cancelled dialog keeps them.
        const std::array<QString, 6>& offered = dialogs.lastImped.phases;
        QCOMPARE(QStringList(offered.begin(), offered.end()), expected);
        QCOMPARE(members(compute), expected);
    }

    void paramDialogIgnoresEntriesOutsideTheRecord()
    {
        CImpedCompute compute;
        setAttrChannels(compute);
        CComtradeFile record;
        nineChannelRecord(record);
        record.m_dfrConfig.m_components << component(QStringLiteral("current"), 1, {0, 10, 2})
                                        << component(QStringLiteral("voltage"), 1, {-1});
        compute.SetWaveList(record);
        QuillTest::RecordingComputeDialogs dialogs;
        compute.ParamDialog();
        QCOMPARE(members(compute),
                 QStringList({"attrIa", "attrIb", "c2", "attrUa", "attrUb", "attrUc"}));
    }

    void paramDialogCancelled()
    {
        CImpedCompute compute;
        CComtradeFile record;
        impedanceRecord(record, {1000}, {100});
        compute.SetWaveList(record);
        compute.m_k0 = 0.25;
        // The user types another K0, then cancels.
        QuillTest::RecordingComputeDialogs dialogs;
        dialogs.imped = [](ImpedSettings& settings) {
            settings.k0 = 9.0;
            return false;
        };
        QCOMPARE(compute.ParamDialog(), -1);
        QCOMPARE(compute.m_k0, 0.25);
        QVERIFY(compute.m_chIa.isEmpty());
    }

    void pluginFunctions()
    {
        QPointer<CImpedCompute> compute = CImpedCompute::CreatePlugin();
        QVERIFY(compute);
        QCOMPARE(compute->Reserved(), 0);
        QCOMPARE(compute->ShowResult(), 0);
        CImpedCompute::ReleasePlugin(compute.data());
        QVERIFY(compute.isNull());
        CImpedCompute::ReleasePlugin(nullptr);

        // The GB18030 bytes of two Chinese characters, one per character.
        const QString bytes = QString::fromLatin1("\xD7\xE8\xBF\xB9");
        QCOMPARE(CImpedCompute::DecodeGb18030(bytes), QString::fromUtf8("阻抗"));
        QString out;
        CImpedCompute::EncodeGb18030To(QStringLiteral("Ohm"), out);
        QCOMPARE(out, QStringLiteral("Ohm"));
        QCOMPARE(CImpedCompute::EncodeGb18030(QStringLiteral("R")), QStringLiteral("R"));
    }

    void namesInTheRunningLanguage()
    {
        QuillTest::TsTranslator chinese;
        QVERIFY(chinese.loadTs(QStringLiteral(QUILL_SOURCE_DIR "/src/images/comtrade_zh.ts")));
        QVERIFY(QCoreApplication::installTranslator(&chinese));
        CImpedCompute compute;
        ParamGroupList list;
        list.append(ParamGroup());
        // A name written under English does not match the Chinese one.
        addItems(list.first(), {{QString::fromUtf8("算法类型"),
                                 "Three-point Sampled Value Product Algorithm"}});
        compute.m_algorithm = 1;
        compute.SetParam(&list);
        QCOMPARE(compute.m_algorithm, 0);
        list.first().SetValue(QString::fromUtf8("算法类型"),
                              QString::fromUtf8("三点采样值乘积算法"));
        compute.SetParam(&list);
        QCOMPARE(compute.m_algorithm, 1);
        QCOMPARE(compute.m_faultTypes.first(), QString::fromUtf8("A相接地短路"));
        QCOMPARE(compute.m_outResistanceName, QString::fromUtf8("电阻"));
        QCOMPARE(compute.m_outReactanceName, QString::fromUtf8("电抗"));
        ParamGroupList out;
        compute.GetParam(&out);
        QCOMPARE(out.first().first, QString::fromUtf8("故障测距"));
        QCOMPARE(out.first().items.last().key, QString::fromUtf8("页面8"));
        QCoreApplication::removeTranslator(&chinese);
    }
};

QUILL_TEST_MAIN(TestImpedCompute)
#include "tst_impedcompute.moc"
