#include <QDockWidget>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest>

#include "anaaxislayout.h"
#include "canaaxisshow.h"
#include "canalogueshow.h"
#include "cdigitalshow.h"
#include "clinestatusshow.h"
#include "ctimeaxisshow.h"
#include "cursorlines.h"
#include "czoomsetdlg.h"
#include "cwavegraph.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"
#include "quilltest.h"
#include "waveviewfixture.h"

class TestCWaveGraph : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void construction();
    void setComtradeFileCopiesTheRecord();
    void showStatus_data();
    void showStatus();
    void statusFollowsTheView();
    void everyCursorChangeAgrees_data();
    void everyCursorChangeAgrees();
    void forwarding();
    void resetZoomAndRebind();
};

void TestCWaveGraph::init()
{
    CWaveToolEnv::GetInstance()->m_leftMargin = 300;
}

void TestCWaveGraph::construction()
{
    CWaveGraph graph;
    QVERIFY(graph.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(graph.WaveShow());
    QCOMPARE(graph.centralWidget(), graph.WaveShow());
    QCOMPARE(graph.WaveShow()->ComtradeFile(), &graph.Record());
    QCOMPARE(graph.m_pageNo, 0);
    QCOMPARE(graph.m_isResultPage, false);

    QCOMPARE(graph.TriggerLabel()->text(), QStringLiteral("Trigger Line: "));
    QCOMPARE(graph.LineBLabel()->text(), QStringLiteral("Line B: "));
    QCOMPARE(graph.LineCLabel()->text(), QStringLiteral("Line C: "));
    QCOMPARE(graph.DeltaLabel()->text(), QStringLiteral("Delta:ms"));
    QCOMPARE(graph.StateLabel()->text(), QString());
    QCOMPARE(graph.StateLabel()->width(), 50);
    QCOMPARE(graph.StateLabel()->frameShape(), QFrame::NoFrame);

    // Labels from the left: trigger, B, C, delta; the state at the right end.
    graph.resize(1200, 700);
    graph.show();
    QVERIFY(QTest::qWaitForWindowExposed(&graph));
    const QList<QLabel*> order{graph.TriggerLabel(), graph.LineBLabel(), graph.LineCLabel(),
                               graph.DeltaLabel(), graph.StateLabel()};
    for (int i = 1; i < order.size(); ++i)
        QVERIFY(order.at(i - 1)->x() < order.at(i)->x());
    QCOMPARE(graph.StateLabel()->geometry().right() > graph.statusBar()->width() - 60, true);

    // The five information docks: hidden, bottom only, all features.
    const QList<QPair<QDockWidget*, QString>> docks{
        {graph.WaveInfoDock(), QStringLiteral("Wave Infomation Window")},
        {graph.PowerFreqDock(), QStringLiteral("Power Frequency Variety Information")},
        {graph.SeqInfoDock(), QStringLiteral("Phasee-sequence Component Information")},
        {graph.HarmInfoDock(), QStringLiteral("Harmonic Information")},
        {graph.VectorInfoDock(), QStringLiteral("Vector Information")},
    };
    for (const auto& dock : docks) {
        QVERIFY(dock.first);
        QCOMPARE(dock.first->windowTitle(), dock.second);
        QVERIFY(!dock.first->isVisible());
        QCOMPARE(dock.first->allowedAreas(), Qt::BottomDockWidgetArea);
        QCOMPARE(graph.dockWidgetArea(dock.first), Qt::BottomDockWidgetArea);
        QCOMPARE(dock.first->features(),
                 QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                     | QDockWidget::DockWidgetFloatable);
    }
    QCOMPARE(graph.findChildren<QDockWidget*>().size(), 5);
}

void TestCWaveGraph::setComtradeFileCopiesTheRecord()
{
    auto source = Fixture::Record({QStringLiteral("Ua"), QStringLiteral("Ub")}, {true});
    source->m_baseName = QStringLiteral("FAULT_0815");
    source->m_folder = QStringLiteral("/records");
    source->m_labels.append(WAVELABEL());
    source->m_showAttr.m_anaColor[0] = QColor(1, 2, 3);

    CWaveGraph graph;
    QVERIFY(graph.SetComtradeFile(*source));
    QCOMPARE(graph.windowTitle(), QStringLiteral("FAULT_0815"));
    QCOMPARE(graph.WaveShow()->ComtradeFile(), &graph.Record());
    QCOMPARE(graph.Record().m_analogCount, 2);
    QCOMPARE(graph.Record().m_showAttr.m_anaColor[0], QColor(1, 2, 3));
    // Marks are not copied.
    QVERIFY(graph.Record().m_labels.isEmpty());
    QCOMPARE(source->m_labels.size(), 1);

    // Edits in the view reach the window's copy only.
    graph.Record().m_showAttr.m_anaColor[0] = QColor(9, 9, 9);
    graph.Record().m_showAttr.m_leftMargin = 300;
    QCOMPARE(graph.WaveShow()->HitTestAnaName(0, 30), 0);
    QCOMPARE(graph.GetSelAnaChannel(), 0);
    QCOMPARE(source->m_showAttr.m_anaColor[0], QColor(1, 2, 3));
    QCOMPARE(source->m_showAttr.m_selAnalog, -1);
}

void TestCWaveGraph::showStatus_data()
{
    QTest::addColumn<double>("trigger");
    QTest::addColumn<double>("lineB");
    QTest::addColumn<double>("lineC");
    QTest::addColumn<QString>("triggerText");
    QTest::addColumn<QString>("lineBText");
    QTest::addColumn<QString>("lineCText");
    QTest::addColumn<QString>("deltaText");

    // Trigger at 2024-03-01 10:00:00.250; first sample 20 ms earlier. The
    // shown times are the trigger's date-time plus the truncated line time.
    QTest::newRow("C after B")
        << 0.0 << -5.6 << 22.4 << "Trigger Line: 2024-03-01 10:00:00.250"
        << "Line B: 2024-03-01 10:00:00.245" << "Line C: 2024-03-01 10:00:00.272"
        << "Delta: 28ms";
    QTest::newRow("C before B")
        << 0.0 << 22.4 << -5.6 << "Trigger Line: 2024-03-01 10:00:00.250"
        << "Line B: 2024-03-01 10:00:00.272" << "Line C: 2024-03-01 10:00:00.245"
        << "Delta: -28ms";
    QTest::newRow("same time, truncated not rounded")
        << 1.0 << 12.9 << 12.9 << "Trigger Line: 2024-03-01 10:00:00.251"
        << "Line B: 2024-03-01 10:00:00.262" << "Line C: 2024-03-01 10:00:00.262"
        << "Delta: 0ms";
}

void TestCWaveGraph::showStatus()
{
    QFETCH(double, trigger);
    QFETCH(double, lineB);
    QFETCH(double, lineC);
    auto source = Fixture::Record({QStringLiteral("Ua")});
    source->m_triggerTime = QDateTime(QDate(2024, 3, 1), QTime(10, 0, 0, 250));
    source->m_firstSampleTime = source->m_triggerTime.addMSecs(-20);

    // Times written after the binding, which sets the lines' times from
    // their samples: the labels show whatever the display block holds.
    CWaveGraph graph;
    graph.SetComtradeFile(*source);
    CWaveShowAttr& attr = graph.Record().m_showAttr;
    attr.m_triggerLineTime = trigger;
    attr.m_lineBTime = lineB;
    attr.m_lineCTime = lineC;
    graph.showStatus();
    QTEST(graph.TriggerLabel()->text(), "triggerText");
    QTEST(graph.LineBLabel()->text(), "lineBText");
    QTEST(graph.LineCLabel()->text(), "lineCText");
    QTEST(graph.DeltaLabel()->text(), "deltaText");
    QCOMPARE(graph.StateLabel()->text(), QStringLiteral("OK!"));
}

void TestCWaveGraph::statusFollowsTheView()
{
    auto source = Fixture::Record({QStringLiteral("Ua")}, {}, 100);
    source->m_triggerTime = QDateTime(QDate(2024, 3, 1), QTime(10, 0, 0, 0));
    source->m_showAttr.m_lineCSample = 30.1;
    CWaveGraph graph;
    graph.SetComtradeFile(*source);

    // A cursor step through the window moves Line C in the window's record
    // and the one signal rewrites the labels: sample 31 lies at -20 + 31 ms,
    // Line B on sample 0 at -20 ms.
    graph.MoveStepRight();
    QCOMPARE(graph.GetCurPos(), 31);
    QCOMPARE(graph.LineCLabel()->text(), QStringLiteral("Line C: 2024-03-01 10:00:00.011"));
    QCOMPARE(graph.DeltaLabel()->text(), QStringLiteral("Delta: 31ms"));
    QCOMPARE(graph.StateLabel()->text(), QStringLiteral("OK!"));
    graph.MoveStepLeft();
    graph.MoveStepLeft();
    QCOMPARE(graph.GetCurPos(), 29);
    QCOMPARE(graph.LineCLabel()->text(), QStringLiteral("Line C: 2024-03-01 10:00:00.009"));

    // The caller's record is untouched.
    QCOMPARE(source->m_showAttr.m_lineCSample, 30.1);
}

namespace {

// How a test moves the cursor lines, as the user does.
enum class CursorChange {
    Open,          // the record just bound
    Rebind,        // a result page's record rebound after new channels
    ClickAnalogue, // left press on the analogue waveforms
    ClickStatus,   // right press on the status waveforms
    ClickRuler,    // left press on the time ruler
    RightKey,      // the step command, 13 times
    LeftKey,       // the step command at the first sample
    Slider,        // a slider handle dropped on the ruler (cursor B)
    SetMark,       // the timezone dialog ("Set Mark")
    CancelZone     // the zone command ("Delete Mark")
};

void Press(QWidget* pane, const QPoint& at, Qt::MouseButton button)
{
    QTest::mousePress(pane, button, Qt::NoModifier, at);
    QTest::mouseRelease(pane, button, Qt::NoModifier, at);
}

} // namespace

void TestCWaveGraph::everyCursorChangeAgrees_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("lineB"); // the samples the lines end on
    QTest::addColumn<int>("lineC");
    // 1000 Hz from -20 ms, sample width 2 at zoom 1: sample n is drawn at
    // x = 2n and lies at n - 20 ms. Before each change B stands on sample
    // 50 and C on sample 0 (placed with stale times of 0 ms).
    QTest::newRow("open") << int(CursorChange::Open) << 0 << 0;
    QTest::newRow("rebind") << int(CursorChange::Rebind) << 50 << 0;
    QTest::newRow("click analogue x 201") << int(CursorChange::ClickAnalogue) << 50 << 100;
    QTest::newRow("right click status x 61") << int(CursorChange::ClickStatus) << 30 << 0;
    // The ruler takes 3 pixels off: x 123 is record pixel 120.
    QTest::newRow("click ruler x 123") << int(CursorChange::ClickRuler) << 50 << 60;
    QTest::newRow("13 x Right") << int(CursorChange::RightKey) << 50 << 13;
    QTest::newRow("Left at the start") << int(CursorChange::LeftKey) << 50 << 0;
    QTest::newRow("slider handle at 80") << int(CursorChange::Slider) << 40 << 0;
    // B at 10:00:00 + 35 ms, C at + 150 ms: samples 55 and 170.
    QTest::newRow("set mark") << int(CursorChange::SetMark) << 55 << 170;
    QTest::newRow("cancel zone") << int(CursorChange::CancelZone) << 0 << 0;
}

void TestCWaveGraph::everyCursorChangeAgrees()
{
    QFETCH(int, change);
    QFETCH(int, lineB);
    QFETCH(int, lineC);
    const auto how = CursorChange(change);

    // One channel whose raw value is its sample number, so the axis
    // column's values name the samples the lines stand on.
    auto source = Fixture::Record({QStringLiteral("Ua")}, {true}, 400);
    source->m_triggerTime = QDateTime(QDate(2024, 3, 1), QTime(10, 0, 0, 0));
    source->m_analogMax = {400.0};
    CAnaChannel& channel = source->m_analogs[0];
    channel.m_a = 1.0;
    channel.m_raw.resize(400);
    channel.m_valid = QBitArray(400, true);
    for (int i = 0; i < 400; ++i)
        channel.m_raw[i] = i;
    source->m_showAttr.m_valueMode = 0;
    if (how != CursorChange::Open) {
        // As a record read from its files leaves them: B with its time,
        // C on the first sample but at the trigger's time.
        source->m_showAttr.m_lineBSample = 50.1;
        source->m_showAttr.m_lineBTime = 30.0;
    }

    CWaveGraph graph;
    graph.resize(1200, 700);
    graph.show();
    QVERIFY(QTest::qWaitForWindowExposed(&graph));
    CWaveShow* view = graph.WaveShow();
    Fixture::PaintCounter paints;
    paints.watch(view->LineStatusShow());
    paints.watch(view->AnaAxisShow());
    paints.watch(view->TimeAxisShow());
    graph.SetComtradeFile(*source);
    CComtradeFile& record = graph.Record();
    CWaveShowAttr& attr = record.m_showAttr;
    QTRY_VERIFY(paints.count(view->LineStatusShow()) > 0);
    QTRY_VERIFY(paints.count(view->AnaAxisShow()) > 0);
    QTRY_VERIFY(paints.count(view->TimeAxisShow()) > 0);
    // Opening is the change itself: the paints it caused count.
    if (how != CursorChange::Open)
        paints.reset();

    switch (how) {
    case CursorChange::Open:
        break;
    case CursorChange::Rebind:
        // Lines written by an analysis, their times stale.
        attr.m_lineCSample = 0.0;
        attr.m_lineCTime = 0.0;
        QVERIFY(graph.RebindShow());
        break;
    case CursorChange::ClickAnalogue:
        Press(view->AnalogueShow(), QPoint(201, 20), Qt::LeftButton);
        break;
    case CursorChange::ClickStatus:
        Press(view->DigitalShow(), QPoint(61, 5), Qt::RightButton);
        break;
    case CursorChange::ClickRuler:
        Press(view->TimeAxisShow(), QPoint(123, 10), Qt::LeftButton);
        break;
    case CursorChange::RightKey:
        for (int i = 0; i < 13; ++i)
            graph.MoveStepRight();
        break;
    case CursorChange::LeftKey:
        graph.MoveStepLeft();
        break;
    case CursorChange::Slider:
        view->TimeAxisShow()->OnSliderMove(1, 80);
        break;
    case CursorChange::SetMark:
        QuillTest::seam().dialogHandler = [](QDialog* dialog) {
            auto* zone = qobject_cast<czoomsetdlg*>(dialog);
            const QDateTime trigger(QDate(2024, 3, 1), QTime(10, 0, 0), Qt::LocalTime);
            zone->m_dateTimeEdit1->setDateTime(trigger);
            zone->m_txtText1->setText(QStringLiteral("35"));
            zone->m_dateTimeEdit2->setDateTime(trigger);
            zone->m_txtText2->setText(QStringLiteral("150"));
            zone->accept();
            return zone->result();
        };
        graph.TimeZoneSet();
        QuillTest::seam().dialogHandler = nullptr;
        break;
    case CursorChange::CancelZone:
        graph.CancelZone();
        break;
    }

    // The samples the lines stand on, and their times: n - 20 ms.
    QCOMPARE(int(attr.m_lineBSample), lineB);
    QCOMPARE(int(attr.m_lineCSample), lineC);
    const int timeB = lineB - 20;
    const int timeC = lineC - 20;

    // The strip repaints by itself and states the same samples and times
    // (the trigger line at 0 ms).
    const auto stripRow = [](const char* title, int sample, int time) {
        return QStringLiteral("%1:Dot No.=%2,Absolute Timestamp=%3,Relative Time Difference=%4,")
            .arg(QLatin1String(title)).arg(sample).arg(time).arg(qAbs(time));
    };
    CLineStatusShow* strip = view->LineStatusShow();
    QTRY_COMPARE(strip->LineBText(), stripRow("Line B", lineB, timeB));
    QTRY_COMPARE(strip->LineCText(), stripRow("Line C", lineC, timeC));

    // The status bar: the trigger's date-time plus the lines' times.
    const QDateTime trigger(QDate(2024, 3, 1), QTime(10, 0, 0, 0));
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");
    QCOMPARE(graph.LineBLabel()->text(),
             QStringLiteral("Line B: ") + trigger.addMSecs(timeB).toString(format));
    QCOMPARE(graph.LineCLabel()->text(),
             QStringLiteral("Line C: ") + trigger.addMSecs(timeC).toString(format));
    QCOMPARE(graph.DeltaLabel()->text(), QStringLiteral("Delta: %1ms").arg(timeC - timeB));

    // The axis column repaints with the values at those samples, and the
    // ruler with its markers.
    QTRY_VERIFY(paints.count(view->AnaAxisShow()) > 0);
    QTRY_VERIFY(paints.count(view->TimeAxisShow()) > 0);
    const int total = record.TotalSamples();
    QCOMPARE(AnaAxisLayout::ValueText(record.m_analogs.at(0), attr.m_lineBSample, total, 0),
             QStringLiteral("[%1.00]").arg(lineB));
    QCOMPARE(AnaAxisLayout::ValueText(record.m_analogs.at(0), attr.m_lineCSample, total, 0),
             QStringLiteral("[%1.00]").arg(lineC));
}

void TestCWaveGraph::forwarding()
{
    auto source = Fixture::Record({QStringLiteral("Ua")}, {true});
    source->m_showAttr.m_lineCSample = 42.7;
    source->m_showAttr.m_selAnalog = 0;
    source->m_showAttr.m_selDigital = -1;
    CWaveGraph graph;
    graph.SetComtradeFile(*source);
    QCOMPARE(graph.GetCurPos(), 42);
    QCOMPARE(graph.GetSelAnaChannel(), 0);
    QCOMPARE(graph.GetSelDgtChannel(), -1);

    graph.ResizeShow(QSize(200, 100));
    QCOMPARE(graph.WaveShow()->size(), QSize(400, 300));

    // The dialog launchers reach the view, which has a record (the seam
    // rejects the dialogs); the zoom commands reach the view's own record.
    QuillTest::seam().dialogsSeen.clear();
    QCOMPARE(graph.AnaGroupSet(), true);
    QCOMPARE(graph.GridSet(), true);
    QCOMPARE(QuillTest::seam().dialogsSeen, QStringList({"CAnaGroupSet", "CGridSet"}));
    const double zoom = graph.Record().m_showAttr.m_zoomX;
    graph.ZoomInTime();
    QCOMPARE(graph.Record().m_showAttr.m_zoomX, qMin(zoom * 2.0, 16.0));
    QVERIFY(QuillTest::seam().messages.isEmpty());
}

void TestCWaveGraph::resetZoomAndRebind()
{
    auto source = Fixture::Record({QStringLiteral("Ua")}, {}, 4000);
    CWaveGraph graph;
    graph.resize(1000, 700);
    graph.SetComtradeFile(*source);
    graph.show();
    QVERIFY(QTest::qWaitForWindowExposed(&graph));

    CWaveShowAttr& attr = graph.Record().m_showAttr;
    attr.m_zoomX = 8.0;
    attr.m_anaZoom = 3.0;
    graph.WaveShow()->SetScrollPos(500);
    graph.WaveShow()->SetAnaVScroll(20);
    graph.ResetZoom();
    QCOMPARE(attr.m_zoomX, 1.0);
    QCOMPARE(attr.m_anaZoom, 1.0);
    QCOMPARE(graph.WaveShow()->AnalogueShow()->HScrollPos(), 0);
    QCOMPARE(graph.WaveShow()->AnalogueShow()->VScrollPos(), 0);

    // Channels written into the window's record appear after a rebind.
    const int pane = graph.WaveShow()->AnalogueShow()->height();
    for (int i = 1; i < 20; ++i) {
        CAnaChannel channel;
        channel.m_name = QStringLiteral("C%1").arg(i);
        graph.Record().m_analogs.append(channel);
        attr.m_anaGroup[i] = i;
    }
    graph.Record().m_analogCount = 20;
    QVERIFY(graph.RebindShow());
    QCOMPARE(graph.WaveShow()->AnalogueShow()->ScrollBar()->maximum(), 20 * 60 - pane);
}

QUILL_TEST_MAIN(TestCWaveGraph)
#include "tst_cwavegraph.moc"
