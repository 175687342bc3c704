// The output-channel chooser, the trip result form, the power and harmonic
// parameter dialogs and the sequence and harmonic result settings; the
// parameter dialogs also as the computations fill them and take their
// answers back.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <QCheckBox>
#include <QGroupBox>
#include <memory>

#include "../compute/computefixture.h"
#include "bayfixture.h"
#include "cbasecompute.h"
#include "channelchoice.h"
#include "charmoniccompute.h"
#include "charmonicset.h"
#include "computedialogstest.h"
#include "cpowercompute.h"
#include "csubseqset.h"
#include "harmonicparamdlg.h"
#include "paramlist.h"
#include "powerparamdlg.h"
#include "formtexts.h"
#include "impedparamdlg.h"
#include "quilltest.h"
#include "recordfixture.h"
#include "tripresultdlg.h"
#include "tstranslator.h"
#include "waveselectdlg.h"

using namespace ComputeFixture;
using namespace Fixture;

namespace {

// Collects the item texts in row order, selected or not, so a test can compare a whole list with
// one QCOMPARE and see moved, missing and extra entries alike.
QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Runs the dialog modally and, once it shows, does `act` to it.
int RunWith(QDialog& dialog, const std::function<void()>& act)
{
    // The timer has to be queued before exec(), which blocks until the dialog closes; it fires
    // once exec() runs its event loop. `act` must end by closing the dialog, or exec() does not
    // return. With the dialog as context object the call is dropped if the dialog is gone first.
    QTimer::singleShot(0, &dialog, act);
    return dialog.exec();
}

// Fills the six channel boxes and their lists as the power computation
// does: entry by entry, the boxes before the lists, the placeholder first.
void FillChannels(PowerParamDlg& dlg, int channels)
{
    // Box k and list k belong to the same phase quantity, in the order Ia, Ib, Ic, Ua, Ub, Uc.
    // CurrentIndexes() reads the boxes in the same order, so keep the three in step.
    QComboBox* const boxes[6] = {dlg.comboBox1, dlg.comboBox2, dlg.comboBox3,
                                 dlg.comboBox4, dlg.comboBox5, dlg.comboBox6};
    QStringList* const lists[6] = {&dlg.m_listIa, &dlg.m_listIb, &dlg.m_listIc,
                                   &dlg.m_listUa, &dlg.m_listUb, &dlg.m_listUc};
    // The bound is inclusive: `channels` = 6 gives seven entries, the placeholder at 0 and ch1 to
    // ch6 behind it. So entry k is channel k, which the index arithmetic of the tests relies on.
    for (int k = 0; k <= channels; ++k) {
        const QString text = k == 0 ? ChannelChoice::placeholder() : QStringLiteral("ch%1").arg(k);
        // The first item added to an empty combo box becomes current, which is an index change.
        // The boxes' slots therefore already run here, while the string lists still have nothing
        // in them.
        for (QComboBox* box : boxes)
            box->addItem(text);
        for (QStringList* list : lists)
            list->append(text);
    }
}

// Answers the power dialog: does `act` to it, then presses OK.
std::function<int(QDialog*)> AnswerPower(const std::function<void(PowerParamDlg&)>& act)
{
    // `act` is captured by copy, since the returned handler is called long after this function's
    // argument is gone. What `act` itself captured by reference must still live when the dialog
    // opens.
    return [act](QDialog* d) {
        auto* dialog = qobject_cast<PowerParamDlg*>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        // The changes come before the click, because OK checks the boxes as they stand. result()
        // then reports what the dialog decided: a refused OK does not close it, and the result is
        // not Accepted.
        act(*dialog);
        QTest::mouseClick(dialog->pushButton1, Qt::LeftButton);
        return dialog->result();
    };
}

// Six channels Ia, Ib, Ic, Ua, Ub, Uc of 200 samples at 1000 Hz.
void SixChannelRecord(CComtradeFile& record)
{
    // One segment: 1000 Hz up to sample 200. The sample count given to AddAnalog below is the same
    // 200, so the channels cover exactly the span of the segment.
    SetSegments(record, {1000}, {200});
    // The samples are all 0; the tests using this record look at channel names and list positions,
    // not at computed values.
    for (const char* name : {"Ia", "Ib", "Ic", "Ua", "Ub", "Uc"})
        AddAnalog(record, QString::fromLatin1(name), 200, [](int) { return 0; });
}

// Comparing the six indexes as one list checks both sides of a change: the boxes that had to
// follow, and the others that had to stay where they were.
QList<int> CurrentIndexes(const PowerParamDlg& dlg)
{
    return {dlg.comboBox1->currentIndex(), dlg.comboBox2->currentIndex(),
            dlg.comboBox3->currentIndex(), dlg.comboBox4->currentIndex(),
            dlg.comboBox5->currentIndex(), dlg.comboBox6->currentIndex()};
}

} // namespace

// Qt Test calls the private slots one after another; a slot ending in _data supplies the rows for
// the slot of the same name. Two styles are used: some tests build a dialog and drive its widgets
// directly, others let a compute object open its own dialog and answer it through
// QuillTest::seam().dialogHandler, then look at what the object took back. Messages raised on the
// way are read from the seam too.
class TestParamDialogs : public QObject
{
    Q_OBJECT

    // The computations' dialogs as windows, answered through the seam.
    QuillTest::WidgetDialogsScope m_widgetDialogs;

private slots:
    void everyFormShowsItsWholeTexts_data();
    void everyFormShowsItsWholeTexts();
    // Qt Test runs init() before each test function and again before each data row. Without the
    // clearing, messages of an earlier test would add to the counts that later tests compare with
    // 1 or expect to be empty.
    void init() { QuillTest::seam().clear(); }
    void waveOutputLooks();
    void waveOutputMovesSelected();
    void waveOutputButtons();
    void tripResultForm();
    void tripResultResults_data();
    void tripResultResults();
    void powerLooks();
    void powerTexts_data();
    void powerTexts();
    void powerPreselect_data();
    void powerPreselect();
    void powerThreePhaseCheck();
    void powerSinglePhaseMode();

    // ---- the dialogs as the computations fill them ----
    void paramDialogListsAndTakesBack();
    void paramDialogFillsAndTakesBack();
    void dialogLayoutAndButtons();
    void chineseTexts();
    void dialogFilledFromSettings();
    void subseqSelection_data();
    void subseqSelection();
    void harmonicSetAttr_data();
    void harmonicSetAttr();
    void powerDialogOpensOnTheFaultedBay_data();
    void powerDialogOpensOnTheFaultedBay();
    void subseqProposesTheFaultedBay_data();
    void subseqProposesTheFaultedBay();
};

void TestParamDialogs::waveOutputLooks()
{
    WaveOutputDlg dlg;
    QCOMPARE(dlg.objectName(), QStringLiteral("waveselectbase"));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Select Wave to Output"));
    QCOMPARE(dlg.size(), QSize(601, 571));
    QVERIFY(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(dlg.font().pointSize(), 10);
    QCOMPARE(dlg.textLabel2->text(), QStringLiteral("Selectable Wave Name"));
    QCOMPARE(dlg.textLabel1->text(), QStringLiteral("Output Wave Name"));
    QCOMPARE(dlg.groupBox7->title(), QStringLiteral("Save Page"));
    QCOMPARE(dlg.pushButton3->text(), QStringLiteral("-->"));
    QCOMPARE(dlg.pushButton4->text(), QStringLiteral("<--"));
    QCOMPARE(dlg.pushButton1->text(), QStringLiteral("OK"));
    QCOMPARE(dlg.pushButton2->text(), QStringLiteral("Cancel"));
    QVERIFY(dlg.pushButton1->font().bold());
    QCOMPARE(dlg.listBox1->selectionMode(), QAbstractItemView::MultiSelection);
    QCOMPARE(dlg.listBox2->selectionBehavior(), QAbstractItemView::SelectRows);
    // Two rows of four page boxes, pages 1 to 4 on top.
    for (int p = 1; p <= 8; ++p) {
        // PageBox() counts from 1. Page 6, for example, sits in the second row at y = 40 and in
        // column (6 - 1) % 4 = 1, so at x = 30 + 120 = 150.
        QCheckBox* box = dlg.PageBox(p);
        QCOMPARE(box->text(), QStringLiteral("Page%1").arg(p));
        QCOMPARE(box->parentWidget(), dlg.groupBox7);
        QCOMPARE(box->geometry().y(), p <= 4 ? 20 : 40);
        QCOMPARE(box->geometry().x(), 30 + 120 * ((p - 1) % 4));
    }
    // Numbers just outside 1 to 8 give a null pointer, so a caller with a computed page number has
    // to check the result before using it.
    QCOMPARE(dlg.PageBox(0), nullptr);
    QCOMPARE(dlg.PageBox(9), nullptr);
}

void TestParamDialogs::waveOutputMovesSelected()
{
    WaveOutputDlg dlg;
    dlg.listBox1->addItems({"1", "2", "3", "4", "5"});
    dlg.listBox2->addItems({"X"});
    // Nothing selected: nothing moves.
    dlg.AddToChoice();
    dlg.RemoveFromChoice();
    QCOMPARE(Texts(dlg.listBox1), QStringList({"1", "2", "3", "4", "5"}));
    QCOMPARE(Texts(dlg.listBox2), QStringList({"X"}));

    // The rows are selected in the order 4, 1, 3 on purpose: the move must follow the order of the
    // list, giving 1, 3, 4, and not the order of selection.
    dlg.listBox1->item(3)->setSelected(true);
    dlg.listBox1->item(0)->setSelected(true);
    dlg.listBox1->item(2)->setSelected(true);
    dlg.AddToChoice();
    QCOMPARE(Texts(dlg.listBox1), QStringList({"2", "5"}));
    QCOMPARE(Texts(dlg.listBox2), QStringList({"X", "1", "3", "4"}));
    // Moved entries arrive unselected. If they kept their selection, a following
    // RemoveFromChoice() would send them straight back.
    QVERIFY(dlg.listBox2->selectedItems().isEmpty());

    // Back to the end of the left list, not to the old place.
    dlg.listBox2->item(1)->setSelected(true);
    dlg.RemoveFromChoice();
    QCOMPARE(Texts(dlg.listBox1), QStringList({"2", "5", "1"}));
    QCOMPARE(Texts(dlg.listBox2), QStringList({"X", "3", "4"}));

    // A name already chosen can be added a second time.
    dlg.listBox1->addItem(QStringLiteral("3"));
    // The left list now reads 2, 5, 1, 3, so row 3 is the "3" just added, while the right list
    // still holds its earlier "3".
    dlg.listBox1->item(3)->setSelected(true);
    dlg.AddToChoice();
    QCOMPARE(Texts(dlg.listBox2), QStringList({"X", "3", "4", "3"}));
}

void TestParamDialogs::waveOutputButtons()
{
    WaveOutputDlg dlg;
    dlg.listBox1->addItems({"A", "B"});
    dlg.show();
    // The list's item rectangles are used as click targets below, so the window has to be on
    // screen and laid out before they are asked for.
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // A click on an item selects it without a modifier key; "-->" moves it.
    const QRect b = dlg.listBox1->visualItemRect(dlg.listBox1->item(1));
    // visualItemRect() is in viewport coordinates, so the click goes to the viewport and not to
    // the list widget. The list is in MultiSelection mode, where a plain click toggles one item
    // and leaves the others alone.
    QTest::mouseClick(dlg.listBox1->viewport(), Qt::LeftButton, Qt::NoModifier, b.center());
    QTest::mouseClick(dlg.pushButton3, Qt::LeftButton);
    QCOMPARE(Texts(dlg.listBox2), QStringList({"B"}));
    const QRect b2 = dlg.listBox2->visualItemRect(dlg.listBox2->item(0));
    QTest::mouseClick(dlg.listBox2->viewport(), Qt::LeftButton, Qt::NoModifier, b2.center());
    QTest::mouseClick(dlg.pushButton4, Qt::LeftButton);
    QCOMPARE(Texts(dlg.listBox1), QStringList({"A", "B"}));
    // The dialog was shown modelessly for the item clicks; it is hidden so that the two modal runs
    // below each start from a closed window.
    dlg.hide();

    // One dialog object serves both runs. exec() resets the result when it starts, so the Accepted
    // of the first run cannot leak into the second.
    QCOMPARE(RunWith(dlg, [&] { QTest::mouseClick(dlg.pushButton1, Qt::LeftButton); }),
             int(QDialog::Accepted));
    QCOMPARE(RunWith(dlg, [&] { QTest::mouseClick(dlg.pushButton2, Qt::LeftButton); }),
             int(QDialog::Rejected));
}

void TestParamDialogs::tripResultForm()
{
    TripResultDlg dlg;
    QCOMPARE(dlg.objectName(), QStringLiteral("tripresultbase"));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Trip Analysis Result"));
    QCOMPARE(dlg.pushButton1->text(), QStringLiteral("OK"));
    QCOMPARE(dlg.pushButton2->text(), QStringLiteral("Cancel"));
    QCOMPARE(dlg.size(), QSize(551, 424));
    QVERIFY(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(dlg.font().pointSize(), 10);
    QCOMPARE(dlg.table1->rowCount(), 3);
    QCOMPARE(dlg.table1->columnCount(), 3);
    // One index serves for rows and columns here because the table is square, 3 by 3. The header
    // items and cells do not exist yet: whoever fills the table has to create each item, as
    // item(r, c) gives null until then.
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(dlg.table1->verticalHeaderItem(r), nullptr);
        QCOMPARE(dlg.table1->horizontalHeaderItem(r), nullptr);
        for (int c = 0; c < 3; ++c)
            QCOMPARE(dlg.table1->item(r, c), nullptr);
    }
    QCOMPARE(dlg.table1->geometry(), QRect(10, 11, 531, 331));
}

void TestParamDialogs::tripResultResults_data()
{
    // The results are the plain values of QDialog: Accepted is 1 and Rejected is 0.
    QTest::addColumn<int>("action"); // 0 OK, 1 Cancel, 2 Escape
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << 0 << 1;
    QTest::newRow("Cancel") << 1 << 0;
    QTest::newRow("Escape") << 2 << 0;
}

void TestParamDialogs::tripResultResults()
{
    QFETCH(int, action);
    QFETCH(int, result);
    TripResultDlg dlg;
    // Escape is sent to the dialog itself, and QDialog turns it into reject(). It therefore ends
    // the modal run with the same 0 as the Cancel button, and a caller cannot tell the two apart.
    const int got = RunWith(dlg, [&] {
        if (action == 0)
            QTest::mouseClick(dlg.pushButton1, Qt::LeftButton);
        else if (action == 1)
            QTest::mouseClick(dlg.pushButton2, Qt::LeftButton);
        else
            QTest::keyClick(&dlg, Qt::Key_Escape);
    });
    QCOMPARE(got, result);
}

void TestParamDialogs::powerLooks()
{
    PowerParamDlg dlg;
    QCOMPARE(dlg.objectName(), QStringLiteral("PowerParamForm"));
    QCOMPARE(dlg.size(), QSize(471, 369));
    QVERIFY(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(dlg.font().pointSize(), 10);
    QVERIFY(dlg.pushButton1->font().bold());
    QVERIFY(dlg.pushButton2->font().bold());
    // No mode until the caller picks one; all four results ticked.
    QVERIFY(!dlg.radioButton1->isChecked());
    // With neither button checked, a caller has to call TriPhaseSelected() or MonoPhaseSelected()
    // before showing the form; the tests below do so right after construction.
    QVERIFY(!dlg.radioButton2->isChecked());
    QVERIFY(dlg.checkBox2->isChecked() && dlg.checkBox3->isChecked()
            && dlg.checkBox4->isChecked() && dlg.checkBox5->isChecked());
    QVERIFY(!dlg.checkBox1->isChecked());
    QVERIFY(dlg.lineEdit1->text().isEmpty());
    // Without a validator the angle field takes free text, so it is the caller that has to cope
    // with input such as "abc"; dialogFilledFromSettings() shows it read as 0.
    QVERIFY(dlg.lineEdit1->validator() == nullptr);
    QCOMPARE(dlg.comboBox1->count(), 0);
    QCOMPARE(dlg.comboBox7->count(), 0);
    // The boxes sit in their group boxes, current rows left of voltage rows.
    QCOMPARE(dlg.comboBox6->parentWidget(), dlg.groupBox1);
    QCOMPARE(dlg.comboBox7->parentWidget(), dlg.groupBox2);
    QCOMPARE(dlg.checkBox5->parentWidget(), dlg.groupBox3);
    // Three-phase mode shows all six channel rows. The single-phase mode hides some of them, and a
    // hidden widget gets no place from a layout, so the position checks below would then compare
    // stale rectangles.
    dlg.TriPhaseSelected();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Only relative positions are compared, since exact ones may shift with the font and style.
    // geometry() is relative to the parent, so each pair compared here has to share one.
    QVERIFY(dlg.comboBox1->geometry().right() < dlg.textLabel4->geometry().left());
    QVERIFY(dlg.comboBox1->geometry().bottom() < dlg.comboBox2->geometry().top());
    QVERIFY(dlg.groupBox1->geometry().bottom() < dlg.groupBox2->geometry().top());
    QVERIFY(dlg.groupBox2->geometry().bottom() < dlg.groupBox3->geometry().top());
    QVERIFY(dlg.groupBox3->geometry().bottom() < dlg.pushButton1->geometry().top());
    QVERIFY(dlg.pushButton1->geometry().right() < dlg.pushButton2->geometry().left());
    QVERIFY(dlg.checkBox2->geometry().right() < dlg.checkBox3->geometry().left());
}

void TestParamDialogs::powerTexts_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::newRow("English") << false;
    QTest::newRow("Chinese") << true;
}

void TestParamDialogs::powerTexts()
{
    QFETCH(bool, chinese);
    QuillTest::TsTranslator translator;
    if (chinese) {
        // The translator has to be loaded and installed before the dialog is built below, because
        // the form takes its texts at that time. The English row skips both steps and sees the
        // source texts.
        QVERIFY(translator.loadTs(QStringLiteral(QUILL_SOURCE_DIR "/src/images/comtrade_zh.ts")));
        QCoreApplication::installTranslator(&translator);
    }
    // Picks the expected text for the row. The Chinese literals are UTF-8 in this source and must
    // be decoded as such; the English ones are plain ASCII, for which Latin-1 is enough.
    const auto text = [chinese](const char* english, const char* translated) {
        return chinese ? QString::fromUtf8(translated) : QString::fromLatin1(english);
    };
    PowerParamDlg dlg;
    dlg.TriPhaseSelected();
    QCOMPARE(dlg.windowTitle(), text("Power Calculation Parameter Setting", "功率计算参数设置"));
    QCOMPARE(dlg.groupBox1->title(), text("Select Wave", "选择波形"));
    QCOMPARE(dlg.radioButton1->text(), text("Single-Phase Power", "单相功率"));
    QCOMPARE(dlg.radioButton2->text(), text("Three-Phase Power", "三相功率"));
    QCOMPARE(dlg.groupBox2->title(), QString());
    QCOMPARE(dlg.textLabel7->text(), text("Algorithms", "算法"));
    QCOMPARE(dlg.checkBox1->text(), text("Front Current-Switching", "电流前置切换"));
    QCOMPARE(dlg.textLabel8->text(), text("Current Phase-Shifting Angle", "电流移相角"));
    QCOMPARE(dlg.textLabel9->text(), text("Degree", "度"));
    QCOMPARE(dlg.groupBox3->title(), text("Output Result", "输出结果"));
    QCOMPARE(dlg.pushButton1->text(), text("OK", "确定"));
    QCOMPARE(dlg.pushButton2->text(), text("Cancel", "取消"));
    // Symbols stand as they are in every language.
    const QStringList captions = {dlg.textLabel1->text(), dlg.textLabel2->text(),
                                  dlg.textLabel3->text(), dlg.textLabel4->text(),
                                  dlg.textLabel5->text(), dlg.textLabel6->text()};
    QCOMPARE(captions, QStringList({"Ia", "Ib", "Ic", "Ua", "Ub", "Uc"}));
    const QStringList results = {dlg.checkBox2->text(), dlg.checkBox3->text(),
                                 dlg.checkBox4->text(), dlg.checkBox5->text()};
    QCOMPARE(results, QStringList({"P", "Q", "S", "COS"}));
    dlg.MonoPhaseSelected();
    QCOMPARE(dlg.textLabel1->text(), QStringLiteral("I"));
    QCOMPARE(dlg.textLabel4->text(), QStringLiteral("U"));

    // The placeholder the caller inserts is refused under either language.
    FillChannels(dlg, 2);
    // The boxes are all on the placeholder, so OK is refused and the dialog stays open. The
    // reject() after the click is what ends exec(); without it the test would hang.
    QTimer::singleShot(0, &dlg, [&] { QTest::mouseClick(dlg.pushButton1, Qt::LeftButton);
                                      dlg.reject(); });
    dlg.exec();
    // Exactly one message for one click, although six boxes are filled and two are visible: the
    // check stops at a single complaint.
    QCOMPARE(QuillTest::seam().messages.size(), 1);
    QCOMPARE(QuillTest::seam().messages.first().text, text("please select channel!", "请选择通道！"));
    QuillTest::seam().clear();
    // In the English row the translator was never installed, and removeTranslator() then merely
    // returns false. In the Chinese row it must go, or the tests that follow would see translated
    // texts.
    QCoreApplication::removeTranslator(&translator);
}

void TestParamDialogs::powerPreselect_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("second"); // expected index of the Ib (Ub) box
    QTest::addColumn<int>("third");  // expected index of the Ic (Uc) box

    // The list holds the placeholder and the channels: entry k is channel k.
    QTest::newRow("3 channels: nothing moves") << 3 << 2 << 0 << 0;
    // The ordinary case: choosing entry k moves the two companions to k + 1 and k + 2, so 2 gives
    // 3 and 4.
    QTest::newRow("entry k") << 6 << 2 << 3 << 4;
    // Companions stop at the last entry. With six channels, 5 gives 6 for the second box, and the
    // third, which would be 7, stays at 6 as well.
    QTest::newRow("k + 1 last") << 6 << 5 << 6 << 6;
    QTest::newRow("k last") << 6 << 6 << 6 << 6;
    // Four channels, five entries with the placeholder, are enough for the companions to move;
    // with three channels, in the first row, they stay on the placeholder.
    QTest::newRow("4 channels, entry 1") << 4 << 1 << 2 << 3;
}

void TestParamDialogs::powerPreselect()
{
    QFETCH(int, channels);
    QFETCH(int, chosen);
    QFETCH(int, second);
    QFETCH(int, third);

    PowerParamDlg dlg;
    dlg.TriPhaseSelected();
    FillChannels(dlg, channels);
    // Filling runs the slots while the lists are still empty: every box
    // starts on the placeholder.
    QCOMPARE(CurrentIndexes(dlg), QList<int>({0, 0, 0, 0, 0, 0}));

    // Choosing Ia moves Ib and Ic but leaves the voltage boxes on 0; two lines on, the Ua box does
    // the same for Ub and Uc without touching the currents. The two groups follow the same rule
    // independently.
    dlg.comboBox1->setCurrentIndex(chosen);
    QCOMPARE(CurrentIndexes(dlg), QList<int>({chosen, second, third, 0, 0, 0}));
    dlg.comboBox4->setCurrentIndex(chosen);
    QCOMPARE(CurrentIndexes(dlg), QList<int>({chosen, second, third, chosen, second, third}));
    // The companion boxes move nothing.
    dlg.comboBox2->setCurrentIndex(1);
    dlg.comboBox6->setCurrentIndex(1);
    // Box Ib went to 1 while Ia and Ic kept their values, and Uc went to 1 while Ua and Ub kept
    // theirs. So a user can correct one companion without losing the rest.
    QCOMPARE(CurrentIndexes(dlg), QList<int>({chosen, 1, third, chosen, second, 1}));
}

void TestParamDialogs::powerThreePhaseCheck()
{
    PowerParamDlg dlg;
    dlg.TriPhaseSelected();
    FillChannels(dlg, 5);
    dlg.comboBox1->setCurrentIndex(1);  // Ib, Ic -> 2, 3
    dlg.comboBox4->setCurrentIndex(3);  // Ub, Uc -> 4, 5
    // Back to the placeholder: the companions take the first two channels,
    // the Ia box itself stays unchosen.
    dlg.comboBox1->setCurrentIndex(0);
    // This is the same k + 1 and k + 2 rule with k = 0: the placeholder counts as entry 0 and
    // gives 1 and 2. The voltages keep the 3, 4, 5 they got from Ua.
    QCOMPARE(CurrentIndexes(dlg), QList<int>({0, 1, 2, 3, 4, 5}));

    int shown = -1;
    bool stillOpen = false;
    // The state between the two clicks can only be seen from inside the modal run, so the message
    // count and the visibility are stored in locals and checked after exec() has returned.
    const int result = RunWith(dlg, [&] {
        QTest::mouseClick(dlg.pushButton1, Qt::LeftButton);
        shown = QuillTest::seam().messages.size();
        stillOpen = dlg.isVisible();
        // With Ia chosen, OK goes through.
        dlg.comboBox1->setCurrentIndex(5);
        QTest::mouseClick(dlg.pushButton1, Qt::LeftButton);
    });
    QCOMPARE(shown, 1);
    QVERIFY(stillOpen);
    const QuillTest::ShownMessage box = QuillTest::seam().messages.first();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QStringLiteral("warning"));
    QCOMPARE(box.text, QStringLiteral("please select channel!"));
    // Still one message after the dialog closed: the second OK, with all six boxes on a channel,
    // raised none.
    QCOMPARE(QuillTest::seam().messages.size(), 1);
    QCOMPARE(result, int(QDialog::Accepted));
    // Ia on the last entry: Ib and Ic follow it there.
    QCOMPARE(CurrentIndexes(dlg), QList<int>({5, 5, 5, 3, 4, 5}));

    // Any of the six boxes on the placeholder is refused.
    for (QComboBox* box : {dlg.comboBox2, dlg.comboBox6}) {
        // The message from the previous refusal is still recorded; clearing it lets the count
        // below stand for this box alone.
        QuillTest::seam().clear();
        box->setCurrentIndex(0);
        // Taken after the box was put on the placeholder, so the comparison below shows that a
        // refused OK followed by Cancel leaves the six boxes as they were.
        const QList<int> before = CurrentIndexes(dlg);
        const int refused = RunWith(dlg, [&] {
            QTest::mouseClick(dlg.pushButton1, Qt::LeftButton);
            // OK is refused and leaves the dialog open, so Cancel has to close it; its Rejected is
            // what the run returns.
            QTest::mouseClick(dlg.pushButton2, Qt::LeftButton);
        });
        QCOMPARE(refused, int(QDialog::Rejected));
        QCOMPARE(QuillTest::seam().messages.size(), 1);
        QCOMPARE(CurrentIndexes(dlg), before);
        // Puts the box back on a real channel, so that in the next round comboBox6 is the only one
        // that can cause the refusal.
        box->setCurrentIndex(1);
    }
}

void TestParamDialogs::powerSinglePhaseMode()
{
    PowerParamDlg dlg;
    dlg.TriPhaseSelected();
    FillChannels(dlg, 4);
    dlg.comboBox1->setCurrentIndex(2);  // Ib, Ic -> 3, 4
    // A click on the button itself, not a call of MonoPhaseSelected(), so the test also covers the
    // link from the radio button to the change of mode.
    QTest::mouseClick(dlg.radioButton1, Qt::LeftButton);
    QVERIFY(dlg.radioButton1->isChecked());
    QVERIFY(!dlg.radioButton2->isChecked());
    // isHidden() is asked rather than isVisible(), because the dialog has not been shown yet:
    // isVisible() would be false for every child, whereas isHidden() tells which ones the mode
    // hid.
    for (QWidget* w : {static_cast<QWidget*>(dlg.textLabel2), static_cast<QWidget*>(dlg.comboBox2),
                       static_cast<QWidget*>(dlg.textLabel3), static_cast<QWidget*>(dlg.comboBox3),
                       static_cast<QWidget*>(dlg.textLabel5), static_cast<QWidget*>(dlg.comboBox5),
                       static_cast<QWidget*>(dlg.textLabel6), static_cast<QWidget*>(dlg.comboBox6)})
        QVERIFY(w->isHidden());
    QVERIFY(!dlg.comboBox1->isHidden());
    QVERIFY(!dlg.comboBox4->isHidden());

    // U still on the placeholder: refused; once set, accepted although the
    // hidden Ub box shows the placeholder.
    int refusedBoxes = -1;
    const int result = RunWith(dlg, [&] {
        QTest::mouseClick(dlg.pushButton1, Qt::LeftButton);
        refusedBoxes = QuillTest::seam().messages.size();
        dlg.comboBox4->setCurrentIndex(1);  // Ub, Uc -> 2, 3
        // Choosing U has just moved the hidden Ub and Uc to 2 and 3. Ub is put back on the
        // placeholder by hand, to prove that OK in single-phase mode looks at the visible boxes
        // only.
        dlg.comboBox5->setCurrentIndex(0);
        QTest::mouseClick(dlg.pushButton1, Qt::LeftButton);
    });
    QCOMPARE(refusedBoxes, 1);
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(QuillTest::seam().messages.size(), 1);
    QuillTest::seam().clear();

    // Back to three-phase: the hidden boxes show with what they held.
    QTest::mouseClick(dlg.radioButton2, Qt::LeftButton);
    QVERIFY(dlg.radioButton2->isChecked());
    QVERIFY(!dlg.comboBox2->isHidden());
    QVERIFY(!dlg.textLabel6->isHidden());
    QCOMPARE(dlg.textLabel1->text(), QStringLiteral("Ia"));
    QCOMPARE(dlg.textLabel4->text(), QStringLiteral("Ua"));
    // Traced: Ia was set to 2 and took Ib and Ic to 3 and 4; Ua was set to 1, Ub was then put on 0
    // by hand, and Uc kept the 3 it got from Ua. Switching the mode twice changed none of them.
    QCOMPARE(CurrentIndexes(dlg), QList<int>({2, 3, 4, 1, 0, 3}));
}

// Each form shows the whole text of every button, label and group
// title, in English and in Chinese.
void TestParamDialogs::everyFormShowsItsWholeTexts_data()
{
    using Make = QuillTest::FormMaker;
    QTest::addColumn<Make>("make");
    // A row holds a function that makes the form, not the form itself, so that the widget is
    // created while the test runs and not while the table of rows is built.
    QTest::newRow("HarmonicParamDlg") << Make([] { return new HarmonicParamDlg; });
    QTest::newRow("ImpedParamDlg") << Make([] { return new ImpedParamDlg; });
    QTest::newRow("PowerParamDlg") << Make([] { return new PowerParamDlg; });
    QTest::newRow("TripResultDlg") << Make([] { return new TripResultDlg; });
    QTest::newRow("WaveOutputDlg") << Make([] { return new WaveOutputDlg; });
    // Static, because the rows outlive this function: the two makers below keep a raw pointer to
    // the record and are called only after it has returned.
    static std::unique_ptr<CComtradeFile> record;
    record = Fixture::Record({"Ua", "Ub", "Uc"});
    // The makers are copied into the test table, and a unique_ptr cannot be captured by copy; the
    // static above stays the owner.
    CComtradeFile* r = record.get();
    QTest::newRow("CHarmonicSet") << Make([r] { return new CHarmonicSet(r); });
    QTest::newRow("CSubseqSet") << Make([r] { return new CSubseqSet(r); });
}

void TestParamDialogs::everyFormShowsItsWholeTexts()
{
    QFETCH(QuillTest::FormMaker, make);
    QuillTest::VerifyWholeTexts(make);
}

// ---- the dialogs as the computations fill them ----

void TestParamDialogs::paramDialogListsAndTakesBack()
{
    CBaseCompute compute;
    CComtradeFile record;
    SetSegments(record, {1000}, {10});
    // The status channel is added between the two analogue ones, so the order seen in the dialog,
    // Ua, Ub, Trip, shows sorting by kind and not plain order of adding.
    AddAnalog(record, QStringLiteral("Ua"), 10, [](int) { return 0; });
    AddStatus(record, QStringLiteral("Trip"), 10, [](int) { return 0; });
    AddAnalog(record, QStringLiteral("Ub"), 10, [](int) { return 0; });
    compute.SetWaveList(record);
    // Page numbers in the parameter keys count from 1 but m_outputPages counts from 0, so "Output
    // Page3" is m_outputPages[2].
    ParamGroupList list = List({{"Calculation Type", "Wave Output"}, {"Output Wave1", "Ub"},
                                {"Output Page3", "true"}});
    compute.SetParam(&list);

    // Cancel: -1 and nothing taken back.
    QuillTest::seam().dialogHandler = [](QDialog* d) {
        auto* dlg = qobject_cast<WaveOutputDlg*>(d);
        dlg->listBox2->clear();
        dlg->PageBox(3)->setChecked(false);
        return int(QDialog::Rejected);
    };
    // ParamDialog() translates the dialog's answer: -1 for Rejected and 0 for Accepted. The
    // handler emptied the right list and cleared page 3, so the unchanged members below show that
    // nothing is copied before the answer is known.
    QCOMPARE(compute.ParamDialog(), -1);
    QCOMPARE(compute.m_outputWaves, QStringList({"Ub"}));
    QVERIFY(compute.m_outputPages[2]);

    QStringList left, right;
    QList<bool> pages;
    // The handler first records the form as the computation filled it and only then changes it.
    // The other way round, the lists would show the test's own edits.
    QuillTest::seam().dialogHandler = [&](QDialog* d) {
        auto* dlg = qobject_cast<WaveOutputDlg*>(d);
        for (int i = 0; i < dlg->listBox1->count(); ++i)
            left << dlg->listBox1->item(i)->text();
        for (int i = 0; i < dlg->listBox2->count(); ++i)
            right << dlg->listBox2->item(i)->text();
        for (int p = 1; p <= 8; ++p)
            pages << dlg->PageBox(p)->isChecked();
        // Trip and Ua chosen after Ub, page 3 off and page 8 on.
        dlg->listBox1->item(2)->setSelected(true);
        // Row 2 is Trip and row 0 is Ua. Although Trip is selected first, AddToChoice() appends in
        // list order, which gives Ub, Ua, Trip.
        dlg->listBox1->item(0)->setSelected(true);
        dlg->AddToChoice();
        dlg->PageBox(3)->setChecked(false);
        dlg->PageBox(8)->setChecked(true);
        return int(QDialog::Accepted);
    };
    QCOMPARE(compute.ParamDialog(), 0);
    QCOMPARE(QuillTest::seam().dialogsSeen.last(), QStringLiteral("WaveOutputDlg"));
    // Analogue names in record order, then status names.
    QCOMPARE(left, QStringList({"Ua", "Ub", "Trip"}));
    QCOMPARE(right, QStringList({"Ub"}));
    // Entry 2 is page 3, the one page set through the parameter list; the others are unchecked by
    // default.
    QCOMPARE(pages, QList<bool>({false, false, true, false, false, false, false, false}));
    QCOMPARE(compute.m_outputWaves, QStringList({"Ub", "Ua", "Trip"}));
    QVERIFY(!compute.m_outputPages[2]);
    QVERIFY(compute.m_outputPages[7]);

    // The chosen channels come out in that order, status channel included.
    CComtradeFile out;
    QCOMPARE(compute.GetWaveList(&out), 0);
    QCOMPARE(out.m_analogs.size(), 2);
    QCOMPARE(out.m_analogs.at(0).m_name, QStringLiteral("Ub"));
    QCOMPARE(out.m_analogs.at(1).m_name, QStringLiteral("Ua"));
    QCOMPARE(out.m_digitals.size(), 1);
    // The total counts both kinds: two analogue channels and one status channel.
    QCOMPARE(out.m_totalChannels, 3);
}

void TestParamDialogs::paramDialogFillsAndTakesBack()
{
    CComtradeFile record;
    SetSegments(record, {1000}, {10});
    AddAnalog(record, "Ua", 10, [](int) { return 0; });
    AddAnalog(record, "Ub", 10, [](int) { return 0; });
    // A second channel named Ua, at row 2. A name alone cannot tell the two apart, which is what
    // the combo index is checked for further down.
    AddAnalog(record, "Ua", 10, [](int) { return 0; });
    CHarmonicCompute compute;
    compute.SetWaveList(record);
    compute.m_rawWaveName = QStringLiteral("Ua");
    compute.m_maxOrder = 6;
    compute.m_outAmplitude = true;
    compute.m_outPages[3] = true;
    // The graph type is the number of the radio button less one, so 2 stands for radioButton3 and,
    // in the second half, radioButton2 gives 1.
    compute.m_graphType = 2;

    // Cancel after every widget was changed: -1, nothing taken back.
    int comboIndex = -1;
    QString edit;
    bool boxes[3] = {};
    // These start with the opposite of what the form should show, as comboIndex does with -1. If
    // the handler did not run, the checks after it would fail instead of passing on the initial
    // values.
    bool page4 = false, page5 = true;
    bool table = false;
    // Again the form is read first and changed afterwards. The changes are real ones, so that the
    // Rejected at the end has something to throw away.
    QuillTest::seam().dialogHandler = [&](QDialog* d) {
        auto* dlg = qobject_cast<HarmonicParamDlg*>(d);
        comboIndex = dlg->comboBox1->currentIndex();
        edit = dlg->lineEdit1->text();
        boxes[0] = dlg->checkBox1->isChecked();
        boxes[1] = dlg->checkBox2->isChecked();
        boxes[2] = dlg->checkBox3->isChecked();
        page4 = dlg->PageBox(4)->isChecked();
        page5 = dlg->PageBox(5)->isChecked();
        table = dlg->radioButton3->isChecked();
        dlg->comboBox1->setCurrentIndex(1);
        dlg->lineEdit1->setText(QStringLiteral("abc"));
        dlg->checkBox1->setChecked(true);
        dlg->PageBox(4)->setChecked(false);
        dlg->radioButton1->setChecked(true);
        return int(QDialog::Rejected);
    };
    QCOMPARE(compute.ParamDialog(), -1);
    // The last of the equal names is current.
    QCOMPARE(comboIndex, 2);
    QCOMPARE(edit, QStringLiteral("6"));
    // Of the three outputs only the amplitude was switched on, so only the middle box is checked.
    QVERIFY(!boxes[0] && boxes[1] && !boxes[2]);
    QVERIFY(page4 && !page5 && table);
    QCOMPARE(compute.m_rawWaveName, QStringLiteral("Ua"));
    QCOMPARE(compute.m_maxOrder, 6);
    QVERIFY(!compute.m_outRawWave);
    QVERIFY(compute.m_outPages[3]);
    QCOMPARE(compute.m_graphType, 2);

    // Accepted with the same changes: taken back, "abc" as 0.
    QuillTest::seam().dialogHandler = [](QDialog* d) {
        auto* dlg = qobject_cast<HarmonicParamDlg*>(d);
        dlg->comboBox1->setCurrentIndex(1);
        dlg->lineEdit1->setText(QStringLiteral("abc"));
        dlg->checkBox1->setChecked(true);
        dlg->checkBox3->setChecked(true);
        dlg->PageBox(4)->setChecked(false);
        dlg->PageBox(7)->setChecked(true);
        dlg->radioButton2->setChecked(true);
        return int(QDialog::Accepted);
    };
    QCOMPARE(compute.ParamDialog(), 0);
    QCOMPARE(compute.m_rawWaveName, QStringLiteral("Ub"));
    QCOMPARE(compute.m_maxOrder, 0);
    // Boxes 1 and 3 were checked by the handler; box 2 was left alone and still carries the
    // amplitude setting the form was filled with.
    QVERIFY(compute.m_outRawWave && compute.m_outAmplitude && compute.m_outInstant);
    QVERIFY(!compute.m_outPages[3] && compute.m_outPages[6]);
    QCOMPARE(compute.m_graphType, 1);
    QCOMPARE(QuillTest::seam().dialogsSeen.last(), QStringLiteral("HarmonicParamDlg"));
}

void TestParamDialogs::dialogLayoutAndButtons()
{
    HarmonicParamDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Parameters of Harmonic Calculation"));
    QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(dialog.font().pointSize(), 10);
    // Only a lower limit is checked, so the form may grow where a font or a translation needs more
    // room.
    QVERIFY(dialog.size().width() >= 548 && dialog.size().height() >= 350);
    QCOMPARE(dialog.comboBox1->count(), 0);
    QVERIFY(dialog.lineEdit1->text().isEmpty());
    // Pages 1 - 4 on the upper row, 5 - 8 below, left to right.
    for (int p = 1; p <= 8; ++p) {
        QCheckBox* box = dialog.PageBox(p);
        QCOMPARE(box->parentWidget(), static_cast<QWidget*>(dialog.groupBox7));
        QCOMPARE(box->text(), QStringLiteral("Page%1").arg(p));
        QCOMPARE(box->geometry().y(), p <= 4 ? 20 : 40);
        // The column step is 110 here, against 120 in the wave output dialog. Page 7 is in column
        // 2 of the lower row: x = 30 + 2 * 110 = 250 and y = 40.
        QCOMPARE(box->geometry().x(), 30 + 110 * ((p - 1) % 4));
        QVERIFY(!box->isChecked());
    }
    QVERIFY(!dialog.PageBox(0) && !dialog.PageBox(9));
    QVERIFY(dialog.pushButton1->geometry().x() < dialog.pushButton2->geometry().x());
    QCOMPARE(dialog.pushButton1->text(), QStringLiteral("OK"));
    QVERIFY(dialog.pushButton1->font().bold());
    QVERIFY(!dialog.radioButton1->isChecked() && !dialog.radioButton2->isChecked() &&
            !dialog.radioButton3->isChecked());

    // OK with an empty combo and edit accepts; Cancel rejects.
    dialog.show();
    // The dialog is shown without exec(), so the click is handled right here and result() can be
    // read on the next line. Accepting hides the window, hence the second show() before Cancel is
    // tried.
    QTest::mouseClick(dialog.pushButton1, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    dialog.show();
    QTest::mouseClick(dialog.pushButton2, Qt::LeftButton);
    QCOMPARE(dialog.result(), 0);
    // The radio buttons exclude each other.
    dialog.radioButton1->setChecked(true);
    dialog.radioButton3->setChecked(true);
    QVERIFY(!dialog.radioButton1->isChecked());
}

void TestParamDialogs::chineseTexts()
{
    QuillTest::TsTranslator chinese;
    QVERIFY(chinese.loadTs(QStringLiteral(QUILL_SOURCE_DIR "/src/images/comtrade_zh.ts")));
    QVERIFY(QCoreApplication::installTranslator(&chinese));
    HarmonicParamDlg dialog;
    CHarmonicCompute compute;
    // Index 1 is page 2, which is looked up under its Chinese key below.
    compute.m_outPages[1] = true;
    ParamGroupList back;
    // The list has to be written while the translator is installed, as its keys are translated at
    // that moment.
    compute.GetParam(&back);
    // Dialog and list already hold their texts, so the translator can go before the checks. A
    // failing comparison returns from the test at once and would skip a removal placed at the end.
    QCoreApplication::removeTranslator(&chinese);

    QCOMPARE(dialog.windowTitle(), QString::fromUtf8("谐波计算参数"));
    QCOMPARE(dialog.PageBox(3)->text(), QString::fromUtf8("页面3"));
    QCOMPARE(dialog.radioButton2->text(), QString::fromUtf8("饼图"));
    QCOMPARE(dialog.groupBox7->title(), QString::fromUtf8("保存页面"));
    // Keys and value texts of the list are translated too.
    QCOMPARE(back.first().first, QString::fromUtf8("故障定位"));
    QCOMPARE(Value(back, QString::fromUtf8("页面2")), QStringLiteral("true"));
    // The analysis method and the bar chart were not set here; they are what a fresh
    // CHarmonicCompute writes.
    QCOMPARE(Value(back, QString::fromUtf8("计算方法")), QString::fromUtf8("各次谐波分析"));
    QCOMPARE(Value(back, QString::fromUtf8("分析图形")), QString::fromUtf8("柱状图"));
}

void TestParamDialogs::dialogFilledFromSettings()
{
    CComtradeFile record;
    SixChannelRecord(record);
    CPowerCompute compute;
    // The calculation type text maps to m_calcType 6, which is single-phase, and the algorithm
    // text to entry 1 of the algorithm box; both are checked below.
    ParamGroupList list = List({{"Calculation Type", "Single-Phase Power Factor"},
                                {"Algorithm Type", "Instantaneous Power Integral"},
                                {"Non-Zero Current-Switching", "true"},
                                {"Current Phase-Shifting Angle", "30"}});
    compute.SetParam(&list);
    compute.SetWaveList(record);
    // One output is switched off, so that the form can be seen to follow the settings: checkBox4
    // must be clear while checkBox2 stays checked.
    compute.m_outApparent = false;

    bool answered = false;
    QuillTest::seam().dialogHandler = AnswerPower([&](PowerParamDlg& d) {
        PowerParamDlg* dialog = &d;
        // Shows after the run that the handler was really called with a power dialog; otherwise
        // its checks would be skipped in silence.
        answered = true;
        // Type 6 opens single-phase.
        QVERIFY(dialog->radioButton1->isChecked());
        QVERIFY(dialog->comboBox2->isHidden());
        for (QComboBox* box : {dialog->comboBox1, dialog->comboBox2, dialog->comboBox3,
                               dialog->comboBox4, dialog->comboBox5, dialog->comboBox6}) {
            // Six channels and the placeholder make seven entries, with Uc last at 6. The hidden
            // boxes of the single-phase mode are filled as well.
            QCOMPARE(box->count(), 7);
            QCOMPARE(box->currentIndex(), 0);
            QCOMPARE(box->itemText(0), QStringLiteral("select channel"));
            QCOMPARE(box->itemText(6), QStringLiteral("Uc"));
        }
        QCOMPARE(dialog->m_listIa, QStringList({"select channel", "Ia", "Ib", "Ic", "Ua", "Ub", "Uc"}));
        QCOMPARE(dialog->m_listUc, dialog->m_listIa);
        QCOMPARE(dialog->comboBox7->count(), 2);
        QCOMPARE(dialog->comboBox7->currentIndex(), 1);
        QVERIFY(dialog->checkBox1->isChecked());
        // The angle given as "30" is shown with three decimals.
        QCOMPARE(dialog->lineEdit1->text(), QStringLiteral("30.000"));
        QVERIFY(dialog->checkBox2->isChecked());
        QVERIFY(!dialog->checkBox4->isChecked());
        // The user's choices.
        dialog->comboBox1->setCurrentIndex(2);
        // Entry 5 is Ub, because the placeholder takes entry 0; likewise entry 2 above is Ib.
        // These are the names expected in m_chU and m_chI.
        dialog->comboBox4->setCurrentIndex(5);
        dialog->comboBox7->setCurrentIndex(0);
        dialog->checkBox1->setChecked(false);
        dialog->lineEdit1->setText(QStringLiteral("abc"));
        dialog->checkBox5->setChecked(false);
    });
    QCOMPARE(compute.ParamDialog(), 0);
    QVERIFY(answered);
    QVERIFY(QuillTest::seam().messages.isEmpty());
    QCOMPARE(compute.m_calcType, 6);
    QCOMPARE(compute.m_chI, QStringLiteral("Ib"));
    QCOMPARE(compute.m_chU, QStringLiteral("Ub"));
    QCOMPARE(compute.m_algorithm, 0);
    QVERIFY(!compute.m_currentShift);
    // "abc" is not a number and is taken back as 0.0, replacing the 30 set before; OK raises no
    // message about it.
    QCOMPARE(compute.m_shiftAngle, 0.0);
    QVERIFY(!compute.m_outFactor);
    QVERIFY(!compute.m_outApparent);
    QVERIFY(compute.m_outActive);
}

void TestParamDialogs::subseqSelection_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("phases");
    QTest::addColumn<QString>("componentType"); // empty: no configuration
    QTest::addColumn<QVector<int>>("recChannels"); // counted from 1
    QTest::addColumn<bool>("voltage");
    QTest::addColumn<QVector<int>>("expected"); // selected index of A, B, C, zero

    // These names fit the four currents by themselves, so a row that expects another order proves
    // that something else decided, such as a phase code or a component.
    const QStringList iabcn = {"IA", "IB", "IC", "IN"};
    const QStringList none = {"", "", "", ""};
    QTest::newRow("names, current") << iabcn << none << QString() << QVector<int>{} << false
                                    << QVector<int>{0, 1, 2, 3};
    // The names are current names, so the voltage choice finds none of them and the four boxes
    // stay on their first entry.
    QTest::newRow("names, voltage") << iabcn << none << QString() << QVector<int>{} << true
                                    << QVector<int>{0, 0, 0, 0};
    // The zero channel is found by "in" anywhere in the name and without regard to case, so
    // "Line1" is taken for it at index 3.
    QTest::newRow("Line1 holds in") << QStringList{"IA", "IB", "IC", "Line1"} << none
                                    << QString() << QVector<int>{} << false
                                    << QVector<int>{0, 1, 2, 3};
    // Channel X1 carries the phase code IB and wins phase B over the channel named IB, hence 3
    // instead of 1. No channel fits zero, so that box stays at 0.
    QTest::newRow("phase code wins") << QStringList{"IA", "IB", "IC", "X1"}
                                     << QStringList{"", "", "", "IB"} << QString()
                                     << QVector<int>{} << false << QVector<int>{0, 3, 2, 0};
    // The component lists recorder channels 3 and 4, counted from 1. They go to the boxes in order
    // as indexes 2 and 3; the two boxes without an entry stay at 0.
    QTest::newRow("current component") << iabcn << none << QStringLiteral("phase current")
                                       << QVector<int>{3, 4} << false
                                       << QVector<int>{2, 3, 0, 0};
    // The component type is compared with regard to case, so "Voltage" is passed over and the
    // names decide: 0, 1, 2, 3. In the next row "voltage" counts, and channels 4, 3, 2, 1 give 3,
    // 2, 1, 0.
    QTest::newRow("Voltage does not qualify")
        << QStringList{"UA", "UB", "UC", "UN"} << none << QStringLiteral("Voltage")
        << QVector<int>{4, 3, 2, 1} << true << QVector<int>{0, 1, 2, 3};
    QTest::newRow("voltage qualifies")
        << QStringList{"UA", "UB", "UC", "UN"} << none << QStringLiteral("voltage")
        << QVector<int>{4, 3, 2, 1} << true << QVector<int>{3, 2, 1, 0};
    // With four channels, 0, 9 and -1 point at nothing and their boxes stay at 0, but they still
    // use up their places: the valid channel 2 goes to the fourth box as index 1.
    QTest::newRow("entry 0 and beyond") << iabcn << none << QStringLiteral("current")
                                        << QVector<int>{0, 9, -1, 2} << false
                                        << QVector<int>{0, 0, 0, 1};
    // Of two channels named IA the first, at index 1, is taken. There is no phase C or zero
    // channel, so both boxes stay at 0.
    QTest::newRow("equal names") << QStringList{"X", "IA", "IA", "IB"} << QStringList{"", "", "", ""}
                                 << QString() << QVector<int>{} << false
                                 << QVector<int>{1, 3, 0, 0};
    // A combo box without entries has the index -1, and the names taken back are then empty.
    QTest::newRow("no channels") << QStringList{} << QStringList{} << QString()
                                 << QVector<int>{} << false << QVector<int>{-1, -1, -1, -1};
}

void TestParamDialogs::subseqSelection()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, phases);
    QFETCH(QString, componentType);
    QFETCH(QVector<int>, recChannels);
    QFETCH(bool, voltage);
    QFETCH(QVector<int>, expected);
    auto record = Record(names);
    for (int i = 0; i < names.size(); ++i)
        record->m_analogs[i].m_phase = phases.at(i);
    if (!componentType.isEmpty()) {
        DFRCOMPONENT component;
        component.type = componentType;
        for (int n : recChannels) {
            DFRANALOG analog;
            analog.rec_chnl = n;
            component.analogs.append(analog);
        }
        // The component has to be in the record before the dialog is built, since the current
        // selection is already made when the constructor returns.
        record->m_dfrConfig.m_components.append(component);
    }
    CSubseqSet dialog(record.get());
    QVERIFY(dialog.m_rdCurrent->isChecked());
    QVERIFY(!dialog.m_chkZeroPhase->isChecked());
    if (voltage)
        dialog.m_rdVoltage->setChecked(true); // switching redoes the selection
    QComboBox* const lists[4] = {dialog.comboBox1, dialog.comboBox2, dialog.comboBox3,
                                 dialog.comboBox4};
    for (int r = 0; r < 4; ++r)
        QCOMPARE(lists[r]->currentIndex(), expected[r]);
    QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QString chosen[4] = {dialog.m_waveNameA, dialog.m_waveNameB, dialog.m_waveNameC,
                               dialog.m_waveNameZero};
    for (int r = 0; r < 4; ++r)
        QCOMPARE(chosen[r], expected[r] < 0 ? QString() : names.at(expected[r]));
    QCOMPARE(dialog.m_calcCurrent, !voltage);
    // The zero phase stays switched off even when its box has found a channel: the name is filled
    // in, but using it is a separate choice by the user.
    QVERIFY(!dialog.m_useZeroPhase);
}

void TestParamDialogs::harmonicSetAttr_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no file
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("typedOrder"); // empty: leave the edit as shown
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("raw");
    QTest::addColumn<bool>("amplitude");
    const QStringList three = {"Ia", "Ib", "Ib"};
    // Without a file the defaults apply: the first channel, order 5 and both outputs on. The later
    // rows change one thing each against this one.
    QTest::newRow("no file") << QByteArray() << three << QString() << 0 << 5 << true << true;
    // Only the order and the name come through: "True" and "1" both read as off, while the
    // defaults are on. The name Ib occurs at 1 and 2, and the last one is current.
    QTest::newRow("stored values")
        << QByteArray("[Harmonic_Set]\nThe highest order harmonic=7\nRaw Wave Name=Ib\n"
                      "Output Raw Wave=True\nOutput Harmonic Amplitude=1\n")
        << three << QString() << 2 << 7 << false << false;
    // No channel is named Uc, so the first channel is shown; order and outputs are as in the row
    // without a file.
    QTest::newRow("unknown channel")
        << QByteArray("[A_B]\nRaw Wave Name=Uc\nOutput Raw Wave=true\n") << three << QString()
        << 0 << 5 << true << true;
    QTest::newRow("letters") << QByteArray() << three << QStringLiteral("abc") << 0 << 0 << true
                             << true;
    // A negative order is not clamped or refused; it reaches m_maxOrder as typed, so whoever uses
    // it has to expect that.
    QTest::newRow("negative") << QByteArray() << three << QStringLiteral("-2") << 0 << -2
                              << true << true;
    QTest::newRow("no channels") << QByteArray() << QStringList{} << QString() << -1 << 5 << true
                                 << true;
}

void TestParamDialogs::harmonicSetAttr()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, names);
    QFETCH(QString, typedOrder);
    QFETCH(int, index);
    QFETCH(int, order);
    QFETCH(bool, raw);
    QFETCH(bool, amplitude);
    // Order matters: the working directory comes first, then the file in it, then
    // rebuildEnvironment(), and only then the dialog, whose constructor already shows the stored
    // values.
    QuillTest::WorkDir dir;
    if (!file.isEmpty())
        dir.write(QStringLiteral("harmonicset.attr"), file);
    QuillTest::rebuildEnvironment();
    auto record = Record(names);
    CHarmonicSet dialog(record.get());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Parameters of Harmonic Calculation"));
    QCOMPARE(dialog.comboBox1->currentIndex(), index);
    QCOMPARE(dialog.checkBox1->isChecked(), raw);
    QCOMPARE(dialog.checkBox2->isChecked(), amplitude);
    if (!typedOrder.isEmpty()) {
        dialog.lineEdit1->clear();
        // Typed key by key, not set with setText(), so the text takes the way a user's input does,
        // including whatever the field does to each key.
        QTest::keyClicks(dialog.lineEdit1, typedOrder);
    }
    QTest::mouseClick(dialog.pushButton1, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.m_maxOrder, order);
    QCOMPARE(dialog.m_rawWaveName, index < 0 ? QString() : names.at(index));
    QCOMPARE(dialog.m_outRawWave, raw);
    QCOMPARE(dialog.m_outAmplitude, amplitude);
}

// The many-bay record (bayfixture.h: bus voltages, a transformer's
// currents, the faulted line's, a spare set that stays 0), without recorder
// configuration: the power dialog opens on the line's currents and the bus
// voltages, in either mode.
void TestParamDialogs::powerDialogOpensOnTheFaultedBay_data()
{
    QTest::addColumn<bool>("singlePhase");
    QTest::addColumn<QStringList>("shown"); // the boxes the mode shows
    QTest::newRow("three-phase")
        << false << QStringList{"L2 IA", "L2 IB", "L2 IC", "BUS1 UA", "BUS1 UB", "BUS1 UC"};
    QTest::newRow("single-phase") << true << QStringList{"L2 IA", "BUS1 UA"};
}

void TestParamDialogs::powerDialogOpensOnTheFaultedBay()
{
    QFETCH(bool, singlePhase);
    QFETCH(QStringList, shown);
    const auto record = BayFixture::ManyBays(FaultFixture::Fault::BE);
    CPowerCompute compute;
    compute.SetWaveList(*record);
    // The mode is set before ParamDialog(), as it decides which boxes are visible and therefore
    // which ones OK checks.
    compute.m_singlePhase = singlePhase;
    QStringList texts;
    QuillTest::seam().dialogHandler = [&](QDialog* d) {
        auto* dlg = qobject_cast<PowerParamDlg*>(d);
        if (!dlg)
            return int(QDialog::Rejected);
        QList<QComboBox*> boxes{dlg->comboBox1, dlg->comboBox2, dlg->comboBox3,
                                dlg->comboBox4, dlg->comboBox5, dlg->comboBox6};
        if (singlePhase)
            boxes = {dlg->comboBox1, dlg->comboBox4};
        for (QComboBox* box : boxes)
            texts << box->currentText();
        // OK is pressed without choosing anything. It goes through only if each visible box
        // already has a channel, so the return value 0 and the empty message list confirm the
        // proposal as a whole.
        QTest::mouseClick(dlg->pushButton1, Qt::LeftButton);
        return dlg->result();
    };
    QCOMPARE(compute.ParamDialog(), 0);
    QCOMPARE(texts, shown);
    QVERIFY(QuillTest::seam().messages.isEmpty());
    // Single-phase and three-phase mode keep the current channel in different members, m_chI and
    // m_chIa; in both cases it must be the first name shown.
    QCOMPARE(singlePhase ? compute.m_chI : compute.m_chIa, shown.first());
}

// The sequence command's dialog on the many-bay record: phases A, B and C
// of the faulted line's currents (not the spare set's, whose names match as
// well), or of the bus voltages; the zero phase is the bay's own residual
// channel where the record has one, else none, never another bay's.
void TestParamDialogs::subseqProposesTheFaultedBay_data()
{
    QTest::addColumn<bool>("voltage");
    QTest::addColumn<QStringList>("residuals"); // channels added after the record's own
    QTest::addColumn<QStringList>("abc0");
    const QStringList line{"L2 IA", "L2 IB", "L2 IC"};
    const QStringList bus{"BUS1 UA", "BUS1 UB", "BUS1 UC"};
    // The empty fourth text is what a combo box without a current entry reports: no residual
    // channel, so no proposal for zero.
    QTest::newRow("currents") << false << QStringList() << line + QStringList{QString()};
    QTest::newRow("voltages") << true << QStringList() << bus + QStringList{QString()};
    // The literal is split because a hexadecimal escape in C++ takes in all hex digits that
    // follow; written in one piece, the 8 would become part of the last escape.
    const QString other = QString::fromUtf8("\xe7\x94\xb5\xe6\xb5\x81" "8 3I0");
    QTest::newRow("another bay's 3I0 only")
        << false << QStringList{"T1 3I0", other} << line + QStringList{QString()};
    // The line's own channel sits between two foreign ones, so neither the first nor the last
    // match in the record would give the right answer.
    QTest::newRow("the line's own 3I0 after another's")
        << false << QStringList{other, "L2 3I0", "T1 IN"} << line + QStringList{"L2 3I0"};
    // Belonging to the bay counts for more than the form of the name: the line's IN is taken
    // although another bay has a 3I0.
    QTest::newRow("the line's own IN before another's 3I0")
        << false << QStringList{"L2 IN", "T1 3I0"} << line + QStringList{"L2 IN"};
    // For voltages the bay is the bus, as phases A, B and C come from there; the line's 3U0 is
    // therefore the foreign one.
    QTest::newRow("the bus's own 3U0 before the line's")
        << true << QStringList{"BUS1 3U0", "L2 3U0"} << bus + QStringList{"BUS1 3U0"};
}

void TestParamDialogs::subseqProposesTheFaultedBay()
{
    QFETCH(bool, voltage);
    QFETCH(QStringList, residuals);
    QFETCH(QStringList, abc0);
    const auto record = BayFixture::ManyBays(FaultFixture::Fault::CAE);
    // Each residual channel a copy of phase A of its kind, renamed (the
    // dialog only reads names, units and circuits).
    for (const QString& name : residuals) {
        // Splits the added names by kind: "BUS1 3U0" and "L2 3U0" contain U0 and copy a voltage,
        // while the 3I0 and IN names copy a current.
        const bool isVoltage = name.contains(QLatin1String("U0"));
        // A copy, not a reference: the channel is renamed without touching phase A, and the append
        // below may move the elements of the list.
        CAnaChannel channel = *record->FindAnalog(isVoltage ? QStringLiteral("BUS1 UA")
                                                            : QStringLiteral("L2 IA"));
        channel.m_name = name;
        // Phase and circuit were copied from phase A. Left in place, they would mark the residual
        // channel as another phase A of that bay, so the name must be all there is to go by.
        channel.m_phase.clear();
        channel.m_circuit.clear();
        // Channel numbers count from 1, so the next free one is the size before the append, plus
        // one.
        channel.m_index = record->m_analogs.size() + 1;
        record->m_analogs.append(channel);
    }
    // The counts are stored separately from the list and have to be brought in line with it before
    // the dialog reads the record.
    record->m_analogCount = record->m_analogs.size();
    record->m_totalChannels = record->m_analogCount;
    CSubseqSet dialog(record.get());
    // The dialog opens on currents; checking the voltage button makes it select anew, now among
    // the voltages.
    if (voltage)
        dialog.m_rdVoltage->setChecked(true);
    // The parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas of the list would otherwise split it into several macro arguments.
    QCOMPARE((QStringList{dialog.comboBox1->currentText(), dialog.comboBox2->currentText(),
                          dialog.comboBox3->currentText(), dialog.comboBox4->currentText()}),
             abc0);
    QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
    // The names taken back on OK must be the ones shown, including the empty zero phase where none
    // was proposed.
    QCOMPARE((QStringList{dialog.m_waveNameA, dialog.m_waveNameB, dialog.m_waveNameC,
                          dialog.m_waveNameZero}),
             abc0);
}

// The test class is declared in this source file and not in a header, so the moc output has to be
// included below it; without that, the Q_OBJECT parts of the class would not be defined.
QUILL_TEST_MAIN(TestParamDialogs)
#include "tst_paramdialogs.moc"
