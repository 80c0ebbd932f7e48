#pragma once
// What the program and its database tool say about themselves on the command line.
#include <QString>

namespace app {

// The class of the program's windows ("lumivarte"): the application name Qt gives the windows'
// WM_CLASS, and the StartupWMClass of the menu and desktop entries, so that docks and task bars
// tie the running windows to their entry.
QString windowClass();
// "1.0.0": the version of this build.
QString programVersion();
// The text of `lumivarte --help`: the options and where the database file is looked for.
QString programHelp();
// Handles --help and --version (and -h) of the program: prints to standard output and returns
// the exit code when one of them is among the arguments. Any other argument that is not one of
// Qt's own options prints the usage on standard error and gives 2. -1 otherwise (the program starts).
int handleInfoOptions(int argc, char** argv);

} // namespace app
