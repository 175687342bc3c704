#include <QtTest>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "cfourierfilter.h"
#include "phasormath.h"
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
// sample i with sin and cos of k w j, w = 2 pi / N where a 50 Hz cycle holds
// N whole samples, else 2 pi 50 / rate; the first cycle repeats the second,
// turned back by N samples where the cycle is not whole.
// Where the cycle is not whole the window's phasor X = sCos - j sSin holds a
// sine's mirror image too: X = P' + S conj(P'), S = (1 / N) sum e^{-2jwm},
// so P' = (X - S conj X) / (1 - |S|^2), then turned by e^{jwN} to the phase
// of sample i.
Series DirectSum(const std::vector<double>& x, int rate, unsigned int order)
{
    const std::size_t c = x.size();
    const std::size_t n = std::size_t(rate + 25) / 50;
    const bool whole = n * 50 == std::size_t(rate);
    const double w = whole ? (2 * kPi / n) * order : 2 * kPi * 50.0 * order / rate;
    Series out(c);
    std::vector<double> cs(n), sn(n);
    std::complex<double> leak;
    for (std::size_t j = 0; j < n; ++j) {
        const double a = w * j;
        cs[j] = std::cos(a);
        sn[j] = std::sin(a);
        leak += std::polar(1.0, -2.0 * a) / double(n);
    }
    for (std::size_t i = n; i < c; ++i) {
        double sSin = 0, sCos = 0;
        for (std::size_t j = 0; j < n; ++j) {
            sSin += x[i - n + j] * sn[j];
            sCos += x[i - n + j] * cs[j];
        }
        if (!whole) {
            const std::complex<double> X(sCos, -sSin);
            const std::complex<double> p = std::polar(1.0, w * n) * (X - leak * std::conj(X))
                                           / (1.0 - std::norm(leak));
            sCos = p.real();
            sSin = -p.imag();
        }
        out.re[i] = 2.0 * sSin / n / std::sqrt(2.0);
        out.im[i] = 2.0 * sCos / n / std::sqrt(2.0);
        out.rms[i] = std::hypot(out.re[i], out.im[i]);
        out.angle[i] = std::atan2(out.im[i], out.re[i]) * 180 / kPi;
    }
    // Turned back by the n samples (no turn on whole cycles).
    const std::complex<double> back = std::polar(1.0, whole ? 0.0 : -w * n);
    for (std::size_t i = 0; i < n && i + n < c; ++i) {
        const std::complex<double> p = std::complex<double>(out.re[i + n], out.im[i + n]) * back;
        out.re[i] = p.real();
        out.im[i] = p.imag();
        out.rms[i] = out.rms[i + n];
        out.angle[i] = std::arg(p) * 180 / kPi;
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
    // The load level: the shared sine with its two harmonics at amplitude 1.
    Fixture::SineChannel unit;
    unit.amplitude = 1.0;
    unit.phaseDeg = 0.3 * 180 / kPi;
    unit.frequency = 49.7;
    unit.harmonics = {{3, 0.2, 0.0}, {5, 0.1, 1.0 * 180 / kPi}};
    std::vector<double> x = Fixture::Samples(unit, rate, int(count));
    Noise noise;
    const double n = rate / 50.0;
    const std::size_t faultStart = std::size_t(40 * n);
    const std::size_t faultEnd = std::size_t(100 * n);
    for (std::size_t i = 0; i < count; ++i) {
        double a = amp;
        double offset = 0.0;
        if (kind == QLatin1String("fault") && i >= faultStart && i < faultEnd) {
            a *= faultGain;
            offset = 0.7 * a * std::exp(-double(i - faultStart) / (3.0 * n));
        }
        double v = a * x[i] + 0.01 * a * noise.next() + offset;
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

// Distance of two doubles in units in the last place: their places in the
// ordered list of all doubles (-0 and +0 are neighbours).
std::int64_t UlpDistance(double a, double b)
{
    const auto place = [](double d) {
        std::int64_t i;
        std::memcpy(&i, &d, sizeof i);
        return i < 0 ? std::numeric_limits<std::int64_t>::min() - i : i;
    };
    const std::int64_t d = place(a) - place(b);
    return d < 0 ? -d : d;
}

// The phasor angle's atan2 against the library's: NaN where it gives NaN,
// the same sign on zero results, else within two units in the last place.
QByteArray Atan2Mismatch(double y, double x)
{
    const double got = PhasorMath::Atan2(y, x);
    const double want = std::atan2(y, x);
    const bool ok = std::isnan(want)
                        ? std::isnan(got)
                        : (want == 0.0 ? got == 0.0 && std::signbit(got) == std::signbit(want)
                                       : UlpDistance(got, want) <= 2);
    if (ok)
        return QByteArray();
    return QStringLiteral("atan2(%1, %2): %3, library %4")
        .arg(y, 0, 'a')
        .arg(x, 0, 'a')
        .arg(got, 0, 'a')
        .arg(want, 0, 'a')
        .toLatin1();
}

} // namespace

class TestFourierFilterFast : public QObject
{
    Q_OBJECT
private slots:
    void init() { QuillTest::seam().clear(); }
    void slidingMatchesDirectSum_data();
    void slidingMatchesDirectSum();
    void atan2MatchesLibrary_data();
    void atan2MatchesLibrary();
    void atan2AroundTheCircle();
    void anglesOfArraysMatchOneByOne();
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

void TestFourierFilterFast::atan2MatchesLibrary_data()
{
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("x");
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double big = std::numeric_limits<double>::max();
    const double tiny = std::numeric_limits<double>::denorm_min();
    const struct
    {
        const char* name;
        double y, x;
    } rows[] = {
        // Every octant, both sides of each diagonal.
        {"octant 1", 1.0, 2.0}, {"octant 2", 2.0, 1.0}, {"octant 3", 2.0, -1.0},
        {"octant 4", 1.0, -2.0}, {"octant 5", -1.0, -2.0}, {"octant 6", -2.0, -1.0},
        {"octant 7", -2.0, 1.0}, {"octant 8", -1.0, 2.0},
        {"diagonal", 1.0, 1.0}, {"diagonal, x < 0", 3.0, -3.0}, {"diagonal, both < 0", -3.0, -3.0},
        // Either side of tan(pi / 8), where the reduction changes.
        {"below tan(pi/8)", 0.41421356237309503, 1.0}, {"at tan(pi/8)", 0.41421356237309509, 1.0},
        {"above tan(pi/8)", 0.4142135623730952, 1.0}, {"x over y at tan(pi/8)", -1.0, 0.41421356237309509},
        {"small angle", 1e-9, 1.0}, {"near pi", 1e-9, -1.0}, {"near -pi/2", -1.0, 1e-12},
        // Signed zeros: atan2(+-0, +0) = +-0, atan2(+-0, -0) = +-pi.
        {"+0, +0", 0.0, 0.0}, {"-0, +0", -0.0, 0.0}, {"+0, -0", 0.0, -0.0}, {"-0, -0", -0.0, -0.0},
        {"+0, x > 0", 0.0, 5.0}, {"-0, x < 0", -0.0, -5.0}, {"y > 0, +0", 5.0, 0.0},
        {"y < 0, -0", -5.0, -0.0},
        // Infinities.
        {"inf, inf", inf, inf}, {"-inf, inf", -inf, inf}, {"inf, -inf", inf, -inf},
        {"-inf, -inf", -inf, -inf}, {"inf, finite", inf, 3.0}, {"-inf, finite < 0", -inf, -3.0},
        {"finite, inf", 3.0, inf}, {"finite, -inf", 3.0, -inf}, {"-finite, -inf", -3.0, -inf},
        // NaN in either place.
        {"nan, 1", nan, 1.0}, {"1, nan", 1.0, nan}, {"nan, nan", nan, nan}, {"inf, nan", inf, nan},
        {"nan, inf", nan, inf}, {"nan, 0", nan, 0.0}, {"0, nan", 0.0, nan},
        // Parts near the ends of the range: no overflow in the reduction, and
        // subnormal quotients.
        {"largest, largest", big, big}, {"largest, -largest / 3", big, -big / 3},
        {"1e300, 3e300", 1e300, 3e300}, {"-largest, 1", -big, 1.0},
        {"subnormal, 1", tiny, 1.0}, {"subnormals", 1e-310, 3e-310},
        {"subnormals, x < 0", 5e-324, -5e-324}, {"1e-300, 1e300", 1e-300, 1e300},
        {"1e-300, -1e300", -1e-300, -1e300}, {"1, 1e-300", 1.0, 1e-300}};
    for (const auto& row : rows)
        QTest::newRow(row.name) << row.y << row.x;
}

// The fast atan2 of the phasor angles against the library's on the cases
// where an implementation goes wrong: quadrants, the reduction's edges,
// signed zeros, infinities, NaN, extreme magnitudes.
void TestFourierFilterFast::atan2MatchesLibrary()
{
    QFETCH(double, y);
    QFETCH(double, x);
    const QByteArray off = Atan2Mismatch(y, x);
    QVERIFY2(off.isEmpty(), off.constData());
}

// Every tenth of a degree round the circle, at magnitudes from 1e-6 to 1e6,
// with a little noise so the parts are not round numbers.
void TestFourierFilterFast::atan2AroundTheCircle()
{
    Noise noise;
    for (double magnitude : {1e-6, 1.0, 707.1, 1e6}) {
        for (int k = -1800; k <= 1800; ++k) {
            const double a = k * kPi / 1800 + 1e-4 * noise.next();
            const double y = magnitude * std::sin(a);
            const double x = magnitude * std::cos(a);
            const QByteArray off = Atan2Mismatch(y, x);
            QVERIFY2(off.isEmpty(), off.constData());
        }
    }
}

// The array form takes several values at a time (in lanes): it must give
// every value exactly as the one-value form does, whatever the length of
// the arrays and the place of a special value in them.
void TestFourierFilterFast::anglesOfArraysMatchOneByOne()
{
    Noise noise;
    const double specials[] = {0.0, -0.0, std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN(), 1e-310, -3.0};
    for (std::size_t n = 0; n <= 11; ++n) {
        std::vector<double> re(n), im(n), out(n, -1.0), magnitude(n, -1.0);
        for (std::size_t i = 0; i < n; ++i) {
            re[i] = 1000 * noise.next();
            im[i] = (i % 4 == 3) ? specials[(i + n) % 6] : 1000 * noise.next();
        }
        PhasorMath::Angles(re.data(), im.data(), out.data(), n);
        PhasorMath::Magnitudes(re.data(), im.data(), 2.5, magnitude.data(), n);
        for (std::size_t i = 0; i < n; ++i) {
            const double one = PhasorMath::AngleDegrees(re[i], im[i]);
            QVERIFY2(UlpDistance(out[i], one) == 0 || (std::isnan(out[i]) && std::isnan(one)),
                     qPrintable(QStringLiteral("n %1, i %2").arg(n).arg(i)));
            const double m = PhasorMath::Magnitude(re[i], im[i]) * 2.5;
            QVERIFY(UlpDistance(magnitude[i], m) == 0 || (std::isnan(magnitude[i]) && std::isnan(m)));
        }
    }
}

QUILL_TEST_MAIN(TestFourierFilterFast)
#include "tst_fourierfilter_fast.moc"
