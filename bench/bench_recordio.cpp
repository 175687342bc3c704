// Speed and memory of opening a large record: 64 analogue and 64 status
// channels, 10 kHz, 1,000,000 samples (144 MB as BINARY, 596 MB as ASCII).
// Writes both sets once (timing SaveAs), then measures in fresh processes
// (see benchprocess.h), each figure the median of several runs:
// - reading each .DAT's bytes into a fresh buffer and into a warmed one;
// - OpenFile of each set with the phasor pass off, and on followed by
//   every channel read as the docks read it at a cursor (sample value and
//   phasor at one sample, "docks open"), with the peak resident memory of
//   the process and the memory the open added, next to the .DAT size.
//
//   bench_recordio [folder] [samples] [binary|both] [runs]
//
// Goals: each open within 3x of reading its own bytes into a fresh buffer;
// the memory of an open with phasors off within 2.5x the BINARY .DAT size,
// for the BINARY and for the ASCII set (the same samples), and with phasors
// on for the BINARY one; the docks reading every channel add no more than
// one channel's series would take. With 4000000 samples (binary only): the
// open stays within 4 GB. Exit code 1 when a goal is not met.

#include "benchprocess.h"
#include "benchrecordset.h"
#include "ccomtradefile.h"
#include "cwavetoolenv.h"
#include "dockvalues.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using BenchRecordSet::BuildRecord;
using BenchRecordSet::kAnalogs;
using BenchRecordSet::kDigitals;
using BenchRecordSet::kRate;

using BenchProcess::Figures;

// ---- child operations ----

// Opens the set; with `dock`, then reads the phasor series of the first
// channel and reports the memory that read added.
int ChildOpen(const QString& folder, const QString& name, bool phasors, bool dock)
{
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_extensive = false;
    env->m_baseCompute = phasors;
    std::unique_ptr<CComtradeFile> rec;
    const int status = BenchProcess::ReportChild(
        [&] {
            rec = std::make_unique<CComtradeFile>();
            return true;
        },
        [&](double&) {
            const bool ok = rec->OpenFile(folder, name);
            if (!ok)
                std::fprintf(stderr, "open failed: %s\n", qPrintable(rec->m_lastError));
            return ok;
        });
    if (status == 0 && dock && !rec->m_analogs.isEmpty()) {
        // What the docks read at a cursor: every analogue channel's sample
        // value and phasor at one sample, in primary values.
        const double before = BenchProcess::CurrentRssMb();
        QElapsedTimer timer;
        timer.start();
        const int middle = rec->TotalSamples() / 2;
        double sum = 0.0;
        for (const CAnaChannel& ch : qAsConst(rec->m_analogs)) {
            const DockValues::ChannelValues v = DockValues::ValuesAt(ch, middle, 1);
            sum += v.effective + v.angle;
        }
        std::printf("DOCK %.3f %.1f %.1f\n", timer.nsecsElapsed() / 1e6,
                    BenchProcess::CurrentRssMb() - before, sum);
    }
    return status;
}

// ---- parent ----

void PrintFigures(const char* what, const Figures& f)
{
    std::printf("%-40s %9.1f ms  (%d runs, %.1f .. %.1f)  peak %7.1f MB, added %7.1f MB\n", what,
                f.ms, f.runs, f.minMs, f.maxMs, f.peakMb, f.addedMb());
}

// The phasor series read of the dock, from a child run with "dock" set:
// time and memory added, medians over the runs.
struct Dock
{
    int runs = 0; // runs that opened the set and read the series
    double ms = 0.0;
    double addedMb = 0.0;
};

Dock MeasureDock(const QString& folder, const QString& name, int runs)
{
    QVector<double> ms, mb;
    for (int r = 0; r < runs; ++r) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("open"), folder, name,
                     QStringLiteral("1"), QStringLiteral("1")});
        child.waitForFinished(-1);
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            if (f.size() >= 3 && f.at(0) == "DOCK") {
                ms << f.at(1).toDouble();
                mb << f.at(2).toDouble();
            }
        }
    }
    return {ms.size(), BenchProcess::Median(ms), BenchProcess::Median(mb)};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (BenchProcess::IsChild(argc, argv)) {
        const QString op = QString::fromLocal8Bit(argv[2]);
        auto arg = [&](int i) { return i < argc ? QString::fromLocal8Bit(argv[i]) : QString(); };
        if (op == QLatin1String("read-fresh") || op == QLatin1String("read-warm"))
            return BenchProcess::ChildReadBytes(arg(3), op == QLatin1String("read-warm"));
        if (op == QLatin1String("open"))
            return ChildOpen(arg(3), arg(4), arg(5) == QLatin1String("1"), arg(6) == QLatin1String("1"));
        return 2;
    }

    QTemporaryDir temp;
    const QString folder = (argc > 1 ? QDir(QString::fromLocal8Bit(argv[1])).absolutePath() : temp.path()) + "/";
    const int samples = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000000;
    const bool ascii = !(argc > 3 && QByteArray(argv[3]) == "binary");
    const int runs = argc > 4 ? std::max(1, QString::fromLocal8Bit(argv[4]).toInt()) : 9;
    CWaveToolEnv::GetInstance()->m_extensive = false;

    std::printf("record: %d analogue + %d status channels, %.0f Hz, %d samples, folder %s\n", kAnalogs,
                kDigitals, kRate, samples, qPrintable(folder));
    std::printf("every figure: the median of %d fresh processes (fastest .. slowest in brackets)\n", runs);
    {
        CComtradeFile rec;
        BuildRecord(rec, samples);
        QElapsedTimer timer;
        rec.m_isAscii = false;
        timer.start();
        bool ok = rec.SaveAs(folder, QStringLiteral("bin"));
        std::printf("write BINARY set (SaveAs)                %9.1f ms  %s\n", timer.nsecsElapsed() / 1e6,
                    ok ? "" : qPrintable(rec.m_lastError));
        if (ascii) {
            rec.m_isAscii = true;
            timer.restart();
            ok = rec.SaveAs(folder, QStringLiteral("asc"));
            std::printf("write ASCII set (SaveAs)                 %9.1f ms  %s\n", timer.nsecsElapsed() / 1e6,
                        ok ? "" : qPrintable(rec.m_lastError));
        }
    }
    const double binMb = QFileInfo(folder + "bin.DAT").size() / 1e6;
    std::printf("BINARY .DAT %.1f MB", binMb);
    if (ascii)
        std::printf(", ASCII .DAT %.1f MB", QFileInfo(folder + "asc.DAT").size() / 1e6);
    std::printf("\n\n");

    bool allMet = true;
    // A goal is met only on figures of runs that succeeded: with none, the
    // medians are 0 and would pass every limit.
    auto goal = [&](const char* text, int measured, bool met, double figure, double limit) {
        met = met && measured > 0;
        std::printf("goal %-52s %s (%.2f, limit %.2f)%s\n", text, met ? "met" : "NOT met", figure, limit,
                    measured > 0 ? "" : " no run succeeded");
        allMet = allMet && met;
    };
    const double binMiB = QFileInfo(folder + "bin.DAT").size() / (1024.0 * 1024.0);
    for (const char* set : {"bin", "asc"}) {
        const bool isAscii = QByteArray(set) == "asc";
        if (isAscii && !ascii)
            continue;
        const QString dat = folder + set + ".DAT";
        const QString name = QString::fromLatin1(set) + ".DAT";
        const char* kind = isAscii ? "ASCII" : "BINARY";
        const Figures fresh = BenchProcess::Measure({QStringLiteral("read-fresh"), dat}, runs);
        const Figures warm = BenchProcess::Measure({QStringLiteral("read-warm"), dat}, runs);
        const Figures off = BenchProcess::Measure({QStringLiteral("open"), folder, name, QStringLiteral("0"),
                                                   QStringLiteral("0")}, runs);
        const Figures on = BenchProcess::Measure({QStringLiteral("open"), folder, name, QStringLiteral("1"),
                                                  QStringLiteral("0")}, runs);
        const Dock dock = MeasureDock(folder, name, runs);
        std::printf("%s\n", kind);
        PrintFigures("  read .DAT bytes into a fresh buffer", fresh);
        PrintFigures("  read .DAT bytes into a warmed buffer", warm);
        PrintFigures("  OpenFile, phasors off", off);
        PrintFigures("  OpenFile, phasors on", on);
        std::printf("  docks open: every channel at one sample %9.1f ms, added %.1f MB (one channel's four series: %.1f MB)\n",
                    dock.ms, dock.addedMb, 4.0 * 8.0 * samples / (1024.0 * 1024.0));
        std::printf("  open / fresh read %.2fx (slowest to slowest %.2fx), open / warm read %.2fx; memory added "
                    "%.2fx the BINARY .DAT (peak of the process %.2fx)\n",
                    off.ms / fresh.ms, fresh.maxMs > 0.0 ? off.maxMs / fresh.maxMs : 0.0, off.ms / warm.ms,
                    off.addedMb() / binMiB, off.peakMb / binMiB);
        goal(isAscii ? "ASCII open <= 3x reading its own bytes (fresh)" : "BINARY open <= 3x reading its bytes (fresh)",
             std::min(off.runs, fresh.runs), off.ms <= 3 * fresh.ms, off.ms / fresh.ms, 3.0);
        if (isAscii)
            goal("memory of an ASCII open <= 2.5x the BINARY .DAT", off.runs,
                 off.addedMb() <= 2.5 * binMiB, off.addedMb() / binMiB, 2.5);
        if (!isAscii) {
            goal("memory of an open, phasors off <= 2.5x the .DAT", off.runs, off.addedMb() <= 2.5 * binMiB,
                 off.addedMb() / binMiB, 2.5);
            goal("memory of an open, phasors on <= 2.5x the .DAT", on.runs, on.addedMb() <= 2.5 * binMiB,
                 on.addedMb() / binMiB, 2.5);
            goal("docks reading every channel add < one channel's series (MB)", dock.runs,
                 dock.addedMb <= 4.0 * 8.0 * samples / (1024.0 * 1024.0) + 1.0, dock.addedMb,
                 4.0 * 8.0 * samples / (1024.0 * 1024.0) + 1.0);
            goal("peak of the open process within 4 GB (MB)", on.runs, on.peakMb <= 4096.0, on.peakMb, 4096.0);
        }
        std::printf("\n");
    }
    std::printf("%s\n", allMet ? "all goals met" : "some goals NOT met");

    // A folder given by the caller keeps the sets, to be opened again by
    // hand or by a profiler.
    if (argc <= 1) {
        for (const char* name : {"bin", "asc"})
            for (const char* ext : {".CFG", ".DAT", ".HDR", ".INF", ".LABEL", ".AUX"})
                QFile::remove(folder + name + ext);
    }
    return allMet ? 0 : 1;
}
