#ifndef CANATABLESET_H
#define CANATABLESET_H

#include "channeltableset.h"
#include "ui_canatablebase.h"

// The analogue channel table: one row per analogue channel with its name,
// colour, line style, line width, group, phase, component and unit as the
// view shows them, sorted by name and edited in place. The dialog edits a
// working copy of the record's display block and writes the edited fields
// back on OK; the channel records themselves never change.
class CAnaTableSet : public ChannelTableSet, public Ui::CAnaTableBase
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

public slots:
    void accept() override;

protected slots:
    virtual void OnChnListItemClicked(int row, int col);
    virtual void OnChnListValuechanged(int row, int col);
    virtual void languageChange();

protected:
    QStringList ColumnCaptions() const override;
};

#endif // CANATABLESET_H
