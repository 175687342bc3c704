#ifndef FORMULAEDITORDLG_H
#define FORMULAEDITORDLG_H

#include <QDialog>
#include <QString>
#include <QStringList>

#include "formularunner.h"
#include "ui_formulaeditorform.h"

class QHBoxLayout;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

// The formula editor: the user writes formulas over the analogue channels of
// a record, one per line, checks them, computes them and confirms them. The
// checking, computing and the derived channels are the work of
// FormulaRunner, which needs no window; the dialog shows its texts and boxes.
//
// The owner constructs the dialog, assigns the record to m_record, calls
// InitFunctionTable, InitFunctionHelp and InitChannelTable in this order and
// runs the dialog modally; when the run ends accepted it takes m_record
// (with the channels the formulas generated) and m_resultNames back.
class FormulaEditorDlg : public QDialog, public Ui::FormulaEditorForm, public FormulaRunner
{
    Q_OBJECT
public:
    explicit FormulaEditorDlg(QWidget* parent = nullptr);
    ~FormulaEditorDlg() override;

    // Adds the pages "Sequence Component", "Harmonic", "Constant" and
    // "Others" to the function tabs, sets the captions and headers, and
    // connects the tables and buttons to the slots.
    void InitFunctionTable();
    // Fills the function tables with one help row per function or constant.
    void InitFunctionHelp();
    // Fills the channel table from m_record and builds m_channelPattern.
    void InitChannelTable();
    // Three new items in columns 0, 1 and 2 of the row, row height 20.
    void AddHelpRow(QTableWidget* table, int row, QString function, QString name,
                    QString description);

    // Function pages built in code.
    QWidget* tab_4;
    QWidget* tab_5;
    QWidget* tab_6;
    QWidget* tab_7;
    QHBoxLayout* hboxLayout_4;
    QHBoxLayout* hboxLayout_5;
    QHBoxLayout* hboxLayout_6;
    QHBoxLayout* hboxLayout_7;
    QTableWidget* tableWidget_4;
    QTableWidget* tableWidget_5;
    QTableWidget* tableWidget_6;
    QTableWidget* tableWidget_7;

    // Header items of the function table set up last, owned by it.
    QTableWidgetItem* m_headerItem0;
    QTableWidgetItem* m_headerItem1;
    QTableWidgetItem* m_headerItem2;
    // Last row item and header item of the channel table, owned by it.
    QTableWidgetItem* m_channelItem;
    QTableWidgetItem* m_channelHeaderItem;
    // Whole-word patterns of the one-, two- and four-argument functions and
    // of the constants, matched against a help row's name.
    QString m_func1Pattern;
    QString m_func2Pattern;
    QString m_func4Pattern;
    QString m_constPattern;

public slots:
    void formItemDoubleClicked(QTableWidgetItem* item);
    void channelItemDoubleCilcked(QTableWidgetItem* item);
    void addButtonClicked();
    void subButtonClicked();
    void multButtonClicked();
    void divButtonClicked();
    void powerButtonClicked();
    void equButtonClicked();
    void saveButtonClicked();
    void loadButtonClicked();
    void checkButtonClicked();
    void computeButtonClicked();
    void confirmButtonClicked();
    void cancelButtonClicked();

private:
    // The compute run on the editor's lines, its text shown in the result
    // zone and an invalid formula's box. False when it stopped at duplicate
    // names or an invalid formula, before evaluating anything.
    bool ComputeShown();
    // Replaces the result zone's text by m_view.
    void ShowView();
    // Inserts the text at the formula area's cursor, replacing a selection.
    void InsertText(const QString& text);
    QStringList FormulaLines() const;
};

#endif // FORMULAEDITORDLG_H
