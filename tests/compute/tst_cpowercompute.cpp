// The power computation: its kernels against closed forms and against the
// direct window sums, and the computation behind the interface (parameter
// lists, the dialog run through the seam, the result channels and the output
// record) on records built in code.

#include <QTextCodec>
#include <QtTest>
#include <cmath>
#include <complex>
#include <vector>

#include "computefixture.h"
#include "computekernels.h"
#include "cpowercompute.h"
#include "paramlist.h"
#include "powerkernels.h"
#include "quilltest.h"
#include "recordfixture.h"
#include "recordingcomputedialogs.h"

using namespace ComputeFixture;

namespace {

const double kDeg = M_PI / 180.0;

// amplitude * cos(2 pi k / period + degrees): a 50 Hz wave sampled with
// `period` samples per cycle.
std::vector<double> Cosine(int count, double period, double amplitude, double degrees)
{
    std::vector<double> x(count);
    for (int k = 0; k < count; ++k)
        x[k] = amplitude * std::cos(2.0 * M_PI * k / period + degrees * kDeg);
    return x;
}

// The four outputs of a kernel run.
struct Result
{
    std::vector<double> p, q, s, pf;
    explicit Result(int count) : p(count), q(count), s(count), pf(count) {}
};

Result RunSingle(int algorithm, int rate, const std::vector<double>& i,
                 const std::vector<double>& u, bool switching = false, double angle = 0.0)
{
    Result r(int(i.size()));
    PowerKernels::SinglePhasePower(algorithm, unsigned(i.size()), unsigned(rate), i.data(),
                                   u.data(), switching, angle, r.p.data(), r.q.data(),
                                   r.s.data(), r.pf.data());
    return r;
}

// Three phase pairs; an empty series is passed as a null array.
Result RunThree(int algorithm, int rate, const std::vector<std::vector<double>>& in,
                bool switching = false, double angle = 0.0)
{
    const int count = int(in[0].size());
    const auto at = [&](int k) { return in[k].empty() ? nullptr : in[k].data(); };
    Result r(count);
    PowerKernels::ThreePhasePower(algorithm, unsigned(count), unsigned(rate), at(0), at(1), at(2),
                                  at(3), at(4), at(5), switching, angle, r.p.data(), r.q.data(),
                                  r.s.data(), r.pf.data());
    return r;
}

bool Near(double got, double expected, double relative)
{
    return std::fabs(got - expected) <= relative * std::max(1.0, std::fabs(expected));
}

// The kernels as written, one window at a time: phasors whose reference
// restarts at every window, or the plain sums of products; an output whose
// samples are not all in the segment stays 0, as do the integral outputs
// for N < 4; the first cycle repeats the next where that lies in the segment.
Result DirectPower(int algorithm, int rate, const std::vector<std::vector<double>>& in,
                   bool switching, double angle)
{
    const int count = int(in[0].size());
    const int phases = int(in.size()) / 2;
    Result r(count);
    const int n = rate / 50;
    if (rate < 50 || count < n)
        return r;
    if (algorithm != 0 && n < 4)
        return r;
    // The integral's cycle: L = n + f samples, its quarter L / 4, its
    // outputs from ceil(L) on; a current between samples read by ValueAt.
    const double cycle = rate / 50.0;
    const double f = cycle - n;
    const int first = algorithm == 0 || f == 0.0 ? n : n + 1;
    const double q = cycle / 4.0;
    const auto current = [&](int ph, double at) {
        return ComputeKernels::ValueAt(in[ph].data(), count, at);
    };
    // Per phase the products I U, I a quarter later U, and I one cycle
    // earlier U, the last two only where that current lies in the segment
    // (from `valid` on for the last).
    const double back = cycle - q;
    const int valid = int(std::ceil(back));
    std::vector<std::vector<double>> same(phases, std::vector<double>(count));
    std::vector<std::vector<double>> later(phases, std::vector<double>(count));
    std::vector<std::vector<double>> earlier(phases, std::vector<double>(count));
    for (int ph = 0; ph < phases && algorithm != 0; ++ph) {
        for (int k = 0; k < count; ++k) {
            const double u = in[phases + ph][k];
            same[ph][k] = in[ph][k] * u;
            if (k + q <= count - 1)
                later[ph][k] = current(ph, k + q) * u;
            if (k >= valid)
                earlier[ph][k] = current(ph, k - back) * u;
        }
    }
    // Where 50 Hz holds no whole number of samples, w is its angle per
    // sample and each window phasor X = sum x e^{-jwj} holds the sine's
    // mirror too: X = P + S conj(P), S = (1 / n) sum e^{-2jwj}; so
    // P = (X - S conj X) / (1 - |S|^2).
    const bool whole = n * 50 == rate;
    const double w = whole ? 6.28318530718 / n : 2 * M_PI * 50.0 / rate;
    std::complex<double> leak;
    for (int j = 0; j < n; ++j)
        leak += std::polar(1.0, -2.0 * w * j) / double(n);
    const auto fixed = [&](double& re, double& im) {
        if (whole)
            return;
        const std::complex<double> x(re, im);
        const std::complex<double> p = (x - leak * std::conj(x)) / (1.0 - std::norm(leak));
        re = p.real();
        im = p.imag();
    };
    const double t = angle * 3.14159265359 / 180.0;
    for (int i = first; i < count; ++i) {
        double a = 0.0;
        double b = 0.0;
        if (algorithm == 0) {
            for (int ph = 0; ph < phases; ++ph) {
                double iRe = 0, iIm = 0, uRe = 0, uIm = 0;
                for (int j = 0; j < n; ++j) {
                    const int k = i - n + j;
                    iRe += in[ph][k] * std::cos(w * j);
                    iIm -= in[ph][k] * std::sin(w * j);
                    uRe += in[phases + ph][k] * std::cos(w * j);
                    uIm -= in[phases + ph][k] * std::sin(w * j);
                }
                fixed(iRe, iIm);
                fixed(uRe, uIm);
                a += uRe * iRe + uIm * iIm;
                b += uIm * iRe - uRe * iIm;
            }
            a = 2.0 * a / (double(n) * n);
            b = 2.0 * b / (double(n) * n);
        } else {
            // Near the end the current one cycle earlier, L - q back; the
            // window then starts at i - first with the fraction before it.
            const bool late = i + q >= count;
            if (late && i - first < back) {
                r.p[i] = r.q[i] = r.s[i] = r.pf[i] = std::nan("");
                continue;
            }
            for (int ph = 0; ph < phases; ++ph) {
                const std::vector<double>& shifted = late ? earlier[ph] : later[ph];
                for (int k = i - n; k < i; ++k) {
                    a += same[ph][k];
                    b += shifted[k];
                }
                if (f > 0.0) {
                    // f times the product at the middle of the fraction
                    // before the window, between samples.
                    const double at = i - n - 0.5 - f / 2.0;
                    const int from = late ? valid : 0;
                    a += f * ComputeKernels::ValueAt(same[ph].data(), count, at);
                    b += f * ComputeKernels::ValueAt(shifted.data() + from, count - from,
                                                     at - from);
                }
            }
        }
        if (switching) {
            const double a0 = a;
            a = a0 * std::cos(t) - b * std::sin(t);
            b = b * std::cos(t) + a0 * std::sin(t);
        }
        const double m = std::sqrt(a * a + b * b);
        const double div = algorithm == 0 ? 1.0 : cycle;
        r.p[i] = a / div;
        r.q[i] = b / div;
        r.s[i] = m / div;
        r.pf[i] = m > 0 ? a / m : 0.0;
    }
    for (int k = 0; k < first && k < count; ++k) {
        // First outputs without a later one have no value.
        const bool partner = k + first < count;
        r.p[k] = partner ? r.p[k + first] : std::nan("");
        r.q[k] = partner ? r.q[k + first] : std::nan("");
        r.s[k] = partner ? r.s[k + first] : std::nan("");
        r.pf[k] = partner ? r.pf[k + first] : std::nan("");
    }
    return r;
}

// raw = round(scale * cos(2 pi 50 t + degrees)), t = i / rate within each
// segment of the record (the phase restarts with each segment).
std::function<int(int)> SegmentedCosine(const QVector<double>& rates, const QVector<int>& counts,
                                        double scale, double degrees)
{
    return [=](int index) {
        int start = 0;
        for (int s = 0; s < rates.size(); ++s) {
            if (index < start + counts[s]) {
                const double t = double(index - start) / rates[s];
                return int(std::round(scale * std::cos(2.0 * M_PI * 50.0 * t + degrees * kDeg)));
            }
            start += counts[s];
        }
        return 0;
    };
}

// A record of the given segments with six channels: currents Ia, Ib, Ic of
// 10 A at 0, -120 and 120 degrees (a = 0.001), voltages Ua, Ub, Uc of 200 V
// at 30, -90 and 150 degrees (a = 0.01).
void BalancedRecord(CComtradeFile& record, const QVector<double>& rates = {1000.0},
                    const QVector<int>& counts = {200})
{
    SetSegments(record, rates, counts);
    int total = 0;
    for (int c : counts)
        total += c;
    const double currents[3] = {0.0, -120.0, 120.0};
    const double voltages[3] = {30.0, -90.0, 150.0};
    const char* phase = "abc";
    for (int k = 0; k < 3; ++k)
        AddAnalog(record, QStringLiteral("I%1").arg(phase[k]), total,
                  SegmentedCosine(rates, counts, 10000.0, currents[k]), 0.001, 0.0, "A");
    for (int k = 0; k < 3; ++k)
        AddAnalog(record, QStringLiteral("U%1").arg(phase[k]), total,
                  SegmentedCosine(rates, counts, 20000.0, voltages[k]), 0.01, 0.0, "V");
}

// The values of a channel of the record over samples offset .. offset+count-1.
std::vector<double> Values(const CComtradeFile& record, const QString& name, int offset,
                           int count)
{
    std::vector<double> x(count);
    const CAnaChannel* c = Analog(record, name);
    for (int k = 0; k < count; ++k)
        x[k] = c ? ValueAt(*c, offset + k) : 0.0;
    return x;
}

// The kernel results on the record's own values, segment by segment.
Result ExpectedSeries(const CComtradeFile& record, bool single, int algorithm,
                      const QStringList& names, bool switching = false, double angle = 0.0)
{
    int total = 0;
    for (int c : record.m_sampleCounts)
        total += c;
    Result all(total);
    int offset = 0;
    for (int s = 0; s < record.m_sampleCounts.size(); ++s) {
        const int count = record.m_sampleCounts[s];
        const int rate = int(record.m_sampleRates[s] + 0.5);
        std::vector<std::vector<double>> in;
        for (const QString& name : names)
            in.push_back(Values(record, name, offset, count));
        const Result r = single ? RunSingle(algorithm, rate, in[0], in[1], switching, angle)
                                : RunThree(algorithm, rate, in, switching, angle);
        std::copy(r.p.begin(), r.p.end(), all.p.begin() + offset);
        std::copy(r.q.begin(), r.q.end(), all.q.begin() + offset);
        std::copy(r.s.begin(), r.s.end(), all.s.begin() + offset);
        std::copy(r.pf.begin(), r.pf.end(), all.pf.begin() + offset);
        offset += count;
    }
    return all;
}

// Every sample of the stored channel equals the series within half its
// scale factor (the rounding to integer samples).
void CompareChannel(const CAnaChannel* channel, const std::vector<double>& expected)
{
    QVERIFY(channel);
    QCOMPARE(channel->m_raw.size(), int(expected.size()));
    for (int i = 0; i < channel->m_raw.size(); ++i) {
        const double got = ValueAt(*channel, i);
        if (std::fabs(got - expected[i]) > channel->m_a / 2 + 1e-9)
            QFAIL(qPrintable(QStringLiteral("%1 sample %2: %3, expected %4")
                                 .arg(channel->m_name)
                                 .arg(i)
                                 .arg(got)
                                 .arg(expected[i])));
    }
}

const std::vector<double>& SeriesOf(const Result& r, int code)
{
    switch (code) {
    case 140:
        return r.p;
    case 141:
        return r.q;
    case 142:
        return r.s;
    default:
        return r.pf;
    }
}

const QStringList kSingle = {"Ia", "Ua"};
const QStringList kThree = {"Ia", "Ib", "Ic", "Ua", "Ub", "Uc"};

} // namespace

class TestPowerCompute : public QObject
{
    Q_OBJECT

private slots:
    void init() { QuillTest::seam().clear(); }

    // kernels
    void kernelSinusoids_data();
    void kernelSinusoids();
    void kernelThreePhase_data();
    void kernelThreePhase();
    void kernelCycleLength();
    void kernelIntegralAtRecorderRates_data();
    void kernelIntegralAtRecorderRates();
    void phasorsAtAnyRate_data();
    void phasorsAtAnyRate();
    void kernelTooSlowOrShort_data();
    void kernelTooSlowOrShort();
    void kernelShortSegmentStaysInside();
    void kernelZeroCurrent();
    void kernelHugeCycle();
    void kernelMatchesDirectSums_data();
    void kernelMatchesDirectSums();

    // computation
    void singlePhaseFourChannels();
    void ratiosAndFlag_data();
    void ratiosAndFlag();
    void refusals_data();
    void refusals();
    void integralOnA60HzRecord();
    void threePhaseEmptyName();
    void singleResult_data();
    void singleResult();
    void singleResultCarriesItsUnit_data();
    void singleResultCarriesItsUnit();
    void powerOfKiloVoltRecord_data();
    void powerOfKiloVoltRecord();
    void shortSegmentShowsPowerOrNone_data();
    void shortSegmentShowsPowerOrNone();
    void resultReplacesSourceChannel();
    void secondComputeReplaces();
    void noSegment();
    void noTypeStoresNothing();
    void segmentsComputedApart_data();
    void segmentsComputedApart();
    void parameterKeys();
    void parameterWriteOrder();
    void settingsThroughStandIn_data();
    void settingsThroughStandIn();
    void dialogDefaultsFromRecorder();
    void dialogSwitchesType_data();
    void dialogSwitchesType();
    void dialogCancelled();
    void createAndRelease();
};

// ---- kernels ----

void TestPowerCompute::kernelSinusoids_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<double>("voltageDeg");
    QTest::addColumn<double>("currentDeg");
    QTest::addColumn<bool>("switching");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("q");

    // u = 200 cos(wt + a), i = 10 cos(wt + b): P = 1000 cos(a - b), Q =
    // 1000 sin(a - b), S = 1000; switching turns (P, Q) by the angle.
    const double c30 = 1000.0 * std::cos(30 * kDeg);
    for (int rate : {1000, 1200}) {
        for (int algorithm : {0, 1}) {
            const QByteArray tag = QByteArray::number(rate) + (algorithm ? " integral" : " phasors");
            QTest::newRow(tag + ", voltage leads 30")
                << rate << algorithm << 30.0 << 0.0 << false << 0.0 << c30 << 500.0;
            QTest::newRow(tag + ", switching 180")
                << rate << algorithm << 30.0 << 0.0 << true << 180.0 << -c30 << -500.0;
            // P' = 866 cos 30 - 500 sin 30 = 500, Q' = 500 cos 30 + 866 sin 30.
            QTest::newRow(tag + ", switching 30")
                << rate << algorithm << 30.0 << 0.0 << true << 30.0 << 500.0 << c30;
            QTest::newRow(tag + ", switching 0")
                << rate << algorithm << 30.0 << 0.0 << true << 0.0 << c30 << 500.0;
            QTest::newRow(tag + ", switching off")
                << rate << algorithm << 30.0 << 0.0 << false << 75.0 << c30 << 500.0;
            QTest::newRow(tag + ", current leads 30")
                << rate << algorithm << 0.0 << 30.0 << false << 0.0 << c30 << -500.0;
        }
    }
}

void TestPowerCompute::kernelSinusoids()
{
    QFETCH(int, rate);
    QFETCH(int, algorithm);
    QFETCH(double, voltageDeg);
    QFETCH(double, currentDeg);
    QFETCH(bool, switching);
    QFETCH(double, angle);
    QFETCH(double, p);
    QFETCH(double, q);

    // Ten cycles.
    const int count = rate / 5;
    const double period = rate / 50.0;
    const Result r = RunSingle(algorithm, rate, Cosine(count, period, 10.0, currentDeg),
                               Cosine(count, period, 200.0, voltageDeg), switching, angle);
    for (int i = 0; i < count; ++i) {
        if (!Near(r.p[i], p, 1e-7) || !Near(r.q[i], q, 1e-7) || !Near(r.s[i], 1000.0, 1e-7)
            || !Near(r.pf[i], p / 1000.0, 1e-7))
            QFAIL(qPrintable(QStringLiteral("sample %1: P %2 Q %3 S %4 pf %5")
                                 .arg(i)
                                 .arg(r.p[i], 0, 'g', 12)
                                 .arg(r.q[i], 0, 'g', 12)
                                 .arg(r.s[i], 0, 'g', 12)
                                 .arg(r.pf[i], 0, 'g', 12)));
    }
}

void TestPowerCompute::kernelThreePhase_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<int>("phases"); // phases present: 3, or 2 (C missing)
    for (int rate : {1000, 1200}) {
        for (int algorithm : {0, 1}) {
            const QByteArray tag = QByteArray::number(rate) + (algorithm ? " integral" : " phasors");
            QTest::newRow(tag + ", balanced") << rate << algorithm << 3;
            QTest::newRow(tag + ", phase C missing") << rate << algorithm << 2;
        }
    }
}

void TestPowerCompute::kernelThreePhase()
{
    QFETCH(int, rate);
    QFETCH(int, algorithm);
    QFETCH(int, phases);

    // Currents 10 at 0, -120, 120 degrees; voltages 200 at 30, -90, 150:
    // each phase gives P = 1000 cos 30, Q = 1000 sin 30.
    const int count = rate / 5;
    const double period = rate / 50.0;
    std::vector<std::vector<double>> in = {
        Cosine(count, period, 10.0, 0.0),   Cosine(count, period, 10.0, -120.0),
        Cosine(count, period, 10.0, 120.0), Cosine(count, period, 200.0, 30.0),
        Cosine(count, period, 200.0, -90.0), Cosine(count, period, 200.0, 150.0)};
    if (phases == 2) {
        // Phase C has its voltage but no current: it adds nothing.
        in[2].clear();
    }
    const Result r = RunThree(algorithm, rate, in);
    const double p = phases * 1000.0 * std::cos(30 * kDeg);
    const double q = phases * 500.0;
    const double s = phases * 1000.0;
    for (int i = 0; i < count; ++i) {
        QVERIFY2(Near(r.p[i], p, 1e-7), qPrintable(QString::number(r.p[i], 'g', 12)));
        QVERIFY2(Near(r.q[i], q, 1e-7), qPrintable(QString::number(r.q[i], 'g', 12)));
        QVERIFY2(Near(r.s[i], s, 1e-7), qPrintable(QString::number(r.s[i], 'g', 12)));
        QVERIFY(Near(r.pf[i], p / s, 1e-7));
    }
}

void TestPowerCompute::kernelIntegralAtRecorderRates_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("rate");
    QTest::addColumn<bool>("threePhase");
    // Cycles of 83.33, 106.67, 166.67 and 102.4 samples: the quarter cycle
    // (20.83 at 5000 Hz) lies between samples. Rounded to 20 samples it made
    // Q 4.9 to 6.4 % of S too high; now within 4.0e-6, 2.2e-6, 5.6e-7 and
    // 2.3e-6 of S (measured).
    QTest::newRow("60 Hz at 5000 Hz") << 60.0 << 5000 << false;
    QTest::newRow("60 Hz at 6400 Hz") << 60.0 << 6400 << false;
    QTest::newRow("60 Hz at 10000 Hz") << 60.0 << 10000 << false;
    QTest::newRow("50 Hz at 5120 Hz") << 50.0 << 5120 << false;
    QTest::newRow("60 Hz at 5000 Hz, three phases") << 60.0 << 5000 << true;
    QTest::newRow("50 Hz at 5120 Hz, three phases") << 50.0 << 5120 << true;
}

void TestPowerCompute::kernelIntegralAtRecorderRates()
{
    // u = 100 cos(w t + 37 deg), i = 5 cos(w t - 11 deg) per phase (B and C
    // turned by -120 and 120 degrees): per phase P = 100 * 5 / 2 cos 48 deg,
    // Q = 250 sin 48 deg, S = 250. Every output, the first-cycle copies and
    // the segment's end included, within 0.1 % of S.
    QFETCH(double, hz);
    QFETCH(int, rate);
    QFETCH(bool, threePhase);
    const int count = int(5 * rate / hz);
    const double w = 2.0 * M_PI * hz / rate;
    std::vector<std::vector<double>> current(3, std::vector<double>(count));
    std::vector<std::vector<double>> voltage(3, std::vector<double>(count));
    for (int ph = 0; ph < 3; ++ph) {
        const double turn = -ph * 2.0 * M_PI / 3.0;
        for (int k = 0; k < count; ++k) {
            voltage[ph][k] = 100.0 * std::cos(w * k + 37 * kDeg + turn);
            current[ph][k] = 5.0 * std::cos(w * k - 11 * kDeg + turn);
        }
    }
    const int phases = threePhase ? 3 : 1;
    const double s = phases * 250.0;
    const double p = s * std::cos(48 * kDeg);
    const double q = s * std::sin(48 * kDeg);
    Result r(count);
    if (threePhase)
        PowerKernels::ThreePhasePower(PowerKernels::kPowerIntegral, count, rate,
                                      current[0].data(), current[1].data(), current[2].data(),
                                      voltage[0].data(), voltage[1].data(), voltage[2].data(),
                                      false, 0.0, r.p.data(), r.q.data(), r.s.data(), r.pf.data(),
                                      hz);
    else
        PowerKernels::SinglePhasePower(PowerKernels::kPowerIntegral, count, rate,
                                       current[0].data(), voltage[0].data(), false, 0.0,
                                       r.p.data(), r.q.data(), r.s.data(), r.pf.data(), hz);
    double worst = 0.0;
    for (int i = 0; i < count; ++i)
        worst = std::max({worst, std::fabs(r.p[i] - p), std::fabs(r.q[i] - q),
                          std::fabs(r.s[i] - s)});
    QVERIFY2(worst <= 1e-3 * s, qPrintable(QStringLiteral("%1 of S").arg(worst / s)));
}

void TestPowerCompute::phasorsAtAnyRate_data()
{
    Fixture::AddRecorderRateRows();
}

// "Basic Wave Vectors" on three phases of 10 A and 200 V peak, the voltage
// 30 degrees ahead, at the system frequency whatever the samples per cycle:
// per phase U I / 2 = 1000 (peak values), so P = 3000 cos 30,
// Q = 3000 sin 30 = 1500, S = 3000 and the power factor cos 30, at every
// sample.
void TestPowerCompute::phasorsAtAnyRate()
{
    QFETCH(double, hz);
    QFETCH(int, rate);
    const double period = rate / hz;
    const int count = int(5 * period);
    std::vector<std::vector<double>> in;
    for (int k = 0; k < 3; ++k)
        in.push_back(Cosine(count, period, 10.0, -120.0 * k));
    for (int k = 0; k < 3; ++k)
        in.push_back(Cosine(count, period, 200.0, 30.0 - 120.0 * k));
    Result r(count);
    PowerKernels::ThreePhasePower(PowerKernels::kFundamentalPhasors, unsigned(count),
                                  unsigned(rate), in[0].data(), in[1].data(), in[2].data(),
                                  in[3].data(), in[4].data(), in[5].data(), false, 0.0,
                                  r.p.data(), r.q.data(), r.s.data(), r.pf.data(), hz);
    for (int i = 0; i < count; ++i) {
        const QByteArray at = QByteArray::number(i);
        QVERIFY2(Near(r.p[i], 3000.0 * std::cos(30 * kDeg), 1e-9), at);
        QVERIFY2(Near(r.q[i], 3000.0 * std::sin(30 * kDeg), 1e-9), at);
        QVERIFY2(Near(r.s[i], 3000.0, 1e-9), at);
        QVERIFY2(Near(r.pf[i], std::cos(30 * kDeg), 1e-9), at);
    }
}

void TestPowerCompute::kernelCycleLength()
{
    // 1225 Hz: the phasors' cycle is 24 samples (truncated, not 25). They
    // measure the 50 Hz wave (24.5 samples a period) exactly over those 24.
    QCOMPARE(PowerKernels::SamplesPerCycle(1225), 24u);
    QCOMPARE(PowerKernels::SamplesPerCycle(49), 0u);
    const Result whole = RunSingle(0, 1225, Cosine(240, 24.5, 10.0, 0.0),
                                   Cosine(240, 24.5, 200.0, 30.0));
    for (int i = 0; i < 240; ++i) {
        QVERIFY(Near(whole.p[i], 1000.0 * std::cos(30 * kDeg), 1e-7));
        QVERIFY(Near(whole.q[i], 500.0, 1e-7));
    }
    // The integral takes the cycle as it is, 24.5 samples, and its quarter,
    // 6.125: a 50 Hz wave (period 24.5 samples) gives the power of the
    // closed form within what the half sample at the window's start and the
    // current between samples leave at 24.5 samples a cycle, 1e-3 of S
    // (1.1e-4 measured; 4e-6 at 83.33).
    const Result shifted = RunSingle(1, 1225, Cosine(245, 24.5, 10.0, 0.0),
                                      Cosine(245, 24.5, 200.0, 30.0));
    for (int i = 0; i < 245; ++i) {
        QVERIFY2(std::fabs(shifted.p[i] - 1000.0 * std::cos(30 * kDeg)) < 1.0,
                 qPrintable(QString::number(shifted.p[i], 'g', 12)));
        QVERIFY2(std::fabs(shifted.q[i] - 500.0) < 1.0,
                 qPrintable(QString::number(shifted.q[i], 'g', 12)));
    }
    // At 150 Hz (N = 3) the phasors still work, the integral has no quarter
    // cycle: its outputs stay 0 instead of Q copying P.
    const Result phasors = RunSingle(0, 150, Cosine(30, 3.0, 10.0, 0.0),
                                     Cosine(30, 3.0, 200.0, 30.0));
    const Result integral = RunSingle(1, 150, Cosine(30, 3.0, 10.0, 0.0),
                                      Cosine(30, 3.0, 200.0, 30.0));
    for (int i = 0; i < 30; ++i) {
        QVERIFY(Near(phasors.q[i], 500.0, 1e-7));
        QCOMPARE(integral.p[i], 0.0);
        QCOMPARE(integral.q[i], 0.0);
        QCOMPARE(integral.s[i], 0.0);
        QCOMPARE(integral.pf[i], 0.0);
    }
}

void TestPowerCompute::kernelTooSlowOrShort_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("algorithm");
    QTest::newRow("49 Hz") << 49 << 100 << 0;
    QTest::newRow("0 Hz") << 0 << 100 << 1;
    QTest::newRow("19 samples at 1000 Hz") << 1000 << 19 << 0;
    QTest::newRow("19 samples, integral") << 1000 << 19 << 1;
    QTest::newRow("no samples") << 1000 << 0 << 0;
}

void TestPowerCompute::kernelTooSlowOrShort()
{
    QFETCH(int, rate);
    QFETCH(int, count);
    QFETCH(int, algorithm);
    const Result r = RunSingle(algorithm, rate, Cosine(count, 20.0, 10.0, 0.0),
                               Cosine(count, 20.0, 200.0, 30.0));
    for (int i = 0; i < count; ++i) {
        QCOMPARE(r.p[i], 0.0);
        QCOMPARE(r.q[i], 0.0);
        QCOMPARE(r.s[i], 0.0);
        QCOMPARE(r.pf[i], 0.0);
    }
}

void TestPowerCompute::kernelShortSegmentStaysInside()
{
    // 30 samples at 1000 Hz (N = 20, q = 5): the arrays are exactly 30 long,
    // so a read before or after them is caught by the address sanitizer.
    const std::vector<double> i = Cosine(30, 20.0, 10.0, 0.0);
    const std::vector<double> u = Cosine(30, 20.0, 200.0, 30.0);
    const double p = 1000.0 * std::cos(30 * kDeg);

    // Phasors: outputs 20 .. 29 computed, 0 .. 9 repeat them, 10 .. 19 have
    // no sample one cycle later and no value.
    const Result phasors = RunSingle(0, 1000, i, u);
    for (int k = 0; k < 30; ++k) {
        const bool filled = k < 10 || k >= 20;
        QVERIFY2(filled ? Near(phasors.p[k], p, 1e-7) : std::isnan(phasors.p[k]),
                 qPrintable(QString::number(k)));
        QVERIFY(filled ? Near(phasors.q[k], 500.0, 1e-7) : std::isnan(phasors.q[k]));
    }

    // Integral: outputs 25 .. 29 would need the current one cycle earlier,
    // before the segment (from sample 35 on it would exist), and 10 .. 19
    // have no later output to repeat: none of them has a value (NaN, not
    // 0 W), and neither have the copies 5 .. 9.
    const Result integral = RunSingle(1, 1000, i, u);
    for (int k = 0; k < 30; ++k) {
        const bool computed = k < 5 || (k >= 20 && k < 25);
        QVERIFY2(computed ? Near(integral.p[k], p, 1e-7) : std::isnan(integral.p[k]),
                 qPrintable(QString::number(k)));
        QVERIFY(computed ? Near(integral.q[k], 500.0, 1e-7) : std::isnan(integral.q[k]));
        QVERIFY(computed ? Near(integral.s[k], 1000.0, 1e-7) : std::isnan(integral.s[k]));
        QVERIFY(computed || std::isnan(integral.pf[k]));
    }
}

void TestPowerCompute::kernelZeroCurrent()
{
    for (int algorithm : {0, 1}) {
        const Result r = RunSingle(algorithm, 1000, std::vector<double>(100, 0.0),
                                   Cosine(100, 20.0, 200.0, 30.0));
        for (int i = 0; i < 100; ++i) {
            QCOMPARE(r.s[i], 0.0);
            // Not NaN: a missing current is a power factor of 0.
            QCOMPARE(r.pf[i], 0.0);
        }
    }
}

void TestPowerCompute::kernelHugeCycle()
{
    // 3.3 MHz: N = 66000, whose square does not fit 32 bits; the power of a
    // wave of that period is still 1000 cos 30.
    const int n = 66000;
    const Result r = RunSingle(0, 3300000, Cosine(2 * n, n, 10.0, 0.0),
                               Cosine(2 * n, n, 200.0, 30.0));
    for (int i : {0, n - 1, n, 2 * n - 1}) {
        QVERIFY2(Near(r.p[i], 1000.0 * std::cos(30 * kDeg), 1e-7),
                 qPrintable(QString::number(r.p[i])));
        QVERIFY(Near(r.q[i], 500.0, 1e-7));
    }
}

void TestPowerCompute::kernelMatchesDirectSums_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<int>("phases");
    QTest::addColumn<bool>("switching");
    for (int algorithm : {0, 1}) {
        const QByteArray tag = algorithm ? "integral" : "phasors";
        QTest::newRow(tag + " 1000 Hz, 3 phases") << 1000 << 1003 << algorithm << 3 << false;
        QTest::newRow(tag + " 1225 Hz, 1 phase, switching")
            << 1225 << 617 << algorithm << 1 << true;
        QTest::newRow(tag + " 4000 Hz, 3 phases, switching")
            << 4000 << 1000 << algorithm << 3 << true;
        QTest::newRow(tag + " 9600 Hz, 3 phases") << 9600 << 2000 << algorithm << 3 << false;
        QTest::newRow(tag + " 1.5 cycles") << 1000 << 30 << algorithm << 3 << false;
        QTest::newRow(tag + " one cycle") << 1000 << 20 << algorithm << 1 << false;
        QTest::newRow(tag + " 250 Hz") << 250 << 47 << algorithm << 3 << true;
    }
}

void TestPowerCompute::kernelMatchesDirectSums()
{
    QFETCH(int, rate);
    QFETCH(int, count);
    QFETCH(int, algorithm);
    QFETCH(int, phases);
    QFETCH(bool, switching);

    // Distorted, noisy, offset waves, different in every series.
    quint32 seed = 12345;
    const auto noise = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1u << 24) - 0.5;
    };
    std::vector<std::vector<double>> in(2 * phases, std::vector<double>(count));
    for (int c = 0; c < 2 * phases; ++c) {
        const double amplitude = c < phases ? 10.0 : 200.0;
        for (int k = 0; k < count; ++k) {
            const double t = 2.0 * M_PI * 50.0 * k / rate;
            in[c][k] = amplitude * (std::cos(t + 0.7 * c) + 0.2 * std::sin(3 * t + c) + 0.1)
                       + amplitude * 0.05 * noise();
        }
    }
    const Result expected = DirectPower(algorithm, rate, in, switching, 37.5);
    const Result got = phases == 1 ? RunSingle(algorithm, rate, in[0], in[1], switching, 37.5)
                                   : RunThree(algorithm, rate, in, switching, 37.5);
    for (int i = 0; i < count; ++i) {
        // Relative to the apparent power: P or Q may pass through 0.
        const double scale = std::max(1.0, expected.s[i]);
        // Both without a value (NaN) count as equal.
        const auto close = [](double a, double b, double tol) {
            return std::isnan(b) ? std::isnan(a) : std::fabs(a - b) <= tol;
        };
        if (!close(got.p[i], expected.p[i], 1e-9 * scale)
            || !close(got.q[i], expected.q[i], 1e-9 * scale)
            || !close(got.s[i], expected.s[i], 1e-9 * scale)
            || !close(got.pf[i], expected.pf[i], 1e-9))
            QFAIL(qPrintable(QStringLiteral("sample %1: P %2 / %3, Q %4 / %5")
                                 .arg(i)
                                 .arg(got.p[i], 0, 'g', 15)
                                 .arg(expected.p[i], 0, 'g', 15)
                                 .arg(got.q[i], 0, 'g', 15)
                                 .arg(expected.q[i], 0, 'g', 15)));
    }
}

// ---- computation ----

void TestPowerCompute::singlePhaseFourChannels()
{
    CComtradeFile record;
    BalancedRecord(record);
    CPowerCompute compute;
    ParamGroupList list = List({{"Calculation Type", "Single-Phase Power Analysis"},
                                {"I", "Ia"},
                                {"U", "Ua"},
                                {"Output Wave Name", "Line1"}});
    QCOMPARE(compute.SetParam(&list), 0);
    QCOMPARE(compute.m_calcType, 1);
    QVERIFY(compute.m_singlePhase);
    QCOMPARE(compute.SetWaveList(record), 0);
    QCOMPARE(compute.Compute(), 0);

    const QStringList sources = Names(record);
    QCOMPARE(Names(compute.m_file),
             sources + QStringList({"Line1_P", "Line1_Q", "Line1_S", "Line1_Cos"}));
    QCOMPARE(compute.m_file.m_analogCount, 10);
    QCOMPARE(compute.m_file.m_totalChannels, 10);
    const char* units[] = {"W", "Var", "VA", ""};
    const Result expected = ExpectedSeries(record, true, 0, kSingle);
    for (int r = 0; r < 4; ++r) {
        const CAnaChannel& c = compute.m_file.m_analogs.at(6 + r);
        QCOMPARE(c.m_unit, QString::fromLatin1(units[r]));
        QCOMPARE(c.m_fileUnit, QString::fromLatin1(units[r]));
        QCOMPARE(c.m_showMode, 140 + r);
        QCOMPARE(c.m_index, 7 + r);
        CompareChannel(&c, SeriesOf(expected, 140 + r));
    }
    // And the closed form, within the input rounding.
    const CAnaChannel* p = Analog(compute.m_file, "Line1_P");
    QVERIFY(std::fabs(ValueAt(*p, 100) - 1000.0 * std::cos(30 * kDeg)) < 0.2);

    CComtradeFile out;
    QCOMPARE(compute.GetWaveList(&out), 0);
    QCOMPARE(Names(out), QStringList({"Line1_P", "Line1_Q", "Line1_S", "Line1_Cos"}));
    QCOMPARE(out.m_analogCount, 4);
    QCOMPARE(out.m_totalChannels, 4);
    QCOMPARE(out.m_rateCount, 1);
    QCOMPARE(out.m_sampleRates, QVector<double>({1000.0}));
    QCOMPARE(out.m_sampleCounts, QVector<int>({200}));
    CompareChannel(&out.m_analogs.at(3), expected.pf);
}

void TestPowerCompute::ratiosAndFlag_data()
{
    QTest::addColumn<int>("currentPs");
    QTest::addColumn<int>("voltagePs");
    QTest::addColumn<bool>("voltagePresent");
    QTest::addColumn<double>("primary");
    QTest::addColumn<double>("secondary");
    QTest::addColumn<int>("ps");
    // The voltage channel comes after the current channel in the record.
    QTest::newRow("both primary") << 1 << 1 << true << 66000000.0 << 100.0 << 1;
    QTest::newRow("later secondary") << 1 << 2 << true << 66000000.0 << 100.0 << 2;
    QTest::newRow("later unset") << 2 << 0 << true << 66000000.0 << 100.0 << 0;
}

void TestPowerCompute::ratiosAndFlag()
{
    QFETCH(int, currentPs);
    QFETCH(int, voltagePs);
    QFETCH(bool, voltagePresent);
    QFETCH(double, primary);
    QFETCH(double, secondary);
    QFETCH(int, ps);

    CComtradeFile record;
    BalancedRecord(record);
    CAnaChannel& current = record.m_analogs[0];
    current.m_primary = 600.0;
    current.m_secondary = 1.0;
    current.m_ps = static_cast<unsigned char>(currentPs);
    CAnaChannel& voltage = record.m_analogs[3];
    voltage.m_primary = 110000.0;
    voltage.m_secondary = 100.0;
    voltage.m_ps = static_cast<unsigned char>(voltagePs);

    CPowerCompute compute;
    ParamGroupList list = List({{"Calculation Type", "Single-Phase Power Analysis"},
                                {"I", "Ia"},
                                {"U", voltagePresent ? "Ua" : "missing"},
                                {"Output Wave Name", "L"}});
    compute.SetParam(&list);
    compute.SetWaveList(record);
    QCOMPARE(compute.Compute(), 0);
    for (const char* name : {"L_P", "L_Q", "L_S"}) {
        const CAnaChannel* c = Analog(compute.m_file, name);
        QVERIFY(c);
        QCOMPARE(c->m_primary, primary);
        QCOMPARE(c->m_secondary, secondary);
        QCOMPARE(int(c->m_ps), ps);
    }
    const CAnaChannel* factor = Analog(compute.m_file, "L_Cos");
    QCOMPARE(factor->m_primary, 1.0);
    QCOMPARE(factor->m_secondary, 1.0);
    QCOMPARE(int(factor->m_ps), 1);
    Q_UNUSED(voltagePresent); // a missing voltage is refused (refusals)
}

void TestPowerCompute::integralOnA60HzRecord()
{
    // A 60 Hz record at 5000 Hz as a recorder stores it: Ua in V (10 V a
    // step), Ia in A (0.01 A a step). u = 90 kV cos(w t + 37 deg),
    // i = 200 A cos(w t - 11 deg): P = 90000 * 200 / 2 cos 48 deg W,
    // Q = 9e6 sin 48 deg var, S = 9e6 VA. The result page shows them at every
    // sample within 0.1 % of S (1.8e-5 measured, the samples' steps
    // included; the quarter cycle rounded to 20 samples gave Q 4.9 to 6.4 %
    // of S too high).
    const int n = 500;
    const double w = 2.0 * M_PI * 60.0 / 5000.0;
    CComtradeFile record;
    SetSegments(record, {5000.0}, {n});
    record.m_lineFreq = 60.0;
    AddAnalog(record, QStringLiteral("Ia"), n,
              [w](int k) { return int(std::lround(20000.0 * std::cos(w * k - 11 * kDeg))); },
              0.01, 0.0, QStringLiteral("A"));
    AddAnalog(record, QStringLiteral("Ua"), n,
              [w](int k) { return int(std::lround(9000.0 * std::cos(w * k + 37 * kDeg))); },
              10.0, 0.0, QStringLiteral("V"));
    CPowerCompute compute;
    ParamGroupList list = List({{"Calculation Type", "Single-Phase Power Analysis"},
                                {"Algorithm Type", "Instantaneous Power Integral"},
                                {"I", "Ia"},
                                {"U", "Ua"},
                                {"Output Wave Name", "L"}});
    CComtradeFile page;
    QVERIFY(RunToPage(compute, list, record, page));
    const double s = 9.0e6;
    const struct
    {
        const char* name;
        double value;
    } expected[] = {{"L_P", s * std::cos(48 * kDeg)}, {"L_Q", s * std::sin(48 * kDeg)},
                    {"L_S", s}};
    for (const auto& e : expected) {
        const CAnaChannel* channel = Analog(page, e.name);
        QVERIFY(channel);
        double worst = 0.0;
        for (int i = 0; i < n; ++i) {
            double value = 0.0;
            channel->GetShowValue(i, 1, value);
            worst = std::max(worst, std::fabs(value - e.value));
        }
        QVERIFY2(worst <= 1e-3 * s,
                 qPrintable(QStringLiteral("%1: %2 of S").arg(e.name).arg(worst / s)));
    }
}

void TestPowerCompute::refusals_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("current");  // I, or Ia of three phases
    QTest::addColumn<QString>("voltage");  // U, or Ub of three phases
    QTest::addColumn<double>("lineFreq");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("reason"); // empty: computed
    const QString single = QStringLiteral("Single-Phase Power Analysis");
    const QString three = QStringLiteral("Three-Phase Power Analysis");
    QTest::newRow("voltage missing") << single << "Ia" << "missing" << 50.0 << 200
                                     << "The record has no channel \"missing\" for U.";
    QTest::newRow("no current chosen") << single << "" << "Ua" << 50.0 << 200
                                       << "No channel is chosen for I.";
    QTest::newRow("three phases, Ub missing") << three << "Ia" << "UB" << 50.0 << 200
                                              << "The record has no channel \"UB\" for Ub.";
    // lf 500 at 1000 Hz: two samples a cycle.
    QTest::newRow("lf 500") << single << "Ia" << "Ua" << 500.0 << 200
                            << "Sampled at 1000 Hz, a cycle of 500 Hz holds 2 samples; an "
                               "analysis needs at least 8.";
    // lf 120 at 1000 Hz: 8.33 samples a cycle, enough.
    QTest::newRow("lf 120") << single << "Ia" << "Ua" << 120.0 << 200 << "";
    // 50 Hz at 1000 Hz: one cycle and a sample is 21 samples.
    QTest::newRow("20 samples") << single << "Ia" << "Ua" << 50.0 << 20
                                << "The record holds 20 samples, fewer than one cycle of 50 Hz "
                                   "and a sample (21).";
    QTest::newRow("21 samples") << single << "Ia" << "Ua" << 50.0 << 21 << "";
}

void TestPowerCompute::refusals()
{
    // What the power cannot compute it refuses in one warning, the reasons
    // and then "The power is not computed.", and stores no channel: the
    // runner makes no result page.
    QFETCH(QString, type);
    QFETCH(QString, current);
    QFETCH(QString, voltage);
    QFETCH(double, lineFreq);
    QFETCH(int, count);
    QFETCH(QString, reason);
    CComtradeFile record;
    BalancedRecord(record, {1000.0}, {count});
    record.m_lineFreq = lineFreq;
    const bool single = type.startsWith(QLatin1String("Single"));
    CPowerCompute compute;
    ParamGroupList list = List({{"Calculation Type", type},
                                {single ? "I" : "Ia", current},
                                {single ? "U" : "Ub", voltage},
                                {"Ib", "Ib"}, {"Ic", "Ic"}, {"Ua", "Ua"}, {"Uc", "Uc"},
                                {"Output Wave Name", "L"}});
    compute.SetParam(&list);
    compute.SetWaveList(record);
    CheckRefusal(compute, 4, reason, QStringLiteral("The power is not computed."));
}

void TestPowerCompute::threePhaseEmptyName()
{
    CComtradeFile record;
    BalancedRecord(record, {1200.0}, {240});
    CPowerCompute compute;
    ParamGroupList list = List({{"Calculation Type", "Three-Phase Power Analysis"},
                                {"Algorithm Type", "Instantaneous Power Integral"},
                                {"Ia", "Ia"}, {"Ib", "Ib"}, {"Ic", "Ic"},
                                {"Ua", "Ua"}, {"Ub", "Ub"}, {"Uc", "Uc"}});
    compute.SetParam(&list);
    QCOMPARE(compute.m_calcType, 2);
    QCOMPARE(compute.m_algorithm, 1);
    QVERIFY(!compute.m_singlePhase);
    compute.SetWaveList(record);
    QCOMPARE(compute.Compute(), 0);
    CComtradeFile out;
    QCOMPARE(compute.GetWaveList(&out), 0);
    QCOMPARE(Names(out), QStringList({"_P", "_Q", "_S", "_Cos"}));
    const Result expected = ExpectedSeries(record, false, 1, kThree);
    for (int r = 0; r < 4; ++r)
        CompareChannel(&out.m_analogs.at(r), SeriesOf(expected, 140 + r));
    // Balanced: 3 x (866.03, 500), within the input rounding.
    QVERIFY(std::fabs(ValueAt(out.m_analogs.at(0), 120) - 2598.076) < 0.5);
    QVERIFY(std::fabs(ValueAt(out.m_analogs.at(1), 120) - 1500.0) < 0.5);
    QVERIFY(std::fabs(ValueAt(out.m_analogs.at(2), 120) - 3000.0) < 0.5);
}

void TestPowerCompute::singleResultCarriesItsUnit_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("unit");
    // Without "Output Wave Unit" the result is in its quantity's unit, as
    // the four channels of an "all" type are; a power factor has none.
    QTest::newRow("active") << "Single-Phase Active Power" << "W";
    QTest::newRow("reactive") << "Three-Phase Reactive Power" << "Var";
    QTest::newRow("apparent") << "Single-Phase Apparent Power" << "VA";
    QTest::newRow("factor") << "Three-Phase Power Factor" << "";
}

void TestPowerCompute::singleResultCarriesItsUnit()
{
    QFETCH(QString, type);
    QFETCH(QString, unit);
    CComtradeFile record;
    BalancedRecord(record);
    CPowerCompute compute;
    ParamGroupList list = List({{"Calculation Type", type},
                                {"I", "Ia"}, {"U", "Ua"},
                                {"Ia", "Ia"}, {"Ib", "Ib"}, {"Ic", "Ic"},
                                {"Ua", "Ua"}, {"Ub", "Ub"}, {"Uc", "Uc"},
                                {"Output Wave Name", "N"}});
    compute.SetParam(&list);
    compute.SetWaveList(record);
    QCOMPARE(compute.Compute(), 0);
    const CAnaChannel& c = compute.m_file.m_analogs.last();
    QCOMPARE(c.m_name, QStringLiteral("N"));
    QCOMPARE(c.m_unit, unit);
    QCOMPARE(c.m_fileUnit, unit);
}

void TestPowerCompute::powerOfKiloVoltRecord_data()
{
    QTest::addColumn<QString>("voltageUnit");
    QTest::addColumn<QString>("currentUnit");
    QTest::addColumn<double>("uPeak"); // in the voltage channel's unit
    QTest::addColumn<double>("iPeak"); // in the current channel's unit
    QTest::addColumn<QStringList>("units"); // P, Q, S
    QTest::addColumn<double>("product");    // Urms Irms in those units
    // U = 90 kV and I = 400 A peak, I lagging by 30 degrees: Urms Irms =
    // 90 / sqrt2 x 400 / sqrt2 = 18000 kVA, so P = 18000 cos 30 =
    // 15588.457 kW, Q = 18000 sin 30 = 9000 kvar, S = 18000 kVA.
    QTest::newRow("kV by A: kW") << "kV" << "A" << 90.0 << 400.0
                                 << QStringList{"kW", "KVar", "KVA"} << 18000.0;
    QTest::newRow("V by A: W") << "V" << "A" << 90000.0 << 400.0
                               << QStringList{"W", "Var", "VA"} << 18e6;
    QTest::newRow("kV by kA: MW") << "kV" << "kA" << 90.0 << 0.4
                                  << QStringList{"MW", "MVar", "MVA"} << 18.0;
}

// The power a user reads on a record stored as recorders store it (the
// voltage's unit shown as the secondary unit mode shows it, each channel
// its own a and b, 60 Hz at 6000 Hz): P = Urms Irms cos phi in the unit of
// the product of the channels' units.
void TestPowerCompute::powerOfKiloVoltRecord()
{
    QFETCH(QString, voltageUnit);
    QFETCH(QString, currentUnit);
    QFETCH(double, uPeak);
    QFETCH(double, iPeak);
    QFETCH(QStringList, units);
    QFETCH(double, product);
    Fixture::SineChannel u;
    u.name = QStringLiteral("Ua");
    u.frequency = 60.0;
    u.amplitude = uPeak;
    u.phaseDeg = 15.0;
    u.a = uPeak / 20000.0;
    u.b = uPeak / 400.0;
    Fixture::SineChannel i = u;
    i.name = QStringLiteral("Ia");
    i.amplitude = iPeak;
    i.phaseDeg = 15.0 - 30.0;
    i.a = iPeak / 25000.0;
    i.b = -iPeak / 1000.0;
    auto record = Fixture::SineRecord({u, i}, {{6000.0, 500}}, Fixture::RawRounding::Nearest, 60.0);
    Fixture::RecorderUnits(*record);
    record->m_analogs[0].m_fileUnit = voltageUnit;
    record->m_analogs[1].m_fileUnit = record->m_analogs[1].m_unit = currentUnit;
    CPowerCompute compute;
    ParamGroupList list = List({{"Calculation Type", "Single-Phase Power Analysis"},
                                {"I", "Ia"},
                                {"U", "Ua"},
                                {"Output Wave Name", "L"}});
    QCOMPARE(compute.SetParam(&list), 0);
    QCOMPARE(compute.SetWaveList(*record), 0);
    QCOMPARE(compute.Compute(), 0);
    const double expected[3] = {product * std::cos(30 * kDeg), product * std::sin(30 * kDeg),
                                product};
    const char* suffixes[3] = {"L_P", "L_Q", "L_S"};
    for (int r = 0; r < 3; ++r) {
        const CAnaChannel* c = Analog(compute.m_file, suffixes[r]);
        QVERIFY(c);
        QCOMPARE(c->m_unit, units.at(r));
        QCOMPARE(c->m_fileUnit, units.at(r));
        // Primary values, after the first cycle; within the raw rounding
        // of the inputs (1e-4 of the product) and the storage step.
        for (int s : {150, 320, 499}) {
            double value = 0.0;
            c->GetShowValue(s, 1, value);
            QUILL_COMPARE_NEAR(suffixes[r], value, expected[r], 1e-4 * product);
        }
    }
}

void TestPowerCompute::shortSegmentShowsPowerOrNone_data()
{
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<int>("count");
    for (int algorithm : {0, 1}) {
        for (int count : {30, 47})
            QTest::addRow("%s, %d samples", algorithm ? "integral" : "phasors", count)
                << algorithm << count;
    }
}

// A segment of n samples, N < n < 2N (1200 Hz at 50 Hz: N = 24), stored as
// recorders store it (kV by A, each channel its own a and b): every sample
// with a value reads P = Urms Irms cos 30 degrees, Q = Urms Irms sin 30 and
// S = Urms Irms in kW, kvar and kVA (90 kV and 400 A peak: S = 18000 kVA);
// a sample without a window of its own or a later value to repeat shows
// none, never 0 W. With the phasors every sample from N on has its window
// and the first n - N repeat the values one cycle later.
void TestPowerCompute::shortSegmentShowsPowerOrNone()
{
    QFETCH(int, algorithm);
    QFETCH(int, count);
    const int N = 24;
    Fixture::SineChannel u;
    u.name = QStringLiteral("Ua");
    u.amplitude = 90.0;
    u.phaseDeg = 15.0;
    u.a = 90.0 / 20000.0;
    u.b = 0.225;
    Fixture::SineChannel i = u;
    i.name = QStringLiteral("Ia");
    i.amplitude = 400.0;
    i.phaseDeg = 15.0 - 30.0;
    i.a = 400.0 / 25000.0;
    i.b = -0.4;
    auto record = Fixture::SineRecord({u, i}, {{1200.0, count}});
    record->m_analogs[0].m_unit = record->m_analogs[0].m_fileUnit = QStringLiteral("kV");
    record->m_analogs[1].m_unit = record->m_analogs[1].m_fileUnit = QStringLiteral("A");
    CPowerCompute compute;
    ParamGroupList list = List({{"Calculation Type", "Single-Phase Power Analysis"},
                                {"I", "Ia"},
                                {"U", "Ua"},
                                {"Output Wave Name", "L"}});
    QCOMPARE(compute.SetParam(&list), 0);
    compute.m_algorithm = algorithm;
    QCOMPARE(compute.SetWaveList(*record), 0);
    QCOMPARE(compute.Compute(), 0);
    const double s = 18000.0;
    const double expected[3] = {s * std::cos(30 * kDeg), s * std::sin(30 * kDeg), s};
    const char* names[3] = {"L_P", "L_Q", "L_S"};
    int shownCount = 0;
    for (int r = 0; r < 3; ++r) {
        const CAnaChannel* c = Analog(compute.m_file, names[r]);
        QVERIFY(c);
        for (int k = 0; k < count; ++k) {
            double value = 0.0;
            const bool shown = c->ShownValue(k, 1, value);
            if (algorithm == 0)
                QVERIFY2(shown == (k >= N || k + N < count),
                         qPrintable(QStringLiteral("%1 at %2").arg(names[r]).arg(k)));
            if (!shown)
                continue;
            ++shownCount;
            QUILL_COMPARE_NEAR(names[r], value, expected[r], 1e-3 * s);
        }
    }
    // The integral's windows that reach a quarter cycle past the output
    // fit from n = 47 on.
    QVERIFY(shownCount > 0 || (algorithm == 1 && count == 30));
}

void TestPowerCompute::singleResult_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("single");
    QTest::newRow("3") << "Single-Phase Active Power" << 140 << true;
    QTest::newRow("4") << "Single-Phase Reactive Power" << 141 << true;
    QTest::newRow("5") << "Single-Phase Apparent Power" << 142 << true;
    QTest::newRow("6") << "Single-Phase Power Factor" << 143 << true;
    QTest::newRow("7") << "Three-Phase Reactive Power" << 141 << false;
    QTest::newRow("8") << "Three-Phase Apparent Power" << 142 << false;
    QTest::newRow("9") << "Three-Phase Power Factor" << 143 << false;
}

void TestPowerCompute::singleResult()
{
    QFETCH(QString, type);
    QFETCH(int, code);
    QFETCH(bool, single);

    CComtradeFile record;
    BalancedRecord(record);
    // Make the three phases differ, so that a single-phase result cannot pass
    // for a three-phase one.
    record.m_analogs[1].m_a = 0.0005;
    CPowerCompute compute;
    ParamGroupList list = List({{"Calculation Type", type},
                                {"I", "Ia"}, {"U", "Ua"},
                                {"Ia", "Ia"}, {"Ib", "Ib"}, {"Ic", "Ic"},
                                {"Ua", "Ua"}, {"Ub", "Ub"}, {"Uc", "Uc"},
                                {"Output Wave Name", "N"},
                                {"Output Wave Unit", "kvar"}});
    compute.SetParam(&list);
    QCOMPARE(compute.m_singlePhase, single);
    compute.SetWaveList(record);
    QCOMPARE(compute.Compute(), 0);
    QCOMPARE(Names(compute.m_file), Names(record) << "N");
    const CAnaChannel& c = compute.m_file.m_analogs.last();
    QCOMPARE(c.m_showMode, code);
    QCOMPARE(c.m_unit, QStringLiteral("kvar"));
    QCOMPARE(c.m_fileUnit, QStringLiteral("kvar"));
    QCOMPARE(c.m_primary, 1.0);
    QCOMPARE(c.m_secondary, 1.0);
    QCOMPARE(int(c.m_ps), 1);
    const Result expected =
        single ? ExpectedSeries(record, true, 0, kSingle) : ExpectedSeries(record, false, 0, kThree);
    // V by A gives W, var and VA; a reactive power in the named unit, kvar,
    // reads a thousandth of that; the others, of another quantity than the
    // label, stay as they are.
    std::vector<double> inUnit = SeriesOf(expected, code);
    if (code == 141) {
        for (double& v : inUnit)
            v /= 1000.0;
    }
    CompareChannel(&c, inUnit);

    CComtradeFile out;
    QCOMPARE(compute.GetWaveList(&out), 0);
    QCOMPARE(Names(out), QStringList({"N"}));
}

void TestPowerCompute::resultReplacesSourceChannel()
{
    CComtradeFile record;
    BalancedRecord(record);
    CPowerCompute compute;
    ParamGroupList list = List({{"Calculation Type", "Single-Phase Active Power"},
                                {"I", "Ia"}, {"U", "Ua"},
                                {"Output Wave Name", "Ub"}});
    compute.SetParam(&list);
    compute.SetWaveList(record);
    QCOMPARE(compute.Compute(), 0);
    QCOMPARE(Names(compute.m_file), QStringList({"Ia", "Ib", "Ic", "Ua", "Uc", "Ub"}));
    QCOMPARE(compute.m_file.m_analogCount, 6);
    QCOMPARE(compute.m_file.m_analogs.last().m_showMode, 140);
    CComtradeFile out;
    QCOMPARE(compute.GetWaveList(&out), 0);
    QCOMPARE(Names(out), QStringList({"Ub"}));
    QCOMPARE(out.m_analogs.at(0).m_showMode, 140);
}

void TestPowerCompute::secondComputeReplaces()
{
    CComtradeFile record;
    BalancedRecord(record);
    CPowerCompute compute;
    ParamGroupList list = List({{"Calculation Type", "Single-Phase Power Analysis"},
                                {"I", "Ia"}, {"U", "Ua"}, {"Output Wave Name", "L"}});
    compute.SetParam(&list);
    compute.SetWaveList(record);
    compute.Compute();
    const QStringList once = Names(compute.m_file);
    QCOMPARE(compute.Compute(), 0);
    QCOMPARE(Names(compute.m_file), once);
    QCOMPARE(compute.m_file.m_analogCount, 10);
}

void TestPowerCompute::noSegment()
{
    CComtradeFile record;
    AddAnalog(record, "Ia", 10, [](int) { return 1; });
    CPowerCompute compute;
    ParamGroupList list = List({{"Calculation Type", "Single-Phase Power Analysis"}});
    compute.SetParam(&list);
    compute.SetWaveList(record);
    QCOMPARE(compute.Compute(), 1);
    QCOMPARE(compute.m_file.m_analogCount, 1);
    CComtradeFile out;
    out.m_rateCount = 3;
    QCOMPARE(compute.GetWaveList(&out), 1);
    QCOMPARE(out.m_rateCount, 0);
    QCOMPARE(out.m_analogCount, 0);
    QVERIFY(out.m_analogs.isEmpty());

    // Rates without counts.
    record.m_sampleRates = {1000.0};
    record.m_rateCount = 1;
    compute.SetWaveList(record);
    QCOMPARE(compute.Compute(), 1);
    QCOMPARE(compute.GetWaveList(nullptr), 1);
}

void TestPowerCompute::noTypeStoresNothing()
{
    CComtradeFile record;
    BalancedRecord(record);
    CPowerCompute compute;
    // An unknown type name: type 0; the output name is a source channel's.
    ParamGroupList list = List({{"Calculation Type", "Power"},
                                {"Output Wave Name", "L"}});
    compute.m_calcType = 5;
    compute.SetParam(&list);
    QCOMPARE(compute.m_calcType, 0);
    compute.SetWaveList(record);
    QCOMPARE(compute.Compute(), 0);
    QCOMPARE(Names(compute.m_file), Names(record));
    // Nothing handed over: no result page.
    CComtradeFile out;
    QCOMPARE(compute.GetWaveList(&out), 1);
    QVERIFY(out.m_analogs.isEmpty());
    QCOMPARE(out.m_rateCount, 1);
}

void TestPowerCompute::segmentsComputedApart_data()
{
    QTest::addColumn<int>("algorithm");
    QTest::newRow("phasors") << 0;
    QTest::newRow("integral") << 1;
}

void TestPowerCompute::segmentsComputedApart()
{
    QFETCH(int, algorithm);
    // 1000 Hz (N = 20) then 400 Hz (N = 8), the wave restarting its phase at
    // the border: a window across it would mix the two.
    CComtradeFile record;
    BalancedRecord(record, {1000.0, 400.0}, {200, 80});
    CPowerCompute compute;
    ParamGroupList list = List({{"Calculation Type", "Three-Phase Power Analysis"},
                                {"Algorithm Type", algorithm ? "Instantaneous Power Integral"
                                                             : "Basic Wave Vectors"},
                                {"Ia", "Ia"}, {"Ib", "Ib"}, {"Ic", "Ic"},
                                {"Ua", "Ua"}, {"Ub", "Ub"}, {"Uc", "Uc"},
                                {"Output Wave Name", "T"}});
    compute.SetParam(&list);
    compute.SetWaveList(record);
    QCOMPARE(compute.Compute(), 0);
    const Result expected = ExpectedSeries(record, false, algorithm, kThree);
    for (int r = 0; r < 4; ++r)
        CompareChannel(Analog(compute.m_file, QStringLiteral("T") + (r == 0   ? "_P"
                                                                    : r == 1 ? "_Q"
                                                                    : r == 2 ? "_S"
                                                                             : "_Cos")),
                       SeriesOf(expected, 140 + r));
    // Every sample of both segments, the first cycles included: the closed
    // form 3 x (866.03, 500), within the input rounding.
    const CAnaChannel* p = Analog(compute.m_file, "T_P");
    const CAnaChannel* q = Analog(compute.m_file, "T_Q");
    for (int i = 0; i < 280; ++i) {
        QVERIFY2(std::fabs(ValueAt(*p, i) - 2598.076) < 0.5, qPrintable(QString::number(i)));
        QVERIFY2(std::fabs(ValueAt(*q, i) - 1500.0) < 0.5, qPrintable(QString::number(i)));
    }
}

void TestPowerCompute::parameterKeys()
{
    CPowerCompute compute;
    ParamGroupList list = List({{"Calculation Type", "Three-Phase Power Factor"},
                                {"Algorithm Type", "Instantaneous Power Integral"},
                                {"Non-Zero Current-Switching", "true"},
                                {"Current Phase-Shifting Angle", "12.5"},
                                {"Output Page1", "true"},
                                {"Output Page3", "True"},
                                {"Output Page8", "true"}});
    compute.SetParam(&list);
    QCOMPARE(compute.m_calcType, 9);
    QCOMPARE(compute.m_algorithm, 1);
    QVERIFY(compute.m_currentShift);
    QCOMPARE(compute.m_shiftAngle, 12.5);
    ParamGroupList back;
    compute.GetParam(&back);
    for (int page = 1; page <= 8; ++page)
        QCOMPARE(Value(back, QStringLiteral("Output Page%1").arg(page)),
                 QString::fromLatin1(page == 1 || page == 8 ? "true" : "false"));
    QCOMPARE(Value(back, "Current Phase-Shifting Angle"), QStringLiteral("12.500"));
    // An empty list is stamped with the group of this computation.
    QCOMPARE(back.first().first, QStringLiteral("Fault Location"));
    QCOMPARE(back.first().second, QStringLiteral("HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD"));

    // A missing type or algorithm gives 0; an angle that is no number 0.
    ParamGroupList other = List({{"Current Phase-Shifting Angle", "abc"},
                                 {"Non-Zero Current-Switching", "1"}});
    compute.SetParam(&other);
    QCOMPARE(compute.m_calcType, 0);
    QCOMPARE(compute.m_algorithm, 0);
    QCOMPARE(compute.m_shiftAngle, 0.0);
    QVERIFY(!compute.m_currentShift);
    // Channel names, output name and unit stay when their keys are missing.
    compute.m_chIa = QStringLiteral("A1");
    compute.m_outWaveName = QStringLiteral("W");
    compute.SetParam(&other);
    QCOMPARE(compute.m_chIa, QStringLiteral("A1"));
    QCOMPARE(compute.m_outWaveName, QStringLiteral("W"));
    // 30 degrees are written with three decimals.
    compute.m_shiftAngle = 30.0;
    ParamGroupList written;
    compute.GetParam(&written);
    QCOMPARE(Value(written, "Current Phase-Shifting Angle"), QStringLiteral("30.000"));
}

void TestPowerCompute::parameterWriteOrder()
{
    CPowerCompute compute;
    ParamGroupList list = List({{"Calculation Type", "Single-Phase Reactive Power"},
                                {"I", "i1"}, {"U", "u1"}, {"Ia", "a"},
                                {"Output Wave Name", "N"}, {"Output Wave Unit", "x"}});
    compute.SetParam(&list);
    compute.m_outReactive = false;
    ParamGroupList single;
    compute.GetParam(&single);
    const QStringList tail = {"Algorithm Type", "Non-Zero Current-Switching",
                              "Current Phase-Shifting Angle", "Output Active Power",
                              "Output Reactive Power", "Output Apparent Power",
                              "Output Power Factor", "Output Page1", "Output Page2",
                              "Output Page3", "Output Page4", "Output Page5", "Output Page6",
                              "Output Page7", "Output Page8"};
    QCOMPARE(Keys(single), QStringList({"Calculation Type", "I", "U"}) + tail);
    QCOMPARE(Value(single, "Calculation Type"), QStringLiteral("Single-Phase Power Analysis"));
    QCOMPARE(Value(single, "I"), QStringLiteral("i1"));
    QCOMPARE(Value(single, "Algorithm Type"), QStringLiteral("Basic Wave Vectors"));
    QCOMPARE(Value(single, "Output Active Power"), QStringLiteral("true"));
    QCOMPARE(Value(single, "Output Reactive Power"), QStringLiteral("false"));

    compute.m_singlePhase = false;
    compute.m_algorithm = 7;
    ParamGroupList three;
    compute.GetParam(&three);
    QCOMPARE(Keys(three),
             QStringList({"Calculation Type", "Ia", "Ib", "Ic", "Ua", "Ub", "Uc"}) + tail);
    QCOMPARE(Value(three, "Calculation Type"), QStringLiteral("Three-Phase Power Analysis"));
    QCOMPARE(Value(three, "Ia"), QStringLiteral("a"));
    QCOMPARE(Value(three, "Algorithm Type"), QString());
}

void TestPowerCompute::settingsThroughStandIn_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("calcType");
    QTest::addColumn<QString>("chIa");
    QTest::addColumn<QString>("chUc");
    QTest::addColumn<int>("algorithm");
    // Accepted three-phase: the single-phase power factor (type 6) becomes
    // the three-phase power factor (type 9), the family's twin; the phase
    // channels are the ones answered.
    QTest::newRow("accepted") << true << 0 << 9 << "Ic" << "Ua" << 1;
    // Cancelled: the settings stay as SetParam left them.
    QTest::newRow("cancelled") << false << -1 << 6 << "" << "" << 0;
}

// The computation alone, without any window: the dialogs' stand-in sees
// what a dialog would be offered and answers for the user.
void TestPowerCompute::settingsThroughStandIn()
{
    QFETCH(bool, accept);
    QFETCH(int, result);
    QFETCH(int, calcType);
    QFETCH(QString, chIa);
    QFETCH(QString, chUc);
    QFETCH(int, algorithm);

    CComtradeFile record;
    BalancedRecord(record);
    CPowerCompute compute;
    ParamGroupList list = List({{"Calculation Type", "Single-Phase Power Factor"}});
    compute.SetParam(&list);
    compute.SetWaveList(record);

    QuillTest::RecordingComputeDialogs dialogs;
    dialogs.power = [&](PowerSettings& s) {
        s.singlePhase = false;
        s.phases = {"Ic", "Ib", "Ia", "Uc", "Ub", "Ua"};
        s.algorithm = 1;
        return accept;
    };
    QCOMPARE(compute.ParamDialog(), result);
    QCOMPARE(dialogs.asked, QStringList({"power"}));
    // Offered: the record's channels (the dialog puts its placeholder
    // before them), both algorithms, the single-phase family of type 6.
    QCOMPARE(dialogs.lastPower.channels, QStringList({"Ia", "Ib", "Ic", "Ua", "Ub", "Uc"}));
    QCOMPARE(dialogs.lastPower.algorithms.size(), 2);
    QVERIFY(dialogs.lastPower.singlePhase);
    QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());

    QCOMPARE(compute.m_calcType, calcType);
    QCOMPARE(compute.m_chIa, chIa);
    QCOMPARE(compute.m_chUc, chUc);
    QCOMPARE(compute.m_algorithm, algorithm);
}

void TestPowerCompute::dialogDefaultsFromRecorder()
{
    CComtradeFile record;
    BalancedRecord(record);
    // Channels 1 .. 6 are Ia .. Uc.
    DFRCOMPONENT other;
    other.type = QStringLiteral("voltage");
    other.bay_no = 9;
    other.analogs = {DFRANALOG{QString(), 1, 0}};
    DFRCOMPONENT line;
    line.type = QStringLiteral("line current");
    line.relations = {4};
    line.analogs = {DFRANALOG{QString(), 3, 0}, DFRANALOG{QString(), 99, 0},
                    DFRANALOG{QString(), 1, 0}, DFRANALOG{QString(), 2, 0}};
    DFRCOMPONENT bus;
    bus.type = QStringLiteral("voltage");
    bus.bay_no = 4;
    bus.analogs = {DFRANALOG{QString(), 6, 0}, DFRANALOG{QString(), 5, 0},
                   DFRANALOG{QString(), 4, 0}};
    record.m_dfrConfig.m_components = {other, line, bus};

    CPowerCompute compute;
    compute.m_chIb = QStringLiteral("kept");
    compute.SetWaveList(record);
    // Cancelled: the defaults stay.
    QuillTest::RecordingComputeDialogs dialogs;
    QCOMPARE(compute.ParamDialog(), -1);
    QCOMPARE(dialogs.asked, QStringList({"power"}));
    QCOMPARE(compute.m_chIa, QStringLiteral("Ic"));
    QCOMPARE(compute.m_chIb, QStringLiteral("kept")); // channel 99 does not exist
    QCOMPARE(compute.m_chIc, QStringLiteral("Ia"));
    QCOMPARE(compute.m_chI, QStringLiteral("Ic"));
    // Only the voltage component of the related bay 4.
    QCOMPARE(compute.m_chUa, QStringLiteral("Uc"));
    QCOMPARE(compute.m_chUb, QStringLiteral("Ub"));
    QCOMPARE(compute.m_chUc, QStringLiteral("Ua"));
    QCOMPARE(compute.m_chU, QStringLiteral("Uc"));

    // Without a related bay every voltage component counts, the later ones
    // overwriting.
    record.m_dfrConfig.m_components[1].relations.clear();
    record.m_dfrConfig.m_components.append(other);
    compute.SetWaveList(record);
    QCOMPARE(compute.ParamDialog(), -1);
    QCOMPARE(compute.m_chUa, QStringLiteral("Ia"));
    QCOMPARE(compute.m_chUb, QStringLiteral("Ub"));
    QCOMPARE(compute.m_chU, QStringLiteral("Ia"));
}

void TestPowerCompute::dialogSwitchesType_data()
{
    QTest::addColumn<QString>("type");      // "Calculation Type", empty: no key
    QTest::addColumn<bool>("opensSingle");
    QTest::addColumn<bool>("chooseSingle");
    QTest::addColumn<int>("computedType");
    QTest::addColumn<QStringList>("outputs");

    QTest::newRow("4 switched to three-phase")
        << "Single-Phase Reactive Power" << true << false << 7 << QStringList({"N"});
    QTest::newRow("3 switched to three-phase")
        << "Single-Phase Active Power" << true << false << 2
        << QStringList({"N_P", "N_Q", "N_S", "N_Cos"});
    QTest::newRow("2 switched to single-phase")
        << "Three-Phase Power Analysis" << false << true << 1
        << QStringList({"N_P", "N_Q", "N_S", "N_Cos"});
    QTest::newRow("9 switched to single-phase")
        << "Three-Phase Power Factor" << false << true << 6 << QStringList({"N"});
    QTest::newRow("8 kept") << "Three-Phase Apparent Power" << false << false << 8
                            << QStringList({"N"});
    QTest::newRow("no type, three-phase") << QString() << false << false << 2
                                          << QStringList({"N_P", "N_Q", "N_S", "N_Cos"});
    QTest::newRow("no type, single-phase") << QString() << false << true << 1
                                           << QStringList({"N_P", "N_Q", "N_S", "N_Cos"});
}

void TestPowerCompute::dialogSwitchesType()
{
    QFETCH(QString, type);
    QFETCH(bool, opensSingle);
    QFETCH(bool, chooseSingle);
    QFETCH(int, computedType);
    QFETCH(QStringList, outputs);

    CComtradeFile record;
    BalancedRecord(record);
    // Phase B differs, so the three-phase sums differ from 3 x phase A.
    record.m_analogs[1].m_a = 0.0005;
    CPowerCompute compute;
    // The list names channels the user does not pick.
    ParamGroupList list = List({{"I", "Ic"}, {"U", "Uc"}, {"Ia", "Ic"}, {"Ua", "Uc"},
                                {"Output Wave Name", "N"}, {"Output Wave Unit", "u"}});
    if (!type.isEmpty())
        list.first().items.prepend(ParamItem{QStringLiteral("Calculation Type"), type, QString()});
    compute.SetParam(&list);
    compute.SetWaveList(record);

    // The user picks the mode and Ia, Ua (the dialog pre-selects Ib, Ic
    // and Ub, Uc after them), then OK.
    bool openedSingle = false;
    QuillTest::RecordingComputeDialogs dialogs;
    dialogs.power = [&](PowerSettings& s) {
        openedSingle = s.singlePhase;
        s.singlePhase = chooseSingle;
        if (chooseSingle) {
            s.chI = QStringLiteral("Ia");
            s.chU = QStringLiteral("Ua");
        } else {
            s.phases = {"Ia", "Ib", "Ic", "Ua", "Ub", "Uc"};
        }
        return true;
    };
    QCOMPARE(compute.ParamDialog(), 0);
    QCOMPARE(openedSingle, opensSingle);
    QCOMPARE(compute.m_singlePhase, chooseSingle);
    QCOMPARE(compute.m_calcType, computedType);
    QCOMPARE(compute.Compute(), 0);
    CComtradeFile out;
    QCOMPARE(compute.GetWaveList(&out), 0);
    QCOMPARE(Names(out), outputs);

    const Result expected = chooseSingle ? ExpectedSeries(record, true, 0, kSingle)
                                         : ExpectedSeries(record, false, 0, kThree);
    for (const CAnaChannel& c : out.m_analogs)
        CompareChannel(&c, SeriesOf(expected, c.m_showMode));

    ParamGroupList back;
    compute.GetParam(&back);
    QCOMPARE(Value(back, "Calculation Type"),
             QString::fromLatin1(chooseSingle ? "Single-Phase Power Analysis"
                                              : "Three-Phase Power Analysis"));
}

void TestPowerCompute::dialogCancelled()
{
    CComtradeFile record;
    BalancedRecord(record);
    CPowerCompute compute;
    ParamGroupList list = List({{"Calculation Type", "Single-Phase Power Analysis"},
                                {"I", "Ia"}, {"U", "Ua"}});
    compute.SetParam(&list);
    compute.SetWaveList(record);
    // The user picks another current and three-phase, then cancels.
    QuillTest::RecordingComputeDialogs dialogs;
    dialogs.power = [](PowerSettings& s) {
        s.chI = QStringLiteral("Ic");
        s.singlePhase = false;
        return false;
    };
    QCOMPARE(compute.ParamDialog(), -1);
    QCOMPARE(compute.m_chI, QStringLiteral("Ia"));
    QVERIFY(compute.m_singlePhase);
    QCOMPARE(compute.m_calcType, 1);
}

void TestPowerCompute::createAndRelease()
{
    CPowerCompute* compute = CPowerCompute::CreatePlugin();
    QVERIFY(compute);
    QCOMPARE(compute->m_calcTypes.size(), 9);
    QCOMPARE(compute->m_calcTypes.at(8), QStringLiteral("Three-Phase Power Factor"));
    QCOMPARE(compute->m_algorithms,
             QStringList({"Basic Wave Vectors", "Instantaneous Power Integral"}));
    QVERIFY(compute->m_outActive && compute->m_outReactive && compute->m_outApparent
            && compute->m_outFactor);
    QCOMPARE(compute->ShowResult(), 0);
    QCOMPARE(compute->Reserved(), 0);
    CPowerCompute::ReleasePlugin(compute);
    CPowerCompute::ReleasePlugin(nullptr);
    // The text conversions: GB18030 bytes held one per character.
    const QString text = QString::fromUtf8("功率");
    const QByteArray bytes = QTextCodec::codecForName("GB18030")->fromUnicode(text);
    QCOMPARE(CPowerCompute::DecodeGb18030(QString::fromLatin1(bytes)), text);
    QString out;
    CPowerCompute::EncodeGb18030To(QStringLiteral("abc"), out);
    QCOMPARE(out, QStringLiteral("abc"));
}

QUILL_TEST_MAIN(TestPowerCompute)
#include "tst_cpowercompute.moc"
