// Speed of the headerless binary readers on the large record of the record
// I/O benchmark: 64 analogue and 64 status channels, 10 kHz, 1,000,000
// samples, as headerless records (136 bytes each, about 136 MB). Times, each
// run in a fresh process with a fresh record (see benchprocess.h), the
// median of several runs: reading the file's bytes into a fresh and into a
// warmed buffer, ReadBinaryDatStream, ReadDatSelected of every channel and
// of a few, and ReadDatFromBuffer (the bytes read before the clock starts).
//
//   bench_headerless [folder] [samples] [runs]
//
// Goal: ReadBinaryDatStream within 3x of reading the bytes into a fresh
// buffer.

#include "benchprocess.h"
#include "ccomtradefile.h"
#include "cwavetoolenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int kAnalogs = 64;
constexpr int kDigitals = 64;
constexpr double kRate = 10000.0;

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

const QList<int> kFewAnalogs{3, 1, 17};
const QList<int> kFewDigitals{2, 40};

QList<int> Numbers(int count)
{
    QList<int> out;
    for (int c = 1; c <= count; ++c)
        out << c;
    return out;
}

// One reader on a fresh record: "stream", "selected-all", "selected-few" or
// "buffer".
int ChildRead(const QString& op, const QString& path, int samples)
{
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_extensive = false;
    env->m_baseCompute = false;
    env->m_isEndStamp = true;
    std::unique_ptr<CComtradeFile> rec;
    QByteArray bytes;
    int analogTotal = kAnalogs;
    int digitalTotal = kDigitals;
    const bool every = op != QLatin1String("selected-few");
    return BenchProcess::ReportChild(
        [&] {
            rec = std::make_unique<CComtradeFile>();
            SetUpRecord(*rec, samples);
            rec->m_datPath = path;
            if (op == QLatin1String("buffer")) {
                bytes.resize(int(QFile(path).size()));
                return BenchProcess::ReadInto(path, bytes.data(), bytes.size());
            }
            return true;
        },
        [&](double&) {
            if (op == QLatin1String("stream"))
                return rec->ReadBinaryDatStream();
            if (op == QLatin1String("buffer"))
                return rec->ReadDatFromBuffer(bytes.constData(), bytes.size(), &analogTotal, &digitalTotal,
                                              Numbers(kAnalogs), Numbers(kDigitals));
            return rec->ReadDatSelected(path, &analogTotal, &digitalTotal,
                                        every ? Numbers(kAnalogs) : kFewAnalogs,
                                        every ? Numbers(kDigitals) : kFewDigitals);
        });
}

void PrintFigures(const char* what, const BenchProcess::Figures& f, double readMs)
{
    std::printf("%-36s %9.1f ms  (%d runs, %.1f .. %.1f)", what, f.ms, f.runs, f.minMs, f.maxMs);
    if (readMs > 0.0)
        std::printf("  %.2fx the fresh read", f.ms / readMs);
    std::printf("  peak %.1f MB, added %.1f MB\n", f.peakMb, f.addedMb());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (BenchProcess::IsChild(argc, argv)) {
        const QString op = QString::fromLocal8Bit(argv[2]);
        const QString path = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
        if (op == QLatin1String("read-fresh") || op == QLatin1String("read-warm"))
            return BenchProcess::ChildReadBytes(path, op == QLatin1String("read-warm"));
        return ChildRead(op, path, argc > 4 ? QString::fromLocal8Bit(argv[4]).toInt() : 0);
    }
    QTemporaryDir temp;
    const QString folder = (argc > 1 ? QDir(QString::fromLocal8Bit(argv[1])).absolutePath() : temp.path()) + "/";
    const int samples = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000000;
    const int runs = argc > 3 ? std::max(1, QString::fromLocal8Bit(argv[3]).toInt()) : 5;

    // Named by its start time, so ReadDatSelected takes it too.
    const QString path = folder + "1700000000";
    if (!WriteData(path, samples)) {
        std::printf("could not write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("every figure: the median of %d fresh processes (fastest .. slowest in brackets)\n", runs);
    std::printf("record: %d analogue + %d status channels, %.0f Hz, %d samples, headerless file %.1f MB\n",
                kAnalogs, kDigitals, kRate, samples, QFileInfo(path).size() / 1e6);

    const QString count = QString::number(samples);
    const BenchProcess::Figures fresh = BenchProcess::Measure({QStringLiteral("read-fresh"), path}, runs);
    const BenchProcess::Figures warm = BenchProcess::Measure({QStringLiteral("read-warm"), path}, runs);
    PrintFigures("read the bytes into a fresh buffer", fresh, 0.0);
    PrintFigures("read the bytes into a warmed buffer", warm, 0.0);
    const BenchProcess::Figures stream = BenchProcess::Measure({QStringLiteral("stream"), path, count}, runs);
    PrintFigures("ReadBinaryDatStream", stream, fresh.ms);
    PrintFigures("ReadDatSelected, every channel",
                 BenchProcess::Measure({QStringLiteral("selected-all"), path, count}, runs), fresh.ms);
    PrintFigures("ReadDatSelected, five channels",
                 BenchProcess::Measure({QStringLiteral("selected-few"), path, count}, runs), fresh.ms);
    PrintFigures("ReadDatFromBuffer, every channel",
                 BenchProcess::Measure({QStringLiteral("buffer"), path, count}, runs), fresh.ms);
    // Met only on runs that succeeded: without any the medians are 0.
    const bool met = stream.runs > 0 && fresh.runs > 0 && stream.ms <= 3 * fresh.ms;
    std::printf("goal ReadBinaryDatStream <= 3x reading the bytes (fresh buffer): %s (%.2fx; %.2fx the warmed read)%s\n",
                met ? "met" : "NOT met", stream.ms / fresh.ms, stream.ms / warm.ms,
                stream.runs > 0 && fresh.runs > 0 ? "" : " no run succeeded");
    QFile::remove(path);
    return 0;
}
