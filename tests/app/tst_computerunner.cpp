#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>

#include <cmath>
#include <limits>

#include "../compute/computefixture.h"
#include "recordfixture.h"
#include "canaimpedview1.h"
#include "canalogueshow.h"
#include "charmonicset.h"
#include "csubseqset.h"
#include "ctimeaxisshow.h"
#include "ccomtradefile.h"
#include "cimpedgraph.h"
#include "cimpedgraphshow.h"
#include "cformulacompute.h"
#include "curvefileline.h"
#include "formuladefinedlg.h"
#include "formulalistdlg.h"
#include "cmainframe.h"
#include "computedchannel.h"
#include "computekeytable.h"
#include "cplugininterface.h"
#include "powerkernels.h"
#include "powerparamdlg.h"
#include "cstart.h"
#include "ctoolsettings.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"
#include "channelchoice.h"
#include "cfaultlocation.h"
#include "faultfixture.h"
#include "faultlocparamdlg.h"
#include "faultlocresultdlg.h"
#include "faultphaseparamdlg.h"
#include "formulaeditordlg.h"
#include "impedlayout.h"
#include "impedparamdlg.h"
#include "computedialogstest.h"
#include "faultlocdialogstest.h"
#include "formuladialogstest.h"
#include "quilltest.h"
#include "workbenchfixture.h"
#include "starttestsupport.h"
#include "tstranslator.h"

namespace {

QString samplePath()
{
    return QStringLiteral(QUILL_SOURCE_DIR "/samples/sample_fault01.DAT");
}

// What the stand-in computations of one test did, and how they answer.
struct RunLog
{
    QStringList calls;
    QStringList keysCreated; // the rows whose factory ran
    int created = 0;
    int destroyed = 0;
    // The record handed to SetWaveList, by address.
    const CComtradeFile* source = nullptr;
    int dialogResult = 0;
    int waveListResult = 0;
};

// A computation that notes each call of the interface (with what it was
// given) and produces the first two analogue channels of its source under
// new names, leaving the record's channel counts stale as a careless
// computation could.
class StandIn : public CPluginInterface
{
public:
    explicit StandIn(RunLog* log) : m_log(log) { ++m_log->created; }
    ~StandIn() override { ++m_log->destroyed; }

    int SetParam(QList<ParamGroup>* list) override
    {
        QStringList items;
        for (const ParamGroup& group : *list) {
            for (const ParamItem& item : group.items)
                items << item.key + QLatin1Char('=') + item.value;
        }
        m_log->calls << QStringLiteral("SetParam:") + items.join(QLatin1Char(';'));
        return 0;
    }
    int ParamDialog() override
    {
        m_log->calls << QStringLiteral("ParamDialog");
        return m_log->dialogResult;
    }
    int GetParam(QList<ParamGroup>* list) override
    {
        m_log->calls << QStringLiteral("GetParam:%1").arg(list->size());
        // Handed back, then dropped by the runner: never written anywhere.
        ParamGroup group;
        group.first = QStringLiteral("Stand In");
        group.SetValue(QStringLiteral("Result"), QStringLiteral("1"));
        list->append(group);
        return 0;
    }
    int SetWaveList(CComtradeFile& source) override
    {
        m_log->calls << QStringLiteral("SetWaveList:") + source.m_baseName;
        m_log->source = &source;
        m_own = source;
        return 0;
    }
    int GetWaveList(CComtradeFile* out) override
    {
        const bool empty = out->m_analogs.isEmpty() && out->m_digitals.isEmpty()
                           && out->m_baseName.isEmpty() && out->m_headerText.isEmpty()
                           && out->m_sampleRates.isEmpty();
        m_log->calls << QStringLiteral("GetWaveList:%1").arg(empty ? "empty" : "filled");
        if (m_log->waveListResult != 0)
            return m_log->waveListResult;
        out->m_headerText = QStringLiteral("Stand-in result\n");
        out->m_lineFreq = m_own.m_lineFreq;
        out->m_rateCount = m_own.m_rateCount;
        out->m_sampleRates = m_own.m_sampleRates;
        out->m_sampleCounts = m_own.m_sampleCounts;
        out->m_firstSampleTime = m_own.m_firstSampleTime;
        out->m_triggerTime = m_own.m_triggerTime;
        for (int i = 0; i < 2; ++i) {
            CopyChannelByName(m_own, *out, m_own.m_analogs.at(i).m_name, ChannelMatch::ExactAnalogue);
            out->m_analogs.last().m_name = QStringLiteral("Out%1").arg(i + 1);
        }
        out->m_analogCount = 0;
        out->m_totalChannels = 0;
        out->m_showAttr.m_dgtAreaMode = 0;
        return 0;
    }
    int Compute() override
    {
        m_log->calls << QStringLiteral("Compute");
        return 1; // "data missing": the runner goes on regardless
    }
    int ShowResult() override
    {
        m_log->calls << QStringLiteral("ShowResult");
        return 0;
    }
    int Reserved() override { return 0; }

private:
    RunLog* m_log;
    CComtradeFile m_own;
};

const QByteArray kPowerAttr = "[Power Compute_Param]\n"
                              "Voltage Channel=Ua\n"
                              "Current Channel=Ia\n";
const QString kPowerItems = QStringLiteral("Voltage Channel=Ua;Current Channel=Ia");

} // namespace

// The workbench's computation runner driven with stand-in computations on
// the sample record: the calls in their order, the result page, the runs
// that stop early, the registered entries and the Analysis menu's way in.
class TstComputeRunner : public QObject
{
    Q_OBJECT

    // The computations' dialogs as windows, answered through the seam.
    QuillTest::WidgetDialogsScope m_widgetDialogs;
    QuillTest::WidgetFaultLocationDialogsScope m_faultLocationDialogs;
    QuillTest::WidgetFormulaDialogsScope m_formulaDialogs;

private:
    QuillTest::Workbench<CStart> m_bench;
    CStart*& m_start = m_bench.start;
    CMainFrame*& m_frame = m_bench.frame;
    QuillTest::WorkDir*& m_dir = m_bench.dir;
    RunLog m_log;

    QList<QMdiSubWindow*> subWindows() const
    {
        return m_frame->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    }

    CWaveGraph* openSample()
    {
        if (!m_frame->OpenFile(samplePath()))
            return nullptr;
        QCoreApplication::processEvents();
        return m_frame->ActiveWaveGraph();
    }

    // The stand-in under the key, producing channels or not.
    void standInUnder(const QString& key, bool produces)
    {
        RunLog* log = &m_log;
        m_start->computeKeys().SetRow({key, key.toLower() + QStringLiteral(".attr"), produces,
                                       [log, key]() -> CPluginInterface* {
                                           log->keysCreated << key;
                                           return new StandIn(log);
                                       }});
    }

    // Attribute files for the power (single-phase, Ia and Ua, "Line1") and
    // impedance computations, and the seam answering their dialogs and the
    // harmonic settings with OK; any other dialog is accepted as it stands.
    void answerComputationDialogs()
    {
        m_dir->write(QStringLiteral("powercompute.attr"),
                     "[Power Compute_Param]\n"
                     "Calculation Type=Single-Phase Power Analysis\n"
                     "Output Wave Name=Line1\n");
        m_dir->write(QStringLiteral("impedcompute.attr"),
                     "[Imped Compute_Param]\n"
                     "Ia=Ia\nIb=Ib\nIc=Ic\nUa=Ua\nUb=Ub\nUc=Uc\n"
                     "Fault Type=Phase A Earth Short Circuit\n");
        QuillTest::seam().dialogHandler = [](QDialog* d) {
            if (auto* power = qobject_cast<PowerParamDlg*>(d)) {
                power->comboBox1->setCurrentIndex(power->comboBox1->findText("Ia"));
                power->comboBox4->setCurrentIndex(power->comboBox4->findText("Ua"));
                QTest::mouseClick(power->pushButton1, Qt::LeftButton);
                return power->result();
            }
            if (auto* imped = qobject_cast<ImpedParamDlg*>(d)) {
                QTest::mouseClick(imped->pushButton1, Qt::LeftButton);
                return imped->result();
            }
            if (auto* harmonic = qobject_cast<CHarmonicSet*>(d)) {
                harmonic->comboBox1->setCurrentText(QStringLiteral("Ia"));
                harmonic->pushButton1->click();
                return harmonic->result();
            }
            d->accept();
            return d->result();
        };
    }

    // The A-E fault fixture (fault from sample 150) written as a record set
    // "fault" in the working directory and opened: channels IA, IB, IC, UA,
    // UB, UC holding raw integers with a = 0.01.
    CWaveGraph* openFaultRecord()
    {
        auto record = FaultFixture::Record(
            FaultFixture::Generate(FaultFixture::Fault::AE, 150));
        record->m_firstSampleTime = QDateTime(QDate(2021, 5, 6), QTime(7, 8, 9), Qt::UTC);
        record->m_triggerTime = record->m_firstSampleTime.addMSecs(150);
        const QString folder = m_dir->path() + QLatin1Char('/');
        if (!record->SaveAs(folder, QStringLiteral("fault")))
            return nullptr;
        if (!m_frame->OpenFile(folder + QStringLiteral("fault.DAT")))
            return nullptr;
        QCoreApplication::processEvents();
        return m_frame->ActiveWaveGraph();
    }

    QAction* analysisCommand(const QString& text) const
    {
        for (QAction* a : m_start->analysisMenu()->actions()) {
            if (a->text() == text)
                return a;
        }
        return nullptr;
    }

    // The file names in the working directory.
    QStringList workFiles() const
    {
        return QDir(m_dir->path()).entryList(QDir::Files, QDir::Name);
    }

private slots:
    void init()
    {
        m_log = RunLog();
        QVERIFY(m_bench.setUp(QuillTest::Workbench<CStart>::FreshEnvironment, QSize(1000, 700)));
    }

    void cleanup()
    {
        m_bench.tearDown();
    }

    void registeredComputations()
    {
        QStringList entries;
        const QList<COMPUTEITEM> list = m_start->computeList();
        for (const COMPUTEITEM& item : list)
            entries << QStringLiteral("%1|%2|%3").arg(item.id).arg(item.title, item.key);
        QCOMPARE(entries, (QStringList{"0|Fault Location|FaultLocation",
                                       "1|Fault Phase Compute|FaultPhaseCompute",
                                       "2|Power Compute|PowerCompute",
                                       "3|Imped Compute|ImpedCompute",
                                       "4|Formula Editor|FormulaEditor",
                                       "5|Formula Compute|FormulaCompute"}));
    }

    void titlesAreTranslatedOnceWhenRegistered()
    {
        StartTest::MarkingTranslator marking;
        QCoreApplication::installTranslator(&marking);
        auto* other = new CStart;
        QCoreApplication::removeTranslator(&marking);
        QStringList titles;
        const QList<COMPUTEITEM> list = other->computeList();
        for (const COMPUTEITEM& item : list)
            titles << item.title;
        QCOMPARE(titles, (QStringList{"[Fault Location]", "[Fault Phase Compute]",
                                      "[Power Compute]", "[Imped Compute]", "[Formula Editor]",
                                      "Formula Compute"}));
        QMainWindow* frame = other->mainWindow();
        delete other;
        delete frame;
    }

    void builtInRowsFollowTheKeyRules()
    {
        // The rows the program brings: keys the workbench registers (but the
        // harmonic computation's, which only the runner knows), attribute
        // files named after them; only the curve calculation delivers curves.
        const QStringList known{"FaultLocation", "FaultPhaseCompute", "HarmonicCompute",
                                "PowerCompute",  "ImpedCompute",      "FormulaEditor",
                                "FormulaCompute"};
        const ComputeKeyTable table = ComputeKeyTable::BuiltIn();
        for (const ComputeKeyRow& row : table.Rows()) {
            QVERIFY2(known.contains(row.key), qPrintable(row.key));
            QCOMPARE(row.attrFile, row.key.toLower() + QStringLiteral(".attr"));
            QVERIFY(row.create);
            QCOMPARE(row.producesChannels,
                     row.key != QLatin1String("FaultLocation")
                         && row.key != QLatin1String("FaultPhaseCompute"));
            QCOMPARE(row.deliversCurves, row.key == QLatin1String("FormulaCompute"));
        }
        QVERIFY(table.Find(QStringLiteral("FormulaCompute")));
        QCOMPARE(m_start->computeKeys().Rows().size(), table.Rows().size());
    }

    void harmonicComputationRunsByKey()
    {
        // The program's own harmonic computation under its key: every order
        // up to 3 of Ua, amplitudes only, the dialog accepted as filled.
        m_dir->write(QStringLiteral("harmoniccompute.attr"),
                     "[Harmonic]\n"
                     "Calculation Method=Analysis of Every Order Harmonic\n"
                     "The highest order harmonic=3\n"
                     "Raw Wave Name=Ua\n"
                     "Output Wave Name=Ua\n"
                     "Output Wave Unit=kV\n"
                     "Output Harmonic Amplitude=true\n");
        QuillTest::seam().dialogHandler = [](QDialog*) { return int(QDialog::Accepted); };
        CWaveGraph* source = openSample();
        QVERIFY(source);
        QVERIFY(m_start->computeKeys().Find(QStringLiteral("HarmonicCompute")));
        for (const COMPUTEITEM& item : m_start->computeList())
            QVERIFY(item.key != QLatin1String("HarmonicCompute"));
        COMPUTEITEM item;
        item.id = 99;
        item.key = QStringLiteral("HarmonicCompute");
        m_start->RunComputePlugin(item);

        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"HarmonicParamDlg"});
        QVERIFY(QuillTest::seam().messages.isEmpty());
        const QList<QMdiSubWindow*> windows = subWindows();
        QCOMPARE(windows.size(), 2);
        auto* page = qobject_cast<CWaveGraph*>(windows.last()->widget());
        QVERIFY(page && page->m_isResultPage);
        const CComtradeFile& record = page->Record();
        const QStringList names = ComputeFixture::Names(record);
        QCOMPARE(names, (QStringList{"Ua_V0", "Ua_V1", "Ua_V2", "Ua_V3"}));
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(record.m_analogs[k].m_showMode, 200 + k);
            QCOMPARE(record.m_analogs[k].m_unit, QStringLiteral("kV"));
            QCOMPARE(record.m_analogs[k].m_raw.size(), source->Record().m_analogs[0].m_raw.size());
        }
        QCOMPARE(record.m_analogCount, 4);
    }

    // The harmonic computation on a record too coarse for it (the sample's
    // 2400 Hz with a line frequency of 1000 Hz: 2.4 samples a cycle) says
    // why in one warning and makes no page, not even of the raw wave.
    void harmonicComputationRefusesACoarseRecord()
    {
        m_dir->write(QStringLiteral("harmoniccompute.attr"),
                     "[Harmonic]\n"
                     "Calculation Method=Analysis of Every Order Harmonic\n"
                     "The highest order harmonic=3\n"
                     "Raw Wave Name=Ia\n"
                     "Output Wave Name=Ia\n"
                     "Output Raw Wave=true\n"
                     "Output Harmonic Amplitude=true\n");
        QuillTest::seam().dialogHandler = [](QDialog*) { return int(QDialog::Accepted); };
        CWaveGraph* source = openSample();
        QVERIFY(source);
        source->Record().m_lineFreq = 1000.0;
        const int rate = int(source->Record().m_sampleRates.at(0) + 0.5);
        COMPUTEITEM item;
        item.id = 99;
        item.key = QStringLiteral("HarmonicCompute");
        m_start->RunComputePlugin(item);

        QCOMPARE(QuillTest::seam().messages.size(), 1);
        const QuillTest::ShownMessage& box = QuillTest::seam().messages.first();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.text, QStringLiteral("Sampled at %1 Hz, a cycle of 1000 Hz holds %2 samples; "
                                          "an analysis needs at least 8.\n"
                                          "The harmonics are not computed.")
                               .arg(rate)
                               .arg(QString::number(rate / 1000.0, 'f', 2)));
        QCOMPARE(subWindows().size(), 1);
    }

    void keyTableAddsReplacesAndRemovesRows()
    {
        ComputeKeyTable table;
        table.SetRow({"PowerCompute", "powercompute.attr", true, nullptr});
        table.SetRow({"FaultLocation", "faultlocation.attr", false, nullptr});
        table.SetRow({"PowerCompute", "other.attr", false, nullptr});
        QCOMPARE(table.Rows().size(), 2);
        QCOMPARE(table.Find("PowerCompute")->attrFile, QStringLiteral("other.attr"));
        QVERIFY(!table.Find("PowerCompute")->producesChannels);
        QVERIFY(!table.Find("powercompute"));
        QVERIFY(table.RemoveRow("PowerCompute"));
        QVERIFY(!table.RemoveRow("PowerCompute"));
        QVERIFY(!table.Find("PowerCompute"));
        QCOMPARE(table.Rows().size(), 1);
    }

    void producingRunShowsAResultPage()
    {
        standInUnder(QStringLiteral("PowerCompute"), true);
        m_dir->write(QStringLiteral("powercompute.attr"), kPowerAttr);
        CWaveGraph* source = openSample();
        QVERIFY(source);
        QCOMPARE(source->Record().m_baseName, QStringLiteral("sample_fault01"));
        QCOMPARE(subWindows().size(), 1);
        const QStringList filesBefore = workFiles();

        m_start->RunComputeById(2);

        QCOMPARE(m_log.calls,
                 (QStringList{"SetParam:" + kPowerItems, "SetWaveList:sample_fault01",
                              "ParamDialog", "Compute", "ShowResult", "GetParam:0",
                              "GetWaveList:empty"}));
        QCOMPARE(m_log.source, &source->Record());
        QCOMPARE(m_log.created, 1);
        QCOMPARE(m_log.destroyed, 1);
        QVERIFY(QuillTest::seam().messages.isEmpty());
        // The lists handed back are dropped: no file is written.
        QCOMPARE(workFiles(), filesBefore);

        const QList<QMdiSubWindow*> windows = subWindows();
        QCOMPARE(windows.size(), 2);
        auto* page = qobject_cast<CWaveGraph*>(windows.last()->widget());
        QVERIFY(page);
        QVERIFY(page->m_isResultPage);
        QCOMPARE(page->m_pageNo, 1);
        QVERIFY(windows.last()->isVisible());
        QVERIFY(windows.last()->isMaximized());
        QCOMPARE(page->windowTitle(), QStringLiteral("Analysis Result Page1"));
        const CComtradeFile& record = page->Record();
        QCOMPARE(record.m_baseName, page->windowTitle());
        QCOMPARE(record.m_analogs.size(), 2);
        QCOMPARE(record.m_analogs.at(0).m_name, QStringLiteral("Out1"));
        QCOMPARE(record.m_analogs.at(1).m_name, QStringLiteral("Out2"));
        QCOMPARE(record.m_analogs.at(0).m_raw, source->Record().m_analogs.at(0).m_raw);
        QCOMPARE(record.m_analogCount, record.m_analogs.size());
        QCOMPARE(record.m_digitalCount, record.m_digitals.size());
        QCOMPARE(record.m_totalChannels, record.m_analogCount + record.m_digitalCount);
        QCOMPARE(record.m_showAttr.m_dgtAreaMode, static_cast<unsigned char>(2));
        QCOMPARE(record.m_headerText,
                 QStringLiteral("Stand-in result\nCreate From Source Wave:sample_fault01"));
        // Prepared as after loading, and shown by the page's own view.
        QCOMPARE(record.m_analogMax.size(), 2);
        QCOMPARE(page->WaveShow()->ComtradeFile(), &page->Record());
        // The source window is left as it was.
        QCOMPARE(source->windowTitle(), QStringLiteral("sample_fault01"));
        QCOMPARE(source->Record().m_analogs.size(), 8);
    }

    void otherRuns_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("produces");
        QTest::addColumn<QString>("attrName"); // empty: no attribute file
        QTest::addColumn<int>("dialogResult");
        QTest::addColumn<int>("waveListResult");
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("windowsAfter");
        QTest::addColumn<int>("nextPage");
        QTest::addColumn<int>("infoBoxes");

        const QStringList upToDialog{"SetParam:" + kPowerItems, "SetWaveList:sample_fault01",
                                     "ParamDialog"};
        const QStringList upToGetParam =
            upToDialog + QStringList{"Compute", "ShowResult", "GetParam:0"};
        QTest::newRow("cancelled") << "PowerCompute" << true << "powercompute.attr" << -1 << 0 << 2
                                   << upToDialog << 1 << 1 << 0;
        QTest::newRow("other negative") << "PowerCompute" << true << "powercompute.attr" << -7 << 0
                                        << 2 << upToDialog << 1 << 1 << 0;
        QTest::newRow("no channels") << "PowerCompute" << true << "powercompute.attr" << 0 << 1 << 2
                                     << upToGetParam + QStringList{"GetWaveList:empty"} << 1 << 2
                                     << 1;
        QTest::newRow("no attribute file")
            << "PowerCompute" << true << "" << 0 << 0 << 2
            << QStringList{"SetParam:", "SetWaveList:sample_fault01", "ParamDialog", "Compute",
                           "ShowResult", "GetParam:0", "GetWaveList:empty"}
            << 2 << 2 << 0;
        QTest::newRow("not producing") << "FaultPhaseCompute" << false << "faultphasecompute.attr"
                                       << 0 << 0 << 1 << upToGetParam << 1 << 1 << 0;
    }

    void otherRuns()
    {
        QFETCH(QString, key);
        QFETCH(bool, produces);
        QFETCH(QString, attrName);
        QFETCH(int, dialogResult);
        QFETCH(int, waveListResult);
        QFETCH(int, id);
        QFETCH(QStringList, calls);
        QFETCH(int, windowsAfter);
        QFETCH(int, nextPage);
        QFETCH(int, infoBoxes);

        standInUnder(key, produces);
        if (!attrName.isEmpty())
            m_dir->write(attrName, kPowerAttr);
        m_log.dialogResult = dialogResult;
        m_log.waveListResult = waveListResult;
        QVERIFY(openSample());

        m_start->RunComputeById(id);

        QCOMPARE(m_log.calls, calls);
        QCOMPARE(m_log.created, 1);
        QCOMPARE(m_log.destroyed, 1);
        QCOMPARE(subWindows().size(), windowsAfter);
        QCOMPARE(QuillTest::seam().messages.size(), infoBoxes);
        if (infoBoxes) {
            const QuillTest::ShownMessage& box = QuillTest::seam().messages.first();
            QCOMPARE(box.icon, QMessageBox::Information);
            QCOMPARE(box.title, QStringLiteral("Info"));
            QCOMPARE(box.text, QStringLiteral("The computation produced no result channel."));
        }
        // No page left over that the Window menu would list.
        for (QMdiSubWindow* sub : subWindows()) {
            auto* graph = qobject_cast<CWaveGraph*>(sub->widget());
            QVERIFY(graph && (!graph->m_isResultPage || sub->isVisible()));
        }
        QCOMPARE(m_frame->ResultPage(-1)->windowTitle(),
                 QStringLiteral("Analysis Result Page%1").arg(nextPage));
    }

    void commandSlotsRunTheirEntries()
    {
        for (const COMPUTEITEM& item : m_start->computeList())
            standInUnder(item.key, false);
        QVERIFY(openSample());
        for (const char* slot : {"onFaultLocationAnalysis", "onFaultPhaseAnalysis",
                                 "onPowerAnalysis", "onImpedanceAnalysis", "onFormulaAnalysis",
                                 "onCurveAnalysis"})
            QVERIFY(QMetaObject::invokeMethod(m_start, slot));
        QCOMPARE(m_log.keysCreated,
                 (QStringList{"FaultLocation", "FaultPhaseCompute", "PowerCompute",
                              "ImpedCompute", "FormulaEditor", "FormulaCompute"}));
        QCOMPARE(m_log.destroyed, 6);
    }

    void attributeFileComesFromTheStartFolder_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("moveAway"); // the current directory changes after start
        QTest::addColumn<bool>("found");
        QTest::newRow("as named") << "powercompute.attr" << false << true;
        QTest::newRow("current directory moved") << "powercompute.attr" << true << true;
        // Found only where the file system ignores case.
        QTest::newRow("other case") << "PowerCompute.attr" << false << false;
    }

    void attributeFileComesFromTheStartFolder()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, moveAway);
        QFETCH(bool, found);
        const QString path = m_dir->write(fileName, kPowerAttr);
        if (!found && QFileInfo::exists(QFileInfo(path).absolutePath() + "/powercompute.attr"))
            found = true;
        standInUnder(QStringLiteral("PowerCompute"), true);
        QVERIFY(openSample());
        QTemporaryDir elsewhere;
        if (moveAway)
            QVERIFY(QDir::setCurrent(elsewhere.path()));
        m_start->RunComputeById(2);
        QVERIFY(QDir::setCurrent(m_dir->path()));
        QVERIFY(!m_log.calls.isEmpty());
        QCOMPARE(m_log.calls.first(), QStringLiteral("SetParam:") + (found ? kPowerItems : QString()));
    }

    void runsThatCreateNothing_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("key"); // run by item instead of by id when set
        QTest::addColumn<bool>("withRecord");
        QTest::newRow("id 6") << 6 << "" << true;
        QTest::newRow("id -1") << -1 << "" << true;
        QTest::newRow("key without a row") << 0 << "NoSuchCompute" << true;
        QTest::newRow("key in other case") << 0 << "powercompute" << true;
        QTest::newRow("no record window") << 2 << "" << false;
    }

    void runsThatCreateNothing()
    {
        QFETCH(int, id);
        QFETCH(QString, key);
        QFETCH(bool, withRecord);
        // Every registered key has a stand-in.
        for (const COMPUTEITEM& item : m_start->computeList())
            standInUnder(item.key, true);
        m_dir->write(QStringLiteral("powercompute.attr"), kPowerAttr);
        if (withRecord)
            QVERIFY(openSample());
        const int windows = subWindows().size();

        if (key.isEmpty()) {
            m_start->RunComputeById(id);
        } else {
            COMPUTEITEM item;
            item.id = id;
            item.key = key;
            m_start->RunComputePlugin(item);
        }

        QCOMPARE(m_log.created, 0);
        QVERIFY(m_log.calls.isEmpty());
        QCOMPARE(subWindows().size(), windows);
        QVERIFY(QuillTest::seam().messages.isEmpty());
        QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());
        QCOMPARE(m_frame->PageCount(), 0);
    }

    void menuCommandsRunTheirComputations_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("power") << "Power Analysis" << "PowerCompute";
        QTest::newRow("impedance") << "Impedence Analysis" << "ImpedCompute";
        QTest::newRow("formula") << "Formula Editor" << "FormulaEditor";
        QTest::newRow("curve") << "Curve Calculation" << "FormulaCompute";
        QTest::newRow("fault phase") << "Fault Phase Selection" << "FaultPhaseCompute";
        QTest::newRow("fault location") << "Fault Distance Meas" << "FaultLocation";
    }

    void menuCommandsRunTheirComputations()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        standInUnder(key, false);
        QVERIFY(openSample());
        QAction* command = analysisCommand(text);
        QVERIFY(command);
        QVERIFY(command->isEnabled());
        command->trigger();
        QCOMPARE(m_log.created, 1);
        QCOMPARE(m_log.calls.value(1), QStringLiteral("SetWaveList:sample_fault01"));

        // With no record window active the entries are off and run nothing.
        m_frame->mdiArea()->setActiveSubWindow(nullptr);
        QVERIFY(!command->isEnabled());
        for (const char* slot : {"onPowerAnalysis", "onImpedanceAnalysis", "onFormulaAnalysis",
                                 "onCurveAnalysis", "onFaultPhaseAnalysis",
                                 "onFaultLocationAnalysis"})
            QMetaObject::invokeMethod(m_start, slot);
        QCOMPARE(m_log.created, 1);
    }

    // The formula computation itself, its dialog answered through the seam:
    // the channels the formulas derive reach a result page.
    void formulaEditorRuns_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<QStringList>("channels"); // empty: no page
        QTest::addColumn<int>("infoBoxes");
        QTest::addColumn<int>("nextPage");
        // The text of the last box, when there is one.
        QTest::addColumn<QString>("boxText");
        QTest::newRow("harmonic and sequence")
            << "y=harm_e(\"Ia\",3)\nz=seq_e(\"Ia\",\"Ib\",\"Ic\",1)" << true << false
            << QStringList{"y_H3", "z_I1"} << 0 << 2 << QString();
        QTest::newRow("from the menu")
            << "y=harm_e(\"Ia\",3)\nz=seq_e(\"Ia\",\"Ib\",\"Ic\",1)" << true << true
            << QStringList{"y_H3", "z_I1"} << 0 << 2 << QString();
        QTest::newRow("a number first") << "a=2+3\ny=harm_e(\"Ia\",3)" << true << false
                                        << QStringList{"y_H3"} << 0 << 2 << QString();
        // The source's channel Ib comes first in the working record.
        QTest::newRow("named like a source channel")
            << "Ib = 2\ny=harm_e(\"Ia\",3)" << true << false << QStringList{"Ib", "y_H3"} << 0
            << 2 << QString();
        QTest::newRow("no channel function") << "a=2+3" << true << false << QStringList{} << 0
                                             << 1 << QString();
        // "Ia2" holds Ia but names no channel: the checker refuses the line,
        // OK leaves the dialog open and nothing runs.
        QTest::newRow("unknown channel") << "y=harm_e(\"Ia2\",3)" << true << false
                                         << QStringList{} << 1 << 1
                                         << QStringLiteral("The Formula is invalid!");
        QTest::newRow("cancel") << "y=harm_e(\"Ia\",3)" << false << false << QStringList{} << 0
                                << 1 << QString();
    }

    void formulaEditorRuns()
    {
        QFETCH(QString, lines);
        QFETCH(bool, confirm);
        QFETCH(bool, fromMenu);
        QFETCH(QStringList, channels);
        QFETCH(int, infoBoxes);
        QFETCH(int, nextPage);
        QFETCH(QString, boxText);
        CWaveGraph* source = openSample();
        QVERIFY(source);
        QuillTest::seam().dialogHandler = [&](QDialog* dialog) {
            auto* editor = qobject_cast<FormulaEditorDlg*>(dialog);
            if (!editor)
                return int(QDialog::Rejected);
            editor->textEdit->setPlainText(lines);
            if (confirm)
                editor->confirmButtonClicked();
            else
                editor->cancelButtonClicked();
            return editor->result();
        };

        if (fromMenu) {
            QAction* command = analysisCommand(QStringLiteral("Formula Editor"));
            QVERIFY(command);
            command->trigger();
        } else {
            m_start->RunComputeById(4);
        }

        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"FormulaEditorDlg"});
        QCOMPARE(QuillTest::seam().messages.size(), infoBoxes);
        if (infoBoxes)
            QCOMPARE(QuillTest::seam().lastText(), boxText);
        const QList<QMdiSubWindow*> windows = subWindows();
        QCOMPARE(windows.size(), channels.isEmpty() ? 1 : 2);
        if (!channels.isEmpty()) {
            auto* page = qobject_cast<CWaveGraph*>(windows.last()->widget());
            QVERIFY(page && page->m_isResultPage);
            QVERIFY(windows.last()->isVisible());
            const CComtradeFile& record = page->Record();
            const QStringList names = ComputeFixture::Names(record);
            QCOMPARE(names, channels);
            QCOMPARE(record.m_analogCount, channels.size());
            QCOMPARE(record.m_digitalCount, 0);
            QCOMPARE(record.m_rateCount, source->Record().m_rateCount);
            QCOMPARE(record.m_sampleRates, source->Record().m_sampleRates);
            QCOMPARE(record.m_sampleCounts, source->Record().m_sampleCounts);
            QVERIFY(record.m_headerText.endsWith(
                QStringLiteral("Create From Source Wave:sample_fault01")));
            const CAnaChannel& last = record.m_analogs.last();
            QCOMPARE(last.m_raw.size(), source->Record().TotalSamples());
            QVERIFY(last.m_hasPhasor);
        }
        // The source window keeps its channels.
        QCOMPARE(source->Record().m_analogs.size(), 8);
        QCOMPARE(m_frame->ResultPage(-1)->windowTitle(),
                 QStringLiteral("Analysis Result Page%1").arg(nextPage));
    }

    // The curve calculation behind "Curve Calculation": its attribute file
    // names the table, its dialog is closed at once, and the curves of the
    // table reach one result page per page number.
    void curveCalculationRuns_data()
    {
        QTest::addColumn<QStringList>("rows"); // name:pages, pages as the dialog ticks them
        QTest::addColumn<QStringList>("pages"); // the channel names of each new page
        QTest::newRow("pages 1 and 3") << QStringList{"A:1,3", "B:3", "C:"}
                                       << QStringList{"A", "A,B"};
        QTest::newRow("no output channel named") << QStringList{"X:1", "Y:2"} << QStringList{};
        QTest::newRow("on no page") << QStringList{"A:", "B:"} << QStringList{};
    }

    void curveCalculationRuns()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, pages);
        CurveFormulaList table;
        for (const QString& text : rows) {
            CurveFormula row;
            row.m_curveName = text.section(':', 0, 0);
            for (const QString& page : text.section(':', 1).split(',', Qt::SkipEmptyParts))
                row.m_savePages[page.toInt() - 1] = true;
            table.append(row);
        }
        QVERIFY(table.Save(QStringLiteral("curves.ccl")));
        m_dir->write(QStringLiteral("formulacompute.attr"),
                     "[Curve_Table]\nFormula-Table Filename=curves.ccl\n");
        // An algorithm list in the folder that stands for the program's.
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("chinese")));
        m_dir->write(QStringLiteral("chinese/CurveAlgorithm.set"),
                     "[HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD Scale]\n");
        SetCurveProgramFolder(m_dir->path());
        CWaveGraph* source = openSample();
        QVERIFY(source);
        // The source's channels: Ia, A and B.
        CComtradeFile& from = source->Record();
        from.m_analogs = from.m_analogs.mid(0, 3);
        from.m_analogs[0].m_name = QStringLiteral("Ia");
        from.m_analogs[1].m_name = QStringLiteral("A");
        from.m_analogs[2].m_name = QStringLiteral("B");
        from.m_analogCount = 3;
        QAction* command = analysisCommand(QStringLiteral("Curve Calculation"));
        QVERIFY(command);
        command->trigger();

        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"FormulaListDlg"});
        QStringList texts;
        for (const QuillTest::ShownMessage& box : QuillTest::seam().messages)
            texts << box.text;
        SetCurveProgramFolder(QString());
        // The run reports once: its pages, or one box when there are none.
        QStringList expected;
        if (pages.isEmpty())
            expected << QStringLiteral("The computation produced no result channel.");
        QCOMPARE(texts, expected);
        if (pages.isEmpty())
            QCOMPARE(QuillTest::seam().messages.last().title, QStringLiteral("Info"));
        // The table is not run: no trace file.
        QVERIFY(!QFile::exists(m_dir->filePath("ExcuteProcedureDebug.txt")));

        const QList<QMdiSubWindow*> windows = subWindows();
        QCOMPARE(windows.size(), 1 + pages.size());
        for (int p = 0; p < pages.size(); ++p) {
            auto* page = qobject_cast<CWaveGraph*>(windows.at(p + 1)->widget());
            QVERIFY(page && page->m_isResultPage);
            QVERIFY(windows.at(p + 1)->isVisible());
            QCOMPARE(page->windowTitle(), QStringLiteral("Analysis Result Page%1").arg(p + 1));
            const CComtradeFile& record = page->Record();
            const QStringList names = ComputeFixture::Names(record);
            QCOMPARE(names.join(','), pages.at(p));
            QCOMPARE(record.m_analogCount, names.size());
            QCOMPARE(record.m_analogs.first().m_raw, from.m_analogs.at(1).m_raw);
            QCOMPARE(record.m_sampleRates, from.m_sampleRates);
            QCOMPARE(record.m_headerText, QStringLiteral("Create From Source Wave:sample_fault01"));
            QCOMPARE(record.m_showAttr.m_dgtAreaMode, static_cast<unsigned char>(2));
        }
        QVERIFY(!CFormulaCompute::current);
    }

    // The curve calculation as shipped: the algorithm list, the library
    // list and the libraries the build puts into the program's folder, in
    // the English interface (language value 0) and in the Chinese one (1).
    void curveCalculationWithTheShippedFiles_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("algorithm"); // the display name offered
        QTest::addColumn<QString>("finished");  // the end of a table run
        QTest::newRow("English") << 0 << "Scale" << "Formula Calculation Finished";
        QTest::newRow("Chinese") << 1 << QString::fromUtf8("比例缩放")
                                 << QString::fromUtf8("公式计算完成");
    }

    void curveCalculationWithTheShippedFiles()
    {
        QFETCH(int, language);
        QFETCH(QString, algorithm);
        QFETCH(QString, finished);
        QuillTest::TsTranslator chinese;
        if (language == 1) {
            QVERIFY(chinese.loadTs(QStringLiteral(QUILL_SOURCE_DIR "/src/images/comtrade_zh.ts")));
            QVERIFY(QCoreApplication::installTranslator(&chinese));
        }
        CWaveToolEnv::GetInstance()->m_language = language;
        // The build tree's program folder; the test's working folder holds
        // nothing of the curve calculation.
        SetCurveProgramFolder(QStringLiteral(QUILL_BUILD_DIR));
        CWaveGraph* source = openSample();
        QVERIFY(source);
        const CAnaChannel input = source->Record().m_analogs.first();

        QStringList offered;
        QStringList boxesWhileOpen;
        QuillTest::seam().dialogHandler = [&](QDialog* d) {
            if (auto* define = qobject_cast<FormulaDefineDlg*>(d)) {
                for (int i = 0; i < define->comboBox1->count(); ++i)
                    offered << define->comboBox1->itemText(i);
                // The user steps from the empty entry to the algorithm.
                QTest::keyClick(define->comboBox1, Qt::Key_Down);
                define->comboBox3->setCurrentIndex(define->comboBox3->findText(input.m_name));
                define->lineEdit4->setText(QStringLiteral("2"));
                QTest::mouseClick(define->pushButton1, Qt::LeftButton);
                return define->result();
            }
            auto* list = qobject_cast<FormulaListDlg*>(d);
            if (!list)
                return int(QDialog::Rejected);
            for (const QuillTest::ShownMessage& box : QuillTest::seam().messages)
                boxesWhileOpen << box.text;
            QTest::mouseClick(list->pushButton6, Qt::LeftButton); // Add
            QTest::mouseClick(list->pushButton1, Qt::LeftButton); // Calculation
            QTest::mouseClick(list->pushButton2, Qt::LeftButton); // Exit
            return list->result();
        };
        m_start->onCurveAnalysis();
        SetCurveProgramFolder(QString());
        QCoreApplication::removeTranslator(&chinese);

        // No box before the table: the list was found and read.
        QVERIFY2(boxesWhileOpen.isEmpty(), qPrintable(boxesWhileOpen.join('|')));
        QCOMPARE(offered, (QStringList{QString(), algorithm}));
        // The table run reports once; Exit adds no box.
        QStringList texts;
        for (const QuillTest::ShownMessage& box : QuillTest::seam().messages)
            texts << box.text;
        QCOMPARE(texts.join(QLatin1Char('|')), finished);
        QCOMPARE(QuillTest::seam().messages.first().icon, QMessageBox::Information);
        // The curve: the input's values times 2, on result page 1, the
        // definition dialog's default page. The stand-in stores them with a
        // step of its own, so each value is within half that step.
        const QList<QMdiSubWindow*> windows = subWindows();
        QCOMPARE(windows.size(), 2);
        auto* page = qobject_cast<CWaveGraph*>(windows.at(1)->widget());
        QVERIFY(page && page->m_isResultPage);
        const CComtradeFile& result = page->Record();
        QCOMPARE(result.m_analogs.size(), 1);
        const CAnaChannel& curve = result.m_analogs.first();
        QCOMPARE(curve.m_raw.size(), input.m_raw.size());
        for (int i = 0; i < input.m_raw.size(); ++i) {
            const double expected = 2.0 * (input.m_raw.at(i) * input.m_a + input.m_b);
            const double actual = curve.m_raw.at(i) * curve.m_a + curve.m_b;
            QUILL_COMPARE_NEAR("curve value", actual, expected, 0.5 * std::fabs(curve.m_a) + 1e-9);
        }
    }

    // The program's fault phase selection from the Analysis menu, its
    // dialog answered through the seam: the fault type in one box, no page.
    void faultPhaseSelectionNamesTheFault()
    {
        CWaveGraph* source = openFaultRecord();
        QVERIFY(source);
        QCOMPARE(source->Record().m_analogs.size(), 6);
        QAction* command = analysisCommand(QStringLiteral("Fault Phase Selection"));
        QVERIFY(command);

        // Cancelled: no box.
        command->trigger();
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"FaultPhaseParamDlg"});
        QVERIFY(QuillTest::seam().messages.isEmpty());

        // Ia on item 1 and Ua on item 4; the pre-selection fills the others.
        QStringList chosen;
        QuillTest::seam().dialogHandler = [&chosen](QDialog* d) {
            auto* dialog = qobject_cast<FaultPhaseParamDlg*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->comboBox1->setCurrentIndex(1);
            dialog->comboBox4->setCurrentIndex(4);
            for (QComboBox* box : {dialog->comboBox1, dialog->comboBox2, dialog->comboBox3,
                                   dialog->comboBox4, dialog->comboBox5, dialog->comboBox6})
                chosen << box->currentText();
            QTest::mouseClick(dialog->pushButton1, Qt::LeftButton);
            return dialog->result();
        };
        command->trigger();
        QCOMPARE(chosen, (QStringList{"IA", "IB", "IC", "UA", "UB", "UC"}));
        QCOMPARE(QuillTest::seam().messages.size(), 1);
        const QuillTest::ShownMessage& box = QuillTest::seam().messages.first();
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.title, QStringLiteral("Result of Fault Phase Compute"));
        QCOMPARE(box.text, QStringLiteral("\nFault Type: Phase A Earth Short Circuit"));
        // No channels: no result page.
        QCOMPARE(subWindows().size(), 1);
        QCOMPARE(m_frame->PageCount(), 0);
    }

    void faultPhaseSelectionRefusesAnUnchosenChannel()
    {
        QuillTest::TsTranslator chinese;
        QVERIFY(chinese.loadTs(QStringLiteral(QUILL_SOURCE_DIR "/src/images/comtrade_zh.ts")));
        QVERIFY(QCoreApplication::installTranslator(&chinese));
        const QString placeholder = ChannelChoice::placeholder();
        QVERIFY(placeholder != QLatin1String("select channel"));
        CWaveGraph* source = openFaultRecord();
        QVERIFY(source);
        bool stayedOpen = false;
        QString itemZero;
        QuillTest::seam().dialogHandler = [&](QDialog* d) {
            auto* dialog = qobject_cast<FaultPhaseParamDlg*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            itemZero = dialog->comboBox4->itemText(0);
            // Ua left on the placeholder.
            dialog->comboBox1->setCurrentIndex(1);
            QTest::mouseClick(dialog->pushButton1, Qt::LeftButton);
            stayedOpen = dialog->result() != QDialog::Accepted;
            QTest::mouseClick(dialog->pushButton2, Qt::LeftButton);
            return dialog->result();
        };
        m_start->onFaultPhaseAnalysis();
        QCoreApplication::removeTranslator(&chinese);
        QCOMPARE(itemZero, placeholder);
        QVERIFY(stayedOpen);
        // The refusal's warning only: no result box.
        QCOMPARE(QuillTest::seam().messages.size(), 1);
        QCOMPARE(QuillTest::seam().messages.first().icon, QMessageBox::Warning);
    }

    // The program's fault location from the Analysis menu: the parameter
    // dialog writes the record's recorder configuration, the locator (a
    // stand-in here) runs on the record and its distance is shown; no page.
    void faultLocationRunsTheLocator()
    {
        CWaveGraph* source = openFaultRecord();
        QVERIFY(source);
        QAction* command = analysisCommand(QStringLiteral("Fault Distance Meas"));
        QVERIFY(command);
        const QString locator = m_dir->filePath(QStringLiteral("locator.sh"));
        QVERIFY(QFile::copy(QStringLiteral(QUILL_SOURCE_DIR "/tests/faultloc/locatorstandin.sh"),
                            locator));
        QVERIFY(QFile::setPermissions(locator, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        CFaultLocation::SetLocatorProgram(locator);
        qputenv("QUILL_LOCATOR_MODE", "value");
        qputenv("QUILL_LOCATOR_VALUE", "42.5");
        const QStringList before = workFiles();

        // Cancelled: nothing written, nothing run.
        command->trigger();
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"FaultLocParamDlg"});
        QCOMPARE(workFiles(), before);

        QStringList chosen;
        QString shown;
        QuillTest::seam().dialogHandler = [&](QDialog* d) {
            if (auto* result = qobject_cast<FaultLocResultDlg*>(d)) {
                shown = result->textLabel2->text();
                return int(QDialog::Accepted);
            }
            auto* dialog = qobject_cast<FaultLocParamDlg*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            // IA and UA open chosen, the others follow them.
            for (QComboBox* box : {dialog->comboBox1, dialog->comboBox2, dialog->comboBox3,
                                   dialog->comboBox4, dialog->comboBox5, dialog->comboBox6})
                chosen << box->currentText();
            // A line the dialog takes: 100 km, Z1 = 2.5 + j30, Z0 = 7.5 + j90.
            dialog->lineEdit6->setText(QStringLiteral("100"));
            dialog->lineEdit7->setText(QStringLiteral("30"));
            dialog->lineEdit8->setText(QStringLiteral("2.5"));
            dialog->lineEdit9->setText(QStringLiteral("90"));
            dialog->lineEdit10->setText(QStringLiteral("7.5"));
            QTest::mouseClick(dialog->pushButton1, Qt::LeftButton);
            return dialog->result();
        };
        command->trigger();
        CFaultLocation::SetLocatorProgram(QString());
        qunsetenv("QUILL_LOCATOR_MODE");
        qunsetenv("QUILL_LOCATOR_VALUE");
        QCOMPARE(chosen, (QStringList{"IA", "IB", "IC", "UA", "UB", "UC"}));
        QCOMPARE(QuillTest::seam().dialogsSeen,
                 (QStringList{"FaultLocParamDlg", "FaultLocParamDlg", "FaultLocResultDlg"}));
        QCOMPARE(shown, QStringLiteral("42.500"));
        QVERIFY(QuillTest::seam().messages.isEmpty());
        // The record's recorder configuration and the locator's result
        // file. The record set had no recorder configuration, so its save
        // made none and there was none to keep aside.
        QVERIFY(!workFiles().contains(QStringLiteral("fault.AUX.bak")));
        QVERIFY(workFiles().contains(QStringLiteral("fault.AUX")));
        QVERIFY(workFiles().contains(QStringLiteral("fault.FPT")));
        CKRTConfigFile written;
        written.Load(m_dir->filePath(QStringLiteral("fault.AUX")));
        QCOMPARE(written.m_components.size(), 2);
        QCOMPARE(subWindows().size(), 1);
        QCOMPARE(m_frame->PageCount(), 0);
    }

    void formulaEditorNeedsARecordWindow()
    {
        m_start->RunComputeById(4);
        QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());
        QCOMPARE(subWindows().size(), 0);
    }

    // The real power computation behind "Power Analysis": its attribute
    // file, its dialog answered through the seam, the result page.
    void powerAnalysisMakesAResultPage()
    {
        m_dir->write(QStringLiteral("powercompute.attr"),
                     "[Power Compute_Param]\n"
                     "Calculation Type=Single-Phase Power Analysis\n"
                     "Output Wave Name=Line1\n");
        CWaveGraph* source = openSample();
        QVERIFY(source);
        QAction* command = analysisCommand(QStringLiteral("Power Analysis"));
        QVERIFY(command);

        // Cancelled in the dialog: no page.
        command->trigger();
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"PowerParamDlg"});
        QCOMPARE(subWindows().size(), 1);

        bool opensSingle = false;
        QuillTest::seam().dialogHandler = [&opensSingle](QDialog* d) {
            auto* dialog = qobject_cast<PowerParamDlg*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            opensSingle = dialog->radioButton1->isChecked();
            dialog->comboBox1->setCurrentIndex(dialog->comboBox1->findText("Ia"));
            dialog->comboBox4->setCurrentIndex(dialog->comboBox4->findText("Ua"));
            QTest::mouseClick(dialog->pushButton1, Qt::LeftButton);
            return dialog->result();
        };
        command->trigger();
        QVERIFY(opensSingle);
        QVERIFY(QuillTest::seam().messages.isEmpty());
        const QList<QMdiSubWindow*> windows = subWindows();
        QCOMPARE(windows.size(), 2);
        auto* page = qobject_cast<CWaveGraph*>(windows.last()->widget());
        QVERIFY(page && page->m_isResultPage);
        QVERIFY(windows.last()->isVisible());
        const CComtradeFile& record = page->Record();
        const QStringList names = ComputeFixture::Names(record);
        QCOMPARE(names, (QStringList{"Line1_P", "Line1_Q", "Line1_S", "Line1_Cos"}));
        QCOMPARE(record.m_headerText, QStringLiteral("Create From Source Wave:sample_fault01"));
        QCOMPARE(record.m_sampleRates, source->Record().m_sampleRates);

        // The values: the kernel on the source's Ia and Ua (raw x a + b), as
        // integer samples of the result's factor. Ratios: 1200/5 x 110000/100.
        const CComtradeFile& from = source->Record();
        const CAnaChannel* ia = ComputeFixture::Analog(from, QStringLiteral("Ia"));
        const CAnaChannel* ua = ComputeFixture::Analog(from, QStringLiteral("Ua"));
        QVERIFY(ia && ua);
        const int n = ia->m_raw.size();
        std::vector<double> i(n), u(n), p(n), q(n), s(n), pf(n);
        for (int k = 0; k < n; ++k) {
            i[k] = ia->m_raw.at(k) * ia->m_a + ia->m_b;
            u[k] = ua->m_raw.at(k) * ua->m_a + ua->m_b;
        }
        PowerKernels::SinglePhasePower(0, unsigned(n), unsigned(from.m_sampleRates.at(0) + 0.5),
                                       i.data(), u.data(), false, 0.0, p.data(), q.data(),
                                       s.data(), pf.data());
        const std::vector<double>* expected[4] = {&p, &q, &s, &pf};
        for (int r = 0; r < 4; ++r) {
            const CAnaChannel& c = record.m_analogs.at(r);
            QCOMPARE(c.m_raw.size(), n);
            QCOMPARE(c.m_primary, r < 3 ? 1200.0 * 110000.0 : 1.0);
            QCOMPARE(c.m_secondary, r < 3 ? 5.0 * 100.0 : 1.0);
            for (int k = 0; k < n; ++k)
                QVERIFY2(std::fabs(c.m_raw.at(k) * c.m_a - (*expected[r])[k]) <= c.m_a / 2 + 1e-9,
                         qPrintable(QStringLiteral("%1 sample %2").arg(c.m_name).arg(k)));
        }
    }

    // A computation that refuses its record says why in one warning box; the
    // runner adds no "no result channel" box after it. The sample, at 200
    // samples a second (4 a cycle of 50 Hz), is too coarse for either.
    void refusedComputationShowsOneBox_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("power") << 2 << "The power is not computed.";
        QTest::newRow("impedance") << 3 << "The impedance is not computed.";
    }

    void refusedComputationShowsOneBox()
    {
        QFETCH(int, id);
        QFETCH(QString, outcome);
        answerComputationDialogs();
        CWaveGraph* source = openSample();
        QVERIFY(source);
        for (double& rate : source->Record().m_sampleRates)
            rate = 200.0;

        m_start->RunComputeById(id);

        QCOMPARE(QuillTest::seam().messages.size(), 1);
        const QuillTest::ShownMessage& box = QuillTest::seam().messages.first();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY2(box.text.endsWith(outcome), qPrintable(box.text));
        // No page is left behind.
        QCOMPARE(subWindows().size(), 1);
    }

    // A result page reads the time of the record it was made from, and
    // opens fitted to its whole record. The sample's first sample is at
    // 14:22:07.350 and its trigger at 14:22:07.450 (its configuration), so
    // sample 0 lies at -100 ms and sample 240 (100 ms at 2400 Hz) at the
    // trigger, on the page as on the source, on its time ruler, and in the
    // date-times of its status bar. A second page, made after the source
    // was zoomed in, opens fitted all the same.
    void resultPageKeepsTheTimeAndOpensFitted_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("sequence command") << "sequence";
        QTest::newRow("harmonic command") << "harmonic";
        QTest::newRow("power analysis") << "power";
        QTest::newRow("impedance analysis") << "impedance";
    }

    void resultPageKeepsTheTimeAndOpensFitted()
    {
        QFETCH(QString, road);
        answerComputationDialogs();
        CWaveGraph* source = openSample();
        QVERIFY(source);
        const auto makePage = [&]() -> CWaveGraph* {
            m_frame->mdiArea()->setActiveSubWindow(
                qobject_cast<QMdiSubWindow*>(source->parentWidget()));
            const int before = subWindows().size();
            if (road == QLatin1String("sequence"))
                m_start->onSequenceAnalysis();
            else if (road == QLatin1String("harmonic"))
                m_start->onHarmonicAnalysis();
            else
                m_start->RunComputeById(road == QLatin1String("power") ? 2 : 3);
            if (subWindows().size() != before + 1)
                return nullptr;
            auto* page = qobject_cast<CWaveGraph*>(subWindows().last()->widget());
            QCoreApplication::processEvents();
            return page;
        };
        // The record's width on screen, and the time ruler's labels as they
        // are painted ("text@x").
        const auto shownWidth = [](CWaveGraph* graph) {
            const CComtradeFile& record = graph->Record();
            return record.SampleToX(record.TotalSamples() - 1);
        };
        const auto rulerLabels = [](CWaveGraph* graph) {
            CTimeAxisShow* ruler = graph->WaveShow()->TimeAxisShow();
            ruler->grab();
            QStringList labels;
            for (const CTimeAxisShow::PaintedLabel& label : ruler->PaintedLabels())
                labels << QStringLiteral("%1@%2").arg(label.text).arg(label.tickX);
            return labels;
        };

        CWaveGraph* page = makePage();
        QVERIFY(page && page->m_isResultPage);
        QVERIFY(QuillTest::seam().messages.isEmpty());
        const CComtradeFile& from = source->Record();
        const CComtradeFile& record = page->Record();
        QCOMPARE(record.TotalSamples(), 1200);
        QCOMPARE(record.SampleToTime(0), -100);
        QCOMPARE(record.SampleToTime(240), 0);
        for (int s : {0, 240, 600, 1199})
            QCOMPARE(record.SampleToTime(s), from.SampleToTime(s));
        QCOMPARE(record.m_firstSampleTime, from.m_firstSampleTime);
        QCOMPARE(record.m_triggerTime, from.m_triggerTime);
        // Both lines on the first sample; the trigger line at the trigger.
        QCOMPARE(page->TriggerLabel()->text(),
                 QStringLiteral("Trigger Line: 2024-03-15 14:22:07.450"));
        QCOMPARE(page->LineBLabel()->text(), QStringLiteral("Line B: 2024-03-15 14:22:07.350"));
        QCOMPARE(page->TriggerLabel()->text(), source->TriggerLabel()->text());
        QCOMPARE(page->LineBLabel()->text(), source->LineBLabel()->text());
        QCOMPARE(page->LineCLabel()->text(), source->LineCLabel()->text());
        // The ruler reads -100 at the first sample and 0 at sample 240.
        const QStringList pageLabels = rulerLabels(page);
        const int scroll = page->WaveShow()->TimeAxisShow()->ScrollPos();
        for (const QString& expected : {QStringLiteral("-100@%1").arg(record.SampleToX(0) - scroll),
                                        QStringLiteral("0@%1").arg(record.SampleToX(240) - scroll)})
            QVERIFY2(pageLabels.contains(expected),
                     qPrintable(expected + QStringLiteral(" among ") + pageLabels.join(' ')));
        const double fitted = record.m_showAttr.m_zoomX;
        QCOMPARE(fitted, from.m_showAttr.m_zoomX);

        // The source zoomed in three steps, the zoom a new window used to
        // take. A new page still shows all of its own.
        for (int i = 0; i < 3; ++i)
            source->ZoomInTime();
        QVERIFY(from.m_showAttr.m_zoomX > 4 * fitted);
        CWaveGraph* second = makePage();
        QVERIFY(second && second != page);
        CAnalogueShow* pane = second->WaveShow()->AnalogueShow();
        QVERIFY(pane->isVisible());
        QCOMPARE(second->Record().m_showAttr.m_zoomX, fitted);
        QCOMPARE(second->WaveShow()->TimeAxisShow()->ScrollPos(), 0);
        QVERIFY2(shownWidth(second) <= pane->width() && shownWidth(second) >= pane->width() / 2,
                 qPrintable(QStringLiteral("%1 of %2").arg(shownWidth(second)).arg(pane->width())));
    }

    void impedanceAnalysisOnTheSample()
    {
        // The program's own impedance computation under its key: the
        // attribute file names the sample's channels and the fault type, the
        // dialog is accepted as it opens.
        m_dir->write(QStringLiteral("impedcompute.attr"),
                     "[Imped Compute_Param]\n"
                     "Ia=Ia\nIb=Ib\nIc=Ic\nUa=Ua\nUb=Ub\nUc=Uc\n"
                     "Fault Type=Phase A Earth Short Circuit\n"
                     "Output Wave Unit=Ohm\n");
        QStringList shown;
        QuillTest::seam().dialogHandler = [&shown](QDialog* dialog) {
            auto* dlg = qobject_cast<ImpedParamDlg*>(dialog);
            if (!dlg)
                return int(QDialog::Rejected);
            shown << dlg->comboBox1->currentText() << dlg->comboBox6->currentText()
                  << dlg->comboBox10->currentText();
            QTest::mouseClick(dlg->pushButton1, Qt::LeftButton);
            return dlg->result();
        };
        CWaveGraph* source = openSample();
        QVERIFY(source);
        QAction* command = analysisCommand(QStringLiteral("Impedence Analysis"));
        QVERIFY(command);
        command->trigger();
        QuillTest::seam().dialogHandler = nullptr;

        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList({"ImpedParamDlg"}));
        QCOMPARE(shown, QStringList({"Ia", "Uc", "Phase A Earth Short Circuit"}));
        QVERIFY(QuillTest::seam().messages.isEmpty());
        const QList<QMdiSubWindow*> windows = subWindows();
        QCOMPARE(windows.size(), 2);
        auto* page = qobject_cast<CWaveGraph*>(windows.last()->widget());
        QVERIFY(page && page->m_isResultPage);
        QVERIFY(windows.last()->isVisible());
        const CComtradeFile& record = page->Record();
        const QStringList names = ComputeFixture::Names(record);
        QCOMPARE(names, QStringList({"Ia", "Ib", "Ic", "Ua", "Ub", "Uc", "Resistance",
                                     "Reactance"}));
        QCOMPARE(record.m_analogs.at(6).m_showMode, 150);
        QCOMPARE(record.m_analogs.at(7).m_unit, QStringLiteral("Ohm"));
        const int samples = source->Record().m_analogs.at(0).m_raw.size();
        QCOMPARE(record.m_analogs.at(7).m_raw.size(), samples);
        QCOMPARE(record.m_sampleRates, source->Record().m_sampleRates);

        // The View menu reaches the page's R-X chart, and only on such a page.
        QAction* chart = nullptr;
        for (QAction* a : m_start->showMenu()->actions()) {
            if (a->text() == QLatin1String("Impedance Diagram"))
                chart = a;
        }
        QVERIFY(chart);
        QVERIFY(chart->isEnabled());
        chart->trigger();
        QDockWidget* dock = page->ImpedanceDock();
        QVERIFY(dock && dock->isVisible());
        QCOMPARE(dock->windowTitle(), QStringLiteral("Impedance Diagram"));
        // The chart holds the page's resistance and reactance, sample by
        // sample, as the two channels hold them (raw x a + b, in ohm).
        const CImpedGraphShow* show = page->ImpedanceView()->m_pImpedGraph->GetWidget();
        QVERIFY(show && show->isVisible());
        QCOMPARE(show->Resistance().size(), samples);
        QCOMPARE(show->Reactance().size(), samples);
        const CAnaChannel& r = record.m_analogs.at(6);
        const CAnaChannel& x = record.m_analogs.at(7);
        // A sample without a value, or where no current flowed and the
        // computation wrote 0 for both, is no point of the locus (NaN), so
        // the line is neither drawn there nor into the origin.
        auto valueOf = [](const CAnaChannel& c, int k) {
            return c.HasValue(k) ? c.m_raw.at(k) * c.m_a + c.m_b
                                 : std::numeric_limits<double>::quiet_NaN();
        };
        int points = 0;
        for (int k = 0; k < samples; k += 7) {
            const double rk = valueOf(r, k);
            const double xk = valueOf(x, k);
            if (std::isnan(rk) || std::isnan(xk) || (rk == 0.0 && xk == 0.0)) {
                QVERIFY(std::isnan(show->Resistance().at(k)));
                QVERIFY(std::isnan(show->Reactance().at(k)));
                continue;
            }
            ++points;
            QCOMPARE(show->Resistance().at(k), rk);
            QCOMPARE(show->Reactance().at(k), xk);
        }
        QVERIFY(points > 0);
        // The locus through the fault is fitted into the chart: the points
        // within three times its smallest impedance lie inside the plot
        // square, where the chart's scale puts them, the farthest of them
        // beyond half the range.
        QVERIFY(show->FitsData());
        const double range = show->Range();
        QCOMPARE(range, ImpedFitRange(show->Resistance(), show->Reactance()));
        const ImpedLayout g = ComputeImpedLayout(show->size());
        double kx = 0.0;
        double ky = 0.0;
        QVERIFY(ImpedScale(g, range, kx, ky));
        double smallest = std::numeric_limits<double>::infinity();
        for (int k = 0; k < samples; ++k) {
            const double rk = show->Resistance().at(k);
            const double xk = show->Reactance().at(k);
            if (HasImpedance(rk, xk))
                smallest = std::min(smallest, std::hypot(rk, xk));
        }
        double largest = 0.0;
        int inside = 0;
        for (int k = 0; k < samples; ++k) {
            const double rk = show->Resistance().at(k);
            const double xk = show->Reactance().at(k);
            if (!HasImpedance(rk, xk) || std::hypot(rk, xk) > 3 * smallest)
                continue;
            QPoint p;
            QVERIFY(ImpedPoint(g.origin, kx, ky, rk, xk, p));
            QVERIFY2(g.square.contains(p), qPrintable(QString::number(k)));
            QCOMPARE(p, g.origin + QPoint(int(kx * rk), int(-ky * xk)));
            largest = std::max(largest, std::hypot(rk, xk));
            ++inside;
        }
        QVERIFY(inside > 24); // more than a cycle of the fault
        QVERIFY(largest > range / 2);
        chart->trigger();
        QVERIFY(!dock->isVisible());
        // The record the page came from has no impedance: no chart there.
        m_frame->mdiArea()->setActiveSubWindow(windows.first());
        QVERIFY(!chart->isEnabled());
        QVERIFY(!source->ToggleImpedanceChart());
        QVERIFY(!source->ImpedanceDock());
    }
};

QUILL_TEST_MAIN(TstComputeRunner)
#include "tst_computerunner.moc"
