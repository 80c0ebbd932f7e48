#include "data/unitofwork.h"
#include <cstdio>

namespace data {

UnitOfWork::UnitOfWork(Database& db) : db_(db), parent_(db.work_) {
    db_.begin();
    db_.work_ = this;
}

UnitOfWork::~UnitOfWork() {
    if (done_) return;
    try {
        cancel();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rollback failed: %s\n", e.what());
    }
}

void UnitOfWork::remember(Table& t) {
    for (const auto& [table, snapshot] : saved_)
        if (table == &t) return;
    saved_.emplace_back(&t, t.snapshot());
}

void UnitOfWork::forget(const Table& t) {
    for (UnitOfWork* w = this; w; w = w->parent_)
        std::erase_if(w->saved_, [&](const auto& kept) { return kept.first == &t; });
}

void UnitOfWork::commit() {
    if (done_) throw DbError("unit of work already finished");
    try {
        db_.commit();
    } catch (...) {
        cancel();
        throw;
    }
    done_ = true;
    db_.work_ = parent_;
    // The outer unit restores, should it fail, what this one found.
    if (parent_)
        for (auto& [table, snapshot] : saved_) {
            bool known = false;
            for (const auto& kept : parent_->saved_) known = known || kept.first == table;
            if (!known) parent_->saved_.emplace_back(table, std::move(snapshot));
        }
    saved_.clear();
    // The outermost act is stored: whoever follows the tables it changed hears of it now.
    if (!parent_) db_.announce();
}

void UnitOfWork::cancel() {
    if (done_) return;
    done_ = true;
    db_.work_ = parent_;
    // The handles first: restoring reads nothing, and must happen even if the rollback fails.
    restore();
    db_.rollback();
}

void UnitOfWork::restore() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) it->first->restore(it->second);
    saved_.clear();
}

namespace {

bool actOnRow(Table& t, qint64 rowid, const std::function<void(Table&)>& act) {
    UnitOfWork work(t.database());
    if (!t.isOpen()) t.open();
    if (rowid <= 0 || !t.locate(rowid)) return false;
    act(t);
    work.commit();
    return true;
}

} // namespace

bool editRow(Table& t, qint64 rowid, const std::function<void(Table&)>& set) {
    return actOnRow(t, rowid, [&](Table& row) {
        row.edit();
        set(row);
        row.post();
    });
}

bool removeRow(Table& t, qint64 rowid) {
    return actOnRow(t, rowid, [](Table& row) { row.remove(); });
}

} // namespace data
