// Several desks adding rooms to the register at the same moment.
#include "data/reader.h"
#include "data/settings.h"
#include "deskrace.h"
#include "settings/rooms.h"
#include "testsupport.h"
#include <QSettings>
#include <gtest/gtest.h>
#include <set>

// Three desks each add rooms one after the other, all at once, to a house that lost a room (so the
// number of rooms plus one is a board slot still held). Every room is stored, and no two rooms of
// the house share a board slot.
TEST(DeskRace, RoomsAddedAtOnceGetDistinctBoardSlots) {
    const int kDesks = 3;
    const int kRooms = 15;
    testsupport::TempDb house(true);
    if (!testsupport::onServer()) {   // a house on a server has no folder for a key
        QSettings ini(data::settingsPath(house.path), QSettings::IniFormat);
        ini.setValue("banco/chave", testsupport::kKey);
        ini.sync();
    }
    const auto suite05 = data::readOne(house.h->Tbquarto, data::Filter().eq("Nome", "SUITE 05"),
                                       [](const data::Table& q) { return q.rowid(); });
    ASSERT_TRUE(suite05);
    ASSERT_EQ(settings::deleteRoom(*house.h, *suite05).outcome, settings::RoomOutcome::Done);

    std::vector<QStringList> desks;
    for (int d = 1; d <= kDesks; ++d)
        desks.push_back({"newroom", house.path, QString::number(d), QString::number(kRooms)});
    const auto stockAtStart = deskrace::stockOf(house.db);
    const auto runs = deskrace::race(desks, house.dir.filePath("go"));

    std::set<QString> told;
    for (int d = 0; d < kDesks; ++d) {
        ASSERT_TRUE(runs[d].finished && runs[d].exitCode == 0) << runs[d].errors.toStdString();
        int done = 0;
        for (const QString& line : runs[d].lines) {
            const QStringList f = line.split('\t');
            if (f[0] != "room") continue;
            EXPECT_EQ(f[2].toStdString(), "Done") << line.toStdString();
            if (f[2] == "Done") ++done;
            EXPECT_TRUE(told.insert(f.value(3)).second) << f.value(3).toStdString() << " told twice";
        }
        EXPECT_EQ(done, kRooms) << "desk " << d + 1;
    }

    std::set<QString> numeros;
    int rooms = 0;
    data::rowsOf(house.h->Tbquarto, data::Filter(), [&](const data::Table& q) {
        ++rooms;
        EXPECT_TRUE(numeros.insert(q.text("numero")).second) << q.text("numero").toStdString() << " held twice";
    });
    EXPECT_EQ(rooms, 11 + kDesks * kRooms);
    EXPECT_EQ(int(numeros.size()), rooms);
    EXPECT_EQ(numeros.count("NUMERO12"), 1u) << "SUITE 12 keeps its slot";
    EXPECT_EQ(deskrace::brokenBooks(house.db, stockAtStart), "") << "the books after the race";
}
