/*
 * Drives a CWaveShow through its public calls and fields and checks its six child panes, the
 * attached record's display attributes and the shared CWaveToolEnv against fixed pixel numbers.
 * Most tests build a record, attach it to a view, give the view a size and then act; those that
 * count paints or need real resize events also show the window and let it settle first.
 * CWaveToolEnv is one instance for all tests, so its margin and zooms are put back before each
 * one. Records are declared before the views that hold their raw pointers, so they are destroyed
 * after them.
 */
#include <QAction>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "canaaxisshow.h"
#include "canalogueshow.h"
#include "cdgtnameshow.h"
#include "cdigitalshow.h"
#include "clinestatusshow.h"
#include "ctimeaxisshow.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"
#include "quilltest.h"
#include "waveviewfixture.h"

using Fixture::PaintCounter;

// Qt Test runs the private slots in declaration order. A slot ending in _data supplies rows to the
// test of the same name and is not run as a test itself; the static helpers are not slots, so they
// are never run as tests.
class TestCWaveShow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void layoutOfAThousandBySixHundred();
    void hiddenStatusAreaGivesAnalogueAllOfT();
    void nameWidthSharedThroughEnvironment();
    void updateShowRepaintsOnlyThatPart_data();
    void updateShowRepaintsOnlyThatPart();
    void updateShowKeepsEnvironmentInStep();
    void hitTestAnaName_data();
    void hitTestAnaName();
    void hitTestDgtName();
    void withoutRecord();
    void scrollOffsetsKeptInStep();
    void scrollRangesFollowContent();
    void stepActionsMoveLineC();

private:
    static QList<QWidget*> Panes(const CWaveShow& view);
    static void Settle();
};

// The order here is a contract with the painted vectors in updateShowRepaintsOnlyThatPart_data():
// entry i of a vector is compared with the count of pane i. Reordering or adding a pane means
// changing every row there.
QList<QWidget*> TestCWaveShow::Panes(const CWaveShow& view)
{
    // Index k - 1 is the pane of part code k (1..5), index 5 part code 7.
    return {view.AnaAxisShow(),   view.AnalogueShow(), view.DgtNameShow(),
            view.DigitalShow(),   view.TimeAxisShow(), view.LineStatusShow()};
}

// Runs the event loop for about 100 ms in total. Several short rounds are used because handling
// one event can post another, such as a layout change that schedules a paint, and paint counts are
// only meaningful once these have drained.
void TestCWaveShow::Settle()
{
    for (int i = 0; i < 5; ++i)
        QTest::qWait(20);
}

// Qt Test calls this before every test and before every data row. Without it the 350 left by
// nameWidthSharedThroughEnvironment(), or the 280 and the zooms left by
// updateShowKeepsEnvironmentInStep(), would shift the geometry that later tests expect.
void TestCWaveShow::init()
{
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_leftMargin = 300;
    env->m_zoomX = 1.0;
    env->m_waveZoomY = 1.0;
    env->m_tagsZoomY = 1.0;
}

void TestCWaveShow::layoutOfAThousandBySixHundred()
{
    auto record = Fixture::Record({QStringLiteral("Ua")}, {true});
    CWaveShow view;
    view.SetComtradeFile(record.get());
    view.resize(1000, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QCOMPARE(view.m_nameWidth, 300);
    // The time strip takes the bottom 50 pixels, 600 - 50 = 550. The analogue part gets three
    // quarters of the rest, 550 * 3 / 4 = 412 after truncation, and the status part the remaining
    // 138, so the two always add up to 550.
    QCOMPARE(view.m_timeTop, 550);
    QCOMPARE(view.m_waveHeight, 412);
    QCOMPARE(view.m_tagsTop, 412);
    QCOMPARE(view.m_tagsHeight, 138);
    QCOMPARE(view.AnaAxisShow()->geometry(), QRect(0, 0, 300, 412));
    // A 3-pixel bar follows the name column, so the right-hand panes start at 303 and are 1000 -
    // 303 = 697 wide. A bar of the same size lies below the analogue part: 412 + 3 = 415, leaving
    // 138 - 3 = 135. The time strip loses one pixel at its top, giving y 551 and height 49.
    QCOMPARE(view.AnalogueShow()->geometry(), QRect(303, 0, 697, 412));
    QCOMPARE(view.DgtNameShow()->geometry(), QRect(0, 415, 300, 135));
    QCOMPARE(view.DigitalShow()->geometry(), QRect(303, 415, 697, 135));
    QCOMPARE(view.TimeAxisShow()->geometry(), QRect(303, 551, 697, 49));
    QCOMPARE(view.LineStatusShow()->geometry(), QRect(0, 551, 300, 49));

    // The environment takes the layout.
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    // These are the undivided parts, before bars are taken off: 50 rather than the pane's 49, and
    // 138 rather than 135.
    QCOMPARE(env->m_timeViewTop, 550);
    QCOMPARE(env->m_timeViewHgt, 50);
    QCOMPARE(env->m_waveViewTop, 0);
    QCOMPARE(env->m_waveViewHgt, 412);
    QCOMPARE(env->m_tagsViewTop, 412);
    QCOMPARE(env->m_tagsViewHgt, 138);

    // The bars between the panes are painted in the view's own palette, and
    // the view's background is the environment's wave background.
    QCOMPARE(view.palette().color(QPalette::Window), env->m_waveBackColor);
}

void TestCWaveShow::hiddenStatusAreaGivesAnalogueAllOfT()
{
    auto record = Fixture::Record({QStringLiteral("Ua")}, {true});
    // Mode 2 removes the status area. Its panes keep existing with height 0, and the analogue pane
    // takes all 550 pixels above the time strip, with no bar subtracted.
    record->m_showAttr.m_dgtAreaMode = 2;
    CWaveShow view;
    view.resize(1000, 600);
    // The view is never shown here, and Qt holds back the resize event of a hidden widget until it
    // is shown. Attaching the record after resize() is what applies the layout to the panes.
    view.SetComtradeFile(record.get());
    QCOMPARE(view.m_waveHeight, 550);
    QCOMPARE(view.AnalogueShow()->geometry(), QRect(303, 0, 697, 550));
    QCOMPARE(view.DigitalShow()->height(), 0);
    QCOMPARE(view.DgtNameShow()->height(), 0);

    // Without a record the status area counts as shown.
    CWaveShow unbound;
    // With neither a record nor a shown window nothing has triggered a layout yet, so CalcLayout()
    // is called directly. It fills in the fields, which is all that is compared.
    unbound.resize(1000, 600);
    unbound.CalcLayout();
    QCOMPARE(unbound.m_waveHeight, 412);
}

void TestCWaveShow::nameWidthSharedThroughEnvironment()
{
    auto first = Fixture::Record({QStringLiteral("Ua")});
    auto second = Fixture::Record({QStringLiteral("Ub")});
    CWaveShow one;
    CWaveShow two;
    one.SetComtradeFile(first.get());
    two.SetComtradeFile(second.get());
    one.resize(1000, 600);
    two.resize(900, 500);
    two.show();
    QVERIFY(QTest::qWaitForWindowExposed(&two));

    // The first window gets a wider name column...
    one.m_nameWidth = 350;
    one.ApplyLayout();
    QCOMPARE(one.AnaAxisShow()->width(), 350);
    QCOMPARE(CWaveToolEnv::GetInstance()->m_leftMargin, 350);
    // ...and the second takes it at its next resize.
    two.resize(950, 500);
    // The window system may deliver the resize later, so the check is retried. The width has to
    // differ from the earlier 900, or no resize event would arrive. The analogue pane then starts
    // at 350 + 3 = 353.
    QTRY_COMPARE(two.AnaAxisShow()->width(), 350);
    QCOMPARE(two.AnalogueShow()->x(), 353);
}

void TestCWaveShow::updateShowRepaintsOnlyThatPart_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<QVector<int>>("painted"); // counts by pane, in Panes() order
    QTest::newRow("0 whole view") << 0 << QVector<int>{1, 1, 1, 1, 1, 1};
    QTest::newRow("1 axis column") << 1 << QVector<int>{1, 0, 0, 0, 0, 0};
    QTest::newRow("2 analogue waveforms") << 2 << QVector<int>{0, 1, 0, 0, 0, 0};
    QTest::newRow("3 status names") << 3 << QVector<int>{0, 0, 1, 0, 0, 0};
    QTest::newRow("4 status waveforms") << 4 << QVector<int>{0, 0, 0, 1, 0, 0};
    QTest::newRow("5 time ruler") << 5 << QVector<int>{0, 0, 0, 0, 1, 0};
    // Part 6 paints nothing but is still a valid request: updateShowKeepsEnvironmentInStep() uses
    // it to copy the zooms to the environment without a repaint.
    QTest::newRow("6 nothing") << 6 << QVector<int>{0, 0, 0, 0, 0, 0};
    QTest::newRow("7 cursor-line strip") << 7 << QVector<int>{0, 0, 0, 0, 0, 1};
    QTest::newRow("8 unknown") << 8 << QVector<int>{0, 0, 0, 0, 0, 0};
    QTest::newRow("-1 unknown") << -1 << QVector<int>{0, 0, 0, 0, 0, 0};
}

void TestCWaveShow::updateShowRepaintsOnlyThatPart()
{
    QFETCH(int, part);
    QFETCH(QVector<int>, painted);
    auto record = Fixture::Record({QStringLiteral("Ua"), QStringLiteral("Ub")}, {true, true});
    // Mode 0 keeps the status panes on screen. A pane of height 0 receives no paint events, so
    // rows 3 and 4 could not count anything.
    record->m_showAttr.m_dgtAreaMode = 0;
    CWaveShow view;
    view.SetComtradeFile(record.get());
    view.resize(1000, 600);
    PaintCounter counter;
    const QList<QWidget*> panes = Panes(view);
    for (QWidget* pane : panes)
        counter.watch(pane);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Showing the window causes paints of its own. They must be finished and the counters cleared
    // before the requests, or they would be counted as results of UpdateShow().
    Settle();
    counter.reset();

    // Requests are scheduled: nothing is painted before the event loop runs,
    // and two requests in one handler give one paint.
    view.UpdateShow(part);
    // The second argument must not force an immediate paint either, since every counter is still
    // expected to be 0 right after this call.
    view.UpdateShow(part, true);
    for (QWidget* pane : panes)
        QCOMPARE(counter.count(pane), 0);
    Settle();
    for (int i = 0; i < panes.size(); ++i)
        QCOMPARE(counter.count(panes.at(i)), painted.at(i));
}

void TestCWaveShow::updateShowKeepsEnvironmentInStep()
{
    auto record = Fixture::Record({QStringLiteral("Ua")});
    CWaveShow view;
    view.resize(1000, 600);
    view.SetComtradeFile(record.get());
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();

    // Three different values, none equal to the 1.0 set in init(), so a zoom copied to the wrong
    // field or not copied at all shows up.
    record->m_showAttr.m_zoomX = 4.0;
    record->m_showAttr.m_anaZoom = 2.5;
    record->m_showAttr.m_dgtZoom = 0.5;
    view.UpdateShow(6);
    QCOMPARE(env->m_zoomX, 4.0);
    QCOMPARE(env->m_waveZoomY, 2.5);
    QCOMPARE(env->m_tagsZoomY, 0.5);
    // The margin comes from the view's own m_nameWidth, which has not changed yet, so it stays at
    // 300.
    QCOMPARE(env->m_leftMargin, 300);

    // The view's name width goes to the environment too.
    view.m_nameWidth = 280;
    view.UpdateShow(1);
    QCOMPARE(env->m_leftMargin, 280);
}

void TestCWaveShow::hitTestAnaName_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("expectedDigital");
    QTest::addColumn<bool>("repainted");
    // Group 0 holds Ua, Ub, Uc in a 60-pixel band (rows at 3, 21, 39, each
    // 18 high); group 1 holds In (band from 60, row at 81). The analogue
    // selection starts at 2 and the status selection at 1.
    QTest::newRow("second row") << 0 << 30 << 1 << -1 << true;
    QTest::newRow("offset added") << 40 << -10 << 1 << -1 << true;
    QTest::newRow("scrolled to the second band") << 60 << 30 << 3 << -1 << true;
    // 21 is both the end of row 0 and the start of row 1. Both edges are exclusive, so no row
    // matches and the previous selection, 2, is returned and kept.
    QTest::newRow("row border selects neither") << 0 << 21 << 2 << -1 << true;
    QTest::newRow("below every band") << 0 << 300 << 2 << -1 << true;
}

void TestCWaveShow::hitTestAnaName()
{
    QFETCH(int, offset);
    QFETCH(int, y);
    QFETCH(int, expectedDigital);
    QFETCH(bool, repainted);
    auto record = Fixture::Record({QStringLiteral("Ua"), QStringLiteral("Ub"),
                                   QStringLiteral("Uc"), QStringLiteral("In")},
                                  {true, true});
    CWaveShowAttr& attr = record->m_showAttr;
    attr.m_leftMargin = 300;
    // Channels left alone get a band each, as in scrollRangesFollowContent(). Here three share
    // band 0: their rows fill 54 of 60 pixels, so they start at (60 - 54) / 2 = 3. The single row
    // of band 1 is centred the same way, at 60 + (60 - 18) / 2 = 81.
    attr.m_anaGroup[1] = 0;
    attr.m_anaGroup[2] = 0;
    attr.m_anaGroup[3] = 1;
    attr.m_selAnalog = 2;
    attr.m_selDigital = 1;
    CWaveShow view;
    view.SetComtradeFile(record.get());
    view.resize(1000, 600);
    PaintCounter counter;
    counter.watch(view.AnaAxisShow());
    counter.watch(view.DgtNameShow());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    Settle();
    counter.reset();

    // QTEST looks up the expected column by name, which is why it is not fetched above. The
    // returned channel and the stored selection must both match it.
    QTEST(view.HitTestAnaName(offset, y), "expected");
    QTEST(attr.m_selAnalog, "expected");
    QCOMPARE(view.GetSelAnaChannel(), attr.m_selAnalog);
    // A kept analogue selection is still a channel, so the status
    // selection is cleared all the same.
    QCOMPARE(attr.m_selDigital, expectedDigital);
    Settle();
    // Both name columns repaint once, since one gains the highlight while the other loses it.
    QCOMPARE(counter.count(view.AnaAxisShow()), repainted ? 1 : 0);
    QCOMPARE(counter.count(view.DgtNameShow()), repainted ? 1 : 0);
}

void TestCWaveShow::hitTestDgtName()
{
    // Three status channels, rows of 20 pixels in mode 0.
    auto record = Fixture::Record({QStringLiteral("Ua")}, {true, false, true});
    CWaveShowAttr& attr = record->m_showAttr;
    attr.m_dgtAreaMode = 0;
    // Start from a selected analogue channel, so that the change to -1 after a status hit can be
    // seen.
    attr.m_selAnalog = 0;
    CWaveShow view;
    view.SetComtradeFile(record.get());
    view.resize(1000, 600);
    PaintCounter counter;
    counter.watch(view.AnaAxisShow());
    counter.watch(view.DgtNameShow());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    Settle();
    counter.reset();

    // 20 + 15 = 35 lies in the second 20-pixel row, channel 1. A hit on a status channel clears
    // the analogue selection.
    QCOMPARE(view.HitTestDgtName(20, 15), 1);
    QCOMPARE(attr.m_selDigital, 1);
    QCOMPARE(attr.m_selAnalog, -1);
    Settle();
    QCOMPARE(counter.count(view.AnaAxisShow()), 1);
    QCOMPARE(counter.count(view.DgtNameShow()), 1);

    // Below the last row: nothing selected and nothing repainted.
    counter.reset();
    // Set again because the hit above cleared it. Three rows end at 60, so 61 is a miss: the
    // status selection becomes -1, unlike a miss in the analogue names, and the analogue selection
    // is left alone.
    attr.m_selAnalog = 0;
    QCOMPARE(view.HitTestDgtName(0, 61), -1);
    QCOMPARE(view.GetSelDgtChannel(), -1);
    QCOMPARE(attr.m_selAnalog, 0);
    Settle();
    QCOMPARE(counter.count(view.AnaAxisShow()), 0);
    QCOMPARE(counter.count(view.DgtNameShow()), 0);

    // Operated-only mode skips the channel that never operated.
    attr.m_dgtAreaMode = 1;
    // Only channels 0 and 2 operated, so they fill rows 0 and 1. Position 25 is in row 1, and the
    // result is the channel index 2, not the row number.
    QCOMPARE(view.HitTestDgtName(0, 25), 2);
}

void TestCWaveShow::withoutRecord()
{
    CWaveShow view;
    view.resize(1000, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QCOMPARE(view.GetSelAnaChannel(), -1);
    QCOMPARE(view.GetSelDgtChannel(), -1);
    QCOMPARE(view.GetCurPos(), 0);
    QCOMPARE(view.HitTestAnaName(0, 10), -1);
    QCOMPARE(view.HitTestDgtName(0, 10), -1);
    // Covers every part code and one unknown value on either side; none may need a record.
    for (int part = -1; part <= 8; ++part)
        view.UpdateShow(part);
    QSignalSpy status(&view, &CWaveShow::StatusEmited);
    view.OnMoveStepLeft();
    view.OnMoveStepRight();
    QCOMPARE(status.count(), 0);
    view.ResetScroll();
    Settle();

    // The panes paint their backgrounds only.
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    const QImage analogue = view.AnalogueShow()->grab().toImage();
    // Each sampled point has to lie inside its pane: the status panes are 135 high and the bottom
    // ones 49, hence the small y values used for them.
    QCOMPARE(analogue.pixelColor(100, 100), env->m_waveBackColor);
    const QImage axis = view.AnaAxisShow()->grab().toImage();
    QCOMPARE(axis.pixelColor(150, 200), env->m_nameBackColor);
    const QImage names = view.DgtNameShow()->grab().toImage();
    QCOMPARE(names.pixelColor(150, 60), env->m_nameBackColor);
    const QImage digital = view.DigitalShow()->grab().toImage();
    QCOMPARE(digital.pixelColor(100, 60), env->m_waveBackColor);
    const QImage ruler = view.TimeAxisShow()->grab().toImage();
    QCOMPARE(ruler.pixelColor(100, 10), env->m_timeBackColor);
    const QImage strip = view.LineStatusShow()->grab().toImage();
    QCOMPARE(strip.pixelColor(150, 24), env->m_statusBackColor);
}

void TestCWaveShow::scrollOffsetsKeptInStep()
{
    // 2000 samples make the time axis far wider than the pane, so its scroll bar can reach the 300
    // set further down. With a short record setValue() would clamp it.
    auto record = Fixture::Record({QStringLiteral("Ua")}, {true}, 2000);
    CWaveShow view;
    view.resize(1000, 600);
    view.SetComtradeFile(record.get());

    // Each setter moves a pair of panes: the waveforms and the names beside them must show the
    // same rows, and the time offset must be the same in the ruler and both waveform panes.
    view.SetAnaVScroll(40);
    QCOMPARE(view.AnalogueShow()->VScrollPos(), 40);
    QCOMPARE(view.AnaAxisShow()->ScrollPos(), 40);
    view.SetDgtVScroll(25);
    QCOMPARE(view.DigitalShow()->VScrollPos(), 25);
    QCOMPARE(view.DgtNameShow()->ScrollPos(), 25);
    view.SetScrollPos(70);
    QCOMPARE(view.TimeAxisShow()->ScrollPos(), 70);
    QCOMPARE(view.AnalogueShow()->HScrollPos(), 70);
    QCOMPARE(view.DigitalShow()->HScrollPos(), 70);
    // Vertical and horizontal offsets stay apart.
    QCOMPARE(view.AnalogueShow()->VScrollPos(), 40);
    QCOMPARE(view.DigitalShow()->VScrollPos(), 25);

    // The panes' scroll bars reach the view, which moves both panes.
    view.TimeAxisShow()->ScrollBar()->setValue(300);
    QCOMPARE(view.AnalogueShow()->HScrollPos(), 300);
    QCOMPARE(view.DigitalShow()->HScrollPos(), 300);
    QCOMPARE(view.TimeAxisShow()->ScrollPos(), 300);

    view.ResetScroll();
    QCOMPARE(view.TimeAxisShow()->ScrollPos(), 0);
    QCOMPARE(view.AnalogueShow()->HScrollPos(), 0);
    QCOMPARE(view.AnalogueShow()->VScrollPos(), 0);
    QCOMPARE(view.AnaAxisShow()->ScrollPos(), 0);
    QCOMPARE(view.DigitalShow()->VScrollPos(), 0);
    QCOMPARE(view.DgtNameShow()->ScrollPos(), 0);
    // The scroll bar itself has to return to 0 too, or it would disagree with the panes after a
    // reset.
    QCOMPARE(view.TimeAxisShow()->ScrollBar()->value(), 0);
}

void TestCWaveShow::scrollRangesFollowContent()
{
    QStringList names;
    for (int i = 0; i < 10; ++i)
        names << QStringLiteral("U%1").arg(i);
    auto record = Fixture::Record(names, QVector<bool>(10, true), 2000);
    record->m_showAttr.m_dgtAreaMode = 0;
    CWaveShow view;
    view.resize(1000, 600);
    view.SetComtradeFile(record.get());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // Ten bands of 60 over a 412-pixel pane; ten rows of 20 over 135 pixels;
    // 2000 samples x 2 pixels over a 697-pixel ruler, plus 50.
    QCOMPARE(view.AnalogueShow()->ScrollBar()->maximum(), 10 * 60 - 412);
    QCOMPARE(view.DigitalShow()->ScrollBar()->maximum(), 10 * 20 - 135);
    QCOMPARE(view.TimeAxisShow()->ScrollBar()->maximum(), 2000 * 2 - 697 + 50);

    // The analogue scroll bar moves the pane and the axis column together.
    view.AnalogueShow()->ScrollBar()->setValue(100);
    QCOMPARE(view.AnalogueShow()->VScrollPos(), 100);
    QCOMPARE(view.AnaAxisShow()->ScrollPos(), 100);
    view.DigitalShow()->ScrollBar()->setValue(30);
    QCOMPARE(view.DigitalShow()->VScrollPos(), 30);
    QCOMPARE(view.DgtNameShow()->ScrollPos(), 30);
}

void TestCWaveShow::stepActionsMoveLineC()
{
    auto record = Fixture::Record({QStringLiteral("Ua")}, {}, 100);
    CWaveShowAttr& attr = record->m_showAttr;
    // The fraction shows that a step adds or subtracts exactly one sample and keeps the rest, 5.1
    // to 4.1, while the time is taken from the whole sample: -20 + 4 = -16 ms.
    attr.m_lineCSample = 5.1;
    CWaveShow view;
    view.resize(1000, 600);
    view.SetComtradeFile(record.get());
    QSignalSpy status(&view, &CWaveShow::StatusEmited);
    QSignalSpy lineC(record.get(), &CComtradeFile::LineCChanged);

    QCOMPARE(view.MoveLeftAction()->shortcut(), QKeySequence(Qt::Key_Left));
    QCOMPARE(view.MoveRightAction()->shortcut(), QKeySequence(Qt::Key_Right));

    // 1000 Hz from -20 ms: sample n lies at -20 + n ms.
    view.MoveLeftAction()->trigger();
    QCOMPARE(attr.m_lineCSample, 4.1);
    QCOMPARE(attr.m_lineCTime, -20.0 + 4);
    QCOMPARE(view.GetCurPos(), 4);
    QCOMPARE(status.count(), 1);
    QCOMPARE(lineC.count(), 1);

    // One step through the action and one through the slot, which must behave alike: 4.1 to 5.1 to
    // 6.1.
    view.MoveRightAction()->trigger();
    view.OnMoveStepRight();
    QCOMPARE(attr.m_lineCSample, 6.1);
    QCOMPARE(attr.m_lineCTime, -20.0 + 6);

    // Not before sample 0, not beyond the last.
    attr.m_lineCSample = 0.1;
    view.OnMoveStepLeft();
    QCOMPARE(attr.m_lineCSample, 0.0);
    QCOMPARE(attr.m_lineCTime, -20.0);
    attr.m_lineCSample = 99.1;
    view.OnMoveStepRight();
    QCOMPARE(attr.m_lineCSample, 99.0);
    QCOMPARE(attr.m_lineCTime, -20.0 + 99);
    // Two steps left and three right, one signal each; the two that were cut short at the ends
    // count as well.
    QCOMPARE(status.count(), 5);
}

// The class carries Q_OBJECT inside a .cpp file, so the moc output has to be included here, after
// the full class definition, for its signals and slots to link.
QUILL_TEST_MAIN(TestCWaveShow)
#include "tst_cwaveshow.moc"
