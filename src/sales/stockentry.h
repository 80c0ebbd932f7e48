#pragma once
// The stock entry: the goods a supplier's document brings in. The entry being built is this desk's
// own (its lines held by the stock entry window), so that a new entry on one desk never touches
// another desk's. Confirming records the entry ("entradaestoque"), its lines as items of
// "itensProdutos" under the owner "ENTRADAPRODUTOS", and the stock they bring, in one act.
//
// An entry's items carry the rowid of their "entradaestoque" row in "obs": that is how the items of
// one entry are told from another's. Deleting an entry deletes its items with it; the stock they
// brought stays as it is (goods counted in are not taken out by deleting the paper).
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

// Deletes the entry with this rowid and its items, in one unit of work; the stock is left as it is.
// False when the entry is not there any more (nothing deleted).
bool deleteStockEntry(data::Handles& h, qint64 rowid);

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
