// The channel choice shared by the parameter dialogs: the companion
// pre-selection, the placeholder and the check on OK.

#include <QComboBox>
#include <memory>

#include "channelchoice.h"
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
};

QUILL_TEST_MAIN(TestChannelChoice)
#include "tst_channelchoice.moc"
