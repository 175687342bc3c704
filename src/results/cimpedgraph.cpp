/*
 * Owns one impedance chart widget and forwards calls to it through a guarded pointer. Qt clears
 * that pointer when the parent destroys the chart first, which is why each forwarding method tests
 * it.
 */
#include "cimpedgraph.h"

CImpedGraph::CImpedGraph(QWidget* parent)
    : m_pWidget(new CImpedGraphShow(parent, Qt::WindowFlags()))
{
}

CImpedGraph::~CImpedGraph()
{
    // If the parent has already destroyed the chart, data() is null and the delete does nothing.
    delete m_pWidget.data();
    m_pWidget = nullptr;
}

void CImpedGraph::Show()
{
    if (m_pWidget)
        m_pWidget->show();
}

void CImpedGraph::Move(int x, int y)
{
    if (m_pWidget)
        m_pWidget->move(x, y);
}

void CImpedGraph::Resize(const QSize& size)
{
    if (m_pWidget)
        m_pWidget->resize(size);
}

void CImpedGraph::Print()
{
    if (m_pWidget)
        m_pWidget->Print();
}

void CImpedGraph::SetData(const QVector<double>& resistance, const QVector<double>& reactance)
{
    if (m_pWidget)
        m_pWidget->SetData(resistance, reactance);
}

void CImpedGraph::LoadAttr(const ParamGroupList& document)
{
    if (m_pWidget)
        m_pWidget->LoadAttr(document);
}

void CImpedGraph::SaveAttr(ParamGroupList& document) const
{
    if (m_pWidget)
        m_pWidget->SaveAttr(document);
}

void CImpedGraph::ShowProperty()
{
    if (m_pWidget)
        m_pWidget->ShowProperty();
}
