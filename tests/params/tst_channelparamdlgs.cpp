// The impedance and fault phase parameter dialogs: filled as their callers
// fill them, their companion pre-selection, the check on OK, the line switch
// of the fault phase dialog and the texts the user sees; also as the
// computations fill them and take their answers back.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "../compute/computefixture.h"
#include "bayfixture.h"
#include "channelchoice.h"
#include "cfaultphasecompute.h"
#include "cimpedcompute.h"
#include "computedialogstest.h"
#include "faultfixture.h"
#include "faultphaseparamdlg.h"
#include "formtexts.h"
#include "impedparamdlg.h"
#include "quilltest.h"
#include "recordfixture.h"
#include "tstranslator.h"

namespace {

template <class Dialog>
QList<QComboBox*> channelCombos(const Dialog& d)
{
    return {d.comboBox1, d.comboBox2, d.comboBox3, d.comboBox4, d.comboBox5, d.comboBox6};
}

QList<int> currentIndexes(const QList<QComboBox*>& combos)
{
    QList<int> indexes;
    for (QComboBox* combo : combos)
        indexes << combo->currentIndex();
    return indexes;
}

QList<QLineEdit*> parameterEdits(const FaultPhaseParamDlg& d)
{
    return {d.lineEdit1, d.lineEdit2, d.lineEdit3, d.lineEdit4,
            d.lineEdit5, d.lineEdit6, d.lineEdit7};
}

QList<QStringList*> choiceLists(FaultPhaseParamDlg& d)
{
    return {&d.m_SelIa, &d.m_SelIb, &d.m_SelIc, &d.m_SelUa, &d.m_SelUb, &d.m_SelUc};
}

QStringList channelNames(int count)
{
    QStringList names;
    for (int k = 1; k <= count; ++k)
        names << QStringLiteral("ch%1").arg(k);
    return names;
}

// Fills the dialog as the fault phase computation does before it runs it: one
// per-line choice in each list, then the placeholder into combos and lists,
// then every channel name, item 0 current in the Ia and Ua combos and the
// seven parameters as texts with three decimals.
void fillAsFaultPhaseCaller(FaultPhaseParamDlg& d, int channels)
{
    for (QStringList* list : choiceLists(d))
        *list = QStringList{QStringLiteral("ch1")};
    for (QComboBox* combo : channelCombos(d)) {
        combo->clear();
        combo->addItem(ChannelChoice::placeholder());
    }
    for (QStringList* list : choiceLists(d))
        *list << ChannelChoice::placeholder();
    for (const QString& name : channelNames(channels)) {
        for (QStringList* list : choiceLists(d))
            *list << name;
        for (QComboBox* combo : channelCombos(d))
            combo->addItem(name);
    }
    d.comboBox1->setCurrentIndex(0);
    d.comboBox4->setCurrentIndex(0);
    const double values[7] = {57.735, 5, 0.2, 0.1, 0.15, 0.1, 4};
    for (int r = 0; r < 7; ++r)
        parameterEdits(d)[r]->setText(QString::number(values[r], 'f', 3));
}

// Fills the impedance dialog's channel combos with `entries` names and keeps
// its six lists equal to them, as a caller that wants the pre-selection does.
void fillImpedWithLists(ImpedParamDlg& d, int entries)
{
    const QStringList names = channelNames(entries);
    for (QComboBox* combo : channelCombos(d)) {
        combo->clear();
        combo->addItems(names);
    }
    for (QStringList* list : {&d.m_listIa, &d.m_listIb, &d.m_listIc, &d.m_listUa,
                              &d.m_listUb, &d.m_listUc})
        *list = names;
}

// Presses OK on a shown dialog and reports whether it closed as accepted.
bool pressOk(QDialog& d, QPushButton* ok)
{
    d.show();
    d.setResult(-1);
    QTest::mouseClick(ok, Qt::LeftButton);
    return d.result() == QDialog::Accepted && !d.isVisible();
}

void verifyOneWarningBox()
{
    QCOMPARE(QuillTest::seam().messages.size(), 1);
    const QuillTest::ShownMessage& box = QuillTest::seam().messages.first();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QStringLiteral("warning"));
    QCOMPARE(box.text, QStringLiteral("please select channel!"));
}

// Two lines: line 0 ("A") and line 1 ("B"), each with its own configured
// channels, choices and parameter texts.
void fillTwoLines(FaultPhaseParamDlg& d)
{
    d.comboBoxLine->addItems({QStringLiteral("A"), QStringLiteral("B")});
    d.m_LineNames = QStringList{QStringLiteral("A"), QStringLiteral("B")};
    d.m_CfgIa = QStringList{QStringLiteral("AIa"), QStringLiteral("BIa")};
    d.m_CfgIb = QStringList{QStringLiteral("AIb"), QStringLiteral("BIb")};
    d.m_CfgIc = QStringList{QStringLiteral("AIc"), QStringLiteral("BIc")};
    d.m_CfgUa = QStringList{QStringLiteral("AUa"), QStringLiteral("BUa")};
    d.m_CfgUb = QStringList{QStringLiteral("AUb"), QStringLiteral("BUb")};
    d.m_CfgUc = QStringList{QStringLiteral("AUc"), QStringLiteral("BUc")};
    // Line A's choices in the natural order, line B's crosswise.
    d.m_SelIa = QStringList{QStringLiteral("AIa"), QStringLiteral("BIc")};
    d.m_SelIb = QStringList{QStringLiteral("AIb"), QStringLiteral("BIa")};
    d.m_SelIc = QStringList{QStringLiteral("AIc"), QStringLiteral("BUa")};
    d.m_SelUa = QStringList{QStringLiteral("AUa"), QStringLiteral("BUc")};
    d.m_SelUb = QStringList{QStringLiteral("AUb"), QStringLiteral("BIb")};
    d.m_SelUc = QStringList{QStringLiteral("AUc"), QStringLiteral("BUb")};
    QList<QStringList*> params = {&d.m_ParRatedU, &d.m_ParRatedI, &d.m_ParStartI, &d.m_ParDeltaI0,
                                  &d.m_ParI0,     &d.m_ParU0,     &d.m_ParThreeI};
    for (int r = 0; r < 7; ++r)
        *params[r] = QStringList{QStringLiteral("a%1").arg(r), QStringLiteral("b%1").arg(r)};
}

QStringList editTexts(const FaultPhaseParamDlg& d)
{
    QStringList texts;
    for (QLineEdit* edit : parameterEdits(d))
        texts << edit->text();
    return texts;
}

QStringList comboTexts(const QList<QComboBox*>& combos)
{
    QStringList texts;
    for (QComboBox* combo : combos)
        texts << combo->currentText();
    return texts;
}

void switchToLine(FaultPhaseParamDlg& d, int line)
{
    d.comboBoxLine->setCurrentIndex(line);
    d.LineChanged(QString());
}

} // namespace

namespace {

// Nine channels c1 .. c9 of ten samples, one 1000 Hz segment.
void nineChannelRecord(CComtradeFile& record)
{
    ComputeFixture::SetSegments(record, {1000}, {10});
    for (int k = 1; k <= 9; ++k)
        ComputeFixture::AddAnalog(record, QStringLiteral("c%1").arg(k), 10,
                                  [k](int i) { return k * i; });
}

const QStringList kFixtureChannels = {"IA", "IB", "IC", "UA", "UB", "UC"};

// The fault fixture as a record with IA .. UC (raw integers, a = 0.01).
std::unique_ptr<CComtradeFile> fixtureRecord(FaultFixture::Fault fault)
{
    FaultFixture::Setup setup;
    setup.fault = fault;
    return FaultFixture::Record(FaultFixture::Generate(setup));
}

QList<QComboBox*> channelBoxes(FaultPhaseParamDlg* d)
{
    return {d->comboBox1, d->comboBox2, d->comboBox3, d->comboBox4, d->comboBox5, d->comboBox6};
}

QList<QLineEdit*> parameterEdits(FaultPhaseParamDlg* d)
{
    return {d->lineEdit1, d->lineEdit2, d->lineEdit3, d->lineEdit4,
            d->lineEdit5, d->lineEdit6, d->lineEdit7};
}

QStringList members(const CImpedCompute& compute)
{
    return {compute.m_chIa, compute.m_chIb, compute.m_chIc,
            compute.m_chUa, compute.m_chUb, compute.m_chUc};
}

} // namespace

class TestChannelParamDlgs : public QObject
{
    Q_OBJECT

    // The computations' dialogs as windows, answered through the seam.
    QuillTest::WidgetDialogsScope m_widgetDialogs;

private slots:
    void init() { QuillTest::seam().clear(); }

    // ---- Fault phase parameter dialog ----

    void faultPhaseConstruction()
    {
        FaultPhaseParamDlg d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Fault Phase Parameter Setting"));
        QCOMPARE(d.size(), QSize(548, 450));
        QVERIFY(d.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(d.font().pointSize(), 10);
        QCOMPARE(d.m_nCurLine, -1);
        d.show();
        QVERIFY(!d.textLabelLine->isVisible());
        QVERIFY(!d.comboBoxLine->isVisible());
        QVERIFY(d.groupBox1->isVisible());
        QCOMPARE(d.groupBox1->title(), QStringLiteral("Select Wave"));
        QCOMPARE(d.groupBox2->title(), QStringLiteral("Parameters"));
        for (QComboBox* combo : channelCombos(d))
            QCOMPARE(combo->count(), 0);

        // The grid: line row, both groups across two columns, the buttons.
        QCOMPARE(d.layout(), d.vFaultFhaseDlg);
        int row, column, rowSpan, columnSpan;
        d.vFaultFhaseDlg->getItemPosition(d.vFaultFhaseDlg->indexOf(d.groupBox2), &row, &column,
                                          &rowSpan, &columnSpan);
        QCOMPARE(QList<int>({row, column, rowSpan, columnSpan}), QList<int>({2, 0, 1, 2}));
        d.vFaultFhaseDlg->getItemPosition(d.vFaultFhaseDlg->indexOf(d.pushButton2), &row, &column,
                                          &rowSpan, &columnSpan);
        QCOMPARE(QList<int>({row, column}), QList<int>({3, 1}));

        // 39 widgets and 19 layouts, each under its member's name.
        int widgets = 0;
        for (QObject* parent : {static_cast<QObject*>(&d), static_cast<QObject*>(d.groupBox1),
                                static_cast<QObject*>(d.groupBox2)}) {
            for (QObject* child : parent->children())
                widgets += child->isWidgetType() ? 1 : 0;
        }
        QCOMPARE(widgets, 39);
        QCOMPARE(d.findChildren<QLayout*>().size(), 19);
        QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("lineEdit6")), d.lineEdit6);
        QCOMPARE(d.findChild<QLabel*>(QStringLiteral("textLabel11_4")), d.textLabel11_4);
        QCOMPARE(d.findChild<QLayout*>(QStringLiteral("groupBox2Layout7")),
                 static_cast<QLayout*>(d.groupBox2Layout7));
    }

    void faultPhaseRowTexts_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("unit");
        QTest::newRow("1") << 1 << "Rated Voltage(Un)" << "V";
        QTest::newRow("2") << 2 << "Rated Current(In)" << "A";
        QTest::newRow("3") << 3 << "Starting Current" << "A";
        QTest::newRow("4") << 4 << "Zero Sequence Current DELTA Threshold" << "In";
        QTest::newRow("5") << 5 << "Zero Sequence Current Threshold" << "In";
        QTest::newRow("6") << 6 << "Zero Sequence Voltage Threshold" << "Un";
        QTest::newRow("7") << 7 << "Three Short Circuit Current Threshold" << "In";
    }

    void faultPhaseRowTexts()
    {
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(QString, unit);
        FaultPhaseParamDlg d;
        // Each row is name label, edit, unit label in its own row layout.
        auto* layout = d.findChild<QHBoxLayout*>(QStringLiteral("groupBox2Layout%1").arg(row));
        QVERIFY(layout);
        QCOMPARE(layout->count(), 3);
        auto* nameLabel = qobject_cast<QLabel*>(layout->itemAt(0)->widget());
        auto* edit = qobject_cast<QLineEdit*>(layout->itemAt(1)->widget());
        auto* unitLabel = qobject_cast<QLabel*>(layout->itemAt(2)->widget());
        QVERIFY(nameLabel && edit && unitLabel);
        QCOMPARE(edit, parameterEdits(d)[row - 1]);
        QCOMPARE(nameLabel->text(), name);
        QCOMPARE(unitLabel->text(), unit);
        QCOMPARE(edit->width(), 120);
        QVERIFY(edit->text().isEmpty());
    }

    void faultPhasePreselect_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("third");
        // As the caller fills it: one per-line choice, the placeholder and
        // three channels make 5 list entries (last 4) beside 4 combo items
        // (last 3). Positions past the combo's last item are clamped to it.
        QTest::newRow("3 channels, first") << 3 << 1 << 2 << 3;
        QTest::newRow("3 channels, second: Ic clamped") << 3 << 2 << 3 << 3;
        QTest::newRow("3 channels, third: both clamped") << 3 << 3 << 3 << 3;
        QTest::newRow("3 channels, back to the placeholder") << 3 << 0 << 1 << 2;
        QTest::newRow("6 channels, fourth") << 6 << 4 << 5 << 6;
        // Two channels: 4 list entries, nothing moves.
        QTest::newRow("2 channels") << 2 << 1 << 0 << 0;
    }

    void faultPhasePreselect()
    {
        QFETCH(int, channels);
        QFETCH(int, chosen);
        QFETCH(int, second);
        QFETCH(int, third);
        FaultPhaseParamDlg d;
        fillAsFaultPhaseCaller(d, channels);
        // The caller leaves all six combos on the placeholder.
        QCOMPARE(currentIndexes(channelCombos(d)), QList<int>({0, 0, 0, 0, 0, 0}));

        // Ia drives Ib and Ic; Ua drives Ub and Uc by the same rule.
        const int start = chosen == 0 ? 1 : 0;
        d.comboBox1->setCurrentIndex(start);
        d.comboBox2->setCurrentIndex(0);
        d.comboBox3->setCurrentIndex(0);
        d.comboBox1->setCurrentIndex(chosen);
        QCOMPARE(currentIndexes(channelCombos(d)),
                 QList<int>({chosen, second, third, 0, 0, 0}));
        d.comboBox4->setCurrentIndex(start);
        d.comboBox5->setCurrentIndex(0);
        d.comboBox6->setCurrentIndex(0);
        d.comboBox4->setCurrentIndex(chosen);
        QCOMPARE(currentIndexes(channelCombos(d)),
                 QList<int>({chosen, second, third, chosen, second, third}));
        // No combo is ever left without a current item.
        for (QComboBox* combo : channelCombos(d))
            QVERIFY(combo->currentIndex() >= 0);
    }

    void faultPhaseCompanionsDriveNothing()
    {
        FaultPhaseParamDlg d;
        fillAsFaultPhaseCaller(d, 5);
        for (int k : {1, 2, 4, 5}) {
            channelCombos(d)[k]->setCurrentIndex(3);
            QList<int> expected = {0, 0, 0, 0, 0, 0};
            expected[k] = 3;
            QCOMPARE(currentIndexes(channelCombos(d)), expected);
            channelCombos(d)[k]->setCurrentIndex(0);
        }
    }

    void faultPhaseOkRefusedOnPlaceholder()
    {
        FaultPhaseParamDlg d;
        fillAsFaultPhaseCaller(d, 3);
        QVERIFY(!pressOk(d, d.pushButton1));
        verifyOneWarningBox();
        QVERIFY(d.isVisible());
        QCOMPARE(currentIndexes(channelCombos(d)), QList<int>({0, 0, 0, 0, 0, 0}));
        QCOMPARE(d.lineEdit1->text(), QStringLiteral("57.735"));

        // One channel per combo (one channel for several inputs is allowed).
        for (QComboBox* combo : channelCombos(d))
            combo->setCurrentIndex(1);
        QuillTest::seam().clear();
        QVERIFY(pressOk(d, d.pushButton1));
        QVERIFY(QuillTest::seam().messages.isEmpty());
    }

    void faultPhaseOkRefusedPerCombo_data()
    {
        QTest::addColumn<int>("combo");
        QTest::addColumn<bool>("noItem"); // no current item instead of the placeholder
        for (int k = 0; k < 6; ++k) {
            QTest::addRow("combo %d on the placeholder", k + 1) << k << false;
            QTest::addRow("combo %d without a current item", k + 1) << k << true;
        }
    }

    void faultPhaseOkRefusedPerCombo()
    {
        QFETCH(int, combo);
        QFETCH(bool, noItem);
        FaultPhaseParamDlg d;
        fillAsFaultPhaseCaller(d, 3);
        for (QComboBox* box : channelCombos(d))
            box->setCurrentIndex(2);
        channelCombos(d)[combo]->setCurrentIndex(noItem ? -1 : 0);
        QVERIFY(!pressOk(d, d.pushButton1));
        verifyOneWarningBox();
        QVERIFY(d.isVisible());
    }

    void faultPhaseCancelRejects()
    {
        FaultPhaseParamDlg d;
        fillAsFaultPhaseCaller(d, 3);
        d.show();
        QTest::mouseClick(d.pushButton2, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(!d.isVisible());
        d.show();
        d.setResult(-1);
        QTest::keyClick(&d, Qt::Key_Escape);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(QuillTest::seam().messages.isEmpty());
    }

    void faultPhaseLineSwitchRestores()
    {
        FaultPhaseParamDlg d;
        fillTwoLines(d);
        switchToLine(d, 0);
        QCOMPARE(d.m_nCurLine, 0);
        // Without the all-channels flag every combo holds the line's six
        // configured channels, each on its stored choice.
        QCOMPARE(d.comboBox1->count(), 6);
        QCOMPARE(d.comboBox6->itemText(5), QStringLiteral("AUc"));
        QCOMPARE(comboTexts(channelCombos(d)),
                 QStringList({"AIa", "AIb", "AIc", "AUa", "AUb", "AUc"}));
        QCOMPARE(editTexts(d), QStringList({"a0", "a1", "a2", "a3", "a4", "a5", "a6"}));

        // Edit line A, switch to B: A's values are kept, B's shown.
        const QStringList editedA = {"1", "2", "3", "4", "5", "6", "7"};
        for (int r = 0; r < 7; ++r)
            parameterEdits(d)[r]->setText(editedA[r]);
        // Two lines: m_SelIa holds 2 entries, so Ia moves nothing else.
        d.comboBox1->setCurrentIndex(3);
        d.comboBox2->setCurrentIndex(0);
        d.comboBox6->setCurrentIndex(1);
        const QStringList choicesA = comboTexts(channelCombos(d));
        QCOMPARE(choicesA, QStringList({"AUa", "AIa", "AIc", "AUa", "AUb", "AIb"}));

        switchToLine(d, 1);
        QCOMPARE(d.m_nCurLine, 1);
        QCOMPARE(comboTexts(channelCombos(d)),
                 QStringList({"BIc", "BIa", "BUa", "BUc", "BIb", "BUb"}));
        QCOMPARE(editTexts(d), QStringList({"b0", "b1", "b2", "b3", "b4", "b5", "b6"}));
        QCOMPARE(d.m_ParRatedU, QStringList({"1", "b0"}));
        QCOMPARE(d.m_SelUc, QStringList({"AIb", "BUb"}));

        switchToLine(d, 0);
        QCOMPARE(comboTexts(channelCombos(d)), choicesA);
        QCOMPARE(editTexts(d), editedA);
        // Line B's values, unchanged, were stored on the way.
        QCOMPARE(d.m_ParThreeI, QStringList({"7", "b6"}));
        QCOMPARE(d.m_SelIa, QStringList({"AUa", "BIc"}));
    }

    void faultPhaseSameLineReloads()
    {
        FaultPhaseParamDlg d;
        fillTwoLines(d);
        switchToLine(d, 1);
        d.lineEdit3->setText(QStringLiteral("edited"));
        d.comboBox5->setCurrentIndex(0);
        // The same line again: nothing stored, the stored values come back.
        d.LineChanged(QStringLiteral("ignored"));
        QCOMPARE(d.m_nCurLine, 1);
        QCOMPARE(d.m_ParStartI, QStringList({"a2", "b2"}));
        QCOMPARE(d.lineEdit3->text(), QStringLiteral("b2"));
        QCOMPARE(d.comboBox5->currentText(), QStringLiteral("BIb"));
    }

    void faultPhaseLineSwitchAllChannels()
    {
        FaultPhaseParamDlg d;
        fillTwoLines(d);
        d.m_bAllChannels = true;
        // Duplicate names: the last equal item becomes current.
        d.m_ChannelNames = QStringList{"AIa", "BIc", "X", "BIc", "Y"};
        switchToLine(d, 1);
        for (QComboBox* combo : channelCombos(d))
            QCOMPARE(combo->count(), 5);
        QCOMPARE(d.comboBox1->currentIndex(), 3);
        // Stored choices that equal no item keep the first item (m_SelIa
        // has 2 entries: the Ia choice pre-selects nothing).
        QCOMPARE(d.comboBox2->currentIndex(), 0);
        QCOMPARE(d.comboBox3->currentIndex(), 0);
    }

    void faultPhaseLineSwitchPreselects()
    {
        // Five lines: m_SelIa holds five entries, so the Ia reselection
        // pre-selects Ib and Ic, and Ic's stored choice (absent) keeps it.
        FaultPhaseParamDlg d;
        for (int line = 0; line < 5; ++line)
            d.comboBoxLine->addItem(QStringLiteral("L%1").arg(line));
        d.m_bAllChannels = true;
        d.m_ChannelNames = channelNames(6);
        for (QStringList* list : choiceLists(d))
            *list = QStringList{"ch1", "ch2", "ch3", "ch4", "ch5"};
        d.m_SelIa[2] = QStringLiteral("ch4");
        d.m_SelIb[2] = QStringLiteral("none");
        d.m_SelIc[2] = QStringLiteral("none");
        switchToLine(d, 2);
        QCOMPARE(comboTexts({d.comboBox1, d.comboBox2, d.comboBox3}),
                 QStringList({"ch4", "ch5", "ch5"}));
    }

    void faultPhaseShortListsDoNotCrash()
    {
        FaultPhaseParamDlg d;
        fillTwoLines(d);
        d.m_CfgUb.removeLast();
        d.m_SelIc.removeLast();
        d.m_ParU0.clear();
        switchToLine(d, 0);
        d.lineEdit6->setText(QStringLiteral("typed"));
        switchToLine(d, 1);
        // Line B lacks a configured Ub: five items per combo.
        QCOMPARE(d.comboBox1->count(), 5);
        QVERIFY(d.lineEdit6->text().isEmpty());
        switchToLine(d, 0);
        // The short lists kept their lengths.
        QCOMPARE(d.m_ParU0.size(), 0);
        QCOMPARE(d.m_SelIc.size(), 1);
        QCOMPARE(d.m_CfgUb.size(), 1);
        QCOMPARE(d.comboBox1->currentText(), QStringLiteral("AIa"));

        // No line chosen: nothing happens.
        d.comboBoxLine->setCurrentIndex(-1);
        d.LineChanged(QString());
        QCOMPARE(d.m_nCurLine, 0);
        QCOMPARE(d.comboBox1->currentText(), QStringLiteral("AIa"));
    }

    void faultPhaseFirstSwitchStoresNothing()
    {
        FaultPhaseParamDlg d;
        fillTwoLines(d);
        d.lineEdit1->setText(QStringLiteral("before any line"));
        switchToLine(d, 1);
        QCOMPARE(d.m_ParRatedU, QStringList({"a0", "b0"}));
        QCOMPARE(d.lineEdit1->text(), QStringLiteral("b0"));
    }

    // ---- Impedance parameter dialog ----

    void impedConstruction()
    {
        ImpedParamDlg d;
        QCOMPARE(d.objectName(), QStringLiteral("ImpedParamBase"));
        QCOMPARE(d.size(), QSize(451, 335));
        QVERIFY(d.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(d.font().pointSize(), 10);
        QVERIFY(d.pushButton1->font().bold());
        QVERIFY(!d.checkBox1->isChecked());
        for (QComboBox* combo : channelCombos(d) + QList<QComboBox*>{d.comboBox7, d.comboBox10})
            QCOMPARE(combo->count(), 0);
        QVERIFY(d.lineEdit1->text().isEmpty());
        QVERIFY(d.lineEdit1->validator() == nullptr);
    }

    void impedTexts()
    {
        // The form's own texts never show: languageChange replaced them.
        ImpedParamDlg d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Parameters of Impedance Calculation"));
        QCOMPARE(d.groupBox1->title(), QStringLiteral("Select Wave"));
        QVERIFY(d.groupBox2->title().isEmpty());
        QCOMPARE(d.textLabel1->text(), QStringLiteral("Ia"));
        QCOMPARE(d.textLabel6->text(), QStringLiteral("Uc"));
        QCOMPARE(d.textLabel10->text(), QStringLiteral("Fault Type"));
        QCOMPARE(d.textLabel7->text(), QStringLiteral("Algorithm Type"));
        QCOMPARE(d.textLabel8_2->text(), QStringLiteral("Zero Sequence Compensation Factor"));
        QCOMPARE(d.textLabel8->text(), QStringLiteral("Current Phase-Shifting Angle"));
        QCOMPARE(d.textLabel9->text(), QStringLiteral("Degree"));
        QCOMPARE(d.checkBox1->text(), QStringLiteral("Front Current-Switching"));
        QCOMPARE(d.pushButton1->text(), QStringLiteral("OK"));
        QCOMPARE(d.pushButton2->text(), QStringLiteral("Cancel"));
    }

    void impedPreselect_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("second"); // -1: untouched
        QTest::addColumn<int>("third");
        QTest::newRow("5 entries, last") << 5 << 4 << 4 << 4;
        QTest::newRow("5 entries, last but one") << 5 << 3 << 4 << 4;
        QTest::newRow("5 entries, second") << 5 << 1 << 2 << 3;
        QTest::newRow("8 entries, last") << 8 << 7 << 7 << 7;
        QTest::newRow("4 entries: nothing") << 4 << 3 << -1 << -1;
    }

    void impedPreselect()
    {
        QFETCH(int, entries);
        QFETCH(int, chosen);
        QFETCH(int, second);
        QFETCH(int, third);
        ImpedParamDlg d;
        fillImpedWithLists(d, entries);
        // Start away from the chosen positions so a move shows.
        for (QComboBox* combo : channelCombos(d))
            combo->setCurrentIndex(0);
        d.comboBox1->setCurrentIndex(chosen);
        d.comboBox4->setCurrentIndex(chosen);
        const int ib = second < 0 ? 0 : second;
        const int ic = third < 0 ? 0 : third;
        QCOMPARE(currentIndexes(channelCombos(d)), QList<int>({chosen, ib, ic, chosen, ib, ic}));
    }

    void impedAsComputationFillsIt()
    {
        // The impedance computation adds no placeholder and keeps no lists:
        // no pre-selection, and OK closes the dialog.
        ImpedParamDlg d;
        for (QComboBox* combo : channelCombos(d))
            combo->addItems(channelNames(6));
        d.comboBox1->setCurrentIndex(3);
        QCOMPARE(currentIndexes(channelCombos(d)), QList<int>({3, 0, 0, 0, 0, 0}));
        QVERIFY(pressOk(d, d.pushButton1));
        QVERIFY(QuillTest::seam().messages.isEmpty());
    }

    void impedOkRefusedOnPlaceholder_data()
    {
        QTest::addColumn<int>("combo");
        for (int k = 0; k < 6; ++k)
            QTest::addRow("combo %d", k + 1) << k;
    }

    void impedOkRefusedOnPlaceholder()
    {
        QFETCH(int, combo);
        ImpedParamDlg d;
        for (QComboBox* box : channelCombos(d)) {
            box->addItem(ChannelChoice::placeholder());
            box->addItems(channelNames(3));
            box->setCurrentIndex(2);
        }
        d.comboBox10->addItems({QStringLiteral("f1"), QStringLiteral("f2")});
        d.comboBox10->setCurrentIndex(1);
        d.lineEdit1->setText(QStringLiteral("0.500"));
        d.checkBox1->setChecked(true);
        channelCombos(d)[combo]->setCurrentIndex(0);
        QList<int> chosen = currentIndexes(channelCombos(d));

        QVERIFY(!pressOk(d, d.pushButton1));
        verifyOneWarningBox();
        QVERIFY(d.isVisible());
        QCOMPARE(currentIndexes(channelCombos(d)), chosen);
        QCOMPARE(d.comboBox10->currentIndex(), 1);
        QCOMPARE(d.lineEdit1->text(), QStringLiteral("0.500"));
        QVERIFY(d.checkBox1->isChecked());

        channelCombos(d)[combo]->setCurrentIndex(3);
        QVERIFY(pressOk(d, d.pushButton1));
        QCOMPARE(QuillTest::seam().messages.size(), 1);
    }

    void impedCancelRejects()
    {
        ImpedParamDlg d;
        d.show();
        QTest::mouseClick(d.pushButton2, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(!d.isVisible());
    }

    // ---- Both ----

    void unfinishedSlotsWriteOneLine()
    {
        ImpedParamDlg imped;
        QTest::ignoreMessage(QtWarningMsg,
                             "ImpedParamDlg::MonoPhaseSelected(): Not implemented yet");
        imped.MonoPhaseSelected();
        QTest::ignoreMessage(QtWarningMsg,
                             "ImpedParamDlg::TriPhaseSelected(): Not implemented yet");
        imped.TriPhaseSelected();
        FaultPhaseParamDlg phase;
        QTest::ignoreMessage(QtWarningMsg,
                             "FaultPhaseParamDlg::MonoPhaseSelected(): Not implemented yet");
        phase.MonoPhaseSelected();
        QTest::ignoreMessage(QtWarningMsg,
                             "FaultPhaseParamDlg::TriPhaseSelected(): Not implemented yet");
        phase.TriPhaseSelected();
        QVERIFY(QuillTest::seam().messages.isEmpty());
    }

    void chineseTranslation()
    {
        QuillTest::TsTranslator chinese;
        QVERIFY(chinese.loadTs(QStringLiteral(QUILL_SOURCE_DIR "/src/images/comtrade_zh.ts")));
        QVERIFY(QCoreApplication::installTranslator(&chinese));
        {
            ImpedParamDlg imped;
            QCOMPARE(imped.windowTitle(), QString::fromUtf8("阻抗计算参数"));
            QCOMPARE(imped.textLabel8->text(), QString::fromUtf8("电流移相角"));
            QCOMPARE(imped.checkBox1->text(), QString::fromUtf8("电流前移相"));
            QCOMPARE(imped.pushButton1->text(), QString::fromUtf8("确定"));
            QCOMPARE(imped.textLabel1->text(), QStringLiteral("Ia"));

            FaultPhaseParamDlg phase;
            QCOMPARE(phase.windowTitle(), QString::fromUtf8("故障选相参数设置"));
            QCOMPARE(phase.textLabel7->text(), QString::fromUtf8("额定电压(Un)"));
            QCOMPARE(phase.textLabel8->text(), QString::fromUtf8("额定电流(In)"));
            QCOMPARE(phase.textLabel11_4->text(), QStringLiteral("Un"));
            QCOMPARE(phase.textLabel9->text(), QStringLiteral("V"));

            // The placeholder of the caller and of the check agree.
            fillAsFaultPhaseCaller(phase, 3);
            QCOMPARE(phase.comboBox3->currentText(), QString::fromUtf8("选择通道"));
            QVERIFY(!pressOk(phase, phase.pushButton1));
            QCOMPARE(QuillTest::seam().lastText(), QString::fromUtf8("请选择通道！"));
        }
        QCoreApplication::removeTranslator(&chinese);
    }

    // ---- the dialogs as the computations fill them ----

    void dialogOffersEveryChannel()
    {
        auto record = fixtureRecord(FaultFixture::Fault::AE);
        CFaultPhaseCompute compute;
        compute.SetWaveList(*record);
        QStringList items;
        QStringList edits;
        bool allChannels = false;
        int currentIa = -1;
        QuillTest::seam().dialogHandler = [&](QDialog* d) {
            auto* dialog = qobject_cast<FaultPhaseParamDlg*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            allChannels = dialog->m_bAllChannels;
            currentIa = dialog->comboBox1->currentIndex();
            for (QComboBox* box : channelBoxes(dialog)) {
                QStringList texts;
                for (int i = 0; i < box->count(); ++i)
                    texts << box->itemText(i);
                items << texts.join(QLatin1Char(','));
            }
            for (QLineEdit* edit : parameterEdits(dialog))
                edits << edit->text();
            return int(QDialog::Rejected);
        };
        QCOMPARE(compute.ParamDialog(), -1);
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"FaultPhaseParamDlg"});
        QVERIFY(allChannels);
        QCOMPARE(currentIa, 0);
        const QString every = (QStringList{ChannelChoice::placeholder()} + kFixtureChannels).join(',');
        QCOMPARE(items.size(), 6);
        for (const QString& offered : qAsConst(items))
            QCOMPARE(offered, every);
        // The seven numbers with three decimals: the defaults.
        QCOMPARE(edits, (QStringList{"57.700", "5.000", "0.100", "0.100", "0.100", "0.100",
                                     "1.500"}));
    }

    // A record without recorder configuration whose channels carry units
    // and phases: the dialog opens on its phase channels (the first current
    // of phase A and its circuit's others); every channel stays on offer.
    void dialogOpensOnThePhaseChannels()
    {
        auto record = fixtureRecord(FaultFixture::Fault::AE);
        const char* const phases[6] = {"A", "B", "C", "A", "B", "C"};
        for (int k = 0; k < 6; ++k) {
            CAnaChannel& channel = record->m_analogs[k];
            channel.m_phase = QLatin1String(phases[k]);
            channel.m_fileUnit = QLatin1String(k < 3 ? "A" : "kV");
        }
        CFaultPhaseCompute compute;
        compute.SetWaveList(*record);
        QStringList shown;
        QuillTest::seam().dialogHandler = [&](QDialog* d) {
            auto* dialog = qobject_cast<FaultPhaseParamDlg*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            for (QComboBox* box : channelBoxes(dialog))
                shown << box->currentText();
            // Accepted as it opened: no channel is left to choose.
            QTest::mouseClick(dialog->pushButton1, Qt::LeftButton);
            return dialog->result();
        };
        QCOMPARE(compute.ParamDialog(), 0);
        QCOMPARE(shown, kFixtureChannels);
        QVERIFY(QuillTest::seam().messages.isEmpty());
        QCOMPARE((QStringList{compute.m_channelIa, compute.m_channelIb, compute.m_channelIc,
                              compute.m_channelUa, compute.m_channelUb, compute.m_channelUc}),
                 kFixtureChannels);
    }

    void dialogAcceptedAndCancelled()
    {
        auto record = fixtureRecord(FaultFixture::Fault::AE);
        CFaultPhaseCompute compute;
        compute.SetWaveList(*record);
        const QStringList lineIa = compute.m_lineIa;

        // Cancelled: nothing changes.
        QuillTest::seam().dialogHandler = [](QDialog* d) {
            auto* dialog = qobject_cast<FaultPhaseParamDlg*>(d);
            dialog->comboBox1->setCurrentIndex(1);
            dialog->lineEdit1->setText("100");
            return int(QDialog::Rejected);
        };
        QCOMPARE(compute.ParamDialog(), -1);
        QVERIFY(compute.m_channelIa.isEmpty());
        QCOMPARE(compute.m_ratedVoltage, 57.7);
        QVERIFY(compute.m_ratedVoltageText.isEmpty());
        QCOMPARE(compute.m_lineIa, lineIa);

        // OK with Ia on item 1 and Ua on item 4: the dialog fills the others.
        QuillTest::seam().dialogHandler = [](QDialog* d) {
            auto* dialog = qobject_cast<FaultPhaseParamDlg*>(d);
            dialog->comboBox1->setCurrentIndex(1);
            dialog->comboBox4->setCurrentIndex(4);
            dialog->lineEdit3->setText("0.25");
            dialog->lineEdit7->setText("no number");
            QTest::mouseClick(dialog->pushButton1, Qt::LeftButton);
            return dialog->result();
        };
        QCOMPARE(compute.ParamDialog(), 0);
        QCOMPARE((QStringList{compute.m_channelIa, compute.m_channelIb, compute.m_channelIc,
                              compute.m_channelUa, compute.m_channelUb, compute.m_channelUc}),
                 kFixtureChannels);
        QCOMPARE(compute.m_startCurrentText, QStringLiteral("0.25"));
        QCOMPARE(compute.m_startCurrent, 0.25);
        QCOMPARE(compute.m_threePhaseCurrentText, QStringLiteral("no number"));
        QCOMPARE(compute.m_threePhaseCurrent, 0.0);
        QCOMPARE(compute.m_ratedVoltageText, QStringLiteral("57.700"));
        QCOMPARE(compute.m_ratedVoltage, 57.7);
        // The choice lists come back with the placeholder and the channel names
        // the dialog was given after the line's own entries.
        QCOMPARE(compute.m_lineIa, lineIa + QStringList{ChannelChoice::placeholder()}
                                       + kFixtureChannels);
        QVERIFY(QuillTest::seam().messages.isEmpty());
        QCOMPARE(compute.Compute(), 0);
        QCOMPARE(compute.m_result, QStringLiteral("Phase A Earth Short Circuit"));
    }

    void paramDialogShowsAndTakesTheSettings()
    {
        CImpedCompute compute;
        CComtradeFile record;
        nineChannelRecord(record);
        // Two channels named "dup": the later one is current.
        record.m_analogs[4].m_name = QStringLiteral("dup");
        record.m_analogs[6].m_name = QStringLiteral("dup");
        compute.SetWaveList(record);
        compute.m_chIa = QStringLiteral("c3");
        compute.m_chIb = QStringLiteral("dup");
        compute.m_chIc = QStringLiteral("missing");
        compute.m_faultType = QStringLiteral("no such fault");
        compute.m_algorithm = 1;
        compute.m_k0 = 0.5;
        compute.m_shiftAngle = 30;
        compute.m_currentShift = true;

        QuillTest::seam().dialogHandler = [&](QDialog* dialog) {
            auto* dlg = qobject_cast<ImpedParamDlg*>(dialog);
            [&] {
                QVERIFY(dlg);
                QCOMPARE(dlg->parent(), nullptr);
                for (QComboBox* combo : {dlg->comboBox1, dlg->comboBox6})
                    QCOMPARE(combo->count(), 9);
                QCOMPARE(dlg->comboBox1->currentIndex(), 2);
                QCOMPARE(dlg->comboBox2->currentIndex(), 6);
                QCOMPARE(dlg->comboBox3->currentIndex(), 0); // no match: the first
                QVERIFY(dlg->m_listIa.isEmpty());
                QCOMPARE(dlg->comboBox10->count(), 10);
                QCOMPARE(dlg->comboBox10->currentIndex(), 0);
                QCOMPARE(dlg->comboBox7->count(), 2);
                QCOMPARE(dlg->comboBox7->currentIndex(), 1);
                QCOMPARE(dlg->lineEdit1->text(), QStringLiteral("0.500"));
                QCOMPARE(dlg->lineEdit2->text(), QStringLiteral("30.000"));
                QVERIFY(dlg->checkBox1->isChecked());
            }();
            // The user's choices, then OK.
            dlg->comboBox3->setCurrentIndex(8);
            dlg->comboBox10->setCurrentIndex(6);
            dlg->comboBox7->setCurrentIndex(0);
            dlg->lineEdit1->setText(QStringLiteral("0.75"));
            dlg->lineEdit2->setText(QStringLiteral("not a number"));
            dlg->checkBox1->setChecked(false);
            QTest::mouseClick(dlg->pushButton1, Qt::LeftButton);
            return dlg->result();
        };
        QCOMPARE(compute.ParamDialog(), 0);
        QuillTest::seam().dialogHandler = nullptr;
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList({"ImpedParamDlg"}));
        QCOMPARE(members(compute), QStringList({"c3", "dup", "c9", "c1", "c1", "c1"}));
        QCOMPARE(compute.m_faultType, QStringLiteral("Phase AB Earth Short Circuit"));
        QCOMPARE(compute.m_algorithm, 0);
        QCOMPARE(compute.m_k0, 0.75);
        QCOMPARE(compute.m_shiftAngle, 0.0);
        QVERIFY(!compute.m_currentShift);
        QVERIFY(QuillTest::seam().messages.isEmpty());
    }

    // Each form shows the whole text of every button, label and group
    // title, in English and in Chinese.
    void everyFormShowsItsWholeTexts_data()
    {
        using Make = QuillTest::FormMaker;
        QTest::addColumn<Make>("make");
        QTest::newRow("FaultPhaseParamDlg") << Make([] { return new FaultPhaseParamDlg; });
    }

    void everyFormShowsItsWholeTexts()
    {
        QFETCH(QuillTest::FormMaker, make);
        QuillTest::VerifyWholeTexts(make);
    }

    // Records as recorders store them, without recorder configuration: the
    // fault phase dialog opens on the faulted bay's currents and the
    // voltages of its circuit or bus, with Un the voltage transformers'
    // rated phase voltage and In the current transformers' rating on the
    // side of the values and a starting current of In / 50; accepted as
    // it opened, the result box names the fault the model made. The 220 kV
    // line's secondary record also comes with its units spelled "Volts" and
    // "Amps", in Cyrillic or not at all, and running 4.4 % above its rated
    // voltage (60.277 V measured, 57.735 V rated).
    void faultPhaseDialogProposesFromTheRecord_data()
    {
        QTest::addColumn<int>("record"); // 0 many bays, 1 feeder, 2 220 kV secondary
        QTest::addColumn<int>("units");  // BayFixture::Units of the 220 kV record
        QTest::addColumn<int>("fault");  // FaultFixture::Fault
        QTest::addColumn<QStringList>("channels");
        QTest::addColumn<double>("un");
        QTest::addColumn<double>("in");
        QTest::addColumn<QStringList>("unitLabels");
        using F = FaultFixture::Fault;
        using U = BayFixture::Units;
        const QStringList bays{"L2 IA", "L2 IB", "L2 IC", "BUS1 UA", "BUS1 UB", "BUS1 UC"};
        const QStringList feeder{"FDR12 IA", "FDR12 IB", "FDR12 IC",
                                 "FDR12 VA", "FDR12 VB", "FDR12 VC"};
        const QStringList line{"IA", "IB", "IC", "UA", "UB", "UC"};
        // The voltage transformers' ratings to earth: 220 kV / sqrt 3 on
        // the primary side in kV; 4200 V / sqrt 3 (4200/120); 100 V / sqrt 3
        // on the secondary side.
        const double kv220 = 220.0 / std::sqrt(3.0);
        const double feederUn = 4200.0 / std::sqrt(3.0);
        const double secondary = 100.0 / std::sqrt(3.0);
        const QStringList kv{"kV", "A", "A"};
        const QStringList va{"V", "A", "A"};
        const int plain = int(U::Plain);
        const struct
        {
            int record;
            F fault;
            const QStringList& channels;
            double un;
            double in;
            const QStringList& labels;
        } rows[] = {{0, F::AE, bays, kv220, 1200.0, kv},      {0, F::AB, bays, kv220, 1200.0, kv},
                    {1, F::BE, feeder, feederUn, 600.0, va},
                    {1, F::BC, feeder, feederUn, 600.0, va},
                    {1, F::BCE, feeder, feederUn, 600.0, va},
                    {1, F::ABC, feeder, feederUn, 600.0, va},
                    {2, F::AE, line, secondary, 1.0, va},     {2, F::CAE, line, secondary, 1.0, va},
                    {2, F::ABC, line, secondary, 1.0, va}};
        const char* const records[] = {"many bays", "feeder", "220 kV secondary"};
        for (const auto& r : rows)
            QTest::addRow("%s, %s", records[r.record], qPrintable(FaultFixture::Label(r.fault)))
                << r.record << plain << int(r.fault) << r.channels << r.un << r.in << r.labels;
        const QStringList words{"Volts", "Amps", "Amps"};
        const QString ampere = QStringLiteral("\u0410");
        const QStringList cyrillic{QStringLiteral("\u0412/\u043a\u0412"), ampere, ampere};
        const struct
        {
            const char* name;
            U units;
            QStringList shown;
        } spellings[] = {{"Volts and Amps", U::Words, words},
                         {"Cyrillic", U::Cyrillic, cyrillic},
                         {"no unit", U::None, va}};
        for (const auto& sp : spellings) {
            for (F f : {F::AE, F::BCE, F::BC, F::ABC})
                QTest::addRow("220 kV secondary at 1.044, %s, %s", sp.name,
                              qPrintable(FaultFixture::Label(f)))
                    << 3 << int(sp.units) << int(f) << line << secondary << 1.0 << sp.shown;
        }
    }

    void faultPhaseDialogProposesFromTheRecord()
    {
        QFETCH(int, record);
        QFETCH(int, units);
        QFETCH(int, fault);
        QFETCH(QStringList, channels);
        QFETCH(double, un);
        QFETCH(double, in);
        QFETCH(QStringList, unitLabels);
        const auto kind = FaultFixture::Fault(fault);
        const auto file = record == 0   ? BayFixture::ManyBays(kind)
                          : record == 1 ? BayFixture::Feeder(kind)
                          : record == 2 ? BayFixture::Line220Secondary(kind)
                                        : BayFixture::Line220Secondary(
                                              kind, BayFixture::Units(units), 1.044);
        CFaultPhaseCompute compute;
        QCOMPARE(compute.SetWaveList(*file), 0);
        QStringList shown;
        QStringList values;
        QuillTest::seam().dialogHandler = [&](QDialog* d) {
            auto* dialog = qobject_cast<FaultPhaseParamDlg*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            for (QComboBox* box : channelBoxes(dialog))
                shown << box->currentText();
            for (QLineEdit* edit : {dialog->lineEdit1, dialog->lineEdit2, dialog->lineEdit3})
                values << edit->text();
            // The units beside Un, In and the starting current: the values'.
            values << dialog->textLabel9->text() << dialog->textLabel10->text()
                   << dialog->textLabel10_2->text();
            QTest::mouseClick(dialog->pushButton1, Qt::LeftButton);
            return dialog->result();
        };
        QCOMPARE(compute.ParamDialog(), 0);
        QCOMPARE(shown, channels);
        QCOMPARE(values.size(), 6);
        QCOMPARE(values.mid(3), unitLabels);
        // The ratings exactly, with three decimals.
        QCOMPARE(values.at(0), QString::number(un, 'f', 3));
        QCOMPARE(values.at(1), QString::number(in, 'f', 3));
        QCOMPARE(values.at(2), QString::number(in / 50.0, 'f', 3));
        QCOMPARE(compute.Compute(), 0);
        compute.ShowResult();
        QCOMPARE(QuillTest::seam().lastText(),
                 QStringLiteral("\n") + CFaultPhaseCompute::tr("Fault Type") + QStringLiteral(": ")
                     + compute.m_faultTypes.at(fault - 1));
    }

    // The many-bay record without recorder configuration: the impedance
    // dialog opens on the faulted line's currents and the bus voltages,
    // not on one channel in every box.
    void impedDialogOpensOnTheFaultedBay()
    {
        const auto record = BayFixture::ManyBays(FaultFixture::Fault::AE);
        CImpedCompute compute;
        compute.SetWaveList(*record);
        QStringList shown;
        QuillTest::seam().dialogHandler = [&](QDialog* d) {
            auto* dlg = qobject_cast<ImpedParamDlg*>(d);
            if (!dlg)
                return int(QDialog::Rejected);
            for (QComboBox* box : channelCombos(*dlg))
                shown << box->currentText();
            return int(QDialog::Rejected);
        };
        QCOMPARE(compute.ParamDialog(), -1);
        QCOMPARE(shown, (QStringList{"L2 IA", "L2 IB", "L2 IC", "BUS1 UA", "BUS1 UB", "BUS1 UC"}));
    }
};

QUILL_TEST_MAIN(TestChannelParamDlgs)
#include "tst_channelparamdlgs.moc"
