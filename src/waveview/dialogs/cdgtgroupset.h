#ifndef CDGTGROUPSET_H
#define CDGTGROUPSET_H

#include <QDialog>
#include <QList>
#include <QString>

#include "cwaveshowattr.h"
#include "ui_cdgtgroupbase.h"

class CComtradeFile;

// The status grouping dialog: which status channels the wave view shows.
// The left list holds the hidden channels (negative display value), the
// right list the shown ones. A channel shown again gets the value 1; a
// channel the user does not move keeps its value. The working copy goes
// into the record's display block on OK.
class CDgtGroupSet : public QDialog, public Ui::CDgtGroupBase
{
    Q_OBJECT
public:
    CDgtGroupSet(CComtradeFile* record, QWidget* parent = nullptr,
                 Qt::WindowFlags flags = Qt::WindowFlags());
    ~CDgtGroupSet() override;

    // Rebuilds both lists from the working copy.
    void RefreshLists();

    const QList<int>& LeftRowChannels() const { return m_leftChannels; }
    const QList<int>& RightRowChannels() const { return m_rightChannels; }

protected slots:
    void accept() override;
    virtual void languageChange();
    virtual void OnPutOne2();
    virtual void OnPutAll2();
    virtual void OnPopOne2();
    virtual void OnPopAll2();
    // Every channel back to the display block's default: channel i at
    // position i, none hidden.
    void OnDefaultGroup();

private:
    int ChannelCount() const;
    // Gives every listed channel of the rows (all rows or the selected
    // ones) the value; refreshes when at least one row was processed.
    void MoveRows(QListWidget* list, const QList<int>& channels, bool selectedOnly, int value);

    CComtradeFile* m_record;
    QList<int> m_leftChannels;
    QList<int> m_rightChannels;
    int m_position[CWaveShowAttr::MaxChannels];
    QString m_names[CWaveShowAttr::MaxChannels];
};

#endif // CDGTGROUPSET_H
