// The curve calculation without its dialogs: the row and algorithm records
// with the value types and their harmonic orders, the algorithm file, the
// curve table files, the table run with its trace file, and the curve
// computation behind the computation interface.

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTextStream>
#include <QTranslator>
#include <QtTest>
#include <memory>

#include "cformulacompute.h"
#include "curvealgorithmlist.h"
#include "curvefileline.h"
#include "curveformula.h"
#include "curveformulalist.h"
#include "cwavetoolenv.h"
#include "formulatestsupport.h"
#include "quilltest.h"
#include "recordingformuladialogs.h"
#include "tstranslator.h"

namespace {

// An unreadable or missing file gives empty bytes, exactly as an empty file does, so a test that
// expects no bytes must also check that the file exists.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A row with every field set away from its default.
CurveFormula FullRow()
{
    // The values are chosen for the file format. The real parameters survive being written with
    // five decimals, so 2.5, -0.125 and 1e6 come back equal, and pages 1, 3 and 8 cover both ends
    // of the page array.
    CurveFormula row;
    row.m_curveName = QStringLiteral("S");
    row.m_unit = QStringLiteral("kV");
    row.m_valueType = QStringLiteral("2-nd harmonic effective");
    row.m_color = QColor(10, 20, 30);
    row.m_savePages[0] = true;
    row.m_savePages[2] = true;
    row.m_savePages[7] = true;
    row.m_algorithmName = QStringLiteral("Scale");
    row.m_description = QStringLiteral("Scale a channel");
    row.m_curveParams[0] = QStringLiteral("Ia[1]");
    // The blanks around the name belong to the value. They show that reading a table does not trim
    // the text after the equals sign.
    row.m_curveParams[5] = QStringLiteral(" Uc ");
    row.m_realParams[0] = 2.5;
    row.m_realParams[1] = -0.125;
    row.m_realParams[2] = 1e6;
    row.m_intParams[0] = -7;
    // The empty line in the middle must survive. Only empty lines at the end of the notes are
    // dropped on saving.
    row.m_notes = QStringLiteral("a\n\nb");
    return row;
}

// Compares field by field, so that a failure names the field that differs. A failing QCOMPARE
// returns from this helper only: the failure is recorded, but the calling test goes on with its
// next statement. A field added to CurveFormula needs a line here and a value in FullRow, or the
// round-trip tests will not notice its loss.
void CompareRows(const CurveFormula& actual, const CurveFormula& expected)
{
    QCOMPARE(actual.m_curveName, expected.m_curveName);
    QCOMPARE(actual.m_unit, expected.m_unit);
    QCOMPARE(actual.m_valueType, expected.m_valueType);
    QCOMPARE(actual.m_color, expected.m_color);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(actual.m_savePages[i], expected.m_savePages[i]);
    QCOMPARE(actual.m_algorithmName, expected.m_algorithmName);
    QCOMPARE(actual.m_description, expected.m_description);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(actual.m_curveParams[i], expected.m_curveParams[i]);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(actual.m_realParams[i], expected.m_realParams[i]);
    QCOMPARE(actual.m_intParams[0], expected.m_intParams[0]);
    QCOMPARE(actual.m_notes, expected.m_notes);
}

// The 24 key lines of a default row (no translation).
QStringList DefaultKeyLines()
{
    // Gives 4 + 8 + 2 + 6 + 3 + 1 = 24 lines in the order in which Save writes them. The numbers
    // in the keys count from 1, while the row's arrays count from 0. The section line and the
    // blank lines around the keys are left to the caller.
    QStringList lines{"curve name=", "unit=", "wave value type=", "wave color=0,0,255"};
    for (int page = 1; page <= 8; ++page)
        lines << QStringLiteral("Save Page%1=false").arg(page);
    lines << "formula name=" << "formula description=";
    for (int c = 1; c <= 6; ++c)
        lines << QStringLiteral("curve parameter%1=").arg(c);
    for (int k = 1; k <= 3; ++k)
        lines << QStringLiteral("real parameter%1=0.00000").arg(k);
    lines << "integer parameter1=1";
    return lines;
}

// Texts of the boxes recorded since the seam was last cleared, in the order in which they were
// shown.
QStringList MessageTexts()
{
    QStringList texts;
    for (const QuillTest::ShownMessage& message : QuillTest::seam().messages)
        texts << message.text;
    return texts;
}

} // namespace

// QtTest calls init before and cleanup after each test function, and for data-driven tests around
// each data row. Each run therefore starts with a fresh folder, language 0 and no recorded
// messages. No table or algorithm file exists until the test writes one, so a computation built
// before that starts with an empty table and a warning about the algorithm list.
class TestCurveCalculation : public QObject
{
    Q_OBJECT

private:
    // The folder of the running test, made in init and dropped in cleanup. Relative names given to
    // Save and Load end up here, which is why the tests read the files back through filePath.
    std::unique_ptr<QuillTest::WorkDir> m_dir;

    // Builds the path in the form in which the warning prints it, so the message text can be
    // compared as a whole.
    QString AlgorithmPath(const QString& folder) const
    {
        return m_dir->path() + QLatin1Char('/') + folder + QStringLiteral("/CurveAlgorithm.set");
    }

    // The language folder has to be made first, as a fresh test folder has none. A failed QVERIFY
    // leaves only this helper, so the test would go on without the file and fail at its own
    // checks.
    void WriteAlgorithms(const QString& folder, const QByteArray& text)
    {
        QVERIFY(QDir(m_dir->path()).mkpath(folder));
        m_dir->write(folder + QStringLiteral("/CurveAlgorithm.set"), text);
    }

private slots:
    // The order matters. The folder must exist before it is named as the program folder and before
    // the environment is rebuilt. The language is set after the rebuild so that it applies to the
    // instance the test will use, and the messages are cleared last so that nothing from the setup
    // is counted.
    void init()
    {
        m_dir = std::make_unique<QuillTest::WorkDir>();
        // The test's folder stands for the program's folder, where the
        // language folders lie.
        SetCurveProgramFolder(m_dir->path());
        QuillTest::rebuildEnvironment();
        // Language 0 selects the folder "chinese", which is why most tests write their algorithm
        // list there.
        CWaveToolEnv::GetInstance()->m_language = 0;
        QuillTest::seam().clear();
    }

    // Runs after a failed test too. The program folder is reset before the directory is dropped,
    // so no setting is left pointing at a folder that is gone.
    void cleanup()
    {
        QuillTest::seam().clear();
        SetCurveProgramFolder(QString());
        m_dir.reset();
    }

    // ---- records ----

    void defaultRow()
    {
        // A default row is not all empty: the colour is blue and the integer parameter is 1, while
        // the real parameters are 0. The file tests rely on these values, since a key line that is
        // refused leaves its field at the default.
        const CurveFormula row;
        QVERIFY(row.m_curveName.isEmpty() && row.m_unit.isEmpty() && row.m_valueType.isEmpty());
        QVERIFY(row.m_algorithmName.isEmpty() && row.m_description.isEmpty());
        QVERIFY(row.m_notes.isEmpty());
        QCOMPARE(row.m_color, QColor(0, 0, 255));
        // No page is ticked, so the list of page numbers is an empty text.
        QCOMPARE(row.SavePageList(), QString());
        for (const QString& param : row.m_curveParams)
            QVERIFY(param.isEmpty());
        for (double k : row.m_realParams)
            QCOMPARE(k, 0.0);
        QCOMPARE(row.m_intParams[0], 1);
        const CurveAlgorithm algorithm;
        QVERIFY(algorithm.m_name.isEmpty() && algorithm.m_execution.isEmpty());
    }

    void valueTypes()
    {
        const QStringList types = CurveValueTypes();
        // The position in the list is the harmonic order: 0 for the instantaneous value, 1 for the
        // basic harmonic, then 2 to 20, which makes 21 entries. Inserting an entry would shift the
        // orders that the translation test looks up by index.
        QCOMPARE(types.size(), 21);
        QCOMPARE(types.at(0), QStringLiteral("instantaneous value"));
        QCOMPARE(types.at(1), QStringLiteral("basic harmonic effective"));
        QCOMPARE(types.at(2), QStringLiteral("2-nd harmonic effective"));
        QCOMPARE(types.at(3), QStringLiteral("3-rd harmonic effective"));
        QCOMPARE(types.at(9), QStringLiteral("9-th harmonic effective"));
        QCOMPARE(types.at(20), QStringLiteral("20-th harmonic effective"));
    }

    // Order 0 has two meanings, the instantaneous value and a text that is not recognised. The
    // rows from "2-th" on show that the match is exact: a wrong ordinal ending, a capital letter,
    // a blank at the end or an order above 20 all give 0.
    void harmonicOrder_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("order");
        QTest::newRow("instantaneous") << "instantaneous value" << 0;
        QTest::newRow("basic") << "basic harmonic effective" << 1;
        QTest::newRow("2-nd") << "2-nd harmonic effective" << 2;
        QTest::newRow("3-rd") << "3-rd harmonic effective" << 3;
        QTest::newRow("4-th") << "4-th harmonic effective" << 4;
        QTest::newRow("20-th") << "20-th harmonic effective" << 20;
        QTest::newRow("2-th") << "2-th harmonic effective" << 0;
        QTest::newRow("letter case") << "Basic harmonic effective" << 0;
        QTest::newRow("trailing blank") << "5-th harmonic effective " << 0;
        QTest::newRow("21-th") << "21-th harmonic effective" << 0;
        QTest::newRow("empty") << "" << 0;
    }

    void harmonicOrder()
    {
        QFETCH(QString, type);
        QFETCH(int, order);
        QCOMPARE(CurveHarmonicOrder(type), order);
    }

    void chineseTranslation()
    {
        // The program's own translation: value types, their orders, and a
        // table file written and read under it.
        QuillTest::TsTranslator chinese;
        QVERIFY(chinese.loadTs(QStringLiteral(QUILL_SOURCE_DIR "/src/images/comtrade_zh.ts")));
        QVERIFY(QCoreApplication::installTranslator(&chinese));
        const QStringList types = CurveValueTypes();
        // The order is found by comparing with the translated texts, so the entry at index 2 must
        // give 2 under the translation, while the English text for the same harmonic is unknown
        // there and gives 0.
        const int order2 = CurveHarmonicOrder(types.value(2));
        const int order9 = CurveHarmonicOrder(types.value(9));
        const int english = CurveHarmonicOrder(QStringLiteral("2-nd harmonic effective"));
        CurveFormulaList list;
        list.append(FullRow());
        // Writing and reading both happen while the translator is installed, because the keys in
        // the file are translated and must match on reading.
        const bool saved = list.Save(QStringLiteral("zh.ccl"));
        CurveFormulaList read;
        read.Load(QStringLiteral("zh.ccl"));
        const QString rowKey = CFormulaCompute::RowKey(1, "Name");
        // The results are collected above and compared only from here on, so the checks themselves
        // run without the translation.
        QCoreApplication::removeTranslator(&chinese);
        QCOMPARE(types.value(2), QString::fromUtf8("2次 谐波有效值"));
        QCOMPARE(types.value(9), QString::fromUtf8("9次 谐波有效值"));
        QCOMPARE(order2, 2);
        QCOMPARE(order9, 9);
        QCOMPARE(english, 0);
        QVERIFY(saved);
        QVERIFY(Lines(m_dir->filePath("zh.ccl")).contains(QString::fromUtf8("曲线名称=S")));
        QCOMPARE(read.size(), 1);
        // The row's value type is the English text, which has order 0 under this translation, yet
        // it comes back unchanged. The table file translates its keys and keeps the values as they
        // are.
        CompareRows(read.first(), FullRow());
        QCOMPARE(rowKey, QString::fromUtf8("曲线1名称"));
    }

    // ---- algorithm list ----

    void algorithmFileByLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("folder");
        QTest::newRow("0") << 0 << "chinese";
        QTest::newRow("1") << 1 << "cylier";
        QTest::newRow("2") << 2 << "english";
        // A language number outside 0 to 2 falls back to the folder "chinese".
        QTest::newRow("5") << 5 << "chinese";
    }

    void algorithmFileByLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, folder);
        CWaveToolEnv::GetInstance()->m_language = language;
        // Missing first: one warning, one sentence naming the file.
        {
            // The constructor itself reads the file and shows the warning, so building the object
            // is the whole action under test.
            const CurveAlgorithmList missing;
            QVERIFY(missing.isEmpty());
        }
        QCOMPARE(QuillTest::seam().messages.size(), 1);
        // Taken as a copy, because the recorded messages are cleared further down.
        const QuillTest::ShownMessage box = QuillTest::seam().messages.first();
        QCOMPARE(box.icon, CUiSeam::Warning);
        QCOMPARE(box.title, QStringLiteral("Curve Calculation"));
        QCOMPARE(box.text, QStringLiteral("The curve algorithm list %1 cannot be read, so no "
                                          "calculation type can be chosen.")
                               .arg(AlgorithmPath(folder)));
        // All three folders get a list whose only section is named after its folder. The name that
        // is read back therefore tells which file was opened, and a wrong choice cannot pass
        // unnoticed.
        for (const char* other : {"chinese", "cylier", "english"}) {
            WriteAlgorithms(other, QStringLiteral("[%1 %2]\n").arg(kOrg, other).toUtf8());
        }
        // Present: read without a word.
        QuillTest::seam().clear();
        const CurveAlgorithmList list;
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().m_name, folder);
        QVERIFY(QuillTest::seam().messages.isEmpty());
    }

    void algorithmFileOnlyFromTheProgramFolder()
    {
        // A list in the working folder is not the program's: the program
        // folder, elsewhere, has none, and that is what the user is told.
        const QString program = m_dir->filePath(QStringLiteral("program"));
        QVERIFY(QDir().mkpath(program));
        // Replaces the program folder set in init by a subfolder without any list. The helper
        // below still writes under the test's main folder, so the two places differ; cleanup
        // resets the setting.
        SetCurveProgramFolder(program);
        WriteAlgorithms(QStringLiteral("chinese"),
                        QStringLiteral("[%1 Planted]\n").arg(kOrg).toUtf8());
        const CurveAlgorithmList list;
        QVERIFY(list.isEmpty());
        QCOMPARE(QuillTest::seam().messages.size(), 1);
        QVERIFY(QuillTest::seam().messages.first().text.contains(
            program + QStringLiteral("/chinese/CurveAlgorithm.set")));
    }

    // One file holds the accepted and the ignored forms of a line side by side. Keys count only
    // inside an open section, a repeated display name replaces the earlier one, and each Execution
    // line is added to the list. The parameter numbers run from 1 to 6 for C, 1 to 3 for K and
    // only 1 for N, so C7, K4 and N2 are ignored.
    void algorithmFileLines()
    {
        WriteAlgorithms(QStringLiteral("chinese"),
                        QStringLiteral("Algorithm Display Name=before any section\n"
                                       "[%1 Scale It]\r\n"
                                       "Algorithm Display Name=first\n"
                                       "Algorithm Display Name= Scale \n"
                                       "C1Display Name=Input\n"
                                       "C6Display Name=Sixth\n"
                                       "C7Display Name=none\n"
                                       "K1Display Name=Factor\n"
                                       "K3Display Name=Third\n"
                                       "K4Display Name=none\n"
                                       "N1Display Name=Count\n"
                                       "N2Display Name=none\n"
                                       "K2Display Name =blank before\n"
                                       ";Execution=a comment\n"
                                       "Execution=LOADPLUGIN(scale)\n"
                                       "Execution=SETVARPARAM(Input,C1)\n"
                                       "Execution=SETPARAM(a[1],b)\n"
                                       "=Execution\n"
                                       "[%1Other]\n"
                                       "Execution=CALCULATE()\n"
                                       "[other org Name]\n"
                                       "  [%1 ]\n"
                                       "Execution=GETWAVE()\n")
                            .arg(kOrg)
                            .toUtf8());
        const CurveAlgorithmList list;
        // Five lines look like sections or come close, but only two open one: "[org Scale It]",
        // despite its carriage return, and "  [org ]", despite its leading blanks. The line
        // without a blank after the organisation and the one with another organisation open
        // nothing.
        QCOMPARE(list.size(), 2);
        const CurveAlgorithm& scale = list.at(0);
        QCOMPARE(scale.m_name, QStringLiteral("Scale It"));
        // The second of the two display names wins, and its blanks are kept.
        QCOMPARE(scale.m_displayName, QStringLiteral(" Scale "));
        QCOMPARE(scale.m_curveParamNames[0], QStringLiteral("Input"));
        QCOMPARE(scale.m_curveParamNames[5], QStringLiteral("Sixth"));
        QCOMPARE(scale.m_realParamNames[0], QStringLiteral("Factor"));
        // The K2 line has a blank before the equals sign. The blank counts as part of the key, so
        // the key does not match and the name stays empty.
        QVERIFY(scale.m_realParamNames[1].isEmpty());
        QCOMPARE(scale.m_realParamNames[2], QStringLiteral("Third"));
        QCOMPARE(scale.m_intParamNames[0], QStringLiteral("Count"));
        // The section lines that open nothing leave "Scale It" open.
        QCOMPARE(scale.m_execution,
                 (QStringList{"LOADPLUGIN(scale)", "SETVARPARAM(Input,C1)", "SETPARAM(a[1],b)",
                              "CALCULATE()"}));
        // Nothing follows the blank after the organisation in this section line. It still opens an
        // algorithm, with an empty name.
        QCOMPARE(list.at(1).m_name, QString());
        QCOMPARE(list.at(1).m_execution, QStringList{"GETWAVE()"});
        // Find returns a pointer to the entry inside the list, so the addresses can be compared.
        // It looks for the whole section name: neither the beginning "Scale" nor the display name
        // is enough.
        QCOMPARE(list.Find(QStringLiteral("Scale It")), &list.at(0));
        QVERIFY(!list.Find(QStringLiteral("Scale")));
    }

    void algorithmKeysAreTranslated()
    {
        // The file's keys are looked up in the context "QObject", so a translator for that context
        // changes what the reader accepts.
        BraceTranslator translator("QObject");
        QCoreApplication::installTranslator(&translator);
        // Only the words are translated. The parameter prefix "C2" stands outside the braces. The
        // last section carries the untranslated organisation and must not open, which is why one
        // algorithm is expected and not two.
        WriteAlgorithms(QStringLiteral("chinese"),
                        "[{" + kOrg.toUtf8() + "} A]\n"
                        "{Algorithm Display Name}=Shown\n"
                        "C2{Display Name}=Second\n"
                        "{Execution}=x\n"
                        "[" + kOrg.toUtf8() + " B]\n");
        // The list must be built while the translator is installed, since the file is parsed in
        // the constructor.
        const CurveAlgorithmList list;
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().m_name, QStringLiteral("A"));
        QCOMPARE(list.first().m_displayName, QStringLiteral("Shown"));
        QCOMPARE(list.first().m_curveParamNames[1], QStringLiteral("Second"));
        QCOMPARE(list.first().m_execution, QStringList{"x"});
    }

    // ---- table files ----

    void defaultRowWritesItsLines()
    {
        CurveFormulaList list;
        list.append(CurveFormula());
        QVERIFY(list.Save(QStringLiteral("t.ccl")));
        // The section line, a blank line, the 24 key lines and a closing blank line make 27. Lines
        // drops just the empty piece after the final line end, so the last entry here stands for a
        // real blank line in the file.
        const QStringList expected = QStringList{"[" + kOrg + " curve1]", ""} + DefaultKeyLines()
                                     + QStringList{""};
        QCOMPARE(expected.size(), 27);
        QCOMPARE(Lines(m_dir->filePath("t.ccl")), expected);
        // Checked on the raw bytes: lines end with a line feed alone on every platform.
        QVERIFY(!ReadBytes(m_dir->filePath("t.ccl")).contains('\r'));
    }

    void fullRowRoundTrips()
    {
        CurveFormulaList list;
        list.append(FullRow());
        CurveFormula second;
        second.m_curveName = QStringLiteral("T");
        // An empty line at the start of the notes has to be written and read back, unlike one at
        // the end.
        second.m_notes = QStringLiteral("\nafter an empty first line");
        list.append(second);
        QVERIFY(list.Save(QStringLiteral("t.ccl")));
        const QStringList lines = Lines(m_dir->filePath("t.ccl"));
        QVERIFY(lines.contains(QStringLiteral("curve parameter1=Ia[1]")));
        QVERIFY(lines.contains(QStringLiteral("real parameter1=2.50000")));
        QVERIFY(lines.contains(QStringLiteral("real parameter3=1000000.00000")));
        QVERIFY(lines.contains(QStringLiteral("wave color=10,20,30")));
        QVERIFY(lines.contains(QStringLiteral("Save Page8=true")));
        // The notes "a", "" and "b" become three numbered lines after the other keys. The blank
        // line that closes the row follows, and the next section line stands right behind it,
        // hence the four lines compared and the section at notes + 4.
        const int notes = lines.indexOf(QStringLiteral("additional notes1=a"));
        QVERIFY(notes > 0);
        QCOMPARE(lines.mid(notes, 4), (QStringList{"additional notes1=a", "additional notes2=",
                                                   "additional notes3=b", ""}));
        QCOMPARE(lines.at(notes + 4), "[" + kOrg + " curve2]");

        CurveFormulaList read;
        // A row already in the table must vanish on loading. If Load appended instead, the size
        // would be 3.
        read.append(CurveFormula());
        QVERIFY(read.Load(QStringLiteral("t.ccl")));
        QCOMPARE(read.size(), 2);
        CompareRows(read.at(0), FullRow());
        CompareRows(read.at(1), second);
    }

    // Saving first drops the empty lines at the end of the notes and keeps at most 100 lines.
    // "a\nb\n\n" splits into four pieces, of which two are written, and 150 lines are cut to the
    // first 100. Markup is kept as plain text.
    void notesAreCut_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("readBack");
        QTest::addColumn<int>("noteLines");
        QStringList many;
        for (int i = 1; i <= 150; ++i)
            many << QStringLiteral("line %1").arg(i);
        QTest::newRow("150 lines") << many.join('\n') << many.mid(0, 100).join('\n') << 100;
        QTest::newRow("trailing empty lines") << "a\nb\n\n" << "a\nb" << 2;
        QTest::newRow("empty") << "" << "" << 0;
        QTest::newRow("only line ends") << "\n\n" << "" << 0;
        QTest::newRow("rich text") << "<b>x</b>" << "<b>x</b>" << 1;
    }

    void notesAreCut()
    {
        QFETCH(QString, notes);
        QFETCH(QString, readBack);
        QFETCH(int, noteLines);
        CurveFormulaList list;
        CurveFormula row;
        row.m_notes = notes;
        list.append(row);
        QVERIFY(list.Save(QStringLiteral("n.ccl")));
        // A row without notes takes 27 lines, and each note line adds one: 127 for the long notes,
        // 29 for "a\nb\n\n", and 27 when nothing is left to write.
        QCOMPARE(Lines(m_dir->filePath("n.ccl")).size(), 27 + noteLines);
        // Loading into the same list replaces the row with the uncut notes, so the check below
        // sees only what the file held.
        QVERIFY(list.Load(QStringLiteral("n.ccl")));
        QCOMPARE(list.first().m_notes, readBack);
    }

    // Each entry puts a single key line into a section and names the field to look at afterwards.
    // A colour that is not three numbers from 0 to 255 leaves the default blue, and only the exact
    // text "true" ticks a page. A number that does not parse becomes 0, which for the integer
    // parameter differs from its default of 1. Note numbers count from 1 to 100.
    void valuesAsRead_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("colour") << "wave color=10,20,30" << "color" << "10,20,30";
        QTest::newRow("colour name") << "wave color=red" << "color" << "0,0,255";
        QTest::newRow("two numbers") << "wave color=1,2" << "color" << "0,0,255";
        QTest::newRow("above 255") << "wave color=0,0,300" << "color" << "0,0,255";
        QTest::newRow("negative") << "wave color=-1,0,0" << "color" << "0,0,255";
        QTest::newRow("TRUE") << "Save Page2=TRUE" << "page2" << "false";
        QTest::newRow("true") << "Save Page2=true" << "page2" << "true";
        QTest::newRow("page 9") << "Save Page9=true" << "page2" << "false";
        QTest::newRow("empty integer") << "integer parameter1=" << "N1" << "0";
        QTest::newRow("no number") << "real parameter2=abc" << "K2" << "0";
        QTest::newRow("2.5") << "real parameter2=2.5" << "K2" << "2.5";
        QTest::newRow("blank before =") << "unit =kV" << "unit" << "";
        QTest::newRow("blank after =") << "unit= kV" << "unit" << " kV";
        QTest::newRow("brackets in value") << "unit=[see] x" << "unit" << "[see] x";
        QTest::newRow("notes number 0") << "additional notes0=x" << "notes" << "";
        QTest::newRow("notes number 100") << "additional notes100=x" << "notes" << "x";
        QTest::newRow("notes number 101") << "additional notes101=x" << "notes" << "";
        QTest::newRow("notes empty first") << "additional notes1=" << "notes" << "";
        QTest::newRow("comment") << ";unit=kV" << "unit" << "";
    }

    void valuesAsRead()
    {
        QFETCH(QString, line);
        QFETCH(QString, field);
        QFETCH(QString, value);
        m_dir->write(QStringLiteral("v.ccl"),
                     QStringLiteral("[%1 curve1]\n%2\n").arg(kOrg, line).toUtf8());
        CurveFormulaList list;
        QVERIFY(list.Load(QStringLiteral("v.ccl")));
        QCOMPARE(list.size(), 1);
        const CurveFormula& row = list.first();
        // Turns each field into text, so that one column of expected values serves all types. The
        // indexes count from 0: page 2 is m_savePages[1] and K2 is m_realParams[1]. A field name
        // used in the data function needs an entry here, as an unknown one just gives an empty
        // text.
        const QHash<QString, QString> fields{
            {"color", CurveColorText(row.m_color)},
            {"page2", row.m_savePages[1] ? "true" : "false"},
            {"N1", QString::number(row.m_intParams[0])},
            {"K2", QString::number(row.m_realParams[1])},
            {"unit", row.m_unit},
            {"notes", row.m_notes}};
        QCOMPARE(fields.value(field), value);
    }

    void sectionLines()
    {
        // Key lines before the first section are lost; a section line of
        // another prefix, or without the blank, opens nothing, so its key
        // lines go on filling the row opened before; numbers of the written
        // sections do not matter.
        m_dir->write(QStringLiteral("s.ccl"),
                     QStringLiteral("curve name=lost\n"
                                    "[%1 curve7]\n"
                                    "curve name=A\n"
                                    "additional notes2=one\n"
                                    "additional notes1=two\n"
                                    "[%1curve2]\n"
                                    "unit=kV\n"
                                    "[Other curve3]\n"
                                    "unit=V\n"
                                    " [%1 curve1]\n"
                                    "curve name=B\n")
                         .arg(kOrg)
                         .toUtf8());
        CurveFormulaList list;
        QVERIFY(list.Load(QStringLiteral("s.ccl")));
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).m_curveName, QStringLiteral("A"));
        // Both unit lines belong to row A, because the two section lines before them open nothing.
        // The later one replaces "kV" with "V".
        QCOMPARE(list.at(0).m_unit, QStringLiteral("V"));
        // Note lines are added in the order of the file. Their numbers are only checked for range,
        // so number 2 standing before number 1 gives "one" first.
        QCOMPARE(list.at(0).m_notes, QStringLiteral("one\ntwo"));
        QCOMPARE(list.at(1).m_curveName, QStringLiteral("B"));
    }

    void emptyTables()
    {
        CurveFormulaList list;
        QVERIFY(list.Save(QStringLiteral("e.ccl")));
        // Needed besides the comparison below, because ReadBytes returns the same empty bytes for
        // a file that was never written.
        QVERIFY(QFile::exists(m_dir->filePath("e.ccl")));
        QCOMPARE(ReadBytes(m_dir->filePath("e.ccl")), QByteArray());
        list.append(CurveFormula());
        // An empty file is a valid table without rows: loading succeeds and the earlier row is
        // gone. A missing file also empties the table but makes Load return false, so the result
        // is the only way to tell the two apart.
        QVERIFY(list.Load(QStringLiteral("e.ccl")));
        QVERIFY(list.isEmpty());
        // A file that cannot be read empties the table.
        list.append(CurveFormula());
        QVERIFY(!list.Load(QStringLiteral("missing.ccl")));
        QVERIFY(list.isEmpty());
    }

    void writtenUnderATranslationReadsBackUnderIt()
    {
        BraceTranslator translator("QObject");
        QCoreApplication::installTranslator(&translator);
        CurveFormulaList list;
        list.append(FullRow());
        const bool saved = list.Save(QStringLiteral("tr.ccl"));
        CurveFormulaList read;
        read.Load(QStringLiteral("tr.ccl"));
        QCoreApplication::removeTranslator(&translator);
        QVERIFY(saved);
        const QStringList lines = Lines(m_dir->filePath("tr.ccl"));
        // The organisation and the word "curve" are translated separately, and the row number is
        // appended outside the translation. The same holds for the page number in "{Save Page}1".
        QCOMPARE(lines.first(), "[{" + kOrg + "} {curve}1]");
        QVERIFY(lines.contains(QStringLiteral("{curve name}=S")));
        QVERIFY(lines.contains(QStringLiteral("{Save Page}1=true")));
        QCOMPARE(read.size(), 1);
        CompareRows(read.first(), FullRow());
        // Untranslated, nothing of it reads.
        CurveFormulaList untranslated;
        // Without the translator no section line has the expected beginning, so no row is ever
        // opened and the key lines have nowhere to go.
        untranslated.Load(QStringLiteral("tr.ccl"));
        QVERIFY(untranslated.isEmpty());
    }

    // Curve names and notes may hold any Unicode text. The mix of Chinese and a Latin letter with
    // an umlaut would not survive a file written in a single-byte encoding.
    void textsOutsideLatin1RoundTrip()
    {
        CurveFormulaList list;
        CurveFormula row;
        row.m_curveName = QString::fromUtf8("A相电流");
        row.m_notes = QString::fromUtf8("说明\nÄ");
        list.append(row);
        QVERIFY(list.Save(QStringLiteral("u.ccl")));
        CurveFormulaList read;
        QVERIFY(read.Load(QStringLiteral("u.ccl")));
        QCOMPARE(read.size(), 1);
        CompareRows(read.first(), row);
    }

    void saveFailsWithoutTouchingTheOldFile()
    {
        CurveFormulaList list;
        list.append(FullRow());
        // Save does not create missing folders: it fails, and not even the first of them may
        // appear afterwards.
        QVERIFY(!list.Save(QStringLiteral("no/such/folder/t.ccl")));
        QVERIFY(!QFile::exists(m_dir->filePath("no")));
        // A folder in the file's place is left as it is.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("d.ccl")));
        QVERIFY(!list.Save(QStringLiteral("d.ccl")));
        QVERIFY(QFileInfo(m_dir->filePath("d.ccl")).isDir());
        // A relative name is taken in the working directory, wherever the
        // process's current directory is.
        QTemporaryDir elsewhere;
        // Moves the process away from the test's folder, so that a name resolved against the
        // current directory would end up in the wrong place.
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        const bool saved = list.Save(QStringLiteral("w.ccl"));
        // The current directory is restored before the result is checked. A failing QVERIFY
        // returns at once and would otherwise leave the process in a temporary folder that is
        // about to be removed.
        QVERIFY(QDir::setCurrent(m_dir->path()));
        QVERIFY(saved);
        QVERIFY(QFile::exists(m_dir->filePath("w.ccl")));
    }

    // ---- the table run ----

    void runsAppendTheirTrace()
    {
        WriteAlgorithms(QStringLiteral("chinese"),
                        QStringLiteral("[%1 Scale]\nExecution=CALCULATE()\n").arg(kOrg).toUtf8());
        // Built after the algorithm file is written, because the constructor loads the list.
        CFormulaCompute compute;
        CurveFormula known;
        known.m_algorithmName = QStringLiteral("Scale");
        CurveFormula unknown;
        unknown.m_algorithmName = QStringLiteral("X");
        // Written while no run binds the stream: dropped.
        CurveLog() << "stray text\n";
        // Even a run without rows writes its heading and a blank line.
        QVERIFY(CurveFormulaList().Execute());
        // The row with the unknown algorithm comes first, to show that it is only noted in the
        // trace. The run goes on to the next row and Compute still returns 0.
        compute.m_formulas.append(unknown);
        compute.m_formulas.append(known);
        QCOMPARE(compute.Compute(), 0);
        // The run has ended and released the stream, so this text is dropped like the one before
        // the first run.
        CurveLog() << "stray text\n";
        QVERIFY(CurveFormulaList().Execute());
        // Three runs leave three headings in one file, as each run appends. Only the middle one
        // has rows: "X" gives one line, and "Scale" gives its lookup, its single command, the
        // parsed command with two empty arguments, and the unloading of a library that was never
        // loaded, hence the empty name.
        QCOMPARE(Lines(CurveFormulaList::TracePath()),
                 (QStringList{"debug information...", "", "debug information...", "",
                              "not found formula<X>", "found formula<Scale>",
                              "execute command<CALCULATE()>",
                              "parse command succeed<CALCULATE> <> <>", "unload library<>",
                              "debug information...", ""}));
    }

    void traceFileStaysBounded()
    {
        // 1.5 times the limit of 16-byte lines "old line 000000" to
        // "old line 098303" (98304 = 1.5 x 2^20 / 16).
        const qint64 limit = CurveFormulaList::TraceSizeLimit;
        const int lines = int(limit * 3 / 2 / 16);
        QByteArray old;
        for (int i = 0; i < lines; ++i)
            old += QByteArray("old line ") + QByteArray::number(i).rightJustified(6, '0') + '\n';
        // Confirms the 16 bytes per line on which the line numbers expected below depend.
        QCOMPARE(old.size(), limit * 3 / 2);
        QFile file(CurveFormulaList::TracePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
        // Closing writes out the buffered bytes, so the run below finds the file at its full size.
        file.close();

        // The file is over the limit here, so this run shortens it before adding its own two
        // lines.
        QVERIFY(CurveFormulaList().Execute());
        // The newest half of the limit stays: 2^19 / 16 = 32768 whole lines,
        // the last of them 098303, so the first is 098304 - 32768 = 065536;
        // then the new run's trace.
        const QStringList after = Lines(CurveFormulaList::TracePath());
        QCOMPARE(after.size(), 32768 + 2);
        QCOMPARE(after.first(), QStringLiteral("old line 065536"));
        QCOMPARE(after.at(32767), QStringLiteral("old line 098303"));
        QCOMPARE(after.mid(32768), (QStringList{"debug information...", ""}));

        // Below the limit a run only appends.
        QVERIFY(CurveFormulaList().Execute());
        // The file now holds half the limit and one short heading, well below the point of
        // shortening, so it just grows by the two lines of another run.
        QCOMPARE(Lines(CurveFormulaList::TracePath()).size(), 32768 + 4);
    }

    void runWithoutCurrentComputationTracesNothing()
    {
        CurveFormulaList list;
        CurveFormula row;
        row.m_algorithmName = QStringLiteral("X");
        list.append(row);
        // The rows look up their algorithm through the current computation. With none alive, the
        // run still succeeds but skips them, so the trace lacks the "not found formula" line that
        // "X" would otherwise cause.
        QVERIFY(!CFormulaCompute::current);
        QVERIFY(list.Execute());
        QCOMPARE(Lines(CurveFormulaList::TracePath()), (QStringList{"debug information...", ""}));
    }

    void traceFileThatCannotBeOpened()
    {
        // A folder under the trace file's name cannot be opened for writing. The spelling must
        // match the one used by TracePath, which the last check confirms.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("ExcuteProcedureDebug.txt")));
        CFormulaCompute compute;
        CurveFormula row;
        row.m_algorithmName = QStringLiteral("X");
        compute.m_formulas.append(row);
        // Execute reports the failure as false, and Compute turns it into the result 1.
        QVERIFY(!compute.m_formulas.Execute());
        QCOMPARE(compute.Compute(), 1);
        QCOMPARE(CurveFormulaList::TracePath(), m_dir->filePath("ExcuteProcedureDebug.txt"));
    }

    void traceUsesTheTranslation()
    {
        BraceTranslator translator("QObject");
        CFormulaCompute compute;
        CurveFormula row;
        row.m_algorithmName = QStringLiteral("Z");
        compute.m_formulas.append(row);
        QCoreApplication::installTranslator(&translator);
        compute.Compute();
        QCoreApplication::removeTranslator(&translator);
        // The fixed words are translated and the algorithm name in angle brackets is added outside
        // them. The heading's blank line stays as it is.
        QCOMPARE(Lines(CurveFormulaList::TracePath()),
                 (QStringList{"{debug information...}", "", "{not found formula}<Z>"}));
    }

    // ---- the computation ----

    void constructionLoadsTheListsAndBecomesCurrent()
    {
        CurveFormulaList table;
        table.append(FullRow());
        // The table must be saved under this name before the computation is created, because the
        // constructor loads "default.ccl" from the working directory.
        QVERIFY(table.Save(QStringLiteral("default.ccl")));
        WriteAlgorithms(QStringLiteral("chinese"), QStringLiteral("[%1 Scale]\n").arg(kOrg).toUtf8());
        // A QPointer becomes null when its object is destroyed, so it shows further down that
        // ReleasePlugin really deletes the computation, and does so before returning.
        QPointer<CPluginInterface> first(CFormulaCompute::CreatePlugin());
        auto* compute = qobject_cast<CFormulaCompute*>(first.data());
        QVERIFY(compute);
        QCOMPARE(CFormulaCompute::current, compute);
        // A list that reads gives no box.
        QVERIFY(MessageTexts().isEmpty());
        QCOMPARE(compute->m_tableFile, QStringLiteral("default.ccl"));
        QCOMPARE(compute->m_formulas.size(), 1);
        CompareRows(compute->m_formulas.first(), FullRow());
        QCOMPARE(compute->m_algorithms.size(), 1);
        QCOMPARE(compute->ShowResult(), 0);
        QCOMPARE(compute->Reserved(), 0);
        CFormulaCompute::ReleasePlugin(compute);
        QVERIFY(first.isNull());
        QVERIFY(!CFormulaCompute::current);
        // Releasing a null pointer is allowed and does nothing.
        CFormulaCompute::ReleasePlugin(nullptr);

        // A second computation becomes current; deleting an older one does
        // not clear it.
        auto* older = new CFormulaCompute;
        {
            CFormulaCompute newer;
            QCOMPARE(CFormulaCompute::current, &newer);
            // The destructor may clear the current pointer only when it points to the object being
            // destroyed. Otherwise deleting an older computation would leave the newer one without
            // access to its own table and algorithms.
            delete older;
            QCOMPARE(CFormulaCompute::current, &newer);
        }
        // Once the newest is gone the pointer is null. It does not go back to an earlier
        // computation.
        QVERIFY(!CFormulaCompute::current);
    }

    void parameterList()
    {
        CFormulaCompute compute;
        CurveFormula a;
        a.m_curveName = QStringLiteral("A");
        a.m_savePages[0] = true;
        a.m_savePages[2] = true;
        a.m_color = QColor(192, 0, 0);
        CurveFormula b;
        b.m_curveName = QStringLiteral("B");
        // Starts from an empty table whatever the constructor loaded, since the row numbers in the
        // keys below depend on it.
        compute.m_formulas = CurveFormulaList();
        compute.m_formulas.append(a);
        compute.m_formulas.append(b);
        QList<ParamGroup> list;
        QCOMPARE(compute.GetParam(&list), 0);
        QCOMPARE(list.size(), 1);
        QVERIFY(list.first().first.isEmpty());
        QCOMPARE(list.first().second, kOrg);
        QStringList items;
        for (const ParamItem& item : list.first().items)
            items << item.key + QLatin1Char('=') + item.value;
        // Two general items come first, then four for each row, with rows numbered from 1 in table
        // order. Ticked pages are listed by number, so indexes 0 and 2 become "1,3", and a row
        // without pages still gets its key with an empty value.
        QCOMPARE(items, (QStringList{"Formula-Table Filename=default.ccl", "Curve Count=2",
                                     "Curve1Name=A", "Curve1Unit=", "Curve1Color=192,0,0",
                                     "Curve1Save Page=1,3", "Curve2Name=B", "Curve2Unit=",
                                     "Curve2Color=0,0,255", "Curve2Save Page="}));
    }

    void rowKeysPassTheTranslationTwice()
    {
        BraceTranslator translator("CFormulaCompute");
        QCoreApplication::installTranslator(&translator);
        const QString key = CFormulaCompute::RowKey(12, "Save Page");
        const QString count = CFormulaCompute::CountKey();
        QCoreApplication::removeTranslator(&translator);
        // The words are translated first and joined around the row number, then the joined key is
        // translated again as a whole, which adds the outer braces. Code that looks up a parameter
        // must build its key with RowKey, or it will miss it under a translation.
        QCOMPARE(key, QStringLiteral("{{Curve}12{Save Page}}"));
        QCOMPARE(count, QStringLiteral("{Curve Count}"));
        QCOMPARE(CFormulaCompute::RowKey(1, "Name"), QStringLiteral("Curve1Name"));
    }

    void setParamLoadsTheNamedTable()
    {
        CurveFormulaList table;
        CurveFormula row;
        row.m_curveName = QStringLiteral("from file");
        table.append(row);
        QVERIFY(table.Save(QStringLiteral("other.ccl")));
        CFormulaCompute compute;
        compute.m_formulas.append(CurveFormula());

        // Without the key the table stays.
        QList<ParamGroup> list;
        // The parameter list is still empty, so storing a value has to create its first group. The
        // later checks on list.at(0) rely on that group.
        compute.SetParamValue(&list, QStringLiteral("Other"), QStringLiteral("x"));
        QCOMPARE(compute.SetParam(&list), 0);
        QCOMPARE(compute.m_formulas.size(), 1);
        QVERIFY(compute.m_formulas.first().m_curveName.isEmpty());

        // The key in the second group is found.
        ParamGroup second;
        second.SetValue(QStringLiteral("Formula-Table Filename"), QStringLiteral("other.ccl"));
        list.append(second);
        // The key is searched for in all groups, and finding it in the second one replaces the
        // table with the content of the named file.
        QCOMPARE(compute.SetParam(&list), 0);
        QCOMPARE(compute.m_tableFile, QStringLiteral("other.ccl"));
        QCOMPARE(compute.m_formulas.size(), 1);
        QCOMPARE(compute.m_formulas.first().m_curveName, QStringLiteral("from file"));
        QString value;
        QVERIFY(compute.GetParamValue(&list, QStringLiteral("Formula-Table Filename"), value));
        QCOMPARE(value, QStringLiteral("other.ccl"));
        // Storing goes to the first group only.
        compute.SetParamValue(&list, QStringLiteral("Formula-Table Filename"),
                              QStringLiteral("new.ccl"));
        // The first group held only "Other", so the new key is added behind it and is its last
        // item. The second group keeps its own value, which shows that reading searches every
        // group while storing does not.
        QCOMPARE(list.at(0).items.last().value, QStringLiteral("new.ccl"));
        QCOMPARE(list.at(1).items.first().value, QStringLiteral("other.ccl"));
        QVERIFY(!compute.GetParamValue(&list, QStringLiteral("missing"), value));
        // A failed lookup also clears the output text, so the value from the earlier successful
        // call cannot be taken for a result.
        QVERIFY(value.isEmpty());

        // A table that cannot be read leaves an empty table.
        second.SetValue(QStringLiteral("Formula-Table Filename"), QStringLiteral("none.ccl"));
        // The list gets its own copy of the group. The earlier list still names "other.ccl" and is
        // not used for this call.
        QList<ParamGroup> unreadable{second};
        compute.SetParam(&unreadable);
        QVERIFY(compute.m_formulas.isEmpty());
    }

    void waveListCopiesEveryChannel()
    {
        CFormulaCompute compute;
        QStringList names;
        for (int i = 0; i < 17; ++i)
            names << QStringLiteral("ch%1").arg(i);
        CComtradeFile source;
        FillRecord(source, names);
        // A digital channel is added to show that only the analogue channels are handed over: the
        // output counts 17 channels in total and none of them digital.
        source.m_digitals.append(CDgtChannel());
        source.m_digitalCount = 1;
        source.m_sampleStamps = {0, 1000, 2000, 3000};
        QCOMPARE(compute.SetWaveList(source), 0);
        // Building the computation without an algorithm file has already shown a warning. It is
        // cleared so that the check below sees only boxes from GetWaveList.
        QuillTest::seam().clear();
        CComtradeFile out;
        // A channel left over in the output must be replaced. If the channels were added to it,
        // the count would be 18.
        out.m_analogs.append(CAnaChannel());
        QCOMPARE(compute.GetWaveList(&out), 0);
        // Handed over without a box per channel.
        QVERIFY(MessageTexts().isEmpty());
        QCOMPARE(out.m_analogs.size(), 17);
        QCOMPARE(out.m_analogCount, 17);
        QCOMPARE(out.m_totalChannels, 17);
        QCOMPARE(out.m_digitalCount, 0);
        QVERIFY(out.m_digitals.isEmpty());
        QCOMPARE(out.m_analogs.at(16).m_raw, source.m_analogs.at(16).m_raw);
        QCOMPARE(out.m_sampleRates, source.m_sampleRates);
        QCOMPARE(out.m_sampleCounts, source.m_sampleCounts);
        QCOMPARE(out.m_rateCount, 1);
        QCOMPARE(out.m_sampleStamps, source.m_sampleStamps);

        // No segment: nothing delivered, no box.
        CComtradeFile unsegmented;
        // Without a rate segment there is no time base, so GetWaveList returns 1 and leaves the
        // output record empty.
        FillRecord(unsegmented, {"a"}, false);
        compute.SetWaveList(unsegmented);
        QuillTest::seam().clear();
        CComtradeFile none;
        QCOMPARE(compute.GetWaveList(&none), 1);
        QVERIFY(none.m_analogs.isEmpty());
        QCOMPARE(none.m_rateCount, 0);
        QVERIFY(QuillTest::seam().messages.isEmpty());
    }

    void appendResultChannel()
    {
        CFormulaCompute compute;
        CComtradeFile source;
        // Each channel's samples start at its index, so the two channels named "S" differ: 1 to 4
        // for the first and 2 to 5 for the second. This makes it visible that the first match is
        // taken.
        FillRecord(source, {"Ia", "S", "S"});
        compute.SetWaveList(source);
        CComtradeFile out;
        // The result is the number of channels appended. Names are compared with their letter
        // case, so "s" finds nothing and the output stays at one channel.
        QCOMPARE(compute.AppendResultChannel(&out, QStringLiteral("S")), 1);
        QCOMPARE(compute.AppendResultChannel(&out, QStringLiteral("s")), 0);
        QCOMPARE(out.m_analogs.size(), 1);
        QCOMPARE(out.m_analogs.first().m_raw, source.m_analogs.at(1).m_raw);
        QCOMPARE(out.m_totalChannels, 1);
        QCOMPARE(out.m_analogCount, 1);
    }

    // The table is asked for with the record's channel names, the
    // computation being the current one; an edit made there is the table
    // the computation runs.
    void paramDialogAsksForTheTable()
    {
        CFormulaCompute other;
        CFormulaCompute compute;
        CComtradeFile source;
        FillRecord(source, {"Ia", "Ub"});
        compute.SetWaveList(source);
        QuillTest::RecordingFormulaDialogs dialogs;
        const CFormulaCompute* currentSeen = nullptr;
        // Stands in for the user editing the table. It runs inside ParamDialog and changes the
        // table through the current pointer, as the real table dialog has to, so an edit lands in
        // whichever computation is current at that moment.
        dialogs.curveTable = [&](const QStringList&) {
            currentSeen = CFormulaCompute::current;
            CurveFormula row;
            row.m_curveName = QStringLiteral("A");
            CFormulaCompute::current->m_formulas.append(row);
        };
        // The newer computation is already current after construction. Pointing at the other one
        // forces ParamDialog to make itself current, or the row would be added to the wrong table.
        CFormulaCompute::current = &other;
        QCOMPARE(compute.ParamDialog(), 0);
        QCOMPARE(dialogs.asked, QStringList{"curveTable"});
        QCOMPARE(dialogs.lastChannelNames, (QStringList{"Ia", "Ub"}));
        QCOMPARE(currentSeen, &compute);
        QCOMPARE(compute.m_formulas.size(), 1);
        QVERIFY(other.m_formulas.isEmpty());
    }

    void curvesOnPages()
    {
        CFormulaCompute compute;
        // Takes page numbers counted from 1, as the user sees them, and ticks the matching entries
        // of an array counted from 0.
        const auto row = [](const char* name, std::initializer_list<int> pages) {
            CurveFormula formula;
            formula.m_curveName = QLatin1String(name);
            for (int page : pages)
                formula.m_savePages[page - 1] = true;
            return formula;
        };
        compute.m_formulas.append(row("A", {1, 3}));
        compute.m_formulas.append(row("B", {3, 8}));
        compute.m_formulas.append(row("C", {}));
        compute.m_formulas.append(row("D", {2}));
        compute.m_formulas.append(row("A", {2}));
        QList<ParamGroup> params;
        compute.GetParam(&params);
        CComtradeFile output;
        // The channels stand in another order than the rows, and "D" is missing. The pages can
        // thus show that the table decides the order and that a curve without a channel is left
        // out.
        FillRecord(output, {"B", "A", "C"});
        QList<CurvePage> pages = CurvePagesOf(params, output);
        QStringList shown;
        for (const CurvePage& page : pages) {
            QStringList names;
            for (const CAnaChannel& channel : page.channels)
                names << channel.m_name;
            shown << QStringLiteral("%1:%2").arg(page.number).arg(names.join(','));
        }
        // D is not in the output; the second row "A" takes the first "A".
        QCOMPARE(shown, (QStringList{"1:A", "2:A", "3:A,B", "8:B"}));
        // The third page listed is page 3, and its second curve is B, which is the first channel
        // of the output. Comparing the samples proves that the right data came along with the
        // name.
        QCOMPARE(pages.at(2).channels.at(1).m_raw, output.m_analogs.at(0).m_raw);

        // Without a "Save Page" key a curve goes to page 1.
        QList<ParamGroup> bare;
        // Holds only the count and a name. A missing page key differs from an empty one: here C
        // goes to page 1, while above, with an empty list, it was not shown at all.
        compute.SetParamValue(&bare, CFormulaCompute::CountKey(), QStringLiteral("1"));
        compute.SetParamValue(&bare, CFormulaCompute::RowKey(1, "Name"), QStringLiteral("C"));
        pages = CurvePagesOf(bare, output);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages.first().number, 1);
        // Nothing lands anywhere.
        CComtradeFile other;
        FillRecord(other, {"x"});
        // None of the curve names occurs in this record, so no page is made. The same holds when
        // there are no parameters at all, even though the output has channels.
        QVERIFY(CurvePagesOf(params, other).isEmpty());
        QVERIFY(CurvePagesOf(QList<ParamGroup>(), output).isEmpty());
    }
};

// The test class is declared with Q_OBJECT in a source file and not in a header, so the code moc
// generates for it has to be included below the class.
QUILL_TEST_MAIN(TestCurveCalculation)
#include "tst_curvecalculation.moc"
