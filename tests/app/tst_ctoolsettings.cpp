/*
 * Checks what CToolSettings writes to the user's settings store and what it reads back: recent
 * files, main window state, widget geometry and preferences. The cases mostly write through a
 * temporary object, then read through another one and also by the raw key, so a renamed key fails
 * even if writing and reading still agree. The store is shared by these objects, so init() empties
 * it before a case starts.
 */
#include <QWidget>

#include "ctoolsettings.h"
#include "quilltest.h"

class TstCToolSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QtTest calls this before the first init(), so the names are in place before a
        // CToolSettings is created.
        QCoreApplication::setOrganizationName(
            QStringLiteral("HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD"));
        QCoreApplication::setApplicationName(QStringLiteral("Quillmark"));
    }
    void init() { CToolSettings().clear(); }

    void storeIsTheApplicationsOwn()
    {
        CToolSettings settings;
        QCOMPARE(settings.organizationName(),
                 QStringLiteral("HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD"));
        QCOMPARE(settings.applicationName(), QStringLiteral("Quillmark"));
        QCOMPARE(settings.scope(), QSettings::UserScope);
        QCOMPARE(settings.format(), QSettings::NativeFormat);
        // The test main redirects the user store below XDG_CONFIG_HOME.
        const QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
        // An empty prefix would match whatever path follows, so the next check means something
        // only after this one.
        QVERIFY(!config.isEmpty());
        QVERIFY2(settings.fileName().startsWith(config), qPrintable(settings.fileName()));
    }

    void emptyStoreReadsAsEmpty()
    {
        CToolSettings settings;
        QVERIFY(settings.recentFiles().isEmpty());
        QVERIFY(settings.mainWindowState().isEmpty());
    }

    void recentFilesAreWrittenUnderTheirKey()
    {
        // One absolute and one bare name: both must come back as given, without being turned into
        // full paths.
        const QStringList files{QStringLiteral("/a/one.cfg"), QStringLiteral("two.DAT")};
        CToolSettings().setRecentFiles(files);
        QCOMPARE(CToolSettings().recentFiles(), files);
        QCOMPARE(CToolSettings().value(QStringLiteral("recentFilesList")).toStringList(), files);

        CToolSettings().setRecentFiles(QStringList());
        CToolSettings settings;
        // An empty list is stored as an empty value; the key is not removed.
        QVERIFY(settings.contains(QStringLiteral("recentFilesList")));
        QVERIFY(settings.recentFiles().isEmpty());
    }

    void mainWindowStateIsWrittenUnderItsKey()
    {
        // The length is given because the text starts with a zero byte. The literal has 8 bytes
        // and its closing zero makes 9, so the value tests zeros at both ends.
        const QByteArray state("\x00\x01state\xff", 9);
        CToolSettings().setMainWindowState(state);
        QCOMPARE(CToolSettings().mainWindowState(), state);
        QCOMPARE(CToolSettings().value(QStringLiteral("MainWindowState")).toByteArray(), state);
    }

    void restoreWithoutStoredGeometryUsesTheDefaultRectangle()
    {
        QWidget w;
        // The object name is the key prefix for a widget's geometry, and nothing is stored under
        // "probe" here.
        w.setObjectName(QStringLiteral("probe"));
        CToolSettings().restoreWidgetGeometry(&w, QRect(30, 40, 321, 234));
        QCOMPARE(w.pos(), QPoint(30, 40));
        QCOMPARE(w.size(), QSize(321, 234));
    }

    void restoreWithNullDefaultUsesTheSizeHintAtOrigin()
    {
        QWidget w;
        w.setObjectName(QStringLiteral("probe"));
        w.setMinimumSize(137, 91);
        // Moved away first, so that a position left untouched would not pass as the origin.
        w.move(50, 60);
        CToolSettings().restoreWidgetGeometry(&w, QRect());
        QCOMPARE(w.pos(), QPoint(0, 0));
        // A bare widget without a layout has the invalid hint (-1, -1), so the minimum size
        // decides and the result is 137 by 91.
        QCOMPARE(w.size(), w.sizeHint().expandedTo(w.minimumSize()));
    }

    void savedGeometryComesBack_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("visible") << true;
        QTest::newRow("hidden") << false;
    }
    void savedGeometryComesBack()
    {
        QFETCH(bool, shown);
        {
            // The inner block destroys this widget before the second one is restored, so the
            // geometry can come from the store alone.
            QWidget w;
            w.setObjectName(QStringLiteral("Tool Demo"));
            w.setGeometry(70, 80, 400, 300);
            if (shown)
                w.show();
            CToolSettings().saveWidgetGeometry(&w);
        }
        CToolSettings settings;
        QCOMPARE(settings.value(QStringLiteral("Tool Demo/visible")).toBool(), shown);
        QVERIFY(!settings.value(QStringLiteral("Tool Demo/geometry")).toByteArray().isEmpty());

        QWidget again;
        again.setObjectName(QStringLiteral("Tool Demo"));
        // The default rectangle differs from the saved one, so falling back to it would fail the
        // comparison.
        CToolSettings().restoreWidgetGeometry(&again, QRect(1, 2, 30, 40));
        QCOMPARE(again.geometry(), QRect(70, 80, 400, 300));
    }

    void preferencesDefaultOnEmptyStore()
    {
        const CPreferences prefs = CToolSettings().loadPreferences();
        QCOMPARE(prefs.m_writingSystem, 0);
        QCOMPARE(prefs.m_useFont, false);
        QCOMPARE(prefs.m_font, QFont());
    }

    void preferencesRoundTripThroughTheUiGroup()
    {
        CPreferences prefs;
        prefs.m_font = QFont(QStringLiteral("DejaVu Sans"), 13);
        prefs.m_useFont = true;
        prefs.m_writingSystem = 25;
        CToolSettings().savePreferences(prefs);

        CToolSettings settings;
        QCOMPARE(settings.value(QStringLiteral("UI/useFont")).toBool(), true);
        QCOMPARE(settings.value(QStringLiteral("UI/writingSystem")).toInt(), 25);
        QCOMPARE(settings.value(QStringLiteral("UI/font")).value<QFont>(), prefs.m_font);

        const CPreferences loaded = settings.loadPreferences();
        // Also covers the copy constructor: the values are checked on the copy, not on the loaded
        // object.
        const CPreferences copy(loaded);
        QCOMPARE(copy.m_font, prefs.m_font);
        QCOMPARE(copy.m_useFont, true);
        QCOMPARE(copy.m_writingSystem, 25);
    }
};

QUILL_TEST_MAIN(TstCToolSettings)
#include "tst_ctoolsettings.moc"
