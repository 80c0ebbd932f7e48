/*
 * Tests the settings register functions against a seeded demonstration database, one fresh House
 * per case so no case sees another's writes. House adds an occupied room, a room being cleaned,
 * contents, a maintenance note, an extra charge and a reservation on top of the demonstration
 * rows. Each case calls one act (createRoom, saveRoom, renameRoom, deleteRoom, or a type function)
 * and checks its outcome. It then checks what was left behind, either through House's readers or
 * by comparing full table dumps taken before and after. Refused acts are proven harmless by an
 * unchanged dump of all seven tables.
 */
#include "data/dberror.h"
#include "data/reader.h"
#include "data/unitofwork.h"
#include "settings/rooms.h"
#include "stay/cleaning.h"
#include "stay/maintenance.h"
#include "stay/roomstatus.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <functional>
#include <map>

using settings::RoomOutcome;
using settings::TypeOutcome;
using Fields = std::map<QString, QString>;

// Lets googletest print QString values as quoted text when an EXPECT_EQ on them fails, instead of
// an unreadable byte form.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The tables any register act can write to: rooms, contents, maintenance, extra charges, types,
// tariff rows and reservations. dump() snapshots all seven, so a refusal that wrote to any of them
// is caught.
const char* kTables[] = {"quantos", "conteudoqaurto", "manutencao", "Valoresextrasitens", "tipoquarto",
                         "config_valores", "reserva"};

// The demonstration house (SUITE 01 .. SUITE 12 as NUMERO1 .. NUMERO12, SUITE 09 in maintenance),
// with SUITE 03 occupied, SUITE 05 being cleaned, two content items of SUITE 04 and one of SUITE 07,
// an open maintenance note on SUITE 04, an extra charge attached to it and a reservation for it.
struct House : testsupport::TempDb {
    // All seed edits share one unit of work, committed at the end. The maintenance note is added
    // after the commit through the stay code's own entry point.
    House() : TempDb(true) {
        data::UnitOfWork work(db);
        data::Table q(db, "quantos");
        // Each seeded room is reached by selecting it by name, then edit, set and post. The stay
        // code written here is what the cleaning test later passes to finishCleaning.
        q.select(data::Filter().eq("Nome", "SUITE 03"));
        q.edit();
        q.setText("estatus", "OCULPADO");
        q.setText("codigoqaurto", "SUITE 0305032026");
        q.post();
        q.select(data::Filter().eq("Nome", "SUITE 05"));
        q.edit();
        q.setText("estatus", "LIMPANDO");
        q.setText("codigoqaurto", "SUITE 0505032026");
        q.setText("emtrada", "05/03/2026 08:00:00");
        q.post();
        data::Table r(db, "reserva");
        r.open();
        r.insert();
        r.setText("cliente", "ANA SOUZA");
        r.setText("quarto", "SUITE 04");
        r.post();
        data::Table c(db, "conteudoqaurto");
        c.open();
        // Two items belong to SUITE 04 and one to SUITE 07. When SUITE 04 is renamed, the third
        // row shows that other rooms' belongings are left alone.
        for (auto [quarto, item] : {std::pair{"SUITE 04", "TV 32"}, {"SUITE 04", "FRIGOBAR"}, {"SUITE 07", "HIDRO"}}) {
            c.insert();
            c.setText("quarto", quarto);
            c.setText("descricaoitem", item);
            c.post();
        }
        data::Table x(db, "Valoresextrasitens");
        x.open();
        x.insert();
        x.setText("descricao", "DECORACAO");
        x.setText("quarto", "SUITE 04");
        x.post();
        work.commit();
        // The register cases expect this note's text in SUITE 04's obs2 field, and its maintenance
        // row to follow the room through a rename.
        stay::addRoomNote(*h, {"SUITE 04", "Lampada queimada", "ANA", QDateTime(QDate(2026, 3, 5), QTime(9, 0))});
    }

    // Returns the room's rowid, or 0 when no room has that name. Tests compare against 0 to show a
    // rename or delete removed the old name.
    qint64 room(const QString& nome) {
        return data::readOne(h->Tbquarto, data::Filter().eq("Nome", nome), [](const data::Table& q) { return q.rowid(); })
            .value_or(0);
    }
    // Reads the six fields the cases compare as one map. The lambda returns 0 only because readOne
    // wants a value; the map is filled by reference.
    Fields roomFields(const QString& nome) {
        Fields f;
        data::readOne(h->Tbquarto, data::Filter().eq("Nome", nome), [&](const data::Table& q) {
            for (const char* n : {"Nome", "numero", "tipo", "estatus", "codigoqaurto", "obs2"}) f[n] = q.text(n);
            return 0;
        });
        return f;
    }
    // The "quarto" of every row of a table, in row order.
    QStringList owners(const char* table) {
        // Used after renames to see which rows moved to the new name, in row order so an unchanged
        // foreign row keeps its position.
        QStringList out;
        data::Table t(db, table);
        // An empty Filter visits every row of the table.
        data::rowsOf(t, data::Filter(), [&](const data::Table& r) { out << r.text("quarto"); });
        return out;
    }
    // One text snapshot of every table in kTables, compared before and after an act.
    QString dump() {
        return testsupport::dumpTables(
            db, {kTables[0], kTables[1], kTables[2], kTables[3], kTables[4], kTables[5], kTables[6]});
    }
    // Type rowid by exact stored name, or 0 when absent. The lower-case cases rely on the exact
    // match to find a "master" row.
    qint64 type(const QString& nome) {
        data::Table t(db, "tipoquarto");
        return data::readOne(t, data::Filter().eq("nome", nome), [](const data::Table& r) { return r.rowid(); })
            .value_or(0);
    }
};

} // namespace

// Every act of the register on the demonstration house: what it answers and what it leaves. A
// refused act writes nothing at all.
TEST(RoomRegister, TableOfRegisterCases) {
    // One act, its expected outcome and, for a Done outcome only, the checks on what it left.
    struct Case {
        const char* name;
        std::function<settings::RoomResult(House&)> act;
        RoomOutcome outcome;
        std::function<void(House&, const settings::RoomResult&)> check;   // for a Done act
        // Set when the act itself writes something first, such as creating a room or deleting one,
        // so the unchanged-dump check cannot apply to the refused call that follows.
        bool writesFirst = false;   // the case writes before the act it checks
    };
    const Case cases[] = {
        {"new room: upper case, free, the next slot", [](House& h) { return settings::createRoom(*h.h, " suite 13 ", "LUXO"); },
         RoomOutcome::Done,
         [](House& h, const settings::RoomResult& r) {
             // The demonstration house has twelve rooms holding NUMERO1 to NUMERO12, so a new room
             // gets NUMERO13. The padded lower-case name comes back trimmed and upper-cased.
             EXPECT_EQ(r.numero, "NUMERO13");
             EXPECT_EQ(h.roomFields("SUITE 13"),
                       (Fields{{"Nome", "SUITE 13"}, {"numero", "NUMERO13"}, {"tipo", "LUXO"}, {"estatus", "LIVRE"},
                               {"codigoqaurto", ""}, {"obs2", ""}}));
         }},
        {"a name longer than the field is cut to 20 characters",
         [](House& h) { return settings::createRoom(*h.h, "suite presidencial do terraço", "LUXO"); }, RoomOutcome::Done,
         [](House& h, const settings::RoomResult& r) {
             // "SUITE PRESIDENCIAL D" is exactly 20 characters: 5 + 1 + 12 + 1 + 1. Everything
             // after the D is dropped before the room is stored.
             EXPECT_EQ(r.nome, "SUITE PRESIDENCIAL D");
             EXPECT_EQ(h.roomFields("SUITE PRESIDENCIAL D")["numero"], "NUMERO13");
         }},
        {"edit of a room in maintenance: the type; its slot, its status and the rest kept",
         [](House& h) { return settings::saveRoom(*h.h, h.room("SUITE 09"), "SUITE 09", "SUPER LUXO"); }, RoomOutcome::Done,
         [](House& h, const settings::RoomResult& r) {
             // SUITE 09 keeps its maintenance status and note; only the type changes.
             EXPECT_EQ(r.numero, "NUMERO9");
             EXPECT_EQ(h.roomFields("SUITE 09"),
                       (Fields{{"Nome", "SUITE 09"}, {"numero", "NUMERO9"}, {"tipo", "SUPER LUXO"}, {"estatus", "MANUTENCAO"},
                               {"codigoqaurto", ""}, {"obs2", "Troca do chuveiro"}}));
         }},
        {"edit with a new name takes the room's belongings along",
         [](House& h) { return settings::saveRoom(*h.h, h.room("SUITE 04"), "suite 4a", "LUXO"); }, RoomOutcome::Done,
         [](House& h, const settings::RoomResult&) {
             // The old name no longer finds a row, while the room's slot NUMERO4 and its note move
             // with it.
             EXPECT_EQ(h.room("SUITE 04"), 0);
             EXPECT_EQ(h.roomFields("SUITE 4A")["obs2"], "Lampada queimada");
             // The SUITE 07 row stays put and unchanged, so only the renamed room's belongings
             // were rewritten.
             EXPECT_EQ(h.owners("conteudoqaurto"), (QStringList{"SUITE 4A", "SUITE 4A", "SUITE 07"}));
             EXPECT_EQ(h.owners("manutencao"), QStringList{"SUITE 4A"});
             EXPECT_EQ(h.owners("Valoresextrasitens"), QStringList{"SUITE 4A"});
             EXPECT_EQ(h.owners("reserva"), QStringList{"SUITE 4A"});
             EXPECT_EQ(h.roomFields("SUITE 4A")["numero"], "NUMERO4");
         }},
        {"grid rename: only the name (and the belongings) change",
         [](House& h) { return settings::renameRoom(*h.h, h.room("SUITE 04"), "Suite Azul"); }, RoomOutcome::Done,
         [](House& h, const settings::RoomResult&) {
             // A grid rename leaves the type STANDARD and the status LIVRE, unlike saveRoom, which
             // also sets the type.
             EXPECT_EQ(h.roomFields("SUITE AZUL"),
                       (Fields{{"Nome", "SUITE AZUL"}, {"numero", "NUMERO4"}, {"tipo", "STANDARD"}, {"estatus", "LIVRE"},
                               {"codigoqaurto", ""}, {"obs2", "Lampada queimada"}}));
             EXPECT_EQ(h.owners("conteudoqaurto"), (QStringList{"SUITE AZUL", "SUITE AZUL", "SUITE 07"}));
             EXPECT_EQ(h.owners("manutencao"), QStringList{"SUITE AZUL"});
             EXPECT_EQ(h.owners("reserva"), QStringList{"SUITE AZUL"});
         }},
        {"delete: the room goes, its contents stay",
         [](House& h) { return settings::deleteRoom(*h.h, h.room("SUITE 07")); }, RoomOutcome::Done,
         [](House& h, const settings::RoomResult&) {
             EXPECT_EQ(h.room("SUITE 07"), 0);
             // Deleting a room leaves its content rows, still under the old name.
             EXPECT_EQ(h.owners("conteudoqaurto"), (QStringList{"SUITE 04", "SUITE 04", "SUITE 07"}));
         }},
        {"new with a name held", [](House& h) { return settings::createRoom(*h.h, "suite 01", "LUXO"); }, RoomOutcome::Duplicate, {}},
        {"new with a name held once cut to 20 characters",
         [](House& h) {
             // The first call takes the cut name, so the second, cut to the same 20 characters,
             // collides with it.
             settings::createRoom(*h.h, "SUITE PRESIDENCIAL D", "LUXO");
             return settings::createRoom(*h.h, "SUITE PRESIDENCIAL DO TERRACO", "LUXO");
         },
         RoomOutcome::Duplicate, {}, true},
        {"edit to a name held", [](House& h) { return settings::saveRoom(*h.h, h.room("SUITE 02"), "SUITE 01", "LUXO"); },
         RoomOutcome::Duplicate, {}},
        {"grid rename to a name held", [](House& h) { return settings::renameRoom(*h.h, h.room("SUITE 02"), "suite 01"); },
         RoomOutcome::Duplicate, {}},
        {"new without a name", [](House& h) { return settings::createRoom(*h.h, "   ", "LUXO"); }, RoomOutcome::NoName, {}},
        {"new without a type", [](House& h) { return settings::createRoom(*h.h, "SUITE 13", ""); }, RoomOutcome::NoType, {}},
        {"grid rename to nothing", [](House& h) { return settings::renameRoom(*h.h, h.room("SUITE 02"), ""); }, RoomOutcome::NoName, {}},
        {"edit an occupied room", [](House& h) { return settings::saveRoom(*h.h, h.room("SUITE 03"), "SUITE 03", "LUXO"); },
         RoomOutcome::Occupied, {}},
        {"grid rename of an occupied room", [](House& h) { return settings::renameRoom(*h.h, h.room("SUITE 03"), "SUITE 3B"); },
         RoomOutcome::Occupied, {}},
        {"delete an occupied room", [](House& h) { return settings::deleteRoom(*h.h, h.room("SUITE 03")); }, RoomOutcome::Occupied, {}},
        {"edit a room deleted meanwhile",
         [](House& h) {
             // The rowid is taken before the delete, so saveRoom is handed a row that no longer
             // exists and answers Gone.
             const qint64 gone = h.room("SUITE 02");
             settings::deleteRoom(*h.h, gone);
             return settings::saveRoom(*h.h, gone, "SUITE 02", "LUXO");
         },
         RoomOutcome::Gone, {}, true},
    };
    // A new House for each case keeps the cases independent of order.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        House h;
        const QString before = h.dump();
        // For a refused case this is the only act, apart from the writesFirst cases, so the dump
        // must match exactly.
        const settings::RoomResult r = c.act(h);
        EXPECT_EQ(r.outcome, c.outcome);
        if (c.outcome == RoomOutcome::Done) {
            c.check(h, r);
        } else {
            if (!c.writesFirst) EXPECT_EQ(h.dump(), before) << "a refused act writes nothing";
            // Every refusal outcome reached here has a message to show the operator.
            EXPECT_FALSE(settings::refusalText(r.outcome).isEmpty()) << "a refusal is told";
        }
    }
}

// The board slot: a room keeps its own however often it is edited; a new room gets one no room
// holds, the count-based examples coming out as they always did.
TEST(RoomRegister, BoardSlotsStayPutAndUnique) {
    House h;
    EXPECT_EQ(settings::createRoom(*h.h, "SUITE 13", "LUXO").numero, "NUMERO13");
    for (const char* tipo : {"LUXO", "STANDARD", "SUPER LUXO"}) {
        SCOPED_TRACE(tipo);
        // Saving with each of three types keeps the slot at NUMERO1 rather than handing out a new
        // one.
        EXPECT_EQ(settings::saveRoom(*h.h, h.room("SUITE 01"), "SUITE 01", tipo).numero, "NUMERO1");
        EXPECT_EQ(h.roomFields("SUITE 01")["numero"], "NUMERO1");
    }
    // 12 rooms, slots 1..5 and 7..13 held: the count plus one would give 13 again.
    ASSERT_EQ(settings::deleteRoom(*h.h, h.room("SUITE 06")).outcome, RoomOutcome::Done);
    // With SUITE 06 gone, twelve rooms hold slots 1 to 5 and 7 to 13. The count plus one, 13, is
    // taken, and the new room receives NUMERO14, not the freed slot 6.
    EXPECT_EQ(settings::createRoom(*h.h, "SUITE 20", "LUXO").numero, "NUMERO14");
    // A slot written by hand in another form counts as a room all the same; a room without any
    // gets a new one when it is saved.
    {
        data::UnitOfWork work(h.db);
        // "X" is not in the NUMERO form, but its room still exists. The empty slot on SUITE 04 is
        // what the next save fills.
        data::editAnyRow(h.h->Tbquarto, h.room("SUITE 02"), [](data::Table& q) { q.setText("numero", "X"); });
        data::editAnyRow(h.h->Tbquarto, h.room("SUITE 04"), [](data::Table& q) { q.setText("numero", ""); });
        work.commit();
    }
    // NUMERO14 is now the highest slot held, and the answer is 15.
    EXPECT_EQ(settings::nextNumero(h.h->Tbquarto), "NUMERO15");
    // A room saved without a slot receives the next free one, which is then stored.
    EXPECT_EQ(settings::saveRoom(*h.h, h.room("SUITE 04"), "SUITE 04", "LUXO").numero, "NUMERO15");
    EXPECT_EQ(h.roomFields("SUITE 04")["numero"], "NUMERO15");
    // A non-standard slot is left as written.
    EXPECT_EQ(settings::saveRoom(*h.h, h.room("SUITE 02"), "SUITE 02", "LUXO").numero, "X");
}

// A room being cleaned is edited without losing the cleaning: it stays "LIMPANDO" with its stay,
// and the cleaning is then finished under its new name and recorded.
TEST(RoomRegister, EditingARoomInCleaningKeepsTheCleaning) {
    House h;
    // The edit keeps LIMPANDO and the stay code SUITE 0505032026, so the cleaning can still be
    // closed.
    const settings::RoomResult r = settings::saveRoom(*h.h, h.room("SUITE 05"), "suite 5a", "LUXO");
    ASSERT_EQ(r.outcome, RoomOutcome::Done);
    EXPECT_EQ(h.roomFields("SUITE 5A"),
              (Fields{{"Nome", "SUITE 5A"}, {"numero", "NUMERO5"}, {"tipo", "LUXO"}, {"estatus", "LIMPANDO"},
                      {"codigoqaurto", "SUITE 0505032026"}, {"obs2", ""}}));
    // The cleaning is closed under the new name with the old stay code. Done plus LIVRE shows the
    // two still match.
    const stay::CleaningResult done = stay::finishCleaning(
        *h.h, {"SUITE 5A", "SUITE 0505032026", "MARIA", QDateTime(QDate(2026, 3, 5), QTime(10, 0)), "ANA"});
    EXPECT_EQ(done.outcome, stay::CleaningOutcome::Done);
    EXPECT_EQ(h.roomFields("SUITE 5A")["estatus"], "LIVRE");
}

// A rename is one act: when any of its writes fails, the room keeps its name and every belonging
// stays with it.
TEST(RoomRegister, ARenameThatFailsHalfWayKeepsEverything) {
    // A failing trigger on each table a rename touches, including the room row itself, is tried in
    // turn.
    for (const char* trigger : {"BEFORE UPDATE ON conteudoqaurto", "BEFORE UPDATE ON manutencao",
                                "BEFORE UPDATE ON Valoresextrasitens", "BEFORE UPDATE ON reserva",
                                "BEFORE UPDATE ON quantos"}) {
        SCOPED_TRACE(trigger);
        House h;
        const QString before = h.dump();
        {
            // The failure holds only inside this scope. The rename after it relies on writes
            // working again.
            const auto broken = testsupport::failWrites(h.db, trigger);
            EXPECT_THROW(settings::renameRoom(*h.h, h.room("SUITE 04"), "SUITE 4A"), data::DbError);
            EXPECT_THROW(settings::saveRoom(*h.h, h.room("SUITE 04"), "SUITE 4B", "LUXO"), data::DbError);
        }
        // Both failed acts rolled back every write, including those made before the failing table.
        EXPECT_EQ(h.dump(), before);
        // The shared rooms table is back in Browse state, not left in the middle of an edit.
        EXPECT_FALSE(h.h->Tbquarto.state() != data::Table::State::Browse);
        // Once writes work again, the same rename succeeds and its maintenance row follows it.
        EXPECT_EQ(settings::renameRoom(*h.h, h.room("SUITE 04"), "SUITE 4A").outcome, RoomOutcome::Done);
        EXPECT_EQ(h.owners("manutencao"), QStringList{"SUITE 4A"});
    }
}

// The rooms handle the board follows is put back as it was by every act of the register.
TEST(RoomRegister, TheRoomsHandleIsPutBack) {
    House h;
    data::Table& q = h.h->Tbquarto;
    // Filtered to LUXO and moved off the first row, so the test can see that the filter and the
    // current row both survive.
    q.select(data::Filter().eq("tipo", "LUXO"));
    q.next();
    const qint64 current = q.rowid();
    settings::createRoom(*h.h, "SUITE 13", "LUXO");
    settings::saveRoom(*h.h, h.room("SUITE 02"), "SUITE 2B", "STANDARD");
    settings::renameRoom(*h.h, h.room("SUITE 2B"), "SUITE 2C");
    settings::deleteRoom(*h.h, h.room("SUITE 12"));
    settings::saveRoom(*h.h, h.room("SUITE 03"), "SUITE 03", "LUXO");   // refused
    EXPECT_TRUE(q.filtered());
    EXPECT_EQ(q.rowid(), current);
    // The filter is still LUXO, and after the acts it yields SUITE 07 to 10 plus the new LUXO
    // room.
    EXPECT_EQ(q.recordCount(), 5) << "SUITE 07 .. 10 and the new SUITE 13";
}

// Room contents: added to the room shown, edited, noted and deleted; nothing for a room gone.
TEST(RoomRegister, ContentsOfARoom) {
    House h;
    shell::GridModel grid(settings::contentColumns());
    ASSERT_EQ(settings::addContent(*h.h, "SUITE 04", "CAMA KING"), settings::ContentOutcome::Done);
    // A blank item is refused as Empty, and an unknown room as Gone; neither adds a row.
    EXPECT_EQ(settings::addContent(*h.h, "SUITE 04", "  "), settings::ContentOutcome::Empty);
    EXPECT_EQ(settings::addContent(*h.h, "SUITE 99", "CAMA"), settings::ContentOutcome::Gone);
    settings::listContents(*h.h, grid, "SUITE 04");
    // SUITE 04's two seeded items plus the new one, which is listed last.
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.text(2, 0), "CAMA KING");
    const qint64 item = grid.rowid(2);
    EXPECT_EQ(settings::editContent(*h.h, item, "CAMA QUEEN"), settings::ContentOutcome::Done);
    EXPECT_EQ(settings::setContentNote(*h.h, item, "colchão novo em 2026"), settings::ContentOutcome::Done);
    EXPECT_EQ(settings::contentNote(*h.h, item), "colchão novo em 2026");
    EXPECT_EQ(settings::deleteContent(*h.h, item), settings::ContentOutcome::Done);
    // Once deleted, the item's rowid answers Gone for both a second delete and an edit.
    EXPECT_EQ(settings::deleteContent(*h.h, item), settings::ContentOutcome::Gone);
    EXPECT_EQ(settings::editContent(*h.h, item, "X"), settings::ContentOutcome::Gone);
    settings::listContents(*h.h, grid, "SUITE 04");
    EXPECT_EQ(grid.rowCount(), 2);
}

// Room types: added, renamed and deleted without touching a room or a tariff row; names are kept
// trimmed and in upper case; names a room could not store, or held by another type in any letter
// case, are refused with nothing written.
TEST(RoomTypes, TableOfTypeCases) {
    struct Case {
        const char* name;
        std::function<TypeOutcome(House&)> act;
        TypeOutcome outcome;
        // The expected type names in row order; a new type appears at the end.
        QStringList types;   // the type names after the act
    };
    // The three demonstration types, in their row order.
    const QStringList demo{"STANDARD", "LUXO", "SUPER LUXO"};
    const Case cases[] = {
        {"new", [](House& h) { return settings::addType(*h.h, " MASTER "); }, TypeOutcome::Done, demo + QStringList{"MASTER"}},
        {"new, held", [](House& h) { return settings::addType(*h.h, "LUXO"); }, TypeOutcome::Duplicate, demo},
        {"new, typed in lower case", [](House& h) { return settings::addType(*h.h, " master "); }, TypeOutcome::Done,
         demo + QStringList{"MASTER"}},
        {"new, held in another case", [](House& h) { return settings::addType(*h.h, " luxo"); }, TypeOutcome::Duplicate,
         demo},
        {"new, held in lower case by an older house",
         [](House& h) {
             // The lower-case row is written straight to the table, so addType's case-blind
             // duplicate check is what refuses "MASTER".
             testsupport::addRows(h.db, "tipoquarto", {{{"nome", "master"}}});
             return settings::addType(*h.h, "MASTER");
         },
         TypeOutcome::Duplicate, demo + QStringList{"master"}},
        {"an older lower-case name renamed to upper case",
         [](House& h) {
             testsupport::addRows(h.db, "tipoquarto", {{{"nome", "master"}}});
             // Renaming the row to its own name in another case is allowed and stored upper-cased.
             return settings::renameType(*h.h, h.type("master"), "Master");
         },
         TypeOutcome::Done, demo + QStringList{"MASTER"}},
        {"new, empty", [](House& h) { return settings::addType(*h.h, " "); }, TypeOutcome::Empty, demo},
        {"new, longer than a room stores", [](House& h) { return settings::addType(*h.h, "SUITE MASTER COM HIDRO"); },
         TypeOutcome::TooLong, demo},
        {"rename", [](House& h) { return settings::renameType(*h.h, h.type("LUXO"), "LUXO PLUS"); }, TypeOutcome::Done,
         {"STANDARD", "LUXO PLUS", "SUPER LUXO"}},
        {"rename to itself", [](House& h) { return settings::renameType(*h.h, h.type("LUXO"), "LUXO"); }, TypeOutcome::Done, demo},
        {"rename to a name held", [](House& h) { return settings::renameType(*h.h, h.type("LUXO"), "STANDARD"); },
         TypeOutcome::Duplicate, demo},
        {"rename to a name held, in lower case", [](House& h) { return settings::renameType(*h.h, h.type("LUXO"), "standard"); },
         TypeOutcome::Duplicate, demo},
        {"delete", [](House& h) { return settings::deleteType(*h.h, h.type("LUXO")); }, TypeOutcome::Done,
         {"STANDARD", "SUPER LUXO"}},
        {"delete one gone", [](House& h) {
             // Deleting the same rowid twice: the second call finds nothing and answers Gone.
             const qint64 t = h.type("LUXO");
             settings::deleteType(*h.h, t);
             return settings::deleteType(*h.h, t);
         },
         TypeOutcome::Gone, {"STANDARD", "SUPER LUXO"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        House h;
        // Rooms and tariff rows are snapshotted separately, since no type act may touch them, not
        // even a delete or a rename of a type in use.
        const QString rooms = testsupport::dumpTables(h.db, {"quantos", "config_valores"});
        EXPECT_EQ(c.act(h), c.outcome);
        EXPECT_EQ(settings::typeNames(*h.h), c.types);
        EXPECT_EQ(testsupport::dumpTables(h.db, {"quantos", "config_valores"}), rooms);
    }
}

TEST(RoomTypes, UseOfATypeByRoomsAndTariffRows) {
    House h;
    // STANDARD 6, LUXO 4 (from the question below) and SUPER LUXO 2 make the twelve demonstration
    // rooms. The same is true of the eight tariff rows checked for STANDARD and LUXO.
    EXPECT_EQ(settings::typeUse(*h.h, "STANDARD").rooms, 6);
    EXPECT_EQ(settings::typeUse(*h.h, "STANDARD").tariffRows, 8);
    EXPECT_EQ(settings::typeUse(*h.h, "SUPER LUXO").rooms, 2);
    ASSERT_EQ(settings::addType(*h.h, "MASTER"), TypeOutcome::Done);
    // A type used by no room and no tariff row reports nothing in use.
    EXPECT_FALSE(settings::typeUse(*h.h, "MASTER").any());
    const QString q = settings::deleteTypeQuestion("LUXO", settings::typeUse(*h.h, "LUXO"));
    // The delete question names both counts, as the number followed by "quarto(s)" and "linha(s)".
    EXPECT_TRUE(q.contains("4 quarto(s)") && q.contains("8 linha(s)")) << q.toStdString();
}
