/*
 * Tests the timer-driven elapsed-time refresh, DataModule1's Timer1Timer, over rooms seeded with
 * the elapsedrooms helpers and a fixed test clock. The first test shows which statuses are written
 * and that the shared Tbquarto handle keeps its filter and its current row through the pass. The
 * second shows that entries which do not parse are left alone, logged once per pass in a single
 * notice and a single error row, while every other room keeps updating, until the entries are
 * corrected.
 */
#include "app/TDataModule1.h"
#include "app/TFrm_Principal.h"
#include "shell/ui/guard.h"
#include "appfixture.h"
#include "elapsedrooms.h"
#include <gtest/gtest.h>

using data::Table;
using testsupport::AppFixture;

namespace {

using testsupport::addRoom;
using testsupport::shown;

} // namespace

TEST(ElapsedRefresh, WritesOnlyOccupiedAndCleaningRoomsThroughItsOwnHandle) {
    AppFixture f;
    Table& q = f.h().Tbquarto;
    addRoom(q, "A OCUPADO", "OCULPADO", "05/03/2026 09:00:00", "sim");
    addRoom(q, "B LIMPANDO", "LIMPANDO", "05/03/2026 09:45:30");
    addRoom(q, "C LIVRE", "LIVRE", "05/03/2026 09:00:00");
    addRoom(q, "D RESERVADO", "RESERVADO", "09:00:00");     // time only: never parsed
    addRoom(q, "E MANUTENCAO", "MANUTENCAO", "09:00:00");
    addRoom(q, "F SEM ENTRADA", "OCULPADO", "");
    addRoom(q, "G OUTRO", "BLOQUEADO", "05/03/2026 09:00:00");
    // The main window's handle is in the middle of something: filtered on one room.
    ASSERT_EQ(q.select(data::Filter().eq("nome", "C LIVRE")), 1);

    // At 10:20, room A entered at 09:00 gives 1h20m, 80 minutes and Pernoite; room B entered at
    // 09:45:30 gives 34m30s, shown as 0h34m and 34 with the seconds dropped.
    f.clock.set(QDateTime(QDate(2026, 3, 5), QTime(10, 20, 0)));
    f.app->DataModule1->Timer1Timer();

    // The pass leaves the caller's filter and current record where they were.
    EXPECT_TRUE(q.filtered());
    EXPECT_EQ(q.text("Nome"), "C LIVRE");
    q.setFiltered(false);
    EXPECT_EQ(shown(q, "A OCUPADO"), "1h20m 80 Pernoite");
    EXPECT_EQ(shown(q, "B LIMPANDO"), "0h34m 34 Hora");
    // Only OCULPADO and LIMPANDO rooms with a full date and time are written; the occupied room
    // with an empty entry is passed over without any notice.
    for (const char* untouched : {"C LIVRE", "D RESERVADO", "E MANUTENCAO", "F SEM ENTRADA", "G OUTRO"})
        EXPECT_EQ(shown(q, untouched), "velho velho velho") << untouched;
    EXPECT_TRUE(f.app->noticeLog.isEmpty());
}

TEST(ElapsedRefresh, BrokenEntriesAreLeftAndToldOncePerPassWhileEveryOtherRoomMoves) {
    AppFixture f;
    Table& q = f.h().Tbquarto;
    addRoom(q, "QUARTO 1", "OCULPADO", "05/03/2026 09:00:00");
    addRoom(q, "QUARTO 2", "OCULPADO", "31/02/2026 09:00:00");
    addRoom(q, "QUARTO 3", "OCULPADO", "05/03/2026 09:00:00");
    addRoom(q, "QUARTO 4", "LIMPANDO", "ontem");
    addRoom(q, "QUARTO 5", "LIMPANDO", "05/03/2026 09:30:00");
    auto* dm = f.app->DataModule1.get();
    // As the timer runs it: through the guard.
    auto tick = [&](QTime at) {
        f.clock.set(QDateTime(QDate(2026, 3, 5), at));
        shell::runGuarded(dm->Timer1, [&] { dm->Timer1Timer(); });
    };
    tick(QTime(10, 0, 0));
    EXPECT_EQ(shown(q, "QUARTO 1"), "1h0m 60 Hora");
    EXPECT_EQ(shown(q, "QUARTO 3"), "1h0m 60 Hora") << "a room after the broken one moves too";
    EXPECT_EQ(shown(q, "QUARTO 5"), "0h30m 30 Hora");
    for (const char* broken : {"QUARTO 2", "QUARTO 4"}) EXPECT_EQ(shown(q, broken), "velho velho velho") << broken;
    EXPECT_EQ(f.app->noticeLog, QStringList{"Data inválida, proceda a correção."}) << "one notice for the pass";
    Table& e = f.h().Tb_erros;
    e.open();
    ASSERT_EQ(e.recordCount(), 1) << "one log row for the pass";
    // Both bad entries go into one evento text, uppercased and joined by "; ", in table order.
    EXPECT_EQ(e.text("evento"), "QUARTO 2: '31/02/2026 09:00:00' IS NOT A VALID DATE AND TIME; "
                                "QUARTO 4: 'ONTEM' IS NOT A VALID DATE AND TIME");
    e.close();

    // Every pass tells it again until the record is corrected; the others keep moving meanwhile.
    tick(QTime(10, 1, 0));
    // Still unfixed, the second pass adds a second notice.
    EXPECT_EQ(f.app->noticeLog.size(), 2);
    EXPECT_EQ(shown(q, "QUARTO 3"), "1h1m 61 Hora");
    for (const char* room : {"QUARTO 2", "QUARTO 4"}) {
        // Both broken entries are corrected through the shared handle, whose filter is dropped
        // before the next pass.
        ASSERT_EQ(q.select(data::Filter().eq("nome", room)), 1);
        q.edit();
        q.setText("emtrada", "28/02/2026 09:00:00");
        q.post();
    }
    q.setFiltered(false);
    tick(QTime(10, 2, 0));
    // The corrected pass adds no notice.
    EXPECT_EQ(f.app->noticeLog.size(), 2);
    // February 2026 has 28 days, so 28/02 09:00 to 05/03 09:00 is five days, 120h; on to 10:02
    // adds 1h2m, giving 121h2m and 7262 minutes.
    EXPECT_EQ(shown(q, "QUARTO 2"), "121h2m 7262 Hora");
    EXPECT_EQ(shown(q, "QUARTO 4"), "121h2m 7262 Hora");
}
