// The formula editor dialog: construction, function and channel tables,
// insertion by double click and operator buttons, check, compute, confirm
// and cancel, and the formula files, with boxes and file names answered
// through the seam; the derived channels that its compute run leaves and
// the formula computation run through the dialog, on the record of
// formularecord.h.

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextCodec>
#include <QTextEdit>
#include <QTranslator>
#include <QtTest>
#include <cmath>
#include <memory>

#include "cformulaeditor.h"
#include "formulaeditordlg.h"
#include "formularecord.h"
#include "formulatestsupport.h"
#include "formuladialogstest.h"
#include "formtexts.h"
#include "quilltest.h"

using namespace FormulaRecord;

namespace {

// A dialog as its owner prepares it: record assigned, tables filled.
std::unique_ptr<FormulaEditorDlg> Editor(const QStringList& channels = {"Ia", "Ib", "Ic"})
{
    // The record has to be filled before the Init calls: InitChannelTable builds its rows and the
    // channel pattern from the names it finds there. The channels carry a name and no samples,
    // which is enough for tests of text, checks and arithmetic.
    auto dialog = std::make_unique<FormulaEditorDlg>();
    for (const QString& name : channels) {
        CAnaChannel channel;
        channel.m_name = name;
        dialog->m_record.m_analogs.append(channel);
    }
    // The count is a field of its own beside the list and is not derived from it, so the two are
    // kept equal by hand.
    dialog->m_record.m_analogCount = channels.size();
    dialog->InitFunctionTable();
    dialog->InitFunctionHelp();
    dialog->InitChannelTable();
    return dialog;
}

// A dialog as its owner prepares it, on the derived-channel fixture.
std::unique_ptr<FormulaEditorDlg> FixtureEditor()
{
    // Same order of calls as Editor, but Fill also gives the channels samples, which the harmonic
    // and sequence functions need to make a derived channel with values worth comparing.
    auto dialog = std::make_unique<FormulaEditorDlg>();
    Fill(dialog->m_record);
    dialog->InitFunctionTable();
    dialog->InitFunctionHelp();
    dialog->InitChannelTable();
    return dialog;
}

// Computes the lines as the compute button does.
void Compute(FormulaEditorDlg& dialog, const QString& lines)
{
    // The slot is called directly, so no window has to be shown. It reads its lines from textEdit,
    // hence the text goes in first.
    dialog.textEdit->setPlainText(lines);
    dialog.computeButtonClicked();
}

// Real mouse events on table cells need a window that is laid out and exposed. QVERIFY returns
// from this helper only: a failure is recorded for the running test, while the caller goes on to
// its next line.
void Show(FormulaEditorDlg& dialog)
{
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
}

// A real double click on the cell, with its page brought to the front.
void DoubleClickCell(FormulaEditorDlg& dialog, QTableWidget* table, int row, int column)
{
    // The page is found by asking which one contains the table, so callers pass no page index. A
    // table that lies outside the pages leaves the current page as it is.
    for (int page = 0; page < dialog.tabWidget->count(); ++page) {
        if (dialog.tabWidget->widget(page)->isAncestorOf(table))
            dialog.tabWidget->setCurrentIndex(page);
    }
    QTableWidgetItem* item = table->item(row, column);
    QVERIFY(item);
    // Scrolling comes before the rectangle is taken, because visualItemRect answers in viewport
    // coordinates that move with the scroll position. The check on the centre then makes sure the
    // click will land on the visible part of the table.
    table->scrollToItem(item);
    const QPoint centre = table->visualItemRect(item).center();
    QVERIFY(table->viewport()->rect().contains(centre));
    // An item view reports a double click only for the cell that was pressed last. The plain click
    // makes this cell the pressed one, and the double click after it then raises the signal that
    // the dialog listens to.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

// Reads the first column from top to bottom. A cell without an item gives an empty text instead of
// a null dereference, so a gap shows up as a difference in the compared list.
QStringList Column0(const QTableWidget* table)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts.append(table->item(row, 0) ? table->item(row, 0)->text() : QString());
    return texts;
}

// Each column must have a header item of its own: horizontalHeaderItem returns null for a header
// that was never set, and the result is used without a check.
QStringList Headers(const QTableWidget* table)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts.append(table->horizontalHeaderItem(column)->text());
    return texts;
}

// The file is opened without the Text flag, so line ends come back byte for byte. The marker text
// for a failed open keeps a missing file from comparing equal to an empty one.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Puts the local 8-bit encoding back when a test changed it.
struct LocaleCodecScope
{
    explicit LocaleCodecScope(const char* name)
    {
        // A name that Qt does not know gives a null codec, and setting null selects the default
        // again. A misspelt name would therefore leave the test running in the machine's own
        // encoding.
        QTextCodec::setCodecForLocale(QTextCodec::codecForName(name));
    }
    // Null brings back the system default, not the codec that was set before the scope began, so
    // one scope inside another would not restore the outer one.
    ~LocaleCodecScope() { QTextCodec::setCodecForLocale(nullptr); }
};

// Shows the disambiguation of the editor's "Formula" in its translation.
class FilterTranslator : public QTranslator
{
public:
    // A QTranslator without a loaded file counts as empty, and installTranslator returns false for
    // an empty one. The override lets the QVERIFY around the installation succeed.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int = -1) const override
    {
        // A null string means that this translator has no answer, so Qt falls back to the source
        // text. A call for "Formula" without a disambiguation takes this way and stays plain,
        // which is how the two kinds of call can be told apart.
        if (QByteArray(context) != "FormulaEditorDlg" || QByteArray(source) != "Formula"
            || !disambiguation)
            return QString();
        return QStringLiteral("Formula[%1]").arg(QString::fromLatin1(disambiguation));
    }
};

// The line end belongs to the expected text: the views are compared whole, and each message that
// the dialog writes to its view ends its own line.
const char kOk[] = "OK: No Errors!\n";

// What Verify says of a channel used outside the harmonic and sequence
// functions, in the editor's own words.
QString ChannelUseText(const QString& channel)
{
    // The channel's name goes in after the translation, as the translation is looked up by the
    // source text with its %1 still in place. The result has no line end, so callers that compare
    // a view append one.
    return QCoreApplication::translate(
               "FormulaEditorDlg",
               "Warning: The Channel %1 is taken only inside the harmonic and sequence "
               "functions; sums of channels are made by the Curve Calculation!")
        .arg(channel);
}
// This text stands alone in the view: when two lines share a name, the warnings of the single
// lines are not shown beside it.
const char kDuplicate[] = "Warning: Duplicate Variable Names!\n";

} // namespace

// Qt Test calls each private slot as a test, once for every row of the slot of the same name
// ending in _data. The tests build their dialogs afresh, so what passes between dialog and test
// outside the widgets is the seam: tests queue file names or set a dialog handler there before
// acting, and read the recorded boxes, captions and filters afterwards.
class TestFormulaEditorDlg : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test and every data row. Without it, boxes recorded by an earlier row
    // would be counted again and checks such as "one message" or "no messages" would depend on the
    // order of the tests.
    void init() { QuillTest::seam().clear(); }

    void construction()
    {
        // Built without the Init calls of Editor, so what is checked here is the state that the
        // constructor alone leaves.
        FormulaEditorDlg dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("FormulaEditorForm"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Formula Editor"));
        QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(dialog.size(), QSize(713, 784));
        // The form's own texts stand until the tables are set up.
        QCOMPARE(dialog.label_2->text(), QStringLiteral("formula edit reign"));
        QCOMPARE(dialog.groupBox_2->title(), QStringLiteral("button "));
        QCOMPARE(dialog.checkButton->text(), QStringLiteral("check phase"));
        QCOMPARE(dialog.multButton->text(), QString::fromUtf8("×"));
        QCOMPARE(dialog.divButton->text(), QString::fromUtf8("÷"));
        QCOMPARE(dialog.powerButton->text(), QStringLiteral("x^y"));
        // Lower case and the odd spelling belong to the form. InitFunctionTable later replaces
        // these headers, and functionPages checks the ones that follow.
        QCOMPARE(Headers(dialog.tableWidget),
                 (QStringList{"function", "name", "discription"}));
        QVERIFY(dialog.textBrowser->isReadOnly());

        // The word boundaries keep a short name from matching inside a longer one: "sin" is not
        // found in "asin". The underscore counts as a word character, so "complex" in the next
        // pattern does not match the start of "complex_r" either.
        QCOMPARE(dialog.m_func1Pattern,
                 QStringLiteral("\\b(sin|asin|cos|acos|tan|atan|cot|acot|sqrt|abs|complex_r|"
                                "complex_i|exp)\\b"));
        QCOMPARE(dialog.m_func2Pattern,
                 QStringLiteral("\\b(complex|harm_s|harm_e|harm_r|harm_i|harm_a)\\b"));
        // The patterns are split by the number of arguments: one for the first, two for the
        // second, and four here, as in seq_e(chA,chB,chC,s).
        QCOMPARE(dialog.m_func4Pattern, QStringLiteral("\\b(seq_e|seq_r|seq_i|seq_a)\\b"));
        QCOMPARE(dialog.m_constPattern, QStringLiteral("\\b(PI|SQRT2|SQRT3|EXP)\\b"));
        QVERIFY(!dialog.m_hasError);
        QVERIFY(!dialog.m_computed);
        QVERIFY(!dialog.m_channelMade);
        QVERIFY(dialog.m_resultNames.isEmpty());
        // The whole fixed-size list is checked. Its texts are null after construction, whereas a
        // compute run resets them to a single blank, so null and blank tell an unused list from a
        // used one.
        for (const FORMULATOKEN& token : dialog.m_postfix) {
            QCOMPARE(token.m_kind, 0);
            QCOMPARE(token.m_value, 0.0);
            QCOMPARE(token.m_function, 0);
            QVERIFY(token.m_text.isNull() && token.m_name.isNull());
        }
    }

    void functionPages()
    {
        auto dialog = Editor();
        QTabWidget* tabs = dialog->tabWidget;
        QCOMPARE(tabs->count(), 6);
        const QStringList titles{"Formula", "plural", "Sequence Component",
                                 "Harmonic", "Constant", "Others"};
        // The titles, tables and row counts are parallel lists in page order, joined by the page
        // index in the loop. A page that is added or moved has to be changed in all three.
        const QList<QTableWidget*> tables{dialog->tableWidget, dialog->tableWidget_3,
                                          dialog->tableWidget_4, dialog->tableWidget_5,
                                          dialog->tableWidget_6, dialog->tableWidget_7};
        // The last page has no rows, so its table is checked for headers and column widths alone.
        const QList<int> rows{11, 3, 4, 4, 4, 0};
        for (int page = 0; page < tabs->count(); ++page) {
            QCOMPARE(tabs->tabText(page), titles.at(page));
            QVERIFY(tabs->widget(page)->isAncestorOf(tables.at(page)));
            QCOMPARE(tables.at(page)->rowCount(), rows.at(page));
            QCOMPARE(tables.at(page)->columnWidth(0), 80);
            QCOMPARE(tables.at(page)->columnWidth(1), 80);
            QCOMPARE(tables.at(page)->columnWidth(2), 230);
            QCOMPARE(tables.at(page)->editTriggers(), QAbstractItemView::NoEditTriggers);
            // Page 4 lists constants, which have a value where functions have a name, hence its
            // own headers.
            const QStringList headers = page == 4
                ? QStringList{"System Constants", "Value", "Description"}
                : QStringList{"Function", "Name", "Description"};
            QCOMPARE(Headers(tables.at(page)), headers);
        }
        // The object name does not follow the page index: the page at index 5 is called tab_7, so
        // code that looks a page up by name must not count on the index.
        QCOMPARE(tabs->widget(5)->objectName(), QStringLiteral("tab_7"));

        QCOMPARE(Column0(dialog->tableWidget),
                 (QStringList{"cos(x)", "acos(x)", "sin(x)", "asin(x)", "tan(x)", "atan(x)",
                              "cot(x)", "acot(x)", "sqrt(x)", "abs(x)", "exp(x)"}));
        QCOMPARE(Column0(dialog->tableWidget_3),
                 (QStringList{"complex(r,i)", "complex_r(x)", "complex_i(x)"}));
        QCOMPARE(Column0(dialog->tableWidget_4),
                 (QStringList{"seq_e(chA,chB,chC,s)", "seq_r(chA,chB,chC,s)",
                              "seq_i(chA,chB,chC,s)", "seq_a(chA,chB,chC,s)"}));
        QCOMPARE(Column0(dialog->tableWidget_5),
                 (QStringList{"harm_e(x,n)", "harm_r(x,n)", "harm_i(x,n)", "harm_a(x,n)"}));
        QCOMPARE(Column0(dialog->tableWidget_6), (QStringList{"PI", "SQRT2", "SQRT3", "EXP"}));
        // Single cells stand for the second and third columns: row 8 is sqrt(x), and rows 1 and 3
        // of the constants are SQRT2 and EXP.
        QCOMPARE(dialog->tableWidget->item(8, 1)->text(), QStringLiteral("square root"));
        QCOMPARE(dialog->tableWidget_6->item(1, 1)->text(), QStringLiteral("1.414214"));
        QCOMPARE(dialog->tableWidget_6->item(3, 2)->text(),
                 QStringLiteral("base of natural logarithm"));
        QCOMPARE(dialog->tableWidget_6->rowHeight(3), 20);

        // InitFunctionHelp and the other Init calls replace the form's own texts that construction
        // checks. The spelling in these comparisons is the one the dialog shows, so a change in
        // the dialog must be made here as well.
        QCOMPARE(dialog->label_2->text(), QStringLiteral("Fromula Edit Zone"));
        QCOMPARE(dialog->groupBox_2->title(), QStringLiteral("Button"));
        QCOMPARE(dialog->checkButton->text(), QStringLiteral("Verify Formula"));
        QCOMPARE(dialog->computeButton->text(), QStringLiteral("Execution"));
        QCOMPARE(dialog->confirmButton->text(), QStringLiteral("OK"));

        // The "Others" page takes no double click.
        dialog->tableWidget_7->setRowCount(1);
        // setItem hands the item over to the table, which deletes it.
        auto* item = new QTableWidgetItem(QStringLiteral("PI"));
        dialog->tableWidget_7->setItem(0, 0, item);
        // The signal is sent by hand, so the page need not be in front. "PI" is chosen because the
        // same text on the constants page would insert " PI "; here the edit zone stays empty.
        emit dialog->tableWidget_7->itemDoubleClicked(item);
        QCOMPARE(dialog->textEdit->toPlainText(), QString());
    }

    void channelTable_data()
    {
        QTest::addColumn<QStringList>("channels");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("three") << QStringList{"Ia", "Ib", "Ic"} << QStringList{"Ia", "Ib", "Ic"}
                               << "Ia|Ib|Ic";
        // The names become alternatives in a regular expression, so their special signs need a
        // backslash. Unescaped, the brackets of "I(a)" would form a group that matches "Ia", and
        // the point of "U.a" would match any character.
        QTest::newRow("signs escaped") << QStringList{"I(a)", "U.a"} << QStringList{"I(a)", "U.a"}
                                       << "I\\(a\\)|U\\.a";
        // With no channels the table still shows one row, "a", while the pattern is empty. The two
        // no longer agree, and an empty pattern matches any text, which temporaryNames relies on.
        QTest::newRow("none") << QStringList() << QStringList{"a"} << "";
    }
    void channelTable()
    {
        QFETCH(QStringList, channels);
        QFETCH(QStringList, rows);
        QFETCH(QString, pattern);
        auto dialog = Editor(channels);
        QTableWidget* table = dialog->tableWidget_2;
        QCOMPARE(Column0(table), rows);
        QCOMPARE(dialog->m_channelPattern, pattern);
        QCOMPARE(Headers(table), QStringList{"Channel Name"});
        QCOMPARE(table->columnWidth(0), 240);
        // The last row stands for all of them; the index is valid because even the row without
        // channels expects one table row.
        QCOMPARE(table->rowHeight(rows.size() - 1), 20);
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        // m_channelItem keeps pointing at the item of the last row. The item belongs to the table,
        // so the pointer is good only as long as that row exists.
        QCOMPARE(dialog->m_channelItem, table->item(rows.size() - 1, 0));
    }

    // Page, row and column choose the cell. The column does not change what is inserted: the name
    // and description cells give the same text as the function cell in their row.
    void functionDoubleClick_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("times");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        // The cursor lands after the name, the bracket and one blank.
        QTest::newRow("acos by its name cell") << 0 << 1 << 1 << 1 << "acos(  )" << 4 + 2;
        QTest::newRow("exp by its description") << 0 << 10 << 2 << 1 << "exp(  )" << 3 + 2;
        // A function of several arguments gets its commas with a blank on either side, and the
        // cursor waits at the first argument: 7 letters of "complex", the bracket and one blank
        // make 9.
        QTest::newRow("complex") << 1 << 0 << 0 << 1 << "complex( , )" << 7 + 2;
        QTest::newRow("complex_i") << 1 << 2 << 0 << 1 << "complex_i(  )" << 9 + 2;
        QTest::newRow("seq_a") << 2 << 3 << 0 << 1 << "seq_a( , , , )" << 5 + 2;
        QTest::newRow("harm_e") << 3 << 0 << 0 << 1 << "harm_e( , )" << 6 + 2;
        // A constant has no brackets to fill in, so the cursor goes behind the closing blank: "
        // EXP " has 5 characters and the position is 5.
        QTest::newRow("constant EXP") << 4 << 3 << 0 << 1 << " EXP " << 5;
        QTest::newRow("constant PI") << 4 << 0 << 2 << 1 << " PI " << 4;
        // The second insertion goes inside the first brackets, and the cursor
        // inside the brackets just inserted.
        QTest::newRow("acos twice") << 0 << 1 << 0 << 2 << "acos( acos(  ) )" << 6 + 4 + 2;
    }
    void functionDoubleClick()
    {
        QFETCH(int, page);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, times);
        QFETCH(QString, text);
        QFETCH(int, cursor);
        auto dialog = Editor();
        Show(*dialog);
        // Indexed by the row's page number, in the same order as the tabs. The channel table and
        // the table that takes no double click are left out.
        const QList<QTableWidget*> tables{dialog->tableWidget, dialog->tableWidget_3,
                                          dialog->tableWidget_4, dialog->tableWidget_5,
                                          dialog->tableWidget_6};
        // Nothing is reset between the rounds, so the second double click inserts at the cursor
        // that the first one left. This is how nested calls are built up.
        for (int i = 0; i < times; ++i)
            DoubleClickCell(*dialog, tables.at(page), row, column);
        QCOMPARE(dialog->textEdit->toPlainText(), text);
        QCOMPARE(dialog->textEdit->textCursor().position(), cursor);
    }

    void doubleClickReplacesSelection()
    {
        auto dialog = Editor();
        Show(*dialog);
        dialog->textEdit->setPlainText(QStringLiteral("Y = xyz"));
        QTextCursor cursor = dialog->textEdit->textCursor();
        // The anchor is set at 4 and the position is moved to 7, which selects "xyz" in "Y = xyz".
        cursor.setPosition(4);
        cursor.setPosition(7, QTextCursor::KeepAnchor);
        // textCursor returns a copy, so the selection does not reach the edit zone until the
        // cursor is set back.
        dialog->textEdit->setTextCursor(cursor);
        DoubleClickCell(*dialog, dialog->tableWidget, 2, 0);
        QCOMPARE(dialog->textEdit->toPlainText(), QStringLiteral("Y = sin(  )"));
        // 4 characters of "Y = ", 3 of "sin", then the bracket and one blank: 9. The position
        // counts from the start of the whole text, not from the inserted part.
        QCOMPARE(dialog->textEdit->textCursor().position(), 4 + 3 + 2);
    }

    void channelDoubleClick_data()
    {
        QTest::addColumn<QStringList>("channels");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::newRow("IA") << QStringList{"IA", "IB"} << 0 << "\"IA\"";
        QTest::newRow("Ib") << QStringList{"Ia", "Ib", "Ic"} << 1 << "\"Ib\"";
        // The row "a" that stands in for an empty channel list is inserted like a real name.
        QTest::newRow("no channels") << QStringList() << 0 << "\"a\"";
        QTest::newRow("blanks inside") << QStringList{"Line 1 Phase A", "IB"} << 0
                                       << "\"Line 1 Phase A\"";
        // The blank before the closing quote must survive. If the name were trimmed on insertion,
        // the quoted text would no longer be the channel's whole name.
        QTest::newRow("trailing blank") << QStringList{"IA ", "IB"} << 0 << "\"IA \"";
    }
    void channelDoubleClick()
    {
        QFETCH(QStringList, channels);
        QFETCH(int, row);
        QFETCH(QString, text);
        auto dialog = Editor(channels);
        Show(*dialog);
        DoubleClickCell(*dialog, dialog->tableWidget_2, row, 0);
        QCOMPARE(dialog->textEdit->toPlainText(), text);
        // The cursor goes behind the closing quote, so an operator can follow directly.
        QCOMPARE(dialog->textEdit->textCursor().position(), text.size());
        // What the editor inserts itself passes its own check.
        QTest::mouseClick(dialog->checkButton, Qt::LeftButton);
        // A channel that stands alone on its line passes the check. It is refused only once it is
        // used in arithmetic or inside a function of plain numbers, as the rows of check show.
        QCOMPARE(dialog->textBrowser->toPlainText(), QString::fromLatin1(kOk));
        QVERIFY(!dialog->m_hasError);
    }

    void operatorButtons_data()
    {
        // Buttons are given by object name, which findChild resolves at run time. A renamed button
        // therefore fails the QVERIFY in the test and not the build.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("add") << "addButton" << " + ";
        QTest::newRow("sub") << "subButton" << " - ";
        QTest::newRow("mult") << "multButton" << QString::fromUtf8(" × ");
        // The caption of this button is "÷" but it inserts a slash, while the multiplication
        // button inserts the very sign it shows.
        QTest::newRow("div") << "divButton" << " / ";
        QTest::newRow("power") << "powerButton" << " ^ ";
        QTest::newRow("equ") << "equButton" << " = ";
    }
    void operatorButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, inserted);
        auto dialog = Editor();
        Show(*dialog);
        dialog->textEdit->setPlainText(QStringLiteral("ab"));
        QTextCursor cursor = dialog->textEdit->textCursor();
        // The cursor stands between the two letters, so the result shows that the text goes in at
        // the cursor and not at the end. For " + " the text becomes "a + b" and the cursor moves
        // from 1 to 4.
        cursor.setPosition(1);
        dialog->textEdit->setTextCursor(cursor);
        auto* pushButton = dialog->findChild<QPushButton*>(button);
        QVERIFY(pushButton);
        QTest::mouseClick(pushButton, Qt::LeftButton);
        QCOMPARE(dialog->textEdit->toPlainText(), QStringLiteral("a") + inserted + "b");
        QCOMPARE(dialog->textEdit->textCursor().position(), 1 + inserted.size());
    }

    // One rejection appends one line and sets the flag; a pass changes
    // neither.
    void checkFormulaMember()
    {
        auto dialog = Editor();
        // The message is seeded so that a rejection can be seen to append to it and a pass to
        // leave it untouched.
        dialog->m_message = QStringLiteral("before\n");
        QVERIFY(dialog->CheckFormula(QStringLiteral("harm_e(\"Ia\", 1)")));
        QCOMPARE(dialog->m_message, QStringLiteral("before\n"));
        QVERIFY(!dialog->m_hasError);
        QVERIFY(!dialog->CheckFormula(QStringLiteral("\"Ix\"")));
        QCOMPARE(dialog->m_message,
                 QStringLiteral("before\nWarning: The Name Ix is Invalid!\n"));
        QVERIFY(dialog->m_hasError);
        // A pass returns true but does not take back the flag of an earlier rejection. The return
        // value speaks of this formula and the flag of all formulas checked so far, so a caller
        // who wants a verdict on the whole text reads the flag after the last line.
        QVERIFY(dialog->CheckFormula(QStringLiteral("2")));
        QVERIFY(dialog->m_hasError);
    }

    void check_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("view");
        QTest::addColumn<bool>("hasError");
        // The blank in front of the second Y does not make it another name. Duplicates leave
        // m_hasError false, so that flag alone does not tell whether a text can be computed.
        QTest::newRow("duplicate") << "Y = 1\n Y = 2" << kDuplicate << false;
        // Both lines have faults of their own, so the flag is set, yet the view shows nothing but
        // the duplicate warning.
        QTest::newRow("duplicate over warnings") << "Y = exp+2\nY = 2--3" << kDuplicate << true;
        QTest::newRow("case differs") << "Y = 1\ny = 2" << kOk << false;
        // Covers what a sound text may contain: a name from an earlier line, an empty line, a line
        // without a name and a line end after the last line.
        QTest::newRow("sound lines")
            << "a = 2\nb = a*3\n\nseq_e(\"Ia\", \"Ib\", \"Ic\", 1)\nh = harm_a(\"Ib\", 3)\n" << kOk
            << false;
        // Channels are taken only as arguments of the harmonic and sequence
        // functions: a sum of channels is refused with its first channel
        // named, not passed to fail unexplained at Execution.
        QTest::newRow("sum of channels")
            << "Y = \"Ia\" + \"Ib\" + \"Ic\"" << ChannelUseText("Ia") + "\n" << true;
        QTest::newRow("channel times a number, one warning a line")
            << "a = 2\nY = a * \"Ib\"\nZ = sin(\"Ic\")"
            << ChannelUseText("Ib") + "\n" + ChannelUseText("Ic") + "\n" << true;
        // Lines are checked from top to bottom, and a name is known only below the line that
        // defines it. Here b uses a before a exists.
        QTest::newRow("name of a later line") << "b = a*2\na = 1"
                                              << "Warning: The Name a is Invalid!\n" << true;
        // Checking goes on after a bad line, so both bad lines are reported in their order and the
        // sound third line adds nothing. The second line shows that a formula without a name is
        // checked as well.
        QTest::newRow("one warning per line")
            << "x = exp+2\n2--3\nz = 1"
            << "Warning: The Function exp should be followed by bracket!\n"
               "Warning: The Operator -- can not be used continuously!\n"
            << true;
        // The warning quotes the part behind the equals sign, "(1+2", not the whole line. The two
        // blanks before "close" belong to the message.
        QTest::newRow("bracket left open") << "Y = (1+2"
                                           << "Warning: The Formula (1+2 lacks  close parenthesis!\n"
                                           << true;
    }
    void check()
    {
        QFETCH(QString, text);
        QFETCH(QString, view);
        QFETCH(bool, hasError);
        auto dialog = Editor();
        Show(*dialog);
        // Text from before must be gone afterwards: the check replaces the view and does not
        // append to it.
        dialog->textBrowser->setPlainText(QStringLiteral("earlier run"));
        dialog->textEdit->setPlainText(text);
        QTest::mouseClick(dialog->checkButton, Qt::LeftButton);
        QCOMPARE(dialog->textBrowser->toPlainText(), view);
        QCOMPARE(dialog->m_hasError, hasError);
        // Checking reports in the view alone. The box about an invalid formula belongs to the
        // compute run.
        QVERIFY(QuillTest::seam().messages.isEmpty());
        QVERIFY(!dialog->m_computed);
    }

    // A formula the checker refuses is not computed: the zone shows the
    // warning and a box says the formula is invalid. A channel in
    // arithmetic is refused there, not left to fail unexplained.
    void computeInvalid_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("view");
        // The first line is sound, yet it is not computed either: one refused line stops the whole
        // run.
        QTest::newRow("function without bracket")
            << "Y = 1\nZ = exp+2" << "Warning: The Function exp should be followed by bracket!\n";
        QTest::newRow("channel in arithmetic") << "Y = 1\n\"Ia\"+1" << ChannelUseText("Ia") + "\n";
    }
    void computeInvalid()
    {
        QFETCH(QString, text);
        QFETCH(QString, view);
        auto dialog = Editor();
        Show(*dialog);
        dialog->textEdit->setPlainText(text);
        QTest::mouseClick(dialog->computeButton, Qt::LeftButton);
        QCOMPARE(dialog->textBrowser->toPlainText(), view);
        QCOMPARE(QuillTest::seam().messages.size(), 1);
        QCOMPARE(QuillTest::seam().messages.at(0).icon, QMessageBox::Information);
        QCOMPARE(QuillTest::seam().messages.at(0).title, QString());
        QCOMPARE(QuillTest::seam().messages.at(0).text, QStringLiteral("The Formula is invalid!"));
        QVERIFY(!dialog->m_computed);
        // The checks come before any line is evaluated, so a refused run leaves neither names nor
        // results behind.
        QVERIFY(dialog->m_varNames.isEmpty());
        QVERIFY(dialog->m_resultTexts.isEmpty());
    }

    void computeDuplicate()
    {
        auto dialog = Editor();
        Show(*dialog);
        // The second line would be refused by itself, but the duplicate name is reported in its
        // place and no box appears. A text with both faults thus stops more quietly than one with
        // a bad formula alone.
        dialog->textEdit->setPlainText(QStringLiteral("Y = 1\nY = exp+2"));
        QTest::mouseClick(dialog->computeButton, Qt::LeftButton);
        QCOMPARE(dialog->textBrowser->toPlainText(), QString::fromLatin1(kDuplicate));
        QVERIFY(QuillTest::seam().messages.isEmpty());
        QVERIFY(!dialog->m_computed);
    }

    // Each line gives one line in the view, built from its name and the
    // result text that the evaluation left for it; an empty line has no
    // value and is noted as such.
    void computeLines()
    {
        auto dialog = Editor();
        Show(*dialog);
        // Seeded with a number that this text cannot produce, so the 0 below shows that the run
        // resets the count and does not just leave it alone.
        dialog->m_channelFormulaCount = 5;
        dialog->textEdit->setPlainText(QStringLiteral("Y = 1 + 2\n\n2*3"));
        QTest::mouseClick(dialog->computeButton, Qt::LeftButton);
        QVERIFY(QuillTest::seam().messages.isEmpty());
        QVERIFY(dialog->m_computed);
        QCOMPARE(dialog->m_channelFormulaCount, 0);
        // A line without a name is stored as a single blank, not as an empty text. Names and
        // results stay parallel to the lines, with the empty line keeping its place in both lists.
        QCOMPARE(dialog->m_varNames, (QStringList{"Y", " ", " "}));
        QCOMPARE(dialog->m_resultTexts, (QStringList{"3", " ", "6"}));
        QCOMPARE(dialog->textBrowser->toPlainText(),
                 QStringLiteral("Output:Y = 1 + 2Result:Y = 3\n"
                                "Output:Result: \n"
                                "Warning: The Formula can not be calculated!\n"
                                "Output:2*3Result:6\n"));
        // Every line starts from a list reset to blanks.
        const FORMULATOKEN& last = dialog->m_postfix[FormulaEditorDlg::TokenCount - 1];
        // Three short lines never reach the last entry of the list. Finding a blank there, where
        // construction left null, proves that the reset covers the whole list.
        QCOMPARE(last.m_text, QStringLiteral(" "));
        QCOMPARE(last.m_name, QStringLiteral(" "));
    }

    // Results of single lines through the compute slot; a line that cannot
    // be calculated keeps the blank result and is noted.
    void computeResults_data()
    {
        // Rows whose result is a single blank are those that cannot be calculated; the test
        // derives the note in the view from that blank.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("result");
        // 1/3 rounds to 0.333333 before it is multiplied.
        QTest::newRow("rounded steps") << "1/3×3" << "0.999999";
        // Results are texts with 6 significant digits, so the expected values are formatted in the
        // same way: 3.14159 here.
        QTest::newRow("PI") << "PI" << QString::number(M_PI, 'g', 6);
        QTest::newRow("SQRT2") << "SQRT2" << QString::number(std::sqrt(2.0), 'g', 6);
        // 99^4 = 96059601
        QTest::newRow("power") << "99^4" << "9.60596e+07";
        // A complex number fresh from complex() is written "1 + j2", with a blank on both sides of
        // the plus. One that has been through an operation reads "2 +j2", without the second
        // blank. Code that reads results back has to take both forms.
        QTest::newRow("built complex") << "complex(1,2)" << "1 + j2";
        QTest::newRow("complex plus one") << "complex(1,2)+1" << "2 +j2";
        // (1 + 2j)(3 + 4j) = (3 - 8) + (4 + 6)j
        QTest::newRow("complex product") << "complex(1,2)×complex(3,4)" << "-5 +j10";
        // (1 + 2j)(3 - 4j) / 25 = (11 + 2j) / 25
        QTest::newRow("complex quotient") << "complex(1,2)/complex(3,4)" << "0.44 +j0.08";
        QTest::newRow("real part") << "complex_r(complex(1,2))" << "1";
        QTest::newRow("imaginary part") << "complex_i(complex(1,2))" << "2";
        // (3 + 4j) × 2 - 1
        QTest::newRow("named complex") << "z=complex(3,4)×2-1" << "5 +j8";
        // The plus is a fixed part of the text and the sign of the imaginary part follows the j,
        // hence "+j-2".
        QTest::newRow("negated complex") << "-complex(1,2)" << "-1 +j-2";
        // Dividing a complex number by zero counts as calculated and gives nan in both parts,
        // whereas 1/0 fails and keeps the blank.
        QTest::newRow("complex over zero") << "complex(1,1)/0" << "nan +jnan";
        // A number directly before a bracket multiplies it: 2 × 7 = 14.
        QTest::newRow("implied product") << "2(3+4)" << "14";
        // 2 × 3.14159
        QTest::newRow("two PI") << "2PI" << "6.28318";
        // The implied product binds more tightly than the power: 3 × 2 = 6 is formed first, then
        // 2^6 = 64. Taken from the left it would be 8 × 2 = 16.
        QTest::newRow("implied product in power") << "2^3(2)" << "64";
        // Powers group from the left: (2^3)^2 = 8^2 = 64. Grouped from the right the result would
        // be 2^9 = 512.
        QTest::newRow("power from the left") << "2^3^2" << "64";
        // The leading minus applies after the power, so this is -(2^2) and not (-2)^2, which would
        // be 4.
        QTest::newRow("minus of a power") << "-2^2" << "-4";
        // A minus counts as a sign at the start of a line or right after an opening bracket.
        // Directly after an operator or a comma it does not, which is why 2×-3 and complex(1,-2)
        // further down fail.
        QTest::newRow("minus in brackets") << "2×(-3)" << "-6";
        QTest::newRow("square brackets group") << "[1+2]×3" << "9";
        QTest::newRow("curly brackets group") << "{1+2}×[3-1]" << "6";
        QTest::newRow("atan") << "atan(1)" << QString::number(M_PI / 4, 'g', 6);
        QTest::newRow("acot") << "acot(1)" << QString::number(M_PI / 4, 'g', 6);
        QTest::newRow("acos") << "acos(1)" << "0";
        // nan here is a result like any other and brings no note. acos and asin outside -1 to 1,
        // by contrast, fail and leave the blank.
        QTest::newRow("sqrt of negative") << "sqrt(-1)" << "nan";
        QTest::newRow("cosh") << "cosh(0)" << "1";
        QTest::newRow("sinh") << "sinh(1)" << QString::number((M_E - 1 / M_E) / 2, 'g', 6);
        QTest::newRow("tanh") << "tanh(1)"
                              << QString::number((M_E - 1 / M_E) / (M_E + 1 / M_E), 'g', 6);
        // Rounds towards minus infinity, so -2.5 becomes -3 and not -2.
        QTest::newRow("floor") << "floor(-2.5)" << "-3";
        QTest::newRow("division by zero") << "1/0" << " ";
        QTest::newRow("acos outside") << "acos(2)" << " ";
        QTest::newRow("asin outside") << "asin(-1.5)" << " ";
        QTest::newRow("cot of zero") << "cot(0)" << " ";
        QTest::newRow("operand missing") << "2×-3" << " ";
        QTest::newRow("minus after comma") << "complex(1,-2)" << " ";
        QTest::newRow("power of complex") << "2^complex(1,1)" << " ";
        QTest::newRow("sqrt of complex") << "sqrt(complex(3,4))" << " ";
        QTest::newRow("seq_s") << "seq_s(\"Ia\",\"Ib\",\"Ic\",1)" << " ";
    }
    void computeResults()
    {
        QFETCH(QString, line);
        QFETCH(QString, result);
        auto dialog = Editor();
        dialog->textEdit->setPlainText(line);
        dialog->computeButtonClicked();
        QVERIFY(QuillTest::seam().messages.isEmpty());
        QCOMPARE(dialog->m_resultTexts, QStringList{result});
        // The name is read from the dialog because the conversion may have given a line with a
        // channel a temporary name. The view then shows that name and an equals sign before the
        // result.
        const QString name = dialog->m_varNames.value(0);
        QString view = "Output:" + line + "Result:";
        if (name != QLatin1String(" "))
            view += name + " = ";
        view += result + "\n";
        // The blank still stands in the result's place, and the note follows on a line of its own.
        if (result == QLatin1String(" "))
            view += "Warning: The Formula can not be calculated!\n";
        QCOMPARE(dialog->textBrowser->toPlainText(), view);
    }

    // The status of each kind of failure, from the members directly.
    void evaluateStatus_data()
    {
        // The compute slot shows the same blank for all failures; only the return value tells them
        // apart. 0 is success, and the rows show which positive value goes with division by zero,
        // acos or asin outside their range, and cot of zero. Operands that do not fit together
        // give -1.
        QTest::addColumn<QString>("expression");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("result");
        QTest::newRow("one") << "1+2" << 0 << "3";
        QTest::newRow("division by zero") << "1/0" << 1 << " ";
        QTest::newRow("acos outside") << "acos(2)" << 2 << " ";
        QTest::newRow("asin outside") << "asin(-1.5)" << 2 << " ";
        QTest::newRow("cot of zero") << "cot(0)" << 4 << " ";
        QTest::newRow("operand missing") << "2×-3" << -1 << " ";
        QTest::newRow("minus after comma") << "complex(1,-2)" << -1 << " ";
        QTest::newRow("power of complex") << "2^complex(1,1)" << -1 << " ";
        QTest::newRow("channel in arithmetic") << "\"Ia\"+1" << -1 << " ";
        QTest::newRow("sqrt of complex") << "sqrt(complex(3,4))" << -1 << " ";
        QTest::newRow("seq_s") << "seq_s(\"Ia\",\"Ib\",\"Ic\",1)" << -1 << " ";
        // The checker refuses these two; the evaluation alone copes.
        QTest::newRow("unclosed bracket") << "(1+2" << 0 << "3";
        QTest::newRow("e after digit") << "1e5" << 0 << "5";
    }
    void evaluateStatus()
    {
        QFETCH(QString, expression);
        QFETCH(int, status);
        QFETCH(QString, result);
        auto dialog = Editor();
        // The conversion treats the last name in the list as that of the current line, so there
        // has to be one; a blank marks the line as unnamed.
        dialog->m_varNames = QStringList{" "};
        // A failed evaluation leaves the result text as it finds it. Seeding the blank is what
        // makes the failed rows come out blank.
        dialog->m_resultText = QStringLiteral(" ");
        // The two calls form a pair: the conversion writes the postfix list into the dialog, and
        // the evaluation works on what it finds there.
        dialog->ConvertToPostfix(expression);
        QCOMPARE(dialog->EvaluatePostfix(), status);
        QCOMPARE(dialog->m_resultText, result);
        // A failed evaluation is not the same as a line that is too long. The compute slot chooses
        // its note by this difference.
        QVERIFY(!dialog->m_formulaTooLong);
    }

    void parseNumber()
    {
        // The function is called on the class, so no dialog is needed.
        QCOMPARE(FormulaEditorDlg::ParseNumber("12"), 12.0);
        // The expected value follows the digits: the whole part, then each decimal times its own
        // power of ten.
        QCOMPARE(FormulaEditorDlg::ParseNumber("12.5"), 12.0 + 5 * 0.1);
        // A lone point has no digits to add and gives zero instead of an error.
        QCOMPARE(FormulaEditorDlg::ParseNumber("."), 0.0);
        // 1.2 is divided by ten at the second point, then 3 × 0.01 added.
        QVERIFY(qAbs(FormulaEditorDlg::ParseNumber("1.2.3") - 0.15) < 1e-15);
    }

    // The conversion's list in the dialog, and its output names.
    void convertMembers()
    {
        auto dialog = Editor();
        // The state in the middle of a run: the first line is finished and has a result, while the
        // second has its blank name but no result yet. The list of names is therefore one longer
        // than the list of results.
        dialog->m_varNames = QStringList{"a", " "};
        dialog->m_resultTexts = QStringList{"1 + j2"};
        dialog->ConvertToPostfix(QStringLiteral("harm_e(\"Ia\",3)+a"));
        QCOMPARE(dialog->m_channelFormulaCount, 1);
        // The blank name is replaced during the conversion, before anything has been evaluated.
        // m_outputName receives the same name.
        QCOMPARE(dialog->m_varNames, (QStringList{"a", "Temporary Channel1"}));
        QCOMPARE(dialog->m_outputName, QStringLiteral("Temporary Channel1"));
        // The infix line harm_e("Ia",3)+a becomes: channel, 3, the function, a, plus. A function
        // follows its arguments and an operator follows both operands.
        const FORMULATOKEN* list = dialog->m_postfix;
        QCOMPARE(list[0].m_kind, 4);
        QCOMPARE(list[0].m_name, QStringLiteral("Ia"));
        QCOMPARE(list[1].m_value, 3.0);
        QCOMPARE(list[2].m_function, 21);
        QCOMPARE(list[3].m_kind, 3);
        // The name a does not survive the conversion: the token carries the result text of the
        // earlier line, to be read as a number when it is evaluated.
        QCOMPARE(list[3].m_name, QStringLiteral("1 + j2"));
        QCOMPARE(list[4].m_text, QStringLiteral("+"));
        // This sign closes the list behind the last token.
        QCOMPARE(list[5].m_text, QStringLiteral("#"));
        // The channel report cannot be added to a number.
        QCOMPARE(dialog->EvaluatePostfix(), -1);
        // The harmonic function had already run when the addition failed, so the suffix for
        // harmonic 3 is on the name and the channel counts as made although the line as a whole
        // gives -1.
        QCOMPARE(dialog->m_varNames.last(), QStringLiteral("Temporary Channel1_H3"));
        QVERIFY(dialog->m_channelMade);

        dialog->m_varNames.append(QStringLiteral("y"));
        dialog->ConvertToPostfix(QStringLiteral("harm_e(\"Ib\",3)"));
        // A named line is counted too, although it does not use the number for its name.
        QCOMPARE(dialog->m_channelFormulaCount, 2);
        QCOMPARE(dialog->m_varNames.last(), QStringLiteral("y"));
        QCOMPARE(dialog->m_outputName, QStringLiteral("y"));
        QCOMPARE(dialog->EvaluatePostfix(), 0);
        // A function that makes a channel leaves this report as its result, not a number. That is
        // why such a line cannot take part in further arithmetic.
        QCOMPARE(dialog->m_resultText, QStringLiteral("Generate Channel: Name is y_H3"));

        // A line without a channel leaves the names and the count alone.
        dialog->m_varNames.append(QStringLiteral(" "));
        dialog->ConvertToPostfix(QStringLiteral("1+1"));
        QCOMPARE(dialog->m_channelFormulaCount, 2);
        QCOMPARE(dialog->m_varNames.last(), QStringLiteral(" "));
        QCOMPARE(dialog->m_outputName, QStringLiteral("y"));
    }

    void outputLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QStringList>("results");
        QTest::newRow("sum") << "Y = 1 + 2" << "Output:Y = 1 + 2Result:Y = 3\n"
                             << QStringList{"3"};
        // The result is a blank behind "y = ", which is why the expected text has two blanks
        // before the line end.
        QTest::newRow("division by zero")
            << "y=1/0"
            << "Output:y=1/0Result:y =  \nWarning: The Formula can not be calculated!\n"
            << QStringList{" "};
        // The second line works from the text "1 + j2" of the first: doubled, it gives 2 +j4. The
        // spacing of the two results differs, so this also covers reading the form that complex()
        // writes.
        QTest::newRow("earlier complex")
            << "a=complex(1,2)\nb=a×2"
            << "Output:a=complex(1,2)Result:a = 1 + j2\nOutput:b=a×2Result:b = 2 +j4\n"
            << QStringList{"1 + j2", "2 +j4"};
        // The name a is known, so the checker lets the second line pass. Its value is blank,
        // however, and the failure carries on into b.
        QTest::newRow("earlier failure")
            << "a=1/0\nb=a+1"
            << "Output:a=1/0Result:a =  \nWarning: The Formula can not be calculated!\n"
               "Output:b=a+1Result:b =  \nWarning: The Formula can not be calculated!\n"
            << QStringList{" ", " "};
    }
    void outputLines()
    {
        QFETCH(QString, text);
        QFETCH(QString, view);
        QFETCH(QStringList, results);
        auto dialog = Editor();
        dialog->textEdit->setPlainText(text);
        dialog->computeButtonClicked();
        QCOMPARE(dialog->textBrowser->toPlainText(), view);
        QCOMPARE(dialog->m_resultTexts, results);
    }

    // Unnamed lines that refer to a channel are numbered through the run,
    // named ones included; the next run numbers from 1 again.
    void temporaryNames_data()
    {
        QTest::addColumn<QStringList>("channels");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("results");
        // The named first line uses up number 1, so the unnamed second line becomes number 2. The
        // third has no channel and keeps its blank. A channel alone on a line gives its own name
        // as the result.
        QTest::newRow("channel Ia")
            << QStringList{"Ia"} << "y=\"Ia\"\n\"Ia\"\n1+1"
            << QStringList{"y", "Temporary Channel2", " "} << QStringList{"Ia", "Ia", "2"};
        // Without channels the empty pattern matches every line.
        QTest::newRow("no channels") << QStringList{} << "1+1"
                                     << QStringList{"Temporary Channel1"} << QStringList{"2"};
    }
    void temporaryNames()
    {
        QFETCH(QStringList, channels);
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QFETCH(QStringList, results);
        auto dialog = Editor(channels);
        dialog->textEdit->setPlainText(text);
        // The same dialog computes twice and must end in the same state: a count that went on from
        // the first run would name the second line differently, and results that were not cleared
        // would double the list.
        for (int run = 0; run < 2; ++run) {
            dialog->computeButtonClicked();
            QCOMPARE(dialog->m_varNames, names);
            QCOMPARE(dialog->m_resultTexts, results);
        }
        // The view names each line as the run left it.
        QString view;
        // Splitting the text gives the lines in the order of the names and results, so one index
        // serves all three lists.
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            view += "Output:" + lines.at(i) + "Result:";
            if (names.at(i) != QLatin1String(" "))
                view += names.at(i) + " = ";
            view += results.at(i) + "\n";
        }
        QCOMPARE(dialog->textBrowser->toPlainText(), view);
    }

    // Lines beyond the token list, the value stack or the number length
    // are refused with the length note; just within them they compute.
    void capacities_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("result");
        // n ones and n - 1 pluses: 99 tokens for 50 ones.
        QTest::newRow("99 tokens") << Sum(50) << "50";
        // A plain sum of n ones has 2n - 1 tokens, which is always odd, so the rows step from 99
        // straight to 101.
        QTest::newRow("101 tokens") << Sum(51) << " ";
        // A nested sum keeps its values waiting on the stack until the innermost bracket is done.
        // 49 waiting values are accepted and 50 are not, well before the token list would be full.
        QTest::newRow("49 values") << NestedSum(49) << "49";
        QTest::newRow("50 values") << NestedSum(50) << " ";
        // The limit concerns the digits of one number, not its size: 19 ones are accepted and
        // shown rounded to 6 digits.
        QTest::newRow("19 digits") << QString(19, QLatin1Char('1')) << "1.11111e+18";
        QTest::newRow("20 digits") << QString(20, QLatin1Char('1')) << " ";
    }
    void capacities()
    {
        QFETCH(QString, line);
        QFETCH(QString, result);
        auto dialog = Editor();
        dialog->textEdit->setPlainText(line);
        dialog->computeButtonClicked();
        // A line over a limit passes the checker, so no box appears; it is noted in the view when
        // its turn comes.
        QVERIFY(QuillTest::seam().messages.isEmpty());
        QCOMPARE(dialog->m_resultTexts, QStringList{result});
        QString view = "Output:" + line + "Result:" + result + "\n";
        // The length note takes the place of the note that the formula can not be calculated; a
        // line never gets both.
        if (result == QLatin1String(" "))
            view += "Warning: The Formula is too long!\n";
        QCOMPARE(dialog->textBrowser->toPlainText(), view);
    }

    // The run's own texts are translated in the editor's context.
    void translatedTexts()
    {
        MarkingTranslator translator;
        // Installed before the dialog is built, so all of its texts pass through the translator.
        QVERIFY(QCoreApplication::installTranslator(&translator));
        auto dialog = Editor();
        // Each line brings out one kind of text: the note for a failure, a temporary name, the
        // report of a made channel and, as the last line, the length note.
        dialog->textEdit->setPlainText(QStringLiteral("y=1/0\n\"Ia\"\nharm_e(\"Ia\",3)\n") + Sum(51));
        dialog->computeButtonClicked();
        QCoreApplication::removeTranslator(&translator);
        const QString view = dialog->textBrowser->toPlainText();
        QVERIFY2(view.contains("<Warning: The Formula can not be calculated!>\n"), qPrintable(view));
        // The number stands outside the marks: it is added to the translated name, so "Temporary
        // Channel" is one text to translate whatever the count.
        QVERIFY2(view.contains("<Result>:<Temporary Channel>1 = Ia\n"), qPrintable(view));
        // Number 2, because the line with the bare channel took number 1. The suffix is added
        // after the translation as well, so names in the record depend on the language of the run.
        QVERIFY2(view.contains("<Temporary Channel>2_H3 = <Generate Channel: Name is> "
                               "<Temporary Channel>2_H3\n"),
                 qPrintable(view));
        QVERIFY2(view.endsWith("<Warning: The Formula is too long!>\n"), qPrintable(view));
    }

    // Confirm computes once and closes only when it got past the checks.
    void confirmStopped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("boxes");
        QTest::newRow("invalid")
            << "Y = 2--3" << "Warning: The Operator -- can not be used continuously!\n" << 1;
        // A duplicate name keeps the dialog open without a box, hence the count of 0; the view
        // alone tells the user why nothing closed.
        QTest::newRow("duplicate") << "Y = 1\nY = 2" << kDuplicate << 0;
    }
    void confirmStopped()
    {
        QFETCH(QString, text);
        QFETCH(QString, view);
        QFETCH(int, boxes);
        auto dialog = Editor();
        Show(*dialog);
        // 42 is neither Accepted nor Rejected. If it is still there after the click, the dialog
        // has not been finished in any way.
        dialog->setResult(42);
        dialog->textEdit->setPlainText(text);
        QTest::mouseClick(dialog->confirmButton, Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->result(), 42);
        QCOMPARE(dialog->textEdit->toPlainText(), text);
        QCOMPARE(dialog->textBrowser->toPlainText(), view);
        QCOMPARE(QuillTest::seam().messages.size(), boxes);
        if (boxes)
            QCOMPARE(QuillTest::seam().lastText(), QStringLiteral("The Formula is invalid!"));
        QVERIFY(!dialog->m_computed);

        // Mended, the next confirm computes and closes.
        dialog->textEdit->setPlainText(QStringLiteral("Y = 1"));
        QTest::mouseClick(dialog->confirmButton, Qt::LeftButton);
        QVERIFY(dialog->m_computed);
        // The names reach m_resultNames only on a confirm that gets through; this is the list the
        // owner reads afterwards.
        QCOMPARE(dialog->m_resultNames, QStringList{"Y"});
        QVERIFY(!dialog->isVisible());
        // Confirming is not the same as accepting: a run that made no channel closes the dialog as
        // Rejected, since there is nothing for the owner to fetch.
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    }

    // After a compute, confirm takes the names as they were computed.
    void confirmDoesNotRecompute()
    {
        auto dialog = Editor();
        Show(*dialog);
        dialog->textEdit->setPlainText(QStringLiteral("Y = 1"));
        QTest::mouseClick(dialog->computeButton, Qt::LeftButton);
        const QString view = dialog->textBrowser->toPlainText();
        // This text would be refused if it were computed. The dialog closes without a box all the
        // same, which shows that lines edited after a compute are not looked at again on confirm.
        dialog->textEdit->setPlainText(QStringLiteral("Z = 2--3"));
        QTest::mouseClick(dialog->confirmButton, Qt::LeftButton);
        QCOMPARE(dialog->m_resultNames, QStringList{"Y"});
        QCOMPARE(dialog->textBrowser->toPlainText(), view);
        QVERIFY(QuillTest::seam().messages.isEmpty());
        QVERIFY(!dialog->isVisible());
    }

    void confirmAcceptsWithChannel()
    {
        auto dialog = Editor();
        Show(*dialog);
        // A harmonic function on the line without a name made a channel.
        dialog->textEdit->setPlainText(QStringLiteral("H = 2\nharm_e(\"Ia\",3)"));
        // No compute came before, so this click both runs the lines and closes the dialog.
        QTest::mouseClick(dialog->confirmButton, Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // Plain numbers are listed along with channels, so the reader of this list has to look up
        // which names exist in the record. H has no channel and takes no number, so the temporary
        // name starts at 1.
        QCOMPARE(dialog->m_resultNames, (QStringList{"H", "Temporary Channel1_H3"}));
    }

    void cancel()
    {
        auto dialog = Editor();
        Show(*dialog);
        // The seeded value shows that cancel sets Rejected itself and that the result was not just
        // left from construction.
        dialog->setResult(42);
        dialog->textEdit->setPlainText(QStringLiteral("Y = 1"));
        QTest::mouseClick(dialog->cancelButton, Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(!dialog->m_computed);
    }

    void saveAndLoad()
    {
        QuillTest::WorkDir dir;
        const QString path = dir.filePath(QStringLiteral("two.set"));
        // Blanks at both ends and a last line without a line end: whatever trims or completes the
        // text on its way to the file or back shows up as a difference.
        const QString text = QStringLiteral("  Y = 1 + 2  \n\"Ia\" ^ 2 ");
        auto dialog = Editor();
        dialog->textEdit->setPlainText(text);
        // The answer is queued before the click, because the file dialog is asked for and answered
        // within it.
        QuillTest::seam().fileAnswers.enqueue(path);
        QTest::mouseClick(dialog->saveButton, Qt::LeftButton);
        // The text as it stands: no line end added, no byte-order mark.
        QCOMPARE(ReadBytes(path), text.toUtf8());

        // Different text goes in before loading, so the comparison proves that the file's content
        // replaces it.
        dialog->textEdit->setPlainText(QStringLiteral("earlier\ntext"));
        QuillTest::seam().fileAnswers.enqueue(path);
        QTest::mouseClick(dialog->loadButton, Qt::LeftButton);
        QCOMPARE(dialog->textEdit->toPlainText(), text);

        // The seam records one entry for each dialog in the order of the clicks: save first, then
        // load. Neither proposes a folder.
        QCOMPARE(QuillTest::seam().fileCaptions, (QStringList{"Save File", "Load File"}));
        QCOMPARE(QuillTest::seam().fileDirs, (QStringList{QString(), QString()}));
        QCOMPARE(QuillTest::seam().fileFilters,
                 (QStringList{"Formula(*.set)", "Formula(*.set)"}));
        QVERIFY(QuillTest::seam().messages.isEmpty());
    }

    void saveReplacesWholeFile()
    {
        QuillTest::WorkDir dir;
        // The old content is longer than the new text. A write that did not cut the file short
        // would leave its tail behind "Y = 1".
        const QString path = dir.write(QStringLiteral("old.set"),
                                       QByteArray("a much longer earlier content\n"));
        auto dialog = Editor();
        dialog->textEdit->setPlainText(QStringLiteral("Y = 1"));
        QuillTest::seam().fileAnswers.enqueue(path);
        QTest::mouseClick(dialog->saveButton, Qt::LeftButton);
        QCOMPARE(ReadBytes(path), QByteArray("Y = 1"));
    }

    // One Chinese text loads alike from UTF-8 and from GBK.
    void loadEncodings_data()
    {
        QTest::addColumn<QByteArray>("codec");
        QTest::newRow("UTF-8") << QByteArray("UTF-8");
        QTest::newRow("GBK") << QByteArray("GBK");
    }
    void loadEncodings()
    {
        QFETCH(QByteArray, codec);
        const QString text = QString::fromUtf8("电压 = \"母线电压\" × 2\n相角 = 1");
        QuillTest::WorkDir dir;
        // The expected text is encoded by the test and not by the dialog, so the load is checked
        // apart from the save. The codec is used without a null check, so both names have to be
        // known to Qt.
        const QString path = dir.write(QStringLiteral("chinese.set"),
                                       QTextCodec::codecForName(codec)->fromUnicode(text));
        auto dialog = Editor();
        QuillTest::seam().fileAnswers.enqueue(path);
        QTest::mouseClick(dialog->loadButton, Qt::LeftButton);
        QCOMPARE(dialog->textEdit->toPlainText(), text);
    }

    void loadCarriageReturns()
    {
        QuillTest::WorkDir dir;
        // A carriage return and a line feed must count as one line end; taken as two they would
        // put an empty line between the formulas.
        const QString path = dir.write(QStringLiteral("crlf.set"), QByteArray("Y = 1\r\nZ = 2"));
        auto dialog = Editor();
        QuillTest::seam().fileAnswers.enqueue(path);
        QTest::mouseClick(dialog->loadButton, Qt::LeftButton);
        QCOMPARE(dialog->textEdit->toPlainText(), QStringLiteral("Y = 1\nZ = 2"));
    }

    // A text the local encoding can hold is written in it; one it cannot
    // hold is written in UTF-8; both read back unchanged.
    void saveLocalEncoding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        const QString latin = QString::fromUtf8("Y = 2 × 3");
        const QString chinese = QString::fromUtf8("Y = 2 × 3\nW = \"电流\" × Y");
        // The multiplication sign is the single byte D7 in ISO-8859-1, while UTF-8 would take two.
        // The blank after the escape also ends it; a digit in that place would be read as part of
        // the hex number.
        QTest::newRow("local") << latin << QByteArray("Y = 2 \xD7 3");
        // The encoding is chosen for the whole text: two characters that Latin-1 lacks turn the
        // multiplication signs into UTF-8 too.
        QTest::newRow("UTF-8") << chinese << chinese.toUtf8();
    }
    void saveLocalEncoding()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        // The scope stays open through the load, so the file is read under the same local encoding
        // it was written in. The codec is process-wide, and tests that come later would see it if
        // it were not put back.
        LocaleCodecScope latin1("ISO-8859-1");
        QuillTest::WorkDir dir;
        const QString path = dir.filePath(QStringLiteral("local.set"));
        auto dialog = Editor();
        dialog->textEdit->setPlainText(text);
        QuillTest::seam().fileAnswers.enqueue(path);
        QTest::mouseClick(dialog->saveButton, Qt::LeftButton);
        QCOMPARE(ReadBytes(path), bytes);
        // Emptied first, so that text still standing from before the save cannot pass for a
        // successful load.
        dialog->textEdit->clear();
        QuillTest::seam().fileAnswers.enqueue(path);
        QTest::mouseClick(dialog->loadButton, Qt::LeftButton);
        QCOMPARE(dialog->textEdit->toPlainText(), text);
    }

    void openFailed_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("name");
        // The path lies in a folder that does not exist. Saving must report this and not create
        // the folder, as the listing at the end shows.
        QTest::newRow("save into a missing folder") << true << "missing/f.set";
        QTest::newRow("save over a folder") << true << "folder";
        QTest::newRow("load a missing file") << false << "missing.set";
        QTest::newRow("load a folder") << false << "folder";
    }
    void openFailed()
    {
        QFETCH(bool, save);
        QFETCH(QString, name);
        QuillTest::WorkDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        // The file gives the folder a content whose loss would be noticed, should a save try to
        // put a file in its place.
        dir.write(QStringLiteral("folder/inside.set"), QByteArray("kept"));
        auto dialog = Editor();
        dialog->textEdit->setPlainText(QStringLiteral("Y = 1"));
        QuillTest::seam().fileAnswers.enqueue(dir.filePath(name));
        QTest::mouseClick(save ? dialog->saveButton : dialog->loadButton, Qt::LeftButton);
        // Exactly one box for each failed attempt, with the same words for saving and loading.
        QCOMPARE(QuillTest::seam().messages.size(), 1);
        QCOMPARE(QuillTest::seam().messages.at(0).icon, QMessageBox::Information);
        QCOMPARE(QuillTest::seam().messages.at(0).title, QStringLiteral("Warning"));
        QCOMPARE(QuillTest::seam().messages.at(0).text, QStringLiteral("Open Failed"));
        // A failed load must not empty the edit zone, for the user's lines may exist nowhere else.
        QCOMPARE(dialog->textEdit->toPlainText(), QStringLiteral("Y = 1"));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
        QCOMPARE(ReadBytes(dir.filePath(QStringLiteral("folder/inside.set"))), QByteArray("kept"));
        // The folder made by the test is still the only entry, so a failed save leaves no new or
        // half-written file behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"folder"});
    }

    // Only the save command's filter carries the disambiguation.
    void filterDisambiguation()
    {
        FilterTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        auto dialog = Editor();
        // No answer is queued, so the file dialog counts as cancelled and nothing is written. The
        // filter is recorded before that, and it is all this test needs.
        QTest::mouseClick(dialog->saveButton, Qt::LeftButton);
        QTest::mouseClick(dialog->loadButton, Qt::LeftButton);
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(QuillTest::seam().fileFilters,
                 (QStringList{"Formula[gongshi](*.set)", "Formula(*.set)"}));
    }

    void cancelledFileDialog()
    {
        QuillTest::WorkDir dir;
        auto dialog = Editor();
        dialog->textEdit->setPlainText(QStringLiteral("Y = 1"));
        QTest::mouseClick(dialog->saveButton, Qt::LeftButton);
        QTest::mouseClick(dialog->loadButton, Qt::LeftButton);
        // Two captions prove that both dialogs were really asked for; without this the unchanged
        // text could also mean that the buttons did nothing.
        QCOMPARE(QuillTest::seam().fileCaptions.size(), 2);
        QVERIFY(QuillTest::seam().messages.isEmpty());
        QCOMPARE(dialog->textEdit->toPlainText(), QStringLiteral("Y = 1"));
        QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }

    // Each form shows the whole text of every button, label and group
    // title, in English and in Chinese.
    void everyFormShowsItsWholeTexts_data()
    {
        using Make = QuillTest::FormMaker;
        QTest::addColumn<Make>("make");
        // The maker builds the form without the Init calls, so the texts measured are those the
        // constructor leaves.
        QTest::newRow("FormulaEditorDlg") << Make([] { return new FormulaEditorDlg; });
    }

    void everyFormShowsItsWholeTexts()
    {
        QFETCH(QuillTest::FormMaker, make);
        QuillTest::VerifyWholeTexts(make);
    }

    // Each compute run starts from the record the dialog received.
    void computeAgain()
    {
        auto dialog = FixtureEditor();
        Compute(*dialog, QStringLiteral("y=harm_e(\"Ia\",3)"));
        Compute(*dialog, QStringLiteral("y=harm_e(\"Ib\",3)"));
        // One y_H3 and not two: the channel of the first run was removed before the second run
        // added its own.
        QCOMPARE(Names(dialog->m_record), (QStringList{"Ia", "Ib", "Ic", "y_H3"}));
        // The fixture's Ib has no third harmonic while Ia has one, as the value 141 in run shows.
        // Zeros therefore prove that the channel comes from the second run and not the first.
        QCOMPARE_SAMPLES(dialog->m_record.m_analogs.last(), 0, 240, Constant(0));
        QVERIFY(dialog->m_channelMade);

        Compute(*dialog, QStringLiteral("a=1"));
        // A run with numbers alone also starts from the received record, so the derived channel
        // goes and the flag falls with it.
        QCOMPARE(Names(dialog->m_record), (QStringList{"Ia", "Ib", "Ic"}));
        QVERIFY(!dialog->m_channelMade);
        dialog->confirmButtonClicked();
        // The result follows the last run: an earlier run had made a channel, but it no longer
        // exists.
        QCOMPARE(dialog->result(), int(QDialog::Rejected));

        // A run stopped by its checks changes nothing.
        Compute(*dialog, QStringLiteral("y=harm_e(\"Ia\",3)"));
        Compute(*dialog, QStringLiteral("y=2--3"));
        // The checks come before the record is reset. The channel of the last good run stays, and
        // a confirm after this would still offer it.
        QCOMPARE(Names(dialog->m_record), (QStringList{"Ia", "Ib", "Ic", "y_H3"}));
        QVERIFY(dialog->m_channelMade);
    }


    // The dialog's run, answered through the seam, and the output record.
    void run_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("dialogResult");
        QTest::addColumn<int>("waveResult");
        QTest::addColumn<QStringList>("channels");
        QTest::newRow("harmonic and sequence")
            << "y=harm_e(\"Ia\",3)\nz=seq_e(\"Ia\",\"Ib\",\"Ic\",1)" << true << 0 << 0
            << QStringList{"y_H3", "z_I1"};
        QTest::newRow("a number first")
            << "a=2+3\ny=harm_e(\"Ia\",3)" << true << 0 << 0 << QStringList{"y_H3"};
        // The source's channel of that name comes first in the record.
        QTest::newRow("named like a source channel")
            << "Ib = 2\ny=harm_e(\"Ia\",3)" << true << 0 << 0 << QStringList{"Ib", "y_H3"};
        // Both functions work on the one name of the line, so it collects both suffixes and a
        // single channel comes out.
        QTest::newRow("two on one line")
            << "y=harm_e(\"Ia\",3)+harm_e(\"Ib\",5)" << true << 0 << 0
            << QStringList{"y_H3_H5"};
        // The lines are sound and the dialog closes, but no channel was made. The caller sees the
        // same -1 as after a cancel.
        QTest::newRow("no channel function") << "a=2+3" << true << -1 << -1 << QStringList{};
        // A name that is no channel's whole name: the checker refuses the
        // line, so OK does not close the dialog.
        QTest::newRow("unknown channel")
            << "y=harm_e(\"Ia2\",3)" << true << -1 << -1 << QStringList{};
        QTest::newRow("cancel") << "y=harm_e(\"Ia\",3)" << false << -1 << -1 << QStringList{};
    }
    void run()
    {
        QFETCH(QString, lines);
        QFETCH(bool, confirm);
        QFETCH(int, dialogResult);
        QFETCH(int, waveResult);
        QFETCH(QStringList, channels);
        CComtradeFile source;
        Fill(source);
        // The formula dialogs as windows, answered through the seam.
        QuillTest::WidgetFormulaDialogsScope formulaDialogs;
        CFormulaEditor compute;
        QCOMPARE(compute.SetParam(nullptr), 0);
        // The record has to be set before the dialog is opened, because the dialog's channel table
        // is filled from it; tableRows checks this below.
        QCOMPARE(compute.SetWaveList(source), 0);
        // Stays at -1 if the handler is never reached, so a dialog that was not opened cannot pass
        // for an empty table.
        int tableRows = -1;
        // The handler stands in for the user: it receives the dialog in place of the event loop,
        // writes the lines, presses OK or Cancel and returns the result. It holds local variables
        // by reference, so it may be called only while this test runs.
        QuillTest::seam().dialogHandler = [&](QDialog* shown) {
            auto* dialog = qobject_cast<FormulaEditorDlg*>(shown);
            if (!dialog)
                return int(QDialog::Rejected);
            tableRows = dialog->tableWidget_2->rowCount();
            dialog->textEdit->setPlainText(lines);
            if (confirm)
                dialog->confirmButtonClicked();
            else
                dialog->cancelButtonClicked();
            // When the checker refused the lines, the dialog did not close and its result is still
            // the initial 0, which equals Rejected. The caller therefore treats it like a cancel.
            return dialog->result();
        };
        // The dialog's result is turned into 0 for accepted and -1 for everything else.
        QCOMPARE(compute.ParamDialog(), dialogResult);
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"FormulaEditorDlg"});
        QCOMPARE(tableRows, 3);
        // The work was done inside the dialog, so these calls succeed with nothing left to do,
        // even after a cancel.
        QCOMPARE(compute.Compute(), 0);
        QCOMPARE(compute.ShowResult(), 0);
        QCOMPARE(compute.Reserved(), 0);
        ParamGroupList params;
        QCOMPARE(compute.GetParam(&params), 0);
        QVERIFY(params.isEmpty());
        if (dialogResult < 0) {
            // After a cancel or a refused run the working record holds the source's channels
            // alone, and there are no names to hand out.
            QCOMPARE(Names(compute.m_record), (QStringList{"Ia", "Ib", "Ic"}));
            QVERIFY(compute.m_resultNames.isEmpty());
            return;
        }
        CComtradeFile out;
        // The output record starts with a digital channel and a count of 1, so the checks below
        // show that it is cleared and not merely added to.
        out.m_digitals.append(CDgtChannel());
        out.m_digitalCount = 1;
        QCOMPARE(compute.GetWaveList(&out), waveResult);
        QCOMPARE(Names(out), channels);
        QCOMPARE(out.m_analogCount, channels.size());
        // The total equals the analog count because no digital channels are left.
        QCOMPARE(out.m_totalChannels, channels.size());
        QCOMPARE(out.m_digitalCount, 0);
        QVERIFY(out.m_digitals.isEmpty());
        QCOMPARE(out.m_rateCount, 1);
        // The time base is taken from the source, so the derived samples keep their places in
        // time.
        QCOMPARE(out.m_sampleRates, source.m_sampleRates);
        QCOMPARE(out.m_sampleCounts, source.m_sampleCounts);
        QCOMPARE(out.m_lineFreq, source.m_lineFreq);
        // Full copies of the working record's channels.
        for (const CAnaChannel& channel : out.m_analogs) {
            // The pointer is used without a check: each output name must also exist in the working
            // record, from which the output was picked by name.
            const CAnaChannel* made = Find(compute.m_record, channel.m_name);
            QCOMPARE(channel.m_raw, made->m_raw);
            QCOMPARE(channel.m_showMode, made->m_showMode);
            QCOMPARE(channel.m_hasPhasor, made->m_hasPhasor);
        }
        if (channels.contains("y_H3"))
            QCOMPARE_SAMPLES(*Find(out, "y_H3"), 0, 240, Constant(141));
        // The line "Ib = 2" defines a number, yet the output called Ib holds the source channel's
        // samples. Names are looked up in the record, and the number itself never becomes a
        // channel.
        if (channels.contains("Ib"))
            QCOMPARE(Find(out, "Ib")->m_raw, source.m_analogs.at(1).m_raw);
    }
};

QUILL_TEST_MAIN(TestFormulaEditorDlg)
#include "tst_formulaeditordlg.moc"
