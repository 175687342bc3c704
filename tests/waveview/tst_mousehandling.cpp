/*
 * Drives a shown wave view with synthetic mouse events and checks the layout, zoom, scroll
 * positions, cursors and rubber bands that result. Make builds a record, attaches it to a view and
 * shows it; the press, drag, hover and release helpers then go through Send, and the tests read
 * the outcome from the view's fields and the record's m_showAttr. Positions belong to the widget
 * that a helper is given, so the same point means different view coordinates for a pane and for
 * the view. The CWaveToolEnv singleton outlives the single tests, which is why init resets it.
 */
#include <QApplication>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "canalogueshow.h"
#include "cdigitalshow.h"
#include "ctimeaxisshow.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"
#include "quilltest.h"
#include "waveviewfixture.h"

// Mouse routing, mouse modes, bar drags, rectangle zoom and the selection
// rubber band of the wave view. A 1000 x 600 view with a 300-pixel name
// column: T = 550, the status area starts at S0 = 412, the analogue
// waveforms are (303, 0, 697, 412) and the time ruler (303, 551, 697, 49).
class TestMouseHandling : public QObject
{
    Q_OBJECT
private slots:
    void init();
    // QtTest pairs a slot with the slot of the same name plus _data and runs it once for each row,
    // so the two names must be changed together.
    void cursorsOfTheMouseModes_data();
    void cursorsOfTheMouseModes();
    void normalModePassesPressesToThePanes();
    void rectangleModeKeepsPanesOut();
    void rectangleZoom_data();
    void rectangleZoom();
    void rectangleZoomScrollsToTheMiddle();
    void rightReleaseEndsRectangleMode();
    void horizontalBarDrag_data();
    void horizontalBarDrag();
    void splitKeptOnResize();
    void pressInBottomRowsOfAnaloguePaneGrabsBar();
    void moveWithoutButtonDropsDrag();
    void bandZoomModes();
    void verticalBarDrag_data();
    void verticalBarDrag();
    void hoverCursors_data();
    void hoverCursors();
    void selectionRubberBand();
    void withoutRecordNothingHappens();
    void lineSliderMove();

private:
    // The view is given a raw pointer to the record. Members are destroyed in reverse order, so
    // with the record declared first the view goes away while its record still exists; swapping
    // the two would leave the view with a dangling pointer during its destruction.
    struct Setup
    {
        std::unique_ptr<CComtradeFile> record;
        std::unique_ptr<CWaveShow> view;
    };
    static Setup Make(int analogs = 2);
    // Sends a mouse event to the widget as the window system would, so that
    // an event left unaccepted travels on to the parents.
    static void Send(QWidget* widget, QEvent::Type type, const QPoint& pos,
                     Qt::MouseButton button, Qt::MouseButtons buttons);
    // The pressed button goes in twice, as the cause of the event and as part of the held buttons,
    // which is how Qt reports a real press.
    static void Press(QWidget* w, const QPoint& p, Qt::MouseButton b = Qt::LeftButton)
    {
        Send(w, QEvent::MouseButtonPress, p, b, b);
    }
    // A move has no causing button; the left button appears only in the held buttons, and that is
    // what tells a drag from a hover.
    static void Drag(QWidget* w, const QPoint& p) { Send(w, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
    // Qt drops a move with no button held unless the receiving widget has mouse tracking on, so
    // tests that hover also depend on the view having it enabled.
    static void Hover(QWidget* w, const QPoint& p) { Send(w, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
    // The released button is no longer among the held ones, so code that handles a release has to
    // look at button() and not at buttons().
    static void Release(QWidget* w, const QPoint& p, Qt::MouseButton b = Qt::LeftButton)
    {
        Send(w, QEvent::MouseButtonRelease, p, b, Qt::NoButton);
    }
};

// QtTest calls this before each test function and each data row. Some tests change the singleton,
// for example verticalBarDrag leaves the dragged width in m_leftMargin, and the expected positions
// in the others hold only for a margin of 300.
void TestMouseHandling::init()
{
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_leftMargin = 300;
    env->m_zoomX = 1.0;
    env->m_waveZoomY = 1.0;
    env->m_tagsZoomY = 1.0;
    env->m_showCompLine = false;
}

// The geometry quoted in the tests needs this exact size and the margin set in init. The default
// of two analogue channels is enough except where vertical scrolling is checked.
TestMouseHandling::Setup TestMouseHandling::Make(int analogs)
{
    QStringList names;
    for (int i = 0; i < analogs; ++i)
        names << QStringLiteral("U%1").arg(i);
    Setup s;
    s.record = Fixture::Record(names, {true}, 1000);
    s.record->m_showAttr.m_dgtAreaMode = 0;
    s.view = std::make_unique<CWaveShow>();
    // Qt holds back the resize event of a hidden widget until it is shown, so the final layout can
    // be relied on only after show().
    s.view->resize(1000, 600);
    s.view->SetComtradeFile(s.record.get());
    s.view->show();
    // A view that is not exposed only gives a warning here; the test goes on and may then fail on
    // its own comparisons.
    if (!QTest::qWaitForWindowExposed(s.view.get()))
        qWarning("view not exposed");
    return s;
}

// The call is synchronous: when it returns, the widget and any parents that the event travelled on
// to have handled it, so the tests can check results at once. It must go through QApplication,
// because calling the widget's handler directly would skip that propagation.
void TestMouseHandling::Send(QWidget* widget, QEvent::Type type, const QPoint& pos,
                             Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void TestMouseHandling::cursorsOfTheMouseModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("picture");
    QTest::newRow("band zoom in") << 0 << true;
    QTest::newRow("band zoom out") << 1 << true;
    QTest::newRow("rectangle zoom") << 2 << true;
    QTest::newRow("normal") << 3 << false;
    QTest::newRow("other values behave as normal") << 7 << false;
}

// The mode is stored as given, even an unknown one such as 7, which reads back as 7 and yet shows
// the normal arrow.
void TestMouseHandling::cursorsOfTheMouseModes()
{
    QFETCH(int, mode);
    QFETCH(bool, picture);
    Setup s = Make();
    s.view->SetMouseMode(mode);
    QCOMPARE(s.view->MouseMode(), mode);
    const QCursor pane = s.view->AnalogueShow()->cursor();
    if (picture) {
        // Qt reports BitmapCursor for a cursor made from a picture.
        QCOMPARE(pane.shape(), Qt::BitmapCursor);
        QVERIFY(!pane.pixmap().isNull());
        // The hot spot is in the middle of the picture.
        QCOMPARE(pane.hotSpot(), QPoint(pane.pixmap().width() / 2, pane.pixmap().height() / 2));
        // Equal cache keys mean that the view and the pane share the same pixmap, not merely two
        // that look alike.
        QCOMPARE(s.view->cursor().pixmap().cacheKey(), pane.pixmap().cacheKey());
    } else {
        QCOMPARE(pane.shape(), Qt::ArrowCursor);
    }
}

void TestMouseHandling::normalModePassesPressesToThePanes()
{
    Setup s = Make();
    CWaveShowAttr& attr = s.record->m_showAttr;
    attr.m_lineCSample = 0.0;
    QSignalSpy status(s.view.get(), &CWaveShow::StatusEmited);
    // The time ruler moves Line C on a left press.
    Press(s.view->TimeAxisShow(), QPoint(200, 10));
    // At zoom 1 a sample takes two pixels, so x 200 lies near sample 100; the loose bound only
    // proves that the line left 0.
    QVERIFY(attr.m_lineCSample > 50.0);
    QVERIFY(status.count() >= 1);
    Release(s.view->TimeAxisShow(), QPoint(200, 10));
    QCOMPARE(s.view->MouseMode(), 3);
    QVERIFY(!s.view->RubberBand() || !s.view->RubberBand()->isVisible());
}

void TestMouseHandling::rectangleModeKeepsPanesOut()
{
    Setup s = Make();
    CWaveShowAttr& attr = s.record->m_showAttr;
    attr.m_lineCSample = 0.0;
    s.view->SetMouseMode(2);
    Press(s.view->TimeAxisShow(), QPoint(200, 10));
    // The ruler did not see the press; the view started the rectangle at
    // the press in its own coordinates.
    QCOMPARE(attr.m_lineCSample, 0.0);
    QVERIFY(s.view->RubberBand());
    QVERIFY(s.view->RubberBand()->isVisible());
    // The ruler's origin is (303, 551) in the view, so its point (200, 10) becomes (503, 561).
    QCOMPARE(s.view->RubberBand()->geometry().topLeft(), QPoint(503, 561));
    Drag(s.view->TimeAxisShow(), QPoint(250, 20));
    // QRect built from two points includes both corners, so this band is 51 x 11 pixels, not 50 x
    // 10.
    QCOMPARE(s.view->RubberBand()->geometry(), QRect(QPoint(503, 561), QPoint(553, 571)));
}

void TestMouseHandling::rectangleZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("x1"); // analogue pane coordinates
    QTest::addColumn<int>("x2");
    QTest::addColumn<int>("y1");
    QTest::addColumn<int>("y2");
    QTest::addColumn<double>("expectedZoom");
    QTest::addColumn<double>("expectedAna");
    // The pane is 697 x 412.
    QTest::newRow("half width at 1 gives 2") << 1.0 << 100 << 448 << 0 << 206 << 2.0 << 2.0;
    // The raw factor is 697 / 279, about 2.5, and the expected zoom is the step 2 below it.
    QTest::newRow("0.4 width at 1 gives 2") << 1.0 << 100 << 379 << 0 << 412 << 2.0 << 1.0;
    QTest::newRow("full width at 1/2 gives 1/2") << 0.5 << 0 << 697 << 0 << 412 << 0.5 << 1.0;
    // Here 0.5 x 697 / 558 is about 0.62, yet the expected zoom is 1: below 1 the result goes to
    // the larger step, not the smaller.
    QTest::newRow("0.8 width at 1/2 gives 1") << 0.5 << 50 << 608 << 0 << 412 << 1.0 << 1.0;
    // The rectangle has neither width nor height to divide by, so the view has to end at fixed
    // values instead of an infinite zoom.
    QTest::newRow("a click gives 1/32 and 20") << 1.0 << 300 << 300 << 100 << 100 << 1.0 / 32.0
                                               << 20.0;
}

void TestMouseHandling::rectangleZoom()
{
    QFETCH(double, zoom);
    QFETCH(int, x1);
    QFETCH(int, x2);
    QFETCH(int, y1);
    QFETCH(int, y2);
    QFETCH(double, expectedZoom);
    QFETCH(double, expectedAna);
    Setup s = Make();
    // The new factor builds on the zoom already in force, so it has to be set before the rectangle
    // is drawn.
    s.record->m_showAttr.m_zoomX = zoom;
    QSignalSpy zoomed(s.view.get(), &CWaveShow::ZoomSelected);
    s.view->SetMouseMode(2);
    QWidget* pane = s.view->AnalogueShow();
    Press(pane, QPoint(x1, y1));
    Drag(pane, QPoint((x1 + x2) / 2, (y1 + y2) / 2));
    Drag(pane, QPoint(x2, y2));
    Release(pane, QPoint(x2, y2));
    // One rectangle gives exactly one signal, however many moves it took, and the view then falls
    // back to normal mode by itself.
    QCOMPARE(zoomed.count(), 1);
    QCOMPARE(s.record->m_showAttr.m_zoomX, expectedZoom);
    QCOMPARE(s.record->m_showAttr.m_anaZoom, expectedAna);
    QCOMPARE(s.view->MouseMode(), 3);
    QVERIFY(!s.view->RubberBand()->isVisible());
}

void TestMouseHandling::rectangleZoomScrollsToTheMiddle()
{
    // Six 60-pixel bands at factor 4 (1440 pixels) scroll far enough.
    Setup s = Make(6);
    s.view->SetMouseMode(2);
    QWidget* pane = s.view->AnalogueShow();
    // View x 403 .. 751, middle 577: record x 277, sample 138.5, taken as 138;
    // at zoom 2 it lies at 138 x 4 = 552, less half the pane (348): 204.
    // Analogue zoom 412 / 103 = 4; middle y 154: (0 + 154) x 4 - 206 = 410.
    Press(pane, QPoint(100, 103));
    Drag(pane, QPoint(448, 206));
    Release(pane, QPoint(448, 206));
    QCOMPARE(s.record->m_showAttr.m_zoomX, 2.0);
    QCOMPARE(s.record->m_showAttr.m_anaZoom, 4.0);
    // The ruler and the waveforms must get the same offset, or the time marks would no longer
    // stand under their samples.
    QCOMPARE(s.view->TimeAxisShow()->ScrollPos(), 204);
    QCOMPARE(s.view->AnalogueShow()->HScrollPos(), 204);
    QCOMPARE(s.view->AnalogueShow()->VScrollPos(), 410);
}

void TestMouseHandling::rightReleaseEndsRectangleMode()
{
    Setup s = Make();
    s.view->SetMouseMode(2);
    Press(s.view->DigitalShow(), QPoint(30, 20));
    QVERIFY(s.view->RubberBand()->isVisible());
    Release(s.view->DigitalShow(), QPoint(60, 40), Qt::RightButton);
    QCOMPARE(s.view->MouseMode(), 3);
    QVERIFY(!s.view->RubberBand()->isVisible());
    // No zoom happened, and a later left release zooms nothing.
    Release(s.view->DigitalShow(), QPoint(60, 40));
    QCOMPARE(s.record->m_showAttr.m_zoomX, 1.0);
    QCOMPARE(s.record->m_showAttr.m_anaZoom, 1.0);
}

void TestMouseHandling::horizontalBarDrag_data()
{
    QTest::addColumn<int>("pressY");
    QTest::addColumn<int>("dragY");
    QTest::addColumn<int>("statusTop");
    // The status area starts 2 pixels below the drop row, the thickness of the drawn band: 300
    // gives 302.
    QTest::newRow("on the bar") << 412 << 300 << 302;
    QTest::newRow("3 pixels above it") << 409 << 200 << 202;
    // The result is limited to 0 .. T: -50 ends at 0 and 700 at 550, so neither area gets a
    // negative height.
    QTest::newRow("above the view") << 413 << -50 << 0;
    QTest::newRow("below T") << 414 << 700 << 550;
}

void TestMouseHandling::horizontalBarDrag()
{
    QFETCH(int, pressY);
    QFETCH(int, dragY);
    QFETCH(int, statusTop);
    Setup s = Make();
    CWaveShow* view = s.view.get();
    Press(view, QPoint(500, pressY));
    QVERIFY(view->HSplitBand() && view->HSplitBand()->isVisible());
    QCOMPARE(view->cursor().shape(), Qt::SplitVCursor);
    Drag(view, QPoint(500, dragY));
    // The band follows the pointer without limits, even to row -50 or 700; the limits apply on
    // release.
    QCOMPARE(view->HSplitBand()->geometry(), QRect(0, dragY, 1000, 2));
    Release(view, QPoint(500, dragY));

    QVERIFY(!view->HSplitBand()->isVisible());
    QCOMPARE(view->m_tagsTop, statusTop);
    QCOMPARE(view->m_waveHeight, statusTop);
    QCOMPARE(view->m_tagsHeight, 550 - statusTop);
    QCOMPARE(view->m_timeHeight, 599 - 550);
    // The share of the waveforms is kept as a float, for example 302 / 550, about 0.549; the
    // expected value is computed in float too, so that both sides round alike.
    QCOMPARE(view->m_waveRatio, float(statusTop) / float(550));
    QCOMPARE(view->AnalogueShow()->height(), statusTop);
    QCOMPARE(view->cursor().shape(), Qt::ArrowCursor);
}

void TestMouseHandling::splitKeptOnResize()
{
    Setup s = Make();
    CWaveShow* view = s.view.get();
    Press(view, QPoint(500, 412));
    Drag(view, QPoint(500, 273));
    Release(view, QPoint(500, 273));
    QCOMPARE(view->m_tagsTop, 275);
    view->resize(1000, 800);
    // The time strip starts 50 pixels above the bottom, 800 - 50 = 750. The comparison is retried
    // because the resize may take a while to arrive.
    QTRY_COMPARE(view->m_timeTop, 750);
    // The drop at 273 put the split at 275, half of 550, so the new height is 750 x 0.5 = 375.
    QCOMPARE(view->m_waveHeight, int(750 * (275.0f / 550.0f)));
}

void TestMouseHandling::pressInBottomRowsOfAnaloguePaneGrabsBar()
{
    Setup s = Make();
    s.record->m_showAttr.m_lineCSample = 0.0;
    // Pane row 410 is view row 410, within 3 pixels above the bar at 412:
    // the pane moves Line C there and the view starts the bar drag.
    Press(s.view->AnalogueShow(), QPoint(200, 410));
    QVERIFY(s.record->m_showAttr.m_lineCSample > 50.0);
    QVERIFY(s.view->HSplitBand() && s.view->HSplitBand()->isVisible());
    // The moves and the release also go to the pane and reach the view only because the pane
    // leaves them unaccepted.
    Drag(s.view->AnalogueShow(), QPoint(200, 300));
    Release(s.view->AnalogueShow(), QPoint(200, 300));
    QCOMPARE(s.view->m_tagsTop, 302);
}

void TestMouseHandling::moveWithoutButtonDropsDrag()
{
    Setup s = Make();
    CWaveShow* view = s.view.get();
    Press(view, QPoint(500, 412));
    Drag(view, QPoint(500, 300));
    // A move with no button held cancels the drag at once, without applying its position, so the
    // release that follows changes no layout.
    Hover(view, QPoint(500, 250));
    QVERIFY(!view->HSplitBand()->isVisible());
    QCOMPARE(view->cursor().shape(), Qt::ArrowCursor);
    Release(view, QPoint(500, 250));
    QCOMPARE(view->m_tagsTop, 412);

    Press(view, QPoint(301, 100));
    QVERIFY(view->VSplitBand()->isVisible());
    Hover(view, QPoint(200, 100));
    QVERIFY(!view->VSplitBand()->isVisible());
    Release(view, QPoint(200, 100));
    QCOMPARE(view->m_nameWidth, 300);
}

void TestMouseHandling::bandZoomModes()
{
    Setup s = Make();
    CWaveShowAttr& attr = s.record->m_showAttr;
    // The maximum is fixed at 100 so that the scale expected below can be worked out by hand.
    s.record->m_analogMax = {100.0, 100.0};
    attr.m_anaHeight[0] = 60.0;
    attr.m_anaHeight[1] = 60.0;
    attr.m_lineCSample = 0.0;
    // The second band spans 60 .. 120; its name row lies around y 90.
    s.view->SetMouseMode(0);
    Press(s.view->AnalogueShow(), QPoint(200, 90));
    Release(s.view->AnalogueShow(), QPoint(200, 90));
    QCOMPARE(attr.m_selAnalog, 1);
    // One click changes the height by 5 pixels, and the scale follows the new height: 65 x 45 /
    // 100 = 29.25.
    QCOMPARE(attr.m_anaHeight[1], 65.0);
    QCOMPARE(attr.m_anaScale[1], 65.0 * 45.0 / 100.0);
    QCOMPARE(attr.m_anaHeight[0], 60.0);
    QCOMPARE(attr.m_lineCSample, 0.0);
    // Unlike the rectangle zoom, this mode stays on after a click, so several clicks can follow
    // one another.
    QCOMPARE(s.view->MouseMode(), 0);

    s.view->SetMouseMode(1);
    Press(s.view->AnalogueShow(), QPoint(200, 30));
    Release(s.view->AnalogueShow(), QPoint(200, 30));
    QCOMPARE(attr.m_selAnalog, 0);
    QCOMPARE(attr.m_anaHeight[0], 55.0);

    // Another button ends the band zoom.
    Press(s.view->AnalogueShow(), QPoint(200, 30), Qt::RightButton);
    QCOMPARE(s.view->MouseMode(), 3);
    QCOMPARE(attr.m_anaHeight[0], 55.0);
}

void TestMouseHandling::verticalBarDrag_data()
{
    QTest::addColumn<int>("pressX");
    QTest::addColumn<int>("dragX");
    QTest::addColumn<int>("nameWidth");
    QTest::newRow("wider") << 301 << 400 << 400;
    QTest::newRow("from 3 pixels left") << 297 << 150 << 150;
    QTest::newRow("not negative") << 302 << -30 << 0;
    // At least 20 pixels stay to the right of the name column, so 995 is cut to 1000 - 20 = 980.
    QTest::newRow("at most width - 20") << 300 << 995 << 980;
}

void TestMouseHandling::verticalBarDrag()
{
    QFETCH(int, pressX);
    QFETCH(int, dragX);
    QFETCH(int, nameWidth);
    Setup s = Make();
    CWaveShow* view = s.view.get();
    Press(view, QPoint(pressX, 100));
    QVERIFY(view->VSplitBand() && view->VSplitBand()->isVisible());
    QCOMPARE(view->cursor().shape(), Qt::SplitHCursor);
    // On the press the band reaches down to T only; the first move sets it to the full view height
    // of 600.
    QCOMPARE(view->VSplitBand()->geometry(), QRect(pressX, 0, 2, 550));
    Drag(view, QPoint(dragX, 120));
    QCOMPARE(view->VSplitBand()->geometry(), QRect(dragX, 0, 2, 600));
    Release(view, QPoint(dragX, 120));

    QVERIFY(!view->VSplitBand()->isVisible());
    QCOMPARE(view->m_nameWidth, nameWidth);
    // The width is also written to the shared environment, so it outlives this view.
    QCOMPARE(CWaveToolEnv::GetInstance()->m_leftMargin, nameWidth);
    // The bar takes 3 pixels between the name column and the panes: at a width of 400 they start
    // at 403 and are 597 wide.
    QCOMPARE(view->AnalogueShow()->x(), nameWidth + 3);
    QCOMPARE(view->TimeAxisShow()->width(), 1000 - nameWidth - 3);
}

void TestMouseHandling::hoverCursors_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("shape");
    QTest::newRow("on the horizontal bar") << QPoint(600, 413) << int(Qt::SplitVCursor);
    QTest::newRow("on the vertical bar") << QPoint(302, 100) << int(Qt::SplitHCursor);
    QTest::newRow("bar beside the strip") << QPoint(300, 552) << int(Qt::SplitHCursor);
    // Hovering uses a narrower zone than pressing: row 411 shows the arrow, though a press as high
    // as row 409 already takes hold of the bar.
    QTest::newRow("just above the horizontal bar") << QPoint(600, 411) << int(Qt::ArrowCursor);
    QTest::newRow("below the bar's reach") << QPoint(301, 553) << int(Qt::ArrowCursor);
}

void TestMouseHandling::hoverCursors()
{
    QFETCH(QPoint, pos);
    QFETCH(int, shape);
    Setup s = Make();
    // Starts from a cursor that none of the rows expect, so an arrow in the result proves that the
    // view set it.
    s.view->setCursor(Qt::WaitCursor);
    Hover(s.view.get(), pos);
    QCOMPARE(int(s.view->cursor().shape()), shape);
}

void TestMouseHandling::selectionRubberBand()
{
    Setup s = Make();
    CWaveShow* view = s.view.get();
    CWaveShowAttr& attr = s.record->m_showAttr;
    attr.m_lineCSample = 0.0;
    view->BeginSelectionCopy();
    QVERIFY(view->IsSelectionArmed());
    // The time ruler handles the press first (Line C moves), then the view
    // starts the selection; the corner is kept right of the name column and
    // above the time strip.
    Press(view->TimeAxisShow(), QPoint(100, 20));
    QVERIFY(attr.m_lineCSample > 0.0);
    QVERIFY(view->RubberBand()->isVisible());
    Drag(view, QPoint(700, 200));
    // The press lies at (403, 571) in the view and its row is cut to 549. The drag goes upwards,
    // so the band is drawn with the corners put in order.
    QCOMPARE(view->RubberBand()->geometry(), QRect(QPoint(403, 200), QPoint(700, 549)));
    Release(view, QPoint(100, 580));
    QVERIFY(!view->IsSelectionArmed());
    QVERIFY(!view->RubberBand()->isVisible());
    // The corners are kept in the order of press and release, not sorted: here the end lies left
    // of the start. The end comes from the release, with x 100 raised to 300 and y 580 cut to 549.
    QCOMPARE(view->SelectionStart(), QPoint(403, 549));
    QCOMPARE(view->SelectionEnd(), QPoint(300, 549));
    // The next drag is a bar drag again, not a selection.
    Press(view, QPoint(500, 412));
    QVERIFY(view->HSplitBand()->isVisible());
    Release(view, QPoint(500, 412));
}

// The mode can be set without a record, but presses start no band, and the rectangle release does
// not return the view to normal mode.
void TestMouseHandling::withoutRecordNothingHappens()
{
    CWaveShow view;
    view.resize(1000, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.BeginSelectionCopy();
    QVERIFY(!view.IsSelectionArmed());
    view.SetMouseMode(2);
    Press(&view, QPoint(500, 100));
    Release(&view, QPoint(600, 200));
    QVERIFY(!view.RubberBand());
    QCOMPARE(view.MouseMode(), 2);
    view.SetMouseMode(3);
    Press(&view, QPoint(500, view.m_tagsTop));
    QVERIFY(!view.HSplitBand());
    // There is nothing to compare afterwards; the call only has to return without using a record.
    view.OnZoomSelected();
}

void TestMouseHandling::lineSliderMove()
{
    Setup s = Make();
    // 7 is an arbitrary mark that shows whether the slider wrote the field; it may do so only
    // while m_showCompLine is on.
    s.view->AnalogueShow()->m_nCompareY = 7;
    s.view->OnLineSliderMove(120);
    QCOMPARE(s.view->AnalogueShow()->m_nCompareY, 7);
    CWaveToolEnv::GetInstance()->m_showCompLine = true;
    s.view->OnLineSliderMove(120);
    QCOMPARE(s.view->AnalogueShow()->m_nCompareY, 120);
    CWaveToolEnv::GetInstance()->m_showCompLine = false;
}

// The moc include below is needed because the Q_OBJECT class is defined in a .cpp file; without it
// the meta-object that lists the test slots would be missing.
QUILL_TEST_MAIN(TestMouseHandling)
#include "tst_mousehandling.moc"
