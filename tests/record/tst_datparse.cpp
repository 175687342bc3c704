#include <QBuffer>
#include <QtTest>

#include "datparse.h"
#include "quilltest.h"

#include <cmath>

// The byte-level pieces of the data file reader: numbers read from bytes
// the way the toolkit reads them from text, lines read in blocks, the BINARY
// record layout, the sample times of rate segments and the segments derived
// from time stamps.
class TestDatParse : public QObject
{
    Q_OBJECT
private slots:
    void numbersLikeToolkit_data();
    void numbersLikeToolkit();
    void splitFields_data();
    void splitFields();
    void plainLines_data();
    void plainLines();
    void lineReader_data();
    void lineReader();
    void lineReaderTooLong();
    void binaryLayout();
    void rateStamps_data();
    void rateStamps();
    void rateStampsAt1200Hz();
    void stampSegments_data();
    void stampSegments();
    void stampSegmentLimit();
    void truncToInt64();
};

void TestDatParse::numbersLikeToolkit_data()
{
    QTest::addColumn<QByteArray>("text");
    const char* cases[] = {"0", "12", "-83", "+5", "  -3 ", "\t7\r", "99999", "-32768",
                           "2147483647", "2147483648", "-2147483648", "-2147483649",
                           "9223372036854775807", "9223372036854775808",
                           "-9223372036854775808", "-9223372036854775809",
                           "", " ", "-", "+", "1 2", "12abc", "0x10", "1e3", "1.5", "007",
                           "--1", "+-1", "\xc2\xa0" "42", "42\xc2\xa0", "\xe6\x95\xb0", "4\x00" "2"};
    for (const char* c : cases)
        QTest::newRow(QByteArray(c).toPercentEncoding().constData()) << QByteArray(c);
    QTest::newRow("embedded NUL") << QByteArray("4\0" "2", 3);
}

void TestDatParse::numbersLikeToolkit()
{
    // The reference is the toolkit's own conversion of the decoded text
    // (every byte decoded, a NUL included).
    QFETCH(QByteArray, text);
    const QString decoded = QString::fromUtf8(text.constData(), text.size());
    const char* b = text.constData();
    const char* e = b + text.size();
    QCOMPARE(DatFieldToInt(b, e), decoded.toInt());
    QCOMPARE(DatFieldToInt64(b, e), decoded.toLongLong());
}

void TestDatParse::splitFields_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QList<QByteArray>>("fields");
    QTest::newRow("empty") << QByteArray() << QList<QByteArray>{""};
    QTest::newRow("two") << QByteArray("a,b") << QList<QByteArray>{"a", "b"};
    QTest::newRow("empty fields") << QByteArray(",,") << QList<QByteArray>{"", "", ""};
    QTest::newRow("sample line") << QByteArray("1,72500, -83,68\r")
                                 << QList<QByteArray>{"1", "72500", " -83", "68\r"};
}

void TestDatParse::splitFields()
{
    QFETCH(QByteArray, line);
    QFETCH(QList<QByteArray>, fields);
    std::vector<const char*> starts;
    const char* b = line.constData();
    const int n = SplitDatFields(b, b + line.size(), starts);
    QCOMPARE(n, fields.size());
    QCOMPARE(int(starts.size()), n + 1);
    for (int k = 0; k < n; ++k)
        QCOMPARE(QByteArray(starts[k], int(starts[k + 1] - 1 - starts[k])), fields.at(k));
}

void TestDatParse::plainLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("plain");
    // Sample number and stamp, then three values.
    QTest::newRow("plain") << QByteArray("1,0,5,-83,+7") << true;
    QTest::newRow("blanks") << QByteArray("     1,           0,  -32768, 99999,\t12\r") << true;
    QTest::newRow("nine digits") << QByteArray("1,0,999999999,-999999999,0") << true;
    QTest::newRow("stamp not a number") << QByteArray("x,y,1,2,3") << true;
    QTest::newRow("ten digits") << QByteArray("1,0,2147483647,0,0") << false;
    // Past the int range: handed on like any tenth digit, without overflow.
    QTest::newRow("ten digits past int") << QByteArray("1,0,2147483648,0,0") << false;
    QTest::newRow("ten digits, negative, past int") << QByteArray("1,0,0,-9999999999,0") << false;
    QTest::newRow("ten digits, largest") << QByteArray("1,0,9999999999,0,0") << false;
    QTest::newRow("leading zeros") << QByteArray("1,0,0000000001,0,0") << false;
    QTest::newRow("empty value") << QByteArray("1,0,,2,3") << false;
    QTest::newRow("sign alone") << QByteArray("1,0,-,2,3") << false;
    QTest::newRow("letters") << QByteArray("1,0,12abc,2,3") << false;
    QTest::newRow("inner blank") << QByteArray("1,0,1 2,2,3") << false;
    QTest::newRow("no-break space") << QByteArray("1,0,\xc2\xa0" "4,2,3") << false;
    QTest::newRow("one field too few") << QByteArray("1,0,1,2") << false;
    QTest::newRow("one field too many") << QByteArray("1,0,1,2,3,4") << false;
    QTest::newRow("trailing comma") << QByteArray("1,0,1,2,3,") << false;
    QTest::newRow("empty line") << QByteArray() << false;
}

void TestDatParse::plainLines()
{
    // The one-pass reading either declines the line or gives exactly what
    // splitting it and reading each field gives.
    QFETCH(QByteArray, line);
    QFETCH(bool, plain);
    const char* b = line.constData();
    const char* e = b + line.size();
    int values[3] = {-1, -1, -1};
    QCOMPARE(ParsePlainDatLine(b, e, 2, 3, values), plain);
    if (!plain)
        return;
    std::vector<const char*> starts;
    QCOMPARE(SplitDatFields(b, e, starts), 5);
    for (int k = 0; k < 3; ++k)
        QCOMPARE(values[k], DatFieldToInt(starts[size_t(k) + 2], starts[size_t(k) + 3] - 1));
}

void TestDatParse::lineReader_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::newRow("LF") << QByteArray("a\nbb\n") << 16 << QList<QByteArray>{"a", "bb"};
    QTest::newRow("last line without LF") << QByteArray("a\nbb") << 16 << QList<QByteArray>{"a", "bb"};
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << 16 << QList<QByteArray>{"a", "b"};
    QTest::newRow("lone CR") << QByteArray("a\rb\r\rc") << 16 << QList<QByteArray>{"a", "b", "", "c"};
    QTest::newRow("mixed line ends") << QByteArray("a\nb\r\nc\rd\n\r\ne") << 16
                                     << QList<QByteArray>{"a", "b", "c", "d", "", "e"};
    // Blocks of 4 bytes split "12\r\n" between CR and LF: still one line end.
    QTest::newRow("CR LF across blocks") << QByteArray("12\r\n34\r\n5\r") << 4
                                         << QList<QByteArray>{"12", "34", "5"};
    // The DOS end-of-file mark: gone at the very end, data elsewhere.
    QTest::newRow("SUB instead of the last LF") << QByteArray("1,0\n2,-46\x1a") << 16
                                                << QList<QByteArray>{"1,0", "2,-46"};
    QTest::newRow("SUB after the last LF") << QByteArray("1,0\n2,-46\n\x1a\x1a") << 4
                                           << QList<QByteArray>{"1,0", "2,-46"};
    QTest::newRow("SUB after a lone CR") << QByteArray("1,0\r\x1a") << 16 << QList<QByteArray>{"1,0"};
    QTest::newRow("SUB inside the data") << QByteArray("1,\x1a\n2\n") << 16
                                         << QList<QByteArray>{"1,\x1a", "2"};
    QTest::newRow("empty lines") << QByteArray("\n\nx\n") << 16 << QList<QByteArray>{"", "", "x"};
    QTest::newRow("empty file") << QByteArray() << 16 << QList<QByteArray>{};
    const QByteArray longLine(100, 'z');
    QTest::newRow("lines longer than a block")
        << (longLine + "\n1,2\n" + longLine) << 16 << QList<QByteArray>{longLine, "1,2", longLine};
    QByteArray many;
    QList<QByteArray> manyLines;
    for (int i = 0; i < 1000; ++i) {
        manyLines << QByteArray::number(i * 7919) + "," + QByteArray(i % 13, ' ');
        many += manyLines.last() + "\n";
    }
    QTest::newRow("many lines, odd block") << many << 37 << manyLines;
}

void TestDatParse::lineReader()
{
    QFETCH(QByteArray, content);
    QFETCH(int, blockSize);
    QFETCH(QList<QByteArray>, lines);
    QBuffer buffer(&content);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    DatLineReader reader(&buffer, blockSize);
    const char* b = nullptr;
    const char* e = nullptr;
    for (const QByteArray& expected : lines) {
        QVERIFY(reader.next(b, e));
        QCOMPARE(QByteArray(b, int(e - b)), expected);
    }
    // Past the end: empty lines, every time.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!reader.next(b, e));
        QCOMPARE(e - b, 0);
    }
    QVERIFY(!reader.lineTooLong());
}

void TestDatParse::lineReaderTooLong()
{
    // A file without line ends (garbage) must not be buffered whole: only a
    // bounded line is held, then the reader gives up.
    QByteArray content(DatLineReader::maxLineLength + 1024, 'x');
    QBuffer buffer(&content);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    DatLineReader reader(&buffer, 1 << 20);
    const char* b = nullptr;
    const char* e = nullptr;
    QVERIFY(!reader.next(b, e));
    QVERIFY(reader.lineTooLong());
    QVERIFY(!reader.next(b, e));
}

void TestDatParse::binaryLayout()
{
    QCOMPARE(DatBinaryRecordSize(3, 17), qint64(18));
    QCOMPARE(DatBinaryRecordSize(0, 0), qint64(8));
    QCOMPARE(DatBinaryRecordSize(1, 16), qint64(12));
    QCOMPARE(DatBinaryRecordSize(2048, 2048), qint64(8 + 4096 + 256));
    uchar bytes[4];
    DatWriteInt32(bytes, -1);
    QCOMPARE(bytes[0], uchar(0xFF));
    QCOMPARE(DatReadInt32(bytes), -1);
    DatWriteInt32(bytes, 0x12345678);
    QCOMPARE(bytes[0], uchar(0x78));
    QCOMPARE(bytes[3], uchar(0x12));
    QCOMPARE(DatReadInt32(bytes), 0x12345678);
    DatWriteInt16(bytes, -32768);
    QCOMPARE(bytes[0], uchar(0x00));
    QCOMPARE(bytes[1], uchar(0x80));
    QCOMPARE(int(DatReadInt16(bytes)), -32768);
    DatWriteInt16(bytes, 300);
    QCOMPARE(int(DatReadInt16(bytes)), 300);
}

void TestDatParse::rateStamps_data()
{
    QTest::addColumn<QVector<double>>("rates");
    QTest::addColumn<QVector<int>>("counts");
    QTest::addColumn<bool>("cumulative");
    QTest::addColumn<QVector<qint64>>("stamps");
    QTest::newRow("cumulative") << QVector<double>{1000, 2000} << QVector<int>{3, 2} << true
                                << QVector<qint64>{0, 1000, 2000, 3000, 4000};
    QTest::newRow("per segment") << QVector<double>{1000, 2000} << QVector<int>{3, 2} << false
                                 << QVector<qint64>{0, 1000, 2000, 3000, 3500};
    QTest::newRow("three segments, per segment")
        << QVector<double>{1000, 500, 2000} << QVector<int>{2, 2, 2} << false
        << QVector<qint64>{0, 1000, 2000, 4000, 6000, 6500};
    QTest::newRow("fraction dropped") << QVector<double>{1000.9} << QVector<int>{3} << false
                                      << QVector<qint64>{0, 1000, 2000};
    QTest::newRow("below 1 Hz") << QVector<double>{0.5} << QVector<int>{3} << false
                                << QVector<qint64>{0, 2000000, 4000000};
    QTest::newRow("empty segment") << QVector<double>{1000, 0, 1000} << QVector<int>{2, 0, 2} << false
                                   << QVector<qint64>{0, 1000, 2000, 3000};
}

void TestDatParse::rateStamps()
{
    QFETCH(QVector<double>, rates);
    QFETCH(QVector<int>, counts);
    QFETCH(bool, cumulative);
    QFETCH(QVector<qint64>, stamps);
    QVector<qint64> actual(stamps.size(), -7);
    ComputeRateStamps(rates, counts, rates.size(), cumulative, actual.data(), actual.size());
    QCOMPARE(actual, stamps);
}

void TestDatParse::rateStampsAt1200Hz()
{
    // One segment: stamp l = trunc(l * 1e6 / 1200).
    const int n = 2400;
    QVector<qint64> stamps(n, -1);
    ComputeRateStamps({1200.0}, {n}, 1, false, stamps.data(), n);
    for (int l = 0; l < n; ++l)
        QCOMPARE(stamps.at(l), qint64(std::trunc(l * 1000000.0 / 1200.0)));
}

void TestDatParse::stampSegments_data()
{
    QTest::addColumn<QVector<qint64>>("stamps");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QVector<double>>("rates");
    QTest::addColumn<QVector<int>>("counts");
    QTest::newRow("two rates, all samples kept")
        << QVector<qint64>{0, 1000, 2000, 2500, 3000} << true << QVector<double>{1000, 2000}
        << QVector<int>{2, 3};
    QTest::newRow("one rate") << QVector<qint64>{0, 1000, 2000, 3000} << true << QVector<double>{1000}
                              << QVector<int>{4};
    QTest::newRow("repeated stamp continues the segment")
        << QVector<qint64>{0, 1000, 1000, 2000, 3000} << true << QVector<double>{1000} << QVector<int>{5};
    QTest::newRow("stamp going back continues the segment")
        << QVector<qint64>{0, 1000, 500, 1500, 2000} << true << QVector<double>{1000, 2000}
        << QVector<int>{3, 2};
    QTest::newRow("first interval zero") << QVector<qint64>{5, 5, 105, 205} << true
                                         << QVector<double>{10000} << QVector<int>{4};
    QTest::newRow("single sample") << QVector<qint64>{0} << false << QVector<double>{} << QVector<int>{};
    QTest::newRow("all equal") << QVector<qint64>{7, 7, 7} << false << QVector<double>{} << QVector<int>{};
    QTest::newRow("stamps of -1 from 0xFFFFFFFF")
        << QVector<qint64>{-1, 999, 1999} << true << QVector<double>{1000} << QVector<int>{3};
    QTest::newRow("interval that overflows is skipped")
        << QVector<qint64>{std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), 0, 10}
        << true << QVector<double>{100000} << QVector<int>{4};
}

void TestDatParse::stampSegments()
{
    QFETCH(QVector<qint64>, stamps);
    QFETCH(bool, ok);
    QVector<double> rates{99.0};
    QVector<int> counts{99};
    QCOMPARE(DeriveStampSegments(stamps.constData(), stamps.size(), 10000, rates, counts), ok);
    QTEST(rates, "rates");
    QTEST(counts, "counts");
    if (ok) {
        int sum = 0;
        for (int c : counts)
            sum += c;
        QCOMPARE(sum, stamps.size());
    }
}

void TestDatParse::stampSegmentLimit()
{
    // Alternating intervals start a segment at every sample.
    QVector<qint64> stamps;
    qint64 t = 0;
    for (int i = 0; i < 12; ++i) {
        stamps << t;
        t += (i % 2) ? 1000 : 500;
    }
    QVector<double> rates;
    QVector<int> counts;
    QVERIFY(DeriveStampSegments(stamps.constData(), stamps.size(), 11, rates, counts));
    QCOMPARE(rates.size(), 11);
    QVERIFY(!DeriveStampSegments(stamps.constData(), stamps.size(), 10, rates, counts));
    QVERIFY(rates.isEmpty());
    QVERIFY(counts.isEmpty());
}

void TestDatParse::truncToInt64()
{
    QCOMPARE(DatTruncToInt64(1.9), qint64(1));
    QCOMPARE(DatTruncToInt64(-1.9), qint64(-1));
    QCOMPARE(DatTruncToInt64(std::nan("")), qint64(0));
    QCOMPARE(DatTruncToInt64(1e300), std::numeric_limits<qint64>::max());
    QCOMPARE(DatTruncToInt64(-HUGE_VAL), std::numeric_limits<qint64>::min());
}

QUILL_TEST_MAIN(TestDatParse)
#include "tst_datparse.moc"
