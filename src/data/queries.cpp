/*
 * Turns typed text into LIKE patterns and sets up the two live queries. The product query matches
 * name or code without regard to case, with a backslash escape, and re-reads its rows when already
 * open.
 */
#include "data/queries.h"

namespace data {

// Puts a backslash before each %, _ or backslash, so "50%_" becomes "50\%\_" and matches only
// itself.
QString likeLiteral(const QString& typed) {
    QString out;
    for (QChar c : typed) {
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

QString likePrefix(const QString& typed) { return likeLiteral(typed) + "%"; }

ProductQuery::ProductQuery(Database& db) : Table(db, "Produtos") {
    setOrder("Nome", false);
    setParams(varnome_, varcod_);
}

void ProductQuery::setParams(const QString& varnome, const QString& varcod) {
    varnome_ = varnome;
    varcod_ = varcod;
    setBaseCondition("lv_upper(\"Nome\") LIKE lv_upper(?) ESCAPE '\\' OR lv_upper(\"codigo\") LIKE lv_upper(?) ESCAPE '\\'",
                     {varnome, varcod});
    refreshIfOpen();
}

CleaningQuery::CleaningQuery(Database& db) : Table(db, "limpesa") { setOrder("data", true); }

} // namespace data
