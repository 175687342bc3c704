/*
 * Compares the picture geometry functions with results worked out by hand; they take plain numbers
 * and rectangles, so no widget is created. Most tests are table driven: a _data slot declares
 * typed columns and fills rows, and the slot of the same name without the suffix fetches one row
 * and makes the call. Two ways of counting occur side by side: crops, zone spans and rendered
 * ranges include their right end, while bitmap spans leave it out.
 */
#include <QtTest>
#include <climits>

#include "copylayout.h"
#include "quilltest.h"

using namespace CopyLayout;

// The geometry of the wave view's pictures: the size limit, the selection
// crops, the zone and bitmap spans, where the pieces go and the x range a
// crop is rendered over.
class TestCopyLayout : public QObject
{
    Q_OBJECT
private slots:
    // QtTest pairs the slots by name and runs the test once per row, so both must be renamed
    // together, and a QFETCH must use the name and type given to addColumn.
    void fitsLimit_data();
    void fitsLimit();
    void selectionCrops_data();
    void selectionCrops();
    void stackedSize_data();
    void stackedSize();
    void zoneSpan_data();
    void zoneSpan();
    void bitmapSpan_data();
    void bitmapSpan();
    void placeWaveCopy_data();
    void placeWaveCopy();
    void placeBitmap();
    void renderedRange_data();
    void renderedRange();
    void traceMargin_data();
    void traceMargin();
};

void TestCopyLayout::fitsLimit_data()
{
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<bool>("fits");
    // 256 MB of 4-byte pixels are 64 Mi pixels: 8192 x 8192.
    QTest::newRow("empty") << qint64(0) << qint64(0) << true;
    QTest::newRow("one pixel") << qint64(1) << qint64(1) << true;
    // The limit itself still fits; one more row of 8192 pixels adds 32768 bytes and is refused.
    QTest::newRow("exactly 256 MB") << qint64(8192) << qint64(8192) << true;
    QTest::newRow("one row more") << qint64(8192) << qint64(8193) << false;
    QTest::newRow("one column more") << qint64(8193) << qint64(8192) << false;
    // The picture needs 8704000000 bytes. Kept in 32 bits that would wrap to 114065408, which is
    // below the limit, hence the 64-bit arguments.
    QTest::newRow("million samples at zoom 16") << qint64(32000000) << qint64(68) << false;
    // The pixel count, about 4.6e18, still fits a qint64, but four bytes for each pixel make about
    // 1.8e19, beyond its maximum of about 9.2e18. The answer must be false without relying on that
    // product.
    QTest::newRow("largest ints") << qint64(INT_MAX) << qint64(INT_MAX) << false;
    // The product is negative and so below the limit, yet a negative side is refused, whereas a
    // side of zero is accepted.
    QTest::newRow("negative") << qint64(-1) << qint64(10) << false;
}

void TestCopyLayout::fitsLimit()
{
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    QFETCH(bool, fits);
    QCOMPARE(FitsLimit(width, height), fits);
    QCOMPARE(kMaxPictureBytes, qint64(268435456));
}

namespace {

// A 1000 x 600 view, name column 300: analogue waveforms at (303, 0) 697 x
// 412, status waveforms at (303, 415) 697 x 135.
SelectionGeometry Geometry()
{
    // The analogue pane ends at row 411 and the status pane starts at row 415, so rows 412 to 414
    // belong to neither. The panes share the horizontal scroll offset but have their own vertical
    // one.
    SelectionGeometry g;
    g.analogPane = QRect(303, 0, 697, 412);
    g.statusPane = QRect(303, 415, 697, 135);
    g.analogScroll = QPoint(40, 10);
    g.statusScroll = QPoint(40, 5);
    g.analogPiece = QRect(0, 0, 2000, 600);
    g.statusPiece = QRect(0, 0, 2000, 80);
    return g;
}

} // namespace

void TestCopyLayout::selectionCrops_data()
{
    QTest::addColumn<QPoint>("p");
    QTest::addColumn<QPoint>("q");
    QTest::addColumn<int>("analogPieceWidth");
    QTest::addColumn<int>("statusPieceHeight");
    QTest::addColumn<bool>("degenerate");
    QTest::addColumn<QRect>("analog");
    QTest::addColumn<QRect>("status");

    // Pane x 303 is piece x 0 + the scroll offset 40; analogue y 0 is piece
    // y 10, status y 415 is piece y 5.
    QTest::newRow("same x") << QPoint(400, 50) << QPoint(400, 90) << 2000 << 80 << true
                            << QRect() << QRect();
    // One shared coordinate is enough to make the selection degenerate, even if the other one
    // spans 100 pixels.
    QTest::newRow("same y") << QPoint(400, 50) << QPoint(500, 50) << 2000 << 80 << true
                            << QRect() << QRect();
    // Both corners count: x 403 to 502 becomes piece x 140 to 239 and y 20 to 119 becomes 30 to
    // 129, a crop of 100 x 100.
    QTest::newRow("analogue area")
        << QPoint(403, 20) << QPoint(502, 119) << 2000 << 80 << false
        << QRect(QPoint(403 - 303 + 40, 20 + 10), QPoint(502 - 303 + 40, 119 + 10)) << QRect();
    QTest::newRow("corners the other way round")
        << QPoint(502, 119) << QPoint(403, 20) << 2000 << 80 << false
        << QRect(QPoint(403 - 303 + 40, 20 + 10), QPoint(502 - 303 + 40, 119 + 10)) << QRect();
    QTest::newRow("status area")
        << QPoint(353, 420) << QPoint(452, 449) << 2000 << 80 << false << QRect()
        << QRect(QPoint(353 - 303 + 40, 420 - 415 + 5), QPoint(452 - 303 + 40, 449 - 415 + 5));
    // The selection is split between the panes: rows 400 to 411 give analogue piece rows 410 to
    // 421, and rows 415 to 449 give status piece rows 5 to 39. The rows between them are dropped.
    QTest::newRow("across the top of the status area")
        << QPoint(353, 400) << QPoint(452, 449) << 2000 << 80 << false
        << QRect(QPoint(353 - 303 + 40, 400 + 10), QPoint(452 - 303 + 40, 411 + 10))
        << QRect(QPoint(353 - 303 + 40, 5), QPoint(452 - 303 + 40, 449 - 415 + 5));
    // Both crops are empty but degenerate stays false: the flag describes the two points, not the
    // outcome.
    QTest::newRow("only the bar between the areas")
        << QPoint(353, 412) << QPoint(452, 414) << 2000 << 80 << false << QRect() << QRect();
    // The part left of the pane is cut off first, so the crop starts at x 303, which is piece x
    // 40.
    QTest::newRow("left edge on the bar of the name column")
        << QPoint(300, 20) << QPoint(402, 119) << 2000 << 80 << false
        << QRect(QPoint(40, 30), QPoint(402 - 303 + 40, 129)) << QRect();
    // Scrolled x 700 would be piece x 437; a piece 200 wide ends at x 199.
    QTest::newRow("limited to the analogue piece's width")
        << QPoint(403, 20) << QPoint(700, 119) << 200 << 80 << false
        << QRect(QPoint(140, 30), QPoint(199, 129)) << QRect();
    QTest::newRow("limited to the status piece's height")
        << QPoint(353, 420) << QPoint(452, 449) << 2000 << 20 << false << QRect()
        << QRect(QPoint(90, 10), QPoint(189, 19));
    // The selection starts at status piece row 10, below the last row 2 of a piece 3 high, so
    // nothing is left to copy.
    QTest::newRow("beyond the pieces")
        << QPoint(403, 420) << QPoint(700, 449) << 2000 << 3 << false << QRect() << QRect();
}

void TestCopyLayout::selectionCrops()
{
    QFETCH(QPoint, p);
    QFETCH(QPoint, q);
    QFETCH(int, analogPieceWidth);
    QFETCH(int, statusPieceHeight);
    QFETCH(bool, degenerate);
    QFETCH(QRect, analog);
    QFETCH(QRect, status);
    SelectionGeometry g = Geometry();
    // setWidth and setHeight keep the top left corner at 0, so the last column or row is the given
    // size less one.
    g.analogPiece.setWidth(analogPieceWidth);
    g.statusPiece.setHeight(statusPieceHeight);
    const SelectionCrops crops = SelectionCropRects(p, q, g);
    QCOMPARE(crops.degenerate, degenerate);
    // QRect compares its edges, so an empty crop must equal QRect() exactly; another rectangle
    // without area would fail.
    QCOMPARE(crops.analog, analog);
    QCOMPARE(crops.status, status);
}

void TestCopyLayout::stackedSize_data()
{
    QTest::addColumn<QRect>("analog");
    QTest::addColumn<QRect>("status");
    QTest::addColumn<QSize>("size");
    // The crop's position (5, 5) has no effect; only its size counts.
    QTest::newRow("analogue only") << QRect(5, 5, 100, 100) << QRect() << QSize(100, 100);
    QTest::newRow("status only") << QRect() << QRect(0, 7, 30, 12) << QSize(30, 12);
    // The width is the larger of the two and the heights add up without a gap: 12 + 35 = 47.
    QTest::newRow("both, wider analogue") << QRect(0, 0, 100, 12) << QRect(0, 0, 80, 35)
                                          << QSize(100, 47);
    QTest::newRow("both, wider status") << QRect(0, 0, 60, 12) << QRect(0, 0, 80, 35)
                                        << QSize(80, 47);
    // The expected size is 0 x 0, which differs from a default QSize of -1 x -1.
    QTest::newRow("none") << QRect() << QRect() << QSize(0, 0);
}

void TestCopyLayout::stackedSize()
{
    QFETCH(QRect, analog);
    QFETCH(QRect, status);
    QFETCH(QSize, size);
    QCOMPARE(StackedSize(analog, status), size);
}

void TestCopyLayout::zoneSpan_data()
{
    QTest::addColumn<int>("xB");
    QTest::addColumn<int>("xC");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("width");
    // Trace width 1000.
    QTest::newRow("B left of C") << 100 << 300 << 100 << 300 << 201;
    QTest::newRow("C left of B") << 300 << 100 << 100 << 300 << 201;
    // The right end is limited to the trace width 1000 itself, not 999, so the span has 1000 - 950
    // + 1 = 51 columns.
    QTest::newRow("beyond the end") << 950 << 1200 << 950 << 1000 << 51;
    // Lines at the same x still span one column, because both ends count.
    QTest::newRow("coinciding") << 400 << 400 << 400 << 400 << 1;
    QTest::newRow("before the start") << -20 << 50 << 0 << 50 << 51;
}

void TestCopyLayout::zoneSpan()
{
    QFETCH(int, xB);
    QFETCH(int, xC);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, width);
    const Span span = ZoneSpan(xB, xC, 1000);
    QCOMPARE(span.left, left);
    QCOMPARE(span.right, right);
    QCOMPARE(span.width(), width);
}

void TestCopyLayout::bitmapSpan_data()
{
    QTest::addColumn<int>("x0");
    QTest::addColumn<int>("xE");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");
    // Trace width 800; the right end is not counted.
    QTest::newRow("cut at the trace width") << 0 << 798 + 50 << 0 << 800;
    // With the right end left out, 0 to 450 is 450 columns, where ZoneSpan would count 451.
    QTest::newRow("inside") << 0 << 450 << 0 << 450;
    QTest::newRow("ends swapped") << 450 << 10 << 10 << 440;
    QTest::newRow("negative start") << -5 << 100 << 0 << 100;
    // Limiting the end to 800 would give 800 - 900 = -100; the width stops at 0 while left keeps
    // its 900.
    QTest::newRow("wholly beyond") << 900 << 1000 << 900 << 0;
}

void TestCopyLayout::bitmapSpan()
{
    QFETCH(int, x0);
    QFETCH(int, xE);
    QFETCH(int, left);
    QFETCH(int, width);
    const BitmapSpan span = BitmapSpanOf(x0, xE, 800);
    QCOMPARE(span.left, left);
    QCOMPARE(span.width, width);
}

void TestCopyLayout::placeWaveCopy_data()
{
    QTest::addColumn<bool>("name");
    QTest::addColumn<bool>("wave");
    QTest::addColumn<bool>("tag");
    QTest::addColumn<bool>("time");
    QTest::addColumn<int>("rulerWidth");
    // A letter marks a piece expected in the picture: x axis, a analogue traces, n names, s
    // status, r ruler.
    QTest::addColumn<QString>("included"); // a x n s r
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("analogAt");
    QTest::addColumn<QPoint>("namesAt");
    QTest::addColumn<QPoint>("statusAt");
    QTest::addColumn<QPoint>("rulerAt");

    // Name column 120; axis 120 x 200, traces 800 x 200, names 120 x 60,
    // status 800 x 60, ruler 30 high.
    QTest::newRow("all on") << true << true << true << true << 800 << "xanrs"
                            << QSize(120 + 800, 200 + 60 + 30) << QPoint(120, 0)
                            << QPoint(0, 200) << QPoint(120, 200) << QPoint(120, 260);
    // Without the traces, names and status move up to y 0. The ruler is left out but its position
    // is still worked out, directly below at y 60.
    QTest::newRow("names and status") << true << false << true << false << 800 << "ns"
                                      << QSize(120 + 800, 60) << QPoint(120, 0) << QPoint(0, 0)
                                      << QPoint(120, 0) << QPoint(120, 60);
    QTest::newRow("timeline alone") << false << false << false << true << 800 << "r"
                                    << QSize(800, 30) << QPoint(0, 0) << QPoint(0, 0)
                                    << QPoint(0, 0) << QPoint(0, 0);
    // The axis needs both the name and the wave option, so it drops out here; without the name
    // column the pieces start at x 0.
    QTest::newRow("traces without names") << false << true << true << false << 800 << "as"
                                          << QSize(800, 260) << QPoint(0, 0) << QPoint(0, 200)
                                          << QPoint(0, 200) << QPoint(0, 260);
    // The names need the name and the tag option, so they are missing here although name is set.
    // The ruler, at 900 wider than the traces, sets the width.
    QTest::newRow("wider ruler counts") << true << true << false << true << 900 << "xar"
                                        << QSize(120 + 900, 230) << QPoint(120, 0)
                                        << QPoint(0, 200) << QPoint(120, 200) << QPoint(120, 200);
    // The name column keeps its width of 120 although no piece is included and the height is 0.
    QTest::newRow("names alone") << true << false << false << false << 800 << ""
                                 << QSize(120, 0) << QPoint(120, 0) << QPoint(0, 0)
                                 << QPoint(120, 0) << QPoint(120, 0);
    QTest::newRow("all off") << false << false << false << false << 800 << "" << QSize(0, 0)
                             << QPoint(0, 0) << QPoint(0, 0) << QPoint(0, 0) << QPoint(0, 0);
}

void TestCopyLayout::placeWaveCopy()
{
    QFETCH(bool, name);
    QFETCH(bool, wave);
    QFETCH(bool, tag);
    QFETCH(bool, time);
    QFETCH(int, rulerWidth);
    QFETCH(QString, included);
    QFETCH(QSize, size);
    QFETCH(QPoint, analogAt);
    QFETCH(QPoint, namesAt);
    QFETCH(QPoint, statusAt);
    QFETCH(QPoint, rulerAt);

    Options options;
    options.name = name;
    options.wave = wave;
    options.tag = tag;
    options.time = time;
    PieceSizes sizes;
    sizes.nameWidth = 120;
    sizes.axis = QSize(120, 200);
    sizes.analog = QSize(800, 200);
    sizes.names = QSize(120, 60);
    sizes.status = QSize(800, 60);
    sizes.ruler = QSize(rulerWidth, 30);
    const Placement place = PlaceWaveCopy(options, sizes);
    QCOMPARE(place.axis, included.contains('x'));
    QCOMPARE(place.analog, included.contains('a'));
    QCOMPARE(place.names, included.contains('n'));
    QCOMPARE(place.status, included.contains('s'));
    QCOMPARE(place.ruler, included.contains('r'));
    // Placement holds its size as qint64, and QCOMPARE wants the same type on both sides, hence
    // the casts.
    QCOMPARE(place.width, qint64(size.width()));
    QCOMPARE(place.height, qint64(size.height()));
    QCOMPARE(place.axisAt, QPoint(0, 0));
    QCOMPARE(place.analogAt, analogAt);
    QCOMPARE(place.namesAt, namesAt);
    QCOMPARE(place.statusAt, statusAt);
    QCOMPARE(place.rulerAt, rulerAt);
}

void TestCopyLayout::placeBitmap()
{
    // The arguments are the name column width, the analogue height, the status height and the
    // trace width. The ruler's 30 rows are not passed in; the function adds them itself.
    const BitmapPlacement place = PlaceBitmap(120, 200, 60, 700);
    QCOMPARE(place.width, qint64(120 + 700));
    QCOMPARE(place.height, qint64(200 + 60 + 30));
    // The copied names are two pixels narrower than the column of 120.
    QCOMPARE(place.nameCopyWidth, 118);
    QCOMPARE(place.analogAt, QPoint(120, 0));
    QCOMPARE(place.namesAt, QPoint(0, 200));
    QCOMPARE(place.statusAt, QPoint(120, 200));
    QCOMPARE(place.rulerAt, QPoint(120, 260));
    // The separator stands in the last column of the name area, x 119, and reaches 5 pixels past
    // the ruler's top at y 260.
    QCOMPARE(place.separator, QLine(119, 0, 119, 200 + 60 + 5));
}

void TestCopyLayout::renderedRange_data()
{
    QTest::addColumn<QRect>("crop");
    QTest::addColumn<QRect>("piece");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");

    // Left edge: crop left - margin, down to a multiple of 36 from the
    // piece's left; right edge: crop right + margin; both inside the piece.
    QTest::newRow("middle") << QRect(100, 0, 50, 10) << QRect(0, 0, 1000, 10) << 10 << 72
                            << 159;
    // 118 - 10 = 108 is already 3 x 36, so the left edge must not step down another period.
    QTest::newRow("on the period") << QRect(118, 0, 50, 10) << QRect(0, 0, 1000, 10) << 10
                                   << 108 << 177;
    QTest::newRow("near the start") << QRect(5, 0, 50, 10) << QRect(0, 0, 1000, 10) << 10 << 0
                                    << 64;
    // 990 - 10 = 980 goes down to 27 x 36 = 972; on the right, 999 + 10 is cut to the piece's last
    // column 999.
    QTest::newRow("near the end") << QRect(990, 3, 10, 2) << QRect(0, 0, 1000, 10) << 10 << 972
                                  << 999;
    // The periods count from the piece's left edge: 90 lies 70 columns after 20, which goes down
    // to 36 and gives 56, not the 72 that counting from 0 would give.
    QTest::newRow("piece not at 0") << QRect(100, 0, 50, 10) << QRect(20, 0, 1000, 10) << 10
                                    << 20 + 36 << 159;
    // A right end one below the left means no columns, since the right end is counted.
    QTest::newRow("empty crop") << QRect() << QRect(0, 0, 1000, 10) << 10 << 0 << -1;
}

void TestCopyLayout::renderedRange()
{
    QFETCH(QRect, crop);
    QFETCH(QRect, piece);
    QFETCH(int, margin);
    QFETCH(int, left);
    QFETCH(int, right);
    const Span span = RenderedRange(crop, piece, margin);
    QCOMPARE(span.left, left);
    QCOMPARE(span.right, right);
    // Starting a whole number of periods from the piece's left keeps a pattern of that period in
    // step with one drawn over the full piece. The empty crop has no columns to align.
    if (!crop.isEmpty())
        QCOMPARE((span.left - piece.left()) % kDashPeriod, 0);
}

void TestCopyLayout::traceMargin_data()
{
    QTest::addColumn<int>("pitch");
    QTest::addColumn<int>("pen");
    QTest::addColumn<int>("margin");
    QTest::newRow("one pixel") << 1 << 1 << 1 + 1 + 4;
    QTest::newRow("zoom 16, wide pen") << 64 << 3 << 64 + 3 + 4;
    // A pitch of 0 counts as 1, while a pen of 0 adds nothing.
    QTest::newRow("no pitch, no pen") << 0 << 0 << 1 + 0 + 4;
}

void TestCopyLayout::traceMargin()
{
    QFETCH(int, pitch);
    QFETCH(int, pen);
    QFETCH(int, margin);
    QCOMPARE(TraceMargin(pitch, pen), margin);
}

QUILL_TEST_MAIN(TestCopyLayout)
#include "tst_copylayout.moc"
