#pragma once
// The direct sale at the counter: the sale being built on this desk (its items held in memory by
// the sale window, so that each desk's sale is its own), the payment choices, the buyer, the
// recording of a finished sale in the cash book with its stock, and the sale ticket.
#include "cash/cashbook.h"
#include "data/money.h"
#include "print/ticket.h"
#include "sales/consumption.h"
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace data {
class Table;
struct Handles;
}

namespace sales {

// The sale being built: the products added with their quantities, merged by the same rule as a
// room's consumption.
class Sale : public HeldItems {
public:
    // Adds `quantity` units (1..9999) of the product; NeedsQuantity for 0, QuantityOutOfRange
    // (nothing added) for a negative quantity or one above the bound.
    AddOutcome add(const ProductValues& product, qint64 quantity);
    // The Delete key on the item at `index`: one unit less; an item of fewer than two units goes.
    void removeUnit(int index);
};

// The payment list of the sale window, in order.
QStringList salePaymentEntries();
// The position of "PAGAMENTO NÃO PAGO" in that list.
constexpr int kNaoPago = 4;
// "tipopagamento" for the entry at `position`: "DINHEIRO", "DEBITO", "CREDITO", "CHEQUE", "NAO PAGO".
QString salePaymentType(int position);

// Who buys: an employee picked from the operators' list (the list's first name counts as nobody
// picked) or, under "Diversos", the customer name typed.
struct Buyer {
    QString placa;        // stored in each row's "placa"
    QString ticketLine;   // "FUNCIONARIO: ...", "FUNCIONARIO: NAO SELECIONADO" or "CLIENTE: ..."
};
// `employees` as listed, `selected` the row chosen (-1: none).
Buyer saleBuyer(bool diversos, const QStringList& employees, int selected, const QString& cliente);

// Every operator's "NOME", in table order (the employees' list).
QStringList operatorNames(data::Table& operadores);

struct SaleAct {
    std::vector<Item> items;
    int payment = 0;          // position in salePaymentEntries()
    QString placa;            // the buyer
    cash::RowStamp stamp;     // the moment, the operator and the shift document of this desk
};

enum class SaleOutcome {
    Recorded,      // every row, and the stock, recorded
    ShiftClosed,   // the desk's shift is no longer the open one: nothing written
    BadQuantity,   // an item of less than one unit or more than the bound: nothing written
    BadPrice,      // an item whose price is outside the bounds or whose total is not units x price: nothing written
};

struct SaleResult {
    SaleOutcome outcome = SaleOutcome::Recorded;
    int rows = 0;             // cash book rows written
    int withoutProduct = 0;   // items recorded whose product code names no product (no stock lowered)
};

// Records a finished sale as one unit of work: refuses unless the shift stamped is still the open
// one and every item passes checkItems (an item of 0 or fewer units would put stock back and
// record money paid out); then one "CONSUMO" row of "VENDA DIRETA" per item, in list order, and the stock of each
// item's product (found by its code) lowered by its quantity. A failure keeps nothing.
SaleResult recordSale(data::Handles& h, const SaleAct& act);

// The message for a refused sale (empty for a recorded one).
QString saleRefusal(SaleOutcome outcome);

// The sale ticket (head, title and body; the printer fills in the company).
print::Ticket saleTicket(const SaleAct& act, const QString& buyerLine, const QDateTime& now);

} // namespace sales
