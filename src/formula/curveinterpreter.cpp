// The curve command interpreter: one row of a curve table run through the
// command lines of its algorithm, which drive an outside algorithm library.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QObject>
#include <QTextStream>

#include "cformulacompute.h"
#include "curvealgorithmlist.h"
#include "curvefileline.h"
#include "curveformula.h"
#include "formulachannels.h"
#include "segmentwalk.h"

namespace {

// One loaded library with the object it created. Release hands the object
// back to the library's own DestroyPlugin before the handle goes, so that
// nothing is left behind whichever way a run ends.
struct LoadedPlugin
{
    QLibrary* library = nullptr;
    CreatePluginFunction create = nullptr;
    DestroyPluginFunction destroy = nullptr;
    CPluginInterface* object = nullptr;

    LoadedPlugin() = default;
    LoadedPlugin(const LoadedPlugin&) = delete;
    LoadedPlugin& operator=(const LoadedPlugin&) = delete;
    ~LoadedPlugin() { Release(); }

    // Both entries and the object are there.
    bool Ready() const { return library && create && destroy && object; }

    void Release()
    {
        if (object && destroy)
            destroy(object);
        object = nullptr;
        // Deleting the handle leaves the library loaded: code of it may
        // still be referenced (Qt keeps loaded libraries until exit).
        delete library;
        library = nullptr;
        create = nullptr;
        destroy = nullptr;
    }
};


// The text before the first comma, and the text after it up to the second
// comma; without a comma the whole line is both.
void SplitLibraryLine(const QString& line, QString& name, QString& path)
{
    const int first = line.indexOf(QLatin1Char(','));
    if (first < 0) {
        name = line;
        path = line;
        return;
    }
    name = line.left(first);
    const int second = line.indexOf(QLatin1Char(','), first + 1);
    path = second < 0 ? line.mid(first + 1) : line.mid(first + 1, second - first - 1);
}

// The file a library path relative to the program folder stands for, as
// QLibrary would find it for the absolute name "<program folder>/<path>":
// the name as written, then with the platform's suffix, then with its
// prefix, then both (a prefix or suffix the name already has is not added
// again). Only a file whose canonical path lies inside the canonical allowed
// folder and that passes IsTrustedLibraryFile is taken: its canonical path,
// or empty.
QString ResolveLibraryFile(const QString& path, const QString& allowedFolder)
{
    const QString programFolder = CurveProgramFolder();
    if (path.isEmpty() || QDir::isAbsolutePath(path) || programFolder.isEmpty()
        || allowedFolder.isEmpty())
        return QString();
    const QString folder = QDir(allowedFolder).canonicalPath();
    if (folder.isEmpty())
        return QString();
    const QFileInfo written(programFolder + QLatin1Char('/') + path);
    const QString directory = written.path() + QLatin1Char('/');
    const QString name = written.fileName();
    const QString prefixes[] = {QString(), QStringLiteral("lib")};
    const QString suffixes[] = {QString(), QStringLiteral(".so")};
    for (const QString& prefix : prefixes) {
        if (!prefix.isEmpty() && name.startsWith(prefix))
            continue;
        for (const QString& suffix : suffixes) {
            if (!suffix.isEmpty() && name.endsWith(suffix))
                continue;
            const QFileInfo candidate(directory + prefix + name + suffix);
            if (!candidate.exists())
                continue;
            // The first file that exists decides: one leading elsewhere is
            // refused, not passed over for a later form.
            const QString canonical = candidate.canonicalFilePath();
            if (!candidate.isFile() || !canonical.startsWith(folder + QLatin1Char('/'))
                || !IsTrustedLibraryFile(canonical))
                return QString();
            return canonical;
        }
    }
    return QString();
}

bool IsInstantaneous(const QString& valueType)
{
    return valueType == CurveValueTypes().value(0);
}

QString HarmonicText(const char* text)
{
    // The keys and the method value as the harmonic computation reads them.
    return QCoreApplication::translate("CHarmonicCompute", text);
}

} // namespace

void CurveFormula::Execute()
{
    // A row whose algorithm is not in the list produces nothing.
    const CurveAlgorithm* algorithm = LookUpAlgorithm();
    if (!algorithm)
        return;
    // The library calls below must not see the list change under them.
    const QStringList lines = algorithm->m_execution;
    QTextStream& log = CurveLog();

    if (IsInstantaneous(m_valueType)) {
        log << "not calculate effiective or hormonic" << "\n";
    } else {
        for (const QString& input : m_curveParams) {
            if (input.isEmpty())
                continue;
            log << QObject::tr("Pre-Calc") << '<' << input << '>' << QObject::tr(" of ")
                << m_valueType << '\n';
            PreCalcHarmonic(input, m_valueType);
        }
    }

    const QString loadKeyword = QObject::tr("LOADPLUGIN");
    const QString setKeyword = QObject::tr("SETPARAM");
    const QString setVarKeyword = QObject::tr("SETVARPARAM");
    const QString calculateKeyword = QObject::tr("CALCULATE");
    const QString getWaveKeyword = QObject::tr("GETWAVE");
    LoadedPlugin plugin;
    QString libraryPath;
    for (const QString& line : lines) {
        log << QObject::tr("execute command") << '<' << line << ">\n";
        QString command;
        QString first;
        QString second;
        if (ParseCommand(line, command, first, second)) {
            log << QObject::tr("parse command succeed") << '<' << command << "> <" << first
                << "> <" << second << ">\n";
        } else {
            log << QObject::tr("parse command error") << '<' << line << ">\n";
        }

        if (command == loadKeyword) {
            libraryPath = FindPluginLibrary(first);
            log << QObject::tr("load library") << '<' << libraryPath << ">\n";
            // The object of an earlier line goes back to its own library.
            plugin.Release();
            if (!libraryPath.isEmpty()) {
                plugin.object = LoadPlugin(plugin.library, libraryPath, plugin.create,
                                           plugin.destroy, CurveProgramPath(CurveLanguageFolder()));
            }
            if (!plugin.Ready()) {
                log << "load library break!" << "\n";
                return;
            }
            plugin.object->SetWaveList(CFormulaCompute::current->m_record);
        } else if (command == setKeyword) {
            SetParam(plugin.object, first, second);
        } else if (command == setVarKeyword) {
            SetVarParam(plugin.object, first, second);
        } else if (command == calculateKeyword) {
            Calculate(plugin.object);
        } else if (command == getWaveKeyword) {
            GetWave(plugin.object);
        }
    }
    log << QObject::tr("unload library") << '<' << libraryPath << ">\n";
}

bool CurveFormula::ParseCommand(const QString& line, QString& command, QString& first,
                                QString& second)
{
    command.clear();
    first.clear();
    second.clear();
    const QString text = line.trimmed();
    const int open = text.indexOf(QLatin1Char('('));
    const int close = text.indexOf(QLatin1Char(')'));
    if (open < 0 || close < 0)
        return false;
    command = text.left(open).toUpper();
    // A ")" before the "(" encloses nothing.
    const QString inner = close > open ? text.mid(open + 1, close - open - 1) : QString();
    const int comma = inner.indexOf(QLatin1Char(','));
    if (comma < 0) {
        first = inner;
    } else {
        first = inner.left(comma);
        second = inner.mid(comma + 1);
    }
    return true;
}

QString CurveFormula::FindPluginLibrary(const QString& name)
{
    QStringList lines;
    const QString list = CurveProgramPath(CurveLanguageFolder() + QStringLiteral("/allplugin.set"));
    if (list.isEmpty() || !ReadCurveFileLines(list, lines))
        return QString();
    for (const QString& line : qAsConst(lines)) {
        if (line.isEmpty())
            continue;
        QString listed;
        QString path;
        SplitLibraryLine(line, listed, path);
        if (listed == name)
            return path;
    }
    return QString();
}

CPluginInterface* CurveFormula::LoadPlugin(QLibrary*& library, const QString& path,
                                           CreatePluginFunction& create,
                                           DestroyPluginFunction& destroy,
                                           const QString& allowedFolder)
{
    delete library;
    library = nullptr;
    create = nullptr;
    destroy = nullptr;
    QTextStream& log = CurveLog();
    const QString fullPath = CurveProgramFolder() + QLatin1Char('/') + path;

    const QString file = ResolveLibraryFile(path, allowedFolder);
    if (!file.isEmpty()) {
        library = new QLibrary(file);
        // Every symbol bound now: a library that needs what the program
        // lacks fails here instead of when its code is called.
        library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    }
    if (!library || !library->load()) {
        log << fullPath << " Loading Failed!\n";
        return nullptr;
    }
    log << fullPath << "Loading Succeed!\n";
    const auto createEntry =
        reinterpret_cast<CreatePluginFunction>(library->resolve("CreatePlugin"));
    const auto destroyEntry =
        reinterpret_cast<DestroyPluginFunction>(library->resolve("DestroyPlugin"));
    if (!createEntry) {
        log << fullPath << "Error CreatePlugin !\n";
        return nullptr;
    }
    if (!destroyEntry) {
        log << fullPath << "Error DestroyPlugin!\n";
        return nullptr;
    }
    CPluginInterface* object = nullptr;
    createEntry(&object);
    if (!object) {
        log << fullPath << "Error, No Plugin Loaded!\n";
        return nullptr;
    }
    create = createEntry;
    destroy = destroyEntry;
    return object;
}

bool CurveFormula::SetParam(CPluginInterface* object, const QString& name,
                            const QString& value) const
{
    CFormulaCompute* compute = CFormulaCompute::current;
    if (!object || !compute)
        return false;
    CurveLog() << "setParam Name=<" << name << "> Value=<" << value << "> \n";
    QList<ParamGroup> list;
    compute->SetParamValue(&list, name, value);
    object->SetParam(&list);
    return true;
}

bool CurveFormula::SetVarParam(CPluginInterface* object, const QString& name,
                               const QString& field) const
{
    if (!object)
        return false;
    const QString key = field.toUpper();
    const auto numbered = [&key](char letter, int count) {
        for (int n = 1; n <= count; ++n) {
            if (key == QLatin1Char(letter) + QString::number(n))
                return n;
        }
        return 0;
    };
    QString value;
    if (key == QLatin1String("NAME")) {
        value = m_curveName;
    } else if (key == QLatin1String("UNIT")) {
        value = m_unit;
    } else if (key == QLatin1String("COLOR")) {
        value = CurveColorText(m_color);
    } else if (int c = numbered('C', 6)) {
        value = m_curveParams[c - 1];
        if (!IsInstantaneous(m_valueType))
            value += QStringLiteral("_V") + QString::number(CurveHarmonicOrder(m_valueType));
    } else if (int k = numbered('K', 3)) {
        value = QString::number(m_realParams[k - 1], 'f', 6);
    } else if (numbered('N', 1)) {
        value = QString::number(m_intParams[0]);
    } else {
        return false;
    }
    return SetParam(object, name, value);
}

bool CurveFormula::Calculate(CPluginInterface* object) const
{
    if (!object)
        return false;
    object->Compute();
    return true;
}

bool CurveFormula::GetWave(CPluginInterface* object) const
{
    CFormulaCompute* compute = CFormulaCompute::current;
    if (!object || !compute)
        return false;
    CComtradeFile output;
    object->GetWaveList(&output);
    const CAnaChannel* found = FindAnalogExact(output, m_curveName);
    if (!found)
        return true;
    CAnaChannel curve = *found;
    // A row without a unit of its own keeps the unit the algorithm gave its
    // values: an empty label would also drop how the values are shown (a
    // kilovolt curve is shown in volts on the secondary side).
    if (!m_unit.trimmed().isEmpty())
        curve.m_unit = m_unit;
    CComtradeFile& record = compute->m_record;
    bool replaced = false;
    for (CAnaChannel& channel : record.m_analogs) {
        if (channel.m_name == m_curveName) {
            channel = curve;
            replaced = true;
        }
    }
    // A new channel counts, so that the record's counts keep matching its
    // channel lists.
    if (!replaced)
        FormulaChannels::AppendAnalog(record, curve);
    return true;
}

void CurveFormula::PreCalcHarmonic(const QString& input, const QString& valueType) const
{
    CFormulaCompute* compute = CFormulaCompute::current;
    if (!compute)
        return;
    const int order = CurveHarmonicOrder(valueType);
    const QString outputName = input + QStringLiteral("_V") + QString::number(order);
    LoadedPlugin plugin;
    plugin.object = LoadPlugin(plugin.library, HarmonicLibraryName(), plugin.create,
                               plugin.destroy, CurveProgramFolder());
    if (!plugin.Ready())
        return;

    CComtradeFile& record = compute->m_record;
    CComtradeFile source;
    QString unit;
    if (const CAnaChannel* channel = FindAnalogExact(record, input)) {
        // The unit the values are in, which the harmonics are in too.
        unit = channel->m_fileUnit;
        source.m_lineFreq = record.m_lineFreq;
        source.m_rateCount = record.m_sampleRates.isEmpty() ? 0 : record.m_rateCount;
        source.m_sampleRates = record.m_sampleRates;
        source.m_sampleCounts = record.m_sampleCounts;
        FormulaChannels::AppendAnalog(source, *channel);
    }
    plugin.object->SetWaveList(source);

    QList<ParamGroup> params;
    const auto set = [compute, &params](const char* key, const QString& value) {
        compute->SetParamValue(&params, HarmonicText(key), value);
    };
    set("Calculation Method", HarmonicText("Calculation of Single Harmonic"));
    set("Order of Harmonic", QString::number(order));
    set("Raw Wave Name", input);
    set("Output Wave Name", input);
    set("Output Wave Unit", unit);
    set("Output Raw Wave", QStringLiteral("false"));
    set("Output Harmonic Amplitude", QStringLiteral("true"));
    set("Output Harmonic Instantaneous Value", QStringLiteral("false"));
    plugin.object->SetParam(&params);
    plugin.object->Compute();

    CComtradeFile output;
    plugin.object->GetWaveList(&output);
    for (CAnaChannel& channel : output.m_analogs) {
        if (channel.m_name != outputName)
            continue;
        // The library gives peak amplitudes; the row works on effective
        // values, in the same raw scale. A magnitude has no offset, whatever
        // factors the library copied from its input.
        for (int& sample : channel.m_raw)
            sample = static_cast<int>(sample / 1.414213562373 + 0.5);
        channel.m_b = 0.0;
        FormulaChannels::AppendAnalog(record, channel);
        break;
    }
}

QString CurveFormula::HarmonicLibraryName()
{
    // A fixed file name: no translation may send the load elsewhere.
    return QStringLiteral("HarmonicCompute");
}
