#include "cdgttableset.h"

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

CDgtTableSet::CDgtTableSet(CComtradeFile* record, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_record(record), m_quiet(false)
{
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    languageChange();

    connect(m_DigitallList, &QTableWidget::cellClicked, this, &CDgtTableSet::OnDgtListItemClicked);
    connect(m_DigitallList, &QTableWidget::cellChanged, this, &CDgtTableSet::OnDgtListValuechanged);

    for (int i = 0; i < LineStyleCodes::kCount; ++i) {
        m_stylePictures.append(LineStyleCodes::Picture(i));
        m_styleCodes.append(LineStyleCodes::kCodes[i]);
    }
    if (m_record)
        m_attr = m_record->m_showAttr;
    if (layout())
        layout()->activate();
    FillTable();
}

CDgtTableSet::~CDgtTableSet()
{
    // The table and its boxes outlive this part of the object: an open cell
    // editor commits while they are destroyed, and that must not reach the
    // handlers any more.
    disconnect(m_DigitallList, nullptr, this, nullptr);
    for (QComboBox* box : qAsConst(m_styleBoxes)) {
        if (box)
            disconnect(box, nullptr, this, nullptr);
    }
}

int CDgtTableSet::ChannelCount() const
{
    if (!m_record)
        return 0;
    return m_record->UsableDigitalCount();
}

void CDgtTableSet::languageChange()
{
    setWindowTitle(tr("State Channel Infomation"));
    buttonHelp->setText(tr("&Help"));
    buttonHelp->setShortcut(QKeySequence(Qt::Key_F1));
    buttonOk->setText(tr("&OK"));
    buttonCancel->setText(tr("&Cancel"));
}

void CDgtTableSet::FillTable()
{
    if (!m_record)
        return;
    QTableWidget* table = m_DigitallList;
    m_quiet = true;
    table->setColumnCount(ColumnCount);
    // Eight parts as in the analogue table, although there are five columns.
    const int width = ColumnWidth(table->width());
    table->setHorizontalHeaderLabels(
        {tr("Channel"), tr("Color"), tr("Line Style"), tr("Line Width"), tr("Group")});
    for (int c = 0; c < ColumnCount; ++c)
        table->setColumnWidth(c, width);

    const int n = ChannelCount();
    table->setRowCount(0);
    table->setRowCount(n);
    QStringList rowLabels;
    for (int i = 0; i < n; ++i)
        rowLabels << QString::number(i + 1);
    table->setVerticalHeaderLabels(rowLabels);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    m_styleBoxes.clear();
    m_styleBoxes.resize(n);
    m_styleChanged.fill(false, n);
    for (int i = 0; i < n; ++i) {
        const QIcon swatch(ColorSwatch(m_attr.m_dgtColor[i],
                                       QSize(table->columnWidth(ColColor), table->rowHeight(i))));
        table->setItem(i, ColName, NewItem(m_attr.m_dgtName[i], i));
        QTableWidgetItem* colour = NewItem(QString(), i);
        colour->setIcon(swatch);
        table->setItem(i, ColColor, colour);
        QComboBox* box = NewLineStyleBox(m_attr.m_dgtLineStyle[i]);
        table->setCellWidget(i, ColStyle, box);
        m_styleBoxes[i] = box;
        auto changed = [this, i] { m_styleChanged[i] = true; };
        connect(box, QOverload<int>::of(&QComboBox::activated), this, changed);
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, changed);
        QTableWidgetItem* lineWidth = NewItem(QString::number(m_attr.m_dgtLineWidth[i]), i);
        lineWidth->setIcon(swatch);
        table->setItem(i, ColWidth, lineWidth);
        QTableWidgetItem* order = NewItem(QString::number(m_attr.m_dgtOrder[i]), i);
        order->setIcon(swatch);
        table->setItem(i, ColGroup, order);
    }
    table->sortItems(ColName, Qt::AscendingOrder);
    m_quiet = false;
}

int CDgtTableSet::RowChannel(int row) const
{
    const int channel = ChannelOf(m_DigitallList->item(row, ColName));
    return channel < ChannelCount() ? channel : -1;
}

void CDgtTableSet::OnDgtListItemClicked(int row, int col)
{
    if (row < 0 || col != ColColor)
        return;
    const int channel = RowChannel(row);
    if (channel < 0)
        return;
    const QColor chosen = CUiSeam::instance()->color(m_attr.m_dgtColor[channel], this, QString());
    if (!chosen.isValid())
        return;
    m_attr.m_dgtColor[channel] = chosen;
    if (QTableWidgetItem* item = m_DigitallList->item(row, ColColor)) {
        item->setIcon(QIcon(ColorSwatch(chosen, QSize(m_DigitallList->columnWidth(ColColor),
                                                      m_DigitallList->rowHeight(row)))));
    }
}

void CDgtTableSet::OnDgtListValuechanged(int row, int col)
{
    if (m_quiet || row < 0)
        return;
    QTableWidgetItem* item = m_DigitallList->item(row, col);
    if (!item)
        return;
    const int channel = ChannelOf(item);
    if (channel < 0 || channel >= ChannelCount())
        return;
    const QString text = item->text();
    switch (col) {
    case ColName:
        m_attr.m_dgtName[channel] = text;
        break;
    case ColWidth: {
        // A pen has no negative width: such a value puts the stored one back.
        const int value = WholeNumber(text);
        if (value >= 0) {
            m_attr.m_dgtLineWidth[channel] = value;
        } else {
            m_quiet = true;
            item->setText(QString::number(m_attr.m_dgtLineWidth[channel]));
            m_quiet = false;
        }
        break;
    }
    case ColGroup:
        m_attr.m_dgtOrder[channel] = WholeNumber(text);
        break;
    default:
        break;
    }
}

void CDgtTableSet::accept()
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
            m_attr.m_dgtLineStyle[i] = m_styleCodes.at(entry);
    }
    CWaveShowAttr& attr = m_record->m_showAttr;
    for (int i = 0; i < n; ++i) {
        attr.m_dgtName[i] = m_attr.m_dgtName[i];
        attr.m_dgtColor[i] = m_attr.m_dgtColor[i];
        attr.m_dgtLineStyle[i] = m_attr.m_dgtLineStyle[i];
        attr.m_dgtLineWidth[i] = m_attr.m_dgtLineWidth[i];
        attr.m_dgtOrder[i] = m_attr.m_dgtOrder[i];
    }
    QDialog::accept();
}
