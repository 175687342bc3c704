/*
 * Covers the block of display settings kept for a record: its start values, the two partial resets
 * and copying. A new block takes zoom factors and left margin from the shared CWaveToolEnv
 * instance, so each test begins with that environment rebuilt. The reset tests first change fields
 * on both sides of the line, then check which ones return to their defaults and which must stay.
 */
#include <QtTest>

#include "cwaveshowattr.h"
#include "cwavetoolenv.h"
#include "quilltest.h"
#include "tracecolors.h"

#include <memory>

class TestWaveShowAttr : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void defaults();
    void startsFromEnvironment();
    void resetChannelAttr();
    void resetZoom();
    void assignmentCopiesEverything();
};

// QtTest runs this before each test function. It undoes the changes that startsFromEnvironment
// makes to the shared instance, which would otherwise carry over into the blocks built later.
void TestWaveShowAttr::init()
{
    QuillTest::WorkDir dir;
    QuillTest::rebuildEnvironment();
}

void TestWaveShowAttr::defaults()
{
    // The block holds many arrays with an entry per channel, at least 2048 long, so it is placed
    // on the heap rather than the stack.
    auto b = std::make_unique<CWaveShowAttr>();
    QCOMPARE(b->m_sampleWidth, 2.0);
    QCOMPARE(b->m_gridHeight, 50.0);
    QCOMPARE(b->m_dgtHeight, 20.0);
    QCOMPARE(b->m_zoomX, 1.0);
    QCOMPARE(b->m_anaZoom, 1.0);
    QCOMPARE(b->m_dgtZoom, 1.0);
    QCOMPARE(int(b->m_valueMode), 2);
    QCOMPARE(b->m_minBandHeight, 18);
    QCOMPARE(b->m_leftMargin, 300);
    QCOMPARE(b->m_selAnalog, -1);
    QCOMPARE(b->m_selDigital, -1);
    QVERIFY(!b->m_zoneActive);
    QCOMPARE(b->m_lineBTime, 0.0);
    QCOMPARE(b->m_triggerLineTime, 0.0);
    QCOMPARE(b->m_triggerLineSample, 0.0);
    QCOMPARE(b->m_lineCSample, 0.0);
    QCOMPARE(int(b->m_dgtAreaMode), 1);
    QCOMPARE(b->m_markColor, QColor(170, 0, 255));
    // Indexes 0 to 5 go twice through the three colours, and 2047 tests the far end of the arrays:
    // 2047 % 3 = 1, the second colour.
    for (int i : {0, 1, 2, 3, 4, 5, 2047}) {
        QCOMPARE(b->m_anaColor[i], PhaseColors[i % 3]);
        QCOMPARE(b->m_dgtColor[i], DgtPhaseColors[i % 3]);
        QCOMPARE(b->m_anaGroup[i], i);
        QCOMPARE(b->m_dgtOrder[i], i);
        QCOMPARE(b->m_anaHeight[i], 60.0);
        QCOMPARE(b->m_anaScale[i], 1.0);
        QCOMPARE(b->m_anaDefaultScale[i], 1.0);
        QCOMPARE(b->m_anaLineStyle[i], 1);
        QCOMPARE(b->m_dgtLineWidth[i], 1);
        QCOMPARE(int(b->m_groupHidden[i]), 0);
        QCOMPARE(int(b->m_anaPrinted[i]), 1);
        QCOMPARE(int(b->m_dgtPrinted[i]), 1);
        QVERIFY(b->m_anaName[i].isEmpty());
    }
    QCOMPARE(b->m_anaColor[4], QColor(0, 200, 0));
    QCOMPARE(b->m_dgtColor[5], QColor(200, 200, 0));
}

void TestWaveShowAttr::startsFromEnvironment()
{
    // A view that was zoomed leaves its factors in the environment.
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_zoomX = 4.0;
    env->m_waveZoomY = 2.5;
    // A zoom or margin of 0 is not taken over: the block puts 1.0 and 300 in its place.
    env->m_tagsZoomY = 0.0;
    env->m_leftMargin = 0;
    auto b = std::make_unique<CWaveShowAttr>();
    QCOMPARE(b->m_zoomX, 4.0);
    QCOMPARE(b->m_anaZoom, 2.5);
    QCOMPARE(b->m_dgtZoom, 1.0);
    QCOMPARE(b->m_leftMargin, 300);
    // The environment is read when a block is constructed, so the new margin shows in a second
    // block.
    env->m_leftMargin = 180;
    auto c = std::make_unique<CWaveShowAttr>();
    QCOMPARE(c->m_leftMargin, 180);
}

void TestWaveShowAttr::resetChannelAttr()
{
    auto b = std::make_unique<CWaveShowAttr>();
    b->m_anaName[4] = QStringLiteral("Ia");
    b->m_anaGroup[4] = 0;
    b->m_anaColor[4] = Qt::blue;
    b->m_anaLineStyle[4] = 3;
    b->m_anaLineWidth[4] = 2;
    b->m_anaHeight[4] = 100.0;
    // The default scale is an input of the reset, not one of its targets: the scale goes from 7.0
    // back to 0.25, not to 1.0.
    b->m_anaDefaultScale[4] = 0.25;
    b->m_anaScale[4] = 7.0;
    b->m_groupHidden[4] = 1;
    b->m_anaPrinted[4] = 0;
    // After the reset each channel is again at the place of its own index, so -1 becomes 5.
    b->m_dgtOrder[5] = -1;
    b->m_dgtColor[5] = Qt::blue;
    b->m_dgtPrinted[5] = 0;
    b->m_zoomX = 8.0;
    b->m_lineCTime = 12.5;
    b->m_selAnalog = 4;

    b->ResetChannelAttr();
    QCOMPARE(b->m_anaGroup[4], 4);
    // Colours return by index: 4 % 3 = 1 gives green here, and 5 % 3 = 2 gives yellow for the
    // status channel below.
    QCOMPARE(b->m_anaColor[4], QColor(0, 200, 0));
    QCOMPARE(b->m_anaLineStyle[4], 1);
    QCOMPARE(b->m_anaLineWidth[4], 1);
    QCOMPARE(b->m_anaHeight[4], 60.0);
    QCOMPARE(b->m_anaScale[4], 0.25);
    QCOMPARE(int(b->m_groupHidden[4]), 0);
    QCOMPARE(int(b->m_anaPrinted[4]), 1);
    QCOMPARE(b->m_dgtOrder[5], 5);
    QCOMPARE(b->m_dgtColor[5], QColor(200, 200, 0));
    QCOMPARE(int(b->m_dgtPrinted[5]), 1);
    // Names, zoom, cursors and selection stay.
    QCOMPARE(b->m_anaName[4], QStringLiteral("Ia"));
    QCOMPARE(b->m_zoomX, 8.0);
    QCOMPARE(b->m_lineCTime, 12.5);
    QCOMPARE(b->m_selAnalog, 4);
}

void TestWaveShowAttr::resetZoom()
{
    auto b = std::make_unique<CWaveShowAttr>();
    b->m_sampleWidth = 3.0;
    b->m_zoomX = 0.25;
    b->m_anaZoom = 3.0;
    b->m_dgtZoom = 5.0;
    // Neither this margin nor the colour, group and cursor time below equal their defaults, so a
    // reset that reached too far would show.
    b->m_leftMargin = 222;
    b->m_anaHeight[7] = 30.0;
    b->m_anaDefaultScale[7] = 0.5;
    b->m_anaScale[7] = 9.0;
    b->m_anaColor[7] = Qt::blue;
    b->m_anaGroup[7] = 1;
    b->m_lineBTime = 3.0;

    b->ResetZoom();
    QCOMPARE(b->m_sampleWidth, 2.0);
    QCOMPARE(b->m_gridHeight, 20.0); // a new block has 50
    QCOMPARE(b->m_dgtHeight, 20.0);
    QCOMPARE(b->m_zoomX, 1.0);
    QCOMPARE(b->m_anaZoom, 1.0);
    QCOMPARE(b->m_dgtZoom, 1.0);
    QCOMPARE(b->m_anaHeight[7], 60.0);
    // As in ResetChannelAttr, the scale goes back to the channel's own default scale, here 0.5.
    QCOMPARE(b->m_anaScale[7], 0.5);
    QCOMPARE(b->m_leftMargin, 222);
    QCOMPARE(b->m_anaColor[7], QColor(Qt::blue));
    QCOMPARE(b->m_anaGroup[7], 1);
    QCOMPARE(b->m_lineBTime, 3.0);
}

void TestWaveShowAttr::assignmentCopiesEverything()
{
    auto a = std::make_unique<CWaveShowAttr>();
    // Entries at or near the end of the arrays show that whole arrays are copied, not just the
    // part in use by a small record.
    a->m_anaName[2047] = QStringLiteral("last");
    a->m_anaColor[2000] = Qt::cyan;
    a->m_dgtOrder[1999] = -1;
    a->m_groupHidden[3] = 1;
    a->m_lineCSample = 42.1;
    a->m_pointerTime = -3.5;
    a->m_selDigital = 7;
    a->m_dgtAreaMode = 2;
    a->m_markColor = Qt::black;
    a->m_spareInt = 81;

    auto b = std::make_unique<CWaveShowAttr>();
    *b = *a;
    QCOMPARE(b->m_anaName[2047], QStringLiteral("last"));
    QCOMPARE(b->m_anaColor[2000], QColor(Qt::cyan));
    QCOMPARE(b->m_dgtOrder[1999], -1);
    QCOMPARE(int(b->m_groupHidden[3]), 1);
    QCOMPARE(b->m_lineCSample, 42.1);
    QCOMPARE(b->m_pointerTime, -3.5);
    QCOMPARE(b->m_selDigital, 7);
    QCOMPARE(int(b->m_dgtAreaMode), 2);
    QCOMPARE(b->m_markColor, QColor(Qt::black));
    QCOMPARE(b->m_spareInt, 81);
    // A copy is independent of its source.
    a->m_anaName[2047] = QStringLiteral("changed");
    QCOMPARE(b->m_anaName[2047], QStringLiteral("last"));
}

QUILL_TEST_MAIN(TestWaveShowAttr)
#include "tst_waveshowattr.moc"
