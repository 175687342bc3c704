#ifndef CBARGRAPH_H
#define CBARGRAPH_H

#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QVector>

#include "cbargraphshow.h"

class ParamGroupList;
class QWidget;

// The handle through which the result views and the record window create, feed
// and delete the bar chart of the harmonic dock (CBarGraphShow). The chart
// lives exactly as long as the handle; a chart already gone with its parent is
// noticed, and every call then does nothing.
class CBarGraph
{
public:
    // Creates the chart under the parent; it is not shown yet.
    explicit CBarGraph(QWidget* parent);
    // Deletes the chart (and so takes it out of its parent).
    ~CBarGraph();
    CBarGraph(const CBarGraph&) = delete;
    CBarGraph& operator=(const CBarGraph&) = delete;

    CBarGraphShow* GetWidget() const { return m_pWidget; }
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
    QPointer<CBarGraphShow> m_pWidget;
};

#endif // CBARGRAPH_H
