#ifndef CIMPEDGRAPH_H
#define CIMPEDGRAPH_H

#include <QPointer>
#include <QSize>
#include <QVector>

#include "cimpedgraphshow.h"

class ParamGroupList;
class QWidget;

// The handle through which the result views and the record window create, feed
// and delete the impedance chart (CImpedGraphShow). The chart lives exactly as
// long as the handle; a chart already gone with its parent is noticed, and
// every call then does nothing.
class CImpedGraph
{
public:
    // Creates the chart under the parent; it is not shown yet.
    explicit CImpedGraph(QWidget* parent);
    // Deletes the chart (and so takes it out of its parent).
    ~CImpedGraph();
    CImpedGraph(const CImpedGraph&) = delete;
    CImpedGraph& operator=(const CImpedGraph&) = delete;

    CImpedGraphShow* GetWidget() const { return m_pWidget; }
    void Show();
    void Move(int x, int y);
    void Resize(const QSize& size);
    void Print();

    // Resistances and reactances in ohm.
    void SetData(const QVector<double>& resistance, const QVector<double>& reactance);
    void LoadAttr(const ParamGroupList& document);
    void SaveAttr(ParamGroupList& document) const;
    void ShowProperty();

private:
    QPointer<CImpedGraphShow> m_pWidget;
};

#endif // CIMPEDGRAPH_H
