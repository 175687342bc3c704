#include <QtTest>
#include <QElapsedTimer>

#include "cloadprogressdialog.h"
#include "czoomsetdlg.h"
#include "quilltest.h"

// The timezone dialog, filled by InitControls and driven by keys and clicks.
class TestZoomSetDlg : public QObject
{
    Q_OBJECT
private slots:
    void texts();
    void initControlsShowsTheValues();
    void okWithoutChangesReturnsTheValues();
    void laterBaselineIsExchanged();
    void millisecondsDecideEqualSeconds();
    void typedMilliseconds_data();
    void typedMilliseconds();
    void cancelKeepsTheInitialValues();
    // Not the timezone dialog, but its neighbour among the small modal
    // dialogs over the main window: the progress of a slow open.
    void loadProgressDialog();
};

void TestZoomSetDlg::texts()
{
    czoomsetdlg dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("CZoomsetBase"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Timezone Settings"));
    QCOMPARE(dialog.m_textLabel1->text(), QStringLiteral("Baseline Time"));
    QCOMPARE(dialog.m_textLabel2->text(), QStringLiteral("Current Line Time"));
    QCOMPARE(dialog.m_textLabel3->text(), QStringLiteral("Millisecond"));
    QCOMPARE(dialog.m_textLabel4->text(), QStringLiteral("Millisecond"));
    QCOMPARE(dialog.buttonOk->text(), QStringLiteral("&OK"));
    QCOMPARE(dialog.buttonCancel->text(), QStringLiteral("&Cancel"));
    QVERIFY(dialog.buttonOk->isDefault());
    QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(dialog.isSizeGripEnabled());
    QCOMPARE(dialog.font().pointSize(), 10);
}

void TestZoomSetDlg::initControlsShowsTheValues()
{
    czoomsetdlg dialog;
    dialog.InitControls(QDate(2020, 3, 1), QTime(23, 59, 59), 450, QDate(2020, 3, 2),
                        QTime(0, 0, 0), 100);
    QCOMPARE(dialog.m_txtText1->text(), QStringLiteral("450"));
    QCOMPARE(dialog.m_txtText2->text(), QStringLiteral("100"));
    // The editors show seconds.
    QCOMPARE(dialog.m_dateTimeEdit1->text(), QStringLiteral("2020-03-01 23:59:59"));
    QCOMPARE(dialog.m_dateTimeEdit2->text(), QStringLiteral("2020-03-02 00:00:00"));
    QCOMPARE(dialog.m_baseMs, 450);
    QCOMPARE(dialog.m_curDate, QDate(2020, 3, 2));
}

void TestZoomSetDlg::okWithoutChangesReturnsTheValues()
{
    czoomsetdlg dialog;
    dialog.InitControls(QDate(2020, 3, 1), QTime(23, 59, 59), 450, QDate(2020, 3, 2),
                        QTime(0, 0, 0), 100);
    QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.m_baseDate, QDate(2020, 3, 1));
    QCOMPARE(dialog.m_baseTime, QTime(23, 59, 59));
    QCOMPARE(dialog.m_baseMs, 450);
    QCOMPARE(dialog.m_curDate, QDate(2020, 3, 2));
    QCOMPARE(dialog.m_curTime, QTime(0, 0, 0));
    QCOMPARE(dialog.m_curMs, 100);
}

void TestZoomSetDlg::laterBaselineIsExchanged()
{
    czoomsetdlg dialog;
    dialog.InitControls(QDate(2021, 5, 4), QTime(10, 0, 0), 250, QDate(2021, 5, 4),
                        QTime(10, 0, 0), 750);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Step the baseline's hour up: one hour after the current line.
    dialog.m_dateTimeEdit1->setFocus();
    dialog.m_dateTimeEdit1->setCurrentSection(QDateTimeEdit::HourSection);
    QTest::keyClick(dialog.m_dateTimeEdit1, Qt::Key_Up);
    QCOMPARE(dialog.m_dateTimeEdit1->time(), QTime(11, 0, 0));
    QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.m_baseTime, QTime(10, 0, 0));
    QCOMPARE(dialog.m_curTime, QTime(11, 0, 0));
    // The whole instants were exchanged, milliseconds with them.
    QCOMPARE(dialog.m_baseMs, 750);
    QCOMPARE(dialog.m_curMs, 250);
    QCOMPARE(dialog.m_baseDate, QDate(2021, 5, 4));
}

void TestZoomSetDlg::millisecondsDecideEqualSeconds()
{
    czoomsetdlg dialog;
    dialog.InitControls(QDate(2021, 5, 4), QTime(10, 0, 0), 800, QDate(2021, 5, 4),
                        QTime(10, 0, 0), 200);
    QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
    QCOMPARE(dialog.m_baseMs, 200);
    QCOMPARE(dialog.m_curMs, 800);

    // 10:00:01.0 is later than 10:00:00.999: already in order.
    czoomsetdlg ordered;
    ordered.InitControls(QDate(2021, 5, 4), QTime(10, 0, 0), 999, QDate(2021, 5, 4),
                         QTime(10, 0, 1), 0);
    QTest::mouseClick(ordered.buttonOk, Qt::LeftButton);
    QCOMPARE(ordered.m_baseTime, QTime(10, 0, 0));
    QCOMPARE(ordered.m_baseMs, 999);
    QCOMPARE(ordered.m_curMs, 0);
}

void TestZoomSetDlg::typedMilliseconds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");
    QTest::newRow("number") << QStringLiteral("321") << 321;
    QTest::newRow("letters") << QStringLiteral("abc") << 0;
    QTest::newRow("nothing") << QString() << 0;
    QTest::newRow("mixed") << QStringLiteral("12x") << 0;
}

void TestZoomSetDlg::typedMilliseconds()
{
    QFETCH(QString, typed);
    QFETCH(int, expected);
    czoomsetdlg dialog;
    dialog.InitControls(QDate(2021, 5, 4), QTime(9, 0, 0), 5, QDate(2021, 5, 4),
                        QTime(10, 0, 0), 6);
    dialog.m_txtText1->clear();
    QTest::keyClicks(dialog.m_txtText1, typed);
    QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
    QCOMPARE(dialog.m_baseMs, expected);
    QCOMPARE(dialog.m_curMs, 6);
}

void TestZoomSetDlg::cancelKeepsTheInitialValues()
{
    czoomsetdlg dialog;
    dialog.InitControls(QDate(2021, 5, 4), QTime(12, 0, 0), 5, QDate(2021, 5, 4),
                        QTime(10, 0, 0), 6);
    dialog.m_txtText1->setText(QStringLiteral("999"));
    QTest::mouseClick(dialog.buttonCancel, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.m_baseTime, QTime(12, 0, 0));
    QCOMPARE(dialog.m_baseMs, 5);
    QCOMPARE(dialog.m_curTime, QTime(10, 0, 0));
}

void TestZoomSetDlg::loadProgressDialog()
{
    QWidget window;
    // Started before the dialog's own clock, so it never shows less time.
    QElapsedTimer clock;
    clock.start();
    CLoadProgressDialog dialog(&window, QStringLiteral("Open Wave File"));
    CLoadProgress& progress = dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Open Wave File"));
    QCOMPARE(dialog.windowModality(), Qt::WindowModal);
    QCOMPARE(dialog.minimumDuration(), 500);
    QCOMPARE(dialog.labelText(), QStringLiteral("Reading the configuration..."));

    // The bar runs through the phases in order: the configuration to 50,
    // the samples by their share of the file to 900, the channels to 1000.
    QCOMPARE(CLoadProgressDialog::BarValue(CLoadProgress::Reading, 1, 1), 50);
    QCOMPARE(CLoadProgressDialog::BarValue(CLoadProgress::Parsing, 50, 100), 50 + 425);
    QCOMPARE(CLoadProgressDialog::BarValue(CLoadProgress::Parsing, 100, 100), 900);
    QCOMPARE(CLoadProgressDialog::BarValue(CLoadProgress::Preparing, 1, 1), 1000);
    // The phasors of "Calculate Basic Data" run the bar again, by channels:
    // 24 of 96 channels are a quarter.
    QCOMPARE(CLoadProgressDialog::BarValue(CLoadProgress::Phasors, 24, 96), 250);
    QCOMPARE(CLoadProgressDialog::BarValue(CLoadProgress::Phasors, 96, 96), 1000);
    QCOMPARE(CLoadProgressDialog::PhaseText(CLoadProgress::Phasors),
             QStringLiteral("Calculating the basic data..."));

    // A quick open shows nothing. The toolkit's dialog makes no estimate of
    // the time left in its first 50 ms, so a step within them never shows it
    // (a slower machine may take longer to get here, and the dialog may then
    // rightly show).
    QVERIFY(progress.Step(CLoadProgress::Parsing, 10, 100));
    const bool quick = clock.elapsed() < 50;
    QCOMPARE(dialog.value(), 50 + 85);
    QCOMPARE(dialog.labelText(), QStringLiteral("Reading the samples..."));
    if (quick)
        QVERIFY(!dialog.isVisible());
    // One that takes longer than half a second shows the dialog.
    QTRY_VERIFY_WITH_TIMEOUT(progress.Step(CLoadProgress::Parsing, 20, 100) && dialog.isVisible(), 10000);
    // Cancel stops the open, and it stays stopped.
    dialog.cancel();
    QVERIFY(!progress.Step(CLoadProgress::Parsing, 30, 100));
    QVERIFY(progress.Cancelled());
    QVERIFY(!progress.Step(CLoadProgress::Preparing, 0, 1));
}

QUILL_TEST_MAIN(TestZoomSetDlg)
#include "tst_zoomsetdlg.moc"
