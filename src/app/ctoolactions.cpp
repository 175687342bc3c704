/*
 * Builds the menu commands of a CSetup workbench once, in the constructor, and connects them
 * either straight to the workbench or to slots here. The fixed commands are created without
 * captions; languageChange fills these in and can run again after a language switch. Recent files
 * use ten permanent actions that updateRecentFileActions refills from CToolSettings, so a change
 * to the stored list has to be followed by that call. Exit travels as a Close event to the
 * application, whose answer decides whether the program quits.
 */
#include "ctoolactions.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QStyleFactory>

#include "ctoolapp.h"
#include "ctoolsettings.h"
#include "ctoolworkbench.h"
#include "cuiseam.h"
#include "quillicons.h"

CToolActions::CToolActions(CSetup* workbench)
    : QObject(workbench), m_workbench(workbench)
{
    Q_ASSERT_X(m_workbench != nullptr, "ctoolactions", "m_workbench != 0");

    // The ten file entries must be the first actions in this group, because
    // updateRecentFileActions addresses them by position 0 to 9. The separator and the clear
    // command are therefore added after the loop.
    m_recentFileGroup = newActionGroup(this, false);
    for (int i = 0; i < kMaxRecentFiles; ++i) {
        auto* action = new QAction(this);
        action->setVisible(false);
        // The entries share one slot, which tells them apart through sender().
        connect(action, &QAction::triggered, this, &CToolActions::openRecentFile);
        m_recentFileGroup->addAction(action);
    }
    updateRecentFileActions();
    m_recentFileGroup->addAction(newSeparator(this));
    m_clearRecentAction = new QAction(this);
    connect(m_clearRecentAction, &QAction::triggered, this, &CToolActions::clearRecentFiles);
    m_recentFileGroup->addAction(m_clearRecentAction);

    m_exitAction = new QAction(QIcon(QLatin1String(QuillIcons::FileExit)), QString(), this);
    m_exitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // On macOS the role places the action in the application menu, whatever its translated caption
    // says.
    m_exitAction->setMenuRole(QAction::QuitRole);
    connect(m_exitAction, &QAction::triggered, this, &CToolActions::shutdown);

    m_styleGroup = newActionGroup(this, true);
    m_languageGroup = newActionGroup(this, false);
    // One connection on the group serves the language actions. The slot reads the language code
    // from the action's data, so an added action needs its data set.
    connect(m_languageGroup, &QActionGroup::triggered, this, &CToolActions::OnChangeLanguage);
    // Russian has a text and an icon below but gets no action here, and CToolSettings::language
    // likewise accepts just English and Chinese.
    for (int language : {int(LANGUAGE_CHINESE), int(LANGUAGE_ENGLISH)}) {
        auto* action = new QAction(QIcon(languageIcon(language)), QString(), this);
        action->setData(language);
        m_languageGroup->addAction(action);
    }

    m_windowGroup = newActionGroup(this, false);
    m_tileAction = new QAction(QIcon(QLatin1String(QuillIcons::WinNormal)), QString(), this);
    m_cascadeAction = new QAction(QIcon(QLatin1String(QuillIcons::FileLayer)), QString(), this);
    m_nextAction = new QAction(this);
    m_prevAction = new QAction(this);
    m_closeAction = new QAction(this);
    m_closeAllAction = new QAction(this);
    m_windowListSeparator = newSeparator(this);
    // Q_ASSERT_X disappears from release builds, so a null workbench is tested again; the window
    // commands then exist but do nothing.
    if (m_workbench) {
        connect(m_tileAction, &QAction::triggered, m_workbench, &CSetup::OnWindowTile);
        connect(m_cascadeAction, &QAction::triggered, m_workbench, &CSetup::OnWindowCascade);
        connect(m_nextAction, &QAction::triggered, m_workbench, &CSetup::OnWindowNext);
        connect(m_prevAction, &QAction::triggered, m_workbench, &CSetup::OnWindowPrev);
        connect(m_closeAction, &QAction::triggered, m_workbench, &CSetup::OnWindowClose);
        connect(m_closeAllAction, &QAction::triggered, m_workbench, &CSetup::OnWindowCloseAll);
    }
    // The group returns its actions in this order, so the list also fixes the menu sequence. The
    // last separator divides the commands from the per-window list and stays hidden until
    // setWindowListSeparatorVisible(true).
    for (QAction* action : {m_tileAction, m_cascadeAction, newSeparator(this), m_nextAction,
                            m_prevAction, newSeparator(this), m_closeAction, m_closeAllAction,
                            m_windowListSeparator})
        m_windowGroup->addAction(action);
    m_windowListSeparator->setVisible(false);

    m_windowListGroup = newActionGroup(this, false);
    // Has to come before createHelpActions, which assigns this member itself; afterwards it would
    // wipe the pointer that aboutAction returns.
    m_aboutAction = nullptr;
    m_helpGroup = createHelpActions();
}

CToolActions::~CToolActions() = default;

CSetup* CToolActions::workbench() const { return m_workbench; }
QActionGroup* CToolActions::recentFileActions() const { return m_recentFileGroup; }
QActionGroup* CToolActions::styleActions() const { return m_styleGroup; }
QActionGroup* CToolActions::windowActions() const { return m_windowGroup; }
QActionGroup* CToolActions::windowListActions() const { return m_windowListGroup; }
QActionGroup* CToolActions::languageActions() const { return m_languageGroup; }
QActionGroup* CToolActions::helpActions() const { return m_helpGroup; }
QAction* CToolActions::exitAction() const { return m_exitAction; }
QAction* CToolActions::aboutAction() const { return m_aboutAction; }
QAction* CToolActions::clearRecentAction() const { return m_clearRecentAction; }

void CToolActions::setWindowListSeparatorVisible(bool visible)
{
    m_windowListSeparator->setVisible(visible);
}

void CToolActions::updateRecentFileActions()
{
    CToolSettings settings;
    QStringList files = settings.recentFiles();
    const int readCount = files.size();
    const QList<QAction*> actions = m_recentFileGroup->actions();

    int n = qMin(files.size(), int(kMaxRecentFiles));
    int i = 0;
    // Removing a missing file moves its successor to the same index, so i stays put and n is
    // worked out again. With a, b, c stored and b gone, a takes entry 0, b is removed and n falls
    // from 3 to 2, c takes entry 1, and entries 2 to 9 are hidden. If more than ten paths are
    // stored, a later one moves up into the gap.
    while (i < n) {
        if (!QFileInfo::exists(files.at(i))) {
            files.removeAt(i);
            n = qMin(files.size(), int(kMaxRecentFiles));
            continue;
        }
        QAction* action = actions.at(i);
        action->setText(QFileInfo(files.at(i)).fileName());
        // The icon text carries the full path, which openRecentFile reads back; the visible text
        // is the bare file name.
        action->setIconText(files.at(i));
        action->setVisible(true);
        ++i;
    }
    for (int j = n; j < kMaxRecentFiles; ++j)
        actions.at(j)->setVisible(false);
    // The store is written only if the loop dropped a path, so an ordinary refresh just reads.
    if (files.size() < readCount)
        settings.setRecentFiles(files);
}

void CToolActions::addRecentFile(const QString& path)
{
    {
        CToolSettings settings;
        QStringList files = settings.recentFiles();
        // Removing the path first moves a known file to the front instead of listing it twice:
        // adding c to a, b, c gives c, a, b. Paths are compared as plain strings, so another
        // spelling of the same file counts as a new entry.
        files.removeAll(path);
        files.prepend(path);
        while (files.size() > kMaxRecentFiles)
            files.removeLast();
        settings.setRecentFiles(files);
    }
    // Runs after the block above has closed its settings object, since the refresh opens its own
    // and reads the list just stored.
    updateRecentFileActions();
}

QAction* CToolActions::newSeparator(QObject* parent)
{
    auto* separator = new QAction(parent);
    separator->setSeparator(true);
    return separator;
}

QActionGroup* CToolActions::newActionGroup(QObject* parent, bool exclusive)
{
    auto* group = new QActionGroup(parent);
    group->setExclusive(exclusive);
    return group;
}

// An unknown code gives an empty string, which languageChange takes as a sign to leave the caption
// alone.
QString CToolActions::languageText(int language)
{
    switch (language) {
    case LANGUAGE_ENGLISH:
        return tr("English");
    case LANGUAGE_CHINESE:
        return tr("Chinese");
    case LANGUAGE_RUSSIAN:
        return tr("Russia");
    default:
        return QString();
    }
}

QString CToolActions::languageIcon(int language)
{
    switch (language) {
    case LANGUAGE_ENGLISH:
        return QLatin1String(QuillIcons::LangEng);
    case LANGUAGE_CHINESE:
        return QLatin1String(QuillIcons::LangChn);
    case LANGUAGE_RUSSIAN:
        return QLatin1String(QuillIcons::LangRu);
    default:
        return QString();
    }
}

QActionGroup* CToolActions::createHelpActions()
{
    QActionGroup* group = newActionGroup(this, false);
    m_aboutAction = new QAction(QIcon(QLatin1String(QuillIcons::HelpAbout)), QString(), this);
    // The key, not the caption, identifies the action in languageChange, because the caption
    // varies with the language.
    m_aboutAction->setData(QStringLiteral("about"));
    connect(m_aboutAction, &QAction::triggered, this, &CToolActions::showAbout);
    group->addAction(m_aboutAction);
    return group;
}

// tr() looks a text up at the moment of the call, so existing actions keep their old captions
// until this runs. CToolApp::SwitchLanguage sets the new language before it notifies the
// workbench.
void CToolActions::languageChange()
{
    m_clearRecentAction->setText(tr("Clear Recent History"));
    m_exitAction->setText(tr("Exit"));
    m_nextAction->setText(tr("Next"));
    m_prevAction->setText(tr("Prev"));
    m_tileAction->setText(tr("Flat"));
    m_cascadeAction->setText(tr("Overlap"));
    m_closeAction->setText(tr("Close"));
    m_closeAllAction->setText(tr("Close All"));

    const QList<QAction*> languages = m_languageGroup->actions();
    for (QAction* action : languages) {
        bool ok = false;
        const int value = action->data().toInt(&ok);
        const QString text = ok ? languageText(value) : QString();
        if (!text.isEmpty())
            action->setText(text);
    }
    const QList<QAction*> help = m_helpGroup->actions();
    for (QAction* action : help) {
        const QString key = action->data().toString();
        if (key == QLatin1String("help"))
            action->setText(tr("Help"));
        else if (key == QLatin1String("about"))
            action->setText(tr("About"));
    }
}

void CToolActions::openRecentFile()
{
    auto* action = qobject_cast<QAction*>(sender());
    // sender() is null when the slot is called directly rather than by a signal, and then there is
    // no path to open.
    if (!action || !m_workbench)
        return;
    // A failed open triggers a refresh, which drops the entry if its file has vanished; a file
    // that still exists stays listed.
    if (!m_workbench->OpenRecentFile(action->iconText()))
        updateRecentFileActions();
}

void CToolActions::clearRecentFiles()
{
    CToolSettings().setRecentFiles(QStringList());
    updateRecentFileActions();
}

void CToolActions::OnChangeStyle(QAction* action)
{
    const QVariant data = action ? action->data() : QVariant();
    const QString name = data.type() == QVariant::String ? data.toString() : QString();
    if (name == QLatin1String("Wood") || name == QLatin1String("Iron"))
        return;
    // The factory returns null for a style name it doesn't know, and the current style then
    // remains.
    if (QStyle* style = QStyleFactory::create(name))
        QApplication::setStyle(style);
}

void CToolActions::OnChangeLanguage(QAction* action)
{
    if (!action)
        return;
    bool ok = false;
    const int value = action->data().toInt(&ok);
    // Without a numeric code toInt yields 0, so ok is what keeps such an action from being taken
    // for language 0.
    if (!ok)
        return;
    // With binit false, choosing the language already in use returns at once and causes no
    // retranslation.
    if (auto* app = qobject_cast<CToolApp*>(QCoreApplication::instance()))
        app->SwitchLanguage(enumLanguage(value), false);
    // The environment file is only read: the choice outlasts the run in the
    // settings store.
    CToolSettings().setLanguage(value);
    if (value == LANGUAGE_CHINESE) {
        const QList<QAction*> languages = m_languageGroup->actions();
        for (QAction* a : languages) {
            bool valid = false;
            const int code = a->data().toInt(&valid);
            if (valid && !languageIcon(code).isEmpty())
                a->setIcon(QIcon(languageIcon(code)));
        }
    }
}

void CToolActions::showHelp(QString) {}

void CToolActions::showAbout()
{
    ShowMessage(nullptr, QMessageBox::Information, tr("about"),
                tr("Quillmark analysis Tool\n ver:1.0 "), QMessageBox::Ok);
}

void CToolActions::shutdown()
{
    // A QCloseEvent starts out accepted. sendEvent delivers it before returning, so the event can
    // live on the stack and its flag already holds the answer of CToolApp::event, which asks the
    // workbench and closes the windows if it agrees.
    QCloseEvent event;
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
    if (event.isAccepted())
        QCoreApplication::quit();
}
