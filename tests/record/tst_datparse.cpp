#include <QBuffer>
#include <QtTest>

#include "ccomtradefile.h"
#include "datparse.h"
#include "timebase.h"
#include "freshseries.h"
#include "loadprogress.h"
#include "quilltest.h"
#include "recordfixture.h"

#include <algorithm>
#include <cmath>

// The byte-level pieces of the data file reader: numbers read from bytes
// the way the toolkit reads them from text, lines read in blocks, the BINARY
// record layout and its decoding into channels, the sample times of rate
// segments and the segments derived from time stamps.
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
    void quickLines_data();
    void quickLines();
    void quickLinesThroughReader();
    void lineReader_data();
    void lineReader();
    void lineReaderTooLong();
    void binaryLayout();
    void rateStamps_data();
    void rateStamps();
    void rateStampsAt1200Hz();
    void decodeRecords_data();
    void decodeRecords();
    void unheldZeros_data();
    void unheldZeros();
    void zeroStates_data();
    void zeroStates();
    void stampSegments_data();
    void stampSegments();
    void stampSegmentLimit();
    void stampSegmentsWithinResolution_data();
    void stampSegmentsWithinResolution();
    void truncToInt64();
    void freshSeries_data();
    void freshSeries();
    void smallRecordReadsInSmallBlocks_data();
    void smallRecordReadsInSmallBlocks();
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

void TestDatParse::quickLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<int>>("values"); // empty: the line is declined
    QTest::addColumn<int>("used");            // bytes up to the next line
    // Sample number and stamp, then the values; the expected values are the
    // numbers written in the line.
    QTest::newRow("plain LF") << QByteArray("1,0,5,-83,+7\n") << 3 << QVector<int>{5, -83, 7} << 13;
    QTest::newRow("spaces before, CR LF")
        << QByteArray("     1,           0,  -32768, 99999,    12\r\n") << 3 << QVector<int>{-32768, 99999, 12} << 44;
    QTest::newRow("lone CR") << QByteArray("1,0,1,2,3\r7") << 3 << QVector<int>{1, 2, 3} << 10;
    QTest::newRow("nine digits") << QByteArray("1,0,999999999,-999999999,0\n") << 3
                                 << QVector<int>{999999999, -999999999, 0} << 27;
    QTest::newRow("minus zero") << QByteArray("1,0,-0,+0,0\n") << 3 << QVector<int>{0, 0, 0} << 12;
    QTest::newRow("stamp not a number") << QByteArray("x,y,1,2,3\n") << 3 << QVector<int>{1, 2, 3} << 10;
    // Ten one-digit fields: eight read together, two one by one.
    QTest::newRow("one-digit run") << QByteArray("1,0,0,1,2,3,4,5,6,7,8,9\n") << 10
                                   << QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << 24;
    QTest::newRow("one-digit run broken by two digits")
        << QByteArray("1,0,0,1,2,3,45,5,6,7,8,9\n") << 10 << QVector<int>{0, 1, 2, 3, 45, 5, 6, 7, 8, 9} << 25;
    QTest::newRow("one-digit run broken by a sign")
        << QByteArray("1,0,0,1,2,3,-4,5,6,7,8,9\n") << 10 << QVector<int>{0, 1, 2, 3, -4, 5, 6, 7, 8, 9} << 25;
    // The bytes either side of the digits and of the comma.
    QTest::newRow("slash in a run") << QByteArray("1,0,0,1,2,3,/,5,6,7,8,9\n") << 10 << QVector<int>{} << 0;
    QTest::newRow("colon in a run") << QByteArray("1,0,0,1,2,3,:,5,6,7,8,9\n") << 10 << QVector<int>{} << 0;
    QTest::newRow("semicolon in a run") << QByteArray("1,0,0,1,2,3;4,5,6,7,8,9\n") << 10 << QVector<int>{} << 0;
    QTest::newRow("plus sign for a comma") << QByteArray("1,0,0,1,2,3+4,5,6,7,8,9\n") << 10 << QVector<int>{} << 0;
    // Left to the field reader: ten digits (the int limits among them),
    // blanks other than leading spaces, anything not a number.
    QTest::newRow("int max") << QByteArray("1,0,2147483647,0,0\n") << 3 << QVector<int>{} << 0;
    QTest::newRow("int min") << QByteArray("1,0,-2147483648,0,0\n") << 3 << QVector<int>{} << 0;
    QTest::newRow("leading zeros") << QByteArray("1,0,0000000001,0,0\n") << 3 << QVector<int>{} << 0;
    QTest::newRow("tab") << QByteArray("1,0,\t5,0,0\n") << 3 << QVector<int>{} << 0;
    QTest::newRow("space after") << QByteArray("1,0,5 ,0,0\n") << 3 << QVector<int>{} << 0;
    QTest::newRow("space after the last") << QByteArray("1,0,5,0,0 \n") << 3 << QVector<int>{} << 0;
    QTest::newRow("space after the sign") << QByteArray("1,0,- 5,0,0\n") << 3 << QVector<int>{} << 0;
    QTest::newRow("two signs") << QByteArray("1,0,--5,0,0\n") << 3 << QVector<int>{} << 0;
    QTest::newRow("sign alone") << QByteArray("1,0,-,0,0\n") << 3 << QVector<int>{} << 0;
    QTest::newRow("empty value") << QByteArray("1,0,,0,0\n") << 3 << QVector<int>{} << 0;
    QTest::newRow("seventeen spaces") << QByteArray("1,0,                 5,0,0\n") << 3 << QVector<int>{} << 0;
    QTest::newRow("one field too few") << QByteArray("1,0,1,2\n") << 3 << QVector<int>{} << 0;
    QTest::newRow("one field too many") << QByteArray("1,0,1,2,3,4\n") << 3 << QVector<int>{} << 0;
    QTest::newRow("trailing comma") << QByteArray("1,0,1,2,3,\n") << 3 << QVector<int>{} << 0;
    QTest::newRow("line end in the stamp") << QByteArray("1\n0,1,2,3\n") << 3 << QVector<int>{} << 0;
    QTest::newRow("SUB") << QByteArray("1,0,1,2,3\x1a\n") << 3 << QVector<int>{} << 0;
    QTest::newRow("no-break space") << QByteArray("1,0,\xc2\xa0" "4,2,3\n") << 3 << QVector<int>{} << 0;
}

void TestDatParse::quickLines()
{
    QFETCH(QByteArray, line);
    QFETCH(int, count);
    QFETCH(QVector<int>, values);
    QFETCH(int, used);
    // More lines follow in the buffer, as they do in a reader's block.
    const QByteArray bytes = line + QByteArray(64, '9') + "\n";
    const char* b = bytes.constData();
    QVector<int> out(count, -1);
    const char* next = ParseQuickDatLine(b, b + bytes.size(), 2, count, out.data());
    if (values.isEmpty()) {
        QCOMPARE(next, static_cast<const char*>(nullptr));
        return;
    }
    QCOMPARE(next - b, qint64(used));
    QCOMPARE(out, values);
    // The line up to its end, read the other way: the same values.
    const char* e = b;
    while (*e != '\n' && *e != '\r')
        ++e;
    QVector<int> plain(count, -1);
    QVERIFY(ParsePlainDatLine(b, e, 2, count, plain.data()));
    QCOMPARE(plain, values);
}

void TestDatParse::quickLinesThroughReader()
{
    // Lines read in place and lines left to the reader take turns: a CR
    // LF split by the end of the bytes read, a CR as the very last byte
    // read, the last line without a line end, and lines the quick reading
    // declines. Each line i holds the values i, -i and 7 i.
    QByteArray content;
    for (int i = 0; i < 300; ++i) {
        const QByteArray values = QByteArray::number(i) + (i % 7 == 3 ? "\t" : "") + ",-"
            + QByteArray::number(i) + ", " + QByteArray::number(7 * i);
        const char* ends[] = {"\n", "\r\n", "\r"};
        content += QByteArray::number(i + 1) + ",0," + values + (i == 299 ? "" : ends[i % 3]);
    }
    QBuffer buffer(&content);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    DatLineReader reader(&buffer, 97);
    int quick = 0;
    for (int i = 0; i < 300; ++i) {
        int out[3] = {-1, -1, -1};
        const char* b = nullptr;
        const char* e = nullptr;
        reader.pending(b, e);
        if (const char* next = ParseQuickDatLine(b, e, 2, 3, out)) {
            reader.pass(next);
            ++quick;
        } else {
            QVERIFY(reader.next(b, e));
            std::vector<const char*> starts;
            QCOMPARE(SplitDatFields(b, e, starts), 5);
            for (int k = 0; k < 3; ++k)
                out[k] = DatFieldToInt(starts[size_t(k) + 2], starts[size_t(k) + 3] - 1);
        }
        QCOMPARE(out[0], i);
        QCOMPARE(out[1], -i);
        QCOMPARE(out[2], 7 * i);
    }
    const char* b = nullptr;
    const char* e = nullptr;
    QVERIFY(!reader.next(b, e));
    // Both ways were taken.
    QVERIFY(quick > 0);
    QVERIFY(quick < 300);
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
    QTest::addColumn<QVector<qint64>>("stamps"); // -7: not written
    QTest::addColumn<int>("written");
    // Worked out by hand from the time base's rule: a segment of n samples
    // at r Hz lasts round(n x 1000 / r) ms and the next one starts there;
    // local sample l lies trunc(l x 1000000 / r) us into its segment.
    QTest::newRow("1000 then 2000 Hz") << QVector<double>{1000, 2000} << QVector<int>{3, 2}
                                       << QVector<qint64>{0, 1000, 2000, 3000, 3500} << 5;
    QTest::newRow("three segments") << QVector<double>{1000, 500, 2000} << QVector<int>{2, 2, 2}
                                    << QVector<qint64>{0, 1000, 2000, 4000, 6000, 6500} << 6;
    // 2 / 1200 s = 1.667 ms starts the 600 Hz segment at 2 ms.
    QTest::newRow("segment start in whole ms") << QVector<double>{1200, 600} << QVector<int>{2, 2}
                                               << QVector<qint64>{0, 833, 2000, 2000 + 1666} << 4;
    QTest::newRow("rate with a fraction") << QVector<double>{1000.9} << QVector<int>{3}
                                          << QVector<qint64>{0, 999, 1998} << 3;
    QTest::newRow("below 1 Hz") << QVector<double>{0.5} << QVector<int>{3}
                                << QVector<qint64>{0, 2000000, 4000000} << 3;
    QTest::newRow("empty segment") << QVector<double>{1000, 0, 1000} << QVector<int>{2, 0, 2}
                                   << QVector<qint64>{0, 1000, 2000, 3000} << 4;
    // A segment without a rate lasts no time: its samples share its start.
    QTest::newRow("segment without a rate") << QVector<double>{1000, 0} << QVector<int>{2, 2}
                                            << QVector<qint64>{0, 1000, 2000, 2000} << 4;
    QTest::newRow("samples past the segments") << QVector<double>{1000} << QVector<int>{2}
                                               << QVector<qint64>{0, 1000, -7} << 2;
}

void TestDatParse::rateStamps()
{
    QFETCH(QVector<double>, rates);
    QFETCH(QVector<int>, counts);
    QFETCH(QVector<qint64>, stamps);
    QFETCH(int, written);
    QVector<qint64> actual(stamps.size(), -7);
    const TimeBase time(rates, counts, rates.size(), 0, PixelRule());
    QCOMPARE(time.FillSampleTimes(actual.data(), nullptr, actual.size()), qint64(written));
    QCOMPARE(actual, stamps);
}

void TestDatParse::rateStampsAt1200Hz()
{
    // One segment: stamp l = trunc(l * 1e6 / 1200).
    const int n = 2400;
    QVector<qint64> stamps(n, -1);
    TimeBase({1200.0}, {n}, 1, 0, PixelRule()).FillSampleTimes(stamps.data(), nullptr, n);
    for (int l = 0; l < n; ++l)
        QCOMPARE(stamps.at(l), qint64(std::trunc(l * 1000000.0 / 1200.0)));
}

namespace {

// The analogue value of file channel c (0-based) in record s, spread over
// the whole 16-bit range by a multiplicative hash; both ends of the range
// are put into fixed records so that every row meets them.
qint16 FileValue(int c, int s)
{
    if (s == 3 && c % 2 == 0)
        return -32768;
    if (s == 5 && c % 3 == 0)
        return 32767;
    return qint16(quint16((quint32(s) * 2654435761u + quint32(c) * 40503u) >> 16));
}

// The state of file status channel d in record s: most channels operate
// now and then, channel 5 never, channel 9 only in the last record.
bool FileState(int d, int s, int records)
{
    if (d == 5)
        return false;
    if (d == 9)
        return s == records - 1;
    return (s * 7 + d) % (d + 3) == 0;
}

} // namespace

void TestDatParse::decodeRecords_data()
{
    // A record of `fileAnalogs` values and `fileDigitals` status bits, with
    // `header` bytes (sample number and stamp) in front; the channels read
    // are the file channels listed (analogue positions 0-based, status bits
    // 0-based, -1 a bit past the status area).
    QTest::addColumn<int>("header");
    QTest::addColumn<int>("fileAnalogs");
    QTest::addColumn<int>("fileDigitals");
    QTest::addColumn<QVector<int>>("analogs");
    QTest::addColumn<QVector<int>>("digitals");
    QTest::addColumn<int>("records");
    auto upTo = [](int n) {
        QVector<int> v;
        for (int i = 0; i < n; ++i)
            v << i;
        return v;
    };
    QTest::newRow("one channel each, one record") << 8 << 1 << 1 << upTo(1) << upTo(1) << 1;
    QTest::newRow("eight and sixteen, sixteen records") << 8 << 8 << 16 << upTo(8) << upTo(16) << 16;
    // Groups of eight and channels left over, records left over.
    QTest::newRow("seventeen and twenty, 37 records") << 8 << 17 << 20 << upTo(17) << upTo(20) << 37;
    QTest::newRow("headerless 64 and 64, 300 records") << 0 << 64 << 64 << upTo(64) << upTo(64) << 300;
    // More records than one piece of the decoding holds.
    QTest::newRow("64 and 64, 1000 records") << 8 << 64 << 64 << upTo(64) << upTo(64) << 1000;
    QTest::newRow("chosen channels out of order")
        << 0 << 12 << 24 << QVector<int>{3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 0}
        << QVector<int>{8, 9, 10, 11, 12, 13, 14, 15, 2, -1, 0, 23} << 45;
}

void TestDatParse::decodeRecords()
{
    QFETCH(int, header);
    QFETCH(int, fileAnalogs);
    QFETCH(int, fileDigitals);
    QFETCH(QVector<int>, analogs);
    QFETCH(QVector<int>, digitals);
    QFETCH(int, records);

    HeaderlessLayout layout;
    layout.recordSize = header + HeaderlessRecordSize(fileAnalogs, fileDigitals);
    layout.statusOffset = header + 2 * fileAnalogs;
    for (int c : analogs)
        layout.analogOffsets.push_back(header + 2 * c);
    for (int d : digitals)
        layout.statusBits.push_back(d);
    QByteArray bytes(int(layout.recordSize) * records, '\0');
    for (int s = 0; s < records; ++s) {
        uchar* r = reinterpret_cast<uchar*>(bytes.data()) + s * layout.recordSize;
        DatWriteInt32(r, s + 1);
        for (int c = 0; c < fileAnalogs; ++c)
            DatWriteInt16(r + header + 2 * c, FileValue(c, s));
        for (int d = 0; d < fileDigitals; ++d) {
            if (FileState(d, s, records))
                r[layout.statusOffset + d / 8] |= uchar(1u << (d % 8));
        }
    }

    std::vector<QVector<int>> raw(size_t(analogs.size()), QVector<int>(records, -1));
    std::vector<QByteArray> states(size_t(digitals.size()), QByteArray(records, '\x7f'));
    std::vector<int*> rawOut;
    std::vector<char*> stateOut;
    for (QVector<int>& v : raw)
        rawOut.push_back(v.data());
    for (QByteArray& v : states)
        stateOut.push_back(v.data());
    // In two calls, as a reader decodes block after block, into one summary.
    DecodedSummary summary;
    summary.Reset(size_t(analogs.size()), size_t(digitals.size()));
    const int firstPart = records / 3;
    const uchar* data = reinterpret_cast<const uchar*>(bytes.constData());
    DecodeHeaderlessRecords(data, firstPart, layout, rawOut.data(), stateOut.data(), 0, &summary);
    DecodeHeaderlessRecords(data + firstPart * layout.recordSize, records - firstPart, layout, rawOut.data(),
                            stateOut.data(), firstPart, &summary);

    // Expected: the values and states put in, their extremes (from 0) and
    // whether a state is ever 1, taken from the formulas directly.
    for (int k = 0; k < analogs.size(); ++k) {
        int low = 0;
        int high = 0;
        for (int s = 0; s < records; ++s) {
            const int expected = FileValue(analogs.at(k), s);
            QCOMPARE(raw[size_t(k)].at(s), expected);
            low = std::min(low, expected);
            high = std::max(high, expected);
        }
        QCOMPARE(summary.low[size_t(k)], low);
        QCOMPARE(summary.high[size_t(k)], high);
        QCOMPARE(summary.MaxAbs(size_t(k)), std::max(-double(low), double(high)));
    }
    for (int k = 0; k < digitals.size(); ++k) {
        const int d = digitals.at(k);
        bool any = false;
        for (int s = 0; s < records; ++s) {
            const bool expected = d >= 0 && FileState(d, s, records);
            QCOMPARE(int(states[size_t(k)].at(s)), expected ? 1 : 0);
            any = any || expected;
        }
        QCOMPARE(summary.anySet[size_t(k)] != 0, any);
    }

    // Without a summary the samples are the same.
    std::vector<QVector<int>> again(size_t(analogs.size()), QVector<int>(records, -1));
    std::vector<int*> againOut;
    for (QVector<int>& v : again)
        againOut.push_back(v.data());
    DecodeHeaderlessRecords(data, records, layout, againOut.data(), stateOut.data(), 0);
    for (size_t k = 0; k < again.size(); ++k)
        QCOMPARE(again[k], raw[k]);

    // Into states that hold zeros, as the data file readers hand them over,
    // where only the 1s are written: the same states, in the same two calls.
    layout.statesZeroed = true;
    std::vector<QByteArray> zeroed;
    std::vector<char*> zeroedOut;
    for (size_t k = 0; k < states.size(); ++k)
        zeroed.push_back(ZeroStates(records));
    for (QByteArray& v : zeroed)
        zeroedOut.push_back(v.data());
    DecodeHeaderlessRecords(data, firstPart, layout, againOut.data(), zeroedOut.data(), 0);
    DecodeHeaderlessRecords(data + firstPart * layout.recordSize, records - firstPart, layout, againOut.data(),
                            zeroedOut.data(), firstPart);
    for (size_t k = 0; k < zeroed.size(); ++k)
        QCOMPARE(zeroed[k], states[k]);
}

void TestDatParse::unheldZeros_data()
{
    QTest::addColumn<int>("n");
    // Within one page, across page ends, many pages and an odd count.
    for (int n : {1, 7, 511, 512, 513, 4096, 100000, 1000003})
        QTest::newRow(qPrintable(QString::number(n))) << n;
}

void TestDatParse::unheldZeros()
{
    QFETCH(int, n);
    // Memory written all over and released first, so that the zeros are
    // likely to be handed the same memory again.
    {
        QVector<double> dirty(n + 64, -1.5);
        QCOMPARE(dirty.at(n / 2), -1.5);
    }
    QVector<double> zeros = UnheldZeros(n);
    QCOMPARE(zeros.size(), n);
    for (int i = 0; i < n; ++i) {
        if (zeros.at(i) != 0.0)
            QFAIL(qPrintable(QStringLiteral("element %1 is %2").arg(i).arg(zeros.at(i))));
    }
    // They are plain values: written, they hold what was written.
    zeros[n - 1] = 3.0;
    QCOMPARE(zeros.at(n - 1), 3.0);
    QCOMPARE(zeros.at(0), n == 1 ? 3.0 : 0.0);
}

void TestDatParse::zeroStates_data()
{
    unheldZeros_data();
}

void TestDatParse::zeroStates()
{
    QFETCH(int, n);
    // Memory written all over and released first, as for the zeros above.
    {
        QByteArray dirty(n + 64, '\x7f');
        QCOMPARE(dirty.at(n / 2), '\x7f');
    }
    QByteArray states = ZeroStates(n);
    QCOMPARE(states.size(), n);
    QCOMPARE(states.count('\0'), n);
    states[n - 1] = 1;
    QCOMPARE(states.at(n - 1), '\x01');
    QCOMPARE(states.at(0), n == 1 ? '\x01' : '\0');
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
    // The eleventh interval, from record 11 to record 12, would begin an
    // eleventh segment: record 12 is named.
    qint64 failedRecord = 0;
    QVERIFY(!DeriveStampSegments(stamps.constData(), stamps.size(), 10, rates, counts, &failedRecord));
    QCOMPARE(failedRecord, qint64(12));
    QVERIFY(rates.isEmpty());
    QVERIFY(counts.isEmpty());
}

// Stamps in whole microseconds of rates whose interval is not one: each
// stamp is its time with the fraction dropped (2400 Hz: 0, 416, 833, 1250,
// ...), or off by up to 1 us either way. Such a run is one segment of its
// rate; a real change of rate still begins a new one.
void TestDatParse::stampSegmentsWithinResolution_data()
{
    QTest::addColumn<QVector<double>>("rates"); // of the runs stamped
    QTest::addColumn<QVector<int>>("runs");     // samples of each run
    QTest::addColumn<bool>("jitter");           // stamps moved by -1, 0 or +1 us
    QTest::addColumn<QVector<int>>("counts");   // of the segments derived
    QTest::newRow("2400 Hz, 1200 samples") << QVector<double>{2400} << QVector<int>{1200} << false
                                           << QVector<int>{1200};
    QTest::newRow("2400 Hz, 30000 samples") << QVector<double>{2400} << QVector<int>{30000} << false
                                            << QVector<int>{30000};
    QTest::newRow("6400 Hz, 156.25 us") << QVector<double>{6400} << QVector<int>{6400} << false
                                        << QVector<int>{6400};
    QTest::newRow("1000 Hz, stamps 1 us off") << QVector<double>{1000} << QVector<int>{500} << true
                                              << QVector<int>{500};
    // A run of n samples lasts n periods, so the first 1200 Hz sample lies
    // one 2400 Hz period after the last 2400 Hz one: the segments are the
    // runs.
    QTest::newRow("2400 then 1200 Hz") << QVector<double>{2400, 1200} << QVector<int>{100, 100} << false
                                       << QVector<int>{100, 100};
}

void TestDatParse::stampSegmentsWithinResolution()
{
    QFETCH(QVector<double>, rates);
    QFETCH(QVector<int>, runs);
    QFETCH(bool, jitter);
    QFETCH(QVector<int>, counts);
    QVector<qint64> stamps;
    double runStart = 0.0;
    for (int r = 0; r < rates.size(); ++r) {
        for (int k = 0; k < runs.at(r); ++k) {
            const double t = runStart + k * 1.0e6 / rates.at(r);
            stamps << qint64(std::floor(t)) + (jitter ? (k * 7) % 3 - 1 : 0);
        }
        runStart += runs.at(r) * 1.0e6 / rates.at(r);
    }
    QVector<double> derived;
    QVector<int> derivedCounts;
    qint64 failedRecord = 0;
    QVERIFY(DeriveStampSegments(stamps.constData(), stamps.size(), 10000, derived, derivedCounts,
                                &failedRecord));
    QCOMPARE(derivedCounts, counts);
    QCOMPARE(derived.size(), rates.size());
    for (int r = 0; r < rates.size(); ++r) {
        // The rate of each run within what stamps of whole microseconds
        // tell over it: 2 us over its span of runs x 1000000 / rate us.
        const double span = (runs.at(r) - 1) * 1.0e6 / rates.at(r);
        QVERIFY2(std::fabs(derived.at(r) - rates.at(r)) <= rates.at(r) * 2.0 / span,
                 qPrintable(QString::number(derived.at(r), 'f', 6)));
    }
}

void TestDatParse::truncToInt64()
{
    QCOMPARE(DatTruncToInt64(1.9), qint64(1));
    QCOMPARE(DatTruncToInt64(-1.9), qint64(-1));
    QCOMPARE(DatTruncToInt64(std::nan("")), qint64(0));
    QCOMPARE(DatTruncToInt64(1e300), std::numeric_limits<qint64>::max());
    QCOMPARE(DatTruncToInt64(-HUGE_VAL), std::numeric_limits<qint64>::min());
}

void TestDatParse::freshSeries_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("largePages");
    QTest::newRow("small") << 10 << true;
    QTest::newRow("one megabyte") << (1 << 17) << true;
    QTest::newRow("one large page") << (1 << 18) << true;
    QTest::newRow("a record's series") << 1000000 << true;
    // 2.4 MB: whole large pages would add two thirds, so its end stays.
    QTest::newRow("just over a large page") << 300000 << true;
    QTest::newRow("not advised") << 1000000 << false;
}

// A fresh series holds n values, written and read like any other, and a
// copy of it is a series of its own. An advised one of a large page (2 MiB)
// or more starts at a large-page border, so that the system can back its
// pages with large ones, and holds whole large pages where they add at most
// an eighth to it.
void TestDatParse::freshSeries()
{
    QFETCH(int, n);
    QFETCH(bool, largePages);
    QVector<double> fresh = FreshSeries::Unfilled<double>(n, largePages);
    QCOMPARE(fresh.size(), n);
    for (int i = 0; i < n; ++i)
        fresh[i] = i * 0.5;
    QCOMPARE(fresh.first(), 0.0);
    QCOMPARE(fresh.last(), (n - 1) * 0.5);
    QVector<double> copy = fresh;
    copy.append(-1.0);
    copy[0] = 7.0;
    QCOMPARE(fresh.first(), 0.0);
    QCOMPARE(fresh.size(), n);
    QCOMPARE(copy.size(), n + 1);
    QCOMPARE(copy.at(n - 1), (n - 1) * 0.5);
    const qint64 bytes = qint64(n) * qint64(sizeof(double));
    const qint64 largePage = qint64(2) << 20;
#if defined(__linux__)
    if (largePages && bytes >= largePage) {
        QCOMPARE(quintptr(fresh.constData()) % quintptr(largePage), quintptr(0));
        // Whole large pages where they add at most an eighth.
        const qint64 whole = (bytes + largePage - 1) / largePage * largePage;
        if (whole - bytes <= bytes / 8)
            QCOMPARE(qint64(fresh.capacity()) * qint64(sizeof(double)), whole);
        else
            QCOMPARE(fresh.capacity(), n);
        return;
    }
#endif
    QCOMPARE(fresh.capacity(), n);
    Q_UNUSED(bytes);
    Q_UNUSED(largePage);
}

namespace {

// Notes the most heap the process held while the samples were being read.
class PeakHeapProgress : public CLoadProgress
{
public:
    qint64 peak = -1;

protected:
    bool Report(Phase phase, qint64, qint64) override
    {
        if (phase == Parsing)
            peak = qMax(peak, QuillTest::LiveHeapBytes());
        return true;
    }
};

} // namespace

void TestDatParse::smallRecordReadsInSmallBlocks_data()
{
    QTest::addColumn<bool>("ascii");
    QTest::newRow("ASCII") << true;
    QTest::newRow("BINARY") << false;
}

// A small record is read in a block sized by its file, not in one sized for
// large records: the memory an open holds while it reads the samples stays
// near the size of the file.
void TestDatParse::smallRecordReadsInSmallBlocks()
{
    QFETCH(bool, ascii);
    if (QuillTest::LiveHeapBytes() < 0)
        QSKIP("the heap in use cannot be read here");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Four channels of 200 samples: a .DAT of a few kilobytes.
    QVector<Fixture::SineChannel> channels(4);
    for (int i = 0; i < channels.size(); ++i)
        channels[i].name = QStringLiteral("U%1").arg(i + 1);
    auto written = Fixture::SineRecord(channels, {{1000.0, 200}});
    written->m_isAscii = ascii;
    QVERIFY2(written->SaveAs(dir.path() + QLatin1Char('/'), QStringLiteral("small")),
             qPrintable(written->m_lastError));
    written.reset();
    const qint64 datBytes = QFileInfo(dir.filePath(QStringLiteral("small.DAT"))).size();
    QVERIFY(datBytes > 0 && datBytes < 16 * 1024);

    PeakHeapProgress progress;
    CComtradeFile record;
    const qint64 before = QuillTest::LiveHeapBytes();
    QVERIFY2(record.OpenFile(dir.path() + QLatin1Char('/'), QStringLiteral("small.DAT"), &progress),
             qPrintable(record.m_lastError));
    QCOMPARE(record.TotalSamples(), 200);
    QVERIFY(progress.peak >= 0);
    // The samples' arrays and a block of the file's size come to a few
    // times the file; a block sized for large records (megabytes) would
    // be far more than the 1 MiB allowed here.
    QVERIFY2(progress.peak - before < 1024 * 1024,
             qPrintable(QStringLiteral("%1 bytes held while reading a .DAT of %2 bytes")
                            .arg(progress.peak - before)
                            .arg(datBytes)));
}

QUILL_TEST_MAIN(TestDatParse)
#include "tst_datparse.moc"
