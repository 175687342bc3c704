// The fault brief report: its three sections over computations (stand-ins
// or the program's own), the assembled report, saving it as text, and the
// parameter setting that fills and reads back the parameter form.

#include <QCheckBox>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QProcess>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QScopeGuard>
#include <QTextCodec>
#include <QTextEdit>
#include <cmath>
#include <memory>

#include "../compute/computefixture.h"
#include "../faultloc/faultlocationfixture.h"
#include "bayfixture.h"
#include "ccomtradefile.h"
#include "cplugininterface.h"
#include "creportdialog.h"
#include "creportsetdlg.h"
#include "cwavetoolenv.h"
#include "paramgroup.h"
#include "quilltest.h"
#include "reportcomputations.h"
#include "tstranslator.h"

namespace {

const QString kHyphens(28, QLatin1Char('-'));

QDateTime Start()
{
    return QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30, 0));
}

// Analogue channel with values a * raw(i) over the record's samples.
void AddAnalog(CComtradeFile& record, const QString& name, const QString& unit, double a,
               const std::function<int(int)>& raw)
{
    ComputeFixture::AddAnalog(record, name, record.m_sampleCounts.value(0), raw, a, 0.0, unit);
}

void AddStatus(CComtradeFile& record, const QString& name, const std::function<int(int)>& v)
{
    ComputeFixture::AddStatus(record, name, record.m_sampleCounts.value(0), v);
}

// 1000 Hz, 600 samples from 2024-03-05 10:20:30.000, no channels.
std::unique_ptr<CComtradeFile> EmptyRecord()
{
    auto record = std::make_unique<CComtradeFile>();
    record->m_rateCount = 1;
    record->m_sampleRates = {1000.0};
    record->m_sampleCounts = {600};
    record->m_lineFreq = 50.0;
    record->m_firstSampleTime = Start();
    record->m_triggerTime = Start();
    return record;
}

int IaRaw(int i)
{
    return i < 200 || i >= 400 ? 20 : 40;
}

// IA (A; 20, then 40 on samples 200 - 399), UA (kV; 100), IN (mA); status
// K1, 1 on samples 150 - 299.
std::unique_ptr<CComtradeFile> ReportRecord(bool withStatus = true)
{
    auto record = EmptyRecord();
    AddAnalog(*record, "IA", "A", 1.0, IaRaw);
    AddAnalog(*record, "UA", "kV", 1.0, [](int) { return 100; });
    AddAnalog(*record, "IN", "mA", 1.0, [](int) { return 500; });
    if (withStatus)
        AddStatus(*record, "K1", [](int i) { return i >= 150 && i < 300 ? 1 : 0; });
    return record;
}

ParamGroupList Items(const QList<QPair<QString, QString>>& items)
{
    ParamGroupList list;
    list.AddGroup(QStringLiteral("Stand"), QStringLiteral("In"));
    for (const auto& item : items)
        list[0].items.append(ParamItem{item.first, item.second, QString()});
    return list;
}

// A computation that hands back fixed items and logs what it is asked.
class StandIn : public CPluginInterface
{
public:
    StandIn(const ParamGroupList& result, QStringList* log, ParamGroupList* given)
        : m_result(result), m_log(log), m_given(given)
    {
    }
    int SetParam(QList<ParamGroup>* list) override
    {
        *m_log << QStringLiteral("SetParam");
        *m_given = ParamGroupList();
        m_given->append(*list);
        return 0;
    }
    int ParamDialog() override
    {
        *m_log << QStringLiteral("ParamDialog");
        return -1;
    }
    int GetParam(QList<ParamGroup>* list) override
    {
        *m_log << QStringLiteral("GetParam");
        list->append(m_result);
        return 0;
    }
    int SetWaveList(CComtradeFile&) override
    {
        *m_log << QStringLiteral("SetWaveList");
        return 0;
    }
    int GetWaveList(CComtradeFile*) override { return 1; }
    int Compute() override
    {
        *m_log << QStringLiteral("Compute");
        return 0;
    }
    int ShowResult() override
    {
        *m_log << QStringLiteral("ShowResult");
        return 0;
    }
    int Reserved() override { return 0; }

private:
    ParamGroupList m_result;
    QStringList* m_log;
    ParamGroupList* m_given;
};

// Puts stand-ins for the fault phase and/or the fault location in force for
// its lifetime; the other computations stay the program's own.
struct StandIns
{
    QStringList phaseLog;
    QStringList locationLog;
    ParamGroupList phaseGiven;
    ParamGroupList locationGiven;

    StandIns(const ParamGroupList* phase, const ParamGroupList* location)
    {
        const ParamGroupList phaseResult = phase ? *phase : ParamGroupList();
        const ParamGroupList locationResult = location ? *location : ParamGroupList();
        const bool standInPhase = phase != nullptr;
        const bool standInLocation = location != nullptr;
        CReportDialog::SetComputationFactory([=](CReportDialog::Computation kind)
                                                 -> CPluginInterface* {
            if (kind == CReportDialog::FaultPhaseComputation && standInPhase)
                return new StandIn(phaseResult, &phaseLog, &phaseGiven);
            if (kind == CReportDialog::FaultLocationComputation && standInLocation)
                return new StandIn(locationResult, &locationLog, &locationGiven);
            return CreateReportComputation(kind);
        });
    }
    ~StandIns() { CReportDialog::SetComputationFactory({}); }
};

// The independent one-cycle r.m.s. of the base computation's trip rule:
// the 20 samples (one 50 Hz cycle at 1000 Hz) before sample i; the first
// cycle takes the second's values.
double RmsBefore(const std::function<double(int)>& x, int i)
{
    if (i < 20)
        i += 20;
    double sum = 0.0;
    for (int k = i - 20; k < i; ++k)
        sum += x(k) * x(k);
    return std::sqrt(sum / 20.0);
}

QString Stamp(int sample)
{
    return Start().addMSecs(sample).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

QString OverLimitHeading()
{
    return QStringLiteral("\n\n") + kHyphens + QStringLiteral("Over Limited Report of Remote Measure")
           + kHyphens + QStringLiteral("\n     Over Limited Time                 Over Limited Type"
                                       "           Over Limited Value");
}

// The over-limit text as the report shows it when it has rows.
QString OverLimitBlock(const CReportDialog& d)
{
    return QStringLiteral("<pre>") + d.m_overLimitText.toHtmlEscaped() + QStringLiteral("</pre>");
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}


// ---- A line end of an A-earth fault -----------------------------------------
//
// The fault of locationfixture.h on the test line (100 km, Z1 = 2.5 + j30,
// Z0 = 7.5 + j90 ohm): load 200 A peak at -20 deg and 90 kV peak, from
// 0.1 s an earth fault of phase A at fraction m without fault resistance,
// Ia = 2000 A peak at -75 deg, Ua = m ((Ia - I0) Z1 + I0 Z0). Sampled at
// 60 Hz and 6000 Hz (100 samples a cycle), 1200 samples from
// 2024-03-05 10:20:30.000.
constexpr double kEarthM = 0.3;
constexpr double kEarthFrom = 0.1;
constexpr int kEarthRate = 6000;
constexpr int kEarthSamples = 1200;

LocationFixture::End EarthFaultEnd()
{
    using namespace LocationFixture;
    return Sample({Load(), EarthFault(0, kEarthFrom, kEarthM, 0.0, FaultLocationFixture::kLine)},
                  kEarthRate, kEarthSamples, 0.0, 60.0);
}

// The channel's value a x raw + b at sample k.
double ValueAt(const CAnaChannel& channel, int k)
{
    return channel.m_a * channel.m_raw.at(k) + channel.m_b;
}

// The record a recorder stores of that end: Ua, Ub, Uc, 3U0 in kV and Ia,
// Ib, Ic, 3I0 in A (phases A, B, C, N, circuit "L1"), each channel its own a
// and b, raw = round((v - b) / a); then the extra channels (kV, phase N,
// circuit "L2", a steady 10 kV).
std::unique_ptr<CComtradeFile> EarthFaultRecord(const QStringList& extra = {})
{
    const LocationFixture::End end = EarthFaultEnd();
    auto record = EmptyRecord();
    record->m_sampleRates = {double(kEarthRate)};
    record->m_sampleCounts = {kEarthSamples};
    record->m_lineFreq = 60.0;
    struct Row
    {
        const char* name;
        const char* phase;
        const char* unit;
        double a, b;
        std::function<double(int)> volts; // in volts or amperes
    };
    const auto row = [&end](int r) { return [&end, r](int k) { return end.rows[std::size_t(r)][std::size_t(k)]; }; };
    const auto u0 = [&end](int k) {
        return end.rows[3][std::size_t(k)] + end.rows[4][std::size_t(k)] + end.rows[5][std::size_t(k)];
    };
    const Row rows[] = {{"Ua", "A", "kV", 0.01, 0.2, row(3)},   {"Ub", "B", "kV", 0.011, -0.1, row(4)},
                        {"Uc", "C", "kV", 0.012, 0.05, row(5)}, {"3U0", "N", "kV", 0.013, 0.1, u0},
                        {"Ia", "A", "A", 0.1, 0.5, row(0)},     {"Ib", "B", "A", 0.11, -0.4, row(1)},
                        {"Ic", "C", "A", 0.12, 0.3, row(2)},    {"3I0", "N", "A", 0.13, 0.2, row(6)}};
    for (const Row& r : rows) {
        // kV channels hold the volts over 1000.
        const double scale = QLatin1String(r.unit) == QLatin1String("kV") ? 1000.0 : 1.0;
        const auto v = r.volts;
        const double a = r.a;
        const double b = r.b;
        ComputeFixture::AddAnalog(*record, QLatin1String(r.name), kEarthSamples,
                                  [v, a, b, scale](int k) {
                                      return int(std::lround((v(k) / scale - b) / a));
                                  },
                                  a, b, QLatin1String(r.unit));
        CAnaChannel& channel = record->m_analogs.last();
        channel.m_phase = QLatin1String(r.phase);
        channel.m_circuit = QStringLiteral("L1");
        channel.m_fileUnit = channel.m_unit;
    }
    for (const QString& name : extra) {
        ComputeFixture::AddAnalog(*record, name, kEarthSamples, [](int) { return 1000; }, 0.01, 0.0,
                                  QStringLiteral("kV"));
        CAnaChannel& channel = record->m_analogs.last();
        channel.m_phase = QStringLiteral("N");
        channel.m_circuit = QStringLiteral("L2");
        channel.m_fileUnit = channel.m_unit;
    }
    return record;
}

// The first sample i at which the r.m.s. of the cycle before it (W samples,
// the first cycle taking the second's values, as the trip rule reads
// them) meets the test, -1 for none.
int FirstRmsSample(const CAnaChannel& channel, int W, const std::function<bool(double)>& test)
{
    for (int i = 0; i < channel.m_raw.size(); ++i) {
        const int at = i < W ? i + W : i;
        double sum = 0.0;
        for (int k = at - W; k < at; ++k)
            sum += ValueAt(channel, k) * ValueAt(channel, k);
        if (test(std::sqrt(sum / W)))
            return i;
    }
    return -1;
}

// The time text of sample i: the start plus i / rate seconds, to the
// nearest millisecond.
QString EarthStamp(int i)
{
    return Start()
        .addMSecs(qint64(std::floor(i * 1000.0 / kEarthRate + 0.5)))
        .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

// The text of the table cell after the label, on the line after it.
QString CellAfter(const QString& plain, const QString& label)
{
    const int at = plain.indexOf(label);
    if (at < 0)
        return QString();
    return plain.mid(at + label.size()).trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
}

} // namespace

class TestReportDialog : public QObject
{
    Q_OBJECT

    QuillTest::WorkDir* m_dir = nullptr;

private slots:
    void init()
    {
        m_dir = new QuillTest::WorkDir;
        QuillTest::rebuildEnvironment();
        QuillTest::seam().clear();
    }

    void cleanup()
    {
        QuillTest::seam().clear();
        CReportDialog::SetComputationFactory({});
        delete m_dir;
        m_dir = nullptr;
    }

    void dialogIsBuiltAsTheForm()
    {
        auto record = ReportRecord();
        CReportDialog d(record.get());
        QCOMPARE(d.m_pComtradeFile, record.get());
        QCOMPARE(d.windowTitle(), QStringLiteral("Fault Brief"));
        QCOMPARE(d.size(), QSize(602, 535));
        QVERIFY(d.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(d.isSizeGripEnabled());
        QCOMPARE(d.m_pSave->text(), QStringLiteral("Save"));
        QCOMPARE(d.m_pSetCeju->text(), QStringLiteral("Parameter Setting"));
        QCOMPARE(d.m_pExit->text(), QStringLiteral("Close"));
        QCOMPARE(d.m_pSave->objectName(), QStringLiteral("m_pSave"));
        QCOMPARE(d.m_pExit->objectName(), QStringLiteral("m_pExit"));
        QCOMPARE(d.m_pTextEdit->objectName(), QStringLiteral("m_pTextEdit"));
        QVERIFY(!d.m_pTextEdit->isReadOnly());
        QCOMPARE(d.layout()->objectName(), QStringLiteral("CReportDialogLayout"));
        for (QPushButton* b : {d.m_pSave, d.m_pSetCeju, d.m_pExit}) {
            QCOMPARE(b->minimumWidth(), 80);
            QVERIFY(!b->icon().isNull());
        }
        for (const QPixmap& icon : {d.m_windowIcon, d.m_settingIcon, d.m_closeIcon, d.m_saveIcon}) {
            QCOMPARE(icon.size(), QSize(22, 22));
            QVERIFY(icon.hasAlphaChannel());
        }
        // The four pictures differ from each other.
        const QList<QImage> images{d.m_windowIcon.toImage(), d.m_settingIcon.toImage(),
                                   d.m_closeIcon.toImage(), d.m_saveIcon.toImage()};
        for (int i = 0; i < images.size(); ++i)
            for (int j = i + 1; j < images.size(); ++j)
                QVERIFY(images.at(i) != images.at(j));
        d.show();
        d.m_pExit->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(!d.isVisible());
    }

    // The over-limit rows of IA from the one-cycle r.m.s. against the
    // current bounds 0 and 30: first reaching 30 and first falling back.
    void overLimitTextListsTheCurrentCrossings()
    {
        auto record = ReportRecord();
        CReportDialog d(record.get());
        const auto ia = [](int i) { return double(IaRaw(i)); };
        int up = -1;
        int back = -1;
        for (int i = 0; i < 600 && back < 0; ++i) {
            const double r = RmsBefore(ia, i);
            if (up < 0 && r >= 30.0)
                up = i;
            else if (up >= 0 && r < 30.0)
                back = i;
        }
        QVERIFY(up > 0 && back > up);
        const QString expected =
            OverLimitHeading() + QStringLiteral("\n") + Stamp(up) + QString(8, ' ')
            + QStringLiteral("IAOver Upper Limited") + QString(7, ' ')
            + QString::number(RmsBefore(ia, up), 'g', 6) + QStringLiteral("\n") + Stamp(back)
            + QString(8, ' ') + QStringLiteral("IARecovery From Over Upper Limited")
            + QString(7, ' ') + QString::number(RmsBefore(ia, back), 'g', 6);
        QCOMPARE(d.m_overLimitText, expected);
        // With rows of its own the over-limit text is shown as built.
        QVERIFY(d.m_pTextEdit->toPlainText().contains(
            QStringLiteral("IAOver Upper Limited") + QString(7, ' ')));
        QVERIFY(d.m_pTextEdit->toPlainText().contains(QLatin1String("Over Limited Time")));

        // Without rows (no channel crosses a bound) it is not shown.
        auto quiet = EmptyRecord();
        AddAnalog(*quiet, "IA", "A", 1.0, [](int) { return 20; });
        CReportDialog q(quiet.get());
        QCOMPARE(q.m_overLimitText, OverLimitHeading());
        QVERIFY(!q.m_pTextEdit->toPlainText().contains(QLatin1String("Over Limited")));
    }

    void eventRowsInTimeOrder()
    {
        // K2 changes before K1 but stands after it in the record: the rows
        // read by time (K2 on at 100 ms, K1 on at 150 ms, K2 off at 200 ms,
        // K1 off at 300 ms), whatever the channel order.
        const ParamGroupList none;
        StandIns standIns(&none, &none);
        auto record = ReportRecord();
        AddStatus(*record, "K2", [](int i) { return i >= 100 && i < 200 ? 1 : 0; });
        CReportDialog d(record.get());
        const QStringList expected{Stamp(100) + "   </td><td>K2Action",
                                   Stamp(150) + "   </td><td>K1Action",
                                   Stamp(200) + "   </td><td>K2Recovery",
                                   Stamp(300) + "   </td><td>K1Recovery"};
        int at = 0;
        for (const QString& row : expected) {
            const int found = d.m_soeText.indexOf(row);
            QVERIFY2(found >= at, qPrintable(row + "\n" + d.m_soeText));
            at = found;
        }
        QCOMPARE(d.m_soeText.count(QLatin1String("<tr>")), 4);
    }

    void sampleReportShowsTheFault()
    {
        // The shipped sample with no attribute file in the working folder:
        // the report takes the line from the recorder configuration and
        // locates it as "Fault Location" does (its outside locator, run here
        // on a copy of the record, writes the distance into the .FPT file).
        for (const char* ext : {"CFG", "DAT", "AUX", "HDR", "INF"}) {
            const QString name = QStringLiteral("sample_fault01.") + QLatin1String(ext);
            QVERIFY(QFile::copy(QStringLiteral(QUILL_SOURCE_DIR "/samples/") + name,
                                m_dir->filePath(name)));
        }
        QVERIFY(!QFileInfo::exists(QDir(CWaveToolEnv::GetInstance()->GetCurrentPath())
                                       .filePath(QStringLiteral("faultlocation.attr"))));
        QProcess locator;
        locator.start(QStringLiteral(QUILL_LOCATOR_PROGRAM),
                      {m_dir->filePath(QStringLiteral("sample_fault01.CFG"))});
        QVERIFY(locator.waitForFinished(120000));
        QCOMPARE(locator.exitCode(), 0);
        QDomDocument fpt;
        QVERIFY(fpt.setContent(ReadFile(m_dir->filePath(QStringLiteral("sample_fault01.FPT")))));
        const QDomElement root = fpt.documentElement();
        const double located = root.firstChildElement(QStringLiteral("Location_distance"))
                                   .attribute(QStringLiteral("value"))
                                   .toDouble();
        const QString faultPhase =
            root.firstChildElement(QStringLiteral("Fault_phase")).attribute(QStringLiteral("value"));
        QCOMPARE(faultPhase, QStringLiteral("Phase A Earth Short Circuit"));
        // The record's fault lies on the 32.5 km line.
        QVERIFY2(located > 0.0 && located < 32.5, qPrintable(QString::number(located)));

        CComtradeFile record;
        QVERIFY2(record.OpenFile(m_dir->path() + QLatin1Char('/'),
                                 QStringLiteral("sample_fault01.DAT")),
                 qPrintable(record.m_lastError));
        CReportDialog d(&record);
        QCOMPARE(d.m_lineNames, QStringList{"L1 Eastfield-Westbrook"});
        const QString plain = d.m_pTextEdit->toPlainText();
        QVERIFY2(plain.contains(QLatin1String("Line Name:L1 Eastfield-Westbrook")),
                 qPrintable(plain));
        // Label and value stand in the cells of one table row.
        QVERIFY2(plain.contains(QLatin1String("Fault Type:\nPhase A Earth Short Circuit")),
                 qPrintable(plain));
        const int at = plain.indexOf(QLatin1String("Location: "));
        QVERIFY2(at > 0, qPrintable(plain));
        const QString shown = plain.mid(at + 10).trimmed().section(QLatin1Char('\n'), 0, 0);
        // The distance reads with its unit, as the line length is given.
        QVERIFY2(shown.endsWith(QLatin1String(" km")), qPrintable(shown));
        bool ok = false;
        QVERIFY2(std::fabs(shown.section(QLatin1Char(' '), 0, 0).toDouble(&ok) - located) <= 0.01 && ok,
                 qPrintable(shown + " against " + QString::number(located)));
        QVERIFY(!plain.contains(QLatin1String("No Result of Fault Phase Compute")));
        // The report opens at its beginning, the line's part in view.
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.m_pTextEdit->verticalScrollBar()->value(), 0);
    }

    void soeTextListsTheStatusChanges()
    {
        const ParamGroupList none;
        StandIns standIns(&none, &none);
        auto record = ReportRecord();
        CReportDialog d(record.get());
        QCOMPARE(d.m_soeText,
                 QStringLiteral("\n<p>\n\n") + kHyphens + QStringLiteral("SOE Report") + kHyphens
                     + QStringLiteral("</p><table>"
                                      "<tr><td>2024-03-05 10:20:30.150   </td>"
                                      "<td>K1Action/Turn On(1)   </td><td>1   </td></tr>"
                                      "<tr><td>2024-03-05 10:20:30.300   </td>"
                                      "<td>K1Recovery/Turn Off(1)   </td><td>1   </td></tr>"
                                      "</table>"));
        QVERIFY(!d.m_soeText.contains(QLatin1String("IA")));
        // Without fault phase or fault location lines, only this part shows,
        // after the over-limit rows of IA.
        QCOMPARE(d.AssembleReport(), OverLimitBlock(d) + d.m_soeText);
        QVERIFY(d.m_pTextEdit->toPlainText().contains(QLatin1String("K1Action/Turn On(1)")));

        auto quiet = ReportRecord(false);
        CReportDialog q(quiet.get());
        QVERIFY(q.m_soeText.endsWith(QLatin1String("SOE Report") + kHyphens
                                     + QLatin1String("</p><table></table>")));
    }

    // The unit decides the class: a current is watched against 0 .. 30, a
    // voltage against 1 .. 380, anything else not at all. The channel is 0.5
    // for 300 samples, then 40: a current goes over its upper bound, a
    // voltage starts under its lower bound and comes back.
    void unitsClassifyTheChannels_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("expected");
        // Units in any case, prefix and script, Chinese ones in any
        // language.
        for (const char* unit :
             {"A", "KA", "kA", "ka", "mA", "Amps", "\xd0\x90", "\xd0\xba\xd0\x90", "\xe5\xae\x89"})
            QTest::newRow(unit) << QString::fromUtf8(unit) << false << "current";
        for (const char* unit : {"V", "v", "kV", "KV", "kv", "Volts", "\xd0\x92/\xd0\xba\xd0\x92"})
            QTest::newRow(unit) << QString::fromUtf8(unit) << false << "voltage";
        // A unit of another quantity, or none beside a name that says
        // nothing.
        for (const char* unit : {"Hz", "", "kW"})
            QTest::newRow(unit) << QString::fromUtf8(unit) << false << "skipped";
        QTest::newRow("an, Chinese") << QString::fromUtf8("\xe5\xae\x89") << true << "current";
        QTest::newRow("anpei, Chinese") << QString::fromUtf8("\xe5\xae\x89\xe5\x9f\xb9") << true
                                        << "current";
        QTest::newRow("A, Chinese") << "A" << true << "current";
        QTest::newRow("fu, Chinese") << QString::fromUtf8("\xe4\xbc\x8f") << true << "voltage";
        QTest::newRow("qianfu, Chinese") << QString::fromUtf8("\xe5\x8d\x83\xe4\xbc\x8f") << true
                                         << "voltage";
        QTest::newRow("kV, Chinese") << "kV" << true << "voltage";
    }

    void unitsClassifyTheChannels()
    {
        QFETCH(QString, unit);
        QFETCH(bool, chinese);
        QFETCH(QString, expected);
        QuillTest::TsTranslator translator;
        if (chinese) {
            QVERIFY(translator.loadTs(QStringLiteral(QUILL_SOURCE_DIR "/src/images/comtrade_zh.ts")));
            QCoreApplication::installTranslator(&translator);
        }
        const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
        auto record = EmptyRecord();
        AddAnalog(*record, "X", unit, 0.5, [](int i) { return i < 300 ? 1 : 80; });
        CReportDialog d(record.get());

        // The event texts in the language of the run.
        const auto text = [&](const char* source) {
            return QStringLiteral("X")
                   + (chinese ? translator.translate("CBaseCompute", source)
                              : QString::fromLatin1(source));
        };
        // Two blank lines, the heading and the column line come first.
        const QStringList rows = d.m_overLimitText.split(QLatin1Char('\n')).mid(4);
        QString found = QStringLiteral("skipped");
        // A voltage is under its lower bound from the first sample on, which
        // is no crossing: only its coming back is listed.
        if (rows.size() == 1 && rows.at(0).contains(text("Over Upper Limited")))
            found = QStringLiteral("current");
        else if (rows.size() == 1 && rows.at(0).contains(text("Recovery From Over Lower Limited")))
            found = QStringLiteral("voltage");
        else
            QVERIFY2(rows.isEmpty(), qPrintable(rows.join('|')));
        QCOMPARE(found, expected);
    }

    // The sections run their computation in the order SetParam,
    // SetWaveList, Compute, GetParam on the attribute file's items.
    void sectionsDriveTheirComputations()
    {
        m_dir->write(QStringLiteral("faultphasecompute.attr"),
                     "[Fault Location_HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD]\nIa=IA\n");
        m_dir->write(QStringLiteral("faultlocation.attr"),
                     "[Fault Location_HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD]\nLine=M\n");
        const ParamGroupList none;
        StandIns standIns(&none, &none);
        auto record = ReportRecord();
        CReportDialog d(record.get());
        const QStringList order{"SetParam", "SetWaveList", "Compute", "GetParam"};
        QCOMPARE(standIns.phaseLog, order);
        QCOMPARE(standIns.locationLog, order);
        QCOMPARE(standIns.phaseGiven.GetValue(QStringLiteral("Ia"), QString()),
                 QStringLiteral("IA"));
        QCOMPARE(standIns.locationGiven.GetValue(QStringLiteral("Line"), QString()),
                 QStringLiteral("M"));
        QVERIFY(d.m_lineNames.isEmpty());
    }

    // A stand-in fault phase with the program's fault location, which
    // hands back no line and so leaves the fault phase line.
    void assembledReportOfOneLine()
    {
        const ParamGroupList phase = Items({{"Line", "L1"}, {"Fault Type", "Phase A Earth Short Circuit"}});
        StandIns standIns(&phase, nullptr);
        auto record = ReportRecord();
        CReportDialog d(record.get());
        // The fault location located nothing for want of line data: the
        // line's part says so.
        const QString expected =
            QStringLiteral("<p>Line Name:L1</p>\n") + d.MissingLineDataBlock()
            + QStringLiteral("<p>\n") + kHyphens
            + QStringLiteral("Result of Fault Phase Compute") + kHyphens
            + QStringLiteral("</p><table><tr><td align=right>\nFault Type:</td><td>Phase A Earth "
                             "Short Circuit</td><td></tr></table>")
            + OverLimitBlock(d) + d.m_soeText;
        QCOMPARE(d.AssembleReport(), expected);
        const QString plain = d.m_pTextEdit->toPlainText();
        QVERIFY(plain.contains(QLatin1String("Line Name:L1")));
        QVERIFY(plain.contains(QLatin1String("Phase A Earth Short Circuit")));
    }

    void lineWithoutFaultTypeShowsNoResult()
    {
        const ParamGroupList phase =
            Items({{"Line", "L1"}, {"Fault Type", "Phase B Earth Short Circuit"}, {"Line", "L2"}});
        StandIns standIns(&phase, nullptr);
        auto record = ReportRecord();
        CReportDialog d(record.get());
        QCOMPARE(d.m_lineNames, (QStringList{"L1", "L2"}));
        QCOMPARE(d.m_faultTypes.size(), 2);
        const QString html = d.AssembleReport();
        QCOMPARE(html.count(QLatin1String("<p>Line Name:")), 2);
        const int second = html.indexOf(QLatin1String("<p>Line Name:L2</p>"));
        QVERIFY(second > 0);
        QVERIFY(html.indexOf(QLatin1String("Phase B Earth Short Circuit")) < second);
        QVERIFY(html.indexOf(QLatin1String("No Result of Fault Phase Compute"), second) > second);
        // Neither line was located: each says its line data is missing.
        QCOMPARE(html.count(d.MissingLineDataBlock()), 2);
    }

    // Lines of the fault location replace those of the fault phase; values
    // it lacks stay empty, blocks past the fault phase lines are left out,
    // and every inserted text reads literally.
    void locationLinesReplaceThePhaseLines()
    {
        const ParamGroupList phase = Items({{"Line", "P1"}, {"Fault Type", "X<Y"}});
        const ParamGroupList location = Items({{"Line", "A<B&C"},
                                               {"Impedance Calculation", "1.5<2"},
                                               {"Line", "M2"},
                                               {"Location Calculation", "20 km"}});
        StandIns standIns(&phase, &location);
        auto record = ReportRecord();
        CReportDialog d(record.get());
        QCOMPARE(d.m_lineNames, (QStringList{"A<B&C", "M2"}));
        QCOMPARE(d.m_locationResults.size(), 2);
        const QString block = QStringLiteral("<p>") + kHyphens
                              + QStringLiteral("Result of Fault Location") + kHyphens
                              + QStringLiteral("</p><table><tr><td>\nImpedance: </td><td>");
        QCOMPARE(d.m_locationResults.at(0),
                 block + QStringLiteral("1.5&lt;2</td></tr><tr><td>\nLocation: </td><td>20 km"
                                        "</td></tr></table>"));
        QCOMPARE(d.m_locationResults.at(1),
                 block + QStringLiteral("</td></tr><tr><td>\nLocation: </td><td></td></tr></table>"));
        const QString html = d.AssembleReport();
        QVERIFY(html.startsWith(QLatin1String("<p>Line Name:A&lt;B&amp;C</p>\n")
                                + d.m_locationResults.at(0) + d.m_faultTypes.at(0)
                                + QLatin1String("<p>Line Name:M2</p>\n")
                                + d.m_locationResults.at(1) + OverLimitBlock(d)
                                + d.m_soeText));
        const QString plain = d.m_pTextEdit->toPlainText();
        QVERIFY(plain.contains(QLatin1String("Line Name:A<B&C")));
        QVERIFY(plain.contains(QLatin1String("X<Y")));
        QVERIFY(plain.contains(QLatin1String("1.5<2")));
    }

    // The program's own computations on the record.
    void realComputationsReport()
    {
        const char* const classes[] = {"CFaultPhaseCompute", "CBaseCompute", "CFaultLocation"};
        for (int kind = 0; kind < 3; ++kind) {
            const std::unique_ptr<CPluginInterface> compute(
                CReportDialog::CreateComputation(CReportDialog::Computation(kind)));
            QCOMPARE(QString::fromLatin1(compute->metaObject()->className()),
                     QString::fromLatin1(classes[kind]));
        }
        auto record = ReportRecord();
        CReportDialog d(record.get());
        const QString plain = d.m_pTextEdit->toPlainText();
        QVERIFY2(plain.contains(QLatin1String("Line Name:")), qPrintable(plain));
        QVERIFY(plain.contains(QLatin1String("Fault Type:")));
        QVERIFY(plain.contains(QLatin1String("SOE Report")));
    }

    void saveWritesThePlainText()
    {
        const ParamGroupList phase = Items({{"Line", "A<B&C"}});
        StandIns standIns(&phase, nullptr);
        auto record = ReportRecord();
        CReportDialog d(record.get());
        const QString path = m_dir->filePath(QStringLiteral("report.TXT"));
        QuillTest::seam().fileAnswers.enqueue(path);
        d.OnSave();
        QCOMPARE(QuillTest::seam().fileCaptions, QStringList{"Save"});
        QCOMPARE(QuillTest::seam().fileFilters, QStringList{"TXT(*.TXT)"});
        QCOMPARE(QuillTest::seam().fileDirs, QStringList{QString()});
        QCOMPARE(QString::fromLocal8Bit(ReadFile(path)), d.m_pTextEdit->toPlainText());
        QVERIFY(ReadFile(path).contains("Line Name:A<B&C"));

        // The user's edits, non-Latin text included, replace the file.
        const QString edited = QString::fromUtf8("edited \xe6\x95\x85\xe9\x9a\x9c\nsecond line");
        d.m_pTextEdit->setPlainText(edited);
        QuillTest::seam().fileAnswers.enqueue(path);
        d.m_pSave->click();
        const QByteArray bytes = ReadFile(path);
        QTextCodec* local = QTextCodec::codecForLocale();
        QVERIFY(QString::fromUtf8(bytes) == edited || local->toUnicode(bytes) == edited);
        QVERIFY(QuillTest::seam().messages.isEmpty());

        // Cancelled: nothing written.
        d.m_pTextEdit->setPlainText(QStringLiteral("other"));
        d.OnSave();
        QCOMPARE(ReadFile(path), bytes);
    }

    void saveToAnUnopenableNameWarns()
    {
        auto record = ReportRecord();
        CReportDialog d(record.get());
        const QString path = m_dir->filePath(QStringLiteral("missing/folder/report.TXT"));
        QuillTest::seam().fileAnswers.enqueue(path);
        d.OnSave();
        QCOMPARE(QuillTest::seam().messages.size(), 1);
        QCOMPARE(QuillTest::seam().messages.at(0).title, QStringLiteral("Warning"));
        QCOMPARE(QuillTest::seam().messages.at(0).text, QStringLiteral("Open Failed"));
        QCOMPARE(QuillTest::seam().messages.at(0).icon, QMessageBox::Information);
        QVERIFY(!QFile::exists(path));
        // A folder in the file's place leaves no file either.
        QDir(m_dir->path()).mkdir(QStringLiteral("taken.TXT"));
        QuillTest::seam().fileAnswers.enqueue(m_dir->filePath(QStringLiteral("taken.TXT")));
        d.OnSave();
        QCOMPARE(QuillTest::seam().messages.size(), 2);
    }

    // Without components or files: one line "Line" with the defaults, and
    // every channel box offering every analogue channel.
    void parameterSettingDefaults()
    {
        auto record = ReportRecord();
        CReportDialog d(record.get());
        QStringList phaseEdits;
        QStringList locationEdits;
        QList<QStringList> boxEntries;
        QStringList boxTexts;
        QStringList boxes;
        QString faultType;
        QStringList lineBoxes;
        bool noComponents = false;
        QuillTest::seam().dialogHandler = [&](QDialog* dialog) {
            auto* f = qobject_cast<creportsetdlg*>(dialog);
            if (!f)
                return int(QDialog::Rejected);
            for (QLineEdit* e : {f->lineEdit1, f->lineEdit2, f->lineEdit3, f->lineEdit4,
                                 f->lineEdit5, f->lineEdit6, f->lineEdit7})
                phaseEdits << e->text();
            for (QLineEdit* e : {f->lineEdit1_2, f->lineEdit1_2_2, f->lineEdit4_2, f->lineEdit5_2,
                                 f->lineEdit6_2, f->lineEdit7_2, f->lineEdit8, f->lineEdit9,
                                 f->lineEdit10})
                locationEdits << e->text();
            for (QCheckBox* b : {f->checkBox1, f->checkBox2, f->checkBox2_2})
                boxes << (b->isChecked() ? "true" : "false");
            for (QComboBox* c : {f->comboBox1, f->comboBox6, f->comboBox1_2, f->comboBox6_2,
                                 f->comboBox1_2_2, f->comboBox6_2_2}) {
                QStringList items;
                for (int i = 0; i < c->count(); ++i)
                    items << c->itemText(i);
                boxEntries << items;
                boxTexts << c->currentText();
            }
            faultType = f->comboBox25->currentText();
            lineBoxes << QString::number(f->comboBoxLine->count()) << f->comboBoxLine1->itemText(0);
            noComponents = f->m_noComponents;
            return int(QDialog::Rejected);
        };
        d.OnSetCeju();
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"creportsetdlg"});
        QCOMPARE(d.m_locLines, QStringList{"Line"});
        QCOMPARE(lineBoxes, (QStringList{"1", "Line"}));
        QVERIFY(noComponents);
        // The four thresholds are those the report's fault phase selection
        // runs with when no file gives them: 0.1 (zero-sequence current
        // change, current and voltage) and 1.5 (three-phase current).
        QCOMPARE(phaseEdits, (QStringList{"57.500", "1.000", "0.000", "0.100", "0.100", "0.100",
                                          "1.500"}));
        QCOMPARE(locationEdits, (QStringList{"78.000", "78.000", "0.000", "0.000", "0.000",
                                             "0.000", "0.000", "0.000", "0.000"}));
        QCOMPARE(boxes, (QStringList{"false", "false", "false"}));
        QCOMPARE(faultType, QStringLiteral("Phase A Earth Short Circuit"));
        for (const QStringList& items : qAsConst(boxEntries))
            QCOMPARE(items, (QStringList{"IA", "UA", "IN"}));
        QCOMPARE(boxTexts, (QStringList{"IA", "IA", "IA", "IA", "IA", "IA"}));
        QCOMPARE(d.m_faultTypes, QStringList{"No Result of Fault Phase Compute"});
        QCOMPARE(d.m_allChannelNames, (QStringList{"IA", "UA", "IN"}));
    }

    // Without components the location file's first line "Line" keeps both
    // files' values; any other name resets both.
    void parameterSettingKeepsMatchingFilesWithoutComponents_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("kept");
        QTest::newRow("Line") << "Line" << true;
        QTest::newRow("other") << "Other" << false;
    }

    void parameterSettingKeepsMatchingFilesWithoutComponents()
    {
        QFETCH(QString, line);
        QFETCH(bool, kept);
        m_dir->write(QStringLiteral("faultlocation.attr"),
                     "[Fault Location_HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD]\nLine=" + line.toLatin1()
                         + "\nLine Length=12.5\nLocal SideIb=UA\n");
        m_dir->write(QStringLiteral("faultphasecompute.attr"),
                     "[Fault Location_HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD]\nRated Voltage=100\n"
                     "Ic=IN\n");
        auto record = ReportRecord();
        CReportDialog d(record.get());
        QString localIb;
        QString phaseIc;
        QuillTest::seam().dialogHandler = [&](QDialog* dialog) {
            auto* f = static_cast<creportsetdlg*>(dialog);
            localIb = f->comboBox2_2->currentText();
            phaseIc = f->comboBox3->currentText();
            return int(QDialog::Rejected);
        };
        d.OnSetCeju();
        QCOMPARE(d.m_locLines, QStringList{"Line"});
        QCOMPARE(d.m_lineLength, QStringList{kept ? "12.5" : "0.000"});
        QCOMPARE(d.m_ratedVoltage, QStringList{kept ? "100" : "57.500"});
        QCOMPARE(d.m_ratedCurrent, QStringList{"1.000"}); // padded either way
        QCOMPARE(localIb, QString(kept ? "UA" : "IA"));
        QCOMPARE(phaseIc, QString(kept ? "IN" : "IA"));
    }

    // The parameter setting of a record without recorder configuration and
    // without attribute files opens both pages on the bay the record
    // proposes, and the fault phase page on its ratings and the thresholds
    // the report's run used: on the feeder in primary values Un 2424.871 V
    // (its voltage transformers' 4200 V / sqrt 3), In 600 A (the current
    // transformers' primary rating) and a starting current of In / 50; on
    // the 220 kV line's secondary record, whatever its units' spelling,
    // Un 57.735 V (100 V / sqrt 3, though 60.277 V are measured), In 1 A.
    void parameterSettingProposesTheFaultedBay_data()
    {
        QTest::addColumn<int>("units"); // BayFixture::Units of the 220 kV record; -1 the feeder
        QTest::addColumn<QStringList>("channels");
        QTest::addColumn<QStringList>("ratings");
        const QStringList feeder{"FDR12 IA", "FDR12 IB", "FDR12 IC",
                                 "FDR12 VA", "FDR12 VB", "FDR12 VC"};
        const QStringList line{"IA", "IB", "IC", "UA", "UB", "UC"};
        QTest::newRow("feeder") << -1 << feeder
                                << QStringList{"2424.871", "600.000", "12.000"};
        using U = BayFixture::Units;
        const QStringList secondary{"57.735", "1.000", "0.020"};
        QTest::newRow("220 kV, V and A") << int(U::Plain) << line << secondary;
        QTest::newRow("220 kV, Volts and Amps") << int(U::Words) << line << secondary;
        QTest::newRow("220 kV, Cyrillic") << int(U::Cyrillic) << line << secondary;
        QTest::newRow("220 kV, no unit") << int(U::None) << line << secondary;
    }

    void parameterSettingProposesTheFaultedBay()
    {
        QFETCH(int, units);
        QFETCH(QStringList, channels);
        QFETCH(QStringList, ratings);
        const auto record = units < 0 ? BayFixture::Feeder(FaultFixture::Fault::CE)
                                      : BayFixture::Line220Secondary(FaultFixture::Fault::CE,
                                                                     BayFixture::Units(units),
                                                                     1.044);
        CReportDialog d(record.get());
        QStringList phaseBoxes;
        QStringList localBoxes;
        QStringList edits;
        QuillTest::seam().dialogHandler = [&](QDialog* dialog) {
            auto* f = qobject_cast<creportsetdlg*>(dialog);
            if (!f)
                return int(QDialog::Rejected);
            for (QComboBox* c : {f->comboBox1, f->comboBox2, f->comboBox3, f->comboBox4,
                                 f->comboBox5, f->comboBox6})
                phaseBoxes << c->currentText();
            for (QComboBox* c : {f->comboBox1_2, f->comboBox2_2, f->comboBox3_2, f->comboBox4_2,
                                 f->comboBox5_2, f->comboBox6_2})
                localBoxes << c->currentText();
            for (QLineEdit* e : {f->lineEdit1, f->lineEdit2, f->lineEdit3, f->lineEdit4,
                                 f->lineEdit5, f->lineEdit6, f->lineEdit7})
                edits << e->text();
            return int(QDialog::Rejected);
        };
        d.OnSetCeju();
        QCOMPARE(phaseBoxes, channels);
        QCOMPARE(localBoxes, channels);
        // Then the thresholds the run used: 0.1, 0.1, 0.1 and 1.5.
        QCOMPARE(edits, ratings + QStringList({"0.100", "0.100", "0.100", "1.500"}));
    }

    // Lines from the recorder configuration: L1 and L2 both on bay 1, whose
    // bus gives both their voltages; L3 names channels 0, 99 and -1 and has
    // no bus.
    void parameterSettingFromComponents()
    {
        auto record = EmptyRecord();
        for (int k = 1; k <= 9; ++k)
            AddAnalog(*record, QStringLiteral("C%1").arg(k), "A", 1.0, [](int) { return 0; });
        const auto analogs = [](std::initializer_list<int> numbers) {
            QList<DFRANALOG> list;
            for (int n : numbers) {
                DFRANALOG a;
                a.rec_chnl = n;
                list << a;
            }
            return list;
        };
        const auto parameter = [](const char* desc, float value) {
            DFRPARAMETER p;
            p.desc = QString::fromLatin1(desc);
            p.value = value;
            return p;
        };
        DFRCOMPONENT l1;
        l1.type = "line current";
        l1.name = "L1";
        l1.bay_no = 10;
        l1.relations = {1};
        l1.analogs = analogs({1, 2, 3});
        l1.parameters = {parameter("Rated I2n", 5.0f), parameter("Length", 100.0f)};
        DFRCOMPONENT l2 = l1;
        l2.name = "L2";
        l2.bay_no = 11;
        l2.analogs = analogs({4, 5, 6});
        l2.parameters.clear();
        DFRCOMPONENT bus;
        bus.type = "busbar voltage";
        bus.name = "B1";
        bus.bay_no = 1;
        bus.analogs = analogs({7, 8, 9});
        bus.parameters = {parameter("Rated U2n", 57.735f)};
        DFRCOMPONENT l3 = l2;
        l3.name = "L3";
        l3.relations = {2};
        l3.analogs = analogs({0, 99, -1});
        DFRCOMPONENT unrelated = l2;
        unrelated.name = "L4";
        unrelated.relations.clear();
        record->m_dfrConfig.m_components = {l1, bus, l2, l3, unrelated};

        CReportDialog d(record.get());
        QList<QStringList> line1Entries;
        QStringList shownPerLine;
        QuillTest::seam().dialogHandler = [&](QDialog* dialog) {
            auto* f = static_cast<creportsetdlg*>(dialog);
            for (int line = 0; line < f->comboBoxLine->count(); ++line) {
                f->comboBoxLine->setCurrentIndex(line);
                f->comboBoxLine1->setCurrentIndex(line);
                shownPerLine << f->lineEdit1->text() + "/" + f->lineEdit6_2->text() + "/"
                                    + f->comboBox1_2->currentText();
                if (line == 1) {
                    for (QComboBox* c : {f->comboBox1, f->comboBox4_2, f->comboBox6_2_2}) {
                        QStringList items;
                        for (int i = 0; i < c->count(); ++i)
                            items << c->itemText(i);
                        line1Entries << items;
                    }
                }
            }
            return int(QDialog::Rejected);
        };
        d.OnSetCeju();
        QVERIFY(!d.m_noComponents);
        QCOMPARE(d.m_locLines, (QStringList{"L1", "L2", "L3"}));
        QCOMPARE(d.m_lineLength, (QStringList{"100.000", "0.000", "0.000"}));
        QCOMPARE(d.m_ratedCurrent, (QStringList{"5.000", "1.000", "1.000"}));
        QCOMPARE(d.m_ratedVoltage, (QStringList{"57.735", "57.735", "57.500"}));
        for (const QStringList& items : qAsConst(line1Entries))
            QCOMPARE(items, (QStringList{"C4", "C5", "C6", "C7", "C8", "C9"}));
        QCOMPARE(d.m_phaseCandidates[ReportLineLists::Ia], (QStringList{"C1", "C4", QString()}));
        QCOMPARE(d.m_localCandidates[ReportLineLists::Ib], (QStringList{"C2", "C5", QString()}));
        QCOMPARE(d.m_oppositeCandidates[ReportLineLists::Uc], (QStringList{"C9", "C9", QString()}));
        QCOMPARE(d.m_phaseChannels[ReportLineLists::Ua], (QStringList{"C7", "C7", QString()}));
        QCOMPARE(d.m_lineBays, (QVector<int>{1, 1, 2}));
        QCOMPARE(shownPerLine, (QStringList{"57.735/100.000/C1", "57.735/0.000/C4",
                                            "57.500/0.000/"}));
        QVERIFY(d.m_allChannelNames.isEmpty());

        // A location file whose first line is a line component keeps its
        // values; another name gives the configuration's again.
        m_dir->write(QStringLiteral("faultlocation.attr"),
                     "[Fault Location_HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD]\nLine=L1\n"
                     "Line Length=7.5\nTwo-terminal Fault Location=true\n");
        d.OnSetCeju();
        QCOMPARE(d.m_lineLength, (QStringList{"7.5", "0.000", "0.000"}));
        QCOMPARE(d.m_twoTerminal, (QStringList{"true", "false", "false"}));
        QCOMPARE(d.m_localChannels[ReportLineLists::Ia], (QStringList{QString(), QString(), QString()}));
        QCOMPARE(d.m_locLines, (QStringList{"L1", "L2", "L3"}));
        m_dir->write(QStringLiteral("faultlocation.attr"),
                     "[Fault Location_HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD]\nLine=B1\n"
                     "Line Length=7.5\n");
        d.OnSetCeju();
        QCOMPARE(d.m_lineLength, (QStringList{"100.000", "0.000", "0.000"}));
        QCOMPARE(d.m_localChannels[ReportLineLists::Ia], (QStringList{"C1", "C4", QString()}));
    }

    // A configuration whose components give no line: the single line "Line".
    void componentsWithoutLinesGiveOneLine()
    {
        auto record = ReportRecord();
        DFRCOMPONENT bus;
        bus.type = "voltage";
        bus.name = "B";
        bus.bay_no = 1;
        record->m_dfrConfig.m_components = {bus};
        CReportDialog d(record.get());
        QuillTest::seam().dialogHandler = [](QDialog* dialog) {
            auto* f = static_cast<creportsetdlg*>(dialog);
            f->comboBoxLine1->setCurrentIndex(0);
            return int(QDialog::Accepted);
        };
        d.OnSetCeju();
        QCOMPARE(d.m_locLines, QStringList{"Line"});
        QCOMPARE(d.m_ratedVoltage, QStringList{"57.500"});
        QCOMPARE(d.m_phaseChannels[ReportLineLists::Ia], QStringList{QString()});
    }

    // OK copies the form's lists back; Cancel leaves them as the opening
    // rebuilt them; the accepted fault type preselects the box next time.
    void acceptedValuesComeBack()
    {
        auto record = ReportRecord();
        CReportDialog d(record.get());
        QuillTest::seam().dialogHandler = [](QDialog* dialog) {
            auto* f = static_cast<creportsetdlg*>(dialog);
            f->lineEdit1->setText(QStringLiteral("60"));
            f->lineEdit6_2->setText(QStringLiteral("12"));
            f->comboBox25->setCurrentIndex(3);
            f->checkBox2->setChecked(true);
            f->comboBox2->setCurrentIndex(2);
            return int(QDialog::Accepted);
        };
        d.OnSetCeju();
        QCOMPARE(d.m_ratedVoltage, QStringList{"60"});
        QCOMPARE(d.m_lineLength, QStringList{"12"});
        QCOMPARE(d.m_locFaultTypes, QStringList{"Phase AB Short Circuit"});
        QCOMPARE(d.m_localSwitching, QStringList{"true"});
        QCOMPARE(d.m_phaseChannels[ReportLineLists::Ib].value(0), QStringLiteral("IN"));
        QCOMPARE(d.m_selectedFaultType, QStringLiteral("Phase AB Short Circuit"));
        QCOMPARE(d.m_selectedLine, QStringLiteral("Line"));
        const QString report = d.m_pTextEdit->toPlainText();

        QString shownType;
        QuillTest::seam().dialogHandler = [&](QDialog* dialog) {
            auto* f = static_cast<creportsetdlg*>(dialog);
            shownType = f->comboBox25->currentText();
            f->lineEdit1->setText(QStringLiteral("99"));
            return int(QDialog::Rejected);
        };
        d.OnSetCeju();
        QCOMPARE(shownType, QStringLiteral("Phase A Earth Short Circuit"));
        QCOMPARE(d.m_ratedVoltage, QStringList{"57.500"});
        QCOMPARE(d.m_selectedFaultType, QStringLiteral("Phase AB Short Circuit"));
        QCOMPARE(d.m_pTextEdit->toPlainText(), report);

        // A line fault type that names no entry leaves the preselection.
        m_dir->write(QStringLiteral("faultlocation.attr"),
                     "[Fault Location_HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD]\nLine=Line\n"
                     "Fault Type=unknown\n");
        d.OnSetCeju();
        QCOMPARE(shownType, QStringLiteral("Phase AB Short Circuit"));
    }

    // An A-earth fault at 30 % of the test line, located single-ended from
    // the line the recorder configuration names: the report gives the
    // apparent impedance of the faulted loop,
    //     Z = U_A / (I_A + k0 3I0),   k0 = (Z0 - Z1) / (3 Z1),
    // and, the fault having no resistance, U_A = m (I_A + k0 3I0) Z1
    // (locationfixture.h: U_A = m ((I_A - I0) Z1 + I0 Z0)), so |Z| = m |Z1|
    // = 0.3 x |2.5 + j30| = 9.031 ohm.
    void reportsTheEarthLoopImpedance()
    {
        auto record = EarthFaultRecord();
        FaultLocationFixture::AddLineAndBus(
            *record, {5, 6, 7}, {1, 2, 3},
            {FaultLocationFixture::Parameter("R1", 2.5f), FaultLocationFixture::Parameter("X1", 30.0f),
             FaultLocationFixture::Parameter("R0", 7.5f), FaultLocationFixture::Parameter("X0", 90.0f),
             FaultLocationFixture::Parameter("Length", 100.0f)});
        CReportDialog d(record.get());
        const QString plain = d.m_pTextEdit->toPlainText();
        QVERIFY2(plain.contains(QLatin1String("Line Name:L1")), qPrintable(plain));
        QVERIFY2(plain.contains(QLatin1String("Fault Type:\nPhase A Earth Short Circuit")),
                 qPrintable(plain));

        const double z1 = std::hypot(2.5, 30.0);
        const double expected = kEarthM * z1;
        const QString shown = CellAfter(plain, QStringLiteral("Impedance: "));
        QVERIFY2(shown.endsWith(QStringLiteral(" \u03A9")), qPrintable(shown));
        bool ok = false;
        const double impedance = shown.section(QLatin1Char(' '), 0, 0).toDouble(&ok);
        QVERIFY2(ok && std::fabs(impedance - expected) <= 0.005 * expected,
                 qPrintable(shown + " against " + QString::number(expected)));
        // The distance from the same loop: m x 100 km, read with its unit.
        const QString distance = CellAfter(plain, QStringLiteral("Location: "));
        QVERIFY2(distance.endsWith(QStringLiteral(" km")), qPrintable(distance));
        const double located = distance.section(QLatin1Char(' '), 0, 0).toDouble(&ok);
        QVERIFY2(ok && std::fabs(located - 30.0) <= 0.1, qPrintable(plain));
    }

    // The same record without recorder configuration, among fifteen
    // channels: the line's phase channels are found by unit and phase, as
    // the fault phase dialog opens on them; the report names the line by
    // their circuit, selects the fault, says that the line data for the
    // location is missing, and lists only the channels that crossed a
    // bound, when they crossed it.
    void reportWithoutRecorderConfiguration()
    {
        auto record = EarthFaultRecord({"Ux1", "Ux2", "Ux3", "Ux4", "Ux5", "Ux6", "Ux7"});
        QCOMPARE(record->m_analogs.size(), 15);
        QVERIFY(record->m_dfrConfig.m_components.isEmpty());
        CReportDialog d(record.get());
        const QString plain = d.m_pTextEdit->toPlainText();
        QVERIFY2(plain.contains(QLatin1String("Line Name:L1")), qPrintable(plain));
        QVERIFY(!plain.contains(QLatin1String("Line Name:Line")));
        QCOMPARE(d.m_analysedChannels, (QStringList{"Ia", "Ib", "Ic", "Ua", "Ub", "Uc"}));
        QVERIFY2(plain.contains(QLatin1String("Fault Type:\nPhase A Earth Short Circuit")),
                 qPrintable(plain));
        QVERIFY2(plain.contains(QLatin1String("Channels:\nIa, Ib, Ic, Ua, Ub, Uc")), qPrintable(plain));
        QVERIFY2(plain.contains(QLatin1String(
                     "The record has no recorder configuration (.AUX): the line data that the "
                     "fault location needs (R1, X1, R0, X0 and the line length) is missing, so "
                     "the fault is not located.")),
                 qPrintable(plain));
        QVERIFY(!plain.contains(QLatin1String("Impedance: ")));

        // Bounds 0 .. 30 A and 1 .. 380 kV on the one-cycle r.m.s.: the
        // phase currents (141 A) are over from the start and the voltages
        // inside; 3I0 (about 0.2 A) and 3U0 (0.1 kV) start low and cross
        // with the fault. Only those two crossings are listed.
        const int W = kEarthRate / 60;
        const CAnaChannel* i0 = record->FindAnalog(QStringLiteral("3I0"));
        const CAnaChannel* u0 = record->FindAnalog(QStringLiteral("3U0"));
        const int i0Over = FirstRmsSample(*i0, W, [](double r) { return r >= 30.0; });
        const int u0Back = FirstRmsSample(*u0, W, [](double r) { return r > 1.0; });
        QVERIFY(i0Over > 600 && u0Back > 600);
        const QString rows = d.m_overLimitText.mid(OverLimitHeading().size());
        const QStringList lines = rows.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        const QStringList expected{
            EarthStamp(u0Back) + QString(8, ' ') + QStringLiteral("3U0Recovery From Over Lower Limited"),
            EarthStamp(i0Over) + QString(8, ' ') + QStringLiteral("3I0Over Upper Limited")};
        for (const QString& line : lines) {
            QVERIFY2(std::any_of(expected.begin(), expected.end(),
                                 [&line](const QString& e) { return line.startsWith(e); }),
                     qPrintable(rows));
        }
        QVERIFY(!rows.contains(EarthStamp(0)));
        QVERIFY(plain.contains(QLatin1String("3I0Over Upper Limited")));
    }

    // Records as recorders store them, without recorder configuration: the
    // report analyses the faulted bay (not the transformer's currents that
    // come first, nor the spare set) with its rated values taken from the
    // record, and names the fault the model made.
    void reportNamesTheFaultOfTheFaultedBay_data()
    {
        QTest::addColumn<int>("record"); // 0 many bays, 1 feeder, 2 220 kV secondary,
                                         // 3, 4 the earthed and the weak end of a line
        QTest::addColumn<int>("fault");  // FaultFixture::Fault
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("channels");
        const QString bays = QStringLiteral("L2 IA, L2 IB, L2 IC, BUS1 UA, BUS1 UB, BUS1 UC");
        const QString feeder = QStringLiteral(
            "FDR12 IA, FDR12 IB, FDR12 IC, FDR12 VA, FDR12 VB, FDR12 VC");
        const QString line = QStringLiteral("IA, IB, IC, UA, UB, UC");
        using F = FaultFixture::Fault;
        QTest::newRow("many bays, A-E") << 0 << int(F::AE) << "L2" << bays;
        QTest::newRow("many bays, BC-E") << 0 << int(F::BCE) << "L2" << bays;
        QTest::newRow("many bays, CA") << 0 << int(F::CA) << "L2" << bays;
        QTest::newRow("feeder, B-E") << 1 << int(F::BE) << "FDR12" << feeder;
        QTest::newRow("feeder, BC-E") << 1 << int(F::BCE) << "FDR12" << feeder;
        QTest::newRow("feeder, ABC") << 1 << int(F::ABC) << "FDR12" << feeder;
        QTest::newRow("220 kV secondary, AB") << 2 << int(F::AB) << "Line" << line;
        QTest::newRow("220 kV secondary, C-E") << 2 << int(F::CE) << "Line" << line;
        // The 220 kV line's units spelled otherwise (3 "Volts" and "Amps",
        // 4 Cyrillic, 5 none), or its units in the circuit fields (6, as a
        // recorder that leaves out a field writes them): still its bay,
        // and the line goes by no unit.
        for (int r = 3; r <= 6; ++r) {
            for (F f : {F::AE, F::BCE, F::BC, F::ABC})
                QTest::addRow("220 kV secondary %d, %s", r, qPrintable(FaultFixture::Label(f)))
                    << r << int(f) << "Line" << line;
        }
        // Both ends of one line: an earthed transformer behind the first
        // (3U0 stays below a tenth of Un in an earth fault), a weak source
        // behind the second.
        for (F f : {F::AE, F::BCE, F::BC, F::ABC}) {
            const QByteArray label = FaultFixture::Label(f).toLatin1();
            QTest::newRow("earthed end, " + label) << 7 << int(f) << "Line" << line;
            QTest::newRow("weak end, " + label) << 8 << int(f) << "Line" << line;
        }
    }

    void reportNamesTheFaultOfTheFaultedBay()
    {
        QFETCH(int, record);
        QFETCH(int, fault);
        QFETCH(QString, line);
        QFETCH(QString, channels);
        const auto kind = FaultFixture::Fault(fault);
        using U = BayFixture::Units;
        const U spelled[] = {U::Words, U::Cyrillic, U::None, U::Plain};
        const auto file = record == 0   ? BayFixture::ManyBays(kind)
                          : record == 1 ? BayFixture::Feeder(kind)
                          : record == 2 ? BayFixture::Line220Secondary(kind)
                          : record <= 6 ? BayFixture::Line220Secondary(kind, spelled[record - 3], 1.044)
                          : record == 7 ? BayFixture::EarthedEnd(kind)
                                        : BayFixture::WeakEnd(kind);
        if (record == 6) {
            for (CAnaChannel& channel : file->m_analogs)
                channel.m_circuit = channel.m_fileUnit == QLatin1String("A") ? QStringLiteral("kA")
                                                                             : QStringLiteral("kV");
        }
        CReportDialog d(file.get());
        const QString plain = d.m_pTextEdit->toPlainText();
        const QString type = CReportDialog::FaultTypeNames().at(fault - 1);
        QVERIFY2(plain.contains(d.tr("Fault Type") + QStringLiteral(":\n") + type),
                 qPrintable(plain));
        QVERIFY2(plain.contains(d.tr("Channels") + QStringLiteral(":\n") + channels),
                 qPrintable(plain));
        QVERIFY2(plain.contains(d.tr("Line Name") + QLatin1Char(':') + line), qPrintable(plain));
    }

    // The 220 kV line as a line relay of a Cyrillic-writing maker stores it:
    // a Windows-1251 .CFG with the station in Cyrillic and the units "А" and
    // "В/кВ" (secondary/primary). Opened from its files, with no .AUX and no
    // dialog, its names and units read as written, its bay is proposed and
    // the fault the fixture's network made is typed.
    void windows1251RecordTypedFromItsFiles_data()
    {
        QTest::addColumn<int>("fault");
        using F = FaultFixture::Fault;
        for (F f : {F::AE, F::BCE, F::BC, F::ABC})
            QTest::newRow(qPrintable(FaultFixture::Label(f))) << int(f);
    }

    void windows1251RecordTypedFromItsFiles()
    {
        QFETCH(int, fault);
        QTextCodec* const cp1251 = QTextCodec::codecForName("Windows-1251");
        QVERIFY(cp1251);
        {
            auto made = BayFixture::Line220Secondary(FaultFixture::Fault(fault),
                                                     BayFixture::Units::Cyrillic, 1.0);
            made->m_stationName = QString::fromUtf8("Подстанция Северная");
            made->m_cfgCodec = cp1251;
            QVERIFY2(made->SaveAs(m_dir->path() + QLatin1Char('/'), QStringLiteral("relay1251")),
                     qPrintable(made->m_lastError));
        }
        QFile cfgFile(m_dir->filePath(QStringLiteral("relay1251.CFG")));
        QVERIFY(cfgFile.open(QIODevice::ReadOnly));
        const QByteArray cfg = cfgFile.readAll();
        // One byte a letter: "В/кВ" is C2 2F EA C2 in Windows-1251.
        QVERIFY(cfg.contains(QByteArray("\xC2/\xEA\xC2")));
        QVERIFY(!cfg.contains(QByteArray("\xEF\xBF\xBD")));

        CComtradeFile record;
        QVERIFY2(record.OpenFile(m_dir->path() + QLatin1Char('/'), QStringLiteral("relay1251.DAT")),
                 qPrintable(record.m_lastError));
        QCOMPARE(record.m_stationName, QString::fromUtf8("Подстанция Северная"));
        QCOMPARE(record.m_analogs.at(0).m_fileUnit, QString::fromUtf8("В/кВ"));
        QCOMPARE(record.m_analogs.at(3).m_fileUnit, QString::fromUtf8("А"));
        CReportDialog d(&record);
        const QString plain = d.m_pTextEdit->toPlainText();
        const QString type = CReportDialog::FaultTypeNames().at(fault - 1);
        QVERIFY2(plain.contains(d.tr("Fault Type") + QStringLiteral(":\n") + type),
                 qPrintable(plain));
        QVERIFY2(plain.contains(d.tr("Channels") + QStringLiteral(":\nIA, IB, IC, UA, UB, UC")),
                 qPrintable(plain));
    }

    // A record without a fault: the report says why no fault type is named
    // (the starting current In / 50 of the 1 A CT proposed).
    void reportSaysWhyNoFaultTypeIsNamed()
    {
        const auto file = BayFixture::EarthedEnd(FaultFixture::Fault::None);
        CReportDialog d(file.get());
        const QString plain = d.m_pTextEdit->toPlainText();
        QVERIFY2(plain.contains(d.tr("Fault Type") + QStringLiteral(":\n")
                                + d.tr("No Result of Fault Phase Compute")
                                + QStringLiteral(": No phase current changes by more than the "
                                                 "starting current (0.020) from one cycle to "
                                                 "the next.")),
                 qPrintable(plain));
    }

    void translatedKeysMatchTheComputations()
    {
        QuillTest::TsTranslator translator;
        QVERIFY(translator.loadTs(QStringLiteral(QUILL_SOURCE_DIR "/src/images/comtrade_zh.ts")));
        const char* const baseKeys[] = {"Base Compute", "HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD",
                                        "Calculation Type", "Trip Calculation", "Clear SOE",
                                        "Wave Name", "Analog Lower Bound", "Analog Upper Bound"};
        for (const char* key : baseKeys)
            QCOMPARE(translator.translate("CReportDialog", key),
                     translator.translate("CBaseCompute", key));
        const char* const phaseKeys[] = {"Line", "Fault Type", "No Result of Fault Phase Compute",
                                         "Rated Voltage", "Rated Current", "Starting Current",
                                         "Zero Sequence Current DELTA Threshold",
                                         "Zero Sequence Current Threshold",
                                         "Zero Sequence Voltage Threshold",
                                         "Three Short Circuit Current Threshold"};
        for (const char* key : phaseKeys)
            QCOMPARE(translator.translate("CReportDialog", key),
                     translator.translate("CFaultPhaseCompute", key));
        for (const QString& type : CReportDialog::FaultTypeNames())
            QCOMPARE(translator.translate("CReportDialog", type.toLatin1().constData()),
                     translator.translate("CFaultPhaseCompute", type.toLatin1().constData()));
    }
};

QUILL_TEST_MAIN(TestReportDialog)
#include "tst_creportdialog.moc"
