/*
 * Passes calls on to a phasor window held in a QPointer, which turns null once Qt has deleted the
 * window; the calls then do nothing or return an empty result.
 */
#include "cvectorgraph.h"

CVectorGraph::CVectorGraph(QWidget* parent) : m_pWidget(new CVectorShow(parent, Qt::WindowFlags()))
{
}

CVectorGraph::~CVectorGraph()
{
    delete m_pWidget.data();
    m_pWidget = nullptr;
}

int CVectorGraph::Show()
{
    // The same value the window's own Show gives, so the result does not tell whether a window
    // exists.
    if (!m_pWidget)
        return 0;
    // Two different methods: QWidget's show makes the window visible, then its own Show runs.
    m_pWidget->show();
    return m_pWidget->Show();
}

void CVectorGraph::Move(int x, int y)
{
    if (m_pWidget)
        m_pWidget->move(x, y);
}

void CVectorGraph::Resize(const QSize& size)
{
    // Calls the window's Resize, not QWidget's resize, which would bypass its own size handling.
    if (m_pWidget)
        m_pWidget->Resize(size);
}

void CVectorGraph::Print()
{
    if (m_pWidget)
        m_pWidget->Print();
}

void CVectorGraph::SetVectors(const QList<CVectorItem>& vectors)
{
    if (m_pWidget)
        m_pWidget->SetChannelList(vectors);
}

QList<CVectorItem> CVectorGraph::GetVectors() const
{
    return m_pWidget ? m_pWidget->GetChannelList() : QList<CVectorItem>();
}

void CVectorGraph::SetColumnTitle(const QString& text, int column)
{
    if (m_pWidget)
        m_pWidget->SetColumnTitle(text, column);
}

void CVectorGraph::SetColumnData(const QStringList& values, int column)
{
    if (m_pWidget)
        m_pWidget->SetColumnData(values, column);
}

void CVectorGraph::SetRowData(const QStringList& names, int columns, ListRowText text)
{
    // The text function was taken by value, so it can be moved on without another copy.
    if (m_pWidget)
        m_pWidget->SetRowData(names, columns, std::move(text));
}

void CVectorGraph::ClearList()
{
    if (m_pWidget)
        m_pWidget->ClearList();
}

void CVectorGraph::LoadAttr(const ParamGroupList& document)
{
    if (m_pWidget)
        m_pWidget->LoadAttr(document);
}

void CVectorGraph::SaveAttr(ParamGroupList& document) const
{
    if (m_pWidget)
        m_pWidget->SaveAttr(document);
}
