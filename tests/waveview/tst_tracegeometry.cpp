/*
 * Checks which samples a pane has to touch, and how its trace lines reach the screen, against
 * slower references. The sample functions (the pixel inverse, visible range, next column, column
 * limits, valid bits) are compared with plain loops or worked-out values. The raster tests draw
 * the same lines twice, once through TraceRaster and once through QPainter alone, and demand equal
 * pixels. A raster is used in a fixed order: Begin with painter, pen and pane, then AddLine or
 * AddColumn, then Flush while the painter is still active. A line that AddLine refuses is left to
 * the caller, who draws it with the painter.
 */
#include <QtTest>

#include "ccomtradefile.h"
#include "quilltest.h"
#include "recordfixture.h"
#include "tracegeometry.h"
#include "traceraster.h"

#include <QLinearGradient>
#include <QPainter>

using namespace TraceGeometry;

// The sample geometry the panes use to touch only visible samples, checked
// against a plain walk (the pixel rule itself is the record's time base,
// tested in tst_timebase).
class TestTraceGeometry : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs each private slot as a test, once per row of the table that the slot of the
    // same name with _data fills. A test without such a slot runs once.
    void allValid_data();
    void allValid();
    void inverseOfSpan_data();
    void inverseOfSpan();
    void visibleSamplesMatchWalk_data();
    void visibleSamplesMatchWalk();
    void nextColumn_data();
    void nextColumn();
    void columnLimits_data();
    void columnLimits();
    void rasterGivesThePaintersPixels_data();
    void rasterGivesThePaintersPixels();
    void rasterGivesThePaintersPixelsForManyLines();
    void rasterGivesThePaintersVerticalLines_data();
    void rasterGivesThePaintersVerticalLines();
    void rasterLayerFollowsTheTraceInBands();
    void rasterTakesOnlyLinesInsideThePane();
    void rasterWritesThroughToThePaintersImage_data();
    void rasterWritesThroughToThePaintersImage();
    void rasterRefusesWhatItCannotCopy_data();
    void rasterRefusesWhatItCannotCopy();

private:
    // Kept out of the slots, since Qt Test would otherwise run it as a test of its own. It adds
    // columns and rows to the current table, so it has to be called from a _data slot.
    static void Spacings();
};

namespace {

// Gives a record of three sampling rates with 37, 5 and 101 samples, 143 in all, so that a pixel
// range can miss a segment, cut it or cover it whole. The short middle segment makes ranges that
// cross two boundaries easy to reach.
std::unique_ptr<CComtradeFile> MixedRecord(double width, double zoom)
{
    auto record = Fixture::Record({}, {}, 0);
    // The count and both lists describe the same segments and have to agree: three rates, three
    // entries in each list.
    record->m_rateCount = 3;
    record->m_sampleRates = {1000.0, 50.0, 4000.0};
    record->m_sampleCounts = {37, 5, 101};
    record->m_firstSampleOffset = -20;
    record->m_showAttr.m_sampleWidth = width;
    record->m_showAttr.m_zoomX = zoom;
    return record;
}

} // namespace

// The table shared by the tests of the pixel inverse and of the column step. Width times zoom is
// the nominal distance of two samples: 2 at 16 puts them 32 pixels apart, while 2 at 1/32 gives
// 0.0625, about 16 samples to a pixel.
void TestTraceGeometry::Spacings()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("zoom");
    QTest::newRow("2 at 1") << 2.0 << 1.0;
    QTest::newRow("2 at 16") << 2.0 << 16.0;
    QTest::newRow("2 at 1/2") << 2.0 << 0.5;
    QTest::newRow("2 at 1/32") << 2.0 << 0.03125;
    QTest::newRow("3 at 1/8") << 3.0 << 0.125;
    QTest::newRow("1.4 at 0.3") << 1.4 << 0.3;
    QTest::newRow("0.2 at 1") << 0.2 << 1.0; // rounds to no step: one pixel
    // The product is 2.499975, just below a half, where a slightly different rounding would show.
    QTest::newRow("2.5 at 0.99999") << 2.5 << 0.99999;
}

void TestTraceGeometry::inverseOfSpan_data()
{
    Spacings();
}

// Compares both inverses of Span with a search from sample 0 for every pixel from -3 to 399.
// Several samples can share a pixel and a pixel can have no sample, so the two directions need
// separate answers.
void TestTraceGeometry::inverseOfSpan()
{
    QFETCH(double, width);
    QFETCH(double, zoom);
    const SampleSpacing spacing(width, zoom);
    // Starting below zero covers pixels left of the first sample. The search then leaves first at
    // 0 and last at -1, so -1 is the expected answer for "no sample at or before x".
    for (qint64 x = -3; x < 400; ++x) {
        qint64 first = 0;
        while (spacing.Span(first) < x)
            ++first;
        qint64 last = -1;
        for (qint64 n = 0; spacing.Span(n) <= x; ++n)
            last = n;
        QCOMPARE(spacing.FirstAtOrAfter(x), first);
        QCOMPARE(spacing.LastAtOrBefore(x), last);
    }
    // Far into a long record the inverse is still exact.
    for (qint64 n : {999999LL, 1000000LL, 12345677LL}) {
        // Walking from 0 would be slow here, so the defining property is checked instead: the
        // sample found satisfies the condition and its neighbour does not. Comparing with n itself
        // would be wrong, as other samples may share its pixel.
        const qint64 x = spacing.Span(n);
        QVERIFY(spacing.Span(spacing.FirstAtOrAfter(x)) >= x);
        // Sample 0 has no predecessor to test, hence the way out for it.
        QVERIFY(spacing.FirstAtOrAfter(x) == 0 || spacing.Span(spacing.FirstAtOrAfter(x) - 1) < x);
        QVERIFY(spacing.Span(spacing.LastAtOrBefore(x)) <= x);
        QVERIFY(spacing.Span(spacing.LastAtOrBefore(x) + 1) > x);
    }
}

// The pixel ranges are inclusive at both ends, so "one pixel" with left and right both 74 is a
// range of one column, not an empty one. "left of start" and "past the end" expect every segment
// to come out empty.
void TestTraceGeometry::visibleSamplesMatchWalk_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::newRow("start") << 2.0 << 1.0 << 0 << 50;
    QTest::newRow("inside second") << 2.0 << 1.0 << 75 << 80;
    QTest::newRow("across all") << 2.0 << 1.0 << 10 << 250;
    QTest::newRow("past the end") << 2.0 << 1.0 << 500 << 900;
    QTest::newRow("left of start") << 2.0 << 1.0 << -30 << -1;
    QTest::newRow("sub zoom") << 2.0 << 0.0625 << 1 << 6;
    QTest::newRow("sub zoom wide") << 3.0 << 0.3 << 4 << 40;
    QTest::newRow("zoom 16") << 2.0 << 16.0 << 100 << 1300;
    QTest::newRow("one pixel") << 2.0 << 1.0 << 74 << 74;
}

// Asks each segment for its visible samples and compares the answer with a walk over all samples
// of that segment, using the record's own SampleToX as the reference.
void TestTraceGeometry::visibleSamplesMatchWalk()
{
    QFETCH(double, width);
    QFETCH(double, zoom);
    QFETCH(int, left);
    QFETCH(int, right);
    auto record = MixedRecord(width, zoom);
    const SampleSpacing spacing(record->m_showAttr);
    for (const Segment& s : Segments(*record)) {
        // The walk: every sample whose x lies in [left, right].
        qint64 first = -1;
        qint64 end = -1;
        // The index l counts from the segment's start, while SampleToX takes an index into the
        // whole record, so firstSample is added for the call only. The expected range stays
        // relative to the segment.
        for (qint64 l = 0; l < s.count; ++l) {
            const qint64 x = record->SampleToX(int(s.firstSample + l));
            if (x >= left && x <= right) {
                if (first < 0)
                    first = l;
                // The end is one past the last visible sample: if samples 3 to 7 are visible, the
                // range is first 3, end 8.
                end = l + 1;
            }
        }
        const SampleRange range = VisibleSamples(spacing, s, left, right);
        // For a segment with nothing visible only emptiness is demanded; which first and end the
        // empty range carries is left open. The segment's index is printed on failure.
        if (first < 0) {
            QVERIFY2(range.IsEmpty(), qPrintable(QString::number(s.index)));
        } else {
            QCOMPARE(range.first, first);
            QCOMPARE(range.end, end);
        }
    }
}

void TestTraceGeometry::nextColumn_data()
{
    Spacings();
}

// The next column starts at the first later sample with another Span value, or at end if the run
// reaches it. Every l is tried, so calls from the middle of a run are covered as well as calls
// from its start.
void TestTraceGeometry::nextColumn()
{
    QFETCH(double, width);
    QFETCH(double, zoom);
    const SampleSpacing spacing(width, zoom);
    const qint64 end = 500;
    for (qint64 l = 0; l < end; ++l) {
        qint64 next = l + 1;
        while (next < end && spacing.Span(next) == spacing.Span(l))
            ++next;
        QCOMPARE(NextColumn(spacing, l, end), next);
    }
}

// Expected values are the extremes after cutting to lo and hi. For "limited" the raw extremes -90
// and 90 become -40 and 40; for "all above" 60 and 70 both lie over the limit, so least and
// greatest are both 40.
void TestTraceGeometry::columnLimits_data()
{
    QTest::addColumn<QVector<int>>("values");
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<int>("least");
    QTest::addColumn<int>("greatest");
    QTest::newRow("plain") << QVector<int>{4, 6, 1, 3, 9, 2, 5} << -100 << 100 << 1 << 9;
    QTest::newRow("single") << QVector<int>{5} << -100 << 100 << 5 << 5;
    QTest::newRow("limited") << QVector<int>{0, 50, 90, -90, -50} << -40 << 40 << -40 << 40;
    QTest::newRow("all above") << QVector<int>{60, 70} << -40 << 40 << 40 << 40;
    QTest::newRow("constant") << QVector<int>{2, 2, 2} << -100 << 100 << 2 << 2;
    // Longer than a vector register, extremes at the ends.
    QVector<int> ramp(37);
    // Falls from 100 at index 0 to 100 - 5 * 36 = -80 at index 36. As 37 is no multiple of 4 or 8,
    // the least value stands in the remainder after whole groups of that many values and is lost
    // if the remainder is skipped.
    for (int i = 0; i < ramp.size(); ++i)
        ramp[i] = 100 - 5 * i;
    QTest::newRow("ramp") << ramp << -1000 << 1000 << 100 - 5 * 36 << 100;
}

void TestTraceGeometry::columnLimits()
{
    QFETCH(QVector<int>, values);
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(int, least);
    QFETCH(int, greatest);
    const Limits limits = ColumnLimits(values.constData(), values.size(), lo, hi);
    QCOMPARE(limits.least, least);
    QCOMPARE(limits.greatest, greatest);
}

namespace {

// Opaque white. With full alpha the premultiplied and the plain value are the same, so pixel()
// returns exactly this for untouched paper.
constexpr QRgb kPaper = 0xffffffff;

QImage Paper(int w = 100, int h = 100)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(kPaper);
    return image;
}

// The defaults are a solid, square-capped pen one unit wide, which the raster takes. Tests change
// one property at a time from here.
QPen Pen(const QColor& colour, qreal width = 1.0, Qt::PenCapStyle cap = Qt::SquareCap)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, cap, Qt::BevelJoin);
}

// Lines drawn through the raster and through the painter's own lines.
struct Pair
{
    QImage stamped;
    QImage painted;
};

// Draws the lines on two equal sheets, by raster with the painter as fallback and by the painter
// alone. If Begin refuses, both images come back null; callers have to test for that first,
// because two null images would count as having no differing pixels.
Pair DrawBoth(const QVector<QLine>& lines, const QPen& pen, const QSize& size,
              const QPoint& translation = QPoint())
{
    Pair pair{Paper(size.width(), size.height()), Paper(size.width(), size.height())};
    TraceRaster raster;
    {
        QPainter painter(&pair.stamped);
        painter.translate(translation);
        // The pane starts at the translated origin, so it is shortened by the move to end at the
        // image's edge: 320 x 220 moved by (5, 7) leaves 315 x 213.
        const QSize pane = size - QSize(translation.x(), translation.y());
        if (!raster.Begin(&painter, pen, pane))
            return Pair{};
        painter.setPen(pen);
        for (const QLine& line : lines) {
            // Refused lines may reach the image before the stamped ones, which arrive at the
            // latest with Flush. The order does not show, as all lines have the same opaque
            // colour.
            if (!raster.AddLine(line))
                painter.drawLines(&line, 1);
        }
        raster.Flush(&painter);
    }
    {
        QPainter painter(&pair.painted);
        painter.translate(translation);
        painter.setPen(pen);
        painter.drawLines(lines.constData(), lines.size());
    }
    return pair;
}

// Counts pixels whose colour differs at all, without tolerance. Only a's size is walked, so both
// images must have the same size.
int DifferingPixels(const QImage& a, const QImage& b)
{
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differ += a.pixel(x, y) != b.pixel(x, y);
    return differ;
}

} // namespace

// Covers both directions of a line, since the end a flat cap leaves out depends on it, and lines
// that touch the first and last row or column, 0 and 99, of the 100 x 100 sheet.
void TestTraceGeometry::rasterGivesThePaintersPixels_data()
{
    QTest::addColumn<QLine>("line");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("cap");
    const int square = Qt::SquareCap;
    QTest::newRow("shallow") << QLine(3, 4, 60, 9) << 1.0 << square;
    QTest::newRow("shallow back") << QLine(60, 9, 3, 4) << 1.0 << square;
    QTest::newRow("steep") << QLine(10, 2, 13, 90) << 1.0 << square;
    QTest::newRow("steep up") << QLine(20, 90, 21, 1) << 1.0 << square;
    QTest::newRow("neighbour columns") << QLine(40, 10, 41, 80) << 1.0 << square;
    QTest::newRow("diagonal") << QLine(0, 0, 99, 99) << 1.0 << square;
    QTest::newRow("anti-diagonal") << QLine(99, 0, 0, 99) << 1.0 << square;
    QTest::newRow("vertical full") << QLine(7, 0, 7, 99) << 1.0 << square;
    QTest::newRow("horizontal full") << QLine(0, 40, 99, 40) << 1.0 << square;
    QTest::newRow("point") << QLine(30, 30, 30, 30) << 1.0 << square;
    QTest::newRow("one step") << QLine(30, 30, 31, 31) << 1.0 << square;
    // Width 0 is Qt's cosmetic pen, which draws one pixel wide whatever the painter's transform.
    QTest::newRow("cosmetic 0") << QLine(5, 70, 94, 20) << 0.0 << square;
    QTest::newRow("flat cap") << QLine(5, 70, 94, 20) << 1.0 << int(Qt::FlatCap);
    QTest::newRow("flat cap steep") << QLine(50, 95, 52, 3) << 1.0 << int(Qt::FlatCap);
    QTest::newRow("round cap") << QLine(12, 12, 88, 47) << 1.0 << int(Qt::RoundCap);
}

void TestTraceGeometry::rasterGivesThePaintersPixels()
{
    QFETCH(QLine, line);
    QFETCH(qreal, width);
    QFETCH(int, cap);
    const QPen pen = Pen(QColor(200, 30, 40), width, Qt::PenCapStyle(cap));
    const Pair pair = DrawBoth({line}, pen, QSize(100, 100));
    QVERIFY(!pair.stamped.isNull());
    QCOMPARE(DifferingPixels(pair.stamped, pair.painted), 0);
    // The line was drawn: at least one pixel per step along its longer side
    // (less one end, flat caps leave it out).
    int drawn = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            drawn += pair.stamped.pixel(x, y) != kPaper;
    // Equal images alone would also pass if both were blank. For "shallow", with steps of 57 and
    // 5, at least 57 pixels must be coloured; for "point" this bound is 0, so the next check asks
    // for one.
    QVERIFY(drawn >= std::max(std::abs(line.dx()), std::abs(line.dy())));
    QVERIFY(drawn >= 1);
}

void TestTraceGeometry::rasterGivesThePaintersPixelsForManyLines()
{
    // Random lines of every direction and length, some reaching out of the
    // pane (those go to the painter), in a painter moved by whole pixels as
    // a pane's painter is in its window; stamps are reused between lines.
    quint32 seed = 99;
    // A small linear congruential generator with a fixed seed, so a failure can be repeated. The
    // upper 16 bits are used because the low bits of such a generator repeat after short periods.
    // The result lies in 0 to n - 1.
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % quint32(n));
    };
    QVector<QLine> lines;
    for (int i = 0; i < 600; ++i) {
        const QPoint p(next(330) - 10, next(230) - 10);
        // Every third line, 200 of the 600, may reach up to 300 pixels each way; the others stay
        // within 12, so that short shapes recur.
        const int reach = i % 3 == 0 ? 300 : 12;
        lines.append(QLine(p, p + QPoint(next(2 * reach + 1) - reach, next(2 * reach + 1) - reach)));
    }
    // A chain of neighbouring columns, as a compressed trace draws them.
    for (int x = 0; x < 299; ++x)
        lines.append(QLine(x, 100 + (x * 37) % 60, x + 1, 100 + ((x + 1) * 37) % 60));
    // The move of (5, 7) is whole pixels, which keeps the raster usable; a fractional move is
    // refused.
    const Pair pair = DrawBoth(lines, Pen(QColor(0, 90, 160)), QSize(320, 220), QPoint(5, 7));
    QVERIFY(!pair.stamped.isNull());
    QCOMPARE(DifferingPixels(pair.stamped, pair.painted), 0);
}

void TestTraceGeometry::rasterGivesThePaintersVerticalLines_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("cap");
    QTest::newRow("square cap") << 1.0 << int(Qt::SquareCap);
    QTest::newRow("flat cap") << 1.0 << int(Qt::FlatCap);
    QTest::newRow("round cap") << 1.0 << int(Qt::RoundCap);
    QTest::newRow("cosmetic 0") << 0.0 << int(Qt::SquareCap);
    QTest::newRow("cosmetic 0 flat cap") << 0.0 << int(Qt::FlatCap);
}

// Draws 301 lengths in both directions and compares the stamped sheet with one drawn line by line.
void TestTraceGeometry::rasterGivesThePaintersVerticalLines()
{
    // Vertical lines of every length up to 300 rows, downwards and upwards,
    // each in a column of its own and starting at a row of its own: long
    // ones are stamped from what the short ones cover, and must still give
    // the pixels the painter gives each line drawn alone (a flat cap leaves
    // out the lower end's pixel either way). The long lines come first, so
    // that each is stamped before any short one of its direction was drawn.
    QFETCH(qreal, width);
    QFETCH(int, cap);
    const QPen pen = Pen(QColor(90, 20, 150), width, Qt::PenCapStyle(cap));
    QVector<QLine> lines;
    int x = 1;
    for (int length = 300; length >= 0; --length) {
        const int top = 2 + length % 7;
        lines.append(QLine(x, top, x, top + length));
        // The upward line stands three columns from the downward one, and the next pair starts six
        // further on, so two free columns separate neighbours and a stray pixel is not hidden
        // under another line.
        lines.append(QLine(x + 3, top + length, x + 3, top));
        x += 6;
    }
    // After the loop x is 1 + 6 * 301 = 1807, past the last line at 1804. The lowest row used is
    // 308, from length 300 with top 8, so 320 rows hold everything.
    QImage stamped = Paper(x + 2, 320);
    QImage painted = stamped;
    {
        QPainter painter(&stamped);
        TraceRaster raster;
        QVERIFY(raster.Begin(&painter, pen, stamped.size()));
        for (const QLine& line : lines)
            QVERIFY(raster.AddLine(line));
        raster.Flush(&painter);
    }
    {
        QPainter painter(&painted);
        painter.setPen(pen);
        for (const QLine& line : lines)
            painter.drawLine(line);
    }
    QCOMPARE(DifferingPixels(stamped, painted), 0);
}

// One raster serves all bands, with a Begin and a Flush for each, so what it keeps from one band
// to the next is tested too.
void TestTraceGeometry::rasterLayerFollowsTheTraceInBands()
{
    // A pane of 36 bands 30 rows tall, each with a zigzag trace inside its
    // band, and a cursor line from top to bottom: the layer holds a band's
    // rows (with its margin), not the pane's, and the pixels are the
    // painter's.
    const QSize pane(400, 1080);
    const QPen pen = Pen(QColor(10, 120, 30));
    QImage stamped = Paper(pane.width(), pane.height());
    QImage painted = stamped;
    TraceRaster raster;
    QPainter stamp(&stamped);
    QPainter paint(&painted);
    paint.setPen(pen);
    stamp.setPen(pen);
    int tallest = 0;
    for (int band = 0; band < 36; ++band) {
        QVERIFY(raster.Begin(&stamp, pen, pane));
        const int top = band * 30;
        for (int x = 0; x + 1 < pane.width(); ++x) {
            // The zigzag stays in rows top + 2 to top + 27, inside the band's 30 rows. From x = 0
            // its offsets run 0, 7, 14, 21, 2, and each line starts where the last one ended.
            const QLine line(x, top + 2 + (x * 7) % 26, x + 1, top + 2 + ((x + 1) * 7) % 26);
            QVERIFY(raster.AddLine(line));
            paint.drawLine(line);
        }
        if (band % 5 == 0) {
            // AddColumn takes its last row inclusively: top to top + 29 must equal the painter's
            // line between the same two points.
            raster.AddColumn(band * 10, top, top + 29);
            paint.drawLine(band * 10, top, band * 10, top + 29);
        }
        raster.Flush(&stamp);
        tallest = std::max(tallest, raster.LayerRows());
    }
    QVERIFY(raster.Begin(&stamp, pen, pane));
    const QLine cursor(333, 0, 333, pane.height() - 1);
    QVERIFY(raster.AddLine(cursor));
    raster.Flush(&stamp);
    paint.drawLine(cursor);
    stamp.end();
    paint.end();
    // The limit of 64 leaves room for a margin around 30 rows but is far below the pane's 1080.
    // The next check demands that the full-height cursor line did not make the layer any taller.
    QVERIFY2(tallest > 0 && tallest <= 64, qPrintable(QString::number(tallest)));
    QCOMPARE(raster.LayerRows(), tallest);
    QCOMPARE(DifferingPixels(stamped, painted), 0);
}

// A line is taken only if both ends lie in the pane, where 99 is the last valid coordinate and 100
// is already outside. The refused lines are not passed to the painter here, so they leave no
// pixels.
void TestTraceGeometry::rasterTakesOnlyLinesInsideThePane()
{
    QImage image = Paper();
    QPainter painter(&image);
    TraceRaster raster;
    QVERIFY(raster.Begin(&painter, Pen(Qt::black), QSize(100, 100)));
    QVERIFY(raster.AddLine(QLine(0, 0, 99, 99)));
    QVERIFY(!raster.AddLine(QLine(-1, 5, 20, 5)));
    QVERIFY(!raster.AddLine(QLine(5, 5, 5, 100)));
    QVERIFY(!raster.AddLine(QLine(50, 50, 100, 50)));
    // Columns are cut to the pane like a fill.
    raster.AddColumn(50, -20, 200);
    raster.Flush(&painter);
    painter.end();
    for (int y = 0; y < 100; ++y)
        QCOMPARE(image.pixel(50, y), QColor(Qt::black).rgb());
    // The neighbouring column is still paper in row 0, so the column is one pixel wide; the
    // diagonal only reaches column 51 in row 51.
    QCOMPARE(image.pixel(51, 0), kPaper);
}

// The through column tells whether direct writing is expected. It is for the three 32-bit formats
// without a clip, moved or not; the other rows must fall back and still match the painter.
void TestTraceGeometry::rasterWritesThroughToThePaintersImage_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QPoint>("translation");
    QTest::addColumn<QRect>("clip"); // the painter's clip; null for none
    QTest::addColumn<bool>("through");
    const int premultiplied = QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("premultiplied") << premultiplied << QPoint() << QRect() << true;
    QTest::newRow("rgb32 moved") << int(QImage::Format_RGB32) << QPoint(17, 9) << QRect() << true;
    QTest::newRow("argb32 moved") << int(QImage::Format_ARGB32) << QPoint(3, 15) << QRect()
                                       << true;
    // A clip of the painter's own or a pixel format of another size: the
    // layer, with the same pixels.
    QTest::newRow("clipped") << premultiplied << QPoint(4, 4) << QRect(20, 30, 150, 60) << false;
    QTest::newRow("rgb16") << int(QImage::Format_RGB16) << QPoint() << QRect() << false;
}

// Asking for write-through is only a request: SetWriteThrough comes before Begin, and
// WritesThrough tells afterwards which way Begin chose for this painter.
void TestTraceGeometry::rasterWritesThroughToThePaintersImage()
{
    QFETCH(int, format);
    QFETCH(QPoint, translation);
    QFETCH(QRect, clip);
    QFETCH(bool, through);
    // A zigzag trace with column runs, some lines refused (an end outside
    // the pane) and drawn by the painter, as a pane draws a trace.
    const QSize pane(300, 160);
    QVector<QLine> lines;
    // Eleven of these lines have an end outside the pane of 300 columns: those from x = -5 to -1
    // and from x = 299 to 304. The remainder is negative for negative x, so the first line even
    // starts at row 20 - 65 = -45.
    for (int x = -5; x < 305; ++x)
        lines.append(QLine(x, 20 + (x * 37) % 120, x + 1, 20 + ((x + 1) * 37) % 120));
    lines.append(QLine(150, 0, 150, 159));
    const QPen pen = Pen(QColor(0, 90, 160));
    QImage stamped(320, 180, QImage::Format(format));
    stamped.fill(QColor(250, 240, 200));
    // copy() gives each image its own pixels at once, so direct writes into stamped cannot show up
    // in the two images it is compared with.
    QImage painted = stamped.copy();
    const QImage before = stamped.copy();
    TraceRaster raster;
    raster.SetWriteThrough(true);
    {
        QPainter painter(&stamped);
        painter.translate(translation);
        // Set after the move, so the rectangle is in the painter's moved coordinates, and the
        // second painter below repeats the same order.
        if (!clip.isNull())
            painter.setClipRect(clip);
        painter.setPen(pen);
        QVERIFY(raster.Begin(&painter, pen, pane));
        QCOMPARE(raster.WritesThrough(), through);
        for (const QLine& line : lines) {
            if (!raster.AddLine(line))
                painter.drawLines(&line, 1);
        }
        for (int x = 0; x < 300; x += 7)
            raster.AddColumn(x, 130, 140 + x % 20);
        raster.Flush(&painter);
    }
    {
        QPainter painter(&painted);
        painter.translate(translation);
        if (!clip.isNull())
            painter.setClipRect(clip);
        painter.setPen(pen);
        painter.drawLines(lines.constData(), lines.size());
        for (int x = 0; x < 300; x += 7)
            painter.drawLine(x, 130, x, 140 + x % 20);
    }
    // The painter's pixels everywhere, so nothing outside its clip and
    // nothing where it drew nothing; and the trace was drawn.
    QCOMPARE(DifferingPixels(stamped, painted), 0);
    QVERIFY(DifferingPixels(stamped, before) > 300);
}

// The number selects the case in the test's switch, so rows and cases have to be kept in step.
void TestTraceGeometry::rasterRefusesWhatItCannotCopy_data()
{
    QTest::addColumn<int>("setting");
    QTest::newRow("dashed pen") << 0;
    QTest::newRow("wide pen") << 1;
    QTest::newRow("translucent pen") << 2;
    QTest::newRow("antialiasing") << 3;
    QTest::newRow("scaled painter") << 4;
    QTest::newRow("half-pixel move") << 5;
    QTest::newRow("source composition") << 6;
    QTest::newRow("partial opacity") << 7;
    QTest::newRow("gradient pen") << 8;
    QTest::newRow("fractional width") << 9;
}

// Each case changes one property of a pen and painter that Begin otherwise accepts with this pane
// size, as rasterTakesOnlyLinesInsideThePane shows. A refusal can therefore only come from that
// property.
void TestTraceGeometry::rasterRefusesWhatItCannotCopy()
{
    QFETCH(int, setting);
    QImage image = Paper();
    QPainter painter(&image);
    QPen pen = Pen(Qt::black);
    switch (setting) {
    case 0: pen.setStyle(Qt::DashLine); break;
    case 1: pen.setWidth(2); break;
    case 2: pen.setColor(QColor(0, 0, 0, 128)); break;
    case 3: painter.setRenderHint(QPainter::Antialiasing); break;
    case 4: painter.scale(2.0, 2.0); break;
    case 5: painter.translate(0.5, 0.0); break;
    case 6: painter.setCompositionMode(QPainter::CompositionMode_Source); break;
    case 7: painter.setOpacity(0.5); break;
    case 8: pen.setBrush(QLinearGradient(0, 0, 10, 10)); break;
    case 9: pen.setWidthF(0.5); break;
    }
    TraceRaster raster;
    QVERIFY(!raster.Begin(&painter, pen, QSize(100, 100)));
}

// The range runs from first up to but not including end. So with 3 to 97, clearing bit 97 or bit 2
// changes nothing, while bit 43, 5 or 95 makes the answer false.
void TestTraceGeometry::allValid_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("cleared"); // the one bit cleared, -1 none
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("expected");
    QTest::newRow("all set") << 100 << -1 << 0 << 100 << true;
    QTest::newRow("cleared inside a whole byte") << 100 << 43 << 3 << 97 << false;
    QTest::newRow("cleared in the head bits") << 100 << 5 << 3 << 97 << false;
    QTest::newRow("cleared in the tail bits") << 100 << 95 << 3 << 97 << false;
    QTest::newRow("cleared before the range") << 100 << 2 << 3 << 97 << true;
    QTest::newRow("cleared at the range's end") << 100 << 97 << 3 << 97 << true;
    // Samples past the bits, or a channel without bits, have a value.
    QTest::newRow("past the bits") << 10 << 4 << 10 << 50 << true;
    QTest::newRow("no bits") << 0 << -1 << 0 << 50 << true;
    // Bit 4 is cleared and the range starts there, but it holds no sample, so the answer is still
    // true.
    QTest::newRow("empty range") << 10 << 4 << 4 << 4 << true;
}

void TestTraceGeometry::allValid()
{
    QFETCH(int, size);
    QFETCH(int, cleared);
    QFETCH(int, first);
    QFETCH(int, end);
    QFETCH(bool, expected);
    QBitArray valid(size, true);
    // With -1 nothing is cleared; clearBit needs an index inside the array.
    if (cleared >= 0)
        valid.clearBit(cleared);
    QCOMPARE(TraceGeometry::AllValid(valid, first, end), expected);
}

// The test class is declared in this source file, not in a header, so moc's output for it has to
// be included here, after the class.
QUILL_TEST_MAIN(TestTraceGeometry)
#include "tst_tracegeometry.moc"
