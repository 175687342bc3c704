// The output-channel chooser, the trip result form and the power parameter
// dialog.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include "channelchoice.h"
#include "powerparamdlg.h"
#include "formtexts.h"
#include "impedparamdlg.h"
#include "quilltest.h"
#include "tripresultdlg.h"
#include "tstranslator.h"
#include "waveselectdlg.h"

namespace {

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
    QTimer::singleShot(0, &dialog, act);
    return dialog.exec();
}

// Fills the six channel boxes and their lists as the power computation
// does: entry by entry, the boxes before the lists, the placeholder first.
void FillChannels(PowerParamDlg& dlg, int channels)
{
    QComboBox* const boxes[6] = {dlg.comboBox1, dlg.comboBox2, dlg.comboBox3,
                                 dlg.comboBox4, dlg.comboBox5, dlg.comboBox6};
    QStringList* const lists[6] = {&dlg.m_listIa, &dlg.m_listIb, &dlg.m_listIc,
                                   &dlg.m_listUa, &dlg.m_listUb, &dlg.m_listUc};
    for (int k = 0; k <= channels; ++k) {
        const QString text = k == 0 ? ChannelChoice::placeholder() : QStringLiteral("ch%1").arg(k);
        for (QComboBox* box : boxes)
            box->addItem(text);
        for (QStringList* list : lists)
            list->append(text);
    }
}

QList<int> CurrentIndexes(const PowerParamDlg& dlg)
{
    return {dlg.comboBox1->currentIndex(), dlg.comboBox2->currentIndex(),
            dlg.comboBox3->currentIndex(), dlg.comboBox4->currentIndex(),
            dlg.comboBox5->currentIndex(), dlg.comboBox6->currentIndex()};
}

} // namespace

class TestParamDialogs : public QObject
{
    Q_OBJECT

private slots:
    void everyFormShowsItsWholeTexts_data();
    void everyFormShowsItsWholeTexts();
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
        QCheckBox* box = dlg.PageBox(p);
        QCOMPARE(box->text(), QStringLiteral("Page%1").arg(p));
        QCOMPARE(box->parentWidget(), dlg.groupBox7);
        QCOMPARE(box->geometry().y(), p <= 4 ? 20 : 40);
        QCOMPARE(box->geometry().x(), 30 + 120 * ((p - 1) % 4));
    }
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

    dlg.listBox1->item(3)->setSelected(true);
    dlg.listBox1->item(0)->setSelected(true);
    dlg.listBox1->item(2)->setSelected(true);
    dlg.AddToChoice();
    QCOMPARE(Texts(dlg.listBox1), QStringList({"2", "5"}));
    QCOMPARE(Texts(dlg.listBox2), QStringList({"X", "1", "3", "4"}));
    QVERIFY(dlg.listBox2->selectedItems().isEmpty());

    // Back to the end of the left list, not to the old place.
    dlg.listBox2->item(1)->setSelected(true);
    dlg.RemoveFromChoice();
    QCOMPARE(Texts(dlg.listBox1), QStringList({"2", "5", "1"}));
    QCOMPARE(Texts(dlg.listBox2), QStringList({"X", "3", "4"}));

    // A name already chosen can be added a second time.
    dlg.listBox1->addItem(QStringLiteral("3"));
    dlg.listBox1->item(3)->setSelected(true);
    dlg.AddToChoice();
    QCOMPARE(Texts(dlg.listBox2), QStringList({"X", "3", "4", "3"}));
}

void TestParamDialogs::waveOutputButtons()
{
    WaveOutputDlg dlg;
    dlg.listBox1->addItems({"A", "B"});
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // A click on an item selects it without a modifier key; "-->" moves it.
    const QRect b = dlg.listBox1->visualItemRect(dlg.listBox1->item(1));
    QTest::mouseClick(dlg.listBox1->viewport(), Qt::LeftButton, Qt::NoModifier, b.center());
    QTest::mouseClick(dlg.pushButton3, Qt::LeftButton);
    QCOMPARE(Texts(dlg.listBox2), QStringList({"B"}));
    const QRect b2 = dlg.listBox2->visualItemRect(dlg.listBox2->item(0));
    QTest::mouseClick(dlg.listBox2->viewport(), Qt::LeftButton, Qt::NoModifier, b2.center());
    QTest::mouseClick(dlg.pushButton4, Qt::LeftButton);
    QCOMPARE(Texts(dlg.listBox1), QStringList({"A", "B"}));
    dlg.hide();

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
    QVERIFY(!dlg.radioButton2->isChecked());
    QVERIFY(dlg.checkBox2->isChecked() && dlg.checkBox3->isChecked()
            && dlg.checkBox4->isChecked() && dlg.checkBox5->isChecked());
    QVERIFY(!dlg.checkBox1->isChecked());
    QVERIFY(dlg.lineEdit1->text().isEmpty());
    QVERIFY(dlg.lineEdit1->validator() == nullptr);
    QCOMPARE(dlg.comboBox1->count(), 0);
    QCOMPARE(dlg.comboBox7->count(), 0);
    // The boxes sit in their group boxes, current rows left of voltage rows.
    QCOMPARE(dlg.comboBox6->parentWidget(), dlg.groupBox1);
    QCOMPARE(dlg.comboBox7->parentWidget(), dlg.groupBox2);
    QCOMPARE(dlg.checkBox5->parentWidget(), dlg.groupBox3);
    dlg.TriPhaseSelected();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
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
        QVERIFY(translator.loadTs(QStringLiteral(QUILL_SOURCE_DIR "/src/images/comtrade_zh.ts")));
        QCoreApplication::installTranslator(&translator);
    }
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
    QTimer::singleShot(0, &dlg, [&] { QTest::mouseClick(dlg.pushButton1, Qt::LeftButton);
                                      dlg.reject(); });
    dlg.exec();
    QCOMPARE(QuillTest::seam().messages.size(), 1);
    QCOMPARE(QuillTest::seam().messages.first().text, text("please select channel!", "请选择通道！"));
    QuillTest::seam().clear();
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
    QTest::newRow("entry k") << 6 << 2 << 3 << 4;
    QTest::newRow("k + 1 last") << 6 << 5 << 6 << 6;
    QTest::newRow("k last") << 6 << 6 << 6 << 6;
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

    dlg.comboBox1->setCurrentIndex(chosen);
    QCOMPARE(CurrentIndexes(dlg), QList<int>({chosen, second, third, 0, 0, 0}));
    dlg.comboBox4->setCurrentIndex(chosen);
    QCOMPARE(CurrentIndexes(dlg), QList<int>({chosen, second, third, chosen, second, third}));
    // The companion boxes move nothing.
    dlg.comboBox2->setCurrentIndex(1);
    dlg.comboBox6->setCurrentIndex(1);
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
    QCOMPARE(CurrentIndexes(dlg), QList<int>({0, 1, 2, 3, 4, 5}));

    int shown = -1;
    bool stillOpen = false;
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
    QCOMPARE(QuillTest::seam().messages.size(), 1);
    QCOMPARE(result, int(QDialog::Accepted));
    // Ia on the last entry: Ib and Ic follow it there.
    QCOMPARE(CurrentIndexes(dlg), QList<int>({5, 5, 5, 3, 4, 5}));

    // Any of the six boxes on the placeholder is refused.
    for (QComboBox* box : {dlg.comboBox2, dlg.comboBox6}) {
        QuillTest::seam().clear();
        box->setCurrentIndex(0);
        const QList<int> before = CurrentIndexes(dlg);
        const int refused = RunWith(dlg, [&] {
            QTest::mouseClick(dlg.pushButton1, Qt::LeftButton);
            QTest::mouseClick(dlg.pushButton2, Qt::LeftButton);
        });
        QCOMPARE(refused, int(QDialog::Rejected));
        QCOMPARE(QuillTest::seam().messages.size(), 1);
        QCOMPARE(CurrentIndexes(dlg), before);
        box->setCurrentIndex(1);
    }
}

void TestParamDialogs::powerSinglePhaseMode()
{
    PowerParamDlg dlg;
    dlg.TriPhaseSelected();
    FillChannels(dlg, 4);
    dlg.comboBox1->setCurrentIndex(2);  // Ib, Ic -> 3, 4
    QTest::mouseClick(dlg.radioButton1, Qt::LeftButton);
    QVERIFY(dlg.radioButton1->isChecked());
    QVERIFY(!dlg.radioButton2->isChecked());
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
    QCOMPARE(CurrentIndexes(dlg), QList<int>({2, 3, 4, 1, 0, 3}));
}

// Each form shows the whole text of every button, label and group
// title, in English and in Chinese.
void TestParamDialogs::everyFormShowsItsWholeTexts_data()
{
    using Make = QuillTest::FormMaker;
    QTest::addColumn<Make>("make");
    QTest::newRow("ImpedParamDlg") << Make([] { return new ImpedParamDlg; });
    QTest::newRow("PowerParamDlg") << Make([] { return new PowerParamDlg; });
    QTest::newRow("TripResultDlg") << Make([] { return new TripResultDlg; });
    QTest::newRow("WaveOutputDlg") << Make([] { return new WaveOutputDlg; });
}

void TestParamDialogs::everyFormShowsItsWholeTexts()
{
    QFETCH(QuillTest::FormMaker, make);
    QuillTest::VerifyWholeTexts(make);
}

QUILL_TEST_MAIN(TestParamDialogs)
#include "tst_paramdialogs.moc"
