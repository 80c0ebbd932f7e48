/*
 * Implements the shared fixture helpers: dumping tables as text, writing single records, turning
 * inserts into failures with a trigger, and TempDb, which makes a fresh house on a file in a
 * temporary folder or in a database of its own on the test server.
 */
#include "testsupport.h"
#include "dbtool.h"
#include "data/singlerecord.h"
#include "data/pgserver.h"
#include <QCoreApplication>
#include <cstdio>

namespace testsupport {

QString dumpTables(data::Database& db, std::initializer_list<const char*> tables) {
    QString out;
    for (const char* table : tables) {
        data::Table t(db, table);
        t.open();
        for (t.first(); !t.eof(); t.next()) {
            // Each row is one line, "<table> <rowid>:" followed by each text field and a "|", so
            // two dumps compare equal only when every row and value matches.
            out += QString("%1 %2:").arg(table).arg(t.rowid());
            for (const auto& f : t.def().fields)
                if (f.type != data::FieldType::Blob && f.type != data::FieldType::Picture) out += t.text(f.name) + "|";
            out += "\n";
        }
    }
    return out;
}


void setSettings(data::Table& t, const std::vector<std::pair<QString, QString>>& values) {
    data::SingleRecord(t).write([&](data::Table& row) {
        for (const auto& [field, value] : values) row.setText(field, value);
    });
}

void failInserts(data::Database& db, const QString& table) {
    if (db.onServer()) {
        // The server needs a trigger function before the trigger; failInserts and allowInserts
        // must be given the same table, since the server's drop names it.
        db.exec("CREATE OR REPLACE FUNCTION full_disk() RETURNS trigger LANGUAGE plpgsql AS "
                "$$BEGIN RAISE EXCEPTION 'disk full'; END$$");
        db.exec(QString("CREATE TRIGGER full_disk BEFORE INSERT ON \"%1\" FOR EACH ROW EXECUTE FUNCTION full_disk()")
                    .arg(table).toStdString());
        return;
    }
    db.exec(QString("CREATE TRIGGER full_disk BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                .arg(table).toStdString());
}

void allowInserts(data::Database& db, const QString& table) {
    db.exec(db.onServer() ? QString("DROP TRIGGER full_disk ON \"%1\"").arg(table).toStdString()
                          : std::string("DROP TRIGGER full_disk"));
}

QString testServer() { return qEnvironmentVariable("LUMIVARTE_TEST_SERVER"); }

TempDb::TempDb(bool demo) {
    // dir is declared before path, so the temporary folder already exists here.
    path = dir.filePath("dados.ABS");
    settings = dir.filePath("lumivarte.ini");
    if (const QString server = testServer(); !server.isEmpty()) {
        static int made = 0;
        // The pid and the per-process counter keep names apart across test processes and across
        // TempDb objects in one process, e.g. lvt_4242_1 then lvt_4242_2.
        serverDb = QString("lvt_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
        data::PgLink(server).exec("CREATE DATABASE " + serverDb.toStdString() + " TEMPLATE template0 ENCODING 'UTF8'");
        // A later keyword wins over an earlier one in a connection string.
        path = server + " dbname=" + serverDb;
    }
    tool::createDatabase(path, kKey, demo);
    db.open(path, kKey);
    h = std::make_unique<data::Handles>(db);
}

TempDb::~TempDb() {
    // The handles are released before the connection closes and the connection closes before the
    // drop; a failed drop is only printed, since a destructor must not throw.
    h.reset();
    db.close();
    if (serverDb.isEmpty()) return;
    try {
        data::PgLink(testServer()).exec("DROP DATABASE IF EXISTS " + serverDb.toStdString() + " WITH (FORCE)");
    } catch (const data::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    }
}

} // namespace testsupport
