/*
 * Synthesises records with ValueAt and StateAt, hands them to CComtradeFile as a file or as a
 * block of memory, and recomputes the same formulas to check which value landed on which channel
 * and sample. Refusals are checked differently: MarkChannels fills a record with recognisable
 * leftovers, a Snapshot is taken, and after the failed call the record must equal that snapshot
 * apart from its error text. Tests that need a readable configuration file write the one from
 * CfgText; where none is needed, SetUpRecord sets the fields directly. The environment is a
 * singleton shared by the tests, so init has to run before each of them.
 */
#include <QtTest>

#include "ccomtradefile.h"
#include "cwavetoolenv.h"
#include "quilltest.h"
#include "wavelabel.h"

#include <cmath>
#include <functional>

// The readers of headerless binary records (whole record, chosen channels
// from a file or from memory), the opens of time-named data files and the
// whole-record variant that also loads the marks.
class TestOtherLoadersBinary : public QObject
{
    Q_OBJECT
private slots:
    void init();
    // QtTest pairs slots by name: the one ending in _data fills the table, and its partner then
    // runs once per row, fetching the columns by the same names and types.
    void stamps_data();
    void stamps();
    void decodeWholeRecord();
    void largeRecordAcrossBlocks();
    void wholeRecordRefused_data();
    void wholeRecordRefused();
    void shortFiles_data();
    void shortFiles();
    void selected();
    void selectedRefused_data();
    void selectedRefused();
    void selectedShortFile();
    void buffer_data();
    void buffer();
    void bufferRefused();
    void timeNamed_data();
    void timeNamed();
    void timeNamedRefused();
    void cfgAndTimeNamed();
    void variant_data();
    void variant();
    void variantFailures();

private:
    // Replaced in init, so files written for one row are not looked for in the next row's folder.
    QScopedPointer<QuillTest::WorkDir> m_dir;
};

namespace {

using ValueFn = std::function<int(int channel, int sample)>;

// Analogue value of channel c at sample s: spread over the whole 16-bit
// range, negatives included.
int ValueAt(int c, int s) { return int((c * 7919LL + s * 10007LL + 123) % 65536) - 32768; }
// Status state of channel d at sample s.
int StateAt(int d, int s) { return (s * 3 + d * 5) % 7 < 3 ? 1 : 0; }

// Headerless records: per sample A little-endian 16-bit values, then the
// status area of 2 * ceil(D / 16) bytes, channel d at bit d % 8 of byte d / 8.
QByteArray Headerless(int analogs, int digitals, int samples, const ValueFn& value = ValueAt,
                      const ValueFn& state = StateAt)
{
    QByteArray bytes;
    // Integer division rounds up to whole 16-bit words: 1 or 16 channels take 2 bytes, 17 take 2 *
    // ((17 + 15) / 16) = 4, and none take 0.
    const int statusBytes = 2 * ((digitals + 15) / 16);
    for (int s = 0; s < samples; ++s) {
        for (int c = 0; c < analogs; ++c) {
            // The conversion wraps negatives to two's complement, so -1 becomes 0xFFFF and -32768
            // becomes 0x8000. The low byte goes out first.
            const quint16 v = quint16(value(c, s));
            bytes += char(v & 0xFF);
            bytes += char(v >> 8);
        }
        QByteArray status(statusBytes, '\0');
        for (int d = 0; d < digitals; ++d) {
            // The bit is OR-ed in because eight channels share a byte. The cast to uchar keeps a
            // byte whose bit 7 is already set from being sign-extended before the OR.
            if (state(d, s))
                status[d / 8] = char(uchar(status[d / 8]) | (1u << (d % 8)));
        }
        bytes += status;
    }
    return bytes;
}

// A record as its configuration leaves it: channels numbered from 1, the
// segments, a configuration path.
void SetUpRecord(CComtradeFile& rec, int analogs, int digitals, const QVector<double>& rates,
                 const QVector<int>& counts)
{
    // Channel numbers and names start at 1 while the lists start at 0, so m_analogs.at(0) is U1
    // and is compared with ValueAt(0, s).
    for (int c = 1; c <= analogs; ++c) {
        CAnaChannel ch;
        ch.m_index = c;
        ch.m_name = QStringLiteral("U%1").arg(c);
        rec.m_analogs << ch;
    }
    for (int d = 1; d <= digitals; ++d) {
        CDgtChannel ch;
        ch.m_index = d;
        ch.m_name = QStringLiteral("D%1").arg(d);
        rec.m_digitals << ch;
    }
    // The counts are held apart from the lists. They agree here; wholeRecordRefused overwrites
    // them afterwards to make them disagree.
    rec.m_analogCount = analogs;
    rec.m_digitalCount = digitals;
    rec.m_totalChannels = analogs + digitals;
    // rates and counts describe the same segments, entry by entry, so callers must pass vectors of
    // equal length.
    rec.m_rateCount = rates.size();
    rec.m_sampleRates = rates;
    rec.m_sampleCounts = counts;
    rec.m_firstSampleOffset = 0;
    // No such file is written. A path that is not empty is what marks the record as configured;
    // the tests that clear it expect "No configuration file has been read".
    rec.m_cfgPath = QStringLiteral("read.cfg");
}

// A configuration file: analogs + digitals channels, one 1000 Hz segment
// of samples samples.
QByteArray CfgText(int analogs, int digitals, int samples)
{
    // The total on the second line must equal the two partial counts: 2 and 1 give "3,2A,1D". The
    // broken configurations in the later tests violate exactly this with "4,2A,1D".
    QByteArray cfg = "Station,3,1999\n" + QByteArray::number(analogs + digitals) + ","
        + QByteArray::number(analogs) + "A," + QByteArray::number(digitals) + "D\n";
    for (int c = 1; c <= analogs; ++c)
        cfg += QByteArray::number(c) + ",U" + QByteArray::number(c) + ",A,L1,V,1,0,0,-32768,32767,1,1,S\n";
    for (int d = 1; d <= digitals; ++d)
        cfg += QByteArray::number(d) + ",D" + QByteArray::number(d) + ",,,0\n";
    // The sample count must match the number of records the caller writes to the data file; with
    // fewer records there, the open is expected to fail.
    cfg += "50\n1\n1000," + QByteArray::number(samples) + "\n03/04/21,08:00:00.000\n03/04/21,08:00:00.000\nBINARY\n1\n";
    return cfg;
}

// The data file at path holds only `records` of the `expected` records.
QString EndsError(const QString& path, int records, int expected)
{
    return QStringLiteral("Data file %1: the data ends after record %2 of %3").arg(path).arg(records).arg(expected);
}

// What the refusing readers must leave as it was.
struct Snapshot
{
    // Qt containers are implicitly shared, so these copies are cheap, and a reader that later
    // writes to the record detaches from them. The snapshot therefore keeps the old values.
    explicit Snapshot(const CComtradeFile& rec)
        : datPath(rec.m_datPath),
          first(rec.m_firstSampleTime),
          trigger(rec.m_triggerTime),
          stamps(rec.m_sampleStamps),
          error(rec.m_lastError),
          analogs(rec.m_analogs.size()),
          digitals(rec.m_digitals.size())
    {
        // Samples are gathered per channel in list order, so values that moved from one channel to
        // another also show up as a difference.
        for (const CAnaChannel& ch : rec.m_analogs)
            raw << ch.m_raw;
        for (const CDgtChannel& ch : rec.m_digitals)
            states << ch.m_values;
    }
    // The same state with the refusal's text.
    Snapshot refusedWith(const QString& text) const
    {
        // Callers usually pass the record's own m_lastError, which makes the comparison of that
        // field trivially true. The text therefore needs its own QCOMPARE beside the snapshot
        // check.
        Snapshot copy = *this;
        copy.error = text;
        return copy;
    }
    // Covers only the fields copied above. The configuration path, the segments and the validity
    // bits are not among them, so a change there goes unnoticed by this comparison.
    bool operator==(const Snapshot& o) const
    {
        return datPath == o.datPath && first == o.first && trigger == o.trigger && stamps == o.stamps
            && error == o.error && analogs == o.analogs && digitals == o.digitals && raw == o.raw
            && states == o.states;
    }
    QString datPath;
    QDateTime first;
    QDateTime trigger;
    QVector<qint64> stamps;
    QString error;
    int analogs;
    int digitals;
    QList<QVector<int>> raw;
    QList<QByteArray> states;
};

// Fills the record's channels with something to tell them apart.
void MarkChannels(CComtradeFile& rec)
{
    // Every channel of a kind gets the same two values. They show whether a reader touched the
    // samples, not which channel is which.
    for (CAnaChannel& ch : rec.m_analogs)
        ch.m_raw = {42, 43};
    // The explicit length of 2 is needed: without it the array would end at the zero byte and hold
    // one state instead of two.
    for (CDgtChannel& ch : rec.m_digitals)
        ch.m_values = QByteArray("\x01\x00", 2);
    rec.m_sampleStamps = {7, 8};
    // This replaces the data path and the error text, so a test that sets either of them must do
    // so after calling MarkChannels.
    rec.m_datPath = QStringLiteral("earlier.dat");
    rec.m_firstSampleTime = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    rec.m_triggerTime = rec.m_firstSampleTime;
    rec.m_lastError = QStringLiteral("earlier");
}

QDateTime Utc(int y, int mo, int d, int h = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, 0), Qt::UTC);
}

} // namespace

// QtTest calls this before every test function and again before every data row, so each row starts
// with its own folder and the same environment settings.
void TestOtherLoadersBinary::init()
{
    m_dir.reset(new QuillTest::WorkDir);
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    // These settings live in the singleton and outlast a test. The stamps test changes
    // m_isEndStamp, and without this reset its last row would decide the value for the tests that
    // follow.
    env->m_dateOption = 0;
    env->m_extensive = false;
    env->m_baseCompute = false;
    env->m_isEndStamp = true;
}

// ---- stamps from the segments ----

void TestOtherLoadersBinary::stamps_data()
{
    // Rows come in pairs that differ only in endStamp and expect identical stamps, which is how
    // the independence from that setting is shown.
    QTest::addColumn<QVector<double>>("rates");
    QTest::addColumn<QVector<int>>("counts");
    QTest::addColumn<bool>("endStamp");
    QTest::addColumn<QVector<qint64>>("stamps");
    // Worked out by hand from the time base's rule, whatever the
    // environment's end-stamp choice: a segment of n samples at r Hz lasts
    // round(n x 1000 / r) ms and the next one starts there; local sample l
    // lies trunc(l x 1000000 / r) us into its segment.
    QTest::newRow("1000x3, 2000x2, end stamp") << QVector<double>{1000, 2000} << QVector<int>{3, 2} << true
                                               << QVector<qint64>{0, 1000, 2000, 3000, 3500};
    QTest::newRow("1000x3, 2000x2, no end stamp") << QVector<double>{1000, 2000} << QVector<int>{3, 2} << false
                                                  << QVector<qint64>{0, 1000, 2000, 3000, 3500};
    // 2 / 1200 s = 1.667 ms: the 600 Hz segment starts at 2 ms.
    QTest::newRow("1200x2, 600x2, end stamp") << QVector<double>{1200, 600} << QVector<int>{2, 2} << true
                                              << QVector<qint64>{0, 833, 2000, 2000 + 1666};
    QTest::newRow("1200x2, 600x2, no end stamp") << QVector<double>{1200, 600} << QVector<int>{2, 2} << false
                                                 << QVector<qint64>{0, 833, 2000, 2000 + 1666};
    // 1000000 / 1000.9 is 999.1 and twice that is 1998.2, cut to 999 and 1998. A rate cut to 1000
    // Hz would give 1000 and 2000 instead.
    QTest::newRow("rate with a fraction") << QVector<double>{1000.9} << QVector<int>{3}
                                          << true << QVector<qint64>{0, 999, 1998};
    QTest::newRow("0.5 Hz, 2 s apart") << QVector<double>{0.5} << QVector<int>{3} << true
                                       << QVector<qint64>{0, 2000000, 4000000};
    // The first segment lasts 2 ms, so the slow one starts at 2000 us and its second sample lies
    // 2000000 us later.
    QTest::newRow("1000 Hz then 0.5 Hz, no end stamp") << QVector<double>{1000, 0.5} << QVector<int>{2, 2} << false
                                                       << QVector<qint64>{0, 1000, 2000, 2002000};
    QTest::newRow("0.5 Hz then 1000 Hz, end stamp") << QVector<double>{0.5, 1000} << QVector<int>{1, 2} << true
                                                    << QVector<qint64>{0, 2000000, 2001000};
    QTest::newRow("0.5 Hz then 1000 Hz, no end stamp") << QVector<double>{0.5, 1000} << QVector<int>{1, 2} << false
                                                       << QVector<qint64>{0, 2000000, 2001000};
}

void TestOtherLoadersBinary::stamps()
{
    QFETCH(QVector<double>, rates);
    QFETCH(QVector<int>, counts);
    QFETCH(bool, endStamp);
    QFETCH(QVector<qint64>, stamps);
    // Set after init has run, so it overrides the default of true for this row.
    CWaveToolEnv::GetInstance()->m_isEndStamp = endStamp;
    CComtradeFile rec;
    SetUpRecord(rec, 1, 1, rates, counts);
    // SetUpRecord stores an offset of 0, so this must come after it. A negative value also shows
    // that the sign is kept in the shown times.
    rec.m_firstSampleOffset = -3;
    rec.m_datPath = m_dir->write("rec.dat", Headerless(1, 1, stamps.size()));
    QVERIFY(rec.ReadBinaryDatStream());
    QCOMPARE(rec.m_sampleStamps, stamps);
    QVector<qint64> times;
    // The shown time: the stamp rounded to whole ms, from the first
    // sample's offset.
    for (qint64 st : stamps)
        times << (st + 500) / 1000 - 3;
    QCOMPARE(rec.m_sampleTimes, times);
}

// ---- the whole record ----

void TestOtherLoadersBinary::decodeWholeRecord()
{
    // 3 analogue and 17 status channels: records of 6 + 4 bytes.
    const int samples = 6;
    // The first record is written by hand, so byte and bit order are checked against fixed bytes
    // and not only against Headerless, which could share a mistake with the reader.
    QByteArray first;
    first += QByteArray::fromHex("FFFF" "0080" "3412");  // -1, -32768, 0x1234
    // Bit 0 of byte 0 is channel 0, bit 7 of byte 1 is channel 15, and bit 0 of byte 2 is channel
    // 16, the first one in the second status word.
    first += QByteArray::fromHex("01" "80" "01" "00");   // status 0, 15, 16
    // Dropping the first 10 bytes removes exactly record 0, so the remaining records still carry
    // the formula's values for samples 1 to 5.
    QByteArray rest = Headerless(3, 17, samples).mid(10);
    QCOMPARE(rest.size(), 10 * (samples - 1));
    CComtradeFile rec;
    SetUpRecord(rec, 3, 17, {1000.0}, {samples});
    rec.m_datPath = m_dir->write("rec.dat", first + rest);
    // A successful read does not clear an earlier error text, so callers must judge success by the
    // return value.
    rec.m_lastError = QStringLiteral("kept");
    QVERIFY(rec.ReadBinaryDatStream());
    QCOMPARE(rec.m_lastError, QStringLiteral("kept"));

    QCOMPARE(rec.m_analogs.at(0).m_raw.at(0), -1);
    QCOMPARE(rec.m_analogs.at(1).m_raw.at(0), -32768);
    QCOMPARE(rec.m_analogs.at(2).m_raw.at(0), 0x1234);
    // All 17 states are compared, so a set bit that also leaked into a neighbouring channel would
    // be caught.
    for (int d = 0; d < 17; ++d)
        QCOMPARE(int(rec.m_digitals.at(d).m_values.at(0)), (d == 0 || d == 15 || d == 16) ? 1 : 0);
    for (int s = 1; s < samples; ++s) {
        for (int c = 0; c < 3; ++c)
            QCOMPARE(rec.m_analogs.at(c).m_raw.at(s), ValueAt(c, s));
        for (int d = 0; d < 17; ++d)
            QCOMPARE(int(rec.m_digitals.at(d).m_values.at(s)), StateAt(d, s));
    }
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(rec.m_analogs.at(c).m_raw.size(), samples);
        QCOMPARE(rec.m_analogs.at(c).m_valid, QBitArray(samples, true)); // -32768 too
    }
    // The expected maximum is 10.0 for each channel, although raw values as large as 0x1234 have
    // just been read.
    QCOMPARE(rec.m_analogMax, QVector<double>(3, 10.0));
    QCOMPARE(rec.m_sampleStamps.size(), samples);
}

void TestOtherLoadersBinary::largeRecordAcrossBlocks()
{
    // Enough records that the file is read, and the records decoded, in
    // several pieces; every value must land on its own sample.
    const int samples = 300001;
    const QByteArray bytes = Headerless(3, 17, samples);
    CComtradeFile rec;
    SetUpRecord(rec, 3, 17, {4000.0, 1000.0}, {200000, samples - 200000});
    rec.m_datPath = m_dir->write("big.dat", bytes);
    QVERIFY(rec.ReadBinaryDatStream());

    // The same bytes go through the memory reader with a record that has fewer channels than the
    // data, so both decoding paths are checked against one input.
    CComtradeFile fromMemory;
    SetUpRecord(fromMemory, 2, 2, {4000.0, 1000.0}, {200000, samples - 200000});
    // These totals describe the layout of the data, from which the record size follows. They are
    // not the channel counts of the receiving record.
    int analogTotal = 3;
    int digitalTotal = 17;
    // Selections are positions starting at 1, in the order of the receiving channels: {3, 2} puts
    // data channel index 2 into m_analogs.at(0) and index 1 into at(1); {17, 9} picks status
    // indices 16 and 8.
    QVERIFY(fromMemory.ReadDatFromBuffer(bytes.constData(), bytes.size(), &analogTotal, &digitalTotal, {3, 2},
                                         {17, 9}));
    // Mismatches are counted and compared once, because a QCOMPARE for each of the 24 values of
    // 300001 samples would be slow.
    int wrong = 0;
    for (int s = 0; s < samples; ++s) {
        for (int c = 0; c < 3; ++c)
            wrong += rec.m_analogs.at(c).m_raw.at(s) != ValueAt(c, s);
        for (int d = 0; d < 17; ++d)
            wrong += rec.m_digitals.at(d).m_values.at(s) != StateAt(d, s);
        wrong += fromMemory.m_analogs.at(0).m_raw.at(s) != ValueAt(2, s);
        wrong += fromMemory.m_analogs.at(1).m_raw.at(s) != ValueAt(1, s);
        wrong += fromMemory.m_digitals.at(0).m_values.at(s) != StateAt(16, s);
        wrong += fromMemory.m_digitals.at(1).m_values.at(s) != StateAt(8, s);
    }
    QCOMPARE(wrong, 0);
    QCOMPARE(fromMemory.m_analogs.at(0).m_valid.count(true), samples);
    // The first segment's 200000 samples 250 us apart last 50 s; the next
    // segment starts there, its samples 1 ms apart.
    QCOMPARE(rec.m_sampleStamps.at(200000), qint64(200000) * 250);
    QCOMPARE(rec.m_sampleStamps.at(200001), qint64(200000) * 250 + 1000);
    QCOMPARE(rec.m_sampleStamps.last(), qint64(200000) * 250 + qint64(samples - 1 - 200000) * 1000);
}

void TestOtherLoadersBinary::wholeRecordRefused_data()
{
    // The record set up for these rows has two analogue channels and one status channel in its
    // lists; the first two columns replace only the stored counts.
    QTest::addColumn<int>("analogCount");
    QTest::addColumn<int>("digitalCount");
    QTest::addColumn<QVector<int>>("counts");
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<QString>("error");
    const QString counts = QStringLiteral("Channel Count Error");
    QTest::newRow("no samples") << 2 << 1 << QVector<int>{0} << true << "The record has no samples";
    // The two counts add up to 4, which would pass as a total, so each segment's count has to be
    // looked at by itself.
    QTest::newRow("negative count") << 2 << 1 << QVector<int>{5, -1} << true << "Sample Count Error";
    QTest::newRow("no channels") << 0 << 0 << QVector<int>{4} << true << "The record has no channels";
    QTest::newRow("more analogue channels than the list") << 3 << 1 << QVector<int>{4} << true << counts;
    QTest::newRow("more status channels than the list") << 2 << 2 << QVector<int>{4} << true << counts;
    QTest::newRow("negative count of channels") << -1 << 2 << QVector<int>{4} << true << counts;
    // The placeholder is filled with the data path when the row runs.
    QTest::newRow("no file") << 2 << 1 << QVector<int>{4} << false << "Data File Open Failed: %1";
}

void TestOtherLoadersBinary::wholeRecordRefused()
{
    QFETCH(int, analogCount);
    QFETCH(int, digitalCount);
    QFETCH(QVector<int>, counts);
    QFETCH(bool, fileThere);
    CComtradeFile rec;
    // One rate per count keeps the two vectors equally long, so a row fails for its counts and not
    // for a missing rate.
    SetUpRecord(rec, 2, 1, QVector<double>(counts.size(), 1000.0), counts);
    rec.m_analogCount = analogCount;
    rec.m_digitalCount = digitalCount;
    // Must precede the next assignment, since it sets m_datPath to a placeholder name itself.
    MarkChannels(rec);
    rec.m_datPath = fileThere ? m_dir->write("rec.dat", Headerless(2, 1, 10)) : m_dir->filePath("none.dat");
    // Taken after m_datPath has its final value; a snapshot taken earlier would differ from the
    // record even if the reader changed nothing.
    const Snapshot before(rec);
    QVERIFY(!rec.ReadBinaryDatStream());
    QFETCH(QString, error);
    // For texts without a placeholder, arg returns the string unchanged and merely prints a
    // warning.
    QCOMPARE(rec.m_lastError, error.arg(rec.m_datPath));
    QVERIFY(Snapshot(rec) == before.refusedWith(rec.m_lastError));
}

void TestOtherLoadersBinary::shortFiles_data()
{
    QTest::addColumn<int>("bytes"); // of the file; records are 2 * 2 + 2 bytes
    // Number, from 1, of the first record that is not complete in the file, or 0 if all five are
    // there. 27 bytes hold four whole records of 6, so record 5 is missing.
    QTest::addColumn<int>("missing");
    const int rs = 6;
    QTest::newRow("one record short") << 4 * rs << 5;
    QTest::newRow("half a last record") << 5 * rs - 3 << 5;
    QTest::newRow("one byte short") << 5 * rs - 1 << 5;
    QTest::newRow("empty") << 0 << 1;
    QTest::newRow("one byte") << 1 << 1;
    QTest::newRow("exact") << 5 * rs << 0;
    QTest::newRow("longer: the rest is not read") << 7 * rs + 1 << 0;
}

void TestOtherLoadersBinary::shortFiles()
{
    QFETCH(int, bytes);
    QFETCH(int, missing);
    CComtradeFile rec;
    // The five samples are spread over two segments, so the file length has to be checked against
    // the sum of the counts, not against one segment.
    SetUpRecord(rec, 2, 3, {1000.0, 2000.0}, {3, 2});
    MarkChannels(rec);
    // Clears the text left by MarkChannels, so that the success rows can expect an empty error.
    rec.m_lastError.clear();
    // Eight records are 48 bytes, enough for the longest row of 43 bytes.
    const QByteArray all = Headerless(2, 3, 8);
    rec.m_datPath = m_dir->write("rec.dat", all.left(bytes));
    QCOMPARE(rec.ReadBinaryDatStream(), missing == 0);
    if (missing) {
        // The message names the last whole record, one less than the missing one: an empty file
        // ends after record 0 of 5.
        QCOMPARE(rec.m_lastError, EndsError(rec.m_datPath, missing - 1, 5));
        // Refused before anything was read.
        QCOMPARE(rec.m_analogs.at(0).m_raw, (QVector<int>{42, 43}));
        return;
    }
    QCOMPARE(rec.m_lastError, QString());
    for (int s = 0; s < 5; ++s) {
        QCOMPARE(rec.m_analogs.at(1).m_raw.at(s), ValueAt(1, s));
        QCOMPARE(int(rec.m_digitals.at(2).m_values.at(s)), StateAt(2, s));
    }
    QCOMPARE(rec.m_analogs.at(1).m_raw.size(), 5);
}

// ---- chosen channels from a time-named file ----

void TestOtherLoadersBinary::selected()
{
    // Records of 3 analogue and 16 status channels; the record takes
    // analogue positions 3 and 1 and status positions 2 and 40.
    const int samples = 5;
    CComtradeFile rec;
    SetUpRecord(rec, 2, 3, {1000.0}, {samples});
    // Zero is stored so that the preparation step leaves a visible trace, checked at the end.
    rec.m_lineFreq = 0.0;
    // The name is the time: 115200 less 28800 seconds, eight hours, is 86400, which is midnight
    // UTC on 2 January 1970.
    const QString path = m_dir->write("115200", Headerless(3, 16, samples));
    int analogTotal = 3;
    int digitalTotal = 16;
    // Status position 40 lies past the 16 channels in the file. It is not refused; that channel
    // reads as 0 throughout, unlike an analogue position past the total, which selectedRefused
    // expects to fail.
    QVERIFY(rec.ReadDatSelected(path, &analogTotal, &digitalTotal, {3, 1}, {2, 40}));
    QCOMPARE(rec.m_datPath, path);
    QCOMPARE(rec.m_firstSampleTime.toUTC(), Utc(1970, 1, 2));
    QCOMPARE(rec.m_triggerTime.toUTC(), Utc(1970, 1, 2));
    for (int s = 0; s < samples; ++s) {
        QCOMPARE(rec.m_analogs.at(0).m_raw.at(s), ValueAt(2, s));
        QCOMPARE(rec.m_analogs.at(1).m_raw.at(s), ValueAt(0, s));
        QCOMPARE(int(rec.m_digitals.at(0).m_values.at(s)), StateAt(1, s));
        QCOMPARE(int(rec.m_digitals.at(1).m_values.at(s)), 0);
    }
    // The third status channel is no target and keeps what it had.
    QCOMPARE(rec.m_digitals.at(2).m_values, QByteArray());
    QCOMPARE(rec.m_sampleStamps, (QVector<qint64>{0, 1000, 2000, 3000, 4000}));
    // The preparation ran: a line frequency of 0 became 50 Hz.
    QCOMPARE(rec.m_lineFreq, 50.0);
}

void TestOtherLoadersBinary::selectedRefused_data()
{
    QTest::addColumn<int>("analogTotal");
    QTest::addColumn<int>("digitalTotal");
    QTest::addColumn<QList<int>>("analogs");
    QTest::addColumn<QList<int>>("digitals");
    QTest::addColumn<bool>("cfgPath");
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<QString>("error");
    const QString selection = QStringLiteral("The channel selection does not fit the record");
    QTest::newRow("analogue entry 0") << 3 << 16 << QList<int>{0} << QList<int>{} << true << true << selection;
    QTest::newRow("analogue entry past the total")
        << 3 << 16 << QList<int>{4} << QList<int>{} << true << true << selection;
    QTest::newRow("negative analogue entry") << 3 << 16 << QList<int>{-2} << QList<int>{} << true << true << selection;
    QTest::newRow("status entry 0") << 3 << 16 << QList<int>{1} << QList<int>{0} << true << true << selection;
    // The record below has two analogue and three status channels, so three entries here and four
    // in the next row are one too many, although each position exists in the data.
    QTest::newRow("more analogue entries than channels")
        << 3 << 16 << QList<int>{1, 2, 3} << QList<int>{} << true << true << selection;
    QTest::newRow("more status entries than channels")
        << 3 << 16 << QList<int>{} << QList<int>{1, 2, 3, 4} << true << true << selection;
    QTest::newRow("record size 0") << 0 << 0 << QList<int>{} << QList<int>{} << true << true << selection;
    QTest::newRow("negative total") << -1 << 16 << QList<int>{} << QList<int>{1} << true << true << selection;
    QTest::newRow("no configuration path")
        << 3 << 16 << QList<int>{1} << QList<int>{1} << false << true << "No configuration file has been read";
    QTest::newRow("no file") << 3 << 16 << QList<int>{1} << QList<int>{1} << true << false << "Data File Open Failed: %1";
}

void TestOtherLoadersBinary::selectedRefused()
{
    QFETCH(int, analogTotal);
    QFETCH(int, digitalTotal);
    QFETCH(QList<int>, analogs);
    QFETCH(QList<int>, digitals);
    QFETCH(bool, cfgPath);
    QFETCH(bool, fileThere);
    CComtradeFile rec;
    SetUpRecord(rec, 2, 3, {1000.0}, {4});
    if (!cfgPath)
        rec.m_cfgPath.clear();
    MarkChannels(rec);
    const QString path = fileThere ? m_dir->write("28800", Headerless(3, 16, 4)) : m_dir->filePath("28800");
    // The snapshot keeps the placeholder data path, so a refused read must not store the path it
    // was given.
    const Snapshot before(rec);
    QFETCH(QString, error);
    QVERIFY(!rec.ReadDatSelected(path, &analogTotal, &digitalTotal, analogs, digitals));
    QCOMPARE(rec.m_lastError, error.arg(path));
    QVERIFY(Snapshot(rec) == before.refusedWith(rec.m_lastError));
    // The same selection from memory is refused alike.
    const QByteArray bytes = Headerless(3, 16, 40);
    // The missing-file row has a valid selection and means nothing to the memory reader, so its
    // result is ignored there. The call still runs, because it stands on the left of the operator.
    QVERIFY(!rec.ReadDatFromBuffer(bytes.constData(), bytes.size(), &analogTotal, &digitalTotal, analogs, digitals)
            || !fileThere);
    if (fileThere)
        QVERIFY(Snapshot(rec) == before.refusedWith(error));
}

void TestOtherLoadersBinary::selectedShortFile()
{
    CComtradeFile rec;
    SetUpRecord(rec, 1, 1, {1000.0}, {6});
    int analogTotal = 2;
    int digitalTotal = 1;
    // 32 bytes: five whole records of 6 and two bytes of the sixth, which must not count as a
    // record.
    const QString path = m_dir->write("60", Headerless(2, 1, 6).left(5 * 6 + 2));
    QVERIFY(!rec.ReadDatSelected(path, &analogTotal, &digitalTotal, {2}, {1}));
    QCOMPARE(rec.m_lastError, EndsError(path, 5, 6));
    // The same record is reused after the refusal, so the first failure must not prevent the
    // second read from reporting its own path and count.
    const QString empty = m_dir->write("61", QByteArray());
    QVERIFY(!rec.ReadDatSelected(empty, &analogTotal, &digitalTotal, {2}, {1}));
    QCOMPARE(rec.m_lastError, EndsError(empty, 0, 6));
}

// ---- chosen channels from memory ----

void TestOtherLoadersBinary::buffer_data()
{
    QTest::addColumn<int>("samples"); // the segments' count
    QTest::addColumn<int>("bytes");   // records of 2 * 2 + 2 bytes
    QTest::addColumn<bool>("ok");
    // Records expected to be read: the whole ones in the data, limited by the segments' count. 149
    // / 6 gives 24, while 144 bytes with 10 samples give 10.
    QTest::addColumn<int>("decoded");
    QTest::newRow("143 bytes") << 30 << 143 << false << 0;
    QTest::newRow("144 bytes: 24 records") << 30 << 144 << true << 24;
    QTest::newRow("149 bytes: 24 whole records") << 30 << 149 << true << 24;
    QTest::newRow("more records than samples") << 10 << 144 << true << 10;
    QTest::newRow("exactly the samples") << 25 << 150 << true << 25;
}

void TestOtherLoadersBinary::buffer()
{
    QFETCH(int, samples);
    QFETCH(int, bytes);
    QFETCH(bool, ok);
    QFETCH(int, decoded);
    CComtradeFile rec;
    SetUpRecord(rec, 1, 2, {1000.0}, {samples});
    MarkChannels(rec);
    const Snapshot before(rec);
    const QByteArray data = Headerless(2, 16, 40).left(bytes);
    int analogTotal = 2;
    int digitalTotal = 16;
    // The memory reader has no file name to take a time from, so it uses the clock. Reading the
    // clock before and after the call bounds the value without fixing it.
    const QDateTime start = QDateTime::currentDateTime();
    QCOMPARE(rec.ReadDatFromBuffer(data.constData(), data.size(), &analogTotal, &digitalTotal, {2}, {16, 1}), ok);
    const QDateTime end = QDateTime::currentDateTime();
    if (!ok) {
        // 24 records of 2 * 2 + 16 / 8 bytes are the least.
        QCOMPARE(rec.m_lastError, QStringLiteral("The data holds %1 bytes, fewer than the 144 needed").arg(bytes));
        QVERIFY(Snapshot(rec) == before.refusedWith(rec.m_lastError));
        return;
    }
    QVERIFY(rec.m_firstSampleTime >= start && rec.m_firstSampleTime <= end);
    QCOMPARE(rec.m_triggerTime, rec.m_firstSampleTime);
    // Data from memory leaves the path of the earlier data file in place.
    QCOMPARE(rec.m_datPath, QStringLiteral("earlier.dat"));
    const CAnaChannel& a = rec.m_analogs.at(0);
    QCOMPARE(a.m_raw.size(), samples);
    // When the data runs out early, the arrays still have the full length: with 30 samples and 24
    // records, samples 24 to 29 hold 0 and are marked invalid.
    for (int s = 0; s < samples; ++s) {
        const bool read = s < decoded;
        QCOMPARE(a.m_raw.at(s), read ? ValueAt(1, s) : 0);
        QCOMPARE(a.m_valid.testBit(s), read);
        QCOMPARE(int(rec.m_digitals.at(0).m_values.at(s)), read ? StateAt(15, s) : 0);
        QCOMPARE(int(rec.m_digitals.at(1).m_values.at(s)), read ? StateAt(0, s) : 0);
    }
    QCOMPARE(rec.m_sampleStamps.size(), samples);
    // Stamps follow from the segments and not from the data, so they cover the samples without
    // data as well.
    QCOMPARE(rec.m_sampleStamps.last(), qint64(samples - 1) * 1000);
}

void TestOtherLoadersBinary::bufferRefused()
{
    CComtradeFile rec;
    SetUpRecord(rec, 1, 1, {1000.0}, {4});
    MarkChannels(rec);
    const Snapshot before(rec);
    // Far more than any least length here, so the refusals that pass this whole block have another
    // cause than size.
    const QByteArray data(1000, '\x11');
    const QString selection = QStringLiteral("The channel selection does not fit the record");
    // 24 records of 2 * 1 + 1 / 8 bytes are the least.
    const QString tooShort = QStringLiteral("The data holds %1 bytes, fewer than the 48 needed");
    int zero = 0;
    int zero2 = 0;
    QVERIFY(!rec.ReadDatFromBuffer(data.constData(), data.size(), &zero, &zero2, {}, {}));
    QCOMPARE(rec.m_lastError, selection);
    int analogTotal = 1;
    int digitalTotal = 1;
    // A null pointer counts as 0 bytes whatever length is passed, and that 0 is what the message
    // reports; a negative length is reported as given.
    QVERIFY(!rec.ReadDatFromBuffer(nullptr, 1000, &analogTotal, &digitalTotal, {1}, {1}));
    QCOMPARE(rec.m_lastError, tooShort.arg(0));
    QVERIFY(!rec.ReadDatFromBuffer(data.constData(), -5, &analogTotal, &digitalTotal, {1}, {1}));
    QCOMPARE(rec.m_lastError, tooShort.arg(-5));
    // A null pointer for a total is refused like a selection that does not fit.
    QVERIFY(!rec.ReadDatFromBuffer(data.constData(), data.size(), nullptr, &digitalTotal, {1}, {1}));
    QCOMPARE(rec.m_lastError, selection);
    // Snapshot does not hold this path, so clearing it here does not disturb the final comparison.
    rec.m_cfgPath.clear();
    QVERIFY(!rec.ReadDatFromBuffer(data.constData(), data.size(), &analogTotal, &digitalTotal, {1}, {1}));
    QCOMPARE(rec.m_lastError, QStringLiteral("No configuration file has been read"));
    // One comparison at the end covers all five refusals, since a change made by an earlier one
    // would still be there.
    QVERIFY(Snapshot(rec) == before.refusedWith(rec.m_lastError));
}

// ---- time-named data files ----

void TestOtherLoadersBinary::timeNamed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("named"); // false: the configuration's times stay
    // Expected seconds since the epoch: the number in the name less 28800. It is not looked at in
    // rows where named is false.
    QTest::addColumn<qint64>("secs");
    QTest::newRow("115200") << "115200" << true << qint64(86400);
    QTest::newRow("28800") << "28800" << true << qint64(0);
    QTest::newRow("0") << "0" << true << qint64(-28800);
    QTest::newRow("leading zeros") << "0028800" << true << qint64(0);
    // 4294967295 does not fit a signed 32-bit integer, so the name has to be parsed and the shift
    // subtracted in 64 bits.
    QTest::newRow("past 32 bits") << "4294967295" << true << qint64(4294967295LL - 28800);
    // From here on the names contain something other than digits. The open still succeeds and
    // reads the samples; only the times are left alone.
    QTest::newRow("abc") << "abc" << false << qint64(0);
    QTest::newRow("with an ending") << "115200.dat" << false << qint64(0);
    QTest::newRow("signed") << "-5" << false << qint64(0);
}

void TestOtherLoadersBinary::timeNamed()
{
    QFETCH(QString, name);
    QFETCH(bool, named);
    QFETCH(qint64, secs);
    const QString cfg = m_dir->write("rec.cfg", CfgText(2, 1, 4));
    const QString dat = m_dir->write(name, Headerless(2, 1, 4));
    CComtradeFile rec;
    // The configuration has to be read first, because it supplies the channels and segments that
    // the data file lacks. Its time is checked now so that the later change can be told apart from
    // it.
    QVERIFY(rec.SetCfgPath(cfg));
    // 03/04/21 in a 1999 record: 3 April.
    const QDateTime cfgTime(QDate(2021, 4, 3), QTime(8, 0), Qt::UTC);
    QCOMPARE(rec.m_firstSampleTime, cfgTime);
    QVERIFY2(rec.OpenTimeNamedDat(dat), qPrintable(rec.m_lastError));
    QCOMPARE(rec.m_datPath, dat);
    if (named) {
        // Seconds since the epoch do not depend on the time zone the value is expressed in.
        QCOMPARE(rec.m_firstSampleTime.toSecsSinceEpoch(), secs);
        QCOMPARE(rec.m_triggerTime.toSecsSinceEpoch(), secs);
    } else {
        QCOMPARE(rec.m_firstSampleTime, cfgTime);
        QCOMPARE(rec.m_triggerTime, cfgTime);
    }
    for (int s = 0; s < 4; ++s) {
        QCOMPARE(rec.m_analogs.at(1).m_raw.at(s), ValueAt(1, s));
        QCOMPARE(int(rec.m_digitals.at(0).m_values.at(s)), StateAt(0, s));
    }
}

void TestOtherLoadersBinary::timeNamedRefused()
{
    // The worked dates.
    QCOMPARE(QDateTime::fromSecsSinceEpoch(86400).toUTC(), Utc(1970, 1, 2));
    QCOMPARE(QDateTime::fromSecsSinceEpoch(-28800).toUTC(), Utc(1969, 12, 31, 16));

    const QString dat = m_dir->write("115200", Headerless(2, 1, 4));
    CComtradeFile rec;
    SetUpRecord(rec, 2, 1, {1000.0}, {4});
    // Without a configuration path the open is refused at once and the record stays as it was,
    // unlike the failed read further down, which empties it.
    rec.m_cfgPath.clear();
    MarkChannels(rec);
    const Snapshot before(rec);
    QVERIFY(!rec.OpenTimeNamedDat(dat));
    QCOMPARE(rec.m_lastError, QStringLiteral("No configuration file has been read"));
    QVERIFY(Snapshot(rec) == before.refusedWith(rec.m_lastError));

    // A failed read clears the record.
    const QString cfg = m_dir->write("rec.cfg", CfgText(2, 1, 4));
    // Three of the four records the configuration promises, with a valid time name, so the failure
    // comes from the length alone.
    const QString shortDat = m_dir->write("28800", Headerless(2, 1, 3));
    CComtradeFile other;
    QVERIFY(other.SetCfgPath(cfg));
    QVERIFY(!other.OpenTimeNamedDat(shortDat));
    QCOMPARE(other.m_lastError, EndsError(shortDat, 3, 4));
    QCOMPARE(other.m_analogs.size(), 0);
    QCOMPARE(other.m_cfgPath, QString());
    QCOMPARE(other.m_datPath, QString());
}

void TestOtherLoadersBinary::cfgAndTimeNamed()
{
    const QString cfg = m_dir->write("rec.cfg", CfgText(1, 2, 3));
    const QString dat = m_dir->write("115200", Headerless(1, 2, 3));
    CComtradeFile rec;
    // The data path comes first and the configuration path second.
    QVERIFY(rec.OpenCfgAndTimeNamedDat(dat, cfg));
    QCOMPARE(rec.m_stationName, QStringLiteral("Station"));
    QCOMPARE(rec.m_firstSampleTime.toUTC(), Utc(1970, 1, 2));
    QCOMPARE(rec.m_analogs.at(0).m_raw.at(2), ValueAt(0, 2));

    // A configuration that does not read: the data file is not read.
    const QString bad = m_dir->write("bad.cfg", "S,1\n4,2A,1D\n");
    CComtradeFile other;
    // Read from the fresh object, so the test does not depend on what the default time is.
    const QDateTime firstBefore = other.m_firstSampleTime;
    QVERIFY(!other.OpenCfgAndTimeNamedDat(dat, bad));
    QCOMPARE(other.m_lastError,
             QStringLiteral("Configuration file %1, line 2: Channel Count Error").arg(bad));
    QCOMPARE(other.m_datPath, QString());
    QCOMPARE(other.m_firstSampleTime, firstBefore);
    QCOMPARE(other.m_sampleStamps, QVector<qint64>());
}

// ---- the whole-record variant ----

void TestOtherLoadersBinary::variant_data()
{
    QTest::addColumn<QString>("datName");
    QTest::addColumn<QString>("labelBase"); // as the marks were saved
    // The expected base is in capitals and has lost one trailing .dat, whatever its case. An inner
    // .dat stays, and a name without that ending is kept whole.
    QTest::addColumn<QString>("baseName");
    // The marks are saved under "rec" while the base becomes "REC"; they must be found although
    // the case differs.
    QTest::newRow("rec.dat") << "rec.dat" << "rec" << "REC";
    QTest::newRow("Rec.Dat, marks REC") << "Rec.Dat" << "REC" << "REC";
    QTest::newRow("time-named") << "115200" << "115200" << "115200";
    QTest::newRow("only a trailing .DAT") << "a.dat.x.dat" << "A.DAT.X" << "A.DAT.X";
}

void TestOtherLoadersBinary::variant()
{
    QFETCH(QString, datName);
    QFETCH(QString, labelBase);
    QFETCH(QString, baseName);
    // Configuration and data go into different folders, so a reader that mixed up the two
    // arguments would not find its files.
    QDir(m_dir->path()).mkdir("cfgs");
    QDir(m_dir->path()).mkdir("Data");
    const QString cfgFolder = m_dir->filePath("cfgs");
    const QString datFolder = m_dir->filePath("Data");
    m_dir->write("cfgs/rec.cfg", CfgText(2, 3, 5));
    m_dir->write("Data/" + datName, Headerless(2, 3, 5));
    // Present so that the empty m_headerText checked below shows that the header is ignored, not
    // that it was absent.
    m_dir->write("Data/rec.HDR", "header\n");
    WAVELABEL mark;
    mark.m_channel = QStringLiteral("U1");
    mark.m_text = QStringLiteral("fault");
    mark.m_time = 12;
    // The same mark is saved twice on purpose: both must come back, so duplicates are not merged.
    QVERIFY(SaveLabelFile({mark, mark}, datFolder, labelBase));

    CComtradeFile rec;
    QVERIFY2(rec.OpenFileVariant(datFolder, datName, cfgFolder, QStringLiteral("rec.cfg")), qPrintable(rec.m_lastError));
    QCOMPARE(rec.m_folder, datFolder);
    QCOMPARE(rec.m_baseName, baseName);
    QCOMPARE(rec.m_cfgPath, cfgFolder + "/rec.cfg");
    QCOMPARE(rec.m_datPath, datFolder + "/" + datName);
    QCOMPARE(rec.m_lastError, QString());
    QCOMPARE(rec.m_headerText, QString()); // no header is read
    QCOMPARE(rec.m_labels.size(), 2);
    QCOMPARE(rec.m_labels.at(1).m_text, QStringLiteral("fault"));
    QCOMPARE(rec.m_labels.at(1).m_time, 12);
    for (int s = 0; s < 5; ++s) {
        QCOMPARE(rec.m_analogs.at(0).m_raw.at(s), ValueAt(0, s));
        QCOMPARE(rec.m_analogs.at(1).m_raw.at(s), ValueAt(1, s));
        for (int d = 0; d < 3; ++d)
            QCOMPARE(int(rec.m_digitals.at(d).m_values.at(s)), StateAt(d, s));
    }
}

void TestOtherLoadersBinary::variantFailures()
{
    const QString folder = m_dir->path();
    m_dir->write("good.cfg", CfgText(2, 1, 4));
    m_dir->write("bad.cfg", "S,1\n4,2A,1D\n");
    m_dir->write("rec.dat", Headerless(2, 1, 4));
    // 23 bytes hold three whole records of 6, and the last one lacks a byte, hence "record 3 of 4"
    // below.
    m_dir->write("short.dat", Headerless(2, 1, 4).left(4 * 6 - 1));

    // One object goes through four failures and then a success, so leftovers of a failed open
    // would show in a later step.
    CComtradeFile rec;
    rec.m_stationName = QStringLiteral("before");
    QVERIFY(!rec.OpenFileVariant(folder, QString(), folder, QStringLiteral("good.cfg")));
    // An empty data name is refused with its own message, although the configuration it comes with
    // is valid.
    QCOMPARE(rec.m_lastError, QStringLiteral("The Filename is Error!"));

    QVERIFY(!rec.OpenFileVariant(folder, QStringLiteral("rec.dat"), folder, QStringLiteral("bad.cfg")));
    QCOMPARE(rec.m_lastError, QStringLiteral("Configuration file %1/bad.cfg, line 2: Channel Count Error")
                                  .arg(folder));
    QCOMPARE(rec.m_analogs.size(), 0);
    QCOMPARE(rec.m_cfgPath, QString());
    QCOMPARE(rec.m_folder, QString());

    QVERIFY(!rec.OpenFileVariant(folder, QStringLiteral("short.dat"), folder, QStringLiteral("good.cfg")));
    // The configuration was read successfully here, so the empty channel list shows that a failure
    // in the data also discards what the configuration had set up.
    QCOMPARE(rec.m_lastError, EndsError(folder + "/short.dat", 3, 4));
    QCOMPARE(rec.m_analogs.size(), 0);
    QCOMPARE(rec.m_datPath, QString());

    QVERIFY(!rec.OpenFileVariant(folder, QStringLiteral("none.dat"), folder, QStringLiteral("good.cfg")));
    QCOMPARE(rec.m_analogs.size(), 0);

    // The open succeeds although no marks were saved for this record, so a missing mark file is no
    // error and gives an empty list.
    QVERIFY(rec.OpenFileVariant(folder, QStringLiteral("rec.dat"), folder, QStringLiteral("good.cfg")));
    QCOMPARE(rec.m_labels.size(), 0);
}

// The moc output is included after this line because a class with Q_OBJECT is defined in a source
// file; without it the class's meta-object code would be missing at link time.
QUILL_TEST_MAIN(TestOtherLoadersBinary)
#include "tst_otherloaders_binary.moc"
