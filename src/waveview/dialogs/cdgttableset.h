#ifndef CDGTTABLESET_H
#define CDGTTABLESET_H

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QVector>

#include "cwaveshowattr.h"
#include "ui_cdgttablebase.h"

class CComtradeFile;
class QComboBox;

// The status channel table: one row per status channel with its name,
// colour, line style, line width and display value (negative: hidden),
// sorted by name and edited in place. The working copy goes into the
// record's display block on OK.
class CDgtTableSet : public QDialog, public Ui::CDgtTableBase
{
    Q_OBJECT
public:
    enum Column { ColName = 0, ColColor, ColStyle, ColWidth, ColGroup, ColumnCount };

    CDgtTableSet(CComtradeFile* record, QWidget* parent = nullptr,
                 Qt::WindowFlags flags = Qt::WindowFlags());
    ~CDgtTableSet() override;

    // Sets up the columns and one row per channel, sorted by name; without
    // a record the table stays as the form made it.
    void FillTable();

    const CWaveShowAttr& WorkingCopy() const { return m_attr; }
    int RowChannel(int row) const;

public slots:
    void accept() override;

protected slots:
    virtual void languageChange();
    virtual void OnDgtListItemClicked(int row, int col);
    virtual void OnDgtListValuechanged(int row, int col);

private:
    int ChannelCount() const;

    CComtradeFile* m_record;
    CWaveShowAttr m_attr;
    QVector<int> m_styleCodes;
    QVector<QPixmap> m_stylePictures;
    QVector<QPointer<QComboBox>> m_styleBoxes;
    QVector<bool> m_styleChanged;
    bool m_quiet; // true while the dialog itself writes cells
};

#endif // CDGTTABLESET_H
