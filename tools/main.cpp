// lumivarte-dados: creates a new database file for the front desk, checks one, copies it while
// desks work, or restores a copy into it.
#include "data/backup.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/settings.h"
#include "dbtool.h"
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    bool demo = args.removeAll("--demo") > 0;
    const bool copyAct = !args.isEmpty() && (args[0] == "copiar" || args[0] == "restaurar");
    if ((copyAct ? args.size() != 3 : args.size() != 2) ||
        (!copyAct && args[0] != "criar" && args[0] != "verificar") || (demo && args[0] != "criar")) {
        std::fprintf(stderr, "uso: lumivarte-dados criar <arquivo> [--demo]\n"
                             "     lumivarte-dados verificar <arquivo>\n"
                             "     lumivarte-dados copiar <arquivo> <destino>\n"
                             "     lumivarte-dados restaurar <arquivo> <origem>\n");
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
        return 1;
    }
    std::printf("Banco de dados criado: %s%s\n", qPrintable(path), demo ? " (com dados de demonstração)" : "");
    return 0;
}
