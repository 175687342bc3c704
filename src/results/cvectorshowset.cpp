#include "cvectorshowset.h"

#include <QTreeWidgetItem>
#include <algorithm>

namespace {
// Column 1 marks the base channel: "[*]" when the list is filled, "*" when
// the user picks a base.
const int kNameColumn = 0;
const int kBaseColumn = 1;
const int kChannelRole = Qt::UserRole;
} // namespace

CVectorShowSet::CVectorShowSet(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    setupUi(this);
    // Help answers F1. A button's mnemonic text replaces any shortcut set
    // before it, so this comes after the form has set its texts.
    buttonHelp->setShortcut(QKeySequence(Qt::Key_F1));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    languageChange();
    m_chnellist->setColumnCount(2);
    m_chnellist->setHeaderLabels({tr("Channel"), tr("Base Angle")});
    m_chnellist->setColumnWidth(kNameColumn, 100);
    m_chnellist->setColumnWidth(kBaseColumn, 100);

    connect(m_btnSelAll, &QPushButton::clicked, this, &CVectorShowSet::OnPage1SelAll);
    connect(m_btnUnselAll, &QPushButton::clicked, this, &CVectorShowSet::OnPage1UnselAll);
    connect(m_btnSetBase, &QPushButton::clicked, this, &CVectorShowSet::OnPage1SetBase);
    connect(m_btnCancelBase, &QPushButton::clicked, this, &CVectorShowSet::OnPage1CancelBase);
    connect(buttonOk, &QPushButton::clicked, this, &CVectorShowSet::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &CVectorShowSet::reject);
}

CVectorShowSet::~CVectorShowSet() = default;

void CVectorShowSet::languageChange()
{
    setWindowTitle(tr("Show Channel Selection"));
    m_btnSelAll->setText(tr("All"));
    m_btnUnselAll->setText(tr("Invert"));
    m_btnSetBase->setText(tr("Set As Base"));
    m_btnCancelBase->setText(tr("Revert From Base"));
    buttonOk->setText(tr("&OK"));
    buttonCancel->setText(tr("&Cancle"));
}

void CVectorShowSet::SetAttr(const CVectorAttr& attr)
{
    m_attr = attr;
}

void CVectorShowSet::InitControls()
{
    FillChannelTree();
}

int CVectorShowSet::RowChannel(const QTreeWidgetItem* row)
{
    return row ? row->data(kNameColumn, kChannelRole).toInt() : -1;
}

void CVectorShowSet::FillChannelTree()
{
    m_chnellist->clear();
    // The base stays what the caller had: a record without a base opens
    // without one, and an index past the names marks no row.
    const QBitArray& sel = m_attr.m_selection;
    for (int i = 0; i < m_attr.m_names.size(); ++i) {
        auto* row = new QTreeWidgetItem();
        row->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        row->setText(kNameColumn, m_attr.m_names.at(i));
        row->setData(kNameColumn, kChannelRole, i);
        const bool ticked = i < sel.size() && sel.testBit(i);
        row->setCheckState(kNameColumn, ticked ? Qt::Checked : Qt::Unchecked);
        row->setText(kBaseColumn, i == m_attr.m_baseIndex ? QStringLiteral("[*]") : QString());
        m_chnellist->addTopLevelItem(row);
    }
    m_chnellist->setSortingEnabled(true);
}

void CVectorShowSet::SetAllTicks(bool ticked)
{
    m_attr.m_selection.fill(ticked, 0, std::min(int(m_attr.m_names.size()),
                                                int(m_attr.m_selection.size())));
    for (int r = 0; r < m_chnellist->topLevelItemCount(); ++r)
        m_chnellist->topLevelItem(r)->setCheckState(kNameColumn,
                                                   ticked ? Qt::Checked : Qt::Unchecked);
}

void CVectorShowSet::OnPage1SelAll()
{
    SetAllTicks(true);
}

void CVectorShowSet::OnPage1UnselAll()
{
    SetAllTicks(false);
}

void CVectorShowSet::OnPage1SetBase()
{
    QTreeWidgetItem* current = m_chnellist->currentItem();
    if (!current)
        return;
    const int channel = RowChannel(current);
    if (channel < 0 || channel >= m_attr.m_names.size())
        return;
    m_attr.m_baseIndex = channel;
    for (int r = 0; r < m_chnellist->topLevelItemCount(); ++r)
        m_chnellist->topLevelItem(r)->setText(kBaseColumn, QString());
    current->setText(kBaseColumn, QStringLiteral("*"));
}

void CVectorShowSet::OnPage1CancelBase()
{
    m_attr.m_baseIndex = -1;
    for (int r = 0; r < m_chnellist->topLevelItemCount(); ++r)
        m_chnellist->topLevelItem(r)->setText(kBaseColumn, QString());
}

void CVectorShowSet::SaveSelection()
{
    QBitArray& sel = m_attr.m_selection;
    sel.fill(false);
    for (int r = 0; r < m_chnellist->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* row = m_chnellist->topLevelItem(r);
        const int channel = RowChannel(row);
        if (channel >= 0 && channel < sel.size())
            sel.setBit(channel, row->checkState(kNameColumn) == Qt::Checked);
    }
}

void CVectorShowSet::accept()
{
    SaveSelection();
    QDialog::accept();
}

void CVectorShowSet::reject()
{
    QDialog::reject();
}
