#include <QtTest>

#include "ccomtradefile.h"
#include "cfgdatetime.h"
#include "cwavetoolenv.h"
#include "datparse.h"
#include "quilltest.h"
#include "recordsettransaction.h"
#include "slowsegmentrecord.h"
#include "zonescope.h"

#include <QProcess>
#include <QSysInfo>
#include <QTextCodec>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

// Opening a record set from any of its files and saving it under a new name.
class TestOpenSave : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void roundTripByteIdentical_data();
    void roundTripByteIdentical();
    void convertBetweenFormats();
    void companionSearch();
    void openByOtherNames_data();
    void openByOtherNames();
    void header();
    void saveNames_data();
    void saveNames();
    void openFailures_data();
    void openFailures();
    void saveFailureLeavesNothing();
    void interruptedSaveOpensOldOrNew_data();
    void interruptedSaveOpensOldOrNew();
    void unwritableFileFailsSave_data();
    void unwritableFileFailsSave();
    void marksOpenAndSave();
    void failedPlacingPutsOldSetBack();
    void backwardStampsWithUnfolding_data();
    void backwardStampsWithUnfolding();
    void saveKeepsPermissions_data();
    void saveKeepsPermissions();
    void readOnlyFileRefusesSave_data();
    void readOnlyFileRefusesSave();
    void openLeavesRunningSaveAlone();
    void openRecoversSaveOfEndedProcess();
    void saveKeepsEncoding_data();
    void saveKeepsEncoding();
    void unfoldingKeepsTimes_data();
    void unfoldingKeepsTimes();
    void saveUnfoldedWritesRecordedSamples();
    void recordTimesKeepTheirClock_data();
    void recordTimesKeepTheirClock();
    void emptyLastSegmentOpens();
    void oversizedCfgRefused_data();
    void oversizedCfgRefused();
    void saveKeepsCfgFields_data();
    void saveKeepsCfgFields();
    void repeatedEndSamplesOpen_data();
    void repeatedEndSamplesOpen();
    void nonRegularFileRefused_data();
    void nonRegularFileRefused();
    void saveKeepsRecordedStamps_data();
    void saveKeepsRecordedStamps();
    void cyrillicRecordShownAndSavedAsRead();
    void namedEncodingReadsRecord();
    void changedCompanionsKeepEncodingAndLineEnds();
    void noCompanionInvented_data();
    void noCompanionInvented();
    void saveKeepsGroup();

private:
    // Writes a valid two-segment record set (2 analogue, 17 status) named
    // base into folder; returns the .CFG and .DAT bytes.
    QPair<QByteArray, QByteArray> writeSet(const QString& folder, const QString& base, bool ascii);
    // The record of such a set twice, branded "old" (first sample
    // kOldSample) and "new" (kNewSample) in every file (Brand).
    void oldAndNew(bool ascii, CComtradeFile& oldRec, CComtradeFile& newRec);
    // oldAndNew for a BINARY set, the old record saved as "rec" in the
    // folder "target" (unless saveOld is false); the folder with its
    // separator.
    QString savedOldSet(CComtradeFile& oldRec, CComtradeFile& newRec, bool saveOld = true);
    static const int kOldSample = 1111;
    static const int kNewSample = 2222;
    QScopedPointer<QuillTest::WorkDir> m_dir;
};

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Raw value of analogue channel c and state of status channel d at sample s.
int RawAt(int c, int s) { return c == 0 ? (s * 7919) % 60001 - 30000 : -s * 1000 + 17; }
int StateAt(int d, int s) { return ((s + d) % 4) == 0 ? 1 : 0; }

QString Dir(const QString& path) { return path + QLatin1Char('/'); }

} // namespace

void TestOpenSave::init()
{
    m_dir.reset(new QuillTest::WorkDir);
    CWaveToolEnv::GetInstance()->m_dateOption = 1;
    CWaveToolEnv::GetInstance()->m_extensive = false;
}

QPair<QByteArray, QByteArray> TestOpenSave::writeSet(const QString& folder, const QString& base, bool ascii)
{
    QByteArray cfg = "Sub A,12,1999\n19,2A,17D\n"
                     "1,Ua,A,L1,kV,0.01,0,0,-32767,32767,1100,1,P\n"
                     "2,Ia,A,L1,A,0.002,0.5,0,-32767,32767,600,5,S\n";
    for (int d = 1; d <= 17; ++d)
        cfg += QByteArray::number(d) + ",Trip " + QByteArray::number(d) + ",,L1," + QByteArray::number(d % 2) + "\n";
    cfg += QByteArray("50\n2\n1000,3\n2000,5\n02/01/2020,10:00:00.000000\n02/01/2020,10:00:00.002000\n")
        + (ascii ? "ASCII" : "BINARY") + "\n1\n";
    // Stamps of the rate segments with end samples given as running sums:
    // the first segment and the sample after it at 1000 Hz, one more 1000 Hz
    // period, then 2000 Hz.
    const qint64 stamps[5] = {0, 1000, 2000, 3000, 4000};
    QByteArray dat;
    for (int s = 0; s < 5; ++s) {
        if (ascii) {
            QString line = QString::asprintf("%6d,%12lld", s + 1, stamps[s]);
            for (int c = 0; c < 2; ++c)
                line += QString::asprintf(",%6d", RawAt(c, s));
            for (int d = 0; d < 17; ++d)
                line += QString::asprintf(",%d", StateAt(d, s));
            dat += line.toLatin1() + "\n";
        } else {
            QDataStream out(&dat, QIODevice::Append);
            out.setByteOrder(QDataStream::LittleEndian);
            out << qint32(s + 1) << qint32(stamps[s]) << qint16(RawAt(0, s)) << qint16(RawAt(1, s));
            quint32 bits = 0;
            for (int d = 0; d < 17; ++d)
                bits |= quint32(StateAt(d, s)) << d;
            out << quint16(bits & 0xFFFF) << quint16(bits >> 16);
        }
    }
    WriteFile(folder + "/" + base + ".CFG", cfg);
    WriteFile(folder + "/" + base + ".DAT", dat);
    return qMakePair(cfg, dat);
}

void TestOpenSave::roundTripByteIdentical_data()
{
    QTest::addColumn<bool>("ascii");
    QTest::newRow("ASCII") << true;
    QTest::newRow("BINARY") << false;
}

void TestOpenSave::roundTripByteIdentical()
{
    QFETCH(bool, ascii);
    const auto files = writeSet(m_dir->path(), QStringLiteral("rec"), ascii);
    // A header with more after its first empty line, and an information file.
    const QByteArray hdr = "Fault on line 1\r\nsecond line\r\n\r\nkept for saving\n";
    WriteFile(m_dir->filePath("rec.HDR"), hdr);
    const QByteArray inf = "[Record_Info]\nLine=L1\nFault=A-N\n[Other]\nx=1\n";
    WriteFile(m_dir->filePath("rec.INF"), inf);

    CComtradeFile rec;
    QVERIFY2(rec.OpenFile(Dir(m_dir->path()), QStringLiteral("rec.DAT")), qPrintable(rec.m_lastError));
    QCOMPARE(rec.m_lastError, QString());
    QCOMPARE(rec.TotalSamples(), 5);
    QCOMPARE(rec.m_headerText, QStringLiteral("Fault on line 1\nsecond line\n"));
    QCOMPARE(rec.m_infoGroups.size(), 2);

    QDir(m_dir->path()).mkdir(QStringLiteral("out"));
    const QString out = Dir(m_dir->filePath(QStringLiteral("out")));
    // Saved through a window's copy, as the tool does.
    CComtradeFile copy;
    copy = rec;
    QVERIFY(copy.SaveAs(out, QStringLiteral("Copy.dat")));
    QCOMPARE(copy.m_lastError, QString());
    QCOMPARE(ReadAll(out + "Copy.CFG"), files.first);
    QCOMPARE(ReadAll(out + "Copy.DAT"), files.second);
    QCOMPARE(ReadAll(out + "Copy.HDR"), hdr);
    QCOMPARE(ReadAll(out + "Copy.INF"), inf);
    // The set had no mark or recorder configuration file: none is made.
    QVERIFY(!QFile::exists(out + "Copy.LABEL"));
    QVERIFY(!QFile::exists(out + "Copy.AUX"));
    QCOMPARE(copy.m_cfgPath, out + "Copy.CFG");
    QCOMPARE(copy.m_baseName, QStringLiteral("Copy"));
}

void TestOpenSave::convertBetweenFormats()
{
    writeSet(m_dir->path(), QStringLiteral("a"), true);
    CComtradeFile rec;
    QVERIFY(rec.OpenFile(Dir(m_dir->path()), QStringLiteral("a.cfg")));
    for (bool ascii : {false, true}) {
        rec.m_isAscii = ascii;
        const QString name = ascii ? QStringLiteral("b") : QStringLiteral("c");
        QVERIFY(rec.SaveAs(Dir(m_dir->path()), name));
        CComtradeFile back;
        QVERIFY(back.OpenFile(Dir(m_dir->path()), name + ".DAT"));
        QCOMPARE(back.m_isAscii, ascii);
        for (int s = 0; s < 5; ++s) {
            for (int c = 0; c < 2; ++c)
                QCOMPARE(back.m_analogs.at(c).m_raw.at(s), RawAt(c, s));
            for (int d = 0; d < 17; ++d)
                QCOMPARE(int(back.m_digitals.at(d).m_values.at(s)), StateAt(d, s));
        }
    }
    // The BINARY set written from the ASCII one has the binary record size.
    QCOMPARE(QFileInfo(m_dir->filePath("c.DAT")).size(), qint64(5 * (8 + 4 + 4)));
}

void TestOpenSave::companionSearch()
{
    const QString folder = m_dir->path();
    writeSet(folder, QStringLiteral("tmp"), true);
    QVERIFY(QFile::rename(folder + "/tmp.CFG", folder + "/FAULT01.CFG"));
    QVERIFY(QFile::rename(folder + "/tmp.DAT", folder + "/Fault01.Dat"));
    WriteFile(folder + "/fault01.HDR", "header\n");
    WriteFile(folder + "/FAULT01.INF", "[G]\nk=v\n");
    WriteFile(folder + "/fault01.txt", "not part of the set\n");
    QVERIFY(QDir(folder).mkdir(QStringLiteral("fault01.cfg")));
    QVERIFY(QDir(folder).mkdir(QStringLiteral("fault01.aux")));

    CComtradeFile rec;
    QVERIFY2(rec.OpenFile(Dir(folder), QStringLiteral("fault01.dat")), qPrintable(rec.m_lastError));
    QCOMPARE(rec.m_cfgPath, folder + "/FAULT01.CFG");
    QCOMPARE(rec.m_datPath, folder + "/Fault01.Dat");
    QCOMPARE(rec.m_hdrPath, folder + "/fault01.HDR");
    QCOMPARE(rec.m_infPath, folder + "/FAULT01.INF");
    QCOMPARE(rec.m_auxPath, QString());
    QCOMPARE(rec.m_baseName, QStringLiteral("fault01"));
    QCOMPARE(rec.m_folder, Dir(folder));
    QCOMPARE(rec.m_headerText, QStringLiteral("header\n"));
    QCOMPARE(rec.m_infoGroups.size(), 1);
    QCOMPARE(rec.m_infoGroups.at(0).GetValue("k", QString()), QStringLiteral("v"));
}

void TestOpenSave::openByOtherNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("no extension") << "rec";
    QTest::newRow(".AUX") << "rec.AUX";
    QTest::newRow(".hdr lower case") << "rec.hdr";
    QTest::newRow(".INF") << "REC.INF";
}

void TestOpenSave::openByOtherNames()
{
    QFETCH(QString, name);
    writeSet(m_dir->path(), QStringLiteral("rec"), false);
    CComtradeFile rec;
    QVERIFY2(rec.OpenFile(Dir(m_dir->path()), name), qPrintable(rec.m_lastError));
    QCOMPARE(rec.m_cfgPath, m_dir->filePath("rec.CFG"));
    QCOMPARE(rec.m_analogs.size(), 2);
}

void TestOpenSave::header()
{
    writeSet(m_dir->path(), QStringLiteral("h"), true);
    CComtradeFile rec;
    WriteFile(m_dir->filePath("h.HDR"), "one\r\n  \ntwo\n\nthree\n");
    QVERIFY(rec.OpenFile(Dir(m_dir->path()), QStringLiteral("h.DAT")));
    QCOMPARE(rec.m_headerText, QStringLiteral("one\n  \ntwo\n"));

    const QByteArray longHeader = "ok\n" + QByteArray(301, 'x') + "\nmore\n";
    WriteFile(m_dir->filePath("h.HDR"), longHeader);
    QVERIFY(rec.OpenFile(Dir(m_dir->path()), QStringLiteral("h.DAT")));
    QCOMPARE(rec.m_headerText, QStringLiteral("The Header File's Format is Error"));
    QCOMPARE(rec.m_lastError, QString());
    // Saved, the header file is the original one, not the error text.
    QVERIFY(rec.SaveAs(Dir(m_dir->path()), QStringLiteral("h2")));
    QCOMPARE(ReadAll(m_dir->filePath("h2.HDR")), longHeader);
    // A header text the user replaced is written as it stands.
    rec.m_headerText = QStringLiteral("new text\n");
    QVERIFY(rec.SaveAs(Dir(m_dir->path()), QStringLiteral("h3")));
    QCOMPARE(ReadAll(m_dir->filePath("h3.HDR")), QByteArray("new text\n"));

    WriteFile(m_dir->filePath("h.HDR"), QByteArray(300, 'y') + "\n");
    QVERIFY(rec.OpenFile(Dir(m_dir->path()), QStringLiteral("h.DAT")));
    QCOMPARE(rec.m_headerText, QString(300, 'y') + "\n");
    QVERIFY(QFile::remove(m_dir->filePath("h.HDR")));
    QVERIFY(rec.OpenFile(Dir(m_dir->path()), QStringLiteral("h.DAT")));
    QCOMPARE(rec.m_headerText, QString());
}

void TestOpenSave::saveNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("base");
    QTest::newRow("new.dat") << "new.dat" << "new";
    QTest::newRow("case kept") << "NewRec" << "NewRec";
    QTest::newRow("a.cfg.dat") << "a.cfg.dat" << "a";
    QTest::newRow("my.data.DAT") << "my.data.DAT" << "my.data";
    QTest::newRow("x.DATA.dat: only trailing endings") << "x.DATA.dat" << "x.DATA";
    QTest::newRow(".DAT stays") << ".DAT" << ".DAT";
    QTest::newRow(".AUX is not cut") << "r.aux" << "r.aux";
}

void TestOpenSave::saveNames()
{
    QFETCH(QString, name);
    QFETCH(QString, base);
    writeSet(m_dir->path(), QStringLiteral("src"), true);
    // Every companion, so that every name of the set is written.
    WriteFile(m_dir->filePath("src.HDR"), "header\n");
    WriteFile(m_dir->filePath("src.INF"), "[Record_Info]\nLine=L1\n");
    WriteFile(m_dir->filePath("src.LABEL"), "0\n");
    WriteFile(m_dir->filePath("src.AUX"), "<DFRConfig/>\n");
    CComtradeFile rec;
    QVERIFY(rec.OpenFile(Dir(m_dir->path()), QStringLiteral("src.DAT")));
    QDir(m_dir->path()).mkdir(QStringLiteral("o"));
    const QString out = Dir(m_dir->filePath(QStringLiteral("o")));
    QVERIFY(rec.SaveAs(out, name));
    QCOMPARE(rec.m_baseName, base);
    QStringList written = QDir(out).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QStringList expected;
    for (const char* ext : {".AUX", ".CFG", ".DAT", ".HDR", ".INF", ".LABEL"})
        expected << base + ext;
    expected.sort();
    QCOMPARE(written, expected);
}

void TestOpenSave::openFailures_data()
{
    QTest::addColumn<QByteArray>("cfg");
    QTest::addColumn<QByteArray>("dat");
    QTest::addColumn<QString>("error");
    const QByteArray head = "S,1\n2,1A,1D\n1,Ia,,,A,1,0,0,-9,9,1,1,S\n1,T,,,0\n50\n";
    const QByteArray dates = "01/02/20,10:00:00.000\n01/02/20,10:00:00.000\n";
    const QByteArray dat = "1,0,1,1\n2,0,2,0\n";
    const QString lineError = QStringLiteral("Data file {dat}, record %1: wrong format");
    const QString endsError = QStringLiteral("Data file {dat}: the data ends after record %1 of %2");
    const QLocale locale;
    QTest::newRow("empty cfg") << QByteArray() << dat << "Configuration file {cfg}, line 1: Unexpected End of File";
    QTest::newRow("truncated cfg") << head << dat << "Configuration file {cfg}, line 6: Unexpected End of File";
    QTest::newRow("negative counts") << QByteArray("S,1\n1,-1A,2D\n") << dat << "Configuration file {cfg}, line 2: Channel Count Error";
    QTest::newRow("over limit") << QByteArray("S,1\n5000,2500A,2500D\n") << dat
                                << "Configuration file {cfg}, line 2: Channel Count Over Limited(2048A,2048D)!";
    QTest::newRow("bad rate") << head + "1\n-1,2\n" + dates + "ASCII\n" << dat
                              << "Configuration file {cfg}, line 7: Sampling Rate Error";
    QTest::newRow("nan rate") << head + "1\nnan,2\n" + dates + "ASCII\n" << dat
                              << "Configuration file {cfg}, line 7: Sampling Rate Error";
    QTest::newRow("bad type") << head + "1\n1000,2\n" + dates + "ASCI\n" << dat << "Configuration file {cfg}, line 10: Format Error!";
    // The 16 bytes of dat hold one BINARY record of 8 + 2 + 2 bytes.
    QTest::newRow("huge count") << head + "1\n1000,2147483647\n" + dates + "BINARY\n" << dat
                                << endsError.arg(1).arg(locale.toString(2147483647));
    QTest::newRow("huge stamp count") << head + "0\n0,2147483647\n" + dates + "ASCII\n" << dat
                                      << endsError.arg(2).arg(locale.toString(2147483647));
    QTest::newRow("empty dat") << head + "1\n1000,2\n" + dates + "ASCII\n" << QByteArray() << endsError.arg(0).arg(2);
    QTest::newRow("truncated dat") << head + "1\n1000,3\n" + dates + "ASCII\n" << dat << endsError.arg(2).arg(3);
    QTest::newRow("garbage dat") << head + "1\n1000,2\n" + dates + "ASCII\n" << QByteArray("\xff\x00\x01,\xfe", 5)
                                 << lineError.arg(1);
    QTest::newRow("garbage binary dat") << head + "1\n1000,2\n" + dates + "BINARY\n" << QByteArray("\xff\x00\x01,\xfe", 5)
                                        << endsError.arg(0).arg(2);
    // The record where the stamps fail: the only one, or the first that
    // does not lie after the one before.
    const QString stampError = CComtradeFile::tr("Data file %1, record %2: time stamp error");
    QTest::newRow("one stamp only") << head + "0\n0,1\n" + dates + "ASCII\n" << dat
                                    << stampError.arg(QStringLiteral("{dat}"), QStringLiteral("1"));
    QTest::newRow("equal stamps") << head + "0\n0,2\n" + dates + "ASCII\n" << QByteArray("1,5,1,1\n2,5,1,1\n")
                                  << stampError.arg(QStringLiteral("{dat}"), QStringLiteral("2"));
    // Station line, an empty line, a count line without channels; then the
    // file ends where the frequency line should be.
    QTest::newRow("garbage cfg") << QByteArray("\x00\x01\x02\xff\xfe,\n\n\x7f", 9) << dat
                                 << "Configuration file {cfg}, line 4: Unexpected End of File";
}

void TestOpenSave::openFailures()
{
    QFETCH(QByteArray, cfg);
    QFETCH(QByteArray, dat);
    QFETCH(QString, error);
    WriteFile(m_dir->filePath("bad.cfg"), cfg);
    WriteFile(m_dir->filePath("bad.dat"), dat);
    CComtradeFile rec;
    QVERIFY(!rec.OpenFile(Dir(m_dir->path()), QStringLiteral("bad.dat")));
    // The error names the file at fault: the configuration's path with its
    // line, or the data file's path with its line or record.
    QCOMPARE(rec.m_lastError, error.replace("{cfg}", Dir(m_dir->path()) + "bad.cfg")
                                  .replace("{dat}", Dir(m_dir->path()) + "bad.dat"));
    // A failed open leaves the record cleared.
    QVERIFY(rec.m_analogs.isEmpty());
    QVERIFY(rec.m_digitals.isEmpty());
    QCOMPARE(rec.m_rateCount, 0);
    QCOMPARE(rec.m_cfgPath, QString());
}

void TestOpenSave::saveFailureLeavesNothing()
{
    writeSet(m_dir->path(), QStringLiteral("src"), false);
    CComtradeFile rec;
    QVERIFY(rec.OpenFile(Dir(m_dir->path()), QStringLiteral("src.DAT")));

    // Names and folders.
    QVERIFY(!rec.SaveAs(Dir(m_dir->path()), QString()));
    QCOMPARE(rec.m_lastError, QStringLiteral("The Filename is Error!"));
    QVERIFY(!rec.OpenFile(Dir(m_dir->path()), QString()));
    QCOMPARE(rec.m_lastError, QStringLiteral("The Filename is Error!"));
    const QString noFolder = m_dir->filePath(QStringLiteral("nowhere")) + "/";
    QVERIFY(!rec.OpenFile(noFolder, QStringLiteral("src.DAT")));
    QCOMPARE(rec.m_lastError, "The Path is Error!(" + noFolder + ")");

    // Missing files name the path looked for.
    QVERIFY(!rec.OpenFile(Dir(m_dir->path()), QStringLiteral("other.DAT")));
    QCOMPARE(rec.m_lastError, "Config Files Open Failed: " + Dir(m_dir->path()) + "other.CFG");
    QVERIFY(QFile::copy(m_dir->filePath("src.CFG"), m_dir->filePath("nodat.CFG")));
    QVERIFY(!rec.OpenFile(Dir(m_dir->path()), QStringLiteral("nodat.cfg")));
    QCOMPARE(rec.m_lastError, "Data File Open Failed: " + Dir(m_dir->path()) + "nodat.DAT");

    QVERIFY(rec.OpenFile(Dir(m_dir->path()), QStringLiteral("src.DAT")));
    const QString oldCfg = rec.m_cfgPath;
    QVERIFY(!rec.SaveAs(noFolder, QStringLiteral("x")));
    QCOMPARE(rec.m_lastError, "The folder " + noFolder + " does not exist");
    QCOMPARE(rec.m_cfgPath, oldCfg);

    // A raw value BINARY cannot hold: nothing of the set is written.
    rec.m_analogs[0].m_raw[2] = 70000;
    QVERIFY(!rec.SaveAs(Dir(m_dir->path()), QStringLiteral("wide")));
    QCOMPARE(rec.m_lastError, QStringLiteral("Channel Ua, sample 3: the value 70000 does not fit a BINARY data file"));
    QCOMPARE(QDir(m_dir->path()).entryList({"wide*"}, QDir::Files), QStringList());
    QCOMPARE(rec.m_cfgPath, oldCfg);
}

namespace {

// Marks a record as the old or the new one in every file of its set: the
// header, the first channel's name (.CFG) and first sample (.DAT), the
// information file, the marks and the recorder configuration.
void Brand(CComtradeFile& rec, const QString& version, int firstSample)
{
    rec.m_headerText = version + "\n";
    rec.m_headerFileBytes.clear();
    rec.m_analogs[0].m_name = version;
    rec.m_analogs[0].m_raw[0] = firstSample;
    rec.m_infoGroups.clear();
    rec.m_infoGroups.AddGroup(QStringLiteral("Record"), QStringLiteral("Info"));
    rec.m_infoGroups[0].SetValue(QStringLiteral("Version"), version);
    WAVELABEL mark;
    mark.m_text = version;
    mark.m_sample = 1;
    rec.m_labels = {mark};
    rec.m_dfrConfig.m_type = version;
}

// The version each file of the set in folder names, as the set opens.
QStringList Versions(const CComtradeFile& rec, const QString& folder, int oldSample, int newSample)
{
    QList<WAVELABEL> marks;
    LoadLabelFile(marks, folder, QStringLiteral("rec"));
    const int first = rec.m_analogs.at(0).m_raw.at(0);
    return {rec.m_headerText.trimmed(), rec.m_analogs.at(0).m_name,
            first == oldSample ? QStringLiteral("old") : first == newSample ? QStringLiteral("new") : QString(),
            rec.m_infoGroups.value(0).GetValue(QStringLiteral("Version"), QString()),
            marks.isEmpty() ? QString() : marks.first().m_text, rec.m_dfrConfig.m_type};
}

// Files a save leaves beside the set only while it runs.
QStringList Leftovers(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*") + RecordSetTransaction::NewSuffix,
                                   QStringLiteral("*") + RecordSetTransaction::OldSuffix,
                                   QStringLiteral("*") + RecordSetTransaction::MarkerSuffix},
                                  QDir::Files | QDir::Hidden);
}

} // namespace

void TestOpenSave::oldAndNew(bool ascii, CComtradeFile& oldRec, CComtradeFile& newRec)
{
    writeSet(m_dir->path(), QStringLiteral("src"), ascii);
    QVERIFY(oldRec.OpenFile(Dir(m_dir->path()), QStringLiteral("src.DAT")));
    newRec = oldRec;
    Brand(oldRec, QStringLiteral("old"), kOldSample);
    Brand(newRec, QStringLiteral("new"), kNewSample);
}

QString TestOpenSave::savedOldSet(CComtradeFile& oldRec, CComtradeFile& newRec, bool saveOld)
{
    oldAndNew(false, oldRec, newRec);
    const QString target = Dir(m_dir->filePath(QStringLiteral("target")));
    if (!QDir().mkpath(target) || (saveOld && !oldRec.SaveAs(target, QStringLiteral("rec"))))
        QTest::qFail("the old set could not be saved", __FILE__, __LINE__);
    return target;
}

void TestOpenSave::interruptedSaveOpensOldOrNew_data()
{
    QTest::addColumn<bool>("oldSet");
    QTest::addColumn<bool>("ascii");
    QTest::addColumn<bool>("lowerCase"); // the old set's extensions
    QTest::newRow("over a BINARY set") << true << false << false;
    QTest::newRow("over an ASCII set") << true << true << false;
    // Files another program named rec.cfg, rec.dat ...: replaced too, not
    // left beside the new ones.
    QTest::newRow("over a set named in lower case") << true << false << true;
    QTest::newRow("where no set was") << false << false << false;
}

// A save stopped dead after each of its steps (as if the program were
// killed there) leaves a set that opens with the old content in every file
// or the new content in every file; the open puts away what the save left.
void TestOpenSave::interruptedSaveOpensOldOrNew()
{
    QFETCH(bool, oldSet);
    QFETCH(bool, ascii);
    QFETCH(bool, lowerCase);
    CComtradeFile oldRec;
    CComtradeFile newRec;
    oldAndNew(ascii, oldRec, newRec);
    QVERIFY(!QTest::currentTestFailed());
    const int oldSample = kOldSample;
    const int newSample = kNewSample;
    const QStringList allOld = {"old", "old", "old", "old", "old", "old"};
    const QStringList allNew = {"new", "new", "new", "new", "new", "new"};
    const QString target = Dir(m_dir->filePath(QStringLiteral("target")));

    // Stops, not power cuts: the files need not reach the disk.
    RecordSetTransaction::SetSyncToDiskForTest(false);
    struct SyncAgain
    {
        ~SyncAgain() { RecordSetTransaction::SetSyncToDiskForTest(true); }
    } syncAgain;
    int opensOld = 0;
    int opensNew = 0;
    bool completed = false;
    for (int steps = 1; steps < 100 && !completed; ++steps) {
        QDir(target).removeRecursively();
        QVERIFY(QDir().mkpath(target));
        if (oldSet) {
            QVERIFY(oldRec.SaveAs(target, QStringLiteral("rec")));
            QCOMPARE(Leftovers(target), QStringList());
            // The mark file is only ever looked for as .LABEL.
            for (const char* ext : {".HDR", ".CFG", ".DAT", ".INF", ".AUX"}) {
                if (lowerCase)
                    QVERIFY(QFile::rename(target + "rec" + ext, target + "rec" + QString(ext).toLower()));
            }
        }
        CComtradeFile saving;
        saving = newRec;
        saving.m_labels = newRec.m_labels;
        RecordSetTransaction::SetStopAfterStepsForTest(steps);
        completed = saving.SaveAs(target, QStringLiteral("rec"));
        RecordSetTransaction::SetStopAfterStepsForTest(0);
        if (completed) {
            // A save that runs to its end leaves no temporary.
            QCOMPARE(Leftovers(target), QStringList());
        }

        // Over an old set, no name of the set is ever without a file, even
        // before the open puts right what the save left.
        if (oldSet) {
            const QStringList names = QDir(target).entryList(QDir::Files);
            for (const char* ext : {".HDR", ".CFG", ".DAT", ".INF", ".LABEL", ".AUX"}) {
                const QString name = QStringLiteral("rec") + QLatin1String(ext);
                QVERIFY2(names.contains(name, Qt::CaseInsensitive),
                         qPrintable(QStringLiteral("step %1: no %2").arg(steps).arg(name)));
            }
        }

        CComtradeFile probe;
        const bool opened = probe.OpenFile(target, QStringLiteral("rec.DAT"));
        QCOMPARE(Leftovers(target), QStringList());
        if (!opened) {
            // Only where there was no old set: nothing of the new one is left.
            QVERIFY2(!oldSet, qPrintable(QStringLiteral("step %1: %2").arg(steps).arg(probe.m_lastError)));
            QCOMPARE(QDir(target).entryList(QDir::Files), QStringList());
            ++opensOld;
            continue;
        }
        const QStringList versions = Versions(probe, target, oldSample, newSample);
        if (versions == allNew) {
            // One file of each kind.
            QCOMPARE(QDir(target).entryList(QDir::Files).size(), 6);
        }
        QVERIFY2(versions == allOld || versions == allNew,
                 qPrintable(QStringLiteral("step %1: %2").arg(steps).arg(versions.join(QLatin1Char(',')))));
        ++(versions == allOld ? opensOld : opensNew);
    }
    QVERIFY(completed);
    // The stops fell on both sides of the point where the new set counts.
    QVERIFY(opensOld > 0);
    QVERIFY(opensNew > 1);
}

void TestOpenSave::unwritableFileFailsSave_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<bool>("asFinal"); // the folder takes the file's own name
    QTest::addColumn<QString>("text");
    QTest::newRow("header") << ".HDR" << false << "Header File Open Failed";
    QTest::newRow("configuration") << ".CFG" << false << "Config Files Open Failed";
    QTest::newRow("data") << ".DAT" << false << "Data File Open Failed";
    QTest::newRow("information") << ".INF" << false << "Info File Open Failed";
    QTest::newRow("marks") << ".LABEL" << false << "Mark File Open Failed";
    QTest::newRow("recorder configuration") << ".AUX" << false << "Recorder Configuration File Open Failed";
    // A set from a recorder has no mark file; a folder has its name.
    QTest::newRow("marks, folder in place") << ".LABEL" << true << "Mark File Open Failed";
    QTest::newRow("recorder configuration, folder in place")
        << ".AUX" << true << "Recorder Configuration File Open Failed";
}

// Any file of the set that cannot be written (here a folder stands where it
// is written) fails the whole save with the file's name and the system's
// reason; the old set stays whole, none of its files replaced.
void TestOpenSave::unwritableFileFailsSave()
{
    QFETCH(QString, ext);
    QFETCH(bool, asFinal);
    QFETCH(QString, text);
    CComtradeFile oldRec;
    CComtradeFile newRec;
    oldAndNew(false, oldRec, newRec);
    QVERIFY(!QTest::currentTestFailed());
    const QString target = Dir(m_dir->filePath(QStringLiteral("target")));
    QVERIFY(QDir().mkpath(target));
    QVERIFY(oldRec.SaveAs(target, QStringLiteral("rec")));
    const QString final = target + "rec" + ext;
    if (asFinal)
        QVERIFY(QFile::remove(final));
    QVERIFY(QDir().mkpath(asFinal ? final : final + RecordSetTransaction::NewSuffix));
    const QStringList before = QDir(target).entryList(QDir::Files);
    const QString pathBefore = newRec.m_cfgPath;

    QVERIFY(!newRec.SaveAs(target, QStringLiteral("rec")));
    // The system's own words for the folder in the way, in the running
    // language.
    QCOMPARE(newRec.m_lastError, text + ": " + final + " (" + qt_error_string(EISDIR) + ")");
    QCOMPARE(QDir(target).entryList(QDir::Files), before);
    QCOMPARE(newRec.m_cfgPath, pathBefore);

    CComtradeFile probe;
    QVERIFY2(probe.OpenFile(target, QStringLiteral("rec.DAT")), qPrintable(probe.m_lastError));
    QStringList expected = {"old", "old", "old", "old", "old", "old"};
    if (asFinal && ext == ".LABEL")
        expected[4].clear();
    if (asFinal && ext == ".AUX")
        expected[5].clear();
    QCOMPARE(Versions(probe, target, kOldSample, kNewSample), expected);
}

// The marks of a set are read with it, go with the record window's copy,
// and are saved when their sample lies in the record; those outside it are
// left out.
void TestOpenSave::marksOpenAndSave()
{
    writeSet(m_dir->path(), QStringLiteral("src"), true);
    WriteFile(m_dir->filePath(QStringLiteral("src.label")),
              "3\nUa,first,0,,Arial,0,0,9,0,10,60,60\nIa,last,3,,Arial,1,0,9,4,12,80,40\n"
              "Ia,outside,9,,Arial,0,0,9,5,10,60,60\n");
    CComtradeFile rec;
    QVERIFY2(rec.OpenFile(Dir(m_dir->path()), QStringLiteral("src.DAT")), qPrintable(rec.m_lastError));
    QCOMPARE(rec.m_labels.size(), 3);
    QCOMPARE(rec.m_labels.at(1).m_text, QStringLiteral("last"));

    CComtradeFile window;
    window = rec;
    QVERIFY(window.SaveAs(Dir(m_dir->path()), QStringLiteral("out")));
    // Samples 0 and 4 lie in the 5-sample record, sample 5 does not.
    QCOMPARE(ReadAll(m_dir->filePath(QStringLiteral("out.LABEL"))),
             QByteArray("2\nUa,first,0,,Arial,0,0,9,0,10,60,60\nIa,last,3,,Arial,1,0,9,4,12,80,40\n"));

    // A set without a mark file opens without marks, whatever the record
    // held before.
    QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("src.label"))));
    QVERIFY(rec.OpenFile(Dir(m_dir->path()), QStringLiteral("src.DAT")));
    QVERIFY(rec.m_labels.isEmpty());
}

// When a new file cannot take its name once the others have replaced
// theirs, the old files come back whole and the error gives the system's
// reason; nothing of the transaction is left.
void TestOpenSave::failedPlacingPutsOldSetBack()
{
    const QString stem = m_dir->filePath(QStringLiteral("a"));
    WriteFile(stem + ".CFG", "old cfg");
    WriteFile(stem + ".DAT", "old dat");
    auto content = [](const QByteArray& bytes) {
        return [bytes](QFile& file) { return file.write(bytes) == bytes.size(); };
    };
    {
        RecordSetTransaction files(stem);
        QVERIFY(files.Add(stem + ".CFG", content("new cfg")));
        QVERIFY(files.Add(stem + ".DAT", content("new dat")));
        QVERIFY(files.Add(stem + ".HDR", content("new hdr")));
        // A folder takes the last file's name after it was written.
        QVERIFY(QDir().mkpath(stem + ".HDR"));
        QString error;
        QVERIFY(!files.Commit(error));
        QCOMPARE(error, "The saved files could not be put in place: " + stem + ".HDR ("
                            + qt_error_string(EISDIR) + ")");
    }
    QCOMPARE(ReadAll(stem + ".CFG"), QByteArray("old cfg"));
    QCOMPARE(ReadAll(stem + ".DAT"), QByteArray("old dat"));
    QCOMPARE(Leftovers(m_dir->path()), QStringList());
    QString error;
    QVERIFY(RecordSetTransaction::Recover(stem, error));
    QCOMPARE(ReadAll(stem + ".CFG"), QByteArray("old cfg"));
}

void TestOpenSave::backwardStampsWithUnfolding_data()
{
    QTest::addColumn<bool>("ascii");
    QTest::addColumn<bool>("unfold");
    QTest::newRow("ASCII") << true << false;
    QTest::newRow("ASCII, unfolding") << true << true;
    QTest::newRow("BINARY") << false << false;
    QTest::newRow("BINARY, unfolding") << false << true;
}

// A 100-sample record timed by its stamps, 20 ms apart (50 Hz, one sample
// a cycle) for its first half and going backwards after that: without
// unfolding it opens with every sample; the unfolding, which counts cycles
// by the stamps, refuses it rather than dropping samples.
void TestOpenSave::backwardStampsWithUnfolding()
{
    QFETCH(bool, ascii);
    QFETCH(bool, unfold);
    CWaveToolEnv::GetInstance()->m_extensive = unfold;
    const int n = 100;
    const QByteArray cfg = QByteArray("S,1,1999\n1,1A,0D\n1,Ua,A,L1,kV,0.01,0,0,-32767,32767,1,1,P\n50\n0\n0,100\n"
                                      "01/02/2020,10:00:00.000000\n01/02/2020,10:00:00.000000\n")
        + (ascii ? "ASCII" : "BINARY") + "\n1\n";
    QByteArray dat;
    for (int s = 0; s < n; ++s) {
        const qint32 stamp = (s < 50 ? s : 100 - s) * 20000;
        if (ascii) {
            dat += QByteArray::number(s + 1) + "," + QByteArray::number(stamp) + "," + QByteArray::number(s) + "\n";
        } else {
            QDataStream out(&dat, QIODevice::Append);
            out.setByteOrder(QDataStream::LittleEndian);
            out << qint32(s + 1) << stamp << qint16(s);
        }
    }
    WriteFile(m_dir->filePath(QStringLiteral("back.CFG")), cfg);
    WriteFile(m_dir->filePath(QStringLiteral("back.DAT")), dat);
    CComtradeFile rec;
    const bool opened = rec.OpenFile(Dir(m_dir->path()), QStringLiteral("back.DAT"));
    CWaveToolEnv::GetInstance()->m_extensive = false;
    if (unfold) {
        QVERIFY(!opened);
        // The stamp of record 52 (sample 51) goes back from record 51's.
        QCOMPARE(rec.m_lastError, CComtradeFile::tr("Data file %1, record %2: time stamp error")
                                      .arg(m_dir->filePath(QStringLiteral("back.DAT")))
                                      .arg(52));
        QCOMPARE(rec.TotalSamples(), 0);
    } else {
        QVERIFY2(opened, qPrintable(rec.m_lastError));
        QCOMPARE(rec.TotalSamples(), n);
        QCOMPARE(rec.m_analogs.at(0).m_raw.at(n - 1), n - 1);
    }
}

namespace {

const char* const kSetExtensions[] = {".HDR", ".CFG", ".DAT", ".INF", ".LABEL", ".AUX"};

// The permission bits of a file (st_mode & 07777).
int ModeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The permissions a file made by the program gets: 0666 less the umask.
int DefaultMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return int(0666 & ~mask);
}

// A lock file as a saving process leaves it: its process number, program
// name and host, each on a line.
void WriteLockOf(const QString& stem, qint64 pid, const QByteArray& program)
{
    WriteFile(stem + RecordSetTransaction::LockSuffix,
              QByteArray::number(pid) + "\n" + program + "\n" + QSysInfo::machineHostName().toUtf8() + "\n");
}

// The first sample at which status channel d is 1; -1 when it never is.
int FirstSet(const CComtradeFile& rec, int d)
{
    return rec.m_digitals.at(d).m_values.indexOf(char(1));
}

} // namespace

void TestOpenSave::saveKeepsPermissions_data()
{
    QTest::addColumn<int>("oldMode"); // of every file of the old set; -1: no old set
    QTest::newRow("private set") << 0600;
    QTest::newRow("set shared with the group") << 0640;
    QTest::newRow("set readable by all") << 0644;
    QTest::newRow("no set before") << -1;
}

// Save As over a set gives each new file the permissions of the file it
// replaces: a private record stays private. New files get the default.
void TestOpenSave::saveKeepsPermissions()
{
    QFETCH(int, oldMode);
    CComtradeFile oldRec;
    CComtradeFile newRec;
    const QString target = savedOldSet(oldRec, newRec, oldMode >= 0);
    QVERIFY(!QTest::currentTestFailed());
    if (oldMode >= 0) {
        for (const char* ext : kSetExtensions)
            QCOMPARE(::chmod(QFile::encodeName(target + "rec" + ext).constData(), mode_t(oldMode)), 0);
    }
    QVERIFY2(newRec.SaveAs(target, QStringLiteral("rec")), qPrintable(newRec.m_lastError));
    const int expected = oldMode >= 0 ? oldMode : DefaultMode();
    for (const char* ext : kSetExtensions)
        QCOMPARE(QString::number(ModeOf(target + "rec" + ext), 8), QString::number(expected, 8));
    CComtradeFile probe;
    QVERIFY2(probe.OpenFile(target, QStringLiteral("rec.DAT")), qPrintable(probe.m_lastError));
    QCOMPARE(Versions(probe, target, kOldSample, kNewSample),
             QStringList({"new", "new", "new", "new", "new", "new"}));
}

void TestOpenSave::readOnlyFileRefusesSave_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("failure");
    QTest::newRow("recorder configuration")
        << ".AUX" << CComtradeFile::tr("Recorder Configuration File Open Failed");
    QTest::newRow("data") << ".DAT" << CComtradeFile::tr("Data File Open Failed");
}

// A file of the set its owner made read-only is not replaced: the save
// fails as over a read-only folder, naming the file and the system's
// reason, and the old set stays whole with its permissions (the superuser,
// who could write the file, is refused too).
void TestOpenSave::readOnlyFileRefusesSave()
{
    QFETCH(QString, ext);
    QFETCH(QString, failure);
    CComtradeFile oldRec;
    CComtradeFile newRec;
    const QString target = savedOldSet(oldRec, newRec);
    QVERIFY(!QTest::currentTestFailed());
    const QString readOnly = target + "rec" + ext;
    QCOMPARE(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);

    QVERIFY(!newRec.SaveAs(target, QStringLiteral("rec")));
    QCOMPARE(newRec.m_lastError,
             failure + ": " + QDir::toNativeSeparators(readOnly) + " (" + qt_error_string(EACCES) + ")");
    QCOMPARE(Leftovers(target), QStringList());
    QCOMPARE(ModeOf(readOnly), 0444);
    CComtradeFile probe;
    QVERIFY2(probe.OpenFile(target, QStringLiteral("rec.DAT")), qPrintable(probe.m_lastError));
    QCOMPARE(Versions(probe, target, kOldSample, kNewSample),
             QStringList({"old", "old", "old", "old", "old", "old"}));
}

// Opening a set while a save of it runs (its temporaries written, its lock
// held) reads the old set and leaves the save's files alone, so that the
// save then completes.
void TestOpenSave::openLeavesRunningSaveAlone()
{
    CComtradeFile oldRec;
    CComtradeFile newRec;
    const QString target = savedOldSet(oldRec, newRec);
    QVERIFY(!QTest::currentTestFailed());
    const QString stem = target + "rec";
    const QByteArray header = "running save\n";
    {
        RecordSetTransaction running(stem);
        QVERIFY(running.Add(stem + ".HDR", [&header](QFile& file) {
            return file.write(header) == header.size();
        }));
        QVERIFY(QFile::exists(stem + ".HDR" + RecordSetTransaction::NewSuffix));

        CComtradeFile probe;
        QVERIFY2(probe.OpenFile(target, QStringLiteral("rec.DAT")), qPrintable(probe.m_lastError));
        QCOMPARE(Versions(probe, target, kOldSample, kNewSample),
                 QStringList({"old", "old", "old", "old", "old", "old"}));
        QVERIFY(QFile::exists(stem + ".HDR" + RecordSetTransaction::NewSuffix));
        // A second save of the same set meanwhile is refused, not mixed in.
        CComtradeFile second;
        second = newRec;
        QVERIFY(!second.SaveAs(target, QStringLiteral("rec")));
        QVERIFY(second.m_lastError.contains(QDir::toNativeSeparators(stem)));

        QString error;
        QVERIFY2(running.Commit(error), qPrintable(error));
    }
    QCOMPARE(ReadAll(stem + ".HDR"), header);
    QCOMPARE(Leftovers(target), QStringList());
    QVERIFY(!QFile::exists(stem + RecordSetTransaction::LockSuffix));
}

// Leftovers whose lock names another process are left alone while that
// process runs, and put right once it has ended.
void TestOpenSave::openRecoversSaveOfEndedProcess()
{
    CComtradeFile oldRec;
    CComtradeFile newRec;
    const QString target = savedOldSet(oldRec, newRec);
    QVERIFY(!QTest::currentTestFailed());
    const QString stem = target + "rec";
    // A save stopped after writing two of its files, as a killed one.
    RecordSetTransaction::SetSyncToDiskForTest(false);
    RecordSetTransaction::SetStopAfterStepsForTest(2);
    QVERIFY(!newRec.SaveAs(target, QStringLiteral("rec")));
    RecordSetTransaction::SetStopAfterStepsForTest(0);
    RecordSetTransaction::SetSyncToDiskForTest(true);
    const QStringList left = Leftovers(target);
    QCOMPARE(left.size(), 2);

    // Its lock names a process that still runs (another program's save).
    QProcess saver;
    saver.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    QVERIFY(saver.waitForStarted());
    WriteLockOf(stem, saver.processId(), "sleep");
    {
        CComtradeFile probe;
        QVERIFY2(probe.OpenFile(target, QStringLiteral("rec.DAT")), qPrintable(probe.m_lastError));
        QCOMPARE(Versions(probe, target, kOldSample, kNewSample),
                 QStringList({"old", "old", "old", "old", "old", "old"}));
        QCOMPARE(Leftovers(target), left);
    }
    saver.kill();
    QVERIFY(saver.waitForFinished());
    {
        CComtradeFile probe;
        QVERIFY2(probe.OpenFile(target, QStringLiteral("rec.DAT")), qPrintable(probe.m_lastError));
        QCOMPARE(Versions(probe, target, kOldSample, kNewSample),
                 QStringList({"old", "old", "old", "old", "old", "old"}));
        QCOMPARE(Leftovers(target), QStringList());
        QVERIFY(!QFile::exists(stem + RecordSetTransaction::LockSuffix));
    }
}

void TestOpenSave::saveKeepsEncoding_data()
{
    QTest::addColumn<QByteArray>("encoding");
    // Chinese recorders write their text files in GBK.
    QTest::newRow("GBK") << QByteArray("GBK");
    QTest::newRow("UTF-8") << QByteArray("UTF-8");
}

// Save As writes the configuration, the header (when its text changed),
// the information file and the marks in the encoding each was read in,
// whatever the machine's own encoding (here UTF-8).
void TestOpenSave::saveKeepsEncoding()
{
    QFETCH(QByteArray, encoding);
    QTextCodec* codec = QTextCodec::codecForName(encoding);
    QVERIFY(codec);
    QTextCodec* const localeBefore = QTextCodec::codecForLocale();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    struct LocaleAgain
    {
        QTextCodec* codec;
        ~LocaleAgain() { QTextCodec::setCodecForLocale(codec); }
    } localeAgain{localeBefore};

    const QString station = QString::fromUtf8("城东变电站");
    const QString channel = QString::fromUtf8("母线电压");
    const QString mark = QString::fromUtf8("故障开始");
    writeSet(m_dir->path(), QStringLiteral("src"), false);
    const QString cfgPath = m_dir->filePath(QStringLiteral("src.CFG"));
    QString cfg = QString::fromLatin1(ReadAll(cfgPath));
    cfg.replace(QStringLiteral("Sub A,"), station + ",");
    cfg.replace(QStringLiteral("1,Ua,"), "1," + channel + ",");
    WriteFile(cfgPath, codec->fromUnicode(cfg));
    WriteFile(m_dir->filePath(QStringLiteral("src.HDR")), codec->fromUnicode(station + "\n"));
    WriteFile(m_dir->filePath(QStringLiteral("src.INF")), codec->fromUnicode("[Record_Info]\nStation=" + station + "\n"));
    WriteFile(m_dir->filePath(QStringLiteral("src.LABEL")),
              codec->fromUnicode("1\n" + channel + "," + mark + ",0,,Arial,0,0,9,0,10,60,60\n"));
    CComtradeFile rec;
    QVERIFY2(rec.OpenFile(Dir(m_dir->path()), QStringLiteral("src.DAT")), qPrintable(rec.m_lastError));
    QCOMPARE(rec.m_analogs.at(0).m_name, channel);
    rec.m_headerText = station + QString::fromUtf8(" 二次") + "\n";

    QVERIFY2(rec.SaveAs(Dir(m_dir->path()), QStringLiteral("out")), qPrintable(rec.m_lastError));
    const struct
    {
        const char* ext;
        QString text;
    } expected[] = {{".CFG", station + ","}, {".CFG", "1," + channel + ","},
                    {".HDR", rec.m_headerText}, {".INF", "Station=" + station},
                    {".LABEL", channel + "," + mark + ","}};
    for (const auto& file : expected) {
        const QByteArray bytes = ReadAll(m_dir->filePath(QStringLiteral("out") + file.ext));
        QVERIFY2(bytes.contains(codec->fromUnicode(file.text)), file.ext);
        QTextCodec::ConverterState state;
        codec->toUnicode(bytes.constData(), bytes.size(), &state);
        QVERIFY2(state.invalidChars == 0, file.ext);
    }
    CComtradeFile back;
    QVERIFY2(back.OpenFile(Dir(m_dir->path()), QStringLiteral("out.DAT")), qPrintable(back.m_lastError));
    QCOMPARE(back.m_stationName, station);
    QCOMPARE(back.m_analogs.at(0).m_name, channel);
}

void TestOpenSave::unfoldingKeepsTimes_data()
{
    QTest::addColumn<bool>("unfold");
    QTest::newRow("as recorded") << false;
    QTest::newRow("slow segments unfolded") << true;
}

// The recorder's record of 3200 / 50 / 3200 / 50 Hz: the trip after the
// first slow segment reads 400 ms and the reclose in the last slow segment
// 600 ms after the trigger (the sums of the segments' sample counts over
// their rates, see slowsegmentrecord.h), unfolded or not.
void TestOpenSave::unfoldingKeepsTimes()
{
    QFETCH(bool, unfold);
    CComtradeFile rec;
    QVERIFY2(SlowSegments::Open(rec, m_dir->path(), unfold), qPrintable(rec.m_lastError));
    QCOMPARE(rec.m_sampleRates.mid(0, 4),
             unfold ? QVector<double>({3200.0, 600.0, 3200.0, 600.0})
                    : QVector<double>({3200.0, 50.0, 3200.0, 50.0}));
    QCOMPARE(rec.m_firstSampleOffset, -100);

    const int trip = FirstSet(rec, 0);
    const int reclose = FirstSet(rec, 1);
    QVERIFY(trip > 0 && reclose > trip);
    QCOMPARE(rec.SampleToTime(trip), SlowSegments::kTripMs);
    QCOMPARE(rec.SampleToTime(reclose), SlowSegments::kRecloseMs);
    // The fast segment after the slow one starts where the slow one's 10
    // cycles end: 400 ms after the first sample, 300 ms after the trigger.
    QCOMPARE(rec.SegmentStartTime(2), 300);
    // Its samples keep the stamps the record gives them.
    QCOMPARE(rec.m_sampleStamps.at(trip) / 1000 + rec.m_firstSampleOffset,
             qint64(SlowSegments::kTripMs));
}

// Save As of the unfolded record writes what the recorder wrote: the same
// rates and sample counts in the .CFG, the same samples in the .DAT as a
// save of the record opened without unfolding, and the marks on the
// recorded samples they were put at.
void TestOpenSave::saveUnfoldedWritesRecordedSamples()
{
    CComtradeFile plain;
    QVERIFY2(SlowSegments::Open(plain, m_dir->path(), false), qPrintable(plain.m_lastError));
    QVERIFY(plain.SaveAs(Dir(m_dir->path()), QStringLiteral("plain")));

    CComtradeFile rec;
    QVERIFY2(SlowSegments::Open(rec, m_dir->path(), true), qPrintable(rec.m_lastError));
    QVERIFY(rec.TotalSamples() > SlowSegments::kTotal);
    // Marks at the trip and at the time of the slow segment's sixth sample
    // (200 + 5 x 20 - 100 = 200 ms after the trigger, recorded sample 645).
    WAVELABEL atTrip;
    atTrip.m_channel = QStringLiteral("Ia");
    atTrip.m_text = QStringLiteral("trip");
    atTrip.m_sample = FirstSet(rec, 0);
    WAVELABEL inSlow = atTrip;
    inSlow.m_text = QStringLiteral("slow");
    inSlow.m_sample = rec.TimeToSample(200);
    rec.m_labels = {atTrip, inSlow};

    QVERIFY2(rec.SaveAs(Dir(m_dir->path()), QStringLiteral("out.DAT")), qPrintable(rec.m_lastError));
    const QByteArray cfg = ReadAll(m_dir->filePath(QStringLiteral("out.CFG")));
    QVERIFY2(cfg.contains("\n4\n3200,640\n50,650\n3200,1290\n50,1300\n"), cfg.constData());
    QCOMPARE(cfg, ReadAll(m_dir->filePath(QStringLiteral("plain.CFG"))).replace("plain", "out"));
    QCOMPARE(ReadAll(m_dir->filePath(QStringLiteral("out.DAT"))),
             ReadAll(m_dir->filePath(QStringLiteral("plain.DAT"))));

    // The saved record read back as recorded: every value the recorder
    // stored, the marks on samples 970 and 645.
    CComtradeFile saved;
    QVERIFY2(saved.OpenFile(Dir(m_dir->path()), QStringLiteral("out.DAT")), qPrintable(saved.m_lastError));
    QCOMPARE(saved.TotalSamples(), SlowSegments::kTotal);
    for (int s = 0; s < SlowSegments::kTotal; ++s) {
        for (int c = 0; c < 2; ++c) {
            QCOMPARE(saved.m_analogs.at(c).m_raw.at(s), SlowSegments::RawAt(c, s));
            QCOMPARE(int(saved.m_digitals.at(c).m_values.at(s)), SlowSegments::StateAt(c, s));
        }
    }
    QCOMPARE(saved.m_labels.size(), 2);
    QCOMPARE(saved.m_labels.at(0).m_sample, SlowSegments::kTripSample);
    QCOMPARE(saved.m_labels.at(1).m_sample, 645);
    // The record in memory still shows the unfolded points.
    QCOMPARE(rec.m_sampleRates.at(1), 600.0);
}

void TestOpenSave::recordTimesKeepTheirClock_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("trigger");
    QTest::addColumn<int>("firstOffset"); // ms from the trigger, from the two lines
    // New York's clocks went from 02:00 to 03:00 on 14 March 2021 and from
    // 02:00 back to 01:00 on 7 November 2021. A recorder's clock knows no
    // zone: its readings stand as written, whatever the machine's zone.
    QTest::newRow("inside the spring gap") << QByteArray("14/03/2021,02:30:00.000000")
                                           << QByteArray("14/03/2021,02:30:00.100000") << -100;
    QTest::newRow("spanning the spring change") << QByteArray("14/03/2021,01:59:59.950000")
                                                << QByteArray("14/03/2021,02:00:00.020000") << -70;
    QTest::newRow("inside the autumn overlap") << QByteArray("07/11/2021,01:30:00.000000")
                                               << QByteArray("07/11/2021,01:30:00.250000") << -250;
    QTest::newRow("spanning the autumn change") << QByteArray("07/11/2021,01:59:59.900000")
                                                << QByteArray("07/11/2021,02:00:00.000000") << -100;
}

void TestOpenSave::recordTimesKeepTheirClock()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, trigger);
    QFETCH(int, firstOffset);
    const QuillTest::ZoneScope zone("America/New_York");
    CWaveToolEnv::GetInstance()->m_dateOption = 0;
    const QByteArray cfg = "S,1,1999\n1,1A,0D\n1,Ua,A,L1,kV,0.01,0,0,-32767,32767,1,1,P\n50\n1\n1000,200\n"
        + first + "\n" + trigger + "\nASCII\n1\n";
    QByteArray dat;
    for (int s = 0; s < 200; ++s)
        dat += QByteArray::number(s + 1) + "," + QByteArray::number(s * 1000) + "," + QByteArray::number(s) + "\n";
    WriteFile(m_dir->filePath(QStringLiteral("dst.CFG")), cfg);
    WriteFile(m_dir->filePath(QStringLiteral("dst.DAT")), dat);
    CComtradeFile rec;
    QVERIFY2(rec.OpenFile(Dir(m_dir->path()), QStringLiteral("dst.DAT")), qPrintable(rec.m_lastError));
    QVERIFY(rec.m_firstSampleTime.isValid());
    QVERIFY(rec.m_triggerTime.isValid());
    QCOMPARE(rec.m_firstSampleOffset, firstOffset);
    // Sample 0 lies at the first-sample line, the trigger sample (1000 Hz)
    // at the trigger line, as the wall clock reads them.
    QCOMPARE(rec.SampleToTime(0), firstOffset);
    QCOMPARE(rec.m_firstSampleTime.toString(QStringLiteral("dd/MM/yyyy,hh:mm:ss.zzz")),
             QString::fromLatin1(first.left(first.size() - 3)));
    QCOMPARE(rec.m_triggerTime.toString(QStringLiteral("dd/MM/yyyy,hh:mm:ss.zzz")),
             QString::fromLatin1(trigger.left(trigger.size() - 3)));
    // The saved configuration gives both lines back as they were.
    QVERIFY2(rec.SaveAs(Dir(m_dir->path()), QStringLiteral("saved.DAT")), qPrintable(rec.m_lastError));
    const QList<QByteArray> lines = ReadAll(m_dir->filePath(QStringLiteral("saved.CFG"))).split('\n');
    QCOMPARE(lines.value(6), first);
    QCOMPARE(lines.value(7), trigger);
}

void TestOpenSave::emptyLastSegmentOpens()
{
    // End samples 100, 110 and 110 count from the start: 100 samples at
    // 1000 Hz, 10 at 50 Hz and none in the last segment, 110 in all, as
    // the data file holds them.
    const QByteArray cfg = "S,1,1999\n1,1A,0D\n1,Ua,A,L1,kV,0.01,0,0,-32767,32767,1,1,P\n50\n3\n"
                           "1000,100\n50,110\n1000,110\n"
                           "02/01/2020,10:00:00.000000\n02/01/2020,10:00:00.050000\nASCII\n1\n";
    QByteArray dat;
    for (int s = 0; s < 110; ++s)
        dat += QByteArray::number(s + 1) + ",0," + QByteArray::number(3 * s + 1) + "\n";
    WriteFile(m_dir->filePath(QStringLiteral("seg.CFG")), cfg);
    WriteFile(m_dir->filePath(QStringLiteral("seg.DAT")), dat);
    CComtradeFile rec;
    QVERIFY2(rec.OpenFile(Dir(m_dir->path()), QStringLiteral("seg.DAT")), qPrintable(rec.m_lastError));
    QCOMPARE(rec.TotalSamples(), 110);
    QCOMPARE(rec.m_sampleCounts, (QVector<int>{100, 10, 0}));
    QCOMPARE(rec.m_analogs.at(0).m_raw.at(109), 3 * 109 + 1);
    // Saved, the end samples are running sums again.
    QVERIFY2(rec.SaveAs(Dir(m_dir->path()), QStringLiteral("seg2.DAT")), qPrintable(rec.m_lastError));
    const QList<QByteArray> lines = ReadAll(m_dir->filePath(QStringLiteral("seg2.CFG"))).split('\n');
    QCOMPARE(lines.mid(5, 3), (QList<QByteArray>{"1000,100", "50,110", "1000,110"}));
}

void TestOpenSave::oversizedCfgRefused_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("refused");
    // The bound of a configuration: 8 MiB, well above the largest one the
    // reader accepts (about 3.3 MiB with every text field at its longest).
    const qint64 bound = qint64(8) * 1024 * 1024;
    QTest::newRow("one byte past the bound") << ".CFG" << bound + 1 << true;
    QTest::newRow("a 700 MB line") << ".CFG" << qint64(700) * 1000 * 1000 << true;
    QTest::newRow("at the bound") << ".CFG" << bound << false;
    // A header is free text, bounded as the other small text files: 16 MiB.
    const qint64 textBound = qint64(16) * 1024 * 1024;
    QTest::newRow("header of 700 MB") << ".HDR" << qint64(700) * 1000 * 1000 << true;
    QTest::newRow("header at the bound") << ".HDR" << textBound << false;
}

void TestOpenSave::oversizedCfgRefused()
{
    QFETCH(QString, ext);
    QFETCH(qint64, size);
    QFETCH(bool, refused);
    writeSet(m_dir->path(), QStringLiteral("big"), true);
    // The file's own lines, then blank lines (which the readers skip) up
    // to the size; a file past the bound is made sparse, so it costs no disk.
    const QString path = m_dir->filePath(QStringLiteral("big") + ext);
    if (ext == QLatin1String(".HDR"))
        WriteFile(path, "Header\n");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Append));
    if (refused) {
        QVERIFY(file.resize(size));
    } else {
        QVERIFY(file.write(QByteArray(int(size - file.size()), '\n')) > 0);
    }
    file.close();
    QCOMPARE(QFileInfo(path).size(), size);

    CComtradeFile rec;
    const bool opened = rec.OpenFile(Dir(m_dir->path()), QStringLiteral("big.DAT"));
    if (!refused) {
        QVERIFY2(opened, qPrintable(rec.m_lastError));
        QCOMPARE(rec.TotalSamples(), 5);
        return;
    }
    QVERIFY(!opened);
    const QLocale locale;
    const QString expected = ext == QLatin1String(".HDR")
        ? CComtradeFile::tr("Header file %1 is too large for a header file: %2 bytes, at most %3")
              .arg(path, locale.toString(size), locale.toString(qint64(16) * 1024 * 1024))
        : CComtradeFile::tr("Configuration file %1 is too large for a configuration file: %2 bytes, at most %3")
              .arg(path, locale.toString(size), locale.toString(qint64(8) * 1024 * 1024));
    QCOMPARE(rec.m_lastError, expected);
}

namespace {

// The fields of a .CFG line (split at every comma).
QList<QByteArray> CfgFields(const QByteArray& line)
{
    return line.split(',');
}

// Whether the line is a date line ("mm/dd/yy,hh:mm:ss.ffffff").
bool IsDateLine(const QByteArray& line)
{
    return line.contains('/') && line.contains(':');
}

// Every field of every line of the file read, in the file saved: the same
// text, but for the date lines, which must give the same time to the
// microsecond (a two-digit year may come back widened, milliseconds as
// microseconds). The saved file may have more lines and fields (the 1999
// layout adds them to a 1991 file).
void CompareCfgFields(const QByteArray& read, const QByteArray& saved)
{
    // The piece after the last line end is no line.
    const QList<QByteArray> readLines = read.trimmed().split('\n');
    const QList<QByteArray> savedLines = saved.trimmed().split('\n');
    QVERIFY2(savedLines.size() >= readLines.size(), saved.constData());
    for (int i = 0; i < readLines.size(); ++i) {
        const QByteArray& was = readLines.at(i);
        const QByteArray& now = savedLines.at(i);
        if (IsDateLine(was)) {
            CfgDateTime before;
            CfgDateTime after;
            QCOMPARE(ParseCfgDateTime(QString::fromLatin1(was), CfgDateOrder::MonthFirst, before),
                     CfgDateStatus::Valid);
            QCOMPARE(ParseCfgDateTime(QString::fromLatin1(now), CfgDateOrder::MonthFirst, after),
                     CfgDateStatus::Valid);
            QCOMPARE(after.time, before.time);
            QCOMPARE(after.microseconds, before.microseconds);
            continue;
        }
        const QList<QByteArray> wasFields = CfgFields(was);
        const QList<QByteArray> nowFields = CfgFields(now);
        QVERIFY2(nowFields.size() >= wasFields.size(), now.constData());
        for (int f = 0; f < wasFields.size(); ++f)
            QVERIFY2(nowFields.at(f) == wasFields.at(f),
                     qPrintable(QStringLiteral("line %1 field %2: %3 saved as %4")
                                    .arg(i + 1)
                                    .arg(f + 1)
                                    .arg(QString::fromLatin1(wasFields.at(f)), QString::fromLatin1(nowFields.at(f)))));
    }
}

} // namespace

namespace {

QTextCodec* Cp1251()
{
    return QTextCodec::codecForName("windows-1251");
}

// A line relay's record: configuration and header in Windows-1251 (station,
// channel names and units in Cyrillic; the two voltage names differ in a
// Cyrillic letter alone), four samples at 1000 Hz.
const char* const kCyrillicCfg = "Подстанция Северная,7,1999\n"
                                 "3,3A,0D\n"
                                 "1,Uни,A,Линия 1,В/кВ,0.01,0,0,-32767,32767,110,0.1,P\n"
                                 "2,Uнв,B,Линия 1,В/кВ,0.01,0,0,-32767,32767,110,0.1,P\n"
                                 "3,Iа,A,Линия 1,А,0.002,0,0,-32767,32767,600,5,S\n"
                                 "50\n1\n1000,4\n"
                                 "01/02/2020,10:00:00.000000\n01/02/2020,10:00:00.001000\n"
                                 "ASCII\n1\n";
const char* const kCyrillicDat = "1,0,10,20,30\n2,1000,11,21,31\n3,2000,12,22,32\n4,3000,13,23,33\n";
const char* const kCyrillicHdr = "Запись аварии на линии 1\r\nРелейная защита, терминал 7\r\n";
// A recorder configuration in UTF-8 without a declaration, with CR LF line
// ends and a comment.
const char* const kUtf8Aux = "<DFRConfig>\r\n"
                             " <!-- записано терминалом -->\r\n"
                             " <Config type=\"Линия\" analog=\"3\" binary=\"0\" sample_rate=\"1000\"/>\r\n"
                             " <Component type=\"Line\" name=\"Линия 1\" bay_no=\"1\">\r\n"
                             "  <Analogs>\r\n"
                             "   <Analog desc=\"Uни\" typeid=\"1\" rec_chnl=\"1\"/>\r\n"
                             "  </Analogs>\r\n"
                             " </Component>\r\n"
                             "</DFRConfig>\r\n";

void WriteCyrillicSet(const QString& folder, const QString& base)
{
    WriteFile(folder + base + ".CFG", Cp1251()->fromUnicode(QString::fromUtf8(kCyrillicCfg)));
    WriteFile(folder + base + ".DAT", kCyrillicDat);
    WriteFile(folder + base + ".HDR", Cp1251()->fromUnicode(QString::fromUtf8(kCyrillicHdr)));
    WriteFile(folder + base + ".AUX", kUtf8Aux);
}

// The names of the files in the folder.
QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

void TestOpenSave::saveKeepsCfgFields_data()
{
    QTest::addColumn<QByteArray>("cfg");
    QTest::addColumn<QByteArray>("dat");
    // A recorder's file: factors, ratings and a rate with more digits than
    // six, "50.0" and "1.0" as it writes them, ASCII ranges of +-1000000.
    QTest::newRow("1999 recorder")
        << QByteArray("Podstation Nord,DFR-7,1999\n"
                      "3,2A,1D\n"
                      "1,Ua,A,Line 1,kV,-0.020371833,0.000152587890625,-0.000012345678,-1000000,1000000,"
                      "73323.45,57.735,P\n"
                      "2,Ia,B,Line 1,A,0.00030517578125,-1.2345678901234,0,-1000000,1000000,1200.0,5,S\n"
                      "1,Trip,,Line 1,0\n"
                      "50.0\n1\n4799.9616,4\n"
                      "11/23/2023,14:05:06.123456\n11/23/2023,14:05:06.173456\n"
                      "ASCII\n1.0\n")
        << QByteArray("1,0,1000000,-1000000,0\n2,208,-1000000,1000000,1\n"
                      "3,416,12345,-54321,1\n4,625,0,7,0\n");
    // A relay of the 1991 revision: two station fields, ten analogue and
    // three status fields, two-digit years, milliseconds, no multiplier.
    QTest::newRow("1991 relay")
        << QByteArray("OLD RELAY,17\n"
                      "2,1A,1D\n"
                      "1,IA,A,,A,0.0123456789,0,0,-2048,2047\n"
                      "1,TRIP,0\n"
                      "60\n1\n1200,3\n"
                      "06/15/91,08:00:00.000\n06/15/91,08:00:00.050\n"
                      "ASCII\n")
        << QByteArray("1,0,5,0\n2,833,-5,1\n3,1667,7,0\n");
}

void TestOpenSave::saveKeepsCfgFields()
{
    QFETCH(QByteArray, cfg);
    QFETCH(QByteArray, dat);
    CWaveToolEnv::GetInstance()->m_dateOption = 0;
    WriteFile(m_dir->filePath(QStringLiteral("rec.CFG")), cfg);
    WriteFile(m_dir->filePath(QStringLiteral("rec.DAT")), dat);
    CComtradeFile rec;
    QVERIFY2(rec.OpenFile(Dir(m_dir->path()), QStringLiteral("rec.CFG")), qPrintable(rec.m_lastError));
    QDir(m_dir->path()).mkdir(QStringLiteral("out"));
    const QString out = Dir(m_dir->filePath(QStringLiteral("out")));
    QVERIFY2(rec.SaveAs(out, QStringLiteral("same")), qPrintable(rec.m_lastError));
    CompareCfgFields(cfg, ReadAll(out + "same.CFG"));

    // Numbers the user changed are written in full: they read back as the
    // very same doubles; the fields left alone keep their text.
    const double a = 1.0 / 3.0;
    const double primary = 110000.0 / 3.0;
    rec.m_analogs[0].m_a = a;
    rec.m_analogs[0].m_primary = primary;
    rec.m_analogs[0].m_max = 2000000;
    QVERIFY2(rec.SaveAs(out, QStringLiteral("changed")), qPrintable(rec.m_lastError));
    const QByteArray saved = ReadAll(out + "changed.CFG");
    const QList<QByteArray> line = CfgFields(saved.split('\n').at(2));
    const QList<QByteArray> was = CfgFields(cfg.split('\n').at(2));
    QCOMPARE(line.at(5).toDouble(), a);
    QCOMPARE(line.at(9), QByteArray("2000000"));
    QCOMPARE(line.at(10).toDouble(), primary);
    QCOMPARE(line.at(6), was.at(6));
    QCOMPARE(line.at(7), was.at(7));
    CComtradeFile back;
    QVERIFY2(back.OpenFile(out, QStringLiteral("changed.CFG")), qPrintable(back.m_lastError));
    QCOMPARE(back.m_analogs.at(0).m_a, a);
    QCOMPARE(back.m_analogs.at(0).m_primary, primary);
}

void TestOpenSave::repeatedEndSamplesOpen_data()
{
    QTest::addColumn<QByteArray>("rateLines");
    QTest::addColumn<int>("samples");
    QTest::addColumn<bool>("ascii");
    QTest::addColumn<QVector<int>>("counts");
    QTest::addColumn<bool>("savedAsRead");
    // End samples that never fall count from the start of the record when
    // the data file holds that many samples: "50,110" then "1000,110" is
    // 110 samples at 50 Hz and an empty last segment.
    QTest::newRow("two lines, empty last, ASCII") << QByteArray("2\n50,110\n1000,110\n") << 110 << true
                                                  << QVector<int>{110, 0} << true;
    QTest::newRow("two lines, empty last, BINARY") << QByteArray("2\n50,110\n1000,110\n") << 110 << false
                                                   << QVector<int>{110, 0} << true;
    QTest::newRow("three lines, BINARY") << QByteArray("3\n1000,50\n50,110\n1000,110\n") << 110 << false
                                         << QVector<int>{50, 60, 0} << true;
    // A data file holding the sum of equal end samples has counts per
    // segment, as before.
    QTest::newRow("equal counts per segment") << QByteArray("2\n50,110\n1000,110\n") << 220 << true
                                              << QVector<int>{110, 110} << false;
}

void TestOpenSave::repeatedEndSamplesOpen()
{
    QFETCH(QByteArray, rateLines);
    QFETCH(int, samples);
    QFETCH(bool, ascii);
    QFETCH(QVector<int>, counts);
    QFETCH(bool, savedAsRead);
    const QByteArray cfg = "S,1,1999\n1,1A,0D\n1,Ua,A,L1,kV,0.01,0,0,-32767,32767,1,1,P\n50\n" + rateLines
        + "02/01/2020,10:00:00.000000\n02/01/2020,10:00:00.050000\n" + (ascii ? "ASCII" : "BINARY") + "\n1\n";
    // Sample s holds 3 s + 1; its stamp is that of a 50 Hz sample (20 ms
    // apart), which is what the rates say of the samples read.
    QByteArray dat;
    for (int s = 0; s < samples; ++s) {
        if (ascii) {
            dat += QByteArray::number(s + 1) + "," + QByteArray::number(qint64(s) * 20000) + ","
                + QByteArray::number(3 * s + 1) + "\n";
        } else {
            QDataStream out(&dat, QIODevice::Append);
            out.setByteOrder(QDataStream::LittleEndian);
            out << qint32(s + 1) << qint32(s * 20000) << qint16(3 * s + 1);
        }
    }
    WriteFile(m_dir->filePath(QStringLiteral("seg.CFG")), cfg);
    WriteFile(m_dir->filePath(QStringLiteral("seg.DAT")), dat);
    CComtradeFile rec;
    QVERIFY2(rec.OpenFile(Dir(m_dir->path()), QStringLiteral("seg.DAT")), qPrintable(rec.m_lastError));
    QCOMPARE(rec.TotalSamples(), samples);
    QCOMPARE(rec.m_sampleCounts, counts);
    QCOMPARE(rec.m_analogs.at(0).m_raw.at(samples - 1), 3 * (samples - 1) + 1);
    if (!savedAsRead)
        return;
    // Saved, the rate lines are those read.
    QVERIFY2(rec.SaveAs(Dir(m_dir->path()), QStringLiteral("seg2.DAT")), qPrintable(rec.m_lastError));
    const QList<QByteArray> lines = ReadAll(m_dir->filePath(QStringLiteral("seg2.CFG"))).split('\n');
    const QList<QByteArray> rates = rateLines.split('\n');
    QCOMPARE(lines.mid(4, rates.size() - 1), rates.mid(0, rates.size() - 1));
}

void TestOpenSave::nonRegularFileRefused_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<bool>("pipe");
    QTest::addColumn<QString>("openFailed");
    QTest::newRow("configuration, a named pipe") << ".CFG" << true << CComtradeFile::tr("Config Files Open Failed");
    QTest::newRow("data, a named pipe") << ".DAT" << true << CComtradeFile::tr("Data File Open Failed");
    QTest::newRow("data, a folder") << ".DAT" << false << CComtradeFile::tr("Data File Open Failed");
    // The marks are no part of the record: it opens without them.
    QTest::newRow("marks, a named pipe") << ".LABEL" << true << QString();
}

void TestOpenSave::nonRegularFileRefused()
{
    QFETCH(QString, ext);
    QFETCH(bool, pipe);
    QFETCH(QString, openFailed);
    const QString folder = Dir(m_dir->path());
    writeSet(m_dir->path(), QStringLiteral("r"), true);
    const QString path = folder + QStringLiteral("r") + ext;
    QFile::remove(path);
    if (pipe)
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QDir(folder).mkdir(QStringLiteral("r") + ext));

    // The open runs beside the test, so that an open that waits on the pipe
    // for a writer cannot hang the suite: after the deadline the test gives
    // the pipe a writer (which ends the wait) and fails.
    struct Outcome
    {
        bool opened = false;
        QString error;
        QStringList warnings;
        int marks = 0;
    };
    std::future<Outcome> opening = std::async(std::launch::async, [folder]() {
        CComtradeFile rec;
        Outcome outcome;
        outcome.opened = rec.OpenFile(folder, QStringLiteral("r.DAT"));
        outcome.error = rec.m_lastError;
        outcome.warnings = rec.m_openWarnings;
        outcome.marks = rec.m_labels.size();
        return outcome;
    });
    if (opening.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        opening.wait();
        QFAIL("the open waits on the named pipe");
    }
    const Outcome outcome = opening.get();
    const QString what = pipe ? CComtradeFile::tr("a named pipe, not a regular file")
                              : CComtradeFile::tr("a folder, not a regular file");
    if (openFailed.isEmpty()) {
        QVERIFY2(outcome.opened, qPrintable(outcome.error));
        QCOMPARE(outcome.marks, 0);
        QCOMPARE(outcome.warnings,
                 QStringList{CComtradeFile::tr("%1 is not read: it is %2").arg(m_dir->filePath("r" + ext), what)});
        return;
    }
    QVERIFY(!outcome.opened);
    QCOMPARE(outcome.error, openFailed + ": " + path + " (" + what + ")");
}

// A record whose text files are in Windows-1251 shows its Cyrillic names
// and units as written (three names apart), and Save As of it unchanged
// gives back the names' and units' bytes and every companion byte.
void TestOpenSave::cyrillicRecordShownAndSavedAsRead()
{
    const QString folder = Dir(m_dir->path());
    WriteCyrillicSet(folder, QStringLiteral("ru"));
    CComtradeFile rec;
    QVERIFY2(rec.OpenFile(folder, QStringLiteral("ru.DAT")), qPrintable(rec.m_lastError));
    QCOMPARE(rec.m_stationName, QString::fromUtf8("Подстанция Северная"));
    QCOMPARE(rec.m_analogs.size(), 3);
    QCOMPARE(rec.m_analogs.at(0).m_name, QString::fromUtf8("Uни"));
    QCOMPARE(rec.m_analogs.at(1).m_name, QString::fromUtf8("Uнв"));
    QCOMPARE(rec.m_analogs.at(2).m_name, QString::fromUtf8("Iа"));
    QCOMPARE(rec.m_analogs.at(0).m_fileUnit, QString::fromUtf8("В/кВ"));
    QCOMPARE(rec.m_analogs.at(2).m_fileUnit, QString::fromUtf8("А"));
    QCOMPARE(rec.m_analogs.at(0).m_circuit, QString::fromUtf8("Линия 1"));
    // The recorder configuration without its declaration is read.
    QCOMPARE(rec.m_dfrConfig.m_sampleRate, 1000);
    QCOMPARE(rec.m_dfrConfig.m_components.size(), 1);
    QCOMPARE(rec.m_dfrConfig.m_components.at(0).analogs.at(0).desc, QString::fromUtf8("Uни"));

    QVERIFY2(rec.SaveAs(folder, QStringLiteral("out")), qPrintable(rec.m_lastError));
    const QByteArray cfg = ReadAll(folder + "out.CFG");
    QVERIFY(!cfg.contains("\xEF\xBF\xBD"));
    for (const char* piece : {"Подстанция Северная,7,", "1,Uни,A,Линия 1,В/кВ,", "2,Uнв,B,Линия 1,В/кВ,",
                              "3,Iа,A,Линия 1,А,"})
        QVERIFY2(cfg.contains(Cp1251()->fromUnicode(QString::fromUtf8(piece))), piece);
    QCOMPARE(ReadAll(folder + "out.HDR"), ReadAll(folder + "ru.HDR"));
    QCOMPARE(ReadAll(folder + "out.AUX"), QByteArray(kUtf8Aux));

    CComtradeFile back;
    QVERIFY2(back.OpenFile(folder, QStringLiteral("out.DAT")), qPrintable(back.m_lastError));
    QCOMPARE(back.m_analogs.at(1).m_name, QString::fromUtf8("Uнв"));
    QCOMPARE(back.m_dfrConfig.m_components.size(), 1);
}

// Where the bytes read in more than one encoding and tell nothing more (two
// Cyrillic letters that are one GBK character), the encoding named in the
// options decides; automatic keeps GBK.
void TestOpenSave::namedEncodingReadsRecord()
{
    struct EncodingAgain
    {
        ~EncodingAgain() { CWaveToolEnv::GetInstance()->m_recordEncoding.clear(); }
    } encodingAgain;
    const QString folder = Dir(m_dir->path());
    writeSet(m_dir->path(), QStringLiteral("ps"), true);
    QString cfg = QString::fromLatin1(ReadAll(folder + "ps.CFG"));
    cfg.replace(QStringLiteral("Sub A,"), QString::fromUtf8("ПС,"));
    const QByteArray bytes = Cp1251()->fromUnicode(cfg);
    WriteFile(folder + "ps.CFG", bytes);

    CComtradeFile automatic;
    QVERIFY2(automatic.OpenFile(folder, QStringLiteral("ps.DAT")), qPrintable(automatic.m_lastError));
    QCOMPARE(automatic.m_stationName, QTextCodec::codecForName("GBK")->toUnicode(Cp1251()->fromUnicode(QString::fromUtf8("ПС"))));

    CWaveToolEnv::GetInstance()->m_recordEncoding = QStringLiteral("windows-1251");
    CComtradeFile named;
    QVERIFY2(named.OpenFile(folder, QStringLiteral("ps.DAT")), qPrintable(named.m_lastError));
    QCOMPARE(named.m_stationName, QString::fromUtf8("ПС"));
    QVERIFY2(named.SaveAs(folder, QStringLiteral("out")), qPrintable(named.m_lastError));
    QVERIFY(ReadAll(folder + "out.CFG").startsWith(Cp1251()->fromUnicode(QString::fromUtf8("ПС,12,"))));
}

// A companion whose content changed is written in the encoding and with
// the line ends it was read in.
void TestOpenSave::changedCompanionsKeepEncodingAndLineEnds()
{
    const QString folder = Dir(m_dir->path());
    WriteCyrillicSet(folder, QStringLiteral("ru"));
    WriteFile(folder + "ru.INF", Cp1251()->fromUnicode(QString::fromUtf8("[Запись]\r\nОбъект=Линия 1\r\n")));
    CComtradeFile rec;
    QVERIFY2(rec.OpenFile(folder, QStringLiteral("ru.DAT")), qPrintable(rec.m_lastError));
    rec.m_headerText = QString::fromUtf8("Новый текст\nвторая строка\n");
    rec.m_infoGroups[0].SetValue(QString::fromUtf8("Объект"), QString::fromUtf8("Линия 2"));
    rec.m_dfrConfig.m_components[0].name = QString::fromUtf8("Линия 2");
    QVERIFY2(rec.SaveAs(folder, QStringLiteral("out")), qPrintable(rec.m_lastError));

    QCOMPARE(ReadAll(folder + "out.HDR"),
             Cp1251()->fromUnicode(QString::fromUtf8("Новый текст\r\nвторая строка\r\n")));
    QCOMPARE(ReadAll(folder + "out.INF"), Cp1251()->fromUnicode(QString::fromUtf8("[Запись]\r\nОбъект=Линия 2\r\n")));
    const QByteArray aux = ReadAll(folder + "out.AUX");
    QVERIFY2(aux.contains(QString::fromUtf8("name=\"Линия 2\"").toUtf8()), aux.constData());
    QVERIFY(aux.startsWith("<DFRConfig>\r\n"));
    QCOMPARE(aux.count("\r\n"), aux.count('\n'));
    CComtradeFile back;
    QVERIFY2(back.OpenFile(folder, QStringLiteral("out.DAT")), qPrintable(back.m_lastError));
    QCOMPARE(back.m_dfrConfig.m_components.at(0).name, QString::fromUtf8("Линия 2"));
    QCOMPARE(back.m_headerText, rec.m_headerText);
}

void TestOpenSave::noCompanionInvented_data()
{
    QTest::addColumn<QStringList>("before"); // files of the target name already there
    QTest::addColumn<QStringList>("after");
    QTest::newRow("new name") << QStringList() << QStringList({"out.CFG", "out.DAT"});
    // Companions another record left under the name do not stay beside the
    // new set: they are replaced, empty.
    QTest::newRow("stale companions under the name")
        << QStringList({"out.hdr", "out.INF"}) << QStringList({"out.CFG", "out.DAT", "out.HDR", "out.INF"});
}

// A set of configuration and data alone is saved as such: no empty header,
// information, mark or recorder configuration file is made for it.
void TestOpenSave::noCompanionInvented()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    const QString folder = Dir(m_dir->path() + "/src");
    const QString target = Dir(m_dir->path() + "/target");
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(target));
    writeSet(folder, QStringLiteral("bare"), false);
    for (const QString& name : before)
        WriteFile(target + name, "[Other]\nFrom=another record\n");
    CComtradeFile rec;
    QVERIFY2(rec.OpenFile(folder, QStringLiteral("bare.DAT")), qPrintable(rec.m_lastError));
    QVERIFY2(rec.SaveAs(target, QStringLiteral("out")), qPrintable(rec.m_lastError));
    QCOMPARE(FilesIn(target), after);
    for (const QString& name : after) {
        if (!name.endsWith(".CFG") && !name.endsWith(".DAT"))
            QCOMPARE(ReadAll(target + name), QByteArray());
    }
    // Saved again from the new set, it stays without them.
    if (before.isEmpty()) {
        QVERIFY2(rec.SaveAs(target, QStringLiteral("out")), qPrintable(rec.m_lastError));
        QCOMPARE(FilesIn(target), after);
    }
}

// Save As over a set of a group other than the saver's keeps the files'
// group, so that the group's members keep their access.
void TestOpenSave::saveKeepsGroup()
{
    const QString folder = Dir(m_dir->path());
    WriteCyrillicSet(folder, QStringLiteral("grp"));
    WriteFile(folder + "grp.INF", "[Info]\nA=1\n");
    WriteFile(folder + "grp.LABEL", "0\n");
    const char* const extensions[] = {".CFG", ".DAT", ".HDR", ".INF", ".LABEL", ".AUX"};
    // A group the files can be given other than the saver's own: any the
    // superuser names, else another group of this user.
    gid_t other = gid_t(-1);
    if (::geteuid() == 0) {
        const struct group* staff = ::getgrnam("staff");
        other = staff && staff->gr_gid != ::getegid() ? staff->gr_gid : ::getegid() + 1;
    } else {
        gid_t groups[64];
        const int count = ::getgroups(64, groups);
        for (int i = 0; i < count && other == gid_t(-1); ++i) {
            if (groups[i] != ::getegid())
                other = groups[i];
        }
    }
    if (other == gid_t(-1))
        QSKIP("this user has no group but its own to give the files");
    for (const char* ext : extensions) {
        const QByteArray path = QFile::encodeName(folder + "grp" + ext);
        QVERIFY2(::chown(path.constData(), uid_t(-1), other) == 0, ext);
        QCOMPARE(::chmod(path.constData(), 0660), 0);
    }
    CComtradeFile rec;
    QVERIFY2(rec.OpenFile(folder, QStringLiteral("grp.DAT")), qPrintable(rec.m_lastError));
    rec.m_headerText = QStringLiteral("changed\n");
    QVERIFY2(rec.SaveAs(folder, QStringLiteral("grp")), qPrintable(rec.m_lastError));
    for (const char* ext : extensions) {
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(folder + "grp" + ext).constData(), &st), 0);
        QVERIFY2(st.st_gid == other, ext);
        QCOMPARE(int(st.st_mode & 07777), 0660);
    }
}

namespace {

// A recorder's BINARY set with fast 3200 Hz and slow 50 Hz segments (see
// slowsegmentrecord.h) whose stamps are the recorder's own readings, not
// the rates' arithmetic: the fast samples a few microseconds off their
// places, each slow sample stamped 19,802 us into its cycle.
QPair<QByteArray, QByteArray> RecorderSet()
{
    QByteArray dat = SlowSegments::DatBytes();
    const int recordSize = 8 + 2 * 2 + 2;
    int s = 0;
    double start = 0.0;
    for (int k = 0; k < SlowSegments::kSegments; ++k) {
        const double rate = SlowSegments::kRates[k];
        for (int i = 0; i < SlowSegments::kCounts[k]; ++i, ++s) {
            const double t = start + i * 1.0e6 / rate + (rate <= 50.0 ? 19802.0 : double(s % 7) - 3.0);
            DatWriteInt32(reinterpret_cast<uchar*>(dat.data()) + s * recordSize + 4, qint32(t));
        }
        start += SlowSegments::kCounts[k] * 1.0e6 / rate;
    }
    return qMakePair(SlowSegments::CfgText(), dat);
}

// A 1991 relay's ASCII set: five segments of 24 samples at 1200 Hz, the
// first stamped -77,500 us, each segment 10 ms after the one before ends
// (30 ms from start to start), as the relay wrote them.
QPair<QByteArray, QByteArray> RelaySet()
{
    const QByteArray cfg = "Relay 7,21\r\n3,2A,1D\r\n"
                           "1,Va,A,Line,kV,0.1,0,0,-32767,32767\r\n"
                           "2,Ia,A,Line,A,0.01,0,0,-32767,32767\r\n"
                           "1,Trip,0\r\n60\r\n5\r\n1200,24\r\n1200,48\r\n1200,72\r\n1200,96\r\n1200,120\r\n"
                           "03/14/91,09:26:53.922500\r\n03/14/91,09:26:54.000000\r\nASCII\r\n";
    QByteArray dat;
    for (int s = 0; s < 120; ++s) {
        const qint64 stamp = -77500 + (s / 24) * 30000 + qint64((s % 24) * 1.0e6 / 1200.0);
        dat += QString::asprintf("%6d,%12lld,%6d,%6d,%d\n", s + 1, stamp, RawAt(0, s) / 2, RawAt(1, s) / 2,
                                 StateAt(0, s))
                   .toLatin1();
    }
    return qMakePair(cfg, dat);
}

} // namespace

void TestOpenSave::saveKeepsRecordedStamps_data()
{
    QTest::addColumn<bool>("relay");
    QTest::addColumn<bool>("unfold");
    QTest::newRow("BINARY recorder, slow segments") << false << false;
    QTest::newRow("BINARY recorder, slow segments unfolded") << false << true;
    QTest::newRow("ASCII 1991 relay, stamps from -77,500 us with gaps") << true << false;
}

// Save As of an unchanged record gives back the data file byte for byte:
// every stamp as the recorder or relay wrote it. The times shown still
// follow the rates.
void TestOpenSave::saveKeepsRecordedStamps()
{
    QFETCH(bool, relay);
    QFETCH(bool, unfold);
    const auto set = relay ? RelaySet() : RecorderSet();
    WriteFile(m_dir->filePath(QStringLiteral("rec.CFG")), set.first);
    WriteFile(m_dir->filePath(QStringLiteral("rec.DAT")), set.second);
    CWaveToolEnv::GetInstance()->m_extensive = unfold;
    CComtradeFile rec;
    const bool opened = rec.OpenFile(Dir(m_dir->path()), QStringLiteral("rec.DAT"));
    CWaveToolEnv::GetInstance()->m_extensive = false;
    QVERIFY2(opened, qPrintable(rec.m_lastError));

    if (relay) {
        // 24 samples at 1200 Hz last 20 ms: the second segment shows 20 ms
        // after the first sample, though its stamps lie 30 ms on.
        QCOMPARE(rec.SampleToTime(24) - rec.SampleToTime(0), 20);
        QCOMPARE(rec.SampleToTime(119) - rec.SampleToTime(0), 4 * 20 + int(std::lround(23 / 1.2)));
    } else if (!unfold) {
        // The first fast sample after the slow segment: 200 ms + 200 ms
        // from the first sample, which lies 100 ms before the trigger.
        QCOMPARE(rec.SampleToTime(650), 300);
    }

    QDir(m_dir->path()).mkdir(QStringLiteral("out"));
    const QString out = Dir(m_dir->filePath(QStringLiteral("out")));
    QVERIFY2(rec.SaveAs(out, QStringLiteral("rec")), qPrintable(rec.m_lastError));
    const QByteArray saved = ReadAll(out + "rec.DAT");
    QCOMPARE(saved.size(), set.second.size());
    QVERIFY(saved == set.second);
}

QUILL_TEST_MAIN(TestOpenSave)

#include "tst_opensave.moc"
