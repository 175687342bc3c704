// Speed of the record file readers and writers on a large record:
// 64 analogue and 64 status channels, 10 kHz, 1,000,000 samples (about
// 150 MB as BINARY). Times reading the .DAT bytes into memory, OpenFile of
// the BINARY and the ASCII set, and SaveAs in both formats, each with the
// phasor pass of the preparation off and on, then prints the peak memory.
//
//   bench_recordio [folder] [samples]
//
// Goals: BINARY open without phasors within 3x of reading the bytes, ASCII
// open within 12x.

#include "benchtiming.h"
#include "ccomtradefile.h"
#include "cwavetoolenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <cstdio>

#include <sys/resource.h>

namespace {

constexpr int kAnalogs = 64;
constexpr int kDigitals = 64;
constexpr double kRate = 10000.0;

void BuildRecord(CComtradeFile& rec, int samples)
{
    rec.m_stationName = QStringLiteral("Bench");
    rec.m_recDevId = 1;
    rec.m_revYear = QStringLiteral("1999");
    rec.m_lineFreq = 50.0;
    rec.m_rateCount = 1;
    rec.m_sampleRates = {kRate};
    rec.m_sampleCounts = {samples};
    rec.m_firstSampleTime = QDateTime(QDate(2024, 1, 1), QTime(12, 0, 0, 0));
    rec.m_triggerTime = QDateTime(QDate(2024, 1, 1), QTime(12, 0, 0, 100));
    rec.m_timeMult = 1.0;
    rec.m_sampleStamps.resize(samples);
    for (int s = 0; s < samples; ++s)
        rec.m_sampleStamps[s] = qint64(std::trunc(s * 1000000.0 / kRate));
    for (int c = 0; c < kAnalogs; ++c) {
        CAnaChannel ch;
        ch.m_index = c + 1;
        ch.m_name = QStringLiteral("U%1").arg(c + 1);
        ch.m_fileUnit = ch.m_unit = (c % 2) ? QStringLiteral("A") : QStringLiteral("kV");
        ch.m_a = 0.01;
        ch.m_ps = 1;
        ch.m_raw.resize(samples);
        ch.m_valid = QBitArray(samples, true);
        const double phase = c * 0.7;
        int* raw = ch.m_raw.data();
        for (int s = 0; s < samples; ++s)
            raw[s] = int(std::lround(30000.0 * std::sin(2 * M_PI * 50.0 * s / kRate + phase)));
        rec.m_analogs << ch;
    }
    for (int c = 0; c < kDigitals; ++c) {
        CDgtChannel ch;
        ch.m_index = c + 1;
        ch.m_name = QStringLiteral("D%1").arg(c + 1);
        ch.m_values = QByteArray(samples, '\0');
        for (int s = samples / 4 + c * 10; s < samples / 2 && s < samples; ++s)
            ch.m_values[s] = 1;
        rec.m_digitals << ch;
    }
    rec.m_analogCount = kAnalogs;
    rec.m_digitalCount = kDigitals;
    rec.m_totalChannels = kAnalogs + kDigitals;
}

double PeakMemoryMb()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

using BenchTiming::kRuns;
using BenchTiming::TimeMs;

double ReadBytesMs(const QString& path)
{
    qint64 bytes = 0;
    const double ms = TimeMs([&] {
        // Into a buffer of the file's size, in 4 MB blocks.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        QByteArray data(int(qMin<qint64>(file.size(), 0x7fff0000)), Qt::Uninitialized);
        qint64 got = 0;
        while (got < data.size()) {
            const qint64 n = file.read(data.data() + got, qMin<qint64>(4 << 20, data.size() - got));
            if (n <= 0)
                break;
            got += n;
        }
        bytes = got;
    });
    if (bytes == 0)
        std::printf("  (could not read %s)\n", qPrintable(path));
    return ms;
}

// Pure file reading: the whole file through one reused 4 MB block.
double StreamBytesMs(const QString& path)
{
    return TimeMs([&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        QByteArray block(4 << 20, Qt::Uninitialized);
        while (file.read(block.data(), block.size()) > 0) {
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temp;
    const QString folder = (argc > 1 ? QDir(QString::fromLocal8Bit(argv[1])).absolutePath() : temp.path()) + "/";
    const int samples = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000000;
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_extensive = false;

    std::printf("each figure is the fastest of %d runs\n", kRuns);
    std::printf("record: %d analogue + %d status channels, %.0f Hz, %d samples, folder %s\n", kAnalogs,
                kDigitals, kRate, samples, qPrintable(folder));
    CComtradeFile rec;
    BuildRecord(rec, samples);

    // The two sets every open below reads.
    rec.m_isAscii = false;
    double ms = TimeMs([&] { rec.SaveAs(folder, QStringLiteral("bin")); }, 1);
    std::printf("write BINARY set (first)           %9.1f ms  %s\n", ms, qPrintable(rec.m_lastError));
    rec.m_isAscii = true;
    ms = TimeMs([&] { rec.SaveAs(folder, QStringLiteral("asc")); }, 1);
    std::printf("write ASCII set (first)            %9.1f ms  %s\n", ms, qPrintable(rec.m_lastError));
    std::printf("BINARY .DAT %.1f MB, ASCII .DAT %.1f MB\n", QFileInfo(folder + "bin.DAT").size() / 1e6,
                QFileInfo(folder + "asc.DAT").size() / 1e6);

    const double readBin = ReadBytesMs(folder + "bin.DAT");
    const double readAsc = ReadBytesMs(folder + "asc.DAT");
    const double streamBin = StreamBytesMs(folder + "bin.DAT");
    std::printf("read BINARY .DAT bytes             %9.1f ms\n", readBin);
    std::printf("stream BINARY .DAT (4 MB block)    %9.1f ms\n", streamBin);
    std::printf("read ASCII .DAT bytes              %9.1f ms\n", readAsc);

    double openBinNoPhasor = 0.0;
    double openAscNoPhasor = 0.0;
    for (bool phasors : {false, true}) {
        env->m_baseCompute = phasors;
        const char* tag = phasors ? "phasors on " : "phasors off";
        {
            CComtradeFile opened;
            bool ok = false;
            ms = TimeMs([&] { ok = opened.OpenFile(folder, QStringLiteral("bin.DAT")); });
            std::printf("OpenFile BINARY, %s        %9.1f ms  (%.2fx reading the bytes) %s\n", tag, ms,
                        ms / readBin, ok ? "" : qPrintable(opened.m_lastError));
            if (!phasors)
                openBinNoPhasor = ms;
            opened.m_isAscii = false;
            ms = TimeMs([&] { ok = opened.SaveAs(folder, QStringLiteral("bin_out")); });
            std::printf("SaveAs BINARY, %s          %9.1f ms %s\n", tag, ms, ok ? "" : qPrintable(opened.m_lastError));
        }
        {
            CComtradeFile opened;
            bool ok = false;
            ms = TimeMs([&] { ok = opened.OpenFile(folder, QStringLiteral("asc.DAT")); });
            std::printf("OpenFile ASCII, %s         %9.1f ms  (%.2fx reading the BINARY bytes, %.2fx the ASCII bytes) %s\n",
                        tag, ms, ms / readBin, ms / readAsc, ok ? "" : qPrintable(opened.m_lastError));
            if (!phasors)
                openAscNoPhasor = ms;
            opened.m_isAscii = true;
            ms = TimeMs([&] { ok = opened.SaveAs(folder, QStringLiteral("asc_out")); });
            std::printf("SaveAs ASCII, %s           %9.1f ms %s\n", tag, ms, ok ? "" : qPrintable(opened.m_lastError));
        }
    }
    std::printf("peak memory                         %9.1f MB\n", PeakMemoryMb());
    std::printf("goal BINARY open <= 3x reading the bytes: %s (%.2fx; %.2fx the streaming read)\n",
                openBinNoPhasor <= 3 * readBin ? "met" : "NOT met", openBinNoPhasor / readBin,
                openBinNoPhasor / streamBin);
    std::printf("goal ASCII open <= 12x reading the bytes: %s (%.2fx; %.2fx the streaming read)\n",
                openAscNoPhasor <= 12 * readBin ? "met" : "NOT met", openAscNoPhasor / readBin,
                openAscNoPhasor / streamBin);

    for (const char* name : {"bin", "asc", "bin_out", "asc_out"})
        for (const char* ext : {".CFG", ".DAT", ".HDR", ".INF", ".LABEL", ".AUX"})
            QFile::remove(folder + name + ext);
    return 0;
}
