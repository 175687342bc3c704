// The harmonic computation: its kernels against the direct window sums, the
// result channels on synthetic signals with closed-form values, parameter
// keys and the output record.

#include <QtTest>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include "charmoniccompute.h"
#include "computefixture.h"
#include "paramlist.h"
#include "quilltest.h"
#include "recordfixture.h"

using namespace ComputeFixture;
using HarmonicKernels::Amplitude;
using HarmonicKernels::Instantaneous;

namespace {

// The every-order list of the computation: method, H, output name, kinds.
ParamGroupList EveryOrder(int H, bool raw = true, bool amplitude = true, bool instant = true)
{
    return List({{"Calculation Method", "Analysis of Every Order Harmonic"},
                 {"The highest order harmonic", QString::number(H)},
                 {"Raw Wave Name", "x"},
                 {"Output Wave Name", "Ia"},
                 {"Output Wave Unit", "A"},
                 {"Output Raw Wave", raw ? "true" : "false"},
                 {"Output Harmonic Amplitude", amplitude ? "true" : "false"},
                 {"Output Harmonic Instantaneous Value", instant ? "true" : "false"}});
}

ParamGroupList SingleOrderList(int n)
{
    return List({{"Calculation Method", "Calculation of Single Harmonic"},
                 {"Order of Harmonic", QString::number(n)},
                 {"Raw Wave Name", "x"},
                 {"Output Wave Name", "Ia"},
                 {"Output Harmonic Amplitude", "true"},
                 {"Output Harmonic Instantaneous Value", "true"}});
}

// 100 sin(wi + 0.3) + 20 sin(3wi + 1) + 5 at 1000 Hz, w = 2 pi 50 / 1000,
// stored with a = 0.01.
double Mixed(int i)
{
    const double w = 2.0 * M_PI * 50.0 / 1000.0;
    return 100.0 * std::sin(w * i + 0.3) + 20.0 * std::sin(3.0 * w * i + 1.0) + 5.0;
}

// The window sums written out directly, as the harmonic analysis defines
// them: mean of the N samples before i, the first cycle repeating the next
// where it exists, then per order the sum over the mean-removed window.
std::vector<std::vector<double>> DirectSums(HarmonicKernels::Kind kind, const std::vector<double>& x,
                                            int rate, int H)
{
    const int c = int(x.size());
    const int N = rate / 50;
    const int L = N <= 40 ? N / 2 : 20;
    std::vector<std::vector<double>> y(H + 1, std::vector<double>(c, 0.0));
    if (c == 0 || rate < 50 || c < N)
        return y;
    for (int i = N; i < c; ++i) {
        double s = 0.0;
        for (int k = i - N; k < i; ++k)
            s += x[k];
        y[0][i] = s / N;
    }
    for (int i = 0; i < N && i + N < c; ++i)
        y[0][i] = y[0][i + N];
    for (int h = 1; h <= std::min(H, L); ++h) {
        const double w = 6.28318530718 * h / N;
        for (int i = N; i < c; ++i) {
            double re = 0.0, im = 0.0;
            for (int k = 0; k < N; ++k) {
                const double d = x[i - N + k] - y[0][i - N + k];
                re += d * std::cos(w * k);
                im -= d * std::sin(w * k);
            }
            y[h][i] = kind == Instantaneous ? 2.0 * re / N : 2.0 * std::sqrt(re * re + im * im) / N;
        }
        for (int i = 0; i < N && i + N < c; ++i)
            y[h][i] = y[h][i + N];
    }
    return y;
}

} // namespace

class TestCHarmonicCompute : public QObject
{
    Q_OBJECT

private slots:
    void kernelsMatchDirectSums_data();
    void kernelsMatchDirectSums();
    void resultsScaledToTheGivenUnit_data();
    void resultsScaledToTheGivenUnit();
    void everyOrderClosedForm();
    void anyRateClosedForm_data();
    void anyRateClosedForm();
    void resultPageShowsAmplitudes_data();
    void resultPageShowsAmplitudes();
    void resultsInTheSourceUnit();
    void constantAndHighOrders();
    void singleOrder();
    void undefinedMethod();
    void segmentsEachByThemselves();
    void secondComputeReplaces();
    void highestOrderCutToOutputLimit();
    void keysRoundTrip_data();
    void keysRoundTrip();
    void createAndRelease();
    void refusals_data();
    void refusals();
    void segmentBetweenOneAndTwoCycles_data();
    void segmentBetweenOneAndTwoCycles();

public slots:
    void init() { QuillTest::seam().clear(); }
};

namespace {

// A current channel as a recorder stores it: amperes of a and b of its
// own, holding 100 sin(2 pi f t) A; and a voltage channel in kV beside it.
void RecorderCurrent(CComtradeFile& record, double rate, int count, double f)
{
    const double a = 0.0123;
    const double b = -0.37;
    AddAnalog(record, "I", count,
              [=](int i) {
                  return int(std::lround((100.0 * std::sin(2.0 * M_PI * f * i / rate) - b) / a));
              },
              a, b, QStringLiteral("A"));
    AddAnalog(record, "U", count, [](int i) { return 1000 + i % 7; }, 0.004, 0.2,
              QStringLiteral("kV"));
}

// Every order up to 3 of the raw wave, both kinds, named "I".
ParamGroupList RecorderOrders(const QString& raw)
{
    return List({{"Calculation Method", "Analysis of Every Order Harmonic"},
                 {"The highest order harmonic", "3"},
                 {"Raw Wave Name", raw},
                 {"Output Wave Name", "I"},
                 {"Output Harmonic Amplitude", "true"},
                 {"Output Harmonic Instantaneous Value", "true"}});
}

} // namespace

void TestCHarmonicCompute::refusals_data()
{
    QTest::addColumn<double>("lineFreq");
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("reason"); // empty: computed
    // lf 1000 at 4800 Hz: 4.8 samples a cycle, fewer than the 8 an analysis
    // needs (a 100 A sine there read as a second harmonic of 63 to 600 A).
    QTest::newRow("lf 1000 at 4800 Hz")
        << 1000.0 << 4800.0 << 480 << "I"
        << "Sampled at 4800 Hz, a cycle of 1000 Hz holds 4.80 samples; an analysis needs at "
           "least 8.";
    // 50 Hz at 4800 Hz: a cycle is 96 samples, so 24 samples hold no window.
    QTest::newRow("24 samples") << 50.0 << 4800.0 << 24 << "I"
                                << "The record holds 24 samples, fewer than one cycle of 50 Hz "
                                   "and a sample (97).";
    QTest::newRow("96 samples") << 50.0 << 4800.0 << 96 << "I"
                                << "The record holds 96 samples, fewer than one cycle of 50 Hz "
                                   "and a sample (97).";
    QTest::newRow("97 samples") << 50.0 << 4800.0 << 97 << "I" << "";
    QTest::newRow("raw wave missing") << 50.0 << 4800.0 << 480 << "Ix"
                                      << "The record has no channel \"Ix\" for Raw Wave.";
    QTest::newRow("no raw wave chosen") << 50.0 << 4800.0 << 480 << ""
                                        << "No channel is chosen for Raw Wave.";
}

void TestCHarmonicCompute::refusals()
{
    // What the harmonics cannot be computed from is refused in one warning,
    // the reason and then the outcome, and nothing is stored: the runner
    // makes no result page, not even of the raw wave.
    QFETCH(double, lineFreq);
    QFETCH(double, rate);
    QFETCH(int, count);
    QFETCH(QString, raw);
    QFETCH(QString, reason);
    CComtradeFile record;
    SetSegments(record, {rate}, {count});
    record.m_lineFreq = lineFreq;
    RecorderCurrent(record, rate, count, lineFreq);
    CHarmonicCompute compute;
    ParamGroupList list = RecorderOrders(raw);
    list.first().SetValue(QStringLiteral("Output Raw Wave"), QStringLiteral("true"));
    compute.SetParam(&list);
    compute.SetWaveList(record);
    CheckRefusal(compute, 8, reason, QStringLiteral("The harmonics are not computed."));
}

void TestCHarmonicCompute::segmentBetweenOneAndTwoCycles_data()
{
    QTest::addColumn<int>("count");
    // 1200 Hz at 50 Hz: 24 samples a cycle.
    QTest::newRow("25 samples") << 25;
    QTest::newRow("30 samples") << 30;
    QTest::newRow("47 samples") << 47;
    QTest::newRow("48 samples") << 48;
}

void TestCHarmonicCompute::segmentBetweenOneAndTwoCycles()
{
    // A 100 A sine on a segment of n samples, 24 a cycle: every sample
    // from 24 on has its window and reads the fundamental's 100 A and no
    // mean; samples below n - 24 repeat the value one cycle later; the
    // others have no value to repeat and show none, not 0 A. The signal
    // is a sine of 100 A (its raw rounding moves a value by less than
    // 0.01 A).
    QFETCH(int, count);
    const int N = 24;
    CComtradeFile record;
    SetSegments(record, {1200.0}, {count});
    RecorderCurrent(record, 1200.0, count, 50.0);
    CHarmonicCompute compute;
    ParamGroupList list = RecorderOrders(QStringLiteral("I"));
    CComtradeFile page;
    QVERIFY(RunToPage(compute, list, record, page));
    QCOMPARE(OnlyWarning(), QStringLiteral("no box"));
    const CAnaChannel* v1 = Analog(page, "I_V1");
    const CAnaChannel* v0 = Analog(page, "I_V0");
    const CAnaChannel* i1 = Analog(page, "I_I1");
    QVERIFY(v1 && v0 && i1);
    QCOMPARE(v1->m_unit, QStringLiteral("A"));
    for (int i = 0; i < count; ++i) {
        const bool valued = i >= N || i + N < count;
        const double instant = 100.0 * std::sin(2.0 * M_PI * 50.0 * i / 1200.0);
        const struct
        {
            const CAnaChannel* channel;
            double expected;
        } checks[] = {{v1, 100.0}, {v0, 0.0}, {i1, instant}};
        for (const auto& check : checks) {
            double value = -1.0;
            const bool shown = check.channel->ShownValue(i, 1, value);
            QVERIFY2(shown == valued, qPrintable(QStringLiteral("%1 at %2: shown %3")
                                                     .arg(check.channel->m_name)
                                                     .arg(i)
                                                     .arg(shown)));
            if (valued)
                QVERIFY2(std::fabs(value - check.expected) < 0.02,
                         qPrintable(QStringLiteral("%1 at %2: %3")
                                        .arg(check.channel->m_name)
                                        .arg(i)
                                        .arg(value)));
        }
    }
}

void TestCHarmonicCompute::kernelsMatchDirectSums_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("kind");
    // Full segments at several rates, both kinds; a segment shorter than
    // two cycles (first-cycle copies only where the sample one cycle later
    // exists); exactly one cycle; shorter than a cycle; a rate below 50.
    QTest::newRow("1000 Hz instantaneous") << 1000 << 400 << 12 << int(Instantaneous);
    QTest::newRow("1200 Hz amplitude") << 1200 << 500 << 12 << int(Amplitude);
    QTest::newRow("4000 Hz amplitude") << 4000 << 900 << 25 << int(Amplitude);
    QTest::newRow("9600 Hz instantaneous") << 9600 << 2000 << 12 << int(Instantaneous);
    QTest::newRow("30 samples at 1000 Hz") << 1000 << 30 << 5 << int(Amplitude);
    QTest::newRow("one cycle") << 1000 << 20 << 3 << int(Instantaneous);
    QTest::newRow("short of a cycle") << 1000 << 19 << 3 << int(Amplitude);
    QTest::newRow("rate 40 Hz") << 40 << 100 << 3 << int(Amplitude);
}

void TestCHarmonicCompute::kernelsMatchDirectSums()
{
    QFETCH(int, rate);
    QFETCH(int, count);
    QFETCH(int, H);
    QFETCH(int, kind);
    // A signal with several harmonics, an offset and a slow ramp, so that
    // the mean moves and every order carries something.
    std::vector<double> x(count);
    for (int i = 0; i < count; ++i) {
        const double t = 2.0 * M_PI * 50.0 * i / rate;
        x[i] = 80.0 * std::sin(t + 0.2) + 15.0 * std::cos(5.0 * t) + 7.0 * std::sin(11.0 * t + 1.1) +
               3.0 + 0.01 * i;
    }
    const auto expected = DirectSums(HarmonicKernels::Kind(kind), x, rate, H);

    // Outputs of exactly count values each: ASan catches any access past a
    // segment's end.
    std::vector<std::vector<double>> y(H + 1, std::vector<double>(count, 0.0));
    std::vector<double*> out;
    for (auto& v : y)
        out.push_back(v.data());
    CHarmonicCompute::AllOrders(HarmonicKernels::Kind(kind), count, rate, x.data(), H, out.data());
    for (int h = 0; h <= H; ++h) {
        double scale = 1.0;
        for (double v : expected[h])
            scale = std::max(scale, std::fabs(v));
        for (int i = 0; i < count; ++i) {
            if (std::fabs(y[h][i] - expected[h][i]) > 1e-9 * scale)
                QFAIL(qPrintable(QStringLiteral("order %1 sample %2: %3, direct %4")
                                     .arg(h).arg(i).arg(y[h][i], 0, 'g', 17)
                                     .arg(expected[h][i], 0, 'g', 17)));
        }
        // The single-order kernel gives the same series.
        std::vector<double> single(count, 0.0);
        CHarmonicCompute::SingleOrder(HarmonicKernels::Kind(kind), count, rate, x.data(), h,
                                      single.data());
        for (int i = 0; i < count; ++i)
            QVERIFY(std::fabs(single[i] - expected[h][i]) <= 1e-9 * scale);
    }
}

void TestCHarmonicCompute::resultsInTheSourceUnit()
{
    // Without "Output Wave Unit" the harmonics of a channel are in its unit;
    // a unit named in the list wins.
    for (const QString& given : {QString(), QStringLiteral("kA")}) {
        CComtradeFile record;
        SetSegments(record, {1000}, {200});
        AddAnalog(record, "x", 200, [](int i) { return int(std::lround(Mixed(i) / 0.01)); }, 0.01,
                  0.0, QStringLiteral("kV"));
        CHarmonicCompute compute;
        ParamGroupList list = EveryOrder(1);
        list.first().SetValue(QStringLiteral("Output Wave Unit"), given);
        compute.SetParam(&list);
        compute.SetWaveList(record);
        QCOMPARE(compute.Compute(), 0);
        QCOMPARE(Names(compute.m_file), QStringList({"x", "Ia_I0", "Ia_I1", "Ia_V0", "Ia_V1"}));
        for (int k = 1; k < 5; ++k)
            QCOMPARE(compute.m_file.m_analogs[k].m_unit,
                     given.isEmpty() ? QStringLiteral("kV") : given);
    }
}

void TestCHarmonicCompute::resultsScaledToTheGivenUnit_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<double>("factor");
    // The channel's values are in kV (shown, as the secondary unit mode
    // shows them, in V). Its order-1 amplitude, 100 kV, reads 100 without
    // a unit of its own or in kV, 100000 in V and 0.1 in MV.
    QTest::newRow("none") << QString() << 1.0;
    QTest::newRow("kV") << "kV" << 1.0;
    QTest::newRow("V") << "V" << 1000.0;
    QTest::newRow("MV") << "MV" << 0.001;
    // A unit of another quantity is a label only.
    QTest::newRow("kA") << "kA" << 1.0;
}

void TestCHarmonicCompute::resultsScaledToTheGivenUnit()
{
    QFETCH(QString, given);
    QFETCH(double, factor);
    CComtradeFile record;
    SetSegments(record, {1000}, {200});
    CAnaChannel& x = AddAnalog(record, "x", 200, [](int i) { return int(std::lround(Mixed(i) / 0.01)); },
                               0.01, 0.0, QStringLiteral("kV"));
    x.m_unit = QStringLiteral("V");
    CHarmonicCompute compute;
    ParamGroupList list = EveryOrder(1);
    list.first().SetValue(QStringLiteral("Output Wave Unit"), given);
    compute.SetParam(&list);
    compute.SetWaveList(record);
    QCOMPARE(compute.Compute(), 0);
    const CAnaChannel& amplitude = compute.m_file.m_analogs.last(); // Ia_V1
    QCOMPARE(amplitude.m_name, QStringLiteral("Ia_V1"));
    QCOMPARE(amplitude.m_unit, given.isEmpty() ? QStringLiteral("kV") : given);
    double value = 0.0;
    amplitude.GetShowValue(100, 1, value);
    QUILL_COMPARE_NEAR("order-1 amplitude", value, 100.0 * factor, 0.01 * factor);
}

void TestCHarmonicCompute::everyOrderClosedForm()
{
    CComtradeFile record;
    SetSegments(record, {1000}, {200});
    AddAnalog(record, "x", 200, [](int i) { return int(std::lround(Mixed(i) / 0.01)); }, 0.01);
    CHarmonicCompute compute;
    ParamGroupList list = EveryOrder(3);
    compute.SetParam(&list);
    compute.SetWaveList(record);
    QCOMPARE(compute.Compute(), 0);

    QCOMPARE(Names(compute.m_file), QStringList({"x", "Ia_I0", "Ia_I1", "Ia_I2", "Ia_I3", "Ia_V0",
                                                 "Ia_V1", "Ia_V2", "Ia_V3"}));
    for (int k = 0; k <= 3; ++k) {
        QCOMPARE(compute.m_file.m_analogs[1 + k].m_showMode, 300 + k);
        QCOMPARE(compute.m_file.m_analogs[5 + k].m_showMode, 200 + k);
        QCOMPARE(compute.m_file.m_analogs[5 + k].m_unit, QStringLiteral("A"));
    }
    // Over whole cycles the sines average to 0: order 0 is the offset 5 in
    // both kinds; orders 1 and 3 carry the peak amplitudes 100 and 20, order
    // 2 nothing. The order-1 instantaneous value is the fundamental itself,
    // 100 sin(wi + 0.3) (window sum over a full cycle of a shifted sine).
    const double w = 2.0 * M_PI * 50.0 / 1000.0;
    const double amplitude[] = {5.0, 100.0, 0.0, 20.0};
    for (int i = 0; i < 200; ++i) {
        for (int k = 0; k <= 3; ++k)
            QVERIFY2(std::fabs(ValueAt(*Analog(compute.m_file, QStringLiteral("Ia_V%1").arg(k)), i) -
                               amplitude[k]) < 0.01,
                     qPrintable(QStringLiteral("V%1 sample %2").arg(k).arg(i)));
        QVERIFY(std::fabs(ValueAt(*Analog(compute.m_file, "Ia_I0"), i) - 5.0) < 0.01);
        QVERIFY(std::fabs(ValueAt(*Analog(compute.m_file, "Ia_I1"), i) -
                          100.0 * std::sin(w * i + 0.3)) < 0.01);
    }

    CComtradeFile out;
    QCOMPARE(compute.GetWaveList(&out), 0);
    QCOMPARE(Names(out), QStringList({"x", "Ia_V0", "Ia_V1", "Ia_V2", "Ia_V3", "Ia_I0", "Ia_I1",
                                      "Ia_I2", "Ia_I3"}));
    QCOMPARE(out.m_analogCount, 9);
    QCOMPARE(out.m_totalChannels, 9);
    QCOMPARE(out.m_sampleRates, record.m_sampleRates);

    // Without the raw channel and amplitudes, only I0 .. I3 go out.
    compute.m_outRawWave = false;
    compute.m_outAmplitude = false;
    CComtradeFile instantOnly;
    QCOMPARE(compute.GetWaveList(&instantOnly), 0);
    QCOMPARE(Names(instantOnly), QStringList({"Ia_I0", "Ia_I1", "Ia_I2", "Ia_I3"}));
}

void TestCHarmonicCompute::anyRateClosedForm_data()
{
    Fixture::AddRecorderRateRows();
}

// Signals of known harmonics at the system frequency, whatever the samples
// per cycle: 3 + 100 sin(w t + 20 deg) + 2 sin(10 w t + 40 deg), and a lone
// fifth harmonic 7 sin(5 w t - 65 deg). The amplitude kind gives each
// order's amplitude (3 for order 0), the instantaneous kind each order's own
// value at the sample (the first cycle repeats the next); the single order
// and the order phasor agree with them. Each order is measured together with
// the d.c. level and the fundamental, so an order is exact wherever the
// signal holds nothing else; where a cycle holds no whole number of samples
// another harmonic of amplitude a leaks at most 0.02 a into it (about twice
// the part of a cycle the window misses: 0.67 of 106.67 samples at 6400 Hz).
void TestCHarmonicCompute::anyRateClosedForm()
{
    QFETCH(double, hz);
    QFETCH(int, rate);
    const int count = int(4.5 * rate / hz);
    const double w = 2 * M_PI * hz / rate;
    const int n = HarmonicKernels::CycleLength(rate, hz);
    const bool whole = n * hz == rate;
    struct Part
    {
        int order;
        double amp;
        double deg;
    };
    const std::vector<std::vector<Part>> mixes = {
        {{0, 3.0, 90.0}, {1, 100.0, 20.0}, {10, 2.0, 40.0}}, {{5, 7.0, -65.0}}};
    const int H = 12;
    QVERIFY(HarmonicKernels::OrderLimit(rate, hz) >= H);
    for (const std::vector<Part>& parts : mixes) {
        // Order 0 as the level 3 = 3 sin(90 deg).
        const auto value = [&](int h, int i) {
            for (const Part& p : parts) {
                if (p.order == h)
                    return p.amp * std::sin(h * w * i + p.deg * M_PI / 180);
            }
            return 0.0;
        };
        std::vector<double> x(count);
        for (int i = 0; i < count; ++i) {
            for (const Part& p : parts)
                x[i] += value(p.order, i);
        }
        std::vector<std::vector<double>> amp(H + 1, std::vector<double>(count));
        std::vector<std::vector<double>> inst(H + 1, std::vector<double>(count));
        std::vector<double*> ampOut, instOut;
        for (int h = 0; h <= H; ++h) {
            ampOut.push_back(amp[h].data());
            instOut.push_back(inst[h].data());
        }
        HarmonicKernels::AllOrders(Amplitude, count, rate, x.data(), H, ampOut.data(), hz);
        HarmonicKernels::AllOrders(Instantaneous, count, rate, x.data(), H, instOut.data(), hz);
        for (int h = 0; h <= H; ++h) {
            double want = 0.0;
            double others = 0.0; // amplitudes outside d.c., fundamental and h
            for (const Part& p : parts) {
                if (p.order == h)
                    want = p.amp;
                else if (p.order > 1)
                    others += p.amp;
            }
            const double tol = whole ? 1e-8 : 1e-8 + 0.02 * others;
            for (int i = 0; i < count; ++i) {
                const int j = i < n ? i + n : i;
                const QByteArray at = "order " + QByteArray::number(h) + " sample "
                                      + QByteArray::number(i) + ": "
                                      + QByteArray::number(amp[h][i], 'g', 12) + " / "
                                      + QByteArray::number(inst[h][i], 'g', 12) + " want "
                                      + QByteArray::number(value(h, j), 'g', 12);
                QVERIFY2(std::fabs(amp[h][i] - want) < tol, at);
                QVERIFY2(std::fabs(inst[h][i] - value(h, j)) < tol, at);
            }
        }
        std::vector<double> single(count), re(count), im(count);
        HarmonicKernels::SingleOrder(Amplitude, count, rate, x.data(), 10, single.data(), hz);
        HarmonicKernels::OrderPhasor(count, rate, x.data(), 10, re.data(), im.data(), hz);
        for (int i = 0; i < count; ++i) {
            QVERIFY(std::fabs(single[i] - amp[10][i]) < 1e-9);
            QVERIFY(std::fabs(re[i] - inst[10][i]) < 1e-9);
            QVERIFY(std::fabs(std::hypot(re[i], im[i]) - amp[10][i]) < 1e-9);
        }
    }
}

void TestCHarmonicCompute::resultPageShowsAmplitudes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("peak"); // closed form; NaN: the fundamental's instant value
    // The fixture's components (Mixed): order 1 peak 100, order 3 peak 20,
    // order 0 the offset 5; the amplitude channels' samples are these.
    QTest::newRow("V1") << "Ia_V1" << 100.0;
    QTest::newRow("V3") << "Ia_V3" << 20.0;
    QTest::newRow("V0") << "Ia_V0" << 5.0;
    // Unchanged case: an instantaneous-value channel shows its sample,
    // 100 sin(wi + 0.3).
    QTest::newRow("I1") << "Ia_I1" << qQNaN();
}

// On the result page the amplitude channels show the values their samples
// hold at every cursor, not a phasor of their own sample series (which,
// for a steady amplitude, is near 0).
void TestCHarmonicCompute::resultPageShowsAmplitudes()
{
    QFETCH(QString, name);
    QFETCH(double, peak);
    CComtradeFile record;
    SetSegments(record, {1000}, {200});
    AddAnalog(record, "x", 200, [](int i) { return int(std::lround(Mixed(i) / 0.01)); }, 0.01);
    CHarmonicCompute compute;
    ParamGroupList list = EveryOrder(3);
    CComtradeFile page;
    QVERIFY(RunToPage(compute, list, record, page));
    const CAnaChannel* channel = Analog(page, name);
    QVERIFY(channel);
    const double w = 2.0 * M_PI * 50.0 / 1000.0;
    for (int i : {0, 37, 120, 199}) {
        const double expected = std::isnan(peak) ? 100.0 * std::sin(w * i + 0.3) : peak;
        for (unsigned char mode : {1, 2}) {
            double value = -1.0;
            channel->GetShowValue(i, mode, value);
            QVERIFY2(std::fabs(value - expected) < 0.01,
                     qPrintable(QStringLiteral("%1 at %2: %3").arg(name).arg(i).arg(value)));
        }
    }
}

void TestCHarmonicCompute::constantAndHighOrders()
{
    CComtradeFile record;
    SetSegments(record, {1000}, {100});
    AddAnalog(record, "x", 100, [](int) { return 700; }, 0.01);
    CHarmonicCompute compute;
    ParamGroupList list = EveryOrder(30, false);
    compute.SetParam(&list);
    compute.SetWaveList(record);
    QCOMPARE(compute.Compute(), 0);
    // 1000 Hz allows orders up to 10: 11 .. 30 exist and hold zeros.
    for (int k = 0; k <= 30; ++k) {
        for (const char* kind : {"Ia_V", "Ia_I"}) {
            const CAnaChannel* channel = Analog(compute.m_file, kind + QString::number(k));
            QVERIFY(channel);
            for (int i = 0; i < 100; ++i) {
                const double expected = k == 0 ? 7.0 : 0.0;
                QVERIFY(std::fabs(ValueAt(*channel, i) - expected) < 1e-3);
            }
        }
    }
}

void TestCHarmonicCompute::singleOrder()
{
    CComtradeFile record;
    SetSegments(record, {1000}, {100});
    // A ramp: the sliding mean of the 20 samples before i is i - 10.5.
    AddAnalog(record, "x", 100, [](int i) { return i; });
    CHarmonicCompute compute;
    compute.SetWaveList(record);
    ParamGroupList zero = SingleOrderList(0);
    compute.SetParam(&zero);
    QCOMPARE(compute.Compute(), 0);
    QCOMPARE(Names(compute.m_file), QStringList({"x", "Ia_I0", "Ia_V0"}));
    QCOMPARE(compute.m_file.m_analogs[1].m_showMode, 300);
    QCOMPARE(compute.m_file.m_analogs[2].m_showMode, 200);
    for (const char* name : {"Ia_I0", "Ia_V0"}) {
        const CAnaChannel* channel = Analog(compute.m_file, name);
        for (int i = 0; i < 100; ++i) {
            // Samples 0 .. 19 repeat the value one cycle later.
            const double expected = (i < 20 ? i + 20 : i) - 10.5;
            QVERIFY(std::fabs(ValueAt(*channel, i) - expected) < 0.01);
        }
    }
    CComtradeFile out;
    QCOMPARE(compute.GetWaveList(&out), 0);
    QCOMPARE(Names(out), QStringList({"Ia_I0", "Ia_V0"}));

    // A negative order computes and stores nothing, and hands nothing over.
    CHarmonicCompute negative;
    negative.SetWaveList(record);
    ParamGroupList minus = SingleOrderList(-3);
    negative.SetParam(&minus);
    QCOMPARE(negative.Compute(), 0);
    QCOMPARE(Names(negative.m_file), QStringList({"x"}));
    CComtradeFile none;
    QCOMPARE(negative.GetWaveList(&none), 1);
    QVERIFY(none.m_analogs.isEmpty());

    // So does an order whose type code 300 + n would pass the int range.
    CHarmonicCompute huge;
    huge.SetWaveList(record);
    ParamGroupList most = SingleOrderList(INT_MAX);
    huge.SetParam(&most);
    QCOMPARE(huge.m_order, INT_MAX);
    QCOMPARE(huge.Compute(), 0);
    QCOMPARE(Names(huge.m_file), QStringList({"x"}));
}

void TestCHarmonicCompute::undefinedMethod()
{
    CComtradeFile record;
    SetSegments(record, {1000}, {100});
    AddAnalog(record, "x", 100, [](int i) { return i; });
    CHarmonicCompute compute;
    compute.SetWaveList(record);
    ParamGroupList list = List({{"Output Harmonic Amplitude", "true"}, {"Raw Wave Name", "x"}});
    compute.SetParam(&list);
    QCOMPARE(compute.m_calcMethod, 0);
    QCOMPARE(compute.Compute(), 0);
    QCOMPARE(Names(compute.m_file), QStringList({"x"}));
    ParamGroupList back;
    compute.GetParam(&back);
    QCOMPARE(Value(back, "Calculation Method"), QStringLiteral("Undefine"));
    QCOMPARE(back.first().first, QStringLiteral("Fault Location"));
    CComtradeFile out;
    QCOMPARE(compute.GetWaveList(&out), 1);
    QVERIFY(out.m_analogs.isEmpty());

    // A record without rate segments: Compute and GetWaveList give 1.
    CHarmonicCompute bare;
    CComtradeFile empty;
    bare.SetWaveList(empty);
    QCOMPARE(bare.Compute(), 1);
    QCOMPARE(bare.GetWaveList(&out), 1);
    QCOMPARE(out.m_rateCount, 0);
}

void TestCHarmonicCompute::segmentsEachByThemselves()
{
    // 1000 Hz, amplitude 100 for 200 samples, then 2000 Hz, amplitude 50 for
    // 400 samples: order 1 is 100 then 50 at every sample, so no window
    // mixed the two, and each segment's first cycle holds its own values.
    CComtradeFile record;
    SetSegments(record, {1000, 2000}, {200, 400});
    AddAnalog(record, "x", 600, [](int i) {
        return i < 200 ? int(std::lround(10000.0 * std::sin(2.0 * M_PI * 50.0 * i / 1000.0)))
                       : int(std::lround(5000.0 * std::sin(2.0 * M_PI * 50.0 * (i - 200) / 2000.0)));
    }, 0.01);
    CHarmonicCompute compute;
    ParamGroupList list = EveryOrder(2, false, true, false);
    compute.SetParam(&list);
    compute.SetWaveList(record);
    QCOMPARE(compute.Compute(), 0);
    const CAnaChannel* v1 = Analog(compute.m_file, "Ia_V1");
    const CAnaChannel* v0 = Analog(compute.m_file, "Ia_V0");
    QVERIFY(v1 && v0);
    QCOMPARE(v1->m_raw.size(), 600);
    for (int i = 0; i < 600; ++i) {
        QVERIFY2(std::fabs(ValueAt(*v1, i) - (i < 200 ? 100.0 : 50.0)) < 0.01, qPrintable(QString::number(i)));
        QVERIFY(std::fabs(ValueAt(*v0, i)) < 0.01);
    }

    // The output record takes one count per rate, a missing count as 0, and
    // its segment count from the rate table; no output record is refused.
    record.m_sampleCounts = {200};
    record.m_rateCount = 5;
    compute.SetWaveList(record);
    QCOMPARE(compute.Compute(), 0);
    CComtradeFile out;
    QCOMPARE(compute.GetWaveList(&out), 0);
    QCOMPARE(out.m_rateCount, 2);
    QCOMPARE(out.m_sampleCounts, QVector<int>({200, 0}));
    QCOMPARE(compute.GetWaveList(nullptr), 1);
}

void TestCHarmonicCompute::secondComputeReplaces()
{
    CComtradeFile record;
    SetSegments(record, {1000}, {100});
    AddAnalog(record, "x", 100, [](int) { return 3; });
    CHarmonicCompute compute;
    ParamGroupList list = EveryOrder(2);
    compute.SetParam(&list);
    compute.SetWaveList(record);
    compute.Compute();
    const QStringList first = Names(compute.m_file);
    QCOMPARE(first.size(), 7);
    compute.Compute();
    QCOMPARE(Names(compute.m_file), first);
    QCOMPARE(compute.m_file.m_analogCount, 7);
}

void TestCHarmonicCompute::highestOrderCutToOutputLimit()
{
    // Raw channel plus H + 1 channels per kind within 2048: with both kinds
    // H stops at 1022 (1 + 2 x 1023 = 2047), with one kind at 2046.
    // 21 samples at 1000 Hz: one cycle and a sample, the fewest analysed.
    CComtradeFile record;
    SetSegments(record, {1000}, {21});
    AddAnalog(record, "x", 21, [](int) { return 1; });
    CHarmonicCompute compute;
    ParamGroupList list = EveryOrder(100000);
    compute.SetParam(&list);
    QCOMPARE(compute.UsableMaxOrder(), 1022);
    compute.m_outInstant = false;
    QCOMPARE(compute.UsableMaxOrder(), 2046);
    compute.m_outInstant = true;
    compute.SetWaveList(record);
    QCOMPARE(compute.Compute(), 0);
    CComtradeFile out;
    QCOMPARE(compute.GetWaveList(&out), 0);
    QCOMPARE(out.m_analogCount, 2047);
    QVERIFY(out.m_analogCount <= CHarmonicCompute::kMaxOutputChannels);
    QCOMPARE(out.m_analogs.last().m_name, QStringLiteral("Ia_I1022"));
}

void TestCHarmonicCompute::keysRoundTrip_data()
{
    QTest::addColumn<QString>("graph");
    QTest::addColumn<int>("expected");
    // The member starts at 1 (pie): an unknown value leaves it there.
    QTest::newRow("bar") << "bar" << 0;
    QTest::newRow("pie") << "pie" << 1;
    QTest::newRow("table") << "table" << 2;
    QTest::newRow("unknown") << "line" << 1;
}

void TestCHarmonicCompute::keysRoundTrip()
{
    QFETCH(QString, graph);
    QFETCH(int, expected);
    CHarmonicCompute compute;
    compute.m_graphType = 1;
    ParamGroupList list = List({{"Calculation Method", "Calculation of Single Harmonic"},
                                {"The highest order harmonic", "abc"},
                                {"Order of Harmonic", "7"},
                                {"Raw Wave Name", "Ua"},
                                {"Output Wave Name", "H"},
                                {"Output Wave Unit", "kV"},
                                {"Output Raw Wave", "true"},
                                {"Output Harmonic Amplitude", "True"},
                                {"Output Harmonic Instantaneous Value", "true"},
                                {"Page1", "true"},
                                {"Page8", "true"},
                                {"Page3", "false"},
                                {"Analysis Graph", graph}});
    compute.m_maxOrder = 9;
    compute.SetParam(&list);
    QCOMPARE(compute.m_calcMethod, 2);
    QCOMPARE(compute.m_maxOrder, 0);
    QCOMPARE(compute.m_order, 7);
    QCOMPARE(compute.m_rawWaveName, QStringLiteral("Ua"));
    QCOMPARE(compute.m_outWaveName, QStringLiteral("H"));
    QCOMPARE(compute.m_outWaveUnit, QStringLiteral("kV"));
    QVERIFY(compute.m_outRawWave);
    QVERIFY(!compute.m_outAmplitude);
    QVERIFY(compute.m_outInstant);
    const bool pages[] = {true, false, false, false, false, false, false, true};
    for (int p = 0; p < 8; ++p)
        QCOMPARE(compute.m_outPages[p], pages[p]);
    QCOMPARE(compute.m_graphType, expected);

    ParamGroupList back;
    compute.GetParam(&back);
    CHarmonicCompute again;
    again.SetParam(&back);
    QCOMPARE(again.m_calcMethod, 2);
    QCOMPARE(again.m_order, 7);
    QCOMPARE(again.m_rawWaveName, QStringLiteral("Ua"));
    QCOMPARE(again.m_outWaveUnit, QStringLiteral("kV"));
    QCOMPARE(again.m_outInstant, true);
    for (int p = 0; p < 8; ++p)
        QCOMPARE(again.m_outPages[p], pages[p]);
    QCOMPARE(again.m_graphType, expected);
    QCOMPARE(Value(back, "Page8"), QStringLiteral("true"));
    QCOMPARE(Value(back, "Analysis Graph"), QStringList({"bar", "pie", "table"}).at(expected));

    // A graph member outside 0 .. 2 is written as "Undefine".
    compute.m_graphType = 5;
    compute.GetParam(&back);
    QCOMPARE(Value(back, "Analysis Graph"), QStringLiteral("Undefine"));
}

void TestCHarmonicCompute::createAndRelease()
{
    CPluginInterface* plugin = CHarmonicCompute::CreatePlugin();
    QVERIFY(qobject_cast<CHarmonicCompute*>(plugin));
    QCOMPARE(plugin->ShowResult(), 0);
    QCOMPARE(plugin->Reserved(), 0);
    CHarmonicCompute::ReleasePlugin(plugin);
    CHarmonicCompute::ReleasePlugin(nullptr);
    // GB18030 bytes held as Latin-1 characters, up to the first zero byte.
    const QString bytes = QString::fromLatin1("\xd6\xd0\x00\x41", 4);
    QCOMPARE(CHarmonicCompute::DecodeGb18030(bytes), QString::fromUtf8("\xe4\xb8\xad"));
}

QUILL_TEST_MAIN(TestCHarmonicCompute)
#include "tst_charmoniccompute.moc"
