#pragma once
// Where the desk finds its database file "dados.ABS": beside the program (a copy run from its own
// folder), then in the user's data folder (an installed program, whose folder the user cannot
// write), then the file picked in the dialog at an earlier start, remembered in the user's
// configuration file.
#include <QString>

namespace app {

// $XDG_DATA_HOME/lumivarte (by default ~/.local/share/lumivarte).
QString userDataFolder();
// $XDG_CONFIG_HOME/lumivarte/lumivarte.conf (by default ~/.config/lumivarte/lumivarte.conf).
QString userConfigFile();

struct DatabaseSearch {
    QString programDir;   // the executable's folder
    QString dataDir;      // the user's data folder; empty: not searched
    QString configFile;   // where a picked file is remembered; empty: nothing is remembered
};

// The first of programDir/dados.ABS, dataDir/dados.ABS and the remembered file that exists;
// empty when none does.
QString findDatabase(const DatabaseSearch& where);

// The file remembered in the configuration file, empty when none is.
QString rememberedDatabase(const QString& configFile);
// Remembers the file for the next starts (an empty path forgets it). False when the
// configuration file cannot be written.
bool rememberDatabase(const QString& configFile, const QString& path);

} // namespace app
