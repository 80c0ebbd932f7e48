// Several desks turning the same reservations into stays, and adding customers with the same
// documents, at the same moment.
#include "billing/tariffs.h"
#include "data/reader.h"
#include "data/settings.h"
#include "data/unitofwork.h"
#include "deskrace.h"
#include "stay/reservations.h"
#include "stay/roomstatus.h"
#include "testsupport.h"
#include <QSettings>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <set>

// Three desks open the stays of the same ten reservations at once: desks 1 and 3 each on the
// reservation's own room (desk 3 in the opposite order), desk 2 on a room of its own, free for
// it alone, so that only the reservation itself can stop it. Every reservation opens exactly one
// stay, for one desk, which alone was told Done: one room occupied under the code it was told,
// one open time row carrying that code, the reservation used. Every other desk was refused and
// wrote nothing: its own rooms stay free.
TEST(DeskRace, EachReservationOpensExactlyOneStay) {
    const int kDesks = 3;
    const int kReservations = 10;
    testsupport::TempDb house;
    if (!testsupport::onServer()) {   // a house on a server has no folder for a key
        QSettings ini(data::settingsPath(house.path), QSettings::IniFormat);
        ini.setValue("banco/chave", testsupport::kKey);
        ini.sync();
    }
    testsupport::openShift(*house.h, "caixa050303080000");
    std::vector<qint64> reservations;
    {
        data::UnitOfWork work(house.db);
        auto& q = house.h->Tbquarto;
        q.open();
        for (int i = 1; i <= 2 * kReservations; ++i) {
            q.insert();
            stay::applyRegister(q, QString("R%1").arg(i, 2, 10, QChar('0')), stay::numeroForRoomCount(i - 1), "STANDARD");
            q.post();
        }
        q.close();
        work.commit();
    }
    billing::createTariffRows(*house.h, "STANDARD");   // opening a stay needs its room type's tariff
    for (int k = 1; k <= kReservations; ++k) {
        stay::ReservationForm f;
        f.cliente = QString("HOSPEDE %1").arg(k);
        f.documento = QString("DOC%1").arg(k);
        f.quarto = QString("R%1").arg(k, 2, 10, QChar('0'));
        f.entrada = f.saida = QDate(2026, 3, 5);
        f.now = QDateTime(QDate(2026, 3, 5), QTime(9, 0, 0));
        reservations.push_back(stay::storeReservation(*house.h, f, 0).rowid);
    }
    auto room = [](int k) { return QString("R%1").arg(k, 2, 10, QChar('0')); };
    std::vector<QStringList> desks(kDesks);
    for (int d = 0; d < kDesks; ++d) desks[d] << "reservation" << house.path << QString::number(d + 1);
    for (int k = 1; k <= kReservations; ++k) {
        const QString id = QString::number(reservations[size_t(k - 1)]);
        desks[0] << id + "=" + room(k);
        desks[1] << id + "=" + room(k + kReservations);
    }
    for (int k = kReservations; k >= 1; --k) desks[2] << QString::number(reservations[size_t(k - 1)]) + "=" + room(k);

    const auto runs = deskrace::race(desks, house.dir.filePath("go"));

    std::map<qint64, std::pair<int, QString>> winner;   // reservation -> desk, room
    std::map<QString, QString> codeOfRoom;
    for (int d = 0; d < kDesks; ++d) {
        ASSERT_TRUE(runs[d].finished && runs[d].exitCode == 0) << runs[d].errors.toStdString();
        EXPECT_TRUE(runs[d].errors.isEmpty()) << runs[d].errors.toStdString();
        int reported = 0;
        for (const QString& line : runs[d].lines) {
            const QStringList f = line.split('\t');
            if (f[0] != "reservation") continue;
            ++reported;
            const qint64 id = f[1].toLongLong();
            if (f[3] == "Done") {
                EXPECT_EQ(winner.count(id), 0u) << "reservation " << id << " also opened by desk " << d + 1;
                winner[id] = {d + 1, f[2]};
                codeOfRoom[f[2]] = f.value(4);
            } else {
                EXPECT_TRUE(f[3] == "AlreadyHosted" || f[3] == "RoomNotAvailable")
                    << "desk " << d + 1 << ": " << line.toStdString();
            }
        }
        EXPECT_EQ(reported, kReservations) << "desk " << d + 1;
    }
    EXPECT_EQ(int(winner.size()), kReservations);

    // The rooms: exactly the winners' rooms occupied, each under the code its desk was told.
    int occupied = 0;
    data::rowsOf(house.h->Tbquarto, data::Filter(), [&](const data::Table& q) {
        const QString nome = q.text("Nome");
        if (q.text("estatus") == stay::status::OCULPADO) {
            ++occupied;
            ASSERT_EQ(codeOfRoom.count(nome), 1u) << nome.toStdString() << " occupied by no desk told Done";
            EXPECT_EQ(q.text("codigoqaurto"), codeOfRoom[nome]);
        } else {
            EXPECT_EQ(q.text("estatus").toStdString(), "LIVRE") << nome.toStdString();
            EXPECT_EQ(codeOfRoom.count(nome), 0u) << nome.toStdString();
        }
    });
    EXPECT_EQ(occupied, kReservations);
    // One open time row per stay, none for the refused acts.
    std::set<QString> codes;
    int timeRows = 0;
    data::rowsOf(house.h->TbCaixa, data::Filter().eq("tipoentrada", "HORAS"), [&](const data::Table& c) {
        ++timeRows;
        codes.insert(c.text("CODIGO"));
    });
    EXPECT_EQ(timeRows, kReservations);
    for (const auto& [nome, code] : codeOfRoom) EXPECT_EQ(codes.count(code), 1u) << nome.toStdString();
    for (qint64 id : reservations) EXPECT_EQ(stay::readReservation(*house.h, id)->hospedado, "SIM");
    EXPECT_EQ(deskrace::brokenBooks(house.db), "") << "the books after the race";
}

// Three desks add customers with the same thirty documents at once (desk 2 in the opposite order):
// each document is stored once, by the one desk told Stored; the others were refused.
TEST(DeskRace, EachCustomerDocumentIsStoredOnce) {
    const int kDesks = 3;
    testsupport::TempDb house;
    if (!testsupport::onServer()) {   // a house on a server has no folder for a key
        QSettings ini(data::settingsPath(house.path), QSettings::IniFormat);
        ini.setValue("banco/chave", testsupport::kKey);
        ini.sync();
    }
    QStringList documents;
    for (int i = 1; i <= 30; ++i) documents << QString("RG%1").arg(i, 3, 10, QChar('0'));
    std::vector<QStringList> desks;
    for (int d = 0; d < kDesks; ++d) {
        QStringList order = documents;
        if (d == 1) std::reverse(order.begin(), order.end());
        desks.push_back(QStringList{"customer", house.path, QString::number(d + 1)} + order);
    }
    const auto runs = deskrace::race(desks, house.dir.filePath("go"));

    std::map<QString, int> storedBy;
    for (int d = 0; d < kDesks; ++d) {
        ASSERT_TRUE(runs[d].finished && runs[d].exitCode == 0) << runs[d].errors.toStdString();
        for (const QString& line : runs[d].lines) {
            const QStringList f = line.split('\t');
            if (f[0] != "customer") continue;
            if (f[2] == "Stored") {
                EXPECT_EQ(storedBy.count(f[1]), 0u) << f[1].toStdString() << " stored twice";
                storedBy[f[1]] = d + 1;
            } else {
                EXPECT_EQ(f[2].toStdString(), "DuplicateDocument") << line.toStdString();
            }
        }
    }
    EXPECT_EQ(int(storedBy.size()), documents.size());
    std::map<QString, QString> stored;
    data::rowsOf(house.h->QrClientes, data::Filter(), [&](const data::Table& c) {
        EXPECT_EQ(stored.count(c.text("rg")), 0u) << c.text("rg").toStdString() << " twice in the register";
        stored[c.text("rg")] = c.text("responsavel");
    });
    EXPECT_EQ(int(stored.size()), documents.size());
    for (const auto& [rg, desk] : storedBy) EXPECT_EQ(stored[rg], "DESK" + QString::number(desk)) << rg.toStdString();
    EXPECT_EQ(deskrace::brokenBooks(house.db), "") << "the books after the race";
}
