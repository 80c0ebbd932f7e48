#pragma once
// Money put into or taken out of the register outside any stay or sale: an entry of values (a
// positive amount), an exit of values (a negative amount) and a withdrawal with its reason and
// ticket. Each is one cash book row of the desk's shift, written as one unit of work that first
// checks that the shift is still the open one.
#include "cash/cashbook.h"
#include "data/money.h"
#include "print/ticket.h"
#include <QString>

namespace data {
struct Handles;
}

namespace cash {

enum class MoveOutcome {
    Recorded,      // the row is in the cash book
    NoAmount,      // nothing to record (0, or a withdrawal that is not positive): nothing written
    NoReason,      // a withdrawal without its reason: nothing written
    OutOfBounds,   // an amount past the bounds of a typed amount: nothing written
    ShiftClosed,   // the desk's shift is no longer the open one: nothing written
};

// What the operator is told for a move not recorded ("" for a recorded one).
QString moveRefusal(MoveOutcome outcome);

// The caption under the amount of the entries-and-exits window: "ENTRADA DE VALORES" for an
// amount above 0, "SAIDA DE VALORES" otherwise.
QString entryExitCaption(data::Money amount);

// An entry of values (amount above 0: "ENTRADA DE CAIXA", paid by "CREDITO") or an exit of values
// (amount below 0, stored negative as typed: "SAIDA DE CAIXA"). 0 is refused, and so is an
// amount beyond 999.999,99 either way.
MoveOutcome recordEntryOrExit(data::Handles& h, const RowStamp& stamp, data::Money amount);

struct Withdrawal {
    RowStamp stamp;       // the moment, the operator and the desk's shift
    data::Money amount;   // taken out: a positive amount
    QString motivo;       // the reason, printed whole; the row keeps what fits
};

// A withdrawal: refuses an amount not above 0 or above 999.999,99 and a reason that is empty or
// only blanks; then one "SAIDA DE CAIXA" row described "SAIDA " and the reason, the amount stored
// positive.
MoveOutcome recordWithdrawal(data::Handles& h, const Withdrawal& w);

// The withdrawal ticket (head, title and body; the printer fills in the company).
print::Ticket withdrawalTicket(const Withdrawal& w);

} // namespace cash
