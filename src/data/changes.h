#pragma once
// What the acts of this desk changed. The table handles note every row they insert, change or
// delete, with the fields they set; when the outermost unit of work commits, the database hands
// the whole record to its listener (the program announces it to whatever follows those tables:
// the board, the register indicator, the company logo) and starts afresh. A rolled-back act
// announces nothing. Changes made while an announcement runs (a follower's own writes) are not
// announced again.
#include <QString>
#include <map>
#include <vector>

namespace data {

struct TableDef;

class Changes {
public:
    // Past this many rows of one table, an act is said to have changed the table as a whole.
    static constexpr size_t kRowLimit = 10000;

    bool empty() const { return tables_.empty(); }
    bool touches(const QString& table) const;
    // The rows of the table the act wrote (added, changed or deleted), in rowid order; with a
    // field, only those where it was set (a new or deleted row sets every field). Empty when
    // manyRows().
    std::vector<qint64> rows(const QString& table, const QString& field = {}) const;
    // The rows that were there before the act and were changed with the field set (rows the act
    // added or deleted left out).
    std::vector<qint64> changedRows(const QString& table, const QString& field) const;
    bool manyRows(const QString& table) const;

    // A row written through a handle: an edit with the fields it set, or an insert or a delete.
    void noteEdit(const TableDef& def, qint64 rowid, const std::vector<bool>& setFields);
    void noteInsert(const TableDef& def, qint64 rowid);
    void noteDelete(const TableDef& def, qint64 rowid);
    // The act rewrote the table as a whole (a restore): its followers read it afresh.
    void noteWholeTable(const TableDef& def);
    void clear() { tables_.clear(); }

private:
    struct Row {
        std::vector<bool> fields;   // the fields set by edits
        bool addedOrDeleted = false;  // every field
    };
    struct TableChanges {
        const TableDef* def = nullptr;
        std::map<qint64, Row> rows;
        bool many = false;
    };
    const TableChanges* find(const QString& table) const;
    Row* row(const TableDef& def, qint64 rowid);
    std::vector<qint64> select(const QString& table, const QString& field, bool withAdded) const;
    std::map<QString, TableChanges> tables_;
};

} // namespace data
