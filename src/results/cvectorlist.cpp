/*
 * Adds colour marks to the value list without storing them in the rows: each row asks MarkOf for
 * its colour when the view requests its decoration.
 */
#include "cvectorlist.h"

CVectorList::CVectorList(QWidget* parent) : CListGraphShow(parent)
{
    m_attr.m_windowTitle = tr("Default Simple List");
    m_attr.m_title = tr("Default List");
    m_attr.m_windowWidth = 200;
    m_attr.m_windowHeight = 300;
}

CVectorList::~CVectorList() = default;

QTreeWidgetItem* CVectorList::NewRow()
{
    return new DataListItem1(this);
}

void CVectorList::SetMarks(const QList<CVectorItem>& vectors)
{
    m_marks = vectors;
    // The rows hold no marks, so a repaint is enough to show the new ones.
    viewport()->update();
}

bool CVectorList::MarkOf(int row, const QString& name, QVariant& mark) const
{
    if (row < 0 || row >= m_marks.size() || row >= topLevelItemCount())
        return false;
    const CVectorItem& vector = m_marks.at(row);
    // A different name gives an invalid variant but still returns true, so data shows no mark
    // instead of asking the base class.
    mark = name == vector.m_name ? QVariant(vector.m_color) : QVariant();
    return true;
}

QVariant DataListItem1::data(int column, int role) const
{
    if (column == 0 && role == Qt::DecorationRole) {
        QVariant mark;
        if (const auto* list = qobject_cast<const CVectorList*>(treeWidget())) {
            if (list->MarkOf(Row(), text(0), mark))
                return mark;
        }
    }
    return ListRowItem::data(column, role);
}
