/*
 * Drives a settings dialog through its own widgets and checks what it reads from and writes to the
 * shared display environment. Each test begins with a new work folder and a rebuilt environment.
 * Where starting values matter they are put into the singleton first and the dialog is constructed
 * afterwards, because the controls are checked against them without any further call. Simulated
 * clicks then change the controls, and the environment is read again once the dialog has closed.
 * OK may change the environment in memory but no file; Cancel and Escape may change nothing.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTranslator>

#include "cwaveenvset.h"
#include "cwavetoolenv.h"
#include "formtexts.h"
#include "quilltest.h"

namespace {

// Translates every text into "<context>|<text>", so a test sees which
// context a text was translated in.
class ContextTranslator : public QTranslator
{
public:
    // The disambiguation and the plural number are ignored, so a text looks the same however it
    // was requested. "Time Setting" asked for in CWaveEnvSet becomes "CWaveEnvSet|Time Setting".
    QString translate(const char* context, const char* sourceText, const char* = nullptr,
                      int = -1) const override
    {
        return QString::fromUtf8(context) + QLatin1Char('|') + QString::fromUtf8(sourceText);
    }
    // The base class reports itself empty while no translation file is loaded, and none is loaded
    // here. Qt asks this on installation to decide whether the language has changed.
    bool isEmpty() const override { return false; }
};

// A copy of six environment settings, so that a whole starting or expected state fits in one
// column of a data row.
struct Flags
{
    bool baseLine;
    bool triggerLine;
    bool extensive;
    bool baseCompute;
    int dateOption;
    int language;
};

// The values are listed by position, so their order must stay that of the fields in Flags. Four
// neighbouring fields are bool, and the compiler would accept two of them swapped.
Flags flagsOf(const CWaveToolEnv* env)
{
    return {env->m_showBaseLine, env->m_showTriggerLine, env->m_extensive, env->m_baseCompute,
            env->m_dateOption,   env->m_language};
}

// Writes straight into the environment and tells no dialog, so call it before the dialog under
// test is constructed.
void setFlags(CWaveToolEnv* env, const Flags& f)
{
    env->m_showBaseLine = f.baseLine;
    env->m_showTriggerLine = f.triggerLine;
    env->m_extensive = f.extensive;
    env->m_baseCompute = f.baseCompute;
    env->m_dateOption = f.dateOption;
    env->m_language = f.language;
}

} // namespace

// Needed before Flags can be a test data column; the macro has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Flags)

// The environment settings dialog: its form and texts, what it shows and
// what OK and Cancel leave in the display environment.
class TstCWaveEnvSet : public QObject
{
    Q_OBJECT

private:
    // Owned by the test object and valid between init() and cleanup() only.
    QuillTest::WorkDir* m_dir = nullptr;

    // Clicks near the left end, where check and radio buttons have their
    // indicator whatever width the layout gives them.
    static void click(QAbstractButton* button)
    {
        // The point lies 8 pixels in, or at the middle of a button narrower than 16: a width of 10
        // gives x = 5, still inside.
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier,
                          QPoint(qMin(8, button->width() / 2), button->height() / 2));
    }

private slots:
    // Runs before every data row, not just once a function, so a row does not inherit the settings
    // another row stored in the singleton.
    void init()
    {
        m_dir = new QuillTest::WorkDir;
        QuillTest::rebuildEnvironment();
    }

    // Qt Test calls this after a failed row as well, so the folder is released even when a check
    // returned early.
    void cleanup()
    {
        delete m_dir;
        m_dir = nullptr;
    }

    // Texts and flags are checked on the hidden dialog. Positions come last, because the layout
    // has placed the widgets only after show().
    void formAndTexts()
    {
        CWaveEnvSet dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("cwaveenvbase"));
        QCOMPARE(dialog.size(), QSize(406, 205));
        QVERIFY(dialog.isSizeGripEnabled());
        QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!dialog.parentWidget());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Quillmark Configuration..."));
        QCOMPARE(dialog.m_GroupLine->title(), QStringLiteral("Line Display Settings"));
        QCOMPARE(dialog.m_showBaseLine->text(), QStringLiteral("Show Base Line (B)"));
        QCOMPARE(dialog.m_showZeroLine->text(), QStringLiteral("Show 0-ms Line"));
        QCOMPARE(dialog.m_GroupAnalysis->title(), QStringLiteral("Analysis Options"));
        QCOMPARE(dialog.m_ExtendWave->text(), QStringLiteral("Unfold Low Frequency Sampling"));
        QCOMPARE(dialog.m_BaseComp->text(), QStringLiteral("Calculate Basic Data"));
        QCOMPARE(dialog.m_GroupDate->title(), QStringLiteral("Time Setting"));
        QCOMPARE(dialog.m_DateSetMDY->text(), QStringLiteral("M/D/Y"));
        QCOMPARE(dialog.m_DateSetDMY->text(), QStringLiteral("D/M/Y"));
        QCOMPARE(dialog.buttonOk->text(), QStringLiteral("&OK"));
        QCOMPARE(dialog.buttonCancel->text(), QStringLiteral("&Cancel"));
        // Qt gives a button an Alt shortcut when its text holds an ampersand. The shortcuts must
        // therefore be cleared after the texts are set, each time they are set.
        QVERIFY(dialog.buttonOk->shortcut().isEmpty());
        QVERIFY(dialog.buttonCancel->shortcut().isEmpty());
        QVERIFY(dialog.buttonOk->isDefault());
        QVERIFY(dialog.buttonOk->autoDefault());
        QVERIFY(dialog.buttonCancel->autoDefault());
        // The two date buttons sit in one group box and exclude each other.
        QCOMPARE(dialog.m_DateSetMDY->parentWidget(), static_cast<QWidget*>(dialog.m_GroupDate));
        QCOMPARE(dialog.m_DateSetDMY->parentWidget(), static_cast<QWidget*>(dialog.m_GroupDate));
        // From here on the dialog has to be visible: the clicks need placed buttons, and the
        // comparisons below need real geometry.
        dialog.show();
        click(dialog.m_DateSetDMY);
        QVERIFY(!dialog.m_DateSetMDY->isChecked());
        click(dialog.m_DateSetMDY);
        QVERIFY(!dialog.m_DateSetDMY->isChecked());
        // Side by side the line and analysis groups, below them the date group.
        QVERIFY(dialog.m_GroupLine->geometry().right() < dialog.m_GroupAnalysis->geometry().left());
        QVERIFY(dialog.m_GroupLine->geometry().bottom() < dialog.m_GroupDate->geometry().top());
        QVERIFY(dialog.m_GroupDate->geometry().bottom() < dialog.buttonOk->geometry().top());
        QVERIFY(dialog.buttonOk->geometry().right() < dialog.buttonCancel->geometry().left());
    }

    // The records' text encoding: automatic first and chosen by default,
    // then the toolkit's encodings; OK keeps the one chosen (by the
    // toolkit's name for it), Cancel nothing.
    void recordEncodingOption()
    {
        // The three blocks run as a chain. Each opens a new dialog on the encoding the block
        // before left in the environment, so their order cannot be changed.
        CWaveToolEnv* env = CWaveToolEnv::GetInstance();
        {
            CWaveEnvSet dialog;
            QCOMPARE(dialog.m_GroupEncoding->title(), QCoreApplication::translate("CWaveEnvSet", "Record Files"));
            QCOMPARE(dialog.m_EncodingLabel->text(), QCoreApplication::translate("CWaveEnvSet", "Text encoding:"));
            QCOMPARE(dialog.m_RecordEncoding->itemText(0), QCoreApplication::translate("CWaveEnvSet", "Automatic"));
            QCOMPARE(dialog.m_RecordEncoding->currentIndex(), 0);
            // findText() gives -1 for a missing text and 0 is the automatic entry, so only an
            // index above 0 proves a separate encoding entry.
            QVERIFY(dialog.m_RecordEncoding->findText(QStringLiteral("windows-1251")) > 0);
            QVERIFY(dialog.m_RecordEncoding->findText(QStringLiteral("GBK")) > 0);
            dialog.show();
            dialog.m_RecordEncoding->setCurrentIndex(dialog.m_RecordEncoding->findText(QStringLiteral("windows-1251")));
            click(dialog.buttonOk);
            QCOMPARE(env->m_recordEncoding, QStringLiteral("windows-1251"));
        }
        {
            // An alias shows as the toolkit's name; Cancel keeps it.
            env->m_recordEncoding = QStringLiteral("cp1251");
            CWaveEnvSet dialog;
            QCOMPARE(dialog.m_RecordEncoding->currentText(), QStringLiteral("windows-1251"));
            dialog.show();
            dialog.m_RecordEncoding->setCurrentIndex(0);
            click(dialog.buttonCancel);
            QCOMPARE(env->m_recordEncoding, QStringLiteral("cp1251"));
        }
        {
            // Automatic again.
            CWaveEnvSet dialog;
            // The environment still holds "cp1251" here, so the empty name found afterwards can
            // only have been stored by OK.
            dialog.show();
            dialog.m_RecordEncoding->setCurrentIndex(0);
            click(dialog.buttonOk);
            QCOMPARE(env->m_recordEncoding, QString());
        }
    }

    void textsComeFromTheDialogsContext()
    {
        ContextTranslator translator;
        QCoreApplication::installTranslator(&translator);
        CWaveEnvSet dialog;
        // Construction alone has to fetch the texts through the translator. It is removed before
        // the checks, and no event loop runs in between that could deliver a language change to
        // the dialog.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("CWaveEnvSet|Quillmark Configuration..."));
        QCOMPARE(dialog.m_showZeroLine->text(), QStringLiteral("CWaveEnvSet|Show 0-ms Line"));
        QCOMPARE(dialog.m_GroupDate->title(), QStringLiteral("CWaveEnvSet|Time Setting"));
        QCOMPARE(dialog.buttonCancel->text(), QStringLiteral("CWaveEnvSet|&Cancel"));
    }

    // Order 0 alone selects M/D/Y; 1, 3 and -1 all show D/M/Y, so values outside 0 and 1 still
    // leave exactly one button checked.
    void opensWithTheEnvironment_data()
    {
        QTest::addColumn<Flags>("flags");
        QTest::addColumn<bool>("mdy");
        QTest::newRow("all off, date order 0") << Flags{false, false, false, false, 0, 0} << true;
        QTest::newRow("all on, date order 3") << Flags{true, true, true, true, 3, 1} << false;
        QTest::newRow("mixed, date order 1") << Flags{true, false, true, false, 1, 0} << false;
        QTest::newRow("mixed, date order -1") << Flags{false, true, false, true, -1, 0} << false;
    }

    // The mixed rows give neighbouring boxes opposite states, which exposes a box wired to the
    // wrong setting.
    void opensWithTheEnvironment()
    {
        QFETCH(Flags, flags);
        QFETCH(bool, mdy);
        setFlags(CWaveToolEnv::GetInstance(), flags);
        CWaveEnvSet dialog;
        QCOMPARE(dialog.m_showBaseLine->isChecked(), flags.baseLine);
        QCOMPARE(dialog.m_showZeroLine->isChecked(), flags.triggerLine);
        QCOMPARE(dialog.m_ExtendWave->isChecked(), flags.extensive);
        QCOMPARE(dialog.m_BaseComp->isChecked(), flags.baseCompute);
        QCOMPARE(dialog.m_DateSetMDY->isChecked(), mdy);
        QCOMPARE(dialog.m_DateSetDMY->isChecked(), !mdy);
    }

    // Each row holds the state before, whether the user changes every control, and the state
    // expected after OK.
    void okStoresTheControls_data()
    {
        QTest::addColumn<Flags>("flags");
        QTest::addColumn<bool>("changeAll");
        QTest::addColumn<Flags>("stored");
        // Unchanged: the flags stay, a negative language becomes English (0).
        QTest::newRow("unchanged, language -1")
            << Flags{true, false, true, false, 0, -1} << false << Flags{true, false, true, false, 0, 0};
        QTest::newRow("unchanged, Chinese stays")
            << Flags{false, true, false, true, 1, 1} << false << Flags{false, true, false, true, 1, 1};
        // Date order 3 shows D/M/Y, which stores 1.
        QTest::newRow("unchanged, date order 3")
            << Flags{false, false, false, false, 3, 0} << false
            << Flags{false, false, false, false, 1, 0};
        // All four boxes flip and M/D/Y gives way to D/M/Y, so true, false, true, false, 0 is
        // stored as false, true, false, true, 1.
        QTest::newRow("every control changed")
            << Flags{true, false, true, false, 0, 0} << true << Flags{false, true, false, true, 1, 0};
        // Order 1 opens as D/M/Y, so the click goes to M/D/Y and stores 0. The language has no
        // control in this dialog, yet -5 still becomes 0 on OK.
        QTest::newRow("every control changed back")
            << Flags{false, true, false, true, 1, -5} << true << Flags{true, false, true, false, 0, 0};
    }

    void okStoresTheControls()
    {
        QFETCH(Flags, flags);
        QFETCH(bool, changeAll);
        QFETCH(Flags, stored);
        CWaveToolEnv* env = CWaveToolEnv::GetInstance();
        setFlags(env, flags);
        CWaveEnvSet dialog;
        dialog.show();
        if (changeAll) {
            for (QAbstractButton* box : {static_cast<QAbstractButton*>(dialog.m_showBaseLine),
                                         static_cast<QAbstractButton*>(dialog.m_showZeroLine),
                                         static_cast<QAbstractButton*>(dialog.m_ExtendWave),
                                         static_cast<QAbstractButton*>(dialog.m_BaseComp)})
                click(box);
            // Clicking a radio button that is already checked changes nothing, so the other one is
            // chosen.
            click(dialog.m_DateSetMDY->isChecked() ? dialog.m_DateSetDMY : dialog.m_DateSetMDY);
        }
        click(dialog.buttonOk);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        // Compared field by field, so that a failure names the setting that went wrong.
        const Flags now = flagsOf(env);
        QCOMPARE(now.baseLine, stored.baseLine);
        QCOMPARE(now.triggerLine, stored.triggerLine);
        QCOMPARE(now.extensive, stored.extensive);
        QCOMPARE(now.baseCompute, stored.baseCompute);
        QCOMPARE(now.dateOption, stored.dateOption);
        QCOMPARE(now.language, stored.language);
    }

    // Both ways out must reject the dialog; Escape reaches it as a key press, not through the
    // button.
    void cancelLeavesTheEnvironment_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Escape") << true;
    }

    void cancelLeavesTheEnvironment()
    {
        QFETCH(bool, byEscape);
        CWaveToolEnv* env = CWaveToolEnv::GetInstance();
        // Language -1 is a deliberate choice: OK would turn it into 0, so a Cancel that stored
        // anything would show here even without a changed control.
        const Flags flags{true, false, true, false, 0, -1};
        setFlags(env, flags);
        CWaveEnvSet dialog;
        dialog.show();
        click(dialog.m_showBaseLine);
        click(dialog.m_showZeroLine);
        click(dialog.m_ExtendWave);
        click(dialog.m_BaseComp);
        click(dialog.m_DateSetDMY);
        if (byEscape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            click(dialog.buttonCancel);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        const Flags now = flagsOf(env);
        QCOMPARE(now.baseLine, flags.baseLine);
        QCOMPARE(now.triggerLine, flags.triggerLine);
        QCOMPARE(now.extensive, flags.extensive);
        QCOMPARE(now.baseCompute, flags.baseCompute);
        QCOMPARE(now.dateOption, flags.dateOption);
        QCOMPARE(now.language, flags.language);
    }

    void okWritesNoFile()
    {
        // The two files use different line ends, and the checks below compare raw bytes, so even a
        // rewrite that only normalised them would be noticed.
        const QByteArray toolEnv = "[WaveToolEnv]\r\nShowBaseLine=1\r\nDateOption=0\r\nLanguage=-1\r\n";
        const QByteArray envSet = "[WaveEnvSet]\nZoomX=2\n";
        const QString toolPath = m_dir->write(QStringLiteral("wavetoolenv.ini"), toolEnv);
        const QString setPath = m_dir->write(QStringLiteral("WaveEnvSet.ini"), envSet);
        // init() built the environment while the folder had no such files, so it is built again
        // now that they exist.
        QuillTest::rebuildEnvironment();
        // Time and file list are taken after the rebuild and before the dialog, so that only the
        // dialog can account for a difference.
        const QDateTime toolTime = QFileInfo(toolPath).lastModified();
        const QStringList files = QDir(m_dir->path()).entryList(QDir::Files);

        CWaveEnvSet dialog;
        dialog.show();
        click(dialog.m_showZeroLine);
        click(dialog.m_DateSetDMY);
        click(dialog.buttonOk);
        // Proves that OK did its work in memory; otherwise unchanged files would say nothing.
        QCOMPARE(CWaveToolEnv::GetInstance()->m_dateOption, 1);

        // A file that cannot be opened yields a text unlike both contents, so it fails the
        // comparison instead of passing for an empty file.
        const auto bytes = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
        };
        QCOMPARE(bytes(toolPath), toolEnv);
        QCOMPARE(bytes(setPath), envSet);
        // The time stamp also catches a file rewritten with the same bytes.
        QCOMPARE(QFileInfo(toolPath).lastModified(), toolTime);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), files);
    }

    // Each form shows the whole text of every button, label and group
    // title, in English and in Chinese.
    void everyFormShowsItsWholeTexts_data()
    {
        using Make = QuillTest::FormMaker;
        QTest::addColumn<Make>("make");
        // The row carries a function that builds the form, not a form, so the check itself decides
        // when it is constructed and under which language.
        QTest::newRow("CWaveEnvSet") << Make([] { return new CWaveEnvSet; });
    }

    void everyFormShowsItsWholeTexts()
    {
        QFETCH(QuillTest::FormMaker, make);
        QuillTest::VerifyWholeTexts(make);
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it.
QUILL_TEST_MAIN(TstCWaveEnvSet)
#include "tst_cwaveenvset.moc"
