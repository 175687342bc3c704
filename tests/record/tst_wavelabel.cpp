/*
 * Exercises saving, loading and placing of the marks set on a record's waves. Most tests make a
 * temporary folder, write a .LABEL file there through SaveLabelFile or as raw bytes, and then
 * compare either the exact bytes or the marks that LoadLabelFile returns. The raw cases pin down
 * how blocks, counts and damaged fields are read. Loading replaces the caller's list, also when it
 * fails, so several tests start with marks already in the list.
 */
#include <QtTest>

#include "ccomtradefile.h"
#include "quilltest.h"
#include "texthelpers.h"
#include "wavelabel.h"

// Marks and the mark file.
class TestWaveLabel : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void saveDefaultMark();
    void saveEmptyList();
    void roundTrip();
    void load_data();
    void load();
    void farMarksAreFoundWithoutOverflow();
    void commaInTextShiftsFields();
    void missingFiles();
    void oversizedFileIsNotRead();
};

namespace {

// Gives a marker text when the file can't be opened, so a missing file shows up in a comparison
// and can't pass for an empty one.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return f.readAll();
}

} // namespace

void TestWaveLabel::defaults()
{
    const WAVELABEL m;
    QVERIFY(m.m_channel.isEmpty());
    QCOMPARE(m.m_text, QString("Mark"));
    QCOMPARE(m.m_time, 50);
    QVERIFY(m.m_extra.isEmpty());
    QCOMPARE(m.m_fontFamily, QString("Arial"));
    QVERIFY(!m.m_bold);
    QVERIFY(!m.m_italic);
    QCOMPARE(m.m_pointSize, 9);
    QCOMPARE(m.m_sample, 10);
    QCOMPARE(m.m_offsetY, 10.0);
    QCOMPARE(m.m_boxSize, QSize(60, 60));
}

void TestWaveLabel::saveDefaultMark()
{
    QuillTest::WorkDir dir;
    WAVELABEL m;
    m.m_channel = "Ia";
    QVERIFY(SaveLabelFile({m}, dir.path(), "rec"));
    QCOMPARE(LabelFilePath(dir.path(), "rec"), dir.path() + "/rec.LABEL");
    // The first line is the count, then comes one line of twelve comma-separated fields per mark.
    // Flags are written as 0 or 1, and the box takes the last two fields, width before height.
    QCOMPARE(ReadAll(dir.filePath("rec.LABEL")), QByteArray("1\nIa,Mark,50,,Arial,0,0,9,10,10,60,60\n"));
}

void TestWaveLabel::saveEmptyList()
{
    QuillTest::WorkDir dir;
    // The old content is longer than the new "0\n", so bytes left over from it would show if
    // saving didn't truncate the file.
    dir.write("rec.LABEL", "old content that is longer\n");
    QVERIFY(SaveLabelFile({}, dir.path(), "rec"));
    QCOMPARE(ReadAll(dir.filePath("rec.LABEL")), QByteArray("0\n"));
    // Starting with one mark shows that loading a count of 0 empties the list rather than leaving
    // it as it was.
    QList<WAVELABEL> marks = {WAVELABEL()};
    QVERIFY(LoadLabelFile(marks, dir.path(), "rec"));
    QVERIFY(marks.isEmpty());
}

void TestWaveLabel::roundTrip()
{
    QuillTest::WorkDir dir;
    WAVELABEL a;
    a.m_channel = "Ua";
    a.m_text = "fault start";
    a.m_time = -37;
    a.m_extra = "spare";
    a.m_fontFamily = "DejaVu Sans";
    a.m_bold = true;
    a.m_italic = false;
    a.m_pointSize = 14;
    a.m_sample = 1234;
    // The fraction reaches the file as 12.5 and is dropped only on loading, which gives 12.0.
    a.m_offsetY = 12.5;
    a.m_boxSize = QSize(80, 30);
    WAVELABEL b;
    b.m_channel = "Trip";
    b.m_italic = true;
    // This is written as 1e+06, so the reader has to accept an exponent: taking only the leading
    // digits would give 1 instead of 1000000.
    b.m_offsetY = 1e6;
    QVERIFY(SaveLabelFile({a, b}, dir.path(), "rec"));
    QCOMPARE(ReadAll(dir.filePath("rec.LABEL")),
             QByteArray("2\nUa,fault start,-37,spare,DejaVu Sans,1,0,14,1234,12.5,80,30\n"
                        "Trip,Mark,50,,Arial,0,1,9,10,1e+06,60,60\n"));

    QList<WAVELABEL> back;
    QVERIFY(LoadLabelFile(back, dir.path(), "rec"));
    QCOMPARE(back.size(), 2);
    QCOMPARE(back.at(0).m_channel, a.m_channel);
    QCOMPARE(back.at(0).m_text, a.m_text);
    QCOMPARE(back.at(0).m_time, a.m_time);
    QCOMPARE(back.at(0).m_extra, a.m_extra);
    QCOMPARE(back.at(0).m_fontFamily, a.m_fontFamily);
    QCOMPARE(back.at(0).m_bold, true);
    QCOMPARE(back.at(0).m_italic, false);
    QCOMPARE(back.at(0).m_pointSize, 14);
    QCOMPARE(back.at(0).m_sample, 1234);
    QCOMPARE(back.at(0).m_offsetY, 12.0); // the fraction is lost
    QCOMPARE(back.at(0).m_boxSize, QSize(80, 30));
    QCOMPARE(back.at(1).m_italic, true);
    QCOMPARE(back.at(1).m_offsetY, 1e6);
}

void TestWaveLabel::load_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("channels");
    QTest::addColumn<int>("time0");
    QTest::addColumn<bool>("bold0");
    QTest::addColumn<double>("offset0");
    QTest::addColumn<int>("height0");

    // Time and offset lose their fractions (37.9 gives 37, 12.5 gives 12) and a bold field of 2
    // counts as true. Height 61 differs from width 60, so swapped sides would be noticed.
    const QByteArray m1 = "M1,t,37.9,,Arial,2,0,9,10,12.5,60,61";
    // A bold field that isn't a number reads as false.
    const QByteArray m2 = "M2,t,5,,Arial,x,0,9,10,10,60,60";
    const QByteArray shortLine = "S,t,5,,Arial,0,0,9,10,10,60"; // 11 fields
    const QStringList none;

    QTest::newRow("fewer marks than counted") << "3\n" + m1 + "\n" + m2 + "\n"
        << QStringList{"M1", "M2"} << 37 << true << 12.0 << 61;
    QTest::newRow("count line with more fields") << "2,x,y\n" + m1 + "\n" + m2 + "\n"
        << QStringList{"M1", "M2"} << 37 << true << 12.0 << 61;
    // The short line ends its block although the count promised two marks. If reading went on
    // within the block, "1" would be taken for the second mark and M2 for a count, and M2 would be
    // lost.
    QTest::newRow("short line dropped, next is a count") << "2\n" + shortLine + "\n1\n" + m2 + "\n"
        << QStringList{"M2"} << 5 << false << 10.0 << 60;
    QTest::newRow("empty mark line ends block") << "2\n\n1\n" + m2 + "\n"
        << QStringList{"M2"} << 5 << false << 10.0 << 60;
    // An empty line where a count is due stops all reading, while in the row above an empty line
    // in place of a mark only ends that block.
    QTest::newRow("empty count line ends reading") << "\n1\n" + m1 + "\n"
        << none << 0 << false << 0.0 << 0;
    QTest::newRow("two blocks") << "1\n" + m1 + "\n1\n" + m2 + "\n"
        << QStringList{"M1", "M2"} << 37 << true << 12.0 << 61;
    QTest::newRow("CR LF line ends") << "2\r\n" + m1 + "\r\n" + m2 + "\r\n"
        << QStringList{"M1", "M2"} << 37 << true << 12.0 << 61;
    QTest::newRow("lone CR line ends") << "2\r" + m1 + "\r" + m2 + "\r"
        << QStringList{"M1", "M2"} << 37 << true << 12.0 << 61;
    QTest::newRow("no final line end") << "1\n" + m2
        << QStringList{"M2"} << 5 << false << 10.0 << 60;
    QTest::newRow("fields after the twelfth ignored") << "1\n" + m1 + ",extra,more\n"
        << QStringList{"M1"} << 37 << true << 12.0 << 61;
    QTest::newRow("count not a number") << "x\n" + m1 + "\n"
        << none << 0 << false << 0.0 << 0;
    // A negative count makes an empty block, and the next line is read as a new count.
    QTest::newRow("negative count") << "-3\n1\n" + m2 + "\n"
        << QStringList{"M2"} << 5 << false << 10.0 << 60;
    // A time beyond the int range is cut to the largest int. The offset is "nan", so offset0 is -1
    // to tell load() not to compare it.
    QTest::newRow("huge numbers") << QByteArray("1\nH,t,1e300,,A,70000,0,x,,nan,,\n")
        << QStringList{"H"} << std::numeric_limits<int>::max() << false << -1.0 << 0;
    QTest::newRow("empty file") << QByteArray() << none << 0 << false << 0.0 << 0;
    // Box sides cut to 0 .. kMaxMarkBoxSide (10000 pixels).
    QTest::newRow("box taller than any screen")
        << QByteArray("1\nB,t,20,x,Arial,1,0,8,4,2000000000,200,2000000000\n")
        << QStringList{"B"} << 20 << true << 2.0e9 << 10000;
    QTest::newRow("box of negative height") << QByteArray("1\nN,t,5,,Arial,0,0,9,10,10,60,-60\n")
        << QStringList{"N"} << 5 << false << 10.0 << 0;
}

void TestWaveLabel::load()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, channels);
    QFETCH(int, time0);
    QFETCH(bool, bold0);
    QFETCH(double, offset0);
    QFETCH(int, height0);

    QuillTest::WorkDir dir;
    dir.write("r.LABEL", file);
    // Two marks are in the list beforehand, so any that survived the load would appear in the
    // channel list.
    QList<WAVELABEL> marks = {WAVELABEL(), WAVELABEL()};
    QVERIFY(LoadLabelFile(marks, dir.path(), "r"));
    QStringList got;
    for (const WAVELABEL& m : marks)
        got << m.m_channel;
    QCOMPARE(got, channels);
    // Rows that expect no marks are settled by the channel comparison; their other columns are
    // only fillers.
    if (!marks.isEmpty()) {
        QCOMPARE(marks.at(0).m_time, time0);
        QCOMPARE(marks.at(0).m_bold, bold0);
        if (offset0 >= 0.0)
            QCOMPARE(marks.at(0).m_offsetY, offset0);
        QCOMPARE(marks.at(0).m_boxSize.height(), height0);
    }
}

void TestWaveLabel::farMarksAreFoundWithoutOverflow()
{
    // A mark 2e9 pixels down with a box 2e9 pixels tall, and one at the
    // last int sample: looking for a mark under a point goes over both
    // with no arithmetic leaving the int range (the sanitizers would stop
    // here), and the text size is cut to kMaxMarkPointSize.
    QuillTest::WorkDir dir;
    dir.write("r.LABEL", "2\nB,t,20,x,Arial,1,0,2000000000,4,2000000000,200,2000000000\n"
                         "S,t,20,x,Arial,1,0,8,2147483647,0,2000000000,200\n");
    CComtradeFile record;
    QVERIFY(LoadLabelFile(record.m_labels, dir.path(), "r"));
    QCOMPARE(record.m_labels.size(), 2);
    QCOMPARE(record.m_labels.at(0).m_pointSize, kMaxMarkPointSize);
    QVERIFY(!record.LabelAt(QPoint(-5, -5)));
    // Each corner coordinate is cut to 2^29 in size with its sign kept, here from 2^40, and the
    // width from 2^30 to kMaxMarkBoxSide. Left plus width then still fits an int. The height of 5
    // is within bounds and stays.
    const QRect box = MarkBox(qint64(1) << 40, -(qint64(1) << 40), QSize(1 << 30, 5));
    QCOMPARE(box, QRect(1 << 29, -(1 << 29), kMaxMarkBoxSide, 5));
}

void TestWaveLabel::commaInTextShiftsFields()
{
    QuillTest::WorkDir dir;
    WAVELABEL m;
    m.m_channel = "Ia";
    m.m_text = "a,b";
    QVERIFY(SaveLabelFile({m}, dir.path(), "rec"));
    // Commas in a text are not escaped, so this line has thirteen fields.
    QCOMPARE(ReadAll(dir.filePath("rec.LABEL")), QByteArray("1\nIa,a,b,50,,Arial,0,0,9,10,10,60,60\n"));
    QList<WAVELABEL> back;
    QVERIFY(LoadLabelFile(back, dir.path(), "rec"));
    QCOMPARE(back.size(), 1);
    QCOMPARE(back.at(0).m_text, QString("a"));
    QCOMPARE(back.at(0).m_time, 0);          // from "b"
    QCOMPARE(back.at(0).m_extra, QString("50"));
    QCOMPARE(back.at(0).m_fontFamily, QString(""));
    // Everything after the text has moved by one field: the width comes from the offset (10), the
    // height from the width (60), and the real height is the ignored thirteenth field.
    QCOMPARE(back.at(0).m_boxSize, QSize(10, 60));
}

void TestWaveLabel::missingFiles()
{
    QuillTest::WorkDir dir;
    QList<WAVELABEL> marks = {WAVELABEL()};
    QVERIFY(!LoadLabelFile(marks, dir.path(), "absent"));
    // A failed load must not leave the marks of an earlier record in the list.
    QVERIFY(marks.isEmpty());
    // Saving doesn't create missing folders; it reports failure instead.
    QVERIFY(!SaveLabelFile({WAVELABEL()}, dir.filePath("no/such/folder"), "rec"));
    QVERIFY(!QFile::exists(dir.filePath("no/such/folder/rec.LABEL")));
}

void TestWaveLabel::oversizedFileIsNotRead()
{
    // A mark file past the bound of the small text files is not read: it
    // cannot be one this tool wrote, and reading it whole would stall the
    // record's open.
    QuillTest::WorkDir dir;
    const QByteArray mark = "1\nM1,t,5,,Arial,0,0,9,10,10,60,60\n";
    dir.write("rec.LABEL", mark);
    QList<WAVELABEL> marks;
    QVERIFY(LoadLabelFile(marks, dir.path(), "rec"));
    QCOMPARE(marks.size(), 1);
    QFile file(dir.filePath("rec.LABEL"));
    // The file grows to one byte past the bound while its start still holds the valid mark that
    // was just loaded, so the refusal comes from the size and not from the content.
    QVERIFY(file.resize(kMaxSmallTextFileBytes + 1));
    QVERIFY(!LoadLabelFile(marks, dir.path(), "rec"));
    QVERIFY(marks.isEmpty());
}

QUILL_TEST_MAIN(TestWaveLabel)
#include "tst_wavelabel.moc"
