/*
 * Connects the analogue table widget of the generated form to the table logic in ChannelTableSet.
 * Cell clicks, cell changes and OK are passed straight on to the base class; this class adds the
 * texts and the column captions.
 */
#include "canatableset.h"

#include <QTableWidget>

CAnaTableSet::CAnaTableSet(CComtradeFile* record, QWidget* parent, Qt::WindowFlags flags)
    : ChannelTableSet(true, record, parent, flags)
{
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    languageChange();

    connect(m_channelList, &QTableWidget::cellClicked, this, &CAnaTableSet::OnChnListItemClicked);
    connect(m_channelList, &QTableWidget::cellChanged, this, &CAnaTableSet::OnChnListValuechanged);

    // The base constructor runs before setupUi has created the widget, so the table is handed over
    // here, ahead of filling it.
    SetTable(m_channelList);
    FillTable();
}

CAnaTableSet::~CAnaTableSet() = default;

void CAnaTableSet::languageChange()
{
    setWindowTitle(tr("Analogue Channel Information"));
    buttonHelp->setText(tr("&Help"));
    buttonHelp->setShortcut(QKeySequence(Qt::Key_F1));
    buttonOk->setText(tr("&OK"));
    buttonCancel->setText(tr("&Cancel"));
}

QStringList CAnaTableSet::ColumnCaptions() const
{
    // The order has to follow the Column enum, from ColName to ColUnit.
    return {tr("Channel"), tr("Color"), tr("Line Style"), tr("Line Width"),
            tr("Group"),   tr("Phase"), tr("Component"),  tr("Unit")};
}

void CAnaTableSet::OnChnListItemClicked(int row, int col)
{
    ChooseColour(row, col);
}

void CAnaTableSet::OnChnListValuechanged(int row, int col)
{
    TakeCell(row, col);
}

void CAnaTableSet::accept()
{
    AcceptEdits();
}
