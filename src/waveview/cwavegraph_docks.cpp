// The record window's information docks: their text pages, the refreshers
// that fill them from the record at the cursor lines, and their texts in the
// present language.
#include "cwavegraph.h"

#include <QDockWidget>
#include <QEvent>
#include <QTabWidget>

#include <cmath>
#include <iterator>

#include "canahormview1.h"
#include "canalysisview1.h"
#include "canaseqview1.h"
#include "cbargraph.h"
#include "clistgraph.h"
#include "cpiegraph.h"
#include "ctextgraph.h"
#include "cvectorgraph.h"
#include "cvectorview1.h"
#include "cwaveshow.h"
#include "docksizekeeper.h"
#include "dockvalues.h"
#include "safecast.h"
#include "tracecolors.h"

using namespace DockValues;

namespace {

bool IsVisible(const QWidget* widget)
{
    return widget && widget->isVisible();
}

// Hands the phasor records to a pane; a pane that shows none is not given
// none again (its diagram would draw itself anew for nothing on every
// cursor step, as the sequence pane does on a record without sequence
// channels).
void SetPaneVectors(CVectorGraph* pane, const QList<CVectorItem>& records)
{
    if (!pane || (records.isEmpty() && pane->GetVectors().isEmpty()))
        return;
    pane->SetVectors(records);
}

// The phasor record of analogue channel i of the record, numbered `index`
// in its pane, drawn in the colour of the channel's trace so that an arrow
// is found by its colour on the wave view.
CVectorItem TracePhasor(const CComtradeFile& record, int i, int index, const ChannelValues& values,
                        bool reduceAngle)
{
    const CAnaChannel& channel = record.m_analogs.at(i);
    CVectorItem item = PhasorRecord(channel, index, i, values, reduceAngle);
    item.m_color = AnalogTraceColor(channel.m_phaseNo, record.m_showAttr.m_markColor);
    return item;
}

// Columns of the "Vectogram" page's list: name, effective value (the
// arrow's length) and angle, taken from these value-list columns.
constexpr int kVectogramColumns[] = {0, 2, 4};

// Whether the tab widget shows this page.
bool IsCurrentPage(const QTabWidget* tabs, const QWidget* page)
{
    return tabs && page && tabs->currentWidget() == page;
}

} // namespace

CAnalysisView1* CWaveGraph::AnalysisView() const
{
    return m_analysisView;
}

CAnaSeqView1* CWaveGraph::SeqView() const
{
    return m_seqView;
}

CAnaHormView1* CWaveGraph::HarmView() const
{
    return m_harmView;
}

CVectorView1* CWaveGraph::VectorView() const
{
    return m_vectorView;
}

QSharedPointer<RecordValues> CWaveGraph::ValuesAtCursor(int c, unsigned char mode)
{
    const QSharedPointer<RecordValues>& v = m_cursorValues;
    if (!m_refreshingDocks || !m_cursorValuesHeld || !v || v->Sample() != c || v->Mode() != mode) {
        m_cursorValues = QSharedPointer<RecordValues>::create(m_record.m_analogs, c, mode);
        m_cursorValuesHeld = m_refreshingDocks;
    }
    return m_cursorValues;
}

QStringList CWaveGraph::ListNames() const
{
    const int n = qMin(m_record.m_analogs.size(), kMaxListChannels);
    QStringList names;
    names.reserve(n);
    for (int i = 0; i < n; ++i)
        names.append(m_record.m_analogs.at(i).m_name);
    return names;
}

void CWaveGraph::ConnectDockRefresh()
{
    connect(m_waveInfoDock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            ShowAnalysisPages();
    });
    connect(m_powerFreqDock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            ShowPowerFreqInfo();
    });
    connect(m_seqInfoDock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            ShowSequenceInfo();
    });
    connect(m_harmInfoDock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            ShowHarmonicInfo();
    });
    connect(m_vectorInfoDock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            ShowVectorInfo();
    });
    connect(m_analysisView->m_pTab, &QTabWidget::currentChanged, this,
            [this](int) { ShowAnalysisPages(); });
    // Docks side by side keep the widths the user gave them when the window
    // is restored and maximised again, as switching record windows does.
    new DockSizeKeeper(this, {m_waveInfoDock, m_powerFreqDock, m_seqInfoDock, m_harmInfoDock,
                              m_vectorInfoDock});
}

void CWaveGraph::ShowAnalysisPages()
{
    // Each asks for its own page, so only the current one is filled.
    ShowVectogram();
    ShowCurrentValue();
}

void CWaveGraph::SetDockColumnTitles()
{
    if (m_powerFreqList) {
        m_powerFreqList->SetHeader(tr("Channel Name"), 0);
        m_powerFreqList->SetHeader(tr("Difference"), 1);
    }
    const QStringList sequenceTitles{tr("Channel Name"), tr("Amplitude"), tr("Angle"), tr("Real"),
                                     tr("Image")};
    if (m_seqView) {
        for (CVectorGraph* pane : {m_seqView->m_pVectorLeft, m_seqView->m_pVectorRight}) {
            for (int i = 0; i < sequenceTitles.size() && pane; ++i)
                pane->SetColumnTitle(sequenceTitles.at(i), i);
        }
    }
    const QStringList vectorTitles{tr("Channel Name"), tr("Sample Value"), tr("Effective Value"),
                                   tr("Amplitude"),    tr("Angle"),        tr("Real"),
                                   tr("Image")};
    if (m_vectorView && m_vectorView->m_pVectorGraph) {
        for (int i = 0; i < vectorTitles.size(); ++i)
            m_vectorView->m_pVectorGraph->SetColumnTitle(vectorTitles.at(i), i);
    }
    if (m_analysisView && m_analysisView->m_pVectorGraph) {
        int column = 0;
        for (int k : kVectogramColumns)
            m_analysisView->m_pVectorGraph->SetColumnTitle(vectorTitles.at(k), column++);
    }
}

void CWaveGraph::ShowCfgText()
{
    if (!m_analysisView || !m_analysisView->m_pConfigText)
        return;
    CTextGraph* page = m_analysisView->m_pConfigText;
    page->Clear();
    QString text;
    m_record.WriteCfgText(text);
    page->SetText(text);
}

void CWaveGraph::ShowFileInfo()
{
    if (!m_analysisView || !m_analysisView->m_pHeaderText)
        return;
    CTextGraph* page = m_analysisView->m_pHeaderText;
    page->Clear();
    const QDate date = m_record.m_firstSampleTime.date();
    const QTime time = m_record.m_firstSampleTime.time();
    // The station name is taken as it is: nothing in it is read as a place
    // holder.
    const QString info = tr("Filename") + QStringLiteral(":") + m_record.m_baseName
                         + QStringLiteral("\n")
                         + QStringLiteral("%1%2%3").arg(m_record.m_stationName,
                                                        QStringLiteral("id="),
                                                        QString::number(m_record.m_recDevId))
                         + QString::asprintf("(%d-%d-%d %d:%d:%d)\n", date.year(), date.month(),
                                             date.day(), time.hour(), time.minute(),
                                             time.second());
    page->SetText(info);
    page->SetText(QStringLiteral("*********Header file content********************************\n"));
    page->SetText(m_record.m_headerText);
    page->SetText(QStringLiteral("*********Configure file content*****************************\n"));
    QString header;
    m_record.WriteCfgHeaderText(header);
    page->SetText(header);
}

QList<CVectorItem> CWaveGraph::TracePhasors(const QSharedPointer<RecordValues>& values)
{
    if (m_refreshingDocks && m_cursorPhasorsOf && m_cursorPhasorsOf == values)
        return m_cursorPhasors;
    QList<CVectorItem> records;
    records.reserve(m_record.m_analogs.size());
    for (int i = 0; i < m_record.m_analogs.size(); ++i)
        records.append(TracePhasor(m_record, i, i, values->At(i), false));
    if (m_refreshingDocks) {
        m_cursorPhasors = records;
        m_cursorPhasorsOf = values;
    }
    return records;
}

void CWaveGraph::ShowHarmonicInfo()
{
    if (!IsVisible(m_harmInfoDock) || !m_harmView)
        return;
    const int c = GetCurPos();
    const unsigned char mode = m_record.m_showAttr.m_valueMode;
    QStringList names;
    QVector<double> values;
    HarmonicBars(m_record.m_analogs, c, mode, names, values);
    // The charts draw at once on every call; the same data is not drawn
    // again (most steps on a record without harmonic channels).
    if (m_harmShown && names == m_harmNamesShown && values == m_harmValuesShown)
        return;
    m_harmShown = true;
    m_harmNamesShown = names;
    m_harmValuesShown = values;
    if (CBarGraph* bar = m_harmView->m_pBarGraph) {
        bar->SetNames(names);
        bar->SetValues(values);
    }
    if (CPieGraph* pie = m_harmView->m_pPieGraph) {
        pie->SetNames(names);
        pie->SetValues(values);
    }
}

void CWaveGraph::ShowVectogram()
{
    if (!m_analysisView || !m_analysisView->m_pVectorGraph
        || !IsCurrentPage(m_analysisView->m_pTab, m_analysisView->m_pVectorGraph->GetWidget()))
        return;
    const int c = GetCurPos();
    if (c < 0)
        return;
    const QSharedPointer<RecordValues> values = ValuesAtCursor(c, m_record.m_showAttr.m_valueMode);
    CVectorGraph* pane = m_analysisView->m_pVectorGraph;
    pane->SetVectors(TracePhasors(values));
    // The list beside the diagram names each arrow with its magnitude and
    // angle, in the value lists' texts.
    pane->SetRowData(ListNames(), int(std::size(kVectogramColumns)), [values](int row, int column) {
        return values->Text(row, kVectogramColumns[column]);
    });
}

void CWaveGraph::ShowSequenceInfo()
{
    if (!m_seqView || !IsVisible(m_seqInfoDock))
        return;
    const int c = GetCurPos();
    if (c < 0)
        return;
    const QSharedPointer<RecordValues> values = ValuesAtCursor(c, m_record.m_showAttr.m_valueMode);
    // Sequence components go to the right pane, every other channel to the
    // left one; a record's index is its place in its own pane.
    QList<CVectorItem> left;
    QList<CVectorItem> right;
    QStringList leftNames;
    QStringList rightNames;
    QVector<int> leftChannels;
    QVector<int> rightChannels;
    for (int i = 0; i < m_record.m_analogs.size(); ++i) {
        const CAnaChannel& channel = m_record.m_analogs.at(i);
        const bool isRight = IsSequenceCode(channel.m_showMode);
        QList<CVectorItem>& records = isRight ? right : left;
        records.append(TracePhasor(m_record, i, records.size(), values->At(i), true));
        if (i < kMaxListChannels) {
            (isRight ? rightNames : leftNames).append(channel.m_name);
            (isRight ? rightChannels : leftChannels).append(i);
        }
    }
    CVectorGraph* leftPane = m_seqView->m_pVectorLeft;
    CVectorGraph* rightPane = m_seqView->m_pVectorRight;
    if (!m_record.m_analogs.isEmpty()) {
        SetPaneVectors(leftPane, left);
        SetPaneVectors(rightPane, right);
    }
    auto rows = [values](const QVector<int>& channels) {
        return [values, channels](int row, int column) {
            return values->Text(channels.value(row, -1), SequenceValueColumn(column));
        };
    };
    if (leftPane)
        leftPane->SetRowData(leftNames, kSequenceColumns, rows(leftChannels));
    if (rightPane)
        rightPane->SetRowData(rightNames, kSequenceColumns, rows(rightChannels));
}

void CWaveGraph::ShowCurrentValue()
{
    if (!m_analysisView || !m_analysisView->m_pListGraph
        || !IsCurrentPage(m_analysisView->m_pTab, m_analysisView->m_pListGraph->GetWidget()))
        return;
    const int c = GetCurPos();
    const QSharedPointer<RecordValues> values = ValuesAtCursor(c, m_record.m_showAttr.m_valueMode);
    m_analysisView->m_pListGraph->SetRowTexts(
        ListNames(), kValueColumns, [values](int row, int column) { return values->Text(row, column); });
}

void CWaveGraph::ShowPowerFreqInfo()
{
    if (!m_powerFreqList || !IsVisible(m_powerFreqDock))
        return;
    const CWaveShowAttr& attr = m_record.m_showAttr;
    const int b = TruncToInt(attr.m_lineBSample);
    const int c = TruncToInt(attr.m_lineCSample);
    QStringList names;
    names.reserve(m_record.m_analogs.size());
    for (const CAnaChannel& channel : qAsConst(m_record.m_analogs))
        names.append(channel.m_name);
    // The differences of the rows shown, worked out when they are.
    const unsigned char mode = attr.m_valueMode;
    m_powerFreqList->SetRowTexts(names, 2, [this, b, c, mode](int row, int) {
        if (row >= m_record.m_analogs.size())
            return QString();
        const QString text = DifferenceText(m_record.m_analogs.at(row), b, c, mode);
        return text.isEmpty() ? tr("Invalid Value") : text;
    });
}

void CWaveGraph::ShowVectorInfo()
{
    if (!m_vectorView || !m_vectorView->m_pVectorGraph || !m_vectorView->isVisible())
        return;
    const int c = GetCurPos();
    if (c < 0)
        return;
    const QSharedPointer<RecordValues> values = ValuesAtCursor(c, m_record.m_showAttr.m_valueMode);
    CVectorGraph* pane = m_vectorView->m_pVectorGraph;
    pane->SetVectors(TracePhasors(values));
    pane->SetRowData(ListNames(), kValueColumns,
                     [values](int row, int column) { return values->Text(row, column); });
}

void CWaveGraph::RetranslateDocks()
{
    setWindowTitle(m_record.m_baseName);
    // The labels read exactly as a cursor change writes them.
    showStatus();
    const QList<QPair<QDockWidget*, const char*>> docks{
        {m_waveInfoDock, QT_TR_NOOP("Wave Infomation Window")},
        {m_seqInfoDock, QT_TR_NOOP("Phasee-sequence Component Information")},
        {m_harmInfoDock, QT_TR_NOOP("Harmonic Information")},
        {m_powerFreqDock, QT_TR_NOOP("Power Frequency Variety Information")},
        {m_vectorInfoDock, QT_TR_NOOP("Vector Information")},
        {m_impedDock, QT_TR_NOOP("Impedance Diagram")},
    };
    for (const auto& dock : docks) {
        if (dock.first)
            dock.first->setWindowTitle(tr(dock.second));
    }
    // The views' own texts: tab titles and the value list's column titles.
    if (m_analysisView)
        m_analysisView->languageChange();
    if (m_seqView)
        m_seqView->languageChange();
    if (m_harmView)
        m_harmView->languageChange();
    if (m_vectorView)
        m_vectorView->languageChange();
    // Emptied first: a list keeps its rows only while its names stay, and
    // new titles take the rows away.
    if (m_analysisView && m_analysisView->m_pListGraph)
        m_analysisView->m_pListGraph->Clear();
    if (m_powerFreqList)
        m_powerFreqList->Clear();
    if (m_seqView) {
        if (m_seqView->m_pVectorLeft)
            m_seqView->m_pVectorLeft->ClearList();
        if (m_seqView->m_pVectorRight)
            m_seqView->m_pVectorRight->ClearList();
    }
    if (m_vectorView && m_vectorView->m_pVectorGraph)
        m_vectorView->m_pVectorGraph->ClearList();
    if (m_analysisView && m_analysisView->m_pVectorGraph)
        m_analysisView->m_pVectorGraph->ClearList();
    SetDockColumnTitles();
    ShowPowerFreqInfo();
    ShowSequenceInfo();
    ShowVectorInfo();
    ShowAnalysisPages();
}

void CWaveGraph::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateDocks();
    QMainWindow::changeEvent(event);
}
