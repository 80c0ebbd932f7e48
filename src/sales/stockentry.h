#pragma once
// The stock entry: the goods a supplier's document brings in. The entry being built is this desk's
// own (its lines held by the stock entry window), so that a new entry on one desk never touches
// another desk's. Confirming records the entry ("entradaestoque"), its lines as items of
// "itensProdutos" under the owner "ENTRADAPRODUTOS", and the stock they bring, in one act.
//
// An entry's items carry the rowid of their "entradaestoque" row in "obs": that is how the items of
// one entry are told from another's. Deleting an entry undoes it whole: the entry, its items and
// the stock they brought, refused while a product holds fewer units than the entry brought.
#include "data/money.h"
#include "sales/consumption.h"
#include "shell/gridmodel.h"
#include <QDateTime>
#include <QString>
#include <vector>

namespace data {
struct Handles;
}

namespace sales {

// The entry being built: lines of product, units received and unit cost. The same product at the
// same cost joins its line; at another cost it makes a line of its own.
class StockEntry : public HeldItems {
public:
    // Adds `quantity` units (1..9999) of the product at the unit cost `product.valor`
    // (0,00..999.999,99); QuantityOutOfRange (nothing added) for a quantity outside the bounds or
    // a cost outside its own, NeedsQuantity for 0.
    AddOutcome add(const ProductValues& product, qint64 quantity);
    // Takes the line at `index` out of the entry.
    void removeLine(int index);
};

// The entry panel's fields as the operator left them.
struct StockEntryForm {
    QString documento;     // "Documento Nota"
    QString fornecedor;    // "Fornecedor"
    int pago = -1;         // position in stockEntryPaidChoices(); -1: nothing picked
    QDate vencimento;
};

// "Sim", "Não": the choices of "Pago", in order.
QStringList stockEntryPaidChoices();

// The first refusal of the form, in the order the panel checks it: "Digite o Fornecedor",
// "Digite o numero do documento", " Escolha pago sim ou não"; empty when it can be recorded. A
// field of blanks only counts as empty.
QString checkStockEntry(const StockEntryForm& f);

struct StockEntryAct {
    StockEntryForm form;
    std::vector<Item> items;
    QDateTime now;         // the moment recorded ("data", "hora")
    QString operador;      // the desk's operator
};

enum class StockEntryOutcome {
    Recorded,      // the entry, its items and the stock recorded
    Refused,       // the form does not pass checkStockEntry(): nothing written
    BadQuantity,   // a line of fewer than one unit or more than the bound: nothing written
    BadPrice,      // a line whose cost is outside the bounds or whose total is not units x cost: nothing written
};

struct StockEntryResult {
    StockEntryOutcome outcome = StockEntryOutcome::Recorded;
    qint64 rowid = 0;         // the "entradaestoque" row recorded
    int withoutProduct = 0;   // lines whose product is found neither by code nor by name (no stock raised)
};

// Records the entry as one unit of work: the "entradaestoque" row ("valor" the sum of the lines'
// totals, 0 for an entry without lines), one "itensProdutos" row per line in order (owner
// "ENTRADAPRODUTOS", "obs" the entry's rowid) and the stock of each line's product raised by its
// units (found by code, else by its exact name). A failure keeps nothing.
StockEntryResult recordStockEntry(data::Handles& h, const StockEntryAct& act);

// The message for a refused entry (empty for a recorded one).
QString stockEntryRefusal(const StockEntryForm& form, StockEntryOutcome outcome);

enum class StockEntryDeletion {
    Deleted,      // the entry, its items and the stock they brought are gone
    Gone,         // the entry is not there any more (deleted on another desk): nothing written
    StockSpent,   // a product now holds fewer units than the entry brought: nothing written
};
struct StockEntryDeletionResult {
    StockEntryDeletion outcome = StockEntryDeletion::Gone;
    QString product;    // StockSpent: the product, its stock now and the units the entry brought
    qint64 stock = 0;
    qint64 units = 0;
};

// Deletes the entry with this rowid in one unit of work, undoing it whole: the stock of each
// product its lines raised (found as the recording found it: by code, else by exact name) lowered
// by the units they brought, its items and the entry. Lines whose product is found neither way
// raised nothing and take nothing back.
StockEntryDeletionResult deleteStockEntry(data::Handles& h, qint64 rowid);
// The message for a deletion refused by the stock (empty for a deleted entry, and for one already
// gone: the list read again shows it gone).
QString stockEntryDeletionRefusal(const StockEntryDeletionResult& r);

// The list of entries: "data", "hora", "documento", "operador", "valor", "pago", "vencimento",
// "fornecedor".
std::vector<shell::GridModel::Column> stockEntryColumns();
// Loads every entry, in the order recorded, into the grid.
void listStockEntries(data::Handles& h, shell::GridModel& grid);

// The items of an entry as the item grid lists them: "Nome", "tipo", "Valor", "Quantidade",
// "Total", "obs", "quarto", "codigo", "imprimil".
std::vector<shell::GridModel::Column> stockEntryItemColumns();
// The lines of the entry being built, as those columns show them (not recorded yet: "obs" empty).
std::vector<std::vector<QString>> stockEntryLines(const std::vector<Item>& items);

} // namespace sales
