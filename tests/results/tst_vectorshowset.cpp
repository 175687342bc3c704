// The phasor channel selection dialog, alone and as the diagram runs it.

#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QSpacerItem>

#include "cvectorpicture.h"
#include "cvectorshowset.h"
#include "quilltest.h"

namespace {

// Without bits, every name starts selected: four names give QBitArray(4, true). Bits that are
// passed keep their own length, so a test can make a selection that doesn't match the names.
CVectorAttr Attr(const QStringList& names, int base, QBitArray bits = QBitArray())
{
    CVectorAttr attr;
    attr.m_names = names;
    attr.m_selection = bits.isNull() ? QBitArray(names.size(), true) : bits;
    attr.m_baseIndex = base;
    return attr;
}

// Goes by the rows as shown, so expected lists must follow the tree's sorting and not the channel
// order.
QStringList Column(const CVectorShowSet& dialog, int column)
{
    QStringList texts;
    for (int r = 0; r < dialog.m_chnellist->topLevelItemCount(); ++r)
        texts << dialog.m_chnellist->topLevelItem(r)->text(column);
    return texts;
}

// The n-th row (in shown order) carrying this name.
QTreeWidgetItem* Row(const CVectorShowSet& dialog, const QString& name, int n = 0)
{
    for (int r = 0; r < dialog.m_chnellist->topLevelItemCount(); ++r) {
        QTreeWidgetItem* row = dialog.m_chnellist->topLevelItem(r);
        // The name is tested first, so n drops only on a matching row. With n = 1 and two "Ub"
        // rows, the first compares 1 with 0 and leaves n at 0, and the second is returned.
        if (row->text(0) == name && n-- == 0)
            return row;
    }
    // Fewer than n + 1 rows carry the name. The callers use the result directly, so they must ask
    // for a row that exists.
    return nullptr;
}

void ClickRow(CVectorShowSet& dialog, QTreeWidgetItem* row)
{
    // The rectangle is in viewport coordinates, which is why the click below goes to the viewport
    // and not to the tree. The tree has to be shown first, so that its rows are laid out.
    const QRect rect = dialog.m_chnellist->visualItemRect(row);
    // 30 pixels right of the row's centre keeps clear of the check box at the left of column 0, so
    // the click makes the row current without toggling its tick.
    QTest::mouseClick(dialog.m_chnellist->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(rect.center().x() + 30, rect.center().y()));
}

// A dialog filled from the record and shown, as the callers run it.
struct Opened
{
    explicit Opened(const CVectorAttr& attr)
    {
        dialog.SetAttr(attr);
        dialog.InitControls();
        dialog.show();
        // The mouse clicks that follow rely on widget positions, so the window must be on screen
        // and laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    }
    CVectorShowSet dialog;
};

// The dialog is shown without exec(), so OK only hides it and sets the result. The object lives
// on, and the tests read Attr() from it afterwards.
void ClickOk(CVectorShowSet& dialog)
{
    QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

} // namespace

// Most tests drive a dialog of their own directly. The two diagram tests let CVectorPicture open
// it and put a handler into the shared seam to act as the user.
class TestVectorShowSet : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test and each data row, even a failed one. The handler in diagramCancel
    // refers to a local variable, so it must not outlive its test.
    void cleanup() { QuillTest::seam().clear(); }

    void form()
    {
        // No record is set and InitControls() is not called, so the checks up to show() see what
        // the constructor alone builds.
        CVectorShowSet dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("VectorShowBase"));
        QCOMPARE(dialog.size(), QSize(685, 366));
        QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Show Channel Selection"));
        QTreeWidget* tree = dialog.m_chnellist;
        QCOMPARE(tree->columnCount(), 2);
        QCOMPARE(tree->headerItem()->text(0), QStringLiteral("Channel"));
        QCOMPARE(tree->headerItem()->text(1), QStringLiteral("Base Angle"));
        QCOMPARE(tree->columnWidth(0), 100);
        QVERIFY(!tree->rootIsDecorated());
        QCOMPARE(tree->autoExpandDelay(), -1);
        QVERIFY(tree->uniformRowHeights());
        QVERIFY(!tree->itemsExpandable());
        QVERIFY(tree->isSortingEnabled());
        QVERIFY(tree->allColumnsShowFocus());

        const QList<QPair<QPushButton*, QString>> buttons = {
            {dialog.m_btnSelAll, "All"},         {dialog.m_btnUnselAll, "Invert"},
            {dialog.m_btnSetBase, "Set As Base"}, {dialog.m_btnCancelBase, "Revert From Base"},
            {dialog.buttonOk, "&OK"},             {dialog.buttonCancel, "&Cancle"},
            {dialog.buttonHelp, "&Help"}};
        for (const auto& b : buttons)
            QCOMPARE(b.first->text(), b.second);
        for (QPushButton* b : {dialog.m_btnSelAll, dialog.m_btnUnselAll, dialog.m_btnSetBase,
                               dialog.m_btnCancelBase})
            QCOMPARE(b->minimumHeight(), 40);
        QCOMPARE(dialog.buttonHelp->shortcut(), QKeySequence(Qt::Key_F1));
        QVERIFY(dialog.buttonOk->isDefault());
        QVERIFY(dialog.buttonHelp->autoDefault());
        // The layouts, in their nesting.
        QCOMPARE(dialog.layout(), dialog.vboxLayout);
        QCOMPARE(dialog.vboxLayout->itemAt(0)->layout(), dialog.hboxLayout);
        QCOMPARE(dialog.vboxLayout->itemAt(1)->layout(), dialog.hboxLayout1);
        QCOMPARE(dialog.hboxLayout->itemAt(0)->widget(), dialog.m_chnellist);
        QCOMPARE(dialog.hboxLayout->itemAt(1)->layout(), dialog.vboxLayout1);
        // The count takes in spacers and nested layouts as well as widgets.
        QCOMPARE(dialog.vboxLayout1->count(), 5);
        QCOMPARE(dialog.hboxLayout1->itemAt(0)->widget(), dialog.buttonHelp);
        QCOMPARE(dialog.hboxLayout1->itemAt(2)->widget(), dialog.buttonOk);
        QCOMPARE(dialog.hboxLayout1->itemAt(3)->widget(), dialog.buttonCancel);
        QCOMPARE(dialog.hboxLayout1->spacing(), 6);

        // Help is connected to nothing: clicking it leaves the dialog open.
        dialog.show();
        QTest::mouseClick(dialog.buttonHelp, Qt::LeftButton);
        QVERIFY(dialog.isVisible());
    }

    void fill()
    {
        // Bits 1, 1, 0, 1: only channel 2, "Uc", starts unticked.
        QBitArray bits(4, true);
        bits.clearBit(2);
        Opened o(Attr({"Ia", "Ub", "Uc", "Ua"}, 1, bits));
        // Sorted by name, descending, with channel index as row data.
        QCOMPARE(Column(o.dialog, 0), (QStringList{"Uc", "Ub", "Ua", "Ia"}));
        // The shown rows stand for channels 2, 1, 3, 0, so base 1 marks the second row. A base
        // that came with the record shows as "[*]".
        QCOMPARE(Column(o.dialog, 1), (QStringList{"", "[*]", "", ""}));
        QCOMPARE(CVectorShowSet::RowChannel(Row(o.dialog, "Uc")), 2);
        QCOMPARE(Row(o.dialog, "Uc")->checkState(0), Qt::Unchecked);
        QCOMPARE(Row(o.dialog, "Ia")->checkState(0), Qt::Checked);
        QVERIFY(Row(o.dialog, "Ia")->flags() & Qt::ItemIsUserCheckable);
    }

    void baseKept_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<QStringList>("marks"); // rows Uc, Ub, Ua, Ia
        QTest::newRow("none") << -1 << QStringList{"", "", "", ""};
        QTest::newRow("Ia") << 0 << QStringList{"", "", "", "[*]"};
        // With four names, index 99 has no row to mark, yet it must come back from the dialog as
        // it went in.
        QTest::newRow("past the names") << 99 << QStringList{"", "", "", ""};
    }

    void baseKept()
    {
        // Opening and accepting keeps the caller's base: no silent reference.
        QFETCH(int, base);
        QFETCH(QStringList, marks);
        Opened o(Attr({"Ia", "Ub", "Uc", "Ua"}, base));
        QCOMPARE(Column(o.dialog, 1), marks);
        ClickOk(o.dialog);
        QCOMPARE(o.dialog.Attr().m_baseIndex, base);
        QCOMPARE(o.dialog.Attr().m_selection, QBitArray(4, true));
    }

    void allAndInvert()
    {
        // Starting from 0, 1, 0 tells clearing from flipping: flipping would give 1, 0, 1, while
        // the test expects the "Invert" button to leave 0, 0, 0.
        QBitArray some(3);
        some.setBit(1);
        {
            Opened o(Attr({"a", "b", "c"}, -1, some));
            QTest::mouseClick(o.dialog.m_btnUnselAll, Qt::LeftButton);
            QCOMPARE(Column(o.dialog, 0).size(), 3);
            for (const char* n : {"a", "b", "c"})
                QCOMPARE(Row(o.dialog, n)->checkState(0), Qt::Unchecked);
            ClickOk(o.dialog);
            QCOMPARE(o.dialog.Attr().m_selection, QBitArray(3, false));
        }
        {
            Opened o(Attr({"a", "b", "c"}, -1, some));
            QTest::mouseClick(o.dialog.m_btnSelAll, Qt::LeftButton);
            ClickOk(o.dialog);
            QCOMPARE(o.dialog.Attr().m_selection, QBitArray(3, true));
        }
    }

    void ticksByIndex()
    {
        // Two channels named "Ia": each row keeps its own bit.
        Opened o(Attr({"Ia", "Ia", "Ub"}, -1, QBitArray(3, false)));
        for (int r = 0; r < 3; ++r) {
            QTreeWidgetItem* row = o.dialog.m_chnellist->topLevelItem(r);
            const int channel = CVectorShowSet::RowChannel(row);
            // Unticks channel 1 and ticks 0 and 2. If ticks were matched by name, both "Ia"
            // channels would end up with the same bit.
            row->setCheckState(0, channel == 1 ? Qt::Unchecked : Qt::Checked);
        }
        ClickOk(o.dialog);
        const QBitArray& bits = o.dialog.Attr().m_selection;
        QVERIFY(bits.testBit(0));
        QVERIFY(!bits.testBit(1));
        QVERIFY(bits.testBit(2));
        QCOMPARE(o.dialog.Attr().m_names, (QStringList{"Ia", "Ia", "Ub"}));
    }

    void setBase()
    {
        Opened o(Attr({"Ia", "Ub", "Uc", "Ua", "Ub"}, -1));
        // No current row: nothing changes. (A focused tree makes its first
        // row current, so the test takes that away first.)
        o.dialog.m_chnellist->setCurrentItem(nullptr);
        QVERIFY(!o.dialog.m_chnellist->currentItem());
        QTest::mouseClick(o.dialog.m_btnSetBase, Qt::LeftButton);
        QCOMPARE(Column(o.dialog, 1), (QStringList{"", "", "", "", ""}));
        QCOMPARE(o.dialog.Attr().m_baseIndex, -1);

        // The "Ub" row that stands for channel 4, not the first "Ub".
        QTreeWidgetItem* ub = Row(o.dialog, "Ub", 0);
        // Two rows read "Ub", for channels 1 and 4. The test doesn't rely on which of them the
        // sort puts first, so it picks by the channel stored in the row.
        if (CVectorShowSet::RowChannel(ub) != 4)
            ub = Row(o.dialog, "Ub", 1);
        QCOMPARE(CVectorShowSet::RowChannel(ub), 4);
        ClickRow(o.dialog, ub);
        // Set As Base works on the current row, so the click must have landed on this one before
        // the button is pressed.
        QCOMPARE(o.dialog.m_chnellist->currentItem(), ub);
        QTest::mouseClick(o.dialog.m_btnSetBase, Qt::LeftButton);
        // A base chosen in the dialog shows as "*", unlike the "[*]" of one that came with the
        // record.
        QCOMPARE(ub->text(1), QStringLiteral("*"));
        // Joining the marks of all five rows gives a single "*" only if no other row is marked.
        QCOMPARE(Column(o.dialog, 1).join(QString()), QStringLiteral("*"));
        ClickOk(o.dialog);
        QCOMPARE(o.dialog.Attr().m_baseIndex, 4);
    }

    void revertBase()
    {
        Opened o(Attr({"Ia", "Ub"}, 1));
        // "Ub" is channel 1 but sorts above "Ia", so the mark is in the first row.
        QCOMPARE(Column(o.dialog, 1), (QStringList{"[*]", ""}));
        QTest::mouseClick(o.dialog.m_btnCancelBase, Qt::LeftButton);
        QCOMPARE(Column(o.dialog, 1), (QStringList{"", ""}));
        ClickOk(o.dialog);
        QCOMPARE(o.dialog.Attr().m_baseIndex, -1);
    }

    void shorterSelection()
    {
        // Bits fewer than names (a caller that broke the pairing): no crash,
        // the missing bits read unticked and are not written.
        Opened o(Attr({"a", "b", "c"}, -1, QBitArray(2, true)));
        QCOMPARE(Row(o.dialog, "c")->checkState(0), Qt::Unchecked);
        QTest::mouseClick(o.dialog.m_btnSelAll, Qt::LeftButton);
        ClickOk(o.dialog);
        // QBitArray equality compares sizes too, so a selection grown to three bits would fail
        // here.
        QCOMPARE(o.dialog.Attr().m_selection, QBitArray(2, true));
    }

    void diagramCancel()
    {
        CVectorPicture picture;
        CVectorItem a, b;
        a.m_name = "a";
        b.m_name = "b";
        picture.SetVectors({a, b});
        const CVectorAttr before = picture.Attr();
        QWidget* parent = nullptr;
        // Takes the place of the user while the diagram runs the dialog. The parent is noted here
        // and checked after the call, when the dialog may be gone.
        QuillTest::seam().dialogHandler = [&parent](QDialog* d) {
            auto* set = qobject_cast<CVectorShowSet*>(d);
            parent = set->parentWidget();
            set->show();
            // Changes both the ticks and the base before cancelling, so the checks below would
            // catch either one leaking into the diagram.
            QTest::mouseClick(set->m_btnUnselAll, Qt::LeftButton);
            ClickRow(*set, set->m_chnellist->topLevelItem(0));
            QTest::mouseClick(set->m_btnSetBase, Qt::LeftButton);
            QTest::mouseClick(set->buttonCancel, Qt::LeftButton);
            return set->result();
        };
        picture.onSelectShow();
        // The pointer started as null, so this also proves that the handler ran.
        QCOMPARE(parent, &picture);
        QCOMPARE(picture.Attr().m_selection, before.m_selection);
        QCOMPARE(picture.Attr().m_baseIndex, -1);
    }

    void diagramTakesSelection()
    {
        // Two vectors in their own colours; "Show Selections" unticks "red".
        const QColor red(220, 0, 0), blue(0, 0, 220);
        CVectorItem r, b;
        r.m_name = "red";
        r.m_unit = "V";
        r.m_amplitude = {10};
        r.m_color = red;
        b.m_name = "blue";
        b.m_unit = "V";
        b.m_amplitude = {10};
        b.m_angle = {90};
        b.m_color = blue;
        CVectorPicture picture;
        picture.resize(204, 304);
        picture.SetVectors({r, b});
        QImage image = picture.grab().toImage();
        // Both sample points lie 45 pixels from (101, 101): red to its right, blue at 90 degrees
        // straight above. They hold only for the 204 x 304 size set above.
        QCOMPARE(image.pixelColor(146, 101), red);
        QCOMPARE(image.pixelColor(101, 56), blue);

        QuillTest::seam().dialogHandler = [](QDialog* d) {
            auto* set = qobject_cast<CVectorShowSet*>(d);
            set->show();
            Row(*set, "red")->setCheckState(0, Qt::Unchecked);
            QTest::mouseClick(set->buttonOk, Qt::LeftButton);
            return set->result();
        };
        std::unique_ptr<QMenu> menu(picture.CreateContextMenu());
        // The entry is found by position, so a change in the menu's order breaks this test.
        // trigger() returns only after the handler has closed the dialog.
        menu->actions().at(1)->trigger();
        // Bits follow the order given to SetVectors: 0 is "red", 1 is "blue".
        QBitArray onlyBlue(2);
        onlyBlue.setBit(1);
        QCOMPARE(picture.Attr().m_selection, onlyBlue);
        image = picture.grab().toImage();
        QVERIFY(image.pixelColor(146, 101) != red);
        // Both amplitudes are 10, so hiding red leaves the largest one unchanged, and blue is
        // expected at the same pixel as before.
        QCOMPARE(image.pixelColor(101, 56), blue);
    }
};

// The class is declared in this .cpp file, so the moc output has to be included below for its
// slots to be found.
QUILL_TEST_MAIN(TestVectorShowSet)
#include "tst_vectorshowset.moc"
