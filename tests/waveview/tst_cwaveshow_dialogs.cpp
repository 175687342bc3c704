// The wave view's launchers of the grouping, table and grid dialogs.

#include <QLineEdit>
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
#include "quilltest.h"
#include "waveviewfixture.h"

using Fixture::PaintCounter;
using Launcher = bool (CWaveShow::*)();

Q_DECLARE_METATYPE(Launcher)

namespace {

QList<QWidget*> Panes(const CWaveShow& view)
{
    // Index k - 1 is the pane of part code k (1..5).
    return {view.AnaAxisShow(), view.AnalogueShow(), view.DgtNameShow(), view.DigitalShow(),
            view.TimeAxisShow()};
}

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QTest::qWait(20);
}

} // namespace

class TestCWaveShowDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init() { QuillTest::seam().clear(); }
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
        QCOMPARE((unbound.*launch)(), false);
        QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());

        auto record = Fixture::Record({"A", "B"}, {true, true});
        CWaveShow view;
        view.resize(900, 600);
        view.SetComtradeFile(record.get());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        Settle();
        PaintCounter counter;
        for (QWidget* pane : Panes(view))
            counter.watch(pane);

        // A rejected dialog repaints nothing; the dialog is gone afterwards.
        QPointer<QDialog> seen;
        QWidget* parent = nullptr;
        QuillTest::seam().dialogHandler = [&seen, &parent](QDialog* dialog) {
            seen = dialog;
            parent = dialog->parentWidget();
            return int(QDialog::Rejected);
        };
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
            QCOMPARE(counter.count(pane) > 0, parts.contains(part));
        }
    }

    void cancelledGroupingChangesNothing()
    {
        auto record = Fixture::Record({"A", "B", "C"});
        CWaveShow view;
        view.SetComtradeFile(record.get());
        QuillTest::seam().dialogHandler = [](QDialog* dialog) {
            auto* groups = qobject_cast<CAnaGroupSet*>(dialog);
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
