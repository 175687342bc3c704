// The analogue and status channel tables: rows, swatches, style boxes, the
// colour chooser and typed values.

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "../waveviewfixture.h"
#include "canatableset.h"
#include "cdgttableset.h"
#include "linestylecodes.h"
#include "quilltest.h"

namespace {

// Analogue channels UB, IA, UA in this order, with distinct attributes.
std::unique_ptr<CComtradeFile> AnalogueRecord()
{
    // This order is not alphabetical, so sorting moves every channel: rows 0, 1 and 2 show
    // channels 1, 2 and 0. A mix-up of row and channel index therefore shows.
    auto record = Fixture::Record({"UB", "IA", "UA"});
    const QStringList names{"UB", "IA", "UA"};
    CWaveShowAttr& attr = record->m_showAttr;
    for (int i = 0; i < 3; ++i) {
        // Apart from the line style, each value depends on i, so a cell bound to the wrong channel
        // is noticed. Channel 1, for example, gets P1, C1, U1, the colour (15, 100, 200), width 2
        // and group 1.
        attr.m_anaName[i] = names.at(i);
        attr.m_anaPhase[i] = QStringLiteral("P%1").arg(i);
        attr.m_anaCircuit[i] = QStringLiteral("C%1").arg(i);
        attr.m_anaUnit[i] = QStringLiteral("U%1").arg(i);
        attr.m_anaColor[i] = QColor(10 * i + 5, 100, 200);
        attr.m_anaLineWidth[i] = i + 1;
        attr.m_anaGroup[i] = i;
        attr.m_anaLineStyle[i] = 1;
    }
    attr.m_anaLineStyle[2] = 6; // a style the boxes do not offer
    return record;
}

// Finds a row by the exact text in column 0, since sorting makes row numbers differ from channel
// indexes. Gives the first match, skips rows without an item and returns -1 if there is none.
int RowOf(QTableWidget* table, const QString& name)
{
    for (int r = 0; r < table->rowCount(); ++r) {
        if (table->item(r, 0) && table->item(r, 0)->text() == name)
            return r;
    }
    return -1;
}

// Reads the middle pixel of the swatch, so a border around it does not matter. An icon may deliver
// a smaller pixmap than asked for, so the centre is worked out from the image itself. The item
// must exist and have an icon.
QRgb IconCentre(QTableWidgetItem* item)
{
    const QImage image = item->icon().pixmap(QSize(16, 16)).toImage();
    return image.pixel(image.width() / 2, image.height() / 2);
}

// visualRect() answers in viewport coordinates, so the click is sent to the viewport and not to
// the table. The cell has to be scrolled into view, or its rectangle lies outside.
void ClickCell(QTableWidget* table, int row, int col)
{
    const QRect rect = table->visualRect(table->model()->index(row, col));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

} // namespace

// Most slots build a record, edit through a dialog, press OK or Cancel and then look at the
// record's m_showAttr. Edits go to the dialog's working copy and reach the record with OK. The
// dialog gets a plain pointer, so the record is declared first and outlives it.
class TestTableSet : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this before every slot and every data row, so a colour queued by one test cannot
    // answer the chooser of another.
    void init() { QuillTest::seam().clear(); }

    void analogueRowsSortedAndBound()
    {
        auto record = AnalogueRecord();
        CAnaTableSet dialog(record.get());
        QTableWidget* table = dialog.m_channelList;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Analogue Channel Information"));
        QCOMPARE(table->columnCount(), 8);
        QCOMPARE(table->rowCount(), 3);
        QStringList headers;
        for (int c = 0; c < 8; ++c)
            headers << table->horizontalHeaderItem(c)->text();
        QCOMPARE(headers, QStringList({"Channel", "Color", "Line Style", "Line Width", "Group",
                                       "Phase", "Component", "Unit"}));
        // Each column gets an eighth of the table's width less 30, but at least 5 pixels. A table
        // 830 wide gives 100; one 69 wide would give 4 and is raised to 5.
        QCOMPARE(table->columnWidth(3), qMax(5, (table->width() - 30) / 8));
        QCOMPARE(table->selectionMode(), QAbstractItemView::MultiSelection);
        QCOMPARE(table->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);

        // Rows sorted by name, every cell still that of its channel.
        const QStringList want{"IA", "UA", "UB"};
        // Maps a sorted row to its channel in the record: row 0 shows IA, which is channel 1.
        const int channelOf[3] = {1, 2, 0};
        for (int r = 0; r < 3; ++r) {
            const int ch = channelOf[r];
            QCOMPARE(table->item(r, 0)->text(), want.at(r));
            // RowChannel() leads from a sorted row back to the record's channel, which an edit
            // needs to reach the right attributes.
            QCOMPARE(dialog.RowChannel(r), ch);
            // The fixture stores width i + 1, so row 0 with channel 1 shows "2".
            QCOMPARE(table->item(r, 3)->text(), QString::number(ch + 1));
            QCOMPARE(table->item(r, 4)->text(), QString::number(ch));
            QCOMPARE(table->item(r, 5)->text(), QStringLiteral("P%1").arg(ch));
            QCOMPARE(table->item(r, 7)->text(), QStringLiteral("U%1").arg(ch));
            // No phase number yet: every trace is in the colour for channels
            // without a phase, and so is every swatch.
            QCOMPARE(QColor(IconCentre(table->item(r, 1))), record->m_showAttr.m_markColor);
            auto* box = qobject_cast<QComboBox*>(table->cellWidget(r, 2));
            QVERIFY(box);
            QCOMPARE(box->count(), 7);
            QCOMPARE(box->itemText(0), QStringLiteral(" "));
            // Style 1 is entry 1; style 6 is not offered and shows entry 0.
            QCOMPARE(box->currentIndex(), ch == 2 ? 0 : 1);
        }
    }

    void colourChooser()
    {
        auto record = AnalogueRecord();
        // A copy, not a reference, so it keeps the old values when OK writes to the record.
        const CWaveShowAttr before = record->m_showAttr;
        CAnaTableSet dialog(record.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTableWidget* table = dialog.m_channelList;
        const int ia = RowOf(table, "IA");
        QCOMPARE(ia, 0);

        // A click outside column 1 opens nothing.
        QuillTest::seam().colorAnswers.enqueue(QColor(1, 2, 3));
        ClickCell(table, ia, 0);
        ClickCell(table, ia, 3);
        // An opened chooser would have taken the queued colour, so a full queue proves that
        // neither click opened one.
        QCOMPARE(QuillTest::seam().colorAnswers.size(), 1);
        // The answered chooser stores channel 1's (IA's) colour only; the
        // swatch keeps showing the colour its trace is drawn in.
        ClickCell(table, ia, 1);
        QVERIFY(QuillTest::seam().colorAnswers.isEmpty());
        QCOMPARE(QColor(IconCentre(table->item(ia, 1))), record->m_showAttr.m_markColor);
        QCOMPARE(dialog.WorkingCopy().m_anaColor[1], QColor(1, 2, 3));
        // A cancelled chooser changes nothing.
        const int ub = RowOf(table, "UB");
        // The click on IA used up the queue, so this chooser gets no colour.
        ClickCell(table, ub, 1);
        QCOMPARE(QColor(IconCentre(table->item(ub, 1))), record->m_showAttr.m_markColor);
        QCOMPARE(dialog.WorkingCopy().m_anaColor[0], before.m_anaColor[0]);
        // Nothing reaches the record before OK.
        QCOMPARE(record->m_showAttr.m_anaColor[1], before.m_anaColor[1]);
        QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        QCOMPARE(record->m_showAttr.m_anaColor[1], QColor(1, 2, 3));
        // Channels 0 and 2 must keep their colours, which shows that OK stores the choice for one
        // channel alone.
        QCOMPARE(record->m_showAttr.m_anaColor[0], before.m_anaColor[0]);
        QCOMPARE(record->m_showAttr.m_anaColor[2], before.m_anaColor[2]);
    }

    // Channels named as recorders name them, prepared as an opened record
    // is: each swatch shows the colour the channel's trace is drawn in, by
    // its phase: A red (200,0,0), B green (0,200,0), C yellow (200,200,0),
    // and without a phase the trace colour of the record (170,0,255 unless
    // set). Ia, the fifth channel, is stored with the green of index 4 but
    // drawn red; the status table's swatches are the status traces'
    // colours, by index red, green, yellow.
    void swatchesShowTraceColours()
    {
        auto record = Fixture::Record({"Ua", "Ub", "Uc", "3U0", "Ia"}, {false, true, false, true});
        // This has to run before the dialog is built. Without it no channel has a phase, and all
        // the swatches would show the colour for channels without one.
        record->PrepareAfterLoad();
        QCOMPARE(record->m_showAttr.m_anaColor[4], QColor(0, 200, 0));
        const QVector<QPair<QString, QColor>> expected = {
            {"Ua", QColor(200, 0, 0)},  {"Ub", QColor(0, 200, 0)}, {"Uc", QColor(200, 200, 0)},
            {"3U0", QColor(170, 0, 255)}, {"Ia", QColor(200, 0, 0)}};
        {
            // The inner block ends this dialog before the status table opens on the same record.
            CAnaTableSet dialog(record.get());
            QTableWidget* table = dialog.m_channelList;
            for (const auto& row : expected) {
                const int r = RowOf(table, row.first);
                QVERIFY(r >= 0);
                QCOMPARE(QColor(IconCentre(table->item(r, 1))), row.second);
            }
        }
        CDgtTableSet dialog(record.get());
        QTableWidget* table = dialog.m_DigitallList;
        // The three colours repeat, so S4 with index 3 is red again, like S1.
        const QColor status[4] = {QColor(200, 0, 0), QColor(0, 200, 0), QColor(200, 200, 0),
                                  QColor(200, 0, 0)};
        for (int i = 0; i < 4; ++i) {
            const int r = RowOf(table, QStringLiteral("S%1").arg(i + 1));
            QVERIFY(r >= 0);
            // Columns 1, 3 and 4 all carry the swatch of the same status channel.
            for (int c : {1, 3, 4})
                QCOMPARE(QColor(IconCentre(table->item(r, c))), status[i]);
        }
    }

    void analogueCells_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("want");      // stored value after OK
        QTest::addColumn<QString>("shown"); // cell text afterwards

        // Channel IA (index 1) has line width 2 and group 1.
        QTest::newRow("width 3") << 3 << "3" << 3 << "3";
        // Text that is not a whole number is stored as 0, but the cell keeps what was typed: "2.5"
        // stays visible while the width becomes 0.
        QTest::newRow("width fraction") << 3 << "2.5" << 0 << "2.5";
        QTest::newRow("width letters") << 3 << "abc" << 0 << "abc";
        QTest::newRow("width empty") << 3 << "" << 0 << "";
        // A negative width is refused, and both the cell and the stored value go back to 2.
        QTest::newRow("width negative") << 3 << "-4" << 2 << "2";
        // Groups from -1 to 2047 are accepted, both ends included. The rows for 2048 and -2 are
        // the nearest values outside, and there the old group 1 returns.
        QTest::newRow("group 2047") << 4 << "2047" << 2047 << "2047";
        QTest::newRow("group -1") << 4 << "-1" << -1 << "-1";
        QTest::newRow("group 2048") << 4 << "2048" << 1 << "1";
        QTest::newRow("group -2") << 4 << "-2" << 1 << "1";
    }

    void analogueCells()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(int, want);
        QFETCH(QString, shown);

        auto record = AnalogueRecord();
        CAnaTableSet dialog(record.get());
        dialog.show();
        QTableWidget* table = dialog.m_channelList;
        const int row = RowOf(table, "IA");
        // setText() raises the table's change signal at once, as a finished edit does, so a
        // refused value has already been put back when the next line reads the cell.
        table->item(row, col)->setText(typed);
        QCOMPARE(table->item(row, col)->text(), shown);
        QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        // Index 1 is IA's channel in the record, not its row. Column 3 is the width, and the other
        // tested column, 4, is the group.
        const int got = col == 3 ? record->m_showAttr.m_anaLineWidth[1]
                                 : record->m_showAttr.m_anaGroup[1];
        QCOMPARE(got, want);
    }

    void typingIntoACell()
    {
        auto record = AnalogueRecord();
        CAnaTableSet dialog(record.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTableWidget* table = dialog.m_channelList;
        const int row = RowOf(table, "UA");
        table->setCurrentCell(row, 3);
        table->editItem(table->item(row, 3));
        // The view creates the cell editor as a child of its viewport, so the search starts there.
        auto* editor = table->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        // Selecting everything first makes the 7 replace the old width 3 instead of being added to
        // it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, "7");
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits the editor's text after the key.
        QTRY_COMPARE(dialog.WorkingCopy().m_anaLineWidth[2], 7);
        QCOMPARE(table->item(row, 3)->text(), QStringLiteral("7"));
    }

    void renameChangesTheShownNameOnly()
    {
        auto record = AnalogueRecord();
        CAnaTableSet dialog(record.get());
        dialog.show();
        QTableWidget* table = dialog.m_channelList;
        table->item(RowOf(table, "UB"), 0)->setText("Bus B");
        // The row is looked up again after the rename, so this still finds UA if the rows have
        // moved.
        table->item(RowOf(table, "UA"), 7)->setText("kV");
        QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        QCOMPARE(record->m_showAttr.m_anaName[0], QStringLiteral("Bus B"));
        // The name in the channel itself stays, so code that finds channels by it is not affected
        // by a rename in the table.
        QCOMPARE(record->m_analogs.at(0).m_name, QStringLiteral("UB"));
        QCOMPARE(record->m_showAttr.m_anaUnit[2], QStringLiteral("kV"));
    }

    void okWithoutEditsWritesBackWhatWasShown()
    {
        auto record = AnalogueRecord();
        // The limit of 2047 applies to typed text. A larger group that is already stored must pass
        // through OK unchanged.
        record->m_showAttr.m_anaGroup[0] = 3000; // out of range, but stored
        const CWaveShowAttr before = record->m_showAttr;
        CAnaTableSet dialog(record.get());
        dialog.show();
        QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const CWaveShowAttr& after = record->m_showAttr;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(after.m_anaName[i], before.m_anaName[i]);
            QCOMPARE(after.m_anaColor[i], before.m_anaColor[i]);
            QCOMPARE(after.m_anaLineStyle[i], before.m_anaLineStyle[i]);
            QCOMPARE(after.m_anaLineWidth[i], before.m_anaLineWidth[i]);
            QCOMPARE(after.m_anaGroup[i], before.m_anaGroup[i]);
            QCOMPARE(after.m_anaPhase[i], before.m_anaPhase[i]);
            QCOMPARE(after.m_anaCircuit[i], before.m_anaCircuit[i]);
            QCOMPARE(after.m_anaUnit[i], before.m_anaUnit[i]);
        }
        // This channel's box shows the blank entry 0, so writing back what the box shows would
        // turn style 6 into 0.
        QCOMPARE(after.m_anaLineStyle[2], 6);
    }

    void styleBoxEntries_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("code");
        // Entries 0 to 5 match their codes but the last one, entry 6, stands for 15, so the box
        // index cannot be stored as it is. Row names count from 1, which makes that row "entry 7".
        const int codes[7] = {0, 1, 2, 3, 4, 5, 15};
        for (int e = 0; e < 7; ++e)
            QTest::newRow(qPrintable(QStringLiteral("entry %1").arg(e + 1))) << e << codes[e];
    }

    void styleBoxEntries()
    {
        QFETCH(int, entry);
        QFETCH(int, code);
        auto record = AnalogueRecord();
        // Style 3 is selected from the start, so for entry 3 the box does not change and the
        // stored value must simply stay.
        record->m_showAttr.m_anaLineStyle[1] = 3;
        CAnaTableSet dialog(record.get());
        dialog.show();
        QTableWidget* table = dialog.m_channelList;
        auto* box = qobject_cast<QComboBox*>(table->cellWidget(RowOf(table, "IA"), 2));
        QVERIFY(box);
        box->setCurrentIndex(entry);
        QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        QCOMPARE(record->m_showAttr.m_anaLineStyle[1], code);
        QCOMPARE(record->m_showAttr.m_anaLineStyle[2], 6); // untouched row
    }

    void cancelChangesNothing()
    {
        auto record = AnalogueRecord();
        CAnaTableSet dialog(record.get());
        dialog.show();
        QTableWidget* table = dialog.m_channelList;
        // Row 0 is IA after sorting, so the checks below look at channel 1. One text cell, one
        // number and one style box are changed to cover the different ways of editing.
        table->item(0, 0)->setText("X");
        table->item(0, 3)->setText("9");
        qobject_cast<QComboBox*>(table->cellWidget(0, 2))->setCurrentIndex(4);
        QTest::mouseClick(dialog.buttonCancel, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(record->m_showAttr.m_anaName[1], QStringLiteral("IA"));
        QCOMPARE(record->m_showAttr.m_anaLineWidth[1], 2);
        QCOMPARE(record->m_showAttr.m_anaLineStyle[1], 1);
    }

    void analogueWithoutRecord()
    {
        CAnaTableSet dialog(nullptr);
        dialog.show();
        QCOMPARE(dialog.m_channelList->columnCount(), 8);
        QCOMPARE(dialog.m_channelList->rowCount(), 0);
        QCOMPARE(dialog.m_channelList->horizontalHeaderItem(0)->text(), QStringLiteral("Channel"));
        QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        // With no record to write to, OK leaves the dialog open instead of accepting it. The
        // headers are still set up, but there are no rows.
        QVERIFY(dialog.isVisible());
    }

    void statusTable()
    {
        auto record = Fixture::Record({}, {false, true, false});
        // A reference into the record, so the checks after OK see the new values through it.
        CWaveShowAttr& attr = record->m_showAttr;
        const QStringList names{"TRIP", "CLOSE", "ALARM"};
        for (int i = 0; i < 3; ++i) {
            attr.m_dgtName[i] = names.at(i);
            attr.m_dgtColor[i] = QColor(200, 10 * i, 0);
            attr.m_dgtOrder[i] = i;
            attr.m_dgtLineStyle[i] = 2;
        }
        CDgtTableSet dialog(record.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTableWidget* table = dialog.m_DigitallList;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("State Channel Infomation"));
        QCOMPARE(table->columnCount(), 5);
        // The divisor stays 8 although this table has five columns.
        QCOMPARE(table->columnWidth(0), qMax(5, (table->width() - 30) / 8));
        QCOMPARE(table->horizontalHeaderItem(4)->text(), QStringLiteral("Group"));
        QStringList rows;
        for (int r = 0; r < 3; ++r)
            rows << table->item(r, 0)->text();
        // Sorting by name reverses the fixture here: ALARM is channel 2, CLOSE 1 and TRIP 0.
        QCOMPARE(rows, QStringList({"ALARM", "CLOSE", "TRIP"}));
        const int trip = RowOf(table, "TRIP");
        for (int c : {1, 3, 4})
            QCOMPARE(QColor(IconCentre(table->item(trip, c))), QColor(200, 0, 0));
        QCOMPARE(qobject_cast<QComboBox*>(table->cellWidget(trip, 2))->currentIndex(), 2);

        // -1 hides TRIP after OK; any integer is taken.
        table->item(trip, 4)->setText("-1");
        // The status group has no lower limit at -1 as the analogue one has, so -300 is stored as
        // typed.
        table->item(RowOf(table, "ALARM"), 4)->setText("-300");
        table->item(RowOf(table, "CLOSE"), 3)->setText("4");
        QuillTest::seam().colorAnswers.enqueue(QColor(9, 9, 9));
        ClickCell(table, RowOf(table, "CLOSE"), 1);
        QCOMPARE(attr.m_dgtOrder[0], 0); // not before OK
        QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        QCOMPARE(attr.m_dgtOrder[0], -1);
        QCOMPARE(attr.m_dgtOrder[2], -300);
        // CLOSE had its width and colour changed but not its group, which must keep the 1 from the
        // setup.
        QCOMPARE(attr.m_dgtOrder[1], 1);
        QCOMPARE(attr.m_dgtLineWidth[1], 4);
        QCOMPARE(attr.m_dgtColor[1], QColor(9, 9, 9));
        // The colour chosen for CLOSE must not spread to TRIP.
        QCOMPARE(attr.m_dgtColor[0], QColor(200, 0, 0));
        QCOMPARE(attr.m_dgtLineStyle[0], 2);
    }

    void statusWithoutRecordKeepsTheForm()
    {
        CDgtTableSet dialog(nullptr);
        // Without a record the table stays at 3 columns and 3 rows, where a record gives it 5
        // columns and a row per channel. The analogue table differs: it sets up its 8 headers even
        // then.
        QCOMPARE(dialog.m_DigitallList->columnCount(), 3);
        QCOMPARE(dialog.m_DigitallList->rowCount(), 3);
        dialog.show();
        QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        // OK has nothing to write to and leaves the dialog open, as in the analogue table.
        QVERIFY(dialog.isVisible());
    }
};

QUILL_TEST_MAIN(TestTableSet)
#include "tst_tableset.moc"
