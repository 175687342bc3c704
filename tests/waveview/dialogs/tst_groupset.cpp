// The analogue and status grouping dialogs, driven by clicks.

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <cstring>
#include <functional>

#include "../waveviewfixture.h"
#include "canaaxisset.h"
#include "canagroupset.h"
#include "canatableset.h"
#include "ccopywaveset.h"
#include "cdgtgroupset.h"
#include "cdgttableset.h"
#include "cdrawoutwavedlg.h"
#include "cgridset.h"
#include "clabelbrowser.h"
#include "clabelsetdlg.h"
#include "cprintpreview.h"
#include "cprintsetupdlg.h"
#include "cstylesetdialog.h"
#include "cwavefiledialog.h"
#include "czoomsetdlg.h"
#include "formtexts.h"
#include "quilltest.h"

namespace {

// Lists the rows from top to bottom, so a comparison checks their order as well as their content.
QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Item rectangles are in viewport coordinates, hence the click on the viewport and not on the list
// itself. A failed QVERIFY returns from this helper only: the test is marked as failed, but the
// caller goes on.
void ClickRow(QListWidget* list, int row)
{
    QListWidgetItem* item = list->item(row);
    QVERIFY(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(item).center());
}

// A record of four analogue channels A0..A3 with the given groups and
// hidden flags (flag k belongs to group k).
std::unique_ptr<CComtradeFile> AnalogueRecord(const QVector<int>& groups, const QByteArray& flags)
{
    auto record = Fixture::Record({"A0", "A1", "A2", "A3"});
    // Both arguments need at least four entries, as at() does not accept an index past the end.
    for (int i = 0; i < 4; ++i) {
        record->m_showAttr.m_anaName[i] = QStringLiteral("A%1").arg(i);
        record->m_showAttr.m_anaGroup[i] = groups.at(i);
        record->m_showAttr.m_groupHidden[i] = flags.at(i);
    }
    return record;
}

// Copies the first n group numbers, where -1 stands for a channel in no group.
QVector<int> Groups(const CComtradeFile& record, int n)
{
    QVector<int> groups;
    for (int i = 0; i < n; ++i)
        groups << record.m_showAttr.m_anaGroup[i];
    return groups;
}

// The explicit length makes zero bytes count like the others; without it the array would end at
// the first clear flag.
QByteArray Flags(const CComtradeFile& record, int n)
{
    return QByteArray(record.m_showAttr.m_groupHidden, n);
}

} // namespace

// Both grouping dialogs are tested in one pattern: moves change the dialog's lists, and only OK
// writes them to the record. The data rows hold sequences of user steps; the test functions replay
// them, compare the lists, press OK and then compare the record, including an entry behind the
// last channel. The last test builds the settings forms one by one and has their texts checked.
class TestGroupSet : public QObject
{
    Q_OBJECT

private slots:
    // Each step: "group k" chooses selector entry k with the keyboard,
    // "left r" / "right r" click a row of a list, or a button text.
    void analogueMoves_data()
    {
        // The columns left, right and selector describe the dialog after the last step and before
        // OK, while wantGroups and wantFlags describe the record afterwards. Each row must give
        // its values in the order of these columns.
        QTest::addColumn<QVector<int>>("groups");
        QTest::addColumn<QByteArray>("flags");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QStringList>("right");
        QTest::addColumn<int>("selector");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QVector<int>>("wantGroups");
        QTest::addColumn<QByteArray>("wantFlags");

        // This is also the result expected of the Default Group button: channel i in group i.
        const QVector<int> plain{0, 1, 2, 3};
        const QByteArray clear(4, 0);

        // Moving a channel in leaves the selector on group 0 with group 0's
        // members on the right.
        QTest::newRow("put one into group 3")
            << QVector<int>{-1, 1, 2, 3} << clear
            << QStringList{"group 3", "left 0", ">"}
            << QStringList{} << QStringList{} << 0 << true
            << QVector<int>{3, 1, 2, 3} << clear;
        // Pop-all reaches beyond the chosen group: only A2 is in group 2, yet all four channels go
        // to -1 and the selector returns to 0.
        QTest::newRow("pop all while group 2 shows")
            << plain << clear << QStringList{"group 2", "<<"}
            << QStringList{"A0", "A1", "A2", "A3"} << QStringList{} << 0 << true
            << QVector<int>{-1, -1, -1, -1} << clear;
        // Besides regrouping the channels, the button clears all four hidden flags. Had the flag
        // of group 0 stayed set, A0 would be listed on the left.
        QTest::newRow("default group clears the flags")
            << QVector<int>{-1, 0, 0, -1} << QByteArray("\1\1\1\1", 4)
            << QStringList{"Default Group"} << QStringList{} << QStringList{"A0"} << 0 << true
            << plain << clear;
        // A3 is in group 7, outside the selector's range of 0 to 3, and appears in neither list,
        // yet OK keeps its number. The flag of group 2, which has no member here, is kept as well.
        QTest::newRow("ok without moves")
            << QVector<int>{-1, 0, 0, 7} << QByteArray("\0\0\1\0", 4) << QStringList{}
            << QStringList{"A0"} << QStringList{"A1", "A2"} << 0 << true
            << QVector<int>{-1, 0, 0, 7} << QByteArray("\0\0\1\0", 4);
        // "Hide This Channel" on A2 set the flag of its group 2: A2 is
        // listed outside, and an unchanged OK writes the same bytes.
        QTest::newRow("ok without moves after hiding a channel")
            << plain << QByteArray("\0\0\1\0", 4) << QStringList{}
            << QStringList{"A2"} << QStringList{"A0"} << 0 << true << plain
            << QByteArray("\0\0\1\0", 4);
        // A1 and A2 share group 1, which is hidden; moving A0 into group 1
        // shows the group again, and A2 (moved nowhere) stays outside.
        QTest::newRow("showing a hidden group keeps its other members out")
            << QVector<int>{-1, 1, 1, 3} << QByteArray("\0\1\0\0", 4)
            << QStringList{"group 1", "left 0", ">"} << QStringList{"A1", "A2"}
            << QStringList{} << 0 << true << QVector<int>{1, -1, -1, 3} << clear;
        // Group 0 lists A0 and A1, so row 1 is A1. It alone goes to -1.
        QTest::newRow("pop one")
            << QVector<int>{0, 0, 2, 3} << clear << QStringList{"right 1", "<"}
            << QStringList{"A1"} << QStringList{"A0"} << 0 << true
            << QVector<int>{0, -1, 2, 3} << clear;
        // Put-all takes the channels listed outside, here A0 and A1, and leaves A3 in group 3. The
        // selector then returns to 0, which has no members, so the right list is empty although
        // group 2 now holds three channels.
        QTest::newRow("put all into group 2")
            << QVector<int>{-1, -1, 2, 3} << clear << QStringList{"group 2", ">>"}
            << QStringList{} << QStringList{} << 0 << true
            << QVector<int>{2, 2, 2, 3} << clear;
        // Cancel hides the dialog, so the two lists given here are not compared. What counts is
        // that the record keeps its groups after a pop-all.
        QTest::newRow("cancel after moves")
            << plain << clear << QStringList{"<<", "Cancel"}
            << QStringList{"A0", "A1", "A2", "A3"} << QStringList{} << 0 << false
            << plain << clear;
        // The lists show only channels outside (left) or in the chosen
        // group (right): a group beyond the selector stays where it is.
        QTest::newRow("group beyond the selector")
            << QVector<int>{0, 9, 2, 3} << clear << QStringList{"group 2"}
            << QStringList{} << QStringList{"A2"} << 2 << true
            << QVector<int>{0, 9, 2, 3} << clear;
        // A0 is there to be moved but is not selected, so neither button may change a list or the
        // record.
        QTest::newRow("move without selection does nothing")
            << QVector<int>{-1, 1, 2, 3} << clear << QStringList{">", "<"}
            << QStringList{"A0"} << QStringList{} << 0 << true
            << QVector<int>{-1, 1, 2, 3} << clear;
    }

    void analogueMoves()
    {
        QFETCH(QVector<int>, groups);
        QFETCH(QByteArray, flags);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, left);
        QFETCH(QStringList, right);
        QFETCH(int, selector);
        QFETCH(bool, ok);
        QFETCH(QVector<int>, wantGroups);
        QFETCH(QByteArray, wantFlags);

        auto record = AnalogueRecord(groups, flags);
        // Flags beyond the channels must never be touched.
        record->m_showAttr.m_groupHidden[100] = 1;
        CAnaGroupSet dialog(record.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        const QMap<QString, QPushButton*> buttons{
            {">", dialog.m_btnPutOne},   {">>", dialog.m_btnPutAll},
            {"<", dialog.m_btnPopOne},   {"<<", dialog.m_btnPopAll},
            {"Default Group", dialog.m_btnDefault}, {"Cancel", dialog.buttonCancel}};
        for (const QString& step : steps) {
            // "Default Group" also splits into two words, but its first word is no keyword, so it
            // falls through to the button lookup, which uses the whole step.
            const QStringList words = step.split(' ');
            if (words.first() == "group") {
                const int k = words.at(1).toInt();
                // Each Down key moves on by one entry, so k presses reach entry k only from entry
                // 0. A "group" step must therefore come while the selector stands on 0.
                QCOMPARE(dialog.m_GrpComboBox->currentIndex(), 0);
                dialog.m_GrpComboBox->setFocus();
                // A key makes the combo box emit activated() as a user's choice does;
                // setCurrentIndex() would not.
                for (int i = 0; i < k; ++i)
                    QTest::keyClick(dialog.m_GrpComboBox, Qt::Key_Down);
                QCOMPARE(dialog.m_GrpComboBox->currentIndex(), k);
            } else if (words.first() == "left") {
                ClickRow(dialog.m_ChnlistBox, words.at(1).toInt());
            } else if (words.first() == "right") {
                ClickRow(dialog.m_GrplistBox, words.at(1).toInt());
            } else {
                // For an unknown text value() would return a null button, so a misspelt step stops
                // here and is named in the message.
                QVERIFY2(buttons.contains(step), qPrintable(step));
                QTest::mouseClick(buttons.value(step), Qt::LeftButton);
            }
        }
        // After a Cancel step there is nothing left to compare or accept. Otherwise the lists are
        // read before OK, while they show the outcome of the steps.
        if (dialog.isVisible()) {
            QCOMPARE(Texts(dialog.m_ChnlistBox), left);
            QCOMPARE(Texts(dialog.m_GrplistBox), right);
            QCOMPARE(dialog.m_GrpComboBox->currentIndex(), selector);
            // The selector has one entry per channel, so four channels offer groups 0 to 3.
            QCOMPARE(dialog.m_GrpComboBox->count(), 4);
            QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        }
        QCOMPARE(dialog.result(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(Groups(*record, 4), wantGroups);
        QCOMPARE(Flags(*record, 4), wantFlags);
        QCOMPARE(int(record->m_showAttr.m_groupHidden[100]), 1);
    }

    void analogueTextsAndSelector()
    {
        auto record = AnalogueRecord({0, 1, 2, 3}, QByteArray(4, 0));
        CAnaGroupSet dialog(record.get());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Analogue Channel Group"));
        QCOMPARE(dialog.m_Label40->text(), QStringLiteral("Channel List"));
        QCOMPARE(dialog.m_Label41->text(), QStringLiteral("Group No."));
        QVERIFY(dialog.m_Label42->text().isEmpty());
        QCOMPARE(dialog.m_btnDefault->text(), QStringLiteral("Default Group"));
        QCOMPARE(dialog.buttonOk->text(), QStringLiteral("&Ok"));
        QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        QStringList entries;
        for (int i = 0; i < dialog.m_GrpComboBox->count(); ++i)
            entries << dialog.m_GrpComboBox->itemText(i);
        QCOMPARE(entries, QStringList({"0", "1", "2", "3"}));
        // The result holds channel indices, not texts: group 0 of this record contains channel 0
        // alone.
        QCOMPARE(dialog.RightRowChannels(), QList<int>{0});
        // In this mode a plain click toggles a row, so the "left" and "right" steps need no
        // modifier key to select.
        QCOMPARE(dialog.m_ChnlistBox->selectionMode(), QAbstractItemView::MultiSelection);
    }

    // With a null record the lists and the selector are empty, and neither the move buttons nor OK
    // may close the dialog. Cancel still has to work, or the user could not get out by a button.
    void analogueWithoutRecordStaysOpen()
    {
        CAnaGroupSet dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.m_GrpComboBox->count(), 0);
        QCOMPARE(dialog.m_ChnlistBox->count(), 0);
        for (QPushButton* b : {dialog.m_btnPutOne, dialog.m_btnPutAll, dialog.m_btnPopOne,
                               dialog.m_btnPopAll, dialog.m_btnDefault, dialog.buttonHelp})
            QTest::mouseClick(b, Qt::LeftButton);
        QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        QTest::mouseClick(dialog.buttonCancel, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // A record without channels is not the same as no record: the lists are just as empty, but OK
    // accepts and closes the dialog.
    void analogueWithoutChannels()
    {
        auto record = Fixture::Record({});
        // Copied before the dialog exists, so the comparison at the end covers its constructor,
        // the five buttons and OK together.
        const QByteArray before(record->m_showAttr.m_groupHidden, 16);
        CAnaGroupSet dialog(record.get());
        dialog.show();
        QCOMPARE(dialog.m_GrpComboBox->count(), 0);
        for (QPushButton* b : {dialog.m_btnPutOne, dialog.m_btnPutAll, dialog.m_btnPopOne,
                               dialog.m_btnPopAll, dialog.m_btnDefault})
            QTest::mouseClick(b, Qt::LeftButton);
        // Counts are not negative, so a sum of 0 means that both lists are empty.
        QCOMPARE(dialog.m_ChnlistBox->count() + dialog.m_GrplistBox->count(), 0);
        QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(QByteArray(record->m_showAttr.m_groupHidden, 16), before);
    }

    // A negative number in m_dgtOrder means hidden and puts the channel on the left; zero or more
    // puts it on the right. Rows follow the channel order, not the stored number: {0, 7, 5} is
    // listed as S1, S2, S3.
    void statusMoves_data()
    {
        QTest::addColumn<QVector<int>>("orders");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QStringList>("right");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QVector<int>>("want");

        // Hiding S1 turns its 0 into -1, and showing it again stores 1, so the old number does not
        // come back. S2 and S3 were not moved and keep 7 and 5.
        QTest::newRow("hidden then shown gives 1, untouched keeps 7")
            << QVector<int>{0, 7, 5} << QStringList{"right 0", "<", "left 0", ">"}
            << QStringList{} << QStringList{"S1", "S2", "S3"} << true
            << QVector<int>{1, 7, 5};
        QTest::newRow("hide one")
            << QVector<int>{0, 7, 5} << QStringList{"right 2", "<"}
            << QStringList{"S3"} << QStringList{"S1", "S2"} << true
            << QVector<int>{0, 7, -1};
        // Only hidden channels are given 1: S1 and S3 change from -1 and -3, while S2 was already
        // shown and keeps 7.
        QTest::newRow("show all")
            << QVector<int>{-1, 7, -3} << QStringList{">>"} << QStringList{}
            << QStringList{"S1", "S2", "S3"} << true << QVector<int>{1, 7, 1};
        // The shown channels S1 and S2 become -1. S3 was hidden already and keeps its -3, so
        // hiding does not rewrite other negative numbers.
        QTest::newRow("hide all")
            << QVector<int>{0, 7, -3} << QStringList{"<<"}
            << QStringList{"S1", "S2", "S3"} << QStringList{} << true
            << QVector<int>{-1, -1, -3};
        // Unlike show-all, this overwrites shown channels too: each gets its own index, so the 7
        // of S2 becomes 1.
        QTest::newRow("default group")
            << QVector<int>{-1, 7, -3} << QStringList{"Default Group"} << QStringList{}
            << QStringList{"S1", "S2", "S3"} << true << QVector<int>{0, 1, 2};
        // The lists are left empty because Cancel hides the dialog before they would be compared;
        // only the record matters here.
        QTest::newRow("cancel")
            << QVector<int>{0, 7, 5} << QStringList{"<<", "Cancel"} << QStringList{}
            << QStringList{} << false << QVector<int>{0, 7, 5};
    }

    void statusMoves()
    {
        QFETCH(QVector<int>, orders);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, left);
        QFETCH(QStringList, right);
        QFETCH(bool, ok);
        QFETCH(QVector<int>, want);

        // No analogue channels and three status channels. Their names count from 1, so S1 is index
        // 0.
        auto record = Fixture::Record({}, {false, true, false});
        for (int i = 0; i < 3; ++i) {
            record->m_showAttr.m_dgtName[i] = QStringLiteral("S%1").arg(i + 1);
            record->m_showAttr.m_dgtOrder[i] = orders.at(i);
        }
        record->m_showAttr.m_dgtOrder[3] = 42; // beyond the channels
        CDgtGroupSet dialog(record.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QMap<QString, QPushButton*> buttons{
            {">", dialog.m_btnPutOne2}, {">>", dialog.m_btnPutAll2},
            {"<", dialog.m_btnPopOne2}, {"<<", dialog.m_btnPopAll2},
            {"Default Group", dialog.m_btnDefault}, {"Cancel", dialog.buttonCancel}};
        for (const QString& step : steps) {
            const QStringList words = step.split(' ');
            if (words.first() == "left")
                ClickRow(dialog.m_TaglistBox, words.at(1).toInt());
            else if (words.first() == "right")
                ClickRow(dialog.m_tagShowlistBox, words.at(1).toInt());
            else
                QTest::mouseClick(buttons.value(step), Qt::LeftButton);
        }
        if (dialog.isVisible()) {
            QCOMPARE(Texts(dialog.m_TaglistBox), left);
            QCOMPARE(Texts(dialog.m_tagShowlistBox), right);
            QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        }
        QCOMPARE(dialog.result(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QVector<int> got;
        for (int i = 0; i < 3; ++i)
            got << record->m_showAttr.m_dgtOrder[i];
        QCOMPARE(got, want);
        // OK may write only as many entries as there are channels, so the number behind them has
        // to survive every row.
        QCOMPARE(record->m_showAttr.m_dgtOrder[3], 42);
    }

    // Without a record Default Group finds no channels to list, and OK leaves the dialog open, as
    // in the analogue dialog.
    void statusTextsAndNoRecord()
    {
        CDgtGroupSet dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("State Groups"));
        QCOMPARE(dialog.textLabel51->text(), QStringLiteral("State List"));
        QCOMPARE(dialog.textLabel52->text(), QStringLiteral("Display List"));
        QCOMPARE(dialog.buttonOk->text(), QStringLiteral("&OK"));
        QCOMPARE(dialog.m_btnDefault->text(), QStringLiteral("Default Group"));
        dialog.show();
        QTest::mouseClick(dialog.m_btnDefault, Qt::LeftButton);
        QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.m_tagShowlistBox->count(), 0);
    }

    // Every settings form of the wave view shows the whole text of each
    // button, label and group title, in English and in Chinese.
    void everyFormShowsItsWholeTexts_data()
    {
        using Make = QuillTest::FormMaker;
        // Make is only an alias, so the column has the same type that QFETCH names below; the two
        // must stay the same or the fetch fails.
        QTest::addColumn<Make>("make");
        // The makers hold a bare pointer and run after this function has returned, so a local
        // record would be gone by then. Assigning it separately from the declaration gives a new
        // record on each call.
        static std::unique_ptr<CComtradeFile> record;
        record = Fixture::Record({"Ua", "Ub", "Uc"}, {true, false});
        // The display names in m_showAttr are stored apart from those in m_analogs, so they are
        // copied over for the forms.
        for (int i = 0; i < 3; ++i)
            record->m_showAttr.m_anaName[i] = record->m_analogs.at(i).m_name;
        record->m_showAttr.m_selAnalog = 0;
        CComtradeFile* r = record.get();
        // A maker builds its form when it is called, not while the rows are set up, and keeps no
        // pointer to it, so disposing of the form falls to the caller.
        QTest::newRow("CAnaAxisSet") << Make([r] { return new CAnaAxisSet(r); });
        QTest::newRow("CAnaGroupSet") << Make([r] { return new CAnaGroupSet(r); });
        QTest::newRow("CDgtGroupSet") << Make([r] { return new CDgtGroupSet(r); });
        QTest::newRow("CAnaTableSet") << Make([r] { return new CAnaTableSet(r); });
        QTest::newRow("CDgtTableSet") << Make([r] { return new CDgtTableSet(r); });
        QTest::newRow("CGridSet") << Make([r] { return new CGridSet(r); });
        QTest::newRow("CCopyWaveSet") << Make([] { return new CCopyWaveSet; });
        QTest::newRow("CDrawOutWaveDlg") << Make([] { return new CDrawOutWaveDlg; });
        QTest::newRow("CLabelBrowser") << Make([] { return new CLabelBrowser; });
        QTest::newRow("CLabelSetDlg") << Make([] { return new CLabelSetDlg; });
        QTest::newRow("CPrintsetupDlg") << Make([] { return new CPrintsetupDlg; });
        QTest::newRow("CPrintPreview") << Make([] { return new CPrintPreview; });
        QTest::newRow("CStyleSetDialog") << Make([] {
            auto* dialog = new CStyleSetDialog;
            dialog->DrawLineSample(); // as the wave view does before it runs it
            return dialog;
        });
        QTest::newRow("czoomsetdlg") << Make([] { return new czoomsetdlg; });
        QTest::newRow("CWaveFileDialog") << Make([] {
            // tr() runs inside the maker, so the title follows the language in force when the form
            // is built. Translated outside, it would stay the same for both languages.
            return new CWaveFileDialog(nullptr, CWaveFileDialog::tr("Save Wave Data..."), QString(),
                                       QStringLiteral("COMTRADE(*.DAT)"));
        });
    }

    void everyFormShowsItsWholeTexts()
    {
        QFETCH(QuillTest::FormMaker, make);
        QuillTest::VerifyWholeTexts(make);
    }
};

QUILL_TEST_MAIN(TestGroupSet)
#include "tst_groupset.moc"
