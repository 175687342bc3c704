/*
 * Implements the record window: a main window that owns a record, shows it in a central wave view
 * and surrounds it with information docks and a status bar. Commands are passed to the view when
 * it exists. The view holds a pointer to the window's record, so a new record is assigned into the
 * same object and then bound again. The view's StatusEmited signal drives the rest: showStatus
 * rewrites the status labels, then OnLineBCChanged refills the docks.
 */
#include "cwavegraph.h"

#include <QDockWidget>
#include <QLabel>
#include <QStatusBar>
#include <algorithm>
#include <cmath>

#include "canahormview1.h"
#include "canalysisview1.h"
#include "canaseqview1.h"
#include "cfourierfilter.h"
#include "clistgraph.h"
#include "cursortexts.h"
#include "cvectorview1.h"
#include "cwaveshow.h"

// The order matters: the view is bound to the record first, the docks are built next, and the
// signals are connected only after that, so reports made while binding here do not reach slots
// whose docks or labels are still null.
CWaveGraph::CWaveGraph(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags),
      m_waveInfoDock(nullptr),
      m_seqInfoDock(nullptr),
      m_harmInfoDock(nullptr),
      m_powerFreqDock(nullptr),
      m_vectorInfoDock(nullptr),
      m_powerFreqList(nullptr),
      m_statusBar(nullptr),
      m_lineBLabel(nullptr),
      m_lineCLabel(nullptr),
      m_stateLabel(nullptr),
      m_deltaLabel(nullptr),
      m_triggerLabel(nullptr)
{
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);

    m_waveShow = new CWaveShow(parent);
    // The main window takes ownership of the view here, whatever parent it was constructed with.
    setCentralWidget(m_waveShow);
    m_waveShow->SetComtradeFile(&m_record);
    CreateInfoDocks();
    m_waveShow->show();

    connect(m_waveShow, &CWaveShow::StatusEmited, this, &CWaveGraph::showStatus);
    // Connected after showStatus; with direct connections Qt calls slots in the order of
    // connection, so the labels are current before the docks refill.
    connect(m_waveShow, &CWaveShow::StatusEmited, this, &CWaveGraph::OnLineBCChanged);

    m_statusBar = statusBar();
    m_triggerLabel = new QLabel(m_statusBar);
    m_lineBLabel = new QLabel(m_statusBar);
    m_lineCLabel = new QLabel(m_statusBar);
    m_stateLabel = new QLabel(m_statusBar);
    m_deltaLabel = new QLabel(m_statusBar);
    m_slowLabel = new QLabel(m_statusBar);
    // Stays hidden until showStatus has a note about segments without phasors to put in it.
    m_slowLabel->hide();
    m_stateLabel->setFixedWidth(50);
    m_stateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* label : {m_triggerLabel, m_lineBLabel, m_lineCLabel, m_stateLabel, m_deltaLabel}) {
        label->setFrameShape(QFrame::NoFrame);
        label->setFrameShadow(QFrame::Plain);
    }
    // From the left: trigger, Line B, Line C, delta; the state at the right end.
    m_statusBar->addPermanentWidget(m_stateLabel, 0);
    m_statusBar->addWidget(m_triggerLabel, 0);
    m_statusBar->addWidget(m_lineBLabel, 0);
    m_statusBar->addWidget(m_lineCLabel, 0);
    m_statusBar->addWidget(m_deltaLabel, 0);
    m_statusBar->addWidget(m_slowLabel, 0);

    if (!m_statusBar->isHidden()) {
        m_triggerLabel->setText(tr("Trigger Line") + QStringLiteral(": "));
        m_lineBLabel->setText(tr("Line B") + QStringLiteral(": "));
        m_lineCLabel->setText(tr("Line C") + QStringLiteral(": "));
        m_deltaLabel->setText(tr("Delta:ms"));
    }
}

// The view is deleted by hand because the record is a member: members are destroyed after this
// body but before the base class deletes the remaining child widgets, which would leave the view
// with a pointer to a dead record.
CWaveGraph::~CWaveGraph()
{
    // The view and its panes refer to the own record: they go first.
    delete m_waveShow;
    // The docks and their views go with the window's children, after this
    // part of the object: nothing they signal on the way may reach it.
    for (QDockWidget* dock : {m_waveInfoDock, m_powerFreqDock, m_seqInfoDock, m_harmInfoDock,
                              m_vectorInfoDock}) {
        if (dock)
            dock->disconnect(this);
    }
    if (m_analysisView && m_analysisView->m_pTab)
        m_analysisView->m_pTab->disconnect(this);
    // The list handle is not a widget: it deletes its list itself.
    delete m_powerFreqList;
    m_powerFreqList = nullptr;
}

bool CWaveGraph::SetComtradeFile(const CComtradeFile& file)
{
    if (!m_waveShow)
        return false;
    // Assigned in place, so the address the view already holds stays valid; the binding below is
    // still needed, because the contents behind that address have changed.
    m_record = file;
    setWindowTitle(m_record.m_baseName);
    // Binding reports the cursors (StatusEmited), which refreshes the docks:
    // what a visible dock shows belongs to the record it now shows.
    return m_waveShow->SetComtradeFile(&m_record);
}

// For a record whose contents were changed in place: the same object is bound again, with no
// assignment and no change of window title.
bool CWaveGraph::RebindShow()
{
    if (!m_waveShow)
        return false;
    // The docks refresh on the cursor report that binding gives.
    return m_waveShow->SetComtradeFile(&m_record);
}

// The fit is requested before the window is shown, so that the request is already pending when the
// view appears at its maximized size.
void CWaveGraph::ShowFitted()
{
    if (m_waveShow)
        m_waveShow->FitWhenShown();
    showMaximized();
}

void CWaveGraph::ResetZoom()
{
    if (!m_waveShow)
        return;
    // The zoom is reset on the record the view is bound to, as the view reports it; the scroll
    // position is reset even when there is none.
    if (CComtradeFile* record = m_waveShow->ComtradeFile())
        record->m_showAttr.ResetZoom();
    m_waveShow->ResetScroll();
}

void CWaveGraph::MoveShow(int x, int y)
{
    if (m_waveShow)
        m_waveShow->move(x, y);
}

int CWaveGraph::GetCurPos() const
{
    return m_waveShow ? m_waveShow->GetCurPos() : 0;
}

// Without a view the answer is -1 rather than 0, since 0 could be taken for the first channel.
int CWaveGraph::GetSelAnaChannel() const
{
    return m_waveShow ? m_waveShow->GetSelAnaChannel() : -1;
}

int CWaveGraph::GetSelDgtChannel() const
{
    return m_waveShow ? m_waveShow->GetSelDgtChannel() : -1;
}

void CWaveGraph::MoveStepLeft()
{
    if (m_waveShow)
        m_waveShow->OnMoveStepLeft();
}

void CWaveGraph::MoveStepRight()
{
    if (m_waveShow)
        m_waveShow->OnMoveStepRight();
}

void CWaveGraph::ResizeShow(const QSize& size)
{
    if (m_waveShow)
        m_waveShow->ResizeToFit(size);
}

void CWaveGraph::UpdateShow(int part, bool flag)
{
    if (m_waveShow)
        m_waveShow->UpdateShow(part, flag);
}

// In these five the view pointer is tested first, so without a view no call is made and the result
// is false.
bool CWaveGraph::AnaGroupSet() { return m_waveShow && m_waveShow->AnaGroupSet(); }
bool CWaveGraph::DgtGroupSet() { return m_waveShow && m_waveShow->DgtGroupSet(); }
bool CWaveGraph::AnaTableSet() { return m_waveShow && m_waveShow->AnaTableSet(); }
bool CWaveGraph::DgtTableSet() { return m_waveShow && m_waveShow->DgtTableSet(); }
bool CWaveGraph::GridSet() { return m_waveShow && m_waveShow->GridSet(); }

void CWaveGraph::AddLabel()
{
    if (m_waveShow)
        m_waveShow->AddLabel();
}

void CWaveGraph::LabelList()
{
    if (m_waveShow)
        m_waveShow->LabelList();
}

void CWaveGraph::BeginSelectionCopy() { if (m_waveShow) m_waveShow->BeginSelectionCopy(); }
void CWaveGraph::CopyZone() { if (m_waveShow) m_waveShow->CopyZone(); }
void CWaveGraph::SaveAsBitmap() { if (m_waveShow) m_waveShow->SaveAsBitmap(); }
void CWaveGraph::CopyWave() { if (m_waveShow) m_waveShow->CopyWave(); }

void CWaveGraph::PrintSetup() { if (m_waveShow) m_waveShow->PrintSetup(); }
void CWaveGraph::Print() { if (m_waveShow) m_waveShow->Print(); }
void CWaveGraph::PrintPreviewPage() { if (m_waveShow) m_waveShow->PrintPreviewPage(nullptr); }

bool CWaveGraph::ColorSet()
{
    return m_waveShow ? m_waveShow->ColorSet() : false;
}

bool CWaveGraph::LineSet()
{
    return m_waveShow ? m_waveShow->LineSet() : false;
}

void CWaveGraph::SetMouseMode(int mode)
{
    if (m_waveShow)
        m_waveShow->SetMouseMode(mode);
}

void CWaveGraph::TimeZoneSet()
{
    if (m_waveShow)
        m_waveShow->TimeZoneSet();
}

void CWaveGraph::CancelZone()
{
    if (m_waveShow)
        m_waveShow->OnCacelZone();
}

void CWaveGraph::ZoomInTime()
{
    if (m_waveShow)
        m_waveShow->ZoomInTime();
}

void CWaveGraph::ZoomOutTime()
{
    if (m_waveShow)
        m_waveShow->ZoomOutTime();
}

void CWaveGraph::ZoomInAna()
{
    if (m_waveShow)
        m_waveShow->ZoomInAna();
}

void CWaveGraph::ZoomOutAna()
{
    if (m_waveShow)
        m_waveShow->ZoomOutAna();
}

void CWaveGraph::ZoomInDgt()
{
    if (m_waveShow)
        m_waveShow->ZoomInDgt();
}

void CWaveGraph::ZoomOutDgt()
{
    if (m_waveShow)
        m_waveShow->ZoomOutDgt();
}

void CWaveGraph::WidenNameArea()
{
    if (m_waveShow)
        m_waveShow->WidenNameArea();
}

void CWaveGraph::NarrowNameArea()
{
    if (m_waveShow)
        m_waveShow->NarrowNameArea();
}

void CWaveGraph::ZoomFit()
{
    if (m_waveShow)
        m_waveShow->ZoomFit();
}

void CWaveGraph::ResumeGroup()
{
    if (m_waveShow)
        m_waveShow->OnResumeGroup();
}

void CWaveGraph::SetValueType(int mode)
{
    if (m_waveShow)
        m_waveShow->SetValueType(mode);
}

void CWaveGraph::ToggleDigitalArea()
{
    if (m_waveShow)
        m_waveShow->ToggleDigitalArea();
}

void CWaveGraph::AutoDigitalArea()
{
    if (m_waveShow)
        m_waveShow->AutoDigitalArea();
}

void CWaveGraph::HideDigitalArea()
{
    if (m_waveShow)
        m_waveShow->HideDigitalArea();
}

void CWaveGraph::SetAnaShowKind(int kind)
{
    if (m_waveShow)
        m_waveShow->SetAnaShowKind(kind);
}

// Reads the record the view is bound to and falls back to the window's own one, so the labels
// agree with what is drawn. The early return covers a call made before the constructor has created
// the status bar.
void CWaveGraph::showStatus()
{
    if (!m_statusBar)
        return;
    // The line times count from the trigger, so the date-times are the
    // trigger's date-time plus the line time.
    const CComtradeFile* record = m_waveShow && m_waveShow->ComtradeFile()
                                      ? m_waveShow->ComtradeFile()
                                      : &m_record;
    const CWaveShowAttr& attr = record->m_showAttr;
    const QDateTime& trigger = record->m_triggerTime;
    m_triggerLabel->setText(
        CursorTexts::LineStatusText(tr("Trigger Line"), trigger, attr.m_triggerLineTime));
    m_lineBLabel->setText(CursorTexts::LineStatusText(tr("Line B"), trigger, attr.m_lineBTime));
    m_lineCLabel->setText(CursorTexts::LineStatusText(tr("Line C"), trigger, attr.m_lineCTime));
    m_deltaLabel->setText(CursorTexts::DeltaText(attr.m_lineBTime, attr.m_lineCTime));
    const QString note = SlowSegmentsNote(*record);
    m_slowLabel->setText(note);
    // An empty note also hides its label, so a warning from an earlier record does not linger.
    m_slowLabel->setVisible(!note.isEmpty());
    m_stateLabel->setText(tr("OK!"));
}

// Checks the rate segments and names the reasons why some have no phasors, one text for each
// reason. A segment counts under one reason only, with slow taking precedence over short, but
// different segments can bring up both texts.
QString CWaveGraph::SlowSegmentsNote(const CComtradeFile& record)
{
    if (record.m_byTimestamp)
        return QString();
    const double hz = record.SystemHz();
    // The count the record states may exceed the entries present, so the smallest of the stated
    // count, the rate entries and the segment limit applies; the loop condition also stops at the
    // end of the sample counts.
    const int segments = std::min<int>(std::min(record.m_rateCount, record.m_sampleRates.size()),
                                       CComtradeFile::MaxSegments);
    bool slow = false;
    bool shorter = false;
    for (int k = 0; k < segments && k < record.m_sampleCounts.size(); ++k) {
        const double rate = record.m_sampleRates.at(k);
        // Rounds the rate to the nearest whole number: 4799.6 becomes 4800. Infinite, NaN, zero
        // and negative rates give 0, and the cap of 9.0e18 stays below the largest qint64, as
        // converting a greater double would be undefined.
        const qint64 whole = std::isfinite(rate) && rate > 0.0
                                 ? qint64(std::min(rate + 0.5, 9.0e18))
                                 : 0;
        const int count = record.m_sampleCounts.at(k);
        // An empty segment has nothing to warn about, so it sets neither flag.
        if (count <= 0)
            continue;
        // An unfolded slow segment is slow whatever rate its drawn points
        // have; a segment of less than one cycle has no full window.
        const RecordedSamples* recorded = record.m_recorded.data();
        // The recorded data may be absent or its list shorter than the segments; both cases count
        // as not drawn.
        const bool drawn = recorded && k < recorded->pointsPerSample.size()
                           && recorded->pointsPerSample.at(k) > 0.0;
        // If one cycle takes 20 samples, a segment of 19 sets the short flag and one of 20 does
        // not. The length is tested only for segments that pass the first test, as a slow one is
        // already reported.
        if (!GivesPhasors(whole, hz) || drawn)
            slow = true;
        else if (count < SystemFrequency::FilterCycleSamples(whole, hz))
            shorter = true;
    }
    QStringList notes;
    if (slow)
        notes << tr("The slow segments (fewer than %1 samples a cycle) have no phasors")
                     .arg(SystemFrequency::kFewestCycleSamples);
    if (shorter)
        notes << tr("The segments shorter than one cycle have no phasors");
    // With no reason found the list is empty and so is the joined text, which showStatus takes as
    // the sign to hide the label.
    return notes.join(QStringLiteral("; "));
}

// Runs all six refreshers as one pass between setting and clearing m_refreshingDocks. The held
// flag is cleared on entry so that values from an earlier cursor position are not taken over, and
// again at the end, together with the phasors, so that nothing shared outlives the pass. A new
// refresher that uses the shared values belongs between the two.
void CWaveGraph::OnLineBCChanged()
{
    // The refreshers fill the views of the information docks; without the
    // analysis view there is nothing to refresh.
    if (!m_analysisView)
        return;
    // The refreshers read the record at one cursor; they share its values.
    m_refreshingDocks = true;
    m_cursorValuesHeld = false;
    ShowHarmonicInfo();
    ShowVectogram();
    ShowSequenceInfo();
    ShowCurrentValue();
    ShowPowerFreqInfo();
    ShowVectorInfo();
    m_refreshingDocks = false;
    m_cursorValuesHeld = false;
    m_cursorPhasors.clear();
    m_cursorPhasorsOf.reset();
}

// The dock becomes a child of this window and is hidden before it is added, so it does not show
// until asked for. It may float, but can be docked only at the bottom. The caller still has to
// give it a widget.
QDockWidget* CWaveGraph::CreateInfoDock(const QString& title)
{
    auto* dock = new QDockWidget(title, this);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                      | QDockWidget::DockWidgetFloatable);
    dock->setAllowedAreas(Qt::BottomDockWidgetArea);
    dock->resize(300, 200);
    dock->hide();
    addDockWidget(Qt::BottomDockWidgetArea, dock, Qt::Horizontal);
    return dock;
}

// Builds five docks, each with its own view as content. Four views are widgets with their dock as
// parent and are deleted along with it; the power frequency list is a handle whose widget goes
// into the dock, so the handle itself is deleted in the destructor.
void CWaveGraph::CreateInfoDocks()
{
    m_waveInfoDock = CreateInfoDock(tr("Wave Infomation Window"));
    m_analysisView = new CAnalysisView1(m_waveInfoDock);
    m_waveInfoDock->setWidget(m_analysisView);
    m_waveInfoDock->hide();

    m_powerFreqDock = CreateInfoDock(tr("Power Frequency Variety Information"));
    m_powerFreqList = new CListGraph(m_powerFreqDock);
    m_powerFreqList->Show();
    m_powerFreqDock->setWidget(m_powerFreqList->GetWidget());

    m_seqInfoDock = CreateInfoDock(tr("Phasee-sequence Component Information"));
    m_seqView = new CAnaSeqView1(m_seqInfoDock);
    m_seqInfoDock->setWidget(m_seqView);

    m_harmInfoDock = CreateInfoDock(tr("Harmonic Information"));
    m_harmView = new CAnaHormView1(m_harmInfoDock);
    m_harmInfoDock->setWidget(m_harmView);

    m_vectorInfoDock = CreateInfoDock(tr("Vector Information"));
    m_vectorView = new CVectorView1(m_vectorInfoDock);
    m_vectorInfoDock->setWidget(m_vectorView);

    // These two come last, when every dock and view they may refer to has been created.
    SetDockColumnTitles();
    ConnectDockRefresh();
}
