/*
 * Passes calls on to the chart widget, which the parent may have deleted first: the guarded
 * pointer is then null and the call ends without effect. Resizing does more than forward, as it
 * lays out the columns too.
 */
#include "clistgraph.h"

CListGraph::CListGraph(QWidget* parent) : m_pWidget(new CListGraphShow(parent))
{
}

CListGraph::~CListGraph()
{
    // If the parent has already deleted the widget, data() is null here and the delete does
    // nothing.
    delete m_pWidget.data();
    m_pWidget = nullptr;
}

void CListGraph::Show()
{
    if (m_pWidget)
        m_pWidget->Show();
}

void CListGraph::Move(int x, int y)
{
    if (m_pWidget)
        m_pWidget->move(x, y);
}

void CListGraph::Resize(const QSize& size)
{
    if (!m_pWidget)
        return;
    m_pWidget->resize(size);
    // A hidden widget gets its resize event only when shown, so the columns are divided here at
    // once.
    m_pWidget->resizeColumn();
}

void CListGraph::Print()
{
    if (m_pWidget)
        m_pWidget->Print();
}

void CListGraph::SetHeader(const QString& text, int column)
{
    if (m_pWidget)
        m_pWidget->SetHeader(text, column);
}

void CListGraph::SetColumnValues(const QStringList& values, int column)
{
    if (m_pWidget)
        m_pWidget->SetColumnValues(values, column);
}

void CListGraph::SetRowTexts(const QStringList& names, int columns, ListRowText text)
{
    if (m_pWidget)
        m_pWidget->SetRowTexts(names, columns, std::move(text));
}

void CListGraph::Clear()
{
    if (m_pWidget)
        m_pWidget->Clear();
}

void CListGraph::LoadAttr(const ParamGroupList& document)
{
    if (m_pWidget)
        m_pWidget->LoadAttr(document);
}

void CListGraph::SaveAttr(ParamGroupList& document) const
{
    if (m_pWidget)
        m_pWidget->SaveAttr(document);
}

void CListGraph::ShowProperty()
{
    if (m_pWidget)
        m_pWidget->ShowProperty();
}
