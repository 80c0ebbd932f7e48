// Houses on a server made by the tool, a file's house moved to a server, the server's check of a
// house and its copies: they run when the tests run on a server.
#include "billing/closing.h"
#include "data/backup.h"
#include "data/migrate.h"
#include "data/pgserver.h"
#include "data/schema.h"
#include "data/unitofwork.h"
#include "dbtool.h"
#include "settings/backups.h"
#include "testsupport.h"
#include "cashbookrows.h"
#include <QCoreApplication>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <libpq-fe.h>

using data::Database;
using data::DbError;
using data::Table;
using testsupport::kKey;

namespace {

#define SERVER_ONLY()                                                                                  \
    do {                                                                                               \
        if (!testsupport::onServer()) GTEST_SKIP() << "runs on a server (scripts/with-test-server.sh)"; \
    } while (0)

// A new database on the test server holding nothing, dropped at the end.
struct EmptyServerDb {
    EmptyServerDb() {
        static int made = 0;
        name = QString("lvm_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
        data::PgLink(testsupport::testServer())
            .exec("CREATE DATABASE " + name.toStdString() + " TEMPLATE template0 ENCODING 'UTF8'");
        conninfo = testsupport::testServer() + " dbname=" + name;
    }
    ~EmptyServerDb() {
        try {
            data::PgLink(testsupport::testServer()).exec("DROP DATABASE IF EXISTS " + name.toStdString() + " WITH (FORCE)");
        } catch (const DbError& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        }
    }
    // One value read straight from the server, whether the database holds a house or not.
    QString scalar(const std::string& sql) {
        data::PgLink link(conninfo);
        PGresult* r = PQexec(link.raw(), sql.c_str());
        const QString v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0
                              ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                              : QString("(%1)").arg(QString::fromUtf8(PQresultErrorMessage(r)));
        PQclear(r);
        return v;
    }
    QString name;
    QString conninfo;
};

// Every row of every table as text with its key (pictures aside): equal on two houses means the
// same rows under the same keys.
QString everyRow(Database& db) {
    QString out;
    for (const data::TableDef& t : data::schema()) {
        const QByteArray name = t.name.toUtf8();
        out += testsupport::dumpTables(db, {name.constData()});
    }
    return out;
}

qint64 rowsIn(Database& db, const QString& table) {
    data::Statement& st = db.prepare(QString("SELECT count(*) FROM \"%1\"").arg(table).toStdString());
    const qint64 n = st.step() ? st.columnInt(0) : -1;
    st.reset();
    return n;
}

// Every byte value, twice: a picture that must come back byte for byte.
QByteArray everyByte() {
    QByteArray b;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 256; ++i) b.append(char(i));
    return b;
}

const QString kShift = "caixa050303080000";

// The demonstration house in a file, with an open shift, a stay with consumption in SUITE 01, a
// product with a photo and awkward amounts, and gaps in the keys (rows deleted).
struct FileHouse {
    FileHouse() {
        path = dir.filePath("dados.ABS");
        tool::createDatabase(path, kKey, true);
        db.open(path, kKey);
        h = std::make_unique<data::Handles>(db);
        testsupport::openShift(*h, kShift);
        code = testsupport::openStay(db, *h, "SUITE 01", "NUMERO1", QDateTime(QDate(2026, 3, 5), QTime(10, 0)),
                                     "ABC1D23", "MARIA", kShift);
        testsupport::addItems(*h, code, "CERVEJA LONG NECK", 2);
        Table p(db, "Produtos");
        p.open();
        for (const char* name : {"APAGADO 1", "APAGADO 2", "FOTO"}) {
            p.insert();
            p.setText("Nome", name);
            p.setText("Valor", "1234,56");
            p.setText("custo", "0,10");
            p.setText("lucro", "-0,30");
            p.setText("Quantidade", "7");
            p.setText("procent", "12,5");
            p.post();
        }
        p.first();
        while (!p.eof()) {
            if (p.text("Nome").startsWith("APAGADO"))
                p.remove();
            else
                p.next();
        }
        p.first();
        while (!p.eof() && p.text("Nome") != "FOTO") p.next();
        p.edit();
        p.setBlob("foto", everyByte());
        p.post();
        photoRow = p.rowid();
        p.close();
    }
    QTemporaryDir dir;
    QString path;
    Database db;
    std::unique_ptr<data::Handles> h;
    QString code;
    qint64 photoRow = 0;
};

} // namespace

TEST(ServerTool, CreatesAHouseOnAnEmptyDatabaseAndRefusesOneThatHoldsAHouse) {
    SERVER_ONLY();
    EmptyServerDb s;
    tool::createDatabase(s.conninfo, {}, true);
    Database db;
    db.open(s.conninfo, {});
    EXPECT_TRUE(db.onServer());
    EXPECT_GT(rowsIn(db, "quantos"), 0) << "the demonstration rooms";
    EXPECT_EQ(rowsIn(db, "imagem"), 1);
    const QString before = everyRow(db);
    try {
        tool::createDatabase(s.conninfo, {}, false);
        FAIL() << "a second house was made over the first";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("já contém uma casa")) << e.message().toStdString();
    }
    EXPECT_EQ(everyRow(db), before);
}

TEST(ServerMigration, CopiesEveryRowUnderItsKeyPicturesAndMoneyAndTheDeskWorksOnIt) {
    SERVER_ONLY();
    FileHouse f;
    EmptyServerDb s;
    const data::Migration m = data::migrateToServer(f.path, kKey, s.conninfo);
    EXPECT_TRUE(m.createdHouse);
    ASSERT_EQ(m.tables.size(), data::schema().size());

    Database server;
    server.open(s.conninfo, {});
    for (const data::CopiedTable& t : m.tables) {
        EXPECT_EQ(t.rows, rowsIn(f.db, t.name)) << t.name.toStdString();
        EXPECT_EQ(rowsIn(server, t.name), t.rows) << t.name.toStdString();
    }
    // The same rows under the same keys, money as the file shows it.
    EXPECT_EQ(everyRow(server), everyRow(f.db));
    {
        Table p(server, "Produtos");
        p.open();
        ASSERT_TRUE(p.locate(f.photoRow));
        EXPECT_EQ(p.text("Nome"), "FOTO");
        EXPECT_EQ(p.blob("foto"), everyByte());
        EXPECT_EQ(p.text("Valor"), "1234,56");
        EXPECT_EQ(p.text("custo"), "0,1");
        EXPECT_EQ(p.text("lucro"), "-0,3");
        // A new row takes a key after every copied one.
        qint64 most = 0;
        for (p.first(); !p.eof(); p.next()) most = std::max(most, p.rowid());
        p.insert();
        p.setText("Nome", "NOVO");
        p.post();
        EXPECT_GT(p.rowid(), most);
    }
    // The stay opened on the file is closed on the server.
    data::Handles h(server);
    billing::ClosingAct a;
    a.request.modo = "CONTA";
    a.request.codigoqaurto = f.code;
    a.request.quarto = "SUITE 01";
    a.request.cliente = "ABC1D23";
    a.request.time = data::Money::fromCents(4000);
    data::Money consumption;
    h.TbIteisProduto.select(data::Filter().eq("quarto", f.code));
    for (auto& t = h.TbIteisProduto; !t.eof(); t.next()) consumption += data::Money::fromDouble(t.number("Total"));
    h.TbIteisProduto.setFiltered(false);
    a.request.consumption = consumption;
    a.request.grand = a.request.time + consumption;
    a.stamp = {QDateTime(QDate(2026, 3, 5), QTime(12, 0)), "JOAO", kShift};
    const qint64 cashRows = rowsIn(server, "CAIXA");
    EXPECT_EQ(billing::closeAccount(h, a).outcome, billing::ClosingOutcome::Closed);
    EXPECT_GT(rowsIn(server, "CAIXA"), cashRows);
    h.Tbquarto.select(data::Filter().eq("Nome", "SUITE 01"));
    EXPECT_EQ(h.Tbquarto.text("estatus"), "LIMPANDO");
}

// The money of a cash book in cents, as one number the file and the server both give.
qint64 cashCents(Database& db) {
    data::Statement& st = db.prepare("SELECT sum(CAST(round(\"valor\" * 100) AS INTEGER)) FROM \"CAIXA\"");
    const qint64 cents = st.step() ? st.columnInt(0) : -1;
    st.reset();
    return cents;
}

TEST(ServerMigration, AHouseOfAMillionCashRowsArrivesWholeToTheCent) {
    SERVER_ONLY();
    constexpr int kRows = 1000000;
    QTemporaryDir dir;
    const QString path = dir.filePath("dados.ABS");
    tool::createDatabase(path, kKey, false);
    qint64 expected = 0;   // what the generator writes: 10 to 99 reais, row after row
    for (int i = 0; i < kRows; ++i) expected += (10 + i % 90) * 100;
    {
        Database file;
        file.open(path, kKey);
        testsupport::addCashBookRows(file, kRows, 5000, 200);
        ASSERT_EQ(rowsIn(file, "CAIXA"), kRows);
        ASSERT_EQ(cashCents(file), expected);
    }
    EmptyServerDb s;
    const data::Migration m = data::migrateToServer(path, kKey, s.conninfo);
    const auto caixa = std::find_if(m.tables.begin(), m.tables.end(), [](const auto& t) { return t.name == "CAIXA"; });
    ASSERT_NE(caixa, m.tables.end());
    EXPECT_EQ(caixa->rows, kRows);
    Database server;
    server.open(s.conninfo, {});
    EXPECT_EQ(rowsIn(server, "CAIXA"), kRows);
    EXPECT_EQ(cashCents(server), expected);
    // One shift's rows, read as the cash closing reads them, are all there.
    data::Statement& st = server.prepare("SELECT count(*) FROM \"CAIXA\" WHERE \"documento\" = ?");
    st.bindText(1, testsupport::cashBookShift(4999));
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.columnInt(0), kRows / 5000);
    st.reset();
}

TEST(ServerMigration, GoesIntoAnEmptyHouseOnlyAndAFailureHalfWayLeavesNothing) {
    SERVER_ONLY();
    FileHouse f;
    {
        // Into an empty house made by the tool: its single records are replaced by the file's.
        EmptyServerDb s;
        tool::createDatabase(s.conninfo, {}, false);
        const data::Migration m = data::migrateToServer(f.path, kKey, s.conninfo);
        EXPECT_FALSE(m.createdHouse);
        Database server;
        server.open(s.conninfo, {});
        EXPECT_EQ(everyRow(server), everyRow(f.db));
        // Twice is refused: the house holds rows now.
        const QString before = everyRow(server);
        try {
            data::migrateToServer(f.path, kKey, s.conninfo);
            FAIL() << "copied into a house that holds rows";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains("já tem dados")) << e.message().toStdString();
        }
        EXPECT_EQ(everyRow(server), before);
    }
    {
        // The server refuses a row of a table copied late: the tool's empty house stays as made.
        EmptyServerDb s;
        tool::createDatabase(s.conninfo, {}, false);
        Database server;
        server.open(s.conninfo, {});
        const QString before = everyRow(server);
        testsupport::failInserts(server, "Valoresextrasitens");
        Table extra(f.db, "Valoresextrasitens");
        extra.open();
        extra.insert();
        extra.setText("descricao", "TOALHA");
        extra.post();
        EXPECT_THROW(data::migrateToServer(f.path, kKey, s.conninfo), DbError);
        EXPECT_EQ(everyRow(server), before);
        EXPECT_EQ(rowsIn(server, "quantos"), 0);
    }
    {
        // A text wider than its server column, in a table copied late, into a database without a
        // house: no table is left behind.
        EmptyServerDb s;
        f.db.exec("UPDATE HoraTabela SET DIA = 'UM TEXTO BEM MAIS LONGO QUE VINTE LETRAS'");
        f.db.exec("INSERT INTO HoraTabela (DIA) VALUES ('UM TEXTO BEM MAIS LONGO QUE VINTE LETRAS')");
        try {
            data::migrateToServer(f.path, kKey, s.conninfo);
            FAIL() << "a text too wide was copied";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains("HoraTabela")) << e.message().toStdString();
        }
        EXPECT_EQ(s.scalar("SELECT count(*) FROM pg_catalog.pg_tables WHERE schemaname = 'public'"), "0");
    }
}

TEST(ServerCheck, FindsAMissingIndexOrColumnTypeAndWritesNothing) {
    SERVER_ONLY();
    EmptyServerDb s;
    tool::createDatabase(s.conninfo, {}, true);
    const QString version = s.scalar("SELECT dados FROM lv_casa");
    const QStringList report = data::verifyServer(s.conninfo);
    EXPECT_TRUE(report.join('\n').contains("amcheck")) << report.join('\n').toStdString();
    EXPECT_EQ(s.scalar("SELECT dados FROM lv_casa"), version);
    EXPECT_EQ(s.scalar("SELECT count(*) FROM pg_catalog.pg_extension WHERE extname = 'amcheck'"), "0");

    const struct {
        const char* damage;
        const char* named;
    } faults[] = {
        {"DROP INDEX caixa_data", "caixa_data"},
        {"ALTER TABLE \"Produtos\" ALTER COLUMN \"Valor\" TYPE double precision", "Valor"},
        {"ALTER TABLE \"quantos\" DROP COLUMN \"placa\"", "placa"},
        {"UPDATE lv_casa SET versao = 4", "versão"},
    };
    // Each damage on a house of its own.
    for (const auto& f : faults) {
        SCOPED_TRACE(f.damage);
        EmptyServerDb other;
        tool::createDatabase(other.conninfo, {}, false);
        data::PgLink(other.conninfo).exec(f.damage);
        try {
            data::verifyServer(other.conninfo);
            ADD_FAILURE() << "the damage was not found";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains(f.named)) << e.message().toStdString();
        }
    }
}

TEST(ServerBackup, RestoreBringsBackTheRowsOfTheCopyAndAnotherDeskSeesThem) {
    SERVER_ONLY();
    testsupport::TempDb d(true);
    const QString copy = d.dir.filePath("dados.dump");
    data::backupTo(d.db, copy);
    ASSERT_TRUE(QFileInfo(copy).isFile());
    const QString atCopy = everyRow(d.db);

    Database other;
    other.open(d.path, {});
    other.dataVersion();
    {
        Table p(d.db, "Produtos");
        p.open();
        p.first();
        p.edit();
        p.setText("Valor", "99,99");
        p.post();
        p.insert();
        p.setText("Nome", "DEPOIS DA COPIA");
        p.post();
        Table q(d.db, "quantos");
        q.open();
        q.first();
        q.remove();
    }
    ASSERT_NE(everyRow(d.db), atCopy);
    const qint64 seen = other.dataVersion();

    data::restoreFrom(d.db, copy);
    EXPECT_EQ(everyRow(d.db), atCopy);
    EXPECT_EQ(everyRow(other), atCopy);
    EXPECT_NE(other.dataVersion(), seen) << "the other desk must learn that the house changed";
    // The restored house takes new rows with fresh keys.
    Table p(d.db, "Produtos");
    p.open();
    qint64 most = 0;
    for (p.first(); !p.eof(); p.next()) most = std::max(most, p.rowid());
    p.insert();
    p.setText("Nome", "NOVO");
    p.post();
    EXPECT_GT(p.rowid(), most);
}

TEST(ServerBackup, AFileThatIsNoCopyIsRefusedAndTheHouseStaysAsItWas) {
    SERVER_ONLY();
    testsupport::TempDb d(true);
    const QString before = everyRow(d.db);
    const QString junk = d.dir.filePath("lixo.dump");
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PGDMP isto não é uma cópia");
    }
    EXPECT_THROW(data::restoreFrom(d.db, junk), DbError);
    EXPECT_THROW(data::restoreFrom(d.db, d.dir.filePath("nenhum.dump")), DbError);
    // A copy into a folder that does not exist leaves nothing behind.
    EXPECT_THROW(data::backupTo(d.db, d.dir.filePath("naoexiste/dados.dump")), DbError);
    EXPECT_EQ(everyRow(d.db), before);
    EXPECT_EQ(QDir(d.dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".dump").size(), 1);
}

TEST(ServerBackup, TheWindowsCopiesAreDumpsAndTheAutomaticOnesPruneOnlyTheirOwnKind) {
    SERVER_ONLY();
    testsupport::TempDb d(true);
    QTemporaryDir folder;
    QDir out(folder.path());
    for (const char* other : {"dados.ABS", "dados-20200101-000000.ABS"}) {
        QFile f(out.filePath(other));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("uma cópia de arquivo");
    }
    const settings::BackupResult made = settings::makeBackup(d.db, folder.path());
    EXPECT_EQ(made.message, "Backup Realizado com sucesso");
    EXPECT_EQ(settings::backupsIn(folder.path(), true), QStringList{"dados.dump"});
    const QDateTime start(QDate(2026, 3, 5), QTime(10, 0));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(settings::automaticBackup(d.db, folder.path(), start.addSecs(60 * i), 2).done);
    EXPECT_EQ(out.entryList(QDir::Files, QDir::Name),
              (QStringList{"dados-20200101-000000.ABS", "dados-20260305-100100.dump", "dados-20260305-100200.dump",
                           "dados.ABS", "dados.dump"}));
    // The operator's copy restores through the same call the window makes.
    const QString before = everyRow(d.db);
    Table c(d.db, "ccdespesas");
    c.open();
    c.insert();
    c.setText("nome", "LUZ");
    c.post();
    EXPECT_EQ(settings::restoreBackup(d.db, out.filePath("dados.dump")).message, "Backup Recuperado com sucesso");
    EXPECT_EQ(everyRow(d.db), before);
}

// The server's tool is the first one in PATH; it gets the connection with --dbname and the
// password in its environment only, and a copy it fails leaves no file behind.
TEST(ServerBackup, ThePasswordGoesToPgDumpInItsEnvironmentNeverOnItsCommandLine) {
    SERVER_ONLY();
    testsupport::TempDb d(false);
    Database withPassword;
    withPassword.open(d.path + " password=segredo-do-teste", {});
    QTemporaryDir tools;
    const QString script = QDir(tools.path()).filePath("pg_dump");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n"
                "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/argumentos\"\n"
                "printf '%s' \"$PGPASSWORD\" > \"$(dirname \"$0\")/senha\"\n"
                "echo 'pg_dump: falhou de propósito' >&2\n"
                "exit 3\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(tools.path()) + ":" + path);
    QTemporaryDir out;
    try {
        data::backupTo(withPassword, QDir(out.path()).filePath("dados.dump"));
        ADD_FAILURE() << "a failed pg_dump was taken for a copy";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("falhou de propósito")) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("segredo-do-teste")) << e.message().toStdString();
    }
    qputenv("PATH", path);
    QFile args(QDir(tools.path()).filePath("argumentos"));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly)) << "the pg_dump in PATH was not the one run";
    const QString given = QString::fromUtf8(args.readAll());
    EXPECT_TRUE(given.contains("--format=custom")) << given.toStdString();
    EXPECT_TRUE(given.contains("--dbname=")) << given.toStdString();
    EXPECT_TRUE(given.contains(d.serverDb)) << given.toStdString();
    EXPECT_FALSE(given.contains("segredo")) << given.toStdString();
    QFile password(QDir(tools.path()).filePath("senha"));
    ASSERT_TRUE(password.open(QIODevice::ReadOnly));
    EXPECT_EQ(password.readAll(), "segredo-do-teste");
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}
