// The wave view's printing: the page plan by table, pages written to PDF
// files, one page painted into an image, the page set-up's effect on the
// printed flags, the preview asked for by the set-up dialog, the limits on
// the number of pages and a printer that cannot be opened.

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QtTest>
#include <cmath>
#include <numeric>

#include "canalogueshow.h"
#include "ccomtradefile.h"
#include "cpageshow.h"
#include "cprintpreview.h"
#include "cprintsetupdlg.h"
#include "cwavegraph.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"
#include "pageplan.h"
#include "quilltest.h"
#include "waveviewfixture.h"

namespace {

// The record window is 1000 x 600 page units; margins 20, the name column
// 300, the ruler 30, the foot one line of 16 (the title line): contentW =
// 1000 - 300 - 40 = 660 and contentH = 600 - 60 - 16 - 40 = 484. Four
// analogue bands of 60 (240) and three status rows of 20 (60); 2 pixels a
// sample at time zoom 1.
constexpr int kNameWidth = 300;
constexpr int kBand = 60;
constexpr int kRow = 20;
constexpr int kAnalogs = 4;
constexpr int kStatus = 3;
constexpr int kContentW = 660;
const QStringList kAnalogNames = {"IA", "IB", "UA", "UB"};

std::unique_ptr<CComtradeFile> PrintRecord(int samples, const QStringList& names = kAnalogNames)
{
    auto record = Fixture::Record(names, QVector<bool>(kStatus, true), samples);
    CWaveShowAttr& attr = record->m_showAttr;
    for (int j = 0; j < names.size(); ++j) {
        CAnaChannel& channel = record->m_analogs[j];
        channel.m_min = -100000;
        channel.m_max = 100000;
        channel.m_raw.resize(samples);
        for (int k = 0; k < samples; ++k)
            channel.m_raw[k] = int(std::lround(900 * std::sin(2 * M_PI * k / 20.0 + j)));
        attr.m_anaHeight[j] = kBand;
        attr.m_anaScale[j] = kBand * 45.0 / 1000.0;
    }
    for (int i = 0; i < kStatus; ++i) {
        QByteArray& values = record->m_digitals[i].m_values;
        for (int k = 0; k < samples; ++k)
            values[k] = char((k / (7 + 5 * i)) % 2);
        record->m_digitals[i].m_name = QStringLiteral("K%1").arg(i + 1);
    }
    attr.m_dgtAreaMode = 0;
    attr.m_dgtHeight = kRow;
    return record;
}

// Prefix1, Prefix2, ... PrefixN.
QStringList NumberedNames(const QString& prefix, int n)
{
    QStringList names;
    for (int j = 1; j <= n; ++j)
        names << prefix + QString::number(j);
    return names;
}

// A record window of 1000 x 600 on its own copy of the record.
std::unique_ptr<CWaveGraph> Window(const CComtradeFile& record)
{
    auto graph = std::make_unique<CWaveGraph>();
    graph->resize(1000, 600);
    graph->SetComtradeFile(record);
    graph->show();
    if (!QTest::qWaitForWindowExposed(graph.get()))
        qWarning("record window not exposed");
    return graph;
}

using QuillTest::PdfPages;
using QuillTest::ReadPdf;

bool Near(const QSizeF& size, double w, double h)
{
    return std::abs(size.width() - w) < 2.0 && std::abs(size.height() - h) < 2.0;
}

QPrinter* PdfPrinter(CWaveShow* view, const QString& path)
{
    QPrinter* printer = view->EnsurePrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return printer;
}

// Pixels in the rectangle that are not white.
int Ink(const QImage& image, const QRect& rect)
{
    return QuillTest::CountInk(image, rect);
}

// Page 1 in page units at scale 1, on white, as the preview paints it.
QImage FirstPage(CWaveShow* view)
{
    const PagePlan::Plan plan = view->PrintPlan();
    QImage image(plan.g.pageW, plan.g.pageH, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setBrush(QBrush(view->palette().color(QPalette::WindowText)));
    view->PaintPage(&painter, plan, PagePlan::PageAt(plan, 0, CWaveShow::PageText()));
    return image;
}

// The table's page: 1000 x 600 units, margins 20, name column 300, ruler
// 30, no foot; contentW 660, contentH 600 - 60 - 40 = 500.
PagePlan::Geometry TableGeometry(int waveW, int anaH, int dgtH)
{
    PagePlan::Geometry g;
    g.pageW = 1000;
    g.pageH = 600;
    g.left = g.right = g.top = g.bottom = 20.0;
    g.nameW = kNameWidth;
    g.timeH = 30;
    g.waveW = waveW;
    g.anaH = anaH;
    g.dgtH = dgtH;
    return g;
}

QByteArray Flags(const char* flags, int n)
{
    return QByteArray(flags, n);
}

} // namespace

class TestWavePrint : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pagePlan_data();
    void pagePlan();
    void rowSlices_data();
    void rowSlices();
    void rowsEndBetweenBands_data();
    void rowsEndBetweenBands();
    void pageOffsetsAndTexts();
    void viewDefaults();
    void printsPdfPages_data();
    void printsPdfPages();
    void firstPagePixels_data();
    void firstPagePixels();
    void zonePlanFollowsTheLines();
    void tallRecordPagesCarryTheirBands();
    void colourPageShowsScreenColours_data();
    void colourPageShowsScreenColours();
    void pageKeepsInsideItsFrame();
    void timestampLine_data();
    void timestampLine();
    void setupSetsPrintedFlags_data();
    void setupSetsPrintedFlags();
    void cancelledPreviewChangesNothing();
    void previewShowsEveryPageAndPrints();
    void previewShowsPageOneBeforeRenderingOthers();
    void previewPageTooLarge();
    void tooManyPages_data();
    void tooManyPages();
    void printerThatCannotOpen();
    void failedPrintThenPdfFromTheSetup();
    void pdfWithoutFileAsksForOne_data();
    void pdfWithoutFileAsksForOne();
    void nothingWithoutRecord();

private:
    QuillTest::WorkDir* m_dir = nullptr;
};

void TestWavePrint::init()
{
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_leftMargin = kNameWidth;
    env->m_showGrid = true;
    env->m_showLabel = false;
    env->m_showCompLine = false;
    QuillTest::seam().clear();
    QuillTest::seam().dialogHandler = nullptr;
    m_dir = new QuillTest::WorkDir;
}

void TestWavePrint::cleanup()
{
    QuillTest::seam().dialogHandler = nullptr;
    QuillTest::seam().messageAnswers.clear();
    delete m_dir;
    m_dir = nullptr;
}

void TestWavePrint::pagePlan_data()
{
    QTest::addColumn<int>("waveW");
    QTest::addColumn<int>("anaH");
    QTest::addColumn<int>("dgtH");
    QTest::addColumn<bool>("printAna");
    QTest::addColumn<bool>("printDgt");
    QTest::addColumn<bool>("zone");
    QTest::addColumn<int>("zoneB");
    QTest::addColumn<int>("zoneC");
    QTest::addColumn<double>("sideMargins");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("widths"); // source width of each column

    // contentW 660, contentH 500: columns = ceil(span / 660), rows =
    // ceil(height / 500), each at least 1.
    const QList<int> seven = {660, 660, 660, 660, 660, 660, 660};
    const QList<int> six = {660, 660, 660, 660, 660, 660};
    QTest::newRow("4000 wide") << 4000 << 240 << 60 << true << true << false << 0 << 0 << 20.0
                               << 1 << seven;
    QTest::newRow("3960 wide, exact") << 3960 << 240 << 60 << true << true << false << 0 << 0
                                      << 20.0 << 1 << six;
    QTest::newRow("540 high") << 660 << 480 << 60 << true << true << false << 0 << 0 << 20.0 << 2
                              << QList<int>{660};
    QTest::newRow("1000 high, exact") << 660 << 940 << 60 << true << true << false << 0 << 0
                                      << 20.0 << 2 << QList<int>{660};
    QTest::newRow("1001 high") << 660 << 941 << 60 << true << true << false << 0 << 0
                               << 20.0 << 3 << QList<int>{660};
    QTest::newRow("analogue off") << 660 << 480 << 60 << false << true << false << 0 << 0 << 20.0
                                  << 1 << QList<int>{660};
    QTest::newRow("both off") << 660 << 480 << 60 << false << false << false << 0 << 0 << 20.0
                              << 1 << QList<int>{660};
    QTest::newRow("empty record") << 0 << 0 << 0 << true << true << false << 0 << 0 << 20.0 << 1
                                  << QList<int>{660};
    // The zone reaches 5 pixels beyond each line: 995 .. 2505 is 1510.
    QTest::newRow("zone 1000-2500") << 4000 << 240 << 60 << true << true << true << 1000 << 2500
                                    << 20.0 << 1 << QList<int>{660, 660, 190};
    QTest::newRow("zone lines swapped") << 4000 << 240 << 60 << true << true << true << 2500
                                        << 1000 << 20.0 << 1 << QList<int>{660, 660, 190};
    QTest::newRow("zone 1000-2310, exact") << 4000 << 240 << 60 << true << true << true << 1000
                                           << 2310 << 20.0 << 1 << QList<int>{660, 660};
    // Cut at the traces' right end: 3895 .. 4000.
    QTest::newRow("zone past the end") << 4000 << 240 << 60 << true << true << true << 3900
                                       << 5000 << 20.0 << 1 << QList<int>{105};
    QTest::newRow("zone beyond the end") << 4000 << 240 << 60 << true << true << true << 4100
                                         << 5000 << 20.0 << 1 << QList<int>{0};
    QTest::newRow("zone at the start") << 4000 << 240 << 60 << true << true << true << 0 << 100
                                       << 20.0 << 1 << QList<int>{105};
    // Margins leave no room: contentW falls back to 10.
    QTest::newRow("side margins 400") << 100 << 240 << 60 << true << true << false << 0 << 0
                                      << 400.0 << 1 << QVector<int>(10, 10).toList();
    QTest::newRow("absurd margins") << 30 << 240 << 60 << true << true << false << 0 << 0
                                    << 1e300 << 1 << QList<int>{10, 10, 10};
}

void TestWavePrint::pagePlan()
{
    QFETCH(int, waveW);
    QFETCH(int, anaH);
    QFETCH(int, dgtH);
    QFETCH(bool, printAna);
    QFETCH(bool, printDgt);
    QFETCH(bool, zone);
    QFETCH(int, zoneB);
    QFETCH(int, zoneC);
    QFETCH(double, sideMargins);
    QFETCH(int, rows);
    QFETCH(QList<int>, widths);

    PagePlan::Geometry g = TableGeometry(waveW, anaH, dgtH);
    g.left = g.right = sideMargins;
    g.printAna = printAna;
    g.printDgt = printDgt;
    g.zonePrint = zone;
    g.zoneB = zoneB;
    g.zoneC = zoneC;
    const PagePlan::Plan plan = PagePlan::MakePlan(g);
    QCOMPARE(plan.contentH, 500);
    QCOMPARE(plan.contentW, sideMargins == 20.0 ? kContentW : 10);
    QCOMPARE(plan.rows, rows);
    QCOMPARE(plan.columns, widths.size());
    QCOMPARE(plan.PageCount(), qint64(rows) * widths.size());
    const int left = zone ? std::max(0, std::min(zoneB, zoneC) - 5) : 0;
    for (int j = 0; j < widths.size(); ++j) {
        const PagePlan::Page page = PagePlan::PageAt(plan, j, "Page %1");
        QCOMPARE(page.column, j);
        QCOMPARE(page.sourceW, widths.at(j));
        QCOMPARE(page.sourceX, left + j * plan.contentW);
    }
}

void TestWavePrint::rowSlices_data()
{
    QTest::addColumn<int>("anaH");
    QTest::addColumn<int>("dgtH");
    QTest::addColumn<bool>("printAna");
    // Per row: anaY, anaSlice, anaPart, dgtY, dgtSlice.
    QTest::addColumn<QList<QList<int>>>("expected");

    QTest::newRow("one page") << 240 << 60 << true
                              << QList<QList<int>>{{0, 240, 240, 0, 60}};
    // The analogue part ends on row 0; the status rows start right below
    // it (500 - 480 = 20 of them) and go on on row 1.
    QTest::newRow("analogue ends mid-page") << 480 << 60 << true
                                            << QList<QList<int>>{{0, 480, 480, 0, 20},
                                                                 {480, 0, 0, 20, 40}};
    // The analogue part fills row 0 exactly: the status rows start on row 1.
    QTest::newRow("analogue fills a page") << 500 << 60 << true
                                           << QList<QList<int>>{{0, 500, 0, 0, 0},
                                                                {500, 0, 0, 0, 60}};
    QTest::newRow("two analogue pages") << 960 << 60 << true
                                        << QList<QList<int>>{{0, 500, 0, 0, 0},
                                                             {500, 460, 460, 0, 40},
                                                             {960, 0, 0, 40, 20}};
    QTest::newRow("analogue off") << 480 << 600 << false
                                  << QList<QList<int>>{{0, 0, 0, 0, 500}, {0, 0, 0, 500, 100}};
    QTest::newRow("long status") << 100 << 1000 << true
                                 << QList<QList<int>>{{0, 100, 100, 0, 400},
                                                      {100, 0, 0, 400, 500},
                                                      {100, 0, 0, 900, 100}};
}

void TestWavePrint::rowSlices()
{
    QFETCH(int, anaH);
    QFETCH(int, dgtH);
    QFETCH(bool, printAna);
    QFETCH(QList<QList<int>>, expected);

    PagePlan::Geometry g = TableGeometry(100, anaH, dgtH);
    g.printAna = printAna;
    const PagePlan::Plan plan = PagePlan::MakePlan(g);
    QCOMPARE(plan.rows, expected.size());
    int status = 0;
    for (int i = 0; i < plan.rows; ++i) {
        const PagePlan::Row row = PagePlan::RowAt(plan, i);
        const QList<int> actual = {row.anaY, row.anaSlice, row.anaPart, row.dgtY, row.dgtSlice};
        QCOMPARE(actual, expected.at(i));
        QVERIFY(row.used() <= plan.contentH);
        status += row.dgtSlice;
    }
    // Every status row printed exactly once.
    QCOMPARE(status, dgtH);
}

// Heights of the fifteen bands of the mixed table row (sum 1450).
const QVector<int> kMixedBands = {100, 150, 200, 80, 60, 60, 60, 300, 40, 40, 40, 40, 120, 90, 70};

void TestWavePrint::rowsEndBetweenBands_data()
{
    QTest::addColumn<QVector<int>>("anaBands");
    QTest::addColumn<QVector<int>>("dgtBands");
    // Per row: anaY, anaSlice, anaPart, dgtY, dgtSlice.
    QTest::addColumn<QList<QList<int>>>("expected");

    // contentH 500. Fifteen bands of 60: eight (480) fill row 0, the other
    // seven (420) and the three status rows (60) row 1. Cut at 500 instead,
    // row 0 would end 20 pixels into band 9.
    QTest::newRow("15 bands of 60") << QVector<int>(15, 60) << QVector<int>(3, 20)
                                    << QList<QList<int>>{{0, 480, 0, 0, 0},
                                                         {480, 420, 420, 0, 60}};
    // Band ends 100 250 450 530 590 650 710 1010 1050 1090 1130 1170 1290
    // 1380 1450, then five status rows of 20: rows 0 .. 450 (530 > 500),
    // 450 .. 710 (1010 > 950), 710 .. 1170 (1290 > 1210) and 1170 .. 1450
    // with all the status rows (1550 <= 1670).
    QTest::newRow("15 bands of mixed heights")
        << kMixedBands << QVector<int>(5, 20)
        << QList<QList<int>>{{0, 450, 0, 0, 0},
                             {450, 260, 0, 0, 0},
                             {710, 460, 0, 0, 0},
                             {1170, 280, 280, 0, 100}};
    // A band of 1200 is taller than a page's slice: it alone is cut, at
    // 500 pixel steps from its top (60 .. 560, 560 .. 1060); its rest
    // (200), the last band and the status rows make the last row.
    QTest::newRow("a band taller than a page")
        << QVector<int>{60, 1200, 60} << QVector<int>(3, 20)
        << QList<QList<int>>{{0, 60, 0, 0, 0},
                             {60, 500, 0, 0, 0},
                             {560, 500, 0, 0, 0},
                             {1060, 260, 260, 0, 60}};
    // Status rows of 25 under a band of 440: two fit (490); the third
    // (515) starts row 1, which holds the other three.
    QTest::newRow("status rows kept whole")
        << QVector<int>{440} << QVector<int>(5, 25)
        << QList<QList<int>>{{0, 440, 440, 0, 50}, {440, 0, 0, 50, 75}};
}

void TestWavePrint::rowsEndBetweenBands()
{
    QFETCH(QVector<int>, anaBands);
    QFETCH(QVector<int>, dgtBands);
    QFETCH(QList<QList<int>>, expected);

    const int anaH = std::accumulate(anaBands.cbegin(), anaBands.cend(), 0);
    const int dgtH = std::accumulate(dgtBands.cbegin(), dgtBands.cend(), 0);
    PagePlan::Geometry g = TableGeometry(4000, anaH, dgtH);
    g.anaBands = anaBands;
    g.dgtBands = dgtBands;
    const PagePlan::Plan plan = PagePlan::MakePlan(g);
    QCOMPARE(plan.contentH, 500);
    QCOMPARE(plan.rows, expected.size());
    QCOMPARE(plan.PageCount(), qint64(expected.size()) * 7);

    // The bands one below the other (analogue, then status) and the rows
    // of pages the same way: [top, bottom).
    QVector<QPair<int, int>> bands;
    int y = 0;
    for (int h : anaBands + dgtBands) {
        bands.append({y, y + h});
        y += h;
    }
    QVector<QPair<int, int>> rows;
    y = 0;
    for (int i = 0; i < plan.rows; ++i) {
        const PagePlan::Row row = PagePlan::RowAt(plan, i);
        const QList<int> actual = {row.anaY, row.anaSlice, row.anaPart, row.dgtY, row.dgtSlice};
        QCOMPARE(actual, expected.at(i));
        QVERIFY(row.used() <= plan.contentH);
        rows.append({y, y + row.used()});
        y += row.used();
    }
    QCOMPARE(y, anaH + dgtH);
    // Every band lies whole on exactly one row, unless it is taller than a
    // row: then the rows it spans lie inside it, but for the first and the
    // last, which start or end at its own ends.
    for (const auto& band : bands) {
        int holding = 0;
        for (const auto& row : rows) {
            if (row.first <= band.first && band.second <= row.second)
                ++holding;
            else if (row.first < band.second && band.first < row.second)
                QVERIFY2(band.second - band.first > plan.contentH,
                         qPrintable(QStringLiteral("band %1 .. %2 cut by row %3 .. %4")
                                        .arg(band.first)
                                        .arg(band.second)
                                        .arg(row.first)
                                        .arg(row.second)));
        }
        QCOMPARE(holding, band.second - band.first > plan.contentH ? 0 : 1);
    }
}

void TestWavePrint::pageOffsetsAndTexts()
{
    const PagePlan::Geometry g = TableGeometry(4000, 480, 60);
    const PagePlan::Plan plan = PagePlan::MakePlan(g);
    QCOMPARE(plan.PageCount(), qint64(14));
    // Row 1, column 1: the status rows 20 .. 60 of the second row of pages.
    const PagePlan::Page page = PagePlan::PageAt(plan, 8, "Page %1");
    QCOMPARE(page.row, 1);
    QCOMPARE(page.column, 1);
    QCOMPARE(page.text, QStringLiteral("Page 9"));
    QCOMPARE(page.sourceX, 660);
    // dx = nameW + left - source left.
    QCOMPARE(page.dx, 300 + 20 - 660);
    // Traces below the upper ruler band: y = timeH + top - slice top.
    QCOMPARE(page.axisAt, QPoint(20, 30 + 20 - 480));
    QCOMPARE(page.analogAt, QPoint(-340, 30 + 20 - 480));
    QCOMPARE(page.namesAt, QPoint(20, 0 + 30 + 20 - 20));
    QCOMPARE(page.statusAt, QPoint(-340, 0 + 30 + 20 - 20));
    QCOMPARE(page.upperRulerAt, QPoint(-340, 20));
    QCOMPARE(page.lowerRulerAt, QPoint(-340, 30 + 40 + 20));
    // Row 0: the status slice sits right under the 480 analogue pixels.
    const PagePlan::Page first = PagePlan::PageAt(plan, 0, "Page %1");
    QCOMPARE(first.text, QStringLiteral("Page 1"));
    QCOMPARE(first.namesAt, QPoint(20, 480 + 30 + 20 - 0));
    QCOMPARE(first.lowerRulerAt.y(), 30 + 500 + 20);
    QCOMPARE(PagePlan::PageAt(plan, 13, "Page %1").text, QStringLiteral("Page 14"));
}

void TestWavePrint::viewDefaults()
{
    CWaveShow view;
    const PRINTPARAM& p = view.m_printParam;
    QCOMPARE(p.m_leftMargin, 20.0);
    QCOMPARE(p.m_topMargin, 20.0);
    QCOMPARE(p.m_rightMargin, 20.0);
    QCOMPARE(p.m_bottomMargin, 20.0);
    QVERIFY(p.m_fullColour && !p.m_zonePrint && p.m_printAna && p.m_printDgt);
    QVERIFY(p.m_timeScale && p.m_nameZone && p.m_title && !p.m_timestamp && p.m_landscape);
    QVERIFY(p.m_anaNames.isEmpty() && p.m_dgtNames.isEmpty());
    QPrinter* printer = view.EnsurePrinter();
    QVERIFY(printer);
    QCOMPARE(view.EnsurePrinter(), printer);
    // The view's own size without a parent.
    view.resize(700, 500);
    QCOMPARE(view.PageUnits(), QSize(700, 500));
}

void TestWavePrint::printsPdfPages_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("pages");
    // 2 pixels a sample: 1980 samples are 3960 = 6 x 660 pixels; one more
    // sample needs a seventh column. One row: 300 <= 510.
    QTest::newRow("landscape") << 1980 << true << 6;
    QTest::newRow("portrait") << 1980 << false << 6;
    QTest::newRow("one sample more") << 1981 << true << 7;
}

void TestWavePrint::printsPdfPages()
{
    QFETCH(int, samples);
    QFETCH(bool, landscape);
    QFETCH(int, pages);

    auto record = PrintRecord(samples);
    auto graph = Window(*record);
    CWaveShow* view = graph->WaveShow();
    QCOMPARE(view->PageUnits(), QSize(1000, 600));
    view->m_printParam.m_landscape = landscape;
    const QString path = m_dir->filePath("pages.pdf");
    PdfPrinter(view, path);
    graph->Print();
    QVERIFY(QuillTest::seam().messages.isEmpty());

    const PdfPages pdf = ReadPdf(path);
    QCOMPARE(pdf.count, pages);
    QCOMPARE(pdf.boxes.size(), pages);
    for (const QSizeF& box : pdf.boxes)
        QVERIFY2(landscape ? Near(box, 842, 595) : Near(box, 595, 842),
                 qPrintable(QString("%1 x %2").arg(box.width()).arg(box.height())));
    QCOMPARE(view->EnsurePrinter()->pageLayout().pageSize().id(), QPageSize::A4);
}

void TestWavePrint::firstPagePixels_data()
{
    QTest::addColumn<bool>("title");
    QTest::addColumn<bool>("timeScale");
    QTest::addColumn<bool>("colour");
    QTest::newRow("title") << true << true << true;
    QTest::newRow("no title") << false << true << true;
    QTest::newRow("no time scale") << true << false << true;
    QTest::newRow("black and white") << true << true << false;
}

void TestWavePrint::firstPagePixels()
{
    QFETCH(bool, title);
    QFETCH(bool, timeScale);
    QFETCH(bool, colour);

    auto record = PrintRecord(1980);
    auto graph = Window(*record);
    CWaveShow* view = graph->WaveShow();
    view->m_printParam.m_title = title;
    view->m_printParam.m_timeScale = timeScale;
    view->m_printParam.m_fullColour = colour;
    const QImage page = FirstPage(view);
    QCOMPARE(page.size(), QSize(1000, 600));

    // The left and top margins stay white.
    QCOMPARE(Ink(page, QRect(0, 0, 20, 600)), 0);
    QCOMPARE(Ink(page, QRect(0, 0, 1000, 20)), 0);
    // Ruler ticks above the traces (y 20 .. 50) and below them: 300 band
    // pixels, so the lower ruler is at 30 + 300 + 20 = 350 .. 380.
    // (The title's line at x = 20 + 300 reaches down to y 350.)
    const QRect upper(321, 20, 659, 30);
    const QRect lower(321, 350, 659, 30);
    QCOMPARE(Ink(page, upper) > 0, timeScale);
    QCOMPARE(Ink(page, lower) > 0, timeScale);
    // The traces between the rulers, the names left of them.
    QVERIFY(Ink(page, QRect(320, 50, 660, 300)) > 0);
    QVERIFY(Ink(page, QRect(22, 50, 296, 300)) > 0);
    // The foot, a line of 16 at the bottom of the frame (564 .. 580),
    // carries the path and the page number only with the title.
    QCOMPARE(Ink(page, QRect(20, 564, 960, 16)) > 0, title);
    // Nothing between the lower ruler and the foot, nor in the bottom
    // margin.
    QCOMPARE(Ink(page, QRect(0, 381, 1000, 564 - 381)), 0);
    QCOMPARE(Ink(page, QRect(0, 580, 1000, 20)), 0);
    // The right margin.
    QCOMPARE(Ink(page, QRect(980, 0, 20, 580)), 0);
    // The names and traces between the rulers in their channels' colours,
    // or only greys. (The rulers keep their own colours.)
    int coloured = 0;
    for (int y = 50; y < 350; ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c(page.pixel(x, y));
            coloured += c.red() != c.green() || c.green() != c.blue();
        }
    QCOMPARE(coloured > 0, colour);
}

void TestWavePrint::zonePlanFollowsTheLines()
{
    auto record = PrintRecord(1980);
    auto graph = Window(*record);
    CWaveShow* view = graph->WaveShow();
    CComtradeFile& own = graph->Record();
    own.m_showAttr.m_lineBTime = 100.0;
    own.m_showAttr.m_lineCTime = 1200.0;
    view->m_printParam.m_zonePrint = true;
    const PagePlan::Plan plan = view->PrintPlan();
    const int xB = own.TimeToX(100.0);
    const int xC = own.TimeToX(1200.0);
    QVERIFY(xC > xB + kContentW);
    QCOMPARE(plan.sourceLeft, xB - 5);
    QCOMPARE(plan.span, xC - xB + 10);
    QCOMPARE(plan.columns, int(std::ceil((xC - xB + 10) / double(kContentW))));
}

void TestWavePrint::tallRecordPagesCarryTheirBands()
{
    // Twenty analogue bands of 60 (1200) and three status rows of 20,
    // contentH 484: eight bands (480) fit on a row of pages, so the rows
    // hold 0 .. 480, 480 .. 960 and 960 .. 1200 with the status rows. The
    // second row of pages holds bands 8 .. 15 whole at page y 50 .. 530:
    // band 8 (480 .. 540, baseline 510, page 80) at the top, band 15 (900
    // .. 960, baseline 930, page 500) the last. Each trace swings 900 x
    // 2.7 / 100 = 24 units about its baseline.
    auto record = PrintRecord(1980, NumberedNames(QStringLiteral("U"), 20));
    auto graph = Window(*record);
    CWaveShow* view = graph->WaveShow();
    const PagePlan::Plan plan = view->PrintPlan();
    QCOMPARE(plan.contentH, 484);
    QCOMPARE(plan.rows, 3);
    const PagePlan::Page second = PagePlan::PageAt(plan, plan.columns, CWaveShow::PageText());
    QCOMPARE(second.slices.anaY, 480);
    QCOMPARE(second.slices.anaSlice, 480);
    QImage page(plan.g.pageW, plan.g.pageH, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        view->PaintPage(&painter, plan, second);
    }
    const QRect traces(321, 0, 659, 600);
    QVERIFY(Ink(page, QRect(traces.left(), 56, traces.width(), 49)) > 0);
    QVERIFY(Ink(page, QRect(traces.left(), 476, traces.width(), 49)) > 0);
    // Above band 8's trace nothing of band 7, and between band 14's trace
    // (440 +- 24) and band 15's the empty gap: each sits at its own place.
    QCOMPARE(Ink(page, QRect(traces.left() + 1, 50, traces.width() - 2, 5)), 0);
    QCOMPARE(Ink(page, QRect(traces.left() + 1, 466, traces.width() - 2, 9)), 0);
}

void TestWavePrint::colourPageShowsScreenColours_data()
{
    QTest::addColumn<bool>("colour");
    QTest::newRow("full colour") << true;
    QTest::newRow("black and white") << false;
}

void TestWavePrint::colourPageShowsScreenColours()
{
    // Ua, Ub, Uc, 3U0, Ia (phases A, B, C, none, A): Ia is the fifth
    // channel, whose colour in the display block (by index, 4 % 3) is
    // phase B's green, while the screen draws it in phase A's red. Its band
    // is the fifth: page y 50 + 240 .. 50 + 300, traces from x 320.
    auto record = PrintRecord(1980, {"Ua", "Ub", "Uc", "3U0", "Ia"});
    const int phases[5] = {1, 2, 3, 0, 1};
    for (int j = 0; j < 5; ++j)
        record->m_analogs[j].m_phaseNo = phases[j];
    QCOMPARE(record->m_showAttr.m_anaColor[4], QColor(0, 200, 0));
    auto graph = Window(*record);
    CWaveShow* view = graph->WaveShow();
    const QColor red(200, 0, 0);
    const QColor green(0, 200, 0);
    const auto count = [](const QImage& image, const QRect& rect, const QColor& c) {
        int n = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                n += image.pixelColor(x, y) == c;
        return n;
    };
    // On screen (bands from the pane's top): Ia in red.
    const QImage screen = view->AnalogueShow()->grab().toImage();
    const QRect onScreen(0, 241, screen.width(), 58);
    QVERIFY(count(screen, onScreen, red) > 0);
    QCOMPARE(count(screen, onScreen, green), 0);

    QFETCH(bool, colour);
    view->m_printParam.m_fullColour = colour;
    const QImage page = FirstPage(view);
    const QRect band(321, 291, 658, 58);
    if (colour) {
        QVERIFY(count(page, band, red) > 100);
        QCOMPARE(count(page, band, green), 0);
    } else {
        // Black and white stays so: only greys.
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x) {
                const QColor c = page.pixelColor(x, y);
                QVERIFY(c.red() == c.green() && c.green() == c.blue());
            }
        QVERIFY(count(page, band, QColor(Qt::black)) > 100);
    }
}

void TestWavePrint::pageKeepsInsideItsFrame()
{
    // Fifteen analogue bands of 60 (900) and three status rows: three rows
    // of pages (contentH 600 - 60 - 2 x 16 - 40 = 468 with title and
    // timestamp), cut between the bands: seven bands (420) on each of the
    // first two rows, the last band and the status rows on the third. On
    // every page the name column, traces, rulers and foot stay inside the
    // margins; under the traces' band (page y 50 + used) come the lower
    // ruler (30) and the foot (32), and no band's name runs into them. The
    // page is painted onto a taller picture, as a printer's page rectangle
    // lies inside the sheet: nothing may land below the foot, where the
    // sheet's own margin is.
    auto record = PrintRecord(1980, NumberedNames(QStringLiteral("Channel"), 15));
    auto graph = Window(*record);
    CWaveShow* view = graph->WaveShow();
    view->m_printParam.m_timestamp = true;
    const PagePlan::Plan plan = view->PrintPlan();
    QCOMPARE(plan.contentH, 468);
    QCOMPARE(plan.rows, 3);
    const QList<int> used = {420, 420, 120};
    const QRect traces(321, 0, 659, 600);
    for (int row = 0; row < plan.rows; ++row) {
        const PagePlan::Page p = PagePlan::PageAt(plan, row * plan.columns, CWaveShow::PageText());
        QCOMPARE(p.slices.anaY, 420 * row);
        QCOMPARE(p.slices.used(), used.at(row));
        QImage page(plan.g.pageW, plan.g.pageH + 200, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            painter.setBrush(QBrush(view->palette().color(QPalette::WindowText)));
            view->PaintPage(&painter, plan, p);
        }
        const int below = 50 + p.slices.used();
        // The margins stay white.
        QCOMPARE(Ink(page, QRect(0, 0, 20, 600)), 0);
        QCOMPARE(Ink(page, QRect(980, 0, 20, 600)), 0);
        QCOMPARE(Ink(page, QRect(0, 0, 1000, 20)), 0);
        QCOMPARE(Ink(page, QRect(0, 580, 1000, 220)), 0);
        // Nothing of the name column under the traces' band, in the lower
        // ruler's band (whose labels start at x 310) or down to the foot.
        QCOMPARE(Ink(page, QRect(22, below + 1, 280, 548 - below - 1)), 0);
        // The foot's two lines hold text.
        QVERIFY(Ink(page, QRect(20, 548, 960, 16)) > 0);
        QVERIFY(Ink(page, QRect(20, 564, 960, 16)) > 0);
        if (row == 2)
            continue;
        // The first band's trace (baseline 30 below the slice's top, +- 24)
        // whole at the top, with nothing of the band above it; the last
        // whole band's trace (baseline 390, page 440) and below it, down to
        // the lower ruler, no ink: the top of the next band (its peaks, 6
        // below the slice's end) is left for the next page. Under the lower
        // ruler, down to the foot, no trace either.
        QCOMPARE(Ink(page, QRect(traces.left() + 1, 50, traces.width() - 2, 5)), 0);
        QVERIFY(Ink(page, QRect(traces.left(), 56, traces.width(), 49)) > 0);
        QVERIFY(Ink(page, QRect(traces.left(), 416, traces.width(), 49)) > 0);
        QCOMPARE(Ink(page, QRect(traces.left() + 1, 465, traces.width() - 2, below - 465)), 0);
        QCOMPARE(Ink(page, QRect(traces.left() + 1, below + 30, traces.width() - 2,
                                 548 - below - 30)),
                 0);
    }
}

void TestWavePrint::timestampLine_data()
{
    QTest::addColumn<bool>("timestamp");
    QTest::newRow("checked") << true;
    QTest::newRow("unchecked") << false;
}

void TestWavePrint::timestampLine()
{
    QFETCH(bool, timestamp);
    auto record = PrintRecord(1980);
    record->m_stationName = QStringLiteral("Eastfield 110kV");
    record->m_folder = QStringLiteral("work/");
    record->m_baseName = QStringLiteral("f3_feeder");
    record->m_firstSampleTime = QDateTime(QDate(2024, 3, 15), QTime(14, 22, 7, 350), Qt::UTC);
    record->m_triggerTime = QDateTime(QDate(2024, 3, 15), QTime(14, 22, 7, 450), Qt::UTC);
    auto graph = Window(*record);
    CWaveShow* view = graph->WaveShow();
    view->m_printParam.m_timestamp = timestamp;
    QCOMPARE(view->PageTimestampText(),
             QStringLiteral("Station: Eastfield 110kV   Record: f3_feeder   "
                            "Start: 2024-03-15 14:22:07.350   Trigger: 2024-03-15 14:22:07.450"));
    // The title line's path: one separator, the system's.
    QCOMPARE(view->PagePathText(), QDir::toNativeSeparators(QStringLiteral("work/f3_feeder")));

    // The foot: the timestamp line (548 .. 564) above the title line (564
    // .. 580) when checked; the title line alone otherwise, and the traces
    // one line taller (contentH 468 or 484).
    const PagePlan::Plan plan = view->PrintPlan();
    QCOMPARE(plan.contentH, timestamp ? 468 : 484);
    const QImage page = FirstPage(view);
    QCOMPARE(Ink(page, QRect(20, 548, 960, 16)) > 0, timestamp);
    QVERIFY(Ink(page, QRect(20, 564, 960, 16)) > 0);
}

void TestWavePrint::setupSetsPrintedFlags_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("anaFlags");
    QTest::addColumn<QByteArray>("dgtFlags");

    const QByteArray all4("\1\1\1\1", 4);
    const QByteArray all3("\1\1\1", 3);
    QTest::newRow("deselect IB, OK") << "deselect 1,ok" << int(QDialog::Accepted)
                                     << QByteArray("\1\0\1\1", 4) << all3;
    // Row 3 is "ia": deselecting it leaves "IA" printed, and the reverse.
    QTest::newRow("deselect ia, OK") << "deselect 3,ok" << int(QDialog::Accepted)
                                     << QByteArray("\1\1\1\0", 4) << all3;
    QTest::newRow("deselect IA, OK") << "deselect 0,ok" << int(QDialog::Accepted)
                                     << QByteArray("\0\1\1\1", 4) << all3;
    QTest::newRow("analogue off, OK") << "untick analogue,ok" << int(QDialog::Accepted)
                                      << QByteArray(4, '\0') << all3;
    QTest::newRow("deselect IB, Cancel") << "deselect 1,cancel" << int(QDialog::Rejected) << all4
                                         << all3;
    QTest::newRow("portrait, OK") << "portrait,ok" << int(QDialog::Accepted) << all4 << all3;
}

void TestWavePrint::setupSetsPrintedFlags()
{
    QFETCH(QString, steps);
    QFETCH(int, result);
    QFETCH(QByteArray, anaFlags);
    QFETCH(QByteArray, dgtFlags);

    auto record = PrintRecord(100);
    // Two channels that differ only in letter case are different names.
    record->m_analogs[3].m_name = QStringLiteral("ia");
    auto graph = Window(*record);
    CWaveShow* view = graph->WaveShow();
    CWaveShowAttr& attr = graph->Record().m_showAttr;
    QPointer<CPrintsetupDlg> seen;
    QuillTest::seam().dialogHandler = [&](QDialog* dialog) {
        auto* setup = qobject_cast<CPrintsetupDlg*>(dialog);
        if (!setup)
            return int(QDialog::Rejected);
        seen = setup;
        [&] {
            QCOMPARE(setup->parent(), view);
            QCOMPARE(setup->m_waveFile, &graph->Record());
            QCOMPARE(setup->m_printer, view->EnsurePrinter());
            QVERIFY(!setup->m_pixmap.isNull());
        }();
        for (const QString& step : steps.split(',')) {
            if (step.startsWith("deselect "))
                setup->m_listAna->item(step.mid(9).toInt())->setSelected(false);
            else if (step == "untick analogue")
                setup->m_checkAna->click();
            else if (step == "portrait")
                setup->m_radioShu->click();
            else if (step == "ok")
                setup->buttonOk->click();
            else if (step == "cancel")
                setup->buttonCancel->click();
        }
        return setup->result();
    };
    const PRINTPARAM before = view->m_printParam;
    const QPageLayout::Orientation orientationBefore =
        view->EnsurePrinter()->pageLayout().orientation();
    graph->PrintSetup();
    QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"CPrintsetupDlg"});
    // The dialog is destroyed after its run.
    QVERIFY(seen.isNull());
    QCOMPARE(Flags(attr.m_anaPrinted, kAnalogs), anaFlags);
    QCOMPARE(Flags(attr.m_dgtPrinted, kStatus), dgtFlags);
    if (result == QDialog::Accepted)
        QCOMPARE(attr.m_anaPrinted[kAnalogs], char(0));
    const bool portrait = steps.contains("portrait");
    if (result == QDialog::Rejected) {
        QCOMPARE(view->m_printParam.m_anaNames, before.m_anaNames);
        QCOMPARE(view->EnsurePrinter()->pageLayout().orientation(), orientationBefore);
    } else {
        QCOMPARE(view->EnsurePrinter()->pageLayout().orientation(),
                 portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
        QCOMPARE(view->m_printParam.m_landscape, !portrait);
        QCOMPARE(view->m_printParam.m_printAna, !steps.contains("untick analogue"));
    }
    // Nothing was printed or previewed.
    QVERIFY(QuillTest::seam().messages.isEmpty());
}

void TestWavePrint::cancelledPreviewChangesNothing()
{
    auto record = PrintRecord(1980);
    auto graph = Window(*record);
    CWaveShow* view = graph->WaveShow();
    CWaveShowAttr& attr = graph->Record().m_showAttr;
    QPrinter* printer = view->EnsurePrinter();
    printer->setPageOrientation(QPageLayout::Portrait);
    view->m_printParam.m_landscape = false;
    view->m_printParam.m_leftMargin = 33.0;
    attr.m_dgtPrinted[2] = 0;
    const QByteArray anaBefore = Flags(attr.m_anaPrinted, CWaveShowAttr::MaxChannels);
    const QByteArray dgtBefore = Flags(attr.m_dgtPrinted, CWaveShowAttr::MaxChannels);

    int previews = 0;
    QuillTest::seam().dialogHandler = [&](QDialog* dialog) {
        if (auto* preview = qobject_cast<CPrintPreview*>(dialog)) {
            ++previews;
            [&] {
                // Over the set-up dialog, with its settings: only IA, in
                // landscape, margin 20.
                QVERIFY(qobject_cast<CPrintsetupDlg*>(preview->parent()));
                QCOMPARE(Flags(attr.m_anaPrinted, kAnalogs), QByteArray("\1\0\0\0", 4));
                QCOMPARE(printer->pageLayout().orientation(), QPageLayout::Landscape);
                QCOMPARE(view->m_printParam.m_leftMargin, 20.0);
                QCOMPARE(preview->PageShow()->PageCount(), 6);
            }();
            return int(QDialog::Rejected);
        }
        auto* setup = qobject_cast<CPrintsetupDlg*>(dialog);
        if (!setup)
            return int(QDialog::Rejected);
        for (int row : {1, 2, 3})
            setup->m_listAna->item(row)->setSelected(false);
        setup->m_radioHeng->click();
        setup->m_editLeftm->setText("20");
        setup->buttonPrintPrv->click();
        setup->buttonCancel->click();
        return setup->result();
    };
    const PRINTPARAM before = view->m_printParam;
    view->PrintSetup();
    QCOMPARE(previews, 1);
    QCOMPARE(QuillTest::seam().dialogsSeen, (QStringList{"CPrintsetupDlg", "CPrintPreview"}));
    QCOMPARE(Flags(attr.m_anaPrinted, CWaveShowAttr::MaxChannels), anaBefore);
    QCOMPARE(Flags(attr.m_dgtPrinted, CWaveShowAttr::MaxChannels), dgtBefore);
    QCOMPARE(printer->pageLayout().orientation(), QPageLayout::Portrait);
    QCOMPARE(view->m_printParam.m_landscape, before.m_landscape);
    QCOMPARE(view->m_printParam.m_leftMargin, before.m_leftMargin);
    QCOMPARE(view->m_printParam.m_anaNames, before.m_anaNames);
}

void TestWavePrint::previewShowsEveryPageAndPrints()
{
    auto record = PrintRecord(1980);
    auto graph = Window(*record);
    CWaveShow* view = graph->WaveShow();
    const QString path = m_dir->filePath("previewed.pdf");
    QPrinter* printer = PdfPrinter(view, path);
    const QSize device =
        printer->pageLayout().paintRectPixels(printer->resolution()).size();
    QuillTest::seam().dialogHandler = [&](QDialog* dialog) {
        auto* preview = qobject_cast<CPrintPreview*>(dialog);
        if (!preview)
            return int(QDialog::Rejected);
        [&] {
            QCOMPARE(preview->parent(), view);
            QCOMPARE(preview->PageShow()->PageCount(), 6);
            QVERIFY(!QFile::exists(path));
        }();
        return int(QDialog::Accepted);
    };
    // The printer was portrait; the landscape set-up turns the pages.
    printer->setPageOrientation(QPageLayout::Portrait);
    graph->PrintPreviewPage();
    QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"CPrintPreview"});
    // Accepted: printed through Print.
    QCOMPARE(ReadPdf(path).count, 6);
    QVERIFY(device.width() < device.height());
    QVERIFY(QuillTest::seam().messages.isEmpty());

    // Rejected: nothing printed.
    QFile::remove(path);
    QuillTest::seam().dialogHandler = [](QDialog*) { return int(QDialog::Rejected); };
    view->PrintPreviewPage(nullptr);
    QVERIFY(!QFile::exists(path));
}

void TestWavePrint::previewShowsPageOneBeforeRenderingOthers()
{
    // Six pages (printsPdfPages): page 1 is on screen before page 2 is
    // rendered, and page 2 is rendered when Next shows it.
    auto record = PrintRecord(1980);
    auto graph = Window(*record);
    CWaveShow* view = graph->WaveShow();
    PdfPrinter(view, m_dir->filePath("unused.pdf"));
    int previews = 0;
    QuillTest::seam().dialogHandler = [&](QDialog* dialog) {
        auto* preview = qobject_cast<CPrintPreview*>(dialog);
        if (!preview)
            return int(QDialog::Rejected);
        ++previews;
        CPageShow* pages = preview->PageShow();
        [&] {
            QCOMPARE(pages->PageCount(), 6);
            QSignalSpy drawn(pages, &CPageShow::PagesDrawn);
            preview->show();
            QVERIFY(QTest::qWaitForWindowExposed(preview));
            QTRY_VERIFY(drawn.count() > 0);
            QCOMPARE(drawn.first().first().toInt(), 0);
            QVERIFY(pages->IsRendered(0));
            for (int i = 1; i < 6; ++i)
                QVERIFY(!pages->IsRendered(i));
            const int renders = pages->RenderCount();
            // Page 1 is on screen: traces and rulers, not a blank view.
            const QImage shot = pages->grab().toImage();
            QVERIFY(QuillTest::CountInk(shot, shot.rect(), shot.pixel(1, 1)) > 1000);

            drawn.clear();
            preview->Buttons().at(1)->click();
            QTRY_VERIFY(drawn.count() > 0);
            QCOMPARE(pages->CurrentPage(), 1);
            QVERIFY(pages->IsRendered(1));
            QVERIFY(!pages->IsRendered(2));
            QCOMPARE(pages->RenderCount(), renders + 1);
        }();
        return int(QDialog::Rejected);
    };
    view->PrintPreviewPage(nullptr);
    QCOMPARE(previews, 1);
    QVERIFY(QuillTest::seam().messages.isEmpty());
}

void TestWavePrint::previewPageTooLarge()
{
    auto record = PrintRecord(100);
    auto graph = Window(*record);
    QPrinter* printer = PdfPrinter(graph->WaveShow(), m_dir->filePath("big.pdf"));
    // An A4 page at 2400 dots per inch is about 19,800 x 28,000 pixels:
    // beyond the picture limit.
    printer->setResolution(2400);
    graph->PrintPreviewPage();
    QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());
    QCOMPARE(QuillTest::seam().messages.size(), 1);
    QCOMPARE(QuillTest::seam().messages.first().title, QStringLiteral("Error"));
    QCOMPARE(QuillTest::seam().lastText(), QStringLiteral("The picture is too large."));
}

void TestWavePrint::tooManyPages_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("sideMargins");
    QTest::addColumn<qint64>("pages");
    // 1,000,000 samples at 32 pixels: ceil(32,000,000 / 660) = 48,485.
    QTest::newRow("long record at zoom 16") << 1000000 << 16.0 << 20.0 << qint64(48485);
    // contentW 10: 3960 / 10 = 396.
    QTest::newRow("side margins 400") << 1980 << 1.0 << 400.0 << qint64(396);
}

void TestWavePrint::tooManyPages()
{
    QFETCH(int, samples);
    QFETCH(double, zoom);
    QFETCH(double, sideMargins);
    QFETCH(qint64, pages);

    auto record = PrintRecord(samples);
    record->m_showAttr.m_zoomX = zoom;
    auto graph = Window(*record);
    CWaveShow* view = graph->WaveShow();
    view->m_printParam.m_leftMargin = sideMargins;
    view->m_printParam.m_rightMargin = sideMargins;
    QCOMPARE(view->PrintPlan().PageCount(), pages);
    const QString path = m_dir->filePath("many.pdf");
    PdfPrinter(view, path);

    graph->PrintPreviewPage();
    QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());
    QCOMPARE(QuillTest::seam().messages.size(), 1);
    QCOMPARE(QuillTest::seam().messages.first().icon, QMessageBox::Warning);
    QCOMPARE(QuillTest::seam().messages.first().title, QStringLiteral("Warning"));
    QCOMPARE(QuillTest::seam().lastText(),
             QStringLiteral("The print-out would have %1 pages; at most 100 pages can be "
                            "previewed.")
                 .arg(pages));

    QuillTest::seam().clear();
    QuillTest::seam().messageAnswers.enqueue(QMessageBox::No);
    graph->Print();
    QCOMPARE(QuillTest::seam().messages.size(), 1);
    QCOMPARE(QuillTest::seam().messages.first().icon, QMessageBox::Question);
    QCOMPARE(QuillTest::seam().lastText(),
             QStringLiteral("The print-out would have %1 pages. Print them all?").arg(pages));
    QVERIFY(!QFile::exists(path));
}

void TestWavePrint::printerThatCannotOpen()
{
    auto record = PrintRecord(100);
    auto graph = Window(*record);
    PdfPrinter(graph->WaveShow(), m_dir->filePath("missing/folder/out.pdf"));
    graph->Print();
    QCOMPARE(QuillTest::seam().messages.size(), 1);
    QCOMPARE(QuillTest::seam().messages.first().title, QStringLiteral("Warning"));
    QCOMPARE(QuillTest::seam().lastText(), QStringLiteral("The printer could not be opened."));
}

void TestWavePrint::failedPrintThenPdfFromTheSetup()
{
    // The user previews from the page set-up and prints from the preview
    // onto a printer that fails; then, in the same set-up dialog, chooses a
    // PDF file and prints: six pages (printsPdfPages).
    auto record = PrintRecord(1980);
    auto graph = Window(*record);
    CWaveShow* view = graph->WaveShow();
    PdfPrinter(view, m_dir->filePath("missing/folder/out.pdf"));
    const QString path = m_dir->filePath("second.pdf");
    int printDialogs = 0;
    QuillTest::seam().dialogHandler = [&](QDialog* dialog) {
        if (qobject_cast<CPrintPreview*>(dialog))
            return int(QDialog::Accepted);
        if (qobject_cast<QPrintDialog*>(dialog)) {
            ++printDialogs;
            // Without a printer installed the print dialog offers the PDF
            // file.
            if (QPrinterInfo::availablePrinterNames().isEmpty()) {
                // Its printer list is filled when it is shown.
                dialog->show();
                bool pdf = false;
                for (QComboBox* box : dialog->findChildren<QComboBox*>())
                    pdf = pdf || box->currentText().contains(QLatin1String("PDF"));
                [&] { QVERIFY(pdf); }();
                dialog->hide();
            }
            return int(QDialog::Rejected);
        }
        auto* setup = qobject_cast<CPrintsetupDlg*>(dialog);
        if (!setup)
            return int(QDialog::Rejected);
        setup->buttonPrintPrv->click();
        [&] {
            // The failed print was reported and its printer replaced: the
            // dialog holds the fresh one, which takes a file name.
            QCOMPARE(QuillTest::seam().messages.size(), 1);
            QCOMPARE(QuillTest::seam().lastText(),
                     QStringLiteral("The printer could not be opened."));
            QCOMPARE(setup->m_printer, view->EnsurePrinter());
            QCOMPARE(setup->m_printer->printerState(), QPrinter::Idle);
        }();
        setup->buttonSetup->click();
        setup->m_printer->setOutputFormat(QPrinter::PdfFormat);
        setup->m_printer->setOutputFileName(path);
        setup->buttonPrint->click();
        return setup->result();
    };
    view->PrintSetup();
    QCOMPARE(printDialogs, 1);
    QCOMPARE(QuillTest::seam().messages.size(), 1);
    QCOMPARE(ReadPdf(path).count, 6);
    QCOMPARE(view->EnsurePrinter()->outputFileName(), path);
}

void TestWavePrint::pdfWithoutFileAsksForOne_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("answered");
    QTest::newRow("no file") << QString() << true;
    QTest::newRow("a folder") << QStringLiteral(".") << true;
    QTest::newRow("cancelled") << QString() << false;
}

void TestWavePrint::pdfWithoutFileAsksForOne()
{
    QFETCH(QString, fileName);
    QFETCH(bool, answered);
    auto record = PrintRecord(1980);
    record->m_folder = m_dir->path();
    record->m_baseName = QStringLiteral("feeder");
    auto graph = Window(*record);
    CWaveShow* view = graph->WaveShow();
    QPrinter* printer = view->EnsurePrinter();
    QCOMPARE(printer->docName(), QStringLiteral("feeder"));
    // A folder as the file name, as the print dialog leaves it when the
    // user does not type a name.
    PdfPrinter(view, fileName.isEmpty() ? QString() : m_dir->filePath(fileName));
    const QString path = m_dir->filePath("chosen.pdf");
    if (answered)
        QuillTest::seam().fileAnswers.enqueue(path);
    graph->Print();
    // Asked once, starting at the record's own name in its folder.
    QCOMPARE(QuillTest::seam().fileCaptions, QStringList{"Print to File (PDF)"});
    QCOMPARE(QuillTest::seam().fileDirs, QStringList{m_dir->filePath("feeder.pdf")});
    QVERIFY(QuillTest::seam().messages.isEmpty());
    QCOMPARE(ReadPdf(path).count, answered ? 6 : 0);
    if (answered) {
        // The next print goes to the same file without asking.
        QFile::remove(path);
        graph->Print();
        QCOMPARE(QuillTest::seam().fileCaptions.size(), 1);
        QCOMPARE(ReadPdf(path).count, 6);
    }
}

void TestWavePrint::nothingWithoutRecord()
{
    CWaveShow view;
    const QString path = m_dir->filePath("none.pdf");
    PdfPrinter(&view, path);
    view.PrintSetup();
    view.PrintPreviewPage(nullptr);
    view.Print();
    QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());
    QVERIFY(QuillTest::seam().messages.isEmpty());
    QVERIFY(!QFile::exists(path));
    // A set-up dialog that asks for a preview of a view without a record.
    CPrintsetupDlg dialog(&view);
    view.RenderPreview(&dialog);
    view.RenderPreview(nullptr);
    QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());
}

QUILL_TEST_MAIN(TestWavePrint)
#include "tst_waveprint.moc"
