// Fault phase selection: the rule's pieces (inception scan, cycle values,
// pair and energy rules, the scans and the decision) on hand-made rows, the
// whole selection on the three-phase fault fixtures, whose fault types are
// known by construction, and the computation around it: its parameter
// lists, its seeding from the recorder configuration, its dialog and its
// result.

#include <QtTest>
#include <cmath>
#include <limits>
#include <vector>

#include "bayfixture.h"
#include "cfaultphasecompute.h"
#include "channelproposal.h"
#include "faultfixture.h"
#include "faultphaserule.h"
#include "linechannels.h"
#include "quilltest.h"
#include "recordfixture.h"
#include "tstranslator.h"

using namespace FaultPhaseRule;
using FaultFixture::Fault;

Q_DECLARE_METATYPE(FaultFixture::Fault)
// A record of a fault from the bay fixtures.
using RecordMaker = std::unique_ptr<CComtradeFile> (*)(Fault);
Q_DECLARE_METATYPE(RecordMaker)

namespace {

constexpr double kPi = 3.14159265358979323846;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The defaults of the computation: In 5, Un 57.7, start 0.1, factors 0.1,
// 0.1, 0.1, 1.5.
quint32 selectWithDefaults(const FaultFixture::Signals& s, quint32 rate = 1000)
{
    return SelectFaultPhase(quint32(s.size()), rate, s.ia().data(), s.ib().data(),
                            s.ic().data(), s.ua().data(), s.ub().data(), s.uc().data(), 5.0,
                            57.7, 0.1, 0.1, 0.1, 0.1, 1.5);
}

// The same decision over whole rows: sums and cycle values for every sample
// from 0, as the sample-array library keeps them.
quint32 selectOverWholeRows(const FaultFixture::Signals& s, int N)
{
    const qint64 n = s.size();
    const qint64 t = FindInception(RowView(s.ia().data(), n), RowView(s.ib().data(), n),
                                   RowView(s.ic().data(), n), n, N, 0.1);
    if (!InceptionUsable(t, n, N))
        return kNoDecision;
    const std::vector<double> i0 = s.residualCurrent();
    const std::vector<double> u0 = s.residualVoltage();
    const CycleInputs in{RowView(s.ia().data(), n), RowView(s.ib().data(), n),
                         RowView(s.ic().data(), n), RowView(i0.data(), n),
                         RowView(u0.data(), n)};
    std::vector<std::vector<double>> store(8, std::vector<double>(std::size_t(n), 0.0));
    auto row = [&](int r) { return WorkRow(store[std::size_t(r)].data(), 0, n); };
    const CycleRows rows{row(0), row(1), row(2), row(3), row(4), row(5), row(6), row(7)};
    ComputeCycleValues(in, N, 0, t + 2 * N - 1, rows);
    return DecideFaultPhase(ViewsOf(rows), t, N,
                            ScaledThresholds(5.0, 57.7, 0.1, 0.1, 0.1, 0.1, 1.5));
}

// Hand-made working series over samples 0 .. n - 1.
struct Series
{
    explicit Series(qint64 n) : rows(8, std::vector<double>(std::size_t(n), 0.0)), n(n) {}
    std::vector<double>& rmsIa() { return rows[0]; }
    std::vector<double>& rmsIb() { return rows[1]; }
    std::vector<double>& rmsIc() { return rows[2]; }
    std::vector<double>& rmsI0() { return rows[3]; }
    std::vector<double>& rmsU0() { return rows[4]; }
    std::vector<double>& dAb() { return rows[5]; }
    std::vector<double>& dBc() { return rows[6]; }
    std::vector<double>& dCa() { return rows[7]; }
    CycleViews Views() const
    {
        CycleViews v;
        RowView* targets[8] = {&v.rmsIa, &v.rmsIb,   &v.rmsIc,   &v.rmsI0,
                               &v.rmsU0, &v.deltaAb, &v.deltaBc, &v.deltaCa};
        for (int r = 0; r < 8; ++r)
            *targets[r] = RowView(rows[std::size_t(r)].data(), n);
        return v;
    }
    // Sets row from sample `from` on to value.
    static void Step(std::vector<double>& row, qint64 from, double value)
    {
        for (std::size_t k = std::size_t(from); k < row.size(); ++k)
            row[k] = value;
    }
    std::vector<std::vector<double>> rows;
    qint64 n;
};

// ---- The computation ------------------------------------------------------

const QStringList kFixtureChannels = {"IA", "IB", "IC", "UA", "UB", "UC"};

// The fault fixture as a record with IA .. UC (raw integers, a = 0.01).
std::unique_ptr<CComtradeFile> fixtureRecord(Fault fault, int samples = 400,
                                             int faultSample = 150)
{
    FaultFixture::Setup setup;
    setup.fault = fault;
    setup.samples = samples;
    setup.faultSample = faultSample;
    return FaultFixture::Record(FaultFixture::Generate(setup));
}

void chooseFixtureChannels(CFaultPhaseCompute& compute)
{
    QString* channels[6] = {&compute.m_channelIa, &compute.m_channelIb, &compute.m_channelIc,
                            &compute.m_channelUa, &compute.m_channelUb, &compute.m_channelUc};
    for (int k = 0; k < 6; ++k)
        *channels[k] = kFixtureChannels.at(k);
}

// A record of `count` analogue channels named c1, c2, ... with one segment.
std::unique_ptr<CComtradeFile> namedChannels(int count)
{
    auto record = std::make_unique<CComtradeFile>();
    for (int i = 1; i <= count; ++i) {
        CAnaChannel channel;
        channel.m_index = i;
        channel.m_name = QStringLiteral("c%1").arg(i);
        record->m_analogs.append(channel);
    }
    record->m_analogCount = count;
    record->m_rateCount = 1;
    record->m_sampleRates = {1000.0};
    record->m_sampleCounts = {0};
    return record;
}

DFRCOMPONENT component(const QString& type, const QString& name, int bay,
                       const QVector<int>& recChannels, const QVector<int>& relations,
                       const QString& parameter = QString(), float value = 0.0f)
{
    DFRCOMPONENT c;
    c.type = type;
    c.name = name;
    c.bay_no = bay;
    for (int rec : recChannels) {
        DFRANALOG analog;
        analog.rec_chnl = rec;
        c.analogs.append(analog);
    }
    for (int r : relations)
        c.relations.append(r);
    if (!parameter.isEmpty()) {
        DFRPARAMETER p;
        p.desc = parameter;
        p.value = value;
        c.parameters.append(p);
    }
    return c;
}

// A line-current component "L1" related to bay 101 (Rated I2n 5) and the
// voltage component of bay 101 (Rated U2n 57.735).
void addLineAndBus(CComtradeFile& record, const QVector<int>& lineChannels,
                   const QVector<int>& busChannels, const QString& lineName = "L1")
{
    record.m_dfrConfig.m_components.append(component(QStringLiteral("line current"), lineName,
                                                     1, lineChannels, {101},
                                                     QStringLiteral("Rated I2n"), 5.0f));
    record.m_dfrConfig.m_components.append(component(QStringLiteral("voltage"),
                                                     QStringLiteral("Bus 1"), 101, busChannels,
                                                     {}, QStringLiteral("Rated U2n"), 57.735f));
}

ParamGroupList paramList(const QList<QPair<QString, QString>>& items)
{
    ParamGroupList list;
    list.append(ParamGroup());
    for (const auto& item : items)
        list.first().items.append({item.first, item.second, QString()});
    return list;
}

QStringList keysOf(const ParamGroupList& list)
{
    QStringList keys;
    for (const ParamItem& item : list.value(0).items)
        keys << item.key;
    return keys;
}

// The signals as a recorder stores them, read back from the files: a record
// set WEAK written into `folder` with a BINARY (16-bit) or ASCII data file
// (raw values up to about 850000), channels IA .. UC in secondary amperes
// and volts, each with its own factors a and b.
std::unique_ptr<CComtradeFile> storedRecord(const FaultFixture::Signals& s, double rate,
                                            double lineFreq, bool ascii, const QString& folder)
{
    const int n = s.size();
    auto record = Fixture::Record(kFixtureChannels, {}, n);
    record->m_isAscii = ascii;
    record->m_revYear = QStringLiteral("1999");
    record->m_timeMult = 1.0;
    record->m_lineFreq = lineFreq;
    record->m_sampleRates = {rate};
    record->m_firstSampleTime = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    record->m_triggerTime = record->m_firstSampleTime.addMSecs(100);
    for (int c = 0; c < 6; ++c) {
        CAnaChannel& channel = record->m_analogs[c];
        const bool current = c < 3;
        const int p = c % 3;
        // Currents peak near 8 A, voltages near 86 V.
        channel.m_a = (current ? (ascii ? 1e-5 : 4e-4) : (ascii ? 1e-4 : 4e-3)) * (1.0 + 0.25 * p);
        channel.m_b = (current ? 0.02 : -0.3) * (p + 1);
        channel.m_fileUnit = QLatin1String(current ? "A" : "V");
        channel.m_unit = channel.m_fileUnit;
        channel.m_ps = 2;
        channel.m_primary = current ? 300.0 : 220000.0;
        channel.m_secondary = current ? 1.0 : 100.0;
        channel.m_raw.resize(n);
        channel.m_valid = QBitArray(n, true);
        const std::vector<double>& row = s.rows[std::size_t(c)];
        for (int k = 0; k < n; ++k)
            channel.m_raw[k] = int(std::lround((row[std::size_t(k)] - channel.m_b) / channel.m_a));
    }
    if (!record->SaveAs(folder + QLatin1Char('/'), QStringLiteral("WEAK"))) {
        qWarning("%s", qPrintable(record->m_lastError));
        return nullptr;
    }
    auto back = std::make_unique<CComtradeFile>();
    if (!back->OpenFile(folder + QLatin1Char('/'), QStringLiteral("WEAK.DAT"))) {
        qWarning("%s", qPrintable(back->m_lastError));
        return nullptr;
    }
    return back;
}

// A record of several segments cut from one 1200 Hz timeline of the fault
// fixture (50 Hz, 24 samples a cycle): a segment at 1200 Hz takes the
// timeline's samples one by one, a segment at 50 Hz every 24th (one a cycle,
// so a steady sine holds one value), and `gap` timeline samples are skipped
// between two segments (a recorder that stores separate stretches: the sine
// jumps there by gap / 24 of a cycle). The fault begins at timeline sample
// faultAt.
std::unique_ptr<CComtradeFile> segmentedRecord(Fault fault, const QVector<double>& rates,
                                               const QVector<int>& counts, int gap, int faultAt)
{
    QVector<int> timeline;
    int at = 0;
    for (int q = 0; q < rates.size(); ++q) {
        const int step = rates.at(q) >= 1200.0 ? 1 : 24;
        for (int j = 0; j < counts.at(q); ++j, at += step)
            timeline.append(at);
        at += gap;
    }
    FaultFixture::Setup setup;
    setup.fault = fault;
    setup.rate = 1200.0;
    setup.samples = at;
    setup.faultSample = faultAt;
    const FaultFixture::Signals whole = FaultFixture::Generate(setup);
    FaultFixture::Signals cut;
    for (std::size_t r = 0; r < 6; ++r) {
        for (int k : qAsConst(timeline))
            cut.rows[r].push_back(whole.rows[r][std::size_t(k)]);
    }
    auto record = FaultFixture::Record(cut, 1200.0);
    record->m_rateCount = rates.size();
    record->m_sampleRates = rates;
    record->m_sampleCounts = counts;
    return record;
}

} // namespace

class TestFaultPhase : public QObject
{
    Q_OBJECT

private slots:
    void init() { QuillTest::seam().clear(); }
    void cleanup() { QuillTest::seam().clear(); }

    void cycleLength_data();
    void cycleLength();
    void inceptionAtRecorderRates_data();
    void inceptionAtRecorderRates();
    void persistenceCounter();
    void inception_data();
    void inception();
    void usableInception_data();
    void usableInception();
    void windows();
    void cycleValues();
    void rmsAtAnyRate_data();
    void rmsAtAnyRate();
    void pairRule_data();
    void pairRule();
    void energy();
    void energyRule_data();
    void energyRule();
    void singlePhaseTies_data();
    void singlePhaseTies();
    void earthCondition_data();
    void earthCondition();
    void decision_data();
    void decision();
    void selectsFaultType_data();
    void selectsFaultType();
    void evolvingFault_data();
    void evolvingFault();
    void healthyRecord();
    void inceptionNearEnds_data();
    void inceptionNearEnds();
    void slowRateReadsNothing();
    void oneSampleCycle();
    void longRecordsReadAStretchAtATime_data();
    void longRecordsReadAStretchAtATime();

    void computeNamesTheFault_data();
    void computeNamesTheFault();
    void computeFirstSegmentRate_data();
    void computeFirstSegmentRate();
    void computeUsesFactorB();
    void computeReadsTheSegmentOfTheFault_data();
    void computeReadsTheSegmentOfTheFault();
    void observeEarthFault_data();
    void observeEarthFault();
    void earthFaultRule_data();
    void earthFaultRule();
    void weakEndEarthFault_data();
    void weakEndEarthFault();
    void earthFaultAtBothLineEnds_data();
    void earthFaultAtBothLineEnds();
    void computeNeedsEveryChannel_data();
    void computeNeedsEveryChannel();
    void computeRefusesTooFewSamples_data();
    void computeRefusesTooFewSamples();
    void recordTimedByStamps();
    void seedWithoutComponents();
    void phaseChannelsByUnitAndPhase_data();
    void phaseChannelsByUnitAndPhase();
    void seedWithoutComponentsTakesThePhaseChannels();
    void seedFromComponents_data();
    void seedFromComponents();
    void seedKeepsLoadedValues_data();
    void seedKeepsLoadedValues();
    void setParamCollectsEveryItem();
    void reportStyleRun_data();
    void reportStyleRun();
    void getParamWritesFifteenItems();
    void keysInTheRunningLanguage();
    void smallMembers();
    void phaseSetsByStemAndCircuit_data();
    void phaseSetsByStemAndCircuit();
    void proposesTheFaultedBay_data();
    void proposesTheFaultedBay();
    void runWithoutDialogOnRecorderRecords_data();
    void runWithoutDialogOnRecorderRecords();
};

void TestFaultPhase::cycleLength_data()
{
    QTest::addColumn<quint32>("rate");
    QTest::addColumn<int>("N");
    // rate / 50, whole samples.
    QTest::newRow("49 Hz") << 49u << 0;
    QTest::newRow("50 Hz") << 50u << 1;
    QTest::newRow("99 Hz") << 99u << 1;
    QTest::newRow("1000 Hz") << 1000u << 20;
    QTest::newRow("1234 Hz") << 1234u << 24;
    QTest::newRow("4000 Hz") << 4000u << 80;
}

void TestFaultPhase::cycleLength()
{
    QFETCH(quint32, rate);
    QFETCH(int, N);
    QCOMPARE(CycleLength(rate), N);
}

void TestFaultPhase::persistenceCounter()
{
    // Rises with each hold, falls with each miss but not below 0, fires at 4.
    PersistenceCounter c;
    const bool holds[] = {false, true, true, true, false, true, true, true};
    const quint32 counts[] = {0, 1, 2, 3, 2, 3, 4, 5};
    for (int i = 0; i < 8; ++i) {
        c.Update(holds[i]);
        QCOMPARE(c.Count(), counts[i]);
        QCOMPARE(c.Fired(), counts[i] > 3);
    }
}

void TestFaultPhase::inception_data()
{
    QTest::addColumn<int>("phase");        // the row that changes
    QTest::addColumn<QVector<int>>("above"); // samples whose change exceeds 0.1
    QTest::addColumn<double>("threshold");
    QTest::addColumn<qint64>("t");
    // Rows are 0 apart from a 1.0 at the listed samples (and one cycle later
    // the change shows again, against the sample then). N = 20.
    // A ramp from sample 100: every change from 100 on exceeds the threshold.
    QVector<int> ramp;
    for (int k = 100; k < 200; ++k)
        ramp << k;
    QTest::newRow("ramp on Ia from 100") << 0 << ramp << 0.1 << qint64(103);
    QTest::newRow("ramp on Ic from 100") << 2 << ramp << 0.1 << qint64(103);
    // At threshold 1 the ramp's first change (1) does not count.
    QTest::newRow("ramp, threshold 1") << 0 << ramp << 1.0 << qint64(104);
    QTest::newRow("three samples") << 1 << QVector<int>{100, 101, 102} << 0.1 << qint64(0);
    QTest::newRow("four samples") << 1 << QVector<int>{100, 101, 102, 103} << 0.1
                                  << qint64(103);
    QTest::newRow("four samples at the threshold") << 1 << QVector<int>{100, 101, 102, 103}
                                                   << 1.0 << qint64(0);
    QTest::newRow("isolated spike") << 0 << QVector<int>{120} << 0.1 << qint64(0);
    QTest::newRow("alternate samples") << 0 << QVector<int>{100, 102, 104, 106, 108, 110}
                                       << 0.1 << qint64(0);
}

void TestFaultPhase::inception()
{
    QFETCH(int, phase);
    QFETCH(QVector<int>, above);
    QFETCH(double, threshold);
    QFETCH(qint64, t);
    const int n = 200;
    std::vector<std::vector<double>> rows(3, std::vector<double>(n, 0.0));
    std::vector<double>& x = rows[std::size_t(phase)];
    if (above.size() > 10) {
        // The ramp x(k) = k - 99 from 100: change x(k) - x(k-20) >= 1.
        for (int k = 100; k < n; ++k)
            x[std::size_t(k)] = k - 99;
    } else {
        for (int k : above)
            x[std::size_t(k)] = 1.0;
    }
    QCOMPARE(FindInception(RowView(rows[0].data(), n), RowView(rows[1].data(), n),
                           RowView(rows[2].data(), n), n, 20, threshold),
             t);
}

void TestFaultPhase::usableInception_data()
{
    QTest::addColumn<qint64>("t");
    QTest::addColumn<qint64>("n");
    QTest::addColumn<bool>("usable");
    // N = 20: t >= 23 and t + 40 < n.
    QTest::newRow("no inception") << qint64(0) << qint64(400) << false;
    QTest::newRow("t = N + 2") << qint64(22) << qint64(400) << false;
    QTest::newRow("t = N + 3") << qint64(23) << qint64(400) << true;
    QTest::newRow("t = N + 3, n = t + 2N + 1") << qint64(23) << qint64(64) << true;
    QTest::newRow("t = N + 3, n = t + 2N") << qint64(23) << qint64(63) << false;
    QTest::newRow("t + 2N = n - 1") << qint64(359) << qint64(400) << true;
    QTest::newRow("t + 2N = n") << qint64(360) << qint64(400) << false;
    QTest::newRow("huge t") << std::numeric_limits<qint64>::max() / 4 << qint64(400) << false;
}

void TestFaultPhase::usableInception()
{
    QFETCH(qint64, t);
    QFETCH(qint64, n);
    QFETCH(bool, usable);
    QCOMPARE(InceptionUsable(t, n, 20), usable);
}

void TestFaultPhase::windows()
{
    // The ramp's inception 103 with N = 20: the scans visit 100 .. 142 and
    // read the working series from 103 - 25 = 78.
    QCOMPARE(DecisionWindow(103, 20).first, qint64(100));
    QCOMPARE(DecisionWindow(103, 20).last, qint64(142));
    QCOMPARE(WorkingRange(103, 20).first, qint64(78));
    QCOMPARE(WorkingRange(103, 20).last, qint64(142));
    // Near the start the range stops at sample 0.
    QCOMPARE(WorkingRange(23, 20).first, qint64(0));
}

void TestFaultPhase::cycleValues()
{
    // A-E at s = 150, exact values. Over a whole cycle of 20 samples the mean
    // of sin^2 is 1/2, so the RMS of a phasor of peak M is M / sqrt 2.
    const FaultFixture::Signals s = FaultFixture::Generate(Fault::AE, 150);
    const qint64 n = s.size();
    const std::vector<double> i0 = s.residualCurrent();
    const std::vector<double> u0 = s.residualVoltage();
    const CycleInputs in{RowView(s.ia().data(), n), RowView(s.ib().data(), n),
                         RowView(s.ic().data(), n), RowView(i0.data(), n),
                         RowView(u0.data(), n)};
    // Working rows over samples 5 .. 200 only, as the selection keeps them.
    const qint64 first = 5, last = 200;
    std::vector<std::vector<double>> store(8, std::vector<double>(std::size_t(last - first + 1)));
    auto row = [&](int r) { return WorkRow(store[std::size_t(r)].data(), first, last + 1); };
    const CycleRows rows{row(0), row(1), row(2), row(3), row(4), row(5), row(6), row(7)};
    ComputeCycleValues(in, 20, first, last, rows);
    const double r2 = std::sqrt(2.0);
    // Healthy cycles: Ia 1/sqrt 2, 3I0 0 (a balanced set), 3U0 0; no change.
    for (qint64 k : {qint64(5), qint64(19), qint64(20), qint64(149)}) {
        QUILL_COMPARE_NEAR("RMS Ia healthy", rows.rmsIa[k], 1.0 / r2, 1e-12);
        QUILL_COMPARE_NEAR("RMS 3I0 healthy", rows.rmsI0[k], 0.0, 1e-12);
        QUILL_COMPARE_NEAR("RMS 3U0 healthy", rows.rmsU0[k], 0.0, 1e-11);
        QUILL_COMPARE_NEAR("change Ia-Ib healthy", rows.deltaAb[k], 0.0, 1e-12);
    }
    // A full faulted cycle (k - 20 >= 150): Ia 20/sqrt 2, 3I0 the sum of
    // 20∠-80 and the healthy B and C (which add up to -1∠-20), 3U0 the
    // voltage that phase A lost, 0.7 x 81.6.
    const double i0Re = 20 * std::cos(-80 * kPi / 180) - std::cos(-20 * kPi / 180);
    const double i0Im = 20 * std::sin(-80 * kPi / 180) - std::sin(-20 * kPi / 180);
    for (qint64 k : {qint64(170), qint64(200)}) {
        QUILL_COMPARE_NEAR("RMS Ia faulted", rows.rmsIa[k], 20.0 / r2, 1e-11);
        QUILL_COMPARE_NEAR("RMS Ib faulted", rows.rmsIb[k], 1.0 / r2, 1e-12);
        QUILL_COMPARE_NEAR("RMS 3I0 faulted", rows.rmsI0[k], std::hypot(i0Re, i0Im) / r2, 1e-11);
        QUILL_COMPARE_NEAR("RMS 3U0 faulted", rows.rmsU0[k], 0.7 * 81.6 / r2, 1e-10);
    }
    // Within the first faulted cycle the change of Ia - Ib is the change of
    // Ia: 20∠-80 - 1∠-20 at that sample; Ib - Ic does not change.
    for (qint64 k = 150; k < 170; ++k) {
        const double w = 2 * kPi * 50 * k / 1000.0;
        const double change = 20 * std::sin(w - 80 * kPi / 180) - std::sin(w - 20 * kPi / 180);
        QUILL_COMPARE_NEAR("change Ia-Ib", rows.deltaAb[k], change, 1e-12);
        QUILL_COMPARE_NEAR("change Ib-Ic", rows.deltaBc[k], 0.0, 1e-12);
        QUILL_COMPARE_NEAR("change Ic-Ia", rows.deltaCa[k], -change, 1e-12);
    }
    // The first cycle repeats the second.
    for (qint64 k = first; k < 20; ++k) {
        QCOMPARE(rows.rmsIa[k], rows.rmsIa[k + 20]);
        QCOMPARE(rows.deltaAb[k], rows.deltaAb[k + 20]);
        QCOMPARE(rows.rmsU0[k], rows.rmsU0[k + 20]);
    }
}

void TestFaultPhase::pairRule_data()
{
    QTest::addColumn<double>("dA");
    QTest::addColumn<double>("dB");
    QTest::addColumn<double>("dC");
    QTest::addColumn<QString>("votes"); // pairs voted for
    QTest::newRow("A, B changed") << 5.0 << 6.0 << 0.1 << "AB";
    QTest::newRow("B, C changed") << 0.1 << 6.0 << 5.0 << "BC";
    QTest::newRow("C, A changed") << 5.0 << 0.1 << 6.0 << "CA";
    QTest::newRow("equal A, B above C") << 2.0 << 2.0 << 1.0 << "AB";
    QTest::newRow("equal B, C above A") << 1.0 << 2.0 << 2.0 << "BC";
    QTest::newRow("all equal") << 1.0 << 1.0 << 1.0 << "";
    QTest::newRow("two equal smallest") << 2.0 << 1.0 << 1.0 << "";
    QTest::newRow("NaN") << kNaN << 2.0 << 1.0 << "";
}

void TestFaultPhase::pairRule()
{
    QFETCH(double, dA);
    QFETCH(double, dB);
    QFETCH(double, dC);
    QFETCH(QString, votes);
    const PairVotes v = PairRule(dA, dB, dC);
    QString got;
    if (v.ab)
        got += QLatin1String("AB");
    if (v.bc)
        got += QLatin1String("BC");
    if (v.ca)
        got += QLatin1String("CA");
    QCOMPARE(got, votes);
}

void TestFaultPhase::energy()
{
    // s(k) = A cos(w k): s(k-1)^2 - s(k-2) s(k) = A^2 sin^2 w.
    const double w = 2 * kPi / 20;
    std::vector<double> s(40);
    for (int k = 0; k < 40; ++k)
        s[std::size_t(k)] = 3.0 * std::cos(w * k);
    double e = -1;
    QVERIFY(Energy(RowView(s.data(), 40), 10, &e));
    QUILL_COMPARE_NEAR("energy", e, 9.0 * std::sin(w) * std::sin(w), 1e-12);
    QVERIFY(Energy(RowView(s.data(), 40), 2, &e));
    // Before sample 0: no energy.
    QVERIFY(!Energy(RowView(s.data(), 40), 1, &e));
    QCOMPARE(e, 0.0);
    // The floor is the energy of a change of the starting current's size.
    QUILL_COMPARE_NEAR("floor", EnergyFloor(0.1, 20), std::pow(0.1 * std::sin(w), 2), 1e-15);
}

void TestFaultPhase::energyRule_data()
{
    QTest::addColumn<double>("eAb");
    QTest::addColumn<double>("eBc");
    QTest::addColumn<double>("eCa");
    QTest::addColumn<double>("floor");
    QTest::addColumn<QString>("votes");
    QTest::newRow("A") << 10.0 << 0.1 << 10.0 << 0.001 << "A";
    QTest::newRow("B") << 10.0 << 10.0 << 0.1 << 0.001 << "B";
    QTest::newRow("C") << 0.1 << 10.0 << 10.0 << 0.001 << "C";
    // 25 times exactly is not more than 25 times.
    QTest::newRow("A at 25 times") << 25.0 << 1.0 << 30.0 << 0.001 << "";
    QTest::newRow("A just above") << 25.001 << 1.0 << 30.0 << 0.001 << "A";
    QTest::newRow("all alike") << 10.0 << 10.0 << 10.0 << 0.001 << "";
    // A negative energy votes for nothing: compared as plain numbers,
    // A and B, B and C, A and C would all hold.
    QTest::newRow("A and B") << 10.0 << -1.0 << -1.0 << 0.001 << "";
    QTest::newRow("B and C") << -1.0 << 10.0 << -1.0 << 0.001 << "";
    QTest::newRow("A and C") << -1.0 << -1.0 << 10.0 << 0.001 << "";
    QTest::newRow("B, negative C-A") << 10.0 << 10.0 << -5.0 << 0.001 << "";
    QTest::newRow("A, slightly negative B-C") << 10.0 << -1e-12 << 10.0 << 0.001 << "";
    // A pair the fault leaves untouched has no change at all: energy 0.
    QTest::newRow("A, zero B-C") << 10.0 << 0.0 << 10.0 << 0.001 << "A";
    // Rounding noise: the ratios hold, but nothing is above the floor.
    QTest::newRow("below floor") << 1e-20 << 1e-30 << 1e-20 << 1e-4 << "";
    QTest::newRow("at floor") << 1e-4 << 1e-30 << 1e-20 << 1e-4 << "";
    QTest::newRow("one above floor") << 2e-4 << 1e-30 << 1e-20 << 1e-4 << "A";
    QTest::newRow("NaN") << kNaN << 0.1 << 10.0 << 0.001 << "";
}

void TestFaultPhase::energyRule()
{
    QFETCH(double, eAb);
    QFETCH(double, eBc);
    QFETCH(double, eCa);
    QFETCH(double, floor);
    QFETCH(QString, votes);
    const SingleVotes v = EnergyRule(eAb, eBc, eCa, floor);
    QString got;
    if (v.a)
        got += QLatin1Char('A');
    if (v.b)
        got += QLatin1Char('B');
    if (v.c)
        got += QLatin1Char('C');
    QCOMPARE(got, votes);
}

void TestFaultPhase::singlePhaseTies_data()
{
    QTest::addColumn<int>("big"); // the change row with a large sine: 0 ab, 1 bc, 2 ca
    QTest::addColumn<int>("code");
    // The two other rows carry 1, 1, 2, 5, 13, 34 (every third Fibonacci
    // number and its neighbour: s(k-1)^2 - s(k-2) s(k) = -1 at four samples
    // in a row). Compared as plain numbers those -1 would make two phases
    // vote together at the same samples (A and B, B and C, A and C) and
    // fire together; a negative energy votes for nothing, so the scan
    // decides nothing. (With energies of at least 0 two phases never vote
    // at one sample: A needs E(ca) > 25 E(bc), B E(bc) > 25 E(ca).)
    QTest::newRow("A and B fire together") << 0 << 0;
    QTest::newRow("B and C fire together") << 1 << 0;
    QTest::newRow("A and C fire together") << 2 << 0;
}

void TestFaultPhase::singlePhaseTies()
{
    QFETCH(int, big);
    QFETCH(int, code);
    const int N = 20;
    const qint64 t = 40, n = 100; // window 37 .. 79
    Series s(n);
    std::vector<double>* deltas[3] = {&s.dAb(), &s.dBc(), &s.dCa()};
    for (qint64 k = 0; k < n; ++k)
        (*deltas[big])[std::size_t(k)] = 100.0 * std::cos(2 * kPi * k / N);
    const double cassini[] = {1, 1, 2, 5, 13, 34};
    for (int r = 0; r < 3; ++r) {
        if (r == big)
            continue;
        for (int j = 0; j < 6; ++j)
            (*deltas[r])[std::size_t(37 + j)] = cassini[j];
    }
    const Thresholds th = ScaledThresholds(5, 57.7, 0.1, 0.1, 0.1, 0.1, 1.5);
    QCOMPARE(SinglePhaseScan(s.Views(), t, N, th), code);
}

void TestFaultPhase::earthCondition_data()
{
    QTest::addColumn<double>("i0Before");
    QTest::addColumn<double>("i0");
    QTest::addColumn<double>("u0");
    QTest::addColumn<double>("factor"); // all three factors
    QTest::addColumn<double>("phaseRise"); // RMS rise of Ia over the cycle
    QTest::addColumn<bool>("holds");
    // In 5, Un 57.7: factor 0.1 gives 0.5 A, 0.5 A and 5.77 V.
    QTest::newRow("all above") << 0.0 << 10.0 << 20.0 << 0.1 << 0.0 << true;
    QTest::newRow("no change") << 10.0 << 10.0 << 20.0 << 0.1 << 0.0 << false;
    QTest::newRow("a fall counts") << 10.0 << 1.0 << 20.0 << 0.1 << 0.0 << true;
    QTest::newRow("current at threshold") << 0.0 << 0.5 << 20.0 << 0.1 << 0.0 << false;
    QTest::newRow("voltage below") << 0.0 << 10.0 << 5.0 << 0.1 << 0.0 << false;
    QTest::newRow("zero thresholds, no voltage") << 0.0 << 10.0 << 0.0 << 0.0 << 0.0 << false;
    QTest::newRow("zero thresholds, some voltage") << 0.0 << 10.0 << 1e-9 << 0.0 << 0.0 << true;
    QTest::newRow("NaN") << 0.0 << kNaN << 20.0 << 0.1 << 0.0 << false;
    // Without 3U0 the change of 3I0 decides by its share of the largest
    // change of a phase current: more than a quarter of it.
    QTest::newRow("voltage below, 3I0 half the phase rise")
        << 0.0 << 10.0 << 5.0 << 0.1 << 20.0 << true;
    QTest::newRow("voltage below, 3I0 a quarter of it")
        << 0.0 << 10.0 << 5.0 << 0.1 << 40.0 << false;
    QTest::newRow("voltage below, 3I0 a fifth of it")
        << 0.0 << 10.0 << 5.0 << 0.1 << 50.0 << false;
    QTest::newRow("no voltage, 3I0 below its threshold")
        << 0.0 << 0.4 << 0.0 << 0.1 << 1.0 << false;
    QTest::newRow("a large phase rise, 3U0 above") << 0.0 << 10.0 << 20.0 << 0.1 << 100.0
                                                   << true;
}

void TestFaultPhase::earthCondition()
{
    QFETCH(double, i0Before);
    QFETCH(double, i0);
    QFETCH(double, u0);
    QFETCH(double, factor);
    QFETCH(double, phaseRise);
    QFETCH(bool, holds);
    Series s(40);
    s.rmsI0()[10] = i0Before;
    s.rmsI0()[30] = i0;
    s.rmsU0()[30] = u0;
    s.rmsIa()[10] = 1.0;
    s.rmsIa()[30] = 1.0 + phaseRise;
    const Thresholds th = ScaledThresholds(5, 57.7, 0.1, factor, factor, factor, 1.5);
    QCOMPARE(EarthCondition(s.Views(), 30, 20, th), holds);
}

void TestFaultPhase::decision_data()
{
    QTest::addColumn<bool>("earth");      // 3I0 and 3U0 rise at the window's start
    QTest::addColumn<QVector<double>>("rise"); // RMS rise of Ia, Ib, Ic there
    QTest::addColumn<double>("changeScale"); // size of the change rows' sine
    QTest::addColumn<int>("code");
    // Working series by hand, N = 20, t = 60 (window 57 .. 99): the phase
    // RMS values step up at 57 (so dX = the rise for a cycle), Δab a sine of
    // the given size, Δca its opposite and Δbc zero (as phase A alone
    // changes: a single-phase A vote where the energies are above the floor).
    // Without earth: three large rises are ABC; two are a pair.
    QTest::newRow("ABC") << false << QVector<double>{10, 10, 10} << 0.0 << 10;
    QTest::newRow("AB") << false << QVector<double>{10, 10, 0} << 0.0 << 4;
    QTest::newRow("three small rises, pair") << false << QVector<double>{5, 5, 1} << 0.0 << 4;
    QTest::newRow("nothing") << false << QVector<double>{0, 0, 0} << 0.0 << 0;
    // Earth decided first: never 10, however large the three rises.
    QTest::newRow("earth, three rises") << true << QVector<double>{10, 10, 10} << 0.0 << 0;
    QTest::newRow("earth, BC") << true << QVector<double>{0, 10, 10} << 0.0 << 8;
    // Single phase: the A vote holds where the energy is above the floor.
    QTest::newRow("earth, A") << true << QVector<double>{10, 10, 0} << 10.0 << 1;
    QTest::newRow("earth, A below floor") << true << QVector<double>{10, 10, 0} << 1e-3 << 7;
}

void TestFaultPhase::decision()
{
    QFETCH(bool, earth);
    QFETCH(QVector<double>, rise);
    QFETCH(double, changeScale);
    QFETCH(int, code);
    const int N = 20;
    const qint64 t = 60, n = 100;
    Series s(n);
    std::vector<double>* rms[3] = {&s.rmsIa(), &s.rmsIb(), &s.rmsIc()};
    for (int p = 0; p < 3; ++p) {
        Series::Step(*rms[p], 0, 1.0);
        Series::Step(*rms[p], 57, 1.0 + rise.at(p));
    }
    if (earth) {
        Series::Step(s.rmsI0(), 57, 10.0);
        Series::Step(s.rmsU0(), 57, 30.0);
    }
    for (qint64 k = 0; k < n; ++k) {
        s.dAb()[std::size_t(k)] = changeScale * std::cos(2 * kPi * k / N);
        s.dCa()[std::size_t(k)] = -s.dAb()[std::size_t(k)];
    }
    const Thresholds th = ScaledThresholds(5, 57.7, 0.1, 0.1, 0.1, 0.1, 1.5);
    QCOMPARE(DecideFaultPhase(s.Views(), t, N, th), quint32(code));
}

void TestFaultPhase::rmsAtAnyRate_data()
{
    Fixture::AddRecorderRateRows();
}

// The one-cycle r.m.s. of the rule's windows: a sine of amplitude 300 at the
// system frequency gives 300 / sqrt 2 at every window whatever the samples
// per cycle; where a cycle holds whole samples the fit changes nothing.
void TestFaultPhase::rmsAtAnyRate()
{
    QFETCH(double, hz);
    QFETCH(int, rate);
    const int N = CycleLength(quint32(rate), hz);
    const CycleFit fit = RuleFit(rate, hz, N);
    const bool whole = N * hz == rate;
    QCOMPARE(fit.length(), whole ? std::size_t(0) : std::size_t(N));
    const int count = 4 * N;
    std::vector<double> x(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        x[std::size_t(k)] = 300.0 * std::sin(2 * M_PI * hz * k / rate + 0.7);
    const RowView view(x.data(), count);
    for (int k = N; k < count; ++k) {
        const double rms = CycleRms(view, k, N, &fit);
        QVERIFY2(std::fabs(rms - 300.0 / std::sqrt(2.0)) < 1e-9 * 300.0,
                 qPrintable(QStringLiteral("sample %1: %2").arg(k).arg(rms, 0, 'g', 12)));
        if (whole)
            QCOMPARE(rms, CycleRms(view, k, N));
    }
}

void TestFaultPhase::selectsFaultType_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("s");
    QTest::addColumn<double>("step");
    for (double step : {0.0, 0.01}) {
        for (int s : {150, 153, 157}) {
            for (int code = 1; code <= 10; ++code) {
                const Fault fault = Fault(code);
                QTest::addRow("%s s=%d %s", qPrintable(FaultFixture::Label(fault)), s,
                              step > 0 ? "rounded" : "exact")
                    << fault << s << step;
            }
        }
    }
}

void TestFaultPhase::selectsFaultType()
{
    QFETCH(Fault, fault);
    QFETCH(int, s);
    QFETCH(double, step);
    const FaultFixture::Signals waves = FaultFixture::Generate(fault, s, step);
    QCOMPARE(selectWithDefaults(waves), quint32(FaultFixture::Code(fault)));
    // The same decision over whole rows, as the sample-array library runs it.
    QCOMPARE(selectOverWholeRows(waves, 20), quint32(FaultFixture::Code(fault)));
}

void TestFaultPhase::evolvingFault_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("s");
    QTest::addColumn<double>("growth");
    QTest::addColumn<double>("tau");
    // Faults whose currents change from one fault cycle to the next (20 %
    // more, or 30 % less, each cycle) and start with the decaying offset of
    // a real fault current (time constant tau): the phases involved stay
    // those of the fixture, so each case keeps its fault-type code. The
    // one-cycle changes then compare two different fault cycles, and
    // where the offset and the step meet the energy operator goes negative:
    // BC-E with 20 % growth and a 20 ms offset from sample 153 was read
    // as B-E (2). Unchanged case: growth without an offset.
    const struct
    {
        double growth;
        double tau;
    } kinds[] = {{0.2, 0.0}, {0.2, 0.02}, {-0.3, 0.05}, {-0.3, 0.1}};
    for (const auto& kind : kinds) {
        for (int s : {150, 153, 157}) {
            for (int code = 1; code <= 10; ++code) {
                const Fault fault = Fault(code);
                QTest::addRow("%s s=%d growth %g tau %g", qPrintable(FaultFixture::Label(fault)), s,
                              kind.growth, kind.tau)
                    << fault << s << kind.growth << kind.tau;
            }
        }
    }
}

void TestFaultPhase::evolvingFault()
{
    QFETCH(Fault, fault);
    QFETCH(int, s);
    QFETCH(double, growth);
    QFETCH(double, tau);
    FaultFixture::Setup setup;
    setup.fault = fault;
    setup.faultSample = s;
    setup.growth = growth;
    setup.offsetTau = tau;
    const FaultFixture::Signals waves = FaultFixture::Generate(setup);
    QCOMPARE(selectWithDefaults(waves), quint32(FaultFixture::Code(fault)));
    QCOMPARE(selectOverWholeRows(waves, 20), quint32(FaultFixture::Code(fault)));
}

void TestFaultPhase::healthyRecord()
{
    // Identical cycles throughout never start the inception counters.
    for (double step : {0.0, 0.01})
        QCOMPARE(selectWithDefaults(FaultFixture::Generate(Fault::None, 150, step)), 0u);
}

void TestFaultPhase::inceptionNearEnds_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<quint32>("code");
    // A-E from s = 20 = N: inception at 23 = N + 3, the earliest possible;
    // the scans need n > t + 2N = 63.
    QTest::newRow("n = t + 2N + 1") << 64 << 1u;
    QTest::newRow("n = t + 2N") << 63 << 0u;
    QTest::newRow("n = 400") << 400 << 1u;
}

void TestFaultPhase::inceptionNearEnds()
{
    QFETCH(int, samples);
    QFETCH(quint32, code);
    FaultFixture::Setup setup;
    setup.fault = Fault::AE;
    setup.faultSample = 20;
    setup.samples = samples;
    const FaultFixture::Signals s = FaultFixture::Generate(setup);
    const qint64 n = samples;
    QCOMPARE(FindInception(RowView(s.ia().data(), n), RowView(s.ib().data(), n),
                           RowView(s.ic().data(), n), n, 20, 0.1),
             qint64(23));
    QCOMPARE(selectWithDefaults(s), code);
}

void TestFaultPhase::slowRateReadsNothing()
{
    // Below 50 Hz nothing is read: one-sample buffers handed over with a
    // count of a million would fail under the address sanitizer.
    std::vector<double> one(1, 0.0);
    for (quint32 rate : {0u, 1u, 49u})
        QCOMPARE(SelectFaultPhase(1000000u, rate, one.data(), one.data(), one.data(), one.data(),
                                  one.data(), one.data(), 5, 57.7, 0.1, 0.1, 0.1, 0.1, 1.5),
                 0u);
}

void TestFaultPhase::inceptionAtRecorderRates_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<quint32>("rate");
    // Cycles of 83.33, 106.67, 166.67 and 102.4 samples: against the
    // sample a whole number of samples back a steady 200 A load left 2.5 %
    // of itself (5 A at 5000 Hz), and a 5 A start fired 80 samples early.
    QTest::newRow("60 Hz at 5000 Hz") << 60.0 << 5000u;
    QTest::newRow("60 Hz at 6400 Hz") << 60.0 << 6400u;
    QTest::newRow("60 Hz at 10000 Hz") << 60.0 << 10000u;
    QTest::newRow("50 Hz at 5120 Hz") << 50.0 << 5120u;
}

void TestFaultPhase::inceptionAtRecorderRates()
{
    // A steady load of 200 A amplitude on the three phases; from sample s a
    // fault adds 2000 A on phase A. The one-cycle change of the load alone
    // is 0 in closed form: within 0.05 % of 200 A it stays under a start of
    // 0.1 A, and with a start of 5 A the inception is s + 3 (four samples
    // above the start), not earlier.
    QFETCH(double, hz);
    QFETCH(quint32, rate);
    const double w = 2.0 * M_PI * hz / rate;
    const qint64 n = qint64(6 * rate / hz);
    const qint64 s = qint64(3.5 * rate / hz);
    std::vector<double> ia(n), ib(n), ic(n);
    for (qint64 k = 0; k < n; ++k) {
        ia[k] = 200.0 * std::cos(w * k);
        ib[k] = 200.0 * std::cos(w * k - 2.0 * M_PI / 3.0);
        ic[k] = 200.0 * std::cos(w * k + 2.0 * M_PI / 3.0);
    }
    const double cycle = SystemFrequency::ExactCycleSamples(rate, hz);
    QCOMPARE(FindInception(RowView(ia.data(), n), RowView(ib.data(), n), RowView(ic.data(), n), n,
                           cycle, 0.1),
             qint64(0));
    // The one-cycle change of a pair the fault leaves alone (B - C of an
    // A-earth fault), which the single-phase rule wants far below the
    // others: 0 in closed form, within 0.05 % of the pair's 346 A.
    double worst = 0.0;
    for (qint64 k = qint64(std::ceil(cycle)); k < n; ++k)
        worst = std::max(worst, std::fabs(CycleChange(RowView(ib.data(), n),
                                                      RowView(ic.data(), n), k, cycle)));
    QVERIFY2(worst < 5e-4 * 200.0 * std::sqrt(3.0), qPrintable(QString::number(worst)));
    // The fault starts at its peak so that the first samples already exceed
    // the start.
    for (qint64 k = s; k < n; ++k)
        ia[k] += 2000.0 * std::cos(w * (k - s));
    QCOMPARE(FindInception(RowView(ia.data(), n), RowView(ib.data(), n), RowView(ic.data(), n), n,
                           cycle, 5.0),
             s + 3);
}

void TestFaultPhase::oneSampleCycle()
{
    // 60 Hz gives N = 1. A ramp on Ia fires the inception at t = 4, the
    // window starts at sample 1 and the energy there would need sample -1:
    // it meets no condition, and nothing before sample 0 is read (checked
    // by the sanitizers on buffers of exactly n samples).
    const int n = 12;
    std::vector<double> ia(n), ib(n, 0.0), ic(n, 0.0), ua(n, 0.0), ub(n, 0.0), uc(n, 0.0);
    for (int k = 0; k < n; ++k) {
        ia[std::size_t(k)] = k;
        ua[std::size_t(k)] = 10.0 * k;
    }
    QCOMPARE(FindInception(RowView(ia.data(), n), RowView(ib.data(), n), RowView(ic.data(), n),
                           n, 1, 0.1),
             qint64(4));
    const quint32 code = SelectFaultPhase(n, 60, ia.data(), ib.data(), ic.data(), ua.data(),
                                          ub.data(), uc.data(), 5, 57.7, 0.1, 0.1, 0.1, 0.1, 1.5);
    QVERIFY(code <= 10u);
}

void TestFaultPhase::longRecordsReadAStretchAtATime_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("faultSample");
    // The computation scans the currents in blocks of 4096 samples from
    // sample ceil(L) on, each read with the cycle before it: the borders
    // fall at 84 + 4096 m at 5000 Hz and 60 Hz (83.33 samples a cycle, read
    // between samples) and 80 + 4096 m at 4000 Hz and 50 Hz.
    QTest::newRow("5000/60, fault at a block border") << 5000.0 << 60.0 << 84 + 4096;
    QTest::newRow("5000/60, inception at a block border") << 5000.0 << 60.0 << 84 + 4096 - 3;
    QTest::newRow("5000/60, three blocks in") << 5000.0 << 60.0 << 84 + 3 * 4096 + 40;
    QTest::newRow("4000/50, fault at a block border") << 4000.0 << 50.0 << 80 + 2 * 4096;
    QTest::newRow("4000/50, a cycle after a border") << 4000.0 << 50.0 << 80 + 4096 + 80;
}

void TestFaultPhase::longRecordsReadAStretchAtATime()
{
    // An A-E fault deep in a long record: scanned a block at a time, each
    // block holding only ceil(L) + 1 samples before its first, the inception
    // is the whole row's; the proposal finds the fault and the load before
    // it, and the computation, which reads the samples around the
    // inception, names the fault the fixture was built with.
    QFETCH(double, rate);
    QFETCH(double, hz);
    QFETCH(int, faultSample);
    FaultFixture::Setup setup;
    setup.fault = Fault::AE;
    setup.rate = rate;
    setup.frequency = hz;
    setup.faultSample = faultSample;
    setup.samples = faultSample + int(8 * rate / hz);
    const FaultFixture::Signals s = FaultFixture::Generate(setup);
    const qint64 n = s.size();
    const double cycle = SystemFrequency::ExactCycleSamples(rate, hz);
    const qint64 whole = FindInception(RowView(s.ia().data(), n), RowView(s.ib().data(), n),
                                       RowView(s.ic().data(), n), n, cycle, 0.1);
    QVERIFY2(whole >= faultSample && whole <= faultSample + 8, qPrintable(QString::number(whole)));
    const qint64 firstK = qint64(std::ceil(cycle));
    InceptionScan scan(cycle, 0.1);
    qint64 found = 0;
    for (qint64 from = firstK; from < n && found == 0; from += 1000) {
        const qint64 to = std::min(n, from + 1000);
        const qint64 low = std::max<qint64>(0, from - firstK - 1);
        // Copies of the stretch alone, so that nothing outside it is read.
        std::vector<double> rows[3];
        const std::vector<double>* whole3[3] = {&s.ia(), &s.ib(), &s.ic()};
        for (int p = 0; p < 3; ++p)
            rows[p].assign(whole3[p]->begin() + low, whole3[p]->begin() + to);
        found = scan.Scan(RowView(rows[0].data(), low, to), RowView(rows[1].data(), low, to),
                          RowView(rows[2].data(), low, to), from, to);
    }
    QCOMPARE(found, whole);

    auto record = FaultFixture::Record(s, rate, 0.01, 0.0, hz);
    // The units as the configuration file gives them.
    for (int c = 0; c < 6; ++c)
        record->m_analogs[c].m_fileUnit = c < 3 ? QStringLiteral("A") : QStringLiteral("V");
    // The proposal walks the same blocks: the fault's first rise lies within
    // a few samples of it, and the cycle before it holds the load alone, 1 A
    // and 81.6 V peak (r.m.s. over 83 whole samples of a cycle of 83.33:
    // 0.5 % at most).
    const ChannelProposal::Proposal proposal = ChannelProposal::Propose(*record);
    QVERIFY2(proposal.inception >= faultSample && proposal.inception <= faultSample + 8,
             qPrintable(QString::number(proposal.inception)));
    QUILL_COMPARE_NEAR("In", proposal.ratedCurrent, 1.0 / std::sqrt(2.0), 0.005);
    QUILL_COMPARE_NEAR("Un", proposal.ratedVoltage, 81.6 / std::sqrt(2.0), 0.005 * 81.6);
    CFaultPhaseCompute compute;
    chooseFixtureChannels(compute);
    QCOMPARE(compute.SetWaveList(*record), 0);
    QCOMPARE(compute.Compute(), 0);
    QCOMPARE(compute.m_result, compute.m_faultTypes.at(FaultFixture::Code(Fault::AE) - 1));
}

void TestFaultPhase::computeNamesTheFault_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("name");
    QTest::newRow("code 1") << Fault::AE << "Phase A Earth Short Circuit";
    QTest::newRow("code 5") << Fault::BC << "Phase BC Short Circuit";
    QTest::newRow("code 9") << Fault::CAE << "Phase CA Earth Short Circuit";
    QTest::newRow("code 10") << Fault::ABC << "Phase ABC Short Circuit";
    QTest::newRow("code 0") << Fault::None
                            << "No Result of Fault Phase Compute: No phase current changes by "
                               "more than the starting current (0.100) from one cycle to the next.";
}

void TestFaultPhase::computeNamesTheFault()
{
    QFETCH(Fault, fault);
    QFETCH(QString, name);
    auto record = fixtureRecord(fault);
    CFaultPhaseCompute compute;
    chooseFixtureChannels(compute);
    QCOMPARE(compute.SetWaveList(*record), 0);
    QCOMPARE(compute.Compute(), 0);
    QCOMPARE(compute.m_result, name);
    QCOMPARE(compute.m_faultTypes.size(), 10);
    if (fault != Fault::None)
        QCOMPARE(compute.m_faultTypes.at(FaultFixture::Code(fault) - 1), name);
}

void TestFaultPhase::computeFirstSegmentRate_data()
{
    QTest::addColumn<QVector<double>>("rates");
    QTest::addColumn<QVector<int>>("counts");
    QTest::addColumn<int>("faultSample");
    QTest::addColumn<bool>("found");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // 800 samples, an A-E fault from the given sample.
    QTest::newRow("one segment") << QVector<double>{1000} << QVector<int>{800} << 550 << true;
    // The segment that holds the fault is read, not only the first.
    QTest::newRow("fault in the second segment")
        << QVector<double>{1000, 1000} << QVector<int>{400, 400} << 550 << true;
    QTest::newRow("fault in the first of two")
        << QVector<double>{1000, 1000} << QVector<int>{400, 400} << 150 << true;
    // 999.6 rounds to 1000.
    QTest::newRow("rate rounded") << QVector<double>{999.6} << QVector<int>{800} << 150 << true;
    QTest::newRow("NaN rate") << QVector<double>{nan} << QVector<int>{800} << 150 << false;
    QTest::newRow("infinite rate") << QVector<double>{inf} << QVector<int>{800} << 150 << false;
    QTest::newRow("49 Hz") << QVector<double>{49.0} << QVector<int>{800} << 150 << false;
    QTest::newRow("beyond unsigned") << QVector<double>{1e12} << QVector<int>{800} << 150
                                     << false;
    QTest::newRow("negative") << QVector<double>{-1000} << QVector<int>{800} << 150 << false;
}

void TestFaultPhase::computeFirstSegmentRate()
{
    QFETCH(QVector<double>, rates);
    QFETCH(QVector<int>, counts);
    QFETCH(int, faultSample);
    QFETCH(bool, found);
    auto record = fixtureRecord(Fault::AE, 800, faultSample);
    record->m_rateCount = rates.size();
    record->m_sampleRates = rates;
    record->m_sampleCounts = counts;
    CFaultPhaseCompute compute;
    chooseFixtureChannels(compute);
    QCOMPARE(compute.SetWaveList(*record), 0);
    QCOMPARE(compute.Compute(), 0);
    if (found)
        QCOMPARE(compute.m_result, QStringLiteral("Phase A Earth Short Circuit"));
    else
        QVERIFY2(compute.m_result.startsWith(QLatin1String("No Result of Fault Phase Compute: ")),
                 qPrintable(compute.m_result));
}

void TestFaultPhase::computeReadsTheSegmentOfTheFault_data()
{
    QTest::addColumn<QVector<double>>("rates");
    QTest::addColumn<QVector<int>>("counts");
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("faultAt"); // timeline sample (segmentedRecord)
    QTest::addColumn<QString>("result");
    const QString aEarth = QStringLiteral("Phase A Earth Short Circuit");
    const QString noResult = QStringLiteral("No Result of Fault Phase Compute: ");
    const QVector<double> five(5, 1200.0);
    const QVector<int> fiveCounts(5, 120);
    // Five 1200 Hz segments of 120 samples (5 cycles) with 7 samples
    // skipped between them: segment 3 starts at timeline sample 240 + 14,
    // the fault 60 samples into it.
    QTest::newRow("five segments with gaps, fault in segment 3")
        << five << fiveCounts << 7 << 314 << aEarth;
    // Without gaps, a fault a quarter cycle into segment 3 has its
    // pre-fault cycle in segment 2: the two are read as one stretch.
    QTest::newRow("fault a quarter cycle into segment 3")
        << five << fiveCounts << 0 << 246 << aEarth;
    // With gaps the sine jumps at the border, so the stretch shows no cycle
    // before such a fault: no type is named from the jump.
    QTest::newRow("fault a quarter cycle into segment 3, gaps")
        << five << fiveCounts << 7 << 254 + 6
        << noResult + "The fault begins too near the start or the end of the samples at its "
                      "rate: the selection needs a cycle before it and two cycles after it.";
    // A fault in the last cycle of the record leaves no two cycles after it.
    QTest::newRow("fault in the last cycle")
        << five << fiveCounts << 7 << 628 - 10
        << noResult + "The fault begins too near the start or the end of the samples at its "
                      "rate: the selection needs a cycle before it and two cycles after it.";
    // Segment 3 at 50 Hz, one sample a cycle: the fault begins in its sixth
    // cycle (timeline 240 + 5 x 24 - 10), and segment 4 carries the steady
    // fault from its start.
    QTest::newRow("fault in a slow segment")
        << QVector<double>{1200, 1200, 50, 1200} << QVector<int>{120, 120, 10, 120} << 0
        << 240 + 5 * 24 - 10
        << noResult + "The fault begins in segment 3, which the selection cannot read: Sampled "
                      "at 50 Hz, a cycle of 50 Hz holds 1 samples; an analysis needs at least 8.";
    QTest::newRow("no fault") << five << fiveCounts << 7 << 10000
                              << noResult + "No phase current changes by more than the "
                                            "starting current (0.100) from one cycle to the next.";
}

void TestFaultPhase::computeReadsTheSegmentOfTheFault()
{
    QFETCH(QVector<double>, rates);
    QFETCH(QVector<int>, counts);
    QFETCH(int, gap);
    QFETCH(int, faultAt);
    QFETCH(QString, result);
    auto record = segmentedRecord(Fault::AE, rates, counts, gap, faultAt);
    CFaultPhaseCompute compute;
    chooseFixtureChannels(compute);
    QCOMPARE(compute.SetWaveList(*record), 0);
    QCOMPARE(compute.Compute(), 0);
    QCOMPARE(compute.m_result, result);
    // The same text in the result box and in what the report reads.
    QVERIFY(QuillTest::seam().messages.isEmpty());
    QCOMPARE(compute.ShowResult(), 0);
    QCOMPARE(QuillTest::seam().lastText(), QStringLiteral("\nFault Type: ") + result);
    ParamGroupList out;
    compute.GetParam(&out);
    QCOMPARE(out.first().GetValue(QStringLiteral("Fault Type"), QString()), result);
}

void TestFaultPhase::computeUsesFactorB()
{
    // The currents' raw samples hold the A-E fixture at a = 0.01; with b = 5
    // each current is 5 A higher, so 3I0 carries 15 A of direct current:
    // its RMS is 15 before the fault and sqrt(15^2 + |3I0|^2 / 2) after it,
    // |3I0| = |20∠-80 - 1∠-20| (the healthy B and C add up to -1∠-20).
    // With the earth current threshold at 17 A (factor 3.4 x In 5) only the
    // values raw x a + b reach it; raw x a alone (RMS |3I0| / sqrt 2, about
    // 13.8 A) does not, and no earth fault is seen.
    const double re = 20 * std::cos(-80 * kPi / 180) - std::cos(-20 * kPi / 180);
    const double im = 20 * std::sin(-80 * kPi / 180) - std::sin(-20 * kPi / 180);
    const double faulted = std::hypot(re, im) / std::sqrt(2.0);
    QVERIFY(faulted < 17.0);
    QVERIFY(std::sqrt(15.0 * 15.0 + faulted * faulted) > 17.0);
    for (double b : {5.0, 0.0}) {
        auto record = fixtureRecord(Fault::AE);
        for (int c = 0; c < 3; ++c)
            record->m_analogs[c].m_b = b;
        CFaultPhaseCompute compute;
        chooseFixtureChannels(compute);
        compute.m_zeroSeqCurrent = 3.4;
        compute.SetWaveList(*record);
        compute.Compute();
        if (b > 0)
            QCOMPARE(compute.m_result, QStringLiteral("Phase A Earth Short Circuit"));
        else
            QVERIFY(compute.m_result != QStringLiteral("Phase A Earth Short Circuit"));
    }
}

void TestFaultPhase::observeEarthFault_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("hz");
    QTest::addColumn<QVector<double>>("change"); // peak of each phase current's change
    QTest::addColumn<QVector<double>>("changeAngle"); // its angle, degrees
    QTest::addColumn<QVector<double>>("before");  // peak of each phase voltage before
    QTest::addColumn<QVector<double>>("keep");    // share of it kept during the fault
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("angle");
    // A current change in one phase alone: I0 = I2 = ΔIp / 3 in p's own
    // sequence components, so ΔI2 lies at 0° (A), a² = -120° (B) or
    // a = +120° (C) from ΔI0, whatever the change's own angle. The dips are
    // 1 - keep.
    const QVector<double> healthy{80, 80, 80};
    QTest::newRow("A alone") << 1000.0 << 50.0 << QVector<double>{10, 0, 0}
                             << QVector<double>{-80, 0, 0} << healthy
                             << QVector<double>{0.7, 1, 1} << true << 0.0;
    QTest::newRow("B alone") << 1000.0 << 50.0 << QVector<double>{0, 10, 0}
                             << QVector<double>{0, 37, 0} << healthy
                             << QVector<double>{1, 0.5, 1.1} << true << -120.0;
    QTest::newRow("C alone, 83.33 samples a cycle")
        << 5000.0 << 60.0 << QVector<double>{0, 0, 10} << QVector<double>{0, 0, 160} << healthy
        << QVector<double>{0.95, 1, 0.2} << true << 120.0;
    // The same change in every phase is zero sequence alone: no ΔI2.
    QTest::newRow("no negative sequence")
        << 1000.0 << 50.0 << QVector<double>{10, 10, 10} << QVector<double>{-80, -80, -80}
        << healthy << QVector<double>{0.7, 1, 1} << false << 0.0;
    // A change between two phases has no ΔI0.
    QTest::newRow("no zero sequence")
        << 1000.0 << 50.0 << QVector<double>{0, 10, 10} << QVector<double>{0, -80, 100}
        << healthy << QVector<double>{1, 0.6, 0.6} << false << 0.0;
    // Ub carries nothing before the fault: no three-phase set to dip from.
    QTest::newRow("Ub without voltage")
        << 1000.0 << 50.0 << QVector<double>{10, 0, 0} << QVector<double>{-80, 0, 0}
        << QVector<double>{80, 0, 80} << QVector<double>{0.7, 1, 1} << false << 0.0;
}

void TestFaultPhase::observeEarthFault()
{
    QFETCH(double, rate);
    QFETCH(double, hz);
    QFETCH(QVector<double>, change);
    QFETCH(QVector<double>, changeAngle);
    QFETCH(QVector<double>, before);
    QFETCH(QVector<double>, keep);
    QFETCH(bool, valid);
    QFETCH(double, angle);
    // A load of 1 A peak at -20° and the voltages at 0°, -120°, +120°; from
    // sample s the changes above. The inception t is 3 samples after s, as
    // the inception scan finds a clear change.
    const int N = CycleLength(quint32(rate), hz);
    const qint64 s = 3 * N, t = s + 3, n = 6 * N;
    std::vector<std::vector<double>> rows(6, std::vector<double>(std::size_t(n)));
    for (qint64 k = 0; k < n; ++k) {
        for (int p = 0; p < 3; ++p) {
            double i = FaultFixture::Phasor(1.0, -20.0 - 120.0 * p, int(k), rate, hz);
            double u = FaultFixture::Phasor(before.at(p), -120.0 * p, int(k), rate, hz);
            if (k >= s) {
                i += FaultFixture::Phasor(change.at(p), changeAngle.at(p), int(k), rate, hz);
                u *= keep.at(p);
            }
            rows[std::size_t(p)][std::size_t(k)] = i;
            rows[std::size_t(3 + p)][std::size_t(k)] = u;
        }
    }
    PhaseSamples samples;
    RowView* targets[6] = {&samples.ia, &samples.ib, &samples.ic,
                           &samples.ua, &samples.ub, &samples.uc};
    for (int r = 0; r < 6; ++r)
        *targets[r] = RowView(rows[std::size_t(r)].data(), n);
    samples.cycle = SystemFrequency::ExactCycleSamples(quint32(rate), hz);
    const Thresholds th = ScaledThresholds(1, 57.7, 0.1, 0.1, 0.1, 0.1, 1.5);
    const EarthFaultView view = ObserveEarthFault(samples, t, N, th);
    QCOMPARE(view.valid, valid);
    if (!valid)
        return;
    // A sine's phasor is exact on any window, 83 samples over a cycle of
    // 83.33 too: only rounding is left.
    QVERIFY2(std::fabs(view.angle - angle) < 1e-6, qPrintable(QString::number(view.angle)));
    for (int p = 0; p < 3; ++p)
        QVERIFY2(std::fabs(view.dip[p] - (1.0 - keep.at(p))) < 1e-9,
                 qPrintable(QString::number(view.dip[p])));
    // Rows that end before the second fault cycle does: nothing to see.
    for (RowView* row : targets)
        row->end = t + 2 * N - 1;
    QVERIFY(!ObserveEarthFault(samples, t, N, th).valid);
}

void TestFaultPhase::earthFaultRule_data()
{
    QTest::addColumn<double>("angle"); // of ΔI2 against ΔI0, degrees
    QTest::addColumn<QVector<double>>("dips"); // of Ua, Ub, Uc
    QTest::addColumn<int>("code");
    // The angles of a fault of one phase (A 0°, B -120°, C +120°), where
    // the faulted phase dips most.
    QTest::newRow("A-E") << 0.0 << QVector<double>{0.14, 0.01, 0.0} << 1;
    QTest::newRow("B-E") << -120.0 << QVector<double>{0.0, 0.14, 0.01} << 2;
    QTest::newRow("C-E") << 120.0 << QVector<double>{0.01, 0.0, 0.14} << 3;
    QTest::newRow("A-E, healthy phases rise") << 10.0 << QVector<double>{0.3, -0.05, -0.1}
                                              << 1;
    // Two phases to earth: the healthy one dips least, the angle from that
    // of the healthy phase to 90° behind it.
    QTest::newRow("BC-E, no resistance") << 0.0 << QVector<double>{0.25, 0.5, 0.45} << 8;
    QTest::newRow("BC-E, through resistance") << -80.0 << QVector<double>{0.1, 0.3, 0.25} << 8;
    QTest::newRow("CA-E") << -150.0 << QVector<double>{0.4, 0.1, 0.45} << 9;
    QTest::newRow("AB-E") << 110.0 << QVector<double>{0.4, 0.45, 0.1} << 7;
    // No clear dip: no decision, the pair scan decides.
    QTest::newRow("dips within 0.05") << 0.0 << QVector<double>{0.14, 0.10, 0.0} << 0;
    QTest::newRow("no dip") << 0.0 << QVector<double>{0.0, 0.0, 0.0} << 0;
    // The angle of one fault, the dips of another: nothing fits.
    QTest::newRow("A dips, angle of B") << -120.0 << QVector<double>{0.3, 0.0, 0.0} << 0;
    QTest::newRow("A dips, angle beside A") << 45.0 << QVector<double>{0.3, 0.0, 0.0} << 0;
    QTest::newRow("BC dip, angle of C") << 120.0 << QVector<double>{0.0, 0.3, 0.3} << 0;
    // B dips most, C more than A: B-E within 30° of -120°, BC-E up to 90°
    // behind 0°; exactly -90° is neither.
    QTest::newRow("B and C dip, -89°") << -89.0 << QVector<double>{0.0, 0.3, 0.2} << 8;
    QTest::newRow("B and C dip, -90°") << -90.0 << QVector<double>{0.0, 0.3, 0.2} << 0;
    QTest::newRow("B and C dip, -91°") << -91.0 << QVector<double>{0.0, 0.3, 0.2} << 2;
}

void TestFaultPhase::earthFaultRule()
{
    QFETCH(double, angle);
    QFETCH(QVector<double>, dips);
    QFETCH(int, code);
    EarthFaultView view;
    view.valid = true;
    view.angle = angle;
    for (int p = 0; p < 3; ++p)
        view.dip[p] = dips.at(p);
    QCOMPARE(EarthFaultRule(view), quint32(code));
    view.valid = false;
    QCOMPARE(EarthFaultRule(view), quint32(kNoDecision));
}

void TestFaultPhase::weakEndEarthFault_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("ascii");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<QString>("name");
    // Earth faults at the far end of a 220 kV line seen from its weak end
    // (FaultFixture::WeakEndFault: the type is that of the sequence network
    // built). The currents there change little, mostly in zero sequence,
    // and their differences show no single phase: an A-earth fault used to
    // be named after the two phases whose currents changed most. Each
    // fault stored in BINARY at 50 Hz (80 samples a cycle) and in ASCII at
    // 60 Hz and 5000 Hz (83.33 samples a cycle).
    const struct
    {
        Fault fault;
        const char* name;
    } kFaults[] = {
        {Fault::AE, "Phase A Earth Short Circuit"},
        {Fault::BE, "Phase B Earth Short Circuit"},
        {Fault::CE, "Phase C Earth Short Circuit"},
        {Fault::ABE, "Phase AB Earth Short Circuit"},
        {Fault::BCE, "Phase BC Earth Short Circuit"},
        {Fault::CAE, "Phase CA Earth Short Circuit"},
    };
    for (const auto& f : kFaults) {
        const QByteArray label = FaultFixture::Label(f.fault).toLatin1();
        QTest::newRow(label + ", BINARY 50 Hz")
            << f.fault << false << 4000.0 << 50.0 << QString::fromLatin1(f.name);
        QTest::newRow(label + ", ASCII 60 Hz")
            << f.fault << true << 5000.0 << 60.0 << QString::fromLatin1(f.name);
    }
}

void TestFaultPhase::weakEndEarthFault()
{
    QFETCH(Fault, fault);
    QFETCH(bool, ascii);
    QFETCH(double, rate);
    QFETCH(double, frequency);
    QFETCH(QString, name);
    FaultFixture::Setup setup;
    setup.fault = fault;
    setup.rate = rate;
    setup.frequency = frequency;
    setup.samples = int(rate * 0.4);
    setup.faultSample = int(rate * 0.15);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto record = storedRecord(FaultFixture::WeakEndEarthFault(setup), rate, frequency, ascii,
                               dir.path());
    QVERIFY(record);
    QCOMPARE(record->m_isAscii, ascii);

    // The user's choices for a CT of 1 A and a VT of 57.7 V a phase; the
    // other thresholds as they come.
    CFaultPhaseCompute compute;
    chooseFixtureChannels(compute);
    compute.m_ratedCurrent = 1.0;
    compute.m_ratedVoltage = 57.7;
    QCOMPARE(compute.SetWaveList(*record), 0);
    QCOMPARE(compute.Compute(), 0);
    QCOMPARE(compute.m_result, name);
    QCOMPARE(compute.ShowResult(), 0);
    QCOMPARE(QuillTest::seam().lastText(), QStringLiteral("\nFault Type: ") + name);
}

void TestFaultPhase::earthFaultAtBothLineEnds_data()
{
    QTest::addColumn<RecordMaker>("make");
    QTest::addColumn<Fault>("fault");
    // Both ends of a 220 kV line (FaultFixture::EarthedAndWeakLine, the
    // fault type that of the sequence network built): behind S an earthed
    // transformer, so an earth fault leaves 3U0 there at 5.2 V (A-earth) and
    // 3.7 V (BC-earth), below a tenth of 57.7 V, while 3I0 is as large as
    // the faulted phase's change; behind R a weak source, where 3U0 rises to
    // 54-75 V. Faults between phases carry no zero sequence at either end.
    const QPair<const char*, RecordMaker> ends[] = {{"earthed end", &BayFixture::EarthedEnd},
                                                    {"weak end", &BayFixture::WeakEnd}};
    for (Fault f : {Fault::AE, Fault::BCE, Fault::BC, Fault::ABC}) {
        for (const auto& end : ends)
            QTest::addRow("%s, %s", qPrintable(FaultFixture::Label(f)), end.first)
                << end.second << f;
    }
}

void TestFaultPhase::earthFaultAtBothLineEnds()
{
    QFETCH(RecordMaker, make);
    QFETCH(Fault, fault);
    const auto record = make(fault);
    CFaultPhaseCompute names;
    const QString name = names.m_faultTypes.at(FaultFixture::Code(fault) - 1);

    // As the fault report runs it: no dialog, no recorder configuration, the
    // channels and ratings the record proposes.
    {
        ParamGroupList in;
        CFaultPhaseCompute compute;
        compute.SetParam(&in);
        QCOMPARE(compute.SetWaveList(*record), 0);
        QCOMPARE(compute.Compute(), 0);
        ParamGroupList out;
        compute.GetParam(&out);
        QCOMPARE(out.first().GetValue(QStringLiteral("Fault Type"), QString()), name);
        QVERIFY(QuillTest::seam().messages.isEmpty());
    }
    // As the user runs it with the line's channels, In 1 A and Un 57.7 V:
    // the result box.
    CFaultPhaseCompute compute;
    compute.m_channelIa = QStringLiteral("IA");
    compute.m_channelIb = QStringLiteral("IB");
    compute.m_channelIc = QStringLiteral("IC");
    compute.m_channelUa = QStringLiteral("UA");
    compute.m_channelUb = QStringLiteral("UB");
    compute.m_channelUc = QStringLiteral("UC");
    compute.m_ratedCurrent = 1.0;
    compute.m_ratedVoltage = 57.7;
    compute.m_startCurrent = 0.02;
    QCOMPARE(compute.SetWaveList(*record), 0);
    QCOMPARE(compute.Compute(), 0);
    QCOMPARE(compute.ShowResult(), 0);
    QCOMPARE(QuillTest::seam().lastText(), QStringLiteral("\n") + compute.tr("Fault Type")
                                               + QStringLiteral(": ") + name);
}

void TestFaultPhase::computeNeedsEveryChannel_data()
{
    QTest::addColumn<int>("role");    // 0 .. 5: Ia .. Uc; -1 none changed
    QTest::addColumn<QString>("name"); // the name chosen for it
    QTest::addColumn<QString>("message"); // empty: no box
    QTest::addColumn<QString>("result");
    const QString notSelected = QStringLiteral("\nThe fault phase is not selected.");
    // Unchanged case: the six fixture channels decide the A-E fixture.
    QTest::newRow("all six") << -1 << QString() << QString()
                             << "Phase A Earth Short Circuit";
    // A missing phase used to be read as zeros.
    QTest::newRow("Ub not in the record")
        << 4 << "UX" << "The record has no channel \"UX\" for Ub." + notSelected
        << "No Result of Fault Phase Compute: The record has no channel \"UX\" for Ub.";
    QTest::newRow("Ic not chosen")
        << 2 << "" << "No channel is chosen for Ic." + notSelected
        << "No Result of Fault Phase Compute: No channel is chosen for Ic.";
    // Names are compared whole and exactly.
    QTest::newRow("ia in lower case")
        << 0 << "ia" << "The record has no channel \"ia\" for Ia." + notSelected
        << "No Result of Fault Phase Compute: The record has no channel \"ia\" for Ia.";
}

void TestFaultPhase::computeNeedsEveryChannel()
{
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, result);
    auto record = fixtureRecord(Fault::AE);
    CFaultPhaseCompute compute;
    chooseFixtureChannels(compute);
    QString* chosen[6] = {&compute.m_channelIa, &compute.m_channelIb, &compute.m_channelIc,
                          &compute.m_channelUa, &compute.m_channelUb, &compute.m_channelUc};
    if (role >= 0)
        *chosen[role] = name;
    QCOMPARE(compute.SetWaveList(*record), 0);
    QCOMPARE(compute.Compute(), 0);
    QCOMPARE(compute.m_result, result);
    if (message.isEmpty()) {
        QVERIFY(QuillTest::seam().messages.isEmpty());
        return;
    }
    QCOMPARE(QuillTest::seam().messages.size(), 1);
    QCOMPARE(QuillTest::seam().messages.first().icon, CUiSeam::Warning);
    QCOMPARE(QuillTest::seam().messages.first().title, QStringLiteral("Warning"));
    QCOMPARE(QuillTest::seam().messages.first().text, message);
}

void TestFaultPhase::computeRefusesTooFewSamples_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("lineFreq");
    QTest::addColumn<int>("samples");
    QTest::addColumn<QString>("message"); // empty: decided
    const QString notSelected = QStringLiteral("\nThe fault phase is not selected.");
    // An A-earth fault at 50 Hz recorded at 4800 Hz whose record states lf
    // 1000: 4.8 samples a cycle, which named it "Phase BC".
    QTest::newRow("lf 1000 at 4800 Hz")
        << 4800.0 << 1000.0 << 1920
        << "Sampled at 4800 Hz, a cycle of 1000 Hz holds 4.80 samples; an analysis needs at "
           "least 8." + notSelected;
    QTest::newRow("20 samples at 1000 Hz")
        << 1000.0 << 50.0 << 20
        << "The record holds 20 samples, fewer than one cycle of 50 Hz and a sample (21)."
               + notSelected;
    QTest::newRow("lf 50 at 4800 Hz") << 4800.0 << 50.0 << 1920 << QString();
}

void TestFaultPhase::computeRefusesTooFewSamples()
{
    QFETCH(double, rate);
    QFETCH(double, lineFreq);
    QFETCH(int, samples);
    QFETCH(QString, message);
    FaultFixture::Setup setup;
    setup.fault = Fault::AE;
    setup.rate = rate;
    setup.samples = samples;
    setup.faultSample = samples * 3 / 8;
    auto record = FaultFixture::Record(FaultFixture::Generate(setup), rate, 0.01, 0.0, lineFreq);
    CFaultPhaseCompute compute;
    chooseFixtureChannels(compute);
    QCOMPARE(compute.SetWaveList(*record), 0);
    QCOMPARE(compute.Compute(), 0);
    if (message.isEmpty()) {
        QCOMPARE(compute.m_result, QStringLiteral("Phase A Earth Short Circuit"));
        QVERIFY(QuillTest::seam().messages.isEmpty());
        return;
    }
    // The reason of the box, also in the result the report shows.
    QCOMPARE(compute.m_result, QStringLiteral("No Result of Fault Phase Compute: ")
                                   + message.section(QLatin1Char('\n'), 0, 0));
    QCOMPARE(QuillTest::seam().messages.size(), 1);
    QCOMPARE(QuillTest::seam().messages.first().icon, CUiSeam::Warning);
    QCOMPARE(QuillTest::seam().messages.first().text, message);
}

void TestFaultPhase::recordTimedByStamps()
{
    auto record = fixtureRecord(Fault::AE);
    record->m_byTimestamp = true;
    record->m_rateCount = 0;
    record->m_sampleRates.clear();
    record->m_sampleCounts.clear();
    CFaultPhaseCompute compute;
    chooseFixtureChannels(compute);
    QCOMPARE(compute.SetWaveList(*record), 1);
    QCOMPARE(compute.Compute(), 1);
    QVERIFY(compute.m_result.isEmpty());
    QCOMPARE(compute.ShowResult(), 0);
    QCOMPARE(QuillTest::seam().messages.size(), 1);
    QCOMPARE(QuillTest::seam().messages.first().icon, CUiSeam::Information);
    QCOMPARE(QuillTest::seam().messages.first().title,
             QStringLiteral("Result of Fault Phase Compute"));
    QCOMPARE(QuillTest::seam().messages.first().text, QStringLiteral("\nNo Result!"));
    QuillTest::seam().clear();

    // A first segment without samples: nothing to compute either.
    auto empty = fixtureRecord(Fault::AE);
    empty->m_sampleCounts = {0};
    QCOMPARE(compute.SetWaveList(*empty), 0);
    QCOMPARE(compute.Compute(), 1);
}

void TestFaultPhase::seedWithoutComponents()
{
    auto record = fixtureRecord(Fault::AE);
    CFaultPhaseCompute compute;
    QCOMPARE(compute.SetWaveList(*record), 0);
    QVERIFY(compute.m_freeChoice);
    QCOMPARE(compute.m_lines, QStringList{"Line"});
    QCOMPARE(compute.m_lineRatedVoltage, QStringList{"57.500"});
    QCOMPARE(compute.m_lineRatedCurrent, QStringList{"1.000"});
    QCOMPARE(compute.m_lineStartCurrent, QStringList{"0.000"});
    // The thresholds a run uses unless the dialog changes them.
    for (const QStringList* l : {&compute.m_lineZeroSeqCurrentDelta, &compute.m_lineZeroSeqCurrent,
                                 &compute.m_lineZeroSeqVoltage})
        QCOMPARE(*l, QStringList{"0.100"});
    QCOMPARE(compute.m_lineThreePhaseCurrent, QStringList{"1.500"});
    QCOMPARE(compute.m_channelNames, kFixtureChannels);
    for (const QStringList* l : {&compute.m_defaultIa, &compute.m_defaultUc})
        QCOMPARE(*l, kFixtureChannels);
    // The fixture's channels carry no units: no phase channels are found,
    // and the line chooses none (the dialog opens on the placeholder).
    for (const QStringList* l : {&compute.m_lineIa, &compute.m_lineUc})
        QCOMPARE(*l, QStringList{QString()} + kFixtureChannels.mid(1));
    // The computation's copy: the analogue channels and the segments.
    QCOMPARE(compute.m_record.m_analogs.size(), 6);
    QCOMPARE(compute.m_record.m_sampleCounts, QVector<int>{400});
    QVERIFY(compute.m_record.m_digitals.isEmpty());
}

// A record of channels given as "name|phase|unit|circuit".
std::unique_ptr<CComtradeFile> DescribedRecord(const QStringList& channels)
{
    QStringList names;
    for (const QString& c : channels)
        names << c.section(QLatin1Char('|'), 0, 0);
    auto record = Fixture::Record(names, {}, 10);
    for (int i = 0; i < channels.size(); ++i) {
        CAnaChannel& channel = record->m_analogs[i];
        channel.m_phase = channels.at(i).section(QLatin1Char('|'), 1, 1);
        channel.m_fileUnit = channels.at(i).section(QLatin1Char('|'), 2, 2);
        channel.m_unit = channel.m_fileUnit;
        channel.m_circuit = channels.at(i).section(QLatin1Char('|'), 3, 3);
    }
    return record;
}

void TestFaultPhase::phaseChannelsByUnitAndPhase_data()
{
    QTest::addColumn<QStringList>("channels");
    QTest::addColumn<QStringList>("found"); // Ia, Ib, Ic, Ua, Ub, Uc
    QTest::newRow("by phase field and unit")
        << QStringList{"U1|A|kV|L1", "U2|B|kV|L1", "U3|C|kV|L1", "U0|N|kV|L1",
                       "I1|A|A|L1",  "I2|B|A|L1",  "I3|C|A|L1",  "F|A|Hz|L1"}
        << QStringList{"I1", "I2", "I3", "U1", "U2", "U3"};
    // Units in any case and prefix, mA and kA and V: the first current of
    // phase A is the mA one; a channel of another unit is neither.
    QTest::newRow("kA and V") << QStringList{"h|A|Hz|", "x|A|mA|", "a|A|KA|", "b|B|ka|",
                                             "c|C|kA|", "u|A|v|", "v|B|V|", "w|C|V|"}
                              << QStringList{"x", "b", "c", "u", "v", "w"};
    // Without a phase field the name's last letter: Ia, UB, Vc.
    QTest::newRow("by name") << QStringList{"Ua||kV|", "UB||kV|", "Vc||kV|", "Ia||A|", "ib||A|",
                                            "IC||A|", "I0||A|"}
                             << QStringList{"Ia", "ib", "IC", "Ua", "UB", "Vc"};
    // The first phase-A current fixes the circuit: L2's channels, though
    // L1's come first for the other roles.
    QTest::newRow("circuit of the first Ia")
        << QStringList{"U1a|A|kV|L1", "I2a|A|A|L2", "I1b|B|A|L1", "I2b|B|A|L2", "I2c|C|A|L2",
                       "U2a|A|kV|L2", "U2b|B|kV|L2", "U2c|C|kV|L2"}
        << QStringList{"I2a", "I2b", "I2c", "U2a", "U2b", "U2c"};
    // A role the circuit lacks comes from any circuit; a role nothing fills
    // stays empty.
    QTest::newRow("missing roles")
        << QStringList{"Ia|A|A|L1", "Ib|B|A|L2", "Ua|A|kV|L1"}
        << QStringList{"Ia", "Ib", "", "Ua", "", ""};
}

void TestFaultPhase::phaseChannelsByUnitAndPhase()
{
    QFETCH(QStringList, channels);
    QFETCH(QStringList, found);
    auto record = DescribedRecord(channels);
    const std::array<QString, LineChannels::RoleCount> names =
        LineChannels::FindPhaseChannels(*record);
    QCOMPARE(QStringList(names.begin(), names.end()), found);
}

void TestFaultPhase::seedWithoutComponentsTakesThePhaseChannels()
{
    // The line "Line" of a record without configuration opens on the
    // phase channels (what the dialog shows and a run without it takes);
    // every channel stays on offer.
    const QStringList channels{"U0|N|kV|L1", "Ua|A|kV|L1", "Ub|B|kV|L1", "Uc|C|kV|L1",
                               "Ia|A|A|L1",  "Ib|B|A|L1",  "Ic|C|A|L1"};
    auto record = DescribedRecord(channels);
    CFaultPhaseCompute compute;
    QCOMPARE(compute.SetWaveList(*record), 0);
    QVERIFY(compute.m_freeChoice);
    const QStringList all{"U0", "Ua", "Ub", "Uc", "Ia", "Ib", "Ic"};
    QCOMPARE(compute.m_channelNames, all);
    const QStringList* lines[6] = {&compute.m_lineIa, &compute.m_lineIb, &compute.m_lineIc,
                                   &compute.m_lineUa, &compute.m_lineUb, &compute.m_lineUc};
    const QStringList expected{"Ia", "Ib", "Ic", "Ua", "Ub", "Uc"};
    for (int k = 0; k < 6; ++k) {
        QCOMPARE(lines[k]->value(0), expected.at(k));
        QCOMPARE(lines[k]->size(), all.size());
    }
    QCOMPARE(compute.m_defaultIa, all);

    // Short of one phase, the line chooses no channel at all.
    auto partial = DescribedRecord(channels.mid(0, 6));
    CFaultPhaseCompute other;
    QCOMPARE(other.SetWaveList(*partial), 0);
    QCOMPARE(other.m_lineIa.value(0), QString());
    QCOMPARE(other.m_lineUa.value(0), QString());
}

void TestFaultPhase::seedFromComponents_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<QVector<int>>("lineEntries"); // rec_chnl of the line's entries
    QTest::addColumn<QVector<int>>("busEntries");
    QTest::addColumn<QStringList>("currents");     // the default Ia, Ib, Ic
    QTest::addColumn<QStringList>("voltages");     // the default Ua, Ub, Uc
    // rec_chnl 0: channels 4, 5, 6 (currents) and 0, 1, 2 (voltages),
    // counted from 0; otherwise channel rec_chnl - 1.
    QTest::newRow("rec_chnl 0") << 7 << QVector<int>{0, 0, 0} << QVector<int>{0, 0, 0}
                                << QStringList{"c5", "c6", "c7"}
                                << QStringList{"c1", "c2", "c3"};
    QTest::newRow("numbered") << 7 << QVector<int>{2, 3, 4} << QVector<int>{7, 6, 5}
                              << QStringList{"c2", "c3", "c4"} << QStringList{"c7", "c6", "c5"};
    // Outside the channel list: an empty name, still in its place.
    QTest::newRow("rec_chnl 9 of 7") << 7 << QVector<int>{9, 1, -3} << QVector<int>{0, 0, 0}
                                     << QStringList{"", "c1", ""}
                                     << QStringList{"c1", "c2", "c3"};
    QTest::newRow("fallback beyond the record") << 5 << QVector<int>{0, 0, 0}
                                                << QVector<int>{0, 0, 0}
                                                << QStringList{"c5", "", ""}
                                                << QStringList{"c1", "c2", "c3"};
    // Only the first three entries count; fewer give fewer names.
    QTest::newRow("four and two entries") << 7 << QVector<int>{1, 2, 3, 4} << QVector<int>{5, 6}
                                          << QStringList{"c1", "c2", "c3"}
                                          << QStringList{"c5", "c6"};
}

void TestFaultPhase::seedFromComponents()
{
    QFETCH(int, channels);
    QFETCH(QVector<int>, lineEntries);
    QFETCH(QVector<int>, busEntries);
    QFETCH(QStringList, currents);
    QFETCH(QStringList, voltages);
    auto record = namedChannels(channels);
    addLineAndBus(*record, lineEntries, busEntries);
    CFaultPhaseCompute compute;
    compute.m_freeChoice = true;
    QCOMPARE(compute.SetWaveList(*record), 0);
    QVERIFY(!compute.m_freeChoice);
    QCOMPARE(compute.m_lines, QStringList{"L1"});
    QCOMPARE(compute.m_lineBays, QVector<int>{101});
    QVERIFY(compute.m_channelNames.isEmpty());
    QCOMPARE(compute.m_lineRatedCurrent, QStringList{"5.000"});
    QCOMPARE(compute.m_lineRatedVoltage, QStringList{"57.735"});
    QCOMPARE(compute.m_lineStartCurrent, QStringList{"0.000"});
    // The threshold a run uses unless the dialog changes it.
    QCOMPARE(compute.m_lineThreePhaseCurrent, QStringList{"1.500"});
    const QStringList* defaults[6] = {&compute.m_defaultIa, &compute.m_defaultIb,
                                      &compute.m_defaultIc, &compute.m_defaultUa,
                                      &compute.m_defaultUb, &compute.m_defaultUc};
    const QStringList* chosen[6] = {&compute.m_lineIa, &compute.m_lineIb, &compute.m_lineIc,
                                    &compute.m_lineUa, &compute.m_lineUb, &compute.m_lineUc};
    for (int k = 0; k < 6; ++k) {
        const QStringList& expected = k < 3 ? currents : voltages;
        const QStringList want = k % 3 < expected.size() ? QStringList{expected.at(k % 3)}
                                                         : QStringList{};
        QCOMPARE(*defaults[k], want);
        QCOMPARE(*chosen[k], want);
    }
}

void TestFaultPhase::seedKeepsLoadedValues_data()
{
    QTest::addColumn<bool>("components");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<bool>("kept");
    QTest::newRow("names the line") << true << "L1" << true;
    QTest::newRow("another name") << true << "L2" << false;
    QTest::newRow("no components, Line") << false << "Line" << true;
    QTest::newRow("no components, L1") << false << "L1" << false;
}

void TestFaultPhase::seedKeepsLoadedValues()
{
    QFETCH(bool, components);
    QFETCH(QString, firstLine);
    QFETCH(bool, kept);
    auto record = namedChannels(7);
    if (components)
        addLineAndBus(*record, {0, 0, 0}, {0, 0, 0});
    ParamGroupList list = paramList({{"Line", firstLine},
                                     {"Rated Voltage", "60.000"},
                                     {"Starting Current", "0.300"},
                                     {"Ia", "c2"},
                                     {"Uc", "c4"}});
    CFaultPhaseCompute compute;
    compute.SetParam(&list);
    QCOMPARE(compute.SetWaveList(*record), 0);
    QCOMPARE(compute.m_lines, QStringList{components ? "L1" : "Line"});
    if (kept) {
        QCOMPARE(compute.m_lineRatedVoltage, QStringList{"60.000"});
        QCOMPARE(compute.m_lineStartCurrent, QStringList{"0.300"});
        QVERIFY(compute.m_lineRatedCurrent.isEmpty());
        QCOMPARE(compute.m_lineIa, QStringList{"c2"});
        QCOMPARE(compute.m_lineUc, QStringList{"c4"});
        QVERIFY(compute.m_lineIb.isEmpty());
    } else {
        QCOMPARE(compute.m_lineRatedVoltage,
                 QStringList{components ? "57.735" : "57.500"});
        QCOMPARE(compute.m_lineStartCurrent, QStringList{"0.000"});
        // Without components and without phase channels (no units here),
        // the line chooses no channel; the rest of the list is the offer.
        const QStringList first{components ? compute.m_defaultIa.value(0) : QString()};
        QCOMPARE(compute.m_lineIa, first + compute.m_defaultIa.mid(1));
        QCOMPARE(compute.m_lineUc.mid(1), compute.m_defaultUc.mid(1));
    }
    // The defaults always come from the record.
    QCOMPARE(compute.m_defaultIa.value(0),
             components ? QStringLiteral("c5") : QStringLiteral("c1"));
}

void TestFaultPhase::setParamCollectsEveryItem()
{
    ParamGroupList list = paramList({{"Line", "L1"},
                                     {"Ia", "IA"},
                                     {"Rated Voltage", "57.7"},
                                     {"Other", "x"},
                                     {"Line", "L2"},
                                     {"Ia", "IB"},
                                     {"Rated Voltage", "abc"}});
    ParamGroup second;
    second.items.append({"Line", "L3", QString()});
    second.items.append({"Three Short Circuit Current Threshold", "2", QString()});
    list.append(second);
    CFaultPhaseCompute compute;
    compute.m_lineUb = QStringList{"old"};
    compute.m_channelUb = QStringLiteral("kept");
    QCOMPARE(compute.SetParam(&list), 0);
    // Every occurrence, every group, in order.
    QCOMPARE(compute.m_lines, (QStringList{"L1", "L2", "L3"}));
    QCOMPARE(compute.m_lineIa, (QStringList{"IA", "IB"}));
    QCOMPARE(compute.m_lineRatedVoltage, (QStringList{"57.7", "abc"}));
    QCOMPARE(compute.m_lineThreePhaseCurrent, QStringList{"2"});
    QVERIFY(compute.m_lineUb.isEmpty());
    // The first item of a key sets the value a run without dialog uses; a
    // missing key keeps its value.
    QCOMPARE(compute.m_channelIa, QStringLiteral("IA"));
    QCOMPARE(compute.m_channelUb, QStringLiteral("kept"));
    QCOMPARE(compute.m_ratedVoltageText, QStringLiteral("57.7"));
    QCOMPARE(compute.m_ratedVoltage, 57.7);
    QCOMPARE(compute.m_threePhaseCurrent, 2.0);
    QCOMPARE(compute.m_ratedCurrent, 5.0);
    QVERIFY(compute.m_ratedCurrentText.isEmpty());
    // A text that is no number gives 0.
    ParamGroupList bad = paramList({{"Rated Current", "abc"}});
    compute.SetParam(&bad);
    QCOMPARE(compute.m_ratedCurrent, 0.0);
    QCOMPARE(compute.m_ratedCurrentText, QStringLiteral("abc"));
}

void TestFaultPhase::reportStyleRun_data()
{
    QTest::addColumn<bool>("channelKeys");
    QTest::addColumn<QString>("faultType");
    QTest::newRow("with channel keys") << true << "Phase A Earth Short Circuit";
    QTest::newRow("without") << false
                             << "No Result of Fault Phase Compute: No channels are chosen for "
                                "the line's phase currents and voltages.";
}

void TestFaultPhase::reportStyleRun()
{
    QFETCH(bool, channelKeys);
    QFETCH(QString, faultType);
    // The fault report's way: no dialog, no box.
    auto record = fixtureRecord(Fault::AE);
    addLineAndBus(*record, {1, 2, 3}, {4, 5, 6});
    QList<QPair<QString, QString>> items{{"Line", "L1"}};
    if (channelKeys) {
        const QStringList keys{"Ia", "Ib", "Ic", "Ua", "Ub", "Uc"};
        for (int k = 0; k < 6; ++k)
            items.append({keys.at(k), kFixtureChannels.at(k)});
    }
    ParamGroupList in = paramList(items);
    CFaultPhaseCompute compute;
    compute.SetParam(&in);
    QCOMPARE(compute.SetWaveList(*record), 0);
    QCOMPARE(compute.Compute(), 0);
    ParamGroupList out;
    QCOMPARE(compute.GetParam(&out), 0);
    QCOMPARE(out.size(), 1);
    QCOMPARE(out.first().GetValue("Line", "?"), QStringLiteral("L1"));
    QCOMPARE(out.first().GetValue("Fault Type", "?"), faultType);
    QCOMPARE(out.first().GetValue("Ia", "?"), channelKeys ? QStringLiteral("IA") : QString());
    QVERIFY(QuillTest::seam().messages.isEmpty());
    QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());
}

void TestFaultPhase::getParamWritesFifteenItems()
{
    CFaultPhaseCompute compute;
    ParamGroupList list;
    QCOMPARE(compute.GetParam(&list), 0);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().first, QStringLiteral("Fault Location"));
    QCOMPARE(list.first().second, QStringLiteral("HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD"));
    QVERIFY(list.first().comment.isEmpty());
    const QStringList keys{"Line",
                           "Ia",
                           "Ib",
                           "Ic",
                           "Ua",
                           "Ub",
                           "Uc",
                           "Rated Voltage",
                           "Rated Current",
                           "Starting Current",
                           "Zero Sequence Current DELTA Threshold",
                           "Zero Sequence Current Threshold",
                           "Zero Sequence Voltage Threshold",
                           "Three Short Circuit Current Threshold",
                           "Fault Type"};
    QCOMPARE(keysOf(list), keys);
    // Without lines, channels, texts or a result every value is empty.
    for (const ParamItem& item : list.first().items)
        QVERIFY2(item.value.isEmpty(), qPrintable(item.key));

    // A second call replaces the values in place.
    compute.m_lines = QStringList{"L7", "L8"};
    compute.m_channelUb = QStringLiteral("UB");
    compute.m_startCurrentText = QStringLiteral("0.2");
    compute.m_result = QStringLiteral("Phase BC Short Circuit");
    QCOMPARE(compute.GetParam(&list), 0);
    QCOMPARE(list.size(), 1);
    QCOMPARE(keysOf(list), keys);
    QCOMPARE(list.first().items.at(0).value, QStringLiteral("L7"));
    QCOMPARE(list.first().items.at(5).value, QStringLiteral("UB"));
    QCOMPARE(list.first().items.at(9).value, QStringLiteral("0.2"));
    QCOMPARE(list.first().items.at(14).value, QStringLiteral("Phase BC Short Circuit"));
}

void TestFaultPhase::keysInTheRunningLanguage()
{
    QuillTest::TsTranslator chinese;
    QVERIFY(chinese.loadTs(QStringLiteral(QUILL_SOURCE_DIR "/src/images/comtrade_zh.ts")));
    QVERIFY(QCoreApplication::installTranslator(&chinese));
    // Translated keys, but the channel keys are the same in every language.
    ParamGroupList in = paramList({{QString::fromUtf8("线路"), "L1"},
                                   {QString::fromUtf8("额定电压"), "60"},
                                   {"Rated Current", "9"},
                                   {"Ia", "IA"}});
    CFaultPhaseCompute compute;
    compute.SetParam(&in);
    QCOMPARE(compute.m_lines, QStringList{"L1"});
    QCOMPARE(compute.m_ratedVoltage, 60.0);
    QCOMPARE(compute.m_ratedCurrent, 5.0);
    QCOMPARE(compute.m_channelIa, QStringLiteral("IA"));
    QCOMPARE(compute.m_faultTypes.first(), QString::fromUtf8("A相接地短路"));
    ParamGroupList out;
    compute.GetParam(&out);
    QCOMPARE(out.first().first, QString::fromUtf8("故障测距"));
    QCOMPARE(keysOf(out).mid(0, 2), (QStringList{QString::fromUtf8("线路"), "Ia"}));
    QCOMPARE(keysOf(out).last(), QString::fromUtf8("故障类型"));
    compute.m_result.clear();
    compute.ShowResult();
    QCOMPARE(QuillTest::seam().lastText(), QString::fromUtf8("\n无结果！"));
    QCoreApplication::removeTranslator(&chinese);
}

void TestFaultPhase::smallMembers()
{
    CFaultPhaseCompute compute;
    // Defaults of a new object.
    QCOMPARE(compute.m_ratedVoltage, 57.7);
    QCOMPARE(compute.m_ratedCurrent, 5.0);
    QCOMPARE(compute.m_startCurrent, 0.1);
    QCOMPARE(compute.m_zeroSeqCurrentDelta, 0.1);
    QCOMPARE(compute.m_zeroSeqCurrent, 0.1);
    QCOMPARE(compute.m_zeroSeqVoltage, 0.1);
    QCOMPARE(compute.m_threePhaseCurrent, 1.5);
    QVERIFY(!compute.m_freeChoice);
    QCOMPARE(compute.Reserved(), 0);

    // The result box.
    compute.m_result = QStringLiteral("Phase A Earth Short Circuit");
    QCOMPARE(compute.ShowResult(), 0);
    QCOMPARE(QuillTest::seam().lastText(),
             QStringLiteral("\nFault Type: Phase A Earth Short Circuit"));

    // Nothing handed out: the output record stays as it was.
    CComtradeFile out;
    out.m_baseName = QStringLiteral("untouched");
    QCOMPARE(compute.GetWaveList(&out), 0);
    QCOMPARE(out.m_baseName, QStringLiteral("untouched"));
    QVERIFY(out.m_analogs.isEmpty());

    // GB18030: the bytes of "相位" as Latin-1 characters, cut at a zero byte.
    const QString bytes = QString::fromLatin1("\xCF\xE0\xCE\xBB");
    QCOMPARE(CFaultPhaseCompute::DecodeGB18030(bytes), QString::fromUtf8("相位"));
    QCOMPARE(CFaultPhaseCompute::DecodeGB18030(bytes + QChar(0) + QStringLiteral("xy")),
             QString::fromUtf8("相位"));
    QCOMPARE(CFaultPhaseCompute::EncodeGB18030(QStringLiteral("Ia")), QStringLiteral("Ia"));
    QString into;
    CFaultPhaseCompute::EncodeGB18030Into(QStringLiteral("Ub"), into);
    QCOMPARE(into, QStringLiteral("Ub"));

    // The creation and release pair.
    CFaultPhaseCompute* created = CreateFaultPhaseCompute();
    QVERIFY(created);
    QPointer<QObject> watch(created);
    ReleaseFaultPhaseCompute(created);
    QVERIFY(watch.isNull());
    ReleaseFaultPhaseCompute(nullptr);

    // The rule as the class offers it.
    const FaultFixture::Signals s = FaultFixture::Generate(Fault::BCE, 150);
    QCOMPARE(CFaultPhaseCompute::SelectFaultPhase(
                 unsigned(s.size()), 1000u, s.ia().data(), s.ib().data(), s.ic().data(),
                 s.ua().data(), s.ub().data(), s.uc().data(), 5.0, 57.7, 0.1, 0.1, 0.1, 0.1, 1.5),
             8u);
}

// The records as recorders store them (bayfixture.h) and what the
// proposal makes of them.

void TestFaultPhase::phaseSetsByStemAndCircuit_data()
{
    // Channels as "name|phase|unit|circuit", a trailing "|0" for one whose
    // samples stay 0; sets as their channel names, ";" between sets.
    QTest::addColumn<QStringList>("channels");
    QTest::addColumn<bool>("currents");
    QTest::addColumn<QString>("sets");
    QTest::newRow("stems of several bays, record order")
        << QStringList{"T1 IA|A|A|", "T1 IB|B|A|", "L2 IA|A|A|", "T1 IC|C|A|", "L2 IB|B|A|",
                       "L2 IC|C|A|", "BUS UA|A|kV|"}
        << true << "T1 IA,T1 IB,T1 IC;L2 IA,L2 IB,L2 IC";
    QTest::newRow("spare set stays out")
        << QStringList{"SP IA|A|A||0", "SP IB|B|A||0", "SP IC|C|A||0", "IA|A|A|", "IB|B|A|",
                       "IC|C|A|"}
        << true << "IA,IB,IC";
    // Without a phase field the letter in the name, in any case; kA too.
    QTest::newRow("letters in any case") << QStringList{"ia2||kA|", "IB2||ka|", "Ic2||A|"} << true
                                         << "ia2,IB2,Ic2";
    // Stems must agree: I2a with I3b makes no set.
    QTest::newRow("different stems") << QStringList{"I2a||A|", "I3b||A|", "I2c||A|"} << true << "";
    // The phase field decides the letter; a name without it goes by circuit.
    QTest::newRow("phase field and circuit")
        << QStringList{"U1|A|V|F7", "U2|B|V|F7", "U3|C|V|F8", "U4|C|V|F7"} << false
        << "U1,U2,U4";
    QTest::newRow("line voltages make no set")
        << QStringList{"UAB||kV|", "UBC||kV|", "UCA||kV|"} << false << "";
    QTest::newRow("other units are neither")
        << QStringList{"IA|A|Hz|", "IB|B|Hz|", "IC|C|Hz|"} << true << "";
}

void TestFaultPhase::phaseSetsByStemAndCircuit()
{
    QFETCH(QStringList, channels);
    QFETCH(bool, currents);
    QFETCH(QString, sets);
    QStringList names;
    for (const QString& c : channels)
        names << c.section(QLatin1Char('|'), 0, 0);
    auto record = Fixture::Record(names, {}, 10);
    for (int i = 0; i < channels.size(); ++i) {
        CAnaChannel& channel = record->m_analogs[i];
        channel.m_phase = channels.at(i).section(QLatin1Char('|'), 1, 1);
        channel.m_fileUnit = channels.at(i).section(QLatin1Char('|'), 2, 2);
        channel.m_circuit = channels.at(i).section(QLatin1Char('|'), 3, 3);
        const bool silent = channels.at(i).section(QLatin1Char('|'), 4, 4) == QLatin1String("0");
        channel.m_raw = QVector<int>(10, 0);
        for (int k = 0; !silent && k < 10; ++k)
            channel.m_raw[k] = (k * 7 + i) % 5 - 2;
    }
    QStringList found;
    for (const ChannelProposal::PhaseSet& set : ChannelProposal::PhaseSets(*record, currents)) {
        QStringList three;
        for (int c : set.channels)
            three << record->m_analogs.at(c).m_name;
        found << three.join(QLatin1Char(','));
    }
    QCOMPARE(found.join(QLatin1Char(';')), sets);
}

void TestFaultPhase::proposesTheFaultedBay_data()
{
    QTest::addColumn<RecordMaker>("make");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QStringList>("names"); // Ia .. Uc
    QTest::addColumn<double>("un");
    QTest::addColumn<double>("in");
    QTest::addColumn<bool>("noRatio");
    // Un: the voltage transformer's rated phase voltage on the values' side
    // (the model's pre-fault phase voltage but on the feeder), or without a
    // ratio the mean pre-fault voltage of the model; In: the rating of the
    // current transformer on the values' side, or without a ratio the mean
    // pre-fault current of the model.
    const double kv220 = 220.0 / std::sqrt(3.0);
    QTest::newRow("many bays: the line, not the transformer or the spare")
        << RecordMaker(&BayFixture::ManyBays) << Fault::AE
        << QStringList{"L2 IA", "L2 IB", "L2 IC", "BUS1 UA", "BUS1 UB", "BUS1 UC"} << kv220
        << 1200.0 << false;
    QTest::newRow("many bays, BC")
        << RecordMaker(&BayFixture::ManyBays) << Fault::BC
        << QStringList{"L2 IA", "L2 IB", "L2 IC", "BUS1 UA", "BUS1 UB", "BUS1 UC"} << kv220
        << 1200.0 << false;
    const QStringList feeder{"FDR12 IA", "FDR12 IB", "FDR12 IC",
                             "FDR12 VA", "FDR12 VB", "FDR12 VC"};
    // The feeder's voltage transformers, 4200/120, are rated 4200 / sqrt 3
    // to earth; without a ratio Un is the pre-fault voltage, 2400 V.
    QTest::newRow("feeder, primary values") << RecordMaker(&BayFixture::Feeder) << Fault::BE
                                            << feeder << 4200.0 / std::sqrt(3.0) << 600.0 << false;
    const BayFixture::Phasors feederModel =
        BayFixture::Solve(BayFixture::FeederNetwork(), Fault::BE);
    double load = 0.0;
    for (const BayFixture::Complex& i : feederModel.preCurrent)
        load += std::abs(i) / 3.0;
    QTest::newRow("feeder without ratio: the pre-fault current")
        << RecordMaker(&BayFixture::Feeder) << Fault::BE << feeder << 2400.0 << load << true;
    QTest::newRow("220 kV line, secondary values")
        << RecordMaker(&BayFixture::Line220Secondary) << Fault::CAE
        << QStringList{"IA", "IB", "IC", "UA", "UB", "UC"} << 100.0 / std::sqrt(3.0) << 1.0
        << false;
}

void TestFaultPhase::proposesTheFaultedBay()
{
    QFETCH(RecordMaker, make);
    QFETCH(Fault, fault);
    QFETCH(QStringList, names);
    QFETCH(double, un);
    QFETCH(double, in);
    QFETCH(bool, noRatio);
    const auto record = make(fault);
    // Transformers without a ratio (1 to 1): In and Un are the pre-fault
    // current and voltage instead.
    for (CAnaChannel& channel : record->m_analogs) {
        if (noRatio)
            channel.m_primary = channel.m_secondary = 1.0;
    }
    const ChannelProposal::Proposal proposal = ChannelProposal::Propose(*record);
    QCOMPARE(QStringList(proposal.names.begin(), proposal.names.end()), names);
    // One cycle of 83 whole samples at 83.33 a cycle: 0.5 % at most.
    QUILL_COMPARE_NEAR("Un", proposal.ratedVoltage, un, un * 0.005);
    if (noRatio)
        QUILL_COMPARE_NEAR("In", proposal.ratedCurrent, in, in * 0.005);
    else
        QCOMPARE(proposal.ratedCurrent, in);
    QCOMPARE(proposal.startCurrent, proposal.ratedCurrent / 50.0);
    // The fault begins at sample 333: the first sample whose change passes a
    // fifth of the largest lies within a few samples of it.
    QVERIFY2(proposal.inception >= BayFixture::kFaultSample
                 && proposal.inception <= BayFixture::kFaultSample + 8,
             qPrintable(QString::number(proposal.inception)));
}

void TestFaultPhase::runWithoutDialogOnRecorderRecords_data()
{
    QTest::addColumn<RecordMaker>("make");
    QTest::addColumn<Fault>("fault");
    const Fault kinds[] = {Fault::AE, Fault::BE, Fault::CE, Fault::AB, Fault::BC,
                           Fault::CA, Fault::ABE, Fault::BCE, Fault::CAE, Fault::ABC};
    const QPair<const char*, RecordMaker> records[] = {
        {"feeder", &BayFixture::Feeder},
        {"220 kV secondary", &BayFixture::Line220Secondary},
        {"many bays", &BayFixture::ManyBays}};
    for (const auto& r : records) {
        for (Fault f : kinds)
            QTest::addRow("%s %s", r.first, qPrintable(FaultFixture::Label(f))) << r.second << f;
    }
}

void TestFaultPhase::runWithoutDialogOnRecorderRecords()
{
    // The fault report's run without an attribute file: the computation
    // takes the channels and rated values it proposes for the record.
    QFETCH(RecordMaker, make);
    QFETCH(Fault, fault);
    const auto record = make(fault);
    ParamGroupList in;
    CFaultPhaseCompute compute;
    compute.SetParam(&in);
    QCOMPARE(compute.SetWaveList(*record), 0);
    QCOMPARE(compute.Compute(), 0);
    ParamGroupList out;
    compute.GetParam(&out);
    QCOMPARE(out.first().GetValue(QStringLiteral("Fault Type"), QString()),
             compute.m_faultTypes.at(FaultFixture::Code(fault) - 1));
}

QUILL_TEST_MAIN(TestFaultPhase)
#include "tst_faultphase.moc"
