#ifndef CREPORTSETDLG_H
#define CREPORTSETDLG_H

#include <QDialog>
#include <QString>

#include "reportlinelists.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class QWidget;

// The fault report's parameter form "Fault Report Parameter Setting": a page
// of fault phase parameters and a page of fault location parameters, each
// showing one line at a time, chosen in its own "Select Line" box.
//
// The caller (CReportDialog::OnSetCeju) fills the per-line lists (the base
// ReportLineLists), m_noComponents, the fault-type box and then the two line
// boxes; adding the first line to a box runs its line slot for line 0. A
// line slot stores what the page shows into the lists at the line being
// left and loads the newly chosen line. After OK the caller stores the
// lines still shown (StorePhasePage, StoreLocationPage) and reads the lists.
//
// Built in code; every widget is a public member named like its object.
class creportsetdlg : public QDialog, public ReportLineLists
{
    Q_OBJECT

public:
    creportsetdlg(QWidget* parent = nullptr, Qt::WindowFlags fl = Qt::WindowFlags());
    ~creportsetdlg() override;

    // The page's widgets into the lists at `line` (nothing for a negative
    // line; a short list is lengthened).
    void StorePhasePage(int line);
    void StoreLocationPage(int line);

    // True when the record has no recorder-configuration component: every
    // channel box then offers m_allChannelNames.
    bool m_noComponents = false;
    // The line each page shows.
    int m_phaseLine = 0;
    int m_locationLine = 0;

    QTabWidget* tabWidget;
    QWidget* faultPhasePage;

    // Fault phase page.
    QLabel* textLabelLine;
    QComboBox* comboBoxLine;
    QGroupBox* groupBox1;
    QLabel* textLabel1;
    QLabel* textLabel2;
    QLabel* textLabel3;
    QLabel* textLabel4;
    QLabel* textLabel5;
    QLabel* textLabel6;
    QComboBox* comboBox1;
    QComboBox* comboBox2;
    QComboBox* comboBox3;
    QComboBox* comboBox4;
    QComboBox* comboBox5;
    QComboBox* comboBox6;
    QGroupBox* groupBox2;
    QLabel* textLabel7;
    QLabel* textLabel8;
    QLabel* textLabel4_2;
    QLabel* textLabel5_2;
    QLabel* textLabel6_2;
    QLabel* textLabel7_2;
    QLabel* textLabel8_2;
    QLineEdit* lineEdit1;
    QLineEdit* lineEdit2;
    QLineEdit* lineEdit3;
    QLineEdit* lineEdit4;
    QLineEdit* lineEdit5;
    QLineEdit* lineEdit6;
    QLineEdit* lineEdit7;
    QLabel* textLabel9;
    QLabel* textLabel10;
    QLabel* textLabel10_2;
    QLabel* textLabel11;
    QLabel* textLabel11_2;
    QLabel* textLabel11_4;
    QLabel* textLabel11_3;

    // Fault location page.
    QWidget* Widget9;
    QLabel* textLabelLine1;
    QComboBox* comboBoxLine1;
    QCheckBox* checkBox1;
    QGroupBox* groupBox1_2;
    QLabel* textLabel1_2;
    QLabel* textLabel2_2;
    QLabel* textLabel3_2;
    QLabel* textLabel4_3;
    QLabel* textLabel5_3;
    QLabel* textLabel6_3;
    QComboBox* comboBox1_2;
    QComboBox* comboBox2_2;
    QComboBox* comboBox3_2;
    QComboBox* comboBox4_2;
    QComboBox* comboBox5_2;
    QComboBox* comboBox6_2;
    QCheckBox* checkBox2;
    QLabel* textLabel2_3;
    QLineEdit* lineEdit1_2;
    QLabel* textLabel3_3;
    QGroupBox* groupBox2_2;
    QLabel* textLabel1_2_2;
    QLabel* textLabel2_2_2;
    QLabel* textLabel3_2_2;
    QLabel* textLabel4_2_2;
    QLabel* textLabel5_2_2;
    QLabel* textLabel6_2_2;
    QComboBox* comboBox1_2_2;
    QComboBox* comboBox2_2_2;
    QComboBox* comboBox3_2_2;
    QComboBox* comboBox4_2_2;
    QComboBox* comboBox5_2_2;
    QComboBox* comboBox6_2_2;
    QCheckBox* checkBox2_2;
    QLabel* textLabel2_3_2;
    QLineEdit* lineEdit1_2_2;
    QLabel* textLabel3_3_2;
    QGroupBox* groupBox4;
    QLabel* textLabel4_3_2;
    QComboBox* comboBox25;
    QLabel* textLabel5_3_2;
    QLineEdit* lineEdit4_2;
    QLabel* textLabel12;
    QLabel* textLabel6_3_2;
    QLineEdit* lineEdit5_2;
    QLabel* textLabel7_3;
    QLineEdit* lineEdit6_2;
    QLabel* textLabel13;
    QLabel* textLabel8_3;
    QLineEdit* lineEdit7_2;
    QLabel* textLabel14;
    QLabel* textLabel9_2;
    QLineEdit* lineEdit8;
    QLabel* textLabel15;
    QLabel* textLabel10_3;
    QLineEdit* lineEdit9;
    QLabel* textLabel16;
    QLabel* textLabel11_5;
    QLineEdit* lineEdit10;
    QLabel* textLabel17;

    // Buttons.
    QPushButton* buttonHelp;
    QPushButton* buttonOk;
    QPushButton* buttonCancel;

    QVBoxLayout* creportsetdlgLayout;
    QHBoxLayout* Layout1;
    QGridLayout* faultPhaseLayout;
    QGridLayout* CFaulLocParamDlgLayout;

public slots:
    // The local (CurrShift1) and opposite (CurrShift2) angle row follows its
    // "Front Current-Switching" box.
    virtual void CurrShift1();
    virtual void CurrShift2();
    // The opposite-side group follows "Two-terminal Fault Location".
    virtual void MonoDualChanged();
    // Connected to nothing; each only writes a debug warning.
    virtual void MonoPhaseSelected();
    virtual void TriPhaseSelected();
    // Swap the fault phase (LineChanged) or fault location (LineChanged1)
    // page to the line now current in its line box; the text is not used.
    virtual void LineChanged(QString strLine);
    virtual void LineChanged1(QString strLine);

protected slots:
    virtual void languageChange();

private:
    void createFaultPhasePage();
    void createFaultLocationPage();
    void createSideGroup(QGroupBox* group, const QString& suffix, QLabel** labels,
                         QComboBox** combos, QCheckBox** box, QLabel** angleLabel,
                         QLineEdit** angleEdit, QLabel** degreeLabel);
    void createCalculationGroup();

    // The six channel boxes of the fault phase page, and of the two sides.
    QList<QComboBox*> PhaseCombos() const;
    QList<QComboBox*> LocalCombos() const;
    QList<QComboBox*> OppositeCombos() const;
    // The seven edits of the fault phase page, in the order of
    // PhaseValueLists; the nine edits of the fault location page with their
    // lists, in storing order.
    QList<QLineEdit*> PhaseEdits() const;
    QList<QPair<QLineEdit*, QStringList*>> LocationEdits();
    // Refills the boxes: every channel name when there is no component,
    // else the six candidates of the line.
    void FillChannelCombos(const QList<QComboBox*>& combos, QStringList* candidates, int line);
};

#endif // CREPORTSETDLG_H
