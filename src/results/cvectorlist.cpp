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
