// lumivarte-dados: creates a new database file for the front desk, checks one, copies it while
// desks work, or restores a copy into it.
#include "data/backup.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/settings.h"
#include "app/programinfo.h"
#include "dbtool.h"
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* const kUsage =
    "uso: lumivarte-dados criar <arquivo> [--demo]\n"
    "     lumivarte-dados verificar <arquivo>\n"
    "     lumivarte-dados copiar <arquivo> <destino>\n"
    "     lumivarte-dados restaurar <arquivo> <origem> [--substituir]\n";

const char* const kCommands =
    "\n"
    "O banco de dados da recepção Lumi-Varte (dados.ABS):\n"
    "  criar       cria um banco de dados novo (nunca sobrescreve um arquivo);\n"
    "              --demo: com quartos, tarifas e produtos de demonstração\n"
    "  verificar   confere cada página e cada índice; não grava nada\n"
    "  copiar      grava uma cópia de segurança enquanto os terminais trabalham\n"
    "  restaurar   põe o conteúdo de uma cópia no banco de dados\n"
    "              --substituir: põe a cópia no lugar de um banco de dados danificado,\n"
    "                            com todos os terminais fechados\n"
    "\n"
    "  -h, --help     mostra esta ajuda e sai\n"
    "      --version  mostra a versão e sai\n";

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            std::fputs(kCommands, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("lumivarte-dados %s\n", qPrintable(app::programVersion()));
            return 0;
        }
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    bool demo = args.removeAll("--demo") > 0;
    const bool replace = args.removeAll("--substituir") > 0;
    const bool copyAct = !args.isEmpty() && (args[0] == "copiar" || args[0] == "restaurar");
    if ((copyAct ? args.size() != 3 : args.size() != 2) ||
        (!copyAct && args[0] != "criar" && args[0] != "verificar") || (demo && args[0] != "criar") ||
        (replace && args[0] != "restaurar")) {
        std::fputs(kUsage, stderr);
        std::fputs("  --substituir: põe a cópia no lugar de um banco de dados danificado,\n"
                   "                com todos os terminais fechados\n"
                   "  lumivarte-dados --help lista os comandos\n",
                   stderr);
        return 2;
    }
    QString path = QFileInfo(args[1]).absoluteFilePath();
    try {
        if (args[0] == "verificar") {
            // Every page, every index against its table; nothing is written.
            data::Database db;
            db.open(path, data::databaseKey(path), data::Database::OpenCheck::Full);
            std::printf("Banco de dados íntegro: %s\n", qPrintable(path));
            return 0;
        }
        if (replace) {
            // The damaged file cannot be opened: the checked copy takes its place, the damaged
            // file is kept beside it.
            const QString kept = data::replaceDamaged(path, args[2], data::databaseKey(path));
            std::printf("Banco de dados %s substituído pela cópia %s; o arquivo anterior ficou em %s\n",
                        qPrintable(path), qPrintable(QFileInfo(args[2]).absoluteFilePath()), qPrintable(kept));
            return 0;
        }
        if (copyAct) {
            // The file is opened as a desk opens it, so that the copy is taken from it while other
            // desks go on working, and the restore goes into it in one unit of work.
            data::Database db;
            db.open(path, data::databaseKey(path));
            if (args[0] == "copiar") {
                data::backupTo(db, args[2]);
                std::printf("Cópia de segurança gravada: %s\n", qPrintable(QFileInfo(args[2]).absoluteFilePath()));
            } else {
                data::restoreFrom(db, args[2]);
                std::printf("Banco de dados %s restaurado de %s\n", qPrintable(path),
                            qPrintable(QFileInfo(args[2]).absoluteFilePath()));
            }
            return 0;
        }
        tool::createDatabase(path, data::databaseKey(path), demo);
    } catch (const data::DbError& e) {
        std::fprintf(stderr, "lumivarte-dados: %s\n", e.what());
        if (args[0] == "restaurar" && !replace)
            std::fprintf(stderr, "Se o banco de dados está danificado, feche todos os terminais e use:\n"
                                 "  lumivarte-dados restaurar <arquivo> <origem> --substituir\n");
        return 1;
    }
    std::printf("Banco de dados criado: %s%s\n", qPrintable(path), demo ? " (com dados de demonstração)" : "");
    return 0;
}
