#ifndef CLABELBROWSER_H
#define CLABELBROWSER_H

#include <QDialog>
#include <QList>

#include "ui_clabelbrowserbase.h"
#include "wavelabel.h"

class CComtradeFile;
class QTreeWidgetItem;

// The mark list: every mark of a record with its number, channel and text.
// It works on a copy of the record's marks; "Clear All", "Delete Mark" and
// "Edit Mark" change only the copy, which the caller takes back after OK.
class CLabelBrowser : public QDialog, public Ui_CLabelBrowserBase
{
    Q_OBJECT
public:
    explicit CLabelBrowser(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Keeps the record (used only to list channels in the editor) and a
    // copy of the marks as the working copy.
    void SetLabels(CComtradeFile* record, const QList<WAVELABEL>& labels);
    // Shows the working copy: one row per mark, numbered from 0, sorted by
    // the number's text (so 10 comes before 2).
    void RefreshList();

    // The working copy, read back by the caller after OK.
    QList<WAVELABEL> m_labels;

public slots:
    // "Clear All": the working copy emptied.
    virtual void OnLabelAdd();
    // "Delete Mark": the current row's mark removed from the working copy.
    virtual void OnLabelDel();
    // "Edit Mark": the editor on a copy of the current row's mark; OK there
    // puts the copy back into the working copy.
    virtual void OnLabelMod();
    virtual void languageChange();
    void OnCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);

private:
    // Index into the working copy named by the current row, -1 when there
    // is no current row or it names no mark.
    int CurrentIndex() const;

    CComtradeFile* m_record;
};

#endif // CLABELBROWSER_H
