/*
 * Tests the encrypted database layer: creating, opening and refusing files, units of work and how
 * they put table handles back, bringing older files up to date, the on-disk format as the
 * sqlcipher shell sees it, the background page check, the journal taken from the settings file,
 * and waits for another connection's lock. Each test builds its own file through TempDb or
 * tool::createDatabase in a QTemporaryDir, so no test sees another's rows. The helpers in the
 * anonymous namespaces build a current-version file by raw SQL, read a file's bytes, turn an open
 * into its error message and damage one table's page. Tests marked SKIP_ON_SERVER cover what only
 * a local file has and are skipped when the suite runs against a server.
 */
#include "data/schema.h"
#include "data/unitofwork.h"
#include "data/settings.h"
#include "dbtool.h"
#include "testsupport.h"
#include <QFile>
#include <QSettings>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <atomic>
#include <chrono>
#include "data/engine.h"
#include <thread>
#include <gtest/gtest.h>

using data::Database;
using data::DbError;
using testsupport::kKey;
using testsupport::TempDb;

TEST(Database, FileIsEncryptedAndOpensOnlyWithItsKey) {
    SKIP_ON_SERVER("the file's encryption and key");
    TempDb d;
    QFile f(d.path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.read(16).startsWith("SQLite format 3"));
    f.close();
    // A fresh QFile is used because f was closed; the lambda runs at once and yields the full
    // contents.
    QByteArray before = [&] { QFile g(d.path); g.open(QIODevice::ReadOnly); return g.readAll(); }();
    Database other;
    EXPECT_THROW(other.open(d.path, "lume.4702"), DbError);
    EXPECT_FALSE(other.isOpen());
    QByteArray after = [&] { QFile g(d.path); g.open(QIODevice::ReadOnly); return g.readAll(); }();
    EXPECT_EQ(before, after) << "a wrong key writes nothing";
    EXPECT_NO_THROW(other.open(d.path, kKey));
}

// Three refusals on one directory: 8192 bytes of 'x' are not a database, a missing file is not
// created by an open, and createDatabase on an existing path throws instead of writing over it.
TEST(Database, DamagedMissingAndExistingFilesAreRefused) {
    QTemporaryDir dir;
    QString junk = dir.filePath("junk.ABS");
    QFile f(junk);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(8192, 'x'));
    f.close();
    Database db;
    EXPECT_THROW(db.open(junk, kKey), DbError);
    EXPECT_THROW(db.open(dir.filePath("nada.ABS"), kKey), DbError);
    EXPECT_THROW(tool::createDatabase(junk, kKey, false), DbError) << "never overwrites";
    QFile g(junk);
    g.open(QIODevice::ReadOnly);
    // The junk file must still hold exactly its 8192 bytes after all three refusals.
    EXPECT_EQ(g.readAll(), QByteArray(8192, 'x'));
}

// For every table in the schema a new file holds one row when the table is marked singleRecord and
// none otherwise.
TEST(Database, NewFileHasEveryTableInStoredOrderAndTheSingleRecords) {
    TempDb d;
    for (const auto& t : data::schema()) {
        data::Table h(d.db, t.name);
        h.open();
        EXPECT_EQ(h.recordCount(), t.singleRecord ? 1 : 0) << t.name.toStdString();
    }
    // These sizes and counts pin the schema definition; adding or removing a field in one of these
    // tables changes them.
    EXPECT_EQ(data::table("OPERADOR").field("senha")->size, 128);
    EXPECT_EQ(data::table("config_valores").fields.size(), 47u);
    EXPECT_EQ(data::table("CAIXA").fields.size(), 30u);
    EXPECT_EQ(data::table("quantos").fields.size(), 38u);
    // The last field of quantos must be numero, so the fields keep their stored order.
    EXPECT_EQ(data::table("quantos").fields.back().name, "numero");
    d.h->tbcaixaAbertura.open();
    EXPECT_EQ(d.h->tbcaixaAbertura.text("estatus"), "Fechado");
    d.h->TbImagem.open();
    for (const char* col : {"oculpado", "livre", "limpando", "manuntecao", "reservado"})
        EXPECT_TRUE(d.h->TbImagem.blob(col).startsWith("BM")) << col;
    d.h->tmimpressao.open();
    EXPECT_EQ(d.h->tmimpressao.text("pergunta4"), "") << "no printing until configured";
}

// Dropping limpesa makes opening its handle throw, while an unknown name throws already when the
// Table is constructed.
TEST(Database, UnknownVersionAndMissingTableAreClearErrors) {
    SKIP_ON_SERVER("the file's PRAGMA user_version (the server keeps its version in lv_casa)");
    TempDb d;
    d.db.exec("DROP TABLE limpesa");
    EXPECT_THROW(d.h->QrLimpesa.open(), DbError);
    EXPECT_THROW(data::Table(d.db, "nao_existe"), DbError);
    // A file stamped with a version the program does not know must be refused with the number in
    // the message; FAIL is reached only if the open succeeds.
    d.db.exec("PRAGMA user_version = 99");
    Database other;
    try {
        other.open(d.path, kKey);
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("99"));
    }
}

TEST(Database, UnitOfWorkRollsBackUnlessCommittedAndNests) {
    TempDb d;
    auto& t = d.h->TbTipoquarto;
    t.open();
    auto add = [&](const char* n) {
        t.insert();
        t.setText("nome", n);
        t.post();
    };
    {
        data::UnitOfWork outer(d.db);
        add("A");
        {
            data::UnitOfWork inner(d.db);
            add("B");
            inner.commit();
        }
        // outer not committed: both rows go
    }
    EXPECT_EQ(t.recordCount(), 0);
    {
        data::UnitOfWork outer(d.db);
        add("C");
        {
            data::UnitOfWork inner(d.db);
            add("D");
        }  // an inner act refused: only its own row goes, and the handle is back on "C"
        EXPECT_EQ(t.text("nome"), "C");
        outer.commit();
    }
    // Filtering is switched off and the handle reopened so the count covers every stored row, not
    // the handle's last view.
    t.setFiltered(false);
    t.close();
    t.open();
    EXPECT_EQ(t.recordCount(), 1);
    {
        data::UnitOfWork tx(d.db);
        add("E");
        tx.commit();
    }
    EXPECT_EQ(t.recordCount(), 2);

    // Another connection waits for the writer instead of failing at once, then sees the row.
    Database second;
    // A second connection on the same file must see both committed rows, C and E.
    second.open(d.path, kKey);
    data::Table other(second, "tipoquarto");
    other.open();
    EXPECT_EQ(other.recordCount(), 2);
}

// Without an ini beside the database the built-in key is returned; the scoped QSettings is
// destroyed before databaseKey runs, so the written value is on disk when it is read.
TEST(Settings, KeyComesFromTheIniBesideTheDatabase) {
    QTemporaryDir dir;
    QString db = dir.filePath("dados.ABS");
    EXPECT_EQ(data::databaseKey(db), "lume.4702");
    {
        QSettings ini(data::settingsPath(db), QSettings::IniFormat);
        ini.setValue("banco/chave", "outra chave");
    }
    EXPECT_EQ(data::databaseKey(db), "outra chave");
    // A key written empty or blank is refused naming the file, never taken as "no encryption".
    for (const char* blank : {"", "   ", "\t"}) {
        {
            QSettings ini(data::settingsPath(db), QSettings::IniFormat);
            ini.setValue("banco/chave", blank);
        }
        try {
            data::databaseKey(db);
            // ADD_FAILURE rather than FAIL lets the loop go on through every blank value.
            ADD_FAILURE() << "a blank key was taken: '" << blank << "'";
        } catch (const data::DbError& e) {
            EXPECT_TRUE(e.message().contains(data::settingsPath(db) + " ([banco] chave)")) << e.message().toStdString();
        }
    }
}

// Whatever key it is handed, the engine layer never creates or opens a file without one: the
// pages would be plain text.
TEST(Database, NoFileIsCreatedOrOpenedWithoutAKey) {
    SKIP_ON_SERVER("the key guards the file; a server's house has its own login");
    QTemporaryDir dir;
    const QString path = dir.filePath("dados.ABS");
    // A null key and a blank one must each make create throw and leave no file behind.
    for (const QString& blank : {QString(), QString("  ")}) {
        EXPECT_THROW(Database::create(path, blank), data::DbError);
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    Database::create(path, kKey);
    Database db;
    // Even with OpenCheck::None the open refuses an empty key and a wrong key, and succeeds only
    // with kKey.
    EXPECT_THROW(db.open(path, QString(), Database::OpenCheck::None), data::DbError);
    EXPECT_THROW(db.open(path, "lume.4702x", Database::OpenCheck::None), data::DbError);
    EXPECT_NO_THROW(db.open(path, kKey, Database::OpenCheck::None));
}

namespace {

// The statements that make a file of the current version by hand: every table and one room type.
std::string tablesAndOneRoomType() {
    // Every create statement, one tipoquarto row and a user_version of kSchemaVersion go in one
    // transaction, so a file written this way by another connection or by the shell opens as
    // current.
    std::string sql = "BEGIN;";
    for (const auto& s : data::createStatements()) sql += s + ";";
    return sql + "INSERT INTO tipoquarto (nome) VALUES ('LUXO'); PRAGMA user_version = " +
           std::to_string(data::kSchemaVersion) + "; COMMIT;";
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The message the open refuses with, or "" when it opens.
QString refusal(const QString& path) {
    // Returns the DbError message of a refused open, or an empty string when the open succeeds.
    Database db;
    try {
        db.open(path, kKey);
    } catch (const DbError& e) {
        return e.message();
    }
    return {};
}

} // namespace

// The act edits a room and adds a cash row in one unit; failInserts makes the cash insert throw,
// so the unit is destroyed uncommitted while the exception unwinds.
TEST(Database, AFailedUnitOfWorkPutsEveryHandleBackAndTheNextActWritesOnlyItsOwnRows) {
    TempDb d;
    auto& rooms = d.h->Tbquarto;
    auto& caixa = d.h->TbCaixa;
    rooms.open();
    for (const char* n : {"SUITE 01", "SUITE 02", "SUITE 03"}) {
        rooms.insert();
        rooms.setText("Nome", n);
        rooms.setText("estatus", "LIVRE");
        rooms.post();
    }
    // This selection is the handle state the failed act must restore, even though the act selects
    // another room and later clears the filter.
    rooms.select(data::Filter().eq("nome", "SUITE 02"));   // the state before the act
    testsupport::failInserts(d.db, "CAIXA");

    auto act = [&](const char* room) {
        data::UnitOfWork work(d.db);
        rooms.select(data::Filter().eq("nome", room));
        rooms.edit();
        rooms.setText("estatus", "OCULPADO");
        rooms.post();
        caixa.open();
        caixa.insert();
        caixa.setText("Quarto", room);
        caixa.post();
        rooms.setFiltered(false);
        work.commit();
    };
    EXPECT_THROW(act("SUITE 03"), DbError);
    // The handles are as they were: the rooms handle filtered on SUITE 02, the cash book closed
    // with no insert pending.
    EXPECT_TRUE(rooms.filtered());
    EXPECT_EQ(rooms.recordCount(), 1);
    EXPECT_EQ(rooms.text("Nome"), "SUITE 02");
    EXPECT_EQ(rooms.state(), data::Table::State::Browse);
    EXPECT_FALSE(caixa.isOpen());
    EXPECT_EQ(caixa.state(), data::Table::State::Browse);

    // A refusal (an early return) drops the act the same way.
    {
        data::UnitOfWork work(d.db);
        rooms.select(data::Filter().eq("nome", "SUITE 01"));
        rooms.edit();
        rooms.setText("estatus", "LIMPANDO");
    }
    EXPECT_EQ(rooms.text("Nome"), "SUITE 02");
    EXPECT_EQ(rooms.state(), data::Table::State::Browse);

    testsupport::allowInserts(d.db, "CAIXA");
    // With inserts allowed the act succeeds; the final states show that only SUITE 01 changed, so
    // neither the failed OCULPADO on SUITE 03 nor the dropped LIMPANDO left anything.
    act("SUITE 01");
    rooms.select({});
    QStringList states;
    for (rooms.first(); !rooms.eof(); rooms.next()) states << rooms.text("Nome") + "=" + rooms.text("estatus");
    EXPECT_EQ(states, (QStringList{"SUITE 01=OCULPADO", "SUITE 02=LIVRE", "SUITE 03=LIVRE"}));
    // Closing, clearing the filter and reopening counts every stored cash row: only the one from
    // the successful act.
    caixa.close();
    caixa.setFiltered(false);
    caixa.open();
    EXPECT_EQ(caixa.recordCount(), 1);
    EXPECT_EQ(caixa.text("Quarto"), "SUITE 01");
}

// A post that throws outside any unit must put the handle back to Browse with nothing pending.
TEST(Database, AFailedPostOutsideAnActLeavesNothingPending) {
    TempDb d;
    auto& t = d.h->TbTipoquarto;
    t.open();
    testsupport::failInserts(d.db, "tipoquarto");
    t.insert();
    t.setText("nome", "LUXO");
    EXPECT_THROW(t.post(), DbError);
    EXPECT_EQ(t.state(), data::Table::State::Browse);
    testsupport::allowInserts(d.db, "tipoquarto");
    // This insert starts from an empty record, so after reopening only MASTER is stored and LUXO
    // is gone.
    t.insert();   // posts nothing left over
    t.setText("nome", "MASTER");
    t.post();
    t.close();
    t.open();
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.text("nome"), "MASTER");
}

TEST(Database, OpenWaitsForAnotherDesksWrite) {
    SKIP_ON_SERVER("an exclusive lock on the whole file; a server lets readers in during a write");
    TempDb d;
    // The test's own connection is closed so only the thread's and the new connection touch the
    // file.
    d.db.close();
    // Another program holds the file exclusively for a moment, as during its commit.
    std::atomic<bool> locked{false};
    // The thread holds an exclusive lock for 1500 ms after its insert; the main thread spins on
    // the atomic flag so the open starts only once the lock is taken.
    std::thread other([&] {
        Database w;
        w.open(d.path, kKey);
        w.exec("BEGIN EXCLUSIVE");
        w.exec("INSERT INTO tipoquarto (nome) VALUES ('LUXO')");
        locked = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        w.exec("COMMIT");
    });
    while (!locked) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Database db;
    // The open must wait for the commit rather than throw, and after the join the thread's row is
    // visible.
    EXPECT_NO_THROW(db.open(d.path, kKey));
    other.join();
    data::Table t(db, "tipoquarto");
    t.open();
    EXPECT_EQ(t.recordCount(), 1);
}

TEST(Database, FilesThatCannotServeTheDeskAreRefusedUntouched) {
    QTemporaryDir dir;
    const QString path = dir.filePath("dados.ABS");
    tool::createDatabase(path, kKey, true);
    const QByteArray good = fileBytes(path);

    // Read-only file, then read-only folder.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_TRUE(refusal(path).contains("somente para leitura")) << refusal(path).toStdString();
    // Write permission is given back to the file before the folder is locked, so the second
    // refusal comes from the folder alone.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const auto folderPerms = QFile::permissions(dir.path());
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_TRUE(refusal(path).contains("não permite gravar")) << refusal(path).toStdString();
    QFile::setPermissions(dir.path(), folderPerms);
    // After both refusals and with permissions restored the bytes are unchanged and the file
    // opens.
    EXPECT_EQ(fileBytes(path), good);
    EXPECT_EQ(refusal(path), "");

    // A page of the rooms table damaged in the middle of the file.
    int pageSize = 0, roomsPage = 0;
    {
        Database db;
        db.open(path, kKey);
        data::Statement& st = db.prepare("PRAGMA page_size");
        ASSERT_TRUE(st.step());
        pageSize = sqlite3_column_int(st.raw(), 0);
        // Each statement is reset after its row is read so it ends its read before the connection
        // closes.
        st.reset();
        data::Statement& r = db.prepare("SELECT rootpage FROM sqlite_master WHERE name = 'quantos'");
        ASSERT_TRUE(r.step());
        roomsPage = sqlite3_column_int(r.raw(), 0);
        r.reset();
    }
    // The rooms table must not start on page 1, so the damage leaves the first page, where the key
    // and schema are read, intact.
    ASSERT_GT(roomsPage, 1);
    QByteArray damaged = good;
    // Page n starts at (n - 1) times the page size; with 4096-byte pages and root page 3 the bytes
    // changed start at 8192 + 2048 = 10240, the middle of that page.
    const qint64 at = qint64(roomsPage - 1) * pageSize + pageSize / 2;
    for (int i = 0; i < 16; ++i) damaged[at + i] = char(damaged[at + i] ^ 0x5a);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(damaged);
    }
    EXPECT_TRUE(refusal(path).contains("danificado")) << refusal(path).toStdString();
    // The damaged file is refused and left byte for byte as it was.
    EXPECT_EQ(fileBytes(path), damaged);

    // An empty file is not "version 0".
    const QString empty = dir.filePath("vazio.ABS");
    // A zero-byte file must be refused as empty rather than taken as a new database of version 0,
    // and must stay at zero bytes.
    QFile(empty).open(QIODevice::WriteOnly);
    EXPECT_TRUE(refusal(empty).contains("vazio")) << refusal(empty).toStdString();
    EXPECT_EQ(QFileInfo(empty).size(), 0);
}

namespace {
// The version stamped in the open file.
int fileVersion(Database& db) {
    data::Statement& v = db.prepare("PRAGMA user_version");
    const int version = v.step() ? sqlite3_column_int(v.raw(), 0) : -1;
    v.reset();
    return version;
}
} // namespace

// The file is turned back to version 1: the index is dropped and a room carries a picture in FOTO.
TEST(Database, AFileOfTheFirstVersionIsBroughtUpToDateWhenOpened) {
    SKIP_ON_SERVER("bringing an older file up to date; server houses are created at the current version");
    TempDb d;
    d.db.exec("DROP INDEX quantos_quadro");
    d.db.exec("INSERT INTO quantos (Nome, estatus, FOTO) VALUES ('SUITE 01', 'LIVRE', x'89504e47')");
    d.db.exec("PRAGMA user_version = 1");
    d.db.close();
    Database db;
    db.open(d.path, kKey);
    // Opening brings it to kSchemaVersion, recreates quantos_quadro and clears FOTO while the
    // room's name and status stay.
    EXPECT_EQ(fileVersion(db), data::kSchemaVersion);
    data::Statement& i = db.prepare("SELECT count(*) FROM sqlite_master WHERE name = 'quantos_quadro'");
    ASSERT_TRUE(i.step());
    EXPECT_EQ(sqlite3_column_int(i.raw(), 0), 1);
    i.reset();
    // Rooms no longer carry a copy of their status picture; the room itself is kept.
    data::Statement& r = db.prepare("SELECT Nome, estatus, FOTO IS NULL FROM quantos");
    ASSERT_TRUE(r.step());
    EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(r.raw(), 0))), "SUITE 01");
    EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(r.raw(), 1))), "LIVRE");
    EXPECT_EQ(sqlite3_column_int(r.raw(), 2), 1);
    r.reset();
}

TEST(Database, AFileBeforeThePixFieldsGetsThemEmptyAndKeepsTheCompany) {
    SKIP_ON_SERVER("bringing an older file up to date; server houses are created at the current version");
    TempDb d;
    d.db.exec("UPDATE empresa SET nome = 'MOTEL LUA', cidade = 'caixa@lua.com.br'");
    // older is the version just before pixchave appeared; all three columns must share that since
    // value, so dropping them rebuilds the older empresa table exactly.
    const int older = data::table("empresa").field("pixchave")->since - 1;
    ASSERT_GE(older, 1);
    for (const char* column : {"pixchave", "pixnome", "pixcidade"}) {
        ASSERT_EQ(data::table("empresa").field(column)->since, older + 1) << column;
        d.db.exec(std::string("ALTER TABLE empresa DROP COLUMN ") + column);
    }
    d.db.exec("PRAGMA user_version = " + std::to_string(older));
    d.db.close();
    Database db;
    db.open(d.path, kKey);
    EXPECT_EQ(fileVersion(db), data::kSchemaVersion);
    data::Table t(db, "empresa");
    t.open();
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.text("nome"), "MOTEL LUA");
    EXPECT_EQ(t.text("cidade"), "caixa@lua.com.br");
    // The columns added on open read as empty strings, while the company's existing values are
    // kept.
    for (const char* column : {"pixchave", "pixnome", "pixcidade"}) EXPECT_EQ(t.text(column), "") << column;
    // The new columns take writes like the others.
    t.edit();
    t.setText("pixchave", "lua@exemplo.com.br");
    t.post();
    t.close();
    t.open();
    EXPECT_EQ(t.text("pixchave"), "lua@exemplo.com.br");
}

TEST(Database, AFileWithTheFormerSmallPagesStillOpens) {
    QTemporaryDir dir;
    const QString old = dir.filePath("antigo.ABS");
    {
        // The raw SQLite API with keyConnection at a 1024-byte page size writes a file without
        // going through Database.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(old).constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                  nullptr), SQLITE_OK);
        ASSERT_EQ(data::keyConnection(raw, kKey, 1024), SQLITE_OK);
        const std::string sql = tablesAndOneRoomType();
        ASSERT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
        sqlite3_close(raw);
    }
    Database db;
    ASSERT_NO_THROW(db.open(old, kKey));
    data::Statement& st = db.prepare("PRAGMA page_size");
    ASSERT_TRUE(st.step());
    // Opening must keep the file's 1024-byte page size rather than change it.
    EXPECT_EQ(sqlite3_column_int(st.raw(), 0), 1024);
    st.reset();
    data::Table t(db, "tipoquarto");
    t.open();
    EXPECT_EQ(t.text("nome"), "LUXO");
}

namespace {

// Runs Debian's `sqlcipher` shell on a file with the given statements after the key and page
// size. ok: it ended normally and wrote no error.
struct ShellRun {
    // ok needs a normal exit with code 0 and nothing on standard error, so an error message counts
    // as a failure even when the exit code is 0.
    bool ok = false;
    QString out;
    QString err;
};

// The key and cipher page size go on standard input before the statements; -init /dev/null keeps
// any startup file out, and the run may take up to 60 seconds.
ShellRun sqlcipherShell(const QString& shell, const QString& path, int pageSize, const std::string& sql) {
    QProcess p;
    p.start(shell, {"-batch", "-init", "/dev/null", path});
    const std::string script = "PRAGMA key='" + std::string(kKey) + "';\nPRAGMA cipher_page_size=" +
                               std::to_string(pageSize) + ";\n" + sql + "\n";
    p.write(script.c_str());
    p.closeWriteChannel();
    const bool ended = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    ShellRun run;
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    run.ok = ended && run.err.isEmpty();
    return run;
}

// Empty when no sqlcipher executable is on the path; the tests that need it skip then.
QString sqlcipherShellPath() { return QStandardPaths::findExecutable("sqlcipher"); }

int pageSizeOf(Database& db) {
    data::Statement& st = db.prepare("PRAGMA page_size");
    const int size = st.step() ? sqlite3_column_int(st.raw(), 0) : 0;
    st.reset();
    return size;
}

} // namespace

// The file format is the one of the former engine (SQLCipher 3): its shell reads what the
// program writes, and the program reads and writes on what it wrote, with either page size.
TEST(FileFormat, AFileTheProgramCreatesOpensInTheSqlcipherShell) {
    SKIP_ON_SERVER("the encrypted file format");
    const QString shell = sqlcipherShellPath();
    if (shell.isEmpty()) GTEST_SKIP() << "no sqlcipher shell";
    TempDb d;
    d.db.exec("INSERT INTO tipoquarto (nome) VALUES ('LUXO')");
    d.db.close();
    // The shell must read both the row and the version stamp; read with a 1024-byte page size the
    // same file fails, so the page size is part of the format.
    const ShellRun run = sqlcipherShell(shell, d.path, 4096, "SELECT nome FROM tipoquarto; PRAGMA user_version;");
    ASSERT_TRUE(run.ok) << run.err.toStdString();
    EXPECT_EQ(run.out.split('\n', Qt::SkipEmptyParts),
              QStringList({"LUXO", QString::number(data::kSchemaVersion)}));
    EXPECT_FALSE(sqlcipherShell(shell, d.path, 1024, "SELECT nome FROM tipoquarto;").ok)
        << "the page size is part of the format";
}

TEST(FileFormat, AFileTheFormerEngineWroteOpensKeepsItsRowsAndStaysInItsFormat) {
    const QString shell = sqlcipherShellPath();
    if (shell.isEmpty()) GTEST_SKIP() << "no sqlcipher shell";
    // Each page size is tried in its own directory: the shell writes the file, the program opens
    // it with the full check, keeps its page size, reads its row and adds one.
    for (int pageSize : {4096, 1024}) {
        SCOPED_TRACE(pageSize);
        QTemporaryDir dir;
        const QString path = dir.filePath("antigo.ABS");
        const std::string sql = tablesAndOneRoomType();
        const ShellRun written = sqlcipherShell(shell, path, pageSize, sql);
        ASSERT_TRUE(written.ok) << written.err.toStdString();
        {
            // The connection is closed at the end of this scope before the shell reads the file
            // again.
            Database db;
            ASSERT_NO_THROW(db.open(path, kKey, Database::OpenCheck::Full));
            EXPECT_EQ(pageSizeOf(db), pageSize);
            data::Table t(db, "tipoquarto");
            t.open();
            EXPECT_EQ(t.text("nome"), "LUXO");
            db.exec("INSERT INTO tipoquarto (nome) VALUES ('SUITE')");
        }
        // The shell, at the same page size, must read both rows in order, so the program wrote in
        // the shell's format.
        const ShellRun read = sqlcipherShell(shell, path, pageSize, "SELECT nome FROM tipoquarto ORDER BY rowid;");
        ASSERT_TRUE(read.ok) << read.err.toStdString();
        EXPECT_EQ(read.out.split('\n', Qt::SkipEmptyParts), QStringList({"LUXO", "SUITE"}));
    }
}

// The pragmas the README gives for the engine's own shells describe the same format.
TEST(FileFormat, TheEnginesCipherPragmasReadAFileTheProgramCreates) {
    SKIP_ON_SERVER("the encrypted file format");
    TempDb d;
    d.db.exec("INSERT INTO tipoquarto (nome) VALUES ('LUXO')");
    d.db.close();
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(d.path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const std::string pragmas = "PRAGMA cipher='sqlcipher'; PRAGMA legacy=3; PRAGMA legacy_page_size=4096; PRAGMA key='" +
                                std::string(kKey) + "';";
    EXPECT_EQ(sqlite3_exec(raw, pragmas.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT nome FROM tipoquarto", -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW) << sqlite3_errmsg(raw);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "LUXO");
    sqlite3_finalize(st);
    sqlite3_close(raw);
}

namespace {

// A file of the demonstration house with a few bytes of one table's page flipped: the key and the
// schema still read, the table does not.
QString damagedHouse(QTemporaryDir& dir, const char* table) {
    const QString path = dir.filePath("dados.ABS");
    tool::createDatabase(path, kKey, true);
    int pageSize = 0, root = 0;
    {
        Database db;
        db.open(path, kKey);
        data::Statement& st = db.prepare("PRAGMA page_size");
        if (st.step()) pageSize = sqlite3_column_int(st.raw(), 0);
        st.reset();
        data::Statement& r = db.prepare(std::string("SELECT rootpage FROM sqlite_master WHERE name = '") + table + "'");
        if (r.step()) root = sqlite3_column_int(r.raw(), 0);
        r.reset();
    }
    QByteArray bytes = fileBytes(path);
    const qint64 at = qint64(root - 1) * pageSize + pageSize / 2;
    for (int i = 0; i < 16; ++i) bytes[at + i] = char(bytes[at + i] ^ 0x5a);
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
}

QString journalMode(Database& db) {
    data::Statement& st = db.prepare("PRAGMA journal_mode");
    const QString mode = st.step() ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.raw(), 0)))
                                   : QString();
    st.reset();
    return mode;
}

} // namespace

// The start proves the key and reads the schema, and checks every page meanwhile: a damaged page
// is found before anything is written, and the desk writes nothing into the file from then on.
TEST(Database, TheStartsBackgroundCheckRefusesADamagedFileBeforeAnyWrite) {
    QTemporaryDir dir;
    const QString path = damagedHouse(dir, "Produtos");
    const QByteArray damaged = fileBytes(path);
    Database db;
    // A Background open returns at once even though Produtos is damaged.
    ASSERT_NO_THROW(db.open(path, kKey, Database::OpenCheck::Background)) << "the board does not wait for the check";
    data::Table rooms(db, "tipoquarto");
    // The first write waits for the check and is refused; the verdict then names the damage,
    // damaged() is true and the file is unchanged.
    EXPECT_THROW(
        {
            data::UnitOfWork work(db);
            db.exec("INSERT INTO tipoquarto (nome) VALUES ('NOVO')");
            work.commit();
        },
        DbError)
        << "the first write waits for the check and is refused";
    const std::optional<QString> verdict = db.pageCheckVerdict();
    ASSERT_TRUE(verdict.has_value());
    EXPECT_TRUE(verdict->contains("danificado")) << verdict->toStdString();
    EXPECT_TRUE(db.damaged());
    db.close();
    EXPECT_EQ(fileBytes(path), damaged);

    // A sound file: the verdict is "", and acts write as ever.
    QTemporaryDir other;
    const QString sound = other.filePath("dados.ABS");
    tool::createDatabase(sound, kKey, true);
    Database ok;
    ok.open(sound, kKey, Database::OpenCheck::Background);
    {
        data::UnitOfWork work(ok);
        ok.exec("INSERT INTO tipoquarto (nome) VALUES ('NOVO')");
        work.commit();
    }
    // For a sound file the verdict is present and empty, and the write goes through.
    EXPECT_EQ(ok.pageCheckVerdict(), std::optional<QString>(QString()));
}

// The house's journal comes from lumivarte.ini: the write-ahead log lets a desk commit while
// another desk is in the middle of a read; going back to the rollback journal works once a desk
// has the file to itself.
TEST(Database, TheJournalFollowsTheHouseSetting) {
    SKIP_ON_SERVER("the file's journal");
    TempDb d;
    d.db.close();
    // Without a setting in the ini the journal is not the write-ahead log.
    EXPECT_FALSE(data::walJournal(d.path));
    {
        QSettings ini(data::settingsPath(d.path), QSettings::IniFormat);
        ini.setValue("banco/diario", "WAL");
    }
    ASSERT_TRUE(data::walJournal(d.path));
    Database reader, writer;
    reader.open(d.path, kKey);
    writer.open(d.path, kKey);
    EXPECT_TRUE(reader.walJournal());
    EXPECT_EQ(journalMode(writer), "wal");

    // The reader is half way through a read; the writer commits at once all the same.
    data::Statement& walk = reader.prepare("SELECT nome FROM tipoquarto UNION ALL SELECT 'x'");
    // UNION ALL with a constant row guarantees a first row even if tipoquarto is empty, so the
    // reader stays in the middle of its read.
    ASSERT_TRUE(walk.step());
    // A busy timeout of 0 makes the writer fail at once on any lock conflict, so a successful
    // commit shows the reader did not block it.
    writer.exec("PRAGMA busy_timeout=0");
    {
        data::UnitOfWork work(writer);
        writer.exec("INSERT INTO tipoquarto (nome) VALUES ('WAL')");
        EXPECT_NO_THROW(work.commit());
    }
    walk.reset();

    {
        QSettings ini(data::settingsPath(d.path), QSettings::IniFormat);
        ini.setValue("banco/diario", "");
    }
    Database third;
    third.open(d.path, kKey);
    // With the setting cleared, a connection opened while others hold the file keeps the
    // write-ahead log.
    EXPECT_TRUE(third.walJournal()) << "others have the file open: it keeps its journal";
    third.close();
    reader.close();
    writer.close();
    Database alone;
    // Once every other connection is closed, the open switches to the rollback journal and the row
    // written under the log is in the file.
    alone.open(d.path, kKey);
    EXPECT_FALSE(alone.walJournal());
    EXPECT_EQ(journalMode(alone), "delete");
    data::Table t(alone, "tipoquarto");
    t.select(data::Filter().eq("nome", "WAL"));
    EXPECT_EQ(t.recordCount(), 1) << "the log's rows are in the file";
}

// A start that waits for another desk's write says so while it waits.
TEST(Database, OpeningTellsHowLongItHasWaitedForAnotherDesk) {
    SKIP_ON_SERVER("opening a file waits for another desk's write lock; a server lets readers in at once");
    TempDb d;
    d.db.close();
    std::atomic<bool> locked{false};
    // The thread holds an exclusive lock for 900 ms; the main thread waits for the flag before it
    // opens.
    std::thread other([&] {
        Database w;
        w.open(d.path, kKey);
        w.exec("BEGIN EXCLUSIVE");
        locked = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(900));
        w.exec("COMMIT");
    });
    while (!locked) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::vector<qint64> told;
    Database db;
    // The notice gets the milliseconds waited so far; the values must rise and the first must be
    // at least 250.
    db.setLockWaitNotice([&](qint64 ms) { told.push_back(ms); });
    EXPECT_NO_THROW(db.open(d.path, kKey));
    other.join();
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_GE(told.front(), 250);
}
