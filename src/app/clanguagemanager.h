#ifndef CLANGUAGEMANAGER_H
#define CLANGUAGEMANAGER_H

#include <QList>
#include <QString>

class QTranslator;

// Loads and unloads the translation files of the current language. The
// files are named in a language list beside the executable; the compiled-in
// Chinese translation, once given, is installed for every language but
// English, after the list's files so that it is consulted first.
class CLanguageManager
{
public:
    static CLanguageManager* Instance();

    // Unloads the current translators and loads those of the given language.
    void SetLanguage(int language);
    // Loads and installs every translation file the list names; listPath is
    // relative to the base directory (the application directory).
    void LoadTranslators(const QString& listPath);
    // Uninstalls and deletes every translator it installed.
    void RemoveTranslators();

    // The compiled-in translation (for example ":/images/comtrade.qm");
    // installed at once when the current language is not English.
    void SetBuiltinTranslation(const QString& path);
    bool BuiltinTranslationInstalled() const;

    // The toolkit's own texts (message box buttons, standard dialogs) in the
    // language: "qtbase_zh_CN" from the toolkit's translations folder for
    // every language but English. Installed before the program's
    // translations, so that those come first. A missing file leaves the
    // toolkit's texts in English; nothing else changes.
    static QString ToolkitTranslationName(int language);
    // The folder it is looked up in; the toolkit's own unless set (empty
    // restores that).
    void SetToolkitTranslationsDirectory(const QString& dir);
    QString ToolkitTranslationsDirectory() const;
    bool ToolkitTranslationInstalled() const { return m_toolkit != nullptr; }

    // The folder the language lists are looked up under; the application
    // directory unless set (empty restores that).
    void SetBaseDirectory(const QString& dir);
    QString BaseDirectory() const;

    // The translators of the list, in installation order.
    QList<QTranslator*> Translators() const;

private:
    CLanguageManager();
    void UpdateBuiltinTranslation(int language);
    void UpdateToolkitTranslation(int language);

    QList<QTranslator*> m_translators;
    QString m_builtinPath;
    QTranslator* m_builtin;
    bool m_builtinInstalled;
    QString m_baseDir;
    QTranslator* m_toolkit = nullptr;
    QString m_toolkitDir;
};

#endif // CLANGUAGEMANAGER_H
