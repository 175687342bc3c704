/*
 * Creates the pie chart widget and hands calls to it for as long as the guarded pointer holds;
 * once the parent has deleted the widget, a call returns without effect.
 */
#include "cpiegraph.h"

CPieGraph::CPieGraph(QWidget* parent) : m_pWidget(new CPieGraphShow(parent, Qt::WindowFlags()))
{
}

CPieGraph::~CPieGraph()
{
    // The pointer is null when the parent went first, so the widget is not deleted twice.
    delete m_pWidget.data();
    m_pWidget = nullptr;
}

void CPieGraph::Show()
{
    if (m_pWidget)
        m_pWidget->show();
}

void CPieGraph::Move(int x, int y)
{
    if (m_pWidget)
        m_pWidget->move(x, y);
}

void CPieGraph::Resize(const QSize& size)
{
    if (m_pWidget)
        m_pWidget->resize(size);
}

void CPieGraph::Print()
{
    if (m_pWidget)
        m_pWidget->Print();
}

void CPieGraph::SetNames(const QStringList& names)
{
    if (m_pWidget)
        m_pWidget->SetNames(names);
}

void CPieGraph::SetValues(const QVector<double>& values)
{
    if (m_pWidget)
        m_pWidget->SetValues(values);
}

void CPieGraph::LoadAttr(const ParamGroupList& document)
{
    if (m_pWidget)
        m_pWidget->LoadAttr(document);
}

void CPieGraph::SaveAttr(ParamGroupList& document) const
{
    if (m_pWidget)
        m_pWidget->SaveAttr(document);
}

void CPieGraph::ShowProperty()
{
    if (m_pWidget)
        m_pWidget->ShowProperty();
}
