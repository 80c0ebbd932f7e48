// One desk of a multi-desk race: a separate program copy on the shared database file, driven by
// the race test and the check-in benchmark, which start several of these at once.
//
//   desk_race_worker checkin  <db> <desk-id> <room name>... [--go=FILE]
//   desk_race_worker password <db> <operator rowid> <password> [--go=FILE]
//   desk_race_worker close    <db> <desk-id> <stay code>... [--go=FILE]
//
// The database is opened with its key (data::databaseKey). Each desk first reads what its window
// would show (the open shift's number, each room's board slot), then prints "ready" and, when
// --go is given, waits for that file to appear (polled every millisecond) so that all desks start
// the acts together.
//
// checkin: opens an account on every listed room in the given order, as the account-opening
// window confirms a check-in of a room shown free; plate and operator are "DESK<id>". One line
// per room, tab-separated:  room <name> <outcome> <microseconds of openAccount> [<error message>]
// where outcome is Done, RoomNotFound, RoomChanged, ShiftClosed or Error (a DbError reached the
// desk). Then "span <start ms> <end ms>" (wall clock, milliseconds since the epoch, from the go
// signal to the last act).
//
// close: closes the account of every listed stay in the given order, paid in cash, as the closing
// window confirms it; operator "DESK<id>". The time charge is 30,00 and the grand total 30,00 plus
// the consumption. One line per stay:  stay <code> <Closed|ClosedWithoutTime|StayGone|ShiftClosed|Error> [message]
//
// password: sets the operator's password; prints "result <Done|HeldByOther|Empty|Error> [message]".
//
// Exit status 0 when every act ran (whatever its outcome), 2 on a usage or start-up error.
#include "access/password.h"
#include "billing/closing.h"
#include "cash/shift.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/handles.h"
#include "data/settings.h"
#include "stay/accountopening.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

void say(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void waitForGo(const QString& goFile) {
    say("ready");
    if (goFile.isEmpty()) return;
    while (!QFileInfo::exists(goFile)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

const char* outcomeName(stay::OpeningOutcome o) {
    switch (o) {
    case stay::OpeningOutcome::Done: return "Done";
    case stay::OpeningOutcome::RoomNotFound: return "RoomNotFound";
    case stay::OpeningOutcome::RoomChanged: return "RoomChanged";
    case stay::OpeningOutcome::ShiftClosed: return "ShiftClosed";
    }
    return "?";
}

const char* resultName(operators::SetPasswordResult r) {
    switch (r) {
    case operators::SetPasswordResult::Done: return "Done";
    case operators::SetPasswordResult::HeldByOther: return "HeldByOther";
    case operators::SetPasswordResult::Empty: return "Empty";
    }
    return "?";
}

qint64 epochMs() { return QDateTime::currentMSecsSinceEpoch(); }

int checkIn(data::Database& db, const QString& desk, const QStringList& rooms, const QString& goFile) {
    data::Handles h(db);
    const QString plate = "DESK" + desk;
    // What each desk's window shows before the operator confirms: the shift number beside the
    // padlock and the room's board slot.
    const QString documento = cash::readShiftState(h.tbcaixaAbertura).documento;
    QStringList numeros;
    for (const QString& nome : rooms) {
        h.Tbquarto.select(data::Filter().eq("nome", nome));
        numeros << (h.Tbquarto.hasRecord() ? h.Tbquarto.text("numero") : QString());
        h.Tbquarto.setFiltered(false);
    }
    waitForGo(goFile);
    const qint64 start = epochMs();
    for (int i = 0; i < rooms.size(); ++i) {
        stay::OpeningRequest r;
        r.act = stay::OpeningAct::CheckIn;
        r.nome = rooms[i];
        r.numero = numeros[i];
        r.statusWhenShown = stay::status::LIVRE;
        const QDateTime now = QDateTime::currentDateTime();
        r.values.now = now;
        r.values.documento = plate;
        r.values.codigoqaurto = stay::stayCode(r.nome, now, QString());
        r.stamp = {now, plate, documento};
        QString outcome, message;
        QElapsedTimer timer;
        timer.start();
        try {
            outcome = outcomeName(stay::openAccount(db, h, r));
        } catch (const std::exception& e) {
            outcome = "Error";
            message = QString::fromUtf8(e.what());
        }
        const qint64 us = timer.nsecsElapsed() / 1000;
        QString line = QString("room\t%1\t%2\t%3").arg(r.nome, outcome).arg(us);
        if (!message.isEmpty()) line += "\t" + message.simplified();
        say(line);
    }
    say(QString("span\t%1\t%2").arg(start).arg(epochMs()));
    return 0;
}

int password(data::Database& db, qint64 rowid, const QString& pw, const QString& goFile) {
    data::Handles h(db);
    waitForGo(goFile);
    try {
        say(QString("result\t") + resultName(operators::setPassword(db, h.TbOperador, rowid, pw)));
    } catch (const std::exception& e) {
        say(QString("result\tError\t") + QString::fromUtf8(e.what()).simplified());
    }
    return 0;
}

const char* closingName(billing::ClosingOutcome o) {
    switch (o) {
    case billing::ClosingOutcome::Closed: return "Closed";
    case billing::ClosingOutcome::ClosedWithoutTime: return "ClosedWithoutTime";
    case billing::ClosingOutcome::StayGone: return "StayGone";
    case billing::ClosingOutcome::ShiftClosed: return "ShiftClosed";
    }
    return "?";
}

int closeStays(data::Database& db, const QString& desk, const QStringList& stays, const QString& goFile) {
    data::Handles h(db);
    const QString documento = cash::readShiftState(h.tbcaixaAbertura).documento;
    waitForGo(goFile);
    for (const QString& code : stays) {
        billing::ClosingAct act;
        act.request.modo = "CONTA";
        act.request.codigoqaurto = code;
        act.request.quarto = code.left(8);
        act.request.tarifacao = "HORA";
        act.request.time = data::Money::fromDouble(30);
        act.request.grand = act.request.time;
        act.payment = 0;
        act.stamp = {QDateTime::currentDateTime(), "DESK" + desk, documento};
        QString line = "stay\t" + code + "\t";
        try {
            line += closingName(billing::closeAccount(h, act).outcome);
        } catch (const std::exception& e) {
            line += "Error\t" + QString::fromUtf8(e.what()).simplified();
        }
        say(line);
    }
    return 0;
}

int usage() {
    std::fputs("usage: desk_race_worker checkin <db> <desk-id> <room>... [--go=FILE]\n"
               "       desk_race_worker password <db> <operator-rowid> <password> [--go=FILE]\n"
               "       desk_race_worker close <db> <desk-id> <stay code>... [--go=FILE]\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString goFile;
    for (int i = args.size() - 1; i >= 0; --i)
        if (args[i].startsWith("--go=")) goFile = args.takeAt(i).mid(5);
    if (args.size() < 3) return usage();
    const QString mode = args[0];
    const QString path = args[1];
    data::Database db;
    try {
        db.open(path, data::databaseKey(path));
        if (mode == "checkin") return checkIn(db, args[2], args.mid(3), goFile);
        if (mode == "close") return closeStays(db, args[2], args.mid(3), goFile);
        if (mode == "password" && args.size() == 4) {
            bool ok = false;
            const qint64 rowid = args[2].toLongLong(&ok);
            if (ok) return password(db, rowid, args[3], goFile);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "desk_race_worker: %s\n", e.what());
        return 2;
    }
    return usage();
}
