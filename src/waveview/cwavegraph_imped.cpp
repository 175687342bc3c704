// The impedance chart of a record window: on an impedance result page, the
// trajectory of the page's resistance and reactance channels on the R-X
// plane, in a bottom dock made the first time it is asked for.
#include "cwavegraph.h"

#include <QDockWidget>
#include <limits>

#include "canaimpedview1.h"
#include "cimpedgraph.h"
#include "cimpedgraphshow.h"
#include "cwaveshow.h"
#include "impedlayout.h"

namespace {

// Type codes of the impedance computation's result channels.
constexpr int kResistanceCode = 150;
constexpr int kReactanceCode = 151;

int FirstChannelOfKind(const CComtradeFile& record, int code)
{
    for (int i = 0; i < record.m_analogs.size(); ++i) {
        if (record.m_analogs.at(i).m_showMode == code)
            return i;
    }
    return -1;
}

// The channel's values over the whole record as the computation wrote them
// (raw sample x a + b, in ohm): the chart's axes are ohms, whatever value
// type the wave view shows. Samples the channel lacks count as 0.
QVector<double> ChannelValues(const CAnaChannel& channel, int samples)
{
    QVector<double> values(samples, 0.0);
    const int n = qMin(samples, channel.m_raw.size());
    // A sample without a value has no place on the chart (NaN, which breaks
    // the line there).
    for (int i = 0; i < n; ++i)
        values[i] = channel.HasValue(i) ? channel.m_raw.at(i) * channel.m_a + channel.m_b
                                        : std::numeric_limits<double>::quiet_NaN();
    return values;
}

// Where the computation wrote 0 for both parts no current flowed: there is
// no impedance, and the chart takes such a sample as no point (NaN), which
// breaks the locus instead of drawing it into the origin.
void MarkNoImpedance(QVector<double>& resistance, QVector<double>& reactance)
{
    const double none = std::numeric_limits<double>::quiet_NaN();
    const int n = qMin(resistance.size(), reactance.size());
    for (int i = 0; i < n; ++i) {
        if (!HasImpedance(resistance.at(i), reactance.at(i))) {
            resistance[i] = none;
            reactance[i] = none;
        }
    }
}

} // namespace

bool CWaveGraph::HasImpedanceResult() const
{
    return FirstChannelOfKind(m_record, kResistanceCode) >= 0
           && FirstChannelOfKind(m_record, kReactanceCode) >= 0;
}

QDockWidget* CWaveGraph::ImpedanceDock() const
{
    return m_impedDock;
}

CAnaImpedView1* CWaveGraph::ImpedanceView() const
{
    return m_impedView;
}

bool CWaveGraph::ToggleImpedanceChart()
{
    if (!HasImpedanceResult())
        return false;
    if (!m_impedDock) {
        m_impedDock = CreateInfoDock(tr("Impedance Diagram"));
        m_impedView = new CAnaImpedView1(m_impedDock);
        m_impedDock->setWidget(m_impedView);
        // The page's locus fills the chart, whatever its size in ohms, until
        // the user sets the range in the chart's attributes.
        if (m_impedView->m_pImpedGraph && m_impedView->m_pImpedGraph->GetWidget())
            m_impedView->m_pImpedGraph->GetWidget()->SetFitToData(true);
    }
    if (m_impedDock->isVisible()) {
        m_impedDock->hide();
        return true;
    }
    ShowImpedanceChart();
    m_impedDock->resize(800, 300);
    m_impedDock->show();
    return true;
}

void CWaveGraph::ShowImpedanceChart()
{
    if (!m_impedView || !m_impedView->m_pImpedGraph)
        return;
    const int r = FirstChannelOfKind(m_record, kResistanceCode);
    const int x = FirstChannelOfKind(m_record, kReactanceCode);
    if (r < 0 || x < 0)
        return;
    const int samples = m_record.TotalSamples();
    QVector<double> resistance = ChannelValues(m_record.m_analogs.at(r), samples);
    QVector<double> reactance = ChannelValues(m_record.m_analogs.at(x), samples);
    MarkNoImpedance(resistance, reactance);
    m_impedView->m_pImpedGraph->SetData(resistance, reactance);
}
