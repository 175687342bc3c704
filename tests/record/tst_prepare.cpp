#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

#include "ccomtradefile.h"
#include "cfourierfilter.h"
#include "cwavetoolenv.h"
#include "quilltest.h"
#include "recordfixture.h"

// The preparation after loading: display block, maxima and scales, status
// area, phase numbers, line frequency and the phasor series.
class TestPrepare : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void displayBlockFilled();
    void commonMaxima();
    void unitSubstrings();
    void statusArea_data();
    void statusArea();
    void lineFrequency_data();
    void lineFrequency();
    void triggerSampleAndMargin();
    void shownPhasorsAtAnyRate_data();
    void shownPhasorsAtAnyRate();
    void phasorsPerSegment();
    void phasorsZero_data();
    void phasorsZero();
    void secondPreparationKeepsPhasors();
    void rateTooLowForFilter();
    void openedRecordSeries_data();
    void openedRecordSeries();
    void phasorAtSample_data();
    void phasorAtSample();
    void shownValueAtCursor_data();
    void shownValueAtCursor();

private:
    bool m_baseCompute = false;
    int m_leftMargin = 0;
};

namespace {

const double kPi = 3.14159265358979323846;
const double kSqrt2 = std::sqrt(2.0);
// What a phasor series holds where there is no phasor.
const double kNone = std::numeric_limits<double>::quiet_NaN();

// Equal series, a sample without a number (NaN) equal to one without.
bool SameSeries(const QVector<double>& a, const QVector<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (!(a.at(i) == b.at(i) || (std::isnan(a.at(i)) && std::isnan(b.at(i)))))
            return false;
    }
    return true;
}

std::unique_ptr<CComtradeFile> NewRecord()
{
    auto rec = std::make_unique<CComtradeFile>();
    // A fixed time base: first sample 20 ms before the trigger.
    rec->m_firstSampleTime = QDateTime(QDate(2020, 1, 1), QTime(10, 0, 0, 0), Qt::UTC);
    rec->m_triggerTime = QDateTime(QDate(2020, 1, 1), QTime(10, 0, 0, 20), Qt::UTC);
    return rec;
}

void AddAnalog(CComtradeFile& rec, const QString& name, const QString& unit,
               const QVector<int>& raw)
{
    CAnaChannel ch;
    ch.m_index = rec.m_analogs.size() + 1;
    ch.m_name = name;
    ch.m_unit = unit;
    ch.m_fileUnit = unit;
    ch.m_raw = raw;
    ch.m_valid = QBitArray(raw.size(), true);
    rec.m_analogs.append(ch);
    rec.m_analogCount = rec.m_analogs.size();
    rec.m_totalChannels = rec.m_analogCount + rec.m_digitalCount;
}

void AddDigital(CComtradeFile& rec, const QString& name, const QByteArray& values)
{
    CDgtChannel ch;
    ch.m_index = rec.m_digitals.size() + 1;
    ch.m_name = name;
    ch.m_values = values;
    rec.m_digitals.append(ch);
    rec.m_digitalCount = rec.m_digitals.size();
    rec.m_totalChannels = rec.m_analogCount + rec.m_digitalCount;
}

void SetSegments(CComtradeFile& rec, const QVector<double>& rates, const QVector<int>& counts)
{
    rec.m_rateCount = rates.size();
    rec.m_sampleRates = rates;
    rec.m_sampleCounts = counts;
}

QVector<int> Constant(int n, int value)
{
    return QVector<int>(n, value);
}

// round(A sin(2 pi k / cycle + theta)), k = 0 .. n - 1.
QVector<int> Sine(int n, int cycle, double amp, double theta)
{
    QVector<int> x(n);
    for (int k = 0; k < n; ++k)
        x[k] = int(std::lround(amp * std::sin(2 * kPi * k / cycle + theta)));
    return x;
}

bool AllZero(const QVector<double>& v)
{
    for (double x : v) {
        if (x != 0.0)
            return false;
    }
    return true;
}

// Checks the order-1 phasor of a sine A sin(2 pi k / cycle + theta) that
// starts at position `from`: over the window before local sample i (the
// first cycle repeats the second) the phasor is A / sqrt2 at angle
// 2 pi i / cycle + theta. The samples are rounded to whole numbers, which
// moves each part by less than 1.
void CheckSinePhasor(const CAnaChannel& ch, int from, int n, int cycle, double amp,
                     double theta)
{
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / cycle + theta;
        const int at = from + i;
        QVERIFY2(std::fabs(ch.Re().at(at) - amp * std::cos(a) / kSqrt2) < 1.0,
                 qPrintable(QString::number(at)));
        QVERIFY2(std::fabs(ch.Im().at(at) - amp * std::sin(a) / kSqrt2) < 1.0,
                 qPrintable(QString::number(at)));
        QVERIFY2(std::fabs(ch.Rms().at(at) - amp / kSqrt2) < 1.0,
                 qPrintable(QString::number(at)));
    }
}

} // namespace

void TestPrepare::init()
{
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    m_baseCompute = env->m_baseCompute;
    m_leftMargin = env->m_leftMargin;
    QuillTest::seam().clear();
}

void TestPrepare::cleanup()
{
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_baseCompute = m_baseCompute;
    env->m_leftMargin = m_leftMargin;
}

void TestPrepare::displayBlockFilled()
{
    auto rec = NewRecord();
    SetSegments(*rec, {1000.0}, {4});
    AddAnalog(*rec, QStringLiteral("Ua"), QStringLiteral("kV"), Constant(4, 3));
    AddAnalog(*rec, QStringLiteral("Ib line"), QStringLiteral("A"), Constant(4, 3));
    AddAnalog(*rec, QStringLiteral("xyz"), QStringLiteral("Hz"), Constant(4, 3));
    rec->m_analogs[0].m_phase = QStringLiteral("A");
    rec->m_analogs[0].m_circuit = QStringLiteral("L1");
    rec->m_analogs[1].m_phase = QStringLiteral("B");
    AddDigital(*rec, QStringLiteral("Trip"), QByteArray("\x00\x01\x00\x00", 4));
    AddDigital(*rec, QStringLiteral("Close"), QByteArray(4, '\0'));
    rec->m_digitals[1].m_operated = true; // stale: no value is 1

    rec->PrepareAfterLoad();

    const CWaveShowAttr& a = rec->m_showAttr;
    QCOMPARE(a.m_anaName[0], QStringLiteral("Ua"));
    QCOMPARE(a.m_anaPhase[0], QStringLiteral("A"));
    QCOMPARE(a.m_anaCircuit[0], QStringLiteral("L1"));
    QCOMPARE(a.m_anaUnit[0], QStringLiteral("kV"));
    QCOMPARE(a.m_anaName[1], QStringLiteral("Ib line"));
    QCOMPARE(a.m_anaPhase[1], QStringLiteral("B"));
    QCOMPARE(a.m_anaUnit[2], QStringLiteral("Hz"));
    QCOMPARE(a.m_dgtName[0], QStringLiteral("Trip"));
    QCOMPARE(a.m_dgtName[1], QStringLiteral("Close"));

    QCOMPARE(rec->m_analogs[0].m_phaseNo, 1);
    QCOMPARE(rec->m_analogs[1].m_phaseNo, 2);
    QCOMPARE(rec->m_analogs[2].m_phaseNo, 0);
    QVERIFY(rec->m_digitals[0].m_operated);
    QVERIFY(!rec->m_digitals[1].m_operated);
    // The time base comes from the two date-times.
    QCOMPARE(rec->m_firstSampleOffset, -20);
    QCOMPARE(rec->m_triggerOffset, 0);
}

void TestPrepare::commonMaxima()
{
    auto rec = NewRecord();
    SetSegments(*rec, {1000.0}, {3});
    AddAnalog(*rec, QStringLiteral("U1"), QStringLiteral("kV"), {10, -1000, 5});
    AddAnalog(*rec, QStringLiteral("U2"), QStringLiteral("V"), {20000, -3, 0});
    AddAnalog(*rec, QStringLiteral("I1"), QStringLiteral("A"), {-500, 3, 0});
    AddAnalog(*rec, QStringLiteral("I2"), QStringLiteral("kA"), {800, 3, 0});
    AddAnalog(*rec, QStringLiteral("F"), QStringLiteral("Hz"), {0, 0, 0});
    AddAnalog(*rec, QStringLiteral("U3"), QStringLiteral("V"), {0, 0, 0});
    AddAnalog(*rec, QStringLiteral("T"), QStringLiteral("deg"), {0, -40, 0});
    CWaveShowAttr& a = rec->m_showAttr;
    a.m_anaScale[4] = 7.0;
    a.m_anaDefaultScale[4] = 6.0;
    a.m_anaHeight[3] = 100.0;

    rec->PrepareAfterLoad();

    QCOMPARE(rec->m_analogMax.size(), 7);
    const double v = 20000.0;
    const double i = 800.0;
    QCOMPARE(rec->m_analogMax[0], v);
    QCOMPARE(rec->m_analogMax[1], v);
    QCOMPARE(rec->m_analogMax[2], i);
    QCOMPARE(rec->m_analogMax[3], i);
    QCOMPARE(rec->m_analogMax[4], 0.0);
    QCOMPARE(rec->m_analogMax[5], v);
    QCOMPARE(rec->m_analogMax[6], 40.0);

    // 60 x 45 / 20000 at the default band height.
    QCOMPARE(a.m_anaScale[0], 0.135);
    QCOMPARE(a.m_anaScale[1], 0.135);
    QCOMPARE(a.m_anaDefaultScale[1], 0.135);
    QCOMPARE(a.m_anaScale[5], 0.135);
    QCOMPARE(a.m_anaScale[2], 60.0 * 45.0 / i);
    QCOMPARE(a.m_anaScale[3], 100.0 * 45.0 / i);
    QCOMPARE(a.m_anaDefaultScale[3], 100.0 * 45.0 / i);
    QCOMPARE(a.m_anaScale[6], 60.0 * 45.0 / 40.0);
    // No samples to scale by: the channel keeps its scales.
    QCOMPARE(a.m_anaScale[4], 7.0);
    QCOMPARE(a.m_anaDefaultScale[4], 6.0);
}

void TestPrepare::unitSubstrings()
{
    auto rec = NewRecord();
    SetSegments(*rec, {1000.0}, {1});
    AddAnalog(*rec, QStringLiteral("Q"), QStringLiteral("KVar"), {300});
    AddAnalog(*rec, QStringLiteral("S"), QStringLiteral("VA"), {100});
    AddAnalog(*rec, QStringLiteral("U"), QStringLiteral("v"), {7});
    AddAnalog(*rec, QStringLiteral("I"), QStringLiteral("mA"), {9});
    AddAnalog(*rec, QStringLiteral("P"), QStringLiteral("MW"), {11});
    rec->PrepareAfterLoad();
    QCOMPARE(rec->m_analogMax[0], 300.0);
    QCOMPARE(rec->m_analogMax[1], 300.0);
    QCOMPARE(rec->m_analogMax[2], 300.0);
    QCOMPARE(rec->m_analogMax[3], 9.0);
    QCOMPARE(rec->m_analogMax[4], 11.0);
}

void TestPrepare::statusArea_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("operates");
    QTest::addColumn<int>("expected");
    QTest::newRow("shown, operating") << 1 << true << 1;
    QTest::newRow("shown, never operating") << 1 << false << 2;
    QTest::newRow("all, operating") << 0 << true << 2;
    QTest::newRow("hidden, operating") << 2 << true << 2;
}

void TestPrepare::statusArea()
{
    QFETCH(int, mode);
    QFETCH(bool, operates);
    QFETCH(int, expected);
    auto rec = NewRecord();
    SetSegments(*rec, {1000.0}, {3});
    AddDigital(*rec, QStringLiteral("K1"), QByteArray(3, '\0'));
    AddDigital(*rec, QStringLiteral("K2"), operates ? QByteArray("\x00\x00\x01", 3)
                                                    : QByteArray(3, '\0'));
    rec->m_showAttr.m_dgtAreaMode = static_cast<unsigned char>(mode);
    rec->PrepareAfterLoad();
    QCOMPARE(int(rec->m_showAttr.m_dgtAreaMode), expected);
}

void TestPrepare::lineFrequency_data()
{
    QTest::addColumn<double>("lf");
    QTest::addColumn<double>("expected");
    QTest::newRow("zero") << 0.0 << 50.0;
    QTest::newRow("negative") << -60.0 << 50.0;
    QTest::newRow("not a number") << std::nan("") << 50.0;
    QTest::newRow("60 Hz") << 60.0 << 60.0;
    QTest::newRow("50 Hz") << 50.0 << 50.0;
}

void TestPrepare::lineFrequency()
{
    QFETCH(double, lf);
    QFETCH(double, expected);
    auto rec = NewRecord();
    rec->m_lineFreq = lf;
    rec->PrepareAfterLoad();
    QCOMPARE(rec->m_lineFreq, expected);
}

void TestPrepare::shownPhasorsAtAnyRate_data()
{
    Fixture::AddRecorderRateRows();
}

// A record as recorders store it: a voltage of 110 kV r.m.s. at 15 degrees
// in kV (a = 0.01 kV a count) and a current of 800 A r.m.s. at -50 degrees
// in A (a = 0.05 A a count), at the system frequency f. Prepared, each
// channel shows at every sample (the first cycle too) its r.m.s. value in
// its unit and the angle of the wave at that sample, phi + 360 f s / rate,
// within the raw rounding (well below 0.01 % and 0.01 degrees).
void TestPrepare::shownPhasorsAtAnyRate()
{
    QFETCH(double, hz);
    QFETCH(int, rate);
    Fixture::SineChannel u;
    u.name = QStringLiteral("Ua");
    u.amplitude = 110.0 * kSqrt2;
    u.phaseDeg = 15.0;
    u.frequency = hz;
    u.a = 0.01;
    Fixture::SineChannel i;
    i.name = QStringLiteral("Ia");
    i.amplitude = 800.0 * kSqrt2;
    i.phaseDeg = -50.0;
    i.frequency = hz;
    i.a = 0.05;
    const int count = int(rate / hz * 6);
    CWaveToolEnv::GetInstance()->m_baseCompute = true;
    auto rec = Fixture::SineRecord({u, i}, {{double(rate), count}}, Fixture::RawRounding::Nearest,
                                  hz);
    rec->PrepareAfterLoad();
    QVERIFY(QuillTest::seam().messages.isEmpty());
    const double rms[2] = {110.0, 800.0};
    const double phase[2] = {15.0, -50.0};
    for (int c = 0; c < 2; ++c) {
        CAnaChannel& ch = rec->m_analogs[c];
        for (int s = 0; s < count; s += 7) {
            const QString where = QStringLiteral("%1 sample %2").arg(ch.m_name).arg(s);
            double value = 0.0;
            ch.m_showMode = 701; // r.m.s.
            ch.GetShowValue(s, 1, value);
            QVERIFY2(std::fabs(value - rms[c]) < 1e-4 * rms[c],
                     qPrintable(where + QStringLiteral(": %1").arg(value, 0, 'g', 10)));
            ch.m_showMode = 601; // angle
            ch.GetShowValue(s, 1, value);
            const double expected = phase[c] + 360.0 * hz * s / rate;
            QVERIFY2(std::fabs(Fixture::AngleDiff(value, expected)) < 0.01,
                     qPrintable(where + QStringLiteral(": %1 degrees").arg(value, 0, 'g', 10)));
        }
    }
}

void TestPrepare::triggerSampleAndMargin()
{
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    auto rec = NewRecord();
    SetSegments(*rec, {1000.0}, {100});
    rec->m_showAttr.m_triggerLineTime = 5.7;
    env->m_leftMargin = 0;
    rec->PrepareAfterLoad();
    // First sample at -20 ms, 1 ms a sample: time 5 is sample 25.
    QCOMPARE(rec->m_showAttr.m_triggerLineSample, 25.0);
    QCOMPARE(rec->m_showAttr.m_leftMargin, 0);

    env->m_leftMargin = 250;
    rec->m_showAttr.m_triggerLineTime = 0.0;
    rec->PrepareAfterLoad();
    QCOMPARE(rec->m_showAttr.m_triggerLineSample, 20.0);
    QCOMPARE(rec->m_showAttr.m_leftMargin, 250);
}

void TestPrepare::phasorsPerSegment()
{
    CWaveToolEnv::GetInstance()->m_baseCompute = true;
    auto rec = NewRecord();
    // 12 samples (no phasors), then three cycles at 1200 Hz, then two at
    // 600 Hz with their own cycle length.
    SetSegments(*rec, {1200.0, 1200.0, 600.0}, {12, 72, 24});
    const double amp = 10000.0;
    const double theta = 0.3;
    QVector<int> raw = Constant(12, 5000);
    raw += Sine(72, 24, amp, theta);
    raw += Sine(24, 12, amp, -1.1);
    AddAnalog(*rec, QStringLiteral("Ua"), QStringLiteral("V"), raw);
    AddAnalog(*rec, QStringLiteral("Ub"), QStringLiteral("V"), raw);
    // Phasors come from the raw samples, not from scaled values.
    rec->m_analogs[1].m_a = 2.0;
    rec->m_analogs[1].m_b = 5.0;

    rec->PrepareAfterLoad();

    QVERIFY(QuillTest::seam().messages.isEmpty());
    for (int c = 0; c < 2; ++c) {
        const CAnaChannel& ch = rec->m_analogs.at(c);
        QVERIFY(ch.m_hasPhasor);
        QVERIFY(ch.m_hasExtra);
        QCOMPARE(ch.Re().size(), raw.size());
        QCOMPARE(ch.Im().size(), raw.size());
        QCOMPARE(ch.Rms().size(), raw.size());
        QCOMPARE(ch.Angle().size(), raw.size());
        QCOMPARE(ch.m_extra.size(), raw.size());
        QVERIFY(AllZero(ch.m_extra));
        // The 12 samples have no phasor: no number, not a phasor of 0.
        for (int i = 0; i < 12; ++i) {
            QVERIFY(std::isnan(ch.Re().at(i)));
            QVERIFY(std::isnan(ch.Rms().at(i)));
        }
        CheckSinePhasor(ch, 12, 72, 24, amp, theta);
        CheckSinePhasor(ch, 84, 24, 12, amp, -1.1);
        // The angle is the phasor's own, in degrees.
        const double a = std::atan2(ch.Im().at(40), ch.Re().at(40)) * 180.0 / kPi;
        QVERIFY(std::fabs(ch.Angle().at(40) - a) < 1e-9);
    }
}

void TestPrepare::phasorsZero_data()
{
    QTest::addColumn<bool>("flag");
    QTest::addColumn<bool>("stamps");
    QTest::newRow("flag off") << false << false;
    QTest::newRow("time stamps") << true << true;
}

void TestPrepare::phasorsZero()
{
    QFETCH(bool, flag);
    QFETCH(bool, stamps);
    CWaveToolEnv::GetInstance()->m_baseCompute = flag;
    auto rec = NewRecord();
    rec->m_byTimestamp = stamps;
    SetSegments(*rec, {1200.0}, {48});
    // In time-stamp mode the channels hold one sample more than the
    // segments count.
    const QVector<int> raw = Sine(stamps ? 49 : 48, 24, 1000.0, 0.0);
    AddAnalog(*rec, QStringLiteral("Ua"), QStringLiteral("V"), raw);
    rec->PrepareAfterLoad();
    const CAnaChannel& ch = rec->m_analogs.at(0);
    QCOMPARE(ch.Re().size(), raw.size());
    QCOMPARE(ch.Angle().size(), raw.size());
    QVERIFY(AllZero(ch.Re()));
    QVERIFY(AllZero(ch.Im()));
    QVERIFY(AllZero(ch.Rms()));
    QVERIFY(AllZero(ch.Angle()));

    // Every sample has a phasor to show, the last one included.
    CAnaChannel shown = ch;
    shown.m_showMode = 200;
    double value = -1.0;
    shown.GetShowValue(raw.size() - 1, 0, value);
    QCOMPARE(value, 0.0);
}

void TestPrepare::secondPreparationKeepsPhasors()
{
    CWaveToolEnv::GetInstance()->m_baseCompute = true;
    auto rec = NewRecord();
    SetSegments(*rec, {1200.0}, {48});
    const QVector<int> raw = Sine(48, 24, 10000.0, 0.0);
    for (int c = 0; c < 3; ++c)
        AddAnalog(*rec, QStringLiteral("U%1").arg(c), QStringLiteral("V"), raw);
    rec->PrepareAfterLoad();

    // Every channel has its series: a second preparation leaves them.
    rec->m_analogs[0].ResolvePhasors();
    rec->m_analogs[2].ResolvePhasors();
    rec->m_analogs[0].m_re[20] = 123.0;
    rec->m_analogs[2].m_re[20] = 456.0;
    rec->PrepareAfterLoad();
    QCOMPARE(rec->m_analogs[0].m_re[20], 123.0);
    QCOMPARE(rec->m_analogs[2].m_re[20], 456.0);

    // From the first channel without series on, all get fresh zero
    // series; the channels before it keep theirs.
    CWaveToolEnv::GetInstance()->m_baseCompute = false;
    rec->m_analogs[1].m_hasPhasor = false;
    rec->PrepareAfterLoad();
    QCOMPARE(rec->m_analogs[0].m_re[20], 123.0);
    QVERIFY(AllZero(rec->m_analogs[1].Re()));
    QVERIFY(AllZero(rec->m_analogs[2].Re()));

    // The pass that follows a reset computes every channel.
    CWaveToolEnv::GetInstance()->m_baseCompute = true;
    rec->m_analogs[2].m_hasPhasor = false;
    rec->PrepareAfterLoad();
    const double expected = 10000.0 * std::cos(2 * kPi * 20 / 24) / kSqrt2;
    for (int c = 0; c < 3; ++c)
        QVERIFY(std::fabs(rec->m_analogs[c].Re().at(20) - expected) < 1.0);
}

// A segment too slow for one sample per cycle: the filter reports it and
// the segment keeps zero phasors; the next segment is computed.
void TestPrepare::rateTooLowForFilter()
{
    CWaveToolEnv::GetInstance()->m_baseCompute = true;
    auto rec = NewRecord();
    SetSegments(*rec, {10.0, 1200.0}, {20, 48});
    QVector<int> raw = Constant(20, 300);
    raw += Sine(48, 24, 10000.0, 0.0);
    AddAnalog(*rec, QStringLiteral("Ua"), QStringLiteral("V"), raw);
    rec->PrepareAfterLoad();
    QVERIFY(!QuillTest::seam().messages.isEmpty());
    QCOMPARE(QuillTest::seam().messages.first().title, QStringLiteral("Info"));
    QCOMPARE(QuillTest::seam().messages.first().text,
             QStringLiteral("Smapling Data Reading Error"));
    const CAnaChannel& ch = rec->m_analogs.at(0);
    for (int i = 0; i < 20; ++i)
        QCOMPARE(ch.Rms().at(i), 0.0);
    CheckSinePhasor(ch, 20, 48, 24, 10000.0, 0.0);
}

void TestPrepare::openedRecordSeries_data()
{
    QTest::addColumn<bool>("ascii");
    QTest::newRow("ASCII") << true;
    QTest::newRow("BINARY") << false;
}

// A record written to files and opened: with phasors off every channel's
// series read as zeros and take no memory of their own; with phasors on they
// are computed when first read, channel by channel, with the values of a
// direct computation over each segment; saving and reopening keep the
// samples and give the same series.
void TestPrepare::openedRecordSeries()
{
    QFETCH(bool, ascii);
    QuillTest::WorkDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    {
        auto rec = NewRecord();
        rec->m_stationName = QStringLiteral("S");
        rec->m_revYear = QStringLiteral("1999");
        rec->m_lineFreq = 50.0;
        rec->m_isAscii = ascii;
        // A 1200 Hz segment, 10 samples at 600 Hz (too short for phasors)
        // and a 2400 Hz segment.
        SetSegments(*rec, {1200.0, 600.0, 2400.0}, {72, 10, 96});
        for (int c = 0; c < 3; ++c) {
            QVector<int> raw = Sine(72, 24, 8000.0 + 1000.0 * c, 0.4 * c);
            raw += Sine(10, 12, 500.0, 0.0);
            raw += Sine(96, 48, 3000.0 * (c + 1), -0.3 * c);
            AddAnalog(*rec, QStringLiteral("U%1").arg(c), QStringLiteral("V"), raw);
        }
        AddDigital(*rec, QStringLiteral("D1"), QByteArray(178, '\1'));
        QVERIFY2(rec->SaveAs(folder, QStringLiteral("rec")), qPrintable(rec->m_lastError));
    }
    const QVector<int> counts{72, 10, 96};
    const QVector<int> rates{1200, 600, 2400};

    // The series of a direct computation: each segment of more than 12
    // samples on its own through the Fourier filter; a shorter one has no
    // phasors (no number).
    auto direct = [&](const CAnaChannel& ch, QVector<double>& re, QVector<double>& im,
                      QVector<double>& rms, QVector<double>& angle) {
        const int n = ch.m_raw.size();
        re = im = rms = angle = QVector<double>(n, 0.0);
        int p = 0;
        for (int k = 0; k < counts.size(); ++k) {
            if (counts.at(k) > 12) {
                std::vector<double> input(ch.m_raw.begin() + p, ch.m_raw.begin() + p + counts.at(k));
                QVERIFY(CFourierFilter::PhasorSeries(input.data(), unsigned(counts.at(k)), rates.at(k), 1,
                                                     re.data() + p, im.data() + p, rms.data() + p,
                                                     angle.data() + p));
            } else {
                for (QVector<double>* series : {&re, &im, &rms, &angle})
                    std::fill(series->begin() + p, series->begin() + p + counts.at(k), kNone);
            }
            p += counts.at(k);
        }
    };

    for (bool phasors : {false, true}) {
        CWaveToolEnv::GetInstance()->m_baseCompute = phasors;
        for (const QString& name : {QStringLiteral("rec.DAT"), QStringLiteral("again.DAT")}) {
            CComtradeFile rec;
            QVERIFY2(rec.OpenFile(folder, name), qPrintable(rec.m_lastError));
            QCOMPARE(rec.m_analogs.size(), 3);
            QCOMPARE(rec.TotalSamples(), 178);
            QVERIFY(QuillTest::seam().messages.isEmpty());
            if (!phasors) {
                for (const CAnaChannel& ch : rec.m_analogs) {
                    QVERIFY(!ch.PhasorsPending());
                    for (const QVector<double>* series :
                         {&ch.Re(), &ch.Im(), &ch.Rms(), &ch.Angle(), &ch.m_extra}) {
                        QCOMPARE(series->size(), 178);
                        QVERIFY(AllZero(*series));
                        // One zero vector for every series of every channel.
                        QCOMPARE(series->constData(), rec.m_analogs.at(0).m_re.constData());
                    }
                }
            } else {
                for (const CAnaChannel& ch : rec.m_analogs)
                    QVERIFY(ch.PhasorsPending());
                // Reading one channel computes that channel only.
                const CAnaChannel& middle = rec.m_analogs.at(1);
                QVERIFY(!middle.Rms().isEmpty());
                QVERIFY(!middle.PhasorsPending());
                QVERIFY(rec.m_analogs.at(0).PhasorsPending());
                QVERIFY(rec.m_analogs.at(2).PhasorsPending());
                // Independently of the filter: the rms of a sine of
                // amplitude A is A / sqrt 2.
                QVERIFY(std::fabs(middle.Rms().at(50) - 9000.0 / kSqrt2) < 1.0);
                QVERIFY(std::fabs(middle.Rms().at(150) - 6000.0 / kSqrt2) < 1.0);
                for (const CAnaChannel& ch : rec.m_analogs) {
                    QVector<double> re, im, rms, angle;
                    direct(ch, re, im, rms, angle);
                    QVERIFY(SameSeries(ch.Re(), re));
                    QVERIFY(SameSeries(ch.Im(), im));
                    QVERIFY(SameSeries(ch.Rms(), rms));
                    QVERIFY(SameSeries(ch.Angle(), angle));
                    QVERIFY(!ch.PhasorsPending());
                }
                QVERIFY(QuillTest::seam().messages.isEmpty());
            }
            // The samples are the written ones, and save as they came.
            QCOMPARE(rec.m_analogs.at(2).m_raw.mid(82, 96), Sine(96, 48, 9000.0, -0.6));
            QCOMPARE(rec.m_digitals.at(0).m_values, QByteArray(178, '\1'));
            if (name == QLatin1String("rec.DAT"))
                QVERIFY2(rec.SaveAs(folder, QStringLiteral("again")), qPrintable(rec.m_lastError));
        }
    }
}

void TestPrepare::phasorAtSample_data()
{
    QTest::addColumn<bool>("series");
    QTest::addColumn<bool>("stamps");
    QTest::newRow("series computed when read") << true << false;
    QTest::newRow("series not asked for") << false << false;
    QTest::newRow("time stamps") << true << true;
}

// The phasor a view asks for at one sample comes from that sample's own
// window: the numbers of the series (to 1e-12 of the magnitude), whether the
// record computes its series or not, and without computing them. Where the
// series hold zeros that stand for nothing computed (a segment too short,
// a record in time-stamp mode) there is no phasor to give.
void TestPrepare::phasorAtSample()
{
    QFETCH(bool, series);
    QFETCH(bool, stamps);
    CWaveToolEnv::GetInstance()->m_baseCompute = series;
    // Two generator segments at 50 Hz: 1000 Hz (20 samples a cycle) and
    // 4000 Hz (80), then 10 samples at 600 Hz, too few for phasors. U has
    // an offset and a third harmonic, which a one-cycle window rejects.
    Fixture::SineChannel u;
    u.name = QStringLiteral("U");
    u.amplitude = 100.0;
    u.phaseDeg = 30.0;
    u.dc = 5.0;
    u.harmonics = {{3, 20.0, 10.0}};
    Fixture::SineChannel i;
    i.name = QStringLiteral("I");
    i.amplitude = 7.0;
    i.phaseDeg = -80.0;
    i.a = 0.001;
    const QVector<Fixture::RateSegment> segments{{1000.0, 150}, {4000.0, 400}, {600.0, 10}};
    const int total = 560;
    auto rec = Fixture::SineRecord({u, i}, segments);
    rec->m_byTimestamp = stamps;
    rec->PrepareAfterLoad();
    QVERIFY(QuillTest::seam().messages.isEmpty());

    for (int c = 0; c < 2; ++c) {
        const CAnaChannel& ch = rec->m_analogs.at(c);
        // The series as the filter computes them, each segment on its own.
        QVector<double> re(total), im(total), rms(total), angle(total);
        int p = 0;
        for (const Fixture::RateSegment& seg : segments) {
            if (seg.count > 12) {
                std::vector<double> input(ch.m_raw.begin() + p, ch.m_raw.begin() + p + seg.count);
                QVERIFY(CFourierFilter::PhasorSeries(input.data(), unsigned(seg.count),
                                                     int(seg.rate), 1, re.data() + p,
                                                     im.data() + p, rms.data() + p,
                                                     angle.data() + p));
            } else {
                for (QVector<double>* series : {&re, &im, &rms, &angle})
                    std::fill(series->begin() + p, series->begin() + p + seg.count, kNone);
            }
            p += seg.count;
        }
        // A sample has a phasor once a full cycle of its segment lies
        // behind it: from sample 20 of the 1000 Hz segment and from sample
        // 150 + 80 of the 4000 Hz one; the first cycle only repeats a later
        // one, so it shows no value.
        auto fullWindow = [](int s) { return (s >= 20 && s < 150) || (s >= 230 && s < 550); };
        for (int s = -1; s <= total; ++s) {
            PhasorValue v;
            const bool computed = !stamps && fullWindow(s);
            QCOMPARE(ch.PhasorAt(s, v), computed);
            if (!computed)
                continue;
            const double tol = 1e-12 * rms.at(s);
            const QString where = QStringLiteral("channel %1 sample %2").arg(c).arg(s);
            QVERIFY2(std::fabs(v.re - re.at(s)) <= tol, qPrintable(where));
            QVERIFY2(std::fabs(v.im - im.at(s)) <= tol, qPrintable(where));
            QVERIFY2(std::fabs(v.rms - rms.at(s)) <= tol, qPrintable(where));
            QVERIFY2(std::fabs(Fixture::AngleDiff(v.angle, angle.at(s))) <= 1e-12 * 180.0,
                     qPrintable(where));
        }
        // Independently of the filter: the fundamental's RMS in raw units is
        // A / sqrt 2 / a; the raw rounding moves it by less than 1.
        const Fixture::SineChannel& gen = c == 0 ? u : i;
        for (int s : {40, 149, 230, 300, 549}) {
            PhasorValue v;
            if (stamps)
                continue;
            QVERIFY(ch.PhasorAt(s, v));
            QVERIFY2(std::fabs(v.rms - gen.amplitude / kSqrt2 / gen.a) < 1.0,
                     qPrintable(QString::number(s)));
        }
        // Nothing computed the series: they are still to come when asked
        // for, and stay zeros when not.
        QCOMPARE(ch.PhasorsPending(), series && !stamps);
        if (!series || stamps) {
            QVERIFY(AllZero(ch.m_rms));
            QVERIFY(AllZero(ch.m_re));
            continue;
        }
        // Once the series are computed, a sample reads them; the short
        // segment has no number and gives nothing.
        QVERIFY(SameSeries(ch.Rms(), rms));
        for (int s : {0, 19, 20, 149, 150, 229, 230, 549, 550, 559}) {
            PhasorValue v;
            QCOMPARE(ch.PhasorAt(s, v), fullWindow(s));
            if (fullWindow(s)) {
                QCOMPARE(v.rms, rms.at(s));
                QCOMPARE(v.angle, angle.at(s));
            }
        }
    }
    QVERIFY(QuillTest::seam().messages.isEmpty());
}

void TestPrepare::shownValueAtCursor_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("expected"); // the value at a full cycle, kV
    // Ua = 90 kV peak: amplitude (peak) and effective value of its phasor,
    // and the sample itself.
    QTest::newRow("amplitude") << 250 << 90.0;
    QTest::newRow("effective value") << 750 << 90.0 / kSqrt2;
    QTest::newRow("sample") << 300 << -1.0;
}

// What a cursor reads of a channel: a phasor quantity has no value before
// the first full cycle (100 samples at 6000 Hz of a 60 Hz record), the
// right value from there on; a sample stored without a value has none in
// any display code.
void TestPrepare::shownValueAtCursor()
{
    QFETCH(int, code);
    QFETCH(double, expected);
    CWaveToolEnv::GetInstance()->m_baseCompute = true;
    Fixture::SineChannel u;
    u.name = QStringLiteral("Ua");
    u.amplitude = 90.0;
    u.phaseDeg = 20.0;
    u.frequency = 60.0;
    u.a = 0.005;
    auto rec = Fixture::SineRecord({u}, {{6000.0, 400}}, Fixture::RawRounding::Nearest, 60.0);
    rec->m_analogs[0].m_unit = rec->m_analogs[0].m_fileUnit = QStringLiteral("kV");
    rec->m_analogs[0].m_valid.clearBit(300);
    rec->PrepareAfterLoad();
    CAnaChannel& ch = rec->m_analogs[0];
    ch.m_showMode = code;
    const bool phasor = code != 300;
    for (int s : {-1, 0, 50, 99, 100, 101, 250, 300, 399, 400}) {
        double value = -7.0;
        const bool inside = s >= 0 && s < 400 && s != 300;
        const bool has = inside && (!phasor || s >= 100);
        QCOMPARE(ch.HasValue(s), inside);
        QCOMPARE(ch.ShownValue(s, 1, value), has);
        if (!has) {
            QCOMPARE(value, 0.0);
            continue;
        }
        // The sample: the generator's value at s / 6000 s; a phasor: the
        // sine's, within the raw rounding (a = 5 V) and the filter's leakage
        // of 0.1 %.
        const double want = phasor ? expected : u.ValueAt(s / 6000.0);
        QUILL_COMPARE_NEAR("shown value", value, want, phasor ? 0.1 : 0.0026);
    }
}

QUILL_TEST_MAIN(TestPrepare)
#include "tst_prepare.moc"
