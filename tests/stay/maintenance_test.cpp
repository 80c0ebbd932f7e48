/*
 * Tests the maintenance acts of stay against the demonstration database: putting a room into
 * maintenance and releasing it, room and house notes, and removing, resolving and deleting notes,
 * plus the note report and its tickets. The House fixture snapshots every room and every note as
 * text, so a test can compare the whole file before and after an act. A second Database opened on
 * the same path stands for another desk. Acts are checked for the exact fields they write, for
 * refusal when the file changed since it was read, for the status each act starts from, and for
 * rollback when a write trigger fails. Tickets are compared as Windows-1252 bytes with CR LF line
 * ends.
 */
#include "data/dberror.h"
#include "data/settings.h"
#include "print/printerport.h"
#include "stay/maintenance.h"
#include "stay/roomstatus.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <functional>
#include <map>

using data::Filter;
using Fields = std::map<QString, QString>;

// Failure messages show texts as texts.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Two moments on consecutive days: kT0 when notes are written, kT1 when they are resolved, so a
// resolved note's two date and time pairs differ.
const QDateTime kT0(QDate(2026, 3, 5), QTime(9, 15, 0));
const QDateTime kT1(QDate(2026, 3, 6), QTime(22, 40, 5));

// The demonstration house: SUITE 01 .. SUITE 12 free, SUITE 09 in maintenance ("Troca do chuveiro").
struct House : testsupport::TempDb {
    // The true argument gives TempDb the demonstration house described above.
    House() : TempDb(true) {}

    // Every room by name, every field but the pictures, as text.
    std::map<QString, Fields> rooms() {
        std::map<QString, Fields> out;
        data::Table q(db, "quantos");
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            Fields f;
            for (const auto& field : q.def().fields)
                if (field.type != data::FieldType::Blob && field.type != data::FieldType::Picture)
                    f[field.name] = q.text(field.name);
            // Keyed by Nome, so rooms come back sorted by name whatever their table order.
            out[q.text("Nome")] = f;
        }
        return out;
    }
    // Every note, in table order.
    std::vector<Fields> notes() {
        std::vector<Fields> out;
        data::Table m(db, "manutencao");
        m.open();
        for (m.first(); !m.eof(); m.next()) {
            Fields f;
            for (const auto& field : m.def().fields) f[field.name] = m.text(field.name);
            out.push_back(f);
        }
        return out;
    }
    // Steps index rows from the first note and returns that row's rowid, the handle that
    // resolveNote and deleteNote take.
    qint64 noteRow(int index) {
        data::Table m(db, "manutencao");
        m.open();
        m.first();
        for (int i = 0; i < index; ++i) m.next();
        return m.rowid();
    }
    // Edits one room through the handles' shared room table, then clears the filter so later reads
    // of Tbquarto see every room again.
    void setRoom(const QString& nome, const Fields& values) {
        h->Tbquarto.select(Filter().eq("Nome", nome));
        h->Tbquarto.edit();
        for (const auto& [f, v] : values) h->Tbquarto.setText(f, v);
        h->Tbquarto.post();
        h->Tbquarto.setFiltered(false);
    }
};

// Packs the four inputs of an act in NoteAct's member order; the first one is a room for room acts
// and a place for house notes.
stay::NoteAct act(const QString& quarto, const QString& obs, const QString& operador, const QDateTime& now) {
    return {quarto, obs, operador, now};
}

// Builds the row a note should have. An invalid resolved time means still open: status "Pedente",
// operador2 given as passed, data2 and hora2 empty. A valid one gives "Removido" and both
// formatted. Example: note("COPA", "Pia entupida", "ANA", kT0) has data "05/03/2026" and hora
// "09:15:00".
Fields note(const QString& quarto, const QString& obs, const QString& operador, const QDateTime& at,
            const QString& operador2 = {}, const QDateTime& resolved = {}) {
    const bool done = resolved.isValid();
    return {{"data", at.toString("dd/MM/yyyy")},
            {"hora", at.toString("HH:mm:ss")},
            {"quarto", quarto},
            {"operador", operador},
            {"obs", obs},
            {"status", done ? "Removido" : "Pedente"},
            {"operador2", operador2},
            {"data2", done ? resolved.toString("dd/MM/yyyy") : QString()},
            {"hora2", done ? resolved.toString("HH:mm:ss") : QString()}};
}

} // namespace

// Each act against the field tables: exactly the listed fields of one room change (every other
// field of every room stays), and the notes table afterwards holds exactly the listed notes.
TEST(Maintenance, EachActWritesExactlyItsFields) {
    using stay::NoteAct;
    // A case: an optional setup, the act, and the one room whose listed fields should differ
    // afterwards.
    struct Case {
        const char* name;
        std::function<void(House&)> before;   // what was there already
        std::function<void(House&)> act;
        QString room;                         // the room that changes ("" none)
        Fields roomChanges;
        std::vector<Fields> notesAfter;
    };
    // Factories for setup or act callbacks: a room note must succeed, a house note returns nothing
    // to check, and a removal checks its outcome against the expected one.
    auto roomNote = [](const QString& quarto, const QString& obs, const QString& op, const QDateTime& at) {
        return [=](House& h) { ASSERT_TRUE(stay::addRoomNote(*h.h, act(quarto, obs, op, at))); };
    };
    auto generalNote = [](const QString& local, const QString& obs, const QString& op, const QDateTime& at) {
        return [=](House& h) { stay::addGeneralNote(*h.h, act(local, obs, op, at)); };
    };
    auto removeNote = [](const QString& quarto, const QString& obs, const QString& op, const QDateTime& at,
                         stay::RemoveNoteOutcome expected) {
        return [=](House& h) { EXPECT_EQ(stay::removeRoomNote(*h.h, act(quarto, obs, op, at)), expected); };
    };
    const Case cases[] = {
        {"maintenance on: a free room with its reason", nullptr,
         [](House& h) {
             // Besides the outcome, the result carries the room's numero, "NUMERO3" for SUITE 03.
             const auto r = stay::putIntoMaintenance(*h.h, "SUITE 03", "Ar condicionado pingando");
             EXPECT_EQ(r.outcome, stay::RoomActOutcome::Done);
             EXPECT_EQ(r.numero, "NUMERO3");
         },
         "SUITE 03", {{"estatus", "MANUTENCAO"}, {"obs2", "Ar condicionado pingando"}}, {}},
        {"maintenance off: the reason goes with it", nullptr,
         [](House& h) {
             const auto r = stay::releaseFromMaintenance(*h.h, "SUITE 09");
             EXPECT_EQ(r.outcome, stay::RoomActOutcome::Done);
             EXPECT_EQ(r.numero, "NUMERO9");
         },
         "SUITE 09", {{"estatus", "LIVRE"}, {"obs2", ""}}, {}},
        {"a room note: the room's note and an open note", nullptr,
         roomNote("SUITE 02", "Chuveiro queimado", "JOAO", kT0), "SUITE 02", {{"obs2", "Chuveiro queimado"}},
         {note("SUITE 02", "Chuveiro queimado", "JOAO", kT0)}},
        {"a room note on a room in maintenance replaces its reason", nullptr,
         roomNote("SUITE 09", "Falta o box", "JOAO", kT0), "SUITE 09", {{"obs2", "Falta o box"}},
         {note("SUITE 09", "Falta o box", "JOAO", kT0)}},
        {"a house note: the place, no room touched", generalNote("COPA", "Pia entupida", "ANA", kT0),
         generalNote("RECEPÇÃO", "Lâmpada queimada", "JOAO", kT1), "", {},
         {note("COPA", "Pia entupida", "ANA", kT0), note("RECEPÇÃO", "Lâmpada queimada", "JOAO", kT1)}},
        {"a room note removed: the room's note emptied, its note resolved",
         roomNote("SUITE 02", "Chuveiro queimado", "MARIA", kT0),
         removeNote("SUITE 02", "Chuveiro queimado", "JOAO", kT1, stay::RemoveNoteOutcome::Removed), "SUITE 02",
         {{"obs2", ""}}, {note("SUITE 02", "Chuveiro queimado", "MARIA", kT0, "JOAO", kT1)}},
        {"two notes with the same text: the first open one found is resolved, whatever its place",
         [=](House& h) {
             generalNote("COPA", "Vazamento", "ANA", kT0)(h);
             roomNote("SUITE 04", "Vazamento", "MARIA", kT0)(h);
         },
         removeNote("SUITE 04", "Vazamento", "JOAO", kT1, stay::RemoveNoteOutcome::Removed), "SUITE 04", {{"obs2", ""}},
         {note("COPA", "Vazamento", "ANA", kT0, "JOAO", kT1), note("SUITE 04", "Vazamento", "MARIA", kT0)}},
        {"a note resolved already keeps its resolution; the open one is resolved",
         [=](House& h) {
             roomNote("SUITE 05", "Porta rangendo", "MARIA", kT0)(h);
             removeNote("SUITE 05", "Porta rangendo", "MARIA", kT0, stay::RemoveNoteOutcome::Removed)(h);
             roomNote("SUITE 05", "Porta rangendo", "ANA", kT0)(h);
         },
         removeNote("SUITE 05", "Porta rangendo", "JOAO", kT1, stay::RemoveNoteOutcome::Removed), "SUITE 05",
         {{"obs2", ""}},
         {note("SUITE 05", "Porta rangendo", "MARIA", kT0, "MARIA", kT0),
          note("SUITE 05", "Porta rangendo", "ANA", kT0, "JOAO", kT1)}},
        {"a room note removed with no open note left: only the room's note", nullptr,
         removeNote("SUITE 09", "Troca do chuveiro", "JOAO", kT1, stay::RemoveNoteOutcome::RemovedOnly), "SUITE 09",
         {{"obs2", ""}}, {}},
        {"a note marked resolved",
         [=](House& h) {
             generalNote("COPA", "Pia entupida", "ANA", kT0)(h);
             generalNote("GARAGEM", "Portão lento", "ANA", kT0)(h);
         },
         [](House& h) { EXPECT_EQ(stay::resolveNote(*h.h, h.noteRow(1), "JOAO", kT1), stay::NoteChange::Done); }, "",
         {}, {note("COPA", "Pia entupida", "ANA", kT0), note("GARAGEM", "Portão lento", "ANA", kT0, "JOAO", kT1)}},
        {"a note deleted",
         [=](House& h) {
             generalNote("COPA", "Pia entupida", "ANA", kT0)(h);
             generalNote("GARAGEM", "Portão lento", "ANA", kT0)(h);
         },
         [](House& h) { EXPECT_EQ(stay::deleteNote(*h.h, h.noteRow(0)), stay::NoteChange::Done); }, "", {},
         {note("GARAGEM", "Portão lento", "ANA", kT0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        House h;
        if (c.before) c.before(h);
        // The expectation starts from the state after the setup, so only the act's own writes are
        // judged.
        auto expected = h.rooms();
        for (const auto& [field, value] : c.roomChanges) {
            // A misspelled field would otherwise be added to the expectation and make rooms.at
            // throw instead of failing the case.
            ASSERT_TRUE(expected[c.room].count(field)) << field.toStdString();
            expected[c.room][field] = value;
        }
        c.act(h);
        const auto rooms = h.rooms();
        // The expectation holds every room and field, so a stray change to any other room also
        // fails.
        for (const auto& [nome, fields] : expected)
            for (const auto& [field, value] : fields)
                EXPECT_EQ(rooms.at(nome).at(field), value) << nome.toStdString() << " " << field.toStdString();
        // Notes are compared whole and in order, which also catches a note written to the wrong
        // row.
        EXPECT_EQ(h.notes(), c.notesAfter);
    }
}

// The act decides on what the file holds when it takes the write lock: a room another desk changed
// after this one chose it, a note removed or resolved elsewhere. Refused, nothing written.
TEST(Maintenance, RefusedWhenTheRoomOrTheNoteChangedMeanwhile) {
    House h;
    // The note this desk will later try to remove.
    ASSERT_TRUE(stay::addRoomNote(*h.h, act("SUITE 07", "Controle sem pilha", "ANA", kT0)));
    // The other desk: a second program copy on the same file.
    data::Database other;
    // Same path and key as the fixture, so both desks work on one file.
    other.open(h.path, testsupport::kKey);
    data::Handles o(other);
    // What this desk's window showed: SUITE 01 and SUITE 02 free, SUITE 07 with its note.
    EXPECT_EQ(stay::roomNote(*h.h, "SUITE 07"), "Controle sem pilha");

    ASSERT_EQ(stay::putIntoMaintenance(o, "SUITE 01", "Pintura").outcome, stay::RoomActOutcome::Done);
    ASSERT_EQ(stay::releaseFromMaintenance(o, "SUITE 09").outcome, stay::RoomActOutcome::Done);
    ASSERT_EQ(stay::removeRoomNote(o, act("SUITE 07", "Controle sem pilha", "BIA", kT0)),
              stay::RemoveNoteOutcome::Removed);
    // Taken after the other desk removed the note, so the row is already resolved.
    const qint64 noteRow = h.noteRow(0);
    // Snapshots after the other desk's acts: every refused case below must leave exactly these.
    const auto rooms = h.rooms();
    const auto notes = h.notes();

    struct Case {
        const char* name;
        std::function<bool()> refused;
    };
    const Case cases[] = {
        {"into maintenance, taken by the other desk",
         [&] {
             const auto r = stay::putIntoMaintenance(*h.h, "SUITE 01", "Vidro trincado");
             // A refusal reports the status it found, here the one the other desk set.
             return r.outcome == stay::RoomActOutcome::Refused && r.estatus == "MANUTENCAO";
         }},
        {"released already by the other desk",
         [&] { return stay::releaseFromMaintenance(*h.h, "SUITE 09").outcome == stay::RoomActOutcome::Refused; }},
        {"the room note removed by the other desk",
         [&] {
             return stay::removeRoomNote(*h.h, act("SUITE 07", "Controle sem pilha", "JOAO", kT1)) ==
                    stay::RemoveNoteOutcome::NotFound;
         }},
        {"its note resolved by the other desk",
         [&] { return stay::resolveNote(*h.h, noteRow, "JOAO", kT1) == stay::NoteChange::AlreadyResolved; }},
        {"a room gone", [&] { return !stay::addRoomNote(*h.h, act("SUITE 99", "x", "JOAO", kT1)); }},
        {"a room gone, into maintenance",
         [&] {
             const auto r = stay::putIntoMaintenance(*h.h, "SUITE 99", "x");
             // For a room that is not in the table the reported status is empty.
             return r.outcome == stay::RoomActOutcome::Refused && r.estatus.isEmpty();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.refused());
        EXPECT_EQ(h.rooms(), rooms);
        EXPECT_EQ(h.notes(), notes);
    }
    // A note deleted on the other desk cannot be resolved or deleted here.
    ASSERT_EQ(stay::deleteNote(o, noteRow), stay::NoteChange::Done);
    // Once the row is deleted, both calls report Gone rather than a resolution state.
    EXPECT_EQ(stay::resolveNote(*h.h, noteRow, "JOAO", kT1), stay::NoteChange::Gone);
    EXPECT_EQ(stay::deleteNote(*h.h, noteRow), stay::NoteChange::Gone);
    EXPECT_TRUE(h.notes().empty());
}

// Only the status each act starts from lets it through.
TEST(Maintenance, OnlyAFreeRoomGoesIntoMaintenanceAndOnlyOneInMaintenanceIsReleased) {
    // The lowercase "livre" shows that the status must match exactly.
    for (const char* status : {"LIVRE", "OCULPADO", "LIMPANDO", "MANUTENCAO", "RESERVADO", "livre"}) {
        SCOPED_TRACE(status);
        House h;
        // The room's note is set as well, so a refused act that touched obs2 would show in the
        // snapshot.
        h.setRoom("SUITE 06", {{"estatus", status}, {"obs2", "antes"}});
        const auto rooms = h.rooms();
        const auto on = stay::putIntoMaintenance(*h.h, "SUITE 06", "motivo");
        EXPECT_EQ(on.outcome == stay::RoomActOutcome::Done, QString(status) == "LIVRE");
        // Whether it went through or not, estatus reports the status read before the act.
        EXPECT_EQ(on.estatus, status);
        if (on.outcome != stay::RoomActOutcome::Done) EXPECT_EQ(h.rooms(), rooms);

        // Reset, since a successful putIntoMaintenance changed the status.
        h.setRoom("SUITE 06", {{"estatus", status}, {"obs2", "antes"}});
        const auto rooms2 = h.rooms();
        const auto off = stay::releaseFromMaintenance(*h.h, "SUITE 06");
        EXPECT_EQ(off.outcome == stay::RoomActOutcome::Done, QString(status) == "MANUTENCAO");
        if (off.outcome != stay::RoomActOutcome::Done) EXPECT_EQ(h.rooms(), rooms2);
    }
}

// An engine failure at any step of an act keeps nothing of it, and the same act afterwards writes
// exactly its own rows once.
TEST(Maintenance, AFailureAtAnyStepKeepsNothing) {
    struct Case {
        const char* name;
        // Trigger timing and table that testsupport::failWrites makes fail.
        const char* trigger;
        std::function<void(House&)> act;
        // Change in the note count once the act goes through: -1 for a deletion, 0 for acts that
        // only update a note or a room.
        int notesAdded;
    };
    const Case cases[] = {
        {"into maintenance", "BEFORE UPDATE ON quantos",
         [](House& h) { stay::putIntoMaintenance(*h.h, "SUITE 01", "Pintura"); }, 0},
        {"released", "BEFORE UPDATE ON quantos", [](House& h) { stay::releaseFromMaintenance(*h.h, "SUITE 09"); }, 0},
        {"a room note, at its note", "BEFORE INSERT ON manutencao",
         [](House& h) { stay::addRoomNote(*h.h, act("SUITE 02", "Frigobar quente", "JOAO", kT1)); }, 1},
        {"a room note, at the room", "BEFORE UPDATE ON quantos",
         [](House& h) { stay::addRoomNote(*h.h, act("SUITE 02", "Frigobar quente", "JOAO", kT1)); }, 1},
        {"a room note removed, at its note", "BEFORE UPDATE ON manutencao",
         [](House& h) { stay::removeRoomNote(*h.h, act("SUITE 03", "TV sem sinal", "JOAO", kT1)); }, 0},
        {"a house note", "BEFORE INSERT ON manutencao",
         [](House& h) { stay::addGeneralNote(*h.h, act("COPA", "Pia entupida", "JOAO", kT1)); }, 1},
        {"a note resolved", "BEFORE UPDATE ON manutencao",
         [](House& h) { stay::resolveNote(*h.h, h.noteRow(0), "JOAO", kT1); }, 0},
        {"a note deleted", "BEFORE DELETE ON manutencao", [](House& h) { stay::deleteNote(*h.h, h.noteRow(0)); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        House h;
        // Every act has an open note on SUITE 03 to work on: removeRoomNote finds it by text, and
        // resolveNote and deleteNote take it as row 0.
        ASSERT_TRUE(stay::addRoomNote(*h.h, act("SUITE 03", "TV sem sinal", "ANA", kT0)));
        const auto rooms = h.rooms();
        const auto notes = h.notes();
        {
            // The failure lasts while the returned guard lives; leaving the block ends it, so the
            // retry below runs against a working file.
            const auto broken = testsupport::failWrites(h.db, c.trigger);
            EXPECT_THROW(c.act(h), data::DbError);
        }
        // "a room note, at the room" fails after its note insert, so equal snapshots here show the
        // insert was undone too.
        EXPECT_EQ(h.rooms(), rooms);
        EXPECT_EQ(h.notes(), notes);

        c.act(h);
        // The retry writes its rows exactly once, counted by the change in notes.
        EXPECT_EQ(int(h.notes().size()), int(notes.size()) + c.notesAdded);
        EXPECT_FALSE(h.rooms() == rooms && h.notes() == notes) << "the act went through the second time";
    }
}

// The report lists the open or the resolved notes, in the order written, with their columns.
TEST(Maintenance, TheReportListsOpenOrResolvedNotes) {
    House h;
    stay::addGeneralNote(*h.h, act("COPA", "Pia entupida", "ANA", kT0));
    ASSERT_TRUE(stay::addRoomNote(*h.h, act("SUITE 02", "Chuveiro", "ANA", kT0)));
    stay::addGeneralNote(*h.h, act("GARAGEM", "Portão", "ANA", kT0));
    // The first note, COPA, is resolved; SUITE 02 and GARAGEM stay open.
    ASSERT_EQ(stay::resolveNote(*h.h, h.noteRow(0), "JOAO", kT1), stay::NoteChange::Done);

    shell::GridModel list(stay::noteColumns());
    QStringList captions;
    for (int c = 0; c < list.columnCount(); ++c) captions << list.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(captions, (QStringList{"Data", "Hora", "Quarto", "operador", "obs", "Op. Resolveu", "Data", "Hora"}));

    // false lists the open notes and true the resolved ones; each call replaces the model's rows.
    stay::listNotes(*h.h, list, false);
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.text(0, 2), "SUITE 02");
    EXPECT_EQ(list.text(1, 2), "GARAGEM");
    stay::listNotes(*h.h, list, true);
    ASSERT_EQ(list.rowCount(), 1);
    const QStringList row = {list.text(0, 0), list.text(0, 1), list.text(0, 2), list.text(0, 3),
                             list.text(0, 4), list.text(0, 5), list.text(0, 6), list.text(0, 7)};
    // The resolved row carries the writer with kT0's date and time and the resolver with kT1's.
    EXPECT_EQ(row, (QStringList{"05/03/2026", "09:15:00", "COPA", "ANA", "Pia entupida", "JOAO", "06/03/2026", "22:40:05"}));
}

// The window's tickets, byte for byte: Windows-1252, CR LF, in the common frame.
TEST(Maintenance, TicketBytes) {
    // The first field is printed as the name line, and the second and fifth are joined on one
    // line. The two empty fields appear in none of the expected lines.
    const print::Company company{"MOTEL LUA", "12.345.678/0001-90", "", "", "(11) 5555-0000"};
    const QString sep(38, '_');
    // The frame shared by the note tickets: print time, title, company block, heading, two body
    // lines, operator, then seven blank lines. In every case below, the second body line starts
    // with "QUARTO: ", the house note included.
    auto noteTicketLines = [&](const QString& heading, const QString& line8, const QString& line9) {
        QStringList l = {"Registro: 06/03/2026 - 22:40:05", " MANUTENCAO", sep, "   MOTEL LUA",
                         "   12.345.678/0001-90 (11) 5555-0000", sep, " " + heading, line8, line9, sep,
                         " OPERADOR: JOÃO", sep};
        for (int i = 0; i < 7; ++i) l << "";
        return l;
    };
    shell::GridModel list(stay::noteColumns());
    list.loadTexts({{"05/03/2026", "09:15:00", "COPA", "ANA", "Pia entupida"},
                    {"06/03/2026", "10:00:00", "SUITE 02", "ANA", "Chuveiro elétrico"}});
    // The list ticket: company block, title, then three lines and a separator per note, and eight
    // blank lines after a closing double separator.
    QStringList listLines = {sep, "   MOTEL LUA", "   12.345.678/0001-90 (11) 5555-0000", sep,
                             "        MANUTENCAO NOS QUARTOS             ", sep,
                             "   Quarto: COPA", "   Obs.: Pia entupida", "   Data.: 05/03/2026 Hora: 09:15:00", sep,
                             "   Quarto: SUITE 02", "   Obs.: Chuveiro elétrico", "   Data.: 06/03/2026 Hora: 10:00:00",
                             sep, sep};
    for (int i = 0; i < 8; ++i) listLines << "";

    const struct {
        const char* name;
        print::Ticket ticket;
        QStringList lines;
    } cases[] = {
        {"maintenance on", stay::roomTicket(stay::heading::MANUTENCAO, "SUITE 03", "Ar pingando", "JOÃO", kT1),
         noteTicketLines("QUARTO EM MANUTENCAO", "QUARTO: SUITE 03", "QUARTO: Ar pingando")},
        {"maintenance off", stay::roomTicket(stay::heading::LIBERACAO, "SUITE 09", "", "JOÃO", kT1),
         noteTicketLines("LIBERACAO DO QUARTO", "QUARTO: SUITE 09", "QUARTO: ")},
        {"room note", stay::roomTicket(stay::heading::OBS_QUARTO, "SUITE 02", "Chuveiro queimado", "JOÃO", kT1),
         noteTicketLines("OBSERVACAO NO QUARTO", "QUARTO: SUITE 02", "QUARTO: Chuveiro queimado")},
        {"house note", stay::generalNoteTicket("RECEPÇÃO", "Lâmpada", "JOÃO", kT1),
         noteTicketLines("OBSERVACAO GERAL", "LOCAL: RECEPÇÃO", "QUARTO: Lâmpada")},
        {"the list", stay::noteListTicket(list), listLines},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        print::Ticket t = c.ticket;
        // Each copy gets the same company so the header lines match the frame.
        t.company = company;
        QByteArray want;
        // Each expected line is encoded on its own and ended with CR LF, as ticketBytes is
        // expected to emit it.
        for (const QString& l : c.lines) want += print::toWindows1252(l) + "\r\n";
        EXPECT_EQ(print::ticketBytes(print::ticketLines(t)), want);
    }
    print::Ticket t = stay::generalNoteTicket("RECEPÇÃO", "x", "JOÃO", kT1);
    EXPECT_TRUE(print::ticketBytes(print::ticketLines(t)).contains("RECEP\xC7\xC3O")) << "one byte per accented letter";
}

TEST(Maintenance, RoomNamesInTheRoomsOrder) {
    House h;
    // roomNames keeps the table's order; roomNote gives an empty text for a name not in the table.
    const QStringList names = stay::roomNames(*h.h);
    ASSERT_EQ(names.size(), 12);
    EXPECT_EQ(names.first(), "SUITE 01");
    EXPECT_EQ(names.last(), "SUITE 12");
    EXPECT_EQ(stay::roomNote(*h.h, "SUITE 09"), "Troca do chuveiro");
    EXPECT_EQ(stay::roomNote(*h.h, "SUITE 99"), "");
}
