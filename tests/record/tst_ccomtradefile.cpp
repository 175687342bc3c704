/*
 * Qt Test suite that builds COMTRADE records in memory, sets their public fields directly and
 * compares what the methods return with figures worked out here by separate arithmetic. Most
 * conversion tests start from one two-segment record (MakeTwoSegments), and ExpectedTime supplies
 * the times it should give. The conversions read the segment count, the rate and count vectors,
 * the first sample's offset and the display width and zoom, so a test sets these before it asks
 * for a position. Data slots feed rows to the test slot of the same name. One test changes a flag
 * in the shared environment object and puts it back at its end.
 */
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "ccomtradefile.h"
#include "cwavetoolenv.h"
#include "quilltest.h"
#include "recordfixture.h"

// The record object: defaults, copying, clearing, signals, the
// sample / time / pixel conversions, the time base and the lookups.
class TestComtradeFile : public QObject
{
    Q_OBJECT
private slots:
    // The shared test signals sit on the record as their formulas say.
    void signalFixtures();
    // Qt Test finds the private slots through the meta-object and runs them in the order they are
    // declared, each one making its own records, so no test depends on what an earlier one left
    // behind.
    void defaults();
    void assignmentKeepsOwnAuxPath();
    void selfAssignment();
    void clearKeepsItsList();
    void signalsAreEmitted();

    // Qt Test pairs a slot ending in _data with the slot of the same name without the suffix: the
    // data slot fills the table first, then the test body runs once per row. Renaming one of the
    // two without the other breaks the pair.
    void conversions_data();
    void conversions();
    void partExamples();
    void emptyRecord();
    void shortVectorsAndLimits();
    void zeroRateSegment();

    void timeBase_data();
    void timeBase();

    void lookups();
    void labelAt();
    void unitMode_data();
    void unitMode();
    void spelledUnitsShowTheirValues_data();
    void spelledUnitsShowTheirValues();
    void channelLists();
};

namespace {

// 100 samples at 1000 Hz, then 20 at 50 Hz; the first sample 50 ms
// before the trigger.
void MakeTwoSegments(CComtradeFile& rec)
{
    // The count has to be set along with the vectors, because the conversions walk as many
    // segments as both the count and the vectors allow. With a count of 0 they would see no
    // samples at all.
    rec.m_rateCount = 2;
    rec.m_sampleRates = {1000.0, 50.0};
    rec.m_sampleCounts = {100, 20};
    // Set by hand, not derived from the record's dates. It puts the first segment at -50 to 50 ms
    // and the second at 50 to 450 ms.
    rec.m_firstSampleOffset = -50;
}

// Time of sample s of that record, in ms relative to the trigger.
int ExpectedTime(int s)
{
    // A sample lasts 1 ms in the first segment and 20 ms in the second. Sample 99 is at 49 ms,
    // sample 100 at 50 ms and sample 110 at -50 + 100 + 10 * 20 = 250 ms.
    return s < 100 ? -50 + s : -50 + 100 + (s - 100) * 20;
}

} // namespace

// Pins the state of a record that nothing has been read into. Clear is expected to return many of
// these fields to the same values, so a changed default usually needs a change in
// clearKeepsItsList too.
void TestComtradeFile::defaults()
{
    // Both dates start as the current time, which has no fixed value to compare with. Readings
    // taken just before and just after construction bracket it.
    const QDateTime before = QDateTime::currentDateTime();
    auto rec = std::make_unique<CComtradeFile>();
    const QDateTime after = QDateTime::currentDateTime();
    QVERIFY(rec->m_revYear.isEmpty());
    QVERIFY(rec->m_isAscii);
    QVERIFY(rec->m_headerText.isEmpty());
    QVERIFY(rec->m_stationName.isEmpty());
    // -1 stands for no device number here, so 0 stays usable as a real one.
    QCOMPARE(rec->m_recDevId, -1);
    QCOMPARE(rec->m_totalChannels, 0);
    QCOMPARE(rec->m_analogCount, 0);
    QCOMPARE(rec->m_digitalCount, 0);
    QCOMPARE(rec->m_lineFreq, 0.0);
    QCOMPARE(rec->m_rateCount, 0);
    QCOMPARE(rec->m_timeMult, 0.0);
    QVERIFY(!rec->m_byTimestamp);
    QCOMPARE(rec->m_stampSampleCount, 0);
    QVERIFY(!rec->m_cumulativeEndSamples);
    QVERIFY(rec->m_sampleRates.isEmpty());
    QVERIFY(rec->m_sampleCounts.isEmpty());
    QVERIFY(rec->m_firstSampleTime >= before && rec->m_firstSampleTime <= after);
    QVERIFY(rec->m_triggerTime >= before && rec->m_triggerTime <= after);
    QVERIFY(rec->m_sampleStamps.isEmpty());
    QVERIFY(rec->m_infoGroups.isEmpty());
    QVERIFY(rec->m_analogs.isEmpty());
    QVERIFY(rec->m_digitals.isEmpty());
    QVERIFY(rec->m_dfrConfig.m_components.isEmpty());
    QVERIFY(rec->m_dfrConfig.m_type.isEmpty());
    QVERIFY(rec->m_labels.isEmpty());
    QCOMPARE(rec->m_showAttr.m_sampleWidth, 2.0);
    // QCOMPARE wants the same type on both sides, hence the explicit qint64 for a 64-bit field.
    QCOMPARE(rec->m_startValue, qint64(0));
    QVERIFY(rec->m_sampleTimes.isEmpty());
    QVERIFY(rec->m_analogMax.isEmpty());
    QCOMPARE(rec->m_triggerOffset, 0);
    // The offset starts at -6000, not 0, although the two dates are practically equal: the
    // constructor does not derive it from them. ComputeTimeBase replaces it.
    QCOMPARE(rec->m_firstSampleOffset, -6000);
    QVERIFY(rec->m_folder.isEmpty());
    QVERIFY(rec->m_baseName.isEmpty());
    QVERIFY(rec->m_lastError.isEmpty());
    QCOMPARE(rec->m_cfgLine, 0);
    QVERIFY(rec->m_hdrPath.isEmpty() && rec->m_cfgPath.isEmpty() && rec->m_datPath.isEmpty()
            && rec->m_infPath.isEmpty() && rec->m_auxPath.isEmpty());
    QCOMPARE(rec->parent(), nullptr);
    // With no translation loaded, tr returns its source text. This and the class name below depend
    // on the class having its own Q_OBJECT macro; without it both would come from the base class.
    QCOMPARE(CComtradeFile::tr("Mark"), QString("Mark"));
    QCOMPARE(QString(rec->metaObject()->className()), QString("CComtradeFile"));
}

// Gives the source values that differ from the defaults, gives the target different ones, assigns
// and compares. A field dropped from the assignment therefore shows up as a mismatch and cannot
// pass by chance. A new member of the record needs a line in both halves.
void TestComtradeFile::assignmentKeepsOwnAuxPath()
{
    auto src = std::make_unique<CComtradeFile>();
    MakeTwoSegments(*src);
    src->m_headerText = "header";
    src->m_stationName = "Station";
    src->m_recDevId = 17;
    src->m_revYear = "1999";
    src->m_lineFreq = 60.0;
    src->m_isAscii = false;
    src->m_timeMult = 0.5;
    src->m_firstSampleTime = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7, 8), Qt::UTC);
    src->m_triggerTime = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7, 108), Qt::UTC);
    // The trigger's date as a file gave it: microseconds and day first.
    CfgDateTime trigger;
    trigger.time = src->m_triggerTime;
    trigger.microseconds = 250;
    trigger.order = CfgDateOrder::DayFirst;
    // The record also keeps the trigger as a CfgDateTime, whose microseconds and day order do not
    // fit in the millisecond QDateTime set above. The copy is later compared through
    // TriggerCfgTime, which would differ if just the QDateTime had been carried over.
    src->SetTriggerTime(trigger);
    src->m_sampleStamps = {0, 1000, 2000};
    ParamGroup group;
    group.first = "INF";
    group.SetValue("k", "v");
    src->m_infoGroups.append(group);
    src->m_triggerOffset = 3;
    src->m_firstSampleOffset = -100;
    src->m_byTimestamp = true;
    src->m_stampSampleCount = 3;
    src->m_cumulativeEndSamples = true;
    CAnaChannel ana;
    ana.m_name = "Ia";
    ana.m_raw = {1, 2};
    ana.m_rms = {0.5, 0.6};
    ana.m_hasPhasor = true;
    ana.m_showMode = 750;
    ana.m_phaseNo = 1;
    src->m_analogs = {ana, ana};
    CDgtChannel dgt;
    dgt.m_name = "Trip";
    // The length is given because the first byte is zero. Without it the constructor would take
    // the text as ending there and the array would be empty.
    dgt.m_values = QByteArray("\x00\x01", 2);
    src->m_digitals = {dgt};
    src->m_analogCount = 9; // the copy counts its lists instead
    src->m_digitalCount = 9;
    src->m_totalChannels = 99;
    // Larger than 32 bits can hold, so a copy through an int would change it.
    src->m_startValue = 123456789012LL;
    src->m_sampleTimes = {0, 1, 2};
    src->m_analogMax = {10.0, 20.0};
    src->m_showAttr.m_anaColor[5] = QColor(1, 2, 3);
    src->m_showAttr.m_valueMode = 1;
    src->m_folder = "/data";
    src->m_baseName = "rec";
    src->m_lastError = "failed";
    src->m_cfgLine = 12;
    src->m_hdrPath = "/data/rec.HDR";
    src->m_cfgPath = "/data/rec.CFG";
    src->m_datPath = "/data/rec.DAT";
    src->m_infPath = "/data/rec.INF";
    src->m_auxPath = "/data/rec.AUX";
    src->m_dfrConfig.m_type = "DFR";
    src->m_dfrConfig.m_components.append(DFRCOMPONENT());
    src->m_labels = {WAVELABEL(), WAVELABEL(), WAVELABEL()};

    auto dst = std::make_unique<CComtradeFile>();
    dst->m_auxPath = "/mine/own.AUX";
    dst->m_cfgLine = 4;
    dst->m_labels = {WAVELABEL()};
    // Three channels against the source's two: the copy has to replace the list, not append to it
    // or fill it up.
    dst->m_analogs = {CAnaChannel(), CAnaChannel(), CAnaChannel()};
    *dst = *src;

    // The marks go with the copy (a record window's copy saves them).
    QCOMPARE(dst->m_labels.size(), 3);
    QCOMPARE(dst->m_auxPath, QString("/mine/own.AUX"));
    QCOMPARE(dst->m_cfgLine, 4);
    // The source still has its three marks, so they were copied and not moved out.
    QCOMPARE(src->m_labels.size(), 3);

    QCOMPARE(dst->m_headerText, QString("header"));
    QCOMPARE(dst->m_stationName, QString("Station"));
    QCOMPARE(dst->m_recDevId, 17);
    QCOMPARE(dst->m_revYear, QString("1999"));
    QCOMPARE(dst->m_lineFreq, 60.0);
    QCOMPARE(dst->m_rateCount, 2);
    QCOMPARE(dst->m_sampleRates, src->m_sampleRates);
    QCOMPARE(dst->m_sampleCounts, src->m_sampleCounts);
    QCOMPARE(dst->m_firstSampleTime, src->m_firstSampleTime);
    QCOMPARE(dst->m_triggerTime, src->m_triggerTime);
    // Compares the whole CfgDateTime: time, the 250 microseconds and the day-first order.
    QVERIFY(dst->TriggerCfgTime() == trigger);
    QVERIFY(!dst->m_isAscii);
    QCOMPARE(dst->m_timeMult, 0.5);
    QCOMPARE(dst->m_sampleStamps, src->m_sampleStamps);
    QCOMPARE(dst->m_infoGroups.size(), 1);
    QCOMPARE(dst->m_infoGroups.at(0).GetValue("k", ""), QString("v"));
    QCOMPARE(dst->m_triggerOffset, 3);
    QCOMPARE(dst->m_firstSampleOffset, -100);
    QVERIFY(dst->m_byTimestamp);
    QCOMPARE(dst->m_stampSampleCount, 3);
    QVERIFY(dst->m_cumulativeEndSamples);

    QCOMPARE(dst->m_analogs.size(), 2);
    QCOMPARE(dst->m_analogs.at(1).m_name, QString("Ia"));
    // full copies: phasor series, display code and phase too
    QCOMPARE(dst->m_analogs.at(1).m_rms, (QVector<double>{0.5, 0.6}));
    // These fields go along when a record copies its channel list. Assigning a single channel is
    // narrower, as channelLists shows: it leaves the display code and the phasor series behind.
    QVERIFY(dst->m_analogs.at(1).m_hasPhasor);
    QCOMPARE(dst->m_analogs.at(1).m_showMode, 750);
    QCOMPARE(dst->m_analogs.at(1).m_phaseNo, 1);
    QCOMPARE(dst->m_digitals.size(), 1);
    QCOMPARE(dst->m_digitals.at(0).m_values, dgt.m_values);
    // The counts come from the lists just copied, 2 analog and 1 digital, and the total is their
    // sum, 3. The source's 9, 9 and 99 are ignored, so a copy's counts agree with its lists even
    // where the source's did not.
    QCOMPARE(dst->m_analogCount, 2);
    QCOMPARE(dst->m_digitalCount, 1);
    QCOMPARE(dst->m_totalChannels, 3);

    QCOMPARE(dst->m_startValue, 123456789012LL);
    QCOMPARE(dst->m_sampleTimes, src->m_sampleTimes);
    QCOMPARE(dst->m_analogMax, src->m_analogMax);
    QCOMPARE(dst->m_showAttr.m_anaColor[5], QColor(1, 2, 3));
    QCOMPARE(int(dst->m_showAttr.m_valueMode), 1);
    QCOMPARE(dst->m_folder, QString("/data"));
    QCOMPARE(dst->m_baseName, QString("rec"));
    QCOMPARE(dst->m_lastError, QString("failed"));
    QCOMPARE(dst->m_hdrPath, src->m_hdrPath);
    QCOMPARE(dst->m_cfgPath, src->m_cfgPath);
    QCOMPARE(dst->m_datPath, src->m_datPath);
    QCOMPARE(dst->m_infPath, src->m_infPath);
    QCOMPARE(dst->m_dfrConfig.m_type, QString("DFR"));
    QCOMPARE(dst->m_dfrConfig.m_components.size(), 1);

    // The copy is independent of its source.
    dst->m_analogs[0].m_raw[0] = 77;
    // Qt containers share their data until one side writes. The write above has to detach the
    // target's channel list and its raw values, which leaves the source's first value at 1.
    QCOMPARE(src->m_analogs.at(0).m_raw.at(0), 1);
}

// An assignment that emptied the target's lists before reading the source would lose everything
// here, as both are the same object. Channels, count and marks must survive.
void TestComtradeFile::selfAssignment()
{
    auto rec = std::make_unique<CComtradeFile>();
    rec->m_analogs = {CAnaChannel()};
    rec->m_analogCount = 1;
    rec->m_labels = {WAVELABEL()};
    CComtradeFile& same = *rec;
    *rec = same;
    QCOMPARE(rec->m_analogs.size(), 1);
    QCOMPARE(rec->m_analogCount, 1);
    QCOMPARE(rec->m_labels.size(), 1);
}

// Clear resets part of the record and leaves the rest, and the test pins which fields fall on
// which side. Both groups get values other than their defaults first, so that cleared and kept can
// be told apart.
void TestComtradeFile::clearKeepsItsList()
{
    auto rec = std::make_unique<CComtradeFile>();
    MakeTwoSegments(*rec);
    rec->m_headerText = "h";
    rec->m_stationName = "s";
    rec->m_revYear = "1999";
    rec->m_recDevId = 5;
    rec->m_totalChannels = 3;
    rec->m_analogCount = 2;
    rec->m_digitalCount = 1;
    rec->m_lineFreq = 50.0;
    rec->m_isAscii = false;
    rec->m_timeMult = 2.0;
    rec->m_folder = "f";
    rec->m_baseName = "b";
    rec->m_hdrPath = "h";
    rec->m_cfgPath = "c";
    rec->m_datPath = "d";
    rec->m_infPath = "i";
    rec->m_sampleStamps = {1};
    rec->m_analogMax = {1.0};
    rec->m_infoGroups.append(ParamGroup());
    rec->m_analogs = {CAnaChannel()};
    rec->m_digitals = {CDgtChannel()};
    // kept
    rec->m_auxPath = "a.AUX";
    // From here on the values must survive Clear: state of reading, dates, time base, marks,
    // display settings, component type and configuration line.
    rec->m_lastError = "err";
    rec->m_byTimestamp = true;
    rec->m_stampSampleCount = 7;
    rec->m_cumulativeEndSamples = true;
    const QDateTime first(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC);
    const QDateTime trigger(QDate(2020, 1, 2), QTime(3, 4, 6), Qt::UTC);
    rec->m_firstSampleTime = first;
    rec->m_triggerTime = trigger;
    rec->m_startValue = 42;
    rec->m_sampleTimes = {1, 2};
    rec->m_triggerOffset = 8;
    rec->m_firstSampleOffset = -9;
    rec->m_labels = {WAVELABEL()};
    rec->m_showAttr.m_zoomX = 4.0;
    rec->m_dfrConfig.m_type = "T";
    rec->m_cfgLine = 11;

    // Clear reports success through its return value.
    QVERIFY(rec->Clear());

    QVERIFY(rec->m_headerText.isEmpty() && rec->m_stationName.isEmpty() && rec->m_revYear.isEmpty());
    // Cleared means back to the constructor's default, which is not zero for every field: the
    // device number returns to -1 and the ASCII flag, further down, to true.
    QCOMPARE(rec->m_recDevId, -1);
    QCOMPARE(rec->m_totalChannels, 0);
    QCOMPARE(rec->m_analogCount, 0);
    QCOMPARE(rec->m_digitalCount, 0);
    QCOMPARE(rec->m_lineFreq, 0.0);
    QCOMPARE(rec->m_rateCount, 0);
    QVERIFY(rec->m_isAscii);
    QCOMPARE(rec->m_timeMult, 0.0);
    QVERIFY(rec->m_folder.isEmpty() && rec->m_baseName.isEmpty());
    QVERIFY(rec->m_hdrPath.isEmpty() && rec->m_cfgPath.isEmpty() && rec->m_datPath.isEmpty()
            && rec->m_infPath.isEmpty());
    // The segment vectors are emptied together with the segment count above, so the conversions
    // find no samples in a cleared record.
    QVERIFY(rec->m_sampleRates.isEmpty() && rec->m_sampleCounts.isEmpty());
    QVERIFY(rec->m_sampleStamps.isEmpty() && rec->m_analogMax.isEmpty());
    QVERIFY(rec->m_infoGroups.isEmpty() && rec->m_analogs.isEmpty() && rec->m_digitals.isEmpty());

    QCOMPARE(rec->m_auxPath, QString("a.AUX"));
    QCOMPARE(rec->m_lastError, QString("err"));
    QVERIFY(rec->m_byTimestamp);
    QCOMPARE(rec->m_stampSampleCount, 7);
    QVERIFY(rec->m_cumulativeEndSamples);
    // Dates, start value and offsets outlast Clear. A record that is filled again carries the
    // earlier time base until new dates are set and ComputeTimeBase runs.
    QCOMPARE(rec->m_firstSampleTime, first);
    QCOMPARE(rec->m_triggerTime, trigger);
    QCOMPARE(rec->m_startValue, qint64(42));
    // The sample times stay although the sample stamps are emptied, so the two lists can differ in
    // length after Clear.
    QCOMPARE(rec->m_sampleTimes, (QVector<qint64>{1, 2}));
    QCOMPARE(rec->m_triggerOffset, 8);
    QCOMPARE(rec->m_firstSampleOffset, -9);
    QCOMPARE(rec->m_labels.size(), 1);
    // The display settings stay as well, so the zoom of 4 still applies to whatever the record
    // holds next.
    QCOMPARE(rec->m_showAttr.m_zoomX, 4.0);
    QCOMPARE(rec->m_dfrConfig.m_type, QString("T"));
    QCOMPARE(rec->m_cfgLine, 11);
}

// The spies have to be connected before the signals are emitted, as they count from their creation
// on. One signal is sent twice so that a mix-up between the two line signals would change the
// counts.
void TestComtradeFile::signalsAreEmitted()
{
    auto rec = std::make_unique<CComtradeFile>();
    QSignalSpy b(rec.get(), &CComtradeFile::LineBChanged);
    QSignalSpy c(rec.get(), &CComtradeFile::LineCChanged);
    QSignalSpy over(rec.get(), &CComtradeFile::FileOpenOver);
    rec->EmitLineBChanged();
    rec->EmitLineCChanged();
    rec->EmitLineCChanged();
    rec->EmitFileOpenOver();
    QCOMPARE(b.count(), 1);
    QCOMPARE(c.count(), 2);
    QCOMPARE(over.count(), 1);
}

void TestComtradeFile::conversions_data()
{
    // Pixel span of n samples: (n * num) / den in whole pixels.
    QTest::addColumn<double>("width");
    // The zoom is a column of its own beside the fraction because the record gets width and zoom
    // as doubles, while the expected pixels are worked out in whole numbers.
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("den");

    // Zooms below 1 are written as a fraction, so that the expected pixels come from integer
    // division with no floating-point rounding of their own. Width 3 at zoom 0.25 gives 3 / 4, and
    // 100 samples take 75 pixels.
    const struct { double z; int num; int den; } zooms[] = {
        {0.25, 1, 4}, {0.5, 1, 2}, {1.0, 1, 1}, {2.0, 2, 1}, {16.0, 16, 1}};
    for (int w = 1; w <= 4; ++w) {
        for (const auto& z : zooms) {
            QTest::addRow("w%d z%g", w, z.z) << double(w) << z.z << w * z.num << z.den;
        }
    }
    // Step int(2 * 1.25 + 0.5) = 3 for both directions.
    QTest::newRow("w2 z1.25") << 2.0 << 1.25 << 3 << 1;
    // Widths that round to no pixel at all: one pixel per sample at least.
    QTest::newRow("w0.3 z1") << 0.3 << 1.0 << 1 << 1;
    // 0.3 rounds to 0 and is raised to one pixel before the zoom applies, so two samples share a
    // pixel at zoom 0.5.
    QTest::newRow("w0.3 z0.5") << 0.3 << 0.5 << 1 << 2;
    // At zoom 1 and above, width and zoom are multiplied before rounding: int(0.3 * 3 + 0.5) = 1.
    QTest::newRow("w0.3 z3") << 0.3 << 3.0 << 1 << 1;
    // Width rounds to 2 below zoom 1.
    QTest::newRow("w1.5 z0.5") << 1.5 << 0.5 << 2 << 2;
}

// Checks both directions of each conversion for every sample of the two-segment record, then the
// values just past its end.
void TestComtradeFile::conversions()
{
    QFETCH(double, width);
    QFETCH(double, zoom);
    QFETCH(int, num);
    QFETCH(int, den);

    auto rec = std::make_unique<CComtradeFile>();
    MakeTwoSegments(*rec);
    rec->m_showAttr.m_sampleWidth = width;
    rec->m_showAttr.m_zoomX = zoom;

    // Multiplies before it divides; the other way round, 1 / 4 would be 0 for any n. At 1 / 4,
    // samples 4 to 7 all fall on pixel 1.
    auto span = [&](int n) { return n * num / den; };
    // The second segment starts where the first one's span ends and counts its own samples from 0,
    // so rounding begins afresh at the boundary.
    auto expectedX = [&](int s) { return s < 100 ? span(s) : span(100) + span(s - 100); };

    QCOMPARE(rec->TotalSamples(), 120);
    QCOMPARE(rec->TotalChannels(), 0);
    QCOMPARE(rec->SegmentStartSample(0), 0);
    QCOMPARE(rec->SegmentStartSample(1), 100);
    // An index one past the last segment gives the total number of samples, so the start of
    // segment i + 1 also serves as the end of segment i.
    QCOMPARE(rec->SegmentStartSample(2), 120);
    QCOMPARE(rec->SegmentStartX(0), 0);
    QCOMPARE(rec->SegmentStartX(1), span(100));
    // The end before the first segment is -1, one pixel left of the first segment's start at 0.
    QCOMPARE(rec->SegmentEndX(-1), -1);
    QCOMPARE(rec->SegmentEndX(0), span(100));
    QCOMPARE(rec->SegmentEndX(1), span(100) + span(20));
    QCOMPARE(rec->TotalWidthX(), span(120));
    QCOMPARE(rec->SegmentStartTime(0), -50);
    QCOMPARE(rec->SegmentEndTime(0), 50);
    QCOMPARE(rec->SegmentStartTime(1), 50);
    // 20 samples at 50 Hz last 400 ms after the segment's start at 50 ms.
    QCOMPARE(rec->SegmentEndTime(1), 450);

    for (int s = 0; s < 120; ++s) {
        const int x = rec->SampleToX(s);
        QCOMPARE(x, expectedX(s));

        // The sample a click on x selects: the first one drawn there.
        int first = 0;
        // Ends at s at the latest, since x is the expected pixel of s. At 1 / 4, sample 7 lies on
        // pixel 1 and the search stops at sample 4.
        while (expectedX(first) != x)
            ++first;
        if (num >= den)
            QCOMPARE(first, s); // every sample has a pixel of its own
        QCOMPARE(rec->XToSample(x), double(first));
        // The time at a pixel is that of the first sample drawn there, so below one pixel per
        // sample it may be earlier than the time of s.
        QCOMPARE(rec->XToTime(x), double(ExpectedTime(first)));

        const int t = rec->SampleToTime(s);
        QCOMPARE(t, ExpectedTime(s));
        // No two samples of this record share a millisecond, so the way from sample to time and
        // back gives the same sample. partExamples has a rate at which two of them do share one.
        QCOMPARE(rec->TimeToSample(t), s);
        QCOMPARE(rec->TimeToX(t), x);

        // Between two samples drawn apart, the fraction of the way.
        if (num / den >= 2 && num % den == 0 && s != 99 && s != 119) {
            // With a step of 2, sample 10 is at pixel 20 and pixel 21 reads as sample 10.5. The
            // time there is still that of sample 10, -40 ms, because the fraction is dropped. The
            // last sample of a segment is left out, as it has no next sample in its own segment.
            const int step = num / den;
            QCOMPARE(rec->XToSample(x + 1), s + 1.0 / step);
            QCOMPARE(rec->XToTime(x + 1), double(ExpectedTime(s)));
        }
    }

    // Past the last sample.
    QCOMPARE(rec->SampleToX(120), 0);
    QCOMPARE(rec->SampleToTime(120), 0);
    QCOMPARE(rec->XToSample(rec->TotalWidthX() + 1), 0.0);
    QCOMPARE(rec->XToTime(rec->TotalWidthX() + 1), 0.0);
    // The record ends at 450 ms. One millisecond later no sample is found and the answer is 0,
    // unlike TimeToX below, which stops at the last sample.
    QCOMPARE(rec->TimeToSample(451), 0);
    // A time past the end stands at the last sample, as the cursors do.
    QCOMPARE(rec->TimeToX(451.0), expectedX(119));
}

// Worked figures for a rate whose sample interval is not a whole number of milliseconds, where
// rounding decides the result.
void TestComtradeFile::partExamples()
{
    auto rec = std::make_unique<CComtradeFile>();
    rec->m_rateCount = 2;
    rec->m_sampleRates = {1200.0, 1000.0};
    rec->m_sampleCounts = {10, 30};
    rec->m_firstSampleOffset = 0;
    rec->m_showAttr.m_sampleWidth = 2.0;
    rec->m_showAttr.m_zoomX = 1.0;
    QCOMPARE(rec->SampleToX(5), 10);
    // Two pixels per sample: pixel 11 lies halfway between sample 5 at 10 and sample 6 at 12.
    QCOMPARE(rec->XToSample(11), 5.5);
    // 10 samples at 1200 Hz last int(0.5 + 8.333) = 8 ms.
    QCOMPARE(rec->SegmentStartTime(1) - rec->SegmentStartTime(0), 8);
    // Sample 9 is 7.5 ms after the start, and int(0.5 + 7.5) = 8.
    QCOMPARE(rec->SampleToTime(9), int(0.5 + 9 * 1000.0 / 1200.0));
    // Sample 10 opens the second segment, which starts at 8 ms, the same millisecond as sample 9.
    // At such rates a time does not identify one sample.
    QCOMPARE(rec->SampleToTime(10), 8);
    rec->m_showAttr.m_zoomX = 0.5;
    // Two pixels halved give one pixel per sample.
    QCOMPARE(rec->SampleToX(3), 3);
    QCOMPARE(rec->SampleToX(1), 1);
    // A time well before the first sample lies left of it.
    rec->m_showAttr.m_zoomX = 1.0;
    QVERIFY(rec->TimeToX(-20.0) < 0);
}

// A record without samples has to answer every conversion with 0 instead of reading from empty
// vectors, for negative arguments as well as for positive ones.
void TestComtradeFile::emptyRecord()
{
    auto rec = std::make_unique<CComtradeFile>();
    QCOMPARE(rec->TotalSamples(), 0);
    QCOMPARE(rec->TotalWidthX(), 0);
    for (int v : {-5, 0, 1, 100}) {
        QCOMPARE(rec->SampleToX(v), 0);
        // The result is a plain 0 and not the default offset of -6000, which applies once there is
        // a segment to count from.
        QCOMPARE(rec->SampleToTime(v), 0);
        QCOMPARE(rec->XToSample(v), 0.0);
        QCOMPARE(rec->XToTime(v), 0.0);
        QCOMPARE(rec->TimeToSample(v), 0);
        QCOMPARE(rec->TimeToX(v), 0);
        QCOMPARE(rec->SegmentStartSample(v), 0);
        QCOMPARE(rec->SegmentStartX(v), 0);
    }
    QCOMPARE(rec->SampleToAbsTime(0), rec->m_startValue);
    // A segment count without vectors behind it (a computation's record).
    rec->m_rateCount = 3;
    // The vectors limit the walk, not the count, so three announced segments without data add up
    // to no samples.
    QCOMPARE(rec->TotalSamples(), 0);
    QCOMPARE(rec->SampleToX(0), 0);
    QCOMPARE(rec->SegmentEndX(2), 0);
    // Segments without data last no time, so the end of the third is still the time of the first
    // sample.
    QCOMPARE(rec->SegmentEndTime(2), rec->m_firstSampleOffset);
    QCOMPARE(rec->TimeToSample(0), 0);
    // A negative count is treated like no segments.
    rec->m_rateCount = -4;
    QCOMPARE(rec->TotalSamples(), 0);
}

// Covers a count and vectors that disagree, and the upper limit on segments.
void TestComtradeFile::shortVectorsAndLimits()
{
    auto rec = std::make_unique<CComtradeFile>();
    rec->m_showAttr.m_sampleWidth = 1.0;
    rec->m_showAttr.m_zoomX = 1.0;
    rec->m_firstSampleOffset = 0;
    rec->m_rateCount = 5;
    rec->m_sampleRates = {1000.0};
    rec->m_sampleCounts = {10, 10};
    // Five segments are announced, but two sample counts exist, so 2 * 10 samples are found. The
    // missing second rate does not remove its segment's samples.
    QCOMPARE(rec->TotalSamples(), 20);
    QCOMPARE(rec->SampleToX(19), 19);
    QCOMPARE(rec->SampleToX(20), 0);
    // Segment 4 lies beyond the data and starts where the samples end.
    QCOMPARE(rec->SegmentStartSample(4), 20);
    // The second segment has no rate: it lasts no time.
    QCOMPARE(rec->SegmentEndTime(1), 10);
    // Sample 15 is in the segment without a rate, so it gets that segment's start, 10 ms after the
    // record's. It still has a pixel of its own, since pixels do not depend on the rate.
    QCOMPARE(rec->SampleToTime(15), 10);
    QCOMPARE(rec->TimeToSample(5), 5);
    QCOMPARE(rec->TimeToSample(11), 0);

    // At most 10000 segments count.
    rec->m_rateCount = 20000;
    // With one sample of 1 ms in each segment, samples, pixels and milliseconds all equal the
    // number of segments walked. The five extra segments would show in any of them if the limit
    // failed.
    rec->m_sampleCounts = QVector<int>(10005, 1);
    rec->m_sampleRates = QVector<double>(10005, 1000.0);
    QCOMPARE(rec->TotalSamples(), 10000);
    QCOMPARE(rec->SegmentStartSample(10004), 10000);
    QCOMPARE(rec->SampleToX(9999), 9999);
    QCOMPARE(rec->SampleToX(10000), 0);
    // An index far above the limit is held at it: 10000 segments of 1 ms.
    QCOMPARE(rec->SegmentStartTime(20000), 10000);
}

// A rate of 0 must not be divided by. The segment keeps its samples and its pixels but takes no
// time, so the third segment starts at the same 0 ms as the second.
void TestComtradeFile::zeroRateSegment()
{
    auto rec = std::make_unique<CComtradeFile>();
    rec->m_firstSampleOffset = -10;
    rec->m_rateCount = 3;
    rec->m_sampleRates = {1000.0, 0.0, 500.0};
    rec->m_sampleCounts = {10, 5, 10};
    rec->m_showAttr.m_sampleWidth = 2.0;
    rec->m_showAttr.m_zoomX = 1.0;
    QCOMPARE(rec->SegmentStartTime(1), 0);
    QCOMPARE(rec->SegmentEndTime(1), 0);
    QCOMPARE(rec->SegmentStartTime(2), 0);
    QCOMPARE(rec->SampleToTime(12), 0);
    // Sample 16 is the second one of the last segment: at 500 Hz, one interval of 2 ms after 0.
    QCOMPARE(rec->SampleToTime(16), 2);
    // The rate-less segment is passed over.
    QCOMPARE(rec->TimeToSample(4), 15 + 2);
    QCOMPARE(rec->TimeToX(4.0), (15 + 2) * 2);
    // Pixel 24 is sample 12, inside the segment without a rate, so it reads as that segment's
    // start.
    QCOMPARE(rec->XToTime(2 * 12), 0.0);
}

// The offset is the first sample's time less the trigger's, in milliseconds, and so negative when
// recording began before the trigger. The rows cross an hour and midnight, where a difference
// taken from the time of day alone would go wrong.
void TestComtradeFile::timeBase_data()
{
    QTest::addColumn<QDateTime>("first");
    QTest::addColumn<QDateTime>("trigger");
    QTest::addColumn<int>("offset");

    const QDate day(2020, 6, 15);
    const QDate next = day.addDays(1);
    auto at = [](const QDate& d, int h, int m, int s, int ms) {
        return QDateTime(d, QTime(h, m, s, ms), Qt::UTC);
    };
    QTest::newRow("100 ms") << at(day, 10, 0, 0, 0) << at(day, 10, 0, 0, 100) << -100;
    // 100 ms up to midnight and 100 ms after it.
    QTest::newRow("across midnight") << at(day, 23, 59, 59, 900) << at(next, 0, 0, 0, 100) << -200;
    QTest::newRow("hour 0 both") << at(day, 0, 0, 0, 500) << at(day, 0, 0, 1, 0) << -500;
    QTest::newRow("across the hour from 0") << at(day, 0, 59, 59, 900) << at(day, 1, 0, 0, 0) << -100;
    QTest::newRow("across the hour") << at(day, 13, 59, 58, 0) << at(day, 14, 0, 1, 250) << -3250;
    QTest::newRow("equal") << at(day, 8, 0, 0, 0) << at(day, 8, 0, 0, 0) << 0;
    // A trigger before the first sample gives a positive offset.
    QTest::newRow("trigger first") << at(day, 8, 0, 0, 40) << at(day, 8, 0, 0, 0) << 40;
    // If either date is invalid there is no difference to take and the offset is 0, not the
    // earlier value.
    QTest::newRow("invalid first") << QDateTime() << at(day, 8, 0, 0, 0) << 0;
    QTest::newRow("invalid trigger") << at(day, 8, 0, 0, 0) << QDateTime() << 0;
}

void TestComtradeFile::timeBase()
{
    QFETCH(QDateTime, first);
    QFETCH(QDateTime, trigger);
    QFETCH(int, offset);
    auto rec = std::make_unique<CComtradeFile>();
    // A value other than 0, so that its reset by ComputeTimeBase can be seen.
    rec->m_triggerOffset = 77;
    rec->m_firstSampleTime = first;
    rec->m_triggerTime = trigger;
    rec->ComputeTimeBase();
    QCOMPARE(rec->m_firstSampleOffset, offset);
    QCOMPARE(rec->m_triggerOffset, 0);
    // The start value depends on the first sample's date alone, so it is expected even in the row
    // whose trigger is invalid.
    if (first.isValid()) {
        // Milliseconds since 1970-01-01 UTC, worked out from the date.
        const qint64 days = QDate(1970, 1, 1).daysTo(first.date());
        const QTime t = first.time();
        const qint64 expected =
            days * 86400000LL + ((t.hour() * 60 + t.minute()) * 60 + t.second()) * 1000LL + t.msec();
        QCOMPARE(rec->m_startValue, expected);
        // Confirms that these dates need more than 32 bits, so a start value cut to 32 bits could
        // not have passed the comparison above.
        QVERIFY(rec->m_startValue > (qint64(1) << 32));

        MakeTwoSegments(*rec);
        rec->m_firstSampleOffset = -50;
        // The first sample's date-time plus the time from the first sample
        // to sample 110: its trigger-relative time less the first sample's.
        QCOMPARE(rec->SampleToAbsTime(110), expected + ExpectedTime(110) - ExpectedTime(0));
        // The offset of -50 ms has to cancel out: sample 0 lies at the start value itself, not 50
        // ms before it.
        QCOMPARE(rec->SampleToAbsTime(0), expected);
    } else {
        QCOMPARE(rec->m_startValue, qint64(0));
    }
}

// Covers the searches over the display settings' group and order tables, which are bounded by the
// channel counts, and the searches for a channel by name.
void TestComtradeFile::lookups()
{
    auto rec = std::make_unique<CComtradeFile>();
    // With no channels there is no highest group, so the answer is -1 and any number is free, -1
    // included.
    QCOMPARE(rec->MaxAnalogGroup(), -1);
    QVERIFY(rec->IsAnalogGroupFree(-1));
    QVERIFY(rec->IsAnalogGroupFree(0));
    QCOMPARE(rec->MaxDigitalOrder(), -1);
    QVERIFY(rec->IsDigitalOrderFree(0));

    rec->m_analogCount = 3;
    rec->m_showAttr.m_anaGroup[0] = 0;
    rec->m_showAttr.m_anaGroup[1] = 5;
    rec->m_showAttr.m_anaGroup[2] = 2;
    rec->m_showAttr.m_anaGroup[3] = 9; // beyond the count
    QCOMPARE(rec->MaxAnalogGroup(), 5);
    QVERIFY(!rec->IsAnalogGroupFree(5));
    QVERIFY(rec->IsAnalogGroupFree(3));
    // Group 9 is free although entry 3 holds it, because the count of 3 ends the search at entry
    // 2.
    QVERIFY(rec->IsAnalogGroupFree(9));

    rec->m_digitalCount = 2;
    rec->m_showAttr.m_dgtOrder[0] = -1;
    rec->m_showAttr.m_dgtOrder[1] = 4;
    QCOMPARE(rec->MaxDigitalOrder(), 4);
    // An entry of -1 counts as a used value like any other, so -1 is not free here.
    QVERIFY(!rec->IsDigitalOrderFree(-1));
    QVERIFY(rec->IsDigitalOrderFree(2));

    // The limit keeps the search inside the table even when the count claims more channels than it
    // has entries.
    rec->m_analogCount = 5000; // capped at the display block's size
    QVERIFY(rec->IsAnalogGroupFree(4000));
    QCOMPARE(rec->MaxAnalogGroup(), 2047);

    CAnaChannel a;
    a.m_name = "Ia";
    CAnaChannel b;
    b.m_name = "Ib";
    rec->m_analogs = {a, b, b};
    // Of two channels with the same name the first is returned, as a pointer into the record's own
    // list. Upper and lower case matter, and a name that is not there gives a null pointer.
    QCOMPARE(rec->FindAnalog("Ib"), &rec->m_analogs[1]);
    QCOMPARE(rec->FindAnalog("ib"), nullptr);
    CDgtChannel d;
    d.m_name = "Trip";
    rec->m_digitals = {d};
    QCOMPARE(rec->FindDigital("Trip"), &rec->m_digitals[0]);
    QCOMPARE(rec->FindDigital("trip"), nullptr);
}

void TestComtradeFile::labelAt()
{
    // The environment is one object for the whole process, so its flag is saved here and set back
    // at the end to leave other tests with what they had.
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    const bool shown = env->m_showLabel;
    env->m_showLabel = true;

    auto rec = std::make_unique<CComtradeFile>();
    MakeTwoSegments(*rec);
    // Two pixels per sample put the boxes at x = 20, 60 and 100 for samples 10, 30 and 50. The
    // vertical offset is scaled by the analog zoom instead.
    rec->m_showAttr.m_sampleWidth = 2.0;
    rec->m_showAttr.m_zoomX = 1.0;
    rec->m_showAttr.m_anaZoom = 2.0;
    WAVELABEL first; // sample 10, offset 10, 60 x 60
    WAVELABEL second;
    second.m_sample = 30;
    second.m_offsetY = 10.25;
    second.m_boxSize = QSize(20, 10);
    WAVELABEL third = second;
    third.m_sample = 50;
    rec->m_labels = {first, second, third};

    // First box: x 20, y int(10 * 2) = 20, 60 x 60.
    QCOMPARE(rec->LabelAt(QPoint(20, 20)), &rec->m_labels[0]);
    // The last pixel inside: 20 + 60 - 1 = 79. A box includes its left and top edges but not the
    // pixel at start plus size, as the misses at x 120 and y 30 show for the third one.
    QCOMPARE(rec->LabelAt(QPoint(79, 79)), &rec->m_labels[0]);
    QCOMPARE(rec->LabelAt(QPoint(19, 40)), nullptr);
    // Overlap with the second box (x 60, 20 x 10): the first in the list wins.
    QCOMPARE(rec->LabelAt(QPoint(65, 25)), &rec->m_labels[0]);
    // Third box: x 100, y int(10.25 * 2) = 20, 20 x 10.
    QCOMPARE(rec->LabelAt(QPoint(110, 25)), &rec->m_labels[2]);
    QCOMPARE(rec->LabelAt(QPoint(119, 29)), &rec->m_labels[2]);
    QCOMPARE(rec->LabelAt(QPoint(110, 30)), nullptr);
    QCOMPARE(rec->LabelAt(QPoint(120, 25)), nullptr);

    // With labels hidden the same point finds nothing, so a mark that is not drawn cannot be
    // picked.
    env->m_showLabel = false;
    QCOMPARE(rec->LabelAt(QPoint(20, 20)), nullptr);
    env->m_showLabel = shown;
}

// Each row gives the unit from the file, then the unit expected for primary values (mode 1) and
// for secondary values (mode 2). Kilo units become plain ones in mode 2, while amperes are shown
// as A in both modes.
void TestComtradeFile::unitMode_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("primary");
    QTest::addColumn<QString>("secondary");
    QTest::newRow("kV") << "kV" << "kV" << "V";
    QTest::newRow("V") << "V" << "kV" << "V";
    QTest::newRow("kA") << "kA" << "A" << "A";
    QTest::newRow("A") << "A" << "A" << "A";
    QTest::newRow("kW") << "kW" << "kW" << "W";
    QTest::newRow("VA") << "VA" << "KVA" << "VA";
    QTest::newRow("kvar") << "kvar" << "KVar" << "Var";
    // A unit of no known class gets an empty text in modes 1 and 2; mode 0 brings the file's unit
    // back.
    QTest::newRow("Hz") << "Hz" << "" << "";
    // Amperes and volts as relays of other makers spell them.
    QTest::newRow("Amps") << "Amps" << "A" << "A";
    QTest::newRow("mA") << "mA" << "A" << "A";
    QTest::newRow("Volts") << "Volts" << "kV" << "V";
    QTest::newRow("Cyrillic kA") << QString::fromUtf8("кА") << "A" << "A";
    QTest::newRow("Cyrillic V/kV") << QString::fromUtf8("В/кВ") << "kV" << "V";
    // Contains kV but is not a voltage, so matching on part of the text would be wrong here.
    QTest::newRow("field strength") << "kV/m" << "" << "";
}

void TestComtradeFile::unitMode()
{
    QFETCH(QString, unit);
    QFETCH(QString, primary);
    QFETCH(QString, secondary);
    auto rec = std::make_unique<CComtradeFile>();
    CAnaChannel ch;
    ch.m_unit = unit;
    // Mode 0 restores the shown unit from the file's unit, which is why both are set.
    ch.m_fileUnit = unit;
    rec->m_analogs = {ch};

    rec->SetUnitMode(1);
    QCOMPARE(rec->m_analogs.at(0).m_unit, primary);
    // Going back to mode 0 between the others gives every mode the file's unit to start from,
    // since the class is read from the unit shown at that moment.
    rec->SetUnitMode(0);
    QCOMPARE(rec->m_analogs.at(0).m_unit, unit);
    rec->SetUnitMode(2);
    QCOMPARE(rec->m_analogs.at(0).m_unit, secondary);
    // Mode 3 right after mode 2 still shows the secondary unit.
    rec->SetUnitMode(3);
    QCOMPARE(rec->m_analogs.at(0).m_unit, secondary);
    rec->SetUnitMode(0);
    QCOMPARE(rec->m_analogs.at(0).m_unit, unit);

    // The class is taken from the shown unit: kV shown in mode 1 becomes V.
    if (unit == "kV") {
        rec->SetUnitMode(1);
        rec->SetUnitMode(2);
        QCOMPARE(rec->m_analogs.at(0).m_unit, QString("V"));
    }
}

// Values of channels whose units are spelled otherwise, in primary (mode 1)
// and secondary (mode 2) values with their shown units. Expected: the
// sample's value a * raw in the file's unit, moved to the other side by the
// ratio primary / secondary and to the shown unit by its prefix.
void TestComtradeFile::spelledUnitsShowTheirValues_data()
{
    QTest::addColumn<QString>("unit");
    // 1 means the file holds primary values, 2 secondary ones.
    QTest::addColumn<int>("ps");
    QTest::addColumn<double>("primary");
    QTest::addColumn<double>("secondary");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("shownPrimary");
    QTest::addColumn<double>("shownSecondary");
    // 57.735 V on a 127017/57.735 V transformer: 127.017 kV.
    QTest::newRow("В/кВ, secondary values") << QString::fromUtf8("В/кВ") << 2 << 127017.0 << 57.735
                                            << 57.735 << 127.017 << 57.735;
    // 1.2 kA through a 1200/1 A transformer: 1200 A, 1 A.
    QTest::newRow("кА, primary values") << QString::fromUtf8("кА") << 1 << 1200.0 << 1.0 << 1.2
                                        << 1200.0 << 1.0;
    // 500 mA on the 1 A side of 1200/1: 0.5 A, 600 A.
    QTest::newRow("mA, secondary values") << "mA" << 2 << 1200.0 << 1.0 << 500.0 << 600.0 << 0.5;
    // 0.75 A on the secondary side times 1200 is 900 A. The spelling has no prefix, so no further
    // scaling applies.
    QTest::newRow("Amps, secondary values") << "Amps" << 2 << 1200.0 << 1.0 << 0.75 << 900.0 << 0.75;
}

void TestComtradeFile::spelledUnitsShowTheirValues()
{
    QFETCH(QString, unit);
    QFETCH(int, ps);
    QFETCH(double, primary);
    QFETCH(double, secondary);
    QFETCH(double, value);
    QFETCH(double, shownPrimary);
    QFETCH(double, shownSecondary);
    auto rec = std::make_unique<CComtradeFile>();
    CAnaChannel ch;
    ch.m_unit = unit;
    ch.m_fileUnit = unit;
    ch.m_ps = static_cast<unsigned char>(ps);
    ch.m_primary = primary;
    ch.m_secondary = secondary;
    ch.m_a = 0.001;
    ch.m_b = 0.0;
    ch.m_min = -9999999;
    ch.m_max = 9999999;
    // Stores the raw number that gives the wanted value back through a: 57.735 / 0.001 = 57735.
    // Rounding matters because the division may land just below the whole number, and a plain cast
    // would then be one too low.
    ch.m_raw = {int(std::lround(value / 0.001))};
    rec->m_analogs = {ch};
    for (int mode : {1, 2}) {
        // The mode is set on the record first, which changes the shown unit, and the value is then
        // asked for in the same mode, so number and unit belong together.
        rec->SetUnitMode(mode);
        double shown = 0.0;
        QVERIFY(rec->m_analogs.at(0).ShownValue(0, static_cast<unsigned char>(mode), shown));
        const double expected = mode == 1 ? shownPrimary : shownSecondary;
        // Relative tolerance for expected values above 1 and an absolute 1e-9 below, so that 0.5 A
        // is not held to a tighter limit than 1 A.
        QVERIFY2(std::fabs(shown - expected) <= 1e-9 * std::max(1.0, expected),
                 qPrintable(QStringLiteral("mode %1: %2 %3, expected %4")
                                .arg(mode)
                                .arg(shown, 0, 'g', 12)
                                .arg(rec->m_analogs.at(0).m_unit)
                                .arg(expected)));
    }
}

// Covers the free functions that find, copy and delete channels by their index number, which is a
// field of the channel and not its place in the list. Index 5 is used twice to show which of the
// two is taken.
void TestComtradeFile::channelLists()
{
    QList<CAnaChannel> analogs;
    for (int i : {3, 5, 5}) {
        CAnaChannel ch;
        ch.m_index = i;
        ch.m_name = QString("A%1").arg(analogs.size());
        ch.m_rms = {1.0};
        ch.m_showMode = 700;
        analogs.append(ch);
    }
    CAnaChannel out;
    out.m_showMode = 1;
    QVERIFY(GetAnaChannel(analogs, 5, out));
    // The first match wins: A1, not A2.
    QCOMPARE(out.m_name, QString("A1"));
    QCOMPARE(out.m_showMode, 1);    // the assignment does not carry it
    // The phasor series is not carried either, although the channel in the list has one.
    QVERIFY(out.m_rms.isEmpty());
    // When nothing matches, the function returns false and leaves the output channel as it was.
    QVERIFY(!GetAnaChannel(analogs, 9, out));
    QCOMPARE(out.m_name, QString("A1"));
    QVERIFY(DelAnaChannel(analogs, 5));
    // Deleting removes one match, not all: A1 goes, and A2 with the same index moves up into its
    // place.
    QCOMPARE(analogs.size(), 2);
    QCOMPARE(analogs.at(1).m_name, QString("A2"));
    QVERIFY(!DelAnaChannel(analogs, 9));
    QCOMPARE(analogs.size(), 2);

    QList<CDgtChannel> digitals;
    for (int i : {1, 2}) {
        CDgtChannel ch;
        ch.m_index = i;
        ch.m_name = QString("D%1").arg(i);
        ch.m_operated = i == 2;
        digitals.append(ch);
    }
    CDgtChannel dout;
    QVERIFY(GetDgtChannel(digitals, 2, dout));
    QCOMPARE(dout.m_name, QString("D2"));
    QVERIFY(dout.m_operated);
    QVERIFY(!GetDgtChannel(digitals, 7, dout));
    QVERIFY(DelDgtChannel(digitals, 1));
    QCOMPARE(digitals.size(), 1);
    // The channel was removed one step earlier, so a second deletion finds nothing and returns
    // false.
    QVERIFY(!DelDgtChannel(digitals, 1));
}

// Checks the shared test signals against values worked out by hand, because tests that rely on
// them would otherwise compare with a wrong reference.
void TestComtradeFile::signalFixtures()
{
    // Two segments: 20 samples at 1000 Hz, then 10 at 500 Hz. Sample 25 is
    // 20 / 1000 + 5 / 500 = 0.03 s after the first.
    Fixture::SineChannel u;
    u.amplitude = 100.0;
    u.phaseDeg = 30.0;
    u.dc = 5.0;
    u.harmonics = {{3, 10.0, 90.0}};
    u.a = 0.01;
    u.b = 1.0;
    const QVector<Fixture::RateSegment> segments = {{1000.0, 20}, {500.0, 10}};
    QCOMPARE(Fixture::SampleSeconds(segments, 25), 0.03);
    for (auto rounding : {Fixture::RawRounding::Nearest, Fixture::RawRounding::Truncate}) {
        auto rec = Fixture::SineRecord({u}, segments, rounding);
        QCOMPARE(rec->TotalSamples(), 30);
        // The record starts 20 ms before the trigger; 20 samples of 1 ms and 5 of 2 ms later it is
        // at 10 ms.
        QCOMPARE(rec->SampleToTime(25), -20 + 20 + 10);
        const CAnaChannel& ch = rec->m_analogs.at(0);
        // At 0.03 s: 5 + 100 sin(2 pi 50 0.03 + 30 deg) + 10 sin(2 pi 150 0.03 + 90 deg)
        //          = 5 + 100 sin(570 deg) + 10 sin(1710 deg) = 5 - 50 - 10.
        const double expected = -55.0;
        // The raw step is a = 0.01. Rounding to the nearest number is off by at most half a step,
        // cutting off by up to a whole one. The exact raw number here is (-55 - 1) / 0.01 = -5600.
        const double tolerance = rounding == Fixture::RawRounding::Nearest ? 0.005 : 0.01;
        QUILL_COMPARE_NEAR("value of sample 25", ch.m_a * ch.m_raw.at(25) + ch.m_b, expected,
                           tolerance + 1e-9);
    }

    // The three-phase fault: phase A faulted from sample 200 at 1000 Hz.
    Fixture::ThreePhaseSetup setup;
    auto fault = Fixture::ThreePhaseFault(setup);
    // Voltages come first and currents after them: entries 0 and 1 are UA and UB, entry 3 is IA.
    // The factors 0.001 and 0.0001 below turn their raw numbers into values, and the tolerances
    // are half of one raw step.
    QCOMPARE(fault->m_analogCount, 6);
    // Sample 205: wt = 2 pi 50 0.205 = 20.5 pi, sin = 1 for phase A.
    QUILL_COMPARE_NEAR("faulted UA", 0.001 * fault->m_analogs.at(0).m_raw.at(205),
                       setup.voltage * setup.faultVoltage, 0.0005);
    // Phase B stays healthy: sin(90 - 120 deg) = -0.5 of its peak.
    QUILL_COMPARE_NEAR("healthy UB", 0.001 * fault->m_analogs.at(1).m_raw.at(205),
                       -0.5 * setup.voltage, 0.0005);
    // IA after the fault lags UA by 80 degrees: sin(90 - 80 deg).
    QUILL_COMPARE_NEAR("faulted IA", 0.0001 * fault->m_analogs.at(3).m_raw.at(205),
                       setup.current * setup.faultCurrent * std::sin(10.0 * Fixture::kPi / 180.0),
                       0.00005);

    // Status channels from switching samples.
    Fixture::AddStatusChannels(*fault, {{10, 20}, {}, {399, 500}});
    // Each inner list holds the samples at which the channel changes state, starting from 0. With
    // {10, 20} it is 1 from sample 10 to 19 and 0 again at 20; an empty list gives a channel that
    // never operates.
    QCOMPARE(fault->m_digitalCount, 3);
    const QByteArray& s1 = fault->m_digitals.at(0).m_values;
    QCOMPARE(int(s1.at(9)), 0);
    QCOMPARE(int(s1.at(10)), 1);
    QCOMPARE(int(s1.at(19)), 1);
    QCOMPARE(int(s1.at(20)), 0);
    QVERIFY(fault->m_digitals.at(0).m_operated);
    QVERIFY(!fault->m_digitals.at(1).m_operated);
    QCOMPARE(int(fault->m_digitals.at(2).m_values.at(399)), 1);

    // The comparison names the quantity and prints the three numbers.
    QByteArray message;
    // The actual value comes before the expected one. The difference of 2.5 exceeds the tolerance
    // of 1, so the result is false and the message is filled in.
    QVERIFY(!Fixture::Near("angle", 10.0, 12.5, 1.0, &message));
    QCOMPARE(message, QByteArray("angle: expected 12.5, actual 10, tolerance 1"));
    // The plain difference is -358 degrees. Taken around the circle, -179 lies 2 degrees beyond
    // 179.
    QCOMPARE(Fixture::AngleDiff(-179.0, 179.0), 2.0);
}

// The moc include after this line is needed because the class with Q_OBJECT is defined in a source
// file and not in a header. It has to follow the class definition, or its meta-object code would
// not compile.
QUILL_TEST_MAIN(TestComtradeFile)
#include "tst_ccomtradefile.moc"
