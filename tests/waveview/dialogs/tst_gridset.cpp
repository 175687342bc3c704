// The grid dialog: shown values, typed values with their silent limits.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "../waveviewfixture.h"
#include "cgridset.h"
#include "quilltest.h"
#include "widgetcolors.h"

// Runs CGridSet on a record and reads the outcome from the record's m_showAttr, where OK stores
// the numbers. Values pass through the dialog as text, so these tests cover rounding on display as
// well as limits on OK.
class TestGridSet : public QObject
{
    Q_OBJECT

private slots:
    // The palette helpers the colour settings rely on.
    void paletteAccessors();
    // Typed numbers are held to 2..20 for the width, 2..1000 for the grid height and 5..500 for
    // the state height, and OK still accepts: 1.5 becomes 2 and 4.99 becomes 5.
    void typed_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("dgt");
        QTest::addColumn<double>("wantWidth");
        QTest::addColumn<double>("wantGrid");
        QTest::addColumn<double>("wantDgt");

        QTest::newRow("below the limits") << "1.5" << "2" << "4.99" << 2.0 << 2.0 << 5.0;
        QTest::newRow("at the limits") << "2" << "2" << "5" << 2.0 << 2.0 << 5.0;
        // Text that does not convert ends at the lower limit. The comma is not read as a decimal
        // point, so the width is 2, not 2.5.
        QTest::newRow("comma does not convert") << "2,5" << "30" << "20" << 2.0 << 30.0 << 20.0;
        QTest::newRow("empty") << "" << "" << "" << 2.0 << 2.0 << 5.0;
        QTest::newRow("letters and negatives") << "abc" << "-7" << "x" << 2.0 << 2.0 << 5.0;
        QTest::newRow("fractions pass") << "2.5" << "500" << "33.25" << 2.5 << 500.0 << 33.25;
        QTest::newRow("blanks around") << " 3.5 " << "\t40 " << " 6" << 3.5 << 40.0 << 6.0;
        QTest::newRow("upper limits") << "1e6" << "1e6" << "1e6" << 20.0 << 1000.0 << 500.0;
        QTest::newRow("just inside the upper limits") << "20" << "1000" << "500" << 20.0 << 1000.0
                                                      << 500.0;
        // The infinities are cut to the nearer limit, 1000 or 5. A nan fails every ordering
        // comparison and must still end at 2, so take care when rewriting the limit checks.
        QTest::newRow("not a number") << "nan" << "inf" << "-inf" << 2.0 << 1000.0 << 5.0;
    }

    void typed()
    {
        QFETCH(QString, width);
        QFETCH(QString, grid);
        QFETCH(QString, dgt);
        QFETCH(double, wantWidth);
        QFETCH(double, wantGrid);
        QFETCH(double, wantDgt);

        // The dialog gets a bare pointer, so the record is declared first and outlives it.
        auto record = Fixture::Record({"A"});
        const double zoom = record->m_showAttr.m_zoomX;
        CGridSet dialog(record.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (auto [edit, text] : {std::make_pair(dialog.m_EditGridWidth, width),
                                  std::make_pair(dialog.m_EditGridHeight, grid),
                                  std::make_pair(dialog.m_EditDgtHeight, dgt)}) {
            // The edits come filled with the record's values and are emptied first. Keys, unlike
            // setText(), also pass through a validator if the edit has one.
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, text);
        }
        QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(record->m_showAttr.m_sampleWidth, wantWidth);
        QCOMPARE(record->m_showAttr.m_gridHeight, wantGrid);
        QCOMPARE(record->m_showAttr.m_dgtHeight, wantDgt);
        QCOMPARE(record->m_showAttr.m_zoomX, zoom);
    }

    // Numbers are shown with six significant digits: 20.1234567 becomes 20.1235, while 1e6 and
    // 0.00001 switch to exponents. The first two exceed the limits for typed values yet appear as
    // stored, so display does not limit them.
    void shownValues()
    {
        auto record = Fixture::Record({"A"});
        record->m_showAttr.m_sampleWidth = 20.1234567;
        record->m_showAttr.m_gridHeight = 1e6;
        record->m_showAttr.m_dgtHeight = 0.00001;
        CGridSet dialog(record.get());
        QCOMPARE(dialog.m_EditGridWidth->text(), QStringLiteral("20.1235"));
        QCOMPARE(dialog.m_EditGridHeight->text(), QStringLiteral("1e+06"));
        QCOMPARE(dialog.m_EditDgtHeight->text(), QStringLiteral("1e-05"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Grid Settings"));
        QCOMPARE(dialog.groupBox5->title(), QStringLiteral("Grid Parameters"));
        QCOMPARE(dialog.m_Label1->text(), QStringLiteral("Sampling Interval"));
        QCOMPARE(dialog.m_Label2->text(), QStringLiteral("Grid Height"));
        QCOMPARE(dialog.m_Label3->text(), QStringLiteral("State Channel Height"));
        QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);

    }

    // OK stores what the edits show, not the values they were filled from, so 20.1234567 comes
    // back as 20.1235 although nothing was typed.
    void okWithoutEditsReturnsTheShownValues()
    {
        auto record = Fixture::Record({"A"});
        record->m_showAttr.m_sampleWidth = 2.5;
        record->m_showAttr.m_gridHeight = 20.1234567;
        record->m_showAttr.m_dgtHeight = 33;
        CGridSet dialog(record.get());
        dialog.show();
        QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        QCOMPARE(record->m_showAttr.m_sampleWidth, 2.5);
        QCOMPARE(record->m_showAttr.m_gridHeight, 20.1235);
        QCOMPARE(record->m_showAttr.m_dgtHeight, 33.0);
    }

    // After Cancel the width is still 2, not the 7 in the edit, and Help must not close the
    // dialog. Without a record the dialog opens with 2 as the width, but OK leaves it open.
    void cancelAndNoRecord()
    {
        auto record = Fixture::Record({"A"});
        {
            CGridSet dialog(record.get());
            dialog.show();
            dialog.m_EditGridWidth->setText("7");
            QTest::mouseClick(dialog.buttonHelp, Qt::LeftButton);
            QVERIFY(dialog.isVisible());
            QTest::mouseClick(dialog.buttonCancel, Qt::LeftButton);
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
        QCOMPARE(record->m_showAttr.m_sampleWidth, 2.0);

        CGridSet dialog(nullptr);
        dialog.show();
        QCOMPARE(dialog.m_EditGridWidth->text(), QStringLiteral("2"));
        QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        QVERIFY(dialog.isVisible());
    }
};

// A colour must reach the inactive and disabled palette groups too, or the label would change its
// look when its window loses focus or it is disabled.
void TestGridSet::paletteAccessors()
{
    QLabel label;
    SetBackgroundColor(&label, QColor(1, 2, 3));
    SetForegroundColor(&label, QColor(4, 5, 6));
    QCOMPARE(GetBackgroundColor(&label), QColor(1, 2, 3));
    QCOMPARE(GetForegroundColor(&label), QColor(4, 5, 6));
    QCOMPARE(label.palette().color(QPalette::Inactive, label.backgroundRole()), QColor(1, 2, 3));
    QCOMPARE(label.palette().color(QPalette::Disabled, label.foregroundRole()), QColor(4, 5, 6));
}

QUILL_TEST_MAIN(TestGridSet)
#include "tst_gridset.moc"
