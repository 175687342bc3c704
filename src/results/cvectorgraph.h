#ifndef CVECTORGRAPH_H
#define CVECTORGRAPH_H

#include <QList>
#include <QPointer>
#include <QSize>
#include <QStringList>

#include "cvectorshow.h"

class ParamGroupList;
class QWidget;

// The handle through which the result views and the record window create, feed
// and delete a phasor window (CVectorShow). The chart lives exactly as long as
// the handle; a chart already gone with its parent is noticed, and every call
// then does nothing.
class CVectorGraph
{
public:
    // Creates the chart under the parent; it is not shown yet.
    explicit CVectorGraph(QWidget* parent);
    // Deletes the chart (and so takes it out of its parent).
    ~CVectorGraph();
    CVectorGraph(const CVectorGraph&) = delete;
    CVectorGraph& operator=(const CVectorGraph&) = delete;

    CVectorShow* GetWidget() const { return m_pWidget; }
    // Shows the window and its diagram and list; returns the window's result, 0.
    int Show();
    void Move(int x, int y);
    // The window's own resize: the size expanded to its minimum size hint,
    // the diagram and the list laid out again.
    void Resize(const QSize& size);
    void Print();

    void SetVectors(const QList<CVectorItem>& vectors);
    // Empty without a window.
    QList<CVectorItem> GetVectors() const;
    void SetColumnTitle(const QString& text, int column);
    void SetColumnData(const QStringList& values, int column);
    // The list's rows, one per name, their other texts worked out when
    // shown (CListGraphShow::SetRowTexts).
    void SetRowData(const QStringList& names, int columns, ListRowText text);
    void ClearList();
    void LoadAttr(const ParamGroupList& document);
    void SaveAttr(ParamGroupList& document) const;

private:
    QPointer<CVectorShow> m_pWidget;
};

#endif // CVECTORGRAPH_H
