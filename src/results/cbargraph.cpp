/*
 * Passes each call on to the bar chart widget, held in a QPointer that turns null when the widget
 * is destroyed. The names, values and attributes live in the widget, so nothing is kept here once
 * it has gone.
 */
#include "cbargraph.h"

CBarGraph::CBarGraph(QWidget* parent) : m_pWidget(new CBarGraphShow(parent, Qt::WindowFlags()))
{
}

CBarGraph::~CBarGraph()
{
    // After the parent has deleted the chart this is null, and deleting null does nothing, so the
    // chart cannot be deleted twice.
    delete m_pWidget.data();
    m_pWidget = nullptr;
}

void CBarGraph::Show()
{
    if (m_pWidget)
        m_pWidget->show();
}

void CBarGraph::Move(int x, int y)
{
    if (m_pWidget)
        m_pWidget->move(x, y);
}

void CBarGraph::Resize(const QSize& size)
{
    if (m_pWidget)
        m_pWidget->resize(size);
}

void CBarGraph::Print()
{
    if (m_pWidget)
        m_pWidget->Print();
}

void CBarGraph::SetNames(const QStringList& names)
{
    if (m_pWidget)
        m_pWidget->SetNames(names);
}

void CBarGraph::SetValues(const QVector<double>& values)
{
    if (m_pWidget)
        m_pWidget->SetValues(values);
}

void CBarGraph::LoadAttr(const ParamGroupList& document)
{
    if (m_pWidget)
        m_pWidget->SetParam(document);
}

void CBarGraph::SaveAttr(ParamGroupList& document) const
{
    if (m_pWidget)
        m_pWidget->GetParam(document);
}

void CBarGraph::ShowProperty()
{
    if (m_pWidget)
        m_pWidget->ShowAttrDialog();
}
