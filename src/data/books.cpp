#include "data/books.h"

namespace data {

ReadTransaction::ReadTransaction(Database& db) : db_(db) { db_.beginRead(); }

ReadTransaction::~ReadTransaction() {
    try {
        db_.endRead();
    } catch (...) {
        // Nothing was written: a failed end leaves nothing to undo.
    }
}

namespace {

const std::string kCents = "CAST(ROUND(COALESCE(\"Total\",0)*100) AS BIGINT)";
const std::string kStamp = "COALESCE(\"DATA\",'') || ' ' || \"HORA\"";

// A stamp as the engine compares it ("2026-03-05 10:00:00"); "" where the group has none.
QString stampText(const Statement& st, int col) { return st.columnKind(col) == 5 ? QString() : st.columnText(col); }

} // namespace

std::vector<ShiftKindSum> cashSumsByShiftAndKind(Database& db, const QString& openingText) {
    const std::string opening = "(\"tipoentrada\" = ?1 AND \"Descriminacao\" = ?1)";
    const std::string sign = "CASE WHEN \"Total\" < 0 THEN 1 ELSE 0 END";
    Statement& st = db.prepare(
        "SELECT \"documento\", \"tipoentrada\", " + sign + ", COALESCE(SUM(" + kCents + "),0), COUNT(*), MAX(" + kStamp +
        "), SUM(CASE WHEN " + opening + " THEN 1 ELSE 0 END), MIN(CASE WHEN " + opening + " THEN " + kStamp +
        " END), COALESCE(SUM(CASE WHEN " + opening + " THEN " + kCents + " ELSE 0 END),0) FROM \"CAIXA\" GROUP BY "
        "\"documento\", \"tipoentrada\", " + sign);
    st.bindText(1, openingText);
    std::vector<ShiftKindSum> out;
    while (st.step()) {
        ShiftKindSum s;
        s.documento = st.columnText(0);
        s.tipoentrada = st.columnText(1);
        s.negative = st.columnInt(2) != 0;
        s.total = Money::fromCents(st.columnInt(3));
        s.rows = st.columnInt(4);
        s.latest = stampText(st, 5);
        s.openings = st.columnInt(6);
        s.openingAt = stampText(st, 7);
        s.openingTotal = Money::fromCents(st.columnInt(8));
        out.push_back(std::move(s));
    }
    st.reset();
    return out;
}

std::vector<StayCodeRows> unusualStayCodes(Database& db, const QString& horas, const QString& open,
                                           const QString& paid, const std::vector<QString>& prepaidKinds) {
    const std::string time = "\"tipoentrada\" = ?1";
    const std::string timeRows = "SUM(CASE WHEN " + time + " THEN 1 ELSE 0 END)";
    const std::string openRows = "SUM(CASE WHEN " + time + " AND \"pago\" = ?2 THEN 1 ELSE 0 END)";
    const std::string paidRows = "SUM(CASE WHEN " + time + " AND \"pago\" = ?3 THEN 1 ELSE 0 END)";
    const std::string prepaidRows = "SUM(CASE WHEN " + time + " THEN 0 ELSE 1 END)";
    const std::string negative = "SUM(CASE WHEN NOT " + time + " AND \"Total\" < 0 THEN 1 ELSE 0 END)";
    std::string kinds = "?1";
    for (size_t i = 0; i < prepaidKinds.size(); ++i) kinds += ", ?" + std::to_string(i + 4);
    Statement& st = db.prepare("SELECT \"CODIGO\", " + timeRows + ", " + openRows + ", " + paidRows + ", " +
                               prepaidRows + ", " + negative + " FROM \"CAIXA\" WHERE \"tipoentrada\" IN (" + kinds +
                               ") GROUP BY \"CODIGO\" HAVING " + timeRows + " <> 1 OR " + paidRows + " <> 1 OR " +
                               negative + " > 0");
    st.bindText(1, horas);
    st.bindText(2, open);
    st.bindText(3, paid);
    for (size_t i = 0; i < prepaidKinds.size(); ++i) st.bindText(int(i) + 4, prepaidKinds[i]);
    std::vector<StayCodeRows> out;
    while (st.step())
        out.push_back({st.columnText(0), st.columnInt(1), st.columnInt(2), st.columnInt(3), st.columnInt(4),
                       st.columnInt(5)});
    st.reset();
    return out;
}

} // namespace data
