/*
 * Checks the dialog that shows one analogue channel's data and lets the user set its axis limit.
 * Each test builds a one-channel record with CurrentRecord, hands its raw pointer to a dialog and
 * compares texts, buttons and GetMaxValue with figures worked out by hand. Tests that depend on
 * focus, keys or closing first bring the dialog up through ShowActive; the rest read it straight
 * after construction. The record has to outlive the dialog, so it is declared first in each test.
 * The limit comes back through GetMaxValue, while the record's own limit stays as it was.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "../waveviewfixture.h"
#include "canaaxisset.h"
#include "quilltest.h"

class TestCAnaAxisSet : public QObject
{
    Q_OBJECT
private slots:
    void form();
    // Qt Test pairs a slot named X_data with X: it runs the data slot first, then X once for each
    // row. Renaming one without the other breaks the pairing, and QFETCH then finds no column to
    // read.
    void informationText_data();
    void informationText();
    void characteristicSymbol_data();
    void characteristicSymbol();
    void fieldsInTheValueModes_data();
    void fieldsInTheValueModes();
    void returnRecomputes();
    void focusOutRecomputes();
    void textThatIsNoNumberCountsAsZero();
    void escapeAndReturnDoNotClose();
    void okAndCancel();
    void unusableSelectionLeavesFieldsEmpty_data();
    void unusableSelectionLeavesFieldsEmpty();

private:
    // One channel "Ia" in unit A: 1000/5 ratios, a = 0.01, b = 0, values on
    // the primary side, axis limit 1000 raw units.
    static std::unique_ptr<CComtradeFile> CurrentRecord(int mode);
    // Shows the dialog and waits until it is the active window, since a line edit only reports
    // focus, or loses it on Tab, inside an active window. A QVERIFY failing in here marks the test
    // as failed but returns only from this helper, so the caller still runs on.
    static void ShowActive(QDialog& dialog);
};

// The figures give a different limit in each value mode: 1000 raw, 10 A primary, 0.05 A secondary.
// A mix-up of modes therefore shows in the fields.
std::unique_ptr<CComtradeFile> TestCAnaAxisSet::CurrentRecord(int mode)
{
    auto record = Fixture::Record({QStringLiteral("Ia")});
    CAnaChannel& c = record->m_analogs[0];
    // Differs from the channel's position 0 in the list, so the "Channel Sequence:7" expected by
    // informationText can only come from this field.
    c.m_index = 7;
    c.m_unit = QStringLiteral("A");
    c.m_a = 0.01;
    c.m_b = 0.0;
    c.m_primary = 1000.0;
    c.m_secondary = 5.0;
    // With values on the primary side, a alone leads from raw to primary, and only the secondary
    // value needs the ratio of 1000 / 5 = 200.
    c.m_ps = 1;
    record->m_analogMax = {1000.0};
    record->m_showAttr.m_valueMode = (unsigned char)mode;
    // Selects channel 0, the only one there is; unusableSelectionLeavesFieldsEmpty overwrites this
    // to test selections that lead nowhere.
    record->m_showAttr.m_selAnalog = 0;
    return record;
}

void TestCAnaAxisSet::ShowActive(QDialog& dialog)
{
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
}

void TestCAnaAxisSet::form()
{
    auto record = CurrentRecord(0);
    CAnaAxisSet dialog(record.get());
    QCOMPARE(dialog.objectName(), QStringLiteral("CAnaAxisBase"));
    QCOMPARE(dialog.size(), QSize(501, 427));
    QVERIFY(dialog.isSizeGripEnabled());
    QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Analogue Channel Coordinate Setting"));
    QCOMPARE(dialog.groupBox1->title(), QStringLiteral("Channel Infomation"));
    QCOMPARE(dialog.groupBox2->title(), QStringLiteral("Coordinate Setting"));

    // The lookup by object name must give the very widget the public member points to, so that
    // both ways of reaching the label stay interchangeable.
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("m_LabelInfo")), dialog.m_LabelInfo);
    QCOMPARE(dialog.m_LabelInfo->frameShape(), QFrame::Panel);
    QCOMPARE(dialog.m_LabelInfo->frameShadow(), QFrame::Sunken);
    QVERIFY(!dialog.m_LabelInfo->wordWrap());

    // Only the maximum can be typed in; the other three fields are read-only because the dialog
    // derives them from it.
    const struct {
        const char* edit;
        const char* label;
        const char* text;
        bool readOnly;
    } rows[] = {
        {"m_EditMax", "textLabel1_2", "Max", false},
        {"m_EditMaxRaw", "textLabel1_3", "Raw Max", true},
        {"m_EditMin", "textLabel1_4", "Min", true},
        {"m_EditMinRaw", "textLabel1_5", "Raw Min", true},
    };
    for (const auto& row : rows) {
        auto* edit = dialog.findChild<QLineEdit*>(QLatin1String(row.edit));
        auto* label = dialog.findChild<QLabel*>(QLatin1String(row.label));
        // The field's name is the failure message, as the line number alone would not tell which
        // row of the table failed.
        QVERIFY2(edit && label, row.edit);
        QCOMPARE(edit->isReadOnly(), row.readOnly);
        QCOMPARE(label->text(), QLatin1String(row.text));
        // Each label stands left of its field in the same grid row.
        int r1, c1, r2, c2, rs, cs;
        const int li = dialog.gridLayout->indexOf(label);
        const int ei = dialog.gridLayout->indexOf(edit);
        dialog.gridLayout->getItemPosition(li, &r1, &c1, &rs, &cs);
        dialog.gridLayout->getItemPosition(ei, &r2, &c2, &rs, &cs);
        QCOMPARE(r1, r2);
        QCOMPARE(c1, 0);
        QCOMPARE(c2, 1);
    }

    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("buttonOk"));
    auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("buttonCancel"));
    QVERIFY(ok && cancel);
    QCOMPARE(ok->text(), QStringLiteral("&OK"));
    QCOMPARE(cancel->text(), QStringLiteral("&Cancel"));
    // QDialog makes an auto-default button the default one when it is shown, and Return would then
    // press it. Here only Cancel is auto-default, which is why escapeAndReturnDoNotClose checks
    // that Return does not close the dialog.
    QVERIFY(!ok->autoDefault());
    QVERIFY(!ok->isDefault());
    QVERIFY(cancel->autoDefault());
    QCOMPARE(ok->shortcut(), QKeySequence(QStringLiteral("Alt+O")));
    QCOMPARE(cancel->shortcut(), QKeySequence(QStringLiteral("Alt+C")));
}

void TestCAnaAxisSet::informationText_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("type");
    QTest::newRow("raw") << 0 << "Raw Value";
    QTest::newRow("primary") << 1 << "Equipment Value";
    QTest::newRow("secondary") << 2 << "Secondary Value";
    // 5 stands for a mode outside the three known ones, which must give a readable text instead of
    // an empty one.
    QTest::newRow("other") << 5 << "Unknown";
}

void TestCAnaAxisSet::informationText()
{
    QFETCH(int, mode);
    QFETCH(QString, type);
    auto record = CurrentRecord(mode);
    CAnaChannel& c = record->m_analogs[0];
    // These values are chosen for the number format of six significant digits: 0.5 stays plain,
    // 2500000 turns into 2.5e+06 and 1234567 is rounded to 1.23457e+06.
    c.m_a = 0.5;
    c.m_b = 2500000.0;
    c.m_primary = 1234567.0;
    c.m_secondary = 5.0;
    CAnaAxisSet dialog(record.get());
    const QString expected = QStringLiteral("Current Data Type:") + type + "\n"
                             + "Channel Sequence:7\n"
                             + "Channel Name:Ia\n"
                             + "Unit:A\n"
                             + "Coefficient a:0.5\n"
                             + "Coefficient b:2.5e+06\n"
                             + "First Order Factor:1.23457e+06\n"
                             + "Second Order Factor:5\n"
                             + "Characteristic Symbol:P\n";
    QCOMPARE(dialog.m_LabelInfo->text(), expected);
}

void TestCAnaAxisSet::characteristicSymbol_data()
{
    QTest::addColumn<int>("ps");
    QTest::addColumn<QString>("symbol");
    QTest::newRow("secondary") << 2 << "S";
    QTest::newRow("primary") << 1 << "P";
    // A channel whose side is neither 1 nor 2 is shown as primary.
    QTest::newRow("not set") << 0 << "P";
}

void TestCAnaAxisSet::characteristicSymbol()
{
    QFETCH(int, ps);
    QFETCH(QString, symbol);
    auto record = CurrentRecord(0);
    record->m_analogs[0].m_ps = (unsigned char)ps;
    CAnaAxisSet dialog(record.get());
    QVERIFY(dialog.m_LabelInfo->text().endsWith(QStringLiteral("Characteristic Symbol:") + symbol
                                                + "\n"));
    // Nine lines, each closed by a newline: the symbol has to be the last line, with nothing added
    // or lost before it.
    QCOMPARE(dialog.m_LabelInfo->text().count('\n'), 9);
}

void TestCAnaAxisSet::fieldsInTheValueModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("max");
    // Raw limit 1000: raw 1000, primary 0.01 x 1000 = 10 A, secondary
    // 10 x 5 / 1000 = 0.05 A (no kilo step for amperes).
    QTest::newRow("raw") << 0 << 1000.0;
    QTest::newRow("primary") << 1 << 10.0;
    QTest::newRow("secondary") << 2 << 0.05;
}

void TestCAnaAxisSet::fieldsInTheValueModes()
{
    QFETCH(int, mode);
    QFETCH(double, max);
    auto record = CurrentRecord(mode);
    CAnaAxisSet dialog(record.get());
    QCOMPARE(dialog.m_EditMaxRaw->text(), QStringLiteral("1000"));
    QCOMPARE(dialog.m_EditMinRaw->text(), QStringLiteral("-1000"));
    QCOMPARE(dialog.m_EditMax->text(), QString::number(max, 'g', 6));
    QCOMPARE(dialog.m_EditMin->text(), QString::number(-max, 'g', 6));
    // GetMaxValue answers in the unit of the value mode, not in raw units: 0.05 in secondary mode,
    // where the raw field shows 1000. QCOMPARE compares doubles with a relative tolerance, so
    // rounding in the ratio does no harm.
    QCOMPARE(dialog.GetMaxValue(), max);
    // The dialog only reads the record.
    QCOMPARE(record->m_analogMax.at(0), 1000.0);
}

void TestCAnaAxisSet::returnRecomputes()
{
    auto record = CurrentRecord(0);
    CAnaAxisSet dialog(record.get());
    ShowActive(dialog);
    QVERIFY(dialog.m_EditMax->hasFocus());
    dialog.m_EditMax->selectAll();
    QTest::keyClicks(dialog.m_EditMax, QStringLiteral("100"));
    // Typing alone recomputes nothing; the raw maximum keeps its old value until Return is pressed
    // or the field loses the focus.
    QCOMPARE(dialog.m_EditMaxRaw->text(), QStringLiteral("1000"));
    QTest::keyClick(dialog.m_EditMax, Qt::Key_Return);
    QCOMPARE(dialog.m_EditMaxRaw->text(), QStringLiteral("100"));
    QCOMPARE(dialog.m_EditMinRaw->text(), QStringLiteral("-100"));
    QCOMPARE(dialog.m_EditMin->text(), QStringLiteral("-100"));
    QCOMPARE(dialog.m_EditMax->text(), QStringLiteral("100"));
    // Return takes nothing: the dialog stays open until OK.
    QVERIFY(dialog.isVisible());
    // 0 is also the result of a dialog that was never finished, so the visibility check before it
    // is what shows that Return did not close the dialog.
    QCOMPARE(dialog.result(), 0);

    // Primary values: 25 A is 2500 raw units, the minimum -25 A.
    record->m_showAttr.m_valueMode = 1;
    // The mode was switched in the record while the dialog is open, so this passes only if the
    // dialog reads the mode anew at each recomputation. setText does not finish the editing; the
    // Enter key after it does.
    dialog.m_EditMax->setText(QStringLiteral("25"));
    QTest::keyClick(dialog.m_EditMax, Qt::Key_Enter);
    QCOMPARE(dialog.m_EditMaxRaw->text(), QString::number(25 / 0.01, 'g', 6));
    QCOMPARE(dialog.m_EditMinRaw->text(), QString::number(-25 / 0.01, 'g', 6));
    QCOMPARE(dialog.m_EditMin->text(), QStringLiteral("-25"));
    QVERIFY(dialog.isVisible());
}

void TestCAnaAxisSet::focusOutRecomputes()
{
    auto record = CurrentRecord(0);
    CAnaAxisSet dialog(record.get());
    ShowActive(dialog);
    dialog.m_EditMax->selectAll();
    QTest::keyClicks(dialog.m_EditMax, QStringLiteral("250"));
    // Tab moves the focus on, which must recompute just as Return does.
    QTest::keyClick(dialog.m_EditMax, Qt::Key_Tab);
    QVERIFY(!dialog.m_EditMax->hasFocus());
    QCOMPARE(dialog.m_EditMaxRaw->text(), QStringLiteral("250"));
    QCOMPARE(dialog.m_EditMin->text(), QStringLiteral("-250"));
    QCOMPARE(dialog.m_EditMinRaw->text(), QStringLiteral("-250"));
}

void TestCAnaAxisSet::textThatIsNoNumberCountsAsZero()
{
    auto record = CurrentRecord(0);
    CAnaAxisSet dialog(record.get());
    ShowActive(dialog);
    dialog.m_EditMax->selectAll();
    QTest::keyClicks(dialog.m_EditMax, QStringLiteral("abc"));
    QTest::keyClick(dialog.m_EditMax, Qt::Key_Return);
    // The field keeps what was typed and only the values derived from it fall to zero, so the user
    // can still correct the text.
    QCOMPARE(dialog.m_EditMax->text(), QStringLiteral("abc"));
    QCOMPARE(dialog.m_EditMaxRaw->text(), QStringLiteral("0"));
    QCOMPARE(dialog.GetMaxValue(), 0.0);
}

void TestCAnaAxisSet::escapeAndReturnDoNotClose()
{
    auto record = CurrentRecord(0);
    CAnaAxisSet dialog(record.get());
    ShowActive(dialog);
    QSignalSpy finished(&dialog, &QDialog::finished);
    // Escape goes to the field and to the dialog itself, since a key can arrive by either way and
    // plain QDialog would reject on it.
    QTest::keyClick(dialog.m_EditMax, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Return);
    QTest::keyClick(&dialog, Qt::Key_Enter);
    QVERIFY(dialog.isVisible());
    QCOMPARE(finished.count(), 0);

    // The close button still rejects.
    dialog.close();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestCAnaAxisSet::okAndCancel()
{
    auto record = CurrentRecord(0);
    {
        CAnaAxisSet dialog(record.get());
        ShowActive(dialog);
        // No Return follows, so the new limit has to be taken over by the time OK has closed the
        // dialog.
        dialog.m_EditMax->setText(QStringLiteral("500"));
        QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.GetMaxValue(), 500.0);
    }
    {
        CAnaAxisSet dialog(record.get());
        ShowActive(dialog);
        QTest::mouseClick(dialog.buttonCancel, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }
    // Neither OK with 500 nor Cancel writes to the record; whoever opens the dialog has to fetch
    // the accepted limit from GetMaxValue.
    QCOMPARE(record->m_analogMax.at(0), 1000.0);
}

// The selection is an index into the group table, and the entry found there is the channel's
// index. The rows break this chain at each step: a selection outside the table, an entry outside
// the valid range, an entry of 3 with only one channel, and no channels at all.
void TestCAnaAxisSet::unusableSelectionLeavesFieldsEmpty_data()
{
    QTest::addColumn<int>("selection");
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("channels");
    QTest::newRow("no selection") << -1 << 0 << true;
    QTest::newRow("beyond 2047") << 2048 << 0 << true;
    QTest::newRow("group below 0") << 0 << -1 << true;
    QTest::newRow("group beyond 2047") << 0 << 2048 << true;
    QTest::newRow("beyond the channels") << 3 << 3 << true;
    QTest::newRow("no channels") << 0 << 0 << false;
}

void TestCAnaAxisSet::unusableSelectionLeavesFieldsEmpty()
{
    QFETCH(int, selection);
    QFETCH(int, group);
    QFETCH(bool, channels);
    auto record = CurrentRecord(0);
    if (!channels) {
        // List, count and limits are emptied together so that the record stays consistent in
        // itself.
        record->m_analogs.clear();
        record->m_analogCount = 0;
        record->m_analogMax.clear();
    }
    record->m_showAttr.m_selAnalog = selection;
    // The bounds check keeps the test from writing outside the table; for a selection such as -1
    // the group column is simply not used.
    if (selection >= 0 && selection < CWaveShowAttr::MaxChannels)
        record->m_showAttr.m_anaGroup[selection] = group;
    CAnaAxisSet dialog(record.get());
    for (QLineEdit* edit : {dialog.m_EditMax, dialog.m_EditMaxRaw, dialog.m_EditMin,
                            dialog.m_EditMinRaw})
        QVERIFY(edit->text().isEmpty());
    QVERIFY(dialog.m_LabelInfo->text().isEmpty());
    QCOMPARE(dialog.GetMaxValue(), 0.0);
    // Return on the empty field changes nothing either.
    QTest::keyClick(dialog.m_EditMax, Qt::Key_Return);
    QVERIFY(dialog.m_EditMaxRaw->text().isEmpty());

    // A dialog without a record must also be constructible and stay empty.
    CAnaAxisSet without(nullptr);
    QVERIFY(without.m_EditMax->text().isEmpty());
    QVERIFY(without.m_LabelInfo->text().isEmpty());
}

// The .moc file is included after this because the class with Q_OBJECT is declared in a .cpp file,
// and its meta-object code needs to see the full declaration.
QUILL_TEST_MAIN(TestCAnaAxisSet)
#include "tst_canaaxisset.moc"
