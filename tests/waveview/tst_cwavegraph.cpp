#include <QDockWidget>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest>

#include "canalogueshow.h"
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
    source->m_showAttr.m_triggerLineTime = trigger;
    source->m_showAttr.m_lineBTime = lineB;
    source->m_showAttr.m_lineCTime = lineC;

    CWaveGraph graph;
    graph.SetComtradeFile(*source);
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
    // and the one signal rewrites the labels: sample 31 lies at -20 + 31 ms.
    graph.MoveStepRight();
    QCOMPARE(graph.GetCurPos(), 31);
    QCOMPARE(graph.LineCLabel()->text(), QStringLiteral("Line C: 2024-03-01 10:00:00.011"));
    QCOMPARE(graph.DeltaLabel()->text(), QStringLiteral("Delta: 11ms"));
    QCOMPARE(graph.StateLabel()->text(), QStringLiteral("OK!"));
    graph.MoveStepLeft();
    graph.MoveStepLeft();
    QCOMPARE(graph.GetCurPos(), 29);
    QCOMPARE(graph.LineCLabel()->text(), QStringLiteral("Line C: 2024-03-01 10:00:00.009"));

    // The caller's record is untouched.
    QCOMPARE(source->m_showAttr.m_lineCSample, 30.1);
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
