#ifndef CHANNELTABLESET_H
#define CHANNELTABLESET_H

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include "cwaveshowattr.h"

class CComtradeFile;
class QComboBox;
class QTableWidget;
class QTableWidgetItem;

// What the analogue and the status channel tables share: one row per
// channel of the side, sorted by name and bound to its channel, edited in
// place on a working copy of the record's display block that goes back on
// OK. The first five columns are the same on both sides (name, colour, line
// style, line width, group or display value); the analogue table adds phase,
// component and unit. The derived dialog sets up its form, hands over its
// table and gives the column captions in its own translation context.
class ChannelTableSet : public QDialog
{
public:
    ~ChannelTableSet() override;

    // Sets up the columns and one row per channel from the working copy,
    // sorted by name. Without a record the analogue table is emptied and the
    // status table stays as the form made it.
    void FillTable();

    // The working copy the dialog edits.
    const CWaveShowAttr& WorkingCopy() const { return m_attr; }
    // The channel a row is bound to; -1 when the row has none.
    int RowChannel(int row) const;

protected:
    ChannelTableSet(bool analogue, CComtradeFile* record, QWidget* parent,
                    Qt::WindowFlags flags);

    // The form's table, once the form is set up.
    void SetTable(QTableWidget* table);
    // The captions of the columns, one a column.
    virtual QStringList ColumnCaptions() const = 0;

    // A click on a colour cell asks for the channel's colour.
    void ChooseColour(int row, int col);
    // A cell the user edited: its value into the working copy, or the
    // stored value back into a cell that holds none the channel can take.
    void TakeCell(int row, int col);
    // Style boxes the user changed into the working copy, then the working
    // copy into the record, then closes with Accepted; nothing without a
    // record.
    void AcceptEdits();

private:
    int ChannelCount() const;
    QString& Name(int channel);
    QColor& Colour(int channel);
    // The colour the channel's trace is drawn in.
    QColor TraceColour(int channel) const;
    int& LineStyle(int channel);
    int& LineWidth(int channel);
    int& Group(int channel);
    // Writes the working copy's value of the cell back into it, without
    // taking it as an edit.
    void ShowStoredValue(QTableWidgetItem* item, int channel, int col);

    const bool m_analogue;
    QTableWidget* m_table = nullptr;
    CComtradeFile* m_record;
    CWaveShowAttr m_attr;
    // The style box of each channel and whether the user changed it.
    QVector<QPointer<QComboBox>> m_styleBoxes;
    QVector<bool> m_styleChanged;
    bool m_quiet = false; // true while the dialog itself writes cells
};

#endif // CHANNELTABLESET_H
