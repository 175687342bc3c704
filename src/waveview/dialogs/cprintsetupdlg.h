#ifndef CPRINTSETUPDLG_H
#define CPRINTSETUPDLG_H

#include <QDialog>
#include <QPixmap>
#include <QString>

#include "printparam.h"
#include "ui_cprintsetupbase.h"

class CComtradeFile;
class QPrinter;

// The page set-up of a wave view: margins, colour, range, which parts are
// printed, orientation and the channels to print, with a thumbnail of the
// page layout. It works on a copy of the set-up; the caller reads m_attr,
// m_doPrint and m_doPreview after the modal run. Print Preview keeps the
// dialog open and asks for a preview through PreviewRequested.
class CPrintsetupDlg : public QDialog, public Ui::CPrintsetupBase
{
    Q_OBJECT
public:
    explicit CPrintsetupDlg(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    PRINTPARAM m_attr;        // the working copy, read by the caller afterwards
    QPrinter* m_printer;      // the wave view's printer; not owned
    bool m_doPrint;           // closed by Print
    bool m_doPreview;         // Print Preview pressed, until the dialog closes
    CComtradeFile* m_waveFile; // the record whose channels are listed; not owned
    QPixmap m_pixmap;         // the last painted thumbnail

public slots:
    // True when the name is one of the status (analogue) names to print,
    // compared exactly.
    bool IsDgtPrint(QString& sName);
    bool IsAnaPrint(QString& sName);
    // Paints the page thumbnail at the label's size and shows it.
    virtual void RedrawPixmapLabel();
    // Keeps the record and printer, copies the set-up and shows it.
    virtual void SetAttr(CComtradeFile* pWaveFile, PRINTPARAM& Attr, QPrinter* printer);
    // Puts m_attr into the widgets, fills the lists and repaints the thumbnail.
    virtual void showAttr();
    // A check box was clicked: flags, list states and margins read back.
    virtual void OnSetChecked();
    // The radio pairs: the flag stored, the pair matched, the thumbnail
    // repainted.
    virtual void OnSetZoneChecked();
    virtual void OnSetFullChecked();
    virtual void OnSetColorChecked();
    virtual void OnSetBlackChechked();
    virtual void OnSetHengChechked();
    virtual void OnSetShuChechked();
    // Collect, then close to print, ask for a preview (staying open), run the
    // printer's own dialog, or close with OK.
    virtual void OnDoPrint();
    virtual void OnDoPrintPrv();
    virtual void OnDoSetup();
    virtual void OnAccept();
    // Both request flags cleared; closes as rejected.
    void reject() override;

signals:
    // Print Preview was pressed: the settings are collected in m_attr and
    // m_doPreview is set. Whoever opened the dialog previews with them.
    void PreviewRequested(CPrintsetupDlg* dialog);

protected slots:
    virtual void languageChange();

protected:
    // The thumbnail follows the label: repainted when the dialog is shown
    // and whenever the label changes size.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Every widget's state into m_attr, both name lists rebuilt from the
    // selected rows of the switched-on lists.
    void Collect();
    void ReadFlags();
    void ReadMargins();
    void EnableLists();
    void FillList(QListWidget* list, bool isAnalog);
    // A radio pair's flag stored, both buttons set to match, the thumbnail
    // repainted.
    void StoreRadioPair(bool& flag, bool value, QRadioButton* on, QRadioButton* off);
};

#endif // CPRINTSETUPDLG_H
