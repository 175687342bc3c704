#ifndef BENCHPROCESS_H
#define BENCHPROCESS_H

// Measurements in fresh processes. A benchmark program runs itself again
// with "--child <operation> <arguments>" for every timed run, so that no run
// finds memory, records or caches that an earlier run left behind (the file
// cache of the operating system aside, which every run and the read
// baseline share alike). The child does the one operation, then prints one
// line with its time, the resident memory before it and the peak resident
// memory of the process; the parent runs each operation several times and
// keeps the median.

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include <sys/resource.h>
#include <unistd.h>

namespace BenchProcess {

// Peak resident memory of this process so far, in MB.
inline double PeakRssMb()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

// Resident memory of this process now, in MB.
inline double CurrentRssMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0.0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return 0.0;
    return fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The figures of one run in a child process.
struct Run
{
    bool ok = false;
    double ms = 0.0;
    double baseMb = 0.0; // resident before the operation
    double peakMb = 0.0; // peak resident of the whole process
    double extraMb = 0.0; // an operation's own second figure (0 when none)
};

// Child side: runs `prepare` untimed, then the timed operation (which
// returns false on failure and may set a second figure of its own) between
// the two memory readings, and prints the result line.
template <typename P, typename F>
int ReportChild(P&& prepare, F&& operation)
{
    if (!prepare())
        return 1;
    const double base = CurrentRssMb();
    QElapsedTimer timer;
    timer.start();
    double extra = 0.0;
    const bool ok = operation(extra);
    const double ms = timer.nsecsElapsed() / 1e6;
    std::printf("RESULT %d %.3f %.1f %.1f %.3f\n", ok ? 1 : 0, ms, base, PeakRssMb(), extra);
    return ok ? 0 : 1;
}

inline bool IsChild(int argc, char** argv)
{
    return argc > 2 && std::strcmp(argv[1], "--child") == 0;
}

// Parent side: `runs` fresh runs of this program with "--child" and the
// arguments. A run that fails or prints no result line is left out.
inline QVector<Run> RunChildren(const QStringList& args, int runs)
{
    QVector<Run> out;
    for (int r = 0; r < runs; ++r) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
        if (!child.waitForFinished(-1))
            continue;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            if (!line.startsWith("RESULT "))
                continue;
            const QList<QByteArray> f = line.split(' ');
            if (f.size() < 6)
                continue;
            Run run;
            run.ok = f.at(1) == "1";
            run.ms = f.at(2).toDouble();
            run.baseMb = f.at(3).toDouble();
            run.peakMb = f.at(4).toDouble();
            run.extraMb = f.at(5).toDouble();
            if (run.ok)
                out.append(run);
        }
    }
    return out;
}

inline double Median(QVector<double> values)
{
    if (values.isEmpty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2.0;
}

// Medians over the runs of one operation.
struct Figures
{
    int runs = 0;
    double ms = 0.0;
    double minMs = 0.0;
    double maxMs = 0.0;
    double baseMb = 0.0;
    double peakMb = 0.0;
    double extraMb = 0.0;
    // Memory the operation added to the process at its peak.
    double addedMb() const { return peakMb - baseMb; }
};

inline Figures Summarise(const QVector<Run>& runs)
{
    Figures f;
    f.runs = runs.size();
    QVector<double> ms, base, peak, extra;
    for (const Run& r : runs) {
        ms << r.ms;
        base << r.baseMb;
        peak << r.peakMb;
        extra << r.extraMb;
    }
    f.ms = Median(ms);
    f.minMs = ms.isEmpty() ? 0.0 : *std::min_element(ms.begin(), ms.end());
    f.maxMs = ms.isEmpty() ? 0.0 : *std::max_element(ms.begin(), ms.end());
    f.baseMb = Median(base);
    f.peakMb = Median(peak);
    f.extraMb = Median(extra);
    return f;
}

inline Figures Measure(const QStringList& args, int runs)
{
    return Summarise(RunChildren(args, runs));
}

// The whole file into `data` in 4 MB blocks. The read baselines: into a
// buffer just allocated for it (fresh: the read touches its pages for the
// first time) and into one written all over before the clock starts (warm).
inline bool ReadInto(const QString& path, char* data, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    qint64 got = 0;
    while (got < size) {
        const qint64 n = file.read(data + got, qMin<qint64>(4 << 20, size - got));
        if (n <= 0)
            break;
        got += n;
    }
    return got == size;
}

// Child operations "read-fresh" and "read-warm" of a file.
inline int ChildReadBytes(const QString& path, bool warm)
{
    const qint64 size = QFile(path).size();
    std::unique_ptr<char[]> buffer;
    return ReportChild(
        [&] {
            buffer.reset(new char[size_t(std::max<qint64>(size, 1))]);
            if (warm)
                std::memset(buffer.get(), 1, size_t(size));
            return size > 0;
        },
        [&](double&) { return ReadInto(path, buffer.get(), size); });
}

} // namespace BenchProcess

#endif // BENCHPROCESS_H
