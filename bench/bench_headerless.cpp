// Speed of the headerless binary readers on the large record of the record
// I/O benchmark: 64 analogue and 64 status channels, 10 kHz, 1,000,000
// samples, as headerless records (136 bytes each, about 136 MB). Times
// reading the file's bytes into memory, ReadBinaryDatStream, ReadDatSelected
// of every channel and of a few, and ReadDatFromBuffer.
//
//   bench_headerless [folder] [samples]
//
// Goal: ReadBinaryDatStream within 3x of reading the bytes.

#include "benchtiming.h"
#include "ccomtradefile.h"
#include "cwavetoolenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kAnalogs = 64;
constexpr int kDigitals = 64;
constexpr double kRate = 10000.0;
using BenchTiming::kRuns;
using BenchTiming::TimeMs;

// A record as its configuration leaves it, before any samples are read.
void SetUpRecord(CComtradeFile& rec, int samples)
{
    for (int c = 1; c <= kAnalogs; ++c) {
        CAnaChannel ch;
        ch.m_index = c;
        ch.m_name = QStringLiteral("U%1").arg(c);
        rec.m_analogs << ch;
    }
    for (int d = 1; d <= kDigitals; ++d) {
        CDgtChannel ch;
        ch.m_index = d;
        ch.m_name = QStringLiteral("D%1").arg(d);
        rec.m_digitals << ch;
    }
    rec.m_analogCount = kAnalogs;
    rec.m_digitalCount = kDigitals;
    rec.m_totalChannels = kAnalogs + kDigitals;
    rec.m_lineFreq = 50.0;
    rec.m_rateCount = 1;
    rec.m_sampleRates = {kRate};
    rec.m_sampleCounts = {samples};
    rec.m_cfgPath = QStringLiteral("bench.cfg");
}

// The headerless data file: a sine per analogue channel, a block of 1s per
// status channel.
bool WriteData(const QString& path, int samples)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const int recordSize = 2 * kAnalogs + 2 * ((kDigitals + 15) / 16);
    QByteArray block;
    for (int s = 0; s < samples; ++s) {
        for (int c = 0; c < kAnalogs; ++c) {
            const int v = int(std::lround(30000.0 * std::sin(2 * M_PI * 50.0 * s / kRate + c * 0.7)));
            block += char(v & 0xFF);
            block += char((v >> 8) & 0xFF);
        }
        QByteArray status(recordSize - 2 * kAnalogs, '\0');
        for (int d = 0; d < kDigitals; ++d) {
            if (s >= samples / 4 + d * 10 && s < samples / 2)
                status[d / 8] = char(uchar(status[d / 8]) | (1u << (d % 8)));
        }
        block += status;
        if (block.size() >= (4 << 20)) {
            if (file.write(block) != block.size())
                return false;
            block.clear();
        }
    }
    return file.write(block) == block.size();
}

// The whole file into a buffer of its size, in 4 MB blocks.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray data(int(qMin<qint64>(file.size(), 0x7fff0000)), Qt::Uninitialized);
    qint64 got = 0;
    while (got < data.size()) {
        const qint64 n = file.read(data.data() + got, qMin<qint64>(4 << 20, data.size() - got));
        if (n <= 0)
            break;
        got += n;
    }
    data.resize(int(got));
    return data;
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
    env->m_baseCompute = false;
    env->m_isEndStamp = true;

    // Named by its start time, so ReadDatSelected takes it too.
    const QString path = folder + "1700000000";
    if (!WriteData(path, samples)) {
        std::printf("could not write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("each figure is the fastest of %d runs\n", kRuns);
    std::printf("record: %d analogue + %d status channels, %.0f Hz, %d samples, headerless file %.1f MB\n",
                kAnalogs, kDigitals, kRate, samples, QFileInfo(path).size() / 1e6);

    QByteArray bytes;
    const double readMs = TimeMs([&] { bytes = QByteArray(); bytes = ReadBytes(path); });
    std::printf("read the bytes                     %9.1f ms\n", readMs);
    // Pure file reading: the whole file through one reused 4 MB block.
    const double streamReadMs = TimeMs([&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        QByteArray block(4 << 20, Qt::Uninitialized);
        while (file.read(block.data(), block.size()) > 0) {
        }
    });
    std::printf("stream the bytes (4 MB block)      %9.1f ms\n", streamReadMs);

    double streamMs = 0.0;
    {
        CComtradeFile rec;
        SetUpRecord(rec, samples);
        rec.m_datPath = path;
        bool ok = false;
        streamMs = TimeMs([&] { ok = rec.ReadBinaryDatStream(); });
        std::printf("ReadBinaryDatStream                %9.1f ms  (%.2fx reading the bytes) %s\n", streamMs,
                    streamMs / readMs, ok ? "" : qPrintable(rec.m_lastError));
    }

    QList<int> allAnalogs;
    QList<int> allDigitals;
    for (int c = 1; c <= kAnalogs; ++c)
        allAnalogs << c;
    for (int d = 1; d <= kDigitals; ++d)
        allDigitals << d;
    const QList<int> fewAnalogs{3, 1, 17};
    const QList<int> fewDigitals{2, 40};
    int analogTotal = kAnalogs;
    int digitalTotal = kDigitals;
    for (bool every : {true, false}) {
        CComtradeFile rec;
        SetUpRecord(rec, samples);
        bool ok = false;
        const double ms = TimeMs([&] {
            ok = rec.ReadDatSelected(path, &analogTotal, &digitalTotal, every ? allAnalogs : fewAnalogs,
                                     every ? allDigitals : fewDigitals);
        });
        std::printf("ReadDatSelected, %s      %9.1f ms  (%.2fx) %s\n", every ? "every channel" : "five channels", ms,
                    ms / readMs, ok ? "" : qPrintable(rec.m_lastError));
    }
    {
        CComtradeFile rec;
        SetUpRecord(rec, samples);
        bool ok = false;
        const double ms = TimeMs([&] {
            ok = rec.ReadDatFromBuffer(bytes.constData(), bytes.size(), &analogTotal, &digitalTotal, allAnalogs,
                                       allDigitals);
        });
        std::printf("ReadDatFromBuffer, every channel   %9.1f ms  (%.2fx) %s\n", ms, ms / readMs,
                    ok ? "" : "failed");
    }
    std::printf("goal ReadBinaryDatStream <= 3x reading the bytes: %s (%.2fx; %.2fx the streaming read)\n",
                streamMs <= 3 * readMs ? "met" : "NOT met", streamMs / readMs, streamMs / streamReadMs);
    QFile::remove(path);
    return 0;
}
