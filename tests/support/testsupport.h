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
#include <memory>

namespace testsupport {

constexpr const char* kKey = "chave-de-teste";

// Every row of the named tables as text (pictures and blobs left out), table by table in row
// order: equal before and after an act means the act left them untouched.
QString dumpTables(data::Database& db, std::initializer_list<const char*> tables);

// Writes fields of the first record of a single-record table (open, edit, post, close).
void setSettings(data::Table& t, const std::vector<std::pair<QString, QString>>& values);

// A new database file created with the tool's code (status pictures included, no demo rows
// unless asked), opened on a connection the test owns.
struct TempDb {
    explicit TempDb(bool demo = false);
    QTemporaryDir dir;
    QString path;
    data::Database db;
    std::unique_ptr<data::Handles> h;
};

} // namespace testsupport
