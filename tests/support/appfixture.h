#pragma once
// The windows test support: the whole program on a fresh database.
#include "testsupport.h"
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
// Adds an operator with the password `senha` (stored as its hash only, as by a former version of
// the program) and the rights text `acesso1`, without logging it in. Returns its rowid.
qint64 addOperator(AppFixture& f, const QString& nome, const QString& senha, const QString& acesso1 = "False");

// Whether the board shows the room named `nome` with this stored picture, once the events queued
// by the last act have run (the board repaints after the handler that acted).
bool tileShows(app::App& app, const QString& nome, const QByteArray& stored);

} // namespace testsupport
