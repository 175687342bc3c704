// The phasor attribute dialog: its form, the fill and the commit, zones,
// colours, the play speed and saving, alone and as the diagram runs it.

#include <QDir>
#include <QImage>
#include <QMenu>

#include "charttext.h"
#include "cvectorpicture.h"
#include "cvectorset.h"
#include "paramgroup.h"
#include "formtexts.h"
#include "cvectorshowset.h"
#include "quilltest.h"
#include "tstranslator.h"

namespace {

// Holds by value what the dialog takes in and gives back. A test changes a copy before opening the
// dialog, then uses the same copy, with the expected changes, as the yardstick for the result.
struct Records
{
    QList<CVectorAxis> axes;
    QList<CVectorZone> zones;
    CVectorAttr attr;
};

// The diagram's constructed records, with two channels "Ia" (drawn) and
// "Ib" (not drawn) and no base.
Records Constructed()
{
    // The diagram is used only as a source of values: its axes, zones and attributes are copied
    // into r, so nothing depends on it once this function returns.
    CVectorPicture picture;
    Records r{picture.Axes(), picture.Zones(), picture.Attr()};
    r.attr.m_names = QStringList{"Ia", "Ib"};
    // A new QBitArray starts with all bits clear, so setting bit 0 draws "Ia" alone. Bit i belongs
    // to name i, so the array must be as long as m_names.
    r.attr.m_selection = QBitArray(2);
    r.attr.m_selection.setBit(0);
    // A value below the position box's maximum of 99, so showing it does not clamp it.
    r.attr.m_nameZoneLocation = 3;
    return r;
}

// The dialog filled from the records and shown, as the diagram runs it.
void Open(CVectorSet& dialog, const Records& r)
{
    // The order matters: the three setters hand over the copies first, and InitControls then fills
    // the controls from them. The wait for exposure makes sure that later mouse clicks reach a
    // window that is really on screen.
    dialog.SetUnitList(r.axes);
    dialog.SetZoneList(r.zones);
    dialog.SetAttr(r.attr);
    dialog.InitControls();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
}

// Ties one filled, visible dialog to a scope. The member is constructed before the constructor
// body runs Open on it, and it is destroyed at the end of the block, so each block that declares
// an Opened starts from a fresh dialog.
struct Opened
{
    explicit Opened(const Records& r) { Open(dialog, r); }
    CVectorSet dialog;
};

// Brings the tab page holding the widget to the front, as the user would
// before using it.
void Front(QWidget* widget)
{
    // QTabWidget keeps its pages in an inner QStackedWidget, so the page is the ancestor whose
    // parent is a stack and whose grandparent is a tab widget. The walk climbs until it finds that
    // pair. For a widget outside any tab, such as the OK button, it runs out of parents and
    // changes nothing.
    for (QWidget* w = widget; w && w->parentWidget(); w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        // A stacked widget that does not belong to a tab widget gives null here, and the climb
        // goes on past it.
        if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr) {
            tabs->setCurrentWidget(w);
            return;
        }
    }
}

// Asks the widget for its own role instead of naming one, because a push button paints with the
// Button role and a plain widget with Window.
QColor GetBackgroundColor(const QWidget* w)
{
    return w->palette().color(w->backgroundRole());
}

QColor GetForegroundColor(const QWidget* w)
{
    return w->palette().color(w->foregroundRole());
}

// Replaces the text through key events, so it passes the edit's own input handling, which setText
// would skip. Delete after selecting everything clears the old text even when the new text is
// empty.
void Type(QLineEdit* edit, const QString& text)
{
    Front(edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Presses the button through real input events, so the connected slots run before this returns.
// The page must be in front first, because a mouse click needs a visible target.
void Click(QAbstractButton* button)
{
    Front(button);
    if (qobject_cast<QCheckBox*>(button)) // the middle of a wide box holds no text
        QTest::keyClick(button, Qt::Key_Space);
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

// An attribute file holds unit entry 0 only; unitZeroOnly compares that.
void CompareAxes(const QList<CVectorAxis>& a, const QList<CVectorAxis>& b,
                 bool unitZeroOnly = false)
{
    // A different size ends the function here, so the at(i) calls below stay within both lists.
    QCOMPARE(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i) {
        // value(0) gives an empty string for an empty unit list, where at(0) would assert.
        if (unitZeroOnly)
            QCOMPARE(a.at(i).m_units.value(0), b.at(i).m_units.value(0));
        else
            QCOMPARE(a.at(i).m_units, b.at(i).m_units);
        // QCOMPARE allows doubles a relative difference of about one in 10^12. A value cut to six
        // digits, such as 0.123457 for 0.1234567, therefore counts as different, and okAtOnce
        // relies on that.
        QCOMPARE(a.at(i).m_maxAmplitude, b.at(i).m_maxAmplitude);
        QCOMPARE(a.at(i).m_amplitudeCells, b.at(i).m_amplitudeCells);
        QCOMPARE(a.at(i).m_angleCells, b.at(i).m_angleCells);
    }
}

// Compares position by position, so the order of the zones counts as well as their content.
// deleteZones uses this to prove that the survivors keep their sequence.
void CompareZones(const QList<CVectorZone>& a, const QList<CVectorZone>& b)
{
    QCOMPARE(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i) {
        QCOMPARE(a.at(i).m_name, b.at(i).m_name);
        QCOMPARE(a.at(i).m_startAngle, b.at(i).m_startAngle);
        QCOMPARE(a.at(i).m_endAngle, b.at(i).m_endAngle);
        QCOMPARE(a.at(i).m_lowerBound, b.at(i).m_lowerBound);
        QCOMPARE(a.at(i).m_upperBound, b.at(i).m_upperBound);
        QCOMPARE(a.at(i).m_fillColor, b.at(i).m_fillColor);
        QCOMPARE(a.at(i).m_lineColor, b.at(i).m_lineColor);
    }
}

// The display fields (what an attribute file holds).
void CompareDisplay(const CVectorAttr& a, const CVectorAttr& b)
{
    QCOMPARE(a.m_title, b.m_title);
    QCOMPARE(a.m_width, b.m_width);
    QCOMPARE(a.m_height, b.m_height);
    QCOMPARE(a.m_backColor, b.m_backColor);
    QCOMPARE(a.m_axisColor, b.m_axisColor);
    QCOMPARE(a.m_showAxis, b.m_showAxis);
    QCOMPARE(a.m_showTitle, b.m_showTitle);
    QCOMPARE(a.m_showName, b.m_showName);
    QCOMPARE(a.m_showPath, b.m_showPath);
    QCOMPARE(a.m_nameZoneLocation, b.m_nameZoneLocation);
    QCOMPARE(a.m_playSpeed, b.m_playSpeed);
}

// Adds the channel fields, which an attribute file does not carry. Results taken from the dialog
// are compared with this one, and a file read back with CompareDisplay.
void CompareAttr(const CVectorAttr& a, const CVectorAttr& b)
{
    CompareDisplay(a, b);
    QCOMPARE(a.m_selection, b.m_selection);
    QCOMPARE(a.m_names, b.m_names);
    QCOMPARE(a.m_baseIndex, b.m_baseIndex);
}

// Everything the diagram would write, as text.
QStringList Written(const CVectorPicture& picture)
{
    // The diagram saves into a list in memory, so taking this snapshot touches no file.
    ParamGroupList doc;
    picture.SaveAttributes(doc);
    QStringList lines;
    for (const ParamGroup& group : doc) {
        // Each group gives one heading line followed by one "key=value" line per item, so two
        // snapshots differ as soon as a group, a key, a value or their order differs.
        lines << group.first + '_' + group.second;
        for (const ParamItem& item : group.items)
            lines << item.key + '=' + item.value;
    }
    // The channel state is added by hand because it is not part of the saved attributes.
    return lines + QStringList{picture.Attr().m_names.join(','),
                               QString::number(picture.Attr().m_selection.count(true)),
                               QString::number(picture.Attr().m_baseIndex)};
}

} // namespace

// Qt Test runs each private slot as a test. A slot with the same name plus "_data" supplies its
// rows, and the test then runs once per row.
class TestVectorSet : public QObject
{
    Q_OBJECT

private slots:
    void everyFormShowsItsWholeTexts_data();
    void everyFormShowsItsWholeTexts();
    // Runs after each test and each data row, failed ones included. Answers that a test queued but
    // did not use, like the colour left over in noZones, would otherwise be handed to the next
    // test.
    void cleanup() { QuillTest::seam().clear(); }

    // Looks at a dialog that was given no records and was never shown, so everything checked here
    // comes from its constructor.
    void form()
    {
        CVectorSet dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("CVectorShowAttrDlg"));
        QCOMPARE(dialog.size(), QSize(578, 406));
        QVERIFY(dialog.isSizeGripEnabled());
        QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Polar Coordinates Settings"));

        // Two tabs left, the settings page first and current.
        QCOMPARE(dialog.tabWidget2->count(), 2);
        QCOMPARE(dialog.tabWidget2->widget(0), dialog.tab);
        QCOMPARE(dialog.tabWidget2->tabText(0), QStringLiteral("Show Attribute"));
        QCOMPARE(dialog.tabWidget2->widget(1), dialog.TabPage);
        QCOMPARE(dialog.tabWidget2->tabText(1), QStringLiteral("Zone Information"));
        QCOMPARE(dialog.tabWidget2->currentIndex(), 0);
        // The removed pages live on with their controls.
        QVERIFY(dialog.tab1->isAncestorOf(dialog.m_editUnit));
        QVERIFY(dialog.TabPage1->isAncestorOf(dialog.m_chnellist));

        const QList<QPair<QWidget*, QString>> texts = {
            {dialog.textLabel1, "Title"},
            {dialog.textLabel2, "Background Color"},
            {dialog.textLabel3, "Axis Color"},
            {dialog.textLabel4, "Vector Name Location"},
            {dialog.m_btnBackClr, "Color"},
            {dialog.m_btnAxis, "Color"},
            {dialog.m_checkTitle, "Show Title"},
            {dialog.m_checkAxis, "Show Axis"},
            {dialog.m_checkVectname, "Show Vector Name"},
            {dialog.m_checkTrace, "Show Path"},
            {dialog.m_checkCurrence, "Show Current Group"},
            {dialog.m_checkVolt, "Show Voltage Group"},
            {dialog.textLabel6, "Zone"},
            {dialog.textLabel7, "Zone Name"},
            {dialog.textLabel8, "Amplitude Upper Bound"},
            {dialog.textLabel9, "Amplitude Lower Bound"},
            {dialog.textLabel10, "Start Angle"},
            {dialog.textLabel11, "End Angle"},
            {dialog.textLabel12, "Fill Color"},
            {dialog.textLabel13, "Line Color"},
            {dialog.m_btnAddarea, "Add Zone"},
            {dialog.m_btnDelarea, "Delete Zone"},
            {dialog.m_btnFillclr, "Color"},
            {dialog.m_btnLineclr, "Color"},
            {dialog.textLabel14, "Unit"},
            {dialog.textLabel15, "Max Amplitude"},
            {dialog.textLabel16, "Amplitude Cell Count"},
            {dialog.textLabel17, "Angle Cell Count"},
            {dialog.m_btnSelAll, "All"},
            {dialog.m_btnUnselAll, "Invert"},
            {dialog.m_btnSetBase, "Set As Base"},
            {dialog.buttonHelp, "&Help"},
            {dialog.buttonSave, "Save"},
            {dialog.buttonOk, "&OK"},
            {dialog.buttonCancel, "&Cancel"},
        };
        for (const auto& t : texts) {
            // Labels and buttons share no base class with a text() method, but both have a "text"
            // property. A widget without one would give an empty string and fail the comparison.
            const QString shown = t.first->property("text").toString();
            // The message names the widget, since the line number alone would not tell which table
            // entry failed.
            QVERIFY2(shown == t.second, qPrintable(t.first->objectName() + ": " + shown));
        }
        // A group box has a title and no text property, so these need a check of their own.
        for (QGroupBox* box : {dialog.buttonGroup10, dialog.buttonGroup11, dialog.buttonGroup12})
            QCOMPARE(box->title(), QStringLiteral("Settings"));
        QCOMPARE(dialog.buttonGroup9->title(), QStringLiteral("Options"));

        QCOMPARE(dialog.m_chnellist->columnCount(), 2);
        QCOMPARE(dialog.m_chnellist->headerItem()->text(0), QStringLiteral("Channel"));
        QCOMPARE(dialog.m_chnellist->headerItem()->text(1), QStringLiteral("Base Angle"));
        QCOMPARE(dialog.m_chnellist->columnWidth(1), 100);
        QCOMPARE(dialog.m_btnSetBase->minimumHeight(), 40);

        // Setting a button's text replaces its shortcut with the mnemonic in that text, here Alt+H
        // from "&Help". F1 therefore holds only if it is set after the text, which the Chinese
        // caption with its own "&H" checks again.
        QCOMPARE(dialog.buttonHelp->shortcut(), QKeySequence(Qt::Key_F1));
        QVERIFY(dialog.buttonOk->isDefault());
        for (QPushButton* b : {dialog.buttonHelp, dialog.buttonSave, dialog.buttonOk,
                               dialog.buttonCancel})
            QVERIFY(b->autoDefault());
        QCOMPARE(dialog.layout(), dialog.vboxLayout);
        QCOMPARE(dialog.vboxLayout->spacing(), 6);
        QCOMPARE(dialog.vboxLayout->contentsMargins(), QMargins(11, 11, 11, 11));
        QCOMPARE(dialog.vboxLayout->itemAt(0)->widget(), dialog.tabWidget2);
        QCOMPARE(dialog.hboxLayout->itemAt(0)->widget(), dialog.buttonHelp);
        QCOMPARE(dialog.hboxLayout->itemAt(1)->widget(), dialog.buttonSave);
        // The stretch item keeps Help and Save at the left and pushes OK and Cancel to the right.
        QVERIFY(dialog.hboxLayout->itemAt(2)->spacerItem());
        QCOMPARE(dialog.hboxLayout->itemAt(3)->widget(), dialog.buttonOk);
        QCOMPARE(dialog.hboxLayout->itemAt(4)->widget(), dialog.buttonCancel);
        // Both limits matter elsewhere: okAtOnce expects a speed of 35 to come back as 20, and
        // switchesAndSpeed expects position 150 to be shown as 99.
        QCOMPARE(dialog.m_sliderSpeed->maximum(), 20);
        QCOMPARE(dialog.m_spinPos->maximum(), 99);
    }

    void chinese()
    {
        // Captions come from the dialog's context, the help button from the form's.
        QuillTest::TsTranslator chinese;
        QVERIFY(chinese.loadTs(QStringLiteral(QUILL_SOURCE_DIR "/src/images/comtrade_zh.ts")));
        // Must come before the dialog is constructed, because its captions are translated while it
        // is being built.
        QVERIFY(QCoreApplication::installTranslator(&chinese));
        CVectorSet dialog;
        QuillTest::WorkDir dir;
        // The folder "none" does not exist, so the save fails and brings up the warning, whose
        // title and text are then checked in Chinese too.
        QuillTest::seam().fileAnswers << dir.filePath("none/x");
        Click(dialog.buttonSave);
        // Taken out before the comparisons, because a failed one returns at once and would skip
        // this call. The captions read below are the ones the dialog took while the translator was
        // installed.
        QCoreApplication::removeTranslator(&chinese);
        QCOMPARE(dialog.windowTitle(), QString::fromUtf8("极坐标设置"));
        QCOMPARE(dialog.tabWidget2->tabText(0), QString::fromUtf8("显示属性"));
        QCOMPARE(dialog.tabWidget2->tabText(1), QString::fromUtf8("区域信息"));
        QCOMPARE(dialog.textLabel9->text(), QString::fromUtf8("幅值下限"));
        QCOMPARE(dialog.buttonHelp->text(), QString::fromUtf8("帮助(&H)"));
        QCOMPARE(dialog.buttonHelp->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(QuillTest::seam().fileFilters, QStringList{QString::fromUtf8("属性文件(*.attr)")});
        // value(0) gives an empty record if no message was shown, so the test fails with a
        // readable difference and does not assert.
        QCOMPARE(QuillTest::seam().messages.value(0).title, QString::fromUtf8("警告"));
        // Only the start is compared, because the path of the file follows it.
        QVERIFY(QuillTest::seam().lastText().startsWith(QString::fromUtf8("无法写入属性文件")));
    }

    void okAtOnce_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("returned");
        QTest::addColumn<int>("base");
        // The slider holds whole numbers 0..20; setting it from a speed of 1
        // or more makes the speed that number. Below 1 the slider does not move.
        QTest::newRow("2.5") << 2.5 << 2.0 << -1;
        // Above the slider's range: 35 is clamped to 20, and the slider writes that back as the
        // speed.
        QTest::newRow("35") << 35.0 << 20.0 << -1;
        // The slider stays where it is and so writes nothing back, which leaves the fraction
        // intact.
        QTest::newRow("0.5") << 0.5 << 0.5 << -1;
        QTest::newRow("base 1") << 1.0 << 1.0 << 1;
        // There are only two names, so 7 points at no channel. The dialog must hand the index back
        // as it got it, without clamping or resetting it.
        QTest::newRow("base past the names") << 1.0 << 1.0 << 7;
    }

    void okAtOnce()
    {
        QFETCH(double, speed);
        QFETCH(double, returned);
        QFETCH(int, base);
        Records r = Constructed();
        r.attr.m_playSpeed = speed;
        r.attr.m_baseIndex = base;
        // These numbers have more than six significant digits, so passing through a text field
        // changes each of them visibly.
        r.axes[0].m_maxAmplitude = 0.1234567;
        r.zones[0].m_upperBound = 0.1234567;
        r.zones[0].m_lowerBound = 1.23456789;
        r.zones[0].m_startAngle = 123.456789;
        r.zones[0].m_endAngle = 1234567.89;
        r.zones[1].m_upperBound = 0.1234567; // never shown, so never committed
        Opened o(r);
        QCOMPARE(o.dialog.CurrentAxis(), 0);
        QCOMPARE(o.dialog.CurrentZone(), 0);
        Click(o.dialog.buttonOk);
        QCOMPARE(o.dialog.result(), int(QDialog::Accepted));

        // The fields show 6 significant digits and give back what they show.
        Records expected = r;
        // Starts from the input, so anything not listed here, such as zone 1 with its long upper
        // bound, must come back exactly as it went in.
        expected.attr.m_playSpeed = returned;
        expected.axes[0].m_maxAmplitude = 0.123457;
        expected.zones[0].m_upperBound = 0.123457;
        expected.zones[0].m_lowerBound = 1.23457;
        expected.zones[0].m_startAngle = 123.457;
        // 1234567.89 keeps only the digits 1, 2, 3, 4, 5 and 7, which read back as 1234570. It
        // also shows that an end angle is not limited to a full circle.
        expected.zones[0].m_endAngle = 1234570;
        CompareAxes(o.dialog.UnitList(), expected.axes);
        CompareZones(o.dialog.ZoneList(), expected.zones);
        CompareAttr(o.dialog.Attr(), expected.attr);
    }

    void channels()
    {
        // Namesakes keep their own bits; the hidden channel page's buttons
        // act on the copies.
        Records r = Constructed();
        r.attr.m_names = QStringList{"Ia", "Ia", "Ub"};
        r.attr.m_selection = QBitArray(3, true);
        // The bits are now 1, 0, 1. The two channels named "Ia" differ, so a dialog that looked
        // its rows up by name would give both the same bit and fail.
        r.attr.m_selection.clearBit(1);
        {
            Opened o(r);
            Click(o.dialog.buttonOk);
            QCOMPARE(o.dialog.Attr().m_selection, r.attr.m_selection);
            QCOMPARE(o.dialog.Attr().m_baseIndex, -1);
        }
        {
            Opened o(r);
            // From 1, 0, 1 the expected result is 0, 0, 0. The slot clears every row and does not
            // flip them, which would give 0, 1, 0.
            o.dialog.OnPage1UnselAll();
            Click(o.dialog.buttonOk);
            QCOMPARE(o.dialog.Attr().m_selection, QBitArray(3, false));
        }
        {
            Opened o(r);
            o.dialog.OnPage1SelAll();
            QTreeWidget* tree = o.dialog.m_chnellist;
            // The row is found by its text, so the test does not depend on the rows standing in
            // the order of the names.
            for (int row = 0; row < tree->topLevelItemCount(); ++row) {
                if (tree->topLevelItem(row)->text(0) == QLatin1String("Ub"))
                    tree->setCurrentItem(tree->topLevelItem(row));
            }
            // Acts on the tree's current item, so the row must be made current first. The expected
            // base is 2, the position of "Ub" in the name list.
            o.dialog.OnPage1SetBase();
            Click(o.dialog.buttonOk);
            QCOMPARE(o.dialog.Attr().m_selection, QBitArray(3, true));
            QCOMPARE(o.dialog.Attr().m_baseIndex, 2);
        }
    }

    void unitAxes()
    {
        // The axis fields pass through: the hidden selector commits the
        // shown axis and shows the next.
        Records r = Constructed();
        Opened o(r);
        QCOMPARE(o.dialog.m_editUnit->text(), QStringLiteral("Ampere"));
        QCOMPARE(o.dialog.m_editMaxvalue->text(), QStringLiteral("1000"));
        QCOMPARE(o.dialog.m_spinUnit->maximum(), 3);
        // Set directly and not through Type, because this page is outside the tab widget and
        // cannot be brought to the front.
        o.dialog.m_editFzGridnum->setText("6");
        // Changing the selector first stores the fields into axis 0, which is how the 6 gets
        // there, and only then loads axis 1 into them.
        o.dialog.m_spinUnit->setValue(1);
        QCOMPARE(o.dialog.CurrentAxis(), 1);
        QCOMPARE(o.dialog.m_editUnit->text(), QStringLiteral("Volt"));
        o.dialog.m_editUnit->setText("kV");
        // Text that is no number is accepted and committed as 0, as the last check shows.
        o.dialog.m_editMaxvalue->setText("lots");
        Click(o.dialog.buttonOk);
        QCOMPARE(o.dialog.UnitList().at(0).m_amplitudeCells, 6);
        QCOMPARE(o.dialog.UnitList().at(1).m_units.at(0), QStringLiteral("kV"));
        // The field edits unit entry 0 only, so the other entries of the axis must stay as they
        // were.
        QCOMPARE(o.dialog.UnitList().at(1).m_units.mid(1), r.axes.at(1).m_units.mid(1));
        QCOMPARE(o.dialog.UnitList().at(1).m_maxAmplitude, 0.0);
    }

    void switchesAndSpeed()
    {
        Records r = Constructed();
        r.attr.m_showTitle = false;
        r.attr.m_showPath = false;
        r.attr.m_playSpeed = 0.5;
        // Beyond the box's maximum, so it is shown as 99. The attribute itself must still be 150
        // after OK, because the box is never read back.
        r.attr.m_nameZoneLocation = 150;
        Opened o(r);
        QVERIFY(!o.dialog.m_checkTitle->isChecked());
        QVERIFY(o.dialog.m_checkAxis->isChecked());
        QVERIFY(!o.dialog.m_checkTrace->isChecked());
        QVERIFY(!o.dialog.m_checkCurrence->isChecked());
        QCOMPARE(o.dialog.m_spinPos->value(), 99);
        QCOMPARE(o.dialog.m_label5->text(), QStringLiteral("Play Speed=0.5"));
        QCOMPARE(o.dialog.m_editTitle->text(), QStringLiteral("Vectogram"));

        // Controls that change nothing.
        o.dialog.m_spinPos->setValue(10);
        Click(o.dialog.m_checkCurrence);
        Click(o.dialog.m_checkVolt);
        // The switches and the title are committed.
        Click(o.dialog.m_checkTitle);
        Click(o.dialog.m_checkAxis);
        Type(o.dialog.m_editTitle, "Line 1");
        // The slider writes the speed at once.
        o.dialog.m_sliderSpeed->setValue(7);
        QCOMPARE(o.dialog.m_label5->text(), QStringLiteral("Play Speed=7"));
        QCOMPARE(o.dialog.Attr().m_playSpeed, 7.0);
        Click(o.dialog.buttonOk);

        // Built from the input, so the position of 150 and the hidden path are checked for
        // survival along with the four changes.
        CVectorAttr expected = r.attr;
        expected.m_showTitle = true;
        expected.m_showAxis = false;
        expected.m_title = "Line 1";
        expected.m_playSpeed = 7;
        CompareAttr(o.dialog.Attr(), expected);
    }

    void noZones()
    {
        Records r = Constructed();
        r.zones.clear();
        CVectorSet dialog;
        // Entered before the fill, which is why this test calls Open itself and does not use
        // Opened. With no zone to show, the fill must leave the zone fields alone.
        dialog.m_editAreaname->setText("earlier");
        Open(dialog, r);
        // Without zones the selector's range shrinks to -1..-1, so it cannot point at a zone that
        // does not exist.
        QCOMPARE(dialog.m_spinArea->value(), -1);
        QCOMPARE(dialog.m_spinArea->minimum(), -1);
        QCOMPARE(dialog.m_spinArea->maximum(), -1);
        QCOMPARE(dialog.CurrentZone(), -1);
        QCOMPARE(dialog.m_editAreaname->text(), QStringLiteral("earlier"));

        // Delete and the zone colours do nothing: the picker is not even asked.
        QuillTest::seam().colorAnswers.enqueue(Qt::blue);
        Click(dialog.m_btnDelarea);
        Click(dialog.m_btnFillclr);
        Click(dialog.m_btnLineclr);
        // The queued answer is still there, which proves that neither colour button opened the
        // picker.
        QCOMPARE(QuillTest::seam().colorAnswers.size(), 1);
        QVERIFY(dialog.ZoneList().isEmpty());

        // The first zone gets index 0 and the range becomes 0..0. The new zone is also made
        // current, so its preset values appear in the fields at once.
        Click(dialog.m_btnAddarea);
        QCOMPARE(dialog.ZoneList().size(), 1);
        QCOMPARE(dialog.m_spinArea->value(), 0);
        QCOMPARE(dialog.m_spinArea->maximum(), 0);
        QCOMPARE(dialog.CurrentZone(), 0);
        QCOMPARE(dialog.m_editAreaname->text(), QStringLiteral("New Zone"));
        QCOMPARE(dialog.m_editFzabove->text(), QStringLiteral("100"));
        QCOMPARE(dialog.m_editFzblow->text(), QStringLiteral("10"));
        QCOMPARE(dialog.m_editStartarc->text(), QStringLiteral("0"));
        QCOMPARE(dialog.m_editEndarc->text(), QStringLiteral("30"));
        QCOMPARE(GetBackgroundColor(dialog.m_btnFillclr), QColor(255, 0, 255));
        QCOMPARE(GetForegroundColor(dialog.m_btnLineclr), QColor(0, 255, 0));
        // OK reads the fields back into the zone. The presets are short numbers that survive the
        // trip through text, so the result equals the zone built by hand below.
        Click(dialog.buttonOk);
        CVectorZone expected;
        expected.m_name = "New Zone";
        expected.m_startAngle = 0;
        expected.m_endAngle = 30;
        expected.m_lowerBound = 10;
        expected.m_upperBound = 100;
        expected.m_fillColor = QColor(255, 0, 255);
        expected.m_lineColor = QColor(0, 255, 0);
        CompareZones(dialog.ZoneList(), {expected});
    }

    void deleteZones()
    {
        Records r = Constructed();
        Opened o(r);
        o.dialog.m_spinArea->setValue(2);
        QCOMPARE(o.dialog.m_editAreaname->text(), QStringLiteral("Zone2"));
        Type(o.dialog.m_editTitle, "kept");
        Click(o.dialog.m_btnDelarea);
        // Zone 2 is removed from the middle and zone 3 moves down to index 2, with the order kept.
        CompareZones(o.dialog.ZoneList(), {r.zones.at(0), r.zones.at(1), r.zones.at(3)});
        // After a deletion the first zone becomes current, not a neighbour of the deleted one.
        QCOMPARE(o.dialog.m_spinArea->value(), 0);
        QCOMPARE(o.dialog.m_spinArea->maximum(), 2);
        QCOMPARE(o.dialog.CurrentZone(), 0);
        QCOMPARE(o.dialog.m_editAreaname->text(), QStringLiteral("Zone0"));
        // Deleting refreshes the zone fields but must not overwrite a title that has been typed
        // and not yet committed.
        QCOMPARE(o.dialog.m_editTitle->text(), QStringLiteral("kept"));

        // Down to none: no current zone is left.
        for (int i = 0; i < 3; ++i)
            Click(o.dialog.m_btnDelarea);
        QVERIFY(o.dialog.ZoneList().isEmpty());
        QCOMPARE(o.dialog.CurrentZone(), -1);
        QCOMPARE(o.dialog.m_spinArea->value(), -1);
        // The commit has to cope with having no current zone: it stores the title and adds no
        // zone.
        Click(o.dialog.buttonOk);
        QVERIFY(o.dialog.ZoneList().isEmpty());
        QCOMPARE(o.dialog.Attr().m_title, QStringLiteral("kept"));
    }

    void zoneEdits()
    {
        Records r = Constructed();
        Opened o(r);
        Type(o.dialog.m_editAreaname, "Edited");
        Type(o.dialog.m_editFzabove, "55");
        // Leaving zone 0 is what commits "Edited" and 55. The return to it further down shows that
        // they were stored in the zone and not just left in the fields.
        o.dialog.m_spinArea->setValue(1);
        QCOMPARE(o.dialog.m_editAreaname->text(), QStringLiteral("Zone1"));
        Type(o.dialog.m_editStartarc, "12.5");
        Type(o.dialog.m_editEndarc, "x");
        o.dialog.m_spinArea->setValue(0);
        QCOMPARE(o.dialog.m_editAreaname->text(), QStringLiteral("Edited"));
        QCOMPARE(o.dialog.m_editFzabove->text(), QStringLiteral("55"));
        // Zone 3 is shown and then committed by OK without an edit, so it must come back
        // unchanged.
        o.dialog.m_spinArea->setValue(3);
        Click(o.dialog.buttonOk);

        QList<CVectorZone> expected = r.zones;
        expected[0].m_name = "Edited";
        expected[0].m_upperBound = 55;
        expected[1].m_startAngle = 12.5;
        expected[1].m_endAngle = 0; // no number
        CompareZones(o.dialog.ZoneList(), expected);
    }

    void addZoneKeepsEdits_data()
    {
        QTest::addColumn<int>("zone");
        // Zone 0 is current from the start. The second row makes sure that the rename goes to the
        // zone being shown and not always to the first.
        QTest::newRow("zone 0 current") << 0;
        QTest::newRow("zone 2 current") << 2;
    }

    void addZoneKeepsEdits()
    {
        QFETCH(int, zone);
        Records r = Constructed();
        Opened o(r);
        o.dialog.m_spinArea->setValue(zone);
        Type(o.dialog.m_editTitle, "My title");
        Type(o.dialog.m_editAreaname, "Renamed");
        Click(o.dialog.m_checkAxis);
        // Adding must commit the open fields before it shows the new zone. Otherwise "Renamed"
        // would be lost when the fields are refilled.
        Click(o.dialog.m_btnAddarea);
        QCOMPARE(o.dialog.ZoneList().size(), 5);
        // The four constructed zones have indexes 0 to 3, so the appended one is 4.
        QCOMPARE(o.dialog.m_spinArea->value(), 4);
        QCOMPARE(o.dialog.m_editAreaname->text(), QStringLiteral("New Zone"));
        QCOMPARE(o.dialog.m_editTitle->text(), QStringLiteral("My title"));
        QVERIFY(!o.dialog.m_checkAxis->isChecked());
        Click(o.dialog.buttonOk);
        QCOMPARE(o.dialog.ZoneList().at(zone).m_name, QStringLiteral("Renamed"));
        QCOMPARE(o.dialog.ZoneList().at(4).m_name, QStringLiteral("New Zone"));
        QCOMPARE(o.dialog.Attr().m_title, QStringLiteral("My title"));
        QVERIFY(!o.dialog.Attr().m_showAxis);
    }

    void colors_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("zone"); // the zone shown first
        QTest::newRow("background") << "m_btnBackClr" << 0;
        QTest::newRow("axis") << "m_btnAxis" << 0;
        QTest::newRow("fill of zone 0") << "m_btnFillclr" << 0;
        QTest::newRow("line of zone 0") << "m_btnLineclr" << 0;
        QTest::newRow("fill of zone 2") << "m_btnFillclr" << 2;
    }

    void colors()
    {
        QFETCH(QString, button);
        QFETCH(int, zone);
        const QColor picked(12, 34, 56);
        // Reads the colour behind the tested button from the dialog's own copies, so one test body
        // serves all rows.
        const auto field = [&](const CVectorSet& d) {
            if (button == QLatin1String("m_btnBackClr"))
                return d.Attr().m_backColor;
            if (button == QLatin1String("m_btnAxis"))
                return d.Attr().m_axisColor;
            const CVectorZone& z = d.ZoneList().at(zone);
            return button == QLatin1String("m_btnFillclr") ? z.m_fillColor : z.m_lineColor;
        };
        Records r = Constructed();
        Opened o(r);
        o.dialog.m_spinArea->setValue(zone);
        auto* b = o.dialog.findChild<QPushButton*>(button);
        const QColor before = field(o.dialog);
        // The button shows its colour in both palette roles, so both have to follow the field.
        QCOMPARE(GetBackgroundColor(b), before);
        QCOMPARE(GetForegroundColor(b), before);

        // A cancelled picker changes nothing.
        Click(b);
        QCOMPARE(field(o.dialog), before);
        QCOMPARE(GetBackgroundColor(b), before);

        QuillTest::seam().colorAnswers.enqueue(picked);
        Click(b);
        // The pick is stored at once, without waiting for OK. OK must then leave it as it is.
        QCOMPARE(field(o.dialog), picked);
        QCOMPARE(GetBackgroundColor(b), picked);
        QCOMPARE(GetForegroundColor(b), picked);
        Click(o.dialog.buttonOk);
        QCOMPARE(field(o.dialog), picked);
    }

    void diagramCancel()
    {
        // Picks, edits, zones and a save, then Cancel: the diagram is as it was.
        QuillTest::WorkDir dir;
        CVectorPicture picture;
        picture.SetVectors({CVectorItem()});
        const QStringList before = Written(picture);
        // Handed out in the order of the clicks: blue for the background, red for the zone's fill.
        QuillTest::seam().colorAnswers << Qt::blue << Qt::red;
        QuillTest::seam().fileAnswers << "saved";
        // Takes the place of the modal run: EditAttributes calls it with its dialog and receives
        // the result code it returns. The dialog has to be shown here because the clicks need a
        // visible window.
        QuillTest::seam().dialogHandler = [](QDialog* d) {
            auto* set = qobject_cast<CVectorSet*>(d);
            set->show();
            Click(set->m_btnBackClr);
            Click(set->m_btnFillclr);
            Type(set->m_editTitle, "changed");
            Click(set->m_btnAddarea);
            set->m_sliderSpeed->setValue(9);
            Click(set->buttonSave);
            Click(set->buttonCancel);
            return set->result();
        };
        picture.EditAttributes();
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"CVectorSet"});
        // Not even the saved file may alter the diagram. The dialog works on copies, and Cancel
        // drops them.
        QCOMPARE(Written(picture), before);
        QVERIFY(QFile::exists(dir.filePath("saved.attr")));
    }

    void diagramAttributeEntry()
    {
        // The diagram's "Attribute" entry, a new background and OK: repainted.
        CVectorPicture picture;
        picture.resize(204, 304);
        picture.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picture));
        // Checks first that this pixel shows plain background at the size set above. Without that,
        // the blue found later would prove nothing.
        QCOMPARE(picture.grab().toImage().pixelColor(30, 280), QColor(Qt::white));
        QuillTest::seam().colorAnswers << QColor(0, 0, 255);
        QuillTest::seam().dialogHandler = [](QDialog* d) {
            auto* set = qobject_cast<CVectorSet*>(d);
            set->show();
            Click(set->m_btnBackClr);
            Click(set->buttonOk);
            return set->result();
        };
        // The caller owns the menu here, so the pointer deletes it when the test ends.
        std::unique_ptr<QMenu> menu(picture.CreateContextMenu());
        // Relies on the attribute entry being the first action. The handler runs the dialog inside
        // trigger(), so its result can be checked right afterwards.
        menu->actions().at(0)->trigger();
        QCOMPARE(picture.Attr().m_backColor, QColor(0, 0, 255));
        QCOMPARE(picture.grab().toImage().pixelColor(30, 280), QColor(0, 0, 255));
    }

    void save_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "x" << "x.attr";
        // The extension is added unless the answer already contains ".attr" in lower case, at any
        // place. So "x.ATTR" gets a second one, while "y.attr.old" stays as it is.
        QTest::newRow("upper case") << "x.ATTR" << "x.ATTR.attr";
        QTest::newRow(".attr inside") << "y.attr.old" << "y.attr.old";
        QTest::newRow(".attr") << "z.attr" << "z.attr";
    }

    void save()
    {
        QFETCH(QString, answer);
        QFETCH(QString, written);
        QuillTest::WorkDir dir;
        Records r = Constructed();
        r.attr.m_playSpeed = 0.5;
        Opened o(r);
        // The equals sign checks that a value containing the usual key separator comes back whole.
        Type(o.dialog.m_editTitle, "Saved = 1");
        Type(o.dialog.m_editAreaname, "First");
        QuillTest::seam().colorAnswers << QColor(1, 2, 3);
        Click(o.dialog.m_btnAxis);
        Click(o.dialog.m_checkTrace);
        // Moving to zone 3 commits "First" into zone 0, and deleting zone 3 then leaves three
        // zones to be written.
        o.dialog.m_spinArea->setValue(3);
        Click(o.dialog.m_btnDelarea);
        QuillTest::seam().fileAnswers << answer;
        Click(o.dialog.buttonSave);

        QCOMPARE(QuillTest::seam().fileCaptions, QStringList{QString()});
        QCOMPARE(QuillTest::seam().fileDirs, QStringList{QString()});
        QCOMPARE(QuillTest::seam().fileFilters, QStringList{"Attribute Files(*.attr)"});
        // Lists the whole folder, which proves the name and also that nothing else was written.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
        QVERIFY(o.dialog.isVisible());
        // A rejected dialog has the result 0 as well, so it takes this and the visibility together
        // to show that saving did not close it.
        QCOMPARE(o.dialog.result(), 0);
        QVERIFY(QuillTest::seam().messages.isEmpty());

        // The file reads back to what the dialog holds after its commit.
        ParamGroupList doc;
        QVERIFY(doc.Load(dir.filePath(written)));
        CVectorPicture reader;
        reader.LoadAttributes(doc);
        // The dialog keeps all unit entries while the file has only the first, hence the reduced
        // comparison.
        CompareAxes(reader.Axes(), o.dialog.UnitList(), true);
        CompareZones(reader.Zones(), o.dialog.ZoneList());
        CompareDisplay(reader.Attr(), o.dialog.Attr());
        QCOMPARE(reader.Attr().m_title, QStringLiteral("Saved = 1"));
        QCOMPARE(reader.Zones().size(), 3);
        QCOMPARE(reader.Zones().at(0).m_name, QStringLiteral("First"));
        QCOMPARE(reader.Attr().m_axisColor, QColor(1, 2, 3));
        QVERIFY(!reader.Attr().m_showPath);
        QCOMPARE(reader.Attr().m_playSpeed, 0.5);
    }

    void saveRefused()
    {
        QuillTest::WorkDir dir;
        Opened o(Constructed());
        // No answer: nothing is written and nothing said.
        Click(o.dialog.buttonSave);
        // Folders are listed too, so a directory created along the way would be noticed.
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
        QVERIFY(QuillTest::seam().messages.isEmpty());

        // A folder that does not exist: a warning, no file, the dialog open.
        const QString target = dir.filePath("missing/x");
        QuillTest::seam().fileAnswers << target;
        Click(o.dialog.buttonSave);
        QCOMPARE(QuillTest::seam().messages.size(), 1);
        QCOMPARE(QuillTest::seam().messages.at(0).icon, QMessageBox::Warning);
        QCOMPARE(QuillTest::seam().messages.at(0).title, QStringLiteral("Warning"));
        QCOMPARE(QuillTest::seam().lastText(),
                 QStringLiteral("Cannot write the attribute file %1.attr.").arg(target));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
        QVERIFY(o.dialog.isVisible());
    }

    void load()
    {
        // Offered by no control: reads the display fields, axes and zones of
        // a file and keeps the channels.
        QuillTest::WorkDir dir;
        CVectorPicture source;
        ParamGroupList doc;
        source.SaveAttributes(doc);
        doc[0].SetValue("Window Title", "From file");
        doc[0].SetValue("Play Speed", "3");
        // One zone fewer than the dialog holds, so loading has to shrink the list from four to
        // three and not merely overwrite entries.
        doc.removeAt(doc.FindGroup("Vector Zone3", QString()));
        // The index is looked up after the removal, because removing a group shifts the ones
        // behind it.
        doc[doc.FindGroup("Vector Zone0", QString())].SetValue("Zone Name", "Loaded");
        QVERIFY(doc.Save(dir.filePath("in.attr")));

        Records r = Constructed();
        r.zones[0].m_name = "Mine";
        r.attr.m_baseIndex = 1;
        Opened o(r);
        // Text that was not committed must lose against the file: the field has to show "Loaded"
        // afterwards, and OK must not bring "typed" back.
        Type(o.dialog.m_editAreaname, "typed");
        QuillTest::seam().fileAnswers << dir.filePath("in.attr");
        // Called by name through the meta-object. The call returns false if no such slot exists,
        // so the check also covers its presence.
        QVERIFY(QMetaObject::invokeMethod(&o.dialog, "OnLoadAttr"));
        QCOMPARE(QuillTest::seam().fileFilters, QStringList{"Attribute Files(*.attr)"});
        QCOMPARE(o.dialog.m_editTitle->text(), QStringLiteral("From file"));
        QCOMPARE(o.dialog.m_editAreaname->text(), QStringLiteral("Loaded"));
        QCOMPARE(o.dialog.m_label5->text(), QStringLiteral("Play Speed=3"));
        Click(o.dialog.buttonOk);
        QCOMPARE(o.dialog.ZoneList().size(), 3);
        QCOMPARE(o.dialog.ZoneList().at(0).m_name, QStringLiteral("Loaded"));
        QCOMPARE(o.dialog.Attr().m_names, r.attr.m_names);
        QCOMPARE(o.dialog.Attr().m_selection, r.attr.m_selection);
        QCOMPARE(o.dialog.Attr().m_baseIndex, 1);
        QCOMPARE(o.dialog.Attr().m_playSpeed, 3.0);

        // A file that cannot be read: a warning, the copies stay.
        QuillTest::seam().fileAnswers << dir.filePath("none.attr");
        QVERIFY(QMetaObject::invokeMethod(&o.dialog, "OnLoadAttr"));
        QCOMPARE(QuillTest::seam().lastText(),
                 QStringLiteral("Cannot read the attribute file %1.").arg(dir.filePath("none.attr")));
        // Still the three loaded zones: a failed read must leave the earlier state whole and not
        // empty the list first.
        QCOMPARE(o.dialog.ZoneList().size(), 3);
    }
};

// Each form shows the whole text of every button, label and group
// title, in English and in Chinese.
void TestVectorSet::everyFormShowsItsWholeTexts_data()
{
    using Make = QuillTest::FormMaker;
    // A row holds a function that makes the form, not a form, so none is built while the rows are
    // being laid out.
    QTest::addColumn<Make>("make");
    QTest::newRow("CVectorSet") << Make([] { return new CVectorSet; });
    QTest::newRow("CVectorShowSet") << Make([] { return new CVectorShowSet; });
}

void TestVectorSet::everyFormShowsItsWholeTexts()
{
    QFETCH(QuillTest::FormMaker, make);
    QuillTest::VerifyWholeTexts(make);
}

// The test class is declared in a .cpp file, so its moc output has to be included at the end,
// after the class is complete.
QUILL_TEST_MAIN(TestVectorSet)
#include "tst_vectorset.moc"
