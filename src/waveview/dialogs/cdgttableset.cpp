/*
 * Connects the status table widget of the generated form to the table logic in ChannelTableSet,
 * passing false where the analogue table passes true. The slots and accept only forward to the
 * base class.
 */
#include "cdgttableset.h"

#include <QTableWidget>

CDgtTableSet::CDgtTableSet(CComtradeFile* record, QWidget* parent, Qt::WindowFlags flags)
    : ChannelTableSet(false, record, parent, flags)
{
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    languageChange();

    connect(m_DigitallList, &QTableWidget::cellClicked, this, &CDgtTableSet::OnDgtListItemClicked);
    connect(m_DigitallList, &QTableWidget::cellChanged, this, &CDgtTableSet::OnDgtListValuechanged);

    // The widget exists only after setupUi, too late for the base constructor, and FillTable needs
    // it set first.
    SetTable(m_DigitallList);
    FillTable();
}

CDgtTableSet::~CDgtTableSet() = default;

void CDgtTableSet::languageChange()
{
    setWindowTitle(tr("State Channel Infomation"));
    buttonHelp->setText(tr("&Help"));
    buttonHelp->setShortcut(QKeySequence(Qt::Key_F1));
    buttonOk->setText(tr("&OK"));
    buttonCancel->setText(tr("&Cancel"));
}

QStringList CDgtTableSet::ColumnCaptions() const
{
    // One caption for each entry of the Column enum, in the same order.
    return {tr("Channel"), tr("Color"), tr("Line Style"), tr("Line Width"), tr("Group")};
}

void CDgtTableSet::OnDgtListItemClicked(int row, int col)
{
    ChooseColour(row, col);
}

void CDgtTableSet::OnDgtListValuechanged(int row, int col)
{
    TakeCell(row, col);
}

void CDgtTableSet::accept()
{
    AcceptEdits();
}
