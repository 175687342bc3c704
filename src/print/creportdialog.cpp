/*
 * Runs three computations on one record while the dialog is being constructed, turns their results
 * into text blocks and shows these as one report. The fault phase step sets the line names, the
 * fault location step may replace them, and AssembleReport joins the blocks by line name or
 * position. Saving writes the plain text of the view. The parameter form is prepared separately:
 * attribute files are loaded, completed from the recorder configuration or the channels, padded to
 * the line count and copied into the form, whose values are copied back after Accepted.
 */
#include "creportdialog.h"

#include <QDir>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QSpacerItem>
#include <QTextCodec>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>
#include <memory>

#include "ccomtradefile.h"
#include "channelproposal.h"
#include "cplugininterface.h"
#include "creportsetdlg.h"
#include "cuiseam.h"
#include "cwavetoolenv.h"
#include "linechannels.h"
#include "paramgroup.h"
#include "reportcomputations.h"
#include "reporticons.h"

namespace {

// A static inside a function exists from its first use on, whatever the start-up order of other
// static objects. It is one factory for the whole program and stays empty until
// SetComputationFactory is called.
CReportDialog::ComputationFactory& FactoryInForce()
{
    static CReportDialog::ComputationFactory factory;
    return factory;
}

// A section heading: the text between two runs of 28 hyphens.
QString Heading(const QString& text)
{
    const QString hyphens(28, QLatin1Char('-'));
    return hyphens + text + hyphens;
}

// The attribute file of that name in the working directory the program
// started in.
QString AttributePath(const QString& name)
{
    return QDir(CWaveToolEnv::GetInstance()->GetCurrentPath()).filePath(name);
}

QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// Gives numbers the three-decimal form used for the line lists: 57.5 becomes "57.500".
QString Fixed3(double value)
{
    return QString::number(value, 'f', 3);
}

// The channel keys of the fault phase computation, the same in every
// language.
const char* const kPhaseRoles[6] = {"Ia", "Ib", "Ic", "Ua", "Ub", "Uc"};

// A located impedance or distance with its unit; a text that is no number
// (the reason the line was not located) as it stands.
QString WithUnit(const QString& value, const QString& unit)
{
    // "12.5" with unit km gives "12.5 km". An empty text is no number either and stays empty,
    // without a unit.
    bool ok = false;
    value.toDouble(&ok);
    return ok ? value + QLatin1Char(' ') + unit : value;
}

// One attribute-file table: key and the list its values go to.
using KeyTable = QList<QPair<QString, QStringList*>>;

// Empties the table's lists, then appends every item's value to each list
// whose key equals the item's key, in group and item order.
void LoadTable(const ParamGroupList& list, const KeyTable& table)
{
    // Lists are emptied even when their key never occurs, so values from an earlier load cannot
    // remain. Position is the only link between lists: value i of each belongs to line i.
    for (const auto& entry : table)
        entry.second->clear();
    for (const ParamGroup& group : list) {
        for (const ParamItem& item : group.items) {
            for (const auto& entry : table) {
                if (item.key == entry.first)
                    entry.second->append(item.value);
            }
        }
    }
}

// The value of the component's first parameter of that name with three
// decimals, or the fallback when it has none.
QString ParameterText(const DFRCOMPONENT& component, const QString& name, const QString& fallback)
{
    // The name must match exactly, including case. A later parameter of the same name is ignored.
    for (const DFRPARAMETER& parameter : component.parameters) {
        if (parameter.desc == name)
            return Fixed3(parameter.value);
    }
    return fallback;
}

bool IsLineComponent(const DFRCOMPONENT& component)
{
    return component.type.contains(QLatin1String("line current"));
}

bool IsBusComponent(const DFRCOMPONENT& component)
{
    return component.type.contains(QLatin1String("voltage"));
}

} // namespace

void CReportDialog::SetComputationFactory(const ComputationFactory& factory)
{
    FactoryInForce() = factory;
}

// The caller owns the returned object; both callers here put it into a unique_ptr. An installed
// factory replaces the built-in creation for every kind, and a null result from it is handled by
// the callers.
CPluginInterface* CReportDialog::CreateComputation(Computation kind)
{
    const ComputationFactory& factory = FactoryInForce();
    return factory ? factory(kind) : CreateReportComputation(kind);
}

// The three computations run in here, so construction takes as long as they do and the report is
// complete when it returns. The record must outlive the dialog, because the parameter button reads
// it again later.
CReportDialog::CReportDialog(CComtradeFile* file, QWidget* parent, Qt::WindowFlags fl)
    : QDialog(parent, fl), m_pComtradeFile(file)
{
    setObjectName(QStringLiteral("CReportDialog"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    m_windowIcon.loadFromData(ReportIcons::Data(ReportIcons::WindowIcon), "PNG");
    m_settingIcon.loadFromData(ReportIcons::Data(ReportIcons::SettingIcon), "PNG");
    m_closeIcon.loadFromData(ReportIcons::Data(ReportIcons::CloseIcon), "PNG");
    m_saveIcon.loadFromData(ReportIcons::Data(ReportIcons::SaveIcon), "PNG");
    setWindowIcon(QIcon(m_windowIcon));
    setSizeGripEnabled(true);

    CReportDialogLayout = new QGridLayout(this);
    CReportDialogLayout->setObjectName(QStringLiteral("CReportDialogLayout"));
    m_pTextEdit = new QTextEdit(this);
    m_pTextEdit->setObjectName(QStringLiteral("m_pTextEdit"));
    // The text view spans grid rows 0 to 3. The buttons take rows 0 to 2 of the second column and
    // the spacer in row 3 takes up the spare height, which keeps them at the top.
    CReportDialogLayout->addWidget(m_pTextEdit, 0, 0, 4, 1);
    m_pSave = new QPushButton(this);
    m_pSave->setObjectName(QStringLiteral("m_pSave"));
    m_pSave->setIcon(QIcon(m_saveIcon));
    m_pSetCeju = new QPushButton(this);
    m_pSetCeju->setIcon(QIcon(m_settingIcon));
    m_pExit = new QPushButton(this);
    m_pExit->setObjectName(QStringLiteral("m_pExit"));
    m_pExit->setIcon(QIcon(m_closeIcon));
    int row = 0;
    for (QPushButton* button : {m_pSave, m_pSetCeju, m_pExit}) {
        button->setMinimumSize(80, 0);
        CReportDialogLayout->addWidget(button, row++, 1);
    }
    CReportDialogLayout->addItem(
        new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 1);

    languageChange();
    resize(602, 535);
    connect(m_pSave, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(m_pSetCeju, &QPushButton::clicked, this, [this] { OnSetCeju(); });
    connect(m_pExit, &QPushButton::clicked, this, [this] { OnExit(); });

    m_noComponents = false;
    // The order is fixed: the fault phase step clears and sets m_lineNames, and the fault location
    // step may then put its own lines there. Swapped, the fault phase lines would overwrite those
    // of the location.
    FaultPhaseReport();
    OverLimitReport();
    FaultLocationReport();
    m_pTextEdit->document()->setHtml(AssembleReport());
    // The view opens at the report's beginning, whatever the document left
    // the cursor on.
    m_pTextEdit->moveCursor(QTextCursor::Start);
}

CReportDialog::~CReportDialog() = default;

void CReportDialog::languageChange()
{
    setWindowTitle(tr("Fault Brief"));
    m_pSave->setText(tr("Save"));
    m_pSetCeju->setText(tr("Parameter Setting"));
    m_pExit->setText(tr("Close"));
}

// The names are translated anew at each call. OnSetCeju looks the remembered type up by its text,
// so a name stored under another language is not found and the first entry is taken.
QStringList CReportDialog::FaultTypeNames()
{
    return {tr("Phase A Earth Short Circuit"),  tr("Phase B Earth Short Circuit"),
            tr("Phase C Earth Short Circuit"),  tr("Phase AB Short Circuit"),
            tr("Phase BC Short Circuit"),       tr("Phase CA Short Circuit"),
            tr("Phase AB Earth Short Circuit"), tr("Phase BC Earth Short Circuit"),
            tr("Phase CA Earth Short Circuit"), tr("Phase ABC Short Circuit")};
}

// Runs one computation from start to end with the parameters of its attribute file. It returns
// false, with output untouched, when there is no computation or no record. True means that it ran,
// not that it found a result, so callers must cope with an empty output.
bool CReportDialog::RunWithoutDialog(Computation kind, const QString& attributeFile,
                                     ParamGroupList& output) const
{
    const std::unique_ptr<CPluginInterface> compute(CreateComputation(kind));
    if (!compute || !m_pComtradeFile)
        return false;
    ParamGroupList input;
    // A missing file leaves the list empty: the computation's defaults hold.
    input.Load(AttributePath(attributeFile));
    // Parameters and record have to be in place before Compute, and the results are fetched after
    // it.
    compute->SetParam(&input);
    compute->SetWaveList(*m_pComtradeFile);
    compute->Compute();
    compute->GetParam(&output);
    return true;
}

// Leaves one HTML block per line in m_faultTypes, at the same index as the line's name in
// m_phaseLines. When the computation cannot run, the lists stay empty and the report has no fault
// phase part.
void CReportDialog::FaultPhaseReport()
{
    m_lineNames.clear();
    m_faultTypes.clear();
    m_phaseLines.clear();
    ParamGroupList output;
    if (!RunWithoutDialog(FaultPhaseComputation, QStringLiteral("faultphasecompute.attr"),
                          output))
        return;

    QStringList types;
    QStringList channels[6];
    KeyTable table{{tr("Line"), &m_lineNames}, {tr("Fault Type"), &types}};
    for (int role = 0; role < 6; ++role)
        table.append({QLatin1String(kPhaseRoles[role]), &channels[role]});
    LoadTable(output, table);
    // This copy outlives a change of m_lineNames by the fault location, so AssembleReport can
    // still find the block of a line by name.
    m_phaseLines = m_lineNames;
    // The six channels the selection analysed, when it names all of them.
    m_analysedChannels.clear();
    // The first value of each role is taken, Ia to Uc. A role without a value adds an empty text,
    // and one empty text discards the whole set: five known channels out of six count as none.
    for (const QStringList& role : channels)
        m_analysedChannels.append(role.value(0));
    if (m_analysedChannels.contains(QString()))
        m_analysedChannels.clear();
    for (int i = 0; i < m_lineNames.size(); ++i) {
        // value gives an empty text when there are fewer types than lines, so such a line gets the
        // "no result" wording instead of an index error.
        QString type = types.value(i);
        if (type.isEmpty())
            type = tr("No Result of Fault Phase Compute");
        QString block = QStringLiteral("<p>\n") + Heading(tr("Result of Fault Phase Compute"))
                        + QStringLiteral("</p><table><tr><td align=right>\n") + tr("Fault Type")
                        + QStringLiteral(":</td><td>") + Escaped(type)
                        + QStringLiteral("</td><td></tr>");
        if (!m_analysedChannels.isEmpty())
            block += QStringLiteral("<tr><td align=right>\n") + tr("Channels")
                     + QStringLiteral(":</td><td>")
                     + Escaped(m_analysedChannels.join(QStringLiteral(", ")))
                     + QStringLiteral("</td><td></tr>");
        m_faultTypes.append(block + QStringLiteral("</table>"));
    }
}

// Collects the numbered results SOETime0, SOEType0, SOEValue0 and so on into rows of three texts.
QList<QStringList> CReportDialog::EventRows(const ParamGroupList& list)
{
    QList<QStringList> rows;
    for (int i = 0;; ++i) {
        const QString number = QString::number(i);
        const QStringList row{list.GetValue(QStringLiteral("SOETime") + number, QString()),
                              list.GetValue(QStringLiteral("SOEType") + number, QString()),
                              list.GetValue(QStringLiteral("SOEValue") + number, QString())};
        // The first number that lacks one of its three values ends the list. If numbers 0 to 2 are
        // complete and SOEValue3 is missing, three rows come back, even if number 4 exists.
        if (std::any_of(row.begin(), row.end(), [](const QString& f) { return f.isEmpty(); }))
            break;
        rows.append(row);
    }
    // The computation collects channel by channel; a sequence of events
    // reads in time order. The times are "yyyy-MM-dd hh:mm:ss.zzz", which
    // sort as texts; rows of one time keep their order.
    std::stable_sort(rows.begin(), rows.end(), [](const QStringList& a, const QStringList& b) {
        return a.at(0) < b.at(0);
    });
    return rows;
}

// Uses one computation object for two passes: analogue channels against bounds, then digital
// channels. Each pass sends one channel at a time and fetches the collected events once at its
// end. The first pass builds plain text, the second HTML, and AssembleReport treats the two
// accordingly.
void CReportDialog::OverLimitReport()
{
    m_overLimitRows = 0;
    m_overLimitText = QStringLiteral("\n\n") + Heading(tr("Over Limited Report of Remote Measure"));
    const std::unique_ptr<CPluginInterface> compute(CreateComputation(BaseComputation));
    m_overLimitText += QStringLiteral("\n     ") + tr("Over Limited Time")
                       + QStringLiteral("           ") + QStringLiteral("      ")
                       + tr("Over Limited Type") + QStringLiteral("           ")
                       + tr("Over Limited Value");
    m_soeText = QStringLiteral("\n<p>\n\n") + Heading(tr("SOE Report")) + QStringLiteral("</p>");
    // Without a computation or a record the event heading still appears, over an empty table. The
    // over-limit part is left out because its row count is 0.
    if (!compute || !m_pComtradeFile) {
        m_soeText += QStringLiteral("<table></table>");
        return;
    }

    ParamGroupList params;
    const int index = params.AddGroup(tr("Base Compute"),
                                      tr("HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD"));
    // This refers to the group inside params, so each SetValue below changes what the next
    // SetParam passes on.
    ParamGroup& group = params[index];
    const QString typeKey = tr("Calculation Type");
    const QString waveKey = tr("Wave Name");
    const QString lowerKey = tr("Analog Lower Bound");
    const QString upperKey = tr("Analog Upper Bound");
    const QString trip = tr("Trip Calculation");
    compute->SetWaveList(*m_pComtradeFile);

    // Currents and voltages as the channel proposal tells them (by unit in
    // any spelling, else by name or transformer ratio); other channels have
    // no bounds.
    for (const CAnaChannel& channel : qAsConst(m_pComtradeFile->m_analogs)) {
        const ChannelProposal::ChannelKind kind = ChannelProposal::KindOfChannel(channel);
        double lower = 0.0;
        double upper = 0.0;
        // Currents are checked against 0 to 30 and voltages against 1 to 380, the same bounds for
        // each channel of a kind.
        if (kind == ChannelProposal::ChannelKind::Current) {
            lower = 0.0;
            upper = 30.0;
        } else if (kind == ChannelProposal::ChannelKind::Voltage) {
            lower = 1.0;
            upper = 380.0;
        } else {
            continue;
        }
        group.SetValue(typeKey, trip);
        group.SetValue(waveKey, channel.m_name);
        // Six significant digits without trailing zeros: 30.0 is passed as "30" and 380.0 as
        // "380".
        group.SetValue(lowerKey, QString::number(lower, 'g', 6));
        group.SetValue(upperKey, QString::number(upper, 'g', 6));
        compute->SetParam(&params);
        compute->Compute();
    }

    ParamGroupList result;
    compute->GetParam(&result);
    // A channel already outside its bounds at the first sample has crossed
    // nothing there: the rows list crossings only.
    QList<QStringList> overLimitRows = EventRows(result);
    const QDateTime& first = m_pComtradeFile->m_firstSampleTime;
    // Without a valid start time nothing is filtered. Otherwise the start is written in the same
    // millisecond format as the rows, so that comparing the texts compares the times.
    if (first.isValid()) {
        const QString start = first.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
        // remove_if moves the kept rows to the front in their order and erase cuts off the rest,
        // so the time order from EventRows survives.
        overLimitRows.erase(std::remove_if(overLimitRows.begin(), overLimitRows.end(),
                                           [&start](const QStringList& row) {
                                               return row.at(0) == start;
                                           }),
                            overLimitRows.end());
    }
    m_overLimitRows = overLimitRows.size();
    for (const QStringList& row : overLimitRows) {
        m_overLimitText += QLatin1Char('\n') + row.at(0) + QString(8, QLatin1Char(' '))
                           + row.at(1) + QString(7, QLatin1Char(' ')) + row.at(2);
    }

    // The analogue events must be cleared between the passes, after they have been fetched above.
    // Otherwise they would turn up again in the digital event table.
    group.SetValue(typeKey, tr("Clear SOE"));
    compute->SetParam(&params);
    compute->Compute();

    for (const CDgtChannel& channel : qAsConst(m_pComtradeFile->m_digitals)) {
        group.SetValue(typeKey, trip);
        group.SetValue(waveKey, channel.m_name);
        compute->SetParam(&params);
        compute->Compute();
    }
    // The list still holds the analogue results; emptying it keeps them out of the rows read
    // below.
    result.clear();
    compute->GetParam(&result);
    m_soeText += QStringLiteral("<table>");
    const QString gap = QStringLiteral("   ");
    // Digital events at the first sample are kept here, unlike the analogue ones.
    for (const QStringList& row : EventRows(result)) {
        m_soeText += QStringLiteral("<tr><td>") + Escaped(row.at(0)) + gap
                     + QStringLiteral("</td><td>") + Escaped(row.at(1)) + gap
                     + QStringLiteral("</td><td>") + Escaped(row.at(2)) + gap
                     + QStringLiteral("</td></tr>");
    }
    m_soeText += QStringLiteral("</table>");
}

// Adds one result block per line that the fault location returns and makes those lines the
// report's lines. If it cannot run or returns no line, m_lineNames keeps the fault phase lines and
// no location block is added.
void CReportDialog::FaultLocationReport()
{
    ParamGroupList output;
    if (!RunWithoutDialog(FaultLocationComputation, QStringLiteral("faultlocation.attr"), output))
        return;

    QStringList impedances;
    QStringList locations;
    QStringList lines;
    LoadTable(output, {{tr("Impedance Calculation"), &impedances},
                       {tr("Location Calculation"), &locations},
                       {tr("Line"), &lines}});
    // Without lines of its own the fault location leaves the fault phase
    // lines, so that their blocks are shown.
    if (lines.isEmpty())
        return;
    m_lineNames = lines;
    for (int i = 0; i < lines.size(); ++i) {
        // A block is added even when a line has no impedance or distance; its cells are then
        // empty. The block index equals the line index, which AssembleReport relies on.
        m_locationResults.append(QStringLiteral("<p>") + Heading(tr("Result of Fault Location"))
                                 + QStringLiteral("</p><table><tr><td>\n") + tr("Impedance: ")
                                 + QStringLiteral("</td><td>") + Escaped(WithUnit(impedances.value(i), QStringLiteral("\u03A9")))
                                 + QStringLiteral("</td></tr><tr><td>\n") + tr("Location: ")
                                 + QStringLiteral("</td><td>")
                                 // The line length, and so the distance, is in km.
                                 + Escaped(WithUnit(locations.value(i), QStringLiteral("km")))
                                 + QStringLiteral("</td></tr></table>"));
    }
}

QString CReportDialog::MissingLineDataBlock() const
{
    // Any component counts as a configuration, whatever its type. No record at all gives the same
    // wording as a record without configuration.
    const bool configured =
        m_pComtradeFile && !m_pComtradeFile->m_dfrConfig.m_components.isEmpty();
    const QString reason =
        configured ? tr("The line data that the fault location needs (R1, X1, R0, X0 and the "
                        "line length) is missing: the fault is not located.")
                   : tr("The record has no recorder configuration (.AUX): the line data that "
                        "the fault location needs (R1, X1, R0, X0 and the line length) is "
                        "missing, so the fault is not located.");
    return QStringLiteral("<p>") + Heading(tr("Result of Fault Location")) + QStringLiteral("</p><p>")
           + Escaped(reason) + QStringLiteral("</p>");
}

QString CReportDialog::ShownLineName(const QString& name) const
{
    // The stand-in line of a record without recorder configuration goes by
    // the circuit its analysed currents share, when they share one (the
    // voltages may be the bus's).
    if (!m_pComtradeFile || !m_pComtradeFile->m_dfrConfig.m_components.isEmpty()
        || name != tr("Line") || m_analysedChannels.size() != LineChannels::RoleCount)
        return name;
    // Just the entries before Ua, the currents, are filled in; the voltage places stay empty, so
    // the circuit is looked up from the currents alone. The size test above guarantees that there
    // are enough names to copy.
    std::array<QString, LineChannels::RoleCount> channels;
    std::copy(m_analysedChannels.begin(), m_analysedChannels.begin() + LineChannels::Ua,
              channels.begin());
    const QString circuit = LineChannels::SharedCircuit(*m_pComtradeFile, channels);
    return circuit.isEmpty() ? name : circuit;
}

// Joins the stored blocks without running anything: per line its name, location and fault phase,
// then the over-limit rows, then the events. With no lines at all the report still ends with the
// event section.
QString CReportDialog::AssembleReport() const
{
    QString html;
    for (int i = 0; i < m_lineNames.size(); ++i) {
        html += QStringLiteral("<p>") + tr("Line Name") + QLatin1Char(':')
                + Escaped(ShownLineName(m_lineNames.at(i))) + QStringLiteral("</p>\n");
        // A line the fault location handed nothing back for lacks its line
        // data: the report says so rather than leave the part out.
        const QString location = m_locationResults.value(i);
        html += location.isEmpty() ? MissingLineDataBlock() : location;
        // The fault phase block of the line of that name; by position when
        // the fault phase section named its lines otherwise.
        const int phase = m_phaseLines.indexOf(m_lineNames.at(i));
        html += m_faultTypes.value(phase >= 0 ? phase : i);
    }
    // The over-limit rows, when the analogue channels left any, as the
    // plain text they were built as.
    if (m_overLimitRows > 0)
        html += QStringLiteral("<pre>") + Escaped(m_overLimitText) + QStringLiteral("</pre>");
    return html + m_soeText;
}

void CReportDialog::OnExit()
{
    reject();
}

// Saves what the text view shows at this moment, with the markup dropped. An empty file name means
// that nothing is written.
void CReportDialog::OnSave()
{
    const QString text = m_pTextEdit->toPlainText();
    const QString name = CUiSeam::instance()->saveFileName(this, tr("Save"), QString(),
                                                           QStringLiteral("TXT(*.TXT)"));
    if (name.isEmpty())
        return;
    // The local encoding when it holds every character, else UTF-8; the old
    // file stays until the new one is complete.
    QTextCodec* local = QTextCodec::codecForLocale();
    const QByteArray bytes =
        local && local->canEncode(text) ? local->fromUnicode(text) : text.toUtf8();
    QSaveFile file(name);
    // The tests run in order and stop at the first failure, so a file that did not open is neither
    // written nor committed. A short write counts as a failure, and the three cases share one
    // message.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        file.cancelWriting();
        ShowMessage(nullptr, QMessageBox::Information, tr("Warning"), tr("Open Failed"));
    }
}

// Reads the fault location file into the per-line lists. LoadTable empties each list first, so a
// missing file leaves them empty for the completion step to fill. The result is 0 in every case.
int CReportDialog::LoadLocationParameters(const ParamGroupList& list)
{
    KeyTable table{{tr("Line"), &m_locLines}, {tr("Two-terminal Fault Location"), &m_twoTerminal}};
    for (int role = 0; role < RoleCount; ++role) {
        // The key is the side followed by the role name, so one loop covers the twelve channel
        // lists of both line ends.
        table.append({tr("Local Side") + RoleName(role), &m_localChannels[role]});
        table.append({tr("Opposite Side") + RoleName(role), &m_oppositeChannels[role]});
    }
    table += KeyTable{
        {tr("Local Side Non-Zero Current-Switching"), &m_localSwitching},
        {tr("Local Side Current Phase-Shifting Angle"), &m_localShiftAngle},
        {tr("Opposite Side Non-Zero Current-Switching"), &m_oppositeSwitching},
        {tr("Opposite Side Current Phase-Shifting Angle"), &m_oppositeShiftAngle},
        {tr("Fault Type"), &m_locFaultTypes},
        {tr("Starting Current"), &m_locStartCurrent},
        {tr("Positive Sequence Line Reactance"), &m_lineX1},
        {tr("Positive Sequence Line Resistance"), &m_lineR1},
        {tr("Zero Sequence Line Reactance"), &m_lineX0},
        {tr("Zero Sequence Line Resistance"), &m_lineR0},
        {tr("Line Length"), &m_lineLength},
        {tr("Zero Sequence Compensation Factor"), &m_lineK0}};
    LoadTable(list, table);
    return 0;
}

// Reuses m_lineNames and m_faultTypes, which held the report's lines and HTML blocks until now;
// from here on m_faultTypes holds plain fault type texts. AssembleReport must therefore not be
// called after this without running the report steps again.
int CReportDialog::LoadPhaseParameters(const ParamGroupList& list)
{
    KeyTable table{{tr("Line"), &m_lineNames}};
    for (int role = 0; role < RoleCount; ++role)
        table.append({RoleName(role), &m_phaseChannels[role]});
    table += KeyTable{{tr("Rated Voltage"), &m_ratedVoltage},
                      {tr("Rated Current"), &m_ratedCurrent},
                      {tr("Starting Current"), &m_phaseStartCurrent},
                      {tr("Zero Sequence Current DELTA Threshold"), &m_deltaI0Threshold},
                      {tr("Zero Sequence Current Threshold"), &m_i0Threshold},
                      {tr("Zero Sequence Voltage Threshold"), &m_u0Threshold},
                      {tr("Three Short Circuit Current Threshold"), &m_threePhaseThreshold},
                      {tr("Fault Type"), &m_faultTypes}};
    LoadTable(list, table);
    return 0;
}

// Channel numbers count from 1: number 1 is analogs[0]. Zero, a negative number or one past the
// end gives an empty name.
QString CReportDialog::ChannelName(int number) const
{
    const QList<CAnaChannel>& analogs = m_pComtradeFile->m_analogs;
    return number >= 1 && number <= analogs.size() ? analogs.at(number - 1).m_name : QString();
}

// Rebuilds the line list and the candidate channels from the recorder configuration. Values loaded
// from an attribute file are kept when the first line that file names is a line component here;
// otherwise they are cleared and taken from the components. The two files are judged separately,
// so one can be kept while the other is replaced.
void CReportDialog::CompleteFromComponents()
{
    m_noComponents = false;
    const QList<DFRCOMPONENT>& components = m_pComtradeFile->m_dfrConfig.m_components;
    const auto namesLine = [&components](const QString& name) {
        for (const DFRCOMPONENT& component : components) {
            if (IsLineComponent(component) && component.name == name)
                return true;
        }
        return false;
    };
    // Both answers are needed before the clearing below, which empties m_locLines.
    const bool locationMatches = !m_locLines.isEmpty() && namesLine(m_locLines.first());
    const bool phaseMatches = !m_lineNames.isEmpty() && namesLine(m_lineNames.first());

    for (QStringList* list : CandidateLists())
        list->clear();
    m_allChannelNames.clear();
    m_locLines.clear();
    m_lineBays.clear();
    if (!locationMatches) {
        for (QStringList* list : LocationValueLists())
            list->clear();
        for (QStringList* list : SwitchingLists())
            list->clear();
        m_twoTerminal.clear();
        m_locFaultTypes.clear();
    }
    if (!phaseMatches) {
        for (QStringList* list : PhaseValueLists())
            list->clear();
        m_faultTypes.clear();
    }

    // One line per line component with a relation; its bus is the first bus
    // component on the line's first related bay.
    for (const DFRCOMPONENT& line : components) {
        if (!IsLineComponent(line) || line.relations.isEmpty())
            continue;
        const int bay = line.relations.first();
        m_lineBays.append(bay);
        m_locLines.append(line.name);
        // The component's values are appended only where the file's were cleared; appending to
        // kept lists would shift them against the lines.
        if (!phaseMatches)
            m_ratedCurrent.append(ParameterText(line, QStringLiteral("Rated I2n"), Fixed3(1.0)));
        if (!locationMatches) {
            m_lineLength.append(ParameterText(line, QStringLiteral("Length"), Fixed3(0.0)));
            m_lineR1.append(ParameterText(line, QStringLiteral("R1"), Fixed3(0.0)));
            m_lineX1.append(ParameterText(line, QStringLiteral("X1"), Fixed3(0.0)));
            m_lineR0.append(ParameterText(line, QStringLiteral("R0"), Fixed3(0.0)));
            m_lineX0.append(ParameterText(line, QStringLiteral("X0"), Fixed3(0.0)));
        }
        // bus stays null when no voltage component has this bay number. The rated voltage then
        // falls back to 57.500 and the three voltage names are empty.
        const DFRCOMPONENT* bus = nullptr;
        for (const DFRCOMPONENT& component : components) {
            if (IsBusComponent(component) && component.bay_no == bay) {
                bus = &component;
                break;
            }
        }
        if (!phaseMatches) {
            m_ratedVoltage.append(bus ? ParameterText(*bus, QStringLiteral("Rated U2n"), Fixed3(57.5))
                                      : Fixed3(57.5));
        }
        for (int role = 0; role < RoleCount; ++role) {
            // Currents come from the line component and voltages from the bus, each counted from
            // its own start: Ub is role 4 and reads the bus's entry 1.
            const DFRCOMPONENT* source = role < Ua ? &line : bus;
            const int entry = role < Ua ? role : role - Ua;
            const QString name = source && entry < source->analogs.size()
                                     ? ChannelName(source->analogs.at(entry).rec_chnl)
                                     : QString();
            // An unresolved channel is appended as an empty name too, so that entry i keeps
            // belonging to line i in each role.
            m_phaseCandidates[role].append(name);
            m_localCandidates[role].append(name);
            m_oppositeCandidates[role].append(name);
        }
    }
    // Reached when no line component has a relation; the form then still has one line to show.
    if (m_locLines.isEmpty())
        m_locLines.append(tr("Line"));

    // By default a line's channels are the ones its configuration names.
    if (!locationMatches) {
        for (int role = 0; role < RoleCount; ++role) {
            m_localChannels[role] = m_localCandidates[role];
            m_oppositeChannels[role] = m_oppositeCandidates[role];
        }
    }
    if (!phaseMatches) {
        for (int role = 0; role < RoleCount; ++role)
            m_phaseChannels[role] = m_phaseCandidates[role];
    }
}

void CReportDialog::CompleteWithoutComponents()
{
    m_noComponents = true;
    // One test for both files: the location file names the line "Line".
    const bool matches = !m_locLines.isEmpty() && m_locLines.first() == tr("Line");
    if (!matches) {
        for (QStringList* list : PhaseValueLists())
            list->clear();
        for (QStringList* list : LocationValueLists())
            list->clear();
        for (QStringList* list : SwitchingLists())
            list->clear();
        m_twoTerminal.clear();
        m_locFaultTypes.clear();
        m_faultTypes.clear();
    }
    m_locLines = QStringList{tr("Line")};
    m_allChannelNames.clear();
    for (const CAnaChannel& channel : qAsConst(m_pComtradeFile->m_analogs))
        m_allChannelNames.append(channel.m_name);
    for (QStringList* list : CandidateLists())
        *list = m_allChannelNames;
    if (!matches) {
        // The two functions are paired by position, so they must return their lists in the same
        // order. Each chosen list becomes the full channel list, whose entry 0 belongs to the one
        // line.
        const QList<QStringList*> chosen = ChosenChannelLists();
        const QList<QStringList*> candidates = CandidateLists();
        for (int i = 0; i < chosen.size(); ++i)
            *chosen.at(i) = *candidates.at(i);
        ProposeForTheLine();
    }
}

void CReportDialog::ProposeForTheLine()
{
    // The line "Line" opens on the bay the record proposes (as the fault
    // phase selection and its dialog do), on both pages, and the fault
    // phase page on the ratings of its values; without a whole bay every
    // box shows the first channel.
    const ChannelProposal::Proposal proposal = ChannelProposal::Propose(*m_pComtradeFile);
    // Both halves are required: a record with currents alone keeps the first channel in each box.
    if (!proposal.HasCurrents() || !proposal.HasVoltages())
        return;
    for (int role = 0; role < RoleCount; ++role) {
        // The opposite side is not touched, as the proposal names one bay. The empty test covers a
        // record without analogue channels, where there is no entry 0 to replace.
        for (QStringList* list : {&m_phaseChannels[role], &m_localChannels[role]}) {
            if (!list->isEmpty())
                (*list)[0] = proposal.names[std::size_t(role)];
        }
    }
    // The three values are taken together or not at all. Without both ratings the lists stay
    // empty, and PadLineLists supplies 57.500, 1.000 and 0.000.
    if (proposal.ratedVoltage > 0.0 && proposal.ratedCurrent > 0.0) {
        m_ratedVoltage = QStringList{Fixed3(proposal.ratedVoltage)};
        m_ratedCurrent = QStringList{Fixed3(proposal.ratedCurrent)};
        m_phaseStartCurrent = QStringList{Fixed3(proposal.startCurrent)};
    }
}

// Supplies the defaults for the per-line lists. It has to run after the completion step, because
// the line count comes from m_locLines, which is settled there.
void CReportDialog::PadLineLists()
{
    const int count = m_locLines.size();
    const QString zero = Fixed3(0.0);
    const QString off = QStringLiteral("false");
    const QString angle = Fixed3(78.0);
    PadLineList(m_ratedVoltage, count, Fixed3(57.5));
    PadLineList(m_ratedCurrent, count, Fixed3(1.0));
    PadLineList(m_phaseStartCurrent, count, zero);
    // The thresholds the report's fault phase selection ran with where the
    // attribute file gave none.
    const std::array<double, 4> thresholds = DefaultFaultPhaseThresholds();
    const QList<QStringList*> thresholdLists{&m_deltaI0Threshold, &m_i0Threshold, &m_u0Threshold,
                                             &m_threePhaseThreshold};
    // The two lists are matched by position: thresholds[0] goes to the delta I0 list and
    // thresholds[3] to the three-phase one.
    for (int t = 0; t < thresholdLists.size(); ++t)
        PadLineList(*thresholdLists.at(t), count, Fixed3(thresholds[std::size_t(t)]));
    for (QStringList* list : LocationValueLists())
        PadLineList(*list, count, zero);
    PadLineList(m_localSwitching, count, off);
    PadLineList(m_localShiftAngle, count, angle);
    PadLineList(m_oppositeSwitching, count, off);
    PadLineList(m_oppositeShiftAngle, count, angle);
    PadLineList(m_twoTerminal, count, off);
    PadLineList(m_locFaultTypes, count, tr("Phase A Earth Short Circuit"));
    PadLineList(m_faultTypes, count, tr("No Result of Fault Phase Compute"));
    for (QStringList* list : ChosenChannelLists())
        PadLineList(*list, count, QString());
    for (QStringList* list : CandidateLists())
        PadLineList(*list, count, QString());
}

// Opens the parameter form on lists reloaded from the attribute files, so the steps must run in
// this order: load, complete, pad, copy into the form. Nothing happens without a record, which the
// completion steps read without a test of their own.
void CReportDialog::OnSetCeju()
{
    if (!m_pComtradeFile)
        return;
    ParamGroupList location;
    location.Load(AttributePath(QStringLiteral("faultlocation.attr")));
    LoadLocationParameters(location);
    ParamGroupList phase;
    phase.Load(AttributePath(QStringLiteral("faultphasecompute.attr")));
    LoadPhaseParameters(phase);
    if (m_pComtradeFile->m_dfrConfig.m_components.isEmpty())
        CompleteWithoutComponents();
    else
        CompleteFromComponents();
    PadLineLists();

    creportsetdlg form(nullptr, Qt::WindowFlags());
    // The casts restrict the copy to the list part that both classes inherit. The form then works
    // on its own copies, so cancelling leaves this dialog's lists unchanged.
    static_cast<ReportLineLists&>(form) = static_cast<const ReportLineLists&>(*this);
    form.m_noComponents = m_noComponents;
    // The current line of both pages is set before the line boxes are filled, because adding the
    // first line already triggers the loading of a page.
    form.m_phaseLine = 0;
    form.m_locationLine = 0;

    const QStringList types = FaultTypeNames();
    form.comboBox25->clear();
    form.comboBox25->addItems(types);
    // indexOf gives -1 for a type not in the list, as before the first choice; qMax turns that
    // into the first entry.
    form.comboBox25->setCurrentIndex(qMax(0, types.indexOf(m_selectedFaultType)));

    // Adding the first line makes it current, which loads line 0 into the
    // page.
    form.comboBoxLine->clear();
    form.comboBoxLine1->clear();
    const QStringList lines = m_locLines.isEmpty() ? QStringList{tr("Line")} : m_locLines;
    for (const QString& line : lines) {
        form.comboBoxLine->addItem(line);
        form.comboBoxLine1->addItem(line);
    }

    if (ExecDialog(&form) != QDialog::Accepted)
        return;
    m_selectedFaultType = form.comboBox25->currentText();
    m_selectedLine = form.comboBoxLine->currentText();
    // Both pages are stored before the lists are copied below, so that what the form hands back
    // includes the lines now shown.
    form.StorePhasePage(form.comboBoxLine->currentIndex());
    form.StoreLocationPage(form.comboBoxLine1->currentIndex());

    const QList<QStringList*> taken[] = {PhaseValueLists(), LocationValueLists(),
                                         SwitchingLists(), ChosenChannelLists()};
    const QList<QStringList*> given[] = {form.PhaseValueLists(), form.LocationValueLists(),
                                         form.SwitchingLists(), form.ChosenChannelLists()};
    // taken and given call the same functions in the same order, once on this dialog and once on
    // the form, so list i of a set meets its counterpart. Line names and candidate lists are not
    // copied back.
    for (int set = 0; set < 4; ++set) {
        for (int i = 0; i < taken[set].size(); ++i)
            *taken[set].at(i) = *given[set].at(i);
    }
    // These two lists are copied by name, apart from the four sets above.
    m_twoTerminal = form.m_twoTerminal;
    m_locFaultTypes = form.m_locFaultTypes;
}
