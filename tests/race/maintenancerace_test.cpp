// Several desks putting the same rooms into maintenance, and releasing them, at the same moment.
#include "data/settings.h"
#include "data/unitofwork.h"
#include "deskrace.h"
#include "stay/roomstatus.h"
#include "testsupport.h"
#include <QSettings>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <random>

// Three desks put the same free rooms into maintenance at once (desk 2 in the opposite order,
// desk 3 shuffled), each with its own reason: every room goes into maintenance for exactly one
// desk, which alone was told Done, and the room holds that desk's reason; the others were refused
// and wrote nothing. Then the three release them all at once: again each room is released once.
TEST(DeskRace, EachRoomGoesIntoMaintenanceAndIsReleasedByExactlyOneDesk) {
    const int kDesks = 3;
    const int kRooms = 30;
    testsupport::TempDb house;
    if (!testsupport::onServer()) {   // a house on a server has no folder for a key
        QSettings ini(data::settingsPath(house.path), QSettings::IniFormat);
        ini.setValue("banco/chave", testsupport::kKey);
        ini.sync();
    }
    QStringList rooms;
    {
        data::UnitOfWork work(house.db);
        auto& q = house.h->Tbquarto;
        q.open();
        for (int i = 1; i <= kRooms; ++i) {
            rooms << QString("M%1").arg(i, 2, 10, QChar('0'));
            q.insert();
            stay::applyRegister(q, rooms.back(), stay::numeroForRoomCount(i - 1), "STANDARD");
            q.post();
        }
        q.close();
        work.commit();
    }
    std::vector<QStringList> orders(kDesks, rooms);
    std::reverse(orders[1].begin(), orders[1].end());
    std::shuffle(orders[2].begin(), orders[2].end(), std::mt19937(11));

    for (const QString action : {"on", "off"}) {
        SCOPED_TRACE(action.toStdString());
        const QString go = house.dir.filePath("go-" + action);
        std::vector<QStringList> desks;
        for (int d = 0; d < kDesks; ++d)
            desks.push_back(QStringList{"maintenance", house.path, QString::number(d + 1), action} + orders[d]);

        const auto runs = deskrace::race(desks, go);

        std::map<QString, int> winner;
        for (int d = 0; d < kDesks; ++d) {
            ASSERT_TRUE(runs[d].finished && runs[d].exitCode == 0) << runs[d].errors.toStdString();
            EXPECT_TRUE(runs[d].errors.isEmpty()) << runs[d].errors.toStdString();
            int reported = 0;
            for (const QString& line : runs[d].lines) {
                const QStringList f = line.split('\t');
                if (f[0] != "room") continue;
                ++reported;
                if (f[2] == "Done") {
                    EXPECT_EQ(winner.count(f[1]), 0u) << f[1].toStdString() << " also done by desk " << d + 1;
                    winner[f[1]] = d + 1;
                } else {
                    EXPECT_EQ(f[2].toStdString(), "Refused") << f[1].toStdString() << ": " << f.value(3).toStdString();
                }
            }
            EXPECT_EQ(reported, kRooms) << "desk " << d + 1;
        }
        EXPECT_EQ(int(winner.size()), kRooms);

        data::Table q(house.db, "quantos");
        q.open();
        int seen = 0;
        for (q.first(); !q.eof(); q.next(), ++seen) {
            const QString nome = q.text("Nome");
            if (action == "on") {
                EXPECT_EQ(q.text("estatus").toStdString(), "MANUTENCAO") << nome.toStdString();
                EXPECT_EQ(q.text("obs2"), "DESK" + QString::number(winner[nome]))
                    << nome.toStdString() << ": the reason of the desk told Done, written once";
            } else {
                EXPECT_EQ(q.text("estatus").toStdString(), "LIVRE") << nome.toStdString();
                EXPECT_EQ(q.text("obs2").toStdString(), "") << nome.toStdString();
            }
        }
        EXPECT_EQ(seen, kRooms);
        data::Table m(house.db, "manutencao");
        m.open();
        EXPECT_EQ(m.recordCount(), 0) << "neither act writes a note";
        EXPECT_EQ(deskrace::brokenBooks(house.db), "") << "the books after the race";
    }
}
