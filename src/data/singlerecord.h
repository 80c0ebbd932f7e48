#pragma once
// The one row of a single-record table ("empresa", "config", "impressao", "caixaabertura",
// "imagem"). Each such row has one owner among the rule files, which reads and writes it only
// through this accessor: read afresh every time, written as one act, the row created when a
// table has lost it.
#include "data/database.h"
#include "data/table.h"
#include <functional>

namespace data {

class SingleRecord {
public:
    explicit SingleRecord(Table& t) : t_(t) {}

    // Opens the handle afresh on the row and leaves it open there (an empty table: every field
    // reads empty).
    const Table& read();
    // One field, read afresh; the handle is closed again.
    QString text(const QString& field);
    // In one unit of work: the row put into editing (inserted when the table is empty), filled by
    // set(), posted. The handle is closed afterwards unless keepOpen.
    void write(const std::function<void(Table&)>& set, bool keepOpen = false);

private:
    Table& t_;
};

} // namespace data
