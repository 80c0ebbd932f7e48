#pragma once
// The unit of work: every act that writes runs inside one.
//
//     data::UnitOfWork work(db);     // BEGIN IMMEDIATE: other desks wait from here on
//     ... read what decides the act (the room is still free, the shift still open) ...
//     ... write through the table handles ...
//     work.commit();
//
// It takes the write lock before the reads that decide the act, so that two desks never both
// see a room free. Leaving the scope without commit() (a refusal, an engine error, any
// exception) rolls the transaction back and puts every table handle used inside it back as it
// was before the act: a pending edit or insert dropped, open state, filter and current record
// restored. Units nest: an inner unit is a savepoint of the outer one. An inner unit left without
// commit() (a refusal is an outcome, not an error) undoes only its own writes and puts back the
// handles it touched; the outer act goes on and decides. Once the outermost unit commits, the
// database announces what the act changed (data/changes.h).
#include "data/database.h"
#include "data/table.h"
#include <functional>
#include <utility>
#include <vector>

namespace data {

class UnitOfWork {
public:
    explicit UnitOfWork(Database& db);
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;

    void commit();
    // Drops the act now: rolls back and restores the handles (what the destructor does).
    void cancel();

    // The table handle calls this before it changes its state; the first call per handle keeps
    // the state to restore.
    void remember(Table& t);
    // The handle is going: neither this unit nor the units around it put it back.
    void forget(const Table& t);

private:
    void restore();
    Database& db_;
    UnitOfWork* parent_;
    bool done_ = false;
    std::vector<std::pair<Table*, Table::Snapshot>> saved_;
};

// One act on one row: inside a unit of work the row with this rowid is found afresh (as the
// handle's filter shows it), then changed by set() and stored, or deleted. False when the row is
// not there: nothing is written and the handle is as it was. The handle is opened when closed.
bool editRow(Table& t, qint64 rowid, const std::function<void(Table&)>& set);
bool removeRow(Table& t, qint64 rowid);

} // namespace data
