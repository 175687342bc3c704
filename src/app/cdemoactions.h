#ifndef CDEMOACTIONS_H
#define CDEMOACTIONS_H

#include "ctoolactions.h"

// The tool's action set: the standard actions plus the record, view and
// analysis commands, gathered in twelve groups. Menus, the tool bar and the
// enabling rule reach the commands only through the groups; every command
// goes to a slot of the workbench CStart.
class CDemoActions : public CToolActions
{
    Q_OBJECT
public:
    // The workbench must be the program's CStart, which offers every slot
    // the commands go to; with another workbench the commands connect to
    // nothing.
    explicit CDemoActions(CSetup* workbench);
    ~CDemoActions() override;

    QActionGroup* FileActions() const { return m_fileGroup; }
    QActionGroup* EditActions() const { return m_editGroup; }
    QActionGroup* ShowActions() const { return m_showGroup; }
    QActionGroup* ZoomActions() const { return m_zoomGroup; }
    QActionGroup* TagsActions() const { return m_tagsGroup; }
    QActionGroup* ShowExtraActions() const { return m_showExtraGroup; }
    QActionGroup* TriggerActions() const { return m_triggerGroup; }
    QActionGroup* ConfigActions() const { return m_configGroup; }
    QActionGroup* GroupActions() const { return m_channelGroup; }
    QActionGroup* MarkActions() const { return m_markGroup; }
    QActionGroup* AnalysisActions() const { return m_analysisGroup; }
    // The computations that the workbench's runner runs.
    QActionGroup* ComputeActions() const { return m_computeGroup; }
    // "Fault Briefing", the fault report of the active record.
    QAction* ReportAction() const { return m_showReportAction; }
    // The information windows of the active record window, in the order the
    // View menu lists them: the wave information, harmonic, phase-sequence
    // and power-frequency docks, and the impedance chart of an impedance
    // result page. The four docks join no group; the list is all that
    // gathers them.
    QList<QAction*> DockActions() const;
    QAction* ImpedanceChartAction() const { return m_showImpedChartAction; }
    // The wave view's settings dialogs for the active record window: grid,
    // line style and colour of the selected channel, the two channel tables.
    QActionGroup* SettingsActions() const { return m_settingsGroup; }

    void languageChange() override;

private:
    QActionGroup* m_fileGroup;
    QAction* m_fileOpenAction;
    QAction* m_fileSaveAsAction;
    QAction* m_filePrintSetupAction;
    QAction* m_filePrintPreAction;
    QAction* m_filePrintAction;
    QActionGroup* m_editGroup;
    QAction* m_copySelectAction;
    QAction* m_copyZoneAction;
    QAction* m_copyWaveAction;
    QAction* m_copyPixmapToFileAction;
    QActionGroup* m_showGroup;
    QActionGroup* m_zoomGroup;
    QActionGroup* m_tagsGroup;
    QActionGroup* m_showExtraGroup;
    QActionGroup* m_triggerGroup;
    QAction* m_showReportAction;
    QAction* m_changeBackColorAction;
    QAction* m_zoomFullAction;
    QAction* m_zoomResumeAction;
    QAction* m_zoomInTimeAction;
    QAction* m_zoomOutTimeAction;
    QAction* m_zoomInAnaAmpAction;
    QAction* m_zoomOutAnaAmpAction;
    QAction* m_zoomInTagAmpAction;
    QAction* m_zoomOutTagAmpAction;
    QAction* m_zoomInNameAction;
    QAction* m_zoomOutNameAction;
    QAction* m_zoomRectAction;
    QAction* m_resumeGroupAction;
    QAction* m_moveLeftAction;
    QAction* m_moveRightAction;
    QAction* m_showTagsChangedAction;
    QAction* m_showTagsAllAction;
    QAction* m_showTagsNoneAction;
    QAction* m_showWaveInforAction;
    QAction* m_showHarmInforAction;
    QAction* m_showSeqInforAction;
    QAction* m_showGongPinInforAction;
    QAction* m_showImpedChartAction;
    QAction* m_showTriggerLineAction;
    QActionGroup* m_configGroup;
    QActionGroup* m_channelGroup;
    QActionGroup* m_markGroup;
    QAction* m_anaGroupAction;
    QAction* m_digitalGroupAction;
    QAction* m_insertLabelAction;
    QAction* m_setLabelAction;
    QAction* m_browseLabelAction;
    QAction* m_deleteLabelAction;
    QAction* m_displayConfigAction;
    QActionGroup* m_analysisGroup;
    QAction* m_drawOutWaveAction;
    QAction* m_vectorAnalysisAction;
    QAction* m_DPFCAnalysisAction;
    QAction* m_sequenceAnalysisAction;
    QAction* m_harmonicAnalysisAction;
    QActionGroup* m_computeGroup;
    QAction* m_powerAnalysisAction;
    QAction* m_impedanceAnalysisAction;
    QAction* m_formulaEditorAction;
    QAction* m_curveCalculationAction;
    QAction* m_faultPhaseAction;
    QAction* m_faultLocationAction;
    QActionGroup* m_settingsGroup;
    QAction* m_gridSetAction;
    QAction* m_lineStyleSetAction;
    QAction* m_colorSetAction;
    QAction* m_anaTableSetAction;
    QAction* m_dgtTableSetAction;
};

#endif // CDEMOACTIONS_H
