#include <QtTest>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "cfourierfilter.h"
#include "quilltest.h"
#include "recordfixture.h"

// The sliding transform used by the channel and sequence operations must give
// the values of the plain full-cycle sum, on long and awkward inputs.

namespace {

using Fixture::AngleDiff;

const double kPi = 3.14159265358979323846;

struct Series
{
    std::vector<double> re, im, rms, angle;
    explicit Series(std::size_t n) : re(n), im(n), rms(n), angle(n) {}
};

// The full-cycle sum written out: output i correlates the N samples before
// sample i with sin and cos of k * 2 pi j / N; the first cycle repeats the
// second.
Series DirectSum(const std::vector<double>& x, int rate, unsigned int order)
{
    const std::size_t c = x.size();
    const std::size_t n = std::size_t(rate + 25) / 50;
    Series out(c);
    std::vector<double> cs(n), sn(n);
    for (std::size_t j = 0; j < n; ++j) {
        const double a = (2 * kPi / n) * order * j;
        cs[j] = std::cos(a);
        sn[j] = std::sin(a);
    }
    for (std::size_t i = n; i < c; ++i) {
        double sSin = 0, sCos = 0;
        for (std::size_t j = 0; j < n; ++j) {
            sSin += x[i - n + j] * sn[j];
            sCos += x[i - n + j] * cs[j];
        }
        out.re[i] = 2.0 * sSin / n / std::sqrt(2.0);
        out.im[i] = 2.0 * sCos / n / std::sqrt(2.0);
        out.rms[i] = std::hypot(out.re[i], out.im[i]);
        out.angle[i] = std::atan2(out.im[i], out.re[i]) * 180 / kPi;
    }
    for (std::size_t i = 0; i < n && i + n < c; ++i) {
        out.re[i] = out.re[i + n];
        out.im[i] = out.im[i + n];
        out.rms[i] = out.rms[i + n];
        out.angle[i] = out.angle[i + n];
    }
    return out;
}

// Deterministic noise in -1 .. 1.
struct Noise
{
    std::uint32_t state = 12345;
    double next()
    {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1u << 23) - 1.0;
    }
};

// A power-system-like test signal at `rate` Hz: a 49.7 Hz fundamental with
// 3rd and 5th harmonics and noise; `kind` adds
//  "fault":   60 cycles from cycle 40 at `faultGain` times the amplitude with
//             a decaying offset, then back to the load level;
//  "integer": every sample rounded to a whole number, as raw samples are;
//  "plain":   nothing.
std::vector<double> Signal(int rate, std::size_t count, const QString& kind, double amp,
                           double faultGain)
{
    std::vector<double> x(count);
    Noise noise;
    const double n = rate / 50.0;
    const std::size_t faultStart = std::size_t(40 * n);
    const std::size_t faultEnd = std::size_t(100 * n);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        double a = amp;
        double offset = 0.0;
        if (kind == QLatin1String("fault") && i >= faultStart && i < faultEnd) {
            a *= faultGain;
            offset = 0.7 * a * std::exp(-double(i - faultStart) / (3.0 * n));
        }
        double v = a * std::sin(2 * kPi * 49.7 * t + 0.3) + 0.2 * a * std::sin(2 * kPi * 149.1 * t)
                   + 0.1 * a * std::sin(2 * kPi * 248.5 * t + 1.0) + 0.01 * a * noise.next()
                   + offset;
        if (kind == QLatin1String("integer"))
            v = std::round(v);
        x[i] = v;
    }
    return x;
}


// Largest difference of the four series, relative to the reference phasor's
// magnitude at each sample; angles in degrees, folded so 180 equals -180.
struct Deviation
{
    double value = 0;  // real, imaginary, magnitude
    double angle = 0;  // degrees
    std::size_t worst = 0;
};

Deviation Compare(const Series& got, const Series& ref)
{
    Deviation d;
    for (std::size_t i = 0; i < ref.rms.size(); ++i) {
        const double values[] = {got.re[i], got.im[i], got.rms[i], got.angle[i],
                                 ref.re[i], ref.im[i], ref.rms[i], ref.angle[i]};
        for (double v : values) {
            if (!std::isfinite(v)) {
                d.value = d.angle = std::numeric_limits<double>::infinity();
                d.worst = i;
                return d;
            }
        }
        const double scale = ref.rms[i];
        const double e = std::max({std::fabs(got.re[i] - ref.re[i]),
                                   std::fabs(got.im[i] - ref.im[i]),
                                   std::fabs(got.rms[i] - ref.rms[i])})
                         / scale;
        if (!(e <= d.value)) {
            d.value = e;
            d.worst = i;
        }
        d.angle = std::max(d.angle, std::fabs(AngleDiff(got.angle[i], ref.angle[i])));
    }
    return d;
}

} // namespace

class TestFourierFilterFast : public QObject
{
    Q_OBJECT
private slots:
    void init() { QuillTest::seam().clear(); }
    void slidingMatchesDirectSum_data();
    void slidingMatchesDirectSum();
};

void TestFourierFilterFast::slidingMatchesDirectSum_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<uint>("order");
    QTest::addColumn<uint>("cycles");
    QTest::addColumn<uint>("extra");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("amp");
    QTest::addColumn<double>("faultGain");

    for (int rate : {600, 1200, 4000, 9600}) {
        const QByteArray r = QByteArray::number(rate);
        QTest::newRow(r + " Hz plain") << rate << 1u << 200u << 0u << "plain" << 1.0 << 1.0;
        QTest::newRow(r + " Hz raw integers, partial last cycle")
            << rate << 1u << 200u << 7u << "integer" << 3000.0 << 1.0;
        QTest::newRow(r + " Hz fault 20x") << rate << 1u << 200u << 5u << "fault" << 1.0 << 20.0;
        // A fault a hundred million times the load: once it has left the
        // window, the load phasor must come out as if the fault never was.
        QTest::newRow(r + " Hz fault 1e8x") << rate << 1u << 200u << 0u << "fault" << 1.0 << 1e8;
    }
    QTest::newRow("600 Hz order 3") << 600 << 3u << 200u << 3u << "plain" << 1.0 << 1.0;
    QTest::newRow("4000 Hz order 5") << 4000 << 5u << 200u << 0u << "fault" << 1.0 << 50.0;
    QTest::newRow("9600 Hz order 2") << 9600 << 2u << 200u << 11u << "integer" << 500.0 << 1.0;
    QTest::newRow("4000 Hz 2000 cycles") << 4000 << 1u << 2000u << 0u << "integer" << 30000.0
                                         << 1.0;
    QTest::newRow("1225 Hz, 25 per cycle") << 1225 << 1u << 200u << 13u << "fault" << 1.0 << 100.0;
}

void TestFourierFilterFast::slidingMatchesDirectSum()
{
    QFETCH(int, rate);
    QFETCH(uint, order);
    QFETCH(uint, cycles);
    QFETCH(uint, extra);
    QFETCH(QString, kind);
    QFETCH(double, amp);
    QFETCH(double, faultGain);

    const std::size_t n = std::size_t(rate + 25) / 50;
    const std::size_t count = n * cycles + extra;
    const std::vector<double> x = Signal(rate, count, kind, amp, faultGain);
    const Series ref = DirectSum(x, rate, order);

    // The operation used by the record preparation.
    Series fast(count);
    QVERIFY(CFourierFilter::PhasorSeries(x.data(), unsigned(count), rate, order, fast.re.data(),
                                         fast.im.data(), fast.rms.data(), fast.angle.data()));
    Deviation d = Compare(fast, ref);
    QVERIFY2(d.value < 1e-9, qPrintable(QStringLiteral("relative %1 at %2").arg(d.value).arg(d.worst)));
    QVERIFY2(d.angle < 1e-7, qPrintable(QStringLiteral("angle %1").arg(d.angle)));

    // The channel operation goes the same way.
    WaveData data;
    data.numic = 1;
    data.rate = rate;
    data.samples = unsigned(count);
    data.input[0] = const_cast<double*>(x.data());
    CFourierFilter filter;
    QVERIFY(filter.ChannelCompute(data, order));
    Series channel(count);
    for (std::size_t i = 0; i < count; ++i) {
        channel.re[i] = data.result[0][i];
        channel.im[i] = data.result[1][i];
        channel.rms[i] = data.result[2][i];
        channel.angle[i] = data.result[3][i];
    }
    FreeWaveResults(data);
    d = Compare(channel, ref);
    QVERIFY2(d.value < 1e-9, qPrintable(QStringLiteral("relative %1 at %2").arg(d.value).arg(d.worst)));
    QVERIFY(d.angle < 1e-7);

    // The plain transform of the filter is the written-out sum itself.
    Series direct(count);
    QVERIFY(filter.Dft(unsigned(count), x.data(), direct.re.data(), direct.im.data(),
                       direct.rms.data(), direct.angle.data()));
    d = Compare(direct, ref);
    QVERIFY2(d.value < 1e-12, qPrintable(QStringLiteral("relative %1 at %2").arg(d.value).arg(d.worst)));
    QVERIFY(d.angle < 1e-9);

    QVERIFY(QuillTest::seam().messages.isEmpty());
}

QUILL_TEST_MAIN(TestFourierFilterFast)
#include "tst_fourierfilter_fast.moc"
