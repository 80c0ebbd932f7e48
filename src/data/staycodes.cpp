#include "data/staycodes.h"
#include "data/database.h"

namespace data {

namespace {

// Whether the statement, which asks about ?1, answers true for `value`.
bool holds(Database& db, const std::string& sql, const QString& value) {
    Statement& st = db.prepare(sql);
    st.bindText(1, value);
    const bool used = st.step() && st.columnInt(0) != 0;
    st.reset();
    return used;
}

} // namespace

bool stayCodeInUse(Database& db, const QString& code) {
    return holds(db,
                 "SELECT EXISTS(SELECT 1 FROM \"quantos\" WHERE \"codigoqaurto\" = ?1) "
                 "OR EXISTS(SELECT 1 FROM \"CAIXA\" WHERE \"CODIGO\" = ?1) "
                 "OR EXISTS(SELECT 1 FROM \"itensProdutos\" WHERE \"quarto\" = ?1)",
                 code);
}

bool shiftNumberInUse(Database& db, const QString& documento) {
    return holds(db,
                 "SELECT EXISTS(SELECT 1 FROM \"CAIXA\" WHERE \"documento\" = ?1) "
                 "OR EXISTS(SELECT 1 FROM \"caixaabertura\" WHERE \"documento\" = ?1)",
                 documento);
}

} // namespace data
