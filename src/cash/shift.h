#pragma once
// The cash shift: its document number, the shift row "caixaabertura" (one row for the whole
// house) and the opening of a shift.
#include "data/money.h"
#include "print/ticket.h"
#include <QDateTime>
#include <QString>
#include <optional>

namespace data {
class Database;
class Table;
struct Handles;
}

namespace cash {

// "estatus" of "caixaabertura".
inline const QString ABERTO = QStringLiteral("ABERTO");
inline const QString FECHADO = QStringLiteral("Fechado");

// "caixa" followed by day, month, month again, hour, minute and second, two digits each (the
// year is not written): 11 December 18:30:45 gives "caixa111212183045".
QString shiftDocumentNumber(const QDateTime& at);

// The number a shift opened at `at` is given, unique in the house for ever: shiftDocumentNumber
// when it was never given (in the cash book's "documento" or the shift row); else that number,
// "-" and the year ("caixa050303080000-2027"); else that, "-" and 2, 3, ... Call it inside the
// opening's unit of work.
QString uniqueShiftNumber(data::Database& db, const QDateTime& at);

// The register as the cash indicator shows it: open unless "estatus" is exactly "Fechado" (the
// empty row of a fresh database, or an empty table, counts as open), and the shift's number.
struct ShiftState {
    bool open = true;
    QString documento;
    QString estatus;     // as stored
};
// Reads the shift row (opens the handle, reads, closes it).
ShiftState readShiftState(data::Table& caixaabertura);

// True when the register is open and its shift is `documento` (never for an empty number). Acts
// that stamp a shift number on their rows ask this inside their unit of work.
bool isCurrentShift(data::Table& caixaabertura, const QString& documento);

// What the shift row "caixaabertura" says of the current shift.
struct ShiftOpening {
    QString documento;
    QString abertura;            // its opening date and time: "05/03/2026-08:00:00"
    QString usuario;             // who opened it
    data::Money valorentrada;    // the opening float
};
ShiftOpening readShiftOpening(data::Table& caixaabertura);

// Marks the register "Fechado" (a new house starts so), creating the row when the table is empty.
void markClosed(data::Table& caixaabertura);

struct Opening {
    QDateTime now;       // taken once for the whole opening
    QString operador;    // the logged-in operator
    double amount = 0;   // the opening float: 0,00 to 999.999,99
};

// Opens a shift: a float that is not an amount from 0,00 to 999.999,99 is refused with DbError
// (its message tells the bounds) before anything is read or written; then, in one unit of work,
// refuses when the register is already open (another desk opened it meanwhile: returns nothing
// and writes nothing), else gives the shift its number (uniqueShiftNumber), appends the opening
// float row to the cash book and marks the shift row "ABERTO" with that number. Returns "documento" read
// back from the shift row. The cash book handle stays open with the opening row as its current
// record.
std::optional<QString> openShift(data::Database& db, data::Handles& h, const Opening& o);

// The opening ticket (head, title and body; the printer fills in the company).
print::Ticket openingTicket(const QDateTime& now, const QString& documento, const QString& operador, double amount);

} // namespace cash
