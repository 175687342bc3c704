/*
 * Builds the workbench's main frame, menus and tool bar and passes their commands on to the active
 * record window. The window is looked up when a command runs, so a change of the active sub-window
 * needs no bookkeeping in the slots. When the area activates a sub-window, updateMenu() enables or
 * disables the commands to match; it has no effect until both the menus and the tool bar have been
 * built. Display choices common to the record windows are kept in the CWaveToolEnv instance, while
 * value types, zoom and digital area are set on the active window alone.
 */
#include "cstart.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QSignalMapper>

#include "cdemoactions.h"
#include "cdrawoutwavedlg.h"
#include "cmainframe.h"
#include "creportdialog.h"
#include "cwaveshow.h"
#include "cwavegraph.h"
#include "cwaveenvset.h"
#include "cwavefiledialog.h"
#include "cuiseam.h"
#include "cwavetoolenv.h"
#include "cxmmaintoolbar.h"
#include "quillicons.h"

namespace {

// A tool-bar command of the workbench itself, triggered() into the slot.
QAction* newToolCommand(CStart* owner, const char* icon, void (CStart::*slot)())
{
    // The action starts without a text, which languageChange() supplies. The owner is its parent
    // and deletes it.
    auto* action = new QAction(QIcon(QLatin1String(icon)), QString(), owner);
    QObject::connect(action, &QAction::triggered, owner, slot);
    return action;
}

void setActionsEnabled(QActionGroup* group, bool enabled)
{
    // A null group is passed over, so updateMenu() can hand in its groups without checking them.
    if (!group)
        return;
    const QList<QAction*> actions = group->actions();
    for (QAction* action : actions)
        action->setEnabled(enabled);
}

void addEachAction(QActionGroup* group, QWidget* widget)
{
    if (!group)
        return;
    const QList<QAction*> actions = group->actions();
    for (QAction* action : actions)
        CSetup::addActionToWidget(action, widget);
}

} // namespace

CStart::CStart()
{
    // The frame's base constructor registers the frame with this workbench and looks for the slot
    // updateMenu() in its meta-object. That works here because, in the constructor's body,
    // metaObject() already answers for CStart.
    auto* frame = new CMainFrame(this);
    setMainWindow(frame);

    m_mdiArea = frame->mdiArea();
    // The frame connects the area to updateMenu() as well when it sees this
    // workbench; one connection is enough.
    connect(m_mdiArea.data(), SIGNAL(subWindowActivated(QMdiSubWindow*)), this,
            SLOT(updateMenu()), Qt::UniqueConnection);
    m_windowMapper = frame->windowMapper();
    connect(m_windowMapper.data(), &QSignalMapper::mappedWidget, this,
            &CStart::setActiveSubWindow);

    // Emitting updateMenuSignal refreshes the commands just as a change of the active sub-window
    // does.
    connect(this, &CStart::updateMenuSignal, this, &CStart::updateMenu);

    RegisterComputePlugins();
}

CStart::~CStart() = default;

CMainFrame* CStart::mainFrame() const
{
    // The cast gives null for a missing main window and for one of another class, so callers test
    // the result.
    return qobject_cast<CMainFrame*>(mainWindow());
}

CWaveGraph* CStart::activeWaveGraph() const
{
    CMainFrame* frame = mainFrame();
    // The result is also null when the active sub-window holds something other than a record
    // window, and the commands then treat it as no record at all.
    return frame ? frame->ActiveWaveGraph() : nullptr;
}

CDemoActions* CStart::demoActions() const
{
    // Null when no tool actions are set or they are of another class; the menu and tool bar
    // builders then leave out what depends on them.
    return qobject_cast<CDemoActions*>(toolActions());
}

QList<QAction*> CStart::toolBarCommands() const
{
    // The list includes the two state zoom commands, although they have no place on the bar.
    return {m_toolBackColor, m_toolZoomFull,  m_toolZoomResume, m_toolZoomInTime,
            m_toolZoomOutTime, m_toolZoomInAna, m_toolZoomOutAna, m_toolZoomInTag,
            m_toolZoomOutTag, m_toolZoomRect,  m_toolResumeGroup, m_toolShowDigital};
}

void CStart::createActions()
{
    // This has to come before createMenus() and createToolBars(), which take their entries from
    // this object.
    setToolActions(new CDemoActions(this));
}

void CStart::createMenus()
{
    // A menu bar that is already there is kept, and the menus are appended to it.
    if (!menuBar())
        setMenuBar(new QMenuBar(nullptr));
    QMenuBar* bar = menuBar();

    if (CDemoActions* actions = demoActions()) {
        // The titles given here last until languageChange() sets others: "File" becomes "&File(F)"
        // and "Show" becomes "&View(V)".
        m_fileMenu = bar->addMenu(tr("File"));
        addActionsToWidget(actions->FileActions(), m_fileMenu);
        m_fileMenu->addSeparator();
        QMenu* recent = m_fileMenu->addMenu(tr("Recent Files"));
        addActionsToWidget(actions->recentFileActions(), recent);
        // The framework keeps the submenu; languageChange() gets it back through recentFilesMenu()
        // to translate its title.
        setRecentFilesMenu(recent);
        m_fileMenu->addSeparator();
        addActionToWidget(actions->exitAction(), m_fileMenu);

        m_editMenu = bar->addMenu(tr("Edit"));
        addActionsToWidget(actions->EditActions(), m_editMenu);

        m_showMenu = bar->addMenu(tr("Show"));
        addEachAction(actions->ShowActions(), m_showMenu);
        m_showMenu->addSeparator();
        addEachAction(actions->ShowExtraActions(), m_showMenu);
        m_showMenu->addSeparator();
        m_zoomMenu = m_showMenu->addMenu(tr("Zoom"));
        addEachAction(actions->ZoomActions(), m_zoomMenu);
        m_showMenu->addMenu(m_zoomMenu);
        m_showMenu->addSeparator();
        addEachAction(actions->GroupActions(), m_showMenu);
        m_showMenu->addSeparator();
        addEachAction(actions->MarkActions(), m_showMenu);
        m_showMenu->addSeparator();
        addEachAction(actions->ConfigActions(), m_showMenu);
        m_showMenu->addSeparator();
        addEachAction(actions->TagsActions(), m_showMenu);
        m_showMenu->addSeparator();
        addEachAction(actions->TriggerActions(), m_showMenu);
        // The record window's information windows, together.
        m_showMenu->addSeparator();
        for (QAction* dock : actions->DockActions())
            m_showMenu->addAction(dock);
        // Settings the View menu would otherwise not reach.
        m_showMenu->addSeparator();
        m_settingsMenu = m_showMenu->addMenu(tr("Settings"));
        m_languageMenu = m_settingsMenu->addMenu(tr("Language"));
        addEachAction(actions->languageActions(), m_languageMenu);
        // These are the configuration actions that the View menu was given above, so enabling
        // their group once in updateMenu() serves both places.
        addEachAction(actions->ConfigActions(), m_settingsMenu);
        m_settingsMenu->addSeparator();
        addEachAction(actions->SettingsActions(), m_settingsMenu);

        m_analysisMenu = bar->addMenu(tr("&Analysis(A)"));
        addEachAction(actions->AnalysisActions(), m_analysisMenu);
        m_analysisMenu->addSeparator();
        addEachAction(actions->ComputeActions(), m_analysisMenu);
        m_analysisMenu->addSeparator();
        m_analysisMenu->addAction(actions->ReportAction());
    }

    // The base class comes last, so whatever it appends to the bar stands after the menus made
    // above.
    CSetup::createMenus();
    // If the tool bar has not been built yet, this returns at once, because updateMenu() also
    // waits for the digital toggle made in createToolBars().
    updateMenu();
}

void CStart::createToolBars()
{
    CSetup::createToolBars();
    CXMMainToolBar* bar = toolBar();
    // A debug build stops here without a bar. A release build returns with none of the commands
    // made, and updateMenu() then keeps to its early return.
    Q_ASSERT_X(bar != nullptr, "cstart", "m_toobar");
    if (!bar)
        return;
    CDemoActions* actions = demoActions();

    // The first two file commands with an icon: Open and Save As.
    if (actions) {
        int left = 2;
        const QList<QAction*> file = actions->FileActions()->actions();
        for (QAction* action : file) {
            if (action->icon().isNull())
                continue;
            // The counter drops only for actions with an icon: it is 2 for the first and 1 for the
            // second, and from 0 on nothing more is added. Actions without an icon use up no
            // place.
            if (left-- >= 1)
                bar->addAction(action);
        }
    }
    bar->addSeparator();

    m_toolBackColor = newToolCommand(this, QuillIcons::Resumecolor, &CStart::onChangeBackColor);
    bar->addAction(m_toolBackColor);
    bar->addSeparator();

    // Selection Copy and Copy to File: positions 0 and 3 of the edit group.
    if (actions) {
        int position = 0;
        const QList<QAction*> edit = actions->EditActions()->actions();
        for (QAction* action : edit) {
            if (!action->icon().isNull() && (position == 0 || position == 3))
                bar->addAction(action);
            // Every action is counted, with or without an icon, so the positions are those in the
            // whole group. A command inserted ahead of the fourth would change which one appears
            // on the bar.
            ++position;
        }
    }
    bar->addSeparator();

    // The first two analyses with an icon.
    if (actions) {
        int left = 2;
        const QList<QAction*> analyses = actions->AnalysisActions()->actions();
        for (QAction* action : analyses) {
            if (action->icon().isNull())
                continue;
            if (left-- >= 1)
                bar->addAction(action);
        }
    }
    bar->addSeparator();

    // The commands are made first and placed afterwards: the order of the addAction() calls below
    // sets the layout, not the order here.
    m_toolZoomRect = newToolCommand(this, QuillIcons::Zoomdrag, &CStart::onZoomRect);
    m_toolZoomResume = newToolCommand(this, QuillIcons::Resumecollocation, &CStart::onZoomResume);
    m_toolZoomFull = newToolCommand(this, QuillIcons::EditFullscreen, &CStart::onZoomFull);
    m_toolResumeGroup = newToolCommand(this, QuillIcons::GroupDefault, &CStart::onResumeGroup);
    m_toolZoomInAna = newToolCommand(this, QuillIcons::Zoominwave, &CStart::onZoomInAnaAmp);
    m_toolZoomOutAna = newToolCommand(this, QuillIcons::Zoomoutwave, &CStart::onZoomOutAnaAmp);
    m_toolZoomInTime = newToolCommand(this, QuillIcons::Zoomintime, &CStart::onZoomInTime);
    m_toolZoomOutTime = newToolCommand(this, QuillIcons::Zoomouttime, &CStart::onZoomOutTime);
    // Made and kept in step, but given no place on the bar.
    m_toolZoomInTag = newToolCommand(this, QuillIcons::ZoomInTag, &CStart::onZoomInTagAmp);
    m_toolZoomOutTag = newToolCommand(this, QuillIcons::ZoomOutTag, &CStart::onZoomOutTagAmp);
    m_toolShowDigital = newToolCommand(this, QuillIcons::ListDgt, &CStart::onShowActionDigital);
    m_toolShowDigital->setCheckable(true);
    // Setting the state from code emits toggled() but not triggered(), and the slot is connected
    // to triggered(), so onShowActionDigital() does not run.
    m_toolShowDigital->setChecked(true);

    bar->addAction(m_toolZoomRect);
    bar->addAction(m_toolZoomResume);
    bar->addAction(m_toolZoomFull);
    bar->addAction(m_toolResumeGroup);
    bar->addSeparator();
    bar->addAction(m_toolZoomInAna);
    bar->addAction(m_toolZoomOutAna);
    bar->addAction(m_toolZoomInTime);
    bar->addAction(m_toolZoomOutTime);
    bar->addSeparator();
    bar->addAction(m_toolShowDigital);
    bar->addSeparator();

    m_rawComboBox = new QComboBox(nullptr);
    m_valueComboBox = new QComboBox(nullptr);
    fillComboBoxes();
    // Without keyboard focus, a choice made in a box leaves the focus where it was.
    m_rawComboBox->setFocusPolicy(Qt::NoFocus);
    m_valueComboBox->setFocusPolicy(Qt::NoFocus);
    m_rawComboBox->setCurrentIndex(1);
    m_rawComboBox->setCurrentIndex(0);
    m_rawComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_valueComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Hidden before they go on the bar: their entries stay invisible.
    m_rawComboBox->hide();
    m_valueComboBox->hide();
    bar->addWidget(m_rawComboBox);
    bar->addWidget(m_valueComboBox);
    // The slots receive the text of the chosen entry rather than its index, and look the code up
    // from that text.
    connect(m_rawComboBox.data(), &QComboBox::textActivated, this, &CStart::onRawComboBox);
    connect(m_valueComboBox.data(), &QComboBox::textActivated, this, &CStart::onValueComboBox);
}

// Entries are only appended, so a refill has to clear the boxes first, as languageChange() does.
// The source texts must match those in ValueTypeOfText() and DisplayKindOfText() exactly: a choice
// is found again by its translated text, and one that is missing there gives -1 and is ignored.
void CStart::fillComboBoxes()
{
    if (m_rawComboBox) {
        // The index is not the code: entry 0 here has value type 1 and entry 1 has value type 2.
        m_rawComboBox->addItem(tr("Equipment Value"));
        m_rawComboBox->addItem(tr("Secondary Value"));
    }
    if (m_valueComboBox) {
        m_valueComboBox->addItem(tr("Sampling Value"));
        m_valueComboBox->addItem(tr("Effective Value"));
        m_valueComboBox->addItem(tr("Amplitude"));
        m_valueComboBox->addItem(tr("Real"));
        m_valueComboBox->addItem(tr("Image"));
        m_valueComboBox->addItem(tr("Phase Angle"));
    }
}

// The texts are fetched through tr(), which asks the translators installed at that moment, so
// those of the new language must be in place before this runs. Each menu and command is tested
// first, as the call may come before the menus or the tool bar are built.
void CStart::languageChange()
{
    CSetup::languageChange();

    if (m_fileMenu)
        m_fileMenu->setTitle(tr("&File(F)"));
    if (m_editMenu)
        m_editMenu->setTitle(tr("&Edit(E)"));
    if (QMenu* recent = recentFilesMenu())
        recent->setTitle(tr("Recent Files"));
    if (m_zoomMenu)
        m_zoomMenu->setTitle(tr("Zoom"));
    if (m_showMenu)
        m_showMenu->setTitle(tr("&View(V)"));
    if (m_analysisMenu)
        m_analysisMenu->setTitle(tr("&Analysis(A)"));
    if (m_settingsMenu)
        m_settingsMenu->setTitle(tr("Settings"));
    if (m_languageMenu)
        m_languageMenu->setTitle(tr("Language"));

    // Both texts are set because an icon text that was once given explicitly no longer follows the
    // action's text.
    const auto setToolText = [](QAction* action, const QString& text) {
        if (!action)
            return;
        action->setIconText(text);
        action->setText(text);
    };
    setToolText(m_toolBackColor, tr("Change Background"));
    setToolText(m_toolZoomRect, tr("Zoom Zone"));
    setToolText(m_toolZoomFull, tr("Fullscreen"));
    setToolText(m_toolZoomResume, tr("Normal"));
    setToolText(m_toolResumeGroup, tr("Recover default groups"));
    setToolText(m_toolZoomInTime, tr("Zoom In Time Axis"));
    setToolText(m_toolZoomOutTime, tr("Zoom Out Time Axis"));
    setToolText(m_toolZoomInAna, tr("Zoom In Analog"));
    setToolText(m_toolZoomOutAna, tr("Zoom Out Analog"));
    setToolText(m_toolZoomInTag, tr("Zoom In State"));
    setToolText(m_toolZoomOutTag, tr("Zoom Out State"));
    if (m_toolShowDigital)
        m_toolShowDigital->setToolTip(tr("Show/Hide All States"));

    if (m_rawComboBox && m_valueComboBox) {
        // The indexes must be read before clear(), which sets the current index to -1. The entries
        // come back in the same order, so the old index names the same choice in the new language.
        const int raw = m_rawComboBox->currentIndex();
        const int value = m_valueComboBox->currentIndex();
        m_rawComboBox->clear();
        m_valueComboBox->clear();
        fillComboBoxes();
        m_rawComboBox->setCurrentIndex(raw);
        m_valueComboBox->setCurrentIndex(value);
    }
}

void CStart::updateMenu()
{
    CDemoActions* actions = demoActions();
    // Nothing to keep in step before the menus and the tool bar exist.
    if (!actions || !m_zoomMenu || !m_toolShowDigital)
        return;
    // One flag decides for nearly all commands: whether a record window is active. The impedance
    // chart alone asks for more.
    const bool on = activeWaveGraph() != nullptr;

    // File: all but Open and the trailing separator.
    const QList<QAction*> file = actions->FileActions()->actions();
    // With five actions, indexes 1 to 3 are set; 0 is Open and 4 the separator. The size is
    // signed, so an empty list gives a limit of -1 and the loop is not entered.
    for (int i = 1; i < file.size() - 1; ++i)
        file.at(i)->setEnabled(on);

    setActionsEnabled(actions->EditActions(), on);
    setActionsEnabled(actions->ShowActions(), on);
    m_zoomMenu->setEnabled(on);
    // The actions are disabled along with their menu, since a greyed menu alone would not stop an
    // action that is triggered from elsewhere.
    setActionsEnabled(actions->ZoomActions(), on);
    setActionsEnabled(actions->TagsActions(), on);
    setActionsEnabled(actions->ShowExtraActions(), on);
    setActionsEnabled(actions->TriggerActions(), on);
    for (QAction* dock : actions->DockActions())
        dock->setEnabled(on);
    // The impedance chart belongs to impedance result pages only.
    CWaveGraph* graph = activeWaveGraph();
    // This follows the dock loop so that, for an action in that list, the narrower condition is
    // the one that stands.
    actions->ImpedanceChartAction()->setEnabled(graph && graph->HasImpedanceResult());

    for (QAction* action : {m_toolZoomInAna, m_toolZoomOutAna, m_toolZoomInTime, m_toolZoomOutTime,
                            m_toolZoomInTag, m_toolZoomOutTag, m_toolZoomResume, m_toolZoomFull,
                            m_toolZoomRect, m_toolResumeGroup, m_toolBackColor, m_toolShowDigital})
        action->setEnabled(on);
    if (m_rawComboBox)
        m_rawComboBox->setEnabled(on);
    if (m_valueComboBox)
        m_valueComboBox->setEnabled(on);

    setActionsEnabled(actions->ConfigActions(), on);
    setActionsEnabled(actions->GroupActions(), on);
    setActionsEnabled(actions->MarkActions(), on);
    setActionsEnabled(actions->AnalysisActions(), on);
    setActionsEnabled(actions->ComputeActions(), on);
    actions->ReportAction()->setEnabled(on);
    setActionsEnabled(actions->SettingsActions(), on);
    // The language actions are not touched in this method: the language can be changed with no
    // record window active.
    setActionsEnabled(actions->windowActions(), on);
}

void CStart::rebuildWindowList()
{
    CMainFrame* frame = mainFrame();
    CToolActions* actions = toolActions();
    if (!frame || !actions)
        return;
    QActionGroup* list = actions->windowListActions();
    // actions() returns a copy of the list, so the loop is not disturbed when each deleted entry
    // leaves the group. The connection to a sub-window's destruction made below has the entry as
    // its context and ends with it, so an entry deleted here is not deleted again when its window
    // closes.
    qDeleteAll(list->actions());

    QMdiArea* area = frame->mdiArea();
    QSignalMapper* mapper = frame->windowMapper();
    if (!area || !mapper)
        return;
    const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
    actions->setWindowListSeparatorVisible(!windows.isEmpty());
    CWaveGraph* active = frame->ActiveWaveGraph();
    for (QMdiSubWindow* sub : windows) {
        auto* graph = qobject_cast<CWaveGraph*>(sub->widget());
        if (!graph)
            continue;
        // An action whose parent is an action group joins that group on construction, which is how
        // the next rebuild finds the entry and deletes it.
        auto* action = new QAction(graph->windowTitle(), list);
        action->setCheckable(true);
        action->setChecked(graph == active);
        connect(action, &QAction::triggered, mapper,
                static_cast<void (QSignalMapper::*)()>(&QSignalMapper::map));
        // The sub-window is mapped, not the record window inside it, because the frame casts the
        // widget it receives to QMdiSubWindow before activating it.
        mapper->setMapping(action, sub);
        // A window closed while the list stands takes its entry with it: no
        // entry is left to choose a window that is gone.
        connect(sub, &QObject::destroyed, action, [action] { delete action; });
    }
}

// The frame asks for this list when it creates a record window, so the window gets what exists at
// that moment: before createMenus() has run, the language entry is absent. The actions are the
// workbench's own and are only lent to the context menu.
QList<QAction*> CStart::WaveMenuExtras() const
{
    QList<QAction*> extras;
    // A submenu is represented by its menu action, which brings the whole submenu with it.
    if (m_languageMenu)
        extras << m_languageMenu->menuAction();
    if (CDemoActions* actions = demoActions())
        extras << actions->ConfigActions()->actions();
    return extras;
}

CWaveGraph* CStart::ResultPage(int pageNo)
{
    CMainFrame* frame = mainFrame();
    return frame ? frame->ResultPage(pageNo) : nullptr;
}

// Unlike ResultPage(), this assigns no page number or title and does not mark the window as a
// result page, so queryClose() does not count it.
CWaveGraph* CStart::NewWaveWindow()
{
    CMainFrame* frame = mainFrame();
    return frame ? frame->CreateWaveGraph() : nullptr;
}

// Nothing is left to do here: the frame's slot of the same name is connected to the same mapper
// signal and activates the sub-window.
void CStart::setActiveSubWindow(QWidget*) {}

// Puts the boxes on "Secondary Value" and "Sampling Value" and the digital toggle on. The open
// commands call it once the frame has returned.
void CStart::resetDisplayControls()
{
    // Setting the index does not fire activated(): the view is not told.
    if (m_rawComboBox)
        m_rawComboBox->setCurrentIndex(1);
    if (m_valueComboBox)
        m_valueComboBox->setCurrentIndex(0);
    if (m_toolShowDigital)
        m_toolShowDigital->setChecked(true);
}

bool CStart::queryClose()
{
    CMainFrame* frame = mainFrame();
    const int unsaved = frame ? frame->UnsavedResultPages() : 0;
    // Only an explicit Yes lets the close go on. No is the default button, so pressing Enter keeps
    // the program and its result pages open.
    if (unsaved > 0
        && ShowMessage(mainWindow(), QMessageBox::Question, tr("Exit"),
                       tr("Discard %1 unsaved result pages?").arg(unsaved),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes)
        return false;
    // The base class is asked only when no result page is unsaved or the user has agreed to
    // discard them.
    return CSetup::queryClose();
}

// The dialog starts in m_waveFilePath, where CMainFrame::LoadFile() stores the folder of the file
// it is given, so the next open begins where the last one was.
void CStart::onFileOpen()
{
    // A record set is opened by any of its files; other programs' users
    // pick the configuration file. The file dialog matches the patterns in
    // any letter case (a single-file .CFF is refused with its reason).
    const QString file = CUiSeam::instance()->openFileName(
        mainWindow(), tr("Open Wave File"), CWaveToolEnv::GetInstance()->m_waveFilePath,
        QStringLiteral("COMTRADE (*.cfg *.dat *.cff)"));
    // An empty name means the dialog was cancelled; the display controls then keep their settings
    // as well.
    if (file.isEmpty())
        return;
    if (CMainFrame* frame = mainFrame())
        frame->OpenFile(file);
    resetDisplayControls();
}

// Takes the same way as onFileOpen() without the dialog. False covers a failed read, a cancelled
// one and a missing frame alike.
bool CStart::OpenRecentFile(QString file)
{
    CMainFrame* frame = mainFrame();
    const bool opened = frame ? frame->OpenFile(file) : false;
    resetDisplayControls();
    return opened;
}

// Splits "/data/out/fault.dat" into the folder "/data/out/" and the name "fault.dat". The outputs
// are written only when the result is true, and either pointer may be null.
bool CStart::SplitSavePath(const QString& path, QString* folder, QString* name)
{
    if (path.isEmpty())
        return false;
    // A file dialog left without a file name answers with its folder; that
    // names no file either.
    const QFileInfo info(path);
    if (info.isDir())
        return false;
    QString dir = info.absolutePath();
    // A root folder already ends with a slash, and a second one would double it; other folders
    // come without.
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    if (folder)
        *folder = dir;
    if (name)
        *name = info.fileName();
    return true;
}

// Turns a text of the value box back into its code, or -1 for an unknown one. The comparison is
// exact and made in the present language. "Raw Value" has a code here, though fillComboBoxes()
// offers no such entry.
int CStart::ValueTypeOfText(const QString& text)
{
    // The table is built on each call because tr() depends on the language; a static one would
    // keep the language of the first call.
    const std::pair<QString, int> table[] = {
        {tr("Raw Value"), 0},
        {tr("Equipment Value"), 1},
        {tr("Secondary Value"), 2},
    };
    for (const auto& entry : table) {
        if (text == entry.first)
            return entry.second;
    }
    return -1;
}

// The codes do not follow the order of the box: "Effective Value" is its second entry and has 700,
// "Amplitude" its third and has 200. The index could therefore not be used in place of the text.
int CStart::DisplayKindOfText(const QString& text)
{
    const std::pair<QString, int> table[] = {
        {tr("Sampling Value"), 300}, {tr("Effective Value"), 700}, {tr("Amplitude"), 200},
        {tr("Real"), 400},           {tr("Image"), 500},           {tr("Phase Angle"), 600},
    };
    for (const auto& entry : table) {
        if (text == entry.first)
            return entry.second;
    }
    return -1;
}

void CStart::onFileSaveAs()
{
    // The window may be closed, and deleted, while the dialog runs.
    QPointer<CWaveGraph> graph = activeWaveGraph();
    if (!graph)
        return;

    CWaveFileDialog dialog(mainWindow(), tr("Save Wave Data..."), QString(),
                           QStringLiteral("COMTRADE(*.DAT)"));
    // This mode accepts a name that does not exist yet, as a new record set needs.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog opens with the format the record has now, so accepting it unchanged keeps that
    // format.
    if (graph->Record().m_isAscii)
        dialog.m_asciiButton->setChecked(true);
    else
        dialog.m_binaryButton->setChecked(true);
    // The window is tested again after the dialog has returned: the QPointer is null by then if
    // the window was destroyed in the meantime.
    if (ExecDialog(&dialog) != QDialog::Accepted || !graph)
        return;
    // The record belongs to the window, so the reference is taken only after that test.
    CComtradeFile& record = graph->Record();

    const bool ascii = dialog.m_asciiButton->isChecked();
    QString folder;
    QString name;
    if (!SplitSavePath(dialog.selectedFiles().value(0), &folder, &name))
        return;
    // SaveAs() is given only a folder and a name, so the chosen format has to be in the record
    // before the call.
    record.m_isAscii = ascii;
    // The record leaves nothing half-written on failure; the user is told.
    if (!record.SaveAs(folder, name))
        ShowMessage(mainWindow(), QMessageBox::Warning, CMainFrame::tr("Error"),
                    record.m_lastError, QMessageBox::Ok);
    else {
        // The page drops out of UnsavedResultPages(), and queryClose() no longer asks about it.
        graph->m_resultSaved = true;
        // The record now is the saved set: its window and Window entry take
        // the set's name at once, as they would at the next language switch.
        graph->setWindowTitle(record.m_baseName);
    }
}

void CStart::onWaveTrans() {}
void CStart::onWaveMerge() {}

void CStart::onFilePrintSetup()
{
    OnActiveGraph(&CWaveGraph::PrintSetup);
}

void CStart::onFilePrintPre()
{
    OnActiveGraph(&CWaveGraph::PrintPreviewPage);
}

void CStart::onFilePrint()
{
    OnActiveGraph(&CWaveGraph::Print);
}

void CStart::onShowReport()
{
    CWaveGraph* graph = activeWaveGraph();
    if (!graph)
        return;
    CReportDialog dialog(&graph->Record(), nullptr, Qt::WindowFlags());
    ExecDialog(&dialog);
}

void CStart::onCopySelect()
{
    OnActiveGraph(&CWaveGraph::BeginSelectionCopy);
}

void CStart::onCopyWave()
{
    OnActiveGraph(&CWaveGraph::CopyWave);
}

void CStart::onCopyZone()
{
    OnActiveGraph(&CWaveGraph::CopyZone);
}

void CStart::onCopyPixmapToFile()
{
    OnActiveGraph(&CWaveGraph::SaveAsBitmap);
}

void CStart::onChangeBackColor()
{
    // Light, dark, grey and round again; a scheme of another number stays.
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    const int scheme = env->m_colorScheme;
    // Scheme 1 becomes 2, 2 becomes 3, and 3 becomes 3 % 3 + 1 = 1.
    if (scheme >= 1 && scheme <= 3)
        env->SetColorScheme(scheme % 3 + 1);
    // Other record windows take the colours at their next repaint.
    if (CWaveGraph* graph = activeWaveGraph()) {
        for (int part : {CWaveShow::PartAnaAxis, CWaveShow::PartAnalogue, CWaveShow::PartDgtNames,
                         CWaveShow::PartDigital, CWaveShow::PartTimeAxis, CWaveShow::PartLineStatus})
            graph->UpdateShow(part);
    }
}

void CStart::onZoomInAnaAmp()
{
    OnActiveGraph(&CWaveGraph::ZoomInAna);
}

void CStart::onZoomOutAnaAmp()
{
    OnActiveGraph(&CWaveGraph::ZoomOutAna);
}

void CStart::onZoomInTagAmp()
{
    OnActiveGraph(&CWaveGraph::ZoomInDgt);
}

void CStart::onZoomOutTagAmp()
{
    OnActiveGraph(&CWaveGraph::ZoomOutDgt);
}

void CStart::onZoomInTime()
{
    OnActiveGraph(&CWaveGraph::ZoomInTime);
}

void CStart::onZoomOutTime()
{
    OnActiveGraph(&CWaveGraph::ZoomOutTime);
}

void CStart::onZoomInName()
{
    OnActiveGraph(&CWaveGraph::WidenNameArea);
}

void CStart::onZoomOutName()
{
    OnActiveGraph(&CWaveGraph::NarrowNameArea);
}

void CStart::onZoomFull()
{
    OnActiveGraph(&CWaveGraph::ZoomFit);
}

void CStart::onZoomResume()
{
    OnActiveGraph(&CWaveGraph::ResetZoom);
}

void CStart::onZoomRect()
{
    OnActiveGraph(&CWaveGraph::SetMouseMode, 2); // the zoom-rectangle mode
}

// Both ends of the range are included, and the parts between them are reached by counting up, so
// the range depends on the numbering in CWaveShow. Without an active record window nothing is
// done.
void CStart::UpdateActiveParts(int first, int last)
{
    if (CWaveGraph* graph = activeWaveGraph()) {
        for (int part = first; part <= last; ++part)
            graph->UpdateShow(part);
    }
}

void CStart::onResumeGroup()
{
    // The parts are redrawn only when the call reports true.
    if (OnActiveGraph(&CWaveGraph::ResumeGroup))
        UpdateActiveParts(CWaveShow::PartAnaAxis, CWaveShow::PartTimeAxis);
}

void CStart::onMoveLeft()
{
    OnActiveGraph(&CWaveGraph::MoveStepLeft);
}

void CStart::onMoveRight()
{
    OnActiveGraph(&CWaveGraph::MoveStepRight);
}

void CStart::onShowTagsAll()
{
    // The toggle is brought to the state that belongs to the call: off with ToggleDigitalArea(),
    // on with AutoDigitalArea() in the next slot. onShowActionDigital() uses the same pairing from
    // the other side, and since setChecked() does not emit triggered(), the slots do not set each
    // other off.
    if (OnActiveGraph(&CWaveGraph::ToggleDigitalArea) && m_toolShowDigital)
        m_toolShowDigital->setChecked(false);
}

void CStart::onShowTagsAction()
{
    if (OnActiveGraph(&CWaveGraph::AutoDigitalArea) && m_toolShowDigital)
        m_toolShowDigital->setChecked(true);
}

void CStart::onShowTagsNone()
{
    OnActiveGraph(&CWaveGraph::HideDigitalArea);
}

void CStart::onShowActionDigital()
{
    if (!m_toolShowDigital)
        return;
    // The toggle has already changed its state when this runs.
    if (m_toolShowDigital->isChecked()) {
        m_toolShowDigital->setChecked(true);
        OnActiveGraph(&CWaveGraph::AutoDigitalArea);
    } else {
        m_toolShowDigital->setChecked(false);
        OnActiveGraph(&CWaveGraph::ToggleDigitalArea);
    }
}

void CStart::onRawComboBox(const QString& text)
{
    const int code = ValueTypeOfText(text);
    // The test admits 0, which is the valid code of "Raw Value"; only the -1 of an unknown text is
    // dropped.
    if (code >= 0)
        OnActiveGraph(&CWaveGraph::SetValueType, code);
}

void CStart::onValueComboBox(const QString& text)
{
    // Choosing "Phase Angle" gives 600, which is handed to the active window as its display kind.
    const int code = DisplayKindOfText(text);
    if (code >= 0)
        OnActiveGraph(&CWaveGraph::SetAnaShowKind, code);
}

void CStart::onShowTriggerLine()
{
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    // The flag belongs to the shared environment, not to one window, and it changes even when no
    // record window is active. Only the active window is asked to redraw here.
    env->m_showTriggerLine = !env->m_showTriggerLine;
    UpdateActiveParts(CWaveShow::PartWholeView, CWaveShow::PartTimeAxis);
}

void CStart::onAnaGroup()
{
    OnActiveGraph(&CWaveGraph::AnaGroupSet);
}

void CStart::onDigitalGroup()
{
    OnActiveGraph(&CWaveGraph::DgtGroupSet);
}

void CStart::onInsertLabel()
{
    OnActiveGraph(&CWaveGraph::AddLabel);
}

void CStart::onSetLabel()
{
    OnActiveGraph(&CWaveGraph::TimeZoneSet);
}

void CStart::onBrowseLabel()
{
    OnActiveGraph(&CWaveGraph::LabelList);
}

void CStart::onDeleteLabel()
{
    OnActiveGraph(&CWaveGraph::CancelZone);
}

void CStart::onDisplayConfig()
{
    // The dialog works on the display environment itself.
    CWaveEnvSet dialog(nullptr, Qt::WindowFlags());
    if (ExecDialog(&dialog) != QDialog::Accepted)
        return;
    // The accepted values are in the environment by now, so only the redrawing of the active
    // window is left.
    UpdateActiveParts(CWaveShow::PartWholeView, CWaveShow::PartTimeAxis);
}

void CStart::onDrawOutWave()
{
    // Needs no record window; its answer is not used.
    CDrawOutWaveDlg dialog(nullptr, Qt::WindowFlags());
    ExecDialog(&dialog);
}

// Common path of the five settings slots below, which differ only in the CWaveShow command they
// pass. The wave view is tested as well as the window, since a record window may have none.
void CStart::RunActiveSettings(int command)
{
    CWaveGraph* graph = activeWaveGraph();
    if (graph && graph->WaveShow())
        graph->WaveShow()->RunSettings(command);
}

// No redraw is requested here or in the next four slots, unlike in onDisplayConfig(): what follows
// a choice is left to RunSettings().
void CStart::onGridSet()
{
    RunActiveSettings(CWaveShow::SettingsGrid);
}

void CStart::onLineStyleSet()
{
    RunActiveSettings(CWaveShow::SettingsLineStyle);
}

void CStart::onColorSet()
{
    RunActiveSettings(CWaveShow::SettingsColour);
}

void CStart::onAnaTableSet()
{
    RunActiveSettings(CWaveShow::SettingsAnaTable);
}

void CStart::onDgtTableSet()
{
    RunActiveSettings(CWaveShow::SettingsDgtTable);
}
