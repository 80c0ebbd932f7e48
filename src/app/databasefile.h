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

// Where the desk's house is. A folder's "lumivarte.ini" whose [banco] servidor holds a connection
// string puts the house on that server: a desk on a server has no database file, and reads its
// settings from that lumivarte.ini; without it (empty or absent) the house is the folder's file.
struct House {
    QString database;       // the file's path, or the server's connection string; empty: none found
    QString settingsFile;   // the lumivarte.ini the desk's settings are read from
    bool onServer = false;
};
// The house of the first of programDir and dataDir whose lumivarte.ini names a server or that
// holds dados.ABS, else the remembered file's (whose lumivarte.ini may name a server too); an
// empty database when none is found.
House findHouse(const DatabaseSearch& where);
// The house a database file stands for: the file, or the server its lumivarte.ini names.
House houseOfFile(const QString& path);

// The file remembered in the configuration file, empty when none is.
QString rememberedDatabase(const QString& configFile);
// Remembers the file for the next starts (an empty path forgets it). False when the
// configuration file cannot be written.
bool rememberDatabase(const QString& configFile, const QString& path);

} // namespace app
