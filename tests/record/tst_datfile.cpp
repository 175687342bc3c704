#include <QtTest>

#include "ccomtradefile.h"
#include "cwavetoolenv.h"
#include "quilltest.h"
#include "tstranslator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

// Reading and writing the data file of a record, by sampling rates and by
// time stamps, ASCII and BINARY.
class TestDatFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void asciiRateMode();
    void binaryRateMode();
    void cumulativeCounts();
    void timestampModeAscii();
    void timestampModeBinary();
    void stampsOfFractionalInterval_data();
    void stampsOfFractionalInterval();
    void lineErrors_data();
    void lineErrors();
    void binaryTooShort();
    void binaryOpenMaximaAndOperated();
    void statusZerosTakeNoMemory_data();
    void statusZerosTakeNoMemory();
    void asciiOpenMaximaAndOperated();
    void dataEndsEarly_data();
    void dataEndsEarly();
    void valueBeyondInt_data();
    void valueBeyondInt();
    void impossibleCounts_data();
    void impossibleCounts();
    void tooLargeForMemory();
    void missingFile();
    void writerAsciiLine();
    void writerBinaryLayout();
    void writerShortChannelAndInvalid();
    void writerRefusesWideBinaryValue();
    void writerFailsOnBadPath();
    void roundTripBothFormats();

private:
    // A record with the channels and segments given, its .CFG read from
    // text, and the .DAT bytes written; the data reader is not run.
    bool load(CComtradeFile& rec, const QByteArray& cfg, const QByteArray& dat);
    QScopedPointer<QuillTest::WorkDir> m_dir;
};

namespace {

QByteArray Cfg(int analogs, int digitals, const QByteArray& rates, const char* type)
{
    QByteArray text = "S,1,1999\n" + QByteArray::number(analogs + digitals) + ","
        + QByteArray::number(analogs) + "A," + QByteArray::number(digitals) + "D\n";
    for (int i = 1; i <= analogs; ++i)
        text += QByteArray::number(i) + ",A" + QByteArray::number(i) + ",,,V,1,0,0,-32767,32767,1,1,S\n";
    for (int i = 1; i <= digitals; ++i)
        text += QByteArray::number(i) + ",D" + QByteArray::number(i) + ",,,0\n";
    return text + "50\n" + rates + "01/02/20,10:00:00.000\n01/02/20,10:00:00.100\n" + type + "\n1\n";
}

// One BINARY record.
QByteArray BinRecord(int n, qint32 stamp, const QVector<qint16>& values, const QVector<int>& states)
{
    QByteArray r;
    QDataStream out(&r, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << qint32(n) << stamp;
    for (qint16 v : values)
        out << v;
    const int words = (states.size() + 15) / 16;
    QVector<quint16> w(words, 0);
    for (int c = 0; c < states.size(); ++c)
        if (states.at(c))
            w[c / 16] |= quint16(1u << (c % 16));
    for (quint16 x : w)
        out << x;
    return r;
}

// How many pages of the n bytes at data the process holds in memory (-1
// where the system cannot tell).
int ResidentPages(const char* data, qint64 n)
{
#if defined(__linux__)
    const quintptr page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr begin = quintptr(data) / page * page;
    const quintptr end = (quintptr(data) + quintptr(n) + page - 1) / page * page;
    std::vector<unsigned char> held((end - begin) / page);
    if (mincore(reinterpret_cast<void*>(begin), end - begin, held.data()) != 0)
        return -1;
    return int(std::count_if(held.begin(), held.end(), [](unsigned char h) { return h & 1; }));
#else
    Q_UNUSED(data);
    Q_UNUSED(n);
    return -1;
#endif
}

} // namespace

void TestDatFile::init()
{
    m_dir.reset(new QuillTest::WorkDir);
    CWaveToolEnv::GetInstance()->m_dateOption = 0;
}

bool TestDatFile::load(CComtradeFile& rec, const QByteArray& cfg, const QByteArray& dat)
{
    rec.m_cfgPath = m_dir->write(QStringLiteral("r.cfg"), cfg);
    rec.m_datPath = m_dir->write(QStringLiteral("r.dat"), dat);
    rec.m_lastError.clear();
    return rec.ReadCfgFile();
}

void TestDatFile::asciiRateMode()
{
    CComtradeFile rec;
    // Time stamps in the file time nothing in rate mode, but are kept as
    // recorded; 99999 is a value.
    const QByteArray dat = "1,777,5,-3,1,0\r\n"
                           "2,777,  99999 , 4 ,0,2\r\n"
                           "3,777,-32768,x,1,1\r\n"
                           "4,5000000000,7,8,0,257\n";
    QVERIFY(load(rec, Cfg(2, 2, "1\n1200,4\n", "ASCII"), dat));
    QVERIFY(rec.ReadDatFile());
    QCOMPARE(rec.m_lastError, QString());
    QCOMPARE(rec.m_analogs.at(0).m_raw, (QVector<int>{5, 99999, -32768, 7}));
    QCOMPARE(rec.m_analogs.at(1).m_raw, (QVector<int>{-3, 4, 0, 8}));
    QCOMPARE(rec.m_analogs.at(0).m_valid, QBitArray(4, true));
    QCOMPARE(rec.m_digitals.at(0).m_values, QByteArray("\x01\x00\x01\x00", 4));
    QCOMPARE(rec.m_digitals.at(1).m_values, QByteArray("\x00\x02\x01\x01", 4));
    QCOMPARE(rec.m_analogMax, (QVector<double>{10.0, 10.0}));
    // The stamps as recorded; the times at 1200 Hz on the record's axis
    // (first sample -100 ms), j / 1.2 ms rounded to whole ms.
    QCOMPARE(rec.m_sampleStamps, (QVector<qint64>{777, 777, 777, 5000000000LL}));
    for (int j = 0; j < 4; ++j)
        QCOMPARE(rec.m_sampleTimes.at(j), qint64(std::floor(j * 1000.0 / 1200.0 + 0.5)) - 100);
}

void TestDatFile::binaryRateMode()
{
    CComtradeFile rec;
    // 2 analogue and 17 status channels: 8 + 4 + 4 bytes a record; status
    // channel 16 is bit 0 of the second status word.
    QVector<int> s0(17, 0), s1(17, 0);
    s0[0] = 1;
    s0[16] = 1;
    s1[15] = 1;
    const QByteArray dat = BinRecord(1, 0, {100, -32768}, s0) + BinRecord(2, 9, {-5, 32767}, s1);
    QCOMPARE(dat.size(), 32);
    QCOMPARE(quint8(dat.at(8 + 4 + 2)), quint8(0x01)); // byte 8 + 2A + 2 of record 1
    QVERIFY(load(rec, Cfg(2, 17, "1\n1000,2\n", "BINARY"), dat));
    QVERIFY(rec.ReadDatFile());
    QCOMPARE(rec.m_analogs.at(0).m_raw, (QVector<int>{100, -5}));
    QCOMPARE(rec.m_analogs.at(1).m_raw, (QVector<int>{-32768, 32767}));
    QCOMPARE(rec.m_analogs.at(1).m_valid, QBitArray(2, true)); // -32768 is a value here
    for (int c = 0; c < 17; ++c) {
        QCOMPARE(int(rec.m_digitals.at(c).m_values.at(0)), s0.at(c));
        QCOMPARE(int(rec.m_digitals.at(c).m_values.at(1)), s1.at(c));
    }
    QCOMPARE(rec.m_sampleStamps, (QVector<qint64>{0, 9})); // as recorded
}

void TestDatFile::cumulativeCounts()
{
    // End samples 1000 and 1500 read as segments of 1000 and 500 samples.
    QByteArray dat;
    for (int i = 1; i <= 1500; ++i)
        dat += QByteArray::number(i) + ",0," + QByteArray::number(i % 100) + "\n";
    CComtradeFile rec;
    QVERIFY(load(rec, Cfg(1, 0, "2\n1000,1000\n2000,1500\n", "ASCII"), dat));
    QVERIFY(rec.m_cumulativeEndSamples);
    QVERIFY(rec.ReadDatFile());
    QCOMPARE(rec.m_sampleCounts, (QVector<int>{1000, 500}));
    QCOMPARE(rec.TotalSamples(), 1500);
    QCOMPARE(rec.m_analogs.at(0).m_raw.size(), 1500);
    QCOMPARE(rec.m_analogs.at(0).m_raw.at(1499), 0);
    QCOMPARE(rec.m_analogs.at(0).m_raw.at(1498), 99);
    // Times: the first segment lasts 1000 ms, the second starts there and
    // steps 0.5 ms (1001.5 rounds up to 1002, 1000.5 to 1001).
    const qint64 offset = rec.m_firstSampleOffset;
    QCOMPARE(rec.m_sampleTimes.at(999), offset + 999);
    QCOMPARE(rec.m_sampleTimes.at(1000), offset + 1000);
    QCOMPARE(rec.m_sampleTimes.at(1001), offset + 1001);
    QCOMPARE(rec.m_sampleTimes.at(1003), offset + 1002);
}

void TestDatFile::timestampModeAscii()
{
    CComtradeFile rec;
    // Extra fields are ignored in time-stamp mode; 99999 and values beyond
    // the range hold no value.
    const QByteArray dat = "1,0,10,1\n"
                           "2,1000,99999,1,extra\n"
                           "3,2000,-100000,2\n"
                           "4,2500,-99999,99999\n"
                           "5,3000,-32768,0\n";
    QVERIFY(load(rec, Cfg(1, 1, "0\n0,5\n", "ASCII"), dat));
    QVERIFY(rec.m_byTimestamp);
    QVERIFY(rec.ReadDatFileByTimestamps());
    QCOMPARE(rec.m_sampleStamps, (QVector<qint64>{0, 1000, 2000, 2500, 3000}));
    QCOMPARE(rec.m_analogs.at(0).m_raw, (QVector<int>{10, 0, 0, -99999, -32768}));
    QBitArray valid(5, true);
    valid.clearBit(1);
    valid.clearBit(2);
    QCOMPARE(rec.m_analogs.at(0).m_valid, valid);
    QCOMPARE(rec.m_digitals.at(0).m_values, QByteArray("\x01\x01\x02\x00\x00", 5));
    QCOMPARE(rec.m_rateCount, 2);
    QCOMPARE(rec.m_sampleRates, (QVector<double>{1000.0, 2000.0}));
    QCOMPARE(rec.m_sampleCounts, (QVector<int>{2, 3}));
    QCOMPARE(rec.TotalSamples(), 5); // every sample stays in the record
    for (int i = 0; i < 5; ++i)
        QCOMPARE(rec.m_sampleTimes.at(i), rec.m_sampleStamps.at(i) / 1000 + rec.m_startValue);
}

void TestDatFile::timestampModeBinary()
{
    CComtradeFile rec;
    const QByteArray dat = BinRecord(1, -1, {7}, {1}) + BinRecord(2, 999, {-32768}, {0})
        + BinRecord(3, 1999, {-32767}, {1});
    QVERIFY(load(rec, Cfg(1, 1, "0\n0,3\n", "BINARY"), dat));
    QVERIFY(rec.ReadDatFileByTimestamps());
    QCOMPARE(rec.m_sampleStamps, (QVector<qint64>{-1, 999, 1999}));
    QCOMPARE(rec.m_analogs.at(0).m_raw, (QVector<int>{7, 0, -32767}));
    QVERIFY(rec.m_analogs.at(0).m_valid.testBit(0));
    QVERIFY(!rec.m_analogs.at(0).m_valid.testBit(1));
    QVERIFY(rec.m_analogs.at(0).m_valid.testBit(2));
    QCOMPARE(rec.m_digitals.at(0).m_values, QByteArray("\x01\x00\x01", 3));
    QCOMPARE(rec.m_sampleRates, (QVector<double>{1000.0}));
    QCOMPARE(rec.m_sampleCounts, (QVector<int>{3}));
}

void TestDatFile::stampsOfFractionalInterval_data()
{
    QTest::addColumn<bool>("ascii");
    QTest::addColumn<int>("samples");
    QTest::newRow("ASCII, 1200") << true << 1200;
    QTest::newRow("ASCII, 30000") << true << 30000;
    QTest::newRow("BINARY, 1200") << false << 1200;
    QTest::newRow("BINARY, 30000") << false << 30000;
}

// A record timed by its stamps alone at 2400 Hz, each stamp the sample's
// time with the fraction dropped (0, 416, 833, 1250, ...): one segment of
// 2400 Hz holding every sample.
void TestDatFile::stampsOfFractionalInterval()
{
    QFETCH(bool, ascii);
    QFETCH(int, samples);
    QByteArray dat;
    for (int k = 0; k < samples; ++k) {
        const qint32 stamp = qint32(qint64(k) * 1000000 / 2400);
        const qint16 value = qint16(k % 1000);
        if (ascii)
            dat += QByteArray::number(k + 1) + "," + QByteArray::number(stamp) + "," + QByteArray::number(value) + "\n";
        else
            dat += BinRecord(k + 1, stamp, {value}, {});
    }
    CComtradeFile rec;
    QVERIFY(load(rec, Cfg(1, 0, "0\n0," + QByteArray::number(samples) + "\n", ascii ? "ASCII" : "BINARY"), dat));
    QVERIFY2(rec.ReadDatFileByTimestamps(), qPrintable(rec.m_lastError));
    QCOMPARE(rec.m_rateCount, 1);
    QCOMPARE(rec.m_sampleCounts, QVector<int>{samples});
    QCOMPARE(rec.TotalSamples(), samples);
    QCOMPARE(rec.m_analogs.at(0).m_raw.at(samples - 1), (samples - 1) % 1000);
    // 2400 Hz within what the whole-microsecond stamps tell over the span
    // of (samples - 1) / 2400 s: 1 us of it.
    const double spanUs = (samples - 1) * 1.0e6 / 2400.0;
    QVERIFY2(std::fabs(rec.m_sampleRates.at(0) - 2400.0) <= 2400.0 / spanUs,
             qPrintable(QString::number(rec.m_sampleRates.at(0), 'f', 6)));
    // The last sample shows at its time, (samples - 1) / 2.4 ms rounded.
    QCOMPARE(qint64(rec.SampleToTime(samples - 1) - rec.SampleToTime(0)),
             qint64(std::floor((samples - 1) / 2.4 + 0.5)));
}

void TestDatFile::lineErrors_data()
{
    QTest::addColumn<QByteArray>("rates");
    QTest::addColumn<QByteArray>("dat");
    QTest::addColumn<int>("line");
    const QByteArray rate = "1\n1000,3\n";
    const QByteArray stamps = "0\n0,3\n";
    QTest::newRow("field missing") << rate << QByteArray("1,0,1,1\n2,0,1\n3,0,1,1\n") << 2;
    QTest::newRow("field too many") << rate << QByteArray("1,0,1,1\n2,0,1,1\n3,0,1,1,1\n") << 3;
    QTest::newRow("empty line among data") << rate << QByteArray("1,0,1,1\n\n2,0,1,1\n3,0,1,1\n") << 2;
    QTest::newRow("garbage bytes") << rate << QByteArray("\x00\xff\xfe\x01\x02\x03", 6) << 1;
    QTest::newRow("stamp mode: too few") << stamps << QByteArray("1,0,1,1\n2,1000,1\n") << 2;
}

void TestDatFile::lineErrors()
{
    QFETCH(QByteArray, rates);
    QFETCH(QByteArray, dat);
    QFETCH(int, line);
    CComtradeFile rec;
    QVERIFY(load(rec, Cfg(1, 1, rates, "ASCII"), dat));
    QVERIFY(rec.m_byTimestamp ? !rec.ReadDatFileByTimestamps() : !rec.ReadDatFile());
    QCOMPARE(rec.m_lastError,
             QStringLiteral("Data file %1, record %2: wrong format").arg(rec.m_datPath).arg(line));
    // The samples from the refused line on were never read: they hold 0,
    // not whatever the memory held before.
    for (int s = line - 1; s < rec.m_analogs.at(0).m_raw.size(); ++s) {
        QCOMPARE(rec.m_analogs.at(0).m_raw.at(s), 0);
        QCOMPARE(int(rec.m_digitals.at(0).m_values.at(s)), 0);
        if (rec.m_byTimestamp)
            QCOMPARE(rec.m_sampleStamps.at(s), qint64(0));
    }
    if (rec.m_byTimestamp) {
        for (qint64 t : qAsConst(rec.m_sampleTimes))
            QCOMPARE(t, qint64(0));
    }

    // The Chinese interface keeps the text it always had, with the file.
    QuillTest::TsTranslator chinese;
    QVERIFY(chinese.loadTs(QStringLiteral(QUILL_SOURCE_DIR "/src/images/comtrade_zh.ts")));
    QVERIFY(load(rec, Cfg(1, 1, rates, "ASCII"), dat));
    QCoreApplication::installTranslator(&chinese);
    const bool read = rec.m_byTimestamp ? rec.ReadDatFileByTimestamps() : rec.ReadDatFile();
    QCoreApplication::removeTranslator(&chinese);
    QVERIFY(!read);
    QCOMPARE(rec.m_lastError,
             QString::fromUtf8("数据文件 %1 第 %2 行格式不正确").arg(rec.m_datPath).arg(line));
}

void TestDatFile::binaryTooShort()
{
    // Three records promised, two and a half present: the error says where
    // the data ends and no byte beyond the file becomes a sample.
    const QByteArray full = BinRecord(1, 0, {1}, {1}) + BinRecord(2, 0, {2}, {0});
    const QByteArray dat = full + BinRecord(3, 0, {3}, {1}).left(5);
    for (const QByteArray& rates : {QByteArray("1\n1000,3\n"), QByteArray("0\n0,3\n")}) {
        CComtradeFile rec;
        QVERIFY(load(rec, Cfg(1, 1, rates, "BINARY"), dat));
        QVERIFY(rec.m_byTimestamp ? !rec.ReadDatFileByTimestamps() : !rec.ReadDatFile());
        QCOMPARE(rec.m_lastError,
                 QStringLiteral("Data file %1: the data ends after record 2 of 3").arg(rec.m_datPath));
    }
    CComtradeFile rec;
    QVERIFY(load(rec, Cfg(1, 1, "1\n1000,2\n", "BINARY"), dat));
    QVERIFY(rec.ReadDatFile()); // bytes after the counted records are not read
    QCOMPARE(rec.m_analogs.at(0).m_raw, (QVector<int>{1, 2}));
}

void TestDatFile::statusZerosTakeNoMemory_data()
{
    QTest::addColumn<bool>("ascii");
    QTest::addColumn<bool>("byStamps");
    QTest::newRow("BINARY, by rates") << false << false;
    QTest::newRow("ASCII, by rates") << true << false;
    QTest::newRow("BINARY, by stamps") << false << true;
    QTest::newRow("ASCII, by stamps") << true << true;
}

// Status channels are mostly at rest: the stretches of zeros a reader
// stores take no memory. 200000 samples of one analogue and two status
// channels; the first operates over 1000 samples from sample 100000 and
// the second never. Each state is a byte, so the second channel's states
// span 49 pages of 4 KiB, of which only the two at its ends (shared with
// other data) may be held; the first holds at most one or two more, where
// its 1000 operated states lie.
void TestDatFile::statusZerosTakeNoMemory()
{
    QFETCH(bool, ascii);
    QFETCH(bool, byStamps);
    const int n = 200000;
    const int from = 100000;
    const int operated = 1000;
    QByteArray dat;
    for (int s = 0; s < n; ++s) {
        const int state = s >= from && s < from + operated ? 1 : 0;
        const qint32 stamp = s * 100; // 10 kHz
        if (ascii)
            dat += QByteArray::number(s + 1) + ',' + QByteArray::number(stamp) + ',' + QByteArray::number(s % 7)
                + ',' + QByteArray::number(state) + ",0\n";
        else
            dat += BinRecord(s + 1, stamp, {qint16(s % 7)}, {state, 0});
    }
    const QByteArray rates = byStamps ? "0\n0," + QByteArray::number(n) + "\n" : "1\n10000," + QByteArray::number(n) + "\n";
    CComtradeFile rec;
    QVERIFY(load(rec, Cfg(1, 2, rates, ascii ? "ASCII" : "BINARY"), dat));
    QVERIFY2(byStamps ? rec.ReadDatFileByTimestamps() : rec.ReadDatFile(), qPrintable(rec.m_lastError));
    const QByteArray& first = rec.m_digitals.at(0).m_values;
    const QByteArray& second = rec.m_digitals.at(1).m_values;
    QCOMPARE(first.size(), n);
    QCOMPARE(second.size(), n);
    const int firstHeld = ResidentPages(first.constData(), n);
    const int secondHeld = ResidentPages(second.constData(), n);
    if (firstHeld < 0 || secondHeld < 0)
        QSKIP("the system does not tell which pages are held");
    QVERIFY2(secondHeld <= 2, qPrintable(QString::number(secondHeld)));
    QVERIFY2(firstHeld <= 4, qPrintable(QString::number(firstHeld)));
    // The states read are what the file holds.
    QCOMPARE(first.count('\x01'), operated);
    QCOMPARE(first.indexOf('\x01'), from);
    QCOMPARE(first.lastIndexOf('\x01'), from + operated - 1);
    QCOMPARE(second.count('\0'), n);
}

void TestDatFile::binaryOpenMaximaAndOperated()
{
    // Ten analogue channels (a group of eight read together and two more)
    // and 19 status channels (two whole status bytes and three bits) over
    // 37 records (records left over after groups of 8 and 16). Channel 1
    // is in Hz and keeps its own maximum; channels 2-5 (kV) share one, as
    // do channels 6-10 (A). Raw value of channel c (0-based) at sample s:
    // (s - 18) * k(c), with k = 100 c for kV and 10 (c - 4) for A, so the
    // largest magnitude of a channel is 18 k(c), at the first and the last
    // sample; channel 0 is s % 5 - 2 with one -32768 at sample 35.
    const int records = 37;
    const int analogs = 10;
    const int digitals = 19;
    auto rawAt = [](int c, int s) {
        if (c == 0)
            return s == 35 ? -32768 : s % 5 - 2;
        return (s - 18) * (c <= 4 ? 100 * c : 10 * (c - 4));
    };
    // Status channel d operates at sample d + 10 when d % 3 == 0; channel
    // 18 only in the last sample; the others never.
    auto stateAt = [&](int d, int s) { return (d % 3 == 0 && s == d + 10) || (d == 18 && s == records - 1); };

    QByteArray cfg = "S,1,1999\n29,10A,19D\n";
    for (int c = 0; c < analogs; ++c) {
        const char* unit = c == 0 ? "Hz" : (c <= 4 ? "kV" : "A");
        cfg += QByteArray::number(c + 1) + ",U" + QByteArray::number(c + 1) + ",,," + unit
            + ",1,0,0,-32768,32767,1,1,S\n";
    }
    for (int d = 0; d < digitals; ++d)
        cfg += QByteArray::number(d + 1) + ",D" + QByteArray::number(d + 1) + ",,,0\n";
    cfg += "50\n1\n1000," + QByteArray::number(records)
        + "\n01/02/20,10:00:00.000\n01/02/20,10:00:00.100\nBINARY\n1\n";
    QByteArray dat;
    for (int s = 0; s < records; ++s) {
        QVector<qint16> values;
        QVector<int> states;
        for (int c = 0; c < analogs; ++c)
            values << qint16(rawAt(c, s));
        for (int d = 0; d < digitals; ++d)
            states << (stateAt(d, s) ? 1 : 0);
        dat += BinRecord(s + 1, s * 1000, values, states);
    }
    m_dir->write(QStringLiteral("m.CFG"), cfg);
    m_dir->write(QStringLiteral("m.DAT"), dat);

    CComtradeFile rec;
    rec.m_showAttr.m_dgtAreaMode = 1;
    QVERIFY2(rec.OpenFile(m_dir->path() + QLatin1Char('/'), QStringLiteral("m.DAT")), qPrintable(rec.m_lastError));
    for (int c = 0; c < analogs; ++c) {
        for (int s = 0; s < records; ++s)
            QCOMPARE(rec.m_analogs.at(c).m_raw.at(s), rawAt(c, s));
    }
    // Hz: 32768; kV: 18 * 400 = 7200; A: 18 * 10 * 5 = 900.
    QVector<double> maxima{32768.0};
    for (int c = 1; c < analogs; ++c)
        maxima << (c <= 4 ? 7200.0 : 900.0);
    QCOMPARE(rec.m_analogMax, maxima);
    for (int d = 0; d < digitals; ++d)
        QCOMPARE(rec.m_digitals.at(d).m_operated, d % 3 == 0 || d == 18);
    QCOMPARE(int(rec.m_showAttr.m_dgtAreaMode), 1); // shown: channels operate
    // A second preparation reads the samples themselves: the same maxima.
    rec.PrepareAfterLoad();
    QCOMPARE(rec.m_analogMax, maxima);
}

void TestDatFile::asciiOpenMaximaAndOperated()
{
    // Ten analogue and 19 status channels over 37 ASCII lines written in
    // four ways by turns (plain with LF; right-aligned in six places with
    // CR LF; a tab and '+' signs with LF; a space after each value with a
    // lone CR) and the last line without a line end. Raw value of channel c
    // at sample s: (s - 18) * 100 c, so its largest magnitude is 1800 c,
    // at the first and the last sample; channel 0 is s % 5 - 2 but for
    // INT_MAX at sample 3 and INT_MIN at sample 35, whose magnitude 2^31 is
    // the largest. Status channel d is 1 at sample d + 10 when d % 3 == 0;
    // channel 17 is 257 at sample 20 (kept as 1, so it operates), channel
    // 16 is 2 at sample 5 (kept as 2, which is not operated).
    const int records = 37;
    const int analogs = 10;
    const int digitals = 19;
    auto rawAt = [](int c, int s) {
        if (c == 0)
            return s == 3 ? std::numeric_limits<int>::max()
                          : (s == 35 ? std::numeric_limits<int>::min() : s % 5 - 2);
        return (s - 18) * 100 * c;
    };
    auto stateAt = [](int d, int s) {
        if (d == 17 && s == 20)
            return 257;
        if (d == 16 && s == 5)
            return 2;
        return d % 3 == 0 && s == d + 10 ? 1 : 0;
    };
    QByteArray cfg = "S,1,1999\n29,10A,19D\n";
    for (int c = 0; c < analogs; ++c)
        cfg += QByteArray::number(c + 1) + ",U" + QByteArray::number(c + 1) + ",,,Hz,1,0,0,-32768,32767,1,1,S\n";
    for (int d = 0; d < digitals; ++d)
        cfg += QByteArray::number(d + 1) + ",D" + QByteArray::number(d + 1) + ",,,0\n";
    cfg += "50\n1\n1000," + QByteArray::number(records)
        + "\n01/02/20,10:00:00.000\n01/02/20,10:00:00.100\nASCII\n1\n";
    QByteArray dat;
    for (int s = 0; s < records; ++s) {
        const int way = s % 4;
        QByteArray line = QByteArray::number(s + 1) + "," + QByteArray::number(s * 1000);
        for (int c = 0; c < analogs + digitals; ++c) {
            const int v = c < analogs ? rawAt(c, s) : stateAt(c - analogs, s);
            QByteArray field = QByteArray::number(v);
            if (way == 1)
                field = field.rightJustified(6, ' ');
            else if (way == 2)
                field = (c == 4 ? "\t" : "") + (v > 0 ? "+" + field : field);
            else if (way == 3)
                field += ' ';
            line += "," + field;
        }
        const char* ends[] = {"\n", "\r\n", "\n", "\r"};
        dat += line + (s + 1 == records ? "" : ends[way]);
    }
    m_dir->write(QStringLiteral("m.CFG"), cfg);
    m_dir->write(QStringLiteral("m.DAT"), dat);

    CComtradeFile rec;
    rec.m_showAttr.m_dgtAreaMode = 1;
    QVERIFY2(rec.OpenFile(m_dir->path() + QLatin1Char('/'), QStringLiteral("m.DAT")), qPrintable(rec.m_lastError));
    for (int c = 0; c < analogs; ++c) {
        for (int s = 0; s < records; ++s)
            QCOMPARE(rec.m_analogs.at(c).m_raw.at(s), rawAt(c, s));
    }
    for (int d = 0; d < digitals; ++d) {
        for (int s = 0; s < records; ++s)
            QCOMPARE(int(rec.m_digitals.at(d).m_values.at(s)), stateAt(d, s) & 0xFF);
    }
    // Every channel is in Hz and keeps its own maximum: 2^31, then 1800 c.
    QVector<double> maxima{2147483648.0};
    for (int c = 1; c < analogs; ++c)
        maxima << 1800.0 * c;
    QCOMPARE(rec.m_analogMax, maxima);
    for (int d = 0; d < digitals; ++d)
        QCOMPARE(rec.m_digitals.at(d).m_operated, d % 3 == 0 || d == 17);
    QCOMPARE(int(rec.m_showAttr.m_dgtAreaMode), 1); // shown: channels operate
    // A second preparation reads the samples themselves: the same maxima.
    rec.PrepareAfterLoad();
    QCOMPARE(rec.m_analogMax, maxima);
}

void TestDatFile::dataEndsEarly_data()
{
    QTest::addColumn<QByteArray>("rates");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("dat");
    QTest::addColumn<int>("records"); // whole lines or records in the file
    QTest::addColumn<int>("expected"); // samples the configuration announces
    const QByteArray two = "1,0,1,1\n2,1000,1,1\n";
    QTest::newRow("ascii") << QByteArray("1\n1000,3\n") << QByteArray("ASCII") << two << 2 << 3;
    QTest::newRow("ascii, no line end at the end")
        << QByteArray("1\n1000,3\n") << QByteArray("ASCII") << QByteArray("1,0,1,1\n2,0,1,1") << 2 << 3;
    QTest::newRow("ascii, DOS end mark") << QByteArray("1\n1000,3\n") << QByteArray("ASCII")
                                         << two + "\x1a" << 2 << 3;
    QTest::newRow("empty file") << QByteArray("1\n1000,2\n") << QByteArray("ASCII") << QByteArray() << 0 << 2;
    QTest::newRow("stamp mode") << QByteArray("0\n0,3\n") << QByteArray("ASCII") << two << 2 << 3;
    QTest::newRow("binary, empty") << QByteArray("1\n1000,2\n") << QByteArray("BINARY") << QByteArray() << 0 << 2;
    // Two billion samples announced by a 100-byte configuration: refused
    // from the file's size, before anything is allocated for them.
    QTest::newRow("two billion, ascii") << QByteArray("1\n1000,2000000000\n") << QByteArray("ASCII") << two << 2
                                       << 2000000000;
    QTest::newRow("two billion, binary")
        << QByteArray("1\n1000,2000000000\n") << QByteArray("BINARY")
        << BinRecord(1, 0, {1}, {1}) + BinRecord(2, 1000, {1}, {1}) << 2 << 2000000000;
    QTest::newRow("int range, stamp mode") << QByteArray("0\n0,2147483647\n") << QByteArray("ASCII") << two << 2
                                          << 2147483647;
}

void TestDatFile::dataEndsEarly()
{
    QFETCH(QByteArray, rates);
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, dat);
    QFETCH(int, records);
    QFETCH(int, expected);
    CComtradeFile rec;
    QVERIFY(load(rec, Cfg(1, 1, rates, type.constData()), dat));
    QVERIFY(rec.m_byTimestamp ? !rec.ReadDatFileByTimestamps() : !rec.ReadDatFile());
    const QLocale locale;
    QCOMPARE(rec.m_lastError, QStringLiteral("Data file %1: the data ends after record %2 of %3")
                                  .arg(rec.m_datPath, locale.toString(records), locale.toString(expected)));
    QVERIFY(rec.m_analogs.at(0).m_raw.size() <= 3);

    QuillTest::TsTranslator chinese;
    QVERIFY(chinese.loadTs(QStringLiteral(QUILL_SOURCE_DIR "/src/images/comtrade_zh.ts")));
    QVERIFY(load(rec, Cfg(1, 1, rates, type.constData()), dat));
    QCoreApplication::installTranslator(&chinese);
    const bool read = rec.m_byTimestamp ? rec.ReadDatFileByTimestamps() : rec.ReadDatFile();
    QCoreApplication::removeTranslator(&chinese);
    QVERIFY(!read);
    QCOMPARE(rec.m_lastError, QString::fromUtf8("数据文件 %1 的数据在第 %2 个记录后结束（应有 %3 个记录）")
                                  .arg(rec.m_datPath, locale.toString(records), locale.toString(expected)));
}

void TestDatFile::valueBeyondInt_data()
{
    QTest::addColumn<QByteArray>("rates");
    QTest::addColumn<QByteArray>("dat");
    QTest::addColumn<int>("line"); // refused at this line; 0: read
    QTest::addColumn<int>("value"); // else the analogue value of line 2
    QTest::addColumn<bool>("valid");
    const QByteArray rate = "1\n1000,3\n";
    const QByteArray stamps = "0\n0,3\n";
    // 2^31 = 2147483648 is one past the largest int.
    QTest::newRow("rate mode, 2^31") << rate << QByteArray("1,0,1,1\n2,0,2147483648,1\n3,0,1,1\n") << 2 << 0
                                     << true;
    QTest::newRow("rate mode, -2^31 - 1") << rate << QByteArray("1,0,1,1\n2,0,-2147483649,1\n3,0,1,1\n") << 2
                                          << 0 << true;
    QTest::newRow("rate mode, status beyond int") << rate << QByteArray("1,0,1,1\n2,0,1,1\n3,0,1,99999999999\n")
                                                  << 3 << 0 << true;
    QTest::newRow("rate mode, the largest int") << rate << QByteArray("1,0,1,1\n2,0,2147483647,1\n3,0,1,1\n")
                                                << 0 << 2147483647 << true;
    QTest::newRow("rate mode, text reads 0") << rate << QByteArray("1,0,1,1\n2,0,abc,1\n3,0,1,1\n") << 0 << 0
                                             << true;
    // In time-stamp mode a value above 99998 holds no value.
    QTest::newRow("stamp mode, 2^31") << stamps << QByteArray("1,0,1,1\n2,1000,2147483648,1\n3,2000,1,1\n") << 0
                                      << 0 << false;
}

void TestDatFile::valueBeyondInt()
{
    QFETCH(QByteArray, rates);
    QFETCH(QByteArray, dat);
    QFETCH(int, line);
    QFETCH(int, value);
    QFETCH(bool, valid);
    CComtradeFile rec;
    QVERIFY(load(rec, Cfg(1, 1, rates, "ASCII"), dat));
    const bool read = rec.m_byTimestamp ? rec.ReadDatFileByTimestamps() : rec.ReadDatFile();
    QCOMPARE(read, line == 0);
    if (line > 0) {
        QCOMPARE(rec.m_lastError, QStringLiteral("Data file %1, record %2: a value lies outside the range of a sample")
                                      .arg(rec.m_datPath)
                                      .arg(line));
        return;
    }
    QCOMPARE(rec.m_analogs.at(0).m_raw.at(1), value);
    QCOMPARE(rec.m_analogs.at(0).m_valid.testBit(1), valid);
}

void TestDatFile::impossibleCounts_data()
{
    QTest::addColumn<QByteArray>("rates");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QString>("error");
    const QString ends = QStringLiteral("Data file {dat}: the data ends after record 2 of %1");
    const QLocale locale;
    // A 100-byte configuration promising two billion samples must not make
    // the reader allocate for them.
    QTest::newRow("ascii rate mode") << QByteArray("1\n1000,2000000000\n") << QByteArray("ASCII")
                                     << ends.arg(locale.toString(2000000000));
    QTest::newRow("binary rate mode") << QByteArray("1\n1000,2000000000\n") << QByteArray("BINARY")
                                      << ends.arg(locale.toString(2000000000));
    QTest::newRow("ascii stamp mode") << QByteArray("0\n0,2147483647\n") << QByteArray("ASCII")
                                      << ends.arg(locale.toString(2147483647));
    QTest::newRow("binary stamp mode") << QByteArray("0\n0,2147483647\n") << QByteArray("BINARY")
                                       << ends.arg(locale.toString(2147483647));
    // 1e9 + 1e9 + 100 samples.
    QTest::newRow("segments summing to two billion")
        << QByteArray("3\n1000,1000000000\n1000,1000000000\n1000,100\n") << QByteArray("BINARY")
        << ends.arg(locale.toString(qint64(2000000100)));
    const QString none = QStringLiteral("The record has no samples");
    QTest::newRow("stamp mode without samples") << QByteArray("0\n0,0\n") << QByteArray("ASCII") << none;
    QTest::newRow("stamp mode negative count") << QByteArray("0\n0,-5\n") << QByteArray("BINARY") << none;
    QTest::newRow("rate mode without samples") << QByteArray("1\n1000,0\n") << QByteArray("ASCII") << none;
}

void TestDatFile::impossibleCounts()
{
    QFETCH(QByteArray, rates);
    QFETCH(QByteArray, type);
    QFETCH(QString, error);
    CComtradeFile rec;
    QByteArray dat;
    if (type == "ASCII")
        dat = "1,0,1,1\n2,0,1,1\n";
    else
        dat = BinRecord(1, 0, {1}, {1}) + BinRecord(2, 1000, {1}, {1});
    QVERIFY(load(rec, Cfg(1, 1, rates, type.constData()), dat));
    QVERIFY(rec.m_byTimestamp ? !rec.ReadDatFileByTimestamps() : !rec.ReadDatFile());
    QCOMPARE(rec.m_lastError, error.replace("{dat}", rec.m_datPath));
    QVERIFY(rec.m_analogs.at(0).m_raw.size() <= 2);
}

void TestDatFile::tooLargeForMemory()
{
    // A sparse BINARY file long enough for the promised samples, which no
    // memory could hold: refused before allocating.
    CComtradeFile rec;
    QVERIFY(load(rec, Cfg(1, 0, "1\n1000,2000000000\n", "BINARY"), QByteArray()));
    QFile file(rec.m_datPath);
    if (!file.resize(qint64(2000000000) * 10))
        QSKIP("the file system cannot hold a sparse file of 20 GB");
    QVERIFY(!rec.ReadDatFile());
    QCOMPARE(rec.m_lastError, QStringLiteral("The record is too large to be held in memory"));
    QVERIFY(rec.m_analogs.at(0).m_raw.isEmpty());
    file.remove();
}

void TestDatFile::missingFile()
{
    CComtradeFile rec;
    QVERIFY(load(rec, Cfg(1, 0, "1\n1000,2\n", "ASCII"), "1,0,1\n2,0,1\n"));
    rec.m_datPath = m_dir->filePath(QStringLiteral("none.dat"));
    QVERIFY(!rec.ReadDatFile());
    QCOMPARE(rec.m_lastError, "Data File Open Failed: " + rec.m_datPath);
}

namespace {

// A record of one segment with the given channels filled by the test.
void MakeRecord(CComtradeFile& rec, int samples, int analogs, int digitals)
{
    rec.m_rateCount = 1;
    rec.m_sampleRates = {1000.0};
    rec.m_sampleCounts = {samples};
    for (int c = 0; c < analogs; ++c) {
        CAnaChannel ch;
        ch.m_name = QStringLiteral("A%1").arg(c + 1);
        ch.m_raw = QVector<int>(samples, 0);
        ch.m_valid = QBitArray(samples, true);
        rec.m_analogs << ch;
    }
    for (int c = 0; c < digitals; ++c) {
        CDgtChannel ch;
        ch.m_values = QByteArray(samples, '\0');
        rec.m_digitals << ch;
    }
    rec.m_sampleStamps.clear();
    for (int s = 0; s < samples; ++s)
        rec.m_sampleStamps << qint64(s) * 1000;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void TestDatFile::writerAsciiLine()
{
    CComtradeFile rec;
    MakeRecord(rec, 3, 1, 2);
    rec.m_analogs[0].m_raw = {5, -1234567, 99999};
    rec.m_digitals[0].m_values = QByteArray("\x01\x00\x02", 3);
    rec.m_digitals[1].m_values = QByteArray("\x00\xff\x01", 3);
    rec.m_sampleStamps = {0, 5000000000LL, -7};
    rec.m_isAscii = true;
    rec.m_datPath = m_dir->filePath(QStringLiteral("w.DAT"));
    QVERIFY(rec.WriteDatFile());
    // A stamp beyond 32 bits is written whole, as an ASCII file holds it.
    const QByteArray expected = QByteArray("     1,           0,     5,1,0\n")
        + "     2,  5000000000,-1234567,0,-1\n"
        + "     3,          -7, 99999,2,1\n";
    QCOMPARE(ReadAll(rec.m_datPath), expected);
}

void TestDatFile::writerBinaryLayout()
{
    CComtradeFile rec;
    MakeRecord(rec, 2, 3, 17);
    rec.m_analogs[0].m_raw = {1, -1};
    rec.m_analogs[2].m_raw = {32767, -32768};
    rec.m_digitals[16].m_values = QByteArray("\x01\x00", 2);
    rec.m_digitals[3].m_values = QByteArray("\x00\x02", 2);
    rec.m_isAscii = false;
    rec.m_datPath = m_dir->filePath(QStringLiteral("w.DAT"));
    QVERIFY(rec.WriteDatFile());
    const QByteArray expected = BinRecord(1, 0, {1, 0, 32767}, [] {
                                    QVector<int> s(17, 0);
                                    s[16] = 1;
                                    return s;
                                }())
        + BinRecord(2, 1000, {-1, 0, -32768}, [] {
              QVector<int> s(17, 0);
              s[3] = 1;
              return s;
          }());
    QCOMPARE(expected.size(), 2 * 18);
    QCOMPARE(ReadAll(rec.m_datPath), expected);
}

void TestDatFile::writerShortChannelAndInvalid()
{
    // A channel shorter than the record and a cleared validity bit write
    // "no value"; a status channel that is short writes 0; missing stamps
    // repeat the last one.
    for (bool ascii : {true, false}) {
        CComtradeFile rec;
        MakeRecord(rec, 3, 2, 1);
        rec.m_analogs[0].m_raw = {4, 5, 6};
        rec.m_analogs[0].m_valid.clearBit(1);
        rec.m_analogs[1].m_raw = {8};
        rec.m_analogs[1].m_valid = QBitArray(1, true);
        rec.m_digitals[0].m_values = QByteArray("\x01", 1);
        rec.m_sampleStamps = {10, 20};
        rec.m_isAscii = ascii;
        rec.m_datPath = m_dir->filePath(QStringLiteral("s.DAT"));
        QVERIFY(rec.WriteDatFile());
        const QByteArray expected = ascii
            ? QByteArray("     1,          10,     4,     8,1\n"
                         "     2,          20, 99999, 99999,0\n"
                         "     3,          20,     6, 99999,0\n")
            : BinRecord(1, 10, {4, 8}, {1}) + BinRecord(2, 20, {-32768, -32768}, {0})
                + BinRecord(3, 20, {6, -32768}, {0});
        QCOMPARE(ReadAll(rec.m_datPath), expected);
    }
}

void TestDatFile::writerRefusesWideBinaryValue()
{
    const QString path = m_dir->filePath(QStringLiteral("wide.DAT"));
    QVERIFY(m_dir->write(QStringLiteral("wide.DAT"), "old").size() > 0);
    CComtradeFile rec;
    MakeRecord(rec, 2, 1, 0);
    rec.m_analogs[0].m_name = QStringLiteral("Ia");
    rec.m_analogs[0].m_raw = {1, 40000};
    rec.m_isAscii = false;
    rec.m_datPath = path;
    QVERIFY(!rec.WriteDatFile());
    QCOMPARE(rec.m_lastError, QStringLiteral("Channel Ia, sample 2: the value 40000 does not fit a BINARY data file"));
    QCOMPARE(ReadAll(path), QByteArray("old")); // the old file is untouched
    // The same value written as ASCII is fine.
    rec.m_isAscii = true;
    QVERIFY(rec.WriteDatFile());
    QVERIFY(ReadAll(path).contains(" 40000"));
}

void TestDatFile::writerFailsOnBadPath()
{
    CComtradeFile rec;
    MakeRecord(rec, 1, 1, 0);
    rec.m_datPath = m_dir->filePath(QStringLiteral("no/such/dir/x.DAT"));
    QVERIFY(!rec.WriteDatFile());
    QCOMPARE(rec.m_lastError, "Data File Open Failed: " + rec.m_datPath);
    // A record without channels gives an empty file.
    CComtradeFile empty;
    empty.m_rateCount = 1;
    empty.m_sampleRates = {1000};
    empty.m_sampleCounts = {5};
    empty.m_datPath = m_dir->filePath(QStringLiteral("empty.DAT"));
    QVERIFY(empty.WriteDatFile());
    QCOMPARE(QFileInfo(empty.m_datPath).size(), qint64(0));
}

void TestDatFile::roundTripBothFormats()
{
    // Raw values and states survive ASCII -> BINARY -> ASCII; invalid
    // samples come back as valid "no value" markers in rate mode.
    CComtradeFile rec;
    MakeRecord(rec, 50, 2, 17);
    for (int s = 0; s < 50; ++s) {
        rec.m_analogs[0].m_raw[s] = int(std::lround(30000 * std::sin(s * 0.3)));
        rec.m_analogs[1].m_raw[s] = s * 600 - 15000;
        for (int c = 0; c < 17; ++c)
            rec.m_digitals[c].m_values[s] = char(((s + c) % 3) == 0);
    }
    rec.m_cfgPath = m_dir->filePath(QStringLiteral("rt.CFG"));
    rec.m_datPath = m_dir->filePath(QStringLiteral("rt.DAT"));
    for (bool ascii : {false, true}) {
        rec.m_isAscii = ascii;
        QVERIFY(rec.WriteCfgFile());
        QVERIFY(rec.WriteDatFile());
        CComtradeFile back;
        back.m_cfgPath = rec.m_cfgPath;
        back.m_datPath = rec.m_datPath;
        QVERIFY(back.ReadCfgFile());
        QCOMPARE(back.m_isAscii, ascii);
        QVERIFY(back.ReadDatFile());
        for (int c = 0; c < 2; ++c)
            QCOMPARE(back.m_analogs.at(c).m_raw, rec.m_analogs.at(c).m_raw);
        for (int c = 0; c < 17; ++c)
            QCOMPARE(back.m_digitals.at(c).m_values, rec.m_digitals.at(c).m_values);
        QCOMPARE(back.m_sampleStamps, rec.m_sampleStamps);
    }
}

QUILL_TEST_MAIN(TestDatFile)
#include "tst_datfile.moc"
