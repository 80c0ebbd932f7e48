#pragma once
#include <QString>

namespace app {

// The user's desktop folder: `xdg-user-dir DESKTOP`, else ~/Desktop.
QString desktopFolder();
// Writes (or rewrites) "Lumi_hotel.desktop" in the folder, starting the given executable in its
// own folder. Returns the file written.
QString writeDesktopEntry(const QString& folder, const QString& executable);

} // namespace app
