/*
 * Writes small "displayoption.attr" files and checks what LoadDisplayOption leaves in a record's
 * display block. A test opens a work directory, writes the text if it needs one, builds a marked
 * record with MakeRecord, loads, and compares the block with the marks, the file's values or the
 * defaults. The marks tell three outcomes apart: a value kept, a value read and a value reset. The
 * directory has to be in place before the load, because the reader is given no path.
 */
#include <QtTest>

#include <memory>

#include "ccomtradefile.h"
#include "quilltest.h"

// "displayoption.attr" of the working directory read into a record's
// display block.
class TestDisplayOption : public QObject
{
    Q_OBJECT
private slots:
    void noFile();
    void emptyDisplayGroup();
    void displayValues();
    void channelEntries();
    void noAnalogueGroup();
    void otherOrganisation();
    // Qt Test pairs the two slots by the _data suffix and runs badValues once for each row, so
    // they must be renamed together.
    void badValues_data();
    void badValues();
    void countBeyondTables();
};

namespace {

// Second half of a group name. The reader takes a group with this text after the underscore;
// otherOrganisation checks that a different text is passed over.
const QByteArray kOrg = "HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD";

QByteArray Header(const QByteArray& first, const QByteArray& org = kOrg)
{
    // Header("Display Attribute", "OTHER MAKER") gives "[Display Attribute_OTHER MAKER]" and a
    // line break, so keys appended after it belong to that group until the next header.
    return "[" + first + "_" + org + "]\n";
}

// A record with the given channel counts; the display block's names and
// attributes get marks that the reader must overwrite or leave.
std::unique_ptr<CComtradeFile> MakeRecord(int analogs, int digitals)
{
    // The display block inside the record has name and position tables reaching index 2047, so the
    // record is kept on the heap rather than the stack.
    auto rec = std::make_unique<CComtradeFile>();
    for (int i = 0; i < analogs; ++i) {
        rec->m_analogs.append(CAnaChannel());
        // The number in the name ties it to its channel, so a name left alone can be told from one
        // emptied or replaced. The index is not checked here: the counts must fit the tables.
        rec->m_showAttr.m_anaName[i] = QStringLiteral("old%1").arg(i);
    }
    for (int i = 0; i < digitals; ++i) {
        rec->m_digitals.append(CDgtChannel());
        rec->m_showAttr.m_dgtName[i] = QStringLiteral("old%1").arg(i);
    }
    // The counts are separate from the lists and have to be set by hand; countBeyondTables relies
    // on this to claim channels that have no list entry.
    rec->m_analogCount = analogs;
    rec->m_digitalCount = digitals;
    CWaveShowAttr& a = rec->m_showAttr;
    // None of these marks equals the value the reader falls back to (0, 2.0, 5.0 and 20.0), so a
    // kept mark cannot be mistaken for a default.
    a.m_valueMode = 1;
    a.m_sampleWidth = 3.0;
    a.m_gridHeight = 7.0;
    a.m_dgtHeight = 9.0;
    return rec;
}

} // namespace

void TestDisplayOption::noFile()
{
    // No file is written, so the load must leave the marks as they are and not even apply the
    // defaults that an empty group brings.
    QuillTest::WorkDir dir;
    auto rec = MakeRecord(2, 1);
    rec->LoadDisplayOption();
    QCOMPARE(int(rec->m_showAttr.m_valueMode), 1);
    QCOMPARE(rec->m_showAttr.m_sampleWidth, 3.0);
    QCOMPARE(rec->m_showAttr.m_gridHeight, 7.0);
    QCOMPARE(rec->m_showAttr.m_dgtHeight, 9.0);
    QCOMPARE(rec->m_showAttr.m_anaName[0], QStringLiteral("old0"));
}

void TestDisplayOption::emptyDisplayGroup()
{
    QuillTest::WorkDir dir;
    // The group is there but has no keys, so each missing key gives its default: mode 1 becomes 0,
    // sample width 3.0 becomes 2.0, grid height 7.0 becomes 5.0 and digital height 9.0 becomes
    // 20.0. With no channel groups the name stays.
    dir.write(QStringLiteral("displayoption.attr"), Header("Display Attribute"));
    auto rec = MakeRecord(1, 1);
    rec->LoadDisplayOption();
    QCOMPARE(int(rec->m_showAttr.m_valueMode), 0);
    QCOMPARE(rec->m_showAttr.m_sampleWidth, 2.0);
    QCOMPARE(rec->m_showAttr.m_gridHeight, 5.0);
    QCOMPARE(rec->m_showAttr.m_dgtHeight, 20.0);
    QCOMPARE(rec->m_showAttr.m_anaName[0], QStringLiteral("old0"));
}

void TestDisplayOption::displayValues()
{
    QuillTest::WorkDir dir;
    // 258 is 256 + 2, so the mode comes out as 2. The sizes are taken as written, fraction
    // included.
    dir.write(QStringLiteral("displayoption.attr"),
              Header("Display Attribute")
                  + "Value Type=258\nSampling Width=4.5\nGrid Height=12\n"
                    "State Channel Height=30\n");
    auto rec = MakeRecord(0, 0);
    rec->LoadDisplayOption();
    // Only the low byte of the value type counts.
    QCOMPARE(int(rec->m_showAttr.m_valueMode), 2);
    QCOMPARE(rec->m_showAttr.m_sampleWidth, 4.5);
    QCOMPARE(rec->m_showAttr.m_gridHeight, 12.0);
    QCOMPARE(rec->m_showAttr.m_dgtHeight, 30.0);
}

void TestDisplayOption::channelEntries()
{
    QuillTest::WorkDir dir;
    // An entry is name, line width, line style, then the group of an analogue channel or the
    // position of a digital one, with keys counted from 0. The analogue group claims five channels
    // against the record's three and leaves out entry 2, which covers both the smaller count and a
    // gap.
    dir.write(QStringLiteral("displayoption.attr"),
              Header("Display Attribute") + "Value Type=1\n"
                  + Header("Analogous Channel Display")
                  + "Analogous Channel Count=5\n"
                    "Analogous Channel0=Ua,2,3,4\n"
                    "Analogous Channel1=Ub\n"
                    "Analogous Channel3=Ud,3,2,1\n"
                    "Analogous Channel4=Ue,3,2,1\n"
                  + Header("State Channel Display")
                  + "State Channel Count=3\n"
                    "Status Channel0=K1,3,2,-1\n"
                    "Status Channel1=K2,4\n"
                    "Status Channel2=K3,1,5,7\n");
    auto rec = MakeRecord(3, 3);
    // A fresh block supplies the expected values of fields the file leaves out. This works because
    // MakeRecord marks no widths, styles, groups or positions, and here names only channels 0 to
    // 2.
    const auto defaultBlock = std::make_unique<CWaveShowAttr>();
    const CWaveShowAttr& defaults = *defaultBlock;
    rec->LoadDisplayOption();
    const CWaveShowAttr& a = rec->m_showAttr;

    QCOMPARE(a.m_anaName[0], QStringLiteral("Ua"));
    QCOMPARE(a.m_anaLineWidth[0], 2);
    QCOMPARE(a.m_anaLineStyle[0], 3);
    QCOMPARE(a.m_anaGroup[0], 4);
    // Only the name.
    QCOMPARE(a.m_anaName[1], QStringLiteral("Ub"));
    QCOMPARE(a.m_anaLineWidth[1], defaults.m_anaLineWidth[1]);
    QCOMPARE(a.m_anaLineStyle[1], defaults.m_anaLineStyle[1]);
    QCOMPARE(a.m_anaGroup[1], defaults.m_anaGroup[1]);
    // A missing entry empties the name.
    QVERIFY(a.m_anaName[2].isEmpty());
    // The record has three analogue channels: entries 3 and 4 are not read.
    QCOMPARE(a.m_anaName[3], defaults.m_anaName[3]);
    QCOMPARE(a.m_anaLineWidth[3], defaults.m_anaLineWidth[3]);

    QCOMPARE(a.m_dgtName[0], QStringLiteral("K1"));
    QCOMPARE(a.m_dgtLineWidth[0], 3);
    QCOMPARE(a.m_dgtLineStyle[0], 2);
    QCOMPARE(a.m_dgtOrder[0], -1);
    QCOMPARE(a.m_dgtName[1], QStringLiteral("K2"));
    QCOMPARE(a.m_dgtLineWidth[1], 4);
    QCOMPARE(a.m_dgtLineStyle[1], defaults.m_dgtLineStyle[1]);
    QCOMPARE(a.m_dgtOrder[1], defaults.m_dgtOrder[1]);
    QCOMPARE(a.m_dgtLineStyle[2], 5);
    QCOMPARE(a.m_dgtOrder[2], 7);
}

void TestDisplayOption::noAnalogueGroup()
{
    QuillTest::WorkDir dir;
    // Without the analogue group the state group is not used either: K1 and position 5 are dropped
    // although their group is well formed. The display group still counts, so the mode becomes 2.
    dir.write(QStringLiteral("displayoption.attr"),
              Header("Display Attribute") + "Value Type=2\n" + Header("State Channel Display")
                  + "State Channel Count=1\nStatus Channel0=K1,3,2,5\n");
    auto rec = MakeRecord(1, 1);
    rec->LoadDisplayOption();
    QCOMPARE(int(rec->m_showAttr.m_valueMode), 2);
    QCOMPARE(rec->m_showAttr.m_dgtName[0], QStringLiteral("old0"));
    QCOMPARE(rec->m_showAttr.m_dgtOrder[0], 0);
}

void TestDisplayOption::otherOrganisation()
{
    QuillTest::WorkDir dir;
    // A group of another organisation counts as absent, not as empty: the grid height keeps its
    // mark 7.0 instead of taking the file's 9 or the default 5.0.
    dir.write(QStringLiteral("displayoption.attr"),
              Header("Display Attribute", "OTHER MAKER") + "Value Type=0\nGrid Height=9\n");
    auto rec = MakeRecord(1, 1);
    rec->LoadDisplayOption();
    QCOMPARE(int(rec->m_showAttr.m_valueMode), 1);
    QCOMPARE(rec->m_showAttr.m_gridHeight, 7.0);
}

// Values that would index past the tables or break drawing are ignored;
// the rest of the entry is still taken.
void TestDisplayOption::badValues_data()
{
    // The columns hold raw text: whole lines for the display group, and for the two channels the
    // part after the equals sign.
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("analogue");
    QTest::addColumn<QByteArray>("status");
    QTest::newRow("group too large") << QByteArray() << QByteArray("Ua,2,1,2048")
                                     << QByteArray("K1,2,1,0");
    QTest::newRow("negative group") << QByteArray() << QByteArray("Ua,2,1,-1")
                                    << QByteArray("K1,2,1,0");
    QTest::newRow("position below -1") << QByteArray() << QByteArray("Ua,2,1,0")
                                       << QByteArray("K1,2,1,-2");
    QTest::newRow("position too large") << QByteArray() << QByteArray("Ua,2,1,0")
                                        << QByteArray("K1,2,1,99999");
    QTest::newRow("huge width and unknown style") << QByteArray()
                                                  << QByteArray("Ua,5000,6,0")
                                                  << QByteArray("K1,-4,99,0");
    QTest::newRow("zero sizes") << QByteArray("Sampling Width=0\nGrid Height=0\n"
                                              "State Channel Height=-5\n")
                                << QByteArray("Ua,2,1,0") << QByteArray("K1,2,1,0");
    // 1e400 is beyond the range of a double, so this row covers overflow along with infinity and
    // not-a-number.
    QTest::newRow("not finite sizes") << QByteArray("Sampling Width=inf\nGrid Height=nan\n"
                                                    "State Channel Height=1e400\n")
                                      << QByteArray("Ua,2,1,0") << QByteArray("K1,2,1,0");
}

void TestDisplayOption::badValues()
{
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, analogue);
    QFETCH(QByteArray, status);
    QuillTest::WorkDir dir;
    dir.write(QStringLiteral("displayoption.attr"),
              Header("Display Attribute") + display + Header("Analogous Channel Display")
                  + "Analogous Channel Count=1\nAnalogous Channel0=" + analogue + "\n"
                  + Header("State Channel Display")
                  + "State Channel Count=1\nStatus Channel0=" + status + "\n");
    auto rec = MakeRecord(1, 1);
    CWaveShowAttr& a = rec->m_showAttr;
    // These marks lie inside the accepted ranges but differ from the good values in the rows
    // (width 2, style 1, group and position 0), so finding a mark after the load shows that the
    // file's value was refused.
    a.m_anaGroup[0] = 11;
    a.m_anaLineWidth[0] = 3;
    a.m_anaLineStyle[0] = 4;
    a.m_dgtOrder[0] = 12;
    a.m_dgtLineWidth[0] = 3;
    a.m_dgtLineStyle[0] = 4;
    rec->LoadDisplayOption();

    QCOMPARE(a.m_anaName[0], QStringLiteral("Ua"));
    QCOMPARE(a.m_dgtName[0], QStringLiteral("K1"));
    const QList<QByteArray> af = analogue.split(',');
    const QList<QByteArray> sf = status.split(',');
    // Restates the reader's range rule. For a group, range 0 to 2047 and mark 11, "2048" gives 11
    // and "0" gives 0.
    auto expect = [](const QByteArray& field, int low, int high, int old) {
        const int v = field.toInt();
        return v >= low && v <= high ? v : old;
    };
    QCOMPARE(a.m_anaLineWidth[0], expect(af[1], 0, 20, 3));
    QCOMPARE(a.m_anaGroup[0], expect(af[3], 0, 2047, 11));
    QCOMPARE(a.m_dgtLineWidth[0], expect(sf[1], 0, 20, 3));
    // Positions may go down to -1 while groups start at 0, so -1 is taken as a position but
    // refused as a group.
    QCOMPARE(a.m_dgtOrder[0], expect(sf[3], -1, 2047, 12));
    // Styles are the pen styles 0 to 5 and 15.
    const int as = af[2].toInt();
    QCOMPARE(a.m_anaLineStyle[0], (as >= 0 && as <= 5) || as == 15 ? as : 4);
    const int ss = sf[2].toInt();
    QCOMPARE(a.m_dgtLineStyle[0], (ss >= 0 && ss <= 5) || ss == 15 ? ss : 4);

    // A size that is present but unusable keeps its old value, unlike a missing key, which resets
    // it. Rows without display text are skipped because their sizes become the defaults.
    if (!display.isEmpty()) {
        QCOMPARE(a.m_sampleWidth, 3.0);
        QCOMPARE(a.m_gridHeight, 7.0);
        QCOMPARE(a.m_dgtHeight, 9.0);
    }
}

// Counts beyond the tables: the reading stops at the last table entry.
void TestDisplayOption::countBeyondTables()
{
    QuillTest::WorkDir dir;
    QByteArray text = Header("Display Attribute") + Header("Analogous Channel Display")
                      + "Analogous Channel Count=100000\n";
    // 2047 is the last table index and 2048 the first one past it. Entries 0 to 2046 are left out,
    // so the reader must pass over missing keys to reach "Last".
    text += "Analogous Channel2047=Last\nAnalogous Channel2048=Beyond\n";
    text += Header("State Channel Display") + "State Channel Count=100000\n";
    text += "Status Channel2047=Last,1,1,2047\nStatus Channel2048=Beyond\n";
    dir.write(QStringLiteral("displayoption.attr"), text);
    auto rec = MakeRecord(0, 0);
    // Counts claimed without channels behind them.
    rec->m_analogCount = 5000;
    rec->m_digitalCount = 5000;
    rec->LoadDisplayOption();
    QCOMPARE(rec->m_showAttr.m_anaName[2047], QStringLiteral("Last"));
    QCOMPARE(rec->m_showAttr.m_dgtName[2047], QStringLiteral("Last"));
    QCOMPARE(rec->m_showAttr.m_dgtOrder[2047], 2047);
    QVERIFY(rec->m_showAttr.m_anaName[0].isEmpty());
}

// The include after this line brings in the meta-object code of the Q_OBJECT class, needed here
// because the class is defined in a source file and not in a header.
QUILL_TEST_MAIN(TestDisplayOption)
#include "tst_displayoption.moc"
