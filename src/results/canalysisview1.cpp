/*
 * Builds four tab pages, each from a handle whose widget becomes the page: value list, phasors,
 * header text and configuration text. The order of the addTab calls fixes the indexes that
 * EnableTab and DisableTab take, 0 to 3. languageChange names the pages and the list's columns, so
 * the constructor calls it only once all four handles exist.
 */
#include "canalysisview1.h"

#include <QHBoxLayout>
#include <QTabWidget>

#include "clistgraph.h"
#include "ctextgraph.h"
#include "cvectorgraph.h"
#include "resultviewparts.h"

CAnalysisView1::CAnalysisView1(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    QHBoxLayout* layout = BeginResultView(this, "AnalysisView", QSize(200, 200));
    m_pTab = AddResultTabs(this, layout);

    m_pListGraph = new CListGraph(m_pTab);
    m_pListGraph->Show();
    m_pTab->addTab(m_pListGraph->GetWidget(), QString());
    // Needs the list alone, so it can run before the other handles exist.
    SetColumnHeaders();

    m_pVectorGraph = new CVectorGraph(m_pTab);
    m_pVectorGraph->Show();
    m_pTab->addTab(m_pVectorGraph->GetWidget(), QString());

    m_pHeaderText = new CTextGraph(m_pTab);
    m_pHeaderText->Show();
    m_pTab->addTab(m_pHeaderText->GetWidget(), QString());

    m_pConfigText = new CTextGraph(m_pTab);
    m_pConfigText->Show();
    m_pTab->addTab(m_pConfigText->GetWidget(), QString());

    languageChange();
    EndResultView(this, QSize(500, 200));
}

CAnalysisView1::~CAnalysisView1()
{
    delete m_pHeaderText;
    m_pHeaderText = nullptr;
    delete m_pListGraph;
    m_pListGraph = nullptr;
    delete m_pVectorGraph;
    m_pVectorGraph = nullptr;
    delete m_pConfigText;
    m_pConfigText = nullptr;
}

QSize CAnalysisView1::sizeHint() const
{
    return ResultViewSizeHint();
}

void CAnalysisView1::EnableTab(int index)
{
    // widget() gives null for an index outside the tabs, so -1 or 4 has no effect here.
    if (m_pTab->widget(index) && !m_pTab->isTabEnabled(index))
        m_pTab->setTabEnabled(index, true);
}

void CAnalysisView1::DisableTab(int index)
{
    if (m_pTab->widget(index) && m_pTab->isTabEnabled(index))
        m_pTab->setTabEnabled(index, false);
}

void CAnalysisView1::languageChange()
{
    setWindowTitle(tr("Analysis Result"));
    const auto title = [this](QWidget* page, const QString& text) {
        // The page is looked up on each call, so a title stays with its page wherever that stands.
        m_pTab->setTabText(m_pTab->indexOf(page), text);
    };
    title(m_pListGraph->GetWidget(), tr("Current Value"));
    title(m_pVectorGraph->GetWidget(), tr("Vectogram"));
    title(m_pHeaderText->GetWidget(), tr("Header File"));
    title(m_pConfigText->GetWidget(), tr("Configuration File"));
    SetColumnHeaders();
}

// The number is the column, counted from 0. Both the constructor and languageChange come here, so
// the titles are set again in the new language.
void CAnalysisView1::SetColumnHeaders()
{
    m_pListGraph->SetHeader(tr("Channel Name"), 0);
    m_pListGraph->SetHeader(tr("Sample Value"), 1);
    m_pListGraph->SetHeader(tr("Effective Value"), 2);
    m_pListGraph->SetHeader(tr("Amplitude"), 3);
    m_pListGraph->SetHeader(tr("Angle"), 4);
    m_pListGraph->SetHeader(tr("Real"), 5);
    m_pListGraph->SetHeader(tr("Image"), 6);
}

void CAnalysisView1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}
