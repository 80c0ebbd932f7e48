/*
 * Keeps a supplier's stock entry. StockEntry holds its lines in memory. recordStockEntry writes
 * one header row in tbEntradaprodutos, one line per item in TbIteisProduto, and raises stock;
 * deleteStockEntry undoes all three. Lines are tied to their header by "quarto" set to
 * ENTRADAPRODUTOS and "obs" holding the header's rowid as text, so the header must be posted
 * before its lines. Each write runs inside one UnitOfWork, with its checks done before anything is
 * written. The column and line helpers give the grids the fields in the order they are stored.
 */
#include "sales/stockentry.h"
#include "data/bounds.h"
#include "data/handles.h"
#include "data/reader.h"
#include "data/textformat.h"
#include "data/unitofwork.h"
#include "sales/products.h"
#include "sales/stock.h"
#include <map>

namespace sales {

namespace {

bool blank(const QString& s) { return s.trimmed().isEmpty(); }

} // namespace

AddOutcome StockEntry::add(const ProductValues& product, qint64 quantity) {
    if (quantity == 0) return AddOutcome::NeedsQuantity;
    // Unlike Sale::add, the price is checked here as well: a negative or out-of-range cost is
    // refused before it can join a line.
    if (!data::bounds::quantityInRange(quantity) || !data::bounds::amountInRange(product.valor, data::bounds::Sign::NonNegative))
        return AddOutcome::QuantityOutOfRange;
    for (Item& i : items_)
        if (i.codigo == product.codigo && i.nome == product.nome && i.valor == product.valor) {
            // The merged quantity is checked before it is written, so a merge past the bound
            // leaves the line as it was.
            if (!data::bounds::quantityInRange(i.quantidade + quantity)) return AddOutcome::QuantityOutOfRange;
            i.quantidade += quantity;
            i.total = i.valor * i.quantidade;
            return AddOutcome::Merged;
        }
    items_.push_back({product.codigo, product.nome, product.tipo, product.valor, quantity, product.valor * quantity, false});
    return AddOutcome::Created;
}

void StockEntry::removeLine(int index) {
    if (index >= 0 && size_t(index) < items_.size()) items_.erase(items_.begin() + index);
}

QStringList stockEntryPaidChoices() { return {"Sim", QString::fromUtf8("Não")}; }

QString checkStockEntry(const StockEntryForm& f) {
    if (blank(f.fornecedor)) return "Digite o Fornecedor";
    if (blank(f.documento)) return "Digite o numero do documento";
    // pago indexes stockEntryPaidChoices, so only 0 ("Sim") or 1 ("Não") passes.
    if (f.pago < 0 || f.pago >= stockEntryPaidChoices().size()) return QString::fromUtf8(" Escolha pago sim ou não");
    return {};
}

StockEntryResult recordStockEntry(data::Handles& h, const StockEntryAct& act) {
    data::UnitOfWork work(h.tbEntradaprodutos.database());
    StockEntryResult res;
    // The form is checked again here, so the at() on the paid choice below never sees an index
    // outside the list.
    if (!checkStockEntry(act.form).isEmpty()) {
        res.outcome = StockEntryOutcome::Refused;
        return res;
    }
    switch (checkItems(act.items)) {
    case ItemCheck::BadQuantity: res.outcome = StockEntryOutcome::BadQuantity; return res;
    case ItemCheck::BadPrice: res.outcome = StockEntryOutcome::BadPrice; return res;
    case ItemCheck::Fine: break;
    }

    data::Table& e = h.tbEntradaprodutos;
    {
        data::HandleScope keep(e);
        e.open();
        e.insert();
        e.setText("data", data::dateText(act.now.date()));
        e.setText("hora", data::timeText(act.now.time()));
        e.setText("documento", act.form.documento);
        e.setText("operador", act.operador);
        // The header's value is the sum of the lines' totals at the moment of recording.
        e.setNumber("valor", itemsTotal(act.items).toDouble());
        e.setText("pago", stockEntryPaidChoices().at(act.form.pago));
        e.setText("vencimento", data::dateText(act.form.vencimento));
        e.setText("fornecedor", act.form.fornecedor);
        e.post();
        // The new rowid is read while the header row is current; every line stores it as text in
        // "obs".
        res.rowid = e.rowid();
    }

    data::Table& it = h.TbIteisProduto;
    {
        data::HandleScope keep(it);
        it.open();
        for (const Item& i : act.items) {
            it.insert();
            it.setText("Nome", i.nome);
            it.setText("tipo", i.tipo);
            it.setNumber("Valor", i.valor.toDouble());
            it.setInteger("Quantidade", i.quantidade);
            it.setNumber("Total", i.total.toDouble());
            it.setText("obs", QString::number(res.rowid));
            it.setText("quarto", ENTRADAPRODUTOS);
            it.setText("codigo", i.codigo);
            it.setText("imprimil", "");
            it.post();
        }
    }
    // Stock is raised after all lines are written. An item that matches no product by code or by
    // name still keeps its line and is counted in withoutProduct.
    for (const Item& i : act.items)
        if (!raiseStock(h, i.codigo, i.nome, i.quantidade)) ++res.withoutProduct;
    work.commit();
    return res;
}

QString stockEntryRefusal(const StockEntryForm& form, StockEntryOutcome outcome) {
    switch (outcome) {
    case StockEntryOutcome::Refused: return checkStockEntry(form);
    case StockEntryOutcome::BadQuantity:
        return QString::fromUtf8("A entrada tem um item com quantidade inválida. Nada foi gravado.");
    case StockEntryOutcome::BadPrice:
        return QString::fromUtf8("A entrada tem um item com custo inválido (") +
               data::bounds::amountRangeText(data::bounds::Sign::NonNegative) + "). Nada foi gravado.";
    case StockEntryOutcome::Recorded: break;
    }
    return {};
}

StockEntryDeletionResult deleteStockEntry(data::Handles& h, qint64 rowid) {
    data::UnitOfWork work(h.tbEntradaprodutos.database());
    StockEntryDeletionResult res;
    {
        data::Table& e = h.tbEntradaprodutos;
        data::HandleScope keep(e);
        data::openOn(e, data::Filter());
        // An entry already gone returns before any write, with the result's default outcome.
        if (rowid <= 0 || !e.locate(rowid)) return res;
    }

    // The entry's lines, and the units each product took from them.
    struct Line {
        qint64 rowid;
        QString codigo, nome;
        qint64 units;
    };
    std::vector<Line> lines;
    const data::Filter itemsOfEntry = data::Filter().eq("quarto", ENTRADAPRODUTOS).eq("obs", QString::number(rowid));
    // All lines are gathered first, before stockedProduct starts moving the shared product query.
    data::rowsOf(h.TbIteisProduto, itemsOfEntry, [&](const data::Table& t) {
        lines.push_back({t.rowid(), t.text("codigo"), t.text("Nome"), t.integer("Quantidade")});
    });
    std::map<qint64, StockedProduct> products;
    std::map<qint64, qint64> brought;
    // Lines are grouped by the product they resolve to, so lines of the same product are checked
    // against its stock together. Lines of 5 and 3 units against a stock of 6 refuse the deletion,
    // though each line alone would fit.
    for (const Line& l : lines)
        if (const std::optional<StockedProduct> p = stockedProduct(h, l.codigo, l.nome)) {
            products.emplace(p->rowid, *p);
            brought[p->rowid] += l.units;
        }
    for (const auto& [product, units] : brought) {
        const StockedProduct& p = products.at(product);
        // The whole check finishes before any stock changes, so a refusal returns with every
        // product, line and header untouched.
        if (p.stock < units) {
            res.outcome = StockEntryDeletion::StockSpent;
            res.product = p.nome;
            res.stock = p.stock;
            res.units = units;
            return res;
        }
    }

    // The result of takeBackStock is not used, so a line whose product can no longer be found is
    // still removed.
    for (const Line& l : lines) {
        takeBackStock(h, l.codigo, l.nome, l.units);
        data::removeAnyRow(h.TbIteisProduto, l.rowid);
    }
    // The header goes last, after all of its lines.
    data::removeAnyRow(h.tbEntradaprodutos, rowid);
    work.commit();
    res.outcome = StockEntryDeletion::Deleted;
    return res;
}

QString stockEntryDeletionRefusal(const StockEntryDeletionResult& r) {
    switch (r.outcome) {
    case StockEntryDeletion::Deleted:
    case StockEntryDeletion::Gone: break;   // the list, read again, shows it gone
    case StockEntryDeletion::StockSpent:
        return QString::fromUtf8("A entrada não pode ser excluída: ela trouxe %1 unidade(s) de %2 e o estoque "
                                 "agora tem %3. Nada foi gravado.")
            .arg(r.units)
            .arg(r.product)
            .arg(r.stock);
    }
    return {};
}

std::vector<shell::GridModel::Column> stockEntryColumns() {
    return {{"data", "data"},         {"hora", "hora"}, {"documento", "documento"},   {"operador", "operador"},
            {"valor", "valor", moneyText}, {"pago", "pago"}, {"vencimento", "vencimento"}, {"fornecedor", "fornecedor"}};
}

void listStockEntries(data::Handles& h, shell::GridModel& grid) {
    data::Table& t = h.tbEntradaprodutos;
    data::HandleScope keep(t);
    data::openOn(t, data::Filter());
    grid.load(t);
}

std::vector<shell::GridModel::Column> stockEntryItemColumns() {
    return {{"Nome", "Nome"},   {"tipo", "tipo"},   {"Valor", "Valor", moneyText}, {"Quantidade", "Quantidade"},
            {"Total", "Total", moneyText}, {"obs", "obs"}, {"quarto", "quarto"}, {"codigo", "codigo"},
            {"imprimil", "imprimil"}};
}

std::vector<std::vector<QString>> stockEntryLines(const std::vector<Item>& items) {
    std::vector<std::vector<QString>> rows;
    for (const Item& i : items)
        rows.push_back({i.nome, i.tipo, data::decimalText(i.valor.toDouble()), QString::number(i.quantidade),
                        data::decimalText(i.total.toDouble()), QString(), ENTRADAPRODUTOS, i.codigo, QString()});
    return rows;
}

} // namespace sales
