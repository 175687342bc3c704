#ifndef CLISTGRAPH_H
#define CLISTGRAPH_H

#include <QPointer>
#include <QSize>
#include <QStringList>

#include "clistgraphshow.h"

class ParamGroupList;
class QWidget;

// The handle through which the result views and the record window create, feed
// and delete a value list (CListGraphShow). The chart lives exactly as long as
// the handle; a chart already gone with its parent is noticed, and every call
// then does nothing.
class CListGraph
{
public:
    // Creates the chart under the parent; it is not shown yet.
    explicit CListGraph(QWidget* parent);
    // Deletes the chart (and so takes it out of its parent).
    ~CListGraph();
    CListGraph(const CListGraph&) = delete;
    CListGraph& operator=(const CListGraph&) = delete;

    CListGraphShow* GetWidget() const { return m_pWidget; }
    void Show();
    void Move(int x, int y);
    // Also divides the width among the columns again.
    void Resize(const QSize& size);
    void Print();

    void SetHeader(const QString& text, int column);
    void SetColumnValues(const QStringList& values, int column);
    // See CListGraphShow::SetRowTexts.
    void SetRowTexts(const QStringList& names, int columns, ListRowText text);
    void Clear();
    void LoadAttr(const ParamGroupList& document);
    void SaveAttr(ParamGroupList& document) const;
    void ShowProperty();

private:
    QPointer<CListGraphShow> m_pWidget;
};

#endif // CLISTGRAPH_H
