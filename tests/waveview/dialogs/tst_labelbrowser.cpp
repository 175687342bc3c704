// The mark list dialog: rows, the three list buttons and the editor run
// from it, all on the working copy.

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtTest>

#include "ccomtradefile.h"
#include "clabelbrowser.h"
#include "clabelsetdlg.h"
#include "quilltest.h"

namespace {

// Sets only the channel and the text; the other fields keep whatever a default WAVELABEL holds.
// The channel name is not checked against a record, so a test may use names no record has.
WAVELABEL Mark(const QString& channel, const QString& text)
{
    WAVELABEL mark;
    mark.m_channel = channel;
    mark.m_text = text;
    return mark;
}

// The number in the channel and the text equals the mark's index at creation. After a sort or a
// delete the text therefore still tells which mark a test is looking at: Marks(3) gives "text 0"
// to "text 2".
QList<WAVELABEL> Marks(int n)
{
    QList<WAVELABEL> marks;
    for (int i = 0; i < n; ++i)
        marks.append(Mark(QStringLiteral("C%1").arg(i), QStringLiteral("text %1").arg(i)));
    return marks;
}

// Reads the rows from top to bottom as the tree holds them, so the result shows the sorted order
// and not the order of m_labels.
QStringList Column(const QTreeWidget* tree, int column)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts.append(tree->topLevelItem(i)->text(column));
    return texts;
}

// Reads the list in its own order, whatever the tree's sorting. Together with Column() it lets a
// test check the working copy and the screen separately.
QStringList Texts(const QList<WAVELABEL>& marks)
{
    QStringList texts;
    for (const WAVELABEL& mark : marks)
        texts.append(mark.m_text);
    return texts;
}

// Makes the row current by clicking it.
void ClickRow(QTreeWidget* tree, int row)
{
    QTreeWidgetItem* item = tree->topLevelItem(row);
    // visualItemRect() answers in viewport coordinates, so the click has to go to the viewport;
    // sent to the tree itself it would be off by the header and the frame.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->visualItemRect(item).center());
    // A failing QCOMPARE returns from this helper only. The test is then marked as failed, but the
    // calling test function still runs on.
    QCOMPARE(tree->currentItem(), item);
}

// Keeps the dialog on screen for one scope. The constructor cannot end the test itself, so the
// caller must check ok with QVERIFY. It holds a reference, so it is declared after the dialog and
// hides it before the dialog is destroyed, also when a failed check returns early.
struct Shown
{
    explicit Shown(CLabelBrowser& dialog) : d(dialog)
    {
        d.show();
        ok = QTest::qWaitForWindowExposed(&d);
    }
    ~Shown() { d.hide(); }
    CLabelBrowser& d;
    bool ok;
};

} // namespace

class TestLabelBrowser : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() before each test function and each data row. The seam is shared by them
    // all, so it is cleared here to keep queued answers and handlers from leaking into the next
    // one.
    void init() { QuillTest::seam().clear(); }

    void form()
    {
        CLabelBrowser dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("CLabelBrowserBase"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Mark Browse"));
        QCOMPARE(dialog.size(), QSize(580, 309));
        QVERIFY(dialog.isSizeGripEnabled());
        QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(dialog.m_Label1->text(), QStringLiteral("Mark List"));
        QCOMPARE(dialog.m_btnAdd->text(), QStringLiteral("Clear All"));
        QCOMPARE(dialog.m_btnDel->text(), QStringLiteral("Delete Mark"));
        QCOMPARE(dialog.m_btnMod->text(), QStringLiteral("Edit Mark"));
        QCOMPARE(dialog.buttonOk->text(), QStringLiteral("&OK"));
        QCOMPARE(dialog.buttonCancel->text(), QStringLiteral("&Cancel"));
        QVERIFY(dialog.buttonOk->isDefault());
        QCOMPARE(dialog.m_listLabel->geometry(), QRect(10, 40, 560, 201));
        QCOMPARE(dialog.m_btnMod->geometry(), QRect(270, 250, 120, 40));
        QVERIFY(dialog.m_labels.isEmpty());

        // Runs on an empty list here: with no marks set, it still has to leave the three columns
        // and their titles in place.
        dialog.RefreshList();
        QTreeWidget* tree = dialog.m_listLabel;
        QCOMPARE(tree->columnCount(), 3);
        QCOMPARE(tree->headerItem()->text(0), QStringLiteral("Sequence"));
        QCOMPARE(tree->headerItem()->text(1), QStringLiteral("Channel"));
        QCOMPARE(tree->headerItem()->text(2), QStringLiteral("Description"));
        QVERIFY(!tree->rootIsDecorated());
        QVERIFY(!tree->header()->stretchLastSection());
    }

    // The sequence column sorts by characters, not by value: "10" comes before "2" because '1' is
    // less than '2'. With 12 marks the screen row and the mark index therefore part from row 2 on,
    // which the delete and edit code has to allow for.
    void rowsSortedAsText()
    {
        CLabelBrowser dialog;
        dialog.SetLabels(nullptr, Marks(12));
        dialog.RefreshList();
        QCOMPARE(Column(dialog.m_listLabel, 0),
                 QStringList({"0", "1", "10", "11", "2", "3", "4", "5", "6", "7", "8", "9"}));
        // Each row shows its own mark.
        QCOMPARE(Column(dialog.m_listLabel, 1),
                 QStringList({"C0", "C1", "C10", "C11", "C2", "C3", "C4", "C5", "C6", "C7",
                              "C8", "C9"}));
        QCOMPARE(dialog.m_listLabel->topLevelItem(2)->text(2), QStringLiteral("text 10"));
        // Sorting concerns the rows alone; filling the tree neither drops nor adds marks in the
        // working copy.
        QCOMPARE(dialog.m_labels.size(), 12);
    }

    void deleteMark()
    {
        CLabelBrowser dialog;
        dialog.SetLabels(nullptr, Marks(3));
        dialog.RefreshList();
        Shown shown(dialog);
        QVERIFY(shown.ok);

        ClickRow(dialog.m_listLabel, 1);
        QTest::mouseClick(dialog.m_btnDel, Qt::LeftButton);
        QCOMPARE(Texts(dialog.m_labels), QStringList({"text 0", "text 2"}));
        // The former row 2 is now row 1.
        QCOMPARE(Column(dialog.m_listLabel, 0), QStringList({"0", "1"}));
        // The rows are numbered afresh after a delete: "text 2" had number 2 and now carries 1.
        // Had it kept 2, the number would point past the end of the two marks left.
        QCOMPARE(Column(dialog.m_listLabel, 2), QStringList({"text 0", "text 2"}));

        // One click, one mark.
        ClickRow(dialog.m_listLabel, 0);
        QTest::mouseClick(dialog.m_btnDel, Qt::LeftButton);
        QCOMPARE(Texts(dialog.m_labels), QStringList({"text 2"}));
        QCOMPARE(Column(dialog.m_listLabel, 0), QStringList({"0"}));
    }

    // The mark to delete is found through the number in column 0, not through the row's position.
    // Row 2 shows "10", so index 10 goes; using the position would have removed "text 2" instead.
    void deleteFollowsTheRowNumber()
    {
        // With 12 marks row 2 on screen is mark 10.
        CLabelBrowser dialog;
        dialog.SetLabels(nullptr, Marks(12));
        dialog.RefreshList();
        Shown shown(dialog);
        QVERIFY(shown.ok);
        ClickRow(dialog.m_listLabel, 2);
        QTest::mouseClick(dialog.m_btnDel, Qt::LeftButton);
        QCOMPARE(dialog.m_labels.size(), 11);
        QVERIFY(!Texts(dialog.m_labels).contains(QStringLiteral("text 10")));
        // Taking out index 10 moves the last mark down from 11 to 10.
        QCOMPARE(dialog.m_labels.at(10).m_text, QStringLiteral("text 11"));
    }

    // The clearing button is the member called m_btnAdd; its caption is "Clear All". One click
    // empties both the working copy and the tree, with no row selected.
    void clearAll()
    {
        CLabelBrowser dialog;
        dialog.SetLabels(nullptr, Marks(3));
        dialog.RefreshList();
        QTest::mouseClick(dialog.m_btnAdd, Qt::LeftButton);
        QVERIFY(dialog.m_labels.isEmpty());
        QCOMPARE(dialog.m_listLabel->topLevelItemCount(), 0);
    }

    void buttonsWithoutCurrentRow()
    {
        CLabelBrowser dialog;
        dialog.SetLabels(nullptr, Marks(3));
        dialog.RefreshList();
        // Filling the tree must not select a row by itself, or the two clicks below would act on a
        // mark the user never picked.
        QVERIFY(dialog.m_listLabel->currentItem() == nullptr);
        // Accepts whatever dialog is run, so an editor opened without a current row would leave
        // its name in dialogsSeen and be caught below.
        QuillTest::seam().dialogHandler = [](QDialog*) { return int(QDialog::Accepted); };
        QTest::mouseClick(dialog.m_btnDel, Qt::LeftButton);
        QTest::mouseClick(dialog.m_btnMod, Qt::LeftButton);
        QCOMPARE(dialog.m_labels.size(), 3);
        QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());
        QCOMPARE(dialog.m_listLabel->topLevelItemCount(), 3);
    }

    // The list holds marks 0 to 2, and the last row gets a number that does not match it. "x"
    // converts to 0, so the first mark is deleted although the third row is current; -1 and 3 lie
    // outside the list and delete nothing.
    void rowNumberNotAMark_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("left"); // texts after a delete
        QTest::newRow("not a number reads as 0") << "x" << QStringList({"text 1", "text 2"});
        QTest::newRow("negative") << "-1" << QStringList({"text 0", "text 1", "text 2"});
        QTest::newRow("beyond the list") << "3" << QStringList({"text 0", "text 1", "text 2"});
    }

    void rowNumberNotAMark()
    {
        QFETCH(QString, number);
        QFETCH(QStringList, left);
        CLabelBrowser dialog;
        dialog.SetLabels(nullptr, Marks(3));
        dialog.RefreshList();
        QTreeWidgetItem* item = dialog.m_listLabel->topLevelItem(2);
        item->setText(0, number);
        // The row is made current through its item pointer, so it does not matter where the row
        // stands after its number has changed.
        dialog.m_listLabel->setCurrentItem(item);
        QTest::mouseClick(dialog.m_btnDel, Qt::LeftButton);
        QCOMPARE(Texts(dialog.m_labels), left);
    }

    void editMark_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("editor OK") << true;
        QTest::newRow("editor cancelled") << false;
    }

    // Edit Mark hands the editor a separate copy of the entry and takes it over only when the
    // editor ends with OK. Both data rows make the same changes in the editor, so the closing
    // button alone decides which values the entry has afterwards.
    void editMark()
    {
        QFETCH(bool, accept);

        CComtradeFile record;
        CAnaChannel ia;
        ia.m_name = QStringLiteral("IA");
        record.m_analogs.append(ia);
        // The channel counts are fields of their own beside the lists, so a record built by hand
        // has to set them to match.
        record.m_analogCount = 1;
        CDgtChannel trip;
        trip.m_name = QStringLiteral("TRIP");
        record.m_digitals.append(trip);
        record.m_digitalCount = 1;

        QList<WAVELABEL> marks{Mark("IA", "first"), Mark("TRIP", "second")};
        // Bold, size and family all differ from the font chosen later, so a font written by
        // mistake, or one not written, shows in the checks.
        marks[1].m_bold = true;
        marks[1].m_pointSize = 12;
        marks[1].m_fontFamily = QStringLiteral("Courier");
        const QList<WAVELABEL> original = marks;

        CLabelBrowser dialog;
        dialog.SetLabels(&record, marks);
        dialog.RefreshList();
        Shown shown(dialog);
        QVERIFY(shown.ok);
        ClickRow(dialog.m_listLabel, 1);

        // Queued before the editor runs, because the click on its font button inside the handler
        // uses it up. The cancelled row gets it too, to show that a chosen font is dropped with
        // the editor.
        QuillTest::seam().fontAnswers.enqueue(QFont(QStringLiteral("Serif"), 14));
        const WAVELABEL* edited = nullptr;
        // Runs in place of the user while the editor is up, so it must be installed before Edit
        // Mark is clicked. QCOMPARE and QVERIFY return without a value and cannot be used in a
        // lambda that returns int; a mismatch is answered with Rejected instead.
        QuillTest::seam().dialogHandler = [&](QDialog* d) {
            auto* editor = qobject_cast<CLabelSetDlg*>(d);
            if (!editor)
                return int(QDialog::Rejected);
            // Kept for the address comparison and the null check after the click. The mark behind
            // it belongs to the editor's run and is not read again once the handler has returned.
            edited = editor->Label();
            // A copy of the entry, with the record's channels listed.
            if (edited == &dialog.m_labels.at(1) || edited->m_text != QLatin1String("second")
                || editor->parentWidget() != &dialog)
                return int(QDialog::Rejected);
            // Two entries, "IA" at 0 and "TRIP" at 1; the mark's channel is "TRIP", so 1 must be
            // selected.
            if (editor->m_cmbChannel->count() != 2 || editor->m_cmbChannel->currentIndex() != 1)
                return int(QDialog::Rejected);
            QTest::mouseClick(editor->m_btnFont, Qt::LeftButton);
            editor->m_txtText->setPlainText(QStringLiteral("renamed"));
            QTest::mouseClick(accept ? editor->buttonOk : editor->buttonCancel,
                              Qt::LeftButton);
            return editor->result();
        };
        QTest::mouseClick(dialog.m_btnMod, Qt::LeftButton);
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList({"CLabelSetDlg"}));
        QVERIFY(edited != nullptr);

        // The record's list is never touched by the dialog.
        QCOMPARE(dialog.m_labels.size(), 2);
        QCOMPARE(dialog.m_labels.at(0).m_text, QStringLiteral("first"));
        const WAVELABEL& entry = dialog.m_labels.at(1);
        if (accept) {
            QCOMPARE(entry.m_text, QStringLiteral("renamed"));
            QCOMPARE(entry.m_channel, QStringLiteral("TRIP"));
            QCOMPARE(entry.m_fontFamily, QStringLiteral("Serif"));
            QCOMPARE(entry.m_pointSize, 14);
            // The chosen font has no bold weight, so the mark's earlier bold flag is replaced and
            // not merged with the choice.
            QVERIFY(!entry.m_bold);
            // "renamed" has 7 characters: at 14 points the box is 14 * 7 + 24 = 122 wide and 14 +
            // 10 = 24 high.
            QCOMPARE(entry.m_boxSize, QSize(14 * 7 + 24, 24));
            QCOMPARE(dialog.m_listLabel->topLevelItem(1)->text(2), QStringLiteral("renamed"));
        } else {
            QCOMPARE(entry.m_text, QStringLiteral("second"));
            QCOMPARE(entry.m_fontFamily, QStringLiteral("Courier"));
            QCOMPARE(entry.m_pointSize, 12);
            QVERIFY(entry.m_bold);
            // The box size is worked out on OK only, so a cancelled edit keeps the old one even
            // though text and font were changed in the editor.
            QCOMPARE(entry.m_boxSize, original.at(1).m_boxSize);
            QCOMPARE(dialog.m_listLabel->topLevelItem(1)->text(2), QStringLiteral("second"));
        }
    }

    void okAndCancelLeaveTheCopy()
    {
        // The dialog's own buttons only close it; the caller reads the copy.
        const QList<WAVELABEL> marks = Marks(2);
        // Going through pointers to members runs the same steps for both buttons, each on a fresh
        // dialog.
        for (QPushButton* CLabelBrowser::*button :
             {&CLabelBrowser::buttonOk, &CLabelBrowser::buttonCancel}) {
            CLabelBrowser dialog;
            dialog.SetLabels(nullptr, marks);
            dialog.RefreshList();
            QTest::mouseClick(dialog.m_btnAdd, Qt::LeftButton);
            // -1 is neither Accepted nor Rejected. A new dialog already reports Rejected, so
            // without this the Cancel pass would succeed even if the click did nothing.
            dialog.setResult(-1);
            QTest::mouseClick(dialog.*button, Qt::LeftButton);
            QCOMPARE(dialog.result(), int(button == &CLabelBrowser::buttonOk
                                              ? QDialog::Accepted
                                              : QDialog::Rejected));
            // Cancel does not bring the cleared marks back. A caller has to look at result()
            // before it takes over m_labels.
            QVERIFY(dialog.m_labels.isEmpty());
        }
    }
};

QUILL_TEST_MAIN(TestLabelBrowser)
#include "tst_labelbrowser.moc"
