/*
 * Checks the tool's command actions against kCommands, a table of the expected text, icon,
 * shortcut and slot of each command in creation order. Before each test init builds a fresh
 * recording workbench with its action set, and cleanup deletes it afterwards. commands() filters
 * the set's children down to the command actions, so that row i of the table describes action i of
 * the list. The actions carry no text until languageChange runs, so tests that compare texts call
 * it first. Triggering an action leaves the name of the slot it reached in the workbench's calls
 * list.
 */
#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QIcon>
#include <QKeySequence>

#include "cdemoactions.h"
#include "cmainframe.h"
#include "quilltest.h"
#include "starttestsupport.h"

using StartTest::MarkingTranslator;
using StartTest::RecordingStart;

namespace {

// One expected command. Rows are matched to actions by position alone, so a new command needs its
// row at the place where the set creates it.
struct Command
{
    // The untranslated text, compared character for character: its spelling, its ampersand and the
    // trailing blank of "Power Frequency Variety Information " all count.
    const char* text;
    const char* icon; // file under :/ico/ico/, empty for none
    // In the notation QKeySequence parses, such as "Ctrl+O"; empty for a command without a
    // shortcut.
    const char* shortcut;
    // Spelled as the method is named in RecordingStart, which records its slots under exactly that
    // name.
    const char* slot;
};

// The commands in the order the set creates them.
const Command kCommands[] = {
    {"&Open", "file_open.png", "Ctrl+O", "onFileOpen"},
    {"&Save As...", "file_saveas.png", "", "onFileSaveAs"},
    {"&Printer Setting", "fileprintersetup.png", "", "onFilePrintSetup"},
    {"&Priview", "fileprintpreview.png", "", "onFilePrintPre"},
    {"&Print...", "fileprint.png", "", "onFilePrint"},
    {"&Selection Copy", "copy_select.png", "", "onCopySelect"},
    {"&Wave Copy", "copy_wave.png", "", "onCopyWave"},
    {"&Zone Copy", "copy_zone.png", "", "onCopyZone"},
    {"&Copy to File", "copy_file.png", "", "onCopyPixmapToFile"},
    {"Fault Briefing", "report_view.png", "", "onShowReport"},
    {"Change Background", "resumecolor.png", "", "onChangeBackColor"},
    {"Zoom Zone", "zoomdrag.png", "", "onZoomRect"},
    {"Fullscreen", "edit_fullscreen.png", "", "onZoomFull"},
    {"Normal", "resumecollocation.png", "", "onZoomResume"},
    {"Recover default groups", "group_default.png", "", "onResumeGroup"},
    {"Zoom In Analog", "zoominwave.png", "", "onZoomInAnaAmp"},
    {"Zoom Out Analog", "zoomoutwave.png", "", "onZoomOutAnaAmp"},
    {"Zoom In State", "zoom_in_tag.png", "", "onZoomInTagAmp"},
    {"Zoom Out State", "zoom_out_tag.png", "", "onZoomOutTagAmp"},
    {"Zoom In Time Axis", "zoomintime.png", "", "onZoomInTime"},
    {"Zoom Out Time Axis", "zoomouttime.png", "", "onZoomOutTime"},
    {"Zoom In Name Range", "zoominname.png", "", "onZoomInName"},
    {"Zoom Out Name Range", "zoomoutname.png", "", "onZoomOutName"},
    {"Move one Timestamp Left", "moveleft.png", "Left", "onMoveLeft"},
    {"Move one Timestamp Right", "moveright.png", "Right", "onMoveRight"},
    {"Show States Changed", "", "", "onShowTagsAction"},
    {"Show/Hide All States", "list_dgt.png", "", "onShowTagsAll"},
    {"Hide All States", "", "", "onShowTagsNone"},
    {"Wave Information", "list_dgt.png", "", "onShowWaveInfor"},
    {"Harmonic Information", "list_dgt.png", "", "onShowHarmInfor"},
    {"Phasee-sequence Component Information", "list_dgt.png", "", "onShowSeqInfor"},
    {"Power Frequency Variety Information ", "list_dgt.png", "", "onShowGongPinInfor"},
    {"Impedance Diagram", "", "", "onShowImpedChart"},
    {"Show/Hide Triggers", "", "", "onShowTriggerLine"},
    {"Show Argument Settings", "edit_maintain.png", "", "onDisplayConfig"},
    {"Analog Groups", "wave_list_ana.png", "", "onAnaGroup"},
    {"Digital Groups", "wave_list_dgt.png", "", "onDigitalGroup"},
    {"Insert Mark", "labelinsert.png", "", "onInsertLabel"},
    {"Set Mark", "label_set.png", "", "onSetLabel"},
    {"Scan Mark", "labellist.png", "", "onBrowseLabel"},
    {"Delete Mark", "", "", "onDeleteLabel"},
    {"Extract Wave Data", "", "", "onDrawOutWave"},
    {"Wave Vector Analysis", "ana_vec.png", "", "onVectorAnalysis"},
    {"Power Frequency Variety Analysis", "ana_dpfc.png", "", "onDPFCAnalysis"},
    {"Phasee-sequence Analysis", "ana_seq.png", "", "onSequenceAnalysis"},
    {"Harmonic Analysis", "ana_horm.png", "", "onHarmonicAnalysis"},
    {"Power Analysis", "compute_power.png", "", "onPowerAnalysis"},
    {"Impedence Analysis", "compute_imped.png", "", "onImpedanceAnalysis"},
    {"Formula Editor", "compute_formula.png", "", "onFormulaAnalysis"},
    {"Curve Calculation", "", "", "onCurveAnalysis"},
    {"Fault Phase Selection", "compute_fault_phase.png", "", "onFaultPhaseAnalysis"},
    {"Fault Distance Meas", "compute_fault_loc.png", "", "onFaultLocationAnalysis"},
    {"Grid Settings", "", "", "onGridSet"},
    {"Line Style Settings", "", "", "onLineStyleSet"},
    {"Channel Colour", "", "", "onColorSet"},
    {"Analogue Channel Information", "", "", "onAnaTableSet"},
    {"State Channel Infomation", "", "", "onDgtTableSet"},
};

// Renders an icon at 24 x 24 in one fixed pixel format, so that two separately loaded icons can be
// compared by their pixels; their cache keys would differ even for the same file.
QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The texts of a group's actions in the group's own order. Separators are kept as "-", so their
// places are compared too.
QStringList groupTexts(QActionGroup* group)
{
    QStringList texts;
    const QList<QAction*> actions = group->actions();
    for (QAction* a : actions)
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

} // namespace

// The tool's command actions: texts, icons, shortcuts, groups and the slot
// each one reaches.
class TstCDemoActions : public QObject
{
    Q_OBJECT

private:
    // Created by init and deleted by cleanup, so no recorded call or changed text carries over
    // from one test to the next.
    RecordingStart* m_start = nullptr;
    // Borrowed from m_start, which is its QObject parent and deletes it; valid only between init
    // and cleanup.
    CDemoActions* m_actions = nullptr;

    // The command actions in creation order: the set's own actions after
    // the standard ones, separators left out.
    QList<QAction*> commands() const
    {
        // Collects the actions to leave out: the members of the six standard groups, then the two
        // single ones added below.
        QSet<QAction*> standard;
        for (QActionGroup* g : {m_actions->recentFileActions(), m_actions->windowActions(),
                                m_actions->windowListActions(), m_actions->languageActions(),
                                m_actions->helpActions(), m_actions->styleActions()}) {
            const QList<QAction*> actions = g->actions();
            for (QAction* a : actions)
                standard.insert(a);
        }
        // Named one by one, as they are not taken from the groups above.
        standard << m_actions->exitAction() << m_actions->clearRecentAction();
        QList<QAction*> list;
        // Direct children come back in the order they were added to the parent, which gives the
        // creation order the table relies on. A recursive search would also bring in actions that
        // belong to child objects such as the groups.
        const QList<QAction*> children =
            m_actions->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly);
        for (QAction* a : children) {
            if (!a->isSeparator() && !standard.contains(a))
                list << a;
        }
        return list;
    }

private slots:
    // Creates the actions but leaves languageChange to the tests, since one of them checks the
    // state before it.
    void init()
    {
        m_start = new RecordingStart;
        m_start->createActions();
        m_actions = m_start->demoActions();
        QVERIFY(m_actions);
        // The casts give both sides of the comparison one type, which QCOMPARE needs. The parent
        // checked here is also what lets cleanup delete the workbench alone and have the action
        // set go with it.
        QCOMPARE(m_actions->parent(), static_cast<QObject*>(m_start));
        QCOMPARE(m_start->toolActions(), static_cast<CToolActions*>(m_actions));
    }

    // Deletes the workbench and its frame separately; the action set needs no delete of its own.
    void cleanup()
    {
        // Fetched first, because the frame is reached through the workbench, which the next line
        // deletes.
        QMainWindow* frame = m_start->mainWindow();
        delete m_start;
        delete frame;
        m_start = nullptr;
        m_actions = nullptr;
    }

    // Pins down that creating the actions sets no text, so every text has to come from
    // languageChange.
    void noTextBeforeLanguageChange()
    {
        const QList<QAction*> list = commands();
        QCOMPARE(list.size(), int(sizeof kCommands / sizeof kCommands[0]));
        for (QAction* a : list)
            QVERIFY(a->text().isEmpty());
    }

    // Walks the table and the actions side by side. After the properties it triggers each action,
    // which proves the connection and not just the label.
    void everyCommandHasItsTextIconShortcutAndSlot()
    {
        m_actions->languageChange();
        const QList<QAction*> list = commands();
        // Has to come before the loop: a failed QCOMPARE leaves the function, so the index below
        // stays within both the list and the table.
        QCOMPARE(list.size(), int(sizeof kCommands / sizeof kCommands[0]));
        for (int i = 0; i < list.size(); ++i) {
            const Command& c = kCommands[i];
            QAction* a = list.at(i);
            QCOMPARE(a->text(), QString::fromUtf8(c.text));
            // An empty table entry gives an empty key sequence, equal to that of an action without
            // a shortcut, so the same line covers both cases.
            QCOMPARE(a->shortcut(), QKeySequence(QString::fromLatin1(c.shortcut)));
            if (*c.icon) {
                const QImage expected = iconImage(QIcon(QStringLiteral(":/ico/ico/") + QLatin1String(c.icon)));
                // Without this check a missing icon file could pass, since two null images compare
                // as equal.
                QVERIFY(!expected.isNull());
                QCOMPARE(iconImage(a->icon()), expected);
            } else {
                QVERIFY2(a->icon().isNull(), c.text);
            }
            // A checkable command would switch its state with each trigger; these are plain
            // commands that are ready to use at once.
            QVERIFY(!a->isCheckable());
            QVERIFY(a->isEnabled());
            QVERIFY(a->isVisible());
            QVERIFY(!a->data().isValid());
            QVERIFY(a->statusTip().isEmpty());

            // Emptied for each command, so the comparison after the trigger demands exactly one
            // call: a second connection, a missing one or a wrong slot all fail.
            m_start->calls.clear();
            a->trigger();
            QCOMPARE(m_start->calls, QStringList{QString::fromLatin1(c.slot)});
        }
    }

    // Qt Test runs this before init, when no action set exists, so each row names its group by a
    // string and the test looks the group up.
    void groupsHoldTheirCommandsInOrder_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("exclusive");
        QTest::addColumn<QStringList>("texts");
        // The separators belong to the group itself, one after "&Save As..." and one at the end.
        QTest::newRow("file") << "file" << false
                              << QStringList{"&Open", "&Save As...", "-", "&Printer Setting",
                                             "&Priview", "&Print...", "-"};
        QTest::newRow("edit") << "edit" << false
                              << QStringList{"&Selection Copy", "&Wave Copy", "&Zone Copy",
                                             "&Copy to File"};
        // An empty list means that the group must exist but hold no action, as with "showExtra"
        // below.
        QTest::newRow("show") << "show" << true << QStringList{};
        QTest::newRow("zoom") << "zoom" << true
                              << QStringList{"Zoom Zone", "Fullscreen", "Normal", "Zoom In Analog",
                                             "Zoom Out Analog", "Zoom In Time Axis",
                                             "Zoom Out Time Axis", "Zoom In Name Range",
                                             "Zoom Out Name Range", "Move one Timestamp Left",
                                             "Move one Timestamp Right"};
        // "Hide All States" is left out here; commandsOutsideAnyGroup expects it among the loose
        // ones.
        QTest::newRow("tags") << "tags" << true
                              << QStringList{"Show States Changed", "Show/Hide All States"};
        QTest::newRow("showExtra") << "showExtra" << true << QStringList{};
        QTest::newRow("trigger") << "trigger" << true << QStringList{"Show/Hide Triggers"};
        QTest::newRow("config") << "config" << true << QStringList{"Show Argument Settings"};
        // The group's order differs from the creation order: "Recover default groups" is created
        // before the other two but stands last here.
        QTest::newRow("channel") << "channel" << true
                                 << QStringList{"Analog Groups", "Digital Groups",
                                                "Recover default groups"};
        QTest::newRow("mark") << "mark" << true << QStringList{"Insert Mark", "Set Mark", "Scan Mark"};
        QTest::newRow("analysis") << "analysis" << true
                                  << QStringList{"Wave Vector Analysis",
                                                 "Power Frequency Variety Analysis",
                                                 "Phasee-sequence Analysis", "Harmonic Analysis"};
        QTest::newRow("compute") << "compute" << true
                                 << QStringList{"Power Analysis", "Impedence Analysis",
                                                "Formula Editor", "Curve Calculation",
                                                "Fault Phase Selection", "Fault Distance Meas"};
        QTest::newRow("settings") << "settings" << true
                                  << QStringList{"Grid Settings", "Line Style Settings",
                                                 "Channel Colour", "Analogue Channel Information",
                                                 "State Channel Infomation"};
    }

    // Compares one group's owner, exclusiveness and contents, separators included, with its row.
    void groupsHoldTheirCommandsInOrder()
    {
        QFETCH(QString, group);
        QFETCH(bool, exclusive);
        QFETCH(QStringList, texts);
        m_actions->languageChange();
        const QHash<QString, QActionGroup*> groups{
            {"file", m_actions->FileActions()},         {"edit", m_actions->EditActions()},
            {"show", m_actions->ShowActions()},         {"zoom", m_actions->ZoomActions()},
            {"tags", m_actions->TagsActions()},         {"showExtra", m_actions->ShowExtraActions()},
            {"trigger", m_actions->TriggerActions()},   {"config", m_actions->ConfigActions()},
            {"channel", m_actions->GroupActions()},     {"mark", m_actions->MarkActions()},
            {"analysis", m_actions->AnalysisActions()}, {"compute", m_actions->ComputeActions()},
            {"settings", m_actions->SettingsActions()}};
        // An unknown name gives a null pointer, so the check below catches a mistyped row as well
        // as a group that was not created.
        QActionGroup* g = groups.value(group);
        QVERIFY(g);
        QCOMPARE(g->parent(), static_cast<QObject*>(m_actions));
        // QActionGroup is exclusive unless told otherwise, so the false rows need an explicit
        // setting. It matters only for checkable actions, which none of the commands is.
        QCOMPARE(g->isExclusive(), exclusive);
        QCOMPARE(groupTexts(g), texts);
    }

    // The counterpart of the group test: a command taken out of its group, or put into one,
    // changes this list.
    void commandsOutsideAnyGroup()
    {
        m_actions->languageChange();
        QStringList loose;
        const QList<QAction*> list = commands();
        for (QAction* a : list) {
            if (!a->actionGroup())
                loose << a->text();
        }
        // In creation order, as commands() returns them; "Delete Mark" is here because the "mark"
        // group holds only the other three mark commands.
        QCOMPARE(loose, (QStringList{"Fault Briefing", "Change Background", "Zoom In State",
                                     "Zoom Out State", "Hide All States", "Wave Information",
                                     "Harmonic Information",
                                     "Phasee-sequence Component Information",
                                     "Power Frequency Variety Information ",
                                     "Impedance Diagram", "Delete Mark", "Extract Wave Data"}));
    }

    // The information windows the View menu lists together: the four docks
    // and the impedance chart, each reaching its own slot.
    void dockCommandsInViewOrder()
    {
        m_actions->languageChange();
        QStringList texts;
        const QList<QAction*> docks = m_actions->DockActions();
        for (QAction* a : docks)
            texts << a->text();
        QCOMPARE(texts, (QStringList{"Wave Information", "Harmonic Information",
                                     "Phasee-sequence Component Information",
                                     "Power Frequency Variety Information ",
                                     "Impedance Diagram"}));
        // The chart's own accessor must give the same object as the list's last entry, not another
        // action with an equal text.
        QCOMPARE(m_actions->ImpedanceChartAction(), docks.last());
        m_start->calls.clear();
        for (QAction* a : docks)
            a->trigger();
        QCOMPARE(m_start->calls, (QStringList{"onShowWaveInfor", "onShowHarmInfor",
                                              "onShowSeqInfor", "onShowGongPinInfor",
                                              "onShowImpedChart"}));
    }

    // Notes shortcuts, icons and groups after a first languageChange, runs a second one under a
    // translator that marks each text, and then compares. The action pointers are taken before the
    // switch, so the texts must change on the existing actions and not on new ones.
    void languageSwitchResetsEveryTextAndKeepsTheRest()
    {
        m_actions->languageChange();
        const QList<QAction*> list = commands();
        QList<QKeySequence> shortcuts;
        QList<qint64> icons;
        QList<QActionGroup*> groups;
        for (QAction* a : list) {
            shortcuts << a->shortcut();
            // The cache key identifies the icon's contents, so an equal key later shows that the
            // icon was not set anew, which a comparison of pixels could not tell.
            icons << a->icon().cacheKey();
            groups << a->actionGroup();
        }

        MarkingTranslator marking;
        QCoreApplication::installTranslator(&marking);
        m_actions->languageChange();
        // Removed as soon as the texts are set, before any comparison can leave the function. The
        // actions keep the strings they were given.
        QCoreApplication::removeTranslator(&marking);

        for (int i = 0; i < list.size(); ++i) {
            QAction* a = list.at(i);
            // "&Open" must now read "[&Open]"; a text set without translation would lack the
            // brackets.
            QCOMPARE(a->text(), QStringLiteral("[%1]").arg(QString::fromUtf8(kCommands[i].text)));
            QCOMPARE(a->shortcut(), shortcuts.at(i));
            QCOMPARE(a->icon().cacheKey(), icons.at(i));
            QCOMPARE(a->actionGroup(), groups.at(i));
        }
        // The standard texts too.
        QCOMPARE(m_actions->exitAction()->text(), QStringLiteral("[Exit]"));
        QCOMPARE(m_actions->clearRecentAction()->text(), QStringLiteral("[Clear Recent History]"));
        QCOMPARE(m_actions->aboutAction()->text(), QStringLiteral("[About]"));
    }

    // Builds the set on a plain CSetup: texts must still be set, and triggering a command must do
    // no harm.
    void anotherWorkbenchGetsNoConnections()
    {
        // Declared before the action set so that it is destroyed after it. A set whose parent is
        // the workbench, as in init, has to go first, or the parent would delete an object on the
        // stack.
        CSetup plain;
        CDemoActions actions(&plain);
        actions.languageChange();
        QAction* open = actions.FileActions()->actions().first();
        QCOMPARE(open->text(), QStringLiteral("&Open"));
        open->trigger(); // nothing to reach, nothing breaks
    }
};

// The test class is defined in this source file, so its moc output is included after it; without
// that include the Q_OBJECT members would not link.
QUILL_TEST_MAIN(TstCDemoActions)
#include "tst_cdemoactions.moc"
