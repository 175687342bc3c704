#ifndef CANATABLESET_H
#define CANATABLESET_H

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QVector>

#include "cwaveshowattr.h"
#include "ui_canatablebase.h"

class CComtradeFile;
class QComboBox;

// The analogue channel table: one row per analogue channel with its name,
// colour, line style, line width, group, phase, component and unit as the
// view shows them, sorted by name and edited in place. The dialog edits a
// working copy of the record's display block and writes the edited fields
// back on OK; the channel records themselves never change.
class CAnaTableSet : public QDialog, public Ui::CAnaTableBase
{
    Q_OBJECT
public:
    enum Column {
        ColName = 0,
        ColColor,
        ColStyle,
        ColWidth,
        ColGroup,
        ColPhase,
        ColCircuit,
        ColUnit,
        ColumnCount
    };

    CAnaTableSet(CComtradeFile* record, QWidget* parent = nullptr,
                 Qt::WindowFlags flags = Qt::WindowFlags());
    ~CAnaTableSet() override;

    // Sets up the columns and one row per channel from the working copy,
    // sorted by name.
    void FillTable();

    // The working copy the dialog edits.
    const CWaveShowAttr& WorkingCopy() const { return m_attr; }
    // The channel a row is bound to; -1 when the row has none.
    int RowChannel(int row) const;

public slots:
    void accept() override;

protected slots:
    virtual void OnChnListItemClicked(int row, int col);
    virtual void OnChnListValuechanged(int row, int col);
    virtual void languageChange();

private:
    int ChannelCount() const;
    // Writes the working copy's value of the cell back into it, without
    // taking it as an edit.
    void ShowStoredValue(QTableWidgetItem* item, int channel, int col);

    CComtradeFile* m_record;
    CWaveShowAttr m_attr;
    QVector<int> m_styleCodes;
    QVector<QPixmap> m_stylePictures;
    // The style box of each channel and whether the user changed it.
    QVector<QPointer<QComboBox>> m_styleBoxes;
    QVector<bool> m_styleChanged;
    bool m_quiet; // true while the dialog itself writes cells
};

#endif // CANATABLESET_H
