#ifndef CVECTORLIST_H
#define CVECTORLIST_H

#include "clistgraphshow.h"
#include "vectorrecords.h"

// A row of the phasor list; beside its name it shows the colour of its
// vector (CVectorList::SetMarks).
class DataListItem1 : public ListRowItem
{
public:
    explicit DataListItem1(QTreeWidget* parent) : ListRowItem(parent) {}
    QVariant data(int column, int role) const override;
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

    // The vectors the rows stand for: row i whose name is that of vector i
    // shows the vector's colour beside it, so the list is the diagram's
    // key, also for a name the diagram had no room to write; another name
    // shows none. Worked out for the rows the list comes to show.
    void SetMarks(const QList<CVectorItem>& vectors);
    // The colour row `row` named `name` shows; false for a row no vector
    // stands for.
    bool MarkOf(int row, const QString& name, QVariant& mark) const;

protected:
    QTreeWidgetItem* NewRow() override;

private:
    QList<CVectorItem> m_marks;
};

#endif // CVECTORLIST_H
