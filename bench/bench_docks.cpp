// What a user waits for with every information dock of a record window open.
//
// 1. The large recorder set (benchrecordset.h: 64 analogue and 64 status
//    channels, 10 kHz, 1,000,000 samples, "Calculate Basic Data" off as it
//    is by default, so no phasor series exists and every value the docks
//    show is worked out at its sample; with the setting on, the open itself
//    works out every channel's series, as the user asked), each figure from
//    fresh processes (benchprocess.h):
//    - the plain open (OpenFile, which prepares the record);
//    - the record window shown: the open, the window with its five docks
//      visible at full HD, its text pages and its first paint, as the main
//      frame shows a loaded record (which it does not prepare again), in a
//      process that has first done what the program does at start-up
//      (benchstart.h);
//    - the memory the open and that window added to the process at its
//      peak (the record's own samples included), steps
//      included, against the .DAT size;
//    - cursor steps with every dock open: the wall clock from the step of
//      Line C to the finished repaint of the window and its docks, with the
//      "Current Value" and then the "Vectogram" page current, first step
//      included; median and maximum over every step of every run.
//    For information, the open with "Calculate Basic Data" on, which works
//    out every channel's phasor series as that setting asks (3 processes).
//    Goals: window shown <= 1.5x the plain open; memory added <= 2.5x the .DAT;
//    a cursor step <= 16 ms (median and maximum).
// 2. Growth with the channels: records of 256 and 2048 analogue channels of
//    4000 samples, prepared without series, every fifth channel a harmonic
//    and every seventh a sequence component; the step to the finished
//    repaint per page of the analysis view, every dock open, in a fresh
//    process per record, first step included. Goals: the 2048-channel median
//    step costs at most 10 times the 256-channel one (8 times the channels);
//    a 2048-channel step <= 16 ms (median and maximum over every page).
//
//   bench_docks [folder] [samples] [runs]
//
// Exit code 1 when a goal is not met.

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "benchprocess.h"
#include "benchrecordset.h"
#include "benchstart.h"
#include "canalysisview1.h"
#include "ccomtradefile.h"
#include "cwavegraph.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"
#include "phasorpass.h"

namespace {

constexpr int kStepsPerPage = 30;
constexpr double kMaxWindowRatio = 1.5;
constexpr int kSeriesRuns = 3;
constexpr double kMaxMemoryRatio = 2.5;
constexpr double kMaxStepMs = 16.0;

QList<QDockWidget*> Docks(const CWaveGraph& graph)
{
    return {graph.WaveInfoDock(), graph.PowerFreqDock(), graph.SeqInfoDock(),
            graph.HarmInfoDock(), graph.VectorInfoDock()};
}

// Lets the window paint what the last change asked for.
void FinishRepaint()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// One cursor step, from the move of Line C to the finished repaint, in ms.
double TimedStep(CWaveGraph& graph)
{
    QElapsedTimer timer;
    timer.start();
    graph.MoveStepRight();
    FinishRepaint();
    return timer.nsecsElapsed() / 1e6;
}

// ---- child operations ----

int ChildOpen(const QString& folder, const QString& name)
{
    std::unique_ptr<CComtradeFile> rec;
    return BenchProcess::ReportChild(
        [&] {
            rec = std::make_unique<CComtradeFile>();
            return true;
        },
        [&](double&) { return rec->OpenFile(folder, name); });
}

// The open as the main frame opens a record with "Calculate Basic Data" on:
// the reading, then the pass that works out every channel's phasor series.
int ChildOpenWithSeries(const QString& folder, const QString& name)
{
    CWaveToolEnv::GetInstance()->m_baseCompute = true;
    std::unique_ptr<CComtradeFile> rec;
    return BenchProcess::ReportChild(
        [&] {
            rec = std::make_unique<CComtradeFile>();
            return true;
        },
        [&](double&) { return rec->OpenFile(folder, name) && ComputePendingPhasors(*rec, nullptr); });
}

// The window shown as the main frame shows a loaded record, every dock
// visible; then the cursor steps, one "STEP" line each, and the peak memory
// of the whole run.
int ChildWindow(const QString& folder, const QString& name)
{
    std::unique_ptr<CComtradeFile> rec;
    std::unique_ptr<CWaveGraph> graph;
    const double base = BenchProcess::CurrentRssMb();
    const int status = BenchProcess::ReportChild(
        [&] {
            BenchStart::StartAsTheProgram();
            rec = std::make_unique<CComtradeFile>();
            return true;
        },
        [&](double&) {
            if (!rec->OpenFile(folder, name))
                return false;
            graph = std::make_unique<CWaveGraph>();
            graph->resize(1920, 1080);
            graph->SetComtradeFile(*rec);
            for (QDockWidget* dock : Docks(*graph)) {
                dock->resize(800, 200);
                dock->show();
            }
            graph->show();
            graph->ShowCfgText();
            graph->ShowFileInfo();
            graph->showStatus();
            for (int i = 0; i < 100 && !(graph->windowHandle() && graph->windowHandle()->isExposed()); ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            FinishRepaint();
            return true;
        });
    if (status != 0)
        return status;
    for (int page : {0, 1}) {
        graph->AnalysisView()->m_pTab->setCurrentIndex(page);
        FinishRepaint();
        for (int step = 0; step < kStepsPerPage; ++step)
            std::printf("STEP %d %.3f\n", page, TimedStep(*graph));
    }
    std::printf("MEMORY %.1f\n", BenchProcess::PeakRssMb() - base);
    return 0;
}

// ---- growth with the channels ----

std::unique_ptr<CComtradeFile> ChannelsRecord(int channels)
{
    constexpr int kSamples = 4000;
    auto record = std::make_unique<CComtradeFile>();
    for (int j = 0; j < channels; ++j) {
        CAnaChannel channel;
        channel.m_index = j + 1;
        channel.m_name = QStringLiteral("U%1").arg(j + 1);
        channel.m_unit = j % 2 ? QStringLiteral("A") : QStringLiteral("kV");
        channel.m_a = 0.01;
        channel.m_raw.resize(kSamples);
        const double phase = j * 0.7;
        for (int s = 0; s < kSamples; ++s)
            channel.m_raw[s] = int(std::lround(9000 * std::sin(2 * M_PI * 50 * s / 4000.0 + phase)));
        record->m_analogs.append(channel);
    }
    record->m_analogCount = channels;
    record->m_totalChannels = channels;
    record->m_rateCount = 1;
    record->m_sampleRates = {4000.0};
    record->m_sampleCounts = {kSamples};
    record->m_firstSampleOffset = -100;
    record->PrepareAfterLoad();
    // Codes after the preparation, which keeps them: harmonic and sequence
    // channels go to their own charts and panes.
    for (int j = 0; j < channels; ++j)
        record->m_analogs[j].m_showMode = j % 5 == 4 ? 201 + j % 30 : (j % 7 == 6 ? 121 + j % 6 : 0);
    record->m_showAttr.m_valueMode = 1;
    record->m_showAttr.m_lineBSample = 100.1;
    record->m_showAttr.m_lineCSample = 1000.1;
    return record;
}

constexpr int kChannelPages = 4;

// The steps to the finished repaint per page of the analysis view, one
// "STEP page ms" line each, in this fresh process.
int ChildChannels(int channels)
{
    auto record = ChannelsRecord(channels);
    CWaveGraph graph;
    graph.resize(1600, 1000);
    graph.SetComtradeFile(*record);
    graph.show();
    for (QDockWidget* dock : Docks(graph))
        dock->show();
    FinishRepaint();
    for (int page = 0; page < kChannelPages; ++page) {
        graph.AnalysisView()->m_pTab->setCurrentIndex(page);
        FinishRepaint();
        for (int step = 0; step < 50; ++step)
            std::printf("STEP %d %.3f\n", page, TimedStep(graph));
    }
    return 0;
}

// The steps of a fresh process per page of the analysis view (none when the
// process failed).
void ChannelSteps(int channels, QVector<double> (&steps)[kChannelPages])
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {"--child", "channels", QString::number(channels)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        const int page = f.size() >= 3 && f.at(0) == "STEP" ? f.at(1).toInt() : -1;
        if (page >= 0 && page < kChannelPages)
            steps[page] << f.at(2).toDouble();
    }
}

double Max(const QVector<double>& v)
{
    return v.isEmpty() ? 0.0 : *std::max_element(v.begin(), v.end());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_leftMargin = 300;
    env->m_extensive = false;
    env->m_baseCompute = false;
    if (BenchProcess::IsChild(argc, argv)) {
        const QByteArray op = argv[2];
        auto arg = [&](int i) { return i < argc ? QString::fromLocal8Bit(argv[i]) : QString(); };
        if (op == "open")
            return ChildOpen(arg(3), arg(4));
        if (op == "open-series")
            return ChildOpenWithSeries(arg(3), arg(4));
        if (op == "window")
            return ChildWindow(arg(3), arg(4));
        if (op == "channels")
            return ChildChannels(arg(3).toInt());
        return 2;
    }

    QTemporaryDir temp;
    const QString folder =
        (argc > 1 ? QDir(QString::fromLocal8Bit(argv[1])).absolutePath() : temp.path()) + "/";
    const int samples = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000000;
    const int runs = argc > 3 ? std::max(1, QString::fromLocal8Bit(argv[3]).toInt()) : 9;
    {
        CComtradeFile rec;
        BenchRecordSet::BuildRecord(rec, samples);
        rec.m_isAscii = false;
        if (!rec.SaveAs(folder, QStringLiteral("docks"))) {
            std::fprintf(stderr, "writing the record failed: %s\n", qPrintable(rec.m_lastError));
            return 1;
        }
    }
    const QString name = QStringLiteral("docks.DAT");
    const double datMiB = QFileInfo(folder + name).size() / (1024.0 * 1024.0);
    std::printf("record: %d analogue + %d status channels, %.0f Hz, %d samples, BINARY .DAT %.1f MB;"
                " \"Calculate Basic Data\" off (the default), no series computed\n",
                BenchRecordSet::kAnalogs, BenchRecordSet::kDigitals, BenchRecordSet::kRate, samples,
                datMiB);
    std::printf("each figure from %d fresh processes: median (fastest .. slowest)\n\n", runs);

    const BenchProcess::Figures open = BenchProcess::Measure({"open", folder, name}, runs);
    QVector<double> shownMs, memoryMb, steps[2];
    for (int r = 0; r < runs; ++r) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {"--child", "window", folder, name});
        if (!child.waitForFinished(-1))
            continue;
        QVector<double> runSteps[2];
        double shown = -1.0, memory = -1.0;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            if (f.size() >= 3 && f.at(0) == "RESULT" && f.at(1) == "1")
                shown = f.at(2).toDouble();
            else if (f.size() >= 3 && f.at(0) == "STEP")
                runSteps[f.at(1).toInt() ? 1 : 0] << f.at(2).toDouble();
            else if (f.size() >= 2 && f.at(0) == "MEMORY")
                memory = f.at(1).toDouble();
        }
        if (shown < 0 || memory < 0 || child.exitCode() != 0)
            continue;
        shownMs << shown;
        memoryMb << memory;
        steps[0] += runSteps[0];
        steps[1] += runSteps[1];
    }

    bool allMet = true;
    auto goal = [&](const char* text, int measured, bool met, double figure, double limit) {
        met = met && measured > 0;
        std::printf("goal %-58s %s (%.2f, limit %.2f)%s\n", text, met ? "met" : "NOT met", figure,
                    limit, measured > 0 ? "" : " no run succeeded");
        allMet = allMet && met;
    };
    const double shown = BenchProcess::Median(shownMs);
    const double memory = BenchProcess::Median(memoryMb);
    std::printf("plain open                         %9.1f ms (%.1f .. %.1f)\n", open.ms, open.minMs,
                open.maxMs);
    std::printf("record window shown, every dock    %9.1f ms (max %.1f)\n", shown, Max(shownMs));
    std::printf("memory of the open and the window  %9.1f MB (max %.1f), %.2fx the .DAT\n", memory,
                Max(memoryMb), memory / datMiB);
    const char* pages[2] = {"\"Current Value\" page", "\"Vectogram\" page"};
    QVector<double> every;
    for (int p = 0; p < 2; ++p) {
        std::printf("cursor step, %-22s median %7.2f ms, max %7.2f ms (%d steps)\n", pages[p],
                    BenchProcess::Median(steps[p]), Max(steps[p]), steps[p].size());
        every += steps[p];
    }
    // With the setting on, the user has asked for every channel's series at
    // the open: not what the goals above judge, printed for information.
    const BenchProcess::Figures series =
        BenchProcess::Measure({"open-series", folder, name}, kSeriesRuns);
    std::printf("open with \"Calculate Basic Data\" on, every channel's series worked out "
                "(for information): %.1f ms (%.1f .. %.1f), added %.1f MB\n",
                series.ms, series.minMs, series.maxMs, series.addedMb());
    const double stepMedian = BenchProcess::Median(every);
    const double stepMax = Max(every);
    std::printf("\n");
    goal("record window shown <= 1.5x the plain open", std::min(open.runs, shownMs.size()),
         shown <= kMaxWindowRatio * open.ms, shown / std::max(open.ms, 1e-9), kMaxWindowRatio);
    goal("memory of the open and window <= 2.5x the .DAT", memoryMb.size(),
         memory <= kMaxMemoryRatio * datMiB, memory / datMiB, kMaxMemoryRatio);
    goal("cursor step to the finished repaint, median (ms)", every.size(),
         stepMedian <= kMaxStepMs, stepMedian, kMaxStepMs);
    goal("cursor step to the finished repaint, maximum (ms)", every.size(), stepMax <= kMaxStepMs,
         stepMax, kMaxStepMs);

    const char* const kPages[kChannelPages] = {"Current Value", "Vectogram", "Header File",
                                               "Configuration File"};
    QVector<double> small[kChannelPages];
    QVector<double> large[kChannelPages];
    ChannelSteps(256, small);
    ChannelSteps(2048, large);
    std::printf("\ngrowth with the channels, step to the finished repaint (fresh process each)\n");
    std::printf("%-20s %14s %14s %8s %14s\n", "current page", "256 ch ms", "2048 ch ms", "ratio",
                "2048 ch max");
    double worst = 0.0;
    QVector<double> largeSteps;
    bool measured = true;
    for (int page = 0; page < kChannelPages; ++page) {
        const double s = BenchProcess::Median(small[page]);
        const double l = BenchProcess::Median(large[page]);
        const double ratio = l / std::max(s, 1e-6);
        worst = std::max(worst, ratio);
        measured = measured && !small[page].isEmpty() && !large[page].isEmpty();
        largeSteps += large[page];
        std::printf("%-20s %14.3f %14.3f %8.2f %14.3f\n", kPages[page], s, l, ratio, Max(large[page]));
    }
    goal("2048 over 256 channels, worst page", measured ? 1 : 0, worst <= 10.0, worst, 10.0);
    goal("2048-channel cursor step, median (ms)", measured ? largeSteps.size() : 0,
         BenchProcess::Median(largeSteps) <= kMaxStepMs, BenchProcess::Median(largeSteps), kMaxStepMs);
    goal("2048-channel cursor step, maximum (ms)", measured ? largeSteps.size() : 0,
         Max(largeSteps) <= kMaxStepMs, Max(largeSteps), kMaxStepMs);
    std::printf("%s\n", allMet ? "all goals met" : "some goals NOT met");
    for (const char* ext : {".CFG", ".DAT", ".HDR", ".INF", ".LABEL", ".AUX"})
        QFile::remove(folder + "docks" + ext);
    return allMet ? 0 : 1;
}
