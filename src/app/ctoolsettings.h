#ifndef CTOOLSETTINGS_H
#define CTOOLSETTINGS_H

#include <QByteArray>
#include <QFont>
#include <QRect>
#include <QSettings>
#include <QStringList>

class QWidget;

// Font preferences of the tool windows; kept in the settings group "UI".
class CPreferences
{
public:
    CPreferences();
    CPreferences(const CPreferences& other);
    CPreferences& operator=(const CPreferences& other);
    virtual ~CPreferences();

    QFont m_font;
    qint32 m_writingSystem;
    bool m_useFont;
};

// The one access path to the platform settings store. Construct one where a
// value is read or written and let it go at once: every instance addresses
// the store of the application's organisation and application names.
class CToolSettings : public QSettings
{
public:
    CToolSettings();
    ~CToolSettings() override;

    // Restores w's geometry from the group named after its object name, or
    // places it in defaultRect (w's size hint at (0, 0) when that is null)
    // when nothing is stored yet.
    void restoreWidgetGeometry(QWidget* w, QRect defaultRect);
    // Stores w's visibility and geometry in the group named after its object name.
    void saveWidgetGeometry(QWidget* w);

    QStringList recentFiles() const;
    void setRecentFiles(const QStringList& files);

    QByteArray mainWindowState() const;
    void setMainWindowState(const QByteArray& state);

    // The language the user chose from the menus (a language code of
    // enumLanguage), kept for the next start; fallback when none is kept
    // or the kept value is no language the tool offers.
    int language(int fallback) const;
    void setLanguage(int language);

    CPreferences loadPreferences() const;
    void savePreferences(const CPreferences& prefs);
};

#endif // CTOOLSETTINGS_H
