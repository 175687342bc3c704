#include <QtTest>
#include <QFile>

#include "ccomtradefile.h"
#include "cwavetoolenv.h"
#include "quilltest.h"

#include <cmath>

// The sample record shipped in samples/ opens and carries its fault: an
// A-phase earth fault at the trigger, cleared by the A-phase breaker after
// 80 ms, with the status channels changing at those moments.
class TestOpenSaveSample : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void opensWithItsFiles();
    void phaseAFault();
    void statusChannels();
    void saveKeepsDatesAndMark();

private:
    // RMS in engineering units over one 50 Hz cycle starting at time t (ms).
    double rmsAt(int channel, double t) const;
    // Time (ms) of the first sample at which the status channel is state.
    int firstTimeOf(int channel, int state) const;
    CComtradeFile m_rec;
};

void TestOpenSaveSample::initTestCase()
{
    CWaveToolEnv::GetInstance()->m_extensive = false;
    QVERIFY2(m_rec.OpenFile(QStringLiteral(QUILL_SOURCE_DIR "/samples/"), QStringLiteral("sample_fault01.DAT")),
             qPrintable(m_rec.m_lastError));
}

double TestOpenSaveSample::rmsAt(int channel, double t) const
{
    const CAnaChannel& ch = m_rec.m_analogs.at(channel);
    const int first = m_rec.TimeToSample(int(t));
    const int n = int(m_rec.m_sampleRates.at(0) / 50.0);
    double sum = 0.0;
    for (int s = first; s < first + n; ++s) {
        const double v = ch.m_raw.at(s) * ch.m_a + ch.m_b;
        sum += v * v;
    }
    return std::sqrt(sum / n);
}

int TestOpenSaveSample::firstTimeOf(int channel, int state) const
{
    const QByteArray& values = m_rec.m_digitals.at(channel).m_values;
    for (int s = 0; s < values.size(); ++s)
        if (values.at(s) == state)
            return m_rec.SampleToTime(s);
    return -100000;
}

void TestOpenSaveSample::opensWithItsFiles()
{
    QCOMPARE(m_rec.m_analogs.size(), 8);
    QCOMPARE(m_rec.m_digitals.size(), 5);
    const QStringList names = {"Ua", "Ub", "Uc", "3U0", "Ia", "Ib", "Ic", "3I0"};
    for (int c = 0; c < 8; ++c)
        QCOMPARE(m_rec.m_analogs.at(c).m_name, names.at(c));
    QCOMPARE(m_rec.m_analogs.at(0).m_fileUnit, QStringLiteral("kV"));
    QCOMPARE(m_rec.m_analogs.at(4).m_fileUnit, QStringLiteral("A"));
    QVERIFY(m_rec.m_sampleRates.at(0) >= 1200.0);
    QCOMPARE(m_rec.m_lineFreq, 50.0);
    const double seconds = m_rec.TotalSamples() / m_rec.m_sampleRates.at(0);
    QVERIFY(seconds >= 0.45 && seconds <= 0.55);
    QVERIFY(m_rec.m_firstSampleOffset <= -90 && m_rec.m_firstSampleOffset >= -110);
    QVERIFY(m_rec.m_headerText.contains(QStringLiteral("phase A to earth")));
    QVERIFY(m_rec.m_infoGroups.FindGroup(QStringLiteral("Record"), QStringLiteral("Info")) >= 0);
    // The recorder configuration in the layout the fault location reads: a
    // bus with the phase voltages and the line, related to it, with the
    // phase currents and its constants.
    const QList<DFRCOMPONENT>& components = m_rec.m_dfrConfig.m_components;
    QCOMPARE(components.size(), 2);
    QCOMPARE(components.at(0).type, QStringLiteral("voltage"));
    QCOMPARE(components.at(0).bay_no, 101);
    QCOMPARE(components.at(0).analogs.value(0).rec_chnl, 1);
    QCOMPARE(components.at(1).type, QStringLiteral("line current"));
    QCOMPARE(components.at(1).name, QStringLiteral("L1 Eastfield-Westbrook"));
    QCOMPARE(components.at(1).relations, QList<int>{101});
    QCOMPARE(components.at(1).analogs.value(0).rec_chnl, 5);
    QVERIFY(components.at(1).parameters.size() >= 5);

    // Line 1 of the configuration has the three fields of the standard
    // (station_name, rec_dev_id, rev_year), with no trailing comma.
    QFile cfg(QStringLiteral(QUILL_SOURCE_DIR "/samples/sample_fault01.CFG"));
    QVERIFY(cfg.open(QIODevice::ReadOnly));
    QCOMPARE(cfg.readLine(), QByteArray("Eastfield 110kV Substation,1,1999\n"));
}

void TestOpenSaveSample::phaseAFault()
{
    const double phaseKv = 110.0 / std::sqrt(3.0);
    // Before the fault: rated voltages, load current, no residual.
    QVERIFY(std::fabs(rmsAt(0, -60) - phaseKv) < 0.02 * phaseKv);
    QVERIFY(rmsAt(4, -60) > 100 && rmsAt(4, -60) < 1000);
    QVERIFY(rmsAt(7, -60) < 5);
    QVERIFY(rmsAt(3, -60) < 0.5);
    // During the fault (a cycle well inside 0..80 ms): phase A voltage
    // collapses, its current rises many times over, residuals appear; the
    // healthy phases keep their voltage and load.
    QVERIFY(rmsAt(0, 40) < 0.5 * phaseKv);
    QVERIFY(std::fabs(rmsAt(1, 40) - phaseKv) < 0.02 * phaseKv);
    QVERIFY(rmsAt(4, 40) > 10 * rmsAt(4, -60));
    QVERIFY(rmsAt(7, 40) > 0.8 * rmsAt(4, 40));
    QVERIFY(rmsAt(3, 40) > 0.3 * phaseKv);
    QVERIFY(std::fabs(rmsAt(5, 40) - rmsAt(5, -60)) < 0.05 * rmsAt(5, -60));
    // After clearing: no current in phase A, voltage back.
    QVERIFY(rmsAt(4, 100) < 1.0);
    QVERIFY(std::fabs(rmsAt(0, 100) - phaseKv) < 0.02 * phaseKv);
}

void TestOpenSaveSample::statusChannels()
{
    QCOMPARE(m_rec.m_digitals.at(0).m_name, QStringLiteral("Protection Start"));
    const int start = firstTimeOf(0, 1);
    const int trip = firstTimeOf(1, 1);
    const int breakerOpen = firstTimeOf(2, 0);
    QVERIFY2(start >= 0 && start <= 20, qPrintable(QString::number(start)));
    QVERIFY2(trip > start && trip < 80, qPrintable(QString::number(trip)));
    QVERIFY2(breakerOpen >= 75 && breakerOpen <= 85, qPrintable(QString::number(breakerOpen)));
    // Phase A current stops when the breaker opens.
    const int openSample = int(m_rec.m_digitals.at(2).m_values.indexOf('\0'));
    for (int s = openSample; s < m_rec.TotalSamples(); ++s)
        QCOMPARE(m_rec.m_analogs.at(4).m_raw.at(s), 0);
    QVERIFY(m_rec.m_analogs.at(4).m_raw.at(openSample - 5) != 0);
    // B and C stay closed.
    QVERIFY(!m_rec.m_digitals.at(3).m_values.contains('\0'));
    QVERIFY(!m_rec.m_digitals.at(4).m_values.contains('\0'));
}

// Saved whole, as Save As does through the record window's copy, the
// sample keeps its dates in the standard form (day first, four-digit year,
// six fraction digits, which readers of the standard parse with
// "%d/%m/%Y,%H:%M:%S.%f") and its mark, with either date order set.
void TestOpenSaveSample::saveKeepsDatesAndMark()
{
    QuillTest::WorkDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    for (const int dateOption : {0, 1}) {
        CWaveToolEnv::GetInstance()->m_dateOption = dateOption;
        CComtradeFile opened;
        QVERIFY2(opened.OpenFile(QStringLiteral(QUILL_SOURCE_DIR "/samples/"), QStringLiteral("sample_fault01.DAT")),
                 qPrintable(opened.m_lastError));
        // The dates the generator gave the sample.
        const QDateTime first(QDate(2024, 3, 15), QTime(14, 22, 7, 350), Qt::UTC);
        QCOMPARE(opened.m_firstSampleTime, first);
        QCOMPARE(opened.m_triggerTime, first.addMSecs(100));
        QCOMPARE(opened.m_labels.size(), 1);

        CComtradeFile window;
        window = opened;
        QVERIFY2(window.SaveAs(folder, QStringLiteral("saved.DAT")), qPrintable(window.m_lastError));
        QFile cfg(folder + QStringLiteral("saved.CFG"));
        QVERIFY(cfg.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = cfg.readAll().split('\n');
        QVERIFY(lines.contains("15/03/2024,14:22:07.350000"));
        QVERIFY(lines.contains("15/03/2024,14:22:07.450000"));
        QFile label(folder + QStringLiteral("saved.LABEL"));
        QVERIFY(label.open(QIODevice::ReadOnly));
        QCOMPARE(label.readAll(), QByteArray("1\nIa,A-N fault,0,,Arial,0,0,9,240,10,60,60\n"));

        CComtradeFile back;
        QVERIFY2(back.OpenFile(folder, QStringLiteral("saved.DAT")), qPrintable(back.m_lastError));
        QCOMPARE(back.m_firstSampleTime, first);
        QCOMPARE(back.m_triggerTime, first.addMSecs(100));
        QCOMPARE(back.m_labels.size(), 1);
        QCOMPARE(back.m_labels.at(0).m_text, QStringLiteral("A-N fault"));
        QCOMPARE(back.m_labels.at(0).m_sample, 240);
    }
    CWaveToolEnv::GetInstance()->m_dateOption = 0;
}

QUILL_TEST_MAIN(TestOpenSaveSample)
#include "tst_opensave_sample.moc"
