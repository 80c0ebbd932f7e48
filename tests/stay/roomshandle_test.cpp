// The shared rooms handle is what the board lists: the acts that find a room by its stay code or
// name put it back unfiltered, on the room it stood on, that room read as stored after the act.
#include "billing/closing.h"
#include "data/reader.h"
#include "stay/accountopening.h"
#include "stay/roomchange.h"
#include "testsupport.h"
#include <functional>
#include <gtest/gtest.h>

using data::Filter;
using data::Money;

namespace {

const QString kShift = "caixa050303080000";
const QDateTime kEntry(QDate(2026, 3, 5), QTime(14, 0, 0));
const QDateTime kLater(QDate(2026, 3, 5), QTime(15, 30, 0));

// Each House is a fresh demonstration database with the shift open and one stay in SUITE 01 since
// 14:00.
struct House : testsupport::TempDb {
    House() : TempDb(true) {
        testsupport::openShift(*h, kShift);
        code = testsupport::openStay(db, *h, "SUITE 01", "NUMERO1", kEntry, "ABC1D23", "MARIA", kShift);
    }
    QString code;

    // The board's handle: open on every room, standing on `nome`.
    void standOn(const QString& nome) {
        // Closing, clearing the filter and reopening reset the shared handle to every room. The
        // loop then stops on the first row named `nome`, or at the end, where the assertion fails.
        data::Table& q = h->Tbquarto;
        q.close();
        q.setFiltered(false);
        q.open();
        for (q.first(); !q.eof() && q.text("Nome") != nome; q.next()) {
        }
        ASSERT_EQ(q.text("Nome"), nome);
    }
};

struct Act {
    const char* name;
    QString standOn;           // the room the board stands on when the act runs
    QString statusAfter;       // that room's status as the handle reads it afterwards
    std::function<void(House&)> run;
};

void checkIn(House& house) {
    const stay::OpeningRequest r = testsupport::stayRequest("SUITE 02", "NUMERO2", kLater, "XYZ9K88", "MARIA", kShift);
    ASSERT_EQ(stay::openAccount(house.db, *house.h, r), stay::OpeningOutcome::Done);
}

// Moves the House's stay from SUITE 01 to SUITE 03 at 15:30, so SUITE 01 goes to cleaning and
// SUITE 03 becomes occupied.
void moveRoom(House& house) {
    const stay::RoomChangeAct a{house.code, "SUITE 01", "NUMERO1", "SUITE 03", "ar condicionado", kLater};
    ASSERT_EQ(stay::changeRoom(*house.h, a).outcome, stay::RoomChangeOutcome::Done);
}

// Closes SUITE 01's account by the hour with 50 as both the time charge and the grand total, and
// nothing consumed.
void closeAccount(House& house) {
    billing::ClosingAct a;
    a.request.modo = "CONTA";
    a.request.codigoqaurto = house.code;
    a.request.quarto = "SUITE 01";
    a.request.tarifacao = "HORA";
    a.request.time = Money::fromDouble(50);
    a.request.grand = a.request.time;
    a.stamp = {kLater, "JOAO", kShift};
    ASSERT_EQ(billing::closeAccount(*house.h, a).outcome, billing::ClosingOutcome::Closed);
}

TEST(SharedRoomsHandle, IsUnfilteredAndWhereItWasAfterTheActs) {
    const std::vector<Act> acts = {
        {"check-in, the board on another room", "SUITE 05", "LIVRE", checkIn},
        {"check-in, the board on the room taken", "SUITE 02", "OCULPADO", checkIn},
        {"room change, the board on another room", "SUITE 05", "LIVRE", moveRoom},
        {"room change, the board on the room left", "SUITE 01", "LIMPANDO", moveRoom},
        {"room change, the board on the room taken", "SUITE 03", "OCULPADO", moveRoom},
        {"closing, the board on another room", "SUITE 05", "LIVRE", closeAccount},
        {"closing, the board on the room closed", "SUITE 01", "LIMPANDO", closeAccount},
    };
    for (const Act& act : acts) {
        SCOPED_TRACE(act.name);
        // A fresh House per act keeps earlier acts from changing the rooms a later case reads.
        House house;
        ASSERT_NO_FATAL_FAILURE(house.standOn(act.standOn));
        data::Table& q = house.h->Tbquarto;
        // The row id shows the handle returns to the very row it stood on, not just to a row with
        // the same name.
        const qint64 before = q.rowid();
        ASSERT_NO_FATAL_FAILURE(act.run(house));
        EXPECT_TRUE(q.isOpen());
        EXPECT_FALSE(q.filtered());
        EXPECT_EQ(q.rowid(), before);
        EXPECT_EQ(q.text("Nome"), act.standOn);
        EXPECT_EQ(q.text("estatus"), act.statusAfter);
        // An empty Filter counts every row the handle can reach; twelve is the whole demonstration
        // house.
        EXPECT_EQ(data::countOf(q, Filter()), 12) << "every room still listed";
    }
}

TEST(SharedRoomsHandle, AFilteredBoardKeepsItsFilterThroughAClosing) {
    House house;
    data::Table& q = house.h->Tbquarto;
    // The board lists only free rooms and stands on the second of them; the closing must keep both
    // the filter and that position.
    q.select(Filter().eq("estatus", "LIVRE"));
    q.first();
    q.next();
    const QString standing = q.text("Nome");
    const int free = q.recordCount();
    ASSERT_NO_FATAL_FAILURE(closeAccount(house));
    ASSERT_TRUE(q.filtered());
    ASSERT_EQ(q.filter().conditions().size(), 1u);
    EXPECT_EQ(q.filter().conditions()[0].value, "LIVRE");
    EXPECT_EQ(q.text("Nome"), standing);
    // SUITE 01 was occupied before and goes to cleaning after, so the count of free rooms is the
    // same.
    EXPECT_EQ(q.recordCount(), free) << "the room closed goes to cleaning, not to the free rooms";
}

} // namespace
