// The impedance chart and its attribute dialog, the text pane, the six chart
// handles and the five result views that hold them.

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "canahormview1.h"
#include "canaimpedview1.h"
#include "canalysisview1.h"
#include "canaseqview1.h"
#include "cbargraph.h"
#include "chartsupport.h"
#include "cimpedgraph.h"
#include "cimpedgraphshow.h"
#include "cimpedshowattrdlg.h"
#include "clistgraph.h"
#include "cpiegraph.h"
#include "ctextgraph.h"
#include "ctextgraphshow.h"
#include "cvectorgraph.h"
#include "cvectorlist.h"
#include "cvectorpicture.h"
#include "cvectorview1.h"
#include "formtexts.h"
#include "impedlayout.h"
#include "paramgroup.h"
#include "quilltest.h"
#include "tstranslator.h"
#include "vectorfixtures.h"

using namespace ChartTest;

namespace {

const QColor kBack(224, 224, 224);
const QColor kAxis(0, 0, 0);
const QColor kValue(255, 0, 0);
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kPi = 3.14159265358979323846;

// The 400 x 400 chart of the checks below: panel (3, 3, 394, 367);
// c = min(400 - 26, 400 - 53) = 347; S = (13, 13, 347, 347) with right and
// bottom 13 + 346 = 359; O = ((13 + 359) / 2, (13 + 359) / 2) = (186, 186);
// hx = hy = (347 - 20) / 2 = 163; with the range 10, k = 16.3 px per ohm.
std::unique_ptr<CImpedGraphShow> Chart()
{
    auto chart = std::make_unique<CImpedGraphShow>();
    chart->resize(400, 400);
    return chart;
}

// Runs the chart's attribute dialog; the handler plays the user.
void RunDialog(CImpedGraphShow& chart, const std::function<int(CImpedShowAttrDlg&)>& user)
{
    RunChartDialog<CImpedShowAttrDlg>([&chart] { chart.ShowProperty(); }, user);
}

// Types the texts into the dialog's edits (an empty text leaves the edit)
// and presses OK.
void Edit(CImpedGraphShow& chart, const QString& max, const QString& setting = QString(),
          bool autoMax = false)
{
    RunDialog(chart, [&](CImpedShowAttrDlg& d) {
        if (!max.isEmpty())
            d.m_EditMax->setText(max);
        if (!setting.isEmpty())
            d.m_EditSetting->setText(setting);
        d.m_CheckAutomax->setChecked(autoMax);
        return Click(d.buttonOk, d);
    });
}


// Pixels of the colour within `radius` of the point (a square).
int Near(const QImage& image, QPoint p, const QColor& color, int radius = 1)
{
    return CountColor(image, color, QRect(p - QPoint(radius, radius), p + QPoint(radius, radius)));
}

// Ink other than the panel and the drawing's own colours: text.
int TextInk(const QImage& image, const QRect& area)
{
    return CountOther(image, area, {kBack, kAxis, kValue});
}

class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

class TestResultViews : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QuillTest::seam().clear(); }

    void layout()
    {
        const ImpedLayout g = ComputeImpedLayout(QSize(400, 400));
        QCOMPARE(g.panel, QRect(3, 3, 394, 367));
        QCOMPARE(g.side, 347);
        QCOMPARE(g.square, QRect(13, 13, 347, 347));
        QCOMPARE(g.origin, QPoint(186, 186));
        QCOMPARE(g.halfX, 163);
        QCOMPARE(g.halfY, 163);
        // Midpoints of the sides: (13 + 359) / 2.0 = 186.
        QCOMPARE(g.top, QPoint(186, 13));
        QCOMPARE(g.bottom, QPoint(186, 359));
        QCOMPARE(g.left, QPoint(13, 186));
        QCOMPARE(g.right, QPoint(359, 186));
        double kx = 0;
        double ky = 0;
        QVERIFY(ImpedScale(g, 10.0, kx, ky));
        QCOMPARE(kx, 16.3);
        QCOMPARE(ky, 16.3);
        // A side of odd length minus one: c = 346, right 358; the centre
        // truncates ((13 + 358) / 2 = 185), the midpoints round 185.5 up.
        const ImpedLayout odd = ComputeImpedLayout(QSize(372, 500));
        QCOMPARE(odd.origin, QPoint(185, 185));
        QCOMPARE(odd.top, QPoint(186, 13));
        QCOMPARE(odd.halfX, 163);
    }

    // The circle through the exact reach and reverse points, k = 16.3.
    // Default, 8 ohm at 78 degrees, rate 0.1: Zr = 8 cos 78 = 1.6633,
    // Zx = 8 sin 78 = 7.8252, so P1 = O + (trunc(27.11), trunc(-127.55)) =
    // (213, 59) and P2 = O + (trunc(-2.711), trunc(12.755)) = (184, 198);
    // M = (198.5, 128.5) rounded up = (199, 129); d = trunc(hypot(29.82,
    // 140.31)) = 143. (Whole ohms, (1, 7) and (0, 0), would give P1 (202, 72),
    // P2 = O and d = 115.)
    // 0.8 ohm: P1 = O + (trunc(2.711), trunc(-12.755)) = (188, 174),
    // P2 = O + (trunc(-0.271), trunc(1.276)) = (186, 187), M = (187, 180.5 ->
    // 181), d = trunc(hypot(2.982, 14.031)) = 14.
    // 5 ohm at 0 degrees, rate 1: P1 = O + (81, 0), P2 = O - (81, 0), M = O,
    // d = trunc(81.5 + 81.5) = 163.
    void circle_data()
    {
        QTest::addColumn<double>("setting");
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QPoint>("reach");
        QTest::addColumn<QPoint>("reverse");
        QTest::addColumn<QPoint>("centre");
        QTest::addColumn<int>("diameter");
        QTest::newRow("default") << 8.0 << 78.0 << 0.1 << QPoint(213, 59) << QPoint(184, 198)
                                 << QPoint(199, 129) << 143;
        QTest::newRow("0.8 ohm") << 0.8 << 78.0 << 0.1 << QPoint(188, 174) << QPoint(186, 187)
                                 << QPoint(187, 181) << 14;
        QTest::newRow("symmetric") << 5.0 << 0.0 << 1.0 << QPoint(267, 186) << QPoint(105, 186)
                                   << QPoint(186, 186) << 163;
    }

    void circle()
    {
        QFETCH(double, setting);
        QFETCH(double, angle);
        QFETCH(double, rate);
        QFETCH(QPoint, reach);
        QFETCH(QPoint, reverse);
        QFETCH(QPoint, centre);
        QFETCH(int, diameter);
        ImpedCircle c;
        QVERIFY(ComputeImpedCircle(QPoint(186, 186), 16.3, 16.3, setting, angle, rate, c));
        QCOMPARE(c.reach, reach);
        QCOMPARE(c.reverse, reverse);
        QCOMPARE(c.centre, centre);
        QCOMPARE(c.diameter, diameter);
        // Corners M - d / 2 and M + d / 2 (both halves truncated).
        QCOMPARE(c.box, QRect(centre - QPoint(diameter / 2, diameter / 2),
                              centre + QPoint(diameter / 2, diameter / 2)));
    }

    void noCircle_data()
    {
        QTest::addColumn<double>("setting");
        QTest::addColumn<double>("angle");
        QTest::newRow("nan setting") << kNaN << 78.0;
        QTest::newRow("infinite setting") << kInf << 78.0;
        QTest::newRow("nan angle") << 8.0 << kNaN;
    }

    void noCircle()
    {
        QFETCH(double, setting);
        QFETCH(double, angle);
        ImpedCircle c;
        QVERIFY(!ComputeImpedCircle(QPoint(186, 186), 16.3, 16.3, setting, angle, 0.1, c));
    }

    // The range with m_autoMax: RoundScaleMax of the largest of the data
    // range and |setting|, |setting x rate|; without it m_max as it stands.
    void range_data()
    {
        QTest::addColumn<bool>("autoMax");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("dataRange");
        QTest::addColumn<double>("range");
        QTest::addColumn<bool>("scaled");
        // max(10, 8, 0.8) = 10; 10 <= 10 gives int(10) + 1 = 11.
        QTest::newRow("auto, defaults") << true << 10.0 << 10.0 << 11.0 << true;
        // max(0, 8, 0.8) = 8 -> 9.
        QTest::newRow("auto, setting leads") << true << 10.0 << 0.0 << 9.0 << true;
        // max(50, 8, 0.8) = 50 -> 50 + 10.
        QTest::newRow("auto, data leads") << true << 10.0 << 50.0 << 60.0 << true;
        QTest::newRow("fixed") << false << 10.0 << 50.0 << 10.0 << true;
        QTest::newRow("fixed 0") << false << 0.0 << 50.0 << 0.0 << false;
        QTest::newRow("fixed negative") << false << -5.0 << 50.0 << -5.0 << false;
        QTest::newRow("fixed infinite") << false << kInf << 1.0 << kInf << false;
    }

    void range()
    {
        QFETCH(bool, autoMax);
        QFETCH(double, max);
        QFETCH(double, dataRange);
        QFETCH(double, range);
        QFETCH(bool, scaled);
        IMPEDATTRIBUTE a = Chart()->Attr();
        a.m_autoMax = autoMax;
        a.m_max = max;
        QCOMPARE(ImpedRange(a, dataRange), range);
        double kx = -1;
        double ky = -1;
        QCOMPARE(ImpedScale(ComputeImpedLayout(QSize(400, 400)), range, kx, ky), scaled);
        QCOMPARE(kx, scaled ? 163.0 / range : -1.0);
        a.m_max = kNaN;
        a.m_autoMax = false;
        QVERIFY(!ImpedScale(ComputeImpedLayout(QSize(400, 400)), ImpedRange(a, 1.0), kx, ky));
    }

    void texts()
    {
        QCOMPARE(ImpedRangeText(11.0, "Ohm"), QStringLiteral("11Ohm"));
        QCOMPARE(ImpedRangeText(10.9, "Ohm"), QStringLiteral("10Ohm"));
        // Numbers from 1, values in ten characters with three decimals.
        QCOMPARE(ImpedTableRow(0, 1.5, -2.0),
                 (QStringList{"1", "     1.500", "    -2.000"}));
        QCOMPARE(ImpedTableRow(41, 12345.6789, 0.0),
                 (QStringList{"42", " 12345.679", "     0.000"}));
    }

    // Magnitudes over both series, values that are not finite left out.
    void dataRange()
    {
        // Largest |v| 7.5 -> int(7.5) + 1.
        QCOMPARE(ImpedDataRange({1.0, kNaN, -7.5}, {kInf, 3.0}), 8.0);
        QCOMPARE(ImpedDataRange({kNaN}, {-kInf}), 1.0);
        // 40 -> 40 + 10.
        QCOMPARE(ImpedDataRange({30.0}, {-40.0, 2.0}), 50.0);
    }

    void fitRange_data()
    {
        QTest::addColumn<QVector<double>>("r");
        QTest::addColumn<QVector<double>>("x");
        QTest::addColumn<double>("range");
        // The points within 3 x the smallest |r + jx|: their largest
        // magnitude times 1.05, up to 1, 2, 3, 4, 5, 6 or 8 x 10^k.
        // |3+j4| = 5, |2+j2| = 2.83: both within 8.49 -> 5.25 -> 6.
        QTest::newRow("whole locus") << QVector<double>{3, 2} << QVector<double>{4, 2} << 6.0;
        // Load 148 + j135 (200.3) and fault -1 + j2.2 (2.417): the fault
        // alone, 2.537 -> 3.
        QTest::newRow("load and fault") << QVector<double>{148, -1} << QVector<double>{135, 2.2}
                                        << 3.0;
        // The same in kilo-ohms: 0.0031869 -> 0.0033462 -> 0.004.
        QTest::newRow("kilo-ohm values") << QVector<double>{0.14375, 0.000625}
                                         << QVector<double>{0.0671875, 0.003125} << 0.004;
        QTest::newRow("exactly a step after the margin")
            << QVector<double>{400.0 / 1.05} << QVector<double>{0.0} << 400.0;
        // No current (both 0) and no number are no points; pairs stop at the
        // shorter series: only (2, 0) counts, 2.1 -> 3.
        QTest::newRow("zeros, NaN, unpaired")
            << QVector<double>{0, kNaN, 2, 900} << QVector<double>{0, 5, 0} << 3.0;
        QTest::newRow("no impedance") << QVector<double>{0, kNaN} << QVector<double>{0, 1} << 0.0;
    }

    void fitRange()
    {
        QFETCH(QVector<double>, r);
        QFETCH(QVector<double>, x);
        QFETCH(double, range);
        QVERIFY2(std::fabs(ImpedFitRange(r, x) - range) <= 1e-12 * range,
                 qPrintable(QString::number(ImpedFitRange(r, x), 'g', 17)));
        QCOMPARE(ImpedRangeText(0.004, "Ohm"), QStringLiteral("0.004Ohm"));
    }

    void fittedLocus()
    {
        // A fault locus that stays near its fault: a circle of radius 1 round
        // 2 + j5 (|z| from 4.39 to 6.39, within 3 x 4.39). Fitted: 6.39 x
        // 1.05 = 6.71 -> 8; on the 400 x 400 chart k = 163 / 8 px per ohm.
        auto chart = Chart();
        QVector<double> r;
        QVector<double> x;
        for (int i = 0; i < 36; ++i) {
            r << 2 + std::cos(i * 10 * kPi / 180);
            x << 5 + std::sin(i * 10 * kPi / 180);
        }
        chart->SetFitToData(true);
        chart->SetData(r, x);
        QCOMPARE(chart->Range(), 8.0);
        QImage image = Grab(*chart);
        const QRect square(13, 13, 347, 347);
        const auto pixel = [](double k, double rv, double xv) {
            return QPoint(186 + int(k * rv), 186 + int(-k * xv));
        };
        for (int i = 0; i < r.size(); ++i) {
            const QPoint p = pixel(163.0 / 8, r.at(i), x.at(i));
            QVERIFY2(square.contains(p), qPrintable(QString::number(i)));
            QVERIFY2(Near(image, p, kValue) > 0, qPrintable(QString::number(i)));
        }
        QVERIFY(TextInk(image, QRect(146, 18, 40, 20)) > 0); // "8Ohm"

        // A fault seen in kilo-ohms: the load point 0.15 + j0.07 along a
        // straight line into the fault 0.001 + j0.003, held there, then no
        // current (NaN). The fault (|z| 0.00316) decides: 0.00332 -> 0.004,
        // k = 163 / 0.004 px per kilo-ohm; the line from the load comes in
        // through the panel's edge and is cut there.
        r.clear();
        x.clear();
        for (int i = 0; i <= 20; ++i) {
            r << 0.15 + (0.001 - 0.15) * i / 20.0;
            x << 0.07 + (0.003 - 0.07) * i / 20.0;
        }
        r << 0.001 << 0.001 << kNaN << kNaN;
        x << 0.003 << 0.003 << kNaN << kNaN;
        chart->SetData(r, x);
        QCOMPARE(chart->Range(), 0.004);
        image = Grab(*chart);
        const QPoint fault = pixel(163.0 / 0.004, 0.001, 0.003);
        QVERIFY(square.contains(fault));
        QVERIFY(Near(image, fault, kValue) > 0);
        // The line from the last load point beyond the range, (0.00845,
        // 0.00635), toward the fault: on it, at a third of the way in from
        // the fault, red; beyond the panel, nothing.
        const QPoint before = pixel(163.0 / 0.004, 0.00845, 0.00635);
        QVERIFY(!square.contains(before));
        QVERIFY(Near(image, fault + (before - fault) / 3, kValue, 2) > 0);
        QCOMPARE(CountColor(image, kValue, QRect(397, 0, 3, 400)), 0);
        QCOMPARE(CountColor(image, kValue, QRect(0, 0, 400, 3)), 0);

        // The same locus on the attributes' fixed range (10 ohm) is a dot at
        // the origin: what the user saw before.
        chart->SetFitToData(false);
        QCOMPARE(chart->Range(), 10.0);
        QCOMPARE(CountColor(Grab(*chart), kValue, QRect(QPoint(190, 14), QPoint(358, 180))), 0);

        // Fitted again, a range set in the attribute dialog takes over.
        chart->SetFitToData(true);
        Edit(*chart, QStringLiteral("20"));
        QVERIFY(!chart->FitsData());
        QCOMPARE(chart->Range(), 20.0);
    }

    void clippedToThePanel()
    {
        // A locus far beyond the fixed range is cut at the panel's edge: no
        // red in the margins or in the strip below the panel.
        auto chart = Chart();
        chart->SetData({0, 40, 40}, {0, -40, 40});
        const QImage image = Grab(*chart);
        QVERIFY(CountColor(image, kValue) > 0);
        QCOMPARE(CountColor(image, kValue, QRect(0, 371, 400, 29)), 0);
        QCOMPARE(CountColor(image, kValue, QRect(397, 0, 3, 400)), 0);
    }

    // Point p = O + (trunc(k r), trunc(-k x)) at k = 16.3:
    // (5, 5): (trunc(81.5), trunc(-81.5)) -> (267, 105);
    // (-3, 4): (trunc(-48.9), trunc(-65.2)) -> (138, 121).
    void points()
    {
        const QPoint o(186, 186);
        QPoint p;
        QVERIFY(ImpedPoint(o, 16.3, 16.3, 5, 5, p));
        QCOMPARE(p, QPoint(267, 105));
        QVERIFY(ImpedPoint(o, 16.3, 16.3, -3, 4, p));
        QCOMPARE(p, QPoint(138, 121));
        QVERIFY(!ImpedPoint(o, 16.3, 16.3, kNaN, 4, p));
        QVERIFY(!ImpedPoint(o, 16.3, 16.3, 1, kInf, p));
        QCOMPARE(p, QPoint(138, 121));
        // Far points come toward O along their own direction.
        QVERIFY(ImpedPoint(o, 16.3, 16.3, 1e15, -1e15, p));
        QCOMPARE(p, o + QPoint(kImpedPixelLimit, kImpedPixelLimit));
        QVERIFY(ImpedPoint(o, 16.3, 16.3, -2e300, 1e300, p));
        QCOMPARE(p, o + QPoint(-kImpedPixelLimit, -kImpedPixelLimit / 2));
    }

    // The arrow to (-3, 4) at k = 16.3: the offset (-48.9, -65.2) is
    // 16.3 x 5 = 81.5 px long, at atan2(-65.2, -48.9) = -126.87 degrees.
    void arrow()
    {
        ImpedArrow a;
        QVERIFY(ComputeImpedArrow(16.3, 16.3, -3, 4, a));
        QVERIFY(std::fabs(a.length - 81.5) < 1e-9);
        QVERIFY(std::fabs(a.angleDegrees - (std::atan2(-4.0, -3.0) * 180.0 / kPi)) < 1e-9);
        QCOMPARE(a.shaft, 81);
        QCOMPARE(a.head, QPolygon({QPoint(81, 0), QPoint(73, -3), QPoint(73, 3)}));
        // The point at the origin has no direction; others no finite length.
        QVERIFY(!ComputeImpedArrow(16.3, 16.3, 0, 0, a));
        QVERIFY(!ComputeImpedArrow(16.3, 16.3, kNaN, 1, a));
        QVERIFY(!ComputeImpedArrow(16.3, 16.3, 1, -kInf, a));
        QVERIFY(ComputeImpedArrow(16.3, 16.3, 1e300, 0, a));
        QCOMPARE(a.shaft, kImpedPixelLimit);
    }

    void defaults()
    {
        auto chart = std::make_unique<CImpedGraphShow>();
        const IMPEDATTRIBUTE& a = chart->Attr();
        QCOMPARE(a.m_windowTitle, QStringLiteral("Impedance Diagram"));
        QCOMPARE(a.m_title, QString());
        QCOMPARE(a.m_windowWidth, 400);
        QCOMPARE(a.m_windowHeight, 600);
        QCOMPARE(a.m_backColor, kBack);
        QCOMPARE(a.m_axisColor, kAxis);
        QCOMPARE(a.m_valueColor, kValue);
        QCOMPARE(a.m_textColor, QColor(64, 64, 64));
        QCOMPARE(a.m_max, 10.0);
        QCOMPARE(a.m_setting, 8.0);
        QCOMPARE(a.m_angle, 78.0);
        QCOMPARE(a.m_rate, 0.1);
        QVERIFY(a.m_showNumerics);
        QVERIFY(!a.m_autoMax);
        QCOMPARE(chart->Resistance(), QVector<double>{0.0});
        QCOMPARE(chart->Reactance(), QVector<double>{0.0});
        QCOMPARE(chart->DataRange(), 10.0);
        QVERIFY(!chart->IsListShown());
        QVERIFY(chart->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(chart->size(), QSize(160, 700));
    }

    // The trajectory (0,0) -> (5,5) -> (-3,4) on the default chart.
    void diagramPixels()
    {
        auto chart = Chart();
        chart->SetData({0, 5, -3}, {0, 5, 4});
        // Largest magnitude 5 -> 6; not used while m_autoMax is off.
        QCOMPARE(chart->DataRange(), 6.0);
        const QImage image = Grab(*chart);

        // Row 129 passes through the circle's centre (199, 129): its left
        // edge is the first axis-coloured pixel, at 199 - 71 = 128 (the whole
        // ohms' circle, centre (194, 129), would reach it at 137).
        int first = -1;
        for (int x = 10; x < 400 && first < 0; ++x)
            if (image.pixelColor(x, 129) == kAxis)
                first = x;
        QVERIFY2(qAbs(first - 128) <= 1, qPrintable(QString::number(first)));
        // Axes, a tick and the diameter in the axis colour.
        QCOMPARE(image.pixelColor(186, 100), kAxis);
        QCOMPARE(image.pixelColor(300, 186), kAxis);
        QCOMPARE(image.pixelColor(23, 180), kAxis);      // tick from L + (10, 0) up
        QVERIFY(Near(image, QPoint(199, 128), kAxis) > 0); // diameter through M

        // Both segments in the value colour: (186,186) -> (267,105) passes
        // (226, 146); (267,105) -> (138,121) passes (202, 105 + 65 x 16 / 129).
        QVERIFY(Near(image, QPoint(226, 146), kValue) > 0);
        QVERIFY(Near(image, QPoint(202, 113), kValue) > 0);
        // The arrow to (-3, 4) ends at (138, 121) in the left half-plane, its
        // head filled there; 4 px further out along its direction (-0.6,
        // -0.8) there is nothing.
        QVERIFY(Near(image, QPoint(138, 121), kValue) > 0);
        QVERIFY(CountColor(image, kValue, QRect(QPoint(138, 121), QPoint(146, 129))) >= 12);
        QCOMPARE(Near(image, QPoint(135, 118), kValue), 0);
        // The arrow's shaft runs from O: (186 - 0.6 x 40, 186 - 0.8 x 40).
        QVERIFY(Near(image, QPoint(162, 154), kValue) > 0);
        // Nothing of the trajectory lies below the R axis.
        QCOMPARE(CountColor(image, kValue, QRect(QPoint(14, 190), QPoint(358, 358))), 0);

        // Range labels "10Ohm" beside the X axis's top and above the R axis's
        // right end; "X" and "R"; the panel's bevel.
        QVERIFY(TextInk(image, QRect(146, 18, 40, 20)) > 0);
        QVERIFY(TextInk(image, QRect(319, 161, 40, 20)) > 0);
        QVERIFY(TextInk(image, QRect(196, 18, 20, 20)) > 0);
        QVERIFY(TextInk(image, QRect(349, 191, 20, 20)) > 0);
        QCOMPARE(image.pixelColor(3, 100), QColor(64, 64, 64));
        QCOMPARE(image.pixelColor(396, 100), QColor(255, 255, 255));
    }

    // Paint events counted on the shown chart.
    void setData()
    {
        auto chart = Chart();
        PaintCounter counter;
        chart->installEventFilter(&counter);
        chart->show();
        QVERIFY(QTest::qWaitForWindowExposed(chart.get()));
        QCoreApplication::processEvents();

        counter.paints = 0;
        chart->SetData({1, 2}, {});
        QCOMPARE(counter.paints, 0);
        QCOMPARE(chart->DataRange(), 0.0);
        QCOMPARE(chart->Resistance(), (QVector<double>{1, 2}));
        QCOMPARE(chart->PointCount(), 0);
        QCOMPARE(CountColor(Grab(*chart), kValue), 0);
        counter.paints = 0; // the grab painted
        chart->SetData({}, {3});
        QCOMPARE(counter.paints, 0);

        chart->SetData({1}, {1});
        QCOMPARE(counter.paints, 1);
        // |v| = 1 -> 1.
        QCOMPARE(chart->DataRange(), 1.0);

        // Lengths 3 and 5: three points (0,0) -> (4,0) -> (4,4), and the
        // arrow to (4,4); nothing toward the reactances -8 of the rest.
        chart->SetData({0, 4, 4}, {0, 0, 4, -8, -8});
        QCOMPARE(chart->PointCount(), 3);
        QImage image = Grab(*chart);
        QVERIFY(Near(image, QPoint(186 + 32, 186), kValue) > 0);   // (2, 0)
        QVERIFY(Near(image, QPoint(186 + 65, 186 - 32), kValue) > 0); // (4, 2)
        QCOMPARE(CountColor(image, kValue, QRect(QPoint(14, 190), QPoint(358, 358))), 0);

        // One value in either series: only the arrow to the first point (5, 5).
        chart->SetData({5}, {5, -5, 3});
        image = Grab(*chart);
        QVERIFY(Near(image, QPoint(226, 146), kValue) > 0);
        QCOMPARE(CountColor(image, kValue, QRect(QPoint(14, 190), QPoint(358, 358))), 0);
        QCOMPARE(CountColor(image, kValue, QRect(QPoint(14, 14), QPoint(182, 358))), 0);
        chart->SetData({5, -5, 3}, {5});
        QCOMPARE(CountColor(Grab(*chart), kValue), CountColor(image, kValue));
        chart->removeEventFilter(&counter);
    }

    // Ranges without a scale, points without a position and the initial
    // point at the origin paint without failing; what needs a scale is left
    // out, the rest stays.
    void withoutScale_data()
    {
        QTest::addColumn<QString>("max");
        QTest::newRow("0") << "0";
        QTest::newRow("-5") << "-5";
        QTest::newRow("nan") << "nan";
        QTest::newRow("inf") << "inf";
    }

    void withoutScale()
    {
        QFETCH(QString, max);
        auto chart = Chart();
        chart->SetData({0, 5, -3}, {0, 5, 4});
        Edit(*chart, max);
        const double m = chart->Attr().m_max;
        QVERIFY(m == max.toDouble() || (std::isnan(m) && max == "nan"));
        const QImage image = Grab(*chart);
        QCOMPARE(CountColor(image, kValue), 0);
        QCOMPARE(TextInk(image, QRect(146, 18, 40, 20)), 0);  // no range label
        QVERIFY(TextInk(image, QRect(196, 18, 20, 20)) > 0);  // "X"
        QCOMPARE(image.pixelColor(186, 100), kAxis);
        // No circle: row 129 meets only the X axis.
        QCOMPARE(CountColor(image, kAxis, QRect(10, 129, 380, 1)), 1);
    }

    void unusualPoints()
    {
        auto chart = Chart();
        // The initial point at the origin: an arrow without direction.
        QImage image = Grab(*chart);
        QCOMPARE(CountColor(image, kValue), 0);
        QVERIFY(TextInk(image, QRect(146, 18, 40, 20)) > 0);

        // A point without a number breaks the line on both sides: (0,0) ->
        // (5,5) stays, (5,5) -> ? -> (-3,4) goes, the arrow to (-3,4) stays.
        chart->SetData({0, 5, kNaN, -3}, {0, 5, 1, 4});
        QCOMPARE(chart->DataRange(), 6.0);
        image = Grab(*chart);
        QVERIFY(Near(image, QPoint(226, 146), kValue) > 0);
        QCOMPARE(Near(image, QPoint(202, 113), kValue), 0);
        QVERIFY(Near(image, QPoint(138, 121), kValue) > 0);
        // Last point without a number: no arrow.
        chart->SetData({0, 5}, {0, kInf});
        QCOMPARE(CountColor(Grab(*chart), kValue), 0);

        // Far points and a far setting on the fixed range, then the same
        // adapted: drawn without overflow.
        chart->SetData({0, 1e15, -1e300}, {0, -1e15, 1e12});
        QVERIFY(Near(Grab(*chart), QPoint(226, 226), kValue) > 0);
        Edit(*chart, QString(), "1e12");
        Grab(*chart);
        Edit(*chart, QString(), "1e12", true);
        Grab(*chart);
    }

    void listForm()
    {
        auto chart = Chart();
        QVector<double> r;
        QVector<double> x;
        for (int i = 0; i < 30; ++i) {
            r << i * 0.5;
            x << -i * 0.25;
        }
        chart->SetData(r, x);
        QMenu* menu = chart->CreateContextMenu();
        QVERIFY(!Entry(menu, "Show in List")->isChecked());
        Entry(menu, "Show in List")->trigger();
        delete menu;
        QVERIFY(chart->IsListShown());
        menu = chart->CreateContextMenu();
        QVERIFY(Entry(menu, "Show in List")->isChecked());
        delete menu;

        // Table (5, 5, 390, 390), bottom 394; columns 390 / 5 = 78 and
        // 780 / 5 = 156 wide, separators at 83 and 239. Row i spans
        // 5 + 20 (i + 1) .. + 19 while 5 + 20 (i + 2) < 394: rows 0 .. 17
        // (row 17 at 365 .. 384); lines at 25, 45, .. 385.
        const QImage image = Grab(*chart);
        const QColor line(0, 32, 64);
        QCOMPARE(image.pixelColor(100, 25), line);
        QCOMPARE(image.pixelColor(100, 385), line);
        QCOMPARE(image.pixelColor(83, 200), line);
        QCOMPARE(image.pixelColor(239, 200), line);
        QCOMPARE(image.pixelColor(20, 15), QColor(200, 200, 200));
        const auto reddish = [](const QColor& c) { return c.red() > c.green() + 100; };
        QVERIFY(CountWhere(image, QRect(QPoint(84, 366), QPoint(238, 384)), reddish) > 0);
        QVERIFY(CountWhere(image, QRect(QPoint(240, 366), QPoint(393, 384)), reddish) > 0);
        QVERIFY(CountOther(image, QRect(QPoint(6, 366), QPoint(82, 384)), {kBack, line}) > 0);
        QCOMPARE(CountWhere(image, QRect(QPoint(6, 366), QPoint(82, 384)), reddish), 0);
        // Below the last row's line the table stays empty.
        QCOMPARE(CountOther(image, QRect(QPoint(6, 386), QPoint(392, 393)), {kBack, line}), 0);
        QCOMPARE(image.pixelColor(5, 200), QColor(64, 64, 64));

        // Back to the diagram.
        menu = chart->CreateContextMenu();
        Entry(menu, "Show in List")->trigger();
        delete menu;
        QVERIFY(!chart->IsListShown());
    }

    // Lengths 3 and 5 list three rows: row 2 (65 .. 84) holds values, row 3
    // (85 .. 104) nothing, and no line is drawn under it.
    void listRows()
    {
        auto chart = Chart();
        chart->SetData({1, 2, 3}, {4, 5, 6, 7, 8});
        QMenu* menu = chart->CreateContextMenu();
        Entry(menu, "Show in List")->trigger();
        delete menu;
        const QImage image = Grab(*chart);
        const QColor line(0, 32, 64);
        const auto reddish = [](const QColor& c) { return c.red() > c.green() + 100; };
        QVERIFY(CountWhere(image, QRect(QPoint(84, 66), QPoint(238, 84)), reddish) > 0);
        QCOMPARE(CountOther(image, QRect(QPoint(6, 86), QPoint(392, 120)), {kBack, line}), 0);
        QCOMPARE(image.pixelColor(100, 85), line);
        QCOMPARE(image.pixelColor(100, 105), kBack);
    }

    void menu()
    {
        auto chart = Chart();
        chart->SetData({1}, {2});
        const QImage before = Grab(*chart);
        QMenu* menu = chart->CreateContextMenu();
        QCOMPARE(menu->actions().size(), 4);
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("&Attribute"));
        QCOMPARE(menu->actions().at(0)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
        QVERIFY(menu->actions().at(1)->isCheckable());
        QVERIFY(menu->actions().at(2)->isSeparator());
        QMenu* print = menu->actions().at(3)->menu();
        QVERIFY(print);
        QCOMPARE(menu->actions().at(3)->text(), QStringLiteral("&Print"));
        QStringList entries;
        for (QAction* a : print->actions()) {
            entries << a->text();
            a->trigger();
        }
        QCOMPARE(entries, (QStringList{"&Print to printer", "Print to &file", "Print to fa&x"}));
        QVERIFY(!chart->IsListShown());
        QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());
        QCOMPARE(Grab(*chart), before);
        // "&Attribute" runs the dialog.
        menu->actions().at(0)->trigger();
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"CImpedShowAttrDlg"});
        delete menu;

        // The attribute document is neither read nor written.
        ParamGroupList doc;
        chart->SaveAttr(doc);
        QCOMPARE(doc.size(), 0);
        doc.AddGroup("Impedance", "");
        doc[0].SetValue("Max", "99");
        chart->LoadAttr(doc);
        QCOMPARE(chart->Attr().m_max, 10.0);
        QCOMPARE(doc.size(), 1);
    }

    void dialogForm()
    {
        CImpedShowAttrDlg dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("impeddlg"));
        // Wider than the first form (436): its 114-pixel captions and
        // 100-pixel check boxes cut their texts.
        QCOMPARE(dialog.size(), QSize(470, 387));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Impedance Diagram"));
        QVERIFY(dialog.isSizeGripEnabled());
        QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        struct Row
        {
            QWidget* widget;
            QWidget* parent;
            QRect geometry;
            QString text;
        };
        const auto text = [](QWidget* w) {
            if (auto* l = qobject_cast<QLabel*>(w))
                return l->text();
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                return b->text();
            if (auto* g = qobject_cast<QGroupBox*>(w))
                return g->title();
            return QString();
        };
        const QList<Row> rows = {
            {dialog.Layout5, &dialog, {345, 10, 84, 180}, ""},
            {dialog.groupBox1, &dialog, {20, 10, 308, 181}, "Parameters"},
            {dialog.textLabel1, dialog.groupBox1, {20, 20, 175, 21}, "Max"},
            {dialog.textLabel2, dialog.groupBox1, {20, 60, 175, 21}, "Impedance Setting"},
            {dialog.textLabel3, dialog.groupBox1, {20, 94, 175, 21}, "Impedance Angle"},
            {dialog.textLabel4, dialog.groupBox1, {20, 132, 175, 21}, "Inverse Coefficient"},
            {dialog.m_EditMax, dialog.groupBox1, {200, 20, 88, 21}, ""},
            {dialog.m_EditSetting, dialog.groupBox1, {200, 60, 88, 21}, ""},
            {dialog.m_EditAngle, dialog.groupBox1, {200, 94, 88, 21}, ""},
            {dialog.m_EditRate, dialog.groupBox1, {200, 132, 88, 21}, ""},
            {dialog.groupBox2, &dialog, {20, 230, 308, 151}, "Color"},
            {dialog.textLabel5, dialog.groupBox2, {20, 17, 175, 25}, "Background Color"},
            {dialog.textLabel6, dialog.groupBox2, {20, 50, 175, 25}, "Axis Color"},
            {dialog.textLabel7, dialog.groupBox2, {20, 83, 175, 25}, "Value-Line Color"},
            {dialog.textLabel8, dialog.groupBox2, {20, 116, 175, 25}, "Text Color"},
            {dialog.m_BtnBackColor, dialog.groupBox2, {200, 17, 98, 25}, ""},
            {dialog.m_BtnAxisColor, dialog.groupBox2, {200, 50, 98, 25}, ""},
            {dialog.m_BtnValueColor, dialog.groupBox2, {200, 83, 98, 25}, ""},
            {dialog.m_BtnTextColor, dialog.groupBox2, {200, 116, 98, 25}, ""},
            {dialog.m_checkValue, &dialog, {30, 200, 170, 20}, "Show Numerics"},
            {dialog.m_CheckAutomax, &dialog, {210, 200, 235, 20}, "Coordinate Adaptation"}};
        const QStringList names = {"Layout5", "groupBox1", "textLabel1", "textLabel2",
                                   "textLabel3", "textLabel4", "m_EditMax", "m_EditSetting",
                                   "m_EditAngle", "m_EditRate", "groupBox2", "textLabel5",
                                   "textLabel6", "textLabel7", "textLabel8", "m_BtnBackColor",
                                   "m_BtnAxisColor", "m_BtnValueColor", "m_BtnTextColor",
                                   "m_checkValue", "m_CheckAutomax"};
        for (int i = 0; i < rows.size(); ++i) {
            const Row& row = rows.at(i);
            QCOMPARE(row.widget->objectName(), names.at(i));
            QCOMPARE(row.widget->parentWidget(), row.parent);
            QCOMPARE(row.widget->geometry(), row.geometry);
            QCOMPARE(text(row.widget), row.text);
            if (auto* l = qobject_cast<QLabel*>(row.widget))
                QVERIFY(!l->wordWrap());
        }
        QVERIFY(!dialog.m_EditMax->validator());

        // The button column: OK, Cancel, Import, Save, then the spacer.
        QCOMPARE(dialog.vboxLayout->spacing(), 6);
        QCOMPARE(dialog.vboxLayout->contentsMargins(), QMargins(0, 0, 0, 0));
        QCOMPARE(dialog.vboxLayout->count(), 5);
        const QList<QPushButton*> buttons = {dialog.buttonOk, dialog.buttonCancel,
                                             dialog.buttonLoad, dialog.buttonSave};
        const QStringList labels = {"OK", "Cancel", "Import", "Save"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(dialog.vboxLayout->itemAt(i)->widget(), buttons.at(i));
            QCOMPARE(buttons.at(i)->text(), labels.at(i));
            QVERIFY(buttons.at(i)->autoDefault());
        }
        QVERIFY(dialog.buttonOk->isDefault());
        QSpacerItem* spacer = dialog.vboxLayout->itemAt(4)->spacerItem();
        QVERIFY(spacer);
        QCOMPARE(spacer->sizeHint(), QSize(20, 20));
        QCOMPARE(spacer->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);

        // "Import" and "Save" do nothing.
        dialog.setAttr(Chart()->Attr());
        QTest::mouseClick(dialog.buttonLoad, Qt::LeftButton);
        QTest::mouseClick(dialog.buttonSave, Qt::LeftButton);
        QCOMPARE(dialog.result(), 0);
        QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());
        QVERIFY(QuillTest::seam().fileCaptions.isEmpty());
        QCOMPARE(dialog.m_EditMax->text(), QStringLiteral("10"));
    }

    void dialogShowsDefaults()
    {
        auto chart = Chart();
        RunDialog(*chart, [](CImpedShowAttrDlg& d) {
            [&] {
                QCOMPARE(d.m_EditMax->text(), QStringLiteral("10"));
                QCOMPARE(d.m_EditSetting->text(), QStringLiteral("8"));
                QCOMPARE(d.m_EditAngle->text(), QStringLiteral("78"));
                QCOMPARE(d.m_EditRate->text(), QStringLiteral("0.1"));
                QVERIFY(d.m_checkValue->isChecked());
                QVERIFY(!d.m_CheckAutomax->isChecked());
                QCOMPARE(ButtonColor(d.m_BtnBackColor), kBack);
                QCOMPARE(ButtonColor(d.m_BtnAxisColor), kAxis);
                QCOMPARE(ButtonColor(d.m_BtnValueColor), kValue);
                QCOMPARE(ButtonColor(d.m_BtnTextColor), QColor(64, 64, 64));
                QCOMPARE(d.m_BtnTextColor->palette().color(d.m_BtnTextColor->foregroundRole()),
                         QColor(64, 64, 64));
            }();
            return int(QDialog::Rejected);
        });
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"CImpedShowAttrDlg"});
    }

    void dialogAccepts()
    {
        auto chart = Chart();
        chart->SetData({0, 5, -3}, {0, 5, 4});
        QuillTest::seam().colorAnswers << QColor(0, 0, 255);
        QWidget* parent = nullptr;
        RunDialog(*chart, [&parent](CImpedShowAttrDlg& d) {
            parent = d.parentWidget();
            d.m_EditMax->setText("abc");
            d.m_EditSetting->setText("0.8");
            d.m_EditAngle->setText("90");
            d.m_EditRate->setText("1e-1");
            d.m_checkValue->setChecked(false);
            d.m_CheckAutomax->setChecked(true);
            QTest::mouseClick(d.m_BtnValueColor, Qt::LeftButton);
            [&] {
                QCOMPARE(ButtonColor(d.m_BtnValueColor), QColor(0, 0, 255));
                QCOMPARE(d.m_attr.m_valueColor, QColor(0, 0, 255));
                QVERIFY(!d.m_attr.m_autoMax); // boxes and edits wait for OK
            }();
            return Click(d.buttonOk, d);
        });
        QCOMPARE(parent, chart.get());
        const IMPEDATTRIBUTE& a = chart->Attr();
        QCOMPARE(a.m_max, 0.0);
        QCOMPARE(a.m_setting, 0.8);
        QCOMPARE(a.m_angle, 90.0);
        QCOMPARE(a.m_rate, 0.1);
        QVERIFY(!a.m_showNumerics);
        QVERIFY(a.m_autoMax);
        QCOMPARE(a.m_valueColor, QColor(0, 0, 255));
        QCOMPARE(a.m_windowTitle, QStringLiteral("Impedance Diagram"));
        // Adapted to the data (6) with the max 0 ignored: k = 163 / 7
        // (RoundScaleMax(6) = 7); the arrow to (-3, 4) in the new colour ends
        // at O + (trunc(-69.86), trunc(-93.14)) = (117, 93).
        const QImage image = Grab(*chart);
        QCOMPARE(CountColor(image, kValue), 0);
        QVERIFY(Near(image, QPoint(117, 93), QColor(0, 0, 255)) > 0);
    }

    void dialogCancels()
    {
        auto chart = Chart();
        chart->SetData({0, 5, -3}, {0, 5, 4});
        const QImage before = Grab(*chart);
        // A cancelled picker (empty answer queue) leaves button and colour.
        RunDialog(*chart, [](CImpedShowAttrDlg& d) {
            QTest::mouseClick(d.m_BtnAxisColor, Qt::LeftButton);
            [&] {
                QCOMPARE(d.m_attr.m_axisColor, kAxis);
                QCOMPARE(ButtonColor(d.m_BtnAxisColor), kAxis);
            }();
            return Click(d.buttonOk, d);
        });
        QCOMPARE(chart->Attr().m_axisColor, kAxis);

        // Picks, then Cancel: the chart keeps its attributes.
        QuillTest::seam().colorAnswers << QColor(1, 1, 1) << QColor(2, 2, 2) << QColor(3, 3, 3)
                                       << QColor(4, 4, 4);
        RunDialog(*chart, [](CImpedShowAttrDlg& d) {
            for (QPushButton* b : {d.m_BtnBackColor, d.m_BtnAxisColor, d.m_BtnValueColor,
                                   d.m_BtnTextColor})
                QTest::mouseClick(b, Qt::LeftButton);
            d.m_EditMax->setText("3");
            [&] {
                QCOMPARE(d.m_attr.m_backColor, QColor(1, 1, 1));
                QCOMPARE(d.m_attr.m_axisColor, QColor(2, 2, 2));
                QCOMPARE(d.m_attr.m_valueColor, QColor(3, 3, 3));
                QCOMPARE(d.m_attr.m_textColor, QColor(4, 4, 4));
                QCOMPARE(ButtonColor(d.m_BtnTextColor), QColor(4, 4, 4));
            }();
            return Click(d.buttonCancel, d);
        });
        QVERIFY(QuillTest::seam().colorAnswers.isEmpty());
        const IMPEDATTRIBUTE& a = chart->Attr();
        QCOMPARE(a.m_backColor, kBack);
        QCOMPARE(a.m_axisColor, kAxis);
        QCOMPARE(a.m_valueColor, kValue);
        QCOMPARE(a.m_textColor, QColor(64, 64, 64));
        QCOMPARE(a.m_max, 10.0);
        QCOMPARE(Grab(*chart), before);
    }

    void textPane()
    {
        CTextGraphShow pane;
        QCOMPARE(pane.frameShape(), QFrame::StyledPanel);
        QCOMPARE(pane.lineWidth(), 1);
        QCOMPARE(pane.font().pointSize(), 9);
        QCOMPARE(pane.font().family(), QApplication::font().family());
        QCOMPARE(pane.palette().color(QPalette::Active, QPalette::Text), QColor(0, 0, 128));
        QCOMPARE(pane.palette().color(QPalette::Active, QPalette::Base), kBack);
        QVERIFY(!pane.isReadOnly());

        pane.SetText("a\n");
        pane.SetText("b\n");
        QCOMPARE(pane.toPlainText(), QStringLiteral("a\nb\n"));
        QCOMPARE(pane.document()->blockCount(), 3); // a, b and the empty last line
        pane.Clear();
        QVERIFY(pane.Lines().isEmpty());
        QVERIFY(pane.toPlainText().isEmpty());
        pane.SetText("c");
        QCOMPARE(pane.toPlainText(), QStringLiteral("c"));

        // Typed text goes with the next SetText.
        pane.moveCursor(QTextCursor::End);
        QTest::keyClicks(&pane, "typed");
        QCOMPARE(pane.toPlainText(), QStringLiteral("ctyped"));
        pane.SetText("d");
        QCOMPARE(pane.toPlainText(), QStringLiteral("cd"));

        // Markup is shown as the characters it is made of.
        pane.Clear();
        const QString markup = "<b>5</b> <img src=\"x.png\">";
        pane.SetText(markup);
        QCOMPARE(pane.toPlainText(), markup);
        QVERIFY(!pane.toHtml().contains("<img"));
        QVERIFY(!pane.toHtml().contains("<b>"));

        // The light grey base on the shown pane.
        pane.resize(200, 100);
        const QImage image = Grab(pane);
        QCOMPARE(image.pixelColor(150, 80), kBack);
    }

    void textMenu()
    {
        CTextGraphShow pane;
        pane.SetText("hello world");
        QMenu* menu = pane.CreateContextMenu();
        QCOMPARE(menu->parent(), &pane);
        QStringList texts;
        QList<QKeySequence> keys;
        for (QAction* a : menu->actions()) {
            texts << a->text();
            keys << a->shortcut();
        }
        QCOMPARE(texts, (QStringList{"&Undo", "&Redo", "&Cut", "&Copy", "&Paste", "&Delete",
                                     "&All"}));
        QCOMPARE(keys, (QList<QKeySequence>{
                           QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_P),
                           QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_C),
                           QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::Key_Delete),
                           QKeySequence(Qt::CTRL | Qt::Key_A)}));
        const auto act = [menu](int i) { menu->actions().at(i)->trigger(); };

        // "&All" selects the whole text, "&Delete" removes the selection.
        act(6);
        QCOMPARE(pane.textCursor().selectedText(), QStringLiteral("hello world"));
        QTextCursor cursor = pane.textCursor();
        cursor.setPosition(5);
        cursor.setPosition(11, QTextCursor::KeepAnchor);
        pane.setTextCursor(cursor);
        act(5);
        QCOMPARE(pane.toPlainText(), QStringLiteral("hello"));
        // Undo brings it back, redo takes it again.
        act(0);
        QCOMPARE(pane.toPlainText(), QStringLiteral("hello world"));
        act(1);
        QCOMPARE(pane.toPlainText(), QStringLiteral("hello"));
        // Cut and paste through the clipboard.
        act(6);
        act(2);
        QVERIFY(pane.toPlainText().isEmpty());
        act(4);
        act(4);
        QCOMPARE(pane.toPlainText(), QStringLiteral("hellohello"));
        act(6);
        act(3);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("hellohello"));
        delete menu;
    }

    // Each handle creates its chart under the parent, hidden, and shows it;
    // deleting the handle deletes the chart and takes it from the parent.
    // (A child made for a parent already shown stays hidden until shown.)
    void handleLifetime()
    {
        QWidget parent;
        parent.show();
        const auto check = [&parent](auto* handle) {
            QPointer<QWidget> widget = handle->GetWidget();
            QVERIFY(widget);
            QCOMPARE(widget->parentWidget(), &parent);
            QVERIFY(parent.children().contains(widget.data()));
            QVERIFY(!widget->isVisible());
            handle->Show();
            QVERIFY(widget->isVisible());
            handle->Move(7, 9);
            QCOMPARE(widget->pos(), QPoint(7, 9));
            handle->Print();
            delete handle;
            QVERIFY(!widget);
            QVERIFY(parent.children().isEmpty());
        };
        check(new CBarGraph(&parent));
        check(new CPieGraph(&parent));
        check(new CImpedGraph(&parent));
        check(new CListGraph(&parent));
        check(new CTextGraph(&parent));
        check(new CVectorGraph(&parent));

        // A chart that went with its parent first: the handle notices, its
        // calls do nothing and deleting it deletes nothing twice.
        auto* owner = new QWidget;
        auto* list = new CListGraph(owner);
        auto* vectors = new CVectorGraph(owner);
        delete owner;
        QVERIFY(!list->GetWidget());
        list->SetHeader("x", 0);
        list->Resize(QSize(10, 10));
        QCOMPARE(vectors->Show(), 0);
        QVERIFY(vectors->GetVectors().isEmpty());
        delete list;
        delete vectors;
    }

    // Forwards reach the chart; without a chart they do nothing.
    void handleForwards()
    {
        QWidget parent;
        CBarGraph bar(&parent);
        bar.SetNames({"2", "3"});
        bar.SetValues({4, 5});
        QCOMPARE(bar.GetWidget()->ItemCount(), 2);
        ParamGroupList doc;
        bar.SaveAttr(doc);
        QCOMPARE(doc[0].first, QStringLiteral("Bar Dispaly Attributes"));
        doc[0].SetValue("Max", "7");
        bar.LoadAttr(doc);
        QCOMPARE(bar.GetWidget()->Attr().m_max, 7.0);
        bar.ShowProperty();

        CPieGraph pie(&parent);
        pie.SetNames({"2", "3"});
        pie.SetValues({1, 3});
        QCOMPARE(pie.GetWidget()->Total(), 4.0);
        ParamGroupList pieDoc;
        pie.SaveAttr(pieDoc);
        pieDoc[0].SetValue("Pie Title", "P");
        pie.LoadAttr(pieDoc);
        QCOMPARE(pie.GetWidget()->Attr().m_title, QStringLiteral("P"));
        pie.ShowProperty();

        CImpedGraph imped(&parent);
        imped.SetData({1, 2}, {3, 4});
        QCOMPARE(imped.GetWidget()->Resistance(), (QVector<double>{1, 2}));
        ParamGroupList impedDoc;
        imped.SaveAttr(impedDoc);
        imped.LoadAttr(impedDoc);
        QCOMPARE(impedDoc.size(), 0);
        imped.ShowProperty();
        imped.Resize(QSize(123, 45));
        QCOMPARE(imped.GetWidget()->size(), QSize(123, 45));

        CListGraph list(&parent);
        list.SetHeader("A", 0);
        list.SetColumnValues({"x", "y"}, 0);
        QCOMPARE(list.GetWidget()->topLevelItemCount(), 2);
        list.Clear();
        QCOMPARE(list.GetWidget()->topLevelItemCount(), 0);
        ParamGroupList listDoc;
        list.SaveAttr(listDoc);
        QCOMPARE(listDoc[0].first, QStringLiteral("Simple List Display Attribute"));
        list.LoadAttr(ParamGroupList());
        QCOMPARE(list.GetWidget()->Attr().m_windowWidth, 600);
        list.ShowProperty();
        // The list's property operation opens nothing.
        QCOMPARE(QuillTest::seam().dialogsSeen,
                 (QStringList{"CBarShowAttrDlg", "CPieShowAttrDlg", "CImpedShowAttrDlg"}));

        CTextGraph text(&parent);
        text.SetText("one ");
        text.SetText("two");
        QCOMPARE(text.GetWidget()->toPlainText(), QStringLiteral("one two"));
        text.Clear();
        QVERIFY(text.GetWidget()->toPlainText().isEmpty());

        CVectorGraph vectors(&parent);
        vectors.SetVectors({Vector("V", {1.0}, 0.0, Qt::red, "Ua")});
        QCOMPARE(vectors.GetVectors().size(), 1);
        QCOMPARE(vectors.GetWidget()->Picture()->GetVectors().size(), 1);
        vectors.SetColumnTitle("Name", 0);
        vectors.SetColumnData({"Ua"}, 0);
        QCOMPARE(vectors.GetWidget()->List()->topLevelItemCount(), 1);
        vectors.ClearList();
        QCOMPARE(vectors.GetWidget()->List()->topLevelItemCount(), 0);
        ParamGroupList vectorDoc;
        vectors.SaveAttr(vectorDoc);
        QVERIFY(vectorDoc.size() >= 2);
        vectors.LoadAttr(vectorDoc);
        QCOMPARE(vectors.Show(), 0);
        // The window's resize: expanded to its minimum size hint, children
        // laid out again (the diagram at the left, as wide as high here).
        vectors.Resize(QSize(300, 150));
        QCOMPARE(vectors.GetWidget()->size(),
                 QSize(300, 150).expandedTo(vectors.GetWidget()->minimumSizeHint()));
        QCOMPARE(vectors.GetWidget()->Picture()->geometry(),
                 CVectorShow::DiagramRect(vectors.GetWidget()->size()));

        // Without their charts every forward does nothing.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 bar.GetWidget(), pie.GetWidget(), imped.GetWidget(), list.GetWidget(),
                 text.GetWidget(), vectors.GetWidget()})
            delete w;
        QuillTest::seam().clear();
        bar.SetNames({"1"});
        bar.SetValues({1});
        bar.LoadAttr(doc);
        bar.SaveAttr(doc);
        bar.ShowProperty();
        bar.Show();
        bar.Move(1, 1);
        bar.Resize(QSize(5, 5));
        bar.Print();
        pie.SetNames({"1"});
        pie.SetValues({1});
        pie.LoadAttr(doc);
        pie.SaveAttr(doc);
        pie.ShowProperty();
        imped.SetData({1}, {1});
        imped.LoadAttr(doc);
        imped.SaveAttr(doc);
        imped.ShowProperty();
        list.SetHeader("B", 1);
        list.SetColumnValues({"1"}, 0);
        list.Clear();
        list.LoadAttr(doc);
        list.SaveAttr(doc);
        list.ShowProperty();
        list.Resize(QSize(5, 5));
        text.SetText("x");
        text.Clear();
        text.Show();
        vectors.SetVectors({});
        vectors.SetColumnTitle("x", 0);
        vectors.SetColumnData({"x"}, 0);
        vectors.ClearList();
        vectors.LoadAttr(doc);
        vectors.SaveAttr(doc);
        vectors.Resize(QSize(5, 5));
        vectors.Print();
        QCOMPARE(vectors.Show(), 0);
        QVERIFY(vectors.GetVectors().isEmpty());
        QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());
        QCOMPARE(doc.size(), 1);
        QVERIFY(parent.children().isEmpty());
    }

    // max(5, (W - 20) / (n + 1)): (820 - 20) / 8 = 100 with seven columns,
    // wider than the one-digit titles need.
    void listHandleResize()
    {
        QWidget parent;
        CListGraph list(&parent);
        for (int i = 0; i < 7; ++i)
            list.SetHeader(QString::number(i), i);
        list.Resize(QSize(820, 100));
        QCOMPARE(list.GetWidget()->size(), QSize(820, 100));
        QCOMPARE(list.GetWidget()->columnCount(), 7);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(list.GetWidget()->columnWidth(i), 100);
    }

    void analysisView()
    {
        CAnalysisView1 view;
        QCOMPARE(view.windowTitle(), QStringLiteral("Analysis Result"));
        QTabWidget* tabs = view.m_pTab;
        QCOMPARE(tabs->parentWidget(), &view);
        QCOMPARE(tabs->tabPosition(), QTabWidget::South);
        QCOMPARE(tabs->count(), 4);
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i)
            titles << tabs->tabText(i);
        QCOMPARE(titles, (QStringList{"Current Value", "Vectogram", "Header File",
                                      "Configuration File"}));
        // Pages in creation order, each the chart of its handle.
        QCOMPARE(tabs->widget(0), view.m_pListGraph->GetWidget());
        QCOMPARE(tabs->widget(1), view.m_pVectorGraph->GetWidget());
        QCOMPARE(tabs->widget(2), view.m_pHeaderText->GetWidget());
        QCOMPARE(tabs->widget(3), view.m_pConfigText->GetWidget());
        auto* layout = qobject_cast<QHBoxLayout*>(view.layout());
        QVERIFY(layout);
        QCOMPARE(layout->count(), 1);
        QCOMPARE(layout->itemAt(0)->widget(), tabs);

        CListGraphShow* list = view.m_pListGraph->GetWidget();
        QCOMPARE(list->columnCount(), 7);
        QStringList headers;
        for (int i = 0; i < 7; ++i)
            headers << list->headerItem()->text(i);
        QCOMPARE(headers, (QStringList{"Channel Name", "Sample Value", "Effective Value",
                                       "Amplitude", "Angle", "Real", "Image"}));
        QCOMPARE(list->topLevelItemCount(), 0);

        view.DisableTab(1);
        QVERIFY(!tabs->isTabEnabled(1));
        QVERIFY(tabs->isTabEnabled(0) && tabs->isTabEnabled(2) && tabs->isTabEnabled(3));
        // The greyed tab is drawn in the disabled text colour.
        QVERIFY(!tabs->tabBar()->isTabEnabled(1));
        view.DisableTab(7);
        view.DisableTab(-1);
        view.EnableTab(9);
        QCOMPARE(tabs->count(), 4);
        QVERIFY(!tabs->isTabEnabled(1));
        QVERIFY(tabs->isTabEnabled(0) && tabs->isTabEnabled(2) && tabs->isTabEnabled(3));
        view.EnableTab(1);
        QVERIFY(tabs->isTabEnabled(1));
    }

    // Titles, minimum sizes, initial sizes and preferred sizes of the five
    // views; the children in the layout in creation order.
    void views()
    {
        CAnalysisView1 analysis;
        CAnaSeqView1 seq;
        CAnaHormView1 harmonic;
        CAnaImpedView1 imped;
        CVectorView1 vector;
        const QList<QWidget*> all = {&analysis, &seq, &harmonic, &imped, &vector};
        const QStringList titles = {"Analysis Result", "Phase-Sequence Component Result",
                                    "Harmonic Analysis Result", "Impedance Analysis Result",
                                    "Analysis Result"};
        const QList<QSize> minimum = {{200, 200}, {200, 200}, {200, 200}, {50, 50}, {200, 200}};
        const QList<QSize> initial = {{500, 200}, {500, 200}, {500, 300}, {500, 300}, {700, 300}};
        for (int i = 0; i < all.size(); ++i) {
            QWidget* v = all.at(i);
            QCOMPARE(v->windowTitle(), titles.at(i));
            QCOMPARE(v->minimumSize(), minimum.at(i));
            QCOMPARE(v->sizeHint(), QSize(400, 300));
            QVERIFY(v->windowFlags() & Qt::WindowStaysOnTopHint);
            QCOMPARE(v->size(), initial.at(i).expandedTo(v->minimumSizeHint()));
            QVERIFY(v->width() >= initial.at(i).width());
            QVERIFY(qobject_cast<QHBoxLayout*>(v->layout()));
        }

        QCOMPARE(seq.layout()->count(), 2);
        QCOMPARE(seq.layout()->itemAt(0)->widget(), seq.m_pVectorLeft->GetWidget());
        QCOMPARE(seq.layout()->itemAt(1)->widget(), seq.m_pVectorRight->GetWidget());
        QCOMPARE(seq.m_pVectorLeft->GetWidget()->parentWidget(), &seq);

        QCOMPARE(harmonic.m_pTab->tabPosition(), QTabWidget::South);
        QCOMPARE(harmonic.m_pTab->count(), 2);
        QCOMPARE(harmonic.m_pTab->widget(0), harmonic.m_pBarGraph->GetWidget());
        QCOMPARE(harmonic.m_pTab->widget(1), harmonic.m_pPieGraph->GetWidget());
        QCOMPARE(harmonic.m_pTab->tabText(0), QStringLiteral("Harmonic Bar"));
        QCOMPARE(harmonic.m_pTab->tabText(1), QStringLiteral("Harmonic Pie"));

        QCOMPARE(imped.layout()->count(), 1);
        QCOMPARE(imped.layout()->itemAt(0)->widget(), imped.m_pImpedGraph->GetWidget());
        QCOMPARE(vector.layout()->count(), 1);
        QCOMPARE(vector.layout()->itemAt(0)->widget(), vector.m_pVectorGraph->GetWidget());

        // Whatever the content, the preferred size stays.
        analysis.m_pListGraph->SetColumnValues(QVector<QString>(100, "x").toList(), 0);
        analysis.resize(900, 700);
        QCOMPARE(analysis.sizeHint(), QSize(400, 300));
    }

    // Deleting a view deletes every chart it made, each once (the sanitizers
    // would see a second delete).
    void viewsDeleteCharts()
    {
        auto* analysis = new CAnalysisView1;
        const QList<QPointer<QWidget>> a = {
            analysis->m_pListGraph->GetWidget(), analysis->m_pVectorGraph->GetWidget(),
            analysis->m_pHeaderText->GetWidget(), analysis->m_pConfigText->GetWidget(),
            analysis->m_pTab};
        auto* seq = new CAnaSeqView1;
        const QList<QPointer<QWidget>> s = {seq->m_pVectorLeft->GetWidget(),
                                            seq->m_pVectorRight->GetWidget()};
        auto* harmonic = new CAnaHormView1;
        const QList<QPointer<QWidget>> h = {harmonic->m_pBarGraph->GetWidget(),
                                            harmonic->m_pPieGraph->GetWidget()};
        auto* imped = new CAnaImpedView1;
        const QPointer<QWidget> i = imped->m_pImpedGraph->GetWidget();
        auto* vector = new CVectorView1;
        const QPointer<QWidget> v = vector->m_pVectorGraph->GetWidget();
        // A view inside a shown parent, as in a dock.
        QWidget dock;
        auto* docked = new CAnalysisView1(&dock);
        dock.show();
        const QPointer<QWidget> d = docked->m_pVectorGraph->GetWidget();
        QVERIFY(docked->m_pListGraph->GetWidget()->isVisible());

        for (const auto& p : a + s + h + QList<QPointer<QWidget>>{i, v, d})
            QVERIFY(p);
        delete analysis;
        delete seq;
        delete harmonic;
        delete imped;
        delete vector;
        delete docked;
        for (const auto& p : a + s + h + QList<QPointer<QWidget>>{i, v, d})
            QVERIFY(!p);
        QVERIFY(dock.children().isEmpty());
    }

    // With the program's Chinese translation.
    void translated()
    {
        QuillTest::TsTranslator chinese;
        QVERIFY(chinese.loadTs(QStringLiteral(QUILL_SOURCE_DIR "/src/images/comtrade_zh.ts")));
        QVERIFY(QCoreApplication::installTranslator(&chinese));
        CAnalysisView1 analysis;
        CAnaHormView1 harmonic;
        CAnaSeqView1 seq;
        CAnaImpedView1 imped;
        CVectorView1 vector;
        CImpedShowAttrDlg dialog;
        CImpedGraphShow chart;
        QMenu* chartMenu = chart.CreateContextMenu();
        CTextGraphShow pane;
        QMenu* paneMenu = pane.CreateContextMenu();
        QStringList paneTexts;
        for (QAction* a : paneMenu->actions())
            paneTexts << a->text();
        const QString ohm =
            ImpedRangeText(10, QCoreApplication::translate("CImpedGraphShow", "Ohm"));
        QCoreApplication::removeTranslator(&chinese);

        QCOMPARE(analysis.windowTitle(), QString::fromUtf8("分析结果"));
        QCOMPARE(analysis.m_pTab->tabText(0), QString::fromUtf8("当前值"));
        QCOMPARE(analysis.m_pTab->tabText(3), QString::fromUtf8("配置文件"));
        QCOMPARE(analysis.m_pListGraph->GetWidget()->headerItem()->text(6),
                 QString::fromUtf8("虚部"));
        QCOMPARE(harmonic.m_pTab->tabText(1), QString::fromUtf8("谐波饼图"));
        QCOMPARE(seq.windowTitle(), QString::fromUtf8("相序分量结果"));
        QCOMPARE(imped.windowTitle(), QString::fromUtf8("阻抗分析结果"));
        QCOMPARE(vector.windowTitle(), QString::fromUtf8("分析结果"));
        QCOMPARE(dialog.windowTitle(), QString::fromUtf8("阻抗图"));
        QCOMPARE(dialog.m_CheckAutomax->text(), QString::fromUtf8("坐标自适应"));
        QCOMPARE(dialog.buttonLoad->text(), QString::fromUtf8("导入"));
        QCOMPARE(chart.Attr().m_windowTitle, QString::fromUtf8("阻抗图"));
        QCOMPARE(chartMenu->actions().at(1)->text(), QString::fromUtf8("列表显示"));
        QCOMPARE(chartMenu->actions().at(3)->menu()->actions().at(2)->text(),
                 QStringLiteral("Print to fa&x"));
        QCOMPARE(paneTexts.first(), QString::fromUtf8("撤销(&U)"));
        QCOMPARE(paneTexts.last(), QString::fromUtf8("全选(&A)"));
        QCOMPARE(ohm, QString::fromUtf8("10欧姆"));
        delete chartMenu;
        delete paneMenu;
    }

    // Each form shows the whole text of every button, label and group
    // title, in English and in Chinese.
    void everyFormShowsItsWholeTexts_data()
    {
        using Make = QuillTest::FormMaker;
        QTest::addColumn<Make>("make");
        QTest::newRow("CImpedShowAttrDlg") << Make([] { return new CImpedShowAttrDlg; });
    }

    void everyFormShowsItsWholeTexts()
    {
        QFETCH(QuillTest::FormMaker, make);
        QuillTest::VerifyWholeTexts(make);
    }
};

QUILL_TEST_MAIN(TestResultViews)
#include "tst_resultviews.moc"
