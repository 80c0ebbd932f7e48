// Opening an account: the stay code an act gives (unique in the house for ever, never a cut or a
// bare room name) and the tariff a check-in needs before it opens a stay.
#include "data/reader.h"
#include "data/staycodes.h"
#include "settings/rooms.h"
#include "stay/accountopening.h"
#include "stay/roomstatus.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <optional>

using data::Filter;
using stay::OpeningAct;
using stay::OpeningOutcome;

// Failure messages show texts as texts.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kShift = "caixa050303080000";
const QDateTime kNow(QDate(2026, 3, 5), QTime(10, 0, 0));   // a Thursday

// The demonstration house (every type has a tariff row for every day) with the shift open.
struct House : testsupport::TempDb {
    House() : TempDb(true) { testsupport::openShift(*h, kShift); }
    // A new free room of the register; its board slot key.
    QString addRoom(const QString& nome, const QString& tipo) {
        const settings::RoomResult r = settings::createRoom(*h, nome, tipo);
        EXPECT_EQ(r.outcome, settings::RoomOutcome::Done) << nome.toStdString();
        return r.numero;
    }
    QString room(const QString& nome, const char* field) {
        return data::readOne(h->Tbquarto, Filter().eq("nome", nome), [&](const data::Table& q) { return q.text(field); })
            .value_or("(no room)");
    }
    int cashRows(const QString& codigo) { return data::countOf(h->TbCaixa, Filter().eq("CODIGO", codigo)); }
    QString dump() { return testsupport::dumpTables(db, {"quantos", "CAIXA"}); }
};

} // namespace

// A code left anywhere a stay keeps it, or a room's name, is taken; a code found nowhere is free.
TEST(StayCodes, EveryPlaceACodeIsLeftInKeepsItTaken) {
    const QString code = "SUITE 01050303100000";
    struct Case {
        const char* where;
        const char* table;
        testsupport::FieldTexts row;
        bool taken;
    };
    const Case cases[] = {
        {"nowhere", nullptr, {}, false},
        {"a room's stay", "quantos", {{"Nome", "SUITE 77"}, {"codigoqaurto", code}}, true},
        {"a room's name", "quantos", {{"Nome", code}}, true},
        {"a cash book row", "CAIXA", {{"CODIGO", code}}, true},
        {"the cleaning row of a room a stay moved out of", "CAIXA", {{"CODIGO", "LIMPEZA"}, {"docquarto", code}}, true},
        {"consumption items", "itensProdutos", {{"quarto", code}}, true},
        {"a guest list", "clienteentrada2", {{"registro", code}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        testsupport::TempDb house;
        if (c.table) testsupport::addRows(house.db, c.table, {c.row});
        EXPECT_EQ(data::stayCodeInUse(house.db, code), c.taken);
        if (c.taken) EXPECT_NE(stay::uniqueStayCode(house.db, "SUITE 01", code, true, kNow), code);
    }
}

// A check-in takes the code of the moment only when it holds the room's whole name and the whole
// moment and no room is named so; otherwise the compact form, whatever the caller says of the code.
TEST(StayCodes, ACodeCutShortOrNamedLikeARoomIsNeverGiven) {
    struct Case {
        const char* name;
        QString room;
        std::optional<QString> otherRoom;   // a room named as the code of the moment
        bool shownGiven;
    };
    const Case cases[] = {
        {"a room name that leaves the moment whole", "SUITE 1", {}, true},
        {"a 9-character name: the moment's last digit cut", "SUITE 01A", {}, false},
        {"a 15-character name", "SUITE MASTER 15", {}, false},
        {"a 20-character name: the cut code is the bare name", "SUITE PRESIDENCIAL 4", {}, false},
        {"another room is named as the code", "12", stay::stayCode("12", kNow, ""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        House house;
        const QString numero = house.addRoom(c.room, "STANDARD");
        if (c.otherRoom) house.addRoom(*c.otherRoom, "STANDARD");
        const stay::OpeningRequest r = testsupport::stayRequest(c.room, numero, kNow, "ABC1D23", "MARIA", kShift);
        const QString shown = r.values.codigoqaurto;
        QString given;
        ASSERT_EQ(stay::openAccount(house.db, *house.h, r, &given), OpeningOutcome::Done);
        EXPECT_EQ(house.room(c.room, "codigoqaurto"), given);
        EXPECT_EQ(house.cashRows(given), 1);
        EXPECT_LE(given.size(), 20);
        if (c.shownGiven) {
            EXPECT_EQ(given, shown);
            continue;
        }
        EXPECT_NE(given, shown);
        EXPECT_NE(given, c.room);
        EXPECT_TRUE(given.startsWith(c.room.left(12) + "-")) << given.toStdString();
        EXPECT_EQ(house.room(given, "Nome"), "(no room)") << "no room is named as the code";
    }
}

// A stay is charged by its room type's tariff row of the day: a check-in on a room whose type has
// none is refused, naming the type and the day, with nothing written; marking the room reserved or
// in maintenance charges nothing and goes on.
TEST(CheckIn, ARoomWhoseTypeHasNoTariffForTheDayIsRefused) {
    struct Case {
        const char* name;
        QString tipo;
        std::vector<QString> tariffDays;   // the rows of the type
        bool holiday;
        QString missingDay;                // empty: the check-in opens the stay
    };
    const Case cases[] = {
        {"a type in lower case beside the tariff's upper case", "luxo", {}, false, "QUINTA"},
        {"a type without the day's row", "MASTER", {"SEXTA", "SABADO"}, false, "QUINTA"},
        {"a holiday without its row", "MASTER", {"QUINTA"}, true, "FERIADOS"},
        {"the day's row", "MASTER", {"QUINTA"}, false, ""},
        {"the holiday's row", "MASTER", {"FERIADOS"}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        House house;
        const QString numero = house.addRoom("SUITE 77", c.tipo);
        for (const QString& day : c.tariffDays)
            testsupport::addRows(house.db, "config_valores", {{{"Tipo", c.tipo}, {"diasemana", day}, {"1hora", "50"}}});
        if (c.holiday)
            testsupport::addRows(house.db, "feriados", {{{"dia", "05"}, {"mes", "março"}, {"descicao", "FESTA"}}});
        stay::OpeningRequest r = testsupport::stayRequest("SUITE 77", numero, kNow, "ABC1D23", "MARIA", kShift);
        const QString before = house.dump();
        QString given, refusal;
        const OpeningOutcome o = stay::openAccount(house.db, *house.h, r, &given, &refusal);
        if (c.missingDay.isEmpty()) {
            EXPECT_EQ(o, OpeningOutcome::Done);
            EXPECT_EQ(house.room("SUITE 77", "estatus"), stay::status::OCULPADO);
            continue;
        }
        EXPECT_EQ(o, OpeningOutcome::NoTariff);
        EXPECT_EQ(house.dump(), before) << "nothing written";
        EXPECT_TRUE(refusal.contains("\"" + c.tipo + "\"") && refusal.contains(c.missingDay)) << refusal.toStdString();
        EXPECT_FALSE(house.h->Tbquarto.filtered());
        for (OpeningAct act : {OpeningAct::Reserve, OpeningAct::Maintenance}) {
            r.act = act;
            r.statusWhenShown = house.room("SUITE 77", "estatus");
            EXPECT_EQ(stay::openAccount(house.db, *house.h, r), OpeningOutcome::Done) << int(act);
        }
    }
}
