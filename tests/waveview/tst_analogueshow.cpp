#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <atomic>
#include <cmath>
#include <functional>
#include <vector>

#include "canalogueshow.h"
#include "ctimeaxisshow.h"
#include "paneutil.h"
#include "parallelwork.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"
#include "quilltest.h"
#include "waveviewfixture.h"

// The analogue wave pane on screen: trace colours and shapes by pixels, the
// cursor lines, clicks, marks and the wheel.
class TestAnalogueShow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void traceColoursByPhase();
    void phaseFieldDecidesTheColour();
    void barsBelowHundredPointOneHz_data();
    void barsBelowHundredPointOneHz();
    void joinsAcrossBarSegments();
    void manyTracesPaintTheSamePixels();
    void partialPaintTouchesOnlyItsRegion_data();
    void partialPaintTouchesOnlyItsRegion();
    void backgroundFillIsTheOutlinedRect_data();
    void backgroundFillIsTheOutlinedRect();
    void thinnedColumnsPaintTheSamePixels_data();
    void thinnedColumnsPaintTheSamePixels();
    void samplesWithoutValueLeaveAGap_data();
    void samplesWithoutValueLeaveAGap();
    void scrolledViewShowsTheSameTrace();
    void cursorLines();
    void compareLine();
    void clicksSetCursorLines_data();
    void clicksSetCursorLines();
    void middleClickOnlyRepaints();
    void markPickMoveDrop();
    void pickDroppedWhenListChanges();
    void markWithoutSampleIsSkipped();
    void wheel_data();
    void wheel();
    void shortBandAndScrollRange();
    void withoutRecord();
    void paneFillsItsWholeArea_data();
    void paneFillsItsWholeArea();
    void parallelForRunsEveryItemOnce_data();
    void parallelForRunsEveryItemOnce();
    void parallelItemsRunEachOnceWhenTaken_data();
    void parallelItemsRunEachOnceWhenTaken();
    void parallelItemsInAWindowKeepEachResultUntilPassed_data();
    void parallelItemsInAWindowKeepEachResultUntilPassed();

private:
    static QImage Grab(CAnalogueShow& pane);
};

namespace {

const QColor kBack(255, 255, 255);

struct Seg
{
    double rate;
    int count;
};

// A record with one channel per name (each its own group, band height 60,
// maximum 1000, scale 60 x 45 / 1000), the given segments and raw samples.
std::unique_ptr<CComtradeFile> MakeRecord(const QStringList& names, const QVector<Seg>& segs,
                                          const std::function<int(int, int)>& value)
{
    int total = 0;
    for (const Seg& s : segs)
        total += s.count;
    auto record = Fixture::Record(names, {}, total);
    record->m_rateCount = segs.size();
    record->m_sampleRates.clear();
    record->m_sampleCounts.clear();
    for (const Seg& s : segs) {
        record->m_sampleRates.append(s.rate);
        record->m_sampleCounts.append(s.count);
    }
    record->m_analogMax = QVector<double>(names.size(), 1000.0);
    for (int j = 0; j < names.size(); ++j) {
        CAnaChannel& channel = record->m_analogs[j];
        channel.m_raw.resize(total);
        for (int s = 0; s < total; ++s)
            channel.m_raw[s] = value(j, s);
        record->m_showAttr.m_anaHeight[j] = 60.0;
        record->m_showAttr.m_anaScale[j] = 60.0 * 45.0 / 1000.0;
    }
    // Line C at the record's right edge.
    record->m_showAttr.m_lineCSample = 1e9;
    return record;
}

// Screen y of a raw value in a band with the given baseline.
int ScreenY(const CComtradeFile& record, int j, int baseline, double v)
{
    const CWaveShowAttr& a = record.m_showAttr;
    return baseline - int(std::trunc(a.m_anaScale[j] * v / 90 * a.m_anaZoom));
}

QColor At(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

QMouseEvent Mouse(QEvent::Type type, const QPoint& pos, Qt::MouseButton button)
{
    return QMouseEvent(type, pos, button, button, Qt::NoModifier);
}

} // namespace

QImage TestAnalogueShow::Grab(CAnalogueShow& pane)
{
    return pane.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void TestAnalogueShow::init()
{
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_waveBackColor = kBack;
    env->m_showLabel = false;
    env->m_showBaseLine = false;
    env->m_showTriggerLine = false;
    env->m_showCompLine = false;
    env->m_showGrid = false;
    env->m_baseLineColor = QColor(0, 0, 255);
    env->m_staticLineColor = QColor(0, 128, 128);
    env->m_labelFrameColor = QColor(20, 20, 20);
    env->m_labelBackColor = QColor(250, 250, 200);
    env->m_labelTextColor = QColor(20, 20, 20);
    env->m_labelConnectColor = QColor(90, 60, 30);
}

void TestAnalogueShow::traceColoursByPhase()
{
    auto record = MakeRecord({"Ua", "Ub", "Uc", "In"}, {{1000.0, 100}},
                             [](int, int) { return 500; });
    for (int j = 0; j < 4; ++j) {
        record->m_analogs[j].m_phaseNo = j < 3 ? j + 1 : 0;
        // The stored colour is not the screen colour.
        record->m_showAttr.m_anaColor[j] = QColor(0, 0, 255);
    }
    CAnalogueShow pane;
    pane.resize(300, 260);
    pane.SetWaveFile(record.get());
    const QImage image = Grab(pane);

    const QColor expected[4] = {QColor(200, 0, 0), QColor(0, 200, 0), QColor(200, 200, 0),
                                QColor(170, 0, 255)};
    for (int j = 0; j < 4; ++j) {
        const int baseline = j * 60 + 30;
        const int y = ScreenY(*record, j, baseline, 500); // 30 - 15
        for (int x : {0, 51, 150}) {
            QCOMPARE(At(image, x, y), expected[j]);
            QCOMPARE(At(image, x, y - 1), kBack);
            QCOMPARE(At(image, x, y + 1), kBack);
        }
    }
    // The trace ends at the record's last sample (x 198).
    QCOMPARE(At(image, 198, 15), expected[0]);
    QCOMPARE(At(image, 201, 15), kBack);
}

// The configuration's phase field names the phase where it is A, B or C;
// the name rule ("bus" holds a "b") only decides for an empty field.
void TestAnalogueShow::phaseFieldDecidesTheColour()
{
    auto record = MakeRecord({"BUS2 C volts", "BUS2 C volts"}, {{1000.0, 100}},
                             [](int, int) { return 500; });
    record->m_analogs[0].m_phase = QStringLiteral("C");
    record->m_analogs[1].m_phase = QString();
    for (CAnaChannel& channel : record->m_analogs)
        channel.SetPhaseFromName(); // as the post-load preparation does
    CAnalogueShow pane;
    pane.resize(300, 140);
    pane.SetWaveFile(record.get());
    const QImage image = Grab(pane);

    // Phase C (200, 200, 0) from the field, phase B (0, 200, 0) by the name.
    const QColor expected[2] = {QColor(200, 200, 0), QColor(0, 200, 0)};
    for (int j = 0; j < 2; ++j) {
        const int y = ScreenY(*record, j, j * 60 + 30, 500);
        for (int x : {0, 51, 150})
            QCOMPARE(At(image, x, y), expected[j]);
    }
}

void TestAnalogueShow::barsBelowHundredPointOneHz_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<bool>("bars");
    QTest::newRow("100 Hz") << 100.0 << true;
    QTest::newRow("50 Hz") << 50.0 << true;
    QTest::newRow("100.1 Hz") << 100.1 << false;
    QTest::newRow("1000 Hz") << 1000.0 << false;
}

void TestAnalogueShow::barsBelowHundredPointOneHz()
{
    QFETCH(double, rate);
    QFETCH(bool, bars);
    auto record = MakeRecord({"Ua"}, {{rate, 20}}, [](int, int) { return 500; });
    CAnalogueShow pane;
    pane.resize(200, 80);
    pane.SetWaveFile(record.get());
    const QImage image = Grab(pane);
    const int b = 30;
    const int t = int(std::trunc(record->m_showAttr.m_anaScale[0] * 500 / 90)); // 15
    const QColor trace = record->m_showAttr.m_markColor;

    // Vertical scan at sample 5 (x 10): a bar covers b - t - 1 .. b + t + 1.
    for (int y = 0; y < 70; ++y) {
        const bool inBar = y >= b - t - 1 && y <= b + t + 1;
        const bool expected = bars ? inBar : y == b - t;
        QCOMPARE(At(image, 10, y) == trace, expected);
    }
    // Between two samples a line is drawn, bars are not joined.
    QCOMPARE(At(image, 11, b - t) == trace, !bars);
}

void TestAnalogueShow::joinsAcrossBarSegments()
{
    // 1000 Hz, 50 Hz, 1000 Hz; each sample 2 pixels apart.
    auto record = MakeRecord({"Ua"}, {{1000.0, 10}, {50.0, 5}, {1000.0, 10}}, [](int, int s) {
        if (s < 10)
            return 0;
        if (s < 15)
            return 400; // bars
        return -400;
    });
    CAnalogueShow pane;
    pane.resize(200, 80);
    pane.SetWaveFile(record.get());
    const QImage image = Grab(pane);
    const QColor trace = record->m_showAttr.m_markColor;
    const int b = 30;
    const int barTop = ScreenY(*record, 0, b, 400);  // 18
    const int after = ScreenY(*record, 0, b, -400);  // 42

    // Last fast point (18, 30) joined to the first bar's point (20, 18):
    // the line passes x 19 between the two heights.
    bool joined = false;
    for (int y = barTop + 1; y < b; ++y)
        joined = joined || At(image, 19, y) == trace;
    QVERIFY(joined);
    // Bars at x 20 .. 28, not joined to each other: at x 21 only the
    // baseline band of nothing.
    for (int y = 0; y < 70; ++y)
        QCOMPARE(At(image, 21, y), kBack);
    // Last bar's point (28, 18) joined to the first fast point (30, 42).
    bool joinedAfter = false;
    for (int y = barTop + 1; y < after; ++y)
        joinedAfter = joinedAfter || At(image, 29, y) == trace;
    QVERIFY(joinedAfter);
    // A bar: mirrored about the baseline.
    QCOMPARE(At(image, 24, b + (b - barTop) + 1), trace);
    QCOMPARE(At(image, 24, b + (b - barTop) + 2), kBack);
}

void TestAnalogueShow::manyTracesPaintTheSamePixels()
{
    // Twelve compressed traces over a wide pane: enough columns that their
    // offsets are worked out on several threads before drawing. The pixels
    // are those of the plain trace, every sample joined by the painter.
    quint32 seed = 777;
    auto noise = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % 300) - 150;
    };
    const int total = 40000;
    QVector<int> samples(total);
    for (int s = 0; s < total; ++s)
        samples[s] = int(800 * std::sin(s * 0.013)) + noise();
    QStringList names;
    for (int j = 0; j < 12; ++j)
        names << (j % 3 == 0 ? QStringLiteral("Ua%1") : j % 3 == 1 ? QStringLiteral("Ub%1")
                                                                   : QStringLiteral("Uc%1"))
                     .arg(j);
    auto record = MakeRecord(names, {{4000.0, total}}, [&samples](int j, int s) {
        return samples[(s + 997 * j) % samples.size()] * (j % 2 ? -1 : 1);
    });
    record->m_showAttr.m_zoomX = 0.0625;
    for (int j = 0; j < names.size(); ++j)
        record->m_showAttr.m_anaHeight[j] = 40.0;
    CAnalogueShow pane;
    pane.resize(1200, 500);
    pane.SetWaveFile(record.get());
    pane.SetHScrollPos(300);
    pane.SetColumnThinning(true);
    const QImage thinned = Grab(pane);
    pane.SetColumnThinning(false);
    const QImage plain = Grab(pane);
    int differ = 0;
    int traced = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < 1160; ++x) {
            differ += thinned.pixel(x, y) != plain.pixel(x, y);
            traced += At(plain, x, y) != kBack;
        }
    QCOMPARE(differ, 0);
    // Every one of the twelve bands holds a trace across the pane.
    QVERIFY(traced > 12 * 1100);
}

void TestAnalogueShow::partialPaintTouchesOnlyItsRegion_data()
{
    QTest::addColumn<QRegion>("region");
    QTest::addColumn<QPoint>("target");
    // One rectangle: the traces are written straight into the image, cut to
    // it. Two: they go through the layer. Both with the pane moved in the
    // image, as in a window.
    QTest::newRow("one rectangle") << QRegion(40, 20, 300, 90) << QPoint(7, 5);
    QTest::newRow("two rectangles") << (QRegion(0, 0, 120, 60) + QRegion(200, 70, 150, 80))
                                    << QPoint(3, 11);
}

void TestAnalogueShow::partialPaintTouchesOnlyItsRegion()
{
    QFETCH(QRegion, region);
    QFETCH(QPoint, target);
    // A compressed trace through every band, drawn whole and then only in
    // the region: inside it the pixels are the whole paint's, outside the
    // image keeps what it had.
    const int total = 20000;
    auto record = MakeRecord({"Ua", "Ub", "Uc"}, {{4000.0, total}}, [](int j, int s) {
        return int(700 * std::sin(s * 0.02 + j)) + (s * 7919 + j) % 101 - 50;
    });
    record->m_showAttr.m_zoomX = 0.0625;
    for (int j = 0; j < 3; ++j)
        record->m_showAttr.m_anaHeight[j] = 50.0;
    CAnalogueShow pane;
    pane.resize(400, 170);
    pane.SetWaveFile(record.get());
    const QColor marker(255, 0, 255);
    QImage whole(420, 190, QImage::Format_ARGB32_Premultiplied);
    whole.fill(marker);
    pane.render(&whole, target);
    QImage part(420, 190, QImage::Format_ARGB32_Premultiplied);
    part.fill(marker);
    pane.render(&part, target, region);
    // The region's bounding rectangle starts at the target: pane pixel q is
    // at q + target in the whole paint and at q + moved in the part.
    const QPoint moved = target - region.boundingRect().topLeft();
    const QRegion inside = region.translated(moved);
    int traced = 0;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x) {
            const QRgb p = part.pixel(x, y);
            if (inside.contains(QPoint(x, y))) {
                QCOMPARE(p, whole.pixel(QPoint(x, y) - moved + target));
                traced += QColor(p) != kBack;
            } else {
                QCOMPARE(p, marker.rgb());
            }
        }
    // Traces lie inside the region.
    QVERIFY(traced > 100);
}

void TestAnalogueShow::backgroundFillIsTheOutlinedRect_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("alpha");
    QTest::addColumn<QPoint>("moved");
    QTest::newRow("pane") << QRect(0, 0, 97, 60) << 255 << QPoint();
    QTest::newRow("pane in a window") << QRect(0, 0, 97, 60) << 255 << QPoint(7, 5);
    QTest::newRow("one row") << QRect(3, 5, 40, 1) << 255 << QPoint();
    QTest::newRow("one pixel") << QRect(0, 0, 1, 1) << 255 << QPoint(2, 2);
    QTest::newRow("beyond the image") << QRect(0, 0, 140, 100) << 255 << QPoint();
    QTest::newRow("translucent") << QRect(2, 3, 60, 40) << 128 << QPoint(1, 1);
}

void TestAnalogueShow::backgroundFillIsTheOutlinedRect()
{
    // The wave panes' background: the same pixels as the rectangle stroked
    // and filled in the background colour by the painter.
    QFETCH(QRect, rect);
    QFETCH(int, alpha);
    QFETCH(QPoint, moved);
    const QColor colour(10, 120, 200, alpha);
    QImage stroked(130, 90, QImage::Format_ARGB32_Premultiplied);
    stroked.fill(Qt::white);
    QImage filled = stroked;
    {
        QPainter painter(&stroked);
        painter.translate(moved);
        painter.setPen(colour);
        painter.setBrush(colour);
        painter.drawRect(rect);
    }
    {
        QPainter painter(&filled);
        painter.translate(moved);
        PaneUtil::FillOutlinedRect(&painter, rect, colour);
    }
    QCOMPARE(filled, stroked);
    // The outline reaches one past the bottom right corner.
    const QPoint corner = rect.bottomRight() + moved + QPoint(1, 1);
    if (alpha == 255 && filled.rect().contains(corner))
        QCOMPARE(filled.pixel(corner), colour.rgb());
}

void TestAnalogueShow::samplesWithoutValueLeaveAGap_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("gapFrom");
    QTest::addColumn<int>("gapTo");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("width");
    // Each sample its own point (2 pixels apart), and thinned to pixel
    // columns of 8 and of 2 samples.
    QTest::newRow("points") << 200 << 80 << 120 << 1.0 << 420;
    QTest::newRow("thinned 1/16") << 4000 << 1603 << 2401 << 0.0625 << 520;
    QTest::newRow("thinned 1/4") << 1000 << 401 << 599 << 0.25 << 520;
}

// Samples stored without a value (raw 0, validity bit clear) are drawn as
// a gap: the trace of the others (value 500, 15 pixels above the baseline)
// stops before them and goes on after them, with no line down to 0.
void TestAnalogueShow::samplesWithoutValueLeaveAGap()
{
    QFETCH(int, count);
    QFETCH(int, gapFrom);
    QFETCH(int, gapTo);
    QFETCH(double, zoom);
    QFETCH(int, width);
    auto record = MakeRecord({"Ua"}, {{1000.0, count}}, [gapFrom, gapTo](int, int s) {
        return s >= gapFrom && s < gapTo ? 0 : 500;
    });
    CAnaChannel& channel = record->m_analogs[0];
    channel.m_phaseNo = 1;
    channel.m_valid = QBitArray(count, true);
    for (int s = gapFrom; s < gapTo; ++s)
        channel.m_valid.clearBit(s);
    record->m_showAttr.m_zoomX = zoom;
    CAnalogueShow pane;
    pane.resize(width, 60);
    pane.SetWaveFile(record.get());
    const QImage image = Grab(pane);
    const QColor trace(200, 0, 0);
    const int y = ScreenY(*record, 0, 30, 500);
    // Every trace pixel lies on the value's row: nothing goes down to 0.
    for (int x = 0; x < image.width(); ++x) {
        for (int row = 0; row < 60; ++row) {
            if (At(image, x, row) == trace)
                QVERIFY2(std::abs(row - y) <= 1, qPrintable(QStringLiteral("%1,%2").arg(x).arg(row)));
        }
    }
    // No trace in the columns that hold only samples without a value; the
    // trace on both sides of them.
    const int gapLeft = record->SampleToX(gapFrom) + 1;
    const int gapRight = record->SampleToX(gapTo - 1) - 1;
    QVERIFY(gapRight - gapLeft > 5);
    for (int x = gapLeft; x <= gapRight; ++x) {
        for (int row = 0; row < 60; ++row)
            QVERIFY2(At(image, x, row) != trace, qPrintable(QString::number(x)));
    }
    QCOMPARE(At(image, record->SampleToX(gapFrom - 40), y), trace);
    QCOMPARE(At(image, record->SampleToX(gapTo + 40), y), trace);
}

void TestAnalogueShow::thinnedColumnsPaintTheSamePixels_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<int>("lineStyle");
    // Scale factor of the traces: 4 sends them far out of their bands and
    // out of the pane, where their lines go to the painter.
    QTest::addColumn<double>("tall");
    QTest::newRow("1/32 width 1") << 0.03125 << 1 << 1 << 1.0;
    QTest::newRow("1/8 width 1") << 0.125 << 1 << 1 << 1.0;
    QTest::newRow("1/4 width 1") << 0.25 << 1 << 1 << 1.0;
    QTest::newRow("1/32 width 0") << 0.03125 << 0 << 1 << 1.0;
    QTest::newRow("1/2 width 1") << 0.5 << 1 << 1 << 1.0;
    QTest::newRow("1 width 1") << 1.0 << 1 << 1 << 1.0;
    QTest::newRow("2 width 1") << 2.0 << 1 << 1 << 1.0;
    QTest::newRow("16 width 1") << 16.0 << 1 << 1 << 1.0;
    QTest::newRow("4 width 0") << 4.0 << 0 << 1 << 1.0;
    QTest::newRow("1/16 width 0") << 0.0625 << 0 << 1 << 1.0;
    QTest::newRow("1/16 width 3") << 0.0625 << 3 << 1 << 1.0;
    QTest::newRow("1/32 dashed") << 0.03125 << 1 << 2 << 1.0;
    QTest::newRow("1/32 tall") << 0.03125 << 1 << 1 << 4.0;
    QTest::newRow("1 tall") << 1.0 << 1 << 1 << 4.0;
    QTest::newRow("16 tall") << 16.0 << 1 << 1 << 4.0;
}

void TestAnalogueShow::thinnedColumnsPaintTheSamePixels()
{
    QFETCH(double, zoom);
    QFETCH(int, lineWidth);
    QFETCH(int, lineStyle);
    QFETCH(double, tall);
    // A noisy sine over mixed segments, bars included.
    quint32 seed = 12345;
    auto noise = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % 200) - 100;
    };
    QVector<int> samples(3000 + 40 + 3000);
    for (int s = 0; s < samples.size(); ++s)
        samples[s] = int(700 * std::sin(s * 0.01)) + noise();
    auto record = MakeRecord({"Ua", "Ub"}, {{4000.0, 3000}, {50.0, 40}, {1000.0, 3000}},
                             [&samples](int j, int s) { return j == 0 ? samples[s] : -samples[s]; });
    record->m_showAttr.m_zoomX = zoom;
    record->m_showAttr.m_lineCSample = 1e9;
    for (int j = 0; j < 2; ++j) {
        record->m_showAttr.m_anaLineWidth[j] = lineWidth;
        record->m_showAttr.m_anaLineStyle[j] = lineStyle;
        record->m_showAttr.m_anaScale[j] *= tall;
    }
    // The pane inside a window at an offset, as in the wave view: its
    // painter is moved by whole pixels.
    QWidget window;
    window.resize(460, 170);
    CAnalogueShow pane(&window);
    pane.setGeometry(13, 17, 420, 130);
    pane.SetWaveFile(record.get());
    auto grabInWindow = [&window, &pane]() {
        return window.grab().toImage().copy(pane.geometry()).convertToFormat(QImage::Format_RGB32);
    };
    for (int scroll : {0, 37}) {
        pane.SetHScrollPos(scroll);
        pane.SetColumnThinning(true);
        const QImage thinned = scroll == 0 ? Grab(pane) : grabInWindow();
        pane.SetColumnThinning(false);
        const QImage plain = scroll == 0 ? Grab(pane) : grabInWindow();
        int differ = 0;
        int traced = 0;
        for (int y = 0; y < thinned.height(); ++y)
            for (int x = 0; x < 380; ++x) {
                if (thinned.pixel(x, y) != plain.pixel(x, y)) {
                    if (differ < 5)
                        qWarning() << "differs at" << x << y;
                    ++differ;
                }
                traced += At(plain, x, y) != kBack;
            }
        QCOMPARE(differ, 0);
        // Something was drawn.
        QVERIFY(traced > 100);
    }
}

void TestAnalogueShow::scrolledViewShowsTheSameTrace()
{
    // Far into a long record the first visible sample is found directly;
    // the pixels are those of the trace at that place.
    const int total = 200000;
    auto record = MakeRecord({"Ua"}, {{4000.0, total}}, [](int, int s) { return (s % 50) * 10; });
    CAnalogueShow pane;
    pane.resize(300, 80);
    pane.SetWaveFile(record.get());
    const int scroll = record->SampleToX(150001); // x 300002
    pane.SetHScrollPos(scroll);
    const QImage image = Grab(pane);
    const QColor trace = record->m_showAttr.m_markColor;
    for (int s = 150001; s < 150100; s += 7) {
        const int x = record->SampleToX(s) - scroll;
        QCOMPARE(At(image, x, ScreenY(*record, 0, 30, (s % 50) * 10)), trace);
    }
}

void TestAnalogueShow::cursorLines()
{
    auto record = MakeRecord({"Ua"}, {{1000.0, 100}}, [](int, int) { return 0; });
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    CAnalogueShow pane;
    pane.resize(300, 80);
    pane.SetWaveFile(record.get());
    record->m_showAttr.m_lineBSample = 10.4;
    record->m_showAttr.m_triggerLineSample = 20.0;
    record->m_showAttr.m_lineCSample = 5000.0; // beyond the end
    QImage image = Grab(pane);
    // Line C always, at the record's right edge (x 200); B and the trigger
    // line only with their flags.
    QCOMPARE(At(image, 200, 5), env->m_staticLineColor);
    QCOMPARE(At(image, 200, 75), env->m_staticLineColor);
    QCOMPARE(At(image, 20, 5), kBack);
    QCOMPARE(At(image, 40, 5), kBack);

    env->m_showBaseLine = true;
    env->m_showTriggerLine = true;
    image = Grab(pane);
    QCOMPARE(At(image, 20, 5), env->m_baseLineColor);
    QCOMPARE(At(image, 40, 5), QColor(255, 0, 0));

    // Scrolled: the lines move with the record.
    pane.SetHScrollPos(15);
    image = Grab(pane);
    QCOMPARE(At(image, 5, 5), env->m_baseLineColor);
    QCOMPARE(At(image, 25, 5), QColor(255, 0, 0));
    QCOMPARE(At(image, 185, 5), env->m_staticLineColor);
}

void TestAnalogueShow::compareLine()
{
    auto record = MakeRecord({"Ua"}, {{1000.0, 100}}, [](int, int) { return 0; });
    CWaveToolEnv::GetInstance()->m_showCompLine = true;
    CAnalogueShow pane;
    pane.resize(300, 80);
    pane.SetWaveFile(record.get());
    pane.m_nCompareY = 0;
    QImage image = Grab(pane);
    QCOMPARE(At(image, 100, 0), kBack);
    pane.m_nCompareY = 1;
    image = Grab(pane);
    // Pen (0, 0, 128) combined with white by exclusive or.
    QCOMPARE(At(image, 100, 1), QColor(255, 255, 127));
    QCOMPARE(At(image, 100, 2), kBack);
}

void TestAnalogueShow::clicksSetCursorLines_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("x");
    QTest::addColumn<double>("position");
    // Sample width 2, zoom 1, 1000 Hz, first sample at -20 ms.
    QTest::newRow("left at 100") << int(Qt::LeftButton) << 0 << 100 << 50.1;
    QTest::newRow("right at 100") << int(Qt::RightButton) << 0 << 100 << 50.1;
    QTest::newRow("left at 101") << int(Qt::LeftButton) << 0 << 101 << 50.6;
    QTest::newRow("scrolled") << int(Qt::LeftButton) << 40 << 100 << 70.1;
    QTest::newRow("past the end") << int(Qt::LeftButton) << 0 << 900 << 99.1;
    QTest::newRow("right past the end") << int(Qt::RightButton) << 0 << 900 << 99.1;
    QTest::newRow("left of start") << int(Qt::LeftButton) << 0 << -10 << 0.1;
}

void TestAnalogueShow::clicksSetCursorLines()
{
    QFETCH(int, button);
    QFETCH(int, scroll);
    QFETCH(int, x);
    QFETCH(double, position);
    auto record = Fixture::Record({"Ua"});
    CWaveShow view;
    view.resize(800, 500);
    view.SetComtradeFile(record.get());
    CAnalogueShow* pane = view.AnalogueShow();
    view.SetScrollPos(scroll);
    QSignalSpy lineB(record.get(), &CComtradeFile::LineBChanged);
    QSignalSpy lineC(record.get(), &CComtradeFile::LineCChanged);
    QSignalSpy status(&view, &CWaveShow::StatusEmited);
    CWaveShowAttr& attr = record->m_showAttr;
    attr.m_lineBSample = attr.m_lineCSample = -7.0;

    QMouseEvent press = Mouse(QEvent::MouseButtonPress, QPoint(x, 20), Qt::MouseButton(button));
    pane->OnMousePressEvent(&press);

    // The position is the fractional sample at x plus 0.1; the time is that
    // of the whole sample (1 ms per sample from -20 ms).
    const double expectedSample = position;
    const double expectedTime = -20 + std::floor(position);
    if (button == Qt::LeftButton) {
        QCOMPARE(attr.m_lineCSample, expectedSample);
        QCOMPARE(attr.m_lineCTime, expectedTime);
        QCOMPARE(attr.m_lineBSample, -7.0);
        QCOMPARE(lineC.count(), 1);
        QCOMPARE(lineB.count(), 0);
    } else {
        QCOMPARE(attr.m_lineBSample, expectedSample);
        QCOMPARE(attr.m_lineBTime, expectedTime);
        QCOMPARE(attr.m_lineCSample, -7.0);
        QCOMPARE(lineB.count(), 1);
        QCOMPARE(lineC.count(), 0);
    }
    QCOMPARE(status.count(), 1);
    // The whole sample is the one drawn at that x (or the last one).
    const int sample = int(position);
    if (x >= 0 && x < 198) {
        QVERIFY(record->SampleToX(sample) - scroll <= x);
        QVERIFY(record->SampleToX(sample + 1) - scroll > x);
    }
}

void TestAnalogueShow::middleClickOnlyRepaints()
{
    auto record = Fixture::Record({"Ua"});
    CWaveShow view;
    view.resize(800, 500);
    view.SetComtradeFile(record.get());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTest::qWait(50);
    Fixture::PaintCounter counter;
    CAnalogueShow* pane = view.AnalogueShow();
    counter.watch(pane);
    counter.watch(view.TimeAxisShow());
    QSignalSpy status(&view, &CWaveShow::StatusEmited);
    QSignalSpy lineC(record.get(), &CComtradeFile::LineCChanged);
    const double before = record->m_showAttr.m_lineCSample;
    QMouseEvent press = Mouse(QEvent::MouseButtonPress, QPoint(50, 20), Qt::MiddleButton);
    pane->OnMousePressEvent(&press);
    QTest::qWait(50);
    QCOMPARE(record->m_showAttr.m_lineCSample, before);
    QCOMPARE(lineC.count(), 0);
    QCOMPARE(status.count(), 1);
    QVERIFY(counter.count(pane) >= 1);
    QVERIFY(counter.count(view.TimeAxisShow()) >= 1);
}

void TestAnalogueShow::markPickMoveDrop()
{
    auto record = MakeRecord({"Ua"}, {{1000.0, 100}}, [](int, int) { return 400; });
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_showLabel = true;
    WAVELABEL mark;
    mark.m_channel = "Ua";
    mark.m_text = "M";
    mark.m_time = 10;       // sample 30, x 60
    mark.m_sample = 10;     // box left at x 20
    mark.m_offsetY = 70.0;  // box top at y 70
    mark.m_boxSize = QSize(40, 20);
    record->m_labels.append(mark);
    record->m_showAttr.m_anaHeight[0] = 200.0; // band 200 high, baseline 100

    CWaveShow view;
    view.resize(800, 500);
    view.SetComtradeFile(record.get());
    CAnalogueShow* pane = view.AnalogueShow();
    pane->resize(400, 300);
    QSignalSpy lineC(record.get(), &CComtradeFile::LineCChanged);
    const double lineBefore = record->m_showAttr.m_lineCSample;

    // The box and its connector are drawn: frame at the box's top edge,
    // connector from the bottom middle (box above the anchor) down to the
    // mirrored value at the mark's sample.
    QImage image = Grab(*pane);
    QCOMPARE(At(image, 30, 70), env->m_labelFrameColor);
    QCOMPARE(At(image, 30, 80), env->m_labelBackColor);
    const int anchorY = 100 + int(std::trunc(record->m_showAttr.m_anaScale[0] * 400 / 100));
    int connector = 0;
    for (int y = 90; y <= anchorY; ++y)
        for (int x = 38; x <= 62; ++x)
            connector += At(image, x, y) == env->m_labelConnectColor;
    QVERIFY(connector >= 3);
    int belowAnchor = 0;
    for (int y = anchorY + 2; y < 200; ++y)
        for (int x = 38; x <= 62; ++x)
            belowAnchor += At(image, x, y) == env->m_labelConnectColor;
    QCOMPARE(belowAnchor, 0);

    // A left press on the box picks it and leaves Line C alone.
    QMouseEvent press = Mouse(QEvent::MouseButtonPress, QPoint(30, 75), Qt::LeftButton);
    pane->OnMousePressEvent(&press);
    QCOMPARE(pane->PickedLabel(), 0);
    QCOMPARE(record->m_showAttr.m_lineCSample, lineBefore);
    QCOMPARE(lineC.count(), 0);

    // It follows the pointer with no button held.
    QMouseEvent move(QEvent::MouseMove, QPoint(100, 50), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    pane->OnMouseMoveEvent(&move);
    QCOMPARE(record->m_labels.at(0).m_sample, 50);
    QCOMPARE(record->m_labels.at(0).m_offsetY, 50.0);

    // The next left press drops it, again without moving Line C.
    QMouseEvent drop = Mouse(QEvent::MouseButtonPress, QPoint(300, 250), Qt::LeftButton);
    pane->OnMousePressEvent(&drop);
    QCOMPARE(pane->PickedLabel(), -1);
    QCOMPARE(record->m_showAttr.m_lineCSample, lineBefore);
    pane->OnMouseMoveEvent(&move);
    QMouseEvent move2(QEvent::MouseMove, QPoint(200, 150), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    pane->OnMouseMoveEvent(&move2);
    QCOMPARE(record->m_labels.at(0).m_sample, 50);

    // With marks hidden nothing is picked: the press moves Line C.
    env->m_showLabel = false;
    QMouseEvent onBox = Mouse(QEvent::MouseButtonPress, QPoint(110, 55), Qt::LeftButton);
    pane->OnMousePressEvent(&onBox);
    QCOMPARE(pane->PickedLabel(), -1);
    QCOMPARE(lineC.count(), 1);
}

void TestAnalogueShow::pickDroppedWhenListChanges()
{
    auto record = MakeRecord({"Ua"}, {{1000.0, 100}}, [](int, int) { return 0; });
    CWaveToolEnv::GetInstance()->m_showLabel = true;
    WAVELABEL mark;
    mark.m_channel = "Ua";
    mark.m_sample = 0;
    mark.m_offsetY = 0.0;
    mark.m_boxSize = QSize(30, 30);
    record->m_labels.append(mark);
    CAnalogueShow pane;
    pane.resize(300, 200);
    pane.SetWaveFile(record.get());
    QMouseEvent press = Mouse(QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    QMouseEvent move(QEvent::MouseMove, QPoint(80, 40), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);

    // The list emptied: moving and painting find no pick.
    pane.OnMousePressEvent(&press);
    QCOMPARE(pane.PickedLabel(), 0);
    record->m_labels.clear();
    pane.OnMouseMoveEvent(&move);
    Grab(pane);
    QCOMPARE(pane.PickedLabel(), -1);

    // The list replaced by other marks: the one now at that index is not
    // moved.
    record->m_labels.append(mark);
    pane.OnMousePressEvent(&press);
    QCOMPARE(pane.PickedLabel(), 0);
    WAVELABEL other = mark;
    other.m_text = "other";
    record->m_labels = {other};
    pane.OnMouseMoveEvent(&move);
    QCOMPARE(record->m_labels.at(0).m_sample, 0);
    QCOMPARE(pane.PickedLabel(), -1);

    // Dropped explicitly by the view.
    pane.OnMousePressEvent(&press);
    QCOMPARE(pane.PickedLabel(), 0);
    pane.DropLabelPick();
    QCOMPARE(pane.PickedLabel(), -1);
}

void TestAnalogueShow::markWithoutSampleIsSkipped()
{
    auto record = MakeRecord({"Ua", "Ub"}, {{1000.0, 100}}, [](int, int) { return 0; });
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_showLabel = true;
    // The record ends at -20 + 100 = 80 ms: that time maps to no sample.
    WAVELABEL atEnd;
    atEnd.m_channel = "Ua";
    atEnd.m_time = record->SegmentEndTime(0);
    atEnd.m_sample = 5;
    atEnd.m_offsetY = 5.0;
    atEnd.m_boxSize = QSize(20, 10);
    WAVELABEL later = atEnd;
    later.m_time = 0;
    later.m_sample = 40;
    WAVELABEL onUb = later;
    onUb.m_channel = "Ub";
    onUb.m_sample = 80;
    record->m_labels = {atEnd, later, onUb};

    CAnalogueShow pane;
    pane.resize(300, 200);
    pane.SetWaveFile(record.get());
    const QImage image = Grab(pane);
    // The mark at the end has no box; the later mark and the mark of the
    // next channel are drawn.
    QCOMPARE(At(image, 15, 5), kBack);
    QCOMPARE(At(image, 85, 5), env->m_labelFrameColor);
    QCOMPARE(At(image, 165, 5), env->m_labelFrameColor);
}

void TestAnalogueShow::wheel_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("delta");
    QTest::addColumn<double>("anaZoom");
    QTest::addColumn<double>("zoomX");
    QTest::addColumn<double>("expectedAnaZoom");
    QTest::addColumn<double>("expectedZoomX");
    QTest::addColumn<int>("scrollChange");
    QTest::addColumn<int>("samples");
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    QTest::newRow("ctrl up") << ctrl << 120 << 1.0 << 1.0 << 1.1 << 1.0 << 0 << 20000;
    QTest::newRow("ctrl down") << ctrl << -120 << 1.0 << 1.0 << 0.9 << 1.0 << 0 << 20000;
    QTest::newRow("ctrl up to 20") << ctrl << 120 << 19.95 << 1.0 << 20.0 << 1.0 << 0 << 20000;
    QTest::newRow("ctrl down to 0.5") << ctrl << -120 << 0.55 << 1.0 << 0.5 << 1.0 << 0 << 20000;
    QTest::newRow("shift up") << shift << 120 << 1.0 << 1.0 << 1.0 << 2.0 << 0 << 20000;
    QTest::newRow("shift up at 16") << shift << 120 << 1.0 << 16.0 << 1.0 << 16.0 << 0 << 20000;
    QTest::newRow("shift down") << shift << -120 << 1.0 << 1.0 << 1.0 << 0.5 << 0 << 20000;
    QTest::newRow("shift down to 1/32") << shift << -120 << 1.0 << 0.0625 << 1.0 << 0.03125 << 0 << 20000;
    // 20000 samples of 2 px in a pane of some 400 px fit only near 1/100:
    // zooming out goes on below 1/32; 100 samples fit already at 1.
    QTest::newRow("shift down past 1/32") << shift << -120 << 1.0 << 0.03125 << 1.0 << 0.015625
                                          << 0 << 20000;
    QTest::newRow("shift down, record fits") << shift << -120 << 1.0 << 1.0 << 1.0 << 1.0 << 0
                                             << 100;
    QTest::newRow("plain 120") << 0 << 120 << 1.0 << 1.0 << 1.0 << 1.0 << -12 << 20000;
    QTest::newRow("plain -120") << 0 << -120 << 1.0 << 1.0 << 1.0 << 1.0 << 12 << 20000;
    QTest::newRow("plain -5") << 0 << -5 << 1.0 << 1.0 << 1.0 << 1.0 << 0 << 20000;
    QTest::newRow("ctrl and shift scroll") << (ctrl | shift) << 120 << 1.0 << 1.0 << 1.0 << 1.0
                                           << -12 << 20000;
    QTest::newRow("plain limits zoom") << 0 << -120 << 25.0 << 1.0 << 20.0 << 1.0 << 12 << 20000;
}

void TestAnalogueShow::wheel()
{
    QFETCH(int, modifiers);
    QFETCH(int, delta);
    QFETCH(double, anaZoom);
    QFETCH(double, zoomX);
    QFETCH(double, expectedAnaZoom);
    QFETCH(double, expectedZoomX);
    QFETCH(int, scrollChange);
    QFETCH(int, samples);
    QStringList names;
    for (int i = 0; i < 30; ++i)
        names << QStringLiteral("U%1").arg(i);
    auto record = Fixture::Record(names, {}, samples);
    record->m_showAttr.m_anaZoom = anaZoom;
    record->m_showAttr.m_zoomX = zoomX;
    CWaveShow view;
    view.resize(800, 500);
    view.SetComtradeFile(record.get());
    CAnalogueShow* pane = view.AnalogueShow();
    pane->UpdateScrollRange();
    pane->ScrollBar()->setValue(100);
    QCOMPARE(pane->ScrollBar()->value(), 100);

    QWheelEvent event(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::KeyboardModifiers(modifiers), Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane, &event);
    QVERIFY(qAbs(record->m_showAttr.m_anaZoom - expectedAnaZoom) < 1e-9);
    QCOMPARE(record->m_showAttr.m_zoomX, expectedZoomX);
    QCOMPARE(pane->ScrollBar()->value(), 100 + scrollChange);
    QCOMPARE(pane->VScrollPos(), 100 + scrollChange);
}

void TestAnalogueShow::shortBandAndScrollRange()
{
    auto record = MakeRecord({"Ua", "Ub", "Uc"}, {{1000.0, 100}}, [](int, int) { return 0; });
    // 12.5 x 1 gives an 18-pixel band.
    record->m_showAttr.m_anaHeight[1] = 12.5;
    CAnalogueShow pane;
    pane.resize(300, 100);
    pane.SetWaveFile(record.get());
    QCOMPARE(pane.ScrollBar()->maximum(), 60 + 18 + 60 - 100);
    // The third band's baseline lies at 60 + 18 + 30.
    const QImage image = Grab(pane);
    pane.SetVScrollPos(40);
    const QImage scrolled = Grab(pane);
    QCOMPARE(At(image, 50, 30), record->m_showAttr.m_markColor);
    QCOMPARE(At(image, 50, 69), record->m_showAttr.m_markColor);
    QCOMPARE(At(scrolled, 50, 108 - 40), record->m_showAttr.m_markColor);
    QCOMPARE(At(scrolled, 50, 30 - 40 + 40), kBack);
}

void TestAnalogueShow::withoutRecord()
{
    CAnalogueShow pane;
    pane.resize(200, 100);
    const QImage image = Grab(pane);
    QCOMPARE(At(image, 50, 50), kBack);
    QVERIFY(pane.GetPrintRect().isNull());
    QMouseEvent press = Mouse(QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    pane.OnMousePressEvent(&press);
    pane.OnMouseMoveEvent(&press);
    QCOMPARE(pane.PickedLabel(), -1);
    QImage page(100, 100, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    pane.Print(&painter, QRect(0, 0, 100, 100), QPoint(), true);
}

void TestAnalogueShow::paneFillsItsWholeArea_data()
{
    QTest::addColumn<bool>("withRecord");
    QTest::addColumn<int>("alpha");
    QTest::newRow("record, opaque background") << true << 255;
    QTest::newRow("record, translucent background") << true << 128;
    QTest::newRow("no record") << false << 255;
}

void TestAnalogueShow::paneFillsItsWholeArea()
{
    // The pane takes its own background from the wave background colour of
    // its making; the wave background drawn is the colour of the paint.
    QFETCH(bool, withRecord);
    QFETCH(int, alpha);
    const QColor own(10, 20, 30);
    const QColor wave(200, 100, 50, alpha);
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_waveBackColor = own;
    CAnalogueShow pane;
    env->m_waveBackColor = wave;
    pane.resize(120, 80);
    pane.findChild<QScrollBar*>()->hide();
    auto record = MakeRecord({"Ua"}, {{1000.0, 10}}, [](int, int) { return 0; });
    record->m_showAttr.m_lineCSample = -1;
    if (withRecord)
        pane.SetWaveFile(record.get());
    // Paint over a different colour, so that nothing shows through.
    QImage image(pane.size(), QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    pane.render(&image);

    // The wave background, over the pane's own one: src + dst x (1 - a).
    const double a = alpha / 255.0;
    auto over = [a](int src, int dst) { return src * a + dst * (1 - a); };
    const QColor middle = withRecord ? QColor(qRound(over(200, 10)), qRound(over(100, 20)),
                                              qRound(over(50, 30)))
                                     : own;
    for (const QPoint& p : {QPoint(60, 70), QPoint(2, 2)}) {
        const QColor c = At(image, p.x(), p.y());
        QVERIFY2(std::abs(c.red() - middle.red()) <= 1 && std::abs(c.green() - middle.green()) <= 1
                     && std::abs(c.blue() - middle.blue()) <= 1,
                 qPrintable(c.name()));
    }
    // The last column always in the pane's own background (the wave
    // background reaches the next-to-last one).
    for (int y : {0, 40, 79})
        QCOMPARE(At(image, 119, y), own);
    if (withRecord && alpha == 255)
        QCOMPARE(At(image, 118, 40), QColor(200, 100, 50));
}

void TestAnalogueShow::parallelForRunsEveryItemOnce_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("helpersStarted");
    QTest::newRow("one item") << 1 << false;
    QTest::newRow("fewer than the threads") << 3 << true;
    QTest::newRow("many items") << 5000 << false;
    QTest::newRow("many items, helpers started") << 5000 << true;
}

void TestAnalogueShow::parallelForRunsEveryItemOnce()
{
    QFETCH(int, count);
    QFETCH(bool, helpersStarted);
    if (helpersStarted)
        StartParallelHelpers();
    // Each item writes its own slot; every slot is written exactly once and
    // all are written when ParallelFor returns, whether or not a helper ever
    // ran. Ten rounds, so that helpers still starting from one round meet
    // the next.
    for (int round = 0; round < 10; ++round) {
        std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
        for (auto& r : runs)
            r = 0;
        ParallelFor(count, [&runs](int i) { runs[size_t(i)].fetch_add(1); });
        for (int i = 0; i < count; ++i)
            QCOMPARE(runs[size_t(i)].load(), 1);
    }
}

void TestAnalogueShow::parallelItemsRunEachOnceWhenTaken_data()
{
    QTest::addColumn<int>("count");
    // 0: taken first to last, 1: last to first, 2: every other one, the
    // rest left to the end of the batch.
    QTest::addColumn<int>("order");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one item") << 1 << 0;
    QTest::newRow("forward") << 2000 << 0;
    QTest::newRow("backward") << 2000 << 1;
    QTest::newRow("some left to the end") << 2000 << 2;
}

void TestAnalogueShow::parallelItemsRunEachOnceWhenTaken()
{
    QFETCH(int, count);
    QFETCH(int, order);
    StartParallelHelpers();
    // Ten rounds, so that helpers still busy with one batch meet the next.
    for (int round = 0; round < 10; ++round) {
        std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
        std::vector<int> values(static_cast<size_t>(count), -1);
        for (auto& r : runs)
            r = 0;
        bool seenAtTake = true;
        {
            ParallelItems items(count, [&](int i) {
                // Some work, so that helpers and the caller overlap.
                int v = i;
                for (int k = 0; k < 200; ++k)
                    v = (v * 31 + k) % 1000003;
                values[size_t(i)] = v;
                runs[size_t(i)].fetch_add(1);
            });
            QCOMPARE(items.Count(), count);
            for (int n = 0; n < count; ++n) {
                const int i = order == 1 ? count - 1 - n : n;
                if (order == 2 && i % 2 == 1)
                    continue;
                items.Take(i);
                // Once taken, the item has run and its result is there.
                seenAtTake = seenAtTake && runs[size_t(i)].load() == 1 && values[size_t(i)] >= 0;
            }
        }
        QVERIFY(seenAtTake);
        // Every item ran exactly once by the end of the batch, the ones
        // never taken included.
        for (int i = 0; i < count; ++i)
            QCOMPARE(runs[size_t(i)].load(), 1);
    }
}

void TestAnalogueShow::parallelItemsInAWindowKeepEachResultUntilPassed_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("window");
    // Taken: 0 every item in order, 1 every third one, 2 none (left to the
    // end of the batch).
    QTest::addColumn<int>("order");
    QTest::newRow("window of one") << 300 << 1 << 0;
    QTest::newRow("window of three") << 300 << 3 << 0;
    QTest::newRow("every third taken") << 300 << 3 << 1;
    QTest::newRow("none taken") << 300 << 4 << 2;
    QTest::newRow("window wider than the items") << 5 << 16 << 0;
}

void TestAnalogueShow::parallelItemsInAWindowKeepEachResultUntilPassed()
{
    QFETCH(int, count);
    QFETCH(int, window);
    QFETCH(int, order);
    StartParallelHelpers();
    // The items share `window` places, item i writing its number into
    // place i % window. Once taken, an item's number must stay in its place
    // until a later item is taken: no helper may run ahead by a window.
    for (int round = 0; round < 10; ++round) {
        std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
        for (auto& r : runs)
            r = 0;
        std::vector<std::atomic<int>> places(static_cast<size_t>(window));
        for (auto& p : places)
            p = -1;
        std::atomic<int> overrun{0};
        std::atomic<int> passed{0};
        bool kept = true;
        {
            ParallelItems items(
                count,
                [&](int i) {
                    // Some work, so that helpers and the caller overlap.
                    int v = i;
                    for (int k = 0; k < 200; ++k)
                        v = (v * 31 + k) % 1000003;
                    // The caller has moved past item passed - 1 only.
                    if (i >= passed.load() + window)
                        overrun.fetch_add(1);
                    places[size_t(i % window)] = v >= 0 ? i : -1;
                    runs[size_t(i)].fetch_add(1);
                },
                window);
            for (int i = 0; i < count && order != 2; ++i) {
                if (order == 1 && i % 3 != 0)
                    continue;
                passed = i;
                items.Take(i);
                // The helpers may go on meanwhile; the place stays this
                // item's while the caller looks at it.
                for (int look = 0; look < 20; ++look)
                    kept = kept && places[size_t(i % window)].load() == i;
            }
            passed = count;
        }
        QVERIFY(kept);
        QCOMPARE(overrun.load(), 0);
        for (int i = 0; i < count; ++i)
            QCOMPARE(runs[size_t(i)].load(), 1);
    }
}

QUILL_TEST_MAIN(TestAnalogueShow)
#include "tst_analogueshow.moc"
