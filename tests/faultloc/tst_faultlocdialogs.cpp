// The fault-location dialogs: the parameter dialog as the fault-location
// computation fills and reads it, the result dialog and the distance graph;
// and the computation run through them: the recorder configuration the
// dialog's answers write, the located distance shown, the wait for the
// outside locator, and the locator's run on the line data typed in.

#include <QApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <cmath>
#include <limits>

#include "cfaultlocation.h"
#include "channelchoice.h"
#include "ckrtconfigfile.h"
#include "distancegraph.h"
#include "distancegraphgeometry.h"
#include "faultlocparamdlg.h"
#include "faultlocationfixture.h"
#include "faultlocdialogstest.h"
#include "faultlocresultdlg.h"
#include "formtexts.h"
#include "lineendlocation.h"
#include "quilltest.h"
#include "tstranslator.h"

namespace {

// NaN stands in the data tables for a distance the computation could not give. It compares unequal
// even to itself, so resultText checks it with std::isnan instead of comparing it with the
// expected value.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// Infinity is used with both signs in graphGeometry_data, because the geometry has to refuse marks
// for a distance of -inf as well as for +inf.
const double kInf = std::numeric_limits<double>::infinity();

// Built from the code point U+03BC, the Greek small letter mu. The separate micro sign U+00B5
// looks the same but compares unequal, so spelling the unit from a keyboard character could break
// the comparisons in chineseTranslation and texts.
QString micro()
{
    return QString(QChar(0x03BC)) + QLatin1Char('F');
}

// The order is Ia, Ib, Ic, Ua, Ub, Uc, and tests index the list by position: 0 and 3 are the two
// combos that move others, 1, 2, 4 and 5 the ones that follow. Reordering it would silently change
// what okRefusedWhileUcUnchosen, companionsMoveNothing and connections test.
QList<QComboBox*> localCombos(const FaultLocParamDlg& d)
{
    return {d.comboBox1, d.comboBox2, d.comboBox3, d.comboBox4, d.comboBox5, d.comboBox6};
}

// Same phase order as localCombos, so position k names the same quantity on both sides.
QList<QComboBox*> oppositeCombos(const FaultLocParamDlg& d)
{
    return {d.comboBox1_2, d.comboBox2_2, d.comboBox3_2,
            d.comboBox4_2, d.comboBox5_2, d.comboBox6_2};
}

// Fills the dialog as the fault-location computation does before it runs it:
// the placeholder and the channel names into the twelve combos and the six
// lists, the opposite side disabled, Ia and Ua chosen, the fixed texts of the
// edits and the ten fault types.
void fillAsCaller(FaultLocParamDlg& d, int channels, int ia = 0, int ua = 0)
{
    // The combos and the channel lists get the same names in the same order, so an index means the
    // same channel in all of them. The opposite combos are filled like the local ones and only
    // disabled afterwards.
    QList<QComboBox*> combos = localCombos(d) + oppositeCombos(d);
    QList<QStringList*> lists = {&d.channelListIa, &d.channelListIb, &d.channelListIc,
                                 &d.channelListUa, &d.channelListUb, &d.channelListUc};
    for (QComboBox* combo : combos)
        combo->clear();
    for (QStringList* list : lists)
        list->clear();
    QStringList names{ChannelChoice::placeholder()};
    for (int k = 1; k <= channels; ++k)
        names << QStringLiteral("ch%1").arg(k);
    // Adding the first item to an empty combo makes that item current, so slots connected to the
    // index change run already during this loop. Tests that count slot calls with SpyDlg therefore
    // clear the recorded calls after the fill.
    for (const QString& name : names) {
        for (QComboBox* combo : combos)
            combo->addItem(name);
        for (QStringList* list : lists)
            *list << name;
    }
    for (QComboBox* combo : oppositeCombos(d))
        combo->setEnabled(false);
    d.checkBox2_2->setEnabled(false);
    // Chosen only after the combos are full, because choosing Ia or Ua lets the dialog move the
    // companions: with 6 channels and ia 1, Ib goes to 2 and Ic to 3. With the default 0 the combo
    // already stands there, so nothing changes and no slot runs.
    d.comboBox1->setCurrentIndex(ia);
    d.comboBox4->setCurrentIndex(ua);
    // The two angle edits start at 78.00; checkBoxesEnableRows relies on this text to see that
    // switching a row on and off leaves it alone.
    d.lineEdit1->setText(QStringLiteral("78.00"));
    d.lineEdit1_2->setText(QStringLiteral("78.00"));
    // A length or reactance of 0.00 is refused by the dialog's OK check, so a test that clicks OK
    // and expects it to close has to call fillLine after this function.
    for (QLineEdit* edit : {d.lineEdit4, d.lineEdit5, d.lineEdit6, d.lineEdit7, d.lineEdit8,
                            d.lineEdit9, d.lineEdit10})
        edit->setText(QStringLiteral("0.00"));
    d.comboBox25->clear();
    // Codes run from 1 to 10 while combo indexes run from 0, so fault type k is item k - 1; index
    // 0, set below, is type 1.
    for (int code = 1; code <= 10; ++code)
        d.comboBox25->addItem(QStringLiteral("fault type %1").arg(code));
    d.comboBox25->setCurrentIndex(0);
}

// Line constants of a 35 km line a user would type: compensation factor
// 0.6, X1 14, R1 2.5, X0 45, R0 8.
void fillLine(FaultLocParamDlg& d)
{
    d.lineEdit5->setText(QStringLiteral("0.6"));
    d.lineEdit6->setText(QStringLiteral("35"));
    // In each pair the reactance comes before the resistance: 7 is X1 and 8 is R1, 9 is X0 and 10
    // is R0. Swapped values would still pass the dialog's check, as all of them are positive, so a
    // mix-up here would go unnoticed.
    d.lineEdit7->setText(QStringLiteral("14"));
    d.lineEdit8->setText(QStringLiteral("2.5"));
    d.lineEdit9->setText(QStringLiteral("45"));
    d.lineEdit10->setText(QStringLiteral("8"));
}

// Copies the indexes out as plain numbers, so a snapshot taken before a change stays as it was.
// companionsMoveNothing depends on that, and one QCOMPARE can then check the whole row of combos.
QList<int> currentIndexes(const QList<QComboBox*>& combos)
{
    QList<int> indexes;
    for (QComboBox* combo : combos)
        indexes << combo->currentIndex();
    return indexes;
}

// Counts every call of the dialog's slots after construction.
class SpyDlg : public FaultLocParamDlg
{
public:
    // Entries stand in the order of the calls, with the argument after a colon, so one list
    // comparison checks which slot ran, how often, in what order and with which value.
    QStringList calls;
    // None of the overrides calls the base class. A click on OK or Cancel therefore leaves the
    // dialog open, and choosing Ia moves no companion, so each combo a test sets gives exactly one
    // entry. Calls made by the base constructor do not land here, since virtual calls there reach
    // the base versions.
    void CurrShift2() override { calls << QStringLiteral("CurrShift2"); }
    void LineChanged(QString line) override { calls << QStringLiteral("LineChanged:") + line; }
    void channelIaChanged(int n) override { calls << QStringLiteral("Ia:%1").arg(n); }
    void channelIbChanged(int n) override { calls << QStringLiteral("Ib:%1").arg(n); }
    void channelIcChanged(int n) override { calls << QStringLiteral("Ic:%1").arg(n); }
    void channelUaChanged(int n) override { calls << QStringLiteral("Ua:%1").arg(n); }
    void channelUbChanged(int n) override { calls << QStringLiteral("Ub:%1").arg(n); }
    void channelUcChanged(int n) override { calls << QStringLiteral("Uc:%1").arg(n); }
    void accept() override { calls << QStringLiteral("accept"); }
    void reject() override { calls << QStringLiteral("reject"); }
    void MonoDualChanged() override { calls << QStringLiteral("MonoDualChanged"); }
    // This slot, MonoDualChanged and languageChange are protected in the dialog. languageChange is
    // not overridden but made public by the using declaration below, so a test calling it runs the
    // dialog's real code and records the slots that code triggers.
    void CurrShift1() override { calls << QStringLiteral("CurrShift1"); }
    using FaultLocParamDlg::languageChange;
};

// True when the widget is fixed to the width: minimum = maximum.
bool fixedWidth(const QWidget* w, int width)
{
    // A widget cannot be sized outside its minimum and maximum, so when both are equal a layout
    // can neither stretch nor squeeze it.
    return w->minimumWidth() == width && w->maximumWidth() == width;
}

// Fixed at `width`, or wider where its text needs more.
bool fixedWidthFittingText(const QWidget* w, int width)
{
    // With a width of 20 and a text that asks for 28 pixels, both limits must be 28; with a text
    // that asks for 15 they must stay 20. The expected value thus follows the font of the machine
    // the test runs on.
    return w->minimumWidth() == w->maximumWidth()
        && w->minimumWidth() == qMax(width, w->sizeHint().width());
}

// At least `size`, and at least what the layout inside needs.
bool minimumFitsLayout(const QWidget* w, const QSize& size)
{
    // expandedTo takes the larger value of each dimension on its own: a wanted 240 x 280 and a
    // layout hint of 260 x 250 give 260 x 280. The comparison is exact, so a minimum that is too
    // large fails as well.
    return w->minimumSize() == size.expandedTo(w->minimumSizeHint());
}

bool isRed(QRgb c)
{
    // The bounds leave room for slight colour differences from drawing. White fails in spite of
    // its full red, because its green and blue are 255 as well.
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}

bool isBlue(QRgb c)
{
    // Same bounds as isRed with the channels exchanged; black, white and grey fail both tests.
    return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60;
}

// Visits each pixel of the image, so graphPixels can prove that no red is drawn anywhere rather
// than only at a few chosen points. An empty image gives 0, which is why the caller checks the
// image size first.
int countPixels(const QImage& image, bool (*test)(QRgb))
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}


using namespace FaultLocationFixture;

// The fault-location dialog seen through the seam: filled by a callback,
// then accepted (or rejected).
struct DialogAnswer
{
    // Decides the code handed back to the caller; the dialog's own OK or Cancel button is not
    // pressed for it.
    bool accept = true;
    // Left empty, the dialog is answered exactly as it opened, which is how
    // untouchedDialogWithoutConfigurationWritesNone tests an OK without any input.
    std::function<void(FaultLocParamDlg*)> fill;
    // Counts parameter dialogs alone, so a test can tell that the dialog really ran from the mere
    // absence of a failure.
    int runs = 0;
};

// The handler keeps the pointer and not a copy. A test may therefore exchange fill between two
// runs, as oldConfigurationIsBackedUpOnce does, and read runs afterwards; in return the answer
// must outlive each dialog it serves.
void AnswerParamDialog(DialogAnswer* answer)
{
    seam().dialogHandler = [answer](QDialog* d) {
        auto* dialog = qobject_cast<FaultLocParamDlg*>(d);
        // Some other dialog arriving here is rejected and not counted, so a wrong dialog shows up
        // as a missing run.
        if (!dialog)
            return int(QDialog::Rejected);
        ++answer->runs;
        if (answer->fill)
            answer->fill(dialog);
        // The code is returned directly and the dialog's accept() does not run, so its checks of
        // channels and line data are passed over. That lets tests hand the computation texts such
        // as a length of "abc" or "0", which a click on OK would refuse.
        return int(answer->accept ? QDialog::Accepted : QDialog::Rejected);
    };
}

// The constants of the fixtures' line (kLine: R1 2.5, X1 30, R0 7.5, X0 90
// ohm, 100 km) typed into the dialog.
void FillFixtureLine(FaultLocParamDlg* d)
{
    // The edit numbers do not follow the order R1, X1, R0, X0 used here. The compensation factor
    // in lineEdit5 stays as the dialog opened it.
    d->lineEdit8->setText(QStringLiteral("2.5"));
    d->lineEdit7->setText(QStringLiteral("30"));
    d->lineEdit10->setText(QStringLiteral("7.5"));
    d->lineEdit9->setText(QStringLiteral("90"));
    d->lineEdit6->setText(QStringLiteral("100"));
}

// The computation on the record, its parameter dialog answered with the
// fixtures' line: true when the dialog ended with OK and wrote the
// recorder configuration.
bool AnswerFixtureLine(CFaultLocation& f, CComtradeFile& source)
{
    ParamGroupList list;
    f.SetParam(&list);
    // The record has to be set before ParamDialog, which fills the channel selectors from it and
    // writes the configuration file beside it.
    f.SetWaveList(source);
    DialogAnswer answer;
    answer.fill = FillFixtureLine;
    AnswerParamDialog(&answer);
    return f.ParamDialog() == 0;
}

struct ResultSeen
{
    // Stays 0 when the computation ended without showing a result, for example after a cancelled
    // wait or with an unreadable result file; the other members then keep their starting values.
    int runs = 0;
    // The text is taken even when the label is hidden, so it has to be read together with
    // labelShown.
    QString label;
    double distance = 0.0;
    double length = 0.0;
    // Empty when the remark label is hidden, whatever text the hidden label holds.
    QString remark;
    bool labelShown = false;
    bool graphShown = false;
};

// Copies what a test wants to know out of the dialog while it exists, since the dialog may be gone
// once ShowResult returns. The handler writes through the pointer, so the target must live until
// the last run.
void AnswerResultDialog(ResultSeen* seen)
{
    seam().dialogHandler = [seen](QDialog* d) {
        if (auto* dialog = qobject_cast<FaultLocResultDlg*>(d)) {
            ++seen->runs;
            seen->label = dialog->textLabel2->text();
            seen->distance = dialog->m_distance;
            seen->length = dialog->m_totalLength;
            // isHidden() tells the label's own state. isVisible() is also false for a child of a
            // window that is not shown, so it would report a remark as missing when only the
            // dialog itself is not on the screen.
            seen->remark = dialog->textLabel4->isHidden() ? QString() : dialog->textLabel4->text();
            seen->labelShown = !dialog->textLabel2->isHidden();
            seen->graphShown = !dialog->distanceGraph1->isHidden();
        }
        // Other dialogs are accepted too but leave runs unchanged, so tests check the count as
        // well as the values.
        return int(QDialog::Accepted);
    };
}

} // namespace

// Qt Test runs the private slots one after another. A slot named like a test with _data added
// fills the table for that test, which then runs once per row, with init() before and cleanup()
// after each row.
class TestFaultLocDialogs : public QObject
{
    Q_OBJECT

    // The fault-location dialogs as windows, answered through the seam.
    QuillTest::WidgetFaultLocationDialogsScope m_faultLocationDialogs;

private slots:
    void init()
    {
        // Messages recorded by an earlier test or row would otherwise spoil the exact counts the
        // tests compare with, such as one message after a refused OK.
        QuillTest::seam().clear();
        qunsetenv("QUILL_LOCATOR_MODE");
        qunsetenv("QUILL_LOCATOR_VALUE");
    }
    void cleanup()
    {
        // The locator program is set on the class and not on one object, so the choice would
        // outlive the test that made it.
        CFaultLocation::SetLocatorProgram(QString());
        // The installed handler holds pointers to local variables of the test, which have ended by
        // the time cleanup() runs.
        QuillTest::seam().dialogHandler = nullptr;
    }

    // --- The parameter dialog -------------------------------------------

    void preselection_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<bool>("voltage"); // choose in comboBox4 instead of comboBox1
        QTest::addColumn<int>("from");     // current item before the choice
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("second");   // expected Ib (Ub)
        QTest::addColumn<int>("third");    // expected Ic (Uc)

        // Companions start on the placeholder (0). A list holds the
        // placeholder and every channel: n channels give n + 1 entries, the
        // last channel is item n.
        QTest::newRow("3 channels, Ia last: nothing") << 3 << false << 0 << 3 << 0 << 0;
        // Three channels are too few for the preselection: the companions stay on the placeholder
        // whichever channel is chosen.
        QTest::newRow("3 channels, Ia first: nothing") << 3 << false << 0 << 1 << 0 << 0;
        QTest::newRow("3 channels, Ua last: nothing") << 3 << true << 0 << 3 << 0 << 0;
        // From here on the companions follow by one and by two, but not past the last channel n:
        // second = min(chosen + 1, n), third = min(chosen + 2, n). With n = 4, a choice of 1 gives
        // 2 and 3, and a choice of 3 gives 4 and min(5, 4) = 4.
        QTest::newRow("4 channels, Ia first") << 4 << false << 0 << 1 << 2 << 3;
        QTest::newRow("4 channels, Ia last") << 4 << false << 0 << 4 << 4 << 4;
        QTest::newRow("4 channels, Ia second to last") << 4 << false << 0 << 3 << 4 << 4;
        // Starts from item 2 because the combo otherwise stands on 0 already, and choosing the
        // current item is no change and runs no slot. The rule holds for the placeholder too: 0 +
        // 1 = 1 and 0 + 2 = 2.
        QTest::newRow("4 channels, Ia placeholder") << 4 << false << 2 << 0 << 1 << 2;
        QTest::newRow("4 channels, Ua first") << 4 << true << 0 << 1 << 2 << 3;
        QTest::newRow("4 channels, Ua last") << 4 << true << 0 << 4 << 4 << 4;
        QTest::newRow("4 channels, Ua second to last") << 4 << true << 0 << 3 << 4 << 4;
        QTest::newRow("4 channels, Ua placeholder") << 4 << true << 2 << 0 << 1 << 2;
        // Far from the end no limit applies: 5 gives 6 and 7.
        QTest::newRow("9 channels, Ia middle") << 9 << false << 0 << 5 << 6 << 7;
    }

    void preselection()
    {
        QFETCH(int, channels);
        QFETCH(bool, voltage);
        QFETCH(int, from);
        QFETCH(int, chosen);
        QFETCH(int, second);
        QFETCH(int, third);

        FaultLocParamDlg d;
        // Only the chooser under test gets the starting item; the other one stays on the
        // placeholder, so its companions have no reason to move.
        fillAsCaller(d, channels, voltage ? 0 : from, voltage ? from : 0);
        // Setting the starting item has already moved the companions: with 4 channels and from 2
        // they stand on 3 and 4. They go back to 0 so that the final positions come from the
        // tested choice alone.
        for (QComboBox* combo : {d.comboBox2, d.comboBox3, d.comboBox5, d.comboBox6})
            combo->setCurrentIndex(0);
        QComboBox* chooser = voltage ? d.comboBox4 : d.comboBox1;
        chooser->setCurrentIndex(chosen);

        const QList<int> moved = voltage ? currentIndexes({d.comboBox5, d.comboBox6})
                                         : currentIndexes({d.comboBox2, d.comboBox3});
        // The group of the other quantity has to stay where it was: a choice of Ia must not touch
        // Ub and Uc, nor a choice of Ua Ib and Ic.
        const QList<int> other = voltage ? currentIndexes({d.comboBox2, d.comboBox3})
                                         : currentIndexes({d.comboBox5, d.comboBox6});
        QCOMPARE(moved, (QList<int>{second, third}));
        QCOMPARE(other, (QList<int>{0, 0}));
        QCOMPARE(chooser->currentIndex(), chosen);
        // The opposite side takes no part.
        for (QComboBox* combo : oppositeCombos(d))
            QCOMPARE(combo->currentIndex(), 0);
    }

    void companionsMoveNothing()
    {
        FaultLocParamDlg d;
        // Ia and Ua on 1 move the companions, so the starting row is 1, 2, 3, 1, 2, 3 and differs
        // from the row of zeros a freshly filled dialog has.
        fillAsCaller(d, 6, 1, 1);
        const QList<int> before = currentIndexes(localCombos(d));
        // Positions 0 and 3 are left out, since these are Ia and Ua, whose choice does move
        // others.
        for (int k : {1, 2, 4, 5}) {
            QList<int> expected = before;
            expected[k] = 6;
            localCombos(d)[k]->setCurrentIndex(6);
            QCOMPARE(currentIndexes(localCombos(d)), expected);
            // Put back so that the next round starts from the same row; otherwise the change would
            // stay and the next comparison would show two differences.
            localCombos(d)[k]->setCurrentIndex(before[k]);
        }
    }

    void okRefusedWhileUcUnchosen()
    {
        FaultLocParamDlg d;
        fillAsCaller(d, 6);
        const QList<int> chosen = {1, 2, 3, 4, 5, 0};
        // The order matters. Choosing Ia moves Ib and Ic, and choosing Ua as channel 4 moves Ub to
        // 5 and Uc to 6; as the loop goes left to right, the later explicit choices win and Uc
        // ends on the placeholder.
        for (int k = 0; k < 6; ++k)
            localCombos(d)[k]->setCurrentIndex(chosen[k]);
        d.show();
        QTest::mouseClick(d.pushButton1, Qt::LeftButton);

        QCOMPARE(QuillTest::seam().messages.size(), 1);
        const QuillTest::ShownMessage& box = QuillTest::seam().messages.first();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QStringLiteral("warning"));
        QCOMPARE(box.text, QStringLiteral("please select channel!"));
        // Visibility is what proves the refusal: the result of 0 checked next is the starting
        // value of a dialog and also the value of Rejected.
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), 0);
        QCOMPARE(currentIndexes(localCombos(d)), chosen);
        QCOMPARE(d.lineEdit1->text(), QStringLiteral("78.00"));

        // Choosing Uc (and a line the dialog can take) lets OK close it.
        d.comboBox6->setCurrentIndex(6);
        fillLine(d);
        QTest::mouseClick(d.pushButton1, Qt::LeftButton);
        // Still the one message of the first click, so the second click brought no further
        // warning.
        QCOMPARE(QuillTest::seam().messages.size(), 1);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.isVisible());
    }

    void okChecksOnlyTheLocalCombos()
    {
        // Opposite combos on the placeholder, one channel for several phases,
        // an opposite angle that is no number: all pass. (The line constants
        // are checked; see okRefusesImpossibleLineData.)
        FaultLocParamDlg d;
        fillAsCaller(d, 3);
        // Choosing 2 for Ia sends Ib and Ic to 3, but the loop then sets them to 2 as well, so one
        // channel serves all six selectors.
        for (QComboBox* combo : localCombos(d))
            combo->setCurrentIndex(2);
        fillLine(d);
        d.lineEdit1_2->setText(QStringLiteral("abc"));
        // Unlike the handler of AnswerParamDialog, this one clicks the real OK button, so accept()
        // with its checks runs, and the code returned is the one the dialog ended with.
        QuillTest::seam().dialogHandler = [](QDialog* dialog) {
            auto* dlg = qobject_cast<FaultLocParamDlg*>(dialog);
            QTest::mouseClick(dlg->pushButton1, Qt::LeftButton);
            return dlg->result();
        };
        QCOMPARE(ExecDialog(&d), int(QDialog::Accepted));
        QVERIFY(QuillTest::seam().messages.isEmpty());
        for (QComboBox* combo : oppositeCombos(d))
            QCOMPARE(combo->currentText(), ChannelChoice::placeholder());
        QuillTest::seam().dialogHandler = nullptr;
    }

    // A line constant that no line can have is refused with a warning that
    // names the field, which takes the focus; the dialog stays open and its
    // texts stay as typed. The length and reactances must be positive, the
    // resistances and the compensation factor at least 0.
    void okRefusesImpossibleLineData_data()
    {
        // Looked up with findChild, so the names must match the object names of the edits exactly.
        QTest::addColumn<QString>("field"); // object name of the edit
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: accepted
        // The %1 takes the field's caption as the form shows it, so a changed caption needs the
        // same change here.
        const QString positive = QStringLiteral("%1 must be a positive number.");
        const QString notNegative = QStringLiteral("%1 must be a number of at least 0.");
        const QString length = QStringLiteral("Line Length");
        // Unchanged case: a plausible line passes.
        QTest::newRow("valid line") << "lineEdit6" << "35" << QString();
        QTest::newRow("length 0") << "lineEdit6" << "0.00" << positive.arg(length);
        QTest::newRow("length negative") << "lineEdit6" << "-35" << positive.arg(length);
        QTest::newRow("length empty") << "lineEdit6" << "" << positive.arg(length);
        QTest::newRow("length letters") << "lineEdit6" << "abc" << positive.arg(length);
        QTest::newRow("length inf") << "lineEdit6" << "inf" << positive.arg(length);
        QTest::newRow("length nan") << "lineEdit6" << "nan" << positive.arg(length);
        QTest::newRow("length 1e999") << "lineEdit6" << "1e999" << positive.arg(length);
        QTest::newRow("X1 0") << "lineEdit7" << "0"
                              << positive.arg("Positive Sequence Line Reactance");
        QTest::newRow("X0 negative") << "lineEdit9" << "-90"
                                     << positive.arg("Zero Sequence Line Reactance");
        QTest::newRow("R1 negative") << "lineEdit8" << "-2.5"
                                     << notNegative.arg("Positive Sequence Line Resistance");
        QTest::newRow("R0 letters") << "lineEdit10" << "x"
                                    << notNegative.arg("Zero Sequence Line Resistance");
        QTest::newRow("factor negative") << "lineEdit5" << "-1"
                                         << notNegative.arg("Zero Sequence Compensation Factor");
        // A resistance and the compensation factor may be 0.
        QTest::newRow("R1 0") << "lineEdit8" << "0" << QString();
        QTest::newRow("factor 0") << "lineEdit5" << "0.00" << QString();
        // Blanks around the number are no reason for a refusal.
        QTest::newRow("length with blanks") << "lineEdit6" << " 35.5 " << QString();
    }

    void okRefusesImpossibleLineData()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        FaultLocParamDlg d;
        fillAsCaller(d, 6);
        // All six channels are chosen, so a refusal can only come from the line data.
        for (int k = 0; k < 6; ++k)
            localCombos(d)[k]->setCurrentIndex(k + 1);
        fillLine(d);
        QLineEdit* edit = d.findChild<QLineEdit*>(field);
        QVERIFY(edit);
        // Set after fillLine, so exactly one field differs from a line the dialog accepts and the
        // message can be traced to it.
        edit->setText(text);
        d.show();
        // QApplication::focusWidget() gives the focus inside the active window, so the focus check
        // at the end needs this window to be active first.
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QTest::mouseClick(d.pushButton1, Qt::LeftButton);
        if (message.isEmpty()) {
            QVERIFY(QuillTest::seam().messages.isEmpty());
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QVERIFY(!d.isVisible());
            return;
        }
        QCOMPARE(QuillTest::seam().messages.size(), 1);
        const QuillTest::ShownMessage& box = QuillTest::seam().messages.first();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QStringLiteral("warning"));
        QCOMPARE(box.text, message);
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), 0);
        QCOMPARE(edit->text(), text);
        // The focus was not set by the test, so it can only be here because the refusal moved it.
        QCOMPARE(QApplication::focusWidget(), edit);
    }

    void cancelAndCloseReject_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }

    void cancelAndCloseReject()
    {
        QFETCH(bool, closeBox);
        FaultLocParamDlg d;
        fillAsCaller(d, 6); // every local combo on the placeholder
        d.show();
        // A new dialog has the result 0, which is also the value of Rejected. Starting from -1
        // makes sure the check below sees a value written by the rejection.
        d.setResult(-1);
        // Closing the window and pressing Cancel must end the same way, without the warning about
        // channels that OK would give for this unfilled form.
        if (closeBox)
            d.close();
        else
            QTest::mouseClick(d.pushButton2, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(!d.isVisible());
        QVERIFY(QuillTest::seam().messages.isEmpty());
    }

    void chineseTranslation()
    {
        QuillTest::TsTranslator chinese;
        QVERIFY(chinese.loadTs(QStringLiteral(QUILL_SOURCE_DIR "/src/images/comtrade_zh.ts")));
        // Installed before the dialogs are built, because they take their texts while they are
        // constructed.
        QVERIFY(QCoreApplication::installTranslator(&chinese));
        {
            FaultLocParamDlg d;
            fillAsCaller(d, 6);
            // Only five combos are set by the loop; Uc is handled on its own below.
            for (int k = 0; k < 5; ++k)
                localCombos(d)[k]->setCurrentIndex(k + 1);
            d.comboBox6->setCurrentIndex(0); // Ua moved it to a channel
            d.show();
            QTest::mouseClick(d.pushButton1, Qt::LeftButton);
            QCOMPARE(QuillTest::seam().messages.size(), 1);
            QCOMPARE(QuillTest::seam().messages.first().text, QString::fromUtf8("请选择通道！"));
            QVERIFY(d.isVisible());
            QCOMPARE(d.comboBox6->currentText(), QString::fromUtf8("选择通道"));

            // Translated texts follow the language, the fixed ones do not.
            QCOMPARE(d.windowTitle(), QString::fromUtf8("故障测距参数设置"));
            QCOMPARE(d.textLabel7->text(), QString::fromUtf8("线路长度"));
            QCOMPARE(d.textLabel14->text(), QString::fromUtf8("欧姆"));
            // Phase names and the units A, km. and uF are the same in both languages, while "Ohm"
            // above is translated.
            QCOMPARE(d.textLabel1->text(), QStringLiteral("Ia"));
            QCOMPARE(d.textLabel6_2->text(), QStringLiteral("Uc"));
            QCOMPARE(d.textLabel12->text(), QStringLiteral("A"));
            QCOMPARE(d.textLabel13->text(), QStringLiteral("km."));
            QCOMPARE(d.textLabel100->text(), micro());

            FaultLocResultDlg r;
            // 1e6 lies beyond the range the label shows, so the text for invalid data appears and
            // its translation can be checked.
            r.m_distance = 1e6;
            r.PaintDistance();
            QCOMPARE(r.textLabel2->text(), QString::fromUtf8("无效数据"));
            QCOMPARE(r.textLabel3->text(), QStringLiteral("kM"));

            // The locator's remarks, read as keys from its result file.
            QCOMPARE(LocationVerdictText(QStringLiteral("no fault current found")),
                     QString::fromUtf8("未发现故障电流"));
            QCOMPARE(LocationVerdictText(QStringLiteral("no voltage during the fault")),
                     QString::fromUtf8("故障期间无电压"));
            QCOMPARE(LocationVerdictText(QStringLiteral("outside the line")),
                     QString::fromUtf8("在线路之外"));
            // A text that is no known key comes back unchanged, so an unexpected remark from the
            // locator is still shown to the user.
            QCOMPARE(LocationVerdictText(QStringLiteral("other")), QStringLiteral("other"));
        }
        QCoreApplication::removeTranslator(&chinese);
    }

    void constructionStates()
    {
        FaultLocParamDlg d;
        QCOMPARE(d.size(), QSize(630, 510));
        QVERIFY(d.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(d.font().pointSize(), 10);
        QCOMPARE(d.lineEdit6->font().pointSize(), 10);
        QCOMPARE(d.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
        QCOMPARE(d.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        for (QPushButton* b : {d.pushButton1, d.pushButton2}) {
            QVERIFY(b->font().bold());
            QCOMPARE(b->font().pointSize(), 10);
            QVERIFY(fixedWidth(b, 80));
        }
        // Checked but disabled: the user sees that the opposite side is in use and cannot switch
        // it off here. Code still can, as checkBoxesEnableRows does.
        QVERIFY(d.checkBox1->isChecked());
        QVERIFY(!d.checkBox1->isEnabled());
        QVERIFY(!d.lineEdit4->isEnabled());
        QVERIFY(!d.comboBox25->isEnabled());
        QVERIFY(!d.checkBox2->isChecked());
        // The casts give the list one element type: labels and edits are different classes, and
        // the loop over a braced list needs a single one.
        for (QWidget* w : {static_cast<QWidget*>(d.textLabel2_3), static_cast<QWidget*>(d.lineEdit1),
                           static_cast<QWidget*>(d.textLabel3_3),
                           static_cast<QWidget*>(d.textLabel2_3_2),
                           static_cast<QWidget*>(d.lineEdit1_2),
                           static_cast<QWidget*>(d.textLabel3_3_2)})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(d.groupBox2->isEnabled());
        QVERIFY(d.textLabelLine->isHidden());
        QVERIFY(d.comboBoxLine->isHidden());
        QCOMPARE(d.comboBoxLine->count(), 0);
        QVERIFY(fixedWidthFittingText(d.textLabelLine, 80));
        QCOMPARE(d.comboBoxLine->minimumSize(), QSize(160, 20));
        // Without a focus policy the local combos are left out when Tab moves the focus, which is
        // why they are missing from the sequence in tabOrder. The opposite combos do take the
        // focus, but fillAsCaller disables them.
        for (QComboBox* combo : localCombos(d))
            QCOMPARE(combo->focusPolicy(), Qt::NoFocus);
        for (QComboBox* combo : oppositeCombos(d))
            QVERIFY(combo->focusPolicy() != Qt::NoFocus);
        for (QStringList* list : {&d.channelListIa, &d.channelListIb, &d.channelListIc,
                                  &d.channelListUa, &d.channelListUb, &d.channelListUc})
            QVERIFY(list->isEmpty());

        // Sizes of the groups and rows. The groups' minimum sizes grow to
        // what their rows need, and the units and the degree widen to their
        // texts: fixed smaller, they cut "Ohm", "km." and the long captions.
        QVERIFY(minimumFitsLayout(d.groupBox1, QSize(240, 280)));
        QVERIFY(minimumFitsLayout(d.groupBox2, QSize(240, 280)));
        QVERIFY(minimumFitsLayout(d.groupBox4, QSize(480, 150)));
        for (QLabel* l : {d.textLabel1, d.textLabel6, d.textLabel1_2, d.textLabel6_2})
            QVERIFY(fixedWidth(l, 30));
        QVERIFY(fixedWidth(d.lineEdit1, 100));
        QVERIFY(fixedWidth(d.lineEdit1_2, 100));
        QVERIFY(fixedWidthFittingText(d.textLabel3_3, 50));
        QVERIFY(fixedWidthFittingText(d.textLabel3_3_2, 50));
        QCOMPARE(d.textLabel2_3->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(d.textLabel2_3->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QVERIFY(fixedWidth(d.comboBox25, 100));
        QCOMPARE(d.comboBox25->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(d.comboBox25->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        for (QLineEdit* e : {d.lineEdit4, d.lineEdit5, d.lineEdit6, d.lineEdit7, d.lineEdit8,
                             d.lineEdit9, d.lineEdit10})
            QVERIFY2(fixedWidth(e, 80), qPrintable(e->objectName()));
        for (QLabel* u : {d.textLabel12, d.textLabel100, d.textLabel13, d.textLabel14,
                          d.textLabel15, d.textLabel16, d.textLabel17})
            QVERIFY2(fixedWidthFittingText(u, 20), qPrintable(u->objectName()));
        for (QLabel* l : {d.textLabel4_3, d.textLabel5_3, d.textLabel6_3, d.textLabel7,
                          d.textLabel8, d.textLabel9, d.textLabel10, d.textLabel11}) {
            QCOMPARE(l->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
            QCOMPARE(l->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        }

        // The grid.
        QGridLayout* grid = d.CFaulLocParamDlgLayout;
        QCOMPARE(d.layout(), grid);
        QCOMPARE(grid->itemAtPosition(0, 0)->layout(), d.hLineLayout1);
        QCOMPARE(grid->itemAtPosition(0, 1)->layout(), d.hLineLayout2);
        QCOMPARE(grid->itemAtPosition(1, 0)->widget(), d.groupBox1);
        QCOMPARE(grid->itemAtPosition(1, 1)->widget(), d.groupBox2);
        // The same widget is found in both cells of the row, so the group of parameters spans the
        // two columns.
        QCOMPARE(grid->itemAtPosition(2, 0)->widget(), d.groupBox4);
        QCOMPARE(grid->itemAtPosition(2, 1)->widget(), d.groupBox4);
        // OK is aligned to the right of its cell and Cancel to the left, so the two buttons meet
        // in the middle of the form.
        QCOMPARE(grid->itemAtPosition(3, 0)->widget(), d.pushButton1);
        QCOMPARE(grid->itemAtPosition(3, 0)->alignment(), Qt::AlignRight);
        QCOMPARE(grid->itemAtPosition(3, 1)->widget(), d.pushButton2);
        QCOMPARE(grid->itemAtPosition(3, 1)->alignment(), Qt::AlignLeft);
        QCOMPARE(d.groupBox1->parentWidget(), &d);
        QCOMPARE(d.comboBox1->parentWidget(), d.groupBox1);
        QCOMPARE(d.lineEdit1_2->parentWidget(), d.groupBox2);
        QCOMPARE(d.lineEdit9->parentWidget(), d.groupBox4);
        // findChildren counts the widgets at all depths but not the layouts. Here they are 8
        // captions, the fault-type combo, 7 edits and 7 units, 23 in all.
        QCOMPARE(d.groupBox4->findChildren<QWidget*>().size(), 23);
        // Each side has 6 phase labels, 6 combos, the check box and the angle row of caption, edit
        // and unit: 16 widgets. A widget added to a group needs these numbers changed.
        QCOMPARE(d.groupBox1->findChildren<QWidget*>().size(), 16);
        QCOMPARE(d.groupBox2->findChildren<QWidget*>().size(), 16);
        // The left half's field column: the fault type, then three rows.
        QCOMPARE(d.vGroupBox4Layout2->itemAt(0)->widget(), d.comboBox25);
        // The rows follow each other as layouts 1, 3, 2, so the numbers in the names do not tell
        // the position on the form.
        QCOMPARE(d.vGroupBox4Layout2->itemAt(1)->layout(), d.groupBox4Layout1);
        QCOMPARE(d.vGroupBox4Layout2->itemAt(2)->layout(), d.groupBox4Layout3);
        QCOMPARE(d.vGroupBox4Layout2->itemAt(3)->layout(), d.groupBox4Layout2);
        QCOMPARE(d.groupBox4Layout3->itemAt(0)->widget(), d.lineEdit5);
        QCOMPARE(d.groupBox4Layout3->itemAt(1)->widget(), d.textLabel100);
        QCOMPARE(d.vGroupBox4Layout4->itemAt(2)->widget(), d.lineEdit9);
    }

    void texts()
    {
        FaultLocParamDlg d;
        // Pairs of shown and expected text. These are the untranslated source texts, so the test
        // needs to run without a translator installed; chineseTranslation removes its own at the
        // end.
        const QList<QPair<QString, QString>> shown = {
            {d.windowTitle(), "Fault Location Parameter Setting"},
            {d.groupBox1->title(), "Select Local Side Wave"},
            {d.groupBox2->title(), "Select Opposite Side Wave"},
            {d.groupBox4->title(), "Calculation Parameters"},
            {d.textLabelLine->text(), "Select Line"},
            {d.checkBox1->text(), "Two-terminal Fault Location"},
            {d.pushButton1->text(), "OK"},
            {d.pushButton2->text(), "Cancel"},
            {d.textLabel1->text(), "Ia"},
            {d.textLabel2->text(), "Ib"},
            {d.textLabel3->text(), "Ic"},
            {d.textLabel4->text(), "Ua"},
            {d.textLabel5->text(), "Ub"},
            {d.textLabel6->text(), "Uc"},
            {d.textLabel4_2->text(), "Ua"},
            {d.checkBox2->text(), "Front Current-Switching"},
            {d.checkBox2_2->text(), "Front Current-Switching"},
            {d.textLabel2_3->text(), "Current Phase-Shifting Angle"},
            {d.textLabel2_3_2->text(), "Current Phase-Shifting Angle"},
            {d.textLabel3_3->text(), "Degree"},
            {d.textLabel3_3_2->text(), "Degree"},
            {d.textLabel4_3->text(), "Fault Type"},
            {d.textLabel5_3->text(), "Starting Current"},
            {d.textLabel6_3->text(), "Zero Sequence Compensation Factor"},
            {d.textLabel7->text(), "Line Length"},
            {d.textLabel8->text(), "Positive Sequence Line Reactance"},
            {d.textLabel9->text(), "Positive Sequence Line Resistance"},
            {d.textLabel10->text(), "Zero Sequence Line Reactance"},
            {d.textLabel11->text(), "Zero Sequence Line Resistance"},
            {d.textLabel12->text(), "A"},
            {d.textLabel13->text(), "km."},
            {d.textLabel14->text(), "Ohm"},
            {d.textLabel17->text(), "Ohm"},
        };
        for (const auto& [text, expected] : shown)
            QCOMPARE(text, expected);
        QCOMPARE(d.textLabel100->text(), micro());
        // Compares the character code itself as well, since a wrong look-alike character in the
        // form would be hard to tell from the printed failure.
        QCOMPARE(d.textLabel100->text().at(0).unicode(), ushort(0x03BC));
        QCOMPARE(d.comboBox3_2->objectName(), QStringLiteral("comboBox3_2"));
        QCOMPARE(d.textLabel3_3_2->objectName(), QStringLiteral("textLabel3_3_2"));
    }

    void checkBoxesEnableRows()
    {
        FaultLocParamDlg d;
        fillAsCaller(d, 4);
        d.show();
        // The click goes 5 pixels from the left edge, onto the box itself. The default position is
        // the middle of the widget, which can miss the clickable part when a layout stretches the
        // check box beyond its text.
        QTest::mouseClick(d.checkBox2, Qt::LeftButton,
                          Qt::NoModifier, QPoint(5, d.checkBox2->height() / 2));
        QVERIFY(d.checkBox2->isChecked());
        QVERIFY(d.textLabel2_3->isEnabled());
        QVERIFY(d.lineEdit1->isEnabled());
        QVERIFY(d.textLabel3_3->isEnabled());
        QCOMPARE(d.lineEdit1->text(), QStringLiteral("78.00"));
        QTest::mouseClick(d.checkBox2, Qt::LeftButton,
                          Qt::NoModifier, QPoint(5, d.checkBox2->height() / 2));
        QVERIFY(!d.checkBox2->isChecked());
        QVERIFY(!d.textLabel2_3->isEnabled());
        QVERIFY(!d.lineEdit1->isEnabled());
        QVERIFY(!d.textLabel3_3->isEnabled());
        QCOMPARE(d.lineEdit1->text(), QStringLiteral("78.00"));

        // The opposite row (its box disabled by the caller) follows a tick
        // made in code just the same.
        d.checkBox2_2->setChecked(true);
        QVERIFY(d.textLabel2_3_2->isEnabled());
        QVERIFY(d.lineEdit1_2->isEnabled());
        QVERIFY(d.textLabel3_3_2->isEnabled());
        // The two angle rows are independent: ticking the opposite box must not enable the local
        // edit, which was switched off just before.
        QVERIFY(!d.lineEdit1->isEnabled());
        d.checkBox2_2->setChecked(false);
        QVERIFY(!d.textLabel2_3_2->isEnabled());
        QVERIFY(!d.lineEdit1_2->isEnabled());
        QVERIFY(!d.textLabel3_3_2->isEnabled());
        QCOMPARE(d.lineEdit1_2->text(), QStringLiteral("78.00"));

        // The box is disabled for the user, but setChecked still changes it and sends its signal,
        // so the opposite group follows.
        d.checkBox1->setChecked(false);
        QVERIFY(!d.groupBox2->isEnabled());
        d.checkBox1->setChecked(true);
        QVERIFY(d.groupBox2->isEnabled());
    }

    void tabOrder_data()
    {
        QTest::addColumn<bool>("shift");
        QTest::newRow("angle row disabled") << false;
        QTest::newRow("angle row enabled") << true;
    }

    void tabOrder()
    {
        QFETCH(bool, shift);
        FaultLocParamDlg d;
        fillAsCaller(d, 4);
        // Ticking the box enables the angle edit, which adds one stop to the tab sequence.
        d.checkBox2->setChecked(shift);
        d.show();
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.lineEdit6->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), d.lineEdit6);

        // Tab skips disabled widgets: the starting current and the fault type are disabled by the
        // dialog, and the opposite check box by fillAsCaller. R0 (lineEdit10) comes before X0
        // (lineEdit9).
        QStringList expected = {"lineEdit5", "lineEdit7", "lineEdit8", "lineEdit10",
                                "lineEdit9", "checkBox2"};
        if (shift)
            expected << "lineEdit1";
        // The list ends at the edit it began with, so the test walks the complete circle: 9 steps
        // without the angle edit, 10 with it. A widget wrongly taking the focus would shift the
        // rest of the list.
        expected << "pushButton1" << "pushButton2" << "lineEdit6";
        QStringList visited;
        for (int k = 0; k < expected.size(); ++k) {
            // Keys go to the widget that has the focus at that moment, so each step starts from
            // where the last one arrived.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                     : QString());
        }
        QCOMPARE(visited, expected);
    }

    void slotIndexes()
    {
        const QMetaObject& mo = FaultLocParamDlg::staticMetaObject;
        // Methods below this offset belong to the base classes, so the indexes below count only
        // what the dialog declares itself.
        const int offset = mo.methodOffset();
        struct Expected
        {
            const char* signature;
            const char* parameter;
            QMetaMethod::Access access;
        };
        // The order is the one in which the class declares its slots, since the meta-object
        // numbers them that way. Moving a declaration in the header changes the indexes and fails
        // this test, even when the program otherwise works the same.
        const QList<Expected> expected = {
            {"CurrShift2()", "", QMetaMethod::Public},
            {"LineChanged(QString)", "strLine", QMetaMethod::Public},
            {"channelIaChanged(int)", "nCh", QMetaMethod::Public},
            {"channelIbChanged(int)", "nCh", QMetaMethod::Public},
            {"channelIcChanged(int)", "nCh", QMetaMethod::Public},
            {"channelUaChanged(int)", "nCh", QMetaMethod::Public},
            {"channelUbChanged(int)", "nCh", QMetaMethod::Public},
            {"channelUcChanged(int)", "nCh", QMetaMethod::Public},
            {"accept()", "", QMetaMethod::Public},
            {"languageChange()", "", QMetaMethod::Protected},
            {"MonoDualChanged()", "", QMetaMethod::Protected},
            {"CurrShift1()", "", QMetaMethod::Protected},
        };
        // The count has to match exactly, so a signal or slot added to the dialog is noticed too.
        // reject() is not in the list, as the dialog does not declare it anew.
        QCOMPARE(mo.methodCount() - offset, expected.size());
        for (int k = 0; k < expected.size(); ++k) {
            const QMetaMethod m = mo.method(offset + k);
            QCOMPARE(m.methodSignature(), QByteArray(expected[k].signature));
            QCOMPARE(m.methodType(), QMetaMethod::Slot);
            QCOMPARE(m.access(), expected[k].access);
            // Each slot has one parameter at most, so joining the names gives that name or an
            // empty text.
            QCOMPARE(m.parameterNames().join(), QByteArray(expected[k].parameter));
        }
        // Equal numbers mean that the class adds no properties to those it inherits.
        QCOMPARE(mo.propertyCount(), mo.propertyOffset());
    }

    void connections()
    {
        SpyDlg d;
        fillAsCaller(d, 6);
        // Drops the calls recorded while the combos were being filled, so the expected list starts
        // with the first step below.
        d.calls.clear();
        // The line combo is empty, so its first item becomes current at once and the slot receives
        // the text.
        d.comboBoxLine->addItem(QStringLiteral("Line1"));
        // The spy's accept() only records, so the dialog stays usable for the steps that follow.
        QTest::mouseClick(d.pushButton1, Qt::LeftButton);
        d.checkBox1->setChecked(false);
        QTest::mouseClick(d.pushButton2, Qt::LeftButton);
        // The two boxes lead to different slots: the local one to CurrShift1, the opposite one to
        // CurrShift2.
        d.checkBox2->setChecked(true);
        d.checkBox2_2->setChecked(true);
        for (int k = 0; k < 6; ++k)
            localCombos(d)[k]->setCurrentIndex(k + 1);
        // Changes on the opposite side are connected to no channel slot, so the expected list ends
        // with "Uc:6".
        for (QComboBox* combo : oppositeCombos(d))
            combo->setCurrentIndex(3);
        QCOMPARE(d.calls, (QStringList{"LineChanged:Line1", "accept", "MonoDualChanged",
                                       "reject", "CurrShift1", "CurrShift2", "Ia:1", "Ib:2",
                                       "Ic:3", "Ua:4", "Ub:5", "Uc:6"}));
    }

    void languageChangeSelectsThePlaceholder()
    {
        SpyDlg d;
        QVERIFY(d.calls.isEmpty()); // construction reached no slot of this object
        // Ia starts on 3, so going back to the placeholder is a real change that the spy can
        // record.
        fillAsCaller(d, 6, 3, 2);
        d.calls.clear();
        d.languageChange();
        // Only Ia is reset; Ua stands on 2 and would have added an entry if it had been reset too.
        QCOMPARE(d.calls, QStringList{"Ia:0"});
        QCOMPARE(d.comboBox1->currentIndex(), 0);
        d.calls.clear();
        d.languageChange(); // already on the placeholder: no change, no slot
        QVERIFY(d.calls.isEmpty());

        // The real slot then moves Ib and Ic to the first two channels.
        FaultLocParamDlg real;
        fillAsCaller(real, 6, 3);
        // The slot is protected in the real dialog, so it is called by name through the
        // meta-object instead of directly. Before the call Ia, Ib and Ic stand on 3, 4 and 5.
        QMetaObject::invokeMethod(&real, "languageChange");
        QCOMPARE(currentIndexes({real.comboBox1, real.comboBox2, real.comboBox3}),
                 (QList<int>{0, 1, 2}));
    }

    // --- The distance graph --------------------------------------------

    void graphGeometry_data()
    {
        // The x values are counted in pixels: xL and xR are the ends of the line, xF the fault.
        // All three are 0 in rows without marks, where they are not compared.
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("marks");
        QTest::addColumn<int>("xL");
        QTest::addColumn<int>("xR");
        QTest::addColumn<int>("xF");

        // 430 x 130: a = 430 / 8 = 53, b = 429 - 53 = 376, b - a = 323.
        const QRect r(0, 0, 430, 130);
        // 53 + 323 x 12.5 / 50 + 0.5 = 134.25
        QTest::newRow("12.5 of 50") << r << 50.0 << 12.5 << true << 53 << 376 << 134;
        // A distance of 0 puts the fault on the left end of the line and a distance equal to the
        // length on the right end; in between, the ends keep the full width.
        QTest::newRow("at the start") << r << 50.0 << 0.0 << true << 53 << 376 << 53;
        QTest::newRow("at the end") << r << 50.0 << 50.0 << true << 53 << 376 << 376;
        // Left end 53 + (376 - 53) x 10 / 60 + 0.5 = 107.33
        QTest::newRow("-10 of 50") << r << 50.0 << -10.0 << true << 107 << 376 << 53;
        // Right end 53 + 323 x 50 / 100 + 0.5 = 215
        QTest::newRow("100 of 50") << r << 50.0 << 100.0 << true << 53 << 215 << 376;
        // Beyond the label's range, still drawn: right end 53 + 323 x 50 / 1e5
        // + 0.5 = 53.66
        QTest::newRow("100000 of 50") << r << 50.0 << 100000.0 << true << 53 << 53 << 376;
        // Left end 53 + 323 x 1e5 / (1e5 + 50) + 0.5 = 376.34
        QTest::newRow("-100000 of 50") << r << 50.0 << -100000.0 << true << 376 << 376 << 53;
        // Left end 53 + 323 x 50 / 100 + 0.5 = 215
        QTest::newRow("-50 of 50") << r << 50.0 << -50.0 << true << 215 << 376 << 53;
        // The span between fault and far end would be 2e308, more than the largest double of about
        // 1.8e308. The marks must still get positions inside the rectangle.
        QTest::newRow("huge lengths") << r << 1e308 << -1e308 << true << 53 << 376 << 53;
        // From here on there is nothing sensible to place: a length that is not clearly above 0,
        // or a value that is no finite number, gives the base line without marks.
        QTest::newRow("length 0") << r << 0.0 << 12.5 << false << 0 << 0 << 0;
        QTest::newRow("length just below 0.00001") << r << 0.0000099 << 0.0 << false << 0 << 0
                                                   << 0;
        QTest::newRow("negative length") << r << -5.0 << 1.0 << false << 0 << 0 << 0;
        QTest::newRow("distance NaN") << r << 50.0 << kNaN << false << 0 << 0 << 0;
        QTest::newRow("distance infinite") << r << 50.0 << kInf << false << 0 << 0 << 0;
        QTest::newRow("distance -infinite") << r << 50.0 << -kInf << false << 0 << 0 << 0;
        QTest::newRow("length NaN") << r << kNaN << 1.0 << false << 0 << 0 << 0;
        // Offset rectangle: a = 100 + 53, b = 100 + 429 - 53.
        QTest::newRow("offset") << QRect(100, 20, 430, 130) << 50.0 << 12.5 << true << 153
                                << 476 << 234;
    }

    void graphGeometry()
    {
        QFETCH(QRect, rect);
        QFETCH(double, length);
        QFETCH(double, distance);
        QFETCH(bool, marks);
        QFETCH(int, xL);
        QFETCH(int, xR);
        QFETCH(int, xF);

        const DistanceGraphGeometry g = ComputeDistanceGraphGeometry(rect, length, distance);
        // Base line: left + width / 16 .. right - width / 16 at (top + bottom) / 2.
        QCOMPARE(g.x0, rect.left() + rect.width() / 16);
        // QRect::right() is left + width - 1, so a width of 430 starting at 0 ends at 429. The
        // margin is an integer division, 430 / 16 = 26, which gives 429 - 26 = 403.
        QCOMPARE(g.x1, rect.right() - rect.width() / 16);
        QCOMPARE(g.y, (rect.top() + rect.bottom()) / 2);
        // The base line does not depend on the values: it is drawn for a rectangle of this width
        // even when length or distance is unusable.
        QVERIFY(g.drawLine);
        QCOMPARE(g.drawMarks, marks);
        // Labels and marks go together, so an unusable distance is not written anywhere in the
        // drawing.
        QCOMPARE(DistanceGraphLabels(g, length, distance).isEmpty(), !marks);
        // Without marks the positions have no meaning, so the zeros in the table are not checked.
        if (!marks)
            return;
        QCOMPARE(g.xL, xL);
        QCOMPARE(g.xR, xR);
        QCOMPARE(g.xF, xF);
    }

    void graphGeometryOfTheWidget()
    {
        // The graph's own rectangle: base line 26 .. 403 at y 64.
        const DistanceGraphGeometry g = ComputeDistanceGraphGeometry(QRect(0, 0, 430, 130), 50,
                                                                     12.5);
        QCOMPARE(g.x0, 26);
        QCOMPARE(g.x1, 403);
        QCOMPARE(g.y, 64);
        QCOMPARE(g.a, 53);
        QCOMPARE(g.b, 376);

        // One pixel wide: x0 = x1 = 0, frame only.
        QVERIFY(!ComputeDistanceGraphGeometry(QRect(0, 0, 1, 130), 50, 12.5).drawLine);
        // No line also means no marks, though length and distance are fine here.
        QVERIFY(!ComputeDistanceGraphGeometry(QRect(0, 0, 1, 130), 50, 12.5).drawMarks);
        // Two pixels wide: x0 = 0, x1 = 1.
        QVERIFY(ComputeDistanceGraphGeometry(QRect(0, 0, 2, 130), 50, 12.5).drawLine);
    }

    void graphLabels()
    {
        const DistanceGraphGeometry g = ComputeDistanceGraphGeometry(QRect(0, 0, 430, 130), 50,
                                                                     12.5);
        const QVector<DistanceGraphLabel> labels = DistanceGraphLabels(g, 50, 12.5);
        // The order goes by role: start of the line, end of the line, fault. Only the fault's
        // label is blue.
        QCOMPARE(labels.size(), 3);
        // Boxes 100 x 20, left edge 50 left of the point, top y + 10 = 74.
        QCOMPARE(labels[0].text, QStringLiteral("0"));
        QCOMPARE(labels[0].box, QRect(53 - 50, 74, 100, 20));
        QVERIFY(!labels[0].blue);
        QCOMPARE(labels[1].text, QStringLiteral("50.00"));
        QCOMPARE(labels[1].box, QRect(376 - 50, 74, 100, 20));
        QVERIFY(!labels[1].blue);
        QCOMPARE(labels[2].text, QStringLiteral("12.50"));
        QCOMPARE(labels[2].box, QRect(134 - 50, 74, 100, 20));
        QVERIFY(labels[2].blue);

        const DistanceGraphGeometry beyond =
            ComputeDistanceGraphGeometry(QRect(0, 0, 430, 130), 50, -10);
        // The fault now lies left of the line, at 53 against 107, but its label keeps index 2 and
        // the start of the line index 0.
        QCOMPARE(DistanceGraphLabels(beyond, 50, -10)[2].text, QStringLiteral("-10.00"));
        QCOMPARE(DistanceGraphLabels(beyond, 50, -10)[0].box.left(), 107 - 50);
    }

    // --- The result dialog ---------------------------------------------

    void resultText_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<QString>("text");
        QTest::newRow("12.5") << 12.5 << "12.500";
        // The largest value with three decimals that is still shown. The limit itself, 100000 in
        // either direction, already counts as invalid.
        QTest::newRow("99999.999") << 99999.999 << "99999.999";
        QTest::newRow("-99999.999") << -99999.999 << "-99999.999";
        QTest::newRow("100000") << 100000.0 << "Invalid Data";
        QTest::newRow("-100000") << -100000.0 << "Invalid Data";
        QTest::newRow("NaN") << kNaN << "Invalid Data";
        QTest::newRow("infinite") << kInf << "Invalid Data";
        QTest::newRow("-5") << -5.0 << "-5.000";
        QTest::newRow("0") << 0.0 << "0.000";
        // Rounded to three decimals and not cut off, which would give 1.234.
        QTest::newRow("rounded") << 1.23456 << "1.235";
    }

    void resultText()
    {
        QFETCH(double, distance);
        QFETCH(QString, text);
        FaultLocResultDlg r;
        // The members are plain values: setting them changes nothing on the form until
        // PaintDistance() brings them to the label and to the graph.
        r.m_totalLength = 50;
        r.m_distance = distance;
        r.PaintDistance();
        QCOMPARE(r.textLabel2->text(), text);
        // The graph receives the values whatever the label shows.
        QCOMPARE(r.distanceGraph1->m_totalLength, 50.0);
        if (std::isnan(distance))
            QVERIFY(std::isnan(r.distanceGraph1->m_distance));
        else
            QCOMPARE(r.distanceGraph1->m_distance, distance);

        r.m_distance = 7.25;
        // Does the same refresh as PaintDistance(): a distance changed after the first painting
        // reaches the label.
        r.DataChanged();
        QCOMPARE(r.textLabel2->text(), QStringLiteral("7.250"));
    }

    // A remark stands in the drawing's place: why there is no distance (and
    // then no number either), or that the distance lies outside the line.
    void resultDialogShowsTheRemark_data()
    {
        QTest::addColumn<bool>("located");
        QTest::addColumn<double>("distance");
        QTest::addColumn<QString>("remark");
        QTest::addColumn<QString>("label"); // empty: no distance shown
        // Remark and distance are independent: one row has only the remark, one has both, and one
        // has only the distance.
        QTest::newRow("no fault") << false << kNaN << "no fault current found" << "";
        QTest::newRow("outside the line") << true << 250.0 << "outside the line" << "250.000";
        QTest::newRow("on the line") << true << 30.0 << "" << "30.000";
    }

    void resultDialogShowsTheRemark()
    {
        QFETCH(bool, located);
        QFETCH(double, distance);
        QFETCH(QString, remark);
        QFETCH(QString, label);
        FaultLocResultDlg r;
        r.m_totalLength = 100.0;
        r.m_distance = distance;
        // Has to be set with the remark before PaintDistance(), which decides from them what to
        // show and what to hide.
        r.m_located = located;
        r.m_remark = remark;
        r.PaintDistance();
        r.show();
        // isVisible() is true only for children of a shown window, so the checks below wait until
        // the dialog is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&r));
        QCOMPARE(r.textLabel2->isVisible(), located);
        // The unit goes with the number; left alone it would stand next to an empty place.
        QCOMPARE(r.textLabel3->isVisible(), located);
        if (located)
            QCOMPARE(r.textLabel2->text(), label);
        QCOMPARE(r.textLabel4->isVisible(), !remark.isEmpty());
        // Remark and graph exclude each other, as they share one rectangle, which the geometry
        // check below confirms.
        QCOMPARE(r.distanceGraph1->isVisible(), remark.isEmpty());
        if (!remark.isEmpty()) {
            QCOMPARE(r.textLabel4->text(), remark);
            QCOMPARE(r.textLabel4->geometry(), r.distanceGraph1->geometry());
        }
        // The caption stays.
        QVERIFY(r.textLabel1->isVisible());
    }

    void resultDialogForm()
    {
        FaultLocResultDlg r;
        // Wider than the first form's 454: the 20-point caption and the
        // bold distance need more than the 150 and 122 pixels they had.
        QCOMPARE(r.size(), QSize(610, 227));
        QVERIFY(r.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(r.windowTitle(), QStringLiteral("Fault Location Result"));
        QCOMPARE(r.textLabel1->text(), QStringLiteral("Fault Location Value"));
        QCOMPARE(r.textLabel3->text(), QStringLiteral("kM"));
        QCOMPARE(r.textLabel1->objectName(), QStringLiteral("textLabel1"));
        QCOMPARE(r.textLabel2->objectName(), QStringLiteral("textLabel2"));
        QCOMPARE(r.textLabel3->objectName(), QStringLiteral("textLabel3"));
        // The three labels leave gaps of 10 pixels: 10 + 310 = 320, then 330 + 210 = 540, then 550
        // + 50 = 600, with 10 left to the window's width of 610. Widening one means moving its
        // neighbours.
        QCOMPARE(r.textLabel1->geometry(), QRect(10, 30, 310, 40));
        QCOMPARE(r.textLabel3->geometry(), QRect(550, 30, 50, 40));
        QCOMPARE(r.textLabel2->geometry(), QRect(330, 30, 210, 40));
        for (QLabel* l : {r.textLabel1, r.textLabel2, r.textLabel3}) {
            // family() returns the name the form asked for and not the font the system found for
            // it, so the check also holds on a machine without this font.
            QCOMPARE(l->font().family(), QStringLiteral("STKaiti"));
            QCOMPARE(l->font().pointSize(), 20);
        }
        QVERIFY(r.textLabel2->font().bold());
        QVERIFY(!r.textLabel1->font().bold());
        QVERIFY(r.textLabel2->autoFillBackground());
        QCOMPARE(r.textLabel2->palette().color(QPalette::Window), QColor(Qt::red));

        DistanceGraph* g = r.distanceGraph1;
        QCOMPARE(g->objectName(), QStringLiteral("distanceGraph1"));
        QCOMPARE(g->parentWidget(), &r);
        // The stay-on-top flag alone does not make a window: with a parent the graph stays a part
        // of the dialog.
        QVERIFY(!g->isWindow());
        QCOMPARE(g->geometry(), QRect(90, 80, 430, 130)); // centred below the row
        QVERIFY(g->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(g->windowTitle(), QStringLiteral("Form2"));

        // On its own the graph starts at 415 x 270.
        DistanceGraph alone(nullptr, "g");
        QCOMPARE(alone.size(), QSize(415, 270));
        QCOMPARE(alone.objectName(), QStringLiteral("g"));
    }

    void graphPixels_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("marks");
        QTest::newRow("12.5 of 50") << 50.0 << 12.5 << true;
        // A length of 0 and a distance of NaN are two different reasons for leaving the marks out;
        // the picture has to be the same for both.
        QTest::newRow("length 0") << 0.0 << 12.5 << false;
        QTest::newRow("NaN") << 50.0 << kNaN << false;
    }

    void graphPixels()
    {
        QFETCH(double, length);
        QFETCH(double, distance);
        QFETCH(bool, marks);
        FaultLocResultDlg r;
        r.m_totalLength = length;
        r.m_distance = distance;
        r.PaintDistance();
        // grab() draws the widget into an image without the dialog being shown, so this test needs
        // no active or exposed window.
        const QImage image = r.distanceGraph1->grab().toImage();
        // The image is measured in device pixels. The fixed coordinates below hold for a scale of
        // 1, and a scaled display would fail here first.
        QCOMPARE(image.size(), QSize(430, 130));

        // The blue base line, 3 pixels wide at y 64, from x 26 to 403
        // (clear of the end circles, which stand at 53 and 376 +- 7).
        for (int x : {27, 40, 200, 300, 400})
            QVERIFY2(isBlue(image.pixel(x, 64)), qPrintable(QString::number(x)));
        QVERIFY(!isBlue(image.pixel(20, 64)));
        QVERIFY(!isBlue(image.pixel(410, 64)));
        // The frame: dark grey on the top row, white on the bottom row.
        QCOMPARE(QColor(image.pixel(200, 0)), QColor(Qt::darkGray));
        QCOMPARE(QColor(image.pixel(200, 129)), QColor(Qt::white));

        if (marks) {
            // The red mark at x 134: the flag from y 52 to 62.
            for (int y : {53, 57, 61})
                QVERIFY2(isRed(image.pixel(134, y)), qPrintable(QString::number(y)));
            QVERIFY(!isRed(image.pixel(120, 57)));
            // The end circles: white inside, black outline.
            QCOMPARE(QColor(image.pixel(53, 60)), QColor(Qt::white));
            QCOMPARE(QColor(image.pixel(376, 60)), QColor(Qt::white));
            QCOMPARE(QColor(image.pixel(53 - 7, 64)), QColor(Qt::black));
        } else {
            // The whole image is searched, so a mark drawn at some other place would be found as
            // well.
            QCOMPARE(countPixels(image, &isRed), 0);
            // The same point that is white inside the left circle when marks are drawn must show
            // the background here.
            QVERIFY(QColor(image.pixel(53, 60)) != QColor(Qt::white));
        }
    }

    // --- The computation through the dialogs -------------------------------

    void dialogWritesTheRecorderConfiguration_data()
    {
        // The name of the second channel; it is the only input that differs between the rows.
        QTest::addColumn<QString>("ubName");
        // The sixth line of the written file, the element of that channel.
        QTest::addColumn<QString>("line6");
        QTest::newRow("plain") << "Ub"
                               << "<Analog typeid=\"2\" desc=\"Ub\" rec_chnl=\"2\"></Analog>";
        // The four characters XML reserves, as entity references.
        QTest::newRow("escaped") << "A&\"<B>"
                                 << "<Analog typeid=\"2\" desc=\"A&amp;&quot;&lt;B&gt;\" "
                                    "rec_chnl=\"2\"></Analog>";
    }

    void dialogWritesTheRecorderConfiguration()
    {
        QFETCH(QString, ubName);
        QFETCH(QString, line6);
        QuillTest::WorkDir dir;
        QStringList names = kSeven;
        names[1] = ubName;
        auto record = FiledRecord(names, dir.path());
        // Ua is the first analog channel and Ia the fifth; their primary and secondary values and
        // units are expected back as the rated voltages and currents of the two components.
        CAnaChannel& ua = record->m_analogs[0];
        ua.m_primary = 110000;
        ua.m_secondary = 100;
        ua.m_fileUnit = QStringLiteral("kV");
        CAnaChannel& ia = record->m_analogs[4];
        // One million is chosen for how it is written: the general form with six digits turns it
        // into 1e+06, while 110000 above stays as it is.
        ia.m_primary = 1000000;
        ia.m_secondary = 1;
        ia.m_fileUnit = QStringLiteral("A");

        CFaultLocation f;
        ParamGroupList list;
        f.SetParam(&list);
        f.SetWaveList(*record);
        DialogAnswer answer;
        QList<int> opened;
        QStringList edits;
        answer.fill = [&](FaultLocParamDlg* d) {
            for (QComboBox* box : {d->comboBox1, d->comboBox2, d->comboBox3, d->comboBox4,
                                   d->comboBox5, d->comboBox6})
                opened << box->currentIndex();
            for (QLineEdit* e : {d->lineEdit1, d->lineEdit1_2, d->lineEdit4, d->lineEdit5,
                                 d->lineEdit6, d->lineEdit7, d->lineEdit8, d->lineEdit9,
                                 d->lineEdit10})
                edits << e->text();
            // A failing check inside this function only leaves the function, not the test. The
            // failure is still recorded, and the code after ParamDialog() runs on.
            QVERIFY(!d->comboBox1_2->isEnabled() && !d->checkBox2_2->isEnabled());
            QCOMPARE(d->comboBox1->itemText(0), ChannelChoice::placeholder());
            // Seven channels and the placeholder make 8 entries, on the opposite side too.
            QCOMPARE(d->comboBox6_2->count(), 8);
            QCOMPARE(d->channelListUc.size(), 8);
            QCOMPARE(d->comboBox25->currentText(), QStringLiteral("Phase A Earth Short Circuit"));
            // Line data entered: the record gets its recorder configuration.
            d->lineEdit6->setText(QStringLiteral("12.5"));
        };
        AnswerParamDialog(&answer);
        QCOMPARE(f.ParamDialog(), 0);
        QCOMPARE(answer.runs, 1);
        // Ia is item 5, Ua item 1; the dialog moves Ib, Ic and Ub, Uc after
        // them.
        QCOMPARE(opened, (QList<int>{5, 6, 7, 1, 2, 3}));
        // Without configuration every constant of the line is "0.000".
        QCOMPARE(edits, (QStringList{"78.00", "78.00", "0.00", "0.000", "0.000", "0.000",
                                     "0.000", "0.000", "0.000"}));
        QVERIFY(f.m_dialogRun);
        // The text is stored as typed and not brought into the three-decimal form the edits open
        // with.
        QCOMPARE(f.m_lengthText, QStringLiteral("12.5"));

        const QByteArray bytes = ReadAll(dir.filePath("REC.AUX"));
        // The micro sign in GB18030, as line 1 declares.
        QVERIFY(bytes.contains("unit=\"\xA6\xCC" "F\""));
        const QString z = QStringLiteral("0.000");
        // All three places are filled by one arg() call, so a percent sign inside an inserted text
        // would not be taken for another place.
        const QString p = QStringLiteral("<Parameter desc=\"%1\" value=\"%2\" unit=\"%3\"></Parameter>");
        const QStringList expected{
            "<?xml version=\"1.0\" encoding=\"GB18030\" ?>",
            "<DFRConfig>",
            "<Component type=\"voltage\" name=\"Bus1\" bay_no=\"101\">",
            "<Analogs>",
            "<Analog typeid=\"1\" desc=\"Ua\" rec_chnl=\"1\"></Analog>",
            line6,
            "<Analog typeid=\"3\" desc=\"Uc\" rec_chnl=\"3\"></Analog>",
            // The Ua name with the number after Uc.
            "<Analog typeid=\"4\" desc=\"Ua\" rec_chnl=\"4\"></Analog>",
            "</Analogs>",
            "<Binaries>",
            "<Binary desc=\"Bus1_BIN_1\" channel=\"1\" relay_act=\"0\" recd_cntr=\"0\"></Binary>",
            "</Binaries>",
            "<Parameters>",
            p.arg("Rated U1n", "110000", "kV"),
            p.arg("Rated U2n", "100", "kV"),
            "</Parameters>",
            "</Component>",
            "<Component type=\"line current\" name=\"Line1\" bay_no=\"1\">",
            "<Analogs>",
            "<Analog typeid=\"5\" desc=\"Ia\" rec_chnl=\"5\"></Analog>",
            "<Analog typeid=\"6\" desc=\"Ib\" rec_chnl=\"6\"></Analog>",
            "<Analog typeid=\"7\" desc=\"Ic\" rec_chnl=\"7\"></Analog>",
            // Ic is the last channel: one past it.
            "<Analog typeid=\"8\" desc=\"Ia\" rec_chnl=\"8\"></Analog>",
            "</Analogs>",
            "<Binaries>",
            "<Binary desc=\"Bus1_BIN_1\" channel=\"2\" relay_act=\"0\" recd_cntr=\"0\"></Binary>",
            "</Binaries>",
            "<Parameters>",
            // One million in the general form with six digits.
            p.arg("Rated I1n", "1e+06", "A"),
            p.arg("Rated I2n", "1", "A"),
            p.arg("R1", z, "ohm"),
            p.arg("X1", z, "ohm"),
            p.arg("R0", z, "ohm"),
            p.arg("X0", z, "ohm"),
            p.arg("C1", z, QStringLiteral("\xA6\xCC" "F")),
            p.arg("Length", "12.5", "kM"),
            "</Parameters>",
            "<Relations>",
            "<Relation bay_no=\"101\"></Relation>",
            "</Relations>",
            "</Component>",
            "</DFRConfig>",
        };
        // The expected C1 unit has A6 and CC as two separate characters, the bytes as they stand
        // in the file. The reader check further down sees the same bytes as the one character
        // U+03BC.
        const QStringList lines = CrlfLines(bytes);
        // Checked before the loop, because reading a line past the end of the list would stop the
        // program instead of failing the test.
        QCOMPARE(lines.size(), 42);
        for (int i = 0; i < 42; ++i)
            QCOMPARE(lines.at(i), expected.at(i));

        // The record's reader takes it back: two components, the names
        // unescaped.
        CKRTConfigFile back;
        back.Load(dir.filePath("REC.AUX"));
        QCOMPARE(back.m_components.size(), 2);
        const DFRCOMPONENT& bus = back.m_components.at(0);
        const DFRCOMPONENT& line = back.m_components.at(1);
        QCOMPARE(bus.type, QStringLiteral("voltage"));
        QCOMPARE(bus.analogs.at(1).desc, ubName);
        QCOMPARE(bus.analogs.at(3).rec_chnl, 4);
        QCOMPARE(line.type, QStringLiteral("line current"));
        // The line refers to its bus by bay number: 101 is the bay_no of the voltage component.
        QCOMPARE(line.relations, QList<int>{101});
        QCOMPARE(line.analogs.at(0).typeid_, 5);
        // "1e+06" has to be read as a number again, so the short form loses nothing for this
        // value.
        QCOMPARE(line.parameters.at(0).value, 1e6f);
        QCOMPARE(line.parameters.at(6).desc, QStringLiteral("C1"));
        QCOMPARE(line.parameters.at(6).unit, QString(QChar(0x03BC)) + QLatin1Char('F'));
        // Nothing changed the configuration in memory.
        QVERIFY(f.m_record.m_dfrConfig.m_components.isEmpty());
        // There was no configuration before, so there was nothing to put aside.
        QVERIFY(!QFileInfo::exists(dir.filePath("REC.AUX.bak")));
    }

    void dialogStoresWhatWasChosen()
    {
        QuillTest::WorkDir dir;
        auto record = FiledRecord({"x1", "x2", "x3", "x4", "x5", "x6"}, dir.path());
        CFaultLocation f;
        // A type that is not in the combo must not leave it without a selection; it falls back to
        // the first entry, and that entry is stored on OK.
        f.m_faultType = QStringLiteral("none of them");
        f.SetWaveList(*record);
        f.m_lineFaultTypes.clear();
        DialogAnswer answer;
        QList<int> opened;
        answer.fill = [&](FaultLocParamDlg* d) {
            // No name holds "ia" or "ua": every selector on the placeholder,
            // the first fault type current.
            for (QComboBox* box : {d->comboBox1, d->comboBox2, d->comboBox3, d->comboBox4,
                                   d->comboBox5, d->comboBox6})
                opened << box->currentIndex();
            QCOMPARE(d->comboBox25->currentIndex(), 0);
            // The last of six channels: Ib and Ic cannot go further and stay on 6 as well. Ua on 1
            // moves Ub and Uc to 2 and 3.
            d->comboBox1->setCurrentIndex(6);
            d->comboBox4->setCurrentIndex(1);
            // No number on purpose. The handler answers without clicking OK, so the dialog's check
            // does not stop it, and the text must arrive in the member and in the file as typed.
            d->lineEdit6->setText(QStringLiteral("abc"));
            d->lineEdit8->setText(QStringLiteral("2.5"));
            d->lineEdit1->setText(QStringLiteral("30"));
        };
        AnswerParamDialog(&answer);
        QCOMPARE(f.ParamDialog(), 0);
        QCOMPARE(opened, (QList<int>{0, 0, 0, 0, 0, 0}));
        QCOMPARE(f.m_faultType, QStringLiteral("Phase A Earth Short Circuit"));
        // An empty fault-type list gets the type.
        QCOMPARE(f.m_lineFaultTypes, QStringList{"Phase A Earth Short Circuit"});
        QCOMPARE(f.m_lengthText, QStringLiteral("abc"));
        QCOMPARE(f.m_r1Text, QStringLiteral("2.5"));
        QCOMPARE(f.m_localAngleText, QStringLiteral("30"));
        QVERIFY(f.m_localIa.isEmpty());
        const QStringList lines = CrlfLines(ReadAll(dir.filePath("REC.AUX")));
        QCOMPARE(lines.size(), 42);
        // Ia on the last channel: Ib and Ic stay on it, line 23 one past it.
        QCOMPARE(lines.at(19), QStringLiteral("<Analog typeid=\"5\" desc=\"x6\" rec_chnl=\"6\"></Analog>"));
        QCOMPARE(lines.at(21), QStringLiteral("<Analog typeid=\"7\" desc=\"x6\" rec_chnl=\"6\"></Analog>"));
        QCOMPARE(lines.at(22), QStringLiteral("<Analog typeid=\"8\" desc=\"x6\" rec_chnl=\"7\"></Analog>"));
        QCOMPARE(lines.at(30), QStringLiteral("<Parameter desc=\"R1\" value=\"2.5\" unit=\"ohm\"></Parameter>"));
        QCOMPARE(lines.at(35), QStringLiteral("<Parameter desc=\"Length\" value=\"abc\" unit=\"kM\"></Parameter>"));
    }

    void oldConfigurationIsBackedUpOnce()
    {
        QuillTest::WorkDir dir;
        auto record = FiledRecord(kSeven, dir.path());
        // Found without regard to case, and replaced under its own name.
        const QByteArray old = "<DFRConfig><!-- the recorder's own --></DFRConfig>";
        WriteBytes(dir.filePath("REC.aux"), old);
        DialogAnswer answer;
        // Installed once for both rounds: the handler looks at the answer through its pointer and
        // so finds the fill function of the current round.
        AnswerParamDialog(&answer);
        for (const QString& length : {QStringLiteral("10"), QStringLiteral("20")}) {
            // A new object for each round, so the second one knows the first length only from the
            // file.
            CFaultLocation f;
            f.SetWaveList(*record);
            answer.fill = [length](FaultLocParamDlg* d) { d->lineEdit6->setText(length); };
            QCOMPARE(f.ParamDialog(), 0);
            // The first OK adds the line beside what the file holds, the
            // second changes its length in place.
            CKRTConfigFile back;
            back.Load(dir.filePath("REC.aux"));
            // The old file held no component, so these two, bus and line, come from the first OK.
            // A count above 2 after the second OK would mean that the line was added again.
            QCOMPARE(back.m_components.size(), 2);
            const DFRCOMPONENT& line = back.m_components.at(1);
            QCOMPARE(line.name, QStringLiteral("Line1"));
            QCOMPARE(line.parameters.last().desc, QStringLiteral("Length"));
            QCOMPARE(line.parameters.last().value, length.toFloat());
            // The backup holds the recorder's file, also after the second OK.
            QCOMPARE(ReadAll(dir.filePath("REC.aux.bak")), old);
        }
        // Also shows that no second file REC.AUX was made beside REC.aux and that no temporary
        // file was left.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{"REC.CFG", "REC.aux", "REC.aux.bak"}));
        QVERIFY(seam().messages.isEmpty());
    }

    void untouchedDialogWithoutConfigurationWritesNone()
    {
        // OK on what the dialog opened with is no line data: a record
        // without a recorder configuration does not get one.
        QuillTest::WorkDir dir;
        auto record = FiledRecord(kSeven, dir.path());
        CFaultLocation f;
        f.SetWaveList(*record);
        DialogAnswer answer;
        AnswerParamDialog(&answer);
        // Leaving the file out is no failure: the dialog still ends with 0, as after a written
        // configuration.
        QCOMPARE(f.ParamDialog(), 0);
        QCOMPARE(answer.runs, 1);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"REC.CFG"});
        QVERIFY(seam().messages.isEmpty());
    }

    // The shipped sample's recorder configuration through the dialog: it
    // opens on the configuration's channels and constants, and OK writes
    // back exactly what was changed. Compared element by element: every
    // element's name and attributes, in document order.
    void dialogKeepsTheRecorderConfiguration_data()
    {
        QTest::addColumn<QString>("change");
        // The one element line expected to change, before and after.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("nothing changed") << "none" << "" << "";
        // The unit stays "km" as the file has it, although a newly made configuration writes "kM";
        // attributes that were not changed must be kept.
        QTest::newRow("line length") << "length"
                                     << "3|Parameter|desc=Length|unit=km|value=32.5"
                                     << "3|Parameter|desc=Length|unit=km|value=40";
        // Channel 8 is named 3I0. Description and record channel follow the choice, while the type
        // number stays 7, because the element still stands for Ic.
        QTest::newRow("Ic channel") << "ic"
                                    << "3|Analog|desc=Ic|rec_chnl=7|typeid=7"
                                    << "3|Analog|desc=3I0|rec_chnl=8|typeid=7";
    }

    void dialogKeepsTheRecorderConfiguration()
    {
        QFETCH(QString, change);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QuillTest::WorkDir dir;
        for (const char* ext : {"CFG", "DAT", "AUX"}) {
            const QString name = QStringLiteral("sample_fault01.") + QLatin1String(ext);
            QVERIFY(QFile::copy(QStringLiteral(QUILL_SOURCE_DIR "/samples/") + name,
                                dir.filePath(name)));
        }
        const QString aux = dir.filePath("sample_fault01.AUX");
        const QByteArray original = ReadAll(aux);
        const QStringList elementsBefore = ElementLines(aux);
        // Makes sure the line to be replaced exists. Otherwise the search for it further down
        // would give -1, which is no valid index.
        QVERIFY(elementsBefore.contains(before) || before.isEmpty());

        CComtradeFile source;
        QVERIFY2(source.OpenFile(WithSlash(dir.path()), QStringLiteral("sample_fault01.DAT")),
                 qPrintable(source.m_lastError));
        CFaultLocation f;
        ParamGroupList list;
        f.SetParam(&list);
        f.SetWaveList(source);
        DialogAnswer answer;
        QList<int> opened;
        QStringList constants;
        answer.fill = [&](FaultLocParamDlg* d) {
            for (QComboBox* box : {d->comboBox1, d->comboBox2, d->comboBox3, d->comboBox4,
                                   d->comboBox5, d->comboBox6})
                opened << box->currentIndex();
            for (QLineEdit* e : {d->lineEdit6, d->lineEdit8, d->lineEdit7, d->lineEdit10,
                                 d->lineEdit9})
                constants << e->text();
            if (change == QLatin1String("length"))
                d->lineEdit6->setText(QStringLiteral("40"));
            else if (change == QLatin1String("ic"))
                d->comboBox3->setCurrentIndex(8);
        };
        AnswerParamDialog(&answer);
        QCOMPARE(f.ParamDialog(), 0);
        // The configuration's channels (Ia..Ic are channels 5..7, Ua..Uc
        // 1..3) and its length, R1, X1, R0, X0 of the sample's line.
        QCOMPARE(opened, (QList<int>{5, 6, 7, 1, 2, 3}));
        // The edits show three decimals, so the file's 32.5 opens as "32.500". OK on this text
        // must not count as a change, which the row without a change checks by comparing the
        // file's bytes.
        QCOMPARE(constants, (QStringList{"32.500", "0.878", "12.935", "7.963", "38.513"}));

        QStringList expected = elementsBefore;
        // One element differs at most; comparing the complete lists also shows any element that
        // was lost, added or moved.
        if (!before.isEmpty())
            expected[expected.indexOf(before)] = after;
        QCOMPARE(ElementLines(aux), expected);
        if (change == QLatin1String("none")) {
            // Equal bytes and not only equal elements: without a change the file is left alone, so
            // no backup is needed either.
            QCOMPARE(ReadAll(aux), original);
            QVERIFY(!QFileInfo::exists(aux + QStringLiteral(".bak")));
        } else {
            QCOMPARE(ReadAll(aux + QStringLiteral(".bak")), original);
        }
        QVERIFY(seam().messages.isEmpty());
    }

    void unwritableConfigurationKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("read-only folder") << "read-only";
        // The file's name leaves no room for the temporary file beside it.
        QTest::newRow("no room for a temporary file") << "long name";
        // Nothing can be copied aside, so nothing is replaced.
        QTest::newRow("a folder in the file's place") << "folder";
    }

    void unwritableConfigurationKeepsTheOldFile()
    {
        QFETCH(QString, kind);
        QuillTest::WorkDir dir;
        QString folder = dir.path();
        QString base = QStringLiteral("REC");
        // placeholder
        if (kind == QLatin1String("long name"))
            base = QString(246, QLatin1Char('r')); // + ".AUX": 250 characters
        auto record = FiledRecord(kSeven, folder, base);
        const QString aux = dir.filePath(base + QStringLiteral(".AUX"));
        const QByteArray old = "<old/>";
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir(folder).mkdir(base + QStringLiteral(".AUX")));
        else
            WriteBytes(aux, old);
        if (kind == QLatin1String("read-only")) {
            // Also lets the backup be made first: only the new file fails.
            WriteBytes(aux + QStringLiteral(".bak"), old);
            // Without write permission for the folder no new file can be created in it, though the
            // files already there can be read.
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            // Some users, such as root, write in spite of the permissions. The probe finds that
            // out, and the test is skipped, since the failure it needs cannot be produced.
            if (QFile(dir.filePath("probe")).open(QIODevice::WriteOnly)) {
                QFile::remove(dir.filePath("probe"));
                // The permission is given back before the skip, because files in a read-only
                // folder cannot be deleted.
                QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ExeOwner);
                QSKIP("this user writes into read-only folders");
            }
        }
        CFaultLocation f;
        f.SetWaveList(*record);
        DialogAnswer answer;
        answer.fill = [](FaultLocParamDlg* d) { d->lineEdit6->setText(QStringLiteral("10")); };
        AnswerParamDialog(&answer);
        // The result is only kept here. The permissions are restored before the first check,
        // because a failing check leaves the function at once and the folder would stay read-only.
        const int result = f.ParamDialog();
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ExeOwner);
        // A configuration that cannot be written makes ParamDialog fail with -1, although the
        // dialog itself was answered with OK.
        QCOMPARE(result, -1);
        QCOMPARE(seam().messages.size(), 1);
        QCOMPARE(seam().messages.first().icon, QMessageBox::Warning);
        QCOMPARE(seam().messages.first().title, QStringLiteral("Warning"));
        QCOMPARE(seam().messages.first().text,
                 QStringLiteral("Cannot write the recorder configuration file %1.").arg(aux));
        if (kind == QLatin1String("folder"))
            QVERIFY(QFileInfo(aux).isDir());
        else
            QCOMPARE(ReadAll(aux), old);
        // No temporary file is left behind; a backup, where one was made,
        // holds the old bytes.
        QStringList left = QDir(folder).entryList(QDir::Files);
        left.removeAll(base + QStringLiteral(".CFG"));
        left.removeAll(base + QStringLiteral(".AUX"));
        // removeAll tells how many entries it took out, so the backup's content is compared only
        // when there is one.
        if (left.removeAll(base + QStringLiteral(".AUX.bak")) > 0)
            QCOMPARE(ReadAll(aux + QStringLiteral(".bak")), old);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
    }

    void reopenedRecordOpensWithItsConstants()
    {
        // A record written to files and opened again: the constants typed
        // in the dialog come back from its recorder configuration.
        QuillTest::WorkDir dir;
        Fixture::SineChannel c;
        QVector<Fixture::SineChannel> channels;
        for (const QString& name : kSeven) {
            // One channel object is used again for each name; the list gets a copy, so only the
            // names differ.
            c.name = name;
            channels.append(c);
        }
        auto written = Fixture::SineRecord(channels, {{1000.0, 100}});
        written->m_revYear = QStringLiteral("1999");
        written->m_timeMult = 1.0;
        written->m_firstSampleTime = QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC);
        written->m_triggerTime = written->m_firstSampleTime.addMSecs(20);
        for (CAnaChannel& ch : written->m_analogs) {
            // The full range of signed 16-bit samples without -32768.
            ch.m_min = -32767;
            ch.m_max = 32767;
            ch.m_fileUnit = QStringLiteral("V");
        }
        QVERIFY2(written->SaveAs(WithSlash(dir.path()), QStringLiteral("REC")),
                 qPrintable(written->m_lastError));

        DialogAnswer answer;
        AnswerParamDialog(&answer);
        QStringList opened;
        QByteArray afterFirst;
        // The first round types constants and writes the file; the second opens the record from
        // disk again and answers OK without touching anything.
        for (int run = 0; run < 2; ++run) {
            // Read before the second dialog runs, so the comparison at the end shows whether that
            // run changed the file.
            if (run == 1)
                afterFirst = ReadAll(dir.filePath("REC.AUX"));
            CComtradeFile source;
            QVERIFY2(source.OpenFile(WithSlash(dir.path()), QStringLiteral("REC.CFG")),
                     qPrintable(source.m_lastError));
            CFaultLocation f;
            ParamGroupList list;
            f.SetParam(&list);
            f.SetWaveList(source);
            // The list is shared between the rounds and overwritten by the second, so it holds
            // what the reopened record showed. The round number is copied into the function.
            answer.fill = [&opened, run](FaultLocParamDlg* d) {
                opened = QStringList{d->lineEdit8->text(), d->lineEdit7->text(),
                                     d->lineEdit10->text(), d->lineEdit9->text(),
                                     d->lineEdit5->text(), d->lineEdit6->text()};
                if (run == 0) {
                    d->lineEdit8->setText(QStringLiteral("2.5"));
                    d->lineEdit7->setText(QStringLiteral("30"));
                    d->lineEdit6->setText(QStringLiteral("100"));
                }
            };
            QCOMPARE(f.ParamDialog(), 0);
        }
        // R1, X1, R0, X0, C1, Length as the second run opened them; the
        // untouched OK left the file as the first run wrote it.
        QCOMPARE(opened, (QStringList{"2.500", "30.000", "0.000", "0.000", "0.000", "100.000"}));
        QCOMPARE(ReadAll(dir.filePath("REC.AUX")), afterFirst);
        CKRTConfigFile back;
        back.Load(dir.filePath("REC.AUX"));
        QCOMPARE(back.m_components.size(), 2);
        // The rated currents I1n and I2n come first, so R1 is the third parameter, index 2.
        QCOMPARE(back.m_components.at(1).parameters.value(2).desc, QStringLiteral("R1"));
        QCOMPARE(back.m_components.at(1).parameters.value(2).value, 2.5f);
    }

    void locatorResult_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("value");
        // An empty label selects the failure branch of the test; the distance is then not
        // compared.
        QTest::addColumn<QString>("label"); // empty: no result dialog
        QTest::addColumn<double>("distance");
        // "read" and "new" stand for the two warnings: a result file that could not be read, and a
        // run that produced none.
        QTest::addColumn<QString>("message");
        QTest::newRow("mark and junk before the declaration")
            << "bom" << "" << "12.345" << 12.345 << "";
        // A value too large for the label is still a result: the dialog opens and the number
        // reaches it, only the text says that the data is invalid.
        QTest::newRow("beyond the range") << "value" << "100000" << "Invalid Data" << 100000.0 << "";
        QTest::newRow("negative") << "value" << "-5" << "-5.000" << -5.0 << "";
        QTest::newRow("no number") << "value" << "far" << "" << 0.0 << "read";
        // The distance counts only as a direct child of the root element; found deeper in the
        // document it is not taken.
        QTest::newRow("only as a grandchild") << "grandchild" << "" << "" << 0.0 << "read";
        QTest::newRow("malformed") << "malformed" << "" << "" << 0.0 << "read";
        // A result without its declaration is the XML it is.
        QTest::newRow("no declaration") << "noxml" << "" << "7.500" << 7.5 << "";
        QTest::newRow("no file") << "none" << "" << "" << 0.0 << "new";
    }

    void locatorResult()
    {
        QFETCH(QString, mode);
        QFETCH(QString, value);
        QFETCH(QString, label);
        QFETCH(double, distance);
        QFETCH(QString, message);
        QuillTest::WorkDir dir;
        auto record = FiledRecord(kSeven, dir.path());
        CFaultLocation f;
        f.SetWaveList(*record);
        // No dialog runs in this test, so the length is set directly. ShowResult turns it into the
        // number 100.0, which is checked in the failing rows too.
        f.m_lengthText = QStringLiteral("100");
        CFaultLocation::SetLocatorProgram(StandIn(dir.path()));
        qputenv("QUILL_LOCATOR_MODE", mode.toLatin1());
        qputenv("QUILL_LOCATOR_VALUE", value.toLatin1());
        ResultSeen seen;
        AnswerResultDialog(&seen);

        // ShowResult gives 0 for the failing rows as well, so success has to be judged by the
        // messages and by the result dialog.
        QCOMPARE(f.ShowResult(), 0);
        const QString fpt = dir.filePath("REC.FPT");
        QCOMPARE(f.m_lineTotalLength, 100.0);
        if (label.isEmpty()) {
            QCOMPARE(seen.runs, 0);
            QCOMPARE(seam().messages.size(), 1);
            QCOMPARE(seam().messages.first().title, QStringLiteral("Warning"));
            // The text names the file with its full path, so the user can find it.
            const QString text = message == QLatin1String("new")
                                     ? QStringLiteral("The fault locator produced no new result file %1.")
                                     : QStringLiteral("The fault locator result file %1 could not be read.");
            QCOMPARE(seam().messages.first().text, text.arg(fpt));
            return;
        }
        QVERIFY(seam().messages.isEmpty());
        QCOMPARE(seen.runs, 1);
        QCOMPARE(seen.label, label);
        QCOMPARE(seen.distance, distance);
        QCOMPARE(seen.length, 100.0);
        QCOMPARE(f.m_distance, distance);
        QCOMPARE(f.m_resDistanceUnit, QStringLiteral("km"));
        // Only the "value" mode writes a line name into its result; for the others the member
        // stays empty.
        QCOMPARE(f.m_resLineName, mode == QLatin1String("value") ? QStringLiteral("L1") : QString());
    }

    void oldResultFileIsNoResult()
    {
        QuillTest::WorkDir dir;
        auto record = FiledRecord(kSeven, dir.path());
        // A complete, readable result of 3 km. If the computation looked only for the file's
        // existence, it would show this old distance as the new one.
        const QByteArray old =
            "<?xml version=\"1.0\"?><R><Location_distance value=\"3.000\" unit=\"km\"/></R>";
        WriteBytes(dir.filePath("REC.FPT"), old);
        CFaultLocation f;
        f.SetWaveList(*record);
        CFaultLocation::SetLocatorProgram(StandIn(dir.path()));
        qputenv("QUILL_LOCATOR_MODE", "none");
        ResultSeen seen;
        AnswerResultDialog(&seen);
        f.ShowResult();
        QCOMPARE(seen.runs, 0);
        QCOMPARE(seam().lastText(),
                 QStringLiteral("The fault locator produced no new result file %1.")
                     .arg(dir.filePath("REC.FPT")));
        // The old file is neither shown nor deleted nor altered.
        QCOMPARE(ReadAll(dir.filePath("REC.FPT")), old);
        QVERIFY(f.m_resDistance.isEmpty());

        // Rewritten by the run, the same name is a result again.
        qputenv("QUILL_LOCATOR_MODE", "bom");
        seam().clear();
        // The same record is used again; the run in "bom" mode writes the file anew, and this time
        // it has to be accepted.
        AnswerResultDialog(&seen);
        f.ShowResult();
        QCOMPARE(seen.runs, 1);
        QCOMPARE(seen.label, QStringLiteral("12.345"));
    }

    void slowLocatorWaitsLiveAndCancels()
    {
        QuillTest::WorkDir dir;
        auto record = FiledRecord(kSeven, dir.path());
        CFaultLocation f;
        f.SetWaveList(*record);
        CFaultLocation::SetLocatorProgram(StandIn(dir.path()));
        qputenv("QUILL_LOCATOR_MODE", "slow");
        ResultSeen seen;
        AnswerResultDialog(&seen);
        bool fired = false;
        QString shown;
        bool modal = false;
        // Starts at -1, so a count of 0 proves that the second run took place and said nothing.
        int secondRunMessages = -1;
        // The timer can only fire while events are processed, so its running at all shows that
        // ShowResult keeps the program responsive while it waits.
        QTimer::singleShot(300, [&]() {
            fired = true;
            auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            // Leaving here keeps the texts empty, and the checks after the run then report the
            // missing progress window.
            if (!progress)
                return;
            shown = progress->labelText();
            modal = progress->isModal();
            // A second run meanwhile starts nothing and says nothing.
            CFaultLocation second;
            second.SetWaveList(*record);
            second.ShowResult();
            secondRunMessages = seam().messages.size();
            QPushButton* cancel = progress->findChild<QPushButton*>();
            if (cancel)
                QTest::mouseClick(cancel, Qt::LeftButton);
        });
        QElapsedTimer clock;
        clock.start();
        f.ShowResult();
        QVERIFY(fired);
        // placeholder
        QCOMPARE(shown, QStringLiteral("Running the fault locator..."));
        QVERIFY(modal);
        QCOMPARE(secondRunMessages, 0);
        // Cancel ended the wait long before the stand-in's two minutes.
        QVERIFY(clock.elapsed() < 60000);
        // Cancelling is the user's own decision, so neither a result nor a warning follows.
        QCOMPARE(seen.runs, 0);
        QVERIFY(seam().messages.isEmpty());
        // The progress window has to be closed when the wait ends; left open, it would block the
        // rest of the program.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void endToEndWithTheLocator_data()
    {
        QTest::addColumn<bool>("kilo");
        QTest::addColumn<double>("lineFreq");
        QTest::addColumn<unsigned int>("rate");
        // 1000 Hz at 50 Hz gives 20 samples a cycle, the same as the 60 Hz row, so the rows differ
        // in units and network frequency but not in resolution.
        QTest::newRow("volts and amperes") << false << 50.0 << 1000u;
        QTest::newRow("kV and kA") << true << 50.0 << 1000u;
        // A 60 Hz network's record (lf 60), 20 samples a cycle.
        QTest::newRow("60 Hz record") << false << 60.0 << 1200u;
    }

    void endToEndWithTheLocator()
    {
        QFETCH(bool, kilo);
        QFETCH(double, lineFreq);
        QFETCH(unsigned int, rate);
        QuillTest::WorkDir dir;
        // rate * 2 / 5 samples cover 0.4 s at any rate: 400 at 1000 Hz and 480 at 1200 Hz. The
        // fault starts at 0.150 s, which leaves 0.25 s of it in the record.
        QVERIFY(WriteEndRecord(AEarthFault(0.150, 0.3, 10.0, rate * 2 / 5, lineFreq, rate),
                               dir.path(), QStringLiteral("LINE1"), kilo, lineFreq));
        CComtradeFile source;
        QVERIFY2(source.OpenFile(WithSlash(dir.path()), QStringLiteral("LINE1.DAT")),
                 qPrintable(source.m_lastError));

        CFaultLocation f;
        // Has to come before the locator runs, because the locator takes the channels and line
        // constants from the configuration file this dialog writes.
        QVERIFY(AnswerFixtureLine(f, source));

        CFaultLocation::SetLocatorProgram(QStringLiteral(QUILL_LOCATOR_PROGRAM));
        ResultSeen seen;
        AnswerResultDialog(&seen);
        QCOMPARE(f.ShowResult(), 0);
        QVERIFY2(seam().messages.isEmpty(), qPrintable(seam().lastText()));
        QCOMPARE(seen.runs, 1);
        // The fault lies at 30 % of the 100 km line; 16-bit samples move
        // the located distance by far less than 0.1 km.
        QVERIFY2(std::fabs(seen.label.toDouble() - 30.0) <= 0.1, qPrintable(seen.label));
        QCOMPARE(seen.length, 100.0);
        QCOMPARE(f.m_resDistanceUnit, QStringLiteral("km"));
        QCOMPARE(f.m_resFaultPhase, QStringLiteral("Phase A Earth Short Circuit"));
        QCOMPARE(f.m_resMethod, QStringLiteral("single-ended"));
        QCOMPARE(f.m_resFileM, QStringLiteral("LINE1.CFG"));
        QCOMPARE(f.m_resLineName, QStringLiteral("Line1"));
        // On a line of 100 km the percentage and the distance in km are the same number, so both
        // are held to 30.
        QVERIFY(std::fabs(f.m_resPercent.toDouble() - 30.0) <= 0.1);

        QDomDocument document;
        QFile file(dir.filePath("LINE1.FPT"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(document.setContent(&file));
        const QDomElement root = document.documentElement();
        QCOMPARE(root.tagName(), QStringLiteral("FaultLocation"));
        // placeholder
        QCOMPARE(root.firstChildElement(QStringLiteral("Location_distance"))
                     .attribute(QStringLiteral("value")),
                 seen.label);
    }

    void locatorWithoutResultWritesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        // Each row expects a part of the locator's error text, so a run that fails for some other
        // reason does not pass.
        QTest::newRow("no argument") << "none" << "Usage";
        QTest::newRow("missing file") << "missing" << "does not exist";
        QTest::newRow("no recorder configuration") << "no aux" << "names no channel";
        QTest::newRow("no line length") << "no length" << "has no length";
        // An A-earth fault at 35 km of a 50 Hz line recorded at 4800 Hz
        // whose record states lf 1000: 4.8 samples a cycle, which gave
        // 89.5 km "Phase BC".
        QTest::newRow("lf 1000 at 4800 Hz")
            << "lf 1000" << "Sampled at 4800 Hz, a cycle of 1000 Hz holds 4.80 samples; an "
                            "analysis needs at least 8.";
        // 50 Hz at 1000 Hz: one cycle and a sample is 21 samples.
        QTest::newRow("20 samples") << "short" << "The record holds 20 samples, fewer than one "
                                                  "cycle of 50 Hz and a sample (21).";
    }

    void locatorWithoutResultWritesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QuillTest::WorkDir dir;
        const double faultTime = 0.150;
        // 1920 samples at 4800 Hz are 0.4 s. Signal and stated frequency differ on purpose: the
        // waves are computed for 50 Hz, while the record says 1000 Hz.
        if (kind == QLatin1String("lf 1000"))
            QVERIFY(WriteEndRecord(AEarthFault(faultTime, 0.35, 10.0, 1920, 50.0, 4800),
                                   dir.path(), QStringLiteral("REC"), false, 1000.0));
        else
            QVERIFY(WriteEndRecord(AEarthFault(faultTime, 0.3, 10.0,
                                               kind == QLatin1String("short") ? 20 : 400),
                                   dir.path(), QStringLiteral("REC"), false));
        // Without this step the record has no configuration file, which is what the "no aux" row
        // needs.
        if (kind != QLatin1String("no aux")) {
            CComtradeFile source;
            QVERIFY(source.OpenFile(WithSlash(dir.path()), QStringLiteral("REC.CFG")));
            CFaultLocation f;
            f.SetWaveList(source);
            DialogAnswer answer;
            answer.fill = [kind](FaultLocParamDlg* d) {
                d->lineEdit7->setText(QStringLiteral("30"));
                // A length of 0 would be refused by a click on OK. The handler passes that check
                // over, so the file can carry the 0 to the locator.
                d->lineEdit6->setText(kind == QLatin1String("no length") ? QStringLiteral("0")
                                                                          : QStringLiteral("100"));
            };
            AnswerParamDialog(&answer);
            QCOMPARE(f.ParamDialog(), 0);
        }
        QStringList arguments;
        // The record itself exists under the name REC; the locator is given another name, so the
        // file it looks for is missing.
        if (kind == QLatin1String("missing"))
            arguments << dir.filePath("OTHER.CFG");
        else if (kind != QLatin1String("none"))
            arguments << dir.filePath("REC.CFG");
        const LocatorRun run = RunLocatorProgram(arguments);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(reason), qPrintable(run.errors));
        // These runs end before an analysis, so no result file appears at all. A record analysed
        // without finding a fault does get one, as locatorTellsAFaultFromNoise shows.
        QVERIFY(!QFileInfo::exists(dir.filePath("REC.FPT")));
    }

    // The locator places a fault only where the record holds one: a current
    // clear of the load and of the recorder's noise, a voltage measurable
    // while it flows. Without one the result file holds no distance and
    // says why, and so does the result dialog; a fault beyond the line keeps
    // its value and is said to lie outside it. Records stored as recorders
    // store them (kV and A, each channel its own a and b, +-5 raw steps of
    // noise on the faults).
    void locatorTellsAFaultFromNoise_data()
    {
        QTest::addColumn<QString>("kind"); // a fault-free record (WriteFaultFreeRecord), or "fault"
        QTest::addColumn<double>("m");     // the fault at m of the 100 km line
        QTest::addColumn<QString>("remark"); // its key, or empty
        // The value of m is not used for the records without a fault and stands at 0.
        QTest::newRow("noise of +-5 steps") << "noise" << 0.0 << "no fault current found";
        QTest::newRow("test injection") << "injection" << 0.0 << "no voltage during the fault";
        QTest::newRow("load only") << "healthy" << 0.0 << "no fault current found";
        QTest::newRow("fault at 30 km") << "fault" << 0.3 << "";
        // 190 km lies past the end of the 100 km line and still expects no remark, while 250 km
        // does, so the bound for the remark lies between these two rows.
        QTest::newRow("fault at 190 km") << "fault" << 1.9 << "";
        QTest::newRow("fault at 250 km") << "fault" << 2.5 << "outside the line";
        // A negative m places the fault behind the measuring end: -0.2 of 100 km is expected as
        // -20 km, with its sign.
        QTest::newRow("fault 20 km behind the end") << "fault" << -0.2 << "outside the line";
    }

    void locatorTellsAFaultFromNoise()
    {
        QFETCH(QString, kind);
        QFETCH(double, m);
        QFETCH(QString, remark);
        const bool fault = kind == QLatin1String("fault");
        QuillTest::WorkDir dir;
        if (fault)
            QVERIFY(WriteRecorderRecord(AEarthFault(0.150, m, 10.0), dir.path(),
                                        QStringLiteral("LINE1"), 5, 5));
        else
            QVERIFY(WriteFaultFreeRecord(kind, dir.path(), QStringLiteral("LINE1")));
        CComtradeFile source;
        QVERIFY2(source.OpenFile(WithSlash(dir.path()), QStringLiteral("LINE1.CFG")),
                 qPrintable(source.m_lastError));
        CFaultLocation f;
        // The configuration written here serves both runs below, the direct one and the one
        // through ShowResult.
        QVERIFY(AnswerFixtureLine(f, source));

        // The locator on its own: the result file.
        const QString fpt = dir.filePath(QStringLiteral("LINE1.FPT"));
        const LocatorRun run = RunLocatorProgram({dir.filePath(QStringLiteral("LINE1.CFG"))});
        // No fault found gives exit code 1 like an error, but the result file is still written and
        // is read below in both cases.
        QCOMPARE(run.exitCode, fault ? 0 : 1);
        QDomDocument document;
        QFile file(fpt);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(document.setContent(&file));
        file.close();
        const QDomElement root = document.documentElement();
        const QDomElement distance = root.firstChildElement(QStringLiteral("Location_distance"));
        const QDomElement note = root.firstChildElement(QStringLiteral("Location_remark"));
        // A missing element gives an empty attribute, so this one comparison also covers the rows
        // in which no remark may be written.
        QCOMPARE(note.attribute(QStringLiteral("value")), remark);
        // The fault lies at m of the 100 km line (AEarthFault); 16-bit
        // samples with +-5 steps of noise move it by less than 0.2 km.
        const double expected = 100.0 * m;
        if (fault) {
            const QString value = distance.attribute(QStringLiteral("value"));
            QVERIFY2(std::fabs(value.toDouble() - expected) < 0.2, qPrintable(value));
            QCOMPARE(root.firstChildElement(QStringLiteral("Fault_phase"))
                         .attribute(QStringLiteral("value")),
                     QStringLiteral("Phase A Earth Short Circuit"));
        } else {
            // No distance at all, and the locator's reason is the remark.
            QVERIFY(distance.isNull());
            QVERIFY(root.firstChildElement(QStringLiteral("Location_percent")).isNull());
            QCOMPARE(root.firstChildElement(QStringLiteral("Fault_phase"))
                         .attribute(QStringLiteral("value")),
                     QString());
            // The reason goes to the error output in the same words as in the file.
            QVERIFY2(run.errors.contains(remark), qPrintable(run.errors));
        }

        // Run from the program: the result dialog.
        QVERIFY(QFile::remove(fpt));
        CFaultLocation::SetLocatorProgram(QStringLiteral(QUILL_LOCATOR_PROGRAM));
        ResultSeen seen;
        AnswerResultDialog(&seen);
        QCOMPARE(f.ShowResult(), 0);
        QVERIFY2(seam().messages.isEmpty(), qPrintable(seam().lastText()));
        QCOMPARE(seen.runs, 1);
        // The file holds the remark as an English key; the dialog shows the text that
        // LocationVerdictText makes of it.
        QCOMPARE(seen.remark, remark.isEmpty() ? QString() : LocationVerdictText(remark));
        // Number and remark may appear together: a fault outside the line shows both, a record
        // without a fault only the remark.
        QCOMPARE(seen.labelShown, fault);
        // The drawing only for a fault on the line; the remark in its place.
        QCOMPARE(seen.graphShown, remark.isEmpty());
        if (fault)
            QVERIFY2(std::fabs(seen.label.toDouble() - expected) < 0.2, qPrintable(seen.label));
    }

    // Each form shows the whole text of every button, label and group
    // title, in English and in Chinese.
    void everyFormShowsItsWholeTexts_data()
    {
        using Make = QuillTest::FormMaker;
        // The column holds a function that builds the form and not the form itself, so the check
        // can make fresh ones, for instance after the language has changed.
        QTest::addColumn<Make>("make");
        QTest::newRow("FaultLocParamDlg") << Make([] { return new FaultLocParamDlg; });
        QTest::newRow("FaultLocResultDlg") << Make([] { return new FaultLocResultDlg; });
        // The remark with the longest of the locator's remarks, without a
        // distance, and with one.
        for (const bool located : {false, true}) {
            QTest::newRow(located ? "remark with a distance" : "remark without a distance")
                << Make([located] {
                       auto* r = new FaultLocResultDlg;
                       r->m_located = located;
                       // -99999.999 is the widest number the label can show, with sign, five
                       // digits and three decimals; one step further the text changes to invalid
                       // data.
                       r->m_distance = located ? -99999.999 : kNaN;
                       r->m_remark =
                           LocationVerdictText(QStringLiteral("no voltage during the fault"));
                       // The members are set first, then painted once: the labels and their
                       // visibility follow only with this call.
                       r->PaintDistance();
                       return r;
                   });
        }
        // The distance label with its longest texts.
        for (const double distance : {-99999.999, kNaN}) {
            // The shown text itself names the row. newRow copies the name, so the temporary behind
            // qPrintable need not outlive the statement.
            QTest::newRow(qPrintable(FaultLocResultDlg::DistanceText(distance)))
                << Make([distance] {
                       auto* r = new FaultLocResultDlg;
                       r->m_distance = distance;
                       r->PaintDistance();
                       return r;
                   });
        }
    }

    void everyFormShowsItsWholeTexts()
    {
        QFETCH(QuillTest::FormMaker, make);
        QuillTest::VerifyWholeTexts(make);
    }
};

// The test class carries Q_OBJECT inside a .cpp file, so its moc output has to be included in this
// same file, after the class is complete.
QUILL_TEST_MAIN(TestFaultLocDialogs)
#include "tst_faultlocdialogs.moc"
