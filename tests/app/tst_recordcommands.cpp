/*
 * Runs the main window's commands on real records and checks the view attributes, docks, result
 * pages, clipboard and files they leave behind. Each test gets a new workbench, opens the sample
 * or a record it has written itself, and triggers an action or invokes the slot by name. Dialogs,
 * message boxes and file questions go through a recording seam: handlers and queued answers must
 * be set before the command, and what was asked is read afterwards. Many commands are repeated
 * with no active record window, where they must leave the record alone. Numeric tests write a
 * balanced three-phase set whose sequence and harmonic values are known in advance.
 */
#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QContextMenuEvent>
#include <QDir>
#include <QGuiApplication>
#include <QDockWidget>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPrinter>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTabWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolBar>
#include <QTreeWidget>

#include <QtEndian>
#include <cmath>
#include <limits>

#include "../waveview/waveviewfixture.h"
#include "anaaxislayout.h"
#include "canalogueshow.h"
#include "clistgraphshow.h"
#include "clistgraph.h"
#include "canalysisview1.h"
#include "canaaxisshow.h"
#include "canahormview1.h"
#include "canaseqview1.h"
#include "cbargraph.h"
#include "cpiegraph.h"
#include "cvectorgraph.h"
#include "cvectorlist.h"
#include "cvectorshow.h"
#include "cwaveshow.h"
#include "dockvalues.h"
#include "cbargraphshow.h"
#include "cvectorview1.h"
#include "cdemoactions.h"
#include "cdgtnameshow.h"
#include "cdigitalshow.h"
#include "cdrawoutwavedlg.h"
#include "charmonicset.h"
#include "csubseqset.h"
#include "clanguagemanager.h"
#include "clinestatusshow.h"
#include "cmainframe.h"
#include "creportdialog.h"
#include "cstart.h"
#include "ctimeaxisshow.h"
#include "ctoolapp.h"
#include "ctoolsettings.h"
#include "cwaveenvset.h"
#include "cwavefiledialog.h"
#include "cwavetoolenv.h"
#include "cxmmaintoolbar.h"
#include "enumlanguage.h"
#include "quilltest.h"
#include "workbenchfixture.h"
#include "starttestsupport.h"

// Declared for the element type; Qt derives from it the vector of segments that
// shortSegmentsHaveNoPhasors uses as a data column.
Q_DECLARE_METATYPE(Fixture::RateSegment)

namespace {

// The sample stays in the source tree and is only read. Tests that save write into their work
// folder.
QString samplePath()
{
    return QStringLiteral(QUILL_SOURCE_DIR "/samples/sample_fault01.DAT");
}

// The sample record: 8 analogue and 5 status channels, 1200 samples at
// 2400 Hz, the trigger 100 ms after the first sample.
const int kSampleCount = 1200;
// At 50 Hz this makes 2400 / 50 = 48 samples a cycle, the number behind the limits 47 and 48 in
// the sequence test.
const int kSampleRate = 2400;
// In samples this is 100 x 2400 / 1000 = 240, which triggerLineComesAndGoes turns into a pixel
// column.
const int kTriggerAfterMs = 100;

// A small ASCII record whose two status channels never operate.
const QByteArray kQuietCfg = "Quiet,1,1999\n"
                             "3,1A,2D\n"
                             "1,Ia,A,,A,0.1,0,0,-32767,32767,1,1,S\n"
                             "1,S1,,,0\n"
                             "2,S2,,,0\n"
                             "50\n1\n1000,4\n"
                             "01/01/2020,00:00:00.000000\n01/01/2020,00:00:00.001000\nASCII\n1\n";
// Each row holds the sample number, the time in microseconds, one raw analogue value and the two
// status values. The times step by 1000, matching the 1000 Hz of the configuration, and both
// status columns stay 0.
const QByteArray kQuietDat = "1,0,10,0,0\n2,1000,20,0,0\n3,2000,30,0,0\n4,3000,40,0,0\n";

// The colour seen most often in an image.
QColor dominantColour(const QImage& image)
{
    // Counts each pixel value and takes the largest count. Text, grid and curves cover fewer
    // pixels than the background, so the winner is the background colour. Between equal counts the
    // hash order decides, and an image without pixels gives black.
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    // fromRgb() drops the alpha part and returns an opaque colour, which can be compared with a
    // plain QColor(r, g, b).
    return QColor::fromRgb(best);
}

// The columns that hold at least one pixel of the colour.
QList<int> columnsOf(const QImage& image, const QColor& colour)
{
    // Columns come out ascending and each once, since the scan of a column stops at its first hit.
    // One pixel is enough, so a caller who needs a full-height line has to check the ends itself.
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            // The match is exact: a blended shade of the colour does not count.
            if (image.pixelColor(x, y) == colour) {
                columns << x;
                break;
            }
        }
    }
    return columns;
}

// ---- A relay's record as the recorder stores it -----------------------------

// A balanced 220 kV set: phase voltage 220 / sqrt 3 = 127.017 kV RMS, the
// current 50 A RMS lagging by 30 degrees; phase A at 20, B at -100, C at
// +140 degrees at the first sample (so that a slow segment's samples, one
// a cycle, are not all near 0).
const double kPhaseKv = 220.0 / std::sqrt(3.0);
// Tests compare with kPhaseKv and this constant directly, so the written records and the expected
// results change together.
const double kPhaseAmps = 50.0;

// One channel of the record: its name and factors a and b.
struct RelayChannel
{
    const char* name;
    // A value is a x raw + b. A factor of 0 is allowed here and makes every value of the channel
    // equal to b.
    double a;
    double b;
};

// The configuration and data files of UA, UB, UC (kV, VT 220000 / 100) and
// IA, IB, IC (A, CT 600 / 5), values on the primary side, raw limits
// -range .. range, sampled over the segments (rate, count) from
// 18/12/2026 05:00:00. The data file is ASCII or BINARY (whose samples are
// 16-bit numbers).
void WriteRelayRecord(const QuillTest::WorkDir& dir, const QString& name, bool ascii, int range,
                      const QVector<RelayChannel>& channels,
                      const QVector<Fixture::RateSegment>& segments)
{
    // B lies 120 degrees behind A and C 120 ahead: 20 - 120 = -100 and 20 + 120 = 140. That order
    // makes the set purely positive sequence, so the negative and zero components must come out as
    // 0.
    static const double kPhaseDeg[3] = {20.0, -100.0, 140.0};
    int total = 0;
    for (const Fixture::RateSegment& seg : segments)
        total += seg.count;
    // Six analogue and no status channels are fixed here, so the list passed in must hold six
    // entries, the three voltages first.
    QByteArray cfg = "Relay,1,1999\n6,6A,0D\n";
    for (int i = 0; i < 6; ++i) {
        const bool voltage = i < 3;
        // IA with a = 0.05, b = 0 and range 32767 gives "4,IA,A,,A,0.05,0,0,-32767,32767,600,5,P".
        // The factors are written with ten significant digits, so that reading them back does not
        // shift the values by a visible amount.
        cfg += QStringLiteral("%1,%2,%3,,%4,%5,%6,0,%7,%8,%9,%10,P\n")
                   .arg(i + 1)
                   .arg(QString::fromLatin1(channels.at(i).name))
                   .arg(QChar('A' + i % 3))
                   .arg(voltage ? "kV" : "A")
                   .arg(channels.at(i).a, 0, 'g', 10)
                   .arg(channels.at(i).b, 0, 'g', 10)
                   .arg(-range)
                   .arg(range)
                   .arg(voltage ? 220000 : 600)
                   .arg(voltage ? 100 : 5)
                   .toLatin1();
    }
    // The line frequency comes first, then the number of rate lines that follow; the two must
    // agree with the loop below.
    cfg += "50\n" + QByteArray::number(segments.size()) + "\n";
    // A rate line names the last sample of its segment, not its length. Segments of 120, 30 and
    // 120 samples are therefore written with the ends 120, 150 and 270.
    int end = 0;
    for (const Fixture::RateSegment& seg : segments) {
        end += seg.count;
        cfg += QByteArray::number(seg.rate) + "," + QByteArray::number(end) + "\n";
    }
    // The first time is that of the first sample, the second the trigger 100 ms later. Both are
    // fixed, whatever the length of the record.
    cfg += "18/12/2026,05:00:00.000000\n18/12/2026,05:00:00.100000\n";
    cfg += ascii ? "ASCII\n1\n" : "BINARY\n1\n";

    QByteArray dat;
    for (int s = 0; s < total; ++s) {
        // Time runs on across the segments, so the wave stays continuous where the rate changes.
        const double t = Fixture::SampleSeconds(segments, s);
        const qint32 stamp = qint32(std::lround(t * 1e6));
        int raw[6];
        for (int i = 0; i < 6; ++i) {
            const bool voltage = i < 3;
            const double rms = voltage ? kPhaseKv : kPhaseAmps;
            // The 30 degrees are taken off for the currents only: IA stands at -10, IB at -130 and
            // IC at 110 degrees.
            const double phase = (kPhaseDeg[i % 3] - (voltage ? 0.0 : 30.0)) * Fixture::kPi / 180;
            const double v = rms * std::sqrt(2.0) * std::sin(2 * Fixture::kPi * 50.0 * t + phase);
            // A channel stored with a = 0 still has the recorder's moving
            // counts (here those of a = 0.05); its values are all b.
            const double a = channels.at(i).a != 0.0 ? channels.at(i).a : 0.05;
            // The inverse of a x raw + b, rounded to the nearest count. The IA peak of 70.71 A at
            // a = 0.05 gives 1414; the UA peak of 179.629 kV at a = 0.01 gives 17963, but 179629
            // at a = 0.001, which only an ASCII file can hold.
            raw[i] = int(std::lround((v - channels.at(i).b) / a));
        }
        // Both forms start with the sample number, counted from 1, and the time stamp.
        if (ascii) {
            dat += QByteArray::number(s + 1) + "," + QByteArray::number(stamp);
            for (int v : raw)
                dat += "," + QByteArray::number(v);
            dat += "\n";
        } else {
            // A row is 20 bytes: a 4-byte number, a 4-byte time stamp and six 2-byte samples. No
            // status word follows, since the configuration declares no status channel.
            QByteArray row(8 + 12, '\0');
            qToLittleEndian<qint32>(s + 1, row.data());
            qToLittleEndian<qint32>(stamp, row.data() + 4);
            // The cast to 16 bits keeps only the low part of a larger count, so a BINARY record
            // needs factors that hold every raw value within -32768 .. 32767.
            for (int i = 0; i < 6; ++i)
                qToLittleEndian<qint16>(qint16(raw[i]), row.data() + 8 + 2 * i);
            dat += row;
        }
    }
    // The two files must share their base name: the tests open the .DAT file, and the .CFG beside
    // it describes it.
    dir.write(name + ".CFG", cfg);
    dir.write(name + ".DAT", dat);
}

// The number a "[value]" text of the axis column shows; NaN for "[—]".
double AxisNumber(const QString& text)
{
    // Text that is not in brackets gives a number far from any expected value. Like NaN it fails
    // each "within tolerance" check, so a missing channel cannot pass as a result near 0.
    if (!text.startsWith(QLatin1Char('[')) || !text.endsWith(QLatin1Char(']')))
        return -1e300;
    bool ok = false;
    // Takes what stands between the brackets: "[50.00]" is read as 50.
    const double v = text.mid(1, text.size() - 2).toDouble(&ok);
    return ok ? v : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

// The record and view commands of the workbench, driven through their
// actions on a window of the sample record, and the same commands with no
// record window.
class TstRecordCommands : public QObject
{
    Q_OBJECT

private:
    // Owns the program's main objects for one test; init() sets it up and cleanup() takes it down.
    QuillTest::Workbench<CStart> m_bench;
    // A reference to the bench's pointer, as are the two below, not a copy of it. Each therefore
    // follows when setUp() assigns new objects for the next test. They must stay declared after
    // m_bench, which they refer to.
    CStart*& m_start = m_bench.start;
    CMainFrame*& m_frame = m_bench.frame;
    QuillTest::WorkDir*& m_dir = m_bench.dir;

    // Creation order makes first() the window opened first, usually the source record, and last()
    // the newest result page. An order by activation would change each time a test activates
    // another window.
    QList<QMdiSubWindow*> subWindows() const
    {
        return m_frame->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    }

    // Returns null when the record is refused. On success it relies on the new window being the
    // active one.
    CWaveGraph* openRecord(const QString& path)
    {
        if (!m_frame->OpenFile(path))
            return nullptr;
        CWaveGraph* graph = m_frame->ActiveWaveGraph();
        // Lets the posted show, layout and paint events run, so that sizes and zoom have settled
        // before a test reads them.
        QCoreApplication::processEvents();
        return graph;
    }

    CWaveGraph* openSample() { return openRecord(samplePath()); }

    // The command action with the text, among the tool's actions.
    QAction* action(const QString& text) const
    {
        // The text must match exactly, ampersand and trailing blank included, and the first match
        // wins. Null means there is no such command. The texts are the English ones, so this is of
        // use only while English is the language.
        const QList<QAction*> actions = m_start->demoActions()->findChildren<QAction*>();
        for (QAction* a : actions) {
            if (a->text() == text)
                return a;
        }
        return nullptr;
    }

    QList<QWidget*> panes(CWaveGraph* graph) const
    {
        // The panes that a change of the display settings has to repaint; the paint counters watch
        // this list.
        CWaveShow* view = graph->WaveShow();
        return {view->AnaAxisShow(), view->AnalogueShow(), view->DgtNameShow(),
                view->DigitalShow(), view->TimeAxisShow(), view->LineStatusShow()};
    }

    // Sets what a row measures to the value before the command runs.
    static void prepare(CWaveGraph* graph, const QString& measure, double value)
    {
        // Writes the attributes directly, without a repaint or any other effect. The measure names
        // here and in measured() belong together: a name handled in one must be handled in the
        // other. "none" changes nothing, and "fits" sets the time zoom.
        CWaveShowAttr& attr = graph->Record().m_showAttr;
        if (measure == "anaZoom")
            attr.m_anaZoom = value;
        else if (measure == "dgtZoom")
            attr.m_dgtZoom = value;
        else if (measure == "zoomX" || measure == "fits")
            attr.m_zoomX = value;
        else if (measure == "nameWidth")
            graph->WaveShow()->m_nameWidth = int(value);
        else if (measure == "mouseMode")
            graph->WaveShow()->SetMouseMode(int(value));
        else if (measure == "lineC")
            attr.m_lineCSample = value;
        else if (measure == "lineB") {
            // Sets the line and the zone together, because deleting the mark has to reset both.
            attr.m_lineBSample = value;
            attr.m_zoneActive = true;
        } else if (measure == "group1")
            attr.m_anaGroup[1] = int(value);
        else if (measure == "dgtArea")
            attr.m_dgtAreaMode = static_cast<unsigned char>(value);
    }

    // What a row measures after the command.
    static double measured(CWaveGraph* graph, const QString& measure)
    {
        // Puts every measure into one double, so that a single pair of columns serves all the
        // rows. "none" and unknown names give 0.
        const CWaveShowAttr& attr = graph->Record().m_showAttr;
        if (measure == "anaZoom")
            return attr.m_anaZoom;
        if (measure == "dgtZoom")
            return attr.m_dgtZoom;
        if (measure == "zoomX")
            return attr.m_zoomX;
        if (measure == "fits") {
            // 1 when every sample has its place in the waveform pane.
            const double width = kSampleCount * attr.m_sampleWidth * attr.m_zoomX;
            // An answer rather than a quantity: the fitted zoom depends on the pane's width, so
            // the test asks whether the 1200 samples fit instead of expecting a fixed zoom.
            return width <= graph->WaveShow()->AnalogueShow()->width() ? 1.0 : 0.0;
        }
        if (measure == "nameWidth")
            return graph->WaveShow()->m_nameWidth;
        if (measure == "mouseMode")
            return graph->WaveShow()->MouseMode();
        if (measure == "lineC")
            return attr.m_lineCSample;
        // Two facts in one number: Line B at 50 with an active zone reads 1050. Only a line at 0
        // with the zone cleared reads 0, so a command that reset just one of them fails.
        if (measure == "lineB")
            return attr.m_lineBSample + (attr.m_zoneActive ? 1000.0 : 0.0);
        if (measure == "group1")
            return attr.m_anaGroup[1];
        if (measure == "dgtArea")
            return attr.m_dgtAreaMode;
        return 0.0;
    }

    // The combo-box texts with their codes; "Nonsense" matches none.
    static void addComboRows(bool withNonsense)
    {
        // In the rows with a real text the code before differs from the one expected, so a box
        // that did nothing would fail. In the nonsense rows both are equal, since an unknown text
        // must change nothing.
        QTest::addColumn<bool>("valueType"); // else the display kind
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("code");
        QTest::newRow("raw") << true << "Raw Value" << 2 << 0;
        QTest::newRow("equipment") << true << "Equipment Value" << 2 << 1;
        QTest::newRow("secondary") << true << "Secondary Value" << 0 << 2;
        if (withNonsense)
            QTest::newRow("nonsense value type") << true << "Nonsense" << 1 << 1;
        QTest::newRow("sampling") << false << "Sampling Value" << 700 << 300;
        QTest::newRow("effective") << false << "Effective Value" << 300 << 700;
        QTest::newRow("amplitude") << false << "Amplitude" << 300 << 200;
        QTest::newRow("real") << false << "Real" << 300 << 400;
        QTest::newRow("image") << false << "Image" << 300 << 500;
        QTest::newRow("phase angle") << false << "Phase Angle" << 300 << 600;
        if (withNonsense)
            QTest::newRow("nonsense display kind") << false << "Nonsense" << 700 << 700;
    }

private slots:
    // Runs once, before the first init(). Resources have to be registered before a resource path
    // such as :/images/comtrade.qm can be opened.
    void initTestCase()
    {
        RegisterQuillResources();
    }

    // A failed QVERIFY here keeps the test function from running on a half-built bench. The fixed
    // window size gives the pixel and fit checks the same room in every run.
    void init()
    {
        QVERIFY(m_bench.setUp(QuillTest::Workbench<CStart>::FreshEnvironment, QSize(1000, 700)));
    }

    // Called after failed tests too, so windows, dialog handlers and settings do not reach the
    // next row.
    void cleanup()
    {
        m_bench.tearDown();
    }

    // These rows serve two tests. commandsChangeTheView finds the action by its text,
    // commandsWithoutRecordWindowDoNothing calls the slot by its name, so both names in a row must
    // mean the same command.
    void commandsChangeTheView_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("measure");
        QTest::addColumn<double>("before");
        QTest::addColumn<double>("after");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("toggleBefore");
        QTest::addColumn<bool>("toggleAfter");

        QTest::newRow("analogue height up") << QByteArray("onZoomInAnaAmp") << "Zoom In Analog"
                                            << "anaZoom" << 1.0 << 1.0 + 0.1 << "" << true << true;
        QTest::newRow("analogue height down") << QByteArray("onZoomOutAnaAmp") << "Zoom Out Analog"
                                              << "anaZoom" << 1.0 << 1.0 - 0.1 << "" << true << true;
        QTest::newRow("status height up") << QByteArray("onZoomInTagAmp") << "Zoom In State"
                                          << "dgtZoom" << 1.0 << 1.0 + 0.1 << "" << true << true;
        QTest::newRow("status height down") << QByteArray("onZoomOutTagAmp") << "Zoom Out State"
                                            << "dgtZoom" << 2.0 << 2.0 - 0.1 << "" << true << true;
        QTest::newRow("time zoom in") << QByteArray("onZoomInTime") << "Zoom In Time Axis"
                                      << "zoomX" << 1.0 << 2.0 << "" << true << true;
        QTest::newRow("time zoom out") << QByteArray("onZoomOutTime") << "Zoom Out Time Axis"
                                       << "zoomX" << 1.0 << 0.5 << "" << true << true;
        QTest::newRow("name column wider") << QByteArray("onZoomInName") << "Zoom In Name Range"
                                           << "nameWidth" << 200.0 << 210.0 << "" << true << true;
        QTest::newRow("name column narrower") << QByteArray("onZoomOutName") << "Zoom Out Name Range"
                                              << "nameWidth" << 200.0 << 190.0 << "" << true << true;
        // The two numbers differ in kind here: 4.0 is the time zoom set before, 1.0 the answer
        // that all samples fit afterwards.
        QTest::newRow("fit the record") << QByteArray("onZoomFull") << "Fullscreen" << "fits"
                                        << 4.0 << 1.0 << "" << true << true;
        QTest::newRow("normal time zoom") << QByteArray("onZoomResume") << "Normal" << "zoomX"
                                          << 4.0 << 1.0 << "" << true << true;
        QTest::newRow("normal analogue zoom") << QByteArray("onZoomResume") << "Normal" << "anaZoom"
                                              << 3.0 << 1.0 << "" << true << true;
        QTest::newRow("zoom zone") << QByteArray("onZoomRect") << "Zoom Zone" << "mouseMode"
                                   << 3.0 << 2.0 << "" << true << true;
        QTest::newRow("default groups") << QByteArray("onResumeGroup") << "Recover default groups"
                                        << "group1" << 0.0 << 1.0 << "" << true << true;
        QTest::newRow("step left") << QByteArray("onMoveLeft") << "Move one Timestamp Left"
                                   << "lineC" << 100.0 << 99.0 << "" << true << true;
        QTest::newRow("step right") << QByteArray("onMoveRight") << "Move one Timestamp Right"
                                    << "lineC" << 100.0 << 101.0 << "" << true << true;
        // The area mode is 0 for all states, 1 for the changed ones and 2 for none. This command
        // goes from 0 to 2 and from 2 to 0, and leaves the toggle off both times.
        QTest::newRow("all states: shown to hidden")
            << QByteArray("onShowTagsAll") << "Show/Hide All States" << "dgtArea" << 0.0 << 2.0
            << "" << true << false;
        QTest::newRow("all states: hidden to shown")
            << QByteArray("onShowTagsAll") << "Show/Hide All States" << "dgtArea" << 2.0 << 0.0
            << "" << true << false;
        QTest::newRow("changed states") << QByteArray("onShowTagsAction") << "Show States Changed"
                                        << "dgtArea" << 0.0 << 1.0 << "" << false << true;
        // Hiding everything must not touch the toggle, so there is one row for each state of it.
        QTest::newRow("no states, toggle off") << QByteArray("onShowTagsNone") << "Hide All States"
                                               << "dgtArea" << 0.0 << 2.0 << "" << false << false;
        QTest::newRow("no states, toggle on") << QByteArray("onShowTagsNone") << "Hide All States"
                                              << "dgtArea" << 1.0 << 2.0 << "" << true << true;
        // Line B back to the first sample, the zone cleared.
        QTest::newRow("delete mark") << QByteArray("onDeleteLabel") << "Delete Mark" << "lineB"
                                     << 50.0 << 0.0 << "" << true << true;
        // Commands that only open a dialog have no measure. Their numbers stay 0 on both sides,
        // and the dialog column is what counts.
        QTest::newRow("set mark") << QByteArray("onSetLabel") << "Set Mark" << "none" << 0.0 << 0.0
                                  << "czoomsetdlg" << true << true;
        QTest::newRow("analogue groups") << QByteArray("onAnaGroup") << "Analog Groups" << "none"
                                         << 0.0 << 0.0 << "CAnaGroupSet" << true << true;
        QTest::newRow("status groups") << QByteArray("onDigitalGroup") << "Digital Groups" << "none"
                                       << 0.0 << 0.0 << "CDgtGroupSet" << true << true;
        // The mark editor and the mark list, each run once.
        QTest::newRow("insert mark") << QByteArray("onInsertLabel") << "Insert Mark" << "none"
                                     << 0.0 << 0.0 << "CLabelSetDlg" << true << true;
        QTest::newRow("scan marks") << QByteArray("onBrowseLabel") << "Scan Mark" << "none"
                                    << 0.0 << 0.0 << "CLabelBrowser" << true << true;
    }

    // Brings the record into the "before" state, triggers the action as a user would, and compares
    // the measure, the toggle and the dialogs shown with the row.
    void commandsChangeTheView()
    {
        QFETCH(QString, command);
        QFETCH(QString, measure);
        QFETCH(double, before);
        QFETCH(double, after);
        QFETCH(QString, dialog);
        QFETCH(bool, toggleBefore);
        QFETCH(bool, toggleAfter);

        CWaveGraph* graph = openSample();
        QVERIFY(graph);
        prepare(graph, measure, before);
        // Guards the rows themselves. The prepared state must differ from the expected one, or a
        // command without effect would pass; only "none" rows, 0 before and after, are meant to be
        // equal.
        QCOMPARE(measured(graph, measure) == after, measure == "none");
        QAction* toggle = m_start->showDigitalToggle();
        toggle->setChecked(toggleBefore);
        // Cleared after the preparation, so that what is recorded below comes from the command
        // alone.
        QuillTest::seam().clear();

        QAction* a = action(command);
        QVERIFY2(a, qPrintable(command));
        QVERIFY(a->isEnabled());
        // trigger() does nothing on a disabled action, which is why isEnabled() is checked first.
        a->trigger();

        QCOMPARE(measured(graph, measure), after);
        QCOMPARE(toggle->isChecked(), toggleAfter);
        // An empty column demands an empty list, so a dialog that appears unexpectedly fails the
        // row as well.
        QCOMPARE(QuillTest::seam().dialogsSeen,
                 dialog.isEmpty() ? QStringList() : QStringList{dialog});
        QVERIFY(QuillTest::seam().messages.isEmpty());
    }

    // The four copy commands reach the active record window's view.
    void copyCommandsReachTheView()
    {
        CWaveGraph* graph = openSample();
        QVERIFY(graph);
        CWaveShow* view = graph->WaveShow();
        QuillTest::seam().clear();

        // Selection Copy copies nothing yet: it only arms the view, so the state before and after
        // the command is what can be checked.
        QVERIFY(!view->IsSelectionArmed());
        action("&Selection Copy")->trigger();
        QVERIFY(view->IsSelectionArmed());

        // Options accepted as they start (all on): a picture as wide as the
        // name column and the whole record, on the clipboard.
        QGuiApplication::clipboard()->clear();
        // The handler stays in place after this command and also answers the options dialog of
        // Zone Copy.
        QuillTest::seam().dialogHandler = [](QDialog* dialog) {
            dialog->accept();
            return dialog->result();
        };
        action("&Wave Copy")->trigger();
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"CCopyWaveSet"});
        const QImage wave = QGuiApplication::clipboard()->image();
        QVERIFY(!wave.isNull());
        QVERIFY(wave.width() > graph->Record().TotalWidthX());

        // Zone copy: options dialog again, a picture on the clipboard.
        QGuiApplication::clipboard()->clear();
        action("&Zone Copy")->trigger();
        // The seam was not cleared in between, so the list has grown to two entries.
        QCOMPARE(QuillTest::seam().dialogsSeen, (QStringList{"CCopyWaveSet", "CCopyWaveSet"}));
        QVERIFY(!QGuiApplication::clipboard()->image().isNull());

        // Copy to File: the named bitmap is written and the success box shown.
        QuillTest::WorkDir dir;
        const QString path = QDir::current().absoluteFilePath("wave.bmp");
        // The answer has to be queued before the command runs, because the command asks for the
        // file name while it is being triggered.
        QuillTest::seam().fileAnswers.enqueue(path);
        action("&Copy to File")->trigger();
        QVERIFY(QFileInfo::exists(path));
        // The file is written from the same record and options as the clipboard picture, so the
        // two heights must agree.
        QCOMPARE(QImage(path).height(), wave.height());
        QCOMPARE(QuillTest::seam().messages.size(), 1);
        QCOMPARE(QuillTest::seam().messages.first().text, QString("Save Successfully!"));
    }

    // The three print commands reach the active record window's view: the
    // page set-up dialog, the preview, the pages on the view's printer.
    // Without an active record window none of them does anything.
    void printCommandsReachTheView()
    {
        CWaveGraph* graph = openSample();
        QVERIFY(graph);
        CWaveShow* view = graph->WaveShow();
        // The view's own printer is directed to a PDF file before any command runs. Whether pages
        // were printed can then be seen from the file, and no device is needed.
        QPrinter* printer = view->EnsurePrinter();
        printer->setOutputFormat(QPrinter::PdfFormat);
        const QString path = QDir::current().absoluteFilePath("printed.pdf");
        printer->setOutputFileName(path);
        QuillTest::seam().clear();
        // Both dialogs are recorded and then rejected, so neither the set-up nor the preview may
        // produce the file.
        QuillTest::seam().dialogHandler = [](QDialog*) { return int(QDialog::Rejected); };

        QCOMPARE(m_frame->ActiveWaveGraph(), graph);
        action("&Printer Setting")->trigger();
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"CPrintsetupDlg"});
        action("&Priview")->trigger();
        QCOMPARE(QuillTest::seam().dialogsSeen, (QStringList{"CPrintsetupDlg", "CPrintPreview"}));
        // Must be checked before the print command, which creates this very file.
        QVERIFY(!QFileInfo::exists(path));
        action("&Print...")->trigger();
        QVERIFY(QFileInfo::exists(path));

        // Removed so that a file found at the end could come only from the calls made without an
        // active window.
        QFile::remove(path);
        QuillTest::seam().clear();
        // The record window stays open but is no longer active. That is the situation tested, not
        // a program without windows.
        m_frame->mdiArea()->setActiveSubWindow(nullptr);
        QVERIFY(!m_frame->ActiveWaveGraph());
        // The slots are called by name, since an action that is disabled without a record window
        // would swallow trigger(). invokeMethod() returns false for an unknown name, so a renamed
        // slot is noticed.
        for (const char* slot : {"onFilePrintSetup", "onFilePrintPre", "onFilePrint"})
            QVERIFY(QMetaObject::invokeMethod(m_start, slot));
        QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(QuillTest::seam().messages.isEmpty());
    }

    // The same rows as for commandsChangeTheView; here "before" must still hold after the command.
    void commandsWithoutRecordWindowDoNothing_data()
    {
        commandsChangeTheView_data();
    }

    void commandsWithoutRecordWindowDoNothing()
    {
        QFETCH(QByteArray, slot);
        QFETCH(QString, measure);
        QFETCH(double, before);
        QFETCH(bool, toggleBefore);

        CWaveGraph* graph = openSample();
        QVERIFY(graph);
        // The window is deactivated, not closed, so its record can still be examined for an
        // unwanted change.
        m_frame->mdiArea()->setActiveSubWindow(nullptr);
        QVERIFY(!m_frame->ActiveWaveGraph());
        // The row's starting value is one the command would change, so a command that still
        // reached the record would show.
        prepare(graph, measure, before);
        const double was = measured(graph, measure);
        QAction* toggle = m_start->showDigitalToggle();
        toggle->setChecked(toggleBefore);
        QuillTest::seam().clear();

        // Called by name and not through the action, which may be disabled in this state and would
        // then prove nothing.
        QVERIFY(QMetaObject::invokeMethod(m_start, slot.constData()));

        QCOMPARE(measured(graph, measure), was);
        QCOMPARE(toggle->isChecked(), toggleBefore);
        QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());
        QVERIFY(QuillTest::seam().messages.isEmpty());
    }

    // The last column is the area mode expected when the toggle goes on again: 1 shows the
    // changing states, 2 hides the area because there are none to show.
    void toggleShowsAllOrTheChangingStates_data()
    {
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<int>("shownAgain");
        QTest::newRow("sample record: some states operate") << false << 1;
        QTest::newRow("no state ever operates") << true << 2;
    }

    void toggleShowsAllOrTheChangingStates()
    {
        QFETCH(bool, quiet);
        QFETCH(int, shownAgain);
        QString path = samplePath();
        if (quiet) {
            // The configuration has to lie beside the data file under the same base name; write()
            // returns the path that is opened.
            m_dir->write(QStringLiteral("quiet.CFG"), kQuietCfg);
            path = m_dir->write(QStringLiteral("quiet.DAT"), kQuietDat);
        }
        CWaveGraph* graph = openRecord(path);
        QVERIFY(graph);
        // A reference, not a copy, so later reads see what each command has just written.
        const CWaveShowAttr& attr = graph->Record().m_showAttr;
        QAction* toggle = m_start->showDigitalToggle();
        QVERIFY(toggle->isChecked());
        // Puts the mode in line with the toggle, which is on at this point, so the first click
        // really changes something.
        graph->Record().m_showAttr.m_dgtAreaMode = 1;

        // Clicks the tool bar button itself, which tests the way from the button to the record and
        // not just the slot.
        QWidget* button = m_start->toolBar()->widgetForAction(toggle);
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!toggle->isChecked());
        // Off means all states are shown, whatever the record holds; only the way back on depends
        // on whether a state ever operates.
        QCOMPARE(int(attr.m_dgtAreaMode), 0);

        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(toggle->isChecked());
        QCOMPARE(int(attr.m_dgtAreaMode), shownAgain);

        // The menu commands set the toggle to match what they did.
        action("Show/Hide All States")->trigger();
        QVERIFY(!toggle->isChecked());
        action("Show States Changed")->trigger();
        QVERIFY(toggle->isChecked());
        QCOMPARE(int(attr.m_dgtAreaMode), shownAgain);
        action("Hide All States")->trigger();
        // The toggle was on after the command before, and hiding everything leaves it as it was.
        QVERIFY(toggle->isChecked());
        QCOMPARE(int(attr.m_dgtAreaMode), 2);
    }

    // A row names the format of the record, the user's answers, and either the base name written
    // or the error text. Both are empty where the user backs out or names no file.
    void saveAs_data()
    {
        QTest::addColumn<bool>("recordAscii");
        QTest::addColumn<QString>("answer"); // {dir} is the work folder; "<cancel>" rejects
        QTest::addColumn<bool>("chooseAscii");
        QTest::addColumn<bool>("outOfRange"); // a raw value of 50000 in the record
        QTest::addColumn<QString>("written"); // base name of the set written, if any
        QTest::addColumn<QString>("error");   // {dir} as above

        QTest::newRow("ASCII record saved as BINARY")
            << true << "{dir}/new.DAT" << false << false << "new" << "";
        QTest::newRow("BINARY record saved as ASCII")
            << false << "{dir}/copy.DAT" << true << false << "copy" << "";
        QTest::newRow("cancelled") << true << "<cancel>" << false << false << "" << "";
        // Unlike the cancelled row, the dialog is accepted here but no file has been selected.
        QTest::newRow("empty answer") << true << "" << false << false << "" << "";
        QTest::newRow("folder does not exist")
            << true << "{dir}/nowhere/x.DAT" << false << false << ""
            << "The folder {dir}/nowhere/ does not exist";
        // A BINARY sample is a signed 16-bit number with 32767 as its largest value, so 50000
        // cannot be stored. The next row shows that ASCII has no such limit.
        QTest::newRow("value too large for BINARY")
            << true << "{dir}/big.DAT" << false << true << ""
            << "Channel Ua, sample 1: the value 50000 does not fit a BINARY data file";
        QTest::newRow("value too large, saved as ASCII")
            << true << "{dir}/bigascii.DAT" << true << true << "bigascii" << "";
    }

    void saveAs()
    {
        QFETCH(bool, recordAscii);
        QFETCH(QString, answer);
        QFETCH(bool, chooseAscii);
        QFETCH(bool, outOfRange);
        QFETCH(QString, written);
        QFETCH(QString, error);
        const QString dir = m_dir->path();
        answer.replace("{dir}", dir);
        error.replace("{dir}", dir);

        CWaveGraph* graph = openSample();
        QVERIFY(graph);
        CComtradeFile& record = graph->Record();
        // The loaded record is relabelled to the row's format, because the dialog is expected to
        // open with the format of the record.
        record.m_isAscii = recordAscii;
        if (outOfRange)
            record.m_analogs[0].m_raw[0] = 50000;
        // A copy for the later comparison, taken after the changes above and before the save,
        // which may alter the record.
        CComtradeFile original;
        original = record;
        const QStringList filesBefore = QDir(dir).entryList(QDir::Files);

        QuillTest::RecordingSeam& seam = QuillTest::seam();
        // Starts as the opposite of what is expected, so the comparison further down fails if the
        // handler never ran.
        bool presetAscii = !recordAscii;
        seam.dialogHandler = [&](QDialog* d) {
            auto* dialog = qobject_cast<CWaveFileDialog*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            presetAscii = dialog->m_asciiButton->isChecked();
            // QCOMPARE leaves the function with a plain return when it fails, which a handler
            // returning int cannot have. The inner function takes that return, and
            // currentTestFailed() below picks up the failure.
            [&] {
                QCOMPARE(dialog->m_binaryButton->isChecked(), !presetAscii);
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Save Wave Data..."));
                QCOMPARE(dialog->nameFilters(), QStringList{"COMTRADE(*.DAT)"});
                QCOMPARE(dialog->fileMode(), QFileDialog::AnyFile);
                QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(m_frame));
            }();
            if (answer == "<cancel>")
                return int(QDialog::Rejected);
            (chooseAscii ? dialog->m_asciiButton : dialog->m_binaryButton)->setChecked(true);
            // With an empty answer nothing is selected, yet the dialog still returns Accepted, so
            // the command itself has to cope with a missing name.
            if (!answer.isEmpty())
                dialog->selectFile(answer);
            // The code is returned without calling accept() on the dialog, so the question about
            // an existing set does not arise here. saveAsOntoAnExistingSetAsks covers it.
            return int(QDialog::Accepted);
        };
        action("&Save As...")->trigger();
        // A check that failed inside the handler only ended the inner function; this stops the
        // test itself.
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(seam.dialogsSeen, QStringList{"CWaveFileDialog"});
        QCOMPARE(presetAscii, recordAscii);

        // Nothing lands beside the work folder (a folder answer names no file).
        QVERIFY(!QFile::exists(dir + ".CFG"));
        QVERIFY(!QFile::exists(dir + ".DAT"));

        if (!error.isEmpty()) {
            QCOMPARE(seam.messages.size(), 1);
            QCOMPARE(seam.messages.first().icon, QMessageBox::Warning);
            QCOMPARE(seam.messages.first().title, QStringLiteral("Error"));
            QCOMPARE(seam.messages.first().text, error);
        } else {
            QVERIFY(seam.messages.isEmpty());
        }

        if (written.isEmpty()) {
            // Neither a refusal nor a cancel may leave part of a set behind.
            QCOMPARE(QDir(dir).entryList(QDir::Files), filesBefore);
            return;
        }
        QStringList expected = filesBefore;
        // A save writes six files with one base name. The list is sorted to match the order in
        // which QDir returns it.
        for (const char* ext : {".AUX", ".CFG", ".DAT", ".HDR", ".INF", ".LABEL"})
            expected << written + QLatin1String(ext);
        expected.sort();
        QCOMPARE(QDir(dir).entryList(QDir::Files, QDir::Name), expected);
        // The record takes the format chosen.
        QCOMPARE(record.m_isAscii, chooseAscii);

        // A BINARY data file: per sample a 4-byte number, a 4-byte time
        // stamp, 2 bytes per analogue channel and one 16-bit word for up to
        // 16 status channels.
        const QString datPath = dir + "/" + written + ".DAT";
        // With 8 analogue and 5 status channels a row takes 4 + 4 + 16 + 2 = 26 bytes, so 1200
        // samples make 31200. ASCII rows vary in length and are checked only by reading the set
        // back.
        if (!chooseAscii)
            QCOMPARE(QFileInfo(datPath).size(), qint64(kSampleCount) * (4 + 4 + 8 * 2 + 2));

        CComtradeFile reopened;
        QVERIFY2(reopened.OpenFile(dir + "/", written + ".DAT"), qPrintable(reopened.m_lastError));
        QCOMPARE(reopened.m_isAscii, chooseAscii);
        QCOMPARE(reopened.m_analogs.size(), original.m_analogs.size());
        // The raw counts are compared, not the scaled values, so a conversion between the formats
        // has to be exact.
        for (int c = 0; c < original.m_analogs.size(); ++c)
            QCOMPARE(reopened.m_analogs.at(c).m_raw, original.m_analogs.at(c).m_raw);
        QCOMPARE(reopened.m_digitals.size(), original.m_digitals.size());
        for (int c = 0; c < original.m_digitals.size(); ++c)
            QCOMPARE(reopened.m_digitals.at(c).m_values, original.m_digitals.at(c).m_values);
    }

    // The answer to the question is the only difference between the rows.
    void saveAsOntoAnExistingSetAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("No keeps the old set") << int(QMessageBox::No) << false;
        QTest::newRow("Yes replaces it") << int(QMessageBox::Yes) << true;
    }

    // The user presses Save on the name of a set that exists: the dialog
    // asks; after No the user cancels the dialog.
    void saveAsOntoAnExistingSetAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        const QString dir = m_dir->path();
        CWaveGraph* graph = openSample();
        QVERIFY(graph);
        CComtradeFile& record = graph->Record();
        QVERIFY(record.m_isAscii);
        // Creates the existing set by saving the record itself, in ASCII as checked just above.
        QVERIFY(record.SaveAs(dir + "/", "old.DAT"));
        QHash<QString, QByteArray> before;
        const QStringList files = QDir(dir).entryList(QDir::Files);
        for (const QString& name : files) {
            QFile file(dir + "/" + name);
            QVERIFY(file.open(QIODevice::ReadOnly));
            before.insert(name, file.readAll());
        }
        QCOMPARE(files.size(), 6);

        QuillTest::RecordingSeam& seam = QuillTest::seam();
        // Queued first, because the question appears while the Save As command is still running.
        seam.messageAnswers.enqueue(answer);
        seam.dialogHandler = [&](QDialog* d) {
            auto* dialog = qobject_cast<CWaveFileDialog*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            // BINARY differs from the ASCII set on disk, so a replacement can be recognised from
            // the bytes of the data file.
            dialog->m_binaryButton->setChecked(true);
            dialog->selectFile(dir + "/old.DAT");
            // Goes through the dialog's own acceptance, where the question is asked. After No the
            // dialog is not accepted, so result() is still Rejected and the command sees a cancel.
            dialog->accept(); // the Save button
            return dialog->result();
        };
        action("&Save As...")->trigger();

        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages.first().icon, QMessageBox::Question);
        QVERIFY(seam.messages.first().text.startsWith("The record " + dir + "/old already exists"));
        // Both answers leave the same six names: a replacement adds none and removes none.
        QCOMPARE(QDir(dir).entryList(QDir::Files), files);
        // A BINARY data file is another file than the ASCII one.
        for (const QString& name : files) {
            QFile file(dir + "/" + name);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The data file must differ exactly when it was replaced. The other files are compared
            // only after No, since a new set may describe the new format in them.
            if (name.endsWith(".DAT"))
                QCOMPARE(file.readAll() == before.value(name), !replaced);
            else if (!replaced)
                QCOMPARE(file.readAll(), before.value(name));
        }
        // The open record takes the BINARY format only when the save took place.
        QCOMPARE(record.m_isAscii, !replaced);
    }

    // The folder always keeps its closing slash, the form that SaveAs() and OpenFile() are given,
    // and a relative path is resolved against the current folder. An empty path and an existing
    // folder name no file and are refused.
    void savePathSplitsIntoFolderAndName_data()
    {
        QTest::addColumn<QString>("path"); // {dir} is the work folder
        QTest::addColumn<bool>("usable");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::newRow("root folder") << "/x.DAT" << true << "/" << "x.DAT";
        QTest::newRow("some folder") << "{dir}/new.DAT" << true << "{dir}/" << "new.DAT";
        QTest::newRow("deeper, lower case") << "/a/b/c.dat" << true << "/a/b/" << "c.dat";
        QTest::newRow("relative") << "rel.DAT" << true << "{dir}/" << "rel.DAT";
        QTest::newRow("empty") << "" << false << "" << "";
        QTest::newRow("a folder") << "{dir}" << false << "" << "";
    }

    void savePathSplitsIntoFolderAndName()
    {
        QFETCH(QString, path);
        QFETCH(bool, usable);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        const QString dir = QDir::current().absolutePath();
        QString gotFolder;
        QString gotName;
        // The outputs start empty and must stay so for an unusable path, which is what the two
        // comparisons below check in the refused rows.
        QCOMPARE(CStart::SplitSavePath(path.replace("{dir}", dir), &gotFolder, &gotName), usable);
        QCOMPARE(gotFolder, folder.replace("{dir}", dir));
        QCOMPARE(gotName, name);
    }

    void saveAsInTheRootFolderIsAttempted()
    {
        // An existing file would make the final checks meaningless, and the test must not touch
        // what it has not created.
        if (QFile::exists("/x.DAT") || QFile::exists("/x.CFG"))
            QSKIP("the root folder already holds x.DAT or x.CFG");
        CWaveGraph* graph = openSample();
        QVERIFY(graph);
        // Refused before anything is written, whoever runs the test.
        graph->Record().m_analogs[0].m_raw[0] = 50000;
        // Names a file directly under "/", where the folder part is a single slash and could be
        // taken for empty when the path is split.
        QuillTest::seam().dialogHandler = [](QDialog* d) {
            auto* dialog = qobject_cast<CWaveFileDialog*>(d);
            dialog->m_binaryButton->setChecked(true);
            dialog->selectFile("/x.DAT");
            return int(QDialog::Accepted);
        };
        // The slot is called directly; finding and triggering the action is already covered by
        // saveAs.
        m_start->onFileSaveAs();
        QCOMPARE(QuillTest::seam().messages.size(), 1);
        const QString text = QuillTest::seam().lastText();
        // Without write access to the root folder the header, written
        // first, fails with the system's reason.
        QVERIFY2(text == "Channel Ua, sample 1: the value 50000 does not fit a BINARY data file"
                     || text == "Header File Open Failed: /x.HDR (Permission denied)",
                 qPrintable(text));
        QVERIFY(!QFile::exists("/x.DAT"));
        QVERIFY(!QFile::exists("/x.CFG"));
    }

    // A new bench has no record window. Calling the slot directly passes by the disabled action
    // and shows that the slot itself checks for a record.
    void saveAsWithoutRecordWindowAsksNothing()
    {
        QVERIFY(!m_frame->ActiveWaveGraph());
        m_start->onFileSaveAs();
        QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());
        QVERIFY(QuillTest::seam().messages.isEmpty());
    }

    // Schemes 1, 2 and 3 form the cycle; any other number is left alone, 0 included.
    void backgroundCyclesWithoutRecordWindow_data()
    {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<int>("next");
        QTest::newRow("light to dark") << 1 << 2;
        QTest::newRow("dark to grey") << 2 << 3;
        QTest::newRow("grey to light") << 3 << 1;
        QTest::newRow("other schemes stay") << 4 << 4;
        QTest::newRow("zero stays") << 0 << 0;
    }

    void backgroundCyclesWithoutRecordWindow()
    {
        QFETCH(int, scheme);
        QFETCH(int, next);
        CWaveToolEnv* env = CWaveToolEnv::GetInstance();
        env->SetColorScheme(scheme);
        const QColor back = env->m_waveBackColor;
        QVERIFY(!m_frame->ActiveWaveGraph());
        m_start->onChangeBackColor();
        QCOMPARE(env->m_colorScheme, next);
        // Where the scheme stays, the colour set by SetColorScheme() must stay too.
        if (next == scheme)
            QCOMPARE(env->m_waveBackColor, back);
    }

    // Covers both cases: a scheme changed before a window exists is used by the next window, and
    // one changed later reaches the open window.
    void nextRecordWindowPaintsTheNewBackground()
    {
        CWaveToolEnv* env = CWaveToolEnv::GetInstance();
        // The rest of the test counts up from scheme 1, so a different default has to fail here
        // rather than further down.
        QCOMPARE(env->m_colorScheme, 1);
        m_start->onChangeBackColor();
        QCOMPARE(env->m_colorScheme, 2);
        CWaveGraph* graph = openSample();
        QVERIFY(graph);
        // The dark scheme's waveform background.
        QCOMPARE(dominantColour(graph->WaveShow()->AnalogueShow()->grab().toImage()),
                 QColor(50, 50, 50));

        // With the window open all its parts repaint: grey.
        Fixture::PaintCounter counter;
        for (QWidget* pane : panes(graph))
            counter.watch(pane);
        // Paints still pending from opening the window are carried out first and then wiped by
        // reset(). Otherwise they would be counted as the command's repaint.
        QCoreApplication::processEvents();
        counter.reset();
        action("Change Background")->trigger();
        QCOMPARE(env->m_colorScheme, 3);
        // Repaint requests are queued in Qt, so the counters move only once the events have run.
        QCoreApplication::processEvents();
        for (QWidget* pane : panes(graph))
            QVERIFY2(counter.count(pane) > 0, pane->metaObject()->className());
        QCOMPARE(dominantColour(graph->WaveShow()->AnalogueShow()->grab().toImage()),
                 QColor(90, 90, 90));
    }

    void triggerLineComesAndGoes()
    {
        CWaveToolEnv* env = CWaveToolEnv::GetInstance();
        // Set before the record opens, so the first picture is painted without the line.
        env->m_showTriggerLine = false;
        CWaveGraph* graph = openSample();
        QVERIFY(graph);
        const CWaveShowAttr& attr = graph->Record().m_showAttr;
        QWidget* pane = graph->WaveShow()->AnalogueShow();
        // The trigger stands 100 ms into the record at 2400 Hz: sample 240,
        // two pixels a sample at the zoom the record opened fitted at.
        const int triggerX =
            int(kTriggerAfterMs * kSampleRate / 1000 * attr.m_sampleWidth * attr.m_zoomX);
        // Outside the visible pane the line could not be found in the picture, and the test would
        // fail for the wrong reason.
        QVERIFY(triggerX < pane->width());
        // The search for the line relies on no other element having this colour, which the next
        // check confirms while the line is hidden.
        const QColor red(255, 0, 0);
        QVERIFY(columnsOf(pane->grab().toImage(), red).isEmpty());

        Fixture::PaintCounter counter;
        for (QWidget* p : panes(graph))
            counter.watch(p);
        // Finishes the opening paints before the counters are reset, as in
        // nextRecordWindowPaintsTheNewBackground.
        QCoreApplication::processEvents();
        counter.reset();

        action("Show/Hide Triggers")->trigger();
        QVERIFY(env->m_showTriggerLine);
        QCoreApplication::processEvents();
        for (QWidget* p : panes(graph))
            QVERIFY2(counter.count(p) > 0, p->metaObject()->className());
        const QImage shown = pane->grab().toImage();
        // A single column, so the line is one pixel wide and stands exactly at the trigger.
        QCOMPARE(columnsOf(shown, red), QList<int>{triggerX});
        // columnsOf() needs only one pixel, so this and the next check show that the line runs
        // from the top of the pane to the bottom.
        QCOMPARE(shown.pixelColor(triggerX, 1), red);
        QCOMPARE(shown.pixelColor(triggerX, pane->height() - 2), red);

        action("Show/Hide Triggers")->trigger();
        QVERIFY(!env->m_showTriggerLine);
        QVERIFY(columnsOf(pane->grab().toImage(), red).isEmpty());

        // Without a record window the setting still changes.
        m_frame->mdiArea()->setActiveSubWindow(nullptr);
        // The command above switched the line off, so this call has to switch it on again.
        m_start->onShowTriggerLine();
        QVERIFY(env->m_showTriggerLine);
    }

    void comboTextsGiveCodes_data()
    {
        addComboRows(true);
    }

    // Checks the way from a combo box text to the code stored in the record, first with an active
    // window and then without.
    void comboTextsGiveCodes()
    {
        QFETCH(bool, valueType);
        QFETCH(QString, text);
        QFETCH(int, before);
        QFETCH(int, code);
        CWaveGraph* graph = openSample();
        QVERIFY(graph);
        const CComtradeFile& record = graph->Record();
        // The starting code is set through the window's own functions, so the record is in a
        // regular state before the text arrives.
        if (valueType)
            graph->SetValueType(before);
        else
            graph->SetAnaShowKind(before);

        // The combo boxes are hidden: their signal carries the text.
        QComboBox* box = valueType ? m_start->rawComboBox() : m_start->valueComboBox();
        // Emits the box's signal by name, as if the user had picked the text. This also covers the
        // connection from the box to its slot.
        QVERIFY(QMetaObject::invokeMethod(box, "textActivated", Q_ARG(QString, text)));

        if (valueType) {
            QCOMPARE(int(record.m_showAttr.m_valueMode), code);
        } else {
            // The value type belongs to the whole record, but the display kind is kept in each
            // analogue channel, so all of them have to follow.
            for (const CAnaChannel& channel : record.m_analogs)
                QCOMPARE(channel.m_showMode, code);
        }

        // Without a record window nothing changes.
        m_frame->mdiArea()->setActiveSubWindow(nullptr);
        // Picks a value type other than the present one, so a change made without a window would
        // be seen: code 2 gives (2 + 1) % 3 = 0, "Raw Value".
        const int other = valueType ? (code + 1) % 3 : 300;
        const QString otherText = valueType ? QStringList{"Raw Value", "Equipment Value",
                                                          "Secondary Value"}.at(other)
                                            : QStringLiteral("Sampling Value");
        if (valueType)
            m_start->onRawComboBox(otherText);
        else
            m_start->onValueComboBox(otherText);
        if (valueType)
            QCOMPARE(int(record.m_showAttr.m_valueMode), code);
        else
            QCOMPARE(record.m_analogs.first().m_showMode, code);
    }

    // The refusals of the analyses, as the compiled-in translation gives
    // them once the user switches to Chinese.
    void chineseRefusalTexts_data()
    {
        // A translation is found by context and source text together, so each row names the class
        // whose context the text belongs to.
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("chinese");
        QTest::newRow("frequency") << "CBaseCompute" << "The frequency is not computed."
                                   << QStringLiteral("未计算频率。");
        QTest::newRow("rms and angle") << "CBaseCompute"
                                       << "The RMS value and angle are not computed."
                                       << QStringLiteral("未计算有效值和相角。");
        QTest::newRow("formula harmonics") << "FormulaEditorDlg"
                                           << "The harmonic and sequence channels are not computed."
                                           << QStringLiteral("未计算谐波和序分量通道。");
        QTest::newRow("header file") << "CComtradeFile" << "Header File Write Failed"
                                     << QStringLiteral("头文件写入失败");
    }

    void chineseRefusalTexts()
    {
        QFETCH(QString, context);
        QFETCH(QString, text);
        QFETCH(QString, chinese);
        CLanguageManager* languages = CLanguageManager::Instance();
        languages->SetBaseDirectory(m_dir->path());
        // The source of the translation is set before the language, since the switch to Chinese is
        // what loads it.
        languages->SetBuiltinTranslation(QStringLiteral(":/images/comtrade.qm"));
        languages->SetLanguage(LANGUAGE_CHINESE);
        // A failed QCOMPARE returns at once, and the language manager is shared by all tests. The
        // guard brings English back on every way out.
        const auto restore = qScopeGuard([&] {
            languages->SetLanguage(LANGUAGE_ENGLISH);
            languages->SetBuiltinTranslation(QString());
            languages->SetBaseDirectory(QString());
        });
        // Kept in a variable because the pointer from constData() is used in two statements. A
        // temporary would be gone after the first.
        const QByteArray key = text.toUtf8();
        QCOMPARE(QCoreApplication::translate(context.toUtf8().constData(), key.constData()),
                 chinese);
        // Back in English, the text is as written.
        languages->SetLanguage(LANGUAGE_ENGLISH);
        QCOMPARE(QCoreApplication::translate(context.toUtf8().constData(), key.constData()),
                 text);
    }

    // Without the nonsense rows: a text that has no translation would only skip the test.
    void chineseComboTextsGiveTheSameCodes_data()
    {
        addComboRows(false);
    }

    // A language switch replaces the texts in the boxes while the codes stay the same. The old
    // English text must then be unknown, and its Chinese counterpart must give the code the
    // English one gave.
    void chineseComboTextsGiveTheSameCodes()
    {
        QFETCH(bool, valueType);
        QFETCH(QString, text);
        QFETCH(int, before);
        QFETCH(int, code);
        CWaveGraph* graph = openSample();
        QVERIFY(graph);
        const CComtradeFile& record = graph->Record();

        CLanguageManager* languages = CLanguageManager::Instance();
        languages->SetBaseDirectory(m_dir->path());
        languages->SetBuiltinTranslation(QStringLiteral(":/images/comtrade.qm"));
        languages->SetLanguage(LANGUAGE_CHINESE);
        // Refills the main window's texts, among them the items of the two boxes. Setting the
        // language alone is not enough for this test.
        m_start->languageChange();
        const QString chinese = QCoreApplication::translate("CStart", text.toUtf8().constData());
        const auto restore = qScopeGuard([&] {
            languages->SetLanguage(LANGUAGE_ENGLISH);
            languages->SetBuiltinTranslation(QString());
            languages->SetBaseDirectory(QString());
            m_start->languageChange();
        });
        // With both texts equal, the step below that expects the English text to be refused would
        // contradict the one that expects the Chinese text to work.
        if (chinese == text)
            QSKIP("the Chinese translation has no text for this yet");

        if (valueType)
            graph->SetValueType(before);
        else
            graph->SetAnaShowKind(before);
        // The English text is no item any more and changes nothing.
        if (valueType)
            m_start->onRawComboBox(text);
        else
            m_start->onValueComboBox(text);
        // The starting code differs from the row's code, so a slot that still accepted the English
        // text would fail here.
        if (valueType)
            QCOMPARE(int(record.m_showAttr.m_valueMode), before);
        else
            QCOMPARE(record.m_analogs.first().m_showMode, before);

        QComboBox* box = valueType ? m_start->rawComboBox() : m_start->valueComboBox();
        // The same signal as in comboTextsGiveCodes, now carrying the Chinese text.
        QVERIFY(QMetaObject::invokeMethod(box, "textActivated", Q_ARG(QString, chinese)));
        if (valueType) {
            QCOMPARE(int(record.m_showAttr.m_valueMode), code);
        } else {
            for (const CAnaChannel& channel : record.m_analogs)
                QCOMPARE(channel.m_showMode, code);
        }
    }

    void chineseSwitchRetranslatesOpenWindows()
    {
        // A record window and a result page are open, the record window's
        // "Wave Infomation Window" shown, when the user switches to Chinese:
        // their dock titles, tab titles, list headers and the page's title
        // change at once, and the toolkit's own button texts are Chinese.
        CWaveGraph* graph = openSample();
        QVERIFY(graph);
        graph->WaveInfoDock()->show();
        CWaveGraph* page = m_frame->ResultPage(-1);
        QVERIFY(page);
        // The number is part of the window title, so it is read once and used for the title in
        // both languages.
        const int pageNo = page->m_pageNo;
        QCOMPARE(page->windowTitle(), QStringLiteral("Analysis Result Page%1").arg(pageNo));
        QTabWidget* tabs = graph->AnalysisView()->m_pTab;
        QCOMPARE(tabs->tabText(0), QStringLiteral("Current Value"));

        CLanguageManager* languages = CLanguageManager::Instance();
        languages->SetBaseDirectory(m_dir->path());
        languages->SetBuiltinTranslation(QStringLiteral(":/images/comtrade.qm"));
        // Besides the language manager, the main window and the open windows have to return to
        // English. The posted language events are therefore delivered here too, while the windows
        // still exist.
        const auto restore = qScopeGuard([&] {
            languages->SetLanguage(LANGUAGE_ENGLISH);
            languages->SetBuiltinTranslation(QString());
            languages->SetBaseDirectory(QString());
            m_start->languageChange();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        });
        languages->SetLanguage(LANGUAGE_CHINESE);
        m_start->languageChange();
        // Qt posts the language change to the windows. This delivers exactly those events at once,
        // for all receivers, without running the rest of the queue.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

        // Looks a text up in the language that is current at the time of the call, so it must be
        // used only after the switch.
        const auto zh = [](const char* context, const char* text) {
            return QCoreApplication::translate(context, text);
        };
        const QString pageTitle = zh("CMainFrame", "Analysis Result Page");
        // Without this check a missing translation would pass: the lookup returns the English
        // text, which an untranslated title also matches.
        QVERIFY(pageTitle != QLatin1String("Analysis Result Page"));
        QCOMPARE(page->windowTitle(), pageTitle + QString::number(pageNo));
        // A result page has no file name; its record carries the page title as its name and must
        // follow the language with it.
        QCOMPARE(page->Record().m_baseName, pageTitle + QString::number(pageNo));
        // The window of an opened file is named after the file, so the switch must leave its title
        // alone.
        QCOMPARE(graph->windowTitle(), QStringLiteral("sample_fault01"));
        QCOMPARE(graph->WaveInfoDock()->windowTitle(), zh("CWaveGraph", "Wave Infomation Window"));
        QVERIFY(graph->WaveInfoDock()->windowTitle() != QLatin1String("Wave Infomation Window"));
        QCOMPARE(tabs->tabText(0), zh("CAnalysisView1", "Current Value"));
        QVERIFY(tabs->tabText(0) != QLatin1String("Current Value"));
        QCOMPARE(tabs->tabText(1), zh("CAnalysisView1", "Vectogram"));
        QTreeWidget* values = graph->AnalysisView()->m_pListGraph->GetWidget();
        QCOMPARE(values->headerItem()->text(0), zh("CAnalysisView1", "Channel Name"));
        QVERIFY(values->headerItem()->text(0) != QLatin1String("Channel Name"));
        // The list keeps its rows under the new headers.
        QCOMPARE(values->topLevelItemCount(), graph->Record().m_analogs.size());

        // The toolkit's texts, from its own translation when the machine
        // has it.
        const QString name = CLanguageManager::ToolkitTranslationName(LANGUAGE_CHINESE);
        const QString toolkit =
            QDir(languages->ToolkitTranslationsDirectory()).filePath(name + QStringLiteral(".qm"));
        // The skip comes this late on purpose: the program's own texts have been checked by now,
        // and only the toolkit's part depends on the machine.
        if (!QFileInfo::exists(toolkit))
            QSKIP("the toolkit's Chinese translation is not installed on this machine");
        QVERIFY(languages->ToolkitTranslationInstalled());
        QCOMPARE(zh("QPlatformTheme", "OK"), QString::fromUtf8("确定"));
        // A message box as the program builds it (CWidgetSeam::message).
        QMessageBox box(QMessageBox::Warning, QStringLiteral("t"), QStringLiteral("x"),
                        QMessageBox::Ok | QMessageBox::Cancel);
        // The box is never shown. Its standard buttons get their texts when it is created, which
        // has to happen after the switch.
        QCOMPARE(box.button(QMessageBox::Ok)->text(), QString::fromUtf8("确定"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QString::fromUtf8("取消"));
    }

    // The program's translation and the toolkit's are installed separately, and the lack of one
    // must not hold back the other.
    void toolkitTranslationMissing()
    {
        // Without the toolkit's translation file the switch still works:
        // the program's texts are Chinese, the toolkit's stay English.
        CLanguageManager* languages = CLanguageManager::Instance();
        // A path inside the work folder that was never created, so the toolkit's file cannot be
        // found even on a machine that has it installed.
        languages->SetToolkitTranslationsDirectory(m_dir->filePath(QStringLiteral("none")));
        languages->SetBuiltinTranslation(QStringLiteral(":/images/comtrade.qm"));
        const auto restore = qScopeGuard([&] {
            languages->SetLanguage(LANGUAGE_ENGLISH);
            languages->SetBuiltinTranslation(QString());
            languages->SetToolkitTranslationsDirectory(QString());
        });
        languages->SetLanguage(LANGUAGE_CHINESE);
        QVERIFY(!languages->ToolkitTranslationInstalled());
        QVERIFY(languages->BuiltinTranslationInstalled());
        // When no installed translator knows a text, translate() returns the source text itself,
        // here "OK".
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("OK"));
        QVERIFY(QCoreApplication::translate("CAnalysisView1", "Current Value")
                != QLatin1String("Current Value"));
        languages->SetLanguage(LANGUAGE_ENGLISH);
        QVERIFY(!languages->ToolkitTranslationInstalled());
    }

    // The last column is the size the command must give the dock, which differs for the power
    // frequency dock: 300 high instead of 200.
    void docksShowAndHide_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<QString>("dock");
        QTest::addColumn<QSize>("size");
        QTest::newRow("wave") << QByteArray("onShowWaveInfor") << "Wave Infomation Window"
                              << QSize(800, 200);
        QTest::newRow("harmonics") << QByteArray("onShowHarmInfor") << "Harmonic Information"
                                   << QSize(800, 200);
        QTest::newRow("sequence") << QByteArray("onShowSeqInfor")
                                  << "Phasee-sequence Component Information" << QSize(800, 200);
        QTest::newRow("power frequency") << QByteArray("onShowGongPinInfor")
                                         << "Power Frequency Variety Information" << QSize(800, 300);
        QTest::newRow("vector") << QByteArray("onVectorAnalysis") << "Vector Information"
                                << QSize(800, 200);
        // Another slot for the dock of the row above it, so the same title and size are expected.
        QTest::newRow("power frequency analysis") << QByteArray("onDPFCAnalysis")
                                                  << "Power Frequency Variety Information"
                                                  << QSize(800, 300);
    }

    // A dock command is a switch: the first call sizes and shows its dock and leaves the others
    // hidden, the second hides it.
    void docksShowAndHide()
    {
        QFETCH(QByteArray, slot);
        QFETCH(QString, dock);
        QFETCH(QSize, size);
        CWaveGraph* graph = openSample();
        QVERIFY(graph);
        QDockWidget* target = nullptr;
        const QList<QDockWidget*> docks = graph->findChildren<QDockWidget*>();
        for (QDockWidget* d : docks) {
            QVERIFY(!d->isVisible());
            // The docks are told apart by window title, so each title has to be unique within a
            // record window.
            if (d->windowTitle() == dock)
                target = d;
        }
        QVERIFY(target);
        // Floating, the dock keeps the size it is given; docked, the area
        // lays it out.
        target->setFloating(true);
        // A size unlike any in the rows, so the size found later must come from the command.
        target->resize(100, 50);
        // The dock has to be hidden when the command runs, because the command would otherwise
        // hide it.
        target->hide();

        QVERIFY(QMetaObject::invokeMethod(m_start, slot.constData()));
        QCOMPARE(target->size(), size);
        QVERIFY(target->isVisible());
        // All docks are checked, so a command that also opened a neighbour fails.
        for (QDockWidget* d : docks)
            QCOMPARE(d->isVisible(), d == target);

        QCoreApplication::processEvents();
        // The same slot again. Nothing but the dock's own visibility tells the command what to do.
        QVERIFY(QMetaObject::invokeMethod(m_start, slot.constData()));
        QVERIFY(!target->isVisible());

        // Without a record window nothing is shown.
        m_frame->mdiArea()->setActiveSubWindow(nullptr);
        QVERIFY(QMetaObject::invokeMethod(m_start, slot.constData()));
        QVERIFY(!target->isVisible());
    }

    // A dock shown by its command after cursor steps shows the values at the
    // present Line C, not those it held when it was last shown.
    void dockCommandsShowThePresentValues()
    {
        CWaveGraph* graph = openSample();
        QVERIFY(graph);
        const CComtradeFile& record = graph->Record();
        const unsigned char mode = record.m_showAttr.m_valueMode;
        const int c0 = graph->GetCurPos();
        // The test makes two steps to the right, so two more samples must exist after the present
        // one.
        QVERIFY(c0 >= 0 && c0 + 2 < kSampleCount);
        // The sample values of every channel at a sample, as the lists write them.
        const auto valuesAt = [&record, mode](int c) {
            // Built with the value mode and the three decimals the list uses, so that the texts
            // can be compared as they stand.
            QStringList texts;
            for (const CAnaChannel& channel : record.m_analogs) {
                double value = 0.0;
                channel.GetValue(c, mode, value);
                texts << QString::asprintf("%.3f", value);
            }
            return texts;
        };
        // If the samples at both places read the same, an outdated list could not be told from a
        // current one.
        QVERIFY(valuesAt(c0) != valuesAt(c0 + 2));
        // Reads the list as it is and asks for no refresh, so it shows what a user would find in
        // the dock.
        const auto shownValues = [graph]() {
            QStringList texts;
            const QTreeWidget* list = graph->VectorView()->m_pVectorGraph->GetWidget()->List();
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                texts << list->topLevelItem(i)->text(1);
            return texts;
        };

        QVERIFY(QMetaObject::invokeMethod(m_start, "onVectorAnalysis"));
        QVERIFY(graph->VectorInfoDock()->isVisible());
        QCOMPARE(shownValues(), valuesAt(c0));
        QVERIFY(QMetaObject::invokeMethod(m_start, "onVectorAnalysis"));
        QVERIFY(!graph->VectorInfoDock()->isVisible());
        QVERIFY(QMetaObject::invokeMethod(m_start, "onMoveRight"));
        QVERIFY(QMetaObject::invokeMethod(m_start, "onMoveRight"));
        // Confirms that the cursor moved although the dock was hidden.
        QCOMPARE(graph->GetCurPos(), c0 + 2);
        // A hidden dock is not kept up to date and still holds the texts from when it was shown.
        // Showing it has to bring the refresh.
        QCOMPARE(shownValues(), valuesAt(c0));
        QVERIFY(QMetaObject::invokeMethod(m_start, "onVectorAnalysis"));
        QCOMPARE(shownValues(), valuesAt(c0 + 2));

        // The harmonic dock of a record without harmonic channels: no bars.
        QVERIFY(QMetaObject::invokeMethod(m_start, "onShowHarmInfor"));
        QVERIFY(graph->HarmInfoDock()->isVisible());
        // There is no bar to draw, but the value list still has one entry for each analogue
        // channel, so the two counts must not be taken for each other.
        QCOMPARE(graph->HarmView()->m_pBarGraph->GetWidget()->ItemCount(), 0);
        QCOMPARE(graph->HarmView()->m_pBarGraph->GetWidget()->Values().size(),
                 record.m_analogs.size());
    }

    // Both commands switch the same dock, so the second one hides what the first one has shown.
    void twoCommandsShareThePowerFrequencyDock()
    {
        CWaveGraph* graph = openSample();
        QVERIFY(graph);
        QDockWidget* dock = graph->PowerFreqDock();
        // The trailing blank belongs to the action's text, and action() compares exactly.
        action("Power Frequency Variety Information ")->trigger();
        QVERIFY(dock->isVisible());
        action("Power Frequency Variety Analysis")->trigger();
        QVERIFY(!dock->isVisible());
    }

    // Only OK may store the change and repaint; the Cancel row expects neither.
    void displayConfigRepaintsOnOk_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }

    void displayConfigRepaintsOnOk()
    {
        QFETCH(bool, ok);
        CWaveToolEnv* env = CWaveToolEnv::GetInstance();
        // Starts switched on, so unchecking the box is a real change that OK has to store and
        // Cancel has to drop.
        env->m_showBaseLine = true;
        CWaveGraph* graph = openSample();
        QVERIFY(graph);
        Fixture::PaintCounter counter;
        const QList<QWidget*> all = panes(graph);
        for (QWidget* p : all)
            counter.watch(p);
        QCoreApplication::processEvents();
        counter.reset();

        // Starts as a window, so that finding null afterwards proves both that the handler ran and
        // that the dialog had no parent.
        QWidget* seenParent = m_frame;
        QuillTest::seam().dialogHandler = [&](QDialog* d) {
            auto* dialog = qobject_cast<CWaveEnvSet*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            seenParent = dialog->parentWidget();
            dialog->show();
            dialog->m_showBaseLine->setChecked(false);
            // Uses the dialog's real buttons, so the dialog's own code decides what is stored and
            // which result the command gets.
            QTest::mouseClick(ok ? dialog->buttonOk : dialog->buttonCancel, Qt::LeftButton);
            return dialog->result();
        };
        action("Show Argument Settings")->trigger();
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"CWaveEnvSet"});
        QVERIFY(!seenParent);
        QCOMPARE(env->m_showBaseLine, !ok);
        QCoreApplication::processEvents();
        // One comparison for both rows: each pane must have painted after OK, and none after
        // Cancel.
        for (QWidget* p : all)
            QCOMPARE(counter.count(p) > 0, ok);

        // Without a record window the dialog still runs.
        m_frame->mdiArea()->setActiveSubWindow(nullptr);
        // Clears only the list of dialogs. A full clear() might also take away the handler that
        // the next call needs.
        QuillTest::seam().dialogsSeen.clear();
        m_start->onDisplayConfig();
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"CWaveEnvSet"});
    }

    void settingsEntriesRunTheirDialogs_data()
    {
        QTest::addColumn<QString>("entry");
        // Channel settings need a selected channel. With -1 the entry shows a message instead of a
        // dialog.
        QTest::addColumn<int>("selected"); // analogue channel selected first, -1 none
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<int>("colourAsks");
        QTest::addColumn<int>("messages"); // "select a channel first"
        QTest::newRow("grid") << "Grid Settings" << -1 << QStringList{"CGridSet"} << 0 << 0;
        QTest::newRow("line style") << "Line Style Settings" << 2
                                    << QStringList{"CStyleSetDialog"} << 0 << 0;
        QTest::newRow("line style, no channel")
            << "Line Style Settings" << -1 << QStringList{} << 0 << 1;
        QTest::newRow("colour") << "Channel Colour" << 2 << QStringList{} << 1 << 0;
        QTest::newRow("colour, no channel") << "Channel Colour" << -1 << QStringList{} << 0 << 1;
        QTest::newRow("analogue table") << "Analogue Channel Information" << -1
                                        << QStringList{"CAnaTableSet"} << 0 << 0;
        QTest::newRow("status table") << "State Channel Infomation" << -1
                                      << QStringList{"CDgtTableSet"} << 0 << 0;
        QTest::newRow("environment") << "Show Argument Settings" << -1
                                     << QStringList{"CWaveEnvSet"} << 0 << 0;
    }

    // Each entry of View, Settings opens its dialog on the active record
    // window; accepting it changes the record.
    void settingsEntriesRunTheirDialogs()
    {
        QFETCH(QString, entry);
        QFETCH(int, selected);
        QFETCH(QStringList, dialogs);
        QFETCH(int, colourAsks);
        QFETCH(int, messages);
        CWaveGraph* graph = openSample();
        QVERIFY(graph);
        CWaveShowAttr& attr = graph->Record().m_showAttr;
        // Set directly in the record, without a mouse click in the view. No status channel is
        // selected, so only the analogue choice can count.
        attr.m_selAnalog = selected;
        attr.m_selDigital = -1;

        QuillTest::RecordingSeam& seam = QuillTest::seam();
        // Rejecting is enough for entries that are only expected to open their dialog. The colour
        // question has an answer queue of its own.
        seam.dialogHandler = [](QDialog*) { return int(QDialog::Rejected); };
        seam.colorAnswers.enqueue(QColor(1, 2, 3));
        QAction* a = nullptr;
        const QList<QAction*> entries = m_start->settingsMenu()->actions();
        for (QAction* e : entries) {
            if (e->text() == entry)
                a = e;
        }
        QVERIFY(a);
        QVERIFY(a->isEnabled());
        a->trigger();
        QCOMPARE(seam.dialogsSeen, dialogs);
        // One colour was queued, so what remains tells whether it was asked for: 0 left means
        // asked once, 1 left means not asked.
        QCOMPARE(seam.colorAnswers.size(), 1 - colourAsks);
        QCOMPARE(seam.messages.size(), messages);
        // Without a question there is no colour to check, and with selected = -1 there would be no
        // valid index either.
        if (colourAsks)
            QCOMPARE(attr.m_anaColor[selected], QColor(1, 2, 3));
        if (messages) {
            QCOMPARE(seam.messages.first().icon, QMessageBox::Information);
            // The message carries the entry's own text as its title, so the user sees which
            // command it answers.
            QCOMPARE(seam.messages.first().title, entry);
        }
    }

    // The wave area's own menu: a right click with Control held or the
    // menu key opens it, a plain right click places Line B.
    void waveAreaContextMenu_data()
    {
        // Both panes must offer the same menu and treat the right button alike.
        QTest::addColumn<bool>("digital"); // the status pane, else the analogue pane
        QTest::newRow("analogue waveforms") << false;
        QTest::newRow("status waveforms") << true;
    }

    void waveAreaContextMenu()
    {
        QFETCH(bool, digital);
        CWaveGraph* graph = openSample();
        QVERIFY(graph);
        CWaveShow* view = graph->WaveShow();
        QWidget* pane = digital ? static_cast<QWidget*>(view->DigitalShow())
                                : static_cast<QWidget*>(view->AnalogueShow());
        QVERIFY(pane->isVisible());
        CWaveShowAttr& attr = graph->Record().m_showAttr;
        const QPoint at(pane->width() / 2, pane->height() / 2);
        // Asks for the open popup at each call, so the one function serves before, during and
        // after the menu. It gives null when there is none.
        const auto popup = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };

        // A plain right click: Line B moves, no menu.
        attr.m_lineBSample = 0;
        QTest::mousePress(pane, Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseRelease(pane, Qt::RightButton, Qt::NoModifier, at);
        // QTest's mouse functions send a widget only press and release, so the context menu event
        // the platform would add is sent by hand.
        QContextMenuEvent plain(QContextMenuEvent::Mouse, at, pane->mapToGlobal(at), Qt::NoModifier);
        QCoreApplication::sendEvent(pane, &plain);
        // The click was in the middle of the pane, well past sample 1, so a line left at 0 is
        // recognised.
        QVERIFY(attr.m_lineBSample > 1.0);
        QVERIFY(!popup());

        // With Control held: the menu, and Line B stays.
        const double lineB = attr.m_lineBSample;
        // Half as far from the left edge as the first click, so a Line B that followed this one
        // would end up elsewhere.
        const QPoint other(at.x() / 2, at.y());
        QTest::mousePress(pane, Qt::RightButton, Qt::ControlModifier, other);
        QTest::mouseRelease(pane, Qt::RightButton, Qt::ControlModifier, other);
        QContextMenuEvent withControl(QContextMenuEvent::Mouse, other, pane->mapToGlobal(other),
                                      Qt::ControlModifier);
        QCoreApplication::sendEvent(pane, &withControl);
        QCOMPARE(attr.m_lineBSample, lineB);
        QMenu* menu = popup();
        QVERIFY(menu);
        // "-" stands for a separator and ">" for a submenu. Separators are actions too and count
        // in the positions used below.
        QCOMPARE(StartTest::menuEntries(menu),
                 (QStringList{"Grid Settings", "Line Style Settings", "Channel Colour",
                              "Analogue Channel Information", "State Channel Infomation", "-",
                              "Analogue Channel Group", "State Groups", "-", ">Language",
                              "Show Argument Settings"}));
        // No channel is selected: line style and colour wait for one.
        QList<bool> enabled;
        for (QAction* a : menu->actions())
            enabled << a->isEnabled();
        // Only the first five entries are compared: grid and the two tables need no channel, the
        // two between them do.
        QCOMPARE(enabled.mid(0, 5), (QList<bool>{true, false, false, true, true}));
        QuillTest::seam().dialogHandler = [](QDialog*) { return int(QDialog::Rejected); };
        // Position 6 is "Analogue Channel Group", after five entries and one separator.
        menu->actions().at(6)->trigger();
        // Triggering an action from code does not close its menu as a click would, and an open
        // popup would disturb the next part.
        menu->close();
        QCoreApplication::processEvents();
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"CAnaGroupSet"});
        QVERIFY(!popup());

        // From the keyboard's menu key.
        QContextMenuEvent key(QContextMenuEvent::Keyboard, at, pane->mapToGlobal(at));
        QCoreApplication::sendEvent(pane, &key);
        menu = popup();
        QVERIFY(menu);
        // Position 0 is the grid entry. It runs its dialog, which is added to the list after the
        // group dialog from before.
        menu->actions().at(0)->trigger();
        menu->close();
        QCoreApplication::processEvents();
        QCOMPARE(QuillTest::seam().dialogsSeen, (QStringList{"CAnaGroupSet", "CGridSet"}));
    }

    // This command works without a record, so it must be usable in an empty program and must leave
    // the program as it was, even when its dialog is accepted.
    void drawOutNeedsNoRecordWindow()
    {
        QVERIFY(!m_frame->ActiveWaveGraph());
        CWaveToolEnv* env = CWaveToolEnv::GetInstance();
        const int scheme = env->m_colorScheme;
        QString title;
        // A non-null start, so the later check for null shows that the handler really stored the
        // dialog's parent.
        QWidget* parent = m_frame;
        QuillTest::seam().dialogHandler = [&](QDialog* d) {
            title = d->windowTitle();
            parent = d->parentWidget();
            return int(QDialog::Accepted);
        };
        action("Extract Wave Data")->trigger(); // enabled: it belongs to no group
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"CDrawOutWaveDlg"});
        QCOMPARE(title, QStringLiteral("Wave Config Tool..."));
        QVERIFY(!parent);
        QVERIFY(subWindows().isEmpty());
        QVERIFY(QuillTest::seam().messages.isEmpty());
        QCOMPARE(env->m_colorScheme, scheme);
    }

    // "Fault Briefing" opens the report, without parent, on the record of
    // the active record window; without one it opens nothing.
    void faultBriefingReportsOnTheActiveRecord()
    {
        QVERIFY(QMetaObject::invokeMethod(m_start, "onShowReport"));
        QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());

        CWaveGraph* graph = openSample();
        QVERIFY(graph);
        // Filled by the handler while the dialog exists. Afterwards only the address is compared,
        // and the dialog is not used again.
        const CComtradeFile* record = nullptr;
        QString title;
        QWidget* parent = m_frame;
        QuillTest::seam().dialogHandler = [&](QDialog* d) {
            if (auto* report = qobject_cast<CReportDialog*>(d))
                record = report->m_pComtradeFile;
            title = d->windowTitle();
            parent = d->parentWidget();
            return int(QDialog::Rejected);
        };
        QAction* command = action("Fault Briefing");
        QVERIFY(command->isEnabled());
        command->trigger();
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"CReportDialog"});
        // The addresses must be equal: the report reads the window's own record, not a copy that
        // could fall behind.
        QCOMPARE(record, &graph->Record());
        QCOMPARE(title, QStringLiteral("Fault Brief"));
        QVERIFY(!parent);

        // Empties the list, so the dialog of the first part is not mistaken for one opened without
        // an active window.
        QuillTest::seam().clear();
        m_frame->mdiArea()->setActiveSubWindow(nullptr);
        QVERIFY(QMetaObject::invokeMethod(m_start, "onShowReport"));
        QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());
    }

    // A plain window has page number 0 and is no result page, so it takes no number from the
    // sequence of result pages.
    void newWindowsAndResultPages()
    {
        CWaveGraph* plain = m_start->NewWaveWindow();
        QVERIFY(plain);
        QCOMPARE(subWindows().size(), 1);
        QCOMPARE(subWindows().first()->widget(), static_cast<QWidget*>(plain));
        QCOMPARE(plain->m_pageNo, 0);
        QVERIFY(!plain->m_isResultPage);

        // -1 asks for a new page each time. The numbers start at 1 and rise, even though nothing
        // has been computed into the pages.
        CWaveGraph* first = m_start->ResultPage(-1);
        CWaveGraph* second = m_start->ResultPage(-1);
        QVERIFY(first && second && first != second);
        QCOMPARE(first->m_pageNo, 1);
        QCOMPARE(second->m_pageNo, 2);
        QCOMPARE(subWindows().size(), 3);
        // A number in use returns the page that has it, and no further window is made.
        QCOMPARE(m_start->ResultPage(2), second);
    }

    // The result pages of the sequence and harmonic commands on the sample
    // record (8 analogue channels Ua, Ub, Uc, 3U0, Ia, Ib, Ic, 3I0).
    void sequenceCommandMakesPages()
    {
        CWaveGraph* graph = openSample();
        QVERIFY(graph);
        QuillTest::seam().dialogHandler = [](QDialog* d) {
            auto* dialog = qobject_cast<CSubseqSet*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            // The dialog is accepted as it opens, so its own choices have to lead to the current
            // phases Ia, Ib and Ic.
            dialog->accept();
            return dialog->result();
        };
        QVERIFY(QMetaObject::invokeMethod(m_start, "onSequenceAnalysis"));
        QCOMPARE(subWindows().size(), 2);
        auto* page = qobject_cast<CWaveGraph*>(subWindows().last()->widget());
        QVERIFY(page);
        const CComtradeFile& record = page->Record();
        QCOMPARE(record.m_headerText, QStringLiteral("Create From Source Wave:sample_fault01"));
        // The page has no status channels, so the status area is hidden and leaves its room to the
        // waveforms.
        QCOMPARE(record.m_showAttr.m_dgtAreaMode, 2);
        QCOMPARE(record.m_digitalCount, 0);
        // The three source phases come first and the computed components after them, so index 3 is
        // I1 in the checks below.
        const QStringList names = {"Ia", "Ib", "Ic", "I1", "I2", "3I0"};
        QCOMPARE(record.m_analogCount, names.size());
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(record.m_analogs[i].m_name, names[i]);
        QCOMPARE(record.m_analogs[3].m_showMode, 122);
        QCOMPARE(record.m_analogs[3].m_raw.size(), kSampleCount);
        // Preparation kept the command's phasors: I1's samples are its RMS.
        QCOMPARE(record.m_analogs[3].m_raw[600], int(record.m_analogs[3].m_rms[600]));
        // A series of zeros would pass the comparison before this one, so the value must also be
        // above 0.
        QVERIFY(record.m_analogs[3].m_rms[600] > 0.0);
        const QString title = record.m_baseName;
        QVERIFY(title.startsWith(QStringLiteral("Analysis Result Page")));
        QVERIFY(page->isVisible());
        QVERIFY(page->SeqInfoDock()->isVisible());
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"CSubseqSet"});
        QVERIFY(QuillTest::seam().messages.isEmpty());

        // What the sequence dock reads: before the first full cycle (48
        // samples at 2400 Hz) no value, never numbers that cannot all be
        // true; later each row's amplitude is the magnitude of its real and
        // imaginary parts.
        const auto* sequenceList = static_cast<const QTreeWidget*>(
            page->SeqView()->m_pVectorRight->GetWidget()->List());
        const QString dash(QChar(0x2014));
        // The extra 0.1 keeps the cursor just after sample c, so that cutting off the fraction
        // gives c even after rounding. The docks read the new position only when the view's signal
        // tells them to.
        auto moveLineC = [page](int c) {
            page->Record().m_showAttr.m_lineCSample = c + 0.1;
            emit page->WaveShow()->StatusEmited();
        };
        // Sample 47 is the last one before a full cycle of 48 samples has gone by, sample 0 the
        // first of all. Column 0 holds the name, and the other four must show the dash.
        for (int c : {0, 47}) {
            moveLineC(c);
            QCOMPARE(sequenceList->topLevelItemCount(), 3);
            for (int row = 0; row < 3; ++row) {
                const QTreeWidgetItem* item = sequenceList->topLevelItem(row);
                for (int column = 1; column < 5; ++column)
                    QCOMPARE(item->text(column), dash);
            }
        }
        // Sample 48 is the first that must have values; 600 lies in the middle of the record.
        for (int c : {48, 600}) {
            moveLineC(c);
            for (int row = 0; row < 3; ++row) {
                const QTreeWidgetItem* item = sequenceList->topLevelItem(row);
                const double amplitude = item->text(1).toDouble();
                const double re = item->text(3).toDouble();
                const double im = item->text(4).toDouble();
                // All three numbers are read from rounded texts, so the magnitude worked out again
                // can differ slightly from the one shown.
                QVERIFY2(std::fabs(amplitude - std::hypot(re, im)) < 0.002,
                         qPrintable(QStringLiteral("%1 at %2").arg(item->text(0)).arg(c)));
            }
        }

        // A second run from the source: the next page number.
        m_frame->mdiArea()->setActiveSubWindow(subWindows().first());
        QVERIFY(QMetaObject::invokeMethod(m_start, "onSequenceAnalysis"));
        QCOMPARE(subWindows().size(), 3);
        auto* second = qobject_cast<CWaveGraph*>(subWindows().last()->widget());
        // Takes the number from the end of the first page's title, so the test does not depend on
        // how many pages were numbered before.
        const int n = title.mid(QStringLiteral("Analysis Result Page").size()).toInt();
        QCOMPARE(second->Record().m_baseName,
                 QStringLiteral("Analysis Result Page%1").arg(n + 1));
    }

    // Two reasons for no page: the user cancels, or the record goes by time stamps. In the second
    // case no dialog may appear, although it would have been accepted.
    void sequenceCommandWithoutPage_data()
    {
        QTest::addColumn<bool>("byTimestamp");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("dialogs");
        QTest::newRow("cancel") << false << false << 1;
        QTest::newRow("time stamps") << true << true << 0;
    }

    void sequenceCommandWithoutPage()
    {
        QFETCH(bool, byTimestamp);
        QFETCH(bool, accept);
        QFETCH(int, dialogs);
        CWaveGraph* graph = openSample();
        QVERIFY(graph);
        // Set on the loaded record directly; the sample itself need not be stored with time
        // stamps.
        graph->Record().m_byTimestamp = byTimestamp;
        QuillTest::seam().dialogHandler = [accept](QDialog* d) {
            if (!accept)
                return int(QDialog::Rejected);
            d->accept();
            return d->result();
        };
        // Both analyses run in one go, so the expected number of dialogs is twice that of the row:
        // two after cancels, none with time stamps.
        QVERIFY(QMetaObject::invokeMethod(m_start, "onSequenceAnalysis"));
        QVERIFY(QMetaObject::invokeMethod(m_start, "onHarmonicAnalysis"));
        QCOMPARE(subWindows().size(), 1);
        QCOMPARE(QuillTest::seam().dialogsSeen.size(), 2 * dialogs);
        QVERIFY(QuillTest::seam().messages.isEmpty());
    }

    void sequenceCommandRefusedSegment()
    {
        // The sample's 1200 samples as 600 at 20 Hz (no filter cycle) and 600
        // at 2400 Hz: the first segment stays zero, with one message.
        CWaveGraph* graph = openSample();
        QVERIFY(graph);
        CComtradeFile& source = graph->Record();
        source.m_rateCount = 2;
        source.m_sampleRates = {20.0, 2400.0};
        // The counts still add up to 1200, so the segments cover the samples already loaded, and
        // the first one ends at sample 599.
        source.m_sampleCounts = {600, 600};
        QuillTest::seam().dialogHandler = [](QDialog* d) {
            d->accept();
            return d->result();
        };
        QVERIFY(QMetaObject::invokeMethod(m_start, "onSequenceAnalysis"));
        QCOMPARE(subWindows().size(), 2);
        QCOMPARE(QuillTest::seam().messages.size(), 1);
        QCOMPARE(QuillTest::seam().lastText(), QStringLiteral("Smapling Data Reading Error"));
        const CAnaChannel& i1 =
            qobject_cast<CWaveGraph*>(subWindows().last()->widget())->Record().m_analogs[3];
        // The refused segment is samples 0 to 599. It has to be 0 throughout, not filled from the
        // segment that follows.
        for (int i = 0; i < 600; ++i)
            QCOMPARE(i1.m_rms[i], 0.0);
        // Sample 900 is 300 samples into the second segment, past its first cycle of 48. The
        // refusal must not stop the segments that can be computed.
        QVERIFY(i1.m_rms[900] > 0.0);
    }

    // Order "5" with the raw wave gives six channels. Order "0" without it gives a page with none,
    // which must still open with its dock.
    void harmonicCommandMakesPages_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("raw");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("Ia, H = 5") << "5" << true
                                   << QStringList{"Ia", "Ia_H1", "Ia_H2", "Ia_H3", "Ia_H4", "Ia_H5"};
        QTest::newRow("empty page") << "0" << false << QStringList{};
    }

    void harmonicCommandMakesPages()
    {
        QFETCH(QString, order);
        QFETCH(bool, raw);
        QFETCH(QStringList, names);
        CWaveGraph* graph = openSample();
        QVERIFY(graph);
        // The values are captured by copy, because the seam keeps the handler beyond this
        // statement. The confirm button is clicked, not bypassed, so the dialog checks its own
        // input.
        QuillTest::seam().dialogHandler = [order, raw](QDialog* d) {
            auto* dialog = qobject_cast<CHarmonicSet*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->comboBox1->setCurrentText(QStringLiteral("Ia"));
            dialog->lineEdit1->setText(order);
            dialog->checkBox1->setChecked(raw);
            dialog->pushButton1->click();
            return dialog->result();
        };
        QVERIFY(QMetaObject::invokeMethod(m_start, "onHarmonicAnalysis"));
        QCOMPARE(subWindows().size(), 2);
        auto* page = qobject_cast<CWaveGraph*>(subWindows().last()->widget());
        const CComtradeFile& record = page->Record();
        QCOMPARE(record.m_headerText, QStringLiteral("Create From Source Wave:sample_fault01"));
        QCOMPARE(record.m_stationName, graph->Record().m_stationName);
        QCOMPARE(record.m_analogCount, names.size());
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(record.m_analogs[i].m_name, names[i]);
        // Starts at 1 because index 0 is the raw wave. The index of a channel is then also its
        // harmonic order, and its display mode is 200 plus that order.
        for (int i = 1; i < names.size(); ++i)
            QCOMPARE(record.m_analogs[i].m_showMode, 200 + i);
        QVERIFY(page->isVisible());
        QVERIFY(page->HarmInfoDock()->isVisible());
        // The dock shows the page's harmonic orders at once.
        QStringList orders;
        // Gives "1" to "5" in the first row and stays empty for the empty page, where the graphs
        // must have no names.
        for (int i = 1; i < names.size(); ++i)
            orders << QString::number(i);
        QCOMPARE(page->HarmView()->m_pBarGraph->GetWidget()->Names(), orders);
        QCOMPARE(page->HarmView()->m_pPieGraph->GetWidget()->Names(), orders);
        QVERIFY(QuillTest::seam().messages.isEmpty());
        if (orders.isEmpty())
            return;
        // The bar of order 1, under the title "Amplitude", reads the
        // amplitude (peak) Ia_H1 shows, which is the amplitude of Ia's own
        // fundamental phasor in the source record at the same sample.
        CBarGraphShow* bar = page->HarmView()->m_pBarGraph->GetWidget();
        QVERIFY(bar->Title().contains(QStringLiteral("Amplitude")));
        const unsigned char mode = page->Record().m_showAttr.m_valueMode;
        // Sample 600 lies far behind the first cycle, so the phasor there is defined.
        page->Record().m_showAttr.m_lineCSample = 600.1;
        emit page->WaveShow()->StatusEmited();
        double shown = 0.0;
        QVERIFY(page->Record().m_analogs.at(1).ShownValue(600, mode, shown));
        // The bar shows a size without a sign, while the channel's value may carry one.
        QCOMPARE(bar->Values().at(0), std::fabs(shown));
        const CAnaChannel* ia = nullptr;
        // The source channel is searched by name, because its position in the source differs from
        // its place on the page.
        for (const CAnaChannel& channel : graph->Record().m_analogs) {
            if (channel.m_name == QStringLiteral("Ia"))
                ia = &channel;
        }
        QVERIFY(ia);
        const DockValues::ChannelValues source = DockValues::ValuesAt(*ia, 600, mode);
        // The source gives the RMS value and the bar the peak, hence the factor sqrt 2. The limit
        // is 0.2 percent plus 0.01, which allows for the steps in which the page stores its
        // values.
        QVERIFY2(std::fabs(bar->Values().at(0) - source.effective * std::sqrt(2.0))
                     < 0.002 * bar->Values().at(0) + 0.01,
                 qPrintable(QStringLiteral("%1, not %2")
                                .arg(bar->Values().at(0))
                                .arg(source.effective * std::sqrt(2.0))));
    }

    // Runs the command slot on the active window; the result page it opens.
    CWaveGraph* newPageOf(const char* slot)
    {
        // The count must grow by exactly one. Null therefore covers an unknown slot, a cancelled
        // dialog and a refused record alike, and the caller has only one thing to check.
        const int before = subWindows().size();
        if (!QMetaObject::invokeMethod(m_start, slot) || subWindows().size() != before + 1)
            return nullptr;
        return qobject_cast<CWaveGraph*>(subWindows().last()->widget());
    }

    // The sequence command on the active window, phases A, B, C chosen by
    // name, no zero phase; the new result page.
    CWaveGraph* runSequence(const QStringList& phases, bool current)
    {
        // The handler holds copies of its arguments, because it stays in the seam after this
        // function has returned. A dialog of another class is rejected, which shows up as a
        // missing page.
        QuillTest::seam().dialogHandler = [phases, current](QDialog* d) {
            auto* dialog = qobject_cast<CSubseqSet*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            (current ? dialog->m_rdCurrent : dialog->m_rdVoltage)->setChecked(true);
            dialog->comboBox1->setCurrentText(phases.at(0));
            dialog->comboBox2->setCurrentText(phases.at(1));
            dialog->comboBox3->setCurrentText(phases.at(2));
            dialog->m_chkZeroPhase->setChecked(false);
            dialog->accept();
            return dialog->result();
        };
        return newPageOf("onSequenceAnalysis");
    }

    // The harmonic command on the active window: orders 1 .. H of the
    // channel, without the raw wave; the new result page.
    CWaveGraph* runHarmonic(const QString& channel, int orders)
    {
        // Also works on copies that outlive the call. With the raw wave switched off the page
        // holds the orders alone, so UA_H1 is its first channel.
        QuillTest::seam().dialogHandler = [channel, orders](QDialog* d) {
            auto* dialog = qobject_cast<CHarmonicSet*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->comboBox1->setCurrentText(channel);
            dialog->lineEdit1->setText(QString::number(orders));
            dialog->checkBox1->setChecked(false);
            dialog->pushButton1->click();
            return dialog->result();
        };
        return newPageOf("onHarmonicAnalysis");
    }

    // Line C on sample c of the window and the docks refreshed.
    static void moveLineC(CWaveGraph* graph, int c)
    {
        // The offset keeps the position above c after rounding, so it still falls on sample c.
        // Without the signal the docks would keep the values of the sample before.
        graph->Record().m_showAttr.m_lineCSample = c + 0.1;
        emit graph->WaveShow()->StatusEmited();
    }

    // The axis column's "[value]" of the window's channel at Line C.
    static QString axisValue(CWaveGraph* graph, const QString& name)
    {
        // An unknown name gives an empty text, which AxisNumber() turns into a number that no
        // check accepts.
        const CComtradeFile& record = graph->Record();
        for (const CAnaChannel& channel : record.m_analogs) {
            if (channel.m_name == name)
                return AnaAxisLayout::ValueText(channel, record.m_showAttr.m_lineCSample,
                                                record.TotalSamples(),
                                                record.m_showAttr.m_valueMode);
        }
        return QString();
    }

    // The axis column's " name[unit]" of the window's channel.
    static QString axisRow(CWaveGraph* graph, const QString& name)
    {
        // The row text carries the unit, so it also shows whether the channel follows the value
        // mode of its page.
        for (const CAnaChannel& channel : graph->Record().m_analogs) {
            if (channel.m_name == name)
                return AnaAxisLayout::RowText(channel);
        }
        return QString();
    }

    // A relay's ASCII record declares a = 0.001 and raw limits far beyond
    // 16 bits. The sequence channels show the values computed, however many
    // raw steps they take: a balanced set's positive sequence is its phase
    // value (50 A; 220 / sqrt 3 = 127.017 kV, or 127017 V x 100 / 220000 =
    // 57.735 V on the secondary side of the VT), the negative sequence 0.
    void sequenceValuesTakeMoreThan16Bits_data()
    {
        QTest::addColumn<bool>("current");
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("mode"); // value mode: 1 primary, 2 secondary
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("positive");
        // At a = 0.001 the 50 A are 50000 raw steps and 127.017 kV are 127017, both above the
        // 32767 of a signed 16-bit number. A value cut to 16 bits would be far off.
        QTest::newRow("50 A, limits 99999") << true << 99999 << 1 << "A" << kPhaseAmps;
        QTest::newRow("127 kV, limits 1000000") << false << 1000000 << 1 << "kV" << kPhaseKv;
        QTest::newRow("57.7 V secondary") << false << 1000000 << 2 << "V"
                                          << kPhaseKv * 1000.0 * 100.0 / 220000.0;
    }

    void sequenceValuesTakeMoreThan16Bits()
    {
        QFETCH(bool, current);
        QFETCH(int, range);
        QFETCH(int, mode);
        QFETCH(QString, unit);
        QFETCH(double, positive);
        // The three phases have different offsets b, so using one channel's offset for all would
        // show. 240 samples at 1200 Hz are ten cycles of 24, and sample 120 is well past the
        // first.
        WriteRelayRecord(*m_dir, "relay", true, range,
                         {{"UA", 0.001, 0.0}, {"UB", 0.001, 0.004}, {"UC", 0.001, -0.003},
                          {"IA", 0.001, 0.0}, {"IB", 0.001, 0.002}, {"IC", 0.001, -0.001}},
                         {{1200.0, 240}});
        CWaveGraph* graph = openRecord(m_dir->filePath("relay.DAT"));
        QVERIFY(graph);
        const QStringList phases = current ? QStringList{"IA", "IB", "IC"}
                                           : QStringList{"UA", "UB", "UC"};
        CWaveGraph* page = runSequence(phases, current);
        QVERIFY(page);
        QVERIFY(QuillTest::seam().messages.isEmpty());
        // Each window has its own value mode, so it is set on the page and not on the source.
        page->WaveShow()->SetValueType(mode);
        moveLineC(page, 120);
        const QString positiveName = current ? "I1" : "U1";
        const QString negativeName = current ? "I2" : "U2";
        // The unit has to change with the mode: " U1[kV]" on the primary side and " U1[V]" on the
        // secondary.
        QCOMPARE(axisRow(page, positiveName), " " + positiveName + "[" + unit + "]");
        // Shown with two decimals (half a hundredth), the magnitude
        // truncated to a raw step of 0.001: within 0.01 of the phase value.
        const QString shown = axisValue(page, positiveName);
        QVERIFY2(std::fabs(AxisNumber(shown) - positive) < 0.01, qPrintable(shown));
        QVERIFY2(std::fabs(AxisNumber(axisValue(page, negativeName))) < 0.01,
                 qPrintable(axisValue(page, negativeName)));
        // No slow segment: no note.
        QVERIFY(page->SlowSegmentsLabel()->text().isEmpty());
        // The source has the same rate throughout, 24 samples a cycle, so it must not show the
        // note either.
        QVERIFY(graph->SlowSegmentsLabel()->text().isEmpty());
    }

    // A relay's record whose IA is stored with a = 0 (its values are all b,
    // 0 A) beside IB = 50 A at -130 and IC = 50 A at 110 degrees: the
    // sequence page shows I1 = (aIB + a^2 IC) / 3 = 100 / 3 = 33.33 A,
    // I2 = (a^2 IB + aIC) / 3 = 50 / 3 = 16.67 A and 3I0 = IB + IC = 50 A,
    // the channel's values as every other analysis reads them, not its
    // raw counts.
    void sequenceOfAPhaseWithoutFactor()
    {
        // The voltages are ordinary and only fill the record. The offsets of IB and IC are small
        // and opposite, so they have to be applied for each channel.
        WriteRelayRecord(*m_dir, "flat", true, 32767,
                         {{"UA", 0.01, 0.0}, {"UB", 0.01, 0.0}, {"UC", 0.01, 0.0},
                          {"IA", 0.0, 0.0}, {"IB", 0.05, 0.1}, {"IC", 0.05, -0.1}},
                         {{1200.0, 240}});
        CWaveGraph* graph = openRecord(m_dir->filePath("flat.DAT"));
        QVERIFY(graph);
        CWaveGraph* page = runSequence({"IA", "IB", "IC"}, true);
        QVERIFY(page);
        QVERIFY(QuillTest::seam().messages.isEmpty());
        // Mode 1 shows primary values, the side on which the expected currents are given.
        page->WaveShow()->SetValueType(1);
        moveLineC(page, 120);
        // With IA at 0 the set is no longer balanced, so all three components differ from 0, and a
        // mix-up between them would show.
        const QList<QPair<QString, double>> expected{
            {"I1", 100.0 / 3.0}, {"I2", 50.0 / 3.0}, {"3I0", 50.0}};
        for (const auto& component : expected) {
            QCOMPARE(axisRow(page, component.first), " " + component.first + "[A]");
            // Raw steps of 0.05 A, truncated; inputs rounded to 0.025 A.
            const QString shown = axisValue(page, component.first);
            QVERIFY2(std::fabs(AxisNumber(shown) - component.second) < 0.1,
                     qPrintable(component.first + shown));
        }
    }

    // A recorder's BINARY record keeps a fast segment around the fault and
    // slow ones before and after: 3200 / 50 / 3200 / 50 Hz, the slow ones one
    // sample a cycle for a second. The slow segments have no phasors: the source's
    // sequence dock, the sequence channels and the harmonic channels show
    // no value there, the fast segments show the set's values (phase A peak
    // 127.017 kV x sqrt 2 = 179.629 kV, U1 127.017 kV, 3U0 0), and the
    // status bar says once that the slow segments have no phasors. With and
    // without the phasor series worked out on opening.
    void slowSegmentsHaveNoPhasors_data()
    {
        // Phasors come from one of two places, a calculation at the cursor or a series made on
        // opening. Both must refuse the slow segments.
        QTest::addColumn<bool>("baseCompute");
        QTest::newRow("phasors at single samples") << false;
        QTest::newRow("phasor series") << true;
    }

    void slowSegmentsHaveNoPhasors()
    {
        QFETCH(bool, baseCompute);
        // Both settings have to be in place before openRecord(), since they take effect while the
        // record is being opened.
        CWaveToolEnv::GetInstance()->m_baseCompute = baseCompute;
        CWaveToolEnv::GetInstance()->m_extensive = false;
        // Each channel its own a and b; 16-bit samples.
        WriteRelayRecord(*m_dir, "slow", false, 32767,
                         {{"UA", 0.01, 0.0}, {"UB", 0.0102, 0.05}, {"UC", 0.0098, -0.03},
                          {"IA", 0.05, 0.0}, {"IB", 0.048, 0.1}, {"IC", 0.052, -0.1}},
                         {{3200.0, 320}, {50.0, 50}, {3200.0, 320}, {50.0, 50}});
        CWaveGraph* graph = openRecord(m_dir->filePath("slow.DAT"));
        QVERIFY(graph);
        // 320 + 50 + 320 + 50. It confirms that the slow segments were not unfolded, so the sample
        // numbers below fall where they should.
        QCOMPARE(graph->Record().TotalSamples(), 740);
        graph->WaveShow()->SetValueType(1);
        const QString note =
            CWaveGraph::tr("The slow segments (fewer than %1 samples a cycle) have no phasors")
                .arg(8);
        QCOMPARE(graph->SlowSegmentsLabel()->text(), note);
        // isVisibleTo() asks whether the label would show in its window, whatever the state of the
        // windows above it.
        QVERIFY(graph->SlowSegmentsLabel()->isVisibleTo(graph));

        const QString dash = NoValueText();
        // The docks and harmonic channels show peaks while the sequence channels show RMS, hence
        // two expected values for the same voltage.
        const double peakKv = kPhaseKv * std::sqrt(2.0);
        // Samples of the fast segments past their first cycle (64 samples),
        // and of both slow segments.
        const QList<int> fast = {100, 500};
        // The segments start at 0, 320, 370 and 690. Sample 345 is the middle of the first slow
        // one and 720 lies in the second, while 500 is 130 samples into the second fast one.
        const QList<int> slow = {345, 720};

        // The source's phasors, as its sequence dock lists them (amplitude,
        // angle, real and imaginary part of every channel).
        graph->SeqInfoDock()->show();
        const auto* phasors = static_cast<const QTreeWidget*>(
            graph->SeqView()->m_pVectorLeft->GetWidget()->List());
        for (int c : slow) {
            moveLineC(graph, c);
            QCOMPARE(phasors->topLevelItem(0)->text(0), QStringLiteral("UA"));
            for (int column = 1; column < 5; ++column)
                QCOMPARE(phasors->topLevelItem(0)->text(column), dash);
        }
        for (int c : fast) {
            moveLineC(graph, c);
            const double amplitude = phasors->topLevelItem(0)->text(1).toDouble();
            QVERIFY2(std::fabs(amplitude - peakKv) < 0.05,
                     qPrintable(phasors->topLevelItem(0)->text(1)));
        }

        // The sequence page.
        m_frame->mdiArea()->setActiveSubWindow(subWindows().first());
        CWaveGraph* sequence = runSequence({"UA", "UB", "UC"}, false);
        QVERIFY(sequence);
        QVERIFY(QuillTest::seam().messages.isEmpty());
        // The new page has its own value mode, so it is set again. The expected numbers are
        // primary kilovolts.
        sequence->WaveShow()->SetValueType(1);
        QCOMPARE(sequence->SlowSegmentsLabel()->text(), note);
        const auto* components = static_cast<const QTreeWidget*>(
            sequence->SeqView()->m_pVectorRight->GetWidget()->List());
        for (int c : slow) {
            moveLineC(sequence, c);
            for (const char* name : {"U1", "U2", "3U0"})
                QCOMPARE(axisValue(sequence, name), "[" + dash + "]");
            QCOMPARE(components->topLevelItemCount(), 3);
            for (int row = 0; row < 3; ++row) {
                for (int column = 1; column < 5; ++column)
                    QCOMPARE(components->topLevelItem(row)->text(column), dash);
            }
        }
        for (int c : fast) {
            moveLineC(sequence, c);
            QCOMPARE(axisRow(sequence, "U1"), QStringLiteral(" U1[kV]"));
            // Steps of 0.01 kV, truncated: within 0.02 kV.
            QVERIFY2(std::fabs(AxisNumber(axisValue(sequence, "U1")) - kPhaseKv) < 0.02,
                     qPrintable(axisValue(sequence, "U1")));
            QVERIFY2(std::fabs(AxisNumber(axisValue(sequence, "3U0"))) < 0.1,
                     qPrintable(axisValue(sequence, "3U0")));
        }
        // The trace of U1 has a gap over the slow segments.
        const CAnaChannel& u1 = sequence->Record().m_analogs.at(3);
        // Confirms that index 3 is U1, behind the three source phases, before the gaps are checked
        // on it.
        QCOMPARE(u1.m_name, QStringLiteral("U1"));
        for (int c : slow)
            QVERIFY(!u1.HasValue(c));
        for (int c : fast)
            QVERIFY(u1.HasValue(c));

        // The harmonic page: the amplitude of order 1 is the phase's peak.
        m_frame->mdiArea()->setActiveSubWindow(subWindows().first());
        // Two orders are enough: the first must equal the peak of the pure sine, and the second
        // must vanish.
        CWaveGraph* harmonics = runHarmonic("UA", 2);
        QVERIFY(harmonics);
        QVERIFY(QuillTest::seam().messages.isEmpty());
        harmonics->WaveShow()->SetValueType(1);
        for (int c : slow) {
            moveLineC(harmonics, c);
            QCOMPARE(axisValue(harmonics, "UA_H1"), "[" + dash + "]");
            QCOMPARE(axisValue(harmonics, "UA_H2"), "[" + dash + "]");
        }
        for (int c : fast) {
            moveLineC(harmonics, c);
            QVERIFY2(std::fabs(AxisNumber(axisValue(harmonics, "UA_H1")) - peakKv) < 0.05,
                     qPrintable(axisValue(harmonics, "UA_H1")));
            // The written wave holds nothing but 50 Hz. The limit leaves room for rounding to the
            // raw counts.
            QVERIFY2(std::fabs(AxisNumber(axisValue(harmonics, "UA_H2"))) < 0.05,
                     qPrintable(axisValue(harmonics, "UA_H2")));
        }
    }

    // A segment shorter than one cycle has no phasors: the record's
    // 1200 Hz x 120, 2400 Hz x 30, 1200 Hz x 120 samples of a steady
    // balanced set (50 A, 127.017 kV RMS) give the 30 samples of the middle
    // segment (48 samples a 50 Hz cycle) no value in the sequence dock and
    // in the phasor series, where the fast segments read the set's values
    // (the dock's amplitude is the peak: 127.017 x sqrt 2 = 179.629 kV). A
    // record shorter than one cycle has no phasor at all; the status bar
    // says why.
    void shortSegmentsHaveNoPhasors_data()
    {
        QTest::addColumn<bool>("baseCompute");
        QTest::addColumn<QVector<Fixture::RateSegment>>("segments");
        QTest::addColumn<QList<int>>("none");
        QTest::addColumn<QList<int>>("some");
        // Sample ranges 0 to 119, 120 to 149 and 150 to 269. Both rates are fast enough for
        // phasors, so only the length of the middle segment rules it out.
        const QVector<Fixture::RateSegment> between{{1200.0, 120}, {2400.0, 30}, {1200.0, 120}};
        // First, middle and last sample of the short segment, so a value leaking in from either
        // neighbour is found.
        const QList<int> middle{120, 135, 149};
        // Sample 119 is the last before the short segment and 180 is 30 samples into the last one,
        // past its cycle of 24. Windows that reached across a border would spoil these values.
        const QList<int> fast{60, 119, 150 + 30, 269};
        QTest::newRow("between fast ones, at single samples")
            << false << between << middle << fast;
        QTest::newRow("between fast ones, series") << true << between << middle << fast;
        // 30 samples at 2400 Hz last 12.5 ms, less than the 20 ms of one cycle.
        const QVector<Fixture::RateSegment> alone{{2400.0, 30}};
        QTest::newRow("the whole record, at single samples")
            << false << alone << QList<int>{0, 15, 29} << QList<int>();
        QTest::newRow("the whole record, series")
            << true << alone << QList<int>{0, 15, 29} << QList<int>();
    }

    void shortSegmentsHaveNoPhasors()
    {
        QFETCH(bool, baseCompute);
        QFETCH(QVector<Fixture::RateSegment>, segments);
        QFETCH(QList<int>, none);
        QFETCH(QList<int>, some);
        // The phasor series is made while the record opens, so the switch has to be set before
        // that.
        CWaveToolEnv::GetInstance()->m_baseCompute = baseCompute;
        CWaveToolEnv::GetInstance()->m_extensive = false;
        WriteRelayRecord(*m_dir, "short", false, 32767,
                         {{"UA", 0.01, 0.0}, {"UB", 0.0102, 0.05}, {"UC", 0.0098, -0.03},
                          {"IA", 0.05, 0.0}, {"IB", 0.048, 0.1}, {"IC", 0.052, -0.1}},
                         segments);
        CWaveGraph* graph = openRecord(m_dir->filePath("short.DAT"));
        QVERIFY(graph);
        graph->WaveShow()->SetValueType(1);
        const QString dash = NoValueText();
        graph->SeqInfoDock()->show();
        const auto* phasors = static_cast<const QTreeWidget*>(
            graph->SeqView()->m_pVectorLeft->GetWidget()->List());
        const CAnaChannel& ia = graph->Record().m_analogs.at(3);
        for (int c : none) {
            moveLineC(graph, c);
            // Row 0 is UA and row 3 is IA, so one voltage and one current stand for the set.
            for (int row : {0, 3}) {
                for (int column = 1; column < 5; ++column)
                    QCOMPARE(phasors->topLevelItem(row)->text(column), dash);
            }
            // The series, where worked out, hold no number there either.
            if (baseCompute)
                QVERIFY2(!std::isfinite(ia.Rms().at(c)), qPrintable(QString::number(ia.Rms().at(c))));
        }
        // Runs zero times for the record that consists of the short segment alone, where no sample
        // may have a phasor.
        for (int c : some) {
            moveLineC(graph, c);
            const double amplitude = phasors->topLevelItem(0)->text(1).toDouble();
            QVERIFY2(std::fabs(amplitude - kPhaseKv * std::sqrt(2.0)) < 0.05,
                     qPrintable(phasors->topLevelItem(0)->text(1)));
        }
        // A different text from the note on slow segments: the rate is sufficient here, only the
        // length is not.
        const QString note = CWaveGraph::tr("The segments shorter than one cycle have no phasors");
        QCOMPARE(graph->SlowSegmentsLabel()->text(), note);
    }

    // The same recorder's record with its slow segments unfolded for
    // display: the points drawn there are no samples, so the docks show no
    // phasor on them (not one of the drawn wave) and the status bar says
    // the slow segments have none; the fast segments read what they read
    // folded.
    void unfoldedSlowSegmentsHaveNoPhasors_data()
    {
        QTest::addColumn<bool>("baseCompute");
        QTest::newRow("phasors at single samples") << false;
        QTest::newRow("phasor series") << true;
    }

    void unfoldedSlowSegmentsHaveNoPhasors()
    {
        QFETCH(bool, baseCompute);
        CWaveToolEnv* env = CWaveToolEnv::GetInstance();
        env->m_baseCompute = baseCompute;
        WriteRelayRecord(*m_dir, "slow", false, 32767,
                         {{"UA", 0.01, 0.0}, {"UB", 0.0102, 0.05}, {"UC", 0.0098, -0.03},
                          {"IA", 0.05, 0.0}, {"IB", 0.048, 0.1}, {"IC", 0.052, -0.1}},
                         {{3200.0, 320}, {50.0, 50}, {3200.0, 320}, {50.0, 50}});
        // Samples of the fast segments past their first cycle (64 samples),
        // folded: 100 and 500 (130 into the second fast segment).
        const auto dockRow = [](CWaveGraph* graph, int row) {
            // Shows the dock before reading it, since a hidden one is not kept up to date. The
            // name in column 0 is read as well, so a changed row order would be noticed.
            graph->SeqInfoDock()->show();
            const auto* list = static_cast<const QTreeWidget*>(
                graph->SeqView()->m_pVectorLeft->GetWidget()->List());
            QStringList texts;
            for (int column = 0; column < 5; ++column)
                texts << list->topLevelItem(row)->text(column);
            return texts;
        };
        // First the record as it is stored. Its texts are the reference for the fast segments of
        // the unfolded one.
        env->m_extensive = false;
        CWaveGraph* folded = openRecord(m_dir->filePath("slow.DAT"));
        QVERIFY(folded);
        folded->WaveShow()->SetValueType(1);
        // Filled in the order row 0, row 3 for sample 100, then the same for sample 500. The last
        // loop reads it back in exactly this order.
        QList<QStringList> fastTexts;
        for (int c : {100, 500}) {
            moveLineC(folded, c);
            fastTexts << dockRow(folded, 0) << dockRow(folded, 3);
        }

        env->m_extensive = true;
        CWaveGraph* graph = openRecord(m_dir->filePath("slow.DAT"));
        // Needed only while the record opens. It is reset before the next check, so a failure
        // there does not leave it switched on.
        env->m_extensive = false;
        QVERIFY(graph);
        // Opening the same file again must give a second window; otherwise the comparison would be
        // between a record and itself.
        QVERIFY(graph != folded);
        graph->WaveShow()->SetValueType(1);
        const CComtradeFile& record = graph->Record();
        // The folded record has 740 samples. More than that means that points were really added.
        QVERIFY(record.TotalSamples() > 740);
        const QVector<int>& counts = record.m_sampleCounts;
        QCOMPARE(counts.size(), 4);
        QCOMPARE(counts.at(0), 320);
        QCOMPARE(counts.at(2), 320);
        // The length of an unfolded segment is read from the record, not assumed. The second fast
        // segment starts after the first two.
        const int secondFast = counts.at(0) + counts.at(1);
        // The middle and the very first point of the first slow segment, and the middle of the
        // second. The first point follows directly on a fast segment and could borrow its phasor.
        const QList<int> drawn = {counts.at(0) + counts.at(1) / 2, counts.at(0),
                                  secondFast + 320 + counts.at(3) / 2};
        const QString dash = NoValueText();
        const CAnaChannel& ua = record.m_analogs.at(0);
        for (int c : drawn) {
            moveLineC(graph, c);
            for (int row : {0, 3})
                QCOMPARE(dockRow(graph, row), QStringList() << record.m_analogs.at(row).m_name
                                                            << dash << dash << dash << dash);
            // The series exists only when it was worked out on opening. It must then hold no
            // finite number at a drawn point.
            if (baseCompute)
                QVERIFY2(!std::isfinite(ua.Rms().at(c)), qPrintable(QString::number(ua.Rms().at(c))));
        }
        int k = 0;
        // Sample 500 of the folded record is 130 into the second fast segment, so it now lies at
        // secondFast + 130. The texts must be equal to the last digit, since the samples are the
        // same.
        for (int c : {100, secondFast + 130}) {
            moveLineC(graph, c);
            QCOMPARE(dockRow(graph, 0), fastTexts.at(k++));
            QCOMPARE(dockRow(graph, 3), fastTexts.at(k++));
        }
        QCOMPARE(graph->SlowSegmentsLabel()->text(),
                 CWaveGraph::tr("The slow segments (fewer than %1 samples a cycle) have no phasors")
                     .arg(8));
    }

    // These commands exist but have no effect yet. The slot's name is also the name of its row.
    void emptyCommandsDoNothing_data()
    {
        QTest::addColumn<QByteArray>("slot");
        for (const char* slot : {"onWaveTrans", "onWaveMerge"})
            QTest::newRow(slot) << QByteArray(slot);
    }

    // With a record window active, nothing may open, no message may come and no window may be
    // added.
    void emptyCommandsDoNothing()
    {
        QFETCH(QByteArray, slot);
        CWaveGraph* graph = openSample();
        QVERIFY(graph);
        QVERIFY(QMetaObject::invokeMethod(m_start, slot.constData()));
        QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());
        QVERIFY(QuillTest::seam().messages.isEmpty());
        QCOMPARE(subWindows().size(), 1);
        // The cast matters: Q_ARG passes the type by name, and the slot takes a QWidget pointer,
        // so a QMdiSubWindow pointer would not match.
        QVERIFY(QMetaObject::invokeMethod(m_start, "setActiveSubWindow",
                                          Q_ARG(QWidget*, static_cast<QWidget*>(
                                                              subWindows().first()))));
    }
};

// Comes after the class because the main function needs its full definition; the generated moc
// code is then included for its Q_OBJECT.
QUILL_TEST_MAIN(TstRecordCommands)
#include "tst_recordcommands.moc"
