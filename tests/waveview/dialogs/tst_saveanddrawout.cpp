// The Save As file dialog with its format group, and the draw-out dialog.

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include "cdrawoutwavedlg.h"
#include "cwavefiledialog.h"
#include "quilltest.h"

// Each slot builds its own dialog on the stack, so the slots can run in any order. A slot ending
// in _data supplies the rows for the slot of the same name without that ending.
class TestSaveAndDrawOut : public QObject
{
    Q_OBJECT

private slots:
    void formatGroupStartsOnAscii()
    {
        CWaveFileDialog dialog(nullptr, "Save Wave Data...", QString(), "COMTRADE(*.DAT)");
        // The checks on the group box, the layout and the button box need Qt's own widget dialog,
        // because a native one has no child widgets to reach.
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
        // This click goes through the button's hit test, while setChecked() below sets the state
        // directly. Both ways must switch the other button off.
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
        // The cast gives null for any other kind of layout, and QVERIFY then leaves the slot
        // before the pointer is used.
        auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
        QVERIFY(grid);
        const int index = grid->indexOf(dialog.m_formatBox);
        QVERIFY(index >= 0);
        // None of these start values equals an expected one, so a position that was not filled in
        // fails the checks.
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(row, 1);
        QCOMPARE(column, 3);
        QCOMPARE(rowSpan, 1);
        QCOMPARE(columnSpan, 1);
        // ASCII above Binary in the group's own column layout.
        auto* box = qobject_cast<QVBoxLayout*>(dialog.m_formatBox->layout());
        QVERIFY(box);
        // indexOf() gives -1 for a widget the layout does not hold, so this also proves that the
        // button is in the group.
        QCOMPARE(box->indexOf(dialog.m_asciiButton), 0);
        QCOMPARE(box->indexOf(dialog.m_binaryButton), 1);
    }

    void acceptsInSaveMode()
    {
        CWaveFileDialog dialog(nullptr, "Save Wave Data...", QString(), "COMTRADE(*.DAT)");
        QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
        // The dialog's own box offers Save, not Open.
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        // button() returns null for a standard button that the box does not have.
        QVERIFY(buttons->button(QDialogButtonBox::Save));
        QVERIFY(!buttons->button(QDialogButtonBox::Open));
        // The toolkit's question about the one file is replaced by ours
        // about the whole set.
        QVERIFY(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    }

    void replacingAnExistingSetAsks_data()
    {
        QTest::addColumn<QStringList>("existing"); // files in the folder
        QTest::addColumn<QString>("chosen");       // the name typed
        QTest::addColumn<int>("answer");           // to the question, when asked
        QTest::addColumn<QStringList>("named");    // files the question lists
        QTest::addColumn<bool>("accepted");
        // The answer column holds int, and QTest rejects a value of another type, so the
        // enumerators are converted first.
        const int yes = QMessageBox::Yes;
        const int no = QMessageBox::No;
        // No file called rec exists, so no question is expected and the queued No goes unused.
        QTest::newRow("new name") << QStringList{"other.CFG", "other.DAT"} << "rec.DAT" << no
                                  << QStringList{} << true;
        // The expected list has rec.HDR first, although it is written last: the files follow the
        // question's order, not that of their creation.
        QTest::newRow("set exists, No") << QStringList{"rec.CFG", "rec.DAT", "rec.HDR"}
                                        << "rec.DAT" << no
                                        << QStringList{"rec.HDR", "rec.CFG", "rec.DAT"} << false;
        QTest::newRow("set exists, Yes") << QStringList{"rec.CFG", "rec.DAT"} << "rec.DAT" << yes
                                         << QStringList{"rec.CFG", "rec.DAT"} << true;
        // The files are found in spite of the different case, and are listed as they are spelt on
        // disk.
        QTest::newRow("lower case files") << QStringList{"rec.cfg", "rec.dat"} << "rec.DAT" << no
                                          << QStringList{"rec.cfg", "rec.dat"} << false;
        // A bare "rec" stands for the whole set, and one file of it is enough to ask.
        QTest::newRow("name without ending") << QStringList{"rec.CFG"} << "rec" << no
                                             << QStringList{"rec.CFG"} << false;
        // The chosen rec.CFG does not exist here, yet rec.AUX beside it still raises the question.
        QTest::newRow("only the recorder file") << QStringList{"rec.AUX"} << "rec.CFG" << no
                                                << QStringList{"rec.AUX"} << false;
    }

    void replacingAnExistingSetAsks()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, chosen);
        QFETCH(int, answer);
        QFETCH(QStringList, named);
        QFETCH(bool, accepted);
        QuillTest::WorkDir dir;
        for (const QString& name : existing)
            dir.write(name, "x");
        // The seam outlives a single row, so messages and answers left by an earlier row are
        // dropped before this one starts.
        QuillTest::RecordingSeam& seam = QuillTest::seam();
        seam.clear();
        // The question comes up inside accept(), so its answer must be queued beforehand.
        seam.messageAnswers.enqueue(answer);

        CWaveFileDialog dialog(nullptr, "Save Wave Data...", dir.path(), "COMTRADE(*.DAT)");
        // AnyFile lets accept() take a name that does not exist yet, as in the "new name" row.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(dir.filePath(chosen));
        dialog.accept();

        // result() equals Rejected before a dialog finishes as well as after a rejection, so a
        // refused accept() need not have closed it.
        QCOMPARE(dialog.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
        if (named.isEmpty()) {
            QVERIFY(seam.messages.isEmpty());
            return;
        }
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages.first().icon, QMessageBox::Question);
        QCOMPARE(seam.messages.first().title, QStringLiteral("Save Wave Data..."));
        QStringList paths;
        for (const QString& name : named)
            paths << dir.filePath(name);
        // The first marker takes the path without an ending, which is "rec" in each row that asks,
        // and the second takes one file per line. Passing both to one arg() call keeps percent
        // signs in a path from being read as markers.
        QCOMPARE(seam.messages.first().text,
                 QStringLiteral("The record %1 already exists:\n%2\nDo you want to replace it?")
                     .arg(dir.filePath("rec"), paths.join('\n')));
        // The static function must give the same files in the same order as the question. It is
        // called after accept(), so a Yes has not removed the files by then.
        QCOMPARE(CWaveFileDialog::ExistingSetFiles(dir.filePath(chosen)), paths);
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
        // The data row carries the button as int, so it is turned back into the enumerator here.
        QPushButton* push = dialog.buttonBox->button(QDialogButtonBox::StandardButton(button));
        QVERIFY(push);
        QTest::mouseClick(push, Qt::LeftButton);
        // A new dialog already has the result Rejected, so for Cancel it is the closing that
        // proves the click worked. That is why the dialog is shown first.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), result);
        QCOMPARE(dialog.comboBox->count(), 0);
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included after it for the
// slots to be found.
QUILL_TEST_MAIN(TestSaveAndDrawOut)
#include "tst_saveanddrawout.moc"
