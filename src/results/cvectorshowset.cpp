#include "cvectorshowset.h"

#include "vectorchanneltree.h"

CVectorShowSet::CVectorShowSet(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    setupUi(this);
    // Help answers F1. A button's mnemonic text replaces any shortcut set
    // before it, so this comes after the form has set its texts.
    buttonHelp->setShortcut(QKeySequence(Qt::Key_F1));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    languageChange();
    VectorChannelTree::SetUp(m_chnellist, tr("Channel"), tr("Base Angle"));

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
    // The base stays what the caller had: a record without a base opens
    // without one, and an index past the names marks no row.
    VectorChannelTree::Fill(m_chnellist, m_attr);
}

int CVectorShowSet::RowChannel(const QTreeWidgetItem* row)
{
    return VectorChannelTree::RowChannel(row);
}

void CVectorShowSet::OnPage1SelAll()
{
    VectorChannelTree::SetAllTicks(m_chnellist, m_attr, true);
}

void CVectorShowSet::OnPage1UnselAll()
{
    VectorChannelTree::SetAllTicks(m_chnellist, m_attr, false);
}

void CVectorShowSet::OnPage1SetBase()
{
    VectorChannelTree::SetBaseFromCurrent(m_chnellist, m_attr);
}

void CVectorShowSet::OnPage1CancelBase()
{
    VectorChannelTree::ClearBase(m_chnellist, m_attr);
}

void CVectorShowSet::accept()
{
    VectorChannelTree::SaveSelection(m_chnellist, m_attr);
    QDialog::accept();
}

void CVectorShowSet::reject()
{
    QDialog::reject();
}
