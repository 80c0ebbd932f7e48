#include "sales/consumption.h"
#include "data/unitofwork.h"

namespace sales {

AddOutcome addConsumption(data::Handles& h, const QString& owner, const ProductValues& p, qint64 quantity,
                          bool roomAccount) {
    if (quantity == 0) return AddOutcome::NeedsQuantity;
    data::Table& t = h.TbIteisProduto;
    data::UnitOfWork work(t.database());
    const int found = t.select(data::Filter().eq("quarto", owner).eq("Nome", p.nome));
    AddOutcome outcome;
    if (found > 0 && !(roomAccount && t.text("imprimil") == "impresso")) {
        const qint64 units = t.integer("Quantidade") + quantity;
        t.edit();
        t.setInteger("Quantidade", units);
        t.setNumber("Valor", p.valor.toDouble());
        t.setNumber("Total", (p.valor * units).toDouble());
        t.post();
        outcome = AddOutcome::Merged;
    } else {
        t.insert();
        t.setText("codigo", p.codigo);
        t.setText("Nome", p.nome);
        t.setText("tipo", p.tipo);
        t.setNumber("Valor", p.valor.toDouble());
        t.setInteger("Quantidade", quantity);
        t.setNumber("Total", (p.valor * quantity).toDouble());
        t.setText("quarto", owner);
        t.post();
        outcome = AddOutcome::Created;
    }
    // The owner's list is what the handle shows afterwards.
    t.select(data::Filter().eq("quarto", owner));
    work.commit();
    return outcome;
}

} // namespace sales
