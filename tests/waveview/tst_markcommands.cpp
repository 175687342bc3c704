// The mark commands: a new mark at Line C, the mark list dialog, and the
// panes' delete and edit of a picked mark.

#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtTest>
#include <cmath>

#include "canaaxisshow.h"
#include "canalogueshow.h"
#include "cdgtnameshow.h"
#include "ctimeaxisshow.h"
#include "cdigitalshow.h"
#include "clabelbrowser.h"
#include "clabelsetdlg.h"
#include "cwavegraph.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"
#include "quilltest.h"
#include "waveviewfixture.h"

using Fixture::PaintCounter;

namespace {

// Two unusual colours, given to the mark frame and background in init, so that a pixel of that
// colour can be taken as part of a mark.
const QColor kFrame(12, 34, 56);
const QColor kBack(250, 240, 200);

// Runs the event loop for about 100 ms. Repaints are posted events, so paint counts mean something
// only after this.
void Settle()
{
    for (int i = 0; i < 5; ++i)
        QTest::qWait(20);
}

// Two analogue channels in 60-pixel bands and two status channels, 100
// samples at 1000 Hz from -20 ms: sample n lies at x = 2n and at n - 20 ms.
struct Setup
{
    // Builds the record completely before the view gets it, then shows the view and waits, so that
    // a test starts with a laid-out window.
    Setup()
    {
        record = Fixture::Record({"IA", "IB"}, {true, true}, 100);
        record->m_analogMax = QVector<double>(2, 1000.0);
        for (int j = 0; j < 2; ++j) {
            record->m_showAttr.m_anaHeight[j] = 60.0;
            record->m_showAttr.m_anaScale[j] = 60.0 * 45.0 / 1000.0;
        }
        record->m_showAttr.m_dgtAreaMode = 0;
        view = std::make_unique<CWaveShow>();
        view->resize(900, 600);
        // The view gets a plain pointer; the record stays owned by this struct, and tests change
        // it directly through s.record.
        view->SetComtradeFile(record.get());
        view->show();
        // The result is stored, not checked, because QVERIFY would only leave the constructor and
        // the test would go on. Tests that need real painting check it themselves.
        exposed = QTest::qWaitForWindowExposed(view.get());
        Settle();
    }
    CAnalogueShow* analogue() const { return view->AnalogueShow(); }
    CDigitalShow* digital() const { return view->DigitalShow(); }

    // Must stay declared before the view: members are destroyed in reverse order, so the view goes
    // while its record still exists.
    std::unique_ptr<CComtradeFile> record;
    std::unique_ptr<CWaveShow> view;
    bool exposed = false;
};

// A mark whose box stands at sample `sample` (x = 2 x sample) and y = offset.
WAVELABEL Mark(int sample, double offset, const QString& text = QStringLiteral("m"))
{
    // Channel and time are the same for all marks made here, and so is the text unless one is
    // given. Two such marks can therefore be equal in everything but their position, which the
    // delete tests rely on.
    WAVELABEL mark;
    mark.m_channel = QStringLiteral("IA");
    mark.m_text = text;
    mark.m_time = 5;
    mark.m_sample = sample;
    mark.m_offsetY = offset;
    // A mark at sample 10 and offset 10 thus covers x 20 .. 80 and y 10 .. 29, so a click at (30,
    // 15) hits it.
    mark.m_boxSize = QSize(60, 19);
    return mark;
}

void Send(QWidget* widget, QEvent::Type type, const QPoint& pos,
          Qt::MouseButton button = Qt::LeftButton)
{
    // Qt reports the buttons held after the event: a press includes its own button, a release no
    // longer does.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button)
                                                                       : Qt::NoButton;
    // A move has no button that caused it, so it carries NoButton. sendEvent delivers at once, and
    // the effect can be checked on the next line.
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), type == QEvent::MouseMove
                                                                ? Qt::NoButton
                                                                : button,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void Click(QWidget* pane, const QPoint& pos)
{
    // Press and release both go through, so a mark that is still picked afterwards follows moves
    // made with no button held.
    Send(pane, QEvent::MouseButtonPress, pos);
    Send(pane, QEvent::MouseButtonRelease, pos);
}

// Answers the next modal dialog with the function, which gets it as its
// class; any other dialog is rejected.
template <class Dialog>
void Answer(std::function<int(Dialog*)> answer)
{
    // The callbacks capture locals of the test by reference, so the handler must not be called
    // once the test has returned. init clears the seam before the next test.
    QuillTest::seam().dialogHandler = [answer](QDialog* d) {
        auto* dialog = qobject_cast<Dialog*>(d);
        return dialog ? answer(dialog) : int(QDialog::Rejected);
    };
}

int Press(QPushButton* button, QDialog* dialog)
{
    // Clicks the real button, so the dialog's own accept or reject code runs. The result can be
    // read only after that.
    QTest::mouseClick(button, Qt::LeftButton);
    return dialog->result();
}

} // namespace

class TestMarkCommands : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row. The environment is a single shared object, so every
    // setting the tests depend on is set again here. The trigger and base lines are off so that
    // they cannot cover the pixels being checked.
    void init()
    {
        QuillTest::seam().clear();
        CWaveToolEnv* env = CWaveToolEnv::GetInstance();
        env->m_showLabel = true;
        env->m_showTriggerLine = false;
        env->m_showBaseLine = false;
        env->m_labelFrameColor = kFrame;
        env->m_labelBackColor = kBack;
    }

    void addLabel_data()
    {
        QTest::addColumn<double>("lineCTime");
        QTest::addColumn<int>("time");
        QTest::addColumn<bool>("accept");
        // Line C's time is cut towards zero: 12.7 gives 12, and -3.7 gives -3, not -4.
        QTest::newRow("OK") << 12.7 << 12 << true;
        QTest::newRow("cancel") << 12.7 << 12 << false;
        QTest::newRow("before the trigger") << -3.7 << -3 << true;
    }

    void addLabel()
    {
        QFETCH(double, lineCTime);
        QFETCH(int, time);
        QFETCH(bool, accept);

        Setup s;
        QVERIFY(s.exposed);
        s.record->m_showAttr.m_lineCTime = lineCTime;
        // Line C stands at sample 32.7 in the first row, yet the new mark is expected at sample
        // 10. Only the time is taken from Line C, not the position.
        s.record->m_showAttr.m_lineCSample = lineCTime + 20.0; // 1 ms per sample from -20
        PaintCounter paints;
        const QList<QWidget*> panes{s.view->AnaAxisShow(), s.analogue(), s.view->DgtNameShow(),
                                    s.digital(), s.view->TimeAxisShow()};
        for (QWidget* pane : panes)
            paints.watch(pane);

        WAVELABEL given;
        Answer<CLabelSetDlg>([&](CLabelSetDlg* editor) {
            // A copy is taken as the dialog opens, before the button is pressed, so the checks
            // below see what the editor was given and not what it made of it.
            given = *editor->Label();
            // QVERIFY cannot be used in a lambda that returns int, so a wrong parent is answered
            // with a rejection, and the accepting rows then miss their mark.
            if (editor->parentWidget() != s.view.get())
                return int(QDialog::Rejected);
            return Press(accept ? editor->buttonOk : editor->buttonCancel, editor);
        });
        // Paints left over from showing the window must be finished before the counters are reset,
        // or they would be blamed on AddLabel.
        Settle();
        paints.reset();
        s.view->AddLabel();
        Settle();

        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList({"CLabelSetDlg"}));
        // A new mark with the defaults, at Line C's whole milliseconds.
        const WAVELABEL defaults;
        QCOMPARE(given.m_time, time);
        QCOMPARE(given.m_channel, QString());
        QCOMPARE(given.m_text, defaults.m_text);
        QCOMPARE(given.m_sample, 10);
        QCOMPARE(given.m_offsetY, 10.0);
        QCOMPARE(given.m_boxSize, QSize(60, 60));

        // Counted before the grab, which paints as well.
        const int analoguePaints = paints.count(s.analogue());
        const int digitalPaints = paints.count(s.digital());
        const QImage image = s.analogue()->grab().toImage();
        // Reads the grabbed image in pane coordinates, which holds as long as one image pixel is
        // one widget pixel.
        auto pixel = [&image](int x, int y) { return QColor(image.pixel(x, y)); };
        // A cancelled editor leaves no trace: no mark, no repaint of either pane, and no frame at
        // x 20, where the box would begin.
        if (!accept) {
            QVERIFY(s.record->m_labels.isEmpty());
            QCOMPARE(analoguePaints, 0);
            QCOMPARE(digitalPaints, 0);
            QVERIFY(pixel(20, 20) != kFrame);
            return;
        }
        QCOMPARE(s.record->m_labels.size(), 1);
        const WAVELABEL& mark = s.record->m_labels.at(0);
        QCOMPARE(mark.m_time, time);
        // The editor was handed an empty channel name, so this one was filled in when the dialog
        // was accepted.
        QCOMPARE(mark.m_channel, QStringLiteral("IA")); // the first entry
        // "Mark" at 9 points: 9 x 4 + 24 wide, 9 + 10 high.
        QCOMPARE(mark.m_boxSize, QSize(9 * 4 + 24, 19));
        QVERIFY(analoguePaints > 0);
        QVERIFY(digitalPaints > 0);
        // Marks are shown in the two curve panes, so a new one must not repaint the axes.
        QCOMPARE(paints.count(s.view->AnaAxisShow()), 0);
        QCOMPARE(paints.count(s.view->TimeAxisShow()), 0);

        // The box: left at sample 10 (x = 20), top at 10 x zoom 1 = 10, 60 x 19;
        // a one-pixel frame covers x 20..80 and y 10..29.
        const int left = 20, top = 10, right = left + 60, bottom = top + 19;
        // The far edges count as well: a one-pixel outline around a 60 x 19 rectangle covers 61 x
        // 20 pixels.
        for (const QPoint& p : {QPoint(left, 20), QPoint(right, 20), QPoint(30, top),
                                QPoint(30, bottom), QPoint(left, top), QPoint(right, bottom)})
            QCOMPARE(pixel(p.x(), p.y()), kFrame);
        for (const QPoint& p : {QPoint(left - 1, 20), QPoint(right + 1, 20), QPoint(30, top - 1)})
            QVERIFY(pixel(p.x(), p.y()) != kFrame);
        // Three pixels in from the corner, clear of the frame, the box shows its background
        // colour.
        QCOMPARE(pixel(left + 3, top + 3), kBack);
    }

    void labelList_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("clear all, cancel") << false;
        QTest::newRow("clear all, OK") << true;
    }

    void labelList()
    {
        QFETCH(bool, accept);
        Setup s;
        s.record->m_labels = {Mark(10, 10.0, "a"), Mark(60, 10.0, "b"), Mark(10, 100.0, "c")};

        // Stays at -1 if the dialog never opens, which the check for 3 rows below would notice.
        int rowsShown = -1;
        Answer<CLabelBrowser>([&](CLabelBrowser* browser) {
            rowsShown = browser->m_listLabel->topLevelItemCount();
            if (browser->parentWidget() != s.view.get())
                return int(QDialog::Rejected);
            // Despite its name, this button empties the list: after OK none of the three marks is
            // left.
            QTest::mouseClick(browser->m_btnAdd, Qt::LeftButton);
            // Only the copy is cleared while the dialog runs.
            if (s.record->m_labels.size() != 3)
                return int(QDialog::Rejected);
            return Press(accept ? browser->buttonOk : browser->buttonCancel, browser);
        });
        s.view->LabelList();
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList({"CLabelBrowser"}));
        QCOMPARE(rowsShown, 3);
        // The edited copy replaces the record's marks on OK only; after a cancel all three are
        // still there.
        QCOMPARE(s.record->m_labels.size(), accept ? 0 : 3);
    }

    void browseDeleteDropsThePicks()
    {
        Setup s;
        QVERIFY(s.exposed);
        // Equal in channel, text and time; boxes at y 10 and y 100.
        s.record->m_labels = {Mark(10, 10.0), Mark(10, 100.0)};
        // Each pane keeps a pick of its own, an index into the record's mark list. The same click
        // in both makes both point at mark 0.
        Click(s.analogue(), QPoint(30, 15));
        Click(s.digital(), QPoint(30, 15));
        QCOMPARE(s.analogue()->PickedLabel(), 0);
        QCOMPARE(s.digital()->SelectedLabel(), 0);

        Answer<CLabelBrowser>([](CLabelBrowser* browser) {
            QTreeWidget* tree = browser->m_listLabel;
            // The delete button works on the current row, so the row has to be chosen first.
            tree->setCurrentItem(tree->topLevelItem(0));
            QTest::mouseClick(browser->m_btnDel, Qt::LeftButton);
            return Press(browser->buttonOk, browser);
        });
        s.view->LabelList();
        QCOMPARE(s.record->m_labels.size(), 1);
        // After the removal index 0 would name the other mark. A pick kept across the change would
        // let the next move drag a mark that nobody clicked.
        QCOMPARE(s.analogue()->PickedLabel(), -1);
        QCOMPARE(s.digital()->SelectedLabel(), -1);

        // The pointer moves: the mark left in place stays where it was.
        Send(s.analogue(), QEvent::MouseMove, QPoint(300, 200));
        Send(s.analogue(), QEvent::MouseMove, QPoint(310, 220));
        // A stale pick would have moved it to sample 310 / 2 = 155 and offset 220.
        QCOMPARE(s.record->m_labels.at(0).m_sample, 10);
        QCOMPARE(s.record->m_labels.at(0).m_offsetY, 100.0);
    }

    // Adding a mark drops the pick as well, although the old mark keeps its place in the list.
    void addDropsThePicks()
    {
        Setup s;
        s.record->m_labels = {Mark(10, 10.0)};
        Click(s.analogue(), QPoint(30, 15));
        QCOMPARE(s.analogue()->PickedLabel(), 0);
        Answer<CLabelSetDlg>([](CLabelSetDlg* editor) { return Press(editor->buttonOk, editor); });
        s.view->AddLabel();
        QCOMPARE(s.record->m_labels.size(), 2);
        QCOMPARE(s.analogue()->PickedLabel(), -1);
        Send(s.analogue(), QEvent::MouseMove, QPoint(300, 200));
        // Had the pick survived, the move to x 300 would have put the mark at sample 150.
        QCOMPARE(s.record->m_labels.at(0).m_sample, 10);
    }

    void statusDeleteDropsBothPicks()
    {
        Setup s;
        QVERIFY(s.exposed);
        s.record->m_labels = {Mark(10, 10.0, "first"), Mark(60, 10.0, "second")};
        // The panes pick different marks, so the test can tell whether deleting one also clears
        // the pick of the other.
        Click(s.analogue(), QPoint(30, 15));  // first box: x 20..80
        Click(s.digital(), QPoint(130, 15)); // second box: x 120..180
        QCOMPARE(s.analogue()->PickedLabel(), 0);
        QCOMPARE(s.digital()->SelectedLabel(), 1);

        PaintCounter paints;
        // Only the analogue pane is watched: the delete runs in the status pane, and the other one
        // has to be repainted too.
        paints.watch(s.analogue());
        Settle();
        paints.reset();
        s.digital()->OnDelLabel();
        Settle();
        QCOMPARE(s.record->m_labels.size(), 1);
        QCOMPARE(s.record->m_labels.at(0).m_text, QStringLiteral("first"));
        QCOMPARE(s.digital()->SelectedLabel(), -1);
        // The analogue pane's mark still exists at index 0, but its pick goes all the same. Any
        // delete resets both panes.
        QCOMPARE(s.analogue()->PickedLabel(), -1);
        QVERIFY(paints.count(s.analogue()) > 0);
        Send(s.analogue(), QEvent::MouseMove, QPoint(300, 200));
        QCOMPARE(s.record->m_labels.at(0).m_sample, 10);
    }

    void deleteRemovesOneOfEqualMarks_data()
    {
        QTest::addColumn<bool>("statusPane");
        QTest::newRow("analogue pane") << false;
        QTest::newRow("status pane") << true;
    }

    void deleteRemovesOneOfEqualMarks()
    {
        QFETCH(bool, statusPane);
        Setup s;
        WAVELABEL other = Mark(200, 10.0);
        other.m_time = 6; // differs in time only
        // The odd one comes first, so a delete that simply took the head of the list would be
        // caught. Its box starts at x 400, away from the click.
        s.record->m_labels = {other, Mark(10, 10.0), Mark(60, 10.0)};
        // The two panes are different classes, so one side is cast to give the expression a common
        // type.
        QWidget* pane = statusPane ? static_cast<QWidget*>(s.digital()) : s.analogue();
        auto del = [&]() {
            if (statusPane)
                s.digital()->OnDelLabel();
            else
                s.analogue()->OnDelLabel();
        };

        // Nothing picked: nothing removed.
        del();
        QCOMPARE(s.record->m_labels.size(), 3);

        Click(pane, QPoint(130, 15)); // the third mark's box
        del();
        // The first equal mark goes, exactly one.
        QCOMPARE(s.record->m_labels.size(), 2);
        // The click picked index 2, but the mark at sample 10 went and the one at sample 60
        // stayed. A mark is looked up by its contents, and the first match is removed.
        QCOMPARE(s.record->m_labels.at(0).m_time, 6);
        QCOMPARE(s.record->m_labels.at(1).m_sample, 60);
        // The delete also cleared the pick, so a second call finds nothing to remove.
        del();
        QCOMPARE(s.record->m_labels.size(), 2);
    }

    void paneEdit_data()
    {
        QTest::addColumn<bool>("statusPane");
        QTest::addColumn<bool>("accept");
        QTest::newRow("analogue pane, OK") << false << true;
        QTest::newRow("analogue pane, cancel") << false << false;
        QTest::newRow("status pane, OK") << true << true;
        QTest::newRow("status pane, cancel") << true << false;
    }

    void paneEdit()
    {
        QFETCH(bool, statusPane);
        QFETCH(bool, accept);
        Setup s;
        // Text, weight, size and family all differ from what the dialog is about to set, so each
        // can be seen to change on OK and to stay on cancel.
        WAVELABEL bold = Mark(60, 10.0, "old");
        bold.m_bold = true;
        bold.m_pointSize = 12;
        bold.m_fontFamily = QStringLiteral("Courier");
        s.record->m_labels = {Mark(10, 10.0), bold};
        QWidget* pane = statusPane ? static_cast<QWidget*>(s.digital()) : s.analogue();
        auto modify = [&]() {
            if (statusPane)
                s.digital()->OnModLabel();
            else
                s.analogue()->OnModLabel();
        };

        // Nothing picked: no editor.
        modify();
        QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());

        Click(pane, QPoint(130, 15));
        // The answer must be queued before the font button is clicked, since the click asks for
        // the font.
        QuillTest::seam().fontAnswers.enqueue(QFont(QStringLiteral("Serif"), 14));
        Answer<CLabelSetDlg>([&](CLabelSetDlg* editor) {
            // Here the editor belongs to the pane that was clicked, whereas AddLabel opens it on
            // the whole view.
            if (editor->parentWidget() != pane || editor->Label()->m_text != QLatin1String("old"))
                return int(QDialog::Rejected);
            QTest::mouseClick(editor->m_btnFont, Qt::LeftButton);
            editor->m_txtText->setPlainText(QStringLiteral("new text"));
            return Press(accept ? editor->buttonOk : editor->buttonCancel, editor);
        });
        modify();
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList({"CLabelSetDlg"}));

        const WAVELABEL& mark = s.record->m_labels.at(1);
        if (accept) {
            QCOMPARE(mark.m_text, QStringLiteral("new text"));
            QCOMPARE(mark.m_fontFamily, QStringLiteral("Serif"));
            QCOMPARE(mark.m_pointSize, 14);
            // The chosen font has normal weight, so the old bold setting must not survive.
            QVERIFY(!mark.m_bold);
            // Eight characters at 14 points: 14 x 8 + 24 = 136 wide and 14 + 10 = 24 high. The box
            // is measured again from the new text and font.
            QCOMPARE(mark.m_boxSize, QSize(14 * 8 + 24, 24));
        } else {
            // Font and text had already been changed in the dialog when cancel was pressed, so the
            // editor must not write to the record's mark while it is open.
            QCOMPARE(mark.m_text, QStringLiteral("old"));
            QCOMPARE(mark.m_fontFamily, QStringLiteral("Courier"));
            QCOMPARE(mark.m_pointSize, 12);
            QVERIFY(mark.m_bold);
            QCOMPARE(mark.m_boxSize, QSize(60, 19));
        }
        QCOMPARE(s.record->m_labels.at(0).m_text, QStringLiteral("m"));
        // The edited mark stays picked.
        QCOMPARE(statusPane ? s.digital()->SelectedLabel() : s.analogue()->PickedLabel(), 1);
        if (!statusPane) {
            Send(s.analogue(), QEvent::MouseMove, QPoint(150, 40));
            // The picked mark follows the pointer: x 150 is sample 75, and y becomes the offset.
            QCOMPARE(s.record->m_labels.at(1).m_sample, 75);
            QCOMPARE(s.record->m_labels.at(1).m_offsetY, 40.0);
        }
    }

    void withoutRecord()
    {
        CWaveShow view;
        // The handler would accept any dialog, but without a record neither command may open one.
        QuillTest::seam().dialogHandler = [](QDialog*) { return int(QDialog::Accepted); };
        view.AddLabel();
        view.LabelList();
        QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());
    }

    void recordWindowForwards()
    {
        CWaveGraph graph;
        // The record returned by the fixture is destroyed at the end of this statement, so the
        // window must have its own copy by then. The lines below reach it through Record().
        graph.SetComtradeFile(*Fixture::Record({"IA"}, {}, 100));
        graph.Record().m_showAttr.m_lineCTime = 7.2;
        Answer<CLabelSetDlg>([](CLabelSetDlg* editor) { return Press(editor->buttonOk, editor); });
        graph.AddLabel();
        QCOMPARE(graph.Record().m_labels.size(), 1);
        QCOMPARE(graph.Record().m_labels.at(0).m_time, 7);

        Answer<CLabelBrowser>([](CLabelBrowser* browser) {
            QTest::mouseClick(browser->m_btnAdd, Qt::LeftButton);
            return Press(browser->buttonOk, browser);
        });
        graph.LabelList();
        QVERIFY(graph.Record().m_labels.isEmpty());
        // The list of dialogs grows in the order they were opened, so it also shows that each
        // command opened exactly one.
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList({"CLabelSetDlg", "CLabelBrowser"}));

        // The view's slots run the same commands.
        Answer<CLabelSetDlg>([](CLabelSetDlg* editor) { return Press(editor->buttonOk, editor); });
        // The slot is looked up by name at run time, and invokeMethod returns false if there is
        // none. Within one thread the call is direct, so the dialog has been answered when it
        // returns.
        QVERIFY(QMetaObject::invokeMethod(graph.WaveShow(), "OnAddLabel"));
        QCOMPARE(graph.Record().m_labels.size(), 1);
        // The list dialog is rejected this time, so the mark just added must still be there at the
        // end.
        QuillTest::seam().dialogHandler = [](QDialog*) { return int(QDialog::Rejected); };
        QVERIFY(QMetaObject::invokeMethod(graph.WaveShow(), "OnLabelList"));
        QCOMPARE(QuillTest::seam().dialogsSeen.last(), QStringLiteral("CLabelBrowser"));
        QCOMPARE(graph.Record().m_labels.size(), 1);
    }
};

QUILL_TEST_MAIN(TestMarkCommands)
#include "tst_markcommands.moc"
