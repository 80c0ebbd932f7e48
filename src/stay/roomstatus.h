#pragma once
// The room record's statuses and every status change with the fields it writes. Each apply*
// function takes the rooms handle positioned on the room (it puts the record into editing if it
// is not yet) and sets the fields of that change; the caller posts the record, and the board
// shows the picture of the new status.
#include "data/handles.h"
#include "data/table.h"
#include <QDateTime>
#include <QString>
#include <vector>

namespace stay {

// The five status values, as stored in "estatus".
namespace status {
inline constexpr const char* LIVRE = "LIVRE";
inline constexpr const char* OCULPADO = "OCULPADO";
inline constexpr const char* LIMPANDO = "LIMPANDO";
inline constexpr const char* MANUTENCAO = "MANUTENCAO";
inline constexpr const char* RESERVADO = "RESERVADO";
} // namespace status

// The room holding the stay open: occupied under its code. The room a guest moved out of keeps
// the code until its cleaning, but is no longer occupied.
data::Filter occupiedBy(const QString& codigoqaurto);
// The code the stay first known as `codigoqaurto` is open under now: that code while a room holds
// it open; otherwise the code the stay went on under when hours bought for it were left to be
// paid at the closing (each such move is a "TEMPO PÓS" cash book row from its "CODIGO" to its
// "docquarto"), followed move by move. Empty when the stay is no longer open under any of them.
// Handles are put back as they were.
QString openStayCode(data::Handles& h, const QString& codigoqaurto);

// The column of "imagem" holding the picture of a status; empty for any other value.
QString pictureColumn(const QString& estatus);
// Whether a room has this board slot key. The rooms handle is put back as it was. (A tile shows
// the status picture of its room's status: nothing is copied into the room.)
bool hasRoomNumbered(data::Handles& h, const QString& numero);

// Room register: a new room, or an edited one (which becomes "LIVRE" whatever its status was and
// keeps its stay fields).
void applyRegister(data::Table& room, const QString& nome, const QString& numero, const QString& tipo);
// The board slot key of the room register: "NUMERO" and the number of rooms plus one.
QString numeroForRoomCount(int roomCount);

// What the account-opening window supplies for its three actions (check-in, reserve, maintenance).
struct OpeningValues {
    QString codigoqaurto;           // the stay code
    QString obs;                    // the observation
    QString telefone;               // the customer's name: the register's customer with the document typed
    QString numeropessoas = "0";
    QString documento;              // written into "placa", "rg1" and "rg2"
    bool pernoite = false;          // the overnight box
    QDateTime now;                  // the moment of the action
};
// "LIVRE", "MANUTENCAO" or "RESERVADO" to "OCULPADO" (confirm).
void applyCheckIn(data::Table& room, const OpeningValues& v);
// ... to "RESERVADO" ("RESEVAR").
void applyReserve(data::Table& room, const OpeningValues& v);
// ... to "MANUTENCAO" (the account-opening window's maintenance button).
void applyOpeningMaintenance(data::Table& room, const OpeningValues& v);

// Maintenance window: "LIVRE" to "MANUTENCAO" with the reason, and back with the note emptied.
// The window checks the current status itself (see canPutIntoMaintenance / canRelease).
void applyMaintenanceOn(data::Table& room, const QString& reason);
void applyMaintenanceOff(data::Table& room);
bool canPutIntoMaintenance(const QString& estatus);
bool canRelease(const QString& estatus);

// Closing an account and the old room of a room change: "OCULPADO" to "LIMPANDO". The stay's
// fields are emptied; the stay code stays for the cleaning; "emtrada" becomes the cleaning's start.
void applySendToCleaning(data::Table& room, const QDateTime& now);

// Room change: what the new room takes over from the old one, read before the old room is sent
// to cleaning.
struct StayCarriedOver {
    QString codigoqaurto, pernoite, telefone, numeropessoas, placa, pago, tempo, emtrada, tempoestatus, obs;
    QString tempotermino;   // the end of the prepaid time bought, if any
};
StayCarriedOver readStayForChange(const data::Table& oldRoom);
// The new room becomes "OCULPADO" with the old room's stay; its observation gets the reason.
void applyRoomChangeArrival(data::Table& room, const StayCarriedOver& s, const QString& reason);
// Memo text "as lines": every line followed by CR LF.
QString asLines(const QString& text);

// Cleaning done: "LIMPANDO" to "LIVRE".
void applyCleaningDone(data::Table& room, const QDateTime& now);

// Prepaid hours paid now: the hours added ("tempo"), the end of the time bought ("tempotermino",
// a date-time text) and the elapsed time shown as just restarted.
void applyPrepaidHours(data::Table& room, const QString& tempo, const QString& tempotermino);

// Prepaid hours to pay at the closing: the stay goes on under a new stay code (the status stays
// "OCULPADO" and the entry is kept, so the time already spent is still charged), with the guest's
// fields as typed, the hours added and the end of the time bought.
struct PrepaidStayValues {
    QString codigoqaurto;           // the new stay code
    QString obs, numeropessoas;
    QString nome2, rg1, rg2, veiculo, placa;
    QString tempo;                  // the prepaid hours so far, time text ("03:00:00")
    QString tempotermino;           // the end of the time bought, date-time text
};
void applyPrepaidStay(data::Table& room, const PrepaidStayValues& v);

} // namespace stay
