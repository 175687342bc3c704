#include <QtTest>

#include <functional>
#include <limits>

#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "ccomtradefile.h"
#include "cwavetoolenv.h"
#include "datparse.h"
#include "quilltest.h"

// Reading a record set whatever its line ends and end-of-file mark, within
// the memory a record may take, and with a reason for every refusal; the
// recorder id kept through Save As.
class TestRecordReading : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readingCases_data();
    void readingCases();
    void everyRefusalSaysWhy_data();
    void everyRefusalSaysWhy();
    void recorderIdKept();
    void heldBytesCountSharedSeriesOnce_data();
    void heldBytesCountSharedSeriesOnce();
    void memoryBudget_data();
    void memoryBudget();
    void processLimitRefusesRecord();
    void allocationFailureRefusesRecord_data();
    void allocationFailureRefusesRecord();

private:
    QScopedPointer<QuillTest::WorkDir> m_dir;
};

namespace {

// The fixture record: two analogue and up to two status channels, four
// samples. Its last field is the last status state (a trip, 1), or with no
// status channels the last current (-46).
const int kAnalog[2][4] = {{5, -3, 100, 9}, {7, 12, -100, -46}};
const int kStatus[2][4] = {{0, 1, 0, 1}, {0, 0, 1, 1}};
const int kSamples = 4;

// Lines joined by eol; end follows the last line in place of its eol.
QByteArray Join(const QList<QByteArray>& lines, const QByteArray& eol, const QByteArray& end)
{
    QByteArray out;
    for (int i = 0; i < lines.size(); ++i)
        out += lines.at(i) + (i + 1 < lines.size() ? eol : end);
    return out;
}

// The configuration of the fixture with the given rate line and file type;
// the time multiplier 2 is its last field.
QByteArray CfgText(int digitals, const QByteArray& rateLine = "1000,4", const QByteArray& type = "ASCII",
                   const QByteArray& eol = "\n", const QByteArray& end = "\n")
{
    QList<QByteArray> lines;
    lines << "ST,7,1999" << QByteArray::number(2 + digitals) + ",2A," + QByteArray::number(digitals) + "D"
          << "1,Ia,A,L1,A,0.1,0,0,-32767,32767,600,5,S"
          << "2,Ib,B,L1,A,0.1,0,0,-32767,32767,600,5,S";
    const char* names[2] = {"Start", "Trip"};
    for (int d = 0; d < digitals; ++d)
        lines << QByteArray::number(d + 1) + "," + names[d] + ",,,0";
    lines << "50" << "1" << rateLine << "01/02/20,10:00:00.000" << "01/02/20,10:00:00.000" << type << "2";
    return Join(lines, eol, end);
}

QByteArray DatText(int digitals, const QByteArray& eol = "\n", const QByteArray& end = "\n")
{
    QList<QByteArray> lines;
    for (int s = 0; s < kSamples; ++s) {
        QByteArray line = QByteArray::number(s + 1) + "," + QByteArray::number(s * 1000);
        for (int c = 0; c < 2; ++c)
            line += "," + QByteArray::number(kAnalog[c][s]);
        for (int d = 0; d < digitals; ++d)
            line += "," + QByteArray::number(kStatus[d][s]);
        lines << line;
    }
    return Join(lines, eol, end);
}

// Headerless binary records of zeros.
QByteArray Headerless(int analogs, int digitals, int records)
{
    return QByteArray(int(HeaderlessRecordSize(analogs, digitals)) * records, '\0');
}

// What a record holds per sample, summed from its arrays.
qint64 HeldBytes(const CComtradeFile& rec)
{
    qint64 bytes = 0;
    // Series that share one vector (the zero series) are held once.
    QSet<const double*> seen;
    for (const CAnaChannel& ch : rec.m_analogs) {
        bytes += qint64(ch.m_raw.size()) * qint64(sizeof(int)) + (ch.m_valid.size() + 7) / 8;
        const QVector<double>* all[] = {&ch.m_re, &ch.m_im, &ch.m_rms, &ch.m_angle, &ch.m_extra};
        for (const QVector<double>* series : all) {
            if (!series->isEmpty() && !seen.contains(series->constData())) {
                seen.insert(series->constData());
                bytes += qint64(series->size()) * qint64(sizeof(double));
            }
        }
    }
    for (const CDgtChannel& ch : rec.m_digitals)
        bytes += ch.m_values.size();
    bytes += (qint64(rec.m_sampleStamps.size()) + rec.m_sampleTimes.size()) * qint64(sizeof(qint64));
    return bytes;
}

// A record set up in code, as the headerless readers expect it after a
// configuration was read.
void SetUpRecord(CComtradeFile& rec, int analogs, int digitals, const QVector<int>& counts)
{
    for (int c = 1; c <= analogs; ++c) {
        CAnaChannel ch;
        ch.m_index = c;
        rec.m_analogs << ch;
    }
    for (int d = 1; d <= digitals; ++d) {
        CDgtChannel ch;
        ch.m_index = d;
        rec.m_digitals << ch;
    }
    rec.m_analogCount = analogs;
    rec.m_digitalCount = digitals;
    rec.m_totalChannels = analogs + digitals;
    rec.m_rateCount = counts.size();
    rec.m_sampleRates = QVector<double>(counts.size(), 1000.0);
    rec.m_sampleCounts = counts;
    rec.m_cfgPath = QStringLiteral("read.cfg");
}

// One refusing call of a loader, in the test's folder (ending with "/").
using Loader = std::function<bool(CComtradeFile&, const QString& folder)>;

QString Write(const QString& folder, const QString& name, const QByteArray& bytes)
{
    QFile file(folder + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(folder + name));
    return folder + name;
}

// OpenFile of rec.DAT beside a configuration (none for an empty QByteArray
// with noCfg) and a data file.
Loader Open(const QByteArray& cfg, const QByteArray& dat, bool noCfg = false)
{
    return [=](CComtradeFile& rec, const QString& folder) {
        if (!noCfg)
            Write(folder, QStringLiteral("rec.CFG"), cfg);
        Write(folder, QStringLiteral("rec.DAT"), dat);
        return rec.OpenFile(folder, QStringLiteral("rec.DAT"));
    };
}

// A reader run on a record set up in code, with the given files written.
Loader OnRecord(int analogs, int digitals, const QVector<int>& counts,
                std::function<bool(CComtradeFile&, const QString&)> read)
{
    return [=](CComtradeFile& rec, const QString& folder) {
        SetUpRecord(rec, analogs, digitals, counts);
        return read(rec, folder);
    };
}

// Memory for at most this many bytes of samples while the loader runs.
Loader WithLimit(qint64 bytes, Loader loader)
{
    return [=](CComtradeFile& rec, const QString& folder) {
        SetRecordMemoryLimit(bytes);
        const bool ok = loader(rec, folder);
        SetRecordMemoryLimit(0);
        return ok;
    };
}

} // namespace

Q_DECLARE_METATYPE(Loader)

void TestRecordReading::init()
{
    m_dir.reset(new QuillTest::WorkDir);
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_dateOption = 0;
    env->m_extensive = false;
    env->m_baseCompute = false;
    SetRecordMemoryLimit(0);
}

void TestRecordReading::cleanup()
{
    SetRecordMemoryLimit(0);
    CWaveToolEnv::GetInstance()->m_extensive = false;
    CWaveToolEnv::GetInstance()->m_baseCompute = false;
}

void TestRecordReading::readingCases_data()
{
    QTest::addColumn<QByteArray>("cfg");
    QTest::addColumn<QByteArray>("dat");
    QTest::addColumn<int>("digitals");
    QTest::addColumn<bool>("extensive");
    QTest::addColumn<int>("unfoldedLimit"); // memory limit: -1 none, else the unfolded record's bytes plus this
    QTest::addColumn<QString>("error");     // empty: the record opens with the fixture's values

    const QString none;
    // Line ends: LF, CR LF and a lone CR read alike.
    QTest::newRow("LF") << CfgText(2) << DatText(2) << 2 << false << -1 << none;
    QTest::newRow("CR LF") << CfgText(2, "1000,4", "ASCII", "\r\n", "\r\n") << DatText(2, "\r\n", "\r\n") << 2
                           << false << -1 << none;
    QTest::newRow("CR only") << CfgText(2, "1000,4", "ASCII", "\r", "\r") << DatText(2, "\r", "\r") << 2 << false
                             << -1 << none;
    // The DOS end-of-file mark: the field before it keeps its value.
    QTest::newRow("SUB instead of the last LF, status last")
        << CfgText(2, "1000,4", "ASCII", "\n", "\x1a") << DatText(2, "\n", "\x1a") << 2 << false << -1 << none;
    QTest::newRow("SUB instead of the last LF, current last")
        << CfgText(0, "1000,4", "ASCII", "\n", "\x1a") << DatText(0, "\n", "\x1a") << 0 << false << -1 << none;
    QTest::newRow("SUB after the last LF") << CfgText(2, "1000,4", "ASCII", "\n", "\n\x1a")
                                           << DatText(2, "\n", "\n\x1a") << 2 << false << -1 << none;
    QTest::newRow("CR only, SUB at the end") << CfgText(2, "1000,4", "ASCII", "\r", "\x1a")
                                             << DatText(2, "\r", "\r\x1a") << 2 << false << -1 << none;

    // Refused, with the line and what is wrong with it: the rate is line 9,
    // the file type line 12 (station, counts, 2 + 2 channels, frequency,
    // rate count before them).
    const QString line = QStringLiteral("Configuration file {cfg}, line %1: ");
    QTest::newRow("rate nan") << CfgText(2, "nan,4") << DatText(2) << 2 << false << -1
                              << line.arg(9) + "Sampling Rate Error";
    QTest::newRow("rate inf") << CfgText(2, "inf,4") << DatText(2) << 2 << false << -1
                              << line.arg(9) + "Sampling Rate Error";
    QTest::newRow("FLOAT32") << CfgText(2, "1000,4", "FLOAT32") << DatText(2) << 2 << false << -1
                             << line.arg(12) + "unsupported data file type FLOAT32";
    QTest::newRow("BINARY32") << CfgText(2, "1000,4", "BINARY32") << DatText(2) << 2 << false << -1
                              << line.arg(12) + "unsupported data file type BINARY32";

    // A 50 Hz record unfolds to twelve points a cycle. With memory for one
    // byte less than the unfolded record it is refused; with just enough it
    // opens; without the unfolding the same limit is ample.
    const QByteArray lowRate = CfgText(2, "50,4");
    const QString tooLarge = QStringLiteral("The record is too large to be held in memory");
    QTest::newRow("unfolding beyond memory") << lowRate << DatText(2) << 2 << true << -1 << tooLarge;
    QTest::newRow("unfolding within memory") << lowRate << DatText(2) << 2 << true << 0 << none;
    QTest::newRow("same limit, no unfolding") << lowRate << DatText(2) << 2 << false << -1 << none;
}

void TestRecordReading::readingCases()
{
    QFETCH(QByteArray, cfg);
    QFETCH(QByteArray, dat);
    QFETCH(int, digitals);
    QFETCH(bool, extensive);
    QFETCH(int, unfoldedLimit);
    QFETCH(QString, error);

    // A 50 Hz segment of n samples, the last of the record, unfolds to
    // 12 * (n - 1) + 1 points; every sample of the fixture's rate line
    // 50,4 included, the unfolded record has 37.
    const int unfolded = 12 * (kSamples - 1) + 1;
    const bool lowRate = cfg.contains("50,4");
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_extensive = extensive;
    env->m_baseCompute = true;
    if (lowRate)
        SetRecordMemoryLimit(RecordHeldBytes(unfolded, 2, digitals) + unfoldedLimit);

    const QString folder = m_dir->path() + QLatin1Char('/');
    m_dir->write(QStringLiteral("rec.CFG"), cfg);
    m_dir->write(QStringLiteral("rec.DAT"), dat);
    CComtradeFile rec;
    const bool opened = rec.OpenFile(folder, QStringLiteral("rec.DAT"));
    error.replace("{cfg}", folder + QStringLiteral("rec.CFG"));
    QCOMPARE(rec.m_lastError, error);
    QCOMPARE(opened, error.isEmpty());
    if (!opened) {
        // A refused open leaves the record cleared.
        QCOMPARE(rec.m_analogs.size(), 0);
        QVERIFY(rec.m_sampleStamps.isEmpty());
        return;
    }

    if (lowRate) {
        QCOMPARE(rec.TotalSamples(), extensive ? unfolded : kSamples);
        // What the record holds once opened and prepared (its peak: the
        // unfolded samples with their phasor series) stays in the limit.
        QVERIFY2(HeldBytes(rec) <= RecordMemoryLimit(),
                 qPrintable(QStringLiteral("%1 > %2").arg(HeldBytes(rec)).arg(RecordMemoryLimit())));
        QCOMPARE(rec.m_analogs.at(0).m_rms.size(), rec.m_analogs.at(0).m_raw.size());
        if (extensive)
            return;
    }
    QCOMPARE(rec.m_analogs.size(), 2);
    QCOMPARE(rec.m_digitals.size(), digitals);
    QCOMPARE(rec.TotalSamples(), kSamples);
    for (int s = 0; s < kSamples; ++s) {
        for (int c = 0; c < 2; ++c)
            QCOMPARE(rec.m_analogs.at(c).m_raw.at(s), kAnalog[c][s]);
        for (int d = 0; d < digitals; ++d)
            QCOMPARE(int(rec.m_digitals.at(d).m_values.at(s)), kStatus[d][s]);
    }
    QCOMPARE(rec.m_analogs.at(1).m_name, QStringLiteral("Ib"));
    QCOMPARE(rec.m_timeMult, 2.0);
    // 01/02/20 in a 1999 record: 1 February.
    QCOMPARE(rec.m_firstSampleTime, QDateTime(QDate(2020, 2, 1), QTime(10, 0), Qt::UTC));
}

void TestRecordReading::everyRefusalSaysWhy_data()
{
    QTest::addColumn<Loader>("loader");
    const QByteArray dat = DatText(2);
    const QByteArray head = "S,1\n2,1A,1D\n1,Ia,,,A,1,0,0,-9,9,1,1,S\n1,T,,,0\n";
    const QByteArray dates = "01/02/20,10:00:00.000\n01/02/20,10:00:00.000\n";
    auto cfgWithRates = [&](const QByteArray& rates, const QByteArray& type = "ASCII") {
        return head + "50\n" + rates + dates + type + "\n";
    };
    const QByteArray oneSample = "1,0,5,1\n";
    const QByteArray twoSamples = "1,0,5,1\n2,1000,6,0\n";

    // The configuration reader.
    QTest::newRow("cfg cannot be opened") << Open(QByteArray(), dat, true);
    QTest::newRow("cfg empty") << Open(QByteArray(), dat);
    QTest::newRow("cfg station without recorder id") << Open("S\n2,1A,1D\n", dat);
    QTest::newRow("cfg ends after the station") << Open("S,1\n", dat);
    QTest::newRow("cfg channel counts not adding up") << Open("S,1\n3,1A,1D\n", dat);
    QTest::newRow("cfg too many channels") << Open("S,1\n2049,2049A,0D\n", dat);
    QTest::newRow("cfg ends in analogue lines") << Open("S,1\n2,2A,0D\n1,a\n", dat);
    QTest::newRow("cfg ends in status lines") << Open("S,1\n2,0A,2D\n1,a\n", dat);
    QTest::newRow("cfg ends before the frequency") << Open(head, dat);
    QTest::newRow("cfg ends before the rate count") << Open(head + "50\n", dat);
    QTest::newRow("cfg over 10000 rates") << Open(head + "50\n10001\n", dat);
    QTest::newRow("cfg ends in rate lines") << Open(head + "50\n2\n1000,2\n", dat);
    QTest::newRow("cfg rate 0") << Open(cfgWithRates("1\n0,2\n"), dat);
    QTest::newRow("cfg end sample beyond int") << Open(cfgWithRates("1\n1000,2147483648\n"), dat);
    QTest::newRow("cfg ends before the stamp line") << Open(head + "50\n0\n", dat);
    QTest::newRow("cfg stamp line without count") << Open(cfgWithRates("0\n1000\n"), dat);
    QTest::newRow("cfg stamp count beyond int") << Open(cfgWithRates("0\n0,2147483648\n"), dat);
    QTest::newRow("cfg end samples going down") << Open(cfgWithRates("2\n1000,5\n1000,2\n"), dat);
    QTest::newRow("cfg ends before the first date") << Open(head + "50\n1\n1000,2\n", dat);
    QTest::newRow("cfg ends before the trigger") << Open(head + "50\n1\n1000,2\n01/02/20,10:00:00.000\n", dat);
    QTest::newRow("cfg ends before the file type") << Open(head + "50\n1\n1000,2\n" + dates, dat);
    QTest::newRow("cfg FLOAT32") << Open(cfgWithRates("1\n1000,2\n", "FLOAT32"), dat);
    QTest::newRow("cfg unknown type") << Open(cfgWithRates("1\n1000,2\n", "TEXT"), dat);

    // The data reader by sampling rates.
    QTest::newRow("dat count below 0") << OnRecord(1, 1, {-1}, [](CComtradeFile& rec, const QString&) {
        return rec.ReadDatFile();
    });
    QTest::newRow("dat total beyond int") << OnRecord(1, 1, {std::numeric_limits<int>::max(), 1},
                                                      [](CComtradeFile& rec, const QString&) {
                                                          return rec.ReadDatFile();
                                                      });
    QTest::newRow("dat no samples") << Open(cfgWithRates("1\n1000,0\n"), twoSamples);
    QTest::newRow("dat no channels") << Open("S,1\n0,0A,0D\n50\n1\n1000,2\n" + dates + "ASCII\n", "1,0\n2,0\n");
    QTest::newRow("dat cannot be opened") << OnRecord(1, 1, {2}, [](CComtradeFile& rec, const QString& folder) {
        rec.m_datPath = folder + QStringLiteral("none.DAT");
        return rec.ReadDatFile();
    });
    QTest::newRow("dat shorter than its samples") << Open(cfgWithRates("1\n1000,3\n"), twoSamples);
    QTest::newRow("dat bad line in a long file")
        << Open(cfgWithRates("1\n1000,2\n"), "1,0,5,1\n2,1000,6,0,7,7,7,7,7,7,7,7\n");
    QTest::newRow("dat beyond memory") << WithLimit(64, Open(cfgWithRates("1\n1000,2\n"), twoSamples));

    // The data reader by time stamps.
    QTest::newRow("stamps no samples") << Open(cfgWithRates("0\n0,0\n"), twoSamples);
    QTest::newRow("stamps cannot be opened") << OnRecord(1, 1, {}, [](CComtradeFile& rec, const QString& folder) {
        rec.m_stampSampleCount = 2;
        rec.m_datPath = folder + QStringLiteral("none.DAT");
        return rec.ReadDatFileByTimestamps();
    });
    QTest::newRow("stamps shorter than its samples") << Open(cfgWithRates("0\n0,3\n"), twoSamples);
    QTest::newRow("stamps bad line in a long file")
        << Open(cfgWithRates("0\n0,2\n"), "1,0,5,1,7,7,7,7,7,7,7,7,7,7,7\n2,1000\n");
    QTest::newRow("stamps beyond memory") << WithLimit(64, Open(cfgWithRates("0\n0,2\n"), twoSamples));
    QTest::newRow("stamps without an interval") << Open(cfgWithRates("0\n0,1\n"), oneSample);

    // The open itself.
    QTest::newRow("open without a file name") << Loader([](CComtradeFile& rec, const QString& folder) {
        return rec.OpenFile(folder, QString());
    });
    QTest::newRow("open in a missing folder") << Loader([](CComtradeFile& rec, const QString& folder) {
        return rec.OpenFile(folder + QStringLiteral("none/"), QStringLiteral("rec.DAT"));
    });
    const QByteArray lowRate = cfgWithRates("1\n50,2\n");
    // The read record fits; twelve points a cycle do not.
    const qint64 readOnly = RecordHeldBytes(2, 1, 1);
    auto unfolding = [](Loader loader) {
        return Loader([loader](CComtradeFile& rec, const QString& folder) {
            CWaveToolEnv::GetInstance()->m_extensive = true;
            return loader(rec, folder);
        });
    };
    QTest::newRow("open unfolding beyond memory") << WithLimit(readOnly, unfolding(Open(lowRate, twoSamples)));

    // The other loaders.
    QTest::newRow("by params without a path") << Loader([](CComtradeFile& rec, const QString&) {
        return rec.OpenByParams({ParamItem{QStringLiteral("filename"), QStringLiteral("rec.DAT"), QString()}});
    });
    QTest::newRow("save by params, unknown type") << Loader([](CComtradeFile& rec, const QString& folder) {
        return rec.SaveByParams({ParamItem{QStringLiteral("path"), folder, QString()},
                                 ParamItem{QStringLiteral("filename"), QStringLiteral("x.dat"), QString()},
                                 ParamItem{QStringLiteral("filetype"), QStringLiteral("CSV"), QString()}});
    });
    QTest::newRow("save by params without a name") << Loader([](CComtradeFile& rec, const QString& folder) {
        return rec.SaveByParams({ParamItem{QStringLiteral("path"), folder, QString()},
                                 ParamItem{QStringLiteral("filetype"), QStringLiteral("ASCII"), QString()}});
    });
    QTest::newRow("set cfg path, unreadable") << Loader([](CComtradeFile& rec, const QString& folder) {
        return rec.SetCfgPath(folder + QStringLiteral("none.CFG"));
    });

    auto stream = [](const QByteArray& bytes) {
        return [bytes](CComtradeFile& rec, const QString& folder) {
            rec.m_datPath = Write(folder, QStringLiteral("rec.dat"), bytes);
            return rec.ReadBinaryDatStream();
        };
    };
    QTest::newRow("binary stream no channels") << OnRecord(0, 0, {4}, stream(Headerless(1, 1, 4)));
    QTest::newRow("binary stream no samples") << OnRecord(1, 1, {0}, stream(Headerless(1, 1, 4)));
    QTest::newRow("binary stream count below 0") << OnRecord(1, 1, {3, -1}, stream(Headerless(1, 1, 4)));
    QTest::newRow("binary stream counts beyond the lists")
        << OnRecord(1, 1, {4}, [stream](CComtradeFile& rec, const QString& folder) {
               rec.m_analogCount = 2;
               return stream(Headerless(2, 1, 4))(rec, folder);
           });
    QTest::newRow("binary stream cannot be opened")
        << OnRecord(1, 1, {4}, [](CComtradeFile& rec, const QString& folder) {
               rec.m_datPath = folder + QStringLiteral("none.dat");
               return rec.ReadBinaryDatStream();
           });
    QTest::newRow("binary stream short file") << OnRecord(1, 1, {4}, stream(Headerless(1, 1, 3)));
    QTest::newRow("binary stream beyond memory") << WithLimit(64, OnRecord(1, 1, {4}, stream(Headerless(1, 1, 4))));

    auto selected = [](const QByteArray& bytes, int analogTotal, QList<int> positions) {
        return [=](CComtradeFile& rec, const QString& folder) {
            int a = analogTotal;
            int d = 16;
            const QString path = bytes.isNull() ? folder + QStringLiteral("28800")
                                                : Write(folder, QStringLiteral("28800"), bytes);
            return rec.ReadDatSelected(path, &a, &d, positions, {1});
        };
    };
    QTest::newRow("selected without a configuration")
        << OnRecord(1, 1, {4}, [selected](CComtradeFile& rec, const QString& folder) {
               rec.m_cfgPath.clear();
               return selected(Headerless(2, 16, 4), 2, {1})(rec, folder);
           });
    QTest::newRow("selected no samples") << OnRecord(1, 1, {0}, selected(Headerless(2, 16, 4), 2, {1}));
    QTest::newRow("selected position past the total") << OnRecord(1, 1, {4}, selected(Headerless(2, 16, 4), 2, {3}));
    QTest::newRow("selected cannot be opened") << OnRecord(1, 1, {4}, selected(QByteArray(), 2, {1}));
    QTest::newRow("selected short file") << OnRecord(1, 1, {4}, selected(Headerless(2, 16, 3), 2, {1}));
    QTest::newRow("selected beyond memory")
        << WithLimit(64, OnRecord(1, 1, {4}, selected(Headerless(2, 16, 4), 2, {1})));

    auto buffer = [](int bytes, QList<int> positions) {
        return [=](CComtradeFile& rec, const QString&) {
            const QByteArray data = Headerless(2, 16, 40);
            int a = 2;
            int d = 16;
            return rec.ReadDatFromBuffer(data.constData(), bytes, &a, &d, positions, {1});
        };
    };
    QTest::newRow("buffer without a configuration")
        << OnRecord(1, 1, {4}, [buffer](CComtradeFile& rec, const QString& folder) {
               rec.m_cfgPath.clear();
               return buffer(160, {1})(rec, folder);
           });
    QTest::newRow("buffer no samples") << OnRecord(1, 1, {0}, buffer(160, {1}));
    QTest::newRow("buffer position past the total") << OnRecord(1, 1, {4}, buffer(160, {3}));
    QTest::newRow("buffer too short") << OnRecord(1, 1, {4}, buffer(143, {1}));
    QTest::newRow("buffer beyond memory") << WithLimit(64, OnRecord(1, 1, {4}, buffer(160, {1})));

    QTest::newRow("time-named without a configuration") << Loader([](CComtradeFile& rec, const QString& folder) {
        return rec.OpenTimeNamedDat(Write(folder, QStringLiteral("115200"), Headerless(1, 1, 4)));
    });
    const QByteArray headerlessCfg = cfgWithRates("1\n1000,4\n");
    QTest::newRow("time-named short file") << Loader([=](CComtradeFile& rec, const QString& folder) {
        return rec.OpenCfgAndTimeNamedDat(Write(folder, QStringLiteral("115200"), Headerless(1, 1, 3)),
                                          Write(folder, QStringLiteral("rec.CFG"), headerlessCfg));
    });
    QTest::newRow("time-named unfolding beyond memory")
        << WithLimit(readOnly, unfolding([=](CComtradeFile& rec, const QString& folder) {
               return rec.OpenCfgAndTimeNamedDat(Write(folder, QStringLiteral("115200"), Headerless(1, 1, 2)),
                                                 Write(folder, QStringLiteral("rec.CFG"), lowRate));
           }));
    QTest::newRow("cfg and time-named, configuration fails") << Loader([](CComtradeFile& rec, const QString& folder) {
        return rec.OpenCfgAndTimeNamedDat(Write(folder, QStringLiteral("115200"), Headerless(1, 1, 4)),
                                          Write(folder, QStringLiteral("rec.CFG"), "S,1\n"));
    });

    auto variant = [](const QByteArray& cfg, const QByteArray& bytes, const QString& name) {
        return Loader([=](CComtradeFile& rec, const QString& folder) {
            Write(folder, QStringLiteral("rec.cfg"), cfg);
            Write(folder, QStringLiteral("rec.dat"), bytes);
            return rec.OpenFileVariant(folder, name, folder, QStringLiteral("rec.cfg"));
        });
    };
    QTest::newRow("variant without a name") << variant(headerlessCfg, Headerless(1, 1, 4), QString());
    QTest::newRow("variant configuration fails") << variant("S,1\n", Headerless(1, 1, 4), QStringLiteral("rec.dat"));
    QTest::newRow("variant data fails") << variant(headerlessCfg, Headerless(1, 1, 3), QStringLiteral("rec.dat"));
    QTest::newRow("variant unfolding beyond memory")
        << WithLimit(readOnly, unfolding(variant(lowRate, Headerless(1, 1, 2), QStringLiteral("rec.dat"))));
}

void TestRecordReading::everyRefusalSaysWhy()
{
    QFETCH(Loader, loader);
    CComtradeFile rec;
    rec.m_lastError.clear();
    QVERIFY(!loader(rec, m_dir->path() + QLatin1Char('/')));
    QVERIFY2(!rec.m_lastError.trimmed().isEmpty(), "refused without a reason");
}

void TestRecordReading::recorderIdKept()
{
    // The 1999 layout allows any text as the recorder id.
    const QByteArray cfg = "ST,REC1,1999\n2,1A,1D\n1,Ia,A,,A,1,0,0,-9,9,1,1,S\n1,T,,,0\n50\n1\n1000,2\n"
                           "01/02/20,10:00:00.000\n01/02/20,10:00:00.000\nASCII\n1\n";
    m_dir->write(QStringLiteral("rec.CFG"), cfg);
    m_dir->write(QStringLiteral("rec.DAT"), "1,0,5,1\n2,1000,6,0\n");
    const QString folder = m_dir->path() + QLatin1Char('/');
    CComtradeFile rec;
    QVERIFY2(rec.OpenFile(folder, QStringLiteral("rec.DAT")), qPrintable(rec.m_lastError));
    QCOMPARE(rec.m_recDevId, 0); // the number, for its callers
    QVERIFY(rec.SaveAs(folder, QStringLiteral("copy.DAT")));

    QFile written(folder + QStringLiteral("copy.CFG"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readLine(), QByteArray("ST,REC1,1999\n"));
    written.close();

    CComtradeFile back;
    QVERIFY2(back.OpenFile(folder, QStringLiteral("copy.DAT")), qPrintable(back.m_lastError));
    QCOMPARE(back.m_recDevIdText, QStringLiteral("REC1"));

    // A record of our own (no text read) writes its number; so does a
    // window's copy whose number was changed.
    CComtradeFile fresh;
    fresh = back;
    fresh.m_recDevId = 42;
    QVERIFY(fresh.SaveAs(folder, QStringLiteral("renumbered.DAT")));
    QFile renumbered(folder + QStringLiteral("renumbered.CFG"));
    QVERIFY(renumbered.open(QIODevice::ReadOnly));
    QCOMPARE(renumbered.readLine(), QByteArray("ST,42,1999\n"));
}

void TestRecordReading::heldBytesCountSharedSeriesOnce_data()
{
    QTest::addColumn<qint64>("samples");
    QTest::addColumn<qint64>("analogs");
    QTest::addColumn<qint64>("digitals");
    QTest::addColumn<double>("bytes");
    // Per analogue channel 4 bytes a sample and a validity bit; per status
    // channel a byte; per sample two 8-byte times; five series of doubles
    // once, whatever the number of analogue channels.
    // 4,000,000 samples of 64 + 64 channels: 64 x 16.5 MB + 64 x 4 MB
    // + 64 MB + 160 MB = 1536 MB, where five series per channel made it
    // 11.8 GB and refused the record on most machines.
    QTest::newRow("4M samples, 64 + 64") << qint64(4000000) << qint64(64) << qint64(64)
                                         << 1536.0e6;
    QTest::newRow("1000 samples, 3 + 0") << qint64(1000) << qint64(3) << qint64(0)
                                         << 3 * 4125.0 + 16000.0 + 40000.0;
    QTest::newRow("status only") << qint64(1000) << qint64(0) << qint64(5) << 5000.0 + 16000.0;
    QTest::newRow("no samples") << qint64(0) << qint64(8) << qint64(8) << 0.0;
}

void TestRecordReading::heldBytesCountSharedSeriesOnce()
{
    QFETCH(qint64, samples);
    QFETCH(qint64, analogs);
    QFETCH(qint64, digitals);
    QFETCH(double, bytes);
    QCOMPARE(RecordHeldBytes(samples, analogs, digitals), qint64(bytes));
    // The guard lets exactly that much in.
    SetRecordMemoryLimit(qint64(bytes) + 1);
    QVERIFY(DatFitsInMemory(samples, analogs, digitals));
    if (bytes > 1.0) {
        SetRecordMemoryLimit(qint64(bytes) - 1);
        QVERIFY(!DatFitsInMemory(samples, analogs, digitals));
    }
    SetRecordMemoryLimit(0);
}

void TestRecordReading::memoryBudget_data()
{
    QTest::addColumn<qint64>("available");
    QTest::addColumn<qint64>("physical");
    QTest::addColumn<qint64>("addressLimit");
    QTest::addColumn<qint64>("addressUsed");
    QTest::addColumn<qint64>("dataLimit");
    QTest::addColumn<qint64>("dataUsed");
    QTest::addColumn<qint64>("budget");
    const qint64 GB = qint64(1) << 30;
    // The memory the system can still give, not the machine's.
    QTest::newRow("available, no limit") << 3 * GB << 23 * GB << qint64(-1) << 9 * GB << qint64(-1) << GB << 3 * GB;
    QTest::newRow("physical when available is unknown")
        << qint64(-1) << 23 * GB << qint64(-1) << qint64(0) << qint64(-1) << qint64(0) << 23 * GB;
    // A 4 GB address limit with 1 GB mapped leaves 3 GB, below the 20 GB
    // available.
    QTest::newRow("address limit") << 20 * GB << 23 * GB << 4 * GB << GB << qint64(-1) << qint64(0) << 3 * GB;
    // Data limit 2 GB with 1.5 GB held: 0.5 GB, the smallest room.
    QTest::newRow("data limit") << 20 * GB << 23 * GB << 4 * GB << GB << 2 * GB << 3 * GB / 2 << GB / 2;
    QTest::newRow("past the limit") << 20 * GB << 23 * GB << 4 * GB << 5 * GB << qint64(-1) << qint64(0)
                                    << qint64(0);
    QTest::newRow("nothing known") << qint64(-1) << qint64(-1) << qint64(-1) << qint64(0) << qint64(-1) << qint64(0)
                                   << std::numeric_limits<qint64>::max();
}

void TestRecordReading::memoryBudget()
{
    QFETCH(qint64, available);
    QFETCH(qint64, physical);
    QFETCH(qint64, addressLimit);
    QFETCH(qint64, addressUsed);
    QFETCH(qint64, dataLimit);
    QFETCH(qint64, dataUsed);
    QFETCH(qint64, budget);
    MemoryFigures figures;
    figures.available = available;
    figures.physical = physical;
    figures.addressLimit = addressLimit;
    figures.addressUsed = addressUsed;
    figures.dataLimit = dataLimit;
    figures.dataUsed = dataUsed;
    QCOMPARE(MemoryBudget(figures), budget);

#if defined(__linux__)
    // This process: never more than the machine's memory minus what the
    // system holds itself (MemAvailable stays below MemTotal).
    const qint64 machine = qint64(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGE_SIZE);
    QVERIFY(RecordMemoryLimit() < machine);
#endif
}

// A sparse BINARY record of two analogue channels and 4,000,000 samples:
// held, it takes 4M x (2 x (4 + 1/8) + 16 + 40) bytes = 257 MB. Under an
// address-space limit that leaves 64 MB it is refused before anything is
// allocated for it.
void TestRecordReading::processLimitRefusesRecord()
{
#if defined(Q_OS_UNIX)
    const int samples = 4000000;
    const QString folder = m_dir->path() + QLatin1Char('/');
    m_dir->write(QStringLiteral("big.CFG"), CfgText(0, "1000," + QByteArray::number(samples), "BINARY"));
    QFile dat(folder + QStringLiteral("big.DAT"));
    QVERIFY(dat.open(QIODevice::WriteOnly));
    if (!dat.resize(qint64(samples) * 12))
        QSKIP("the file system cannot hold a sparse file of 48 MB");
    dat.close();

    MemoryFigures now = CurrentMemoryFigures();
    if (now.addressUsed <= 0)
        QSKIP("the process's mapped size is unknown here");
    struct rlimit old;
    QVERIFY(getrlimit(RLIMIT_AS, &old) == 0);
    struct rlimit tight = old;
    tight.rlim_cur = rlim_t(now.addressUsed + (qint64(64) << 20));
    if (old.rlim_cur != RLIM_INFINITY && tight.rlim_cur > old.rlim_cur)
        QSKIP("the process already runs under a tighter address limit");
    QVERIFY(setrlimit(RLIMIT_AS, &tight) == 0);
    const qint64 budget = RecordMemoryLimit();
    CComtradeFile rec;
    const bool opened = rec.OpenFile(folder, QStringLiteral("big.DAT"));
    setrlimit(RLIMIT_AS, &old);

    QVERIFY(budget <= qint64(64) << 20);
    QVERIFY(!opened);
    QCOMPARE(rec.m_lastError, QStringLiteral("The record is too large to be held in memory"));
    QVERIFY(rec.m_analogs.isEmpty());
    QVERIFY(rec.m_sampleStamps.isEmpty());
#else
    QSKIP("no process limits here");
#endif
}

void TestRecordReading::allocationFailureRefusesRecord_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::newRow("ASCII") << QByteArray("ASCII");
    QTest::newRow("BINARY") << QByteArray("BINARY");
}

// Memory that runs out while the data file is read (here the reader's block
// buffer, made to fail) ends the open with the refusal and a cleared record,
// not the program; the next open goes through.
void TestRecordReading::allocationFailureRefusesRecord()
{
    QFETCH(QByteArray, type);
    const QString folder = m_dir->path() + QLatin1Char('/');
    m_dir->write(QStringLiteral("rec.CFG"), CfgText(2, "1000,4", type));
    QByteArray dat;
    if (type == "ASCII") {
        dat = DatText(2);
    } else {
        // Four records: sample number, stamp, two values, one status word.
        for (int s = 0; s < kSamples; ++s) {
            QByteArray r(14, '\0');
            qToLittleEndian<qint32>(s + 1, r.data());
            qToLittleEndian<qint16>(qint16(kAnalog[0][s]), r.data() + 8);
            qToLittleEndian<qint16>(qint16(kAnalog[1][s]), r.data() + 10);
            r[12] = char(kStatus[0][s] | kStatus[1][s] << 1);
            dat += r;
        }
    }
    m_dir->write(QStringLiteral("rec.DAT"), dat);

    CComtradeFile rec;
    FailNextDatBlockBuffer();
    QVERIFY(!rec.OpenFile(folder, QStringLiteral("rec.DAT")));
    QCOMPARE(rec.m_lastError, QStringLiteral("The record is too large to be held in memory"));
    QVERIFY(rec.m_analogs.isEmpty());
    QVERIFY(rec.m_sampleStamps.isEmpty());
    QCOMPARE(rec.m_rateCount, 0);

    QVERIFY2(rec.OpenFile(folder, QStringLiteral("rec.DAT")), qPrintable(rec.m_lastError));
    QCOMPARE(rec.TotalSamples(), kSamples);
    for (int s = 0; s < kSamples; ++s)
        QCOMPARE(rec.m_analogs.at(1).m_raw.at(s), kAnalog[1][s]);
    QCOMPARE(int(rec.m_digitals.at(1).m_values.at(3)), kStatus[1][3]);
}

QUILL_TEST_MAIN(TestRecordReading)
#include "tst_recordreading.moc"
