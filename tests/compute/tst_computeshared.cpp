// The pieces every computation shares: computed channels, copies by name,
// the segment walk, the numeric kernels and the GB18030 text helpers; and
// every computation in a process without any window, its parameters asked
// through the dialogs' stand-in or the headless default.

#include <QBuffer>
#include <QtTest>
#include <cmath>
#include <limits>

#include <memory>

#include "cbasecompute.h"
#include "ccomtradefile.h"
#include "cfaultlocation.h"
#include "cfaultphasecompute.h"
#include "bayfixture.h"
#include "cformulaeditor.h"
#include "channelproposal.h"
#include "charmoniccompute.h"
#include "cimpedcompute.h"
#include "computedchannel.h"
#include "computefixture.h"
#include "computekernels.h"
#include "cplugininterface.h"
#include "cpowercompute.h"
#include "gb18030text.h"
#include "quilltest.h"
#include "recordfilewriters.h"
#include "recordfixture.h"
#include "recordingcomputedialogs.h"
#include "segmentwalk.h"

using namespace ComputeFixture;
using namespace ComputeKernels;

namespace {

// One segment of n samples at 1000 Hz.
SegmentTable OneSegment(int n, int rate = 1000)
{
    SegmentTable t;
    t.counts = {n};
    t.rates = {rate};
    t.offsets = {0};
    t.total = n;
    return t;
}

// The r.m.s. of the window before i, summed directly.
double DirectRms(const QVector<double>& x, int i, int w)
{
    double s = 0.0;
    for (int k = i - w; k < i; ++k)
        s += x[k] * x[k];
    return std::sqrt(s / w);
}

// The angle of sample i >= w by a direct search for the latest crossing,
// as the angle rule reads (no limit on the offset).
double DirectAngle(const QVector<double>& x, int i, int w)
{
    for (int k = 0; k < w && i - k - 1 >= 0; ++k) {
        const double x0 = x[i - k];
        const double x1 = x[i - k - 1];
        if (x0 * x1 > 0.0)
            continue;
        const double sum = std::fabs(x0) + std::fabs(x1);
        const double d = k + (sum == 0.0 ? 0.0 : std::fabs(x0) / sum);
        double phi = d / w * 360.0;
        if (x0 < 0.0 || (x0 == 0.0 && x1 > 0.0))
            phi += 180.0;
        if (phi >= 360.0)
            phi -= 360.0;
        return phi;
    }
    return 0.0;
}

QVector<double> SineValues(int n, double amplitude, double f, double rate, double phase)
{
    QVector<double> x(n);
    for (int i = 0; i < n; ++i)
        x[i] = std::round(amplitude * std::sin(2.0 * M_PI * f * i / rate + phase));
    return x;
}

// Six channels of 50 Hz at 1200 Hz over 240 samples: currents Ia, Ib, Ic of
// 10 A peak at 0, -120 and 120 degrees, voltages Ua, Ub, Uc of 200 V peak
// 30 degrees ahead of their currents.
void BalancedRecord(CComtradeFile& record)
{
    const int n = 240;
    const double rate = 1200.0;
    SetSegments(record, {rate}, {n});
    record.m_lineFreq = 50.0;
    const double deg = M_PI / 180.0;
    const double currents[3] = {0.0, -120.0, 120.0};
    const char* phase = "abc";
    // cos(x + d) = sin(x + d + 90 degrees).
    for (int k = 0; k < 3; ++k)
        AddAnalog(record, QStringLiteral("I%1").arg(phase[k]), n,
                  Sine(10000.0, 50.0, rate, (currents[k] + 90.0) * deg), 0.001, 0.0, "A");
    for (int k = 0; k < 3; ++k)
        AddAnalog(record, QStringLiteral("U%1").arg(phase[k]), n,
                  Sine(20000.0, 50.0, rate, (currents[k] + 30.0 + 90.0) * deg), 0.01, 0.0, "V");
}

std::unique_ptr<CPluginInterface> Computation(const QString& key)
{
    if (key == QLatin1String("power"))
        return std::make_unique<CPowerCompute>();
    if (key == QLatin1String("impedance"))
        return std::make_unique<CImpedCompute>();
    if (key == QLatin1String("harmonic"))
        return std::make_unique<CHarmonicCompute>();
    if (key == QLatin1String("base"))
        return std::make_unique<CBaseCompute>();
    if (key == QLatin1String("fault phase"))
        return std::make_unique<CFaultPhaseCompute>();
    if (key == QLatin1String("fault location"))
        return std::make_unique<CFaultLocation>();
    return std::make_unique<CFormulaEditor>();
}

} // namespace

class TestComputeShared : public QObject
{
    Q_OBJECT

private slots:
    // ---- computed channels ----
    void channelScale_data();
    void channelScale();
    void sampleWithoutValueWrittenAsMissing();
    void baseUnitValues_data();
    void baseUnitValues();
    void prefixedUnits_data();
    void prefixedUnits();
    void unitConversion_data();
    void unitConversion();
    void channelReplacesSameName();
    void channelTakesRateTableOfEmptyRecord();
    void channelOptions();
    void copyByName();

    // ---- segment walk ----
    void segmentTable();
    void segmentValues();

    // ---- kernels ----
    void windowSumsEqualDirectSums();
    void windowSumsFromEqualWalk();
    void valueAtBetweenSamples_data();
    void valueAtBetweenSamples();
    void valueAtWholeAndEnds();
    void fixedDelayReadsAsValueAt_data();
    void fixedDelayReadsAsValueAt();
    void rmsAngleEqualsDirectSearch_data();
    void rmsAngleEqualsDirectSearch();
    void rmsAngleExactZeroFalling();
    void rmsAngleShortOrSlowSegment();
    void frequency51Hz();
    void frequencyIntegerZeros();
    void frequencySlowRateAndConstant();
    void movingAverage();
    void timeAndIndex();
    void arithmetic_data();
    void arithmetic();

    // ---- text ----
    void gb18030();

    // ---- channel proposal ----
    void kindOfChannel_data();
    void kindOfChannel();
    void proposalReadsEveryUnitSpelling_data();
    void proposalReadsEveryUnitSpelling();

    // ---- without any window ----
    void parametersCancelledWithoutDialogs_data();
    void parametersCancelledWithoutDialogs();
    void powerRunThroughTheStandIn();
};

// ---- computed channels ----

void TestComputeShared::channelScale_data()
{
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<double>("a");
    QTest::addColumn<QVector<int>>("raw");
    QTest::addColumn<QBitArray>("valid");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    auto all = [](int n) { return QBitArray(n, true); };
    // M / 32000 (M at least 1e-9); raw = v / a rounded half away from zero.
    QTest::newRow("all zero") << QVector<double>{0, 0, 0} << 1e-9 / 32000 << QVector<int>{0, 0, 0}
                              << all(3);
    QTest::newRow("largest 64") << QVector<double>{0.001, -0.001, 64, -64, 32}
                                << 64.0 / 32000 << QVector<int>{1, -1, 32000, -32000, 16000}
                                << all(5);
    // Small values keep their resolution: 0.003 of at most 0.012 is a
    // quarter of full scale, stored exactly (not rounded to 0.003125).
    QTest::newRow("small values") << QVector<double>{0.003, -0.012, 0.0}
                                  << 0.012 / 32000 << QVector<int>{8000, -32000, 0} << all(3);
    // M = 31.25 makes a = 2^-10, so v / a is exactly 2.5 and -2.5.
    QTest::newRow("halves") << QVector<double>{2.5 / 1024, -2.5 / 1024, 31.25}
                            << 31.25 / 32000 << QVector<int>{3, -3, 32000} << all(3);
    // Values that are no numbers are samples without a value and take no
    // part in the factor.
    QBitArray someValid(4, false);
    someValid.setBit(3);
    QTest::newRow("not finite") << QVector<double>{nan, inf, -inf, 20}
                                << 20.0 / 32000 << QVector<int>{0, 0, 0, 32000} << someValid;
    QTest::newRow("only NaN") << QVector<double>{nan, nan} << 1e-9 / 32000 << QVector<int>{0, 0}
                              << QBitArray(2, false);
    QTest::newRow("no values") << QVector<double>{} << 1e-9 / 32000 << QVector<int>{}
                               << QBitArray();
}

void TestComputeShared::channelScale()
{
    QFETCH(QVector<double>, values);
    QFETCH(double, a);
    QFETCH(QVector<int>, raw);
    QFETCH(QBitArray, valid);
    CComtradeFile record;
    SetSegments(record, {1000}, {values.size()});
    AddAnalog(record, QStringLiteral("X"), values.size(), [](int) { return 0; });
    AddComputedChannel(record, QStringLiteral("R"), QStringLiteral("A"), 101,
                       OneSegment(values.size()), values);
    QCOMPARE(record.m_analogs.size(), 2);
    const CAnaChannel& c = record.m_analogs.last();
    QCOMPARE(c.m_name, QStringLiteral("R"));
    QCOMPARE(c.m_unit, QStringLiteral("A"));
    // The file unit too: what a saved record writes, and what a later
    // computation takes the values' unit from.
    QCOMPARE(c.m_fileUnit, QStringLiteral("A"));
    QCOMPARE(c.m_index, 2);
    QCOMPARE(c.m_a, a);
    QCOMPARE(c.m_b, 0.0);
    QCOMPARE(c.m_skew, 0.0);
    QCOMPARE(c.m_min, -32767);
    QCOMPARE(c.m_max, 32767);
    QCOMPARE(c.m_showMode, 101);
    QCOMPARE(c.m_raw, raw);
    QCOMPARE(c.m_valid, valid);
    // What the user reads: the value of each sample that has one, and no
    // value where the computation had none.
    for (int i = 0; i < values.size(); ++i) {
        QCOMPARE(c.HasValue(i), valid.testBit(i));
        double shown = 0.0;
        QCOMPARE(c.ShownValue(i, 1, shown), valid.testBit(i));
        if (valid.testBit(i))
            QUILL_COMPARE_NEAR("shown value", shown, values.at(i), a / 2 + 1e-15);
    }
    QCOMPARE(record.m_analogCount, 2);
    QCOMPARE(record.m_totalChannels, 2);
}

// A computed sample without a value reaches a BINARY data file as the
// format's missing value, -32768; the others as their raw samples.
void TestComputeShared::sampleWithoutValueWrittenAsMissing()
{
    CComtradeFile record;
    record.m_isAscii = false;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    AddComputedChannel(record, QStringLiteral("R"), QStringLiteral("A"), 101, OneSegment(3),
                       {1.0, nan, -2.0});
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString error;
    QVERIFY(WriteDatToDevice(record, out, error));
    QVERIFY(error.isEmpty());
    const QByteArray bytes = out.data();
    QCOMPARE(bytes.size(), 3 * 10); // sample number, stamp, one 16-bit value
    auto value = [&bytes](int s) {
        const int at = s * 10 + 8;
        return qint16(quint16(uchar(bytes[at])) | quint16(uchar(bytes[at + 1])) << 8);
    };
    // a = 2 / 32000: 1.0 is raw 16000, -2.0 raw -32000.
    QCOMPARE(value(0), qint16(16000));
    QCOMPARE(value(1), qint16(-32768));
    QCOMPARE(value(2), qint16(-32000));
}

void TestComputeShared::baseUnitValues_data()
{
    QTest::addColumn<QString>("fileUnit");
    QTest::addColumn<double>("factor");
    // The unit the values are in counts, not the shown unit (always "V"
    // here, as the secondary unit mode shows a "kV" channel).
    QTest::newRow("kV") << "kV" << 1000.0;
    QTest::newRow("V") << "V" << 1.0;
    QTest::newRow("kA") << "kA" << 1000.0;
    QTest::newRow("mA") << "mA" << 0.001;
    QTest::newRow("other unit") << "Hz" << 1.0;
}

void TestComputeShared::baseUnitValues()
{
    QFETCH(QString, fileUnit);
    QFETCH(double, factor);
    CComtradeFile record;
    SetSegments(record, {1000}, {3});
    CAnaChannel& c = AddAnalog(record, QStringLiteral("X"), 3, [](int i) { return i * 10; }, 0.5,
                               1.0, fileUnit);
    c.m_unit = QStringLiteral("V");
    QCOMPARE(ChannelUnit(record, QStringLiteral("X")), fileUnit);
    QVector<double> x;
    NamedSegmentBaseValues(record, QStringLiteral("X"), 1, 2, x);
    // Values 0.5 x 10 + 1 = 6 and 0.5 x 20 + 1 = 11 in the file unit.
    QCOMPARE(x, QVector<double>({6.0 * factor, 11.0 * factor}));
}

void TestComputeShared::prefixedUnits_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("divisor");
    QTest::newRow("W") << "W" << 1.0 << "W" << 1.0;
    QTest::newRow("kW") << "W" << 1e3 << "kW" << 1e3;
    QTest::newRow("KVar") << "Var" << 1e3 << "KVar" << 1e3;
    QTest::newRow("KVA") << "VA" << 1e3 << "KVA" << 1e3;
    QTest::newRow("MW") << "W" << 1e6 << "MW" << 1e6;
    QTest::newRow("mVA") << "VA" << 1e-3 << "mVA" << 1e-3;
    // No prefix for the factor: the base unit, the values scaled to it.
    QTest::newRow("GW") << "W" << 1e9 << "W" << 1.0;
}

void TestComputeShared::prefixedUnits()
{
    QFETCH(QString, base);
    QFETCH(double, factor);
    QFETCH(QString, unit);
    QFETCH(double, divisor);
    const LabelledUnit labelled = PrefixedUnit(base, factor);
    QCOMPARE(labelled.unit, unit);
    QCOMPARE(labelled.divisor, divisor);
    // A labelled unit reads back with the divisor as its prefix factor.
    QCOMPARE(UnitPrefixFactor(labelled.unit), divisor);
}

void TestComputeShared::unitConversion_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<double>("factor");
    const QString ohm(QChar(0x03A9));
    QTest::newRow("kV to V") << "kV" << "V" << 1000.0;
    QTest::newRow("W to kW") << "W" << "kW" << 0.001;
    QTest::newRow("ohm to kOhm") << ohm << "kOhm" << 0.001;
    QTest::newRow("mA to A") << "mA" << " A " << 0.001;
    QTest::newRow("Var to KVar") << "Var" << "KVar" << 0.001;
    // Different quantities, or a unit of its own: no scaling.
    QTest::newRow("kV to A") << "kV" << "A" << 1.0;
    QTest::newRow("VA to W") << "VA" << "W" << 1.0;
    QTest::newRow("kV to pu") << "kV" << "pu" << 1.0;
}

void TestComputeShared::unitConversion()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(double, factor);
    QCOMPARE(UnitConversion(from, to), factor);
}

void TestComputeShared::channelReplacesSameName()
{
    CComtradeFile record;
    SetSegments(record, {1000}, {4});
    for (const char* name : {"A", "B", "C"})
        AddAnalog(record, QString::fromLatin1(name), 4, [](int i) { return i; });
    AddStatus(record, QStringLiteral("S"), 4, [](int) { return 0; });
    AddComputedChannel(record, QStringLiteral("B"), QString(), 0, OneSegment(4), {1, 2, 3, 4});
    QStringList names;
    for (const CAnaChannel& c : record.m_analogs)
        names << c.m_name;
    QCOMPARE(names, QStringList({"A", "C", "B"}));
    // Numbered after the three channels there were when it was added.
    QCOMPARE(record.m_analogs.last().m_index, 4);
    QCOMPARE(record.m_analogCount, 3);
    QCOMPARE(record.m_totalChannels, 4);
    // The rate table of a record with analogue channels stays.
    QCOMPARE(record.m_sampleRates, QVector<double>{1000});
}

void TestComputeShared::channelTakesRateTableOfEmptyRecord()
{
    CComtradeFile record;
    SetSegments(record, {1200.4}, {6});
    record.m_lineFreq = 60.0;
    AddStatus(record, QStringLiteral("S"), 6, [](int) { return 1; });
    SegmentTable t;
    t.counts = {2, 4};
    t.rates = {1000, 500};
    t.offsets = {0, 2};
    t.total = 6;
    AddComputedChannel(record, QStringLiteral("R"), QString(), 0, t, QVector<double>(6, 1.0));
    QCOMPARE(record.m_lineFreq, 50.0);
    QCOMPARE(record.m_rateCount, 2);
    QCOMPARE(record.m_sampleRates, QVector<double>({1000, 500}));
    QCOMPARE(record.m_sampleCounts, QVector<int>({2, 4}));
    QCOMPARE(record.m_analogs.last().m_index, 1);
}

void TestComputeShared::channelOptions()
{
    CComtradeFile record;
    ComputedChannelOptions options;
    options.givenRatios = true;
    options.primary = 600.0;
    options.secondary = 5.0;
    options.ps = 2;
    AddComputedChannel(record, QStringLiteral("P"), QStringLiteral("MW"), 140, OneSegment(1),
                       {3.0}, options);
    const CAnaChannel& c = record.m_analogs.last();
    QCOMPARE(c.m_unit, QStringLiteral("MW"));
    QCOMPARE(c.m_fileUnit, QStringLiteral("MW"));
    QCOMPARE(c.m_primary, 600.0);
    QCOMPARE(c.m_secondary, 5.0);
    QCOMPARE(int(c.m_ps), 2);
}

void TestComputeShared::copyByName()
{
    CComtradeFile from;
    SetSegments(from, {1000}, {3});
    CAnaChannel& ua = AddAnalog(from, QStringLiteral(" Ua "), 3, [](int i) { return i * 7; });
    ua.m_showMode = 101;
    ua.m_rms = {1, 2, 3};
    ua.m_hasPhasor = true;
    AddAnalog(from, QStringLiteral("Ib"), 3, [](int i) { return -i; });
    AddStatus(from, QStringLiteral(" Trip"), 3, [](int i) { return i == 2; });

    CComtradeFile out;
    // Trimmed names, analogue then status channels.
    QCOMPARE(CopyChannelByName(from, out, QStringLiteral("Ua"), ChannelMatch::TrimmedAnyKind), 1);
    QCOMPARE(CopyChannelByName(from, out, QStringLiteral("Trip "), ChannelMatch::TrimmedAnyKind),
             1);
    QCOMPARE(CopyChannelByName(from, out, QStringLiteral("Ib"), ChannelMatch::TrimmedAnyKind), 2);
    QCOMPARE(CopyChannelByName(from, out, QStringLiteral("Uc"), ChannelMatch::TrimmedAnyKind), 0);
    QCOMPARE(out.m_totalChannels, 3);
    QCOMPARE(out.m_analogCount, 2);
    QCOMPARE(out.m_digitalCount, 1);
    // A full copy: series, flags and display code too.
    const CAnaChannel& copy = out.m_analogs.first();
    QCOMPARE(copy.m_name, QStringLiteral(" Ua "));
    QCOMPARE(copy.m_raw, QVector<int>({0, 7, 14}));
    QCOMPARE(copy.m_showMode, 101);
    QCOMPARE(copy.m_rms, QVector<double>({1, 2, 3}));
    QVERIFY(copy.m_hasPhasor);
    QCOMPARE(out.m_digitals.first().m_values, QByteArray("\0\0\1", 3));

    // Exact names, analogue channels only.
    CComtradeFile exact;
    QCOMPARE(CopyChannelByName(from, exact, QStringLiteral("Ua"), ChannelMatch::ExactAnalogue), 0);
    QCOMPARE(CopyChannelByName(from, exact, QStringLiteral(" Trip"), ChannelMatch::ExactAnalogue),
             0);
    QCOMPARE(CopyChannelByName(from, exact, QStringLiteral(" Ua "), ChannelMatch::ExactAnalogue),
             1);
    QCOMPARE(exact.m_totalChannels, 1);
    QCOMPARE(exact.m_digitals.size(), 0);
}

// ---- segment walk ----

void TestComputeShared::segmentTable()
{
    CComtradeFile record;
    // Three rate entries, two counts (the third counts as 0), a negative count.
    SetSegments(record, {999.5, 600.4, 4800.0}, {-3, 7});
    const SegmentTable t = SegmentTableOf(record);
    QCOMPARE(t.size(), 3);
    QCOMPARE(t.rates, QVector<int>({1000, 600, 4800}));
    QCOMPARE(t.counts, QVector<int>({0, 7, 0}));
    QCOMPARE(t.offsets, QVector<int>({0, 0, 7}));
    QCOMPARE(t.total, 7);
    QCOMPARE(IntegerRate(std::numeric_limits<double>::quiet_NaN()), 0);

    // Counts whose sum passes the int range are cut short.
    SetSegments(record, {1000, 1000}, {2000000000, 2000000000});
    const SegmentTable big = SegmentTableOf(record);
    QCOMPARE(big.total, std::numeric_limits<int>::max());
    QCOMPARE(big.offsets.at(1) + big.counts.at(1), std::numeric_limits<int>::max());
}

void TestComputeShared::segmentValues()
{
    CComtradeFile record;
    SetSegments(record, {1000}, {6});
    // Raw beyond the channel's limits, to show that no limit applies.
    CAnaChannel& ch = AddAnalog(record, QStringLiteral("U"), 4,
                                [](int i) { return 40000 * (i % 2 ? -1 : 1); }, 0.5, 2.0);
    ch.m_min = -10;
    ch.m_max = 10;
    ch.m_primary = 100;
    ch.m_secondary = 1;
    ch.m_ps = 2;
    double out[4] = {9, 9, 9, 9};
    AnalogSegmentValues(&record.m_analogs.first(), 2, 4, out);
    // Samples 2, 3 then past the channel's 4 samples.
    QCOMPARE(out[0], 40000 * 0.5 + 2.0);
    QCOMPARE(out[1], -40000 * 0.5 + 2.0);
    QCOMPARE(out[2], 0.0);
    QCOMPARE(out[3], 0.0);
    AnalogSegmentValues(nullptr, 0, 4, out);
    QCOMPARE(out[0], 0.0);

    AddStatus(record, QStringLiteral("S"), 3, [](int i) { return i == 2; });
    double st[3] = {7, 7, 7};
    StatusSegmentValues(&record.m_digitals.first(), 1, 3, st);
    // Samples 1 and 2 of the channel; the third has no sample and stays.
    QCOMPARE(st[0], 0.0);
    QCOMPARE(st[1], 1.0);
    QCOMPARE(st[2], 7.0);
    QVERIFY(FindAnalogExact(record, QStringLiteral("U")));
    QVERIFY(!FindAnalogExact(record, QStringLiteral("U ")));
    QVERIFY(!FindAnalogExact(record, QStringLiteral("u")));
    QVERIFY(FindStatusExact(record, QStringLiteral("S")));
}

// ---- kernels ----

void TestComputeShared::valueAtBetweenSamples_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("rate");
    QTest::addColumn<double>("bound"); // of the amplitude
    // Recorders' rates whose cycle holds no whole number of samples; the
    // cubic's error is about 0.023 (2 pi / n)^4 at n samples a cycle:
    // 7e-7 at 83.33, well under the 1e-5 asked here.
    QTest::newRow("60 Hz at 5000 Hz, 83.33 a cycle") << 60.0 << 5000 << 1e-5;
    QTest::newRow("60 Hz at 6400 Hz, 106.67 a cycle") << 60.0 << 6400 << 1e-5;
    QTest::newRow("60 Hz at 10000 Hz, 166.67 a cycle") << 60.0 << 10000 << 1e-5;
    QTest::newRow("50 Hz at 5120 Hz, 102.4 a cycle") << 50.0 << 5120 << 1e-5;
    // At the fewest samples a cycle the analyses take: 0.6 % measured.
    QTest::newRow("60 Hz at 500 Hz, 8.33 a cycle") << 60.0 << 500 << 1e-2;
}

void TestComputeShared::valueAtBetweenSamples()
{
    // A sine x(k) = cos(w k + 0.3), w = 2 pi hz / rate, read a quarter cycle
    // later and one cycle earlier between samples, against the closed form
    // at those positions; and its one-cycle difference x(k) - x(k - L),
    // which the closed form makes 0.
    QFETCH(double, hz);
    QFETCH(int, rate);
    QFETCH(double, bound);
    const double cycle = SystemFrequency::ExactCycleSamples(rate, hz);
    const double w = 2.0 * M_PI * hz / rate;
    const int count = int(std::ceil(4 * cycle));
    std::vector<double> x(count);
    for (int k = 0; k < count; ++k)
        x[k] = std::cos(w * k + 0.3);
    double worstQuarter = 0.0;
    double worstDifference = 0.0;
    // Positions whose four samples lie around them (not moved at the ends).
    for (int k = 2; k + cycle / 4 + 3 < count; ++k) {
        const double at = k + cycle / 4;
        worstQuarter = std::max(worstQuarter, std::fabs(ComputeKernels::ValueAt(x.data(), count, at)
                                                        - std::cos(w * at + 0.3)));
    }
    for (int k = int(std::ceil(cycle)) + 2; k < count; ++k)
        worstDifference = std::max(
            worstDifference, std::fabs(x[k] - ComputeKernels::ValueAt(x.data(), count, k - cycle)));
    QVERIFY2(worstQuarter < bound, qPrintable(QString::number(worstQuarter)));
    QVERIFY2(worstDifference < bound, qPrintable(QString::number(worstDifference)));
}

void TestComputeShared::valueAtWholeAndEnds()
{
    // A whole position is the sample itself, bit for bit; positions before
    // the first or past the last sample are the end samples; near the ends
    // the four samples move inside and the cubic still follows the sine.
    const double w = 2.0 * M_PI * 60.0 / 5000.0;
    const int count = 200;
    std::vector<double> x(count);
    for (int k = 0; k < count; ++k)
        x[k] = 3.0 * std::sin(w * k) + 0.1 * k * k;
    for (int k : {0, 1, 57, 198, 199})
        QCOMPARE(ComputeKernels::ValueAt(x.data(), count, double(k)), x[k]);
    QCOMPARE(ComputeKernels::ValueAt(x.data(), count, -0.5), x[0]);
    QCOMPARE(ComputeKernels::ValueAt(x.data(), count, 199.5), x[199]);
    QCOMPARE(ComputeKernels::ValueAt(x.data(), count, std::nan("")), x[0]);
    for (double at : {0.25, 0.5, 198.5, 198.75}) {
        const double expected = 3.0 * std::sin(w * at) + 0.1 * at * at;
        QVERIFY2(std::fabs(ComputeKernels::ValueAt(x.data(), count, at) - expected) < 1e-5,
                 qPrintable(QString::number(at)));
    }
    // Fewer than four samples: the line or parabola through them, which a
    // parabola of three samples follows exactly.
    const double three[3] = {1.0, 4.0, 9.0}; // (k + 1)^2
    QCOMPARE(ComputeKernels::ValueAt(three, 3, 1.5), 6.25);
    const double two[2] = {2.0, 4.0};
    QCOMPARE(ComputeKernels::ValueAt(two, 2, 0.25), 2.5);
    QCOMPARE(ComputeKernels::ValueAt(two, 0, 0.25), 0.0);
}

void TestComputeShared::fixedDelayReadsAsValueAt_data()
{
    QTest::addColumn<double>("delay");
    // A quarter cycle and a cycle at 60 Hz and 5000 Hz (20.83 and 83.33
    // samples), the same whole at 4000 Hz and 50 Hz (20 and 80), either way,
    // and a delay that reaches past the series.
    QTest::newRow("quarter 20.83") << 5000.0 / 60.0 / 4.0;
    QTest::newRow("cycle back 83.33") << -5000.0 / 60.0;
    QTest::newRow("quarter 20") << 20.0;
    QTest::newRow("cycle back 80") << -80.0;
    QTest::newRow("none") << 0.0;
    QTest::newRow("past the end") << 250.5;
}

void TestComputeShared::fixedDelayReadsAsValueAt()
{
    // Reading at a fixed delay gives at every sample what ValueAt gives at
    // k + delay (a whole delay the sample itself, bit for bit; a fractional
    // one the same cubic, to rounding), the ends included.
    QFETCH(double, delay);
    const double w = 2.0 * M_PI * 60.0 / 5000.0;
    const int count = 200;
    std::vector<double> x(count);
    for (int k = 0; k < count; ++k)
        x[k] = 3.0 * std::sin(w * k) + 0.1 * k * k;
    const ComputeKernels::FixedDelay reader(delay);
    const bool whole = std::floor(delay) == delay;
    for (int k = 0; k < count; ++k) {
        const double expected = ComputeKernels::ValueAt(x.data(), count, k + delay);
        const double got = reader.At(x.data(), count, k);
        if (whole)
            QCOMPARE(got, expected);
        else
            QVERIFY2(std::fabs(got - expected) <= 1e-12 * (1.0 + std::fabs(expected)),
                     qPrintable(QStringLiteral("k %1: %2 vs %3").arg(k).arg(got).arg(expected)));
    }
    // A stretch read at once gives what At gives sample by sample, bit for
    // bit, the samples near either end (read through ValueAt) included; so
    // does the size of the change against the delayed point added into a
    // sum.
    const std::pair<int, int> stretches[] = {{0, count}, {1, 7}, {90, 91}, {150, count}};
    for (const auto& stretch : stretches) {
        const int from = stretch.first;
        const int to = stretch.second;
        std::vector<double> read(std::size_t(to - from), -1.0);
        reader.AtRange(x.data(), count, from, to, read.data());
        std::vector<double> added(std::size_t(to - from), 0.5);
        reader.AddChangeRange(x.data(), count, from, to, 3.0, added.data());
        for (int k = from; k < to; ++k) {
            const double at = reader.At(x.data(), count, k);
            const std::size_t j = std::size_t(k - from);
            QVERIFY2(read[j] == at, qPrintable(QStringLiteral("k %1: %2 vs %3")
                                                   .arg(k).arg(read[j], 0, 'g', 17)
                                                   .arg(at, 0, 'g', 17)));
            const double change = 0.5 + std::abs(x[std::size_t(k)] - at) * 3.0;
            QVERIFY2(added[j] == change, qPrintable(QStringLiteral("k %1: %2 vs %3")
                                                        .arg(k).arg(added[j], 0, 'g', 17)
                                                        .arg(change, 0, 'g', 17)));
        }
    }
    // The stretch read without checks: its nodes, floor(k + delay) - 1 ..
    // floor(k + delay) + 2 (the sample itself for a whole delay), all lie
    // in the series, and the stretch is every k whose nodes do.
    qint64 from = -1;
    qint64 to = -1;
    reader.InsideRange(count, from, to);
    const auto inside = [&](qint64 k) {
        const qint64 low = whole ? k + qint64(delay) : qint64(std::floor(k + delay)) - 1;
        const qint64 high = whole ? low : low + 3;
        return k >= 0 && low >= 0 && high < count;
    };
    for (qint64 k = -2; k < count + 2; ++k)
        QCOMPARE(k >= from && k < to, inside(k));
    for (qint64 k = from; k < to; ++k)
        QCOMPARE(reader.AtInside(x.data(), k), reader.At(x.data(), count, k));
}

void TestComputeShared::windowSumsEqualDirectSums()
{
    // Values of mixed size and sign; windows of several lengths; calls in
    // order and out of order.
    const int n = 2000;
    QVector<double> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = std::sin(i * 0.37) * (i % 97 == 0 ? 1e4 : 3.0) + 0.001 * i;
    for (int w : {1, 3, 24, 192, 1999, 2000}) {
        for (bool squared : {false, true}) {
            WindowSums sums(v.constData(), n, w, squared);
            QVector<int> order;
            for (int e = 0; e <= n; ++e)
                order << e;
            order << 1500 << 10 << 10 << 11 << 700;
            for (int e : order) {
                double direct = 0.0;
                double scale = 0.0;
                for (int k = std::max(0, e - w); k < e; ++k) {
                    const double x = squared ? v[k] * v[k] : v[k];
                    direct += x;
                    scale += std::fabs(x);
                }
                const double got = sums.Sum(e);
                QVERIFY2(std::fabs(got - direct) <= 1e-12 * scale + 1e-300,
                         qPrintable(QStringLiteral("w %1 e %2").arg(w).arg(e)));
                if (squared)
                    QVERIFY(got >= 0.0);
            }
        }
    }
}

void TestComputeShared::windowSumsFromEqualWalk()
{
    // The sums of every window by blocks are the walk's, bit for bit (they
    // add the same values in the same order), on series whose length is
    // and is not a whole number of windows; the samples before the first
    // whole window are left as they were, and a series no longer than the
    // window gets nothing.
    const int n = 1000;
    QVector<double> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = std::sin(i * 0.37) * (i % 97 == 0 ? 1e4 : 3.0) + 0.001 * i;
    for (int w : {1, 3, 83, 250, 999, 1000, 1001}) {
        for (int count : {n, n - 1, w + 1}) {
            if (count > n)
                continue;
            std::vector<double> sums(size_t(n), -7.0);
            ComputeKernels::WindowSumsFrom(v.constData(), count, w, sums.data());
            WindowSums walk(v.constData(), count, w, false);
            for (int e = 0; e < n; ++e) {
                const double expected = e >= w && e < count ? walk.Sum(e) : -7.0;
                QVERIFY2(sums[size_t(e)] == expected,
                         qPrintable(QStringLiteral("w %1 count %2 e %3").arg(w).arg(count).arg(e)));
            }
        }
    }
}

void TestComputeShared::rmsAngleEqualsDirectSearch_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("n");
    QTest::newRow("1000 Hz") << 1000 << 400;
    QTest::newRow("1200 Hz") << 1200 << 1000;
    // W = 300: crossing offsets beyond 255 samples.
    QTest::newRow("15000 Hz") << 15000 << 3000;
}

void TestComputeShared::rmsAngleEqualsDirectSearch()
{
    QFETCH(int, rate);
    QFETCH(int, n);
    const int w = rate / 50;
    // A 50 Hz wave with a d.c. part that keeps some cycles without any
    // crossing, exact zeros, and a step.
    QVector<double> x(n);
    for (int i = 0; i < n; ++i) {
        const double s = std::round(100 * std::sin(2 * M_PI * 50 * i / rate + 0.2));
        x[i] = i < n / 3 ? s : (i < 2 * n / 3 ? s + 150 : 0.0 + (i % 7 == 0 ? 3 : -2));
    }
    QVector<double> r(n), phi(n);
    RmsAngle(x.constData(), n, rate, r.data(), phi.data());
    for (int i = w; i < n; ++i) {
        const double direct = DirectRms(x, i, w);
        QVERIFY2(std::fabs(r[i] - direct) <= 1e-9 * direct + 1e-12, qPrintable(QString::number(i)));
        QVERIFY2(std::fabs(phi[i] - DirectAngle(x, i, w)) <= 1e-9, qPrintable(QString::number(i)));
    }
    for (int i = 0; i < w; ++i) {
        QCOMPARE(r[i], r[i + w]);
        QCOMPARE(phi[i], phi[i + w]);
    }

    // On a clean sine the angle is the wave's own phase: 360 * 50 i / rate
    // plus the start phase, also for windows beyond 255 samples.
    const QVector<double> sine = SineValues(n, 10000, 50, rate, 0.3);
    RmsAngle(sine.constData(), n, rate, r.data(), phi.data());
    for (int i = w; i < n; ++i) {
        const double expected = 360.0 * 50 * i / rate + 0.3 * 180 / M_PI;
        QVERIFY2(CircleDistance(phi[i], expected) < 0.05, qPrintable(QString::number(i)));
        QVERIFY(std::fabs(r[i] - 10000 / std::sqrt(2.0)) < 1e-3 * 10000);
    }
}

void TestComputeShared::rmsAngleExactZeroFalling()
{
    // round(100 sin(2 pi 50 i / 1000)): exact zeros at every 10th sample;
    // those at 10, 30, 50 end a falling half wave, so the cycle's phase is
    // 180 degrees there.
    const QVector<double> x = SineValues(200, 100, 50, 1000, 0.0);
    QVector<double> r(200), phi(200);
    RmsAngle(x.constData(), 200, 1000, r.data(), phi.data());
    for (int i : {10, 30, 50})
        QCOMPARE(phi[i], 180.0);
    // ... and those at 20, 40 a rising one: 0 degrees.
    for (int i : {20, 40})
        QCOMPARE(phi[i], 0.0);
}

void TestComputeShared::rmsAngleShortOrSlowSegment()
{
    const QVector<double> x = SineValues(30, 100, 50, 1000, 0.0);
    QVector<double> r(30), phi(30);
    // Below 50 Hz there is no cycle: nothing written.
    RmsAngle(x.constData(), 30, 49, r.data(), phi.data());
    QCOMPARE(r, QVector<double>(30));
    // Fewer than W samples: nothing either.
    RmsAngle(x.constData(), 15, 1000, r.data(), phi.data());
    QCOMPARE(r, QVector<double>(30));
    // Between W and 2W samples the first cycle copies only what exists.
    RmsAngle(x.constData(), 30, 1000, r.data(), phi.data());
    for (int i = 0; i < 10; ++i)
        QCOMPARE(r[i], r[i + 20]);
    for (int i = 10; i < 20; ++i)
        QCOMPARE(r[i], 0.0);
}

void TestComputeShared::frequency51Hz()
{
    const int n = 1000;
    const QVector<double> x = SineValues(n, 10000, 51, 1000, 0.3);
    QVector<double> f(n);
    Frequency(x.constData(), n, 1000, f.data());
    for (int i = 100; i <= 900; ++i)
        QVERIFY2(std::fabs(f[i] - 51.0) <= 0.02, qPrintable(QString::number(f[i])));
    // The last crossing of the signal less its one-cycle mean, found
    // directly; the samples after it read 0.
    QVector<double> y(n);
    for (int i = 20; i < n; ++i) {
        double s = 0.0;
        for (int k = i - 20; k < i; ++k)
            s += x[k];
        y[i] = x[i] - s / 20;
    }
    int last = 0;
    for (int i = 21; i < n; ++i) {
        if (y[i - 1] * y[i] < 0.0 || y[i] == 0.0)
            last = i;
    }
    QVERIFY(last > 980);
    QVERIFY(f[last] != 0.0);
    for (int i = last + 1; i < n; ++i)
        QCOMPARE(f[i], 0.0);
}

void TestComputeShared::frequencyIntegerZeros()
{
    // Exact zeros every 10 samples: each marks one crossing, so every half
    // period spans 10 samples (50 Hz), not a saw-tooth of 0 .. 50.
    const QVector<double> x = SineValues(200, 100, 50, 1000, 0.0);
    QVector<double> f(200);
    Frequency(x.constData(), 200, 1000, f.data());
    for (int i = 0; i <= 190; ++i)
        QVERIFY2(std::fabs(f[i] - 50.0) <= 0.01, qPrintable(QString::number(i)));
    for (int i = 191; i < 200; ++i)
        QCOMPARE(f[i], 0.0);
}

void TestComputeShared::frequencySlowRateAndConstant()
{
    // 60 Hz sampling: less than two samples a cycle, 50 throughout.
    const QVector<double> x = SineValues(40, 100, 50, 60, 0.0);
    QVector<double> f(40);
    Frequency(x.constData(), 40, 60, f.data());
    QCOMPARE(f, QVector<double>(40, 50.0));

    // A constant: no variation, every sample a zero of y; 50, 50, 50, 0 ...
    const QVector<double> c(100, 7.0);
    QVector<double> g(100);
    Frequency(c.constData(), 100, 1000, g.data());
    QCOMPARE(g.mid(0, 3), QVector<double>(3, 50.0));
    QCOMPARE(g.mid(3), QVector<double>(97, 0.0));

    // Fewer samples than a cycle: nothing.
    QVector<double> h(10);
    Frequency(c.constData(), 10, 1000, h.data());
    QCOMPARE(h, QVector<double>(10));
}

void TestComputeShared::movingAverage()
{
    QVector<double> x(12);
    for (int i = 0; i < 12; ++i)
        x[i] = i;
    QVector<double> m(12);
    MovingAverage(x.constData(), 12, 4, m.data());
    // Means of i, i-1, ... over at most 4 samples.
    QCOMPARE(m[0], 0.0);
    QCOMPARE(m[1], 0.5);
    QCOMPARE(m[3], 1.5);
    QCOMPARE(m[10], 8.5);
    // A window longer than the series: the running mean from sample 0.
    MovingAverage(x.constData(), 12, 1000, m.data());
    QCOMPARE(m[11], 5.5);
    MovingAverage(x.constData(), 12, 0, m.data());
    QCOMPARE(m, QVector<double>(12));
}

void TestComputeShared::timeAndIndex()
{
    const QDateTime s = Start();
    const int counts1[] = {100};
    const int rates1[] = {500};
    // 3 ms at 2 ms per sample: 1.5 samples, the half rounding up.
    QCOMPARE(TimeToIndex(s.addMSecs(3), s, 1, counts1, rates1), 2);
    QCOMPARE(IndexToTime(2, s, 1, counts1, rates1), s.addMSecs(4));
    QCOMPARE(TimeToIndex(s.addMSecs(-5), s, 1, counts1, rates1), 0);
    QCOMPARE(TimeToIndex(s.addYears(100), s, 1, counts1, rates1), 99);
    QCOMPARE(TimeToIndex(s.addYears(-100), s, 1, counts1, rates1), 0);
    QCOMPARE(IndexToTime(0, s, 1, counts1, rates1), s);

    // Two segments: 1000 Hz for 10 samples (10 ms), then 100 Hz.
    const int counts2[] = {10, 5};
    const int rates2[] = {1000, 100};
    QCOMPARE(TimeToIndex(s.addMSecs(9), s, 2, counts2, rates2), 9);
    QCOMPARE(TimeToIndex(s.addMSecs(10), s, 2, counts2, rates2), 10);
    QCOMPARE(TimeToIndex(s.addMSecs(24), s, 2, counts2, rates2), 11);
    QCOMPARE(TimeToIndex(s.addMSecs(25), s, 2, counts2, rates2), 12);
    QCOMPARE(IndexToTime(12, s, 2, counts2, rates2), s.addMSecs(30));
    // Past the end: the whole record's duration.
    QCOMPARE(IndexToTime(500, s, 2, counts2, rates2), s.addMSecs(60));

    // A rate of 0 stops both walks.
    const int rates0[] = {0, 100};
    QCOMPARE(TimeToIndex(s.addMSecs(25), s, 2, counts2, rates0), 0);
    QCOMPARE(IndexToTime(12, s, 2, counts2, rates0), s);
}

void TestComputeShared::arithmetic_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("addend");
    QTest::addColumn<double>("divisor");
    QTest::addColumn<int>("exponent");
    QTest::addColumn<QVector<double>>("expected"); // for x = -2, 0, 3
    using A = Arithmetic;
    QTest::newRow("2x + 1") << int(A::Multiply) << 2.0 << 1.0 << 1.0 << 1
                            << QVector<double>{-3, 1, 7};
    QTest::newRow("x / 4 + 1") << int(A::Divide) << 1.0 << 1.0 << 4.0 << 1
                               << QVector<double>{0.5, 1, 1.75};
    QTest::newRow("x / -2") << int(A::Divide) << 1.0 << 0.0 << -2.0 << 1
                            << QVector<double>{1, 0, -1.5};
    QTest::newRow("divisor 1e-9") << int(A::Divide) << 1.0 << 5.0 << 1e-9 << 1
                                  << QVector<double>{0, 0, 0};
    QTest::newRow("|x| 2 + 1") << int(A::Absolute) << 2.0 << 1.0 << 1.0 << 1
                               << QVector<double>{5, 1, 7};
    QTest::newRow("x^2") << int(A::Power) << 1.0 << 0.0 << 1.0 << 2
                         << QVector<double>{4, 0, 9};
    QTest::newRow("x^3 / 2") << int(A::Power) << 0.5 << 0.0 << 1.0 << 3
                             << QVector<double>{-4, 0, 13.5};
}

void TestComputeShared::arithmetic()
{
    QFETCH(int, kind);
    QFETCH(double, factor);
    QFETCH(double, addend);
    QFETCH(double, divisor);
    QFETCH(int, exponent);
    QFETCH(QVector<double>, expected);
    ArithmeticFactors f;
    f.factor = factor;
    f.addend = addend;
    f.divisor = divisor;
    f.exponent = exponent;
    const double x[] = {-2, 0, 3};
    QVector<double> y(3);
    ChannelArithmetic(Arithmetic(kind), f, x, 3, y.data());
    QCOMPARE(y, expected);
}

// ---- text ----

void TestComputeShared::gb18030()
{
    // "中文" in GB18030 is D6 D0 CE C4; as a string of one byte per character.
    const QByteArray bytes("\xD6\xD0\xCE\xC4", 4);
    const QString latin = QString::fromLatin1(bytes);
    QCOMPARE(DecodeGb18030(latin), QString::fromUtf8("中文"));
    // Up to the first zero byte only.
    const QString withZero = QString::fromLatin1("\xD6\xD0\0\xCE\xC4", 5);
    QCOMPARE(DecodeGb18030(withZero, true), QString::fromUtf8("中"));
    QCOMPARE(DecodeGb18030(withZero).size(), 3);

    QCOMPARE(EncodeGb18030(QStringLiteral("Ua-1")), QStringLiteral("Ua-1"));
    // The GB18030 bytes read back as UTF-8.
    QCOMPARE(EncodeGb18030(QString::fromUtf8("中文")), QString::fromUtf8(bytes));
    QString out;
    EncodeGb18030To(QString::fromUtf8("中文"), out);
    QCOMPARE(out, QString::fromUtf8(bytes));
}

// ---- without any window ----

void TestComputeShared::parametersCancelledWithoutDialogs_data()
{
    QTest::addColumn<QString>("key");
    for (const char* key : {"power", "impedance", "harmonic", "base", "fault phase",
                            "fault location", "formula editor"})
        QTest::newRow(key) << QString::fromLatin1(key);
}

// With no dialogs installed every parameter question is cancelled at
// once: no window, no wait.
void TestComputeShared::parametersCancelledWithoutDialogs()
{
    QFETCH(QString, key);
    CComtradeFile record;
    BalancedRecord(record);
    const std::unique_ptr<CPluginInterface> compute = Computation(key);
    compute->SetWaveList(record);
    QCOMPARE(compute->ParamDialog(), -1);
    QCOMPARE(compute->ShowResult(), 0);
}

// A whole three-phase power run: the stand-in chooses the channels, the
// computation computes.
void TestComputeShared::powerRunThroughTheStandIn()
{
    CComtradeFile record;
    BalancedRecord(record);
    CPowerCompute compute;
    ParamGroupList list = List({{"Calculation Type", "Three-Phase Power Analysis"}});
    compute.SetParam(&list);
    compute.SetWaveList(record);

    QuillTest::RecordingComputeDialogs dialogs;
    dialogs.power = [](PowerSettings& s) {
        s.singlePhase = false;
        s.phases = {"Ia", "Ib", "Ic", "Ua", "Ub", "Uc"};
        s.algorithm = 0;
        return true;
    };
    QCOMPARE(compute.ParamDialog(), 0);
    QCOMPARE(dialogs.asked, QStringList({"power"}));
    QCOMPARE(compute.Compute(), 0);
    CComtradeFile out;
    QCOMPARE(compute.GetWaveList(&out), 0);
    QCOMPARE(Names(out), QStringList({"_P", "_Q", "_S", "_Cos"}));
    // Balanced, one cycle in: P = 3 x (10/sqrt2)(200/sqrt2) cos 30 =
    // 2598.076, Q = 3 x 1000 sin 30 = 1500, S = 3000, cos = 0.866;
    // within the input rounding.
    QVERIFY(std::fabs(ValueAt(out.m_analogs.at(0), 120) - 2598.076) < 0.5);
    QVERIFY(std::fabs(ValueAt(out.m_analogs.at(1), 120) - 1500.0) < 0.5);
    QVERIFY(std::fabs(ValueAt(out.m_analogs.at(2), 120) - 3000.0) < 0.5);
    QVERIFY(std::fabs(ValueAt(out.m_analogs.at(3), 120) - 0.866) < 0.001);
}

// ---- channel proposal ----

Q_DECLARE_METATYPE(ChannelProposal::ChannelKind)

void TestComputeShared::kindOfChannel_data()
{
    using K = ChannelProposal::ChannelKind;
    // A channel as "unit|name|primary|secondary"; 1/1 is no transformer.
    QTest::addColumn<QString>("channel");
    QTest::addColumn<K>("kind");
    const struct
    {
        const char* row;
        const char* channel;
        K kind;
    } rows[] = {
        // Amperes in every spelling, case, prefix and script.
        {"A", "A|X|1|1", K::Current},
        {"Amps", "Amps|X|1|1", K::Current},
        {"amp", "amp|X|1|1", K::Current},
        {"AMPERES", "AMPERES|X|1|1", K::Current},
        {"mA", "mA|X|1|1", K::Current},
        {"kA", "kA|X|1|1", K::Current},
        {"KA", "KA|X|1|1", K::Current},
        {"kiloamps", "kiloamps|X|1|1", K::Current},
        {"Cyrillic A", "\u0410|X|1|1", K::Current},
        {"Cyrillic kA", "\u043a\u0410|X|1|1", K::Current},
        {"Cyrillic ampere", "\u0410\u043c\u043f\u0435\u0440|X|1|1", K::Current},
        {"Chinese an", "\u5b89|X|1|1", K::Current},
        {"Chinese qian an", "\u5343\u5b89|X|1|1", K::Current},
        // Volts likewise; a secondary/primary pair reads its first unit.
        {"V", "V|X|1|1", K::Voltage},
        {"Volts", "Volts|X|1|1", K::Voltage},
        {"kV with blanks", " kV |X|1|1", K::Voltage},
        {"k V", "k V|X|1|1", K::Voltage},
        {"mV", "mV|X|1|1", K::Voltage},
        {"Cyrillic V", "\u0412|X|1|1", K::Voltage},
        {"Cyrillic kV", "\u043a\u0412|X|1|1", K::Voltage},
        {"Cyrillic V/kV", "\u0412/\u043a\u0412|X|1|1", K::Voltage},
        {"Cyrillic volt", "\u0432\u043e\u043b\u044c\u0442|X|1|1", K::Voltage},
        {"Chinese qian fu", "\u5343\u4f0f|X|1|1", K::Voltage},
        // Units of other quantities decide against the name and the ratio.
        {"Hz beside a current's name", "Hz|IA|600|5", K::Other},
        {"kW", "kW|UA|1|1", K::Other},
        {"Mvar", "Mvar|IA|1|1", K::Other},
        {"VA", "VA|X|1|1", K::Other},
        {"Ohm", "Ohm|X|1|1", K::Other},
        {"Cyrillic kW", "\u043a\u0412\u0442|X|1|1", K::Other},
        {"percent", "%|IA|1|1", K::Other},
        // The unit decides over the name.
        {"A beside a voltage's name", "A|UA|1|1", K::Current},
        // No unit or an unknown one: the name's I, U or V word.
        {"no unit, Ia", "|Ia|1|1", K::Current},
        {"no unit, L2 IB", "|L2 IB|1|1", K::Current},
        {"no unit, 3I0", "|3I0|1|1", K::Current},
        {"no unit, Uab", "|Uab|1|1", K::Voltage},
        {"no unit, BUS1 VC", "|BUS1 VC|1|1", K::Voltage},
        {"pu, Ua", "pu|Ua|1|1", K::Voltage},
        {"no unit, Cyrillic I and a", "|\u0406\u0430|1|1", K::Current},
        {"no unit, Cyrillic U and B", "|U\u0412|1|1", K::Voltage},
        // Words that only begin with I or U say nothing.
        {"no unit, Input", "|Input 1|1|1", K::Other},
        {"no unit, Line", "|Line|1|1", K::Other},
        // Neither unit nor name: the transformer's secondary rating.
        {"CT 1200/1", "|CH1|1200|1", K::Current},
        {"CT 600/5", "|CH1|600|5", K::Current},
        {"VT 220000/100", "|CH1|220000|100", K::Voltage},
        {"VT 127017/57.735", "|CH1|127017|57.735", K::Voltage},
        {"no ratio", "|CH1|1|1", K::Other},
        {"odd ratio", "?|CH1|1000|10", K::Other},
    };
    for (const auto& r : rows)
        QTest::newRow(r.row) << QString::fromUtf8(r.channel) << r.kind;
}

void TestComputeShared::kindOfChannel()
{
    QFETCH(QString, channel);
    QFETCH(ChannelProposal::ChannelKind, kind);
    CAnaChannel c;
    c.m_fileUnit = channel.section(QLatin1Char('|'), 0, 0);
    c.m_name = channel.section(QLatin1Char('|'), 1, 1);
    c.m_primary = channel.section(QLatin1Char('|'), 2, 2).toDouble();
    c.m_secondary = channel.section(QLatin1Char('|'), 3, 3).toDouble();
    c.m_ps = 2;
    QCOMPARE(ChannelProposal::KindOfChannel(c), kind);
}

void TestComputeShared::proposalReadsEveryUnitSpelling_data()
{
    QTest::addColumn<int>("units"); // BayFixture::Units
    QTest::newRow("V and A") << int(BayFixture::Units::Plain);
    QTest::newRow("Volts and Amps") << int(BayFixture::Units::Words);
    QTest::newRow("Cyrillic") << int(BayFixture::Units::Cyrillic);
    QTest::newRow("no unit") << int(BayFixture::Units::None);
}

// The 220 kV line's secondary record, running 4.4 % above its rated
// voltage, in each unit spelling: the proposal finds the line's six
// channels, In is the current transformers' secondary 1 A and Un the
// voltage transformers' rated phase voltage 100 / sqrt 3 = 57.735 V
// (220000/100 between phases, or 127017/57.735 to earth), not the measured
// 60.277 V.
void TestComputeShared::proposalReadsEveryUnitSpelling()
{
    QFETCH(int, units);
    const auto record = BayFixture::Line220Secondary(FaultFixture::Fault::AE,
                                                     BayFixture::Units(units), 1.044);
    const ChannelProposal::Proposal proposal = ChannelProposal::Propose(*record);
    QCOMPARE(QStringList(proposal.names.begin(), proposal.names.end()),
             (QStringList{"IA", "IB", "IC", "UA", "UB", "UC"}));
    QCOMPARE(proposal.ratedCurrent, 1.0);
    QUILL_COMPARE_NEAR("Un", proposal.ratedVoltage, 100.0 / std::sqrt(3.0), 1e-3);
    QCOMPARE(proposal.startCurrent, 1.0 / 50.0);
}

QUILL_TEST_MAIN(TestComputeShared)
#include "tst_computeshared.moc"
