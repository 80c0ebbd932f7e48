/*
 * Tests the elapsed-time pass over rooms against a fixed clock. stay::atualizar_valor fills the
 * three fields that shown reads back from a room's entry text. stay::computeElapsed raises
 * data::DbError on an entry it cannot read as a date. stay::refreshElapsed goes through the rooms,
 * collects those unreadable entries as BrokenEntry items and leaves their rows as they were. Each
 * test builds its rooms with addRoom in a TempDb.
 */
#include "stay/elapsed.h"
#include "data/dberror.h"
#include "testsupport.h"
#include "elapsedrooms.h"
#include <gtest/gtest.h>

using data::Table;
using testsupport::TempDb;

namespace {

using testsupport::addRoom;
using testsupport::shown;

// The clock every case is measured against: 10:00:00 on 05/03/2026.
const QDateTime kTen(QDate(2026, 3, 5), QTime(10, 0, 0));

} // namespace

TEST(ElapsedTime, StoredAsHoursMinutesAndWholeMinutes) {
    struct Case {
        const char* what;
        QString emtrada;
        QDateTime now;
        QString pernoite;
        QString expected;   // "tempocorrido diaria quarto"
    };
    // Worked numbers: 04/03 07:54:01 to 05/03 10:00:00 is 26 h 5 min 59 s, shown as 26h5m and
    // 26*60+5 = 1565 whole minutes, with the seconds dropped. A start after the clock counts the
    // gap too: 11:30 against 10:00 gives 1h30m and 90. A date alone starts at midnight, so
    // 10:02:05 gives 10h2m and 602. Only the lowercase "sim" rows expect "Pernoite".
    const Case cases[] = {
        {"59 seconds", "05/03/2026 10:00:00", kTen.addSecs(59), "Não", "0h0m 0 Hora"},
        {"60 seconds", "05/03/2026 10:00:00", kTen.addSecs(60), "Não", "0h1m 1 Hora"},
        {"exactly two days, overnight", "03/03/2026 10:00:00", kTen, "sim", "48h0m 2880 Pernoite"},
        {"26h5m and 59 s", "04/03/2026 07:54:01", kTen, "Sim", "26h5m 1565 Hora"},
        {"100 hours", "01/03/2026 06:00:00", kTen, "SIM", "100h0m 6000 Hora"},
        {"across the new year", "31/12/2025 23:59:00", QDateTime(QDate(2026, 1, 1), QTime(0, 7, 30)), "",
         "0h8m 8 Hora"},
        {"start in the future", "05/03/2026 11:30:00", kTen, "sim", "1h30m 90 Pernoite"},
        // The clock's fraction of a second is dropped before the difference: 60 s, not 59.5 s.
        {"future start, clock between seconds", "05/03/2026 10:01:00", kTen.addMSecs(500), "Não", "0h1m 1 Hora"},
        {"date without time", "05/03/2026", kTen.addSecs(125), "Não", "10h2m 602 Hora"},
    };
    TempDb d;
    Table& q = d.h->Tbquarto;
    q.open();
    int n = 0;
    for (const auto& c : cases) {
        const QString nome = QString("Q%1").arg(++n);
        // Odd rooms are occupied and even ones cleaning, so both statuses go through the same
        // computation.
        addRoom(q, nome, n % 2 ? "OCULPADO" : "LIMPANDO", c.emtrada, c.pernoite);
        EXPECT_TRUE(stay::atualizar_valor(q, c.now)) << c.what;
        EXPECT_EQ(shown(q, nome).toStdString(), c.expected.toStdString()) << c.what;
    }
}

TEST(ElapsedTime, ABrokenEntryRaisesADateErrorAndWritesNothing) {
    TempDb d;
    Table& q = d.h->Tbquarto;
    q.open();
    // An impossible day, a time with no date and plain text: each must be refused as a date.
    for (const QString& bad : {QString("31/02/2026 10:00:00"), QString("14:05:09"), QString("ontem")}) {
        addRoom(q, "Q" + bad, "OCULPADO", bad);
        try {
            stay::atualizar_valor(q, kTen);
            ADD_FAILURE() << "no error for " << bad.toStdString();
        } catch (const data::DbError& e) {
            EXPECT_TRUE(e.message().contains("is not a valid date")) << e.message().toStdString();
        }
        // The failed call must leave the table browsing, not stuck in edit, and the row keeps the
        // values addRoom gave it.
        EXPECT_EQ(q.state(), Table::State::Browse);
        EXPECT_EQ(shown(q, "Q" + bad), "velho velho velho");
    }
    // The board's opening of an occupied room skips the emptiness test: an empty entry fails too.
    addRoom(q, "VAZIO", "OCULPADO", "");
    // On the empty entry atualizar_valor reports false, while computeElapsed called directly
    // throws.
    EXPECT_FALSE(stay::atualizar_valor(q, kTen));
    EXPECT_THROW(stay::computeElapsed(q, kTen), data::DbError);
}

TEST(ElapsedTime, APassLeavesBrokenEntriesAndRefreshesEveryOtherRoom) {
    TempDb d;
    Table& q = d.h->Tbquarto;
    q.open();
    addRoom(q, "A", "OCULPADO", "31/02/2026 10:00:00");   // the first room: nothing before it
    addRoom(q, "B", "OCULPADO", "05/03/2026 09:00:00");
    addRoom(q, "C", "LIMPANDO", "14:05:09");
    addRoom(q, "D", "LIVRE", "ontem");                      // never computed, so never broken
    addRoom(q, "E", "LIMPANDO", "05/03/2026 09:50:00");
    Table rooms(d.db, "quantos");
    // The pass goes on past a broken room to refresh the rooms after it, as B and E show, and
    // lists the broken ones in table order.
    const QList<stay::BrokenEntry> broken = stay::refreshElapsed(d.db, rooms, kTen);
    ASSERT_EQ(broken.size(), 2);
    EXPECT_EQ(broken[0].nome, "A");
    EXPECT_EQ(broken[1].nome, "C");
    // The message joins each room's name and quoted entry with "; ".
    EXPECT_EQ(stay::brokenEntriesMessage(broken),
              "A: '31/02/2026 10:00:00' is not a valid date and time; C: '14:05:09' is not a valid date and time");
    EXPECT_EQ(rooms.state(), Table::State::Browse);
    for (const char* left : {"A", "C", "D"}) EXPECT_EQ(shown(q, left), "velho velho velho") << left;
    EXPECT_EQ(shown(q, "B"), "1h0m 60 Hora");
    EXPECT_EQ(shown(q, "E"), "0h10m 10 Hora");
}
