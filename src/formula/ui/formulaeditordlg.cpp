/*
 * Fills the editor's function and channel tables, turns double clicks and operator buttons into
 * text at the cursor, and hands the typed lines to the inherited check, compute and confirm steps.
 * Insertions go through InsertText, runs take their input from FormulaLines, and their text comes
 * back in m_view, which ShowView copies to the result zone. The constructor builds only the form
 * and the name patterns. InitFunctionTable has to run before InitFunctionHelp, which fills the
 * tables it creates, and m_record must be set before InitChannelTable reads its channels.
 */
#include "formulaeditordlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QTextCursor>
#include <QtGlobal>

#include "cuiseam.h"
#include "formulafile.h"
#include "formulasyntax.h"

namespace {

const int kHelpRowHeight = 20;
const int kChannelColumnWidth = 240;
const int kFunctionColumnWidths[3] = {80, 80, 230};

// The bracket text inserted after a function name, by argument count; the
// cursor is put after its opening bracket and the blank that follows.
const char kOneArgument[] = "(  )";
const char kTwoArguments[] = "( , )";
const char kFourArguments[] = "( , , , )";

// The file filter's pattern, after the translated word "Formula".
const char kFormulaFilter[] = "(*.set)";

// Rows of the help and channel tables are 20 pixels high, below the
// header's default least height for the usual fonts.
void SetRowHeight(QTableWidget* table, int row)
{
    // The header does not let a section go below its minimum size, so the minimum is lowered
    // before the height is set; otherwise the row would stay taller than 20 pixels. A minimum that
    // is already small enough is left alone.
    QHeaderView* rows = table->verticalHeader();
    if (rows->minimumSectionSize() > kHelpRowHeight)
        rows->setMinimumSectionSize(kHelpRowHeight);
    table->setRowHeight(row, kHelpRowHeight);
}

} // namespace

// The page and table pointers stay null until InitFunctionTable creates them, and InitFunctionHelp
// tests one of them to tell whether it may run.
FormulaEditorDlg::FormulaEditorDlg(QWidget* parent)
    : QDialog(parent),
      tab_4(nullptr),
      tab_5(nullptr),
      tab_6(nullptr),
      tab_7(nullptr),
      hboxLayout_4(nullptr),
      hboxLayout_5(nullptr),
      hboxLayout_6(nullptr),
      hboxLayout_7(nullptr),
      tableWidget_4(nullptr),
      tableWidget_5(nullptr),
      tableWidget_6(nullptr),
      tableWidget_7(nullptr),
      m_headerItem0(nullptr),
      m_headerItem1(nullptr),
      m_headerItem2(nullptr),
      m_channelItem(nullptr),
      m_channelHeaderItem(nullptr)
{
    // Creates the form's own widgets, such as tabWidget, textEdit and the first three tables,
    // which the other methods use without a test.
    setupUi(this);
    // Set while the dialog is still hidden, because changing the window flags of a visible window
    // hides it.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setWindowTitle(tr("Formula Editor"));

    // Each name may stand in one of the four lists only: formItemDoubleClicked tries them all
    // without stopping at a match, so a name in two lists would be inserted twice. Whole-word
    // matching is what keeps complex, with two arguments, apart from complex_r and complex_i, with
    // one.
    m_func1Pattern = FormulaSyntax::WordListPattern(
        {"sin", "asin", "cos", "acos", "tan", "atan", "cot", "acot", "sqrt", "abs",
         "complex_r", "complex_i", "exp"});
    m_func2Pattern = FormulaSyntax::WordListPattern(
        {"complex", "harm_s", "harm_e", "harm_r", "harm_i", "harm_a"});
    m_func4Pattern = FormulaSyntax::WordListPattern({"seq_e", "seq_r", "seq_i", "seq_a"});
    m_constPattern = FormulaSyntax::WordListPattern({"PI", "SQRT2", "SQRT3", "EXP"});
}

FormulaEditorDlg::~FormulaEditorDlg() = default;

// Meant to be called once per dialog: a second call would add four more pages and connect the
// slots again, so that one click would insert its text twice.
void FormulaEditorDlg::InitFunctionTable()
{
    // The pages built in code, after the form's two.
    struct Page
    {
        // References to the member pointers, so that the loop below sets the members themselves
        // and not copies of them.
        QWidget*& tab;
        QHBoxLayout*& layout;
        QTableWidget*& table;
        const char* suffix;
    };
    const Page pages[] = {
        {tab_4, hboxLayout_4, tableWidget_4, "4"},
        {tab_5, hboxLayout_5, tableWidget_5, "5"},
        {tab_6, hboxLayout_6, tableWidget_6, "6"},
        {tab_7, hboxLayout_7, tableWidget_7, "7"},
    };
    for (const Page& page : pages) {
        const QString suffix = QLatin1String(page.suffix);
        // Created without a parent; addTab below hands the page to the tab widget, which then
        // deletes it with its layout and table.
        page.tab = new QWidget();
        page.tab->setObjectName(QStringLiteral("tab_") + suffix);
        page.layout = new QHBoxLayout(page.tab);
        page.layout->setObjectName(QStringLiteral("hboxLayout_") + suffix);
        page.table = new QTableWidget(page.tab);
        page.table->setObjectName(QStringLiteral("tableWidget_") + suffix);
        // Holds only until the page's layout, which receives the table at the end of this loop,
        // arranges it.
        page.table->setGeometry(QRect(0, 0, 441, 221));
        page.table->setFrameShape(QFrame::WinPanel);
        // Without this a double click could open a cell for editing, while here it has to insert
        // the function into the formula.
        page.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        page.table->setSelectionBehavior(QAbstractItemView::SelectRows);
        tabWidget->addTab(page.tab, QString());
        page.layout->addWidget(page.table);
    }

    // Titles are set by looking up each page's index, so they stay with their pages even if the
    // order of the tabs changes.
    tabWidget->setTabText(tabWidget->indexOf(tab), tr("Formula"));
    tabWidget->setTabText(tabWidget->indexOf(tab_2), tr("plural"));
    tabWidget->setTabText(tabWidget->indexOf(tab_4), tr("Sequence Component"));
    tabWidget->setTabText(tabWidget->indexOf(tab_5), tr("Harmonic"));
    tabWidget->setTabText(tabWidget->indexOf(tab_6), tr("Constant"));
    tabWidget->setTabText(tabWidget->indexOf(tab_7), tr("Others"));

    for (QTableWidget* table : {tableWidget, tableWidget_3, tableWidget_4, tableWidget_5,
                                tableWidget_6, tableWidget_7}) {
        // The constants page has other captions for its first two columns, since its second column
        // holds a value and not a function's name.
        const bool constants = table == tableWidget_6;
        m_headerItem0 = new QTableWidgetItem(constants ? tr("System Constants") : tr("Function"));
        m_headerItem1 = new QTableWidgetItem(constants ? tr("Value") : tr("Name"));
        m_headerItem2 = new QTableWidgetItem(tr("Description"));
        // The columns must exist before their header items are set, because the table does not
        // take an item for a column it lacks.
        table->setColumnCount(3);
        for (int column = 0; column < 3; ++column)
            table->setColumnWidth(column, kFunctionColumnWidths[column]);
        // The table takes ownership of the header items, so the members only point at them and
        // must not be deleted here.
        table->setHorizontalHeaderItem(0, m_headerItem0);
        table->setHorizontalHeaderItem(1, m_headerItem1);
        table->setHorizontalHeaderItem(2, m_headerItem2);
    }

    // The "Others" page has no functions and so no double click.
    connect(tableWidget, &QTableWidget::itemDoubleClicked, this,
            &FormulaEditorDlg::formItemDoubleClicked);
    // Channels have a slot of their own because their names are inserted in quotes, without
    // argument brackets.
    connect(tableWidget_2, &QTableWidget::itemDoubleClicked, this,
            &FormulaEditorDlg::channelItemDoubleCilcked);
    // One slot can serve all function tables, as it finds the table through the clicked item.
    for (QTableWidget* table : {tableWidget_3, tableWidget_4, tableWidget_5, tableWidget_6})
        connect(table, &QTableWidget::itemDoubleClicked, this,
                &FormulaEditorDlg::formItemDoubleClicked);
    connect(addButton, &QPushButton::clicked, this, &FormulaEditorDlg::addButtonClicked);
    connect(subButton, &QPushButton::clicked, this, &FormulaEditorDlg::subButtonClicked);
    connect(multButton, &QPushButton::clicked, this, &FormulaEditorDlg::multButtonClicked);
    connect(divButton, &QPushButton::clicked, this, &FormulaEditorDlg::divButtonClicked);
    connect(powerButton, &QPushButton::clicked, this, &FormulaEditorDlg::powerButtonClicked);
    connect(equButton, &QPushButton::clicked, this, &FormulaEditorDlg::equButtonClicked);
    connect(saveButton, &QPushButton::clicked, this, &FormulaEditorDlg::saveButtonClicked);
    connect(loadButton, &QPushButton::clicked, this, &FormulaEditorDlg::loadButtonClicked);
    connect(checkButton, &QPushButton::clicked, this, &FormulaEditorDlg::checkButtonClicked);
    connect(computeButton, &QPushButton::clicked, this,
            &FormulaEditorDlg::computeButtonClicked);
    connect(confirmButton, &QPushButton::clicked, this,
            &FormulaEditorDlg::confirmButtonClicked);
    connect(cancelButton, &QPushButton::clicked, this, &FormulaEditorDlg::cancelButtonClicked);

    label->setText(tr("Select Channel"));
    label_2->setText(tr("Fromula Edit Zone"));
    label_3->setText(tr("Result Execution Zone"));
    groupBox->setTitle(tr("Operator"));
    groupBox_2->setTitle(tr("Button"));
    saveButton->setText(tr("Save Formula"));
    loadButton->setText(tr("Load Formula"));
    checkButton->setText(tr("Verify Formula"));
    computeButton->setText(tr("Execution"));
    confirmButton->setText(tr("OK"));
    cancelButton->setText(tr("Cancel"));
}

// The first column is more than help: formItemDoubleClicked takes the text before its bracket as
// the name to insert. A new function therefore needs both a row here and its name in the
// constructor's list for its number of arguments, or a double click on it does nothing.
void FormulaEditorDlg::InitFunctionHelp()
{
    // Nothing to fill before the pages exist.
    if (!tableWidget_6)
        return;

    const QString radian = tr("x is constant or expression, and calculation in radian");
    const QString expression = tr("x is constant or expression");
    const QString plural = tr("x is a plural");
    const QString sequence = tr("chA means Channel A, s means Sequence(Positive/Negative/Zero)");
    const QString harmonic = tr("x means Channel, and n is the order of harmonic(1-99)");

    // The row count has to cover the last index used below, since the table does not take items
    // for rows it lacks. Indexes 0 to 10 need 11 rows; adding a row means raising this number too.
    tableWidget->setRowCount(11);
    AddHelpRow(tableWidget, 0, QStringLiteral("cos(x)"), tr("cosine"), radian);
    AddHelpRow(tableWidget, 1, QStringLiteral("acos(x)"), tr("anticosine"), radian);
    AddHelpRow(tableWidget, 2, QStringLiteral("sin(x)"), tr("sine"), radian);
    AddHelpRow(tableWidget, 3, QStringLiteral("asin(x)"), tr("arcsin"), radian);
    AddHelpRow(tableWidget, 4, QStringLiteral("tan(x)"), tr("tangent"), radian);
    AddHelpRow(tableWidget, 5, QStringLiteral("atan(x)"), tr("antitangent"), radian);
    AddHelpRow(tableWidget, 6, QStringLiteral("cot(x)"), tr("cotangent"), radian);
    AddHelpRow(tableWidget, 7, QStringLiteral("acot(x)"), tr("anticotangent"), radian);
    AddHelpRow(tableWidget, 8, QStringLiteral("sqrt(x)"), tr("square root"), expression);
    AddHelpRow(tableWidget, 9, QStringLiteral("abs(x)"), tr("Abs"), expression);
    AddHelpRow(tableWidget, 10, QStringLiteral("exp(x)"), tr("Exp"), expression);

    // The brackets inserted for these rows follow the pattern lists and not the help text: complex
    // gets two argument places, complex_r and complex_i get one.
    tableWidget_3->setRowCount(3);
    AddHelpRow(tableWidget_3, 0, QStringLiteral("complex(r,i)"), tr("Create Plural"),
               tr("r means real, i means image, r and i are expression or constant"));
    AddHelpRow(tableWidget_3, 1, QStringLiteral("complex_r(x)"), tr("Create Real"), plural);
    AddHelpRow(tableWidget_3, 2, QStringLiteral("complex_i(x)"), tr("Create Image"), plural);

    tableWidget_4->setRowCount(4);
    AddHelpRow(tableWidget_4, 0, QStringLiteral("seq_e(chA,chB,chC,s)"),
               tr("Sequence Component Effective Value"), sequence);
    AddHelpRow(tableWidget_4, 1, QStringLiteral("seq_r(chA,chB,chC,s)"),
               tr("Sequence Component Real"), sequence);
    AddHelpRow(tableWidget_4, 2, QStringLiteral("seq_i(chA,chB,chC,s)"),
               tr("Sequence Component Image"), sequence);
    AddHelpRow(tableWidget_4, 3, QStringLiteral("seq_a(chA,chB,chC,s)"),
               tr("Sequence Component Angle"), sequence);

    tableWidget_5->setRowCount(4);
    AddHelpRow(tableWidget_5, 0, QStringLiteral("harm_e(x,n)"), tr("Harmonic Effective Value"),
               harmonic);
    AddHelpRow(tableWidget_5, 1, QStringLiteral("harm_r(x,n)"), tr("Harmonic Real"), harmonic);
    AddHelpRow(tableWidget_5, 2, QStringLiteral("harm_i(x,n)"), tr("Harmonic Image"), harmonic);
    AddHelpRow(tableWidget_5, 3, QStringLiteral("harm_a(x,n)"), tr("Harmonic Angle"), harmonic);

    // The constants' forms and values read alike in every language.
    tableWidget_6->setRowCount(4);
    // The value is for reading only. A double click inserts the first column, so the formula
    // receives the name PI and not 3.141593.
    AddHelpRow(tableWidget_6, 0, QStringLiteral("PI"), QStringLiteral("3.141593"),
               QStringLiteral("PI"));
    AddHelpRow(tableWidget_6, 1, QStringLiteral("SQRT2"), QStringLiteral("1.414214"),
               QStringLiteral("SQRT2"));
    AddHelpRow(tableWidget_6, 2, QStringLiteral("SQRT3"), QStringLiteral("1.732051"),
               QStringLiteral("SQRT3"));
    AddHelpRow(tableWidget_6, 3, QStringLiteral("EXP"), QStringLiteral("2.718282"),
               tr("base of natural logarithm"));
}

// Reads the channels as they are in m_record at the time of the call; assigning another record
// later needs another call for the table and the pattern to follow.
void FormulaEditorDlg::InitChannelTable()
{
    m_channelHeaderItem = new QTableWidgetItem(tr("Channel Name"));
    tableWidget_2->setColumnCount(1);
    tableWidget_2->setHorizontalHeaderItem(0, m_channelHeaderItem);
    tableWidget_2->setColumnWidth(0, kChannelColumnWidth);

    QStringList names;
    names.reserve(m_record.m_analogs.size());
    for (const CAnaChannel& channel : qAsConst(m_record.m_analogs))
        names.append(channel.m_name);
    // A record without analogue channels still offers one name to insert.
    const QStringList rows = names.isEmpty() ? QStringList{QStringLiteral("a")} : names;
    // Set before the loop so that each setItem finds its row. A repeated call with fewer channels
    // also drops the surplus rows here.
    tableWidget_2->setRowCount(rows.size());
    for (int row = 0; row < rows.size(); ++row) {
        m_channelItem = new QTableWidgetItem(rows.at(row));
        tableWidget_2->setItem(row, 0, m_channelItem);
        SetRowHeight(tableWidget_2, row);
    }
    UpdateChannelPattern();
    tableWidget_2->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// The table owns the three items, and setItem deletes an item that already stood in the cell, so a
// row can be filled again without a leak.
void FormulaEditorDlg::AddHelpRow(QTableWidget* table, int row, QString function,
                                  QString name, QString description)
{
    table->setItem(row, 0, new QTableWidgetItem(function));
    table->setItem(row, 1, new QTableWidgetItem(name));
    table->setItem(row, 2, new QTableWidgetItem(description));
    SetRowHeight(table, row);
}

// Accepts a click in any column of a row but works from the row's first cell. The name found there
// selects the brackets by its number of arguments; a name in none of the lists inserts nothing.
void FormulaEditorDlg::formItemDoubleClicked(QTableWidgetItem* item)
{
    if (!item || !item->tableWidget())
        return;
    const QTableWidgetItem* first = item->tableWidget()->item(item->row(), 0);
    if (!first)
        return;
    const QString text = first->text();
    // For "seq_e(chA,chB,chC,s)" the bracket is at 5 and the name is "seq_e". A constant such as
    // "PI" has no bracket, which gives -1, and its whole text is the name.
    const int bracket = text.indexOf(QLatin1Char('('));
    const QString name = bracket < 0 ? text : text.left(bracket);

    auto matches = [&name](const QString& pattern) {
        return QRegularExpression(pattern).match(name).hasMatch();
    };
    auto insertFunction = [this, &name](const char* brackets) {
        // Taken before the insertion, which replaces the selection and so begins at the
        // selection's start, whichever way the user dragged it.
        const int start = textEdit->textCursor().selectionStart();
        InsertText(name + QLatin1String(brackets));
        QTextCursor cursor = textEdit->textCursor();
        // The 2 skips the opening bracket and the blank. With "sqrt" inserted at 10, "sqrt(  )"
        // fills positions 10 to 17 and the cursor goes to 10 + 4 + 2 = 16, between the two blanks,
        // ready for the argument.
        cursor.setPosition(start + name.size() + 2);
        textEdit->setTextCursor(cursor);
    };
    if (matches(m_func1Pattern))
        insertFunction(kOneArgument);
    if (matches(m_func2Pattern))
        insertFunction(kTwoArguments);
    if (matches(m_func4Pattern))
        insertFunction(kFourArguments);
    // Constants take no brackets. The blanks keep the name from running into the text on either
    // side, and the cursor stays behind the second one.
    if (matches(m_constPattern))
        InsertText(QLatin1Char(' ') + name + QLatin1Char(' '));
}

// Inserts the channel's name in double quotes, so the row Ia becomes "Ia" in the formula,
// whichever way the name is composed.
void FormulaEditorDlg::channelItemDoubleCilcked(QTableWidgetItem* item)
{
    if (!item || !item->tableWidget())
        return;
    const QTableWidgetItem* first = item->tableWidget()->item(item->row(), 0);
    if (first)
        InsertText(QLatin1Char('"') + first->text() + QLatin1Char('"'));
}

void FormulaEditorDlg::addButtonClicked()
{
    InsertText(QStringLiteral(" + "));
}

void FormulaEditorDlg::subButtonClicked()
{
    InsertText(QStringLiteral(" - "));
}

void FormulaEditorDlg::multButtonClicked()
{
    // The multiplication sign U+00D7, not an asterisk or the letter x, is what enters the formula.
    // The escape keeps it independent of the encoding of the source file.
    InsertText(QStringLiteral(" \u00D7 "));
}

void FormulaEditorDlg::divButtonClicked()
{
    InsertText(QStringLiteral(" / "));
}

void FormulaEditorDlg::powerButtonClicked()
{
    InsertText(QStringLiteral(" ^ "));
}

void FormulaEditorDlg::equButtonClicked()
{
    InsertText(QStringLiteral(" = "));
}

// Writes the formulas as they are typed, without checking them first, so unfinished work can be
// saved too.
void FormulaEditorDlg::saveButtonClicked()
{
    const QString text = textEdit->toPlainText();
    const QString path = CUiSeam::instance()->saveFileName(
        this, tr("Save File"), QString(),
        tr("Formula", "gongshi") + QLatin1String(kFormulaFilter));
    // An empty path means that the user cancelled the file dialog, which is no error and shows no
    // message.
    if (path.isEmpty())
        return;
    if (!WriteFormulaFile(path, text))
        ShowMessage(this, QMessageBox::Information, tr("Warning"), tr("Open Failed"));
}

void FormulaEditorDlg::loadButtonClicked()
{
    const QString path = CUiSeam::instance()->openFileName(
        this, tr("Load File"), QString(), tr("Formula") + QLatin1String(kFormulaFilter));
    if (path.isEmpty())
        return;
    // The file is read into a local string first, so a failed read leaves the text in the editor
    // untouched.
    QString text;
    if (!ReadFormulaFile(path, text)) {
        ShowMessage(this, QMessageBox::Information, tr("Warning"), tr("Open Failed"));
        return;
    }
    // Clearing also drops the undo history, so the text from before the load cannot be brought
    // back by undo.
    textEdit->clear();
    textEdit->insertPlainText(text);
}

void FormulaEditorDlg::checkButtonClicked()
{
    Check(FormulaLines());
    ShowView();
}

void FormulaEditorDlg::computeButtonClicked()
{
    ComputeShown();
}

// Formulas not yet computed are run first, so confirming without pressing the compute button works
// as well. The result of Confirm then decides between accept and reject, and with it whether the
// owner takes the record back.
void FormulaEditorDlg::confirmButtonClicked()
{
    // A run stopped by its checks keeps the dialog open over its warnings.
    if (!m_computed && !ComputeShown())
        return;
    if (Confirm())
        accept();
    else
        reject();
}

void FormulaEditorDlg::cancelButtonClicked()
{
    reject();
}

bool FormulaEditorDlg::ComputeShown()
{
    // No text of an earlier run stays behind a box that the run shows.
    textBrowser->clear();
    // The result text is shown before the message box, so the user can read it while the box is
    // open. A run that stopped for a reason other than an invalid formula gets no box from here,
    // only the return value false.
    const Outcome outcome = Compute(FormulaLines());
    ShowView();
    if (outcome == InvalidFormula)
        ShowMessage(this, QMessageBox::Information, QString(), tr("The Formula is invalid!"));
    return outcome == Computed;
}

void FormulaEditorDlg::ShowView()
{
    textBrowser->clear();
    // Inserted as plain text, so characters such as < in a formula are shown and not read as
    // markup.
    textBrowser->insertPlainText(m_view);
}

void FormulaEditorDlg::InsertText(const QString& text)
{
    // textCursor returns a copy, so it is set back after the insertion; the visible cursor then
    // stands behind the new text and the next insertion continues there.
    QTextCursor cursor = textEdit->textCursor();
    cursor.insertText(text);
    textEdit->setTextCursor(cursor);
}

QStringList FormulaEditorDlg::FormulaLines() const
{
    // Blank lines are kept as empty strings, so an entry's index matches its line in the editor.
    // An empty editor gives a list of one empty string, not an empty list.
    return textEdit->toPlainText().split(QLatin1Char('\n'));
}
