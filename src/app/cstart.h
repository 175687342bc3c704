#ifndef CSTART_H
#define CSTART_H

#include <QComboBox>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <utility>

#include "computekeytable.h"
#include "ctoolworkbench.h"

class CAnaChannel;
class CComtradeFile;
class CDemoActions;
class CMainFrame;
class CWaveGraph;
class QComboBox;
class QDockWidget;
class QMdiArea;
class QSignalMapper;

// One computation that the runner's commands name by its id.
struct COMPUTEITEM
{
    int id = -1;
    QString title; // kept with the entry, shown nowhere
    QString key;   // the row of the runner's key table
};

// The tool's workbench: creates the main frame and the tool's actions,
// builds the File, Edit, View and Analysis menus and fills the tool bar,
// keeps the record commands enabled exactly while a record window is
// active, lists the record windows in the Window menu, runs the commands on
// the active record window and runs the computations through one runner.
class CStart : public CSetup
{
    Q_OBJECT
public:
    CStart();
    ~CStart() override;

    // The computation runner (cstart_compute.cpp).
    // Fills m_computeList with the registered computations, ids 0 to 5.
    virtual void RegisterComputePlugins();
    // Runs the computation of the entry's key on the record of the active
    // record window: settings from its attribute file, its dialog, its
    // computation and result, and for computations that produce channels a
    // new result page. A computation that delivers curves (the curve
    // calculation) skips computation and result and gives one result page
    // per page number its curves name. A key without a row in
    // computeKeys(), or no active record window: nothing happens.
    virtual void RunComputePlugin(COMPUTEITEM item);
    // Runs the entry of m_computeList with the id; none with it: nothing.
    virtual void RunComputeById(int id);
    const QList<COMPUTEITEM>& computeList() const { return m_computeList; }
    // The keys the runner can run, starting from the program's own.
    ComputeKeyTable& computeKeys() { return m_computeKeys; }

    void createActions() override;
    void createToolBars() override;
    void createMenus() override;
    void languageChange() override;
    void rebuildWindowList() override;
    // Opens a record named by a recent-file entry or on the command line.
    bool OpenRecentFile(QString file) override;
    // Exit and closing the main window: with result pages never saved, asks
    // once whether to discard them; No keeps the program running.
    bool queryClose() override;

    // The main window as the tool's frame; null when it is another window.
    CMainFrame* mainFrame() const;
    // The frame's active record window, or null.
    CWaveGraph* activeWaveGraph() const;
    CDemoActions* demoActions() const;

    // The result page with the number, or a new one (-1 always makes one);
    // null when the main window is not the tool's frame.
    CWaveGraph* ResultPage(int pageNo);
    // A record window added to the frame's area; the tool's commands do
    // not use it.
    CWaveGraph* NewWaveWindow();

    // Folder (absolute, ending in "/") and file name of a path chosen to
    // save to; false, and nothing set, when it is empty or names a folder.
    static bool SplitSavePath(const QString& path, QString* folder, QString* name);
    // Codes of the translated combo-box texts: value types 0 "Raw Value",
    // 1 "Equipment Value", 2 "Secondary Value"; display kinds 300 "Sampling
    // Value", 700 "Effective Value", 200 "Amplitude", 400 "Real", 500
    // "Image", 600 "Phase Angle". -1 for any other text.
    static int ValueTypeOfText(const QString& text);
    static int DisplayKindOfText(const QString& text);

    QMenu* fileMenu() const { return m_fileMenu; }
    QMenu* editMenu() const { return m_editMenu; }
    QMenu* showMenu() const { return m_showMenu; }
    QMenu* zoomMenu() const { return m_zoomMenu; }
    QMenu* analysisMenu() const { return m_analysisMenu; }
    // The "Settings" sub-menu at the end of the View menu and its
    // "Language" sub-menu.
    QMenu* settingsMenu() const { return m_settingsMenu; }
    QMenu* languageMenu() const { return m_languageMenu; }
    // What every record window's wave area adds to its context menu: the
    // language sub-menu and the environment settings.
    QList<QAction*> WaveMenuExtras() const;
    QComboBox* rawComboBox() const { return m_rawComboBox; }
    QComboBox* valueComboBox() const { return m_valueComboBox; }
    QAction* showDigitalToggle() const { return m_toolShowDigital; }
    // The tool bar's own command actions, in the order of their members.
    QList<QAction*> toolBarCommands() const;

signals:
    void updateMenuSignal();

public slots:
    // The enabling rule: record commands follow the active record window.
    virtual void updateMenu();
    // The frame activates the chosen window itself; nothing to do here.
    virtual void setActiveSubWindow(QWidget* window);
    virtual void onFileOpen();
    virtual void onFileSaveAs();
    virtual void onWaveTrans();
    virtual void onWaveMerge();
    virtual void onFilePrintSetup();
    virtual void onFilePrintPre();
    virtual void onFilePrint();
    virtual void onCopySelect();
    virtual void onCopyWave();
    virtual void onCopyZone();
    virtual void onCopyPixmapToFile();
    virtual void onShowReport();
    virtual void onChangeBackColor();
    virtual void onZoomInAnaAmp();
    virtual void onZoomOutAnaAmp();
    virtual void onZoomInTagAmp();
    virtual void onZoomOutTagAmp();
    virtual void onZoomInTime();
    virtual void onZoomOutTime();
    virtual void onZoomInName();
    virtual void onZoomOutName();
    virtual void onZoomFull();
    virtual void onZoomResume();
    virtual void onZoomRect();
    virtual void onResumeGroup();
    virtual void onMoveLeft();
    virtual void onMoveRight();
    virtual void onShowTagsAll();
    virtual void onShowTagsAction();
    virtual void onShowTagsNone();
    virtual void onShowActionDigital();
    virtual void onRawComboBox(const QString& text);
    virtual void onValueComboBox(const QString& text);
    virtual void onShowWaveInfor();
    virtual void onShowHarmInfor();
    virtual void onShowSeqInfor();
    virtual void onShowGongPinInfor();
    // Shows or hides the impedance chart of the active impedance result page.
    virtual void onShowImpedChart();
    virtual void onShowTriggerLine();
    virtual void onAnaGroup();
    virtual void onDigitalGroup();
    virtual void onInsertLabel();
    virtual void onSetLabel();
    virtual void onBrowseLabel();
    virtual void onDeleteLabel();
    virtual void onDisplayConfig();
    virtual void onDrawOutWave();
    virtual void onVectorAnalysis();
    virtual void onDPFCAnalysis();
    virtual void onSequenceAnalysis();
    virtual void onHarmonicAnalysis();
    virtual void onFaultLocationAnalysis();
    virtual void onFaultPhaseAnalysis();
    virtual void onPowerAnalysis();
    virtual void onImpedanceAnalysis();
    virtual void onFormulaAnalysis();
    virtual void onCurveAnalysis();
    // The wave view's settings dialogs on the active record window.
    virtual void onGridSet();
    virtual void onLineStyleSet();
    virtual void onColorSet();
    virtual void onAnaTableSet();
    virtual void onDgtTableSet();

private:
    // Runs a command on the active record window; nothing without one.
    // True when there was a window to run it on.
    template <typename Command, typename... Args>
    bool OnActiveGraph(Command command, Args&&... args)
    {
        CWaveGraph* graph = activeWaveGraph();
        if (!graph)
            return false;
        (graph->*command)(std::forward<Args>(args)...);
        return true;
    }
    // Repaints the parts first .. last of the active record window.
    void UpdateActiveParts(int first, int last);
    // Shows one of the active record window's information docks at the
    // size, or hides it when it is visible.
    void ToggleActiveDock(QDockWidget* (CWaveGraph::*dock)() const, int width, int height);
    // A new result page holding the channels made from the source record,
    // prepared, bound and shown fitted; null when no page could be made.
    CWaveGraph* ShowResultChannels(const CComtradeFile& source,
                                   const QList<CAnaChannel>& channels, bool copyPlace);

    // Runs a settings command of the active record window's wave view.
    void RunActiveSettings(int command);
    // The runner's page step: the page's record becomes the produced record
    // (keeping the page title as its base name), with the source named in
    // its header, its counts set, its status area hidden; prepared, bound
    // and shown maximised and fitted.
    void ShowProducedPage(CWaveGraph* page, const CComtradeFile& produced,
                          const QString& sourceName);
    // The curve calculation's end of a run: GetParam and GetWaveList, then
    // one result page per page number that receives a curve, in ascending
    // order; the "Info" box when nothing is delivered or nothing lands on a
    // page.
    void ShowCurvePages(CPluginInterface& compute, const QString& sourceName);
    // The "Info" box of a run that delivers no result channel.
    void TellNoResultChannel();

    // Fills the combo boxes with their items in the current language.
    void fillComboBoxes();
    // After an open: "Secondary Value", "Sampling Value", toggle checked.
    void resetDisplayControls();

    QPointer<QMdiArea> m_mdiArea;
    QPointer<QSignalMapper> m_windowMapper;
    QPointer<QMenu> m_fileMenu;
    QPointer<QMenu> m_editMenu;
    QPointer<QMenu> m_showMenu;
    QPointer<QMenu> m_zoomMenu;
    QPointer<QMenu> m_analysisMenu;
    QPointer<QMenu> m_settingsMenu;
    QPointer<QMenu> m_languageMenu;
    QAction* m_toolBackColor = nullptr;
    QAction* m_toolZoomFull = nullptr;
    QAction* m_toolZoomResume = nullptr;
    QAction* m_toolZoomInTime = nullptr;
    QAction* m_toolZoomOutTime = nullptr;
    QAction* m_toolZoomInAna = nullptr;
    QAction* m_toolZoomOutAna = nullptr;
    QAction* m_toolZoomInTag = nullptr;
    QAction* m_toolZoomOutTag = nullptr;
    QAction* m_toolZoomRect = nullptr;
    QAction* m_toolResumeGroup = nullptr;
    QAction* m_toolShowDigital = nullptr;
    // Owned by the tool bar once added; guarded, since the tool bar dies
    // with the main window.
    QPointer<QComboBox> m_rawComboBox;
    QPointer<QComboBox> m_valueComboBox;

    QList<COMPUTEITEM> m_computeList;
    ComputeKeyTable m_computeKeys = ComputeKeyTable::BuiltIn();
};

#endif // CSTART_H
