/*
 * Fills the view with a single impedance chart, placed straight in the layout without tabs, and
 * titles the window.
 */
#include "canaimpedview1.h"

#include <QHBoxLayout>

#include "cimpedgraph.h"
#include "resultviewparts.h"

CAnaImpedView1::CAnaImpedView1(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    QHBoxLayout* layout = BeginResultView(this, "AnaImpedView", QSize(50, 50));
    m_pImpedGraph = new CImpedGraph(this);
    m_pImpedGraph->Show();
    layout->addWidget(m_pImpedGraph->GetWidget());
    languageChange();
    EndResultView(this, QSize(500, 300));
}

CAnaImpedView1::~CAnaImpedView1()
{
    // The destructor's body runs before QWidget deletes the child widgets, so the handle goes
    // while the view's children still exist.
    delete m_pImpedGraph;
    m_pImpedGraph = nullptr;
}

QSize CAnaImpedView1::sizeHint() const
{
    return ResultViewSizeHint();
}

void CAnaImpedView1::languageChange()
{
    setWindowTitle(tr("Impedance Analysis Result"));
}

void CAnaImpedView1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}
