#pragma once
// Maintenance and room notes: a free room taken out of service and released again, a note attached
// to a room and removed when fixed, a general note about a place that is not a room, and the log of
// notes ("manutencao") listed, resolved and deleted. Every act is one unit of work that reads what
// decides it (the room's status, the note still there and still open) inside it, so that two desks
// doing the same thing at once never both succeed. The tickets of the maintenance window are here
// too.
#include "print/ticket.h"
#include "shell/gridmodel.h"
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace data {
struct Handles;
}

namespace stay {

// "status" of a note.
namespace notestatus {
inline constexpr const char* PEDENTE = "Pedente";     // open
inline constexpr const char* REMOVIDO = "Removido";   // resolved
} // namespace notestatus

// Line 7 of the window's tickets, after one blank.
namespace heading {
inline constexpr const char* MANUTENCAO = "QUARTO EM MANUTENCAO";   // a room put into maintenance
inline constexpr const char* LIBERACAO = "LIBERACAO DO QUARTO";     // a room released
inline constexpr const char* OBS_QUARTO = "OBSERVACAO NO QUARTO";   // a note attached to a room
inline constexpr const char* OBS_GERAL = "OBSERVACAO GERAL";        // a note about a place
} // namespace heading

// Every room name, in the rooms handle's order; the handle is left with its filter off.
QStringList roomNames(data::Handles& h);

// The room's note ("obs2"), empty when the room is not found; the handle is left with its filter off.
QString roomNote(data::Handles& h, const QString& nome);

enum class RoomActOutcome {
    Done,
    Refused,   // no room of that name, or its status is not the one the act starts from
};
struct RoomActResult {
    RoomActOutcome outcome = RoomActOutcome::Refused;
    QString numero;   // the room's board slot key (its tile is refreshed after a change)
    QString estatus;  // the room's status as the act found it (empty when no room)
};

// "LIVRE" to "MANUTENCAO" with the reason in "obs2"; refused unless the room is "LIVRE" when the
// act holds the write lock. Writes no note.
RoomActResult putIntoMaintenance(data::Handles& h, const QString& nome, const QString& reason);
// "MANUTENCAO" to "LIVRE" with "obs2" emptied; refused unless the room is still "MANUTENCAO".
RoomActResult releaseFromMaintenance(data::Handles& h, const QString& nome);

// What a note act records besides its text.
struct NoteAct {
    QString quarto;     // the room name, or the place of a general note
    QString obs;        // the note text
    QString operador;   // the current operator
    QDateTime now;
};

// The room's "obs2" set to the note and a new open note for the room, together. False (nothing
// written) when no room has that name.
bool addRoomNote(data::Handles& h, const NoteAct& a);

enum class RemoveNoteOutcome {
    NotFound,       // no room of that name holds that note: nothing written
    Removed,        // "obs2" emptied and the first open note with that text resolved
    RemovedOnly,    // "obs2" emptied; no open note with that text was left to resolve
};
// The room's note removed and the first open note with the same text (whichever room or place it
// belongs to) resolved by `a.operador`, together. `a.obs` is the note as the window shows it.
RemoveNoteOutcome removeRoomNote(data::Handles& h, const NoteAct& a);

// A new open note about a place (`a.quarto`).
void addGeneralNote(data::Handles& h, const NoteAct& a);

// The report list: its columns, "Data", "Hora", "Quarto", "operador", "obs", "Op. Resolveu",
// "Data", "Hora" (the last three the resolution).
std::vector<shell::GridModel::Column> noteColumns();
// The open notes ("Pedente") or the resolved ones ("Removido"), in the order they were written.
// The handle is left with its filter off.
void listNotes(data::Handles& h, shell::GridModel& list, bool resolved);

enum class NoteChange {
    Done,
    Gone,              // deleted meanwhile (on another desk): nothing written
    AlreadyResolved,   // resolved already: its resolution is kept, nothing written
};
// The note resolved now by `operador`, unless it is gone or resolved already.
NoteChange resolveNote(data::Handles& h, qint64 rowid, const QString& operador, const QDateTime& now);
// The note deleted, unless it is gone already.
NoteChange deleteNote(data::Handles& h, qint64 rowid);

// The ticket of a room act or a room note: the heading (see `heading`), the room and the note.
print::Ticket roomTicket(const QString& headingText, const QString& quarto, const QString& obs, const QString& operador,
                         const QDateTime& now);
// The ticket of a general note.
print::Ticket generalNoteTicket(const QString& local, const QString& obs, const QString& operador, const QDateTime& now);
// The ticket of the notes a report list shows (columns of noteColumns()), in list order.
print::Ticket noteListTicket(const shell::GridModel& list);

} // namespace stay
