/*
 * Builds the record, view and analysis commands and labels them in the current language. During
 * construction newCommand() makes the QAction of each command, wires it to a slot of CStart and
 * may put it in a group, where the order of the statements becomes the order of the members. The
 * constructor sets no texts: languageChange() supplies them, so it has to run after construction
 * and again whenever the translators change. A triggered command then goes straight from its
 * action to the CStart slot, with no code here in between.
 */
#include "cdemoactions.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QKeySequence>

#include "cstart.h"
#include "cwaveshow.h"
#include "quillicons.h"

namespace {

using StartSlot = void (CStart::*)();

// A command action of the set: icon and shortcut where given, triggered()
// into the workbench's slot, and into the group when there is one.
QAction* newCommand(QObject* owner, CStart* start, const char* icon, StartSlot slot,
                    QActionGroup* group = nullptr, const QKeySequence& shortcut = QKeySequence())
{
    // The owner becomes the QObject parent and deletes the action with itself. The group added
    // below only refers to the action and does not take over that ownership.
    auto* action = new QAction(owner);
    // A null icon is a valid argument and leaves the action with text alone; testing it first
    // keeps a null pointer from being turned into a file name.
    if (icon)
        action->setIcon(QIcon(QLatin1String(icon)));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    // The slot is a member pointer, so a missing or misnamed slot stops the build instead of
    // failing at run time. triggered() carries a checked flag, which Qt drops because the slots
    // take no argument. Without the test, a null workbench would make Qt print a warning for every
    // command.
    if (start)
        QObject::connect(action, &QAction::triggered, start, slot);
    // Members keep the order in which they are added, so the calls in the constructor fix the
    // order in which a group lists its commands.
    if (group)
        group->addAction(action);
    // The action has no text yet; it stays unlabelled until languageChange() reaches it.
    return action;
}

} // namespace

// Every command pointer is set in this body and has no initialiser in the class, and
// languageChange() dereferences them all without a null test. A new command therefore needs a line
// here and a line there.
CDemoActions::CDemoActions(CSetup* workbench) : CToolActions(workbench)
{
    // qobject_cast asks the object for its run-time class, so the workbench must already be a
    // CStart when this runs. Called from within the CSetup constructor, the cast would give null
    // even for a CStart, and the commands would be made but left unconnected.
    CStart* start = qobject_cast<CStart*>(workbench);
    using namespace QuillIcons;

    m_fileGroup = newActionGroup(this, false);
    m_fileOpenAction = newCommand(this, start, FileOpen, &CStart::onFileOpen, m_fileGroup,
                                  QKeySequence(Qt::CTRL | Qt::Key_O));
    m_fileSaveAsAction = newCommand(this, start, FileSaveas, &CStart::onFileSaveAs, m_fileGroup);
    // Separators are actions too and take their place by call order: this one falls between Save
    // As and the three print commands.
    m_fileGroup->addAction(newSeparator(this));
    m_filePrintSetupAction = newCommand(this, start, Fileprintersetup, &CStart::onFilePrintSetup,
                                        m_fileGroup);
    m_filePrintPreAction = newCommand(this, start, Fileprintpreview, &CStart::onFilePrintPre,
                                      m_fileGroup);
    m_filePrintAction = newCommand(this, start, Fileprint, &CStart::onFilePrint, m_fileGroup);
    // Ends the group with a separator, so entries a menu appends after these actions start below a
    // line.
    m_fileGroup->addAction(newSeparator(this));

    m_editGroup = newActionGroup(this, false);
    // The group lists selection, wave, zone, file, following these calls and not the order in
    // which the members are declared in the header.
    m_copySelectAction = newCommand(this, start, CopySelect, &CStart::onCopySelect, m_editGroup);
    m_copyWaveAction = newCommand(this, start, CopyWave, &CStart::onCopyWave, m_editGroup);
    m_copyZoneAction = newCommand(this, start, CopyZone, &CStart::onCopyZone, m_editGroup);
    m_copyPixmapToFileAction = newCommand(this, start, CopyFile, &CStart::onCopyPixmapToFile,
                                          m_editGroup);

    m_showGroup = newActionGroup(this, true);
    m_zoomGroup = newActionGroup(this, true);
    m_tagsGroup = newActionGroup(this, true);
    m_showExtraGroup = newActionGroup(this, true);
    m_triggerGroup = newActionGroup(this, true);

    // This action is given no group, so enabling or disabling a group does not touch it;
    // ReportAction() hands it out on its own.
    m_showReportAction = newCommand(this, start, ReportView, &CStart::onShowReport);
    m_changeBackColorAction = newCommand(this, start, Resumecolor, &CStart::onChangeBackColor);

    m_zoomRectAction = newCommand(this, start, Zoomdrag, &CStart::onZoomRect, m_zoomGroup);
    m_zoomFullAction = newCommand(this, start, EditFullscreen, &CStart::onZoomFull, m_zoomGroup);
    m_zoomResumeAction = newCommand(this, start, Resumecollocation, &CStart::onZoomResume,
                                    m_zoomGroup);
    // Joins the zoom group here and moves to the channel group below.
    m_resumeGroupAction = newCommand(this, start, GroupDefault, &CStart::onResumeGroup,
                                     m_zoomGroup);
    m_zoomInAnaAmpAction = newCommand(this, start, Zoominwave, &CStart::onZoomInAnaAmp,
                                      m_zoomGroup);
    m_zoomOutAnaAmpAction = newCommand(this, start, Zoomoutwave, &CStart::onZoomOutAnaAmp,
                                       m_zoomGroup);

    // These two get no group argument, unlike the analogue, time and name zooms around them. A
    // change of state made on the zoom group does not reach them.
    m_zoomInTagAmpAction = newCommand(this, start, ZoomInTag, &CStart::onZoomInTagAmp);
    m_zoomOutTagAmpAction = newCommand(this, start, ZoomOutTag, &CStart::onZoomOutTagAmp);

    m_zoomInTimeAction = newCommand(this, start, Zoomintime, &CStart::onZoomInTime, m_zoomGroup);
    m_zoomOutTimeAction = newCommand(this, start, Zoomouttime, &CStart::onZoomOutTime,
                                     m_zoomGroup);
    m_zoomInNameAction = newCommand(this, start, Zoominname, &CStart::onZoomInName, m_zoomGroup);
    m_zoomOutNameAction = newCommand(this, start, Zoomoutname, &CStart::onZoomOutName,
                                     m_zoomGroup);
    // The plain arrow keys are shortcuts here, so while these actions are active in a window, Left
    // and Right trigger them before the focused widget sees the key, unless that widget claims it
    // through a shortcut override.
    m_moveLeftAction = newCommand(this, start, Moveleft, &CStart::onMoveLeft, m_zoomGroup,
                                  QKeySequence(Qt::Key_Left));
    m_moveRightAction = newCommand(this, start, Moveright, &CStart::onMoveRight, m_zoomGroup,
                                   QKeySequence(Qt::Key_Right));

    m_showTagsChangedAction = newCommand(this, start, nullptr, &CStart::onShowTagsAction,
                                         m_tagsGroup);
    m_showTagsAllAction = newCommand(this, start, ListDgt, &CStart::onShowTagsAll, m_tagsGroup);
    m_showTagsNoneAction = newCommand(this, start, nullptr, &CStart::onShowTagsNone);
    // The next five actions are the ones DockActions() returns. They join no group, so their order
    // is set by that list and not by these calls. The first four share one icon, which leaves the
    // text to tell them apart.
    m_showWaveInforAction = newCommand(this, start, ListDgt, &CStart::onShowWaveInfor);
    m_showHarmInforAction = newCommand(this, start, ListDgt, &CStart::onShowHarmInfor);
    m_showSeqInforAction = newCommand(this, start, ListDgt, &CStart::onShowSeqInfor);
    m_showGongPinInforAction = newCommand(this, start, ListDgt, &CStart::onShowGongPinInfor);
    m_showImpedChartAction = newCommand(this, start, nullptr, &CStart::onShowImpedChart);

    // The only member of its group, which lets callers treat it through a group like the other
    // commands.
    m_showTriggerLineAction = newCommand(this, start, nullptr, &CStart::onShowTriggerLine,
                                         m_triggerGroup);

    m_configGroup = newActionGroup(this, true);
    m_channelGroup = newActionGroup(this, true);
    m_markGroup = newActionGroup(this, true);

    m_displayConfigAction = newCommand(this, start, EditMaintain, &CStart::onDisplayConfig,
                                       m_configGroup);
    // With the reset command added below, the channel group reads analogue, digital, recover
    // defaults; that command comes last because it joins last.
    m_anaGroupAction = newCommand(this, start, WaveListAna, &CStart::onAnaGroup, m_channelGroup);
    m_digitalGroupAction = newCommand(this, start, WaveListDgt, &CStart::onDigitalGroup,
                                      m_channelGroup);
    // An action belongs to one group at a time: this takes it out of the
    // zoom group.
    m_channelGroup->addAction(m_resumeGroupAction);

    m_insertLabelAction = newCommand(this, start, Labelinsert, &CStart::onInsertLabel,
                                     m_markGroup);
    m_setLabelAction = newCommand(this, start, LabelSet, &CStart::onSetLabel, m_markGroup);
    m_browseLabelAction = newCommand(this, start, Labellist, &CStart::onBrowseLabel, m_markGroup);
    // Stays outside the mark group, so the group holds insert, set and browse only.
    m_deleteLabelAction = newCommand(this, start, nullptr, &CStart::onDeleteLabel);

    m_analysisGroup = newActionGroup(this, true);
    m_drawOutWaveAction = newCommand(this, start, nullptr, &CStart::onDrawOutWave);
    m_vectorAnalysisAction = newCommand(this, start, AnaVec, &CStart::onVectorAnalysis,
                                        m_analysisGroup);
    m_DPFCAnalysisAction = newCommand(this, start, AnaDpfc, &CStart::onDPFCAnalysis,
                                      m_analysisGroup);
    m_sequenceAnalysisAction = newCommand(this, start, AnaSeq, &CStart::onSequenceAnalysis,
                                          m_analysisGroup);
    m_harmonicAnalysisAction = newCommand(this, start, AnaHorm, &CStart::onHarmonicAnalysis,
                                          m_analysisGroup);

    m_computeGroup = newActionGroup(this, true);
    m_powerAnalysisAction = newCommand(this, start, ComputePower, &CStart::onPowerAnalysis,
                                       m_computeGroup);
    m_impedanceAnalysisAction = newCommand(this, start, ComputeImped,
                                           &CStart::onImpedanceAnalysis, m_computeGroup);
    // From here the member and slot names differ in places: the formula editor goes to
    // onFormulaAnalysis and the curve calculation to onCurveAnalysis.
    m_formulaEditorAction = newCommand(this, start, ComputeFormula, &CStart::onFormulaAnalysis,
                                       m_computeGroup);
    m_curveCalculationAction = newCommand(this, start, nullptr, &CStart::onCurveAnalysis,
                                          m_computeGroup);
    m_faultPhaseAction = newCommand(this, start, ComputeFaultPhase, &CStart::onFaultPhaseAnalysis,
                                    m_computeGroup);
    m_faultLocationAction = newCommand(this, start, ComputeFaultLoc,
                                       &CStart::onFaultLocationAnalysis, m_computeGroup);

    // The five settings commands have no icons, and their texts come from CWaveShow instead of
    // tr(); see the end of languageChange().
    m_settingsGroup = newActionGroup(this, true);
    m_gridSetAction = newCommand(this, start, nullptr, &CStart::onGridSet, m_settingsGroup);
    m_lineStyleSetAction = newCommand(this, start, nullptr, &CStart::onLineStyleSet,
                                      m_settingsGroup);
    m_colorSetAction = newCommand(this, start, nullptr, &CStart::onColorSet, m_settingsGroup);
    m_anaTableSetAction = newCommand(this, start, nullptr, &CStart::onAnaTableSet,
                                     m_settingsGroup);
    m_dgtTableSetAction = newCommand(this, start, nullptr, &CStart::onDgtTableSet,
                                     m_settingsGroup);
}

// Nothing is deleted by hand: the command actions are children of this object and go when the
// QObject base is destroyed.
CDemoActions::~CDemoActions() = default;

QList<QAction*> CDemoActions::DockActions() const
{
    // The list is a fresh copy, but its pointers are the live actions, still owned by this object.
    // Enabling one through the list changes it wherever it is shown.
    return {m_showWaveInforAction, m_showHarmInforAction, m_showSeqInforAction,
            m_showGongPinInforAction, m_showImpedChartAction};
}

// tr() looks a text up at the moment of the call, so an action keeps its old language until this
// runs again. Only the texts change; connections, groups and shortcuts stay as the constructor
// left them.
void CDemoActions::languageChange()
{
    // This override replaces the base version, so the call is what keeps the base class's own
    // language handling running.
    CToolActions::languageChange();

    // The English strings double as lookup keys for the translations: altering even one letter or
    // space loses the translated text until the translation files carry the same key. An ampersand
    // marks the mnemonic. As no tool tip is set here, Qt derives it from the text, so "&Save
    // As..." gives "Save As".
    m_fileOpenAction->setText(tr("&Open"));
    m_fileSaveAsAction->setText(tr("&Save As..."));
    m_filePrintSetupAction->setText(tr("&Printer Setting"));
    m_filePrintPreAction->setText(tr("&Priview"));
    m_filePrintAction->setText(tr("&Print..."));
    m_copySelectAction->setText(tr("&Selection Copy"));
    m_copyWaveAction->setText(tr("&Wave Copy"));
    m_copyZoneAction->setText(tr("&Zone Copy"));
    m_copyPixmapToFileAction->setText(tr("&Copy to File"));
    m_showReportAction->setText(tr("Fault Briefing"));
    m_changeBackColorAction->setText(tr("Change Background"));
    m_zoomRectAction->setText(tr("Zoom Zone"));
    m_zoomFullAction->setText(tr("Fullscreen"));
    m_zoomResumeAction->setText(tr("Normal"));
    m_resumeGroupAction->setText(tr("Recover default groups"));
    m_zoomInAnaAmpAction->setText(tr("Zoom In Analog"));
    m_zoomOutAnaAmpAction->setText(tr("Zoom Out Analog"));
    m_zoomInTagAmpAction->setText(tr("Zoom In State"));
    m_zoomOutTagAmpAction->setText(tr("Zoom Out State"));
    m_zoomInTimeAction->setText(tr("Zoom In Time Axis"));
    m_zoomOutTimeAction->setText(tr("Zoom Out Time Axis"));
    m_zoomInNameAction->setText(tr("Zoom In Name Range"));
    m_zoomOutNameAction->setText(tr("Zoom Out Name Range"));
    m_moveLeftAction->setText(tr("Move one Timestamp Left"));
    m_moveRightAction->setText(tr("Move one Timestamp Right"));
    m_showTagsChangedAction->setText(tr("Show States Changed"));
    m_showTagsAllAction->setText(tr("Show/Hide All States"));
    m_showTagsNoneAction->setText(tr("Hide All States"));
    m_showWaveInforAction->setText(tr("Wave Information"));
    m_showHarmInforAction->setText(tr("Harmonic Information"));
    m_showSeqInforAction->setText(tr("Phasee-sequence Component Information"));
    m_showGongPinInforAction->setText(tr("Power Frequency Variety Information "));
    m_showImpedChartAction->setText(tr("Impedance Diagram"));
    m_showTriggerLineAction->setText(tr("Show/Hide Triggers"));
    m_displayConfigAction->setText(tr("Show Argument Settings"));
    m_anaGroupAction->setText(tr("Analog Groups"));
    m_digitalGroupAction->setText(tr("Digital Groups"));
    m_insertLabelAction->setText(tr("Insert Mark"));
    m_setLabelAction->setText(tr("Set Mark"));
    m_browseLabelAction->setText(tr("Scan Mark"));
    m_deleteLabelAction->setText(tr("Delete Mark"));
    m_drawOutWaveAction->setText(tr("Extract Wave Data"));
    m_vectorAnalysisAction->setText(tr("Wave Vector Analysis"));
    m_DPFCAnalysisAction->setText(tr("Power Frequency Variety Analysis"));
    m_sequenceAnalysisAction->setText(tr("Phasee-sequence Analysis"));
    m_harmonicAnalysisAction->setText(tr("Harmonic Analysis"));
    m_powerAnalysisAction->setText(tr("Power Analysis"));
    m_impedanceAnalysisAction->setText(tr("Impedence Analysis"));
    m_formulaEditorAction->setText(tr("Formula Editor"));
    m_curveCalculationAction->setText(tr("Curve Calculation"));
    m_faultPhaseAction->setText(tr("Fault Phase Selection"));
    m_faultLocationAction->setText(tr("Fault Distance Meas"));
    // The settings commands read as the dialogs they open are titled.
    m_gridSetAction->setText(CWaveShow::SettingsText(CWaveShow::SettingsGrid));
    // SettingsText() is static, so no wave view has to exist for this. The enumerator must name
    // the dialog that the action's slot opens, since nothing else ties the two together.
    m_lineStyleSetAction->setText(CWaveShow::SettingsText(CWaveShow::SettingsLineStyle));
    m_colorSetAction->setText(CWaveShow::SettingsText(CWaveShow::SettingsColour));
    m_anaTableSetAction->setText(CWaveShow::SettingsText(CWaveShow::SettingsAnaTable));
    m_dgtTableSetAction->setText(CWaveShow::SettingsText(CWaveShow::SettingsDgtTable));
}
