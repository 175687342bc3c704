// The fault-location computation: its parameters and lines, the parameter
// dialog with the recorder configuration it writes, and the run of the
// outside locator (a stand-in script here) with the result file it reads.

#include <QApplication>
#include <QComboBox>
#include <QDomDocument>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <functional>
#include <memory>

#include "cfaultlocation.h"
#include "../compute/computefixture.h"
#include "channelchoice.h"
#include "faultlocationfiles.h"
#include "faultlocparamdlg.h"
#include "faultlocresultdlg.h"
#include "lenientxml.h"
#include "locationfixture.h"
#include "paramlist.h"
#include "faultlocdialogstest.h"
#include "quilltest.h"
#include "recordfixture.h"

namespace {

using ComputeFixture::List;
using QuillTest::seam;

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QString WithSlash(const QString& folder)
{
    return folder + QLatin1Char('/');
}

// A record of the named channels that claims to be opened from the folder
// under the base name; its configuration file exists (its content plays no
// part here).
std::unique_ptr<CComtradeFile> FiledRecord(const QStringList& names, const QString& folder,
                                           const QString& base = QStringLiteral("REC"))
{
    auto record = Fixture::Record(names);
    record->m_folder = WithSlash(folder);
    record->m_baseName = base;
    record->m_cfgPath = record->m_folder + base + QStringLiteral(".CFG");
    WriteBytes(record->m_cfgPath, "stand-in configuration\n");
    return record;
}

DFRANALOG Entry(int recChannel)
{
    DFRANALOG a;
    a.rec_chnl = recChannel;
    return a;
}

DFRPARAMETER Parameter(const QString& desc, float value)
{
    DFRPARAMETER p;
    p.desc = desc;
    p.value = value;
    return p;
}

// One line-current component related to bay 101 and one voltage component
// of bay 101, each with three analogue entries.
void AddLineAndBus(CComtradeFile& record, const QList<int>& currentEntries,
                   const QList<int>& voltageEntries, const QList<DFRPARAMETER>& parameters = {},
                   const QString& lineName = QStringLiteral("L1"))
{
    DFRCOMPONENT line;
    line.type = QStringLiteral("line current");
    line.name = lineName;
    line.bay_no = 1;
    line.relations = {101};
    for (int r : currentEntries)
        line.analogs.append(Entry(r));
    line.parameters = parameters;
    DFRCOMPONENT bus;
    bus.type = QStringLiteral("voltage");
    bus.name = QStringLiteral("Bus1");
    bus.bay_no = 101;
    for (int r : voltageEntries)
        bus.analogs.append(Entry(r));
    record.m_dfrConfig.m_components = {line, bus};
}

const QStringList kSeven{"Ua", "Ub", "Uc", "U0", "Ia", "Ib", "Ic"};

// The fault-location dialog seen through the seam: filled by a callback,
// then accepted (or rejected).
struct DialogAnswer
{
    bool accept = true;
    std::function<void(FaultLocParamDlg*)> fill;
    int runs = 0;
};

void AnswerParamDialog(DialogAnswer* answer)
{
    seam().dialogHandler = [answer](QDialog* d) {
        auto* dialog = qobject_cast<FaultLocParamDlg*>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        ++answer->runs;
        if (answer->fill)
            answer->fill(dialog);
        return int(answer->accept ? QDialog::Accepted : QDialog::Rejected);
    };
}

// Every element of an XML file in document order, one line each: its depth,
// its name and its attributes sorted by name ("2|Analog|desc=Ia|rec_chnl=5").
QStringList ElementLines(const QString& path)
{
    QDomDocument document;
    if (!ReadLenientXmlFile(path, document))
        return {QStringLiteral("<unreadable>")};
    QStringList lines;
    std::function<void(const QDomElement&, int)> walk = [&](const QDomElement& e, int depth) {
        QStringList attributes;
        const QDomNamedNodeMap map = e.attributes();
        for (int i = 0; i < map.count(); ++i) {
            const QDomAttr a = map.item(i).toAttr();
            attributes << a.name() + QLatin1Char('=') + a.value();
        }
        attributes.sort();
        lines << QString::number(depth) + QLatin1Char('|') + e.tagName()
                     + (attributes.isEmpty() ? QString() : QLatin1Char('|') + attributes.join('|'));
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            walk(c, depth + 1);
    };
    walk(document.documentElement(), 0);
    return lines;
}

QStringList CrlfLines(const QByteArray& bytes)
{
    QString text = QString::fromLatin1(bytes);
    if (!text.endsWith(QLatin1String("\r\n")))
        return {QStringLiteral("<no final CR LF>")};
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

// The stand-in locator copied into the folder, executable.
QString StandIn(const QString& folder)
{
    const QString path = folder + QStringLiteral("/locator.sh");
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral(QUILL_SOURCE_DIR "/tests/faultloc/locatorstandin.sh"), path))
        return QString();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                    | QFileDevice::ExeOwner);
    return path;
}

struct ResultSeen
{
    int runs = 0;
    QString label;
    double distance = 0.0;
    double length = 0.0;
};

void AnswerResultDialog(ResultSeen* seen)
{
    seam().dialogHandler = [seen](QDialog* d) {
        if (auto* dialog = qobject_cast<FaultLocResultDlg*>(d)) {
            ++seen->runs;
            seen->label = dialog->textLabel2->text();
            seen->distance = dialog->m_distance;
            seen->length = dialog->m_totalLength;
        }
        return int(QDialog::Accepted);
    };
}

// ---- Faults of known distance (formulas as in locationfixture.h) ----------

// The line: 100 km, Z1 = 2.5 + j30, Z0 = 7.5 + j90 ohm.
const LocationFixture::TestLine kLine;

// Balanced load: 200 A peak at -20 deg, 90 kV peak. From `from` on an
// earth fault of phase A at fraction m through rf: Ia = 2000∠-75 A,
// Ua = m ((Ia - I0) Z1 + I0 Z0) + rf 3I0 with I0 = (Ia + Ib + Ic) / 3, the
// other phases as before, at f Hz sampled at `rate`. The single-ended
// location must give m x 100 km.
LocationFixture::End AEarthFault(double from, double m, double rf, unsigned int count = 400,
                                 double f = 50.0, unsigned int rate = 1000)
{
    using namespace LocationFixture;
    return Sample({Load(), EarthFault(0, from, m, rf, kLine)}, rate, count, 0.0, f);
}

// The end as a record set on disk, written by the record writer: channels
// Ua, Ub, Uc, Ia, Ib, Ic as 16-bit raw samples of a BINARY data file, in
// volts and amperes or (kilo) in kV and kA, with line frequency lineFreq.
bool WriteEndRecord(const LocationFixture::End& end, const QString& folder, const QString& base,
                    bool kilo, double lineFreq = 50.0)
{
    static const char* const kNames[] = {"Ua", "Ub", "Uc", "Ia", "Ib", "Ic"};
    // Rows of the end: ia, ib, ic, ua, ub, uc.
    static const int kRows[] = {3, 4, 5, 0, 1, 2};
    QStringList names;
    for (const char* name : kNames)
        names << QLatin1String(name);
    auto record = Fixture::Record(names, {}, int(end.count));
    record->m_isAscii = false;
    record->m_revYear = QStringLiteral("1999");
    record->m_timeMult = 1.0;
    record->m_lineFreq = lineFreq;
    record->m_sampleRates = {double(end.rate)};
    record->m_firstSampleTime = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7));
    record->m_triggerTime = record->m_firstSampleTime.addMSecs(150);
    for (int c = 0; c < 6; ++c) {
        CAnaChannel& channel = record->m_analogs[c];
        const bool voltage = c < 3;
        // 90 kV and 2 kA peaks stay well inside 16 bits.
        const double step = voltage ? 3.125 : 0.078125;
        const double unitScale = kilo ? 1000.0 : 1.0;
        channel.m_a = step / unitScale;
        channel.m_fileUnit = QLatin1String(voltage ? (kilo ? "kV" : "V") : (kilo ? "kA" : "A"));
        channel.m_unit = channel.m_fileUnit;
        channel.m_ps = 1;
        channel.m_raw.resize(int(end.count));
        channel.m_valid = QBitArray(int(end.count), true);
        const std::vector<double>& row = end.rows[std::size_t(kRows[c])];
        for (unsigned int k = 0; k < end.count; ++k)
            channel.m_raw[int(k)] = int(std::lround(row[k] / step));
    }
    return record->SaveAs(WithSlash(folder), base);
}

// The outside locator run directly on a configuration file.
struct LocatorRun
{
    int exitCode = -1;
    QString errors;
};

LocatorRun RunLocatorProgram(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(QUILL_LOCATOR_PROGRAM), arguments);
    LocatorRun run;
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

} // namespace

class TestFaultLocation : public QObject
{
    Q_OBJECT

    // The fault-location dialogs as windows, answered through the seam.
    QuillTest::WidgetFaultLocationDialogsScope m_faultLocationDialogs;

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
        seam().dialogHandler = nullptr;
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

    // --- The parameter dialog and the recorder configuration ---------------

    void dialogWritesTheRecorderConfiguration_data()
    {
        QTest::addColumn<QString>("ubName");
        QTest::addColumn<QString>("line6");
        QTest::newRow("plain") << "Ub"
                               << "<Analog typeid=\"2\" desc=\"Ub\" rec_chnl=\"2\"></Analog>";
        // The four characters XML reserves, as entity references.
        QTest::newRow("escaped") << "A&\"<B>"
                                 << "<Analog typeid=\"2\" desc=\"A&amp;&quot;&lt;B&gt;\" "
                                    "rec_chnl=\"2\"></Analog>";
    }

    void dialogWritesTheRecorderConfiguration()
    {
        QFETCH(QString, ubName);
        QFETCH(QString, line6);
        QuillTest::WorkDir dir;
        QStringList names = kSeven;
        names[1] = ubName;
        auto record = FiledRecord(names, dir.path());
        CAnaChannel& ua = record->m_analogs[0];
        ua.m_primary = 110000;
        ua.m_secondary = 100;
        ua.m_fileUnit = QStringLiteral("kV");
        CAnaChannel& ia = record->m_analogs[4];
        ia.m_primary = 1000000;
        ia.m_secondary = 1;
        ia.m_fileUnit = QStringLiteral("A");

        CFaultLocation f;
        ParamGroupList list;
        f.SetParam(&list);
        f.SetWaveList(*record);
        DialogAnswer answer;
        QList<int> opened;
        QStringList edits;
        answer.fill = [&](FaultLocParamDlg* d) {
            for (QComboBox* box : {d->comboBox1, d->comboBox2, d->comboBox3, d->comboBox4,
                                   d->comboBox5, d->comboBox6})
                opened << box->currentIndex();
            for (QLineEdit* e : {d->lineEdit1, d->lineEdit1_2, d->lineEdit4, d->lineEdit5,
                                 d->lineEdit6, d->lineEdit7, d->lineEdit8, d->lineEdit9,
                                 d->lineEdit10})
                edits << e->text();
            QVERIFY(!d->comboBox1_2->isEnabled() && !d->checkBox2_2->isEnabled());
            QCOMPARE(d->comboBox1->itemText(0), ChannelChoice::placeholder());
            QCOMPARE(d->comboBox6_2->count(), 8);
            QCOMPARE(d->channelListUc.size(), 8);
            QCOMPARE(d->comboBox25->currentText(), QStringLiteral("Phase A Earth Short Circuit"));
            // Line data entered: the record gets its recorder configuration.
            d->lineEdit6->setText(QStringLiteral("12.5"));
        };
        AnswerParamDialog(&answer);
        QCOMPARE(f.ParamDialog(), 0);
        QCOMPARE(answer.runs, 1);
        // Ia is item 5, Ua item 1; the dialog moves Ib, Ic and Ub, Uc after
        // them.
        QCOMPARE(opened, (QList<int>{5, 6, 7, 1, 2, 3}));
        // Without configuration every constant of the line is "0.000".
        QCOMPARE(edits, (QStringList{"78.00", "78.00", "0.00", "0.000", "0.000", "0.000",
                                     "0.000", "0.000", "0.000"}));
        QVERIFY(f.m_dialogRun);
        QCOMPARE(f.m_lengthText, QStringLiteral("12.5"));

        const QByteArray bytes = ReadAll(dir.filePath("REC.AUX"));
        // The micro sign in GB18030, as line 1 declares.
        QVERIFY(bytes.contains("unit=\"\xA6\xCC" "F\""));
        const QString z = QStringLiteral("0.000");
        const QString p = QStringLiteral("<Parameter desc=\"%1\" value=\"%2\" unit=\"%3\"></Parameter>");
        const QStringList expected{
            "<?xml version=\"1.0\" encoding=\"GB18030\" ?>",
            "<DFRConfig>",
            "<Component type=\"voltage\" name=\"Bus1\" bay_no=\"101\">",
            "<Analogs>",
            "<Analog typeid=\"1\" desc=\"Ua\" rec_chnl=\"1\"></Analog>",
            line6,
            "<Analog typeid=\"3\" desc=\"Uc\" rec_chnl=\"3\"></Analog>",
            // The Ua name with the number after Uc.
            "<Analog typeid=\"4\" desc=\"Ua\" rec_chnl=\"4\"></Analog>",
            "</Analogs>",
            "<Binaries>",
            "<Binary desc=\"Bus1_BIN_1\" channel=\"1\" relay_act=\"0\" recd_cntr=\"0\"></Binary>",
            "</Binaries>",
            "<Parameters>",
            p.arg("Rated U1n", "110000", "kV"),
            p.arg("Rated U2n", "100", "kV"),
            "</Parameters>",
            "</Component>",
            "<Component type=\"line current\" name=\"Line1\" bay_no=\"1\">",
            "<Analogs>",
            "<Analog typeid=\"5\" desc=\"Ia\" rec_chnl=\"5\"></Analog>",
            "<Analog typeid=\"6\" desc=\"Ib\" rec_chnl=\"6\"></Analog>",
            "<Analog typeid=\"7\" desc=\"Ic\" rec_chnl=\"7\"></Analog>",
            // Ic is the last channel: one past it.
            "<Analog typeid=\"8\" desc=\"Ia\" rec_chnl=\"8\"></Analog>",
            "</Analogs>",
            "<Binaries>",
            "<Binary desc=\"Bus1_BIN_1\" channel=\"2\" relay_act=\"0\" recd_cntr=\"0\"></Binary>",
            "</Binaries>",
            "<Parameters>",
            // One million in the general form with six digits.
            p.arg("Rated I1n", "1e+06", "A"),
            p.arg("Rated I2n", "1", "A"),
            p.arg("R1", z, "ohm"),
            p.arg("X1", z, "ohm"),
            p.arg("R0", z, "ohm"),
            p.arg("X0", z, "ohm"),
            p.arg("C1", z, QStringLiteral("\xA6\xCC" "F")),
            p.arg("Length", "12.5", "kM"),
            "</Parameters>",
            "<Relations>",
            "<Relation bay_no=\"101\"></Relation>",
            "</Relations>",
            "</Component>",
            "</DFRConfig>",
        };
        const QStringList lines = CrlfLines(bytes);
        QCOMPARE(lines.size(), 42);
        for (int i = 0; i < 42; ++i)
            QCOMPARE(lines.at(i), expected.at(i));

        // The record's reader takes it back: two components, the names
        // unescaped.
        CKRTConfigFile back;
        back.Load(dir.filePath("REC.AUX"));
        QCOMPARE(back.m_components.size(), 2);
        const DFRCOMPONENT& bus = back.m_components.at(0);
        const DFRCOMPONENT& line = back.m_components.at(1);
        QCOMPARE(bus.type, QStringLiteral("voltage"));
        QCOMPARE(bus.analogs.at(1).desc, ubName);
        QCOMPARE(bus.analogs.at(3).rec_chnl, 4);
        QCOMPARE(line.type, QStringLiteral("line current"));
        QCOMPARE(line.relations, QList<int>{101});
        QCOMPARE(line.analogs.at(0).typeid_, 5);
        QCOMPARE(line.parameters.at(0).value, 1e6f);
        QCOMPARE(line.parameters.at(6).desc, QStringLiteral("C1"));
        QCOMPARE(line.parameters.at(6).unit, QString(QChar(0x03BC)) + QLatin1Char('F'));
        // Nothing changed the configuration in memory.
        QVERIFY(f.m_record.m_dfrConfig.m_components.isEmpty());
        QVERIFY(!QFileInfo::exists(dir.filePath("REC.AUX.bak")));
    }

    void dialogStoresWhatWasChosen()
    {
        QuillTest::WorkDir dir;
        auto record = FiledRecord({"x1", "x2", "x3", "x4", "x5", "x6"}, dir.path());
        CFaultLocation f;
        f.m_faultType = QStringLiteral("none of them");
        f.SetWaveList(*record);
        f.m_lineFaultTypes.clear();
        DialogAnswer answer;
        QList<int> opened;
        answer.fill = [&](FaultLocParamDlg* d) {
            // No name holds "ia" or "ua": every selector on the placeholder,
            // the first fault type current.
            for (QComboBox* box : {d->comboBox1, d->comboBox2, d->comboBox3, d->comboBox4,
                                   d->comboBox5, d->comboBox6})
                opened << box->currentIndex();
            QCOMPARE(d->comboBox25->currentIndex(), 0);
            d->comboBox1->setCurrentIndex(6);
            d->comboBox4->setCurrentIndex(1);
            d->lineEdit6->setText(QStringLiteral("abc"));
            d->lineEdit8->setText(QStringLiteral("2.5"));
            d->lineEdit1->setText(QStringLiteral("30"));
        };
        AnswerParamDialog(&answer);
        QCOMPARE(f.ParamDialog(), 0);
        QCOMPARE(opened, (QList<int>{0, 0, 0, 0, 0, 0}));
        QCOMPARE(f.m_faultType, QStringLiteral("Phase A Earth Short Circuit"));
        // An empty fault-type list gets the type.
        QCOMPARE(f.m_lineFaultTypes, QStringList{"Phase A Earth Short Circuit"});
        QCOMPARE(f.m_lengthText, QStringLiteral("abc"));
        QCOMPARE(f.m_r1Text, QStringLiteral("2.5"));
        QCOMPARE(f.m_localAngleText, QStringLiteral("30"));
        QVERIFY(f.m_localIa.isEmpty());
        const QStringList lines = CrlfLines(ReadAll(dir.filePath("REC.AUX")));
        QCOMPARE(lines.size(), 42);
        // Ia on the last channel: Ib and Ic stay on it, line 23 one past it.
        QCOMPARE(lines.at(19), QStringLiteral("<Analog typeid=\"5\" desc=\"x6\" rec_chnl=\"6\"></Analog>"));
        QCOMPARE(lines.at(21), QStringLiteral("<Analog typeid=\"7\" desc=\"x6\" rec_chnl=\"6\"></Analog>"));
        QCOMPARE(lines.at(22), QStringLiteral("<Analog typeid=\"8\" desc=\"x6\" rec_chnl=\"7\"></Analog>"));
        QCOMPARE(lines.at(30), QStringLiteral("<Parameter desc=\"R1\" value=\"2.5\" unit=\"ohm\"></Parameter>"));
        QCOMPARE(lines.at(35), QStringLiteral("<Parameter desc=\"Length\" value=\"abc\" unit=\"kM\"></Parameter>"));
    }

    void cancelledDialogWritesNothing()
    {
        QuillTest::WorkDir dir;
        auto record = FiledRecord(kSeven, dir.path());
        const QByteArray old = "<old configuration/>";
        WriteBytes(dir.filePath("REC.AUX"), old);
        CFaultLocation f;
        f.SetWaveList(*record);
        f.m_type = true;
        DialogAnswer answer;
        answer.accept = false;
        AnswerParamDialog(&answer);
        QCOMPARE(f.ParamDialog(), -1);
        QCOMPARE(answer.runs, 1);
        QCOMPARE(ReadAll(dir.filePath("REC.AUX")), old);
        QVERIFY(!QFileInfo::exists(dir.filePath("REC.AUX.bak")));
        QVERIFY(f.m_dialogRun);
        QVERIFY(!f.m_type);
        QVERIFY(seam().messages.isEmpty());
    }

    void oldConfigurationIsBackedUpOnce()
    {
        QuillTest::WorkDir dir;
        auto record = FiledRecord(kSeven, dir.path());
        // Found without regard to case, and replaced under its own name.
        const QByteArray old = "<DFRConfig><!-- the recorder's own --></DFRConfig>";
        WriteBytes(dir.filePath("REC.aux"), old);
        DialogAnswer answer;
        AnswerParamDialog(&answer);
        for (const QString& length : {QStringLiteral("10"), QStringLiteral("20")}) {
            CFaultLocation f;
            f.SetWaveList(*record);
            answer.fill = [length](FaultLocParamDlg* d) { d->lineEdit6->setText(length); };
            QCOMPARE(f.ParamDialog(), 0);
            // The first OK adds the line beside what the file holds, the
            // second changes its length in place.
            CKRTConfigFile back;
            back.Load(dir.filePath("REC.aux"));
            QCOMPARE(back.m_components.size(), 2);
            const DFRCOMPONENT& line = back.m_components.at(1);
            QCOMPARE(line.name, QStringLiteral("Line1"));
            QCOMPARE(line.parameters.last().desc, QStringLiteral("Length"));
            QCOMPARE(line.parameters.last().value, length.toFloat());
            // The backup holds the recorder's file, also after the second OK.
            QCOMPARE(ReadAll(dir.filePath("REC.aux.bak")), old);
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{"REC.CFG", "REC.aux", "REC.aux.bak"}));
        QVERIFY(seam().messages.isEmpty());
    }

    void untouchedDialogWithoutConfigurationWritesNone()
    {
        // OK on what the dialog opened with is no line data: a record
        // without a recorder configuration does not get one.
        QuillTest::WorkDir dir;
        auto record = FiledRecord(kSeven, dir.path());
        CFaultLocation f;
        f.SetWaveList(*record);
        DialogAnswer answer;
        AnswerParamDialog(&answer);
        QCOMPARE(f.ParamDialog(), 0);
        QCOMPARE(answer.runs, 1);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"REC.CFG"});
        QVERIFY(seam().messages.isEmpty());
    }

    // The shipped sample's recorder configuration through the dialog: it
    // opens on the configuration's channels and constants, and OK writes
    // back exactly what was changed. Compared element by element: every
    // element's name and attributes, in document order.
    void dialogKeepsTheRecorderConfiguration_data()
    {
        QTest::addColumn<QString>("change");
        // The one element line expected to change, before and after.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("nothing changed") << "none" << "" << "";
        QTest::newRow("line length") << "length"
                                     << "3|Parameter|desc=Length|unit=km|value=32.5"
                                     << "3|Parameter|desc=Length|unit=km|value=40";
        QTest::newRow("Ic channel") << "ic"
                                    << "3|Analog|desc=Ic|rec_chnl=7|typeid=7"
                                    << "3|Analog|desc=3I0|rec_chnl=8|typeid=7";
    }

    void dialogKeepsTheRecorderConfiguration()
    {
        QFETCH(QString, change);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QuillTest::WorkDir dir;
        for (const char* ext : {"CFG", "DAT", "AUX"}) {
            const QString name = QStringLiteral("sample_fault01.") + QLatin1String(ext);
            QVERIFY(QFile::copy(QStringLiteral(QUILL_SOURCE_DIR "/samples/") + name,
                                dir.filePath(name)));
        }
        const QString aux = dir.filePath("sample_fault01.AUX");
        const QByteArray original = ReadAll(aux);
        const QStringList elementsBefore = ElementLines(aux);
        QVERIFY(elementsBefore.contains(before) || before.isEmpty());

        CComtradeFile source;
        QVERIFY2(source.OpenFile(WithSlash(dir.path()), QStringLiteral("sample_fault01.DAT")),
                 qPrintable(source.m_lastError));
        CFaultLocation f;
        ParamGroupList list;
        f.SetParam(&list);
        f.SetWaveList(source);
        DialogAnswer answer;
        QList<int> opened;
        QStringList constants;
        answer.fill = [&](FaultLocParamDlg* d) {
            for (QComboBox* box : {d->comboBox1, d->comboBox2, d->comboBox3, d->comboBox4,
                                   d->comboBox5, d->comboBox6})
                opened << box->currentIndex();
            for (QLineEdit* e : {d->lineEdit6, d->lineEdit8, d->lineEdit7, d->lineEdit10,
                                 d->lineEdit9})
                constants << e->text();
            if (change == QLatin1String("length"))
                d->lineEdit6->setText(QStringLiteral("40"));
            else if (change == QLatin1String("ic"))
                d->comboBox3->setCurrentIndex(8);
        };
        AnswerParamDialog(&answer);
        QCOMPARE(f.ParamDialog(), 0);
        // The configuration's channels (Ia..Ic are channels 5..7, Ua..Uc
        // 1..3) and its length, R1, X1, R0, X0 of the sample's line.
        QCOMPARE(opened, (QList<int>{5, 6, 7, 1, 2, 3}));
        QCOMPARE(constants, (QStringList{"32.500", "0.878", "12.935", "7.963", "38.513"}));

        QStringList expected = elementsBefore;
        if (!before.isEmpty())
            expected[expected.indexOf(before)] = after;
        QCOMPARE(ElementLines(aux), expected);
        if (change == QLatin1String("none")) {
            QCOMPARE(ReadAll(aux), original);
            QVERIFY(!QFileInfo::exists(aux + QStringLiteral(".bak")));
        } else {
            QCOMPARE(ReadAll(aux + QStringLiteral(".bak")), original);
        }
        QVERIFY(seam().messages.isEmpty());
    }

    void unwritableConfigurationKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("read-only folder") << "read-only";
        // The file's name leaves no room for the temporary file beside it.
        QTest::newRow("no room for a temporary file") << "long name";
        // Nothing can be copied aside, so nothing is replaced.
        QTest::newRow("a folder in the file's place") << "folder";
    }

    void unwritableConfigurationKeepsTheOldFile()
    {
        QFETCH(QString, kind);
        QuillTest::WorkDir dir;
        QString folder = dir.path();
        QString base = QStringLiteral("REC");
        if (kind == QLatin1String("long name"))
            base = QString(246, QLatin1Char('r')); // + ".AUX": 250 characters
        auto record = FiledRecord(kSeven, folder, base);
        const QString aux = dir.filePath(base + QStringLiteral(".AUX"));
        const QByteArray old = "<old/>";
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir(folder).mkdir(base + QStringLiteral(".AUX")));
        else
            WriteBytes(aux, old);
        if (kind == QLatin1String("read-only")) {
            // Also lets the backup be made first: only the new file fails.
            WriteBytes(aux + QStringLiteral(".bak"), old);
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            if (QFile(dir.filePath("probe")).open(QIODevice::WriteOnly)) {
                QFile::remove(dir.filePath("probe"));
                QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ExeOwner);
                QSKIP("this user writes into read-only folders");
            }
        }
        CFaultLocation f;
        f.SetWaveList(*record);
        DialogAnswer answer;
        answer.fill = [](FaultLocParamDlg* d) { d->lineEdit6->setText(QStringLiteral("10")); };
        AnswerParamDialog(&answer);
        const int result = f.ParamDialog();
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ExeOwner);
        QCOMPARE(result, -1);
        QCOMPARE(seam().messages.size(), 1);
        QCOMPARE(seam().messages.first().icon, QMessageBox::Warning);
        QCOMPARE(seam().messages.first().title, QStringLiteral("Warning"));
        QCOMPARE(seam().messages.first().text,
                 QStringLiteral("Cannot write the recorder configuration file %1.").arg(aux));
        if (kind == QLatin1String("folder"))
            QVERIFY(QFileInfo(aux).isDir());
        else
            QCOMPARE(ReadAll(aux), old);
        // No temporary file is left behind; a backup, where one was made,
        // holds the old bytes.
        QStringList left = QDir(folder).entryList(QDir::Files);
        left.removeAll(base + QStringLiteral(".CFG"));
        left.removeAll(base + QStringLiteral(".AUX"));
        if (left.removeAll(base + QStringLiteral(".AUX.bak")) > 0)
            QCOMPARE(ReadAll(aux + QStringLiteral(".bak")), old);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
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
        DialogAnswer answer;
        AnswerParamDialog(&answer);
        QCOMPARE(f.ParamDialog(), -1);
        QCOMPARE(answer.runs, 0);
        QVERIFY(seam().dialogsSeen.isEmpty());
        QCOMPARE(seam().messages.size(), 1);
        QCOMPARE(seam().messages.first().text,
                 QStringLiteral("Fault location needs a record opened from its files."));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), lack == QLatin1String("gone") ? 0 : 1);
    }

    void reopenedRecordOpensWithItsConstants()
    {
        // A record written to files and opened again: the constants typed
        // in the dialog come back from its recorder configuration.
        QuillTest::WorkDir dir;
        Fixture::SineChannel c;
        QVector<Fixture::SineChannel> channels;
        for (const QString& name : kSeven) {
            c.name = name;
            channels.append(c);
        }
        auto written = Fixture::SineRecord(channels, {{1000.0, 100}});
        written->m_revYear = QStringLiteral("1999");
        written->m_timeMult = 1.0;
        written->m_firstSampleTime = QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5));
        written->m_triggerTime = written->m_firstSampleTime.addMSecs(20);
        for (CAnaChannel& ch : written->m_analogs) {
            ch.m_min = -32767;
            ch.m_max = 32767;
            ch.m_fileUnit = QStringLiteral("V");
        }
        QVERIFY2(written->SaveAs(WithSlash(dir.path()), QStringLiteral("REC")),
                 qPrintable(written->m_lastError));

        DialogAnswer answer;
        AnswerParamDialog(&answer);
        QStringList opened;
        QByteArray afterFirst;
        for (int run = 0; run < 2; ++run) {
            if (run == 1)
                afterFirst = ReadAll(dir.filePath("REC.AUX"));
            CComtradeFile source;
            QVERIFY2(source.OpenFile(WithSlash(dir.path()), QStringLiteral("REC.CFG")),
                     qPrintable(source.m_lastError));
            CFaultLocation f;
            ParamGroupList list;
            f.SetParam(&list);
            f.SetWaveList(source);
            answer.fill = [&opened, run](FaultLocParamDlg* d) {
                opened = QStringList{d->lineEdit8->text(), d->lineEdit7->text(),
                                     d->lineEdit10->text(), d->lineEdit9->text(),
                                     d->lineEdit5->text(), d->lineEdit6->text()};
                if (run == 0) {
                    d->lineEdit8->setText(QStringLiteral("2.5"));
                    d->lineEdit7->setText(QStringLiteral("30"));
                    d->lineEdit6->setText(QStringLiteral("100"));
                }
            };
            QCOMPARE(f.ParamDialog(), 0);
        }
        // R1, X1, R0, X0, C1, Length as the second run opened them; the
        // untouched OK left the file as the first run wrote it.
        QCOMPARE(opened, (QStringList{"2.500", "30.000", "0.000", "0.000", "0.000", "100.000"}));
        QCOMPARE(ReadAll(dir.filePath("REC.AUX")), afterFirst);
        CKRTConfigFile back;
        back.Load(dir.filePath("REC.AUX"));
        QCOMPARE(back.m_components.size(), 2);
        QCOMPARE(back.m_components.at(1).parameters.value(2).desc, QStringLiteral("R1"));
        QCOMPARE(back.m_components.at(1).parameters.value(2).value, 2.5f);
    }

    // --- The locator and its result file ------------------------------------

    void locatorResult_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("label"); // empty: no result dialog
        QTest::addColumn<double>("distance");
        QTest::addColumn<QString>("message");
        QTest::newRow("mark and junk before the declaration")
            << "bom" << "" << "12.345" << 12.345 << "";
        QTest::newRow("beyond the range") << "value" << "100000" << "Invalid Data" << 100000.0 << "";
        QTest::newRow("negative") << "value" << "-5" << "-5.000" << -5.0 << "";
        QTest::newRow("no number") << "value" << "far" << "" << 0.0 << "read";
        QTest::newRow("only as a grandchild") << "grandchild" << "" << "" << 0.0 << "read";
        QTest::newRow("malformed") << "malformed" << "" << "" << 0.0 << "read";
        QTest::newRow("no xml") << "noxml" << "" << "" << 0.0 << "read";
        QTest::newRow("no file") << "none" << "" << "" << 0.0 << "new";
    }

    void locatorResult()
    {
        QFETCH(QString, mode);
        QFETCH(QString, value);
        QFETCH(QString, label);
        QFETCH(double, distance);
        QFETCH(QString, message);
        QuillTest::WorkDir dir;
        auto record = FiledRecord(kSeven, dir.path());
        CFaultLocation f;
        f.SetWaveList(*record);
        f.m_lengthText = QStringLiteral("100");
        CFaultLocation::SetLocatorProgram(StandIn(dir.path()));
        qputenv("QUILL_LOCATOR_MODE", mode.toLatin1());
        qputenv("QUILL_LOCATOR_VALUE", value.toLatin1());
        ResultSeen seen;
        AnswerResultDialog(&seen);

        QCOMPARE(f.ShowResult(), 0);
        const QString fpt = dir.filePath("REC.FPT");
        QCOMPARE(f.m_lineTotalLength, 100.0);
        if (label.isEmpty()) {
            QCOMPARE(seen.runs, 0);
            QCOMPARE(seam().messages.size(), 1);
            QCOMPARE(seam().messages.first().title, QStringLiteral("Warning"));
            const QString text = message == QLatin1String("new")
                                     ? QStringLiteral("The fault locator produced no new result file %1.")
                                     : QStringLiteral("The fault locator result file %1 could not be read.");
            QCOMPARE(seam().messages.first().text, text.arg(fpt));
            return;
        }
        QVERIFY(seam().messages.isEmpty());
        QCOMPARE(seen.runs, 1);
        QCOMPARE(seen.label, label);
        QCOMPARE(seen.distance, distance);
        QCOMPARE(seen.length, 100.0);
        QCOMPARE(f.m_distance, distance);
        QCOMPARE(f.m_resDistanceUnit, QStringLiteral("km"));
        QCOMPARE(f.m_resLineName, mode == QLatin1String("value") ? QStringLiteral("L1") : QString());
    }

    void oldResultFileIsNoResult()
    {
        QuillTest::WorkDir dir;
        auto record = FiledRecord(kSeven, dir.path());
        const QByteArray old =
            "<?xml version=\"1.0\"?><R><Location_distance value=\"3.000\" unit=\"km\"/></R>";
        WriteBytes(dir.filePath("REC.FPT"), old);
        CFaultLocation f;
        f.SetWaveList(*record);
        CFaultLocation::SetLocatorProgram(StandIn(dir.path()));
        qputenv("QUILL_LOCATOR_MODE", "none");
        ResultSeen seen;
        AnswerResultDialog(&seen);
        f.ShowResult();
        QCOMPARE(seen.runs, 0);
        QCOMPARE(seam().lastText(),
                 QStringLiteral("The fault locator produced no new result file %1.")
                     .arg(dir.filePath("REC.FPT")));
        QCOMPARE(ReadAll(dir.filePath("REC.FPT")), old);
        QVERIFY(f.m_resDistance.isEmpty());

        // Rewritten by the run, the same name is a result again.
        qputenv("QUILL_LOCATOR_MODE", "bom");
        seam().clear();
        AnswerResultDialog(&seen);
        f.ShowResult();
        QCOMPARE(seen.runs, 1);
        QCOMPARE(seen.label, QStringLiteral("12.345"));
    }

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
        ResultSeen seen;
        AnswerResultDialog(&seen);
        QCOMPARE(f.ShowResult(), 0);
        QCOMPARE(seen.runs, 0);
        QCOMPARE(seam().messages.size(), 1);
        QCOMPARE(seam().messages.first().icon, QMessageBox::Warning);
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

    void slowLocatorWaitsLiveAndCancels()
    {
        QuillTest::WorkDir dir;
        auto record = FiledRecord(kSeven, dir.path());
        CFaultLocation f;
        f.SetWaveList(*record);
        CFaultLocation::SetLocatorProgram(StandIn(dir.path()));
        qputenv("QUILL_LOCATOR_MODE", "slow");
        ResultSeen seen;
        AnswerResultDialog(&seen);
        bool fired = false;
        QString shown;
        bool modal = false;
        int secondRunMessages = -1;
        QTimer::singleShot(300, [&]() {
            fired = true;
            auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (!progress)
                return;
            shown = progress->labelText();
            modal = progress->isModal();
            // A second run meanwhile starts nothing and says nothing.
            CFaultLocation second;
            second.SetWaveList(*record);
            second.ShowResult();
            secondRunMessages = seam().messages.size();
            QPushButton* cancel = progress->findChild<QPushButton*>();
            if (cancel)
                QTest::mouseClick(cancel, Qt::LeftButton);
        });
        QElapsedTimer clock;
        clock.start();
        f.ShowResult();
        QVERIFY(fired);
        QCOMPARE(shown, QStringLiteral("Running the fault locator..."));
        QVERIFY(modal);
        QCOMPARE(secondRunMessages, 0);
        // Cancel ended the wait long before the stand-in's two minutes.
        QVERIFY(clock.elapsed() < 60000);
        QCOMPARE(seen.runs, 0);
        QVERIFY(seam().messages.isEmpty());
        QVERIFY(!QApplication::activeModalWidget());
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
            DialogAnswer answer;
            answer.accept = false;
            AnswerParamDialog(&answer);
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
            // An earth loop has no corrected loop impedance.
            QCOMPARE(result.at(0).items.at(2).value, QStringLiteral("0.000"));
            QVERIFY(std::fabs(f.m_locationResults.value(0) - 30.0) <= 0.1);
        } else {
            QCOMPARE(located, location);
            QCOMPARE(result.at(0).items.at(1).value, QString());
            QCOMPARE(f.m_locationResults.value(0), -9999.0);
        }
    }

    void locatorStandsBesideTheProgram()
    {
        const QFileInfo locator(QStringLiteral(QUILL_LOCATOR_PROGRAM));
        QVERIFY(locator.isFile() && locator.isExecutable());
        QCOMPARE(locator.fileName(), QStringLiteral("Quillmark"));
        QCOMPARE(locator.absolutePath(), QFileInfo(QStringLiteral(QUILL_PROGRAM)).absolutePath());
    }

    void endToEndWithTheLocator_data()
    {
        QTest::addColumn<bool>("kilo");
        QTest::addColumn<double>("lineFreq");
        QTest::addColumn<unsigned int>("rate");
        QTest::newRow("volts and amperes") << false << 50.0 << 1000u;
        QTest::newRow("kV and kA") << true << 50.0 << 1000u;
        // A 60 Hz network's record (lf 60), 20 samples a cycle.
        QTest::newRow("60 Hz record") << false << 60.0 << 1200u;
    }

    void endToEndWithTheLocator()
    {
        QFETCH(bool, kilo);
        QFETCH(double, lineFreq);
        QFETCH(unsigned int, rate);
        QuillTest::WorkDir dir;
        QVERIFY(WriteEndRecord(AEarthFault(0.150, 0.3, 10.0, rate * 2 / 5, lineFreq, rate),
                               dir.path(), QStringLiteral("LINE1"), kilo, lineFreq));
        CComtradeFile source;
        QVERIFY2(source.OpenFile(WithSlash(dir.path()), QStringLiteral("LINE1.DAT")),
                 qPrintable(source.m_lastError));

        CFaultLocation f;
        ParamGroupList list;
        f.SetParam(&list);
        f.SetWaveList(source);
        DialogAnswer answer;
        answer.fill = [](FaultLocParamDlg* d) {
            d->lineEdit8->setText(QStringLiteral("2.5"));
            d->lineEdit7->setText(QStringLiteral("30"));
            d->lineEdit10->setText(QStringLiteral("7.5"));
            d->lineEdit9->setText(QStringLiteral("90"));
            d->lineEdit6->setText(QStringLiteral("100"));
        };
        AnswerParamDialog(&answer);
        QCOMPARE(f.ParamDialog(), 0);

        CFaultLocation::SetLocatorProgram(QStringLiteral(QUILL_LOCATOR_PROGRAM));
        ResultSeen seen;
        AnswerResultDialog(&seen);
        QCOMPARE(f.ShowResult(), 0);
        QVERIFY2(seam().messages.isEmpty(), qPrintable(seam().lastText()));
        QCOMPARE(seen.runs, 1);
        // The fault lies at 30 % of the 100 km line; 16-bit samples move
        // the located distance by far less than 0.1 km.
        QVERIFY2(std::fabs(seen.label.toDouble() - 30.0) <= 0.1, qPrintable(seen.label));
        QCOMPARE(seen.length, 100.0);
        QCOMPARE(f.m_resDistanceUnit, QStringLiteral("km"));
        QCOMPARE(f.m_resFaultPhase, QStringLiteral("Phase A Earth Short Circuit"));
        QCOMPARE(f.m_resMethod, QStringLiteral("single-ended"));
        QCOMPARE(f.m_resFileM, QStringLiteral("LINE1.CFG"));
        QCOMPARE(f.m_resLineName, QStringLiteral("Line1"));
        QVERIFY(std::fabs(f.m_resPercent.toDouble() - 30.0) <= 0.1);

        QDomDocument document;
        QFile file(dir.filePath("LINE1.FPT"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(document.setContent(&file));
        const QDomElement root = document.documentElement();
        QCOMPARE(root.tagName(), QStringLiteral("FaultLocation"));
        QCOMPARE(root.firstChildElement(QStringLiteral("Location_distance"))
                     .attribute(QStringLiteral("value")),
                 seen.label);
    }

    void locatorWithoutResultWritesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no argument") << "none" << "Usage";
        QTest::newRow("missing file") << "missing" << "does not exist";
        QTest::newRow("no recorder configuration") << "no aux" << "names no channel";
        QTest::newRow("no fault") << "healthy" << "No fault type could be decided.";
        QTest::newRow("no line length") << "no length" << "has no length";
    }

    void locatorWithoutResultWritesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QuillTest::WorkDir dir;
        // The fault beyond the record's end: healthy throughout.
        const double faultTime = kind == QLatin1String("healthy") ? 1.0 : 0.150;
        QVERIFY(WriteEndRecord(AEarthFault(faultTime, 0.3, 10.0), dir.path(),
                               QStringLiteral("REC"), false));
        if (kind != QLatin1String("no aux")) {
            CComtradeFile source;
            QVERIFY(source.OpenFile(WithSlash(dir.path()), QStringLiteral("REC.CFG")));
            CFaultLocation f;
            f.SetWaveList(source);
            DialogAnswer answer;
            answer.fill = [kind](FaultLocParamDlg* d) {
                d->lineEdit7->setText(QStringLiteral("30"));
                d->lineEdit6->setText(kind == QLatin1String("no length") ? QStringLiteral("0")
                                                                          : QStringLiteral("100"));
            };
            AnswerParamDialog(&answer);
            QCOMPARE(f.ParamDialog(), 0);
        }
        QStringList arguments;
        if (kind == QLatin1String("missing"))
            arguments << dir.filePath("OTHER.CFG");
        else if (kind != QLatin1String("none"))
            arguments << dir.filePath("REC.CFG");
        const LocatorRun run = RunLocatorProgram(arguments);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(reason), qPrintable(run.errors));
        QVERIFY(!QFileInfo::exists(dir.filePath("REC.FPT")));
    }
};

QUILL_TEST_MAIN(TestFaultLocation)
#include "tst_faultlocation.moc"
