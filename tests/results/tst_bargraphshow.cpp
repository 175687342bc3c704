// The bar chart: value step, layout, bar and list forms, attributes, its
// attribute dialog, and the chart menu and table form it shares.

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <limits>

#include "barlayout.h"
#include "cbargraphshow.h"
#include "cbarshowattrdlg.h"
#include "chartsupport.h"
#include "charttable.h"
#include "charttext.h"
#include "formtexts.h"
#include "paramgroup.h"
#include "quilltest.h"
#include "tstranslator.h"

using namespace ChartTest;

namespace {

const QColor kBack(224, 224, 224);
const QColor kBar(0, 128, 128);
const QColor kMinorGrid(200, 200, 200);
const QColor kMajorGrid(170, 170, 170);
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// A chart of 300 x 250 with the constructor's defaults. Its plot is
// (2, 2, 296, 210): right 297, bottom 211; origin x0 = 52, y0 = 211 - 25 = 186;
// slots and steps 15 px (granularity 4 is below the 15 px floor);
// m = (210 - 2 x 15) / 15 = 12 steps.
std::unique_ptr<CBarGraphShow> Chart(const QStringList& names = {},
                                     const QVector<double>& values = {})
{
    auto chart = std::make_unique<CBarGraphShow>();
    chart->resize(300, 250);
    if (!names.isEmpty())
        chart->SetNames(names);
    if (!values.isEmpty())
        chart->SetValues(values);
    return chart;
}

// The first JPEG picture (DCTDecode stream) of a PDF file, as Qt writes a
// rendered widget onto a page; null when there is none.
QImage PdfPicture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray bytes = file.readAll();
    const int filter = bytes.indexOf("/DCTDecode");
    int start = filter < 0 ? -1 : bytes.indexOf("stream", filter);
    if (start < 0)
        return QImage();
    start += 6;
    while (start < bytes.size() && (bytes.at(start) == '\r' || bytes.at(start) == '\n'))
        ++start;
    const int end = bytes.indexOf("endstream", start);
    return end < 0 ? QImage() : QImage::fromData(bytes.mid(start, end - start), "JPEG");
}

// Within 24 of each other in every channel (a JPEG keeps colours near).
bool Near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 24 && std::abs(a.green() - b.green()) <= 24
           && std::abs(a.blue() - b.blue()) <= 24;
}

// Changes attributes the way a document would: the chart's own group first.
void SetAttributes(CBarGraphShow& chart, const QList<QPair<QString, QString>>& changes)
{
    ParamGroupList doc;
    chart.GetParam(doc);
    for (const auto& change : changes)
        doc[0].SetValue(change.first, change.second);
    chart.SetParam(doc);
}

void ExpectSameAttributes(const BARATTRIBUTE& a, const BARATTRIBUTE& b)
{
    QCOMPARE(a.m_windowTitle, b.m_windowTitle);
    QCOMPARE(a.m_graphName, b.m_graphName);
    QCOMPARE(a.m_numericName, b.m_numericName);
    QCOMPARE(a.m_xAxisName, b.m_xAxisName);
    QCOMPARE(a.m_yAxisName, b.m_yAxisName);
    QCOMPARE(a.m_windowWidth, b.m_windowWidth);
    QCOMPARE(a.m_windowHeight, b.m_windowHeight);
    QCOMPARE(a.m_backColor, b.m_backColor);
    QCOMPARE(a.m_barColor, b.m_barColor);
    QCOMPARE(a.m_xGranularity, b.m_xGranularity);
    QCOMPARE(a.m_yGranularity, b.m_yGranularity);
    QCOMPARE(a.m_showXBig, b.m_showXBig);
    QCOMPARE(a.m_showXSmall, b.m_showXSmall);
    QCOMPARE(a.m_showYBig, b.m_showYBig);
    QCOMPARE(a.m_showYSmall, b.m_showYSmall);
    QCOMPARE(a.m_showNumerics, b.m_showNumerics);
    QCOMPARE(a.m_fixMax, b.m_fixMax);
    QCOMPARE(a.m_max, b.m_max);
    for (auto font : {&BARATTRIBUTE::m_xAxisFont, &BARATTRIBUTE::m_yAxisFont,
                      &BARATTRIBUTE::m_numericFont}) {
        QCOMPARE((a.*font).family(), (b.*font).family());
        QCOMPARE((a.*font).pointSize(), (b.*font).pointSize());
    }
}

// Runs the chart's attribute dialog; the handler plays the user.
void RunDialog(CBarGraphShow& chart, const std::function<int(CBarShowAttrDlg&)>& user)
{
    RunChartDialog<CBarShowAttrDlg>([&chart] { chart.ShowAttrDialog(); }, user);
}

} // namespace

class TestBarGraphShow : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QuillTest::seam().clear(); }

    // (M, m) -> d. The quotient t = M / m x 10^10 is divided by ten k times
    // until it is at most 100; its integer part f picks the mantissa N
    // (10, 15, 20, 50, 75, 100 for f below 10, 15, 20, 50, 75, else), and
    // d = N x 10^k / 10^10.
    void valueStep_data()
    {
        QTest::addColumn<double>("maximum");
        QTest::addColumn<int>("steps");
        QTest::addColumn<double>("step");
        // 8.33e10 -> 83.3 (k = 9), N = 100: d = 100 x 10^9 / 10^10.
        QTest::newRow("100 over 12") << 100.0 << 12 << 10.0;
        // 2.4667e9 -> 24.667 (k = 8), N = 50: d = 50 x 10^8 / 10^10.
        QTest::newRow("3.7 over 15") << 3.7 << 15 << 0.5;
        // 6.083e9 -> 60.83 (k = 8), N = 75.
        QTest::newRow("7.3 over 12") << 7.3 << 12 << 0.75;
        // 1.0288e14 -> 10.288 (k = 13), N = 15: d = 15 x 10^13 / 10^10.
        QTest::newRow("123456 over 12") << 123456.0 << 12 << 15000.0;
        // 1.0 / 12 x 10^10 = 8.33e8 -> 83.3 (k = 7), N = 100: d = 0.1.
        QTest::newRow("1 over 12") << 1.0 << 12 << 0.1;
        // 1.9 / 1 x 10^10 -> 19 (k = 9), N = 20: d = 2.
        QTest::newRow("1.9 over 1") << 1.9 << 1 << 2.0;
        // A quotient at most 100 from the start: t = 12 / 12 = 1 -> N = 10, k = 0.
        QTest::newRow("tiny") << 12e-10 << 12 << 1e-9;
    }

    void valueStep()
    {
        QFETCH(double, maximum);
        QFETCH(int, steps);
        QFETCH(double, step);
        double d = 0.0;
        QVERIFY(BarValueStep(maximum, steps, d));
        QVERIFY(std::fabs(d - step) <= 1e-12 * step);
        QVERIFY(steps * d >= maximum);
    }

    // These end at once and give no scale (a maximum of 1e300 makes the
    // quotient infinite, which no division by ten brings down).
    void noValueStep_data()
    {
        QTest::addColumn<double>("maximum");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -1.0;
        QTest::newRow("nan") << kNaN;
        QTest::newRow("infinite") << kInf;
        QTest::newRow("1e300") << 1e300;
    }

    void noValueStep()
    {
        QFETCH(double, maximum);
        double d = -7.0;
        QVERIFY(!BarValueStep(maximum, 12, d));
        QCOMPARE(d, -7.0);
        BarScale scale;
        QVERIFY(!ComputeBarScale(ComputeBarLayout(QSize(300, 250), 4, 4), maximum, scale));
    }

    void layout()
    {
        const BarLayout g = ComputeBarLayout(QSize(300, 250), 4, 4);
        QCOMPARE(g.plot, QRect(2, 2, 296, 210));
        QCOMPARE(g.x0, 52);
        QCOMPARE(g.y0, 186);
        QCOMPARE(g.slot, 15);
        QCOMPARE(g.stepPx, 15);
        QCOMPARE(g.steps, 12);
        // Granularities above the floor are taken; m = (210 - 40) / 20 = 8.
        const BarLayout wide = ComputeBarLayout(QSize(300, 250), 30, 20);
        QCOMPARE(wide.slot, 30);
        QCOMPARE(wide.steps, 8);
        // Too low for two steps: still one.
        QCOMPARE(ComputeBarLayout(QSize(300, 60), 4, 4).steps, 1);
        // Huge granularities neither overflow nor place anything.
        const BarLayout huge = ComputeBarLayout(QSize(300, 250), INT_MAX, INT_MAX);
        QCOMPARE(huge.steps, 1);
        QCOMPARE(BarTickCount(huge), 0);
        QRect r;
        QVERIFY(!BarRect(huge, 1, 1.0, 1.0, r));
        QCOMPARE(PlaceBarLabel(huge, 2, 1.0, 1.0, QSize(10, 12)).placement, BarLabel::None);
    }

    // The slots share the room right of the origin (plot right - x0, here
    // W - 3 - 52) between the items, never below the granularity (15 at
    // least); a bar is 3/5 of its slot, 6 to 48 px. A harmonic dock of
    // 1300 px spreads its bars over the whole chart.
    void barSlots_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("granularity");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("barWidth");
        QTest::addColumn<int>("lastBarRight"); // -1: the last item falls outside
        QTest::addColumn<int>("drawn");        // how many bars fit
        // 245 / 3 = 81; bar trunc(48.6) = 48, 16 px in: slot 2 from
        // 52 + 162 = 214, bar 230 .. 277.
        QTest::newRow("300 px, 3 items") << 300 << 3 << 4 << 81 << 48 << 277 << 3;
        // 1245 / 14 = 88; bar 48 (52.8 capped), 20 px in: slot 13 from
        // 52 + 1144 = 1196, bar 1216 .. 1263.
        QTest::newRow("1300 px, 14 orders") << 1300 << 14 << 4 << 88 << 48 << 1263 << 14;
        // 1245 / 42 = 29; bar trunc(17.4) = 17, 6 px in: slot 41 from
        // 52 + 1189 = 1241, bar 1247 .. 1263.
        QTest::newRow("1300 px, 42 bars") << 1300 << 42 << 4 << 29 << 17 << 1263 << 42;
        // 1245 / 100 = 12 is below 15: slots 15, bars 9, 3 px in; bar i ends
        // at 52 + 15 i + 3 + 8, inside 1297 up to i = 82.
        QTest::newRow("1300 px, 100 bars") << 1300 << 100 << 4 << 15 << 9 << -1 << 83;
        // A granularity above the share is kept.
        QTest::newRow("granularity 100") << 300 << 3 << 100 << 100 << 48 << -1 << 2;
        QTest::newRow("no items") << 300 << 0 << 4 << 15 << 9 << -1 << 0;
    }
    void barSlots()
    {
        QFETCH(int, width);
        QFETCH(int, items);
        QFETCH(int, granularity);
        QFETCH(int, slot);
        QFETCH(int, barWidth);
        QFETCH(int, lastBarRight);
        QFETCH(int, drawn);
        const BarLayout g = ComputeBarLayout(QSize(width, 250), granularity, 4, items);
        QCOMPARE(g.slot, slot);
        QCOMPARE(g.barWidth, barWidth);
        int count = 0;
        QRect bar;
        for (int i = 0; i < items; ++i) {
            if (!BarRect(g, i, 10.0, 1.0, bar))
                continue;
            ++count;
            QCOMPARE(bar.width(), barWidth);
            // Centred in its slot (to a pixel).
            const qint64 before = bar.left() - BarSlotLeft(g, i);
            const qint64 after = BarSlotLeft(g, i + 1) - 1 - bar.right();
            QVERIFY(after - before == 0 || after - before == 1);
        }
        QCOMPARE(count, drawn);
        if (lastBarRight >= 0) {
            QVERIFY(BarRect(g, items - 1, 10.0, 1.0, bar));
            QCOMPARE(bar.right(), lastBarRight);
        }
    }

    // Value labels: across when the text fits its slot with 2 px each side,
    // upright when only its height does, none when neither; above the bar
    // while there is room under the plot's top and beside the title, else
    // inside the bar's top when the bar holds it. Chart 300 x 250: y0 = 186,
    // plot top 2.
    void labelPlacement_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("items");
        QTest::addColumn<double>("value"); // at 1 px per unit
        QTest::addColumn<QSize>("text");
        QTest::addColumn<QRect>("keepClear");
        QTest::addColumn<int>("placement");
        QTest::addColumn<bool>("upright");
        QTest::addColumn<QRect>("box");
        // Slot 0 of 81 px from 52. Bar 100 px: top 86; a 40 x 13 label from
        // 52 + (81 - 40) / 2 = 72, its bottom at 84.
        QTest::newRow("across, above") << 300 << 3 << 100.0 << QSize(40, 13) << QRect() << 1
                                       << false << QRect(72, 72, 40, 13);
        // 1300 px, 42 items: slot 29 < 40 + 4, upright 13 x 40 from
        // 52 + (29 - 13) / 2 = 60.
        QTest::newRow("upright, above") << 1300 << 42 << 100.0 << QSize(40, 13) << QRect() << 1
                                        << true << QRect(60, 45, 13, 40);
        // 1300 px, 100 items: slot 15 < 13 + 4: no label at all.
        QTest::newRow("slot too narrow") << 1300 << 100 << 100.0 << QSize(40, 13) << QRect()
                                         << 0 << false << QRect();
        // A bar of 180 px reaches y 6: no room above; inside its top (bar
        // 48 wide from 68) from y 8.
        QTest::newRow("inside a tall bar") << 300 << 3 << 180.0 << QSize(40, 13) << QRect() << 2
                                           << false << QRect(72, 8, 40, 13);
        // The title over the label's place sends it into the bar.
        QTest::newRow("title in the way") << 300 << 3 << 100.0 << QSize(40, 13)
                                          << QRect(54, 70, 120, 14) << 2 << false
                                          << QRect(72, 88, 40, 13);
        // A tall bar under the title: inside, just below the title's box.
        QTest::newRow("tall bar under the title") << 300 << 3 << 180.0 << QSize(40, 13)
                                                  << QRect(54, 6, 120, 14) << 2 << false
                                                  << QRect(72, 21, 40, 13);
        // A bar too short to hold the label, with no room above: none.
        QTest::newRow("no room anywhere") << 300 << 3 << 180.0 << QSize(60, 13)
                                          << QRect() << 0 << false << QRect();
    }
    void labelPlacement()
    {
        QFETCH(int, width);
        QFETCH(int, items);
        QFETCH(double, value);
        QFETCH(QSize, text);
        QFETCH(QRect, keepClear);
        QFETCH(int, placement);
        QFETCH(bool, upright);
        QFETCH(QRect, box);
        const BarLayout g = ComputeBarLayout(QSize(width, 250), 4, 4, items);
        const BarLabel label = PlaceBarLabel(g, 0, value, 1.0, text, keepClear);
        QCOMPARE(int(label.placement), placement);
        if (placement == BarLabel::None)
            return;
        QCOMPARE(label.upright, upright);
        QCOMPARE(label.box, box);
    }

    // Whatever the values, no two labels of a chart overlap, none meets the
    // title and each stays inside its slot.
    void labelsNeverOverlap_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("items");
        QTest::addColumn<QSize>("text");
        QTest::newRow("wide slots") << 1300 << 14 << QSize(50, 13);
        QTest::newRow("upright") << 1300 << 42 << QSize(50, 13);
        QTest::newRow("narrow") << 600 << 20 << QSize(50, 13);
        QTest::newRow("text as wide as the slot") << 1300 << 25 << QSize(49, 13);
    }
    void labelsNeverOverlap()
    {
        QFETCH(int, width);
        QFETCH(int, items);
        QFETCH(QSize, text);
        const BarLayout g = ComputeBarLayout(QSize(width, 250), 4, 4, items);
        const QRect title(54, 6, 120, 14);
        QList<QRect> boxes;
        for (int i = 0; i < items; ++i) {
            // Heights from nothing to the top of the plot, in a zigzag.
            const double value = (i * 37) % 185;
            const BarLabel label = PlaceBarLabel(g, i, value, 1.0, text, title);
            if (label.placement == BarLabel::None)
                continue;
            QVERIFY(!label.box.intersects(title));
            QVERIFY(label.box.left() >= BarSlotLeft(g, i));
            QVERIFY(label.box.right() < BarSlotLeft(g, i + 1));
            QVERIFY(label.box.top() > g.plot.top());
            for (const QRect& other : boxes)
                QVERIFY(!label.box.intersects(other));
            boxes << label.box;
        }
        QVERIFY(!boxes.isEmpty());
    }

    // The scale of the 300 x 250 chart for a maximum of 100: d = 10,
    // q = 15 / 10 = 1.5 px per unit; labels d x l for l = 1 .. 11 (label 12's
    // box would start at 186 - 180 - 7 = -1, above the plot's top 2).
    void ticks()
    {
        const BarLayout g = ComputeBarLayout(QSize(300, 250), 4, 4);
        BarScale scale;
        QVERIFY(ComputeBarScale(g, 100.0, scale));
        QCOMPARE(scale.step, 10.0);
        QCOMPARE(scale.pixelsPerUnit, 1.5);
        QCOMPARE(BarTickCount(g), 11);
        QCOMPARE(BarTickText(scale.step * 1), QStringLiteral("    10.000"));
        QCOMPARE(BarTickText(scale.step * 11), QStringLiteral("   110.000"));
        // Label 11 at y = 186 - 165 = 21: box from 21 - 7 = 14 to 29.
        QCOMPARE(BarTickRect(g, 11), QRect(QPoint(2, 14), QPoint(50, 29)));
        QVERIFY(BarTickRect(g, 12).top() < g.plot.top());
    }

    // Bars of the 300 x 250 chart at q = 1.5 in slots of 245 / 3 = 81 px,
    // 48 px wide, (81 - 48) / 2 = 16 px into their slots: value 50 is 75 px
    // high, so its rectangle runs from y 186 - 75 = 111 to 185, x from 68 to
    // 115. Value 100: 150 px, top 36, x 230 .. 277. Value -2.5: trunc(3.75)
    // = 3 px, x 149 .. 196.
    void barPixels()
    {
        auto chart = Chart({"1", "2", "3"}, {50, -2.5, 100});
        QCOMPARE(chart->DataMax(), 100.0);
        const QImage image = Grab(*chart);
        const QRect bar0(QPoint(68, 111), QPoint(115, 185));
        QCOMPARE(CountColor(image, kBar, bar0), bar0.width() * bar0.height());
        QCOMPARE(CountColor(image, kBar, QRect(60, 110, 60, 1)), 0);
        QCOMPARE(CountColor(image, kBar, QRect(QPoint(67, 111), QPoint(67, 185))), 0);
        QCOMPARE(CountColor(image, kBar, QRect(QPoint(116, 111), QPoint(116, 185))), 0);
        QCOMPARE(image.pixelColor(254, 36), kBar);
        QCOMPARE(CountColor(image, kBar, QRect(220, 35, 70, 1)), 0);
        const QRect bar1(QPoint(149, 183), QPoint(196, 185));
        QCOMPARE(CountColor(image, kBar, bar1), bar1.width() * bar1.height());
        QCOMPARE(CountColor(image, kBar), 48 * (75 + 3 + 150));

        // Value labels: signed, three decimals, across and centred above
        // their bars (the text's bottom 2 px over the bar).
        QCOMPARE(BarValueText(50), QStringLiteral("50.000"));
        QCOMPARE(BarValueText(-2.5), QStringLiteral("-2.500"));
        QCOMPARE(BarValueText(100), QStringLiteral("100.000"));
        const QList<QColor> known = {kBack, kMinorGrid, kMajorGrid, kBar};
        QVERIFY(CountOther(image, QRect(QPoint(70, 95), QPoint(114, 109)), known) > 0);
        QVERIFY(CountOther(image, QRect(QPoint(232, 20), QPoint(276, 34)), known) > 0);
        // Nothing written in the slot borders above the bars (below the
        // title's line).
        for (int x : {52 + 81, 52 + 162})
            QCOMPARE(CountOther(image, QRect(QPoint(x - 1, 24), QPoint(x + 1, 110)),
                                known + QList<QColor>{QColor(0, 0, 0)}),
                     0);

        // Without value labels the same places hold no text.
        SetAttributes(*chart, {{"Show Numerics", "false"}, {"Background Color", "224,224,224"},
                               {"Bar Color", "0,128,128"}, {"Max", "1"},
                               {"X-axis Granularity", "4"}, {"Y-axis Granularity", "4"}});
        const QImage bare = Grab(*chart);
        QCOMPARE(CountOther(bare, QRect(QPoint(70, 95), QPoint(114, 109)), known), 0);
        QCOMPARE(CountColor(bare, kBar), CountColor(image, kBar));
    }

    // A harmonic dock's chart, 1300 x 200, of 14 orders with values of
    // four digits: the bars spread over the chart's width (the last ends at
    // 1263, see barSlots), and the labels keep inside their own slots: the
    // column at every slot border above the bars holds no text.
    void wideChartSpreadsItsBars()
    {
        QStringList names;
        QVector<double> values;
        for (int i = 0; i < 14; ++i) {
            names << QString::number(i);
            values << 1000.0 + 37.5 * i;
        }
        auto chart = Chart(names, values);
        chart->resize(1300, 200);
        const QImage image = Grab(*chart);
        // Plot (2, 2, 1296, 160): y0 = 161 - 25 = 136. Slots of 88 px.
        const QRect last(QPoint(1216, 100), QPoint(1263, 135));
        QCOMPARE(CountColor(image, kBar, last), last.width() * last.height());
        QCOMPARE(CountColor(image, kBar, QRect(QPoint(1264, 3), QPoint(1296, 135))), 0);
        const QList<QColor> known = {kBack, kMinorGrid, kMajorGrid, kBar, QColor(0, 0, 0)};
        for (int i = 1; i < 14; ++i) {
            const int x = 52 + 88 * i;
            QCOMPARE(CountOther(image, QRect(QPoint(x - 1, 24), QPoint(x + 1, 135)), known), 0);
        }
        // Every bar has its label just above it. Scale: 8 steps, the largest
        // value 1487.5 gives the step 200, so 15 / 200 px per unit.
        for (int i = 0; i < 14; ++i) {
            const int centre = 52 + 88 * i + 44;
            const int top = 136 - int((1000.0 + 37.5 * i) * 15.0 / 200.0);
            QVERIFY2(CountOther(image, QRect(QPoint(centre - 20, top - 16), QPoint(centre + 20, top - 2)),
                                known) > 0,
                     qPrintable(QString::number(i)));
        }
    }

    // Before any data: maximum 100.0, grid, axes, "Times", the title and the
    // ticks, but nothing in the bar colour.
    void beforeData()
    {
        auto chart = Chart();
        QCOMPARE(chart->DataMax(), 100.0);
        QCOMPARE(chart->ItemCount(), 0);
        const QImage image = Grab(*chart);
        QCOMPARE(CountColor(image, kBar), 0);
        // Minor vertical line at x0 + 15 = 67 from the top to y0; the fifth at
        // 52 + 75 = 127 in the major colour; the first major horizontal at
        // y0 - 75 = 111.
        QCOMPARE(image.pixelColor(67, 150), kMinorGrid);
        QCOMPARE(image.pixelColor(127, 150), kMajorGrid);
        QCOMPARE(image.pixelColor(200, 111), kMajorGrid);
        QCOMPARE(image.pixelColor(52, 100), QColor(0, 0, 0));
        QCOMPARE(image.pixelColor(200, 186), QColor(0, 0, 0));
        const QList<QColor> known = {kBack, kMinorGrid, kMajorGrid};
        // "Times" right-aligned left of the origin, under the axis.
        QVERIFY(CountOther(image, QRect(QPoint(3, 188), QPoint(50, 210)), known) > 0);
        // The title from x0 + 2 near the top, the tick labels left of the axis.
        QVERIFY(CountOther(image, QRect(QPoint(54, 6), QPoint(150, 18)), known) > 0);
        QVERIFY(CountOther(image, QRect(QPoint(3, 14), QPoint(50, 29)), known) > 0);
        QCOMPARE(chart->Attr().m_numericName + QStringLiteral("Amplitude"),
                 QStringLiteral("Default DataAmplitude"));
    }

    // Fixed maximum 10: d = 1 (10/12 x 10^10 -> 83.3, N = 100, k = 8), q = 15,
    // so 50 and 100 would rise 750 and 1500 px: neither bar nor label is drawn,
    // exactly as for values without a number.
    void fixedMaximumHidesTallBars()
    {
        auto chart = Chart({"1", "2", "3"}, {50, -2.5, 100});
        SetAttributes(*chart, {{"Fix Max Y-axis Value", "true"}, {"Max", "10"},
                               {"Background Color", "224,224,224"}, {"Bar Color", "0,128,128"},
                               {"X-axis Granularity", "4"}, {"Y-axis Granularity", "4"}});
        const QImage fixed = Grab(*chart);
        // -2.5 is trunc(37.5) = 37 px high, 48 px wide.
        QCOMPARE(CountColor(fixed, kBar), 48 * 37);
        chart->SetValues({kNaN, -2.5, kNaN});
        QCOMPARE(Grab(*chart), fixed);
    }

    void withoutScale_data()
    {
        QTest::addColumn<QString>("maximum");
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-1";
        QTest::newRow("nan") << "nan";
        QTest::newRow("infinite") << "inf";
        QTest::newRow("1e300") << "1e300";
    }

    // A fixed maximum without a scale keeps frame, grid, axes and texts and
    // draws no bar; so do values without a number (sanitizers watch the rest).
    void withoutScale()
    {
        QFETCH(QString, maximum);
        auto chart = Chart({"1", "2", "3", "4"}, {kNaN, kInf, -kInf, 1e300});
        QCOMPARE(chart->DataMax(), 1e300);
        QCOMPARE(CountColor(Grab(*chart), kBar), 0);
        SetAttributes(*chart, {{"Fix Max Y-axis Value", "true"}, {"Max", maximum},
                               {"Background Color", "224,224,224"}, {"Bar Color", "0,128,128"}});
        chart->SetValues({50, kNaN, 1e300, -1});
        const QImage image = Grab(*chart);
        QCOMPARE(CountColor(image, kBar), 0);
        QCOMPARE(image.pixelColor(52, 100), QColor(0, 0, 0));
        QVERIFY(CountOther(image, QRect(QPoint(3, 188), QPoint(50, 210)),
                           {kBack, kMinorGrid, kMajorGrid}) > 0);
    }

    // Items pair names and values up to the shorter list; the maximum is
    // taken over those only, and never below 1.
    void itemsAndMaximum()
    {
        auto chart = Chart({"1", "2"}, {3, -40, 500});
        QCOMPARE(chart->ItemCount(), 2);
        QCOMPARE(chart->DataMax(), 40.0);
        chart->SetValues({0.2, -0.5});
        QCOMPARE(chart->DataMax(), 1.0);
        chart->SetNames({});
        QCOMPARE(chart->DataMax(), 1.0);
        QCOMPARE(BarDataMax({kNaN, 2.0, -kInf}, 3), 2.0);
    }

    // Grid lines at top + 20 (i + 1), i = 0 .. n, above the bottom edge; a
    // row when its lower edge top + 20 (i + 2) lies above it. Box top 0.
    void tableRows_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QVector<int>>("lines");
        // Bottom 60: lines 20, 40 (60 is the edge); row 0 ends at 40, row 1 at 60.
        QTest::newRow("bottom 60") << 61 << 5 << 1 << QVector<int>{20, 40};
        // Bottom 99: lines 20 .. 80; rows end at 40, 60, 80 (100 is past).
        QTest::newRow("bottom 99") << 100 << 5 << 3 << QVector<int>{20, 40, 60, 80};
        // Bottom 200, two rows: three lines (under the header and each row).
        QTest::newRow("room to spare") << 201 << 2 << 2 << QVector<int>{20, 40, 60};
        QTest::newRow("no rows") << 201 << 0 << 0 << QVector<int>{20};
        QTest::newRow("header only") << 21 << 3 << 0 << QVector<int>{};
    }

    void tableRows()
    {
        QFETCH(int, height);
        QFETCH(int, rows);
        QFETCH(int, shown);
        QFETCH(QVector<int>, lines);
        const QRect box(5, 0, 100, height);
        QCOMPARE(ChartTableRowsShown(box, rows), shown);
        QCOMPARE(ChartTableGridLines(box, rows), lines);
    }

    // List form of the 300 x 250 chart: table (15, 31, 270, 187), bottom 217,
    // columns 90 and 180. Twenty items: grid lines at 31 + 20 k up to 211,
    // rows while 31 + 20 (i + 2) < 217, so rows 0 .. 7 (row 7 spans 191 .. 210,
    // row 8 would end at 231).
    void listPixels()
    {
        QStringList names;
        QVector<double> values;
        for (int i = 0; i < 20; ++i) {
            names << QString::number(i);
            values << i * 1.5;
        }
        auto chart = Chart(names, values);
        QMenu* menu = chart->CreateContextMenu();
        Entry(menu, "Show in List")->trigger();
        delete menu;
        QVERIFY(chart->IsListShown());
        const QImage image = Grab(*chart);
        const QColor line(0, 32, 64);
        QCOMPARE(image.pixelColor(20, 191), line);
        QCOMPARE(image.pixelColor(20, 211), line);       // last line above the edge
        QCOMPARE(image.pixelColor(105, 120), line);      // column separator 15 + 90
        QCOMPARE(image.pixelColor(18, 100), kBack);
        // Values in red in their column: row 7 (191 .. 210) has them, the
        // space of row 8 (from 211 to the edge) has nothing.
        const auto reddish = [](const QColor& c) { return c.red() > c.green() + 100; };
        QVERIFY(CountWhere(image, QRect(QPoint(106, 192), QPoint(283, 210)), reddish) > 0);
        QCOMPARE(CountOther(image, QRect(QPoint(16, 212), QPoint(283, 216)), {kBack, line}), 0);
        QCOMPARE(CountWhere(image, QRect(QPoint(16, 192), QPoint(104, 210)), reddish), 0);
        // Header: grey band with its texts.
        QCOMPARE(image.pixelColor(20, 35), QColor(200, 200, 200));
        // Bevel around the table: (64,64,64) on its top-left inner edge.
        QCOMPARE(image.pixelColor(15, 100), QColor(64, 64, 64));
        QCOMPARE(image.pixelColor(284, 100), QColor(255, 255, 255));
    }

    void loadDefaults()
    {
        auto chart = Chart();
        chart->SetParam(ParamGroupList());
        const BARATTRIBUTE& a = chart->Attr();
        QCOMPARE(a.m_windowTitle, QString());
        QCOMPARE(a.m_graphName, QString());
        QCOMPARE(a.m_numericName, QString());
        QCOMPARE(a.m_windowWidth, 600);
        QCOMPARE(a.m_windowHeight, 400);
        QCOMPARE(a.m_backColor, QColor(255, 0, 0));
        QCOMPARE(a.m_barColor, QColor(0, 255, 0));
        QCOMPARE(a.m_xGranularity, 18);
        QCOMPARE(a.m_yGranularity, 18);
        QVERIFY(a.m_showXBig && a.m_showXSmall && a.m_showYBig && a.m_showYSmall);
        QVERIFY(a.m_showNumerics);
        QVERIFY(!a.m_fixMax);
        QCOMPARE(a.m_max, 100.0);
        for (const QFont* f : {&a.m_xAxisFont, &a.m_yAxisFont, &a.m_numericFont}) {
            QCOMPARE(f->family(), QStringLiteral("Arial"));
            QCOMPARE(f->pointSize(), 8);
        }
    }

    void writeGroup()
    {
        auto chart = Chart();
        ParamGroupList doc;
        chart->GetParam(doc);
        QCOMPARE(doc.size(), 1);
        QCOMPARE(doc[0].first, QStringLiteral("Bar Dispaly Attributes"));
        QCOMPARE(doc[0].second, QStringLiteral("HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD"));
        QStringList keys;
        for (const ParamItem& item : doc[0].items)
            keys << item.key;
        QCOMPARE(keys, (QStringList{
            "Window Title", "Pie Title", "Numeric Name", "X-axis Name", "Y-axis Name",
            "Window Width", "Window Height", "Background Color", "Bar Color",
            "X-axis Granularity", "Y-axis Granularity", "Show X-axis Big Granularity",
            "Show X-axis Small Granularity", "Show Y-axis Big Granularity",
            "Show Y-axis Small Granularity", "Show Numerics", "Fix Max Y-axis Value", "Max",
            "Y-axis Font Name", "Y-axis Font Size", "X-axis Font Name", "X-axis Font Size",
            "Numeric Font Name", "Numeric Font Size"}));
        QCOMPARE(doc[0].GetValue("Pie Title", "?"), QStringLiteral("Default Graph Name"));
        QCOMPARE(doc[0].GetValue("Background Color", "?"), QStringLiteral("224,224,224"));
        QCOMPARE(doc[0].GetValue("Max", "?"), QStringLiteral("1"));
        QCOMPARE(doc[0].GetValue("Fix Max Y-axis Value", "?"), QStringLiteral("false"));

        // Written again into the same document: the group is found, not added.
        chart->GetParam(doc);
        QCOMPARE(doc.size(), 1);
        QCOMPARE(doc[0].items.size(), 24);
        // Behind another group: found there.
        ParamGroupList two;
        two.AddGroup("Other", "");
        chart->GetParam(two);
        chart->GetParam(two);
        QCOMPARE(two.size(), 2);
    }

    void roundTrip()
    {
        auto chart = Chart();
        ParamGroupList doc;
        chart->GetParam(doc);
        const QList<QPair<QString, QString>> values = {
            {"Window Title", "W"}, {"Pie Title", "G"}, {"Numeric Name", "Ia "},
            {"X-axis Name", "x"}, {"Y-axis Name", " (A)"}, {"Window Width", "321"},
            {"Window Height", "123"}, {"Background Color", "1,2,3"}, {"Bar Color", "4,5,6"},
            {"X-axis Granularity", "22"}, {"Y-axis Granularity", "33"},
            {"Show X-axis Big Granularity", "false"}, {"Show X-axis Small Granularity", "true"},
            {"Show Y-axis Big Granularity", "false"}, {"Show Y-axis Small Granularity", "false"},
            {"Show Numerics", "false"}, {"Fix Max Y-axis Value", "true"}, {"Max", "2.5"},
            {"Y-axis Font Name", "Courier"}, {"Y-axis Font Size", "11"},
            {"X-axis Font Name", "Times"}, {"X-axis Font Size", "9"},
            {"Numeric Font Name", "Helvetica"}, {"Numeric Font Size", "14"}};
        for (const auto& v : values)
            doc[0].SetValue(v.first, v.second);
        chart->SetParam(doc);
        const BARATTRIBUTE read = chart->Attr();
        QCOMPARE(read.m_yAxisName, QStringLiteral(" (A)"));
        QCOMPARE(read.m_yGranularity, 33);
        QCOMPARE(read.m_max, 2.5);
        QCOMPARE(read.m_yAxisFont.family(), QStringLiteral("Courier"));
        QCOMPARE(read.m_numericFont.pointSize(), 14);

        ParamGroupList again;
        chart->GetParam(again);
        for (const auto& v : values)
            QCOMPARE(again[0].GetValue(v.first, "?"), v.second);
        auto other = Chart();
        other->SetParam(again);
        ExpectSameAttributes(other->Attr(), read);
    }

    void readForms()
    {
        auto chart = Chart();
        SetAttributes(*chart, {{"Show Numerics", "True"}, {"X-axis Granularity", "18.9"},
                               {"Window Width", "wide"}, {"Max", "many"}});
        QVERIFY(!chart->Attr().m_showNumerics);
        QCOMPARE(chart->Attr().m_xGranularity, 18);
        QCOMPARE(chart->Attr().m_windowWidth, 0);
        QCOMPARE(chart->Attr().m_max, 0.0);
        // The first group is read whatever its name.
        ParamGroupList doc;
        doc[doc.AddGroup("Anything", "")].SetValue("Bar Color", "9,8,7");
        chart->SetParam(doc);
        QCOMPARE(chart->Attr().m_barColor, QColor(9, 8, 7));
        QCOMPARE(chart->Attr().m_backColor, QColor(255, 0, 0));
    }

    void menu()
    {
        auto chart = Chart({"1"}, {1});
        QMenu* menu = chart->CreateContextMenu();
        QCOMPARE(menu->parent(), chart.get());
        const QList<QAction*> actions = menu->actions();
        QCOMPARE(actions.size(), 4);
        QCOMPARE(actions[0]->text(), QStringLiteral("&Attribute"));
        QCOMPARE(actions[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
        QCOMPARE(actions[1]->text(), QStringLiteral("Show in List"));
        QVERIFY(actions[1]->isCheckable());
        QVERIFY(!actions[1]->isChecked());
        QVERIFY(actions[2]->isSeparator());
        QMenu* print = actions[3]->menu();
        QVERIFY(print);
        QCOMPARE(actions[3]->text(), QStringLiteral("&Print"));
        QCOMPARE(print->parent(), menu);
        QStringList entries;
        for (QAction* a : print->actions())
            entries << a->text();
        QCOMPARE(entries, (QStringList{"&Print to printer", "Print to &file", "Print to fa&x"}));

        // Print entries leave the chart as it was; fax cannot be chosen.
        QVERIFY(!print->actions().at(2)->isEnabled());
        const QImage before = Grab(*chart);
        for (QAction* a : print->actions())
            a->trigger();
        QVERIFY(!chart->IsListShown());
        QCOMPARE(Grab(*chart), before);
        // Unanswered: the print dialog cancelled, no file name given.
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"QPrintDialog"});
        QCOMPARE(QuillTest::seam().fileCaptions, QStringList{"Print to File (PDF)"});
        QuillTest::seam().clear();

        actions[1]->trigger();
        delete menu;
        QVERIFY(chart->IsListShown());
        menu = chart->CreateContextMenu();
        QVERIFY(Entry(menu, "Show in List")->isChecked());
        Entry(menu, "Show in List")->trigger();
        delete menu;
        QVERIFY(!chart->IsListShown());
        menu = chart->CreateContextMenu();
        QVERIFY(!Entry(menu, "Show in List")->isChecked());

        // "&Attribute" runs the dialog.
        Entry(menu, "&Attribute")->trigger();
        delete menu;
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"CBarShowAttrDlg"});
    }

    // "Print to printer" goes through the print dialog (answered here: its
    // printer pointed at a PDF file) and prints the chart on one page;
    // "Print to file" asks for a PDF file's name, starting at the chart's
    // document name, and writes the chart there. Cancelled, neither writes.
    void printEntries()
    {
        QuillTest::WorkDir dir;
        auto chart = Chart({"1", "2"}, {1, 2});
        chart->show();
        QVERIFY(QTest::qWaitForWindowExposed(chart.get()));
        QMenu* menu = chart->CreateContextMenu();
        const QList<QAction*> entries = menu->actions().at(3)->menu()->actions();

        const QString file = dir.filePath("chart.pdf");
        QuillTest::seam().fileAnswers.enqueue(file);
        entries.at(1)->trigger();
        QCOMPARE(QuillTest::seam().fileCaptions, QStringList{"Print to File (PDF)"});
        QVERIFY(QuillTest::seam().fileDirs.first().endsWith(chart->Attr().m_windowTitle + ".pdf"));
        QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());
        const QuillTest::PdfPages pdf = QuillTest::ReadPdf(file);
        QCOMPARE(pdf.count, 1);
        // The page carries the chart's picture (a widget goes onto a page as
        // a JPEG image): as wide as the page allows, in the chart's
        // proportions, with the bars' fill colour in it.
        const QImage picture = PdfPicture(file);
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.width() * 250 / 300, picture.height());
        const QColor bar = chart->Attr().m_barColor;
        QVERIFY(CountColor(Grab(*chart), bar) > 0);
        QVERIFY(CountWhere(picture, picture.rect(), [&bar](const QColor& c) { return Near(c, bar); })
                > 0);

        const QString printed = dir.filePath("printed.pdf");
        QuillTest::seam().dialogHandler = [&printed](QDialog* dialog) {
            auto* print = qobject_cast<QPrintDialog*>(dialog);
            if (!print)
                return int(QDialog::Rejected);
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(printed);
            return int(QDialog::Accepted);
        };
        entries.at(0)->trigger();
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"QPrintDialog"});
        QCOMPARE(QuillTest::ReadPdf(printed).count, 1);
        QVERIFY(QuillTest::seam().messages.isEmpty());

        // Cancelled: nothing written.
        QFile::remove(printed);
        QFile::remove(file);
        QuillTest::seam().dialogHandler = [](QDialog*) { return int(QDialog::Rejected); };
        entries.at(0)->trigger();
        entries.at(1)->trigger();
        QVERIFY(!QFileInfo::exists(printed));
        QVERIFY(!QFileInfo::exists(file));
        QuillTest::seam().dialogHandler = nullptr;
        delete menu;
    }

    // A right click runs the menu at the cursor and disposes of it whole.
    void contextMenuEvent()
    {
        auto chart = Chart({"1"}, {1});
        chart->show();
        QVERIFY(QTest::qWaitForWindowExposed(chart.get()));
        bool seen = false;
        QTimer::singleShot(0, [&seen] {
            QWidget* popup = QApplication::activePopupWidget();
            seen = qobject_cast<QMenu*>(popup) != nullptr;
            if (popup)
                popup->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10));
        QApplication::sendEvent(chart.get(), &event);
        QVERIFY(seen);
        QVERIFY(chart->findChildren<QMenu*>().isEmpty());
        QVERIFY(!chart->IsListShown());
    }

    void dialogForm()
    {
        CBarShowAttrDlg dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("bardialog"));
        // Wider than the first form (382): its 84-pixel captions and
        // 206-pixel check boxes cut their texts.
        QCOMPARE(dialog.size(), QSize(482, 515));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("CBarShowAttrDlg"));
        QVERIFY(dialog.isSizeGripEnabled());
        QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        const QList<QPair<QWidget*, QRect>> geometry = {
            {dialog.m_group1, {20, 10, 321, 161}},     {dialog.m_editXgrid, {195, 80, 116, 21}},
            {dialog.m_editYgrid, {195, 107, 116, 21}}, {dialog.m_label3, {10, 80, 180, 21}},
            {dialog.m_label1, {10, 18, 180, 16}},      {dialog.m_clrBtn1, {195, 18, 116, 25}},
            {dialog.m_clrBtn2, {195, 49, 116, 25}},    {dialog.m_label4, {10, 107, 180, 21}},
            {dialog.m_label2, {10, 37, 180, 37}},      {dialog.m_group2, {20, 180, 321, 161}},
            {dialog.m_checkYbig, {10, 70, 295, 18}},   {dialog.m_checkYguding, {10, 118, 295, 18}},
            {dialog.m_checkXbig, {10, 22, 295, 18}},   {dialog.m_checkXsmall, {10, 46, 295, 18}},
            {dialog.m_checkYsmall, {10, 94, 295, 18}}, {dialog.m_checkValue, {10, 140, 295, 18}},
            {dialog.m_group3, {20, 350, 401, 151}},    {dialog.m_fontBtn2, {307, 78, 82, 25}},
            {dialog.m_label8, {10, 97, 180, 37}},      {dialog.m_label5, {10, 20, 180, 21}},
            {dialog.m_fontBtn1, {307, 47, 82, 25}},
            {dialog.m_editYnamefont, {195, 111, 106, 21}},
            {dialog.m_label6, {10, 47, 180, 25}},      {dialog.m_fontBtn3, {307, 109, 82, 25}},
            {dialog.m_editXfont, {195, 49, 106, 21}},  {dialog.m_editMaxvalue, {195, 20, 194, 21}},
            {dialog.m_editYfont, {195, 80, 106, 21}},  {dialog.m_label7, {10, 78, 180, 16}},
            {dialog.Layout5, {360, 20, 84, 301}}};
        for (const auto& g : geometry) {
            QCOMPARE(g.first->geometry(), g.second);
            QVERIFY(g.first->objectName().startsWith(QLatin1String("m_"))
                    || g.first->objectName() == QLatin1String("Layout5"));
        }
        QCOMPARE(dialog.m_editXgrid->parent(), dialog.m_group1);
        QCOMPARE(dialog.m_checkValue->parent(), dialog.m_group2);
        QCOMPARE(dialog.m_editMaxvalue->parent(), dialog.m_group3);
        QCOMPARE(dialog.vboxLayout->count(), 4);
        QCOMPARE(dialog.vboxLayout->itemAt(0)->widget(), dialog.buttonOk);
        QCOMPARE(dialog.vboxLayout->itemAt(2)->widget(), dialog.buttonHelp);
        QVERIFY(dialog.vboxLayout->itemAt(3)->spacerItem());
        QVERIFY(dialog.buttonOk->isDefault());
        QVERIFY(dialog.buttonCancel->autoDefault());
        QCOMPARE(dialog.m_label8->text(), QStringLiteral("Numeric Font Name"));
        QCOMPARE(dialog.m_checkYguding->text(), QStringLiteral("Fix Max Y-axis Value"));
        QCOMPARE(dialog.m_fontBtn2->text(), QStringLiteral("Font..."));
        QCOMPARE(dialog.buttonCancel->text(), QStringLiteral("&Cancel"));
        QVERIFY(dialog.m_clrBtn1->text().isEmpty());
        QVERIFY(dialog.m_group1->title().isEmpty());
        // Help does nothing.
        QTest::mouseClick(dialog.buttonHelp, Qt::LeftButton);
        QCOMPARE(dialog.result(), 0);
        QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());
    }

    void dialogShowsDefaults()
    {
        auto chart = Chart();
        RunDialog(*chart, [](CBarShowAttrDlg& d) {
            [&] {
                QCOMPARE(d.m_editXgrid->text(), QStringLiteral("4"));
                QCOMPARE(d.m_editYgrid->text(), QStringLiteral("4"));
                QCOMPARE(d.m_editMaxvalue->text(), QStringLiteral("1"));
                for (QCheckBox* box : {d.m_checkXbig, d.m_checkXsmall, d.m_checkYbig,
                                       d.m_checkYsmall, d.m_checkValue})
                    QVERIFY(box->isChecked());
                QVERIFY(!d.m_checkYguding->isChecked());
                for (QLineEdit* e : {d.m_editXfont, d.m_editYfont, d.m_editYnamefont})
                    QCOMPARE(e->text(), QStringLiteral("Arial"));
                QCOMPARE(ButtonColor(d.m_clrBtn1), kBack);
                QCOMPARE(ButtonColor(d.m_clrBtn2), kBar);
                QCOMPARE(d.m_clrBtn2->palette().color(d.m_clrBtn2->foregroundRole()), kBar);
            }();
            return int(QDialog::Rejected);
        });
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"CBarShowAttrDlg"});
    }

    void dialogAccepts()
    {
        auto chart = Chart({"1"}, {5});
        QuillTest::seam().colorAnswers.enqueue(QColor(10, 20, 30));
        QuillTest::seam().fontAnswers.enqueue(QFont("Courier", 12));
        RunDialog(*chart, [](CBarShowAttrDlg& d) {
            d.m_editXgrid->setText("18.5");
            d.m_editYgrid->setText("15");
            d.m_editMaxvalue->setText("2.50");
            d.m_checkYguding->setChecked(true);
            d.m_checkXbig->setChecked(false);
            d.m_editXfont->setText("Typed"); // only the picker sets fonts
            QTest::mouseClick(d.m_clrBtn2, Qt::LeftButton);
            QTest::mouseClick(d.m_fontBtn2, Qt::LeftButton);
            [&] {
                QCOMPARE(ButtonColor(d.m_clrBtn2), QColor(10, 20, 30));
                QCOMPARE(d.m_editYfont->text(), QStringLiteral("Courier"));
                // Boxes and edits wait for OK.
                QVERIFY(!d.m_attr.m_fixMax);
            }();
            return Click(d.buttonOk, d);
        });
        const BARATTRIBUTE& a = chart->Attr();
        QCOMPARE(a.m_xGranularity, 0);
        QCOMPARE(a.m_yGranularity, 15);
        QCOMPARE(a.m_max, 2.5);
        QVERIFY(a.m_fixMax);
        QVERIFY(!a.m_showXBig);
        QCOMPARE(a.m_barColor, QColor(10, 20, 30));
        QCOMPARE(a.m_yAxisFont.family(), QStringLiteral("Courier"));
        QCOMPARE(a.m_xAxisFont.family(), QStringLiteral("Arial"));
        // Granularity 0 draws as 15 px, below the single item's share of the
        // width (245 px), so the bar is 48 px wide; the bar of 5 (d = 0.5 for
        // 2.5 / 12, q = 15 / 0.5 = 30) is 150 px high.
        const QImage image = Grab(*chart);
        QCOMPARE(CountColor(image, QColor(10, 20, 30)), 48 * 150);

        RunDialog(*chart, [](CBarShowAttrDlg& d) {
            [&] { QCOMPARE(d.m_editMaxvalue->text(), QStringLiteral("2.5")); }();
            return int(QDialog::Rejected);
        });
    }

    void dialogCancels()
    {
        auto chart = Chart({"1"}, {5});
        const BARATTRIBUTE before = chart->Attr();
        // Cancelled pickers (empty answer queues) leave colour, button, font
        // and edit alone.
        RunDialog(*chart, [](CBarShowAttrDlg& d) {
            QTest::mouseClick(d.m_clrBtn1, Qt::LeftButton);
            QTest::mouseClick(d.m_fontBtn1, Qt::LeftButton);
            QTest::mouseClick(d.m_fontBtn3, Qt::LeftButton);
            [&] {
                QCOMPARE(d.m_attr.m_backColor, kBack);
                QCOMPARE(ButtonColor(d.m_clrBtn1), kBack);
                QCOMPARE(d.m_editXfont->text(), QStringLiteral("Arial"));
                QCOMPARE(d.m_attr.m_numericFont.family(), QStringLiteral("Arial"));
            }();
            return Click(d.buttonOk, d);
        });
        ExpectSameAttributes(chart->Attr(), before);

        // Picks, then Cancel: the chart keeps its attributes.
        QuillTest::seam().colorAnswers << QColor(1, 1, 1) << QColor(2, 2, 2);
        QuillTest::seam().fontAnswers << QFont("Courier", 20);
        RunDialog(*chart, [](CBarShowAttrDlg& d) {
            QTest::mouseClick(d.m_clrBtn1, Qt::LeftButton);
            QTest::mouseClick(d.m_clrBtn2, Qt::LeftButton);
            QTest::mouseClick(d.m_fontBtn1, Qt::LeftButton);
            d.m_checkValue->setChecked(false);
            [&] { QCOMPARE(d.m_attr.m_backColor, QColor(1, 1, 1)); }();
            return Click(d.buttonCancel, d);
        });
        QVERIFY(QuillTest::seam().colorAnswers.isEmpty());
        ExpectSameAttributes(chart->Attr(), before);
    }

    // A chart open while the language is switched: its default names take
    // the new language (the value axis reads "默认数据幅值", not "Default
    // Data幅值") and back again; a name read from an attribute document
    // stays as it was given.
    void defaultNamesFollowTheLanguage()
    {
        auto chart = Chart();
        auto named = Chart();
        ParamGroupList doc;
        named->GetParam(doc);
        for (ParamItem& item : doc[0].items) {
            if (item.key == QStringLiteral("Numeric Name"))
                item.value = QStringLiteral("Ia ");
        }
        named->SetParam(doc);
        QCOMPARE(chart->Title(), QStringLiteral("Default DataAmplitude"));
        QCOMPARE(named->Title(), QStringLiteral("Ia Amplitude"));

        QuillTest::TsTranslator chinese;
        QVERIFY(chinese.loadTs(QStringLiteral(QUILL_SOURCE_DIR "/src/images/comtrade_zh.ts")));
        QVERIFY(QCoreApplication::installTranslator(&chinese));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(chart->Title(), QString::fromUtf8("默认数据幅值"));
        QCOMPARE(chart->Attr().m_windowTitle, chinese.translate("CBarGraphShow", "Default Bar Graph"));
        QVERIFY(chart->Attr().m_windowTitle != QStringLiteral("Default Bar Graph"));
        QCOMPARE(named->Title(), QString::fromUtf8("Ia 幅值"));

        QCoreApplication::removeTranslator(&chinese);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(chart->Title(), QStringLiteral("Default DataAmplitude"));
        QCOMPARE(chart->Attr().m_windowTitle, QStringLiteral("Default Bar Graph"));
        QCOMPARE(named->Title(), QStringLiteral("Ia Amplitude"));
    }

    // With the program's Chinese translation: the menu and the keys in the
    // chart's own context, the print entries and the dialog's title as they
    // stand; an open dialog follows a language change.
    void translated()
    {
        CBarShowAttrDlg open;
        QuillTest::TsTranslator chinese;
        QVERIFY(chinese.loadTs(QStringLiteral(QUILL_SOURCE_DIR "/src/images/comtrade_zh.ts")));
        QVERIFY(QCoreApplication::installTranslator(&chinese));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        const QString openLabel = open.m_label1->text();
        auto chart = Chart();
        QMenu* menu = chart->CreateContextMenu();
        QStringList texts;
        for (QAction* a : menu->actions())
            texts << a->text();
        const QString printEntry = menu->actions().at(3)->menu()->actions().at(0)->text();
        delete menu;
        ParamGroupList doc;
        chart->GetParam(doc);
        CBarShowAttrDlg fresh;
        const QString title = fresh.windowTitle();
        const QString check = fresh.m_checkYguding->text();
        QCoreApplication::removeTranslator(&chinese);

        QCOMPARE(texts, (QStringList{QString::fromUtf8("属性(&A)"), QString::fromUtf8("列表显示"),
                                     QString(), QString::fromUtf8("打印(&P)")}));
        QCOMPARE(printEntry, QStringLiteral("&Print to printer"));
        QCOMPARE(doc[0].first, QString::fromUtf8("柱状图显示属性"));
        QCOMPARE(doc[0].items.at(7).key, QString::fromUtf8("背景颜色"));
        QCOMPARE(chart->Attr().m_numericName, QString::fromUtf8("默认数据"));
        QCOMPARE(title, QStringLiteral("CBarShowAttrDlg"));
        QCOMPARE(check, QString::fromUtf8("固定Y轴最大值"));
        QCOMPARE(openLabel, QString::fromUtf8("背景颜色"));
    }

    // Each form shows the whole text of every button, label and group
    // title, in English and in Chinese.
    void everyFormShowsItsWholeTexts_data()
    {
        using Make = QuillTest::FormMaker;
        QTest::addColumn<Make>("make");
        QTest::newRow("CBarShowAttrDlg") << Make([] { return new CBarShowAttrDlg; });
    }

    void everyFormShowsItsWholeTexts()
    {
        QFETCH(QuillTest::FormMaker, make);
        QuillTest::VerifyWholeTexts(make);
    }
};

QUILL_TEST_MAIN(TestBarGraphShow)
#include "tst_bargraphshow.moc"
