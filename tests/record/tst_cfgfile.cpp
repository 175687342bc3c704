/*
 * Exercises CComtradeFile's reading and writing of a record's configuration file, comparing
 * fields, bytes and error texts. A reading test builds the text in memory, read() stores it in the
 * test's own folder and runs ReadCfgFile(), and the fields or m_lastError are then compared. The
 * writing tests fill or read a record, call WriteCfgFile() or a text builder, and compare the
 * output or read it back into a second record. The date order is a process-wide setting in
 * CWaveToolEnv, so init() has to put it back before a test runs. Expected line numbers in the
 * error rows depend on how many lines the shared heads and tails have.
 */
#include <QtTest>

#include "ccomtradefile.h"
#include "cwavetoolenv.h"
#include "quilltest.h"

// Reading and writing the configuration file of a record.
class TestCfgFile : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so rows share
    // neither files nor the date option.
    void init();
    void readsWholeFile();
    void failures_data();
    void failures();
    void channelLimits();
    void countLines_data();
    void countLines();
    void analogLineFields_data();
    void analogLineFields();
    void oldStatusLine();
    void stationLine();
    void rateLines_data();
    void rateLines();
    void timestampMode_data();
    void timestampMode();
    void dates_data();
    void dates();
    void datesByRevision_data();
    void datesByRevision();
    void fileTypeAndMultiplier_data();
    void fileTypeAndMultiplier();
    void writerText();
    void stationLineWritten_data();
    void stationLineWritten();
    void textBuilders();
    void writerRoundTrip();
    void writerFailsOnBadPath();

private:
    // Reads the text as a .CFG into rec; returns the reader's result.
    bool read(CComtradeFile& rec, const QByteArray& text);
    // Folder for the files of the running test; init() replaces it, which destroys the WorkDir
    // object of the test before.
    QScopedPointer<QuillTest::WorkDir> m_dir;
};

namespace {

// A configuration whose head (station, counts, channel lines) the caller
// gives; the tail is a valid one-rate ASCII tail.
QByteArray withTail(const QByteArray& head)
{
    return head + "50\n1\n1000,10\n01/02/20,10:00:00.000\n01/02/20,10:00:00.100\nASCII\n1\n";
}

const QByteArray kTwoChannels = "S,1,1999\n2,1A,1D\n1,Ia,A,L1,A,0.5,1,0,-100,100,600,5,S\n1,Trip,,,0\n";

} // namespace

void TestCfgFile::init()
{
    m_dir.reset(new QuillTest::WorkDir);
    // The singleton outlives a test, and dates() and datesByRevision() set the option to 1 in some
    // rows. Without this reset a later test would read ambiguous dates day first, whatever the
    // record's revision.
    CWaveToolEnv::GetInstance()->m_dateOption = 0;
}

// Only the path and the error text are set before reading; other fields keep what the caller put
// there. stationLine(), rateLines() and timestampMode() rely on that to see which old values a
// read keeps and which it replaces.
bool TestCfgFile::read(CComtradeFile& rec, const QByteArray& text)
{
    rec.m_cfgPath = m_dir->write(QStringLiteral("t.cfg"), text);
    // A record may be read twice in one test, so a message from an earlier read must not be taken
    // for one from this read.
    rec.m_lastError.clear();
    return rec.ReadCfgFile();
}

// One complete 1999 file with CRLF line ends. A line end that was not fully stripped would show in
// the last field of a line, such as the revision year or the PS letter.
void TestCfgFile::readsWholeFile()
{
    CComtradeFile rec;
    // The channel numbers have gaps (1, 7 and 1, 2, 9), so the index checks below tell numbers
    // taken from the file from numbers counted by position.
    const QByteArray text =
        "Station One,42,1999\r\n"
        "5,2A,3D\r\n"
        "1,Ua,A,Line1,kV,0.01,0.5,1.5,-32767,32767,1100,1,P\r\n"
        "7,Ia,A,Line1,A,0.002,0,0,-32000,32000,600,5,s\r\n"
        "1,Start,,Line1,0\r\n"
        "2,Trip A,A,Line1,1\r\n"
        "9,CB,,,0\r\n"
        "50\r\n"
        "2\r\n"
        "1200,600\r\n"
        "600,900\r\n"
        "03/04/21,12:34:56.789000\r\n"
        "03/04/21,12:34:56.889000\r\n"
        "BINARY\r\n"
        "0.5\r\n";
    QVERIFY(read(rec, text));
    QCOMPARE(rec.m_lastError, QString());
    QCOMPARE(rec.m_stationName, QStringLiteral("Station One"));
    QCOMPARE(rec.m_recDevId, 42);
    QCOMPARE(rec.m_revYear, QStringLiteral("1999"));
    QCOMPARE(rec.m_totalChannels, 5);
    QCOMPARE(rec.m_analogCount, 2);
    QCOMPARE(rec.m_digitalCount, 3);
    QCOMPARE(rec.m_analogs.size(), 2);
    QCOMPARE(rec.m_digitals.size(), 3);

    const CAnaChannel& ua = rec.m_analogs.at(0);
    QCOMPARE(ua.m_index, 1);
    QCOMPARE(ua.m_name, QStringLiteral("Ua"));
    QCOMPARE(ua.m_phase, QStringLiteral("A"));
    QCOMPARE(ua.m_circuit, QStringLiteral("Line1"));
    QCOMPARE(ua.m_fileUnit, QStringLiteral("kV"));
    QCOMPARE(ua.m_unit, QStringLiteral("V")); // secondary-side unit after reading
    QCOMPARE(ua.m_a, 0.01);
    QCOMPARE(ua.m_b, 0.5);
    QCOMPARE(ua.m_skew, 1.5);
    QCOMPARE(ua.m_min, -32767);
    QCOMPARE(ua.m_max, 32767);
    QCOMPARE(ua.m_primary, 1100.0);
    QCOMPARE(ua.m_secondary, 1.0);
    // The PS letter is stored as a number: P gives 1, and the lower-case s of the next channel
    // gives 2.
    QCOMPARE(int(ua.m_ps), 1);
    const CAnaChannel& ia = rec.m_analogs.at(1);
    QCOMPARE(ia.m_index, 7);
    QCOMPARE(ia.m_unit, QStringLiteral("A"));
    QCOMPARE(int(ia.m_ps), 2);

    QCOMPARE(rec.m_digitals.at(1).m_index, 2);
    QCOMPARE(rec.m_digitals.at(1).m_name, QStringLiteral("Trip A"));
    QCOMPARE(rec.m_digitals.at(1).m_phase, QStringLiteral("A"));
    QCOMPARE(int(rec.m_digitals.at(1).m_normalState), 1);
    QCOMPARE(rec.m_digitals.at(2).m_index, 9);

    QCOMPARE(rec.m_lineFreq, 50.0);
    QCOMPARE(rec.m_rateCount, 2);
    QCOMPARE(rec.m_sampleRates, (QVector<double>{1200, 600}));
    QCOMPARE(rec.m_sampleCounts, (QVector<int>{600, 900}));
    // The end samples rise from 600 to 900, so they are taken as counted from the start of the
    // record: the second segment holds 300 samples, not 900.
    QVERIFY(rec.m_cumulativeEndSamples);
    QVERIFY(!rec.m_byTimestamp);
    // A 1999 record writes the day first: 3 April.
    QCOMPARE(rec.m_firstSampleTime, QDateTime(QDate(2021, 4, 3), QTime(12, 34, 56, 789), Qt::UTC));
    QCOMPARE(rec.m_triggerTime, QDateTime(QDate(2021, 4, 3), QTime(12, 34, 56, 889), Qt::UTC));
    // Milliseconds from the trigger to the first sample: 56.789 s minus 56.889 s is -100, negative
    // because recording starts before the trigger.
    QCOMPARE(rec.m_firstSampleOffset, -100);
    QCOMPARE(rec.m_showAttr.m_lineBTime, -100.0);
    QCOMPARE(rec.m_showAttr.m_lineBSample, 0.0);
    QVERIFY(!rec.m_isAscii);
    QCOMPARE(rec.m_timeMult, 0.5);
    QCOMPARE(rec.m_cfgLine, 15);
}

// Each row holds a broken file and the exact message expected. Line numbers start at 1 and count
// empty lines too, so they match what a text editor shows.
void TestCfgFile::failures_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");
    // The path is unknown until the file is written, so {cfg} stands in for it and failures()
    // fills it in. It is not a %n marker, because arg() would then take part in replacing it.
    const QString line = QStringLiteral("Configuration file {cfg}, line %1: ");
    QTest::newRow("count mismatch after an empty line")
        << QByteArray("S,1,1999\n\n3,1A,1D\n") << line.arg(3) + "Channel Count Error";
    // The 4 has neither A nor D behind it. 4 + 2 would give the stated 6, so the row shows that a
    // number without its letter is not accepted as a count.
    QTest::newRow("field without letter") << QByteArray("S,1\n6,4,2D\n") << line.arg(2) + "Channel Count Error";
    // -2 + 6 equals the stated 4, so comparing the sum alone would let this through; the sign of
    // each count matters as well.
    QTest::newRow("negative counts adding up")
        << QByteArray("S,1\n4,-2A,6D\n") << line.arg(2) + "Channel Count Error";
    QTest::newRow("both negative") << QByteArray("S,1\n-4,-2A,-2D\n") << line.arg(2) + "Channel Count Error";
    // 2147483647 + 2147483647 is 4294967294, which wraps to -2 in 32 bits and would then match the
    // stated total. The row fails if the check is done in plain int arithmetic.
    QTest::newRow("counts overflowing int")
        << QByteArray("S,1\n-2,2147483647A,2147483647D\n") << line.arg(2) + "Channel Count Error";
    // The sum is right here, so the line passes the sum check and is stopped by the limit.
    // channelLimits() covers the other side, where 2048 of each kind are accepted.
    QTest::newRow("2049 analogues")
        << QByteArray("S,1\n2049,2049A,0D\n") << line.arg(2) + "Channel Count Over Limited(2048A,2048D)!";
    QTest::newRow("2049 status")
        << QByteArray("S,1\n2049,0A,2049D\n") << line.arg(2) + "Channel Count Over Limited(2048A,2048D)!";
    // The 2013 layout's types are named; any other text is a format error.
    const QByteArray beforeType =
        "S,1\n1,1A,0D\n1,x\n50\n1\n1000,10\n01/02/20,10:00:00.000\n\n01/02/20,10:00:00.000\n";
    QTest::newRow("file type FLOAT32")
        << beforeType + "FLOAT32\n" << line.arg(10) + "unsupported data file type FLOAT32";
    // Blanks around the type are dropped and case is ignored when it is recognised, but the
    // message quotes it in the case the file used.
    QTest::newRow("file type BINARY32")
        << beforeType + " binary32 \n" << line.arg(10) + "unsupported data file type binary32";
    QTest::newRow("file type TEXT") << beforeType + "TEXT\n" << line.arg(10) + "Format Error!";
    QTest::newRow("end sample beyond int")
        << withTail("S,1\n1,1A\n1,x\n").replace("1000,10", "1000,2147483648")
        << line.arg(6) + "Sample Count Error";
    // Equal end samples may count from the start (the segments after the
    // first left empty): 2147483647 samples in all, a count a record can
    // hold, so the reader goes on to the date lines.
    QTest::newRow("equal end samples summing beyond int")
        << QByteArray("S,1\n1,1A\n1,x\n50\n2\n1000,2147483647\n2000,2147483647\n")
        << line.arg(8) + "Unexpected End of File";
    // The third value, 1, is below the second, so the values are counts per segment and have to be
    // added. 2000000000 + 2000000000 passes the int limit at the second rate line, and that line,
    // 7, is the one named.
    QTest::newRow("per-segment total beyond int")
        << QByteArray("S,1\n1,1A\n1,x\n50\n3\n1000,2000000000\n2000,2000000000\n3000,1\n"
                      "01/02/20,10:00:00.000\n01/02/20,10:00:00.000\nASCII\n")
        << line.arg(7) + "Sample Count Error";
    // With a rate count of 0 the line after it still carries the number of samples, and 3000000000
    // does not fit an int.
    QTest::newRow("time-stamp count beyond int")
        << QByteArray("S,1\n1,1A\n1,x\n50\n0\n0,3000000000\n") << line.arg(6) + "Sample Count Error";
    // A file that ends early names the line that is missing.
    const QString eof = QStringLiteral("Unexpected End of File");
    QTest::newRow("empty file") << QByteArray() << line.arg(1) + eof;
    QTest::newRow("only empty lines") << QByteArray("\n\n\r\n") << line.arg(4) + eof;
    QTest::newRow("station without id") << QByteArray("S\n1,1A,0D\n") << line.arg(1) + "Recorder Id Missing";
    QTest::newRow("ends after station") << QByteArray("S,1,1999\n") << line.arg(2) + eof;
    QTest::newRow("ends in analogue lines") << QByteArray("S,1\n2,2A,0D\n1,a\n") << line.arg(4) + eof;
    QTest::newRow("ends in status lines") << QByteArray("S,1\n2,0A,2D\n1,a\n") << line.arg(4) + eof;
    QTest::newRow("ends before frequency") << QByteArray(kTwoChannels) << line.arg(5) + eof;
    QTest::newRow("ends before rate count") << kTwoChannels + "50\n" << line.arg(6) + eof;
    QTest::newRow("ends in rate lines") << kTwoChannels + "50\n2\n1000,10\n" << line.arg(8) + eof;
    // No rate lines follow, yet the limit is reported and not an early end of file: the count has
    // to be checked before the rate lines are read.
    QTest::newRow("10001 rates") << kTwoChannels + "50\n10001\n"
                                 << line.arg(6) + "Sampling Rate Count Over Limited(10000)!";
    const QString rate = QStringLiteral("Sampling Rate Error");
    // A rate must be a finite number above zero. This and the next four rows try zero, a negative
    // value, nan, inf and plain text.
    QTest::newRow("rate 0") << kTwoChannels + "50\n1\n0,10\n" << line.arg(7) + rate;
    QTest::newRow("rate negative") << kTwoChannels + "50\n1\n-1200,10\n" << line.arg(7) + rate;
    // Common text-to-double conversions accept nan and inf as valid input, so checking that the
    // conversion worked does not catch these two rows.
    QTest::newRow("rate nan") << kTwoChannels + "50\n1\nnan,10\n" << line.arg(7) + rate;
    QTest::newRow("rate inf") << kTwoChannels + "50\n1\ninf,10\n" << line.arg(7) + rate;
    QTest::newRow("rate not a number") << kTwoChannels + "50\n1\nfast,10\n" << line.arg(7) + rate;
    // Time-stamp mode has no other source for the sample count, so a missing one is an error. On
    // an ordinary rate line a missing end sample is tolerated, as rateLines() shows.
    QTest::newRow("time-stamp line without count")
        << kTwoChannels + "50\n0\n1000\n" << line.arg(7) + "Sample Count Error";
    QTest::newRow("ends before first date") << kTwoChannels + "50\n1\n1000,10\n" << line.arg(8) + eof;
    QTest::newRow("ends before trigger")
        << kTwoChannels + "50\n1\n1000,10\n01/02/20,10:00:00.000\n" << line.arg(9) + eof;
    QTest::newRow("ends before file type")
        << kTwoChannels + "50\n1\n1000,10\n01/02/20,10:00:00.000\n01/02/20,10:00:00.000\n"
        << line.arg(10) + eof;
    // Two lines, the second "\0\0" (no channels); the frequency line is
    // missing.
    QTest::newRow("garbage bytes") << QByteArray("\x01\xff\xfe\x00\x80,\x90\n\x00\x00\n", 11)
                                   << line.arg(3) + eof;
}

void TestCfgFile::failures()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    CComtradeFile rec;
    // A false result alone is not enough; the message is compared in full below, so a file refused
    // for the wrong reason fails the test too.
    QVERIFY(!read(rec, text));
    // The error names the file's path and the line.
    QCOMPARE(rec.m_lastError, QString(error).replace("{cfg}", rec.m_cfgPath));
}

// The largest record allowed: 2048 channels of each kind, 4096 in total, must be read. One more of
// either kind is refused in failures().
void TestCfgFile::channelLimits()
{
    QByteArray text = "S,1\n4096,2048A,2048D\n";
    for (int i = 1; i <= 2048; ++i)
        text += QByteArray::number(i) + ",A" + QByteArray::number(i) + ",,,V,1,0,0,-1,1,1,1,S\n";
    for (int i = 1; i <= 2048; ++i)
        text += QByteArray::number(i) + ",D" + QByteArray::number(i) + ",,,0\n";
    CComtradeFile rec;
    QVERIFY(read(rec, withTail(text)));
    QCOMPARE(rec.m_analogs.size(), 2048);
    QCOMPARE(rec.m_digitals.size(), 2048);
    // The name of the very last status line shows that no line was lost or shifted between the two
    // groups of channels.
    QCOMPARE(rec.m_digitals.last().m_name, QStringLiteral("D2048"));
}

void TestCfgFile::countLines_data()
{
    QTest::addColumn<QByteArray>("countLine");
    QTest::addColumn<int>("analogs");
    QTest::addColumn<int>("digitals");
    // The letter decides which count is which, not the position: 2D comes first here and still
    // means two status channels.
    QTest::newRow("6,2D,4A") << QByteArray("6,2D,4A") << 4 << 2;
    QTest::newRow("6,4a,2d") << QByteArray("6,4a,2d") << 4 << 2;
    // A letter without a number counts as zero channels, and the sum 0 + 6 still has to match the
    // total.
    QTest::newRow("6,A,6D") << QByteArray("6,A,6D") << 0 << 6;
    // A record without channels is valid; the frequency line then comes straight after the count
    // line.
    QTest::newRow("0 channels") << QByteArray("0,0A,0D") << 0 << 0;
}

void TestCfgFile::countLines()
{
    QFETCH(QByteArray, countLine);
    QFETCH(int, analogs);
    QFETCH(int, digitals);
    // The channel lines added below hold a number and a name and nothing more, which is enough for
    // a channel to be read.
    QByteArray text = "S,1\n" + countLine + "\n";
    for (int i = 0; i < analogs; ++i)
        text += "1,a\n";
    for (int i = 0; i < digitals; ++i)
        text += "1,d\n";
    CComtradeFile rec;
    QVERIFY(read(rec, withTail(text)));
    QCOMPARE(rec.m_analogs.size(), analogs);
    QCOMPARE(rec.m_digitals.size(), digitals);
    // The stored counts and the list sizes are separate members and have to agree after a read.
    QCOMPARE(rec.m_analogCount, analogs);
    QCOMPARE(rec.m_digitalCount, digitals);
}

void TestCfgFile::analogLineFields_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("skew");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<double>("primary");
    QTest::addColumn<double>("secondary");
    QTest::addColumn<int>("ps");
    QTest::addColumn<QString>("unit");
    // The 1991 layout ends after the maximum. The missing ratio becomes 1 to 1 and the missing PS
    // letter gives 2, the same value as S.
    QTest::newRow("1991 layout, ten fields")
        << QByteArray("1,Ia,A,L,A,0.5,0,2,-9,9") << 0.5 << 2.0 << -9 << 9 << 1.0 << 1.0 << 2 << "A";
    // Rows from here to the unknown letter cover the PS field: p and P give 1, s and an empty
    // field give 2, and a letter that is neither, such as x, gives 1.
    QTest::newRow("PS p") << QByteArray("1,Ia,A,L,A,1,0,0,0,1,600,5,p") << 1.0 << 0.0 << 0 << 1 << 600.0 << 5.0 << 1 << "A";
    QTest::newRow("PS P") << QByteArray("1,Ia,A,L,A,1,0,0,0,1,600,5,P") << 1.0 << 0.0 << 0 << 1 << 600.0 << 5.0 << 1 << "A";
    QTest::newRow("PS s") << QByteArray("1,Ia,A,L,A,1,0,0,0,1,600,5,s") << 1.0 << 0.0 << 0 << 1 << 600.0 << 5.0 << 2 << "A";
    QTest::newRow("PS empty") << QByteArray("1,Ia,A,L,A,1,0,0,0,1,600,5,") << 1.0 << 0.0 << 0 << 1 << 600.0 << 5.0 << 2 << "A";
    QTest::newRow("PS other letter") << QByteArray("1,Ia,A,L,A,1,0,0,0,1,600,5,x") << 1.0 << 0.0 << 0 << 1 << 600.0 << 5.0 << 1 << "A";
    // Missing numbers do not get the values of a new CAnaChannel. The factor becomes 0 and the
    // range 0 to 1, whereas writerText() shows an untouched channel being written with factor 1
    // and range -32767 to 32767.
    QTest::newRow("only number and name: file defaults")
        << QByteArray("3,Ux") << 0.0 << 0.0 << 0 << 1 << 1.0 << 1.0 << 2 << "V";
}

void TestCfgFile::analogLineFields()
{
    QFETCH(QByteArray, line);
    CComtradeFile rec;
    QVERIFY(read(rec, withTail("S,1\n1,1A,0D\n" + line + "\n")));
    const CAnaChannel& ch = rec.m_analogs.at(0);
    QTEST(ch.m_a, "a");
    // The offset is 0 or absent in all rows, so it has no column of its own.
    QCOMPARE(ch.m_b, 0.0);
    QTEST(ch.m_skew, "skew");
    QTEST(ch.m_min, "min");
    QTEST(ch.m_max, "max");
    QTEST(ch.m_primary, "primary");
    QTEST(ch.m_secondary, "secondary");
    QTEST(int(ch.m_ps), "ps");
    QTEST(ch.m_fileUnit, "unit");
}

void TestCfgFile::oldStatusLine()
{
    // A 1991 status line (Dn, ch_id, y) puts the state into the phase.
    CComtradeFile rec;
    // In the first line the third field is the phase, so the 1 lands there and the normal state
    // stays 0. The second line has all five fields; its 257 is 256 + 1, which leaves 1.
    QVERIFY(read(rec, withTail("S,1\n2,0A,2D\n4,Trip,1\n5,Start,,,257\n")));
    QCOMPARE(rec.m_digitals.at(0).m_index, 4);
    QCOMPARE(rec.m_digitals.at(0).m_name, QStringLiteral("Trip"));
    QCOMPARE(rec.m_digitals.at(0).m_phase, QStringLiteral("1"));
    QCOMPARE(int(rec.m_digitals.at(0).m_normalState), 0);
    QCOMPARE(rec.m_digitals.at(0).m_circuit, QString());
    QCOMPARE(int(rec.m_digitals.at(1).m_normalState), 1); // low 8 bits of 257
}

void TestCfgFile::stationLine()
{
    CComtradeFile rec;
    // Set beforehand to show that a station line of two fields leaves the revision year alone. A
    // third field that is present but empty clears it, as the last read of this test shows.
    rec.m_revYear = QStringLiteral("keep");
    QVERIFY(read(rec, withTail("S,DFR1\n0,0A,0D\n")));
    // DFR1 is not a number, so the numeric id is 0 and no error is raised; the text is kept beside
    // it.
    QCOMPARE(rec.m_recDevId, 0);
    QCOMPARE(rec.m_revYear, QStringLiteral("keep"));
    // The id text goes back into the file as read, in the configuration
    // texts as well...
    QCOMPARE(rec.m_recDevIdText, QStringLiteral("DFR1"));
    QString page;
    rec.WriteCfgHeaderText(page);
    QVERIFY2(page.startsWith(QStringLiteral("S,DFR1,keep\n")), qPrintable(page));
    // ...until the number is changed: then the number is written.
    rec.m_recDevId = 12;
    // The builder appends to the string it is given, so without clearing it the old text would
    // still be at the start.
    page.clear();
    rec.WriteCfgHeaderText(page);
    QVERIFY2(page.startsWith(QStringLiteral("S,12,keep\n")), qPrintable(page));
    QVERIFY(read(rec, withTail("S,5,\n0,0A,0D\n")));
    QCOMPARE(rec.m_revYear, QString());
    QCOMPARE(rec.m_recDevIdText, QStringLiteral("5"));
}

void TestCfgFile::rateLines_data()
{
    QTest::addColumn<QByteArray>("rateLines");
    QTest::addColumn<QVector<double>>("rates");
    QTest::addColumn<QVector<int>>("counts");
    // Value of m_cumulativeEndSamples before the read. Rows set it to the opposite of the result
    // where the read has to change it.
    QTest::addColumn<bool>("initialFlag");
    QTest::addColumn<bool>("cumulative");
    // 1500 is above 500, so the values are end samples counted from the start: 500 samples, then
    // 1000.
    QTest::newRow("rising") << QByteArray("2\n1000,500\n2000,1500\n") << QVector<double>{1000, 2000}
                            << QVector<int>{500, 1500} << false << true;
    // No value rises, so these are counts per segment, 500 in each, and a flag set earlier is
    // cleared.
    QTest::newRow("equal") << QByteArray("2\n1000,500\n2000,500\n") << QVector<double>{1000, 2000}
                           << QVector<int>{500, 500} << true << false;
    // One value cannot show whether it is an end sample or a count, and both mean the same here,
    // so the flag is left as it was.
    QTest::newRow("single line keeps flag") << QByteArray("1\n1000,500\n") << QVector<double>{1000}
                                            << QVector<int>{500} << true << true;
    // -5 is stored as 0 and causes no error. The step from 0 to 7 is a rise, so the flag is set.
    QTest::newRow("end sample 0 and below stored as 0")
        << QByteArray("3\n1000,0\n1000,-5\n1000,7\n") << QVector<double>{1000, 1000, 1000}
        << QVector<int>{0, 0, 7} << false << true;
    // The second line has no end sample, which ends the rate lines early. Its rate 2000 is kept,
    // the third entry stays 0, and the next line is read as the first date.
    QTest::newRow("missing end sample stops the rate lines")
        << QByteArray("3\n1000,5\n2000\n01/02/20,10:00:00.000\n") << QVector<double>{1000, 2000, 0}
        << QVector<int>{5, 0, 0} << false << false;
    // A last segment left empty repeats the end sample before it: the end
    // samples still count from the start (100, 10 and 0 samples).
    QTest::newRow("empty last segment")
        << QByteArray("3\n1000,100\n50,110\n1000,110\n") << QVector<double>{1000, 50, 1000}
        << QVector<int>{100, 110, 110} << false << true;
    // The middle segment repeats the end sample before it, so the segments hold 100, 0 and 50
    // samples.
    QTest::newRow("empty middle segment")
        << QByteArray("3\n1000,100\n50,100\n1000,150\n") << QVector<double>{1000, 50, 1000}
        << QVector<int>{100, 100, 150} << false << true;
    // End samples that fall somewhere cannot count from the start: they are
    // counts per segment, whatever the last pair does.
    QTest::newRow("falling, then rising")
        << QByteArray("3\n1000,100\n2000,50\n3000,200\n") << QVector<double>{1000, 2000, 3000}
        << QVector<int>{100, 50, 200} << true << false;
    // The empty columns tell rateLines() to build the row itself, as 10000 lines are too many to
    // write out. It is the largest rate count allowed.
    QTest::newRow("10000 rates") << QByteArray() << QVector<double>() << QVector<int>() << false << true;
}

void TestCfgFile::rateLines()
{
    QFETCH(QByteArray, rateLines);
    QFETCH(QVector<double>, rates);
    QFETCH(QVector<int>, counts);
    QFETCH(bool, initialFlag);
    if (rateLines.isEmpty()) {
        rateLines = "10000\n";
        for (int i = 1; i <= 10000; ++i)
            rateLines += "1000," + QByteArray::number(i) + "\n";
        // The value comes first and the size second: 10000 entries of 1000.
        rates.fill(1000, 10000);
        for (int i = 1; i <= 10000; ++i)
            counts << i;
    }
    // The row with a missing end sample brings its own first-sample date, so it gets one more date
    // here. With two, the second would stand where the file type is expected and the read would
    // fail.
    const QByteArray tail = rateLines.contains("01/02/20") ? QByteArray("01/02/20,10:00:00.000\nASCII\n")
                                                           : QByteArray("01/02/20,10:00:00.000\n01/02/20,10:00:00.000\nASCII\n");
    CComtradeFile rec;
    // Set before reading, because the reader leaves the flag alone when there is a single rate
    // line.
    rec.m_cumulativeEndSamples = initialFlag;
    QVERIFY(read(rec, kTwoChannels + "50\n" + rateLines + tail));
    QCOMPARE(rec.m_rateCount, rates.size());
    QCOMPARE(rec.m_sampleRates, rates);
    QCOMPARE(rec.m_sampleCounts, counts);
    QTEST(rec.m_cumulativeEndSamples, "cumulative");
}

void TestCfgFile::timestampMode_data()
{
    QTest::addColumn<QByteArray>("nrates");
    QTest::newRow("0") << QByteArray("0");
    QTest::newRow("negative") << QByteArray("-3");
}

// A rate count of zero or less means that the samples are placed by their time stamps. The one
// line after it then gives the number of samples.
void TestCfgFile::timestampMode()
{
    QFETCH(QByteArray, nrates);
    CComtradeFile rec;
    // Leftovers from an imagined earlier read; the checks below want both lists emptied, not
    // merely ignored.
    rec.m_sampleRates = {1.0};
    rec.m_sampleCounts = {1};
    QVERIFY(read(rec, kTwoChannels + "50\n" + nrates + "\n0,1234\n01/02/20,10:00:00.000\n01/02/20,10:00:00.000\nASCII\n"));
    QVERIFY(rec.m_byTimestamp);
    QCOMPARE(rec.m_rateCount, 0);
    QVERIFY(rec.m_sampleRates.isEmpty());
    QVERIFY(rec.m_sampleCounts.isEmpty());
    QCOMPARE(rec.m_stampSampleCount, 1234);
}

void TestCfgFile::dates_data()
{
    // A configuration whose first-sample and trigger lines are `line`, read
    // with the date option, written, and read again with the same option.
    QTest::addColumn<int>("dateOption");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QDateTime>("expected");
    // QDateTime stops at milliseconds, so the rest is kept apart: .350125 is 350 ms in the time
    // and 125 here.
    QTest::addColumn<int>("micros");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<int>("errorLine"); // 0: read
    // A default-made QDateTime is invalid; it is the expected value of a record without a date.
    const QDateTime none;
    // 25 cannot be a month, so this date has one reading. It is written back with the same order
    // of day and month.
    QTest::newRow("standard: day first, 4-digit year, 6 digits, month first set")
        << 0 << QByteArray("25/03/2024,14:22:07.350125") << QDateTime(QDate(2024, 3, 25), QTime(14, 22, 7, 350), Qt::UTC)
        << 125 << QByteArray("25/03/2024,14:22:07.350125") << 0;
    QTest::newRow("standard, day first set")
        << 1 << QByteArray("25/03/2024,14:22:07.350125") << QDateTime(QDate(2024, 3, 25), QTime(14, 22, 7, 350), Qt::UTC)
        << 125 << QByteArray("25/03/2024,14:22:07.350125") << 0;
    // The 1999 revision asks for day first, but month 25 does not exist, so the other order is
    // used. The writer keeps that order and does not turn the date round to 25/12.
    QTest::newRow("month first, 2-digit year, 3 digits")
        << 0 << QByteArray("12/25/18,10:30:15.123") << QDateTime(QDate(2018, 12, 25), QTime(10, 30, 15, 123), Qt::UTC) << 0
        << QByteArray("12/25/2018,10:30:15.123000") << 0;
    QTest::newRow("month first, day first set: month 25 does not exist")
        << 1 << QByteArray("12/25/18,10:30:15.123456") << QDateTime(QDate(2018, 12, 25), QTime(10, 30, 15, 123), Qt::UTC)
        << 456 << QByteArray("12/25/2018,10:30:15.123456") << 0;
    // The default order reads by the record's revision: 1999 writes the day
    // first.
    QTest::newRow("both ways, default order, 1999 record")
        << 0 << QByteArray("03/04/2024,01:02:03.004005") << QDateTime(QDate(2024, 4, 3), QTime(1, 2, 3, 4), Qt::UTC) << 5
        << QByteArray("03/04/2024,01:02:03.004005") << 0;
    QTest::newRow("both ways, day first set")
        << 1 << QByteArray("03/04/24,01:02:03.004") << QDateTime(QDate(2024, 4, 3), QTime(1, 2, 3, 4), Qt::UTC) << 0
        << QByteArray("03/04/2024,01:02:03.004000") << 0;
    // This row and the next mark the turning point for two-digit years: 81 and 80 lie a century
    // apart, 1981 and 2080.
    QTest::newRow("81 is 1981") << 0 << QByteArray("01/01/81,00:00:00.001000")
                                << QDateTime(QDate(1981, 1, 1), QTime(0, 0, 0, 1), Qt::UTC) << 0
                                << QByteArray("01/01/1981,00:00:00.001000") << 0;
    QTest::newRow("80 is 2080") << 0 << QByteArray("01/01/80,00:00:00.999999")
                                << QDateTime(QDate(2080, 1, 1), QTime(0, 0, 0, 999), Qt::UTC) << 999
                                << QByteArray("01/01/2080,00:00:00.999999") << 0;
    // All zeros is accepted as no date and is not an error. It is written as zeros again, with a
    // four-digit year and six fraction digits.
    QTest::newRow("no date") << 0 << QByteArray("00/00/00,00:00:00.000") << none << 0
                             << QByteArray("00/00/0000,00:00:00.000000") << 0;
    QTest::newRow("invalid both ways") << 0 << QByteArray("13/13/2024,10:00:00.000") << none << 0 << QByteArray()
                                       << 8;
    // The date is good but hours end at 23, so the time alone makes the line fail.
    QTest::newRow("invalid time") << 1 << QByteArray("25/03/2024,24:00:00.000000") << none << 0 << QByteArray()
                                  << 8;
}

void TestCfgFile::dates()
{
    QFETCH(int, dateOption);
    QFETCH(QByteArray, line);
    QFETCH(QDateTime, expected);
    QFETCH(int, micros);
    QFETCH(QByteArray, written);
    QFETCH(int, errorLine);
    CWaveToolEnv::GetInstance()->m_dateOption = dateOption;
    CComtradeFile rec;
    // The same text serves as first-sample and trigger line, so both have one expected value. The
    // this-> is needed because the local variable read already hides the method in its own
    // initialiser.
    const bool read = this->read(rec, kTwoChannels + "50\n1\n1000,10\n" + line + "\n" + line + "\nASCII\n");
    // The message quotes the date line as it stands in the file. Nothing can be written from a
    // failed read, so the row ends here.
    if (errorLine != 0) {
        QVERIFY(!read);
        QCOMPARE(rec.m_lastError, QStringLiteral("Configuration file %1, line %2: Date or Time Error: %3")
                                      .arg(rec.m_cfgPath)
                                      .arg(errorLine)
                                      .arg(QString::fromLatin1(line)));
        return;
    }
    QVERIFY2(read, qPrintable(rec.m_lastError));
    QCOMPARE(rec.m_firstSampleTime, expected);
    QCOMPARE(rec.m_triggerTime, expected);
    QCOMPARE(rec.FirstSampleCfgTime().microseconds, micros);
    QCOMPARE(rec.TriggerCfgTime().microseconds, micros);

    // Written in the order read, four-digit year, six fraction digits.
    rec.m_cfgPath = m_dir->filePath(QStringLiteral("saved.CFG"));
    QVERIFY(rec.WriteCfgFile());
    QFile file(rec.m_cfgPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.value(7), written);
    QCOMPARE(lines.value(8), written);

    // A fresh record under the same date option: what was written must lead to the same date
    // again, even if it was read against the revision's usual order.
    CComtradeFile back;
    back.m_cfgPath = rec.m_cfgPath;
    QVERIFY2(back.ReadCfgFile(), qPrintable(back.m_lastError));
    QCOMPARE(back.m_firstSampleTime, expected);
    QCOMPARE(back.m_triggerTime, expected);
    // The QDateTime checks above cannot notice lost microseconds, so the full file times are
    // compared as well.
    QVERIFY(back.FirstSampleCfgTime() == rec.FirstSampleCfgTime());
    QVERIFY(back.TriggerCfgTime() == rec.TriggerCfgTime());
}

void TestCfgFile::datesByRevision_data()
{
    QTest::addColumn<QByteArray>("station");
    QTest::addColumn<int>("dateOption");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QDate>("expected");
    // The 1999 and 2013 revisions write dd/mm/yyyy, the 1991 one mm/dd/yy.
    // The default date order (0) follows the revision; a record that names
    // none is read month first; day first set holds for every record.
    QTest::newRow("1999, 12 May") << QByteArray("S,1,1999") << 0 << QByteArray("12/05/2023,19:45:25.603838")
                                  << QDate(2023, 5, 12);
    // 12/05 exists in both orders, so the result shows which rule was applied: 12 May when the day
    // comes first, 5 December when the month does.
    QTest::newRow("2013") << QByteArray("S,1,2013") << 0 << QByteArray("12/05/2023,19:45:25.603838")
                          << QDate(2023, 5, 12);
    QTest::newRow("1991") << QByteArray("S,1,1991") << 0 << QByteArray("12/05/23,19:45:25.603")
                          << QDate(2023, 12, 5);
    // 17 cannot be a month, so the date is certain, and the 1991 order reads it without a second
    // try.
    QTest::newRow("1991, only month first exists") << QByteArray("S,1,1991") << 0
                                                   << QByteArray("09/17/15,08:00:00.000") << QDate(2015, 9, 17);
    QTest::newRow("no revision") << QByteArray("S,1") << 0 << QByteArray("12/05/2023,19:45:25.603838")
                                 << QDate(2023, 12, 5);
    QTest::newRow("1991, day first set") << QByteArray("S,1,1991") << 1 << QByteArray("12/05/23,19:45:25.603")
                                         << QDate(2023, 5, 12);
    QTest::newRow("no revision, day first set") << QByteArray("S,1") << 1
                                                << QByteArray("12/05/2023,19:45:25.603838") << QDate(2023, 5, 12);
}

void TestCfgFile::datesByRevision()
{
    QFETCH(QByteArray, station);
    QFETCH(int, dateOption);
    QFETCH(QByteArray, line);
    QFETCH(QDate, expected);
    CWaveToolEnv::GetInstance()->m_dateOption = dateOption;
    CComtradeFile rec;
    // A copy of the shared constant; replace() changes the copy, and the other tests keep their
    // 1999 station line.
    QByteArray text = kTwoChannels;
    text.replace("S,1,1999", station);
    QVERIFY2(read(rec, text + "50\n1\n1000,10\n" + line + "\n" + line + "\nASCII\n"), qPrintable(rec.m_lastError));
    QCOMPARE(rec.m_firstSampleTime.date(), expected);
    QCOMPARE(rec.m_triggerTime.date(), expected);
}

void TestCfgFile::fileTypeAndMultiplier_data()
{
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<bool>("ascii");
    QTest::addColumn<double>("timeMult");
    // Blanks and case do not matter for the type, and without a multiplier line the multiplier is
    // 1.
    QTest::newRow("binary with blanks, no multiplier") << QByteArray(" binary \n") << false << 1.0;
    QTest::newRow("ascii, multiplier") << QByteArray("Ascii\n0.001\n") << true << 0.001;
    // A multiplier line that is there but not a number gives 0, not the 1 of a missing line, and
    // the read still succeeds.
    QTest::newRow("multiplier not a number") << QByteArray("ASCII\nx\n") << true << 0.0;
    // Reading stops at the multiplier, so the lines after it change nothing, whatever they hold.
    QTest::newRow("later lines not read") << QByteArray("ASCII\n2\n-5h30,-5h30\nB,3\x1a\x1a\n") << true << 2.0;
    QTest::newRow("empty lines before the multiplier") << QByteArray("ASCII\n\n\n3\n") << true << 3.0;
    // A DOS end-of-file mark ends the file; the field before it keeps its
    // value, and a mark on a line of its own is no multiplier line.
    QTest::newRow("SUB instead of the last LF") << QByteArray("ASCII\n2\x1a") << true << 2.0;
    QTest::newRow("SUB after the last LF") << QByteArray("ASCII\n2\n\x1a") << true << 2.0;
    QTest::newRow("SUB on the line after the type") << QByteArray("ASCII\n\x1a\x1a") << true << 1.0;
    // The mark directly behind the type must not become part of its text, or BINARY would not be
    // recognised.
    QTest::newRow("type ended by SUB") << QByteArray("BINARY\x1a") << false << 1.0;
}

void TestCfgFile::fileTypeAndMultiplier()
{
    QFETCH(QByteArray, tail);
    CComtradeFile rec;
    QVERIFY(read(rec, kTwoChannels + "50\n1\n1000,10\n01/02/20,10:00:00.000\n01/02/20,10:00:00.000\n" + tail));
    QTEST(rec.m_isAscii, "ascii");
    QTEST(rec.m_timeMult, "timeMult");
}

// A record filled by hand and compared with the file byte for byte, so field order, number format
// and the plain LF line ends are all fixed here.
void TestCfgFile::writerText()
{
    CComtradeFile rec;
    rec.m_stationName = QStringLiteral("S");
    rec.m_recDevId = 7;
    rec.m_revYear = QStringLiteral("1999");
    CAnaChannel a1;
    // Analogue channels are written with their position, so 3 and 9 become 1 and 2. The status
    // channel below keeps its number 12.
    a1.m_index = 3;
    a1.m_name = QStringLiteral("Ua");
    a1.m_phase = QStringLiteral("A");
    a1.m_circuit = QStringLiteral("L1");
    // This unit goes into the file; m_unit, set to V in the next line, does not appear there.
    a1.m_fileUnit = QStringLiteral("kV");
    a1.m_unit = QStringLiteral("V");
    // A format with six significant digits would write 3.14159 here and 1.23457e+06 for the
    // primary value below, and the file would read back changed.
    a1.m_a = 3.14159265;
    a1.m_b = 0.00125;
    a1.m_skew = 1.2e-05;
    a1.m_min = -32767;
    a1.m_max = 32767;
    a1.m_primary = 1234567;
    a1.m_secondary = 100;
    a1.m_ps = 2;
    CAnaChannel a2;
    a2.m_index = 9;
    a2.m_name = QStringLiteral("Ia");
    a2.m_fileUnit = QStringLiteral("A");
    // 0 is neither of the two values the reader stores; it is written as P, while the 2 of the
    // first channel is written as S.
    a2.m_ps = 0;
    rec.m_analogs << a1 << a2;
    CDgtChannel d1;
    d1.m_index = 12;
    d1.m_name = QStringLiteral("Trip");
    d1.m_normalState = 1;
    rec.m_digitals << d1;
    rec.m_analogCount = 2;
    rec.m_digitalCount = 1;
    rec.m_totalChannels = 3;
    rec.m_lineFreq = 50;
    rec.m_rateCount = 2;
    rec.m_sampleRates = {1200, 600};
    // Samples per segment. The file gets running sums, 600 and 600 + 300 = 900.
    rec.m_sampleCounts = {600, 300};
    // 7 ms has to be padded to .007000; without the leading zeros it would read back as .7 s.
    rec.m_firstSampleTime = QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 7), Qt::UTC);
    rec.m_triggerTime = QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0, 107), Qt::UTC);
    rec.m_isAscii = false;
    rec.m_timeMult = 1;
    rec.m_cfgPath = m_dir->filePath(QStringLiteral("w.CFG"));
    QVERIFY(rec.WriteCfgFile());
    QFile file(rec.m_cfgPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray expected =
        "S,7,1999\n"
        "3,2A,1D\n"
        // Numbers in full: the shortest text that reads back as the double.
        "1,Ua,A,L1,kV,3.14159265,0.00125,1.2e-05,-32767,32767,1234567,100,S\n"
        "2,Ia,,,A,1,0,1,-32767,32767,1,1,P\n"
        "12,Trip,,,1\n"
        "50\n"
        "2\n"
        "1200,600\n"
        "600,900\n"
        // A 1999 record's dates, written day first as the revision writes
        // them and reads them back.
        "31/12/1999,23:59:59.007000\n"
        "01/01/2000,00:00:00.107000\n"
        "BINARY\n"
        "1\n";
    QCOMPARE(file.readAll(), expected);
}

// A trailing comma reads as an empty last field and is gone in the written line, with or without a
// year before it.
void TestCfgFile::stationLineWritten_data()
{
    // The station line of the 1999 layout has exactly three fields
    // (station_name, rec_dev_id, rev_year); the 1991 layout has two. The
    // trailing comma some writers leave after the year must still read.
    QTest::addColumn<QByteArray>("lineRead");
    QTest::addColumn<QString>("revYear");
    QTest::addColumn<QByteArray>("lineWritten");
    QTest::newRow("1999") << QByteArray("S,7,1999\n") << QStringLiteral("1999")
                          << QByteArray("S,7,1999\n");
    QTest::newRow("1999 with trailing comma")
        << QByteArray("S,7,1999,\n") << QStringLiteral("1999") << QByteArray("S,7,1999\n");
    QTest::newRow("1991") << QByteArray("S,7\n") << QString() << QByteArray("S,7\n");
    QTest::newRow("1991 with trailing comma")
        << QByteArray("S,7,\n") << QString() << QByteArray("S,7\n");
}

void TestCfgFile::stationLineWritten()
{
    QFETCH(QByteArray, lineRead);
    QFETCH(QString, revYear);
    QFETCH(QByteArray, lineWritten);
    CComtradeFile rec;
    QVERIFY(read(rec, withTail(lineRead + "0,0A,0D\n")));
    QCOMPARE(rec.m_revYear, revYear);
    rec.m_cfgPath = m_dir->filePath(QStringLiteral("line1.CFG"));
    QVERIFY(rec.WriteCfgFile());
    QFile file(rec.m_cfgPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray first = file.readLine();
    QCOMPARE(first, lineWritten);
    // Commas plus one is the number of fields: two without a revision year, three with one.
    QCOMPARE(first.count(',') + 1, revYear.isEmpty() ? 2 : 3);
}

// WriteCfgText() gives the whole configuration, WriteCfgHeaderText() the same without the channel
// lines. They also differ in how they show the sample counts.
void TestCfgFile::textBuilders()
{
    CComtradeFile rec;
    QVERIFY(read(rec, kTwoChannels + "50\n2\n1000,10\n2000,20\n01/02/20,10:00:00.000\n01/02/20,10:00:00.100\nASCII\n1\n"));
    const QString head = QStringLiteral("S,1,1999\n2,1A,1D\n");
    const QString channels = QStringLiteral("1,Ia,A,L1,A,0.5,1,0,-100,100,600,5,S\n1,Trip,,,0\n");
    // The page writes years with four digits and times with six fraction digits, though the text
    // read above had two and three.
    const QString tail = QStringLiteral("01/02/2020,10:00:00.000000\n01/02/2020,10:00:00.100000\nASCII\n1\n");

    // Rising end samples set the flag; once the data reader has turned them
    // into counts (10, 10), the page gives running sums again.
    QVERIFY(rec.m_cumulativeEndSamples);
    // Stands in for the data reader: the end samples 10 and 20 become 10 samples per segment,
    // while the flag stays set.
    rec.m_sampleCounts = {10, 10};
    QString page;
    rec.WriteCfgText(page);
    QCOMPARE(page, head + channels + "50\n2\n1000,10\n2000,20\n" + tail);
    // Without the flag the page shows the counts, the header text sums.
    rec.m_cumulativeEndSamples = false;
    page.clear();
    rec.WriteCfgText(page);
    QCOMPARE(page, head + channels + "50\n2\n1000,10\n2000,10\n" + tail);
    // Text already in the string must survive, as the builder adds to its end.
    QString header = QStringLiteral("before\n");
    rec.WriteCfgHeaderText(header);
    QCOMPARE(header, "before\n" + head + "50\n2\n1000,10\n2000,20\n" + tail);
}

void TestCfgFile::writerRoundTrip()
{
    // Written and read again: the same configuration, dates to the
    // microsecond, analogue channels renumbered by position.
    CComtradeFile rec;
    // The channel numbers 4 and 8 differ from the positions 1 and 2, so the renumbering shows. The
    // two times differ by 65 microseconds, which QDateTime alone could not tell apart.
    QVERIFY(read(rec, "Sub,3,2013\n3,2A,1D\n"
                      "4,Ua,A,L,kV,0.01,0,0,-32767,32767,1100,1,P\n"
                      "8,Ub,B,L,kV,0.01,0,0,-32767,32767,1100,1,P\n"
                      "5,CB,,,1\n"
                      "60\n1\n4800,96\n07/04/17,15:35:41.958268\n07/04/17,15:35:41.958333\nBINARY\n"));
    rec.m_cfgPath = m_dir->filePath(QStringLiteral("back.CFG"));
    QVERIFY(rec.WriteCfgFile());
    CComtradeFile back;
    back.m_cfgPath = rec.m_cfgPath;
    QVERIFY(back.ReadCfgFile());
    QCOMPARE(back.m_stationName, rec.m_stationName);
    QCOMPARE(back.m_revYear, QStringLiteral("2013"));
    QCOMPARE(back.m_analogs.at(0).m_index, 1);
    QCOMPARE(back.m_analogs.at(1).m_index, 2);
    // Status channels are not renumbered, so the 5 survives the round trip.
    QCOMPARE(back.m_digitals.at(0).m_index, 5);
    QCOMPARE(back.m_lineFreq, 60.0);
    QCOMPARE(back.m_sampleRates, rec.m_sampleRates);
    QCOMPARE(back.m_sampleCounts, rec.m_sampleCounts);
    // A 2013 record writes the day first: 7 April, read so both times.
    QCOMPARE(back.m_firstSampleTime, QDateTime(QDate(2017, 4, 7), QTime(15, 35, 41, 958), Qt::UTC));
    // .958268 splits into 958 ms, checked above, and the 268 microseconds left over.
    QCOMPARE(back.FirstSampleCfgTime().microseconds, 268);
    QCOMPARE(back.m_triggerTime, rec.m_triggerTime);
    QCOMPARE(back.TriggerCfgTime().microseconds, 333);
    QCOMPARE(back.m_isAscii, false);
}

void TestCfgFile::writerFailsOnBadPath()
{
    CComtradeFile rec;
    // Opening a file for writing does not create missing folders, so the open fails.
    rec.m_cfgPath = m_dir->filePath(QStringLiteral("missing/folder/x.CFG"));
    QVERIFY(!rec.WriteCfgFile());
    // The writer adds the system's reason in brackets; the reader's message further down ends with
    // the path.
    QCOMPARE(rec.m_lastError, "Config Files Open Failed: " + rec.m_cfgPath + " (No such file or directory)");
    // A failed write must leave nothing behind at the path, and the read below also needs the file
    // to be absent.
    QVERIFY(!QFile::exists(rec.m_cfgPath));
    // Reading a missing file names it.
    CComtradeFile other;
    other.m_cfgPath = rec.m_cfgPath;
    QVERIFY(!other.ReadCfgFile());
    QCOMPARE(other.m_lastError, "Config Files Open Failed: " + rec.m_cfgPath);
}

// The class has Q_OBJECT and is defined in a .cpp, so the moc output has to be included at the end
// of the file, after the class. Without it the test slots have no meta-object code and the program
// does not link.
QUILL_TEST_MAIN(TestCfgFile)
#include "tst_cfgfile.moc"
