#include "data/staycodes.h"
#include "data/database.h"

namespace data {

bool stayCodeInUse(Database& db, const QString& code) {
    // Each look-up reads an index ("CODIGO" also for the cleaning rows), or a table of a few rows.
    Statement& st = db.prepare("SELECT EXISTS(SELECT 1 FROM \"quantos\" WHERE \"codigoqaurto\" = ?1 OR \"Nome\" = ?1) "
                               "OR EXISTS(SELECT 1 FROM \"CAIXA\" WHERE \"CODIGO\" = ?1) "
                               "OR EXISTS(SELECT 1 FROM \"CAIXA\" WHERE \"CODIGO\" = ?2 AND \"docquarto\" = ?1) "
                               "OR EXISTS(SELECT 1 FROM \"itensProdutos\" WHERE \"quarto\" = ?1) "
                               "OR EXISTS(SELECT 1 FROM \"clienteentrada2\" WHERE \"registro\" = ?1)");
    st.bindText(1, code);
    st.bindText(2, QStringLiteral("LIMPEZA"));
    const bool used = st.step() && st.columnInt(0) != 0;
    st.reset();
    return used;
}

} // namespace data
