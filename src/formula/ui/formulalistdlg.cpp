/*
 * Shows and edits the curve table of the current computation, the list m_formulas of
 * CFormulaCompute::current. The table widget is only a picture of that list: the handlers change
 * the list and then call refreshTable, so a row number in the widget can serve as an index into
 * the list. Adding and modifying run a FormulaDefineDlg, filled by PrepareDefineDialog and read
 * back by ReadDefineDialog. The current computation can be null, so the handlers test it before
 * they use it. Loading, saving and executing are done by the list itself, with the results
 * reported here.
 */
#include "formulalistdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <algorithm>

#include "cformulacompute.h"
#include "cuiseam.h"
#include "cwavetoolenv.h"
#include "formuladefinedlg.h"

namespace {

// Must match the place of the colour title in m_ColumnTitles, where the columns count from 0:
// name, unit, calculation, save page, colour, parameter type.
constexpr int kColorColumn = 4;
constexpr int kColorColumnWidth = 50;
constexpr int kRowHeight = 22;

// The parent owns the button and deletes it, so callers keep the pointer without having to free
// it.
QPushButton* MakeButton(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, y, w, h);
    return button;
}

void MakeBold(QPushButton* button)
{
    // font() gives a copy, so the changed font has to be set back; the button's family and size
    // stay as they were.
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
}

// The index of the last entry of the box equal to the text; 0 when none is.
int LastEntryEqualTo(const QComboBox* box, const QString& text)
{
    // The search does not stop at a match: for the entries Ia, Ib, Ia and the text Ia the result
    // is 2. As 0 is also the index of the first entry, a caller cannot tell a match there from no
    // match.
    int found = 0;
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i) == text)
            found = i;
    }
    return found;
}

// The swatch's style sheet for a colour, as the table dialog sets it.
QString SwatchStyle(const QColor& color)
{
    // Each arg call fills the lowest marker left, so the order red, green, blue matters:
    // QColor(192, 0, 0) gives rgb(192,0,0). An invalid colour gives black, its three parts being
    // 0.
    return QStringLiteral("QLineEdit{background-color: rgb(%1,%2,%3);}")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue());
}

} // namespace

// Builds the widgets at fixed places but does not fill the table; the rows appear with the first
// refreshTable.
FormulaListDlg::FormulaListDlg(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    setObjectName(QStringLiteral("FormulaListDlg"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setSizeGripEnabled(true);

    // Buttons as wide as their longest texts ("Set As Default", "Delete All",
    // "Calculation" in bold).
    pushButton3 = MakeButton(this, "pushButton3", 10, 300, 140, 40);
    pushButton4 = MakeButton(this, "pushButton4", 160, 300, 140, 40);
    pushButton5 = MakeButton(this, "pushButton5", 310, 300, 140, 40);
    pushButton6 = MakeButton(this, "pushButton6", 820, 10, 100, 40);
    pushButton7 = MakeButton(this, "pushButton7", 820, 50, 100, 40);
    pushButton8 = MakeButton(this, "pushButton8", 820, 90, 100, 40);
    pushButton9 = MakeButton(this, "pushButton9", 820, 130, 100, 40);
    pushButton11 = MakeButton(this, "pushButton11", 820, 250, 100, 40);
    pushButton10 = MakeButton(this, "pushButton10", 820, 210, 100, 40);
    // The size 3 by 3 is only a start; refreshTable sets the real numbers of columns and rows.
    table1 = new QTableWidget(3, 3, this);
    table1->setObjectName(QStringLiteral("table1"));
    table1->setGeometry(10, 10, 800, 280);
    pushButton1 = MakeButton(this, "pushButton1", 560, 300, 130, 40);
    pushButton2 = MakeButton(this, "pushButton2", 710, 300, 100, 40);
    MakeBold(pushButton1);
    MakeBold(pushButton2);

    // Has to come after the buttons are created, because it sets their texts.
    languageChange();
    // There is no layout to adapt the window, so the size is chosen to hold the fixed geometries
    // above: the right-hand buttons end at x = 920 and the lower ones at y = 340.
    resize(QSize(930, 361).expandedTo(minimumSizeHint()));

    connect(pushButton6, &QPushButton::clicked, this, &FormulaListDlg::addFormula);
    connect(pushButton7, &QPushButton::clicked, this, &FormulaListDlg::modifyFormula);
    connect(pushButton8, &QPushButton::clicked, this, &FormulaListDlg::deleteFormula);
    connect(pushButton9, &QPushButton::clicked, this, &FormulaListDlg::deleteAllFormula);
    connect(pushButton10, &QPushButton::clicked, this, &FormulaListDlg::moveUp);
    connect(pushButton11, &QPushButton::clicked, this, &FormulaListDlg::moveDown);
    connect(pushButton3, &QPushButton::clicked, this, &FormulaListDlg::loadFormulaList);
    connect(pushButton4, &QPushButton::clicked, this, &FormulaListDlg::saveFormulaList);
    connect(pushButton5, &QPushButton::clicked, this, &FormulaListDlg::setDefaultFormulaList);
    connect(pushButton1, &QPushButton::clicked, this, &FormulaListDlg::executeFormula);
    // Exit only closes the window. Changes to the rows were made directly in m_formulas and are
    // not undone by it.
    connect(pushButton2, &QPushButton::clicked, this, &FormulaListDlg::reject);

    // Filled here because PrepareDefineDialog offers these types and modifyFormula looks up a
    // row's type by its position among them.
    m_ValueTypes = CurveValueTypes();
    // The order of the titles fixes the columns, and refreshTable writes its cells by the same
    // numbers; moving a title means moving its cell and perhaps kColorColumn.
    m_ColumnTitles = QStringList{tr("name"),      tr("unit"),  tr("calculation"),
                                 tr("save page"), tr("color"), tr("parameter type")};
}

FormulaListDlg::~FormulaListDlg() = default;

// The ending is looked for anywhere in the name and with its case: "curves" becomes "curves.ccl",
// "curves.ccl" stays as it is, and "CURVES.CCL" becomes "CURVES.CCL.ccl".
QString FormulaListDlg::TableFileName(const QString& chosen)
{
    return chosen.contains(QLatin1String(".ccl")) ? chosen : chosen + QLatin1String(".ccl");
}

// Rewrites every cell from m_formulas, so a handler need not know which cells its change touched.
// Without a current computation the table keeps what it shows.
void FormulaListDlg::refreshTable()
{
    const CFormulaCompute* compute = CFormulaCompute::current;
    if (!compute)
        return;
    const CurveFormulaList& rows = compute->m_formulas;
    // The column count comes first, since header items and cells are taken only for columns that
    // exist.
    table1->setColumnCount(m_ColumnTitles.size());
    for (int column = 0; column < m_ColumnTitles.size(); ++column)
        table1->setHorizontalHeaderItem(column, new QTableWidgetItem(m_ColumnTitles.at(column)));
    table1->horizontalHeader()->setSectionResizeMode(kColorColumn, QHeaderView::Fixed);
    table1->setColumnWidth(kColorColumn, kColorColumnWidth);
    // The last column takes the table's free width: value types such as
    // "instantaneous value" or "3-rd harmonic effective" are read whole.
    table1->horizontalHeader()->setStretchLastSection(true);

    // Drops surplus rows after a deletion and makes room after an addition. Cells that remain get
    // new items below, and the table deletes the old ones.
    table1->setRowCount(rows.size());
    // The header's own minimum follows the font; the rows stay 22 px high.
    table1->verticalHeader()->setMinimumSectionSize(kRowHeight);
    table1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table1->verticalHeader()->setDefaultSectionSize(kRowHeight);
    for (int i = 0; i < rows.size(); ++i) {
        const CurveFormula& row = rows.at(i);
        // Rows are numbered from 1 for the user, while the list and the handlers count from 0.
        table1->setVerticalHeaderItem(i, new QTableWidgetItem(QString::number(i + 1)));
        table1->setRowHeight(i, kRowHeight);
        table1->setItem(i, 0, new QTableWidgetItem(row.m_curveName));
        table1->setItem(i, 1, new QTableWidgetItem(row.m_unit));
        table1->setItem(i, 2, new QTableWidgetItem(row.m_description));
        // The page list is passed through tr as a key, so a text with a translation is shown
        // translated and any other appears unchanged. tr wants UTF-8 characters, hence the
        // conversion; the temporary bytes live until the call has returned.
        table1->setItem(i, 3, new QTableWidgetItem(tr(row.SavePageList().toUtf8().constData())));
        auto* color = new QTableWidgetItem(QString());
        // A row without a valid colour keeps the table's normal background.
        if (row.m_color.isValid())
            color->setBackground(QBrush(row.m_color));
        table1->setItem(i, kColorColumn, color);
        table1->setItem(i, 5, new QTableWidgetItem(row.m_valueType));
    }
}

// Fills the boxes for both adding and modifying. The caller must have tested the current
// computation, which is used here without a test.
void FormulaListDlg::PrepareDefineDialog(FormulaDefineDlg& dialog, const QStringList& curveNames)
{
    const CFormulaCompute* compute = CFormulaCompute::current;
    // The blank entry stands for "nothing chosen" and moves the algorithms up by one: entry 1 is
    // algorithm 0. ReadDefineDialog, modifyFormula and the form's operationChanged count on this
    // shift.
    dialog.comboBox1->addItem(QString());
    for (const CurveAlgorithm& algorithm : compute->m_algorithms)
        dialog.comboBox1->addItem(algorithm.m_displayName);
    dialog.comboBox1->setCurrentIndex(0);
    dialog.comboBox2->addItems(m_ValueTypes);
    dialog.comboBox2->setCurrentIndex(0);
    // All six boxes offer the same inputs, the channels first and then the curves that the caller
    // allows.
    const QStringList inputs = m_ChannelNames + curveNames;
    for (QComboBox* box : {dialog.comboBox3, dialog.comboBox4, dialog.comboBox5, dialog.comboBox6,
                           dialog.comboBox7, dialog.comboBox8})
        box->addItems(inputs);
    // No algorithm is chosen yet, so no input applies; operationChanged shows the ones needed once
    // there is a choice.
    dialog.HideParams();
}

// Overwrites the row's fields with the form's content. Only the algorithm's name can keep its
// former value, when the blank entry is the chosen one.
void FormulaListDlg::ReadDefineDialog(const FormulaDefineDlg& dialog, CurveFormula& row) const
{
    row.m_curveName = dialog.lineEdit1->text();
    row.m_unit = dialog.lineEdit2->text();
    row.m_description = dialog.comboBox1->currentText();
    row.m_valueType = dialog.comboBox2->currentText();
    row.m_notes = dialog.textEdit1->toPlainText();
    // The algorithm at the chosen entry's position: display names may repeat.
    const CurveAlgorithmList& algorithms = CFormulaCompute::current->m_algorithms;
    const int chosen = dialog.comboBox1->currentIndex();
    // Entry 0 is the blank one, so entry 3 means algorithms.at(2). The upper bound guards against
    // a list that has become shorter than the box.
    if (chosen >= 1 && chosen <= algorithms.size())
        row.m_algorithmName = algorithms.at(chosen - 1).m_name;
    const QComboBox* channels[6] = {dialog.comboBox3, dialog.comboBox4, dialog.comboBox5,
                                    dialog.comboBox6, dialog.comboBox7, dialog.comboBox8};
    // An input the algorithm does not use is stored as empty, whatever its box still holds.
    // isHidden is needed here and not isVisible: the form has closed by now, so none of its
    // widgets is visible, but isHidden still tells which ones were hidden on purpose.
    for (int j = 0; j < 6; ++j)
        row.m_curveParams[j] = channels[j]->isHidden() ? QString() : channels[j]->currentText();
    // Text that is not a number gives 0 here and in the integer below. The conversion expects a
    // decimal point whatever the user's locale, in line with the texts that addFormula and
    // modifyFormula put in.
    row.m_realParams[0] = dialog.lineEdit4->text().toDouble();
    row.m_realParams[1] = dialog.lineEdit5->text().toDouble();
    row.m_realParams[2] = dialog.lineEdit6->text().toDouble();
    row.m_intParams[0] = dialog.lineEdit7->text().toInt(nullptr, 10);
    row.m_color = dialog.m_color;
    // Box 0 is page 1, so index 7 is page 8; m_savePages uses the same order.
    const QList<QCheckBox*> pages = dialog.PageBoxes();
    for (int page = 0; page < 8; ++page)
        row.m_savePages[page] = pages.at(page)->isChecked();
}

// Runs the form with default values and puts the accepted row into the list. All existing curves
// are offered as inputs.
void FormulaListDlg::addFormula()
{
    const CFormulaCompute* compute = CFormulaCompute::current;
    if (!compute)
        return;
    FormulaDefineDlg dialog(nullptr);
    dialog.m_modifyMode = false;
    dialog.m_oldName.clear();
    QStringList curveNames;
    for (const CurveFormula& row : compute->m_formulas)
        curveNames.append(row.m_curveName);
    PrepareDefineDialog(dialog, curveNames);
    dialog.lineEdit1->setText(tr("New Formula"));
    dialog.lineEdit2->clear();
    // Set together with the swatch below: m_color is what gets stored and the style sheet only
    // what is seen, so changing one alone would show a wrong colour.
    dialog.m_color = QColor(192, 0, 0);
    dialog.lineEdit3->setStyleSheet(SwatchStyle(dialog.m_color));
    dialog.lineEdit4->setText(QStringLiteral("0.0"));
    dialog.lineEdit5->setText(QStringLiteral("0.0"));
    dialog.lineEdit6->setText(QStringLiteral("0.0"));
    dialog.lineEdit7->setText(QStringLiteral("1"));
    // The current computation is tested again because other events are handled while the form is
    // open and it may be gone by then. For the same reason the list is fetched anew below.
    if (ExecDialog(&dialog) != QDialog::Accepted || !CFormulaCompute::current)
        return;

    CurveFormula row;
    ReadDefineDialog(dialog, row);
    CurveFormulaList& rows = CFormulaCompute::current->m_formulas;
    // The new row goes before the current one: with A, B, C and B current the result is A, new, B,
    // C. Without a current row it goes to the end.
    const int at = table1->currentRow();
    if (at >= 0 && at < rows.size())
        rows.insert(at, row);
    else
        rows.append(row);
    refreshTable();
}

void FormulaListDlg::modifyFormula()
{
    const CFormulaCompute* compute = CFormulaCompute::current;
    if (!compute)
        return;
    const int r = table1->currentRow();
    if (r < 0 || r >= compute->m_formulas.size())
        return;
    // Works on a copy, so cancelling the form leaves the list as it was.
    CurveFormula row = compute->m_formulas.at(r);

    FormulaDefineDlg dialog(nullptr);
    dialog.m_modifyMode = true;
    dialog.m_oldName = row.m_curveName;
    // The curves above the edited one can be its inputs.
    QStringList curveNames;
    // Stops at the first row with the edited row's name. Among A, B, C the form for C offers A and
    // B, and the form for A offers no curves.
    for (const CurveFormula& other : compute->m_formulas) {
        if (other.m_curveName == row.m_curveName)
            break;
        curveNames.append(other.m_curveName);
    }
    PrepareDefineDialog(dialog, curveNames);

    // Among algorithms of the same display name, the row's own.
    int k = 0;
    // Here k is an entry of the box, so k - 1 is the algorithm. If algorithms 0 and 1 share the
    // row's display name and the row uses the second, k becomes 1, then 2, and later namesakes no
    // longer change it. If none has the row's algorithm name, the last namesake is taken; without
    // a namesake k stays 0, the blank entry.
    const CurveAlgorithmList& algorithms = compute->m_algorithms;
    for (int i = 0; i < algorithms.size(); ++i) {
        if (algorithms.at(i).m_displayName != row.m_description)
            continue;
        if (k == 0 || algorithms.at(k - 1).m_name != row.m_algorithmName)
            k = i + 1;
    }
    dialog.comboBox1->setCurrentIndex(k);
    dialog.lineEdit1->setText(row.m_curveName);
    dialog.lineEdit2->setText(row.m_unit);
    // indexOf gives -1 for a type not in the list, which would leave the box without a choice; max
    // turns it into the first type.
    dialog.comboBox2->setCurrentIndex(std::max(0, m_ValueTypes.indexOf(row.m_valueType)));
    dialog.m_color = row.m_color;
    dialog.lineEdit3->setStyleSheet(SwatchStyle(row.m_color));
    // Plain text: notes that look like rich text stay as they were written.
    dialog.textEdit1->setPlainText(row.m_notes);
    QComboBox* channels[6] = {dialog.comboBox3, dialog.comboBox4, dialog.comboBox5,
                              dialog.comboBox6, dialog.comboBox7, dialog.comboBox8};
    // Works only after PrepareDefineDialog has filled the boxes. A parameter that is not among the
    // entries selects the first one.
    for (int j = 0; j < 6; ++j)
        channels[j]->setCurrentIndex(LastEntryEqualTo(channels[j], row.m_curveParams[j]));
    // Fixed notation with five decimals, so 0.5 appears as 0.50000 and small values never appear
    // with an exponent.
    dialog.lineEdit4->setText(QString::number(row.m_realParams[0], 'f', 5));
    dialog.lineEdit5->setText(QString::number(row.m_realParams[1], 'f', 5));
    dialog.lineEdit6->setText(QString::number(row.m_realParams[2], 'f', 5));
    dialog.lineEdit7->setText(QString::number(row.m_intParams[0]));
    const QList<QCheckBox*> pages = dialog.PageBoxes();
    for (int page = 0; page < 8; ++page)
        pages.at(page)->setChecked(row.m_savePages[page]);
    // Called after the boxes and fields are filled; it shows the inputs that PrepareDefineDialog
    // hid, as far as algorithm k uses them, and keeps their content.
    dialog.operationChanged(k);
    if (ExecDialog(&dialog) != QDialog::Accepted || !CFormulaCompute::current)
        return;

    CurveFormulaList& rows = CFormulaCompute::current->m_formulas;
    // The list may have become shorter while the form was open, so the index is checked again
    // before the row is written.
    if (r >= rows.size())
        return;
    ReadDefineDialog(dialog, row);
    rows[r] = row;
    refreshTable();
}

// Yes is the default button. Any other answer counts as a refusal, so the callers change nothing
// then.
bool FormulaListDlg::Confirm(const QString& title, const QString& text)
{
    return ShowMessage(nullptr, CUiSeam::Warning, title, text, CUiSeam::Yes | CUiSeam::No,
                       CUiSeam::Yes)
           == CUiSeam::Yes;
}

void FormulaListDlg::deleteFormula()
{
    CFormulaCompute* compute = CFormulaCompute::current;
    if (!compute
        || !Confirm(tr("Delete Formulas Selected"),
                    tr("The Selected Formulas in the Left Side Will be delete, Continue?")))
        return;
    QList<int> rows;
    // The selection lists cells, not rows: two fully selected rows of six columns give twelve
    // indexes. The test below keeps each row once, as removing a row twice would take its
    // neighbour too.
    const QModelIndexList cells = table1->selectionModel()->selectedIndexes();
    for (const QModelIndex& cell : cells) {
        if (!rows.contains(cell.row()))
            rows.append(cell.row());
    }
    // From the highest row down, so the lower positions stay valid.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : qAsConst(rows))
        compute->m_formulas.RemoveRow(row);
    refreshTable();
}

void FormulaListDlg::deleteAllFormula()
{
    CFormulaCompute* compute = CFormulaCompute::current;
    if (!compute
        || !Confirm(tr("Delete All Formulas"),
                    tr("All Formulas in the Left Side Will be delete, Continue?")))
        return;
    compute->m_formulas.clear();
    refreshTable();
}

void FormulaListDlg::moveUp()
{
    CFormulaCompute* compute = CFormulaCompute::current;
    if (!compute)
        return;
    const int r = table1->currentRow();
    // Covers both the top row, which cannot go higher, and -1, which means that no row is current.
    if (r <= 0 || r >= compute->m_formulas.size())
        return;
    compute->m_formulas.swapItemsAt(r, r - 1);
    refreshTable();
    // The selection follows the moved row, so pressing the button again moves the same row on. The
    // position matters beyond display, since modifyFormula offers only the curves above a row as
    // its inputs.
    table1->selectRow(r - 1);
}

void FormulaListDlg::moveDown()
{
    CFormulaCompute* compute = CFormulaCompute::current;
    if (!compute)
        return;
    const int r = table1->currentRow();
    // With three rows, row 2 is the last and 2 + 1 reaches the size, so nothing is swapped.
    if (r < 0 || r + 1 >= compute->m_formulas.size())
        return;
    compute->m_formulas.swapItemsAt(r, r + 1);
    refreshTable();
    table1->selectRow(r + 1);
}

void FormulaListDlg::loadFormulaList()
{
    if (!CFormulaCompute::current)
        return;
    const QString name = CUiSeam::instance()->openFileName(
        this, tr("Open File"), CWaveToolEnv::GetInstance()->GetCurrentPath(),
        tr("Curve Calculation Table") + QLatin1String(" (*.ccl)"));
    // An empty name means that the user cancelled. The computation is tested again because the
    // file dialog ran its own event loop in between.
    if (name.isEmpty() || !CFormulaCompute::current)
        return;
    CFormulaCompute::current->m_formulas.Load(name);
    // Shows whatever the list holds after the load, so the table and m_formulas agree in either
    // case.
    refreshTable();
}

void FormulaListDlg::saveFormulaList()
{
    if (!CFormulaCompute::current)
        return;
    const QString name = CUiSeam::instance()->saveFileName(
        this, tr("Save File As"), tr("New File"),
        tr("Curve Calculation Table") + QLatin1String(" (*.ccl)"));
    if (name.isEmpty())
        return;
    SaveTable(TableFileName(name));
}

void FormulaListDlg::setDefaultFormulaList()
{
    if (!CFormulaCompute::current)
        return;
    // In English the question reads "Model<default.ccl> will be replaced, Continue?"; the file
    // name stays outside the translated parts.
    const QString text = QStringLiteral("%1<default.ccl> %2")
                             .arg(tr("Model"), tr("will be replaced, Continue?"));
    if (!Confirm(tr("Set As Default"), text))
        return;
    SaveTable(QStringLiteral("default.ccl"));
}

// Shared by saving under a chosen name and saving as default. Success is silent; only a failed
// save shows a box.
void FormulaListDlg::SaveTable(const QString& fileName)
{
    const CFormulaCompute* compute = CFormulaCompute::current;
    if (compute && !compute->m_formulas.Save(fileName))
        ShowMessage(nullptr, CUiSeam::Warning, tr("Warning"), tr("Open Failed"));
}

// Runs the rows as they are in m_formulas, saved or not. On failure the message gives the trace
// path on a second line, so the user knows which file is concerned.
void FormulaListDlg::executeFormula()
{
    const CFormulaCompute* compute = CFormulaCompute::current;
    if (!compute)
        return;
    if (compute->m_formulas.Execute()) {
        ShowMessage(nullptr, CUiSeam::Information, tr("Formula Calculation"),
                    tr("Formula Calculation Finished"));
    } else {
        ShowMessage(nullptr, CUiSeam::Warning, tr("Formula Calculation"),
                    tr("Open Failed") + QLatin1Char('\n') + CurveFormulaList::TracePath());
    }
}

// Sets texts only and creates nothing, so it can be called again at any time after the buttons
// exist.
void FormulaListDlg::languageChange()
{
    setWindowTitle(tr("Curve Calculation Table"));
    pushButton6->setText(tr("Add"));
    pushButton7->setText(tr("Edit"));
    pushButton8->setText(tr("Delete"));
    pushButton9->setText(tr("Delete All"));
    pushButton10->setText(tr("Up"));
    pushButton11->setText(tr("Down"));
    pushButton3->setText(tr("Load Model"));
    pushButton4->setText(tr("Save to Model"));
    pushButton5->setText(tr("Set As Default"));
    pushButton1->setText(tr("Calculation"));
    pushButton2->setText(tr("Exit"));
}
