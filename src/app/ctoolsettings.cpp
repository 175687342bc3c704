/*
 * Reads and writes the program's persistent values through QSettings, with one getter and setter
 * pair for each kind of value. Each pair must agree on its key, and a widget's object name serves
 * as its group, so renaming a key or a widget leaves the earlier value unread. QSettings writes
 * changes out by the time the object is destroyed.
 */
#include "ctoolsettings.h"

#include <QWidget>

#include "enumlanguage.h"

namespace {
const char kRecentFiles[] = "recentFilesList";
const char kMainWindowState[] = "MainWindowState";
const char kLanguage[] = "language";
}

CPreferences::CPreferences() : m_font(), m_writingSystem(0), m_useFont(false) {}

CPreferences::CPreferences(const CPreferences& other)
    : m_font(other.m_font), m_writingSystem(other.m_writingSystem), m_useFont(other.m_useFont)
{
}

CPreferences& CPreferences::operator=(const CPreferences& other) = default;

CPreferences::~CPreferences() = default;

// QSettings(organisation, application) in the native format and user scope.
CToolSettings::CToolSettings()
    : QSettings(QCoreApplication::organizationName(), QCoreApplication::applicationName())
{
}

CToolSettings::~CToolSettings() = default;

void CToolSettings::restoreWidgetGeometry(QWidget* w, QRect defaultRect)
{
    Q_ASSERT_X(w && !w->objectName().isEmpty(), "ctoolsettings",
               "w && !w->objectName().isEmpty()");
    // Without an object name there is no group to look in, so the widget is left as it is.
    if (!w || w->objectName().isEmpty())
        return;
    if (defaultRect.isNull())
        defaultRect = QRect(QPoint(0, 0), w->sizeHint());
    // Spells out the path that saveWidgetGeometry builds with beginGroup: a widget named "Viewer"
    // uses "Viewer/geometry" in both.
    const QByteArray geometry = value(w->objectName() + QStringLiteral("/geometry")).toByteArray();
    if (geometry.isEmpty()) {
        w->move(defaultRect.topLeft());
        w->resize(defaultRect.size());
        return;
    }
    w->restoreGeometry(geometry);
}

void CToolSettings::saveWidgetGeometry(QWidget* w)
{
    Q_ASSERT_X(w && !w->objectName().isEmpty(), "ctoolsettings",
               "w && !w->objectName().isEmpty()");
    if (!w || w->objectName().isEmpty())
        return;
    beginGroup(w->objectName());
    setValue(QStringLiteral("visible"), w->isVisible());
    setValue(QStringLiteral("geometry"), w->saveGeometry());
    // Ends the prefix; otherwise later keys used on this object would land inside the widget's
    // group.
    endGroup();
}

QStringList CToolSettings::recentFiles() const
{
    return value(QLatin1String(kRecentFiles)).toStringList();
}

void CToolSettings::setRecentFiles(const QStringList& files)
{
    setValue(QLatin1String(kRecentFiles), files);
}

QByteArray CToolSettings::mainWindowState() const
{
    return value(QLatin1String(kMainWindowState)).toByteArray();
}

void CToolSettings::setMainWindowState(const QByteArray& state)
{
    setValue(QLatin1String(kMainWindowState), state);
}

int CToolSettings::language(int fallback) const
{
    bool ok = false;
    const int stored = value(QLatin1String(kLanguage)).toInt(&ok);
    // A missing value fails the conversion, and a stored Russian code fails the comparison; both
    // give the fallback.
    if (!ok || (stored != LANGUAGE_ENGLISH && stored != LANGUAGE_CHINESE))
        return fallback;
    return stored;
}

void CToolSettings::setLanguage(int language)
{
    setValue(QLatin1String(kLanguage), language);
}

CPreferences CToolSettings::loadPreferences() const
{
    // Each read has its own default, so a partly filled "UI" group still yields usable
    // preferences: writing system 0, a default QFont and useFont false.
    CPreferences prefs;
    prefs.m_writingSystem = value(QStringLiteral("UI/writingSystem"), 0).toInt();
    prefs.m_font = value(QStringLiteral("UI/font"), QFont()).value<QFont>();
    prefs.m_useFont = value(QStringLiteral("UI/useFont"), false).toBool();
    return prefs;
}

void CToolSettings::savePreferences(const CPreferences& prefs)
{
    beginGroup(QStringLiteral("UI"));
    setValue(QStringLiteral("font"), prefs.m_font);
    setValue(QStringLiteral("useFont"), prefs.m_useFont);
    setValue(QStringLiteral("writingSystem"), prefs.m_writingSystem);
    endGroup();
}
