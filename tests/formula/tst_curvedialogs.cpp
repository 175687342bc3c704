// The curve calculation's dialogs: the formula definition dialog (layout,
// inputs per algorithm, colour, the OK checks) and the curve table dialog
// (table view, add, edit, delete, move, table files, calculation), with
// boxes, file names, colours and the inner dialog answered through the seam.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>
#include <functional>
#include <memory>

#include "cformulacompute.h"
#include "curvefileline.h"
#include "cwavetoolenv.h"
#include "formtexts.h"
#include "formuladialogstest.h"
#include "formuladefinedlg.h"
#include "formulalistdlg.h"
#include "formulatestsupport.h"
#include "quilltest.h"

namespace {

// The algorithms of the tests, in file order: entries 1 to 5 of the
// calculation box.
const char kAlgorithms[] = "[%1 Scale]\n"
                           "Algorithm Display Name=Scale It\n"
                           "C1Display Name=Input\n"
                           "C2Display Name=Second\n"
                           "K1Display Name=Factor\n"
                           "N1Display Name=Count\n"
                           "[%1 All]\n"
                           "Algorithm Display Name=All Inputs\n"
                           "C1Display Name=c1\nC2Display Name=c2\nC3Display Name=c3\n"
                           "C4Display Name=c4\nC5Display Name=c5\nC6Display Name=c6\n"
                           "K1Display Name=k1\nK2Display Name=k2\nK3Display Name=k3\n"
                           "N1Display Name=n1\n"
                           "[%1 Same1]\n"
                           "Algorithm Display Name=Same\n"
                           "C1Display Name=X\n"
                           "[%1 Same2]\n"
                           "Algorithm Display Name=Same\n"
                           "C2Display Name=Y\n"
                           "[%1 None]\n"
                           "Algorithm Display Name=Nothing\n";

// These fill indices 0 to 2 of a channel box, so a curve of the table offered after them starts at
// index 3. Tests that choose a curve by index depend on this count.
const QStringList kChannels{"Ia", "Ib", "Ua"};

// Sets the three texts the tests vary and leaves the other fields as CurveFormula's own
// constructor makes them. A row made from a name alone has an empty algorithm and description.
CurveFormula Row(const QString& name, const QString& algorithm = QString(),
                 const QString& description = QString())
{
    CurveFormula row;
    row.m_curveName = name;
    row.m_algorithmName = algorithm;
    row.m_description = description;
    return row;
}

// Keeps the table's order, so one comparison checks both which rows are there and where they
// stand.
QStringList Names(const CurveFormulaList& rows)
{
    QStringList names;
    for (const CurveFormula& row : rows)
        names << row.m_curveName;
    return names;
}

QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Which of the twenty input widgets (C1..C6, K1..K3, N1, then their labels)
// are shown: a 1 per widget shown.
QString Shown(const FormulaDefineDlg& dialog)
{
    // isHidden() reads the widget's own hidden flag and, unlike isVisible(), does not depend on
    // the parents being shown. The result is therefore the same before the dialog opens and after
    // it closes. For C1, C2, K1 and N1 the field half reads 1100001001, and the label half after
    // the bar must match it.
    QString shown;
    for (QWidget* field : dialog.ParamFields())
        shown += field->isHidden() ? QLatin1Char('0') : QLatin1Char('1');
    shown += QLatin1Char('|');
    for (QLabel* label : dialog.ParamLabels())
        shown += label->isHidden() ? QLatin1Char('0') : QLatin1Char('1');
    return shown;
}

// The named child widgets, in creation order (the size grip has no name).
QStringList ChildNames(const QWidget* parent)
{
    // children() holds direct children, so a group box's contents do not appear in the dialog's
    // own list and need a call of their own.
    QStringList names;
    for (QObject* child : parent->children()) {
        if (child->isWidgetType() && !child->objectName().isEmpty())
            names << child->objectName();
    }
    return names;
}

} // namespace

// Drives both dialogs against a real CFormulaCompute in a temporary program folder. The dialogs
// are handed no pointer to the computation: they find it through CFormulaCompute::current, so
// init() must build it first and a test may drop it to see the dialogs without one. Answers to
// boxes are queued in the seam before the click that asks for them, and what was shown is read
// from the seam afterwards. QtTest runs init() and cleanup() around every data row, so no row sees
// another's table.
class TestCurveDialogs : public QObject
{
    Q_OBJECT

    // The formula dialogs as windows, answered through the seam.
    QuillTest::WidgetFormulaDialogsScope m_formulaDialogs;

private:
    std::unique_ptr<QuillTest::WorkDir> m_dir;
    std::unique_ptr<CFormulaCompute> m_compute;
    // Lives through the whole test, while the definition dialogs are made per test or by the slots
    // of this one.
    std::unique_ptr<FormulaListDlg> m_list;

    // The very list the dialogs edit, not a copy. It may be used only while m_compute exists. A
    // change made here shows in the table widget after refreshTable().
    CurveFormulaList& Table() { return m_compute->m_formulas; }

    // A definition dialog as the table dialog prepares a new row.
    std::unique_ptr<FormulaDefineDlg> NewRowDialog()
    {
        // The blank entry goes in first, so algorithm i of the file is entry i + 1 and index 0
        // means that no type is chosen. The tests' indices 1 to 5 rest on this.
        auto dialog = std::make_unique<FormulaDefineDlg>();
        dialog->comboBox1->addItem(QString());
        for (const CurveAlgorithm& algorithm : m_compute->m_algorithms)
            dialog->comboBox1->addItem(algorithm.m_displayName);
        // The six curve inputs C1 to C6. Just the channels are offered here; the curves of the
        // table are added when FormulaListDlg prepares the dialog itself.
        for (QComboBox* box : {dialog->comboBox3, dialog->comboBox4, dialog->comboBox5,
                               dialog->comboBox6, dialog->comboBox7, dialog->comboBox8})
            box->addItems(kChannels);
        dialog->HideParams();
        dialog->lineEdit1->setText(QStringLiteral("New Formula"));
        // The dialog has to be on screen, because the tests tell a refused OK from an accepted one
        // by whether the window is still visible.
        dialog->show();
        return dialog;
    }

    // Runs a slot of the table dialog with the definition dialog answered by
    // the function (nothing done: rejected).
    void WithDefineDialog(const std::function<int(FormulaDefineDlg*)>& answer,
                          void (FormulaListDlg::*slot)())
    {
        // The handler stands in for running the inner dialog: its return value is what the slot
        // gets as the dialog's result. It refers to the caller's function by reference, which is
        // good only until this method returns.
        QuillTest::seam().dialogHandler = [&answer](QDialog* dialog) {
            auto* define = qobject_cast<FormulaDefineDlg*>(dialog);
            // A dialog of another class is turned down without calling the answer, so an answer
            // never gets a null pointer.
            return define ? answer(define) : int(QDialog::Rejected);
        };
        (m_list.get()->*slot)();
        // Taken out again at once, since the handler would otherwise outlive the function it
        // refers to.
        QuillTest::seam().dialogHandler = nullptr;
    }

    // A real mouse click, so the button's connection is tested along with the checks behind it.
    void ClickOk(FormulaDefineDlg* dialog) { QTest::mouseClick(dialog->pushButton1, Qt::LeftButton); }

private slots:
    void init()
    {
        m_dir = std::make_unique<QuillTest::WorkDir>();
        // The test's folder stands for the program's folder.
        SetCurveProgramFolder(m_dir->path());
        // Comes after the program folder is set and before the language is chosen on the
        // environment object.
        QuillTest::rebuildEnvironment();
        CWaveToolEnv::GetInstance()->m_language = 2;
        // The folder that goes with language 2. It must hold the algorithm file before the
        // computation is built, because the constructor reads the file.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("english")));
        // arg() replaces every %1 of the text, so one call completes all five section names. The
        // part after the prefix, such as Scale or Same1, is what a row stores as its algorithm
        // name.
        m_dir->write(QStringLiteral("english/CurveAlgorithm.set"),
                     QString::fromLatin1(kAlgorithms).arg(kOrg).toUtf8());
        m_compute = std::make_unique<CFormulaCompute>();
        // Stops here if the file was not found or not fully read; the later tests would otherwise
        // fail on indices with no hint of the cause.
        QCOMPARE(m_compute->m_algorithms.size(), 5);
        m_list = std::make_unique<FormulaListDlg>();
        // Set by hand, because this dialog is not opened through ParamDialog(), which passes on
        // the channels of a record.
        m_list->m_ChannelNames = kChannels;
        // Last, so that nothing noted during the set-up counts in a test that expects an exact
        // number of messages.
        QuillTest::seam().clear();
    }

    // Undoes init() backwards: the dialog goes before the computation it works on, and the folder
    // goes after the program folder no longer points to it. A test that has already reset
    // m_compute does no harm, as resetting an empty pointer does nothing.
    void cleanup()
    {
        QuillTest::seam().clear();
        m_list.reset();
        m_compute.reset();
        SetCurveProgramFolder(QString());
        m_dir.reset();
    }

    // ---- the formula definition dialog ----

    void defineDialogLayout()
    {
        const FormulaDefineDlg dialog;
        // Creation order is also Qt's default tab order, so building the widgets in another order
        // changes how the keyboard walks through the form.
        QCOMPARE(ChildNames(&dialog),
                 (QStringList{"groupBox2", "pushButton2", "groupBox3", "groupBox1", "pushButton1"}));
        QCOMPARE(ChildNames(dialog.groupBox2),
                 (QStringList{"lineEdit4", "lineEdit6", "lineEdit5", "lineEdit7", "textLabel7",
                              "textLabel8", "textLabel9", "textLabel10", "comboBox3", "comboBox4",
                              "comboBox5", "textLabel1", "textLabel2", "textLabel3", "textLabel4",
                              "textLabel5", "textLabel6", "comboBox6", "comboBox7", "comboBox8"}));
        QCOMPARE(ChildNames(dialog.groupBox3),
                 (QStringList{"checkBox2", "checkBox3", "checkBox4", "checkBox5", "checkBox6",
                              "checkBox7", "checkBox8", "checkBox1"}));
        QCOMPARE(ChildNames(dialog.groupBox1),
                 (QStringList{"textLabel12", "textLabel13", "comboBox2", "textLabel11",
                              "textLabel14", "comboBox1", "lineEdit1", "lineEdit2",
                              "textLabel1_2", "lineEdit3", "pushButton3", "textEdit1"}));
        // 100 pixels wider than the first form (542): its captions of 60 and
        // 70 pixels and its 90-pixel colour button cut their texts.
        const QList<std::pair<const QWidget*, QRect>> geometry{
            {dialog.groupBox1, {30, 10, 590, 210}},    {dialog.groupBox2, {30, 230, 590, 180}},
            {dialog.groupBox3, {30, 420, 590, 70}},    {dialog.pushButton1, {200, 500, 100, 40}},
            {dialog.pushButton2, {350, 500, 100, 40}}, {dialog.comboBox1, {180, 20, 390, 22}},
            {dialog.comboBox2, {180, 110, 170, 22}},   {dialog.lineEdit3, {180, 170, 110, 30}},
            {dialog.pushButton3, {20, 170, 130, 26}},  {dialog.textEdit1, {380, 70, 190, 130}},
            {dialog.textLabel1_2, {380, 50, 190, 20}}, {dialog.comboBox8, {390, 80, 190, 22}},
            {dialog.lineEdit6, {490, 110, 90, 22}},    {dialog.textLabel8, {240, 110, 30, 20}},
            {dialog.lineEdit7, {50, 140, 90, 22}},     {dialog.checkBox1, {30, 20, 86, 20}},
            {dialog.checkBox8, {450, 40, 86, 20}},     {dialog.textLabel11, {20, 20, 150, 20}}};
        // Positions count from the parent, not from the dialog. comboBox8 starts at 390 and is 190
        // wide, so it ends at 580, inside the 590 of groupBox2. The three groups end at 220, 410
        // and 490, and the buttons follow at 500.
        for (const auto& widget : geometry)
            QCOMPARE(widget.first->geometry(), widget.second);
        QCOMPARE(dialog.size(), QSize(642, 556));
        QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Curve Calculation Settings"));
        QCOMPARE(dialog.groupBox1->title(), QStringLiteral("Basic Infomation"));
        QCOMPARE(dialog.groupBox2->title(), QStringLiteral("Select Wave Parameters"));
        QCOMPARE(dialog.groupBox3->title(), QStringLiteral("Save Page"));
        QCOMPARE(dialog.textLabel1_2->text(), QStringLiteral("Additional Infomation"));
        QStringList labels;
        for (QLabel* label : dialog.ParamLabels())
            labels << label->text();
        // The form's own captions, in the order C1 to C6, K1 to K3, N1. They stay until
        // operationChanged() puts in the names of the chosen algorithm.
        QCOMPARE(labels, (QStringList{"Ia", "Ib", "Ic", "Ua", "Ub", "Uc", "Ic", "Ic", "Ic", "Ic"}));
        QStringList pages;
        for (QCheckBox* box : dialog.PageBoxes())
            pages << box->text() + (box->isChecked() ? "+" : "");
        // The plus sign marks a checked box: a new form saves to the first page and no other.
        QCOMPARE(pages, (QStringList{"Page1+", "Page2", "Page3", "Page4", "Page5", "Page6",
                                     "Page7", "Page8"}));
        QCOMPARE(dialog.pushButton1->text(), QStringLiteral("OK"));
        QVERIFY(dialog.pushButton1->font().bold());
        QVERIFY(dialog.pushButton2->font().bold());
        QVERIFY(!dialog.pushButton3->font().bold());
        QCOMPARE(dialog.textEdit1->frameShape(), QFrame::StyledPanel);
        // The form brings no calculation types of its own; whoever opens it fills the box, as
        // NewRowDialog() does here.
        QCOMPARE(dialog.comboBox1->count(), 0);
        QVERIFY(!dialog.comboBox1->isEditable());
        QVERIFY(!dialog.m_modifyMode);
    }

    void okWithoutCalculationType()
    {
        // The box still stands on its blank first entry, which is the case the warning is for.
        auto dialog = NewRowDialog();
        ClickOk(dialog.get());
        QCOMPARE(QuillTest::seam().messages.size(), 1);
        const QuillTest::ShownMessage& box = QuillTest::seam().messages.first();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QStringLiteral("Formula Settings Error"));
        QCOMPARE(box.text, QStringLiteral("Please Select a Calculation Type!"));
        QVERIFY(dialog->isVisible());
        // A dialog that was never finished also reports Rejected, so this line alone proves
        // little; the visible window before it shows that OK did not close the form.
        QCOMPARE(dialog->result(), int(QDialog::Rejected));

        // A type chosen and the name free: accepted.
        dialog->comboBox1->setCurrentIndex(1);
        ClickOk(dialog.get());
        // Still the one message from the first click, so the second click asked and told nothing.
        QCOMPARE(QuillTest::seam().messages.size(), 1);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(!dialog->isVisible());
    }

    // The table holds A and B in every row. A name counts as taken when it equals a row's name
    // exactly, except that a row being modified may keep its own.
    void nameCheck_data()
    {
        QTest::addColumn<bool>("modify");
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("new, taken") << false << "" << "B" << false;
        QTest::newRow("new, free") << false << "" << "New Formula" << true;
        // The comparison tells letter case apart, so "b" is free next to "B".
        QTest::newRow("new, letter case") << false << "" << "b" << true;
        // The name is not trimmed: "B " with its trailing blank differs from "B".
        QTest::newRow("new, blank") << false << "" << "B " << true;
        // An empty name is looked up like any other, and no row has it, so it passes.
        QTest::newRow("new, empty") << false << "" << "" << true;
        // The table does contain "A", yet it equals m_oldName, so the row does not collide with
        // itself.
        QTest::newRow("modify, unchanged") << true << "A" << "A" << true;
        QTest::newRow("modify, to another row") << true << "A" << "B" << false;
        QTest::newRow("modify, to a free name") << true << "A" << "C" << true;
    }

    void nameCheck()
    {
        QFETCH(bool, modify);
        QFETCH(QString, oldName);
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        // Must stand before the click, since OK looks the name up in the current computation's
        // table.
        Table() << Row("A") << Row("B");
        auto dialog = NewRowDialog();
        dialog->m_modifyMode = modify;
        dialog->m_oldName = oldName;
        // Some type has to be chosen, or the warning about the missing type would come first and
        // hide the result of the name check.
        dialog->comboBox1->setCurrentIndex(2);
        dialog->lineEdit1->setText(name);
        ClickOk(dialog.get());
        QCOMPARE(dialog->result(), int(accepted ? QDialog::Accepted : QDialog::Rejected));
        // A refusal tells the user exactly once, and an accepted name says nothing.
        QCOMPARE(QuillTest::seam().messages.size(), accepted ? 0 : 1);
        if (!accepted) {
            QCOMPARE(QuillTest::seam().lastText(), QStringLiteral("The Formula Name is Existed!"));
            QVERIFY(dialog->isVisible());
            // The refused name stays in the field, so the user can correct it instead of typing it
            // again.
            QCOMPARE(dialog->lineEdit1->text(), name);
        }
    }

    void inputsFollowTheAlgorithm()
    {
        auto dialog = NewRowDialog();
        const QString none = QStringLiteral("0000000000|0000000000");
        QCOMPARE(Shown(*dialog), none);
        // The user's choice in the box reaches operationChanged.
        dialog->comboBox1->setCurrentIndex(2);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user.
        // The test has to emit it to follow the path of a real choice.
        emit dialog->comboBox1->activated(2);
        QCOMPARE(Shown(*dialog), QStringLiteral("1111111111|1111111111"));
        QStringList labels;
        for (QLabel* label : dialog->ParamLabels())
            labels << label->text();
        QCOMPARE(labels, (QStringList{"c1", "c2", "c3", "c4", "c5", "c6", "k1", "k2", "k3", "n1"}));
        // Values are put into C3, C6 and K2, three inputs the next algorithm does not use, to see
        // whether hiding them loses anything.
        dialog->comboBox5->setCurrentIndex(2);
        dialog->comboBox8->setCurrentIndex(1);
        dialog->lineEdit6->setText(QStringLiteral("7.5"));

        // Scale It uses C1, C2, K1 and N1: the others are hidden, their
        // contents kept.
        dialog->operationChanged(1);
        // Read by position: C1 and C2 shown, C3 to C6 hidden, K1 shown, K2 and K3 hidden, N1
        // shown.
        QCOMPARE(Shown(*dialog), QStringLiteral("1100001001|1100001001"));
        QCOMPARE(dialog->textLabel1->text(), QStringLiteral("Input"));
        // textLabel10 belongs to N1, the last of the ten inputs, so this checks the far end of the
        // list as the line above checks its start.
        QCOMPARE(dialog->textLabel10->text(), QStringLiteral("Count"));
        dialog->operationChanged(2);
        QCOMPARE(Shown(*dialog), QStringLiteral("1111111111|1111111111"));
        QCOMPARE(dialog->comboBox5->currentIndex(), 2);
        QCOMPARE(dialog->comboBox8->currentIndex(), 1);
        QCOMPARE(dialog->lineEdit6->text(), QStringLiteral("7.5"));

        // Indices naming no algorithm change nothing; "Nothing" shows none;
        // 0 hides all twenty.
        dialog->operationChanged(6);
        // With five algorithms 5 is the highest valid index, so 6 is the first one past the end,
        // and -1 is what a box without a choice reports.
        dialog->operationChanged(-1);
        QCOMPARE(Shown(*dialog), QStringLiteral("1111111111|1111111111"));
        dialog->operationChanged(5);
        QCOMPARE(Shown(*dialog), none);
        // Everything is shown again first; without this the fields would already be hidden and
        // index 0 would prove nothing.
        dialog->operationChanged(2);
        dialog->operationChanged(0);
        QCOMPARE(Shown(*dialog), none);
    }

    // The algorithms' names for their inputs are longer than the 30-pixel
    // labels the form starts with ("Input channel", "Factor" of the scale
    // library): each label grows to its name and its field moves right of
    // it, no label or field covers another, and a name too long for its
    // pair is elided with the whole name in the tool tip.
    void inputLabelsAreReadWhole_data()
    {
        // Two names that fit beside a channel box and one that fits nowhere, so both the growing
        // and the eliding are reached.
        QTest::addColumn<QString>("name");
        QTest::newRow("input channel") << QStringLiteral("Input channel");
        QTest::newRow("factor") << QStringLiteral("Factor");
        QTest::newRow("too long for any pair")
            << QStringLiteral("Voltage of the line end opposite the recorder, phase to earth");
    }

    void inputLabelsAreReadWhole()
    {
        QFETCH(QString, name);
        // Index 1 in the list is entry 2 of the box, All Inputs. It is the one algorithm here that
        // uses all ten inputs, so every label is under test. The reference changes the loaded
        // algorithm itself, which is where the dialog takes the names from.
        CurveAlgorithm& algorithm = m_compute->m_algorithms[1];
        for (QString& label : algorithm.m_curveParamNames)
            label = name;
        for (QString& label : algorithm.m_realParamNames)
            label = name;
        algorithm.m_intParamNames[0] = name;
        auto dialog = NewRowDialog();
        // The layout is worked out in this call, from the names set above; changing them
        // afterwards would not move anything.
        dialog->operationChanged(2);
        QCOMPARE(Shown(*dialog), QStringLiteral("1111111111|1111111111"));

        const QList<QWidget*> fields = dialog->ParamFields();
        const QList<QLabel*> labels = dialog->ParamLabels();
        QList<QWidget*> all;
        for (int i = 0; i < fields.size(); ++i) {
            QLabel* label = labels.at(i);
            QWidget* field = fields.at(i);
            // right() is the last pixel inside the rectangle, x + width - 1, so a strict
            // comparison is enough to keep the label off the field.
            QVERIFY2(label->geometry().right() < field->x(), qPrintable(field->objectName()));
            QVERIFY(field->geometry().right() < dialog->groupBox2->width());
            // The label may take room from its field only down to 60 pixels, so that a value can
            // still be read and typed.
            QVERIFY(field->width() >= 60);
            // The tool tip carries the whole name in both cases, not just when the label had to
            // cut it.
            QCOMPARE(label->toolTip(), name);
            // The width is measured with the label's own font, so the expected case follows the
            // fonts of the machine instead of a fixed number.
            const int wanted = label->fontMetrics().horizontalAdvance(name);
            if (wanted <= label->width()) {
                QCOMPARE(label->text(), name);
            } else {
                QVERIFY(label->text() != name);
                // An elided text must itself fit, or it would be cut a second time by the edge of
                // the label.
                QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
            }
            // The channel boxes have room for any name under 200 pixels.
            if (i < 6 && wanted < 200)
                QCOMPARE(label->text(), name);
            all << label << field;
        }
        // Takes each pair once by starting j after i: ten labels and ten fields give 190 pairs.
        // Their rectangles can be compared directly because all of them are children of groupBox2.
        for (int i = 0; i < all.size(); ++i)
            for (int j = i + 1; j < all.size(); ++j)
                QVERIFY2(!all.at(i)->geometry().intersects(all.at(j)->geometry()),
                         qPrintable(all.at(i)->objectName() + " " + all.at(j)->objectName()));
    }

    void withoutCurrentComputationNothingHappens()
    {
        // Built while the computation still exists, as NewRowDialog() reads the algorithms from
        // it.
        auto dialog = NewRowDialog();
        // On the blank entry OK would normally warn. Silence after the click therefore shows that
        // the missing computation is noticed before the type is checked.
        dialog->comboBox1->setCurrentIndex(0);
        m_compute.reset();
        QVERIFY(!CFormulaCompute::current);
        ClickOk(dialog.get());
        dialog->operationChanged(0);
        dialog->operationChanged(1);
        QVERIFY(QuillTest::seam().messages.isEmpty());
        QVERIFY(dialog->isVisible());
        // One label is shown by hand, because the inputs were hidden from the start and index 0,
        // which otherwise hides everything, would leave no trace.
        dialog->textLabel1->show();
        dialog->operationChanged(0);
        QVERIFY(!dialog->textLabel1->isHidden());
        // The table dialog's slots do nothing either.
        m_list->addFormula();
        m_list->refreshTable();
        m_list->deleteAllFormula();
        m_list->executeFormula();
        m_list->saveFormulaList();
        // Three by three is the size the form starts with. A refresh that ran would have set six
        // columns.
        QCOMPARE(m_list->table1->rowCount(), 3);
        QCOMPARE(m_list->table1->columnCount(), 3);
        QVERIFY(QuillTest::seam().messages.isEmpty());
        // No inner dialog was opened and no file name was asked for, so the slots gave up before
        // talking to the user.
        QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());
        QVERIFY(QuillTest::seam().fileCaptions.isEmpty());
    }

    void colourChoice()
    {
        auto dialog = NewRowDialog();
        // The colour and the style sheet are set together, as in the dialog that addFormula()
        // opens. They are two separate records of the same choice, and the test checks that both
        // follow.
        dialog->m_color = QColor(192, 0, 0);
        dialog->lineEdit3->setStyleSheet(QStringLiteral("QLineEdit{background-color: rgb(192,0,0);}"));
        // One answer for two clicks: the first click uses it up, and the second finds the queue
        // empty, which counts as cancelled.
        QuillTest::seam().colorAnswers.enqueue(QColor(10, 20, 30));
        QTest::mouseClick(dialog->pushButton3, Qt::LeftButton);
        QCOMPARE(dialog->m_color, QColor(10, 20, 30));
        // The new sheet names the field by its object name, so the rule applies to this swatch
        // alone and not to every QLineEdit below it.
        QCOMPARE(dialog->lineEdit3->styleSheet(),
                 QStringLiteral("QLineEdit#lineEdit3 {background-color: rgb(10,20,30);}"));
        // The swatch shows it.
        const QImage image = dialog->lineEdit3->grab().toImage();
        // The outer four pixels are left out, so the frame drawn around the field cannot decide
        // the result.
        QVERIFY(QuillTest::CountRgb(image, image.rect().adjusted(4, 4, -4, -4), qRgb(10, 20, 30)) > 0);
        // Cancelled: nothing changes.
        QTest::mouseClick(dialog->pushButton3, Qt::LeftButton);
        QCOMPARE(dialog->m_color, QColor(10, 20, 30));
        QCOMPARE(dialog->lineEdit3->styleSheet(),
                 QStringLiteral("QLineEdit#lineEdit3 {background-color: rgb(10,20,30);}"));
    }

    void cancelRejects()
    {
        auto dialog = NewRowDialog();
        // With a type chosen and a free name OK would accept, so the rejection below can come only
        // from the Cancel button.
        dialog->comboBox1->setCurrentIndex(1);
        QTest::mouseClick(dialog->pushButton2, Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(!dialog->isVisible());
        QVERIFY(QuillTest::seam().messages.isEmpty());
    }

    // ---- the curve table dialog ----

    void tableDialogLayout()
    {
        const FormulaListDlg& dialog = *m_list;
        // 21 pixels wider than the first form's 909: the button column is
        // 100 wide to hold "Delete All".
        QCOMPARE(dialog.size(), QSize(930, 361));
        // The button column starts at 820 and is 100 wide, which leaves a margin of 10 at the
        // right edge.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Curve Calculation Table"));
        QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(dialog.isSizeGripEnabled());
        QCOMPARE(ChildNames(&dialog),
                 (QStringList{"pushButton3", "pushButton4", "pushButton5", "pushButton6",
                              "pushButton7", "pushButton8", "pushButton9", "pushButton11",
                              "pushButton10", "table1", "pushButton1", "pushButton2"}));
        // Wider buttons than the first form's 80 and 100 pixels, which cut
        // "Delete All", "Save to Model", "Set As Default" and "Calculation".
        const QList<std::tuple<const QPushButton*, QString, QRect>> buttons{
            {dialog.pushButton6, "Add", {820, 10, 100, 40}},
            {dialog.pushButton7, "Edit", {820, 50, 100, 40}},
            {dialog.pushButton8, "Delete", {820, 90, 100, 40}},
            {dialog.pushButton9, "Delete All", {820, 130, 100, 40}},
            {dialog.pushButton10, "Up", {820, 210, 100, 40}},
            {dialog.pushButton11, "Down", {820, 250, 100, 40}},
            {dialog.pushButton3, "Load Model", {10, 300, 140, 40}},
            {dialog.pushButton4, "Save to Model", {160, 300, 140, 40}},
            {dialog.pushButton5, "Set As Default", {310, 300, 140, 40}},
            {dialog.pushButton1, "Calculation", {560, 300, 130, 40}},
            {dialog.pushButton2, "Exit", {710, 300, 100, 40}}};
        // The left column of the form is the table from 10 to 810, so the buttons at 820 keep 10
        // pixels away from it. Deleting ends at 170 and moving starts at 210, which sets the two
        // groups apart.
        for (const auto& button : buttons) {
            QCOMPARE(std::get<0>(button)->text(), std::get<1>(button));
            QCOMPARE(std::get<0>(button)->geometry(), std::get<2>(button));
        }
        QVERIFY(dialog.pushButton1->font().bold());
        QVERIFY(!dialog.pushButton6->font().bold());
        QCOMPARE(dialog.table1->geometry(), QRect(10, 10, 800, 280));
        // The size before the first refreshTable(). Six columns appear only once the rows are
        // filled in.
        QCOMPARE(dialog.table1->rowCount(), 3);
        QCOMPARE(dialog.table1->columnCount(), 3);
        // The dialog and the calculation must agree on these texts, because a row stores the
        // chosen text itself and the harmonic order is found from it.
        QCOMPARE(dialog.m_ValueTypes, CurveValueTypes());
        QCOMPARE(dialog.m_ColumnTitles, (QStringList{"name", "unit", "calculation", "save page",
                                                     "color", "parameter type"}));
    }

    void tableShowsTheRows()
    {
        // Fills every column, while the second row has neither pages nor a valid colour, which
        // covers the empty cells.
        CurveFormula a = Row("A", "Scale", "Scale It");
        a.m_unit = QStringLiteral("kV");
        // The flags count from 0 and the pages shown count from 1: flags 0, 2 and 7 become
        // "1,3,8".
        a.m_savePages[0] = a.m_savePages[2] = a.m_savePages[7] = true;
        a.m_color = QColor(10, 20, 30);
        a.m_valueType = QStringLiteral("3-rd harmonic effective");
        CurveFormula b = Row("B");
        // A default QColor is invalid. Its cell must stay without a brush, as painting it would
        // show a colour the row does not have.
        b.m_color = QColor();
        Table() << a << b;
        // The rows were put straight into the list, so the widget knows nothing of them until this
        // call.
        m_list->refreshTable();
        QTableWidget* table = m_list->table1;
        QCOMPARE(table->columnCount(), 6);
        QCOMPARE(table->rowCount(), 2);
        QStringList titles;
        for (int c = 0; c < 6; ++c)
            titles << table->horizontalHeaderItem(c)->text();
        QCOMPARE(titles, m_list->m_ColumnTitles);
        QCOMPARE(table->columnWidth(4), 50);
        // The colour column cannot be dragged, while the name column can be resized by the user.
        QCOMPARE(table->horizontalHeader()->sectionResizeMode(4), QHeaderView::Fixed);
        QCOMPARE(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
        QCOMPARE(table->rowHeight(0), 22);
        QCOMPARE(table->rowHeight(1), 22);
        QCOMPARE(table->verticalHeaderItem(1)->text(), QStringLiteral("2"));
        QStringList cells;
        for (int c = 0; c < 6; ++c)
            cells << table->item(0, c)->text();
        // The third column shows the description, "Scale It", and not the stored algorithm name
        // "Scale". The colour cell has no text; its background is checked next.
        QCOMPARE(cells, (QStringList{"A", "kV", "Scale It", "1,3,8", "", "3-rd harmonic effective"}));
        QCOMPARE(table->item(0, 4)->background().color(), QColor(10, 20, 30));
        QCOMPARE(table->item(1, 3)->text(), QString());
        QCOMPARE(table->item(1, 4)->background().style(), Qt::NoBrush);

        // Shown, the value type column holds its longest text whole and the
        // columns fit the table without a scroll bar.
        m_list->show();
        // The column widths are checked on the exposed window, when the table has its real
        // viewport width.
        QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
        const int wanted = table->fontMetrics().horizontalAdvance(a.m_valueType);
        // Text that just equals the column width would still be cut by the margins of the cell,
        // hence the extra 6 pixels.
        QVERIFY2(table->columnWidth(5) > wanted + 6,
                 qPrintable(QString::number(table->columnWidth(5)) + " " + QString::number(wanted)));
        int total = 0;
        for (int c = 0; c < 6; ++c)
            total += table->columnWidth(c);
        // Compared with the viewport and not the whole widget, as the row numbers and the frame
        // also take room.
        QVERIFY(total <= table->viewport()->width());
    }

    void addInsertsBeforeTheCurrentRow_data()
    {
        QTest::addColumn<int>("currentRow");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("row 2 current") << 2 << QStringList{"A", "B", "N", "C"};
        QTest::newRow("row 0 current") << 0 << QStringList{"N", "A", "B", "C"};
        // Without a current row there is nothing to insert before, so the new row goes to the end.
        QTest::newRow("no current row") << -1 << QStringList{"A", "B", "C", "N"};
    }

    void addInsertsBeforeTheCurrentRow()
    {
        QFETCH(int, currentRow);
        QFETCH(QStringList, names);
        Table() << Row("A") << Row("B") << Row("C");
        m_list->refreshTable();
        // Qt clears the current cell when row and column are both -1.
        m_list->table1->setCurrentCell(currentRow, currentRow < 0 ? -1 : 0);
        QCOMPARE(m_list->table1->currentRow(), currentRow);
        QStringList offered;
        QString shown;
        WithDefineDialog(
            [&](FormulaDefineDlg* dialog) {
                // The contents are noted here and compared after the slot has returned: QCOMPARE
                // ends with a plain return on failure, which cannot stand in a function that
                // returns an int.
                offered = Items(dialog->comboBox3);
                shown = Shown(*dialog);
                dialog->comboBox1->setCurrentIndex(1);
                emit dialog->comboBox1->activated(1);
                dialog->lineEdit1->setText(QStringLiteral("N"));
                ClickOk(dialog);
                return dialog->result();
            },
            &FormulaListDlg::addFormula);
        // A new row is offered the channels and then every curve of the table, whatever its
        // position will be.
        QCOMPARE(offered, (kChannels + QStringList{"A", "B", "C"}));
        QCOMPARE(shown, QStringLiteral("0000000000|0000000000"));
        QCOMPARE(Names(Table()), names);
        QCOMPARE(m_list->table1->rowCount(), 4);
        // The widget is checked as well as the list, so a slot that forgot to refresh would fail
        // here.
        QCOMPARE(m_list->table1->item(names.indexOf("N"), 0)->text(), QStringLiteral("N"));
    }

    void addedRowTakesTheFields()
    {
        Table() << Row("A");
        QStringList state;
        WithDefineDialog(
            [&](FormulaDefineDlg* dialog) {
                // Taken before anything is typed, so these are the presets of a new row as
                // addFormula() sets them.
                state << Items(dialog->comboBox1).join('|') << dialog->lineEdit1->text()
                      << dialog->lineEdit2->text() << dialog->comboBox2->currentText()
                      << QString::number(dialog->comboBox2->count())
                      << dialog->lineEdit3->styleSheet() << dialog->m_color.name()
                      << dialog->lineEdit4->text() << dialog->lineEdit7->text()
                      << (dialog->m_modifyMode ? "modify" : "new") << dialog->m_oldName;
                dialog->comboBox1->setCurrentIndex(1);
                emit dialog->comboBox1->activated(1);
                dialog->lineEdit1->setText(QStringLiteral("S"));
                dialog->lineEdit2->setText(QStringLiteral("kV"));
                // Index 2 of the value types, counted from the instantaneous value at 0, so it is
                // the second harmonic.
                dialog->comboBox2->setCurrentIndex(2);
                dialog->comboBox3->setCurrentIndex(3); // the curve A
                dialog->comboBox4->setCurrentIndex(1);
                dialog->comboBox5->setCurrentIndex(2); // hidden: not taken
                dialog->lineEdit4->setText(QStringLiteral("2.5"));
                dialog->lineEdit5->setText(QStringLiteral("9")); // hidden, still read
                // Not a number, to see what an unreadable whole number becomes.
                dialog->lineEdit7->setText(QStringLiteral("x"));
                // Page 1 is preset, so it must be switched off for page 3 to be left alone in the
                // list.
                dialog->checkBox1->setChecked(false);
                dialog->checkBox3->setChecked(true);
                dialog->textEdit1->setPlainText(QStringLiteral("one\ntwo"));
                ClickOk(dialog);
                return dialog->result();
            },
            &FormulaListDlg::addFormula);
        // The first text starts with a bar because the blank entry comes before the algorithms.
        // The two entries named Same are both offered, not merged.
        QCOMPARE(state, (QStringList{"|Scale It|All Inputs|Same|Same|Nothing", "New Formula", "",
                                     "instantaneous value", "21",
                                     "QLineEdit{background-color: rgb(192,0,0);}", "#c00000",
                                     "0.0", "1", "new", ""}));
        QCOMPARE(Table().size(), 2);
        const CurveFormula& row = Table().at(1);
        QCOMPARE(row.m_curveName, QStringLiteral("S"));
        QCOMPARE(row.m_unit, QStringLiteral("kV"));
        QCOMPARE(row.m_algorithmName, QStringLiteral("Scale"));
        QCOMPARE(row.m_description, QStringLiteral("Scale It"));
        QCOMPARE(row.m_valueType, QStringLiteral("2-nd harmonic effective"));
        QCOMPARE(row.m_color, QColor(192, 0, 0));
        QCOMPARE(row.SavePageList(), QStringLiteral("3"));
        QCOMPARE(row.m_curveParams[0], QStringLiteral("A"));
        QCOMPARE(row.m_curveParams[1], QStringLiteral("Ib"));
        // A curve input the algorithm does not use is stored empty, even though its hidden box
        // held a choice.
        QCOMPARE(row.m_curveParams[2], QString());
        QCOMPARE(row.m_realParams[0], 2.5);
        // Unlike the curve inputs, a number is taken from its field although the field is hidden.
        QCOMPARE(row.m_realParams[1], 9.0);
        // The text "x" gives 0; the preset 1 is not brought back.
        QCOMPARE(row.m_intParams[0], 0);
        QCOMPARE(row.m_notes, QStringLiteral("one\ntwo"));
    }

    void equalDisplayNames()
    {
        // The first "Same" chosen: the row names the first.
        WithDefineDialog(
            [&](FormulaDefineDlg* dialog) {
                // Entry 3 is Same1 and entry 4 is Same2. Their display names are equal, so the
                // index is what tells them apart.
                dialog->comboBox1->setCurrentIndex(3);
                emit dialog->comboBox1->activated(3);
                dialog->lineEdit1->setText(QStringLiteral("F"));
                ClickOk(dialog);
                return dialog->result();
            },
            &FormulaListDlg::addFormula);
        QCOMPARE(Table().size(), 1);
        QCOMPARE(Table().first().m_algorithmName, QStringLiteral("Same1"));
        QCOMPARE(Table().first().m_description, QStringLiteral("Same"));

        // Editing presets the row's own entry: the first for Same1, the
        // second for Same2, and the last of the name for an unknown one.
        Table() << Row("G", "Same2", "Same") << Row("H", "Gone", "Same");
        m_list->refreshTable();
        QList<int> presets;
        QStringList shown;
        // Every row is accepted without a change, which shows whether merely opening and
        // confirming alters the algorithm.
        for (int r = 0; r < 3; ++r) {
            m_list->table1->setCurrentCell(r, 0);
            WithDefineDialog(
                [&](FormulaDefineDlg* dialog) {
                    presets << dialog->comboBox1->currentIndex();
                    shown << Shown(*dialog);
                    ClickOk(dialog);
                    return dialog->result();
                },
                &FormulaListDlg::modifyFormula);
        }
        QCOMPARE(presets, (QList<int>{3, 4, 4}));
        // The inputs give away which entry was really taken: Same1 has C1 alone, Same2 has C2
        // alone.
        QCOMPARE(shown, (QStringList{"1000000000|1000000000", "0100000000|0100000000",
                                     "0100000000|0100000000"}));
        QCOMPARE(Table().at(0).m_algorithmName, QStringLiteral("Same1"));
        QCOMPARE(Table().at(1).m_algorithmName, QStringLiteral("Same2"));
        // The unknown name "Gone" does not survive: the preset entry 4 was confirmed, so the row
        // now names Same2.
        QCOMPARE(Table().at(2).m_algorithmName, QStringLiteral("Same2"));
    }

    void unchangedEditKeepsTheRow()
    {
        CurveFormula a = Row("A", "All", "All Inputs");
        a.m_unit = QStringLiteral("V");
        a.m_valueType = QStringLiteral("3-rd harmonic effective");
        a.m_color = QColor(1, 2, 3);
        a.m_savePages[1] = a.m_savePages[4] = true;
        a.m_curveParams[0] = QStringLiteral("Ua");
        a.m_curveParams[1] = QStringLiteral("Ia");
        a.m_curveParams[2] = QStringLiteral("Z");
        // More digits than the field shows, so that the rounding caused by an edit becomes
        // visible.
        a.m_realParams[0] = 1.123456;
        a.m_realParams[2] = -2.0;
        a.m_intParams[0] = 12;
        a.m_notes = QStringLiteral("<b>x</b>\nsecond");
        CurveFormula b = Row("B", "Scale", "Scale It");
        b.m_curveParams[0] = QStringLiteral("A");
        b.m_curveParams[2] = QStringLiteral("Ia"); // not used by Scale
        // A value type missing from the list, which the box cannot select.
        b.m_valueType = QStringLiteral("another language's type");
        Table() << a << b << Row("C");
        m_list->refreshTable();

        QStringList offered;
        QStringList state;
        // Used for both edits. Each run adds ten entries to state, so the second dialog's values
        // start at index 10.
        const auto look = [&](FormulaDefineDlg* dialog) {
            offered << Items(dialog->comboBox8).join('|');
            state << dialog->lineEdit4->text() << dialog->lineEdit6->text()
                  << dialog->lineEdit7->text() << dialog->comboBox2->currentText()
                  << dialog->comboBox3->currentText() << dialog->comboBox5->currentText()
                  << dialog->lineEdit3->styleSheet() << dialog->textEdit1->toPlainText()
                  << (dialog->m_modifyMode ? "modify" : "new") << dialog->m_oldName;
            ClickOk(dialog);
            return dialog->result();
        };
        m_list->table1->setCurrentCell(0, 0);
        WithDefineDialog(look, &FormulaListDlg::modifyFormula);
        m_list->table1->setCurrentCell(1, 0);
        WithDefineDialog(look, &FormulaListDlg::modifyFormula);
        // A row being edited is offered only the curves above it: A stands first and gets the
        // channels alone, B gets A as well, and C is offered to neither. A row being added, by
        // contrast, is offered the whole table.
        QCOMPARE(offered, (QStringList{"Ia|Ib|Ua", "Ia|Ib|Ua|A"}));
        // Real numbers appear with five digits after the point: 1.123456 becomes 1.12346 and -2
        // becomes -2.00000.
        QCOMPARE(state.mid(0, 10),
                 (QStringList{"1.12346", "-2.00000", "12", "3-rd harmonic effective", "Ua", "Ia",
                              "QLineEdit{background-color: rgb(1,2,3);}", "<b>x</b>\nsecond",
                              "modify", "A"}));
        // "Z" is not offered: the first entry stands for it.
        QCOMPARE(state.at(5), QStringLiteral("Ia"));
        // Index 13 is the fourth entry of the second edit, the value type of row B. The unknown
        // text falls back to the first type.
        QCOMPARE(state.at(13), QStringLiteral("instantaneous value"));

        const CurveFormula& a2 = Table().at(0);
        // Confirming reads the number back from the field, so the sixth digit is gone for good
        // after one edit.
        QCOMPARE(a2.m_realParams[0], 1.12346);
        QCOMPARE(a2.m_realParams[2], -2.0);
        QCOMPARE(a2.m_intParams[0], 12);
        // The notes hold angle brackets and a line break, and both must come back: the text is
        // treated as plain text, not as markup.
        QCOMPARE(a2.m_notes, a.m_notes);
        QCOMPARE(a2.m_color, a.m_color);
        QCOMPARE(a2.SavePageList(), QStringLiteral("2,5"));
        QCOMPARE(a2.m_curveParams[2], QStringLiteral("Ia"));
        QCOMPARE(a2.m_valueType, a.m_valueType);
        QCOMPARE(a2.m_unit, a.m_unit);
        const CurveFormula& b2 = Table().at(1);
        QCOMPARE(b2.m_curveParams[0], QStringLiteral("A"));
        // Scale does not use C3, so the leftover "Ia" is cleared by the edit.
        QCOMPARE(b2.m_curveParams[2], QString());
        QCOMPARE(b2.m_valueType, QStringLiteral("instantaneous value"));
        QCOMPARE(m_list->table1->item(1, 5)->text(), QStringLiteral("instantaneous value"));

        // Cancelled: nothing changes; no current row: no dialog.
        m_list->table1->setCurrentCell(2, 0);
        WithDefineDialog(
            [](FormulaDefineDlg* dialog) {
                dialog->lineEdit1->setText(QStringLiteral("changed"));
                // The field was changed but the dialog refused; the slot must look at the result
                // before it copies anything.
                return int(QDialog::Rejected);
            },
            &FormulaListDlg::modifyFormula);
        QCOMPARE(Table().at(2).m_curveName, QStringLiteral("C"));
        m_list->table1->setCurrentCell(-1, -1);
        // The edits above are noted here too, so the list is emptied to make the next check speak
        // for one call.
        QuillTest::seam().dialogsSeen.clear();
        m_list->modifyFormula();
        QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());
    }

    void deleteSelectedRows()
    {
        Table() << Row("A") << Row("B") << Row("C") << Row("D") << Row("E");
        m_list->refreshTable();
        QTableWidget* table = m_list->table1;
        // Partly selected rows on purpose: three cells of row 1 here and the last two cells of row
        // 3 next. Any selected cell marks its whole row for deletion.
        table->setRangeSelected(QTableWidgetSelectionRange(1, 0, 1, 2), true);
        table->setRangeSelected(QTableWidgetSelectionRange(3, 4, 3, 5), true);
        // Answers the first question only. The clicks after it find no queued answer, and the
        // seam's reply then lets the deletion go ahead.
        QuillTest::seam().messageAnswers.enqueue(QMessageBox::No);
        QTest::mouseClick(m_list->pushButton8, Qt::LeftButton);
        QCOMPARE(Names(Table()), (QStringList{"A", "B", "C", "D", "E"}));
        QTest::mouseClick(m_list->pushButton8, Qt::LeftButton);
        // B and D were at 1 and 3. Once B is out, index 3 would be E, so removing by the old
        // numbers from the top would leave A, C and D. Getting A, C and E shows that the shift is
        // allowed for.
        QCOMPARE(Names(Table()), (QStringList{"A", "C", "E"}));
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(QuillTest::seam().messages.size(), 2);
        QCOMPARE(QuillTest::seam().messages.first().title, QStringLiteral("Delete Formulas Selected"));
        QCOMPARE(QuillTest::seam().lastText(),
                 QStringLiteral("The Selected Formulas in the Left Side Will be delete, Continue?"));
        // Nothing selected: nothing removed.
        table->clearSelection();
        QTest::mouseClick(m_list->pushButton8, Qt::LeftButton);
        QCOMPARE(Table().size(), 3);

        QuillTest::seam().messageAnswers.enqueue(QMessageBox::No);
        QTest::mouseClick(m_list->pushButton9, Qt::LeftButton);
        QCOMPARE(Table().size(), 3);
        QTest::mouseClick(m_list->pushButton9, Qt::LeftButton);
        QVERIFY(Table().isEmpty());
        QCOMPARE(table->rowCount(), 0);
        // An empty table keeps its six columns, unlike the form before its first refresh.
        QCOMPARE(table->columnCount(), 6);
        QCOMPARE(QuillTest::seam().messages.last().title, QStringLiteral("Delete All Formulas"));
        QCOMPARE(QuillTest::seam().lastText(),
                 QStringLiteral("All Formulas in the Left Side Will be delete, Continue?"));
    }

    // A move swaps the row with its neighbour, and the current row goes along with it, so repeated
    // clicks carry the same curve further. At the ends and without a current row nothing moves.
    void moveRows_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("selected");
        QTest::newRow("down 1") << false << 1 << QStringList{"A", "C", "B"} << 2;
        QTest::newRow("up 2") << true << 2 << QStringList{"A", "C", "B"} << 1;
        QTest::newRow("up 0") << true << 0 << QStringList{"A", "B", "C"} << 0;
        QTest::newRow("down last") << false << 2 << QStringList{"A", "B", "C"} << 2;
        QTest::newRow("up, none") << true << -1 << QStringList{"A", "B", "C"} << -1;
        QTest::newRow("down, none") << false << -1 << QStringList{"A", "B", "C"} << -1;
    }

    void moveRows()
    {
        QFETCH(bool, up);
        QFETCH(int, row);
        QFETCH(QStringList, names);
        QFETCH(int, selected);
        Table() << Row("A") << Row("B") << Row("C");
        m_list->refreshTable();
        m_list->table1->setCurrentCell(row, row < 0 ? -1 : 0);
        QTest::mouseClick(up ? m_list->pushButton10 : m_list->pushButton11, Qt::LeftButton);
        // For "down 1" B trades places with C, giving A, C, B with row 2 current.
        QCOMPARE(Names(Table()), names);
        QCOMPARE(m_list->table1->currentRow(), selected);
        // Compares the cells too, as the list and the widget are kept separately and both must
        // show the new order.
        for (int r = 0; r < 3; ++r)
            QCOMPARE(m_list->table1->item(r, 0)->text(), names.at(r));
    }

    // The extension is added unless the name already contains ".ccl" somewhere, in small letters.
    // So "X.CCL" gets a second one, while "a.ccl.bak" is kept as it is.
    void saveNames_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "x" << "x.ccl";
        QTest::newRow("capitals") << "X.CCL" << "X.CCL.ccl";
        QTest::newRow("inside") << "a.ccl.bak" << "a.ccl.bak";
        QTest::newRow("extension") << "t.ccl" << "t.ccl";
    }

    void saveNames()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        Table() << Row("A");
        QuillTest::seam().fileAnswers.enqueue(m_dir->filePath(chosen));
        QTest::mouseClick(m_list->pushButton4, Qt::LeftButton);
        QCOMPARE(QuillTest::seam().fileCaptions, QStringList{"Save File As"});
        QCOMPARE(QuillTest::seam().fileDirs, QStringList{"New File"});
        QCOMPARE(QuillTest::seam().fileFilters, QStringList{"Curve Calculation Table (*.ccl)"});
        // The algorithm file lies in a subfolder, and QDir::Files lists neither folders nor their
        // contents, so what is found here comes from the save.
        const QStringList files = QDir(m_dir->path()).entryList(QDir::Files);
        QVERIFY2(files.contains(written), qPrintable(files.join(',')));
        QVERIFY(QuillTest::seam().messages.isEmpty());
        CurveFormulaList read;
        // Reading the file back shows that it is a complete table under the adjusted name, not
        // merely a file that was created.
        QVERIFY(read.Load(m_dir->filePath(written)));
        QCOMPARE(Names(read), QStringList{"A"});
        // Cancelled: nothing written.
        QTest::mouseClick(m_list->pushButton4, Qt::LeftButton);
        // The queue is empty by now, so this click counts as cancelled and the folder must look as
        // before.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), files);
    }

    void saveFailuresAreTold()
    {
        Table() << Row("A");
        // The folder in this path does not exist. Saving must fail rather than create it, which
        // the last check of this part confirms.
        QuillTest::seam().fileAnswers.enqueue(m_dir->filePath("missing/t.ccl"));
        QTest::mouseClick(m_list->pushButton4, Qt::LeftButton);
        QCOMPARE(QuillTest::seam().messages.size(), 1);
        QCOMPARE(QuillTest::seam().messages.first().icon, QMessageBox::Warning);
        QCOMPARE(QuillTest::seam().messages.first().title, QStringLiteral("Warning"));
        QCOMPARE(QuillTest::seam().lastText(), QStringLiteral("Open Failed"));
        QVERIFY(!QFileInfo::exists(m_dir->filePath("missing")));

        // The default table in place of a folder: the folder stays.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("default.ccl")));
        QuillTest::seam().clear();
        QTest::mouseClick(m_list->pushButton5, Qt::LeftButton);
        // Two messages: first the question whether to replace the default table, then the warning
        // that the file could not be opened.
        QCOMPARE(QuillTest::seam().messages.size(), 2);
        QCOMPARE(QuillTest::seam().lastText(), QStringLiteral("Open Failed"));
        QVERIFY(QFileInfo(m_dir->filePath("default.ccl")).isDir());
    }

    void setAsDefault()
    {
        Table() << Row("A") << Row("B");
        // Known contents that are no table, so that an untouched file can be recognised byte by
        // byte after the refusal.
        m_dir->write(QStringLiteral("default.ccl"), "old");
        QuillTest::seam().messageAnswers.enqueue(QMessageBox::No);
        QTest::mouseClick(m_list->pushButton5, Qt::LeftButton);
        QFile file(m_dir->filePath("default.ccl"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("old"));
        // Closed before the next click writes to the same file.
        file.close();
        QCOMPARE(QuillTest::seam().messages.first().title, QStringLiteral("Set As Default"));
        QCOMPARE(QuillTest::seam().lastText(),
                 QStringLiteral("Model<default.ccl> will be replaced, Continue?"));
        QTest::mouseClick(m_list->pushButton5, Qt::LeftButton);
        QCOMPARE(QuillTest::seam().messages.size(), 2);
        // The next curve computation starts from it.
        m_compute.reset();
        // Its constructor loads default.ccl. Nothing is added to it here, so the two names below
        // can come only from the saved file.
        CFormulaCompute next;
        QCOMPARE(Names(next.m_formulas), (QStringList{"A", "B"}));
    }

    void loadTable()
    {
        CurveFormulaList file;
        file << Row("L1") << Row("L2");
        // A relative name, which ends up in the test's folder: further down the same file is
        // opened by its full path there.
        QVERIFY(file.Save(QStringLiteral("load.ccl")));
        Table() << Row("A");
        m_list->refreshTable();
        // Cancelled: nothing changes.
        QTest::mouseClick(m_list->pushButton3, Qt::LeftButton);
        QCOMPARE(Names(Table()), QStringList{"A"});
        QuillTest::seam().fileAnswers.enqueue(m_dir->filePath("load.ccl"));
        QTest::mouseClick(m_list->pushButton3, Qt::LeftButton);
        // Loading replaces the table; the old row A is gone and not placed in front of the loaded
        // ones.
        QCOMPARE(Names(Table()), (QStringList{"L1", "L2"}));
        QCOMPARE(m_list->table1->rowCount(), 2);
        // Both requests are noted, including the cancelled first one.
        QCOMPARE(QuillTest::seam().fileCaptions, (QStringList{"Open File", "Open File"}));
        // Choosing a file to open starts in the program's folder, whereas saving starts from a
        // suggested file name.
        QCOMPARE(QuillTest::seam().fileDirs.first(), m_dir->path());
        QCOMPARE(QuillTest::seam().fileFilters.first(), QStringLiteral("Curve Calculation Table (*.ccl)"));
    }

    void calculation()
    {
        // The row has no inputs set and its algorithm names nothing to run, so the run ends
        // without any outside library.
        Table() << Row("A", "Scale");
        QTest::mouseClick(m_list->pushButton1, Qt::LeftButton);
        QCOMPARE(QuillTest::seam().messages.size(), 1);
        QCOMPARE(QuillTest::seam().messages.first().icon, QMessageBox::Information);
        QCOMPARE(QuillTest::seam().messages.first().title, QStringLiteral("Formula Calculation"));
        QCOMPARE(QuillTest::seam().lastText(), QStringLiteral("Formula Calculation Finished"));
        // The path is asked from the class, as the trace goes to the program's folder, which is a
        // new one for every test.
        QFile trace(CurveFormulaList::TracePath());
        QVERIFY(trace.open(QIODevice::ReadOnly));
        // The row's algorithm has no command line: the row ends at once.
        QCOMPARE(trace.readAll(),
                 QByteArray("debug information...\n\nfound formula<Scale>\nunload library<>\n"));
        trace.close();

        // The trace file cannot be opened: told, with the file's path.
        QVERIFY(trace.remove());
        // A folder under the trace file's name makes opening it for writing fail. The file had to
        // be removed first, since both cannot share the name.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("ExcuteProcedureDebug.txt")));
        // Drops the message of the first run, so the count below is that of the failed one.
        QuillTest::seam().clear();
        QTest::mouseClick(m_list->pushButton1, Qt::LeftButton);
        QCOMPARE(QuillTest::seam().messages.size(), 1);
        QCOMPARE(QuillTest::seam().messages.first().icon, QMessageBox::Warning);
        QCOMPARE(QuillTest::seam().messages.first().title, QStringLiteral("Formula Calculation"));
        QCOMPARE(QuillTest::seam().lastText(),
                 QStringLiteral("Open Failed\n") + m_dir->filePath("ExcuteProcedureDebug.txt"));
    }

    void exitRejects()
    {
        // Shown first, because a dialog that never ran already reports Rejected; the window going
        // away is the real evidence of the click.
        m_list->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
        QTest::mouseClick(m_list->pushButton2, Qt::LeftButton);
        QCOMPARE(m_list->result(), int(QDialog::Rejected));
        QVERIFY(!m_list->isVisible());
    }

    // ---- the table dialog as the curve calculation fills it ----

    void dialogAndRunAgreeUnderATranslation()
    {
        // Every word is translated in the table dialog's context; the order
        // rule reads the same translated texts, so each entry gives its
        // position.
        BraceTranslator translator("FormulaListDlg");
        // Has to be in place before the texts are asked for and stay until the dialog is built, as
        // both take their words at that moment.
        QCoreApplication::installTranslator(&translator);
        const QStringList types = CurveValueTypes();
        QList<int> orders;
        // Asked while the translator is still installed: the order is found by comparing with
        // translated words, so the translated types would not be recognised later.
        for (const QString& type : types)
            orders << CurveHarmonicOrder(type);
        const FormulaListDlg dialog;
        // Removed before the checks, because the last of them needs the plain English texts to be
        // valid again.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(types.at(2), QStringLiteral("{2-nd} {harmonic effective}"));
        // From the fourth harmonic on, the number stands outside the translated part and just its
        // ending is translated, while "2-nd" is translated as one word.
        QCOMPARE(types.at(9), QStringLiteral("9{-th} {harmonic effective}"));
        QCOMPARE(dialog.m_ValueTypes, types);
        // The position in the list is the harmonic order: entry 0, the instantaneous value, gives
        // 0 and entry 9 gives 9.
        for (int i = 0; i < orders.size(); ++i)
            QCOMPARE(orders.at(i), i == 0 ? 0 : i);
        QCOMPARE(CurveHarmonicOrder(QStringLiteral("2-nd harmonic effective")), 2);
    }

    void paramDialogOffersTheChannels()
    {
        // A second computation beside the one of init(), whose table is empty. The single row
        // counted below therefore shows that the dialog works on this one.
        CFormulaCompute compute;
        CComtradeFile source;
        FillRecord(source, {"Ia", "Ub"});
        // The channels offered later come from this record and not from kChannels.
        compute.SetWaveList(source);
        CurveFormula row;
        row.m_curveName = QStringLiteral("A");
        compute.m_formulas.append(row);
        QStringList offered;
        // Starts at a value no table can have, so a dialog that never appeared is not taken for
        // one without rows.
        int rows = -1;
        QuillTest::seam().dialogHandler = [&](QDialog* dialog) {
            auto* list = qobject_cast<FormulaListDlg*>(dialog);
            if (list) {
                offered = list->m_ChannelNames;
                // Read while the dialog is being answered: the rows must already be in the widget
                // when it opens, without the user doing anything.
                rows = list->table1->rowCount();
            }
            return int(QDialog::Rejected);
        };
        // The answer was Rejected, for which ParamDialog() returns 0.
        QCOMPARE(compute.ParamDialog(), 0);
        QuillTest::seam().dialogHandler = nullptr;
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"FormulaListDlg"});
        QCOMPARE(offered, (QStringList{"Ia", "Ub"}));
        QCOMPARE(rows, 1);
    }

    // Each form shows the whole text of every button, label and group
    // title, in English and in Chinese.
    void everyFormShowsItsWholeTexts_data()
    {
        using Make = QuillTest::FormMaker;
        QTest::addColumn<Make>("make");
        // Passes a function that makes the form instead of a finished form, so VerifyWholeTexts()
        // decides when one is built. A form takes its texts when it is constructed, which matters
        // when the language changes.
        QTest::newRow("FormulaDefineDlg") << Make([] { return new FormulaDefineDlg; });
        QTest::newRow("FormulaListDlg") << Make([] { return new FormulaListDlg; });
    }

    void everyFormShowsItsWholeTexts()
    {
        QFETCH(QuillTest::FormMaker, make);
        QuillTest::VerifyWholeTexts(make);
    }
};

// The class is defined in this .cpp and uses Q_OBJECT, so the code moc generates for it is
// included below; without that the program would not link.
QUILL_TEST_MAIN(TestCurveDialogs)
#include "tst_curvedialogs.moc"
