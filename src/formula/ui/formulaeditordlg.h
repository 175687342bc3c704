#ifndef FORMULAEDITORDLG_H
#define FORMULAEDITORDLG_H

#include <QDialog>
#include <QString>
#include <QStringList>

#include "ccomtradefile.h"
#include "formulatoken.h"
#include "ui_formulaeditorform.h"

class QHBoxLayout;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

// The formula editor: the user writes formulas over the analogue channels of
// a record, one per line, checks them, computes them and confirms them.
//
// The owner constructs the dialog, assigns the record to m_record, calls
// InitFunctionTable, InitFunctionHelp and InitChannelTable in this order and
// runs the dialog modally; when the run ends accepted it takes m_record
// (with the channels the formulas generated) and m_resultNames back.
class FormulaEditorDlg : public QDialog, public Ui::FormulaEditorForm
{
    Q_OBJECT
public:
    enum { TokenCount = 100 };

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

    // Checks one expression; a fault appends its warning and a line break
    // to m_message and sets m_hasError. True when it passes.
    bool CheckFormula(QString formula);
    // Converts one expression into m_postfix, ended by a token whose text is
    // "#". A line that refers to a channel is counted in
    // m_channelFormulaCount, and when it has no name it is given a temporary
    // one as the last entry of m_varNames; m_outputName takes that entry. An
    // expression beyond the list's limits leaves no token and sets
    // m_formulaTooLong.
    void ConvertToPostfix(QString formula);
    // Evaluates m_postfix into m_resultText. Returns 0 when exactly one value
    // is left; otherwise -1 (no value or several, an operand missing or not
    // usable, more values than the stack holds), 1 for a division by 0, 2 for
    // acos or asin outside -1 to 1, 4 for cot where the tangent is 0, and
    // m_resultText stays as it was.
    int EvaluatePostfix();
    // The value of a run of digits and points ended by a NUL character.
    static double ParseNumber(const char* digits);

    // The channels that the harmonic and sequence functions derive from the
    // channels of m_record (formulachannels.h). Each call sets
    // m_channelMade first. A derived channel is appended to m_record and
    // named after the last entry of m_varNames, which then takes the new
    // name; a source name that matches no channel derives nothing and leaves
    // the names alone. The Fourier filter's boxes show at most once per
    // call. The harmonic one returns 0; the sequence one returns -1 for a
    // record timed by time stamps (nothing derived), else 0.
    int MakeHarmonicChannel(int kind, QString name, int order);
    int MakeSequenceChannel(int kind, QString chA, QString chB, QString chC, int selector);

    // The word functions of the formula language (formulasyntax.h).
    static bool IsWordAt(QString text, int& pos, QString name);
    static QString WordAt(QString text, int pos);
    static QString WordBefore(QString text, int pos);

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

    // The working copy of the record: formulas refer to its analogue
    // channels, generated channels are appended to it.
    CComtradeFile m_record;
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
    // The analogue channel names, escaped and joined by "|".
    QString m_channelPattern;
    // Output names of the current run, one per line while computing.
    QStringList m_varNames;
    // Result text of each evaluated line of the current run.
    QStringList m_resultTexts;
    // Warnings and texts of the current check or compute run.
    QString m_message;
    bool m_hasError;
    // A compute run evaluated the lines at least once.
    bool m_computed;
    // A harmonic or sequence function generated a channel.
    bool m_channelMade;
    FORMULATOKEN m_postfix[TokenCount];
    QString m_resultText;
    QString m_outputName;
    // m_varNames as the user confirmed them.
    QStringList m_resultNames;
    int m_channelFormulaCount;
    // The last conversion or evaluation was refused for the length of its
    // formula: more tokens, operators, digits or values than the lists hold.
    bool m_formulaTooLong;
    // m_record as the dialog received it, kept by the first compute run
    // that got past its checks: every such run starts from it again, so no
    // channel of an earlier run stays in the record.
    CComtradeFile m_receivedRecord;
    bool m_recordReceived;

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
    // The check pass shared by check and compute: clears the result view,
    // resets the run, checks every line and shows the warnings, or the
    // duplicate warning alone. True when two lines define the same name.
    bool CheckLines(const QStringList& lines);
    // The compute run. False when it stopped at duplicate names or an
    // invalid formula, before evaluating anything.
    bool Compute();
    // Replaces the last entry of m_varNames (the line being evaluated) by
    // the name; appends it to an empty list.
    void SetLastName(const QString& name);
    // Inserts the text at the formula area's cursor, replacing a selection.
    void InsertText(const QString& text);
    QStringList FormulaLines() const;
};

#endif // FORMULAEDITORDLG_H
