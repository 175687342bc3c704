#ifndef CWAVEGRAPH_H
#define CWAVEGRAPH_H

#include <QMainWindow>
#include <QPointer>
#include <QSharedPointer>
#include <QSize>

#include "ccomtradefile.h"
#include "cwaveshow.h"
#include "dockvalues.h"
#include "vectorrecords.h"

class CAnaHormView1;
class CAnaImpedView1;
class CAnaSeqView1;
class CAnalysisView1;
class CListGraph;
class CVectorView1;
class CWaveShow;
class QDockWidget;
class QEvent;
class QLabel;
class QStatusBar;

// The window of one opened record or result page. It owns its own copy of
// the record, the wave view bound to that copy as its central widget, five
// information docks along the bottom edge and a status bar whose labels
// follow the trigger line and the cursor lines B and C. The rest of the
// program reaches the waveform display through it; most commands are
// passed on to the wave view.
class CWaveGraph : public QMainWindow
{
    Q_OBJECT
public:
    explicit CWaveGraph(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CWaveGraph() override;

    // Copies the record (marks are not copied), titles the window with its
    // base name and binds the view to the copy. False without a view.
    bool SetComtradeFile(const CComtradeFile& file);
    // Binds the view again to the own record and lays it out, after
    // channels were written into it.
    bool RebindShow();

    // Shows the window maximised with its view fitted to the whole record
    // once the panes have their size: how a window first shows a record just
    // opened or a new result page, whatever zoom other windows were left at.
    void ShowFitted();

    CComtradeFile& Record() { return m_record; }
    const CComtradeFile& Record() const { return m_record; }
    CWaveShow* WaveShow() const { return m_waveShow; }

    // Zoom attributes of the display block back to their defaults, then the
    // view scrolls back to the start.
    void ResetZoom();
    // Moves the view inside the window.
    void MoveShow(int x, int y);

    // Passed on to the view; without a view they do nothing and return the
    // value given in their comment.
    int GetCurPos() const;          // 0
    int GetSelAnaChannel() const;   // -1
    int GetSelDgtChannel() const;   // -1
    void MoveStepLeft();
    void MoveStepRight();
    void ResizeShow(const QSize& size);
    void UpdateShow(int part, bool flag = false);

    // Commands passed on to the view. The grouping, table and grid dialogs
    // return false without a record.
    bool AnaGroupSet();
    bool DgtGroupSet();
    bool AnaTableSet();
    bool DgtTableSet();
    bool GridSet();
    bool ColorSet();
    bool LineSet();
    void SetMouseMode(int mode);
    void AddLabel();
    void LabelList();
    void TimeZoneSet();
    void CancelZone();
    void BeginSelectionCopy();
    void CopyZone();
    void SaveAsBitmap();
    void CopyWave();
    void PrintSetup();
    void Print();
    void PrintPreviewPage();
    void ZoomInTime();
    void ZoomOutTime();
    void ZoomInAna();
    void ZoomOutAna();
    void ZoomInDgt();
    void ZoomOutDgt();
    void WidenNameArea();
    void NarrowNameArea();
    void ZoomFit();
    void ResumeGroup();
    void SetValueType(int mode);
    void ToggleDigitalArea();
    void AutoDigitalArea();
    void HideDigitalArea();
    void SetAnaShowKind(int kind);

    // The status labels, for callers that read what the window shows.
    QLabel* TriggerLabel() const { return m_triggerLabel; }
    QLabel* LineBLabel() const { return m_lineBLabel; }
    QLabel* LineCLabel() const { return m_lineCLabel; }
    QLabel* StateLabel() const { return m_stateLabel; }
    QLabel* DeltaLabel() const { return m_deltaLabel; }
    // The note, after the line times, that the record's slow segments have
    // no phasors (empty and hidden when it has none).
    QLabel* SlowSegmentsLabel() const { return m_slowLabel; }
    // That note for a record: non-empty when a segment with samples holds
    // too few samples a cycle for phasors (GivesPhasors), and the record is
    // timed by its rates.
    static QString SlowSegmentsNote(const CComtradeFile& record);

    QDockWidget* WaveInfoDock() const { return m_waveInfoDock; }
    QDockWidget* SeqInfoDock() const { return m_seqInfoDock; }
    QDockWidget* HarmInfoDock() const { return m_harmInfoDock; }
    QDockWidget* PowerFreqDock() const { return m_powerFreqDock; }
    QDockWidget* VectorInfoDock() const { return m_vectorInfoDock; }

    // The docks' contents, for callers that read what the docks show.
    CAnalysisView1* AnalysisView() const;
    CListGraph* PowerFreqList() const { return m_powerFreqList; }
    CAnaSeqView1* SeqView() const;
    CAnaHormView1* HarmView() const;
    CVectorView1* VectorView() const;

    // The impedance chart of an impedance result page (a record holding the
    // resistance and reactance channels of the impedance computation): a
    // bottom dock, made when first asked for, showing the R-X trajectory
    // over the whole record. The toggle shows a hidden chart, filled afresh,
    // or hides a visible one; false, and nothing shown, on any other record.
    bool HasImpedanceResult() const;
    bool ToggleImpedanceChart();
    QDockWidget* ImpedanceDock() const;
    CAnaImpedView1* ImpedanceView() const;

    // The two text pages of the analysis view, filled once a record has been
    // loaded: the complete configuration text, and the file information with
    // the header text and the configuration lines that are not channel lines.
    void ShowCfgText();
    void ShowFileInfo();

    // The refreshers of the docks, in the order a cursor change runs them.
    // Each fills its dock or page from the record at the cursor lines and
    // does nothing while its dock is hidden or its page is not current (the
    // "Current Value" page only asks for its page).
    void ShowHarmonicInfo();
    void ShowVectogram();
    void ShowSequenceInfo();
    void ShowCurrentValue();
    void ShowPowerFreqInfo();
    void ShowVectorInfo();

    // Window title, status labels, dock titles and list titles in the
    // present language; the lists of the visible docks are filled again.
    void RetranslateDocks();

    int m_pageNo = 0;            // result-page number; 0 for an opened record
    bool m_isResultPage = false; // true for a result page
    bool m_resultSaved = false;  // a result page written to files by Save As

public slots:
    // Rewrites the status labels from the cursor lines of the record.
    void showStatus();
    // Refreshes the information docks' contents after a cursor change.
    void OnLineBCChanged();

protected:
    // A language switch re-titles the docks and their lists.
    void changeEvent(QEvent* event) override;

private:
    void CreateInfoDocks();
    // What makes the docks show the present values: a dock that becomes
    // visible, and a page of the analysis view that becomes current, is
    // refreshed at once.
    void ConnectDockRefresh();
    // The pages of the analysis view: the one that is current is filled.
    void ShowAnalysisPages();
    // The column titles of the power-frequency, phase-sequence and vector
    // lists.
    void SetDockColumnTitles();
    QDockWidget* CreateInfoDock(const QString& title);
    // Hands the record's resistance and reactance values to the chart.
    void ShowImpedanceChart();
    // The record's values at sample c in the mode, each channel's worked
    // out when first asked for; while OnLineBCChanged runs the refreshers
    // every refresher reads the same. The lists keep them to work out the
    // texts of the rows they come to show.
    QSharedPointer<DockValues::RecordValues> ValuesAtCursor(int c, unsigned char mode);
    // The names of the channels the value lists show, one row each.
    QStringList ListNames() const;
    // The phasor records of every analogue channel in these values,
    // numbered by channel, as the vector dock and the "Vectogram" page draw
    // them; while OnLineBCChanged runs both take the same.
    QList<CVectorItem> TracePhasors(const QSharedPointer<DockValues::RecordValues>& values);

    CComtradeFile m_record;
    QPointer<CWaveShow> m_waveShow;
    QDockWidget* m_waveInfoDock;
    QDockWidget* m_seqInfoDock;
    QDockWidget* m_harmInfoDock;
    QDockWidget* m_powerFreqDock;
    QDockWidget* m_vectorInfoDock;
    // The docks' contents: the views are the docks' widgets and go with
    // them (a view deleted on its own is noticed); the list handle is deleted
    // by the destructor, before the window's children go.
    QPointer<CAnalysisView1> m_analysisView;
    CListGraph* m_powerFreqList;
    QPointer<CAnaSeqView1> m_seqView;
    QPointer<CAnaHormView1> m_harmView;
    QPointer<CVectorView1> m_vectorView;
    // What the harmonic charts were last given: a cursor step that changes
    // neither names nor values does not make them draw again.
    QStringList m_harmNamesShown;
    QVector<double> m_harmValuesShown;
    bool m_harmShown = false;
    // The values the refreshers of one cursor change share; kept only while
    // m_refreshingDocks is set.
    QSharedPointer<DockValues::RecordValues> m_cursorValues;
    bool m_cursorValuesHeld = false;
    bool m_refreshingDocks = false;
    QList<CVectorItem> m_cursorPhasors;
    QSharedPointer<DockValues::RecordValues> m_cursorPhasorsOf;
    QPointer<QDockWidget> m_impedDock;
    QPointer<CAnaImpedView1> m_impedView;
    QStatusBar* m_statusBar;
    QLabel* m_lineBLabel;
    QLabel* m_lineCLabel;
    QLabel* m_stateLabel;
    QLabel* m_deltaLabel;
    QLabel* m_triggerLabel;
    QLabel* m_slowLabel = nullptr;
};

#endif // CWAVEGRAPH_H
