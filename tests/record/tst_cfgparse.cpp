#include <QtTest>

#include "cfgparse.h"
#include "quilltest.h"

// The pieces of a configuration line that are more than a number: channel
// counts, dates with their two-digit years and fractions, and the writer's
// date and number forms.
class TestCfgParse : public QObject
{
    Q_OBJECT
private slots:
    void channelCounts_data();
    void channelCounts();
    void years_data();
    void years();
    void fractions_data();
    void fractions();
    void dateTimes_data();
    void dateTimes();
    void formatDateTime_data();
    void formatDateTime();
    void dateRoundTrip();
    void formatDouble_data();
    void formatDouble();
};

void TestCfgParse::channelCounts_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("analog");
    QTest::addColumn<int>("digital");
    QTest::newRow("D first") << "6,2D,4A" << 6 << 4 << 2;
    QTest::newRow("lower case") << "6,4a,2d" << 6 << 4 << 2;
    QTest::newRow("field without letter") << "6,4,2D" << 6 << 0 << 2;
    QTest::newRow("one-character field ignored") << "6,A,6D" << 6 << 0 << 6;
    QTest::newRow("blank after the letter") << "6,4A ,2D" << 6 << 0 << 2;
    QTest::newRow("same letter twice: second counts") << "6,4A,2A" << 6 << 2 << 0;
    QTest::newRow("blanks before the number") << "8, 4A, 4D" << 8 << 4 << 4;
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
    QTest::newRow("018 is the year 18") << "018" << 18;
}

void TestCfgParse::years()
{
    QFETCH(QString, text);
    QTEST(CfgYearFromText(text), "year");
}

void TestCfgParse::fractions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("msecs");
    QTest::newRow("milliseconds") << "500" << 500;
    QTest::newRow("123") << "123" << 123;
    QTest::newRow("short") << "5" << 5;
    QTest::newRow("microseconds below 1 ms") << "000500" << 0;
    QTest::newRow("1 ms in microseconds") << "001000" << 1;
    QTest::newRow("999999") << "999999" << 999;
    QTest::newRow("123456") << "123456" << 123;
    QTest::newRow("four digits") << "1500" << 1;
    QTest::newRow("empty") << "" << 0;
}

void TestCfgParse::fractions()
{
    QFETCH(QString, text);
    QTEST(CfgFractionToMsecs(text), "msecs");
}

void TestCfgParse::dateTimes_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("dateOption");
    QTest::addColumn<QDateTime>("expected");
    const QDateTime invalid;
    QTest::newRow("month first")
        << "12/25/18,10:30:15.123456" << 0 << QDateTime(QDate(2018, 12, 25), QTime(10, 30, 15, 123));
    QTest::newRow("day first: month 25 does not exist") << "12/25/18,10:30:15.123456" << 1 << invalid;
    QTest::newRow("day first")
        << "25/12/2018,10:30:15.5" << 1 << QDateTime(QDate(2018, 12, 25), QTime(10, 30, 15, 5));
    QTest::newRow("outside record")
        << "12/01/2011,05:55:30.075011" << 0 << QDateTime(QDate(2011, 12, 1), QTime(5, 55, 30, 75));
    QTest::newRow("1981") << "07/04/81,00:00:00.000" << 0 << QDateTime(QDate(1981, 7, 4), QTime(0, 0));
    QTest::newRow("no fraction") << "07/04/2017,15:35:41" << 0 << QDateTime(QDate(2017, 7, 4), QTime(15, 35, 41));
    QTest::newRow("no time field") << "07/04/2017" << 0 << QDateTime(QDate(2017, 7, 4), QTime(0, 0));
    QTest::newRow("30 February") << "02/30/18,00:00:00.000" << 0 << invalid;
    QTest::newRow("hour 25") << "02/03/18,25:00:00.000" << 0 << invalid;
    QTest::newRow("only two date parts") << "02/03,10:00:00.000" << 0 << invalid;
    QTest::newRow("garbage") << "x" << 0 << invalid;
}

void TestCfgParse::dateTimes()
{
    QFETCH(QString, line);
    QFETCH(int, dateOption);
    QFETCH(QDateTime, expected);
    const QDateTime actual = ParseCfgDateTime(line, dateOption);
    QCOMPARE(actual.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(actual, expected);
}

void TestCfgParse::formatDateTime_data()
{
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<QString>("text");
    QTest::newRow("2018") << QDateTime(QDate(2018, 12, 25), QTime(10, 30, 15, 123)) << "12/25/18,10:30:15.123";
    QTest::newRow("1999") << QDateTime(QDate(1999, 1, 2), QTime(3, 4, 5, 6)) << "01/02/99,03:04:05.006";
    QTest::newRow("2000") << QDateTime(QDate(2000, 2, 29), QTime(23, 59, 59, 999)) << "02/29/00,23:59:59.999";
    QTest::newRow("invalid as zeros") << QDateTime() << "00/00/00,00:00:00.000";
}

void TestCfgParse::formatDateTime()
{
    QFETCH(QDateTime, dateTime);
    QTEST(FormatCfgDateTime(dateTime), "text");
}

void TestCfgParse::dateRoundTrip()
{
    // Written month first, read back with date order 0, to the millisecond,
    // for every year the two-digit form covers.
    for (int year = 1981; year <= 2080; ++year) {
        const QDateTime dt(QDate(year, (year % 12) + 1, (year % 28) + 1),
                           QTime(year % 24, year % 60, (year * 7) % 60, (year * 13) % 1000));
        const QDateTime back = ParseCfgDateTime(FormatCfgDateTime(dt), 0);
        QVERIFY2(back == dt, qPrintable(FormatCfgDateTime(dt)));
    }
    QVERIFY(!ParseCfgDateTime(FormatCfgDateTime(QDateTime()), 0).isValid());
}

void TestCfgParse::formatDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("50") << 50.0 << "50";
    QTest::newRow("0.00125") << 0.00125 << "0.00125";
    QTest::newRow("1.2e-05") << 1.2e-05 << "1.2e-05";
    QTest::newRow("1234567") << 1234567.0 << "1.23457e+06";
    QTest::newRow("pi") << 3.14159265 << "3.14159";
    QTest::newRow("negative") << -0.5 << "-0.5";
    QTest::newRow("zero") << 0.0 << "0";
}

void TestCfgParse::formatDouble()
{
    QFETCH(double, value);
    QTEST(FormatCfgDouble(value), "text");
}

QUILL_TEST_MAIN(TestCfgParse)
#include "tst_cfgparse.moc"
