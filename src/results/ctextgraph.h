#ifndef CTEXTGRAPH_H
#define CTEXTGRAPH_H

#include <QPointer>
#include <QSize>

#include "ctextgraphshow.h"

class QWidget;

// The handle through which the result views and the record window create, feed
// and delete a text pane (CTextGraphShow). The chart lives exactly as long as
// the handle; a chart already gone with its parent is noticed, and every call
// then does nothing.
class CTextGraph
{
public:
    // Creates the chart under the parent; it is not shown yet.
    explicit CTextGraph(QWidget* parent);
    // Deletes the chart (and so takes it out of its parent).
    ~CTextGraph();
    CTextGraph(const CTextGraph&) = delete;
    CTextGraph& operator=(const CTextGraph&) = delete;

    CTextGraphShow* GetWidget() const { return m_pWidget; }
    void Show();
    void Move(int x, int y);
    void Resize(const QSize& size);
    void Print();

    void SetText(const QString& text);
    void Clear();

private:
    QPointer<CTextGraphShow> m_pWidget;
};

#endif // CTEXTGRAPH_H
