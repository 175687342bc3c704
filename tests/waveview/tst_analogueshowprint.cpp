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
};

namespace {

const QColor kWhite(255, 255, 255);

// Channels Ua (phase 1), Ub (phase 0), each its own group, band height 60,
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

    // Colours from the display block, also for the channel without phase.
    const int y0 = PageY(*record, 0, 30);
    const int y1 = PageY(*record, 1, 30);
    const int y2 = PageY(*record, 2, 90);
    for (int x : {0, 50, 198}) {
        QCOMPARE(At(page, x, y0), QColor(10, 120, 30));
        QCOMPARE(At(page, x, y1), QColor(0, 0, 250));
        QCOMPARE(At(page, x, y2), QColor(200, 100, 0));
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
    QCOMPARE(At(page, 50, y0), QColor(10, 120, 30));
    QCOMPARE(At(page, 108, y0), QColor(10, 120, 30)); // sample 49, record x 98
    QCOMPARE(At(page, 49, y0), kWhite);
    QCOMPARE(At(page, 110, y0), kWhite);
    // Each x shows the sample drawn there.
    record->m_analogs[0].m_raw[25] = -800; // x 50
    const QImage spiked = Page(pane, QRect(40, 0, 60, 240), QPoint(10, 5), true);
    const int spike = 30 - int(std::trunc(record->m_showAttr.m_anaScale[0] * -800 / 100)) + 5;
    QCOMPARE(At(spiked, 60, spike), QColor(10, 120, 30));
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

QUILL_TEST_MAIN(TestAnalogueShowPrint)
#include "tst_analogueshowprint.moc"
