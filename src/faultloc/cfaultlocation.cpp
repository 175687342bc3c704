/*
 * Locates faults on power lines in one of two ways. SetParam fills parallel per-line lists from an
 * attribute list, and SetWaveList then takes the record and either keeps those lists or rebuilds
 * them, judging by the first line name, so SetParam has to come first. Without a dialog, Compute
 * locates each line that has constants and GetParam hands the results back. ParamDialog sets
 * m_dialogRun, which silences both; the user's edits then go into the recorder configuration file,
 * and ShowResult runs an outside program on the record and shows what its result file says.
 */
#include "cfaultlocation.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <limits>
#include <utility>

#include "cuiseam.h"
#include "faultlocationfiles.h"
#include "computedialogs.h"
#include "faultlocationdialogs.h"
#include "lenientxml.h"
#include "lineendlocation.h"
#include "locationkernel.h"
#include "paramlist.h"
#include "recordsetnames.h"

namespace {

// Shared by all instances in the process. Empty means that LocatorProgram falls back to the
// program in the application's folder.
QString g_locatorProgram;
// Set while a locator runs, so that no second run starts meanwhile.
bool g_locatorRunning = false;

// The switching and two-terminal flags are kept as text, like the other per-line parameters, so
// their default is a word and not a bool.
const QString kFalse = QStringLiteral("false");

QString Fixed3(double value)
{
    return QString::number(value, 'f', 3);
}

QString InFolder(const QString& folder, const QString& name)
{
    // An empty folder yields the bare name, not a path from the root; "/rec/" and "/rec" both
    // yield "/rec/a.AUX" for "a.AUX".
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

} // namespace

// The starting fault type is the first entry of FaultTypeNames, so the dialog opens on a type that
// is in its list.
CFaultLocation::CFaultLocation()
    : m_faultType(tr("Phase A Earth Short Circuit")),
      m_faultTypeNames(FaultTypeNames())
{
}

QStringList CFaultLocation::FaultTypeNames()
{
    // The names are translated at the time of the call. The constructor stores the list, so an
    // object keeps the language it was created in.
    return {tr("Phase A Earth Short Circuit"), tr("Phase B Earth Short Circuit"),
            tr("Phase C Earth Short Circuit"), tr("Phase AB Short Circuit"),
            tr("Phase BC Short Circuit"),      tr("Phase CA Short Circuit"),
            tr("Phase AB Earth Short Circuit"), tr("Phase BC Earth Short Circuit"),
            tr("Phase CA Earth Short Circuit"), tr("Phase ABC Short Circuit")};
}

CFaultLocation::~CFaultLocation() = default;

// The caller owns the object and gives it back through ReleaseFaultLocation.
CPluginInterface* CreateFaultLocation()
{
    return new CFaultLocation;
}

void ReleaseFaultLocation(CPluginInterface* p)
{
    // Deleting through the interface pointer relies on a virtual destructor in CPluginInterface. A
    // null pointer does nothing here.
    delete p;
}

bool CreateFaultLocationPlugin(CPluginInterface** out)
{
    // The check comes before the allocation, so a null target creates no object that nobody could
    // release.
    if (!out)
        return false;
    *out = new CFaultLocation;
    return true;
}

bool DestroyFaultLocationPlugin(CPluginInterface* p)
{
    // Unlike ReleaseFaultLocation, a null pointer is reported to the caller as false.
    if (!p)
        return false;
    delete p;
    return true;
}

// ---- parameter lists ----

bool CFaultLocation::FindParamValue(const QList<ParamGroup>* list, const QString& key,
                                    QString& value) const
{
    // The leading :: selects the free function. Without it the name would resolve to this method,
    // which would call itself without end.
    return ::FindParamValue(list, key, value);
}

// Passes on the same title and organisation that GetParam gives to a group it creates, so both
// write under one group identity.
void CFaultLocation::StoreParamValue(QList<ParamGroup>* list, const QString& key,
                                     const QString& value) const
{
    ::StoreParamValue(list, key, value, tr("Fault Location"), tr(kParamOrganisation));
}

QList<QStringList*> CFaultLocation::ChosenChannelLists()
{
    // The order is a contract: quantities run Ia, Ib, Ic, Ua, Ub, Uc, with the local list at index
    // 2 * role and the opposite one right after it. Ub is role 4, hence indices 8 and 9.
    return {&m_localIa, &m_oppositeIa, &m_localIb, &m_oppositeIb, &m_localIc, &m_oppositeIc,
            &m_localUa, &m_oppositeUa, &m_localUb, &m_oppositeUb, &m_localUc, &m_oppositeUc};
}

QList<QStringList*> CFaultLocation::DefaultChannelLists()
{
    // Must keep the order of ChosenChannelLists, because ChooseDefaultChannels copies by position
    // and AppendComponentChannels works out the index from the role.
    return {&m_defaultLocalIa, &m_defaultOppositeIa, &m_defaultLocalIb, &m_defaultOppositeIb,
            &m_defaultLocalIc, &m_defaultOppositeIc, &m_defaultLocalUa, &m_defaultOppositeUa,
            &m_defaultLocalUb, &m_defaultOppositeUb, &m_defaultLocalUc, &m_defaultOppositeUc};
}

QList<QStringList*> CFaultLocation::LineParameterLists()
{
    // These are the text lists that ClearLineParameters empties. Line names and channel lists are
    // left out because the SetWaveList helpers treat them separately.
    return {&m_lineLength,        &m_r1,           &m_x1,
            &m_r0,                &m_x0,           &m_twoTerminal,
            &m_localSwitching,    &m_oppositeSwitching, &m_localShiftAngle,
            &m_oppositeShiftAngle, &m_startCurrent, &m_compFactor,
            &m_lineFaultTypes};
}

int CFaultLocation::SetParam(QList<ParamGroup>* list)
{
    // The clearing comes before the null check, so a null list leaves no line names or channels of
    // an earlier call behind.
    for (QStringList* field :
         {&m_lineNames, &m_localChannels, &m_oppositeChannels, &m_twoTerminal, &m_localSwitching,
          &m_oppositeSwitching, &m_localShiftAngle, &m_oppositeShiftAngle, &m_startCurrent, &m_x1,
          &m_r1, &m_x0, &m_r0, &m_lineLength, &m_compFactor})
        field->clear();
    m_impedanceResults.clear();
    m_locationResults.clear();
    for (QStringList* field : ChosenChannelLists())
        field->clear();
    if (!list)
        return 0;

    // The text keys and the lists their values are appended to.
    const QString local = tr("Local Side");
    const QString opposite = tr("Opposite Side");
    // The keys are translated, so an attribute list is understood only in the language it was
    // written in. Untranslated, the key for the local phase A current reads "Local SideIa",
    // without a space before the role.
    const QList<std::pair<QString, QStringList*>> textKeys{
        {tr("Line"), &m_lineNames},
        {tr("Two-terminal Fault Location"), &m_twoTerminal},
        {QStringLiteral("%1Ia").arg(local), &m_localIa},
        {QStringLiteral("%1Ib").arg(local), &m_localIb},
        {QStringLiteral("%1Ic").arg(local), &m_localIc},
        {QStringLiteral("%1Ua").arg(local), &m_localUa},
        {QStringLiteral("%1Ub").arg(local), &m_localUb},
        {QStringLiteral("%1Uc").arg(local), &m_localUc},
        {QStringLiteral("%1Ia").arg(opposite), &m_oppositeIa},
        {QStringLiteral("%1Ib").arg(opposite), &m_oppositeIb},
        {QStringLiteral("%1Ic").arg(opposite), &m_oppositeIc},
        {QStringLiteral("%1Ua").arg(opposite), &m_oppositeUa},
        {QStringLiteral("%1Ub").arg(opposite), &m_oppositeUb},
        {QStringLiteral("%1Uc").arg(opposite), &m_oppositeUc},
        {tr("Local Side Non-Zero Current-Switching"), &m_localSwitching},
        {tr("Local Side Current Phase-Shifting Angle"), &m_localShiftAngle},
        {tr("Opposite Side Non-Zero Current-Switching"), &m_oppositeSwitching},
        {tr("Opposite Side Current Phase-Shifting Angle"), &m_oppositeShiftAngle},
        {tr("Fault Type"), &m_lineFaultTypes},
        {tr("Starting Current"), &m_startCurrent},
        {tr("Positive Sequence Line Reactance"), &m_x1},
        {tr("Positive Sequence Line Resistance"), &m_r1},
        {tr("Zero Sequence Line Reactance"), &m_x0},
        {tr("Zero Sequence Line Resistance"), &m_r0},
        {tr("Line Length"), &m_lineLength},
        {tr("Zero Sequence Compensation Factor"), &m_compFactor},
    };
    // These three keys stand apart from the table because their values are not stored as text: one
    // is a single flag, the other two are numbers.
    const QString typeKey = tr("Type");
    const QString impedanceKey = tr("Impedance Calculation");
    const QString locationKey = tr("Location Calculation");

    // Items are read in list order and the nth value of a key becomes entry n of its list. Entries
    // of different lists therefore belong to the same line only if every line's set of items
    // carries the same keys.
    for (const ParamGroup& group : qAsConst(*list)) {
        for (const ParamItem& item : group.items) {
            // One flag serves the whole object, so the last such item decides. Anything but the
            // exact lower-case word "true" counts as false.
            if (item.key == typeKey)
                m_type = item.value == QLatin1String("true");
            if (item.key == impedanceKey)
                m_impedanceResults.append(ParamToDouble(item.value));
            if (item.key == locationKey)
                m_locationResults.append(ParamToDouble(item.value));
            // A key that is not in the table matches nothing and its item is passed over without
            // an error.
            for (const auto& key : textKeys) {
                if (item.key == key.first)
                    key.second->append(item.value);
            }
        }
    }
    return 0;
}

int CFaultLocation::GetParam(QList<ParamGroup>* list)
{
    // The runner's run hands nothing back: its result is the outside
    // locator's. A run without the dialog (the fault report's) hands back
    // what Compute located, one set of items per line, in line order.
    if (!list || m_dialogRun || m_lineLocations.isEmpty())
        return 0;
    // A group is created only for an empty list. Otherwise the results are appended behind the
    // items of the first group, whatever that group is called.
    if (list->isEmpty()) {
        ParamGroup group;
        group.first = tr("Fault Location");
        group.second = tr(kParamOrganisation);
        list->append(group);
    }
    QList<ParamItem>& items = (*list)[0].items;
    const auto add = [&items](const QString& key, const QString& value) {
        items.append(ParamItem{key, value, QString()});
    };
    // Each line yields four items in a fixed order, so a reader can tell lines apart by the
    // repeating line key. A line that failed still gets all four, with an empty fault type and its
    // error text in place of both numbers.
    for (const LineLocation& line : qAsConst(m_lineLocations)) {
        add(tr("Line"), line.name);
        add(tr("Fault Type"), line.located ? line.faultType : QString());
        // A located line with distance 12.3456 and no remark reports "12.346"; with a remark the
        // text becomes "12.346 km, " followed by the remark.
        add(tr("Impedance Calculation"), line.located ? Fixed3(line.impedance) : line.error);
        // A distance outside the line keeps its value and says so.
        add(tr("Location Calculation"),
            !line.located          ? line.error
            : line.remark.isEmpty() ? Fixed3(line.distance)
                                    : tr("%1 km, %2").arg(Fixed3(line.distance), line.remark));
    }
    return 0;
}

// ---- the record ----

void CFaultLocation::ClearLineParameters()
{
    // The numeric result lists run parallel to these text lists, so they are emptied together.
    // Otherwise entries of old lines would stand in front of the new ones.
    for (QStringList* field : LineParameterLists())
        field->clear();
    m_impedanceResults.clear();
    m_locationResults.clear();
}

void CFaultLocation::ChooseDefaultChannels()
{
    const QList<QStringList*> defaults = DefaultChannelLists();
    const QList<QStringList*> chosen = ChosenChannelLists();
    // Whole lists are assigned, so after this the chosen channels no longer contain anything read
    // by SetParam.
    for (int k = 0; k < chosen.size(); ++k)
        *chosen.at(k) = *defaults.at(k);
}

// Adds one entry per list for a new line. With withConstants false the six line constants are left
// alone, because the caller has taken them from the recorder configuration.
void CFaultLocation::AppendLineDefaults(bool withConstants)
{
    const QString zero = Fixed3(0.0);
    m_startCurrent.append(zero);
    if (withConstants) {
        for (QStringList* constant : {&m_x1, &m_r1, &m_x0, &m_r0, &m_lineLength, &m_compFactor})
            constant->append(zero);
    }
    m_localSwitching.append(kFalse);
    m_localShiftAngle.append(Fixed3(78.0));
    m_oppositeSwitching.append(kFalse);
    m_oppositeShiftAngle.append(Fixed3(78.0));
    m_twoTerminal.append(kFalse);
    m_lineFaultTypes.append(tr("Phase A Earth Short Circuit"));
    // The numeric entries are needed as places to write to: Compute stores a result only at an
    // index that already exists.
    m_locationResults.append(0.0);
    m_impedanceResults.append(0.0);
}

QString CFaultLocation::EntryChannelName(const DFRANALOG& entry, int fixedPosition) const
{
    // Channel numbers count from 1, and 0 means that the entry names no channel and the fixed
    // position applies. With rec_chnl 0 and position 5 the name comes from index 4; with rec_chnl
    // 7 it comes from index 6.
    const int number = entry.rec_chnl == 0 ? fixedPosition : entry.rec_chnl;
    // A number outside the record gives an empty name, which Compute later reports as a missing
    // channel for that role.
    if (number < 1 || number > m_record.m_analogs.size())
        return QString();
    return m_record.m_analogs.at(number - 1).m_name;
}

// Role is the place of the component's first entry in the order Ia, Ib, Ic, Ua, Ub, Uc: 0 for
// currents, 3 for voltages. The same name goes to the local and the opposite list.
void CFaultLocation::AppendComponentChannels(const DFRCOMPONENT& component, int role,
                                             int fixedFirst)
{
    const QList<QStringList*> defaults = DefaultChannelLists();
    // Three phases at most are taken, and fewer when the component has fewer, so further entries
    // are ignored and none is read past the end.
    const int entries = std::min(3, component.analogs.size());
    for (int e = 0; e < entries; ++e) {
        const QString name = EntryChannelName(component.analogs.at(e), fixedFirst + e);
        // For the second voltage, role 3 and e = 1 give index 8 for the local list and 9 for the
        // opposite one.
        defaults.at(2 * (role + e))->append(name);
        defaults.at(2 * (role + e) + 1)->append(name);
    }
}

int CFaultLocation::SetWaveList(CComtradeFile& source)
{
    // The channels are appended further down, so those of a previous record have to go first.
    m_record.m_analogs.clear();
    m_record.m_digitals.clear();
    m_record.m_infoGroups.clear();
    m_record.m_folder = source.m_folder;
    m_record.m_baseName = source.m_baseName;
    // The configuration file found when the record was opened (its name in
    // whatever case the folder holds it): the locator's argument.
    m_record.m_cfgPath = source.m_cfgPath;
    m_record.m_lineFreq = source.m_lineFreq;
    // A record without sample rates is turned down with 1 before any channel is copied. The line
    // lists keep their state, and the working record has no channels.
    if (source.m_sampleRates.isEmpty()) {
        m_record.m_rateCount = 0;
        return 1;
    }
    m_record.m_rateCount = source.m_rateCount;
    m_record.m_sampleRates = source.m_sampleRates;
    m_record.m_sampleCounts = source.m_sampleCounts;
    for (const CAnaChannel& channel : qAsConst(source.m_analogs))
        m_record.m_analogs.append(channel);
    m_record.m_dfrConfig = source.m_dfrConfig;

    // The lines are built from m_record, not from the source, so the configuration and channels
    // must have been copied by this point.
    if (m_record.m_dfrConfig.m_components.isEmpty())
        SetWaveListWithoutConfiguration();
    else
        SetWaveListWithConfiguration();
    return 0;
}

void CFaultLocation::SetWaveListWithoutConfiguration()
{
    m_noConfiguration = true;
    const QString line = tr("Line");
    const bool keep = !m_lineNames.isEmpty() && m_lineNames.first() == line;
    m_localChannels.clear();
    m_oppositeChannels.clear();
    m_lineNames.clear();
    if (!keep)
        ClearLineParameters();
    for (QStringList* field : DefaultChannelLists())
        field->clear();
    m_lineNames.append(line);
    // The constants start as zeros, and a line whose resistances, reactances and length are all
    // zero is passed over by Compute.
    if (!keep)
        AppendLineDefaults(true);
    const QList<QStringList*> defaults = DefaultChannelLists();
    // Here an entry of a default list stands for a channel, not a line: with eight channels each
    // list gets all eight names, although there is one line.
    for (const CAnaChannel& channel : qAsConst(m_record.m_analogs)) {
        m_localChannels.append(channel.m_name);
        for (QStringList* field : defaults)
            field->append(channel.m_name);
    }
    m_oppositeChannels = m_localChannels;
    if (!keep)
        ChooseDefaultChannels();
}

void CFaultLocation::SetWaveListWithConfiguration()
{
    m_noConfiguration = false;
    const QList<DFRCOMPONENT>& components = m_record.m_dfrConfig.m_components;
    const QString lineCurrent = QStringLiteral("line current");
    const QString voltage = QStringLiteral("voltage");

    // The attribute list is taken to describe this record when its first line name is that of a
    // line current component. Later names are not compared.
    bool keep = false;
    if (!m_lineNames.isEmpty()) {
        for (const DFRCOMPONENT& component : components) {
            if (component.type.contains(lineCurrent) && component.name == m_lineNames.first())
                keep = true;
        }
    }
    // The defaults always come from the present record. Whether they also become the chosen
    // channels depends on keep at the end.
    for (QStringList* field : DefaultChannelLists())
        field->clear();
    m_localChannels.clear();
    m_oppositeChannels.clear();
    m_lineBays.clear();
    m_lineNames.clear();
    if (!keep)
        ClearLineParameters();

    // The bays are collected before any line is built, in component order, and that order decides
    // the order of the lines.
    for (const DFRCOMPONENT& component : components) {
        if (component.type.contains(lineCurrent)) {
            for (int bay : component.relations)
                m_lineBays.append(bay);
        }
    }

    // The parameters read into the line constants, by description.
    const QList<std::pair<QString, QStringList*>> constants{
        {QStringLiteral("Length"), &m_lineLength}, {QStringLiteral("R1"), &m_r1},
        {QStringLiteral("X1"), &m_x1},             {QStringLiteral("R0"), &m_r0},
        {QStringLiteral("X0"), &m_x0},             {QStringLiteral("C1"), &m_compFactor}};

    for (int bay : qAsConst(m_lineBays)) {
        for (const DFRCOMPONENT& component : components) {
            // A component supplies the line of a bay only if that bay is its first relation. The
            // emptiness test must come before first(), which needs at least one element.
            if (!component.type.contains(lineCurrent) || component.relations.isEmpty()
                || component.relations.first() != bay)
                continue;
            m_lineNames.append(component.name);
            if (!keep) {
                for (const DFRPARAMETER& parameter : component.parameters) {
                    for (const auto& constant : constants) {
                        // The description has to match exactly, including case. Values are rounded
                        // to three decimals, so 0.12345 is stored as "0.123".
                        if (parameter.desc == constant.first)
                            constant.second->append(Fixed3(double(parameter.value)));
                    }
                }
            }
            // Entries without a channel number of their own fall back to record channels 5, 6 and
            // 7 for the currents.
            AppendComponentChannels(component, 0, 5);
            // The first matching component wins, so one pass over a bay adds at most one line
            // name.
            break;
        }
        for (const DFRCOMPONENT& component : components) {
            if (component.type.contains(voltage) && component.bay_no == bay) {
                // Voltages start at role 3 and fall back to channels 1, 2 and 3. Here the
                // component is matched by its own bay number, not by its relations.
                AppendComponentChannels(component, 3, 1);
                break;
            }
        }
        if (!keep)
            AppendLineDefaults(false);
    }

    if (!keep) {
        // With keep set this is skipped, and the channels chosen in the attribute list stay in
        // force.
        ChooseDefaultChannels();
        m_oppositeChannels = m_localChannels;
    }
}

int CFaultLocation::GetWaveList(CComtradeFile*)
{
    // Nothing is handed back through the record; results leave through GetParam or the result
    // dialog.
    return 0;
}

int CFaultLocation::Compute()
{
    // After the dialog the outside locator does the locating (ShowResult).
    m_lineLocations.clear();
    // The locations were cleared just before, so GetParam finds nothing to report after a dialog
    // run.
    if (m_dialogRun)
        return 0;

    // Text that is no number becomes NaN and not 0, so a mistyped constant cannot pass for a real
    // zero. Surrounding blanks are accepted.
    const auto number = [](const QString& text) {
        bool ok = false;
        const double value = text.trimmed().toDouble(&ok);
        return ok ? value : std::numeric_limits<double>::quiet_NaN();
    };
    // Voltages come before currents here, unlike in ChosenChannelLists. The role names below and
    // line.channels follow this same order, so the three must change together.
    const QList<const QStringList*> channelLists{&m_localUa, &m_localUb, &m_localUc,
                                                 &m_localIa, &m_localIb, &m_localIc};
    const char* const roles[6] = {"Ua", "Ub", "Uc", "Ia", "Ib", "Ic"};
    for (int i = 0; i < m_lineNames.size(); ++i) {
        // A line nobody gave constants (the stand-in line of a record
        // without recorder configuration) is not a line to locate.
        const QStringList* const constantLists[5] = {&m_r1, &m_x1, &m_r0, &m_x0, &m_lineLength};
        // One non-zero value among the five is enough to go on: a line with only a length set is
        // tried and may end with an error. A skipped line gets no entry in m_lineLocations, so
        // GetParam does not mention it.
        if (std::all_of(std::begin(constantLists), std::end(constantLists),
                        [i](const QStringList* l) { return ParamToDouble(l->value(i)) == 0.0; }))
            continue;
        LineLocation located;
        located.name = m_lineNames.at(i);

        LocatorLine line;
        line.name = located.name;
        QString error;
        // The loop stops at the first role without a channel, so the error names that one even if
        // others are missing too.
        for (int role = 0; role < 6 && error.isEmpty(); ++role) {
            const QString name = channelLists.at(role)->value(i);
            for (int c = 0; c < m_record.m_analogs.size() && !name.isEmpty(); ++c) {
                if (m_record.m_analogs.at(c).m_name == name) {
                    // Stored counting from 1, which leaves 0 free to mean not found. The third
                    // channel is stored as 3, and of two channels with one name the first is used.
                    line.channels[role] = c + 1;
                    break;
                }
            }
            if (line.channels[role] == 0)
                error = tr("The line %1 has no channel for %2.")
                            .arg(line.name, QLatin1String(roles[role]));
        }
        line.r1 = number(m_r1.value(i));
        line.x1 = number(m_x1.value(i));
        line.r0 = number(m_r0.value(i));
        line.x0 = number(m_x0.value(i));
        line.length = number(m_lineLength.value(i));

        LocatorSamples samples;
        LocatorResult result;
        // The steps depend on each other and stop at the first failure, so samples are read only
        // for accepted constants and the error text is that of the step that failed.
        if (error.isEmpty() && CheckLineConstants(line, error)
            && ReadLocatorSamples(m_record, line, samples, error)
            && LocateFault(samples, line, result, error)) {
            located.located = true;
            located.distance = result.distance;
            located.impedance = result.impedance;
            located.faultType = result.faultType;
            located.remark = LocationVerdictText(LocationVerdictKey(result.verdict));
        }
        located.error = error;
        // The lists may be shorter than the list of lines when the attribute list carried no
        // result items, so only existing entries are overwritten. A failed line gets the kernel's
        // marker instead of a stale number.
        if (i < m_locationResults.size())
            m_locationResults[i] = located.located ? located.distance : LocationKernel::kNotComputed;
        if (i < m_impedanceResults.size())
            m_impedanceResults[i] = located.located ? located.impedance : LocationKernel::kNotComputed;
        m_lineLocations.append(located);
    }
    // A line that could not be located does not change the return value; its reason is kept in its
    // LineLocation.
    return 0;
}

int CFaultLocation::Reserved()
{
    return 0;
}

// ---- the location operations ----

void CFaultLocation::LocateSingleEnded(int faultType, unsigned int sampleCount,
                                       unsigned int sampleRate, const double* ia,
                                       const double* ib, const double* ic, const double* ua,
                                       const double* ub, const double* uc, const double* i0,
                                       bool shiftEnabled, double shiftAngle, double r1, double x1,
                                       double r0, double x0, double lineLength,
                                       double startThreshold, double* impedance, double* distance,
                                       double systemHz)
{
    // Passes everything on unchanged and touches no member; the results arrive through impedance
    // and distance. The line constants are plain doubles in the order r1, x1, r0, x0, so a swapped
    // pair would compile unnoticed.
    LocationKernel::LocateSingleEnded(faultType, sampleCount, sampleRate, ia, ib, ic, ua, ub, uc,
                                      i0, shiftEnabled, shiftAngle, r1, x1, r0, x0, lineLength,
                                      startThreshold, impedance, distance, systemHz);
}

void CFaultLocation::LocateDoubleEnded(
    int faultType, unsigned int localCount, unsigned int localRate, const double* localIa,
    const double* localIb, const double* localIc, const double* localUa, const double* localUb,
    const double* localUc, const double* localI0, bool localShiftEnabled, double localShiftAngle,
    unsigned int remoteCount, unsigned int remoteRate, const double* remoteIa,
    const double* remoteIb, const double* remoteIc, const double* remoteUa,
    const double* remoteUb, const double* remoteUc, const double* remoteI0,
    bool remoteShiftEnabled, double remoteShiftAngle, double compFactor, double r1, double x1,
    double lineLength, double startThreshold, double* impedance, double* distance,
    double localHz, double remoteHz)
{
    // Each end has its own sample count, rate and system frequency, so the two records need not be
    // sampled alike. In place of r0 and x0 this form takes the compensation factor.
    LocationKernel::LocateDoubleEnded(
        faultType, localCount, localRate, localIa, localIb, localIc, localUa, localUb, localUc,
        localI0, localShiftEnabled, localShiftAngle, remoteCount, remoteRate, remoteIa, remoteIb,
        remoteIc, remoteUa, remoteUb, remoteUc, remoteI0, remoteShiftEnabled, remoteShiftAngle,
        compFactor, r1, x1, lineLength, startThreshold, impedance, distance, localHz, remoteHz);
}

// ---- the parameter dialog and the recorder configuration ----

QString CFaultLocation::ConstantEditText(const QStringList& list)
{
    // Only the first line is shown in the dialog. A number is brought to three decimals, "12.5" to
    // "12.500", while text that is no number is shown as it stands for the user to correct.
    if (list.isEmpty())
        return QStringLiteral("0.00");
    bool ok = false;
    const double value = list.first().toDouble(&ok);
    return ok ? Fixed3(value) : list.first();
}

QString CFaultLocation::RecorderConfigPath() const
{
    const QString name = m_record.m_baseName + QStringLiteral(".AUX");
    return InFolder(m_record.m_folder, FileNameInFolder(m_record.m_folder, name));
}

QString CFaultLocation::ResultFilePath() const
{
    const QString name = m_record.m_baseName + QStringLiteral(".FPT");
    // The name is looked up at each call, so it can differ before and after a locator run;
    // ShowResult allows for that.
    return InFolder(m_record.m_folder, FileNameInFolder(m_record.m_folder, name));
}

bool CFaultLocation::HasRecordFiles() const
{
    // The disk is asked at the time of the call, so a record whose configuration file was removed
    // after opening no longer qualifies.
    return !m_record.m_folder.isEmpty() && !m_record.m_baseName.isEmpty()
           && !m_record.m_cfgPath.isEmpty() && QFileInfo(m_record.m_cfgPath).isFile();
}

void CFaultLocation::WarnRecordWithoutFiles() const
{
    ShowMessage(nullptr, CUiSeam::Warning, tr("Warning"),
                tr("Fault location needs a record opened from its files."));
}

int CFaultLocation::ParamDialog()
{
    // A result page, or a record whose files are gone, has no configuration
    // file beside it for the locator to read.
    if (!HasRecordFiles()) {
        WarnRecordWithoutFiles();
        // The dialog step returns -1 when there are no files, when the user cancels and when the
        // configuration cannot be written; it returns 0 otherwise, even if nothing was edited.
        return -1;
    }

    FaultLocationSettings settings;
    // The channels the first line already has (its recorder configuration
    // or its attribute list), in the order Ia, Ib, Ic, Ua, Ub, Uc. Without
    // a configuration the lists offer every channel instead: no choice yet.
    if (!m_noConfiguration) {
        // The order is Ia to Uc, matching the settings' arrays and not the role order of Compute.
        // value(0) yields an empty text for an empty list.
        const QStringList* const chosen[6] = {&m_localIa, &m_localIb, &m_localIc,
                                              &m_localUa, &m_localUb, &m_localUc};
        for (int k = 0; k < 6; ++k)
            settings.lineChannels[k] = chosen[k]->value(0);
    }
    // Cleared only after the first entries were copied into the settings. The method does not fill
    // them again: the user's choice reaches the locator through the configuration file.
    for (QStringList* list : {&m_localIa, &m_localIb, &m_localIc, &m_localUa, &m_localUb,
                              &m_localUc})
        list->clear();
    settings.channels = AnalogueChannelNames(m_record);
    // The constants open with what the line already holds (its recorder
    // configuration or its attribute list), so that OK on an untouched
    // dialog writes them back rather than zeros.
    settings.constants = {ConstantEditText(m_r1),         ConstantEditText(m_x1),
                          ConstantEditText(m_r0),         ConstantEditText(m_x0),
                          ConstantEditText(m_compFactor), ConstantEditText(m_lineLength)};
    settings.faultTypes = m_faultTypeNames;
    settings.faultType = m_faultType;

    // Set before the dialog opens, so Compute and GetParam stay idle even if the user cancels.
    m_dialogRun = true;
    m_type = false;
    if (!FaultLocationDialogs::instance()->editFaultLocation(settings))
        return -1;

    m_faultType = settings.faultType;
    // The dialog edits the first line, so only entry 0 is replaced and the types of further lines
    // remain.
    if (m_lineFaultTypes.isEmpty())
        m_lineFaultTypes.append(m_faultType);
    else
        m_lineFaultTypes[0] = m_faultType;

    AuxChannelChoice chosen[6];
    for (int k = 0; k < 6; ++k)
        chosen[k] = {settings.chosenNames[k], settings.chosenIndices[k]};

    // The indices follow the order in which settings.constants was filled above: r1, x1, r0, x0,
    // c1, length. Changing that list means changing these six lines and constantEdited below.
    m_lengthText = settings.constants[5];
    m_c1Text = settings.constants[4];
    m_localAngleText = settings.localAngle;
    m_x1Text = settings.constants[1];
    m_r1Text = settings.constants[0];
    m_x0Text = settings.constants[3];
    m_r0Text = settings.constants[2];

    AuxTextInput input;
    input.ia = chosen[0];
    input.ib = chosen[1];
    input.ic = chosen[2];
    input.ua = chosen[3];
    input.ub = chosen[4];
    input.uc = chosen[5];
    // The phase A channel supplies ratio and unit for the voltages, and likewise for the currents
    // below. If the name is not in the record, the input keeps its initial values.
    if (const CAnaChannel* ua = m_record.FindAnalog(input.ua.name)) {
        input.uaPrimary = ua->m_primary;
        input.uaSecondary = ua->m_secondary;
        input.uaUnit = ua->m_fileUnit;
    }
    if (const CAnaChannel* ia = m_record.FindAnalog(input.ia.name)) {
        input.iaPrimary = ia->m_primary;
        input.iaSecondary = ia->m_secondary;
        input.iaUnit = ia->m_fileUnit;
    }
    input.r1 = m_r1Text;
    input.x1 = m_x1Text;
    input.r0 = m_r0Text;
    input.x0 = m_x0Text;
    input.c1 = m_c1Text;
    input.length = m_lengthText;

    // Only what the user changed is written: OK on the values the dialog
    // opened with leaves the recorder configuration as it is, and a record
    // without one gets one only when the user typed or chose line data.
    AuxEdits edits;
    // The pointers tie each array position to a named flag, so their order has to match that of
    // the settings' channels and constants.
    bool* const channelEdited[6] = {&edits.ia, &edits.ib, &edits.ic,
                                    &edits.ua, &edits.ub, &edits.uc};
    for (int k = 0; k < 6; ++k)
        *channelEdited[k] = settings.channelEdited[k];
    bool* const constantEdited[6] = {&edits.r1, &edits.x1, &edits.r0,
                                     &edits.x0, &edits.c1, &edits.length};
    for (int k = 0; k < 6; ++k)
        *constantEdited[k] = settings.constantEdited[k];
    // This counts as success. The member texts are already set, so ShowResult still has the line
    // length even though no file was written.
    if (!edits.Any())
        return 0;

    const QString path = RecorderConfigPath();
    QDomDocument existing;
    // The condition fills the document before the edit uses it. A file that exists but cannot be
    // parsed is treated like a missing one, and a complete new text is built from the input.
    const QByteArray bytes = QFileInfo(path).isFile() && ReadLenientXmlFile(path, existing)
                                 ? EditedRecorderConfig(existing, input, edits)
                                 : RecorderConfigBytes(BuildRecorderConfigText(input));
    if (!ReplaceFileKeepingBackup(path, bytes)) {
        ShowMessage(nullptr, CUiSeam::Warning, tr("Warning"),
                    tr("Cannot write the recorder configuration file %1.").arg(path));
        return -1;
    }
    return 0;
}

// ---- the outside locator and its result ----

QString CFaultLocation::LocatorProgram()
{
    if (!g_locatorProgram.isEmpty())
        return g_locatorProgram;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Quillmark");
}

void CFaultLocation::SetLocatorProgram(const QString& path)
{
    // An empty path brings back the default program.
    g_locatorProgram = path;
}

bool CFaultLocation::RunLocator(const QString& program)
{
    // Started directly, never through a shell, with the configuration file
    // as its one argument; its output is not read.
    QProcess process(this);
    process.setProgram(program);
    // Passing the path as a list element keeps it one argument even when it contains spaces.
    process.setArguments({m_record.m_cfgPath});
    // With all three streams on the null device the program cannot wait for input, and unread
    // output does not pile up in memory.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    // The wait has no time limit; it returns false when the program fails to start.
    if (!process.waitForStarted(-1)) {
        ShowMessage(nullptr, CUiSeam::Warning, tr("Warning"),
                    tr("The fault locator program %1 could not be started.").arg(program));
        return false;
    }

    // The progress dialog is modal: while the locator runs, no window of
    // the program can be closed and no second run started. It has no time
    // limit; Cancel (or closing it) ends the locator.
    g_locatorRunning = true;
    const bool finished = FaultLocationDialogs::instance()->runWithProgress(
        tr("Running the fault locator..."), tr("Cancel"),
        [&process]() { return process.state() != QProcess::NotRunning; },
        [this]() {
            // The wait needs the mutex locked and releases it while sleeping, for at most 10 ms
            // unless it is woken. Without processEvents, QProcess would not learn that the program
            // has ended and Cancel would not respond. Event handlers run with m_mutex held, so
            // they must not lock it.
            m_mutex.lock();
            m_waitCondition.wait(&m_mutex, 10);
            QCoreApplication::processEvents();
            m_mutex.unlock();
        });
    // The process object lives on this stack frame, so the killed program must have ended before
    // the method returns.
    if (!finished) {
        process.kill();
        process.waitForFinished(-1);
    }
    g_locatorRunning = false;
    // The exit code is not looked at. ShowResult judges a run by whether a new result file has
    // appeared.
    return finished;
}

int CFaultLocation::ShowResult()
{
    m_lineTotalLength = ParamToDouble(m_lengthText);
    // Events are processed while the locator runs, so this method can be entered again; the second
    // call leaves quietly.
    if (g_locatorRunning)
        return 0;
    if (!HasRecordFiles()) {
        WarnRecordWithoutFiles();
        return 0;
    }
    const QString program = LocatorProgram();
    if (!IsStartableLocator(program, QCoreApplication::applicationFilePath())) {
        ShowMessage(nullptr, CUiSeam::Warning, tr("Warning"),
                    tr("The fault locator program %1 could not be started.").arg(program));
        return 0;
    }

    // A result file left from an earlier run is no result of this one.
    const QString before = ResultFilePath();
    // Has to be noted before the run, or an old file could not be told from a new one.
    const FileNote noted = NoteFile(before);
    if (!RunLocator(program))
        return 0;
    const QString path = ResultFilePath();
    // Under an unchanged name the file must differ from the earlier note. Under a different name
    // it is compared with an empty note, so a file that did not exist under that name before
    // counts as new.
    if (!IsNewFile(path == before ? noted : FileNote(), NoteFile(path))) {
        ShowMessage(nullptr, CUiSeam::Warning, tr("Warning"),
                    tr("The fault locator produced no new result file %1.").arg(path));
        return 0;
    }
    bool parsed = false;
    // Must come before the remark is turned into text below, because it is what fills m_resRemark.
    // The separate parsed flag tells an unreadable file from a readable one without a distance.
    const bool hasDistance = ReadResultFile(&parsed);
    FaultLocationShown shown;
    shown.totalLength = m_lineTotalLength;
    shown.remark = LocationVerdictText(m_resRemark);
    if (!hasDistance) {
        // A result without a distance is one only when it says why.
        if (!parsed || m_resRemark.isEmpty()) {
            ShowMessage(nullptr, CUiSeam::Warning, tr("Warning"),
                        tr("The fault locator result file %1 could not be read.").arg(path));
            return 0;
        }
        shown.located = false;
        // NaN keeps a missing distance from being shown as a fault at 0 km.
        shown.distance = std::numeric_limits<double>::quiet_NaN();
        FaultLocationDialogs::instance()->showFaultLocation(shown);
        return 0;
    }

    m_distance = ParamToDouble(m_resDistance);
    shown.distance = m_distance;
    FaultLocationDialogs::instance()->showFaultLocation(shown);
    return 0;
}

bool CFaultLocation::ReadResultFile(bool* parsed)
{
    if (parsed)
        *parsed = false;
    QDomDocument document;
    // On failure the result fields, the remark included, still hold what an earlier file gave, so
    // the caller must look at the parsed flag before using them.
    if (!ReadLenientXmlFile(ResultFilePath(), document))
        return false;
    if (parsed)
        *parsed = true;
    const QDomElement root = document.documentElement();
    // The remark belongs to the file it stands in.
    m_resRemark.clear();
    ReadResultElements(root);
    // The distance must stand in a direct child of the root, as a number;
    // the last such child counts, as in ReadResultElements.
    QDomElement distance;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() == QLatin1String("Location_distance"))
            distance = e;
    }
    // The conversion serves only as a test; the caller takes the number from m_resDistance. A
    // missing element or attribute, or text that is no number, gives false.
    bool ok = false;
    if (!distance.isNull())
        distance.attribute(QStringLiteral("value")).toDouble(&ok);
    return ok;
}

void CFaultLocation::ReadResultElements(const QDomElement& root)
{
    // Ties an element name to the members that receive its attributes; unit is null for elements
    // whose unit is not kept.
    struct Field
    {
        const char* element;
        QString* value;
        QString* unit;
    };
    const Field fields[] = {
        {"Line_name", &m_resLineName, nullptr},
        {"Location_distance", &m_resDistance, &m_resDistanceUnit},
        {"Location_percent", &m_resPercent, nullptr},
        {"Fault_phase", &m_resFaultPhase, nullptr},
        {"Fault_start_time", &m_resStartTime, nullptr},
        {"Fault_keep_time", &m_resKeepTime, &m_resKeepTimeUnit},
        {"Current_max", &m_resCurrentMax, &m_resCurrentMaxUnit},
        {"Voltage_dip", &m_resVoltageDip, nullptr},
        {"Location_method", &m_resMethod, nullptr},
        {"File_name_M", &m_resFileM, nullptr},
        {"File_name_N", &m_resFileN, nullptr},
        {"Location_remark", &m_resRemark, nullptr},
    };
    // A repeated element overwrites the earlier one, and a field whose element is absent keeps its
    // old text. A Location_distance with value 12.5 and unit km sets m_resDistance to "12.5" and
    // m_resDistanceUnit to "km".
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        for (const Field& field : fields) {
            if (e.tagName() != QLatin1String(field.element))
                continue;
            *field.value = e.attribute(QStringLiteral("value"));
            if (field.unit)
                *field.unit = e.attribute(QStringLiteral("unit"));
        }
    }
}
