/*
 * Checks how ParamGroupList reads, searches, edits and writes bracketed group files, and which
 * input it tolerates. The load rows pass through one test that writes the bytes to a scratch
 * folder, loads them and compares a one-line picture of the resulting groups. The save tests go
 * the other way, checking either the bytes on disk or what a second list reads back. Each test
 * builds its own list and folder, so none depends on another having run. The last test also
 * changes process-wide limits and has to put them back before it checks anything.
 */
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

#include "paramgroup.h"
#include "quilltest.h"

// A compact picture of a group list: "first|second:key=value;key=value" per
// group, groups joined by " / ".
static QString Describe(const ParamGroupList& list)
{
    // An empty list gives an empty string, and a group without items still shows its names, as in
    // "A|B:".
    QStringList groups;
    for (const ParamGroup& g : list) {
        QStringList items;
        for (const ParamItem& item : g.items)
            items << item.key + QLatin1Char('=') + item.value;
        groups << g.first + QLatin1Char('|') + g.second + QLatin1Char(':') +
                      items.join(QLatin1Char(';'));
    }
    return groups.join(QStringLiteral(" / "));
}

// Qt Test runs the private slots as tests and calls a test once per row of the slot with the same
// name plus _data.
class TestParamGroup : public QObject
{
    Q_OBJECT
private slots:
    void load_data();
    void load();
    void loadMissingFileEmptiesList();
    void findAndAddGroup();
    void listGetValueReadsFirstGroupOnly();
    void groupGetSetValue();
    void saveRoundTrip();
    void saveWritesLfOnly();
    void saveNameSplitting_data();
    void saveNameSplitting();
    void saveFailsOnUnwritablePath();
    void saveFailureKeepsOldFile();
};

void TestParamGroup::load_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("groups");

    // A hand-written file may hold blank lines anywhere; none ends the
    // reading.
    QTest::newRow("first line empty") << QByteArray("\n[Main]\na=1\n") << "Main|:a=1";
    QTest::newRow("entries before header ignored")
        << QByteArray("a=1\n[Main]\nb=2\n") << "Main|:b=2";
    // The second a=2 replaces the value at the first position, so a still comes before b.
    QTest::newRow("same key overwrites in place")
        << QByteArray("[Main]\na=1\nb=0\na=2\n") << "Main|:a=2;b=0";
    QTest::newRow("two identical headers")
        << QByteArray("[Main]\na=1\n[Main]\nb=2\n") << "Main|:a=1 / Main|:b=2";
    // Only the first = separates key from value; later ones belong to the value.
    QTest::newRow("value holds =") << QByteArray("[G]\npath=a=b\n") << "G|:path=a=b";
    // flag= is stored with an empty value, while =x has no key and flag2 has no =, so both are
    // dropped.
    QTest::newRow("empty value, skipped lines")
        << QByteArray("[G]\nflag=\n=x\nflag2\n") << "G|:flag=";
    QTest::newRow("blanks kept") << QByteArray("[G]\n key = v \n") << "G|: key = v ";
    // Brackets make a header wherever they stand in the line. The line x=[1] therefore adds
    // nothing to G, which stays empty, and y=2 goes to the new group 1.
    QTest::newRow("x=[1] is a header") << QByteArray("[G]\nx=[1]\ny=2\n") << "G|: / 1|:y=2";
    QTest::newRow("[] empty names") << QByteArray("[]\na=1\n") << "|:a=1";
    QTest::newRow("blank lines skipped")
        << QByteArray("[A]\na=1\n\n\n[B]\n\nb=2\n") << "A|:a=1 / B|:b=2";
    QTest::newRow("line of blanks does not end reading")
        << QByteArray("[A]\na=1\n  \n[B]\nb=2\n") << "A|:a=1 / B|:b=2";
    QTest::newRow("split at first underscore")
        << QByteArray("[WaveEnvTool_Zoom_Set]\nZoomX=2\n") << "WaveEnvTool|Zoom_Set:ZoomX=2";
    // An underscore in the first position does not split, as it would leave the first name empty.
    QTest::newRow("leading underscore stays whole")
        << QByteArray("[_Name]\n") << "_Name|:";
    // The ] before the [ does not count, and without a later one the name runs to the end of the
    // line.
    QTest::newRow("close before open") << QByteArray("]x[abc\n") << "abc|:";
    QTest::newRow("text around brackets ignored") << QByteArray("pre[A_B]post\n") << "A|B:";
    // No CR may end up in a value, not even the last one, which has no LF after it.
    QTest::newRow("CR LF line ends") << QByteArray("[A]\r\na=1\r\nb=2\r") << "A|:a=1;b=2";
    QTest::newRow("lone CR line ends")
        << QByteArray("[A]\ra=1\r\r[B]\rb=2") << "A|:a=1 / B|:b=2";
    // The ; line is dropped for having no =, not for being a comment; #k=v is an ordinary entry
    // with the key #k.
    QTest::newRow("no comment syntax")
        << QByteArray("[A]\n; note\n#k=v\n") << "A|:#k=v";
    QTest::newRow("utf-8 text") << QString::fromUtf8("[组_名]\n键=值\n").toUtf8()
                                << QString::fromUtf8("组|名:键=值");
    // These four bytes are not valid UTF-8, so the text comes out right only if the reader falls
    // back to GBK.
    QTest::newRow("gbk text") << QByteArray("[A]\nk=\xD6\xD0\xCE\xC4\n")
                              << QString::fromUtf8("A|:k=中文");
}

void TestParamGroup::load()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, groups);
    QuillTest::WorkDir dir;
    ParamGroupList list;
    // A group present beforehand shows that Load replaces the content; if it appended, the picture
    // would start with "old|:".
    list.AddGroup(QStringLiteral("old"), QString());
    QVERIFY(list.Load(dir.write(QStringLiteral("a.attr"), file)));
    QCOMPARE(Describe(list), groups);
}

void TestParamGroup::loadMissingFileEmptiesList()
{
    QuillTest::WorkDir dir;
    ParamGroupList list;
    list.AddGroup(QStringLiteral("old"), QString());
    // A failed load reports false and still drops the earlier groups.
    QVERIFY(!list.Load(dir.filePath(QStringLiteral("missing.attr"))));
    QVERIFY(list.isEmpty());
}

void TestParamGroup::findAndAddGroup()
{
    QuillTest::WorkDir dir;
    ParamGroupList list;
    QVERIFY(list.Load(dir.write(QStringLiteral("a.attr"), "[Main]\na=1\n[Main]\nb=2\n[X_Y]\n")));
    // Loading keeps both Main groups, and the search returns the first. Both names must match
    // exactly, including case, so X without its second name is not found.
    QCOMPARE(list.FindGroup(QStringLiteral("Main"), QString()), 0);
    QCOMPARE(list.FindGroup(QStringLiteral("X"), QStringLiteral("Y")), 2);
    QCOMPARE(list.FindGroup(QStringLiteral("X"), QString()), -1);
    QCOMPARE(list.FindGroup(QStringLiteral("main"), QString()), -1);
    // Adding a group that exists returns its index, here 2, and the size stays 3.
    QCOMPARE(list.AddGroup(QStringLiteral("X"), QStringLiteral("Y")), 2);
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.AddGroup(QStringLiteral("New"), QStringLiteral("One")), 3);
    QCOMPARE(list.size(), 4);
    QVERIFY(list.at(3).items.isEmpty());
}

void TestParamGroup::listGetValueReadsFirstGroupOnly()
{
    ParamGroupList list;
    QCOMPARE(list.GetValue(QStringLiteral("k"), QStringLiteral("def")), QStringLiteral("def"));
    list[list.AddGroup(QStringLiteral("A"), QString())].SetValue(QStringLiteral("a"), "1");
    list[list.AddGroup(QStringLiteral("B"), QString())].SetValue(QStringLiteral("k"), "2");
    QCOMPARE(list.GetValue(QStringLiteral("a"), QStringLiteral("def")), QStringLiteral("1"));
    // Key k exists in group B, but the list looks in its first group alone and so returns the
    // default.
    QCOMPARE(list.GetValue(QStringLiteral("k"), QStringLiteral("def")), QStringLiteral("def"));
}

void TestParamGroup::groupGetSetValue()
{
    ParamGroup g;
    g.SetValue(QStringLiteral("a"), QStringLiteral("1"));
    g.SetValue(QStringLiteral("b"), QString());
    g.SetValue(QStringLiteral("a"), QStringLiteral("3"));
    QCOMPARE(g.items.size(), 2);
    QCOMPARE(g.items.at(0).key, QStringLiteral("a"));
    QCOMPARE(g.GetValue(QStringLiteral("a"), QStringLiteral("x")), QStringLiteral("3"));
    // An empty value is a value, not a missing key.
    QCOMPARE(g.GetValue(QStringLiteral("b"), QStringLiteral("x")), QString());
    QCOMPARE(g.GetValue(QStringLiteral("c"), QStringLiteral("x")), QStringLiteral("x"));
}

void TestParamGroup::saveRoundTrip()
{
    QuillTest::WorkDir dir;
    ParamGroupList list;
    const int a = list.AddGroup(QStringLiteral("Info"), QStringLiteral("Station 1"));
    // The blanks around the value and the empty value below must survive both writing and reading.
    list[a].SetValue(QStringLiteral("Name"), QStringLiteral(" Line A "));
    list[a].SetValue(QStringLiteral("Empty"), QString());
    const int b = list.AddGroup(QStringLiteral("Other"), QString());
    list[b].SetValue(QStringLiteral("x"), QStringLiteral("1.5"));
    const QString path = dir.filePath(QStringLiteral("r.INF"));
    QVERIFY(list.Save(path));

    ParamGroupList back;
    QVERIFY(back.Load(path));
    QCOMPARE(Describe(back), Describe(list));
    QCOMPARE(Describe(back), QStringLiteral("Info|Station 1:Name= Line A ;Empty= / Other|:x=1.5"));
}

void TestParamGroup::saveWritesLfOnly()
{
    QuillTest::WorkDir dir;
    ParamGroupList list;
    list[list.AddGroup(QStringLiteral("A"), QStringLiteral("B"))].SetValue("k", "v");
    list.AddGroup(QStringLiteral("C"), QString());
    const QString path = dir.filePath(QStringLiteral("o.attr"));
    QVERIFY(list.Save(path));
    // Opened without the Text flag, so the bytes arrive untranslated and a CR would show up.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("[A_B]\nk=v\n[C]\n"));
}

void TestParamGroup::saveNameSplitting_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("backFirst");
    QTest::addColumn<QString>("backSecond");
    QTest::newRow("second with underscore") << "A" << "B_C" << "A" << "B_C";
    // Names are joined with an underscore and split again at the first one, so some pairs do not
    // come back as they were: A_B with no second name is written as [A_B] and read as A and B.
    QTest::newRow("first with underscore") << "A_B" << "" << "A" << "B";
    QTest::newRow("empty first") << "" << "B" << "_B" << "";
}

void TestParamGroup::saveNameSplitting()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, backFirst);
    QFETCH(QString, backSecond);
    QuillTest::WorkDir dir;
    ParamGroupList list;
    list.AddGroup(first, second);
    const QString path = dir.filePath(QStringLiteral("n.attr"));
    QVERIFY(list.Save(path));
    ParamGroupList back;
    QVERIFY(back.Load(path));
    QCOMPARE(back.size(), 1);
    QCOMPARE(back.at(0).first, backFirst);
    QCOMPARE(back.at(0).second, backSecond);
}

void TestParamGroup::saveFailsOnUnwritablePath()
{
    QuillTest::WorkDir dir;
    ParamGroupList list;
    list.AddGroup(QStringLiteral("A"), QString());
    // Save does not create missing folders; it returns false.
    QVERIFY(!list.Save(dir.filePath(QStringLiteral("no/such/folder/x.attr"))));
}

void TestParamGroup::saveFailureKeepsOldFile()
{
    // A disk that fills up while the file is written: the process may write
    // no file beyond 64 bytes. The writer must say so and leave the file as
    // it was, not report success over a truncated file.
    QuillTest::WorkDir dir;
    const QString path = dir.write(QStringLiteral("a.attr"), QByteArray("[Old]\nk=v\n"));
    ParamGroupList list;
    const int g = list.AddGroup(QStringLiteral("New"), QString());
    // Fifty entries of 11 or 12 bytes each come to almost 600 bytes, far beyond the limit of 64.
    for (int i = 0; i < 50; ++i)
        list[g].SetValue(QStringLiteral("key%1").arg(i), QStringLiteral("value"));

    struct rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process; when it is ignored, the write that crosses the limit
    // fails with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit drops. The hard limit stays, so the process may raise the soft one again
    // afterwards.
    small.rlim_cur = 64;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later, because a failing QVERIFY returns at once and would
    // leave the limit and the signal setting in force for the rest of the process.
    const bool saved64 = list.Save(path);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!saved64);
    ParamGroupList back;
    QVERIFY(back.Load(path));
    QCOMPARE(Describe(back), QStringLiteral("Old|:k=v"));
    // The folder may list nothing but the old file, so a partly written temporary file must not
    // stay behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.attr")});
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// here.
QUILL_TEST_MAIN(TestParamGroup)
#include "tst_paramgroup.moc"
