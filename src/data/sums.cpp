/*
 * Sums in the engine rather than in the desk, one statement per call through Table::aggregate,
 * using the same condition SQL the handle builds for its filters. sumMoney turns each amount into
 * whole cents before summing and can make rows marked as money out count negative. sumQuantities
 * also keeps each group's highest rowid, then reads one field of each such row with a second
 * statement. Whole date keys come back as the day-first text the handle shows.
 */
#include "data/sums.h"

namespace data {

namespace {

// A value the data layer itself writes into a statement, as an SQL text literal.
std::string literal(QString value) { return "'" + value.replace(QChar('\''), "''").toStdString() + "'"; }

// A stored value as the handle reads it: dates ("2026-03-05") as day-first text.
QString shownText(const Table& t, const QString& field, const QString& stored) {
    // Only a Date field's full ten-character ISO value is rewritten; any other field or shape of
    // text is returned as stored.
    const int idx = t.def().indexOf(field);
    if (idx >= 0 && t.def().fields[size_t(idx)].type == FieldType::Date && stored.size() == 10 && stored[4] == '-')
        return stored.mid(8, 2) + '/' + stored.mid(5, 2) + '/' + stored.left(4);
    return stored;
}

} // namespace

std::vector<MoneyGroup> sumMoney(const Table& t, const Filter& f, const QString& amountField, const MoneyOut& out,
                                 const QString& groupField, int groupChars) {
    // ROUND before the cast keeps float error from losing a cent: 1.15*100 is 114.99999999999999
    // as a double, ROUND makes it 115, while a bare cast would truncate to 114.
    const std::string cents = "CAST(ROUND(COALESCE(" + t.column(amountField) + ",0)*100) AS BIGINT)";
    std::string amount = cents;
    // -ABS ignores the stored sign, so a money-out row stored as 50 or as -50 adds -5000 cents
    // alike.
    if (!out.field.isEmpty()) {
        amount = "CASE WHEN " + t.column(out.field) + " = " + literal(out.value) + " THEN -ABS(" + cents + ") ELSE " +
                 cents + " END";
    }
    const bool grouped = !groupField.isEmpty();
    // Without a group field the key is the constant '' and no GROUP BY is added, so the aggregate
    // yields exactly one row: SUM is coalesced to 0 and COUNT is 0 when nothing matches.
    std::string key = grouped ? t.column(groupField) : std::string("''");
    if (grouped && groupChars > 0) key = "SUBSTR(" + key + ",1," + std::to_string(groupChars) + ")";
    // MIN(rowid) per group lists the groups in the order their value was first stored.
    const std::string tail = grouped ? "GROUP BY " + key + " ORDER BY MIN(rowid)" : std::string();
    std::vector<MoneyGroup> groups;
    t.aggregate(key + ", COALESCE(SUM(" + amount + "),0), COUNT(*)", f, tail, [&](const Statement& st) {
        QString k = st.columnText(0);
        // A key cut to groupChars characters is no full date and is left as the engine gave it.
        if (grouped && groupChars == 0) k = shownText(t, groupField, k);
        groups.push_back({k, Money::fromCents(st.columnInt(1)), st.columnInt(2)});
    });
    return groups;
}

std::vector<QuantityGroup> sumQuantities(const Table& t, const Filter& f, const QString& quantityField,
                                         const QString& groupField, const QString& lastField) {
    const std::string key = t.column(groupField);
    std::vector<QuantityGroup> groups;
    std::vector<qint64> lastRows;
    // MAX(rowid) names each group's last stored row; lastRows runs parallel to groups, index for
    // index.
    t.aggregate(key + ", COALESCE(SUM(CAST(" + t.column(quantityField) + " AS BIGINT)),0), MAX(rowid)", f,
                "GROUP BY " + key + " ORDER BY MIN(rowid)", [&](const Statement& st) {
                    groups.push_back({st.columnText(0), st.columnInt(1), {}});
                    lastRows.push_back(st.columnInt(2));
                });
    // The last row of each group read by its rowid (a handful of products, each one indexed read).
    Statement& last = t.database().prepare("SELECT " + t.column(lastField) + " FROM \"" + t.tableName().toStdString() +
                                           "\" WHERE rowid = ?");
    // One prepared statement serves every group, rebound and reset each time; a row gone by then
    // leaves that group's last empty.
    for (size_t i = 0; i < groups.size(); ++i) {
        last.bindInt(1, lastRows[i]);
        if (last.step()) groups[i].last = shownText(t, lastField, last.columnText(0));
        last.reset();
    }
    return groups;
}

} // namespace data
