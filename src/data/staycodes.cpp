#include "data/staycodes.h"
#include "data/database.h"

namespace data {

bool stayCodeInUse(Database& db, const QString& code) {
    Statement& st = db.prepare("SELECT EXISTS(SELECT 1 FROM \"quantos\" WHERE \"codigoqaurto\" = ?1) "
                               "OR EXISTS(SELECT 1 FROM \"CAIXA\" WHERE \"CODIGO\" = ?1) "
                               "OR EXISTS(SELECT 1 FROM \"itensProdutos\" WHERE \"quarto\" = ?1)");
    st.bindText(1, code);
    const bool used = st.step() && st.columnInt(0) != 0;
    st.reset();
    return used;
}

} // namespace data
