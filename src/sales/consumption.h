#pragma once
// Consumption items ("itensProdutos"): what a product added to a room's account or to the counter
// sale becomes. Items of one owner and product are merged while the first of them is not printed.
#include "data/handles.h"
#include "data/money.h"
#include <QString>
#include <vector>

namespace sales {

// Owners of items that are not a stay's account.
inline const QString VENDA_AVULSO = QStringLiteral("VENDA AVULSO");
inline const QString ENTRADAPRODUTOS = QStringLiteral("ENTRADAPRODUTOS");
// The owner is a stay's account (a stay code), not one of the owners above.
bool ownerIsStay(const QString& owner);

// The product as the item copies it.
struct ProductValues {
    QString codigo;
    QString nome;
    QString tipo;
    data::Money valor;   // the sale price now
};

enum class AddOutcome {
    NeedsQuantity,   // the quantity was 0: the window sets it to 1 and waits for a confirmation
    Merged,          // added to the first item of that owner and product
    Created,         // a new item
    ProductGone,     // the product is not in the catalogue any more: nothing written
    QuantityOutOfRange,   // a negative quantity or one above the bound (data/bounds.h): nothing written
    StayClosed,      // the room's stay was closed (on another desk) since it was shown: nothing written
};

// One consumption item as the merge rule sees it: stored ("itensProdutos") or held in memory (the
// counter sale being built on this desk).
struct Item {
    QString codigo;
    QString nome;
    QString tipo;
    data::Money valor;        // unit price
    qint64 quantidade = 0;
    data::Money total;        // always quantidade × valor
    bool impresso = false;    // marked "impresso" in a room's account
};

// The sum of the items' totals.
data::Money itemsTotal(const std::vector<Item>& items);

// What an act that records held items (the counter sale, a stock entry) checks of each before it
// writes anything, whoever built them: 1..9999 units, a unit price from 0,00 to 999.999,99 and a
// total that is the units times the price.
enum class ItemCheck { Fine, BadQuantity, BadPrice };
ItemCheck checkItems(const std::vector<Item>& items);

// Items held in a desk's own memory while they are chosen (the counter sale, a stock entry), so
// that each desk's are its own until they are recorded.
class HeldItems {
public:
    void clear() { items_.clear(); }
    const std::vector<Item>& items() const { return items_; }
    bool empty() const { return items_.empty(); }
    data::Money total() const { return itemsTotal(items_); }

protected:
    std::vector<Item> items_;
};

struct Added {
    AddOutcome outcome = AddOutcome::NeedsQuantity;
    int index = -1;           // the item merged into or appended
};

// The one merge rule of consumption items. `items` are an owner's items in stored order (or only
// those with the product's name). The first item with the product's name takes the units, unless
// it is a room's item (roomAccount) already marked "impresso"; otherwise a new item is appended.
// A merged item takes the product's price of this moment for all its units. A quantity of 0
// changes nothing (NeedsQuantity), nor does one outside 1..9999 (QuantityOutOfRange).
Added addUnits(std::vector<Item>& items, const ProductValues& product, qint64 quantity, bool roomAccount);

// Adds `quantity` units (1..9999) of the product to the owner's items, in one unit of work. A
// room's account (roomAccount) does not merge into an item already marked "impresso"; the counter
// sale merges whatever the mark. A merged item takes the product's current price as its "Valor",
// and its "Total" is always its "Quantidade" times that "Valor".
// When the owner is a stay (any owner but VENDA_AVULSO and ENTRADAPRODUTOS), the stay must still
// be open inside the act: a room holds that stay code and is "OCULPADO", or the stay went on under
// a new code on another desk (hours left to be paid at the closing, stay::openStayCode) and the
// item goes to the stay under that code. Otherwise StayClosed and nothing is written, so that no
// item lands under an account already closed on another desk. `addedTo`, when given, receives the
// owner the item went to.
AddOutcome addConsumption(data::Handles& h, const QString& owner, const ProductValues& product, qint64 quantity,
                          bool roomAccount, QString* addedTo = nullptr);

} // namespace sales
