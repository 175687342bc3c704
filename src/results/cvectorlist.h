#ifndef CVECTORLIST_H
#define CVECTORLIST_H

#include "clistgraphshow.h"

// A row of the phasor list.
class DataListItem1 : public ListRowItem
{
public:
    explicit DataListItem1(QTreeWidget* parent) : ListRowItem(parent) {}
};

// The list beside the phasor diagram: the value list under the names the
// phasor window uses, with its own row class, a 200 x 300 window size in its
// attributes and its attribute names translated in its own context.
class CVectorList : public CListGraphShow
{
    Q_OBJECT
public:
    explicit CVectorList(QWidget* parent = nullptr);
    ~CVectorList() override;

    void SetColumnTitle(const QString& text, int column) { SetHeader(text, column); }
    void SetColumnData(const QStringList& values, int column) { SetColumnValues(values, column); }
    void SetRowData(const QStringList& names, int columns, ListRowText text)
    {
        SetRowTexts(names, columns, std::move(text));
    }
    void ClearAll() { Clear(); }
    void LoadAttributes(const ParamGroupList& document) { LoadAttr(document); }
    void SaveAttributes(ParamGroupList& document) const { SaveAttr(document); }
    void EditAttributes() { ShowProperty(); }
    void ShowList() { Show(); }

protected:
    QTreeWidgetItem* NewRow() override;
};

#endif // CVECTORLIST_H
