/*
 * Checks loaders, savers and name helpers of COMTRADE records against small files built on the
 * spot. Functions ending in _data fill a table, and Qt Test then runs the function of the same
 * name once per row. Before each run init() supplies a new work folder and resets three settings
 * of the shared environment object, so rows don't depend on each other's files. CfgText and
 * AsciiDat build a configuration and matching samples whose values can be computed by hand. Many
 * tests first plant marker values in a record or list, so that an untouched result can be told
 * from a rewritten one.
 */
#include <QtTest>

#include "ccomtradefile.h"
#include "cwavetoolenv.h"
#include "quilltest.h"
#include "recordsetnames.h"

// The loaders and savers beside the open / Save As road that work on names,
// configurations and channel lists: parameter lists, folder and base name,
// configuration under a given path, channel lists of a configuration,
// keeping chosen channels, channel-selection files and Roman numerals.
class TestOtherLoaders : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test recognises this slot by its name and calls it before each test function and each
    // data row; it is not a test itself.
    void init();
    void openByParams_data();
    void openByParams();
    void openByParamsLikeOpenFile();
    void saveByParamsTypes_data();
    void saveByParamsTypes();
    void saveByParamsRefused_data();
    void saveByParamsRefused();
    void channelLists_data();
    void channelLists();
    void channelListFields();
    void channelListsFailures();
    void channelListsFindCfgWhateverCase();
    void baseNames_data();
    void baseNames();
    void setDirAndBaseName_data();
    void setDirAndBaseName();
    void setDirAndBaseNameFindsFiles();
    void setCfgPath();
    void writeCfgFileTo();
    void keepChannels_data();
    void keepChannels();
    void keepChannelsTimestampMode();
    void commaTable_data();
    void commaTable();
    void romanNumerals_data();
    void romanNumerals();

private:
    // The work folder of the running row. init() replaces it, which destroys the previous one, so
    // paths taken from it must not be kept from one row to the next.
    QScopedPointer<QuillTest::WorkDir> m_dir;
};

namespace {

// A valid configuration of analogs + digitals channels at 1000 Hz, samples
// samples, ASCII; the station name tells records apart.
QByteArray CfgText(const QByteArray& station, int analogs, int digitals, int samples)
{
    // The station line has three fields and the counts line gives the sum first: CfgText("S1", 2,
    // 1, 3) starts with "S1,7,1999" and "3,2A,1D". The sum must match the two counts, since the
    // channelLists rows show that a mismatch stops the channels from being read.
    QByteArray cfg = station + ",7,1999\n" + QByteArray::number(analogs + digitals) + ","
        + QByteArray::number(analogs) + "A," + QByteArray::number(digitals) + "D\n";
    // Channels are numbered from 1 and named after their number, so a test can tell U1 from U2.
    // The factor 0.5 and offset 1 make scaled values differ from the stored ones; the tests here
    // compare the stored ones in m_raw.
    for (int c = 1; c <= analogs; ++c)
        cfg += QByteArray::number(c) + ",U" + QByteArray::number(c) + ",A,L1,kV,0.5,1,0,-32767,32767,1100,1,P\n";
    for (int d = 1; d <= digitals; ++d)
        cfg += QByteArray::number(d) + ",Trip" + QByteArray::number(d) + ",,L1,0\n";
    // One sampling rate of 1000 Hz follows the line frequency, with the number of the last sample
    // beside it. This number decides how many samples a record has, even where the data file holds
    // more lines.
    cfg += "50\n1\n1000," + QByteArray::number(samples) + "\n01/02/20,10:00:00.000\n01/02/20,10:00:00.001\nASCII\n1\n";
    return cfg;
}

// ASCII data lines: analogue channel c at sample s holds 100 * c + s, status
// channel d holds (s + d) % 2.
QByteArray AsciiDat(int analogs, int digitals, int samples)
{
    // AsciiDat(2, 1, 4) begins with "1,0,100,200,1" and "2,1000,101,201,0". The stamps step by
    // 1000 microseconds, which agrees with the 1000 Hz of CfgText. The hundreds of an analogue
    // value name the channel and the rest the sample, so a swapped channel or a shifted sample
    // shows in the comparison.
    QByteArray dat;
    for (int s = 0; s < samples; ++s) {
        dat += QByteArray::number(s + 1) + "," + QByteArray::number(s * 1000);
        for (int c = 1; c <= analogs; ++c)
            dat += "," + QByteArray::number(100 * c + s);
        for (int d = 1; d <= digitals; ++d)
            dat += "," + QByteArray::number((s + d) % 2);
        dat += "\n";
    }
    return dat;
}

// Keeps the order of the pairs and any repeated key, because several tests depend on which of two
// "path" items counts. The third member of ParamItem stays an empty string.
QList<ParamItem> Params(const QList<QPair<QString, QString>>& pairs)
{
    QList<ParamItem> list;
    for (const auto& p : pairs)
        list.append(ParamItem{p.first, p.second, QString()});
    return list;
}

// The record's own functions are given folders that end in a slash, as setDirAndBaseName expects
// folder and base name to be joined with nothing between them. ReadCfgChannelLists is given its
// folder without one.
QString Slash(const QString& folder) { return folder + QLatin1Char('/'); }

// A file that can't be opened gives an empty array, the same as an empty file. Callers compare the
// content with something non-empty, so a missing file still fails the test.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void TestOtherLoaders::init()
{
    // The new folder is created before reset() destroys the old one, so the two exist side by side
    // for a moment.
    m_dir.reset(new QuillTest::WorkDir);
    // The environment object is a singleton that outlives a single test, so a value set during one
    // row would still hold in the next. The three settings are therefore put back here and not
    // once at the start.
    CWaveToolEnv::GetInstance()->m_dateOption = 0;
    CWaveToolEnv::GetInstance()->m_extensive = false;
    CWaveToolEnv::GetInstance()->m_baseCompute = false;
}

// ---- parameter lists ----

void TestOtherLoaders::openByParams_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error"); // "path" stands for the path error
    // Qt Test fills the table before init() runs for the first row, so the row's folder doesn't
    // exist yet. The rows carry these two words instead, and openByParams() swaps them for real
    // paths.
    const QString good = QStringLiteral("GOOD");
    const QString bad = QStringLiteral("BAD");
    QTest::newRow("valid") << QStringList{"path", "filename"} << QStringList{good, "rec.DAT"} << true << QString();
    QTest::newRow("Path with a capital is not the key")
        << QStringList{"Path", "filename"} << QStringList{good, "rec.DAT"} << false << "The Filename is Error!";
    QTest::newRow("empty filename") << QStringList{"path", "filename"} << QStringList{good, ""} << false
                                    << "The Filename is Error!";
    QTest::newRow("no filename") << QStringList{"path"} << QStringList{good} << false << "The Filename is Error!";
    QTest::newRow("second path counts (good)")
        << QStringList{"path", "filename", "path"} << QStringList{bad, "rec.DAT", good} << true << QString();
    // With the good path first and the bad one last the call must fail, which together with the
    // row before shows that the last "path" item wins and not the first usable one.
    QTest::newRow("second path counts (bad)")
        << QStringList{"path", "filename", "path"} << QStringList{good, "rec.DAT", bad} << false << "path";
    QTest::newRow("filetype plays no part")
        << QStringList{"filetype", "path", "filename"} << QStringList{"nonsense", good, "rec.cfg"} << true
        << QString();
}

void TestOtherLoaders::openByParams()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, values);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    // The data file has one line more than the three samples the configuration announces.
    m_dir->write("rec.CFG", CfgText("S1", 2, 1, 3));
    m_dir->write("rec.DAT", AsciiDat(2, 1, 4));
    const QString good = Slash(m_dir->path());
    // This folder is never created, so a path made from it stays wrong for the whole test.
    const QString bad = Slash(m_dir->filePath("missing"));
    QList<ParamItem> params;
    // Keys and values are parallel lists, and values.at(i) needs a value for each key. Only the
    // two marker words are replaced; a file name passes through as it stands.
    for (int i = 0; i < keys.size(); ++i) {
        QString v = values.at(i);
        if (v == QLatin1String("GOOD"))
            v = good;
        else if (v == QLatin1String("BAD"))
            v = bad;
        params.append(ParamItem{keys.at(i), v, QString()});
    }

    CComtradeFile rec;
    // The marker shows whether the record was filled: a successful open must replace it with "S1",
    // and a refused file name must leave it alone.
    rec.m_stationName = QStringLiteral("before");
    QCOMPARE(rec.OpenByParams(params), ok);
    if (ok) {
        QCOMPARE(rec.m_stationName, QStringLiteral("S1"));
        QCOMPARE(rec.m_lastError, QString());
    } else if (error == QLatin1String("path")) {
        // The message repeats the path as it was passed, with its trailing slash. The only row
        // that gets here ends with the bad path, so that is the one expected in the text.
        QCOMPARE(rec.m_lastError, QStringLiteral("The Path is Error!(%1)").arg(bad));
    } else {
        QCOMPARE(rec.m_lastError, error);
        // Nothing else changes.
        QCOMPARE(rec.m_stationName, QStringLiteral("before"));
    }
}

void TestOtherLoaders::openByParamsLikeOpenFile()
{
    m_dir->write("rec.CFG", CfgText("S1", 2, 3, 5));
    m_dir->write("rec.DAT", AsciiDat(2, 3, 6));
    // Opens the same files along both roads and compares the records member by member, so the
    // parameter list is shown to add nothing of its own to what OpenFile does.
    CComtradeFile byParams;
    QVERIFY(byParams.OpenByParams(Params({{"path", Slash(m_dir->path())}, {"filename", "rec.DAT"}})));
    CComtradeFile byOpen;
    QVERIFY(byOpen.OpenFile(Slash(m_dir->path()), QStringLiteral("rec.DAT")));
    QCOMPARE(byParams.m_cfgPath, byOpen.m_cfgPath);
    QCOMPARE(byParams.m_datPath, byOpen.m_datPath);
    // Six data lines were written but the configuration announces five samples, so the count
    // follows the configuration.
    QCOMPARE(byParams.TotalSamples(), 5);
    QCOMPARE(byParams.m_sampleStamps, byOpen.m_sampleStamps);
    for (int c = 0; c < 2; ++c) {
        QCOMPARE(byParams.m_analogs.at(c).m_raw, byOpen.m_analogs.at(c).m_raw);
        // Checks against a computed value too, as two equally wrong records would pass the
        // comparison above. The last sample has index 4, which gives 104 for the first channel and
        // 204 for the second.
        QCOMPARE(byParams.m_analogs.at(c).m_raw.at(4), 100 * (c + 1) + 4);
    }
    for (int d = 0; d < 3; ++d)
        QCOMPARE(byParams.m_digitals.at(d).m_values, byOpen.m_digitals.at(d).m_values);
}

void TestOtherLoaders::saveByParamsTypes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("ascii");
    QTest::addColumn<QString>("revYear");
    // The plain types and the 91 types expect an empty revision year, and only the 99 types expect
    // "1999". The test starts from "2013", so an empty result means that the year was cleared and
    // not merely left unset.
    QTest::newRow("ASCII") << "ASCII" << true << "";
    QTest::newRow("COMTRADE91-ASCII") << "COMTRADE91-ASCII" << true << "";
    QTest::newRow("COMTRADE99-ASCII") << "COMTRADE99-ASCII" << true << "1999";
    QTest::newRow("BINARY") << "BINARY" << false << "";
    QTest::newRow("COMTRADE91-BINARY") << "COMTRADE91-BINARY" << false << "";
    QTest::newRow("COMTRADE99-BINARY") << "COMTRADE99-BINARY" << false << "1999";
}

void TestOtherLoaders::saveByParamsTypes()
{
    QFETCH(QString, type);
    QFETCH(bool, ascii);
    QFETCH(QString, revYear);
    m_dir->write("src.CFG", CfgText("S1", 2, 1, 3));
    m_dir->write("src.DAT", AsciiDat(2, 1, 4));
    CComtradeFile rec;
    QVERIFY(rec.OpenFile(Slash(m_dir->path()), QStringLiteral("src.DAT")));
    // Format and year start out different from what the row expects, so the comparisons after
    // saving can succeed only if SaveByParams set both from the file type.
    rec.m_isAscii = !ascii;
    rec.m_revYear = QStringLiteral("2013");
    // The copy goes to a folder of its own, which has to exist before the save.
    QDir().mkdir(m_dir->filePath("out"));
    const QString out = Slash(m_dir->filePath("out"));
    QVERIFY2(rec.SaveByParams(Params({{"filetype", type}, {"path", out}, {"filename", "copy.dat"}})),
             qPrintable(rec.m_lastError));
    QCOMPARE(rec.m_isAscii, ascii);
    QCOMPARE(rec.m_revYear, revYear);
    // The name passed was "copy.dat". Its ending is dropped, the base name keeps its lower case,
    // and the new ending is in capitals.
    QCOMPARE(rec.m_cfgPath, out + "copy.CFG");

    // As SaveAs writes it: the type line and the revision in the .CFG, the
    // data in that format.
    const QList<QByteArray> lines = ReadAll(out + "copy.CFG").split('\n');
    // The station line has three fields, two without a revision year.
    QCOMPARE(lines.at(0),
             QByteArray("S1,7") + (revYear.isEmpty() ? QByteArray() : "," + revYear.toLatin1()));
    QVERIFY(lines.contains(ascii ? QByteArray("ASCII") : QByteArray("BINARY")));
    // Three samples; a BINARY record holds the sample number, the stamp, two
    // analogue values and one status word.
    if (!ascii)
        QCOMPARE(QFileInfo(out + "copy.DAT").size(), qint64(3 * (8 + 2 * 2 + 2)));
    else
        QCOMPARE(ReadAll(out + "copy.DAT").count('\n'), 3);
    // Reads the copy into a fresh record, so the comparison covers what was written and not what
    // is still in memory. The second analogue channel holds 200, 201, 202 and the status channel
    // 1, 0, 1.
    CComtradeFile back;
    QVERIFY(back.OpenFile(out, QStringLiteral("copy.DAT")));
    QCOMPARE(back.m_isAscii, ascii);
    QCOMPARE(back.m_analogs.at(1).m_raw, rec.m_analogs.at(1).m_raw);
    QCOMPARE(back.m_digitals.at(0).m_values, rec.m_digitals.at(0).m_values);
}

void TestOtherLoaders::saveByParamsRefused_data()
{
    QTest::addColumn<QString>("type");     // "-" for no filetype item
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("changed");     // format set and the name text left
    QTest::addColumn<bool>("ascii");
    QTest::addColumn<QString>("revYear");
    // File types are matched with their case: "ascii" is refused although "ASCII" is a valid type.
    QTest::newRow("lower-case ascii") << "ascii" << "x.dat" << false << true << "2013";
    QTest::newRow("no filetype") << "-" << "x.dat" << false << true << "2013";
    QTest::newRow("unknown type") << "COMTRADE13-BINARY" << "x.dat" << false << true << "2013";
    // The file type is applied before the file name is checked. A refusal because of the name
    // therefore leaves the record with the new format and year, while an unknown type leaves both
    // as they were.
    QTest::newRow("99 BINARY, empty name") << "COMTRADE99-BINARY" << "" << true << false << "1999";
    QTest::newRow("91 ASCII, empty name") << "COMTRADE91-ASCII" << "" << true << true << "";
}

void TestOtherLoaders::saveByParamsRefused()
{
    QFETCH(QString, type);
    QFETCH(QString, fileName);
    QFETCH(bool, changed);
    QFETCH(bool, ascii);
    QFETCH(QString, revYear);
    // The record stays without channels, because the calls are expected to be refused before
    // anything is written.
    CComtradeFile rec;
    rec.m_isAscii = true;
    rec.m_revYear = QStringLiteral("2013");
    // An older message must be replaced by the one for this refusal.
    rec.m_lastError = QStringLiteral("earlier");
    QList<ParamItem> params = Params({{"path", Slash(m_dir->path())}, {"filename", fileName}});
    // The marker "-" leaves the item out altogether. The refusal then names an empty type, and its
    // text ends in the space after "Type".
    if (type != QLatin1String("-"))
        params.append(ParamItem{QStringLiteral("filetype"), type, QString()});
    QVERIFY(!rec.SaveByParams(params));
    QCOMPARE(rec.m_isAscii, ascii);
    QCOMPARE(rec.m_revYear, revYear);
    // An unknown type is named in the refusal.
    const QString unknown = QStringLiteral("Unknown File Type %1").arg(type == QLatin1String("-") ? QString() : type);
    QCOMPARE(rec.m_lastError, changed ? QStringLiteral("The Filename is Error!") : unknown);
    // init() has just made the folder, so a file found in it could only come from the refused
    // save.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList());
}

// ---- channel lists of a configuration ----

void TestOtherLoaders::channelLists_data()
{
    QTest::addColumn<QByteArray>("cfg");
    QTest::addColumn<int>("analogs");  // -1: list left as it was
    QTest::addColumn<int>("digitals"); // -1: list left as it was
    // The channel lines carry their own line ends, so the rows can be put together by joining
    // them.
    const QByteArray a1 = "1,Ua,A,L1,kV,0.01,0,0,-100,100,1100,1,P\n";
    const QByteArray a2 = "2,Ub,B,L1,kV,0.01,0,0,-100,100,1100,1,S\n";
    const QByteArray d1 = "1,Trip,,L1,1\n";
    QTest::newRow("3,2A,1D") << "S,1,1999\n3,2A,1D\n" + a1 + a2 + d1 + "50\n" << 2 << 1;
    // 2 + 1 is 3 and not 4, so neither list is touched.
    QTest::newRow("counts do not add up") << "S,1,1999\n4,2A,1D\n" + a1 + a2 + d1 << -1 << -1;
    // The counts do add up here, 2049 + 0 = 2049, so this row depends on the limit alone and not
    // on the check of the sum.
    QTest::newRow("over the limit") << "S,1\n2049,2049A,0D\n" + a1 << -1 << -1;
    QTest::newRow("empty station line") << "\n3,2A,1D\n" + a1 + a2 + d1 << -1 << -1;
    QTest::newRow("empty counts line") << "S,1\n\n3,2A,1D\n" + a1 + a2 + d1 << -1 << -1;
    QTest::newRow("file ends before the counts") << QByteArray("S,1\n") << -1 << -1;
    // Reading stops for good at the empty line: the first list is replaced by the single channel
    // found so far, and the status list isn't reached and keeps its old content.
    QTest::newRow("empty line ends the analogue list") << "S,1\n3,2A,1D\n" + a1 + "\n" + a2 + d1 << 1 << -1;
    // The channel after the empty line isn't read, so one of the two announced status channels is
    // left. The next row gets the same result from a file that simply ends.
    QTest::newRow("empty line ends the status list")
        << "S,1\n4,2A,2D\n" + a1 + a2 + d1 + "\n2,Close,,L1,0\n" << 2 << 1;
    QTest::newRow("file ends in the status list") << "S,1\n4,2A,2D\n" + a1 + a2 + d1 << 2 << 1;
    // Zero channels is a valid configuration, so both lists are emptied, in contrast to the -1
    // rows, where they stay as they were.
    QTest::newRow("no channels") << QByteArray("S,1\n0,0A,0D\n") << 0 << 0;
    // The line end of the first channel is cut off and replaced by CR LF, while the last two lines
    // keep a plain LF, so both kinds occur in one file.
    QTest::newRow("CR LF lines") << "S,1\r\n3,2A,1D\r\n" + a1.left(a1.size() - 1) + "\r\n" + a2 + d1 << 2 << 1;
}

void TestOtherLoaders::channelLists()
{
    QFETCH(QByteArray, cfg);
    QFETCH(int, analogs);
    QFETCH(int, digitals);
    m_dir->write("rec.cfg", cfg);
    // Start from lists that show whether they were touched.
    CAnaChannel oldAnalog;
    oldAnalog.m_name = QStringLiteral("old");
    CDgtChannel oldDigital;
    oldDigital.m_name = QStringLiteral("old");
    // Three entries, because no row expects a list of three: a size of 3 afterwards can only mean
    // that the list was left alone.
    QList<CAnaChannel> analogList{oldAnalog, oldAnalog, oldAnalog};
    QList<CDgtChannel> digitalList{oldDigital, oldDigital, oldDigital};
    // The result is true for malformed content too. It tells that the file was found and opened,
    // so a caller has to look at the lists to learn whether channels were read. The name given is
    // "rec.dat", and the configuration beside it is the file that is read.
    QVERIFY(ReadCfgChannelLists(Params({{"path", m_dir->path()}, {"filename", "rec.dat"}}), analogList, digitalList));
    QCOMPARE(analogList.size(), analogs < 0 ? 3 : analogs);
    QCOMPARE(digitalList.size(), digitals < 0 ? 3 : digitals);
    for (int i = 0; i < analogList.size(); ++i)
        QCOMPARE(analogList.at(i).m_name, analogs < 0 ? QStringLiteral("old") : i == 0 ? QStringLiteral("Ua") : QStringLiteral("Ub"));
    if (digitals > 0)
        QCOMPARE(digitalList.at(0).m_name, QStringLiteral("Trip"));
    if (digitals < 0)
        QCOMPARE(digitalList.at(0).m_name, QStringLiteral("old"));
}

void TestOtherLoaders::channelListFields()
{
    // The channel numbers start at 3 and run on through the status channels, so a number taken
    // from the position in the list would be noticed. The later lines have fewer and fewer fields,
    // to show what stands in for the missing ones.
    m_dir->write("f.cfg", "S,1\n6,4A,2D\n"
                          "3,Ua,A,L1,kV,0.01,0.5,1.5,-100,200,1100,100,P\n"
                          "4,Ib,B,L2,A,2,1,0,-5,5,600,5,s\n"
                          "5,Ic,C,L3,A,2,1,0,-5,5,600,5\n"
                          "6,Un\n"
                          "7,Trip,B,L2,257\n"
                          "8,Close\n");
    QList<CAnaChannel> analogs;
    QList<CDgtChannel> digitals;
    // The name has no ending and another case than the file, and f.cfg is still found.
    QVERIFY(ReadCfgChannelLists(Params({{"path", m_dir->path()}, {"filename", "F"}}), analogs, digitals));
    QCOMPARE(analogs.size(), 4);
    const CAnaChannel& ua = analogs.at(0);
    QCOMPARE(ua.m_index, 3);
    QCOMPARE(ua.m_name, QStringLiteral("Ua"));
    QCOMPARE(ua.m_phase, QStringLiteral("A"));
    QCOMPARE(ua.m_circuit, QStringLiteral("L1"));
    QCOMPARE(ua.m_unit, QStringLiteral("kV"));
    QCOMPARE(ua.m_fileUnit, QStringLiteral("kV"));
    QCOMPARE(ua.m_a, 0.01);
    QCOMPARE(ua.m_b, 0.5);
    QCOMPARE(ua.m_skew, 1.5);
    QCOMPARE(ua.m_min, -100);
    QCOMPARE(ua.m_max, 200);
    QCOMPARE(ua.m_primary, 1100.0);
    QCOMPARE(ua.m_secondary, 100.0);
    QCOMPARE(int(ua.m_ps), 1);
    // The shown unit stays the file's (no conversion by value mode).
    QCOMPARE(analogs.at(1).m_unit, QStringLiteral("A"));
    // The last field is read whatever its case: "P" gives 1 and a small "s" gives 2. A missing
    // field also gives 2.
    QCOMPARE(int(analogs.at(1).m_ps), 2); // "s"
    QCOMPARE(int(analogs.at(2).m_ps), 2); // no thirteenth field
    // Missing fields: texts keep the channel defaults, numbers the file's.
    const CAnaChannel defaults;
    const CAnaChannel& un = analogs.at(3);
    QCOMPARE(un.m_name, QStringLiteral("Un"));
    QCOMPARE(un.m_phase, defaults.m_phase);
    QCOMPARE(un.m_unit, defaults.m_unit);
    // An absent number doesn't always become 0: the maximum and the two ratio values fall back to
    // 1, the factor, offset, skew and minimum to 0.
    QCOMPARE(un.m_a, 0.0);
    QCOMPARE(un.m_b, 0.0);
    QCOMPARE(un.m_skew, 0.0);
    QCOMPARE(un.m_min, 0);
    QCOMPARE(un.m_max, 1);
    QCOMPARE(un.m_primary, 1.0);
    QCOMPARE(un.m_secondary, 1.0);
    QCOMPARE(int(un.m_ps), 2);
    QCOMPARE(digitals.size(), 2);
    QCOMPARE(digitals.at(0).m_index, 7);
    QCOMPARE(digitals.at(0).m_phase, QStringLiteral("B"));
    QCOMPARE(digitals.at(0).m_circuit, QStringLiteral("L2"));
    // The normal state is kept in one byte, so 257 becomes 1.
    QCOMPARE(int(digitals.at(0).m_normalState), 257 & 0xFF);
    QCOMPARE(digitals.at(1).m_name, QStringLiteral("Close"));
    QCOMPARE(digitals.at(1).m_phase, QString());
    QCOMPARE(int(digitals.at(1).m_normalState), 0);
}

void TestOtherLoaders::channelListsFailures()
{
    m_dir->write("rec.cfg", "S,1\n1,1A,0D\n1,Ua\n");
    // One default channel in each list lets the size and the empty name show that failed calls
    // change nothing.
    QList<CAnaChannel> analogs{CAnaChannel()};
    QList<CDgtChannel> digitals{CDgtChannel()};
    // The four refusals are, in turn, no path, an empty file name, a file that isn't there, and a
    // key with a capital letter, which is not recognised as "path".
    QVERIFY(!ReadCfgChannelLists(Params({{"filename", "rec.cfg"}}), analogs, digitals));
    QVERIFY(!ReadCfgChannelLists(Params({{"path", m_dir->path()}, {"filename", ""}}), analogs, digitals));
    QVERIFY(!ReadCfgChannelLists(Params({{"path", m_dir->path()}, {"filename", "other.cfg"}}), analogs, digitals));
    QVERIFY(!ReadCfgChannelLists(Params({{"Path", m_dir->path()}, {"filename", "rec.cfg"}}), analogs, digitals));
    QCOMPARE(analogs.size(), 1);
    QCOMPARE(analogs.at(0).m_name, QString());
    QCOMPARE(digitals.size(), 1);
    // The last "path" counts.
    QVERIFY(ReadCfgChannelLists(Params({{"path", m_dir->path()}, {"filename", "rec.cfg"}, {"path", "/nowhere"}}),
                                analogs, digitals) == false);
    // Same items with the two paths exchanged: now the usable one is last, the call succeeds, and
    // the list is finally replaced.
    QVERIFY(ReadCfgChannelLists(Params({{"path", "/nowhere"}, {"filename", "rec.cfg"}, {"path", m_dir->path()}}),
                                analogs, digitals));
    QCOMPARE(analogs.at(0).m_name, QStringLiteral("Ua"));
}

void TestOtherLoaders::channelListsFindCfgWhateverCase()
{
    // The folder keeps its case; the file is found whatever its case.
    QVERIFY(QDir(m_dir->path()).mkdir("Rec"));
    QFile f(m_dir->filePath("Rec/rec.cfg"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("S,1\n1,1A,0D\n1,Ua\n");
    // Closing writes out the buffered bytes; without it the reader below could find an empty file.
    f.close();
    QList<CAnaChannel> analogs;
    QList<CDgtChannel> digitals;
    // The name asked for differs from rec.cfg in both case and ending.
    QVERIFY(ReadCfgChannelLists(Params({{"path", m_dir->filePath("Rec")}, {"filename", "REC.DAT"}}), analogs, digitals));
    QCOMPARE(analogs.size(), 1);
    QCOMPARE(analogs.at(0).m_name, QStringLiteral("Ua"));
}

// ---- names ----

void TestOtherLoaders::baseNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("base");
    // The results fit a fixed order in which .DAT is tried before .CFG and each ending is removed
    // at most once. "a.cfg.dat" loses both and gives "a", while "X.DAT.CFG" loses only .CFG,
    // because .DAT was not at the end when its turn came. A name that consists of nothing but an
    // ending is kept, so the base name doesn't become empty.
    QTest::newRow("a1.cfg") << "a1.cfg" << "a1";
    QTest::newRow("X.DAT.CFG") << "X.DAT.CFG" << "X.DAT";
    QTest::newRow("a.cfg.dat") << "a.cfg.dat" << "a";
    QTest::newRow(".CFG") << ".CFG" << ".CFG";
    QTest::newRow(".CFG.DAT") << ".CFG.DAT" << ".CFG";
    QTest::newRow("my.data.DAT") << "my.data.DAT" << "my.data";
    QTest::newRow("a.dat.dat: one ending each") << "a.dat.dat" << "a.dat";
    QTest::newRow("r.inf") << "r.inf" << "r";
    QTest::newRow("r.aux kept") << "r.aux" << "r.aux";
    QTest::newRow("no ending") << "rec" << "rec";
    QTest::newRow("empty") << "" << "";
}

void TestOtherLoaders::baseNames()
{
    QFETCH(QString, name);
    QFETCH(QString, base);
    QCOMPARE(SaveBaseName(name), base);
}

void TestOtherLoaders::setDirAndBaseName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("base");
    // The base names follow the same rules as in baseNames_data, but are turned into capitals.
    QTest::newRow("a1.cfg") << "a1.cfg" << "A1";
    QTest::newRow("X.DAT.CFG") << "X.DAT.CFG" << "X.DAT";
    QTest::newRow(".CFG") << ".CFG" << ".CFG";
    QTest::newRow("my.data.DAT") << "my.data.DAT" << "MY.DATA";
    QTest::newRow("rec") << "rec" << "REC";
}

void TestOtherLoaders::setDirAndBaseName()
{
    QFETCH(QString, name);
    QFETCH(QString, base);
    // The folder has mixed case, so the comparisons show that only the base name is put in
    // capitals and the folder is left as given. It is empty, which means that the four paths are
    // built from the name.
    QVERIFY(QDir(m_dir->path()).mkdir("Rec"));
    const QString folder = Slash(m_dir->filePath("Rec"));
    CComtradeFile rec;
    // The .AUX path and the station name are not among the members that are set, so both markers
    // must survive.
    rec.m_auxPath = QStringLiteral("kept.AUX");
    rec.m_stationName = QStringLiteral("kept");
    rec.SetDirAndBaseName(folder, name);
    QCOMPARE(rec.m_folder, folder);
    QCOMPARE(rec.m_baseName, base);
    QCOMPARE(rec.m_hdrPath, folder + base + ".HDR");
    QCOMPARE(rec.m_cfgPath, folder + base + ".CFG");
    QCOMPARE(rec.m_datPath, folder + base + ".DAT");
    QCOMPARE(rec.m_infPath, folder + base + ".INF");
    QCOMPARE(rec.m_auxPath, QStringLiteral("kept.AUX"));
    QCOMPARE(rec.m_stationName, QStringLiteral("kept"));
}

void TestOtherLoaders::setDirAndBaseNameFindsFiles()
{
    QVERIFY(QDir(m_dir->path()).mkdir("Rec"));
    const QString folder = Slash(m_dir->filePath("Rec"));
    // Opening for writing is enough to create the empty files, and each QFile closes as it goes
    // out of scope. other.HDR has a different base name and must not be taken for the header of
    // this record.
    for (const char* name : {"a1.cfg", "A1.Dat", "a1.inf", "other.HDR"}) {
        QFile f(folder + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    CComtradeFile rec;
    rec.SetDirAndBaseName(folder, QStringLiteral("a1.dat"));
    // Where a file exists under another case, the path takes the spelling found in the folder. On
    // a file system that distinguishes case, the built name A1.CFG would not open a1.cfg.
    QCOMPARE(rec.m_cfgPath, folder + "a1.cfg");
    QCOMPARE(rec.m_datPath, folder + "A1.Dat");
    QCOMPARE(rec.m_infPath, folder + "a1.inf");
    QCOMPARE(rec.m_hdrPath, folder + "A1.HDR"); // none there: the built name
    QVERIFY(QFileInfo::exists(rec.m_cfgPath));
    // Returns the spelling in the folder if there is a match, and otherwise the name it was asked
    // for, so the result can be used as a name for a new file too.
    QCOMPARE(FileNameInFolder(folder, QStringLiteral("A1.CFG")), QStringLiteral("a1.cfg"));
    QCOMPARE(FileNameInFolder(folder, QStringLiteral("A1.LABEL")), QStringLiteral("A1.LABEL"));
}

void TestOtherLoaders::setCfgPath()
{
    const QString path = m_dir->write("one.cfg", CfgText("S1", 1, 1, 3));
    const QString other = m_dir->write("two.cfg", CfgText("S2", 2, 0, 3));
    CComtradeFile rec;
    QVERIFY(rec.SetCfgPath(path));
    QCOMPARE(rec.m_stationName, QStringLiteral("S1"));
    QCOMPARE(rec.m_cfgPath, path);

    // The path already held: true, and the file is not read again.
    rec.m_stationName = QStringLiteral("edited");
    // With the file gone, a second read would fail, so the true result below proves that the call
    // returned early.
    QFile::remove(path);
    QVERIFY(rec.SetCfgPath(path));
    QCOMPARE(rec.m_stationName, QStringLiteral("edited"));

    QVERIFY(rec.SetCfgPath(other));
    QCOMPARE(rec.m_stationName, QStringLiteral("S2"));
    QCOMPARE(rec.m_analogCount, 2);

    const QString missing = m_dir->filePath("none.cfg");
    // The new path is stored before the file is opened and stays in the record after the failure,
    // along with the old channels or not; only the path and the message are checked here.
    QVERIFY(!rec.SetCfgPath(missing));
    QCOMPARE(rec.m_lastError, QStringLiteral("Config Files Open Failed: ") + missing);
    QCOMPARE(rec.m_cfgPath, missing);
}

void TestOtherLoaders::writeCfgFileTo()
{
    const QString source = m_dir->write("one.cfg", CfgText("S1", 2, 1, 3));
    CComtradeFile rec;
    // Only the configuration is loaded, without a data file, and that is enough to write one.
    QVERIFY(rec.SetCfgPath(source));
    const QString target = m_dir->filePath("copy.cfg");
    QVERIFY(rec.WriteCfgFileTo(target));
    // Writing moves the record to the new path: from here on m_cfgPath names the copy and no
    // longer the source.
    QCOMPARE(rec.m_cfgPath, target);
    CComtradeFile back;
    QVERIFY(back.SetCfgPath(target));
    QCOMPARE(back.m_stationName, QStringLiteral("S1"));
    QCOMPARE(back.m_analogCount, 2);
    QCOMPARE(back.m_analogs.at(1).m_name, QStringLiteral("U2"));

    const QString bad = m_dir->filePath("no/such/folder/x.cfg");
    QVERIFY(!rec.WriteCfgFileTo(bad));
    // The path changes even if the file can't be created, so a caller that wants to go on with the
    // old one has to save it beforehand. The message ends with the system's reason in brackets.
    QCOMPARE(rec.m_cfgPath, bad);
    QCOMPARE(rec.m_lastError, QStringLiteral("Config Files Open Failed: ") + bad + " (No such file or directory)");
}

// ---- keeping channels ----

void TestOtherLoaders::keepChannels_data()
{
    QTest::addColumn<QList<int>>("analogNumbers");
    QTest::addColumn<QList<int>>("digitalNumbers");
    QTest::addColumn<QList<int>>("analogsLeft");
    QTest::addColumn<QList<int>>("digitalsLeft");
    // The lists name channels by number, and the result follows the order of the request and not
    // the order in the record.
    QTest::newRow("3 then 1") << QList<int>{3, 1} << QList<int>{2} << QList<int>{3, 1} << QList<int>{2};
    QTest::newRow("no channel 9") << QList<int>{3, 9} << QList<int>{} << QList<int>{3} << QList<int>{};
    // A number given twice yields the channel twice, and the unknown number 7 is skipped without
    // an error, so {1, 7, 1} leaves {1, 1}.
    QTest::newRow("twice the same") << QList<int>{2, 2} << QList<int>{1, 7, 1} << QList<int>{2, 2} << QList<int>{1, 1};
    QTest::newRow("none") << QList<int>{} << QList<int>{} << QList<int>{} << QList<int>{};
}

void TestOtherLoaders::keepChannels()
{
    QFETCH(QList<int>, analogNumbers);
    QFETCH(QList<int>, digitalNumbers);
    QFETCH(QList<int>, analogsLeft);
    QFETCH(QList<int>, digitalsLeft);
    CComtradeFile rec;
    for (int c = 1; c <= 3; ++c) {
        CAnaChannel ch;
        ch.m_index = c;
        ch.m_name = QStringLiteral("U%1").arg(c);
        // The samples depend on the channel number, 30 and 31 for channel 3, so the data can be
        // seen to move together with its channel.
        ch.m_raw = {10 * c, 10 * c + 1};
        ch.m_valid = QBitArray(2, true);
        ch.m_showMode = 700; // not copied by the channel's assignment
        rec.m_analogs << ch;
    }
    for (int d = 1; d <= 2; ++d) {
        CDgtChannel ch;
        ch.m_index = d;
        ch.m_values = QByteArray(2, char(d));
        rec.m_digitals << ch;
    }
    // The record is put together by hand and not loaded, so the counts have to be set to agree
    // with the lists.
    rec.m_analogCount = 3;
    rec.m_digitalCount = 2;
    rec.m_totalChannels = 5;
    // Starts with two sampling rates, so the test can see them reduced to a single one.
    rec.m_rateCount = 2;
    rec.m_sampleRates = {1000.0, 2000.0};
    rec.m_sampleCounts = {1, 1};

    // The rate 1234.5 has an exact binary form, so it can be compared after the step from float to
    // double. The count 77 is taken over as given, although the channels hold two samples each.
    rec.KeepChannels(analogNumbers, digitalNumbers, 1234.5f, 77);
    QCOMPARE(rec.m_analogs.size(), analogsLeft.size());
    for (int i = 0; i < analogsLeft.size(); ++i) {
        const CAnaChannel& ch = rec.m_analogs.at(i);
        QCOMPARE(ch.m_index, analogsLeft.at(i));
        QCOMPARE(ch.m_name, QStringLiteral("U%1").arg(analogsLeft.at(i)));
        QCOMPARE(ch.m_raw, (QVector<int>{10 * analogsLeft.at(i), 10 * analogsLeft.at(i) + 1}));
        QCOMPARE(ch.m_showMode, CAnaChannel().m_showMode);
    }
    QCOMPARE(rec.m_digitals.size(), digitalsLeft.size());
    for (int i = 0; i < digitalsLeft.size(); ++i)
        QCOMPARE(rec.m_digitals.at(i).m_values, QByteArray(2, char(digitalsLeft.at(i))));
    QCOMPARE(rec.m_analogCount, analogsLeft.size());
    QCOMPARE(rec.m_digitalCount, digitalsLeft.size());
    QCOMPARE(rec.m_totalChannels, analogsLeft.size() + digitalsLeft.size());
    QCOMPARE(rec.m_rateCount, 1);
    QCOMPARE(rec.m_sampleRates, QVector<double>{1234.5});
    QCOMPARE(rec.m_sampleCounts, QVector<int>{77});
}

void TestOtherLoaders::keepChannelsTimestampMode()
{
    CComtradeFile rec;
    CAnaChannel ch;
    // The only channel has number 4 and stands at position 0, so it is found by its number and not
    // by its place in the list.
    ch.m_index = 4;
    rec.m_analogs << ch;
    rec.m_analogCount = 1;
    // A rate count of 0 marks a record timed by its stamps. KeepChannels then leaves the rates
    // alone, ignores the 500 Hz passed to it, and puts the new sample count in m_stampSampleCount.
    rec.m_rateCount = 0;
    rec.m_stampSampleCount = 10;
    rec.KeepChannels({4}, {}, 500.0f, 6);
    QCOMPARE(rec.m_rateCount, 0);
    QCOMPARE(rec.m_sampleRates, QVector<double>());
    QCOMPARE(rec.m_stampSampleCount, 6);
    QCOMPARE(rec.m_analogCount, 1);
}

// ---- channel-selection files ----

void TestOtherLoaders::commaTable_data()
{
    QTest::addColumn<QByteArray>("content"); // "-" for no file
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("analogTotal");
    QTest::addColumn<int>("digitalTotal");
    QTest::addColumn<QList<int>>("analogs");
    QTest::addColumn<QList<int>>("digitals");
    // The first line holds the two totals, the second the analogue numbers, the third the status
    // numbers. Blanks around a number and empty parts are dropped, so "1, 2,,3" gives 1, 2, 3, and
    // a missing third line is no error.
    QTest::newRow("two lines") << QByteArray("8,16\n1, 2,,3\n") << true << 8 << 16 << QList<int>{1, 2, 3} << QList<int>{};
    // The fourth line, "9,9", plays no part in the result.
    QTest::newRow("three lines, blanks, CR LF")
        << QByteArray("  8 , 16 \r\n1,2\r\n 5,, 40 ,\r\n9,9\r\n") << true << 8 << 16 << QList<int>{1, 2}
        << QList<int>{5, 40};
    QTest::newRow("no last line end") << QByteArray("2,0\n2,1") << true << 2 << 0 << QList<int>{2, 1} << QList<int>{};
    // A part that isn't a number counts as 0 and stays in the list, unlike an empty part, which is
    // left out.
    QTest::newRow("not numbers read 0") << QByteArray("x,16\n1,a\n") << true << 0 << 16 << QList<int>{1, 0}
                                       << QList<int>{};
    // An empty second line still counts as a line, so the 3 goes to the status list and doesn't
    // move up to the analogue one.
    QTest::newRow("empty second line") << QByteArray("8,16\n\n3\n") << true << 8 << 16 << QList<int>{}
                                       << QList<int>{3};
    // Two lines, and two parts in the first, are the least that is accepted. On failure the totals
    // read 0 and the lists are empty, even where part of the file could be read.
    QTest::newRow("one line") << QByteArray("8,16\n") << false << 0 << 0 << QList<int>{} << QList<int>{};
    QTest::newRow("one part in line 1") << QByteArray("8\n1,2\n") << false << 0 << 0 << QList<int>{} << QList<int>{};
    QTest::newRow("empty file") << QByteArray("") << false << 0 << 0 << QList<int>{} << QList<int>{};
    QTest::newRow("no file") << QByteArray("-") << false << 0 << 0 << QList<int>{} << QList<int>{};
}

void TestOtherLoaders::commaTable()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, ok);
    QFETCH(int, analogTotal);
    QFETCH(int, digitalTotal);
    QFETCH(QList<int>, analogs);
    QFETCH(QList<int>, digitals);
    const QString path = content == "-" ? m_dir->filePath("none.txt") : m_dir->write("sel.txt", content);
    // None of the rows expects -5 or 99, so values left over from before the call would be
    // noticed, in the failing rows as well.
    int a = -5;
    int d = -5;
    QList<int> al{99};
    QList<int> dl{99};
    QCOMPARE(ReadCommaTable(path, a, d, al, dl), ok);
    QCOMPARE(a, analogTotal);
    QCOMPARE(d, digitalTotal);
    QCOMPARE(al, analogs);
    QCOMPARE(dl, digitals);
}

// ---- Roman numerals ----

void TestOtherLoaders::romanNumerals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    // Builds a text with one character per byte code, which is the form in which ToRomanNumeral
    // gets its two-byte characters.
    auto bytes = [](std::initializer_list<int> codes) {
        QString s;
        for (int c : codes)
            s += QChar(c);
        return s;
    };
    QTest::newRow("A2 F1") << bytes({0xA2, 0xF1}) << "I";
    QTest::newRow("A2 FC") << bytes({0xA2, 0xFC}) << "XII";
    QString all;
    QString allRoman;
    const char* roman[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    for (int i = 0; i < 12; ++i) {
        all += bytes({0xA2, 0xF1 + i}) + QLatin1Char('-');
        allRoman += QLatin1String(roman[i]) + QLatin1Char('-');
    }
    QTest::newRow("one to twelve") << all << allRoman;
    QTest::newRow("in a text") << "Line " + bytes({0xA2, 0xF3}) + " B" << "Line III B";
    QTest::newRow("letters") << "AB" << "AB";
    // This row and the next two use second bytes outside the range: 0xF0 and 0xFD lie just beyond
    // its ends. Such pairs stay as they are.
    QTest::newRow("A2 A1") << bytes({0xA2, 0xA1}) << bytes({0xA2, 0xA1});
    QTest::newRow("A2 FD") << bytes({0xA2, 0xFD}) << bytes({0xA2, 0xFD});
    QTest::newRow("A2 F0") << bytes({0xA2, 0xF0}) << bytes({0xA2, 0xF0});
    // A lead byte at the very end has no partner, so it must be kept and nothing read past the end
    // of the text.
    QTest::newRow("trailing lead byte") << "AB" + bytes({0xA2}) << "AB" + bytes({0xA2});
    // A pair's second byte is never a lead byte of its own.
    QTest::newRow("pair then F1") << bytes({0xB0, 0xA2, 0xF1}) << bytes({0xB0, 0xA2}) + QChar(0xF1);
    // A character above 0xFF is no lead byte and doesn't swallow the one after it, so the pair
    // behind it is still recognised and becomes II.
    QTest::newRow("above 0xFF kept alone") << bytes({0x4E2D, 0xA2, 0xF2}) << bytes({0x4E2D}) + "II";
    QTest::newRow("empty") << "" << "";
}

void TestOtherLoaders::romanNumerals()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    // The text is changed in place, so it serves as both input and result.
    ToRomanNumeral(text);
    QCOMPARE(text, result);
}

// The test class is declared in this source file, so the moc output has to be included below it;
// without that, the code Q_OBJECT calls for would be missing at link time.
QUILL_TEST_MAIN(TestOtherLoaders)
#include "tst_otherloaders.moc"
