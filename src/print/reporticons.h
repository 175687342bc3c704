#ifndef REPORTICONS_H
#define REPORTICONS_H

#include <QByteArray>

// The fault report's four icons, compiled in as PNG data (22x22, 8-bit
// RGBA) rather than through the resource bundles. The data is drawn by
// src/ico/make_icons.py into reporticondata.cpp.
namespace ReportIcons {

enum Icon { WindowIcon = 1, SettingIcon = 2, CloseIcon = 3, SaveIcon = 4 };

// The PNG bytes of the icon (not copied: they live in the program).
QByteArray Data(Icon icon);

} // namespace ReportIcons

#endif // REPORTICONS_H
