/*
 * Answers the informational command line options and refuses unknown ones before any window
 * exists. The help text is built from the database search folders. The argument check first looks
 * for help or version anywhere in the arguments. It then walks the rest, stepping over Qt's own
 * options with their values, and stops at the first argument it does not know.
 */
#include "app/programinfo.h"
#include "app/databasefile.h"
#include <cstdio>
#include <cstring>

#ifndef LUMIVARTE_VERSION
// Without a version defined by the build, the program reports "0".
#define LUMIVARTE_VERSION "0"
#endif

namespace app {

QString windowClass() { return QStringLiteral("lumivarte"); }

QString programVersion() { return QStringLiteral(LUMIVARTE_VERSION); }

QString programHelp() {
    // %1 and %3 are files in the user's data folder and %2 is the file where the chosen database
    // is remembered; all three are filled in by the arg call at the end.
    return QString("uso: lumivarte [--help] [--version]\n"
                   "\n"
                   "Lumi-Varte, gerenciamento de motel: o quadro de quartos, as contas, o caixa e os\n"
                   "tickets da recepção.\n"
                   "\n"
                   "O banco de dados \"dados.ABS\" é procurado, nesta ordem:\n"
                   "  1. na pasta do programa;\n"
                   "  2. na pasta de dados do usuário: %1\n"
                   "  3. no arquivo escolhido da última vez, guardado em %2\n"
                   "Quando não o encontra, o programa pede o arquivo (\"Localizar o Banco de dados\")\n"
                   "e se lembra dele nas próximas vezes.\n"
                   "Para criar um banco de dados: lumivarte-dados criar <arquivo> [--demo]\n"
                   "\n"
                   "Com o banco de dados num servidor PostgreSQL (vários computadores na mesma casa),\n"
                   "o servidor é escolhido em lumivarte.ini, procurado nos mesmos lugares que o\n"
                   "dados.ABS (a pasta do programa, depois a pasta de dados do usuário:\n"
                   "%3):\n"
                   "  [banco]\n"
                   "  servidor=service=casa\n"
                   "(uma conexão do libpq, como \"host=servidor dbname=casa sslmode=verify-full\"). A senha\n"
                   "fica em ~/.pgpass ou no arquivo de serviços do libpq, nunca em lumivarte.ini; um\n"
                   "servidor em outra máquina exige sslmode=verify-full ou sslmode=require. Com um\n"
                   "servidor escolhido, o dados.ABS da mesma pasta não é usado, e as demais\n"
                   "configurações (impressora, relay, cópias) são lidas desse mesmo lumivarte.ini.\n"
                   "\n"
                   "  -h, --help     mostra esta ajuda e sai\n"
                   "      --version  mostra a versão e sai\n")
        .arg(userDataFolder() + "/dados.ABS", userConfigFile(), userDataFolder() + "/lumivarte.ini");
}

namespace {

// Qt's own options, which QApplication takes from the command line: those followed by a value,
// then those standing alone. Each may be written with one dash or two.
const char* const kQtOptionsWithValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                           "qwindowgeometry", "qwindowicon", "qwindowtitle", "style",
                                           "stylesheet", "session", "display", "geometry", "title", "name",
                                           "font", "fn", "bg", "background", "fg", "foreground", "btn",
                                           "button", "visual", "im", "inputstyle", "qwindowscreen"};
// These flags take no value, so each occupies one argument.
const char* const kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

// How many arguments a Qt option at argv[i] takes up (itself and its value), 0 when it is none.
int qtOptionLength(int argc, char** argv, int i) {
    const char* a = argv[i];
    if (a[0] != '-') return 0;
    // One or two leading dashes are skipped, so "-style" and "--style" match alike.
    a += a[1] == '-' ? 2 : 1;
    // The debugger option carries its value after "=", inside the same argument.
    if (std::strncmp(a, "qmljsdebugger=", 14) == 0) return 1;
    for (const char* flag : kQtFlags)
        if (std::strcmp(a, flag) == 0) return 1;
    for (const char* option : kQtOptionsWithValue)
        if (std::strcmp(a, option) == 0) return i + 1 < argc ? 2 : 0;
    return 0;
}

} // namespace

int handleInfoOptions(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        // The first help or version argument in argv order wins, even when an unknown argument
        // comes before it.
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(programHelp().toUtf8().constData(), stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("lumivarte %s\n", qPrintable(programVersion()));
            return 0;
        }
    }
    // Anything else that is not Qt's is a mistake said at once, before a window opens.
    for (int i = 1; i < argc;) {
        // A Qt option is skipped together with its value, so the value is never taken for an
        // unknown argument.
        const int taken = qtOptionLength(argc, argv, i);
        if (taken > 0) {
            i += taken;
            continue;
        }
        std::fprintf(stderr, "lumivarte: opção desconhecida: %s\n"
                             "uso: lumivarte [--help] [--version]\n"
                             "  lumivarte --help mostra a ajuda\n", argv[i]);
        // Only the first unknown argument is reported.
        return 2;
    }
    return -1;
}

} // namespace app
