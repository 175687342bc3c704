#include "clanguagemanager.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include "cwavetoolenv.h"
#include "enumlanguage.h"

namespace {
// A list line is read in pieces of at most this many bytes.
const int kLineBuffer = 512;
}

CLanguageManager::CLanguageManager() : m_builtin(nullptr), m_builtinInstalled(false) {}

CLanguageManager* CLanguageManager::Instance()
{
    // Lives until the process ends, like the translators it installed.
    static CLanguageManager* instance = new CLanguageManager();
    return instance;
}

void CLanguageManager::SetLanguage(int language)
{
    RemoveTranslators();
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    if (language != env->m_language) {
        env->m_language = language;
        env->SaveToolEnv();
    }
    // The toolkit's texts first: translators installed later are asked
    // first, and the program's own texts take precedence.
    UpdateToolkitTranslation(language);
    LoadTranslators(language == LANGUAGE_ENGLISH ? QStringLiteral("/eng/language.list")
                                                 : QStringLiteral("/chs/language.list"));
    UpdateBuiltinTranslation(language);
}

QString CLanguageManager::ToolkitTranslationName(int language)
{
    // Every language but English shows the Chinese texts (the language
    // lists do the same).
    return language == LANGUAGE_ENGLISH ? QString() : QStringLiteral("qtbase_zh_CN");
}

void CLanguageManager::SetToolkitTranslationsDirectory(const QString& dir)
{
    m_toolkitDir = dir;
}

QString CLanguageManager::ToolkitTranslationsDirectory() const
{
    return m_toolkitDir.isEmpty() ? QLibraryInfo::location(QLibraryInfo::TranslationsPath)
                                  : m_toolkitDir;
}

void CLanguageManager::UpdateToolkitTranslation(int language)
{
    if (m_toolkit) {
        QCoreApplication::removeTranslator(m_toolkit);
        delete m_toolkit;
        m_toolkit = nullptr;
    }
    const QString name = ToolkitTranslationName(language);
    if (name.isEmpty())
        return;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(name, ToolkitTranslationsDirectory())) {
        // Not on this machine (the package with the toolkit's translations
        // is not installed): its texts stay English.
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    m_toolkit = translator;
}

void CLanguageManager::LoadTranslators(const QString& listPath)
{
    QString dir = BaseDirectory();
    if (dir.isEmpty())
        return;
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    QFile list(dir + listPath);
    if (!list.exists() || !list.open(QIODevice::ReadOnly))
        return;
    const QString folder = QFileInfo(list).absolutePath();
    auto* app = QCoreApplication::instance();

    char buffer[kLineBuffer];
    for (;;) {
        const qint64 read = list.readLine(buffer, sizeof buffer);
        if (read <= 0)
            break;
        const QString name = QString::fromUtf8(buffer, int(read)).simplified();
        if (name.startsWith(QLatin1Char('#')))
            continue;
        auto* translator = new QTranslator(app);
        if (translator->load(name, folder)) {
            QCoreApplication::installTranslator(translator);
            m_translators.append(translator);
        } else {
            delete translator;
        }
    }
}

void CLanguageManager::RemoveTranslators()
{
    for (QTranslator* translator : qAsConst(m_translators)) {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    m_translators.clear();
}

void CLanguageManager::SetBuiltinTranslation(const QString& path)
{
    if (m_builtin) {
        QCoreApplication::removeTranslator(m_builtin);
        delete m_builtin;
        m_builtin = nullptr;
        m_builtinInstalled = false;
    }
    m_builtinPath = path;
    if (path.isEmpty())
        return;
    m_builtin = new QTranslator(QCoreApplication::instance());
    // A translation that does not load stays an empty translator.
    m_builtin->load(path);
    UpdateBuiltinTranslation(CWaveToolEnv::GetInstance()->m_language);
}

bool CLanguageManager::BuiltinTranslationInstalled() const
{
    return m_builtinInstalled;
}

void CLanguageManager::UpdateBuiltinTranslation(int language)
{
    if (!m_builtin)
        return;
    // Installed last so that it takes precedence over the list's files;
    // reinstalling moves it to the front again after a list reload.
    QCoreApplication::removeTranslator(m_builtin);
    m_builtinInstalled = false;
    if (language != LANGUAGE_ENGLISH) {
        QCoreApplication::installTranslator(m_builtin);
        m_builtinInstalled = true;
    }
}

void CLanguageManager::SetBaseDirectory(const QString& dir)
{
    m_baseDir = dir;
}

QString CLanguageManager::BaseDirectory() const
{
    return m_baseDir.isEmpty() ? QCoreApplication::applicationDirPath() : m_baseDir;
}

QList<QTranslator*> CLanguageManager::Translators() const
{
    return m_translators;
}
