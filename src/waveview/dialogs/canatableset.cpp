#include "canatableset.h"

#include <QComboBox>
#include <QHeaderView>
#include <QIcon>
#include <QTableWidget>
#include <algorithm>

#include "ccomtradefile.h"
#include "channeltablecells.h"
#include "cuiseam.h"
#include "linestylecodes.h"

using namespace ChannelTableCells;

CAnaTableSet::CAnaTableSet(CComtradeFile* record, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_record(record), m_quiet(false)
{
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    languageChange();

    connect(m_channelList, &QTableWidget::cellClicked, this, &CAnaTableSet::OnChnListItemClicked);
    connect(m_channelList, &QTableWidget::cellChanged, this, &CAnaTableSet::OnChnListValuechanged);

    for (int i = 0; i < LineStyleCodes::kCount; ++i) {
        m_stylePictures.append(LineStyleCodes::Picture(i));
        m_styleCodes.append(LineStyleCodes::kCodes[i]);
    }
    if (m_record)
        m_attr = m_record->m_showAttr;
    // The columns are sized from the table's width: let the form's layout
    // give the table its size first.
    if (layout())
        layout()->activate();
    FillTable();
}

CAnaTableSet::~CAnaTableSet()
{
    // The table and its boxes outlive this part of the object: an open cell
    // editor commits while they are destroyed, and that must not reach the
    // handlers any more.
    disconnect(m_channelList, nullptr, this, nullptr);
    for (QComboBox* box : qAsConst(m_styleBoxes)) {
        if (box)
            disconnect(box, nullptr, this, nullptr);
    }
}

int CAnaTableSet::ChannelCount() const
{
    if (!m_record)
        return 0;
    return m_record->UsableAnalogCount();
}

void CAnaTableSet::languageChange()
{
    setWindowTitle(tr("Analogue Channel Information"));
    buttonHelp->setText(tr("&Help"));
    buttonHelp->setShortcut(QKeySequence(Qt::Key_F1));
    buttonOk->setText(tr("&OK"));
    buttonCancel->setText(tr("&Cancel"));
}

void CAnaTableSet::FillTable()
{
    QTableWidget* table = m_channelList;
    m_quiet = true;
    table->setSelectionMode(QAbstractItemView::MultiSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setColumnCount(ColumnCount);
    const int width = ColumnWidth(table->width());
    table->setHorizontalHeaderLabels({tr("Channel"), tr("Color"), tr("Line Style"),
                                      tr("Line Width"), tr("Group"), tr("Phase"),
                                      tr("Component"), tr("Unit")});
    for (int c = 0; c < ColumnCount; ++c)
        table->setColumnWidth(c, width);
    table->setRowCount(0);
    m_styleBoxes.clear();
    m_styleChanged.clear();
    if (!m_record) {
        m_quiet = false;
        return;
    }

    const int n = ChannelCount();
    table->setRowCount(n);
    QStringList rowLabels;
    for (int i = 0; i < n; ++i)
        rowLabels << QString::number(i + 1);
    table->setVerticalHeaderLabels(rowLabels);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    m_styleBoxes.resize(n);
    m_styleChanged.fill(false, n);
    for (int i = 0; i < n; ++i) {
        table->setItem(i, ColName, NewItem(m_attr.m_anaName[i], i));
        QTableWidgetItem* swatch = NewItem(QString(), i);
        swatch->setIcon(QIcon(ColorSwatch(m_attr.m_anaColor[i],
                                          QSize(table->columnWidth(ColColor), table->rowHeight(i)))));
        table->setItem(i, ColColor, swatch);
        QComboBox* box = NewLineStyleBox(m_attr.m_anaLineStyle[i]);
        table->setCellWidget(i, ColStyle, box);
        m_styleBoxes[i] = box;
        // A stored style the box does not offer is kept unless the user
        // picks an entry.
        auto changed = [this, i] { m_styleChanged[i] = true; };
        connect(box, QOverload<int>::of(&QComboBox::activated), this, changed);
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, changed);
        table->setItem(i, ColWidth, NewItem(QString::number(m_attr.m_anaLineWidth[i]), i));
        table->setItem(i, ColGroup, NewItem(QString::number(m_attr.m_anaGroup[i]), i));
        table->setItem(i, ColPhase, NewItem(m_attr.m_anaPhase[i], i));
        table->setItem(i, ColCircuit, NewItem(m_attr.m_anaCircuit[i], i));
        table->setItem(i, ColUnit, NewItem(m_attr.m_anaUnit[i], i));
    }
    table->sortItems(ColName, Qt::AscendingOrder);
    m_quiet = false;
}

int CAnaTableSet::RowChannel(int row) const
{
    const int channel = ChannelOf(m_channelList->item(row, ColName));
    return channel < ChannelCount() ? channel : -1;
}

void CAnaTableSet::OnChnListItemClicked(int row, int col)
{
    if (row < 0 || col != ColColor)
        return;
    const int channel = RowChannel(row);
    if (channel < 0)
        return;
    const QColor chosen = CUiSeam::instance()->color(m_attr.m_anaColor[channel], this, QString());
    if (!chosen.isValid())
        return;
    m_attr.m_anaColor[channel] = chosen;
    if (QTableWidgetItem* item = m_channelList->item(row, ColColor)) {
        item->setIcon(QIcon(ColorSwatch(chosen, QSize(m_channelList->columnWidth(ColColor),
                                                      m_channelList->rowHeight(row)))));
    }
}

void CAnaTableSet::ShowStoredValue(QTableWidgetItem* item, int channel, int col)
{
    m_quiet = true;
    if (col == ColWidth)
        item->setText(QString::number(m_attr.m_anaLineWidth[channel]));
    else if (col == ColGroup)
        item->setText(QString::number(m_attr.m_anaGroup[channel]));
    m_quiet = false;
}

void CAnaTableSet::OnChnListValuechanged(int row, int col)
{
    // Filling the table, and putting back a refused value, report changes
    // of cells whose value the working copy already holds.
    if (m_quiet || row < 0)
        return;
    QTableWidgetItem* item = m_channelList->item(row, col);
    if (!item)
        return;
    const int channel = ChannelOf(item);
    if (channel < 0 || channel >= ChannelCount())
        return;
    const QString text = item->text();
    switch (col) {
    case ColName:
        m_attr.m_anaName[channel] = text;
        break;
    case ColWidth: {
        const int value = WholeNumber(text);
        if (value >= 0)
            m_attr.m_anaLineWidth[channel] = value;
        else
            ShowStoredValue(item, channel, col);
        break;
    }
    case ColGroup: {
        // -1 puts the channel outside every group; the panes draw groups
        // 0 to 2047 only.
        const int value = WholeNumber(text);
        if (value >= -1 && value < CWaveShowAttr::MaxChannels)
            m_attr.m_anaGroup[channel] = value;
        else
            ShowStoredValue(item, channel, col);
        break;
    }
    case ColPhase:
        m_attr.m_anaPhase[channel] = text;
        break;
    case ColCircuit:
        m_attr.m_anaCircuit[channel] = text;
        break;
    case ColUnit:
        m_attr.m_anaUnit[channel] = text;
        break;
    default:
        break;
    }
}

void CAnaTableSet::accept()
{
    if (!m_record)
        return;
    const int n = ChannelCount();
    for (int i = 0; i < n && i < m_styleBoxes.size(); ++i) {
        QComboBox* box = m_styleBoxes.at(i);
        if (!box || !m_styleChanged.at(i))
            continue;
        const int entry = box->currentIndex();
        if (entry >= 0 && entry < m_styleCodes.size())
            m_attr.m_anaLineStyle[i] = m_styleCodes.at(entry);
    }
    CWaveShowAttr& attr = m_record->m_showAttr;
    for (int i = 0; i < n; ++i) {
        attr.m_anaName[i] = m_attr.m_anaName[i];
        attr.m_anaColor[i] = m_attr.m_anaColor[i];
        attr.m_anaLineStyle[i] = m_attr.m_anaLineStyle[i];
        attr.m_anaLineWidth[i] = m_attr.m_anaLineWidth[i];
        attr.m_anaGroup[i] = m_attr.m_anaGroup[i];
        attr.m_anaPhase[i] = m_attr.m_anaPhase[i];
        attr.m_anaCircuit[i] = m_attr.m_anaCircuit[i];
        attr.m_anaUnit[i] = m_attr.m_anaUnit[i];
    }
    QDialog::accept();
}
