#include "sales/stock.h"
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
        q.edit();
        q.setInteger("Quantidade", q.integer("Quantidade") - quantidade);
        q.post();
    }
    q.setFiltered(false);
    q.setParams(varnome, varcod);
    work.commit();
    return found;
}

} // namespace sales
