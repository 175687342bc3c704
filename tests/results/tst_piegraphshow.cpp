// The pie chart: colour table, layout, slices, legend and table, attributes,
// the menu, and its attribute dialog.

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "chartsupport.h"
#include "charttext.h"
#include "cpiegraphshow.h"
#include "cpieshowattrdlg.h"
#include "formtexts.h"
#include "paramgroup.h"
#include "pielayout.h"
#include "quilltest.h"
#include "tstranslator.h"

using namespace ChartTest;

namespace {

const QColor kBack(224, 224, 224);
const QColor kNameZone(64, 64, 64);
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kPi = 3.14159265358979323846;

QStringList Names(int n)
{
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << QString::number(i);
    return names;
}

// A chart of 400 x 300.
std::unique_ptr<CPieGraphShow> Chart(const QVector<double>& values = {})
{
    auto chart = std::make_unique<CPieGraphShow>();
    chart->resize(400, 300);
    chart->SetNames(Names(values.size()));
    chart->SetValues(values);
    return chart;
}

// The point halfway out along the angle (degrees, counter-clockwise from
// 3 o'clock) in the chart's top pie.
QPoint Inside(const CPieGraphShow& chart, double degrees)
{
    const QRect top = chart.Layout().top;
    const double a = degrees * kPi / 180.0;
    const QPoint c = top.center();
    return QPoint(int(std::lround(c.x() + top.width() / 4.0 * std::cos(a))),
                  int(std::lround(c.y() - top.height() / 4.0 * std::sin(a))));
}

// Every colour of the default table, plain and darkened.
QList<QColor> SliceColors()
{
    QList<QColor> colors;
    for (const QColor& c : PieDefaultColors())
        colors << c << PieDarkColor(c);
    return colors;
}

void RunDialog(CPieGraphShow& chart, const std::function<int(CPieShowAttrDlg&)>& user)
{
    RunChartDialog<CPieShowAttrDlg>([&chart] { chart.ShowProperty(); }, user);
}

// A document whose first group holds these keys only.
ParamGroupList Document(const QList<QPair<QString, QString>>& items)
{
    ParamGroupList doc;
    ParamGroup& group = doc[doc.AddGroup("Pie Display Attribute", "")];
    for (const auto& item : items)
        group.SetValue(item.first, item.second);
    return doc;
}

QAction* ListEntry(QMenu* menu)
{
    return Entry(menu, QStringLiteral("Show in List"));
}

} // namespace

class TestPieGraphShow : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QuillTest::seam().clear(); }

    // Entry k is (255 + 47 k, 177 k, 255 + 23 k), each modulo 256.
    void colorTable()
    {
        const QList<QColor> colors = PieDefaultColors();
        QCOMPARE(colors.size(), 30);
        for (int k = 0; k < 30; ++k)
            QCOMPARE(colors.at(k), QColor((255 + 47 * k) % 256, (177 * k) % 256,
                                          (255 + 23 * k) % 256));
        QCOMPARE(colors.mid(0, 5), (QList<QColor>{{255, 0, 255}, {46, 177, 22}, {93, 98, 45},
                                                   {140, 19, 68}, {187, 196, 91}}));
        QCOMPARE(colors.mid(28), (QList<QColor>{{35, 92, 131}, {82, 13, 154}}));
        QCOMPARE(CPieGraphShow().Attr().m_pieColors, colors);
        QCOMPARE(PieDarkColor(QColor(93, 98, 45)), QColor(62, 65, 30));
    }

    // The background is the widget less 1 px each side; the legend stands
    // 4 px inside its top right corner, rows of 18 px in columns of text + 22
    // px (at most half the background wide); the pie takes the room 9 px in
    // from the background, 30 px down (the title) and 10 px left of the
    // legend: w = min(room width, trunc((room height - 15) x 5 / 3)),
    // h = trunc(3/5 w), depth trunc(60 |w - h| / (w + h)), centred.
    void layout_data()
    {
        QTest::addColumn<QSize>("widget");
        QTest::addColumn<int>("slices");
        QTest::addColumn<int>("textWidth");
        QTest::addColumn<QRect>("top");
        QTest::addColumn<int>("depth");
        QTest::addColumn<QRect>("legend");
        QTest::addColumn<int>("columns");
        // Background (1, 1, 398, 298); legend 94 x 56 from 398 - 4 - 94 + 1 =
        // 301. Room x 10 .. 291, y 31 .. 289 (282 x 259): w 282, h 169,
        // depth trunc(60 x 113 / 451) = 15, y 31 + (259 - 184) / 2 = 68.
        QTest::newRow("400 x 300") << QSize(400, 300) << 3 << 70 << QRect(10, 68, 282, 169) << 15
                                   << QRect(301, 5, 94, 56) << 1;
        // A harmonic dock's pie, 1300 x 160, 14 orders: 8 rows fit
        // ((158 - 10) / 18), so two columns of 102: legend 206 x 146 from
        // 1089. Room 1070 x 119: w trunc(104 x 5 / 3) = 173, h 103, depth
        // trunc(60 x 70 / 276) = 15, x 10 + (1070 - 173) / 2 = 458.
        QTest::newRow("1300 x 160 dock") << QSize(1300, 160) << 14 << 80
                                         << QRect(458, 31, 173, 103) << 15
                                         << QRect(1089, 5, 206, 146) << 2;
        // Thirty slices: 16 rows, two columns (186 px); room 190 x 259:
        // w 190, h 114, depth 15, y 31 + (259 - 129) / 2 = 96.
        QTest::newRow("30 slices") << QSize(400, 300) << 30 << 70 << QRect(10, 96, 190, 114) << 15
                                   << QRect(209, 5, 186, 290) << 2;
        // No legend: the room reaches 9 px from the right edge (380 px).
        QTest::newRow("no legend") << QSize(400, 300) << 3 << 0 << QRect(10, 39, 380, 228) << 15
                                   << QRect() << 0;
        // No room: no pie, no division by zero.
        QTest::newRow("no width") << QSize(0, 100) << 0 << 0 << QRect(10, 60, 0, 0) << 0
                                  << QRect() << 0;
    }

    void layout()
    {
        QFETCH(QSize, widget);
        QFETCH(int, slices);
        QFETCH(int, textWidth);
        QFETCH(QRect, top);
        QFETCH(int, depth);
        QFETCH(QRect, legend);
        QFETCH(int, columns);
        const PieLayout g = ComputePieLayout(widget, slices, textWidth);
        QCOMPARE(g.top, top);
        QCOMPARE(g.depth, depth);
        QCOMPARE(g.lower, top.translated(0, depth));
        QCOMPARE(g.legend, legend);
        QCOMPARE(g.legendColumns, columns);
        QCOMPARE(g.background, QRect(1, 1, qMax(0, widget.width() - 2), widget.height() - 2));
        if (top.isEmpty())
            return;
        // Everything inside the frame, the pie clear of the legend.
        QVERIFY(g.background.contains(g.lower));
        QVERIFY(g.background.contains(g.top));
        QVERIFY(legend.isNull() || g.background.contains(legend));
        QVERIFY(!g.top.united(g.lower).intersects(legend));
        // Every entry's swatch and text inside the legend, one after another
        // down each column.
        for (int i = 0; i < slices; ++i) {
            const QRect swatch = PieLegendSwatch(g, i);
            if (legend.isNull()) {
                QVERIFY(swatch.isNull());
                continue;
            }
            QVERIFY(legend.contains(swatch));
            QVERIFY(legend.contains(PieLegendTextBox(g, i)));
            QCOMPARE(PieLegendTextBox(g, i).width(), textWidth + 2);
        }
    }

    // Legend entries run down a column, then on in the next; an entry the
    // legend cannot hold has no swatch.
    void legendEntries()
    {
        const PieLayout g = ComputePieLayout(QSize(400, 300), 30, 70);
        // Entry 16 opens column 2: 209 + 2 + 92, top 5 + 2.
        QCOMPARE(PieLegendSwatch(g, 16), QRect(303, 7, 12, 12));
        QCOMPARE(PieLegendSwatch(g, 15), QRect(211, 5 + 18 * 15 + 2, 12, 12));
        QCOMPARE(PieLegendTextBox(g, 0), QRect(227, 7, 72, 12));
        // A legend half the chart wide holds one column of 150 + 22 px in a
        // 400 px chart: 16 entries of 30 are shown.
        const PieLayout narrow = ComputePieLayout(QSize(400, 300), 30, 150);
        QCOMPARE(narrow.legendColumns, 1);
        QVERIFY(!PieLegendSwatch(narrow, 15).isNull());
        QVERIFY(PieLegendSwatch(narrow, 16).isNull());
        QVERIFY(PieLegendSwatch(narrow, -1).isNull());
    }

    // Values 1, 1, 2 of total 4: quarter, quarter, half.
    void slices()
    {
        const QVector<PieSlice> s = ComputePieSlices({1, 1, 2}, 3, 4.0);
        QCOMPARE(s.size(), 3);
        const int starts[] = {0, 90 * 16, 180 * 16};
        const int spans[] = {90 * 16, 90 * 16, 180 * 16};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(s[i].start16, starts[i]);
            QCOMPARE(s[i].span16, spans[i]);
        }
        QCOMPARE(PieLegendText("1", s[0].share, true, true), QStringLiteral("1  25.00%  "));
        QCOMPARE(PieLegendText("2", s[1].share, false, true), QStringLiteral("25.00%  "));
        QCOMPARE(PieLegendText("3", s[2].share, true, false), QStringLiteral("3  "));
        QCOMPARE(PiePercentText(s[2].share), QStringLiteral("50.00%"));
        // A third: 120 degrees are 1920 sixteenths; the accumulated real angle
        // is truncated, not the sum of truncated spans.
        const QVector<PieSlice> t = ComputePieSlices({1, 1, 1}, 3, 3.0);
        QCOMPARE(t[1].start16, 1920);
        QCOMPARE(t[2].start16, 3840);
    }

    void slicePixels()
    {
        auto chart = Chart({1, 1, 2});
        QCOMPARE(chart->Total(), 4.0);
        const QImage image = Grab(*chart);
        const QList<QColor> colors = PieDefaultColors();
        QCOMPARE(image.pixelColor(Inside(*chart, 45)), colors[0]);
        QCOMPARE(image.pixelColor(Inside(*chart, 135)), colors[1]);
        QCOMPARE(image.pixelColor(Inside(*chart, 270)), colors[2]);
        QCOMPARE(image.pixelColor(Inside(*chart, 315)), colors[2]);
        // Below the top pie's lowest point the side of slice 2 shows,
        // darkened.
        const PieLayout g = chart->Layout();
        QVERIFY(g.depth > 4);
        QCOMPARE(image.pixelColor(g.top.center().x(), g.top.bottom() + g.depth / 2),
                 PieDarkColor(colors[2]));
        // Legend in the name-zone colour, inside the chart; swatch of row 0
        // in slice 0's colour.
        QVERIFY(QRect(0, 0, 400, 300).contains(g.legend));
        QCOMPARE(image.pixelColor(g.legend.right() - 2, g.legend.bottom() - 2), kNameZone);
        QCOMPARE(image.pixelColor(PieLegendSwatch(g, 0).center()), colors[0]);
        QCOMPARE(image.pixelColor(g.legend.left() + 10, g.legend.bottom()), QColor(0, 0, 0));
        QCOMPARE(image.pixelColor(g.legend.left() + 10, g.legend.bottom() + 3), kBack);
        // Background and its bevel, around the whole chart.
        QCOMPARE(image.pixelColor(5, 290), kBack);
        QCOMPARE(image.pixelColor(1, 100), QColor(64, 64, 64));
        QCOMPARE(image.pixelColor(398, 100), QColor(255, 255, 255));
        QCOMPARE(image.pixelColor(200, 298), QColor(255, 255, 255));
        // The title above the pie.
        QVERIFY(CountOther(image, g.title, {kBack, QColor(64, 64, 64), QColor(192, 192, 192)})
                > 0);
    }

    // A pie in a wide, low dock keeps inside its frame with its legend:
    // nothing of the slices' colours outside the pie's boxes, the legend's
    // right edge inside the chart.
    void fitsItsFrame()
    {
        QVector<double> values;
        for (int i = 0; i < 14; ++i)
            values << 100.0 / (i + 1);
        auto chart = Chart(values);
        chart->resize(1300, 160);
        const QImage image = Grab(*chart);
        const PieLayout g = chart->Layout();
        QVERIFY(QRect(0, 0, 1300, 160).contains(g.legend));
        QVERIFY(g.lower.bottom() < 159);
        QVERIFY(g.top.width() > 100);
        QVERIFY(!g.top.united(g.lower).intersects(g.legend));
        // Every slice colour shows only within the pie's boxes or on its
        // legend swatch.
        const QRect pie = g.top.united(g.lower);
        for (int i = 0; i < 14; ++i) {
            const QColor c = PieDefaultColors()[i];
            const int inPie = CountColor(image, c, pie);
            const int onSwatch = CountColor(image, c, PieLegendSwatch(g, i));
            QCOMPARE(CountColor(image, c), inPie + onSwatch);
            QVERIFY2(onSwatch > 0, qPrintable(QString::number(i)));
        }
        // The legend holds its 14 rows in two columns.
        QCOMPARE(g.legendColumns, 2);
    }

    void counts()
    {
        QVector<double> values;
        for (int i = 0; i < 35; ++i)
            values << i + 1;
        auto chart = Chart(values);
        QCOMPARE(chart->SliceCount(), 30);
        QCOMPARE(chart->Total(), 30 * 31 / 2.0);

        chart->SetNames(Names(4));
        chart->SetValues({1, 2, 3, -4, 100, 100, 100, 100, 100, 100});
        QCOMPARE(chart->SliceCount(), 4);
        QCOMPARE(chart->Total(), 10.0);
        // Slice 3 (-4 of 10) spans 144 degrees from 216.
        QCOMPARE(Grab(*chart).pixelColor(Inside(*chart, 288)), PieDefaultColors()[3]);
    }

    void negativeValue()
    {
        auto chart = Chart({-2, 2});
        QCOMPARE(chart->Total(), 4.0);
        const QImage image = Grab(*chart);
        QCOMPARE(image.pixelColor(Inside(*chart, 90)), PieDefaultColors()[0]);
        QCOMPARE(image.pixelColor(Inside(*chart, 270)), PieDefaultColors()[1]);
        QCOMPARE(PieTableRow("1", -2, 0.5),
                 (QStringList{"1", "    -2.000", "     0.500"}));
    }

    // Every value 0 (or without a number): no slice, shares 0.
    void allZero()
    {
        auto chart = Chart({0, 0, kNaN});
        QCOMPARE(chart->Total(), 0.0);
        const QImage image = Grab(*chart);
        for (const QColor& c : SliceColors())
            QCOMPARE(CountColor(image, c, chart->Layout().top.united(chart->Layout().lower)), 0);
        const QVector<PieSlice> s = ComputePieSlices({0, 0, kNaN}, 3, 0.0);
        QCOMPARE(PiePercentText(s[0].share), QStringLiteral("0.00%"));
        QCOMPARE(PieTableRow("0", 0, s[0].share)[2], QStringLiteral("     0.000"));
        // Legend swatches still show the colours.
        QCOMPARE(image.pixelColor(PieLegendSwatch(chart->Layout(), 0).center()),
                 PieDefaultColors()[0]);
        QMenu* menu = chart->CreateContextMenu();
        ListEntry(menu)->trigger();
        delete menu;
        Grab(*chart);
        QCOMPARE(PieTotal({1, kNaN, -3}, 3), 4.0);
    }

    // A loaded table of three colours: slice 3 takes entry 0; an empty one
    // draws grey.
    void shortColorTable()
    {
        auto chart = Chart({1, 1, 1, 1});
        chart->LoadAttr(Document({{"Pie Color Count", "3"}, {"Color0", "10,20,30"},
                                  {"Color1", "40,50,60"}, {"Color2", "70,80,90"}}));
        QCOMPARE(chart->Attr().m_pieColors,
                 (QList<QColor>{{10, 20, 30}, {40, 50, 60}, {70, 80, 90}}));
        QImage image = Grab(*chart);
        QCOMPARE(image.pixelColor(Inside(*chart, 315)), QColor(10, 20, 30));
        QCOMPARE(image.pixelColor(Inside(*chart, 225)), QColor(70, 80, 90));

        chart->LoadAttr(Document({{"Pie Color Count", "0"}}));
        QVERIFY(chart->Attr().m_pieColors.isEmpty());
        image = Grab(*chart);
        QCOMPARE(image.pixelColor(Inside(*chart, 45)), QColor(128, 128, 128));
        QCOMPARE(PieSliceColor({}, 7), QColor(128, 128, 128));
    }

    // The count comes from the document: a negative one reads no colour, a
    // huge one is held to the reading limit instead of exhausting memory.
    void colorCountLimits()
    {
        auto chart = Chart({1});
        chart->LoadAttr(Document({{"Pie Color Count", "-5"}}));
        QVERIFY(chart->Attr().m_pieColors.isEmpty());
        chart->LoadAttr(Document({{"Pie Color Count", "2000000000"}, {"Color1500", "1,2,3"}}));
        QCOMPARE(chart->Attr().m_pieColors.size(), CPieGraphShow::kMaxColorsRead);
        QCOMPARE(chart->Attr().m_pieColors.last(), QColor(0, 255, 0));
    }

    void loadDefaults()
    {
        auto chart = Chart();
        chart->LoadAttr(ParamGroupList());
        const PIEATTRIBUTE& a = chart->Attr();
        QCOMPARE(a.m_windowTitle, QString());
        QCOMPARE(a.m_title, QString());
        QCOMPARE(a.m_windowWidth, 600);
        QCOMPARE(a.m_windowHeight, 400);
        QCOMPARE(a.m_backColor, QColor(255, 0, 0));
        QCOMPARE(a.m_nameZoneColor, QColor(0, 255, 0));
        QCOMPARE(a.m_pieColors, QList<QColor>() << QVector<QColor>(9, QColor(0, 255, 0)).toList());
        QCOMPARE(a.m_nameZoneWidth, 18);
        QCOMPARE(a.m_pieRadius, 18);
        QVERIFY(a.m_showPieName && a.m_showNumerics && a.m_showPieTitle);
        for (const QFont* f : {&a.m_captionFont, &a.m_numericFont, &a.m_pieNameFont}) {
            QCOMPARE(f->family(), QStringLiteral("Arial"));
            QCOMPARE(f->pointSize(), 8);
        }
        // Real numbers are truncated; "True" is no flag.
        chart->LoadAttr(Document({{"Pie Radius", "18.5"}, {"Width of Name Zone", "x"},
                                  {"Show Pie Name", "True"}}));
        QCOMPARE(chart->Attr().m_pieRadius, 18);
        QCOMPARE(chart->Attr().m_nameZoneWidth, 0);
        QVERIFY(!chart->Attr().m_showPieName);
    }

    void constructorDefaults()
    {
        const CPieGraphShow chart;
        const PIEATTRIBUTE& a = chart.Attr();
        QCOMPARE(a.m_title, QStringLiteral("Default Pie"));
        QCOMPARE(a.m_windowWidth, 400);
        QCOMPARE(a.m_backColor, kBack);
        QCOMPARE(a.m_nameZoneColor, kNameZone);
        QCOMPARE(a.m_nameZoneWidth, 100);
        QCOMPARE(a.m_captionFont.family(), QStringLiteral("Song"));
        QCOMPARE(a.m_captionFont.pointSize(), 10);
        QCOMPARE(chart.size(), QSize(160, 700));
        QVERIFY(chart.windowFlags() & Qt::WindowStaysOnTopHint);
    }

    // Saved into an empty list and loaded back, over the loader's defaults.
    void roundTrip()
    {
        auto source = Chart();
        source->LoadAttr(Document({
            {"Window Title", "W"}, {"Pie Title", "Harmonics"}, {"Window Width", "700"},
            {"Window Height", "500"}, {"Background Color", "1,2,3"},
            {"Background of Name Zone", "4,5,6"}, {"Pie Color Count", "4"},
            {"Color0", "7,8,9"}, {"Color1", "10,11,12"}, {"Color2", "13,14,15"},
            {"Color3", "16,17,18"}, {"Width of Name Zone", "77"}, {"Pie Radius", "66"},
            {"Show Pie Name", "false"}, {"Show Numerics", "true"}, {"Show Pie Title", "false"},
            {"Caption Font", "Courier"}, {"Caption Font Size", "13"},
            {"Numeric Font", "Helvetica"}, {"Numeric Font Size", "9"},
            {"Pie Name Font", "Times"}, {"Pie Name Font Size", "11"}}));
        ParamGroupList doc;
        source->SaveAttr(doc);
        QCOMPARE(doc.size(), 1);
        QCOMPARE(doc[0].first, QStringLiteral("Pie Display Attribute"));
        QCOMPARE(doc[0].second, QStringLiteral("HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD"));
        QStringList keys;
        for (const ParamItem& item : doc[0].items)
            keys << item.key;
        QCOMPARE(keys, (QStringList{
            "Window Title", "Pie Title", "Window Width", "Window Height", "Background Color",
            "Background of Name Zone", "Pie Color Count", "Color0", "Color1", "Color2",
            "Color3", "Width of Name Zone", "Pie Radius", "Show Pie Name", "Show Numerics",
            "Show Pie Title", "Caption Font", "Caption Font Size", "Numeric Font",
            "Numeric Font Size", "Pie Name Font", "Pie Name Font Size"}));
        QCOMPARE(doc[0].GetValue("Color2", "?"), QStringLiteral("13,14,15"));

        auto target = Chart();
        target->LoadAttr(ParamGroupList());
        target->LoadAttr(doc);
        const PIEATTRIBUTE& a = source->Attr();
        const PIEATTRIBUTE& b = target->Attr();
        QCOMPARE(b.m_windowTitle, a.m_windowTitle);
        QCOMPARE(b.m_title, QStringLiteral("Harmonics"));
        QCOMPARE(b.m_windowWidth, 700);
        QCOMPARE(b.m_windowHeight, 500);
        QCOMPARE(b.m_backColor, QColor(1, 2, 3));
        QCOMPARE(b.m_nameZoneColor, QColor(4, 5, 6));
        QCOMPARE(b.m_pieColors, a.m_pieColors);
        QCOMPARE(b.m_pieColors.size(), 4);
        QCOMPARE(b.m_nameZoneWidth, 77);
        QCOMPARE(b.m_pieRadius, 66);
        QCOMPARE(b.m_showPieName, false);
        QCOMPARE(b.m_showNumerics, true);
        QCOMPARE(b.m_showPieTitle, false);
        for (auto font : {&PIEATTRIBUTE::m_captionFont, &PIEATTRIBUTE::m_numericFont,
                          &PIEATTRIBUTE::m_pieNameFont}) {
            QCOMPARE((b.*font).family(), (a.*font).family());
            QCOMPARE((b.*font).pointSize(), (a.*font).pointSize());
        }
        QCOMPARE(b.m_pieNameFont.pointSize(), 11);

        // The constructor's 30 colours go out with their count.
        ParamGroupList fresh;
        CPieGraphShow().SaveAttr(fresh);
        QCOMPARE(fresh[0].GetValue("Pie Color Count", "?"), QStringLiteral("30"));
        QCOMPARE(fresh[0].GetValue("Color29", "?"), QStringLiteral("82,13,154"));
        QCOMPARE(fresh[0].GetValue("Show Pie Title", "?"), QStringLiteral("true"));
    }

    // Both legend flags off: no legend box, the title stays, and the pie
    // takes the room the legend had.
    void noLegend()
    {
        auto chart = Chart({1, 1, 2});
        const PieLayout before = chart->Layout();
        const QRect legend = before.legend;
        QCOMPARE(Grab(*chart).pixelColor(legend.right() - 2, legend.bottom() - 2), kNameZone);
        RunDialog(*chart, [](CPieShowAttrDlg& d) {
            d.m_checkName->setChecked(false);
            d.m_checkValue->setChecked(false);
            return Click(d.buttonOk, d);
        });
        const QImage image = Grab(*chart);
        const PieLayout after = chart->Layout();
        QVERIFY(after.legend.isNull());
        QVERIFY(after.top.width() > before.top.width());
        QCOMPARE(CountColor(image, kNameZone, legend), 0);
        QVERIFY(CountOther(image, after.title, {kBack, QColor(64, 64, 64),
                                                QColor(192, 192, 192)}) > 0);
    }

    // Table (10, 50, 320, 288) for a width of 400: columns 64, 128, 128.
    void tableForm()
    {
        auto chart = Chart({1, -1, 2});
        QMenu* menu = chart->CreateContextMenu();
        QVERIFY(!ListEntry(menu)->isChecked());
        ListEntry(menu)->trigger();
        delete menu;
        QVERIFY(chart->IsListShown());
        menu = chart->CreateContextMenu();
        QVERIFY(ListEntry(menu)->isChecked());
        const QImage image = Grab(*chart);
        const QColor line(0, 32, 64);
        QCOMPARE(image.pixelColor(74, 200), line);  // 10 + 64
        QCOMPARE(image.pixelColor(202, 200), line); // 10 + 64 + 128
        QCOMPARE(image.pixelColor(20, 130), line);  // under row 2: 50 + 80
        QCOMPARE(image.pixelColor(20, 150), kBack); // no line under a fourth row
        QCOMPARE(image.pixelColor(12, 60), QColor(200, 200, 200));
        const auto bluish = [](const QColor& c) { return c.blue() > c.red() + 100; };
        const auto reddish = [](const QColor& c) { return c.red() > c.blue() + 100; };
        // Row 0 (70 .. 89): value in red, share in blue.
        QVERIFY(CountWhere(image, QRect(QPoint(75, 71), QPoint(201, 89)), reddish) > 0);
        QVERIFY(CountWhere(image, QRect(QPoint(203, 71), QPoint(328, 89)), bluish) > 0);
        QCOMPARE(CountWhere(image, QRect(QPoint(75, 71), QPoint(201, 89)), bluish), 0);
        // Back to the pie; the entry is unchecked again.
        ListEntry(menu)->trigger();
        delete menu;
        QVERIFY(!chart->IsListShown());
        menu = chart->CreateContextMenu();
        QVERIFY(!ListEntry(menu)->isChecked());
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("&Attribute"));
        QCOMPARE(menu->actions().at(0)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
        QCOMPARE(menu->actions().at(3)->menu()->actions().size(), 3);
        // "Print to printer" asks for the printer (cancelled here).
        menu->actions().at(3)->menu()->actions().at(0)->trigger();
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"QPrintDialog"});
        delete menu;
        QCOMPARE(Grab(*chart).pixelColor(Inside(*chart, 45)), PieDefaultColors()[0]);
    }

    void dialogForm()
    {
        CPieShowAttrDlg dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("PieAttrDlg"));
        // Wider than the first form (449): its first group, 331 wide, cut
        // the texts of the three check boxes in its row.
        QCOMPARE(dialog.size(), QSize(545, 370));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("pie's attribute configure"));
        QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(dialog.m_pGroup1->geometry(), QRect(10, 10, 430, 173));
        QCOMPARE(dialog.m_group2->geometry(), QRect(0, 210, 431, 153));
        QCOMPARE(dialog.Layout5->geometry(), QRect(450, 20, 84, 170));
        QCOMPARE(dialog.m_pGroup1->layout(), dialog.vboxLayout);
        QCOMPARE(dialog.vboxLayout->itemAt(0)->layout(), dialog.gridLayout);
        QCOMPARE(dialog.vboxLayout->itemAt(1)->layout(), dialog.hboxLayout);
        QCOMPARE(dialog.gridLayout->itemAtPosition(3, 1)->widget(), dialog.m_editPieRadius);
        QCOMPARE(dialog.hboxLayout->itemAt(2)->widget(), dialog.m_checkValue);
        QCOMPARE(dialog.gridLayout1->itemAtPosition(0, 2)->widget(), dialog.m_clrBtn3);
        QCOMPARE(dialog.gridLayout1->itemAtPosition(3, 1)->widget(), dialog.m_editFont3);
        QCOMPARE(dialog.vboxLayout1->spacing(), 6);
        QCOMPARE(dialog.vboxLayout1->count(), 4);
        QVERIFY(dialog.vboxLayout1->itemAt(3)->spacerItem());
        QVERIFY(dialog.buttonOk->isDefault());
        QCOMPARE(dialog.m_label1->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(dialog.m_pGroup1->title(), QStringLiteral("background"));
        QCOMPARE(dialog.m_clrBtn1->text(), QStringLiteral("color"));
        QCOMPARE(dialog.m_label5->text(), QStringLiteral("color of pie"));
        QCOMPARE(dialog.m_label8->text(), QStringLiteral("font of name"));
        QCOMPARE(dialog.m_fontBtn2->text(), QStringLiteral("font"));
        QCOMPARE(dialog.m_checkTitle->text(), QStringLiteral("show caption"));
    }

    void dialogSliceColors()
    {
        auto chart = Chart({1, 1, 1, 1});
        RunDialog(*chart, [](CPieShowAttrDlg& d) {
            [&] {
                QCOMPARE(d.m_spinPieNum->minimum(), 0);
                QCOMPARE(d.m_spinPieNum->maximum(), 29);
                QCOMPARE(d.m_spinPieNum->value(), 0);
                QCOMPARE(ButtonColor(d.m_clrBtn3), QColor(255, 0, 255));
                QCOMPARE(ButtonColor(d.m_clrBtn1), kBack);
                QCOMPARE(ButtonColor(d.m_clrBtn2), kNameZone);
                QCOMPARE(d.m_editNameAreaWidth->text(), QStringLiteral("100"));
                QCOMPARE(d.m_editFont1->text(), QStringLiteral("Song"));
                QVERIFY(d.m_checkTitle->isChecked());
                d.m_spinPieNum->setValue(29);
                QCOMPARE(ButtonColor(d.m_clrBtn3), QColor(82, 13, 154));
            }();
            return int(QDialog::Rejected);
        });

        // Slice 3 changed, then Cancel: the chart keeps its colour.
        QuillTest::seam().colorAnswers.enqueue(QColor(5, 6, 7));
        RunDialog(*chart, [](CPieShowAttrDlg& d) {
            d.m_spinPieNum->setValue(3);
            QTest::mouseClick(d.m_clrBtn3, Qt::LeftButton);
            [&] {
                QCOMPARE(ButtonColor(d.m_clrBtn3), QColor(5, 6, 7));
                QCOMPARE(d.m_attr.m_pieColors[3], QColor(5, 6, 7));
            }();
            return Click(d.buttonCancel, d);
        });
        QCOMPARE(chart->Attr().m_pieColors, PieDefaultColors());
        QCOMPARE(Grab(*chart).pixelColor(Inside(*chart, 315)), PieDefaultColors()[3]);

        // The same with OK: slice 3 (270 .. 360 degrees) in the new colour.
        QuillTest::seam().colorAnswers.enqueue(QColor(5, 6, 7));
        RunDialog(*chart, [](CPieShowAttrDlg& d) {
            d.m_spinPieNum->setValue(3);
            QTest::mouseClick(d.m_clrBtn3, Qt::LeftButton);
            return Click(d.buttonOk, d);
        });
        QCOMPARE(chart->Attr().m_pieColors[3], QColor(5, 6, 7));
        QCOMPARE(Grab(*chart).pixelColor(Inside(*chart, 315)), QColor(5, 6, 7));
    }

    void dialogFields()
    {
        auto chart = Chart({1});
        QuillTest::seam().fontAnswers.enqueue(QFont("Courier", 15));
        RunDialog(*chart, [](CPieShowAttrDlg& d) {
            // Cancelled colour pickers keep colour and button.
            QTest::mouseClick(d.m_clrBtn1, Qt::LeftButton);
            QTest::mouseClick(d.m_clrBtn2, Qt::LeftButton);
            QTest::mouseClick(d.m_fontBtn3, Qt::LeftButton);
            QTest::mouseClick(d.m_fontBtn1, Qt::LeftButton); // cancelled
            [&] {
                QCOMPARE(ButtonColor(d.m_clrBtn1), kBack);
                QCOMPARE(d.m_attr.m_backColor, kBack);
                QCOMPARE(d.m_editFont3->text(), QStringLiteral("Courier"));
                QCOMPARE(d.m_editFont1->text(), QStringLiteral("Song"));
            }();
            d.m_editPieRadius->setText("abc");
            d.m_editNameAreaWidth->setText("42");
            d.m_editFont2->setText("Typed");
            d.m_checkTitle->setChecked(false);
            QTest::mouseClick(d.buttonHelp, Qt::LeftButton);
            return Click(d.buttonOk, d);
        });
        const PIEATTRIBUTE& a = chart->Attr();
        QCOMPARE(a.m_pieRadius, 0);
        QCOMPARE(a.m_nameZoneWidth, 42);
        QVERIFY(!a.m_showPieTitle);
        QCOMPARE(a.m_pieNameFont.family(), QStringLiteral("Courier"));
        QCOMPARE(a.m_pieNameFont.pointSize(), 15);
        QCOMPARE(a.m_numericFont.family(), QStringLiteral("Arial"));
        QCOMPARE(a.m_captionFont.family(), QStringLiteral("Song"));
        QCOMPARE(a.m_backColor, kBack);
    }

    // Without slice colours the slice row cannot be used.
    void dialogEmptyTable()
    {
        auto chart = Chart({1, 2});
        chart->LoadAttr(Document({{"Pie Color Count", "0"}}));
        QuillTest::seam().colorAnswers.enqueue(QColor(9, 9, 9));
        RunDialog(*chart, [](CPieShowAttrDlg& d) {
            [&] {
                QVERIFY(!d.m_spinPieNum->isEnabled());
                QVERIFY(!d.m_clrBtn3->isEnabled());
                QVERIFY(d.m_clrBtn1->isEnabled());
                QCOMPARE(d.m_spinPieNum->value(), 0);
            }();
            d.OnPieColorSet(); // even when reached, nothing is stored
            d.OnSpinChange(0);
            return Click(d.buttonOk, d);
        });
        QVERIFY(chart->Attr().m_pieColors.isEmpty());
        QCOMPARE(Grab(*chart).pixelColor(Inside(*chart, 45)), QColor(128, 128, 128));
    }

    // A chart open while the language is switched: its default title takes
    // the new language and back again.
    void defaultTitleFollowsTheLanguage()
    {
        auto chart = Chart({1});
        QCOMPARE(chart->Attr().m_title, QStringLiteral("Default Pie"));
        QuillTest::TsTranslator chinese;
        QVERIFY(chinese.loadTs(QStringLiteral(QUILL_SOURCE_DIR "/src/images/comtrade_zh.ts")));
        QVERIFY(QCoreApplication::installTranslator(&chinese));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(chart->Attr().m_title, QString::fromUtf8("默认饼图"));
        QCOMPARE(chart->Attr().m_windowTitle, QString::fromUtf8("默认饼图"));
        QCoreApplication::removeTranslator(&chinese);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(chart->Attr().m_title, QStringLiteral("Default Pie"));
    }

    // With the program's Chinese translation: menu, keys, caption font and
    // the dialog's texts in their own contexts.
    void translated()
    {
        QuillTest::TsTranslator chinese;
        QVERIFY(chinese.loadTs(QStringLiteral(QUILL_SOURCE_DIR "/src/images/comtrade_zh.ts")));
        QVERIFY(QCoreApplication::installTranslator(&chinese));
        auto chart = Chart({1});
        QMenu* menu = chart->CreateContextMenu();
        const QString attribute = menu->actions().at(0)->text();
        const QString list = menu->actions().at(1)->text();
        delete menu;
        ParamGroupList doc;
        chart->SaveAttr(doc);
        CPieShowAttrDlg dialog;
        const QString title = dialog.windowTitle();
        const QString font = dialog.m_fontBtn1->text();
        QCoreApplication::removeTranslator(&chinese);

        QCOMPARE(attribute, QString::fromUtf8("属性(&A)"));
        QCOMPARE(list, QString::fromUtf8("列表显示"));
        QCOMPARE(doc[0].first, QString::fromUtf8("饼图显示属性"));
        QCOMPARE(doc[0].items.at(7).key, QString::fromUtf8("颜色0"));
        QCOMPARE(chart->Attr().m_captionFont.family(), QString::fromUtf8("宋体"));
        QCOMPARE(title, QString::fromUtf8("饼图属性设置"));
        QCOMPARE(font, QString::fromUtf8("字体"));
    }

    // Each form shows the whole text of every button, label and group
    // title, in English and in Chinese.
    void everyFormShowsItsWholeTexts_data()
    {
        using Make = QuillTest::FormMaker;
        QTest::addColumn<Make>("make");
        QTest::newRow("CPieShowAttrDlg") << Make([] { return new CPieShowAttrDlg; });
    }

    void everyFormShowsItsWholeTexts()
    {
        QFETCH(QuillTest::FormMaker, make);
        QuillTest::VerifyWholeTexts(make);
    }
};

QUILL_TEST_MAIN(TestPieGraphShow)
#include "tst_piegraphshow.moc"
