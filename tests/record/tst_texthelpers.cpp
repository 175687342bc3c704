/*
 * Table-driven Qt tests for the text helpers: choosing a codec, splitting lines and comma fields,
 * normalizing and re-encoding bytes, and some small number, bit and time functions. QtTest runs a
 * slot whose name ends in _data first, then calls the test slot of the same name once for each
 * row, which it fetches by column name. Slots without a table carry their cases inline, and there
 * the order of calls matters, since later checks build on the state left by earlier ones. The
 * slots share no members; each builds its own buffers and results.
 */
#include <QtTest>
#include <QBuffer>
#include <QTextCodec>
#include <QTextStream>

#include "quilltest.h"
#include "texthelpers.h"

// Because a class with Q_OBJECT is defined in a .cpp file, the generated .moc has to be included
// after it, at the end. QtTest finds the tests through the private slots, so a table slot must
// keep the exact name of its test plus _data.
class TestTextHelpers : public QObject
{
    Q_OBJECT
private slots:
    void codecRule_data();
    void codecRule();
    void codecRuleNeedsReadableDevice();
    void fileEncodingDetected_data();
    void fileEncodingDetected();
    void keptTextFile();
    void readNextLine();
    void readAllBounded_data();
    void readAllBounded();
    void normalizeTextBytes_data();
    void normalizeTextBytes();
    void getCommaField_data();
    void getCommaField();
    void takeCommaField_data();
    void takeCommaField();
    void testBit_data();
    void testBit();
    void addMsecs_data();
    void addMsecs();
    void formatValue_data();
    void formatValue();
    void formatDigits_data();
    void formatDigits();
    void roundUpPowerOfTwo_data();
    void roundUpPowerOfTwo();
    void roundScaleMax_data();
    void roundScaleMax();
};

void TestTextHelpers::codecRule_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QString>("firstLine");

    QTest::newRow("empty") << QByteArray() << true << QByteArray("UTF-8") << QString();
    // Pure ASCII fits several encodings and is reported as UTF-8. The expected line has no CR
    // because readLine drops a CR LF as a whole.
    QTest::newRow("7-bit") << QByteArray("Station,1\r\nline 2\n") << true << QByteArray("UTF-8")
                           << QStringLiteral("Station,1");
    QTest::newRow("utf-8 chinese") << QString::fromUtf8("变电站,Ua\n").toUtf8() << true
                                   << QByteArray("UTF-8") << QString::fromUtf8("变电站,Ua");
    // "中文" in GBK: D6 D0 CE C4 — D0 is no continuation byte, so not UTF-8.
    QTest::newRow("gbk chinese") << QByteArray("\xD6\xD0\xCE\xC4,Ia\n") << true
                                 << QByteArray("GBK") << QString::fromUtf8("中文,Ia");
    // Bytes no encoding tells apart are read one character a byte, so that
    // they are written back as they were.
    // (81 20 is no GBK pair, and no detector's guess.)
    QTest::newRow("valid in neither") << QByteArray("x\x81\x20") << true << QByteArray("ISO-8859-1")
                                      << QString::fromLatin1("x\x81\x20");
    // A cut UTF-8 sequence is no UTF-8, but E5 8F is a GBK pair.
    QTest::newRow("truncated utf-8 sequence") << QByteArray("ab\xE5\x8F") << true
                                              << QByteArray("GBK") << QString::fromUtf8("ab鍙");
}

void TestTextHelpers::codecRule()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, result);
    QFETCH(QByteArray, codec);
    QFETCH(QString, firstLine);

    // QBuffer works directly on this local array, so the array has to outlive both the buffer and
    // the stream.
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QTextStream stream(&buffer);
    QCOMPARE(SelectTextCodec(stream), result);
    // The name is compared exactly, so the table must hold the spelling Qt itself returns.
    QCOMPARE(stream.codec()->name(), codec);
    // The next line read is the first line of the file.
    QCOMPARE(stream.readLine(), firstLine);
}

void TestTextHelpers::codecRuleNeedsReadableDevice()
{
    QTextStream noDevice;
    QVERIFY(!SelectTextCodec(noDevice));

    QByteArray bytes("abc");
    // The buffer is left unopened on purpose: a device is set, but it cannot be read.
    QBuffer closed(&bytes);
    QTextStream onClosed(&closed);
    // The stream's default codec depends on the locale, so it is noted here rather than written as
    // a constant. A failed selection must leave it in place.
    const QByteArray before = onClosed.codec()->name();
    QVERIFY(!SelectTextCodec(onClosed));
    QCOMPARE(onClosed.codec()->name(), before);
}

void TestTextHelpers::fileEncodingDetected_data()
{
    QTest::addColumn<QByteArray>("encoding"); // the text is written in
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("named");    // in the options; empty for automatic
    QTest::addColumn<QByteArray>("expected"); // the codec's name
    // This text is used in two rows, once as Windows-1251 and once as UTF-8, both with no named
    // encoding, so the bytes alone have to lead to different codecs.
    const QString cyrillicCfg = QString::fromUtf8(
        "Подстанция Северная,7,1999\n3,3A,0D\n1,Uни,A,,В/кВ,0.01,0,0,-32767,32767,110,0.1,P\n"
        "2,Uнв,B,,В/кВ,0.01,0,0,-32767,32767,110,0.1,P\n3,Iа,A,,А,0.002,0,0,-32767,32767,600,5,S\n");
    QTest::newRow("Windows-1251 configuration") << QByteArray("windows-1251") << cyrillicCfg << QByteArray()
                                                << QByteArray("windows-1251");
    QTest::newRow("GBK configuration")
        << QByteArray("GBK") << QString::fromUtf8("城东变电站,1,1999\n2,2A,0D\n1,母线电压,A,,kV\n2,线路电流,A,,A\n")
        << QByteArray() << QByteArray("GBK");
    // A few Chinese characters, for which the detector guesses a Greek or
    // Thai single-byte encoding, stay GBK.
    QTest::newRow("short GBK text") << QByteArray("GBK") << QString::fromUtf8("故障录波\n") << QByteArray()
                                    << QByteArray("GBK");
    QTest::newRow("short GBK line") << QByteArray("GBK") << QString::fromUtf8("1,线路一,A,,kV\n")
                                    << QByteArray() << QByteArray("GBK");
    QTest::newRow("Big5 text") << QByteArray("Big5") << QString::fromUtf8("變電站,1,1999\n1,線路電壓,A,,kV\n")
                               << QByteArray() << QByteArray("Big5");
    QTest::newRow("UTF-8 Cyrillic") << QByteArray("UTF-8") << cyrillicCfg << QByteArray() << QByteArray("UTF-8");
    // "ПС" in Windows-1251 is CF D1, one GBK character: the bytes tell
    // nothing more, the options decide.
    QTest::newRow("undecided: automatic") << QByteArray("windows-1251") << QString::fromUtf8("ПС,1\n") << QByteArray()
                                          << QByteArray("GBK");
    // Same bytes as the row before; the named encoding is the sole difference and turns the result
    // from GBK to windows-1251.
    QTest::newRow("undecided: named") << QByteArray("windows-1251") << QString::fromUtf8("ПС,1\n")
                                      << QByteArray("windows-1251") << QByteArray("windows-1251");
    // An encoding named that cannot read the bytes gives way to detection.
    QTest::newRow("named but wrong") << QByteArray("GBK") << QString::fromUtf8("城东变电站,1,1999\n")
                                     << QByteArray("UTF-8") << QByteArray("GBK");
}

// The encoding of a text file's bytes, and its text written back in it
// gives the very bytes read, never a replacement character.
void TestTextHelpers::fileEncodingDetected()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QString, text);
    QFETCH(QByteArray, named);
    QFETCH(QByteArray, expected);
    // The encoding used here is not passed on: TextFileCodec gets just the bytes and the named
    // option, so a right answer must come from those two.
    const QByteArray bytes = QTextCodec::codecForName(encoding)->fromUnicode(text);
    QTextCodec* codec = TextFileCodec(bytes, named);
    QVERIFY(codec);
    // The expected name is looked up as well, so both sides are the codec's own name and an alias
    // or other letter case in the table still matches.
    QCOMPARE(codec->name(), QTextCodec::codecForName(expected)->name());
    const QString read = DecodeTextBytes(bytes, codec);
    QVERIFY(!read.contains(QChar(QChar::ReplacementCharacter)));
    QCOMPARE(EncodeText(read, codec), bytes);
}

// A file read is given back byte for byte while the writer's output is
// what it was at reading; a changed one keeps the file's CR LF line ends.
void TestTextHelpers::keptTextFile()
{
    KeptTextFile kept;
    // With nothing kept yet, the writer's output comes back as it is, LF included.
    QCOMPARE(kept.BytesFor("a\nb\n"), QByteArray("a\nb\n"));
    // The first argument is the file as read, the second what the writer produces for it. BytesFor
    // compares its argument with the second to decide whether the first can be returned.
    kept.Keep("; comment\r\n[A]\r\nx=1\r\n", "[A]\nx=1\n");
    QCOMPARE(kept.BytesFor("[A]\nx=1\n"), QByteArray("; comment\r\n[A]\r\nx=1\r\n"));
    // x=2 differs from the kept output, so the new text is used: the comment line of the file is
    // gone, and each LF becomes CR LF as in the file.
    QCOMPARE(kept.BytesFor("[A]\nx=2\n"), QByteArray("[A]\r\nx=2\r\n"));
    // A second Keep replaces the first. This file uses LF, so the changed output below keeps LF
    // instead of the earlier CR LF.
    kept.Keep("[A]\nx=1", "[A]\nx=1\n");
    QCOMPARE(kept.BytesFor("[A]\nx=2\n"), QByteArray("[A]\nx=2\n"));
    kept.Forget();
    QVERIFY(!kept.present);
}

void TestTextHelpers::readNextLine()
{
    // Two empty lines lie between a and b. They are skipped but still counted, so the counter goes
    // from 1 to 4 and stays the true line number in the file. It is added to, not reset, so the
    // caller starts it at 0.
    QByteArray bytes("a\n\n\nb\n");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QTextStream stream(&buffer);
    QString line;
    int counter = 0;
    QVERIFY(ReadNextLine(stream, line, counter));
    QCOMPARE(line, QStringLiteral("a"));
    QCOMPARE(counter, 1);
    QVERIFY(ReadNextLine(stream, line, counter));
    QCOMPARE(line, QStringLiteral("b"));
    QCOMPARE(counter, 4);
    QVERIFY(!ReadNextLine(stream, line, counter));

    // A line of blanks is not empty and comes back untrimmed.
    QByteArray blanks("   \nx");
    QBuffer b2(&blanks);
    b2.open(QIODevice::ReadOnly);
    QTextStream s2(&b2);
    counter = 0;
    QVERIFY(ReadNextLine(s2, line, counter));
    QCOMPARE(line, QStringLiteral("   "));
}

void TestTextHelpers::normalizeTextBytes_data()
{
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QByteArray>("out");
    QTest::newRow("LF and CR LF stay") << QByteArray("a\nb\r\n") << QByteArray("a\nb\r\n");
    // Each CR without a following LF becomes one LF, so two in a row give an empty line and one at
    // the very end still counts.
    QTest::newRow("lone CR") << QByteArray("a\rb\r\rc\r") << QByteArray("a\nb\n\nc\n");
    // The first CR is followed by another CR, so it is a lone one and becomes LF; the second
    // belongs to the CR LF and stays.
    QTest::newRow("CR before CR LF") << QByteArray("a\r\r\n") << QByteArray("a\n\r\n");
    QTest::newRow("SUB at the end") << QByteArray("1\x1a") << QByteArray("1");
    QTest::newRow("SUBs after the last LF") << QByteArray("1\r\n\x1a\x1a") << QByteArray("1\r\n");
    // Both rules apply together: the trailing 1A is dropped and the CR before it is still turned
    // into LF.
    QTest::newRow("SUB after a lone CR") << QByteArray("1\r\x1a") << QByteArray("1\n");
    // Text follows this 1A, so it is data and not an end mark.
    QTest::newRow("SUB inside stays") << QByteArray("1\x1a\n2") << QByteArray("1\x1a\n2");
    QTest::newRow("only SUB") << QByteArray("\x1a") << QByteArray();
}

void TestTextHelpers::normalizeTextBytes()
{
    QFETCH(QByteArray, in);
    // QTEST compares the result with the current row's value in the column named here.
    QTEST(NormalizeTextBytes(in), "out");
}

void TestTextHelpers::getCommaField_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("field");
    // Fields are numbered from 0, and an empty one between two commas counts, so y is field 2.
    QTest::newRow("x,,y 0") << "x,,y" << 0 << true << "x";
    QTest::newRow("x,,y 1") << "x,,y" << 1 << true << "";
    QTest::newRow("x,,y 2") << "x,,y" << 2 << true << "y";
    // One past the last field fails and must leave the output alone, which the preset word
    // "unchanged" shows.
    QTest::newRow("x,,y 3") << "x,,y" << 3 << false << "unchanged";
    QTest::newRow("abc 0") << "abc" << 0 << true << "abc";
    QTest::newRow("untrimmed") << "1, Ua ,A" << 1 << true << " Ua ";
    // An empty line still has one field, number 0, which is empty. TakeCommaField treats the same
    // line as having none.
    QTest::newRow("empty line 0") << "" << 0 << true << "";
    QTest::newRow("trailing comma") << "a," << 1 << true << "";
}

void TestTextHelpers::getCommaField()
{
    QFETCH(QString, line);
    QFETCH(int, n);
    QFETCH(bool, ok);
    QFETCH(QString, field);
    QString out = QStringLiteral("unchanged");
    QCOMPARE(GetCommaField(line, n, out), ok);
    QCOMPARE(out, field);
}

void TestTextHelpers::takeCommaField_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    // After 1 and 2 are taken the line is empty, which ends the loop, so a trailing comma adds no
    // empty field here. GetCommaField does report one for such a line.
    QTest::newRow("1,2,") << "1,2," << QStringList{"1", "2"};
    QTest::newRow("1,,3") << "1,,3" << QStringList{"1", "", "3"};
    QTest::newRow("single") << "abc" << QStringList{"abc"};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestTextHelpers::takeCommaField()
{
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QStringList taken;
    QString field = QStringLiteral("unchanged");
    // Each call removes the field it returns from the front of the line; the loop relies on this
    // to end.
    while (TakeCommaField(line, field))
        taken << field;
    QCOMPARE(taken, fields);
    QVERIFY(line.isEmpty());
}

void TestTextHelpers::testBit_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("bit");
    // Bits count from the lowest bit of the first byte: 9 is byte 9 / 8 = 1, bit 9 % 8 = 1, mask
    // 0x02, which is set in the second byte.
    QTest::newRow("bit 9 of 00 02") << 9 << 2 << true;
    // The count is in bytes, so with one byte the valid bits are 0 to 7 and bit 9 reads as false
    // although the array holds it.
    QTest::newRow("bit 9, one byte") << 9 << 1 << false;
    QTest::newRow("bit 8") << 8 << 2 << false;
    QTest::newRow("bit 0") << 0 << 2 << true;
    QTest::newRow("negative") << -1 << 2 << false;
}

void TestTextHelpers::testBit()
{
    QFETCH(int, n);
    QFETCH(int, count);
    QFETCH(bool, bit);
    const unsigned char bytes[2] = {0x01, 0x02};
    QCOMPARE(TestBit(n, count, bytes), bit);
}

void TestTextHelpers::addMsecs_data()
{
    QTest::addColumn<QTime>("in");
    QTest::addColumn<int>("ms");
    QTest::addColumn<QTime>("out");
    QTest::newRow("+0") << QTime(10, 0, 5, 500) << 0 << QTime(10, 0, 5, 500);
    QTest::newRow("-1000") << QTime(10, 0, 5, 500) << -1000 << QTime(10, 0, 4, 500);
    // 5.250 s plus 1.800 s is 7.050 s: the milliseconds carry into the seconds.
    QTest::newRow("+1800") << QTime(10, 0, 5, 250) << 1800 << QTime(10, 0, 7, 50);
    QTest::newRow("-1000 whole") << QTime(10, 0, 5, 0) << -1000 << QTime(10, 0, 4, 0);
    QTest::newRow("-1500") << QTime(10, 0, 5, 0) << -1500 << QTime(10, 0, 3, 500);
}

void TestTextHelpers::addMsecs()
{
    QFETCH(QTime, in);
    QFETCH(int, ms);
    QFETCH(QTime, out);
    const QDate date(2024, 3, 1);
    QDateTime result;
    AddMsecs(QDateTime(date, in), ms, result);
    // Every row stays within one day, so the date must come through unchanged.
    QCOMPARE(result.date(), date);
    QCOMPARE(result.time(), out);
}

void TestTextHelpers::formatValue_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.5") << 1.5 << "1.500 ";
    QTest::newRow("0.01") << 0.01 << "0.010 ";
    // Below 0.01 the text has five decimals instead of three, so small values keep their digits;
    // 0.01 itself still has three. The trailing space is part of the result.
    QTest::newRow("0.005") << 0.005 << "0.00500 ";
    // The magnitude picks the number of decimals: taken with its sign, -0.02 would fall below 0.01
    // and get five.
    QTest::newRow("-0.02") << -0.02 << "-0.020 ";
    QTest::newRow("0") << 0.0 << "0.00000 ";
}

void TestTextHelpers::formatValue()
{
    QFETCH(double, x);
    QFETCH(QString, text);
    QCOMPARE(FormatValue(x), text);
}

void TestTextHelpers::formatDigits_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::newRow("7,2") << 7 << 2 << "07";
    // Too long a number keeps its last n digits: 123 with n = 2 gives 23, as 123 % 100.
    QTest::newRow("123,2") << 123 << 2 << "23";
    QTest::newRow("5,3") << 5 << 3 << "005";
    // With n = 5 the number is not cut, so six digits come back whole.
    QTest::newRow("123456,5") << 123456 << 5 << "123456";
    QTest::newRow("1234,4") << 1234 << 4 << "1234";
    QTest::newRow("9,1") << 9 << 1 << "9";
    // n = 0 and n = 6 lie outside the widths that give text, and the result is empty.
    QTest::newRow("n 0") << 12 << 0 << "";
    QTest::newRow("n 6") << 12 << 6 << "";
}

void TestTextHelpers::formatDigits()
{
    QFETCH(int, value);
    QFETCH(int, n);
    QFETCH(QString, text);
    QCOMPARE(FormatDigits(value, n), text);
}

void TestTextHelpers::roundUpPowerOfTwo_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("r");
    // Results have a floor of 1, which also takes in negative input.
    QTest::newRow("-3") << -3.0 << 1.0;
    QTest::newRow("1") << 1.0 << 1.0;
    QTest::newRow("1.01") << 1.01 << 2.0;
    QTest::newRow("4") << 4.0 << 4.0;
    QTest::newRow("9") << 9.0 << 16.0;
    QTest::newRow("32") << 32.0 << 32.0;
    // The result is capped at 32, so for large input it can be smaller than the value passed in.
    QTest::newRow("1000") << 1000.0 << 32.0;
}

void TestTextHelpers::roundUpPowerOfTwo()
{
    QFETCH(double, x);
    QFETCH(double, r);
    QCOMPARE(RoundUpPowerOfTwo(x), r);
}

void TestTextHelpers::roundScaleMax_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("r");
    // Up to a magnitude of 10 the rows follow floor(|x|) + 1: 0.5 gives 1, 3.5 gives 4, and a
    // whole 3 still moves up to 4, leaving room above the value.
    QTest::newRow("-0.5") << -0.5 << 1.0;
    QTest::newRow("3") << 3.0 << 4.0;
    QTest::newRow("3.5") << 3.5 << 4.0;
    QTest::newRow("10") << 10.0 << 11.0;
    // Above 10 the rows follow |x| + 10 with no rounding: 10.5 gives 20.5, and -25 gives 35
    // because the sign is dropped.
    QTest::newRow("10.5") << 10.5 << 20.5;
    QTest::newRow("20") << 20.0 << 30.0;
    QTest::newRow("-25") << -25.0 << 35.0;
}

void TestTextHelpers::roundScaleMax()
{
    QFETCH(double, x);
    QFETCH(double, r);
    // QCOMPARE on doubles allows a tiny relative difference, so this does not demand bit equality.
    QCOMPARE(RoundScaleMax(x), r);
}

void TestTextHelpers::readAllBounded_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("read");
    QTest::newRow("empty") << 0 << true;
    // The bound is inclusive: 100 bytes are read, 101 are refused.
    QTest::newRow("at the bound") << 100 << true;
    QTest::newRow("one byte past it") << 101 << false;
    QTest::newRow("far past it") << 100000 << false;
}

void TestTextHelpers::readAllBounded()
{
    QFETCH(int, size);
    QFETCH(bool, read);
    QByteArray content(size, 'x');
    // A repeating alphabet makes shifted or misplaced bytes show up, which a run of one letter
    // would hide.
    for (int i = 0; i < size; ++i)
        content[i] = char('a' + i % 26);
    QBuffer buffer(&content);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // Old content shows that the output is replaced on success and emptied on refusal, rather than
    // left or appended to.
    QByteArray out("stale");
    QCOMPARE(ReadAllBounded(buffer, 100, out), read);
    QCOMPARE(out, read ? content : QByteArray());
    // A larger device is refused by its size, before any of it is read.
    if (!read)
        QCOMPARE(buffer.pos(), qint64(0));
}

QUILL_TEST_MAIN(TestTextHelpers)
#include "tst_texthelpers.moc"
