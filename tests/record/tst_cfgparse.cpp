/*
 * Checks the reading and writing of configuration-line fields against tables of literal text and
 * expected results. Qt Test calls a slot ending in _data first to fill a table, then runs the slot
 * of the same name once for each row. The date tests build on one another: years and fractions
 * come first as single fields, then whole lines, then pairs of lines whose day and month order
 * must be settled together. The round trip feeds the writer's output back to the parser, so a
 * change to either side's date form shows up there. Dates are built in UTC, which keeps the
 * results independent of the machine's time zone.
 */
#include <QtTest>

#include "cfgdatetime.h"
#include "cfgparse.h"
#include "quilltest.h"

#include <limits>

// The pieces of a configuration line that are more than a number: channel
// counts, dates with their two-digit years and fractions, and the writer's
// date and number forms.
class TestCfgParse : public QObject
{
    Q_OBJECT
private slots:
    // Slots are found by name through the meta-object, so a table is tied to its test only by the
    // _data suffix. Rename both together.
    void channelCounts_data();
    void channelCounts();
    void years_data();
    void years();
    void fractions_data();
    void fractions();
    void dateTimes_data();
    void dateTimes();
    void dateLines_data();
    void dateLines();
    void formatDateTime_data();
    void formatDateTime();
    void dateRoundTrip();
    void formatDouble_data();
    void formatDouble();
    void numberText_data();
    void numberText();
    void integerText();
};

void TestCfgParse::channelCounts_data()
{
    // Column names are looked up at run time by QFETCH and QTEST, and the type must match as well.
    // The expected values follow the column order total, analog, digital, even where the line puts
    // D first.
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("analog");
    QTest::addColumn<int>("digital");
    QTest::newRow("D first") << "6,2D,4A" << 6 << 4 << 2;
    QTest::newRow("lower case") << "6,4a,2d" << 6 << 4 << 2;
    // The total is taken as stated and not checked against the parts: here it stays 6 although
    // only 0 + 2 channels are assigned.
    QTest::newRow("field without letter") << "6,4,2D" << 6 << 0 << 2;
    QTest::newRow("one-character field ignored") << "6,A,6D" << 6 << 0 << 6;
    // The letter must be the last character. In "4A " that is a blank, so the field gives no
    // analog count, while 2D after it is still read.
    QTest::newRow("blank after the letter") << "6,4A ,2D" << 6 << 0 << 2;
    // A repeated letter overwrites instead of adding: 2, not 4 + 2 = 6.
    QTest::newRow("same letter twice: second counts") << "6,4A,2A" << 6 << 2 << 0;
    QTest::newRow("blanks before the number") << "8, 4A, 4D" << 8 << 4 << 4;
    // The sign passes through and nothing is clamped to 0, so whoever uses the counts can meet a
    // negative one even when the sum, -2 + 6 = 4, agrees with the total.
    QTest::newRow("negative count") << "4,-2A,6D" << 4 << -2 << 6;
    QTest::newRow("only total") << "3" << 3 << 0 << 0;
}

void TestCfgParse::channelCounts()
{
    QFETCH(QString, line);
    const CfgChannelCounts counts = ParseCfgChannelCounts(line);
    QTEST(counts.total, "total");
    QTEST(counts.analog, "analog");
    QTEST(counts.digital, "digital");
}

// Values of one or two digits are placed in a century, with the pivot between 80 and 81: 80
// becomes 2080 and 81 becomes 1981. Longer texts are taken as they stand.
void TestCfgParse::years_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("year");
    QTest::newRow("18") << "18" << 2018;
    QTest::newRow("0") << "0" << 2000;
    QTest::newRow("00") << "00" << 2000;
    QTest::newRow("80") << "80" << 2080;
    QTest::newRow("81") << "81" << 1981;
    QTest::newRow("99") << "99" << 1999;
    QTest::newRow("2018") << "2018" << 2018;
    QTest::newRow("1999") << "1999" << 1999;
    // The length of the text decides, not its value: "18" is 2018, but the three characters "018"
    // are the literal year 18.
    QTest::newRow("018 is the year 18") << "018" << 18;
}

void TestCfgParse::years()
{
    QFETCH(QString, text);
    QTEST(CfgYearFromText(text), "year");
}

// The number of digits sets the unit. Up to three digits are whole milliseconds, so "5" is 5 ms
// and not half a second; four to six digits are whole microseconds.
void TestCfgParse::fractions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("micros");
    // The qint64 casts are needed because a row's values must have exactly the column's type; a
    // plain int would not match.
    QTest::newRow("milliseconds") << "500" << qint64(500000);
    QTest::newRow("123") << "123" << qint64(123000);
    QTest::newRow("short") << "5" << qint64(5000);
    // Leading zeros count towards the length: "000500" has six digits and is 500 microseconds,
    // whereas "500" is 500000.
    QTest::newRow("microseconds below 1 ms") << "000500" << qint64(500);
    QTest::newRow("1 ms in microseconds") << "001000" << qint64(1000);
    QTest::newRow("999999") << "999999" << qint64(999999);
    QTest::newRow("123456") << "123456" << qint64(123456);
    QTest::newRow("four digits") << "1500" << qint64(1500);
    // Nanoseconds (2013 files): cut to the microsecond.
    QTest::newRow("nine digits") << "123456789" << qint64(123456);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("not a number") << "x" << qint64(0);
    // The sign survives the scaling, -5 * 1000 = -5000. That lets the date parser tell a negative
    // fraction and refuse the line, as a row of dateTimes expects.
    QTest::newRow("negative") << "-5" << qint64(-5000);
}

void TestCfgParse::fractions()
{
    QFETCH(QString, text);
    QTEST(CfgFractionToMicroseconds(text), "micros");
}

void TestCfgParse::dateTimes_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("order"); // 0 month first, 1 day first
    QTest::addColumn<int>("status");
    QTest::addColumn<QDateTime>("expected");
    QTest::addColumn<int>("micros");
    // Statuses travel through the table as int, so the column needs no meta-type for the enum.
    const int valid = int(CfgDateStatus::Valid);
    const int invalid = int(CfgDateStatus::Invalid);
    const int none = int(CfgDateStatus::NoDate);
    // QTime resolves only milliseconds, so the fraction is split: 123456 microseconds become 123
    // ms in the time and a remainder of 456 in its own field.
    QTest::newRow("month first") << "12/25/18,10:30:15.123456" << 0 << valid
                                 << QDateTime(QDate(2018, 12, 25), QTime(10, 30, 15, 123), Qt::UTC) << 456;
    QTest::newRow("day first: month 25 does not exist") << "12/25/18,10:30:15.123456" << 1 << invalid << QDateTime() << 0;
    QTest::newRow("day first, 5 ms")
        << "25/12/2018,10:30:15.5" << 1 << valid << QDateTime(QDate(2018, 12, 25), QTime(10, 30, 15, 5), Qt::UTC) << 0;
    QTest::newRow("standard form") << "25/03/2024,14:22:07.350125" << 1 << valid
                                   << QDateTime(QDate(2024, 3, 25), QTime(14, 22, 7, 350), Qt::UTC) << 125;
    QTest::newRow("1981") << "07/04/81,00:00:00.000" << 0 << valid << QDateTime(QDate(1981, 7, 4), QTime(0, 0), Qt::UTC) << 0;
    QTest::newRow("no fraction") << "07/04/2017,15:35:41" << 0 << valid
                                 << QDateTime(QDate(2017, 7, 4), QTime(15, 35, 41), Qt::UTC) << 0;
    QTest::newRow("no time field") << "07/04/2017" << 0 << valid << QDateTime(QDate(2017, 7, 4), QTime(0, 0), Qt::UTC) << 0;
    // A refused line leaves an invalid time and a remainder of 0, so no half-read date reaches the
    // caller.
    QTest::newRow("30 February") << "02/30/18,00:00:00.000" << 0 << invalid << QDateTime() << 0;
    QTest::newRow("hour 25") << "02/03/18,25:00:00.000" << 0 << invalid << QDateTime() << 0;
    QTest::newRow("only two date parts") << "02/03,10:00:00.000" << 0 << invalid << QDateTime() << 0;
    QTest::newRow("negative fraction") << "02/03/18,10:00:00.-5" << 0 << invalid << QDateTime() << 0;
    QTest::newRow("garbage") << "x" << 0 << invalid << QDateTime() << 0;
    // Zeros are how files (and this program's earlier versions) say that
    // they give no date.
    QTest::newRow("zeros") << "00/00/00,00:00:00.000" << 0 << none << QDateTime() << 0;
    QTest::newRow("short zeros") << "0/0/0,0:0:0" << 1 << none << QDateTime() << 0;
    QTest::newRow("empty fields") << "," << 0 << none << QDateTime() << 0;
    // Zeros mean "no date" only when date and time are both zero. A time of 10:00 beside a zero
    // date makes the line invalid.
    QTest::newRow("zero date with a time") << "00/00/00,10:00:00.000" << 0 << invalid << QDateTime() << 0;
}

void TestCfgParse::dateTimes()
{
    QFETCH(QString, line);
    QFETCH(int, order);
    QFETCH(int, status);
    QFETCH(QDateTime, expected);
    QFETCH(int, micros);
    const CfgDateOrder dateOrder = order == 0 ? CfgDateOrder::MonthFirst : CfgDateOrder::DayFirst;
    CfgDateTime read;
    QCOMPARE(int(ParseCfgDateTime(line, dateOrder, read)), status);
    QCOMPARE(read.time.isValid(), expected.isValid());
    QCOMPARE(read.time, expected);
    QCOMPARE(read.microseconds, micros);
    // The order asked for is recorded even when the line is invalid or has no date.
    QVERIFY(read.order == dateOrder);
}

// The result names the line at fault: 0 for none, 1 for the first, 2 for the trigger. The
// preferred order decides only when both lines can be read either way, as 03/04 can.
void TestCfgParse::dateLines_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<int>("preferred"); // 0 month first, 1 day first
    QTest::addColumn<int>("bad");
    QTest::addColumn<QDate>("firstDate");
    QTest::addColumn<QDate>("triggerDate");
    QTest::addColumn<int>("firstOrder");
    QTest::addColumn<int>("triggerOrder");
    QTest::newRow("both month first") << "03/04/2024,10:00:00" << "03/04/2024,10:00:01" << 0 << 0
                                      << QDate(2024, 3, 4) << QDate(2024, 3, 4) << 0 << 0;
    QTest::newRow("day first read with month first set") << "25/03/2024,10:00:00" << "25/03/2024,10:00:01" << 0 << 0
                                                         << QDate(2024, 3, 25) << QDate(2024, 3, 25) << 1 << 1;
    QTest::newRow("month first read with day first set") << "03/25/2024,10:00:00" << "03/25/2024,10:00:01" << 1 << 0
                                                         << QDate(2024, 3, 25) << QDate(2024, 3, 25) << 0 << 0;
    // A date that reads both ways follows the other line's order.
    QTest::newRow("first follows the trigger") << "12/03/2024,23:59:59" << "13/03/2024,00:00:01" << 0 << 0
                                               << QDate(2024, 3, 12) << QDate(2024, 3, 13) << 1 << 1;
    // 01/01 is the same date in both orders, so only the triggerOrder column shows that the
    // trigger followed the first line.
    QTest::newRow("trigger follows the first") << "31/12/2024,23:59:59" << "01/01/2025,00:00:01" << 0 << 0
                                               << QDate(2024, 12, 31) << QDate(2025, 1, 1) << 1 << 1;
    QTest::newRow("first a date in neither order") << "13/13/2024,10:00:00" << "03/04/2024,10:00:00" << 0 << 1
                                                   << QDate() << QDate() << 0 << 0;
    // The hour 24 fails the trigger in both orders; its date alone would be readable.
    QTest::newRow("trigger a date in neither order") << "03/04/2024,10:00:00" << "03/04/2024,24:00:00" << 1 << 2
                                                     << QDate() << QDate() << 0 << 0;
    // Lines without a date are not errors, so the result is 0 and both dates stay null.
    QTest::newRow("no dates") << "00/00/00,00:00:00.000" << "," << 0 << 0 << QDate() << QDate() << 0 << 0;
}

void TestCfgParse::dateLines()
{
    QFETCH(QString, first);
    QFETCH(QString, trigger);
    QFETCH(int, preferred);
    QFETCH(int, bad);
    CfgDateTime a;
    CfgDateTime b;
    QCOMPARE(ParseCfgDateLines(first, trigger,
                               preferred == 0 ? CfgDateOrder::MonthFirst : CfgDateOrder::DayFirst, a, b),
             bad);
    // With a bad line the contents of a and b are not checked; the date and order columns of such
    // rows are only fillers.
    if (bad != 0)
        return;
    QTEST(a.time.date(), "firstDate");
    QTEST(b.time.date(), "triggerDate");
    // Without a date the order carries no information, so the "no dates" row skips both order
    // checks.
    if (a.time.isValid()) {
        QTEST(int(a.order), "firstOrder");
        QTEST(int(b.order), "triggerOrder");
    }
}

void TestCfgParse::formatDateTime_data()
{
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<int>("micros");
    QTest::addColumn<int>("order"); // 0 month first, 1 day first
    QTest::addColumn<QString>("text");
    QTest::newRow("day first") << QDateTime(QDate(2024, 3, 25), QTime(14, 22, 7, 350), Qt::UTC) << 125 << 1
                               << "25/03/2024,14:22:07.350125";
    QTest::newRow("month first") << QDateTime(QDate(2018, 12, 25), QTime(10, 30, 15, 123), Qt::UTC) << 0 << 0
                                 << "12/25/2018,10:30:15.123000";
    // Milliseconds and remainder are each padded to three digits: 6 and 7 give 006007. Unpadded,
    // the digits would read back as another fraction.
    QTest::newRow("1999") << QDateTime(QDate(1999, 1, 2), QTime(3, 4, 5, 6), Qt::UTC) << 7 << 1 << "02/01/1999,03:04:05.006007";
    QTest::newRow("2000") << QDateTime(QDate(2000, 2, 29), QTime(23, 59, 59, 999), Qt::UTC) << 999 << 0
                          << "02/29/2000,23:59:59.999999";
    // An invalid time is written as zeros, the form the parser reports as NoDate.
    QTest::newRow("no date as zeros") << QDateTime() << 0 << 1 << "00/00/0000,00:00:00.000000";
}

void TestCfgParse::formatDateTime()
{
    QFETCH(QDateTime, dateTime);
    QFETCH(int, micros);
    QFETCH(int, order);
    CfgDateTime value;
    value.time = dateTime;
    value.microseconds = micros;
    value.order = order == 0 ? CfgDateOrder::MonthFirst : CfgDateOrder::DayFirst;
    QTEST(FormatCfgDateTime(value), "text");
}

void TestCfgParse::dateRoundTrip()
{
    // Written and read back in the order written, to the microsecond, for
    // every year the two-digit form covers and beyond it.
    for (int year = 1900; year <= 2100; ++year) {
        // The reader gets the order used for writing, since a day of 12 or less would otherwise be
        // swapped with the month without any error.
        for (const CfgDateOrder order : {CfgDateOrder::MonthFirst, CfgDateOrder::DayFirst}) {
            CfgDateTime dt;
            // The fields are derived from the year to vary them while keeping them in range; days
            // stop at 28 so that they exist in every month. 1900 gives 25 May, 04:40:40.700, with
            // a remainder of 300 from the next line.
            dt.time = QDateTime(QDate(year, (year % 12) + 1, (year % 28) + 1),
                                QTime(year % 24, year % 60, (year * 7) % 60, (year * 13) % 1000), Qt::UTC);
            dt.microseconds = (year * 17) % 1000;
            dt.order = order;
            CfgDateTime back;
            QCOMPARE(ParseCfgDateTime(FormatCfgDateTime(dt), order, back), CfgDateStatus::Valid);
            QVERIFY2(back == dt, qPrintable(FormatCfgDateTime(dt)));
        }
    }
    // A default value, which holds no date, must come back as NoDate and not as Invalid.
    CfgDateTime none;
    CfgDateTime back;
    QCOMPARE(ParseCfgDateTime(FormatCfgDateTime(none), CfgDateOrder::MonthFirst, back), CfgDateStatus::NoDate);
}

void TestCfgParse::formatDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("50") << 50.0 << "50";
    QTest::newRow("0.00125") << 0.00125 << "0.00125";
    QTest::newRow("1.2e-05") << 1.2e-05 << "1.2e-05";
    // Seven significant digits keep this number plain, while the million below, with one
    // significant digit, comes out in exponent form.
    QTest::newRow("1234567") << 1234567.0 << "1234567";
    QTest::newRow("pi") << 3.14159265 << "3.14159265";
    QTest::newRow("negative") << -0.5 << "-0.5";
    QTest::newRow("zero") << 0.0 << "0";
    // Every digit a recorder writes is kept: a factor and a primary rating
    // that six significant digits cut (-0.0203718, 73323.4).
    QTest::newRow("factor a") << -0.020371833 << "-0.020371833";
    QTest::newRow("primary") << 73323.45 << "73323.45";
    QTest::newRow("secondary") << 57.735 << "57.735";
    QTest::newRow("million") << -1000000.0 << "-1e+06";
    // Doubles no short decimal names: the shortest decimal that reads back
    // as the double (0.1 + 0.2 is 0.30000000000000004 in binary64; one
    // third needs 16 significant digits).
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("one third") << 1.0 / 3.0 << "0.3333333333333333";
    QTest::newRow("smallest") << 4.9406564584124654e-324 << "5e-324";
    QTest::newRow("largest") << 1.7976931348623157e308 << "1.7976931348623157e+308";
}

void TestCfgParse::formatDouble()
{
    QFETCH(double, value);
    QTEST(FormatCfgDouble(value), "text");
    // Whatever the notation, the text reads back as the very same double.
    QCOMPARE(FormatCfgDouble(value).toDouble(), value);
}

void TestCfgParse::numberText_data()
{
    QTest::addColumn<QString>("fileText");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("written");
    // Unchanged: the text as the file had it, whatever its form.
    QTest::newRow("trailing zero") << "50.0" << 50.0 << "50.0";
    QTest::newRow("exponent") << "1.0E+3" << 1000.0 << "1.0E+3";
    QTest::newRow("blank before") << " 0.5" << 0.5 << " 0.5";
    // An empty field reads as 0, so while the value is still 0 it stays empty and no "0" is put
    // into the file.
    QTest::newRow("empty field") << "" << 0.0 << "";
    // NaN is unequal to itself, so a plain equality test cannot recognise this field as unchanged;
    // the text has to come out as nan all the same.
    QTest::newRow("not a number") << "nan" << std::numeric_limits<double>::quiet_NaN() << "nan";
    // Changed (or a text that never read as this value): the value itself.
    QTest::newRow("changed") << "50.0" << 60.0 << "60";
    // The text is close but reads as a different double, so the value is written with all its
    // digits.
    QTest::newRow("digits the text lacks") << "-0.0203718" << -0.020371833 << "-0.020371833";
    QTest::newRow("field not in the file") << QString() << 1.0 << "1";
}

void TestCfgParse::numberText()
{
    QFETCH(QString, fileText);
    QFETCH(double, value);
    QTEST(CfgNumberText(fileText, value), "written");
}

void TestCfgParse::integerText()
{
    // The integer fields (min, max, end samples) follow the same rule.
    QCOMPARE(CfgNumberText(QStringLiteral(" -1000000"), -1000000), QStringLiteral(" -1000000"));
    // Integers keep plain digits, unlike doubles, where a round million turns into exponent form.
    QCOMPARE(CfgNumberText(QStringLiteral("1000000"), 2000000), QStringLiteral("2000000"));
    // The text is read as decimal: "0110" equals 110 and keeps its leading zero. Read as octal it
    // would be 72 and count as changed.
    QCOMPARE(CfgNumberText(QStringLiteral("0110"), qint64(110)), QStringLiteral("0110"));
    QCOMPARE(CfgNumberText(QString(), qint64(220)), QStringLiteral("220"));
}

// The class with Q_OBJECT is defined in this source file, so the moc output is included after it;
// without that the meta-object would be missing when linking.
QUILL_TEST_MAIN(TestCfgParse)
#include "tst_cfgparse.moc"
