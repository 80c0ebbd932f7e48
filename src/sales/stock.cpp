#include "sales/stock.h"
#include "data/dberror.h"
#include "data/handles.h"
#include "data/reader.h"
#include "data/unitofwork.h"
#include <functional>

namespace sales {

namespace {

// Runs `step` standing on the first product the filter finds, among every product whatever the
// product window searches for (its search is put back after); false when none.
bool onProduct(data::ProductQuery& q, const data::Filter& product, const std::function<void(data::ProductQuery&)>& step) {
    data::HandleScope keep(q);
    const QString varnome = q.varnome(), varcod = q.varcod();
    q.setParams("%", "%");
    const bool found = data::openOnFirst(q, product);
    if (found) step(q);
    q.setParams(varnome, varcod);
    return found;
}

// Raises (or lowers) by `quantidade` the stock of the first product the filter finds; false when
// none. `which` names the product in the error.
bool changeStock(data::Handles& h, const data::Filter& product, const QString& which, qint64 quantidade, bool raise) {
    data::ProductQuery& q = h.TbProdutos;
    data::UnitOfWork work(q.database());
    const bool found = onProduct(q, product, [&](data::ProductQuery& p) {
        qint64 now = 0;
        const qint64 stock = p.integer("Quantidade");
        if (raise ? __builtin_add_overflow(stock, quantidade, &now) : __builtin_sub_overflow(stock, quantidade, &now))
            throw data::DbError(QString::fromUtf8("Estoque fora do limite: o produto %1 não pode %2 %3 unidades")
                                    .arg(which, raise ? "subir" : "baixar")
                                    .arg(quantidade));
        p.edit();
        p.setInteger("Quantidade", now);
        p.post();
    });
    work.commit();
    return found;
}

// By code, else by exact name: the product a stock entry's line belongs to.
bool changeByCodeOrName(data::Handles& h, const QString& codigo, const QString& nome, qint64 quantidade, bool raise) {
    if (!codigo.isEmpty() && changeStock(h, data::Filter().eq("codigo", codigo), codigo, quantidade, raise)) return true;
    return !nome.isEmpty() && changeStock(h, data::Filter().eq("Nome", nome), nome, quantidade, raise);
}

} // namespace

bool lowerStock(data::Handles& h, const QString& codigo, qint64 quantidade) {
    if (codigo.isEmpty()) return false;
    return changeStock(h, data::Filter().eq("codigo", codigo), codigo, quantidade, false);
}

bool raiseStock(data::Handles& h, const QString& codigo, const QString& nome, qint64 quantidade) {
    return changeByCodeOrName(h, codigo, nome, quantidade, true);
}

bool takeBackStock(data::Handles& h, const QString& codigo, const QString& nome, qint64 quantidade) {
    return changeByCodeOrName(h, codigo, nome, quantidade, false);
}

std::optional<StockedProduct> stockedProduct(data::Handles& h, const QString& codigo, const QString& nome) {
    std::optional<StockedProduct> out;
    const auto read = [&](data::ProductQuery& p) { out = StockedProduct{p.rowid(), p.text("Nome"), p.integer("Quantidade")}; };
    if (!codigo.isEmpty() && onProduct(h.TbProdutos, data::Filter().eq("codigo", codigo), read)) return out;
    if (!nome.isEmpty()) onProduct(h.TbProdutos, data::Filter().eq("Nome", nome), read);
    return out;
}

} // namespace sales
