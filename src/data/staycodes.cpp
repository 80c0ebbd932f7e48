#include "data/staycodes.h"
#include "data/database.h"

namespace data {

namespace {

// Whether the statement, which asks about ?1 (and ?2, when given), answers true.
bool holds(Database& db, const std::string& sql, const QString& value, const QString& second = {}) {
    Statement& st = db.prepare(sql);
    st.bindText(1, value);
    if (!second.isNull()) st.bindText(2, second);
    const bool used = st.step() && st.columnInt(0) != 0;
    st.reset();
    return used;
}

} // namespace

bool stayCodeInUse(Database& db, const QString& code) {
    // Each look-up reads an index ("CODIGO" also for the cleaning rows), or a table of a few rows.
    return holds(db,
                 "SELECT EXISTS(SELECT 1 FROM \"quantos\" WHERE \"codigoqaurto\" = ?1 OR \"Nome\" = ?1) "
                 "OR EXISTS(SELECT 1 FROM \"CAIXA\" WHERE \"CODIGO\" = ?1) "
                 "OR EXISTS(SELECT 1 FROM \"CAIXA\" WHERE \"CODIGO\" = ?2 AND \"docquarto\" = ?1) "
                 "OR EXISTS(SELECT 1 FROM \"itensProdutos\" WHERE \"quarto\" = ?1) "
                 "OR EXISTS(SELECT 1 FROM \"clienteentrada2\" WHERE \"registro\" = ?1)",
                 code, QStringLiteral("LIMPEZA"));
}

bool shiftNumberInUse(Database& db, const QString& documento) {
    return holds(db,
                 "SELECT EXISTS(SELECT 1 FROM \"CAIXA\" WHERE \"documento\" = ?1) "
                 "OR EXISTS(SELECT 1 FROM \"caixaabertura\" WHERE \"documento\" = ?1)",
                 documento);
}

} // namespace data
