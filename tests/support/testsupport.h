#pragma once
// Shared test fixture pieces for the data and rule tests (no widgets): a fresh database in a
// temporary folder, the table dump, the fake clock, the scripted dialogs and
// the scenario builders.
#include "data/database.h"
#include "data/handles.h"
#include "fakeclock.h"
#include "scenario.h"
#include "scripteddialogs.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

constexpr const char* kKey = "chave-de-teste";

// Every row of the named tables as text (pictures and blobs left out), table by table in row
// order: equal before and after an act means the act left them untouched.
QString dumpTables(data::Database& db, std::initializer_list<const char*> tables);

// Writes fields of the first record of a single-record table (open, edit, post, close).
void setSettings(data::Table& t, const std::vector<std::pair<QString, QString>>& values);

// The server the tests run on instead of files: the libpq connection string of a throwaway
// server's maintenance database, from LUMIVARTE_TEST_SERVER, or "" for files (the default).
QString testServer();
// Whether the tests run on a server; tests of what only a file has (its pages, its copy, its
// pragmas) skip there.
inline bool onServer() { return !testServer().isEmpty(); }
// Skips the rest of a test of what only a file house has, saying why, when the tests run on a server.
#define SKIP_ON_SERVER(why)                                                                         \
    do {                                                                                            \
        if (testsupport::onServer()) GTEST_SKIP() << "only a file house has this: " << why;        \
    } while (0)

// Makes every insert into the table fail ("disk full"), as a full disk would, until allowInserts.
void failInserts(data::Database& db, const QString& table);
void allowInserts(data::Database& db, const QString& table);

// A new house created with the tool's code (status pictures included, no demo rows unless
// asked), opened on a connection the test owns: a file in a temporary folder, or, when the tests
// run on a server, a database of its own there (dropped at the end). `path` opens it again.
struct TempDb {
    explicit TempDb(bool demo = false);
    ~TempDb();
    QTemporaryDir dir;
    QString path;
    // The lumivarte.ini a desk of this house reads its settings from (printer, relay, ...), in the
    // temporary folder beside the file; a desk on a server reads one of its own just the same.
    QString settings;
    data::Database db;
    std::unique_ptr<data::Handles> h;
    QString serverDb;   // the database's name on the server, or ""
};

} // namespace testsupport
