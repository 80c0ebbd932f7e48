#pragma once
// Closing an account: the payment of a stay recorded in the cash book, the consumption recorded
// one row per item, the stock lowered, the room sent to cleaning and the account emptied, all in
// one unit of work. Also the consumption-only closing, which records and removes the items and
// leaves the stay open, and the account bill ticket.
#include "billing/account.h"
#include "billing/guestview.h"
#include "cash/books.h"
#include "cash/cashbook.h"
#include "print/report.h"
#include "print/ticket.h"
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace data {
struct Handles;
}

namespace billing {

// The payment list of the closing window, in order; the last entry is empty.
QStringList paymentEntries();
// The "tipopagamento" written for the entry at `position`: "DINHEIRO", "PIX", "DEBITO",
// "CREDITO"; the empty entry (or no entry) writes none.
QString paymentType(int position);

struct ClosingAct {
    ClosingRequest request;   // what the account window handed over
    int payment = 0;          // the position chosen in the payment list
    cash::RowStamp stamp;     // the moment, the operator and the shift document of this desk
};

enum class ClosingOutcome {
    Closed,              // everything recorded
    ClosedWithoutTime,   // recorded, but the stay had no time row: "erro de gravação no caixa"
    StayGone,            // the room no longer holds this stay (closed on another desk): nothing written
    ShiftClosed,         // the shift of this desk is no longer the open one: nothing written
    AccountChanged,      // the stay's items no longer add up to the consumption shown: nothing written
    PrepaidChanged,      // prepaid time was paid for the stay since the account was shown: nothing written
    DiscountTooLarge,    // the discount is negative or more than the time charge and consumption: nothing written
    AdvanceChanged,      // the stay's advance is no longer the deposit shown: nothing written
};

struct ClosingResult {
    ClosingOutcome outcome = ClosingOutcome::Closed;
    QString numero;      // the board slot of the room closed (its tile is refreshed)
    int items = 0;       // consumption rows recorded
    data::Money advanceBack;   // the part of the stay's advance larger than the bill, given back
};

// The full closing, one unit of work: refuses unless the desk's shift is still the open one, the
// room holding the stay code is still "OCULPADO", the discount fits the bill and the stay's items
// still add up to the consumption the operator collects; then completes the stay's own open
// (unpaid) time row, records
// one "CONSUMO" row per item, lowers each item's product (found by its code) by its quantity,
// sends the room to "LIMPANDO" and deletes the stay's items. A failure keeps nothing.
// A stay opened from a reservation with an advance (the request's deposit, checked against its
// "ADIANTAMENTO" rows) pays only the rest: the advance comes off the time row's "Total", then off
// the consumption rows' (cashbook.h), so that the advance and the closing's rows add up to the
// bill and no row is negative; an advance larger than the bill is given back, the difference as a
// "SAIDA DE CAIXA" row of the closing's shift (advanceBack), for the desk to hand to the guest.
ClosingResult closeAccount(data::Handles& h, const ClosingAct& act);

// The consumption-only closing, one unit of work with the same checks: one "CONSUMO" row per item,
// the stock lowered and every recorded item removed from the account. The stay stays open.
ClosingResult closeConsumption(data::Handles& h, const ClosingAct& act);

// The message for a refused closing (empty for a recorded one).
QString closingRefusal(ClosingOutcome outcome);

// The time charge this closing collects: the time handed over, or nothing for a consumption-only
// closing (the stay stays open with its time). The closing window, the bill, the ticket and the
// guest's screen all show this one.
data::Money collectedTime(const ClosingRequest& r);

// What the guest's screen shows while the closing is on the desk: the closing's own figures, its
// total being the amount the PIX code asks for.
GuestView closingGuestView(const ClosingRequest& r);

// The check of a closed stay's time rows lives with the books' check (cash/books.h).
using cash::StayBookRow;
using cash::StayTimeBooks;
using cash::checkStayTimeRows;

// The account receipt printed at the closing (and by "imprimir"), with the stay's items.
print::BillReport billReport(data::Handles& h, const ClosingRequest& r, const QString& operador, const QDateTime& now);

// The PIX payload of the amount due at the closing (the rest after the deposit, when above 0) when the payment at `payment` is "PAGAMENTO NO
// PIX" and the house has a PIX key (read afresh from the company record); empty otherwise.
QString closingPixPayload(data::Handles& h, const ClosingRequest& r, int payment);

// The account bill ticket of the stay, from the request, its items and its client list. With a
// PIX payload (closingPixPayload) its QR code and the line "PIX: " and the key follow the total.
print::Ticket billTicket(data::Handles& h, const ClosingRequest& r, const QString& operador, const QDateTime& now,
                         int payment = -1);

} // namespace billing
