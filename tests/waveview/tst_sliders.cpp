/*
 * Checks the vertical slider and the two-handle time slider by calling their mouse and draw
 * methods directly, with no window or event dispatch. A press inside a handle's box starts a drag,
 * moves record the pointer, and a left release ends the drag and emits OnChange. The two differ on
 * the drop: the vertical slider takes the release position and moves itself, while the time slider
 * reports the last recorded drag position and leaves its handle for the receiver to place. Drawing
 * is checked by reading single pixels from an image.
 */
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include "ctimeslider.h"
#include "cverticalslider.h"
#include "quilltest.h"

namespace {

// Only the local position is given; Qt fills the global one from the real cursor, so results
// checked here must not depend on it.
QMouseEvent press(int x, int y, Qt::MouseButton button = Qt::LeftButton)
{
    return QMouseEvent(QEvent::MouseButtonPress, QPointF(x, y), button, button, Qt::NoModifier);
}

// The left button is held by default; pass Qt::NoButton to get a move that must not count as part
// of a drag.
QMouseEvent move(int x, int y, Qt::MouseButtons buttons = Qt::LeftButton)
{
    return QMouseEvent(QEvent::MouseMove, QPointF(x, y), Qt::NoButton, buttons, Qt::NoModifier);
}

QMouseEvent release(int x, int y, Qt::MouseButton button = Qt::LeftButton)
{
    return QMouseEvent(QEvent::MouseButtonRelease, QPointF(x, y), button, Qt::NoButton,
                       Qt::NoModifier);
}

// The background differs from the two edge colours, so a pixel that still has it was not painted
// over.
const QColor kBackground(90, 90, 90);
// This and the next colour repeat the Dark and Light roles that verticalPalette checks; if the
// slider palettes change, the pixel tests need the new values too.
const QColor kDark(172, 168, 153);
const QColor kLight(255, 255, 255);

// The format has no transparency, so a pixel reads back as exactly the colour drawn and can be
// compared for equality.
QImage canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kBackground);
    return img;
}

} // namespace

class TestSliders : public QObject
{
    Q_OBJECT
private slots:
    void verticalPlacesBox();
    void verticalDragAndDrop();
    void verticalPressStartsNoDrag_data();
    void verticalPressStartsNoDrag();
    void verticalMoveNeedsLeftButton();
    void verticalAtZeroShowsLowerHalf();
    void verticalPalette();

    void timeSliderPlacesBoxes();
    void timeSliderOverlapDragsB();
    void timeSliderDropReportsLastDragX_data();
    void timeSliderDropReportsLastDragX();
    void timeSliderPressStartsNoDrag_data();
    void timeSliderPressStartsNoDrag();
    void timeSliderDrawsShownHandles();
    void timeSliderDrawsMovingBox();
};

void TestSliders::verticalPlacesBox()
{
    CVerticalSlider s;
    QCOMPARE(s.Pos(), 0);
    s.SetRect(QRect(100, 0, 17, 200));
    // The box is 16 high and centred on the position, so position 0 puts its top at -8. Its x and
    // width come from the track.
    QCOMPARE(s.BoxRect(), QRect(100, -8, 17, 16)); // re-placed at the stored position
    s.SetPos(50);
    QCOMPARE(s.BoxRect(), QRect(100, 42, 17, 16));
    s.SetRect(QRect(10, 20, 17, 300));
    // The new track top of 20 does not shift the box: the position counts in the coordinates of
    // the surrounding widget, not from the top of the track.
    QCOMPARE(s.BoxRect(), QRect(10, 42, 17, 16));
}

void TestSliders::verticalDragAndDrop()
{
    CVerticalSlider s;
    s.SetRect(QRect(100, 0, 17, 200));
    s.SetPos(50);
    QSignalSpy spy(&s, &CVerticalSlider::OnChange);

    QMouseEvent p = press(108, 45);
    s.MousePress(&p);
    QVERIFY(s.IsDragging());
    QCOMPARE(s.DragY(), 45);
    QMouseEvent m = move(108, 80);
    s.MouseMove(&m);
    QCOMPARE(s.DragY(), 80);
    // Nothing is emitted while dragging; the receiver hears of the change only on the drop.
    QCOMPARE(spy.count(), 0);
    QMouseEvent r = release(108, 90);
    s.MouseRelease(&r);
    QVERIFY(!s.IsDragging());
    QCOMPARE(spy.count(), 1);
    // The value is the release row 90, not the last move at 80, and not corrected for the press at
    // 45, 5 rows above the box centre.
    QCOMPARE(spy.at(0).at(0).toInt(), 90);
    QCOMPARE(s.Pos(), 90);
    QCOMPARE(s.BoxRect(), QRect(100, 82, 17, 16));

    // A second release without a drag emits nothing.
    s.MouseRelease(&r);
    QCOMPARE(spy.count(), 1);
}

void TestSliders::verticalPressStartsNoDrag_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("button");
    QTest::newRow("track below the box") << 108 << 150 << int(Qt::LeftButton);
    // With the position at 50 the box covers rows 42 .. 57, so 41 and 58 are the nearest rows
    // outside it.
    QTest::newRow("just above the box") << 108 << 41 << int(Qt::LeftButton);
    QTest::newRow("just below the box") << 108 << 58 << int(Qt::LeftButton);
    QTest::newRow("left of the track") << 99 << 50 << int(Qt::LeftButton);
    QTest::newRow("right press on the box") << 108 << 50 << int(Qt::RightButton);
    QTest::newRow("middle press on the box") << 108 << 50 << int(Qt::MiddleButton);
}

void TestSliders::verticalPressStartsNoDrag()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, button);
    CVerticalSlider s;
    s.SetRect(QRect(100, 0, 17, 200));
    s.SetPos(50);
    QSignalSpy spy(&s, &CVerticalSlider::OnChange);
    QMouseEvent p = press(x, y, Qt::MouseButton(button));
    s.MousePress(&p);
    QVERIFY(!s.IsDragging());
    QMouseEvent r = release(x, y, Qt::MouseButton(button));
    s.MouseRelease(&r);
    // A left release follows as well, because it would be the one to end a drag that had been
    // started by mistake.
    QMouseEvent rl = release(x, y, Qt::LeftButton);
    s.MouseRelease(&rl);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(s.Pos(), 50);
}

void TestSliders::verticalMoveNeedsLeftButton()
{
    CVerticalSlider s;
    s.SetRect(QRect(100, 0, 17, 200));
    s.SetPos(50);
    QMouseEvent p = press(108, 50);
    s.MousePress(&p);
    QMouseEvent m = move(108, 120, Qt::NoButton);
    s.MouseMove(&m);
    // A move without the button is ignored but does not cancel the drag, which is still running
    // below.
    QCOMPARE(s.DragY(), 50);
    // A right release does not end the drag.
    QSignalSpy spy(&s, &CVerticalSlider::OnChange);
    QMouseEvent rr = release(108, 70, Qt::RightButton);
    s.MouseRelease(&rr);
    QVERIFY(s.IsDragging());
    QCOMPARE(spy.count(), 0);
}

void TestSliders::verticalAtZeroShowsLowerHalf()
{
    CVerticalSlider s;
    s.SetRect(QRect(100, 0, 17, 200));
    QImage img = canvas(200, 200);
    {
        QPainter painter(&img);
        s.Draw(&painter);
    }
    // The raised box spans rows -8 .. 7: its dark bottom edge is row 7, and
    // the row below it shows only the unfilled track.
    for (int x = 101; x < 116; ++x) {
        QCOMPARE(QColor(img.pixel(x, 7)), kDark);
        QCOMPARE(QColor(img.pixel(x, 8)), kBackground);
    }
    // Its light left edge runs from row 0 to row 6 over the track's edge.
    for (int y = 0; y < 7; ++y)
        QCOMPARE(QColor(img.pixel(100, y)), kLight);
    // The letter is drawn in blue inside the visible half.
    bool blue = false;
    for (int y = 0; y < 7; ++y)
        for (int x = 101; x < 116; ++x)
            blue = blue || (QColor(img.pixel(x, y)).blue() > 150 && QColor(img.pixel(x, y)).red() < 100);
    QVERIFY(blue);
}

void TestSliders::verticalPalette()
{
    CVerticalSlider v;
    CTimeSlider t;
    // The colours must be the same in all three groups, or the sliders would change their look
    // when the window loses focus or is disabled.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QCOMPARE(v.Palette().color(g, QPalette::WindowText), QColor(0, 170, 127));
        QCOMPARE(v.Palette().color(g, QPalette::Dark), kDark);
        QCOMPARE(v.Palette().color(g, QPalette::Light), kLight);
        QCOMPARE(v.Palette().color(g, QPalette::Text), QColor(Qt::white));
        QCOMPARE(v.Palette().color(g, QPalette::Base), QColor(Qt::blue));
        QCOMPARE(t.Palette().color(g, QPalette::Text), QColor(Qt::black));
        QCOMPARE(t.Palette().color(g, QPalette::Base), QColor(Qt::white));
        QCOMPARE(t.Palette().color(g, QPalette::Shadow), QColor(113, 111, 100));
        QCOMPARE(t.Palette().color(g, QPalette::LinkVisited), QColor(255, 0, 255));
    }
}

void TestSliders::timeSliderPlacesBoxes()
{
    CTimeSlider s;
    QCOMPARE(s.BoxB(), QRect());
    s.SetRect(QRect(0, 10, 300, 16));
    // Unlike the vertical slider, this one does not re-place its boxes in SetRect, so the
    // rectangle must be set first and the positions after it.
    QCOMPARE(s.BoxB(), QRect()); // boxes move only with SetPosB / SetPosC
    s.SetPosB(50);
    s.SetPosC(200);
    QCOMPARE(s.BoxB(), QRect(42, 10, 16, 16));
    QCOMPARE(s.BoxC(), QRect(192, 10, 16, 16));
    s.SetRect(QRect(0, 40, 300, 20));
    // The box keeps row 10 and height 16 of the old track until SetPosB is called again.
    QCOMPARE(s.BoxB(), QRect(42, 10, 16, 16));
}

void TestSliders::timeSliderOverlapDragsB()
{
    CTimeSlider s;
    s.SetRect(QRect(0, 0, 300, 16));
    s.SetPosB(50); // 42 .. 57
    s.SetPosC(56); // 48 .. 63
    // Column 52 lies in both boxes, and B wins; column 60, pressed later, lies only in C.
    QMouseEvent p = press(52, 8);
    s.MousePress(&p);
    QVERIFY(s.IsDraggingB());
    QVERIFY(!s.IsDraggingC());
    QMouseEvent r = release(52, 8);
    // The first drag has to end here, or B would still count as dragged at the second press.
    s.MouseRelease(&r);
    QMouseEvent pc = press(60, 8);
    s.MousePress(&pc);
    QVERIFY(!s.IsDraggingB());
    QVERIFY(s.IsDraggingC());
}

void TestSliders::timeSliderDropReportsLastDragX_data()
{
    QTest::addColumn<int>("pressX");
    QTest::addColumn<int>("no");
    // The second column is the handle number that OnChange passes first: 1 for B and 2 for C.
    QTest::newRow("handle B") << 50 << 1;
    QTest::newRow("handle C") << 200 << 2;
}

void TestSliders::timeSliderDropReportsLastDragX()
{
    QFETCH(int, pressX);
    QFETCH(int, no);
    CTimeSlider s;
    s.SetRect(QRect(0, 0, 300, 16));
    s.SetPosB(50);
    s.SetPosC(200);
    QSignalSpy spy(&s, &CTimeSlider::OnChange);
    QMouseEvent p = press(pressX, 5);
    s.MousePress(&p);
    QCOMPARE(s.DragX(), pressX);
    QMouseEvent m = move(120, 5);
    s.MouseMove(&m);
    QMouseEvent idle = move(150, 5, Qt::NoButton); // no button held: not recorded
    s.MouseMove(&idle);
    QCOMPARE(s.DragX(), 120);
    QMouseEvent r = release(130, 5);
    s.MouseRelease(&r);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), no);
    // The release at 130 is not used; the receiver gets 120, the last position recorded with the
    // button held.
    QCOMPARE(spy.at(0).at(1).toInt(), 120);
    QVERIFY(!s.IsDraggingB());
    QVERIFY(!s.IsDraggingC());
    // The handle stays until the receiver places it.
    QCOMPARE(s.BoxB(), QRect(42, 0, 16, 16));
    QCOMPARE(s.BoxC(), QRect(192, 0, 16, 16));
}

void TestSliders::timeSliderPressStartsNoDrag_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("button");
    QTest::newRow("track between the boxes") << 120 << int(Qt::LeftButton);
    QTest::newRow("right press on B") << 50 << int(Qt::RightButton);
    QTest::newRow("right press on C") << 200 << int(Qt::RightButton);
    // C's box covers columns 192 .. 207, so 208 is the first one outside.
    QTest::newRow("just right of C") << 208 << int(Qt::LeftButton);
}

void TestSliders::timeSliderPressStartsNoDrag()
{
    QFETCH(int, x);
    QFETCH(int, button);
    CTimeSlider s;
    s.SetRect(QRect(0, 0, 300, 16));
    s.SetPosB(50);
    s.SetPosC(200);
    QSignalSpy spy(&s, &CTimeSlider::OnChange);
    QMouseEvent p = press(x, 5, Qt::MouseButton(button));
    s.MousePress(&p);
    QVERIFY(!s.IsDraggingB());
    QVERIFY(!s.IsDraggingC());
    QMouseEvent r = release(x, 5);
    s.MouseRelease(&r);
    QCOMPARE(spy.count(), 0);
}

void TestSliders::timeSliderDrawsShownHandles()
{
    CTimeSlider s;
    s.SetRect(QRect(0, 0, 300, 16));
    s.SetPosB(50);
    s.SetPosC(200);
    s.ShowC(false);
    QImage img = canvas(300, 16);
    {
        QPainter painter(&img);
        s.Draw(&painter);
    }
    // B's raised box: light left edge at 42, dark right edge at 57.
    QCOMPARE(QColor(img.pixel(42, 8)), kLight);
    QCOMPARE(QColor(img.pixel(57, 8)), kDark);
    // C is hidden: its edges show only the unfilled track.
    QCOMPARE(QColor(img.pixel(192, 8)), kBackground);
    QCOMPARE(QColor(img.pixel(207, 8)), kBackground);
}

void TestSliders::timeSliderDrawsMovingBox()
{
    CTimeSlider s;
    s.SetRect(QRect(0, 0, 300, 16));
    s.SetPosB(50);
    s.SetPosC(200);
    QMouseEvent p = press(200, 5);
    s.MousePress(&p);
    // The pointer at 100 centres the copy on columns 92 .. 107, clear of B's box at 42 .. 57, so
    // the edges read below cannot be B's.
    QMouseEvent m = move(100, 5);
    s.MouseMove(&m);
    QImage img = canvas(300, 16);
    {
        QPainter painter(&img);
        s.Draw(&painter);
    }
    // A copy of C's box follows the pointer: edges at 92 and 107.
    QCOMPARE(QColor(img.pixel(92, 8)), kLight);
    QCOMPARE(QColor(img.pixel(107, 8)), kDark);
    QCOMPARE(QColor(img.pixel(192, 8)), kLight); // the handle itself stays
}

// As the class is defined in this .cpp file, its moc output has to be included below.
QUILL_TEST_MAIN(TestSliders)
#include "tst_sliders.moc"
