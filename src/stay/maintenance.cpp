/*
 * Carries out the maintenance window's acts on the rooms handle (Tbquarto) and the notes handle
 * (tbmanutencao) of the shared Handles. Each writing act opens a UnitOfWork, keeps the handle it
 * moves with a HandleScope, and reads the row that decides it inside that unit. It commits only at
 * the end of the successful path, so an early return leaves the unit uncommitted. Status changes
 * of a room go through roomAct, new notes through appendNote and resolutions through setResolved.
 * The ticket builders at the end format printed slips from the same texts.
 */
#include "stay/maintenance.h"
#include "data/handles.h"
#include "data/reader.h"
#include "data/textformat.h"
#include "data/unitofwork.h"
#include "stay/roomstatus.h"
#include <functional>

namespace stay {

QStringList roomNames(data::Handles& h) {
    QStringList names;
    // An empty Filter visits every row, so the names come in the handle's own order.
    data::rowsOf(h.Tbquarto, data::Filter(), [&](const data::Table& q) { names << q.text("Nome"); });
    return names;
}

QString roomNote(data::Handles& h, const QString& nome) {
    // readOne yields nothing when no room has that name, and value_or turns that into an empty
    // text.
    return data::readOne(h.Tbquarto, data::Filter().eq("nome", nome), [](const data::Table& q) { return q.text("obs2"); })
        .value_or(QString());
}

namespace {

// Both room acts: the room read under the write lock, the change made only from `from`.
RoomActResult roomAct(data::Handles& h, const QString& nome, const char* from,
                      const std::function<void(data::Table&)>& apply) {
    data::Table& q = h.Tbquarto;
    data::UnitOfWork work(q.database());
    data::HandleScope keep(q);
    RoomActResult res;
    // With no such room the result keeps its defaults: Refused, with empty estatus and numero.
    if (!data::openOnFirst(q, data::Filter().eq("nome", nome))) return res;
    // The status and slot are read before the check, so a refused act still tells the caller what
    // it found. For example, releasing a room found "LIVRE" returns Refused with estatus "LIVRE".
    res.estatus = q.text("estatus");
    res.numero = q.text("numero");
    if (res.estatus != from) return res;
    // The change is applied and posted only after the status matched `from` under the unit's lock.
    apply(q);
    q.post();
    work.commit();
    res.outcome = RoomActOutcome::Done;
    return res;
}


// Stamps the second date, time and operator ("data2", "hora2", "operador2"), leaving the note's
// original ones untouched. Then it marks the note resolved.
void setResolved(data::Table& m, const QString& operador, const QDateTime& now) {
    m.edit();
    m.setText("data2", data::dateText(now.date()));
    m.setText("hora2", data::timeText(now.time()));
    m.setText("operador2", operador);
    m.setText("status", notestatus::REMOVIDO);
    m.post();
}

// Opens no unit of work of its own, so each caller wraps it in one: addRoomNote and addGeneralNote
// commit the note together with their other writes.
void appendNote(data::Handles& h, const NoteAct& a) {
    data::Table& m = h.tbmanutencao;
    data::HandleScope keep(m);
    m.open();
    m.insert();
    m.setText("data", data::dateText(a.now.date()));
    m.setText("hora", data::timeText(a.now.time()));
    m.setText("quarto", a.quarto);
    m.setText("operador", a.operador);
    m.setText("obs", a.obs);
    m.setText("status", notestatus::PEDENTE);
    m.post();
}

} // namespace

RoomActResult putIntoMaintenance(data::Handles& h, const QString& nome, const QString& reason) {
    return roomAct(h, nome, status::LIVRE, [&](data::Table& q) { applyMaintenanceOn(q, reason); });
}

RoomActResult releaseFromMaintenance(data::Handles& h, const QString& nome) {
    return roomAct(h, nome, status::MANUTENCAO, [](data::Table& q) { applyMaintenanceOff(q); });
}

bool addRoomNote(data::Handles& h, const NoteAct& a) {
    data::Table& q = h.Tbquarto;
    data::UnitOfWork work(q.database());
    data::HandleScope keep(q);
    // A missing room returns false before the room or the notes are touched.
    if (!data::openOnFirst(q, data::Filter().eq("nome", a.quarto))) return false;
    q.edit();
    q.setText("obs2", a.obs);
    q.post();
    appendNote(h, a);
    work.commit();
    return true;
}

RemoveNoteOutcome removeRoomNote(data::Handles& h, const NoteAct& a) {
    data::Table& q = h.Tbquarto;
    data::UnitOfWork work(q.database());
    data::HandleScope keepRooms(q);
    // Both the name and the shown note must match. A room whose note changed since the window read
    // it yields NotFound, with nothing written.
    if (!data::openOnFirst(q, data::Filter().eq("nome", a.quarto).eq("obs2", a.obs))) return RemoveNoteOutcome::NotFound;
    q.edit();
    q.setText("obs2", QString());
    q.post();

    // The first note with this text that is still open; one resolved already keeps its resolution.
    data::Table& m = h.tbmanutencao;
    data::HandleScope keepNotes(m);
    data::openOn(m, data::Filter().eq("obs", a.obs));
    bool resolved = false;
    // Resolves only the first note with this text that is not "Removido" and then stops. A second
    // open copy of the same text stays open.
    for (m.first(); !m.eof(); m.next()) {
        if (m.text("status") == notestatus::REMOVIDO) continue;
        setResolved(m, a.operador, a.now);
        resolved = true;
        break;
    }
    work.commit();
    // The room's note is emptied in either case, and the outcome only says whether a note was
    // resolved with it.
    return resolved ? RemoveNoteOutcome::Removed : RemoveNoteOutcome::RemovedOnly;
}

void addGeneralNote(data::Handles& h, const NoteAct& a) {
    data::UnitOfWork work(h.tbmanutencao.database());
    appendNote(h, a);
    work.commit();
}

std::vector<shell::GridModel::Column> noteColumns() {
    return {{"data", "Data"},     {"hora", "Hora"},          {"quarto", "Quarto"}, {"operador", "operador"},
            {"obs", "obs"},       {"operador2", "Op. Resolveu"}, {"data2", "Data"},    {"hora2", "Hora"}};
}

void listNotes(data::Handles& h, shell::GridModel& list, bool resolved) {
    data::Table& m = h.tbmanutencao;
    data::HandleScope keep(m);
    // Shows only the notes with exactly one status text, "Removido" when `resolved` is true and
    // "Pedente" otherwise.
    data::openOn(m, data::Filter().eq("status", resolved ? notestatus::REMOVIDO : notestatus::PEDENTE));
    list.load(m);
}

NoteChange resolveNote(data::Handles& h, qint64 rowid, const QString& operador, const QDateTime& now) {
    data::UnitOfWork work(h.tbmanutencao.database());
    data::Table& m = h.tbmanutencao;
    data::HandleScope keep(m);
    // Opens the handle without a filter so that locate can reach any note.
    data::openOn(m, data::Filter());
    // A non-positive rowid counts as gone and is never located.
    if (rowid <= 0 || !m.locate(rowid)) return NoteChange::Gone;
    // A note resolved already returns before anything is written, so its first resolution is kept.
    if (m.text("status") == notestatus::REMOVIDO) return NoteChange::AlreadyResolved;
    setResolved(m, operador, now);
    work.commit();
    return NoteChange::Done;
}

NoteChange deleteNote(data::Handles& h, qint64 rowid) {
    // The && stops at a non-positive rowid, so removeAnyRow is never called with one.
    return rowid > 0 && data::removeAnyRow(h.tbmanutencao, rowid) ? NoteChange::Done : NoteChange::Gone;
}

namespace {

// The layout shared by room tickets and general-note tickets; only the heading and the place line
// differ.
print::Ticket noteTicket(const QString& headingText, const QString& placeLine, const QString& obs,
                         const QString& operador, const QDateTime& now) {
    print::Ticket t;
    t.head = print::registroHead(now);
    t.preface = {" MANUTENCAO"};
    t.title = {" " + headingText};
    t.body = {placeLine, "QUARTO: " + obs, print::separator(), " OPERADOR: " + operador, print::separator()};
    return t;
}

} // namespace

print::Ticket roomTicket(const QString& headingText, const QString& quarto, const QString& obs, const QString& operador,
                         const QDateTime& now) {
    return noteTicket(headingText, "QUARTO: " + quarto, obs, operador, now);
}

print::Ticket generalNoteTicket(const QString& local, const QString& obs, const QString& operador, const QDateTime& now) {
    return noteTicket(heading::OBS_GERAL, "LOCAL: " + local, obs, operador, now);
}

print::Ticket noteListTicket(const shell::GridModel& list) {
    // Columns of noteColumns(): 0 "data", 1 "hora", 2 "quarto", 4 "obs".
    print::Ticket t;
    t.title = {"        MANUTENCAO NOS QUARTOS             "};
    t.body << print::separator();
    // Each listed note prints three lines and a separator. Column numbers follow noteColumns(), so
    // changing that order changes these slips.
    for (int r = 0; r < list.rowCount(); ++r) {
        t.body << "   Quarto: " + list.text(r, 2) << "   Obs.: " + list.text(r, 4)
               << "   Data.: " + list.text(r, 0) + " Hora: " + list.text(r, 1) << print::separator();
    }
    t.body << print::separator();
    // Extra feed after the list (8).
    t.feed = 8;
    return t;
}

} // namespace stay
