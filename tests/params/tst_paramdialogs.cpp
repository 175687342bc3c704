// The output-channel chooser and the trip result form.

#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include "quilltest.h"
#include "tripresultdlg.h"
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

} // namespace

class TestParamDialogs : public QObject
{
    Q_OBJECT

private slots:
    void waveOutputLooks();
    void waveOutputMovesSelected();
    void waveOutputButtons();
    void tripResultForm();
    void tripResultResults_data();
    void tripResultResults();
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

QUILL_TEST_MAIN(TestParamDialogs)
#include "tst_paramdialogs.moc"
