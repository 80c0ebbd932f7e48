#pragma once
#include <QString>

namespace app {

// The user's desktop folder: `xdg-user-dir DESKTOP`, else ~/Desktop.
QString desktopFolder();
// The Icon= of the desktop entry for the given executable. An installed program (its icon in
// <prefix>/share/icons beside <prefix>/bin) gets the theme's name "lumivarte" when that share
// folder is one the desktop searches, else the installed icon's full path; a program run from
// its build folder gets the icon file beside it; failing both, the theme's name.
QString desktopEntryIcon(const QString& executable);
// Writes (or rewrites) "Lumi_hotel.desktop" in the folder, starting the given executable in its
// own folder, with the program's name and icon. Returns the file written.
QString writeDesktopEntry(const QString& folder, const QString& executable);

} // namespace app
