#pragma once
// Shared test fixture pieces: a fresh database in a temporary folder.
#include "data/database.h"
#include "data/handles.h"
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

constexpr const char* kKey = "chave-de-teste";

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
