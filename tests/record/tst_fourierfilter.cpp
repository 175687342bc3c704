/*
 * Checks the Fourier filter against phasors worked out in closed form. Sine or the shared fixture
 * makes samples of known amplitude and phase, a Block wraps them as a WaveData, and the results
 * are compared with SinePhasor at the same sample. ChannelCompute and SequenceCompute build their
 * tables themselves, while Dft, SlidingDft and SequenceInto need a successful InitTable first.
 * Failures are read from the seam's message list, which init empties before a test and which a
 * test must clear itself between two expected messages.
 */
#include <QtTest>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "cfourierfilter.h"
#include "phasorat.h"
#include "quilltest.h"
#include "recordfixture.h"
#include "sequencereference.h"

namespace {

using Fixture::AngleDiff;

const double kPi = 3.14159265358979323846;
// Turns an amplitude into an RMS value: a sine of amplitude 100 has a phasor of length 70.71.
const double kInvSqrt2 = 1.0 / std::sqrt(2.0);

// CheckSingleInfo compares the whole text, so these strings must match the filter's messages
// letter for letter. The "nn" is literal text and not a place for a number.
const QString kGreater = QStringLiteral("The Order Of Harmonic Sholud Be Greater Than 0");
const QString kLess = QStringLiteral("The Order Of Harmonic Sholud Be Less Than nn");
const QString kSampling = QStringLiteral("Smapling Data Reading Error");
const QString kInputError = QStringLiteral("input error");
const QString kNumic = QStringLiteral("Error:wave_data.numic");

// A WaveData block with its inputs and results owned for the test's lifetime.
struct Block
{
    // data.input points into the vectors of inputs, and data.result is freed by the destructor. A
    // copy would share both, so a Block is built in place and not copied.
    WaveData data;
    std::vector<std::vector<double>> inputs;

    // The sample count comes from the first input alone, so the others must be at least as long.
    // The pointers are taken from the member after the move, not from the parameter. Tests that
    // need a wrong count or a null input change data afterwards.
    Block(int rate, std::vector<std::vector<double>> in) : inputs(std::move(in))
    {
        data.rate = rate;
        data.numic = int(inputs.size());
        data.samples = inputs.empty() ? 0u : unsigned(inputs[0].size());
        for (std::size_t k = 0; k < inputs.size(); ++k)
            data.input[k] = inputs[k].data();
    }
    // Also releases what a failed call leaves behind: sequenceNullInput ends with result arrays
    // allocated.
    ~Block() { FreeWaveResults(data); }
    // Series come in fours: real, imaginary, RMS and angle in degrees. Phase p starts at 4 p, the
    // positive sequence at 12, the negative at 16, the phase sum at 20 and a fourth input at 24.
    // So at(14, i) is the RMS of the positive sequence at sample i.
    double at(int series, unsigned int i) const { return data.result[series][i]; }
};

// A sin(2 pi k n / N + phi) + offset, n = 0 .. count - 1: the shared sine
// of frequency k sampled at N samples a second.
std::vector<double> Sine(unsigned int count, unsigned int n, unsigned int order, double amp,
                         double phaseDeg, double offset = 0.0)
{
    Fixture::SineChannel channel;
    channel.amplitude = amp;
    channel.phaseDeg = phaseDeg;
    // Frequency k at N samples a second advances 360 k / N degrees a sample. With k = 1 and N = 24
    // that is 15 degrees, the same as 50 Hz sampled at 1200 Hz.
    channel.frequency = order;
    channel.dc = offset;
    return Fixture::Samples(channel, n, int(count));
}

// The phasor of A sin(alpha) at the window that ends before a sample whose
// phase is alpha: real A/sqrt2 cos(alpha), imaginary A/sqrt2 sin(alpha).
std::complex<double> SinePhasor(double amp, double alpha)
{
    // A sine is the reference: at alpha = 0 the phasor is real, and at 90 degrees it is purely
    // imaginary, which cosineAt1200 checks.
    return std::polar(amp * kInvSqrt2, alpha);
}

// Expects exactly one message since the last clear. A failed comparison returns from this helper
// only; Qt Test marks the test as failed, but the calling test runs on.
void CheckSingleInfo(const QString& text)
{
    const auto& msgs = QuillTest::seam().messages;
    // The size comes first because a mismatch returns here, before msgs[0] is read from a list
    // that may be empty.
    QCOMPARE(msgs.size(), 1);
    QCOMPARE(msgs[0].title, QStringLiteral("Info"));
    QCOMPARE(msgs[0].icon, QMessageBox::Information);
    QCOMPARE(msgs[0].text, text);
}

} // namespace

class TestFourierFilter : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void initTable_data();
    void initTable();
    void computeFailureClearsCounts_data();
    void computeFailureClearsCounts();

    void sineAt1200();
    void cosineAt1200();
    void phasorClosedForm_data();
    void phasorClosedForm();
    void anyRateClosedForm_data();
    void anyRateClosedForm();
    void constantInput();
    void shortInputsAreZero_data();
    void shortInputsAreZero();
    void phasorSeriesMatchesChannelCompute();

    void sequenceBalanced_data();
    void sequenceBalanced();
    void sequenceIdentical();
    void sequenceFourInputs();
    void sequenceBadNumic_data();
    void sequenceBadNumic();
    void sequenceNullInput();
    void sequenceIntoMatchesFull_data();
    void sequenceIntoMatchesFull();
    void sequenceIntoRefuses();

    void nullPointers();
    void staleTablesAreNotUsed();
    void getAngle_data();
    void getAngle();
};

// Qt Test calls this before each test function and each data row. Without it a message from an
// earlier row would break the checks for one message or for none.
void TestFourierFilter::init()
{
    QuillTest::seam().clear();
}

void TestFourierFilter::initTable_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<uint>("order");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");
    QTest::addColumn<uint>("cycleLen");

    // The cycle length N is (rate + 25) / 50 in whole numbers: 1224 gives 1249 / 50 = 24 and 1225
    // gives 25. The highest order accepted in these rows is N / 3 rounded down: 8 for 24, 6 for
    // 20, 26 for 80 and 64 for 192. An order that is too high is refused after N is stored, so
    // those rows still expect N.
    QTest::newRow("1200 Hz order 8") << 1200 << 8u << true << QString() << 24u;
    QTest::newRow("1200 Hz order 9") << 1200 << 9u << false << kLess << 24u;
    QTest::newRow("1000 Hz order 6") << 1000 << 6u << true << QString() << 20u;
    QTest::newRow("1000 Hz order 7") << 1000 << 7u << false << kLess << 20u;
    QTest::newRow("4000 Hz order 26") << 4000 << 26u << true << QString() << 80u;
    QTest::newRow("4000 Hz order 27") << 4000 << 27u << false << kLess << 80u;
    QTest::newRow("9600 Hz order 64") << 9600 << 64u << true << QString() << 192u;
    QTest::newRow("1224 Hz rounds down") << 1224 << 1u << true << QString() << 24u;
    QTest::newRow("1225 Hz rounds up") << 1225 << 1u << true << QString() << 25u;
    // 24 + 25 is 49, so N is 0 and no cycle can be formed; 25 is the lowest rate that gives a
    // sample per cycle. For N of 1 or 2, where N / 3 would be 0, the order is not limited, and the
    // limit sets in at N = 3 with order 1.
    QTest::newRow("rate 24") << 24 << 1u << false << kSampling << 0u;
    QTest::newRow("rate 25 any order") << 25 << 1000u << true << QString() << 1u;
    QTest::newRow("rate 74") << 74 << 7u << true << QString() << 1u;
    QTest::newRow("rate 75 any order") << 75 << 1000u << true << QString() << 2u;
    QTest::newRow("rate 124") << 124 << 3u << true << QString() << 2u;
    QTest::newRow("rate 125 order 1") << 125 << 1u << true << QString() << 3u;
    QTest::newRow("rate 125 order 2") << 125 << 2u << false << kLess << 3u;
    // Order 0 is refused before the rate is looked at: N stays as it was.
    QTest::newRow("order 0 rate 0") << 0 << 0u << false << kGreater << 0u;
    QTest::newRow("order 0 rate 1200") << 1200 << 0u << false << kGreater << 0u;
    QTest::newRow("negative rate") << -100 << 1u << false << kSampling << 0u;
}

void TestFourierFilter::initTable()
{
    QFETCH(int, rate);
    QFETCH(uint, order);
    QFETCH(bool, ok);
    QFETCH(QString, message);
    QFETCH(uint, cycleLen);

    CFourierFilter filter;
    WaveData data;
    data.rate = rate;
    QCOMPARE(filter.InitTable(data, order), ok);
    // Checked on failure too, because a refused call may still have changed the cycle length.
    QCOMPARE(filter.cycleLength(), cycleLen);
    if (ok) {
        QVERIFY(QuillTest::seam().messages.isEmpty());
        QVERIFY(filter.cosTable() && filter.sinTable());
        // 2 pi / N where a 50 Hz cycle holds N whole samples, else the
        // angle of 50 Hz per sample.
        const bool whole = int(cycleLen) * 50 == rate;
        // At 1200 Hz, 24 * 50 equals the rate and the step is 15 degrees. At 1224 Hz N is also 24,
        // but 24 samples are not one exact cycle, so the step is 360 * 50 / 1224, about 14.71
        // degrees. No system frequency is set here, so the expected values rest on 50 Hz.
        const double step = whole ? 2 * kPi / cycleLen : 2 * kPi * 50.0 / rate;
        QVERIFY(std::fabs(filter.step() - step) < 1e-15);
        // The tables cover two cycles, 48 entries for N = 24, and entry i holds the angle step *
        // order * i without wrapping it.
        for (unsigned int i = 0; i < 2 * cycleLen; ++i) {
            QVERIFY(std::fabs(filter.cosTable()[i] - std::cos(step * order * i)) < 1e-12);
            QVERIFY(std::fabs(filter.sinTable()[i] - std::sin(step * order * i)) < 1e-12);
        }
    } else {
        CheckSingleInfo(message);
    }
}

void TestFourierFilter::computeFailureClearsCounts_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<uint>("order");
    QTest::addColumn<bool>("sequence");
    QTest::addColumn<QString>("message");

    QTest::newRow("channel order 9 at 1200") << 1200 << 9u << false << kLess;
    QTest::newRow("channel rate 24") << 24 << 1u << false << kSampling;
    QTest::newRow("channel order 0") << 1200 << 0u << false << kGreater;
    QTest::newRow("sequence rate 24") << 24 << 1u << true << kSampling;
}

void TestFourierFilter::computeFailureClearsCounts()
{
    QFETCH(int, rate);
    QFETCH(uint, order);
    QFETCH(bool, sequence);
    QFETCH(QString, message);

    // The samples are sound in each row, so the rate or the order is the sole cause of the
    // refusal. SequenceCompute takes no order, which leaves it the rate row.
    Block block(rate, {Sine(100, 24, 1, 1, 0), Sine(100, 24, 1, 1, -120),
                       Sine(100, 24, 1, 1, 120)});
    // Counts left over from an earlier call must not survive a failure.
    block.data.resultCount = 7;
    block.data.resultLength = 7;
    CFourierFilter filter;
    const bool ok = sequence ? filter.SequenceCompute(block.data)
                             : filter.ChannelCompute(block.data, order);
    QVERIFY(!ok);
    QCOMPARE(block.data.resultCount, 0u);
    QCOMPARE(block.data.resultLength, 0u);
    // These failures come before any result array is allocated, unlike the null input in
    // sequenceNullInput.
    QVERIFY(block.data.result[0] == nullptr);
    CheckSingleInfo(message);
}

void TestFourierFilter::sineAt1200()
{
    const unsigned int n = 24;
    // Two cycles of 24 samples: outputs 24 to 47 have a full window before them, and outputs 0 to
    // 23 are copies.
    Block block(1200, {Sine(48, n, 1, 1.0, 0.0)});
    block.data.numic = 1;
    CFourierFilter filter;
    QVERIFY(filter.ChannelCompute(block.data, 1));
    QVERIFY(QuillTest::seam().messages.isEmpty());
    QCOMPARE(block.data.resultCount, 4u);
    QCOMPARE(block.data.resultLength, 48u);

    for (unsigned int i = 0; i < 48; ++i) {
        QVERIFY2(std::fabs(block.at(2, i) - 0.7071068) < 5e-8, qPrintable(QString::number(i)));
        // The angle moves 15 degrees a sample and wraps into -180 to 180: sample 7 gives 105, and
        // sample 13 gives 195 - 360 = -165.
        double expected = 15.0 * (i % 24);
        if (expected > 180)
            expected -= 360;
        const double angle = block.at(3, i);
        QVERIFY(angle >= -180 && angle <= 180);
        // At half a cycle the angle is 180 or -180 depending on the sign of a rounding error in
        // the imaginary part, so only its size is compared.
        if (i % 24 == 12)
            QVERIFY2(std::fabs(std::fabs(angle) - 180) < 1e-9, qPrintable(QString::number(angle)));
        else
            QVERIFY2(std::fabs(angle - expected) < 1e-9,
                     qPrintable(QStringLiteral("%1: %2 vs %3").arg(i).arg(angle).arg(expected)));
        const std::complex<double> p = SinePhasor(1.0, 2 * kPi * i / n);
        QVERIFY(std::fabs(block.at(0, i) - p.real()) < 1e-12);
        QVERIFY(std::fabs(block.at(1, i) - p.imag()) < 1e-12);
    }
    // The first cycle has no full window and repeats the second.
    for (unsigned int i = 0; i < 24; ++i) {
        for (int s = 0; s < 4; ++s)
            QCOMPARE(block.at(s, i), block.at(s, i + 24));
    }
}

void TestFourierFilter::cosineAt1200()
{
    Block block(1200, {Sine(48, 24, 1, 1.0, 90.0)});
    CFourierFilter filter;
    QVERIFY(filter.ChannelCompute(block.data, 1));
    // Output 24 is computed from samples 0 to 23 and output 0 is its copy, so the pair covers both
    // ways a value gets there.
    for (unsigned int i : {0u, 24u}) {
        QVERIFY(std::fabs(block.at(0, i)) < 1e-12);
        QVERIFY(std::fabs(block.at(1, i) - 0.7071068) < 5e-8);
        QVERIFY(std::fabs(block.at(1, i) - kInvSqrt2) < 1e-12);
        QVERIFY(std::fabs(block.at(3, i) - 90.0) < 1e-9);
    }
}

void TestFourierFilter::phasorClosedForm_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<uint>("order");
    QTest::addColumn<double>("amp");
    QTest::addColumn<double>("phase");
    QTest::addColumn<double>("offset");
    QTest::addColumn<uint>("cycles");

    QTest::newRow("600 Hz order 1") << 600 << 1u << 2.0 << 10.0 << 0.0 << 5u;
    // With N = 12 at 600 Hz, 4 is the highest order allowed. The offset must vanish from the
    // result, since a constant sums to zero against whole turns of sine and cosine.
    QTest::newRow("600 Hz order 4 with offset") << 600 << 4u << 2.0 << -30.0 << 3.0 << 5u;
    QTest::newRow("1000 Hz order 3 with offset") << 1000 << 3u << 5.0 << 30.0 << 7.0 << 4u;
    QTest::newRow("4000 Hz order 2") << 4000 << 2u << 100.0 << -45.0 << -20.0 << 3u;
    QTest::newRow("9600 Hz order 1") << 9600 << 1u << 3000.0 << 120.0 << 0.0 << 3u;
    QTest::newRow("9600 Hz order 64") << 9600 << 64u << 3.0 << 10.0 << 1.0 << 3u;
}

// A sin(2 pi k n / N + phi) at order k: every output i is the phasor of the
// sine at sample i, A/sqrt2 at angle 360 k i / N + phi.
void TestFourierFilter::phasorClosedForm()
{
    QFETCH(int, rate);
    QFETCH(uint, order);
    QFETCH(double, amp);
    QFETCH(double, phase);
    QFETCH(double, offset);
    QFETCH(uint, cycles);

    // Must round as the filter does, or Sine would produce a different frequency from the one the
    // filter looks for.
    const unsigned int n = unsigned(rate + 25) / 50;
    // The extra half cycle makes the data end inside a cycle: at 600 Hz, 12 * 5 + 6 = 66 samples.
    const unsigned int count = n * cycles + n / 2;
    Block block(rate, {Sine(count, n, order, amp, phase, offset)});
    CFourierFilter filter;
    QVERIFY(filter.ChannelCompute(block.data, order));
    // Rounding errors grow with the size of the samples, offset included, so the limit does too:
    // amplitude 2 with offset 3 allows 5e-11.
    const double tol = 1e-11 * (amp + std::fabs(offset));
    for (unsigned int i = 0; i < count; ++i) {
        const double alpha = 2 * kPi * order * i / n + phase * kPi / 180;
        const std::complex<double> p = SinePhasor(amp, alpha);
        QVERIFY2(std::fabs(block.at(0, i) - p.real()) < tol, qPrintable(QString::number(i)));
        QVERIFY(std::fabs(block.at(1, i) - p.imag()) < tol);
        QVERIFY(std::fabs(block.at(2, i) - amp * kInvSqrt2) < tol);
        // alpha keeps growing with i while the output stays within -180 to 180, so the two are
        // compared by AngleDiff and not by plain subtraction.
        QVERIFY(std::fabs(AngleDiff(block.at(3, i), alpha * 180 / kPi)) < 1e-8);
        QVERIFY(block.at(3, i) >= -180 && block.at(3, i) <= 180);
    }
}


void TestFourierFilter::anyRateClosedForm_data()
{
    // The shared rows supply the columns hz and rate that the test fetches.
    Fixture::AddRecorderRateRows();
}

// A sin(2 pi h f t + phi) + d.c., sampled at any rate: every output i (first
// cycle included) of the channel operation, the single-sample phasor and
// the sequence operation is the phasor of the sine at sample i,
// A / sqrt 2 at angle 360 h f i / rate + phi, whether or not a cycle holds
// whole samples (the first cycle, which repeats the outputs one cycle later,
// turned back by that cycle's samples). The
// sequence components of an unbalanced set come from the phase phasors
// written here with the filter's a-operator -0.5 + j 0.866 and its
// conjugate for a^2.
void TestFourierFilter::anyRateClosedForm()
{
    QFETCH(double, hz);
    QFETCH(int, rate);
    // Four and a half cycles, cut to whole samples: 50 Hz at 1200 Hz gives 108. This leaves
    // windows both for the copied first cycle and for a partial last one.
    const unsigned int count = unsigned(rate / hz * 4.5);
    for (unsigned int order : {1u, 3u, 7u}) {
        const double amp = 141.0;
        const double phase = -37.0;
        Fixture::SineChannel channel;
        channel.amplitude = amp;
        channel.phaseDeg = phase;
        channel.frequency = hz * order;
        Block block(rate, {Fixture::Samples(channel, rate, int(count))});
        // Has to be set before the computation, because cycle length and table step follow from
        // it. Left at its default, the filter would look for a different frequency in rows where
        // hz is not 50.
        block.data.systemHz = hz;
        CFourierFilter filter;
        QVERIFY(filter.ChannelCompute(block.data, order));
        for (unsigned int i = 0; i < count; ++i) {
            const double alpha = 2 * kPi * order * hz * i / rate + phase * kPi / 180;
            const std::complex<double> p = SinePhasor(amp, alpha);
            const QByteArray at = QByteArray::number(order) + " at " + QByteArray::number(i);
            QVERIFY2(std::fabs(block.at(0, i) - p.real()) < 1e-9 * amp, at);
            QVERIFY2(std::fabs(block.at(1, i) - p.imag()) < 1e-9 * amp, at);
            QVERIFY2(std::fabs(block.at(2, i) - amp * kInvSqrt2) < 1e-9 * amp, at);
            QVERIFY2(std::fabs(AngleDiff(block.at(3, i), alpha * 180 / kPi)) < 1e-7, at);
            PhasorValue single;
            // PhasorAt works out one sample without a filter object or result arrays. The limit
            // against the block is 1e-12 and not 1e-9, because two computations of the same
            // quantity are compared here.
            QVERIFY(PhasorAt(block.inputs[0].data(), count, rate, order, i, single, hz));
            QVERIFY2(std::fabs(single.re - block.at(0, i)) < 1e-12 * amp, at);
            QVERIFY2(std::fabs(single.im - block.at(1, i)) < 1e-12 * amp, at);
        }
    }

    // A harmonic beside a d.c. level and a fundamental fifty times its size:
    // 3 + 100 sin(w t + 20) + 2 sin(5 w t - 50) gives the fifth harmonic
    // alone, 2 / sqrt 2 at its own angle.
    {
        Fixture::SineChannel channel;
        channel.amplitude = 100.0;
        channel.phaseDeg = 20.0;
        channel.frequency = hz;
        channel.dc = 3.0;
        // Order 5, amplitude 2, phase -50 degrees, added to the fundamental set above.
        channel.harmonics = {{5, 2.0, -50.0}};
        Block block(rate, {Fixture::Samples(channel, rate, int(count))});
        block.data.systemHz = hz;
        CFourierFilter filter;
        QVERIFY(filter.ChannelCompute(block.data, 5));
        for (unsigned int i = 0; i < count; ++i) {
            const double alpha = 2 * kPi * 5 * hz * i / rate - 50.0 * kPi / 180;
            const std::complex<double> p = SinePhasor(2.0, alpha);
            const QByteArray at = "fifth beside the fundamental at " + QByteArray::number(i)
                                  + ": " + QByteArray::number(block.at(2, i), 'g', 12);
            // The limit is relative to the fundamental's 100 and not to the harmonic's 2, since
            // the largest component in the samples sets the rounding error.
            QVERIFY2(std::fabs(block.at(0, i) - p.real()) < 1e-9 * 100, at);
            QVERIFY2(std::fabs(block.at(1, i) - p.imag()) < 1e-9 * 100, at);
        }
    }

    // An unbalanced set: A 100 at 10, B 80 at -100, C 120 at 135 degrees.
    const double amps[3] = {100.0, 80.0, 120.0};
    const double phases[3] = {10.0, -100.0, 135.0};
    std::vector<std::vector<double>> in;
    for (int k = 0; k < 3; ++k) {
        Fixture::SineChannel channel;
        channel.amplitude = amps[k];
        channel.phaseDeg = phases[k];
        channel.frequency = hz;
        in.push_back(Fixture::Samples(channel, rate, int(count)));
    }
    Block block(rate, in);
    block.data.systemHz = hz;
    CFourierFilter filter;
    QVERIFY(filter.SequenceCompute(block.data));
    // The operator must carry the filter's three digits. With the exact sqrt(3) / 2 the expected
    // sequence values of this set would shift by about 0.001, far above the limit of 1e-7.
    const std::complex<double> a(-0.5, 0.866);
    const std::complex<double> a2 = std::conj(a);
    for (unsigned int i = 0; i < count; ++i) {
        const double turn = 2 * kPi * hz * i / rate;
        std::complex<double> p[3];
        for (int k = 0; k < 3; ++k)
            p[k] = SinePhasor(amps[k], turn + phases[k] * kPi / 180);
        // Positive sequence, negative sequence and phase sum, in the order of the result series.
        // The first two are divided by 3, the sum is not: it is three times the zero sequence.
        const std::complex<double> expected[3] = {(p[0] + a * p[1] + a2 * p[2]) / 3.0,
                                                  (p[0] + a2 * p[1] + a * p[2]) / 3.0,
                                                  p[0] + p[1] + p[2]};
        for (int sq = 0; sq < 3; ++sq) {
            const QByteArray at = "sequence " + QByteArray::number(sq) + " at "
                                  + QByteArray::number(i);
            QVERIFY2(std::fabs(block.at(12 + 4 * sq, i) - expected[sq].real()) < 1e-9 * 100, at);
            QVERIFY2(std::fabs(block.at(13 + 4 * sq, i) - expected[sq].imag()) < 1e-9 * 100, at);
            QVERIFY2(std::fabs(block.at(14 + 4 * sq, i) - std::abs(expected[sq])) < 1e-9 * 100,
                     at);
        }
    }
}

void TestFourierFilter::constantInput()
{
    // One hundred samples are four cycles and four samples, so the constant is also tested in
    // windows that start within a cycle.
    Block block(1200, {std::vector<double>(100, 1234.5)});
    CFourierFilter filter;
    QVERIFY(filter.ChannelCompute(block.data, 1));
    for (unsigned int i = 0; i < 100; ++i)
        QVERIFY2(block.at(2, i) < 1e-9, qPrintable(QString::number(block.at(2, i))));
}

void TestFourierFilter::shortInputsAreZero_data()
{
    QTest::addColumn<uint>("count");
    QTest::newRow("empty") << 0u;
    QTest::newRow("less than a cycle") << 10u;
    QTest::newRow("exactly one cycle") << 24u;
    // With 30 samples and N = 24, outputs 24 to 29 are computed, outputs 0 to 5 copy them, and 6
    // to 23 have neither a window nor a copy and must be zero. With 47 samples output 23 alone is
    // left at zero, and with 48 none is.
    QTest::newRow("one cycle and 6") << 30u;
    QTest::newRow("two cycles less 1") << 47u;
    QTest::newRow("two cycles") << 48u;
}

// Outputs that neither have a window nor a copy one cycle later are zero,
// whether the filter allocated the arrays or the caller handed in arrays
// holding other values.
void TestFourierFilter::shortInputsAreZero()
{
    QFETCH(uint, count);
    const unsigned int n = 24;
    const double amp = 2.0;
    // One spare sample keeps the input pointer non-null when count is 0.
    const std::vector<double> x = Sine(count + 1, n, 1, amp, 0.0);

    // Output i, once computed or copied, is the phasor of the sine at i.
    auto check = [&](unsigned int i, double re, double im, double rms, double angle) {
        const bool computed = i >= n || i + n < count;
        if (computed) {
            const std::complex<double> p = SinePhasor(amp, 2 * kPi * i / n);
            return std::fabs(re - p.real()) < 1e-12 && std::fabs(im - p.imag()) < 1e-12
                   && std::fabs(rms - amp * kInvSqrt2) < 1e-12;
        }
        // The zeros are compared exactly, because they are to be written as zeros and not arrived
        // at by calculation.
        return re == 0.0 && im == 0.0 && rms == 0.0 && angle == 0.0;
    };

    Block block(1200, {x});
    // Block took its count from the vector, which has the spare sample, so the real count is put
    // back here.
    block.data.samples = count;
    CFourierFilter filter;
    QVERIFY(filter.ChannelCompute(block.data, 1));
    QCOMPARE(block.data.resultLength, count);
    for (unsigned int i = 0; i < count; ++i)
        QVERIFY2(check(i, block.at(0, i), block.at(1, i), block.at(2, i), block.at(3, i)),
                 qPrintable(QString::number(i)));

    // Pass 0 runs SlidingDft and pass 1 runs Dft, both on the tables that ChannelCompute has just
    // built in the same filter.
    for (int direct = 0; direct < 2; ++direct) {
        // Not-a-number fails any comparison for being near or equal, so an output left unwritten
        // cannot pass. The arrays have a spare element for the same reason as the input.
        const double junk = std::numeric_limits<double>::quiet_NaN();
        std::vector<double> re(count + 1, junk), im(count + 1, junk), rms(count + 1, junk),
            ang(count + 1, junk);
        const bool ok = direct ? filter.Dft(count, x.data(), re.data(), im.data(), rms.data(),
                                            ang.data())
                               : filter.SlidingDft(count, x.data(), re.data(), im.data(),
                                                   rms.data(), ang.data());
        QVERIFY(ok);
        for (unsigned int i = 0; i < count; ++i)
            QVERIFY2(check(i, re[i], im[i], rms[i], ang[i]),
                     qPrintable(QStringLiteral("%1 %2").arg(direct).arg(i)));
    }
    QVERIFY(QuillTest::seam().messages.isEmpty());
}

void TestFourierFilter::phasorSeriesMatchesChannelCompute()
{
    const unsigned int count = 1000;
    std::vector<double> x(count);
    // Two sines unrelated to the 50 Hz cycle and a sawtooth that repeats after 17 samples: the
    // phasor changes from sample to sample, so an output shifted by one place would show.
    for (unsigned int i = 0; i < count; ++i)
        x[i] = 50 * std::sin(0.26 * i) + 7 * std::sin(1.3 * i + 1) + (i % 17) * 0.25;
    Block block(4000, {x});
    CFourierFilter filter;
    QVERIFY(filter.ChannelCompute(block.data, 2));
    std::vector<double> re(count), im(count), rms(count), ang(count);
    // A static call: rate and order are passed in and the caller provides the arrays, so no filter
    // or WaveData is needed.
    QVERIFY(CFourierFilter::PhasorSeries(x.data(), count, 4000, 2, re.data(), im.data(),
                                         rms.data(), ang.data()));
    for (unsigned int i = 0; i < count; ++i) {
        QCOMPARE(re[i], block.at(0, i));
        QCOMPARE(im[i], block.at(1, i));
        QCOMPARE(rms[i], block.at(2, i));
        QCOMPARE(ang[i], block.at(3, i));
    }
    QVERIFY(QuillTest::seam().messages.isEmpty());

    // Rate 24 gives a cycle length of 0. The static form must report it with the same message as
    // InitTable.
    QVERIFY(!CFourierFilter::PhasorSeries(x.data(), count, 24, 1, re.data(), im.data(),
                                          rms.data(), ang.data()));
    CheckSingleInfo(kSampling);
}

void TestFourierFilter::sequenceBalanced_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<double>("theta");
    QTest::newRow("1200 Hz at 0") << 1200 << 0.0;
    QTest::newRow("1200 Hz at 20") << 1200 << 20.0;
    QTest::newRow("4000 Hz at -75") << 4000 << -75.0;
    QTest::newRow("9600 Hz at 160") << 9600 << 160.0;
}

void TestFourierFilter::sequenceBalanced()
{
    QFETCH(int, rate);
    QFETCH(double, theta);
    const unsigned int n = unsigned(rate + 25) / 50;
    const unsigned int count = 3 * n;
    const double amp = 100.0;
    // B lags A by 120 degrees and C leads it by 120, the order of a positive sequence. Swapping
    // the two would exchange the roles of series 12 to 15 and 16 to 19.
    Block block(rate, {Sine(count, n, 1, amp, theta), Sine(count, n, 1, amp, theta - 120),
                       Sine(count, n, 1, amp, theta + 120)});
    CFourierFilter filter;
    QVERIFY(filter.SequenceCompute(block.data));
    QCOMPARE(block.data.resultCount, 24u);
    QCOMPARE(block.data.resultLength, count);

    const std::complex<double> a(-0.5, 0.866);
    const double phaseMag = amp * kInvSqrt2;
    for (unsigned int i = 0; i < count; ++i) {
        const double alpha = 2 * kPi * i / n + theta * kPi / 180;
        const std::complex<double> pa = SinePhasor(amp, alpha);
        const std::complex<double> pb = SinePhasor(amp, alpha - 2 * kPi / 3);
        const std::complex<double> pc = SinePhasor(amp, alpha + 2 * kPi / 3);
        // The expected values use 0.866 as well. Each turned phase adds 0.25 + 0.866 * 0.8660254 =
        // 0.999978 of the phase value, so the positive sequence is (1 + 2 * 0.999978) / 3 =
        // 0.999985 of it.
        const std::complex<double> pos = (pa + a * pb + std::conj(a) * pc) / 3.0;
        const std::complex<double> neg = (pa + std::conj(a) * pb + a * pc) / 3.0;

        for (int p = 0; p < 3; ++p)
            QVERIFY(std::fabs(block.at(4 * p + 2, i) - phaseMag) < 1e-9);
        QVERIFY(std::fabs(block.at(12, i) - pos.real()) < 1e-9);
        QVERIFY(std::fabs(block.at(13, i) - pos.imag()) < 1e-9);
        QVERIFY(std::fabs(block.at(14, i) - std::abs(pos)) < 1e-9);
        QVERIFY(std::fabs(block.at(16, i) - neg.real()) < 1e-9);
        QVERIFY(std::fabs(block.at(17, i) - neg.imag()) < 1e-9);
        QVERIFY(std::fabs(block.at(18, i) - std::abs(neg)) < 1e-9);
        // With 0.866 for sqrt(3)/2 the positive sequence is within 0.002 %
        // of the phase and the negative sequence about 0.0015 % of it.
        QVERIFY(std::fabs(block.at(14, i) - phaseMag) < 2e-5 * phaseMag);
        QVERIFY(block.at(18, i) < 2e-5 * phaseMag);
        // The lower limit pins down the rounded operator: with an exact sqrt(3) / 2 the negative
        // sequence would be practically zero and this check would fail.
        QVERIFY(block.at(18, i) > 1e-5 * phaseMag);
        QVERIFY(block.at(22, i) < 1e-9);
        QVERIFY(std::fabs(AngleDiff(block.at(15, i), std::arg(pos) * 180 / kPi)) < 1e-8);
    }
}

void TestFourierFilter::sequenceIdentical()
{
    const unsigned int count = 60;
    const double amp = 10.0;
    const std::vector<double> x = Sine(count, 24, 1, amp, 33.0);
    Block block(1200, {x, x, x});
    CFourierFilter filter;
    QVERIFY(filter.SequenceCompute(block.data));
    for (unsigned int i = 0; i < count; ++i) {
        // With equal phases the sum is three times one phase. The positive and negative sequences
        // vanish whatever the imaginary part of the operator is, because 1 - 0.5 - 0.5 is 0 and
        // the imaginary parts cancel.
        QVERIFY(std::fabs(block.at(22, i) - 3 * block.at(2, i)) < 1e-12);
        QVERIFY(std::fabs(block.at(22, i) - 3 * amp * kInvSqrt2) < 1e-10);
        QVERIFY(std::fabs(block.at(20, i) - 3 * block.at(0, i)) < 1e-12);
        QVERIFY(std::fabs(block.at(21, i) - 3 * block.at(1, i)) < 1e-12);
        QVERIFY(std::fabs(AngleDiff(block.at(23, i), block.at(3, i))) < 1e-9);
        QVERIFY(block.at(14, i) < 1e-12);
        QVERIFY(block.at(18, i) < 1e-12);
    }
}

void TestFourierFilter::sequenceFourInputs()
{
    const unsigned int n = 20;
    const unsigned int count = 70;
    // The fourth input differs in amplitude, phase and offset, so a mix-up with a phase would
    // show. It does not enter the sequences and gets its own four series, which makes 7 * 4 = 28.
    Block block(1000, {Sine(count, n, 1, 1, 0), Sine(count, n, 1, 1, -120),
                       Sine(count, n, 1, 1, 120), Sine(count, n, 1, 4.0, 45.0, 2.0)});
    CFourierFilter filter;
    QVERIFY(filter.SequenceCompute(block.data));
    QCOMPARE(block.data.resultCount, 28u);
    for (unsigned int i = 0; i < count; ++i) {
        const std::complex<double> p = SinePhasor(4.0, 2 * kPi * i / n + kPi / 4);
        QVERIFY(std::fabs(block.at(24, i) - p.real()) < 1e-11);
        QVERIFY(std::fabs(block.at(25, i) - p.imag()) < 1e-11);
        QVERIFY(std::fabs(block.at(26, i) - 4.0 * kInvSqrt2) < 1e-11);
        QVERIFY(std::fabs(AngleDiff(block.at(27, i), std::arg(p) * 180 / kPi)) < 1e-9);
    }

    // The filter is used again with three inputs after four. The result must go back to 24 series,
    // with no array left in place 24.
    Block three(1000, {block.inputs[0], block.inputs[1], block.inputs[2]});
    QVERIFY(filter.SequenceCompute(three.data));
    QCOMPARE(three.data.resultCount, 24u);
    QVERIFY(three.data.result[24] == nullptr);
    QVERIFY(QuillTest::seam().messages.isEmpty());
}

void TestFourierFilter::sequenceBadNumic_data()
{
    QTest::addColumn<int>("numic");
    QTest::newRow("2") << 2;
    QTest::newRow("0") << 0;
    QTest::newRow("5") << 5;
    QTest::newRow("-3") << -3;
}

void TestFourierFilter::sequenceBadNumic()
{
    QFETCH(int, numic);
    // Four sound inputs are supplied, so the changed count is what causes the refusal.
    // SequenceCompute works with 3 or 4.
    Block block(1200, {Sine(48, 24, 1, 1, 0), Sine(48, 24, 1, 1, -120),
                       Sine(48, 24, 1, 1, 120), Sine(48, 24, 1, 1, 0)});
    block.data.numic = numic;
    CFourierFilter filter;
    QVERIFY(!filter.SequenceCompute(block.data));
    QCOMPARE(block.data.resultCount, 0u);
    QCOMPARE(block.data.resultLength, 0u);
    QVERIFY(block.data.result[0] == nullptr);
    CheckSingleInfo(kNumic);
    // The tables were built before the count was checked.
    QCOMPARE(filter.cycleLength(), 24u);
    QVERIFY(filter.cosTable() && filter.sinTable());
}

void TestFourierFilter::sequenceNullInput()
{
    Block block(1200, {Sine(48, 24, 1, 1, 0), Sine(48, 24, 1, 1, -120),
                       Sine(48, 24, 1, 1, 120)});
    // Rate and count are fine, so the call builds its tables and allocates its results before the
    // transform of phase B meets the null pointer. That is why resultCount is 24 here but 0 after
    // a bad count.
    block.data.input[1] = nullptr;
    CFourierFilter filter;
    QVERIFY(!filter.SequenceCompute(block.data));
    CheckSingleInfo(kInputError);
    // The arrays allocated stay for the caller to free.
    QCOMPARE(block.data.resultCount, 24u);
}

void TestFourierFilter::nullPointers()
{
    std::vector<double> x = Sine(48, 24, 1, 1, 0);
    std::vector<double> a(48), b(48), c(48), d(48);
    CFourierFilter filter;

    // No tables yet.
    QVERIFY(!filter.Dft(48, x.data(), a.data(), b.data(), c.data(), d.data()));
    CheckSingleInfo(kInputError);
    QuillTest::seam().clear();
    QVERIFY(!filter.SlidingDft(48, x.data(), a.data(), b.data(), c.data(), d.data()));
    CheckSingleInfo(kInputError);

    WaveData data;
    data.rate = 1200;
    // The tables are now valid, so from here on a refusal can come only from the missing pointer.
    QVERIFY(filter.InitTable(data, 1));
    double* outs[4] = {a.data(), b.data(), c.data(), d.data()};
    // -1 stands for the input, 0 to 3 for one of the four outputs. One pointer is missing at a
    // time, and both transforms are tried with it.
    for (int missing = -1; missing < 4; ++missing) {
        double* o[4] = {outs[0], outs[1], outs[2], outs[3]};
        const double* in = x.data();
        if (missing < 0)
            in = nullptr;
        else
            o[missing] = nullptr;
        for (int direct = 0; direct < 2; ++direct) {
            QuillTest::seam().clear();
            const bool ok = direct ? filter.Dft(48, in, o[0], o[1], o[2], o[3])
                                   : filter.SlidingDft(48, in, o[0], o[1], o[2], o[3]);
            QVERIFY(!ok);
            CheckSingleInfo(kInputError);
        }
    }

    // Channel computation with no input array.
    Block block(1200, {x});
    block.data.input[0] = nullptr;
    QuillTest::seam().clear();
    QVERIFY(!filter.ChannelCompute(block.data, 1));
    CheckSingleInfo(kInputError);
    // The count stays at 4 as the results were allocated before the transform refused; the
    // destructor of block frees them.
    QCOMPARE(block.data.resultCount, 4u);
}

// A failed set-up stores its cycle length but keeps the old, shorter tables;
// a transform afterwards must refuse instead of reading past them.
void TestFourierFilter::staleTablesAreNotUsed()
{
    std::vector<double> x = Sine(400, 80, 1, 1, 0);
    std::vector<double> a(400), b(400), c(400), d(400);
    CFourierFilter filter;
    WaveData data;
    // The first set-up leaves tables for N = 24, 48 entries. The second has N = 80, whose limit is
    // order 26, so order 30 is refused with 80 already stored. Two cycles of 80 would need 160
    // entries.
    data.rate = 1200;
    QVERIFY(filter.InitTable(data, 1));
    data.rate = 4000;
    QVERIFY(!filter.InitTable(data, 30));
    QCOMPARE(filter.cycleLength(), 80u);
    QuillTest::seam().clear();
    QVERIFY(!filter.Dft(400, x.data(), a.data(), b.data(), c.data(), d.data()));
    CheckSingleInfo(kInputError);
    QuillTest::seam().clear();
    QVERIFY(!filter.SlidingDft(400, x.data(), a.data(), b.data(), c.data(), d.data()));
    CheckSingleInfo(kInputError);

    // A later successful set-up makes the filter usable again.
    QVERIFY(filter.InitTable(data, 1));
    QVERIFY(filter.Dft(400, x.data(), a.data(), b.data(), c.data(), d.data()));
    QVERIFY(std::fabs(c[100] - kInvSqrt2) < 1e-12);
}

void TestFourierFilter::getAngle_data()
{
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("angle");
    // The arguments are y, then x, as for atan2. The result runs from 0 up to but not including
    // 360, unlike the angle series of the filter, which lie between -180 and 180.
    QTest::newRow("down") << -1.0 << 0.0 << 270.0;
    QTest::newRow("left") << 0.0 << -1.0 << 180.0;
    QTest::newRow("right") << 0.0 << 1.0 << 0.0;
    QTest::newRow("up") << 1.0 << 0.0 << 90.0;
    QTest::newRow("first quadrant") << 1.0 << 1.0 << 45.0;
    QTest::newRow("third quadrant") << -1.0 << -1.0 << 225.0;
    // atan2(-1, sqrt(3)) is -30 degrees, and a negative angle gets 360 added: 330.
    QTest::newRow("fourth quadrant") << -1.0 << std::sqrt(3.0) << 330.0;
    // A negative angle too small to survive adding 360 is a zero angle.
    QTest::newRow("just below zero") << -1e-300 << 1.0 << 0.0;
}

void TestFourierFilter::getAngle()
{
    QFETCH(double, y);
    QFETCH(double, x);
    QFETCH(double, angle);
    const double got = CFourierFilter::GetAngle(y, x);
    QVERIFY(got >= 0.0 && got < 360.0);
    QVERIFY2(std::fabs(got - angle) < 1e-9, qPrintable(QString::number(got, 'g', 17)));
}

void TestFourierFilter::sequenceIntoMatchesFull_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<unsigned int>("count");
    QTest::addColumn<int>("inputs");
    QTest::addColumn<QVector<int>>("kept");
    QTest::addColumn<double>("scale");
    // N = 24 at 1200 Hz, 80 at 4000 Hz: counts below, at and just above
    // one cycle, and many cycles with a partial last one.
    const QVector<int> all{0, 1, 2, 3, 4, 5};
    // The numbers in kept are phasors in the order of the result series: 0 to 2 for the phases, 3
    // positive sequence, 4 negative sequence, 5 phase sum, 6 the fourth input. Number 6 needs a
    // row with four inputs.
    QTest::newRow("all, 7.5 cycles") << 1200 << 180u << 3 << all << 1.0;
    QTest::newRow("all and input 3, scaled") << 1200 << 180u << 4 << QVector<int>{0, 1, 2, 3, 4, 5, 6}
                                             << -2.5;
    QTest::newRow("positive only, 4000 Hz") << 4000 << 1013u << 3 << QVector<int>{3} << 1.0;
    QTest::newRow("negative only, scaled") << 4000 << 1013u << 3 << QVector<int>{4} << 0.25;
    QTest::newRow("sum and phase B") << 1200 << 49u << 3 << QVector<int>{1, 5} << 3.0;
    QTest::newRow("input 3 only") << 1200 << 100u << 4 << QVector<int>{6} << 1.0;
    QTest::newRow("one cycle and one sample") << 1200 << 25u << 3 << all << 1.0;
    QTest::newRow("exactly one cycle") << 1200 << 24u << 4 << all << 1.0;
    QTest::newRow("under one cycle") << 1200 << 10u << 3 << all << 1.0;
}

// Writing only some phasors must give SequenceCompute's values of those
// phasors (times the target's scale) at every sample, the first cycle and a
// partial last cycle included.
void TestFourierFilter::sequenceIntoMatchesFull()
{
    QFETCH(int, rate);
    QFETCH(unsigned int, count);
    QFETCH(int, inputs);
    QFETCH(QVector<int>, kept);
    QFETCH(double, scale);

    // Unbalanced phases with a harmonic and an offset, and a fault that
    // triples phase A a third of the way in.
    std::vector<std::vector<double>> in;
    for (int p = 0; p < inputs; ++p) {
        Fixture::SineChannel c;
        c.amplitude = 100.0 + 37.0 * p;
        c.phaseDeg = 10.0 - 117.0 * p;
        c.dc = 3.0 * p - 2.0;
        c.harmonics = {{5, 11.0 + p, 30.0 * p}};
        std::vector<double> x = Fixture::Samples(c, rate, int(count));
        if (p == 0) {
            // The step puts old and new amplitude into the same window, so the outputs change over
            // a whole cycle and not just from one steady state to another.
            for (std::size_t i = count / 3; i < x.size(); ++i)
                x[i] *= 3.0;
        }
        in.push_back(x);
    }
    Block full(rate, in);
    CFourierFilter reference;
    QVERIFY(reference.SequenceCompute(full.data));

    // Series first filled with a value no output takes, so that a sample
    // left unwritten shows.
    const int series = 4 * inputs + 12;
    std::vector<std::vector<double>> out(std::size_t(series),
                                         std::vector<double>(count, -12345.678));
    // Targets not listed in kept stay as constructed and ask for no output. The phasors that are
    // kept must come out the same without them.
    PhasorTarget targets[7];
    for (int t : kept) {
        targets[t].re = out[std::size_t(4 * t)].data();
        targets[t].im = out[std::size_t(4 * t + 1)].data();
        targets[t].rms = out[std::size_t(4 * t + 2)].data();
        targets[t].angle = out[std::size_t(4 * t + 3)].data();
        targets[t].scale = scale;
    }
    // Only the rate is filled in: InitTable does not need the samples, which go to SequenceInto
    // directly. Order 1 matches SequenceCompute, which works on the fundamental.
    WaveData data;
    data.rate = rate;
    CFourierFilter filter;
    QVERIFY(filter.InitTable(data, 1));
    // The empty braces set the pointers to null, so with three inputs the fourth one stays null
    // and has to be left unused.
    const double* pointers[4] = {};
    for (int p = 0; p < inputs; ++p)
        pointers[p] = in[std::size_t(p)].data();
    QVERIFY(filter.SequenceInto(count, inputs, pointers, targets));

    // Target t is SequenceCompute's result series 4 t .. 4 t + 3.
    for (int t : kept) {
        for (int k = 0; k < 4; ++k) {
            const std::vector<double> expected(full.data.result[4 * t + k],
                                               full.data.result[4 * t + k] + count);
            const std::vector<double>& got = out[std::size_t(4 * t + k)];
            const QByteArray name = "target " + QByteArray::number(t) + " series "
                                    + QByteArray::number(k);
            // The scale applies to real part, imaginary part and RMS, but not to the angle, which
            // is compared with factor 1. With scale -2.5 the RMS is therefore expected negative
            // and the angle unturned. The last argument marks the angle series.
            const QByteArray off = Fixture::SeriesMismatch(
                name.constData(), QVector<double>(got.begin(), got.end()), expected,
                k == 3 ? 1.0 : scale, k == 3);
            QVERIFY2(off.isEmpty(), off.constData());
        }
    }
    QVERIFY(QuillTest::seam().messages.isEmpty());
}

void TestFourierFilter::sequenceIntoRefuses()
{
    const std::vector<double> x = Sine(48, 24, 1, 1, 0);
    const double* inputs[4] = {x.data(), x.data(), x.data(), x.data()};
    std::vector<double> rms(48);
    PhasorTarget targets[7];
    // One RMS series of the positive sequence is enough to give the calls something to write.
    targets[3].rms = rms.data();

    // No tables yet.
    CFourierFilter filter;
    QVERIFY(!filter.SequenceInto(48u, 3, inputs, targets));
    CheckSingleInfo(kInputError);

    WaveData data;
    data.rate = 1200;
    QVERIFY(filter.InitTable(data, 1));
    // The inputs are valid for both counts' checks, so the number itself is refused. The message
    // is the general input error and not the one SequenceCompute gives for a bad count.
    for (int count : {2, 5}) {
        QuillTest::seam().clear();
        QVERIFY(!filter.SequenceInto(48u, count, inputs, targets));
        CheckSingleInfo(kInputError);
    }
    QuillTest::seam().clear();
    // Input 2 is among the three that a count of 3 uses, so the null pointer matters here.
    inputs[2] = nullptr;
    QVERIFY(!filter.SequenceInto(48u, 3, inputs, targets));
    CheckSingleInfo(kInputError);
}

// As the test class is defined in this source file, its meta-object code has to be included after
// it; without that code the slots could not be found or linked.
QUILL_TEST_MAIN(TestFourierFilter)
#include "tst_fourierfilter.moc"
