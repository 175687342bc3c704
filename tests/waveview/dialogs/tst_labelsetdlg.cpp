// The mark editor: filling from a record and a mark, the box size, the
// font held until OK, plain text both ways.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>
#include <limits>

#include "ccomtradefile.h"
#include "clabelsetdlg.h"
#include "quilltest.h"
#include "recordfixture.h"

namespace {

// Returns a record with the given analogue and status channel names. The caller owns it and lends
// the dialog a plain pointer through get().
std::unique_ptr<CComtradeFile> Record(const QStringList& analogNames,
                                      const QStringList& statusNames)
{
    // One false per status name makes the fixture create as many status channels as there are
    // names. The loop below relies on that, since it writes the names by index.
    auto record = Fixture::Record(analogNames, QVector<bool>(statusNames.size(), false));
    for (int i = 0; i < statusNames.size(); ++i)
        record->m_digitals[i].m_name = statusNames.at(i);
    return record;
}

// A seam that also keeps the initial font of every font request.
class FontSeam : public QuillTest::RecordingSeam
{
public:
    QList<QFont> initials;
    // Notes the proposed font first and then lets the base class answer from fontAnswers, so a
    // test can check what was proposed as well as what was returned. A request shows in initials
    // whether it is confirmed or cancelled.
    QFont font(bool* ok, const QFont& initial, QWidget* parent, const QString& title) override
    {
        initials.append(initial);
        return RecordingSeam::font(ok, initial, parent, title);
    }
};

// Installs the seam for one test and puts the shared one back afterwards.
struct SeamScope
{
    // Declare the seam before its scope: locals are destroyed in reverse order, so the shared seam
    // is back in place before the local one dies. This also holds when a failed check leaves the
    // test early.
    explicit SeamScope(CUiSeam* seam) { CUiSeam::install(seam); }
    ~SeamScope() { CUiSeam::install(&QuillTest::seam()); }
};

// The 7 x 8 box is one that OK would never compute for this mark: "trip" at 12 points gives 12 * 4
// + 24 = 72 by 22. A box still at 7 x 8 therefore proves that nothing was written.
WAVELABEL BoldMark()
{
    WAVELABEL mark;
    mark.m_channel = QStringLiteral("IA");
    mark.m_text = QStringLiteral("trip");
    mark.m_fontFamily = QStringLiteral("Courier");
    mark.m_bold = true;
    mark.m_pointSize = 12;
    mark.m_boxSize = QSize(7, 8);
    return mark;
}

} // namespace

class TestLabelSetDlg : public QObject
{
    Q_OBJECT
private slots:
    void init() { QuillTest::seam().clear(); }

    void form()
    {
        CLabelSetDlg dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("CLabelSetBase"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Mark"));
        QCOMPARE(dialog.size(), QSize(390, 259));
        QVERIFY(dialog.isSizeGripEnabled());
        QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(dialog.m_Group1->title(), QStringLiteral("Font"));
        QCOMPARE(dialog.m_Label1->text(), QStringLiteral("Related Channel"));
        QCOMPARE(dialog.m_Label2->text(), QStringLiteral("Content"));
        QCOMPARE(dialog.m_Label3->text(), QStringLiteral("Display Type"));
        QCOMPARE(dialog.m_btnFont->text(), QStringLiteral("Font"));
        QCOMPARE(dialog.m_Preview->text(), QStringLiteral("Preview"));
        QCOMPARE(dialog.m_Preview->frameShape(), QFrame::Box);
        QCOMPARE(dialog.buttonOk->text(), QStringLiteral("&OK"));
        QCOMPARE(dialog.buttonCancel->text(), QStringLiteral("&Cancel"));
        QVERIFY(dialog.buttonOk->isDefault());
        QCOMPARE(dialog.m_Label1->font().pointSize(), 10);
        QCOMPARE(dialog.m_btnFont->font().pointSize(), 10);
        QCOMPARE(dialog.buttonCancel->font().pointSize(), 10);
        // A new dialog has no mark attached; until SetLabel() is given a record and a mark,
        // Label() is null and OK rejects, as withoutMark() checks.
        QVERIFY(dialog.Label() == nullptr);

        auto record = Record({"IA"}, {});
        WAVELABEL mark;
        dialog.SetLabel(record.get(), &mark);
        // The style list is filled by SetLabel(), not by the constructor. That is why attaching
        // twice could double the entry if the list were not emptied or checked first.
        QCOMPARE(dialog.m_cmbStyle->count(), 1);
        QCOMPARE(dialog.m_cmbStyle->itemText(0), QStringLiteral("Song"));
        QCOMPARE(dialog.m_cmbStyle->itemData(0).toInt(), 0);
        QCOMPARE(dialog.m_cmbStyle->currentIndex(), 0);
        // Attaching again keeps the single entry.
        dialog.SetLabel(record.get(), &mark);
        QCOMPARE(dialog.m_cmbStyle->count(), 1);
    }

    // The box lists the analogue channels first and the status channels after them, so a status
    // channel's position is its index plus the number of analogue ones: "CB" is 3 + 2 = 5.
    void channelSelection_data()
    {
        QTest::addColumn<QStringList>("analog");
        QTest::addColumn<QStringList>("status");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("written"); // channel name after OK

        const QStringList analog{"IA", "IB", "UA"};
        const QStringList status{"TRIP", "UA", "CB"};
        QTest::newRow("empty name") << analog << status << QString() << 0 << "IA";
        QTest::newRow("exact analogue") << analog << status << "IB" << 1 << "IB";
        QTest::newRow("exact status") << analog << status << "CB" << 5 << "CB";
        // "UA" is analogue 2 and status 1. Both match, and the status channel wins: 3 + 1 = 4.
        QTest::newRow("analogue and status") << analog << status << "UA" << 4 << "UA";
        // Names are compared with case, so "ia" matches nothing and the first entry stays
        // selected. OK then writes "IA", as it does for an unknown name: a name that is not in the
        // record does not survive OK.
        QTest::newRow("other case") << analog << status << "ia" << 0 << "IA";
        QTest::newRow("unknown") << analog << status << "XX" << 0 << "IA";
        QTest::newRow("only status, empty name") << QStringList() << status << QString() << 0
                                                 << "TRIP";
        // With an empty box there is no selection, and OK still accepts: it writes the box's empty
        // text over "IA".
        QTest::newRow("no channels") << QStringList() << QStringList() << "IA" << -1
                                     << QString();
    }

    void channelSelection()
    {
        QFETCH(QStringList, analog);
        QFETCH(QStringList, status);
        QFETCH(QString, channel);
        QFETCH(int, selected);
        QFETCH(QString, written);

        auto record = Record(analog, status);
        WAVELABEL mark;
        mark.m_channel = channel;
        CLabelSetDlg dialog;
        dialog.SetLabel(record.get(), &mark);

        QComboBox* combo = dialog.m_cmbChannel;
        QCOMPARE(combo->count(), analog.size() + status.size());
        for (int i = 0; i < combo->count(); ++i) {
            const bool isAnalog = i < analog.size();
            QCOMPARE(combo->itemText(i), isAnalog ? analog.at(i) : status.at(i - analog.size()));
            // Analogue entries carry their index, status entries nothing.
            QCOMPARE(combo->itemData(i), isAnalog ? QVariant(i) : QVariant());
        }
        QCOMPARE(combo->currentIndex(), selected);
        QCOMPARE(mark.m_channel, channel); // nothing written before OK

        QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(mark.m_channel, written);
    }

    // From "IA" two presses of Down pass "IB" and reach "TRIP", so the keys cross from the
    // analogue entries into the status entries.
    void channelChosenByKeys()
    {
        auto record = Record({"IA", "IB"}, {"TRIP"});
        WAVELABEL mark;
        CLabelSetDlg dialog;
        dialog.SetLabel(record.get(), &mark);
        dialog.show();
        // Focus is given only to an active window, so the dialog has to be on screen before the
        // focus and the keys can be checked.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The channel box has the focus.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.m_cmbChannel));
        QTest::keyClick(dialog.m_cmbChannel, Qt::Key_Down);
        QTest::keyClick(dialog.m_cmbChannel, Qt::Key_Down);
        QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        QCOMPARE(mark.m_channel, QStringLiteral("TRIP"));
    }

    void boxSize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<QSize>("box");
        // width = size x characters + 24, height = size + 10
        QTest::newRow("abc at 9") << "abc" << 9 << QSize(9 * 3 + 24, 9 + 10);
        // With no characters only the fixed margins are left: width 24, height 9 + 10 = 19.
        QTest::newRow("empty at 9") << QString() << 9 << QSize(24, 19);
        // The line break counts as a character; the box stays one line high.
        QTest::newRow("two lines at 10") << "ab\ncd" << 10 << QSize(10 * 5 + 24, 20);
    }

    void boxSize()
    {
        QFETCH(QString, text);
        QFETCH(int, pointSize);
        QFETCH(QSize, box);

        auto record = Record({"IA"}, {});
        WAVELABEL mark;
        mark.m_pointSize = pointSize;
        // Differs from the expected texts, so a result equal to the wanted text can only come from
        // the typing below.
        mark.m_text = QStringLiteral("old");
        CLabelSetDlg dialog;
        dialog.SetLabel(record.get(), &mark);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Typed for real: select all, then the new text.
        dialog.m_txtText->setFocus();
        QTest::keyClick(dialog.m_txtText, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(dialog.m_txtText, Qt::Key_Delete);
        // A line break is typed as the Return key, which starts a new paragraph; read back as
        // plain text it is one '\n'. "ab\ncd" is thus 5 characters and 10 * 5 + 24 = 74 wide.
        for (const QChar c : text) {
            if (c == QLatin1Char('\n'))
                QTest::keyClick(dialog.m_txtText, Qt::Key_Return);
            else
                QTest::keyClicks(dialog.m_txtText, QString(c));
        }
        QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        QCOMPARE(mark.m_text, text);
        QCOMPARE(mark.m_boxSize, box);
        // The static function is asked directly as well, so the size stored by OK and the one
        // other callers can compute must agree.
        QCOMPARE(CLabelSetDlg::BoxSize(pointSize, text), box);
    }

    void boxSizeStaysInRange()
    {
        // A point size read from a damaged mark file: the box saturates
        // instead of overflowing.
        const int huge = std::numeric_limits<int>::max();
        auto record = Record({"IA"}, {});
        WAVELABEL mark;
        mark.m_pointSize = huge;
        mark.m_text = QStringLiteral("ab");
        CLabelSetDlg dialog;
        dialog.SetLabel(record.get(), &mark);
        QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        // Both 2 * huge + 24 and huge + 10 exceed the int range, so width and height each stop at
        // the largest int.
        QCOMPARE(mark.m_boxSize, QSize(huge, huge));
        // -huge - 1 is the smallest int. Twice that plus 24 is still below the range, so the width
        // stops at the minimum; adding 10 to the height fits, so the height is exact.
        QCOMPARE(CLabelSetDlg::BoxSize(-huge - 1, QStringLiteral("ab")),
                 QSize(std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 10));
    }

    // Text that looks like markup has to go in and come out unchanged. Taken as rich text,
    // "<b>5</b>" would be read back as "5" and the tags would be lost on OK.
    void markupStaysPlain()
    {
        auto record = Record({"IA"}, {});
        WAVELABEL mark;
        mark.m_text = QStringLiteral("<b>5</b>");
        CLabelSetDlg dialog;
        dialog.SetLabel(record.get(), &mark);
        QCOMPARE(dialog.m_txtText->toPlainText(), QStringLiteral("<b>5</b>"));
        QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        QCOMPARE(mark.m_text, QStringLiteral("<b>5</b>"));
        // The tags count as characters, 8 in all: 9 * 8 + 24 = 96 wide. The 9 is the point size of
        // a mark that sets none.
        QCOMPARE(mark.m_boxSize, QSize(9 * 8 + 24, 19));
    }

    // boxHeight tells whether OK ran and with which size: 12 + 10 = 22 with the old font, 14 + 10
    // = 24 with the chosen one, and 8 when BoldMark()'s own box was left alone.
    void fontHeldUntilOk_data()
    {
        QTest::addColumn<bool>("confirmFont");
        QTest::addColumn<bool>("pressOk");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("boxHeight");

        QTest::newRow("font cancelled, OK") << false << true << "Courier" << 12 << true << 22;
        QTest::newRow("font chosen, editor cancelled")
            << true << false << "Courier" << 12 << true << 8;
        QTest::newRow("font chosen, OK") << true << true << "Serif" << 14 << false << 24;
    }

    // The chosen font waits in the dialog and is copied to the mark on OK only. A cancelled font
    // request leaves the mark's font fields as they are, but OK still computes the box again.
    void fontHeldUntilOk()
    {
        QFETCH(bool, confirmFont);
        QFETCH(bool, pressOk);
        QFETCH(QString, family);
        QFETCH(int, pointSize);
        QFETCH(bool, bold);
        QFETCH(int, boxHeight);

        FontSeam seam;
        SeamScope scope(&seam);
        // With nothing queued the request counts as cancelled, which is how the first data row
        // gets its answer.
        if (confirmFont)
            seam.fontAnswers.enqueue(QFont(QStringLiteral("Serif"), 14, QFont::Normal, true));

        auto record = Record({"IA"}, {});
        WAVELABEL mark = BoldMark();
        const WAVELABEL before = mark;
        CLabelSetDlg dialog;
        dialog.SetLabel(record.get(), &mark);
        QTest::mouseClick(dialog.m_btnFont, Qt::LeftButton);

        // Asked once, from the mark's family and size, normal and upright.
        QCOMPARE(seam.initials.size(), 1);
        QCOMPARE(seam.initials.at(0).family(), QStringLiteral("Courier"));
        QCOMPARE(seam.initials.at(0).pointSize(), 12);
        // The mark is bold, yet the font request starts from normal weight. Bold is lost only if a
        // font is confirmed; after a cancelled request the mark keeps it.
        QCOMPARE(seam.initials.at(0).weight(), int(QFont::Normal));
        QVERIFY(!seam.initials.at(0).italic());
        // Nothing reaches the mark before OK, and the preview keeps its text.
        QCOMPARE(mark.m_pointSize, 12);
        QVERIFY(mark.m_bold);
        QCOMPARE(dialog.m_Preview->text(), QStringLiteral("Preview"));

        QTest::mouseClick(pressOk ? dialog.buttonOk : dialog.buttonCancel, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(pressOk ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(mark.m_fontFamily, family);
        QCOMPARE(mark.m_pointSize, pointSize);
        QCOMPARE(mark.m_bold, bold);
        // The queued font is italic and BoldMark() is not, so the flag is set only when the font
        // was confirmed and OK pressed.
        QCOMPARE(mark.m_italic, confirmFont && pressOk);
        QCOMPARE(mark.m_boxSize.height(), boxHeight);
        if (!pressOk) {
            QCOMPARE(mark.m_text, before.m_text);
            QCOMPARE(mark.m_channel, before.m_channel);
            QCOMPARE(mark.m_boxSize, before.m_boxSize);
        } else {
            // "trip" has 4 characters: 12 * 4 + 24 = 72 with the old font, 14 * 4 + 24 = 80 with
            // the chosen one.
            QCOMPARE(mark.m_boxSize.width(), pointSize * 4 + 24);
        }
    }

    void secondFontRequestStartsFromTheChoice()
    {
        FontSeam seam;
        SeamScope scope(&seam);
        // One answer for two clicks: the first request is confirmed, the second finds the queue
        // empty and is cancelled.
        seam.fontAnswers.enqueue(QFont(QStringLiteral("Serif"), 14));
        auto record = Record({"IA"}, {});
        WAVELABEL mark = BoldMark();
        CLabelSetDlg dialog;
        dialog.SetLabel(record.get(), &mark);
        QTest::mouseClick(dialog.m_btnFont, Qt::LeftButton);
        // The second request is cancelled: the first choice stands.
        QTest::mouseClick(dialog.m_btnFont, Qt::LeftButton);
        QCOMPARE(seam.initials.size(), 2);
        // The proposal comes from the font held in the dialog, not from the mark, which is still
        // at Courier 12 at this point.
        QCOMPARE(seam.initials.at(1).family(), QStringLiteral("Serif"));
        QCOMPARE(seam.initials.at(1).pointSize(), 14);
        QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        QCOMPARE(mark.m_fontFamily, QStringLiteral("Serif"));
        QCOMPARE(mark.m_pointSize, 14);

        // Attaching another mark forgets the choice.
        WAVELABEL other = BoldMark();
        // The dialog can be used again after OK. If the held font outlived this call, the next OK
        // would write Serif 14 into a mark nobody chose it for.
        dialog.SetLabel(record.get(), &other);
        QVERIFY(!dialog.HasChosenFont());
        QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        QCOMPARE(other.m_fontFamily, QStringLiteral("Courier"));
        QCOMPARE(other.m_pointSize, 12);
    }

    void withoutMark()
    {
        FontSeam seam;
        SeamScope scope(&seam);
        // Stays queued through the checks without a mark, so a request made there would be
        // answered and noted in initials. The click after attaching uses it up.
        seam.fontAnswers.enqueue(QFont(QStringLiteral("Serif"), 14));
        auto record = Record({"IA"}, {});
        WAVELABEL mark = BoldMark();
        const WAVELABEL before = mark;

        // A null record or mark attaches nothing and fills nothing.
        CLabelSetDlg dialog;
        dialog.SetLabel(nullptr, &mark);
        dialog.SetLabel(record.get(), nullptr);
        QVERIFY(dialog.Label() == nullptr);
        QCOMPARE(dialog.m_cmbChannel->count(), 0);
        QCOMPARE(dialog.m_cmbStyle->count(), 0);
        // The font button does nothing and OK rejects.
        QTest::mouseClick(dialog.m_btnFont, Qt::LeftButton);
        QVERIFY(seam.initials.isEmpty());
        // -1 lets the check tell a real Rejected, which is 0, from the result a new dialog starts
        // with.
        dialog.setResult(-1);
        QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));

        // Detached after attaching: the same, and the mark stays as it was.
        dialog.SetLabel(record.get(), &mark);
        QTest::mouseClick(dialog.m_btnFont, Qt::LeftButton);
        QCOMPARE(seam.initials.size(), 1);
        // A font choice is pending at this moment. After the reset neither it nor later edits may
        // reach the mark, so a caller can detach the dialog before the mark goes away.
        dialog.ResetLabel();
        QVERIFY(dialog.Label() == nullptr);
        seam.fontAnswers.enqueue(QFont(QStringLiteral("Serif"), 20));
        QTest::mouseClick(dialog.m_btnFont, Qt::LeftButton);
        QCOMPARE(seam.initials.size(), 1);
        // A change made after detaching: OK must neither write it to the old mark nor accept, so
        // the text and the box size are compared with the copy taken at the start.
        dialog.m_txtText->setPlainText(QStringLiteral("changed"));
        dialog.setResult(-1);
        QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(mark.m_text, before.m_text);
        QCOMPARE(mark.m_pointSize, before.m_pointSize);
        QCOMPARE(mark.m_fontFamily, before.m_fontFamily);
        QCOMPARE(mark.m_boxSize, before.m_boxSize);
    }
};

QUILL_TEST_MAIN(TestLabelSetDlg)
#include "tst_labelsetdlg.moc"
