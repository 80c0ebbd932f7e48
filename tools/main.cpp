// lumivarte-dados: creates a new database file for the front desk, or checks one.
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
    if (args.size() != 2 || (args[0] != "criar" && args[0] != "verificar") || (demo && args[0] != "criar")) {
        std::fprintf(stderr, "uso: lumivarte-dados criar <arquivo> [--demo]\n"
                             "     lumivarte-dados verificar <arquivo>\n");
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
        tool::createDatabase(path, data::databaseKey(path), demo);
    } catch (const data::DbError& e) {
        std::fprintf(stderr, "lumivarte-dados: %s\n", e.what());
        return 1;
    }
    std::printf("Banco de dados criado: %s%s\n", qPrintable(path), demo ? " (com dados de demonstração)" : "");
    return 0;
}
