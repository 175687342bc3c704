#ifndef STARTTESTSUPPORT_H
#define STARTTESTSUPPORT_H

// Helpers shared by the workbench, action and main-frame tests: a workbench
// that records which command slot ran, a translator that marks every text
// it translates, and readers of menus and tool bars.

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <QToolBar>
#include <QTranslator>

#include "cstart.h"

namespace StartTest {

#define START_TEST_RECORD(name) \
    void name() override { calls << QStringLiteral(#name); }

// A workbench whose command slots only note their names.
class RecordingStart : public CStart
{
public:
    QStringList calls;

    START_TEST_RECORD(onFileOpen)
    START_TEST_RECORD(onFileSaveAs)
    START_TEST_RECORD(onFilePrintSetup)
    START_TEST_RECORD(onFilePrintPre)
    START_TEST_RECORD(onFilePrint)
    START_TEST_RECORD(onCopySelect)
    START_TEST_RECORD(onCopyWave)
    START_TEST_RECORD(onCopyZone)
    START_TEST_RECORD(onCopyPixmapToFile)
    START_TEST_RECORD(onShowReport)
    START_TEST_RECORD(onChangeBackColor)
    START_TEST_RECORD(onZoomInAnaAmp)
    START_TEST_RECORD(onZoomOutAnaAmp)
    START_TEST_RECORD(onZoomInTagAmp)
    START_TEST_RECORD(onZoomOutTagAmp)
    START_TEST_RECORD(onZoomInTime)
    START_TEST_RECORD(onZoomOutTime)
    START_TEST_RECORD(onZoomInName)
    START_TEST_RECORD(onZoomOutName)
    START_TEST_RECORD(onZoomFull)
    START_TEST_RECORD(onZoomResume)
    START_TEST_RECORD(onZoomRect)
    START_TEST_RECORD(onResumeGroup)
    START_TEST_RECORD(onMoveLeft)
    START_TEST_RECORD(onMoveRight)
    START_TEST_RECORD(onShowTagsAll)
    START_TEST_RECORD(onShowTagsAction)
    START_TEST_RECORD(onShowTagsNone)
    START_TEST_RECORD(onShowActionDigital)
    START_TEST_RECORD(onShowWaveInfor)
    START_TEST_RECORD(onShowHarmInfor)
    START_TEST_RECORD(onShowSeqInfor)
    START_TEST_RECORD(onShowGongPinInfor)
    START_TEST_RECORD(onShowImpedChart)
    START_TEST_RECORD(onShowTriggerLine)
    START_TEST_RECORD(onAnaGroup)
    START_TEST_RECORD(onDigitalGroup)
    START_TEST_RECORD(onInsertLabel)
    START_TEST_RECORD(onSetLabel)
    START_TEST_RECORD(onBrowseLabel)
    START_TEST_RECORD(onDeleteLabel)
    START_TEST_RECORD(onDisplayConfig)
    START_TEST_RECORD(onDrawOutWave)
    START_TEST_RECORD(onVectorAnalysis)
    START_TEST_RECORD(onDPFCAnalysis)
    START_TEST_RECORD(onSequenceAnalysis)
    START_TEST_RECORD(onHarmonicAnalysis)
    START_TEST_RECORD(onPowerAnalysis)
    START_TEST_RECORD(onImpedanceAnalysis)
    START_TEST_RECORD(onFormulaAnalysis)
    START_TEST_RECORD(onCurveAnalysis)
    START_TEST_RECORD(onFaultPhaseAnalysis)
    START_TEST_RECORD(onFaultLocationAnalysis)
    START_TEST_RECORD(onGridSet)
    START_TEST_RECORD(onLineStyleSet)
    START_TEST_RECORD(onColorSet)
    START_TEST_RECORD(onAnaTableSet)
    START_TEST_RECORD(onDgtTableSet)
    void onRawComboBox(const QString& text) override { calls << QStringLiteral("onRawComboBox:") + text; }
    void onValueComboBox(const QString& text) override { calls << QStringLiteral("onValueComboBox:") + text; }
};

#undef START_TEST_RECORD

// Translates every text of every context into "[text]".
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char*, const char* sourceText, const char* = nullptr,
                      int = -1) const override
    {
        return QStringLiteral("[") + QString::fromUtf8(sourceText) + QStringLiteral("]");
    }
    bool isEmpty() const override { return false; }
};

// The entries of a menu or tool bar as a user sees them: hidden entries
// left out, leading, trailing and doubled separators collapsed when
// collapse is set; a separator reads "-", a sub-menu ">" + its title.
inline QStringList visibleEntries(const QList<QAction*>& actions, bool collapse)
{
    QStringList entries;
    for (QAction* action : actions) {
        if (!action->isVisible())
            continue;
        if (action->isSeparator()) {
            if (collapse && (entries.isEmpty() || entries.last() == QLatin1String("-")))
                continue;
            entries << QStringLiteral("-");
        } else if (action->menu()) {
            entries << QStringLiteral(">") + action->menu()->title();
        } else {
            entries << action->text();
        }
    }
    if (collapse && !entries.isEmpty() && entries.last() == QLatin1String("-"))
        entries.removeLast();
    return entries;
}

inline QStringList menuEntries(QMenu* menu)
{
    return visibleEntries(menu->actions(), menu->separatorsCollapsible());
}

// Every action reachable from the menus, sub-menus included.
inline QList<QAction*> allMenuActions(QMenu* menu)
{
    QList<QAction*> all;
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions) {
        all << action;
        if (action->menu())
            all << allMenuActions(action->menu());
    }
    return all;
}

} // namespace StartTest

#endif // STARTTESTSUPPORT_H
