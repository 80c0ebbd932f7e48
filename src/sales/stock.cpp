#include "sales/stock.h"
#include "data/dberror.h"
#include "data/handles.h"
#include "data/reader.h"
#include "data/unitofwork.h"

namespace sales {

bool lowerStock(data::Handles& h, const QString& codigo, qint64 quantidade) {
    if (codigo.isEmpty()) return false;
    data::ProductQuery& q = h.TbProdutos;
    data::UnitOfWork work(q.database());
    data::HandleScope keep(q);
    // Every product, whatever the product window searches for; its search is put back after.
    const QString varnome = q.varnome(), varcod = q.varcod();
    q.setParams("%", "%");
    const bool found = data::openOnFirst(q, data::Filter().eq("codigo", codigo));
    if (found) {
        qint64 left = 0;
        if (__builtin_sub_overflow(q.integer("Quantidade"), quantidade, &left))
            throw data::DbError(QString::fromUtf8("Estoque fora do limite: o produto %1 não pode baixar %2 unidades")
                                    .arg(codigo)
                                    .arg(quantidade));
        q.edit();
        q.setInteger("Quantidade", left);
        q.post();
    }
    q.setParams(varnome, varcod);
    work.commit();
    return found;
}

} // namespace sales
