// The curve command interpreter: command lines, the library list, loading
// of algorithm libraries (only from the language folder, only with both
// entries, nothing left alive), the parameters handed to an object, the
// result curves, the harmonic pre-calculation, and whole table runs with
// the stand-in libraries "scale" and "HarmonicCompute".

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QTranslator>
#include <QtTest>
#include <cmath>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>

#include "cformulacompute.h"
#include "curvefileline.h"
#include "curveformula.h"
#include "curveformulalist.h"
#include "cwavetoolenv.h"
#include "formulatestsupport.h"
#include "quilltest.h"
#include "tstranslator.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// rwxr-xr-x: what an installed library has.
constexpr QFileDevice::Permissions kLibraryPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
    | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser
    | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
    | QFileDevice::ExeOther;

// Whether the library file is loaded in this process (never loads it).
bool IsLoaded(const QString& path)
{
    // RTLD_NOLOAD makes dlopen succeed only for a library that is already in the process, so
    // asking the question never runs a library's initialisers or changes what a later check sees.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    // A successful probe still adds a reference to the library. Without this dlclose the probe
    // itself would keep the library in the process.
    dlclose(handle);
    return true;
}

// The live objects of a stand-in library file: 0 when it was never loaded.
int LiveObjects(const QString& path)
{
    // The count can be read after a run because a library that was loaded stays in the process
    // once its row is finished, as safeLoading checks with IsLoaded. The counter lives in the
    // library's own data, so each installed copy has a separate one.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return 0;
    const auto live = reinterpret_cast<int (*)()>(dlsym(handle, "LiveObjects"));
    // A library that lacks the LiveObjects entry gives -1, not 0. Callers compare with 0, so a
    // missing counter fails the test instead of passing as "nothing alive".
    const int count = live ? live() : -1;
    dlclose(handle);
    return count;
}

// The trace of what runs while the object lives.
class TraceCapture
{
public:
    // Redirects the shared log stream into memory. The stream is global, so only one capture makes
    // sense at a time, and a computation that writes its trace to a file must not run in between.
    TraceCapture()
    {
        m_buffer.open(QIODevice::WriteOnly);
        CurveLog().setDevice(&m_buffer);
    }
    // The destructor body runs before m_buffer is destroyed, so the stream lets go of the buffer
    // while it still exists. In the other order the stream would keep a dangling device.
    ~TraceCapture() { CurveLog().setDevice(nullptr); }
    QString text()
    {
        // The stream holds back written text until it is flushed. Without this step the buffer
        // could lack the last lines and a comparison with an empty trace would prove nothing.
        CurveLog().flush();
        return QString::fromUtf8(m_buffer.data());
    }

private:
    QBuffer m_buffer;
};

// A computation object that records what the interpreter hands it, and
// whose output record holds the channels given to it.
class RecordingObject : public CPluginInterface
{
public:
    int SetParam(QList<ParamGroup>* list) override
    {
        // Stores a copy of the list, so the record stays valid after the caller's list is gone.
        // The number of entries in lists is the number of SetParam calls, which lets tests check
        // that a refused field never reached the object.
        lists.append(*list);
        return 0;
    }
    int ParamDialog() override { return 0; }
    int GetParam(QList<ParamGroup>*) override { return 0; }
    int SetWaveList(CComtradeFile&) override { return 0; }
    int GetWaveList(CComtradeFile* out) override
    {
        // Fills in the channel list alone; the counters of the handed record stay as the caller
        // made them.
        out->m_analogs = output;
        return 0;
    }
    int Compute() override
    {
        ++computed;
        return 0;
    }
    int ShowResult() override { return 0; }
    int Reserved() override { return 0; }

    QList<QList<ParamGroup>> lists;
    QList<CAnaChannel> output;
    int computed = 0;
};

// Maps one source text, in every context, to another.
class RenamingTranslator : public QTranslator
{
public:
    RenamingTranslator(const char* from, const char* to) : m_from(from), m_to(to) {}
    // A QTranslator with no file loaded reports itself as empty. This one makes its answer in
    // translate(), so it has to say that it does hold text.
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char* = nullptr,
                      int = -1) const override
    {
        // The comparison is by content, and the context argument is ignored. A null string means
        // "no translation here", so Qt goes on to the next translator and finally to the source
        // text.
        return m_from == source ? QString::fromUtf8(m_to) : QString();
    }

private:
    QByteArray m_from;
    QByteArray m_to;
};

// Builds a channel whose samples are all marked valid, with the validity bits sized to match the
// raw data. The offset, the limits and the unit keep the defaults of CAnaChannel, so a test that
// depends on them sets them itself.
CAnaChannel Channel(const QString& name, const QVector<int>& raw, double a = 1.0)
{
    CAnaChannel channel;
    channel.m_name = name;
    channel.m_raw = raw;
    channel.m_valid = QBitArray(raw.size(), true);
    channel.m_a = a;
    return channel;
}

// 1200 Hz, 240 samples (ten cycles of 24 samples at 50 Hz), one channel
// Ua = round(1000 sin(wn) + 400 sin(2wn)), w = 2 pi / 24: its second
// harmonic has the peak 400 (the rounding moves it by far less than 0.5).
void FillSineRecord(CComtradeFile& record)
{
    QVector<int> raw;
    const double w = 2.0 * kPi / 24.0;
    // Sample 3 as an example: the angle w n is 45 degrees, so the sum is 707.1 + 400 = 1107.1 and
    // the raw value is 1107. Sample 6 is at 90 degrees, where the second harmonic is zero, and
    // gives 1000.
    for (int n = 0; n < 240; ++n)
        raw.append(int(std::lround(1000.0 * std::sin(w * n) + 400.0 * std::sin(2.0 * w * n))));
    CAnaChannel ua = Channel(QStringLiteral("Ua"), raw, 0.01);
    ua.m_unit = QStringLiteral("V");
    // The counters are plain fields beside the lists, so they are set by hand to agree with them:
    // one rate, one channel. 1200 samples per second at 50 Hz is what makes a cycle 24 samples
    // long.
    record.m_lineFreq = 50.0;
    record.m_rateCount = 1;
    record.m_sampleRates = {1200.0};
    record.m_sampleCounts = {240};
    record.m_analogs = {ua};
    record.m_analogCount = 1;
    record.m_totalChannels = 1;
}

// The effective value the interpreter makes of a peak: truncation of
// peak / sqrt(2) + 0.5.
int Effective(int peak)
{
    // Peak 400: 282.84 + 0.5 = 283.34, cut to 283. Peak 1000: 707.11 + 0.5 = 707.61, cut to 707.
    // The cast cuts towards zero, so adding 0.5 rounds correctly only for peaks that are not
    // negative.
    return int(peak / 1.414213562373 + 0.5);
}

// Returns the channel of that name with the zero-based position nth among its namesakes, or null
// when there are too few. The pointer leads into the record's own list, so it is good only until
// that list changes; callers look the channel up again after each run.
const CAnaChannel* Find(const CComtradeFile& record, const QString& name, int nth = 0)
{
    for (const CAnaChannel& channel : record.m_analogs) {
        // The decrement stands behind the &&, so it happens only on a name match. With nth = 1 the
        // first match compares 1 with 0 and leaves 0, and the second match is returned.
        if (channel.m_name == name && nth-- == 0)
            return &channel;
    }
    return nullptr;
}

// A record may hold several channels of one name, since derived channels are appended again on
// every run. Counting shows the difference between a replaced and an added curve, which Find alone
// would not.
int CountNamed(const CComtradeFile& record, const QString& name)
{
    int n = 0;
    for (const CAnaChannel& channel : record.m_analogs)
        n += channel.m_name == name ? 1 : 0;
    return n;
}

bool AllSamplesAre(const CAnaChannel* channel, int value)
{
    // A missing or empty channel counts as a failure. Otherwise the loop would have nothing to
    // reject, and a curve that was never made would pass.
    if (!channel || channel->m_raw.isEmpty())
        return false;
    for (int sample : channel->m_raw) {
        if (sample != value)
            return false;
    }
    return true;
}

// Builds one section of CurveAlgorithm.set: a header from kOrg and the name, the display name,
// then one Execution line per command. The commands run in the order given. An empty list is
// allowed and makes an algorithm whose row does nothing beyond the harmonic pre-calculation.
QByteArray Algorithm(const QString& name, const QStringList& lines)
{
    QString text = QStringLiteral("[%1 %2]\nAlgorithm Display Name=%2\n").arg(kOrg, name);
    for (const QString& line : lines)
        text += QStringLiteral("Execution=") + line + QLatin1Char('\n');
    return text.toUtf8();
}

// Sets only the first curve input (C1) and the first real number (K1). Everything else in the row
// keeps its default, including the unit, which several tests rely on being blank.
CurveFormula Row(const QString& name, const QString& algorithm, const QString& valueType,
                 const QString& c1 = QString(), double k1 = 0.0)
{
    CurveFormula row;
    row.m_curveName = name;
    row.m_algorithmName = algorithm;
    row.m_valueType = valueType;
    row.m_curveParams[0] = c1;
    row.m_realParams[0] = k1;
    return row;
}

QString Instantaneous()
{
    // The list entry at index 0 is the type for which no harmonic is derived: a row with it names
    // its inputs unchanged. Asking for it at run time keeps the text in step with the installed
    // translation.
    return CurveValueTypes().value(0);
}

} // namespace

// Most tests follow one path: Install copies libraries into the test's folder, Write puts
// allplugin.set (name to library path) and CurveAlgorithm.set (the commands) in a language folder,
// and a CFormulaCompute is built and given rows through Run. The files, the language and the
// program folder must be in place before the CFormulaCompute is built, because it already holds
// its algorithms after construction. Results are read from its m_record and from the trace, and
// LiveObjects then shows that every object was destroyed.
class TestCurveInterpreter : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QuillTest::WorkDir> m_dir;
    QString m_work; // the working directory: "work" inside the test's folder

    QString WorkFile(const QString& name) const { return m_work + QLatin1Char('/') + name; }

    // Copies a built stand-in library to a path of the test's folder (a
    // fresh file each time, so every test loads its own copy), writable by
    // its owner only, whatever the build's umask left on the original.
    QString Install(const char* built, const QString& path)
    {
        // The path is relative to the test's folder, not the working directory. "work/..."
        // therefore lands where the interpreter looks, while a bare name lands one level above it.
        const QString target = m_dir->path() + QLatin1Char('/') + path;
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy does not overwrite, so installing twice to one path within a test fails and
        // gives an empty string. Permissions are set after the copy because the copy takes over
        // those of the original.
        if (!QFile::copy(QString::fromUtf8(built), target)
            || !QFile::setPermissions(target, kLibraryPermissions))
            return QString();
        // Links in the path of the temporary folder are resolved here, so that later checks by
        // path work on the real location of the file.
        return QFileInfo(target).canonicalFilePath();
    }

    // Replaces the whole file, creating its folder if needed, and the bytes are on disk when it
    // returns because the QFile closes at the end of the scope. A QVERIFY that fails here marks
    // the test as failed but leaves only this helper; the calling test goes on.
    void Write(const QString& name, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(WorkFile(name)).path());
        QFile file(WorkFile(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The "scale" library and one algorithm "Scale" that runs it: the curve
    // named in the row is K1 times its input C1.
    void InstallScaleAlgorithm()
    {
        // The list entry carries no suffix; the interpreter adds it, as the rows of safeLoading
        // show. LOADPLUGIN comes first because parameter commands without an object do nothing.
        // Name must equal the row's curve name, since GETWAVE looks for an output of that name.
        Install(QUILL_PLUGIN_SCALE, QStringLiteral("work/english/plugins/libscale.so"));
        Write(QStringLiteral("english/allplugin.set"), "scale,english/plugins/libscale\n");
        Write(QStringLiteral("english/CurveAlgorithm.set"),
              Algorithm(QStringLiteral("Scale"),
                        {"LOADPLUGIN(scale)", "SETVARPARAM(Name,NAME)", "SETVARPARAM(Input,C1)",
                         "SETVARPARAM(Factor,K1)", "CALCULATE()", "GETWAVE()"}));
    }

    // The trace of a run of the rows, the header lines left out.
    QStringList Run(CFormulaCompute& compute, const QList<CurveFormula>& rows)
    {
        // Removes the old trace first, so that a run that writes nothing cannot be judged by the
        // lines of the run before.
        QFile::remove(CurveFormulaList::TracePath());
        // Only the rows are replaced. The record keeps the curves of earlier runs, which lets
        // endToEnd feed one run's result to the next when it uses the same computation again.
        compute.m_formulas.clear();
        compute.m_formulas.append(rows);
        if (compute.Compute() != 0)
            return {QStringLiteral("no run")};
        // The first two lines are the header "debug information..." and a blank line, which
        // endToEnd checks in full. A failed run gives the single entry "no run", so any comparison
        // with a real trace fails visibly.
        return Lines(CurveFormulaList::TracePath()).mid(2);
    }

    // The lines a row of the instantaneous value type writes up to the
    // load of its library.
    QStringList LoadLines(const QString& library, const QString& path)
    {
        // Ends just before the line that reports success or failure, because that line and what
        // follows are what the tests differ in. The algorithm name in it is fixed, so callers have
        // to name theirs "Scale".
        return {QStringLiteral("found formula<Scale>"),
                QStringLiteral("not calculate effiective or hormonic"),
                QStringLiteral("execute command<LOADPLUGIN(%1)>").arg(library),
                QStringLiteral("parse command succeed<LOADPLUGIN> <%1> <>").arg(library),
                QStringLiteral("load library<%1>").arg(path)};
    }

    // The program folder the traces name: the working folder stands for it
    // unless a test says otherwise.
    QString Dir() const { return CurveProgramFolder(); }

private slots:
    // Runs before every data row as well as every plain test, so each starts with empty folders.
    // The language is set after the environment is rebuilt, on the instance that the rebuild
    // leaves behind. Language 2 reads the folder "english", which is where most tests write.
    void init()
    {
        m_dir = std::make_unique<QuillTest::WorkDir>();
        m_work = m_dir->filePath(QStringLiteral("work"));
        QVERIFY(QDir().mkpath(m_work));
        QVERIFY(QDir::setCurrent(m_work));
        SetCurveProgramFolder(m_work);
        QuillTest::rebuildEnvironment();
        CWaveToolEnv::GetInstance()->m_language = 2;
        QuillTest::seam().clear();
    }

    // QtTest also calls this after a test that failed or was skipped, so the program folder never
    // carries over into the next test. It is reset before the folder it names is removed.
    void cleanup()
    {
        QuillTest::seam().clear();
        SetCurveProgramFolder(QString());
        m_dir.reset();
    }

    // ---- command lines ----

    void parseCommand_data()
    {
        // For a line that does not parse, the three text columns are empty: the outputs are
        // cleared, not left as they were.
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("no arguments") << "CALCULATE()" << true << "CALCULATE" << "" << "";
        QTest::newRow("one argument") << "SETPARAM(Mode)" << true << "SETPARAM" << "Mode" << "";
        // Only the first comma separates arguments. Whatever follows belongs to the second
        // argument, further commas and blanks included.
        QTest::newRow("further commas") << "SETPARAM(a,b,c)" << true << "SETPARAM" << "a" << "b,c";
        QTest::newRow("blank kept") << "SETPARAM(Name, x)" << true << "SETPARAM" << "Name" << " x";
        QTest::newRow("word upper-cased") << "loadplugin(ratio)" << true << "LOADPLUGIN" << "ratio"
                                          << "";
        // Blanks are removed around the whole line but not in front of the bracket, so the command
        // becomes "LOADPLUGIN " with its blank and later matches no keyword.
        QTest::newRow("line trimmed, word not") << "  LOADPLUGIN (x) " << true << "LOADPLUGIN "
                                                << "x" << "";
        QTest::newRow("no brackets") << "GETWAVE" << false << "" << "" << "";
        QTest::newRow("no closing bracket") << "GETWAVE(" << false << "" << "" << "";
        // Both brackets are present, so the line parses although they stand in the wrong order.
        // The command is what precedes the opening bracket, in upper case, and there is nothing
        // between the brackets to use as arguments.
        QTest::newRow("closing bracket first") << "A)x(" << true << "A)X" << "" << "";
    }

    void parseCommand()
    {
        QFETCH(QString, line);
        // The outputs start with a value that no row expects. An output that ParseCommand left
        // untouched would therefore show up as "old".
        QString command = QStringLiteral("old");
        QString first = QStringLiteral("old");
        QString second = QStringLiteral("old");
        QTEST(CurveFormula::ParseCommand(line, command, first, second), "parsed");
        QTEST(command, "command");
        QTEST(first, "first");
        QTEST(second, "second");
    }

    // Neither an unknown command nor a line that fails to parse ends the row. Both lines are
    // traced and the row still reaches its closing "unload library" line, with an empty path
    // because nothing was loaded. A failed LOADPLUGIN behaves differently: it breaks the row off.
    void parsedKeywords()
    {
        // "LOADPLUGIN (x)" matches no keyword: only the two trace lines.
        Write(QStringLiteral("english/CurveAlgorithm.set"),
              Algorithm(QStringLiteral("Scale"),
                        {QStringLiteral("LOADPLUGIN (x)"), QStringLiteral("GETWAVE")}));
        CFormulaCompute compute;
        QCOMPARE(Run(compute, {Row(QStringLiteral("S"), QStringLiteral("Scale"), Instantaneous())}),
                 (QStringList{"found formula<Scale>", "not calculate effiective or hormonic",
                              "execute command<LOADPLUGIN (x)>",
                              "parse command succeed<LOADPLUGIN > <x> <>",
                              "execute command<GETWAVE>", "parse command error<GETWAVE>",
                              "unload library<>"}));
    }

    // ---- the library list ----

    void findPluginLibrary_data()
    {
        // Language 0 reads the list in "chinese" and language 2 the one in "english"; language 1
        // has no list here. An empty expected path stands for "not found", whether the name or the
        // whole list is missing.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::newRow("no comma") << 2 << "ratio" << "ratio";
        QTest::newRow("path field") << 2 << "scale" << "english/plugins/libscale";
        QTest::newRow("first line wins") << 2 << "twice" << "first";
        QTest::newRow("untrimmed, case-sensitive") << 2 << "Scale" << "";
        QTest::newRow("not listed") << 2 << "none" << "";
        QTest::newRow("other folder") << 0 << "scale" << "chinese/libscale";
        QTest::newRow("no list") << 1 << "scale" << "";
    }

    void findPluginLibrary()
    {
        QFETCH(int, language);
        QFETCH(QString, name);
        // The list holds the edge cases on purpose: an entry without a comma, whose name serves as
        // its path, a blank line, a third field that is not part of the path, and one name twice.
        // The other list ends its line with CR LF, and the CR must not end up in the path.
        Write(QStringLiteral("english/allplugin.set"),
              "ratio\n\nscale,english/plugins/libscale,notes\ntwice,first\ntwice,second\n");
        Write(QStringLiteral("chinese/allplugin.set"), "scale,chinese/libscale\r\n");
        CWaveToolEnv::GetInstance()->m_language = language;
        QTEST(CurveFormula::FindPluginLibrary(name), "path");
    }

    // ---- loading ----

    void safeLoading_data()
    {
        // The listed column is the path for allplugin.set, optionally followed by "|" and a change
        // to make to the library file before the run.
        QTest::addColumn<QString>("listed");
        QTest::addColumn<bool>("loads");
        QTest::newRow("inside the language folder") << "english/plugins/libscale" << true;
        QTest::newRow("suffix written") << "english/plugins/libscale.so" << true;
        QTest::newRow("prefix added") << "english/plugins/scale" << true;
        QTest::newRow("out of the working directory") << "../libscale" << false;
        QTest::newRow("absolute") << "ABSOLUTE" << false;
        QTest::newRow("outside the language folder") << "plugins/libscale" << false;
        // The path starts with the name of the language folder but resolves to a place outside it.
        // Comparing the beginning of the text would let it through; only the resolved path shows
        // where it leads.
        QTest::newRow("through the folder and out") << "english/../plugins/libscale" << false;
        QTest::newRow("symlink leading out") << "english/link" << false;
        QTest::newRow("no file") << "english/none" << false;
        QTest::newRow("a folder") << "english/plugins" << false;
        // The file itself: writable by its owner alone, owned by the user
        // or root. A hard link is judged by the file it names.
        QTest::newRow("group may write") << "english/plugins/libscale|g+w" << false;
        QTest::newRow("others may write") << "english/plugins/libscale|o+w" << false;
        QTest::newRow("someone else's") << "english/plugins/libscale|chown" << false;
        QTest::newRow("hard link to someone else's") << "english/hard|chown" << false;
        // With no change made to the file, the same link loads. A hard link is thus not refused
        // for being a link; the previous row fails because of the owner alone.
        QTest::newRow("hard link to the user's own") << "english/hard" << true;
    }

    void safeLoading()
    {
        QFETCH(QString, listed);
        QFETCH(bool, loads);
        // The change is cut out before listed is shortened to the path. The other way round it
        // would already be lost. Without a "|" the change is empty.
        const QString change = listed.section(QLatin1Char('|'), 1);
        listed = listed.section(QLatin1Char('|'), 0, 0);
        // The same library inside the language folder, in the test's folder
        // above the working directory, and elsewhere in the working
        // directory; a link in the language folder to the outside copy.
        const QString inside = Install(QUILL_PLUGIN_SCALE, QStringLiteral("work/english/plugins/libscale.so"));
        const QString above = Install(QUILL_PLUGIN_SCALE, QStringLiteral("libscale.so"));
        const QString elsewhere = Install(QUILL_PLUGIN_SCALE, QStringLiteral("work/plugins/libscale.so"));
        // The link text is the absolute path of the copy above, so it resolves correctly from
        // inside the language folder. The file it leads to could be loaded in itself; only its
        // place is wrong.
        QVERIFY(QFile::link(above, WorkFile(QStringLiteral("english/link.so"))));
        // A hard link in the language folder to the copy above it.
        QVERIFY(::link(QFile::encodeName(above).constData(),
                       QFile::encodeName(WorkFile(QStringLiteral("english/hard.so"))).constData())
                == 0);
        // This is the file that is changed and later looked for. For the hard link it is the copy
        // above the working directory, because both names share one file and a new mode or owner
        // set through one is seen through the other.
        const QString target = listed == QLatin1String("english/hard") ? above : inside;
        if (change == QLatin1String("g+w") || change == QLatin1String("o+w")) {
            // setPermissions sets the complete mode. Adding one flag to the usual set makes that
            // single write permission the only difference from the library that loads.
            QVERIFY(QFile::setPermissions(target, kLibraryPermissions
                                                      | (change == QLatin1String("g+w")
                                                             ? QFileDevice::WriteGroup
                                                             : QFileDevice::WriteOther)));
        } else if (change == QLatin1String("chown")) {
            // Only root can give a file away.
            if (::geteuid() != 0)
                QSKIP("giving a file to another user needs root");
            QVERIFY(::chown(QFile::encodeName(target).constData(), 65534, 65534) == 0);
        }
        // The full path is known only at run time, so the data row holds a marker. It is replaced
        // by the path of the very file that loads when listed relative to the program folder,
        // which leaves the absolute form as the only reason for refusal.
        if (listed == QLatin1String("ABSOLUTE"))
            listed = WorkFile(QStringLiteral("english/plugins/libscale"));
        Write(QStringLiteral("english/allplugin.set"), ("scale," + listed + ",x\n").toUtf8());
        Write(QStringLiteral("english/CurveAlgorithm.set"),
              Algorithm(QStringLiteral("Scale"),
                        {QStringLiteral("LOADPLUGIN(scale)"), QStringLiteral("CALCULATE()")}));
        CFormulaCompute compute;
        const QStringList trace =
            Run(compute, {Row(QStringLiteral("S"), QStringLiteral("Scale"), Instantaneous())});

        QStringList expected = LoadLines(QStringLiteral("scale"), listed);
        // The trace joins the program folder and the path as listed, without the prefix or suffix
        // that the loader adds, and does so even for an absolute path.
        const QString full = Dir() + QLatin1Char('/') + listed;
        if (loads) {
            expected << full + "Loading Succeed!" << "execute command<CALCULATE()>"
                     << "parse command succeed<CALCULATE> <> <>"
                     << "unload library<" + listed + ">";
        } else {
            // Here the message has a blank before it, unlike the one for success. After "load
            // library break!" the row ends: CALCULATE is not reached and no "unload library" line
            // follows.
            expected << full + " Loading Failed!" << "load library break!";
        }
        QCOMPARE(trace, expected);
        // Only the library the list names, inside the folder, is ever
        // loaded, and nothing stays alive.
        QCOMPARE(IsLoaded(target), loads);
        // For the hard link the two are the same file, which is loaded in the good case. The
        // dynamic loader recognises a library by the file behind the name, so looking for "above"
        // finds one that was loaded as hard.so.
        if (target != above)
            QVERIFY(!IsLoaded(above));
        QVERIFY(!IsLoaded(elsewhere));
        QCOMPARE(LiveObjects(target), 0);
    }

    void brokenLibraries_data()
    {
        // The libraries can be opened, so each trace shows "Loading Succeed!" first and the
        // failure only afterwards, while the entries and the object are being fetched.
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("message");
        QTest::newRow("no CreatePlugin") << "nocreate" << "Error CreatePlugin !";
        QTest::newRow("no DestroyPlugin") << "nodestroy" << "Error DestroyPlugin!";
        QTest::newRow("no object") << "null" << "Error, No Plugin Loaded!";
    }

    void brokenLibraries()
    {
        QFETCH(QString, variant);
        QFETCH(QString, message);
        // Any variant other than the first two falls through to the library whose CreatePlugin
        // gives no object, so a new data row needs a branch of its own here.
        const char* built = variant == QLatin1String("nocreate") ? QUILL_PLUGIN_SCALE_NOCREATE
                            : variant == QLatin1String("nodestroy") ? QUILL_PLUGIN_SCALE_NODESTROY
                                                                    : QUILL_PLUGIN_SCALE_NULL;
        const QString path = QStringLiteral("english/plugins/libscale_") + variant;
        const QString file = Install(built, QStringLiteral("work/") + path + QStringLiteral(".so"));
        Write(QStringLiteral("english/allplugin.set"), ("scale," + path + "\n").toUtf8());
        Write(QStringLiteral("english/CurveAlgorithm.set"),
              Algorithm(QStringLiteral("Scale"),
                        {QStringLiteral("LOADPLUGIN(scale)"), QStringLiteral("CALCULATE()")}));
        CFormulaCompute compute;
        const QString full = Dir() + QLatin1Char('/') + path;
        QCOMPARE(Run(compute, {Row(QStringLiteral("S"), QStringLiteral("Scale"), Instantaneous())}),
                 LoadLines(QStringLiteral("scale"), path)
                     << full + "Loading Succeed!" << full + message << "load library break!");
        // This matters most for the library without DestroyPlugin: an object created there could
        // not be destroyed again, so both entries have to be present before one is created.
        QCOMPARE(LiveObjects(file), 0);
    }

    // A name that is not in the list gives an empty path. The row breaks off without a "Loading
    // Failed!" line, since there was no file to try.
    void unlistedLibraryBreaksTheRow()
    {
        Write(QStringLiteral("english/CurveAlgorithm.set"),
              Algorithm(QStringLiteral("Scale"),
                        {QStringLiteral("LOADPLUGIN(none)"), QStringLiteral("CALCULATE()")}));
        CFormulaCompute compute;
        QCOMPARE(Run(compute, {Row(QStringLiteral("S"), QStringLiteral("Scale"), Instantaneous())}),
                 LoadLines(QStringLiteral("none"), QString()) << "load library break!");
    }

    // ---- what an object is given ----

    void setVarParam_data()
    {
        // An empty expected value means that the field is refused: SetVarParam returns false,
        // writes no trace and leaves the object alone.
        QTest::addColumn<QString>("valueType");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        const QString instant = Instantaneous();
        const QString second = QStringLiteral("2-nd harmonic effective");
        QTest::newRow("name") << instant << "NAME" << "S";
        QTest::newRow("unit, any case") << instant << "unit" << "kV";
        QTest::newRow("colour") << instant << "Color" << "10,20,255";
        QTest::newRow("channel as it is") << instant << "C1" << "Ua";
        QTest::newRow("derived channel") << second << "C1" << "Ua_V2";
        QTest::newRow("basic harmonic") << "basic harmonic effective" << "C6" << "Ub_V1";
        // C2 is blank in the row, yet the suffix is still added, so the object is given "_V1". A
        // blank input is not the same as a refused field.
        QTest::newRow("empty input") << "basic harmonic effective" << "C2" << "_V1";
        // Value types are compared with regard to case. The capital B matches none of the known
        // types, and the row gets harmonic number 0 instead of 1.
        QTest::newRow("unknown value type") << "Basic harmonic effective" << "C1" << "Ua_V0";
        QTest::newRow("real, six decimals") << instant << "K1" << "0.500000";
        QTest::newRow("negative real") << instant << "K3" << "-1234.125000";
        QTest::newRow("integer") << instant << "N1" << "-7";
        // The fields end at C6, K3 and N1. This row and the next two ask for the first number
        // beyond each end.
        QTest::newRow("no such field") << instant << "C7" << "";
        QTest::newRow("K4") << instant << "K4" << "";
        QTest::newRow("N2") << instant << "N2" << "";
    }

    void setVarParam()
    {
        QFETCH(QString, valueType);
        QFETCH(QString, field);
        QFETCH(QString, value);
        // Building a CFormulaCompute makes it the current computation, which the row's operations
        // need. It looks unused here, but without it SetParam would refuse to work.
        CFormulaCompute compute;
        CurveFormula row;
        row.m_curveName = QStringLiteral("S");
        row.m_unit = QStringLiteral("kV");
        row.m_color = QColor(10, 20, 255);
        row.m_valueType = valueType;
        // Field numbers start at 1 and the arrays at 0: C1 is index 0, C6 index 5, K3 index 2 and
        // N1 index 0. The filled entries are the ones that the data rows ask for, and C2 stays
        // blank on purpose.
        row.m_curveParams[0] = QStringLiteral("Ua");
        row.m_curveParams[5] = QStringLiteral("Ub");
        row.m_realParams[0] = 0.5;
        row.m_realParams[2] = -1234.125;
        row.m_intParams[0] = -7;
        RecordingObject object;
        TraceCapture trace;
        const bool passed = row.SetVarParam(&object, QStringLiteral("P"), field);
        QCOMPARE(passed, !value.isEmpty());
        if (value.isEmpty()) {
            QVERIFY(object.lists.isEmpty());
            QCOMPARE(trace.text(), QString());
            return;
        }
        QCOMPARE(trace.text(), QStringLiteral("setParam Name=<P> Value=<%1> \n").arg(value));
        // One list of one group, made as the curve computation makes its
        // own lists, holding the single item.
        QCOMPARE(object.lists.size(), 1);
        const QList<ParamGroup>& list = object.lists.first();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().second, kOrg);
        QCOMPARE(list.first().items.size(), 1);
        QCOMPARE(list.first().items.first().key, QStringLiteral("P"));
        QCOMPARE(list.first().items.first().value, value);
    }

    // First runs every operation without a current computation, then without an object. In both
    // cases they must give up quietly: false where there is a result, no trace and no call on the
    // object.
    void operationsNeedAnObjectAndACurrentComputation()
    {
        CurveFormula row;
        row.m_curveName = QStringLiteral("S");
        RecordingObject object;
        TraceCapture trace;
        // No current computation.
        QVERIFY(!CFormulaCompute::current);
        QVERIFY(!row.SetParam(&object, QStringLiteral("a"), QStringLiteral("b")));
        QVERIFY(!row.GetWave(&object));
        row.PreCalcHarmonic(QStringLiteral("Ua"), QStringLiteral("2-nd harmonic effective"));
        row.Execute();
        QCOMPARE(trace.text(), QString());
        QVERIFY(object.lists.isEmpty());
        // No object.
        CFormulaCompute compute;
        QVERIFY(!row.SetParam(nullptr, QStringLiteral("a"), QStringLiteral("b")));
        QVERIFY(!row.SetVarParam(nullptr, QStringLiteral("a"), QStringLiteral("NAME")));
        QVERIFY(!row.Calculate(nullptr));
        QVERIFY(!row.GetWave(nullptr));
        QCOMPARE(trace.text(), QString());
        // The counterpart to the refusals: with both an object and a current computation,
        // Calculate goes through and calls Compute exactly once.
        QVERIFY(row.Calculate(&object));
        QCOMPARE(object.computed, 1);
    }

    void getWave()
    {
        CFormulaCompute compute;
        // The name S occurs twice, with another channel between, to show that the search does not
        // stop at the first match and that channels of other names stay as they are.
        compute.m_record.m_analogs = {Channel(QStringLiteral("S"), {9, 9}),
                                      Channel(QStringLiteral("Ua"), {5, 5}),
                                      Channel(QStringLiteral("S"), {8, 8})};
        compute.m_record.m_analogCount = 3;
        compute.m_record.m_totalChannels = 3;
        CurveFormula row;
        row.m_curveName = QStringLiteral("S");
        row.m_unit = QStringLiteral("kV");
        RecordingObject object;
        // Two outputs are called S and differ in samples and factor, so the checks can tell which
        // one was taken. X comes first, which shows that the choice is by name and not by
        // position.
        object.output = {Channel(QStringLiteral("X"), {7}), Channel(QStringLiteral("S"), {1, 2}, 0.5),
                         Channel(QStringLiteral("S"), {3})};
        // Every channel of the curve's name takes the first output of that
        // name, with the row's unit.
        QVERIFY(row.GetWave(&object));
        QCOMPARE(compute.m_record.m_analogs.size(), 3);
        for (int i : {0, 2}) {
            const CAnaChannel& s = compute.m_record.m_analogs.at(i);
            QCOMPARE(s.m_raw, (QVector<int>{1, 2}));
            QCOMPARE(s.m_a, 0.5);
            // The unit is the row's, not that of the output channel. Samples and factor come from
            // the output.
            QCOMPARE(s.m_unit, QStringLiteral("kV"));
        }
        QCOMPARE(compute.m_record.m_analogs.at(1).m_raw, (QVector<int>{5, 5}));
        // A new name is appended, and counted.
        row.m_curveName = QStringLiteral("X");
        QVERIFY(row.GetWave(&object));
        QCOMPARE(compute.m_record.m_analogs.size(), 4);
        QCOMPARE(compute.m_record.m_analogs.last().m_raw, QVector<int>{7});
        QCOMPARE(compute.m_record.m_analogCount, 4);
        QCOMPARE(compute.m_record.m_totalChannels, 4);
        // No output of the name: no change.
        row.m_curveName = QStringLiteral("Y");
        // Finding no output of that name is not an error: the call still returns true, and neither
        // the list nor its counters change.
        QVERIFY(row.GetWave(&object));
        QCOMPARE(compute.m_record.m_analogs.size(), 4);
    }

    // ---- whole runs with the stand-ins ----

    void endToEnd()
    {
        const QString scale = Install(QUILL_PLUGIN_SCALE, QStringLiteral("work/english/plugins/libscale.so"));
        // The harmonic library lies in the program folder itself, not in a language folder, and is
        // not listed in allplugin.set. It is found by its fixed name, unlike the algorithm
        // libraries.
        const QString harmonic = Install(QUILL_PLUGIN_HARMONICCOMPUTE, QStringLiteral("work/libHarmonicCompute.so"));
        Write(QStringLiteral("english/allplugin.set"), "scale,english/plugins/libscale\n");
        Write(QStringLiteral("english/CurveAlgorithm.set"),
              Algorithm(QStringLiteral("Scale"),
                        {"LOADPLUGIN(scale)", "SETVARPARAM(Name,NAME)", "SETVARPARAM(Input,C1)",
                         "SETVARPARAM(Factor,K1)", "CALCULATE()", "GETWAVE()"}));
        CFormulaCompute compute;
        FillSineRecord(compute.m_record);
        CurveFormula s = Row(QStringLiteral("S"), QStringLiteral("Scale"),
                             QStringLiteral("2-nd harmonic effective"), QStringLiteral("Ua"), 2.0);
        s.m_unit = QStringLiteral("kV");
        const CurveFormula t =
            Row(QStringLiteral("T"), QStringLiteral("Scale"), Instantaneous(), QStringLiteral("S"), 0.5);
        QFile::remove(CurveFormulaList::TracePath());
        compute.m_formulas = CurveFormulaList();
        compute.m_formulas.append(s);
        QCOMPARE(compute.Compute(), 0);
        const QString dir = Dir();
        // The pre-calculation stands before the first command. It has to, because
        // SETVARPARAM(Input,C1) passes the name "Ua_V2", and that channel must be in the record by
        // the time CALCULATE runs.
        QCOMPARE(Lines(CurveFormulaList::TracePath()),
                 (QStringList{"debug information...", "", "found formula<Scale>",
                              "Pre-Calc<Ua> of 2-nd harmonic effective",
                              dir + "/HarmonicComputeLoading Succeed!",
                              "execute command<LOADPLUGIN(scale)>",
                              "parse command succeed<LOADPLUGIN> <scale> <>",
                              "load library<english/plugins/libscale>",
                              dir + "/english/plugins/libscaleLoading Succeed!",
                              "execute command<SETVARPARAM(Name,NAME)>",
                              "parse command succeed<SETVARPARAM> <Name> <NAME>",
                              "setParam Name=<Name> Value=<S> ",
                              "execute command<SETVARPARAM(Input,C1)>",
                              "parse command succeed<SETVARPARAM> <Input> <C1>",
                              "setParam Name=<Input> Value=<Ua_V2> ",
                              "execute command<SETVARPARAM(Factor,K1)>",
                              "parse command succeed<SETVARPARAM> <Factor> <K1>",
                              "setParam Name=<Factor> Value=<2.000000> ",
                              "execute command<CALCULATE()>",
                              "parse command succeed<CALCULATE> <> <>",
                              "execute command<GETWAVE()>",
                              "parse command succeed<GETWAVE> <> <>",
                              "unload library<english/plugins/libscale>"}));
        // Ua_V2: the effective value of the peak 400, in Ua's raw scale and
        // with Ua's factor; S: twice that, with the row's unit.
        const CComtradeFile& record = compute.m_record;
        // The input Ua, the derived Ua_V2 and the result S: derived channels stay in the record
        // after the row is finished.
        QCOMPARE(record.m_analogs.size(), 3);
        const CAnaChannel* v2 = Find(record, QStringLiteral("Ua_V2"));
        QVERIFY(AllSamplesAre(v2, Effective(400)));
        QCOMPARE(Effective(400), 283);
        QCOMPARE(v2->m_a, 0.01);
        QCOMPARE(v2->m_raw.size(), 240);
        const CAnaChannel* sCurve = Find(record, QStringLiteral("S"));
        // 2 x 283 = 566. The factor is applied to the derived effective value, not to the samples
        // of Ua.
        QVERIFY(AllSamplesAre(sCurve, 2 * Effective(400)));
        QCOMPARE(sCurve->m_unit, QStringLiteral("kV"));
        QCOMPARE(record.m_analogCount, 3);
        QCOMPARE(record.m_totalChannels, 3);
        QCOMPARE(LiveObjects(scale), 0);
        QCOMPARE(LiveObjects(harmonic), 0);

        // A later row takes the earlier row's curve, as it is.
        QStringList trace = Run(compute, {t});
        QVERIFY(trace.contains(QStringLiteral("not calculate effiective or hormonic")));
        QVERIFY(trace.contains(QStringLiteral("setParam Name=<Input> Value=<S> ")));
        QVERIFY(AllSamplesAre(Find(record, QStringLiteral("T")), Effective(400)));

        // Two channels S: both replaced. The table once more: a second
        // Ua_V2, S replaced again.
        compute.m_record.m_analogs.append(Channel(QStringLiteral("S"), {1}));
        compute.m_record.m_analogCount = compute.m_record.m_totalChannels = 5;
        trace = Run(compute, {s, t});
        QCOMPARE(CountNamed(record, QStringLiteral("Ua_V2")), 2);
        QCOMPARE(CountNamed(record, QStringLiteral("S")), 2);
        QCOMPARE(CountNamed(record, QStringLiteral("T")), 1);
        QVERIFY(AllSamplesAre(Find(record, QStringLiteral("Ua_V2"), 1), Effective(400)));
        QVERIFY(AllSamplesAre(Find(record, QStringLiteral("S"), 1), 2 * Effective(400)));
        // The run adds one channel to the five, the second Ua_V2. Both S and the one T were
        // replaced in place.
        QCOMPARE(record.m_analogs.size(), 6);
        QCOMPARE(record.m_analogCount, 6);
        QCOMPARE(LiveObjects(scale), 0);
        QCOMPARE(LiveObjects(harmonic), 0);
    }

    // The "scale" library gives K times the input's values a r + b, not
    // K times its raw numbers, and nothing limits the result to the
    // input's raw range. Expected values: K (a r + b) of the input's own
    // samples, to half an output step.
    void scaleGivesFactorTimesValue_data()
    {
        QTest::addColumn<double>("k");
        QTest::addColumn<double>("b");
        QTest::addColumn<int>("max"); // the input's highest valid raw sample
        // Unchanged case: b = 0, full range; the output keeps a = 0.01.
        QTest::newRow("K 2, b 0") << 2.0 << 0.0 << 32767;
        // Raw times K would read K (v - b) + b: 2 x 10 V off for b = 10.
        QTest::newRow("K 2, b 10") << 2.0 << 10.0 << 32767;
        // Input limited to its peak 14 V (raw 1400): 2.5 times it is 35 V,
        // beyond any raw sample the input's range and step allow.
        QTest::newRow("K 2.5, narrow range") << 2.5 << 0.0 << 1400;
        QTest::newRow("K 40, b -3") << 40.0 << -3.0 << 32767;
    }
    void scaleGivesFactorTimesValue()
    {
        QFETCH(double, k);
        QFETCH(double, b);
        QFETCH(int, max);
        InstallScaleAlgorithm();
        CFormulaCompute compute;
        FillSineRecord(compute.m_record);
        // The limits and the offset must be set before the run, because the library works from the
        // channel as it then is.
        CAnaChannel& ua = compute.m_record.m_analogs[0];
        ua.m_b = b;
        ua.m_max = max;
        ua.m_min = -max;
        // A copy, not a reference: the run appends S to the same list, and a reference into the
        // list need not survive that.
        const CAnaChannel input = ua;
        Run(compute, {Row(QStringLiteral("S"), QStringLiteral("Scale"), Instantaneous(),
                          QStringLiteral("Ua"), k)});
        const CAnaChannel* curve = Find(compute.m_record, QStringLiteral("S"));
        QVERIFY(curve);
        QCOMPARE(curve->m_raw.size(), input.m_raw.size());
        // The output carries no offset of its own. The input's offset is worked into the samples,
        // so the curve's value is simply its factor times the raw number.
        QCOMPARE(curve->m_b, 0.0);
        double peak = 0.0;
        for (int i = 0; i < input.m_raw.size(); ++i) {
            // Sample 3 with K = 2 and b = 10: the raw value 1107 stands for 11.07 + 10 = 21.07, so
            // the curve must read 42.14. With K = 40 and b = -3 the same sample gives 40 x 8.07 =
            // 322.8.
            const double expected = k * (0.01 * input.m_raw.at(i) + b);
            double value = 0.0;
            curve->GetValue(i, 1, value);
            // The allowed error follows the output's own step, which may differ from the input's.
            // With a step of 0.01 it is 0.005; the small constant only covers floating point
            // error.
            QVERIFY2(std::fabs(value - expected) <= curve->m_a / 2 + 1e-9,
                     qPrintable(QString("%1: %2, not %3").arg(i).arg(value).arg(expected)));
            peak = std::max(peak, value);
        }
        // The input's peak, 1000 sin + 400 sin 2 at its largest, 13.89 V
        // (raw 1389, within even the narrow range), times K.
        double inputPeak = 0.0;
        for (int raw : input.m_raw)
            inputPeak = std::max(inputPeak, 0.01 * raw + b);
        // A result cut off at the input's limits would be caught here: in the narrow case the
        // input ends at 14 V, while K times the input peak lies well above that.
        QVERIFY(std::fabs(peak - k * inputPeak) <= curve->m_a);
    }

    // A row whose Unit field is blank: the curve is shown as the values the
    // algorithm gave it are, in the unit of its input. Ua is in kV (110 kV /
    // 100 V, primary values) and shown, as the reader leaves it, in V on the
    // secondary side; 3 x Ua reads three times what Ua reads there:
    // 3 x 0.01 raw kV x 100 / 110000 x 1000 V, not a thousandth of it.
    void curveWithoutUnitReadsAsItsInput()
    {
        InstallScaleAlgorithm();
        CFormulaCompute compute;
        FillSineRecord(compute.m_record);
        CAnaChannel& ua = compute.m_record.m_analogs[0];
        ua.m_fileUnit = QStringLiteral("kV");
        ua.m_unit = QStringLiteral("V");
        // These settings differ from what a bare channel has: the file's unit is kV on the primary
        // side and the display is V on the secondary side, with a ratio of 110000 / 100 = 1100.
        // The curve has to take all of this over from its input to read correctly.
        ua.m_ps = 1;
        ua.m_primary = 110000.0;
        ua.m_secondary = 100.0;
        const CAnaChannel input = ua;
        Run(compute, {Row(QStringLiteral("S"), QStringLiteral("Scale"), Instantaneous(),
                          QStringLiteral("Ua"), 3.0)});
        const CAnaChannel* curve = Find(compute.m_record, QStringLiteral("S"));
        QVERIFY(curve);
        QCOMPARE(curve->m_unit, QStringLiteral("V"));
        // None of these samples lies at a zero crossing: within the 24-sample cycle they are at
        // positions 3, 6, 4 and 8. The tolerance is relative, so a value near zero would make the
        // check nearly meaningless.
        for (int i : {3, 6, 100, 200}) {
            // Sample 6 has the raw value 1000: 3 x 10 kV = 30 kV primary, divided by 1100 is
            // 0.02727 kV, which reads as 27.27 V.
            const double expected = 3.0 * 0.01 * input.m_raw.at(i) * 100.0 / 110000.0 * 1000.0;
            double value = 0.0;
            curve->GetShowValue(i, 2, value);
            QVERIFY2(std::fabs(value - expected) <= 1e-6 * std::fabs(expected) + 1e-9,
                     qPrintable(QString("%1: %2, not %3").arg(i).arg(value).arg(expected)));
        }
    }

    void preCalculation()
    {
        const QString harmonic = Install(QUILL_PLUGIN_HARMONICCOMPUTE, QStringLiteral("work/libHarmonicCompute.so"));
        Write(QStringLiteral("english/CurveAlgorithm.set"),
              Algorithm(QStringLiteral("Scale"), {"SETVARPARAM(Input,C1)", "SETVARPARAM(Other,C3)"}));
        CFormulaCompute compute;
        FillSineRecord(compute.m_record);
        // An input named twice is derived twice; a missing one gives the
        // name but no channel; commands before any LOADPLUGIN do nothing.
        CurveFormula row = Row(QStringLiteral("S"), QStringLiteral("Scale"),
                               QStringLiteral("basic harmonic effective"), QStringLiteral("Ua"));
        row.m_curveParams[1] = QStringLiteral("Ua");
        row.m_curveParams[2] = QStringLiteral("Nope");
        const QString loaded = Dir() + QStringLiteral("/HarmonicComputeLoading Succeed!");
        // The harmonic library is loaded once per input, even for one that the record does not
        // hold. The inputs left blank (C4 to C6) are passed over without a trace line. No
        // "setParam" lines appear, because no LOADPLUGIN has provided an object.
        QCOMPARE(Run(compute, {row}),
                 (QStringList{"found formula<Scale>", "Pre-Calc<Ua> of basic harmonic effective",
                              loaded, "Pre-Calc<Ua> of basic harmonic effective", loaded,
                              "Pre-Calc<Nope> of basic harmonic effective", loaded,
                              "execute command<SETVARPARAM(Input,C1)>",
                              "parse command succeed<SETVARPARAM> <Input> <C1>",
                              "execute command<SETVARPARAM(Other,C3)>",
                              "parse command succeed<SETVARPARAM> <Other> <C3>",
                              "unload library<>"}));
        const CComtradeFile& record = compute.m_record;
        QCOMPARE(CountNamed(record, QStringLiteral("Ua_V1")), 2);
        QCOMPARE(CountNamed(record, QStringLiteral("Nope_V1")), 0);
        // Ua and twice Ua_V1. The missing input adds nothing, and repeated inputs are not merged.
        QCOMPARE(record.m_analogs.size(), 3);
        QCOMPARE(record.m_analogCount, 3);
        // Basic harmonic of Ua: peak 1000.
        QVERIFY(AllSamplesAre(Find(record, QStringLiteral("Ua_V1")), Effective(1000)));
        QCOMPARE(Find(record, QStringLiteral("Ua_V1"))->m_unit, QStringLiteral("V"));
        QCOMPARE(LiveObjects(harmonic), 0);
    }

    // A pre-calculated harmonic is a magnitude: it shows the RMS of the
    // component whatever offset b the input has. Ua's fundamental has the
    // peak 1000 raw steps of 0.01 V: 10 V peak, 7.07 V effective.
    void preCalculatedHarmonicHasNoOffset_data()
    {
        QTest::addColumn<double>("b");
        QTest::newRow("b 0") << 0.0;      // unchanged case
        QTest::newRow("b 44.6") << 44.6;  // would read 51.67 V
        QTest::newRow("b -5") << -5.0;
    }
    void preCalculatedHarmonicHasNoOffset()
    {
        QFETCH(double, b);
        Install(QUILL_PLUGIN_HARMONICCOMPUTE, QStringLiteral("work/libHarmonicCompute.so"));
        // No commands are needed: deriving the inputs belongs to the row itself and happens
        // whatever its algorithm contains.
        Write(QStringLiteral("english/CurveAlgorithm.set"), Algorithm(QStringLiteral("Scale"), {}));
        CFormulaCompute compute;
        FillSineRecord(compute.m_record);
        compute.m_record.m_analogs[0].m_b = b;
        Run(compute, {Row(QStringLiteral("S"), QStringLiteral("Scale"),
                          QStringLiteral("basic harmonic effective"), QStringLiteral("Ua"))});
        const CAnaChannel* v1 = Find(compute.m_record, QStringLiteral("Ua_V1"));
        QVERIFY(v1);
        QCOMPARE(v1->m_b, 0.0);
        double value = 0.0;
        // Every sample of a derived channel holds the same value, so one from the middle is
        // enough. The raw value is 707, which reads 7.07 and lies 0.001 from the exact 7.071,
        // inside the one-step tolerance.
        v1->GetValue(100, 1, value);
        QVERIFY2(std::fabs(value - 10.0 / std::sqrt(2.0)) <= 0.01, qPrintable(QString::number(value)));
    }

    void harmonicLibraryNameIsNotTranslated()
    {
        const QString harmonic = Install(QUILL_PLUGIN_HARMONICCOMPUTE, QStringLiteral("work/libHarmonicCompute.so"));
        // This copy gives the translated name something to find. Without it a translated name
        // would merely fail to load; with it the wrong library would be loaded, and IsLoaded would
        // show that.
        const QString other = Install(QUILL_PLUGIN_SCALE, QStringLiteral("work/libOther.so"));
        Write(QStringLiteral("english/CurveAlgorithm.set"), Algorithm(QStringLiteral("Scale"), {}));
        CFormulaCompute compute;
        FillSineRecord(compute.m_record);
        RenamingTranslator translator("HarmonicCompute", "Other");
        QCoreApplication::installTranslator(&translator);
        const QStringList trace = Run(compute, {Row(QStringLiteral("S"), QStringLiteral("Scale"),
                                                    QStringLiteral("2-nd harmonic effective"),
                                                    QStringLiteral("Ua"))});
        // Removed ahead of the checks, because a check that fails leaves the function at once.
        QCoreApplication::removeTranslator(&translator);
        QVERIFY(trace.contains(Dir() + QStringLiteral("/HarmonicComputeLoading Succeed!")));
        QVERIFY(IsLoaded(harmonic));
        QVERIFY(!IsLoaded(other));
        QVERIFY(AllSamplesAre(Find(compute.m_record, QStringLiteral("Ua_V2")), Effective(400)));
    }

    // A missing harmonic library does not break the row off, in contrast to a failed LOADPLUGIN.
    // The row runs on to its last line, and the derived channel is simply not there.
    void missingHarmonicLibrary()
    {
        Write(QStringLiteral("english/CurveAlgorithm.set"), Algorithm(QStringLiteral("Scale"), {}));
        CFormulaCompute compute;
        FillSineRecord(compute.m_record);
        QCOMPARE(Run(compute, {Row(QStringLiteral("S"), QStringLiteral("Scale"),
                                   QStringLiteral("3-rd harmonic effective"), QStringLiteral("Ua"))}),
                 (QStringList{"found formula<Scale>", "Pre-Calc<Ua> of 3-rd harmonic effective",
                              Dir() + "/HarmonicCompute Loading Failed!", "unload library<>"}));
        QCOMPARE(compute.m_record.m_analogs.size(), 1);
    }

    void secondLoadPluginServesTheLaterLines()
    {
        // Two files made from the same library, so that the loader treats them as two libraries
        // with separate object counters and the test can ask about each one.
        const QString first = Install(QUILL_PLUGIN_SCALE, QStringLiteral("work/english/one.so"));
        const QString second = Install(QUILL_PLUGIN_SCALE, QStringLiteral("work/english/two.so"));
        Write(QStringLiteral("english/allplugin.set"), "one,english/one\ntwo,english/two\n");
        // The parameters are given again after the second LOADPLUGIN because they belong to the
        // object, and the new one starts without them. The factors differ (2 and 3) so that the
        // result shows which object computed.
        Write(QStringLiteral("english/CurveAlgorithm.set"),
              Algorithm(QStringLiteral("Scale"),
                        {"LOADPLUGIN(one)", "SETPARAM(Name,Y)", "SETPARAM(Input,Ua)",
                         "SETPARAM(Factor,2)", "LOADPLUGIN(two)", "SETPARAM(Name,Y)",
                         "SETPARAM(Input,Ua)", "SETPARAM(Factor,3)", "CALCULATE()", "GETWAVE()"}));
        CFormulaCompute compute;
        compute.m_record.m_lineFreq = 50.0;
        compute.m_record.m_analogs = {Channel(QStringLiteral("Ua"), {1, -2, 5})};
        const QStringList trace =
            Run(compute, {Row(QStringLiteral("Y"), QStringLiteral("Scale"), Instantaneous())});
        // Only the last library is named in the closing line. That the first one's object is gone
        // as well shows only in the LiveObjects check below.
        QCOMPARE(trace.last(), QStringLiteral("unload library<english/two>"));
        // Three times Ua: the second library's object computed.
        const CAnaChannel* y = Find(compute.m_record, QStringLiteral("Y"));
        QVERIFY(y);
        // Factor 3 on {1, -2, 5}. The first object, with factor 2, would have given {2, -4, 10}.
        QCOMPARE(y->m_raw, (QVector<int>{3, -6, 15}));
        QCOMPARE(LiveObjects(first), 0);
        QCOMPARE(LiveObjects(second), 0);
    }

    void keywordsAndTraceWordsAreTranslated()
    {
        Install(QUILL_PLUGIN_SCALE, QStringLiteral("work/english/plugins/libscale.so"));
        Write(QStringLiteral("english/allplugin.set"), "scale,english/plugins/libscale\n");
        Write(QStringLiteral("english/CurveAlgorithm.set"),
              Algorithm(QStringLiteral("Scale"), {"{loadplugin}(scale)", "CALCULATE()"}));
        CFormulaCompute compute;
        // The expected lines show the effect: translated texts appear in braces. Keywords are
        // compared in translated form and in upper case, so "{loadplugin}" in the file is matched
        // as "{LOADPLUGIN}", while the messages about loading stay untranslated.
        BraceTranslator translator("QObject");
        QCoreApplication::installTranslator(&translator);
        const QStringList trace =
            Run(compute, {Row(QStringLiteral("S"), QStringLiteral("Scale"), QStringLiteral("x"),
                              QStringLiteral("Ua"))});
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(trace,
                 (QStringList{"{found formula}<Scale>", "{Pre-Calc}<Ua>{ of }x",
                              Dir() + "/HarmonicCompute Loading Failed!",
                              "{execute command}<{loadplugin}(scale)>",
                              "{parse command succeed}<{LOADPLUGIN}> <scale> <>",
                              "{load library}<english/plugins/libscale>",
                              Dir() + "/english/plugins/libscaleLoading Succeed!",
                              "{execute command}<CALCULATE()>",
                              "{parse command succeed}<CALCULATE> <> <>",
                              "{unload library}<english/plugins/libscale>"}));
    }

    void shippedFilesInTheBuildTree_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English interface, folder chinese") << 0;
        QTest::newRow("Chinese interface, folder cylier") << 1;
        QTest::newRow("language 2, folder english") << 2;
    }

    void shippedFilesInTheBuildTree()
    {
        // The files the build puts beside the program, each language
        // folder read under its interface's translation; the working folder
        // holds nothing of them.
        QFETCH(int, language);
        CWaveToolEnv::GetInstance()->m_language = language;
        // Takes the place of the folder set by init. It has to happen before the computation is
        // built, or the lists would be looked for in the empty working folder.
        SetCurveProgramFolder(QStringLiteral(QUILL_BUILD_DIR));
        QuillTest::TsTranslator chinese;
        if (language == 1) {
            QVERIFY(chinese.loadTs(QStringLiteral(QUILL_SOURCE_DIR "/src/images/comtrade_zh.ts")));
            QVERIFY(QCoreApplication::installTranslator(&chinese));
        }
        CFormulaCompute compute;
        FillSineRecord(compute.m_record);
        // The row is built after the translator is installed, because the value type is compared
        // as translated text. Index 2 is the second harmonic, hence the derived channel Ua_V2.
        const CurveFormula row = Row(QStringLiteral("S"), QStringLiteral("Scale"),
                                     CurveValueTypes().value(2), QStringLiteral("Ua"), 2.0);
        const QStringList trace = Run(compute, {row});
        // Done for every language; for the two without an installed translator the call merely
        // returns false.
        QCoreApplication::removeTranslator(&chinese);
        QVERIFY(QuillTest::seam().messages.isEmpty());
        QCOMPARE(compute.m_algorithms.size(), 1);
        QVERIFY(!compute.m_algorithms.first().m_displayName.isEmpty());
        QVERIFY2(AllSamplesAre(Find(compute.m_record, QStringLiteral("Ua_V2")), Effective(400)),
                 qPrintable(trace.join('\n')));
        QVERIFY(AllSamplesAre(Find(compute.m_record, QStringLiteral("S")), 2 * Effective(400)));
        const QString folder = CurveLanguageFolder();
        // LiveObjects also gives 0 for a library that was never loaded. It is the check of curve S
        // above that proves the library ran.
        QCOMPARE(LiveObjects(QStringLiteral(QUILL_BUILD_DIR "/") + folder
                             + QStringLiteral("/plugins/libscale.so")),
                 0);
    }

    void plantedLibrariesAreNotLoaded_data()
    {
        QTest::addColumn<bool>("programHasLists");
        QTest::newRow("program folder empty") << false;
        QTest::newRow("lists in the program folder, libraries planted") << true;
    }

    void plantedLibrariesAreNotLoaded()
    {
        // A complete set in the working folder, as someone could leave it
        // where the program is started or beside a record: lists, the
        // algorithm library and a harmonic library.
        QFETCH(bool, programHasLists);
        // These files have the right names, owner and mode, and the working directory still points
        // at them. The one thing wrong is that the program folder is a different one, so a lookup
        // relative to the working directory would succeed and fail the test.
        const QString scale = Install(QUILL_PLUGIN_SCALE, QStringLiteral("work/english/plugins/libscale.so"));
        const QString harmonic = Install(QUILL_PLUGIN_HARMONICCOMPUTE, QStringLiteral("work/libHarmonicCompute.so"));
        const QByteArray list = "scale,english/plugins/libscale\n";
        const QByteArray algorithms = Algorithm(
            QStringLiteral("Scale"), {"LOADPLUGIN(scale)", "SETVARPARAM(Name,NAME)",
                                      "SETVARPARAM(Input,C1)", "SETVARPARAM(Factor,K1)",
                                      "CALCULATE()", "GETWAVE()"});
        Write(QStringLiteral("english/allplugin.set"), list);
        Write(QStringLiteral("english/CurveAlgorithm.set"), algorithms);
        const QString program = m_dir->filePath(QStringLiteral("program"));
        QVERIFY(QDir().mkpath(program + QStringLiteral("/english")));
        if (programHasLists) {
            // Only the lists are copied, not the libraries. In this case the algorithm is known
            // and its commands start to run, but the listed path leads to no file under the
            // program folder.
            for (const auto& file : {std::make_pair("allplugin.set", list),
                                     std::make_pair("CurveAlgorithm.set", algorithms)}) {
                QFile out(program + QStringLiteral("/english/") + QLatin1String(file.first));
                QVERIFY(out.open(QIODevice::WriteOnly));
                out.write(file.second);
            }
        }
        // Must come before the computation is built, since the next check expects the algorithms
        // to have been read from this folder by then.
        SetCurveProgramFolder(program);
        CFormulaCompute compute;
        FillSineRecord(compute.m_record);
        QCOMPARE(compute.m_algorithms.size(), programHasLists ? 1 : 0);
        Run(compute, {Row(QStringLiteral("S"), QStringLiteral("Scale"),
                          QStringLiteral("2-nd harmonic effective"), QStringLiteral("Ua"), 2.0)});
        QVERIFY(!IsLoaded(scale));
        QVERIFY(!IsLoaded(harmonic));
        // Only Ua is left: neither a derived Ua_V2 nor a curve S was made.
        QCOMPARE(compute.m_record.m_analogs.size(), 1);
    }

    void libraryFileChecks()
    {
        // A regular file, the user's or root's, writable by its owner only.
        const QString file = Install(QUILL_PLUGIN_SCALE, QStringLiteral("work/libcheck.so"));
        QVERIFY(IsTrustedLibraryFile(file));
        QVERIFY(!IsTrustedLibraryFile(m_work));
        QVERIFY(!IsTrustedLibraryFile(WorkFile(QStringLiteral("none.so"))));
        QVERIFY(!IsTrustedLibraryFile(QString()));
        // Write permission for the group is enough for a refusal, even though the owner has none
        // here.
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                | QFileDevice::WriteGroup));
        QVERIFY(!IsTrustedLibraryFile(file));
        // The same path is accepted again once the mode is right, so the answer follows the
        // present state of the file. It also shows that the execute permission is not asked for.
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(IsTrustedLibraryFile(file));
        // A device, not a regular file: the path exists and can be opened, but that does not make
        // it acceptable.
        QVERIFY(!IsTrustedLibraryFile(QStringLiteral("/dev/null")));
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so its generated
// moc code has to be included after it. Without that include the program would not link.
QUILL_TEST_MAIN(TestCurveInterpreter)
#include "tst_curveinterpreter.moc"
