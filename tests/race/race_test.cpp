// Several desks at once on one database file, each a program copy of its own (a separate process
// with its own connection): the acts that write are all or nothing across desks.
#include "billing/tariffs.h"
#include "access/operators.h"
#include "access/password.h"
#include "sales/consumption.h"
#include "stay/accountopening.h"
#include "cash/cashbook.h"
#include "data/settings.h"
#include "data/unitofwork.h"
#include "deskrace.h"
#include "stay/roomstatus.h"
#include "testsupport.h"
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>
#include <algorithm>
#include <limits>
#include <map>
#include <random>

// Failure messages show texts as texts.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kShift = "caixa050303080000";

// A fresh database whose key the desks find in lumivarte.ini beside it, as a house that changed
// its key has it.
struct SharedFile : testsupport::TempDb {
    SharedFile() {
        // A house on a server has no key and no file beside which to keep one.
        if (testsupport::onServer()) return;
        QSettings ini(data::settingsPath(path), QSettings::IniFormat);
        ini.setValue("banco/chave", testsupport::kKey);
        ini.sync();
    }
    QString goFile() const { return dir.filePath("go"); }
};

// `count` free rooms "Q01", "Q02", ... and the shift kShift open.
struct House : SharedFile {
    explicit House(int count) {
        data::UnitOfWork work(db);
        auto& q = h->Tbquarto;
        q.open();
        for (int i = 1; i <= count; ++i) {
            rooms << QString("Q%1").arg(i, 2, 10, QChar('0'));
            q.insert();
            stay::applyRegister(q, rooms.back(), stay::numeroForRoomCount(i - 1), "STANDARD");
            q.post();
        }
        q.close();
        work.commit();
        billing::createTariffRows(*h, "STANDARD");   // a check-in needs its room type's tariff
        testsupport::openShift(*h, kShift);
    }
    QStringList rooms;
};

struct RoomRow {
    QString estatus, placa, codigo;
};

std::map<QString, RoomRow> roomsOnFile(data::Database& db) {
    std::map<QString, RoomRow> out;
    data::Table q(db, "quantos");
    q.open();
    for (q.first(); !q.eof(); q.next()) out[q.text("nome")] = {q.text("estatus"), q.text("placa"), q.text("codigoqaurto")};
    return out;
}

// What one desk printed for one room.
struct Act {
    int desk;
    QString outcome;
    QString message;
};

} // namespace

// Four desks confirm check-ins on the same free rooms at the same moment: desks 1 and 2 in the same
// order (head to head on every room), desk 3 in the opposite order, desk 4 shuffled. Every room
// goes to exactly one desk, which alone was told Done, and the file holds exactly that room record
// and its one stay row; no desk ever sees the other desks' locks as an error.
TEST(DeskRace, EachRoomGoesToExactlyOneDeskWithItsOneStayRow) {
    const int kDesks = 4;
    const int kRooms = 40;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        House house(kRooms);
        std::vector<QStringList> orders(kDesks, house.rooms);
        std::reverse(orders[2].begin(), orders[2].end());
        std::shuffle(orders[3].begin(), orders[3].end(), std::mt19937(round));
        std::vector<QStringList> desks;
        for (int d = 0; d < kDesks; ++d)
            desks.push_back(QStringList{"checkin", house.path, QString::number(d + 1)} + orders[d]);

        const auto runs = deskrace::race(desks, house.goFile());

        std::map<QString, std::vector<Act>> byRoom;
        qint64 lastStart = 0, firstEnd = std::numeric_limits<qint64>::max();
        for (int d = 0; d < kDesks; ++d) {
            const auto& run = runs[d];
            ASSERT_TRUE(run.finished && run.exitCode == 0) << "desk " << d + 1 << ": " << run.errors.toStdString();
            EXPECT_TRUE(run.errors.isEmpty()) << "desk " << d + 1 << ": " << run.errors.toStdString();
            QStringList order;
            for (const QString& line : run.lines) {
                const QStringList f = line.split('\t');
                if (f[0] == "room") {
                    order << f[1];
                    byRoom[f[1]].push_back({d + 1, f[2], f.value(4)});
                } else if (f[0] == "span") {
                    lastStart = std::max(lastStart, f[1].toLongLong());
                    firstEnd = std::min(firstEnd, f[2].toLongLong());
                }
            }
            EXPECT_EQ(order, orders[d]) << "desk " << d + 1 << " reported every room once, in its order";
        }
        EXPECT_LT(lastStart, firstEnd) << "the desks did not run at the same time: no race took place";

        // The desks' own account: one Done per room, every other desk refused with RoomChanged.
        std::map<QString, int> winner;
        for (const auto& [room, acts] : byRoom) {
            for (const Act& a : acts) {
                if (a.outcome == "Done") {
                    EXPECT_EQ(winner.count(room), 0u) << room.toStdString() << " also booked by desk " << a.desk;
                    winner[room] = a.desk;
                } else {
                    EXPECT_EQ(a.outcome, QString("RoomChanged")) << room.toStdString() << " at desk " << a.desk << ": "
                                                        << a.message.toStdString();
                }
            }
            EXPECT_EQ(winner.count(room), 1u) << room.toStdString() << " booked by no desk";
        }

        // The file's account agrees: the room holds the winner's plate and stay code...
        const auto rooms = roomsOnFile(house.db);
        ASSERT_EQ(int(rooms.size()), kRooms);
        for (const auto& [room, row] : rooms) {
            EXPECT_EQ(row.estatus, QString(stay::status::OCULPADO)) << room.toStdString();
            EXPECT_EQ(row.placa, "DESK" + QString::number(winner[room])) << room.toStdString();
            EXPECT_TRUE(row.codigo.startsWith(room)) << room.toStdString() << ": " << row.codigo.toStdString();
        }
        // ... and the cash book holds exactly one stay row per room, the winner's, on the open shift.
        data::Table caixa(house.db, "CAIXA");
        caixa.open();
        std::map<QString, int> rowsPerRoom;
        for (caixa.first(); !caixa.eof(); caixa.next()) {
            const QString room = caixa.text("Quarto");
            ++rowsPerRoom[room];
            ASSERT_TRUE(rooms.count(room)) << "a cash row of no room: " << room.toStdString();
            EXPECT_EQ(caixa.text("tipoentrada"), cash::entry::HORAS) << room.toStdString();
            EXPECT_EQ(caixa.text("placa"), rooms.at(room).placa) << room.toStdString();
            EXPECT_EQ(caixa.text("OPERADOR"), rooms.at(room).placa) << room.toStdString();
            EXPECT_EQ(caixa.text("CODIGO"), rooms.at(room).codigo) << room.toStdString();
            EXPECT_EQ(caixa.text("documento"), kShift) << room.toStdString();
        }
        EXPECT_EQ(caixa.recordCount(), kRooms);
        for (const auto& [room, row] : rooms) EXPECT_EQ(rowsPerRoom[room], 1) << room.toStdString();
        EXPECT_EQ(deskrace::brokenBooks(house.db), "") << "the books after the race";
    }
}

// Two desks give the same new password to two different operators at the same moment: one is
// refused, and the password names exactly the operator whose desk was told Done.
TEST(DeskRace, ANewPasswordGoesToOneOperatorOnly) {
    SharedFile f;
    auto& t = f.h->TbOperador;
    const qint64 ids[2] = {operators::createOperator(t, "ANA"), operators::createOperator(t, "BIA")};
    QString held[2] = {"ana-inicial", "bia-inicial"};
    for (int i = 0; i < 2; ++i) ASSERT_EQ(operators::setPassword(f.db, t, ids[i], held[i]), operators::SetPasswordResult::Done);

    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const QString pw = QString("comum-%1").arg(round);
        QFile::remove(f.goFile());
        std::vector<QStringList> desks;
        for (qint64 id : ids) desks.push_back({"password", f.path, QString::number(id), pw});

        const auto runs = deskrace::race(desks, f.goFile());

        QString results[2];
        for (int d = 0; d < 2; ++d) {
            ASSERT_TRUE(runs[d].finished && runs[d].exitCode == 0) << runs[d].errors.toStdString();
            ASSERT_EQ(runs[d].lines.size(), 2) << runs[d].lines.join(" | ").toStdString();
            results[d] = runs[d].lines[1].section('\t', 1);
        }
        const int won = results[0] == "Done" ? 0 : 1;
        ASSERT_EQ(results[won], QString("Done")) << results[0].toStdString() << " / " << results[1].toStdString();
        EXPECT_EQ(results[1 - won], QString("HeldByOther")) << runs[1 - won].lines.join(" | ").toStdString();

        const auto found = operators::findByPassword(t, pw);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->rowid, ids[won]);
        ASSERT_TRUE(operators::goToRow(t, ids[1 - won]));
        EXPECT_FALSE(operators::verifyPassword(t.text("SENHA"), pw)) << "the refused desk wrote nothing";
        EXPECT_TRUE(operators::verifyPassword(t.text("SENHA"), held[1 - won]));
        held[won] = pw;
    }
    EXPECT_EQ(deskrace::brokenBooks(f.db), "") << "the books after the race";
}

// Four desks log in at the same moment as an operator whose password was set before the lookup
// digests, in a house without a salt yet: every desk finds that operator, the house gets one salt
// and the operator one digest. A wrong password names nobody on any desk.
TEST(DeskRace, OperatorsOfBeforeTheDigestsLogInOnEveryDeskAtOnce) {
    SharedFile f;
    auto& t = f.h->TbOperador;
    const qint64 ana = operators::createOperator(t, "ANA");
    ASSERT_TRUE(data::editRow(t, ana, [](data::Table& o) { o.setText("SENHA", operators::hashPassword("antiga")); }));

    for (const QString pw : {QString("antiga"), QString("errada")}) {
        SCOPED_TRACE(pw.toStdString());
        QFile::remove(f.goFile());
        const std::vector<QStringList> desks(4, QStringList{"login", f.path, pw});
        const auto runs = deskrace::race(desks, f.goFile());
        for (const auto& run : runs) {
            ASSERT_TRUE(run.finished && run.exitCode == 0) << run.errors.toStdString();
            ASSERT_EQ(run.lines.size(), 2) << run.lines.join(" | ").toStdString();
            EXPECT_EQ(run.lines[1], "login\t" + (pw == "antiga" ? QString::number(ana) : QString("none")));
        }
    }
    const QString salt = operators::houseSalt(f.db);
    ASSERT_TRUE(operators::goToRow(t, ana));
    EXPECT_EQ(t.text("SENHAINDICE"), operators::lookupDigest(salt, "antiga"));
    EXPECT_EQ(operators::findByPassword(t, "antiga")->rowid, ana);
    EXPECT_EQ(deskrace::brokenBooks(f.db), "") << "the books after the race";
}

// Three desks close the same open accounts at the same moment, in different orders. Every stay is
// closed by exactly one desk: one paid time row, its consumption recorded once, the stock lowered
// once, the room sent to cleaning; the other desks are refused and write nothing.
TEST(DeskRace, EachAccountIsClosedByExactlyOneDesk) {
    const int kDesks = 3;
    const int kRooms = 24;
    House house(kRooms);
    data::Handles& h = *house.h;
    {
        data::UnitOfWork work(house.db);
        h.TbProdutos.open();
        h.TbProdutos.insert();
        h.TbProdutos.setText("Nome", "AGUA");
        h.TbProdutos.setText("codigo", "1");
        h.TbProdutos.setNumber("Valor", 5);
        h.TbProdutos.setInteger("Quantidade", 1000);
        h.TbProdutos.post();
        work.commit();
    }
    const sales::ProductValues agua{"1", "AGUA", "", data::Money::fromDouble(5)};
    QStringList stays;
    for (int i = 0; i < kRooms; ++i) {
        const stay::OpeningRequest r = testsupport::stayRequest(house.rooms[i], stay::numeroForRoomCount(i),
                                                                QDateTime(QDate(2026, 3, 5), QTime(10, 0, i)), "", "MARIA", kShift);
        ASSERT_NO_FATAL_FAILURE(testsupport::openStay(house.db, h, r));
        sales::addConsumption(h, r.values.codigoqaurto, agua, 2, true);
        stays << r.values.codigoqaurto;
    }
    const auto stockAtStart = deskrace::stockOf(house.db);
    std::vector<QStringList> orders(kDesks, stays);
    std::reverse(orders[1].begin(), orders[1].end());
    std::shuffle(orders[2].begin(), orders[2].end(), std::mt19937(7));
    std::vector<QStringList> desks;
    for (int d = 0; d < kDesks; ++d) desks.push_back(QStringList{"close", house.path, QString::number(d + 1)} + orders[d]);

    const auto runs = deskrace::race(desks, house.goFile());

    std::map<QString, int> closer;
    for (int d = 0; d < kDesks; ++d) {
        ASSERT_TRUE(runs[d].finished && runs[d].exitCode == 0) << runs[d].errors.toStdString();
        EXPECT_TRUE(runs[d].errors.isEmpty()) << runs[d].errors.toStdString();
        for (const QString& line : runs[d].lines) {
            const QStringList f = line.split('\t');
            if (f[0] != "stay") continue;
            if (f[2] == "Closed") {
                EXPECT_EQ(closer.count(f[1]), 0u) << f[1].toStdString() << " closed twice";
                closer[f[1]] = d + 1;
            } else {
                EXPECT_EQ(f[2], QString("StayGone")) << f[1].toStdString() << ": " << f.value(3).toStdString();
            }
        }
    }
    EXPECT_EQ(int(closer.size()), kRooms);

    data::Table caixa(house.db, "CAIXA");
    caixa.open();
    std::map<QString, int> timeRows, consumptionRows;
    for (caixa.first(); !caixa.eof(); caixa.next()) {
        if (caixa.text("tipoentrada") == cash::entry::HORAS) {
            const QString code = caixa.text("CODIGO");
            ++timeRows[code];
            EXPECT_EQ(caixa.text("pago"), cash::paid::Sim) << code.toStdString();
            EXPECT_EQ(caixa.text("OPERADOR"), "DESK" + QString::number(closer[code])) << code.toStdString();
        } else {
            EXPECT_EQ(caixa.text("tipoentrada"), cash::entry::CONSUMO);
            ++consumptionRows[caixa.text("Quarto")];
        }
    }
    for (const QString& code : stays) EXPECT_EQ(timeRows[code], 1) << code.toStdString();
    for (const QString& room : house.rooms) EXPECT_EQ(consumptionRows[room], 1) << room.toStdString();
    for (const auto& [room, row] : roomsOnFile(house.db)) EXPECT_EQ(row.estatus, QString(stay::status::LIMPANDO));
    data::Table produtos(house.db, "Produtos");
    produtos.open();
    EXPECT_EQ(produtos.integer("Quantidade"), 1000 - 2 * kRooms) << "the stock is lowered once per closing";
    data::Table itens(house.db, "itensProdutos");
    itens.open();
    EXPECT_EQ(itens.recordCount(), 0);
    EXPECT_EQ(deskrace::brokenBooks(house.db, stockAtStart), "") << "the books after the race";
}
