/*
 * Brings the application up in two stages and takes it down again. The constructor prepares
 * resources, names, number format and language; InitMmiStd then installs the workbench, which the
 * main-window accessors depend on and without which they return null or do nothing. A Close event
 * is put to the workbench before the windows close, and closeAll finally deletes it.
 */
#include "ctoolapp.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMainWindow>
#include <clocale>

#include "clanguagemanager.h"
#include "quillicons.h"
#include "ctoolwindow.h"
#include "ctoolworkbench.h"
#include "cwavetoolenv.h"

void RegisterQuillResources()
{
    Q_INIT_RESOURCE(fileicons);
    Q_INIT_RESOURCE(editicons);
    Q_INIT_RESOURCE(viewicons);
    Q_INIT_RESOURCE(computeicons);
    Q_INIT_RESOURCE(images);
    Q_INIT_RESOURCE(linestyles);
}

CToolApp::CToolApp(int& argc, char** argv)
    : QApplication(argc, argv), m_workbench(nullptr), m_language(LANGUAGE_ENGLISH)
{
    RegisterQuillResources();

    // QApplication has already taken the options it recognises out of argc and argv, so argv[1] is
    // the first argument left over.
    if (argc >= 2)
        m_startFile = QString::fromLocal8Bit(argv[1]);

    // Both names must be set before a CToolSettings is constructed, because they select the store
    // it opens.
    setOrganizationName(tr("HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD"));
    setApplicationName(tr("Tarvo-3100 Quillmark"));
    m_toolName = QStringLiteral("Tarvo-3100 Quillmark");
    m_version = QStringLiteral("Verion 1.0");
    m_buildDate = QStringLiteral("Dec 15 2018,15:20:00");

    // Numbers are read and written with '.' whatever the user's locale;
    // the character type stays as the platform set it, so channel names in
    // any script survive.
    std::setlocale(LC_NUMERIC, "C");

    // The forced switch matters when the environment also says English: m_language already holds
    // that value, and without true the call would return before reaching the language manager.
    SwitchLanguage(enumLanguage(CWaveToolEnv::GetInstance()->m_language), true);
    setWindowIcon(QIcon(QLatin1String(QuillIcons::Waveev)));
}

CToolApp::~CToolApp()
{
    // Runs while the QApplication base is still alive, which the workbench's widgets need for
    // their destruction.
    closeAll();
}

CSetup* CToolApp::workbench() const
{
    return m_workbench;
}

QMainWindow* CToolApp::mainWindow() const
{
    return m_workbench ? m_workbench->mainWindow() : nullptr;
}

void CToolApp::setMainWindow(QMainWindow* window)
{
    if (m_workbench)
        m_workbench->setMainWindow(window);
}

QString CToolApp::toolName() const
{
    return m_toolName;
}

QString CToolApp::version() const
{
    return m_version;
}

QString CToolApp::buildDate() const
{
    return m_buildDate;
}

QString CToolApp::startFile() const
{
    return m_startFile;
}

enumLanguage CToolApp::language() const
{
    return m_language;
}

bool CToolApp::event(QEvent* event)
{
    if (event->type() == QEvent::Close) {
        if (!m_workbench)
            return QApplication::event(event);
        const bool agreed = m_workbench->queryClose();
        event->setAccepted(agreed);
        if (agreed) {
            // The main window closes without asking the workbench again.
            if (auto* toolWindow = qobject_cast<CToolWindow*>(mainWindow()))
                toolWindow->setQuitOnClose(false);
            // The toolkit's own handling of Close no longer closes the
            // windows; do it here.
            closeAllWindows();
        }
        return true;
    }
    if (event->type() == QEvent::FileOpen)
        return true;
    return QApplication::event(event);
}

void CToolApp::SetToolInfo(QString tn, QString ver, QString date)
{
    m_toolName = tn;
    m_version = ver;
    m_buildDate = date;
}

bool CToolApp::InitMmiStd(CSetup* wb)
{
    // The member is set before init(), so code running during start-up can already reach the
    // workbench through the application.
    m_workbench = wb ? wb : new CSetup();
    m_workbench->init();
    m_workbench->showMainWindow();
    emit initialized();
    if (!m_startFile.isEmpty())
        m_workbench->OpenRecentFile(m_startFile);
    return true;
}

void CToolApp::closeAll()
{
    if (!m_workbench)
        return;
    CSetup* workbench = m_workbench;
    // Cleared before the delete, so calls back into the application during destruction find no
    // workbench. A second closeAll, such as the destructor's, does nothing.
    m_workbench = nullptr;
    delete workbench;
}

void CToolApp::SwitchLanguage(enumLanguage lgu, bool binit)
{
    if (!binit && lgu == m_language)
        return;
    m_language = lgu;
    // The manager goes first, so that the workbench fetches its captions in the new language.
    CLanguageManager::Instance()->SetLanguage(lgu);
    if (m_workbench)
        m_workbench->languageChange();
}

void CToolApp::SwitchLanguage(enumLanguage lgu)
{
    SwitchLanguage(lgu, false);
}
