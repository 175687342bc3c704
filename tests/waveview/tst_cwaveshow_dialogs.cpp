// The wave view's launchers of the grouping, table and grid dialogs.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QPointer>
#include <QScrollBar>
#include <functional>

#include "canaaxisshow.h"
#include "canagroupset.h"
#include "canalogueshow.h"
#include "canatableset.h"
#include "cdgtgroupset.h"
#include "cdgtnameshow.h"
#include "cdgttableset.h"
#include "cdigitalshow.h"
#include "cgridset.h"
#include "ctimeaxisshow.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"
#include "quilltest.h"
#include "waveviewfixture.h"

using Fixture::PaintCounter;
using Launcher = bool (CWaveShow::*)();

// Lets QtTest store the member pointer in a data column and fetch it again. The macro specialises
// a template, so it has to stand at global scope, ahead of the unnamed namespace.
Q_DECLARE_METATYPE(Launcher)

namespace {

// The order is the contract: launchers() reads pane part - 1, so a pane moved here would be
// checked against another pane's repaint code.
QList<QWidget*> Panes(const CWaveShow& view)
{
    // Index k - 1 is the pane of part code k (1..5).
    return {view.AnaAxisShow(), view.AnalogueShow(), view.DgtNameShow(), view.DigitalShow(),
            view.TimeAxisShow()};
}

// Runs the event loop for about 100 ms in five slices, so that queued updates, and updates they
// trigger in turn, are delivered before paints are counted or pictures taken.
void Settle()
{
    for (int i = 0; i < 5; ++i)
        QTest::qWait(20);
}

const QColor kBack(255, 255, 255);

// Three channels of constant raw values 500, 500 and -500 on phases A, B
// and C, each in its own 60-pixel band, maximum 1000.
std::unique_ptr<CComtradeFile> TraceRecord()
{
    auto record = Fixture::Record({"A", "B", "C"}, {}, 100);
    record->m_analogMax = QVector<double>(3, 1000.0);
    const int raw[3] = {500, 500, -500};
    for (int j = 0; j < 3; ++j) {
        CAnaChannel& channel = record->m_analogs[j];
        channel.m_raw = QVector<int>(100, raw[j]);
        // The phase number picks the trace colour the picture tests look for: 1 gives (200, 0, 0),
        // 2 gives (0, 200, 0) and 3 gives (200, 200, 0).
        channel.m_phaseNo = j + 1;
        record->m_showAttr.m_anaName[j] = channel.m_name;
        record->m_showAttr.m_anaHeight[j] = 60.0;
        // 60 x 45 / 1000 = 2.7. With the division by 90 in ScreenY(), the maximum of 1000 comes to
        // 30 pixels, half a band, and a raw 500 to 15 pixels.
        record->m_showAttr.m_anaScale[j] = 60.0 * 45.0 / 1000.0;
    }
    record->m_showAttr.m_lineCSample = 1e9;
    return record;
}

// Screen y of a raw value in a band with the given baseline (zoom 1).
int ScreenY(const CComtradeFile& record, int j, int baseline, double v)
{
    // Truncation goes towards zero, so equal values of opposite sign lie equally far from the
    // baseline: with baseline 30, 500 gives y 15 and -500 gives y 45.
    return baseline - int(std::trunc(record.m_showAttr.m_anaScale[j] * v / 90));
}

// Counts the pixels of each colour in the rows from top to bottom.
QHash<QRgb, int> Colours(const QImage& image, int top, int bottom)
{
    QHash<QRgb, int> counts;
    // Rows outside the image are clipped, and an empty range yields an empty hash, whose value()
    // is 0 for every colour.
    for (int y = std::max(0, top); y <= std::min(bottom, image.height() - 1); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    return counts;
}

// Item rectangles are in viewport coordinates, so the click goes to the viewport and not to the
// list itself. The row must exist and be laid out.
void ClickRow(QListWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(row)).center());
}

// Steps down one key press at a time, as a user would, which makes the box emit activated();
// setCurrentIndex() would not. It only moves forward: a box already at or past k stays where it
// is.
void ChooseGroup(QComboBox* box, int k)
{
    for (int i = box->currentIndex(); i < k; ++i)
        QTest::keyClick(box, Qt::Key_Down);
}

} // namespace

// Runs each launcher of a wave view with a handler in the test seam playing the user: the handler
// gets the dialog, works its widgets and returns the result code. It must therefore be set before
// the launcher is called. The tests then check what reached the record, which panes were repainted
// and what the analogue pane draws.
class TestCWaveShowDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each data row too; launchers() counts on it when it expects dialogsSeen to start
    // empty.
    void init() { QuillTest::seam().clear(); }
    // A handler may hold references to locals of the test that set it, as the first one in
    // launchers() does, so it must not outlive that test, even when a check fails and returns
    // early.
    void cleanup() { QuillTest::seam().dialogHandler = nullptr; }

    void launchers_data()
    {
        QTest::addColumn<Launcher>("launch");
        QTest::addColumn<QString>("dialogClass");
        QTest::addColumn<QList<int>>("parts"); // repainted after OK

        QTest::newRow("analogue groups") << &CWaveShow::AnaGroupSet << "CAnaGroupSet"
                                         << QList<int>{1, 2};
        QTest::newRow("status groups") << &CWaveShow::DgtGroupSet << "CDgtGroupSet"
                                       << QList<int>{3, 4};
        QTest::newRow("analogue table") << &CWaveShow::AnaTableSet << "CAnaTableSet"
                                        << QList<int>{1, 2};
        QTest::newRow("status table") << &CWaveShow::DgtTableSet << "CDgtTableSet"
                                      << QList<int>{3, 4};
        QTest::newRow("grid") << &CWaveShow::GridSet << "CGridSet" << QList<int>{1, 2, 3, 4, 5};
    }

    void launchers()
    {
        QFETCH(Launcher, launch);
        QFETCH(QString, dialogClass);
        QFETCH(QList<int>, parts);

        // Without a record: false, and no dialog runs.
        CWaveShow unbound;
        // The inner parentheses are needed because a call binds tighter than the .* operator.
        QCOMPARE((unbound.*launch)(), false);
        QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());

        auto record = Fixture::Record({"A", "B"}, {true, true});
        CWaveShow view;
        view.resize(900, 600);
        view.SetComtradeFile(record.get());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The first paints after show() must be over before the counter starts watching, or they
        // would be counted as repaints caused by the dialog.
        Settle();
        PaintCounter counter;
        for (QWidget* pane : Panes(view))
            counter.watch(pane);

        // A rejected dialog repaints nothing; the dialog is gone afterwards.
        QPointer<QDialog> seen;
        // Noted inside the handler, while the dialog still exists; by the time the launcher
        // returns, the QPointer is expected to be null.
        QWidget* parent = nullptr;
        QuillTest::seam().dialogHandler = [&seen, &parent](QDialog* dialog) {
            seen = dialog;
            parent = dialog->parentWidget();
            return int(QDialog::Rejected);
        };
        // The result is true although the dialog was rejected: it tells that a dialog ran, not
        // that it was accepted.
        QCOMPARE((view.*launch)(), true);
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{dialogClass});
        QCOMPARE(parent, static_cast<QWidget*>(&view));
        QVERIFY(seen.isNull());
        Settle();
        for (QWidget* pane : Panes(view))
            QCOMPARE(counter.count(pane), 0);

        // An accepted one repaints its parts.
        QuillTest::seam().dialogHandler = [](QDialog* dialog) {
            QMetaObject::invokeMethod(dialog, "accept");
            return dialog->result();
        };
        QCOMPARE((view.*launch)(), true);
        Settle();
        for (int part = 1; part <= 5; ++part) {
            QWidget* pane = Panes(view).at(part - 1);
            // Checks both directions. For the status table, panes 3 and 4 must have painted while
            // 1, 2 and 5 must still be at 0. The counts were all 0 after the rejected run, so any
            // paint here stems from the accepted one.
            QCOMPARE(counter.count(pane) > 0, parts.contains(part));
        }
    }

    // The pane's own pictures, not the dialogs', decide these two.
    void groupedChannelsShareOneBand()
    {
        // The environment is one shared instance and these settings outlast the test, so each
        // picture test sets all it needs. With labels, lines and grid off on white, the trace
        // colours can be counted without other drawing mixed in.
        CWaveToolEnv* env = CWaveToolEnv::GetInstance();
        env->m_waveBackColor = kBack;
        env->m_showLabel = env->m_showBaseLine = env->m_showTriggerLine = false;
        env->m_showCompLine = env->m_showGrid = false;
        auto record = TraceRecord();
        CWaveShow view;
        view.resize(700, 500);
        view.SetComtradeFile(record.get());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        // Channel A out, then B and C out of their groups and into group 0.
        QuillTest::seam().dialogHandler = [](QDialog* dialog) {
            auto* groups = qobject_cast<CAnaGroupSet*>(dialog);
            // The handler sends real mouse clicks, which need visible, laid-out widgets to hit.
            groups->show();
            ClickRow(groups->m_GrplistBox, 0);
            QTest::mouseClick(groups->m_btnPopOne, Qt::LeftButton);
            // Each channel starts in the group of its own number, so row 0 of groups 1 and 2 is B
            // and then C.
            for (int g : {1, 2}) {
                ChooseGroup(groups->m_GrpComboBox, g);
                ClickRow(groups->m_GrplistBox, 0);
                QTest::mouseClick(groups->m_btnPopOne, Qt::LeftButton);
            }
            // With all three channels popped, rows 1 and 2 are B and C. The second click adds to
            // the selection, so one press of the button moves both.
            ClickRow(groups->m_ChnlistBox, 1);
            ClickRow(groups->m_ChnlistBox, 2);
            QTest::mouseClick(groups->m_btnPutOne, Qt::LeftButton);
            QTest::mouseClick(groups->buttonOk, Qt::LeftButton);
            return groups->result();
        };
        QVERIFY(view.AnaGroupSet());
        // -1 marks a channel that belongs to no group.
        QCOMPARE(record->m_showAttr.m_anaGroup[0], -1);
        QCOMPARE(record->m_showAttr.m_anaGroup[1], 0);
        QCOMPARE(record->m_showAttr.m_anaGroup[2], 0);
        Settle();

        const QImage image = view.AnalogueShow()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // One band, 60 pixels high with its baseline at 30, holds both traces.
        const int yB = ScreenY(*record, 1, 30, 500);
        const int yC = ScreenY(*record, 2, 30, -500);
        // The raw values are constant, so the traces are level and any column within them will do;
        // yB is 15 and yC is 45.
        for (int x : {10, 100}) {
            QCOMPARE(QColor(image.pixel(x, yB)), QColor(0, 200, 0));
            QCOMPARE(QColor(image.pixel(x, yC)), QColor(200, 200, 0));
        }
        const QHash<QRgb, int> band = Colours(image, 0, 59);
        QCOMPARE(band.value(QColor(200, 0, 0).rgb()), 0); // A is not drawn
        // No second band: below the first there is no trace at all.
        const QHash<QRgb, int> below = Colours(image, 60, image.height() - 30);
        // Counts cannot be negative, so a sum of 0 proves that each of the three colours is
        // absent.
        QCOMPARE(below.value(QColor(0, 200, 0).rgb()) + below.value(QColor(200, 200, 0).rgb()) +
                     below.value(QColor(200, 0, 0).rgb()),
                 0);
    }

    void styleFifteenDrawsNoTrace()
    {
        CWaveToolEnv* env = CWaveToolEnv::GetInstance();
        env->m_waveBackColor = kBack;
        env->m_showLabel = env->m_showBaseLine = env->m_showTriggerLine = false;
        env->m_showCompLine = env->m_showGrid = false;
        auto record = TraceRecord();
        CWaveShow view;
        view.resize(700, 500);
        view.SetComtradeFile(record.get());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        // The seventh entry in channel B's row.
        QuillTest::seam().dialogHandler = [](QDialog* dialog) {
            auto* table = qobject_cast<CAnaTableSet*>(dialog);
            // The row is looked up through RowChannel() rather than taken to equal the channel
            // number.
            for (int r = 0; r < table->m_channelList->rowCount(); ++r) {
                if (table->RowChannel(r) == 1)
                    qobject_cast<QComboBox*>(table->m_channelList->cellWidget(r, 2))->setCurrentIndex(6);
            }
            table->accept();
            return table->result();
        };
        QVERIFY(view.AnaTableSet());
        // The stored style is not the index in the box: entry 6 stands for style 15.
        QCOMPARE(record->m_showAttr.m_anaLineStyle[1], 15);
        Settle();

        const QImage image = view.AnalogueShow()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Three bands of 60 pixels fill rows 0 to 179. A and C serve as controls, showing that the
        // missing colour of B is due to its style and not to an empty picture.
        const QHash<QRgb, int> all = Colours(image, 0, 179);
        QVERIFY(all.value(QColor(200, 0, 0).rgb()) > 50);   // A
        QCOMPARE(all.value(QColor(0, 200, 0).rgb()), 0);     // B: no line
        QVERIFY(all.value(QColor(200, 200, 0).rgb()) > 50); // C
    }

    void cancelledGroupingChangesNothing()
    {
        auto record = Fixture::Record({"A", "B", "C"});
        CWaveShow view;
        view.SetComtradeFile(record.get());
        QuillTest::seam().dialogHandler = [](QDialog* dialog) {
            auto* groups = qobject_cast<CAnaGroupSet*>(dialog);
            // Called by name through the meta-object system, which also reaches slots that are not
            // public. The record must keep its groups 0, 1 and 2 because the dialog is then
            // rejected.
            QMetaObject::invokeMethod(groups, "OnPopAll");
            return int(QDialog::Rejected);
        };
        QVERIFY(view.AnaGroupSet());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(record->m_showAttr.m_anaGroup[i], i);
    }

    void gridRenewsTheScrollRanges()
    {
        auto record = Fixture::Record({"A"}, {true}, 1000);
        CWaveShow view;
        view.resize(900, 600);
        view.SetComtradeFile(record.get());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QuillTest::seam().dialogHandler = [](QDialog* dialog) {
            auto* grid = qobject_cast<CGridSet*>(dialog);
            // Typed as text, as a user would enter it; accept() has to turn it into the number 4.0
            // checked below.
            grid->m_EditGridWidth->setText("4");
            grid->accept();
            return grid->result();
        };
        QVERIFY(view.GridSet());
        QCOMPARE(record->m_showAttr.m_sampleWidth, 4.0);
        QScrollBar* bar = view.TimeAxisShow()->ScrollBar();
        // 1000 samples of 4 pixels each.
        QCOMPARE(bar->maximum(), 1000 * 4 - view.TimeAxisShow()->width() + 50);
    }
};

QUILL_TEST_MAIN(TestCWaveShowDialogs)
#include "tst_cwaveshow_dialogs.moc"
