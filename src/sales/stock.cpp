#include "sales/stock.h"
#include "data/dberror.h"
#include "data/handles.h"
#include "data/reader.h"
#include "data/unitofwork.h"

namespace sales {

namespace {

// Raises (or lowers) by `quantidade` the stock of the first product the filter finds; false when
// none. `which` names the product in the error.
bool changeStock(data::Handles& h, const data::Filter& product, const QString& which, qint64 quantidade, bool raise) {
    data::ProductQuery& q = h.TbProdutos;
    data::UnitOfWork work(q.database());
    data::HandleScope keep(q);
    // Every product, whatever the product window searches for; its search is put back after.
    const QString varnome = q.varnome(), varcod = q.varcod();
    q.setParams("%", "%");
    const bool found = data::openOnFirst(q, product);
    if (found) {
        qint64 now = 0;
        const qint64 stock = q.integer("Quantidade");
        if (raise ? __builtin_add_overflow(stock, quantidade, &now) : __builtin_sub_overflow(stock, quantidade, &now))
            throw data::DbError(QString::fromUtf8("Estoque fora do limite: o produto %1 não pode %2 %3 unidades")
                                    .arg(which, raise ? "subir" : "baixar")
                                    .arg(quantidade));
        q.edit();
        q.setInteger("Quantidade", now);
        q.post();
    }
    q.setParams(varnome, varcod);
    work.commit();
    return found;
}

} // namespace

bool lowerStock(data::Handles& h, const QString& codigo, qint64 quantidade) {
    if (codigo.isEmpty()) return false;
    return changeStock(h, data::Filter().eq("codigo", codigo), codigo, quantidade, false);
}

bool raiseStock(data::Handles& h, const QString& codigo, const QString& nome, qint64 quantidade) {
    if (!codigo.isEmpty() && changeStock(h, data::Filter().eq("codigo", codigo), codigo, quantidade, true)) return true;
    return !nome.isEmpty() && changeStock(h, data::Filter().eq("Nome", nome), nome, quantidade, true);
}

} // namespace sales
