// The base computation: parameter lists, the output-channel question, the
// output record and every calculation type, on records built in code.

#include <QtTest>
#include <cmath>

#include "cbasecompute.h"
#include "computefixture.h"
#include "paramlist.h"
#include "quilltest.h"
#include "recordingcomputedialogs.h"

using namespace ComputeFixture;

namespace {

// One SOE row as the report reads it back from the list.
struct Row
{
    // Parsed back from text that keeps milliseconds, so the tests can compare it exactly with
    // Start() plus an offset.
    QDateTime time;
    QString type;
    // Has been through the list's text form of six significant digits, so a computed r.m.s. value
    // needs a tolerance here, unlike m_value in the object's own row list.
    double value;
};

// Rows are numbered from 0 without gaps. The loop has no count to go by: the first number for
// which the time, type or value key is missing ends it, so a row behind a gap would not be seen.
QList<Row> ReadRows(const QList<ParamGroup>& list)
{
    QList<Row> rows;
    for (int i = 0;; ++i) {
        QString time, type, value;
        if (!FindParamValue(&list, QStringLiteral("SOETime%1").arg(i), time)
            || !FindParamValue(&list, QStringLiteral("SOEType%1").arg(i), type)
            || !FindParamValue(&list, QStringLiteral("SOEValue%1").arg(i), value))
            break;
        // ParamToDouble gives 0 for text that is no number, so a damaged value would show up as a
        // row with value 0, not as a missing row.
        rows.append({ParamToTime(time), type, ParamToDouble(value)});
    }
    return rows;
}

// Runs one trip calculation on the named channel.
void Trip(CBaseCompute& compute, const QString& name, double lower, double upper)
{
    // Type, channel and both bounds are sent every time, because the object keeps its parameters
    // between SetParam calls. The bounds travel as text with six significant digits, which is
    // exact for the whole numbers used here.
    ParamGroupList list = List({{"Calculation Type", "Trip Calculation"},
                                {"Wave Name", name},
                                {"Analog Lower Bound", QString::number(lower)},
                                {"Analog Upper Bound", QString::number(upper)}});
    compute.SetParam(&list);
    // The rows found are appended to those of earlier runs. A failing QCOMPARE in a helper leaves
    // only the helper; the calling test goes on, although it is already marked as failed.
    QCOMPARE(compute.Compute(), 0);
}

// Empties the row list through the same SetParam and Compute path as a calculation. Afterwards
// "Clear SOE" is the current type, so the next run has to send its own type, as Trip does.
void ClearSoe(CBaseCompute& compute)
{
    ParamGroupList list = List({{"Calculation Type", "Clear SOE"}});
    compute.SetParam(&list);
    QCOMPARE(compute.Compute(), 0);
}

} // namespace

// Qt Test calls the private slots in the order of their declaration. A slot ending in _data
// supplies the rows for the slot of the same name, which then runs once per row. Each test builds
// its own CBaseCompute, so no parameters or rows pass from one test to the next.
class TestCBaseCompute : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row. The message list is shared by the whole
    // program, so without this a count of warning boxes would include those of earlier tests.
    void init() { QuillTest::seam().clear(); }

    // ---- parameter lists ----
    void findAndStore();
    void storeIntoEmptyList();
    void switchesAndWholeKeys();
    void encodings_data();
    void encodings();
    void setParamKeepsTypeAndReadsItsKeys();
    void getParamKeys();

    // ---- dialog and records ----
    void paramDialogOnlyForWaveOutput();
    void getWaveList();
    void getWaveListWithoutSegments();

    // ---- calculations ----
    void rmsAngleChannels();
    void rmsPerSegment();
    void frequencyAndAverageChannels();
    void peakSearch();
    void tripOnAnalogue();
    void tripOnStatus();
    void tripRowsLimitedAndCleared();
    void reportProtocol();
    void arithmetic_data();
    void arithmetic();
    void computeWithoutSegments();
    void cycleRefusal_data();
    void cycleRefusal();
    void createAndRelease();
};

// ---- parameter lists ----

void TestCBaseCompute::findAndStore()
{
    CBaseCompute compute;
    ParamGroupList list = List({{"X", "1"}});
    ParamGroup second;
    // The fields are key, value and comment. X is in both groups with different values, so the
    // value found tells which group it was read from.
    second.items.append({QStringLiteral("K"), QStringLiteral("2"), QString()});
    second.items.append({QStringLiteral("X"), QStringLiteral("late"), QString()});
    list.append(second);

    QString value = QStringLiteral("old");
    // Found in any group; the first occurrence wins.
    QVERIFY(compute.FindParam(&list, QStringLiteral("K"), value));
    QCOMPARE(value, QStringLiteral("2"));
    QVERIFY(compute.FindParam(&list, QStringLiteral("X"), value));
    QCOMPARE(value, QStringLiteral("1"));
    // At this point value still holds "1" from the lookup above, so the empty string checked next
    // shows that a miss clears the output instead of leaving the old text.
    QVERIFY(!compute.FindParam(&list, QStringLiteral("Y"), value));
    QCOMPARE(value, QString());

    // The store writes the first group only: K is appended there.
    compute.SaveParam(&list, QStringLiteral("K"), QStringLiteral("3"));
    // K already exists in the second group with the value 2. The store does not look there: the
    // first group becomes X, K, and the K of the second group keeps its 2. A later search for K
    // then finds the 3 first.
    QCOMPARE(Keys({list.at(0)}), QStringList({"X", "K"}));
    QCOMPARE(list.at(0).items.at(1).value, QStringLiteral("3"));
    QCOMPARE(list.at(1).items.at(0).value, QStringLiteral("2"));
}

void TestCBaseCompute::storeIntoEmptyList()
{
    // With no group to write to, the first store has to create one with a fixed heading. The
    // second store must use that same group, and the third must overwrite A instead of appending
    // another A.
    CBaseCompute compute;
    ParamGroupList list;
    compute.SaveParam(&list, QStringLiteral("A"), QStringLiteral("1"));
    compute.SaveParam(&list, QStringLiteral("B"), QStringLiteral("2"));
    compute.SaveParam(&list, QStringLiteral("A"), QStringLiteral("3"));
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0).first, QStringLiteral("Base Compute"));
    QCOMPARE(list.at(0).second, QStringLiteral("HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD"));
    QCOMPARE(list.at(0).comment, QString());
    // A keeps its place with the second value.
    QCOMPARE(Keys(list), QStringList({"A", "B"}));
    QCOMPARE(list.at(0).items.at(0).value, QStringLiteral("3"));
    QCOMPARE(list.at(0).items.at(0).comment, QString());
    // A null list has to be ignored. There is nothing to compare afterwards; a failure would show
    // as a crash.
    compute.SaveParam(nullptr, QStringLiteral("A"), QStringLiteral("1"));
}

void TestCBaseCompute::switchesAndWholeKeys()
{
    // Pages 1 to 3 are switched on first, so that a page left alone (still on) can be told from a
    // page that was set to off.
    CBaseCompute compute;
    ParamGroupList on = List({{"Output Page1", "true"}, {"Output Page2", "true"},
                              {"Output Page3", "true"}});
    compute.SetParam(&on);
    // Matching by prefix would let "Output Page10" switch page 1 off. Page 3 shows that a key
    // which is present with text other than "true" switches the page off and does not keep its
    // former state.
    ParamGroupList list = List({{"Output Page10", "false"}, {"output page2", "false"},
                                {"Output Page2", "True"}, {"Output Page3", "1"}});
    compute.SetParam(&list);
    // Page 1 matches no key (not "Output Page10"); "True" and "1" are off.
    QVERIFY(compute.m_outputPages[0]);
    QVERIFY(!compute.m_outputPages[1]);
    QVERIFY(!compute.m_outputPages[2]);
    QVERIFY(ParamIsOn(QStringLiteral("true")));
    QVERIFY(!ParamIsOn(QStringLiteral("TRUE")));
}

void TestCBaseCompute::encodings_data()
{
    // Doubles are written with six significant digits, in exponent form when the exponent is below
    // -4 or at least 6. So 1234567 becomes 1.23457e+06, while 0.000123456789, with exponent -4,
    // stays in plain form.
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("5.5") << 5.5 << "5.5";
    QTest::newRow("six digits") << 1234567.0 << "1.23457e+06";
    QTest::newRow("small") << 0.000123456789 << "0.000123457";
    QTest::newRow("-1e20") << -1e20 << "-1e+20";
}

void TestCBaseCompute::encodings()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(ParamFromDouble(value), text);
    // Text that is not a number as a whole reads as 0. For "12x" the leading 12 is not used.
    QCOMPARE(ParamToDouble(QStringLiteral("abc")), 0.0);
    QCOMPARE(ParamToInt(QStringLiteral("12x")), 0);
    QCOMPARE(ParamToInt(QStringLiteral("-12")), -12);
    QCOMPARE(NumberedKey(QStringLiteral("Output Page"), 3), QStringLiteral("Output Page3"));
    // The 45 ms must be written as .045 with leading zero, or they would read back as 450 ms. The
    // text carries no time zone, so getting t back needs it to be read as UTC.
    const QDateTime t(QDate(2021, 5, 6), QTime(7, 8, 9, 45), Qt::UTC);
    QCOMPARE(ParamFromTime(t), QStringLiteral("2021-05-06 07:08:09.045"));
    QCOMPARE(ParamToTime(ParamFromTime(t)), t);
}

void TestCBaseCompute::setParamKeepsTypeAndReadsItsKeys()
{
    // One object goes through all the lists below. Each SetParam changes only what its list and
    // the current type cover, so each step builds on the state the previous one left.
    CBaseCompute compute;
    ParamGroupList trip = List({{"Calculation Type", "Trip Calculation"}});
    compute.SetParam(&trip);
    // 5 is the number kept for "Trip Calculation". It is checked again after the next list to show
    // that the type did not move.
    QCOMPARE(compute.m_calcType, 5);
    // A type name that names no type: the type stays, its keys are read.
    ParamGroupList other = List({{"Calculation Type", "trip calculation"},
                                 {"Analog Lower Bound", "-3"},
                                 {"Analog Upper Bound", "4.5"},
                                 {"RMS Name", "not read"}});
    // Type names are case-sensitive, so "trip calculation" is unknown and type 5 stays. The two
    // bounds belong to that type and are read; "RMS Name" belongs to another type and is passed
    // over.
    compute.SetParam(&other);
    QCOMPARE(compute.m_calcType, 5);
    QCOMPARE(compute.m_lowerBound, -3.0);
    QCOMPARE(compute.m_upperBound, 4.5);
    QCOMPARE(compute.m_rmsName, QString());

    // Output waves 1, 2 and 4: the first two are taken.
    ParamGroupList output = List({{"Calculation Type", "Wave Output"}, {"Output Wave1", "Ua"},
                                  {"Output Wave2", "Ub"}, {"Output Wave4", "Ud"}});
    // Reading stops at the first missing number. "Output Wave3" is absent, so Ud under number 4 is
    // not reached.
    compute.SetParam(&output);
    QCOMPARE(compute.m_outputWaves, QStringList({"Ua", "Ub"}));

    // "Angle Type": "Degree" gives degrees, anything else (empty too) radians.
    ParamGroupList degree = List({{"Calculation Type", "RMS Angle Calculation"},
                                  {"Angle Type", "Degree"}});
    compute.SetParam(&degree);
    QCOMPARE(compute.m_angleRadian, 0);
    // This list names no type, so the r.m.s. and angle type from the list before still applies and
    // its "Angle Type" key is read. A key that is present but empty counts as given and replaces
    // Degree.
    ParamGroupList empty = List({{"Angle Type", ""}});
    compute.SetParam(&empty);
    QCOMPARE(compute.m_angleRadian, 1);

    // A peak value read back unchanged.
    ParamGroupList peak = List({{"Calculation Type", "Peak Calculation"}, {"Max", "5.5"}});
    // "Max" is a result of the peak search, yet it is also accepted as input. GetParam then
    // returns it without a Compute in between, so a stored result survives a trip through a
    // parameter list.
    compute.SetParam(&peak);
    QCOMPARE(compute.m_maxValue, 5.5);
    ParamGroupList back;
    compute.GetParam(&back);
    QString value;
    QVERIFY(compute.FindParam(&back, QStringLiteral("Max"), value));
    QCOMPARE(value, QStringLiteral("5.5"));

    // Factors of the arithmetic types.
    ParamGroupList power = List({{"Calculation Type", "N-th Power"},
                                 {"Input Wave Name", "Ua"},
                                 {"Output Wave Name", "Ua3"},
                                 {"Multi Factor", "2"},
                                 {"Additional Factor", "1"},
                                 {"Division Factor", "7"},
                                 {"n-th Power Factor", "3"}});
    compute.SetParam(&power);
    QCOMPARE(compute.m_waveName, QStringLiteral("Ua"));
    QCOMPARE(compute.m_outputName, QStringLiteral("Ua3"));
    QCOMPARE(compute.m_multiFactor, 2.0);
    QCOMPARE(compute.m_addFactor, 1.0);
    // The N-th power type reads the multiplier, the addend and the exponent, but not the divisor:
    // the 7 in the list is ignored and the divisor keeps its initial 1.
    QCOMPARE(compute.m_divFactor, 1.0);
    QCOMPARE(compute.m_power, 3);
}

void TestCBaseCompute::getParamKeys()
{
    // GetParam puts the keys of the current type first and the eight page switches after them. The
    // positions used in the checks below follow from that order.
    CBaseCompute compute;
    ParamGroupList rms = List({{"Calculation Type", "RMS Angle Calculation"},
                               {"Wave Name", "Ua"}, {"Output Page2", "true"}});
    compute.SetParam(&rms);
    ParamGroupList list;
    compute.GetParam(&list);
    QStringList pages;
    for (int p = 1; p <= 8; ++p)
        pages << QStringLiteral("Output Page%1").arg(p);
    // Only the page keys for an r.m.s. calculation.
    QCOMPARE(Keys(list), pages);
    // Item 1 is "Output Page2", the one switch that was sent; item 0 is page 1, which no list has
    // set so far.
    QCOMPARE(list.at(0).items.at(1).value, QStringLiteral("true"));
    QCOMPARE(list.at(0).items.at(0).value, QStringLiteral("false"));

    ParamGroupList avg = List({{"Calculation Type", "Average Calculation"},
                               {"Average Dot Count", "12"}, {"Average Value Name", "M"}});
    compute.SetParam(&avg);
    ParamGroupList avgOut;
    compute.GetParam(&avgOut);
    QCOMPARE(Keys(avgOut),
             QStringList({"Wave Name", "Average Value Name", "Average Dot Count"}) + pages);
    // Three keys of the averaging type come before the pages, so item 2 is "Average Dot Count" and
    // returns the 12 that was sent.
    QCOMPARE(avgOut.at(0).items.at(2).value, QStringLiteral("12"));

    // The names are handed over directly here and sent again in the list that follows; the keys
    // returned number them from 1.
    compute.SetOutputWaves({QStringLiteral("A"), QStringLiteral("B")});
    ParamGroupList out = List({{"Calculation Type", "Wave Output"}, {"Output Wave1", "A"},
                               {"Output Wave2", "B"}});
    compute.SetParam(&out);
    ParamGroupList outBack;
    compute.GetParam(&outBack);
    QCOMPARE(Keys(outBack), QStringList({"Output Wave1", "Output Wave2"}) + pages);
    // Behind the two waves, item 2 is "Output Page1". It was false in the r.m.s. list above and no
    // list since then carries a page key, so one of the calls in between has switched it on.
    QCOMPARE(outBack.at(0).items.at(2).value, QStringLiteral("true"));
}

// ---- dialog and records ----

void TestCBaseCompute::paramDialogOnlyForWaveOutput()
{
    // A fresh object and one set to the r.m.s. type both have to answer -1 without asking
    // anything.
    CBaseCompute compute;
    QuillTest::RecordingComputeDialogs dialogs;
    dialogs.waveOutput = [](WaveOutputSettings&) { return true; };
    QCOMPARE(compute.ParamDialog(), -1);
    ParamGroupList rms = List({{"Calculation Type", "RMS Angle Calculation"}});
    compute.SetParam(&rms);
    QCOMPARE(compute.ParamDialog(), -1);
    QVERIFY(dialogs.asked.isEmpty());
}

void TestCBaseCompute::getWaveList()
{
    // The header fields get distinctive values, so that a copied field can be told from a default
    // one. The base name and the info groups are filled too, because the output is expected to
    // leave them out.
    CComtradeFile record;
    SetSegments(record, {1000, 500}, {100, 50});
    record.m_revYear = QStringLiteral("1999");
    record.m_isAscii = false;
    record.m_headerText = QStringLiteral("header");
    record.m_stationName = QStringLiteral("Station");
    record.m_recDevId = 7;
    record.m_lineFreq = 60.0;
    record.m_timeMult = 2.0;
    record.m_sampleStamps = {0, 1000, 2000};
    record.m_sampleTimes = {5, 6, 7};
    record.m_baseName = QStringLiteral("REC");
    ParamGroup info;
    info.first = QStringLiteral("Info");
    record.m_infoGroups.append(info);
    // Ia and the status channel S are not part of the calculation. They are there to show that the
    // output holds the input channel and its results, not the whole record.
    AddAnalog(record, QStringLiteral("Ia"), 150, Sine(1000, 50, 1000));
    AddAnalog(record, QStringLiteral("Ua"), 150, Sine(1000, 50, 1000));
    AddStatus(record, QStringLiteral("S"), 150, [](int) { return 0; });

    CBaseCompute compute;
    // SetWaveList comes before SetParam here and after it in RunToPage. The two may come in either
    // order as long as both precede Compute.
    compute.SetWaveList(record);
    ParamGroupList list = List({{"Calculation Type", "RMS Angle Calculation"},
                                {"Wave Name", "Ua"},
                                {"RMS Name", "Ua_RMS"},
                                {"Angle Name", "Ua_Angle"},
                                {"Angle Type", "Degree"}});
    compute.SetParam(&list);
    QCOMPARE(compute.Compute(), 0);

    CComtradeFile out;
    QCOMPARE(compute.GetWaveList(&out), 0);
    QStringList names;
    for (const CAnaChannel& c : out.m_analogs)
        names << c.m_name;
    // The input comes first, then the r.m.s. value, then the angle. Channel order matters to
    // whoever reads the output by position.
    QCOMPARE(names, QStringList({"Ua", "Ua_RMS", "Ua_Angle"}));
    QCOMPARE(out.m_analogCount, 3);
    // The totals are counted anew for the output: three analogue channels and no status channel,
    // though the source record held two analogue channels and one status channel.
    QCOMPARE(out.m_totalChannels, 3);
    QCOMPARE(out.m_digitals.size(), 0);
    QCOMPARE(out.m_revYear, QStringLiteral("1999"));
    QCOMPARE(out.m_isAscii, false);
    QCOMPARE(out.m_headerText, QStringLiteral("header"));
    QCOMPARE(out.m_stationName, QStringLiteral("Station"));
    QCOMPARE(out.m_recDevId, 7);
    QCOMPARE(out.m_lineFreq, 60.0);
    QCOMPARE(out.m_timeMult, 2.0);
    QCOMPARE(out.m_firstSampleTime, record.m_firstSampleTime);
    QCOMPARE(out.m_triggerTime, record.m_triggerTime);
    QCOMPARE(out.m_sampleStamps, record.m_sampleStamps);
    QCOMPARE(out.m_sampleTimes, record.m_sampleTimes);
    QCOMPARE(out.m_rateCount, 2);
    QCOMPARE(out.m_sampleRates, QVector<double>({1000, 500}));
    QCOMPARE(out.m_sampleCounts, QVector<int>({100, 50}));
    QVERIFY(out.m_infoGroups.isEmpty());
    QCOMPARE(out.m_baseName, QString());
    // The display modes mark the kind of result: 101 for the r.m.s. channel and 111 for the angle
    // channel. Plain results such as averages carry 0.
    QCOMPARE(out.m_analogs.at(1).m_showMode, 101);
    QCOMPARE(out.m_analogs.at(2).m_showMode, 111);

    // SetWaveList drops earlier result channels.
    compute.SetWaveList(record);
    // After Compute the object's record held four channels: Ia, Ua and the two results. Loading
    // again brings it back to the two of the source.
    QCOMPARE(compute.m_file.m_analogs.size(), 2);

    // A count list shorter than the rate table: the missing count is 0.
    record.m_sampleCounts = {100};
    // m_rateCount stays 2 while the count list now has one entry, so the second segment has a rate
    // but no count and must be filled up with 0.
    compute.SetWaveList(record);
    CComtradeFile shortOut;
    // No Compute has run since the reload, so no result channel exists. GetWaveList still
    // succeeds, because the segments are all it insists on.
    QCOMPARE(compute.GetWaveList(&shortOut), 0);
    QCOMPARE(shortOut.m_sampleCounts, QVector<int>({100, 0}));
    // The calculation has to get past the empty second segment. Of the channel's 150 samples only
    // the first 100 now belong to a segment.
    QCOMPARE(compute.Compute(), 0);
}

void TestCBaseCompute::getWaveListWithoutSegments()
{
    // A record with no segment table at all. GetWaveList reports 1 but has filled in the header
    // fields by then, so a caller must go by the return value and not by whether the output looks
    // filled.
    CComtradeFile record;
    record.m_stationName = QStringLiteral("Station");
    record.m_headerText = QStringLiteral("header");
    // The channel exists and is named as an output wave below, so the empty output comes from the
    // missing segments and not from a missing channel.
    AddAnalog(record, QStringLiteral("Ua"), 10, [](int) { return 1; });
    CBaseCompute compute;
    compute.SetWaveList(record);
    ParamGroupList list = List({{"Calculation Type", "Wave Output"}, {"Output Wave1", "Ua"}});
    compute.SetParam(&list);
    CComtradeFile out;
    QCOMPARE(compute.GetWaveList(&out), 1);
    QCOMPARE(out.m_stationName, QStringLiteral("Station"));
    QCOMPARE(out.m_headerText, QStringLiteral("header"));
    QCOMPARE(out.m_rateCount, 0);
    QVERIFY(out.m_analogs.isEmpty());
    QCOMPARE(out.m_totalChannels, 0);
    // A null output gives the same failure code.
    QCOMPARE(compute.GetWaveList(nullptr), 1);
}

// ---- calculations ----

void TestCBaseCompute::rmsAngleChannels()
{
    // raw = round(10000 sin(2 pi 50 i / 1000 + 0.3)), a = 0.01: a 50 Hz sine
    // of amplitude 100, r.m.s. 100 / sqrt 2; 18 degrees per sample, starting
    // at 0.3 rad = 17.189 degrees.
    CComtradeFile record;
    // At 1000 Hz a 50 Hz cycle is 20 samples, so the 200 samples are ten whole cycles.
    SetSegments(record, {1000}, {200});
    // With a = 0.01 the raw amplitude of 10000 stands for 100 kV. Rounding to whole raw numbers
    // then shifts a value by at most 0.005, far below the tolerances used.
    AddAnalog(record, QStringLiteral("Ua"), 200, Sine(10000, 50, 1000, 0.3), 0.01, 0.0,
              QStringLiteral("kV"));
    // Shown in V, as the secondary unit mode shows a kV channel: the
    // results are in the unit the values are in, kV.
    record.m_analogs.last().m_unit = QStringLiteral("V");
    CBaseCompute compute;
    compute.SetWaveList(record);
    ParamGroupList list = List({{"Calculation Type", "RMS Angle Calculation"},
                                {"Wave Name", "Ua"},
                                {"RMS Name", "Ua_RMS"},
                                {"Angle Name", "Ua_Angle"},
                                {"Angle Type", "Degree"}});
    compute.SetParam(&list);
    QCOMPARE(compute.Compute(), 0);

    // These pointers reach into the object's channel list. The next Compute may change that list,
    // so the angle channel is looked up again after the second run.
    const CAnaChannel* rms = Analog(compute.m_file, QStringLiteral("Ua_RMS"));
    const CAnaChannel* angle = Analog(compute.m_file, QStringLiteral("Ua_Angle"));
    QVERIFY(rms && angle);
    QCOMPARE(rms->m_showMode, 101);
    QCOMPARE(rms->m_unit, QStringLiteral("kV"));
    QCOMPARE(angle->m_showMode, 111);
    QCOMPARE(angle->m_unit, QStringLiteral("Degree"));
    const double expectedRms = 100.0 / std::sqrt(2.0);
    const double start = 0.3 * 180.0 / M_PI;
    // The first cycle is checked as well. Samples 0 to 19 have no full window before them, yet
    // they must already show the final level and a running angle.
    for (int i = 0; i < 200; ++i) {
        QVERIFY2(std::fabs(ValueAt(*rms, i) - expectedRms) <= 1e-4 * expectedRms,
                 qPrintable(QString::number(i)));
        // Angles wrap, so a plain difference would fail near the turn: 359.99 and 0.01 are 0.02
        // degrees apart, not 359.98. The expected angle may also grow past 360, since
        // CircleDistance reduces the difference first.
        QVERIFY2(CircleDistance(ValueAt(*angle, i), 18.0 * i + start) <= 0.05,
                 qPrintable(QString::number(i)));
    }
    for (int i = 0; i < 20; ++i) {
        // The signal repeats after 20 samples, so the stored whole numbers of the first cycle must
        // equal those of the second exactly, not just within a tolerance.
        QCOMPARE(rms->m_raw.at(i), rms->m_raw.at(i + 20));
        QCOMPARE(angle->m_raw.at(i), angle->m_raw.at(i + 20));
    }

    // Any other angle type (empty too): radians without a unit.
    ParamGroupList radians = List({{"Angle Type", ""}});
    // Only the angle type is sent; the calculation type, the input and the result names remain
    // from the first list.
    compute.SetParam(&radians);
    QCOMPARE(compute.Compute(), 0);
    const CAnaChannel* rad = Analog(compute.m_file, QStringLiteral("Ua_Angle"));
    QCOMPARE(rad->m_unit, QString());
    // Still Ua, Ua_RMS and Ua_Angle: the second run has replaced the results of the same names
    // instead of appending another pair.
    QCOMPARE(compute.m_file.m_analogs.size(), 3);
    for (int i = 20; i < 200; ++i) {
        const double degrees = ValueAt(*rad, i) * 180.0 / 3.14159265359;
        QVERIFY(CircleDistance(degrees, 18.0 * i + start) <= 0.05);
    }
}

void TestCBaseCompute::rmsPerSegment()
{
    // 1000 Hz with amplitude 100, then 500 Hz with amplitude 50 (whole
    // cycles, so the second segment starts at phase 0): windows of 20 and
    // 10 samples that never reach across the border.
    CComtradeFile record;
    // 200 samples at 1000 Hz are ten cycles of 20 samples, and 100 samples at 500 Hz are ten
    // cycles of 10.
    SetSegments(record, {1000, 500}, {200, 100});
    // The second branch counts from sample 200 and divides by its own rate. With a = 0.01 the two
    // amplitudes come out as 100 and 50.
    AddAnalog(record, QStringLiteral("U"), 300, [](int i) {
        return i < 200 ? int(std::round(10000 * std::sin(2 * M_PI * 50 * i / 1000.0)))
                       : int(std::round(5000 * std::sin(2 * M_PI * 50 * (i - 200) / 500.0)));
    }, 0.01);
    CBaseCompute compute;
    compute.SetWaveList(record);
    ParamGroupList list = List({{"Calculation Type", "RMS Angle Calculation"},
                                {"Wave Name", "U"}, {"RMS Name", "R"}, {"Angle Name", "P"}});
    compute.SetParam(&list);
    QCOMPARE(compute.Compute(), 0);
    const CAnaChannel* rms = Analog(compute.m_file, QStringLiteral("R"));
    // The result covers every sample of the input, including the start of each segment, where no
    // full window lies behind the sample.
    QCOMPARE(rms->m_raw.size(), 300);
    // The expected level jumps from 70.71 to 35.36 right at sample 200. A window mixing both
    // segments would give a value in between and fail at the first samples after the border.
    for (int i = 0; i < 300; ++i) {
        const double expected = (i < 200 ? 100.0 : 50.0) / std::sqrt(2.0);
        QVERIFY2(std::fabs(ValueAt(*rms, i) - expected) <= 2e-4 * expected,
                 qPrintable(QString::number(i)));
    }
}

void TestCBaseCompute::frequencyAndAverageChannels()
{
    CComtradeFile record;
    // The second segment has the same rate but only 4 samples, so a window that restarts there can
    // be due to the segment border alone.
    SetSegments(record, {1000, 1000}, {300, 4});
    // With a = 0.5 and b = 1 the first 300 samples are 0.5 x 5 + 1 = 3.5. Sample 300 has raw 310
    // and so the value 156, each later one 0.5 more.
    AddAnalog(record, QStringLiteral("U"), 304, [](int i) { return i < 300 ? 5 : 10 + i; }, 0.5,
              1.0, QStringLiteral("V"));
    CBaseCompute compute;
    compute.SetWaveList(record);
    ParamGroupList avg = List({{"Calculation Type", "Average Calculation"},
                               {"Wave Name", "U"},
                               {"Average Dot Count", "3"},
                               {"Average Value Name", "M"}});
    compute.SetParam(&avg);
    QCOMPARE(compute.Compute(), 0);
    const CAnaChannel* m = Analog(compute.m_file, QStringLiteral("M"));
    QCOMPARE(m->m_showMode, 0);
    QCOMPARE(m->m_unit, QStringLiteral("V"));
    // The window restarts at the second segment: values 0.5 raw + 1 there
    // are 156, 156.5, 157, 157.5; their means over at most 3 samples.
    const double expected[] = {156.0, 156.25, 156.5, 157.0};
    // The window ends at the sample itself and grows to 3: 156; (156 + 156.5) / 2 = 156.25; then
    // 156.5; then (156.5 + 157 + 157.5) / 3 = 157. The result is stored in whole raw steps of m_a,
    // so half a step is the largest rounding error.
    for (int k = 0; k < 4; ++k)
        QVERIFY(std::fabs(ValueAt(*m, 300 + k) - expected[k]) <= m->m_a / 2);
    // The last sample before the border. A mean that reached one sample ahead would be (3.5 + 3.5
    // + 156) / 3 = 54.3.
    QVERIFY(std::fabs(ValueAt(*m, 299) - 3.5) <= m->m_a / 2);

    ParamGroupList freq = List({{"Calculation Type", "Frequency Calculation"},
                                {"Frequency Name", "F"}});
    // No "Wave Name" is sent: the frequency is taken from U, the input kept from the averaging
    // list.
    compute.SetParam(&freq);
    // The 4 samples of the second segment are less than a cycle. That alone does not make the run
    // fail, as the first segment is long enough.
    QCOMPARE(compute.Compute(), 0);
    const CAnaChannel* f = Analog(compute.m_file, QStringLiteral("F"));
    QCOMPARE(f->m_unit, QStringLiteral("Hz"));
    QCOMPARE(f->m_showMode, 0);
    // A constant segment: 50, 50, 50, then 0.
    QCOMPARE(ValueAt(*f, 2), 50.0);
    // Though QCOMPARE allows doubles a small relative difference, against 0.0 it accepts nothing
    // but zero.
    QCOMPARE(ValueAt(*f, 3), 0.0);
}

void TestCBaseCompute::peakSearch()
{
    // 500 Hz, W = 10: amplitude 1000 except samples 100 .. 149 at 3000; the
    // r.m.s. peaks at 3000 / sqrt 2 first at sample 110 (the first window
    // inside the burst) and is lowest, 1000 / sqrt 2, from the start. With
    // a = 1 every window of a level holds the same whole numbers, so equal
    // levels tie exactly and the first sample stays.
    CComtradeFile record;
    // At 500 Hz a sample lasts 2 ms, so the record covers 600 ms and the searched span of 100 to
    // 400 ms is samples 50 to 200.
    SetSegments(record, {500}, {300});
    // The amplitude changes at samples 100 and 150, both whole cycles of 10, so the phase runs on
    // without a break. The window of sample 110 is the ten samples before it, 100 to 109.
    AddAnalog(record, QStringLiteral("I"), 300, [](int i) {
        const double amp = i >= 100 && i < 150 ? 3000 : 1000;
        return int(std::round(amp * std::sin(2 * M_PI * 50 * i / 500.0)));
    });
    CBaseCompute compute;
    compute.SetWaveList(record);
    const QDateTime s = Start();
    ParamGroupList list = List({{"Calculation Type", "Peak Calculation"},
                                {"Wave Name", "I"},
                                {"Start Time", ParamFromTime(s.addMSecs(100))},
                                {"End Time", ParamFromTime(s.addMSecs(400))}});
    compute.SetParam(&list);
    QCOMPARE(compute.Compute(), 0);
    QVERIFY(std::fabs(compute.m_maxValue - 3000 / std::sqrt(2.0)) < 0.5);
    QVERIFY(std::fabs(compute.m_minValue - 1000 / std::sqrt(2.0)) < 0.5);
    // Sample 110 at 2 ms a sample; the search starts at sample 50 (100 ms).
    QCOMPARE(compute.m_maxTime, s.addMSecs(220));
    // Every window of the low level ties, and a tie keeps the earlier sample, so the minimum stays
    // at the first sample searched and not at the start of the record.
    QCOMPARE(compute.m_minTime, s.addMSecs(100));
    ParamGroupList back;
    compute.GetParam(&back);
    QString value;
    QVERIFY(compute.FindParam(&back, QStringLiteral("Time of Max Value"), value));
    QCOMPARE(ParamToTime(value), s.addMSecs(220));

    // Start after end: nothing examined, both times at the start index.
    ParamGroupList reversed = List({{"Start Time", ParamFromTime(s.addMSecs(300))},
                                    {"End Time", ParamFromTime(s.addMSecs(100))}});
    // The wave and the type remain from the list before. 300 ms is sample 150 and 100 ms is sample
    // 50, so the range is empty. Compute still returns 0, so its result alone does not tell that
    // nothing was searched.
    compute.SetParam(&reversed);
    QCOMPARE(compute.Compute(), 0);
    // The starting values of the search are left standing. A maximum below the minimum is
    // therefore the sign of an empty range.
    QCOMPARE(compute.m_maxValue, -1e20);
    QCOMPARE(compute.m_minValue, 1e20);
    QCOMPARE(compute.m_maxTime, s.addMSecs(300));
    QCOMPARE(compute.m_minTime, s.addMSecs(300));

    // Unset times: the whole record; an end a century late: the last sample.
    CBaseCompute whole;
    // A new object is needed, because the start and end times sent to the first one would stay in
    // force when a list leaves them out.
    whole.SetWaveList(record);
    ParamGroupList unset = List({{"Calculation Type", "Peak Calculation"}, {"Wave Name", "I"}});
    whole.SetParam(&unset);
    QCOMPARE(whole.Compute(), 0);
    QCOMPARE(whole.m_maxTime, s.addMSecs(220));
    ParamGroupList late = List({{"End Time", ParamFromTime(s.addYears(100))}});
    // A hundred years at 2 ms a sample are about 1.6e12 samples, more than a 32-bit int can hold.
    // The end has to be limited to the record before it is used as such an index.
    whole.SetParam(&late);
    QCOMPARE(whole.Compute(), 0);
    QCOMPARE(whole.m_maxTime, s.addMSecs(220));
}

void TestCBaseCompute::tripOnAnalogue()
{
    // a = 1; raw 20, 40, 20 on samples 0-199, 200-399, 400-599 at 1000 Hz.
    // The r.m.s. of a window holding m samples of 40 and 20 - m of 20 is
    // sqrt(400 + 60 m): it first reaches 30 at m = 9 (sample 209, sqrt 940)
    // and first falls below 30 again with 12 samples of 20 (sample 412,
    // sqrt 880).
    CComtradeFile record;
    // At 1000 Hz the window is 20 samples and a sample number equals its time in milliseconds.
    SetSegments(record, {1000}, {600});
    // Constant levels instead of a sine make the r.m.s. value a plain sum of squares, so the
    // sample of each crossing can be worked out by hand.
    AddAnalog(record, QStringLiteral("Ia"), 600,
              [](int i) { return i >= 200 && i < 400 ? 40 : 20; });
    CBaseCompute compute;
    compute.SetWaveList(record);
    // A lower bound of 0 is out of reach for levels of 20 and more, so both rows come from the
    // upper bound.
    Trip(compute, QStringLiteral("Ia"), 0, 30);
    QCOMPARE(compute.m_soeList.size(), 2);
    const SoeItem& over = compute.m_soeList.at(0);
    QCOMPARE(over.m_type, QStringLiteral("IaOver Upper Limited"));
    // The window is the 20 samples before the sample. At 209 it covers 189 to 208 with nine
    // samples of 40, giving 30.66; at 208 there are eight, giving sqrt 880 = 29.66, still below
    // 30.
    QCOMPARE(over.m_time, Start().addMSecs(209));
    QVERIFY(std::fabs(over.m_value - std::sqrt(940.0)) < 1e-9);
    const SoeItem& back = compute.m_soeList.at(1);
    QCOMPARE(back.m_type, QStringLiteral("IaRecovery From Over Upper Limited"));
    // The window of 412 covers 392 to 411 with twelve samples of 20. One sample earlier there are
    // eleven, and sqrt 940 is still above the bound.
    QCOMPARE(back.m_time, Start().addMSecs(412));
    QVERIFY(std::fabs(back.m_value - std::sqrt(880.0)) < 1e-9);

    // Bounds 25 and 100: under the lower bound from the start, then back.
    compute.m_soeList.clear();
    // The row list had to be emptied first, since a trip run appends. The upper bound of 100 is
    // never reached, as the r.m.s. value goes no higher than 40.
    Trip(compute, QStringLiteral("Ia"), 25, 100);
    // There is no fourth row: after sample 417 the level stays at 20, so no recovery follows.
    QCOMPARE(compute.m_soeList.size(), 3);
    QCOMPARE(compute.m_soeList.at(0).m_type, QStringLiteral("IaOver Lower Limited"));
    // An analogue channel that starts outside its bounds is reported at the first sample. A status
    // channel that starts switched on is not.
    QCOMPARE(compute.m_soeList.at(0).m_time, Start());
    // sqrt(400 + 60 m) > 25 from m = 4: sample 204.
    QCOMPARE(compute.m_soeList.at(1).m_type,
             QStringLiteral("IaRecovery From Over Lower Limited"));
    // Three samples of 40 give sqrt 580 = 24.08, which is still under 25; the fourth gives sqrt
    // 640 = 25.30.
    QCOMPARE(compute.m_soeList.at(1).m_time, Start().addMSecs(204));
    // sqrt(1600 - 60 m) <= 25 from m = 17: sample 417.
    QCOMPARE(compute.m_soeList.at(2).m_type, QStringLiteral("IaOver Lower Limited"));
    // With sixteen samples of 20 in the window the value is still sqrt 640; the seventeenth brings
    // it down to sqrt 580.
    QCOMPARE(compute.m_soeList.at(2).m_time, Start().addMSecs(417));
}

void TestCBaseCompute::tripOnStatus()
{
    CComtradeFile record;
    SetSegments(record, {1000}, {800});
    // The channel is on for samples 0 to 499 and off afterwards, so there is a single change to
    // find.
    AddStatus(record, QStringLiteral("CB"), 800, [](int i) { return i < 500; });
    CBaseCompute compute;
    compute.SetWaveList(record);
    // The bounds play no part for a status channel: its values 0 and 1 both lie within 0 to 30,
    // and the row comes from the change of state.
    Trip(compute, QStringLiteral("CB"), 0, 30);
    // On from the first sample: no "Turn On" row, one "Turn Off" at 500.
    QCOMPARE(compute.m_soeList.size(), 1);
    QCOMPARE(compute.m_soeList.at(0).m_type, QStringLiteral("CBRecovery/Turn Off(1)"));
    // The value is 1 although the channel has just gone to 0, so it must not be read as the new
    // state. The type text tells the direction.
    QCOMPARE(compute.m_soeList.at(0).m_value, 1.0);
    QCOMPARE(compute.m_soeList.at(0).m_time, Start().addMSecs(500));

    // Off at first: "Action/Turn On(1)" when it rises, also in a later
    // segment (100 Hz from sample 600: 600 ms + 3 x 10 ms).
    CComtradeFile second;
    // Times must be added up per segment. Sample 603 is the fourth of the 100 Hz segment; counting
    // it at 1000 Hz would give 603 ms instead of 630 ms.
    SetSegments(second, {1000, 100}, {600, 10});
    AddStatus(second, QStringLiteral("CB"), 610, [](int i) { return i >= 603; });
    compute.SetWaveList(second);
    Trip(compute, QStringLiteral("CB"), 0, 30);
    // Loading another record keeps the rows already found, so the new row comes second.
    QCOMPARE(compute.m_soeList.size(), 2);
    QCOMPARE(compute.m_soeList.at(1).m_type, QStringLiteral("CBAction/Turn On(1)"));
    QCOMPARE(compute.m_soeList.at(1).m_time, Start().addMSecs(630));
}

void TestCBaseCompute::tripRowsLimitedAndCleared()
{
    CComtradeFile record;
    // The channel alternates from 0, so every sample from 1 to 1200 is a change.
    SetSegments(record, {1000}, {1201});
    AddStatus(record, QStringLiteral("T"), 1201, [](int i) { return i % 2; });
    CBaseCompute compute;
    compute.SetWaveList(record);
    Trip(compute, QStringLiteral("T"), 0, 30);
    // 1200 changes; the first 1000 are kept, the last one kept at sample 1000.
    QCOMPARE(compute.m_soeList.size(), 1000);
    // The limit keeps the earliest rows: change number k lies at sample k, so the thousandth is at
    // 1000 ms and the 200 after it are dropped.
    QCOMPARE(compute.m_soeList.last().m_time, Start().addMSecs(1000));
    ParamGroupList list;
    compute.GetParam(&list);
    QString value;
    // Row numbers start at 0, so a thousand rows end with number 999. This is the last number
    // ReadRows could find.
    QVERIFY(compute.FindParam(&list, QStringLiteral("SOETime999"), value));
    QVERIFY(!compute.FindParam(&list, QStringLiteral("SOETime1000"), value));

    // "Clear SOE" empties the rows, also on a record without segments.
    CComtradeFile empty;
    compute.SetWaveList(empty);
    // The rows outlive the record they were found in; it takes "Clear SOE" to remove them.
    QCOMPARE(compute.m_soeList.size(), 1000);
    // This type is the exception to the rule that Compute fails without segments: ClearSoe checks
    // for a result of 0 on the empty record.
    ClearSoe(compute);
    QVERIFY(compute.m_soeList.isEmpty());
}

void TestCBaseCompute::reportProtocol()
{
    // The report's use: a trip per channel, one GetParam, the rows read back
    // by number until one is missing, then "Clear SOE".
    CComtradeFile record;
    SetSegments(record, {1000}, {600});
    AddAnalog(record, QStringLiteral("Ia"), 600,
              [](int i) { return i >= 200 && i < 400 ? 40 : 20; });
    // A constant 20 lies within both bounds from the first sample on, so Ib contributes no row,
    // and the number of rows is not the number of trips run.
    AddAnalog(record, QStringLiteral("Ib"), 600, [](int) { return 20; });
    AddStatus(record, QStringLiteral("CB"), 600, [](int i) { return i >= 250; });
    CBaseCompute compute;
    compute.SetWaveList(record);
    Trip(compute, QStringLiteral("Ia"), 0, 30);
    Trip(compute, QStringLiteral("Ib"), 0, 30);
    // Rows stay in the order of the runs and are not sorted by time: the CB change at 250 ms is
    // listed behind the recovery of Ia at 412 ms.
    Trip(compute, QStringLiteral("CB"), 0, 30);
    ParamGroupList list;
    compute.GetParam(&list);
    const QList<Row> rows = ReadRows(list);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).type, QStringLiteral("IaOver Upper Limited"));
    QCOMPARE(rows.at(0).time, Start().addMSecs(209));
    // The value was written with six significant digits as 30.6594, so it can be off by up to
    // 0.00005. The tripOnAnalogue test reads the double directly and can ask for 1e-9.
    QVERIFY(std::fabs(rows.at(0).value - std::sqrt(940.0)) < 1e-4);
    QCOMPARE(rows.at(1).type, QStringLiteral("IaRecovery From Over Upper Limited"));
    QCOMPARE(rows.at(1).time, Start().addMSecs(412));
    QCOMPARE(rows.at(2).type, QStringLiteral("CBAction/Turn On(1)"));
    QCOMPARE(rows.at(2).time, Start().addMSecs(250));
    QCOMPARE(rows.at(2).value, 1.0);
    // All keys, rows included, go into a single group, created by GetParam because the list was
    // empty.
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0).first, QStringLiteral("Base Compute"));

    ClearSoe(compute);
    ParamGroupList after;
    // A run without findings after the clearing must leave no row at all, which also shows that
    // none of the three old rows came back.
    Trip(compute, QStringLiteral("Ib"), 0, 30);
    compute.GetParam(&after);
    QVERIFY(ReadRows(after).isEmpty());
}

void TestCBaseCompute::arithmetic_data()
{
    // Each row names the calculation type and the one factor key it uses. The power column is sent
    // with every row but has an effect for "N-th Power" alone.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("factorKey");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("addend");
    QTest::addColumn<int>("power");
    QTest::addColumn<QVector<double>>("expected"); // for x = -4, -1, 0, 2, 6
    // The factor is applied before the addend: -4 x 2 + 1 = -7. The other order would give -6.
    QTest::newRow("2x + 1") << "Multiplication" << "Multi Factor" << 2.0 << 1.0 << 0
                            << QVector<double>{-7, -1, 1, 5, 13};
    // The division comes first as well: -4 / 4 + 1 = 0.
    QTest::newRow("x / 4 + 1") << "Division" << "Division Factor" << 4.0 << 1.0 << 0
                               << QVector<double>{0, 0.75, 1, 1.5, 2.5};
    QTest::newRow("x / -2") << "Division" << "Division Factor" << -2.0 << 0.0 << 0
                            << QVector<double>{2, 0.5, 0, -1, -3};
    // A divisor this close to zero gives 0 for every sample, and the addend of 3 is not added
    // either.
    QTest::newRow("divisor 1e-9") << "Division" << "Division Factor" << 1e-9 << 3.0 << 0
                                  << QVector<double>{0, 0, 0, 0, 0};
    // The sign is removed before the factor and the addend are applied: |-4| x 2 + 1 = 9.
    QTest::newRow("|x| 2 + 1") << "Absolute Value" << "Multi Factor" << 2.0 << 1.0 << 0
                               << QVector<double>{9, 3, 1, 5, 13};
    QTest::newRow("x^2") << "N-th Power" << "Multi Factor" << 1.0 << 0.0 << 2
                         << QVector<double>{16, 1, 0, 4, 36};
    // 1 / 0 is infinite and is stored as 0.
    QTest::newRow("x^-1") << "N-th Power" << "Multi Factor" << 1.0 << 0.0 << -1
                          << QVector<double>{-0.25, -1, 0, 0.5, 1.0 / 6};
}

void TestCBaseCompute::arithmetic()
{
    QFETCH(QString, type);
    QFETCH(QString, factorKey);
    QFETCH(double, factor);
    QFETCH(double, addend);
    QFETCH(int, power);
    QFETCH(QVector<double>, expected);
    const int x[] = {-4, -1, 0, 2, 6};
    CComtradeFile record;
    SetSegments(record, {1000}, {5});
    // The lambda refers to the local array x, which is fine because AddAnalog calls it at once and
    // does not keep it.
    AddAnalog(record, QStringLiteral("In"), 5, [&](int i) { return x[i]; }, 1.0, 0.0,
              QStringLiteral("A"));
    CBaseCompute compute;
    compute.SetWaveList(record);
    // Factors the type does not read are sent along and have no effect, so one list can serve all
    // rows.
    ParamGroupList list = List({{"Calculation Type", type},
                                {"Input Wave Name", "In"},
                                {"Output Wave Name", "Out"},
                                {factorKey, QString::number(factor)},
                                {"Additional Factor", QString::number(addend)},
                                {"n-th Power Factor", QString::number(power)}});
    compute.SetParam(&list);
    QCOMPARE(compute.Compute(), 0);
    const CAnaChannel* out = Analog(compute.m_file, QStringLiteral("Out"));
    // Must come before the channel is used: Analog returns null when no channel of that name was
    // stored.
    QVERIFY(out);
    QCOMPARE(out->m_unit, QStringLiteral("A"));
    QCOMPARE(out->m_showMode, 0);
    for (int i = 0; i < 5; ++i)
        QVERIFY2(std::fabs(ValueAt(*out, i) - expected[i]) <= out->m_a / 2,
                 qPrintable(QString::number(i)));

    // The output record holds the input, then the result.
    CComtradeFile result;
    // The type set above decides what is handed over, so GetWaveList has to be called before
    // another type is sent.
    QCOMPARE(compute.GetWaveList(&result), 0);
    QCOMPARE(result.m_analogs.size(), 2);
    QCOMPARE(result.m_analogs.at(1).m_name, QStringLiteral("Out"));
}

void TestCBaseCompute::computeWithoutSegments()
{
    // The channel has samples but the record no segment table, and without sampling rates Compute
    // fails with 1.
    CComtradeFile record;
    AddAnalog(record, QStringLiteral("Ua"), 10, [](int) { return 1; });
    CBaseCompute compute;
    compute.SetWaveList(record);
    // A fresh object computes nothing but needs segments like any type.
    QCOMPARE(compute.Compute(), 1);
    ParamGroupList list = List({{"Calculation Type", "Multiplication"},
                                {"Input Wave Name", "Ua"}, {"Output Wave Name", "Out"}});
    compute.SetParam(&list);
    QCOMPARE(compute.Compute(), 1);
    // The failed run has left nothing behind: the input is still the only channel.
    QCOMPARE(compute.m_file.m_analogs.size(), 1);

    // Factors missing from the list: x * 1 + 0.
    SetSegments(record, {1000}, {10});
    // The object works on its own copy, so the segments added to record do not reach it until it
    // is loaded again. The parameters sent earlier still hold.
    compute.SetWaveList(record);
    QCOMPARE(compute.Compute(), 0);
    QVERIFY(std::fabs(ValueAt(*Analog(compute.m_file, QStringLiteral("Out")), 3) - 1.0) < 1e-9);
    // Neither call has anything to do for this class; both simply answer 0.
    QCOMPARE(compute.ShowResult(), 0);
    QCOMPARE(compute.Reserved(), 0);
}

void TestCBaseCompute::cycleRefusal_data()
{
    // Two separate conditions are covered: too few samples in a cycle, and too few samples in the
    // record.
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("count");
    // Empty: computed, no box; else the reason's start and the outcome.
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("outcome");
    // 200 Hz: a cycle of 50 Hz holds 4 samples, fewer than 8.
    const QString coarse = QStringLiteral("Sampled at 200 Hz, a cycle of 50 Hz holds");
    // The 400 samples are a hundred cycles, so the length is not the cause; 200 / 50 = 4 samples
    // per cycle is.
    QTest::newRow("rms coarse") << "RMS Angle Calculation" << 200 << 400 << coarse
                                << "The RMS value and angle are not computed.";
    QTest::newRow("frequency coarse") << "Frequency Calculation" << 200 << 400 << coarse
                                      << "The frequency is not computed.";
    QTest::newRow("peak coarse") << "Peak Calculation" << 200 << 400 << coarse
                                 << "The peak value is not computed.";
    QTest::newRow("trip coarse") << "Trip Calculation" << 200 << 400 << coarse
                                 << "The trips are not found.";
    // 1000 Hz: one cycle and a sample is 21 samples; 20 are too few.
    QTest::newRow("rms short") << "RMS Angle Calculation" << 1000 << 20
                               << "The record holds 20 samples, fewer than one cycle"
                               << "The RMS value and angle are not computed.";
    // The smallest record that is accepted: 20 samples for the cycle and one more. Together with
    // the row before it this pins the limit down to a single sample.
    QTest::newRow("rms one cycle and a sample") << "RMS Angle Calculation" << 1000 << 21
                                                << QString() << QString();
    // A moving average takes no cycle: computed at any rate.
    QTest::newRow("average coarse") << "Average Calculation" << 200 << 400 << QString()
                                    << QString();
}

void TestCBaseCompute::cycleRefusal()
{
    QFETCH(QString, type);
    QFETCH(int, rate);
    QFETCH(int, count);
    QFETCH(QString, reason);
    QFETCH(QString, outcome);
    CComtradeFile record;
    // The cast is needed because a braced list of doubles does not accept an int variable without
    // one.
    SetSegments(record, {double(rate)}, {count});
    AddAnalog(record, QStringLiteral("Ua"), count, Sine(10000, 50, rate, 0.3), 0.01);
    CBaseCompute compute;
    compute.SetWaveList(record);
    const int before = compute.m_file.m_analogs.size();
    // One list with the keys of all the types under test; each type picks its own. The bounds of
    // -50 and 50 would let a trip run find rows, the r.m.s. value being about 70.7.
    ParamGroupList list = List({{"Calculation Type", type},
                                {"Wave Name", "Ua"},
                                {"RMS Name", "Ua_RMS"},
                                {"Angle Name", "Ua_Angle"},
                                {"Frequency Name", "Ua_F"},
                                {"Average Value Name", "Ua_Avg"},
                                {"Average Dot Count", "4"},
                                {"Analog Lower Bound", "-50"},
                                {"Analog Upper Bound", "50"}});
    compute.SetParam(&list);
    const int result = compute.Compute();
    // For a run that is computed, silence matters as much as the result: no box, and no refusal
    // noted.
    if (reason.isEmpty()) {
        QCOMPARE(result, 0);
        QVERIFY(QuillTest::seam().messages.isEmpty());
        QVERIFY(!compute.ToldRefusal());
        return;
    }
    QCOMPARE(result, 1);
    // The object remembers that it has already told the user why it returned 1.
    QVERIFY(compute.ToldRefusal());
    // One warning for the run, whatever it would have made.
    QCOMPARE(QuillTest::seam().messages.size(), 1);
    // Taken after the size check above, since first() must not be called on an empty list.
    const QuillTest::ShownMessage& box = QuillTest::seam().messages.first();
    QCOMPARE(box.icon, int(CUiSeam::Warning));
    // Start and end are compared separately, so the wording between the reason and the outcome is
    // left open.
    QVERIFY2(box.text.startsWith(reason), qPrintable(box.text));
    QVERIFY2(box.text.endsWith(outcome), qPrintable(box.text));
    // Nothing stored: no channel, no trip row.
    QCOMPARE(compute.m_file.m_analogs.size(), before);
    // A refused trip run must not leave a row that the report would take for a real event.
    ParamGroupList out;
    compute.GetParam(&out);
    QVERIFY(ReadRows(out).isEmpty());
}

void TestCBaseCompute::createAndRelease()
{
    // The factory hands out an object in its initial state: calculation type 0, which computes
    // nothing, and an averaging length of 24.
    CBaseCompute* compute = CreateBaseCompute();
    QVERIFY(compute);
    QCOMPARE(compute->m_calcType, 0);
    QCOMPARE(compute->m_avgCount, 24);
    // A QPointer turns null as soon as its object is destroyed. It shows that the release deletes
    // at once and does not wait for an event loop, and it avoids touching the dead pointer.
    QPointer<QObject> watch(compute);
    // With no parent, Qt will not delete the object; whoever created it has to release it.
    QCOMPARE(compute->parent(), nullptr);
    ReleaseBaseCompute(compute);
    QVERIFY(watch.isNull());
    // Releasing null must do nothing, so callers need no check of their own.
    ReleaseBaseCompute(nullptr);
}

// The class with Q_OBJECT is defined in a .cpp file, so the generated .moc has to be included
// after it; otherwise its meta-object code is missing at link time.
QUILL_TEST_MAIN(TestCBaseCompute)
#include "tst_cbasecompute.moc"
