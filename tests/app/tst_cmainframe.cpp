#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDockWidget>
#include <QHeaderView>
#include <QTreeWidget>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <algorithm>

#include "canalogueshow.h"
#include "recordfixture.h"
#include "canalysisview1.h"
#include "clistgraph.h"
#include "clistgraphshow.h"
#include "ctextgraph.h"
#include "cdemoactions.h"
#include "cmainframe.h"
#include "ctoolsettings.h"
#include "cwavegraph.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"
#include "loadprogress.h"
#include "quilltest.h"
#include "workbenchfixture.h"
#include "starttestsupport.h"

namespace {

QString samplePath(const QString& extension)
{
    return QStringLiteral(QUILL_SOURCE_DIR "/samples/sample_fault01.") + extension;
}

QString sampleFolder()
{
    return QFileInfo(samplePath(QStringLiteral("DAT"))).absolutePath() + QLatin1Char('/');
}

// A small ASCII record: two analogue channels, one status channel, 1000 Hz,
// four samples. The configuration line after the station line is given.
QByteArray recordCfg(const QByteArray& countsLine)
{
    return "Station,7,1999\n" + countsLine + "\n"
           "1,Ia,A,,A,0.1,0,0,-32767,32767,1,1,S\n"
           "2,Ib,B,,A,0.1,0,0,-32767,32767,1,1,S\n"
           "1,Trip,,,0\n"
           "50\n1\n1000,4\n"
           "01/01/2020,00:00:00.000000\n01/01/2020,00:00:00.001000\nASCII\n1\n";
}

const QByteArray kRecordDat = "1,0,10,-10,0\n2,1000,20,-20,1\n3,2000,30,-30,1\n4,3000,40,-40,0\n";

} // namespace

// The main frame: record windows, result pages, opening records and the
// failures of opening, the open command and the recent entries.
class TstCMainFrame : public QObject
{
    Q_OBJECT

private:
    QuillTest::Workbench<CStart> m_bench;
    CStart*& m_start = m_bench.start;
    CMainFrame*& m_frame = m_bench.frame;
    QuillTest::WorkDir*& m_dir = m_bench.dir;

    QList<QMdiSubWindow*> subWindows() const
    {
        return m_frame->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    }

    QStringList windowListTexts()
    {
        m_start->updateWindowMenu();
        QStringList texts;
        const QList<QAction*> list = m_start->toolActions()->windowListActions()->actions();
        for (QAction* a : list)
            texts << a->text();
        return texts;
    }

private slots:
    void init()
    {
        QVERIFY(m_bench.setUp(QuillTest::Workbench<CStart>::FreshEnvironment));
    }

    void cleanup()
    {
        m_bench.tearDown();
    }

    void frameFacts()
    {
        QCOMPARE(m_frame->objectName(), QStringLiteral("Tool Demo"));
        QVERIFY(m_frame->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("Quillmark Toolset"));
        QCOMPARE(m_frame->windowIcon().pixmap(24, 24).toImage(),
                 QIcon(QStringLiteral(":/ico/ico/wave.png")).pixmap(24, 24).toImage());
        QVERIFY(!m_frame->ActiveWaveGraph());
        QVERIFY(!m_frame->CurrentWaveGraph());
        QVERIFY(!m_frame->CurrentRecord());
        QCOMPARE(m_frame->PageCount(), 0);
        // Change events are swallowed: the toggle keeps its old text.
        const QString before = m_frame->toggleAction()->text();
        m_frame->setWindowTitle(QStringLiteral("other"));
        QCOMPARE(m_frame->toggleAction()->text(), before);
    }

    void newRecordWindowIsNotShown()
    {
        CWaveGraph* graph = m_frame->CreateWaveGraph();
        QVERIFY(graph);
        QCOMPARE(subWindows().size(), 1);
        QCOMPARE(subWindows().first()->widget(), static_cast<QWidget*>(graph));
        QVERIFY(!graph->isVisible());
        QVERIFY(!m_frame->ActiveWaveGraph());
    }

    void resultPagesAreNumbered()
    {
        CWaveGraph* first = m_start->ResultPage(-1);
        QVERIFY(first);
        QCOMPARE(first->windowTitle(), QStringLiteral("Analysis Result Page1"));
        QCOMPARE(first->Record().m_baseName, QStringLiteral("Analysis Result Page1"));
        QCOMPARE(first->m_pageNo, 1);
        QVERIFY(first->m_isResultPage);
        QVERIFY(!first->isVisible());
        CWaveGraph* second = m_frame->ResultPage(-1);
        QVERIFY(second != first);
        QCOMPARE(second->windowTitle(), QStringLiteral("Analysis Result Page2"));
        QCOMPARE(second->m_pageNo, 2);
        // An existing number gives its page back.
        QCOMPARE(m_frame->ResultPage(1), first);
        QCOMPARE(m_frame->ResultPage(2), second);
        QCOMPARE(subWindows().size(), 2);
        // A closed page is deleted with its sub-window; its number stays used.
        first->show();
        const QPointer<CWaveGraph> closed = first;
        subWindows().first()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!closed);
        QCOMPARE(subWindows().size(), 1);
        QCOMPARE(m_frame->ResultPage(-1)->windowTitle(), QStringLiteral("Analysis Result Page3"));
        QCOMPARE(m_frame->PageCount(), 3);
        // The window takes the page title again whenever it takes its record.
        second->SetComtradeFile(second->Record());
        QCOMPARE(second->windowTitle(), QStringLiteral("Analysis Result Page2"));
    }

    // Closing a record window gives its memory back and takes its Window
    // menu entry away. The record: 200000 samples on 16 analogue channels,
    // opened with "Calculate Basic Data" on, so that every channel holds
    // its raw samples (4 bytes each) and its phasor series (four of 8
    // bytes each): 16 x 200000 x 36 bytes, some 115 MB. Once the window is
    // closed, less than a tenth of what the open took may stay. A result
    // page made from it keeps working when its source is closed first.
    void closingARecordWindowFreesIt_data()
    {
        QTest::addColumn<bool>("withResultPage");
        QTest::newRow("record window") << false;
        QTest::newRow("record window, then its result page") << true;
    }

    void closingARecordWindowFreesIt()
    {
        QFETCH(bool, withResultPage);
        if (QuillTest::LiveHeapBytes() < 0)
            QSKIP("The heap in use cannot be counted here.");
        const auto closeAndDelete = [](QMdiSubWindow* sub) {
            QVERIFY(sub->close());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        };
        {
            QVector<Fixture::SineChannel> channels;
            for (int i = 0; i < 16; ++i) {
                Fixture::SineChannel channel;
                channel.name = i < 3 ? QStringLiteral("I") + QLatin1Char("abc"[i])
                                     : QStringLiteral("I%1").arg(i + 1);
                channel.amplitude = 100.0 + i;
                channel.phaseDeg = 20.0 * i;
                channels.append(channel);
            }
            std::unique_ptr<CComtradeFile> record =
                Fixture::SineRecord(channels, {{5000.0, 200000}});
            record->m_isAscii = false;
            QVERIFY(record->SaveAs(m_dir->path() + QLatin1Char('/'), QStringLiteral("large")));
        }
        CWaveToolEnv::GetInstance()->m_baseCompute = true;
        // What a first open and close leaves for good (fonts, the threads
        // that work out the phasors, the menus' texts) is not counted.
        QVERIFY(m_frame->OpenFile(samplePath("DAT")));
        closeAndDelete(subWindows().first());
        QVERIFY(subWindows().isEmpty());

        const qint64 before = QuillTest::LiveHeapBytes();
        QVERIFY(m_frame->OpenFile(m_dir->filePath(QStringLiteral("large.DAT"))));
        QVERIFY(QuillTest::seam().messages.isEmpty());
        QPointer<CWaveGraph> graph = m_frame->ActiveWaveGraph();
        QVERIFY(graph);
        QCOMPARE(graph->Record().TotalSamples(), 200000);
        QVERIFY(!graph->Record().m_analogs.first().PhasorsPending());
        QPointer<CWaveGraph> page;
        if (withResultPage) {
            // The sequence dialog, accepted as it opens, has found Ia, Ib and
            // Ic by their names.
            QuillTest::seam().dialogHandler = [](QDialog* d) {
                d->accept();
                return d->result();
            };
            m_start->onSequenceAnalysis();
            page = m_frame->ActiveWaveGraph();
            QVERIFY(page && page != graph && page->m_isResultPage);
        }
        const qint64 opened = QuillTest::LiveHeapBytes();
        // The count can tell: the open took at least the raw samples and
        // the phasors.
        QVERIFY2(opened - before > 16LL * 200000 * 36,
                 qPrintable(QStringLiteral("%1 bytes").arg(opened - before)));
        QCOMPARE(windowListTexts().size(), withResultPage ? 2 : 1);

        closeAndDelete(qobject_cast<QMdiSubWindow*>(graph->parentWidget()));
        // The Window list drops the entry at once, before it is next built.
        QCOMPARE(m_start->toolActions()->windowListActions()->actions().size(),
                 withResultPage ? 1 : 0);
        QVERIFY(!graph);
        QVERIFY(!m_frame->CurrentWaveGraph());
        QVERIFY(!m_frame->CurrentRecord());
        if (withResultPage) {
            // The page holds its own copy: it shows, moves its cursor and
            // reads its values with its source gone.
            QVERIFY(page);
            QCOMPARE(windowListTexts(), QStringList{page->windowTitle()});
            QCOMPARE(page->Record().TotalSamples(), 200000);
            page->MoveStepRight();
            QCOMPARE(int(page->Record().m_showAttr.m_lineCSample), 1);
            QVERIFY(!page->grab().isNull());
            closeAndDelete(qobject_cast<QMdiSubWindow*>(page->parentWidget()));
            QVERIFY(!page);
        }
        QVERIFY(subWindows().isEmpty());
        QVERIFY(windowListTexts().isEmpty());
        const qint64 after = QuillTest::LiveHeapBytes();
        QVERIFY2(after - before < (opened - before) / 10,
                 qPrintable(QStringLiteral("%1 of %2 bytes stay")
                                .arg(after - before)
                                .arg(opened - before)));
    }

    void openShowsTheRecordMaximised_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::newRow("by data file") << "DAT";
        QTest::newRow("by configuration file") << "CFG";
    }

    void openShowsTheRecordMaximised()
    {
        QFETCH(QString, extension);
        const QString path = samplePath(extension);
        QVERIFY(m_frame->OpenFile(path));
        QVERIFY(QuillTest::seam().messages.isEmpty());
        QCOMPARE(subWindows().size(), 1);
        QMdiSubWindow* sub = subWindows().first();
        auto* graph = qobject_cast<CWaveGraph*>(sub->widget());
        QVERIFY(graph);
        QVERIFY(sub->isVisible());
        QVERIFY(sub->isMaximized());
        QCOMPARE(graph->windowTitle(), QStringLiteral("sample_fault01"));
        QCOMPARE(m_frame->ActiveWaveGraph(), graph);
        QCOMPARE(m_frame->CurrentWaveGraph(), graph);
        QCOMPARE(graph->m_pageNo, 0);
        QVERIFY(!graph->m_isResultPage);
        // The counts line of the sample's configuration: 13 channels, 8 analogue, 5 status.
        QCOMPARE(graph->Record().m_analogs.size(), 8);
        QCOMPARE(graph->Record().m_digitals.size(), 5);
        // Both lines stand on the first sample, and the status bar says so:
        // the first sample's date-time as the configuration gives it.
        const CWaveShowAttr& attr = graph->Record().m_showAttr;
        QCOMPARE(int(attr.m_lineBSample), 0);
        QCOMPARE(int(attr.m_lineCSample), 0);
        const QString first = graph->Record().m_firstSampleTime.toString(
            QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
        QCOMPARE(graph->LineBLabel()->text(), QStringLiteral("Line B: ") + first);
        QCOMPARE(graph->LineCLabel()->text(), QStringLiteral("Line C: ") + first);
        QCOMPARE(graph->DeltaLabel()->text(), QStringLiteral("Delta: 0ms"));
        // The window holds its own copy.
        QVERIFY(&graph->Record() != m_frame->CurrentRecord());
        QCOMPARE(m_frame->CurrentRecord()->m_analogs.size(), 8);
        QCOMPARE(CToolSettings().recentFiles().value(0), path);
        QCOMPARE(CWaveToolEnv::GetInstance()->m_waveFilePath, sampleFolder());
        // The record commands are enabled now.
        CDemoActions* actions = m_start->demoActions();
        QVERIFY(actions->FileActions()->actions().at(1)->isEnabled());
        QVERIFY(actions->ZoomActions()->actions().first()->isEnabled());
        QCOMPARE(windowListTexts(), QStringList{"sample_fault01"});
        // Both text pages of the wave information dock are filled.
        const QString headerPage =
            graph->AnalysisView()->m_pHeaderText->GetWidget()->toPlainText();
        QVERIFY2(headerPage.startsWith(QStringLiteral(
                     "Filename:sample_fault01\nEastfield 110kV Substationid=1(")),
                 qPrintable(headerPage.left(80)));
        QVERIFY(headerPage.contains(QStringLiteral(
            "*********Header file content********************************\n"
            "Sample fault record written by")));
        QString cfg;
        graph->Record().WriteCfgText(cfg);
        QVERIFY(cfg.contains(QStringLiteral("\n5,Ia,A,L1,A,")));
        QCOMPARE(graph->AnalysisView()->m_pConfigText->GetWidget()->toPlainText(), cfg);
    }

    // A record opened after another was zoomed far out starts fitted into
    // its window: it fills most of the analogue waveforms, neither a strip
    // at their left edge nor a fraction of a record past their right one.
    void openStartsFitted_data()
    {
        QTest::addColumn<double>("previousZoom");
        QTest::newRow("after zooming out") << 1.0 / 32.0;
        QTest::newRow("after zooming in") << 16.0;
    }
    void openStartsFitted()
    {
        QFETCH(double, previousZoom);
        CWaveToolEnv::GetInstance()->m_zoomX = previousZoom;
        QVERIFY(m_frame->OpenFile(samplePath("DAT")));
        auto* graph = qobject_cast<CWaveGraph*>(subWindows().first()->widget());
        QVERIFY(graph);
        CAnalogueShow* pane = graph->WaveShow()->AnalogueShow();
        QVERIFY(QTest::qWaitForWindowExposed(pane));
        QTRY_VERIFY(graph->Record().m_showAttr.m_zoomX != previousZoom);
        const CComtradeFile& record = graph->Record();
        const int recordWidth = record.SampleToX(record.TotalSamples() - 1);
        QVERIFY2(recordWidth >= pane->width() / 2 && recordWidth <= pane->width() * 6 / 5,
                 qPrintable(QStringLiteral("%1 of %2").arg(recordWidth).arg(pane->width())));
    }

    void theSameSetTwiceGivesTwoCopies()
    {
        QVERIFY(m_frame->OpenFile(samplePath("CFG")));
        QVERIFY(m_frame->OpenFile(samplePath("DAT")));
        QCOMPARE(subWindows().size(), 2);
        auto* a = qobject_cast<CWaveGraph*>(subWindows().at(0)->widget());
        auto* b = qobject_cast<CWaveGraph*>(subWindows().at(1)->widget());
        QCOMPARE(m_frame->ActiveWaveGraph(), b);
        QCOMPARE(CToolSettings().recentFiles().mid(0, 2),
                 (QStringList{samplePath("DAT"), samplePath("CFG")}));
        const QString name = b->Record().m_analogs.first().m_name;
        a->Record().m_analogs.first().m_name = QStringLiteral("changed");
        QCOMPARE(b->Record().m_analogs.first().m_name, name);
        QCOMPARE(windowListTexts(), (QStringList{"sample_fault01", "sample_fault01"}));
    }

    void failedOpenLeavesNoWindow_data()
    {
        QTest::addColumn<QByteArray>("cfg");
        QTest::addColumn<bool>("withDat");
        QTest::addColumn<QString>("text"); // with {opened}, {cfg} and {dat} for those paths
        QTest::newRow("channel counts") << recordCfg("\n3,2A,2D") << true
                                        << "Configuration file {cfg}, line 3: Channel Count Error";
        QTest::newRow("empty configuration")
            << QByteArray() << true << "Configuration file {cfg}, line 1: Unexpected End of File";
        QTest::newRow("no data file") << recordCfg("3,2A,1D") << false
                                      << "Data File Open Failed: {dat}";
    }

    void failedOpenLeavesNoWindow()
    {
        QFETCH(QByteArray, cfg);
        QFETCH(bool, withDat);
        QFETCH(QString, text);
        // A good record first: it stays the only window.
        QVERIFY(m_frame->OpenFile(samplePath("DAT")));
        CWaveGraph* good = m_frame->ActiveWaveGraph();
        QVERIFY(good);

        QDir().mkdir(QStringLiteral("bad"));
        const QString folder = m_dir->filePath(QStringLiteral("bad"));
        const QString cfgPath = m_dir->write(QStringLiteral("bad/broken.CFG"), cfg);
        QString datPath = folder + QStringLiteral("/broken.DAT");
        if (withDat)
            datPath = m_dir->write(QStringLiteral("bad/broken.DAT"), kRecordDat);
        const QString opened = withDat ? datPath : cfgPath;

        QVERIFY(!m_frame->OpenFile(opened));
        QCOMPARE(QuillTest::seam().messages.size(), 1);
        const QuillTest::ShownMessage shown = QuillTest::seam().messages.first();
        QCOMPARE(shown.icon, QMessageBox::Warning);
        QCOMPARE(shown.title, QStringLiteral("Error"));
        QCOMPARE(shown.text, QString(text)
                                 .replace("{opened}", opened)
                                 .replace("{cfg}", cfgPath)
                                 .replace("{dat}", datPath));

        QCOMPARE(subWindows().size(), 1);
        QCOMPARE(subWindows().first()->widget(), static_cast<QWidget*>(good));
        QVERIFY(!m_frame->CurrentWaveGraph());
        QCOMPARE(windowListTexts(), QStringList{"sample_fault01"});
        // The path heads the recent list and the folder is remembered.
        QCOMPARE(CToolSettings().recentFiles().value(0), opened);
        QCOMPARE(CWaveToolEnv::GetInstance()->m_waveFilePath,
                 QFileInfo(opened).absolutePath() + QLatin1Char('/'));

        // The tool goes on: the same folder with a sound record opens.
        m_dir->write(QStringLiteral("bad/good.CFG"), recordCfg("3,2A,1D"));
        m_dir->write(QStringLiteral("bad/good.DAT"), kRecordDat);
        QVERIFY(m_frame->OpenFile(folder + QStringLiteral("/good.CFG")));
        QCOMPARE(subWindows().size(), 2);
        QCOMPARE(m_frame->ActiveWaveGraph()->windowTitle(), QStringLiteral("good"));
        QCOMPARE(m_frame->ActiveWaveGraph()->Record().TotalSamples(), 4);
    }

    void nonFiniteFactorOpensWithWarning_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::newRow("a NaN") << QByteArray("nan") << QByteArray("0");
        QTest::newRow("b infinite") << QByteArray("0.1") << QByteArray("inf");
    }

    void nonFiniteFactorOpensWithWarning()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        // Channel Ib, on line 4 of the configuration, cannot give a value;
        // Ia and the status channel can.
        QByteArray cfg = recordCfg("3,2A,1D");
        cfg.replace("2,Ib,B,,A,0.1,0,", "2,Ib,B,,A," + a + "," + b + ",");
        const QString cfgPath = m_dir->write(QStringLiteral("nan.CFG"), cfg);
        m_dir->write(QStringLiteral("nan.DAT"), kRecordDat);
        QuillTest::seam().messages.clear();
        QVERIFY(m_frame->OpenFile(cfgPath));
        QCOMPARE(m_frame->ActiveWaveGraph()->Record().TotalSamples(), 4);
        QCOMPARE(QuillTest::seam().messages.size(), 1);
        const QuillTest::ShownMessage shown = QuillTest::seam().messages.first();
        QCOMPARE(shown.icon, QMessageBox::Warning);
        QCOMPARE(shown.title, CMainFrame::tr("Warning"));
        QCOMPARE(shown.text,
                 CComtradeFile::tr("Configuration file %1, line %2: %3")
                     .arg(cfgPath, QStringLiteral("4"),
                          CComtradeFile::tr("analogue channel %1 (%2): its factor a or b is not a finite "
                                            "number, so its values show as %3")
                              .arg(QStringLiteral("2"), QStringLiteral("Ib"), NoValueText())));
        // A sound record after it opens without a word.
        QVERIFY(m_frame->OpenFile(samplePath("DAT")));
        QCOMPARE(QuillTest::seam().messages.size(), 1);
    }

    void cancelledOpenLeavesNothing_data()
    {
        QTest::addColumn<int>("phase");
        QTest::newRow("reading the configuration") << int(CLoadProgress::Reading);
        QTest::newRow("reading the samples") << int(CLoadProgress::Parsing);
        QTest::newRow("preparing the channels") << int(CLoadProgress::Preparing);
        // With "Calculate Basic Data" on: the record is not opened either.
        QTest::newRow("calculating the basic data") << int(CLoadProgress::Phasors);
    }

    void cancelledOpenLeavesNothing()
    {
        QFETCH(int, phase);
        CWaveToolEnv::GetInstance()->m_baseCompute = phase == CLoadProgress::Phasors;
        QuillTest::RecordingSeam& seam = QuillTest::seam();
        // A record opened before: it stays as it was.
        QVERIFY(m_frame->OpenFile(samplePath("DAT")));
        CWaveGraph* good = m_frame->ActiveWaveGraph();
        CComtradeFile* record = m_frame->CurrentRecord();
        QVERIFY(good && record);
        const int samples = good->Record().TotalSamples();
        good->Record().m_showAttr.m_lineCSample = 7.1;

        // The progress stand-in gives up in the phase.
        QList<int> phases;
        seam.progressHandler = [&](int at, qint64, qint64) {
            phases.append(at);
            return at != phase;
        };
        QVERIFY(!m_frame->OpenFile(samplePath("CFG")));
        seam.progressHandler = nullptr;
        QCOMPARE(phases.last(), phase);
        QCOMPARE(seam.progressTitles.last(), QStringLiteral("Open Wave File"));
        // No box, no window, no half-built record: the frame is as before.
        QVERIFY(seam.messages.isEmpty());
        QCOMPARE(subWindows().size(), 1);
        QCOMPARE(subWindows().first()->widget(), static_cast<QWidget*>(good));
        QCOMPARE(m_frame->ActiveWaveGraph(), good);
        QVERIFY(!m_frame->CurrentWaveGraph());
        QCOMPARE(m_frame->CurrentRecord(), record);
        QCOMPARE(record->TotalSamples(), samples);
        QCOMPARE(good->Record().TotalSamples(), samples);
        QCOMPARE(good->Record().m_showAttr.m_lineCSample, 7.1);
        QCOMPARE(windowListTexts(), QStringList{"sample_fault01"});
    }

    void openReportsItsProgress()
    {
        // Every phase in order; the samples by the bytes of the data file
        // read so far, up to its size.
        QList<int> phases;
        QList<qint64> done;
        qint64 size = -1;
        QuillTest::seam().progressHandler = [&](int at, qint64 d, qint64 total) {
            phases.append(at);
            if (at == CLoadProgress::Parsing) {
                done.append(d);
                size = total;
            }
            return true;
        };
        QVERIFY(m_frame->OpenFile(samplePath("DAT")));
        QuillTest::seam().progressHandler = nullptr;
        QCOMPARE(phases.first(), int(CLoadProgress::Reading));
        QCOMPARE(phases.last(), int(CLoadProgress::Preparing));
        QVERIFY(std::is_sorted(phases.begin(), phases.end()));
        QVERIFY(phases.contains(CLoadProgress::Parsing));
        QCOMPARE(size, QFileInfo(samplePath("DAT")).size());
        QCOMPARE(done.first(), 0);
        QVERIFY(std::is_sorted(done.begin(), done.end()));
        QVERIFY(done.last() <= size);
        QCOMPARE(subWindows().size(), 1);
    }

    // With "Calculate Basic Data" on, the open works out every channel's
    // phasors before the window shows, reporting the channels done; the
    // window's series are those a first read of the lazily prepared record
    // gives, and nothing is left to compute when a view reads them.
    void openCalculatesBasicData()
    {
        CWaveToolEnv::GetInstance()->m_baseCompute = true;
        QList<qint64> done;
        qint64 total = -1;
        bool windowBeforeProgressEnded = false;
        QuillTest::seam().progressHandler = [&](int at, qint64 d, qint64 t) {
            if (at == CLoadProgress::Phasors) {
                done.append(d);
                total = t;
                // The window does not exist while the phasors are worked out.
                windowBeforeProgressEnded = windowBeforeProgressEnded || !subWindows().isEmpty();
            }
            return true;
        };
        QVERIFY(m_frame->OpenFile(samplePath("DAT")));
        QuillTest::seam().progressHandler = nullptr;
        // The sample's 8 analogue channels, counted up to all of them.
        QCOMPARE(total, 8);
        QVERIFY(!done.isEmpty());
        QVERIFY(std::is_sorted(done.begin(), done.end()));
        QCOMPARE(done.last(), 8);
        QVERIFY(!windowBeforeProgressEnded);

        CWaveGraph* graph = m_frame->ActiveWaveGraph();
        QVERIFY(graph);
        CComtradeFile lazy;
        QVERIFY(lazy.OpenFile(sampleFolder(), QStringLiteral("sample_fault01.DAT")));
        for (int i = 0; i < 8; ++i) {
            const CAnaChannel& channel = graph->Record().m_analogs.at(i);
            QVERIFY(!channel.PhasorsPending());
            QVERIFY(lazy.m_analogs.at(i).PhasorsPending());
            QCOMPARE(channel.Rms(), lazy.m_analogs.at(i).Rms());
            QCOMPARE(channel.Angle(), lazy.m_analogs.at(i).Angle());
        }
        // Not all zeros: the sample's currents and voltages have phasors.
        const QVector<double>& rms = graph->Record().m_analogs.at(0).Rms();
        QVERIFY(*std::max_element(rms.begin(), rms.end()) > 1.0);
    }

    void openCommandAsksForADataFile()
    {
        QComboBox* raw = m_start->rawComboBox();
        QComboBox* value = m_start->valueComboBox();
        QAction* toggle = m_start->showDigitalToggle();
        const auto unsettle = [&] {
            raw->setCurrentIndex(0);
            value->setCurrentIndex(3);
            toggle->setChecked(false);
        };
        CWaveToolEnv::GetInstance()->m_waveFilePath = sampleFolder();
        QuillTest::RecordingSeam& seam = QuillTest::seam();

        // Cancelled: nothing changes.
        unsettle();
        seam.fileAnswers.enqueue(QString());
        m_start->demoActions()->FileActions()->actions().first()->trigger();
        QCOMPARE(seam.fileCaptions, QStringList{"Open Wave File"});
        QCOMPARE(seam.fileDirs, QStringList{sampleFolder()});
        QCOMPARE(seam.fileFilters, QStringList{"COMTRADE (*.cfg *.dat *.cff)"});
        QVERIFY(subWindows().isEmpty());
        QCOMPARE(raw->currentIndex(), 0);
        QCOMPARE(value->currentIndex(), 3);
        QVERIFY(!toggle->isChecked());

        // Answered: the record opens and the controls are reset.
        seam.fileAnswers.enqueue(samplePath("DAT"));
        m_start->onFileOpen();
        QCOMPARE(subWindows().size(), 1);
        QCOMPARE(m_frame->ActiveWaveGraph()->windowTitle(), QStringLiteral("sample_fault01"));
        QCOMPARE(raw->currentIndex(), 1);
        QCOMPARE(value->currentIndex(), 0);
        QVERIFY(toggle->isChecked());

        // A failed open resets them all the same.
        unsettle();
        const QString broken = m_dir->write(QStringLiteral("broken.DAT"), kRecordDat);
        m_dir->write(QStringLiteral("broken.CFG"), recordCfg("3,2A,2D"));
        seam.fileAnswers.enqueue(broken);
        m_start->onFileOpen();
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages.first().text,
                 QStringLiteral("Configuration file %1, line 2: Channel Count Error")
                     .arg(m_dir->filePath(QStringLiteral("broken.CFG"))));
        QCOMPARE(subWindows().size(), 1);
        QCOMPARE(raw->currentIndex(), 1);
        QCOMPARE(value->currentIndex(), 0);
        QVERIFY(toggle->isChecked());
        // The next dialog starts where the last record was.
        seam.fileAnswers.enqueue(QString());
        m_start->onFileOpen();
        QCOMPARE(seam.fileDirs.last(), QFileInfo(broken).absolutePath() + QLatin1Char('/'));
    }

    void openCommandTakesAnyFileOfTheSet_data()
    {
        // The file the user picks, and the files of the set on disk.
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("cfgName");
        QTest::addColumn<QString>("datName");
        QTest::addColumn<bool>("opens");
        QTest::newRow("configuration, lower case") << "rec.cfg" << "rec.cfg" << "rec.dat" << true;
        QTest::newRow("configuration, upper case") << "REC.CFG" << "REC.CFG" << "REC.DAT" << true;
        QTest::newRow("configuration, mixed case") << "Rec.Cfg" << "Rec.Cfg" << "Rec.dat" << true;
        QTest::newRow("data file") << "rec.DAT" << "rec.CFG" << "rec.DAT" << true;
        // A single-file record is refused, even beside a set of its name.
        QTest::newRow("single file") << "rec.cff" << "rec.cfg" << "rec.dat" << false;
        QTest::newRow("single file, upper case") << "REC.CFF" << "REC.CFG" << "REC.DAT" << false;
    }

    void openCommandTakesAnyFileOfTheSet()
    {
        QFETCH(QString, picked);
        QFETCH(QString, cfgName);
        QFETCH(QString, datName);
        QFETCH(bool, opens);
        m_dir->write(cfgName, recordCfg("3,2A,1D"));
        m_dir->write(datName, kRecordDat);
        if (!QFileInfo::exists(m_dir->filePath(picked)))
            m_dir->write(picked, QByteArray("CFF bytes"));
        QuillTest::RecordingSeam& seam = QuillTest::seam();
        seam.fileAnswers.enqueue(m_dir->filePath(picked));
        m_start->onFileOpen();
        QCOMPARE(seam.fileFilters, QStringList{"COMTRADE (*.cfg *.dat *.cff)"});
        if (opens) {
            QVERIFY2(seam.messages.isEmpty(), qPrintable(seam.lastText()));
            QCOMPARE(subWindows().size(), 1);
            QCOMPARE(m_frame->ActiveWaveGraph()->Record().m_analogs.size(), 2);
            QCOMPARE(m_frame->ActiveWaveGraph()->Record().TotalSamples(), 4);
        } else {
            QVERIFY(subWindows().isEmpty());
            QCOMPARE(seam.messages.size(), 1);
            QCOMPARE(seam.lastText(),
                     QStringLiteral("%1 is a single-file record (.CFF), which cannot be read; "
                                    "open a record set (.CFG and .DAT).")
                         .arg(picked));
        }
    }

    void openFilterMatchesAnyLetterCase()
    {
        // The toolkit's own file dialog with the command's filter lists the
        // record files whatever the case of their endings, and nothing else.
        for (const char* name : {"a.cfg", "B.CFG", "c.Dat", "d.DAT", "e.cff", "F.CfF", "g.txt",
                                 "h.AUX"})
            m_dir->write(QLatin1String(name), QByteArray("x"));
        QFileDialog dialog(nullptr, QString(), m_dir->path(),
                           QStringLiteral("COMTRADE (*.cfg *.dat *.cff)"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto* model = dialog.findChild<QFileSystemModel*>();
        QVERIFY(model);
        const QModelIndex root = model->index(m_dir->path());
        QTRY_COMPARE(model->rowCount(root), 6);
        QStringList shown;
        for (int row = 0; row < model->rowCount(root); ++row)
            shown << model->index(row, 0, root).data().toString();
        shown.sort(Qt::CaseInsensitive);
        QCOMPARE(shown, (QStringList{"a.cfg", "B.CFG", "c.Dat", "d.DAT", "e.cff", "F.CfF"}));
    }

    // Save As binds the window's record to the saved set: the window and its
    // Window entry read the set's name at once, not only after the next
    // language switch retitles them.
    void saveAsTitlesTheWindowAfterTheSavedSet_data()
    {
        QTest::addColumn<bool>("resultPage");
        QTest::newRow("record window") << false;
        QTest::newRow("result page") << true;
    }

    void saveAsTitlesTheWindowAfterTheSavedSet()
    {
        QFETCH(bool, resultPage);
        QVERIFY(m_frame->OpenFile(samplePath("DAT")));
        QMainWindow* saved = m_frame->ActiveWaveGraph();
        if (resultPage) {
            CWaveGraph* page = m_frame->ResultPage(-1);
            page->Record() = *m_frame->CurrentRecord();
            page->Record().m_baseName = page->windowTitle();
            page->show();
            m_frame->mdiArea()->setActiveSubWindow(
                qobject_cast<QMdiSubWindow*>(page->parentWidget()));
            saved = page;
        }
        const QString before = saved->windowTitle();
        QVERIFY(windowListTexts().contains(before));
        QuillTest::seam().dialogHandler = [this](QDialog* d) {
            auto* dialog = qobject_cast<QFileDialog*>(d);
            dialog->selectFile(m_dir->filePath(QStringLiteral("copy1.DAT")));
            return int(QDialog::Accepted);
        };
        m_start->onFileSaveAs();
        QuillTest::seam().dialogHandler = nullptr;
        QVERIFY(QFileInfo::exists(m_dir->filePath(QStringLiteral("copy1.CFG"))));
        QCOMPARE(saved->windowTitle(), QStringLiteral("copy1"));
        const QStringList entries = windowListTexts();
        QVERIFY2(entries.contains(QStringLiteral("copy1")), qPrintable(entries.join(", ")));
        QVERIFY2(!entries.contains(before), qPrintable(entries.join(", ")));
    }

    void closingAsksOnceAboutUnsavedResultPages_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("saved");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question"); // empty: none asked
        QTest::addColumn<bool>("closes");
        QTest::newRow("no result page") << 0 << 0 << int(QMessageBox::No) << "" << true;
        QTest::newRow("two unsaved, No") << 2 << 0 << int(QMessageBox::No)
                                         << "Discard 2 unsaved result pages?" << false;
        QTest::newRow("two unsaved, Yes") << 2 << 0 << int(QMessageBox::Yes)
                                          << "Discard 2 unsaved result pages?" << true;
        QTest::newRow("one of three saved") << 3 << 1 << int(QMessageBox::No)
                                            << "Discard 2 unsaved result pages?" << false;
        QTest::newRow("every page saved") << 1 << 1 << int(QMessageBox::No) << "" << true;
    }

    void closingAsksOnceAboutUnsavedResultPages()
    {
        QFETCH(int, pages);
        QFETCH(int, saved);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(bool, closes);
        // An opened record is no result page and is never asked about.
        QVERIFY(m_frame->OpenFile(samplePath("DAT")));
        for (int p = 0; p < pages; ++p) {
            CWaveGraph* page = m_frame->ResultPage(-1);
            page->Record() = *m_frame->CurrentRecord();
            page->show();
            m_frame->mdiArea()->setActiveSubWindow(
                qobject_cast<QMdiSubWindow*>(page->parentWidget()));
            if (p < saved) {
                QuillTest::seam().dialogHandler = [this](QDialog* d) {
                    auto* dialog = qobject_cast<QFileDialog*>(d);
                    dialog->selectFile(m_dir->filePath(QStringLiteral("page.DAT")));
                    return int(QDialog::Accepted);
                };
                m_start->onFileSaveAs();
                QVERIFY(QFileInfo::exists(m_dir->filePath(QStringLiteral("page.CFG"))));
            }
        }
        QuillTest::RecordingSeam& seam = QuillTest::seam();
        seam.messages.clear();
        seam.messageAnswers.enqueue(answer);
        QVERIFY(m_frame->isVisible());
        m_frame->close();
        if (question.isEmpty()) {
            QVERIFY(seam.messages.isEmpty());
        } else {
            QCOMPARE(seam.messages.size(), 1);
            QCOMPARE(seam.messages.first().title, QStringLiteral("Exit"));
            QCOMPARE(seam.messages.first().text, question);
        }
        QCOMPARE(!m_frame->isVisible(), closes);
        QCOMPARE(subWindows().size(), 1 + pages);
    }

    void recentEntryOpensTheRecord()
    {
        QVERIFY(m_frame->OpenFile(samplePath("CFG")));
        QAction* entry = m_start->toolActions()->recentFileActions()->actions().first();
        QVERIFY(entry->isVisible());
        QCOMPARE(entry->text(), QStringLiteral("sample_fault01.CFG"));
        m_start->rawComboBox()->setCurrentIndex(0);
        entry->trigger();
        QCOMPARE(subWindows().size(), 2);
        QCOMPARE(m_start->rawComboBox()->currentIndex(), 1);
        QVERIFY(m_start->OpenRecentFile(samplePath("DAT")));
        QCOMPARE(subWindows().size(), 3);
        QVERIFY(!m_start->OpenRecentFile(m_dir->filePath(QStringLiteral("missing.DAT"))));
        QCOMPARE(subWindows().size(), 3);
    }

    void mainWindowShowsTheRecordWindow()
    {
        m_frame->resize(900, 700);
        QVERIFY(m_frame->OpenFile(samplePath("DAT")));
        CWaveGraph* graph = m_frame->ActiveWaveGraph();
        QVERIFY(graph);
        QMdiSubWindow* sub = subWindows().first();
        // Maximised: the sub-window fills the area.
        QCOMPARE(sub->geometry(), m_frame->mdiArea()->viewport()->rect());
        QWidget* pane = graph->WaveShow()->AnalogueShow();
        QVERIFY(pane->isVisible());
        QVERIFY(pane->width() > 100 && pane->height() > 50);

        const QImage shot = m_frame->grab().toImage();
        const QPoint centre = pane->mapTo(m_frame, pane->rect().center());
        QVERIFY(m_frame->rect().contains(centre));
        QCOMPARE(shot.pixelColor(centre), CWaveToolEnv::GetInstance()->m_waveBackColor);
        // The same pixel as the pane paints it itself.
        const QImage own = pane->grab().toImage();
        QCOMPARE(shot.pixelColor(centre), own.pixelColor(pane->rect().center()));
    }

    void dockSizesStayAcrossSwitches()
    {
        // Two record windows; in the first, "Wave Infomation Window" and
        // "Power Frequency Variety Information" side by side, 900 and 500
        // px wide. Activating the other window and coming back leaves both
        // as wide as they were, and the list keeps its two columns in view.
        m_frame->resize(1600, 1000);
        m_frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_frame));
        QVERIFY(m_frame->OpenFile(samplePath("DAT")));
        QVERIFY(m_frame->OpenFile(samplePath("DAT")));
        const QList<QMdiSubWindow*> windows = subWindows();
        QCOMPARE(windows.size(), 2);
        QMdiArea* area = m_frame->mdiArea();
        area->setActiveSubWindow(windows.first());
        auto* graph = qobject_cast<CWaveGraph*>(windows.first()->widget());
        QVERIFY(graph);
        QDockWidget* wave = graph->WaveInfoDock();
        QDockWidget* power = graph->PowerFreqDock();
        wave->show();
        power->show();
        graph->resizeDocks({wave, power}, {900, 500}, Qt::Horizontal);
        graph->resizeDocks({wave}, {250}, Qt::Vertical);
        QCoreApplication::processEvents();
        const int waveWidth = wave->width();
        const int powerWidth = power->width();
        const int height = power->height();
        QVERIFY2(powerWidth > 400 && waveWidth > powerWidth,
                 qPrintable(QStringLiteral("%1 %2").arg(waveWidth).arg(powerWidth)));

        for (int round = 0; round < 3; ++round) {
            area->setActiveSubWindow(windows.last());
            QCoreApplication::processEvents();
            area->setActiveSubWindow(windows.first());
            QCoreApplication::processEvents();
            QVERIFY2(std::abs(power->width() - powerWidth) <= 2
                         && std::abs(wave->width() - waveWidth) <= 2,
                     qPrintable(QStringLiteral("round %1: %2 %3, were %4 %5")
                                    .arg(round)
                                    .arg(wave->width())
                                    .arg(power->width())
                                    .arg(waveWidth)
                                    .arg(powerWidth)));
            QVERIFY(std::abs(power->height() - height) <= 2);
        }
        // The "Difference" column lies within the list's view.
        QTreeWidget* list = graph->PowerFreqList()->GetWidget();
        QCOMPARE(list->headerItem()->text(1), QStringLiteral("Difference"));
        QVERIFY(list->header()->sectionViewportPosition(1) < list->viewport()->width());
    }
};

QUILL_TEST_MAIN(TstCMainFrame)
#include "tst_cmainframe.moc"
