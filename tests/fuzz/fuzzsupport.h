#ifndef FUZZSUPPORT_H
#define FUZZSUPPORT_H

// What the libFuzzer targets share: a working folder of their own, files
// written from the input, a quiet message seam and the splitting of one
// input into several files at NUL bytes.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "ccomtradefile.h"
#include "cuiseam.h"
#include "cwavetoolenv.h"

namespace FuzzSupport {

// Answers every box with its default button and cancels every question,
// without writing anything: a box is an answer, not a finding.
class QuietSeam : public CUiSeam
{
public:
    int message(QWidget*, int, const QString&, const QString&, int buttons,
                int defaultButton) override
    {
        return defaultAnswer(buttons, defaultButton);
    }
};

// The folder made the current directory while the object lives. libFuzzer
// reads the corpus by the names it was given, relative ones included, in
// between the runs: the current directory must be its own again when a run
// ends.
class CurrentFolder
{
public:
    explicit CurrentFolder(const QString& folder) : m_previous(QDir::currentPath())
    {
        if (!QDir::setCurrent(folder)) {
            std::fprintf(stderr, "cannot enter %s\n", qPrintable(folder));
            std::abort();
        }
    }
    ~CurrentFolder() { QDir::setCurrent(m_previous); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    QString m_previous;
};

// A process-wide application object (the program folder and translations
// need one), a quiet seam, and a temporary folder, returned, that stands for
// the working folder: the display environment is created in it (its folder
// of attribute files is that one), and the targets enter it (CurrentFolder)
// while they read files "from the working folder".
inline QString Prepare()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* const app = new QCoreApplication(argc, argv);
    static QuietSeam* const seam = new QuietSeam;
    static QTemporaryDir* const dir = [] {
        auto* d = new QTemporaryDir;
        if (!d->isValid()) {
            std::fprintf(stderr, "no working folder\n");
            std::abort();
        }
        const CurrentFolder inside(d->path());
        CWaveToolEnv::GetInstance();
        return d;
    }();
    (void)app;
    CUiSeam::install(seam);
    return dir->path();
}

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

// The input cut at its NUL bytes into at most count parts; missing parts
// are empty, the last part keeps any further NUL bytes.
inline QList<QByteArray> SplitInput(const uint8_t* data, size_t size, int count)
{
    const QByteArray all(reinterpret_cast<const char*>(data), int(size));
    QList<QByteArray> parts;
    int from = 0;
    while (parts.size() + 1 < count) {
        const int nul = all.indexOf('\0', from);
        if (nul < 0)
            break;
        parts.append(all.mid(from, nul - from));
        from = nul + 1;
    }
    parts.append(all.mid(from));
    while (parts.size() < count)
        parts.append(QByteArray());
    return parts;
}

// A small record opened from files written into folder: three phase
// voltages Ua, Ub, Uc and one status channel, 1200 Hz at 50 Hz, 48
// samples (two cycles). The targets that work on a loaded record start
// from it.
inline void OpenSmallRecord(CComtradeFile& record, const QString& folder)
{
    QByteArray cfg = "SUB,REC,1999\n4,3A,1D\n"
                     "1,Ua,A,,V,0.1,0,0,-32767,32767,1,1,S\n"
                     "2,Ub,B,,V,0.1,0,0,-32767,32767,1,1,S\n"
                     "3,Uc,C,,V,0.1,0,0,-32767,32767,1,1,S\n"
                     "1,Trip,,,0\n50\n1\n1200,48\n"
                     "01/02/2021,10:00:00.000000\n01/02/2021,10:00:00.000000\nASCII\n";
    QByteArray dat;
    for (int n = 0; n < 48; ++n) {
        dat += QByteArray::number(n + 1) + ',' + QByteArray::number(n * 833);
        for (int phase = 0; phase < 3; ++phase) {
            const double angle = 2.0 * 3.14159265358979 * (n / 24.0 - phase / 3.0);
            dat += ',' + QByteArray::number(int(std::lround(1000.0 * std::sin(angle))));
        }
        dat += n >= 24 ? ",1\n" : ",0\n";
    }
    WriteFile(folder + QStringLiteral("/small.CFG"), cfg);
    WriteFile(folder + QStringLiteral("/small.DAT"), dat);
    if (!record.OpenFile(folder + QLatin1Char('/'), QStringLiteral("small.DAT"))) {
        std::fprintf(stderr, "the small record does not open: %s\n", qPrintable(record.m_lastError));
        std::abort();
    }
}

// The small record opened once in folder for the whole run; the targets
// read their input into a copy of it.
inline CComtradeFile& SmallRecord(const QString& folder)
{
    static CComtradeFile* const record = [&folder] {
        auto* opened = new CComtradeFile;
        OpenSmallRecord(*opened, folder);
        return opened;
    }();
    return *record;
}

} // namespace FuzzSupport

#endif // FUZZSUPPORT_H
