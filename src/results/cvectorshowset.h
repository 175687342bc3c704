#ifndef CVECTORSHOWSET_H
#define CVECTORSHOWSET_H

#include <QDialog>

#include "ui_vectorshowbase.h"
#include "vectorrecords.h"

// The phasor channel selection dialog: which vectors the diagram draws and
// which one is the base (reference) angle. It edits a copy of the caller's
// attribute record; the caller takes Attr() back when the dialog is accepted.
// Rows carry their channel's index, so channels of the same name keep their
// own selection bits.
class CVectorShowSet : public QDialog, public Ui::VectorShowBase
{
    Q_OBJECT
public:
    explicit CVectorShowSet(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CVectorShowSet() override;

    void SetAttr(const CVectorAttr& attr);
    const CVectorAttr& Attr() const { return m_attr; }
    // Fills the channel list from the record's names and selection.
    void InitControls();

    // The channel index a row stands for.
    static int RowChannel(const QTreeWidgetItem* row);

public slots:
    void accept() override;
    void reject() override;
    virtual void OnPage1SelAll();
    virtual void OnPage1UnselAll();
    virtual void OnPage1SetBase();
    virtual void OnPage1CancelBase();
    virtual void languageChange();

private:
    CVectorAttr m_attr;
};

#endif // CVECTORSHOWSET_H
