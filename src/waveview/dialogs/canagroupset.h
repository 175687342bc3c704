#ifndef CANAGROUPSET_H
#define CANAGROUPSET_H

#include <QDialog>
#include <QList>
#include <QString>
#include <QVector>

#include "cwaveshowattr.h"
#include "ui_canagroupbase.h"

class CComtradeFile;

// The analogue grouping dialog: which analogue channels the wave view draws
// and which of them share one band. The left list holds the channels outside
// every group, the right list the members of the group chosen in the
// selector. The dialog edits a working copy and writes it back into the
// record's display block on OK.
//
// A channel counts as outside, as the panes see it, when its group is -1 or
// the hidden flag of its group is set. On OK the groups are written, the
// hidden flag of every group that has a member inside is cleared, and a
// channel that was outside only through a hidden group keeps its group while
// that flag stays set (else it gets -1, so that it stays outside).
class CAnaGroupSet : public QDialog, public Ui::CAnaGroupBase
{
    Q_OBJECT
public:
    CAnaGroupSet(CComtradeFile* record, QWidget* parent = nullptr,
                 Qt::WindowFlags flags = Qt::WindowFlags());
    ~CAnaGroupSet() override;

    // Rebuilds the selector (back on its first entry) and both lists from
    // the working copy.
    void RefreshList();

    // Channel index of each row of the left and right lists.
    const QList<int>& LeftRowChannels() const { return m_leftChannels; }
    const QList<int>& RightRowChannels() const { return m_rightChannels; }

protected slots:
    void accept() override;
    virtual void languageChange();
    virtual void OnPutOne();
    virtual void OnPutAll();
    virtual void OnPopOne();
    virtual void OnPopAll();
    virtual void OnSelectCombox3(int item);
    virtual void OnGroupDefault();

private:
    int ChannelCount() const;
    // Refills the right list with the members of the selector's group.
    void RefreshRightList();
    // The group of the selector's current entry; -1 when there is none.
    int SelectedGroup() const;
    // Puts the channels in group g, inside; true when there was any.
    bool PutIn(const QList<int>& channels, int g);

    CComtradeFile* m_record;
    QVector<int> m_groupEntries;
    QList<int> m_leftChannels;
    QList<int> m_rightChannels;
    int m_group[CWaveShowAttr::MaxChannels];
    char m_outside[CWaveShowAttr::MaxChannels];
    QString m_names[CWaveShowAttr::MaxChannels];
};

#endif // CANAGROUPSET_H
