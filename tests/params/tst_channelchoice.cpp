// The channel choice shared by the parameter dialogs: the companion
// pre-selection, the placeholder and the check on OK, and the group of six
// channel choosers (PhaseChannelRow) that the dialogs build on them.

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <memory>

#include "channelchoice.h"
#include "phasechannelrow.h"
#include "quilltest.h"
#include "tstranslator.h"

namespace {

// A combo holding the placeholder and `channels` channel names "ch1", ...
std::unique_ptr<QComboBox> filledCombo(int channels)
{
    auto combo = std::make_unique<QComboBox>();
    combo->addItem(ChannelChoice::placeholder());
    for (int k = 1; k <= channels; ++k)
        combo->addItem(QStringLiteral("ch%1").arg(k));
    return combo;
}

// "ch1" .. "chN".
QStringList channelNames(int channels)
{
    QStringList names;
    for (int k = 1; k <= channels; ++k)
        names << QStringLiteral("ch%1").arg(k);
    return names;
}

QList<int> currentIndexes(const PhaseChannelRow& row)
{
    QList<int> indexes;
    for (int k = 0; k < PhaseChannelRow::kPhases; ++k)
        indexes << row.combo(k)->currentIndex();
    return indexes;
}

// Adds a row holding one label above or below the channel rows.
QLabel* addTextRow(PhaseChannelRow& row, const QString& text, bool above)
{
    auto* layout = new QHBoxLayout;
    auto* label = new QLabel(text, &row);
    layout->addWidget(label);
    if (above)
        row.addRowAbove(layout);
    else
        row.addRowBelow(layout);
    return label;
}

bool showAtSize(PhaseChannelRow& row, int width, int height)
{
    row.resize(width, height);
    row.show();
    return QTest::qWaitForWindowExposed(&row);
}

// Stands for a parameter dialog: the six channel slots, virtual as the
// dialogs have them, each recording what it received.
class ChannelSlots : public QObject
{
    Q_OBJECT

public:
    QStringList calls;

public slots:
    virtual void channelIaChanged(int n) { calls << QStringLiteral("Ia:%1").arg(n); }
    virtual void channelIbChanged(int n) { calls << QStringLiteral("Ib:%1").arg(n); }
    virtual void channelIcChanged(int n) { calls << QStringLiteral("Ic:%1").arg(n); }
    virtual void channelUaChanged(int n) { calls << QStringLiteral("Ua:%1").arg(n); }
    virtual void channelUbChanged(int n) { calls << QStringLiteral("Ub:%1").arg(n); }
    virtual void channelUcChanged(int n) { calls << QStringLiteral("Uc:%1").arg(n); }
};

// A class derived from that dialog, overriding one slot.
class OverridingSlots : public ChannelSlots
{
    Q_OBJECT

public:
    void channelUaChanged(int n) override { calls << QStringLiteral("override Ua:%1").arg(n); }
};

} // namespace

class TestChannelChoice : public QObject
{
    Q_OBJECT

private slots:
    void init() { QuillTest::seam().clear(); }

    void preselect_data()
    {
        QTest::addColumn<int>("listSize");
        QTest::addColumn<int>("channels"); // of each companion combo
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("second");   // expected current index, -2: untouched
        QTest::addColumn<int>("third");

        // Lists equal to the combos: the placeholder and n channels, n + 1
        // entries; last = n.
        QTest::newRow("3 channels: nothing moves") << 4 << 3 << 1 << -2 << -2;
        QTest::newRow("4 channels, first") << 5 << 4 << 1 << 2 << 3;
        QTest::newRow("4 channels, second to last") << 5 << 4 << 3 << 4 << 4;
        QTest::newRow("4 channels, last") << 5 << 4 << 4 << 4 << 4;
        QTest::newRow("4 channels, placeholder") << 5 << 4 << 0 << 1 << 2;
        QTest::newRow("cleared Ia combo") << 5 << 4 << -1 << 0 << 1;
        QTest::newRow("7 channels, middle") << 8 << 7 << 3 << 4 << 5;
        // A list longer than the combos (a caller that keeps more entries in
        // it than in the combo): positions past a combo's last item are
        // clamped to that item instead of leaving it without a current item.
        QTest::newRow("list longer: Ic clamped") << 6 << 3 << 2 << 3 << 3;
        QTest::newRow("list longer: both clamped") << 8 << 3 << 5 << 3 << 3;
        QTest::newRow("chosen past the list") << 5 << 6 << 6 << 6 << 6;
    }

    void preselect()
    {
        QFETCH(int, listSize);
        QFETCH(int, channels);
        QFETCH(int, chosen);
        QFETCH(int, second);
        QFETCH(int, third);

        auto ib = filledCombo(channels);
        auto ic = filledCombo(channels);
        // A marker position that no rule gives, to see "untouched".
        ib->setCurrentIndex(channels);
        ic->setCurrentIndex(channels);
        ChannelChoice::preselectCompanions(listSize, chosen, ib.get(), ic.get());
        QCOMPARE(ib->currentIndex(), second == -2 ? channels : second);
        QCOMPARE(ic->currentIndex(), third == -2 ? channels : third);
        QVERIFY(QuillTest::seam().messages.isEmpty());
    }

    void preselectOnEmptyCombos()
    {
        QComboBox ib;
        QComboBox ic;
        ChannelChoice::preselectCompanions(6, 2, &ib, &ic);
        QCOMPARE(ib.currentIndex(), -1);
        QCOMPARE(ic.currentIndex(), -1);
        ChannelChoice::preselectCompanions(6, 2, nullptr, nullptr);
    }

    void check_data()
    {
        QTest::addColumn<QList<int>>("indexes"); // current index of each box
        QTest::addColumn<bool>("chosen");

        QTest::newRow("all chosen") << QList<int>{1, 2, 3} << true;
        QTest::newRow("same channel twice") << QList<int>{1, 1, 1} << true;
        QTest::newRow("first on the placeholder") << QList<int>{0, 2, 3} << false;
        QTest::newRow("last on the placeholder") << QList<int>{1, 2, 0} << false;
        QTest::newRow("all on the placeholder") << QList<int>{0, 0, 0} << false;
        QTest::newRow("no current item") << QList<int>{1, -1, 3} << false;
        QTest::newRow("nothing to test") << QList<int>{} << true;
    }

    void check()
    {
        QFETCH(QList<int>, indexes);
        QFETCH(bool, chosen);

        std::vector<std::unique_ptr<QComboBox>> boxes;
        QList<const QComboBox*> tested;
        for (int index : indexes) {
            boxes.push_back(filledCombo(3));
            boxes.back()->setCurrentIndex(index);
            tested << boxes.back().get();
        }
        QCOMPARE(ChannelChoice::checkChosen(tested), chosen);
        if (chosen) {
            QVERIFY(QuillTest::seam().messages.isEmpty());
        } else {
            // Exactly one box, however many combos fail.
            QCOMPARE(QuillTest::seam().messages.size(), 1);
            const QuillTest::ShownMessage& box = QuillTest::seam().messages.first();
            QCOMPARE(box.icon, QMessageBox::Warning);
            QCOMPARE(box.title, QStringLiteral("warning"));
            QCOMPARE(box.text, QStringLiteral("please select channel!"));
        }
        for (int k = 0; k < indexes.size(); ++k)
            QCOMPARE(boxes[k]->currentIndex(), indexes[k]);
    }

    void emptyComboPasses()
    {
        // Nothing to choose from: not a missing choice.
        QComboBox empty;
        QVERIFY(!ChannelChoice::isUnchosen(&empty));
        QVERIFY(ChannelChoice::checkChosen({&empty}));
        // A channel that merely contains the placeholder's words is chosen.
        QComboBox named;
        named.addItem(QStringLiteral("select channel 2"));
        QVERIFY(!ChannelChoice::isUnchosen(&named));
    }

    void translatedPlaceholder()
    {
        QCOMPARE(ChannelChoice::placeholder(), QStringLiteral("select channel"));
        QuillTest::TsTranslator chinese;
        QVERIFY(chinese.loadTs(QStringLiteral(QUILL_SOURCE_DIR "/src/images/comtrade_zh.ts")));
        QVERIFY(QCoreApplication::installTranslator(&chinese));
        const QString placeholder = ChannelChoice::placeholder();
        const bool refused = !ChannelChoice::checkChosen({filledCombo(3).get()});
        const QuillTest::ShownMessage box = QuillTest::seam().messages.value(0);
        QCoreApplication::removeTranslator(&chinese);

        // The translation differs from the source text, and a combo filled
        // with it is still refused, with the translated box.
        QVERIFY(placeholder != QStringLiteral("select channel"));
        QCOMPARE(placeholder, QString::fromUtf8("选择通道"));
        QVERIFY(refused);
        QCOMPARE(box.title, QString::fromUtf8("警告"));
        QCOMPARE(box.text, QString::fromUtf8("请选择通道！"));
    }

    // --- The group of six channel choosers -------------------------------

    void rowNamesAndFill_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("first group") << QString();
        QTest::newRow("second group") << QStringLiteral("_2");
    }

    void rowNamesAndFill()
    {
        QFETCH(QString, suffix);
        PhaseChannelRow row;
        if (!suffix.isNull())
            row.setNameSuffix(suffix);
        const QStringList captions = {"Ia", "Ib", "Ic", "Ua", "Ub", "Uc"};
        for (int k = 0; k < PhaseChannelRow::kPhases; ++k) {
            const QString number = QString::number(k + 1);
            // The dialogs' callers and tests find the children by these names.
            QCOMPARE(row.findChild<QComboBox*>(QStringLiteral("comboBox") + number + suffix),
                     row.combo(k));
            QCOMPARE(row.findChild<QLabel*>(QStringLiteral("textLabel") + number + suffix),
                     row.caption(k));
            QCOMPARE(row.caption(k)->text(), captions.at(k));
            QCOMPARE(row.combo(k)->count(), 0);
        }
        // Twelve widgets and nothing else: the dialogs count their groups'
        // children.
        QCOMPARE(row.findChildren<QWidget*>().size(), 12);

        // Placeholder first, then the channels, in every combo.
        const QStringList entries = row.fillChannels(channelNames(4));
        QCOMPARE(entries, QStringList({"select channel", "ch1", "ch2", "ch3", "ch4"}));
        for (int k = 0; k < PhaseChannelRow::kPhases; ++k) {
            QCOMPARE(row.combo(k)->count(), 5);
            QCOMPARE(row.combo(k)->itemText(4), QStringLiteral("ch4"));
            QCOMPARE(row.chosenIndex(k), 0);
            QCOMPARE(row.channelName(k), QStringLiteral("select channel"));
        }
        // A refill replaces the entries instead of adding to them.
        row.combo(PhaseChannelRow::Uc)->setCurrentIndex(3);
        QCOMPARE(row.channelName(PhaseChannelRow::Uc), QStringLiteral("ch3"));
        row.fill({QStringLiteral("x"), QStringLiteral("y")});
        for (int k = 0; k < PhaseChannelRow::kPhases; ++k) {
            QCOMPARE(row.combo(k)->count(), 2);
            QCOMPARE(row.channelName(k), QStringLiteral("x"));
        }
    }

    void rowSelectText_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");

        QTest::newRow("one equal item") << QStringList{"a", "b", "c"} << "b" << 1;
        // Each equal item becomes current in turn: the last one stays.
        QTest::newRow("equal items: the last") << QStringList{"a", "b", "a", "c"} << "a" << 2;
        QTest::newRow("none equal: kept") << QStringList{"a", "b", "c"} << "B" << 0;
        QTest::newRow("empty text, no empty item") << QStringList{"a", "b"} << "" << 0;
    }

    void rowSelectText()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, text);
        QFETCH(int, expected);
        PhaseChannelRow row;
        row.fill(items);
        row.selectText(PhaseChannelRow::Ic, text);
        QCOMPARE(row.chosenIndex(PhaseChannelRow::Ic), expected);
        // The other five stay on their first item.
        QList<int> others = currentIndexes(row);
        others.removeAt(PhaseChannelRow::Ic);
        QCOMPARE(others, QList<int>({0, 0, 0, 0, 0}));
    }

    void rowPreselect_data()
    {
        QTest::addColumn<int>("first"); // PhaseChannelRow::Ia or Ua
        QTest::addColumn<int>("listSize");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QList<int>>("expected"); // all six current indexes

        // Five channels: entries 0 .. 5, last = 5. The two combos after the
        // chosen one go to chosen + 1 and chosen + 2, each at most last; the
        // other three combos stay on the placeholder.
        QTest::newRow("Ia on ch1") << int(PhaseChannelRow::Ia) << 6 << 1
                                   << QList<int>{1, 2, 3, 0, 0, 0};
        QTest::newRow("Ua on ch4") << int(PhaseChannelRow::Ua) << 6 << 4
                                   << QList<int>{0, 0, 0, 4, 5, 5};
        // chosen = last: both companions go to it as well.
        QTest::newRow("Ua on the last") << int(PhaseChannelRow::Ua) << 6 << 5
                                        << QList<int>{0, 0, 0, 5, 5, 5};
        // A list of four entries (three channels) moves nothing.
        QTest::newRow("short list") << int(PhaseChannelRow::Ia) << 4 << 2
                                    << QList<int>{2, 0, 0, 0, 0, 0};
    }

    void rowPreselect()
    {
        QFETCH(int, first);
        QFETCH(int, listSize);
        QFETCH(int, chosen);
        QFETCH(QList<int>, expected);
        PhaseChannelRow row;
        row.fillChannels(channelNames(5));
        row.combo(first)->setCurrentIndex(chosen);
        row.preselectCompanions(PhaseChannelRow::Phase(first), listSize, chosen);
        QCOMPARE(currentIndexes(row), expected);
    }

    void rowCheck_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("unchosen"); // the combo left on the placeholder
        QTest::addColumn<bool>("accepted");

        const int three = PhaseChannelRow::ThreePhase;
        const int single = PhaseChannelRow::SinglePhase;
        const char* const names[PhaseChannelRow::kPhases] = {"Ia", "Ib", "Ic", "Ua", "Ub", "Uc"};
        for (int k = 0; k < PhaseChannelRow::kPhases; ++k)
            QTest::addRow("three-phase, %s", names[k]) << three << k << false;
        // Single-phase: the I and U combos are tested, the hidden four not.
        QTest::newRow("single-phase, I") << single << int(PhaseChannelRow::Ia) << false;
        QTest::newRow("single-phase, U") << single << int(PhaseChannelRow::Ua) << false;
        QTest::newRow("single-phase, Ib") << single << int(PhaseChannelRow::Ib) << true;
        QTest::newRow("single-phase, Uc") << single << int(PhaseChannelRow::Uc) << true;
    }

    void rowCheck()
    {
        QFETCH(int, mode);
        QFETCH(int, unchosen);
        QFETCH(bool, accepted);
        PhaseChannelRow row;
        row.fillChannels(channelNames(6));
        for (int k = 0; k < PhaseChannelRow::kPhases; ++k)
            row.combo(k)->setCurrentIndex(k == unchosen ? 0 : k + 1);
        QCOMPARE(row.checkChosen(PhaseChannelRow::Mode(mode)), accepted);
        if (accepted) {
            QVERIFY(QuillTest::seam().messages.isEmpty());
        } else {
            QCOMPARE(QuillTest::seam().messages.size(), 1);
            QCOMPARE(QuillTest::seam().lastText(), QStringLiteral("please select channel!"));
        }
        // The check chooses nothing.
        QCOMPARE(row.chosenIndex(unchosen), 0);
        // Every channel chosen passes in either mode.
        QuillTest::seam().clear();
        row.combo(unchosen)->setCurrentIndex(unchosen + 1);
        QVERIFY(row.checkChosen(PhaseChannelRow::Mode(mode)));
        QVERIFY(QuillTest::seam().messages.isEmpty());
    }

    void rowSignals()
    {
        PhaseChannelRow row;
        row.fillChannels(channelNames(6));
        OverridingSlots dialog;
        row.connectTo<ChannelSlots>(&dialog);

        // Each combo reaches its own slot only, once per change; the
        // overridden slot receives its change in the override.
        for (int k = 0; k < PhaseChannelRow::kPhases; ++k)
            row.combo(k)->setCurrentIndex(k + 1);
        row.combo(PhaseChannelRow::Ia)->setCurrentIndex(1); // no change
        QCOMPARE(dialog.calls, QStringList({"Ia:1", "Ib:2", "Ic:3", "override Ua:4", "Ub:5",
                                            "Uc:6"}));

        // A refill clears each combo (-1) and makes its first entry current.
        QSignalSpy ib(&row, &PhaseChannelRow::channelIbChanged);
        dialog.calls.clear();
        row.fillChannels(channelNames(2));
        QCOMPARE(ib.size(), 2);
        QCOMPARE(ib.at(0).at(0).toInt(), -1);
        QCOMPARE(ib.at(1).at(0).toInt(), 0);
        QCOMPARE(dialog.calls, QStringList({"Ia:-1", "Ia:0", "Ib:-1", "Ib:0", "Ic:-1", "Ic:0",
                                            "override Ua:-1", "override Ua:0", "Ub:-1", "Ub:0",
                                            "Uc:-1", "Uc:0"}));
    }

    void rowSinglePhaseMode()
    {
        PhaseChannelRow row;
        row.fillChannels(channelNames(6));
        for (int k = 0; k < PhaseChannelRow::kPhases; ++k)
            row.combo(k)->setCurrentIndex(k + 1);
        QVERIFY(showAtSize(row, 460, 160));
        const QRect threePhaseIa = row.combo(PhaseChannelRow::Ia)->geometry();
        const QRect threePhaseUa = row.combo(PhaseChannelRow::Ua)->geometry();

        row.setMode(PhaseChannelRow::SinglePhase);
        QCOMPARE(row.caption(PhaseChannelRow::Ia)->text(), QStringLiteral("I"));
        QCOMPARE(row.caption(PhaseChannelRow::Ua)->text(), QStringLiteral("U"));
        for (int k : {PhaseChannelRow::Ib, PhaseChannelRow::Ic, PhaseChannelRow::Ub,
                      PhaseChannelRow::Uc}) {
            QVERIFY(row.caption(k)->isHidden());
            QVERIFY(row.combo(k)->isHidden());
        }
        QVERIFY(!row.combo(PhaseChannelRow::Ia)->isHidden());
        QVERIFY(!row.combo(PhaseChannelRow::Ua)->isHidden());
        // The two remaining combos keep the width and the column they had:
        // hiding the other rows must not narrow the columns.
        QApplication::processEvents();
        QCOMPARE(row.combo(PhaseChannelRow::Ia)->geometry().left(), threePhaseIa.left());
        QCOMPARE(row.combo(PhaseChannelRow::Ia)->width(), threePhaseIa.width());
        QCOMPARE(row.combo(PhaseChannelRow::Ua)->geometry().left(), threePhaseUa.left());
        QCOMPARE(row.combo(PhaseChannelRow::Ua)->width(), threePhaseUa.width());

        row.setMode(PhaseChannelRow::ThreePhase);
        QCOMPARE(row.caption(PhaseChannelRow::Ia)->text(), QStringLiteral("Ia"));
        QCOMPARE(row.caption(PhaseChannelRow::Ua)->text(), QStringLiteral("Ua"));
        for (int k = 0; k < PhaseChannelRow::kPhases; ++k) {
            QVERIFY(!row.combo(k)->isHidden());
            QCOMPARE(row.chosenIndex(k), k + 1); // the hidden rows kept their choice
        }
    }

    void rowArrangements()
    {
        // Two columns: currents left of voltages, each column top to bottom,
        // a row added above over both columns.
        PhaseChannelRow columns;
        const QLabel* aboveLabel = addTextRow(columns, QStringLiteral("above"), true);
        QVERIFY(showAtSize(columns, 400, 200));
        const auto box = [](const PhaseChannelRow& row, int phase) {
            return row.combo(phase)->geometry();
        };
        QVERIFY(aboveLabel->geometry().bottom() < box(columns, PhaseChannelRow::Ia).top());
        QVERIFY(box(columns, PhaseChannelRow::Ia).right()
                < columns.caption(PhaseChannelRow::Ua)->geometry().left());
        QCOMPARE(box(columns, PhaseChannelRow::Ua).top(), box(columns, PhaseChannelRow::Ia).top());
        QCOMPARE(box(columns, PhaseChannelRow::Uc).top(), box(columns, PhaseChannelRow::Ic).top());
        for (int k : {PhaseChannelRow::Ib, PhaseChannelRow::Ic, PhaseChannelRow::Ub,
                      PhaseChannelRow::Uc})
            QVERIFY(box(columns, k - 1).bottom() < box(columns, k).top());

        // One column: Ia .. Uc stacked at one left edge and one width, a row
        // added below under Uc.
        PhaseChannelRow column;
        column.arrangeInOneColumn();
        const QLabel* belowLabel = addTextRow(column, QStringLiteral("below"), false);
        QVERIFY(showAtSize(column, 300, 320));
        for (int k = 1; k < PhaseChannelRow::kPhases; ++k) {
            QVERIFY(box(column, k - 1).bottom() < box(column, k).top());
            QCOMPARE(box(column, k).left(), box(column, 0).left());
            QCOMPARE(box(column, k).width(), box(column, 0).width());
        }
        QVERIFY(box(column, PhaseChannelRow::Uc).bottom() < belowLabel->geometry().top());
        // The combos take the width the captions leave.
        QVERIFY(box(column, 0).right() > column.width() - 30);
    }
};

QUILL_TEST_MAIN(TestChannelChoice)
#include "tst_channelchoice.moc"
