// Two desks, each a program copy of its own, move guests into the same free rooms at the same
// moment: every free room takes exactly one of the two stays.
#include "billing/tariffs.h"
#include "data/settings.h"
#include "data/unitofwork.h"
#include "deskrace.h"
#include "stay/accountopening.h"
#include "stay/roomstatus.h"
#include "testsupport.h"
#include <QSettings>
#include <gtest/gtest.h>
#include <map>

namespace {

const QString kShift = "caixa050303080000";

struct Room {
    QString estatus, codigo, placa;
};

std::map<QString, Room> roomsOnFile(data::Database& db) {
    std::map<QString, Room> out;
    data::Table q(db, "quantos");
    q.open();
    for (q.first(); !q.eof(); q.next()) out[q.text("Nome")] = {q.text("estatus"), q.text("codigoqaurto"), q.text("placa")};
    return out;
}

} // namespace

// Desk 1 moves the guests of A01..A20 and desk 2 those of B01..B20, each into F01..F20 in the same
// order, head to head. Each free room ends with the stay of the one desk that was told Done; the
// other desk was refused because the room was taken, and its guest is still in the old room.
TEST(DeskRace, EachFreeRoomTakesOneMovedGuestOnly) {
    const int kPairs = 20;
    testsupport::TempDb house;
    if (!testsupport::onServer()) {   // a house on a server has no folder for a key
        QSettings ini(data::settingsPath(house.path), QSettings::IniFormat);
        ini.setValue("banco/chave", testsupport::kKey);
        ini.sync();
    }
    testsupport::openShift(*house.h, kShift);
    auto name = [](char side, int i) { return QString("%1%2").arg(side).arg(i, 2, 10, QChar('0')); };
    {
        data::UnitOfWork work(house.db);
        auto& q = house.h->Tbquarto;
        q.open();
        int n = 0;
        for (char side : {'A', 'B', 'F'})
            for (int i = 1; i <= kPairs; ++i) {
                q.insert();
                stay::applyRegister(q, name(side, i), stay::numeroForRoomCount(n++), "STANDARD");
                q.post();
            }
        work.commit();
    }
    billing::createTariffRows(*house.h, "STANDARD");   // a check-in needs its room type's tariff
    std::map<QString, QString> stayOf;   // room -> stay code
    int second = 0;
    for (char side : {'A', 'B'})
        for (int i = 1; i <= kPairs; ++i) {
            const QString nome = name(side, i);
            house.h->Tbquarto.select(data::Filter().eq("nome", nome));
            const QString numero = house.h->Tbquarto.text("numero");
            house.h->Tbquarto.setFiltered(false);
            const stay::OpeningRequest r = testsupport::stayRequest(
                nome, numero, QDateTime(QDate(2026, 3, 5), QTime(10, 0, second++)), "PLACA-" + nome, "MARIA", kShift);
            stayOf[nome] = r.values.codigoqaurto;
            ASSERT_NO_FATAL_FAILURE(testsupport::openStay(house.db, *house.h, r));
        }
    std::vector<QStringList> desks(2);
    for (int d = 0; d < 2; ++d) {
        desks[d] = QStringList{"move", house.path, QString::number(d + 1)};
        for (int i = 1; i <= kPairs; ++i) desks[d] << name(d == 0 ? 'A' : 'B', i) + "=" + name('F', i);
    }

    const auto stockAtStart = deskrace::stockOf(house.db);
    const auto runs = deskrace::race(desks, house.dir.filePath("go"));

    std::map<QString, QString> movedInto;   // free room -> the source whose move was Done
    for (int d = 0; d < 2; ++d) {
        ASSERT_TRUE(runs[d].finished && runs[d].exitCode == 0) << runs[d].errors.toStdString();
        EXPECT_TRUE(runs[d].errors.isEmpty()) << runs[d].errors.toStdString();
        int reported = 0;
        for (const QString& line : runs[d].lines) {
            const QStringList f = line.split('\t');
            if (f[0] != "move") continue;
            ++reported;
            if (f[3] == "Done") {
                EXPECT_EQ(movedInto.count(f[2]), 0u) << f[2].toStdString() << " taken twice";
                movedInto[f[2]] = f[1];
            } else {
                EXPECT_EQ(f[3], "DestinationTaken") << f[1].toStdString() << ": " << f.value(4).toStdString();
            }
        }
        EXPECT_EQ(reported, kPairs) << "desk " << d + 1;
    }
    ASSERT_EQ(int(movedInto.size()), kPairs) << "every free room went to one desk";

    const auto rooms = roomsOnFile(house.db);
    for (int i = 1; i <= kPairs; ++i) {
        const QString free = name('F', i);
        const QString winner = movedInto[free];
        const QString loser = name(winner.startsWith('A') ? 'B' : 'A', i);
        SCOPED_TRACE(free.toStdString());
        EXPECT_EQ(rooms.at(free).estatus, QString(stay::status::OCULPADO));
        EXPECT_EQ(rooms.at(free).codigo, stayOf[winner]);
        EXPECT_EQ(rooms.at(free).placa, "PLACA-" + winner);
        EXPECT_EQ(rooms.at(winner).estatus, QString(stay::status::LIMPANDO));
        EXPECT_EQ(rooms.at(winner).codigo, stayOf[winner]) << "kept for the cleaning";
        EXPECT_EQ(rooms.at(loser).estatus, QString(stay::status::OCULPADO)) << "the refused guest stays where it was";
        EXPECT_EQ(rooms.at(loser).codigo, stayOf[loser]);
        EXPECT_EQ(rooms.at(loser).placa, "PLACA-" + loser);
    }
    EXPECT_EQ(deskrace::brokenBooks(house.db, stockAtStart), "") << "the books after the race";
}
