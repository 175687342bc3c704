#ifndef CPIEGRAPH_H
#define CPIEGRAPH_H

#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QVector>

#include "cpiegraphshow.h"

class ParamGroupList;
class QWidget;

// The handle through which the result views and the record window create, feed
// and delete the pie chart of the harmonic dock (CPieGraphShow). The chart
// lives exactly as long as the handle; a chart already gone with its parent is
// noticed, and every call then does nothing.
class CPieGraph
{
public:
    // Creates the chart under the parent; it is not shown yet.
    explicit CPieGraph(QWidget* parent);
    // Deletes the chart (and so takes it out of its parent).
    ~CPieGraph();
    CPieGraph(const CPieGraph&) = delete;
    CPieGraph& operator=(const CPieGraph&) = delete;

    CPieGraphShow* GetWidget() const { return m_pWidget; }
    void Show();
    void Move(int x, int y);
    void Resize(const QSize& size);
    void Print();

    void SetNames(const QStringList& names);
    void SetValues(const QVector<double>& values);
    void LoadAttr(const ParamGroupList& document);
    void SaveAttr(ParamGroupList& document) const;
    void ShowProperty();

private:
    QPointer<CPieGraphShow> m_pWidget;
};

#endif // CPIEGRAPH_H
