#pragma once
// Shared test fixture pieces: a fresh database in a temporary folder.
#include "data/database.h"
#include "data/handles.h"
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

#include "fakeclock.h"
#include "scripteddialogs.h"
#include "app/ui/app.h"

namespace testsupport {

// The whole program on a fresh database: fake clock, scripted dialogs, every window created
// (nothing shown). The clock starts at 05/03/2026 10:00:00 unless told otherwise.
struct AppFixture {
    explicit AppFixture(bool demo = false, const QDateTime& now = QDateTime(QDate(2026, 3, 5), QTime(10, 0, 0)));
    ~AppFixture();
    QTemporaryDir dir;
    QString path;
    testsupport::FakeClock clock;
    testsupport::ScriptedDialogs dialogs;
    std::unique_ptr<app::App> app;
    data::Handles& h() { return *app->h; }
};

// Adds an operator without a password and with the rights text `acesso1` ("1111" grants
// positions 1 to 4), and logs it in as a successful login does. Returns its rowid.
qint64 loginOperator(AppFixture& f, const QString& nome, const QString& acesso1);

} // namespace testsupport
