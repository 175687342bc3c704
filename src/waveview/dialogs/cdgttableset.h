#ifndef CDGTTABLESET_H
#define CDGTTABLESET_H

#include "channeltableset.h"
#include "ui_cdgttablebase.h"

// The status channel table: one row per status channel with its name,
// colour, line style, line width and display value (negative: hidden),
// sorted by name and edited in place. The working copy goes into the
// record's display block on OK.
class CDgtTableSet : public ChannelTableSet, public Ui::CDgtTableBase
{
    Q_OBJECT
public:
    enum Column { ColName = 0, ColColor, ColStyle, ColWidth, ColGroup, ColumnCount };

    CDgtTableSet(CComtradeFile* record, QWidget* parent = nullptr,
                 Qt::WindowFlags flags = Qt::WindowFlags());
    ~CDgtTableSet() override;

public slots:
    void accept() override;

protected slots:
    virtual void languageChange();
    virtual void OnDgtListItemClicked(int row, int col);
    virtual void OnDgtListValuechanged(int row, int col);

protected:
    QStringList ColumnCaptions() const override;
};

#endif // CDGTTABLESET_H
