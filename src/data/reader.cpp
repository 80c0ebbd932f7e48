/*
 * HandleScope keeps a handle's snapshot and the database's write generation, and puts the snapshot
 * back when it ends. openOn reopens a handle on a filter. The row editors run on the whole table
 * inside such a scope.
 */
#include "data/reader.h"
#include "data/unitofwork.h"

namespace data {

HandleScope::HandleScope(Table& t) : t_(t), saved_(t.snapshot()), writes_(t.database().writeGeneration()) {}

HandleScope::~HandleScope() {
    t_.restore(saved_);
    // Putting back reads nothing, so a write made during the scope, seen as a changed write
    // generation, would leave stale fields; refreshCurrent makes them read again as stored.
    if (t_.database().writeGeneration() != writes_) t_.refreshCurrent();
}

void openOn(Table& t, const Filter& f) {
    t.close();
    t.setFiltered(false);
    if (!f.empty()) {
        t.setFilter(f);
        t.setFiltered(true);
    }
    t.open();
}

bool openOnFirst(Table& t, const Filter& f) {
    openOn(t, f);
    return t.hasRecord();
}

int countOf(Table& t, const Filter& f) {
    HandleScope keep(t);
    openOn(t, f);
    return t.recordCount();
}

namespace {

bool onWholeTable(Table& t, const std::function<bool(Table&)>& act) {
    HandleScope keep(t);
    openOn(t, Filter());
    return act(t);
}

} // namespace

bool editAnyRow(Table& t, qint64 rowid, const std::function<void(Table&)>& set) {
    return onWholeTable(t, [&](Table& whole) { return editRow(whole, rowid, set); });
}

bool removeAnyRow(Table& t, qint64 rowid) {
    return onWholeTable(t, [&](Table& whole) { return removeRow(whole, rowid); });
}

} // namespace data
