#include <QPainter>
#include <QtTest>
#include <cmath>

#include "canalogueshow.h"
#include "cwavetoolenv.h"
#include "quilltest.h"
#include "waveviewfixture.h"

// The analogue page piece: extent, colour and black-and-white pages by
// pixels, unprinted bands, marks, clip and offset.
class TestAnalogueShowPrint : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void printRect_data();
    void printRect();
    void colourPage();
    void blackAndWhitePage();
    void clipAndOffset();
    void marksPrintedWithoutShowLabel();
    void thinnedPageEqualsPlain();
    void widePenPageMatchesPlainStrokes_data();
    void widePenPageMatchesPlainStrokes();
};

namespace {

const QColor kWhite(255, 255, 255);

// Channels Ua (phase 1), Ub (phase 0), Uc (phase 3), each its own group, band height 60,
// raw value v(channel, sample), scale 60 x 45 / 1000.
std::unique_ptr<CComtradeFile> PageRecord(int samples = 100)
{
    auto record = Fixture::Record({"Ua", "Ub", "Uc"}, {}, samples);
    for (int j = 0; j < 3; ++j) {
        CAnaChannel& channel = record->m_analogs[j];
        channel.m_raw = QVector<int>(samples, 500 - 300 * j);
        record->m_showAttr.m_anaHeight[j] = 60.0;
        record->m_showAttr.m_anaScale[j] = 60.0 * 45.0 / 1000.0;
        record->m_showAttr.m_anaPrinted[j] = 1;
    }
    record->m_analogs[0].m_phaseNo = 1;
    record->m_analogs[2].m_phaseNo = 3;
    // Colours of the display block that the page does not follow: a trace
    // prints in its screen colour.
    record->m_showAttr.m_anaColor[0] = QColor(10, 120, 30);
    record->m_showAttr.m_anaColor[1] = QColor(0, 0, 250);
    record->m_showAttr.m_anaColor[2] = QColor(200, 100, 0);
    return record;
}

int PageY(const CComtradeFile& record, int j, int baseline)
{
    const CWaveShowAttr& a = record.m_showAttr;
    const double v = record.m_analogs.at(j).m_raw.at(0);
    return baseline - int(std::trunc(a.m_anaScale[j] * v / 100 * a.m_anaZoom));
}

QImage Page(CAnalogueShow& pane, const QRect& clip, const QPoint& offset, bool colour,
            const QSize& size = QSize(300, 240))
{
    QImage page(size, QImage::Format_RGB32);
    page.fill(kWhite);
    QPainter painter(&page);
    const QPen before(QColor(1, 2, 3));
    painter.setPen(before);
    pane.Print(&painter, clip, offset, colour);
    // The piece leaves the painter's pen as it found it.
    if (painter.pen() != before)
        qFatal("pen not restored");
    return page;
}

QColor At(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

// Pixels of a that differ from b and have no pixel of their own colour in b
// within one pixel: more than a one-pixel shift of an edge.
int FarDifferences(const QImage& a, const QImage& b)
{
    int far = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb c = a.pixel(x, y);
            if (c == b.pixel(x, y))
                continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy) {
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const QPoint p(x + dx, y + dy);
                    near = b.rect().contains(p) && b.pixel(p) == c;
                }
            }
            far += near ? 0 : 1;
        }
    }
    return far;
}

int Differences(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

int Ink(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += QColor(image.pixel(x, y)) != kWhite;
    return n;
}

} // namespace

void TestAnalogueShowPrint::init()
{
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_showLabel = false;
    env->m_showGrid = false;
    env->m_gridColor = QColor(0, 160, 160);
    env->m_labelFrameColor = QColor(20, 20, 140);
    env->m_labelBackColor = QColor(250, 250, 200);
    env->m_labelConnectColor = QColor(90, 60, 30);
}

void TestAnalogueShowPrint::printRect_data()
{
    QTest::addColumn<double>("middleHeight");
    QTest::addColumn<bool>("middlePrinted");
    QTest::addColumn<int>("height");
    QTest::newRow("all") << 60.0 << true << 180;
    QTest::newRow("12.5 gives 18") << 12.5 << true << 138;
    QTest::newRow("unprinted band takes no space") << 60.0 << false << 120;
}

void TestAnalogueShowPrint::printRect()
{
    QFETCH(double, middleHeight);
    QFETCH(bool, middlePrinted);
    QFETCH(int, height);
    auto record = PageRecord();
    record->m_showAttr.m_anaHeight[1] = middleHeight;
    record->m_showAttr.m_anaPrinted[1] = middlePrinted ? 1 : 0;
    CAnalogueShow pane;
    pane.SetWaveFile(record.get());
    QCOMPARE(pane.GetPrintRect(), QRect(0, 0, 200, height));

    record->m_rateCount = 0;
    QCOMPARE(pane.GetPrintRect(), QRect(0, 0, 0, 0));
}

void TestAnalogueShowPrint::colourPage()
{
    auto record = PageRecord();
    // Two channels in one band advance the page by one band height.
    record->m_showAttr.m_anaGroup[1] = 0;
    CWaveToolEnv::GetInstance()->m_showGrid = true;
    CAnalogueShow pane;
    pane.SetWaveFile(record.get());
    QCOMPARE(pane.GetPrintRect().height(), 120);
    const QImage page = Page(pane, QRect(0, 0, 300, 240), QPoint(), true);

    // The screen's colours: phase A red, phase C yellow, the channel
    // without phase in the display block's colour of such channels.
    const int y0 = PageY(*record, 0, 30);
    const int y1 = PageY(*record, 1, 30);
    const int y2 = PageY(*record, 2, 90);
    for (int x : {0, 50, 198}) {
        QCOMPARE(At(page, x, y0), QColor(200, 0, 0));
        QCOMPARE(At(page, x, y1), record->m_showAttr.m_markColor);
        QCOMPARE(At(page, x, y2), QColor(200, 200, 0));
    }
    // Nothing right of the record.
    QCOMPARE(At(page, 205, y0), kWhite);
    // Grid: dotted baselines in the grid colour.
    int grid = 0;
    for (int x = 0; x < 200; ++x)
        grid += At(page, x, 90) == QColor(0, 160, 160);
    QVERIFY(grid > 20 && grid < 200);
}

void TestAnalogueShowPrint::blackAndWhitePage()
{
    auto record = PageRecord();
    record->m_showAttr.m_anaPrinted[0] = 0; // first band takes no space
    CWaveToolEnv::GetInstance()->m_showGrid = true;
    CAnalogueShow pane;
    pane.SetWaveFile(record.get());
    const QImage page = Page(pane, QRect(0, 0, 300, 240), QPoint(), false);
    const int y1 = PageY(*record, 1, 30);
    const int y2 = PageY(*record, 2, 90);
    for (int x : {0, 50, 198}) {
        QCOMPARE(At(page, x, y1), QColor(0, 0, 0));
        QCOMPARE(At(page, x, y2), QColor(0, 0, 0));
    }
    // Only the two printed bands: nothing below 120 but white.
    for (int y = 120; y < 240; ++y)
        QCOMPARE(At(page, 50, y), kWhite);
    // Grid light grey, only black, white and grey on the page.
    int grey = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 300; ++x) {
            const QColor c = At(page, x, y);
            QVERIFY(c == kWhite || c == QColor(0, 0, 0) || c == QColor(Qt::lightGray));
            grey += c == QColor(Qt::lightGray);
        }
    }
    QVERIFY(grey > 0);
}

void TestAnalogueShowPrint::clipAndOffset()
{
    auto record = PageRecord();
    CAnalogueShow pane;
    pane.SetWaveFile(record.get());
    // Record x 40..99 and all bands, moved by (10, 5).
    const QImage page = Page(pane, QRect(40, 0, 60, 240), QPoint(10, 5), true);
    const int y0 = PageY(*record, 0, 30) + 5;
    QCOMPARE(At(page, 50, y0), QColor(200, 0, 0));
    QCOMPARE(At(page, 108, y0), QColor(200, 0, 0)); // sample 49, record x 98
    QCOMPARE(At(page, 49, y0), kWhite);
    QCOMPARE(At(page, 110, y0), kWhite);
    // Each x shows the sample drawn there.
    record->m_analogs[0].m_raw[25] = -800; // x 50
    const QImage spiked = Page(pane, QRect(40, 0, 60, 240), QPoint(10, 5), true);
    const int spike = 30 - int(std::trunc(record->m_showAttr.m_anaScale[0] * -800 / 100)) + 5;
    QCOMPARE(At(spiked, 60, spike), QColor(200, 0, 0));
}

void TestAnalogueShowPrint::marksPrintedWithoutShowLabel()
{
    auto record = PageRecord();
    WAVELABEL mark;
    mark.m_channel = "Ub";
    mark.m_text = QString();
    mark.m_time = 10;
    mark.m_sample = 50;   // x 100
    mark.m_offsetY = 100; // below the anchor
    mark.m_boxSize = QSize(40, 20);
    WAVELABEL atEnd = mark;
    atEnd.m_time = record->SegmentEndTime(0); // maps to no sample: skipped
    atEnd.m_sample = 5;
    record->m_labels = {atEnd, mark};
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    CAnalogueShow pane;
    pane.SetWaveFile(record.get());

    const QImage colour = Page(pane, QRect(0, 0, 300, 240), QPoint(), true);
    QCOMPARE(At(colour, 110, 100), env->m_labelFrameColor);
    QCOMPARE(At(colour, 110, 110), env->m_labelBackColor);
    QCOMPARE(At(colour, 15, 100), kWhite);
    // Connector from the top middle up to the anchor.
    int connector = 0;
    for (int y = 80; y < 100; ++y)
        for (int x = 100; x <= 125; ++x)
            connector += At(colour, x, y) == env->m_labelConnectColor;
    QVERIFY(connector >= 3);

    // Black and white: no outline and no fill.
    const QImage bw = Page(pane, QRect(0, 0, 300, 240), QPoint(), false);
    QCOMPARE(At(bw, 110, 100), kWhite);
    QCOMPARE(At(bw, 110, 110), kWhite);
}

void TestAnalogueShowPrint::thinnedPageEqualsPlain()
{
    const int samples = 20000;
    auto record = PageRecord(samples);
    for (int s = 0; s < samples; ++s)
        record->m_analogs[0].m_raw[s] = int(900 * std::sin(s * 0.003)) + (s * 7919 % 301) - 150;
    record->m_showAttr.m_zoomX = 0.03125;
    CAnalogueShow pane;
    pane.SetWaveFile(record.get());
    const QRect clip(300, 0, 500, 180);
    pane.SetColumnThinning(true);
    const QImage thinned = Page(pane, clip, QPoint(-290, 10), true, QSize(520, 200));
    pane.SetColumnThinning(false);
    const QImage plain = Page(pane, clip, QPoint(-290, 10), true, QSize(520, 200));
    QCOMPARE(thinned, plain);
    QVERIFY(thinned != QImage(QSize(520, 200), QImage::Format_RGB32));
}

void TestAnalogueShowPrint::widePenPageMatchesPlainStrokes_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("scaleX");
    QTest::addColumn<double>("scaleY");
    // A page of 1000 x 600 units on A4 landscape at 300 dots per inch
    // (3508 x 2479 pixels): the trace pen 1 unit wide is 3.5 by 4.1 pixels.
    QTest::newRow("1/32 on the printer") << 1.0 / 32.0 << 3.508 << 2479.0 / 600.0;
    QTest::newRow("1 on the printer") << 1.0 << 3.508 << 2479.0 / 600.0;
    QTest::newRow("1/32 at 2.5") << 1.0 / 32.0 << 2.5 << 2.5;
}

void TestAnalogueShowPrint::widePenPageMatchesPlainStrokes()
{
    QFETCH(double, zoom);
    QFETCH(double, scaleX);
    QFETCH(double, scaleY);
    const int samples = 14000;
    auto record = Fixture::Record({"Ua"}, {}, samples);
    CAnaChannel& channel = record->m_analogs[0];
    channel.m_min = -100000;
    channel.m_max = 100000;
    channel.m_raw.resize(samples);
    // A 50 Hz wave at 1000 Hz with a ripple, so that the columns of 1/32
    // hold 16 samples spanning many rows each.
    for (int s = 0; s < samples; ++s)
        channel.m_raw[s] = int(std::lround(800 * std::sin(2 * M_PI * s / 20.0)
                                           + 60 * std::sin(2 * M_PI * s / 3.0)));
    CWaveShowAttr& attr = record->m_showAttr;
    attr.m_anaHeight[0] = 60.0;
    attr.m_anaScale[0] = 60.0 * 45.0 / 1000.0;
    attr.m_anaPrinted[0] = 1;
    channel.m_phaseNo = 1; // drawn in phase A's red
    attr.m_anaLineWidth[0] = 1;
    attr.m_zoomX = zoom;
    CAnalogueShow pane;
    pane.SetWaveFile(record.get());

    const QRect clip(100, 0, 300, 60);
    const QPoint offset(10, 10);
    const QSize size(qCeil(320 * scaleX), qCeil(80 * scaleY));
    const QTransform scale = QTransform::fromScale(scaleX, scaleY);
    QImage printed(size, QImage::Format_RGB32);
    printed.fill(kWhite);
    {
        QPainter painter(&printed);
        painter.setWorldTransform(scale);
        pane.Print(&painter, clip, offset, true);
    }

    // The plain drawing: a line from every sample to the next in the trace
    // pen, the sample at record x = trunc(l x sample width 2 x time zoom)
    // and at the offset trunc(scale x value / 100 x height factor 1) above
    // the band's baseline (y 30), for the samples whose x lies in the clip.
    // A sample at the point of the one before adds no line: the painter
    // draws a line of no length as a square whose width it scales twice,
    // where the lines to the neighbouring samples already cover the point.
    QImage reference(size, QImage::Format_RGB32);
    reference.fill(kWhite);
    {
        QPainter painter(&reference);
        painter.setWorldTransform(scale);
        painter.setClipRect(clip.translated(offset));
        painter.setPen(QPen(QColor(200, 0, 0), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        QPoint prev;
        bool hasPrev = false;
        for (int l = 0; l < samples; ++l) {
            const int x = int(std::trunc(l * 2.0 * zoom));
            if (x < clip.left() || x > clip.right())
                continue;
            const int y = 30 - int(std::trunc(attr.m_anaScale[0] * channel.m_raw[l] / 100));
            const QPoint p = QPoint(x, y) + offset;
            if (hasPrev && p != prev)
                painter.drawLine(prev, p);
            prev = p;
            hasPrev = true;
        }
    }

    // Tolerance: where the page's pixels differ from the plain drawing's, an
    // edge has moved by one pixel at most (the rasteriser rounds a stroke's
    // edges and a filled rectangle's edges that fall on a pixel's middle
    // differently), and such pixels are at most 2 % of the trace's pixels.
    const int ink = Ink(reference);
    QVERIFY(ink > 5000);
    QCOMPARE(FarDifferences(printed, reference), 0);
    QCOMPARE(FarDifferences(reference, printed), 0);
    const int differing = Differences(printed, reference);
    QVERIFY2(differing * 50 <= ink, qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(ink)));
}

QUILL_TEST_MAIN(TestAnalogueShowPrint)
#include "tst_analogueshowprint.moc"
