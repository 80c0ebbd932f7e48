/*
 * Records, per table and rowid, which fields each edit set and which rows were added or deleted.
 * Each table's entry drops its row detail and becomes a whole-table mark once more than kRowLimit
 * distinct rows are noted.
 */
#include "data/changes.h"
#include "data/schema.h"

namespace data {

const Changes::TableChanges* Changes::find(const QString& table) const {
    // Lookup ignores case, so a linear scan is used rather than the map's exact-key search.
    for (const auto& [name, t] : tables_)
        if (name.compare(table, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

bool Changes::touches(const QString& table) const { return find(table) != nullptr; }

bool Changes::manyRows(const QString& table) const {
    const TableChanges* t = find(table);
    return t && t->many;
}

std::vector<qint64> Changes::select(const QString& table, const QString& field, bool withAdded) const {
    std::vector<qint64> out;
    const TableChanges* t = find(table);
    if (!t) return out;
    const int index = field.isEmpty() ? -1 : t->def->indexOf(field);
    for (const auto& [rowid, r] : t->rows) {
        if (r.addedOrDeleted) {
            if (withAdded) out.push_back(rowid);
        } else if (index < 0 || (size_t(index) < r.fields.size() && r.fields[size_t(index)])) {
            out.push_back(rowid);
        }
    }
    return out;
}

std::vector<qint64> Changes::rows(const QString& table, const QString& field) const { return select(table, field, true); }

std::vector<qint64> Changes::changedRows(const QString& table, const QString& field) const {
    return select(table, field, false);
}

void Changes::noteWholeTable(const TableDef& def) {
    TableChanges& t = tables_[def.name];
    t.def = &def;
    t.rows.clear();
    t.many = true;
}

Changes::Row* Changes::row(const TableDef& def, qint64 rowid) {
    TableChanges& t = tables_[def.name];
    t.def = &def;
    if (t.many) return nullptr;
    // A rowid already recorded never trips the limit. Past that point, row() returns null, so
    // later notes for this table are dropped.
    if (t.rows.size() >= kRowLimit && !t.rows.count(rowid)) {
        t.rows.clear();
        t.many = true;
        return nullptr;
    }
    return &t.rows[rowid];
}

void Changes::noteEdit(const TableDef& def, qint64 rowid, const std::vector<bool>& setFields) {
    Row* r = row(def, rowid);
    if (!r) return;
    // Fields only accumulate: one set by an earlier edit stays set.
    if (r->fields.size() < setFields.size()) r->fields.resize(setFields.size(), false);
    for (size_t i = 0; i < setFields.size(); ++i)
        if (setFields[i]) r->fields[i] = true;
}

void Changes::noteInsert(const TableDef& def, qint64 rowid) {
    if (Row* r = row(def, rowid)) r->addedOrDeleted = true;
}

// A delete is recorded like an insert.
void Changes::noteDelete(const TableDef& def, qint64 rowid) { noteInsert(def, rowid); }

} // namespace data
