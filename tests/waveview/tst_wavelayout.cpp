/*
 * Checks the layout arithmetic of a waveform view: how a window is split into panes, how analogue
 * channels are stacked in bands, which name or status row a mouse position hits, and how zoom and
 * layout values are carried into the tool environment. Most tests are table driven, with rows that
 * give inputs and hand-worked pixel results, and they build a small display block through one
 * shared helper. The functions under test are called directly with plain numbers, so no window is
 * created here. Many expected values lean on the same few constants, so changing one of them in
 * the layout code affects several tables at once.
 */
#include <QtTest>
#include <memory>

#include "cwaveshowattr.h"
#include "cwavetoolenv.h"
#include "quilltest.h"
#include "wavelayout.h"

using namespace WaveLayout;

// A display block with the given group per channel; heights 60, zoom 1.
static std::unique_ptr<CWaveShowAttr> Block(const QVector<int>& groups)
{
    // Only the values below are set; everything else, band heights included, is whatever the
    // constructor gives. Tests that need particular heights write them afterwards, as bands()
    // does.
    auto attr = std::make_unique<CWaveShowAttr>();
    attr->m_anaZoom = 1.0;
    attr->m_dgtZoom = 1.0;
    attr->m_leftMargin = 300;
    // The index is the channel and the value its group, so {0, 0, 0, 1} puts channels 0 to 2
    // together and channel 3 on its own. An empty list leaves the constructor's grouping in place.
    for (int j = 0; j < groups.size(); ++j)
        attr->m_anaGroup[j] = groups.at(j);
    return attr;
}

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name without the suffix. That test then runs once per table row, so the two
// names must stay matched.
class TestWaveLayout : public QObject
{
    Q_OBJECT
private slots:
    void frame_data();
    void frame();
    void bands_data();
    void bands();
    void nameRowsCentredOnBaseline();
    void hitAnalogName_data();
    void hitAnalogName();
    void hitDgtRow_data();
    void hitDgtRow();
    void dgtContentHeight_data();
    void dgtContentHeight();
    void syncZoomToEnv();
    void storeLayoutInEnv();
};

void TestWaveLayout::frame_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QRect>("axis");
    QTest::addColumn<QRect>("analogue");
    QTest::addColumn<QRect>("names");
    QTest::addColumn<QRect>("digital");
    QTest::addColumn<QRect>("ruler");
    QTest::addColumn<QRect>("strip");

    // The time strip takes 50 pixels, leaving T = 550. The analogue share is trunc(550 x 0.75) =
    // 412 and the status area gets 550 - 412 = 138. A 3-pixel gap follows the name column and the
    // analogue area, so the right panes start at 303 with width 697, and the status panes start at
    // 415 with height 135. The ruler and strip begin one pixel below 550, which leaves 49.
    QTest::newRow("1000x600 status shown")
        << 1000 << 600 << 300 << false << QRect(0, 0, 300, 412) << QRect(303, 0, 697, 412)
        << QRect(0, 415, 300, 135) << QRect(303, 415, 697, 135) << QRect(303, 551, 697, 49)
        << QRect(0, 551, 300, 49);
    // Status area hidden: the analogue area takes all of T = 550 and the
    // status panes get no height.
    QTest::newRow("1000x600 status hidden")
        << 1000 << 600 << 300 << true << QRect(0, 0, 300, 550) << QRect(303, 0, 697, 550)
        << QRect(0, 553, 300, 0) << QRect(303, 553, 697, 0) << QRect(303, 551, 697, 49)
        << QRect(0, 551, 300, 49);
    // Least view: T = 250, analogue trunc(250 x 0.75) = 187, status 63.
    QTest::newRow("400x300 name 120")
        << 400 << 300 << 120 << false << QRect(0, 0, 120, 187) << QRect(123, 0, 277, 187)
        << QRect(0, 190, 120, 60) << QRect(123, 190, 277, 60) << QRect(123, 251, 277, 49)
        << QRect(0, 251, 120, 49);
}

void TestWaveLayout::frame()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, n);
    QFETCH(bool, hidden);
    const FrameHeights heights = CalcFrameHeights(h, 0.75f, hidden);
    // These relations must hold for every row: the time strip is the bottom 50 pixels, and the
    // analogue and status areas fill the space above it with no gap or overlap. The 3-pixel and
    // 1-pixel gaps appear only later, in PlacePanes.
    QCOMPARE(heights.timeTop, h - 50);
    QCOMPARE(heights.timeHeight, 50);
    QCOMPARE(heights.waveTop, 0);
    QCOMPARE(heights.tagsTop, heights.waveHeight);
    QCOMPARE(heights.tagsTop + heights.tagsHeight, heights.timeTop);
    const PaneRects r = PlacePanes(w, n, heights);
    QTEST(r.axis, "axis");
    QTEST(r.analogue, "analogue");
    QTEST(r.names, "names");
    QTEST(r.digital, "digital");
    QTEST(r.ruler, "ruler");
    QTEST(r.strip, "strip");
}

void TestWaveLayout::bands_data()
{
    QTest::addColumn<QVector<int>>("groups");    // group of each channel
    QTest::addColumn<QVector<int>>("hiddenGroups");
    QTest::addColumn<QVector<double>>("heights"); // band height by group
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QVector<int>>("bandGroups");
    QTest::addColumn<QVector<int>>("bandTops");
    QTest::addColumn<QVector<int>>("bandHeights");

    // Heights are looked up by group number, not by band position, so the list must reach the
    // highest group expected in a band, which is 5 in this table.
    const QVector<double> h60(8, 60.0);
    QTest::newRow("one band per channel")
        << QVector<int>{0, 1, 2} << QVector<int>{} << h60 << 1.0 << QVector<int>{0, 1, 2}
        << QVector<int>{0, 60, 120} << QVector<int>{60, 60, 60};
    // Channels 1 and 2 share group 3 and so share one band. Groups 1, 2 and 4 have no channels, so
    // group 3 starts at 60 and group 5 at 120.
    QTest::newRow("free group numbers take no space")
        << QVector<int>{0, 3, 3, 5} << QVector<int>{} << h60 << 1.0 << QVector<int>{0, 3, 5}
        << QVector<int>{0, 60, 120} << QVector<int>{60, 60, 60};
    QTest::newRow("hidden group takes no space")
        << QVector<int>{0, 1, 2} << QVector<int>{1} << h60 << 1.0 << QVector<int>{0, 2}
        << QVector<int>{0, 60} << QVector<int>{60, 60};
    // 12.5 x 1 is raised to the 18-pixel least band; 60 x 1.5 = 90.
    QTest::newRow("least band height")
        << QVector<int>{0, 1} << QVector<int>{} << QVector<double>{12.5, 60.0} << 1.0
        << QVector<int>{0, 1} << QVector<int>{0, 18} << QVector<int>{18, 60};
    // 45 x 1.5 = 67.5 is cut to 67, not rounded to 68.
    QTest::newRow("zoom truncates")
        << QVector<int>{0, 1} << QVector<int>{} << QVector<double>{60.0, 45.0} << 1.5
        << QVector<int>{0, 1} << QVector<int>{0, 90} << QVector<int>{90, 67};
    // Channels whose group is negative or too large are left out of the bands without upsetting
    // the others, so channel 1 still gets a band at top 0.
    QTest::newRow("group numbers outside the table")
        << QVector<int>{-1, 1, 5000} << QVector<int>{} << h60 << 1.0 << QVector<int>{1}
        << QVector<int>{0} << QVector<int>{60};
    QTest::newRow("no channels") << QVector<int>{} << QVector<int>{} << h60 << 1.0
                                 << QVector<int>{} << QVector<int>{} << QVector<int>{};
}

void TestWaveLayout::bands()
{
    QFETCH(QVector<int>, groups);
    QFETCH(QVector<int>, hiddenGroups);
    QFETCH(QVector<double>, heights);
    QFETCH(double, zoom);
    QFETCH(QVector<int>, bandGroups);
    QFETCH(QVector<int>, bandTops);
    QFETCH(QVector<int>, bandHeights);

    auto attr = Block(groups);
    // The hidden flag is indexed by group, so it removes the band for all the channels in that
    // group.
    for (int g : hiddenGroups)
        attr->m_groupHidden[g] = 1;
    for (int g = 0; g < heights.size(); ++g)
        attr->m_anaHeight[g] = heights.at(g);
    attr->m_anaZoom = zoom;

    const QVector<AnalogBand> bands = AnalogBands(*attr, groups.size());
    QCOMPARE(bands.size(), bandGroups.size());
    int expectedContent = 0;
    for (int b = 0; b < bands.size(); ++b) {
        QCOMPARE(bands.at(b).group, bandGroups.at(b));
        QCOMPARE(bands.at(b).top, bandTops.at(b));
        QCOMPARE(bands.at(b).height, bandHeights.at(b));
        // Recomputes the height from the rule itself, truncation first and then the 18-pixel
        // minimum, so that a mistyped number in the table is caught too.
        QCOMPARE(bands.at(b).height, qMax(18, int(heights.at(bandGroups.at(b)) * zoom)));
        for (int j : bands.at(b).channels)
            QCOMPARE(groups.at(j), bands.at(b).group);
        expectedContent += bandHeights.at(b);
    }
    // The content height must equal the sum of the visible bands; hidden and empty groups add
    // nothing, and no channels gives 0.
    QCOMPARE(AnalogContentHeight(*attr, groups.size()), expectedContent);

    // Scrolled layouts keep the heights and shift the tops.
    const QVector<AnalogBand> shifted = AnalogBands(*attr, groups.size(), -25);
    // With tops 0, 60 and 120 the offset of -25 gives -25, 35 and 95. A band above the view keeps
    // its negative top and is not clipped.
    for (int b = 0; b < shifted.size(); ++b)
        QCOMPARE(shifted.at(b).top, bandTops.at(b) - 25);
}

void TestWaveLayout::nameRowsCentredOnBaseline()
{
    // The channel numbers start at 4 on purpose: the second argument of AnalogNameRow is the
    // position within the band, 0 to 2, not the channel number.
    AnalogBand band;
    band.top = 100;
    band.height = 60;
    band.channels = {4, 5, 6};
    // top + 60/2 - (3 x 18)/2 = top + 3, then one row height apart.
    QCOMPARE(AnalogNameRow(band, 0, 18, 300), QRect(0, 103, 300, 18));
    QCOMPARE(AnalogNameRow(band, 1, 18, 300), QRect(0, 121, 300, 18));
    QCOMPARE(AnalogNameRow(band, 2, 18, 300), QRect(0, 139, 300, 18));
    QCOMPARE(band.baseline(), 130);
}

void TestWaveLayout::hitAnalogName_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QVector<int>>("groups");
    QTest::addColumn<int>("p");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("expected");

    // Group 0 holds channels 0..2 in a 60-pixel band: rows at y 3, 21, 39
    // (18 high). Group 1 holds channel 3: its band starts at 60 and its one
    // row at 60 + 30 - 9 = 81.
    const QStringList names{QStringLiteral("Ua"), QStringLiteral("Ub"), QStringLiteral("Uc"),
                            QStringLiteral("In")};
    const QVector<int> groups{0, 0, 0, 1};
    QTest::newRow("first row") << names << groups << 10 << -1 << 0;
    QTest::newRow("second row") << names << groups << 30 << -1 << 1;
    QTest::newRow("third row") << names << groups << 50 << -1 << 2;
    QTest::newRow("second band") << names << groups << 90 << -1 << 3;
    // The first row covers y 3 to 20, so with its edges left out 4 is the smallest position that
    // hits it.
    QTest::newRow("last pixel inside first row") << names << groups << 4 << -1 << 0;
    // Row edges do not count: neither the first row's bottom pixel nor the
    // second row's top pixel selects anything.
    QTest::newRow("border, upper side") << names << groups << 20 << 2 << 2;
    QTest::newRow("border, lower side") << names << groups << 21 << 2 << 2;
    QTest::newRow("above the rows keeps the selection") << names << groups << 1 << 3 << 3;
    QTest::newRow("below every band keeps the selection") << names << groups << 500 << -1 << -1;
    const QStringList twice{QStringLiteral("Ia"), QStringLiteral("Ib"), QStringLiteral("Ia")};
    // Position 50 falls in the third row, whose name is "Ia". The hit is resolved by name within
    // the band, so channel 0, the first "Ia" there, is returned instead of channel 2.
    QTest::newRow("repeated name gives the first channel")
        << twice << QVector<int>{0, 0, 0} << 50 << -1 << 0;
    // Here each channel has its own band. The third starts at 120 with its row at 120 + 30 - 9 =
    // 141, so 150 hits it, and the search for the name stays inside that group and gives channel
    // 2, not 0.
    QTest::newRow("same name in another group")
        << twice << QVector<int>{0, 1, 2} << 150 << -1 << 2;
}

void TestWaveLayout::hitAnalogName()
{
    QFETCH(QStringList, names);
    QFETCH(QVector<int>, groups);
    QFETCH(int, p);
    QFETCH(int, current);
    auto attr = Block(groups);
    QTEST(HitAnalogName(*attr, names, p, current), "expected");
}

void TestWaveLayout::hitDgtRow_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QVector<bool>>("operated");
    QTest::addColumn<QVector<int>>("hidden"); // channels with display position -1
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("p");
    QTest::addColumn<int>("expected");

    // One flag per channel, so the length of the list also sets the three channels these cases
    // use.
    const QVector<bool> none(3, false);
    const QVector<bool> some{false, true, true};
    // Rows of 20 pixels from y 0: channel 0 in 0..19, 1 in 20..39, 2 in 40..59.
    QTest::newRow("all, first") << 0 << none << QVector<int>{} << 1.0 << 10 << 0;
    QTest::newRow("all, third") << 0 << none << QVector<int>{} << 1.0 << 50 << 2;
    // Position 20 is where channel 1's row begins, and a border selects nothing. Unlike the
    // analogue names, a miss here gives -1 and not an earlier selection.
    QTest::newRow("row border") << 0 << none << QVector<int>{} << 1.0 << 20 << -1;
    QTest::newRow("below the last row") << 0 << none << QVector<int>{} << 1.0 << 65 << -1;
    QTest::newRow("negative position") << 0 << none << QVector<int>{} << 1.0 << -4 << -1;
    // Rows close up over a hidden channel, so channel 1 moves into 0..19 and is found at 10.
    QTest::newRow("hidden channel takes no row") << 0 << none << QVector<int>{0} << 1.0 << 10 << 1;
    // Mode 1 lists only operated channels. Channel 0 is not operated, so channels 1 and 2 take the
    // first two rows, yet the result is still the channel number and not the row number.
    QTest::newRow("operated only") << 1 << some << QVector<int>{} << 1.0 << 10 << 1;
    QTest::newRow("operated only, second row") << 1 << some << QVector<int>{} << 1.0 << 30 << 2;
    QTest::newRow("operated only, none operated") << 1 << none << QVector<int>{} << 1.0 << 10 << -1;
    QTest::newRow("status area hidden") << 2 << some << QVector<int>{} << 1.0 << 10 << -1;
    // 20 x 0.1 = 2 is raised to the least row of 5 pixels.
    QTest::newRow("least row height") << 0 << none << QVector<int>{} << 0.1 << 7 << 1;
    // Rows are 20 x 2.5 = 50 pixels high, so 60 lies in the second row, 50..99.
    QTest::newRow("zoomed rows") << 0 << none << QVector<int>{} << 2.5 << 60 << 1;
}

void TestWaveLayout::hitDgtRow()
{
    QFETCH(int, mode);
    QFETCH(QVector<bool>, operated);
    QFETCH(QVector<int>, hidden);
    QFETCH(double, zoom);
    QFETCH(int, p);
    auto attr = Block({});
    attr->m_dgtAreaMode = uchar(mode);
    attr->m_dgtZoom = zoom;
    for (int i : hidden)
        attr->m_dgtOrder[i] = -1;
    QCOMPARE(DgtRowHeight(*attr), qMax(5, int(20.0 * zoom)));
    QTEST(HitDgtRow(*attr, operated, p), "expected");
}

void TestWaveLayout::dgtContentHeight_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("expected");
    // Four channels, two operated, one of those hidden; rows of 20 pixels.
    QTest::newRow("all channels, hidden ones count") << 0 << 4 * 20;
    QTest::newRow("operated ones, hidden ones count") << 1 << 2 * 20;
    QTest::newRow("no status area") << 2 << 0;
    QTest::newRow("unknown mode") << 7 << 0;
}

void TestWaveLayout::dgtContentHeight()
{
    QFETCH(int, mode);
    auto attr = Block({});
    attr->m_dgtAreaMode = uchar(mode);
    // Channel 1 is both operated and hidden, so mode 1 would give 20 instead of 40 if hidden
    // channels were skipped.
    attr->m_dgtOrder[1] = -1;
    QTEST(DgtContentHeight(*attr, QVector<bool>{false, true, false, true}), "expected");
}

void TestWaveLayout::syncZoomToEnv()
{
    CWaveToolEnv env;
    env.m_zoomX = 1.0;
    env.m_waveZoomY = 1.0;
    env.m_tagsZoomY = 1.0;
    env.m_leftMargin = 300;
    auto attr = Block({});
    attr->m_zoomX = 1.0;

    // Everything already matches, so the result must be false; true means that at least one value
    // differed and was copied.
    QVERIFY(!SyncZoomToEnv(env, *attr, 300));

    attr->m_zoomX = 2.0;
    attr->m_anaZoom = 1.5;
    attr->m_dgtZoom = 0.5;
    QVERIFY(SyncZoomToEnv(env, *attr, 300));
    QCOMPARE(env.m_zoomX, 2.0);
    QCOMPARE(env.m_waveZoomY, 1.5);
    QCOMPARE(env.m_tagsZoomY, 0.5);
    // A second call with the same values reports no change, which shows that the first one stored
    // all of them.
    QVERIFY(!SyncZoomToEnv(env, *attr, 300));

    // The name width alone differs.
    QVERIFY(SyncZoomToEnv(env, *attr, 310));
    QCOMPARE(env.m_leftMargin, 310);

    // The comparison is exact.
    attr->m_anaZoom = 1.5 + 1e-12;
    // The true result is what shows exactness, because QCOMPARE on doubles allows a small relative
    // difference.
    QVERIFY(SyncZoomToEnv(env, *attr, 310));
    QCOMPARE(env.m_waveZoomY, 1.5 + 1e-12);
}

void TestWaveLayout::storeLayoutInEnv()
{
    CWaveToolEnv env;
    const FrameHeights h = CalcFrameHeights(600, 0.75f, false);
    // Uses a name width of 280, unlike the 300 in Block, and heights from the same 600-pixel split
    // as the frame table: 412 analogue, 138 status and 50 for time. The stored status height is
    // the full 138, before PlacePanes takes off its 3-pixel gap.
    StoreLayoutInEnv(env, 280, h);
    QCOMPARE(env.m_leftMargin, 280);
    QCOMPARE(env.m_timeViewTop, 550);
    QCOMPARE(env.m_timeViewHgt, 50);
    QCOMPARE(env.m_waveViewTop, 0);
    QCOMPARE(env.m_waveViewHgt, 412);
    QCOMPARE(env.m_tagsViewTop, 412);
    QCOMPARE(env.m_tagsViewHgt, 138);
}

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included here, after the
// class definition.
QUILL_TEST_MAIN(TestWaveLayout)
#include "tst_wavelayout.moc"
