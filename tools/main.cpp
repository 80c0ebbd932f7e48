// lumivarte-dados: creates a new house for the front desk (a database file or a server's database),
// checks one (its pages, or its books), moves a file's house to a server, copies it while desks
// work, or restores a copy into it.
#include "data/backup.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/migrate.h"
#include "data/pgserver.h"
#include "data/settings.h"
#include "app/programinfo.h"
#include "cash/books.h"
#include "dbtool.h"
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* const kUsage =
    "uso: lumivarte-dados criar <arquivo> [--demo]\n"
    "     lumivarte-dados verificar <arquivo>\n"
    "     lumivarte-dados conferir <arquivo>|<conexão>\n"
    "     lumivarte-dados copiar <arquivo> <destino>\n"
    "     lumivarte-dados restaurar <arquivo> <origem> [--substituir]\n"
    "     lumivarte-dados criar --servidor <conexão> [--demo]\n"
    "     lumivarte-dados verificar <conexão>\n"
    "     lumivarte-dados migrar <arquivo> <conexão>\n"
    "     lumivarte-dados copiar <conexão> <destino.dump>\n"
    "     lumivarte-dados restaurar <conexão> <origem.dump>\n";

const char* const kCommands =
    "\n"
    "O banco de dados da recepção Lumi-Varte: um arquivo (dados.ABS) ou um servidor PostgreSQL.\n"
    "  criar       cria um banco de dados novo (nunca sobrescreve um arquivo);\n"
    "              --demo: com quartos, tarifas e produtos de demonstração\n"
    "              --servidor: cria a casa no banco de dados do servidor, que já deve existir\n"
    "                          e não conter uma casa\n"
    "  verificar   confere cada página e cada índice; não grava nada. No servidor: a versão,\n"
    "              as tabelas, os campos e os índices, e o conteúdo (extensão amcheck) quando\n"
    "              o usuário pode usá-la\n"
    "  conferir    confere os livros da casa (arquivo ou servidor) numa única leitura, sem gravar\n"
    "              nada, também com os terminais trabalhando: cada turno fechado soma o total\n"
    "              registrado e nada foi lançado nele depois do fechamento; números de turno e\n"
    "              códigos de estadia únicos; cada quarto ocupado com uma linha de horas aberta e\n"
    "              cada estadia paga uma vez; nenhum consumo em estadia fechada; estoque; tempo\n"
    "              adicionado; adiantamentos de reserva. Mostra cada problema com as linhas que o\n"
    "              mostram. Sai com 0 quando tudo confere, 1 quando algo não confere e 2 quando\n"
    "              a casa não pode ser lida\n"
    "  migrar      copia a casa de um arquivo para um servidor, numa única transação: o banco\n"
    "              do servidor não tem casa (ela é criada) ou tem uma casa vazia\n"
    "  copiar      grava uma cópia de segurança enquanto os terminais trabalham\n"
    "              (de um servidor: pg_dump, de preferência num arquivo .dump)\n"
    "  restaurar   põe o conteúdo de uma cópia no banco de dados\n"
    "              (num servidor: pg_restore de uma cópia .dump)\n"
    "              --substituir: põe a cópia no lugar de um banco de dados danificado,\n"
    "                            com todos os terminais fechados\n"
    "\n"
    "  <conexão>   uma conexão do PostgreSQL, por exemplo \"host=servidor dbname=casa user=recepcao\"\n"
    "              ou \"postgresql://recepcao@servidor/casa\"; a senha vem do ~/.pgpass\n"
    "\n"
    "  -h, --help     mostra esta ajuda e sai\n"
    "      --version  mostra a versão e sai\n";

// A connection string as it may be shown: its password, if it carries one, as "***".
QString shown(const QString& conninfo) {
    QString out = conninfo;
    if (const QString pw = data::PgLink::passwordOf(conninfo); !pw.isEmpty()) out.replace(pw, "***");
    return out;
}

// Whether a file is there but cannot be read as a house: damaged, or not opened by its key. Only
// then may a copy replace it.
bool unreadableHouse(const QString& path, const QString& key) {
    if (!QFileInfo(path).isFile()) return false;
    try {
        data::checkBackup(path, key);
        return false;
    } catch (const data::DbError&) {
        return true;
    }
}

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
    // The tool says only its own words: Qt's notes about the session it runs in (a missing
    // runtime folder, fonts) are not the owner's business.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    bool demo = args.removeAll("--demo") > 0;
    const bool replace = args.removeAll("--substituir") > 0;
    const bool server = args.removeAll("--servidor") > 0;
    const bool copyAct = !args.isEmpty() && (args[0] == "copiar" || args[0] == "restaurar");
    const bool migrate = !args.isEmpty() && args[0] == "migrar";
    const bool books = !args.isEmpty() && args[0] == "conferir";
    if ((copyAct || migrate ? args.size() != 3 : args.size() != 2) ||
        (!copyAct && !migrate && !books && args[0] != "criar" && args[0] != "verificar") || (demo && args[0] != "criar") ||
        (replace && args[0] != "restaurar") || (server && args[0] != "criar")) {
        std::fputs(kUsage, stderr);
        std::fputs("  --substituir: põe a cópia no lugar de um banco de dados danificado,\n"
                   "                com todos os terminais fechados\n"
                   "  lumivarte-dados --help lista os comandos\n",
                   stderr);
        return 2;
    }
    // A connection string is taken as it is; a file's name is made absolute.
    auto nameOf = [](const QString& a) {
        return data::Database::isConnectionString(a) ? a : QFileInfo(a).absoluteFilePath();
    };
    if (server && !data::Database::isConnectionString(args[1])) {
        std::fprintf(stderr, "lumivarte-dados: \"%s\" não é uma conexão com um servidor (por exemplo "
                             "\"host=servidor dbname=casa\").\n", qPrintable(args[1]));
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (args[0] == "criar" && !server && data::Database::isConnectionString(args[1])) {
        std::fprintf(stderr, "lumivarte-dados: para criar a casa num servidor use: lumivarte-dados criar --servidor "
                             "<conexão>\n");
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (replace && data::Database::isConnectionString(args[1])) {
        std::fprintf(stderr, "lumivarte-dados: --substituir serve a um arquivo danificado; num servidor use "
                             "lumivarte-dados restaurar <conexão> <cópia.dump>\n");
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (migrate) {
        const QString file = QFileInfo(args[1]).absoluteFilePath();
        try {
            QElapsedTimer took;
            took.start();
            const data::Migration m = data::migrateToServer(file, data::databaseKey(file), args[2]);
            if (m.createdHouse) std::printf("Casa criada no servidor.\n");
            for (const data::CopiedTable& t : m.tables)
                std::printf("  %-20s %9lld %s\n", qPrintable(t.name), static_cast<long long>(t.rows),
                            t.rows == 1 ? "linha" : "linhas");
            std::printf("Casa %s copiada para o servidor: %lld linhas em %.1f s; contagens, valores e imagens "
                        "conferidos.\n",
                        qPrintable(file), static_cast<long long>(m.rows()), double(took.elapsed()) / 1000.0);
            return 0;
        } catch (const data::DbError& e) {
            std::fprintf(stderr, "lumivarte-dados: %s\n", e.what());
            return 1;
        }
    }
    QString path = nameOf(args[1]);
    if (books) {
        // 0: the books hold; 1: they do not; 2: the house cannot be read.
        data::Database db;
        cash::BookCheck found;
        try {
            if (data::Database::isConnectionString(path)) db.openServer(path);
            else db.open(path, data::databaseKey(path), data::Database::OpenCheck::None);   // the check reads it all
            found = cash::checkBooks(db);
        } catch (const data::DbError& e) {
            std::fprintf(stderr, "lumivarte-dados: %s\n", e.what());
            return 2;
        }
        std::printf("Livros da casa %s\n%s", qPrintable(db.onServer() ? shown(path) : path),
                    qPrintable(cash::bookCheckText(found)));
        return found.sound() ? 0 : 1;
    }
    bool damagedLive = false;   // the live file, not the copy, is what could not be read
    try {
        if (args[0] == "verificar") {
            // Every page, every index against its table; nothing is written.
            if (data::Database::isConnectionString(path)) {
                for (const QString& line : data::verifyServer(path)) std::printf("%s\n", qPrintable(line));
                std::printf("Banco de dados íntegro: %s\n", qPrintable(shown(path)));
                return 0;
            }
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
            const QString key = data::databaseKey(path);
            try {
                db.open(path, key);
            } catch (const data::DbError&) {
                damagedLive = args[0] == "restaurar" && unreadableHouse(path, key);
                throw;
            }
            if (args[0] == "copiar") {
                data::backupTo(db, args[2]);
                std::printf("Cópia de segurança gravada: %s\n", qPrintable(QFileInfo(args[2]).absoluteFilePath()));
            } else {
                data::restoreFrom(db, args[2]);
                std::printf("Banco de dados %s restaurado de %s\n", qPrintable(db.path()),
                            qPrintable(QFileInfo(args[2]).absoluteFilePath()));
            }
            return 0;
        }
        tool::createDatabase(path, data::databaseKey(path), demo);
    } catch (const data::DbError& e) {
        std::fprintf(stderr, "lumivarte-dados: %s\n", e.what());
        if (damagedLive)
            std::fprintf(stderr, "Se o banco de dados está danificado, feche todos os terminais e use:\n"
                                 "  lumivarte-dados restaurar <arquivo> <origem> --substituir\n");
        return 1;
    }
    if (server) {
        std::printf("Casa criada no servidor: %s%s\n", qPrintable(shown(path)), demo ? " (com dados de demonstração)" : "");
        return 0;
    }
    std::printf("Banco de dados criado: %s%s\n", qPrintable(path), demo ? " (com dados de demonstração)" : "");
    return 0;
}
