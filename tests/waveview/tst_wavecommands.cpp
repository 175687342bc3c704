/*
 * Calls the wave view's zoom, scroll, cursor, zone, channel, colour and time commands directly and
 * checks what they leave in the record's display block and in the panes. A test builds a record
 * and a view, puts start values straight into the display block, calls a command and reads the
 * fields, scroll offsets or signal counts back. The tool environment and the dialog seam are
 * shared by all tests, so both are put into a known state before each one. Dialogs never wait for
 * a user: a handler or a queued colour on the seam answers them.
 */
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

#include "canalogueshow.h"
#include "cfgdatetime.h"
#include "cursortexts.h"
#include "cdigitalshow.h"
#include "cdgtnameshow.h"
#include "canaaxisshow.h"
#include "cstylesetdialog.h"
#include "ctimeaxisshow.h"
#include "cwavegraph.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"
#include "czoomsetdlg.h"
#include "quilltest.h"
#include "waveviewfixture.h"
#include "zonescope.h"

using Fixture::PaintCounter;

// The wave view's commands on the record's display block.
class TestWaveCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void timeZoomLimits_data();
    void timeZoomLimits();
    void zoomInRecentresOnLineC_data();
    void zoomInRecentresOnLineC();
    void zoomFit();
    void zoomFitWithoutSamplesKeepsTheZoom();
    void zoomOutAtTheEndStaysInTheRecord_data();
    void zoomOutAtTheEndStaysInTheRecord();
    void zoomOutStopsAtFit_data();
    void zoomOutStopsAtFit();
    void wheelZoomKeepsLineCInPlace();
    void heightZoomLimits();
    void nameWidthSteps();
    void resetScroll();
    void stepsClampedAndStillEmit();
    void zoneStartEndAndCancel();
    void statusAreaModes();
    void autoDigitalAreaWithNothingOperated();
    void setValueType();
    void setAnaShowKind();
    void amplitudeCommands();
    void groupAmplitudeCommands();
    void commandsNeedASelection();
    void hideAndRestore();
    void colourCommands();
    void lineCommands();
    void timeZoneRoundTrip();
    void timesAcrossDaylightSaving_data();
    void timesAcrossDaylightSaving();
    void timeZoneClampedToTheRecord();
    void timeZoneCancelled();
    void recordWindowForwards();

private:
    // Members are destroyed in reverse order, so the view goes before the record whose raw pointer
    // it was given. Keep the record first.
    struct Setup
    {
        std::unique_ptr<CComtradeFile> record;
        std::unique_ptr<CWaveShow> view;
    };
    static Setup Make(int width, int samples = 1000, int analogs = 3);
    // Runs the event loop for about 100 ms, so that pending repaints are done before a test counts
    // them.
    static void Settle();
};

// Qt Test calls this before each test function and each data row. The margin of 300 is what the
// pane widths in the tests are worked out from: a view 903 pixels wide leaves 903 - 300 - 3 = 600
// for the time ruler.
void TestWaveCommands::init()
{
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_leftMargin = 300;
    env->m_zoomX = 1.0;
    env->m_waveZoomY = 1.0;
    env->m_tagsZoomY = 1.0;
    QuillTest::seam().clear();
    QuillTest::seam().dialogHandler = nullptr;
}

void TestWaveCommands::cleanup()
{
    // Handlers capture locals of the test by reference, so none may outlive it. This also runs
    // when a failed check has returned from the test early.
    QuillTest::seam().dialogHandler = nullptr;
    QuillTest::seam().colorAnswers.clear();
}

// Builds a record with the given number of analogue channels and two status channels, the first of
// them operated, and attaches a view to it. At a height of 600 the analogue pane gets 412 pixels
// while the status area is shown; several tests rely on that number.
TestWaveCommands::Setup TestWaveCommands::Make(int width, int samples, int analogs)
{
    QStringList names;
    for (int i = 0; i < analogs; ++i)
        names << QStringLiteral("U%1").arg(i);
    Setup s;
    s.record = Fixture::Record(names, {true, false}, samples);
    // Every channel gets the maximum 100, so that the scales and the effect of halving or doubling
    // it come out as simple numbers.
    s.record->m_analogMax = QVector<double>(analogs, 100.0);
    for (int i = 0; i < analogs; ++i) {
        s.record->m_showAttr.m_anaHeight[i] = 60.0;
        // Scale is band height x 45 / channel maximum, 27 here. The amplitude tests expect the
        // commands to keep this relation whenever height or maximum changes.
        s.record->m_showAttr.m_anaScale[i] = 60.0 * 45.0 / 100.0;
    }
    s.view = std::make_unique<CWaveShow>();
    s.view->resize(width, 600);
    s.view->SetComtradeFile(s.record.get());
    // Returning the struct moves the owning pointers but not the objects, so the record pointer
    // held by the view stays valid.
    return s;
}

void TestWaveCommands::Settle()
{
    for (int i = 0; i < 5; ++i)
        QTest::qWait(20);
}

void TestWaveCommands::timeZoomLimits_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("in");
    QTest::addColumn<double>("expected");
    QTest::addColumn<int>("samples");
    // 1000 samples of 2 px fit at 1/4 and below; 100000 samples (200000
    // px) fit only far below 1/16, so zooming out goes on past that step
    // floor towards the fit.
    QTest::newRow("in from 1") << 1.0 << true << 2.0 << 1000;
    // Doubling would give 32; the zoom is held at its upper limit of 16.
    QTest::newRow("in at 16") << 16.0 << true << 16.0 << 1000;
    QTest::newRow("out from 1") << 1.0 << false << 0.5 << 1000;
    // At 1/16 the 2000 pixels have shrunk to 125, already less than the 697-pixel pane, so a
    // further step is refused.
    QTest::newRow("out at 1/16") << 1.0 / 16.0 << false << 1.0 / 16.0 << 1000;
    QTest::newRow("out from 0.1, long record") << 0.1 << false << 0.05 << 100000;
    // At 1/32 the 200000 pixels still take 6250, far more than the pane, so this step is allowed
    // although the short record stops at the same zoom.
    QTest::newRow("out at 1/16, long record") << 1.0 / 16.0 << false << 1.0 / 32.0 << 100000;
}

void TestWaveCommands::timeZoomLimits()
{
    QFETCH(double, zoom);
    QFETCH(bool, in);
    QFETCH(double, expected);
    QFETCH(int, samples);
    Setup s = Make(1000, samples);
    // The start zoom goes straight into the display block; the command must read it from there and
    // write the result both there and to the environment.
    s.record->m_showAttr.m_zoomX = zoom;
    if (in)
        s.view->ZoomInTime();
    else
        s.view->ZoomOutTime();
    QCOMPARE(s.record->m_showAttr.m_zoomX, expected);
    // The environment keeps the zoom last used.
    QCOMPARE(CWaveToolEnv::GetInstance()->m_zoomX, expected);
}

void TestWaveCommands::zoomInRecentresOnLineC_data()
{
    QTest::addColumn<double>("lineC");
    QTest::addColumn<int>("expected");
    // Sample width 2 at zoom 2: x = 1000 x 4 = 4000; half of 600 is 300.
    QTest::newRow("middle") << 1000.4 << 4000 - 300;
    // Sample 10 lies at x = 40, and 40 - 300 would be negative, so the offset is held at 0.
    QTest::newRow("near the start") << 10.0 << 0;
}

// Zooming in changes where each sample lies, so the command has to move the view as well. It puts
// Line C in the middle of the ruler, counting 1000.4 as sample 1000.
void TestWaveCommands::zoomInRecentresOnLineC()
{
    QFETCH(double, lineC);
    QFETCH(int, expected);
    // A 600-pixel time ruler: 903 - 300 - 3.
    Setup s = Make(903, 3000);
    QCOMPARE(s.view->TimeAxisShow()->width(), 600);
    s.record->m_showAttr.m_lineCSample = lineC;
    s.view->ZoomInTime();
    // The ruler and the two waveform panes each hold their own offset. All three must agree, or
    // the waveforms would be drawn shifted against the time axis.
    QCOMPARE(s.view->TimeAxisShow()->ScrollPos(), expected);
    QCOMPARE(s.view->AnalogueShow()->HScrollPos(), expected);
    QCOMPARE(s.view->DigitalShow()->HScrollPos(), expected);
    // The scroll bar shows the new position; its range follows the new
    // width (12000 - 600 + 50).
    QCOMPARE(s.view->TimeAxisShow()->ScrollBar()->value(), expected);
    // The extra 50 lets the view scroll 50 pixels past the record's end: 11450 instead of 11400.
    QCOMPARE(s.view->TimeAxisShow()->ScrollBar()->maximum(), 3000 * 4 - 600 + 50);
}

void TestWaveCommands::zoomFit()
{
    // 800-pixel analogue waveforms: 1103 - 300 - 3.
    Setup s = Make(1103, 1000);
    QCOMPARE(s.view->AnalogueShow()->width(), 800);
    s.record->m_showAttr.m_lineCSample = 900.0;
    s.view->ZoomFit();
    // The record takes 2000 pixels at zoom 1, two and a half times the pane. At 1/2 it would still
    // need 1000 pixels, so the fit goes to 1/3.
    QCOMPARE(s.record->m_showAttr.m_zoomX, 1.0 / 3.0);
    // Recentred on Line C in the analogue width (below zoom 1 a run of n
    // samples spans trunc(n x 2 x 1/3) pixels: 600 - 400 = 200), but the
    // whole record, trunc(1000 x 2 / 3) = 666 pixels, fits into the 800-pixel
    // ruler: the offset stays inside the scroll range, at 0.
    QCOMPARE(s.view->TimeAxisShow()->ScrollBar()->maximum(), 0);
    QCOMPARE(s.view->TimeAxisShow()->ScrollPos(), 0);

    Setup wide = Make(3103, 1000);
    QCOMPARE(wide.view->AnalogueShow()->width(), 2800);
    // The fit does not depend on the zoom it starts from. Here 2000 pixels fit into 2800 at zoom
    // 1, and the record is not stretched further to fill the pane.
    wide.record->m_showAttr.m_zoomX = 4.0;
    wide.view->ZoomFit();
    QCOMPARE(wide.record->m_showAttr.m_zoomX, 1.0);
}

namespace {

// How the tests zoom the time axis out by one step.
enum class TimeZoomOut { ShiftWheelAnalogue, ShiftWheelStatus, ShiftWheelAxis, WheelRuler, Command };

// Sends one wheel turn to a pane. A delta of 120 is one notch; in these tests a positive one zooms
// in and a negative one zooms out. The pixel delta is left empty, so the pane has only the angle
// to go by.
void WheelOn(QWidget* pane, int delta, Qt::KeyboardModifiers modifiers)
{
    const QPoint at(10, 10);
    QWheelEvent wheel(QPointF(at), QPointF(pane->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    // Delivered at once and without taking ownership, so the event can live on the stack and the
    // zoom has been handled when the call returns.
    QApplication::sendEvent(pane, &wheel);
}

} // namespace

void TestWaveCommands::zoomOutStopsAtFit_data()
{
    // The way of zooming is passed as an int, because the enum is not declared as a metatype; the
    // test casts it back.
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("samples");
    QTest::addColumn<double>("start");
    QTest::newRow("shift+wheel, analogue") << int(TimeZoomOut::ShiftWheelAnalogue) << 3000 << 4.0;
    QTest::newRow("wheel, ruler") << int(TimeZoomOut::WheelRuler) << 3000 << 4.0;
    QTest::newRow("zoom out command") << int(TimeZoomOut::Command) << 3000 << 4.0;
    QTest::newRow("long record, ruler") << int(TimeZoomOut::WheelRuler) << 40000 << 1.0;
    // 200 samples take 400 px at zoom 1, less than the pane: a zoom already
    // below fit-to-window is not lowered.
    QTest::newRow("short record") << int(TimeZoomOut::WheelRuler) << 200 << 1.0;
}

// Zooming out, however often, stops with the record filling most of the
// analogue waveforms: never wider than the pane by more than one fit step,
// never shrunk to a strip at its left edge; further turns change nothing.
void TestWaveCommands::zoomOutStopsAtFit()
{
    QFETCH(int, how);
    QFETCH(int, samples);
    QFETCH(double, start);
    // A 1100-pixel time ruler (1403 - 300 - 3); 2 px a sample at zoom 1.
    Setup s = Make(1403, samples);
    CWaveShowAttr& attr = s.record->m_showAttr;
    attr.m_zoomX = start;
    // Half the samples puts Line C in the middle of the record, for example on sample 1500 of
    // 3000.
    attr.m_lineCSample = samples / 2 + 0.1;
    CTimeAxisShow* ruler = s.view->TimeAxisShow();
    // The zoom was written straight into the display block, which does not tell the ruler, so its
    // scroll range is brought up to date by hand.
    ruler->UpdateScrollRange();
    const auto zoomOut = [&] {
        switch (TimeZoomOut(how)) {
        case TimeZoomOut::ShiftWheelAnalogue:
            WheelOn(s.view->AnalogueShow(), -120, Qt::ShiftModifier);
            break;
        case TimeZoomOut::WheelRuler:
            WheelOn(ruler, -120, Qt::NoModifier);
            break;
        // Command ends up here; the rows of this test use no other way that lacks a case of its
        // own.
        default:
            s.view->ZoomOutTime();
            break;
        }
    };
    // Twelve halvings without a stop would take zoom 4 to about 0.001 and leave 3000 samples some
    // 6 pixels wide, so the loop runs well past the point where the fit must hold.
    for (int turn = 0; turn < 12; ++turn)
        zoomOut();
    const double stopped = attr.m_zoomX;
    zoomOut();
    QCOMPARE(attr.m_zoomX, stopped);

    const int pane = s.view->AnalogueShow()->width();
    // This is the x of the last sample, not the record's full width: 200 samples at zoom 1 give
    // 398, not 400.
    const int recordWidth = s.record->SampleToX(samples - 1);
    if (samples * 2 < pane) {
        // Already narrower than the pane at zoom 1: left there.
        QCOMPARE(stopped, 1.0);
        QCOMPARE(recordWidth, 2 * (samples - 1));
        return;
    }
    // Fit-to-window leaves the record between half the pane and the pane
    // plus a fifth (the fit's rounding); the old floor of 1/32 left 3000
    // samples 187 px wide in a pane of over 1000.
    QVERIFY2(recordWidth >= pane / 2, qPrintable(QStringLiteral("%1 of %2").arg(recordWidth).arg(pane)));
    QVERIFY2(recordWidth <= pane * 6 / 5, qPrintable(QStringLiteral("%1 of %2").arg(recordWidth).arg(pane)));
    // It is where the fit command puts the record.
    s.view->ZoomFit();
    QCOMPARE(attr.m_zoomX, stopped);
    // Zooming in again works from there.
    s.view->ZoomInTime();
    // Zooming in doubles whatever fraction the fit left; it does not first go back to a power of
    // two.
    QCOMPARE(attr.m_zoomX, stopped * 2);
}

// The rows take each way of zooming out, with Line C at the record's end where it is on screen,
// and once on sample 10, far outside the view.
void TestWaveCommands::zoomOutAtTheEndStaysInTheRecord_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<double>("lineC");
    QTest::newRow("shift+wheel, analogue, C at the end")
        << int(TimeZoomOut::ShiftWheelAnalogue) << 2999.1;
    QTest::newRow("shift+wheel, analogue, C out of view")
        << int(TimeZoomOut::ShiftWheelAnalogue) << 10.1;
    QTest::newRow("shift+wheel, status pane") << int(TimeZoomOut::ShiftWheelStatus) << 2990.1;
    QTest::newRow("shift+wheel, axis column") << int(TimeZoomOut::ShiftWheelAxis) << 2990.1;
    QTest::newRow("wheel, ruler") << int(TimeZoomOut::WheelRuler) << 2999.1;
    // The command centres Line C, as far as the range allows.
    QTest::newRow("zoom out command, C at the end") << int(TimeZoomOut::Command) << 2999.1;
}

void TestWaveCommands::zoomOutAtTheEndStaysInTheRecord()
{
    QFETCH(int, how);
    QFETCH(double, lineC);
    // A 600-pixel time ruler (903 - 300 - 3) over 3000 samples at zoom 4:
    // 8 pixels a sample, 24000 pixels in all.
    Setup s = Make(903, 3000);
    CWaveShowAttr& attr = s.record->m_showAttr;
    attr.m_zoomX = 4.0;
    attr.m_lineCSample = lineC;
    CTimeAxisShow* ruler = s.view->TimeAxisShow();
    ruler->UpdateScrollRange();
    QCOMPARE(ruler->ScrollBar()->maximum(), 24000 - 600 + 50);
    // The view at the record's end.
    s.view->ScrollTimeTo(ruler->ScrollBar()->maximum());
    QCOMPARE(ruler->ScrollPos(), 23450);

    // Three steps take the zoom from 4 to 2, 1 and 1/2. The largest offset falls from 23450 to
    // 11450, 5450 and 2450, so an offset that is not brought back into the range each time would
    // show empty space beyond the record.
    for (int step = 0; step < 3; ++step) {
        switch (TimeZoomOut(how)) {
        case TimeZoomOut::ShiftWheelAnalogue:
            WheelOn(s.view->AnalogueShow(), -120, Qt::ShiftModifier);
            break;
        case TimeZoomOut::ShiftWheelStatus:
            WheelOn(s.view->DigitalShow(), -120, Qt::ShiftModifier);
            break;
        case TimeZoomOut::ShiftWheelAxis:
            WheelOn(s.view->AnaAxisShow(), -120, Qt::ShiftModifier);
            break;
        case TimeZoomOut::WheelRuler:
            WheelOn(ruler, -120, Qt::NoModifier);
            break;
        case TimeZoomOut::Command:
            s.view->ZoomOutTime();
            break;
        }
    }
    // Zoom 1/2 now: below zoom 1 the record takes trunc(3000 x 2 x 1/2) =
    // 3000 pixels, the last sample (2999) trunc(2999 x 2 x 1/2) = 2999.
    QCOMPARE(attr.m_zoomX, 0.5);
    const int offset = ruler->ScrollPos();
    const int maximum = 3000 - 600 + 50;
    QCOMPARE(ruler->ScrollBar()->maximum(), maximum);
    QVERIFY2(offset >= 0 && offset <= maximum, qPrintable(QString::number(offset)));
    // The bar's value is held apart from the offset and must follow it; otherwise the next drag of
    // the bar would make the view jump.
    QCOMPARE(ruler->ScrollBar()->value(), offset);
    QCOMPARE(s.view->AnalogueShow()->HScrollPos(), offset);
    QCOMPARE(s.view->DigitalShow()->HScrollPos(), offset);
    // Distance of the last sample from the ruler's left edge. At the largest offset, 2450, it is
    // 549, still inside the 600 pixels.
    const int lastOnScreen = 2999 - offset;
    QVERIFY2(lastOnScreen >= 0 && lastOnScreen < ruler->width(),
             qPrintable(QString::number(lastOnScreen)));
}

// A wheel zoom keeps a visible Line C at the same distance from the left edge, unlike the zoom
// commands, which centre it. The new offset is the line's new x less its old distance, here 8000 -
// 250.
void TestWaveCommands::wheelZoomKeepsLineCInPlace()
{
    // 10000 samples, 600-pixel ruler, zoom 1: 2 pixels a sample. Line C on
    // sample 2000 (x 4000) shown 250 pixels from the ruler's left edge.
    Setup s = Make(903, 10000);
    CWaveShowAttr& attr = s.record->m_showAttr;
    attr.m_lineCSample = 2000.1;
    CTimeAxisShow* ruler = s.view->TimeAxisShow();
    s.view->ScrollTimeTo(3750);
    QCOMPARE(ruler->ScrollPos(), 3750);
    // Doubled: C at x 8000, still 250 pixels in: offset 7750.
    WheelOn(s.view->AnalogueShow(), 120, Qt::ShiftModifier);
    QCOMPARE(attr.m_zoomX, 2.0);
    QCOMPARE(ruler->ScrollPos(), 7750);
    QCOMPARE(s.record->SampleToX(2000) - ruler->ScrollPos(), 250);
    // Halved twice: C at trunc(2000 x 2 x 1/2) = 2000, offset 1750.
    WheelOn(s.view->AnalogueShow(), -120, Qt::ShiftModifier);
    WheelOn(s.view->AnalogueShow(), -120, Qt::ShiftModifier);
    QCOMPARE(attr.m_zoomX, 0.5);
    QCOMPARE(ruler->ScrollPos(), 1750);
    QCOMPARE(ruler->ScrollBar()->value(), 1750);
}

// A record without samples has no width to compare with the pane, so the fit must leave the zoom
// alone instead of working out a meaningless one.
void TestWaveCommands::zoomFitWithoutSamplesKeepsTheZoom()
{
    Setup s = Make(1000, 0);
    s.record->m_showAttr.m_zoomX = 0.25;
    s.view->ZoomFit();
    QCOMPARE(s.record->m_showAttr.m_zoomX, 0.25);
}

void TestWaveCommands::heightZoomLimits()
{
    Setup s = Make(1000);
    CWaveShowAttr& attr = s.record->m_showAttr;
    const int rangeBefore = s.view->AnalogueShow()->ScrollBar()->maximum();
    s.view->ZoomInAna();
    // Compared with a tolerance, because 1.1 has no exact binary form.
    QVERIFY(qAbs(attr.m_anaZoom - 1.1) < 1e-12);
    // Enough calls to run into both upper limits: in steps of 0.1, 301 analogue calls would go
    // from 1 past 20, and 1200 status calls from 1 past 100.
    for (int i = 0; i < 300; ++i) {
        s.view->ZoomInAna();
        s.view->ZoomInDgt();
        s.view->ZoomInDgt();
        s.view->ZoomInDgt();
        s.view->ZoomInDgt();
    }
    QCOMPARE(attr.m_anaZoom, 20.0);
    QCOMPARE(attr.m_dgtZoom, 100.0);
    // Three 60-pixel bands at factor 20 in a 412-pixel pane.
    QVERIFY(s.view->AnalogueShow()->ScrollBar()->maximum() > rangeBefore);
    // Each band takes 60 x 20 = 1200 pixels, which gives 3188. The vertical range has no extra 50
    // pixels as the time range does.
    QCOMPARE(s.view->AnalogueShow()->ScrollBar()->maximum(), 3 * 1200 - 412);
    for (int i = 0; i < 1200; ++i) {
        s.view->ZoomOutAna();
        s.view->ZoomOutDgt();
    }
    QCOMPARE(attr.m_anaZoom, 0.5);
    QCOMPARE(attr.m_dgtZoom, 0.5);
}

// Steps the name column by 10 pixels up to its upper limit and down to 0. The view has no record,
// so these commands must also work without one.
void TestWaveCommands::nameWidthSteps()
{
    CWaveShow view;
    view.resize(500, 300);
    CWaveToolEnv::GetInstance()->m_leftMargin = 465;
    // The layout takes the column width from the environment, so a margin changed there counts
    // only after this call.
    view.CalcLayout();
    view.WidenNameArea();
    QCOMPARE(view.m_nameWidth, 475);
    // 475 + 10 would be 485; the width is held at 480, which is 20 less than the view's 500.
    view.WidenNameArea();
    QCOMPARE(view.m_nameWidth, 480);
    view.WidenNameArea();
    QCOMPARE(view.m_nameWidth, 480);
    // The width is also written back to the environment. The analogue pane starts 3 pixels to the
    // right of the column.
    QCOMPARE(CWaveToolEnv::GetInstance()->m_leftMargin, 480);
    QCOMPARE(view.AnalogueShow()->x(), 483);

    CWaveToolEnv::GetInstance()->m_leftMargin = 15;
    view.CalcLayout();
    view.NarrowNameArea();
    QCOMPARE(view.m_nameWidth, 5);
    // 5 - 10 would be negative, so the width stops at 0 and the axis column vanishes with it.
    view.NarrowNameArea();
    QCOMPARE(view.m_nameWidth, 0);
    QCOMPARE(view.AnaAxisShow()->width(), 0);
}

void TestWaveCommands::resetScroll()
{
    Setup s = Make(1000, 3000);
    s.view->SetScrollPos(500);
    s.view->SetAnaVScroll(40);
    s.view->ResetScroll();
    QCOMPARE(s.view->TimeAxisShow()->ScrollPos(), 0);
    QCOMPARE(s.view->AnalogueShow()->VScrollPos(), 0);
    // The axis column has a vertical position of its own, which must go back together with that of
    // the waveforms.
    QCOMPARE(s.view->AnaAxisShow()->ScrollPos(), 0);
}

// A step at either end of the record leaves Line C where it is but still emits both signals, so
// whoever listens is brought up to date on every key press.
void TestWaveCommands::stepsClampedAndStillEmit()
{
    Setup s = Make(1000, 100);
    CWaveShowAttr& attr = s.record->m_showAttr;
    QSignalSpy status(s.view.get(), &CWaveShow::StatusEmited);
    QSignalSpy lineC(s.record.get(), &CComtradeFile::LineCChanged);

    attr.m_lineCSample = 0.0;
    s.view->OnMoveStepLeft();
    QCOMPARE(attr.m_lineCSample, 0.0);
    QCOMPARE(attr.m_lineCTime, double(s.record->SampleToTime(0)));
    QCOMPARE(status.count(), 1);
    QCOMPARE(lineC.count(), 1);

    attr.m_lineCSample = 99.0;
    // The time still belongs to sample 0 here, since only the sample number was set. The step
    // works the time out again from the sample: 99 - 20 = 79 ms.
    s.view->OnMoveStepRight();
    QCOMPARE(attr.m_lineCSample, 99.0);
    // 1000 Hz from -20 ms: sample 99 lies at 79 ms.
    QCOMPARE(attr.m_lineCTime, 79.0);
    QCOMPARE(status.count(), 2);
    QCOMPARE(lineC.count(), 2);
}

void TestWaveCommands::zoneStartEndAndCancel()
{
    Setup s = Make(1000, 100);
    s.record->m_firstSampleOffset = -100;
    CWaveShowAttr& attr = s.record->m_showAttr;
    QSignalSpy status(s.view.get(), &CWaveShow::StatusEmited);
    QSignalSpy lineB(s.record.get(), &CComtradeFile::LineBChanged);

    // Line B takes the pointer's place and the time of the sample there:
    // sample 32 at 1000 Hz from -100 ms lies at -68 ms.
    attr.m_pointerTime = 12.5;
    // Pointer time and pointer sample disagree here, which shows the source of each value: the
    // time comes from whole sample 32, 32 - 100 = -68 ms, while the sample keeps its fraction.
    attr.m_pointerSample = 32.5;
    s.view->OnSetZoneStart();
    QCOMPARE(attr.m_lineBTime, -68.0);
    QCOMPARE(attr.m_lineBSample, 32.5);
    QVERIFY(attr.m_zoneActive);
    QCOMPARE(status.count(), 1);
    QCOMPARE(lineB.count(), 1);

    // Cleared so that the next check proves that the zone's end switches it on too.
    attr.m_zoneActive = false;
    s.view->OnSetZoneEnd();
    QVERIFY(attr.m_zoneActive);
    QCOMPARE(attr.m_lineBTime, -68.0);
    QCOMPARE(status.count(), 2);
    QCOMPARE(lineB.count(), 2);

    // Cancelling moves Line B back to the record's first sample, whose time is the first-sample
    // offset, and switches the zone off. It emits both signals as well.
    s.view->OnCacelZone();
    QCOMPARE(attr.m_lineBTime, -100.0);
    QCOMPARE(attr.m_lineBSample, 0.0);
    QVERIFY(!attr.m_zoneActive);
    QCOMPARE(status.count(), 3);
    QCOMPARE(lineB.count(), 3);
}

// Mode 1 is the automatic choice, 0 shows all status channels and 2 hides the area. The toggle
// goes from 1 to 0 and then between 2 and 0. Each change must also lay the panes out anew, which
// the waveform height shows.
void TestWaveCommands::statusAreaModes()
{
    Setup s = Make(1000);
    CWaveShowAttr& attr = s.record->m_showAttr;
    attr.m_dgtAreaMode = 0;
    s.view->AutoDigitalArea();
    QCOMPARE(int(attr.m_dgtAreaMode), 1);
    QCOMPARE(s.view->m_waveHeight, 412);
    // After the automatic choice the toggle shows all channels.
    s.view->ToggleDigitalArea();
    QCOMPARE(int(attr.m_dgtAreaMode), 0);
    s.view->ToggleDigitalArea();
    QCOMPARE(int(attr.m_dgtAreaMode), 2);
    // Hidden: the analogue area takes all of T.
    QCOMPARE(s.view->m_waveHeight, 550);
    QCOMPARE(s.view->AnalogueShow()->height(), 550);
    s.view->ToggleDigitalArea();
    QCOMPARE(int(attr.m_dgtAreaMode), 0);
    QCOMPARE(s.view->m_waveHeight, 412);
    s.view->HideDigitalArea();
    QCOMPARE(int(attr.m_dgtAreaMode), 2);
    QCOMPARE(s.view->m_waveHeight, 550);
}

void TestWaveCommands::autoDigitalAreaWithNothingOperated()
{
    auto record = Fixture::Record({QStringLiteral("Ua")}, {false, false}, 50);
    // A channel whose operated flag is stale still counts by its samples.
    record->m_digitals[1].m_values[7] = 1;
    CWaveShow view;
    view.SetComtradeFile(record.get());
    view.AutoDigitalArea();
    QCOMPARE(int(record->m_showAttr.m_dgtAreaMode), 1);
    record->m_digitals[1].m_values[7] = 0;
    // The choice is made from the samples anew on each call. With none of them at 1, the area is
    // hidden instead of shown empty.
    view.AutoDigitalArea();
    QCOMPARE(int(record->m_showAttr.m_dgtAreaMode), 2);
}

// Checks that a value type already in force causes no repaint, while a new one repaints every pane
// and the view itself.
void TestWaveCommands::setValueType()
{
    Setup s = Make(1000);
    s.record->m_analogs[0].m_unit = QStringLiteral("kV");
    s.record->m_analogs[0].m_ps = 1;
    s.view->show();
    // A widget that is not on screen gets no paint events, so the counts would mean nothing before
    // this. The wait after it lets the first paints pass before counting starts.
    QVERIFY(QTest::qWaitForWindowExposed(s.view.get()));
    Settle();

    PaintCounter counter;
    const QList<QWidget*> panes = {s.view->AnaAxisShow(), s.view->AnalogueShow(),
                                   s.view->DgtNameShow(), s.view->DigitalShow(),
                                   s.view->TimeAxisShow(), s.view.get()};
    for (QWidget* pane : panes)
        counter.watch(pane);

    const int mode = s.record->m_showAttr.m_valueMode;
    s.view->SetValueType(mode);
    Settle();
    for (QWidget* pane : panes)
        QCOMPARE(counter.count(pane), 0);

    // Picks a type that surely differs from the current one. The counters need no reset, as they
    // have just been shown to be 0.
    const int other = mode == 2 ? 1 : 2;
    s.view->SetValueType(other);
    QCOMPARE(int(s.record->m_showAttr.m_valueMode), other);
    Settle();
    for (QWidget* pane : panes)
        QVERIFY(counter.count(pane) > 0);
}

void TestWaveCommands::setAnaShowKind()
{
    Setup s = Make(1000);
    s.record->m_analogs[0].m_showMode = 300;
    s.record->m_analogs[1].m_showMode = 205; // a harmonic result
    s.record->m_analogs[2].m_showMode = 600;
    // The call needs no selection and goes to every channel at once; the harmonic result keeps its
    // mode.
    s.view->SetAnaShowKind(700);
    QCOMPARE(s.record->m_analogs[0].m_showMode, 700);
    QCOMPARE(s.record->m_analogs[1].m_showMode, 205);
    QCOMPARE(s.record->m_analogs[2].m_showMode, 700);
}

// The single-channel steps change the band height by 5 pixels, while the amplitude steps leave the
// height alone and halve or double the channel's maximum. Both work the scale out again, and the
// other channels keep their values.
void TestWaveCommands::amplitudeCommands()
{
    Setup s = Make(1000);
    CWaveShowAttr& attr = s.record->m_showAttr;
    attr.m_selAnalog = 1;

    s.view->OnAnaAmpSingleIn();
    QCOMPARE(attr.m_anaHeight[1], 65.0);
    QCOMPARE(attr.m_anaScale[1], 65.0 * 45.0 / 100.0);
    QCOMPARE(attr.m_anaHeight[0], 60.0);

    s.view->OnAnaAmpSingleOut();
    s.view->OnAnaAmpSingleOut();
    QCOMPARE(attr.m_anaHeight[1], 55.0);
    QCOMPARE(attr.m_anaScale[1], 55.0 * 45.0 / 100.0);

    // A single-channel step never goes below 5 pixels.
    attr.m_anaHeight[1] = 8.0;
    // 8 - 5 would be 3, so the height stops at 5. A further step changes nothing.
    s.view->OnAnaAmpSingleOut();
    QCOMPARE(attr.m_anaHeight[1], 5.0);
    s.view->OnAnaAmpSingleOut();
    QCOMPARE(attr.m_anaHeight[1], 5.0);
    QCOMPARE(attr.m_anaScale[1], 5.0 * 45.0 / 100.0);

    attr.m_anaHeight[1] = 60.0;
    // The scale comes from the height just set and the halved maximum: 60 x 45 / 50 = 54, twice
    // the former deflection for that height.
    s.view->OnAnaAmpIn();
    QCOMPARE(s.record->m_analogMax[1], 50.0);
    QCOMPARE(attr.m_anaScale[1], 60.0 * 45.0 / 50.0);
    s.view->OnAnaAmpOut();
    s.view->OnAnaAmpOut();
    // Two doublings from 50 give 200, with a scale of 13.5.
    QCOMPARE(s.record->m_analogMax[1], 200.0);
    QCOMPARE(attr.m_anaScale[1], 60.0 * 45.0 / 200.0);
    QCOMPARE(s.record->m_analogMax[0], 100.0);

    // Nothing at all.
    const double scale = attr.m_anaScale[1];
    s.view->OnAnaAmpSet();
    QCOMPARE(attr.m_anaScale[1], scale);
}

void TestWaveCommands::groupAmplitudeCommands()
{
    Setup s = Make(1000);
    CWaveShowAttr& attr = s.record->m_showAttr;
    // Channels 0 and 2 share group 0; channel 1 is alone in group 1.
    attr.m_anaGroup[2] = 0;
    s.record->m_analogMax[2] = 50.0;
    attr.m_selAnalog = 2;
    // At height factor 10 the two bands (600 each) outgrow the 412-pixel pane.
    attr.m_anaZoom = 10.0;
    // Group and height factor were changed behind the pane's back, so its range has to be
    // refreshed before it can serve as a reference.
    s.view->AnalogueShow()->UpdateScrollRange();
    const int rangeBefore = s.view->AnalogueShow()->ScrollBar()->maximum();
    QCOMPARE(rangeBefore, 1200 - 412);

    // Only channel 2 is selected, yet channel 0 grows with it, because the command works on the
    // whole group.
    s.view->OnAnaAreaIn();
    QCOMPARE(attr.m_anaHeight[0], 65.0);
    QCOMPARE(attr.m_anaHeight[2], 65.0);
    QCOMPARE(attr.m_anaHeight[1], 60.0);
    // Each member's scale comes from the group's band height.
    QCOMPARE(attr.m_anaScale[0], 65.0 * 45.0 / 100.0);
    QCOMPARE(attr.m_anaScale[2], 65.0 * 45.0 / 50.0);
    // The two channels share one band, so 5 more pixels at height factor 10 add 50 once, not
    // twice.
    QCOMPARE(s.view->AnalogueShow()->ScrollBar()->maximum(), rangeBefore + 50);

    attr.m_anaHeight[0] = 12.0;
    attr.m_anaHeight[2] = 7.0;
    // The lower limit holds for each channel by itself: 12 becomes 7, while 7 - 5 = 2 is raised to
    // 5.
    s.view->OnAnaAreaOut();
    QCOMPARE(attr.m_anaHeight[0], 7.0);
    QCOMPARE(attr.m_anaHeight[2], 5.0);
    s.view->OnAnaAreaOut();
    QCOMPARE(attr.m_anaHeight[0], 5.0);
    QCOMPARE(attr.m_anaScale[2], 5.0 * 45.0 / 50.0);
}

void TestWaveCommands::commandsNeedASelection()
{
    Setup s = Make(1000);
    CWaveShowAttr& attr = s.record->m_showAttr;
    // -1 stands for no selection, and 2048 lies beyond the record's channels. Every command must
    // refuse both before it uses the number as an index.
    for (int selection : {-1, 2048}) {
        attr.m_selAnalog = selection;
        attr.m_selDigital = selection;
        s.view->OnAnaAmpSingleIn();
        s.view->OnAnaAmpIn();
        s.view->OnAnaAreaIn();
        s.view->OnHideWaveChannel();
        s.view->OnHideTagChannel();
        // False means that there was no channel to work on. A cancelled dialog still gives true,
        // as the colour and line tests show.
        QCOMPARE(s.view->ColorSet(), false);
        QCOMPARE(s.view->LineSet(), false);
    }
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(attr.m_anaHeight[i], 60.0);
        QCOMPARE(s.record->m_analogMax[i], 100.0);
        QCOMPARE(int(attr.m_groupHidden[i]), 0);
    }
    QCOMPARE(attr.m_dgtOrder[0], 0);
    QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());
}

// An analogue channel is hidden through the flag of its group, here group 1; a status channel by
// -1 in its place in the drawing order. One restore command undoes both.
void TestWaveCommands::hideAndRestore()
{
    Setup s = Make(1000);
    CWaveShowAttr& attr = s.record->m_showAttr;
    attr.m_selAnalog = 1;
    s.view->OnHideWaveChannel();
    QCOMPARE(int(attr.m_groupHidden[1]), 1);
    QCOMPARE(int(attr.m_groupHidden[0]), 0);
    attr.m_selDigital = 1;
    s.view->OnHideTagChannel();
    QCOMPARE(attr.m_dgtOrder[1], -1);
    QCOMPARE(attr.m_dgtOrder[0], 0);

    s.view->OnResumeGroup();
    QCOMPARE(int(attr.m_groupHidden[1]), 0);
    // The place gets its own channel number back, so the channel returns where it was.
    QCOMPARE(attr.m_dgtOrder[1], 1);
}

void TestWaveCommands::colourCommands()
{
    Setup s = Make(1000);
    CWaveShowAttr& attr = s.record->m_showAttr;
    QuillTest::RecordingSeam& seam = QuillTest::seam();

    attr.m_selAnalog = 2;
    seam.colorAnswers.enqueue(QColor(10, 20, 30));
    QCOMPARE(s.view->ColorSet(), true);
    QCOMPARE(attr.m_anaColor[2], QColor(10, 20, 30));

    // Cancelled: nothing changes.
    QCOMPARE(s.view->ColorSet(), true);
    QCOMPARE(attr.m_anaColor[2], QColor(10, 20, 30));

    // With no analogue channel selected the same command goes to the selected status channel.
    attr.m_selAnalog = -1;
    attr.m_selDigital = 1;
    seam.colorAnswers.enqueue(QColor(1, 2, 3));
    QCOMPARE(s.view->ColorSet(), true);
    QCOMPARE(attr.m_dgtColor[1], QColor(1, 2, 3));
    QCOMPARE(attr.m_anaColor[2], QColor(10, 20, 30));
}

void TestWaveCommands::lineCommands()
{
    Setup s = Make(1000);
    CWaveShowAttr& attr = s.record->m_showAttr;
    QuillTest::RecordingSeam& seam = QuillTest::seam();
    int seenStyle = -1;
    int seenWidth = -1;
    // Runs in place of the dialog's own wait for the user. It notes what the dialog was opened
    // with, clicks other choices and returns the result code that the command acts on.
    seam.dialogHandler = [&](QDialog* dialog) {
        auto* styles = qobject_cast<CStyleSetDialog*>(dialog);
        if (!styles)
            return int(QDialog::Rejected);
        seenStyle = styles->GetLineStyle();
        seenWidth = styles->GetLineWidth();
        QTest::mouseClick(styles->m_cStyle2, Qt::LeftButton);
        QTest::mouseClick(styles->m_cWidth3, Qt::LeftButton);
        return int(QDialog::Accepted);
    };

    attr.m_selAnalog = 0;
    attr.m_anaLineStyle[0] = 4;
    attr.m_anaLineWidth[0] = 1;
    QCOMPARE(s.view->LineSet(), true);
    // The dialog opens with the channel's present style and width, so accepting it without a click
    // would keep them.
    QCOMPARE(seenStyle, 4);
    QCOMPARE(seenWidth, 1);
    QCOMPARE(attr.m_anaLineStyle[0], 2);
    QCOMPARE(attr.m_anaLineWidth[0], 3);
    QCOMPARE(seam.dialogsSeen, QStringList{QStringLiteral("CStyleSetDialog")});

    attr.m_selAnalog = -1;
    attr.m_selDigital = 0;
    // The handler is still installed and clicks the same two buttons, now for a status channel.
    QCOMPARE(s.view->LineSet(), true);
    QCOMPARE(attr.m_dgtLineStyle[0], 2);
    QCOMPARE(attr.m_dgtLineWidth[0], 3);

    // Cancel after clicks leaves the channel as it was.
    seam.dialogHandler = [](QDialog* dialog) {
        auto* styles = qobject_cast<CStyleSetDialog*>(dialog);
        QTest::mouseClick(styles->m_cStyle4, Qt::LeftButton);
        return int(QDialog::Rejected);
    };
    attr.m_selDigital = 1;
    s.view->OnDgtLineSet();
    QCOMPARE(attr.m_dgtLineStyle[1], 1);
    QCOMPARE(attr.m_dgtLineWidth[1], 1);
}

// Times go from milliseconds relative to the trigger to date, time and milliseconds in the dialog,
// and back again. The trigger just before midnight puts Line C on the next day, so the date has to
// be carried as well.
void TestWaveCommands::timeZoneRoundTrip()
{
    // 1000 Hz from 100 ms before a trigger half a second before midnight.
    Setup s = Make(1000, 1000);
    s.record->m_firstSampleOffset = -100;
    s.record->m_triggerTime = QDateTime(QDate(2020, 3, 1), QTime(23, 59, 59, 500), Qt::LocalTime);
    CWaveShowAttr& attr = s.record->m_showAttr;
    // The dialog works in whole milliseconds, so the fractions are dropped towards zero: -50.7 is
    // shown and taken back as -50, and 600.3 as 600.
    attr.m_lineBTime = -50.7;
    attr.m_lineCTime = 600.3;

    QDate baseDate, curDate;
    QTime baseTime, curTime;
    int baseMs = -1, curMs = -1;
    QuillTest::seam().dialogHandler = [&](QDialog* dialog) {
        auto* zone = qobject_cast<czoomsetdlg*>(dialog);
        if (!zone)
            return int(QDialog::Rejected);
        baseDate = zone->m_baseDate;
        baseTime = zone->m_baseTime;
        baseMs = zone->m_baseMs;
        curDate = zone->m_curDate;
        curTime = zone->m_curTime;
        curMs = zone->m_curMs;
        zone->accept();
        return zone->result();
    };
    QSignalSpy lineC(s.record.get(), &CComtradeFile::LineCChanged);
    s.view->TimeZoneSet();

    // Line B 50 ms before the trigger, Line C 100 ms after midnight.
    QCOMPARE(baseDate, QDate(2020, 3, 1));
    QCOMPARE(baseTime, QTime(23, 59, 59));
    // 500 - 50 = 450. The milliseconds have a field of their own, and the time beside them holds
    // whole seconds.
    QCOMPARE(baseMs, 450);
    QCOMPARE(curDate, QDate(2020, 3, 2));
    QCOMPARE(curTime, QTime(0, 0, 0));
    QCOMPARE(curMs, 100);

    QCOMPARE(attr.m_lineBTime, -50.0);
    QCOMPARE(attr.m_lineCTime, 600.0);
    // Sample k lies at k - 100 ms.
    QCOMPARE(attr.m_lineBSample, 50.0);
    // The samples are worked out again from the accepted times: 600 + 100 = 700. Line C's signal
    // comes once for the whole change.
    QCOMPARE(attr.m_lineCSample, 700.0);
    QCOMPARE(lineC.count(), 1);
}

void TestWaveCommands::timesAcrossDaylightSaving_data()
{
    QTest::addColumn<QString>("triggerLine");
    QTest::addColumn<QString>("lineB");
    QTest::addColumn<QString>("lineC");
    // In New York 02:00 became 03:00 on 14 March 2021 and 01:00 again on
    // 7 November 2021. The recorder's clock did not change: Line B 50 ms
    // before a trigger at 01:59:59.950 reads 01:59:59.900, Line C 100 ms
    // after it 02:00:00.050, on either day.
    QTest::newRow("spring") << "14/03/2021,01:59:59.950000" << "2021-03-14 01:59:59.900"
                            << "2021-03-14 02:00:00.050";
    QTest::newRow("autumn") << "07/11/2021,01:59:59.950000" << "2021-11-07 01:59:59.900"
                            << "2021-11-07 02:00:00.050";
}

void TestWaveCommands::timesAcrossDaylightSaving()
{
    QFETCH(QString, triggerLine);
    QFETCH(QString, lineB);
    QFETCH(QString, lineC);
    // Must stand before the trigger is parsed and stay until the end, so that every conversion in
    // the test happens in a zone with clock changes.
    const QuillTest::ZoneScope zone("America/New_York");
    Setup s = Make(1000, 1000);
    s.record->m_firstSampleOffset = -100;
    // The trigger as the configuration reader gives it.
    CfgDateTime trigger;
    // 02:00:00.050 does not exist as local time in New York on the spring day, so the expected
    // text can appear only if the trigger is not treated as a time of that zone.
    QCOMPARE(ParseCfgDateTime(triggerLine, CfgDateOrder::DayFirst, trigger), CfgDateStatus::Valid);
    s.record->m_triggerTime = trigger.time;
    CWaveShowAttr& attr = s.record->m_showAttr;
    attr.m_lineBTime = -50.0;
    attr.m_lineCTime = 100.0;

    // The status bar.
    QCOMPARE(CursorTexts::LineStatusText(QStringLiteral("Line B"), s.record->m_triggerTime, attr.m_lineBTime),
             QStringLiteral("Line B: ") + lineB);
    QCOMPARE(CursorTexts::LineStatusText(QStringLiteral("Line C"), s.record->m_triggerTime, attr.m_lineCTime),
             QStringLiteral("Line C: ") + lineC);

    // The timezone dialog shows the same readings and, accepted as shown,
    // leaves the lines where they were.
    QString shownB, shownC, msB, msC;
    QuillTest::seam().dialogHandler = [&](QDialog* dialog) {
        auto* dlg = qobject_cast<czoomsetdlg*>(dialog);
        if (!dlg)
            return int(QDialog::Rejected);
        shownB = dlg->m_dateTimeEdit1->text();
        shownC = dlg->m_dateTimeEdit2->text();
        msB = dlg->m_txtText1->text();
        msC = dlg->m_txtText2->text();
        dlg->accept();
        return dlg->result();
    };
    s.view->TimeZoneSet();
    // The first 19 characters are date and time up to the seconds; the milliseconds are shown in a
    // separate field.
    QCOMPARE(shownB, lineB.left(19));
    QCOMPARE(msB, QStringLiteral("900"));
    QCOMPARE(shownC, lineC.left(19));
    // Shown without a leading zero: 50, not 050.
    QCOMPARE(msC, QStringLiteral("50"));
    QCOMPARE(attr.m_lineBTime, -50.0);
    QCOMPARE(attr.m_lineCTime, 100.0);
}

// Times entered outside the record are brought back to its first and last sample. An hour before
// the trigger is -3600000 ms and becomes -100; a day after it is 86400000 ms and becomes 899.
void TestWaveCommands::timeZoneClampedToTheRecord()
{
    Setup s = Make(1000, 1000);
    s.record->m_firstSampleOffset = -100;
    s.record->m_triggerTime = QDateTime(QDate(2020, 3, 1), QTime(12, 0, 0), Qt::LocalTime);
    CWaveShowAttr& attr = s.record->m_showAttr;
    QuillTest::seam().dialogHandler = [](QDialog* dialog) {
        auto* zone = qobject_cast<czoomsetdlg*>(dialog);
        // An hour before the trigger and a day after it.
        zone->m_dateTimeEdit1->setDateTime(QDateTime(QDate(2020, 3, 1), QTime(11, 0, 0), Qt::UTC));
        zone->m_dateTimeEdit2->setDateTime(QDateTime(QDate(2020, 3, 2), QTime(12, 0, 0), Qt::UTC));
        zone->accept();
        return zone->result();
    };
    s.view->TimeZoneSet();
    // The first sample at -100 ms, the last (999) at 899 ms.
    QCOMPARE(attr.m_lineBTime, -100.0);
    QCOMPARE(attr.m_lineBSample, 0.0);
    QCOMPARE(attr.m_lineCTime, 899.0);
    QCOMPARE(attr.m_lineCSample, 999.0);
}

void TestWaveCommands::timeZoneCancelled()
{
    Setup s = Make(1000, 1000);
    CWaveShowAttr& attr = s.record->m_showAttr;
    // The fractions would be lost if the dialog's whole milliseconds were written back, so they
    // show that a cancelled dialog leaves the lines untouched.
    attr.m_lineBTime = 3.5;
    attr.m_lineCTime = 7.25;
    attr.m_lineCSample = 27.25;
    QSignalSpy lineC(s.record.get(), &CComtradeFile::LineCChanged);
    QuillTest::seam().dialogHandler = [](QDialog*) { return int(QDialog::Rejected); };
    s.view->TimeZoneSet();
    QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{QStringLiteral("czoomsetdlg")});
    QCOMPARE(attr.m_lineBTime, 3.5);
    QCOMPARE(attr.m_lineCTime, 7.25);
    QCOMPARE(attr.m_lineCSample, 27.25);
    QCOMPARE(lineC.count(), 0);
}

// Calls the commands on the record window, which passes them on to its wave view. Only the effect
// of each call is checked; the limits and special cases are covered by the tests above.
void TestWaveCommands::recordWindowForwards()
{
    auto source = Fixture::Record({QStringLiteral("Ua"), QStringLiteral("Ub")}, {true}, 500);
    CWaveGraph graph;
    graph.SetComtradeFile(*source);
    // The effects are read from the record the window gives out, not from the source record.
    CWaveShowAttr& attr = graph.Record().m_showAttr;
    attr.m_zoomX = 1.0;
    attr.m_anaZoom = 1.0;
    attr.m_dgtZoom = 1.0;

    graph.ZoomInTime();
    QCOMPARE(attr.m_zoomX, 2.0);
    graph.ZoomOutTime();
    QCOMPARE(attr.m_zoomX, 1.0);
    graph.ZoomInAna();
    QVERIFY(qAbs(attr.m_anaZoom - 1.1) < 1e-12);
    graph.ZoomOutAna();
    QVERIFY(qAbs(attr.m_anaZoom - 1.0) < 1e-12);
    graph.ZoomInDgt();
    QVERIFY(qAbs(attr.m_dgtZoom - 1.1) < 1e-12);
    graph.ZoomOutDgt();
    QVERIFY(qAbs(attr.m_dgtZoom - 1.0) < 1e-12);

    // The start width is taken from the view, so only the 10-pixel step is checked.
    const int width = graph.WaveShow()->m_nameWidth;
    graph.WidenNameArea();
    QCOMPARE(graph.WaveShow()->m_nameWidth, width + 10);
    graph.NarrowNameArea();
    QCOMPARE(graph.WaveShow()->m_nameWidth, width);

    graph.HideDigitalArea();
    QCOMPARE(int(attr.m_dgtAreaMode), 2);
    graph.ToggleDigitalArea();
    QCOMPARE(int(attr.m_dgtAreaMode), 0);
    // The record's one status channel has operated, so the automatic choice shows the area.
    graph.AutoDigitalArea();
    QCOMPARE(int(attr.m_dgtAreaMode), 1);

    graph.SetValueType(0);
    QCOMPARE(int(attr.m_valueMode), 0);
    graph.Record().m_analogs[0].m_showMode = 300;
    graph.SetAnaShowKind(400);
    QCOMPARE(graph.Record().m_analogs[0].m_showMode, 400);

    graph.SetMouseMode(2);
    QCOMPARE(graph.WaveShow()->MouseMode(), 2);
    graph.SetMouseMode(3);

    attr.m_lineBTime = 40.0;
    attr.m_lineBSample = 60.0;
    graph.CancelZone();
    QCOMPARE(attr.m_lineBTime, double(graph.Record().m_firstSampleOffset));
    QCOMPARE(attr.m_lineBSample, 0.0);

    attr.m_selAnalog = 1;
    graph.Record().m_analogMax = {100.0, 100.0};
    attr.m_groupHidden[1] = 1;
    graph.ResumeGroup();
    QCOMPARE(int(attr.m_groupHidden[1]), 0);

    QuillTest::seam().colorAnswers.enqueue(QColor(5, 6, 7));
    QCOMPARE(graph.ColorSet(), true);
    QCOMPARE(attr.m_anaColor[1], QColor(5, 6, 7));
    // No handler is installed, so the seam rejects the dialog; the result is still true because
    // channel 1 is selected.
    QCOMPARE(graph.LineSet(), true); // rejected by the seam
    QCOMPARE(QuillTest::seam().dialogsSeen.last(), QStringLiteral("CStyleSetDialog"));

    graph.TimeZoneSet();
    QCOMPARE(QuillTest::seam().dialogsSeen.last(), QStringLiteral("czoomsetdlg"));

    attr.m_zoomX = 1.0;
    graph.ZoomFit();
    // The window was never given a size, so the test checks only that the fit changed the zoom,
    // not to which value.
    QVERIFY(attr.m_zoomX != 1.0);
}

// The moc output is included after this because the test class, with its Q_OBJECT, is defined in a
// source file and not in a header.
QUILL_TEST_MAIN(TestWaveCommands)
#include "tst_wavecommands.moc"
