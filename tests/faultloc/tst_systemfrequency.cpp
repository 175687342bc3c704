// The analyses on records of a 50 Hz and of a 60 Hz power system: the same
// signals, generated at the record's own frequency f and at two rates each
// where a cycle holds whole samples (50 Hz at 1200 and 4000 Hz, 60 Hz at 1440
// and 3840 Hz), must give the closed-form answers equally well, since every
// analysis takes its cycle from the record's line frequency. A 60 Hz record
// at 5000 Hz (83.33 samples a cycle) is analysed with the window rounded to
// 83 samples, and a record whose lf is missing or unusable is a 50 Hz one.
//
// The expected values come from the signals' formulas (phasor arithmetic),
// never from a run of the code; each check names its tolerance and why.

#include <QtTest>
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "cbasecompute.h"
#include "cfaultphasecompute.h"
#include "charmoniccompute.h"
#include "cimpedcompute.h"
#include "cpowercompute.h"
#include "cwavetoolenv.h"
#include "faultfixture.h"
#include "locationfixture.h"
#include "locationkernel.h"
#include "quilltest.h"
#include "recordfixture.h"
#include "sequenceharmonic.h"
#include "systemfrequency.h"

namespace {

using Complex = std::complex<double>;
constexpr double kPi = 3.14159265358979323846;
constexpr double kSqrt2 = 1.4142135623730951;

// The record's seconds: 0.3 s, the fault at 0.150 s.
constexpr double kSeconds = 0.3;
constexpr double kFaultTime = 0.150;

int SampleCount(double rate)
{
    return int(std::lround(kSeconds * rate));
}

Complex Polar(double magnitude, double degrees)
{
    return std::polar(magnitude, degrees * kPi / 180.0);
}

// Channel value a x raw + b at sample i.
double ValueAt(const CAnaChannel& channel, int i)
{
    return channel.m_raw.at(i) * channel.m_a + channel.m_b;
}

const CAnaChannel* Find(const CComtradeFile& record, const QString& name)
{
    for (const CAnaChannel& channel : record.m_analogs) {
        if (channel.m_name == name)
            return &channel;
    }
    return nullptr;
}

// The largest |value(i) - expected| over samples from .. count - 1.
template <class Value>
double WorstError(int from, int count, double expected, Value value)
{
    double worst = 0.0;
    for (int i = from; i < count; ++i)
        worst = std::max(worst, std::fabs(value(i) - expected));
    return worst;
}

// A channel A sin(2 pi f t + phase) with whole raw numbers (a = 1, b = 0, so
// the computations that take raw numbers and those that take a x raw + b see
// the same values; rounding moves a sample by at most 0.5).
Fixture::SineChannel Channel(const QString& name, double amplitude, double phaseDeg, double f)
{
    Fixture::SineChannel c;
    c.name = name;
    c.amplitude = amplitude;
    c.phaseDeg = phaseDeg;
    c.frequency = f;
    c.a = 1.0;
    return c;
}

// The environment's phasor pass, on for a test and restored after it.
class PhasorPass
{
public:
    PhasorPass() : m_was(CWaveToolEnv::GetInstance()->m_baseCompute)
    {
        CWaveToolEnv::GetInstance()->m_baseCompute = true;
    }
    ~PhasorPass() { CWaveToolEnv::GetInstance()->m_baseCompute = m_was; }

private:
    bool m_was;
};

// The end of the location kernel made from a fixture end, at hz.
LocationKernel::EndRecord EndOf(const LocationFixture::End& e, double hz)
{
    LocationKernel::EndRecord r;
    r.count = e.count;
    r.rate = e.rate;
    r.systemHz = hz;
    r.ia = e.row(0);
    r.ib = e.row(1);
    r.ic = e.row(2);
    r.ua = e.row(3);
    r.ub = e.row(4);
    r.uc = e.row(5);
    r.i0 = e.row(6);
    r.startThreshold = 100.0;
    return r;
}

LocationKernel::LineConstants KernelLine()
{
    const LocationFixture::TestLine t;
    LocationKernel::LineConstants l;
    l.r1 = t.r1;
    l.x1 = t.x1;
    l.r0 = t.r0;
    l.x0 = t.x0;
    l.length = t.length;
    return l;
}

} // namespace

class TestSystemFrequency : public QObject
{
    Q_OBJECT

private slots:
    void phasorsAndSequences_data() { frequencyRows(); }
    void phasorsAndSequences();
    void harmonics_data() { frequencyRows(); }
    void harmonics();
    void powerAndImpedance_data() { frequencyRows(); }
    void powerAndImpedance();
    void frequencyChannel_data() { frequencyRows(); }
    void frequencyChannel();
    void faultPhaseAndInception_data() { frequencyRows(); }
    void faultPhaseAndInception();
    void distance_data() { frequencyRows(); }
    void distance();
    void cycleNotWhole();
    void unusableLineFrequency_data();
    void unusableLineFrequency();

private:
    // f (Hz, the signals' and the record's lf) and the sampling rate.
    static void frequencyRows()
    {
        QTest::addColumn<double>("f");
        QTest::addColumn<double>("rate");
        QTest::newRow("50 Hz at 1200 Hz (24 a cycle)") << 50.0 << 1200.0;
        QTest::newRow("50 Hz at 4000 Hz (80 a cycle)") << 50.0 << 4000.0;
        QTest::newRow("60 Hz at 1440 Hz (24 a cycle)") << 60.0 << 1440.0;
        QTest::newRow("60 Hz at 3840 Hz (64 a cycle)") << 60.0 << 3840.0;
    }
};

void TestSystemFrequency::phasorsAndSequences()
{
    // Phases A = 10000∠0, B = 8000∠-110, C = 9000∠125 (peak, raw units).
    // Over whole cycles the one-cycle DFT of a sine is exact, so every
    // sample's phasor RMS is A / sqrt 2, and the sequence channels are
    // |A + aB + a²C| / 3, |A + a²B + aC| / 3 and |A + B + C| (the plain sum)
    // over sqrt 2, a = 1∠120. Tolerance 1.0 raw (1e-4 of phase A): the
    // rounding of the samples moves a magnitude by far less, and the
    // filter's operator (-0.5, 0.866) instead of (-0.5, sqrt(3) / 2) by at
    // most 2.6e-5 x (|B| + |C|) / 3 = 0.15.
    QFETCH(double, f);
    QFETCH(double, rate);
    const PhasorPass pass;
    const int count = SampleCount(rate);
    const double amplitude[3] = {10000.0, 8000.0, 9000.0};
    const double phase[3] = {0.0, -110.0, 125.0};
    auto record = Fixture::SineRecord({Channel("UA", amplitude[0], phase[0], f),
                                       Channel("UB", amplitude[1], phase[1], f),
                                       Channel("UC", amplitude[2], phase[2], f)},
                                      {{rate, count}}, Fixture::RawRounding::Nearest, f);
    record->PrepareAfterLoad();
    QCOMPARE(record->SystemHz(), f);
    for (int p = 0; p < 3; ++p) {
        const QVector<double>& rms = record->m_analogs.at(p).Rms();
        QCOMPARE(rms.size(), count);
        QUILL_COMPARE_NEAR("phasor RMS", WorstError(0, count, 0.0, [&](int i) {
                               return rms.at(i) - amplitude[p] / kSqrt2;
                           }),
                           0.0, 1.0);
    }

    const Complex a = Polar(1.0, 120.0);
    const Complex pa = Polar(amplitude[0], phase[0]);
    const Complex pb = Polar(amplitude[1], phase[1]);
    const Complex pc = Polar(amplitude[2], phase[2]);
    const double expected[3] = {std::abs(pa + a * pb + a * a * pc) / 3.0 / kSqrt2,
                                std::abs(pa + a * a * pb + a * pc) / 3.0 / kSqrt2,
                                std::abs(pa + pb + pc) / kSqrt2};
    SequenceChoice choice;
    choice.nameA = QStringLiteral("UA");
    choice.nameB = QStringLiteral("UB");
    choice.nameC = QStringLiteral("UC");
    choice.calcCurrent = false;
    QList<CAnaChannel> channels;
    QVERIFY(BuildSequenceChannels(*record, choice, channels));
    QCOMPARE(channels.size(), 6);
    static const char* const kNames[3] = {"positive sequence", "negative sequence",
                                          "zero sequence (sum)"};
    for (int s = 0; s < 3; ++s) {
        const QVector<double>& rms = channels.at(3 + s).m_rms;
        QUILL_COMPARE_NEAR(kNames[s], WorstError(0, count, expected[s],
                                                 [&](int i) { return rms.at(i); }),
                           0.0, 1.0);
    }
}

void TestSystemFrequency::harmonics()
{
    // v = 10000 sin(w t) + sum over h = 2 .. H of (3000 / h) sin(h w t + 10 h
    // degrees), w = 2 pi f. H = 13 where a cycle holds 64 or 80 samples; 11
    // where it holds 24 (order 12 is the Nyquist order there and 13 would
    // fold onto 11). The harmonic computation gives each order's peak
    // amplitude 2 |X_h| / N, exactly A_h over whole cycles; orders up to 13
    // above H, within its order limit, read 0. The harmonic command gives
    // the RMS A_h / sqrt 2 for the orders its filter allows (N / 3).
    // Tolerance 0.5 raw (5e-5 of the fundamental): sample rounding and the
    // computed channels' storage step (largest value / 32000).
    QFETCH(double, f);
    QFETCH(double, rate);
    const int count = SampleCount(rate);
    const int N = SystemFrequency::CycleSamples(int(rate), f);
    const int H = N >= 64 ? 13 : 11;
    Fixture::SineChannel v = Channel("V", 10000.0, 0.0, f);
    for (int h = 2; h <= H; ++h)
        v.harmonics.append({h, 3000.0 / h, 10.0 * h});
    const auto amplitudeOf = [&](int h) {
        return h == 1 ? 10000.0 : h <= H ? 3000.0 / h : 0.0;
    };
    auto record = Fixture::SineRecord({v}, {{rate, count}}, Fixture::RawRounding::Nearest, f);

    CHarmonicCompute compute;
    compute.m_calcMethod = CHarmonicCompute::EveryOrderMethod;
    compute.m_maxOrder = 13;
    compute.m_rawWaveName = QStringLiteral("V");
    compute.m_outWaveName = QStringLiteral("H");
    compute.m_outAmplitude = true;
    QCOMPARE(compute.SetWaveList(*record), 0);
    QCOMPARE(compute.Compute(), 0);
    const int limit = std::min(13, N / 2);
    for (int h = 1; h <= limit; ++h) {
        const CAnaChannel* channel = Find(compute.m_file, QStringLiteral("H_V%1").arg(h));
        QVERIFY(channel);
        const QByteArray what = "harmonic computation, order " + QByteArray::number(h);
        QUILL_COMPARE_NEAR(what.constData(),
                           WorstError(0, count, amplitudeOf(h),
                                      [&](int i) { return ValueAt(*channel, i); }),
                           0.0, 0.5);
    }

    HarmonicChoice choice;
    choice.channelName = QStringLiteral("V");
    choice.maxOrder = std::min(13, SystemFrequency::FilterCycleSamples(int(rate), f) / 3);
    choice.outRawWave = false;
    QList<CAnaChannel> channels;
    QVERIFY(BuildHarmonicChannels(*record, choice, channels));
    QCOMPARE(channels.size(), choice.maxOrder);
    for (int h = 1; h <= choice.maxOrder; ++h) {
        const QVector<double>& rms = channels.at(h - 1).m_rms;
        const QByteArray what = "harmonic command, order " + QByteArray::number(h);
        QUILL_COMPARE_NEAR(what.constData(),
                           WorstError(0, count, amplitudeOf(h) / kSqrt2,
                                      [&](int i) { return rms.at(i); }),
                           0.0, 0.5);
    }
}

void TestSystemFrequency::powerAndImpedance()
{
    // u = 30000 sin(w t + 80), i = 10000 sin(w t + 10): the voltage leads by
    // 70 degrees, so P = U I / 2 cos 70 and Q = U I / 2 sin 70 (both
    // algorithms: the phasors, and the products with the current a quarter
    // cycle later, N / 4 whole samples at these rates), and the phase-A
    // earth loop (K0 0, the other phases 0) has Z = u / i = 3∠70:
    // R = 3 cos 70, X = 3 sin 70 (both methods). Tolerance 1e-4 relative:
    // the computed channels store a value in steps of its largest / 32000,
    // and the rounding of the samples changes a product by at most 5e-5.
    QFETCH(double, f);
    QFETCH(double, rate);
    const int count = SampleCount(rate);
    const int N = SystemFrequency::CycleSamples(int(rate), f);
    auto record = Fixture::SineRecord(
        {Channel("UA", 30000.0, 80.0, f), Channel("IA", 10000.0, 10.0, f),
         Channel("ZERO", 0.0, 0.0, f)},
        {{rate, count}}, Fixture::RawRounding::Nearest, f);
    const double p = 30000.0 * 10000.0 / 2.0 * std::cos(70.0 * kPi / 180.0);
    const double q = 30000.0 * 10000.0 / 2.0 * std::sin(70.0 * kPi / 180.0);
    for (int algorithm : {0, 1}) {
        CPowerCompute compute;
        compute.m_calcType = CPowerCompute::SinglePhaseAll;
        compute.m_algorithm = algorithm;
        compute.m_chI = QStringLiteral("IA");
        compute.m_chU = QStringLiteral("UA");
        compute.m_outWaveName = QStringLiteral("L");
        QCOMPARE(compute.SetWaveList(*record), 0);
        QCOMPARE(compute.Compute(), 0);
        const CAnaChannel* pOut = Find(compute.m_file, QStringLiteral("L_P"));
        const CAnaChannel* qOut = Find(compute.m_file, QStringLiteral("L_Q"));
        QVERIFY(pOut && qOut);
        QUILL_COMPARE_NEAR("P", WorstError(0, count, p, [&](int i) { return ValueAt(*pOut, i); }),
                           0.0, 1e-4 * p);
        QUILL_COMPARE_NEAR("Q", WorstError(0, count, q, [&](int i) { return ValueAt(*qOut, i); }),
                           0.0, 1e-4 * q);
    }

    const double r = 3.0 * std::cos(70.0 * kPi / 180.0);
    const double x = 3.0 * std::sin(70.0 * kPi / 180.0);
    for (int algorithm : {0, 1}) {
        CImpedCompute compute;
        compute.m_chIa = QStringLiteral("IA");
        compute.m_chUa = QStringLiteral("UA");
        compute.m_chIb = compute.m_chIc = compute.m_chUb = compute.m_chUc =
            QStringLiteral("ZERO");
        compute.m_faultType = compute.m_faultTypes.at(0); // phase A to earth
        compute.m_algorithm = algorithm;
        compute.m_k0 = 0.0;
        compute.m_outResistanceName = QStringLiteral("R");
        compute.m_outReactanceName = QStringLiteral("X");
        QCOMPARE(compute.SetWaveList(*record), 0);
        QCOMPARE(compute.Compute(), 0);
        const CAnaChannel* rOut = Find(compute.m_file, QStringLiteral("R"));
        const CAnaChannel* xOut = Find(compute.m_file, QStringLiteral("X"));
        QVERIFY(rOut && xOut);
        // From two cycles on: the cosine filter's cycle, then the method's.
        QUILL_COMPARE_NEAR("R", WorstError(2 * N, count, r,
                                           [&](int i) { return ValueAt(*rOut, i); }),
                           0.0, 1e-4 * 3.0);
        QUILL_COMPARE_NEAR("X", WorstError(2 * N, count, x,
                                           [&](int i) { return ValueAt(*xOut, i); }),
                           0.0, 1e-4 * 3.0);
    }
}

void TestSystemFrequency::frequencyChannel()
{
    // A pure sine of f: the half period between two zero crossings is
    // rate / (2 f) samples, so the frequency channel reads f at the
    // crossings and between them, and f (the record's default) at samples
    // 0 and 1; after the last crossing it reads 0. A half period is a whole
    // number of samples here, so both crossings of a half period lie at the
    // same place between samples and the linear interpolation errs alike at
    // both. Tolerance 2e-3 Hz: the channel stores f in steps of f / 32000
    // (1.9e-3 Hz at 60 Hz, so up to half of it), and a sample rounded by 0.5
    // of 30000 moves a crossing by at most 6e-5 of a sample.
    QFETCH(double, f);
    QFETCH(double, rate);
    const int count = SampleCount(rate);
    auto record = Fixture::SineRecord({Channel("V", 30000.0, 20.0, f)}, {{rate, count}},
                                      Fixture::RawRounding::Nearest, f);
    CBaseCompute compute;
    compute.m_calcType = CBaseCompute::FrequencyType;
    compute.m_waveName = QStringLiteral("V");
    compute.m_freqName = QStringLiteral("F");
    QCOMPARE(compute.SetWaveList(*record), 0);
    QCOMPARE(compute.Compute(), 0);
    const CAnaChannel* out = Find(compute.m_file, QStringLiteral("F"));
    QVERIFY(out);
    QCOMPARE(out->m_unit, QStringLiteral("Hz"));
    // The last crossing lies within the last half period.
    const int end = count - int(rate / (2.0 * f)) - 1;
    QUILL_COMPARE_NEAR("frequency",
                       WorstError(0, end, f, [&](int i) { return ValueAt(*out, i); }), 0.0,
                       2e-3);
}

void TestSystemFrequency::faultPhaseAndInception()
{
    // The fault fixture's faults at f from 0.150 s: the computation names
    // each one. The inception of a phase-A earth fault of the location
    // fixture (2000∠-75 A after 200∠-20 A, threshold 100 A): the change of
    // the phase current against one cycle earlier is 1892 cos(wt - 80 deg)
    // from the fault sample s = 0.150 x rate on, at least 1892 cos 80 = 328 A
    // at s .. s + 3 whatever the phase steps (15, 4.5 or 5.625 degrees), and
    // 0 before s; the counter fires at its fourth count: inception s + 3.
    QFETCH(double, f);
    QFETCH(double, rate);
    const int count = SampleCount(rate);
    const int s = int(std::lround(kFaultTime * rate));
    using FaultFixture::Fault;
    for (Fault fault : {Fault::AE, Fault::BC, Fault::CAE, Fault::ABC}) {
        FaultFixture::Setup setup;
        setup.fault = fault;
        setup.faultSample = s;
        setup.rate = rate;
        setup.samples = count;
        setup.frequency = f;
        auto record = FaultFixture::Record(FaultFixture::Generate(setup), rate, 0.01, 0.0, f);
        CFaultPhaseCompute compute;
        compute.m_channelIa = QStringLiteral("IA");
        compute.m_channelIb = QStringLiteral("IB");
        compute.m_channelIc = QStringLiteral("IC");
        compute.m_channelUa = QStringLiteral("UA");
        compute.m_channelUb = QStringLiteral("UB");
        compute.m_channelUc = QStringLiteral("UC");
        QCOMPARE(compute.SetWaveList(*record), 0);
        QCOMPARE(compute.Compute(), 0);
        QCOMPARE(compute.m_result, compute.m_faultTypes.at(FaultFixture::Code(fault) - 1));
    }

    using namespace LocationFixture;
    const LocationKernel::LineConstants line = KernelLine();
    const End e =
        Sample({Load(), EarthFault(0, kFaultTime, 0.3, 10.0, LocationFixture::TestLine())},
               unsigned(rate), unsigned(count), 0.0, f);
    const LocationKernel::Location l = LocationKernel::LocateOneEnd(1, EndOf(e, f), line);
    QCOMPARE(int(l.outcome), int(LocationKernel::Outcome::Computed));
    QCOMPARE(l.inception, qint64(s + 3));
}

void TestSystemFrequency::distance()
{
    // Single-ended: the location fixture writes the loop voltage as m times
    // the line drop plus a fault-resistance term that the method removes,
    // so the distance is m x 100 km (earth loop A at m = 0.3 through 10 ohm,
    // loop A-B at m = 0.6 through 10 ohm). Two-ended: a three-phase fault
    // through 3 ohm at m = 0.45 of the two-source network, the remote end
    // sampled from 3.7 ms later: once aligned, Zf = m Z1, the distance
    // 45 km. Tolerance 1e-6 km: exact sinusoids over whole cycles.
    QFETCH(double, f);
    QFETCH(double, rate);
    using namespace LocationFixture;
    const unsigned count = unsigned(SampleCount(rate));
    const LocationKernel::LineConstants line = KernelLine();
    const LocationFixture::TestLine fixtureLine;

    const End earth = Sample({Load(), EarthFault(0, kFaultTime, 0.3, 10.0, fixtureLine)},
                             unsigned(rate), count, 0.0, f);
    const LocationKernel::Location le = LocationKernel::LocateOneEnd(1, EndOf(earth, f), line);
    QCOMPARE(int(le.outcome), int(LocationKernel::Outcome::Computed));
    QUILL_COMPARE_NEAR("single-ended earth loop", le.distance, 30.0, 1e-6);

    const End phase = Sample({Load(), PhaseFault(0, 1, kFaultTime, 0.6, 10.0, fixtureLine)},
                             unsigned(rate), count, 0.0, f);
    const LocationKernel::Location lp = LocationKernel::LocateOneEnd(4, EndOf(phase, f), line);
    QCOMPARE(int(lp.outcome), int(LocationKernel::Outcome::Computed));
    QUILL_COMPARE_NEAR("single-ended phase loop", lp.distance, 60.0, 1e-6);

    const Network net = TwoSourceNetwork();
    const EndValues pre = PreFault(net);
    const EndValues post = LocationFixture::ThreePhaseFault(net, 0.45, 3.0);
    const End local =
        Sample({Balanced(0.0, pre.im, pre.um), Balanced(kFaultTime, post.im, post.um)},
               unsigned(rate), count, 0.0, f);
    const End remote =
        Sample({Balanced(0.0, pre.in, pre.un), Balanced(kFaultTime, post.in, post.un)},
               unsigned(rate), count, 0.0037, f);
    const LocationKernel::Location lt =
        LocationKernel::LocateTwoEnds(10, EndOf(local, f), EndOf(remote, f), 0.0, line);
    QCOMPARE(int(lt.outcome), int(LocationKernel::Outcome::Computed));
    QUILL_COMPARE_NEAR("two-ended", lt.distance, 45.0, 1e-6);
}

void TestSystemFrequency::cycleNotWhole()
{
    // 60 Hz at 5000 Hz: a cycle is 83.33 samples; both roundings take 83.
    QCOMPARE(SystemFrequency::CycleSamples(5000, 60.0), 83);
    QCOMPARE(SystemFrequency::FilterCycleSamples(5000, 60.0), 83);

    // The one-cycle DFT over N = 83 samples of A sin(w n + phi), w = 2 pi 60
    // / 5000, at its bin w0 = 2 pi / 83, is
    //   (A / N) [e^{j phi} D(w - w0) - e^{-j phi} D(-(w + w0))],
    // |D(d)| = |sin(N d / 2) / sin(d / 2)|, so its magnitude lies within
    //   1 - |D(w - w0)| / N + |D(w + w0)| / N = 2.0e-3
    // of A (relative). A window of 100 samples (the 50 Hz rule) would be 1.2
    // cycles and miss by up to 17 %. The rounding of the samples adds at most
    // 0.5 raw to a magnitude of 10000 / sqrt 2.
    const double w = 2.0 * kPi * 60.0 / 5000.0;
    const double w0 = 2.0 * kPi / 83.0;
    const auto d = [](double delta) {
        return std::fabs(std::sin(83.0 * delta / 2.0) / std::sin(delta / 2.0));
    };
    const double leakage = 1.0 - d(w - w0) / 83.0 + d(w + w0) / 83.0;
    QVERIFY2(leakage > 1.9e-3 && leakage < 2.1e-3, qPrintable(QString::number(leakage)));

    const PhasorPass pass;
    const int count = 1500;
    auto record = Fixture::SineRecord({Channel("V", 10000.0, 33.0, 60.0)}, {{5000.0, count}},
                                      Fixture::RawRounding::Nearest, 60.0);
    record->PrepareAfterLoad();
    const QVector<double>& rms = record->m_analogs.at(0).Rms();
    const double expected = 10000.0 / kSqrt2;
    const double worst = WorstError(0, count, expected, [&](int i) { return rms.at(i); });
    QVERIFY2(worst <= leakage * expected + 0.5,
             qPrintable(QStringLiteral("worst %1 of %2").arg(worst).arg(expected)));
}

void TestSystemFrequency::unusableLineFrequency_data()
{
    QTest::addColumn<double>("lineFreq");
    QTest::newRow("missing (0)") << 0.0;
    QTest::newRow("negative") << -60.0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
    QTest::newRow("below 10 Hz") << 5.0;
    QTest::newRow("above 1000 Hz") << 5000.0;
}

void TestSystemFrequency::unusableLineFrequency()
{
    // Such a record is analysed as a 50 Hz one, as records always were: a
    // 50 Hz sine at 1200 Hz has the exact phasor RMS A / sqrt 2 (tolerance
    // 0.5 raw for the sample rounding), and an empty frequency fill reads 50.
    QFETCH(double, lineFreq);
    const PhasorPass pass;
    auto record = Fixture::SineRecord({Channel("V", 10000.0, 0.0, 50.0)}, {{1200.0, 360}},
                                      Fixture::RawRounding::Nearest, lineFreq);
    QCOMPARE(record->SystemHz(), 50.0);
    record->PrepareAfterLoad();
    const QVector<double>& rms = record->m_analogs.at(0).Rms();
    QUILL_COMPARE_NEAR("phasor RMS",
                       WorstError(0, 360, 10000.0 / kSqrt2, [&](int i) { return rms.at(i); }),
                       0.0, 0.5);
    CBaseCompute compute;
    compute.m_calcType = CBaseCompute::FrequencyType;
    compute.m_waveName = QStringLiteral("V");
    compute.m_freqName = QStringLiteral("F");
    QCOMPARE(compute.SetWaveList(*record), 0);
    QCOMPARE(compute.Compute(), 0);
    const CAnaChannel* out = Find(compute.m_file, QStringLiteral("F"));
    QVERIFY(out);
    QUILL_COMPARE_NEAR("frequency at sample 0", ValueAt(*out, 0), 50.0, 2e-3);
}

QUILL_TEST_MAIN(TestSystemFrequency)
#include "tst_systemfrequency.moc"
