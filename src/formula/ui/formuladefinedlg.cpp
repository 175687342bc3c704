/*
 * Builds the dialog that describes one calculated curve and guards its OK button. The constructor
 * places the widgets at fixed positions, fills in the texts and connects the signals. Choosing a
 * calculation type runs operationChanged, which reads that algorithm's parameter names from
 * CFormulaCompute::current and shows just the inputs that have one. OK runs checkResult, and only
 * when it finds no objection does exitDialog lead to accept; Cancel closes without any check.
 * Inputs, labels, slots and parameter names are matched purely by index, so their orders must
 * change together.
 */
#include "formuladefinedlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>

#include "cformulacompute.h"
#include "cuiseam.h"

namespace {

// A child widget named name, at the fixed geometry.
template <class Widget>
Widget* Make(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    // The parent owns the widget and deletes it, so the pointers kept by the dialog are never
    // deleted by hand.
    auto* widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

// Where each input field of the second group starts and how wide it is when
// its label is short, and the x its pair must end before (the next pair of
// its row, or the group's edge); in the order of ParamFields.
struct ParamSlot
{
    int x;
    int width;
    int limit;
};
// The x and width values repeat the geometry given in the constructor, and each limit lies 10
// pixels before the next label of the row or the group's edge. The table is indexed by field
// number, so every entry of ParamFields needs one here.
const ParamSlot kParamSlots[] = {{50, 190, 350},  {50, 190, 350},  {50, 190, 350},
                                 {390, 190, 580}, {390, 190, 580}, {390, 190, 580},
                                 {50, 90, 230},   {270, 90, 450},  {490, 90, 580},
                                 {50, 90, 580}};
// A field never gets narrower than this to make room for its label.
constexpr int kLeastParamField = 60;

// The label as wide as the algorithm's name for it and its field right
// beside it, so a name such as "Input channel" is read whole; the field
// gives up width before it would reach the next pair, and a name that still
// does not fit is elided, whole in its tool tip.
void FitParamPair(QLabel* label, QWidget* field, const ParamSlot& slot, const QString& name)
{
    // The label's x is the one position this function never changes. Everything else is computed
    // from it and the slot, so repeated calls for different algorithms do not drift.
    const int x = label->x();
    const QFontMetrics metrics = label->fontMetrics();
    // With a label at x 20 and the slot {50, 190, 350}, a name 80 pixels wide puts the field at
    // 106 with its full width of 190, since it ends at 296.
    int fieldX = std::max(slot.x, x + metrics.horizontalAdvance(name) + 6);
    int width = slot.width;
    // A name 200 pixels wide puts that field at 226, and its width shrinks to 124 to end at 350.
    if (fieldX + width > slot.limit)
        width = std::max(kLeastParamField, slot.limit - fieldX);
    // Matters only when the least width was used: a name 300 pixels wide asks for x 326, the width
    // becomes 60, and the field is pulled back to 290. The label then gets 268 pixels and its text
    // is elided.
    fieldX = std::min(fieldX, slot.limit - width);
    field->setGeometry(fieldX, field->y(), width, field->height());
    const int labelWidth = fieldX - x - 2;
    label->setGeometry(x, label->y(), labelWidth, label->height());
    label->setText(metrics.elidedText(name, Qt::ElideRight, labelWidth));
    label->setToolTip(name);
}

void MakeBold(QPushButton* button)
{
    // Starts from the button's own font so that only the weight changes, not the family or size.
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
}

} // namespace

// The stay-on-top flag is added to whatever flags the caller passes, so it cannot be left out from
// outside.
FormulaDefineDlg::FormulaDefineDlg(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormulaDefineDlg"));

    // The captions of the first group are as wide as "Calculation Type" and
    // "Additional Infomation"; every group is 100 pixels wider than the first
    // form's 490 to give them room.
    groupBox2 = Make<QGroupBox>(this, "groupBox2", 30, 230, 590, 180);
    // Child positions count from the group box's corner, not the dialog's, so a group can be moved
    // without touching its contents. Creation order is also Qt's default tab order; reordering
    // these lines changes how the Tab key travels.
    lineEdit4 = Make<QLineEdit>(groupBox2, "lineEdit4", 50, 110, 90, 22);
    lineEdit6 = Make<QLineEdit>(groupBox2, "lineEdit6", 490, 110, 90, 22);
    lineEdit5 = Make<QLineEdit>(groupBox2, "lineEdit5", 270, 110, 90, 22);
    lineEdit7 = Make<QLineEdit>(groupBox2, "lineEdit7", 50, 140, 90, 22);
    textLabel7 = Make<QLabel>(groupBox2, "textLabel7", 20, 110, 30, 20);
    textLabel8 = Make<QLabel>(groupBox2, "textLabel8", 240, 110, 30, 20);
    textLabel9 = Make<QLabel>(groupBox2, "textLabel9", 460, 110, 30, 20);
    textLabel10 = Make<QLabel>(groupBox2, "textLabel10", 20, 140, 30, 20);
    comboBox3 = Make<QComboBox>(groupBox2, "comboBox3", 50, 20, 190, 22);
    comboBox4 = Make<QComboBox>(groupBox2, "comboBox4", 50, 50, 190, 22);
    comboBox5 = Make<QComboBox>(groupBox2, "comboBox5", 50, 80, 190, 22);
    textLabel1 = Make<QLabel>(groupBox2, "textLabel1", 20, 20, 30, 20);
    textLabel2 = Make<QLabel>(groupBox2, "textLabel2", 20, 50, 30, 20);
    textLabel3 = Make<QLabel>(groupBox2, "textLabel3", 20, 80, 30, 20);
    textLabel4 = Make<QLabel>(groupBox2, "textLabel4", 360, 20, 30, 20);
    textLabel5 = Make<QLabel>(groupBox2, "textLabel5", 360, 50, 30, 20);
    textLabel6 = Make<QLabel>(groupBox2, "textLabel6", 360, 80, 30, 20);
    comboBox6 = Make<QComboBox>(groupBox2, "comboBox6", 390, 20, 190, 22);
    comboBox7 = Make<QComboBox>(groupBox2, "comboBox7", 390, 50, 190, 22);
    comboBox8 = Make<QComboBox>(groupBox2, "comboBox8", 390, 80, 190, 22);
    pushButton2 = Make<QPushButton>(this, "pushButton2", 350, 500, 100, 40);
    groupBox3 = Make<QGroupBox>(this, "groupBox3", 30, 420, 590, 70);
    checkBox2 = Make<QCheckBox>(groupBox3, "checkBox2", 170, 20, 86, 20);
    checkBox3 = Make<QCheckBox>(groupBox3, "checkBox3", 310, 20, 86, 20);
    checkBox4 = Make<QCheckBox>(groupBox3, "checkBox4", 450, 20, 86, 20);
    checkBox5 = Make<QCheckBox>(groupBox3, "checkBox5", 30, 40, 86, 20);
    checkBox6 = Make<QCheckBox>(groupBox3, "checkBox6", 170, 40, 86, 20);
    checkBox7 = Make<QCheckBox>(groupBox3, "checkBox7", 310, 40, 86, 20);
    checkBox8 = Make<QCheckBox>(groupBox3, "checkBox8", 450, 40, 86, 20);
    // Created after the other page boxes although it is the first on screen; PageBoxes restores
    // the page order for code that works by index.
    checkBox1 = Make<QCheckBox>(groupBox3, "checkBox1", 30, 20, 86, 20);
    groupBox1 = Make<QGroupBox>(this, "groupBox1", 30, 10, 590, 210);
    textLabel12 = Make<QLabel>(groupBox1, "textLabel12", 20, 50, 150, 20);
    textLabel13 = Make<QLabel>(groupBox1, "textLabel13", 20, 80, 150, 20);
    comboBox2 = Make<QComboBox>(groupBox1, "comboBox2", 180, 110, 170, 22);
    textLabel11 = Make<QLabel>(groupBox1, "textLabel11", 20, 20, 150, 20);
    textLabel14 = Make<QLabel>(groupBox1, "textLabel14", 20, 110, 150, 20);
    comboBox1 = Make<QComboBox>(groupBox1, "comboBox1", 180, 20, 390, 22);
    lineEdit1 = Make<QLineEdit>(groupBox1, "lineEdit1", 180, 50, 170, 22);
    lineEdit2 = Make<QLineEdit>(groupBox1, "lineEdit2", 180, 80, 170, 22);
    textLabel1_2 = Make<QLabel>(groupBox1, "textLabel1_2", 380, 50, 190, 20);
    lineEdit3 = Make<QLineEdit>(groupBox1, "lineEdit3", 180, 170, 110, 30);
    pushButton3 = Make<QPushButton>(groupBox1, "pushButton3", 20, 170, 130, 26);
    textEdit1 = Make<QTextEdit>(groupBox1, "textEdit1", 380, 70, 190, 130);
    textEdit1->setFrameShape(QFrame::StyledPanel);
    textEdit1->setLineWidth(1);
    pushButton1 = Make<QPushButton>(this, "pushButton1", 200, 500, 100, 40);
    MakeBold(pushButton1);
    MakeBold(pushButton2);
    // A new dialog starts with the first page selected.
    checkBox1->setChecked(true);

    // Has to come after the last widget is made, since it sets texts through nearly all of the
    // pointers.
    languageChange();
    resize(QSize(642, 556).expandedTo(minimumSizeHint()));

    // Not connected to accept directly, so a refused entry leaves the dialog open with everything
    // the user typed.
    connect(pushButton1, &QPushButton::clicked, this, &FormulaDefineDlg::checkResult);
    connect(pushButton2, &QPushButton::clicked, this, &FormulaDefineDlg::reject);
    connect(pushButton3, &QPushButton::clicked, this, &FormulaDefineDlg::setColor);
    // activated is sent for a choice made by the user, not for setCurrentIndex. Code that selects
    // a type itself must call operationChanged to bring the inputs in line. QOverload picks the
    // int version where Qt offers more than one.
    connect(comboBox1, QOverload<int>::of(&QComboBox::activated), this,
            &FormulaDefineDlg::operationChanged);
    connect(this, &FormulaDefineDlg::exitDialog, this, &FormulaDefineDlg::accept);
}

FormulaDefineDlg::~FormulaDefineDlg() = default;

// The six combo boxes come first and the four line edits after them, the order in which
// operationChanged lines up curve, real and integer parameter names.
QList<QWidget*> FormulaDefineDlg::ParamFields() const
{
    return {comboBox3, comboBox4, comboBox5, comboBox6, comboBox7,
            comboBox8, lineEdit4, lineEdit5, lineEdit6, lineEdit7};
}

// Entry i is the caption of entry i in ParamFields; a new input needs an entry in both lists.
QList<QLabel*> FormulaDefineDlg::ParamLabels() const
{
    return {textLabel1, textLabel2, textLabel3, textLabel4, textLabel5,
            textLabel6, textLabel7, textLabel8, textLabel9, textLabel10};
}

// Index 0 is page 1. The order follows the page numbers, not the order of creation.
QList<QCheckBox*> FormulaDefineDlg::PageBoxes() const
{
    return {checkBox1, checkBox2, checkBox3, checkBox4,
            checkBox5, checkBox6, checkBox7, checkBox8};
}

// Hides fields and labels alike, so no caption is left standing without its input.
void FormulaDefineDlg::HideParams()
{
    for (QWidget* field : ParamFields())
        field->hide();
    for (QLabel* label : ParamLabels())
        label->hide();
}

void FormulaDefineDlg::setColor()
{
    const QColor chosen = CUiSeam::instance()->color(m_color, this, QString());
    // An invalid colour means that nothing was chosen; the stored colour and the sample field both
    // keep their state.
    if (!chosen.isValid())
        return;
    m_color = chosen;
    // The selector uses the object name given in the constructor, so renaming the widget there
    // would stop the sample from being coloured. Only red, green and blue are shown; the alpha
    // value is not.
    lineEdit3->setStyleSheet(QStringLiteral("QLineEdit#lineEdit3 {background-color: rgb(%1,%2,%3);}")
                                 .arg(m_color.red())
                                 .arg(m_color.green())
                                 .arg(m_color.blue()));
}

void FormulaDefineDlg::operationChanged(int nItem)
{
    const CFormulaCompute* compute = CFormulaCompute::current;
    if (!compute)
        return;
    // Entry 0 of the combo box stands for no algorithm and therefore has no parameters to show.
    if (nItem == 0) {
        HideParams();
        return;
    }
    // Algorithms begin at entry 1, so the entry number may equal the list's size: with 3
    // algorithms entries 1 to 3 are valid and entry 3 reads index 2. For other values the inputs
    // stay as they are.
    if (nItem < 0 || nItem > compute->m_algorithms.size())
        return;
    const CurveAlgorithm algorithm = compute->m_algorithms.at(nItem - 1);
    // Collected in the order of ParamFields: curve, real, then the first integer name. The loop
    // below reads one name for every field, so together they must give at least ten; an unused
    // parameter is an empty name, not a missing one.
    QStringList names;
    for (const QString& name : algorithm.m_curveParamNames)
        names.append(name);
    for (const QString& name : algorithm.m_realParamNames)
        names.append(name);
    names.append(algorithm.m_intParamNames[0]);
    const QList<QWidget*> fields = ParamFields();
    const QList<QLabel*> labels = ParamLabels();
    for (int i = 0; i < fields.size(); ++i) {
        if (names.at(i).isEmpty()) {
            fields.at(i)->hide();
            labels.at(i)->hide();
        } else {
            // The pair is fitted before it is shown, so it does not appear with the previous
            // algorithm's caption or width.
            FitParamPair(labels.at(i), fields.at(i), kParamSlots[i], names.at(i));
            fields.at(i)->show();
            labels.at(i)->show();
        }
    }
}

void FormulaDefineDlg::checkResult()
{
    const CFormulaCompute* compute = CFormulaCompute::current;
    // Without the current computation there are no names to compare with, so OK has no effect and
    // the dialog stays open.
    if (!compute)
        return;
    if (comboBox1->currentText().isEmpty()) {
        ShowMessage(nullptr, CUiSeam::Warning, tr("Formula Settings Error"),
                    tr("Please Select a Calculation Type!"));
        return;
    }
    const QString name = lineEdit1->text();
    // While a formula is being modified its own row is still in the list, so an unchanged name
    // would collide with itself. Keeping "P1" skips the search; renaming it to "P2" is refused if
    // another row has that name. The comparison is exact, including case and blanks.
    if (!m_modifyMode || name != m_oldName) {
        for (const CurveFormula& row : compute->m_formulas) {
            if (row.m_curveName == name) {
                ShowMessage(nullptr, CUiSeam::Warning, tr("Formula Settings Error"),
                            tr("The Formula Name is Existed!"));
                return;
            }
        }
    }
    // The constructor ties this signal to accept, so the dialog closes from here.
    emit exitDialog();
}

void FormulaDefineDlg::languageChange()
{
    // The English texts are also the keys for the translation lookup; changing one, even by a
    // letter, loses its translation until the translation files follow.
    setWindowTitle(tr("Curve Calculation Settings"));
    groupBox2->setTitle(tr("Select Wave Parameters"));
    // The input labels' first texts are placeholders, never translated: a
    // label always takes its algorithm's name before it is shown.
    for (QLabel* label : {textLabel7, textLabel8, textLabel9, textLabel10})
        label->setText(QStringLiteral("Ic"));
    const char* const names[] = {"Ia", "Ib", "Ic", "Ua", "Ub", "Uc"};
    const QList<QLabel*> labels = ParamLabels();
    // Covers only the six combo box labels, the first entries of ParamLabels; the four behind them
    // were set above.
    for (int i = 0; i < 6; ++i)
        labels.at(i)->setText(QLatin1String(names[i]));
    pushButton2->setText(tr("Cancel"));
    groupBox3->setTitle(tr("Save Page"));
    const QList<QCheckBox*> pages = PageBoxes();
    // The remainder makes the index run 1 to 7 and then 0: i = 1 writes "Page2" on checkBox2 and i
    // = 8 writes "Page1" on checkBox1. The number is added outside tr, so a single translation of
    // "Page" serves all eight boxes.
    for (int i = 1; i <= 8; ++i)
        pages.at(i % 8)->setText(tr("Page") + QString::number(i % 8 + 1));
    groupBox1->setTitle(tr("Basic Infomation"));
    textLabel12->setText(tr("Name"));
    textLabel13->setText(tr("Unit"));
    textLabel11->setText(tr("Calculation Type"));
    textLabel14->setText(tr("Parameter Type"));
    textLabel1_2->setText(tr("Additional Infomation"));
    pushButton3->setText(tr("Curve Color"));
    pushButton1->setText(tr("OK"));
}
