/*
 * Builds the harmonic view as two tab pages, a bar chart and a pie chart, each made through a
 * handle whose widget becomes the page. The pages are added with empty titles, and languageChange
 * fills these in, at construction as well as after a change of language.
 */
#include "canahormview1.h"

#include <QHBoxLayout>
#include <QTabWidget>

#include "cbargraph.h"
#include "cpiegraph.h"
#include "resultviewparts.h"

CAnaHormView1::CAnaHormView1(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    QHBoxLayout* layout = BeginResultView(this, "AnaHormView", QSize(200, 200));
    m_pTab = AddResultTabs(this, layout);
    m_pBarGraph = new CBarGraph(m_pTab);
    m_pBarGraph->Show();
    m_pTab->addTab(m_pBarGraph->GetWidget(), QString());
    m_pPieGraph = new CPieGraph(m_pTab);
    m_pPieGraph->Show();
    m_pTab->addTab(m_pPieGraph->GetWidget(), QString());
    // Must follow the creation of both handles, since it reaches each page through its handle.
    languageChange();
    EndResultView(this, QSize(500, 300));
}

CAnaHormView1::~CAnaHormView1()
{
    // CBarGraph is no QObject, so the deletion of child widgets would not free it.
    delete m_pBarGraph;
    m_pBarGraph = nullptr;
    delete m_pPieGraph;
    m_pPieGraph = nullptr;
}

QSize CAnaHormView1::sizeHint() const
{
    return ResultViewSizeHint();
}

void CAnaHormView1::languageChange()
{
    setWindowTitle(tr("Harmonic Analysis Result"));
    // Found by its widget, not by a fixed index, so the title follows the page if the tab order
    // changes.
    m_pTab->setTabText(m_pTab->indexOf(m_pBarGraph->GetWidget()), tr("Harmonic Bar"));
    m_pTab->setTabText(m_pTab->indexOf(m_pPieGraph->GetWidget()), tr("Harmonic Pie"));
}

void CAnaHormView1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}
