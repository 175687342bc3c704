#include <QtTest>

#include "ccomtradefile.h"
#include "cwavetoolenv.h"
#include "quilltest.h"

#include <cmath>

// Records written by the authors of another COMTRADE reader (MIT licence,
// see tests/data/python-comtrade/LICENSE.md): each opens and gives the raw
// values and times its data file holds.
class TestOpenSaveOutside : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void records_data();
    void records();
    void stationNames_data();
    void stationNames();
};

namespace {

const QString kData = QStringLiteral(QUILL_TESTDATA "/python-comtrade/");

struct DatContent
{
    QVector<qint64> stamps;
    QVector<QVector<int>> analogs;
    QVector<QVector<int>> states;
};

// The data file parsed on its own, without the reader under test.
DatContent ParseDat(const QByteArray& bytes, bool ascii, int analogs, int digitals)
{
    DatContent d;
    d.analogs.resize(analogs);
    d.states.resize(digitals);
    if (ascii) {
        for (const QByteArray& line : bytes.split('\n')) {
            const QList<QByteArray> f = line.trimmed().split(',');
            if (f.size() != analogs + digitals + 2)
                continue;
            d.stamps << f.at(1).trimmed().toLongLong();
            for (int c = 0; c < analogs; ++c)
                d.analogs[c] << f.at(2 + c).trimmed().toInt();
            for (int c = 0; c < digitals; ++c)
                d.states[c] << f.at(2 + analogs + c).trimmed().toInt();
        }
        return d;
    }
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::LittleEndian);
    const int words = (digitals + 15) / 16;
    while (!in.atEnd()) {
        qint32 n = 0, stamp = 0;
        in >> n >> stamp;
        d.stamps << stamp;
        for (int c = 0; c < analogs; ++c) {
            qint16 v = 0;
            in >> v;
            d.analogs[c] << v;
        }
        QVector<quint16> w(words);
        for (int k = 0; k < words; ++k)
            in >> w[k];
        for (int c = 0; c < digitals; ++c)
            d.states[c] << int((w[c / 16] >> (c % 16)) & 1);
    }
    return d;
}

} // namespace

void TestOpenSaveOutside::init()
{
    CWaveToolEnv::GetInstance()->m_dateOption = 0;
    CWaveToolEnv::GetInstance()->m_extensive = false;
}

void TestOpenSaveOutside::records_data()
{
    QTest::addColumn<QString>("cfg");
    QTest::addColumn<QString>("dat");
    QTest::addColumn<bool>("ascii");
    QTest::addColumn<int>("analogs");
    QTest::addColumn<int>("digitals");
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("samples");
    QTest::addColumn<double>("timeMult");
    QTest::addColumn<bool>("fileStamps"); // the file's stamps carry times
    QTest::newRow("ASCII") << "sample_ascii.cfg" << "sample_ascii.dat" << true << 4 << 4 << 1200.0 << 40 << 1.0 << true;
    // Missing values (99999) are ordinary values when the record is timed
    // by its sampling rate.
    QTest::newRow("ASCII, missing values") << "sample_ascii.cfg" << "sample_ascii_missing.dat" << true << 4 << 4
                                           << 1200.0 << 40 << 1.0 << true;
    QTest::newRow("ASCII, UTF-8 names") << "sample_ascii_utf-8.cfg" << "sample_ascii.dat" << true << 4 << 4 << 1200.0
                                        << 40 << 1.0 << true;
    // ISO-8859-1 names are not valid UTF-8 but decode cleanly as GBK, so the
    // codec rule reads them as GBK: the names differ, the values do not.
    QTest::newRow("ASCII, ISO-8859-1 names") << "sample_iso8859-1.cfg" << "sample_iso8859-1.dat" << true << 4 << 4
                                             << 1200.0 << 40 << 1.0 << true;
    // CR LF lines, 2013 lines after the multiplier and SUB characters at
    // the end of the configuration.
    QTest::newRow("SUB at the end") << "sample_sub_char.cfg" << "sample_ascii.dat" << true << 4 << 4 << 1200.0 << 40
                                    << 1.0 << true;
    QTest::newRow("BINARY") << "sample_bin.cfg" << "sample_bin.dat" << false << 4 << 16 << 15360.0 << 5 << 1.0 << false;
    // -32768 marks a missing value in the file; timed by rate it is a value.
    QTest::newRow("BINARY, missing values") << "sample_bin.cfg" << "sample_bin_missing.dat" << false << 4 << 16
                                            << 15360.0 << 5 << 1.0 << false;
    QTest::newRow("BINARY, ISO-8859-1, time multiplier")
        << "sample_iso8859-1_bin.cfg" << "sample_iso8859-1_bin.dat" << false << 4 << 4 << 1200.0 << 40
        << 0.00756699591875076 << true;
}

void TestOpenSaveOutside::records()
{
    QFETCH(QString, cfg);
    QFETCH(QString, dat);
    QFETCH(bool, ascii);
    QFETCH(int, analogs);
    QFETCH(int, digitals);
    QFETCH(double, rate);
    QFETCH(int, samples);
    QFETCH(double, timeMult);
    QFETCH(bool, fileStamps);

    // Each pair becomes a set of one base name in a folder of its own.
    QuillTest::WorkDir dir;
    QVERIFY(QFile::copy(kData + cfg, dir.filePath("rec.cfg")));
    QVERIFY(QFile::copy(kData + dat, dir.filePath("rec.dat")));
    CComtradeFile rec;
    QVERIFY2(rec.OpenFile(dir.path() + "/", QStringLiteral("rec.dat")), qPrintable(rec.m_lastError));
    QCOMPARE(rec.m_isAscii, ascii);
    QCOMPARE(rec.m_analogs.size(), analogs);
    QCOMPARE(rec.m_digitals.size(), digitals);
    QCOMPARE(rec.m_sampleRates, QVector<double>{rate});
    QCOMPARE(rec.TotalSamples(), samples);
    QCOMPARE(rec.m_timeMult, timeMult);

    QFile file(kData + dat);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const DatContent expected = ParseDat(file.readAll(), ascii, analogs, digitals);
    QCOMPARE(expected.stamps.size(), samples);
    for (int c = 0; c < analogs; ++c) {
        QCOMPARE(rec.m_analogs.at(c).m_raw, expected.analogs.at(c));
        QCOMPARE(rec.m_analogs.at(c).m_valid, QBitArray(samples, true));
    }
    for (int c = 0; c < digitals; ++c)
        for (int s = 0; s < samples; ++s)
            QCOMPARE(int(rec.m_digitals.at(c).m_values.at(s)), expected.states.at(c).at(s));

    // The stamps are kept as the file holds them. Times: from the sampling
    // rate, equal to the file's stamps (scaled by the multiplier) to the
    // microsecond they were rounded to (the rule truncates, the files
    // round).
    QCOMPARE(rec.m_sampleStamps, expected.stamps);
    const TimeBase time = rec.Time();
    for (int s = 0; s < samples; ++s) {
        const qint64 byRate = qint64(std::trunc(s * 1000000.0 / rate));
        QCOMPARE(time.SampleToMicros(s), byRate);
        if (fileStamps) {
            const double fromFile = (expected.stamps.at(s) - expected.stamps.at(0)) * timeMult;
            QVERIFY2(std::fabs(fromFile - byRate) < 1.5,
                     qPrintable(QStringLiteral("sample %1: %2 vs %3").arg(s).arg(fromFile).arg(byRate)));
        }
    }

    // Saved and opened again, the values and stamps stay.
    QVERIFY(rec.SaveAs(dir.path() + "/", QStringLiteral("again")));
    CComtradeFile back;
    QVERIFY(back.OpenFile(dir.path() + "/", QStringLiteral("again.DAT")));
    for (int c = 0; c < analogs; ++c)
        QCOMPARE(back.m_analogs.at(c).m_raw, expected.analogs.at(c));
    QCOMPARE(back.m_sampleStamps, expected.stamps);
}

void TestOpenSaveOutside::stationNames_data()
{
    QTest::addColumn<QString>("cfg");
    QTest::addColumn<QString>("station");
    QTest::addColumn<int>("recDevId");
    QTest::addColumn<QString>("revYear");
    QTest::newRow("ASCII") << "sample_ascii.cfg" << "SMARTSTATION" << 0 << "2013";
    // Multi-byte UTF-8 text before the first comma.
    QTest::newRow("UTF-8") << "sample_ascii_utf-8.cfg" << QString() << 0 << "2013";
    QTest::newRow("BINARY") << "sample_bin.cfg" << "station" << 0 << "1999";
}

void TestOpenSaveOutside::stationNames()
{
    QFETCH(QString, cfg);
    QFETCH(QString, station);
    if (station.isEmpty()) {
        // The first field of the file's first line, decoded on its own.
        QFile file(kData + cfg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        station = QString::fromUtf8(file.readLine().split(',').first());
        QVERIFY(station.contains(QChar(0xD130)));
    }
    CComtradeFile rec;
    rec.m_cfgPath = kData + cfg;
    QVERIFY(rec.ReadCfgFile());
    QCOMPARE(rec.m_stationName, station);
    QTEST(rec.m_recDevId, "recDevId");
    QTEST(rec.m_revYear, "revYear");
}

QUILL_TEST_MAIN(TestOpenSaveOutside)
#include "tst_opensave_outside.moc"
