#pragma once
// A reservation's advance payment as cash book rows (their form is set out in cashbook.h): taken
// in a shift, given back on cancelling or at the closing of its stay when it is larger than the
// bill, handed to the stay opened from the reservation. The writers here run inside the caller's
// unit of work, which has checked the operator and the shift.
#include "cash/cashbook.h"
#include "data/money.h"
#include <QString>

namespace data {
struct Handles;
}

namespace cash {

// The link the advance rows of a reservation carry in "docquarto".
QString advanceLink(qint64 reservaRowid);

// The payment words an advance is taken by, in the order the reservation window offers them:
// "DINHEIRO", "PIX", "DEBITO", "CREDITO", "CHEQUE".
QStringList advancePayments();

// Who and what the row concerns.
struct AdvanceRow {
    QString link;            // advanceLink of the reservation
    QString quarto;          // the reservation's room (or the stay's, when given back at a closing)
    QString placa;           // the guest
    QString codigo;          // the stay's code when given back at a closing; empty otherwise
    data::Money amount;      // above 0
    QString tipopagamento;   // the advance's payment word (not used for a return)
};

// Appends the "ADIANTAMENTO" row of an advance taken now.
void appendAdvance(data::Handles& h, const RowStamp& stamp, const AdvanceRow& row);
// Appends the "SAIDA DE CAIXA" row of an advance (or part of one) given back now.
void appendAdvanceReturn(data::Handles& h, const RowStamp& stamp, const AdvanceRow& row);

// What the house holds of the reservation's advance: its advance rows less what was given back.
data::Money advanceHeld(data::Handles& h, const QString& link);
// Whether the reservation ever took an advance.
bool advanceTaken(data::Handles& h, const QString& link);

// The advance rows of the reservation not yet handed to a stay go to the stay `codigo`.
void handAdvanceToStay(data::Handles& h, const QString& link, const QString& codigo);
// The advance the stay `codigo` was opened with: the sum of its advance rows, and their link.
struct StayAdvance {
    data::Money amount;
    QString link;
};
StayAdvance stayAdvance(data::Handles& h, const QString& codigo);

} // namespace cash
