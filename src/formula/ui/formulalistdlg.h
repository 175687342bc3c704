#ifndef FORMULALISTDLG_H
#define FORMULALISTDLG_H

#include <QDialog>
#include <QStringList>

#include "curveformula.h"

class FormulaDefineDlg;
class QPushButton;
class QTableWidget;

// The editor of a curve calculation table. Row i of its table shows row i of
// the current curve computation's table (CFormulaCompute::current); the
// buttons add, edit, delete and move rows through the formula dialog, load
// and save table files, write the default table "default.ccl" and run the
// table. Every change goes straight into the computation's table. Without a
// current computation every slot but languageChange does nothing.
//
// The opener appends the input channel names to m_ChannelNames, calls
// refreshTable and runs the dialog.
class FormulaListDlg : public QDialog
{
    Q_OBJECT

public:
    explicit FormulaListDlg(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~FormulaListDlg() override;

    QPushButton* pushButton3;
    QPushButton* pushButton4;
    QPushButton* pushButton5;
    QPushButton* pushButton6;
    QPushButton* pushButton7;
    QPushButton* pushButton8;
    QPushButton* pushButton9;
    QPushButton* pushButton11;
    QPushButton* pushButton10;
    QTableWidget* table1;
    QPushButton* pushButton1;
    QPushButton* pushButton2;

    // The input names offered to the six channel inputs, before the names of
    // the table's curves.
    QStringList m_ChannelNames;
    // CurveValueTypes(), taken when the dialog is built.
    QStringList m_ValueTypes;
    // "name", "unit", "calculation", "save page", "color", "parameter type".
    QStringList m_ColumnTitles;

    // The name a saved table file takes: ".ccl" appended unless the name
    // holds ".ccl" somewhere (letter case counts).
    static QString TableFileName(const QString& chosen);

public slots:
    virtual void refreshTable();
    virtual void saveFormulaList();
    virtual void setDefaultFormulaList();
    virtual void loadFormulaList();
    virtual void deleteAllFormula();
    virtual void deleteFormula();
    virtual void moveUp();
    virtual void moveDown();
    virtual void modifyFormula();
    virtual void addFormula();
    virtual void executeFormula();

protected slots:
    virtual void languageChange();

private:
    // Fills the parts of the formula dialog that adding and editing share:
    // the calculation and value type entries, the channel inputs (the
    // channel names, then the given curve names), and the input widgets
    // hidden.
    void PrepareDefineDialog(FormulaDefineDlg& dialog, const QStringList& curveNames);
    // The fields of an accepted formula dialog into the row.
    void ReadDefineDialog(const FormulaDefineDlg& dialog, CurveFormula& row) const;
    // A Yes/No warning box; true for Yes.
    bool Confirm(const QString& title, const QString& text);
    // Writes the table; a failure is told in a warning box.
    void SaveTable(const QString& fileName);
};

#endif // FORMULALISTDLG_H
