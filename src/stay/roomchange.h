#pragma once
// Moving an open stay to a free room: what the account window hands to the room-change window,
// the move itself as one unit of work (the old room to cleaning, the new one occupied with the
// same stay, both or neither) and the room-change ticket. The stay's consumption items are kept
// under its stay code, so they follow the guest without being touched.
#include "print/ticket.h"
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace data {
struct Handles;
}

namespace stay {

// The occupied room of a stay as the room-change window shows it, and the free rooms it offers.
struct RoomChangeHandOver {
    bool found = false;          // false: no occupied room holds the stay code
    QString codigo;              // the room record's number ("codigo")
    QString codigoqaurto;        // the stay code
    QString nome, numero;        // the room the guest leaves
    QString pernoite, obs, telefone, numeropessoas, placa, emtrada, tempo, pago, tempoestatus;
    QStringList freeRooms;       // names of the rooms in "LIVRE", in name order
};

// Reads the room that holds the stay code in "OCULPADO" (a room the stay left earlier is in
// "LIMPANDO" with the same code and is not the one), and the free rooms. The rooms handle is put
// back as it was.
RoomChangeHandOver roomChangeHandOver(data::Handles& h, const QString& codigoqaurto);

// Names of the rooms in "LIVRE", in name order; the rooms handle is put back as it was.
QStringList freeRoomNames(data::Handles& h);

struct RoomChangeAct {
    QString codigoqaurto;        // the stay
    QString sourceNome;          // the room it leaves (for the ticket and the messages)
    QString sourceNumero;        // ... found by its board slot key
    QString destination;         // the name of the room it goes to
    QString reason;              // "Motivo da Mudança"
    QDateTime now;
};

enum class RoomChangeOutcome {
    Done,
    DestinationNotFound,   // no room of that name: "quarto não localizado"
    DestinationTaken,      // the new room is no longer "LIVRE" (another desk took it)
    StayGone,              // the old room no longer holds the stay (closed or moved on another desk)
};

struct RoomChangeResult {
    RoomChangeOutcome outcome = RoomChangeOutcome::Done;
    QString sourceNumero, destinationNumero;   // the tiles to refresh after a move
    QString destinationStatus;                  // the new room's status when it was taken
};

// The checks of the move, read under the write lock, without writing anything: the operator is
// told before a ticket is printed for a move that cannot happen.
RoomChangeResult checkRoomChange(data::Handles& h, const RoomChangeAct& a);

// The move, one unit of work: the same checks made again inside it, then the old room sent to
// "LIMPANDO" (it keeps the stay code until its cleaning) and the new room made "OCULPADO" with the
// stay and the reason. Any refusal or failure leaves the file and every handle as they were; Done
// puts the rooms handle back where it was, its record read afresh.
RoomChangeResult changeRoom(data::Handles& h, const RoomChangeAct& a);

// What the operator is told when the move is refused (empty for Done).
QString roomChangeRefusal(const RoomChangeResult& r, const RoomChangeAct& a);

// The room-change ticket; the printer fills in the company.
print::Ticket roomChangeTicket(const RoomChangeAct& a, const QString& documento, const QString& operador);

} // namespace stay
