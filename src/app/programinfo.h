#pragma once
// What the program and its database tool say about themselves on the command line.
#include <QString>

namespace app {

// "1.0.0": the version of this build.
QString programVersion();
// The text of `lumivarte --help`: the options and where the database file is looked for.
QString programHelp();
// Handles --help and --version (and -h) of the program: prints to standard output and returns
// the exit code when one of them is among the arguments; -1 otherwise (the program starts).
int handleInfoOptions(int argc, char** argv);

} // namespace app
