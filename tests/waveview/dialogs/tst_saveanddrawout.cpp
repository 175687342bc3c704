// The Save As file dialog with its format group, and the draw-out dialog.

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "cdrawoutwavedlg.h"
#include "cwavefiledialog.h"
#include "quilltest.h"

class TestSaveAndDrawOut : public QObject
{
    Q_OBJECT

private slots:
    void formatGroupStartsOnAscii()
    {
        CWaveFileDialog dialog(nullptr, "Save Wave Data...", QString(), "COMTRADE(*.DAT)");
        QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(dialog.windowTitle(), QString("Save Wave Data..."));
        QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(dialog.m_formatBox->title(), QString("Select Fromat:"));
        QCOMPARE(dialog.m_asciiButton->text(), QString("ASCII"));
        QCOMPARE(dialog.m_binaryButton->text(), QString("Binary"));
        QVERIFY(dialog.m_asciiButton->isChecked());
        QVERIFY(!dialog.m_binaryButton->isChecked());
        QCOMPARE(dialog.nameFilters(), QStringList{"COMTRADE(*.DAT)"});
    }

    void formatButtonsExcludeEachOther()
    {
        CWaveFileDialog dialog(nullptr, "Save", QString(), "COMTRADE(*.DAT)");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(dialog.m_binaryButton, Qt::LeftButton, {},
                          dialog.m_binaryButton->rect().center());
        QVERIFY(dialog.m_binaryButton->isChecked());
        QVERIFY(!dialog.m_asciiButton->isChecked());
        dialog.m_asciiButton->setChecked(true);
        QVERIFY(!dialog.m_binaryButton->isChecked());
        dialog.reject();
    }

    void formatGroupSitsInRowOneColumnThree()
    {
        CWaveFileDialog dialog(nullptr, "Save", QString(), "COMTRADE(*.DAT)");
        auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
        QVERIFY(grid);
        const int index = grid->indexOf(dialog.m_formatBox);
        QVERIFY(index >= 0);
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(row, 1);
        QCOMPARE(column, 3);
        QCOMPARE(rowSpan, 1);
        QCOMPARE(columnSpan, 1);
        // ASCII above Binary in the group's own column layout.
        auto* box = qobject_cast<QVBoxLayout*>(dialog.m_formatBox->layout());
        QVERIFY(box);
        QCOMPARE(box->indexOf(dialog.m_asciiButton), 0);
        QCOMPARE(box->indexOf(dialog.m_binaryButton), 1);
    }

    void drawOutDialogLooks()
    {
        CDrawOutWaveDlg dialog;
        QCOMPARE(dialog.windowTitle(), QString("Wave Config Tool..."));
        QCOMPARE(dialog.objectName(), QString("cdrawoutwavebase"));
        QCOMPARE(dialog.label->text(), QString("select component"));
        QCOMPARE(dialog.comboBox->count(), 0);
        QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    }

    void drawOutButtonsClose_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << int(QDialogButtonBox::Ok) << int(QDialog::Accepted);
        QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << int(QDialog::Rejected);
    }

    void drawOutButtonsClose()
    {
        QFETCH(int, button);
        QFETCH(int, result);
        CDrawOutWaveDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QPushButton* push = dialog.buttonBox->button(QDialogButtonBox::StandardButton(button));
        QVERIFY(push);
        QTest::mouseClick(push, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), result);
        QCOMPARE(dialog.comboBox->count(), 0);
    }
};

QUILL_TEST_MAIN(TestSaveAndDrawOut)
#include "tst_saveanddrawout.moc"
