/*
 * Tests how the shared settings object is filled from wavetoolenv.ini and WaveEnvSet.ini, and how
 * its colour presets behave. Most tests make a temporary folder, write one of the two files there
 * and call rebuildEnvironment(), then read the result through GetInstance(); the files must exist
 * before the rebuild. Groups of the main file are read in a fixed order and a missing one stops
 * the reading, so test files carry every group ahead of the one they need. The zoom file's values
 * are also followed into a CWaveShowAttr block.
 */
#include <QtTest>

#include "cwaveshowattr.h"
#include "cwavetoolenv.h"
#include "quilltest.h"

namespace {
// Main files that are meant to be read begin with this group line; without it the later groups are
// ignored too. As a QByteArray it can be joined to the literals with +.
const QByteArray kMainHeader = "[WaveToolEnv_HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD]\n";
}

class TestWaveToolEnv : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void defaultsWithoutFiles();
    void fullToolEnv();
    void missingFirstGroupStopsReading();
    void partialFirstGroup();
    void flagValues_data();
    void flagValues();
    void blankLinesAreSkipped();
    void colours_data();
    void colours();
    void colourGroupWithoutSectionColourMakesItBlack();
    void envSet_data();
    void envSet();
    void emptyZoomGroupGivesKeyDefaults();
    void nothingIsWritten();
    void colourSchemes();
    void blackPreset();
    void instances();
};

// QtTest runs this after each test function, also after one that failed, so changed settings don't
// leak into the next.
void TestWaveToolEnv::cleanup()
{
    // Leave a default environment behind for the next test.
    QuillTest::WorkDir dir;
    QuillTest::rebuildEnvironment();
}

void TestWaveToolEnv::defaultsWithoutFiles()
{
    QuillTest::WorkDir dir;
    QuillTest::rebuildEnvironment();
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    QVERIFY(env->m_showLabel);
    QVERIFY(env->m_showBaseLine);
    QVERIFY(!env->m_showTriggerLine);
    QVERIFY(!env->m_showGrid);
    QVERIFY(!env->m_showVertGrid);
    QVERIFY(!env->m_extensive);
    QVERIFY(!env->m_baseCompute);
    QVERIFY(env->m_isEndStamp);
    QCOMPARE(env->m_language, 0);
    QCOMPARE(env->m_dateOption, 0);
    QCOMPARE(env->m_zoomX, 1.0);
    QCOMPARE(env->m_waveZoomY, 1.0);
    QCOMPARE(env->m_tagsZoomY, 1.0);
    QCOMPARE(env->m_leftMargin, 300);
    QCOMPARE(env->m_tagsViewTop, 348);
    QCOMPARE(env->m_timeViewHgt, 55);
    // The literal is a float because QCOMPARE wants the same type on both sides, and 0.6 as a
    // double is a different value.
    QCOMPARE(env->m_waveHeightRate, 0.6f);
    QCOMPARE(env->m_waveFilePath, QStringLiteral("../../data/rec"));
    // The records' text encoding is told from each file.
    QCOMPARE(env->m_recordEncoding, QString());
    QCOMPARE(RecordTextEncoding(), QByteArray());
    QCOMPARE(env->m_colorScheme, 1);
    QCOMPARE(env->m_waveBackColor, QColor(230, 237, 242));
    QCOMPARE(env->m_waveForeColor, QColor(0, 170, 0));
    QCOMPARE(env->m_timeForeColor, QColor(0, 0, 0));
    QCOMPARE(env->m_baseLineColor, QColor(81, 166, 189));
    QCOMPARE(env->m_staticLineColor, QColor(213, 86, 13));
    QCOMPARE(env->m_labelConnectColor, QColor(255, 128, 64));
    // No section colour is set without a file, unlike the other colours here, so code that uses it
    // has to expect an invalid QColor.
    QVERIFY(!env->m_sectionColor.isValid());
    QCOMPARE(env->m_appDir, QDir(dir.path()).absolutePath());
    QCOMPARE(env->GetCurrentPath(), env->m_appDir);
}

void TestWaveToolEnv::fullToolEnv()
{
    QuillTest::WorkDir dir;
    dir.write(QStringLiteral("wavetoolenv.ini"),
              kMainHeader +
                  "ShowLabel=1\nShowGrid=1\nShowTriggerLine=1\nExtensive=1\nBaseCompute=1\n"
                  "IsEndStamp=0\nWaveFilePath= rec folder/\nRecordEncoding= windows-1251\n"
                  "[WaveToolEnv_Language]\nType=1\n"
                  "[WaveToolEnv_DateSet]\nDateOption=1\n"
                  "[WaveToolEnv_ColorSet]\nWaveBackColor=#102030\nGridColor=navy\n");
    QuillTest::rebuildEnvironment();
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    QVERIFY(env->m_showLabel);
    QVERIFY(env->m_showGrid);
    QVERIFY(env->m_showTriggerLine);
    QVERIFY(env->m_extensive);
    QVERIFY(env->m_baseCompute);
    QVERIFY(!env->m_isEndStamp);
    // The blank after "=" is kept in the path but removed from the encoding name below, so the two
    // keys are not read alike.
    QCOMPARE(env->m_waveFilePath, QStringLiteral(" rec folder/"));
    QCOMPARE(RecordTextEncoding(), QByteArray("windows-1251"));
    QCOMPARE(env->m_language, 1);
    QCOMPARE(env->m_dateOption, 1);
    QCOMPARE(env->m_waveBackColor, QColor(0x10, 0x20, 0x30));
    // Colour names are accepted as well as hex values; "navy" is (0, 0, 128).
    QCOMPARE(env->m_gridColor, QColor(0, 0, 128));
    // Colours missing from the group keep their values; the scheme stays 1.
    QCOMPARE(env->m_waveForeColor, QColor(0, 170, 0));
    QCOMPARE(env->m_colorScheme, 1);
}

void TestWaveToolEnv::missingFirstGroupStopsReading()
{
    QuillTest::WorkDir dir;
    dir.write(QStringLiteral("wavetoolenv.ini"),
              "[WaveToolEnv_Language]\nType=1\n[WaveToolEnv_DateSet]\nDateOption=1\n");
    QuillTest::rebuildEnvironment();
    // Both groups in the file ask for 1, so the 0 here and below shows that neither was read.
    QCOMPARE(CWaveToolEnv::GetInstance()->m_language, 0);
    QCOMPARE(CWaveToolEnv::GetInstance()->m_dateOption, 0);
}

void TestWaveToolEnv::partialFirstGroup()
{
    QuillTest::WorkDir dir;
    dir.write(QStringLiteral("wavetoolenv.ini"),
              kMainHeader + "ShowGrid=1\n[WaveToolEnv_Language]\nType=2\n");
    QuillTest::rebuildEnvironment();
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    QVERIFY(env->m_showGrid);
    // There are two sets of defaults. Without a file the label is shown, but once the first group
    // exists, a key missing from it takes the key's own default, which is off for this one. The
    // path likewise becomes empty instead of keeping its built-in value.
    QVERIFY(!env->m_showLabel);          // key default "0"
    QVERIFY(env->m_waveFilePath.isEmpty());
    QVERIFY(env->m_showBaseLine);        // key default "1"
    QVERIFY(env->m_isEndStamp);
    QCOMPARE(env->m_language, 2);        // later groups are still read
    QCOMPARE(env->m_dateOption, 0);      // no DateSet group: reading stopped
}

void TestWaveToolEnv::flagValues_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("on");
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("2") << QByteArray("2") << true;
    // Any whole number other than 0 switches a flag on, negative ones included.
    QTest::newRow("-1") << QByteArray("-1") << true;
    QTest::newRow("0") << QByteArray("0") << false;
    // Text that isn't a number counts as 0, so "yes" switches the flag off.
    QTest::newRow("yes") << QByteArray("yes") << false;
    QTest::newRow(" 1 padded") << QByteArray(" 1 ") << true;
}

void TestWaveToolEnv::flagValues()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, on);
    QuillTest::WorkDir dir;
    dir.write(QStringLiteral("wavetoolenv.ini"), kMainHeader + "ShowGrid=" + value + "\n");
    QuillTest::rebuildEnvironment();
    QCOMPARE(CWaveToolEnv::GetInstance()->m_showGrid, on);
}

void TestWaveToolEnv::blankLinesAreSkipped()
{
    // A hand-edited file may separate its groups by blank lines; every
    // group after one is still read.
    QuillTest::WorkDir dir;
    dir.write(QStringLiteral("wavetoolenv.ini"),
              kMainHeader + "ShowGrid=1\n\n[WaveToolEnv_Language]\nType=1\n"
                            "[WaveToolEnv_DateSet]\nDateOption=1\n"
                            "[WaveToolEnv_ColorSet]\nWaveBackColor=#000000\n");
    QuillTest::rebuildEnvironment();
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    QVERIFY(env->m_showGrid);
    QCOMPARE(env->m_language, 1);
    QCOMPARE(env->m_dateOption, 1);
    QCOMPARE(env->m_waveBackColor, QColor(0, 0, 0));
}

void TestWaveToolEnv::colours_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("hex") << QByteArray("#ff8000") << QColor(255, 128, 0);
    QTest::newRow("keyword") << QByteArray("red") << QColor(255, 0, 0);
    // QColor knows no form with two hex digits, so the result is an invalid colour.
    QTest::newRow("two hex digits") << QByteArray("#ff") << QColor();
    QTest::newRow("garbage") << QByteArray("not a colour") << QColor();
}

void TestWaveToolEnv::colours()
{
    QFETCH(QByteArray, value);
    QFETCH(QColor, colour);
    QuillTest::WorkDir dir;
    // The date group has no keys, but its line has to be there: without it reading would stop
    // before the colours.
    dir.write(QStringLiteral("wavetoolenv.ini"),
              kMainHeader + "[WaveToolEnv_Language]\nType=0\n[WaveToolEnv_DateSet]\n"
                            "[WaveToolEnv_ColorSet]\nWaveBackColor=" + value + "\n");
    QuillTest::rebuildEnvironment();
    // A bad value replaces the built-in background with an invalid colour; it doesn't fall back to
    // the default.
    QCOMPARE(CWaveToolEnv::GetInstance()->m_waveBackColor, colour);
}

void TestWaveToolEnv::colourGroupWithoutSectionColourMakesItBlack()
{
    QuillTest::WorkDir dir;
    dir.write(QStringLiteral("wavetoolenv.ini"),
              kMainHeader + "[WaveToolEnv_Language]\n[WaveToolEnv_DateSet]\n"
                            "[WaveToolEnv_ColorSet]\nGridColor=#010203\n");
    QuillTest::rebuildEnvironment();
    // The section colour is the exception among keys missing from the colour group: it turns from
    // invalid to black, while others, such as the wave foreground in fullToolEnv, keep their
    // values.
    QCOMPARE(CWaveToolEnv::GetInstance()->m_sectionColor, QColor(0, 0, 0));
    QCOMPARE(CWaveToolEnv::GetInstance()->m_gridColor, QColor(1, 2, 3));
}

void TestWaveToolEnv::envSet_data()
{
    // The first three value columns are what the environment holds after reading; the last two are
    // what a block built from it uses. They differ where the environment keeps a 0.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<double>("zoomX");
    QTest::addColumn<double>("waveZoom");
    QTest::addColumn<int>("margin");
    QTest::addColumn<double>("blockZoomX");
    QTest::addColumn<int>("blockMargin");

    QTest::newRow("plain values") << QByteArray("ZoomX=2\nWaveZoomY=1.5\nLeftMargin=250\n")
                                  << 2.0 << 1.5 << 250 << 2.0 << 250;
    // The environment stores the zeros as they are, and only the block replaces them, with zoom 1
    // and margin 300. The wave zoom isn't in the file and stays 1.
    QTest::newRow("zero zoom and margin kept, block substitutes")
        << QByteArray("ZoomX=0\nLeftMargin=0\n") << 0.0 << 1.0 << 0 << 1.0 << 300;
    // Text reads as 0 and then takes the same way as the row above.
    QTest::newRow("not a number reads 0")
        << QByteArray("ZoomX=abc\nLeftMargin=wide\n") << 0.0 << 1.0 << 0 << 1.0 << 300;
    QTest::newRow("exponent and blanks") << QByteArray("ZoomX= 2.5e-1 \n") << 0.25 << 1.0
                                         << 300 << 0.25 << 300;
    // Unusable values never reach the divisions of the view.
    QTest::newRow("negative zoom and margin")
        << QByteArray("ZoomX=-2\nWaveZoomY=-1\nLeftMargin=-40\n") << 1.0 << 1.0 << 300 << 1.0
        << 300;
    // Infinity and NaN give the default of 1, not the upper limit that a finite but huge value
    // gets.
    QTest::newRow("non-finite zoom") << QByteArray("ZoomX=inf\nWaveZoomY=nan\n") << 1.0 << 1.0
                                     << 300 << 1.0 << 300;
    // The two directions have different upper limits, 16 for ZoomX and 20 for WaveZoomY.
    QTest::newRow("huge zoom limited") << QByteArray("ZoomX=1e9\nWaveZoomY=1e9\n") << 16.0
                                       << 20.0 << 300 << 16.0 << 300;
    // The lower limit for ZoomX is 1/32, so 1e-9 becomes 0.03125.
    QTest::newRow("tiny zoom limited") << QByteArray("ZoomX=1e-9\n") << 1.0 / 32 << 1.0 << 300
                                       << 1.0 / 32 << 300;
}

void TestWaveToolEnv::envSet()
{
    QFETCH(QByteArray, body);
    QFETCH(double, zoomX);
    QFETCH(double, waveZoom);
    QFETCH(int, margin);
    QFETCH(double, blockZoomX);
    QFETCH(int, blockMargin);
    QuillTest::WorkDir dir;
    // No main file is written here: the zoom file is read whether or not the other one exists.
    dir.write(QStringLiteral("WaveEnvSet.ini"), "[WaveEnvTool_ZoomSet]\n" + body);
    QuillTest::rebuildEnvironment();
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    QCOMPARE(env->m_zoomX, zoomX);
    QCOMPARE(env->m_waveZoomY, waveZoom);
    QCOMPARE(env->m_leftMargin, margin);
    // The block has to be built after the rebuild, since it takes its values from the environment
    // in its constructor.
    CWaveShowAttr block;
    QCOMPARE(block.m_zoomX, blockZoomX);
    QCOMPARE(block.m_leftMargin, blockMargin);
    // These two hold for every row, including those with a negative, zero or non-finite value in
    // the file.
    QVERIFY(block.m_anaZoom > 0.0);
    QVERIFY(block.m_dgtZoom > 0.0);
}

void TestWaveToolEnv::emptyZoomGroupGivesKeyDefaults()
{
    QuillTest::WorkDir dir;
    // The group is there but holds only the height rate, so all other zoom settings come from
    // their key defaults. These must equal the built-in values of the default instance; otherwise
    // a file with few keys would change the layout.
    dir.write(QStringLiteral("WaveEnvSet.ini"), "[WaveEnvTool_ZoomSet]\nWaveHeightRate=0.6\n");
    QuillTest::rebuildEnvironment();
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    const CWaveToolEnv* def = CWaveToolEnv::GetDefaultInstance();
    QCOMPARE(env->m_zoomX, def->m_zoomX);
    QCOMPARE(env->m_tagsZoomY, def->m_tagsZoomY);
    QCOMPARE(env->m_leftMargin, def->m_leftMargin);
    QCOMPARE(env->m_tagsViewTop, def->m_tagsViewTop);
    QCOMPARE(env->m_tagsViewHgt, def->m_tagsViewHgt);
    QCOMPARE(env->m_waveViewHgt, def->m_waveViewHgt);
    QCOMPARE(env->m_timeViewTop, def->m_timeViewTop);
    QCOMPARE(env->m_minViewHgt, def->m_minViewHgt);
    QCOMPARE(env->m_waveHeightRate, 0.6f);
}

void TestWaveToolEnv::nothingIsWritten()
{
    QuillTest::WorkDir dir;
    QuillTest::rebuildEnvironment();
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    // Changing a setting first makes sure that the state to save differs from the defaults, so the
    // calls can't skip writing just because nothing changed.
    env->m_language = 1;
    env->SaveToolEnv();
    env->SaveEnvSet();
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

void TestWaveToolEnv::colourSchemes()
{
    QuillTest::WorkDir dir;
    QuillTest::rebuildEnvironment();
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    // Presets recolour the instance in place, so the pointer fetched above shows each change.
    env->SetColorScheme(2);
    QCOMPARE(env->m_colorScheme, 2);
    QCOMPARE(env->m_waveBackColor, QColor(50, 50, 50));
    QCOMPARE(env->m_timeForeColor, QColor(255, 255, 255));
    QCOMPARE(env->m_baseLineColor, QColor(159, 154, 5));
    // Presets leave the section colour alone; it stays invalid as after a rebuild without files.
    QVERIFY(!env->m_sectionColor.isValid());
    env->SetColorScheme(3);
    QCOMPARE(env->m_nameBackColor, QColor(90, 90, 90));
    QCOMPARE(env->m_baseLineColor, QColor(0, 200, 0));
    QCOMPARE(env->m_waveForeColor, QColor(133, 189, 194));
    env->SetColorScheme(4);
    // Scheme 4 is stored under its own number although the name background is the same as in
    // scheme 3.
    QCOMPARE(env->m_colorScheme, 4);
    QCOMPARE(env->m_nameBackColor, QColor(90, 90, 90));
    env->SetColorScheme(1);
    QCOMPARE(env->m_statusBackColor, QColor(230, 237, 242));
    QCOMPARE(env->m_statusForeColor, QColor(0, 0, 128));
}

void TestWaveToolEnv::blackPreset()
{
    // A local object is used here, so the shared instance keeps its colours.
    CWaveToolEnv env;
    env.SetColorScheme(2);
    env.SetBlackColors();
    // The black preset changes colours without touching the scheme number, so 2 no longer tells
    // which colours are in use. The base line shows it: scheme 2 gives (159, 154, 5), but after
    // the preset it is (81, 166, 189).
    QCOMPARE(env.m_colorScheme, 2);
    QCOMPARE(env.m_waveBackColor, QColor(10, 10, 10));
    // This preset does set a section colour, which SetColorScheme(2) leaves invalid.
    QCOMPARE(env.m_sectionColor, QColor(200, 200, 200));
    QCOMPARE(env.m_timeForeColor, QColor(255, 255, 255));
    QCOMPARE(env.m_baseLineColor, QColor(81, 166, 189));
}

void TestWaveToolEnv::instances()
{
    QuillTest::WorkDir dir;
    dir.write(QStringLiteral("wavetoolenv.ini"), kMainHeader + "ShowGrid=1\n");
    QuillTest::rebuildEnvironment();
    CWaveToolEnv* a = CWaveToolEnv::GetInstance();
    QCOMPARE(CWaveToolEnv::GetInstance(), a);
    // The default instance is a separate object that the file doesn't reach: the grid stays off
    // although the file turns it on, and the label stays on although the file has no key for it.
    CWaveToolEnv* def = CWaveToolEnv::GetDefaultInstance();
    QVERIFY(def != a);
    QVERIFY(a->m_showGrid);
    QVERIFY(!def->m_showGrid);
    QVERIFY(def->m_showLabel);
    // Rebuilding keeps the address callers hold.
    QuillTest::rebuildEnvironment();
    // Other code may keep the pointer from GetInstance(), so a rebuild has to refill the same
    // object; a new one would leave those pointers dangling or showing old settings.
    QCOMPARE(CWaveToolEnv::GetInstance(), a);
}

QUILL_TEST_MAIN(TestWaveToolEnv)
#include "tst_wavetoolenv.moc"
