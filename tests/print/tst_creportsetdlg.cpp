// The fault report's parameter form: its widgets, texts and size, the
// switching boxes, and the two line selectors that keep one set of values
// per line.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "creportsetdlg.h"
#include "quilltest.h"

namespace {

// The position in this list is the role number used by the channel arrays: entry 0 pairs with
// m_phaseChannels[0], entry 5 with m_phaseChannels[5]. Tests compare by that position, so
// reordering the boxes here would compare them with another role's channel.
QList<QComboBox*> phaseCombos(const creportsetdlg& d)
{
    return {d.comboBox1, d.comboBox2, d.comboBox3, d.comboBox4, d.comboBox5, d.comboBox6};
}

// Same role order as phaseCombos, for the local side of the location page; entry 5, comboBox6_2,
// shows what m_localChannels[5] holds.
QList<QComboBox*> localCombos(const creportsetdlg& d)
{
    return {d.comboBox1_2, d.comboBox2_2, d.comboBox3_2,
            d.comboBox4_2, d.comboBox5_2, d.comboBox6_2};
}

// Same role order again, for the opposite side; entry 2, comboBox3_2_2, belongs to
// m_oppositeChannels[2].
QList<QComboBox*> oppositeCombos(const creportsetdlg& d)
{
    return {d.comboBox1_2_2, d.comboBox2_2_2, d.comboBox3_2_2,
            d.comboBox4_2_2, d.comboBox5_2_2, d.comboBox6_2_2};
}

// Reads the entries from first to last without touching the selection, so a comparison with the
// result checks order and duplicates as well as the names themselves.
QStringList entries(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// These are both the entries of comboBox25 and the texts stored per line in m_locFaultTypes. The
// form finds its entry by text, so the two uses have to agree to the letter.
const QStringList kTypes{"Phase A Earth Short Circuit", "Phase B Earth Short Circuit",
                         "Phase C Earth Short Circuit"};

// Two lines with configured channels: line i's candidate for role r is
// "L<i>-<r>", its chosen channel the candidate of role r (line 0) or of role
// 5 - r (line 1); per-line texts name their line.
void fillTwoLines(creportsetdlg& d)
{
    // With this flag off, the channel boxes take their entries from the candidate lists filled
    // below and not from m_allChannelNames.
    d.m_noComponents = false;
    d.m_locLines = QStringList{"L0", "L1"};
    for (int line = 0; line < 2; ++line) {
        const QString n = QString::number(line);
        int k = 0;
        for (QStringList* list : d.PhaseValueLists())
            *list << QStringLiteral("p%1-%2").arg(k++).arg(n);
        k = 0;
        for (QStringList* list : d.LocationValueLists())
            *list << QStringLiteral("l%1-%2").arg(k++).arg(n);
        d.m_localShiftAngle << "la-" + n;
        d.m_oppositeShiftAngle << "oa-" + n;
        d.m_localSwitching << (line == 0 ? "true" : "false");
        d.m_oppositeSwitching << (line == 0 ? "false" : "true");
        d.m_twoTerminal << (line == 0 ? "true" : "false");
        d.m_locFaultTypes << kTypes.at(line + 1);
        for (int role = 0; role < ReportLineLists::RoleCount; ++role) {
            const QString candidate = QStringLiteral("L%1-%2").arg(line).arg(role);
            for (QStringList* set : {d.m_phaseCandidates, d.m_localCandidates, d.m_oppositeCandidates})
                set[role] << candidate;
        }
    }
    for (int role = 0; role < ReportLineLists::RoleCount; ++role) {
        for (QStringList* set : {d.m_phaseChannels, d.m_localChannels, d.m_oppositeChannels}) {
            set[role] << QStringLiteral("L0-%1").arg(role)
                      << QStringLiteral("L1-%1").arg(ReportLineLists::RoleCount - 1 - role);
        }
    }
    d.comboBox25->addItems(kTypes);
    for (const QString& line : qAsConst(d.m_locLines)) {
        d.comboBoxLine->addItem(line);
        d.comboBoxLine1->addItem(line);
    }
}

// A Qt message handler is a plain function and can carry no state of its own, so the handler to
// pass on to and the caught texts are kept at namespace level.
QtMessageHandler g_previousHandler = nullptr;
QStringList g_warnings;

// Keeps warnings for the test to inspect and hands every other message to the handler that was
// installed before, so debug or fatal messages still behave as usual.
void catchWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg) {
        g_warnings << text;
        return;
    }
    g_previousHandler(type, context, text);
}

} // namespace

class TestReportSetDlg : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and each data row, so every form is built after
    // the seam has been cleared.
    void init() { QuillTest::seam().clear(); }

    // Every widget the caller and the slots reach, with its class and text.
    void widgetsCarryTheirNamesAndTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("text");
        // The widget name doubles as the row's tag, so a failing row says which widget is wrong.
        // It also means that a name can appear just once in the table without giving two rows the
        // same tag.
        const auto row = [](const char* name, const char* cls, const char* text) {
            QTest::newRow(name) << name << cls << text;
        };
        row("textLabelLine", "QLabel", "Select Line");
        row("comboBoxLine", "QComboBox", "");
        row("groupBox1", "QGroupBox", "Select Wave");
        row("textLabel1", "QLabel", "Ia");
        row("textLabel6", "QLabel", "Uc");
        row("comboBox6", "QComboBox", "");
        row("groupBox2", "QGroupBox", "Parameters");
        row("textLabel7", "QLabel", "Rated Voltage(Un)");
        row("textLabel8", "QLabel", "Rated Current(In)");
        row("textLabel4_2", "QLabel", "Starting Current");
        row("textLabel5_2", "QLabel", "Zero Sequence Current DELTA Threshold");
        row("textLabel6_2", "QLabel", "Zero Sequence Current Threshold");
        row("textLabel7_2", "QLabel", "Zero Sequence Voltage Threshold");
        row("textLabel8_2", "QLabel", "Three Short Circuit Current Threshold");
        row("lineEdit7", "QLineEdit", "");
        row("textLabel9", "QLabel", "V");
        row("textLabel10", "QLabel", "A");
        row("textLabel10_2", "QLabel", "A");
        row("textLabel11", "QLabel", "In");
        row("textLabel11_2", "QLabel", "In");
        row("textLabel11_4", "QLabel", "Un");
        row("textLabel11_3", "QLabel", "In");
        row("Widget9", "QWidget", "");
        row("textLabelLine1", "QLabel", "Select Line");
        row("comboBoxLine1", "QComboBox", "");
        row("checkBox1", "QCheckBox", "Two-terminal Fault Location");
        row("groupBox1_2", "QGroupBox", "Select Local Side Wave");
        row("groupBox2_2", "QGroupBox", "Select Opposite Side Wave");
        row("textLabel1_2", "QLabel", "Ia");
        row("textLabel4_3", "QLabel", "Ua");
        row("textLabel6_3", "QLabel", "Uc");
        row("textLabel1_2_2", "QLabel", "Ia");
        row("textLabel4_2_2", "QLabel", "Ua");
        row("textLabel6_2_2", "QLabel", "Uc");
        row("comboBox6_2", "QComboBox", "");
        row("comboBox6_2_2", "QComboBox", "");
        row("checkBox2", "QCheckBox", "Front Current-Switching");
        row("checkBox2_2", "QCheckBox", "Front Current-Switching");
        row("textLabel2_3", "QLabel", "Current Phase-Shifting Angle");
        row("textLabel2_3_2", "QLabel", "Current Phase-Shifting Angle");
        row("lineEdit1_2", "QLineEdit", "");
        row("lineEdit1_2_2", "QLineEdit", "");
        row("textLabel3_3", "QLabel", "Degree");
        row("textLabel3_3_2", "QLabel", "Degree");
        row("groupBox4", "QGroupBox", "Calculation Parameters");
        row("textLabel4_3_2", "QLabel", "Fault Type");
        row("comboBox25", "QComboBox", "");
        row("textLabel5_3_2", "QLabel", "Starting Current");
        row("textLabel12", "QLabel", "A");
        row("textLabel6_3_2", "QLabel", "Zero Sequence Compensation Factor");
        row("textLabel7_3", "QLabel", "Line Length");
        row("textLabel13", "QLabel", "km.");
        row("textLabel8_3", "QLabel", "Positive Sequence Line Reactance");
        row("textLabel9_2", "QLabel", "Positive Sequence Line Resistance");
        row("textLabel10_3", "QLabel", "Zero Sequence Line Reactance");
        row("textLabel11_5", "QLabel", "Zero Sequence Line Resistance");
        row("textLabel14", "QLabel", "Ohm");
        row("textLabel17", "QLabel", "Ohm");
        row("lineEdit10", "QLineEdit", "");
        // text() returns the ampersand that marks the mnemonic letter, so the expected button
        // texts contain it too.
        row("buttonHelp", "QPushButton", "&Help");
        row("buttonOk", "QPushButton", "&OK");
        row("buttonCancel", "QPushButton", "&Cancel");
    }

    void widgetsCarryTheirNamesAndTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, text);
        creportsetdlg d;
        // The search goes through all levels of children. Requiring one hit proves both that the
        // widget exists and that no second widget shares its object name, which would make a
        // lookup by name ambiguous.
        const QList<QWidget*> found = d.findChildren<QWidget*>(name);
        QCOMPARE(found.size(), 1);
        QWidget* w = found.first();
        // Compares the exact class. The casts below would also accept a subclass, so they can't
        // replace this check.
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
        // A plain QWidget such as Widget9 matches none of the casts and leaves this string null,
        // which QString treats as equal to the empty text in the table.
        QString shown;
        if (auto* label = qobject_cast<QLabel*>(w))
            shown = label->text();
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            shown = group->title();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            shown = button->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            shown = edit->text();
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            shown = combo->currentText();
        QCOMPARE(shown, text);
    }

    void formStartsAsBuilt()
    {
        creportsetdlg d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Fault Report Parameter Setting"));
        QCOMPARE(d.tabWidget->count(), 2);
        QCOMPARE(d.tabWidget->tabText(0), QStringLiteral("Fault Phase Calculation Parameters"));
        QCOMPARE(d.tabWidget->tabText(1), QStringLiteral("Fault Location Parameters"));
        QCOMPARE(d.tabWidget->widget(1), d.Widget9);
        QCOMPARE(d.tabWidget->currentIndex(), 0);
        // Lower bounds and not exact sizes, since a layout may need more room with another font or
        // style.
        QVERIFY(d.width() >= 591);
        QVERIFY(d.height() >= 560);
        QVERIFY(d.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(d.isSizeGripEnabled());
        // Layouts are not widgets, so the table of widget names can't cover them; they are looked
        // up by object name here.
        QVERIFY(d.findChild<QLayout*>(QStringLiteral("CFaulLocParamDlgLayout")));
        QVERIFY(d.findChild<QLayout*>(QStringLiteral("creportsetdlgLayout")));
        QVERIFY(d.checkBox1->isChecked());
        QVERIFY(d.groupBox2_2->isEnabled());
        QVERIFY(!d.checkBox2->isChecked());
        QVERIFY(!d.checkBox2_2->isChecked());
        // The casts give the braced list a single element type. A mix of QLabel and QLineEdit
        // pointers would leave the loop without a type to deduce.
        for (QWidget* w : {static_cast<QWidget*>(d.textLabel2_3), static_cast<QWidget*>(d.lineEdit1_2),
                           static_cast<QWidget*>(d.textLabel3_3), static_cast<QWidget*>(d.textLabel2_3_2),
                           static_cast<QWidget*>(d.lineEdit1_2_2), static_cast<QWidget*>(d.textLabel3_3_2)})
            QVERIFY(!w->isEnabled());
        QVERIFY(d.buttonOk->isDefault());
        // Setting a button text with an ampersand also sets an Alt shortcut from it. The expected
        // F1 for Help and the empty shortcuts for OK and Cancel therefore depend on the shortcuts
        // being set after the texts.
        QCOMPARE(d.buttonHelp->shortcut(), QKeySequence(Qt::Key_F1));
        QVERIFY(d.buttonOk->shortcut().isEmpty());
        QVERIFY(d.buttonCancel->shortcut().isEmpty());
        // Sizes can't be negative, so a sum of zero means that both lists are empty.
        QCOMPARE(d.m_locLines.size() + d.m_ratedVoltage.size(), 0);
    }

    // Closing a dialog hides it, hence the new show() before each click. A new QDialog already has
    // the result Rejected, so Cancel is tried after OK has changed it to Accepted; otherwise a
    // Cancel button that did nothing would pass.
    void okAndCancelEndTheForm()
    {
        creportsetdlg d;
        d.show();
        d.buttonOk->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        d.show();
        d.buttonCancel->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        d.show();
        d.buttonHelp->click();
        QVERIFY(d.isVisible());
    }

    // The two phase-selection slots only write their warning line.
    void phaseSelectionSlotsOnlyWarn()
    {
        creportsetdlg d;
        g_warnings.clear();
        // The handler is in place for the two slot calls alone and is put back before the
        // comparisons, so that messages from the checks themselves are not collected.
        g_previousHandler = qInstallMessageHandler(catchWarnings);
        d.MonoPhaseSelected();
        d.TriPhaseSelected();
        qInstallMessageHandler(g_previousHandler);
        QCOMPARE(g_warnings.size(), 2);
        QVERIFY(g_warnings.at(0).contains(QLatin1String("creportsetdlg::MonoPhaseSelected")));
        QVERIFY(g_warnings.at(1).contains(QLatin1String("creportsetdlg::TriPhaseSelected")));
        QVERIFY(g_warnings.at(0).contains(QLatin1String("not implemented"), Qt::CaseInsensitive));
    }

    void switchingBoxesDriveTheirRows()
    {
        creportsetdlg d;
        d.show();
        // The click goes near the left edge, on the box itself. A check box stretched by its
        // layout reacts just to its indicator and text, so a click in the middle of the widget
        // might miss both.
        QTest::mouseClick(d.checkBox2, Qt::LeftButton, {}, QPoint(5, d.checkBox2->height() / 2));
        QVERIFY(d.checkBox2->isChecked());
        QVERIFY(d.textLabel2_3->isEnabled());
        QVERIFY(d.lineEdit1_2->isEnabled());
        QVERIFY(d.textLabel3_3->isEnabled());
        QVERIFY(!d.lineEdit1_2_2->isEnabled());
        // setChecked does not emit clicked, so the row keeps its old state until CurrShift1 is
        // called directly. CurrShift1 then reads the box and sets the row to match.
        d.checkBox2->setChecked(false); // from code: no slot runs
        QVERIFY(d.lineEdit1_2->isEnabled());
        d.CurrShift1();
        QVERIFY(!d.lineEdit1_2->isEnabled());
        d.checkBox2_2->setChecked(true);
        d.CurrShift2();
        QVERIFY(d.textLabel2_3_2->isEnabled() && d.lineEdit1_2_2->isEnabled()
                && d.textLabel3_3_2->isEnabled());
        // checkBox1 lies on the second page, which has to be the visible one before a simulated
        // mouse click can reach it.
        d.tabWidget->setCurrentIndex(1);
        QTest::mouseClick(d.checkBox1, Qt::LeftButton, {}, QPoint(5, d.checkBox1->height() / 2));
        QVERIFY(!d.checkBox1->isChecked());
        QVERIFY(!d.groupBox2_2->isEnabled());
        d.checkBox1->setChecked(true);
        d.MonoDualChanged();
        QVERIFY(d.groupBox2_2->isEnabled());
    }

    // Adding the lines loads line 0 into both pages and stores nothing.
    void firstLineIsLoadedWithoutStoring()
    {
        creportsetdlg d;
        fillTwoLines(d);
        // The cast slices the form down to its base of line lists. That part can be copied, while
        // a widget can't.
        const ReportLineLists before = static_cast<const ReportLineLists&>(d);
        QCOMPARE(d.m_phaseLine, 0);
        QCOMPARE(d.m_locationLine, 0);
        QCOMPARE(d.lineEdit1->text(), QStringLiteral("p0-0"));
        QCOMPARE(d.lineEdit7->text(), QStringLiteral("p6-0"));
        // The location lists do not follow the numbering of the edits: list 0 belongs to
        // lineEdit4_2, list 4 to lineEdit10, list 5 to lineEdit6_2 and list 6 to lineEdit5_2.
        QCOMPARE(d.lineEdit4_2->text(), QStringLiteral("l0-0"));
        QCOMPARE(d.lineEdit10->text(), QStringLiteral("l4-0"));
        QCOMPARE(d.lineEdit6_2->text(), QStringLiteral("l5-0"));
        QCOMPARE(d.lineEdit5_2->text(), QStringLiteral("l6-0"));
        QCOMPARE(d.lineEdit1_2->text(), QStringLiteral("la-0"));
        QCOMPARE(d.comboBox25->currentText(), kTypes.at(1));
        QVERIFY(d.checkBox1->isChecked() && d.groupBox2_2->isEnabled());
        QVERIFY(d.checkBox2->isChecked() && d.lineEdit1_2->isEnabled());
        QVERIFY(!d.checkBox2_2->isChecked() && !d.lineEdit1_2_2->isEnabled());
        // Each box of a page offers the line's six configured channels.
        const QStringList six{"L0-0", "L0-1", "L0-2", "L0-3", "L0-4", "L0-5"};
        for (const QList<QComboBox*>& set : {phaseCombos(d), localCombos(d), oppositeCombos(d)}) {
            for (int role = 0; role < 6; ++role) {
                QCOMPARE(entries(set.at(role)), six);
                QCOMPARE(set.at(role)->currentText(), six.at(role));
            }
        }
        QCOMPARE(d.m_ratedVoltage, before.m_ratedVoltage);
        QCOMPARE(d.m_locFaultTypes, before.m_locFaultTypes);
        QCOMPARE(d.m_phaseChannels[0], before.m_phaseChannels[0]);
    }

    void phasePageKeepsEditsPerLine()
    {
        creportsetdlg d;
        fillTwoLines(d);
        d.lineEdit1->setText(QStringLiteral("edited"));
        d.comboBox2->setCurrentIndex(4);
        d.comboBoxLine->setCurrentIndex(1);
        QCOMPARE(d.m_phaseLine, 1);
        QCOMPARE(d.lineEdit1->text(), QStringLiteral("p0-1"));
        QCOMPARE(d.comboBox1->currentText(), QStringLiteral("L1-5"));
        QCOMPARE(d.comboBox2->currentText(), QStringLiteral("L1-4"));
        QCOMPARE(d.m_ratedVoltage, (QStringList{"edited", "p0-1"}));
        QCOMPARE(d.m_phaseChannels[1], (QStringList{"L0-4", "L1-4"}));
        // The other page has not moved and stored nothing.
        QCOMPARE(d.m_locationLine, 0);
        QCOMPARE(d.m_lineX1, (QStringList{"l1-0", "l1-1"}));
        d.lineEdit2->setText(QStringLiteral("second"));
        d.comboBoxLine->setCurrentIndex(0);
        QCOMPARE(d.lineEdit1->text(), QStringLiteral("edited"));
        QCOMPARE(d.comboBox2->currentText(), QStringLiteral("L0-4"));
        QCOMPARE(d.m_ratedCurrent, (QStringList{"p1-0", "second"}));
    }

    void locationPageKeepsEditsPerLine()
    {
        creportsetdlg d;
        fillTwoLines(d);
        d.tabWidget->setCurrentIndex(1);
        d.lineEdit1_2->setText(QStringLiteral("33"));
        d.lineEdit1_2_2->setText(QStringLiteral("44"));
        d.checkBox1->setChecked(false);
        d.checkBox2->setChecked(false);
        d.checkBox2_2->setChecked(true);
        d.comboBox25->setCurrentIndex(2);
        d.comboBox3_2_2->setCurrentIndex(0);
        d.comboBoxLine1->setCurrentIndex(1);
        QCOMPARE(d.m_localShiftAngle, (QStringList{"33", "la-1"}));
        QCOMPARE(d.m_oppositeShiftAngle, (QStringList{"44", "oa-1"}));
        QCOMPARE(d.m_twoTerminal, (QStringList{"false", "false"}));
        QCOMPARE(d.m_localSwitching, (QStringList{"false", "false"}));
        QCOMPARE(d.m_oppositeSwitching, (QStringList{"true", "true"}));
        QCOMPARE(d.m_locFaultTypes, (QStringList{kTypes.at(2), kTypes.at(2)}));
        QCOMPARE(d.m_oppositeChannels[2], (QStringList{"L0-0", "L1-3"}));
        // Line 1 as the lists hold it.
        QVERIFY(!d.checkBox1->isChecked() && !d.groupBox2_2->isEnabled());
        // The angle row follows its box inside the disabled group.
        QVERIFY(d.checkBox2_2->isChecked() && d.lineEdit1_2_2->isEnabledTo(d.groupBox2_2));
        QCOMPARE(d.lineEdit1_2->text(), QStringLiteral("la-1"));
        QCOMPARE(d.comboBox25->currentText(), kTypes.at(2));
        // The fault phase page stored nothing.
        QCOMPARE(d.m_phaseLine, 0);
        QCOMPARE(d.m_ratedVoltage, (QStringList{"p0-0", "p0-1"}));

        d.comboBoxLine1->setCurrentIndex(0);
        QCOMPARE(d.lineEdit1_2->text(), QStringLiteral("33"));
        QCOMPARE(d.lineEdit1_2_2->text(), QStringLiteral("44"));
        QVERIFY(!d.checkBox1->isChecked());
        QVERIFY(!d.checkBox2->isChecked() && !d.lineEdit1_2->isEnabled());
        QVERIFY(d.checkBox2_2->isChecked());
        QCOMPARE(d.comboBox25->currentText(), kTypes.at(2));
        QCOMPARE(d.comboBox3_2_2->currentText(), QStringLiteral("L0-0"));
    }

    // The stored text has to be exactly "true". Other spellings and the empty text count as off.
    void onlyTrueTicksABox_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("true") << "true" << true;
        QTest::newRow("True") << "True" << false;
        QTest::newRow("1") << "1" << false;
        QTest::newRow("empty") << "" << false;
    }

    void onlyTrueTicksABox()
    {
        QFETCH(QString, stored);
        QFETCH(bool, ticked);
        creportsetdlg d;
        d.m_locLines = QStringList{"L"};
        d.m_twoTerminal << stored;
        d.m_localSwitching << stored;
        d.m_oppositeSwitching << stored;
        // Adding the line loads it. checkBox1 starts ticked and the other two unticked, so both
        // outcomes of the table need a real change in at least one box.
        d.comboBoxLine1->addItem(QStringLiteral("L"));
        QCOMPARE(d.checkBox1->isChecked(), ticked);
        QCOMPARE(d.checkBox2->isChecked(), ticked);
        QCOMPARE(d.checkBox2_2->isChecked(), ticked);
        QCOMPARE(d.groupBox2_2->isEnabled(), ticked);
    }

    // Without components every box offers all names; of two equal entries
    // the later is chosen, and an unknown name leaves the first.
    void withoutComponentsEveryBoxOffersAllChannels()
    {
        creportsetdlg d;
        d.m_noComponents = true;
        // "X" stands at positions 0 and 2, which is why comboBox1 is expected at index 2.
        // "nothing" is not in the list and leaves comboBox2 at 0, and "Z" puts comboBox6_2 at 3.
        d.m_allChannelNames = QStringList{"X", "Y", "X", "Z"};
        d.m_locLines = QStringList{"Line"};
        d.m_phaseChannels[0] << "X";
        d.m_phaseChannels[1] << "nothing";
        d.m_localChannels[5] << "Z";
        d.comboBoxLine->addItem(QStringLiteral("Line"));
        d.comboBoxLine1->addItem(QStringLiteral("Line"));
        for (QComboBox* combo : phaseCombos(d) + localCombos(d) + oppositeCombos(d))
            QCOMPARE(entries(combo), d.m_allChannelNames);
        QCOMPARE(d.comboBox1->currentIndex(), 2);
        QCOMPARE(d.comboBox2->currentIndex(), 0);
        QCOMPARE(d.comboBox6_2->currentIndex(), 3);
    }

    // Lists shorter than the lines: the slots show empty texts, store
    // without reading or writing outside a list.
    void shortListsAreSafe()
    {
        creportsetdlg d;
        d.m_locLines = QStringList{"A", "B", "C"};
        d.m_ratedVoltage << "only";
        for (const QString& line : qAsConst(d.m_locLines)) {
            d.comboBoxLine->addItem(line);
            d.comboBoxLine1->addItem(line);
        }
        d.comboBoxLine->setCurrentIndex(2);
        d.comboBoxLine1->setCurrentIndex(2);
        QCOMPARE(d.lineEdit1->text(), QString());
        d.lineEdit1->setText(QStringLiteral("typed"));
        d.comboBoxLine->setCurrentIndex(1);
        d.comboBoxLine1->setCurrentIndex(0);
        QCOMPARE(d.m_ratedVoltage, (QStringList{"only", QString(), "typed"}));
        d.comboBoxLine->setCurrentIndex(2);
        QCOMPARE(d.lineEdit1->text(), QStringLiteral("typed"));
        // Clearing a selector sets its index to -1, which is no line and must not be used as a
        // list position by the slots.
        d.comboBoxLine->clear();
        d.comboBoxLine1->clear();
        // No channel names were supplied, yet the box holds six entries, as many as there are
        // roles.
        QCOMPARE(d.comboBox1->count(), 6);
    }
};

QUILL_TEST_MAIN(TestReportSetDlg)
#include "tst_creportsetdlg.moc"
