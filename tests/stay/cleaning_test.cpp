#include "billing/closing.h"
#include "data/dberror.h"
#include "data/textformat.h"
#include "data/unitofwork.h"
#include "stay/accountopening.h"
#include "stay/cleaning.h"
#include "stay/roomchange.h"
#include "testsupport.h"
#include <gtest/gtest.h>

using data::Filter;
using stay::CleaningOutcome;

// Failure messages show texts as texts.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kShift = "caixa050303080000";
QDateTime at(int day, int h, int m, int s = 0) { return QDateTime(QDate(2026, 3, day), QTime(h, m, s)); }

// The demonstration house with the shift open and a stay in SUITE 01 since 08:00.
struct House : testsupport::TempDb {
    House() : TempDb(true) {
        testsupport::openShift(*h, kShift);
        code = testsupport::openStay(db, *h, "SUITE 01", "NUMERO1", at(5, 8, 0), "ABC1D23", "MARIA", kShift);
    }
    QString code;

    void closeAt(const QDateTime& when) {
        billing::ClosingAct a;
        a.request.codigoqaurto = code;
        a.request.quarto = "SUITE 01";
        a.stamp = {when, "MARIA", kShift};
        ASSERT_EQ(billing::closeAccount(*h, a).outcome, billing::ClosingOutcome::Closed);
    }
    stay::CleaningResult clean(const QDateTime& when, const QString& nome = "SUITE 01") {
        return stay::finishCleaning(*h, {nome, code, "ANA", when});
    }
    QString room(const QString& nome, const QString& field) {
        h->Tbquarto.select(Filter().eq("nome", nome));
        const QString v = h->Tbquarto.text(field);
        h->Tbquarto.setFiltered(false);
        return v;
    }
    QString timeRow(const QString& field) {
        h->TbCaixa.select(Filter().eq("CODIGO", code).eq("tipoentrada", "HORAS"));
        const QString v = h->TbCaixa.text(field);
        h->TbCaixa.setFiltered(false);
        return v;
    }
    QString dump() { return testsupport::dumpTables(db, {"quantos", "CAIXA"}); }
};

} // namespace

// How long a cleaning took: from the closing's time of day, dated by the room's cleaning start or
// the cash book row, to the end.
TEST(CleaningDuration, CountsFromTheClosingAcrossMidnightAndNotFromNothing) {
    const struct {
        const char* what;
        QString limpesainicio, roomEmtrada, cashDate;
        QDateTime end;
        QString expected;
    } cases[] = {
        {"within the day", "10:00:00", "05/03/2026 10:00:00", "05/03/2026", at(5, 10, 30), "00:30:00"},
        {"across midnight", "23:50:00", "05/03/2026 23:50:00", "05/03/2026", at(6, 0, 20, 5), "00:30:05"},
        {"more than a day", "10:00:00", "05/03/2026 10:00:00", "05/03/2026", at(6, 12, 0), "26:00:00"},
        {"the room was left at a room change and the stay closed later", "13:00:00", "05/03/2026 11:00:00",
         "05/03/2026", at(5, 13, 30), "00:30:00"},
        {"... closed after midnight", "01:00:00", "05/03/2026 23:00:00", "06/03/2026", at(6, 1, 30), "00:30:00"},
        {"no date to go by", "23:50:00", "", "", at(6, 0, 20), "00:30:00"},
        {"no start: the stay was not closed", "", "05/03/2026 10:00:00", "05/03/2026", at(5, 10, 30), ""},
        {"a start that is no time", "10h", "05/03/2026 10:00:00", "05/03/2026", at(5, 10, 30), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stay::cleaningDuration(c.limpesainicio, c.roomEmtrada, c.cashDate, c.end), c.expected) << c.what;
}

// The end of a cleaning against the field tables: the room freed, and the stay's cash book row
// completed when it has one; a room left by a guest who moved (the stay not closed) is freed
// without a row, and the guest's new room is left alone.
TEST(Cleaning, FreesTheRoomAndRecordsTheCleaningInTheStaysRow) {
    const struct {
        const char* what;
        bool moved;              // the guest moved to SUITE 02 at the "closing" moment instead
        QDateTime closed, cleaned;
        CleaningOutcome outcome;
        std::map<QString, QString> row;   // the time row's cleaning fields
    } cases[] = {
        {"closed at 10:00, cleaned at 10:30", false, at(5, 10, 0), at(5, 10, 30), CleaningOutcome::Done,
         {{"horalimpesa", "05/03/2026 - 10:30:0"} /* the field keeps 20 characters */, {"responsavellimpesa", "ANA"},
          {"limpesainicio", "10:00:00"}, {"limpesafim", "10:30:00"}, {"tempolimpesa", "00:30:00"}}},
        {"closed at 23:50, cleaned after midnight", false, at(5, 23, 50), at(6, 0, 35), CleaningOutcome::Done,
         {{"horalimpesa", "06/03/2026 - 00:35:0"}, {"responsavellimpesa", "ANA"}, {"limpesainicio", "23:50:00"},
          {"limpesafim", "00:35:00"}, {"tempolimpesa", "00:45:00"}}},
        {"left by a room change (its cleaning is a row of its own)", true, at(5, 10, 0), at(5, 10, 45),
         CleaningOutcome::Done,
         {{"horalimpesa", ""}, {"responsavellimpesa", ""}, {"limpesainicio", ""}, {"limpesafim", ""},
          {"tempolimpesa", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        House house;
        if (c.moved)
            ASSERT_EQ(stay::changeRoom(*house.h, {house.code, "SUITE 01", "NUMERO1", "SUITE 02", "", c.closed}).outcome,
                      stay::RoomChangeOutcome::Done);
        else
            house.closeAt(c.closed);
        const QString saida = house.room("SUITE 01", "saida");
        const QString newRoom = house.dump().section("quantos 2:", 1, 1).section('\n', 0, 0);

        const stay::CleaningResult res = house.clean(c.cleaned);
        EXPECT_EQ(res.outcome, c.outcome);
        EXPECT_EQ(res.numero, "NUMERO1");
        const std::map<QString, QString> freed = {
            {"estatus", "LIVRE"}, {"tempolimpesa", data::timeText(c.cleaned.time())}, {"emtrada", ""},
            {"codigoqaurto", ""}, {"tempocorrido", ""}, {"quarto", ""}, {"saida", saida}};
        for (const auto& [field, value] : freed) EXPECT_EQ(house.room("SUITE 01", field), value) << field.toStdString();
        for (const auto& [field, value] : c.row) EXPECT_EQ(house.timeRow(field), value) << field.toStdString();
        EXPECT_EQ(house.dump().section("quantos 2:", 1, 1).section('\n', 0, 0), newRoom) << "SUITE 02 untouched";
        EXPECT_FALSE(house.h->Tbquarto.filtered());
        EXPECT_FALSE(house.h->TbCaixa.filtered());
    }
}

// A guest who moved leaves two rooms to clean: each cleaning is recorded once, with its own room,
// person and time, whether the room left is cleaned before or after the closing.
TEST(Cleaning, BothRoomsOfAMovedGuestAreRecordedEachOnce) {
    for (bool oldRoomFirst : {true, false}) {
        SCOPED_TRACE(oldRoomFirst ? "old room cleaned before the closing" : "old room cleaned after the closing");
        House house;
        ASSERT_EQ(stay::changeRoom(*house.h, {house.code, "SUITE 01", "NUMERO1", "SUITE 02", "", at(5, 9, 0)}).outcome,
                  stay::RoomChangeOutcome::Done);
        const stay::CleaningAct old{"SUITE 01", house.code, "ANA", at(5, 9, 20), "MARIA"};
        if (oldRoomFirst) EXPECT_EQ(stay::finishCleaning(*house.h, old).outcome, CleaningOutcome::Done);
        billing::ClosingAct a;
        a.request.codigoqaurto = house.code;
        a.request.quarto = "SUITE 02";
        a.stamp = {at(5, 10, 0), "MARIA", kShift};
        ASSERT_EQ(billing::closeAccount(*house.h, a).outcome, billing::ClosingOutcome::Closed);
        if (!oldRoomFirst) EXPECT_EQ(stay::finishCleaning(*house.h, old).outcome, CleaningOutcome::Done);
        EXPECT_EQ(stay::finishCleaning(*house.h, {"SUITE 02", house.code, "BIA", at(5, 10, 40), "MARIA"}).outcome,
                  CleaningOutcome::Done);

        EXPECT_EQ(house.timeRow("Quarto"), "SUITE 02");
        EXPECT_EQ(house.timeRow("responsavellimpesa"), "BIA");
        EXPECT_EQ(house.timeRow("tempolimpesa"), "00:40:00");
        auto& c = house.h->TbCaixa;
        ASSERT_EQ(c.select(Filter().eq("tipoentrada", "LIMPEZA")), 1);
        const std::map<QString, QString> own = {
            {"Quarto", "SUITE 01"}, {"docquarto", house.code}, {"responsavellimpesa", "ANA"},
            {"limpesainicio", "09:00:00"}, {"limpesafim", "09:20:00"}, {"tempolimpesa", "00:20:00"},
            {"Total", "0"}, {"valor", "0"}, {"documento", kShift}, {"OPERADOR", "MARIA"}, {"DATA", "05/03/2026"}};
        for (const auto& [field, value] : own) EXPECT_EQ(c.text(field), value) << field.toStdString();
        c.setFiltered(false);
        // The cleaning monitor lists both.
        EXPECT_EQ(c.select(Filter().eq("documento", kShift)) - c.select(Filter().eq("documento", kShift).eq("tempolimpesa", "")), 2);
        c.setFiltered(false);
    }
}

// The cleaning of a room a guest moved out of is never written into a closed shift: with the
// register closed it belongs to no shift; with a new shift open it belongs to that one.
TEST(Cleaning, ARoomLeftIsNeverRecordedInAClosedShift) {
    const struct {
        const char* what;
        QString reopened;          // the shift opened after kShift was closed ("": none)
    } cases[] = {
        {"the register closed", ""},
        {"another shift open", "caixa050303120000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        House house;
        ASSERT_EQ(stay::changeRoom(*house.h, {house.code, "SUITE 01", "NUMERO1", "SUITE 02", "", at(5, 9, 0)}).outcome,
                  stay::RoomChangeOutcome::Done);
        testsupport::setSettings(house.h->tbcaixaAbertura, {{"estatus", "Fechado"}});
        if (!c.reopened.isEmpty()) testsupport::openShift(*house.h, c.reopened);
        auto& caixa = house.h->TbCaixa;
        const int rowsOfClosedShift = caixa.select(Filter().eq("documento", kShift));
        caixa.setFiltered(false);

        ASSERT_EQ(stay::finishCleaning(*house.h, {"SUITE 01", house.code, "ANA", at(5, 12, 30), "MARIA"}).outcome,
                  CleaningOutcome::Done);
        ASSERT_EQ(caixa.select(Filter().eq("tipoentrada", "LIMPEZA")), 1);
        EXPECT_EQ(caixa.text("documento"), c.reopened);
        EXPECT_EQ(caixa.text("responsavellimpesa"), "ANA");
        caixa.setFiltered(false);
        EXPECT_EQ(caixa.select(Filter().eq("documento", kShift)), rowsOfClosedShift) << "the closed shift as it was";
        caixa.setFiltered(false);
    }
}

// A room freed already (on another desk), in cleaning of another stay or gone: nothing written.
TEST(Cleaning, ARoomNoLongerInThatCleaningIsRefused) {
    House house;
    house.closeAt(at(5, 10, 0));
    ASSERT_EQ(house.clean(at(5, 10, 30)).outcome, CleaningOutcome::Done);
    const QString freed = house.dump();

    const stay::CleaningAct again{"SUITE 01", house.code, "BIA", at(5, 10, 31)};
    const stay::CleaningResult second = stay::finishCleaning(*house.h, again);
    EXPECT_EQ(second.outcome, CleaningOutcome::RoomChanged);
    EXPECT_EQ(stay::cleaningRefusal(second, again), "O quarto SUITE 01 mudou para LIVRE em outro terminal. Nada foi gravado.");
    EXPECT_EQ(house.dump(), freed) << "nothing written twice";
    EXPECT_EQ(house.timeRow("responsavellimpesa"), "ANA");

    const stay::CleaningAct otherStay{"SUITE 01", "outra estadia", "BIA", at(5, 10, 31)};
    house.h->Tbquarto.select(Filter().eq("nome", "SUITE 01"));
    data::editRow(house.h->Tbquarto, house.h->Tbquarto.rowid(), [](data::Table& q) {
        q.setText("estatus", "LIMPANDO");
        q.setText("codigoqaurto", "mais nova");
    });
    house.h->Tbquarto.setFiltered(false);
    const QString other = house.dump();
    const stay::CleaningResult third = stay::finishCleaning(*house.h, otherStay);
    EXPECT_EQ(third.outcome, CleaningOutcome::RoomChanged);
    EXPECT_EQ(stay::cleaningRefusal(third, otherStay), "O quarto SUITE 01 mudou em outro terminal. Nada foi gravado.");
    EXPECT_EQ(house.dump(), other);

    EXPECT_EQ(stay::finishCleaning(*house.h, {"SUITE 99", house.code, "BIA", at(5, 11, 0)}).outcome,
              CleaningOutcome::RoomNotFound);
    EXPECT_EQ(house.dump(), other);
}

// A room in cleaning with no stay code frees the room but touches no cash book row (every row of a
// stay not yet closed has an empty "docquarto").
TEST(Cleaning, AnEmptyStayCodeFindsNoCashRow) {
    House house;
    house.h->Tbquarto.select(Filter().eq("nome", "SUITE 03"));
    data::editRow(house.h->Tbquarto, house.h->Tbquarto.rowid(), [](data::Table& q) { q.setText("estatus", "LIMPANDO"); });
    house.h->Tbquarto.setFiltered(false);
    const QString cash = house.dump().section("CAIXA ", 1);
    EXPECT_EQ(stay::finishCleaning(*house.h, {"SUITE 03", "", "ANA", at(5, 9, 0)}).outcome,
              CleaningOutcome::DoneWithoutCashRow);
    EXPECT_EQ(house.room("SUITE 03", "estatus"), "LIVRE");
    EXPECT_EQ(house.dump().section("CAIXA ", 1), cash);
}

// The engine failing at the room or at the cash book row keeps nothing; the same cleaning
// confirmed again is recorded whole.
TEST(Cleaning, AFailureAtEitherWriteKeepsNothing) {
    for (const char* trigger : {"BEFORE UPDATE ON quantos", "BEFORE UPDATE ON CAIXA"}) {
        SCOPED_TRACE(trigger);
        House house;
        house.closeAt(at(5, 10, 0));
        const QString before = house.dump();
        {
            const auto broken = testsupport::failWrites(house.db, trigger);
            EXPECT_THROW(house.clean(at(5, 10, 30)), data::DbError);
        }
        EXPECT_EQ(house.dump(), before);

        EXPECT_EQ(house.clean(at(5, 10, 30)).outcome, CleaningOutcome::Done);
        EXPECT_EQ(house.room("SUITE 01", "estatus"), "LIVRE");
        EXPECT_EQ(house.timeRow("tempolimpesa"), "00:30:00");
    }
}

TEST(Cleaning, TheCleanersAreEveryOperatorInTableOrder) {
    House house;
    auto& t = house.h->TbOperador;
    t.open();
    for (const char* nome : {"ZELIA", "ANA", "BRUNO"}) {
        t.insert();
        t.setText("NOME", nome);
        t.post();
    }
    t.close();
    EXPECT_EQ(stay::cleanerNames(*house.h), (QStringList{"ZELIA", "ANA", "BRUNO"}));
}
