/*
 * Checks the arithmetic behind the analogue axis column by calling its layout and zoom functions
 * directly, with no widget or painting involved. A channel or a fixture record is set up by hand,
 * one function is called, and its return value is compared with a figure worked out beforehand.
 * The cases lean on the limits: empty records, positions outside the data, NaN, stale selections,
 * exhausted group numbers. Each test builds its own data, so no test depends on another having run
 * first.
 */
#include <QtTest>
#include <cmath>

#include "anaaxislayout.h"
#include "quilltest.h"
#include "waveviewfixture.h"
#include "zoomrules.h"

using namespace AnaAxisLayout;

// Qt Test runs the private slots as tests and pairs them by name: a slot X_data fills a table, and
// X then runs once per row, reading the columns with QFETCH. A renamed test must keep its _data
// partner in step, and the type in QFETCH must be the one given to addColumn.
class TestAnaAxisShowLayout : public QObject
{
    Q_OBJECT
private slots:
    void rowTexts();
    void cursorSample_data();
    void cursorSample();
    void valueTextInTheValueModes_data();
    void valueTextInTheValueModes();
    void valueNumber_data();
    void valueNumber();
    void highlightedChannel_data();
    void highlightedChannel();
    void hitRowByChannelIndex();
    void rowsOfThreeChannels();
    void freeGroup_data();
    void freeGroup();
    void freeGroupBeyond2047();
    void dropGroup();
    void printedBands();
    void wheelZoom_data();
    void wheelZoom();
    void scaleRule();
};

// The two texts differ in where the space goes: in front for the row text, behind for the width
// text. An empty unit keeps its brackets.
void TestAnaAxisShowLayout::rowTexts()
{
    CAnaChannel c;
    c.m_name = QStringLiteral("Ua");
    c.m_unit = QStringLiteral("V");
    QCOMPARE(RowText(c), QStringLiteral(" Ua[V]"));
    QCOMPARE(NameWidthText(c), QStringLiteral("Ua[V] "));
    c.m_unit.clear();
    QCOMPARE(RowText(c), QStringLiteral(" Ua[]"));
}

void TestAnaAxisShowLayout::cursorSample_data()
{
    QTest::addColumn<double>("position");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("sample");
    QTest::newRow("fraction dropped") << 123.1 << 200 << 123;
    QTest::newRow("just below the next") << 123.99 << 200 << 123;
    QTest::newRow("beyond the last") << 500.1 << 200 << 199;
    QTest::newRow("at the last") << 199.1 << 200 << 199;
    // Positions are held within 0..total - 1, so -3.5 gives the first sample, just as 500.1 of 200
    // gives 199.
    QTest::newRow("negative") << -3.5 << 200 << 0;
    // The result is 0 here although sample 0 does not exist, so a caller cannot take it as a valid
    // index without checking the total.
    QTest::newRow("no samples") << 10.0 << 0 << 0;
    // NaN fails every ordered comparison and has no defined conversion to int, so it needs its own
    // answer, the first sample.
    QTest::newRow("not a number") << std::nan("") << 200 << 0;
}

void TestAnaAxisShowLayout::cursorSample()
{
    QFETCH(double, position);
    QFETCH(int, total);
    QFETCH(int, sample);
    QCOMPARE(CursorSample(position, total), sample);
}

void TestAnaAxisShowLayout::valueTextInTheValueModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("position");
    QTest::addColumn<QString>("expected");
    // Raw sample i is 3 * i - 100; a = 0.1, b = 0.5, ratios 600 / 5 with
    // primary values in the file, unit A (no kilo step). Sample 123: raw
    // 269, primary 0.1 * 269 + 0.5 = 27.4, secondary 27.4 * 5 / 600 =
    // 0.22833 (three significant digits below 1); sample 199: raw 497;
    // sample 0: primary -9.5.
    QTest::newRow("raw at 123.1") << 0 << 123.1 << "[269.00]";
    QTest::newRow("primary at 123.1") << 1 << 123.1 << "[27.40]";
    QTest::newRow("secondary at 123.1") << 2 << 123.1 << "[0.228]";
    QTest::newRow("raw beyond the end") << 0 << 1e6 << "[497.00]";
    QTest::newRow("primary at 0") << 1 << 0.1 << "[-9.50]";
    // Sample 50 is stored without a value: a dash in every mode.
    const QString dash = QStringLiteral("[") + QChar(0x2014) + QStringLiteral("]");
    // Position 50.5 is cut to sample 50, the one without a value.
    QTest::newRow("no value, primary") << 1 << 50.5 << dash;
    QTest::newRow("no value, raw") << 0 << 50.0 << dash;
}

void TestAnaAxisShowLayout::valueTextInTheValueModes()
{
    QFETCH(int, mode);
    QFETCH(double, position);
    QFETCH(QString, expected);
    CAnaChannel c;
    c.m_name = QStringLiteral("Ia");
    c.m_unit = QStringLiteral("A");
    c.m_a = 0.1;
    c.m_b = 0.5;
    c.m_primary = 600.0;
    c.m_secondary = 5.0;
    c.m_ps = 1;
    c.m_min = -99999;
    c.m_max = 99999;
    c.m_showMode = 300;
    for (int i = 0; i < 200; ++i)
        c.m_raw.append(3 * i - 100);
    c.m_valid = QBitArray(200, true);
    // The raw number stays stored: 3 * 50 - 100 = 50. A ValueText that ignored the validity bit
    // would show [50.00] instead of the dash.
    c.m_valid.clearBit(50);
    QCOMPARE(ValueText(c, position, 200, mode), expected);
}

void TestAnaAxisShowLayout::valueNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // Two decimals from 1 up; below 1 three significant digits, at most six
    // decimals.
    QTest::newRow("zero") << 0.0 << "0.00";
    QTest::newRow("12.5") << 12.5 << "12.50";
    // The rule goes by magnitude: a negative number beyond -1 also gets two decimals.
    QTest::newRow("-261.594") << -261.594 << "-261.59";
    QTest::newRow("0.5") << 0.5 << "0.500";
    // The first significant digit is the third decimal, so three digits need five decimals.
    QTest::newRow("kilo-ohms 0.0012") << 0.0012 << "0.00120";
    QTest::newRow("-0.05") << -0.05 << "-0.0500";
    // Three digits would need eleven decimals; the limit of six leaves only zeros.
    QTest::newRow("tiny") << 2e-9 << "0.000000";
}

void TestAnaAxisShowLayout::valueNumber()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(ValueNumber(value), expected);
}

// With channels present there is always a highlighted one: no selection falls back to the first,
// one past the end to the last. An empty record gives -1, even when an old selection is still set.
void TestAnaAxisShowLayout::highlightedChannel_data()
{
    QTest::addColumn<int>("selection");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("highlighted");
    QTest::newRow("none selected") << -1 << 3 << 0;
    QTest::newRow("second") << 1 << 3 << 1;
    QTest::newRow("beyond") << 7 << 3 << 2;
    QTest::newRow("no channels") << -1 << 0 << -1;
    QTest::newRow("no channels, stale selection") << 2 << 0 << -1;
}

void TestAnaAxisShowLayout::highlightedChannel()
{
    QFETCH(int, selection);
    QFETCH(int, count);
    QFETCH(int, highlighted);
    QCOMPARE(HighlightedChannel(selection, count), highlighted);
}

void TestAnaAxisShowLayout::hitRowByChannelIndex()
{
    // Two channels named Ua share group 0 (band 0..60, rows at 12 and 30),
    // Ia2 has group 1 (band 60..120, row at 81).
    auto record = Fixture::Record({QStringLiteral("Ua"), QStringLiteral("Ua"),
                                   QStringLiteral("Ia2")});
    CWaveShowAttr& attr = record->m_showAttr;
    attr.m_anaGroup[1] = 0;
    attr.m_anaGroup[2] = 1;
    attr.m_minBandHeight = 18;
    attr.m_leftMargin = 100;
    QCOMPARE(HitRow(attr, 3, 20), 0);
    // The result is the channel's index, not its group or name: both rows lie in group 0 and both
    // channels are named Ua.
    QCOMPARE(HitRow(attr, 3, 40), 1);
    QCOMPARE(HitRow(attr, 3, 90), 2);
    // Row edges are outside (strict containment) and gaps hit nothing.
    QCOMPARE(HitRow(attr, 3, 12), -1);
    QCOMPARE(HitRow(attr, 3, 5), -1);
    // Both bands together end at 120, so 200 is below everything.
    QCOMPARE(HitRow(attr, 3, 200), -1);
    // A row narrower than the test point's x = 5 is never hit.
    attr.m_leftMargin = 5;
    QCOMPARE(HitRow(attr, 3, 20), -1);
}

void TestAnaAxisShowLayout::rowsOfThreeChannels()
{
    // A 60-pixel band of three channels with 18-pixel rows: rows at top + 3,
    // top + 21 and top + 39 (30 - 27 = 3).
    auto record = Fixture::Record({QStringLiteral("A"), QStringLiteral("B"),
                                   QStringLiteral("C"), QStringLiteral("D")});
    // B, C and D all move to group 1, which leaves A alone in the first band.
    CWaveShowAttr& attr = record->m_showAttr;
    attr.m_anaGroup[1] = 1;
    attr.m_anaGroup[2] = 1;
    attr.m_anaGroup[3] = 1;
    attr.m_minBandHeight = 18;
    attr.m_leftMargin = 100;
    // Band 1 starts at 60.
    QCOMPARE(HitRow(attr, 4, 60 + 3 + 9), 1);
    QCOMPARE(HitRow(attr, 4, 60 + 21 + 9), 2);
    QCOMPARE(HitRow(attr, 4, 60 + 39 + 9), 3);
    QCOMPARE(HitRow(attr, 4, 60 + 3), -1);
    QCOMPARE(HitRow(attr, 4, 60 + 4), 1);
    // The last row covers pixels 99 to 116. Its edge pixels do not count, so 115 still hits and
    // 116 does not.
    QCOMPARE(HitRow(attr, 4, 60 + 55), 3);
    QCOMPARE(HitRow(attr, 4, 60 + 56), -1);
}

// The answer is the smallest number no channel carries: a gap is filled before the numbering is
// extended, and repeated numbers count once.
void TestAnaAxisShowLayout::freeGroup_data()
{
    QTest::addColumn<QVector<int>>("groups");
    QTest::addColumn<int>("free");
    QTest::newRow("0 1 3 in use") << QVector<int>{0, 1, 3, 3} << 2;
    QTest::newRow("0 1 2 in use") << QVector<int>{0, 1, 2} << 3;
    QTest::newRow("only 5") << QVector<int>{5, 5} << 0;
    QTest::newRow("no channels") << QVector<int>{} << 0;
}

void TestAnaAxisShowLayout::freeGroup()
{
    QFETCH(QVector<int>, groups);
    QFETCH(int, free);
    QStringList names;
    for (int i = 0; i < groups.size(); ++i)
        names << QStringLiteral("C%1").arg(i);
    auto record = Fixture::Record(names);
    // The fixture hands out groups of its own, so the wanted ones are written after the record is
    // made.
    for (int i = 0; i < groups.size(); ++i)
        record->m_showAttr.m_anaGroup[i] = groups.at(i);
    QCOMPARE(FreeGroup(*record), free);
}

void TestAnaAxisShowLayout::freeGroupBeyond2047()
{
    // Every group number 0..2047 taken: there is no group of its own.
    QStringList names;
    for (int i = 0; i < CWaveShowAttr::MaxChannels; ++i)
        names << QStringLiteral("C%1").arg(i);
    auto record = Fixture::Record(names, {}, 4);
    QCOMPARE(record->MaxAnalogGroup(), 2047);
    // A caller must test for -1 before using the result as an array index.
    QCOMPARE(FreeGroup(*record), -1);
    // One number freed below the largest is found again.
    record->m_showAttr.m_anaGroup[100] = 0;
    // Channel 100 now shares group 0, so nobody carries number 100.
    QCOMPARE(FreeGroup(*record), 100);
}

void TestAnaAxisShowLayout::dropGroup()
{
    auto record = Fixture::Record({QStringLiteral("A"), QStringLiteral("B"),
                                   QStringLiteral("C")});
    CWaveShowAttr& attr = record->m_showAttr;
    attr.m_anaGroup[2] = 3; // groups 0, 1, 3
    // Indexed by group number, not by position on screen. Entries left unset are null rectangles
    // and contain no point.
    QVector<QRect> rects(CWaveShowAttr::MaxChannels);
    rects[0] = QRect(0, 0, 100, 60);
    rects[1] = QRect(0, 60, 100, 60);
    rects[3] = QRect(0, 120, 100, 60);
    rects[2] = QRect(0, 180, 100, 60); // stale: no channel carries group 2
    QCOMPARE(DropGroup(*record, rects.constData(), QPoint(50, 70)), 1);
    // The group number 3 comes back, not the index 2 of the channel that carries it.
    QCOMPARE(DropGroup(*record, rects.constData(), QPoint(50, 130)), 3);
    QCOMPARE(DropGroup(*record, rects.constData(), QPoint(50, 200)), -1);
    QCOMPARE(DropGroup(*record, rects.constData(), QPoint(50, 300)), -1);
    // The rectangle is unchanged and was hit above; the hidden flag alone takes the group out.
    attr.m_groupHidden[1] = 1;
    QCOMPARE(DropGroup(*record, rects.constData(), QPoint(50, 70)), -1);
}

void TestAnaAxisShowLayout::printedBands()
{
    auto record = Fixture::Record({QStringLiteral("A"), QStringLiteral("B"),
                                   QStringLiteral("C"), QStringLiteral("D")});
    CWaveShowAttr& attr = record->m_showAttr;
    attr.m_anaGroup[3] = 2;      // groups 0, 1, 2 (C and D)
    attr.m_anaHeight[2] = 40.0;
    attr.m_anaPrinted[1] = 0;    // group 1 has nothing printed
    attr.m_anaPrinted[2] = 0;    // of group 2 only D is printed
    const QVector<WaveLayout::AnalogBand> bands = PrintedBands(attr, 4);
    QCOMPARE(bands.size(), 2);
    QCOMPARE(bands.at(0).group, 0);
    QCOMPARE(bands.at(0).top, 0);
    QCOMPARE(bands.at(1).group, 2);
    // The skipped group 1 takes no room: the second band follows directly on the first band's 60
    // pixels.
    QCOMPARE(bands.at(1).top, 60);
    // The height is still the one set in entry 2, although channel 2 itself is not printed.
    QCOMPARE(bands.at(1).height, 40);
    QCOMPARE(bands.at(1).channels, QVector<int>{3});
}

void TestAnaAxisShowLayout::wheelZoom_data()
{
    QTest::addColumn<bool>("time");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("delta");
    QTest::addColumn<double>("expected");
    QTest::newRow("height up") << false << 1.0 << 120 << 1.1;
    QTest::newRow("height down") << false << 1.0 << -120 << 0.9;
    // A full step would pass the limit, so the result stops at 20 exactly; the row below does the
    // same at 0.5.
    QTest::newRow("height at 20") << false << 19.95 << 120 << 20.0;
    QTest::newRow("height at 0.5") << false << 0.55 << -120 << 0.5;
    QTest::newRow("height, no turn") << false << 1.0 << 0 << 1.0;
    QTest::newRow("time up") << true << 1.0 << 120 << 2.0;
    QTest::newRow("time at 16") << true << 16.0 << 120 << 16.0;
    QTest::newRow("time down") << true << 0.0625 << -120 << 0.03125;
    QTest::newRow("time at 1/32") << true << 0.03125 << -120 << 0.03125;
    // Time zoom doubles only for a positive delta, so a zero delta counts as down. Height zoom
    // leaves a zero delta without effect.
    QTest::newRow("time, no turn halves") << true << 1.0 << 0 << 0.5;
}

void TestAnaAxisShowLayout::wheelZoom()
{
    QFETCH(bool, time);
    QFETCH(double, zoom);
    QFETCH(int, delta);
    QFETCH(double, expected);
    const double result = time ? ZoomRules::WheelTimeZoom(zoom, delta)
                                : ZoomRules::WheelHeightZoom(zoom, delta);
    QVERIFY2(std::abs(result - expected) < 1e-9, qPrintable(QString::number(result)));
}

// The scale is height * 45 / maximum, here 5.4. Traces are drawn at scale * value / 90 pixels, so
// the maximum of 500 reaches 30 pixels, half the band. A maximum of zero or NaN cannot be divided
// by, and the third argument is returned instead.
void TestAnaAxisShowLayout::scaleRule()
{
    QCOMPARE(ScaleFor(60.0, 500.0, 1.0), 60.0 * 45.0 / 500.0);
    QCOMPARE(ScaleFor(60.0, 0.0, 1.5), 1.5);
    QCOMPARE(ScaleFor(60.0, std::nan(""), 1.5), 1.5);
}

QUILL_TEST_MAIN(TestAnaAxisShowLayout)
#include "tst_anaaxisshow_layout.moc"
