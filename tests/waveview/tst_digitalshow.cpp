#include <QtTest>

#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSet>
#include <cmath>

#include "cdigitalshow.h"
#include "cdgtnameshow.h"
#include "ctimeaxisshow.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"
#include "quilltest.h"
#include "tracecolors.h"
#include "waveviewfixture.h"

// The status waveforms: traces by pixels, rows and modes, cursors and
// values, marks, presses, the wheel and the print piece.
class TestCDigitalShow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void fiveSamplesExactPixels();
    void matchesSampleBySampleDrawing_data();
    void matchesSampleBySampleDrawing();
    void areaModes();
    void hiddenRowCountsInScrollRange();
    void unknownModeShowsAllRows();
    void cursorLines();
    void cursorValues();
    void marksOnScreen();
    void markPastTheEndIsSkipped();
    void leftAndRightPress();
    void pressOnMarkPicks();
    void wheel();
    void wheelEvent();
    void printRect();
    void printTraces();
    void printMarkBlackAndWhite();

private:
    static QImage Grab(CDigitalShow& pane);
    static int Count(const QImage& image, const QRect& area, const QColor& colour)
    {
        return QuillTest::CountColour(image, area, colour);
    }
    // Pixels light (text on the black pane) or dark (text on a white page)
    // in every channel, so that the edges of smoothed glyphs count too.
    static int Bright(const QImage& image, const QRect& area);
    static int Dark(const QImage& image, const QRect& area);
    static QColor Back() { return QColor(0, 0, 0); }
};

// Status channels S1.. with the given values (one string of '0'/'1' per
// channel), one 1000 Hz segment starting 20 ms before the trigger.
static std::unique_ptr<CComtradeFile> Record(const QStringList& rows)
{
    const int samples = rows.isEmpty() ? 0 : rows.first().size();
    QVector<bool> operated;
    for (const QString& r : rows)
        operated.append(r.contains(QLatin1Char('1')));
    auto record = Fixture::Record({}, operated, samples);
    for (int i = 0; i < rows.size(); ++i) {
        QByteArray& v = record->m_digitals[i].m_values;
        v.resize(rows.at(i).size());
        for (int k = 0; k < rows.at(i).size(); ++k)
            v[k] = rows.at(i).at(k) == QLatin1Char('1') ? 1 : 0;
    }
    CWaveShowAttr& attr = record->m_showAttr;
    attr.m_dgtAreaMode = 0;
    attr.m_dgtHeight = 20.0;
    attr.m_dgtZoom = 1.0;
    // Cursors out of the way unless a test places them.
    attr.m_lineBSample = attr.m_triggerLineSample = attr.m_lineCSample = 1.0e9;
    return record;
}

void TestCDigitalShow::initTestCase()
{
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_waveBackColor = Back();
    env->m_nameBackColor = QColor(255, 255, 255);
    env->m_baseLineColor = QColor(81, 166, 189);
    env->m_staticLineColor = QColor(255, 0, 255);
    env->m_labelFrameColor = QColor(0, 0, 255);
    env->m_labelBackColor = QColor(255, 255, 200);
    env->m_labelTextColor = QColor(0, 0, 128);
    env->m_labelConnectColor = QColor(0, 255, 255);
}

void TestCDigitalShow::init()
{
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_showBaseLine = false;
    env->m_showTriggerLine = false;
    env->m_showLabel = true;
}

QImage TestCDigitalShow::Grab(CDigitalShow& pane)
{
    return pane.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int TestCDigitalShow::Bright(const QImage& image, const QRect& area)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.red() >= 150 && c.green() >= 150 && c.blue() >= 150 ? 1 : 0;
        }
    }
    return n;
}

int TestCDigitalShow::Dark(const QImage& image, const QRect& area)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.red() < 100 && c.green() < 100 && c.blue() < 100 ? 1 : 0;
        }
    }
    return n;
}

void TestCDigitalShow::fiveSamplesExactPixels()
{
    auto record = Record({QStringLiteral("00110")});
    CDigitalShow pane;
    pane.SetData(record.get());
    pane.resize(300, 60);
    const QImage image = Grab(pane);

    // Row 0: base line at -v - trunc(zoom) + R = 19, high level 13 above.
    const int y = 19;
    const int top = y - 13;
    QSet<QPair<int, int>> trace;
    for (int x = 0; x <= 10; ++x)
        trace.insert({x, y}); // base line, under the box too
    for (int x = 4; x <= 8; ++x)
        trace.insert({x, top}); // top line
    for (int yy = top; yy <= y; ++yy) {
        trace.insert({4, yy}); // rising edge
        trace.insert({8, yy}); // falling edge
    }
    for (int yy = top + 2; yy <= y - 1; ++yy)
        trace.insert({6, yy}); // the one hatch line

    const QColor colour = PhaseColors[0];
    for (int yy = 0; yy < 40; ++yy) {
        for (int x = 0; x < 40; ++x) {
            const QColor want = trace.contains({x, yy}) ? colour : Back();
            // Line C beyond the record stands at its end, x 10, over the
            // end of the base line: the only other thing drawn here.
            if (x == 10)
                continue;
            QVERIFY2(image.pixelColor(x, yy) == want,
                     qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(yy)));
        }
    }
}

void TestCDigitalShow::matchesSampleBySampleDrawing_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("v");
    QTest::addColumn<QVector<int>>("counts");
    QTest::newRow("zoom 1") << 1.0 << 7 << 0 << QVector<int>{300, 200, 500};
    QTest::newRow("zoom 2, scrolled down") << 2.0 << 333 << 15 << QVector<int>{300, 200, 500};
    QTest::newRow("zoom 0.5") << 0.5 << 1 << 0 << QVector<int>{300, 200, 500};
    QTest::newRow("zoom 0.3") << 0.3 << 41 << 3 << QVector<int>{301, 203, 1500};
    QTest::newRow("zoom 1/32") << 1.0 / 32 << 5 << 0 << QVector<int>{3001, 2003, 15000};
    QTest::newRow("zoom 1/32, scrolled") << 1.0 / 32 << 290 << 7 << QVector<int>{3001, 2003, 15000};
    QTest::newRow("zoom 0.7") << 0.7 << 100 << 0 << QVector<int>{301, 203, 1500};
    QTest::newRow("zoom 16") << 16.0 << 12345 << 0 << QVector<int>{300, 200, 500};
}

void TestCDigitalShow::matchesSampleBySampleDrawing()
{
    QFETCH(double, zoom);
    QFETCH(int, h);
    QFETCH(int, v);
    QFETCH(QVector<int>, counts);

    // Five channels of runs of random length; one shorter than the record.
    int total = 0;
    for (int n : counts)
        total += n;
    QRandomGenerator random(1234);
    QStringList rows;
    for (int i = 0; i < 5; ++i) {
        QString row;
        QChar value = QLatin1Char('0');
        while (row.size() < total) {
            const int run = 1 + int(random.bounded(i == 0 ? 3 : 40));
            row += QString(run, value);
            value = value == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
        }
        rows.append(row.left(total));
    }
    auto record = Record(rows);
    record->m_digitals[3].m_values.truncate(total / 2);
    record->m_rateCount = counts.size();
    record->m_sampleCounts = counts;
    record->m_sampleRates = QVector<double>(counts.size(), 1000.0);
    CWaveShowAttr& attr = record->m_showAttr;
    attr.m_zoomX = zoom;
    attr.m_dgtLineWidth[2] = 2;
    attr.m_lineCSample = 0.1; // at x -h: not on the pane

    CDigitalShow pane;
    pane.SetData(record.get());
    pane.resize(400, 90);
    pane.SetHScrollPos(h);
    pane.SetVScrollPos(v);
    const QImage image = Grab(pane);

    // The same rows drawn sample by sample, every line of every sample, as
    // the pane is meant to look.
    QImage want(pane.size(), QImage::Format_RGB32);
    want.fill(Back());
    {
        QPainter p(&want);
        const int R = 20;
        const int L = 13;
        int y = -v - 1;
        const int right = qMin(pane.width() - 1, record->TotalWidthX() - h);
        const int visibleWidth = right + 1;
        for (int i = 0; i < rows.size(); ++i) {
            y += R;
            if (y > pane.height() - 1)
                break;
            if (y - L < 0)
                continue;
            p.setPen(QPen(QBrush(PhaseColors[i % 3]), attr.m_dgtLineWidth[i], Qt::SolidLine,
                          Qt::SquareCap, Qt::BevelJoin));
            const QByteArray& values = record->m_digitals.at(i).m_values;
            bool high = false;
            int c = 0;
            for (int j = 0; j < counts.size(); ++j) {
                const int X = record->SegmentStartX(j);
                if (record->SegmentEndX(j) - h < 0) {
                    c += counts.at(j);
                    continue;
                }
                if (X - h > visibleWidth || c >= values.size())
                    break;
                const int S = zoom >= 0.99999 ? int(2 * zoom + 0.5) : 2;
                for (int k = 0; k < counts.at(j) && c < values.size(); ++k) {
                    const char u = values.at(c++);
                    const int x0 = zoom >= 0.99999 ? X + k * S : X + int(k * S * zoom);
                    const int x1 = zoom >= 0.99999 ? x0 + S : X + int((k + 1) * S * zoom);
                    if (x1 - h < 0)
                        continue;
                    if (x0 - h > visibleWidth)
                        break;
                    const int a = x0 - h;
                    const int b = x1 - h;
                    if (u) {
                        if (!high)
                            p.drawLine(a, y - L, a, y);
                        else
                            p.drawLine(a, y - L + 2, a, y - 1);
                        high = true;
                        p.drawLine(a, y - L, b, y - L);
                    } else if (high) {
                        high = false;
                        p.drawLine(a, y - L, a, y);
                    }
                    p.drawLine(a, y, b, y);
                }
            }
        }
    }

    // Left of the scroll bar every pixel agrees.
    int differ = 0;
    QString first;
    for (int y = 0; y < pane.height(); ++y) {
        for (int x = 0; x < pane.width() - 30; ++x) {
            if (image.pixel(x, y) != want.pixel(x, y)) {
                if (!differ)
                    first = QStringLiteral("%1,%2").arg(x).arg(y);
                ++differ;
            }
        }
    }
    QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1 pixels differ, first at %2")
                                         .arg(differ)
                                         .arg(first)));
    // And the picture is not empty.
    QVERIFY(Count(image, QRect(0, 0, 300, 90), PhaseColors[0]) > 50);

    // Drawn with the painter moved (the pane at an offset in a larger
    // image), the pane's pixels are the same, only moved.
    const QPoint offset(13, 7);
    QImage moved(pane.width() + 40, pane.height() + 20, QImage::Format_RGB32);
    moved.fill(Qt::white);
    pane.render(&moved, offset);
    QCOMPARE(moved.copy(QRect(offset, pane.size())), image);
}

void TestCDigitalShow::areaModes()
{
    // Channel 0 never operates; 1 and 2 are high throughout.
    auto record = Record({QStringLiteral("0000000000"), QStringLiteral("1111111111"),
                          QStringLiteral("1111111111")});
    CWaveShowAttr& attr = record->m_showAttr;
    attr.m_lineCSample = 8.1; // x 16, its values from x 21
    CDigitalShow pane;
    pane.SetData(record.get());
    pane.resize(200, 80);

    // Mode 1: channel 1 takes the first row (base 19, top 6), channel 2 the
    // second (base 39, top 26), with no gap for channel 0.
    attr.m_dgtAreaMode = 1;
    QImage image = Grab(pane);
    QCOMPARE(image.pixelColor(10, 6), PhaseColors[1]);
    QCOMPARE(image.pixelColor(10, 19), PhaseColors[1]);
    QCOMPARE(image.pixelColor(10, 26), PhaseColors[2]);
    QCOMPARE(image.pixelColor(10, 39), PhaseColors[2]);
    QCOMPARE(Count(image, image.rect(), PhaseColors[0]), 0);

    // Mode 0: all three, channel 0 first.
    attr.m_dgtAreaMode = 0;
    image = Grab(pane);
    QCOMPARE(image.pixelColor(10, 19), PhaseColors[0]);
    QCOMPARE(image.pixelColor(10, 39), PhaseColors[1]);
    QCOMPARE(image.pixelColor(10, 59), PhaseColors[2]);

    // Mode 2: no trace, no cursor line, no value.
    attr.m_dgtAreaMode = 2;
    image = Grab(pane);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(Count(image, image.rect(), PhaseColors[i]), 0);
    const QRect left(0, 0, 170, 80); // left of the scroll bar
    QCOMPARE(Count(image, left, QColor(255, 0, 255)), 0);
    QCOMPARE(Bright(image, left), 0);
}

void TestCDigitalShow::hiddenRowCountsInScrollRange()
{
    auto record = Record({QStringLiteral("1111"), QStringLiteral("1111"), QStringLiteral("1111"),
                          QStringLiteral("1111"), QStringLiteral("1111")});
    record->m_showAttr.m_dgtOrder[1] = -1;
    CDigitalShow pane;
    pane.resize(200, 60);
    pane.SetData(record.get());
    // Five rows of 20 pixels, the hidden one included, in a 60-pixel pane.
    QCOMPARE(pane.ScrollBar()->maximum(), 5 * 20 - 60);

    // On screen channel 2 takes the second row.
    const QImage image = Grab(pane);
    QCOMPARE(image.pixelColor(5, 19), PhaseColors[0]);
    QCOMPARE(image.pixelColor(5, 39), PhaseColors[2]);
    QCOMPARE(Count(image, image.rect(), PhaseColors[1]), 0);

    // Mode 1 counts the channels that operated, hidden or not.
    record->m_digitals[4].m_operated = false;
    record->m_showAttr.m_dgtAreaMode = 1;
    pane.UpdateScrollRange();
    QCOMPARE(pane.ScrollBar()->maximum(), 4 * 20 - 60);
}

void TestCDigitalShow::unknownModeShowsAllRows()
{
    auto record = Record({QStringLiteral("0000"), QStringLiteral("1111")});
    record->m_showAttr.m_dgtAreaMode = 7;
    CDigitalShow pane;
    pane.resize(200, 30);
    pane.SetData(record.get());
    const QImage image = Grab(pane);
    QCOMPARE(image.pixelColor(5, 19), PhaseColors[0]);
    // It counts no height for scrolling.
    QCOMPARE(pane.ScrollBar()->maximum(), 0);
}

void TestCDigitalShow::cursorLines()
{
    auto record = Record({QString(100, QLatin1Char('0'))});
    CWaveShowAttr& attr = record->m_showAttr;
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_showBaseLine = true;
    env->m_showTriggerLine = true;
    attr.m_lineBSample = 10.1;       // x 20
    attr.m_triggerLineSample = 20.0; // x 40
    attr.m_lineCSample = 30.6;       // x 60
    CDigitalShow pane;
    pane.SetData(record.get());
    pane.resize(300, 60);
    QImage image = Grab(pane);
    QCOMPARE(Count(image, QRect(20, 0, 1, 60), env->m_baseLineColor), 60);
    QCOMPARE(Count(image, QRect(40, 0, 1, 60), QColor(255, 0, 0)), 60);
    QCOMPARE(Count(image, QRect(60, 0, 1, 60), env->m_staticLineColor), 60);

    // Scrolled by 15 the lines move left; B and the trigger line switched
    // off are not drawn; Line C always is.
    env->m_showBaseLine = false;
    env->m_showTriggerLine = false;
    pane.SetHScrollPos(15);
    image = Grab(pane);
    QCOMPARE(Count(image, image.rect(), env->m_baseLineColor), 0);
    QCOMPARE(Count(image, image.rect(), QColor(255, 0, 0)), 0);
    QCOMPARE(Count(image, QRect(45, 0, 1, 60), env->m_staticLineColor), 60);

    // A cursor beyond the record stands at its end (x 200), not at its start.
    attr.m_lineCSample = 5000.1;
    pane.SetHScrollPos(0);
    image = Grab(pane);
    QCOMPARE(Count(image, QRect(200, 0, 1, 60), env->m_staticLineColor), 60);
    QCOMPARE(Count(image, QRect(0, 0, 1, 60), env->m_staticLineColor), 0);
}

void TestCDigitalShow::cursorValues()
{
    // Rows at 1, 0, 1 at Line C (sample 10, x 20); the text colour is the
    // inverse of the black background.
    auto record = Record({QString(40, QLatin1Char('1')), QString(40, QLatin1Char('0')),
                          QString(40, QLatin1Char('1'))});
    record->m_digitals[2].m_values[10] = 0;
    record->m_digitals[2].m_values[11] = 0;
    record->m_showAttr.m_lineCSample = 10.1;
    record->m_digitals[0].m_values.fill(0);
    record->m_digitals[0].m_values[10] = 1;
    CDigitalShow pane;
    pane.SetData(record.get());
    pane.resize(300, 80);
    QImage image = Grab(pane);
    // A "1" in (x + 5, row top, 20, 20) for row 0; nothing for row 1 (0)
    // and row 2 (0 at this sample).
    QVERIFY(Bright(image, QRect(25, 0, 20, 20)) > 3);
    QCOMPARE(Bright(image, QRect(21, 0, 4, 20)), 0);
    QCOMPARE(Bright(image, QRect(25, 20, 20, 20)), 0);
    QCOMPARE(Bright(image, QRect(25, 40, 20, 20)), 0);

    // Line C on a sample where row 2 is 1 again.
    record->m_showAttr.m_lineCSample = 12.1;
    image = Grab(pane);
    QCOMPARE(Bright(image, QRect(29, 0, 20, 20)), 0);
    QVERIFY(Bright(image, QRect(29, 40, 20, 20)) > 3);

    // The texts scroll with the rows: scrolled down by 20, row 2 starts at 20.
    pane.SetVScrollPos(20);
    image = Grab(pane);
    QVERIFY(Bright(image, QRect(29, 20, 20, 20)) > 3);

    // A cursor beyond the record writes nothing.
    record->m_showAttr.m_lineCSample = 40.1;
    pane.SetVScrollPos(0);
    image = Grab(pane);
    QCOMPARE(Bright(image, QRect(0, 0, 250, 80)), 0);
}

void TestCDigitalShow::marksOnScreen()
{
    // Channel S1 is high from sample 10 on; a mark at 0 ms (sample 20) on it
    // and one on a channel the pane does not show.
    auto record = Record({QString(10, QLatin1Char('0')) + QString(90, QLatin1Char('1'))});
    WAVELABEL mark;
    mark.m_channel = QStringLiteral("S1");
    mark.m_text = QStringLiteral("M");
    mark.m_time = 0;
    mark.m_sample = 40; // box left at x 80
    mark.m_offsetY = 30.0;
    mark.m_boxSize = QSize(30, 16);
    record->m_labels.append(mark);
    WAVELABEL other = mark;
    other.m_channel = QStringLiteral("nowhere");
    other.m_sample = 70;
    record->m_labels.append(other);

    CDigitalShow pane;
    pane.SetData(record.get());
    pane.resize(300, 80);
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    QImage image = Grab(pane);
    // The box (80, 30, 30, 16) outlined and filled.
    QCOMPARE(image.pixelColor(80, 30), env->m_labelFrameColor);
    QCOMPARE(image.pixelColor(82, 32), env->m_labelBackColor);
    QVERIFY(Count(image, QRect(81, 31, 28, 14), env->m_labelTextColor) > 0);
    // Its connector leaves the top edge's middle (x 94) and ends at the
    // anchor (x 40, high level y 6) above it: some dots near both ends.
    QVERIFY(Count(image, QRect(36, 4, 12, 10), env->m_labelConnectColor) > 0);
    QVERIFY(Count(image, QRect(86, 20, 12, 10), env->m_labelConnectColor) > 0);
    // The other mark is not drawn.
    QCOMPARE(Count(image, QRect(140, 30, 30, 16), env->m_labelFrameColor), 0);

    // With marks switched off nothing of them shows.
    CWaveToolEnv::GetInstance()->m_showLabel = false;
    image = Grab(pane);
    QCOMPARE(Count(image, image.rect(), env->m_labelFrameColor), 0);
    QCOMPARE(Count(image, image.rect(), env->m_labelConnectColor), 0);
}

void TestCDigitalShow::markPastTheEndIsSkipped()
{
    // Channel S1 is 40 samples long but holds only 10 bytes; a mark at the
    // record's very end (20 ms) maps to no sample and is skipped, the next
    // mark and the next row are still painted.
    auto record = Record({QString(40, QLatin1Char('1')), QString(40, QLatin1Char('1'))});
    record->m_digitals[0].m_values.truncate(10);
    WAVELABEL atEnd;
    atEnd.m_channel = QStringLiteral("S1");
    atEnd.m_text = QStringLiteral("E");
    atEnd.m_time = 20;
    atEnd.m_sample = 5;
    atEnd.m_offsetY = 40.0;
    atEnd.m_boxSize = QSize(20, 14);
    record->m_labels.append(atEnd);
    WAVELABEL beyondBytes = atEnd;
    beyondBytes.m_time = 10; // sample 30, past the channel's bytes: anchor on the base line
    beyondBytes.m_sample = 35; // box at x 70
    record->m_labels.append(beyondBytes);

    CDigitalShow pane;
    pane.SetData(record.get());
    pane.resize(300, 80);
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    const QImage image = Grab(pane);
    QCOMPARE(image.pixelColor(10, 40), Back()); // no box of the first mark
    QCOMPARE(image.pixelColor(70, 40), env->m_labelFrameColor);
    QCOMPARE(image.pixelColor(12, 39), PhaseColors[1]); // the second row
    // The second mark's connector ends at x 60 on the base line y 19, not
    // on the high level.
    QVERIFY(Count(image, QRect(58, 15, 5, 5), env->m_labelConnectColor) > 0);
}

void TestCDigitalShow::leftAndRightPress()
{
    auto record = Record({QString(100, QLatin1Char('0'))});
    CWaveShow view;
    view.resize(800, 600);
    view.SetComtradeFile(record.get());
    CDigitalShow* pane = view.DigitalShow();
    QSignalSpy lineC(record.get(), &CComtradeFile::LineCChanged);
    QSignalSpy lineB(record.get(), &CComtradeFile::LineBChanged);
    QSignalSpy status(&view, &CWaveShow::StatusEmited);
    CWaveShowAttr& attr = record->m_showAttr;

    // 1000 Hz, 2 pixels a sample, first sample 20 ms before the trigger:
    // x 30 is sample 15 at -5 ms.
    QMouseEvent left(QEvent::MouseButtonPress, QPointF(30, 10), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    pane->OnMousePressEvent(&left);
    QCOMPARE(attr.m_lineCSample, 15.1);
    QCOMPARE(attr.m_lineCTime, -5.0);
    QCOMPARE(lineC.count(), 1);
    QCOMPARE(status.count(), 1);
    QCOMPARE(lineB.count(), 0);

    // Right button, scrolled by 40: x 10 + 40 = 50 is sample 25 at 5 ms.
    pane->SetHScrollPos(40);
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(10, 10), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    pane->OnMousePressEvent(&right);
    QCOMPARE(attr.m_lineBSample, 25.1);
    QCOMPARE(attr.m_lineBTime, 5.0);
    QCOMPARE(lineB.count(), 1);
    QCOMPARE(attr.m_lineCSample, 15.1);

    // Right of the record's end: the cursor goes to the last sample, as in
    // the analogue pane, where the strip and the values can read it.
    QMouseEvent far(QEvent::MouseButtonPress, QPointF(500, 10), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    pane->OnMousePressEvent(&far);
    QCOMPARE(attr.m_lineCSample, 99.1);
    QCOMPARE(attr.m_lineCTime, 79.0);

    // A middle press changes no cursor but still reports.
    QMouseEvent middle(QEvent::MouseButtonPress, QPointF(20, 10), Qt::MiddleButton,
                       Qt::MiddleButton, Qt::NoModifier);
    pane->OnMousePressEvent(&middle);
    QCOMPARE(attr.m_lineCSample, 99.1);
    QCOMPARE(attr.m_lineBSample, 25.1);
    QCOMPARE(status.count(), 4);
}

void TestCDigitalShow::pressOnMarkPicks()
{
    auto record = Record({QString(100, QLatin1Char('0'))});
    WAVELABEL first;
    first.m_channel = QStringLiteral("S1");
    first.m_sample = 10; // x 20
    first.m_offsetY = 5.0;
    first.m_boxSize = QSize(30, 20);
    WAVELABEL second = first;
    second.m_sample = 60; // x 120
    record->m_labels = {first, second};

    CWaveShow view;
    view.resize(800, 600);
    view.SetComtradeFile(record.get());
    CDigitalShow* pane = view.DigitalShow();
    CWaveShowAttr& attr = record->m_showAttr;
    attr.m_lineCSample = 3.1;
    QSignalSpy lineC(record.get(), &CComtradeFile::LineCChanged);

    auto press = [pane](int x, int y) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(x, y), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        pane->OnMousePressEvent(&e);
    };
    QCOMPARE(pane->SelectedLabel(), -1);
    press(130, 10); // inside the second box
    QCOMPARE(pane->SelectedLabel(), 1);
    QCOMPARE(attr.m_lineCSample, 3.1);
    press(300, 40); // anywhere: only lets the mark go
    QCOMPARE(pane->SelectedLabel(), -1);
    QCOMPARE(attr.m_lineCSample, 3.1);
    QCOMPARE(lineC.count(), 0);
    press(90, 40); // now the cursor moves
    QCOMPARE(attr.m_lineCSample, 45.1);
    QCOMPARE(lineC.count(), 1);

    // A picked mark whose list shrank counts as none.
    press(25, 10);
    QCOMPARE(pane->SelectedLabel(), 0);
    record->m_labels.clear();
    QCOMPARE(pane->SelectedLabel(), -1);
    press(40, 10);
    QCOMPARE(attr.m_lineCSample, 20.1);

    // Marks hidden: a press on a box moves the cursor.
    record->m_labels = {first};
    CWaveToolEnv::GetInstance()->m_showLabel = false;
    press(25, 10);
    QCOMPARE(pane->SelectedLabel(), -1);
    QCOMPARE(attr.m_lineCSample, 12.6);
}

void TestCDigitalShow::wheel()
{
    QStringList rows;
    for (int i = 0; i < 40; ++i)
        rows.append(QStringLiteral("0101"));
    auto record = Record(rows);
    CWaveShow view;
    view.resize(800, 600);
    view.SetComtradeFile(record.get());
    CDigitalShow* pane = view.DigitalShow();
    CWaveShowAttr& attr = record->m_showAttr;

    pane->ApplyWheel(120, Qt::ControlModifier, true);
    QVERIFY(qAbs(attr.m_dgtZoom - 1.1) < 1e-9);
    // Rows of trunc(22) pixels: the scroll range follows.
    QCOMPARE(pane->ScrollBar()->maximum(), qMax(0, 40 * 22 - pane->height()));
    pane->ApplyWheel(0, Qt::ControlModifier, true);
    QVERIFY(qAbs(attr.m_dgtZoom - 1.0) < 1e-9);

    // Four samples are narrower than the pane at any zoom: zooming out stops
    // at once (fit-to-window), zooming in doubles.
    attr.m_zoomX = 1.0 / 16;
    pane->ApplyWheel(-120, Qt::ShiftModifier, true);
    QCOMPARE(attr.m_zoomX, 1.0 / 16);
    pane->ApplyWheel(120, Qt::ShiftModifier, true);
    QCOMPARE(attr.m_zoomX, 1.0 / 8);
    pane->ApplyWheel(-120, Qt::ShiftModifier, true);
    QCOMPARE(attr.m_zoomX, 1.0 / 8);

    // Control and Shift together scroll: 120 lowers the value by 12, and
    // both status panes follow.
    pane->ScrollBar()->setValue(50);
    pane->ApplyWheel(120, Qt::ControlModifier | Qt::ShiftModifier, true);
    QCOMPARE(pane->ScrollBar()->value(), 38);
    QCOMPARE(pane->VScrollPos(), 38);
    QCOMPARE(view.DgtNameShow()->ScrollPos(), 38);
    pane->ApplyWheel(-5, Qt::NoModifier, true);
    QCOMPARE(pane->ScrollBar()->value(), 38);
    QVERIFY(qAbs(attr.m_dgtZoom - 1.0) < 1e-9);
}

void TestCDigitalShow::wheelEvent()
{
    auto record = Record({QStringLiteral("0101")});
    CWaveShow view;
    view.resize(800, 600);
    view.SetComtradeFile(record.get());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    CDigitalShow* pane = view.DigitalShow();

    // A wheel turn with Control held raises the row height factor.
    QWheelEvent wheel(QPointF(10, 10), pane->mapToGlobal(QPoint(10, 10)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(pane, &wheel);
    QVERIFY(qAbs(record->m_showAttr.m_dgtZoom - 1.1) < 1e-9);
    QVERIFY(wheel.isAccepted());
}

void TestCDigitalShow::printRect()
{
    auto record = Record({QStringLiteral("0101"), QStringLiteral("0101"), QStringLiteral("0101"),
                          QStringLiteral("0101")});
    CWaveShowAttr& attr = record->m_showAttr;
    CDigitalShow pane;
    QCOMPARE(pane.GetPrintRect(), QRect());
    pane.SetData(record.get());
    // Four printed rows of 20 over the record's 8 pixels.
    QCOMPARE(pane.GetPrintRect(), QRect(0, 0, 8, 80));
    attr.m_dgtOrder[1] = -1;
    attr.m_dgtPrinted[3] = 0;
    attr.m_dgtAreaMode = 2; // printing ignores the area mode
    attr.m_dgtZoom = 1.5;
    QCOMPARE(pane.GetPrintRect(), QRect(0, 0, 8, 2 * 30));
    record->m_rateCount = 0;
    QCOMPARE(pane.GetPrintRect(), QRect(0, 0, 0, 0));
}

void TestCDigitalShow::printTraces()
{
    // Two printed channels: the first a full row (R 20, L 13, base 20), the
    // record's last 4 pixels lower (R 16, L 10, base 36).
    auto record = Record({QStringLiteral("00110"), QStringLiteral("01000")});
    CWaveShowAttr& attr = record->m_showAttr;
    attr.m_dgtColor[0] = QColor(10, 20, 200);
    attr.m_dgtColor[1] = QColor(10, 200, 20);
    CDigitalShow pane;
    pane.SetData(record.get());

    auto print = [&](bool colour) {
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        pane.Print(&painter, pane.GetPrintRect(), QPoint(30, 40), colour);
        painter.end();
        return image;
    };
    QImage image = print(true);
    const QPoint o(30, 40);
    // Channel 0: low 0..4 at y 20, rising edge at 4, high 4..8 at y 7,
    // falling edge at 8.
    for (const QPoint& p : {QPoint(1, 20), QPoint(3, 20), QPoint(4, 12), QPoint(6, 7),
                            QPoint(8, 15)})
        QCOMPARE(image.pixelColor(p + o), StatusTraceColor(0));
    // No hatching on paper.
    QCOMPARE(image.pixelColor(QPoint(6, 15) + o), QColor(Qt::white));
    // Channel 1 (the last): base 36, high level 26.
    QCOMPARE(image.pixelColor(QPoint(1, 36) + o), StatusTraceColor(1));
    QCOMPARE(image.pixelColor(QPoint(2, 30) + o), StatusTraceColor(1));
    QCOMPARE(image.pixelColor(QPoint(3, 26) + o), StatusTraceColor(1));
    QCOMPARE(image.pixelColor(QPoint(6, 36) + o), StatusTraceColor(1));

    image = print(false);
    QCOMPARE(image.pixelColor(QPoint(6, 7) + o), QColor(Qt::black));
    QCOMPARE(image.pixelColor(QPoint(3, 26) + o), QColor(Qt::black));

    // A channel not printed takes no row.
    attr.m_dgtPrinted[0] = 0;
    image = print(true);
    QCOMPARE(image.pixelColor(QPoint(6, 7) + o), QColor(Qt::white));
    QCOMPARE(image.pixelColor(QPoint(1, 16) + o), StatusTraceColor(1));
}

void TestCDigitalShow::printMarkBlackAndWhite()
{
    auto record = Record({QString(50, QLatin1Char('1'))});
    WAVELABEL mark;
    mark.m_channel = QStringLiteral("S1");
    mark.m_text = QStringLiteral("MMMM");
    mark.m_time = 0;
    mark.m_sample = 10; // x 20
    mark.m_offsetY = 30.0;
    mark.m_boxSize = QSize(60, 20);
    record->m_labels.append(mark);
    CWaveToolEnv::GetInstance()->m_showLabel = false; // printing draws marks anyway
    CDigitalShow pane;
    pane.SetData(record.get());

    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    pane.Print(&painter, QRect(0, 0, 100, 100), QPoint(), false);
    painter.end();
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    const QRect box(20, 30, 60, 20);
    QCOMPARE(Count(image, box, env->m_labelFrameColor), 0);
    QCOMPARE(Count(image, box, env->m_labelBackColor), 0);
    QVERIFY(Dark(image, box) > 5);

    image.fill(Qt::white);
    painter.begin(&image);
    pane.Print(&painter, QRect(0, 0, 100, 100), QPoint(), true);
    painter.end();
    QCOMPARE(image.pixelColor(20, 30), env->m_labelFrameColor);
    QVERIFY(Count(image, box, env->m_labelBackColor) > 100);
}

QUILL_TEST_MAIN(TestCDigitalShow)
#include "tst_digitalshow.moc"
