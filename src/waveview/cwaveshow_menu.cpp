// The wave view's settings commands and the wave area's context menu.

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>

#include "canagroupset.h"
#include "canatableset.h"
#include "cdgtgroupset.h"
#include "cdgttableset.h"
#include "cgridset.h"
#include "cstylesetdialog.h"
#include "cuiseam.h"
#include "cwaveshow.h"

namespace {

// The commands in the order the context menu lists them; a separator
// stands before the grouping dialogs.
const CWaveShow::SettingsCommand kMenuCommands[] = {
    CWaveShow::SettingsGrid,      CWaveShow::SettingsLineStyle, CWaveShow::SettingsColour,
    CWaveShow::SettingsAnaTable,  CWaveShow::SettingsDgtTable,  CWaveShow::SettingsAnaGroups,
    CWaveShow::SettingsDgtGroups};

bool NeedsChannel(int command)
{
    return command == CWaveShow::SettingsLineStyle || command == CWaveShow::SettingsColour;
}

} // namespace

// Each text is looked up in the translation context of the class whose tr is called, so a
// translation filed under another class is not found. An unknown command gives an empty string,
// which SettingsAvailable takes as "no such command".
QString CWaveShow::SettingsText(int command)
{
    switch (command) {
    case SettingsGrid:
        return CGridSet::tr("Grid Settings");
    case SettingsLineStyle:
        return CStyleSetDialog::tr("Line Style Settings");
    case SettingsColour:
        return tr("Channel Colour");
    case SettingsAnaTable:
        return CAnaTableSet::tr("Analogue Channel Information");
    case SettingsDgtTable:
        return CDgtTableSet::tr("State Channel Infomation");
    case SettingsAnaGroups:
        return CAnaGroupSet::tr("Analogue Channel Group");
    case SettingsDgtGroups:
        return CDgtGroupSet::tr("State Groups");
    default:
        return QString();
    }
}

// One selected channel of either kind is enough for the line style and colour commands; the others
// need just a loaded record.
bool CWaveShow::SettingsAvailable(int command) const
{
    if (!m_pComtradeFile || SettingsText(command).isEmpty())
        return false;
    return !NeedsChannel(command) || SelectedAnalog() >= 0 || SelectedDigital() >= 0;
}

// For the grid, table and grouping commands true means that the dialog was run, even if the user
// cancelled it.
bool CWaveShow::RunSettings(int command)
{
    if (!m_pComtradeFile)
        return false;
    switch (command) {
    case SettingsGrid:
        return GridSet();
    case SettingsAnaTable:
        return AnaTableSet();
    case SettingsDgtTable:
        return DgtTableSet();
    case SettingsAnaGroups:
        return AnaGroupSet();
    case SettingsDgtGroups:
        return DgtGroupSet();
    case SettingsLineStyle:
    case SettingsColour:
        // Checked here as well as in the menu, so a call that does not come from a menu entry gets
        // the hint instead of a dialog without a channel.
        if (!SettingsAvailable(command)) {
            ShowMessage(this, QMessageBox::Information, SettingsText(command),
                        tr("Select a channel first: click its name beside the waveforms."));
            return false;
        }
        return command == SettingsLineStyle ? LineSet() : ColorSet();
    default:
        return false;
    }
}

// The enabled states are a snapshot taken now, so the menu has to be built anew for each opening.
// The parent, if given, owns it.
QMenu* CWaveShow::CreateContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    for (SettingsCommand command : kMenuCommands) {
        if (command == SettingsAnaGroups)
            menu->addSeparator();
        QAction* action = menu->addAction(SettingsText(command));
        action->setEnabled(SettingsAvailable(command));
        // The command is captured by value because the loop variable is gone when the action
        // fires; with this as context, the connection ends with the view.
        connect(action, &QAction::triggered, this, [this, command] { RunSettings(command); });
    }
    const QList<QAction*> extras = MenuExtras();
    if (!extras.isEmpty()) {
        menu->addSeparator();
        // addActions does not take ownership: the extras outlive the menu.
        menu->addActions(extras);
    }
    return menu;
}

void CWaveShow::ShowContextMenu(const QPoint& globalPos)
{
    QMenu* menu = CreateContextMenu(this);
    // popup returns at once, so the menu must live on the heap and delete itself on closing;
    // otherwise each opening would leave one more child on the view.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

// A plain right click does not open the menu: the mouse needs Ctrl held, while the keyboard's menu
// key works alone.
bool CWaveShow::OpensContextMenu(const QContextMenuEvent* event)
{
    return event->reason() != QContextMenuEvent::Mouse
        || (event->modifiers() & Qt::ControlModifier);
}

void CWaveShow::SetMenuExtras(const QList<QAction*>& actions)
{
    m_menuExtras.clear();
    for (QAction* action : actions)
        m_menuExtras.append(action);
}

// The list holds guarded pointers, so actions deleted since SetMenuExtras read as null and are
// left out.
QList<QAction*> CWaveShow::MenuExtras() const
{
    QList<QAction*> actions;
    for (const QPointer<QAction>& action : m_menuExtras) {
        if (action)
            actions.append(action);
    }
    return actions;
}
