#pragma once
// Scoped reads on the shared table handles. A handle carries its filter and current record from
// one act to the next (the room board follows the rooms handle's filter), so a rule that reads
// through one puts it back as it found it:
//
//     data::HandleScope keep(h.Tbquarto);     // open state, filter and current record kept
//     data::openOn(h.Tbquarto, filter);       // ... read, write ...
//                                              // put back when the scope ends, also on a throw
//
// The readers below do that for the common reads and hand back values, never a handle left
// standing on a row for a later step to read.
#include "data/table.h"
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace data {

// Keeps a handle's state when made and puts it back when it ends: open or closed, filter and
// filtered flag, the record that was current. Putting back reads nothing; when the act wrote
// meanwhile, the fields of the record put back are read again, as stored, when next read.
class HandleScope {
public:
    explicit HandleScope(Table& t);
    ~HandleScope();
    HandleScope(const HandleScope&) = delete;
    HandleScope& operator=(const HandleScope&) = delete;

private:
    Table& t_;
    Table::Snapshot saved_;
    std::uint64_t writes_;
};

// The handle closed and opened again on the rows of `f` (every row for an empty filter, the
// handle's own filter kept but off); no row is read until one is needed.
void openOn(Table& t, const Filter& f);
// openOn, standing on the first of those rows; false when there is none.
bool openOnFirst(Table& t, const Filter& f);

// How many rows the filter lets through; no row is read. The handle is put back.
int countOf(Table& t, const Filter& f);

// What `read` takes from the first row of the filter, or nothing when no row matches. The handle
// is put back.
template <class Read>
auto readOne(Table& t, const Filter& f, Read&& read) -> std::optional<std::invoke_result_t<Read&, const Table&>> {
    HandleScope keep(t);
    if (!openOnFirst(t, f)) return std::nullopt;
    return read(std::as_const(t));
}

// Calls `each` on every row of the filter, in the handle's order; an `each` returning bool stops
// the walk by returning false. The handle is put back.
template <class Each>
void rowsOf(Table& t, const Filter& f, Each&& each) {
    HandleScope keep(t);
    openOn(t, f);
    for (t.first(); !t.eof(); t.next()) {
        if constexpr (std::is_same_v<std::invoke_result_t<Each&, const Table&>, bool>) {
            if (!each(std::as_const(t))) return;
        } else {
            each(std::as_const(t));
        }
    }
}

// editRow and removeRow (data/unitofwork.h) on the row with this rowid among every row of the
// table, whatever the handle shows now; the handle is put back.
bool editAnyRow(Table& t, qint64 rowid, const std::function<void(Table&)>& set);
bool removeAnyRow(Table& t, qint64 rowid);

} // namespace data
