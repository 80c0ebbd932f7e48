#pragma once
// Reservations ("reserva"): who is coming, when, for how long, to which room, at what tariff and
// with what advance payment, whether the reservation is confirmed, cancelled or already turned
// into a stay. The table has no key: a reservation is its row (its rowid), found afresh inside
// every act. Turning a reservation into a stay opens the stay as a check-in does (the same room
// fields, a unique stay code and the stay's open time row), in one unit of work.
#include "cash/cashbook.h"
#include "data/money.h"
#include "shell/gridmodel.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace data {
class Database;
struct Handles;
}

namespace stay {

// "hospedado": the stay was opened from the reservation, or not yet.
namespace hosted {
inline constexpr const char* SIM = "SIM";
inline constexpr const char* NAO = "NAO";
} // namespace hosted

// The tariffs a reservation is taken at, by their digit in "tipo": "0" Hora, "1" Diaria,
// "2" Semanal, "3" Mensal.
QStringList tariffNames();
// The tariff's name for its digit; any other value as stored.
QString tariffName(const QString& digit);

// Whole days between the two dates, whichever comes first.
int reservationDays(const QDate& a, const QDate& b);

// A choice of the query: only the reservations where it holds, where it does not, or all.
enum class Choice { Sim, Nao, Todos };
struct ReservationQuery {
    QDate from, to;                       // the day each reservation was last saved, both included
    Choice hospedados = Choice::Nao;
    Choice cancelados = Choice::Nao;
    Choice confirmados = Choice::Todos;
};

// The list's columns: "Data", "Hora", "Hospede", "Documento", "Telefone", "Quarto", "Entrada",
// "Saida", "Permanência", "Tipo" (the tariff's name).
std::vector<shell::GridModel::Column> reservationColumns();

// How the list marks a reservation: cancelled (red), else already turned into a stay (green), else
// confirmed (grey), else plain.
enum class ReservationMark { Plain, Confirmed, Hosted, Cancelled };

// Lists the reservations of the query into `grid`, in the order they were written, and returns
// each listed row's mark, in the grid's order. The reservations handle is put back as it was.
std::vector<ReservationMark> listReservations(data::Handles& h, const ReservationQuery& q, shell::GridModel& grid);

struct Reservation {
    qint64 rowid = 0;
    QString data, hora, cliente, documento, telefone, numeropessoas, quarto, entrada, saida, tempo, tipo;
    data::Money valorentrada;
    QString confirmado;   // "0" confirmed, "1" not
    QString hospedado;    // "SIM" once a stay was opened from it
    bool cancelado = false;
};
// The reservation with this rowid as stored now; nothing when it is not there (any more).
std::optional<Reservation> readReservation(data::Handles& h, qint64 rowid);

// The edit panel's fields.
struct ReservationForm {
    QString cliente, documento, telefone, numeropessoas, quarto;
    QDate entrada, saida;
    int tipo = 0;                 // the tariff's digit
    data::Money valorentrada;     // the advance payment
    QString pagamento;            // how the advance is paid: one of cash::advancePayments()
    bool devolver = false;        // cancelling: the advance held is given back (else the house keeps it)
    bool confirmado = true;
    bool cancelado = false;
    QDateTime now;                // "data" and "hora" of the save, and of an advance's row
    QString operador;             // who takes or gives back an advance
    QString shift;                // the desk's shift document, stamped on an advance's row
};

enum class ReservationSaved {
    Stored,
    NoGuest,         // neither the guest's name nor a document: nothing written
    NoRoom,          // no room chosen: nothing written
    BadDate,         // an arrival or a departure that is not a day of the calendar: nothing written
    LeavesBeforeArriving,// the departure before the arrival: nothing written
    Gone,            // the reservation being changed was deleted meanwhile: nothing written
    NoOperator,      // an advance to take or give back and nobody logged in: nothing written
    ShiftClosed,     // an advance to take or give back and the desk's shift is not the open one: nothing written
    NoPayment,       // an advance to take without its payment: nothing written
    AdvanceFixed,    // the advance was taken already (or went to the stay) and the form changes it: nothing written
    CancelledAdvance,// a cancelled reservation taking an advance: nothing written
    AdvanceOfStay,   // giving back the advance of a reservation turned into a stay (it is the stay's): nothing written
};
struct ReservationStored {
    ReservationSaved outcome = ReservationSaved::Stored;
    qint64 rowid = 0;
    data::Money booked;     // the advance taken by this save (its "ADIANTAMENTO" row)
    data::Money returned;   // the advance given back by this save (its "SAIDA DE CAIXA" row)
};
// Stores the form as a new reservation (editing == 0, not yet turned into a stay) or over the one
// with that rowid, found afresh inside the act; a changed reservation keeps its "hospedado", so
// that a reservation already turned into a stay cannot open a second one. Name and document in
// upper case, the days between the dates in "tempo". A form without a guest (neither name nor
// document), without a room, with a date that is not a day of the calendar or with the departure
// before the arrival is refused before anything is read.
//
// The advance is money and is taken once: a reservation that never took one and is not cancelled
// takes the form's advance as an "ADIANTAMENTO" row of the desk's shift, paid as the form says
// (cashbook.h). Once taken (also once given back), and once the reservation was turned into a
// stay, the advance is fixed: a form with another amount is refused, so that no edit books or
// loses money unseen. Cancelling a reservation that holds an advance either gives it back (one
// "SAIDA DE CAIXA" row in the desk's shift; "valorentrada" becomes 0) or keeps it ("valorentrada"
// keeps the amount the house kept). The advance of a reservation turned into a stay belongs to the
// stay: giving it back here is refused. Everything in one unit of work.
ReservationStored storeReservation(data::Handles& h, const ReservationForm& f, qint64 editing);

// What the edit panel needs to know of a reservation's advance: what the house holds for it, and
// whether it is fixed (taken once already, or gone to the stay).
struct ReservationAdvance {
    data::Money held;
    bool fixed = false;
    bool returnable = false;   // held and not the stay's: cancelling can give it back
};
ReservationAdvance reservationAdvance(data::Handles& h, const Reservation& r);

// The message of a save refused (empty for a stored one).
QString savingRefusal(ReservationSaved outcome);

enum class ReservationDeleted {
    Deleted,
    Gone,          // not there (any more)
    HasAdvance,    // its advance is in the cash book: the reservation stays, so that the rows keep their link
};
// Deletes the reservation with this rowid as one act.
ReservationDeleted deleteReservation(data::Handles& h, qint64 rowid);
// The message of a deletion refused (empty otherwise).
QString deletingRefusal(ReservationDeleted outcome);

// Whether a room marked "RESERVADO" (on the board, by the account-opening window) is held for
// this reservation: the guest identification it was marked with ("placa") is the reservation's
// document or its guest's name.
bool heldFor(const QString& placa, const Reservation& r);

// The room's status by its name; empty when there is no such room. The rooms handle is put back.
QString roomStatus(data::Handles& h, const QString& nome);

// What the opening panel hands over when "CONFIRMAR" is pressed.
struct ReservationOpeningAct {
    qint64 reserva = 0;           // the reservation's rowid
    QString quarto;               // the room chosen
    QString obs;                  // the observation typed
    data::Money valorentrada;     // the advance the panel showed (what the house holds for the reservation)
    bool pernoite = false;        // the overnight box
    int tipo = 0;                 // the tariff's digit
    cash::RowStamp stamp;         // the moment, the operator and the shift of this desk
};

enum class ReservationOpeningOutcome {
    Done,
    NoOperator,        // nobody is logged in at this desk: nothing written
    ShiftClosed,       // the desk's shift is no longer the open one: nothing written
    ReservationGone,   // deleted meanwhile: nothing written
    Cancelled,         // cancelled meanwhile: nothing written
    AlreadyHosted,     // a stay was opened from it meanwhile: nothing written
    RoomNotAvailable,  // the room is gone, or neither free nor held for this reservation
    NoTariff,          // the room's type has no tariff row for the day (missingTariff): nothing written
    AdvanceChanged,    // the advance held is no longer the one shown: nothing written
};
struct ReservationOpeningResult {
    ReservationOpeningOutcome outcome = ReservationOpeningOutcome::Done;
    QString tariffRefusal;   // NoTariff: the message naming the type and the day
    QString codigo;    // the stay code given
    QString estatus;   // the room's status as the act found it
};

// Opens the stay of the reservation, in one unit of work that first checks the operator and the
// shift, then re-reads the reservation (still there, not cancelled, not yet turned into a stay)
// and the room (free, or reserved for this reservation). The stay is opened as a check-in opens it
// (recordOpening: the room "OCULPADO" with a unique stay code and the check-in fields, the stay's
// open "HORAS" row in the cash book), with the guest's document as the stay's identification, the
// guest's name as the stay's customer and the reservation's persons; the room also takes the
// tariff's digit ("tarifacao"), the advance held ("valorinicio") and the document ("Modelo").
// The advance rows of the reservation go to the stay (their "CODIGO" becomes the stay's code), so
// that its closing collects only the rest. The reservation becomes "hospedado" "SIM" in the same act.
ReservationOpeningResult openStayFromReservation(data::Database& db, data::Handles& h, const ReservationOpeningAct& a);

// The message of a refused opening; empty for an opened one. NoTariff's own message, naming the
// type and the day, is the result's tariffRefusal; this gives the same without them.
QString openingRefusal(ReservationOpeningOutcome outcome);

// What the board's tile of a room marked "RESERVADO" shows: who it is held for and when. When a
// reservation of the register, for this room, not cancelled and not yet turned into a stay, is the
// one the room is held for (heldFor), the guest's name (its document when the name is empty) and
// the planned arrival day; otherwise what the room was marked with ("placa") and the moment it was
// marked: its "entrada2" (read here, through a handle of its own) and "emtrada".
struct ReservedTile {
    QString who;
    QString when;
};
ReservedTile reservedTile(data::Database& db, const QString& nome, const QString& placa, const QString& emtrada);

} // namespace stay
