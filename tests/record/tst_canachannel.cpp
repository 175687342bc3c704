/*
 * Checks how channel records turn raw samples into shown values and back, and what their copies
 * carry along. Most tests are tables: a data slot lists side, units, factors and the expected
 * number, and the test body builds a small channel with MakeChannel and compares with a tolerance.
 * The remaining tests cover display codes, unit and phase recognition, inclusive sub-ranges, and
 * the sharing of sample storage between copies. Channels are built fresh inside each test, so the
 * tests share no state and can run in any order.
 */
#include <QtTest>
#include <cmath>

#include "canachannel.h"
#include "freshsamples.h"
#include "cdgtchannel.h"
#include "quilltest.h"

// Value arithmetic and copying of the channel records.
class TestChannels : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with its table by name: getValue runs once for each row that
    // getValue_data adds. Renaming one without the other would leave the test without its columns.
    void getValue_data();
    void getValue();
    void getValueOutside();
    void rawToValueNotLimited();
    void valueToRaw_data();
    void valueToRaw();
    void valueRoundTrip_data();
    void valueRoundTrip();
    void showValue_data();
    void showValue();
    void showValueOutsideAndUnprepared();
    void minValue_data();
    void minValue();
    void maxAbs();
    void unitType_data();
    void unitType();
    void phaseFromName_data();
    void phaseFromName();
    void assignmentAndCopy();
    void subRange();
    void detach();
    void takeUnfilledSamples_data();
    void takeUnfilledSamples();
    void dgtOperated_data();
    void dgtOperated();
    void dgtHeaderAndRange();
};

namespace {

// The square root of two cut to twelve decimals, the factor from an rms to a peak value. The cut
// changes results by about one part in 1e13, far below the tolerances used here.
const double kR2 = 1.414213562373;

// Builds a channel with one valid sample. From the expected values below, m_ps 1 means that the
// file holds primary values, 2 secondary values, and 0 that no ratio applies. The file unit is set
// equal to the shown unit, so a test that wants a unit factor has to overwrite m_fileUnit
// afterwards.
CAnaChannel MakeChannel(int ps, const QString& unit, double a, double b, double primary,
                        double secondary, int raw, int minRaw = -32767, int maxRaw = 32767)
{
    CAnaChannel ch;
    ch.m_ps = static_cast<unsigned char>(ps);
    ch.m_unit = unit;
    ch.m_fileUnit = unit;
    ch.m_a = a;
    ch.m_b = b;
    ch.m_primary = primary;
    ch.m_secondary = secondary;
    ch.m_min = minRaw;
    ch.m_max = maxRaw;
    ch.m_raw = {raw};
    ch.m_valid = QBitArray(1, true);
    return ch;
}

} // namespace

// The expected values follow one chain: limit the raw number, apply a and b, apply the ratio if
// the asked side differs from the file's side, then the factor between file unit and shown unit.
// Mode 0 stops after the limit.
void TestChannels::getValue_data()
{
    QTest::addColumn<int>("ps");
    QTest::addColumn<QString>("fileUnit");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("raw");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("primary");
    QTest::addColumn<double>("secondary");
    QTest::addColumn<int>("maxRaw");
    QTest::addColumn<double>("expected");

    // mode 0: the limited raw sample, whatever the side
    QTest::newRow("m0 ps0") << 0 << "V" << "V" << 0 << 123 << 0.5 << 3.0 << 1.0 << 1.0 << 32767 << 123.0;
    // 40000 is cut to 32767, and neither a, b, the ratio 10 nor the kV to V factor touches the
    // result.
    QTest::newRow("m0 ps1 limited") << 1 << "kV" << "V" << 0 << 40000 << 0.5 << 3.0 << 10.0 << 1.0 << 32767 << 32767.0;
    QTest::newRow("m0 ps2") << 2 << "A" << "A" << 0 << -17 << 0.5 << 3.0 << 10.0 << 1.0 << 32767 << -17.0;
    // mode 1: primary values in the shown unit, as in mode 2: the factor
    // file unit over shown unit (V shown "kV": / 1000, kA shown "A": * 1000)
    QTest::newRow("m1 ps0 limited") << 0 << "V" << "V" << 1 << 40000 << 0.01 << 0.0 << 1.0 << 1.0 << 32767 << 32767 * 0.01;
    // 2 * 10 - 1 = 19, with no ratio and no unit factor.
    QTest::newRow("m1 ps0 a b") << 0 << "A" << "A" << 1 << 10 << 2.0 << -1.0 << 1.0 << 1.0 << 32767 << 2.0 * 10 - 1.0;
    QTest::newRow("m1 ps1 same side") << 1 << "V" << "V" << 1 << 500 << 1.0 << 0.0 << 110000.0 << 100.0 << 32767 << 500.0;
    // Mode 1 asks for primary values and the file already holds them, so the ratio 1100 stays out
    // and just the factor 1000 from kV to V applies: 500000.
    QTest::newRow("m1 ps1 kV shown V") << 1 << "kV" << "V" << 1 << 500 << 1.0 << 0.0 << 110000.0 << 100.0 << 32767 << 500.0 * 1000.0;
    QTest::newRow("m1 ps0 V shown kV") << 0 << "V" << "kV" << 1 << 500 << 1.0 << 0.0 << 1.0 << 1.0 << 32767 << 500.0 / 1000.0;
    QTest::newRow("m1 ps0 kA shown A") << 0 << "kA" << "A" << 1 << 500 << 0.01 << 0.0 << 1.0 << 1.0 << 32767 << 500 * 0.01 * 1000.0;
    QTest::newRow("m1 ps0 kV shown kV") << 0 << "kV" << "kV" << 1 << 500 << 0.01 << 0.0 << 1.0 << 1.0 << 32767 << 500 * 0.01;
    // Ratio and unit factor together: 2 V secondary times 1000 is 2000 V primary, shown as 2 kV.
    QTest::newRow("m1 ps2 V shown kV") << 2 << "V" << "kV" << 1 << 2 << 1.0 << 0.0 << 1000.0 << 1.0 << 32767 << 2.0 * 1000.0 / 1.0 / 1000.0;
    QTest::newRow("m1 ps0 A shown A") << 0 << "A" << "A" << 1 << 500 << 0.01 << 0.0 << 1.0 << 1.0 << 32767 << 500 * 0.01;
    QTest::newRow("m1 ps2 to primary") << 2 << "V" << "V" << 1 << 2 << 1.0 << 0.0 << 1000.0 << 1.0 << 32767 << 2.0 * 1000.0 / 1.0;
    // The offset is added before the ratio: (3.5 + 1) * 120 = 540. Adding it afterwards would give
    // 421.
    QTest::newRow("m1 ps2 a b") << 2 << "A" << "A" << 1 << 7 << 0.5 << 1.0 << 600.0 << 5.0 << 32767 << (0.5 * 7 + 1.0) * 600.0 / 5.0;
    // A secondary rating of zero would mean a division by zero; the ratio is left out and the
    // value stays 4.5.
    QTest::newRow("m1 ps2 secondary 0") << 2 << "A" << "A" << 1 << 7 << 0.5 << 1.0 << 600.0 << 0.0 << 32767 << 0.5 * 7 + 1.0;
    // mode 2: secondary values in the shown unit; the factor file unit over
    // shown unit holds for every value of the channel, small or large.
    QTest::newRow("m2 ps0") << 0 << "V" << "V" << 2 << 500 << 1.0 << 0.0 << 110000.0 << 100.0 << 32767 << 500.0;
    QTest::newRow("m2 ps0 kV shown V") << 0 << "kV" << "V" << 2 << 500 << 1.0 << 0.0 << 110000.0 << 100.0 << 32767 << 500.0 * 1000.0;
    QTest::newRow("m2 ps2 same side") << 2 << "V" << "V" << 2 << 2 << 1.0 << 0.0 << 1000.0 << 1.0 << 32767 << 2.0;
    // 500 kV primary over 110000/100: 0.4545 kV secondary, shown 454.5 V.
    QTest::newRow("m2 ps1 kV shown V") << 1 << "kV" << "V" << 2 << 500 << 1.0 << 0.0 << 110000.0 << 100.0 << 32767 << 500.0 * 100.0 / 110000.0 * 1000.0;
    // Values in V stay in V: 0.4545 V is not made 454.5 V.
    QTest::newRow("m2 ps1 V under 1 V stays") << 1 << "V" << "V" << 2 << 500 << 1.0 << 0.0 << 110000.0 << 100.0 << 32767 << 500.0 * 100.0 / 110000.0;
    // Blanks and lower case in the unit are allowed. As file unit and shown unit are the same, the
    // value stays near 0.4545 although it is below one.
    QTest::newRow("m2 ps1 W under 1 W stays") << 1 << " w " << " w " << 2 << 500 << 1.0 << 0.0 << 110000.0 << 100.0 << 32767 << 500.0 * 100.0 / 110000.0;
    // A kV channel whose secondary value is above 1 kV: still in V.
    QTest::newRow("m2 ps1 kV above 1 kV") << 1 << "kV" << "V" << 2 << 2000000 << 1.0 << 0.0 << 110000.0 << 100.0 << 3000000 << 2000000.0 * 100.0 / 110000.0 * 1000.0;
    // The upper limit is raised to 3000000 so that the raw number passes uncut. The result, about
    // 1818 V, stays in V because the size of a value does not choose its unit.
    QTest::newRow("m2 ps1 V large") << 1 << "V" << "V" << 2 << 2000000 << 1.0 << 0.0 << 110000.0 << 100.0 << 3000000 << 2000000.0 * 100.0 / 110000.0;
    // The powers of one result alike, as the unit mode spells them.
    QTest::newRow("m2 ps1 kvar shown Var") << 1 << "kvar" << "Var" << 2 << 500 << 1.0 << 0.0 << 110000.0 << 100.0 << 32767 << 500.0 * 100.0 / 110000.0 * 1000.0;
    QTest::newRow("m2 ps1 KVA shown VA") << 1 << "KVA" << "VA" << 2 << 500 << 1.0 << 0.0 << 110000.0 << 100.0 << 32767 << 500.0 * 100.0 / 110000.0 * 1000.0;
    // 3 * 0.1 is 0.3 kW primary, 0.0003 kW secondary, shown as 0.3 W.
    QTest::newRow("m2 ps1 kW shown W") << 1 << "kW" << "W" << 2 << 3 << 0.1 << 0.0 << 1000.0 << 1.0 << 32767 << 0.3 / 1000.0 * 1000.0;
    QTest::newRow("m2 ps1 kA shown A") << 1 << "kA" << "A" << 2 << 500 << 1.0 << 0.0 << 1200.0 << 5.0 << 32767 << 500.0 * 5.0 / 1200.0 * 1000.0;
    // Shown in the file unit (no unit mode): no factor.
    QTest::newRow("m2 ps1 kvar shown kvar") << 1 << "kvar" << "kvar" << 2 << 500 << 1.0 << 0.0 << 110000.0 << 100.0 << 32767 << 500.0 * 100.0 / 110000.0;
    QTest::newRow("m2 ps1 kV shown kV") << 1 << "kV" << "kV" << 2 << 500 << 1.0 << 0.0 << 110000.0 << 100.0 << 32767 << 500.0 * 100.0 / 110000.0;
    QTest::newRow("m2 ps1 A small") << 1 << "A" << "A" << 2 << 500 << 1.0 << 0.0 << 110000.0 << 100.0 << 32767 << 500.0 * 100.0 / 110000.0;
    QTest::newRow("m2 ps1 a b") << 1 << "A" << "A" << 2 << 300 << 2.0 << 4.0 << 1200.0 << 5.0 << 32767 << (2.0 * 300 + 4.0) * 5.0 / 1200.0;
    // The mirror case of a zero secondary rating: with primary zero the ratio is skipped and 604
    // remains.
    QTest::newRow("m2 ps1 primary 0") << 1 << "V" << "V" << 2 << 300 << 2.0 << 4.0 << 0.0 << 5.0 << 32767 << 2.0 * 300 + 4.0;
    // The lower limit works like the upper one and comes before the ratio: -40000 becomes -32767,
    // then -3276.7.
    QTest::newRow("m2 ps1 limited low") << 1 << "A" << "A" << 2 << -40000 << 1.0 << 0.0 << 10.0 << 1.0 << 32767 << -32767.0 / 10.0;
}

// Runs both directions on every row. The way back has to give the limited raw number, so for a
// sample of 40000 with the limit 32767 the inverse is expected to return 32767, not 40000.
void TestChannels::getValue()
{
    QFETCH(int, ps);
    QFETCH(QString, fileUnit);
    QFETCH(QString, unit);
    QFETCH(int, mode);
    QFETCH(int, raw);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, primary);
    QFETCH(double, secondary);
    QFETCH(int, maxRaw);
    QFETCH(double, expected);

    CAnaChannel ch = MakeChannel(ps, unit, a, b, primary, secondary, raw, -32767, maxRaw);
    ch.m_fileUnit = fileUnit;
    // A start value that no row expects, so a call that returned true without writing the result
    // would fail.
    double value = -999.0;
    QVERIFY(ch.GetValue(0, static_cast<unsigned char>(mode), value));
    // The tolerance is relative for results above one and absolute below. A purely relative one
    // would become too strict close to zero.
    QVERIFY2(std::fabs(value - expected) <= 1e-9 * std::max(1.0, std::fabs(expected)),
             qPrintable(QString("got %1 expected %2").arg(value, 0, 'g', 17).arg(expected, 0, 'g', 17)));
    // The inverse gives the raw number back, whatever the units.
    QVERIFY(std::fabs(ch.ValueToRaw(static_cast<unsigned char>(mode), value)
                      - std::min(std::max(raw, -32767), maxRaw))
            < 1e-6);
}

// An index before the first or after the last sample still returns true and sets the value to 0.
// With a = 2 and b = 1 a raw zero would convert to 1, so the 0 shows that the conversion is not
// applied to a missing sample.
void TestChannels::getValueOutside()
{
    const CAnaChannel ch = MakeChannel(0, "V", 2.0, 1.0, 1.0, 1.0, 5);
    double value = 7.0;
    QVERIFY(ch.GetValue(-1, 1, value));
    QCOMPARE(value, 0.0);
    value = 7.0;
    QVERIFY(ch.GetValue(1, 1, value));
    QCOMPARE(value, 0.0);
}

// RawToValue converts whatever number it is given. 40000 * 0.01 gives 400, where GetValue would
// first cut the same number to 32767 and give 327.67.
void TestChannels::rawToValueNotLimited()
{
    const CAnaChannel ch = MakeChannel(0, "V", 0.01, 0.0, 1.0, 1.0, 0);
    QCOMPARE(ch.RawToValue(1, 40000.0), 400.0);
    QCOMPARE(ch.RawToValue(0, 40000.0), 40000.0);
}

// The expected values undo the chain from the outside in: unit factor first, then the ratio, then
// subtract b and divide by a. Any other order gives wrong numbers as soon as b is not zero.
void TestChannels::valueToRaw_data()
{
    QTest::addColumn<int>("ps");
    QTest::addColumn<QString>("fileUnit");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("primary");
    QTest::addColumn<double>("secondary");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");

    // Mode 0 values are raw numbers already, so a, b and the ratio given here must leave 2000 as
    // it is.
    QTest::newRow("m0 unchanged") << 2 << "V" << "V" << 0 << 2.0 << 1.0 << 1000.0 << 1.0 << 2000.0 << 2000.0;
    QTest::newRow("m1 ps2") << 2 << "V" << "V" << 1 << 1.0 << 0.0 << 1000.0 << 1.0 << 2000.0 << 2.0;
    // Undoes 2 * raw - 1: (19 + 1) / 2 = 10.
    QTest::newRow("m1 ps0 a b") << 0 << "V" << "V" << 1 << 2.0 << -1.0 << 1.0 << 1.0 << 19.0 << 10.0;
    // A value in V of a kV channel: /1000 to kV, then to the primary side.
    QTest::newRow("m2 ps1 kV shown V small") << 1 << "kV" << "V" << 2 << 1.0 << 0.0 << 1000.0 << 1.0 << 0.5 << 0.5 / 1000.0 * 1000.0 / 1.0;
    QTest::newRow("m2 ps1 kV shown V large") << 1 << "kV" << "V" << 2 << 1.0 << 0.0 << 1000.0 << 1.0 << 5000.0 << 5000.0 / 1000.0 * 1000.0;
    // 3 A is 0.003 kA; times 600 / 5 that makes 0.36 kA on the primary side, and a = 1 leaves it
    // as the raw number.
    QTest::newRow("m2 ps1 kA shown A") << 1 << "kA" << "A" << 2 << 1.0 << 0.0 << 600.0 << 5.0 << 3.0 << 3.0 / 1000.0 * 600.0 / 5.0;
    QTest::newRow("m2 ps1 kV shown kV") << 1 << "kV" << "kV" << 2 << 1.0 << 0.0 << 1000.0 << 1.0 << 0.5 << 500.0;
    QTest::newRow("m2 ps1 V no /1000") << 1 << "V" << "V" << 2 << 1.0 << 0.0 << 1000.0 << 1.0 << 0.5 << 500.0;
    // 10 A secondary is 2400 A primary, and (2400 - 4) / 2 = 1198.
    QTest::newRow("m2 ps1 a b") << 1 << "A" << "A" << 2 << 2.0 << 4.0 << 1200.0 << 5.0 << 10.0 << (10.0 * 1200.0 / 5.0 - 4.0) / 2.0;
    QTest::newRow("m1 ps1 no side") << 1 << "A" << "A" << 1 << 2.0 << 4.0 << 1200.0 << 5.0 << 10.0 << (10.0 - 4.0) / 2.0;
    // The unit factor comes off before b: 10 V is 0.01 kV, and (0.01 - 4) / 2 = -1.995. A raw
    // number computed this way is neither rounded nor limited.
    QTest::newRow("m1 ps1 kV shown V") << 1 << "kV" << "V" << 1 << 2.0 << 4.0 << 1200.0 << 5.0 << 10.0 << (10.0 / 1000.0 - 4.0) / 2.0;
    QTest::newRow("m1 ps0 V shown kV") << 0 << "V" << "kV" << 1 << 1.0 << 0.0 << 1.0 << 1.0 << 0.5 << 500.0;
    QTest::newRow("m1 ps0 kA shown A") << 0 << "kA" << "A" << 1 << 0.01 << 0.0 << 1.0 << 1.0 << 5000.0 << 5000.0 / 1000.0 / 0.01;
    QTest::newRow("m1 ps0 kV shown kV") << 0 << "kV" << "kV" << 1 << 0.01 << 0.0 << 1.0 << 1.0 << 5.0 << 500.0;
    // Secondary values asked for from a file that holds secondary values, so the ratio 240 is not
    // used: (10 - 4) / 2 = 3.
    QTest::newRow("m2 ps2 no side") << 2 << "A" << "A" << 2 << 2.0 << 4.0 << 1200.0 << 5.0 << 10.0 << (10.0 - 4.0) / 2.0;
}

void TestChannels::valueToRaw()
{
    QFETCH(int, ps);
    QFETCH(QString, fileUnit);
    QFETCH(QString, unit);
    QFETCH(int, mode);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, primary);
    QFETCH(double, secondary);
    QFETCH(double, value);
    QFETCH(double, expected);
    // The channel's own sample is of no interest here; the number to convert comes from the row.
    CAnaChannel ch = MakeChannel(ps, unit, a, b, primary, secondary, 0);
    ch.m_fileUnit = fileUnit;
    QVERIFY(std::fabs(ch.ValueToRaw(static_cast<unsigned char>(mode), value) - expected)
            <= 1e-9 * std::max(1.0, std::fabs(expected)));
}

void TestChannels::valueRoundTrip_data()
{
    QTest::addColumn<int>("ps");
    QTest::addColumn<int>("mode");
    QTest::newRow("ps0 m1") << 0 << 1;
    QTest::newRow("ps1 m1") << 1 << 1;
    QTest::newRow("ps1 m2") << 1 << 2;
    QTest::newRow("ps2 m1") << 2 << 1;
    QTest::newRow("ps2 m2") << 2 << 2;
}

void TestChannels::valueRoundTrip()
{
    // The two conversions invert each other on every side.
    QFETCH(int, ps);
    QFETCH(int, mode);
    // The factor, the offset, the ratio 240 and the unit factor 1000 all differ from their neutral
    // values, so a step missing in one direction shows up. With m_ps 2 in mode 1, raw 1 becomes
    // (0.25 - 3) * 240 * 1000 = -660000 and has to come back as 1.
    CAnaChannel ch = MakeChannel(ps, "V", 0.25, -3.0, 1200.0, 5.0, 0);
    ch.m_fileUnit = QStringLiteral("kV"); // values in kV, shown in V
    // Covers both default limits, zero and both signs. At zero the result consists of the offset
    // alone.
    for (double raw : {-32767.0, -100.0, 0.0, 1.0, 4095.0}) {
        const double v = ch.RawToValue(static_cast<unsigned char>(mode), raw);
        QVERIFY(std::fabs(ch.ValueToRaw(static_cast<unsigned char>(mode), v) - raw) < 1e-9);
    }
}

// The display code picks the quantity by its hundred: in these rows the 200s give the amplitude,
// 400s the real part, 500s the imaginary part, 600s the angle and 700s the rms. The codes 0, 150
// and 300 give the sample itself.
void TestChannels::showValue_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("ps");
    QTest::addColumn<QString>("fileUnit");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("expected");

    // Channel: raw 40 (limit 32767), a = 2, b = 1, primary 600, secondary 5;
    // phasor at the sample: rms 3, re 90000 (a large real part beside a
    // small imaginary one), im -0.2, angle 0.5 degrees. The offset b shifts
    // the samples but has no fundamental: phasor quantities are a times the
    // phasor's.
    const double a = 2.0, b = 1.0, c = 40.0, R = 3.0, Re = 90000.0, Im = -0.2, G = 0.5;
    const double p = 600.0, s = 5.0;
    QTest::newRow("fresh code 0 m0") << 0 << 0 << "A" << "A" << 0 << c;
    // A sample takes the offset: 2 * 40 + 1 = 81.
    QTest::newRow("code 0 m1") << 0 << 0 << "A" << "A" << 1 << a * c + b;
    QTest::newRow("code 300 m1") << 300 << 0 << "A" << "A" << 1 << a * c + b;
    QTest::newRow("other code 150 m0") << 150 << 0 << "A" << "A" << 0 << c;
    QTest::newRow("amp m0") << 250 << 0 << "A" << "A" << 0 << R * kR2;
    // Twice the peak of rms 3, about 8.485. Adding the offset as for a sample would give 9.485.
    QTest::newRow("amp m1") << 250 << 0 << "A" << "A" << 1 << a * R * kR2;
    QTest::newRow("rms m0") << 750 << 0 << "A" << "A" << 0 << R;
    QTest::newRow("rms m2") << 750 << 0 << "A" << "A" << 2 << a * R;
    QTest::newRow("real m0") << 450 << 0 << "A" << "A" << 0 << Re * kR2;
    QTest::newRow("real m1") << 450 << 0 << "A" << "A" << 1 << a * Re * kR2;
    QTest::newRow("imag m0") << 550 << 0 << "A" << "A" << 0 << Im * kR2;
    QTest::newRow("imag m1") << 550 << 0 << "A" << "A" << 1 << a * Im * kR2;
    QTest::newRow("angle m0") << 650 << 0 << "A" << "A" << 0 << G;
    // The angle is not multiplied by a, because scaling a phasor by a positive factor does not
    // turn it.
    QTest::newRow("angle m1") << 650 << 0 << "A" << "A" << 1 << G;
    // side conversions
    QTest::newRow("rms m2 ps1 A") << 750 << 1 << "A" << "A" << 2 << a * R * s / p;
    QTest::newRow("rms m2 ps1 V stays V") << 750 << 1 << "V" << "V" << 2 << a * R * s / p;
    // 2 * 3 = 6 kV primary, divided by 120 is 0.05 kV, shown as 50 V.
    QTest::newRow("rms m2 ps1 kV shown V") << 750 << 1 << "kV" << "V" << 2 << a * R * s / p * 1000.0;
    // The sample with its offset goes through the same two steps: 81 / 120 * 1000 = 675 W.
    QTest::newRow("sample m2 ps1 kW shown W") << 300 << 1 << "kW" << "W" << 2 << (a * c + b) * s / p * 1000.0;
    QTest::newRow("sample m2 ps1 W stays W") << 300 << 1 << "W" << "W" << 2 << (a * c + b) * s / p;
    // One phasor's parts in one unit: the real part (1500 kV secondary) and
    // the imaginary part (0.007 kV) both in V.
    QTest::newRow("real m2 ps1 kV shown V") << 450 << 1 << "kV" << "V" << 2 << a * Re * kR2 * s / p * 1000.0;
    QTest::newRow("imag m2 ps1 kV shown V") << 550 << 1 << "kV" << "V" << 2 << a * Im * kR2 * s / p * 1000.0;
    QTest::newRow("real m2 ps1 V stays V") << 450 << 1 << "V" << "V" << 2 << a * Re * kR2 * s / p;
    QTest::newRow("imag m2 ps1 V stays V") << 550 << 1 << "V" << "V" << 2 << a * Im * kR2 * s / p;
    QTest::newRow("real m1 ps1 kV shown V in V") << 450 << 1 << "kV" << "V" << 1 << a * Re * kR2 * 1000.0;
    QTest::newRow("rms m1 V shown kV") << 750 << 0 << "V" << "kV" << 1 << a * R / 1000.0;
    QTest::newRow("amp m1 kA shown A") << 250 << 0 << "kA" << "A" << 1 << a * R * kR2 * 1000.0;
    QTest::newRow("angle m1 V shown kV stays") << 650 << 0 << "V" << "kV" << 1 << G;
    // From secondary to primary the ratio multiplies: about 8.485 * 120 = 1018.2.
    QTest::newRow("amp m1 ps2") << 250 << 2 << "A" << "A" << 1 << (a * R * kR2) * p / s;
    QTest::newRow("imag m1 ps2") << 550 << 2 << "A" << "A" << 1 << a * Im * kR2 * p / s;
    QTest::newRow("amp m2 ps2 no side") << 250 << 2 << "A" << "A" << 2 << a * R * kR2;
    QTest::newRow("angle m1 ps2 stays") << 650 << 2 << "A" << "A" << 1 << G;
    // An angle is in degrees on every side: no ratio and no x1000.
    QTest::newRow("angle m2 ps1 kV stays") << 650 << 1 << "kV" << "V" << 2 << G;
    // Code 699 is the last of the angle codes, which checks the upper end of that range.
    QTest::newRow("angle m2 ps1 A stays") << 699 << 1 << "A" << "A" << 2 << G;
}

void TestChannels::showValue()
{
    QFETCH(int, code);
    QFETCH(int, ps);
    QFETCH(QString, fileUnit);
    QFETCH(QString, unit);
    QFETCH(int, mode);
    QFETCH(double, expected);

    CAnaChannel ch = MakeChannel(ps, unit, 2.0, 1.0, 600.0, 5.0, 40);
    ch.m_fileUnit = fileUnit;
    // Two samples, with the tested one at index 1. The entries at index 0 are decoys: 7 and 9 lead
    // to none of the expected results, so reading the wrong position fails.
    ch.m_raw = {7, 40};
    ch.m_rms = {9.0, 3.0};
    ch.m_re = {9.0, 90000.0};
    ch.m_im = {9.0, -0.2};
    ch.m_angle = {9.0, 0.5};
    ch.m_showMode = code;
    double value = -999.0;
    // The return value is 1.0 in every row; the result itself comes back through the last
    // parameter.
    QCOMPARE(ch.GetShowValue(1, static_cast<unsigned char>(mode), value), 1.0);
    QVERIFY2(std::fabs(value - expected) <= 1e-9 * std::max(1.0, std::fabs(expected)),
             qPrintable(QString("got %1 expected %2").arg(value, 0, 'g', 17).arg(expected, 0, 'g', 17)));
}

// The channel has one sample, so index 1 lies just past the end and -1 before the start. Both give
// 0 with the usual return value of 1.0. The last two calls use a valid index, but the rms series
// is still empty and must not be read.
void TestChannels::showValueOutsideAndUnprepared()
{
    CAnaChannel ch = MakeChannel(0, "A", 2.0, 1.0, 1.0, 1.0, 40);
    ch.m_showMode = 750;
    double value = -1.0;
    QCOMPARE(ch.GetShowValue(1, 0, value), 1.0);
    QCOMPARE(value, 0.0);
    value = -1.0;
    QCOMPARE(ch.GetShowValue(-1, 1, value), 1.0);
    QCOMPARE(value, 0.0);
    // Phasor series not sized yet: the phasor is taken as zero.
    value = -1.0;
    QCOMPARE(ch.GetShowValue(0, 0, value), 1.0);
    QCOMPARE(value, 0.0);
    QCOMPARE(ch.GetShowValue(0, 1, value), 1.0);
    QCOMPARE(value, 0.0); // a * 0: the offset b has no fundamental
}

// For quantities stored as a series, the lower end comes from the smallest entry of that series,
// so the negative number is placed at a different position in some of them.
void TestChannels::minValue_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("expected");
    // rms {-1, 2}, re {-2, 1}, im {3, -0.5}, raw {-7, 3}
    QTest::newRow("amplitude") << 220 << -1.0 * kR2 * kR2;
    QTest::newRow("rms") << 700 << -1.0;
    QTest::newRow("real") << 400 << -2.0 * kR2;
    // 599 is the last code of the imaginary part. The smallest entry there is the second one,
    // -0.5, so looking just at the first would miss it.
    QTest::newRow("imag") << 599 << -0.5 * kR2;
    // The angle's lower end is fixed at -180 degrees, whatever the series hold.
    QTest::newRow("angle") << 600 << -180.0;
    QTest::newRow("300s use rms") << 350 << -1.0;
    QTest::newRow("other uses raw") << 0 << -7.0;
}

void TestChannels::minValue()
{
    QFETCH(int, code);
    QFETCH(double, expected);
    CAnaChannel ch;
    ch.m_raw = {-7, 3};
    ch.m_rms = {-1.0, 2.0};
    ch.m_re = {-2.0, 1.0};
    ch.m_im = {3.0, -0.5};
    ch.m_showMode = code;
    // The 123.0 passed in appears in none of the expected results, which depend on the series and
    // the code alone.
    QVERIFY(std::fabs(ch.GetMinValue(1, 123.0) - expected) < 1e-12);

    // Nothing below zero: the lower end is 0 (angle excepted).
    CAnaChannel positive;
    // The series hold positive numbers now. A smallest sample of 3 must not become the lower end;
    // the range has to reach down to 0.
    positive.m_raw = {3, 5};
    positive.m_rms = {1.0};
    positive.m_re = {1.0};
    positive.m_im = {1.0};
    positive.m_showMode = code;
    QCOMPARE(positive.GetMinValue(0, 0.0), code == 600 ? -180.0 : 0.0);
}

void TestChannels::maxAbs()
{
    // A channel without samples gives 0 and no read from an empty series.
    CAnaChannel ch;
    QCOMPARE(ch.GetMaxAbs(0, 0.0), 0.0);
    ch.m_raw = {3, -40000, 5};
    // m_max is set far below the samples to show that the search uses the stored numbers and not
    // the limited ones.
    ch.m_max = 100; // not limited
    QCOMPARE(ch.GetMaxAbs(2, 9.0), 40000.0);
    // The smallest int has no positive counterpart in int. The magnitude has to be formed in a
    // wider type, or the negation would overflow and the result could not be 2147483648.
    ch.m_raw = {std::numeric_limits<int>::min(), 1};
    QCOMPARE(ch.GetMaxAbs(0, 0.0), 2147483648.0);
}

// Units are matched without regard to case or surrounding blanks: " KV " gives 10 just as "kV"
// would. 0 stands for a unit that is not recognised, including the empty one.
void TestChannels::unitType_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("type");
    QTest::newRow("blank KV") << " KV " << 10;
    QTest::newRow("kV/m") << "kV/m" << 0;
    QTest::newRow("v") << "v" << 11;
    QTest::newRow("kA") << "kA" << 12;
    QTest::newRow("A") << "A" << 13;
    QTest::newRow("kW") << "kW" << 14;
    QTest::newRow("W") << "W" << 15;
    QTest::newRow("VA") << "VA" << 16;
    QTest::newRow("kVA") << "kVA" << 17;
    QTest::newRow("var") << "var" << 18;
    QTest::newRow("KVar") << "KVar" << 19;
    QTest::newRow("Hz") << "Hz" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("Amps") << "Amps" << 13;
    // "mA" gets the same type as "A". The type tells the kind of quantity here and does not record
    // the thousandth.
    QTest::newRow("mA") << "mA" << 13;
    QTest::newRow("Volts") << "Volts" << 11;
    // The Cyrillic letters look like Latin ones but are different characters, so a comparison with
    // Latin text alone would not find them. The file has to stay UTF-8 for these rows to mean what
    // they show.
    QTest::newRow("Cyrillic A") << QString::fromUtf8("А") << 13;
    QTest::newRow("Cyrillic kV") << QString::fromUtf8("кВ") << 10;
    // A unit with a slash is not refused in general: this one counts as volts, type 11, while
    // "kV/m" above has no type.
    QTest::newRow("Cyrillic V/kV") << QString::fromUtf8("В/кВ") << 11;
}

void TestChannels::unitType()
{
    QFETCH(QString, unit);
    QFETCH(int, type);
    CAnaChannel ch;
    ch.m_unit = unit;
    // The cast gives both sides of QCOMPARE the same type, which the macro requires.
    QCOMPARE(int(ch.GetUnitType()), type);
}

// Phases are numbered 1, 2 and 3 for A, B and C, with 0 for none. The name is searched without
// regard to case, and the configuration's own phase field takes precedence when it is usable.
void TestChannels::phaseFromName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("field"); // the configuration's phase field
    QTest::addColumn<int>("phase");
    QTest::newRow("UA1") << "UA1" << "" << 1;
    QTest::newRow("Ib") << "Ib" << "" << 2;
    QTest::newRow("3I0") << "3I0" << "" << 0;
    // The "b" of "Bus" decides here, although the name is not meant as a phase. Names like this
    // are why the field is looked at first.
    QTest::newRow("Bus volt") << "Bus volt" << "" << 2;
    QTest::newRow("Uc") << "Uc" << "" << 3;
    QTest::newRow("IC line") << "IC line" << "" << 3; // "ic" is found before the single letters
    QTest::newRow("cab") << "cab" << "" << 1;          // "a" before "b" and "c"
    QTest::newRow("xyz") << "xyz" << "" << 0;
    // A field of exactly A, B or C decides over the name.
    QTest::newRow("BUS2 C volts, field C") << "BUS2 C volts" << "C" << 3;
    // Without the field the "b" in "BUS2" is found before the "C" is considered, giving 2 where
    // the row before it gives 3.
    QTest::newRow("BUS2 C volts, no field") << "BUS2 C volts" << "" << 2;
    QTest::newRow("Ua, field c") << "Ua" << "c" << 3;
    // The field is trimmed and may be lower case; the name has no phase letter, so the 2 can come
    // from nowhere else.
    QTest::newRow("xyz, field b with blanks") << "xyz" << " b " << 2;
    QTest::newRow("Uc, field A") << "Uc" << "A" << 1;
    // Any other field leaves the name rule in charge.
    QTest::newRow("Uc, field N") << "Uc" << "N" << 3;
    // "AB" begins with a valid letter but is not exactly one, so it is ignored and the name gives
    // 2.
    QTest::newRow("Ub, field AB") << "Ub" << "AB" << 2;
    QTest::newRow("xyz, field 1") << "xyz" << "1" << 0;
}

void TestChannels::phaseFromName()
{
    QFETCH(QString, name);
    QFETCH(QString, field);
    QFETCH(int, phase);
    CAnaChannel ch;
    // 9 is not a possible result. The rows that expect 0 therefore prove that the phase number is
    // reset and not merely left alone.
    ch.m_phaseNo = 9;
    ch.m_name = name;
    ch.m_phase = field;
    ch.SetPhaseFromName();
    QCOMPARE(ch.m_phaseNo, phase);
}

// There are two kinds of copy. Assignment and CopyTo transfer the description, the factors and the
// samples but leave the target's phase number, phasor series, extra series and display code alone.
// The copy constructor takes over everything.
void TestChannels::assignmentAndCopy()
{
    CAnaChannel src = MakeChannel(1, "kV", 0.5, 2.0, 110000.0, 100.0, 12);
    src.m_index = 4;
    src.m_name = "Ua";
    src.m_phase = "A";
    src.m_circuit = "L1";
    // Differs from the shown unit "kV", so mixing up the two unit fields in a copy would be
    // noticed.
    src.m_fileUnit = "V";
    src.m_skew = 0.25;
    src.m_phaseNo = 1;
    src.m_re = {1.0};
    src.m_im = {2.0};
    src.m_rms = {3.0};
    src.m_angle = {4.0};
    src.m_hasPhasor = true;
    src.m_hasExtra = true;
    src.m_extra = {5.0};
    src.m_showMode = 250;

    CAnaChannel dst;
    // The target gets values of its own, different from the source's, for the members that have to
    // survive the assignment.
    dst.m_phaseNo = 3;
    dst.m_rms = {8.0, 8.0};
    dst.m_showMode = 700;
    dst = src;
    QCOMPARE(dst.m_index, 4);
    QCOMPARE(dst.m_name, QString("Ua"));
    QCOMPARE(dst.m_phase, QString("A"));
    QCOMPARE(dst.m_circuit, QString("L1"));
    QCOMPARE(dst.m_unit, QString("kV"));
    QCOMPARE(dst.m_fileUnit, QString("V"));
    QCOMPARE(dst.m_a, 0.5);
    QCOMPARE(dst.m_b, 2.0);
    QCOMPARE(dst.m_skew, 0.25);
    QCOMPARE(dst.m_primary, 110000.0);
    QCOMPARE(dst.m_secondary, 100.0);
    QCOMPARE(int(dst.m_ps), 1);
    // The braces make a vector with the single element 12. Round brackets would make twelve zeros.
    QCOMPARE(dst.m_raw, QVector<int>{12});
    QCOMPARE(dst.m_valid, QBitArray(1, true));
    // kept
    QCOMPARE(dst.m_phaseNo, 3);
    // The outer brackets keep the macro from splitting its arguments at the comma inside the
    // braces.
    QCOMPARE(dst.m_rms, (QVector<double>{8.0, 8.0}));
    QVERIFY(dst.m_re.isEmpty());
    QVERIFY(!dst.m_hasPhasor);
    QVERIFY(!dst.m_hasExtra);
    QVERIFY(dst.m_extra.isEmpty());
    QCOMPARE(dst.m_showMode, 700);

    CAnaChannel viaCopyTo;
    viaCopyTo.m_showMode = 600;
    src.CopyTo(viaCopyTo);
    QCOMPARE(viaCopyTo.m_name, QString("Ua"));
    QCOMPARE(viaCopyTo.m_showMode, 600);
    QVERIFY(viaCopyTo.m_angle.isEmpty());

    // Made from the same source as the assignment above, so the differences between the two
    // results come from the way of copying alone.
    const CAnaChannel copy(src);
    QCOMPARE(copy.m_phaseNo, 1);
    QCOMPARE(copy.m_re, QVector<double>{1.0});
    QCOMPARE(copy.m_im, QVector<double>{2.0});
    QCOMPARE(copy.m_rms, QVector<double>{3.0});
    QCOMPARE(copy.m_angle, QVector<double>{4.0});
    QVERIFY(copy.m_hasPhasor);
    QVERIFY(copy.m_hasExtra);
    QCOMPARE(copy.m_extra, QVector<double>{5.0});
    QCOMPARE(copy.m_showMode, 250);
    QCOMPARE(copy.m_raw, QVector<int>{12});
}

// Both ends of the range belong to it: 1 to 4 yields four samples. The validity bits move along
// with their samples, so source bits 1 and 3 become bits 0 and 2.
void TestChannels::subRange()
{
    CAnaChannel src;
    src.m_raw = {0, 10, 20, 30, 40, 50};
    src.m_valid = QBitArray(6);
    src.m_valid.setBit(1);
    src.m_valid.setBit(3);

    CAnaChannel out;
    // Old contents in the target show that its samples are replaced and not appended to, while its
    // name stays as it was.
    out.m_raw = {99};
    out.m_valid = QBitArray(1, true);
    out.m_name = "kept";
    src.GetSubRange(out, 1, 4);
    QCOMPARE(out.m_raw, (QVector<int>{10, 20, 30, 40}));
    QCOMPARE(out.m_valid.size(), 4);
    QVERIFY(out.m_valid.testBit(0));
    QVERIFY(!out.m_valid.testBit(1));
    QVERIFY(out.m_valid.testBit(2));
    QVERIFY(!out.m_valid.testBit(3));
    QCOMPARE(out.m_name, QString("kept"));

    // An unusable range leaves the target as it was. A range of a single sample counts as unusable
    // too, since a has to be below b.
    const QVector<int> before = out.m_raw;
    src.GetSubRange(out, 2, 2);  // a == b
    src.GetSubRange(out, 2, 6);  // b == count
    src.GetSubRange(out, -1, 3); // a < 0
    src.GetSubRange(out, 4, 3);  // a > b
    QCOMPARE(out.m_raw, before);

    // The largest range allowed: b may be at most the number of samples minus one.
    src.GetSubRange(out, 0, 5);
    QCOMPARE(out.m_raw, src.m_raw);
}

void TestChannels::detach()
{
    CAnaChannel a;
    a.m_raw = {1, 2, 3};
    a.m_valid = QBitArray(3, true);
    CAnaChannel b(a);
    // Qt containers share their storage after a copy until one side writes. This confirms the
    // starting point; without it the checks after Detach would prove nothing.
    QVERIFY(!b.m_raw.isDetached());
    b.Detach();
    // Checked before the first write, because writing through the non-const operator[] would
    // separate the storage by itself and hide a Detach that did nothing.
    QVERIFY(b.m_raw.isDetached());
    QVERIFY(b.m_valid.isDetached());
    b.m_raw[0] = 100;
    b.m_valid.clearBit(0);
    QCOMPARE(a.m_raw.at(0), 1);
    QVERIFY(a.m_valid.testBit(0));

    CDgtChannel d;
    // The length is given because the data starts with a zero byte; read as a C string it would be
    // empty.
    d.m_values = QByteArray("\x00\x01", 2);
    CDgtChannel e(d);
    e.Detach();
    QVERIFY(e.m_values.isDetached());
    e.m_values[0] = 1;
    QCOMPARE(int(d.m_values.at(0)), 0);
}

void TestChannels::takeUnfilledSamples_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("a few") << 9;
    // Over a megabyte: storage rounded up to whole large pages.
    QTest::newRow("long") << 300000;
}

// A computation takes room for n samples, then writes each once: the
// samples it reads back are the ones it wrote, every one has a value, and a
// copy of the channel that shared the old samples keeps them.
void TestChannels::takeUnfilledSamples()
{
    QFETCH(int, n);
    CAnaChannel before;
    before.m_raw = {7, 8, 9};
    before.m_valid = QBitArray(3, true);
    // One old sample is marked as missing. If the old validity bits were carried over, the count
    // of valid samples below would come out too low.
    before.m_valid.clearBit(1);
    CAnaChannel channel(before);

    // The pointer gives direct access to the channel's own storage. It has to be used before the
    // vector is resized or copied and written again, since either may move the samples elsewhere.
    int* raw = FreshSeries::TakeUnfilledSamples(channel, n);
    // Zero samples give a null pointer. The write loop below then runs zero times and does not
    // touch it.
    QCOMPARE(raw == nullptr, n == 0);
    QCOMPARE(channel.m_raw.size(), n);
    QCOMPARE(channel.m_valid.size(), n);
    // All samples are marked valid before one of them is written, so the caller has to fill every
    // position before anything reads it.
    QCOMPARE(channel.m_valid.count(true), n);
    if (n > 0) {
        // constData reads the address without separating shared storage. The plain data() could
        // move the samples and spoil the comparison it is meant to serve.
        QCOMPARE(static_cast<const int*>(raw), channel.m_raw.constData());
        QVERIFY(channel.m_raw.isDetached());
    }
    // 3 * i - 1 gives -1, 2, 5 and so on, a different number at every position, so a shifted or
    // repeated write is found on reading back.
    for (int i = 0; i < n; ++i)
        raw[i] = 3 * i - 1;
    for (int i = 0; i < n; ++i) {
        QVERIFY(channel.HasValue(i));
        QCOMPARE(channel.m_raw.at(i), 3 * i - 1);
    }
    // The index just past the end has no value. For n = 0 this is index 0 of an empty channel.
    QVERIFY(!channel.HasValue(n));

    // The earlier channel shared its storage with the copy, so this would fail if the new samples
    // had been written in place.
    QCOMPARE(before.m_raw, QVector<int>({7, 8, 9}));
    QCOMPARE(before.m_valid.size(), 3);
    QVERIFY(before.m_valid.testBit(0) && !before.m_valid.testBit(1) && before.m_valid.testBit(2));
}

// Just the byte 1 counts as operated; 0 and 2 do not. One such byte at any position is enough, and
// an empty series is not operated.
void TestChannels::dgtOperated_data()
{
    QTest::addColumn<QByteArray>("values");
    QTest::addColumn<bool>("operated");
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("zeros and twos") << QByteArray("\x00\x02\x02\x00", 4) << false;
    QTest::newRow("one at end") << QByteArray("\x00\x00\x01", 3) << true;
    QTest::newRow("one first") << QByteArray("\x01\x00", 2) << true;
}

void TestChannels::dgtOperated()
{
    QFETCH(QByteArray, values);
    QFETCH(bool, operated);
    CDgtChannel ch;
    // Starts from the opposite of the expected result, so UpdateOperated has to write the flag in
    // both directions and can't merely set it.
    ch.m_operated = !operated;
    ch.m_values = values;
    ch.UpdateOperated();
    QCOMPARE(ch.m_operated, operated);
}

void TestChannels::dgtHeaderAndRange()
{
    CDgtChannel fresh;
    QCOMPARE(fresh.m_index, 0);
    QCOMPARE(int(fresh.m_normalState), 0);
    QVERIFY(!fresh.m_operated);
    QVERIFY(fresh.m_values.isEmpty());

    CDgtChannel src;
    src.m_index = 7;
    src.m_name = "Trip";
    src.m_phase = "B";
    src.m_circuit = "L2";
    src.m_normalState = 1;
    src.m_values = QByteArray("\x00\x01\x01\x00\x01", 5);
    // Source and target hold different flags, which shows below that copying the header leaves the
    // target's flag as it is.
    src.m_operated = false;

    CDgtChannel out;
    out.m_values = "abc";
    out.m_operated = true;
    src.CopyHeaderTo(out);
    QCOMPARE(out.m_index, 7);
    QCOMPARE(out.m_name, QString("Trip"));
    QCOMPARE(out.m_phase, QString("B"));
    QCOMPARE(out.m_circuit, QString("L2"));
    QCOMPARE(int(out.m_normalState), 1);
    // The old bytes are dropped with the header copy, so samples of another channel can't end up
    // under the new name.
    QVERIFY(out.m_values.isEmpty());
    QVERIFY(out.m_operated);

    src.GetSubRange(out, 1, 3);
    // Positions 1 to 3 with both ends included: 1, 1, 0.
    QCOMPARE(out.m_values, QByteArray("\x01\x01\x00", 3));
    // Same rule as for analog channels: equal ends, or an end equal to the count of five, leave
    // the target unchanged.
    src.GetSubRange(out, 3, 3);
    src.GetSubRange(out, 3, 5);
    QCOMPARE(out.m_values, QByteArray("\x01\x01\x00", 3));

    // Unlike the header copy, a full copy brings the samples along.
    CDgtChannel copy = src;
    QCOMPARE(copy.m_values, src.m_values);
    QCOMPARE(copy.m_name, src.m_name);
    CDgtChannel assigned;
    assigned = src;
    QCOMPARE(assigned.m_index, 7);
    QCOMPARE(int(assigned.m_normalState), 1);
}

QUILL_TEST_MAIN(TestChannels)
#include "tst_canachannel.moc"
