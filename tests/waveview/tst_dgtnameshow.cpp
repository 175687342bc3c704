#include <QtTest>

#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include "cdgtnameshow.h"
#include "cdigitalshow.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"
#include "quilltest.h"
#include "tracecolors.h"
#include "waveviewfixture.h"

// The status name column: names and rows, selection by release, the
// context menu, the wheel and the print piece.
class TestCDgtNameShow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void namesInPhaseColours();
    void areaModes();
    void rowsFollowScroll();
    void releaseSelects();
    void menuOnlyWithSelection();
    void hideRemovesRowInBothPanes();
    void contextMenuEvent();
    void wheel();
    void printNames();
    void printRect();

private:
    // Pixels of the area tinted like phase colour p on the black background.
    static int Tinted(const QImage& image, const QRect& area, int p);
};

static std::unique_ptr<CComtradeFile> Record(int channels, int samples = 20)
{
    auto record = Fixture::Record({QStringLiteral("Ua")}, QVector<bool>(channels, true), samples);
    record->m_showAttr.m_dgtAreaMode = 0;
    record->m_showAttr.m_dgtHeight = 20.0;
    record->m_showAttr.m_dgtZoom = 1.0;
    for (int i = 0; i < channels; ++i)
        record->m_digitals[i].m_name = QStringLiteral("MMMM%1").arg(i);
    return record;
}

void TestCDgtNameShow::initTestCase()
{
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_nameBackColor = QColor(0, 0, 0);
    env->m_waveBackColor = QColor(0, 0, 0);
    env->m_staticLineColor = QColor(255, 0, 255);
    env->m_showBaseLine = false;
    env->m_showTriggerLine = false;
}

int TestCDgtNameShow::Tinted(const QImage& image, const QRect& area, int p)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const bool red = c.red() > 60;
            const bool green = c.green() > 60;
            const bool blue = c.blue() > 30;
            if (blue)
                continue;
            if ((p == 0 && red && c.green() < 20) || (p == 1 && green && c.red() < 20)
                || (p == 2 && red && green))
                ++n;
        }
    }
    return n;
}

void TestCDgtNameShow::namesInPhaseColours()
{
    auto record = Record(4);
    CDgtNameShow column;
    column.SetData(record.get());
    column.resize(120, 100);
    const QImage image = column.grab().toImage();
    // Row n spans y 20n .. 20n + 19; channel i is written in PhaseColors[i % 3].
    for (int i = 0; i < 4; ++i) {
        const QRect row(0, 20 * i, 120, 20);
        QCOMPARE(column.RowRect(i), row);
        QVERIFY2(Tinted(image, row, i % 3) > 10, qPrintable(QString::number(i)));
        QCOMPARE(Tinted(image, row, (i + 1) % 3), 0);
    }
    // The names start after a blank: nothing in the first pixels.
    QCOMPARE(Tinted(image, QRect(0, 0, 3, 80), 0) + Tinted(image, QRect(0, 0, 3, 80), 1), 0);
}

void TestCDgtNameShow::areaModes()
{
    auto record = Record(3);
    record->m_digitals[0].m_operated = false;
    record->m_showAttr.m_dgtAreaMode = 1;
    CDgtNameShow column;
    column.SetData(record.get());
    column.resize(120, 100);
    QImage image = column.grab().toImage();
    // Channels 1 and 2 in the first two rows.
    QVERIFY(Tinted(image, QRect(0, 0, 120, 20), 1) > 10);
    QVERIFY(Tinted(image, QRect(0, 20, 120, 20), 2) > 10);
    QCOMPARE(Tinted(image, image.rect(), 0), 0);
    QCOMPARE(column.RowRect(2), QRect(0, 20, 120, 20));

    record->m_showAttr.m_dgtAreaMode = 2;
    image = column.grab().toImage();
    for (int p = 0; p < 3; ++p)
        QCOMPARE(Tinted(image, image.rect(), p), 0);
}

void TestCDgtNameShow::rowsFollowScroll()
{
    auto record = Record(10);
    record->m_showAttr.m_dgtZoom = 1.5; // rows of 30
    CDgtNameShow column;
    column.SetData(record.get());
    column.resize(100, 70);
    column.SetScrollPos(45);
    column.grab();
    // Row n spans n x R - v: row 1 from -15, row 2 from 15, row 3 from 45.
    QCOMPARE(column.RowRect(1), QRect(0, -15, 100, 30));
    QCOMPARE(column.RowRect(2), QRect(0, 15, 100, 30));
    QCOMPARE(column.RowRect(3), QRect(0, 45, 100, 30));
    // Row 4 starts at 75, below the column: not painted, not stored.
    QCOMPARE(column.RowRect(4), QRect());
    // Row 0 lies wholly above: not stored either.
    QCOMPARE(column.RowRect(0), QRect());
}

void TestCDgtNameShow::releaseSelects()
{
    auto record = Record(3);
    record->m_showAttr.m_dgtOrder[1] = -1;
    CWaveShow view;
    view.resize(800, 600);
    view.SetComtradeFile(record.get());
    CDgtNameShow* column = view.DgtNameShow();
    CWaveShowAttr& attr = record->m_showAttr;
    attr.m_selAnalog = 0;
    attr.m_selDigital = -1;

    // The second row belongs to channel 2 (channel 1 is hidden).
    QTest::mousePress(column, Qt::LeftButton, Qt::NoModifier, QPoint(5, 25));
    QCOMPARE(attr.m_selDigital, -1); // a press does nothing
    QTest::mouseRelease(column, Qt::LeftButton, Qt::NoModifier, QPoint(5, 25));
    QCOMPARE(attr.m_selDigital, 2);
    QCOMPARE(attr.m_selAnalog, -1);

    // Below the rows: nothing selected.
    QTest::mouseRelease(column, Qt::LeftButton, Qt::NoModifier, QPoint(5, 55));
    QCOMPARE(attr.m_selDigital, -1);

    // Scrolled by 20 the first row on screen is channel 2.
    view.SetDgtVScroll(20);
    QTest::mouseRelease(column, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(attr.m_selDigital, 2);
}

void TestCDgtNameShow::menuOnlyWithSelection()
{
    auto record = Record(3);
    CWaveShow view;
    view.resize(800, 600);
    view.SetComtradeFile(record.get());
    CDgtNameShow* column = view.DgtNameShow();

    record->m_showAttr.m_selDigital = -1;
    QCOMPARE(column->CreateContextMenu(), nullptr);
    record->m_showAttr.m_selDigital = 2048;
    QCOMPARE(column->CreateContextMenu(), nullptr);

    record->m_showAttr.m_selDigital = 1;
    std::unique_ptr<QMenu> menu(column->CreateContextMenu());
    QVERIFY(menu);
    QCOMPARE(menu->parent(), column);
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions.at(0)->text(), QStringLiteral("Hide This Channel"));
    QCOMPARE(actions.at(1)->text(), QStringLiteral("Restore to Default Group"));
    QVERIFY(actions.at(0)->shortcut().isEmpty());
    QVERIFY(actions.at(1)->shortcut().isEmpty());
}

void TestCDgtNameShow::hideRemovesRowInBothPanes()
{
    auto record = Record(3);
    CWaveShow view;
    view.resize(800, 600);
    view.SetComtradeFile(record.get());
    CDgtNameShow* column = view.DgtNameShow();
    CDigitalShow* pane = view.DigitalShow();
    for (int i = 0; i < 3; ++i)
        record->m_digitals[i].m_values.fill(1);

    QTest::mouseRelease(column, Qt::LeftButton, Qt::NoModifier, QPoint(5, 25));
    QCOMPARE(record->m_showAttr.m_selDigital, 1);
    std::unique_ptr<QMenu> menu(column->CreateContextMenu());
    menu->actions().at(0)->trigger();
    QCOMPARE(record->m_showAttr.m_dgtOrder[1], -1);

    // Channel 1 (green) is gone from both panes; channel 2 moved up.
    QImage names = column->grab().toImage();
    QImage traces = pane->grab().toImage();
    QCOMPARE(Tinted(names, names.rect(), 1), 0);
    QCOMPARE(Tinted(traces, traces.rect(), 1), 0);
    QVERIFY(Tinted(names, QRect(0, 20, column->width(), 20), 2) > 10);
    QCOMPARE(traces.pixelColor(5, 39), PhaseColors[2]);

    // Restore brings every channel back in its place.
    menu.reset(column->CreateContextMenu());
    menu->actions().at(1)->trigger();
    QCOMPARE(record->m_showAttr.m_dgtOrder[1], 1);
    names = column->grab().toImage();
    traces = pane->grab().toImage();
    QVERIFY(Tinted(names, QRect(0, 20, column->width(), 20), 1) > 10);
    QCOMPARE(traces.pixelColor(5, 39), PhaseColors[1]);
}

void TestCDgtNameShow::contextMenuEvent()
{
    auto record = Record(3);
    CWaveShow view;
    view.resize(800, 600);
    view.SetComtradeFile(record.get());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    CDgtNameShow* column = view.DgtNameShow();

    // On no row: nothing selected and no menu.
    record->m_showAttr.m_selDigital = 0;
    QContextMenuEvent miss(QContextMenuEvent::Mouse, QPoint(5, 100));
    QApplication::sendEvent(column, &miss);
    QCOMPARE(record->m_showAttr.m_selDigital, -1);

    // On the third row: channel 2 selected, the two-entry menu pops up; it
    // is closed from inside its loop and deleted afterwards.
    QStringList seen;
    QTimer::singleShot(0, [&seen]() {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : popup->actions())
                seen.append(a->text());
            popup->close();
        }
    });
    QContextMenuEvent hit(QContextMenuEvent::Mouse, QPoint(5, 45));
    QApplication::sendEvent(column, &hit);
    QCOMPARE(record->m_showAttr.m_selDigital, 2);
    QCOMPARE(seen, (QStringList{QStringLiteral("Hide This Channel"),
                                QStringLiteral("Restore to Default Group")}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(column->findChildren<QMenu*>().isEmpty());
}

void TestCDgtNameShow::wheel()
{
    auto record = Record(40);
    CWaveShow view;
    view.resize(800, 600);
    view.SetComtradeFile(record.get());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    CDgtNameShow* column = view.DgtNameShow();
    CDigitalShow* pane = view.DigitalShow();
    CWaveShowAttr& attr = record->m_showAttr;

    auto turn = [column](int delta, Qt::KeyboardModifiers keys) {
        QWheelEvent e(QPointF(5, 5), column->mapToGlobal(QPoint(5, 5)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, keys, Qt::NoScrollPhase, false);
        QApplication::sendEvent(column, &e);
    };

    // Control held: a turn up raises the factor, no delta changes nothing.
    turn(120, Qt::ControlModifier);
    QVERIFY(qAbs(attr.m_dgtZoom - 1.1) < 1e-9);
    turn(0, Qt::ControlModifier);
    QVERIFY(qAbs(attr.m_dgtZoom - 1.1) < 1e-9);

    // Shift held: the time zoom doubles.
    turn(120, Qt::ShiftModifier);
    QCOMPARE(attr.m_zoomX, 2.0);

    // No key: scrolls both status panes through the pane's scroll bar.
    turn(-240, Qt::NoModifier);
    QCOMPARE(pane->ScrollBar()->value(), 24);
    QCOMPARE(pane->VScrollPos(), 24);
    QCOMPARE(column->ScrollPos(), 24);
}

void TestCDgtNameShow::printNames()
{
    auto record = Record(3);
    CWaveShowAttr& attr = record->m_showAttr;
    attr.m_dgtColor[0] = QColor(10, 20, 200);
    attr.m_dgtColor[1] = QColor(10, 200, 20);
    attr.m_dgtColor[2] = QColor(200, 20, 10);
    CDgtNameShow column;
    column.SetData(record.get());

    auto print = [&](bool colour) {
        QImage image(200, 120, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        column.Print(&painter, QRect(0, 0, 120, 60), QPoint(10, 10), colour);
        painter.end();
        return image;
    };
    QImage image = print(true);
    // Separators at y 0 (black), 20 (the colour of row 0), 40 (of row 1);
    // the last channel's row is 16 high and closed at 56 in the colour of
    // row 1; then the right edge in the last name's colour.
    QCOMPARE(image.pixelColor(10 + 60, 10 + 0), QColor(Qt::black));
    QCOMPARE(image.pixelColor(10 + 60, 10 + 20), StatusTraceColor(0));
    QCOMPARE(image.pixelColor(10 + 60, 10 + 40), StatusTraceColor(1));
    QCOMPARE(image.pixelColor(10 + 60, 10 + 56), StatusTraceColor(1));
    QCOMPARE(image.pixelColor(10 + 60, 10 + 60), QColor(Qt::white));
    QCOMPARE(image.pixelColor(10 + 119, 10 + 30), StatusTraceColor(2));
    // Names are written under the separators.
    int ink = 0;
    for (int y = 10 + 3; y < 10 + 20; ++y)
        for (int x = 11; x < 10 + 117; ++x)
            ink += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
    QVERIFY(ink > 10);

    image = print(false);
    QCOMPARE(image.pixelColor(10 + 60, 10 + 20), QColor(Qt::black));
    QCOMPARE(image.pixelColor(10 + 60, 10 + 56), QColor(Qt::black));

    // Channels hidden or not printed take no row.
    attr.m_dgtOrder[0] = -1;
    attr.m_dgtPrinted[1] = 0;
    image = print(true);
    QCOMPARE(image.pixelColor(10 + 60, 10 + 0), QColor(Qt::black));
    QCOMPARE(image.pixelColor(10 + 60, 10 + 16), QColor(Qt::black));
    QCOMPARE(image.pixelColor(10 + 60, 10 + 20), QColor(Qt::white));
}

void TestCDgtNameShow::printRect()
{
    auto record = Record(4);
    CWaveShow view;
    view.resize(800, 600);
    CDgtNameShow* column = view.DgtNameShow();
    QCOMPARE(column->GetPrintRect(), QRect());
    view.SetComtradeFile(record.get());
    record->m_showAttr.m_dgtPrinted[2] = 0;
    record->m_showAttr.m_dgtZoom = 2.0;
    QCOMPARE(column->GetPrintRect(), QRect(0, 0, view.m_nameWidth, 3 * 40));
    record->m_rateCount = 0;
    QCOMPARE(column->GetPrintRect(), QRect(0, 0, 0, 0));
}

QUILL_TEST_MAIN(TestCDgtNameShow)
#include "tst_dgtnameshow.moc"
