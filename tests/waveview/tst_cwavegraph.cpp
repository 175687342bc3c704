#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest>

#include <QTabWidget>

#include <cmath>

#include "anaaxislayout.h"
#include "barlayout.h"
#include "canaaxisshow.h"
#include "canahormview1.h"
#include "canalogueshow.h"
#include "canaimpedview1.h"
#include "canalysisview1.h"
#include "cimpedgraph.h"
#include "cimpedgraphshow.h"
#include "canaseqview1.h"
#include "cbargraph.h"
#include "cdigitalshow.h"
#include "clinestatusshow.h"
#include "clistgraph.h"
#include "cpiegraph.h"
#include "ctextgraph.h"
#include "ctimeaxisshow.h"
#include "cursorlines.h"
#include "cvectorgraph.h"
#include "cvectorlist.h"
#include "cvectorpicture.h"
#include "cvectorview1.h"
#include "czoomsetdlg.h"
#include "cwavegraph.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"
#include "quilltest.h"
#include "tracecolors.h"
#include "treetexts.h"
#include "tstranslator.h"
#include "waveviewfixture.h"

namespace {

// An analogue channel of `samples` raw samples, all `raw`, with factor a.
CAnaChannel Channel(const QString& name, int samples, int raw = 0, double a = 1.0,
                    int code = 0)
{
    CAnaChannel channel;
    channel.m_name = name;
    channel.m_unit = QStringLiteral("V");
    channel.m_a = a;
    channel.m_min = -100000000;
    channel.m_max = 100000000;
    channel.m_raw = QVector<int>(samples, raw);
    channel.m_showMode = code;
    return channel;
}

// Phasor series of `samples` entries, all zero except entry i.
void SetPhasor(CAnaChannel& channel, int samples, int i, double rms, double angle, double re,
               double im)
{
    channel.m_hasPhasor = true;
    channel.m_rms = QVector<double>(samples, 0.0);
    channel.m_angle = QVector<double>(samples, 0.0);
    channel.m_re = QVector<double>(samples, 0.0);
    channel.m_im = QVector<double>(samples, 0.0);
    channel.m_rms[i] = rms;
    channel.m_angle[i] = angle;
    channel.m_re[i] = re;
    channel.m_im[i] = im;
}

// A record of the given channels: 100 samples at 1000 Hz, Line B and C at
// samples b and c.
std::unique_ptr<CComtradeFile> DockRecord(const QList<CAnaChannel>& channels, int b, int c,
                                          int mode = 1)
{
    QStringList names;
    for (const CAnaChannel& channel : channels)
        names << channel.m_name;
    auto record = Fixture::Record(names);
    record->m_analogs = channels;
    record->m_showAttr.m_valueMode = static_cast<unsigned char>(mode);
    record->m_showAttr.m_lineBSample = b + 0.1;
    record->m_showAttr.m_lineCSample = c + 0.1;
    return record;
}

// A shown record window with the record and the given docks shown.
void ShowWithDocks(CWaveGraph& graph, const CComtradeFile& record,
                   const QList<QDockWidget*>& docks)
{
    graph.SetComtradeFile(record);
    graph.resize(1400, 900);
    graph.show();
    for (QDockWidget* dock : docks)
        dock->show();
    QVERIFY(QTest::qWaitForWindowExposed(&graph));
}

// Moves Line C to sample c and lets the view report the change.
void MoveLineC(CWaveGraph& graph, int c)
{
    graph.Record().m_showAttr.m_lineCSample = c + 0.1;
    emit graph.WaveShow()->StatusEmited();
}

QStringList Column(const QTreeWidget* list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

QStringList Row(const QTreeWidget* list, int row)
{
    QStringList texts;
    for (int k = 0; k < list->columnCount(); ++k)
        texts << list->topLevelItem(row)->text(k);
    return texts;
}

QStringList HeaderTexts(const QTreeWidget* list)
{
    QStringList texts;
    for (int k = 0; k < list->columnCount(); ++k)
        texts << list->headerItem()->text(k);
    return texts;
}

QList<QTreeWidgetItem*> Rows(const QTreeWidget* list)
{
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i);
    return rows;
}

CListGraphShow* ValueList(const CWaveGraph& graph)
{
    return graph.AnalysisView()->m_pListGraph->GetWidget();
}
CVectorShow* Vectogram(const CWaveGraph& graph)
{
    return graph.AnalysisView()->m_pVectorGraph->GetWidget();
}
CVectorShow* VectorPane(const CWaveGraph& graph)
{
    return graph.VectorView()->m_pVectorGraph->GetWidget();
}
CVectorShow* SeqPane(const CWaveGraph& graph, bool right)
{
    return (right ? graph.SeqView()->m_pVectorRight : graph.SeqView()->m_pVectorLeft)->GetWidget();
}

const QStringList kValueTitles{"Channel Name", "Sample Value", "Effective Value", "Amplitude",
                               "Angle",        "Real",         "Image"};
const QStringList kSequenceTitles{"Channel Name", "Amplitude", "Angle", "Real", "Image"};

// Two record windows of one record in one shown area: what the tests of
// switching windows start from.
struct TwoWindows
{
    TwoWindows(QSize size, const CComtradeFile& record)
    {
        area.resize(size);
        first = new CWaveGraph;
        second = new CWaveGraph;
        first->SetComtradeFile(record);
        second->SetComtradeFile(record);
        one = area.addSubWindow(first);
        two = area.addSubWindow(second);
        area.show();
    }

    QMdiArea area;
    CWaveGraph* first = nullptr;
    CWaveGraph* second = nullptr;
    QMdiSubWindow* one = nullptr;
    QMdiSubWindow* two = nullptr;
};

} // namespace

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
    void docksHoldTheirViews();
    void deletingTheWindowDeletesEveryChartOnce();
    void textPages();
    void values();
    void magnitudeChannelsShowTheirSamples();
    void valuesOfPhasorsAtTheCursor_data();
    void valuesOfPhasorsAtTheCursor();
    void secondaryVoltsOfAKilovoltRecord();
    void harmonic_data();
    void harmonic();
    void harmonicBarsShowTheChannelsAmplitude();
    void impedanceChartLeavesOutSamplesWithoutValue();
    void impedanceDockTitleFollowsTheLanguage();
    void sequence();
    void docksFollowEachStep();
    void powerFrequency_data();
    void powerFrequency();
    void guards_data();
    void guards();
    void withoutAnalysisViewNothingRuns();
    void shownMeansCurrent();
    void noPhasorsDrawNoArrow();
    void rowsStayWhileTheNamesStay();
    void scrolledToRowsReadAsEveryRow();
    void dockListsStayReadableAcrossWindows();
    void docksOpenedOneAfterAnotherKeepTheirWidths();
    void languageSwitch();
    void fifteenPhasorsReadable();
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
    // The marks are copied, so that saving the window's record keeps them.
    QCOMPARE(graph.Record().m_labels.size(), 1);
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
            const QDateTime trigger(QDate(2024, 3, 1), QTime(10, 0, 0), Qt::UTC);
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

void TestCWaveGraph::docksHoldTheirViews()
{
    CWaveGraph graph;
    QVERIFY(graph.AnalysisView());
    QCOMPARE(graph.WaveInfoDock()->widget(), static_cast<QWidget*>(graph.AnalysisView()));
    QCOMPARE(graph.AnalysisView()->parentWidget(), graph.WaveInfoDock());
    QCOMPARE(graph.PowerFreqDock()->widget(),
             static_cast<QWidget*>(graph.PowerFreqList()->GetWidget()));
    QCOMPARE(HeaderTexts(graph.PowerFreqList()->GetWidget()),
             QStringList({"Channel Name", "Difference"}));
    QCOMPARE(graph.SeqInfoDock()->widget(), static_cast<QWidget*>(graph.SeqView()));
    QCOMPARE(HeaderTexts(SeqPane(graph, false)->List()), kSequenceTitles);
    QCOMPARE(HeaderTexts(SeqPane(graph, true)->List()), kSequenceTitles);
    QCOMPARE(graph.HarmInfoDock()->widget(), static_cast<QWidget*>(graph.HarmView()));
    QCOMPARE(graph.VectorInfoDock()->widget(), static_cast<QWidget*>(graph.VectorView()));
    QCOMPARE(HeaderTexts(VectorPane(graph)->List()), kValueTitles);
    // The analysis view sets its own list's titles; its vectogram gets none.
    QCOMPARE(HeaderTexts(ValueList(graph)), kValueTitles);
    QCOMPARE(Vectogram(graph)->List()->topLevelItemCount(), 0);

    // Shown with the window, every dock stays hidden until asked for, in the
    // order of creation along the bottom.
    graph.resize(1000, 700);
    graph.show();
    QVERIFY(QTest::qWaitForWindowExposed(&graph));
    const QList<QDockWidget*> docks = graph.findChildren<QDockWidget*>();
    QCOMPARE(docks,
             QList<QDockWidget*>({graph.WaveInfoDock(), graph.PowerFreqDock(), graph.SeqInfoDock(),
                                  graph.HarmInfoDock(), graph.VectorInfoDock()}));
    for (QDockWidget* dock : docks)
        QVERIFY(!dock->isVisible());
}

void TestCWaveGraph::deletingTheWindowDeletesEveryChartOnce()
{
    CAnaChannel v = Channel(QStringLiteral("V"), 100, 10);
    SetPhasor(v, 100, 40, 1000, 30, 866, 500);
    auto record = DockRecord({v, Channel(QStringLiteral("H3"), 100, 5, 1.0, 203)}, 10, 40);

    auto* graph = new CWaveGraph;
    ShowWithDocks(*graph, *record,
                  {graph->WaveInfoDock(), graph->PowerFreqDock(), graph->SeqInfoDock(),
                   graph->HarmInfoDock(), graph->VectorInfoDock()});
    MoveLineC(*graph, 41);
    QList<QPointer<QWidget>> charts{
        graph->AnalysisView(),
        ValueList(*graph),
        Vectogram(*graph),
        graph->AnalysisView()->m_pHeaderText->GetWidget(),
        graph->AnalysisView()->m_pConfigText->GetWidget(),
        graph->PowerFreqList()->GetWidget(),
        graph->SeqView(),
        SeqPane(*graph, false),
        SeqPane(*graph, true),
        graph->HarmView(),
        graph->HarmView()->m_pBarGraph->GetWidget(),
        graph->HarmView()->m_pPieGraph->GetWidget(),
        graph->VectorView(),
        VectorPane(*graph),
    };
    for (const auto& chart : charts)
        QVERIFY(chart);
    // The vectogram is the current page while the window goes.
    graph->AnalysisView()->m_pTab->setCurrentIndex(1);
    delete graph;
    for (const auto& chart : charts)
        QVERIFY(!chart);
}

void TestCWaveGraph::textPages()
{
    auto record = Fixture::Record({QStringLiteral("Ua"), QStringLiteral("Ib")}, {true});
    record->m_baseName = QStringLiteral("S1");
    record->m_stationName = QStringLiteral("ST");
    record->m_recDevId = 7;
    record->m_revYear = QStringLiteral("1999");
    record->m_firstSampleTime = QDateTime(QDate(2021, 3, 7), QTime(8, 4, 9, 250));
    record->m_triggerTime = record->m_firstSampleTime.addMSecs(20);
    record->m_headerText = QStringLiteral("line one\n<b>two</b>\n");

    CWaveGraph graph;
    graph.SetComtradeFile(*record);
    graph.ShowCfgText();
    graph.ShowFileInfo();
    // The configuration texts come from the record's own writers.
    QString cfg;
    graph.Record().WriteCfgText(cfg);
    QString cfgHeader;
    graph.Record().WriteCfgHeaderText(cfgHeader);
    QVERIFY(cfg.startsWith(QStringLiteral("ST,7,1999")));
    QVERIFY(cfg.contains(QStringLiteral("\n1,Ua,")));
    QVERIFY(cfgHeader.startsWith(QStringLiteral("ST,7,1999")));
    QVERIFY(!cfgHeader.contains(QStringLiteral("Ua")));

    CTextGraphShow* configPage = graph.AnalysisView()->m_pConfigText->GetWidget();
    CTextGraphShow* headerPage = graph.AnalysisView()->m_pHeaderText->GetWidget();
    QCOMPARE(configPage->toPlainText(), cfg);
    // Year, month, day, hour, minute and second without leading zeros, no
    // milliseconds.
    const QString expected = QStringLiteral(
        "Filename:S1\nSTid=7(2021-3-7 8:4:9)\n"
        "*********Header file content********************************\n"
        "line one\n<b>two</b>\n"
        "*********Configure file content*****************************\n") + cfgHeader;
    QCOMPARE(headerPage->toPlainText(), expected);

    // Loading again replaces what was there.
    graph.ShowCfgText();
    graph.ShowFileInfo();
    QCOMPARE(configPage->toPlainText(), cfg);
    QCOMPARE(headerPage->toPlainText(), expected);
}

void TestCWaveGraph::values()
{
    // V: a = 0.01, primary values (mode 1); at Line C (sample 40) the raw
    // sample 1234 and the phasor 1000 raw at 30 degrees, real 866.0254 and
    // imaginary 500 raw. Values: 12.34; effective 10, amplitude 10 * sqrt 2;
    // real 8.660254 and imaginary 5 times sqrt 2 in the lists.
    CAnaChannel v = Channel(QStringLiteral("V"), 100, 1234, 0.01);
    SetPhasor(v, 100, 40, 1000.0, 30.0, 866.0254, 500.0);
    // W has no phasors; Short ends before Line C.
    CAnaChannel w = Channel(QStringLiteral("W"), 100, 500, 0.01);
    CAnaChannel shortChannel = Channel(QStringLiteral("Short"), 30, 7, 1.0);
    auto record = DockRecord({v, w, shortChannel}, 10, 40);

    CWaveGraph graph;
    ShowWithDocks(graph, *record, {graph.WaveInfoDock(), graph.VectorInfoDock()});
    MoveLineC(graph, 40);

    const double root2 = std::sqrt(2.0);
    const QStringList vRow{"V",
                           "12.340",
                           "10.000",
                           QString::asprintf("%.3f", 10.0 * root2),
                           "30.000",
                           QString::asprintf("%.3f", 8.660254 * root2),
                           QString::asprintf("%.3f", 5.0 * root2)};
    QCOMPARE(vRow.at(3), QStringLiteral("14.142"));
    // A value that cannot be taken reads as a dash.
    const QString dash(QChar(0x2014));
    const QStringList wRow{"W", "5.000", dash, dash, dash, dash, dash};
    const QStringList shortRow{"Short", dash, dash, dash, dash, dash, dash};
    for (const QTreeWidget* list : {static_cast<QTreeWidget*>(ValueList(graph)),
                                    static_cast<QTreeWidget*>(VectorPane(graph)->List())}) {
        QCOMPARE(list->topLevelItemCount(), 3);
        QCOMPARE(Row(list, 0), vRow);
        QCOMPARE(Row(list, 1), wRow);
        QCOMPARE(Row(list, 2), shortRow);
    }

    // The phasor records: magnitude, angle, real and imaginary part as
    // values (no peak factor); missing ones NaN.
    const QList<CVectorItem> records = VectorPane(graph)->GetChannelList();
    QCOMPARE(records.size(), 3);
    const CVectorItem& rv = records.at(0);
    QCOMPARE(rv.m_index, 0);
    QCOMPARE(rv.m_name, QStringLiteral("V"));
    QCOMPARE(rv.m_unit, QStringLiteral("V"));
    QCOMPARE(rv.m_auxInt1, 0);
    QCOMPARE(rv.m_auxReal, 60.0);
    QCOMPARE(rv.m_auxInt2, 1);
    // No phase: the trace's colour is the display block's mark colour.
    const QColor mark = graph.Record().m_showAttr.m_markColor;
    QCOMPARE(rv.m_color, mark);
    QCOMPARE(rv.m_amplitude, QVector<double>{10.0});
    QCOMPARE(rv.m_angle, QVector<double>{30.0});
    QCOMPARE(rv.m_real.size(), 1);
    QCOMPARE(rv.m_real.first(), 8.660254);
    QCOMPARE(rv.m_imag.first(), 5.0);
    for (int i : {1, 2}) {
        const CVectorItem& r = records.at(i);
        QCOMPARE(r.m_index, i);
        QCOMPARE(r.m_color, mark);
        for (const QVector<double>* series : {&r.m_amplitude, &r.m_angle, &r.m_real, &r.m_imag}) {
            QCOMPARE(series->size(), 1);
            QVERIFY(std::isnan(series->first()));
        }
    }
    // The diagram's scale of the unit comes from V alone.
    QCOMPARE(VectorPane(graph)->Picture()->UnitMax().value(QStringLiteral("V")), 10.0);

    // The vectogram page gets the same records once it is current.
    graph.AnalysisView()->m_pTab->setCurrentIndex(1);
    const QList<CVectorItem> shown = Vectogram(graph)->GetChannelList();
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown.first().m_amplitude, QVector<double>{10.0});
    QVERIFY(std::isnan(shown.at(1).m_amplitude.first()));
}

void TestCWaveGraph::magnitudeChannelsShowTheirSamples()
{
    // Channels of computed magnitude series, a = 0.01, primary values, at
    // Line C (sample 40); their phasor series (taken from the magnitude
    // series, 3 raw at 45 degrees) stand for nothing.
    //  - H1, a harmonic amplitude (code 201), raw 14142: 141.42 A peak, so
    //    141.420 as sample and amplitude, 141.42 / sqrt 2 (99.999)
    //    effective, at 0 degrees;
    //  - Q, a reactive power (code 141), raw -5000: -50, effective 50,
    //    amplitude 50 sqrt 2, 180 degrees, real part -50 (as a peak
    //    -50 sqrt 2 in the list).
    // Unchanged case: A, an amplitude channel with a phasor of its own
    // (1000 raw at 30 degrees) shows that phasor, 10 sqrt 2 = 14.142.
    CAnaChannel h1 = Channel(QStringLiteral("H1"), 100, 14142, 0.01, 201);
    SetPhasor(h1, 100, 40, 3.0, 45.0, 2.1213, 2.1213);
    h1.m_holdsMagnitude = true;
    CAnaChannel q = Channel(QStringLiteral("Q"), 100, -5000, 0.01, 141);
    SetPhasor(q, 100, 40, 3.0, 45.0, 2.1213, 2.1213);
    q.m_holdsMagnitude = true;
    CAnaChannel a = Channel(QStringLiteral("A"), 100, 7, 0.01, 201);
    SetPhasor(a, 100, 40, 1000.0, 30.0, 866.0254, 500.0);
    auto record = DockRecord({h1, q, a}, 10, 40);

    CWaveGraph graph;
    ShowWithDocks(graph, *record, {graph.WaveInfoDock(), graph.VectorInfoDock()});
    MoveLineC(graph, 40);

    const double root2 = std::sqrt(2.0);
    const QStringList h1Row{"H1",
                            "141.420",
                            QString::asprintf("%.3f", 141.42 / root2),
                            "141.420",
                            "0.000",
                            "141.420",
                            "0.000"};
    const QStringList qRow{"Q",
                           "-50.000",
                           "50.000",
                           QString::asprintf("%.3f", 50.0 * root2),
                           "180.000",
                           QString::asprintf("%.3f", -50.0 * root2),
                           "0.000"};
    const QStringList aRow{"A",
                           "0.070",
                           "10.000",
                           QString::asprintf("%.3f", 10.0 * root2),
                           "30.000",
                           QString::asprintf("%.3f", 8.660254 * root2),
                           QString::asprintf("%.3f", 5.0 * root2)};
    const QTreeWidget* list = ValueList(graph);
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(Row(list, 0), h1Row);
    QCOMPARE(Row(list, 1), qRow);
    QCOMPARE(Row(list, 2), aRow);

    // The value at the cursor beside the channel names.
    const int total = record->TotalSamples();
    QCOMPARE(AnaAxisLayout::ValueText(graph.Record().m_analogs.at(0), 40.1, total, 1),
             QStringLiteral("[141.42]"));
    QCOMPARE(AnaAxisLayout::ValueText(graph.Record().m_analogs.at(1), 40.1, total, 1),
             QStringLiteral("[-50.00]"));
    QCOMPARE(AnaAxisLayout::ValueText(graph.Record().m_analogs.at(2), 40.1, total, 1),
             QStringLiteral("[14.14]"));
}

void TestCWaveGraph::valuesOfPhasorsAtTheCursor_data()
{
    QTest::addColumn<bool>("series");
    QTest::addColumn<bool>("stamps");
    QTest::newRow("series computed when read") << true << false;
    QTest::newRow("series not asked for") << false << false;
    QTest::newRow("time stamps") << false << true;
}

void TestCWaveGraph::valuesOfPhasorsAtTheCursor()
{
    // The docks show the phasor at Line C whether or not the record computes
    // its series ("Calculate Basic Data"), and compute no series for it. U:
    // 100 sin(2 pi 50 t), a = 0.01, 1000 Hz (20 samples a cycle, so the
    // one-cycle transform is exact up to the raw rounding of 0.005). At
    // Line C, past the first cycle: effective value 100 / sqrt 2 = 70.711,
    // amplitude 100. A record in time-stamp mode has no cycle to filter:
    // its phasor cells stay empty, never 0.000, and no arrow is drawn.
    QFETCH(bool, series);
    QFETCH(bool, stamps);
    Fixture::SineChannel u;
    u.amplitude = 100.0;
    auto record = Fixture::SineRecord({u}, {{1000.0, 200}});
    record->m_byTimestamp = stamps;
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    const bool baseCompute = env->m_baseCompute;
    env->m_baseCompute = series;
    record->PrepareAfterLoad();
    env->m_baseCompute = baseCompute;
    record->m_showAttr.m_valueMode = 1;

    CWaveGraph graph;
    ShowWithDocks(graph, *record, {graph.WaveInfoDock(), graph.VectorInfoDock()});
    MoveLineC(graph, 100);

    const double effective = 100.0 / std::sqrt(2.0);
    for (const QTreeWidget* list : {static_cast<QTreeWidget*>(ValueList(graph)),
                                    static_cast<QTreeWidget*>(VectorPane(graph)->List())}) {
        const QStringList row = Row(list, 0);
        QCOMPARE(row.at(0), QStringLiteral("U"));
        QVERIFY(!row.at(1).isEmpty());
        if (stamps) {
            const QString dash(QChar(0x2014));
            QCOMPARE(row.mid(2), QStringList({dash, dash, dash, dash, dash}));
            continue;
        }
        QVERIFY2(std::fabs(row.at(2).toDouble() - effective) < 0.01, qPrintable(row.join(' ')));
        QVERIFY2(std::fabs(row.at(3).toDouble() - 100.0) < 0.01, qPrintable(row.join(' ')));
    }
    const CVectorItem shown = VectorPane(graph)->GetChannelList().first();
    QCOMPARE(std::isnan(shown.m_amplitude.first()), stamps);
    const CAnaChannel& channel = graph.Record().m_analogs.at(0);
    QCOMPARE(channel.PhasorsPending(), series && !stamps);
    if (!series)
        QCOMPARE(channel.m_rms.first(), 0.0);
}

void TestCWaveGraph::secondaryVoltsOfAKilovoltRecord()
{
    // A record as recorders store it: voltages in kV (110000 / 100), currents
    // in A (1200 / 5), each channel its own a and b, 60 Hz at 6000 Hz
    // (100 samples a cycle), shown in secondary values. Ua = 90 kV peak at
    // 30 degrees: secondary 90 * 100 / 110000 kV = 81.818 V peak, so the
    // Vector Information dock reads 81.818 cos 30 = 70.857 V real and
    // 81.818 sin 30 = 40.909 V imaginary: both parts of one phasor in V.
    // Ub = 60 kV at -100 degrees: a small real part (-9.472 V) beside a
    // large imaginary one (-53.717 V). Ia = 1000 A at -20 degrees: 4.167 A.
    // Un, a channel whose values are in V (ratio 1 / 1): 90 V at -0.7
    // degrees, real 89.993 V and imaginary -1.100 V, not 1000 times that.
    const double kPi = 3.14159265358979323846;
    struct Spec
    {
        const char* name;
        double amplitude; // peak, primary, kV or A
        double phi;       // degrees
        double a;
        double b;
        double ratio; // secondary / primary
    };
    const Spec specs[] = {{"Ua", 90.0, 30.0, 0.01, 0.3, 100.0 / 110000.0},
                          {"Ub", 60.0, -100.0, 0.02, -0.5, 100.0 / 110000.0},
                          {"Ia", 1000.0, -20.0, 0.05, 0.2, 5.0 / 1200.0},
                          {"Un", 90.0, -0.7, 0.001, 0.01, 1.0}};
    QVector<Fixture::SineChannel> sines;
    for (const Spec& spec : specs) {
        Fixture::SineChannel sine;
        sine.name = QString::fromLatin1(spec.name);
        sine.amplitude = spec.amplitude;
        sine.phaseDeg = spec.phi;
        sine.frequency = 60.0;
        sine.a = spec.a;
        sine.b = spec.b;
        // The offset b is stored, not part of the signal: the values have
        // no constant part.
        sine.dc = 0.0;
        sines << sine;
    }
    auto record = Fixture::SineRecord(sines, {{6000.0, 400}}, Fixture::RawRounding::Nearest, 60.0);
    Fixture::RecorderUnits(*record);
    CAnaChannel& un = record->m_analogs[3];
    un.m_fileUnit = un.m_unit = QStringLiteral("V");
    un.m_primary = un.m_secondary = 1.0;
    record->PrepareAfterLoad();
    record->m_showAttr.m_valueMode = 2;
    record->SetUnitMode(2);
    QCOMPARE(record->m_analogs.at(0).m_unit, QStringLiteral("V"));
    QCOMPARE(record->m_analogs.at(0).m_fileUnit, QStringLiteral("kV"));

    CWaveGraph graph;
    ShowWithDocks(graph, *record, {graph.VectorInfoDock()});
    // Three whole cycles after the first sample: the phasor's angle is phi.
    MoveLineC(graph, 300);

    const QTreeWidget* list = VectorPane(graph)->List();
    QCOMPARE(HeaderTexts(list), kValueTitles);
    QCOMPARE(list->topLevelItemCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const Spec& spec = specs[i];
        const bool volts = QByteArray(spec.name) == "Ua" || QByteArray(spec.name) == "Ub";
        // The secondary peak in the shown unit: kV to V for Ua and Ub.
        const double peak = spec.amplitude * spec.ratio * (volts ? 1000.0 : 1.0);
        const double phi = spec.phi * kPi / 180.0;
        // Raw rounding moves each sample by a / 2 at most; in the shown
        // unit that is a * ratio (* 1000), plus the three decimals shown.
        const double tolerance = spec.a * spec.ratio * (volts ? 1000.0 : 1.0) + 0.002;
        const QStringList row = Row(list, i);
        QCOMPARE(row.at(0), QString::fromLatin1(spec.name));
        QUILL_COMPARE_NEAR(spec.name, row.at(2).toDouble(), peak / std::sqrt(2.0), tolerance);
        QUILL_COMPARE_NEAR(spec.name, row.at(3).toDouble(), peak, tolerance);
        QUILL_COMPARE_NEAR(spec.name, Fixture::AngleDiff(row.at(4).toDouble(), spec.phi), 0.0,
                           0.05);
        QUILL_COMPARE_NEAR(spec.name, row.at(5).toDouble(), peak * std::cos(phi), tolerance);
        QUILL_COMPARE_NEAR(spec.name, row.at(6).toDouble(), peak * std::sin(phi), tolerance);
    }
    // The worked numbers of Ua and Ub above, as the dock prints them.
    QUILL_COMPARE_NEAR("Ua real", Row(list, 0).at(5).toDouble(), 70.857, 0.01);
    QUILL_COMPARE_NEAR("Ua imaginary", Row(list, 0).at(6).toDouble(), 40.909, 0.01);
    QUILL_COMPARE_NEAR("Ub real", Row(list, 1).at(5).toDouble(), -9.472, 0.01);
    QUILL_COMPARE_NEAR("Ub imaginary", Row(list, 1).at(6).toDouble(), -53.717, 0.01);
    QUILL_COMPARE_NEAR("Un real", Row(list, 3).at(5).toDouble(), 89.993, 0.01);
    QUILL_COMPARE_NEAR("Un imaginary", Row(list, 3).at(6).toDouble(), -1.100, 0.01);
}

void TestCWaveGraph::harmonic_data()
{
    QTest::addColumn<QVector<int>>("codes");
    QTest::addColumn<QVector<int>>("raws");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QVector<double>>("values");
    // Amplitude channels as the harmonic computation stores them: the peak
    // in the samples, a = 0.1, so the values are raw / 10. The charts take
    // absolute values, filled from the start of a vector as long as the
    // channel count.
    QTest::newRow("orders 3 and 5") << QVector<int>{0, 203, 205, 0}
                                    << QVector<int>{99, 15, -32, 77} << QStringList{"3", "5"}
                                    << QVector<double>{1.5, 3.2, 0.0, 0.0};
    QTest::newRow("order 0") << QVector<int>{200, 1} << QVector<int>{-20, 5} << QStringList{"0"}
                             << QVector<double>{2.0, 0.0};
    QTest::newRow("no harmonic channel") << QVector<int>{0, 121, 300} << QVector<int>{1, 2, 3}
                                         << QStringList{} << QVector<double>{0.0, 0.0, 0.0};
}

void TestCWaveGraph::harmonic()
{
    QFETCH(QVector<int>, codes);
    QFETCH(QVector<int>, raws);
    QFETCH(QStringList, names);
    QFETCH(QVector<double>, values);
    QList<CAnaChannel> channels;
    for (int i = 0; i < codes.size(); ++i) {
        channels << Channel(QStringLiteral("C%1").arg(i), 100, raws.at(i), 0.1, codes.at(i));
        channels.last().m_holdsMagnitude = codes.at(i) >= 200 && codes.at(i) <= 299;
    }
    auto record = DockRecord(channels, 10, 40);

    CWaveGraph graph;
    ShowWithDocks(graph, *record, {graph.HarmInfoDock()});
    MoveLineC(graph, 40);
    CBarGraphShow* bar = graph.HarmView()->m_pBarGraph->GetWidget();
    CPieGraphShow* pie = graph.HarmView()->m_pPieGraph->GetWidget();
    QCOMPARE(bar->Names(), names);
    QCOMPARE(pie->Names(), names);
    QCOMPARE(bar->Values(), values);
    QCOMPARE(pie->Values(), values);
    QCOMPARE(bar->ItemCount(), names.size());
    QCOMPARE(pie->SliceCount(), names.size());
}

// A harmonic channel of the harmonic command stores its effective value in
// its samples and shows its amplitude (the peak, from its phasor): the bars
// titled "Amplitude" show that peak, the value the channel itself and the
// value list show at the same cursor; a channel without a value there has
// no bar and reads "—".
void TestCWaveGraph::harmonicBarsShowTheChannelsAmplitude()
{
    // H1: effective value 22.4 (raw 224, a = 0.1), phasor RMS 224 raw at
    // sample 40, so its amplitude is 22.4 x sqrt 2 = 31.678.
    CAnaChannel h1 = Channel(QStringLiteral("Ia_H1"), 100, 224, 0.1, 201);
    SetPhasor(h1, 100, 40, 224.0, 30.0, 1.0, 2.0);
    // H2: its sample at the cursor is stored without a value.
    CAnaChannel h2 = Channel(QStringLiteral("Ia_H2"), 100, 50, 0.1, 202);
    h2.m_holdsMagnitude = true;
    h2.m_valid = QBitArray(100, true);
    h2.m_valid.clearBit(40);
    auto record = DockRecord({h1, h2}, 10, 40);

    CWaveGraph graph;
    ShowWithDocks(graph, *record, {graph.HarmInfoDock(), graph.VectorInfoDock()});
    MoveLineC(graph, 40);
    CBarGraphShow* bar = graph.HarmView()->m_pBarGraph->GetWidget();
    const double peak = 22.4 * std::sqrt(2.0);
    QVERIFY(bar->Title().contains(QStringLiteral("Amplitude")));
    QCOMPARE(bar->Names(), QStringList({"1", "2"}));
    QVERIFY(std::fabs(bar->Values().at(0) - peak) < 1e-9);
    QVERIFY(std::isnan(bar->Values().at(1)));
    double shown = 0.0;
    QVERIFY(graph.Record().m_analogs.at(0).ShownValue(40, 1, shown));
    QCOMPARE(BarValueText(bar->Values().at(0)), QString::asprintf("%.3f", shown));
    QCOMPARE(BarValueText(bar->Values().at(0)), QStringLiteral("31.678"));
    QCOMPARE(BarValueText(bar->Values().at(1)), QString(QChar(0x2014)));
    // The value list's amplitude column reads the same for H1, and "—" for
    // H2's sample and phasor quantities.
    const auto* list = static_cast<const QTreeWidget*>(VectorPane(graph)->List());
    const QStringList h1Row = Row(list, 0);
    QCOMPARE(h1Row.at(3), QStringLiteral("31.678"));
    const QStringList h2Row = Row(list, 1);
    const QString dash(QChar(0x2014));
    QCOMPARE(h2Row.mid(1), QStringList({dash, dash, dash, dash, dash, dash}));
}

// The R-X chart takes a page's resistance and reactance sample by sample;
// a sample stored without a value has no point there (NaN).
void TestCWaveGraph::impedanceChartLeavesOutSamplesWithoutValue()
{
    CAnaChannel r = Channel(QStringLiteral("Resistance"), 100, 30, 0.1, 150);
    CAnaChannel x = Channel(QStringLiteral("Reactance"), 100, 120, 0.1, 151);
    for (CAnaChannel* c : {&r, &x}) {
        c->m_holdsMagnitude = true;
        c->m_valid = QBitArray(100, true);
        c->m_valid.clearBit(7);
    }
    auto record = DockRecord({r, x}, 10, 40);
    CWaveGraph graph;
    ShowWithDocks(graph, *record, {});
    QVERIFY(graph.ToggleImpedanceChart());
    const CImpedGraphShow* chart = graph.ImpedanceView()->m_pImpedGraph->GetWidget();
    QCOMPARE(chart->Resistance().size(), 100);
    QVERIFY(std::isnan(chart->Resistance().at(7)));
    QVERIFY(std::isnan(chart->Reactance().at(7)));
    // The others: raw x a, 3 and 12 ohm.
    QVERIFY(std::fabs(chart->Resistance().at(8) - 3.0) < 1e-12);
    QVERIFY(std::fabs(chart->Reactance().at(8) - 12.0) < 1e-12);
}

// The R-X chart's dock, open while the language is switched, takes the new
// language's title like the other docks, and the old one back.
void TestCWaveGraph::impedanceDockTitleFollowsTheLanguage()
{
    auto record = DockRecord({Channel(QStringLiteral("Resistance"), 100, 30, 0.1, 150),
                              Channel(QStringLiteral("Reactance"), 100, 120, 0.1, 151)},
                             10, 40);
    CWaveGraph graph;
    ShowWithDocks(graph, *record, {});
    QVERIFY(graph.ToggleImpedanceChart());
    QCOMPARE(graph.ImpedanceDock()->windowTitle(), QStringLiteral("Impedance Diagram"));

    QuillTest::TsTranslator chinese;
    QVERIFY(chinese.loadTs(QStringLiteral(QUILL_SOURCE_DIR "/src/images/comtrade_zh.ts")));
    QVERIFY(QCoreApplication::installTranslator(&chinese));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(graph.ImpedanceDock()->windowTitle(), QString::fromUtf8("阻抗图"));

    QCoreApplication::removeTranslator(&chinese);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(graph.ImpedanceDock()->windowTitle(), QStringLiteral("Impedance Diagram"));
}

void TestCWaveGraph::sequence()
{
    // Ua and Ub are channels, U1 (code 123) a sequence component: it goes
    // to the right pane with index 0, its colour that of record index 2.
    CAnaChannel ua = Channel(QStringLiteral("Ua"), 100);
    SetPhasor(ua, 100, 40, 100.0, 370.0, 1.0, 2.0);
    CAnaChannel ub = Channel(QStringLiteral("Ub"), 100);
    SetPhasor(ub, 100, 40, 100.0, -725.0, 1.0, 2.0);
    CAnaChannel u1 = Channel(QStringLiteral("U1"), 100, 0, 1.0, 123);
    SetPhasor(u1, 100, 40, 50.0, 370.0, 3.0, 4.0);
    auto record = DockRecord({ua, ub, u1}, 10, 40);

    CWaveGraph graph;
    ShowWithDocks(graph, *record, {graph.SeqInfoDock()});
    MoveLineC(graph, 40);

    const QList<CVectorItem> left = SeqPane(graph, false)->GetChannelList();
    const QList<CVectorItem> right = SeqPane(graph, true)->GetChannelList();
    QCOMPARE(left.size(), 2);
    QCOMPARE(right.size(), 1);
    // Whole turns removed: 370 - 360 = 10; -725 + 720 = -5.
    QCOMPARE(left.at(0).m_angle, QVector<double>{10.0});
    QCOMPARE(left.at(1).m_angle, QVector<double>{-5.0});
    QCOMPARE(left.at(1).m_index, 1);
    QCOMPARE(left.at(1).m_color, graph.Record().m_showAttr.m_markColor);
    QCOMPARE(right.first().m_name, QStringLiteral("U1"));
    QCOMPARE(right.first().m_index, 0);
    QCOMPARE(right.first().m_color, graph.Record().m_showAttr.m_markColor);
    QCOMPARE(right.first().m_angle, QVector<double>{10.0});
    QCOMPARE(right.first().m_amplitude, QVector<double>{50.0});

    // The lists show the angle as it is and peak values.
    const CVectorList* leftList = SeqPane(graph, false)->List();
    const CVectorList* rightList = SeqPane(graph, true)->List();
    QCOMPARE(Column(leftList, 0), QStringList({"Ua", "Ub"}));
    QCOMPARE(Column(leftList, 2), QStringList({"370.000", "-725.000"}));
    QCOMPARE(Row(rightList, 0),
             QStringList({"U1", QString::asprintf("%.3f", 50.0 * std::sqrt(2.0)), "370.000",
                          QString::asprintf("%.3f", 3.0 * std::sqrt(2.0)),
                          QString::asprintf("%.3f", 4.0 * std::sqrt(2.0))}));
}

void TestCWaveGraph::docksFollowEachStep()
{
    // Every open dock shows the values at the cursor of the latest change,
    // step after step, whichever page of the analysis view is current.
    // Ua's phasor at sample 40: 10 at 30 degrees, 1 + 2j; at 41: 20 at 60
    // degrees, 3 + 4j. U1 (code 123) is zero at both.
    CAnaChannel ua = Channel(QStringLiteral("Ua"), 100);
    SetPhasor(ua, 100, 40, 10.0, 30.0, 1.0, 2.0);
    ua.m_rms[41] = 20.0;
    ua.m_angle[41] = 60.0;
    ua.m_re[41] = 3.0;
    ua.m_im[41] = 4.0;
    CAnaChannel u1 = Channel(QStringLiteral("U1"), 100, 0, 1.0, 123);
    SetPhasor(u1, 100, 40, 0.0, 0.0, 0.0, 0.0);
    auto record = DockRecord({ua, u1}, 10, 40);

    CWaveGraph graph;
    ShowWithDocks(graph, *record,
                  {graph.WaveInfoDock(), graph.SeqInfoDock(), graph.VectorInfoDock()});
    // The lists show peak values: amplitude, real and imaginary part times
    // sqrt 2; the angle as it is.
    const auto peak = [](double v) { return QString::asprintf("%.3f", v * std::sqrt(2.0)); };
    const auto expectStep = [&](double rms, const QString& angle, double re, double im) {
        const QStringList sequence{"Ua", peak(rms), angle, peak(re), peak(im)};
        QCOMPARE(Row(SeqPane(graph, false)->List(), 0), sequence);
        QCOMPARE(Row(VectorPane(graph)->List(), 0).mid(2),
                 (QStringList{QString::asprintf("%.3f", rms), peak(rms), angle, peak(re), peak(im)}));
        QCOMPARE(VectorPane(graph)->GetChannelList().first().m_amplitude, QVector<double>{rms});
        QCOMPARE(SeqPane(graph, false)->GetChannelList().first().m_amplitude,
                 QVector<double>{rms});
    };

    graph.AnalysisView()->m_pTab->setCurrentIndex(0);
    for (int c : {40, 41, 40, 41}) {
        MoveLineC(graph, c);
        if (c == 40)
            expectStep(10.0, "30.000", 1.0, 2.0);
        else
            expectStep(20.0, "60.000", 3.0, 4.0);
        // The "Current Value" list reads as the vector list.
        QCOMPARE(Row(ValueList(graph), 0), Row(VectorPane(graph)->List(), 0));
    }
    // The vectogram, made current at sample 41, then stepped to 40.
    graph.AnalysisView()->m_pTab->setCurrentIndex(1);
    QCOMPARE(Vectogram(graph)->GetChannelList().first().m_angle, QVector<double>{60.0});
    MoveLineC(graph, 40);
    QCOMPARE(Vectogram(graph)->GetChannelList().first().m_angle, QVector<double>{30.0});
    expectStep(10.0, "30.000", 1.0, 2.0);
}

void TestCWaveGraph::powerFrequency_data()
{
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<QStringList>("texts");
    // A: 0 everywhere but 2500000 at sample 8; B (a = 0.5): raw 1, 2 at
    // sample 8; Short: 10 samples.
    QTest::newRow("one sample") << 8 << 8 << QStringList{"0", "0", "0"};
    QTest::newRow("differences") << 5 << 8 << QStringList{"2.5e+06", "0.5", "0"};
    QTest::newRow("negative") << 8 << 5 << QStringList{"-2.5e+06", "-0.5", "0"};
    QTest::newRow("C past Short's end")
        << 5 << 50 << QStringList{"0", "0", "Invalid Value"};
    QTest::newRow("B past Short's end")
        << 50 << 5 << QStringList{"0", "0", "Invalid Value"};
}

void TestCWaveGraph::powerFrequency()
{
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(QStringList, texts);
    CAnaChannel a = Channel(QStringLiteral("A"), 100);
    a.m_raw[8] = 2500000;
    CAnaChannel bChannel = Channel(QStringLiteral("B"), 100, 1, 0.5);
    bChannel.m_raw[8] = 2;
    auto record = DockRecord({a, bChannel, Channel(QStringLiteral("Short"), 10)}, b, c);

    CWaveGraph graph;
    ShowWithDocks(graph, *record, {graph.PowerFreqDock()});
    MoveLineC(graph, c);
    const CListGraphShow* list = graph.PowerFreqList()->GetWidget();
    QCOMPARE(Column(list, 0), QStringList({"A", "B", "Short"}));
    QCOMPARE(Column(list, 1), texts);
}

void TestCWaveGraph::guards_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<QString>("refreshed");
    QTest::addColumn<QString>("untouched");
    // Everything shown but the named dock; the page named is current.
    QTest::newRow("vectogram current") << 1 << "" << "vectogram" << "values";
    QTest::newRow("values current") << 0 << "" << "values" << "vectogram";
    QTest::newRow("values current, its dock hidden") << 0 << "wave" << "values" << "vectogram";
    QTest::newRow("harmonic hidden") << 0 << "harmonic" << "values" << "harmonic";
    QTest::newRow("sequence hidden") << 0 << "sequence" << "vector" << "sequence";
    QTest::newRow("power frequency hidden") << 0 << "power" << "sequence" << "power";
    QTest::newRow("vector hidden") << 0 << "vector" << "power" << "vector";
}

void TestCWaveGraph::guards()
{
    QFETCH(int, page);
    QFETCH(QString, hidden);
    QFETCH(QString, refreshed);
    QFETCH(QString, untouched);
    CAnaChannel v = Channel(QStringLiteral("V"), 100, 3, 1.0, 203);
    SetPhasor(v, 100, 40, 10.0, 30.0, 1.0, 1.0);
    v.m_raw[40] = 9;
    auto record = DockRecord({v}, 10, 20);

    CWaveGraph graph;
    QHash<QString, QDockWidget*> docks{{"wave", graph.WaveInfoDock()},
                                       {"harmonic", graph.HarmInfoDock()},
                                       {"sequence", graph.SeqInfoDock()},
                                       {"power", graph.PowerFreqDock()},
                                       {"vector", graph.VectorInfoDock()}};
    ShowWithDocks(graph, *record, docks.values());
    graph.AnalysisView()->m_pTab->setCurrentIndex(page);
    if (!hidden.isEmpty())
        docks.value(hidden)->hide();

    // What each dock or page shows for the channel: one text or number that
    // changes from Line C at sample 20 to sample 40.
    const auto shown = [&graph](const QString& name) -> QString {
        if (name == "values")
            return Column(ValueList(graph), 1).join(',');
        if (name == "vectogram") {
            const QList<CVectorItem> r = Vectogram(graph)->GetChannelList();
            return r.isEmpty() ? QString() : QString::number(r.first().m_amplitude.first());
        }
        if (name == "harmonic") {
            const QVector<double> values =
                graph.HarmView()->m_pBarGraph->GetWidget()->Values();
            return values.isEmpty() ? QString() : QString::number(values.first());
        }
        if (name == "sequence")
            return Column(SeqPane(graph, false)->List(), 1).join(',');
        if (name == "power")
            return Column(graph.PowerFreqList()->GetWidget(), 1).join(',');
        return Column(VectorPane(graph)->List(), 1).join(',');
    };
    const QString refreshedBefore = shown(refreshed);
    const QString untouchedBefore = shown(untouched);
    MoveLineC(graph, 40);
    QVERIFY(shown(refreshed) != refreshedBefore);
    QCOMPARE(shown(untouched), untouchedBefore);
}

void TestCWaveGraph::withoutAnalysisViewNothingRuns()
{
    auto record = DockRecord({Channel(QStringLiteral("V"), 100, 3)}, 10, 20);
    CWaveGraph graph;
    ShowWithDocks(graph, *record, {graph.PowerFreqDock()});
    QCOMPARE(Column(graph.PowerFreqList()->GetWidget(), 0), QStringList({"V"}));
    graph.Record().m_analogs.first().m_name = QStringLiteral("renamed");
    delete graph.AnalysisView();
    QVERIFY(!graph.AnalysisView());
    MoveLineC(graph, 40);
    QCOMPARE(Column(graph.PowerFreqList()->GetWidget(), 0), QStringList({"V"}));
    // The text pages have nowhere to go either.
    graph.ShowCfgText();
    graph.ShowFileInfo();
}

void TestCWaveGraph::shownMeansCurrent()
{
    // Line C moves twice while every dock is hidden; a dock shown then, and
    // a page made current then, shows the values at the present Line C.
    CAnaChannel v = Channel(QStringLiteral("V"), 100, 0, 1.0, 204);
    SetPhasor(v, 100, 42, 10.0, 30.0, 1.0, 1.0);
    for (int i = 0; i < 100; ++i)
        v.m_raw[i] = i;
    auto record = DockRecord({v}, 10, 20);
    CWaveGraph graph;
    ShowWithDocks(graph, *record, {});
    MoveLineC(graph, 41);
    MoveLineC(graph, 42);

    graph.HarmInfoDock()->show();
    // The bar shows the amplitude the channel shows: its phasor's peak at
    // sample 42, 10 x sqrt 2.
    QCOMPARE(graph.HarmView()->m_pBarGraph->GetWidget()->Values().value(0), 10.0 * std::sqrt(2.0));
    graph.PowerFreqDock()->show();
    QCOMPARE(Column(graph.PowerFreqList()->GetWidget(), 1), QStringList({"32"}));
    graph.SeqInfoDock()->show();
    QCOMPARE(Column(SeqPane(graph, false)->List(), 1),
             QStringList({QString::asprintf("%.3f", 10.0 * std::sqrt(2.0))}));
    graph.VectorInfoDock()->show();
    QCOMPARE(Column(VectorPane(graph)->List(), 1), QStringList({"42.000"}));
    graph.WaveInfoDock()->show();
    QCOMPARE(Column(ValueList(graph), 1), QStringList({"42.000"}));
    QVERIFY(Vectogram(graph)->GetChannelList().isEmpty());
    graph.AnalysisView()->m_pTab->setCurrentIndex(1);
    QCOMPARE(Vectogram(graph)->GetChannelList().value(0).m_amplitude, QVector<double>{10.0});

    // A record taken into the window shows at once in the visible docks.
    auto other = DockRecord({Channel(QStringLiteral("Other"), 100, 5)}, 10, 42);
    graph.SetComtradeFile(*other);
    QCOMPARE(Column(graph.PowerFreqList()->GetWidget(), 0), QStringList({"Other"}));
    QCOMPARE(Vectogram(graph)->GetChannelList().value(0).m_name, QStringLiteral("Other"));
}

void TestCWaveGraph::noPhasorsDrawNoArrow()
{
    // The first channel's vector is drawn in its trace's colour (phase A:
    // (200, 0, 0)). With phasors the diagram shows that colour; without,
    // none of it (a missing phasor is no vector at all, not one of length
    // 0.08 at 0.08 degrees).
    for (bool phasors : {true, false}) {
        CAnaChannel v = Channel(QStringLiteral("V"), 100, 5);
        v.m_phaseNo = 1;
        if (phasors)
            SetPhasor(v, 100, 40, 10.0, 30.0, 1.0, 1.0);
        auto record = DockRecord({v}, 10, 40);
        CWaveGraph graph;
        ShowWithDocks(graph, *record, {graph.WaveInfoDock()});
        graph.AnalysisView()->m_pTab->setCurrentIndex(1);
        MoveLineC(graph, 40);
        CVectorPicture* picture = Vectogram(graph)->Picture();
        QVERIFY(picture->width() > 20 && picture->height() > 20);
        const QImage image = picture->grab().toImage();
        const int ink = QuillTest::CountRgb(image, image.rect(), QColor(200, 0, 0).rgb());
        QCOMPARE(ink > 0, phasors);
    }
}

void TestCWaveGraph::rowsStayWhileTheNamesStay()
{
    CAnaChannel v = Channel(QStringLiteral("V"), 100, 1);
    SetPhasor(v, 100, 40, 10.0, 30.0, 1.0, 1.0);
    CAnaChannel u1 = Channel(QStringLiteral("U1"), 100, 2, 1.0, 121);
    SetPhasor(u1, 100, 41, 10.0, 30.0, 1.0, 1.0);
    auto record = DockRecord({v, u1, Channel(QStringLiteral("W"), 100, 3)}, 10, 20);
    CWaveGraph graph;
    ShowWithDocks(graph, *record,
                  {graph.WaveInfoDock(), graph.PowerFreqDock(), graph.SeqInfoDock(),
                   graph.VectorInfoDock()});
    const QList<const QTreeWidget*> lists{ValueList(graph), graph.PowerFreqList()->GetWidget(),
                                          SeqPane(graph, false)->List(),
                                          SeqPane(graph, true)->List(), VectorPane(graph)->List()};
    QList<QList<QTreeWidgetItem*>> before;
    for (const QTreeWidget* list : lists)
        before << Rows(list);
    QCOMPARE(before.at(0).size(), 3);
    QCOMPARE(before.at(2).size(), 2);
    QCOMPARE(before.at(3).size(), 1);
    for (int c = 21; c < 45; ++c)
        MoveLineC(graph, c);
    // The rows are the same items, with the new texts.
    for (int i = 0; i < lists.size(); ++i)
        QCOMPARE(Rows(lists.at(i)), before.at(i));
    QCOMPARE(Column(VectorPane(graph)->List(), 2), QStringList({"0.000", "0.000", QString(QChar(0x2014))}));
    MoveLineC(graph, 40);
    QCOMPARE(Column(VectorPane(graph)->List(), 2), QStringList({"10.000", "0.000", QString(QChar(0x2014))}));
    for (int i = 0; i < lists.size(); ++i)
        QCOMPARE(Rows(lists.at(i)), before.at(i));

    // New names make new rows.
    graph.Record().m_analogs[2].m_name = QStringLiteral("W2");
    MoveLineC(graph, 41);
    QVERIFY(Rows(ValueList(graph)) != before.at(0));
    QCOMPARE(Column(ValueList(graph), 0), QStringList({"V", "U1", "W2"}));
}

void TestCWaveGraph::scrolledToRowsReadAsEveryRow()
{
    // 300 channels, more rows than the lists show: the rows worked out when
    // they are scrolled to read as every row did when all were worked out
    // at each step. Channel n (1 .. 300), a = 0.01, mode 1: raw 0 at Line B
    // (sample 10), n at sample 40 and 2n at 41; its phasor n * 100 raw at 30
    // degrees at 40 and 2n * 100 at 60 degrees at 41, real and imaginary
    // parts 0. So at 40: sample value n / 100, effective n, amplitude
    // n * sqrt 2; at 41 twice those.
    constexpr int kChannels = 300;
    QList<CAnaChannel> channels;
    for (int n = 1; n <= kChannels; ++n) {
        CAnaChannel channel = Channel(QStringLiteral("C%1").arg(n), 100, 0, 0.01);
        channel.m_raw[40] = n;
        channel.m_raw[41] = 2 * n;
        SetPhasor(channel, 100, 40, 100.0 * n, 30.0, 0.0, 0.0);
        channel.m_rms[41] = 200.0 * n;
        channel.m_angle[41] = 60.0;
        channels << channel;
    }
    auto record = DockRecord(channels, 10, 40);
    CWaveGraph graph;
    ShowWithDocks(graph, *record,
                  {graph.WaveInfoDock(), graph.PowerFreqDock(), graph.SeqInfoDock(),
                   graph.VectorInfoDock()});
    graph.AnalysisView()->m_pTab->setCurrentIndex(0);
    const auto text = [](double v) { return QString::asprintf("%.3f", v); };
    const auto valueRow = [&](int n, int factor) {
        const QString angle = factor == 1 ? QStringLiteral("30.000") : QStringLiteral("60.000");
        return QStringList{QStringLiteral("C%1").arg(n), text(factor * n / 100.0),
                           text(factor * n), text(factor * n * std::sqrt(2.0)), angle,
                           "0.000", "0.000"};
    };
    const auto sequenceRow = [&](int n, int factor) {
        const QStringList row = valueRow(n, factor);
        return QStringList{row.at(0), row.at(3), row.at(4), row.at(5), row.at(6)};
    };
    // The difference from Line B: n / 100 at 40, 2n / 100 at 41, 'g' with
    // six digits.
    const auto differenceRow = [](int n, int factor) {
        return QStringList{QStringLiteral("C%1").arg(n), QString::number(factor * n / 100.0, 'g', 6)};
    };
    QTreeWidget* valueList = ValueList(graph);
    QTreeWidget* vectorList = VectorPane(graph)->List();
    QTreeWidget* sequenceList = SeqPane(graph, false)->List();
    QTreeWidget* differenceList = graph.PowerFreqList()->GetWidget();
    const QList<QTreeWidget*> lists{valueList, vectorList, sequenceList, differenceList};
    const auto expectRow = [&](int n, int factor) {
        QCOMPARE(Row(valueList, n - 1), valueRow(n, factor));
        QCOMPARE(Row(vectorList, n - 1), valueRow(n, factor));
        QCOMPARE(Row(sequenceList, n - 1), sequenceRow(n, factor));
        QCOMPARE(Row(differenceList, n - 1), differenceRow(n, factor));
    };

    MoveLineC(graph, 40);
    for (QTreeWidget* list : lists) {
        QCOMPARE(list->topLevelItemCount(), kChannels);
        // The last row is out of view until scrolled to.
        QVERIFY(!list->visualItemRect(list->topLevelItem(kChannels - 1))
                     .intersects(list->viewport()->rect()));
    }
    expectRow(1, 1);
    for (QTreeWidget* list : lists) {
        list->scrollToBottom();
        list->viewport()->repaint();
        QVERIFY(list->visualItemRect(list->topLevelItem(kChannels - 1))
                    .intersects(list->viewport()->rect()));
    }
    expectRow(kChannels, 1);
    expectRow(kChannels - 1, 1);
    // A step shows the new values in the rows in view, and in the others.
    MoveLineC(graph, 41);
    for (QTreeWidget* list : lists)
        list->viewport()->repaint();
    expectRow(kChannels, 2);
    expectRow(150, 2);
    expectRow(1, 2);
    // Back at the top, the first rows read as before.
    MoveLineC(graph, 40);
    for (QTreeWidget* list : lists)
        list->scrollToTop();
    expectRow(1, 1);
    expectRow(kChannels, 1);
    QString what;
    for (QTreeWidget* list : lists)
        QVERIFY2(QuillTest::TreeTextsWhole(*list, what), qPrintable(what));
}

void TestCWaveGraph::dockListsStayReadableAcrossWindows()
{
    // Two maximised record windows in one area, the first with its vector
    // and phase-sequence docks open: switching to the second window and
    // back, and squeezing the area, leave every title and value of the
    // first one's lists whole (no "..." cells).
    CAnaChannel v = Channel(QStringLiteral("Feeder 1 phase A voltage"), 100, -1234567, 0.001);
    SetPhasor(v, 100, 40, 1234567.0, -123.456, -672405.0, -1035334.0);
    CAnaChannel i = Channel(QStringLiteral("Feeder 1 phase A current"), 100, 98765, 0.001, 121);
    SetPhasor(i, 100, 40, 98765.0, 12.5, 96424.0, 21374.0);
    auto record = DockRecord({v, i}, 10, 40);
    TwoWindows w({1400, 900}, *record);
    QVERIFY(QTest::qWaitForWindowExposed(&w.area));
    QMdiArea& area = w.area;
    CWaveGraph* first = w.first;
    QMdiSubWindow* one = w.one;
    QMdiSubWindow* two = w.two;
    one->showMaximized();
    first->VectorInfoDock()->show();
    first->SeqInfoDock()->show();
    MoveLineC(*first, 40);
    const QList<const QTreeWidget*> lists{VectorPane(*first)->List(), SeqPane(*first, false)->List(),
                                          SeqPane(*first, true)->List()};
    QString what;
    const auto allWhole = [&]() {
        for (const QTreeWidget* list : lists) {
            if (!QuillTest::TreeTextsWhole(*list, what))
                return false;
        }
        return true;
    };
    QVERIFY2(allWhole(), qPrintable(what));
    QCOMPARE(Row(VectorPane(*first)->List(), 0).at(2), QStringLiteral("1234.567"));

    for (int round = 0; round < 2; ++round) {
        area.setActiveSubWindow(two);
        two->showMaximized();
        QCoreApplication::processEvents();
        area.resize(round ? 300 : 700, 400);
        QCoreApplication::processEvents();
        area.setActiveSubWindow(one);
        one->showMaximized();
        area.resize(1400, 900);
        QCoreApplication::processEvents();
        MoveLineC(*first, 40);
        QVERIFY2(allWhole(), qPrintable(QString::number(round) + ": " + what));
    }
}

void TestCWaveGraph::languageSwitch()
{
    CAnaChannel v = Channel(QStringLiteral("V"), 100, 1);
    SetPhasor(v, 100, 40, 10.0, 30.0, 1.0, 1.0);
    auto record = DockRecord({v, Channel(QStringLiteral("U1"), 100, 2, 1.0, 121)}, 10, 40);
    record->m_baseName = QStringLiteral("R1");
    record->m_triggerTime = QDateTime(QDate(2024, 3, 1), QTime(10, 0, 0, 0));
    CWaveGraph graph;
    ShowWithDocks(graph, *record,
                  {graph.PowerFreqDock(), graph.SeqInfoDock(), graph.VectorInfoDock()});
    MoveLineC(graph, 40);
    graph.setWindowTitle(QStringLiteral("other"));

    QuillTest::TsTranslator chinese;
    QVERIFY(chinese.loadTs(QStringLiteral(QUILL_SOURCE_DIR "/src/images/comtrade_zh.ts")));
    QVERIFY(QCoreApplication::installTranslator(&chinese));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(graph.windowTitle(), QStringLiteral("R1"));
    QCOMPARE(graph.HarmInfoDock()->windowTitle(), QString::fromUtf8("谐波信息"));
    QCOMPARE(graph.PowerFreqDock()->windowTitle(), QString::fromUtf8("工频变化量信息"));
    QCOMPARE(HeaderTexts(graph.PowerFreqList()->GetWidget()),
             QStringList({QString::fromUtf8("通道名称"), QString::fromUtf8("差值")}));
    QCOMPARE(HeaderTexts(SeqPane(graph, true)->List()).value(4), QString::fromUtf8("虚部"));
    QCOMPARE(HeaderTexts(VectorPane(graph)->List()).value(2), QString::fromUtf8("有效值"));
    QVERIFY(graph.LineBLabel()->text().startsWith(QString::fromUtf8("光标线B: ")));
    // No English is left in the status bar: the delta and the state read in
    // Chinese too (the texts of the translation file).
    QVERIFY(graph.DeltaLabel()->text().startsWith(QString::fromUtf8("时间差: ")));
    QVERIFY(graph.DeltaLabel()->text().endsWith(QStringLiteral("ms")));
    QCOMPARE(graph.StateLabel()->text(), QString::fromUtf8("就绪"));
    {
        CWaveGraph fresh;
        QCOMPARE(fresh.DeltaLabel()->text(), QString::fromUtf8("时间差:ms"));
    }
    // The visible docks' lists hold their rows again.
    QCOMPARE(Column(graph.PowerFreqList()->GetWidget(), 0), QStringList({"V", "U1"}));
    QCOMPARE(Column(SeqPane(graph, false)->List(), 0), QStringList({"V"}));
    QCOMPARE(Column(SeqPane(graph, true)->List(), 0), QStringList({"U1"}));
    QCOMPARE(Column(VectorPane(graph)->List(), 2), QStringList({"10.000", QString(QChar(0x2014))}));

    QCoreApplication::removeTranslator(&chinese);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(graph.HarmInfoDock()->windowTitle(), QStringLiteral("Harmonic Information"));
    QCOMPARE(HeaderTexts(graph.PowerFreqList()->GetWidget()),
             QStringList({"Channel Name", "Difference"}));
    QCOMPARE(HeaderTexts(SeqPane(graph, false)->List()), kSequenceTitles);
    QCOMPARE(HeaderTexts(VectorPane(graph)->List()), kValueTitles);
    QCOMPARE(Column(graph.PowerFreqList()->GetWidget(), 0), QStringList({"V", "U1"}));
    QCOMPARE(Column(VectorPane(graph)->List(), 0), QStringList({"V", "U1"}));
    // The status labels read as a cursor change writes them.
    const QString lineB = graph.LineBLabel()->text();
    const QString delta = graph.DeltaLabel()->text();
    QVERIFY(lineB.startsWith(QStringLiteral("Line B: 2024-03-01")));
    graph.showStatus();
    QCOMPARE(graph.LineBLabel()->text(), lineB);
    QCOMPARE(graph.DeltaLabel()->text(), delta);
    QVERIFY(delta.endsWith(QStringLiteral("ms")));
    QVERIFY(delta.startsWith(QStringLiteral("Delta: ")));
    QCOMPARE(graph.StateLabel()->text(), QStringLiteral("OK!"));
}

QUILL_TEST_MAIN(TestCWaveGraph)

void TestCWaveGraph::fifteenPhasorsReadable()
{
    // A recorder's two feeders: 15 channels, voltages in kV and currents in
    // A, each with its own factor a, 60 Hz sampled at 4800 Hz (80 samples a
    // cycle). U = A sin(2 pi 60 t + phi); its phasor at sample c is
    // A / sqrt 2 at the angle 360 * 60 * c / 4800 + phi (the sine's phase
    // there), folded into -180 .. 180.
    struct Spec
    {
        const char* name;
        const char* phase;
        const char* unit;
        double rms;
        double phi;
    };
    const Spec specs[] = {
        {"Ua", "A", "kV", 63.5, 0},     {"Ub", "B", "kV", 63.5, -120}, {"Uc", "C", "kV", 63.5, 120},
        {"3U0", "N", "kV", 4.2, 10},    {"Ia", "A", "A", 600, -30},    {"Ib", "B", "A", 610, -150},
        {"Ic", "C", "A", 590, 90},      {"3I0", "N", "A", 20, -35},    {"U2a", "A", "kV", 63.2, 2},
        {"U2b", "B", "kV", 63.1, -118}, {"U2c", "C", "kV", 63.3, 122}, {"I2a", "A", "A", 400, -25},
        {"I2b", "B", "A", 405, -145},   {"I2c", "C", "A", 395, 95},    {"3I02", "N", "A", 15, -20},
    };
    const int n = 15;
    QVector<Fixture::SineChannel> sines;
    for (const Spec& spec : specs) {
        Fixture::SineChannel c;
        c.name = QString::fromLatin1(spec.name);
        c.amplitude = spec.rms * std::sqrt(2.0);
        c.phaseDeg = spec.phi;
        c.frequency = 60.0;
        c.a = c.amplitude / 30000.0;
        sines.append(c);
    }
    auto record = Fixture::SineRecord(sines, {{4800.0, 480}}, Fixture::RawRounding::Nearest, 60.0);
    for (int i = 0; i < n; ++i) {
        CAnaChannel& channel = record->m_analogs[i];
        channel.m_phase = QString::fromLatin1(specs[i].phase);
        channel.m_unit = channel.m_fileUnit = QString::fromLatin1(specs[i].unit);
        channel.m_min = -32767;
        channel.m_max = 32767;
        channel.SetPhaseFromName();
    }
    record->PrepareAfterLoad();
    record->m_showAttr.m_valueMode = 1;

    // The "Vectogram" page in a dock 250 px high.
    CWaveGraph graph;
    ShowWithDocks(graph, *record, {graph.WaveInfoDock()});
    graph.resizeDocks({graph.WaveInfoDock()}, {250}, Qt::Vertical);
    graph.AnalysisView()->m_pTab->setCurrentIndex(1);
    const int c = 400;
    MoveLineC(graph, c);
    QCoreApplication::processEvents();
    CVectorShow* window = Vectogram(graph);
    CVectorPicture* picture = window->Picture();
    QDockWidget* dock = graph.WaveInfoDock();
    QVERIFY(dock->height() <= 300);

    // The diagram lies inside its window and the window inside the dock.
    QVERIFY(QRect(QPoint(0, 0), window->size()).contains(picture->geometry()));
    const QRect inDock(window->mapTo(dock, QPoint(0, 0)), window->size());
    QVERIFY2(dock->rect().contains(inDock), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                           .arg(inDock.x())
                                                           .arg(inDock.y())
                                                           .arg(inDock.width())
                                                           .arg(inDock.height())));
    QVERIFY(picture->width() > 100 && picture->height() > 100);

    // Drawn into a larger image, 30 px in from its corner: no pixel outside
    // the widget's own rectangle is touched.
    const QRgb untouched = qRgb(1, 2, 3);
    QImage image(picture->size() + QSize(60, 60), QImage::Format_RGB32);
    image.fill(untouched);
    {
        QPainter painter(&image);
        painter.setFont(picture->font());
        painter.translate(30, 30);
        picture->Draw(painter);
    }
    const QRect own(30, 30, picture->width(), picture->height());
    int outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            outside += !own.contains(x, y) && image.pixel(x, y) != untouched;
    QCOMPARE(outside, 0);

    // Every name has a place of its own inside the diagram.
    const QVector<QRect> boxes = picture->LabelBoxes();
    QCOMPARE(boxes.size(), n);
    for (int i = 0; i < n; ++i) {
        QVERIFY2(!boxes.at(i).isNull(), specs[i].name);
        QVERIFY(QRect(QPoint(0, 0), picture->size()).contains(boxes.at(i)));
        for (int k = 0; k < i; ++k)
            QVERIFY2(!boxes.at(k).intersects(boxes.at(i)),
                     qPrintable(QStringLiteral("%1 and %2").arg(specs[k].name, specs[i].name)));
    }

    // Each arrow in its trace's colour: phases A, B, C in (200,0,0),
    // (0,200,0), (200,200,0), the N channels in the mark colour, as the wave
    // pane draws them; and each colour is on the screen.
    const QColor mark = graph.Record().m_showAttr.m_markColor;
    const QColor phaseColours[] = {QColor(200, 0, 0), QColor(0, 200, 0), QColor(200, 200, 0)};
    const QList<CVectorItem> records = window->GetChannelList();
    QCOMPARE(records.size(), n);
    const QImage shown = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QWidget* pane = graph.WaveShow()->AnalogueShow();
    const QImage traces = pane->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < n; ++i) {
        const char p = specs[i].phase[0];
        const QColor expected = p == 'N' ? mark : phaseColours[p - 'A'];
        QCOMPARE(records.at(i).m_color, expected);
        QVERIFY2(QuillTest::CountRgb(shown, shown.rect(), expected.rgb()) > 10, specs[i].name);
        // The wave pane draws traces in that colour.
        QVERIFY2(QuillTest::CountRgb(traces, traces.rect(), expected.rgb()) > 10, specs[i].name);
    }

    // The list beside the diagram: name, magnitude (RMS, the arrow's
    // length) and angle of each phasor.
    const QTreeWidget* list = window->List();
    QCOMPARE(HeaderTexts(list), QStringList({"Channel Name", "Effective Value", "Angle"}));
    QCOMPARE(list->topLevelItemCount(), n);
    for (int i = 0; i < n; ++i) {
        const QStringList row = Row(list, i);
        QCOMPARE(row.at(0), QString::fromLatin1(specs[i].name));
        // The row shows its arrow's colour beside the name: the diagram's key.
        QCOMPARE(list->topLevelItem(i)->data(0, Qt::DecorationRole).value<QColor>(),
                 records.at(i).m_color);
        // Raw rounding moves each sample by a / 2 at most: the RMS by less
        // than a, the angle by less than a / A radians.
        const double a = sines.at(i).a;
        QUILL_COMPARE_NEAR(specs[i].name, row.at(1).toDouble(), specs[i].rms, a + 0.001);
        const double angle = 360.0 * 60.0 * c / 4800.0 + specs[i].phi;
        QUILL_COMPARE_NEAR(specs[i].name, Fixture::AngleDiff(row.at(2).toDouble(), angle), 0.0,
                           0.01);
    }
}

// Two maximised record windows; in the first the power frequency dock is
// opened, then the vector dock beside it, neither dragged. Switching to the
// other window and back leaves both as wide as they opened (the vector dock
// fell from 318 to 216 px, its neighbour taking the rest).
void TestCWaveGraph::docksOpenedOneAfterAnotherKeepTheirWidths()
{
    CAnaChannel v = Channel(QStringLiteral("V"), 100, 1);
    SetPhasor(v, 100, 40, 100.0, 30.0, 1.0, 1.0);
    auto record = DockRecord({v}, 10, 40);
    TwoWindows w({1600, 900}, *record);
    QVERIFY(QTest::qWaitForWindowExposed(&w.area));
    QMdiArea& area = w.area;
    CWaveGraph* first = w.first;
    QMdiSubWindow* one = w.one;
    QMdiSubWindow* two = w.two;
    one->showMaximized();
    QCoreApplication::processEvents();
    QDockWidget* power = first->PowerFreqDock();
    QDockWidget* vector = first->VectorInfoDock();
    power->show();
    QCoreApplication::processEvents();
    vector->show();
    QCoreApplication::processEvents();
    const int powerWidth = power->width();
    const int vectorWidth = vector->width();
    QVERIFY2(vectorWidth > 250 && powerWidth > vectorWidth,
             qPrintable(QStringLiteral("%1 %2").arg(powerWidth).arg(vectorWidth)));
    for (int round = 0; round < 3; ++round) {
        area.setActiveSubWindow(two);
        two->showMaximized();
        QCoreApplication::processEvents();
        area.setActiveSubWindow(one);
        one->showMaximized();
        QCoreApplication::processEvents();
        QVERIFY2(std::abs(power->width() - powerWidth) <= 2
                     && std::abs(vector->width() - vectorWidth) <= 2,
                 qPrintable(QStringLiteral("round %1: %2 %3, were %4 %5")
                                .arg(round)
                                .arg(power->width())
                                .arg(vector->width())
                                .arg(powerWidth)
                                .arg(vectorWidth)));
    }
}

#include "tst_cwavegraph.moc"
