/*
 * Lists marks in a tree and lets the user clear, delete or edit them in a list of its own.
 * SetLabels only stores the data, so RefreshList must follow before the rows show it. The number
 * in a row's first column is the sole link back to the list, and CurrentIndex resolves it for the
 * delete and edit slots. Each slot that changes the list rebuilds the rows, which keeps those
 * numbers valid.
 */
#include "clabelbrowser.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include "clabelsetdlg.h"
#include "cuiseam.h"

CLabelBrowser::CLabelBrowser(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags),
      m_record(nullptr)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CLabelBrowserBase"));
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    // Needs the widgets that setupUi creates, so it cannot run earlier.
    languageChange();

    connect(m_listLabel, &QTreeWidget::currentItemChanged, this,
            &CLabelBrowser::OnCurrentItemChanged);
    connect(m_btnAdd, &QPushButton::clicked, this, &CLabelBrowser::OnLabelAdd);
    connect(m_btnDel, &QPushButton::clicked, this, &CLabelBrowser::OnLabelDel);
    connect(m_btnMod, &QPushButton::clicked, this, &CLabelBrowser::OnLabelMod);
    connect(buttonOk, &QPushButton::clicked, this, &CLabelBrowser::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &CLabelBrowser::reject);
}

void CLabelBrowser::SetLabels(CComtradeFile* record, const QList<WAVELABEL>& labels)
{
    m_record = record;
    m_labels = labels;
}

void CLabelBrowser::RefreshList()
{
    m_listLabel->clear();
    m_listLabel->setColumnCount(3);
    m_listLabel->setRootIsDecorated(false);
    m_listLabel->setHeaderLabels({tr("Sequence"), tr("Channel"), tr("Description")});
    m_listLabel->header()->setStretchLastSection(false);

    QList<QTreeWidgetItem*> rows;
    rows.reserve(m_labels.size());
    for (int i = 0; i < m_labels.size(); ++i) {
        const WAVELABEL& label = m_labels.at(i);
        rows.append(new QTreeWidgetItem(
            QStringList{QString::number(i), label.m_channel, label.m_text}));
    }
    m_listLabel->addTopLevelItems(rows);
    // The numbers are compared as text.
    m_listLabel->sortItems(0, Qt::AscendingOrder);
}

int CLabelBrowser::CurrentIndex() const
{
    // The row's position would not do as an index: with 11 marks the rows run 0, 1, 10, 2, so the
    // third row names mark 10.
    const QTreeWidgetItem* item = m_listLabel->currentItem();
    if (!item)
        return -1;
    bool ok = false;
    int index = item->text(0).toInt(&ok, 10);
    if (!ok)
        index = 0;
    if (index < 0 || index >= m_labels.size())
        return -1;
    return index;
}

void CLabelBrowser::OnLabelAdd()
{
    m_labels.clear();
    RefreshList();
}

void CLabelBrowser::OnLabelDel()
{
    const int index = CurrentIndex();
    if (index < 0)
        return;
    // Every later mark moves down by one, so the numbers on the old rows no longer fit and the
    // list is rebuilt.
    m_labels.removeAt(index);
    RefreshList();
}

void CLabelBrowser::OnLabelMod()
{
    const int index = CurrentIndex();
    if (index < 0)
        return;
    // The editor gets a copy because it writes through the pointer it is given; the list element
    // changes only after OK. The index is tested again afterwards, as the list is public and the
    // dialog runs in between.
    WAVELABEL copy = m_labels.at(index);
    CLabelSetDlg editor(this);
    editor.SetLabel(m_record, &copy);
    if (ExecDialog(&editor) != QDialog::Accepted || index >= m_labels.size())
        return;
    m_labels[index] = copy;
    RefreshList();
}

void CLabelBrowser::OnCurrentItemChanged(QTreeWidgetItem*, QTreeWidgetItem*) {}

void CLabelBrowser::languageChange()
{
    setWindowTitle(tr("Mark Browse"));
    m_Label1->setText(tr("Mark List"));
    m_listLabel->setHeaderLabels({tr("Sequence"), tr("Channel"), tr("Description")});
    m_btnAdd->setText(tr("Clear All"));
    m_btnDel->setText(tr("Delete Mark"));
    m_btnMod->setText(tr("Edit Mark"));
    buttonOk->setText(tr("&OK"));
    buttonCancel->setText(tr("&Cancel"));
}
