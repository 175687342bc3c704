#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

#include "ccomtradefile.h"
#include "ctimeaxisshow.h"
#include "cursortexts.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"
#include "quilltest.h"
#include "recordfixture.h"
#include "slowsegmentrecord.h"

namespace {

const QColor kBack(255, 255, 255);
const QColor kFore(0, 0, 0);
const QColor kLineB(0, 0, 255);
const QColor kLineC(0, 160, 0);

// A record of constant-rate segments with exact microsecond stamps.
std::unique_ptr<CComtradeFile> MakeRecord(const QVector<QPair<double, int>>& segments,
                                          bool withStamps = true)
{
    auto rec = Fixture::Record({}, {}, 0);
    rec->m_rateCount = segments.size();
    rec->m_sampleRates.clear();
    rec->m_sampleCounts.clear();
    qint64 t = 0;
    for (int k = 0; k < segments.size(); ++k) {
        const double rate = segments.at(k).first;
        const int count = segments.at(k).second;
        rec->m_sampleRates.append(rate);
        rec->m_sampleCounts.append(count);
        for (int i = 0; i < count; ++i) {
            if (withStamps)
                rec->m_sampleStamps.append(t + qint64(i * 1.0e6 / rate + 0.5));
        }
        t += qint64(count * 1.0e6 / rate + 0.5);
    }
    rec->m_firstSampleOffset = 0;
    // Cursors far outside the views the tests look at: drawn at the end.
    rec->m_showAttr.m_lineBSample = 1.0e9;
    rec->m_showAttr.m_lineCSample = 1.0e9;
    rec->m_showAttr.m_triggerLineSample = 1.0e9;
    return rec;
}

bool IsFore(const QImage& img, int x, int y)
{
    return QColor(img.pixel(x, y)) == kFore;
}

// Rows 0.. of a column in the foreground colour, counted from the top.
int TickHeight(const QImage& img, int x)
{
    return QuillTest::ColumnRun(img, x, kFore.rgb(), 7);
}

// The time a screen label states, in ms: "-100", "999", 12"345, 12.25,
// 1"234.5.
double LabelMs(const QString& text)
{
    const int quote = text.indexOf(QLatin1Char('"'));
    if (quote < 0)
        return text.toDouble();
    return text.left(quote).toDouble() * 1000.0 + text.mid(quote + 1).toDouble();
}

} // namespace

class TestTimeAxisShow : public QObject
{
    Q_OBJECT
private slots:
    void everyFamilyIsTheTestFont_data();
    void everyFamilyIsTheTestFont();
    void init();
    void cleanup();

    void ticksAt1000Hz();
    void ticksLineUpWithTraces_data();
    void ticksLineUpWithTraces();
    void ticksWithoutStamps();
    void evenLabelsBetweenScales();
    void labelsAtEveryZoom_data();
    void labelsAtEveryZoom();
    void leftLabelKeepsItsMinus();
    void markersKeepTheirLabels();
    void noSegmentsNoTicks();
    void markers();
    void scrollRange();
    void leftClickSetsLineC_data();
    void leftClickSetsLineC();
    void rightClickSetsLineBAndViewReports();
    void sliderMoveSetsCursor();
    void wheelZoom();
    void printRect();
    void unfoldedRecordReadsItsTimes();
    void labelsAgreeWithCursorAfterSlowSegment();
    void printedLabelsKeepApart_data();
    void printedLabelsKeepApart();
    void printColours();
    void printPlacement();
    void alternativeScales();

private:
    CWaveToolEnv m_savedEnv;
};

void TestTimeAxisShow::everyFamilyIsTheTestFont_data()
{
    QTest::addColumn<QString>("family");
    for (const char* family : {"Arial", "Courier", "Serif", "Times", "Helvetica", "Song"})
        QTest::newRow(family) << QString::fromLatin1(family);
}

void TestTimeAxisShow::everyFamilyIsTheTestFont()
{
    // The label glyphs compared below are those of the font shipped with
    // the tests, on every machine: each family the program asks for
    // resolves to it, whatever fonts are installed.
    QFETCH(QString, family);
    QCOMPARE(QFontInfo(QFont(family, 10)).family(), QStringLiteral("DejaVu Sans"));
}

void TestTimeAxisShow::init()
{
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    m_savedEnv = *env;
    env->m_timeBackColor = kBack;
    env->m_timeForeColor = kFore;
    env->m_baseLineColor = kLineB;
    env->m_staticLineColor = kLineC;
    env->m_showBaseLine = true;
    env->m_showTriggerLine = true;
}

void TestTimeAxisShow::cleanup()
{
    *CWaveToolEnv::GetInstance() = m_savedEnv;
}

// 1000 Hz at zoom 1 and the default 2-pixel sample width: a 2-px tick at
// every sample (every 2 px), a 4-px tick every 5 ms, a 6-px tick every
// 20 ms (40 px), an 8-px tick at the first sample.
void TestTimeAxisShow::ticksAt1000Hz()
{
    auto rec = MakeRecord({{1000.0, 1000}});
    CTimeAxisShow ruler;
    ruler.resize(400, 49);
    ruler.SetData(rec.get());
    const QImage img = ruler.grab().toImage();
    for (int x = 0; x < 380; ++x) {
        int expected = 0;
        if (x % 2 == 0) {
            const int j = x / 2;
            expected = j == 0 ? 8 : j % 20 == 0 ? 6 : j % 5 == 0 ? 4 : 2;
        }
        // Lines run from row 0 to row "length"; rows 7 on may hold labels.
        QCOMPARE(TickHeight(img, x), expected == 0 ? 0 : qMin(expected + 1, 7));
    }
    // A label under the 20 ms tick at x = 40, none between ticks 40 and 80
    // further right than the label's width.
    bool label = false;
    for (int y = 8; y < 30; ++y)
        for (int x = 36; x < 70; ++x)
            label = label || IsFore(img, x, y);
    QVERIFY(label);
}

void TestTimeAxisShow::ticksLineUpWithTraces_data()
{
    QTest::addColumn<double>("sampleWidth");
    QTest::addColumn<double>("zoom");
    for (double sw : {1.0, 2.0, 3.0})
        for (double z : {0.25, 0.5, 1.0, 2.0, 4.0})
            QTest::newRow(qPrintable(QStringLiteral("width %1 zoom %2").arg(sw).arg(z))) << sw << z;
}

// On a mixed-rate record the 6-px tick of a major period sits on the same
// column as the sample's trace point (the record's sample-to-pixel rule,
// which the wave panes draw with), in both segments.
void TestTimeAxisShow::ticksLineUpWithTraces()
{
    QFETCH(double, sampleWidth);
    QFETCH(double, zoom);
    auto rec = MakeRecord({{4000.0, 1000}, {1000.0, 3000}});
    rec->m_showAttr.m_sampleWidth = sampleWidth;
    rec->m_showAttr.m_zoomX = zoom;
    CTimeAxisShow ruler;
    ruler.resize(1200, 49);
    ruler.SetData(rec.get());
    // Scroll so the segment boundary is in view.
    const int scroll = qMax(0, rec->SampleToX(1000) - 300);
    ruler.SetScrollPos(scroll);
    const QImage img = ruler.grab().toImage();

    const bool reduced = zoom < 0.99;
    const int k = reduced ? int(1.0 / zoom) : 1;
    // Major period: 20 ms full scale, k x 20 ms reduced.
    const qint64 major = 20000LL * k;
    int checked = 0;
    for (int j = 1; j < 4000; ++j) {
        if (j == 1000)
            continue; // boundary
        const qint64 stamp = rec->m_sampleStamps.at(j);
        const qint64 prev = rec->m_sampleStamps.at(j - 1);
        if (prev / major == stamp / major)
            continue;
        const int x = rec->SampleToX(j) - scroll;
        if (x < 0 || x >= 1180)
            continue;
        QVERIFY2(TickHeight(img, x) == 7,
                 qPrintable(QStringLiteral("sample %1 at x %2").arg(j).arg(x)));
        ++checked;
    }
    QVERIFY(checked >= 2);
    // The boundary tick too (8 px full scale, 6 px doubled reduced).
    const int bx = rec->SampleToX(1000) - scroll;
    QCOMPARE(TickHeight(img, bx), 7);
}

// Without stamps (records built by computations) the ticks keep their
// nominal times instead of reading past the stamp list.
void TestTimeAxisShow::ticksWithoutStamps()
{
    auto rec = MakeRecord({{1000.0, 1000}}, false);
    rec->m_sampleStamps = {0, 1000, 2000}; // a short list
    CTimeAxisShow ruler;
    ruler.resize(400, 49);
    ruler.SetData(rec.get());
    const QImage img = ruler.grab().toImage();
    QCOMPARE(TickHeight(img, 40), 7);  // 20 ms
    QCOMPARE(TickHeight(img, 10), 5);  // 5 ms
    QCOMPARE(TickHeight(img, 12), 3);  // 6 ms
}

void TestTimeAxisShow::evenLabelsBetweenScales()
{
    // Zoom 0.75 lies between the two scales: the period rules give no tick
    // at all, so evenly spaced labels read the ruler instead.
    auto rec = MakeRecord({{1000.0, 1000}});
    rec->m_showAttr.m_zoomX = 0.75;
    CTimeAxisShow ruler;
    ruler.resize(400, 49);
    ruler.SetData(rec.get());
    const QImage img = ruler.grab().toImage();
    const QVector<CTimeAxisShow::PaintedLabel> labels = ruler.PaintedLabels();
    QVERIFY(labels.size() >= 2);
    // 1000 Hz from the trigger: t ms is sample t, drawn at trunc(t x 2 x
    // 0.75). The labels step by one of 10, 20, 50, 100, ... microseconds.
    const qint64 stepMs = labels.at(1).text.toLongLong() - labels.at(0).text.toLongLong();
    QVERIFY(stepMs > 0);
    QVERIFY(QList<qint64>({1, 2, 5, 10, 20, 50, 100, 200}).contains(stepMs));
    for (int i = 0; i < labels.size(); ++i) {
        const qint64 ms = labels.at(i).text.toLongLong();
        QCOMPARE(ms % stepMs, 0);
        if (i > 0)
            QCOMPARE(ms - labels.at(i - 1).text.toLongLong(), stepMs);
        const int x = int(ms * 2 * 0.75);
        QCOMPARE(labels.at(i).tickX, x);
        // A 6-pixel tick stands under each label.
        QCOMPARE(TickHeight(img, x), 7);
        if (i > 0)
            QVERIFY(labels.at(i).box.left() > labels.at(i - 1).box.right());
    }
    // No tick at every sample: between the labelled ticks and the minor
    // ones the top row is empty.
    int empty = 0;
    for (int x = labels.first().tickX + 1; x < labels.last().tickX; ++x)
        empty += IsFore(img, x, 1) ? 0 : 1;
    QVERIFY(empty > (labels.last().tickX - labels.first().tickX) / 2);
}

void TestTimeAxisShow::labelsAtEveryZoom_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("samples");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("scroll");
    QTest::newRow("1/32, 1,000,000 samples at 10 kHz") << 10000.0 << 1000000 << 1.0 / 32 << 20000;
    QTest::newRow("16, mid-record at 10 kHz") << 10000.0 << 1000000 << 16.0 << 16000000;
    QTest::newRow("16 at 1 kHz") << 1000.0 << 100000 << 16.0 << 320000;
    QTest::newRow("fitted 100 s at 10 kHz (1/2400)") << 10000.0 << 1000000 << 1.0 / 2400 << 0;
    QTest::newRow("1/32, 1,000,000 samples at 1 kHz") << 1000.0 << 1000000 << 1.0 / 32 << 10000;
    QTest::newRow("0.75 at 1 kHz") << 1000.0 << 10000 << 0.75 << 3000;
}

void TestTimeAxisShow::labelsAtEveryZoom()
{
    QFETCH(double, rate);
    QFETCH(int, samples);
    QFETCH(double, zoom);
    QFETCH(int, scroll);
    auto rec = MakeRecord({{rate, samples}});
    rec->m_showAttr.m_zoomX = zoom;
    CTimeAxisShow ruler;
    ruler.resize(800, 49);
    ruler.SetData(rec.get());
    ruler.SetScrollPos(scroll);
    const QImage img = ruler.grab().toImage();
    const QVector<CTimeAxisShow::PaintedLabel> labels = ruler.PaintedLabels();
    QVERIFY2(labels.size() >= 2, qPrintable(QString::number(labels.size())));

    // Sample width 2: a sample n lies at trunc(n x 2 x zoom) (or n x 2 x
    // zoom at zoom 1 and more) and n / rate seconds after the trigger.
    const double pixelsPerSample = 2.0 * zoom;
    const double msPerSample = 1000.0 / rate;
    const QRect area = ruler.RulerRect();
    int lastRight = -1;
    for (const CTimeAxisShow::PaintedLabel& label : labels) {
        QVERIFY(label.box.left() >= area.left() && label.box.right() <= area.right());
        QVERIFY(label.box.left() > lastRight);
        lastRight = label.box.right();
        // Each label states the time at its tick, within a sample and a
        // pixel.
        const double atTick = (label.tickX + scroll) / pixelsPerSample * msPerSample;
        const double tolerance = msPerSample * (1.0 + 1.0 / pixelsPerSample);
        QVERIFY2(qAbs(LabelMs(label.text) - atTick) <= tolerance,
                 qPrintable(QStringLiteral("%1 at %2").arg(label.text).arg(atTick)));
        // And it shows.
        QVERIFY(QuillTest::CountInk(img, label.box, kBack.rgb()) > 0);
    }
}

void TestTimeAxisShow::leftLabelKeepsItsMinus()
{
    // The first sample 100 ms before the trigger, at the ruler's left edge:
    // its label "-100" starts inside the ruler, minus sign included.
    auto rec = MakeRecord({{1000.0, 1000}});
    rec->m_firstSampleOffset = -100;
    CTimeAxisShow ruler;
    ruler.resize(400, 49);
    ruler.SetData(rec.get());
    const QImage img = ruler.grab().toImage();
    const QVector<CTimeAxisShow::PaintedLabel> labels = ruler.PaintedLabels();
    QVERIFY(!labels.isEmpty());
    const CTimeAxisShow::PaintedLabel first = labels.first();
    QCOMPARE(first.text, QStringLiteral("-100"));
    QCOMPARE(first.tickX, 0);
    QVERIFY(first.box.left() > 0);
    // The minus sign is ink in the label's first columns.
    const QFontMetrics metrics(QFont(QStringLiteral("Arial"), 10), &ruler);
    const QRect minus(first.box.left(), first.box.top(), metrics.horizontalAdvance(QLatin1Char('-')),
                      first.box.height());
    QVERIFY(QuillTest::CountInk(img, minus, kBack.rgb()) > 0);
}

void TestTimeAxisShow::markersKeepTheirLabels()
{
    // 1000 Hz at zoom 1: a label every 20 ms, 40 pixels apart.
    auto rec = MakeRecord({{1000.0, 1000}});
    CTimeAxisShow ruler;
    ruler.resize(400, 49);
    ruler.SetData(rec.get());
    const QImage bare = ruler.grab().toImage();
    const QVector<CTimeAxisShow::PaintedLabel> labels = ruler.PaintedLabels();
    QVERIFY(labels.size() >= 3);
    const CTimeAxisShow::PaintedLabel label = labels.at(2);
    const int sample = label.tickX / 2;
    const QRect below(label.tickX - 6, label.box.bottom() + 1, 14,
                      ruler.RulerRect().bottom() - label.box.bottom());
    QCOMPARE(QuillTest::CountInk(bare, below, kBack.rgb()), 0);

    for (double* line : {&rec->m_showAttr.m_lineBSample, &rec->m_showAttr.m_lineCSample}) {
        *line = sample + 0.1;
        const QImage marked = ruler.grab().toImage();
        // The label reads as before: its glyphs, from below the ticks down
        // to the baseline, keep every pixel (the marker's line only crosses
        // the ticks above them) ...
        const QFontMetrics metrics(QFont(QStringLiteral("Arial"), 10), &ruler);
        for (int y = 9; y <= label.box.top() + metrics.ascent(); ++y)
            for (int x = label.box.left(); x <= label.box.right(); ++x)
                if (x != label.tickX)
                    QCOMPARE(marked.pixel(x, y), bare.pixel(x, y));
        // ... and the marker's letter stands under it.
        QVERIFY(QuillTest::CountInk(marked, below, kBack.rgb()) > 0);
        *line = 1.0e9;
    }
}

void TestTimeAxisShow::noSegmentsNoTicks()
{
    auto rec = MakeRecord({});
    rec->m_showAttr.m_lineBSample = 3.0;
    CTimeAxisShow ruler;
    ruler.resize(300, 49);
    ruler.SetData(rec.get());
    const QImage img = ruler.grab().toImage();
    for (int x = 12; x < 300; ++x)
        QVERIFY(!IsFore(img, x, 1));
    // Markers sit at record pixel 0; C is drawn over B.
    QCOMPARE(QColor(img.pixel(0, 4)), kLineC);
}

void TestTimeAxisShow::markers()
{
    auto rec = MakeRecord({{1000.0, 100}}); // 200 px wide
    rec->m_showAttr.m_lineBSample = 5000.0; // beyond the record: drawn at its end
    rec->m_showAttr.m_lineCSample = 30.6;   // truncated to sample 30
    rec->m_showAttr.m_triggerLineSample = 70.0;
    CTimeAxisShow ruler;
    ruler.resize(400, 49);
    ruler.SetData(rec.get());
    QImage img = ruler.grab().toImage();
    QCOMPARE(QColor(img.pixel(200, 4)), kLineB);
    QCOMPARE(QColor(img.pixel(60, 4)), kLineC);
    QCOMPARE(QColor(img.pixel(140, 25)), QColor(255, 0, 0)); // trigger line
    QCOMPARE(QColor(img.pixel(140, 32)), QColor(255, 0, 0)); // down to the drawing area's bottom

    CWaveToolEnv::GetInstance()->m_showBaseLine = false;
    CWaveToolEnv::GetInstance()->m_showTriggerLine = false;
    img = ruler.grab().toImage();
    QVERIFY(QColor(img.pixel(200, 4)) != kLineB);
    QVERIFY(QColor(img.pixel(140, 25)) != QColor(255, 0, 0));
    QCOMPARE(QColor(img.pixel(60, 4)), kLineC);

    // Scrolled so the end lies left of the ruler: no marker.
    CWaveToolEnv::GetInstance()->m_showBaseLine = true;
    ruler.SetScrollPos(250);
    img = ruler.grab().toImage();
    for (int x = 0; x < 400; ++x)
        QVERIFY(QColor(img.pixel(x, 4)) != kLineB);
}

void TestTimeAxisShow::scrollRange()
{
    auto rec = MakeRecord({{1000.0, 1000}}); // 2000 px
    CTimeAxisShow ruler;
    ruler.resize(697, 49);
    ruler.SetData(rec.get());
    QCOMPARE(ruler.ScrollBar()->minimum(), 0);
    QCOMPARE(ruler.ScrollBar()->maximum(), 2000 - 697 + 50);
    auto narrow = MakeRecord({{1000.0, 100}}); // 200 px: negative end
    ruler.SetData(narrow.get());
    QCOMPARE(ruler.ScrollBar()->maximum(), 0);
    ruler.ScrollBar()->setValue(30);
    QCOMPARE(ruler.ScrollBar()->value(), 0);
}

void TestTimeAxisShow::leftClickSetsLineC_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("sample");
    // Sample width 2: record pixel x is sample x / 2; the click counts 3 px left.
    QTest::newRow("x 103") << 103 << 0 << 50;
    QTest::newRow("x 103 scrolled 40") << 103 << 40 << 70;
    QTest::newRow("x 1 counts as 3") << 1 << 0 << 0;
    QTest::newRow("x 0 scrolled 40") << 0 << 40 << 20;
}

void TestTimeAxisShow::leftClickSetsLineC()
{
    QFETCH(int, x);
    QFETCH(int, scroll);
    QFETCH(int, sample);
    auto rec = MakeRecord({{1000.0, 1000}});
    rec->m_firstSampleOffset = -100;
    rec->m_showAttr.m_lineBSample = 7.1;
    CTimeAxisShow ruler;
    ruler.resize(400, 49);
    ruler.SetData(rec.get());
    ruler.SetScrollPos(scroll);
    QSignalSpy spyC(rec.get(), &CComtradeFile::LineCChanged);
    QSignalSpy spyB(rec.get(), &CComtradeFile::LineBChanged);
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(x, 10), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    ruler.OnMousePressEvent(&e);
    QCOMPARE(rec->m_showAttr.m_lineCSample, sample + 0.1);
    QCOMPARE(rec->m_showAttr.m_lineCTime, double(-100 + sample)); // 1 ms per sample
    QCOMPARE(spyC.count(), 1);
    QCOMPARE(spyB.count(), 0);
    QCOMPARE(rec->m_showAttr.m_lineBSample, 7.1);

    // Other buttons change nothing.
    QMouseEvent mid(QEvent::MouseButtonPress, QPointF(300, 10), Qt::MiddleButton,
                    Qt::MiddleButton, Qt::NoModifier);
    ruler.OnMousePressEvent(&mid);
    QCOMPARE(rec->m_showAttr.m_lineCSample, sample + 0.1);
    QCOMPARE(spyC.count(), 1);
}

void TestTimeAxisShow::rightClickSetsLineBAndViewReports()
{
    auto rec = MakeRecord({{1000.0, 1000}});
    CWaveShow view;
    view.resize(1000, 600);
    view.SetComtradeFile(rec.get());
    CTimeAxisShow* ruler = view.TimeAxisShow();
    QSignalSpy status(&view, &CWaveShow::StatusEmited);
    QSignalSpy spyB(rec.get(), &CComtradeFile::LineBChanged);
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(203, 10), Qt::RightButton, Qt::RightButton,
                  Qt::NoModifier);
    ruler->OnMousePressEvent(&e);
    QCOMPARE(rec->m_showAttr.m_lineBSample, 100.1);
    QCOMPARE(rec->m_showAttr.m_lineBTime, 100.0);
    QCOMPARE(spyB.count(), 1);
    QCOMPARE(status.count(), 1);
}

void TestTimeAxisShow::sliderMoveSetsCursor()
{
    auto rec = MakeRecord({{1000.0, 1000}});
    CTimeAxisShow ruler;
    ruler.resize(400, 49);
    ruler.SetData(rec.get());
    ruler.SetScrollPos(100);
    QSignalSpy spyB(rec.get(), &CComtradeFile::LineBChanged);
    ruler.OnSliderMove(1, 60); // record x 160: sample 80, no 3-px shift
    QCOMPARE(rec->m_showAttr.m_lineBSample, 80.1);
    QCOMPARE(spyB.count(), 1);
    ruler.OnSliderMove(2, -40); // negative counts as 0: record x 100
    QCOMPARE(rec->m_showAttr.m_lineCSample, 50.1);
    const double before = rec->m_showAttr.m_lineCSample;
    ruler.OnSliderMove(3, 200);
    QCOMPARE(rec->m_showAttr.m_lineCSample, before);
    QCOMPARE(spyB.count(), 1);
}

void TestTimeAxisShow::wheelZoom()
{
    auto rec = MakeRecord({{1000.0, 1000}});
    CTimeAxisShow ruler;
    ruler.resize(400, 49);
    ruler.SetData(rec.get());
    ruler.ScrollBar()->setValue(300);
    ruler.SetScrollPos(300);
    const auto turn = [&](int delta) {
        QWheelEvent w(QPointF(100, 10), ruler.mapToGlobal(QPoint(100, 10)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&ruler, &w);
    };
    turn(120);
    QCOMPARE(rec->m_showAttr.m_zoomX, 2.0);
    QCOMPARE(ruler.ScrollBar()->maximum(), 4000 - 400 + 50);
    QCOMPARE(ruler.ScrollBar()->value(), 300); // the position is not adjusted
    QCOMPARE(ruler.ScrollPos(), 300);
    turn(-120);
    turn(-120);
    QCOMPARE(rec->m_showAttr.m_zoomX, 0.5);
    QCOMPARE(ruler.ScrollBar()->maximum(), 1000 - 400 + 50);
    rec->m_showAttr.m_zoomX = 16.0;
    turn(120);
    QCOMPARE(rec->m_showAttr.m_zoomX, 16.0);
    rec->m_showAttr.m_zoomX = 0.03125;
    turn(-120);
    QCOMPARE(rec->m_showAttr.m_zoomX, 0.03125);
}

// The recorder's 3200 / 50 / 3200 / 50 Hz record opened with its slow
// segments unfolded: a click on the trip puts cursor C at 400 ms after the
// trigger (slowsegmentrecord.h), and every label the ruler writes over the
// fast segment after the slow one states the time the cursor reads at its
// tick (within the 1 ms the two truncations may differ by).
void TestTimeAxisShow::unfoldedRecordReadsItsTimes()
{
    QuillTest::WorkDir dir;
    CComtradeFile rec;
    QVERIFY2(SlowSegments::Open(rec, dir.path(), true), qPrintable(rec.m_lastError));
    const int trip = rec.m_digitals.at(0).m_values.indexOf(char(1));
    QVERIFY(trip > 0);

    CTimeAxisShow ruler;
    ruler.resize(600, 49);
    ruler.SetData(&rec);
    const int scroll = rec.SampleToX(trip) - 300;
    ruler.SetScrollPos(scroll);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(303, 10), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    ruler.OnMousePressEvent(&press);
    QCOMPARE(int(rec.m_showAttr.m_lineCSample), trip);
    QCOMPARE(CursorTexts::LineCRow(rec.m_showAttr).time, SlowSegments::kTripMs);

    ruler.grab();
    const int fastStart = rec.SegmentStartX(2);
    int checked = 0;
    for (const CTimeAxisShow::PaintedLabel& label : ruler.PaintedLabels()) {
        const int x = label.tickX + scroll;
        if (x <= fastStart)
            continue;
        const int sample = int(rec.XToSample(x));
        QVERIFY2(std::abs(LabelMs(label.text) - rec.SampleToTime(sample)) <= 1.0,
                 qPrintable(label.text + QStringLiteral(" at %1 ms").arg(rec.SampleToTime(sample))));
        ++checked;
    }
    QVERIFY(checked >= 2);
}

// The recorder's 3200 / 50 / 3200 / 50 Hz record as it opens, slow
// segments kept: over the fast segment after the slow one (samples 650 on)
// the ruler labels every 20 ms, sample 650 + 64 m at 200 + 200 + 20 m - 100
// = 300 + 20 m ms (slowsegmentrecord.h), and a click on a label's tick puts
// cursor C on that sample reading the same time.
void TestTimeAxisShow::labelsAgreeWithCursorAfterSlowSegment()
{
    QuillTest::WorkDir dir;
    CComtradeFile rec;
    QVERIFY2(SlowSegments::Open(rec, dir.path(), false), qPrintable(rec.m_lastError));
    const int fastStart = 640 + 10;

    CTimeAxisShow ruler;
    ruler.resize(800, 49);
    ruler.SetData(&rec);
    const int scroll = rec.SampleToX(fastStart) - 100;
    ruler.SetScrollPos(scroll);
    ruler.grab();
    int checked = 0;
    for (const CTimeAxisShow::PaintedLabel& label : ruler.PaintedLabels()) {
        const int x = label.tickX + scroll;
        if (x < rec.SampleToX(fastStart))
            continue;
        const int sample = int(rec.XToSample(x));
        QCOMPARE((sample - fastStart) % 64, 0);
        const int expected = 300 + 20 * (sample - fastStart) / 64;
        QCOMPARE(LabelMs(label.text), double(expected));

        QMouseEvent press(QEvent::MouseButtonPress, QPointF(label.tickX + 3, 10), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        ruler.OnMousePressEvent(&press);
        QCOMPARE(int(rec.m_showAttr.m_lineCSample), sample);
        QCOMPARE(CursorTexts::LineCRow(rec.m_showAttr).time, expected);
        ++checked;
    }
    QVERIFY(checked >= 3);
}

void TestTimeAxisShow::printedLabelsKeepApart_data()
{
    QTest::addColumn<double>("zoom");
    // 600 Hz points: a label at every 20 ms (12 points, 24 px) at zoom 1,
    // every k x 20 ms (12 k points, again 24 px) at 1 / k.
    QTest::newRow("zoom 1") << 1.0;
    QTest::newRow("zoom 1/2") << 0.5;
}

// The printed ruler over an unfolded slow segment whose times pass 1 s
// (a record starting 1 s after its trigger): the five-character labels
// ("1,380") would stand 24 px apart, closer than their width; as on screen
// each label keeps a gap to the one before, and the labels still read the
// segment's times in order.
void TestTimeAxisShow::printedLabelsKeepApart()
{
    QFETCH(double, zoom);
    QuillTest::WorkDir dir;
    CComtradeFile rec;
    QVERIFY2(SlowSegments::Open(rec, dir.path(), true), qPrintable(rec.m_lastError));
    rec.m_firstSampleOffset = 1000;
    rec.m_showAttr.m_zoomX = zoom;
    CTimeAxisShow ruler;
    ruler.SetData(&rec);
    const int from = rec.SegmentStartX(1);
    const int to = rec.SegmentEndX(1);
    QImage img(to - from + 100, 30, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        ruler.PrintTimeRuler(&p, QRect(from, 0, to - from, 30), QPoint(-from, 0), false, false);
    }
    const QVector<CTimeAxisShow::PaintedLabel> labels = ruler.PrintedLabels();
    QVERIFY(labels.size() >= 3);
    for (int i = 1; i < labels.size(); ++i) {
        QVERIFY2(labels.at(i).box.left() >= labels.at(i - 1).box.right() + TimeScale::kLabelGap,
                 qPrintable(labels.at(i - 1).text + QLatin1Char(' ') + labels.at(i).text));
        // "1,380" reads 1380 ms.
        QVERIFY(QString(labels.at(i).text).remove(QLatin1Char(',')).toInt()
                > QString(labels.at(i - 1).text).remove(QLatin1Char(',')).toInt());
    }
    // The slow segment lies 200 .. 400 ms after the first sample.
    QCOMPARE(labels.first().text, QStringLiteral("1,200"));
}

void TestTimeAxisShow::printRect()
{
    CTimeAxisShow ruler;
    QRect r(1, 2, 3, 4);
    ruler.PrintRect(r); // no record: unchanged
    QCOMPARE(r, QRect(1, 2, 3, 4));
    auto rec = MakeRecord({{1000.0, 10000}});
    ruler.SetData(rec.get());
    ruler.PrintRect(r);
    QCOMPARE(r, QRect(0, 0, 20000, 30));
}

// A piece that starts mid-record begins with ticks in (64,0,0) until the
// first label and continues in (0,0,64); a boundary label is (0,0,224).
void TestTimeAxisShow::printColours()
{
    auto rec = MakeRecord({{1000.0, 1000}});
    // A long first label: the boundary label starts 10 px left of its tick.
    rec->m_firstSampleOffset = -100000;
    CTimeAxisShow ruler;
    ruler.SetData(rec.get());
    QImage img(400, 30, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        // Record pixels 1010 .. 1409 onto image x 0 .. 399.
        ruler.PrintTimeRuler(&p, QRect(1010, 0, 400, 30), QPoint(-1010, 0), false, false);
    }
    // Sample 506 at record x 1012 (before the label at sample 520).
    QCOMPARE(QColor(img.pixel(2, 3)), QColor(64, 0, 0));
    QCOMPARE(QColor(img.pixel(2, 0)), QColor(64, 0, 0)); // base line
    // Sample 530 at record x 1060, after the label.
    QCOMPARE(QColor(img.pixel(50, 3)), QColor(0, 0, 64));
    // Every tick runs the full height: rows 0 .. 6.
    QCOMPARE(QColor(img.pixel(50, 6)), QColor(0, 0, 64));
    QCOMPARE(QColor(img.pixel(50, 7)), QColor(Qt::white));

    QImage start(200, 30, QImage::Format_RGB32);
    start.fill(Qt::white);
    {
        QPainter p(&start);
        ruler.PrintTimeRuler(&p, QRect(0, 0, 200, 30), QPoint(0, 0), false, false);
    }
    // Label pixels are smoothed against the white page: the boundary label
    // (0,0,224) leaves pixels far bluer than red, the others (0,0,64) never
    // more than 64 apart and some nearly black.
    int boundarySpread = 0;
    int labelSpread = 0;
    bool labelDark = false;
    for (int y = 8; y < 30; ++y) {
        for (int x = 0; x < 80; ++x) {
            const QColor c(start.pixel(x, y));
            if (x < 20)
                boundarySpread = qMax(boundarySpread, c.blue() - c.red());
            else if (x >= 30) {
                labelSpread = qMax(labelSpread, c.blue() - c.red());
                labelDark = labelDark || (c.red() < 40 && c.blue() < 110);
            }
        }
    }
    QVERIFY(boundarySpread > 150);
    QVERIFY(labelSpread <= 64);
    QVERIFY(labelDark);
    QCOMPARE(QColor(start.pixel(1, 3)), QColor(64, 0, 0)); // boundary drawn twice, before its label
}

void TestTimeAxisShow::printPlacement()
{
    auto rec = MakeRecord({{1000.0, 1000}});
    CTimeAxisShow ruler;
    ruler.SetData(rec.get());
    QImage img(200, 60, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        ruler.PrintTimeRuler(&p, QRect(100, 0, 100, 30), QPoint(-100, 20), false, true);
    }
    // Base line at strip row 29, ticks up to row 24 (origin y 20).
    QVERIFY(QColor(img.pixel(50, 49)) != QColor(Qt::white));
    QVERIFY(QColor(img.pixel(10, 44)) != QColor(Qt::white)); // sample 55 at record x 110
    QCOMPARE(QColor(img.pixel(10, 43)), QColor(Qt::white));
    QCOMPARE(QColor(img.pixel(10, 19)), QColor(Qt::white));
    // Nothing without a record.
    CTimeAxisShow empty;
    QImage none(50, 30, QImage::Format_RGB32);
    none.fill(Qt::white);
    {
        QPainter p(&none);
        empty.PrintTimeRuler(&p, QRect(0, 0, 50, 30), QPoint(0, 0), false, false);
    }
    QCOMPARE(QColor(none.pixel(10, 0)), QColor(Qt::white));
}

void TestTimeAxisShow::alternativeScales()
{
    auto rec = MakeRecord({{1000.0, 100}, {50.0, 20}}); // 200 px + 40 px
    CTimeAxisShow ruler;
    ruler.resize(600, 49);
    ruler.SetData(rec.get());
    const int x0 = CWaveToolEnv::GetInstance()->m_leftMargin + 3;
    QImage img(600 + x0, 49, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        ruler.DrawSegmentScale(&p);
    }
    // 24-px ticks at the segment boundaries.
    for (int bx : {0, 200, 240}) {
        if (x0 + bx >= 600)
            continue;
        QCOMPARE(QColor(img.pixel(x0 + bx, 20)), kFore);
    }
    // The last segment's end time ("500") is written from its end (x 240),
    // a little higher than the start labels; nothing else reaches there.
    bool endLabel = false;
    for (int y = 13; y < 24; ++y)
        for (int x = x0 + 242; x < x0 + 290; ++x)
            endLabel = endLabel || QColor(img.pixel(x, y)).red() < 128;
    QVERIFY(endLabel);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        ruler.DrawTimestampScale(&p);
    }
    if (x0 + 200 < 600) {
        QCOMPARE(QColor(img.pixel(x0 + 200, 10)), kFore); // 12-px boundary tick
        QCOMPARE(QColor(img.pixel(x0 + 201, 10)), kFore);
    }
    QImage page(300, 30, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        ruler.PrintSegmentScale(&p, QRect(0, 0, 300, 30), QPoint(0, 0), false);
    }
    QCOMPARE(QColor(page.pixel(200, 3)), QColor(64, 0, 0));
}

QUILL_TEST_MAIN(TestTimeAxisShow)
#include "tst_timeaxisshow.moc"
