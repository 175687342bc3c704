/*
 * Forwards calls to a text pane held in a QPointer, which turns null when Qt deletes the pane with
 * its parent; hence the test before each call.
 */
#include "ctextgraph.h"

CTextGraph::CTextGraph(QWidget* parent) : m_pWidget(new CTextGraphShow(parent))
{
}

CTextGraph::~CTextGraph()
{
    // Deleting null does nothing, so a pane already gone is fine.
    delete m_pWidget.data();
    m_pWidget = nullptr;
}

void CTextGraph::Show()
{
    if (m_pWidget)
        m_pWidget->Show();
}

void CTextGraph::Move(int x, int y)
{
    if (m_pWidget)
        m_pWidget->move(x, y);
}

void CTextGraph::Resize(const QSize& size)
{
    if (m_pWidget)
        m_pWidget->resize(size);
}

void CTextGraph::Print()
{
    if (m_pWidget)
        m_pWidget->Print();
}

void CTextGraph::SetText(const QString& text)
{
    if (m_pWidget)
        m_pWidget->SetText(text);
}

void CTextGraph::Clear()
{
    if (m_pWidget)
        m_pWidget->Clear();
}
