#include "sales/stock.h"
#include "data/dberror.h"
#include "data/handles.h"
#include "data/unitofwork.h"

namespace sales {

bool lowerStock(data::Handles& h, const QString& codigo, qint64 quantidade) {
    if (codigo.isEmpty()) return false;
    data::ProductQuery& q = h.TbProdutos;
    data::UnitOfWork work(q.database());
    const QString varnome = q.varnome(), varcod = q.varcod();
    q.setParams("%", "%");
    bool found = q.select(data::Filter().eq("codigo", codigo)) > 0;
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
    q.setFiltered(false);
    q.setParams(varnome, varcod);
    work.commit();
    return found;
}

} // namespace sales
