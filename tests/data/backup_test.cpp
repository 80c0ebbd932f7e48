/*
 * Covers copying the live encrypted database to a backup file, checking a copy, restoring the live
 * file from a copy, and replacing a damaged live file with a checked copy. dumpAll turns every
 * table of the schema into hex text, so a copy, a restore or another connection can be compared
 * row by row. execKeyed alters a file from outside the program to build copies from older or newer
 * versions, or with foreign tables. Each test checks the result, and for failures, that the live
 * file and the backup folder stay exactly as they were.
 */
#include "data/backup.h"
#include "data/engine.h"
#include "data/schema.h"
#include "data/unitofwork.h"
#include "dbtool.h"
#include "testsupport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

using data::Database;
using data::DbError;
using testsupport::kKey;
using testsupport::TempDb;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    // A missing or unreadable file reads as empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every row of every table of the program, every column (blobs as hex), in rowid order.
QString dumpAll(Database& db) {
    QString out;
    for (const data::TableDef& t : data::schema()) {
        sqlite3_stmt* st = nullptr;
        // rowid comes first and sets the order, so two dumps match only when the rows and their
        // rowids are the same and in the same order.
        const QByteArray sql = "SELECT rowid, * FROM \"" + t.name.toUtf8() + "\" ORDER BY rowid";
        if (sqlite3_prepare_v2(db.raw(), sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            // A table missing from the file shows up in the dump instead of failing the call.
            out += "missing " + t.name + "\n";
            continue;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            out += t.name + ":";
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                // Each column is taken as bytes and hexed, so blobs and text with any byte compare
                // exactly.
                const auto* p = static_cast<const char*>(sqlite3_column_blob(st, c));
                out += QByteArray(p, sqlite3_column_bytes(st, c)).toHex() + "|";
            }
            out += "\n";
        }
        sqlite3_finalize(st);
    }
    return out;
}

// Runs SQL on a file opened raw with a key (4 KB pages), as another tool would.
void execKeyed(const QString& path, const char* key, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr), SQLITE_OK);
    // Keys the connection with 4096-byte pages, as the test header says, so the program can open
    // what this writes.
    ASSERT_EQ(data::keyConnection(db, key, 4096), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Changes the live file the way a day's work would, so that a restore has something to undo.
void workADay(Database& db) {
    // Deletes two rooms, changes the config row and adds a room, so a restore has rows to bring
    // back, to change back and to remove.
    db.exec("DELETE FROM quantos WHERE rowid IN (SELECT rowid FROM quantos LIMIT 2)");
    db.exec("UPDATE config SET backup = 'Sim', local = '/outra/pasta'");
    db.exec("INSERT INTO quantos (Nome, tipo, estatus) VALUES ('99', 'Luxo', 'Livre')");
}

QStringList filesIn(const QString& folder) {
    // Hidden and system files are listed too, so a leftover journal or temporary file would show.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

TEST(Backup, CopyIsEncryptedWithTheKeyAndHoldsEveryRow) {
    SKIP_ON_SERVER("the encrypted copy of the file; a server house is copied by the server's own tools");
    TempDb d(true);
    QTemporaryDir out;
    const QString copy = out.filePath("copia.ABS");
    data::backupTo(d.db, copy);

    const QByteArray bytes = bytesOf(copy);
    ASSERT_GE(bytes.size(), 4096);
    // An unencrypted SQLite file starts with this header.
    EXPECT_FALSE(bytes.startsWith("SQLite format 3")) << "a copy is never written in the clear";
    EXPECT_EQ(filesIn(out.path()), QStringList{"copia.ABS"}) << "no temporary file or journal is left";

    EXPECT_NO_THROW(data::checkBackup(copy, kKey));
    // A wrong key is refused both by checkBackup and by open.
    EXPECT_THROW(data::checkBackup(copy, "lume.4702"), DbError);
    Database wrong;
    EXPECT_THROW(wrong.open(copy, "lume.4702"), DbError);
    EXPECT_EQ(bytesOf(copy), bytes) << "a wrong key writes nothing";

    Database opened;
    opened.open(copy, kKey, Database::OpenCheck::Full);
    EXPECT_EQ(dumpAll(opened), dumpAll(d.db));
    // Guards against the two dumps being equal only because both are empty.
    EXPECT_NE(dumpAll(d.db).count("\nquantos:"), 0) << "the demo house has rooms to compare";
}

TEST(Backup, ReplacesAnOlderCopyAndAFailedCopyLeavesNothing) {
    SKIP_ON_SERVER("the encrypted copy of the file; a server house is copied by the server's own tools");
    TempDb d(true);
    QTemporaryDir out;
    const QString copy = out.filePath("copia.ABS");
    data::backupTo(d.db, copy);
    workADay(d.db);
    data::backupTo(d.db, copy);
    Database opened;
    opened.open(copy, kKey);
    EXPECT_EQ(dumpAll(opened), dumpAll(d.db)) << "the second copy replaced the first";

    // A copy refused before it starts and one into a folder that is not there leave no file.
    d.db.begin();
    EXPECT_THROW(data::backupTo(d.db, out.filePath("meio.ABS")), DbError);
    d.db.rollback();
    EXPECT_THROW(data::backupTo(d.db, out.filePath("nao/existe.ABS")), DbError);
    EXPECT_EQ(filesIn(out.path()), QStringList{"copia.ABS"});
}

TEST(Backup, RestoreBringsBackTheRowsAndAnotherDeskSeesThem) {
    SKIP_ON_SERVER("the encrypted copy of the file; a server house is copied by the server's own tools");
    TempDb d(true);
    QTemporaryDir out;
    const QString copy = out.filePath("copia.ABS");
    const QString saved = dumpAll(d.db);
    data::backupTo(d.db, copy);
    const QByteArray copyBytes = bytesOf(copy);

    Database otherDesk;
    otherDesk.open(d.path, kKey);
    workADay(d.db);
    ASSERT_NE(dumpAll(otherDesk), saved);

    // The room table is opened before the restore, to show that a handle already open then reads
    // the restored rows.
    d.h->Tbquarto.open();
    std::vector<QString> heard;
    // Records each table announced as touched with many rows. A full restore must announce every
    // table of the schema.
    d.db.setChangeListener([&](const data::Changes& c) {
        for (const auto& t : data::schema())
            if (c.touches(t.name) && c.manyRows(t.name)) heard.push_back(t.name);
    });
    data::restoreFrom(d.db, copy);
    EXPECT_EQ(heard.size(), data::schema().size()) << "this desk's windows hear every table rewritten";
    d.db.setChangeListener({});
    EXPECT_EQ(dumpAll(d.db), saved);
    // Room count: each 'quantos:' after a newline is one row, plus one if the dump itself starts
    // with that table.
    EXPECT_EQ(d.h->Tbquarto.recordCount(), saved.count("\nquantos:") + (saved.startsWith("quantos:") ? 1 : 0))
        << "a handle open across the restore reads the restored rows";
    EXPECT_EQ(dumpAll(otherDesk), saved) << "another desk reads the restored rows";
    EXPECT_EQ(bytesOf(copy), copyBytes) << "the copy itself is only read";

    // The connection goes on as before: the copy is no longer attached and acts still write.
    data::UnitOfWork work(d.db);
    d.db.exec("UPDATE config SET backup = 'Não'");
    work.commit();
    EXPECT_EQ(dumpAll(otherDesk).contains(QByteArray("Não").toHex()), true);
}

TEST(Backup, RestoreOfACopyFromAnOlderVersionGivesWhatOpeningItWouldGive) {
    SKIP_ON_SERVER("the encrypted copy of the file; a server house is copied by the server's own tools");
    TempDb d(true);
    QTemporaryDir out;
    const QString copy = out.filePath("copia.ABS");
    d.db.exec("UPDATE config SET saltsenha = 'sal-da-casa', local = '/copias'");
    data::backupTo(d.db, copy);
    // A copy made before the version that added the password salt lacks that column.
    const int older = data::table("config").field("saltsenha")->since - 1;
    ASSERT_GE(older, 1);
    execKeyed(copy, kKey,
              QString("ALTER TABLE config DROP COLUMN saltsenha; PRAGMA user_version = %1").arg(older).toUtf8().constData());
    // What the program makes of that copy when it opens it (brought up to date) is what a restore
    // of it must give.
    const QString reference = out.filePath("referencia.ABS");
    // The reference is opened, and so brought up to date, as a separate file, leaving the restore
    // source as it was written.
    ASSERT_TRUE(QFile::copy(copy, reference));
    QString expected;
    {
        Database opened;
        opened.open(reference, kKey);
        expected = dumpAll(opened);
    }
    // The salt value was lost with the dropped column, so the expected dump cannot contain it.
    ASSERT_FALSE(expected.contains(QByteArray("sal-da-casa").toHex()));
    workADay(d.db);
    data::restoreFrom(d.db, copy);
    EXPECT_EQ(dumpAll(d.db), expected);
}

TEST(Backup, FailedRestoreLeavesTheLiveFileByteIdentical) {
    SKIP_ON_SERVER("the encrypted copy of the file; a server house is copied by the server's own tools");
    TempDb d(true);
    QTemporaryDir out;
    const QString good = out.filePath("copia.ABS");
    data::backupTo(d.db, good);
    workADay(d.db);

    const QString wrongKey = out.filePath("outra_senha.ABS");
    tool::createDatabase(wrongKey, "outra-chave", true);
    const QString damaged = out.filePath("danificada.ABS");
    QFile::copy(good, damaged);
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Overwrites 64 bytes inside the fourth page to damage the copy.
        f.seek(3 * 4096 + 100);
        f.write(QByteArray(64, 'x'));
    }
    const QString foreign = out.filePath("estranha.ABS");
    // A keyed file holding only a table the program does not define.
    execKeyed(foreign, kKey, "CREATE TABLE clientes (nome TEXT); PRAGMA user_version = 1");
    const QString newer = out.filePath("nova.ABS");
    QFile::copy(good, newer);
    // A version number above the one the program knows.
    execKeyed(newer, kKey, "PRAGMA user_version = 99");
    const QString empty = out.filePath("vazia.ABS");
    // A zero-byte file.
    QFile(empty).open(QIODevice::WriteOnly);

    // The last single-record table refuses its row, so the restore fails after the tables before
    // it were already emptied and refilled.
    QString last;
    // Picks the last single-record table in schema order.
    for (const auto& t : data::schema())
        if (t.singleRecord) last = t.name;
    // The trigger aborts every insert into that table, so the good copy fails part-way through.
    d.db.exec(QString("CREATE TRIGGER recusa BEFORE INSERT ON \"%1\" BEGIN SELECT RAISE(ABORT, 'gravação recusada'); END")
                  .arg(last)
                  .toStdString());
    const QString before = dumpAll(d.db);
    const QByteArray bytes = bytesOf(d.path);
    int announced = 0;
    d.db.setChangeListener([&](const data::Changes&) { ++announced; });

    struct Case {
        const char* what;
        QString source;
    };
    for (const Case& c : {Case{"wrong key", wrongKey}, Case{"damaged", damaged}, Case{"foreign tables", foreign},
                          Case{"newer version", newer}, Case{"empty file", empty},
                          Case{"missing file", out.filePath("nada.ABS")}, Case{"fails mid-restore", good}}) {
        SCOPED_TRACE(c.what);
        try {
            data::restoreFrom(d.db, c.source);
            ADD_FAILURE() << "restored";
        } catch (const DbError& e) {
            EXPECT_FALSE(e.message().isEmpty());
            EXPECT_FALSE(e.message().contains(kKey)) << "the key is never shown";
        }
        // After every failure, the live file's bytes, the transaction depth and every row are
        // unchanged.
        EXPECT_EQ(bytesOf(d.path), bytes);
        EXPECT_EQ(d.db.transactionDepth(), 0);
        EXPECT_EQ(dumpAll(d.db), before);
    }
    EXPECT_EQ(announced, 0) << "a restore that failed announces nothing";
    d.db.exec("DROP TRIGGER recusa");
    // With the trigger gone, the same good copy restores, so the failed attempt left no attachment
    // behind.
    EXPECT_NO_THROW(data::restoreFrom(d.db, good)) << "the copy was not attached twice";
}

TEST(Backup, TheLiveFileIsNeverItsOwnCopy) {
    SKIP_ON_SERVER("the encrypted copy of the file; a server house is copied by the server's own tools");
    TempDb d;
    QTemporaryDir out;
    const QString link = out.filePath("atalho.ABS");
    // A symlink and a hard link reach the live file under other names.
    ASSERT_EQ(::symlink(QFile::encodeName(d.path).constData(), QFile::encodeName(link).constData()), 0);
    const QString hard = out.filePath("mesmo.ABS");
    ASSERT_EQ(::link(QFile::encodeName(d.path).constData(), QFile::encodeName(hard).constData()), 0);
    const QString oldCwd = QDir::currentPath();
    // Moving into the database's folder lets the relative spellings below name the live file.
    ASSERT_TRUE(QDir::setCurrent(d.dir.path()));
    const QByteArray bytes = bytesOf(d.path);
    const QStringList beside = filesIn(d.dir.path());

    // Absolute, './'-relative, bare, through '..', a symlink and a hard link: each spelling names
    // the live file, and each is refused both ways.
    for (const QString& spelling : {d.path, QString("./dados.ABS"), QString("dados.ABS"),
                                    d.dir.path() + "/../" + QFileInfo(d.dir.path()).fileName() + "/dados.ABS",
                                    link, hard}) {
        SCOPED_TRACE(spelling.toStdString());
        EXPECT_THROW(data::backupTo(d.db, spelling), DbError);
        EXPECT_THROW(data::restoreFrom(d.db, spelling), DbError);
        EXPECT_EQ(bytesOf(d.path), bytes);
        EXPECT_EQ(filesIn(d.dir.path()), beside) << "no temporary file is left beside it";
    }
    // A copy beside the live file under another name is made.
    EXPECT_NO_THROW(data::backupTo(d.db, "./dados2.ABS"));
    EXPECT_NO_THROW(data::checkBackup(d.dir.filePath("dados2.ABS"), kKey));
    QDir::setCurrent(oldCwd);
}

TEST(Backup, ADamagedFileIsReplacedByACheckedCopyAndKeptBeside) {
    QTemporaryDir out;
    const QString live = out.filePath("dados.ABS");
    tool::createDatabase(live, kKey, true);
    const QString copy = out.filePath("copia.ABS");
    QString saved;
    {
        Database db;
        db.open(live, kKey);
        data::backupTo(db, copy);
        saved = dumpAll(db);
    }
    {
        QFile f(live);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Overwrites two pages starting inside the second page, which the quick check on open
        // refuses.
        f.seek(4096 + 100);
        f.write(QByteArray(2 * 4096, 'x'));
    }
    const QByteArray damaged = bytesOf(live);
    {
        Database refused;
        EXPECT_THROW(refused.open(live, kKey, Database::OpenCheck::Quick), DbError);
    }
    // While a program holds the file, and from a copy that is not there: refused, nothing changed.
    {
        // Holding the file open stands for a program using it, so the replacement is refused.
        QFile holder(live);
        ASSERT_TRUE(holder.open(QIODevice::ReadOnly));
        EXPECT_THROW(data::replaceDamaged(live, copy, kKey), DbError);
    }
    EXPECT_THROW(data::replaceDamaged(live, out.filePath("nao.ABS"), kKey), DbError);
    // A copy that is the live file itself is refused as well.
    EXPECT_THROW(data::replaceDamaged(live, live, kKey), DbError);
    EXPECT_EQ(bytesOf(live), damaged);

    // Returns the path the damaged file was moved to, which is the live path followed by
    // '.danificado-' and a suffix.
    const QString kept = data::replaceDamaged(live, copy, kKey);
    EXPECT_TRUE(kept.startsWith(live + ".danificado-"));
    EXPECT_EQ(bytesOf(kept), damaged) << "the damaged file is kept, not lost";
    Database db;
    db.open(live, kKey, Database::OpenCheck::Full);
    EXPECT_EQ(dumpAll(db), saved);
}
