// The fault-location computation: its parameters and lines, its parameter
// question, the run of the outside locator (a stand-in script here) and the
// outside locator itself. Answered through the dialogs' stand-in; the runs
// through the real dialogs are in tst_faultlocdialogs.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <memory>

#include "cfaultlocation.h"
#include "faultlocationfiles.h"
#include "faultlocationfixture.h"
#include "lineendlocation.h"
#include "paramlist.h"
#include "quilltest.h"
#include "recordingfaultlocationdialogs.h"

using namespace FaultLocationFixture;

namespace {

// The computation driven as the fault report drives it, without the dialog:
// the lines it located, into result. True when Compute and GetParam
// returned 0.
bool RunAsReport(CFaultLocation& f, CComtradeFile& source, ParamGroupList& result)
{
    ParamGroupList none;
    f.SetParam(&none);
    f.SetWaveList(source);
    const bool computed = f.Compute() == 0;
    return f.GetParam(&result) == 0 && computed;
}

} // namespace

class TestFaultLocation : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        seam().clear();
        qunsetenv("QUILL_LOCATOR_MODE");
        qunsetenv("QUILL_LOCATOR_VALUE");
    }
    void cleanup()
    {
        CFaultLocation::SetLocatorProgram(QString());
    }

    // --- Parameters ------------------------------------------------------

    void constructionAndEntryPoints()
    {
        CFaultLocation f;
        QCOMPARE(f.m_faultType, QStringLiteral("Phase A Earth Short Circuit"));
        QCOMPARE(f.m_faultTypeNames.size(), 10);
        QCOMPARE(f.m_faultTypeNames.first(), QStringLiteral("Phase A Earth Short Circuit"));
        QCOMPARE(f.m_faultTypeNames.last(), QStringLiteral("Phase ABC Short Circuit"));
        QVERIFY(!f.m_noConfiguration && !f.m_dialogRun && !f.m_type);

        CPluginInterface* p = nullptr;
        QVERIFY(CreateFaultLocationPlugin(&p));
        QVERIFY(qobject_cast<CFaultLocation*>(p));
        QVERIFY(DestroyFaultLocationPlugin(p));
        QVERIFY(!DestroyFaultLocationPlugin(nullptr));
        ReleaseFaultLocation(CreateFaultLocation());
        ReleaseFaultLocation(nullptr);

        // Without lines Compute and GetParam hand nothing back.
        ParamGroupList out;
        QCOMPARE(f.Compute(), 0);
        QCOMPARE(f.GetParam(&out), 0);
        QVERIFY(out.isEmpty());
        CComtradeFile produced;
        QCOMPARE(f.GetWaveList(&produced), 0);
        QVERIFY(produced.m_analogs.isEmpty());
        // The store names an empty list's group after the computation.
        f.StoreParamValue(&out, QStringLiteral("k"), QStringLiteral("v"));
        QCOMPARE(out.size(), 1);
        QCOMPARE(out.first().first, QStringLiteral("Fault Location"));
        QCOMPARE(out.first().second, QStringLiteral("HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD"));
        QString value;
        QVERIFY(f.FindParamValue(&out, QStringLiteral("k"), value));
        QCOMPARE(value, QStringLiteral("v"));
    }

    void setParamReadsEveryOccurrence_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("type");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("Type true") << "Type" << QStringList{"true"} << true << QStringList{};
        QTest::newRow("Type True") << "Type" << QStringList{"True"} << false << QStringList{};
        QTest::newRow("Type true then 1") << "Type" << QStringList{"true", "1"} << false
                                          << QStringList{};
        QTest::newRow("Line twice") << "Line" << QStringList{"L1", "L2"} << false
                                    << QStringList{"L1", "L2"};
    }

    void setParamReadsEveryOccurrence()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, values);
        QFETCH(bool, type);
        QFETCH(QStringList, lines);
        QList<QPair<QString, QString>> items;
        for (const QString& v : values)
            items.append({key, v});
        ParamGroupList list = List(items);
        CFaultLocation f;
        QCOMPARE(f.SetParam(&list), 0);
        QCOMPARE(f.m_type, type);
        QCOMPARE(f.m_lineNames, lines);
    }

    void setParamKeysAndGroups()
    {
        // Keys from every group, channel keys as side name + phase, results
        // as numbers; a second SetParam starts the lists afresh.
        ParamGroupList list = List({{"Local SideIa", "IA"},
                                    {"Opposite SideUc", "UC2"},
                                    {"Line Length", "12"},
                                    {"Impedance Calculation", "3.5"},
                                    {"Location Calculation", "abc"}});
        list.append(List({{"Line Length", "13"}, {"Fault Type", "X"}}).first());
        CFaultLocation f;
        f.SetParam(&list);
        QCOMPARE(f.m_localIa, QStringList{"IA"});
        QCOMPARE(f.m_oppositeUc, QStringList{"UC2"});
        QCOMPARE(f.m_lineLength, (QStringList{"12", "13"}));
        QCOMPARE(f.m_impedanceResults, QVector<double>{3.5});
        QCOMPARE(f.m_locationResults, QVector<double>{0.0});
        QCOMPARE(f.m_lineFaultTypes, QStringList{"X"});
        f.SetParam(&list);
        QCOMPARE(f.m_lineLength, (QStringList{"12", "13"}));
        // The fault types keep what they held.
        QCOMPARE(f.m_lineFaultTypes, (QStringList{"X", "X"}));
    }

    // --- Lines from the record --------------------------------------------

    void withoutConfigurationOneDefaultLine()
    {
        auto record = Fixture::Record(kSeven);
        CFaultLocation f;
        ParamGroupList list = List({{"Line", "Other"}, {"Line Length", "55"}});
        f.SetParam(&list);
        QCOMPARE(f.SetWaveList(*record), 0);
        QVERIFY(f.m_noConfiguration);
        QCOMPARE(f.m_lineNames, QStringList{"Line"});
        const QStringList zero{"0.000"};
        for (const QStringList* l : {&f.m_startCurrent, &f.m_x1, &f.m_r1, &f.m_x0, &f.m_r0,
                                     &f.m_lineLength, &f.m_compFactor})
            QCOMPARE(*l, zero);
        QCOMPARE(f.m_localShiftAngle, QStringList{"78.000"});
        QCOMPARE(f.m_oppositeShiftAngle, QStringList{"78.000"});
        for (const QStringList* l : {&f.m_localSwitching, &f.m_oppositeSwitching, &f.m_twoTerminal})
            QCOMPARE(*l, QStringList{"false"});
        QCOMPARE(f.m_lineFaultTypes, QStringList{"Phase A Earth Short Circuit"});
        QCOMPARE(f.m_locationResults, QVector<double>{0.0});
        QCOMPARE(f.m_impedanceResults, QVector<double>{0.0});
        // Every role proposes every channel.
        QCOMPARE(f.m_localChannels, kSeven);
        QCOMPARE(f.m_oppositeChannels, kSeven);
        QCOMPARE(f.m_defaultOppositeUb, kSeven);
        QCOMPARE(f.m_localIa, kSeven);
        QCOMPARE(f.m_oppositeUc, kSeven);
    }

    void withoutConfigurationKeepsTheLoadedLine()
    {
        // A list whose first line is "Line" belongs to a record without
        // configuration: its constants stay, the channels are proposed anew.
        auto record = Fixture::Record(kSeven);
        CFaultLocation f;
        ParamGroupList list = List({{"Line", "Line"},
                                    {"Line Length", "55"},
                                    {"Positive Sequence Line Resistance", "2.5"},
                                    {"Local SideIa", "Ia"}});
        f.SetParam(&list);
        QCOMPARE(f.SetWaveList(*record), 0);
        QCOMPARE(f.m_lineNames, QStringList{"Line"});
        QCOMPARE(f.m_lineLength, QStringList{"55"});
        QCOMPARE(f.m_r1, QStringList{"2.5"});
        QVERIFY(f.m_x1.isEmpty());
        QCOMPARE(f.m_localIa, QStringList{"Ia"});
        QCOMPARE(f.m_defaultLocalIa, kSeven);
    }

    void withConfigurationDefaultsPerLine_data()
    {
        QTest::addColumn<QList<int>>("current");
        QTest::addColumn<QList<int>>("voltage");
        QTest::addColumn<QStringList>("ia");
        QTest::addColumn<QStringList>("ic");
        QTest::addColumn<QStringList>("ua");
        QTest::addColumn<QStringList>("uc");
        // rec_chnl 0 points to the 5th, 6th, 7th (currents) and 1st, 2nd,
        // 3rd (voltages) channel.
        QTest::newRow("rec_chnl 0") << QList<int>{0, 0, 0} << QList<int>{0, 0, 0}
                                    << QStringList{"Ia"} << QStringList{"Ic"}
                                    << QStringList{"Ua"} << QStringList{"Uc"};
        QTest::newRow("numbered") << QList<int>{7, 6, 5} << QList<int>{4, 2, 1}
                                  << QStringList{"Ic"} << QStringList{"Ia"}
                                  << QStringList{"U0"} << QStringList{"Ua"};
        // Beyond the 7 channels, or negative: an empty name, still there.
        QTest::newRow("rec_chnl 9 of 7") << QList<int>{9, 6, -1} << QList<int>{0, 0, 8}
                                         << QStringList{""} << QStringList{""}
                                         << QStringList{"Ua"} << QStringList{""};
    }

    void withConfigurationDefaultsPerLine()
    {
        QFETCH(QList<int>, current);
        QFETCH(QList<int>, voltage);
        QFETCH(QStringList, ia);
        QFETCH(QStringList, ic);
        QFETCH(QStringList, ua);
        QFETCH(QStringList, uc);
        auto record = Fixture::Record(kSeven);
        AddLineAndBus(*record, current, voltage,
                      {Parameter("Length", 12.5f), Parameter("R1", 2.5f), Parameter("X1", 30.f),
                       Parameter("R0", 7.5f), Parameter("X0", 90.f), Parameter("C1", 0.1f),
                       Parameter("Rated I2n", 5.f)});
        CFaultLocation f;
        ParamGroupList list = List({{"Line", "Other"}, {"Line Length", "55"}});
        f.SetParam(&list);
        QCOMPARE(f.SetWaveList(*record), 0);
        QVERIFY(!f.m_noConfiguration);
        QCOMPARE(f.m_lineBays, QVector<int>{101});
        QCOMPARE(f.m_lineNames, QStringList{"L1"});
        // Floats shown with 3 decimals: 12.5 -> "12.500", 0.1f -> "0.100".
        QCOMPARE(f.m_lineLength, QStringList{"12.500"});
        QCOMPARE(f.m_r1, QStringList{"2.500"});
        QCOMPARE(f.m_x1, QStringList{"30.000"});
        QCOMPARE(f.m_r0, QStringList{"7.500"});
        QCOMPARE(f.m_x0, QStringList{"90.000"});
        QCOMPARE(f.m_compFactor, QStringList{"0.100"});
        QCOMPARE(f.m_startCurrent, QStringList{"0.000"});
        QCOMPARE(f.m_defaultLocalIa, ia);
        QCOMPARE(f.m_defaultOppositeIa, ia);
        QCOMPARE(f.m_defaultLocalIc, ic);
        QCOMPARE(f.m_defaultLocalUa, ua);
        QCOMPARE(f.m_defaultOppositeUc, uc);
        QCOMPARE(f.m_localIa, ia);
        QCOMPARE(f.m_oppositeUa, ua);
        QVERIFY(f.m_localChannels.isEmpty() && f.m_oppositeChannels.isEmpty());
    }

    void withConfigurationKeepsTheNamedLine()
    {
        auto record = Fixture::Record(kSeven);
        AddLineAndBus(*record, {0, 0, 0}, {0, 0, 0}, {Parameter("Length", 12.5f)});
        CFaultLocation f;
        ParamGroupList list = List({{"Line", "L1"}, {"Line Length", "55"}, {"Local SideIa", "Ib"}});
        f.SetParam(&list);
        f.SetWaveList(*record);
        QCOMPARE(f.m_lineLength, QStringList{"55"});
        QCOMPARE(f.m_localIa, QStringList{"Ib"});
        QCOMPARE(f.m_defaultLocalIa, QStringList{"Ia"});
        QCOMPARE(f.m_lineNames, QStringList{"L1"});
    }

    void recordTimedByStamps()
    {
        auto record = Fixture::Record(kSeven);
        record->m_rateCount = 0;
        record->m_sampleRates.clear();
        record->m_sampleCounts.clear();
        CFaultLocation f;
        ParamGroupList list = List({{"Line", "L9"}});
        f.SetParam(&list);
        QCOMPARE(f.SetWaveList(*record), 1);
        QCOMPARE(f.m_lineNames, QStringList{"L9"});
        QVERIFY(f.m_record.m_analogs.isEmpty());
        QCOMPARE(f.m_record.m_rateCount, 0);
    }

    // --- The parameter question and the recorder configuration -------------

    void cancelledDialogWritesNothing()
    {
        QuillTest::WorkDir dir;
        auto record = FiledRecord(kSeven, dir.path());
        const QByteArray old = "<old configuration/>";
        WriteBytes(dir.filePath("REC.AUX"), old);
        CFaultLocation f;
        f.SetWaveList(*record);
        f.m_type = true;
        QuillTest::RecordingFaultLocationDialogs dialogs;
        QCOMPARE(f.ParamDialog(), -1);
        QCOMPARE(dialogs.asked, QStringList{"faultLocation"});
        QCOMPARE(ReadAll(dir.filePath("REC.AUX")), old);
        QVERIFY(!QFileInfo::exists(dir.filePath("REC.AUX.bak")));
        QVERIFY(f.m_dialogRun);
        QVERIFY(!f.m_type);
        QVERIFY(seam().messages.isEmpty());
    }

    // The line data answered through the stand-in is written to the
    // recorder configuration: a report run on the record opened again reads
    // it back and locates the fault of the fixture.
    void answeredLineDataIsLocated()
    {
        QuillTest::WorkDir dir;
        QVERIFY(WriteEndRecord(AEarthFault(0.150, 0.3, 10.0), dir.path(), QStringLiteral("REC"),
                               false));
        CComtradeFile source;
        QVERIFY(source.OpenFile(WithSlash(dir.path()), QStringLiteral("REC.CFG")));
        CFaultLocation f;
        ParamGroupList none;
        f.SetParam(&none);
        f.SetWaveList(source);
        QuillTest::RecordingFaultLocationDialogs dialogs;
        dialogs.faultLocation = [](FaultLocationSettings& s) {
            // Ua, Ub, Uc, Ia, Ib, Ic are entries 1 to 6, behind the
            // placeholder; the constants of kLine (locationfixture.h).
            s.chosenNames = {"Ia", "Ib", "Ic", "Ua", "Ub", "Uc"};
            s.chosenIndices = {4, 5, 6, 1, 2, 3};
            s.channelEdited.fill(true);
            s.constants = {"2.5", "30", "7.5", "90", "0", "100"};
            s.constantEdited = {true, true, true, true, false, true};
            s.localAngle = QStringLiteral("78.00");
            return true;
        };
        QCOMPARE(f.ParamDialog(), 0);
        QCOMPARE(dialogs.asked, QStringList{"faultLocation"});
        QCOMPARE(dialogs.lastFaultLocation.channels,
                 (QStringList{"Ua", "Ub", "Uc", "Ia", "Ib", "Ic"}));
        QVERIFY(seam().messages.isEmpty());

        CComtradeFile again;
        QVERIFY(again.OpenFile(WithSlash(dir.path()), QStringLiteral("REC.CFG")));
        CFaultLocation report;
        report.SetParam(&none);
        report.SetWaveList(again);
        QCOMPARE(report.Compute(), 0);
        ParamGroupList result;
        QCOMPARE(report.GetParam(&result), 0);
        QCOMPARE(result.size(), 1);
        QString located;
        for (const ParamItem& item : result.at(0).items) {
            if (item.key == QLatin1String("Location Calculation"))
                located = item.value;
        }
        // The fault lies at m = 0.3 of the 100 km line (locationfixture.h);
        // 16-bit samples move it by far less than 0.1 km.
        QVERIFY2(std::fabs(located.toDouble() - 30.0) <= 0.1, qPrintable(located));
    }

    void recordWithoutFilesIsRefused_data()
    {
        QTest::addColumn<QString>("lack");
        QTest::newRow("no folder") << "folder";
        QTest::newRow("no base name") << "base";
        QTest::newRow("no configuration file") << "cfg";
        QTest::newRow("configuration file gone") << "gone";
        QTest::newRow("result page") << "page";
    }

    void recordWithoutFilesIsRefused()
    {
        QFETCH(QString, lack);
        QuillTest::WorkDir dir;
        auto record = FiledRecord(kSeven, dir.path());
        if (lack == QLatin1String("folder"))
            record->m_folder.clear();
        else if (lack == QLatin1String("base"))
            record->m_baseName.clear();
        else if (lack == QLatin1String("cfg"))
            record->m_cfgPath.clear();
        else if (lack == QLatin1String("gone"))
            QVERIFY(QFile::remove(record->m_cfgPath));
        else
            record = Fixture::Record(kSeven);
        CFaultLocation f;
        f.SetWaveList(*record);
        QuillTest::RecordingFaultLocationDialogs dialogs;
        dialogs.faultLocation = [](FaultLocationSettings&) { return true; };
        QCOMPARE(f.ParamDialog(), -1);
        QVERIFY(dialogs.asked.isEmpty());
        QCOMPARE(seam().messages.size(), 1);
        QCOMPARE(seam().messages.first().text,
                 QStringLiteral("Fault location needs a record opened from its files."));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), lack == QLatin1String("gone") ? 0 : 1);
    }

    // --- The locator and its result file ------------------------------------

    void locatorThatCannotStart_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("not executable") << "plain";
        QTest::newRow("the running program") << "self";
        QTest::newRow("executable but no program") << "nonsense";
    }

    void locatorThatCannotStart()
    {
        QFETCH(QString, kind);
        QuillTest::WorkDir dir;
        auto record = FiledRecord(kSeven, dir.path());
        QString program = dir.filePath("Quillmark");
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(dir.path()).mkdir("Quillmark"));
        } else if (kind == QLatin1String("plain")) {
            program = StandIn(dir.path());
            QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        } else if (kind == QLatin1String("self")) {
            program = QCoreApplication::applicationFilePath();
        } else if (kind == QLatin1String("nonsense")) {
            WriteBytes(program, QByteArray("\x01\x02\x03 not a program", 18));
            QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        // A result file from an earlier run stays what it was.
        const QByteArray old =
            "<?xml version=\"1.0\"?><R><Location_distance value=\"3.000\" unit=\"km\"/></R>";
        WriteBytes(dir.filePath("REC.FPT"), old);
        CFaultLocation f;
        f.SetWaveList(*record);
        CFaultLocation::SetLocatorProgram(program);
        QuillTest::RecordingFaultLocationDialogs dialogs;
        QCOMPARE(f.ShowResult(), 0);
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(seam().messages.size(), 1);
        QCOMPARE(seam().messages.first().icon, CUiSeam::Warning);
        QCOMPARE(seam().messages.first().text,
                 QStringLiteral("The fault locator program %1 could not be started.").arg(program));
        QCOMPARE(ReadAll(dir.filePath("REC.FPT")), old);
    }

    void defaultLocatorIsBesideTheProgram()
    {
        QCOMPARE(CFaultLocation::LocatorProgram(),
                 QCoreApplication::applicationDirPath() + QStringLiteral("/Quillmark"));
        CFaultLocation::SetLocatorProgram(QStringLiteral("/x/y"));
        QCOMPARE(CFaultLocation::LocatorProgram(), QStringLiteral("/x/y"));
    }

    // --- The location operations --------------------------------------------

    void locationOperationsForwardToTheKernel()
    {
        // Single-ended: the A-earth fault at 30 % through 10 ohm.
        const LocationFixture::End e = AEarthFault(0.150, 0.3, 10.0);
        double impedance = 1.0;
        double distance = 0.0;
        CFaultLocation::LocateSingleEnded(1, e.count, e.rate, e.row(0), e.row(1), e.row(2),
                                          e.row(3), e.row(4), e.row(5), e.row(6), false, 0.0,
                                          kLine.r1, kLine.x1, kLine.r0, kLine.x0, kLine.length,
                                          100.0, &impedance, &distance);
        QVERIFY(std::fabs(distance - 30.0) < 1e-6);
        QCOMPARE(impedance, 0.0);

        // Two-ended: a three-phase fault through 3 ohm at 30 % between two
        // sources (66 kV∠0.25 rad behind 1 + j12, 64 kV behind 2 + j18, the
        // line above), both ends at 1000 Hz on one time base.
        using namespace LocationFixture;
        const Network net = TwoSourceNetwork();
        const EndValues pre = PreFault(net);
        const EndValues post = ThreePhaseFault(net, 0.3, 3.0);
        const End m = Sample({Balanced(0.0, pre.im, pre.um), Balanced(0.150, post.im, post.um)},
                             1000, 400);
        const End n = Sample({Balanced(0.0, pre.in, pre.un), Balanced(0.150, post.in, post.un)},
                             1000, 400);
        CFaultLocation::LocateDoubleEnded(10, m.count, m.rate, m.row(0), m.row(1), m.row(2),
                                          m.row(3), m.row(4), m.row(5), m.row(6), false, 0.0,
                                          n.count, n.rate, n.row(0), n.row(1), n.row(2), n.row(3),
                                          n.row(4), n.row(5), n.row(6), false, 0.0, 0.0,
                                          kLine.r1, kLine.x1, kLine.length, 100.0, &impedance,
                                          &distance);
        QVERIFY(std::fabs(distance - 30.0) < 1e-6);
        // Not computed: no fault type.
        CFaultLocation::LocateSingleEnded(0, e.count, e.rate, e.row(0), e.row(1), e.row(2),
                                          e.row(3), e.row(4), e.row(5), e.row(6), false, 0.0,
                                          kLine.r1, kLine.x1, kLine.r0, kLine.x0, kLine.length,
                                          100.0, &impedance, &distance);
        QCOMPARE(distance, -9999.0);
    }

    // --- The outside locator Quillmark --------------------------------------

    // Driven without the dialog (as the fault report drives it), the
    // computation locates its lines itself, with the locator's own run.
    void reportRunLocatesEachLine_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("location"); // empty: compare with 30 km
        QTest::newRow("earth fault at 30 km") << "located" << "";
        QTest::newRow("line without length") << "no length" << "The line L1 has no line constant Length.";
        QTest::newRow("line without its channels") << "no channels"
                                                   << "The line L1 has no channel for Ua.";
        QTest::newRow("after the dialog, nothing") << "dialog" << "-";
    }

    void reportRunLocatesEachLine()
    {
        QFETCH(QString, kind);
        QFETCH(QString, location);
        QuillTest::WorkDir dir;
        QVERIFY(WriteEndRecord(AEarthFault(0.150, 0.3, 10.0), dir.path(), QStringLiteral("REC"),
                               true));
        CComtradeFile source;
        QVERIFY(source.OpenFile(WithSlash(dir.path()), QStringLiteral("REC.CFG")));
        // Channels Ua, Ub, Uc, Ia, Ib, Ic are numbers 1 to 6; the line of
        // the fixture (kLine: 100 km, Z1 = 2.5 + j30, Z0 = 7.5 + j90 ohm).
        QList<DFRPARAMETER> constants{Parameter("R1", 2.5f), Parameter("X1", 30.0f),
                                      Parameter("R0", 7.5f), Parameter("X0", 90.0f)};
        if (kind != QLatin1String("no length"))
            constants << Parameter("Length", 100.0f);
        AddLineAndBus(source, {4, 5, 6}, kind == QLatin1String("no channels") ? QList<int>{9, 9, 9}
                                                                             : QList<int>{1, 2, 3},
                      constants);

        CFaultLocation f;
        ParamGroupList none;
        f.SetParam(&none);
        f.SetWaveList(source);
        if (kind == QLatin1String("dialog")) {
            QuillTest::RecordingFaultLocationDialogs dialogs;
            f.ParamDialog();
        }
        QCOMPARE(f.Compute(), 0);
        ParamGroupList result;
        QCOMPARE(f.GetParam(&result), 0);
        if (kind == QLatin1String("dialog")) {
            QVERIFY(result.isEmpty());
            return;
        }
        QCOMPARE(result.size(), 1);
        QStringList keys;
        for (const ParamItem& item : result.at(0).items)
            keys << item.key;
        QCOMPARE(keys, (QStringList{"Line", "Fault Type", "Impedance Calculation",
                                    "Location Calculation"}));
        QCOMPARE(result.at(0).items.at(0).value, QStringLiteral("L1"));
        const QString located = result.at(0).items.at(3).value;
        if (location.isEmpty()) {
            // The fault lies at m = 0.3 of the 100 km line (locationfixture.h);
            // 16-bit samples move it by far less than 0.1 km.
            QVERIFY2(std::fabs(located.toDouble() - 30.0) <= 0.1, qPrintable(located));
            QCOMPARE(result.at(0).items.at(1).value,
                     QStringLiteral("Phase A Earth Short Circuit"));
            // An earth loop gives its apparent impedance
            //     Z = U_A / (I_A + k0 3I0),  k0 = (Z0 - Z1) / (3 Z1),
            // from the fixture's phasors: I_A = 2000∠-75, I_B and I_C the
            // load's 200∠-140 and 200∠100, U_A = m ((I_A - I0) Z1 + I0 Z0)
            // + rf 3I0 with m = 0.3, rf = 10 ohm; that is m Z1 + rf 3I0 /
            // (I_A + k0 3I0).
            using LocationFixture::Polar;
            const LocationFixture::Phasor z1(kLine.r1, kLine.x1), z0(kLine.r0, kLine.x0);
            const LocationFixture::Phasor ia = Polar(2000.0, -75.0);
            const LocationFixture::Phasor residual =
                ia + Polar(200.0, -140.0) + Polar(200.0, 100.0);
            const LocationFixture::Phasor ua =
                0.3 * ((ia - residual / 3.0) * z1 + residual / 3.0 * z0) + 10.0 * residual;
            const double expected = std::abs(ua / (ia + (z0 - z1) / (3.0 * z1) * residual));
            const double shown = result.at(0).items.at(2).value.toDouble();
            QVERIFY2(std::fabs(shown - expected) <= 0.005 * expected,
                     qPrintable(QString("%1 against %2").arg(shown).arg(expected)));
            QVERIFY(std::fabs(f.m_locationResults.value(0) - 30.0) <= 0.1);
        } else {
            QCOMPARE(located, location);
            QCOMPARE(result.at(0).items.at(1).value, QString());
            QCOMPARE(f.m_locationResults.value(0), -9999.0);
        }
    }

    // The report's run places no fault in a record without one and says
    // why where the distance would stand (records of faultlocationfixture.h,
    // stored as recorders store them); a fault beyond the line keeps its
    // value and is said to lie outside it.
    void reportRunFindsNoFaultInNoise_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason"); // the verdict's key
        QTest::newRow("noise of +-5 steps") << "noise" << "no fault current found";
        QTest::newRow("test injection") << "injection" << "no voltage during the fault";
        QTest::newRow("fault at 250 km") << "fault" << "outside the line";
    }

    void reportRunFindsNoFaultInNoise()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QuillTest::WorkDir dir;
        if (kind == QLatin1String("fault"))
            QVERIFY(WriteRecorderRecord(AEarthFault(0.150, 2.5, 10.0), dir.path(),
                                        QStringLiteral("REC"), 5, 5));
        else
            QVERIFY(WriteFaultFreeRecord(kind, dir.path(), QStringLiteral("REC")));
        CComtradeFile source;
        QVERIFY(source.OpenFile(WithSlash(dir.path()), QStringLiteral("REC.CFG")));
        AddFixtureLine(source);
        CFaultLocation f;
        ParamGroupList result;
        QVERIFY(RunAsReport(f, source, result));
        QCOMPARE(result.size(), 1);
        QCOMPARE(result.at(0).items.size(), 4);
        if (kind == QLatin1String("fault")) {
            // At m = 2.5 of the 100 km line (AEarthFault); +-5 steps of
            // noise move it by less than 0.2 km.
            const double located = f.m_locationResults.value(0);
            QVERIFY2(std::fabs(located - 250.0) < 0.2, qPrintable(QString::number(located)));
            QCOMPARE(result.at(0).items.at(3).value,
                     CFaultLocation::tr("%1 km, %2")
                         .arg(QString::number(located, 'f', 3), LocationVerdictText(reason)));
            return;
        }
        QCOMPARE(result.at(0).items.at(1).value, QString()); // no fault type
        QCOMPARE(result.at(0).items.at(2).value, LocationVerdictText(reason));
        QCOMPARE(result.at(0).items.at(3).value, LocationVerdictText(reason));
        QCOMPARE(f.m_locationResults.value(0), -9999.0);
    }

    // The location works in volts and amperes whatever unit the record
    // stores its samples in and whatever unit the value mode shows them in:
    // the fault of the fixture stored in V and A locates where the same
    // fault stored in kV and kA does, 30 km (m = 0.3 of the 100 km line).
    void storedUnitLeavesTheDistance()
    {
        QStringList located;
        for (const bool kilo : {true, false}) {
            for (const int mode : {2, 1, 0}) {
                QuillTest::WorkDir dir;
                QVERIFY(WriteEndRecord(AEarthFault(0.150, 0.3, 10.0), dir.path(),
                                       QStringLiteral("REC"), kilo));
                CComtradeFile source;
                QVERIFY(source.OpenFile(WithSlash(dir.path()), QStringLiteral("REC.CFG")));
                source.SetUnitMode(mode);
                AddFixtureLine(source);
                CFaultLocation f;
                ParamGroupList result;
                QVERIFY(RunAsReport(f, source, result));
                QCOMPARE(result.size(), 1);
                QCOMPARE(result.at(0).items.size(), 4);
                located << result.at(0).items.at(3).value;
            }
        }
        for (const QString& one : located) {
            QCOMPARE(one, located.first());
            QVERIFY2(std::fabs(one.toDouble() - 30.0) <= 0.1, qPrintable(one));
        }
    }

    void locatorStandsBesideTheProgram()
    {
        const QFileInfo locator(QStringLiteral(QUILL_LOCATOR_PROGRAM));
        QVERIFY(locator.isFile() && locator.isExecutable());
        QCOMPARE(locator.fileName(), QStringLiteral("Quillmark"));
        QCOMPARE(locator.absolutePath(), QFileInfo(QStringLiteral(QUILL_PROGRAM)).absolutePath());
    }

};

QUILL_TEST_MAIN(TestFaultLocation)
#include "tst_faultlocation.moc"
