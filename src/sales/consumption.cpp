#include "sales/consumption.h"
#include "data/bounds.h"
#include "data/reader.h"
#include "data/unitofwork.h"
#include "stay/roomstatus.h"

namespace sales {

bool ownerIsStay(const QString& owner) { return owner != VENDA_AVULSO && owner != ENTRADAPRODUTOS; }

data::Money itemsTotal(const std::vector<Item>& items) {
    data::Money sum;
    for (const Item& i : items) sum += i.total;
    return sum;
}

ItemCheck checkItems(const std::vector<Item>& items) {
    for (const Item& i : items) {
        if (!data::bounds::quantityInRange(i.quantidade)) return ItemCheck::BadQuantity;
        if (!data::bounds::amountInRange(i.valor, data::bounds::Sign::NonNegative) || i.total != i.valor * i.quantidade)
            return ItemCheck::BadPrice;
    }
    return ItemCheck::Fine;
}

Added addUnits(std::vector<Item>& items, const ProductValues& p, qint64 quantity, bool roomAccount) {
    if (quantity == 0) return {};
    if (!data::bounds::quantityInRange(quantity)) return {AddOutcome::QuantityOutOfRange, -1};
    for (size_t i = 0; i < items.size(); ++i) {
        Item& it = items[i];
        if (it.nome != p.nome) continue;
        // Only the first item of the name counts: a printed room item is never merged into again.
        if (roomAccount && it.impresso) break;
        it.quantidade += quantity;
        it.valor = p.valor;
        it.total = p.valor * it.quantidade;
        return {AddOutcome::Merged, int(i)};
    }
    items.push_back({p.codigo, p.nome, p.tipo, p.valor, quantity, p.valor * quantity, false});
    return {AddOutcome::Created, int(items.size()) - 1};
}

AddOutcome addConsumption(data::Handles& h, const QString& shownOwner, const ProductValues& p, qint64 quantity,
                          bool roomAccount, QString* addedTo) {
    if (quantity == 0) return AddOutcome::NeedsQuantity;
    if (!data::bounds::quantityInRange(quantity)) return AddOutcome::QuantityOutOfRange;
    data::Table& t = h.TbIteisProduto;
    data::UnitOfWork work(t.database());
    // Decided again inside the act: another desk may have closed the account meanwhile, or moved
    // the stay to a new code.
    const QString owner = ownerIsStay(shownOwner) ? stay::openStayCode(h, shownOwner) : shownOwner;
    if (owner.isEmpty()) return AddOutcome::StayClosed;   // nothing written
    // The owner's items of this name, in stored order; the rule merges into the first or appends.
    std::vector<Item> same;
    std::vector<qint64> rowids;
    t.select(data::Filter().eq("quarto", owner).eq("Nome", p.nome));
    for (t.first(); !t.eof(); t.next()) {
        same.push_back({t.text("codigo"), t.text("Nome"), t.text("tipo"), data::Money::fromDouble(t.number("Valor")),
                        t.integer("Quantidade"), data::Money::fromDouble(t.number("Total")),
                        t.text("imprimil") == "impresso"});
        rowids.push_back(t.rowid());
    }
    const Added added = addUnits(same, p, quantity, roomAccount);
    const Item& item = same[size_t(added.index)];
    if (added.outcome == AddOutcome::Merged) {
        t.locate(rowids[size_t(added.index)]);
        t.edit();
    } else {
        t.insert();
        t.setText("codigo", item.codigo);
        t.setText("Nome", item.nome);
        t.setText("tipo", item.tipo);
        t.setText("quarto", owner);
    }
    t.setInteger("Quantidade", item.quantidade);
    t.setNumber("Valor", item.valor.toDouble());
    t.setNumber("Total", item.total.toDouble());
    t.post();
    // The owner's list is what the handle shows afterwards.
    t.select(data::Filter().eq("quarto", owner));
    work.commit();
    if (addedTo) *addedTo = owner;
    return added.outcome;
}

} // namespace sales
