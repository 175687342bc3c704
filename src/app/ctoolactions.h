#ifndef CTOOLACTIONS_H
#define CTOOLACTIONS_H

#include <QObject>
#include <QString>

class CSetup;
class QAction;
class QActionGroup;

// The standard actions of a workbench: the recent-file list with its clear
// command, Exit, the window-arrangement commands and the per-window list,
// the language actions, an empty style group and About. The recent-file
// list has no copy here: every refresh, add and clear goes to the store.
class CToolActions : public QObject
{
    Q_OBJECT
public:
    // Number of recent-file entries shown.
    static constexpr int kMaxRecentFiles = 10;

    explicit CToolActions(CSetup* workbench);
    ~CToolActions() override;

    CSetup* workbench() const;
    QActionGroup* recentFileActions() const;
    QActionGroup* styleActions() const;
    QActionGroup* windowActions() const;
    QActionGroup* windowListActions() const;
    QActionGroup* languageActions() const;
    QActionGroup* helpActions() const;
    QAction* exitAction() const;
    QAction* aboutAction() const;
    QAction* clearRecentAction() const;

    void setWindowListSeparatorVisible(bool visible);
    // Shows the first stored paths whose files exist; drops the others.
    void updateRecentFileActions();
    // Puts path at the head of the stored list (at most ten entries).
    void addRecentFile(const QString& path);

    static QAction* newSeparator(QObject* parent);
    static QActionGroup* newActionGroup(QObject* parent, bool exclusive);

    // Text and icon of a language action by its language code.
    static QString languageText(int language);
    static QString languageIcon(int language);

public slots:
    virtual void languageChange();

protected slots:
    void openRecentFile();
    void clearRecentFiles();
    void OnChangeStyle(QAction* action);
    void OnChangeLanguage(QAction* action);
    void showHelp(QString help);
    void showAbout();
    void shutdown();

protected:
    QActionGroup* createHelpActions();

private:
    CSetup* m_workbench;
    QActionGroup* m_recentFileGroup;
    QActionGroup* m_styleGroup;
    QActionGroup* m_windowGroup;
    QActionGroup* m_windowListGroup;
    QActionGroup* m_helpGroup;
    QActionGroup* m_languageGroup;
    QAction* m_exitAction;
    QAction* m_clearRecentAction;
    QAction* m_nextAction;
    QAction* m_prevAction;
    QAction* m_tileAction;
    QAction* m_cascadeAction;
    QAction* m_closeAction;
    QAction* m_closeAllAction;
    QAction* m_windowListSeparator;
    QAction* m_aboutAction;
};

#endif // CTOOLACTIONS_H
