#include "channeltableset.h"

#include <QComboBox>
#include <QHeaderView>
#include <QIcon>
#include <QLayout>
#include <QTableWidget>

#include "ccomtradefile.h"
#include "channeltablecells.h"
#include "cuiseam.h"
#include "linestylecodes.h"
#include "tracecolors.h"

using namespace ChannelTableCells;

namespace {

// The columns of both tables, then those of the analogue table only.
enum Column { ColName = 0, ColColor, ColStyle, ColWidth, ColGroup, ColPhase, ColCircuit, ColUnit };

} // namespace

ChannelTableSet::ChannelTableSet(bool analogue, CComtradeFile* record, QWidget* parent,
                                 Qt::WindowFlags flags)
    : QDialog(parent, flags), m_analogue(analogue), m_record(record)
{
    if (m_record)
        m_attr = m_record->m_showAttr;
}

ChannelTableSet::~ChannelTableSet()
{
    // The table and its boxes outlive this part of the object: an open cell
    // editor commits while they are destroyed, and that must not reach the
    // handlers any more.
    if (m_table)
        disconnect(m_table, nullptr, this, nullptr);
    for (QComboBox* box : qAsConst(m_styleBoxes)) {
        if (box)
            disconnect(box, nullptr, this, nullptr);
    }
}

void ChannelTableSet::SetTable(QTableWidget* table)
{
    m_table = table;
    // The columns are sized from the table's width: let the form's layout
    // give the table its size first.
    if (layout())
        layout()->activate();
}

int ChannelTableSet::ChannelCount() const
{
    if (!m_record)
        return 0;
    return m_analogue ? m_record->UsableAnalogCount() : m_record->UsableDigitalCount();
}

QString& ChannelTableSet::Name(int channel)
{
    return m_analogue ? m_attr.m_anaName[channel] : m_attr.m_dgtName[channel];
}

QColor& ChannelTableSet::Colour(int channel)
{
    return m_analogue ? m_attr.m_anaColor[channel] : m_attr.m_dgtColor[channel];
}

QColor ChannelTableSet::TraceColour(int channel) const
{
    if (!m_analogue)
        return StatusTraceColor(channel);
    const int phaseNo = channel < m_record->m_analogs.size() ? m_record->m_analogs.at(channel).m_phaseNo : 0;
    return AnalogTraceColor(phaseNo, m_attr.m_markColor);
}

int& ChannelTableSet::LineStyle(int channel)
{
    return m_analogue ? m_attr.m_anaLineStyle[channel] : m_attr.m_dgtLineStyle[channel];
}

int& ChannelTableSet::LineWidth(int channel)
{
    return m_analogue ? m_attr.m_anaLineWidth[channel] : m_attr.m_dgtLineWidth[channel];
}

int& ChannelTableSet::Group(int channel)
{
    return m_analogue ? m_attr.m_anaGroup[channel] : m_attr.m_dgtOrder[channel];
}

void ChannelTableSet::FillTable()
{
    if (!m_analogue && !m_record)
        return;
    QTableWidget* table = m_table;
    m_quiet = true;
    if (m_analogue) {
        table->setSelectionMode(QAbstractItemView::MultiSelection);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    const QStringList captions = ColumnCaptions();
    table->setColumnCount(captions.size());
    // Eight parts on both sides, although the status table has five columns.
    const int width = ColumnWidth(table->width());
    table->setHorizontalHeaderLabels(captions);
    for (int c = 0; c < captions.size(); ++c)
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
        // The colour the channel's trace is drawn in, on screen and on paper.
        const QIcon swatch(
            ColorSwatch(TraceColour(i), QSize(table->columnWidth(ColColor), table->rowHeight(i))));
        table->setItem(i, ColName, NewItem(Name(i), i));
        QTableWidgetItem* colour = NewItem(QString(), i);
        colour->setIcon(swatch);
        table->setItem(i, ColColor, colour);
        QComboBox* box = NewLineStyleBox(LineStyle(i));
        table->setCellWidget(i, ColStyle, box);
        m_styleBoxes[i] = box;
        // A stored style the box does not offer is kept unless the user
        // picks an entry.
        auto changed = [this, i] { m_styleChanged[i] = true; };
        connect(box, QOverload<int>::of(&QComboBox::activated), this, changed);
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, changed);
        QTableWidgetItem* lineWidth = NewItem(QString::number(LineWidth(i)), i);
        QTableWidgetItem* group = NewItem(QString::number(Group(i)), i);
        // The status table shows the channel's colour on its number cells
        // as well.
        if (!m_analogue) {
            lineWidth->setIcon(swatch);
            group->setIcon(swatch);
        }
        table->setItem(i, ColWidth, lineWidth);
        table->setItem(i, ColGroup, group);
        if (m_analogue) {
            table->setItem(i, ColPhase, NewItem(m_attr.m_anaPhase[i], i));
            table->setItem(i, ColCircuit, NewItem(m_attr.m_anaCircuit[i], i));
            table->setItem(i, ColUnit, NewItem(m_attr.m_anaUnit[i], i));
        }
    }
    table->sortItems(ColName, Qt::AscendingOrder);
    m_quiet = false;
}

int ChannelTableSet::RowChannel(int row) const
{
    const int channel = ChannelOf(m_table->item(row, ColName));
    return channel < ChannelCount() ? channel : -1;
}

void ChannelTableSet::ChooseColour(int row, int col)
{
    if (row < 0 || col != ColColor)
        return;
    const int channel = RowChannel(row);
    if (channel < 0)
        return;
    // The chooser starts from the colour the trace shows. The colour chosen
    // is stored with the channel, as the view's colour command stores it;
    // traces keep the colour of their phase, and so does the swatch, which
    // always shows the trace's colour.
    const QColor chosen = CUiSeam::instance()->color(TraceColour(channel), this, QString());
    if (!chosen.isValid())
        return;
    Colour(channel) = chosen;
}

void ChannelTableSet::ShowStoredValue(QTableWidgetItem* item, int channel, int col)
{
    m_quiet = true;
    if (col == ColWidth)
        item->setText(QString::number(LineWidth(channel)));
    else if (col == ColGroup)
        item->setText(QString::number(Group(channel)));
    m_quiet = false;
}

void ChannelTableSet::TakeCell(int row, int col)
{
    // Filling the table, and putting back a refused value, report changes
    // of cells whose value the working copy already holds.
    if (m_quiet || row < 0)
        return;
    QTableWidgetItem* item = m_table->item(row, col);
    if (!item)
        return;
    const int channel = ChannelOf(item);
    if (channel < 0 || channel >= ChannelCount())
        return;
    const QString text = item->text();
    switch (col) {
    case ColName:
        Name(channel) = text;
        break;
    case ColWidth: {
        // A pen has no negative width: such a value puts the stored one back.
        const int value = WholeNumber(text);
        if (value >= 0)
            LineWidth(channel) = value;
        else
            ShowStoredValue(item, channel, col);
        break;
    }
    case ColGroup: {
        const int value = WholeNumber(text);
        // A status channel takes any display value (negative: hidden). -1
        // puts an analogue channel outside every group; the panes draw
        // groups 0 to 2047 only.
        if (!m_analogue || (value >= -1 && value < CWaveShowAttr::MaxChannels))
            Group(channel) = value;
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

void ChannelTableSet::AcceptEdits()
{
    if (!m_record)
        return;
    const int n = ChannelCount();
    for (int i = 0; i < n && i < m_styleBoxes.size(); ++i) {
        QComboBox* box = m_styleBoxes.at(i);
        if (!box || !m_styleChanged.at(i))
            continue;
        const int entry = box->currentIndex();
        if (entry >= 0 && entry < LineStyleCodes::kCount)
            LineStyle(i) = LineStyleCodes::kCodes[entry];
    }
    CWaveShowAttr& attr = m_record->m_showAttr;
    for (int i = 0; i < n; ++i) {
        if (m_analogue) {
            attr.m_anaName[i] = m_attr.m_anaName[i];
            attr.m_anaColor[i] = m_attr.m_anaColor[i];
            attr.m_anaLineStyle[i] = m_attr.m_anaLineStyle[i];
            attr.m_anaLineWidth[i] = m_attr.m_anaLineWidth[i];
            attr.m_anaGroup[i] = m_attr.m_anaGroup[i];
            attr.m_anaPhase[i] = m_attr.m_anaPhase[i];
            attr.m_anaCircuit[i] = m_attr.m_anaCircuit[i];
            attr.m_anaUnit[i] = m_attr.m_anaUnit[i];
        } else {
            attr.m_dgtName[i] = m_attr.m_dgtName[i];
            attr.m_dgtColor[i] = m_attr.m_dgtColor[i];
            attr.m_dgtLineStyle[i] = m_attr.m_dgtLineStyle[i];
            attr.m_dgtLineWidth[i] = m_attr.m_dgtLineWidth[i];
            attr.m_dgtOrder[i] = m_attr.m_dgtOrder[i];
        }
    }
    QDialog::accept();
}
