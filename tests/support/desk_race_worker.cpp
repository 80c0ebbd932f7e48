// One desk of a multi-desk race: a separate program copy on the shared database file, driven by
// the race test and the check-in benchmark, which start several of these at once.
//
//   desk_race_worker checkin  <db> <desk-id> <room name>... [--go=FILE]
//   desk_race_worker password <db> <operator rowid> <password> [--go=FILE]
//   desk_race_worker login    <db> <password> [--go=FILE]
//   desk_race_worker close    <db> <desk-id> <stay code>... [--go=FILE]
//   desk_race_worker sell     <db> <desk-id> <sales> <product code>... [--go=FILE]
//   desk_race_worker stockentry <db> <desk-id> <entries> <product code>... [--go=FILE]
//   desk_race_worker maintenance <db> <desk-id> <on|off> <room name>... [--go=FILE]
//   desk_race_worker move     <db> <desk-id> <source room>=<destination room>... [--go=FILE]
//   desk_race_worker withdraw <db> <desk-id> <count> [--go=FILE]
//   desk_race_worker closeshift <db> <rows> [--go=FILE]
//   desk_race_worker shift    <db> <desk-id> <room A> <room B> <room C> [<extra act>...] [--go=FILE]
//   desk_race_worker pester   <db> <desk-id> <count> [--go=FILE]
//   desk_race_worker reservation <db> <desk-id> <reservation rowid>=<room>... [--go=FILE]
//   desk_race_worker customer <db> <desk-id> <document>... [--go=FILE]
//   desk_race_worker newroom  <db> <desk-id> <count> [--go=FILE]
//   desk_race_worker prepaid  <db> <desk-id> <stay code> <count> [--go=FILE]
//   desk_race_worker frequency <db> <from dd/MM/yyyy> <to dd/MM/yyyy> <count> [--go=FILE]
//   desk_race_worker halfway  <db> <desk-id> checkin <room name> --go=FILE
//   desk_race_worker halfway  <db> <desk-id> close <stay code> --go=FILE
//
// <db> is a database file or a libpq connection string naming a house on a server (opened the
// same way: data::Database::open tells them apart). A file is opened with its key (data::databaseKey). Each desk first reads what its window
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
// halfway: a desk caught in the middle of an act. It begins the act's unit of work, writes its first
// half, prints "inside <server backend pid, or 0 on a file>", and only when the go file appears
// writes the other half and commits. The parent kills it (kill -9) or cuts its connection while it
// is inside. checkin: the stay row in the cash book first, then the room taken; close: the stay's
// time row paid and its items gone first, then the room sent to cleaning. After the go:
//   act <Stored|Error> [message]
//
// password: sets the operator's password; prints "result <Done|HeldByOther|Empty|Error> [message]".
// login: looks the operator up by the password, as the login window does; prints
// "login <rowid|none>" or "login Error <message>".
//
// Exit status 0 when every act ran (whatever its outcome), 2 on a usage or start-up error.
#include "access/password.h"
#include "data/textformat.h"
#include "stay/roomstatus.h"
#include <functional>
#include "billing/account.h"
#include "billing/closing.h"
#include "billing/prepaid.h"
#include "billing/tariffs.h"
#include "cash/shift.h"
#include "cash/cashclosing.h"
#include "cash/cashmoves.h"
#include "cash/cashqueries.h"
#include "data/unitofwork.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/handles.h"
#include "data/settings.h"
#include "stay/accountopening.h"
#include "stay/cleaning.h"
#include "stay/elapsed.h"
#include "sales/consumption.h"
#include "sales/sale.h"
#include "sales/stockentry.h"
#include "stay/maintenance.h"
#include "stay/customers.h"
#include "stay/reservations.h"
#include "stay/roomchange.h"
#include "settings/rooms.h"
#include <QCoreApplication>
#include <QThread>
#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <QStringList>
#include <algorithm>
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
    case stay::OpeningOutcome::NoTariff: return "NoTariff";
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

// The folder where desks leave each other notes: beside the database file, or, for a house on a
// server (which has no folder), beside the go file.
QString g_goFile;
QString notesFolder(const data::Database& db) {
    return QFileInfo(db.onServer() ? g_goFile : db.path()).absolutePath();
}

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

int login(data::Database& db, const QString& pw, const QString& goFile) {
    data::Handles h(db);
    waitForGo(goFile);
    try {
        const auto found = operators::findByPassword(h.TbOperador, pw);
        say(QString("login\t") + (found ? QString::number(found->rowid) : QString("none")));
    } catch (const std::exception& e) {
        say(QString("login\tError\t") + QString::fromUtf8(e.what()).simplified());
    }
    return 0;
}

const char* closingName(billing::ClosingOutcome o) {
    switch (o) {
    case billing::ClosingOutcome::Closed: return "Closed";
    case billing::ClosingOutcome::ClosedWithoutTime: return "ClosedWithoutTime";
    case billing::ClosingOutcome::StayGone: return "StayGone";
    case billing::ClosingOutcome::ShiftClosed: return "ShiftClosed";
    case billing::ClosingOutcome::AccountChanged: return "AccountChanged";
    case billing::ClosingOutcome::DiscountTooLarge: return "DiscountTooLarge";
    case billing::ClosingOutcome::PrepaidChanged: return "PrepaidChanged";
    case billing::ClosingOutcome::AdvanceChanged: return "AdvanceChanged";
    }
    return "?";
}

int closeStays(data::Database& db, const QString& desk, const QStringList& stays, const QString& goFile) {
    data::Handles h(db);
    const QString documento = cash::readShiftState(h.tbcaixaAbertura).documento;
    // What each account window shows before the operator confirms: the stay's consumption.
    std::map<QString, data::Money> consumption;
    for (const QString& code : stays) consumption[code] = billing::consumptionOf(h, code);
    waitForGo(goFile);
    for (const QString& code : stays) {
        billing::ClosingAct act;
        act.request.modo = "CONTA";
        act.request.codigoqaurto = code;
        act.request.quarto = code.left(8);
        act.request.tarifacao = "HORA";
        act.request.time = data::Money::fromDouble(30);
        act.request.consumption = consumption[code];
        act.request.grand = act.request.time + act.request.consumption;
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

// move <db> <desk-id> <source>=<destination>...: moves the stay of each source room to its
// destination, as the room-change window confirms it (what the window shows is read before the go
// signal). One line per move:  move <source> <destination> <Done|DestinationNotFound|
// DestinationTaken|StayGone|Error> [message]
const char* moveName(stay::RoomChangeOutcome o) {
    switch (o) {
    case stay::RoomChangeOutcome::Done: return "Done";
    case stay::RoomChangeOutcome::DestinationNotFound: return "DestinationNotFound";
    case stay::RoomChangeOutcome::DestinationTaken: return "DestinationTaken";
    case stay::RoomChangeOutcome::StayGone: return "StayGone";
    }
    return "?";
}

int moveStays(data::Database& db, const QStringList& pairs, const QString& goFile) {
    data::Handles h(db);
    std::vector<stay::RoomChangeAct> acts;
    for (const QString& pair : pairs) {
        stay::RoomChangeAct a;
        a.sourceNome = pair.section('=', 0, 0);
        a.destination = pair.section('=', 1);
        h.Tbquarto.select(data::Filter().eq("nome", a.sourceNome));
        a.codigoqaurto = h.Tbquarto.text("codigoqaurto");
        a.sourceNumero = h.Tbquarto.text("numero");
        h.Tbquarto.setFiltered(false);
        a.reason = "corrida";
        acts.push_back(a);
    }
    waitForGo(goFile);
    for (stay::RoomChangeAct& a : acts) {
        a.now = QDateTime::currentDateTime();
        QString line = "move\t" + a.sourceNome + "\t" + a.destination + "\t";
        try {
            line += moveName(stay::changeRoom(h, a).outcome);
        } catch (const std::exception& e) {
            line += "Error\t" + QString::fromUtf8(e.what()).simplified();
        }
        say(line);
    }
    return 0;
}

// maintenance <db> <desk-id> <on|off> <room>...: puts each room into maintenance (reason
// "DESK<id>") or releases it, in the given order, as the maintenance window does. One line per
// room:  room <name> <Done|Refused|Error> [message]
int maintenance(data::Database& db, const QString& desk, const QString& action, const QStringList& rooms,
                const QString& goFile) {
    data::Handles h(db);
    waitForGo(goFile);
    for (const QString& nome : rooms) {
        QString line = "room\t" + nome + "\t";
        try {
            const stay::RoomActResult r = action == "on" ? stay::putIntoMaintenance(h, nome, "DESK" + desk)
                                                         : stay::releaseFromMaintenance(h, nome);
            line += r.outcome == stay::RoomActOutcome::Done ? "Done" : "Refused";
        } catch (const std::exception& e) {
            line += "Error\t" + QString::fromUtf8(e.what()).simplified();
        }
        say(line);
    }
    return 0;
}

// newroom <db> <desk-id> <count>: creates <count> rooms one after the other, named "D<id>-<n>", of
// type "STANDARD", as the room register's "OK" on a new room does. One line per room:
//   room <name> <Done|refusal outcome|Error> <numero> [message]
int newRooms(data::Database& db, const QString& desk, int count, const QString& goFile) {
    data::Handles h(db);
    waitForGo(goFile);
    for (int i = 1; i <= count; ++i) {
        const QString nome = QString("D%1-%2").arg(desk).arg(i);
        QString line = "room\t" + nome + "\t";
        try {
            const settings::RoomResult r = settings::createRoom(h, nome, "STANDARD");
            line += (r.outcome == settings::RoomOutcome::Done ? QString("Done") : QString("Refused")) + "\t" + r.numero;
        } catch (const std::exception& e) {
            line += "Error\t\t" + QString::fromUtf8(e.what()).simplified();
        }
        say(line);
    }
    return 0;
}

// The products with these codes as the catalogue holds them, at their price.
std::vector<sales::ProductValues> catalogueProducts(data::Handles& h, const QStringList& codes) {
    std::vector<sales::ProductValues> products;
    for (const QString& code : codes) {
        h.TbProdutos.setParams("%", "%");
        h.TbProdutos.select(data::Filter().eq("codigo", code));
        products.push_back({code, h.TbProdutos.text("Nome"), h.TbProdutos.text("tipo"),
                            data::Money::fromDouble(h.TbProdutos.number("Valor"))});
        h.TbProdutos.setFiltered(false);
    }
    return products;
}

// sell <db> <desk-id> <sales> <code>...: records <sales> direct sales one after the other, each
// of one unit of every listed product (read from the catalogue before the go signal), paid in
// cash, operator and buyer "DESK<id>", as the sale window confirms them. One line per sale:
//   sale <n> <Recorded|ShiftClosed|Error> [message]
// then "span <start ms> <end ms>" as for checkin.
int sell(data::Database& db, const QString& desk, int count, const QStringList& codes, const QString& goFile) {
    data::Handles h(db);
    const QString documento = cash::readShiftState(h.tbcaixaAbertura).documento;
    sales::Sale sale;
    for (const sales::ProductValues& p : catalogueProducts(h, codes)) sale.add(p, 1);
    waitForGo(goFile);
    const qint64 start = epochMs();
    for (int n = 1; n <= count; ++n) {
        const sales::SaleAct act{sale.items(), 0, "DESK" + desk, {QDateTime::currentDateTime(), "DESK" + desk, documento}};
        QString line = QString("sale\t%1\t").arg(n);
        try {
            line += sales::recordSale(h, act).outcome == sales::SaleOutcome::Recorded ? "Recorded" : "ShiftClosed";
        } catch (const std::exception& e) {
            line += "Error\t" + QString::fromUtf8(e.what()).simplified();
        }
        say(line);
    }
    say(QString("span\t%1\t%2").arg(start).arg(epochMs()));
    return 0;
}

// stockentry <db> <desk-id> <entries> <code>...: records <entries> stock entries one after the
// other, each of <desk-id> units of every listed product (read from the catalogue before the go
// signal) at its price as the unit cost, built in the desk's own memory as the stock entry window
// builds them; operator and supplier "DESK<id>", document "DESK<id>-<n>", paid. One line per entry:
//   entry <n> <Recorded|Refused|Error> <rowid> [message]
// then "span <start ms> <end ms>" as for checkin.
int receiveStock(data::Database& db, const QString& desk, int count, const QStringList& codes, const QString& goFile) {
    data::Handles h(db);
    const std::vector<sales::ProductValues> products = catalogueProducts(h, codes);
    waitForGo(goFile);
    const qint64 start = epochMs();
    for (int n = 1; n <= count; ++n) {
        sales::StockEntry entry;
        for (const sales::ProductValues& p : products) entry.add(p, desk.toLongLong());
        const sales::StockEntryAct act{{QString("DESK%1-%2").arg(desk).arg(n), "DESK" + desk, 0, QDate::currentDate()},
                                       entry.items(), QDateTime::currentDateTime(), "DESK" + desk};
        QString line = QString("entry\t%1\t").arg(n);
        try {
            const sales::StockEntryResult r = sales::recordStockEntry(h, act);
            line += (r.outcome == sales::StockEntryOutcome::Recorded ? "Recorded\t" : "Refused\t") + QString::number(r.rowid);
        } catch (const std::exception& e) {
            line += "Error\t0\t" + QString::fromUtf8(e.what()).simplified();
        }
        say(line);
    }
    say(QString("span\t%1\t%2").arg(start).arg(epochMs()));
    return 0;
}

// withdraw <db> <desk-id> <count>: records <count> withdrawals of 1,00 one after the other, reason
// and operator "DESK<id>", as the withdrawal window confirms them (the shift number is read before
// the go signal). One line per act:  withdrawal <n> <Recorded|ShiftClosed|Error> [message]
int withdraw(data::Database& db, const QString& desk, int count, const QString& goFile) {
    data::Handles h(db);
    const QString documento = cash::readShiftState(h.tbcaixaAbertura).documento;
    waitForGo(goFile);
    for (int n = 1; n <= count; ++n) {
        const cash::Withdrawal w{{QDateTime::currentDateTime(), "DESK" + desk, documento}, data::Money::fromCents(100),
                                 "DESK" + desk};
        QString line = QString("withdrawal\t%1\t").arg(n);
        try {
            line += cash::recordWithdrawal(h, w) == cash::MoveOutcome::Recorded ? "Recorded" : "ShiftClosed";
        } catch (const std::exception& e) {
            line += "Error\t" + QString::fromUtf8(e.what()).simplified();
        }
        say(line);
    }
    return 0;
}

// prepaid <db> <desk-id> <stay code> <count>: adds one paid hour to the stay <count> times, in
// cash, as the prepaid-time window confirms it with the price it quoted; a price that changed
// meanwhile (another desk's hours came first) is quoted again and confirmed again, as an operator
// would. One line per act:  prepaid <n> <Added|refusal outcome|Error> <price in cents> [message]
int prepaid(data::Database& db, const QString& desk, const QString& code, int count, const QString& goFile) {
    data::Handles h(db);
    const QString documento = cash::readShiftState(h.tbcaixaAbertura).documento;
    const billing::TariffDay day{"QUINTA", false};
    waitForGo(goFile);
    for (int n = 1; n <= count; ++n) {
        QString line = QString("prepaid\t%1\t").arg(n);
        try {
            billing::PrepaidResult r;
            for (int attempt = 0; attempt < 50; ++attempt) {
                billing::PrepaidAct a;
                a.codigoqaurto = code;
                a.hours = 1;
                a.payment = 0;
                a.day = day;
                a.stamp = {QDateTime::currentDateTime(), "DESK" + desk, documento};
                a.price = billing::quotePrepaid(h, code, 1, day, a.stamp.now).price.value_or(data::Money());
                r = billing::addPrepaidTime(h, a);
                if (r.outcome != billing::PrepaidOutcome::PriceChanged) break;
            }
            line += QString(r.outcome == billing::PrepaidOutcome::Added ? "Added" : "Refused") + "\t" +
                    QString::number(r.price.cents());
        } catch (const std::exception& e) {
            line += "Error\t0\t" + QString::fromUtf8(e.what()).simplified();
        }
        say(line);
    }
    return 0;
}

// closeshift <db> <rows>: once the cash book holds at least <rows> rows, closes the open shift as
// the closing window confirms it and, in the same act, reads the highest cash book rowid: a row
// above it was written after the shift was closed.  closed <Closed|NotCurrent|Error> <rowid>
int closeShiftWhenFilled(data::Database& db, int rows, const QString& goFile) {
    data::Handles h(db);
    cash::ShiftClosing c;
    c.opening = cash::readShiftOpening(h.tbcaixaAbertura);
    c.operador = "FECHAMENTO";
    waitForGo(goFile);
    data::Table caixa(db, "CAIXA");
    while (caixa.select(data::Filter()) < rows) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    caixa.close();
    try {
        c.now = QDateTime::currentDateTime();
        data::UnitOfWork work(db);
        c.figures = cash::shiftFigures(h, c.opening.documento);   // what the operator sees at the confirmation
        const bool closed = cash::closeShift(h, c) == cash::ShiftClosingOutcome::Closed;
        qint64 last = 0;
        caixa.open();
        for (caixa.first(); !caixa.eof(); caixa.next()) last = std::max(last, caixa.rowid());
        work.commit();
        say(QString("closed\t%1\t%2").arg(closed ? "Closed" : "NotCurrent").arg(last));
    } catch (const std::exception& e) {
        say("closed\tError\t" + QString::fromUtf8(e.what()).simplified());
    }
    return 0;
}

// A whole shift at one desk, written for the drawer to be checked afterwards. Every act that moves
// money prints what the operator took in or paid out, as the screen showed it:
//   money <cents> <act>        units <product code> <units>        error <act> <what happened>
//   stay <code>                (every stay code the desk was given)
// The acts, on the desk's own rooms A, B and C (operator "DESK<id>"):
//  1. A: two beers and a chocolate, closed with 40,00 of time and 5,00 of discount, cleaned;
//  2. A again: a beer, closed within the tolerance (time not charged), cleaned;
//  3. B: a chocolate, moved to C, B cleaned while the stay is open, the consumption closed alone
//     (F4), a beer more, closed in C with 30,00 of time, C cleaned;
//  4. a direct sale of a beer and a chocolate in cash; an entry of 50,00, an exit of 30,00 and a
//     withdrawal of 20,00;
//  5. A a third time: its code is written to the file "stay-<id>" beside the database for the
//     pester desk of the same id, which adds to it meanwhile; closed with 10,00 of time
//     once the items read just before the closing are the items closed (retried otherwise).
// The consumption closed is what the desk reads of the stay's items just before closing, as the
// account window shows it.
// Extra acts, each an argument of its own, run between 4 and 5:
//   reservation:<rowid>:<room>:<advance in cents>   the reservation's stay opened on the room with
//       the advance shown, a beer added, closed with 60,00 of time (the rest after the advance is
//       collected), its room left in cleaning:  reserved <code>   left <room> <code>
//   prepaid:<stay code>   an hour bought for the stay, paid now, then the stay closed with the time
//       the account shows and cleaned:  hour <price> <time collected at the closing>
//   stockentry:<product code>   five units entered and the entry deleted:  entry <rowid>
//   leave   B is not cleaned in 3 but left in cleaning:  left <B> <code>
struct ShiftDesk {
    data::Database& db;
    data::Handles h;
    QString desk, operador, documento;
    std::map<QString, sales::ProductValues> products;   // by name

    ShiftDesk(data::Database& db, const QString& desk) : db(db), h(db), desk(desk), operador("DESK" + desk) {
        documento = cash::readShiftState(h.tbcaixaAbertura).documento;
        h.TbProdutos.setParams("%", "%");
        h.TbProdutos.select(data::Filter());
        for (h.TbProdutos.first(); !h.TbProdutos.eof(); h.TbProdutos.next())
            products[h.TbProdutos.text("Nome")] = {h.TbProdutos.text("codigo"), h.TbProdutos.text("Nome"),
                                                   h.TbProdutos.text("tipo"),
                                                   data::Money::fromDouble(h.TbProdutos.number("Valor"))};
        h.TbProdutos.setFiltered(false);
    }
    cash::RowStamp stamp() const { return {QDateTime::currentDateTime(), operador, documento}; }
    void money(data::Money m, const QString& act) { say(QString("money\t%1\t%2").arg(m.cents()).arg(act)); }
    void error(const QString& act, const QString& what) { say("error\t" + act + "\t" + what); }

    QString numero(const QString& nome) {
        h.Tbquarto.select(data::Filter().eq("nome", nome));
        const QString n = h.Tbquarto.text("numero");
        h.Tbquarto.setFiltered(false);
        return n;
    }
    QString checkIn(const QString& nome) {
        stay::OpeningRequest r;
        r.nome = nome;
        r.numero = numero(nome);
        r.statusWhenShown = stay::status::LIVRE;
        r.values.now = QDateTime::currentDateTime();
        r.values.documento = operador;
        r.values.codigoqaurto = stay::stayCode(nome, r.values.now, QString());
        r.codeWhole = stay::stayCodeIsWhole(nome, QString());
        r.stamp = stamp();
        QString code;
        const stay::OpeningOutcome o = stay::openAccount(db, h, r, &code);
        if (o != stay::OpeningOutcome::Done) error("checkin " + nome, outcomeName(o));
        say("stay\t" + code);
        return code;
    }
    bool add(const QString& code, const QString& nome, qint64 units) {
        const sales::ProductValues& p = products.at(nome);
        const sales::AddOutcome o = sales::addConsumption(h, code, p, units, true);
        const bool added = o == sales::AddOutcome::Merged || o == sales::AddOutcome::Created;
        if (added) say(QString("units\t%1\t%2").arg(p.codigo).arg(units));
        return added;
    }
    data::Money consumption(const QString& code) { return billing::consumptionOf(h, code); }
    // Closes as the closing window confirms; an account changed meanwhile is shown again and
    // closed again. Returns what was collected.
    // A stay opened from a reservation shows its advance as the deposit, one with hours bought
    // the prepaid amount; what is collected is the grand total less the deposit.
    void close(const QString& code, const QString& room, data::Money time, data::Money discount, bool onlyConsumption,
               const QString& act, data::Money deposit = {}, data::Money prepaid = {}) {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            billing::ClosingAct a;
            a.request.modo = onlyConsumption ? "SOMENTE CONSUMO" : "CONTA";
            a.request.codigoqaurto = code;
            a.request.quarto = room;
            a.request.tarifacao = "HORA";
            a.request.consumption = consumption(code);
            a.request.time = onlyConsumption ? data::Money() : time;
            a.request.discount = onlyConsumption ? data::Money() : discount;
            a.request.grand = a.request.time + a.request.consumption - a.request.discount;
            a.request.deposit = deposit;
            a.request.prepaid = prepaid;
            a.stamp = stamp();
            const billing::ClosingOutcome o =
                onlyConsumption ? billing::closeConsumption(h, a).outcome : billing::closeAccount(h, a).outcome;
            if (o == billing::ClosingOutcome::AccountChanged) continue;
            if (o == billing::ClosingOutcome::Closed) money(a.request.due(), act);
            else error(act, closingName(o));
            return;
        }
        error(act, "the account never settled");
    }
    void clean(const QString& nome, const QString& code) {
        stay::CleaningAct c{nome, code, "CAMAREIRA " + desk, QDateTime::currentDateTime(), operador};
        if (stay::finishCleaning(h, c).outcome != stay::CleaningOutcome::Done) error("clean " + nome, "not recorded");
    }
    void move(const QString& code, const QString& from, const QString& to) {
        stay::RoomChangeAct a{code, from, numero(from), to, "corrida", QDateTime::currentDateTime()};
        if (stay::changeRoom(h, a).outcome != stay::RoomChangeOutcome::Done) error("move " + from, "refused");
    }
};

const char* reservationOutcomeName(stay::ReservationOpeningOutcome o);

// The extra acts of a desk (see wholeShift), each started once the desk's own acts 1 to 4 are done.
struct ShiftExtras {
    data::Database& db;
    ShiftDesk& d;

    // The reservation's stay opened on `room` with the advance the panel shows, a beer added, and
    // closed with 60,00 of time: only the rest is collected. The room is left in cleaning.
    void reservation(qint64 reserva, const QString& room, data::Money advance) {
        stay::ReservationOpeningAct a;
        a.reserva = reserva;
        a.quarto = room;
        a.obs = d.operador;
        a.valorentrada = advance;
        a.stamp = d.stamp();
        const stay::ReservationOpeningResult r = stay::openStayFromReservation(db, d.h, a);
        if (r.outcome != stay::ReservationOpeningOutcome::Done) return d.error("reservation", reservationOutcomeName(r.outcome));
        say("reserved\t" + r.codigo);
        d.add(r.codigo, "CERVEJA LONG NECK", 1);
        d.close(r.codigo, room, data::Money::fromCents(6000), data::Money(), false, "closing of the reservation's stay",
                advance);
        say("left\t" + room + "\t" + r.codigo);
    }
    // One hour bought, paid now at the price quoted, for the stay `code`; then the stay closed with
    // the time the account shows (the charge of the time spent and bought, less what was prepaid)
    // and its room cleaned.  hour <price in cents> <time collected at the closing in cents>
    void prepaid(const QString& code) {
        const billing::TariffDay day{"QUINTA", false};
        billing::PrepaidAct a;
        a.codigoqaurto = code;
        a.hours = 1;
        a.payment = 0;
        a.day = day;
        a.stamp = d.stamp();
        a.price = billing::quotePrepaid(d.h, code, 1, day, a.stamp.now).price.value_or(data::Money());
        const billing::PrepaidResult r = billing::addPrepaidTime(d.h, a);
        if (r.outcome != billing::PrepaidOutcome::Added) return d.error("prepaid", billing::prepaidRefusal(r));
        d.money(r.price, "prepaid hour");
        const billing::AccountRoom room = billing::loadAccountRoom(d.h, code);
        const QDateTime now = QDateTime::currentDateTime();
        const stay::ElapsedTime e = stay::elapsedBetween(data::tryParseDateTime(room.emtrada).value_or(now), now);
        const billing::PrepaidTime bought = billing::loadPrepaidTime(d.h, code, room.emtrada, room.tempotermino);
        const auto time = billing::closingTime(int(e.hours * 60 + e.minute), bought, room.overnight(),
                                               billing::lookupTariff(d.h, room.tipo, day.weekDay, day.holiday),
                                               billing::readTolerance(d.h));
        if (!time) return d.error("prepaid closing", "no price");
        say(QString("hour\t%1\t%2").arg(r.price.cents()).arg(time->due.cents()));
        d.close(code, room.nome, time->due, data::Money(), false, "closing after an hour bought", data::Money(),
                bought.paid);
        d.clean(room.nome, code);
    }
    // A stock entry of five units of the product, recorded and deleted again.
    //   entry <rowid> <units after the entry> <units after its deletion>
    void stockEntry(const QString& productCode) {
        const std::vector<sales::ProductValues> products = catalogueProducts(d.h, {productCode});
        sales::StockEntry entry;
        entry.add(products.front(), 5);
        const sales::StockEntryAct act{{d.operador + "-NOTA", d.operador, 0, QDate::currentDate()}, entry.items(),
                                       QDateTime::currentDateTime(), d.operador};
        const sales::StockEntryResult r = sales::recordStockEntry(d.h, act);
        if (r.outcome != sales::StockEntryOutcome::Recorded) return d.error("stock entry", "refused");
        const sales::StockEntryDeletionResult gone = sales::deleteStockEntry(d.h, r.rowid);
        if (gone.outcome != sales::StockEntryDeletion::Deleted) return d.error("stock entry deletion", gone.product);
        say(QString("entry\t%1").arg(r.rowid));
    }
    void run(const QString& extra) {
        const QStringList f = extra.split(':');
        if (f[0] == "reservation" && f.size() == 4) reservation(f[1].toLongLong(), f[2], data::Money::fromCents(f[3].toLongLong()));
        else if (f[0] == "prepaid" && f.size() == 2) prepaid(f[1]);
        else if (f[0] == "stockentry" && f.size() == 2) stockEntry(f[1]);
        else if (f[0] != "leave") d.error("extra", "unknown: " + extra);
    }
};

int wholeShift(data::Database& db, const QString& desk, const QStringList& rooms, const QStringList& extras,
               const QString& goFile) {
    ShiftDesk d(db, desk);
    const QString a = rooms[0], b = rooms[1], c = rooms[2];
    const QString beer = "CERVEJA LONG NECK", chocolate = "CHOCOLATE";
    const bool leave = extras.contains("leave");
    using data::Money;
    waitForGo(goFile);
    try {
        QString s = d.checkIn(a);
        d.add(s, beer, 2);
        d.add(s, chocolate, 1);
        d.close(s, a, Money::fromCents(4000), Money::fromCents(500), false, "closing with discount");
        d.clean(a, s);

        s = d.checkIn(a);
        d.add(s, beer, 1);
        d.close(s, a, Money(), Money(), false, "closing in the tolerance");
        d.clean(a, s);

        s = d.checkIn(b);
        d.add(s, chocolate, 1);
        d.move(s, b, c);
        if (leave) say("left\t" + b + "\t" + s);
        else d.clean(b, s);
        d.close(s, c, Money(), Money(), true, "consumption only");
        d.add(s, beer, 1);
        d.close(s, c, Money::fromCents(3000), Money(), false, "closing after a move");
        d.clean(c, s);

        sales::Sale sale;
        sale.add(d.products.at(beer), 1);
        sale.add(d.products.at(chocolate), 1);
        const sales::SaleAct act{sale.items(), 0, d.operador, d.stamp()};
        if (sales::recordSale(d.h, act).outcome == sales::SaleOutcome::Recorded) {
            d.money(sale.total(), "direct sale");
            for (const sales::Item& i : sale.items()) say(QString("units\t%1\t%2").arg(i.codigo).arg(i.quantidade));
        } else {
            d.error("direct sale", "refused");
        }
        auto moved = [&](cash::MoveOutcome o, Money m, const QString& what) {
            if (o == cash::MoveOutcome::Recorded) d.money(m, what);
            else d.error(what, "refused");
        };
        moved(cash::recordEntryOrExit(d.h, d.stamp(), Money::fromCents(5000)), Money::fromCents(5000), "entry");
        moved(cash::recordEntryOrExit(d.h, d.stamp(), Money::fromCents(-3000)), Money::fromCents(-3000), "exit");
        moved(cash::recordWithdrawal(d.h, {d.stamp(), Money::fromCents(2000), "TROCO " + desk}), Money::fromCents(-2000),
              "withdrawal");

        ShiftExtras more{db, d};
        for (const QString& extra : extras) more.run(extra);

        s = d.checkIn(a);
        d.add(s, beer, 1);
        {
            QFile f(QDir(notesFolder(db)).filePath("stay-" + desk));
            f.open(QIODevice::WriteOnly);
            f.write(s.toUtf8());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        d.close(s, a, Money::fromCents(1000), Money(), false, "closing while another desk adds");
        d.clean(a, s);
    } catch (const std::exception& e) {
        d.error("act", QString::fromUtf8(e.what()).simplified());
    }
    return 0;
}

// The other desk of the race above: adds one unit of "PRESERVATIVO" to the stay whose code desk <id> writes into
// "stay-<id>", <count> times about four milliseconds apart, as the lookup window adds an item.
//   add <Added|Refused>   per act;   units <product code> 1   per unit added
int pester(data::Database& db, const QString& desk, int count, const QString& goFile) {
    ShiftDesk d(db, desk);
    waitForGo(goFile);
    const QString file = QDir(notesFolder(db)).filePath("stay-" + desk);
    QString code;
    for (int i = 0; i < 60000 && code.isEmpty(); ++i) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) code = QString::fromUtf8(f.readAll());
        if (code.isEmpty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int i = 0; i < count && !code.isEmpty(); ++i) {
        try {
            say(QString("add\t") + (d.add(code, "PRESERVATIVO", 1) ? "Added" : "Refused"));
        } catch (const std::exception& e) {
            d.error("add", QString::fromUtf8(e.what()).simplified());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    return 0;
}

// frequency <db> <from> <to> <count>: asks <count> times for the products sold in the range (the
// whole day), as the frequency window's "Consultar" does. One line per answer:
//   products <description>=<quantity>,...   (in the order the window lists them)
// then "span <start ms> <end ms>".
int frequency(data::Database& db, const QString& from, const QString& to, int count, const QString& goFile) {
    data::Handles h(db);
    const cash::FrequencyQuery q{QDate::fromString(from, "dd/MM/yyyy"), QDate::fromString(to, "dd/MM/yyyy"), QTime(0, 0),
                                 QTime(23, 59, 59)};
    waitForGo(goFile);
    const qint64 start = epochMs();
    for (int n = 0; n < count; ++n) {
        try {
            QStringList products;
            for (const cash::ProductFrequency& p : cash::productFrequency(h, q))
                products << p.descricao + "=" + QString::number(p.quantidade);
            say("products\t" + products.join(','));
        } catch (const std::exception& e) {
            say("products\tError\t" + QString::fromUtf8(e.what()).simplified());
        }
    }
    say(QString("span\t%1\t%2").arg(start).arg(epochMs()));
    return 0;
}

// reservation <db> <desk-id> <rowid>=<room>...: opens the stay of each reservation on its room, in
// the given order, as the reservation window's "ABRIR CONTA" confirms it (operator "DESK<id>", the
// shift read before the go signal). One line per act:
//   reservation <rowid> <room> <Done|NoOperator|ShiftClosed|ReservationGone|Cancelled|AlreadyHosted|
//               RoomNotAvailable|AdvanceChanged|Error> [<stay code or message>]
const char* reservationOutcomeName(stay::ReservationOpeningOutcome o) {
    using O = stay::ReservationOpeningOutcome;
    switch (o) {
    case O::Done: return "Done";
    case O::NoOperator: return "NoOperator";
    case O::ShiftClosed: return "ShiftClosed";
    case O::ReservationGone: return "ReservationGone";
    case O::Cancelled: return "Cancelled";
    case O::AlreadyHosted: return "AlreadyHosted";
    case O::RoomNotAvailable: return "RoomNotAvailable";
    case O::AdvanceChanged: return "AdvanceChanged";
    }
    return "?";
}

int openReservations(data::Database& db, const QString& desk, const QStringList& pairs, const QString& goFile) {
    data::Handles h(db);
    const QString documento = cash::readShiftState(h.tbcaixaAbertura).documento;
    waitForGo(goFile);
    for (const QString& pair : pairs) {
        stay::ReservationOpeningAct a;
        a.reserva = pair.section('=', 0, 0).toLongLong();
        a.quarto = pair.section('=', 1);
        a.obs = "DESK" + desk;
        a.stamp = {QDateTime::currentDateTime(), "DESK" + desk, documento};
        QString line = QString("reservation\t%1\t%2\t").arg(a.reserva).arg(a.quarto);
        try {
            const stay::ReservationOpeningResult r = stay::openStayFromReservation(db, h, a);
            line += reservationOutcomeName(r.outcome);
            if (!r.codigo.isEmpty()) line += "\t" + r.codigo;
        } catch (const std::exception& e) {
            line += "Error\t" + QString::fromUtf8(e.what()).simplified();
        }
        say(line);
    }
    return 0;
}

// customer <db> <desk-id> <document>...: adds a customer with each document, in the given order, as
// the customer window's "Novo" confirms it (name and operator "DESK<id>"). One line per act:
//   customer <document> <Stored|DuplicateDocument|EmptyDocument|Gone|Error> [message]
int addCustomers(data::Database& db, const QString& desk, const QStringList& documents, const QString& goFile) {
    data::Handles h(db);
    waitForGo(goFile);
    for (const QString& rg : documents) {
        QString line = "customer\t" + rg + "\t";
        try {
            switch (stay::storeCustomer(h, {rg, "DESK" + desk, {}, {}}, 0, "DESK" + desk).outcome) {
            case stay::CustomerOutcome::Stored: line += "Stored"; break;
            case stay::CustomerOutcome::DuplicateDocument: line += "DuplicateDocument"; break;
            case stay::CustomerOutcome::EmptyDocument: line += "EmptyDocument"; break;
            case stay::CustomerOutcome::Gone: line += "Gone"; break;
            }
        } catch (const std::exception& e) {
            line += "Error\t" + QString::fromUtf8(e.what()).simplified();
        }
        say(line);
    }
    return 0;
}

int usage();

int halfway(data::Database& db, const QString& desk, const QString& act, const QString& what, const QString& goFile) {
    data::Handles h(db);
    const QString operador = "DESK" + desk;
    const QString documento = cash::readShiftState(h.tbcaixaAbertura).documento;
    qint64 backend = 0;
    if (db.onServer()) {
        data::Statement& st = db.prepare("SELECT pg_backend_pid()");
        if (st.step()) backend = st.columnInt(0);
        st.reset();
    }
    const QDateTime now = QDateTime::currentDateTime();
    try {
        data::UnitOfWork work(db);
        std::function<void()> rest;
        if (act == "checkin") {
            stay::OpeningValues v;
            v.now = now;
            v.documento = operador;
            v.codigoqaurto = stay::stayCode(what, now, QString());
            auto& c = h.TbCaixa;
            c.open();
            c.insert();
            c.setText("DATA", data::dateText(now.date()));
            c.setText("HORA", data::timeText(now.time()));
            c.setText("OPERADOR", operador);
            c.setText("documento", documento);
            c.setText("tipoentrada", cash::entry::HORAS);
            c.setText("Quarto", what);
            c.setText("pago", cash::paid::Nao);
            c.setText("CODIGO", v.codigoqaurto);
            c.setText("placa", operador);
            c.post();
            rest = [&h, what, v] {
                h.Tbquarto.select(data::Filter().eq("nome", what));
                h.Tbquarto.edit();
                stay::applyCheckIn(h.Tbquarto, v);
                h.Tbquarto.post();
            };
        } else if (act == "close") {
            auto& c = h.TbCaixa;
            c.select(data::Filter().eq("CODIGO", what).eq("tipoentrada", cash::entry::HORAS));
            c.edit();
            c.setText("pago", cash::paid::Sim);
            c.setNumber("Total", 30);
            c.setText("OPERADOR", operador);
            c.post();
            auto& it = h.TbIteisProduto;
            it.select(data::Filter().eq("quarto", what));
            for (int n = it.recordCount(); n > 0; --n) it.remove();
            const QString room = c.text("Quarto");
            rest = [&h, room, now] {
                h.Tbquarto.select(data::Filter().eq("nome", room));
                h.Tbquarto.edit();
                stay::applySendToCleaning(h.Tbquarto, now);
                h.Tbquarto.post();
            };
        } else {
            return usage();
        }
        say(QString("inside\t%1").arg(backend));
        while (!QFileInfo::exists(goFile)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        rest();
        work.commit();
        say("act\tStored");
    } catch (const std::exception& e) {
        say("act\tError\t" + QString::fromUtf8(e.what()).simplified());
    }
    return 0;
}

int usage() {
    std::fputs("usage: desk_race_worker checkin <db> <desk-id> <room>... [--go=FILE]\n"
               "       desk_race_worker password <db> <operator-rowid> <password> [--go=FILE]\n"
               "       desk_race_worker login <db> <password> [--go=FILE]\n"
               "       desk_race_worker start <db> quick|background\n"
               "       desk_race_worker close <db> <desk-id> <stay code>... [--go=FILE]\n"
               "       desk_race_worker move <db> <desk-id> <source>=<destination>... [--go=FILE]\n",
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
    g_goFile = goFile;
    if (args.size() < 3) return usage();
    const QString mode = args[0];
    const QString path = args[1];
    data::Database db;
    try {
        if (mode == "start") {
            // A desk's start: the file opened with the check the desk runs, then its verdict.
            const bool background = args[2] == "background";
            db.open(path, data::databaseKey(path),
                    background ? data::Database::OpenCheck::Background : data::Database::OpenCheck::Quick);
            std::optional<QString> verdict;
            while (!(verdict = db.pageCheckVerdict())) QThread::msleep(2);
            std::printf("verdict\t%s\n", qPrintable(verdict->isEmpty() ? QString("ok") : *verdict));
            return verdict->isEmpty() ? 0 : 1;
        }
        db.open(path, data::databaseKey(path));
        if (mode == "checkin") return checkIn(db, args[2], args.mid(3), goFile);
        if (mode == "close") return closeStays(db, args[2], args.mid(3), goFile);
        if (mode == "sell" && args.size() >= 5) return sell(db, args[2], args[3].toInt(), args.mid(4), goFile);
        if (mode == "stockentry" && args.size() >= 5)
            return receiveStock(db, args[2], args[3].toInt(), args.mid(4), goFile);
        if (mode == "maintenance" && args.size() >= 4) return maintenance(db, args[2], args[3], args.mid(4), goFile);
        if (mode == "move") return moveStays(db, args.mid(3), goFile);
        if (mode == "withdraw" && args.size() == 4) return withdraw(db, args[2], args[3].toInt(), goFile);
        if (mode == "prepaid" && args.size() == 5) return prepaid(db, args[2], args[3], args[4].toInt(), goFile);
        if (mode == "closeshift") return closeShiftWhenFilled(db, args[2].toInt(), goFile);
        if (mode == "shift" && args.size() >= 6) return wholeShift(db, args[2], args.mid(3, 3), args.mid(6), goFile);
        if (mode == "pester" && args.size() == 4) return pester(db, args[2], args[3].toInt(), goFile);
        if (mode == "reservation") return openReservations(db, args[2], args.mid(3), goFile);
        if (mode == "halfway" && args.size() == 5) return halfway(db, args[2], args[3], args[4], goFile);
        if (mode == "customer") return addCustomers(db, args[2], args.mid(3), goFile);
        if (mode == "newroom" && args.size() == 4) return newRooms(db, args[2], args[3].toInt(), goFile);
        if (mode == "login" && args.size() == 3) return login(db, args[2], goFile);
        if (mode == "frequency" && args.size() == 5) return frequency(db, args[2], args[3], args[4].toInt(), goFile);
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
